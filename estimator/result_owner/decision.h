// What each command does with the data folder's result, decided from the facts alone (no file-system call)
// by one table of cases written above its function: the commands that open a project, 計算表示 with the
// questions it asks in their order, 計算表示 > いいえ, Ｅｄｉｔで開く, and what is handed on after them. The
// windows ask the questions returned and carry out the steps.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/default_answer.h"
#include "common/file_version.h"
#include "estimator/result_owner/facts.h"
#include "estimator/result_owner/standing.h"

namespace valkaro::result_owner {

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
    // About the open project's own result (not another's).
    bool own_result = false;
    bool operator==(const Question&) const = default;
};
struct Answer {
    Step step = Step::Leave;
    std::optional<Question> question;  // with Step::Ask
    // What the estimator is told (a warning): why the project's copy is not taken back. Empty: nothing.
    std::string told;
    bool operator==(const Answer&) const = default;
};

// The answer for `command` from `facts`, by the table above its definition.
Answer Decide(const Facts& facts, Command command);

// 計算表示 as the estimator meets it: the questions in the order they are asked, and where each answer goes.
// One command asks one question about the result: the open project's own adjustment saved nowhere is asked
// about in place of 「計算を開始します。」 or of the question to calculate again; another's in place of
// 「計算を開始します。」 or after 再度計算 > はい.
enum class Calc_Next {
    Next_Question,  // the next question of the plan
    Calculate,      // the calculation runs, and its result is handed on
    Hand_On,        // the project's own result is handed on as it stands (Hand_On_Own)
    Show_Earlier,   // 計算表示 > いいえ: Decide(Show_Earlier) on the facts then
    Stop,           // nothing more
};
struct Calc_Question {
    std::string text;
    bool ok_cancel = false;  // OK / キャンセル (the start question); else はい / いいえ
    common::Default_Answer default_answer = common::Default_Answer::Accept;
    Calc_Next yes = Calc_Next::Stop;  // はい, or OK
    Calc_Next no = Calc_Next::Stop;   // いいえ, or キャンセル
    bool operator==(const Calc_Question&) const = default;
};
struct Calculation_Plan {
    std::vector<Calc_Question> questions;  // never empty
};
// `again_asked`: the setting asks to calculate again where the project has an earlier result (the menu's
// calculation in the detail type, the toolbar's in either type).
Calculation_Plan Plan_Calculation(const Facts& facts, bool again_asked);

// What is handed on to nimboEdit or brevak: the version of the result (none: nothing is, and `told` says why
// where the command does not say it itself), and whether that result is of other entries than the open
// project holds now (nimboEdit then says so).
struct Handing {
    common::File_Version version;
    bool not_of_entries = false;
    std::string told;
};
// The open project's own result as it stands (nimboEdit may have written it over since); nothing where the
// result there is not its own.
Handing Hand_On_Own(const Facts& now);
// A copy put back there (in `version`) for the open project, as `before` had the facts: handed on, and said
// to be of other entries where its project's note names entries that are not those the project holds now.
Handing Hand_On_Put(const Facts& before, const common::File_Version& version);
// After a calculation: the result it wrote (whatever the stamp could say of it), or, where it wrote none,
// the project's own earlier one, told; nothing where the project has none there.
struct Run_Put {
    bool written = false;
    common::File_Version version;  // of the result written
    std::string write_message;     // why it could not be written
};
Handing Hand_On_After_Run(const Facts& now, const Run_Put& run);

}  // namespace valkaro::result_owner
