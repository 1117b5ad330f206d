// Whose the data folder's result file is, and what a command does with it: the one rule, decided from what
// the files hold now (the result, the stamp beside it, the open project's file and the copy beside it) and
// from nothing remembered elsewhere. The windows ask the question it returns and carry out the answer.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "common/default_answer.h"
#include "common/file_version.h"
#include "estimator/result_owner/open_project.h"
#include "estimator/result_owner/result_copy.h"
#include "estimator/result_owner/result_questions.h"
#include "estimator/result_owner/result_stamp.h"

namespace valkaro::result_owner {

// What the files hold now, read for the open project.
struct Facts {
    std::filesystem::path result_file;     // the data folder's "orsen_calc.dat"
    std::filesystem::path program_folder;  // whose output settings nimboEdit writes the statement with
    // The result there: the version read and what it holds. No content where no regular file stands there
    // (`version.exists` false) or where it cannot be read (`unreadable` says why).
    common::File_Version version;
    std::optional<Result_Content> content;
    std::string unreadable;
    // Who owns it: this user, or another (`owner_name`, "ユーザー … のファイル").
    bool users_own = false;
    std::string owner_name;
    Stamp_Read stamp;
    Open_Project project;
    Copy_Read copy;  // the open project's copy (Find_Copy), as a command would take it
    // Where the stamp names a project file: that file as it stands now, and whether the copy beside it holds
    // the result's statement.
    Owner_Project stamped_project = Owner_Project::Unknown;
    bool saved_beside_stamped = false;
};
Facts Read_Facts(const std::filesystem::path& result_file, const std::filesystem::path& program_folder,
                 const Open_Project& project);

// What the result there is for the open project (the table's rows).
enum class Standing {
    None,           // no result there
    Own_Saved,      // the project's own, which its copy holds
    Own_As_Left,    // the project's own as its command put it there (or written back unchanged), not its copy
    Own_Edited,     // the project's own, edited since, not its copy
    Lose_Nothing,   // another's, or nobody's: as its command put it there, given up, or held by a copy
    Saved_Nowhere,  // an edit of another's saved nowhere, or what cannot be told and no copy holds
};
Standing Standing_Of(const Facts& facts);
// Whether it is the open project's own.
bool Is_Own(Standing standing);

// The commands that decide on the data folder's result.
enum class Command {
    Open,          // ﾌｧｲﾙ→開く: the project just read; its copy is brought back
    Open_Toolbar,  // the toolbar's 開く: the project just read; its copy is left where it stands
    Calculate,     // 計算表示, before the calculation writes its result
    Show_Earlier,  // 計算表示 > いいえ: the project's earlier result handed on
    Edit_Open,     // Ｅｄｉｔで開く, before the chosen file goes over the result
};

// What the command does.
enum class Step {
    Take_Back,      // the result stays, the open project's own (an unsaved change where it is not its copy)
    Put_Copy_Back,  // the project's copy goes over it and is its own
    Leave,          // the result stays as it stands, and the command puts nothing over it
    Go_On,          // nothing stands in the way: the command goes on (calculates, copies the chosen file)
    Hand_On,        // the project's own result is handed on as it stands
    Save_First,     // the project's own result, not its copy, goes only as the estimator lets the project go
    Ask,            // `question`; はい does `yes`, いいえ `no`
};
struct Question {
    std::string text;
    common::Default_Answer default_answer = common::Default_Answer::Accept;
    Step yes = Step::Leave;
    Step no = Step::Leave;
    // About the open project's own result: the calculation asks it in place of its question to calculate
    // again as well as of its start question.
    bool own_result = false;
};
struct Answer {
    Step step = Step::Leave;
    std::optional<Question> question;  // with Step::Ask
    // What the estimator is told (a warning): why the project's copy is not taken back. Empty: nothing.
    std::string told;
    bool operator==(const Answer&) const = default;
};
bool operator==(const Question& a, const Question& b);

// The answer for `command` from `facts`, by the table above its definition; `chosen` is the file
// Ｅｄｉｔで開く puts there.
Answer Decide(const Facts& facts, Command command, const std::filesystem::path& chosen = {});

// Whether the open project's own result is not yet its copy: an unsaved change of the project, which what
// lets the project go asks about as it asks about its entries.
bool Own_Result_Unsaved(const Facts& facts);

// What a save to `project_file` puts beside it as its result copy, worked out before the project file is
// written, since the file notes it, and carried out by Put_Result_Copy once it is. The open project's own
// result goes beside it. Else the copy beside the file stays only when the project is saved over its own file
// (`own_project_file`: the one it was read from or last saved to, with what it held then) and that copy is
// its own; any other copy there is set aside under a name of its own beside it,
// "<name>（以前の計算結果）.dat", and the notice says so; the project notes that it has no copy. Where the
// project had a result of its own in this run and another stands there now, the notice says whose.
struct Copy_Plan {
    enum class Action {
        None,       // no copy beside the project, and none is written
        Write,      // the project's own result (`bytes`) goes beside it
        Keep,       // the copy beside it is the project's and stays
        Set_Aside,  // the copy beside it is not the project's
    };
    Action action = Action::None;
    std::filesystem::path copy;  // the copy's path (as found, in any letter case)
    std::string bytes;
    Result_Copy_Note note;  // what the project file notes
    std::string why_not;    // why the data folder's result is not copied (a notice)
    std::string message;    // why the project's own result could not be copied (a failure)
};
Copy_Plan Plan_Copy(const Facts& facts, const std::filesystem::path& project_file, bool own_project_file);
// Carries the plan out once the project file is written. A copy set aside is renamed, never over a file; one
// that cannot be renamed stays and is said so (the project file notes none, so it is not taken back).
Copy_Outcome Put_Result_Copy(const Copy_Plan& plan, const std::filesystem::path& project_file);

// Puts the open project's copy (`facts.copy`, its own) over the data folder's result, whole, and stamps it
// as the project's: a copy that is the result file itself stays where it is. `message` says why it could
// not be put (Japanese, naming the files); `notice`, who can no longer write the file it replaced.
struct Copy_Put {
    bool ok = false;
    std::string message;
    std::string notice;
    common::File_Version version;  // of the result put in place
};
Copy_Put Put_Copy_Back(const Facts& facts);

// The stamp beside the result, written as each command leaves the result. What cannot be stamped leaves the
// result untold: it is asked about before it goes, never lost unasked.
enum class Put {
    Calculated,  // the open project's calculation wrote it, from its entries as they stood (`project`)
    Copy_Back,   // the open project's copy put back
};
// A command put the result, in `version`, there for the open project.
void Note_Put(const std::filesystem::path& result_file, const std::filesystem::path& program_folder,
              const Open_Project& project, Put put, const common::File_Version& version);
// Ｅｄｉｔで開く put the file `opened` there, in `version`: the result of the project beside it, if any.
void Note_Opened(const std::filesystem::path& result_file, const std::filesystem::path& program_folder,
                 const std::filesystem::path& opened, const common::File_Version& version);
// The open project took the result there back as its own.
void Note_Taken_Back(const std::filesystem::path& result_file, const Open_Project& project);
// The open project's own result saved with its file, which it now names as it stands.
void Note_Saved(const std::filesystem::path& result_file, const Open_Project& project);
// The open project let go (another opened, new, closed, the program ended) with its own result there: given
// up by 変更を破棄 (`discarded`), its stamp says so of the result as it stands; else it names the project
// file as it stands, unless the result was calculated from entries that file never held.
void Note_Let_Go(const Facts& facts, bool discarded);

}  // namespace valkaro::result_owner
