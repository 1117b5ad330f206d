// The calculation, output and open-result commands and the hand-off.
#include "estimator/calc/calc_commands.h"

#include <memory>
#include <optional>

#include "common/cp932_file.h"
#include "common/file_replace.h"
#include "common/file_version.h"
#include "common/paths.h"
#include "common/regular_file.h"
#include "common/seq_file.h"
#include "editor/model/statement_type.h"
#include "estimator/calc/calc_result_file.h"
#include "estimator/project/project_file.h"
#include "estimator/result_owner/result_owner.h"

namespace valkaro::calc {

namespace {

constexpr const char* Calc_Title = "委託計算";

namespace owner = result_owner;

std::string Display_Name() {
    const auto path = common::Find_Existing(common::Data_Folder() / "orsensettei.ini");
    if (!path) return {};
    const common::Read_Result read = common::Read_Cp932_File(*path);
    if (!read.ok) return {};
    common::List_Reader in(read.text);
    in.Skip_Field();
    return in.Read_String().value_or("");
}

// Whether the data folder's result file is `handed`, the file a command put there to hand on.
bool Still_In_Place(const common::File_Version& handed) {
    return handed.exists && common::Version_Of(Result_File_Path()) == handed;
}

// Starts the result program on the data folder's result file while it is the version `h` hands on, after
// telling what it tells: a result another calculation (of another project, in another Valkaro) put there
// since is not handed on as this one, neither before the start nor (the program is given the version) before
// the program opens the file. Nothing handed on (another's result there) is refused as a result replaced.
void Hand_Off(Global_Block& g, Command_Host& host, const owner::Handing& h) {
    if (!h.told.empty()) host.Message(h.told, Calc_Title);
    if (!h.version.exists && !h.told.empty()) return;
    if (!Still_In_Place(h.version)) {
        host.Message(common::Handed_File_Replaced_Message(Result_File_Path()), Calc_Title);
        return;
    }
    Program_Start(g, host, &h.version, h.not_of_entries);
}

// What the data folder's result is now, for the open project as the host has it.
owner::Facts Facts_Now(const Global_Block& g, Command_Host& host, const std::filesystem::path& chosen = {}) {
    return owner::Read_Facts(Result_File_Path(), common::Program_Folder(), host.Result_Project(g), chosen);
}

// Runs the calculation, stamps its result and tells what it met; what it put there (or why it put nothing),
// or nothing when the run stopped for prices it could not read whole: the last result stays, and no program
// is started on it.
std::optional<owner::Run_Put> Run_And_Report(Global_Block& g, Command_Host& host) {
    host.Form_Close();
    // What an editor shows and has not written is no table the run reads.
    const std::vector<std::string> unwritten = host.Unwritten_Tables();
    // The entries as the calculation takes them, and, below, as it leaves them: what the run itself stores
    // into them (a default rate it fills in) is no change of the estimator's.
    const owner::Open_Project project = host.Result_Project(g);
    const Calc_Run_Result run =
        Calc_Run(g, host.Generators(), [&](const std::string& text) { host.Message(text, Calc_Title); });
    if (!run.price_damage.empty()) {
        host.Message(Price_Damage_Message(
                         run.price_damage,
                         "単価が正しく読めないため、計算を中止しました。前回の計算結果はそのままです。"),
                     Calc_Title);
        return std::nullopt;
    }
    if (!run.result_written) return owner::Run_Put{false, {}, run.result_write_message};
    const owner::Open_Project after = host.Result_Project(g);
    const common::Write_Result stamped =
        owner::Note(Result_File_Path(), common::Program_Folder(),
                    owner::Calculated_Event(project, after.entries, run.result_version));
    host.Project_Result_Put();
    if (!run.stamp_notice.empty())
        host.Message(run.stamp_notice, Calc_Title);
    else if (!stamped.ok)
        host.Message(stamped.message, Calc_Title);
    if (!unwritten.empty()) {
        std::string text =
            "次の歩掛の画面には、入力して書き込んでいない値があります。計算には画面の値を使わず、"
            "歩掛ファイルに書かれている値で計算しました。画面の値で計算するには、その画面のＯＫで"
            "書き込んでから計算し直してください。";
        for (const std::string& t : unwritten) text += "\n" + t;
        host.Message(text, Calc_Title);
    }
    if (!run.missing_tables.empty()) {
        host.Message(
            Missing_Tables_Message(run.missing_tables, Missing_Tables_Heading, {}, run.missing_table_items),
            Calc_Title);
    }
    // A quantity typed that priced nothing is named as the items not priced are.
    for (const std::string& text : {Rows_Without_Work_Message(run.rows_without_work),
                                    Headings_Without_Items_Message(run.headings_without_items)})
        if (!text.empty()) host.Message(text, Calc_Title);
    if (!run.unpriced_entries.empty()) {
        std::string text = "次の項目は計算されていません。";
        for (const std::string& t : run.unpriced_entries) text += "\n" + t;
        host.Message(text, Calc_Title);
    }
    if (!run.unpriced_codes.empty()) {
        std::string text = "次の材料は単価がないため、0 円として計算しました。";
        for (const std::string& t : run.unpriced_codes) text += "\n" + t;
        host.Message(text, Calc_Title);
    }
    if (!run.unchosen_lists.empty()) {
        // A list left unchosen on a ticked item priced as one of its choices: said, so it is not a choice
        // made in silence.
        std::string text =
            "次の項目は、選択されていない一覧があるため、次のとおり計算しました。"
            "ほかの値で計算する場合は、入力画面で選択してから計算し直してください。";
        for (const std::string& t : run.unchosen_lists) text += "\n" + t;
        host.Message(text, Calc_Title);
    }
    if (!run.factors_priced_as_one.empty()) {
        std::string text(Factors_Priced_As_One_Heading);
        for (const std::string& t : run.factors_priced_as_one) text += "\n" + t;
        host.Message(text, Calc_Title);
    }
    if (!run.result_notice.empty()) host.Message(run.result_notice, Calc_Title);
    if (run.entry_write_failed) host.Message("計算結果の一部を書き込めませんでした。", Calc_Title);
    if (!run.generator_failure.empty()) {
        host.Message("計算を途中で終了しました。\n" + run.generator_failure, Calc_Title);
    }
    return owner::Run_Put{true, run.result_version, {}};
}

}  // namespace

result_owner::Open_Project Command_Host::Result_Project(const Global_Block& g) {
    // The project's file as it stands is taken as the one read.
    record_.Saved(g.Project_Path.empty() ? result_owner::File_Seen{}
                                         : result_owner::See_File(Project_File_Path(g)));
    const auto entries = std::make_unique<Global_Block>(g);
    return result_owner::Project_Of(g, record_, false, result_owner::Entries_Digest(*entries));
}

bool Editor_Gone(Command_Host& host) {
    if (host.Close_Editor()) return true;
    host.Message(Editor_Running_Message, Editor_Running_Title);
    return false;
}

Start_Plan Plan_Program_Start(const Global_Block& g, const std::filesystem::path& program_folder) {
    const Initial_Settings_Record& s = g.Initial_Settings;
    const std::filesystem::path result = program_folder / "data" / Result_File_Name;
    // The result goes where its own type is read, whatever the setting says now: a copied or earlier result
    // may be of the other type. A result of lump-sum items alone reads in either, as the setting has it.
    const editor::Statement_Type type = editor::Statement_Type_Of_File(result);
    const bool detail =
        type == editor::Statement_Type::Unshown ? s.Detail_Type() : type == editor::Statement_Type::Detail;
    std::string digit;
    if (detail) {
        const auto editor = common::Find_Existing(program_folder / "nimboedit");
        if (editor && editor->filename() == Editor_Program) return {*editor, {}};
        digit = "3";
    } else {
        digit = s.Landscape() ? "2" : "1";
    }
    return {program_folder / Output_Program, {result.string(), digit}};
}

void Program_Start(Global_Block& g, Command_Host& host, const common::File_Version* handed,
                   bool not_of_entries) {
    const Start_Plan plan = Plan_Program_Start(g, common::Program_Folder());
    std::vector<std::string> environment;
    if (handed) environment.push_back(common::Handed_Version_Entry(*handed));
    if (handed && not_of_entries) environment.push_back(common::Handed_Not_Of_Entries_Entry());
    if (!host.Start_Program(plan.program, plan.arguments, environment)) {
        host.Message(plan.program.string() + " を起動できませんでした。", Calc_Title);
    }
}

namespace {

// The step the estimator's answer to `question` takes.
owner::Step Answered(Command_Host& host, const owner::Question& question) {
    return host.Yes_No(question.text, Calc_Title, question.default_answer) ? question.yes : question.no;
}

// 再度計算 > いいえ: what the rule says of the earlier result (Decide, Show_Earlier), carried out: the project's
// own result handed on as it stands; else its earlier result put in place, as the estimator says where
// another's adjustment stands there, and handed on; or, where that copy is not the project's or cannot be
// put there, the reason told and nothing started.
void Hand_Off_Earlier_Result(Global_Block& g, Command_Host& host) {
    const owner::Facts now = Facts_Now(g, host);
    const owner::Answer answer = owner::Decide(now, owner::Command::Show_Earlier);
    const owner::Step step = answer.question ? Answered(host, *answer.question) : answer.step;
    switch (step) {
        case owner::Step::Hand_On:
            Hand_Off(g, host, owner::Hand_On_Own(now));
            return;
        case owner::Step::Put_Copy_Back: {
            const owner::Result_Put put = owner::Put_Copy_Back(now);
            if (!put.ok) {
                host.Message(put.message, Calc_Title);
                return;
            }
            host.Project_Result_Put();
            if (!put.notice.empty()) host.Message(put.notice, Calc_Title);
            Hand_Off(g, host, owner::Hand_On_Put(now, put.version));
            return;
        }
        default:
            if (!answer.told.empty()) host.Message(answer.told, Calc_Title);
            return;
    }
}

}  // namespace

void Main_calc_Click(Global_Block& g, Command_Host& host, Rerun_Question rerun) {
    // The editor goes first: it writes the result as it closes, and what is asked about is the result as
    // it will stay.
    if (!Editor_Gone(host)) return;
    const owner::Calculation_Plan plan = owner::Plan_Calculation(
        Facts_Now(g, host), rerun == Rerun_Question::Either_Type || g.Initial_Settings.Detail_Type());
    owner::Calc_Next next = owner::Calc_Next::Stop;
    for (const owner::Calc_Question& q : plan.questions) {
        const bool yes = q.ok_cancel ? host.Ok_Cancel(q.text, Calc_Title, q.default_answer)
                                     : host.Yes_No(q.text, Calc_Title, q.default_answer);
        next = yes ? q.yes : q.no;
        if (next != owner::Calc_Next::Next_Question) break;
    }
    switch (next) {
        case owner::Calc_Next::Calculate:
            if (const std::optional<owner::Run_Put> put = Run_And_Report(g, host))
                Hand_Off(g, host, owner::Hand_On_After_Run(Facts_Now(g, host), *put));
            return;
        case owner::Calc_Next::Hand_On:
            Hand_Off(g, host, owner::Hand_On_Own(Facts_Now(g, host)));
            return;
        case owner::Calc_Next::Show_Earlier:
            Hand_Off_Earlier_Result(g, host);
            return;
        case owner::Calc_Next::Next_Question:
        case owner::Calc_Next::Stop:
            return;
    }
}

void Excel_out_Click(Global_Block& g, Command_Host& host) {
    Program_Start(g, host);
}

void Edit_open_Click(Global_Block& g, Command_Host& host) {
    const auto chosen = host.Open_File(common::Data_Folder(), "Editデータ (*.dat)|*.dat|");
    if (!chosen) return;
    if (!Editor_Gone(host)) return;
    const owner::Answer answer = owner::Decide(Facts_Now(g, host, *chosen), owner::Command::Edit_Open);
    const owner::Step step = answer.question ? Answered(host, *answer.question) : answer.step;
    if (step == owner::Step::Leave) return;
    if (step == owner::Step::Save_First && !host.Let_Own_Result_Go()) return;
    // The chosen file is a result, not a project: the project path stays as it was.
    g.Project_State = 2;
    host.Enable_Project_Commands();
    host.Show_Display_Name(Display_Name());
    const owner::Result_Put put = owner::Put_Chosen(Result_File_Path(), common::Program_Folder(), *chosen);
    if (!put.ok) {
        host.Message(put.message, Calc_Title);
        return;  // what stands there is not the chosen file
    }
    if (!put.notice.empty()) host.Message(put.notice, Calc_Title);
    Hand_Off(g, host, owner::Handing{put.version, false, {}});
}

}  // namespace valkaro::calc
