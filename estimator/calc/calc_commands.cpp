// The calculation, output and open-result commands and the hand-off.
#include "estimator/calc/calc_commands.h"

#include "common/file_io.h"
#include "common/paths.h"
#include "common/seq_file.h"
#include "editor/model/statement_type.h"
#include "estimator/calc/calc_result_file.h"

namespace valkaro::calc {

namespace {

constexpr const char* Calc_Title = "委託計算";

std::string Display_Name() {
    const auto path = common::Find_Existing(common::Data_Folder() / "orsensettei.ini");
    if (!path) return {};
    const common::Read_Result read = common::Read_Cp932_File(*path);
    if (!read.ok) return {};
    common::List_Reader in(read.text);
    in.Skip_Field();
    return in.Read_String().value_or("");
}

bool Copy_Over_Result(const std::filesystem::path& from, Command_Host& host) {
    std::error_code ec;
    if (std::filesystem::equivalent(from, Result_File_Path(), ec)) return true;
    const common::Write_Result w = common::Copy_File_Whole(from, Result_File_Path());
    if (!w.ok)
        host.Message("計算結果をコピーできませんでした。\n" + from.string() + "\n" + w.message, Calc_Title);
    return w.ok;
}

// Runs the calculation and tells what it met; false when the run stopped for prices it could not read whole,
// after which nothing is handed off: the last result stays, and no program is started on it; false too when
// what stands at the result file's name is no result of this user's.
bool Run_And_Report(Global_Block& g, Command_Host& host) {
    host.Form_Close();
    const Calc_Run_Result run =
        Calc_Run(g, host.Generators(), [&](const std::string& text) { host.Message(text, Calc_Title); });
    if (!run.price_damage.empty()) {
        std::string text = "単価読込エラーです。";
        for (const std::string& d : run.price_damage) text += "\n" + d;
        text += "\n単価が正しく読めないため、計算を中止しました。前回の計算結果はそのままです。";
        host.Message(text, Calc_Title);
        return false;
    }
    if (!run.result_written && run.result_name_taken) {
        // Another user's link, a pipe or a folder there is no earlier result: nothing is handed off on it.
        host.Message("計算結果を書き込めませんでした。\n" + run.result_write_message, Calc_Title);
        return false;
    }
    if (!run.result_written) {
        host.Message("計算結果を書き込めませんでした。前回の計算結果を表示します。" +
                         (run.result_write_message.empty() ? std::string() : "\n" + run.result_write_message),
                     Calc_Title);
        return true;
    }
    if (!run.missing_tables.empty()) {
        std::string text = "次の歩掛ファイルが読めなかったため、その項目は計算されていません。";
        for (const std::string& t : run.missing_tables) text += "\n" + t;
        host.Message(text, Calc_Title);
    }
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
    if (run.entry_write_failed) host.Message("計算結果の一部を書き込めませんでした。", Calc_Title);
    if (!run.generator_failure.empty()) {
        host.Message("計算を途中で終了しました。\n" + run.generator_failure, Calc_Title);
    }
    return true;
}

}  // namespace

bool Editor_Gone(Command_Host& host) {
    if (host.Close_Editor()) return true;
    host.Message(Editor_Running_Message, Editor_Running_Title);
    return false;
}

std::filesystem::path Earlier_Result_Path(const Global_Block& g) {
    if (g.Project_Path.empty()) return common::Data_Folder() / (g.Project_Header.Job_Name + ".dat");
    std::string path = g.Project_Path;
    path = path.size() > 4 ? path.substr(0, path.size() - 4) : std::string();
    return path + ".dat";
}

Start_Plan Plan_Program_Start(const Global_Block& g, const std::filesystem::path& program_folder) {
    const Initial_Settings_Record& s = g.Initial_Settings;
    const std::filesystem::path result = program_folder / "data" / Result_File_Name;
    // The result goes where its own type is read, whatever the setting says now: a copied or earlier result
    // may be of the other type. A result of lump-sum items alone reads in either, as the setting has it.
    const editor::Statement_Type type = editor::Statement_Type_Of_File(result);
    const bool detail =
        type == editor::Statement_Type::Unshown ? s.Option(10) == 1 : type == editor::Statement_Type::Detail;
    std::string digit;
    if (detail) {
        const auto editor = common::Find_Existing(program_folder / "nimboedit");
        if (editor && editor->filename() == Editor_Program) return {*editor, {}};
        digit = "3";
    } else {
        digit = s.Option(11) != 0 ? "2" : "1";
    }
    return {program_folder / Output_Program, {result.string(), digit}};
}

void Program_Start(Global_Block& g, Command_Host& host) {
    const Start_Plan plan = Plan_Program_Start(g, common::Program_Folder());
    if (!host.Start_Program(plan.program, plan.arguments)) {
        host.Message(plan.program.string() + " を起動できませんでした。", Calc_Title);
    }
}

void Main_calc_Click(Global_Block& g, Command_Host& host) {
    if (!Editor_Gone(host)) return;
    auto earlier = common::Find_Existing(Earlier_Result_Path(g));
    // A name of four characters or fewer (".dat" of a project without a job name) is no earlier result.
    if (earlier && earlier->filename().string().size() <= 4) earlier.reset();
    if (g.Initial_Settings.Option(10) != 0 && earlier) {
        if (host.Yes_No("再度計算を行います、前回の計算結果は上書されます", Calc_Title)) {
            if (!Run_And_Report(g, host)) return;
        } else {
            Copy_Over_Result(*earlier, host);
        }
    } else {
        if (!host.Ok_Cancel("計算を開始します。", Calc_Title)) return;
        if (!Run_And_Report(g, host)) return;
    }
    Program_Start(g, host);
}

void Excel_out_Click(Global_Block& g, Command_Host& host) {
    Program_Start(g, host);
}

void Edit_open_Click(Global_Block& g, Command_Host& host) {
    const auto chosen = host.Open_File(common::Data_Folder(), "Editデータ (*.dat)|*.dat|");
    if (!chosen) return;
    if (!Editor_Gone(host)) return;
    // The chosen file is a result, not a project: the project path stays as it was.
    g.Project_State = 2;
    host.Enable_Project_Commands();
    host.Show_Display_Name(Display_Name());
    Copy_Over_Result(*chosen, host);
    Program_Start(g, host);
}

}  // namespace valkaro::calc
