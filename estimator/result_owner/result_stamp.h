// Whose the data folder's result file is, written beside it ("orsen_calc.stamp" beside "orsen_calc.dat") by
// the command that put the result there: the calculation, a project's copy brought back, Ｅｄｉｔで開く, and
// a project taking the result back. It travels with the result: nimboEdit writes the result over and over (at
// each close, even unchanged) and leaves the stamp as it is, and neither a logout nor a program killed
// touches it, so that whose the result is, and whether it was edited since, is read from what the two files
// hold now. It is the one record of it: nothing else on disk or in memory tells whose the result is.
//
// It names the project file whose result it is, as that file was when its entries were read or saved (none
// where those entries were saved in no file), and the entries themselves the result was calculated from (the
// digests of the entries as the calculation took them and as it left them: Entries_Digest); the mark of the
// project as this run of Valkaro has it open (a result of entries never saved is that project's only while it
// is open); the heading of the result as the command wrote it; the digests of the result as written and as
// nimboEdit writes it back unchanged: other content since is an edit where its heading is that one, and
// another's result where it is not; and whether the result as put there already held an edit (a copy of an
// edited result put back). What it says is what was true when the command put the result there; a later
// command carries it on for that result (Note), never works it out again from what the disk holds then.
// It is written whole, after a mark that a command is about to put another result there (so that one killed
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
#include "common/file_replace.h"
#include "common/file_version.h"
#include "estimator/result_owner/file_seen.h"
#include "estimator/result_owner/result_content.h"

namespace valkaro::result_owner {

// A version of the result given up by 変更を破棄: the file as it stood then, and what it held.
struct Given_Up_Result {
    common::File_Version version;
    common::Digest digest{};
    bool operator==(const Given_Up_Result&) const = default;
};

struct Result_Stamp {
    // The project file whose result it is: no path for a project never saved; with a path but no digest for
    // a calculation of entries that file did not hold (changed since it was read or saved).
    File_Seen project;
    std::filesystem::path opened;  // the file Ｅｄｉｔで開く copied there; empty otherwise
    // The mark of the project that put the result there or took it back, as this run has it open; empty for
    // a result no open project put there (Ｅｄｉｔで開く).
    std::string key;
    // The entries the result was calculated from (Entries_Digest), as the calculation took them and as it left
    // them; none where that is not known (a copy saved by an earlier version, a file Ｅｄｉｔで開く copied).
    std::vector<common::Digest> entries;
    std::optional<common::Digest> heading;  // of the result as the command wrote it (Heading_Digest)
    std::vector<common::Digest> unedited;   // the result as the command wrote it, and as nimboEdit writes it
    // Whether the result as the command put it there already held an edit (a copy put back says so by the
    // note its project keeps).
    Edit_Known held_edit = Edit_Known::Unknown;
    std::optional<Given_Up_Result> given_up;
    // A command was about to put another result there: a result none of `unedited` may be that one.
    bool coming = false;
    bool operator==(const Result_Stamp&) const = default;
};

// How many unedited forms, and digests of entries, a stamp holds at most.
inline constexpr std::size_t Max_Unedited_Results = 8;
inline constexpr std::size_t Max_Entries_Digests = 2;

// The stamp a text holds; nothing where the text is not one. A stamp of the form before this one reads as
// telling nothing of the entries or of an edit held (they were not written then); older forms do not read.
std::optional<Result_Stamp> Result_Stamp_From_Text(std::string_view text);
std::string Result_Stamp_Text(const Result_Stamp& stamp);

// The stamp's file beside the result file `result_file`.
std::filesystem::path Result_Stamp_File(const std::filesystem::path& result_file);

struct Stamp_Read {
    enum class State { Absent, Read, Damaged };
    State state = State::Absent;
    Result_Stamp stamp;
    std::string message;  // why it could not be read (Damaged), in Japanese
    // Whether it tells whose the result is: read, and no command was stopped between its mark and its stamp.
    bool Tells() const { return state == State::Read && !stamp.coming; }
};
Stamp_Read Read_Result_Stamp(const std::filesystem::path& result_file);

// Writes the stamp of the result in `result_file`, whole.
common::Write_Result Write_Result_Stamp(const std::filesystem::path& result_file, const Result_Stamp& stamp);

}  // namespace valkaro::result_owner
