#include "estimator/result_owner/result_owner.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "common/file_replace.h"
#include "common/paths.h"
#include "common/regular_file.h"
#include "common/user_names.h"

namespace valkaro::result_owner {

namespace fs = std::filesystem;

bool operator==(const Question& a, const Question& b) {
    return a.text == b.text && a.default_answer == b.default_answer && a.yes == b.yes && a.no == b.no &&
           a.own_result == b.own_result;
}

Facts Read_Facts(const fs::path& result_file, const fs::path& program_folder, const Open_Project& project) {
    Facts f;
    f.result_file = result_file;
    f.program_folder = program_folder;
    f.project = project;
    // Reached through a link another user put at its name, it is nobody's result here: the calculation
    // writes nothing through such a link, and says so.
    if (common::Replace_Target_Of(result_file).ok) f.version = common::Version_Of(result_file);
    if (f.version.exists) {
        struct stat st {};
        if (::stat(result_file.c_str(), &st) == 0) {
            f.users_own = st.st_uid == ::geteuid();
            if (!f.users_own) f.owner_name = "ユーザー " + common::User_Name(st.st_uid) + " のファイル";
        }
        // Read as the version looked at: one put there meanwhile is not what was looked at.
        common::Read_Result read =
            common::Read_File_Bytes(result_file, common::Default_Max_File_Bytes, &f.version);
        if (read.ok)
            f.content.emplace(std::move(read.text), program_folder);
        else
            f.unreadable = read.message;
    }
    f.stamp = Read_Result_Stamp(result_file);
    if (const auto copy = Find_Copy(project)) f.copy = Read_Copy(project, *copy, program_folder);
    const Result_Stamp& stamp = f.stamp.stamp;
    if (f.stamp.Tells() && !stamp.project.path.empty()) {
        const File_Seen now = See_File(stamp.project.path);
        f.stamped_project = !stamp.project.digest                ? Owner_Project::Entries_Unsaved
                            : !now.identity.version.exists       ? Owner_Project::Gone
                            : Same_File_Seen(stamp.project, now) ? Owner_Project::Stands
                                                                 : Owner_Project::Saved_Over;
        // The copy beside that project holds the result: it is saved, whatever becomes of it here.
        const auto beside = common::Find_Existing(Result_Copy_Name(stamp.project.path));
        if (f.content && beside) {
            const common::Read_Result read = common::Read_File_Bytes(*beside);
            f.saved_beside_stamped =
                read.ok && Same_Result(*f.content, Result_Content(read.text, program_folder));
        }
    }
    return f;
}

namespace {

// What the stamp tells of the result there.
struct Told {
    bool tells = false;     // the stamp reads, and tells of a result its command put there
    bool given_up = false;  // the version 変更を破棄 gave up, as it stands (or that result written back)
    bool unedited = false;  // as its command put it there, or written back unchanged
    bool edit = false;      // other content, plausibly an edit of it: its heading, this user's file
    bool own = false;       // the stamped result is the open project's
};

Told What_Stamp_Tells(const Facts& f) {
    Told t;
    if (!f.stamp.Tells()) return t;
    t.tells = true;
    const Result_Stamp& stamp = f.stamp.stamp;
    const Open_Project& p = f.project;
    // The project that put it there in this run, by its mark; or its file as read, holding the entries it was
    // calculated from, whatever ended between (a logout, a restart, a program killed).
    t.own = (!stamp.key.empty() && stamp.key == p.key) ||
            (stamp.project.digest && !p.file.empty() && Same_File_Seen(stamp.project, p.as_read));
    if (!f.content) {
        // Unread, whether it was edited cannot be told: only the estimator's answer lets it go.
        t.edit = true;
        return t;
    }
    const Result_Content& content = *f.content;
    t.unedited = Is_One_Of(content, stamp.unedited);
    // Given up as it stood; an unedited result written back unchanged is given up still, but an edit made
    // again in the same bytes is a new one.
    t.given_up = stamp.given_up && stamp.given_up->digest == content.Bytes_Digest() &&
                 (stamp.given_up->version == f.version || t.unedited);
    // An edit is of the stamped result only where it plausibly is one: the job name and domains it was
    // written with, in a file of this user's (what nimboEdit writes for this user is this user's).
    t.edit =
        !t.unedited && f.users_own && stamp.heading && *stamp.heading == Heading_Digest(content.Heading());
    return t;
}

// Whether the project's copy holds the result there.
bool Held_By_Copy(const Facts& f) {
    return f.content && f.copy.state == Copy_Read::State::Its_Own && f.copy.content &&
           Same_Result(*f.content, *f.copy.content);
}

// Whose the result is, for the question about it: the stamp where it tells of an edit, else nobody known.
Whose_Result Whose_Of(const Facts& f) {
    Whose_Result whose;
    const Told t = What_Stamp_Tells(f);
    if (t.tells && (t.edit || t.unedited)) {
        whose.owner = f.stamp.stamp;
        whose.project = f.stamped_project;
    } else if (!t.tells) {
        whose.stamp_message = f.stamp.message;
    }
    return whose;
}

}  // namespace

Standing Standing_Of(const Facts& f) {
    if (!f.version.exists) return Standing::None;
    const Told t = What_Stamp_Tells(f);
    if (t.tells && t.given_up) return Standing::Lose_Nothing;
    if (t.tells && t.own && (t.unedited || t.edit)) {
        if (Held_By_Copy(f)) return Standing::Own_Saved;
        return t.unedited ? Standing::Own_As_Left : Standing::Own_Edited;
    }
    // Another's, or nobody's: what its command put there is made again by calculating, and what a copy holds
    // is saved; anything else may be work saved nowhere.
    if (Held_By_Copy(f)) return Standing::Lose_Nothing;
    if (t.tells && t.unedited) return Standing::Lose_Nothing;
    if (t.tells && t.edit && f.saved_beside_stamped) return Standing::Lose_Nothing;
    return Standing::Saved_Nowhere;
}

namespace {

// What a command does, as a cell of the table says.
enum class Cell {
    Copy_Back,       // the copy goes over the result
    Leave,           // nothing is put over the result
    Leave_Tell,      // nothing, and why the copy is not taken is told
    Take_Back,       // the project takes the result back
    Take_Back_Tell,  // the same, and why its copy stays is told
    Go_On,           // nothing stands in the command's way
    Hand_On,         // the project's own result is handed on as it stands
    Save_First,      // the project's own result not saved goes only as the project is let go
    Keep_Own,        // asked whether the project's own result stays (はい) or its copy goes over it
    Keep_Others,     // asked whether another's result stays (はい) or the command goes over it
    Over_Own,        // asked whether the calculation goes over the project's own adjustment (はい)
};

using Copy_State = Copy_Read::State;

struct Row {
    Standing standing;
    Copy_State copy;
    Cell open, open_toolbar, calculate, show_earlier, edit_open;
};

// clang-format off
// The table of cases: a row for each standing of the result (Standing_Of) and each state of the open
// project's copy (its own: the copy it was saved with; not its: one it does not take; none), a column for
// each command: 開く by the menu, 開く by the toolbar, 計算表示, 計算表示 > いいえ, Ｅｄｉｔで開く.
//
//  standing       copy      menu 開く        toolbar 開く  計算表示         いいえ           Ｅｄｉｔで開く
//  None           its own   copy back        leave         go on            copy back        go on
//  None           not its   leave, tell      leave         go on            leave, tell      go on
//  None           none      leave            leave         go on            leave, tell      go on
//  Own_Saved      (its own) take back        take back     go on            hand on          go on
//  Own_As_Left    its own   ask: keep own    take back     go on            hand on          save first
//  Own_As_Left    not its   take back, tell  take back     go on            hand on          save first
//  Own_As_Left    none      take back        take back     go on            hand on          save first
//  Own_Edited     its own   ask: keep own    take back     ask: over own    hand on          save first
//  Own_Edited     not its   take back, tell  take back     ask: over own    hand on          save first
//  Own_Edited     none      take back        take back     ask: over own    hand on          save first
//  Lose_Nothing   its own   copy back        leave         go on            copy back        go on
//  Lose_Nothing   not its   leave, tell      leave         go on            leave, tell      go on
//  Lose_Nothing   none      leave            leave         go on            leave, tell      go on
//  Saved_Nowhere  its own   ask: keep other  leave         ask: keep other  ask: keep other  ask: keep other
//  Saved_Nowhere  not its   leave, tell      leave         ask: keep other  leave, tell      ask: keep other
//  Saved_Nowhere  none      leave            leave         ask: keep other  leave, tell      ask: keep other
//
// ask: keep own    the own result as it came to be (as left, edited, or edited after Ｅｄｉｔで開く of
//                  its copy): はい (Return) takes it back, いいえ puts the copy back.
// ask: keep other  whose it is, as far as the stamp tells: はい (Return) leaves it and the command puts
//                  nothing over it; いいえ puts the copy back (開く, いいえ) or goes on.
// ask: over own    いいえ (Return) hands the own adjustment on as it stands; はい calculates over it.
// A result held by no copy is only the project's own where it plausibly is: a result the stamp does not
// tell of, or whose heading is not the stamped one, is nobody's known, and asked about.
// clang-format on
constexpr std::array Rows = {
    // clang-format off
    Row{Standing::None,          Copy_State::Its_Own, Cell::Copy_Back,      Cell::Leave,     Cell::Go_On,       Cell::Copy_Back,   Cell::Go_On},
    Row{Standing::None,          Copy_State::Not_Its, Cell::Leave_Tell,     Cell::Leave,     Cell::Go_On,       Cell::Leave_Tell,  Cell::Go_On},
    Row{Standing::None,          Copy_State::Missing, Cell::Leave,          Cell::Leave,     Cell::Go_On,       Cell::Leave_Tell,  Cell::Go_On},
    Row{Standing::Own_Saved,     Copy_State::Its_Own, Cell::Take_Back,      Cell::Take_Back, Cell::Go_On,       Cell::Hand_On,     Cell::Go_On},
    Row{Standing::Own_As_Left,   Copy_State::Its_Own, Cell::Keep_Own,       Cell::Take_Back, Cell::Go_On,       Cell::Hand_On,     Cell::Save_First},
    Row{Standing::Own_As_Left,   Copy_State::Not_Its, Cell::Take_Back_Tell, Cell::Take_Back, Cell::Go_On,       Cell::Hand_On,     Cell::Save_First},
    Row{Standing::Own_As_Left,   Copy_State::Missing, Cell::Take_Back,      Cell::Take_Back, Cell::Go_On,       Cell::Hand_On,     Cell::Save_First},
    Row{Standing::Own_Edited,    Copy_State::Its_Own, Cell::Keep_Own,       Cell::Take_Back, Cell::Over_Own,    Cell::Hand_On,     Cell::Save_First},
    Row{Standing::Own_Edited,    Copy_State::Not_Its, Cell::Take_Back_Tell, Cell::Take_Back, Cell::Over_Own,    Cell::Hand_On,     Cell::Save_First},
    Row{Standing::Own_Edited,    Copy_State::Missing, Cell::Take_Back,      Cell::Take_Back, Cell::Over_Own,    Cell::Hand_On,     Cell::Save_First},
    Row{Standing::Lose_Nothing,  Copy_State::Its_Own, Cell::Copy_Back,      Cell::Leave,     Cell::Go_On,       Cell::Copy_Back,   Cell::Go_On},
    Row{Standing::Lose_Nothing,  Copy_State::Not_Its, Cell::Leave_Tell,     Cell::Leave,     Cell::Go_On,       Cell::Leave_Tell,  Cell::Go_On},
    Row{Standing::Lose_Nothing,  Copy_State::Missing, Cell::Leave,          Cell::Leave,     Cell::Go_On,       Cell::Leave_Tell,  Cell::Go_On},
    Row{Standing::Saved_Nowhere, Copy_State::Its_Own, Cell::Keep_Others,    Cell::Leave,     Cell::Keep_Others, Cell::Keep_Others, Cell::Keep_Others},
    Row{Standing::Saved_Nowhere, Copy_State::Not_Its, Cell::Leave_Tell,     Cell::Leave,     Cell::Keep_Others, Cell::Leave_Tell,  Cell::Keep_Others},
    Row{Standing::Saved_Nowhere, Copy_State::Missing, Cell::Leave,          Cell::Leave,     Cell::Keep_Others, Cell::Leave_Tell,  Cell::Keep_Others},
    // clang-format on
};

// The row of a case. A result its project's copy holds is saved by that copy, whatever else stands beside.
const Row& Row_Of(Standing standing, Copy_State copy) {
    for (const Row& row : Rows)
        if (row.standing == standing && (row.copy == copy || standing == Standing::Own_Saved)) return row;
    return Rows.back();  // every standing and copy has its row above
}

Cell Cell_Of(const Row& row, Command command) {
    switch (command) {
        case Command::Open:
            return row.open;
        case Command::Open_Toolbar:
            return row.open_toolbar;
        case Command::Calculate:
            return row.calculate;
        case Command::Show_Earlier:
            return row.show_earlier;
        case Command::Edit_Open:
            return row.edit_open;
    }
    return Cell::Leave;
}

// What another's result kept leaves undone, and what it is put over by, for each command that asks.
struct Going_Over {
    fs::path coming;
    std::string kept;
    Step no;
};
Going_Over Over_By(const Facts& f, Command command, const fs::path& chosen) {
    switch (command) {
        case Command::Open:
        case Command::Open_Toolbar:
            return {f.copy.path, "開いた業務の計算結果のコピーは戻しません。", Step::Put_Copy_Back};
        case Command::Show_Earlier:
            return {f.copy.path, "前回の計算結果は表示しません。", Step::Put_Copy_Back};
        case Command::Calculate:
            return {{}, "計算しません。", Step::Go_On};
        case Command::Edit_Open:
            return {chosen, "Ｅｄｉｔで開くのをやめます。", Step::Go_On};
    }
    return {};
}

}  // namespace

Answer Decide(const Facts& f, Command command, const fs::path& chosen) {
    // The result file itself chosen with Ｅｄｉｔで開く: nothing goes over it.
    std::error_code same;
    if (command == Command::Edit_Open && !chosen.empty() && fs::equivalent(chosen, f.result_file, same))
        return {Step::Go_On, {}, {}};
    const Standing standing = Standing_Of(f);
    Answer a;
    switch (Cell_Of(Row_Of(standing, f.copy.state), command)) {
        case Cell::Copy_Back:
            a.step = Step::Put_Copy_Back;
            break;
        case Cell::Leave:
            a.step = Step::Leave;
            break;
        case Cell::Leave_Tell:
            a.step = Step::Leave;
            a.told = f.copy.message;
            break;
        case Cell::Take_Back:
            a.step = Step::Take_Back;
            break;
        case Cell::Take_Back_Tell:
            a.step = Step::Take_Back;
            a.told = f.copy.message;
            break;
        case Cell::Go_On:
            a.step = Step::Go_On;
            break;
        case Cell::Hand_On:
            a.step = Step::Hand_On;
            break;
        case Cell::Save_First:
            a.step = Step::Save_First;
            break;
        case Cell::Keep_Own: {
            const bool opened = !f.stamp.stamp.opened.empty();
            a.step = Step::Ask;
            a.question = Question{standing == Standing::Own_As_Left
                                      ? Own_Result_As_Left_Question(f.result_file, f.copy.path)
                                  : opened ? Edited_Opened_Result_Question(f.result_file, f.copy.path)
                                           : Newer_Own_Result_Question(f.result_file, f.copy.path),
                                  common::Default_Answer::Accept, Step::Take_Back, Step::Put_Copy_Back, true};
            break;
        }
        case Cell::Keep_Others: {
            const Going_Over over = Over_By(f, command, chosen);
            a.step = Step::Ask;
            a.question = Question{Unsaved_Result_Question(f.result_file, Whose_Of(f),
                                                          f.content ? f.content->Job_Name() : std::string(),
                                                          over.coming, over.kept),
                                  common::Default_Answer::Accept, Step::Leave, over.no};
            break;
        }
        case Cell::Over_Own:
            a.step = Step::Ask;
            a.question = Question{Own_Adjustment_Question(f.result_file, f.project.job_name),
                                  common::Default_Answer::Decline, Step::Go_On, Step::Hand_On, true};
            break;
    }
    return a;
}

bool Own_Result_Unsaved(const Facts& f) {
    const Standing standing = Standing_Of(f);
    return standing == Standing::Own_As_Left || standing == Standing::Own_Edited;
}

bool Is_Own(Standing standing) {
    return standing == Standing::Own_Saved || standing == Standing::Own_As_Left ||
           standing == Standing::Own_Edited;
}

namespace {

// A name beside `copy` for a copy set aside, which no project's result copy has until a project is given it:
// "<name>（以前の計算結果）.dat", then with 2, 3 ... where that is taken.
fs::path Set_Aside_Name(const fs::path& copy, int n) {
    std::string name = copy.stem().string() + "（以前の計算結果" + (n > 1 ? std::to_string(n) : "") + "）";
    return copy.parent_path() / (name + copy.extension().string());
}

}  // namespace

Copy_Plan Plan_Copy(const Facts& f, const fs::path& project_file, bool own_project_file) {
    Copy_Plan plan;
    plan.copy = Result_Copy_Name(project_file);
    const Standing standing = Standing_Of(f);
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
                plan.note = Copy_Note_For(f.content->Bytes());
                plan.bytes = f.content->Bytes();
                return plan;
            }
            plan.message = f.unreadable;
        } else {
            plan.why_not =
                f.result_file.string() + " は、この業務を計算した（または前回の計算結果を戻した）あとで" +
                (f.users_own
                     ? std::string("ほかの計算結果（ほかの業務の計算や、Ｅｄｉｔで開いたファイルとその"
                                   "編集など）")
                     : f.owner_name) +
                "に置き換えられたため、この業務の計算結果としてコピーしませんでした。";
        }
    }
    plan.note = No_Copy_Note();
    const auto found = common::Find_Existing(plan.copy);
    if (!found) return plan;
    plan.copy = *found;
    // The copy beside the file stays the project's only when the project is saved over its own file and the
    // copy is the one that file was saved with. Any other copy there is another project's, or nobody's: it is
    // set aside.
    const common::Read_Result beside = common::Read_File_Bytes(*found);
    if (own_project_file && beside.ok) {
        const Result_Content content(beside.text, f.program_folder);
        if (!Why_Not_Its_Copy(f.project, content)) {
            plan.action = Copy_Plan::Action::Keep;
            plan.note = f.project.note.kind == Result_Copy_Note::Kind::Unnoted ? Copy_Note_For(beside.text)
                                                                               : f.project.note;
            return plan;
        }
    }
    plan.action = Copy_Plan::Action::Set_Aside;
    return plan;
}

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
            common::Write_Result w = common::Replace_File_Whole(plan.copy, plan.bytes);
            out.copied = w.ok;
            if (!w.ok) out.message = w.message;
            out.notice = std::move(w.notice);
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
    const std::string not_its =
        "計算結果のコピー " + plan.copy.string() + " は、業務データ " + project_file.string() +
        " といっしょに保存されたものではありません（上書きした業務データや、ほかの業務の"
        "コピーなど）。";
    for (int n = 1; n < 100; ++n) {
        const fs::path aside = Set_Aside_Name(plan.copy, n);
        // Never over a file that stands there: a name taken is passed over.
        if (::renameat2(AT_FDCWD, plan.copy.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
            told(not_its + "名前を " + aside.string() + " に変えて残しました（Ｅｄｉｔで開くで開けます）。");
            return out;
        }
        if (errno != EEXIST) {
            told(not_its + "名前を変えられなかったため（" + common::Error_Reason(errno) +
                 "）、そのまま残しましたが、この業務の計算結果としては取り込みません。");
            return out;
        }
    }
    told(not_its +
         "名前を変えられなかったため、そのまま残しましたが、この業務の計算結果としては取り込みません。");
    return out;
}

Copy_Put Put_Copy_Back(const Facts& f) {
    Copy_Put put;
    if (f.copy.state != Copy_Read::State::Its_Own || !f.copy.content) {
        put.message = f.copy.message;
        return put;
    }
    std::error_code ec;
    common::Write_Result w;
    if (fs::equivalent(f.copy.path, f.result_file, ec)) {
        w = {true, {}, common::Version_Of(f.copy.path), {}};
    } else {
        Mark_Result_Coming(f.result_file);
        w = common::Replace_File_Whole(f.result_file, f.copy.content->Bytes());
    }
    if (!w.ok) {
        put.message = "前回の計算結果をデータフォルダに戻せませんでした。\n" + w.message;
        return put;
    }
    Note_Put(f.result_file, f.program_folder, f.project, Put::Copy_Back, w.version);
    put.ok = true;
    put.notice = std::move(w.notice);
    put.version = w.version;
    return put;
}

namespace {

// The result there read as the version a command put there: nothing where another stands there meanwhile.
std::optional<Result_Content> Put_Content(const fs::path& result_file, const fs::path& program_folder,
                                          const common::File_Version& version) {
    common::Read_Result read = common::Read_File_Bytes(result_file, common::Default_Max_File_Bytes, &version);
    if (!read.ok) return std::nullopt;
    return Result_Content(std::move(read.text), program_folder);
}

}  // namespace

void Note_Put(const fs::path& result_file, const fs::path& program_folder, const Open_Project& p, Put put,
              const common::File_Version& version) {
    // Unread, the mark its command left on the stamp stays: the stamp tells nothing of it.
    const auto content = Put_Content(result_file, program_folder, version);
    if (!content) return;
    File_Seen project;
    if (!p.file.empty()) {
        project = See_File(p.file);
        // Calculated from entries changed since the file was read or saved, it is no result of what the file
        // holds: once those entries are gone, the project does not take it back. Entries read from a file and
        // not changed since are that file's, whoever wrote it.
        if (!Same_File_Seen(p.as_read, project) || (put == Put::Calculated && p.entries_changed))
            project.digest.reset();
    }
    Write_Result_Stamp(result_file, Stamp_Of_Put(*content, project, p.key));
}

void Note_Opened(const fs::path& result_file, const fs::path& program_folder, const fs::path& opened,
                 const common::File_Version& version) {
    // The result file itself opened is saved nowhere more than it was.
    std::error_code same;
    if (fs::equivalent(opened, result_file, same)) return;
    const auto content = Put_Content(result_file, program_folder, version);
    if (!content) return;
    // A project's result copy opened: the result is that project's.
    File_Seen project;
    if (const auto beside = common::Find_Existing(fs::path(opened).replace_extension(".ork")))
        project = See_File(*beside);
    Result_Stamp stamp = Stamp_Of_Put(*content, project, {});
    stamp.opened = opened;
    Write_Result_Stamp(result_file, stamp);
}

void Note_Taken_Back(const fs::path& result_file, const Open_Project& p) {
    Stamp_Read read = Read_Result_Stamp(result_file);
    if (!read.Tells() || read.stamp.key == p.key) return;
    read.stamp.key = p.key;
    Write_Result_Stamp(result_file, read.stamp);
}

void Note_Saved(const fs::path& result_file, const Open_Project& p) {
    Stamp_Read read = Read_Result_Stamp(result_file);
    if (!read.Tells() || p.file.empty()) return;
    // What is unedited stays so, and an edit an edit: only whose it is changes.
    read.stamp.project = See_File(p.file);
    read.stamp.key = p.key;
    Write_Result_Stamp(result_file, read.stamp);
}

void Note_Let_Go(const Facts& f, bool discarded) {
    if (!Is_Own(Standing_Of(f))) return;
    Result_Stamp stamp = f.stamp.stamp;
    if (discarded) {
        if (!f.content) return;
        stamp.given_up = Given_Up_Result{f.version, f.content->Bytes_Digest()};
    } else {
        // Let go with nothing unsaved, the result is the project's as its file stands now (whatever wrote the
        // file meanwhile), unless it was calculated from entries that file never held.
        if (f.project.file.empty() || !stamp.project.digest) return;
        stamp.project = See_File(f.project.file);
    }
    Write_Result_Stamp(f.result_file, stamp);
}

}  // namespace valkaro::result_owner
