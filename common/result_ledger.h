// What Valkaro knows of the data folder's result file, kept on disk so that it holds after Valkaro is ended
// and started again. The file is one for every project, and nimboEdit writes over it (common/result_notes
// notes the versions it wrote). The bytes of it that are saved somewhere (written as a project's result copy,
// brought back from one, given up by 変更を破棄) or that Valkaro's own run or Ｅｄｉｔで開く put there are
// known here by their digests; any other bytes nimboEdit wrote there are an adjustment saved nowhere, which
// no command writes over unasked. Beside them stands whose result Valkaro last put there or let go: the
// project file, or the file Ｅｄｉｔで開く copied, and the version it put there, from which nimboEdit's notes
// lead on. The ledger is kept in this user's own folder that outlasts the session, one per program folder,
// written whole; another user's is never read. It alone tells whose the result is once Valkaro has let it go:
// a project opened again takes it back by it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/digest.h"
#include "common/file_io.h"

namespace common {

// A file as a program saw it: where, which file, and what it held.
struct File_Seen {
    std::filesystem::path path;  // lexically normal
    File_Identity identity;
    std::optional<Digest> digest;  // of its bytes; none where it could not be read
    bool operator==(const File_Seen&) const = default;
};
// Looks at the file at `path` now and reads it for its digest.
File_Seen See_File(const std::filesystem::path& path);

// Whose the data folder's result is, as Valkaro last put it there or let its project go.
struct Result_Owner {
    File_Seen project;             // the project file; no path for a project never saved
    std::filesystem::path opened;  // the file Ｅｄｉｔで開く copied there; empty otherwise
    File_Version from;             // the version Valkaro put there: nimboEdit's notes lead on from it
    File_Version left;             // the version as Valkaro last saw it (saved, or let go)
    // Let go by 変更を破棄: the result as it was left was given up, and is no longer the project's to take
    // back (what nimboEdit wrote over it since is).
    bool given_up = false;
    bool operator==(const Result_Owner&) const = default;
};

struct Result_Ledger {
    std::vector<Digest> saved;  // the versions known, oldest first
    std::optional<Result_Owner> owner;
    bool operator==(const Result_Ledger&) const = default;
};

// How many versions are known, the newest.
inline constexpr std::size_t Max_Known_Results = 200;

// The ledger a text holds; nothing where the text is not one (no heading, a line that does not read).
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

// Notes that the result in `bytes` is known (saved somewhere, or put there by Valkaro), and, with `owner`,
// whose it is. A ledger that did not read is written anew. ok false, with why, when it could not be written.
Write_Result Note_Result_Known(const std::filesystem::path& ledger_file, std::string_view bytes,
                               const std::optional<Result_Owner>& owner);
// The same of several results at once (the same statement in other bytes), in their order.
Write_Result Note_Result_Known(const std::filesystem::path& ledger_file,
                               const std::vector<std::string_view>& versions,
                               const std::optional<Result_Owner>& owner);
// Notes whose the result is, its bytes known already.
Write_Result Note_Result_Owner(const std::filesystem::path& ledger_file, const Result_Owner& owner);

// Whether the ledger in `ledger_file` knows the result `bytes`: saved somewhere, or put there by Valkaro.
bool Result_Known(const std::filesystem::path& ledger_file, std::string_view bytes);

// The data folder's result file `result_file` when it holds an adjustment saved nowhere: its bytes are none
// the ledger knows, and nimboEdit wrote the version there now (its notes in `notes_file` end in it) or the
// notes are gone while the ledger stands (they end with the session, it does not: whose it is is then the
// owner Valkaro last put there). Where neither tells anything, there is none. A ledger kept where the
// session's end empties it too (not `lasting`) tells nothing once it is gone: an absent one then knows
// nothing, as a damaged one does, and says why.
struct Unsaved_Result {
    File_Version version;
    // Whose: the owner Valkaro last noted, where nimboEdit's notes lead from what it put there to this.
    std::optional<Result_Owner> owner;
    Ledger_Read::State ledger = Ledger_Read::State::Read;
    std::string ledger_message;  // why the ledger did not read
};
std::optional<Unsaved_Result> Unsaved_Result_Now(const std::filesystem::path& result_file,
                                                 const std::filesystem::path& notes_file,
                                                 const std::filesystem::path& ledger_file,
                                                 bool lasting = true);

}  // namespace common
