#include "common/result_ledger.h"

#include <algorithm>
#include <charconv>

#include "common/result_notes.h"

namespace common {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view Heading = "valkaro-result-ledger 1";
// Far above what Max_Known_Results lines and an owner take.
constexpr std::uintmax_t Max_Ledger_Bytes = 1u << 20;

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

std::optional<Result_Ledger> Result_Ledger_From_Text(std::string_view text) {
    Result_Ledger ledger;
    bool headed = false;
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
        if (line == "given-up") {
            if (!ledger.owner || ledger.owner->given_up) return std::nullopt;
            ledger.owner->given_up = true;
            continue;
        }
        const auto kind = Take_Field(line);
        if (!kind) return std::nullopt;
        if (*kind == "known") {
            const auto digest = Digest_From_Text(line);
            if (!digest) return std::nullopt;
            ledger.saved.push_back(*digest);
        } else if (*kind == "owner") {
            const auto from = Take_Field(line);
            const auto from_version = from ? Version_Field_From(*from) : std::nullopt;
            const auto left_version = Version_Field_From(line);
            if (ledger.owner || !from_version || !left_version) return std::nullopt;
            ledger.owner = Result_Owner{{}, {}, *from_version, *left_version, false};
        } else if (*kind == "project") {
            // "project <version> <born> <digest> <path>": the path is the rest of the line.
            const auto version = Take_Field(line);
            const auto born = Take_Field(line);
            const auto digest = Take_Field(line);
            if (!ledger.owner || !version || !born || !digest || line.find('\r') != std::string_view::npos)
                return std::nullopt;
            File_Seen& project = ledger.owner->project;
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
            if (!ledger.owner || line.find('\r') != std::string_view::npos) return std::nullopt;
            ledger.owner->opened = fs::path(std::string(line));
        } else {
            return std::nullopt;
        }
    }
    if (!headed || ledger.saved.size() > Max_Known_Results) return std::nullopt;
    return ledger;
}

std::string Result_Ledger_Text(const Result_Ledger& ledger) {
    std::string text = std::string(Heading) + "\r\n";
    for (const Digest& digest : ledger.saved) text += "known " + Digest_Text(digest) + "\r\n";
    if (const auto& owner = ledger.owner) {
        text += "owner " + Version_Field(owner->from) + " " + Version_Field(owner->left) + "\r\n";
        const File_Seen& project = owner->project;
        text += "project " + Version_Field(project.identity.version) + " " +
                std::to_string(project.identity.born_ns) + " " +
                (project.digest ? Digest_Text(*project.digest) : "-") + " " +
                (Keepable(project.path) ? project.path.string() : std::string()) + "\r\n";
        if (!owner->opened.empty() && Keepable(owner->opened))
            text += "opened " + owner->opened.string() + "\r\n";
        if (owner->given_up) text += "given-up\r\n";
    }
    return text;
}

Ledger_Read Read_Result_Ledger(const fs::path& ledger_file) {
    Ledger_Read read;
    if (ledger_file.empty()) return read;
    const Own_File_Read file = Read_Users_Own_File(ledger_file, Max_Ledger_Bytes);
    if (file.absent) return read;
    read.state = Ledger_Read::State::Damaged;
    if (!file.ok) {
        read.message = file.message;
        return read;
    }
    const auto ledger = Result_Ledger_From_Text(file.text);
    if (!ledger) {
        read.message = ledger_file.string() + " は計算結果の記録として読めません。";
        return read;
    }
    read.state = Ledger_Read::State::Read;
    read.ledger = *ledger;
    return read;
}

namespace {

// The ledger kept, changed by `change`, written whole. One that did not read is begun anew: what it knew is
// lost, which leaves more asked, never less.
template <typename Change>
Write_Result Change_Ledger(const fs::path& ledger_file, Change change) {
    if (ledger_file.empty())
        return {false, "計算結果の記録を置く、このユーザー専用のフォルダがありません。", {}, {}};
    Ledger_Read kept = Read_Result_Ledger(ledger_file);
    change(kept.ledger);
    return Replace_File_Whole(ledger_file, Result_Ledger_Text(kept.ledger));
}

}  // namespace

Write_Result Note_Result_Known(const fs::path& ledger_file, std::string_view bytes,
                               const std::optional<Result_Owner>& owner) {
    return Note_Result_Known(ledger_file, std::vector<std::string_view>{bytes}, owner);
}

Write_Result Note_Result_Known(const fs::path& ledger_file, const std::vector<std::string_view>& versions,
                               const std::optional<Result_Owner>& owner) {
    return Change_Ledger(ledger_file, [&](Result_Ledger& ledger) {
        // The newest last: a version known again goes to the end, and the oldest go first.
        for (const std::string_view bytes : versions) {
            const Digest digest = Digest_Of(bytes);
            std::erase(ledger.saved, digest);
            ledger.saved.push_back(digest);
        }
        if (ledger.saved.size() > Max_Known_Results)
            ledger.saved.erase(
                ledger.saved.begin(),
                ledger.saved.begin() + static_cast<std::ptrdiff_t>(ledger.saved.size() - Max_Known_Results));
        if (owner) ledger.owner = *owner;
    });
}

Write_Result Note_Result_Owner(const fs::path& ledger_file, const Result_Owner& owner) {
    return Change_Ledger(ledger_file, [&](Result_Ledger& ledger) { ledger.owner = owner; });
}

bool Result_Known(const fs::path& ledger_file, std::string_view bytes) {
    const Ledger_Read kept = Read_Result_Ledger(ledger_file);
    const std::vector<Digest>& saved = kept.ledger.saved;
    return std::find(saved.begin(), saved.end(), Digest_Of(bytes)) != saved.end();
}

std::optional<Unsaved_Result> Unsaved_Result_Now(const fs::path& result_file, const fs::path& notes_file,
                                                 const fs::path& ledger_file, bool lasting) {
    const File_Version now = Version_Of(result_file);
    if (!now.exists) return std::nullopt;
    const bool by_editor = Result_Written_By_Editor(notes_file, now);
    Ledger_Read kept = Read_Result_Ledger(ledger_file);
    // Kept where the end of the session empties it, an absent ledger may be one the session took with it.
    if (kept.state == Ledger_Read::State::Absent && !lasting) {
        kept.state = Ledger_Read::State::Damaged;
        kept.message = "計算結果の記録を、ログアウトや再起動のあとも残るフォルダに置けません。";
    }
    // nimboEdit's notes go when the session ends (logging out, the machine restarted); the ledger outlasts
    // them. With the notes there, bytes they do not end in are another program's; with the notes gone,
    // bytes the ledger does not know may be what nimboEdit wrote before they went, and are asked about all
    // the same. Where neither tells anything (a user who never ran Valkaro here), there is nothing to ask.
    std::error_code ec;
    const bool notes_gone = notes_file.empty() || !fs::exists(notes_file, ec);
    if (!by_editor && (!notes_gone || kept.state == Ledger_Read::State::Absent)) return std::nullopt;
    const Read_Result bytes = Read_File_Bytes(result_file, Default_Max_File_Bytes, &now);
    // What cannot be read as that version is not the adjustment: another was put there meanwhile.
    if (bytes.replaced) return std::nullopt;
    if (bytes.ok) {
        const Digest digest = Digest_Of(bytes.text);
        const std::vector<Digest>& saved = kept.ledger.saved;
        if (std::find(saved.begin(), saved.end(), digest) != saved.end()) return std::nullopt;
    }
    Unsaved_Result unsaved;
    unsaved.version = now;
    unsaved.ledger = kept.state;
    unsaved.ledger_message = kept.message;
    // Whose: the owner's result led on by nimboEdit's notes; with the notes gone, the one Valkaro last put
    // there, which nimboEdit edits in place.
    if (const auto& owner = kept.ledger.owner;
        owner && (by_editor ? Result_Written_From(notes_file, owner->from, now) : true))
        unsaved.owner = owner;
    return unsaved;
}

}  // namespace common
