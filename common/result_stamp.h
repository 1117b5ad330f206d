// Whose the data folder's result file is, written beside it ("orsen_calc.stamp" beside "orsen_calc.dat") by
// the command that put the result there: the calculation, a project's copy brought back, Ｅｄｉｔで開く. It
// travels with the result: nimboEdit writes the result over and over (at each close, even unchanged) and
// leaves the stamp as it is, and neither a logout nor a program killed touches it, so that whose the result
// is, and whether it was edited since, is read from what the two files hold now rather than from a chain of
// versions remembered elsewhere. It names the project file and, by that file's digest, the entries the result
// was calculated from (none where those entries were saved in no file), and the digests of the result as the
// command wrote it and as nimboEdit writes it back unchanged: any other bytes there since are an edit. It is
// written whole, after a mark that a command is about to put another result there (so that one killed
// between the two writes leaves a stamp that tells nothing, not one that passes the new result for an edit of
// the old), and read as this user's own file, defensively: a stamp that is missing, damaged or another user's
// tells nothing.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/digest.h"
#include "common/file_identity.h"
#include "common/file_replace.h"
#include "common/file_version.h"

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

// A version of the result given up by 変更を破棄: the file as it stood then, and what it held.
struct Given_Up_Result {
    File_Version version;
    Digest digest{};
    bool operator==(const Given_Up_Result&) const = default;
};

struct Result_Stamp {
    // The project file whose result it is: no path for a project never saved; with a path but no digest for
    // a calculation of entries that file did not hold (changed since it was read or saved).
    File_Seen project;
    std::filesystem::path opened;  // the file Ｅｄｉｔで開く copied there; empty otherwise
    std::vector<Digest> unedited;  // the result as the command wrote it, and as nimboEdit writes it unchanged
    std::optional<Given_Up_Result> given_up;
    // A command was about to put another result there: a result none of `unedited` may be that one.
    bool coming = false;
    bool operator==(const Result_Stamp&) const = default;
};

// How many unedited forms a stamp holds at most.
inline constexpr std::size_t Max_Unedited_Results = 8;

// The stamp a text holds; nothing where the text is not one.
std::optional<Result_Stamp> Result_Stamp_From_Text(std::string_view text);
std::string Result_Stamp_Text(const Result_Stamp& stamp);

// The stamp's file beside the result file `result_file`.
std::filesystem::path Result_Stamp_File(const std::filesystem::path& result_file);

struct Stamp_Read {
    enum class State { Absent, Read, Damaged };
    State state = State::Absent;
    Result_Stamp stamp;
    std::string message;  // why it could not be read (Damaged), in Japanese
};
Stamp_Read Read_Result_Stamp(const std::filesystem::path& result_file);

// Writes the stamp of the result just put in `result_file`, whole.
Write_Result Write_Result_Stamp(const std::filesystem::path& result_file, const Result_Stamp& stamp);
// Marks the stamp beside `result_file`, where there is one, before a command puts another result there.
void Mark_Result_Coming(const std::filesystem::path& result_file);

// What the stamp tells of the result's bytes `bytes` in version `version`.
enum class Stamp_Says {
    Nothing,    // there is no stamp that can be read, or a command was putting another result there
    Unedited,   // the result as its command put it there (or as nimboEdit wrote that back unchanged)
    Given_Up,   // the version given up by 変更を破棄, or the same unedited result written back
    Edited,     // other bytes: an edit of the stamped result, or something else put there
};
Stamp_Says What_Stamp_Says(const Stamp_Read& read, const File_Version& version, std::string_view bytes);

}  // namespace common
