#include "estimator/result_owner/decision.h"

#include <array>

namespace valkaro::result_owner {

namespace {

namespace fs = std::filesystem;

// What a command does, as a cell of the table says.
enum class Cell {
    Below,           // this row says nothing of the command: the next row that matches does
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
    Over_Own,        // where it holds an edit saved nowhere: asked whether the calculation goes over it (はい)
};

// The project's copy as the table tells it apart.
enum class Copy_Kind { Holds, Its_Own, Not_Its, Missing };

Copy_Kind Copy_Kind_Of(const Facts& f) {
    switch (f.copy.state) {
        case Copy_Read::State::Its_Own:
            return f.copy_holds ? Copy_Kind::Holds : Copy_Kind::Its_Own;
        case Copy_Read::State::Not_Its:
            return Copy_Kind::Not_Its;
        case Copy_Read::State::Missing:
            break;
    }
    return Copy_Kind::Missing;
}

// Sets of standings and of copies, as a row names them.
constexpr unsigned Bit(Standing s) {
    return 1u << static_cast<unsigned>(s);
}
constexpr unsigned Bit(Copy_Kind c) {
    return 1u << static_cast<unsigned>(c);
}
constexpr unsigned Lose_Nothing = Bit(Standing::Nothing) | Bit(Standing::Given_Up) | Bit(Standing::Another);
constexpr unsigned Own = Bit(Standing::Own_Calculated) | Bit(Standing::Own_Edited);
constexpr unsigned Untold = Bit(Standing::Cannot_Tell);
constexpr unsigned Every_Standing = Lose_Nothing | Own | Untold;
constexpr unsigned Its = Bit(Copy_Kind::Holds) | Bit(Copy_Kind::Its_Own);
constexpr unsigned Every_Copy = Its | Bit(Copy_Kind::Not_Its) | Bit(Copy_Kind::Missing);

// Whether Ｅｄｉｔで開く chose the result file itself, as a row names it.
enum class Itself { Any, Yes };

struct Row {
    unsigned standings;
    unsigned copies;
    Itself itself;
    Cell open, open_toolbar, calculate, show_earlier, edit_open;
};

// clang-format off
// The table of cases, read from the top: the first row that matches the standing of the result
// (Standing_Of), the state of the open project's copy (it holds the result; its own, holding another; not its
// own, to be left; none) and, for Ｅｄｉｔで開く, whether the file chosen is the result itself, and that says
// something of the command ('-' matches either, or says nothing), gives what the command does. A column for
// each command: 開く by the menu, 開く by the toolbar, 計算表示, 計算表示 > いいえ, Ｅｄｉｔで開く.
//
//  standing      copy             itself  menu 開く        toolbar 開く  計算表示         いいえ           Ｅｄｉｔで開く
//  -             -                yes     -                -             -                -                go on
//  lose nothing  holds, its own   -       copy back        leave         go on            copy back        go on
//  lose nothing  not its          -       leave, tell      leave         go on            leave, tell      go on
//  lose nothing  none             -       leave            leave         go on            leave, tell      go on
//  own           holds            -       take back        take back     go on            hand on          go on
//  own           its own          -       ask: keep own    take back     over own         hand on          save first
//  own           not its          -       take back, tell  take back     over own         hand on          save first
//  own           none             -       take back        take back     over own         hand on          save first
//  cannot tell   holds, its own   -       ask: keep other  leave         ask: keep other  ask: keep other  ask: keep other
//  cannot tell   not its          -       leave, tell      leave         ask: keep other  leave, tell      ask: keep other
//  cannot tell   none             -       leave            leave         ask: keep other  leave, tell      ask: keep other
//
// lose nothing     Nothing, Given_Up, Another: what is there is made again by calculating, or held by a copy.
// own              Own_Calculated, Own_Edited.
// ask: keep own    the own result as it came to be (as calculated, edited, or edited after Ｅｄｉｔで開く of
//                  its copy), naming the adjustment the copy holds where it holds one: はい (Return) takes it
//                  back, いいえ puts the copy back; but where the result is as calculated, which a calculation
//                  makes again, and the copy holds an adjustment, or may, Return puts the copy back.
// ask: keep other  whose it is, as far as the stamp tells: はい (Return) leaves it and the command puts
//                  nothing over it; いいえ puts the copy back (開く, いいえ) or goes on.
// over own         an own result edited and saved nowhere: いいえ (Return) hands the adjustment on as it
//                  stands, はい calculates over it; the question names entries changed since. As calculated,
//                  nothing is asked (go on).
// clang-format on
constexpr std::array Rows = {
    // clang-format off
    Row{Every_Standing, Every_Copy,               Itself::Yes, Cell::Below,          Cell::Below,     Cell::Below,       Cell::Below,       Cell::Go_On},
    Row{Lose_Nothing,   Its,                      Itself::Any, Cell::Copy_Back,      Cell::Leave,     Cell::Go_On,       Cell::Copy_Back,   Cell::Go_On},
    Row{Lose_Nothing,   Bit(Copy_Kind::Not_Its),  Itself::Any, Cell::Leave_Tell,     Cell::Leave,     Cell::Go_On,       Cell::Leave_Tell,  Cell::Go_On},
    Row{Lose_Nothing,   Bit(Copy_Kind::Missing),  Itself::Any, Cell::Leave,          Cell::Leave,     Cell::Go_On,       Cell::Leave_Tell,  Cell::Go_On},
    Row{Own,            Bit(Copy_Kind::Holds),    Itself::Any, Cell::Take_Back,      Cell::Take_Back, Cell::Go_On,       Cell::Hand_On,     Cell::Go_On},
    Row{Own,            Bit(Copy_Kind::Its_Own),  Itself::Any, Cell::Keep_Own,       Cell::Take_Back, Cell::Over_Own,    Cell::Hand_On,     Cell::Save_First},
    Row{Own,            Bit(Copy_Kind::Not_Its),  Itself::Any, Cell::Take_Back_Tell, Cell::Take_Back, Cell::Over_Own,    Cell::Hand_On,     Cell::Save_First},
    Row{Own,            Bit(Copy_Kind::Missing),  Itself::Any, Cell::Take_Back,      Cell::Take_Back, Cell::Over_Own,    Cell::Hand_On,     Cell::Save_First},
    Row{Untold,         Its,                      Itself::Any, Cell::Keep_Others,    Cell::Leave,     Cell::Keep_Others, Cell::Keep_Others, Cell::Keep_Others},
    Row{Untold,         Bit(Copy_Kind::Not_Its),  Itself::Any, Cell::Leave_Tell,     Cell::Leave,     Cell::Keep_Others, Cell::Leave_Tell,  Cell::Keep_Others},
    Row{Untold,         Bit(Copy_Kind::Missing),  Itself::Any, Cell::Leave,          Cell::Leave,     Cell::Keep_Others, Cell::Leave_Tell,  Cell::Keep_Others},
    // clang-format on
};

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
    return Cell::Below;
}

// The cell of the first row that matches and says something of the command. Every standing and copy has a
// row that says something of every command.
Cell Cell_For(Standing standing, Copy_Kind copy, bool itself, Command command) {
    for (const Row& row : Rows) {
        if (!(row.standings & Bit(standing)) || !(row.copies & Bit(copy))) continue;
        if (row.itself == Itself::Yes && !itself) continue;
        if (const Cell cell = Cell_Of(row, command); cell != Cell::Below) return cell;
    }
    return Cell::Leave;
}

// What another's result kept leaves undone, and what it is put over by, for each command that asks.
struct Going_Over {
    fs::path coming;
    std::string kept;
    Step no;
};
Going_Over Over_By(const Facts& f, Command command) {
    switch (command) {
        case Command::Open:
        case Command::Open_Toolbar:
            return {f.copy.path, "開いた業務の計算結果のコピーは戻しません。", Step::Put_Copy_Back};
        case Command::Show_Earlier:
            return {f.copy.path, "前回の計算結果は表示しません。", Step::Put_Copy_Back};
        case Command::Calculate:
            return {{}, "計算しません。", Step::Go_On};
        case Command::Edit_Open:
            return {f.chosen, "Ｅｄｉｔで開くのをやめます。", Step::Go_On};
    }
    return {};
}

Question Keep_Own_Question(const Facts& f, Standing standing) {
    const fs::path& result = f.result_file;
    const fs::path& copy = f.copy.path;
    if (standing == Standing::Own_Calculated) {
        if (f.copy_edit == Edit_Known::No)
            return {Own_Result_As_Left_Question(result, copy), common::Default_Answer::Accept, Step::Take_Back,
                    Step::Put_Copy_Back, true};
        return {Own_Result_Over_Edited_Copy_Question(result, copy, f.copy_edit), common::Default_Answer::Decline,
                Step::Take_Back, Step::Put_Copy_Back, true};
    }
    const std::string text = !f.stamp.stamp.opened.empty()
                                 ? Edited_Opened_Result_Question(result, copy, f.copy_edit)
                                 : Newer_Own_Result_Question(result, copy, f.copy_edit);
    return {text, common::Default_Answer::Accept, Step::Take_Back, Step::Put_Copy_Back, true};
}

}  // namespace

Answer Decide(const Facts& f, Command command) {
    const Standing standing = Standing_Of(f);
    Answer a;
    switch (Cell_For(standing, Copy_Kind_Of(f), f.chosen_is_result, command)) {
        case Cell::Below:
        case Cell::Leave:
            a.step = Step::Leave;
            break;
        case Cell::Copy_Back:
            a.step = Step::Put_Copy_Back;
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
        case Cell::Keep_Own:
            a.step = Step::Ask;
            a.question = Keep_Own_Question(f, standing);
            break;
        case Cell::Keep_Others: {
            const Going_Over over = Over_By(f, command);
            a.step = Step::Ask;
            a.question = Question{Unsaved_Result_Question(f.result_file, Whose_Of(f), f.job_name, over.coming,
                                                          over.kept),
                                  common::Default_Answer::Accept, Step::Leave, over.no};
            break;
        }
        case Cell::Over_Own:
            if (standing != Standing::Own_Edited) {
                a.step = Step::Go_On;
                break;
            }
            a.step = Step::Ask;
            a.question = Question{Own_Adjustment_Question(f.result_file, f.project.job_name,
                                                          f.entries == Entries_Since::Changed),
                                  common::Default_Answer::Decline, Step::Go_On, Step::Hand_On, true};
            break;
    }
    return a;
}

Calculation_Plan Plan_Calculation(const Facts& f, bool again_asked) {
    const Answer answer = Decide(f, Command::Calculate);
    const bool again = again_asked && f.copy.state != Copy_Read::State::Missing;
    const auto asked = [](const Question& q, Calc_Next yes, Calc_Next no) {
        return Calc_Question{q.text, false, q.default_answer, yes, no};
    };
    Calculation_Plan plan;
    if (answer.question && answer.question->own_result) {
        // The own adjustment saved nowhere: its question stands in place of the others.
        plan.questions.push_back(asked(*answer.question, Calc_Next::Calculate, Calc_Next::Hand_On));
        return plan;
    }
    if (again) {
        // What is known of the earlier result: of the open project's own alone. Another's that may be work
        // saved nowhere is asked about after, where the calculation would go over it.
        const bool own = Is_Own(Standing_Of(f));
        const bool changed = own && f.entries == Entries_Since::Changed;
        const Edit_Known edit = own ? f.holds_edit : Edit_Known::No;
        const Calc_Next yes = answer.question ? Calc_Next::Next_Question : Calc_Next::Calculate;
        plan.questions.push_back(Calc_Question{Again_Question(changed, edit), false, Again_Default(changed, edit),
                                               yes, Calc_Next::Show_Earlier});
    }
    if (answer.question) {
        plan.questions.push_back(asked(*answer.question, Calc_Next::Stop, Calc_Next::Calculate));
    } else if (!again) {
        plan.questions.push_back(Calc_Question{"計算を開始します。", true, common::Default_Answer::Accept,
                                               Calc_Next::Calculate, Calc_Next::Stop});
    }
    return plan;
}

Handing Hand_On_Own(const Facts& now) {
    Handing h;
    if (!Is_Own(Standing_Of(now))) return h;
    h.version = now.version;
    h.not_of_entries = now.entries == Entries_Since::Changed;
    return h;
}

Handing Hand_On_Put(const Facts& before, const common::File_Version& version) {
    const Result_Copy_Note& note = before.project.note;
    return {version, note.entries && before.project.entries && *note.entries != *before.project.entries, {}};
}

Handing Hand_On_After_Run(const Facts& now, const Run_Put& run) {
    if (run.written) return {run.version, false, {}};
    const std::string why = run.write_message.empty() ? std::string() : "\n" + run.write_message;
    // The earlier result is shown only when it is this project's: in a data folder others write, what stands
    // there may be another user's project (or their link, a pipe, a folder).
    Handing h = Hand_On_Own(now);
    if (h.version.exists) {
        h.told = "計算結果を書き込めませんでした。前回の計算結果を表示します。" + why;
        return h;
    }
    h.told = "計算結果を書き込めませんでした。" + why + "\n" + now.result_file.string() +
             " にこの業務の前回の計算結果がないため、何も表示しません。";
    return h;
}

}  // namespace valkaro::result_owner
