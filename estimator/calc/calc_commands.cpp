// The calculation, output and open-result commands and the hand-off.
#include "estimator/calc/calc_commands.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/cp932_file.h"
#include "common/file_replace.h"
#include "common/file_version.h"
#include "common/paths.h"
#include "common/regular_file.h"
#include "common/result_ledger.h"
#include "common/result_notes.h"
#include "common/seq_file.h"
#include "common/user_names.h"
#include "editor/model/statement_type.h"
#include "estimator/calc/calc_result_file.h"
#include "estimator/project/project_file.h"
#include "estimator/project/result_copy_note.h"

namespace valkaro::calc {

namespace {

constexpr const char* Calc_Title = "委託計算";
constexpr const char* Earlier_Result_Not_Put = "前回の計算結果をデータフォルダに戻せませんでした。\n";

std::string Display_Name() {
    const auto path = common::Find_Existing(common::Data_Folder() / "orsensettei.ini");
    if (!path) return {};
    const common::Read_Result read = common::Read_Cp932_File(*path);
    if (!read.ok) return {};
    common::List_Reader in(read.text);
    in.Skip_Field();
    return in.Read_String().value_or("");
}

// The first link on the way from `path` to its file, or the file itself, that is not `owner`'s; nothing
// when each is (or nothing stands there, or the links go round: the reading then says why).
struct Not_Owned {
    std::filesystem::path path;
    uid_t owner = 0;
    bool link = false;
};
std::optional<Not_Owned> Not_Owned_By(const std::filesystem::path& path, uid_t owner) {
    std::filesystem::path current = path;
    for (int followed = 0; followed <= 40; ++followed) {
        struct stat seen {};
        if (::lstat(current.c_str(), &seen) != 0) return std::nullopt;
        if (seen.st_uid != owner) return Not_Owned{current, seen.st_uid, S_ISLNK(seen.st_mode)};
        if (!S_ISLNK(seen.st_mode)) return std::nullopt;
        std::error_code ec;
        const std::filesystem::path target = std::filesystem::read_symlink(current, ec);
        if (ec) return std::nullopt;
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return std::nullopt;
}

// Why a copy beside the project file is not the one it was saved with (Is_Saved_Copy).
std::string Not_Saved_Copy_Message(const std::filesystem::path& copy, const std::filesystem::path& project,
                                   const Result_Copy_Note& note) {
    const std::string why = note.kind == Result_Copy_Note::Kind::No_Copy
                                ? "は計算結果のコピーなしで保存されています"
                                : "を保存したときの計算結果のコピーとは内容が異なります";
    return copy.string() + " は、業務データ " + project.string() +
           " といっしょに保存された計算結果のコピーではありません（業務データ" + why +
           "）。ほかの業務のコピーか、あとから置かれたファイルのため、この業務の前回の計算結果として取り込"
           "み" +
           "ませんでした。";
}

// Copies `from` over the result file; the version put in place, or nothing after telling why it failed.
std::optional<common::File_Version> Copy_Over_Result(const std::filesystem::path& from, Command_Host& host) {
    std::error_code ec;
    if (std::filesystem::equivalent(from, Result_File_Path(), ec)) return common::Version_Of(from);
    common::Mark_Result_Coming(Result_File_Path());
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

// Whether the data folder's result file is the project's own now (Project_Result_Now).
Project_Result Own_Result_Now(const Global_Block& g, Command_Host& host) {
    return Project_Result_Now(g, Result_File_Path(), host.Result_Notes_File());
}

// Hands the project's own result on, as it stands now (nimboEdit may have written it over since). What is not
// the project's is handed no version, which no file is: Hand_Off refuses it as a result replaced since.
void Hand_Off_Own_Result(Global_Block& g, Command_Host& host) {
    const Project_Result own = Own_Result_Now(g, host);
    Hand_Off(g, host, own.standing == Project_Result::Standing::Own ? own.version : common::File_Version{});
}

// Runs the calculation and tells what it met; false when the run stopped for prices it could not read whole,
// after which nothing is handed off: the last result stays, and no program is started on it; false too when
// the run could not write its result and what stands there is not this project's earlier one.
bool Run_And_Report(Global_Block& g, Command_Host& host) {
    host.Form_Close();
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
        if (Own_Result_Now(g, host).standing == Project_Result::Standing::Own) {
            host.Message("計算結果を書き込めませんでした。前回の計算結果を表示します。" + why, Calc_Title);
            return true;
        }
        host.Message("計算結果を書き込めませんでした。" + why + "\n" + Result_File_Path().string() +
                         " にこの業務の前回の計算結果がないため、何も表示しません。",
                     Calc_Title);
        return false;
    }
    host.Note_Result_Put(g.Project_Result_Version, {}, true);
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

bool Editor_Gone(Command_Host& host) {
    if (host.Close_Editor()) return true;
    host.Message(Editor_Running_Message, Editor_Running_Title);
    return false;
}

std::filesystem::path Result_Copy_Name(const std::filesystem::path& project_path) {
    return common::Result_Copy_Name(project_path);
}

std::filesystem::path Earlier_Result_Path(const Global_Block& g) {
    if (g.Project_Path.empty()) return common::Data_Folder() / (g.Project_Header.Job_Name + ".dat");
    return Result_Copy_Name(g.Project_Path);
}

std::optional<std::filesystem::path> Find_Earlier_Result(const Global_Block& g) {
    auto earlier = common::Find_Existing(Earlier_Result_Path(g));
    // A name of four characters or fewer (".dat" of a project without a job name) is no earlier result.
    if (earlier && earlier->filename().string().size() <= 4) earlier.reset();
    return earlier;
}

Project_Result Project_Result_Now(const Global_Block& g, const std::filesystem::path& result_file,
                                  const std::filesystem::path& notes_file) {
    Project_Result now;
    if (!g.Project_Result_Version.exists) return now;
    now.version = common::Version_Of(result_file);
    if (common::Result_Written_From(notes_file, g.Project_Result_Version, now.version)) {
        now.standing = Project_Result::Standing::Own;
        return now;
    }
    now.standing = Project_Result::Standing::Replaced;
    struct stat file {};
    if (!now.version.exists || ::stat(result_file.c_str(), &file) != 0)
        now.replaced_by = "ほかのもの";
    else if (file.st_uid != ::geteuid())
        now.replaced_by = "ユーザー " + common::User_Name(file.st_uid) + " のファイル";
    else
        now.replaced_by = "ほかの計算結果（ほかの業務の計算や、Ｅｄｉｔで開いたファイルとその編集など）";
    return now;
}

bool Project_Result_Unsaved(const Global_Block& g, const std::filesystem::path& result_file,
                            const std::filesystem::path& notes_file) {
    const Project_Result own = Project_Result_Now(g, result_file, notes_file);
    if (own.standing != Project_Result::Standing::Own) return false;
    const auto copy = Find_Earlier_Result(g);
    if (!copy) return true;
    // Read as the project's version, by the file opened: another put there meanwhile is not the project's.
    const common::Read_Result now =
        common::Read_File_Bytes(result_file, common::Default_Max_File_Bytes, &own.version);
    if (now.replaced) return false;
    if (!now.ok) return true;
    const common::Read_Result saved = common::Read_File_Bytes(*copy);
    return !saved.ok || saved.text != now.text;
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

Earlier_Result_Read Read_Earlier_Result(const Global_Block& g, const std::filesystem::path& copy) {
    Earlier_Result_Read earlier;
    const std::filesystem::path project =
        g.Project_Path.empty() ? std::filesystem::path() : Project_File_Path(g);
    struct stat project_file {};
    const bool saved = !project.empty() && ::stat(project.c_str(), &project_file) == 0;
    const uid_t owner = saved ? project_file.st_uid : ::geteuid();
    const std::string left = "、この業務の前回の計算結果として取り込みませんでした。";
    const auto not_owned = [&](const Not_Owned& n) {
        std::string text = copy.string();
        if (n.path != copy)
            text += (n.link ? "（途中のリンク " : "（リンク先 ") + n.path.string() + "）";
        else
            text += " ";
        text += "はユーザー " + common::User_Name(n.owner) + (n.link ? " が作ったリンク" : " のファイル") +
                "で、";
        text += saved ? "業務データ " + project.string() + " の所有者（" + common::User_Name(owner) + "）"
                      : "このユーザー（" + common::User_Name(owner) + "）";
        return text + "のものではないため" + left;
    };
    if (const auto n = Not_Owned_By(copy, owner)) {
        earlier.message = not_owned(*n);
        return earlier;
    }
    // The file opened is the one whose owner counts: another put at the name after the look above is not
    // taken for it.
    const common::Open_Result opened = common::Open_Regular_File(copy, O_RDONLY);
    if (opened.fd < 0) {
        earlier.message = Earlier_Result_Not_Put + opened.message;
        return earlier;
    }
    struct stat file {};
    if (::fstat(opened.fd, &file) == 0 && file.st_uid != owner) {
        ::close(opened.fd);
        earlier.message = not_owned(Not_Owned{copy, file.st_uid, false});
        return earlier;
    }
    common::Read_Result read = common::Read_Open_File(opened.fd, copy);
    ::close(opened.fd);
    if (!read.ok) {
        earlier.message = Earlier_Result_Not_Put + read.message;
        return earlier;
    }
    // A copy beside a project file is its result only when it was saved with it: a project saved where
    // another's file stood, or put there by hand, leaves the other's copy beside it.
    if (const Result_Copy_Note note = Copy_Note_Of(g); !Is_Saved_Copy(note, read.text)) {
        earlier.message = Not_Saved_Copy_Message(copy, project, note);
        return earlier;
    }
    earlier.ok = true;
    earlier.text = std::move(read.text);
    return earlier;
}

Earlier_Result_Taken Take_Earlier_Result(Global_Block& g, const std::filesystem::path& copy) {
    Earlier_Result_Taken taken;
    const Earlier_Result_Read read = Read_Earlier_Result(g, copy);
    if (!read.ok) {
        taken.message = read.message;
        return taken;
    }
    std::error_code ec;
    common::Write_Result w;
    if (std::filesystem::equivalent(copy, Result_File_Path(), ec)) {
        w = {true, {}, common::Version_Of(copy), {}};
    } else {
        common::Mark_Result_Coming(Result_File_Path());
        w = common::Replace_File_Whole(Result_File_Path(), read.text);
    }
    if (!w.ok) {
        taken.message = Earlier_Result_Not_Put + w.message;
        return taken;
    }
    g.Project_Result_Version = w.version;
    taken.ok = true;
    taken.notice = std::move(w.notice);
    return taken;
}

void Hand_Off_Earlier_Result(Global_Block& g, Command_Host& host, const std::filesystem::path& earlier) {
    // The copy beside the project is what was saved; a result of the project's own standing in the data
    // folder is that or newer (an edit in nimboEdit since the save), and copying the older one over it would
    // drop the edit unasked.
    if (Own_Result_Now(g, host).standing == Project_Result::Standing::Own) {
        Hand_Off_Own_Result(g, host);
        return;
    }
    // A let-go project's result edited since stands there, saved nowhere: it goes only as the estimator says.
    if (Read_Earlier_Result(g, earlier).ok &&
        host.Ask_About_Adjustment(earlier, "前回の計算結果は表示しません。") == Adjustment_Answer::Kept)
        return;
    const Earlier_Result_Taken taken = Take_Earlier_Result(g, earlier);
    if (!taken.ok) {
        host.Message(taken.message, Calc_Title);
        return;
    }
    host.Note_Result_Put(g.Project_Result_Version, {}, false);
    if (!taken.notice.empty()) host.Message(taken.notice, Calc_Title);
    Hand_Off_Own_Result(g, host);
}

std::string Own_Adjustment_Question(const Global_Block& g) {
    const std::string& job = g.Project_Header.Job_Name;
    return Result_File_Path().string() + " は、この業務" + (job.empty() ? "" : "（業務名「" + job + "」）") +
           "の計算結果を nimboEdit で編集したもので、どこにも保存されていません。\n" +
           "再度計算を行いますか？\n\n" +
           "はい：計算して、この計算結果を置き換えます。nimboEdit での編集は失われます。\n" +
           "いいえ：計算しないで、この計算結果をそのまま表示します。\n\n" +
           "残した計算結果は、この業務を保存すると、計算結果のコピーとして残ります。";
}

void Main_calc_Click(Global_Block& g, Command_Host& host, Rerun_Question rerun) {
    // The editor goes first: it writes the result as it closes, and what is asked about is the result as
    // it will stay.
    if (!Editor_Gone(host)) return;
    const auto earlier = Find_Earlier_Result(g);
    // One question a command. Asked to calculate again, Return keeps the earlier result, which may hold an
    // adjustment made in nimboEdit and saved nowhere else; the start of a calculation the estimator chose is
    // the command itself, unless an adjustment saved nowhere would go: that question stands in its place.
    if (host.Own_Result_Adjusted()) {
        if (!host.Yes_No(Own_Adjustment_Question(g), Calc_Title, common::Default_Answer::Decline)) {
            Hand_Off_Own_Result(g, host);
            return;
        }
    } else if (earlier && (rerun == Rerun_Question::Either_Type || g.Initial_Settings.Detail_Type())) {
        if (!host.Yes_No("再度計算を行います、前回の計算結果は上書されます", Calc_Title,
                         common::Default_Answer::Decline)) {
            Hand_Off_Earlier_Result(g, host, *earlier);
            return;
        }
        if (host.Ask_About_Adjustment({}, "計算しません。") == Adjustment_Answer::Kept) return;
    } else {
        const Adjustment_Answer asked = host.Ask_About_Adjustment({}, "計算しません。");
        if (asked == Adjustment_Answer::Kept) return;
        if (asked == Adjustment_Answer::None_Standing &&
            !host.Ok_Cancel("計算を開始します。", Calc_Title, common::Default_Answer::Accept))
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
    if (!host.Let_Own_Result_Go()) return;
    if (host.Ask_About_Adjustment(*chosen, "Ｅｄｉｔで開くのをやめます。") == Adjustment_Answer::Kept) return;
    // The chosen file is a result, not a project: the project path stays as it was.
    g.Project_State = 2;
    host.Enable_Project_Commands();
    host.Show_Display_Name(Display_Name());
    const std::optional<common::File_Version> copied = Copy_Over_Result(*chosen, host);
    if (!copied) return;  // what stands there is not the chosen file
    host.Note_Result_Put(*copied, *chosen, false);
    Hand_Off(g, host, *copied);
}

}  // namespace valkaro::calc
