#include "estimator/result_owner/result_stamp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>

#include "common/regular_file.h"

namespace valkaro::result_owner {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view Heading = "valkaro-result-stamp 3";
// The form before, which named no entries and no edit held.
constexpr std::string_view Earlier_Heading = "valkaro-result-stamp 2";
// Far above what a stamp takes (a path is at most a few kilobytes).
constexpr std::uintmax_t Max_Stamp_Bytes = 64u << 10;
constexpr std::size_t Max_Key_Length = 64;

std::string Version_Field(const common::File_Version& version) {
    return version.exists ? common::Version_Text(version) : "-";
}

std::optional<common::File_Version> Version_Field_From(std::string_view field) {
    if (field == "-") return common::File_Version{};
    return common::Version_From_Text(field);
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

// A key as a run gives it: lower-case hexadecimal digits.
bool Key_Text(std::string_view key) {
    return !key.empty() && key.size() <= Max_Key_Length && std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    });
}

// A file of this user's own read whole (at most `max_bytes`): `absent` where there is none; not ok, with why
// in Japanese, where it cannot be read or is not this user's (what another user put there would make another
// project's result pass for this one's).
struct Own_File_Read {
    bool ok = false;
    bool absent = false;
    std::string text;
    std::string message;
};
Own_File_Read Read_Users_Own_File(const fs::path& file, std::uintmax_t max_bytes) {
    Own_File_Read read;
    const common::Open_Result opened = common::Open_Regular_File(file, O_RDONLY);
    if (opened.fd < 0) {
        read.absent = opened.error == ENOENT;
        read.message = opened.message;
        return read;
    }
    struct stat st {};
    if (::fstat(opened.fd, &st) != 0 || st.st_uid != ::geteuid()) {
        ::close(opened.fd);
        read.message = file.string() + " はこのユーザーのファイルではないため、読みません。";
        return read;
    }
    common::Read_Result bytes = common::Read_Open_File(opened.fd, file, max_bytes);
    ::close(opened.fd);
    read.ok = bytes.ok;
    read.message = bytes.message;
    if (bytes.ok) read.text = std::move(bytes.text);
    return read;
}

}  // namespace

std::optional<Result_Stamp> Result_Stamp_From_Text(std::string_view text) {
    Result_Stamp stamp;
    bool headed = false, projected = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!headed) {
            if (line != Heading && line != Earlier_Heading) return std::nullopt;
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
            const auto digest = common::Digest_From_Text(line);
            if (!digest || stamp.unedited.size() >= Max_Unedited_Results) return std::nullopt;
            stamp.unedited.push_back(*digest);
        } else if (*kind == "entries") {
            const auto digest = common::Digest_From_Text(line);
            if (!digest || stamp.entries.size() >= Max_Entries_Digests) return std::nullopt;
            stamp.entries.push_back(*digest);
        } else if (*kind == "held-edit") {
            if (stamp.held_edit != Edit_Known::Unknown || (line != "yes" && line != "no")) return std::nullopt;
            stamp.held_edit = line == "yes" ? Edit_Known::Yes : Edit_Known::No;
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
                project.digest = common::Digest_From_Text(*digest);
                if (!project.digest) return std::nullopt;
            }
            project.path = fs::path(std::string(line));
        } else if (*kind == "opened") {
            if (!stamp.opened.empty() || line.empty()) return std::nullopt;
            stamp.opened = fs::path(std::string(line));
        } else if (*kind == "key") {
            if (!stamp.key.empty() || !Key_Text(line)) return std::nullopt;
            stamp.key = std::string(line);
        } else if (*kind == "heading") {
            const auto digest = common::Digest_From_Text(line);
            if (stamp.heading || !digest) return std::nullopt;
            stamp.heading = *digest;
        } else if (*kind == "given-up") {
            const auto version = Take_Field(line);
            const auto v = version ? common::Version_From_Text(*version) : std::nullopt;
            const auto digest = common::Digest_From_Text(line);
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
                (project.digest ? common::Digest_Text(*project.digest) : "-") + " " + project.path.string() +
                "\r\n";
    if (!stamp.opened.empty() && Keepable(stamp.opened)) text += "opened " + stamp.opened.string() + "\r\n";
    if (Key_Text(stamp.key)) text += "key " + stamp.key + "\r\n";
    const std::size_t entries = std::min(stamp.entries.size(), Max_Entries_Digests);
    for (std::size_t i = 0; i < entries; ++i) text += "entries " + common::Digest_Text(stamp.entries[i]) + "\r\n";
    if (stamp.heading) text += "heading " + common::Digest_Text(*stamp.heading) + "\r\n";
    if (stamp.held_edit != Edit_Known::Unknown)
        text += std::string("held-edit ") + (stamp.held_edit == Edit_Known::Yes ? "yes" : "no") + "\r\n";
    const std::size_t kept = std::min(stamp.unedited.size(), Max_Unedited_Results);
    for (std::size_t i = 0; i < kept; ++i)
        text += "unedited " + common::Digest_Text(stamp.unedited[i]) + "\r\n";
    // A version that does not exist cannot be written, nor read back: such a result was given up as nothing.
    if (stamp.given_up && stamp.given_up->version.exists)
        text += "given-up " + common::Version_Text(stamp.given_up->version) + " " +
                common::Digest_Text(stamp.given_up->digest) + "\r\n";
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

common::Write_Result Write_Result_Stamp(const fs::path& result_file, const Result_Stamp& stamp) {
    return common::Replace_File_Whole(Result_Stamp_File(result_file), Result_Stamp_Text(stamp));
}

}  // namespace valkaro::result_owner
