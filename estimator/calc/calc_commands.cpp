// The calculation, output and open-result commands and the hand-off.
#include "estimator/calc/calc_commands.h"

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

// Copies `from` over the result file; the version put in place, or nothing after telling why it failed.
std::optional<common::File_Version> Copy_Over_Result(const std::filesystem::path& from, Command_Host& host) {
    std::error_code ec;
    if (std::filesystem::equivalent(from, Result_File_Path(), ec)) return common::Version_Of(from);
    owner::Mark_Result_Coming(Result_File_Path());
    const common::Write_Result w = common::Copy_File_Whole(from, Result_File_Path());
    if (!w.ok) {
        host.Message("計算結果をコピーできませんでした。\n" + from.string() + "\n" + w.message, Calc_Title);
        return std::nullopt;
    }
    if (!w.notice.empty()) host.Message(w.notice, Calc_Title);
    return w.version;
}

// Whether the data folder's result file is `handed`, the file a command put there to hand on.
bool Still_In_Place(const common::File_Version& handed) {
    return handed.exists && common::Version_Of(Result_File_Path()) == handed;
}

// Starts the result program on the data folder's result file while it is `handed`: a result another
// calculation (of another project, in another Valkaro) put there since is not handed on as this one, neither
// before the start nor (the program is given `handed`) before the program opens the file.
void Hand_Off(Global_Block& g, Command_Host& host, const common::File_Version& handed) {
    if (!Still_In_Place(handed)) {
        host.Message(common::Handed_File_Replaced_Message(Result_File_Path()), Calc_Title);
        return;
    }
    Program_Start(g, host, &handed);
}

// What the data folder's result is now, for the open project as the host has it.
owner::Facts Facts_Now(const Global_Block& g, Command_Host& host) {
    return owner::Read_Facts(Result_File_Path(), common::Program_Folder(), host.Result_Project(g));
}

// Hands the project's own result on as it stands (nimboEdit may have written it over since). What is not the
// project's is handed no version, which no file is: Hand_Off refuses it as a result replaced since.
void Hand_Off_Own_Result(Global_Block& g, Command_Host& host) {
    const owner::Facts now = Facts_Now(g, host);
    Hand_Off(g, host, owner::Is_Own(owner::Standing_Of(now)) ? now.version : common::File_Version{});
}

// Runs the calculation and tells what it met; false when the run stopped for prices it could not read whole,
// after which nothing is handed off: the last result stays, and no program is started on it; false too when
// the run could not write its result and what stands there is not this project's earlier one.
bool Run_And_Report(Global_Block& g, Command_Host& host) {
    host.Form_Close();
    // What an editor shows and has not written is no table the run reads.
    const std::vector<std::string> unwritten = host.Unwritten_Tables();
    // The entries as the calculation takes them: what the run itself stores into them (a default rate it
    // fills in) is no change of the estimator's.
    const owner::Open_Project project = host.Result_Project(g);
    const Calc_Run_Result run =
        Calc_Run(g, host.Generators(), [&](const std::string& text) { host.Message(text, Calc_Title); });
    if (!run.price_damage.empty()) {
        host.Message(Price_Damage_Message(
                         run.price_damage,
                         "単価が正しく読めないため、計算を中止しました。前回の計算結果はそのままです。"),
                     Calc_Title);
        return false;
    }
    if (!run.result_written) {
        const std::string why =
            run.result_write_message.empty() ? std::string() : "\n" + run.result_write_message;
        // The earlier result is shown only when it is this project's: in a data folder others write, what
        // stands there may be another user's project (or their link, a pipe, a folder).
        if (owner::Is_Own(owner::Standing_Of(Facts_Now(g, host)))) {
            host.Message("計算結果を書き込めませんでした。前回の計算結果を表示します。" + why, Calc_Title);
            return true;
        }
        host.Message("計算結果を書き込めませんでした。" + why + "\n" + Result_File_Path().string() +
                         " にこの業務の前回の計算結果がないため、何も表示しません。",
                     Calc_Title);
        return false;
    }
    owner::Note_Put(Result_File_Path(), common::Program_Folder(), project, owner::Put::Calculated,
                    run.result_version);
    host.Project_Result_Put();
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
    if (!run.result_notice.empty()) host.Message(run.result_notice, Calc_Title);
    if (run.entry_write_failed) host.Message("計算結果の一部を書き込めませんでした。", Calc_Title);
    if (!run.generator_failure.empty()) {
        host.Message("計算を途中で終了しました。\n" + run.generator_failure, Calc_Title);
    }
    return true;
}

}  // namespace

result_owner::Open_Project Command_Host::Result_Project(const Global_Block& g) {
    if (key_.empty()) key_ = result_owner::New_Project_Key();
    const result_owner::File_Seen file =
        g.Project_Path.empty() ? result_owner::File_Seen{} : result_owner::See_File(Project_File_Path(g));
    return result_owner::Project_Of(g, file, false, key_, had_result_);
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

void Program_Start(Global_Block& g, Command_Host& host, const common::File_Version* handed) {
    const Start_Plan plan = Plan_Program_Start(g, common::Program_Folder());
    std::vector<std::string> environment;
    if (handed) environment.push_back(common::Handed_Version_Entry(*handed));
    if (!host.Start_Program(plan.program, plan.arguments, environment)) {
        host.Message(plan.program.string() + " を起動できませんでした。", Calc_Title);
    }
}

namespace {

// The step the estimator's answer to `question` takes.
owner::Step Answered(Command_Host& host, const owner::Question& question) {
    return host.Yes_No(question.text, Calc_Title, question.default_answer) ? question.yes : question.no;
}

// 再度計算 > いいえ: the project's own result handed on as it stands (calculated or edited since the copy
// beside the project was made, it is newer than that copy); else its earlier result put in place, as the
// estimator says where another's adjustment stands there, and handed on; or, where that copy is not the
// project's or cannot be put there, the reason told and nothing started.
void Hand_Off_Earlier_Result(Global_Block& g, Command_Host& host) {
    const owner::Facts now = Facts_Now(g, host);
    const owner::Answer answer = owner::Decide(now, owner::Command::Show_Earlier);
    const owner::Step step = answer.question ? Answered(host, *answer.question) : answer.step;
    switch (step) {
        case owner::Step::Hand_On:
            Hand_Off(g, host, now.version);
            return;
        case owner::Step::Put_Copy_Back: {
            const owner::Copy_Put put = owner::Put_Copy_Back(now);
            if (!put.ok) {
                host.Message(put.message, Calc_Title);
                return;
            }
            host.Project_Result_Put();
            if (!put.notice.empty()) host.Message(put.notice, Calc_Title);
            Hand_Off(g, host, put.version);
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
    const owner::Facts before = Facts_Now(g, host);
    const owner::Answer answer = owner::Decide(before, owner::Command::Calculate);
    const bool earlier = owner::Find_Copy(before.project).has_value();
    // One question a command. Asked to calculate again, Return keeps the earlier result, which may hold an
    // adjustment made in nimboEdit and saved nowhere else; the start of a calculation the estimator chose is
    // the command itself, unless an adjustment saved nowhere would go: that question stands in its place.
    if (answer.question && answer.question->own_result) {
        if (Answered(host, *answer.question) == owner::Step::Hand_On) {
            Hand_Off_Own_Result(g, host);
            return;
        }
    } else if (earlier && (rerun == Rerun_Question::Either_Type || g.Initial_Settings.Detail_Type())) {
        if (!host.Yes_No("再度計算を行います、前回の計算結果は上書されます", Calc_Title,
                         common::Default_Answer::Decline)) {
            Hand_Off_Earlier_Result(g, host);
            return;
        }
        if (answer.question && Answered(host, *answer.question) == owner::Step::Leave) return;
    } else if (answer.question) {
        if (Answered(host, *answer.question) == owner::Step::Leave) return;
    } else if (!host.Ok_Cancel("計算を開始します。", Calc_Title, common::Default_Answer::Accept)) {
        return;
    }
    if (!Run_And_Report(g, host)) return;
    Hand_Off_Own_Result(g, host);
}

void Excel_out_Click(Global_Block& g, Command_Host& host) {
    Program_Start(g, host);
}

void Edit_open_Click(Global_Block& g, Command_Host& host) {
    const auto chosen = host.Open_File(common::Data_Folder(), "Editデータ (*.dat)|*.dat|");
    if (!chosen) return;
    if (!Editor_Gone(host)) return;
    const owner::Answer answer = owner::Decide(Facts_Now(g, host), owner::Command::Edit_Open, *chosen);
    const owner::Step step = answer.question ? Answered(host, *answer.question) : answer.step;
    if (step == owner::Step::Leave) return;
    if (step == owner::Step::Save_First && !host.Let_Own_Result_Go()) return;
    // The chosen file is a result, not a project: the project path stays as it was.
    g.Project_State = 2;
    host.Enable_Project_Commands();
    host.Show_Display_Name(Display_Name());
    const std::optional<common::File_Version> copied = Copy_Over_Result(*chosen, host);
    if (!copied) return;  // what stands there is not the chosen file
    owner::Note_Opened(Result_File_Path(), common::Program_Folder(), *chosen, *copied);
    Hand_Off(g, host, *copied);
}

}  // namespace valkaro::calc
