// The one writer of the stamp beside the data folder's result (result_stamp.h), and the commands that put a
// result there with it: each command that puts a result there, or that changes what is known of it, notes
// what happened, and the table above Note says what the stamp then holds, field by field: from the event,
// carried on from the stamp that stands, or cleared. What a stamp says was true when it was written; it is
// carried on for that result, never worked out again from what the disk holds later. A result and its stamp
// go together: before a command puts a result there, the stamp is marked (Before_Result_Put); where the mark
// cannot be written over a stamp that would pass the new result for the old one's, no result is put.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "common/file_replace.h"
#include "common/file_version.h"
#include "estimator/result_owner/facts.h"

namespace valkaro::result_owner {

enum class Event {
    Coming,      // a command is about to put another result there
    Calculated,  // the open project's calculation put it there, from the entries it held then
    Copy_Back,   // the open project's copy put back
    Opened,      // Ｅｄｉｔで開く copied a file there
    Taken_Back,  // the open project took the result there back as its own
    Saved,       // the open project's own result saved with its file
    Given_Up,    // the open project let go by 変更を破棄 with its own result there
};
struct Stamp_Event {
    Event event = Event::Coming;
    common::File_Version version;  // of the result the command put there; Given_Up: as it stands
    File_Seen project;  // the project file whose result it is (no path: none), as the event names it
    std::vector<common::Digest> entries;  // the entries the result was calculated from (Entries_Digest)
    std::string key;                      // the open project's mark in this run
    Edit_Known held_edit = Edit_Known::Unknown;  // whether the result as put there held an edit
    std::filesystem::path opened;                // the file Ｅｄｉｔで開く copied
};
// Writes the stamp beside `result_file` as the table says for `event`. Not ok (with why, naming the file)
// where it could not be written; where the event needs a stamp that tells, or the result it reads is no
// longer the version put there, it writes nothing and is ok.
common::Write_Result Note(const std::filesystem::path& result_file, const std::filesystem::path& program_folder,
                          const Stamp_Event& event);

// The events of the commands.
// The calculation of the open project `before` (as the run took it) wrote the result in `version`; the run
// left its entries as `entries_after` (a default it filled in).
Stamp_Event Calculated_Event(const Open_Project& before, const std::optional<common::Digest>& entries_after,
                             const common::File_Version& version);
// The open project took the result back, or saved it with its file (as this program wrote it: `written`).
Stamp_Event Taken_Back_Event(const Open_Project& project);
Stamp_Event Saved_Event(const Open_Project& project, const File_Seen& written);
// The open project let go (another opened, new, closed, the program ended) with what the files hold now: its
// own result there given up by 変更を破棄 (`discarded`) is stamped as given up as it stands; kept, nothing is
// written, since the stamp already says whose it is.
common::Write_Result Note_Let_Go(const Facts& facts, bool discarded);

// Before a command puts a result there: the stamp marked for a result coming. `go` false where the mark
// cannot be written over a stamp that tells of the result there (the new result would pass for it): nothing
// is to be put, and `told` says why, naming the file and who may not write it. Where no stamp that tells
// stands there (none, another user's, damaged) and none can be written, the result is put all the same and
// `told` says that it will be nobody's: no command takes it as a project's own.
struct Put_Gate {
    bool go = true;
    std::string told;
};
Put_Gate Before_Result_Put(const std::filesystem::path& result_file);

// A result put there by a command: whether it was, why not (Japanese, naming the files), what the put tells
// that is no failure (who can no longer write the file it replaced; a stamp that could not be written), and
// the version put in place.
struct Result_Put {
    bool ok = false;
    std::string message;
    std::string notice;
    common::File_Version version;
};
// Puts the open project's copy (`facts.copy`, its own) over the data folder's result, whole, and stamps it
// as the project's, as its note tells of it: a copy that is the result file itself stays where it is.
Result_Put Put_Copy_Back(const Facts& facts);
// Ｅｄｉｔで開く: copies `chosen` over the data folder's result, whole, and stamps it: the result of the project
// file beside it whose note names it as its copy (an earlier version's file that notes none, where its job
// name is the result's), else of no project. The result file itself chosen stays as it is.
Result_Put Put_Chosen(const std::filesystem::path& result_file, const std::filesystem::path& program_folder,
                      const std::filesystem::path& chosen);

}  // namespace valkaro::result_owner
