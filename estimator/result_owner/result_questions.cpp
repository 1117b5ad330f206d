/*
 * Builds the Japanese text of each question and message about a result file from the paths and
 * states its callers pass in; it reads no file and shows no window. Three of the questions share
 * one private template and differ in how the result came to be and what いいえ loses. The longest
 * question works in steps: it names the owner, picks the advice for keeping the result, then joins
 * both with what each answer does. The texts fix what はい and いいえ mean, so whoever carries out an
 * answer must match the text that was asked.
 */
#include "estimator/result_owner/result_questions.h"

namespace valkaro::result_owner {

namespace fs = std::filesystem;

namespace {

// The question before the copy goes over the project's own result, which `standing` says how it came to be.
std::string Own_Result_Question(const fs::path& result, std::string_view standing, const fs::path& copy,
                                std::string_view lost, Edit_Known copy_edit) {
    // `standing` is set between は、 and 、この業務の計算結果です, so it has to be a clause that reads on its
    // own there, such as nimboEdit で編集した.
    std::string text = result.string() + " は、" + std::string(standing) +
                       "、この業務の計算結果です（保存してある計算結果のコピー " + copy.string() +
                       " とは異なります）。\n";
    // Yes states the copy's edit as a fact and Unknown only as a possibility; No leaves the whole
    // passage out.
    if (copy_edit != Edit_Known::No)
        text += "計算結果のコピーには、nimboEdit で編集した内容（調整額など）が" +
                std::string(copy_edit == Edit_Known::Yes ? "あります。" : "あるかもしれません。") +
                "この計算結果を残すと、次に保存するときにその内容はなくなります。\n";
    // `lost` closes the いいえ line as it stands, so it must be a full sentence with its own 。.
    return text + "この計算結果を残しますか？\n\n" +
           "はい：この計算結果を残します（保存していない変更になります）。\n" +
           "いいえ：計算結果のコピーで置き換えます。" + std::string(lost);
}

}  // namespace

std::string Newer_Own_Result_Question(const fs::path& result, const fs::path& copy, Edit_Known copy_edit) {
    return Own_Result_Question(result, "nimboEdit で編集した", copy, "この計算結果への変更は失われます。",
                               copy_edit);
}

std::string Own_Result_As_Left_Question(const fs::path& result, const fs::path& copy) {
    // The fixed No leaves out the passage on edits in the copy, so this text gives no warning when
    // the copy holds one. Own_Result_Over_Edited_Copy_Question is the text that gives it.
    return Own_Result_Question(result, "nimboEdit で編集していない", copy, "この計算結果は失われます。",
                               Edit_Known::No);
}

std::string Edited_Opened_Result_Question(const fs::path& result, const fs::path& copy, Edit_Known copy_edit) {
    return Own_Result_Question(result, "Ｅｄｉｔで開いたあとで編集された", copy,
                               "この計算結果への変更は失われます。", copy_edit);
}

std::string Own_Result_Over_Edited_Copy_Question(const fs::path& result, const fs::path& copy,
                                                 Edit_Known copy_edit) {
    // Only Yes and Unknown belong here: a value other than Yes, No included, reads as あるかもしれません.
    return result.string() + " は、この業務を計算したままの計算結果で、保存してある計算結果のコピー " +
           copy.string() + " とは異なります。\n計算結果のコピーには、nimboEdit で編集した内容（調整額など）が" +
           (copy_edit == Edit_Known::Yes ? "あります。" : "あるかもしれません。") +
           "\nこの計算結果を残しますか？\n\n" +
           "はい：この計算結果を残します（保存していない変更になります）。次に保存するときに、計算結果の" +
           "コピーの編集した内容はなくなります。\n" +
           "いいえ：計算結果のコピーで置き換えます（編集した内容が残ります）。この計算結果は、計算し直す" +
           "とまた作れます。";
}

// はい replaces the result here, the reverse of the questions above, where はい keeps it. A changed
// `entries_changed` shows twice: before the question, and under いいえ, since the result then shown
// does not match the entries.
std::string Own_Adjustment_Question(const fs::path& result, std::string_view job, bool entries_changed) {
    return result.string() + " は、この業務" + (job.empty() ? "" : "（業務名「" + std::string(job) + "」）") +
           "の計算結果を nimboEdit で編集したもので、どこにも保存されていません。\n" +
           (entries_changed ? "入力データは、この計算結果を計算したあとで変更されています。\n" : "") +
           "再度計算を行いますか？\n\n" +
           "はい：計算して、この計算結果を置き換えます。nimboEdit での編集は失われます。\n" +
           "いいえ：計算しないで、この計算結果をそのまま表示します。" +
           (entries_changed ? "今の入力データの計算結果ではありません。" : "") + "\n\n" +
           "残した計算結果は、この業務を保存すると、計算結果のコピーとして残ります。";
}

std::string Again_Question(bool entries_changed, Edit_Known holds_edit) {
    std::string text = "再度計算を行います、前回の計算結果は上書されます";
    // Unknown counts as an edit, so a possible loss is told as well as a certain one.
    const bool edit = holds_edit != Edit_Known::No;
    // With the entries unchanged, only a certain edit lengthens the question. For (false, Unknown)
    // the short text returns with no word of the doubt, and Again_Default still answers Decline.
    if (!entries_changed && holds_edit != Edit_Known::Yes) return text;
    text += "\n\n";
    if (entries_changed) text += "入力データは、前回の計算のあとで変更されています。";
    if (edit)
        text += std::string(entries_changed ? "また、" : "") + "前回の計算結果には、nimboEdit で編集した内容" +
                "（調整額など）が" + (holds_edit == Edit_Known::Yes ? "あります。" : "あるかもしれません。");
    text += "\nはい：今の入力データで計算します。";
    if (edit) text += "nimboEdit で編集した内容は失われます。";
    text += std::string("\nいいえ：計算しないで、前回の") + (edit ? "編集した" : "") + "計算結果を表示します。";
    if (entries_changed) text += "今の入力データの計算結果ではありません。";
    return text;
}

// Only (true, No) gives Accept. (true, Unknown) gives Decline, as an edit that may be there could
// not be calculated again.
common::Default_Answer Again_Default(bool entries_changed, Edit_Known holds_edit) {
    return entries_changed && holds_edit == Edit_Known::No ? common::Default_Answer::Accept
                                                           : common::Default_Answer::Decline;
}

// This tells and asks nothing, so it has no はい or いいえ lines.
std::string Copy_Behind_Its_Save_Message(const fs::path& copy, const fs::path& project, const fs::path& result) {
    return copy.string() + " は、業務データ " + project.string() +
           " を保存したときの計算結果のコピーではありません（保存が計算結果のコピーを書き込む前に止まったか、" +
           "あとから置かれたファイルです）。業務データといっしょに保存した計算結果は " + result.string() +
           " にあるため、それをこの業務の計算結果とします。次に保存すると計算結果のコピーを書き込み、今の " +
           copy.string() + " は別の名前で残します。";
}

std::string Unsaved_Result_Question(const fs::path& result, const Whose_Result& whose,
                                    std::string_view job_name, const fs::path& coming,
                                    std::string_view kept) {
    // Points into `whose`, which outlives the call; null means that no stamp tells of the result,
    // and the wording below turns on it.
    const Result_Stamp* owner = whose.owner ? &*whose.owner : nullptr;
    const bool project = owner && !owner->project.path.empty();
    const std::string project_file = project ? "業務データ " + owner->project.path.string() : std::string();
    // A project path goes before an opened file, and ある業務 stands in when there is neither, or no
    // stamp at all.
    std::string named = project                           ? project_file
                        : owner && !owner->opened.empty() ? "Ｅｄｉｔで開いた " + owner->opened.string()
                                                          : std::string("ある業務");
    if (!job_name.empty()) named += "（業務名「" + std::string(job_name) + "」）";
    // How to keep it for good, as it works from here: its project opened and saved takes it back only while
    // that project stands where the stamp names it, holding the entries it was calculated from.
    const std::string copy_it =
        "残すには、" + result.string() + " を別の名前でコピーしてください（Ｅｄｉｔで開くで開けます）。";
    std::string keep_it;
    // `whose.project` counts only when the stamp names a project. For a stamp with just an opened
    // file, even Stands is taken as Unknown, so the cases that use `project_file` never meet it
    // empty.
    switch (project ? whose.project : Owner_Project::Unknown) {
        case Owner_Project::Stands:
            keep_it = "残した計算結果は、" + project_file +
                      " を開いて保存すると、その業務の計算結果のコピーと" + "して残ります。";
            break;
        case Owner_Project::Saved_Over:
            keep_it = project_file + " には、そのあとでほかの業務が保存されているため、開いてもこの計算結果" +
                      "は取り込まれません。" + copy_it;
            break;
        case Owner_Project::Gone:
            keep_it = project_file + " はもうないため、この計算結果を取り込む業務はありません。" + copy_it;
            break;
        case Owner_Project::Entries_Unsaved:
            keep_it = project_file +
                      " に保存していない入力内容の計算結果のため、開いてもこの計算結果は取り込" +
                      "まれません。" + copy_it;
            break;
        // Also reached when a project is named but its state is Unknown; with no opened file in
        // the stamp, the text then says the owner cannot be confirmed.
        case Owner_Project::Unknown:
            keep_it =
                std::string(owner && !owner->opened.empty()
                                ? "Ｅｄｉｔで開いたファイルの計算結果は、業務を開いても取り込まれません。"
                                : "どの業務の計算結果か確かめられないため、業務を開いても取り込まれませ"
                                  "ん。") +
                copy_it;
            break;
    }
    // Only what is known: with no stamp that tells of it, neither whose it is nor whether it was edited.
    const std::string what =
        !owner ? "の計算結果で、nimboEdit で編集したものか、どこかに保存されているか確かめられません。\n"
        : project && whose.project == Owner_Project::Entries_Unsaved
            ? "の保存していない入力内容から計算した計算結果を nimboEdit で編集したもので、どこにも保存されて"
              "いません。\n"
            : "の計算結果を nimboEdit で編集したもので、どこにも保存されていません。\n";
    // An empty `coming` gives 計算して、この業務の計算結果で置き換えます。, while a path gives that path followed by
    // で置き換えます。. `kept` follows the はい sentence directly, so it must be a full sentence or empty.
    std::string text =
        result.string() + " は、" + named + what +
        "この計算結果を残しますか？\n\nはい：この計算結果を残します。" + std::string(kept) + "\n" +
        "いいえ：" +
        (coming.empty() ? std::string("計算して、この業務の計算結果で") : coming.string() + " で") +
        "置き換えます。" + (owner ? "この計算結果への変更は失われます。" : "この計算結果は失われます。") +
        "\n\n" + keep_it;
    // The reason and the closing sentence share one pair of brackets with nothing put between
    // them, so `stamp_message` has to end with its own 。.
    if (!whose.stamp_message.empty())
        text += "\n（" + whose.stamp_message + "どの業務の計算結果か確かめられません。）";
    return text;
}

}  // namespace valkaro::result_owner
