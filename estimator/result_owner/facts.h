// What the files hold now for the open project, read once for a command: the data folder's result, the stamp
// beside it and the open project's copy, and what they tell together, worked out as they are read. The
// standing of the result and the decision of every command are made from these facts alone, without another
// look at the disk.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "common/file_version.h"
#include "estimator/result_owner/open_project.h"
#include "estimator/result_owner/result_copy.h"
#include "estimator/result_owner/result_questions.h"
#include "estimator/result_owner/result_stamp.h"

namespace valkaro::result_owner {

// The open project's entries against those the data folder's result was calculated from.
enum class Entries_Since {
    Unknown,  // not known: no stamp that tells of them, or not the project's result
    Same,     // the entries it was calculated from
    Changed,  // changed since that calculation
};

struct Facts {
    std::filesystem::path result_file;     // the data folder's result file (common::Result_File_Name)
    std::filesystem::path program_folder;  // whose output settings nimboEdit writes the statement with
    // The result there: the version read and what it holds. No content where no regular file stands there
    // (`version.exists` false) or where it cannot be read (`unreadable` says why).
    common::File_Version version;
    // A link another user put at its name: nobody's result here (the calculation writes nothing through it,
    // and says so); `version.exists` is false.
    bool foreign_link = false;
    std::optional<Result_Content> content;
    std::string unreadable;
    std::string job_name;  // the job name its heading holds (empty where none)
    // Who owns it: this user, or another (`owner_name`, "ユーザー … のファイル").
    bool users_own = false;
    std::string owner_name;
    Stamp_Read stamp;
    Open_Project project;
    Copy_Read copy;  // the open project's copy (Find_Copy), as a command would take it

    // What the stamp, the result and the project tell together.
    bool as_put = false;          // the stamp tells of it as its command put it there, or written back unchanged
    bool given_up = false;        // the version 変更を破棄 gave up, as it stands (or that result written back)
    bool plausible_edit = false;  // other content, plausibly an edit of what the stamp tells of: its heading,
                                  // in this user's file (or unread: whether it was edited cannot be told)
    bool of_project = false;      // the stamp names the open project: by this run's mark, or its file as read
    bool noted_by_project = false;  // the open project's file notes these bytes as the copy it was saved with
    bool copy_holds = false;        // the project's own copy holds this statement
    // Where the stamp names a project file: that file as it stands now, and whether the copy beside it holds
    // this statement.
    Owner_Project stamped_project = Owner_Project::Unknown;
    bool saved_beside_stamped = false;
    // The entries the result was calculated from (Entries_Digest), as far as a record names them: the stamp,
    // where it tells of the open project's result, or the note of the project's file, where it names these
    // bytes; and the open project's entries against them.
    std::vector<common::Digest> calculated_from;
    Entries_Since entries = Entries_Since::Unknown;
    // Whether the result holds an edit made in nimboEdit: edited since its command put it there, or put there
    // already edited (a copy whose note says so).
    Edit_Known holds_edit = Edit_Known::Unknown;
    // Whether the project's own copy, where it holds another statement, holds an edit (its note says).
    Edit_Known copy_edit = Edit_Known::Unknown;
    // The file Ｅｄｉｔで開く is about to put there (empty for the other commands), and whether it is the result
    // file itself.
    std::filesystem::path chosen;
    bool chosen_is_result = false;
};

// The facts for the open project `project`; `chosen`, the file Ｅｄｉｔで開く is about to put there.
Facts Read_Facts(const std::filesystem::path& result_file, const std::filesystem::path& program_folder,
                 const Open_Project& project, const std::filesystem::path& chosen = {});

// Whose a result saved nowhere is, as the stamp tells, for the question that names it.
Whose_Result Whose_Of(const Facts& facts);

}  // namespace valkaro::result_owner
