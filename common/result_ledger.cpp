#include "common/result_ledger.h"

#include <algorithm>

#include "common/paths.h"
#include "common/regular_file.h"
#include "common/result_notes.h"

namespace common {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view Heading = "valkaro-result-ledger 2";
constexpr std::string_view Earlier_Heading = "valkaro-result-ledger 1";
// Far above what Max_Known_Results lines take.
constexpr std::uintmax_t Max_Ledger_Bytes = 1u << 20;

}  // namespace

std::optional<Result_Ledger> Result_Ledger_From_Text(std::string_view text) {
    Result_Ledger ledger;
    bool headed = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!headed) {
            if (line == Earlier_Heading) return Result_Ledger{};
            if (line != Heading) return std::nullopt;
            headed = true;
            continue;
        }
        // "copy <digest> <path>": the path is the rest of the line.
        if (!line.starts_with("copy ") || line.find('\r') != std::string_view::npos) return std::nullopt;
        line.remove_prefix(5);
        const std::size_t blank = line.find(' ');
        if (blank == std::string_view::npos || blank + 1 == line.size()) return std::nullopt;
        const auto digest = Digest_From_Text(line.substr(0, blank));
        if (!digest) return std::nullopt;
        ledger.copies.push_back({*digest, fs::path(std::string(line.substr(blank + 1)))});
    }
    if (!headed || ledger.copies.size() > Max_Known_Results) return std::nullopt;
    return ledger;
}

std::string Result_Ledger_Text(const Result_Ledger& ledger) {
    std::string text = std::string(Heading) + "\r\n";
    for (const Saved_Copy& copy : ledger.copies)
        if (!copy.path.empty() && copy.path.native().find_first_of("\r\n") == std::string::npos)
            text += "copy " + Digest_Text(copy.digest) + " " + copy.path.string() + "\r\n";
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

Write_Result Note_Copy_Saved(const fs::path& ledger_file, const fs::path& copy, std::string_view bytes) {
    if (ledger_file.empty())
        return {false, "計算結果の記録を置く、このユーザー専用のフォルダがありません。", {}, {}};
    // One that did not read is begun anew: what it knew is lost, which leaves more asked, never less.
    Ledger_Read kept = Read_Result_Ledger(ledger_file);
    std::vector<Saved_Copy>& copies = kept.ledger.copies;
    const fs::path path = copy.lexically_normal();
    // The newest last: a copy saved again goes to the end, and the oldest go first.
    std::erase_if(copies, [&](const Saved_Copy& c) { return c.path == path; });
    copies.push_back({Digest_Of(bytes), path});
    if (copies.size() > Max_Known_Results)
        copies.erase(copies.begin(),
                     copies.begin() + static_cast<std::ptrdiff_t>(copies.size() - Max_Known_Results));
    return Replace_File_Whole(ledger_file, Result_Ledger_Text(kept.ledger));
}

fs::path Result_Copy_Name(const fs::path& project_path) {
    fs::path p = project_path;
    if (p.has_extension()) return p.replace_extension(".dat");
    p += ".dat";
    return p;
}

namespace {

// Whether the file at `copy` holds bytes of `digest` now.
bool Holds(const fs::path& copy, const Digest& digest) {
    const Read_Result read = Read_File_Bytes(copy);
    return read.ok && Digest_Of(read.text) == digest;
}

}  // namespace

bool Saved_In_A_Copy(std::string_view bytes, const Stamp_Read& stamp, const Ledger_Read& kept) {
    const Digest digest = Digest_Of(bytes);
    if (stamp.state == Stamp_Read::State::Read && !stamp.stamp.project.path.empty()) {
        const auto beside = Find_Existing(Result_Copy_Name(stamp.stamp.project.path));
        if (beside && Holds(*beside, digest)) return true;
    }
    // Each copy the ledger names is read only where it held these bytes when saved.
    for (const Saved_Copy& copy : kept.ledger.copies)
        if (copy.digest == digest && Holds(copy.path, digest)) return true;
    return false;
}

std::optional<Unsaved_Result> Unsaved_Result_Now(const fs::path& result_file, const fs::path& notes_file,
                                                 const fs::path& ledger_file, bool lasting) {
    const File_Version now = Version_Of(result_file);
    if (!now.exists) return std::nullopt;
    const Read_Result bytes = Read_File_Bytes(result_file, Default_Max_File_Bytes, &now);
    // What cannot be read as that version is not the adjustment: another was put there meanwhile.
    if (bytes.replaced) return std::nullopt;
    const Stamp_Read stamp = Read_Result_Stamp(result_file);
    Ledger_Read kept = Read_Result_Ledger(ledger_file);
    // Kept where the end of the session empties it, an absent ledger may be one the session took with it.
    if (kept.state == Ledger_Read::State::Absent && !lasting) {
        kept.state = Ledger_Read::State::Damaged;
        kept.message = "計算結果の記録を、ログアウトや再起動のあとも残るフォルダに置けません。";
    }
    if (bytes.ok && Saved_In_A_Copy(bytes.text, stamp, kept)) return std::nullopt;
    // nimboEdit's notes go when the session ends; while they stand, bytes they do not end in are another
    // program's (another user's file, one copied there by hand), no edit of the stamped result.
    std::error_code ec;
    const bool notes_gone = notes_file.empty() || !fs::exists(notes_file, ec);
    if (!notes_gone && !Result_Written_By_Editor(notes_file, now)) return std::nullopt;
    const Stamp_Says says = bytes.ok ? What_Stamp_Says(stamp, now, bytes.text)
                            : stamp.state == Stamp_Read::State::Read ? Stamp_Says::Edited
                                                                     : Stamp_Says::Nothing;
    if (says == Stamp_Says::Unedited || says == Stamp_Says::Given_Up) return std::nullopt;
    // Nothing ever known here (a user who never ran Valkaro with this program folder): nothing to ask.
    if (says == Stamp_Says::Nothing && stamp.state == Stamp_Read::State::Absent &&
        kept.state == Ledger_Read::State::Absent)
        return std::nullopt;
    Unsaved_Result unsaved;
    unsaved.version = now;
    if (says == Stamp_Says::Edited) unsaved.owner = stamp.stamp;
    unsaved.stamp_message = stamp.message;
    unsaved.ledger = kept.state;
    unsaved.ledger_message = kept.message;
    return unsaved;
}

}  // namespace common
