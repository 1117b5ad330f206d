#include "estimator/result_owner/copy_plan.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>

#include "common/regular_file.h"
#include "estimator/result_owner/standing.h"

namespace valkaro::result_owner {

namespace fs = std::filesystem;

namespace {

// A name beside `copy` for a copy set aside, which no project's result copy has until a project is given it:
// "<name>（以前の計算結果）.dat", then with 2, 3 ... where that is taken.
fs::path Set_Aside_Name(const fs::path& copy, int n) {
    std::string name = copy.stem().string() + "（以前の計算結果" + (n > 1 ? std::to_string(n) : "") + "）";
    return copy.parent_path() / (name + copy.extension().string());
}

// Why the data folder's result, which the project had in this run, is not copied beside it: whose it is now,
// or why that cannot be told.
std::string Why_Not_Copied(const Facts& f) {
    const std::string not_copied = "、この業務の計算結果としてコピーしませんでした。";
    if (!f.stamp.Tells()) {
        const std::string why =
            !f.stamp.message.empty()     ? f.stamp.message
            : f.stamp.stamp.coming       ? "計算結果を書き込む途中で止まったコマンドのあとの"
                                           "ため、"
                                         : "計算結果の持ち主の記録 " + Result_Stamp_File(f.result_file).string() +
                                           " がないため、";
        return f.result_file.string() + " は、どの業務の計算結果か確かめられないため（" + why + "）" +
               not_copied;
    }
    return f.result_file.string() + " は、この業務を計算した（または前回の計算結果を戻した）あとで" +
           (f.users_own ? std::string("ほかの計算結果（ほかの業務の計算や、Ｅｄｉｔで開いたファイルとその"
                                      "編集など）")
                        : f.owner_name) +
           "に置き換えられたため" + not_copied;
}

// The note of the own result saved: its bytes, the entries it was calculated from (the entries saved with
// it, where they are those), and whether it holds an edit.
Result_Copy_Note Own_Note(const Facts& f) {
    std::optional<common::Digest> entries;
    if (f.entries == Entries_Since::Same && f.project.entries)
        entries = f.project.entries;
    else if (!f.calculated_from.empty())
        entries = f.calculated_from.back();
    return Copy_Note_For(f.content->Bytes(), entries, f.holds_edit);
}

// Whether the copy read at `found` is the one the project's file notes, saved over that file.
bool Its_Own_Copy(const Facts& f, const fs::path& found, bool own_project_file) {
    if (!own_project_file) return false;
    const common::Read_Result beside = common::Read_File_Bytes(found);
    return beside.ok && !Why_Not_Its_Copy(f.project, Result_Content(beside.text, f.program_folder));
}

}  // namespace

Copy_Plan Plan_Copy(const Facts& f, const fs::path& project_file, bool own_project_file) {
    Copy_Plan plan;
    plan.copy = Result_Copy_Name(project_file);
    const Standing standing = Standing_Of(f);
    const auto found = Copy_Beside(project_file);
    // Only the project's own result goes beside it: the data folder's result file may be another project's
    // (calculated last, put there by another user, chosen with Ｅｄｉｔで開く), which opening this project
    // would take back as its own.
    if (f.version.exists && (Is_Own(standing) || f.project.had_result)) {
        if (Result_Copy_Clash(project_file)) {
            plan.message =
                project_file.string() + " と計算結果のコピーが同じ名前になるため、コピーしませんでした。";
        } else if (Is_Own(standing)) {
            if (f.content) {
                plan.action = Copy_Plan::Action::Write;
                plan.note = Own_Note(f);
                plan.bytes = f.content->Bytes();
                // Another's copy there, or one the file does not note, is kept under a name of its own. What
                // is no file there (a folder) stays, and the copy is not written over it.
                struct stat st {};
                const bool a_file = found && ::lstat(found->c_str(), &st) == 0 &&
                                    (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode));
                if (a_file && !Its_Own_Copy(f, *found, own_project_file)) {
                    const common::Read_Result beside = common::Read_File_Bytes(*found);
                    if (!beside.ok || beside.text != plan.bytes) plan.aside_first = *found;
                } else if (a_file && *found == f.copy.path && f.copy_edit == Edit_Known::Yes &&
                           f.holds_edit == Edit_Known::No) {
                    // The own copy holds an adjustment the result does not: it is kept beside.
                    plan.aside_first = *found;
                    plan.aside_edited = true;
                }
                return plan;
            }
            plan.message = f.unreadable;
        } else {
            plan.why_not = Why_Not_Copied(f);
        }
    }
    plan.note = No_Copy_Note();
    if (!found) return plan;
    plan.copy = *found;
    // The copy beside the file stays the project's only when the project is saved over its own file and the
    // copy is the one that file was saved with. Any other copy there is another project's, or nobody's: it is
    // set aside.
    if (Its_Own_Copy(f, *found, own_project_file)) {
        const common::Read_Result beside = common::Read_File_Bytes(*found);
        plan.action = Copy_Plan::Action::Keep;
        plan.note = f.project.note.kind == Result_Copy_Note::Kind::Unnoted ? Copy_Note_For(beside.text)
                                                                           : f.project.note;
        return plan;
    }
    plan.action = Copy_Plan::Action::Set_Aside;
    return plan;
}

common::Write_Result Write_Noting_Copy(Global_Block& g, const Copy_Plan& plan,
                                       const std::function<common::Write_Result()>& write) {
    const Result_Copy_Note had = Copy_Note_Of(g);
    Set_Copy_Note(g, plan.note);
    common::Write_Result w = write();
    if (!w.ok) Set_Copy_Note(g, had);
    return w;
}

namespace {

// Sets the copy at `copy` aside under a name of its own: one not the project's, or (`edited`) the project's
// own that holds an adjustment the result saved does not; what is told of it, and whether it went.
struct Aside {
    bool moved = false;
    std::string told;
};
Aside Set_Aside(const fs::path& copy, const fs::path& project_file, bool edited = false) {
    const std::string not_its =
        edited ? "計算結果のコピー " + copy.string() + " には nimboEdit で編集した内容（調整額など）があり、"
                     "保存する計算結果にはその編集がありません（計算し直した結果です）。"
               : "計算結果のコピー " + copy.string() + " は、業務データ " + project_file.string() +
                     " といっしょに保存されたものではありません（上書きした業務データや、ほかの業務の"
                     "コピーなど）。";
    for (int n = 1; n < 100; ++n) {
        const fs::path aside = Set_Aside_Name(copy, n);
        // Never over a file that stands there: a name taken is passed over.
        if (::renameat2(AT_FDCWD, copy.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0)
            return {true, not_its + "名前を " + aside.string() + " に変えて残しました（Ｅｄｉｔで開くで開けます）。"};
        if (errno != EEXIST)
            return {false, not_its + "名前を変えられなかったため（" + common::Error_Reason(errno) +
                               "）、そのまま残しましたが、この業務の計算結果としては取り込みません。"};
    }
    return {false, not_its + "名前を変えられなかったため、そのまま残しましたが、この業務の計算結果としては取り込み"
                             "ません。"};
}

}  // namespace

Copy_Outcome Put_Result_Copy(const Copy_Plan& plan, const fs::path& project_file) {
    Copy_Outcome out;
    out.message = plan.message;
    const auto told = [&](const std::string& said) {
        if (said.empty()) return;
        out.notice += (out.notice.empty() ? "" : "\n") + said;
    };
    std::string why_not = plan.why_not;
    switch (plan.action) {
        case Copy_Plan::Action::Write: {
            if (plan.aside_first) {
                const Aside aside = Set_Aside(*plan.aside_first, project_file, plan.aside_edited);
                told(aside.told);
                if (!aside.moved) {
                    out.message = "計算結果のコピーを " + plan.copy.string() + " に書き込むと " +
                                  plan.aside_first->string() + " がなくなるため、書き込みませんでした。";
                    return out;
                }
            }
            common::Write_Result w = common::Replace_File_Whole(plan.copy, plan.bytes);
            out.copied = w.ok;
            if (!w.ok) out.message = w.message;
            told(w.notice);
            return out;
        }
        case Copy_Plan::Action::None:
        case Copy_Plan::Action::Keep:
            if (!why_not.empty()) why_not += "計算結果のコピー " + plan.copy.string() + " は前のままです。";
            told(why_not);
            return out;
        case Copy_Plan::Action::Set_Aside:
            break;
    }
    told(why_not);
    told(Set_Aside(plan.copy, project_file).told);
    return out;
}

}  // namespace valkaro::result_owner
