// The calculation, output and open-result commands against a recording host: the questions, the copy of
// the earlier result, the hand-off command lines and what a cancelled or failed step leaves behind.
#include "estimator/calc/calc_commands.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <atomic>
#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <thread>

#include "common/file_replace.h"
#include "common/file_version.h"
#include "common/regular_file.h"
#include "common/steady_read.h"
#include "estimator/calc/calc_result_file.h"
#include "estimator/calc/engine_support.h"
#include "estimator/calc/entry_check.h"
#include "estimator/calc/sekkei_buka_calc.h"
#include "estimator/result_owner/result_owner.h"
#include "estimator/project/syoki.h"
#include "support/edited_result.h"
#include "support/file_size_limit.h"
#include "support/moved_wall_clock.h"
#include "support/open_project.h"
#include "support/other_user.h"
#include "support/program_folder_calc.h"
#include "support/program_folder_test.h"
#include "support/run_until.h"
#include "support/stamped_result.h"
#include "support/steady_reads.h"

using namespace valkaro;
using namespace valkaro::calc;

namespace {

namespace fs = std::filesystem;

// What a calculation says of the result file, after its name, when another one was put in its place after
// it wrote its own.
const std::string Replaced =
    " は、書き込んだあとでほかの計算などに書き換えられました。ほかの業務の計算結果かもしれないため、表示しま"
    "せん。";

struct Recording_Host : Command_Host {
    bool answer = true;
    std::optional<fs::path> chosen;
    bool start_ok = true;
    bool editor_closes = true;  // no editor is left after the close request
    std::vector<std::string> events;
    std::vector<std::vector<std::string>> environments;  // of each program started
    Generator_Table table;
    std::function<void(const std::string&)> on_message;  // what happens while a message is on the screen

    // The answers to the questions in turn, before `answer` answers the rest.
    std::deque<bool> replies;
    bool Yes_No(const std::string& text, const std::string& title, common::Default_Answer) override {
        events.push_back("yes_no:" + text + "|" + title);
        if (replies.empty()) return answer;
        const bool reply = replies.front();
        replies.pop_front();
        return reply;
    }
    bool Ok_Cancel(const std::string& text, const std::string& title, common::Default_Answer) override {
        events.push_back("ok_cancel:" + text + "|" + title);
        return answer;
    }
    void Message(const std::string& text, const std::string&) override {
        events.push_back("message:" + text);
        if (on_message) on_message(text);
    }
    std::optional<fs::path> Open_File(const fs::path&, const std::string& filter) override {
        events.push_back("open:" + filter);
        return chosen;
    }
    bool Close_Editor() override {
        events.push_back("close_editor");
        return editor_closes;
    }
    void Form_Close() override { events.push_back("form_close"); }
    bool Start_Program(const fs::path& program, const std::vector<std::string>& arguments,
                       const std::vector<std::string>& environment) override {
        std::string e = "start:" + program.filename().string();
        for (const auto& a : arguments) e += " [" + a + "]";
        events.push_back(e);
        environments.push_back(environment);
        return start_ok;
    }
    void Enable_Project_Commands() override { events.push_back("enable"); }
    void Show_Display_Name(const std::string& name) override { events.push_back("caption:" + name); }
    const Generator_Table& Generators() override { return table; }
};

namespace owner = result_owner;

// The statement `bytes` put in the data folder as another project's calculation (業務B, of another run of
// Valkaro) stamps it: nothing of this project's.
void Put_As_Another_Projects(const fs::path& folder, std::string_view bytes) {
    const fs::path result = folder / "data" / "orsen_calc.dat", other = folder / "p" / "業務B.ork";
    test_support::Write_Bytes(other, "業務B\r\n");
    const common::Write_Result put = common::Replace_File_Whole(result, bytes);
    ASSERT_TRUE(put.ok);
    owner::Open_Project another;
    another.file = other;
    another.as_read = owner::See_File(other);
    another.key = owner::New_Project_Key();
    test_support::Note_Calculated(result, folder, another, put.version);
}

// A statement nimboEdit reads: one of the calculation's, with the heading of 業務B.
std::string Another_Statement() {
    return test_support::Read_Bytes(fs::path(VALKARO_FIXTURES_DIR) / "estimator_calc" / "detail_result.dat");
}

class Command_Test : public test_support::Program_Folder_Test {
  protected:
    void SetUp() override {
        Program_Folder_Test::SetUp();
        Write("data/TANKA17.tnk", "1\r\nC001,技師長,100,200,300\r\n");
        Write("data/ZAITANKA17.ztn", "10001\r\nK113,ライトバン,,0,7,8000,8500,9000,,\r\n");
        g->Initial_Settings.Option(4) = 17;
        g->Initial_Settings.Option(5) = 17;
        g->Project_Header.Job_Name = "業務A";
    }
    std::string Result_Path() { return (folder / "data" / "orsen_calc.dat").string(); }
    Recording_Host host;
};

TEST_F(Command_Test, HandOffCommandLines) {
    struct Case {
        int type, paper;
        bool editor;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {0, 0, false, "start:brevak [" + Result_Path() + "] [1]"},
        {0, 1, true, "start:brevak [" + Result_Path() + "] [2]"},
        {1, 0, false, "start:brevak [" + Result_Path() + "] [3]"},
        {1, 0, true, "start:nimboEdit"},
    };
    for (const Case& c : cases) {
        fs::remove(folder / "nimboEdit");
        if (c.editor) Write("nimboEdit", "");
        g->Initial_Settings.Option(10) = static_cast<std::int16_t>(c.type);
        g->Initial_Settings.Option(11) = static_cast<std::int16_t>(c.paper);
        host.events.clear();
        Excel_out_Click(*g, host);
        EXPECT_EQ(host.events, std::vector<std::string>{c.expected});
    }
    // The editor's name in other letter case does not count.
    fs::remove(folder / "nimboEdit");
    Write("NIMBOEDIT", "");
    g->Initial_Settings.Option(10) = 1;
    EXPECT_EQ(Plan_Program_Start(*g, folder).arguments.back(), "3");
}

// The open-result command hands a result of a shipped sample to what reads its own type, whatever the
// setting: a summary result to layout 1 or 2, a detail result to nimboEdit, or to layout 3 without it. The
// output command goes by the result in place the same way; a result that shows no type goes by the setting.
TEST_F(Command_Test, AResultGoesWhereItsOwnTypeIsRead) {
    const fs::path samples = fs::path(VALKARO_FIXTURES_DIR) / "domain_dositu_calc";
    struct Case {
        const char* file;
        int type, paper;
        bool editor;
        std::string started;
    };
    const std::vector<Case> cases = {
        {"sample_summary.dat", 0, 0, true, "start:brevak [" + Result_Path() + "] [1]"},
        {"sample_summary.dat", 1, 1, true, "start:brevak [" + Result_Path() + "] [2]"},
        {"sample_detail.dat", 0, 0, true, "start:nimboEdit"},
        {"sample_detail.dat", 0, 1, false, "start:brevak [" + Result_Path() + "] [3]"},
        {"sample_detail.dat", 1, 0, true, "start:nimboEdit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.type));
        fs::remove(folder / "nimboEdit");
        if (c.editor) Write("nimboEdit", "");
        g->Initial_Settings.Option(10) = static_cast<std::int16_t>(c.type);
        g->Initial_Settings.Option(11) = static_cast<std::int16_t>(c.paper);
        host.chosen = samples / c.file;
        host.events.clear();
        Edit_open_Click(*g, host);
        ASSERT_FALSE(host.events.empty());
        EXPECT_EQ(host.events.back(), c.started);
        host.events.clear();
        Excel_out_Click(*g, host);
        EXPECT_EQ(host.events, std::vector<std::string>{c.started});
    }
    // Lump-sum entries alone read in either layout: the setting decides.
    Write("data/orsen_calc.dat", "$K001\r\n 1 \r\n測量業務\r\n$M001\r\n 1 \r\n打合せ\r\n$T000\r\n 0 \r\n");
    fs::remove(folder / "nimboEdit");
    g->Initial_Settings.Option(10) = 1;
    EXPECT_EQ(Plan_Program_Start(*g, folder).arguments.back(), "3");
    g->Initial_Settings.Option(10) = 0;
    EXPECT_EQ(Plan_Program_Start(*g, folder).arguments.back(), "1");
    // A value typed into "syoki.ini" by hand goes as the settings form shows it: 2 is no choice of either
    // list, which reads as its first, 集計タイプ and 縦.
    g->Initial_Settings.Option(10) = 2;
    g->Initial_Settings.Option(11) = 2;
    EXPECT_EQ(Plan_Program_Start(*g, folder).arguments.back(), "1");
    g->Initial_Settings.Option(10) = 0;
    g->Initial_Settings.Option(11) = 1;
    EXPECT_EQ(Plan_Program_Start(*g, folder).arguments.back(), "2");
}

TEST_F(Command_Test, CalculationAsksToStartAndCancelStopsEverything) {
    host.answer = false;
    Main_calc_Click(*g, host);
    EXPECT_EQ(host.events,
              (std::vector<std::string>{"close_editor", "ok_cancel:計算を開始します。|委託計算"}));
    EXPECT_FALSE(fs::exists(folder / "data" / "orsen_calc.dat"));
    host.answer = true;
    host.events.clear();
    Main_calc_Click(*g, host);
    ASSERT_EQ(host.events.size(), 4u);
    EXPECT_EQ(host.events[2], "form_close");
    EXPECT_EQ(Result_Text(), Compose_Calc_Head(*g));
}

TEST_F(Command_Test, DetailTypeWithAnEarlierResultOffersToKeepIt) {
    g->Initial_Settings.Option(10) = 1;
    Write("data/業務A.dat", "earlier");  // a new project: looked up under the job name
    host.answer = false;
    Main_calc_Click(*g, host);
    EXPECT_EQ(host.events[1], "yes_no:再度計算を行います、前回の計算結果は上書されます|委託計算");
    EXPECT_EQ(Result_Text(), "earlier");
    // A summary-type project asks to start even with an earlier result, and so does one whose "syoki.ini"
    // was given 2 by hand: the settings form shows it as no choice, read as 集計タイプ.
    for (const int type : {0, 2}) {
        g->Initial_Settings.Option(10) = static_cast<std::int16_t>(type);
        host.events.clear();
        Main_calc_Click(*g, host);
        EXPECT_EQ(host.events[1], "ok_cancel:計算を開始します。|委託計算") << type;
    }
}

TEST_F(Command_Test, NoJobNameMeansNoEarlierResult) {
    g->Initial_Settings.Option(10) = 1;
    g->Project_Header.Job_Name.clear();
    Write("data/.dat", "not a result of this project");
    host.answer = false;
    Main_calc_Click(*g, host);
    EXPECT_EQ(host.events[1], "ok_cancel:計算を開始します。|委託計算");
}

// A folder where the result file goes is no earlier result: the message says why the result could not be
// written, promises nothing to show, and no program is started on it.
TEST_F(Command_Test, AFolderAtTheResultsNameStartsNothing) {
    fs::create_directories(folder / "data" / "orsen_calc.dat");
    Main_calc_Click(*g, host);
    ASSERT_EQ(host.events.size(), 4u);
    EXPECT_EQ(host.events[3].rfind("message:計算結果を書き込めませんでした。\n", 0), 0u) << host.events[3];
    EXPECT_NE(host.events[3].find("orsen_calc.dat を書き込めません（フォルダです）"), std::string::npos)
        << host.events[3];
    for (const std::string& e : host.events) EXPECT_EQ(e.rfind("start:", 0), std::string::npos) << e;
}

// Two calculations in one program folder: while this one's message is on the screen (a labour table it
// lacks), another Valkaro puts its project's result in place. That is not handed on as this project's: the
// command says so and starts nothing, and the other result stays. Left alone, the result it wrote is
// handed on.
TEST_F(Command_Test, AResultAnotherRunPutInPlaceMeanwhileIsNotHandedOn) {
    host.table.Set(Generator::Soku, [](Global_Block& gb) { Note_Missing_Table(gb, "SOKUX-00.bug", {}); });
    const std::string other = "ほかの業務の計算結果\r\n";
    for (const bool replaced : {false, true}) {
        SCOPED_TRACE(replaced);
        host.events.clear();
        host.on_message = [&](const std::string& text) {
            if (replaced && text.find("SOKUX-00.bug") != std::string::npos)
                test_support::Write_Bytes(Result_Path(), other);
        };
        Main_calc_Click(*g, host);
        ASSERT_EQ(host.events.size(), 5u);
        if (replaced) {
            EXPECT_EQ(host.events[4], "message:" + Result_Path() + Replaced);
            EXPECT_EQ(test_support::Read_Bytes(Result_Path()), other);
        } else {
            EXPECT_EQ(host.events[4].rfind("start:brevak", 0), 0u) << host.events[4];
        }
    }
}

// Each hand-off gives the program it starts the version of the result it hands on, in that program's
// environment, so that the program reads the result only while it is that file: the run's result, the
// earlier result put in place at No to the question to calculate again, the file Ｅｄｉｔで開く copied. 出力
// hands on whatever stands there, and gives none.
TEST_F(Command_Test, AHandOffGivesTheProgramTheVersionItHandsOn) {
    g->Initial_Settings.Option(10) = 1;
    Write("other/x.dat", "chosen result");
    host.chosen = folder / "other" / "x.dat";
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"calculation", [&] { Main_calc_Click(*g, host); }},
        {"earlier result",
         [&] {
             Write("data/業務A.dat", "earlier");
             host.answer = false;
             Main_calc_Click(*g, host);
         }},
        {"Ｅｄｉｔで開く", [&] { Edit_open_Click(*g, host); }},
        {"出力", [&] { Excel_out_Click(*g, host); }},
    };
    for (const auto& [name, command] : commands) {
        SCOPED_TRACE(name);
        host.environments.clear();
        command();
        ASSERT_EQ(host.environments.size(), 1u);
        if (std::string(name) == "出力")
            EXPECT_TRUE(host.environments[0].empty());
        else
            EXPECT_EQ(
                host.environments[0],
                std::vector<std::string>{common::Handed_Version_Entry(common::Version_Of(Result_Path()))});
    }
}

// The project's own result that is not its copy beside the project (calculated, or edited in nimboEdit,
// since the copy was made) is an unsaved change of the project, and 計算表示 > いいえ hands it on as it
// stands: the older copy is put in place only when the data folder holds no result of the project's own.
// (No used to copy the saved copy over an edit made since, and nothing counted the result as unsaved.)
TEST_F(Command_Test, TheProjectsNewerOwnResultIsUnsavedAndNoHandsItOn) {
    g->Initial_Settings.Option(10) = 1;
    Write("nimboEdit", "");
    const fs::path copy = folder / "data" / "業務A.dat";  // a new project's copy: under the job name
    const auto unsaved = [&] {
        return owner::Own_Result_Unsaved(owner::Read_Facts(Result_Path(), folder, host.Result_Project(*g)));
    };
    const auto answer_no = [&] {
        host.answer = false;
        host.events.clear();
        host.environments.clear();
        Main_calc_Click(*g, host);
        host.answer = true;
    };
    EXPECT_FALSE(unsaved());  // no result of its own in this session

    Main_calc_Click(*g, host);
    const std::string calculated = test_support::Read_Bytes(Result_Path());
    EXPECT_TRUE(unsaved());                       // calculated, no copy yet
    test_support::Write_Bytes(copy, calculated);  // what a save puts beside the project
    EXPECT_FALSE(unsaved());

    ASSERT_NO_FATAL_FAILURE(test_support::Adjust_As_NimboEdit(Result_Path(), 200000));
    const std::string edited = test_support::Read_Bytes(Result_Path());
    EXPECT_TRUE(unsaved());
    // The adjustment's own question stands in place of the question to calculate again.
    answer_no();
    EXPECT_EQ(host.events[1], "yes_no:" + owner::Own_Adjustment_Question(Result_Path(), "業務A") + "|委託計算");
    EXPECT_EQ(test_support::Read_Bytes(Result_Path()), edited);
    EXPECT_EQ(host.events.back(), "start:nimboEdit");
    EXPECT_EQ(host.environments, std::vector<std::vector<std::string>>{
                                     {common::Handed_Version_Entry(common::Version_Of(Result_Path()))}});
    EXPECT_TRUE(unsaved());

    // Saved: the copy is the result, written by another program or the same bytes again.
    test_support::Write_Bytes(copy, edited);
    EXPECT_FALSE(unsaved());
    ASSERT_NO_FATAL_FAILURE(test_support::Replace_Result(Result_Path(), edited));
    EXPECT_FALSE(unsaved());

    // Another project's result in its place: the project has none of its own there, nothing is unsaved,
    // and No brings the copy back.
    ASSERT_NO_FATAL_FAILURE(Put_As_Another_Projects(folder, Another_Statement()));
    EXPECT_FALSE(unsaved());
    answer_no();
    EXPECT_EQ(test_support::Read_Bytes(Result_Path()), edited);
    EXPECT_EQ(host.events.back(), "start:nimboEdit");
    EXPECT_FALSE(unsaved());
}

// A calculation that cannot write its result (a full disk) shows the earlier result only while it is this
// project's: the one its last run wrote. Once another project's result stands there (another run's, another
// user's), nothing is shown and nothing started, and the message says why.
TEST_F(Command_Test, ARunThatCannotWriteShowsOnlyThisProjectsEarlierResult) {
    Main_calc_Click(*g, host);
    ASSERT_EQ(host.events.back().rfind("start:brevak", 0), 0u);
    const std::string written = test_support::Read_Bytes(Result_Path());
    const std::string cannot = "message:計算結果を書き込めませんでした。";
    const auto calculate_on_a_full_disk = [&] {
        host.events.clear();
        const test_support::File_Size_Limit full(64);
        ASSERT_TRUE(full.Set());
        Main_calc_Click(*g, host);
    };
    ASSERT_NO_FATAL_FAILURE(calculate_on_a_full_disk());
    ASSERT_EQ(host.events.size(), 5u);
    EXPECT_EQ(host.events[3].rfind(cannot + "前回の計算結果を表示します。\n", 0), 0u) << host.events[3];
    EXPECT_NE(host.events[3].find("ファイルが大きすぎます"), std::string::npos) << host.events[3];
    EXPECT_EQ(host.events[4].rfind("start:brevak", 0), 0u);
    EXPECT_EQ(test_support::Read_Bytes(Result_Path()), written);

    const std::string other = Another_Statement();
    ASSERT_NO_FATAL_FAILURE(Put_As_Another_Projects(folder, other));
    ASSERT_NO_FATAL_FAILURE(calculate_on_a_full_disk());
    ASSERT_EQ(host.events.size(), 4u);
    EXPECT_EQ(host.events[3].rfind(cannot + "\n", 0), 0u) << host.events[3];
    EXPECT_NE(host.events[3].find("ファイルが大きすぎます"), std::string::npos) << host.events[3];
    EXPECT_NE(host.events[3].find("\n" + Result_Path() +
                                  " にこの業務の前回の計算結果がないため、何も表示しません。"),
              std::string::npos)
        << host.events[3];
    EXPECT_EQ(test_support::Read_Bytes(Result_Path()), other);
}

// What nimboEdit wrote over the project's result (over and over) is the project's own: a run that cannot
// write shows it and hands on the version that stands there. What it wrote over another project's result is
// not: nothing is shown or started.
TEST_F(Command_Test, ARunThatCannotWriteHandsOnWhatNimboEditWroteOverTheProjectsResult) {
    Main_calc_Click(*g, host);
    ASSERT_EQ(host.events.back().rfind("start:brevak", 0), 0u);
    const auto edited = [&](std::int64_t adjustment) {
        ASSERT_NO_FATAL_FAILURE(test_support::Adjust_As_NimboEdit(Result_Path(), adjustment));
    };
    const auto calculate_on_a_full_disk = [&] {
        host.events.clear();
        host.environments.clear();
        const test_support::File_Size_Limit full(64);
        ASSERT_TRUE(full.Set());
        Main_calc_Click(*g, host);
    };
    ASSERT_NO_FATAL_FAILURE(edited(100000));
    ASSERT_NO_FATAL_FAILURE(edited(200000));
    const std::string edited_twice = test_support::Read_Bytes(Result_Path());
    ASSERT_NO_FATAL_FAILURE(calculate_on_a_full_disk());
    ASSERT_EQ(host.events.size(), 5u);
    EXPECT_EQ(
        host.events[3].rfind("message:計算結果を書き込めませんでした。前回の計算結果を表示します。\n", 0), 0u)
        << host.events[3];
    EXPECT_EQ(host.events[4].rfind("start:brevak", 0), 0u);
    EXPECT_EQ(host.environments, std::vector<std::vector<std::string>>{
                                     {common::Handed_Version_Entry(common::Version_Of(Result_Path()))}});
    EXPECT_EQ(test_support::Read_Bytes(Result_Path()), edited_twice);

    // Another project's adjustment, asked about, calculated over (いいえ): the run cannot write, and
    // nothing of this project's stands there.
    ASSERT_NO_FATAL_FAILURE(Put_As_Another_Projects(folder, Another_Statement()));
    ASSERT_NO_FATAL_FAILURE(edited(300000));
    host.answer = false;
    ASSERT_NO_FATAL_FAILURE(calculate_on_a_full_disk());
    ASSERT_EQ(host.events.size(), 4u);
    EXPECT_NE(host.events[3].find(" にこの業務の前回の計算結果がないため、何も表示しません。"),
              std::string::npos)
        << host.events[3];
    EXPECT_TRUE(host.environments.empty());
}

// Another user put a link at the result file's name in a shared data folder, into this user's private
// folder: the calculation writes nothing through it and says why.
TEST_F(Command_Test, AResultLinkAnotherUserPutThereIsNotWrittenThrough) {
    if (!test_support::Other_User_Available()) GTEST_SKIP() << "needs root to act as a second user";
    const fs::path secret = test_support::Shared_Data_Beside_A_Secret(folder);
    const std::string target = secret.string(), link = Result_Path();
    ASSERT_EQ(test_support::As_Other_User([&] { return ::symlink(target.c_str(), link.c_str()); }), 0);
    Main_calc_Click(*g, host);
    bool told = false;
    for (const auto& e : host.events)
        told = told || (e.find(link) != std::string::npos &&
                        e.find("ほかのユーザーが作ったリンク") != std::string::npos);
    EXPECT_TRUE(told);
    // Nor is anything shown through it: what the link leads to is no earlier result of this user's.
    for (const std::string& e : host.events) EXPECT_EQ(e.rfind("start:", 0), std::string::npos) << e;
    EXPECT_EQ(test_support::Read_Bytes(secret), "private");
    EXPECT_TRUE(fs::is_symlink(link));
}

// In a program folder its users share, another user put a pipe at the name of a file the calculation opens.
// The calculation, run as Valkaro gives it in a process of its own, never waits for the pipe's other end: it
// ends at once and says which file is no regular file; a pipe at the result file's name stops the run, and
// nothing is started on it.
TEST_F(Command_Test, APipeAnotherUserPutInTheSharedFolderIsRefusedNotWaitedOn) {
    if (!test_support::Other_User_Available()) GTEST_SKIP() << "needs root to act as a second user";
    ::chmod(folder.c_str(), 0755);
    test_support::Share_Folder(folder / "data");
    struct Case {
        const char* file;
        const char* told;  // besides the pipe's own message
    };
    const Case cases[] = {
        {"data/orsen_calc.dat", "message:計算結果を書き込めませんでした。|"},
        {"data/syoki.ini", "message:"},
        {"data/TANKA17.tnk", "message:単価読込エラーです。|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string pipe = (folder / c.file).string();
        const std::string before = test_support::Read_Bytes(pipe);
        ASSERT_EQ(test_support::As_Other_User([&] {
                      ::unlink(pipe.c_str());
                      return ::mkfifo(pipe.c_str(), 0666) == 0 ? 0 : 1;
                  }),
                  0);
        const test_support::Run_Ended ended =
            test_support::Run_Until({CALC_COMMAND_PROGRAM, folder.string()}, std::chrono::seconds(60));
        EXPECT_TRUE(ended.in_time) << "still waiting after a minute:\n" << ended.output;
        EXPECT_EQ(ended.code, 0) << ended.output;
        EXPECT_NE(ended.output.find(c.told), std::string::npos) << ended.output;
        if (c.file == std::string("data/orsen_calc.dat")) {
            EXPECT_EQ(ended.output.find("start:"), std::string::npos) << ended.output;
        }
        EXPECT_NE(ended.output.find(pipe + " は通常のファイルではありません（パイプや装置など）。"),
                  std::string::npos)
            << ended.output;
        struct stat still {};
        EXPECT_TRUE(::lstat(pipe.c_str(), &still) == 0 && S_ISFIFO(still.st_mode));
        fs::remove(pipe);
        if (!before.empty()) test_support::Write_Bytes(pipe, before);
    }
}

// A price master that is there but cannot be read whole (cut short, emptied, rewritten by another program at
// every read) would price what it lacks at 0: the calculation stops before anything is priced and says why,
// the last result stays byte for byte, and no program is started on it; after the start question as after
// the question to calculate again.
TEST_F(Command_Test, PricesThatCannotBeReadWholeStopTheCalculationAndStartNothing) {
    const test_support::Steady_Read_Times_Scope quick(test_support::Quick_Steady_Reads);
    const fs::path labour = folder / "data" / "TANKA17.tnk", material = folder / "data" / "ZAITANKA17.ztn";
    const std::string labour_whole = test_support::Read_Bytes(labour);
    const std::string material_whole = test_support::Read_Bytes(material);
    struct Case {
        const char* what;
        fs::path file;
        const char* text;  // what the file holds (UTF-8); nothing: rewritten at every read
        std::string reason;
        bool removed = false;  // not there at all
    };
    const Case cases[] = {
        {"labour prices cut short", labour, "3\r\nC001,技師長,100,200,300\r\nC002,主任技",
         labour.string() +
             ": 行 2 が読めません。ファイルが途中で切れています（3 行のうち 2 行を読みました）。"},
        {"labour prices emptied", labour, "", labour.string() + ": 単価ファイルが空です。"},
        {"material prices cut short", material, "10002\r\nK113,ライトバン,,0,7,8000,8500,9000,,\r\n",
         material.string() + ": ファイルが途中で切れています（2 行のうち 1 行を読みました）。"},
        {"labour prices rewritten at every read", labour, nullptr,
         labour.string() + " は書き換えが続いていて、1 秒待っても終わらなかったため、読めません。"},
        {"material prices removed", material, "", material.string() + ": ファイルがありません。", true},
    };
    const std::string previous = "前回の計算結果\r\n";
    Write("data/業務A.dat", "earlier");
    for (const Case& c : cases) {
        for (const int type : {0, 1}) {
            SCOPED_TRACE(std::string(c.what) + (type ? ", calculated again" : ""));
            test_support::Write_Bytes(labour, labour_whole);
            test_support::Write_Bytes(material, material_whole);
            if (c.text) Write(fs::relative(c.file, folder), c.text);
            if (c.removed) fs::remove(c.file);
            test_support::Write_Bytes(folder / "data" / "orsen_calc.dat", previous);
            test_support::Stamp_As_Calculated(folder / "data" / "orsen_calc.dat", folder);
            common::Set_Steady_Read_Hook([&](const fs::path& read) {
                // Written again where it stands, a line longer each time.
                if (!c.text && read == c.file)
                    test_support::Write_Bytes(read, test_support::Read_Bytes(read) + "\r\n");
            });
            g->Initial_Settings.Option(10) = static_cast<std::int16_t>(type);
            host.events.clear();
            Main_calc_Click(*g, host);
            common::Set_Steady_Read_Hook({});
            EXPECT_EQ(
                host.events,
                (std::vector<std::string>{
                    "close_editor",
                    type ? "yes_no:再度計算を行います、前回の計算結果は上書されます|委託計算"
                         : "ok_cancel:計算を開始します。|委託計算",
                    "form_close",
                    "message:単価読込エラーです。\n" + c.reason +
                        "\n単価が正しく読めないため、計算を中止しました。前回の計算結果はそのままです。"}));
            EXPECT_EQ(test_support::Read_Bytes(folder / "data" / "orsen_calc.dat"), previous);
        }
    }
}

// The calculation as Valkaro gives it, in a process of its own, on the shipped surveying sample in a copy of
// the program folder, its labour prices as another program or a careless hand leaves them: cut at 1,500
// bytes, emptied, or written again in place (emptied, then written in two pieces) while calculations run. A
// run that meets prices it cannot read whole stops with the reason, leaves the last result byte for byte and
// starts nothing; every other run hands off the statement of the whole prices. (A master must stand still
// 20 ms here, and one that keeps changing is given up after a second.)
TEST(Calc_Process_Test, DamagedOrRewrittenPricesNeverReplaceTheLastResult) {
    const test_support::Temp_Folder temp;
    const fs::path folder = temp.Path();
    test_support::Copy_Built_Program_Folder(folder);
    const fs::path labour = folder / "data" / "TANKA17.tnk", result = folder / "data" / "orsen_calc.dat";
    const std::string whole = test_support::Read_Bytes(labour);
    ASSERT_GT(whole.size(), 1500u);
    const auto calculate = [&] {
        const test_support::Run_Ended ended =
            test_support::Running_Program(
                {CALC_COMMAND_PROGRAM, folder.string(), (folder / "data" / "サンプル測量.ork").string()},
                {"CALC_COMMAND_STEADY_READ=20,1000"})
                .Wait(std::chrono::minutes(2));
        EXPECT_TRUE(ended.in_time) << ended.output;
        EXPECT_EQ(ended.code, 0) << ended.output;
        return ended.output;
    };
    const std::string handed_off = "start:brevak\n";
    const std::string stopped =
        "|単価が正しく読めないため、計算を中止しました。前回の計算結果はそのままです。\n";
    ASSERT_NE(calculate().find(handed_off), std::string::npos);
    const std::string good = test_support::Read_Bytes(result);

    const std::pair<std::size_t, std::string> cuts[] = {
        {1500, labour.string() +
                   ": 行 13 が読めません。ファイルが途中で切れています（26 行のうち 13 行を読みました）。"},
        {0, labour.string() + ": 単価ファイルが空です。"},
    };
    for (const auto& [size, reason] : cuts) {
        SCOPED_TRACE(size);
        test_support::Write_Bytes(labour, whole.substr(0, size));
        const std::string output = calculate();
        EXPECT_NE(output.find("message:単価読込エラーです。|" + reason + stopped), std::string::npos)
            << output;
        EXPECT_EQ(output.find("start:"), std::string::npos) << output;
        EXPECT_EQ(test_support::Read_Bytes(result), good);
    }

    // Written again and again in place meanwhile: each run reads the prices whole, or stops.
    std::atomic<bool> writing = true;
    std::thread writer([&] {
        while (writing) {
            const int fd = ::open(labour.c_str(), O_WRONLY | O_TRUNC);
            if (fd < 0) continue;
            common::Write_All(fd, std::string_view(whole).substr(0, 1500));
            common::Write_All(fd, std::string_view(whole).substr(1500));
            ::close(fd);
        }
    });
    const std::string previous = "前回の計算結果\r\n";
    int runs = 0, stops = 0;
    // Until a run has met the prices in the writing, a dozen runs at least.
    while (runs < 12 || (stops == 0 && runs < 100)) {
        SCOPED_TRACE(runs);
        ++runs;
        test_support::Write_Bytes(result, previous);
        const std::string output = calculate();
        if (output.find(handed_off) != std::string::npos) {
            EXPECT_EQ(test_support::Read_Bytes(result), good) << output;
        } else {
            ++stops;
            EXPECT_NE(output.find("message:単価読込エラーです。|"), std::string::npos) << output;
            EXPECT_NE(output.find(stopped), std::string::npos) << output;
            EXPECT_EQ(output.find("start:"), std::string::npos) << output;
            EXPECT_EQ(test_support::Read_Bytes(result), previous);
        }
        if (HasFailure()) break;
    }
    writing = false;
    writer.join();
    EXPECT_GT(stops, 0) << runs << " runs";
}

// The calculation as Valkaro gives it, in a process of its own, on the shipped surveying sample in a copy of
// the program folder made a moment ago, its wall clock moved (a preloaded clock): an hour behind the files
// (a clock set back since they were written, so that their times say nothing), or an hour ahead of them
// with every master and table dated an hour ahead of that clock (an archive unpacked a while ago where the
// clock was behind the one that packed it: the change time, which the dating set, is past), or as it is
// with every file dated an hour ahead (the change time, which the dating set, a moment ago: with the
// program's own times, whose change times may lag a change by two seconds, each file's turn would come
// within that of its change). The run waits for its files to stand still once in all, never once for each,
// and not at all for files at rest; it hands off its statement each time. (A file must stand still 20 ms
// here, unless the program's own times are used.)
TEST(Calc_Process_Test, ARunWaitsForItsFilesOnceAtMostWhateverTheirTimesSay) {
    const test_support::Temp_Folder temp;
    const fs::path folder = temp.Path();
    test_support::Copy_Built_Program_Folder(folder);
    struct Case {
        const char* what;
        long clock;  // the program's wall clock, seconds off the system's
        long dated;  // the modification time every file is given, seconds from the system's clock; 0 keeps it
        int waits;
        bool own_times = false;  // the program's own steady-read times
    };
    const Case cases[] = {
        {"the files at rest", 3600, 0, 0},
        {"the clock an hour behind the files", -3600, 0, 1},
        {"the files dated an hour ahead of a clock an hour ahead", 3600, 7200, 0},
        {"the files dated an hour ahead of the clock", 0, 3600, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.dated != 0) {
            const timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) + c.dated, 0}};
            for (const char* sub : {"data", "roro17"})
                for (const fs::directory_entry& e : fs::directory_iterator(folder / sub))
                    ASSERT_EQ(::utimensat(AT_FDCWD, e.path().c_str(), times, 0), 0);
        }
        std::vector<std::string> environment = test_support::Moved_Wall_Clock_Environment(c.clock);
        environment.push_back("CALC_COMMAND_TELL_WAITS=1");
        if (!c.own_times) environment.push_back("CALC_COMMAND_STEADY_READ=20,1000");
        const test_support::Run_Ended ended =
            test_support::Running_Program(
                {CALC_COMMAND_PROGRAM, folder.string(), (folder / "data" / "サンプル測量.ork").string()},
                environment)
                .Wait(std::chrono::minutes(2));
        EXPECT_TRUE(ended.in_time) << ended.output;
        EXPECT_EQ(ended.code, 0) << ended.output;
        EXPECT_NE(ended.output.find("start:brevak\n"), std::string::npos) << ended.output;
        int waits = 0;
        for (std::size_t at = 0; (at = ended.output.find("wait:", at)) != std::string::npos; ++at) ++waits;
        EXPECT_EQ(waits, c.waits) << ended.output;
    }
}

// Two calculations at once in one program folder, as two Valkaros give them in processes of their own: the
// soil sample's run has written its result, and its message (the labour tables it lacks) is on the screen
// while the surveying sample is calculated and handed on. Answered then, the soil calculation does not hand
// on the surveying statement that stands in the result file now: it says so and starts nothing, and the
// surveying statement stays.
TEST(Calc_Process_Test, TwoCalculationsAtOnceHandOnNothingButTheirOwnResult) {
    const test_support::Temp_Folder temp;
    const fs::path folder = temp.Path();
    test_support::Copy_Built_Program_Folder(folder);
    for (const auto& table : fs::directory_iterator(folder / "roro17"))
        if (table.path().filename().string().starts_with("DOSI")) fs::remove(table.path());
    const fs::path result = folder / "data" / "orsen_calc.dat";
    const auto command = [&](const char* project) {
        return std::vector<std::string>{CALC_COMMAND_PROGRAM, folder.string(),
                                        (folder / "data" / project).string()};
    };
    test_support::Running_Program soil(command("サンプル地質.ork"), {"CALC_COMMAND_ANSWERS=1"});
    ASSERT_TRUE(soil.Wait_For("message:次の歩掛ファイルが読めなかったため", std::chrono::minutes(2)))
        << soil.Output();
    const std::string soil_result = test_support::Read_Bytes(result);
    const test_support::Run_Ended survey =
        test_support::Run_Until(command("サンプル測量.ork"), std::chrono::minutes(2));
    ASSERT_TRUE(survey.in_time) << survey.output;
    EXPECT_NE(survey.output.find("start:brevak\n"), std::string::npos) << survey.output;
    const std::string survey_result = test_support::Read_Bytes(result);
    ASSERT_NE(survey_result, soil_result);

    soil.Answer("");
    const test_support::Run_Ended ended = soil.Wait(std::chrono::minutes(1));
    EXPECT_TRUE(ended.in_time) << ended.output;
    EXPECT_EQ(ended.code, 0) << ended.output;
    EXPECT_NE(ended.output.find("message:" + result.string() + Replaced + "\n"), std::string::npos)
        << ended.output;
    EXPECT_EQ(ended.output.find("start:"), std::string::npos) << ended.output;
    EXPECT_EQ(test_support::Read_Bytes(result), survey_result);
}

// A program folder its users share, whose data folder only its owner may write: the owner's soil result
// stands there when the user nobody calculates the magnetic sample, in a process of its own. The run cannot
// write its result, and what stands there is not that project's earlier one: it says so, shows nothing and
// starts nothing, and the owner's result stays.
TEST(Calc_Process_Test, ARunThatCannotWriteShowsNoOtherUsersResult) {
    if (!test_support::Other_User_Available()) GTEST_SKIP() << "needs root to act as a second user";
    const test_support::Temp_Folder temp;
    const fs::path folder = temp.Path();
    ::chmod(folder.c_str(), 0755);
    test_support::Copy_Built_Program_Folder(folder);
    ::chmod((folder / "data").c_str(), 0755);
    // The program is run from the shared folder, as its users run it, not from the build's, which the
    // other user need not reach.
    const fs::path program =
        test_support::Install_Program(CALC_COMMAND_PROGRAM, folder / fs::path(CALC_COMMAND_PROGRAM).filename());
    if (!test_support::Other_User_Reaches(program))
        GTEST_SKIP() << "the user nobody cannot reach " << program << ": a folder above it lets nobody through";
    const fs::path result = folder / "data" / "orsen_calc.dat";
    const auto command = [&](const char* project) {
        return std::vector<std::string>{program.string(), folder.string(), (folder / "data" / project).string()};
    };
    const test_support::Run_Ended soil =
        test_support::Run_Until(command("サンプル地質.ork"), std::chrono::minutes(2));
    ASSERT_NE(soil.output.find("start:brevak\n"), std::string::npos) << soil.output;
    const std::string soil_result = test_support::Read_Bytes(result);

    const test_support::Run_Ended magnetic =
        test_support::Run_Until(command("サンプル磁気探査.ork"), std::chrono::minutes(2), true);
    EXPECT_TRUE(magnetic.in_time) << magnetic.output;
    EXPECT_EQ(magnetic.code, 0) << magnetic.output;
    EXPECT_NE(magnetic.output.find("message:計算結果を書き込めませんでした。|" + result.string() +
                                   " を書き込めません（アクセスが許可されていません）。|" + result.string() +
                                   " にこの業務の前回の計算結果がないため、何も表示しません。\n"),
              std::string::npos)
        << magnetic.output;
    EXPECT_EQ(magnetic.output.find("start:"), std::string::npos) << magnetic.output;
    EXPECT_EQ(test_support::Read_Bytes(result), soil_result);
}

// A program folder its users share, its data folder open to all of them, set up for the calculation to run as
// the user nobody in a process of its own: the program installed there, and the command that runs it on a
// project of the data folder; nothing when nobody cannot reach it (the test then skips, saying why).
struct Shared_Program_Folder {
    test_support::Temp_Folder temp;
    fs::path folder = temp.Path(), data = folder / "data", result = data / "orsen_calc.dat";
    fs::path program, stamp = folder / "data" / "orsen_calc.stamp";
    std::string unreachable;
    Shared_Program_Folder() {
        ::chmod(folder.c_str(), 0755);
        test_support::Copy_Built_Program_Folder(folder);
        test_support::Share_Folder(data);
        program =
            test_support::Install_Program(CALC_COMMAND_PROGRAM, folder / fs::path(CALC_COMMAND_PROGRAM).filename());
        if (!test_support::Other_User_Reaches(program))
            unreachable = "the user nobody cannot reach " + program.string() + ": a folder above it lets nobody through";
    }
    test_support::Run_Ended Calculate(const fs::path& project, bool as_nobody) const {
        return test_support::Run_Until({program.string(), folder.string(), project.string()},
                                       std::chrono::minutes(2), as_nobody);
    }
};

// The data folder's result and its stamp written by its owner (umask 022: the stamp is the owner's to write
// alone; the result keeps the bits of the file it replaced, which its users may write). The user nobody
// calculates the magnetic sample: its result is written, but its stamp cannot be; the run says so, naming
// the stamp and whose file it is, and hands its result on. (It was told that the result had been replaced by
// another calculation, and nothing was shown.)
TEST(Calc_Process_Test, AResultWhoseStampAnotherUserOwnsIsWrittenToldAndHandedOn) {
    if (!test_support::Other_User_Available()) GTEST_SKIP() << "needs root to act as a second user";
    const Shared_Program_Folder shared;
    if (!shared.unreachable.empty()) GTEST_SKIP() << shared.unreachable;
    const test_support::Run_Ended soil = shared.Calculate(shared.data / "サンプル地質.ork", false);
    ASSERT_NE(soil.output.find("start:brevak\n"), std::string::npos) << soil.output;
    ASSERT_TRUE(fs::exists(shared.stamp));
    ::chmod(shared.result.c_str(), 0666);
    ::chmod(shared.stamp.c_str(), 0644);
    const std::string soil_result = test_support::Read_Bytes(shared.result);

    const test_support::Run_Ended magnetic = shared.Calculate(shared.data / "サンプル磁気探査.ork", true);
    EXPECT_TRUE(magnetic.in_time) << magnetic.output;
    EXPECT_NE(magnetic.output.find("message:計算結果の持ち主の記録 " + shared.stamp.string() +
                                   " を書き込めませんでした。|" + shared.stamp.string() + " は"),
              std::string::npos)
        << magnetic.output;
    EXPECT_NE(magnetic.output.find("ユーザー root"), std::string::npos) << magnetic.output;
    EXPECT_EQ(magnetic.output.find("書き換えられました"), std::string::npos) << magnetic.output;
    EXPECT_NE(magnetic.output.find("start:brevak\n"), std::string::npos) << magnetic.output;
    EXPECT_NE(test_support::Read_Bytes(shared.result), soil_result);
}

// The user nobody calculates the magnetic sample P, then makes its stamp read-only, and calculates Q, a
// project of the same job name: the stamp, which tells of P's result, cannot be marked for Q's, so Q's result
// is not put there, and the run says why, naming the stamp; P's result stays, told of truly. (Q's result was
// written under P's stamp, and opening P took it for an edit of P's.)
TEST(Calc_Process_Test, AStampThatTellsAndCannotBeMarkedKeepsTheResultItTellsOf) {
    if (!test_support::Other_User_Available()) GTEST_SKIP() << "needs root to act as a second user";
    const Shared_Program_Folder shared;
    if (!shared.unreachable.empty()) GTEST_SKIP() << shared.unreachable;
    const fs::path p = shared.data / "サンプル磁気探査.ork", q = shared.data / "Q.ork";
    fs::copy_file(p, q);
    ::chmod(q.c_str(), 0666);
    const test_support::Run_Ended first = shared.Calculate(p, true);
    ASSERT_NE(first.output.find("start:brevak\n"), std::string::npos) << first.output;
    const std::string p_result = test_support::Read_Bytes(shared.result);
    ASSERT_TRUE(fs::exists(shared.stamp));
    ::chmod(shared.stamp.c_str(), 0444);
    const std::string p_stamp = test_support::Read_Bytes(shared.stamp);

    const test_support::Run_Ended second = shared.Calculate(q, true);
    EXPECT_TRUE(second.in_time) << second.output;
    EXPECT_NE(second.output.find("message:計算結果を書き込めませんでした。|計算結果の持ち主の記録 " +
                                 shared.stamp.string() + " を書き込めないため、" + shared.result.string() +
                                 " を置き換えませんでした。"),
              std::string::npos)
        << second.output;
    EXPECT_EQ(second.output.find("start:"), std::string::npos) << second.output;
    EXPECT_EQ(test_support::Read_Bytes(shared.result), p_result);
    EXPECT_EQ(test_support::Read_Bytes(shared.stamp), p_stamp);
}

#if defined(BREVAK_PROGRAM) && defined(NIMBO_EDIT_PROGRAM)
// The programs a hand-off starts, brevak and nimboEdit themselves, started by the test in the program
// folder as the hand-off of a calculation in a process of its own starts them: offscreen, their messages on
// stderr, and with `entry` (the version handed on) added to their environment where one is given.
struct Handed_Programs {
    fs::path folder, brevak, editor, snapshot;
    std::vector<std::string> layout;  // brevak's arguments, as the hand-off gives them
    explicit Handed_Programs(const fs::path& program_folder)
        : folder(program_folder),
          brevak(Install(BREVAK_PROGRAM)),
          editor(Install(NIMBO_EDIT_PROGRAM)),
          snapshot(folder / "data" / "orsen_calc.tmp") {
        fs::copy_file(fs::path(VALKARO_PROGRAM_DIR) / "POut.ini", folder / "POut.ini");
    }
    fs::path Install(const fs::path& built) const {
        return test_support::Install_Program(built, folder / built.filename());
    }
    std::unique_ptr<test_support::Running_Program> Start(const fs::path& program,
                                                         const std::string& entry) const {
        std::vector<std::string> command{program.string()};
        if (program == brevak) command.insert(command.end(), layout.begin(), layout.end());
        std::vector<std::string> environment{"QT_QPA_PLATFORM=offscreen", "VALKARO_MESSAGES_TO_STDERR=1"};
        if (!entry.empty()) environment.push_back(entry);
        return std::make_unique<test_support::Running_Program>(command, environment);
    }
    // Started on the result file, brevak builds and nimboEdit shows it (it writes its snapshot once it has
    // read the statement): neither ends by itself, and neither says anything of a file replaced. They are
    // ended then.
    void Expect_Shown(const std::string& entry) const {
        fs::remove(snapshot);
        auto shown = Start(editor, entry);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!fs::exists(snapshot) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_TRUE(fs::exists(snapshot)) << "nimboEdit";
        const test_support::Run_Ended editor_ended = shown->Wait(std::chrono::milliseconds(0));
        EXPECT_FALSE(editor_ended.in_time) << editor_ended.output;
        EXPECT_EQ(editor_ended.output.find(Replaced), std::string::npos) << editor_ended.output;
        auto built = Start(brevak, entry);
        EXPECT_FALSE(built->Wait_For(Replaced, std::chrono::seconds(3)));
        const test_support::Run_Ended brevak_ended = built->Wait(std::chrono::milliseconds(0));
        EXPECT_FALSE(brevak_ended.in_time) << brevak_ended.output;
        EXPECT_EQ(brevak_ended.output.find(Replaced), std::string::npos) << brevak_ended.output;
    }
};

// A calculation in a process of its own hands its result on (the soil sample's), and another run (of the
// surveying sample) puts its result in place before the program started opens the file: the moment between
// the start and the opening, made to last here by starting the program after the other run. Handed the
// version of the soil result, brevak and nimboEdit say so in the calculation's words, show nothing, write
// nothing (not even nimboEdit's snapshot) and end with status 1; the surveying result stays. Given the
// version that stands there, and started without one (by hand, by 出力), they show the file as always.
TEST(Calc_Process_Test, AResultReplacedBeforeTheStartedProgramReadsItIsNotShown) {
    const test_support::Temp_Folder temp;
    const fs::path folder = temp.Path();
    test_support::Copy_Built_Program_Folder(folder);
    const fs::path result = folder / "data" / "orsen_calc.dat";
    const auto calculate = [&](const char* project) {
        const test_support::Run_Ended run = test_support::Run_Until(
            {CALC_COMMAND_PROGRAM, folder.string(), (folder / "data" / project).string()},
            std::chrono::minutes(2));
        EXPECT_TRUE(run.in_time) << run.output;
        return run.output;
    };
    const std::string soil_run = calculate("サンプル地質.ork");
    const std::string soil_entry = common::Handed_Version_Entry(common::Version_Of(result));
    ASSERT_NE(soil_run.find("start:brevak\nenvironment:" + soil_entry + "\n"), std::string::npos) << soil_run;
    Handed_Programs programs(folder);
    const auto settings = std::make_unique<Global_Block>();
    ASSERT_TRUE(Syoki_Read(*settings).message.empty());
    programs.layout = Plan_Program_Start(*settings, folder).arguments;
    ASSERT_EQ(programs.layout.size(), 2u);
    ASSERT_NO_FATAL_FAILURE(programs.Expect_Shown(soil_entry));

    const std::string survey_run = calculate("サンプル測量.ork");
    ASSERT_NE(survey_run.find("start:brevak\n"), std::string::npos) << survey_run;
    const std::string survey_result = test_support::Read_Bytes(result);
    fs::remove(folder / "brevak.xls");
    for (const fs::path& program : {programs.brevak, programs.editor}) {
        SCOPED_TRACE(program.filename().string());
        fs::remove(programs.snapshot);
        const test_support::Run_Ended ended =
            programs.Start(program, soil_entry)->Wait(std::chrono::minutes(1));
        EXPECT_TRUE(ended.in_time) << ended.output;
        EXPECT_EQ(ended.code, 1) << ended.output;
        EXPECT_NE(ended.output.find("入力データチェック|" + result.string() + Replaced + "\n"),
                  std::string::npos)
            << ended.output;
        EXPECT_FALSE(fs::exists(programs.snapshot));
        EXPECT_FALSE(fs::exists(folder / "brevak.xls"));
        EXPECT_EQ(test_support::Read_Bytes(result), survey_result);
    }
    ASSERT_NO_FATAL_FAILURE(programs.Expect_Shown(""));
    ASSERT_NO_FATAL_FAILURE(programs.Expect_Shown(common::Handed_Version_Entry(common::Version_Of(result))));
}

// A version handed on that is empty or no version at all: brevak and nimboEdit say that the version handed
// on cannot be read, naming the file (not that the file was rewritten, which nothing did), show nothing,
// write nothing and end with status 1.
TEST(Calc_Process_Test, AHandedVersionThatCannotBeReadIsToldSo) {
    const test_support::Temp_Folder temp;
    const fs::path folder = temp.Path();
    test_support::Copy_Built_Program_Folder(folder);
    const fs::path result = folder / "data" / "orsen_calc.dat";
    test_support::Write_Bytes(result, test_support::Read_Bytes(fs::path(VALKARO_FIXTURES_DIR) /
                                                               "domain_soku_calc" / "sample_summary.dat"));
    Handed_Programs programs(folder);
    programs.layout = {result.string(), "1"};
    const std::string unreadable = common::Handed_Version_Unreadable_Message(result);
    ASSERT_NE(unreadable.find("渡された版の情報を読み取れませんでした"), std::string::npos);
    for (const char* value : {"", "1:2:x:4"}) {
        for (const fs::path& program : {programs.brevak, programs.editor}) {
            SCOPED_TRACE(program.filename().string() + " given \"" + value + "\"");
            fs::remove(programs.snapshot);
            const test_support::Run_Ended ended =
                programs.Start(program, std::string(common::Handed_Version_Variable) + "=" + value)
                    ->Wait(std::chrono::minutes(1));
            EXPECT_TRUE(ended.in_time) << ended.output;
            EXPECT_EQ(ended.code, 1) << ended.output;
            EXPECT_NE(ended.output.find("入力データチェック|" + unreadable + "\n"), std::string::npos)
                << ended.output;
            EXPECT_EQ(ended.output.find(Replaced), std::string::npos) << ended.output;
            EXPECT_FALSE(fs::exists(programs.snapshot));
            EXPECT_FALSE(fs::exists(folder / "brevak.xls"));
        }
    }
}
#endif

// A table that is not there is told with why, as one that cannot be opened is.
TEST_F(Command_Test, MissingTablesAreToldAtTheEnd) {
    host.table.Set(Generator::Soku, [](Global_Block& gb) {
        gb.Engine_Args.Table_File_Name = "SEKEX-00.bug";
        Sekkei_Buka_Calc(gb);
    });
    Main_calc_Click(*g, host);
    const std::string table = (folder / "roro17" / "SEKEX-00.bug").string();
    EXPECT_EQ(std::count(host.events.begin(), host.events.end(),
                         "message:次の歩掛ファイルが読めなかったため、その項目は計算されていません。\n" +
                             table + "（" + table + " がありません。）"),
              1);
}

// A table that another program kept writing over while the run waited for it to stand still is told with
// the others not read, and why: that it kept changing.
TEST_F(Command_Test, ATableThatKeptChangingIsToldSo) {
    const test_support::Steady_Read_Times_Scope quick(test_support::Quick_Steady_Reads);
    const fs::path table = folder / "roro17" / "SEKEX-00.bug";
    fs::create_directories(table.parent_path());
    test_support::Write_Bytes(table, "ver\r\n");
    common::Set_Steady_Read_Hook([&](const fs::path& read) {
        if (read.filename() == table.filename())
            test_support::Write_Bytes(read, test_support::Read_Bytes(read) + "\r\n");
    });
    host.table.Set(Generator::Soku, [](Global_Block& gb) {
        gb.Engine_Args.Table_File_Name = "SEKEX-00.bug";
        Sekkei_Buka_Calc(gb);
    });
    Main_calc_Click(*g, host);
    common::Set_Steady_Read_Hook({});
    int told = 0;
    for (const auto& e : host.events)
        if (e.rfind("message:次の歩掛ファイルが読めなかったため、その項目は計算されていません。\n", 0) == 0 &&
            e.find("SEKEX-00.bug（書き換えが続いていたため読めませんでした）") != std::string::npos)
            ++told;
    std::string events;
    for (const auto& e : host.events) events += e + "\n";
    EXPECT_EQ(told, 1) << events;
}

TEST_F(Command_Test, UnpricedEntriesAreToldOnceAtTheEnd) {
    host.table.Set(Generator::Soku, [](Global_Block& gb) {
        Note_Unpriced_Entry(gb, "橋梁上部工: 鋼種 17");
        Note_Unpriced_Entry(gb, "橋梁上部工: 鋼種 17");
    });
    Main_calc_Click(*g, host);
    int told = 0;
    for (const auto& e : host.events) {
        if (e.find("計算されていません。\n橋梁上部工: 鋼種 17") != std::string::npos) ++told;
        EXPECT_EQ(e.find("鋼種 17\n橋梁上部工"), std::string::npos) << e;
    }
    EXPECT_EQ(told, 1);
}

// A list left unchosen on a ticked item is told after the run in a message of its own, once for each entry
// and list, with what the entry took; an entry that was not priced names none of its lists, and nothing of
// one entry's reaches the next.
TEST_F(Command_Test, ListsLeftUnchosenAreToldOnceForTheEntriesPriced) {
    host.table.Set(Generator::Sekkei, [](Global_Block& gb) {
        Calc_Item_Record& c = gb.Calc_Item;
        auto entry = [&](const char* title, double qty) {
            c.Domain_Name = "設計業務";
            c.Row_Name = "道路設計";
            c.Sheet_Title = title;
            c.Type_Code = "$T001";
            c.Base_Qty = qty;
            c.Value_48 = 1;
        };
        const Unchosen_List lanes[] = {{"車線数（1行目）", "「7～8=10%」の率 +10%"}};
        for (int line = 0; line < 2; ++line) {
            entry("道路予備設計（Ａ）", 3);
            Note_Unchosen_Lists(gb, "道路設計", lanes);
            EXPECT_TRUE(Entry_Quantity_Priced(gb, "道路設計"));
            EXPECT_TRUE(Calc_Item_Write(gb).written);
        }
        entry("道路詳細設計（Ａ）", -1);
        Note_Unchosen_Lists(gb, "道路設計", lanes);
        EXPECT_FALSE(Entry_Quantity_Priced(gb, "道路設計"));
        entry("道路詳細設計（Ｂ）", 1);
        EXPECT_TRUE(Calc_Item_Write(gb).written);
    });
    Main_calc_Click(*g, host);
    std::vector<std::string> told;
    for (const auto& e : host.events)
        if (e.starts_with("message:次の項目は、選択されていない")) told.push_back(e);
    EXPECT_EQ(
        told,
        (std::vector<std::string>{
            "message:次の項目は、選択されていない一覧があるため、次のとおり計算しました。ほかの値で"
            "計算する場合は、入力画面で選択してから計算し直してください。\n設計業務 道路設計「道路予備"
            "設計（Ａ）」: 車線数（1行目）が未選択のため「7～8=10%」の率 +10%で計算しました（入力画面「道路"
            "設計」）"}));
}

// A quantity or a rate that cannot be priced and a material without a price are told after the run, each
// once, in one message of its own kind, by item, form and code.
TEST_F(Command_Test, RefusedQuantitiesAndRatesAndMaterialsWithoutAPriceAreToldOnceAtTheEnd) {
    host.table.Set(Generator::Soku, [](Global_Block& gb) {
        for (int pass = 0; pass < 2; ++pass) {
            Calc_Item_Record& c = gb.Calc_Item;
            c.Domain_Name = "地質業務";
            c.Row_Name = "機械ボーリング";
            c.Sheet_Title = "粘土.シルト:-10ｍ× 2箇所";
            c.Base_Qty = -20;
            EXPECT_FALSE(Entry_Quantity_Priced(gb, "機械ボーリング"));
            c.Domain_Name = "地質業務";
            c.Row_Name = "機械ボーリング";
            c.Sheet_Title = "粘土.シルト: 10ｍ× 2箇所";
            EXPECT_EQ(Material_Price_Of_Code(gb, "", "コアチューブ"), 0);
            EXPECT_FALSE(Rate_Priced(gb, "地質業務 諸経費", "条件入力", Tech_Expense_Rate, -40));
        }
    });
    Main_calc_Click(*g, host);
    std::vector<std::string> told;
    for (const auto& e : host.events)
        if (e.starts_with("message:次の")) told.push_back(e);
    EXPECT_EQ(
        told,
        (std::vector<std::string>{
            "message:次の項目は計算されていません。\n地質業務 機械ボーリング「粘土.シルト:-10ｍ× 2箇所」: "
            "数量 -20 が負の数のため計上していません（入力画面「機械ボーリング」）\n地質業務 諸経費: "
            "技術経費率 -40 "
            "が負の数のため計上していません（入力画面「条件入力」）",
            "message:次の材料は単価がないため、0 円として計算しました。\n地質業務 "
            "機械ボーリング「粘土.シルト: "
            "10ｍ× 2箇所」: コアチューブ 材料コードがありません"}));
}

// An entry whose correction factor came to 0, priced at 1, is told after the run once, with its factor.
TEST_F(Command_Test, AFactorPricedAt1ForComingTo0IsToldOnceAtTheEnd) {
    host.table.Set(Generator::Soku, [](Global_Block& gb) {
        for (const double factor : {0.0, 0.0, 0.8, 1.0}) {
            gb.Calc_Item.Domain_Name = "設計業務";
            gb.Calc_Item.Row_Name = "ほ場整備　基本設計";
            gb.Calc_Item.Sheet_Title = "現地踏査";
            Note_Factor_Priced_As_One(gb, factor);
        }
        gb.Calc_Item.Sheet_Title = "照査";
        Note_Factor_Priced_As_One(gb, 0.001);
    });
    Main_calc_Click(*g, host);
    std::vector<std::string> told;
    for (const auto& e : host.events)
        if (e.starts_with("message:次の")) told.push_back(e);
    EXPECT_EQ(told, (std::vector<std::string>{
                        "message:次の項目は、補正係数が 0（小数第 2 位までで 0 のものを含む）のため、補正係数 1 "
                        "として計算しました。補正する場合は、入力画面で 0 以外の補正を入力してから計算し直して"
                        "ください。\n設計業務 ほ場整備　基本設計「現地踏査」: 補正係数 0\n設計業務 ほ場整備　"
                        "基本設計「照査」: 補正係数 0.001"}));
}

// What priced nothing is told after the run in messages of its own kinds, each once: a table not read with
// the entries it left out under it, the rows whose quantity found no work item, the headings ticked with a
// quantity and nothing under them.
TEST_F(Command_Test, WhatATypedQuantityOrAMissingTableLeftOutIsToldByItem) {
    host.table.Set(Generator::Soku, [](Global_Block& gb) {
        for (const char* title : {"道路予備設計（Ａ）", "道路予備設計（Ａ）", "道路詳細設計（Ａ）"}) {
            gb.Calc_Item.Domain_Name = "設計業務";
            gb.Calc_Item.Row_Name = "道路設計";
            gb.Calc_Item.Sheet_Title = title;
            gb.Engine_Args.Table_File_Name = "SEKEX-00.bug";
            Sekkei_Buka_Calc(gb);
        }
        for (int pass = 0; pass < 2; ++pass) {
            Note_Row_Without_Work(
                gb, "水道業務 開削工法 小口径 布設替詳細設計「布設替詳細設計 300㎜」 1行目（延長 1250.5ｍ）",
                "開削工法", Missing_Work::Unconfirmed);
            Note_Row_Without_Work(gb, "設計業務 Ⅲ．排水路 1行目（延長 2km）", "水路工",
                                  Missing_Work::Cleared);
            Note_Heading_Without_Items(
                gb, "公園業務 街区公園 基本計画（面積 1ha）: 作業項目が選ばれていません", "公園種別");
        }
    });
    Main_calc_Click(*g, host);
    std::vector<std::string> told;
    for (const auto& e : host.events)
        if (e.starts_with("message:次の")) told.push_back(e);
    const std::string table = (folder / "roro17" / "SEKEX-00.bug").string();
    EXPECT_EQ(
        told,
        (std::vector<std::string>{
            "message:次の歩掛ファイルが読めなかったため、その項目は計算されていません。\n" + table + "（" +
                table + " がありません。）\n　・設計業務 道路設計「道路予備設計（Ａ）」\n" +
                "　・設計業務 道路設計「道路詳細設計（Ａ）」",
            "message:次の行は数量が入力されていますが、作業項目がないため計算されていません。\n"
            "水道業務 開削工法 小口径 布設替詳細設計「布設替詳細設計 300㎜」 1行目（延長 1250.5ｍ）: "
            "補正・作業項目入力が確定していないため計上していません（入力画面「開削工法」）\n"
            "設計業務 Ⅲ．排水路 1行目（延長 2km）: "
            "作業項目がすべて外されているため計上していません（入力画面「水路工」）",
            "message:次の項目はチェックされ数量が入力されていますが、計算する項目が選ばれていないため計算さ"
            "れていません。\n公園業務 街区公園 基本計画（面積 1ha）: "
            "作業項目が選ばれていません（入力画面「公園種別」）"}));
}

TEST_F(Command_Test, OpenResultCopiesWithoutTakingTheProjectPath) {
    g->Project_Path = "/p/project.ork";
    host.chosen.reset();
    Edit_open_Click(*g, host);
    EXPECT_EQ(g->Project_State, 0);  // cancelled: nothing changed
    EXPECT_EQ(host.events, std::vector<std::string>{"open:Editデータ (*.dat)|*.dat|"});
    Write("other/x.dat", "chosen result");
    Write("data/orsensettei.ini", "1\r\n表示名\r\n");
    host.chosen = folder / "other" / "x.dat";
    host.events.clear();
    Edit_open_Click(*g, host);
    EXPECT_EQ(g->Project_State, 2);
    EXPECT_EQ(g->Project_Path, "/p/project.ork");
    EXPECT_EQ(Result_Text(), "chosen result");
    EXPECT_EQ(host.events[1], "close_editor");
    EXPECT_EQ(host.events[2], "enable");
    EXPECT_EQ(host.events[3], "caption:表示名");
}

// An editor of the result file that is still there after the close request would write its older
// statement over a new one when it closes: the commands that replace the result file write nothing then,
// say why, and start nothing.
TEST_F(Command_Test, NothingReplacesTheResultWhileAnEditorIsLeft) {
    Write("data/orsen_calc.dat", "the editor's statement");
    Write("data/業務A.dat", "earlier");
    Write("other/x.dat", "chosen result");
    g->Initial_Settings.Option(10) = 1;
    host.editor_closes = false;
    host.chosen = folder / "other" / "x.dat";
    const std::string refused = "message:nimboEditを終了してください。";
    Main_calc_Click(*g, host);
    EXPECT_EQ(host.events, (std::vector<std::string>{"close_editor", refused}));
    host.events.clear();
    Edit_open_Click(*g, host);
    EXPECT_EQ(host.events,
              (std::vector<std::string>{"open:Editデータ (*.dat)|*.dat|", "close_editor", refused}));
    EXPECT_EQ(Result_Text(), "the editor's statement");
}

// An earlier or a chosen result that cannot be put in place (a folder stands at the result file's name) is
// not handed on as if it were: the reason is told and nothing is started, after the answer No to the
// question to calculate again as after "Ｅｄｉｔで開く".
TEST_F(Command_Test, AResultThatCannotBePutInPlaceIsNotHandedOn) {
    fs::create_directories(folder / "data" / "orsen_calc.dat");
    Write("data/業務A.dat", "earlier");
    Write("other/x.dat", "chosen result");
    g->Initial_Settings.Option(10) = 1;
    host.answer = false;
    Main_calc_Click(*g, host);
    host.chosen = folder / "other" / "x.dat";
    Edit_open_Click(*g, host);
    std::vector<std::string> told;
    for (const std::string& e : host.events) {
        EXPECT_EQ(e.rfind("start:", 0), std::string::npos) << e;
        if (e.starts_with("message:")) told.push_back(e.substr(0, e.find('\n')));
    }
    EXPECT_EQ(told, (std::vector<std::string>{"message:前回の計算結果をデータフォルダに戻せませんでした。",
                                              "message:計算結果をコピーできませんでした。"}));
}

// The copy beside a project file is its earlier result only when it is the copy the project was saved with:
// a project that notes no copy, or another one, leaves the copy where it stands, says why, and hands nothing
// on; one that notes none (a file of an earlier version, a shipped sample) takes it as it always did. (A
// project saved where another's file stood took that project's copy as its own result.)
TEST_F(Command_Test, OnlyTheCopyTheProjectWasSavedWithIsItsEarlierResult) {
    g->Initial_Settings.Option(10) = 1;
    Write("nimboEdit", "");
    const fs::path project = folder / "p" / "工事.ork", copy = folder / "p" / "工事.dat";
    Write("p/工事.ork", "");
    Write("p/工事.dat", "磁気探査の業務の計算結果\r\n");
    g->Project_Path = project.string();
    const std::string standing = "データフォルダの計算結果\r\n";
    const std::string not_its = copy.string() + " は、業務データ " + project.string() +
                                " といっしょに保存された計算結果のコピーではありません（業務データ";
    const std::string left =
        "）。ほかの業務のコピーか、あとから置かれたファイルのため、この業務の前回の計算結果"
        "として取り込みませんでした。";
    struct Case {
        const char* name;
        owner::Result_Copy_Note note;
        std::string told;  // empty when the copy is taken and handed on
    };
    const std::string beside = test_support::Read_Bytes(copy);
    const Case cases[] = {
        {"noted as saved with it", owner::Copy_Note_For(beside), ""},
        {"no note (an earlier version's file)", {}, ""},
        {"saved without a copy", owner::No_Copy_Note(), not_its + "は計算結果のコピーなしで保存されています" + left},
        {"saved with another copy", owner::Copy_Note_For("地質調査の業務の計算結果\r\n"),
         not_its + "を保存したときの計算結果のコピーとは内容が異なります" + left},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Put_As_Another_Projects(folder, standing));
        owner::Set_Copy_Note(*g, c.note);
        host.answer = false;
        host.events.clear();
        Main_calc_Click(*g, host);
        EXPECT_EQ(host.events[1], "yes_no:再度計算を行います、前回の計算結果は上書されます|委託計算");
        EXPECT_EQ(host.events.back(), c.told.empty() ? "start:nimboEdit" : "message:" + c.told);
        EXPECT_EQ(test_support::Read_Bytes(Result_Path()), c.told.empty() ? beside : standing);
        EXPECT_EQ(owner::Is_Own(owner::Standing_Of(owner::Read_Facts(Result_Path(), folder, host.Result_Project(*g)))),
                  c.told.empty());
    }
}

// Before a copy is put over the data folder's result (計算表示 > いいえ, Ｅｄｉｔで開く), a let-go project's
// edited result, saved nowhere, is asked about, naming whose it is; kept (はい), nothing is put in place or
// started. A copy that would not be taken is no reason to ask.
TEST_F(Command_Test, ACopyGoesOverTheResultOnlyAsTheEstimatorLetsAnEditedResultGo) {
    g->Initial_Settings.Option(10) = 1;
    Write("nimboEdit", "");
    Write("data/業務A.dat", "earlier");
    Write("other/x.dat", "chosen result");
    host.chosen = folder / "other" / "x.dat";
    const std::string whose = "yes_no:" + Result_Path() + " は、業務データ " + (folder / "p" / "業務B.ork").string();
    const auto asked = [&](const std::string& event, const std::string& coming, const std::string& kept) {
        EXPECT_TRUE(event.starts_with(whose)) << event;
        EXPECT_NE(event.find("はい：この計算結果を残します。" + kept + "\nいいえ：" + coming + " で置き換えます。"),
                  std::string::npos)
            << event;
    };
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "kept" : "let go");
        ASSERT_NO_FATAL_FAILURE(Put_As_Another_Projects(folder, Another_Statement()));
        ASSERT_NO_FATAL_FAILURE(test_support::Adjust_As_NimboEdit(Result_Path(), 345679));
        const std::string adjusted = Result_Text();
        host.replies = {false, keep};
        host.events.clear();
        Main_calc_Click(*g, host);
        asked(host.events[2], (folder / "data" / "業務A.dat").string(), "前回の計算結果は表示しません。");
        EXPECT_EQ(host.events.back(), keep ? host.events[2] : "start:nimboEdit");
        EXPECT_EQ(Result_Text(), keep ? adjusted : "earlier");

        ASSERT_NO_FATAL_FAILURE(Put_As_Another_Projects(folder, Another_Statement()));
        ASSERT_NO_FATAL_FAILURE(test_support::Adjust_As_NimboEdit(Result_Path(), 345679));
        host.replies = {keep};
        host.events.clear();
        Edit_open_Click(*g, host);
        asked(host.events[2], host.chosen->string(), "Ｅｄｉｔで開くのをやめます。");
        EXPECT_EQ(Result_Text(), keep ? adjusted : "chosen result");
    }
    // A copy that is not the project's is told, unasked.
    ASSERT_NO_FATAL_FAILURE(Put_As_Another_Projects(folder, Another_Statement()));
    ASSERT_NO_FATAL_FAILURE(test_support::Adjust_As_NimboEdit(Result_Path(), 345679));
    owner::Set_Copy_Note(*g, owner::No_Copy_Note());
    host.answer = false;
    host.events.clear();
    Main_calc_Click(*g, host);
    ASSERT_EQ(host.events.size(), 3u);
    EXPECT_EQ(host.events[1], "yes_no:再度計算を行います、前回の計算結果は上書されます|委託計算");
    EXPECT_TRUE(host.events[2].starts_with("message:")) << host.events[2];
}

// One command asks one question. Where the open project's own result holds an adjustment saved nowhere,
// its question stands in place of 「計算を開始します。」 and of 「再度計算を行います…」 alike, by the menu in
// either type and by the toolbar: いいえ, Return's answer, hands the adjustment on as it stands, はい
// calculates over it. Another project's adjustment is asked about in place of 「計算を開始します。」, and
// after 再度計算 > はい. (The own adjustment was calculated over after 「計算を開始します。」 alone, and
// another's was asked about after it as a second question.)
TEST_F(Command_Test, AnAdjustmentSavedNowhereIsAskedAboutInPlaceOfTheStartQuestion) {
    Write("nimboEdit", "");
    const std::string again = "yes_no:再度計算を行います、前回の計算結果は上書されます|委託計算";
    const std::string own = "yes_no:" + owner::Own_Adjustment_Question(Result_Path(), "業務A") + "|委託計算";
    const std::string others = "the question about 業務B's adjustment";
    constexpr auto menu = Rerun_Question::Detail_Type, toolbar = Rerun_Question::Either_Type;
    struct Case {
        const char* name;
        int type;
        bool earlier;  // a copy beside the project
        Rerun_Question rerun;
        bool own_adjusted;  // else another project's adjustment stands there
        bool yes;           // the answer to the own adjustment's question, or to calculating again
        bool keep;          // the answer to the question about another's adjustment
        std::vector<std::string> asked;
        bool calculated;
    };
    const Case cases[] = {
        {"own, detail, menu, no copy, いいえ", 1, false, menu, true, false, false, {own}, false},
        {"own, detail, menu, a copy, いいえ", 1, true, menu, true, false, false, {own}, false},
        {"own, detail, menu, a copy, はい", 1, true, menu, true, true, false, {own}, true},
        {"own, summary, menu, いいえ", 0, true, menu, true, false, false, {own}, false},
        {"own, summary, toolbar, いいえ", 0, true, toolbar, true, false, false, {own}, false},
        {"own, summary, toolbar, はい", 0, false, toolbar, true, true, false, {own}, true},
        {"another's, summary, menu, kept", 0, false, menu, false, true, true, {others}, false},
        {"another's, summary, menu, let go", 0, false, menu, false, true, false, {others}, true},
        {"another's, detail, menu, a copy, はい, let go",
         1,
         true,
         menu,
         false,
         true,
         false,
         {again, others},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g->Initial_Settings.Option(10) = static_cast<std::int16_t>(c.type);
        fs::remove(folder / "data" / "業務A.dat");
        if (c.own_adjusted) {
            // The project's own calculation, adjusted in nimboEdit.
            host.answer = true;
            host.replies.clear();
            Main_calc_Click(*g, host);
        } else {
            ASSERT_NO_FATAL_FAILURE(Put_As_Another_Projects(folder, Another_Statement()));
        }
        ASSERT_NO_FATAL_FAILURE(test_support::Adjust_As_NimboEdit(Result_Path(), 345679));
        const std::string adjusted = Result_Text();
        if (c.earlier) Write("data/業務A.dat", "earlier");
        host.answer = c.yes;
        host.replies.clear();
        // はい keeps another's adjustment.
        if (!c.own_adjusted)
            host.replies = c.asked.size() == 2 ? std::deque<bool>{c.yes, c.keep} : std::deque<bool>{c.keep};
        host.events.clear();
        Main_calc_Click(*g, host, c.rerun);
        std::vector<std::string> asked;
        for (const std::string& e : host.events)
            if (e.starts_with("yes_no:") || e.starts_with("ok_cancel:"))
                asked.push_back(e.starts_with("yes_no:" + Result_Path() + " は、業務データ ") ? others : e);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(Result_Text() != adjusted, c.calculated);
        // Kept, the own adjustment is handed on as it stands; another's, nothing is.
        EXPECT_EQ(host.events.back().starts_with("start:"), c.calculated || c.own_adjusted)
            << host.events.back();
    }
}

// The earlier result is the copy a save of the project writes beside it, whatever the project's name: a
// project saved as "projQ" has its copy in "projQ.dat", not in "p.dat", which may be another project's.
TEST_F(Command_Test, EarlierResultPath) {
    const auto earlier = [&] { return owner::Copy_Path(test_support::Open_Project_Of(*g, {}, false, {}, false)); };
    for (const char* project : {"/p/q/工事.ork", "/p/q/projQ", "/p/q/abcdefgh.x", "/p/q.r/s"}) {
        g->Project_Path = project;
        EXPECT_EQ(earlier(), owner::Result_Copy_Name(project)) << project;
    }
    g->Project_Path = "/p/q/工事.ork";
    EXPECT_EQ(earlier(), fs::path("/p/q/工事.dat"));
    g->Project_Path = "/p/q/projQ";
    EXPECT_EQ(earlier(), fs::path("/p/q/projQ.dat"));
    g->Project_Path.clear();
    EXPECT_EQ(earlier(), folder / "data" / "業務A.dat");
}

TEST_F(Command_Test, ProgramThatCannotStartIsReported) {
    host.start_ok = false;
    Excel_out_Click(*g, host);
    ASSERT_EQ(host.events.size(), 2u);
    EXPECT_NE(host.events[1].find("brevak を起動できませんでした。"), std::string::npos);
}

}  // namespace
