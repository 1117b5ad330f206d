// brevak's window offscreen: the command line, the build and its preview, the layouts that build nothing,
// the second instance, 保存 and 終了 with what they write, and pictures of the window and the built sheets.
#include "excel_output/forms/frm_excel_output.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/process/instance_lock.h"
#include "platform/process/process.h"
#include "platform/workbook/xlsx.h"
#include "platform/workbook_view/sheet_view.h"
#include "support/font_cache_leaks.h"
#include "support/qt_app.h"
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

TEST(BrevakWindow, LayoutOutOfRangeBuildsNothing) {
    Launch launch(Sample.string() + " 4");
    ASSERT_TRUE(launch.form->Form_Load());
    EXPECT_EQ(launch.form->LblName->text(), QStringLiteral("LblName"));
    EXPECT_FALSE(launch.form->CommandEP->isHidden());
    EXPECT_FALSE(launch.form->CommandEN->isHidden());
    EXPECT_FALSE(launch.form->CommandEE->isHidden());
    EXPECT_TRUE(launch.previews.empty());
    launch.form->CommandEP_Click();
    launch.form->CommandEN_Click();
    EXPECT_TRUE(launch.previews.empty());
    EXPECT_FALSE(launch.form->Ended());
    launch.form->CommandEE_Click();
    EXPECT_TRUE(launch.form->Ended());
    EXPECT_FALSE(fs::exists(launch.folder.Path() / "brevak.xls"));
}

TEST(BrevakWindow, SecondInstanceAndReadError) {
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

    Launch bad("/nowhere/orsen_calc.dat 1");
    EXPECT_FALSE(bad.form->Form_Load());
    EXPECT_EQ(bad.messages, (std::vector<std::string>{"入力データチェック|/nowhere/orsen_calc.datにエラーがありました。終了します。"}));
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

}  // namespace
