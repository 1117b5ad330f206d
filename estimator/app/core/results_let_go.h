// What a project opened takes back of the data folder's result, by the stamp that travels with the result
// (common/result_stamp): it goes back to the project file the stamp names alone, a file holding what it held
// when the result was put there or saved (whatever touched its times, or moved a copy of it back over it at
// its path), never to a file of other contents put at its name or given its freed device and inode; and it
// goes back however often nimboEdit wrote the result since, and whatever ended meanwhile (a logout, a
// restart, a program killed).
#pragma once

#include <filesystem>

#include "common/result_stamp.h"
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

// What a project opened again takes back of the data folder's result.
enum class Result_Taken_Back {
    None,     // nothing: no result of its own stands there (or the one given up by 変更を破棄, as it was)
    As_Left,  // its own result as Valkaro put it there (calculated, or its copy brought back), unedited
    Edited_Since,  // its own result, written over by nimboEdit since
};
// The data folder's result `result_file` made the own result (Global_Block::Project_Result_Version) of the
// project file `opened`, as it was read, where the stamp beside the result (common/result_stamp) names that
// project (Same_Project_File) as the file holding the entries it was calculated from: a result of entries
// never saved is no project's once they are gone. As the stamp tells, the result is as Valkaro put it there or
// edited since; given up by 変更を破棄 as it stands, it is not taken back, but made again since, it is the
// estimator's later work, and is. Bytes another program put there (nimboEdit's notes in `notes_file` stand and
// do not end in them) are not. `edit_opened` tells that the stamp says Valkaro put it there by Ｅｄｉｔで開く
// of the project's copy.
Result_Taken_Back Take_Back_Own_Result(Global_Block& g, const Project_File_Seen& opened,
                                       const std::filesystem::path& result_file,
                                       const std::filesystem::path& notes_file, bool& edit_opened);

}  // namespace valkaro::app
