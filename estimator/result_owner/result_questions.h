// The questions the rule of the data folder's result asks, and what they say: whose result it is as far as
// the files tell, what each answer does, and how to keep it for good where that works from here.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/default_answer.h"
#include "estimator/result_owner/result_stamp.h"

namespace valkaro::result_owner {

// The questions before the result copy beside the open project (`copy`) is put back over `result`, the
// result file that still holds the project's own result, which differs from the copy (はい keeps it): edited
// in nimboEdit, or not edited (the copy is what differs); and where the project put it there by
// Ｅｄｉｔで開く of its copy, and nimboEdit adjusted it since. None says the project was closed: it may have
// been killed.
// `copy_edit` says whether the copy holds an edit of its own, which keeping the result gives up at the next
// save; the question then names it.
std::string Newer_Own_Result_Question(const std::filesystem::path& result, const std::filesystem::path& copy,
                                      Edit_Known copy_edit = Edit_Known::No);
std::string Own_Result_As_Left_Question(const std::filesystem::path& result,
                                        const std::filesystem::path& copy);
std::string Edited_Opened_Result_Question(const std::filesystem::path& result,
                                          const std::filesystem::path& copy,
                                          Edit_Known copy_edit = Edit_Known::No);
// The question before the project's own result, calculated and not edited since, is kept over its copy,
// which holds an adjustment made in nimboEdit (`copy_edit` Yes), or may (Unknown): the calculation makes the
// result again, the adjustment nothing does, so いいえ, Return's answer, puts the copy back.
std::string Own_Result_Over_Edited_Copy_Question(const std::filesystem::path& result,
                                                 const std::filesystem::path& copy, Edit_Known copy_edit);

// The question a calculation asks in place of its start question where the open project's own result holds
// an adjustment saved nowhere: いいえ, Return's answer, hands it on as it stands; はい calculates over it.
// `entries_changed`: the entries have changed since that result was calculated, which the question names.
std::string Own_Adjustment_Question(const std::filesystem::path& result, std::string_view job_name,
                                    bool entries_changed = false);
// 計算表示's question to calculate again (「再度計算を行います、前回の計算結果は上書されます」), with what is
// known of the earlier result it would go over: that the entries have changed since it was calculated, and
// whether it holds an edit made in nimboEdit. The default (Again_Default) calculates where the entries have
// changed and nothing edited would go; else it keeps the earlier result.
std::string Again_Question(bool entries_changed, Edit_Known holds_edit);
common::Default_Answer Again_Default(bool entries_changed, Edit_Known holds_edit);
// What opening a project says of the copy beside it, `copy`, where the project's file notes the data folder's
// result (`result`) as the copy it was saved with and the copy there is another: a save that stopped before
// it wrote the copy, or a file put there since. The result is taken back, and the next save writes the copy,
// keeping the one there under a name of its own.
std::string Copy_Behind_Its_Save_Message(const std::filesystem::path& copy,
                                         const std::filesystem::path& project,
                                         const std::filesystem::path& result);

// The project file a result saved nowhere belongs to, as it stands now.
enum class Owner_Project {
    Unknown,  // whose it is cannot be told (or it is no project's: a file opened with Ｅｄｉｔで開く)
    Stands,   // that project still, where the stamp names it
    Saved_Over,       // another project saved there since
    Gone,             // nothing there any more
    Entries_Unsaved,  // calculated from entries of that project that were never saved
};
// Whose a result saved nowhere is, as the stamp tells: `owner` the stamp that tells (none: it cannot be
// told, and `stamp_message` may say why the stamp did not read).
struct Whose_Result {
    std::optional<Result_Stamp> owner;
    std::string stamp_message;
    Owner_Project project = Owner_Project::Unknown;
};
// The question before `coming` (empty: the calculation's own result) is put over `result`, an adjustment
// nimboEdit saved there that is saved nowhere else: it names whose result it is and the job name its heading
// holds (`job_name`), and says how to keep it for good: open that project and save, where that project
// stands, which then takes it back; else copy the file under a name of its own. Where nothing tells of the
// result, it says that whether it was edited or saved cannot be told, not that it was edited. はい keeps it;
// `kept` says what is not done then.
std::string Unsaved_Result_Question(const std::filesystem::path& result, const Whose_Result& whose,
                                    std::string_view job_name, const std::filesystem::path& coming,
                                    std::string_view kept);

}  // namespace valkaro::result_owner
