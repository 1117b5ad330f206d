// What Valkaro keeps of the data folder's result file beyond what the files beside it hold: where it saved
// the result's copies (a project's ".dat", under whatever name the project was saved), with what each held,
// so that a result equal to a copy saved under another name than its project's is known as saved. It is a
// cache: a copy counts only while its file holds those bytes now, and whose the result is, and whether it was
// edited, are the stamp's (common/result_stamp), which travels with the result. The ledger is kept in this
// user's own folder that outlasts the session, one per program folder, written whole; another user's is
// never read.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/digest.h"
#include "common/file_replace.h"
#include "common/file_version.h"
#include "common/result_stamp.h"

namespace common {

// A copy of the result saved beside a project: its file and what it held when saved.
struct Saved_Copy {
    Digest digest{};
    std::filesystem::path path;
    bool operator==(const Saved_Copy&) const = default;
};

struct Result_Ledger {
    std::vector<Saved_Copy> copies;  // oldest first
    bool operator==(const Result_Ledger&) const = default;
};

// How many copies are kept, the newest.
inline constexpr std::size_t Max_Known_Results = 200;

// The ledger a text holds; nothing where the text is not one (no heading, a line that does not read). A
// ledger of the earlier form (its versions and owner, which the stamp now tells) reads as one that knows no
// copy.
std::optional<Result_Ledger> Result_Ledger_From_Text(std::string_view text);
std::string Result_Ledger_Text(const Result_Ledger& ledger);

struct Ledger_Read {
    enum class State { Absent, Read, Damaged };
    State state = State::Absent;
    Result_Ledger ledger;
    std::string message;  // why it could not be read (Damaged)
};
// The ledger kept in `ledger_file`: Absent where there is none (or no file can be named), Damaged where it
// does not read, is not this user's or cannot be opened.
Ledger_Read Read_Result_Ledger(const std::filesystem::path& ledger_file);

// Notes that `copy` was saved holding `bytes`. A ledger that did not read is written anew. ok false, with
// why, when it could not be written.
Write_Result Note_Copy_Saved(const std::filesystem::path& ledger_file, const std::filesystem::path& copy,
                             std::string_view bytes);

// The copy beside a project file: its path with the extension replaced by ".dat" (".dat" added to a path
// without one).
std::filesystem::path Result_Copy_Name(const std::filesystem::path& project_path);

// Whether `bytes` are saved: a copy holds them now, the one beside the project the stamp (`stamp`) names or
// one the ledger `kept` names.
bool Saved_In_A_Copy(std::string_view bytes, const Stamp_Read& stamp, const Ledger_Read& kept);

// The data folder's result file `result_file` when it holds bytes that may be lost unasked: an adjustment
// saved nowhere, or bytes whose story cannot be told. Bytes a copy holds are saved; bytes the stamp knows as
// its command put them there, or as given up by 変更を破棄, lose nothing. Other bytes under a stamp are its
// result edited (by nimboEdit: where its notes in `notes_file` stand, they end in the version there now;
// another program's bytes are none); with no stamp that reads, what they are cannot be told, except where
// nothing was ever known here (no stamp, and a lasting ledger never made). A ledger kept where the session's
// end empties it (not `lasting`) may have lost copies saved under other names: an absent one then says so, as
// a damaged one does.
struct Unsaved_Result {
    File_Version version;
    // Whose it is, where the stamp tells: an edit of that stamped result. Nothing: whether it was edited,
    // and whose it is, cannot be told.
    std::optional<Result_Stamp> owner;
    std::string stamp_message;  // why the stamp did not read
    Ledger_Read::State ledger = Ledger_Read::State::Read;
    std::string ledger_message;  // why the ledger did not read
};
std::optional<Unsaved_Result> Unsaved_Result_Now(const std::filesystem::path& result_file,
                                                 const std::filesystem::path& notes_file,
                                                 const std::filesystem::path& ledger_file,
                                                 bool lasting = true);

}  // namespace common
