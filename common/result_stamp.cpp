#include "common/result_stamp.h"

#include <algorithm>
#include <charconv>

#include "common/regular_file.h"
#include "common/result_notes.h"

namespace common {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view Heading = "valkaro-result-stamp 1";
// Far above what a stamp takes (a path is at most a few kilobytes).
constexpr std::uintmax_t Max_Stamp_Bytes = 64u << 10;

std::string Version_Field(const File_Version& version) {
    return version.exists ? Version_Text(version) : "-";
}

std::optional<File_Version> Version_Field_From(std::string_view field) {
    if (field == "-") return File_Version{};
    return Version_From_Text(field);
}

// The next field of `line` up to a blank, taken off it; nothing where there is no blank after it.
std::optional<std::string_view> Take_Field(std::string_view& line) {
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos) return std::nullopt;
    const std::string_view field = line.substr(0, blank);
    line.remove_prefix(blank + 1);
    return field;
}

// A path kept whole on its line: one that holds a line break cannot be.
bool Keepable(const fs::path& path) {
    return path.native().find_first_of("\r\n") == std::string::npos;
}

}  // namespace

File_Seen See_File(const fs::path& path) {
    File_Seen seen;
    seen.path = path.lexically_normal();
    seen.identity = Identity_Of(path);
    if (!seen.identity.version.exists) return seen;
    const Read_Result read = Read_File_Bytes(path);
    // Read as the file looked at: one put at the name meanwhile is not the one seen.
    if (read.ok && Identity_Of(path) == seen.identity) seen.digest = Digest_Of(read.text);
    return seen;
}

std::optional<Result_Stamp> Result_Stamp_From_Text(std::string_view text) {
    Result_Stamp stamp;
    bool headed = false, projected = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!headed) {
            if (line != Heading) return std::nullopt;
            headed = true;
            continue;
        }
        if (line.find('\r') != std::string_view::npos) return std::nullopt;
        if (line == "coming") {
            if (stamp.coming) return std::nullopt;
            stamp.coming = true;
            continue;
        }
        const auto kind = Take_Field(line);
        if (!kind) return std::nullopt;
        if (*kind == "unedited") {
            const auto digest = Digest_From_Text(line);
            if (!digest || stamp.unedited.size() >= Max_Unedited_Results) return std::nullopt;
            stamp.unedited.push_back(*digest);
        } else if (*kind == "project") {
            // "project <version> <born> <digest> <path>": the path is the rest of the line.
            const auto version = Take_Field(line);
            const auto born = Take_Field(line);
            const auto digest = Take_Field(line);
            if (projected || !version || !born || !digest || line.empty()) return std::nullopt;
            projected = true;
            File_Seen& project = stamp.project;
            const auto v = Version_Field_From(*version);
            const char* born_end = born->data() + born->size();
            if (!v || born->empty() ||
                std::from_chars(born->data(), born_end, project.identity.born_ns) !=
                    std::from_chars_result{born_end, std::errc{}})
                return std::nullopt;
            project.identity.version = *v;
            if (*digest != "-") {
                project.digest = Digest_From_Text(*digest);
                if (!project.digest) return std::nullopt;
            }
            project.path = fs::path(std::string(line));
        } else if (*kind == "opened") {
            if (!stamp.opened.empty() || line.empty()) return std::nullopt;
            stamp.opened = fs::path(std::string(line));
        } else if (*kind == "given-up") {
            const auto version = Take_Field(line);
            const auto v = version ? Version_From_Text(*version) : std::nullopt;
            const auto digest = Digest_From_Text(line);
            if (stamp.given_up || !v || !digest) return std::nullopt;
            stamp.given_up = Given_Up_Result{*v, *digest};
        } else {
            return std::nullopt;
        }
    }
    if (!headed) return std::nullopt;
    return stamp;
}

std::string Result_Stamp_Text(const Result_Stamp& stamp) {
    std::string text = std::string(Heading) + "\r\n";
    const File_Seen& project = stamp.project;
    if (!project.path.empty() && Keepable(project.path))
        text += "project " + Version_Field(project.identity.version) + " " +
                std::to_string(project.identity.born_ns) + " " +
                (project.digest ? Digest_Text(*project.digest) : "-") + " " + project.path.string() + "\r\n";
    if (!stamp.opened.empty() && Keepable(stamp.opened)) text += "opened " + stamp.opened.string() + "\r\n";
    const std::size_t kept = std::min(stamp.unedited.size(), Max_Unedited_Results);
    for (std::size_t i = 0; i < kept; ++i) text += "unedited " + Digest_Text(stamp.unedited[i]) + "\r\n";
    // A version that does not exist cannot be written, nor read back: such a result was given up as nothing.
    if (stamp.given_up && stamp.given_up->version.exists)
        text += "given-up " + Version_Text(stamp.given_up->version) + " " + Digest_Text(stamp.given_up->digest) +
                "\r\n";
    if (stamp.coming) text += "coming\r\n";
    return text;
}

fs::path Result_Stamp_File(const fs::path& result_file) {
    return fs::path(result_file).replace_extension(".stamp");
}

Stamp_Read Read_Result_Stamp(const fs::path& result_file) {
    Stamp_Read read;
    const fs::path file = Result_Stamp_File(result_file);
    // Another user's stamp beside the result would make another's result pass for this user's project's.
    const Own_File_Read own = Read_Users_Own_File(file, Max_Stamp_Bytes);
    if (own.absent) return read;
    read.state = Stamp_Read::State::Damaged;
    if (!own.ok) {
        read.message = own.message;
        return read;
    }
    const auto stamp = Result_Stamp_From_Text(own.text);
    if (!stamp) {
        read.message = file.string() + " は計算結果の持ち主の記録として読めません。";
        return read;
    }
    read.state = Stamp_Read::State::Read;
    read.stamp = *stamp;
    return read;
}

Write_Result Write_Result_Stamp(const fs::path& result_file, const Result_Stamp& stamp) {
    return Replace_File_Whole(Result_Stamp_File(result_file), Result_Stamp_Text(stamp));
}

void Mark_Result_Coming(const fs::path& result_file) {
    Stamp_Read read = Read_Result_Stamp(result_file);
    if (read.state != Stamp_Read::State::Read || read.stamp.coming) return;
    read.stamp.coming = true;
    // Where the mark cannot be written, the result is not put either for the same folder's reasons, or the
    // stamp written after it says whose the new one is.
    Write_Result_Stamp(result_file, read.stamp);
}

Stamp_Says What_Stamp_Says(const Stamp_Read& read, const File_Version& version, std::string_view bytes) {
    if (read.state != Stamp_Read::State::Read) return Stamp_Says::Nothing;
    const Result_Stamp& stamp = read.stamp;
    const Digest digest = Digest_Of(bytes);
    const bool unedited = std::find(stamp.unedited.begin(), stamp.unedited.end(), digest) != stamp.unedited.end();
    // Given up as it stood; an unedited result written back unchanged is given up still, but an edit made
    // again in the same bytes is a new one.
    if (stamp.given_up && stamp.given_up->digest == digest && (stamp.given_up->version == version || unedited))
        return Stamp_Says::Given_Up;
    if (unedited) return Stamp_Says::Unedited;
    // The command stopped between its mark and its stamp: these bytes may be the result it put there.
    if (stamp.coming) return Stamp_Says::Nothing;
    return Stamp_Says::Edited;
}

}  // namespace common
