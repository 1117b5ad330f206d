// brevak's window offscreen: the command line, the build and its preview, what ends the program with a
// message (a command line it cannot use, a result file it cannot read, a failed build, the second instance),
// 保存 and 終了 with what they write, and pictures of the window and the built sheets.
#include "excel_output/forms/frm_excel_output.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/file_replace.h"
#include "common/file_version.h"
#include "common/regular_file.h"
#include "platform/process/instance_lock.h"
#include "platform/process/process.h"
#include "platform/workbook/xlsx.h"
#include "platform/workbook_view/sheet_view.h"
#include "support/boxes_answered.h"
#include "support/font_cache_leaks.h"
#include "support/other_user.h"
#include "support/qt_app.h"
#include "support/rate_template.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

const fs::path Program_Dir = fs::path(VALKARO_PROGRAM_DIR);
const fs::path Pictures = Program_Dir.parent_path() / "tests";
const fs::path Sample = fs::path(VALKARO_FIXTURES_DIR) / "domain_soku_calc" / "sample_summary.dat";

struct Launch {
    test_support::Temp_Folder folder;
    std::vector<std::vector<std::string>> previews;
    std::vector<std::string> messages;  // "title|text"
    std::string chosen;
    std::unique_ptr<brevak::frmEXCEL> form;

    explicit Launch(const std::string& command_line) {
        test_support::Lasting_App();
        fs::copy_file(Program_Dir / "brevak.org", folder.Path() / "brevak.org");
        form = std::make_unique<brevak::frmEXCEL>(command_line, folder.Path());
        form->Set_Instance_Test([] { return true; });
        form->Set_Preview([this](workbook::Workbook&, const std::vector<std::string>& sheets) {
            previews.push_back(sheets);
        });
        form->Set_Name_Dialog([this] { return chosen; });
        form->Set_Message_Box([this](const std::string& title, const std::string& text, editor_excel::Message_Icon) {
            messages.push_back(title + "|" + text);
        });
    }
};

std::vector<std::string> Sheets_Of(const fs::path& file) {
    workbook::Read_Result read = workbook::Read_Xlsx_File(file);
    EXPECT_TRUE(read.ok()) << read.message;
    return read.ok() ? read.book->Sheet_Names() : std::vector<std::string>{};
}

TEST(BrevakWindow, CommandLineBuildsAndPreviewsTheLayout) {
    Launch launch(Sample.string() + " 2");
    ASSERT_TRUE(launch.form->Form_Load()) << (launch.messages.empty() ? "" : launch.messages[0]);
    EXPECT_EQ(launch.form->State().Excel_Layout, 2);
    EXPECT_EQ(launch.form->State().Result_Path, Sample.string());
    ASSERT_EQ(launch.previews.size(), 1u);
    EXPECT_EQ(launch.previews[0], (std::vector<std::string>{"表紙", "計算書"}));
    EXPECT_FALSE(launch.form->CommandEP->isHidden());
    EXPECT_TRUE(launch.form->ProgressBar1->isHidden());
    EXPECT_TRUE(launch.form->LblName->text().startsWith(QStringLiteral("計算完了【総括－明細－単価：Page ")));
    launch.form->CommandEP_Click();  // again: 表紙 is found, nothing renamed
    ASSERT_EQ(launch.previews.size(), 2u);
    EXPECT_NE(launch.form->Book()->Find_Sheet("表書"), nullptr);  // the portrait cover stays unrenamed
    launch.form->show();
    launch.form->grab().save(QString::fromStdString((Pictures / "brevak_window.png").string()));
    for (const char* sheet : {"表紙", "計算書"}) {
        QImage page = workbook_view::Page_Image(*launch.form->Book()->Find_Sheet(sheet), 0, 60);
        ASSERT_FALSE(page.isNull()) << sheet;
        page.save(QString::fromStdString((Pictures / ("brevak_" + std::string(sheet) + ".png")).string()));
    }
}

// The new layout from the surveying sample's detail file: 計算書 alone is previewed and saved.
TEST(BrevakWindow, NewLayoutPreviewsAndSavesTheStatementAlone) {
    const fs::path detail = Sample.parent_path() / "sample_detail.dat";
    Launch launch(detail.string() + " 3");
    ASSERT_TRUE(launch.form->Form_Load()) << (launch.messages.empty() ? "" : launch.messages[0]);
    EXPECT_TRUE(launch.messages.empty()) << launch.messages[0];
    ASSERT_EQ(launch.previews.size(), 1u);
    EXPECT_EQ(launch.previews[0], (std::vector<std::string>{"計算書"}));
    EXPECT_TRUE(launch.form->LblName->text().startsWith(QStringLiteral("計算完了【総括－明細－単価：Page ")));
    workbook::Sheet& statement = *launch.form->Book()->Find_Sheet("計算書");
    // Cover page, summary page, the first statement page and the first unit-price table.
    int first_table = 0;
    for (int row = 1; row <= 32767 && first_table == 0; ++row)
        if (statement.Get_Formula(row, 1).rfind("第 ", 0) == 0) first_table = (row - 1) / 25;
    ASSERT_GT(first_table, 2);
    for (int page : {0, 1, 2, first_table}) {
        QImage image = workbook_view::Page_Image(statement, page, 60);
        ASSERT_FALSE(image.isNull()) << page;
        image.save(QString::fromStdString((Pictures / ("brevak_3_page" + std::to_string(page + 1) + ".png")).string()));
    }
    launch.chosen = (launch.folder.Path() / "job").string();
    launch.form->CommandEN_Click();
    EXPECT_TRUE(launch.form->Ended());
    EXPECT_EQ(Sheets_Of(launch.folder.Path() / "job.xlsx"), (std::vector<std::string>{"計算書"}));
}

// As the program starts: the window is on the screen with the build's opening (no buttons, the progress at
// nought) before the result file is read, and the build follows that first frame; what it answers is told.
TEST(BrevakWindow, TheBuildFollowsTheWindowsFirstFrame) {
    struct Case {
        const char* name;
        fs::path result;
        bool built;
        std::size_t previews;
    };
    const Case cases[] = {
        {"sample", Sample, true, 1},
        {"missing file", Sample.parent_path() / "no_such_result.dat", false, 0},
    };
    for (const Case& c : cases) {
        Launch launch(c.result.string() + " 1");
        ASSERT_TRUE(launch.form->Form_Start()) << c.name;
        std::vector<bool> told;
        launch.form->Build_After_First_Paint([&told](bool built) { told.push_back(built); });
        EXPECT_TRUE(launch.form->isVisible()) << c.name;
        EXPECT_TRUE(launch.form->CommandEE->isHidden()) << c.name;
        EXPECT_FALSE(launch.form->ProgressBar1->isHidden()) << c.name;
        EXPECT_EQ(launch.form->ProgressBar1->value(), 0) << c.name;
        EXPECT_EQ(launch.form->Book(), nullptr) << c.name;
        EXPECT_TRUE(launch.form->State().Model.Estimate_Tables.size() <= 1) << c.name;
        QElapsedTimer clock;
        clock.start();
        while (told.empty() && clock.elapsed() < 20000) QApplication::processEvents(QEventLoop::AllEvents, 50);
        ASSERT_EQ(told, std::vector<bool>{c.built}) << c.name;
        EXPECT_EQ(launch.form->Book() != nullptr, c.built) << c.name;
        EXPECT_EQ(launch.previews.size(), c.previews) << c.name;
        EXPECT_EQ(launch.form->CommandEE->isHidden(), !c.built) << c.name;
        EXPECT_EQ(launch.messages.size(), c.built ? 0u : 1u) << c.name;
        launch.form->hide();
    }
}

// A command line that names no result file and layout 1 to 3 is refused with what brevak expects and what
// it was given, before anything is built.
TEST(BrevakWindow, CommandLinesWithoutResultAndLayoutAreRefused) {
    const std::string sample = Sample.string();
    const std::pair<std::string, std::string> cases[] = {
        {"", "（なし）"},
        {"xyz", "「xyz」"},
        {" 1", "「 1」"},                         // no path
        {sample + " 9", "「" + sample + " 9」"},  // a layout it does not know
        {sample + " 0", "「" + sample + " 0」"},
        {sample + "1", "「" + sample + "1」"},  // no blank before the digit
    };
    for (const auto& [command_line, given] : cases) {
        Launch launch(command_line);
        EXPECT_FALSE(launch.form->Form_Load()) << command_line;
        EXPECT_TRUE(launch.form->Ended()) << command_line;
        ASSERT_EQ(launch.messages.size(), 1u) << command_line;
        EXPECT_EQ(launch.messages[0],
                  "ＥＸＣＥＬ出力|起動のしかたが正しくありません。\n"
                  "結果ファイルのパスに続けて、空白と出力様式の数字（1、2 または 3）を指定してください。\n"
                  "指定されたもの：" +
                      given);
        EXPECT_TRUE(launch.previews.empty()) << command_line;
        EXPECT_FALSE(fs::exists(launch.folder.Path() / "brevak.xls")) << command_line;
    }
}

// A detail-type result given to layout 1 or 2 is refused before anything is built, saying what it is and
// what takes it; layout 3 builds it.
TEST(BrevakWindow, ADetailStatementIsRefusedToLayoutsOneAndTwo) {
    const fs::path detail = Sample.parent_path() / "sample_detail.dat";
    for (const char* layout : {"1", "2"}) {
        Launch launch(detail.string() + " " + layout);
        EXPECT_FALSE(launch.form->Form_Start()) << layout;
        EXPECT_TRUE(launch.form->Ended()) << layout;
        EXPECT_EQ(
            launch.messages,
            std::vector<std::string>{"ＥＸＣＥＬ出力|" + detail.string() +
                                     "\nは明細タイプの計算書です。出力様式 1（縦）と 2（横）は集計タイプの"
                                     "計算書だけを作成します。\n明細タイプの計算書は nimboEdit で開くか、"
                                     "出力様式 3 で作成してください。"})
            << layout;
        EXPECT_TRUE(launch.previews.empty()) << layout;
        EXPECT_EQ(launch.form->Book(), nullptr) << layout;
        EXPECT_FALSE(fs::exists(launch.folder.Path() / "brevak.xls")) << layout;
    }
    Launch launch(detail.string() + " 3");
    ASSERT_TRUE(launch.form->Form_Load()) << (launch.messages.empty() ? "" : launch.messages[0]);
    EXPECT_TRUE(launch.messages.empty());
}

// Started by a calculation that handed its result on: the workbook is built only from the file of the
// version handed on. Another put in its place before the start (a detail statement, which layouts 1 and 2
// would refuse, is not told of as one) or between the start and the build is not built: the window says so
// in the calculation's words and the program ends. Left as handed on, it is built as always.
TEST(BrevakWindow, OnlyTheResultACalculationHandedOnIsBuilt) {
    const fs::path detail = Sample.parent_path() / "sample_detail.dat";
    struct Case {
        const char* when;
        const char* layout;
    };
    for (const Case& c : {Case{"never", "1"}, Case{"before the start", "1"}, Case{"before the build", "3"}}) {
        SCOPED_TRACE(c.when);
        test_support::Temp_Folder files;
        const fs::path result = files.Write("data/orsen_calc.dat", test_support::Read_Bytes(Sample));
        Launch launch(result.string() + " " + c.layout);
        launch.form->Set_Handed_Result(common::Version_Of(result));
        const auto replace = [&] {
            ASSERT_TRUE(common::Replace_File_Whole(result, test_support::Read_Bytes(detail)).ok);
        };
        if (std::string(c.when) == "before the start") replace();
        const bool started = launch.form->Form_Start();
        if (std::string(c.when) == "before the build") replace();
        const bool built = started && launch.form->Form_Build();
        if (std::string(c.when) == "never") {
            EXPECT_TRUE(built);
            EXPECT_TRUE(launch.messages.empty());
            EXPECT_EQ(launch.previews.size(), 1u);
            continue;
        }
        EXPECT_TRUE(started);
        EXPECT_FALSE(built);
        EXPECT_TRUE(launch.form->Ended());
        EXPECT_EQ(launch.messages, std::vector<std::string>{"入力データチェック|" +
                                                            common::Handed_File_Replaced_Message(result)});
        EXPECT_TRUE(launch.previews.empty());
        EXPECT_EQ(launch.form->Book(), nullptr);
    }
}

// A result file that cannot be read: the window's message, then why, in the words nimboEdit uses for the
// same file.
TEST(BrevakWindow, ReadErrorsSayWhy) {
    test_support::Temp_Folder files;
    const fs::path missing = files / "nowhere" / "orsen_calc.dat";
    const fs::path folder = files / "folder.dat";
    fs::create_directories(folder);
    std::string header;
    for (int n = 1; n <= 9; ++n) header += "$HEAD" + std::to_string(n) + ",,0,0,0,0,0,0,0,0,0\r\n";
    header += "$HEAD10,,,,0,0,,0,0,0,0\r\n";
    const fs::path malformed = files.Write("malformed.dat", header + "$K001,1,SOKU,$M001,x,ROW\r\n");
    const fs::path bad_byte = files.Write("bad_byte.dat", header + "$K001,1,\x81\x20\r\n");
    const fs::path no_tag = files.Write("no_tag.dat", header + "ABC,1\r\n");
    const std::pair<fs::path, std::string> cases[] = {
        {missing, missing.string() + " がありません。"},
        {folder, folder.string() + " はファイルではなくフォルダです"},
        {malformed, "11 行目：数値の欄に文字があります"},
        {no_tag, "11 行目：表の区分（$K）で始まらない項目があります"},
        {bad_byte, bad_byte.string() + " は Shift-JIS のテキストではありません"},
    };
    for (const auto& [path, reason] : cases) {
        Launch launch(path.string() + " 1");
        EXPECT_FALSE(launch.form->Form_Load()) << path;
        EXPECT_TRUE(launch.form->Ended()) << path;
        ASSERT_EQ(launch.messages.size(), 1u) << path;
        const std::string told =
            "入力データチェック|" + path.string() + "にエラーがありました。終了します。\n";
        EXPECT_EQ(launch.messages[0].substr(0, told.size()), told);
        EXPECT_EQ(launch.messages[0].substr(told.size(), reason.size()), reason) << launch.messages[0];
        EXPECT_TRUE(launch.previews.empty()) << path;
    }
}

// A build that cannot go on ends the program after its message: no template at all, or one that is no
// workbook.
TEST(BrevakWindow, FailedBuildsEndTheProgram) {
    {
        Launch launch(Sample.string() + " 1");
        fs::remove(launch.folder.Path() / "brevak.org");
        EXPECT_FALSE(launch.form->Form_Load());
        EXPECT_TRUE(launch.form->Ended());
        EXPECT_EQ(launch.messages,
                  (std::vector<std::string>{"ＥＸＣＥＬ出力|指定されたファイルがありません。"}));
        EXPECT_TRUE(launch.previews.empty());
    }
    {
        Launch launch(Sample.string() + " 3");
        test_support::Write_Bytes(launch.folder.Path() / "brevak.org", "not a workbook");
        EXPECT_FALSE(launch.form->Form_Load());
        EXPECT_TRUE(launch.form->Ended());
        ASSERT_EQ(launch.messages.size(), 1u);
        EXPECT_EQ(launch.messages[0].rfind("ＥＸＣＥＬ出力|brevak.org", 0), 0u) << launch.messages[0];
        EXPECT_TRUE(launch.previews.empty());
    }
}

TEST(BrevakWindow, SecondInstanceIsRefused) {
    {
        valkaro::platform::Instance_Lock first("brevak_test_lock");
        valkaro::platform::Instance_Lock second("brevak_test_lock");
        EXPECT_TRUE(first.Acquire());
        EXPECT_FALSE(second.Acquire());
    }
    valkaro::platform::Instance_Lock again("brevak_test_lock");
    EXPECT_TRUE(again.Acquire());

    Launch launch(Sample.string() + " 1");
    launch.form->Set_Instance_Test([] { return false; });
    EXPECT_FALSE(launch.form->Form_Load());
    EXPECT_EQ(launch.messages, (std::vector<std::string>{"BREVAK|既に起動されています"}));
}

TEST(BrevakWindow, SaveKeepsCoverAndStatementAndEndWritesTheCopy) {
    {
        Launch launch(Sample.string() + " 1");
        ASSERT_TRUE(launch.form->Form_Load());
        launch.chosen = "";  // cancelled: nothing changes
        launch.form->CommandEN_Click();
        EXPECT_FALSE(launch.form->Ended());
        launch.chosen = (launch.folder.Path() / "no such folder" / "job").string();
        launch.form->CommandEN_Click();
        ASSERT_EQ(launch.messages.size(), 1u);
        EXPECT_NE(launch.messages[0].find("job.xlsx"), std::string::npos) << launch.messages[0];
        EXPECT_FALSE(launch.form->Ended());  // the window stays
        launch.chosen = (launch.folder.Path() / "job").string();
        launch.form->CommandEN_Click();
        EXPECT_TRUE(launch.form->Ended());
        std::vector<std::string> kept = Sheets_Of(launch.folder.Path() / "job.xlsx");
        std::sort(kept.begin(), kept.end());
        std::vector<std::string> expected{"鑑", "計算書"};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(kept, expected);
    }
    {
        Launch launch(Sample.string() + " 1");
        ASSERT_TRUE(launch.form->Form_Load());
        launch.form->CommandEE_Click();
        EXPECT_TRUE(launch.form->Ended());
        const std::vector<std::string> sheets = Sheets_Of(launch.folder.Path() / "brevak.xls");
        EXPECT_EQ(std::count(sheets.begin(), sheets.end(), "代価表"), 0);
        EXPECT_EQ(std::count(sheets.begin(), sheets.end(), "計算書"), 1);
    }
}

// A user's template of the 5 % days ("brevak.go", the shipped source at that rate): in every layout, 終了
// clicked writes "brevak.xls" with every sheet of the template, those the layout does not use too, and none
// of them carries 5 %; 保存 clicked writes its copy without it too.
TEST(BrevakWindow, WhatItWritesFromATemplateOfTheFivePercentDaysCarriesTheRateInForce) {
    const fs::path detail = Sample.parent_path() / "sample_detail.dat";
    for (const int layout : {1, 2, 3}) {
        for (const bool end : {true, false}) {
            SCOPED_TRACE(std::to_string(layout) + (end ? " 終了" : " 保存"));
            Launch launch((layout == 3 ? detail : Sample).string() + " " + std::to_string(layout));
            test_support::Write_Template_At_Rate(launch.folder.Path() / "brevak.go", 5);
            ASSERT_TRUE(launch.form->Form_Load()) << (launch.messages.empty() ? "" : launch.messages[0]);
            launch.form->show();
            launch.chosen = (launch.folder.Path() / "job").string();
            QTest::mouseClick(end ? launch.form->CommandEE : launch.form->CommandEN, Qt::LeftButton);
            EXPECT_TRUE(launch.form->Ended());
            workbook::Read_Result written =
                workbook::Read_Xlsx_File(launch.folder.Path() / (end ? "brevak.xls" : "job.xlsx"));
            ASSERT_TRUE(written.ok()) << written.message;
            if (end) {
                EXPECT_NE(written.book->Find_Sheet("フリータイプ横"), nullptr);
            }
            EXPECT_EQ(test_support::Places_Of_Rate(*written.book, 5), std::vector<std::string>{});
        }
    }
}

// A workbook that its owner and its group write, in a program folder every user may write, saved over by one
// who may keep neither (root without the right to give files away): the save goes through, keeps the file's
// permission bits, and the window tells in a box of its own, under its caption and with the information
// icon, who can no longer write the file; then it ends. So for the copy 保存 writes and for "brevak.xls",
// which 終了 writes.
TEST(BrevakWindow, ASaveThatLeftTheWorkbooksWritersOutSaysWho) {
    if (!test_support::Other_User_Available())
        GTEST_SKIP() << "needs root to save as a user who cannot keep the owner";
    struct Case {
        const char* others;  // the workbook of nobody's that is saved over
        void (brevak::frmEXCEL::*button)();
        const char* picture;  // of the box
    };
    for (const Case& c : {Case{"job.xlsx", &brevak::frmEXCEL::CommandEN_Click, "brevak_save_notice.png"},
                          Case{"brevak.xls", &brevak::frmEXCEL::CommandEE_Click, "brevak_end_notice.png"}}) {
        SCOPED_TRACE(c.others);
        test_support::Lasting_App();
        test_support::Temp_Folder folder;
        test_support::Share_Folder(folder.Path());
        fs::copy_file(Program_Dir / "brevak.org", folder.Path() / "brevak.org");
        const fs::path file = folder.Path() / c.others;
        fs::copy_file(Program_Dir / "brevak.org", file);
        const std::string notice = test_support::Writers_Left_Out_By_A_Save(file);
        ASSERT_FALSE(notice.empty());
        // The window's own boxes.
        brevak::frmEXCEL form(Sample.string() + " 1", folder.Path());
        form.Set_Instance_Test([] { return true; });
        form.Set_Preview([](workbook::Workbook&, const std::vector<std::string>&) {});
        form.Set_Name_Dialog([&] { return (folder.Path() / "job").string(); });
        const test_support::Without_Giving_Files_Away saver;
        ASSERT_TRUE(saver.Held());
        test_support::Boxes_Answered boxes(Pictures / c.picture);
        ASSERT_TRUE(form.Form_Load());
        (form.*c.button)();
        EXPECT_TRUE(form.Ended());
        EXPECT_EQ(boxes.Shown(),
                  std::vector{test_support::Boxes_Answered::Information("ＥＸＣＥＬ出力", notice)});
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0660u);
        const std::vector<std::string> sheets = Sheets_Of(file);
        EXPECT_EQ(std::count(sheets.begin(), sheets.end(), "計算書"), 1);
    }
}

// The workbook of the last run stays whole while a new one is built (a brevak ended during its build leaves
// it as it was), and takes the new one's place only at 終了.
TEST(BrevakWindow, TheLastWorkbookStaysUntilTheNewOneIsWhole) {
    Launch launch(Sample.string() + " 1");
    const fs::path last = launch.folder.Path() / "brevak.xls";
    fs::copy_file(Program_Dir / "brevak.org", last);
    {
        // The last run's workbook: the template with one mark of its own.
        workbook::Read_Result read = workbook::Read_Xlsx_File(last);
        ASSERT_TRUE(read.ok());
        ASSERT_TRUE(read.book->Find_Sheet("表書")->Set_Formula(1, 1, "前回のブック").ok);
        ASSERT_TRUE(workbook::Write_Xlsx_File(*read.book, last).ok);
    }
    const std::string before = launch.folder.Read("brevak.xls");
    ASSERT_TRUE(launch.form->Form_Load()) << (launch.messages.empty() ? "" : launch.messages[0]);
    EXPECT_EQ(launch.folder.Read("brevak.xls"), before);
    launch.form->CommandEE_Click();
    EXPECT_TRUE(launch.form->Ended());
    EXPECT_NE(launch.folder.Read("brevak.xls"), before);
    EXPECT_EQ(Sheets_Of(last).size(), Sheets_Of(Program_Dir / "brevak.org").size() + 1);  // 計算書 added
}

// A workbook that another program has open (its lock file beside it) is not replaced unasked: Cancel keeps it
// and the window, OK replaces it. The same for the workbook 保存 writes.
TEST(BrevakWindow, AWorkbookOpenElsewhereIsReplacedOnlyAtTheEstimatorsWord) {
    Launch launch(Sample.string() + " 1");
    std::vector<std::string> asked;
    bool answer = false;
    launch.form->Set_Question([&](const std::string& title, const std::string& text) {
        asked.push_back(title + "|" + text);
        return answer;
    });
    ASSERT_TRUE(launch.form->Form_Load());
    launch.folder.Write("brevak.xls", "the sheet open elsewhere");
    launch.folder.Write(".~lock.brevak.xls#",
                        ",user,host,01.01.2024 00:00,file:///home/user/.config/libreoffice/4;");
    launch.form->CommandEE_Click();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find("ブック「brevak.xls」は、ほかのプログラムで開かれています。"), std::string::npos)
        << asked[0];
    EXPECT_FALSE(launch.form->Ended());
    EXPECT_EQ(launch.folder.Read("brevak.xls"), "the sheet open elsewhere");

    launch.folder.Write("job.xlsx", "mine");
    launch.folder.Write(".~lock.job.xlsx#", "x");
    launch.chosen = (launch.folder.Path() / "job").string();
    launch.form->CommandEN_Click();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_NE(asked[1].find("job.xlsx"), std::string::npos);
    EXPECT_EQ(launch.folder.Read("job.xlsx"), "mine");
    EXPECT_FALSE(launch.form->Ended());

    answer = true;
    launch.form->CommandEE_Click();
    EXPECT_TRUE(launch.form->Ended());
    const std::vector<std::string> sheets = Sheets_Of(launch.folder.Path() / "brevak.xls");
    EXPECT_EQ(std::count(sheets.begin(), sheets.end(), "計算書"), 1);
}

}  // namespace
