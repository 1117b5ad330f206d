// What a project opened again takes back of the result it left in the data folder, by what Valkaro keeps on
// disk of that file (common/result_ledger): it goes back to that very project alone, a file holding what the
// project file held when it was let go (whatever touched its times, or moved a copy of it back over it at its
// path), never to a file of other contents put at its name or given its freed device and inode; and it goes
// back whether or not nimboEdit's notes still stand, so that a logout, a restart or a program killed between
// an adjustment and the opening loses nothing.
#pragma once

#include <filesystem>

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

// What a project opened again takes back of the result it left there.
enum class Result_Taken_Back {
    None,  // nothing: no result of its own stands there (or the one given up by 変更を破棄, as it was)
    As_Left,       // its own result, as the project left it
    Edited_Since,  // its own result, written over by nimboEdit since the project was let go
};
// The data folder's result `result_file` made the own result (Global_Block::Project_Result_Version) of the
// project file `opened`, as it was read, where the ledger in `ledger_file` (kept lastingly or not,
// `lasting`) says the result Valkaro last put there or let go is that project's (Same_Project_File), and the
// result there is that one as it was left, or what nimboEdit wrote over it since: followed through its notes
// in `notes_file` or, with them gone, bytes the ledger does not know (common::Unsaved_Result_Now). A result
// the estimator gave up by 変更を破棄 is not taken back as it was left; edited since, it is the estimator's
// later work, and is. `edit_opened` tells that Valkaro put it there by Ｅｄｉｔで開く of the project's copy.
Result_Taken_Back Take_Back_Own_Result(Global_Block& g, const Project_File_Seen& opened,
                                       const std::filesystem::path& result_file,
                                       const std::filesystem::path& notes_file,
                                       const std::filesystem::path& ledger_file, bool lasting,
                                       bool& edit_opened);

}  // namespace valkaro::app
