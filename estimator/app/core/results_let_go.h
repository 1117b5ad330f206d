// The own result each project let go in this session left in the data folder, noted against its project
// file, and what a project opened again takes back of it: it goes back to that very project alone, a file
// holding what the project file held when it was let go (whatever touched its times, or moved a copy of it
// back over it at its path), never to a file of other contents put at its name or given its freed device
// and inode.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "common/digest.h"
#include "common/file_io.h"
#include "common/result_ledger.h"
#include "estimator/project/global_block.h"

namespace valkaro::app {

// A project file as the program saw it: where, which file, and what it held.
using Project_File_Seen = common::File_Seen;
// Looks at the project file at `path` now and reads it for its digest.
inline Project_File_Seen See_Project_File(const std::filesystem::path& path) {
    return common::See_File(path);
}
// Whether `now` is the project file `then` saw: the same bytes, in the file at the same path or in the same
// file by another name (a hard link, or renamed: its device, inode and birth). Its times do not count: a file
// touched, or copied with its times and moved back over itself, is that project still; one of other contents
// is another project, and so is a file made elsewhere at the device and inode it freed.
bool Same_Project_File(const Project_File_Seen& then, const Project_File_Seen& now);

class Results_Let_Go {
  public:
    struct Note {
        Project_File_Seen project;  // the project file as it was let go
        // Global_Block::Project_Result_Version then: nimboEdit's notes of its writes lead on from it.
        common::File_Version from;
        common::File_Version left;  // the data folder's result file as the project left it
        bool discarded = false;     // let go by 変更を破棄: what was not saved was given up
    };
    // Notes a project let go with its own result in the data folder, in place of any earlier note of that
    // file (its path, or its device and inode).
    void Note_Let_Go(const Note& note);
    // A project let go without a result of its own there: an earlier note of its file goes.
    void Forget(const Project_File_Seen& project);
    // The note of the project file `opened` (as it was when it was opened), given only when it is the very
    // project let go (Same_Project_File), and dropped once given. The note of another project whose path or
    // file `opened` took stays: its result, edited since and saved nowhere, is still asked about before a
    // copy goes over it (Edited_Since_Let_Go).
    std::optional<Note> Take(const Project_File_Seen& opened);
    // The let-go project whose own result stands in the data folder's `result_file` as nimboEdit wrote it
    // over since the project was let go (followed through the notes in `notes_file`), and saved nowhere: not
    // the copy beside its project file either. Nothing when the result there is no such one.
    std::optional<Note> Edited_Since_Let_Go(const std::filesystem::path& result_file,
                                            const std::filesystem::path& notes_file) const;

  private:
    std::vector<Note> notes_;
};

// What a project opened again takes back of the result it left there.
enum class Result_Taken_Back {
    None,  // nothing: no result of its own stands there (or the one given up by 変更を破棄, as it was)
    As_Left,       // its own result, as the project left it
    Edited_Since,  // its own result, written over by nimboEdit since the project was let go
};
// Makes the data folder's result `result_file` the project's own again (Global_Block::Project_Result_Version)
// where it is the one `note` left there, or what nimboEdit wrote over it since (followed through the notes in
// `notes_file`). A result the estimator gave up by 変更を破棄 is not taken back as it was left; edited since,
// it is the estimator's later work, and is.
Result_Taken_Back Take_Back_Own_Result(Global_Block& g, const Results_Let_Go::Note& note,
                                       const std::filesystem::path& result_file,
                                       const std::filesystem::path& notes_file);

}  // namespace valkaro::app
