// The workbook window: its layout and texts (with pictures beside the tests), the load step with the
// preview, save mode and print mode as the editor's output launcher drives them, the save rules, a failed
// build, the statement print, and pictures of the shipped template's sheets.
#include "editor/excel/forms/frm_excel.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "editor/excel/forms/sheet_print.h"
#include "editor/excel/template_sheet_list.h"
#include "editor/model/estimate_reader.h"
#include "editor/model/estimate_recalc.h"
#include "platform/workbook/xlsx.h"
#include "platform/workbook_view/sheet_view.h"
#include "support/boxes_answered.h"
#include "support/font_cache_leaks.h"
#include "support/libre_office.h"
#include "support/other_user.h"
#include "support/qt_app.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace editor_excel;

const fs::path Program_Dir = fs::path(VALKARO_PROGRAM_DIR);
const fs::path Pictures = Program_Dir.parent_path() / "tests";

editor::Estimate_Model Model() {
    editor::Estimate_Model model;
    model.Estimate_Tables.resize(2);
    model.Head_Blocks[1].Title = "○○地区測量業務";
    model.Adjustment = 1200;
    model.Progress_Scale = 40;
    model.Statement_Head.Period_From = "2006/07/01";
    return model;
}

std::set<std::string> Files_In(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// The launcher's part around the window: copy of the separate flag, show (the load step), then the save
// command in save mode or unloading in print mode.
struct Launch {
    test_support::Temp_Folder folder;
    editor::Estimate_Model model = Model();
    editor::Output_Settings settings;
    std::vector<std::vector<std::string>> previews;
    std::vector<std::string> messages;
    std::string chosen;  // what the save-as dialog answers; empty = cancelled

    Launch() {
        test_support::Lasting_App();
        fs::copy_file(Program_Dir / "brevak.org", folder.Path() / "brevak.org");
        settings.Opt_Cover_Type = 2;
        settings.Opt_Print_Adjust = 1;
        settings.Opt_Print_Tax = 1;
    }
    std::unique_ptr<frmEXCEL> Window(const std::string& separate) {
        auto form = std::make_unique<frmEXCEL>(model, settings, folder.Path());
        form->Separate_Flag = separate;
        form->Set_Preview([this](workbook::Workbook&, const std::vector<std::string>& sheets) {
            previews.push_back(sheets);
        });
        form->Set_Name_Dialog([this] { return chosen; });
        form->Set_Message_Box([this](const std::string& title, const std::string& text, Message_Icon) {
            messages.push_back(title + "|" + text);
        });
        return form;
    }
    // Output_Mode 1 (save) or 0 (preview and print).
    std::unique_ptr<frmEXCEL> Run(int output_mode, const std::string& separate) {
        auto form = Window(separate);
        form->Form_Load();
        if (output_mode == 1)
            form->CommandEN_Click();
        else
            form->Form_Unload();
        return form;
    }
};

TEST(frmEXCEL, LayoutTextsAndProgressPictures) {
    Launch launch;
    auto form = launch.Window("");
    EXPECT_EQ(form->windowTitle(), QStringLiteral("計算書作成"));
    EXPECT_EQ(form->size(), QSize(396, 80));  // 5940 x 1200 twips
    EXPECT_EQ(form->CommandEP->text(), QStringLiteral("表示／印刷"));
    EXPECT_EQ(form->CommandEN->text(), QStringLiteral("保存"));
    EXPECT_EQ(form->CommandEE->text(), QStringLiteral("終了"));
    EXPECT_EQ(form->LblName->palette().color(QPalette::WindowText), QColor(0, 0, 0x80));
    EXPECT_EQ(form->ProgressBar1->geometry(), QRect(8, 48, 377, 25));
    EXPECT_TRUE(form->ProgressBar1->geometry().contains(form->CommandEP->geometry()));
    form->show();
    form->ProgressBar1->hide();  // as the load step leaves it before the build
    form->grab().save(QString::fromStdString((Pictures / "frm_excel_buttons.png").string()));

    // Mid-build: the bar over the hidden buttons, the page being written in the label.
    Excel_Context ctx;
    ctx.window = form.get();
    ctx.Progress_Scale = 40;
    Progress_Show(ctx, 0);
    EXPECT_FALSE(form->CommandEP->isVisible());
    EXPECT_TRUE(form->ProgressBar1->isVisible());
    ctx.Page_No = 5;
    Progress_Show(ctx, 1);
    EXPECT_EQ(form->ProgressBar1->value(), 25);
    EXPECT_EQ(form->LblName->text(), QStringLiteral("計算書作成中【総括－明細－単価：Page 5】集計中"));
    // The label holds the longest progress text whole.
    EXPECT_LE(form->LblName->fontMetrics().horizontalAdvance(form->LblName->text()), form->LblName->width());
    form->grab().save(QString::fromStdString((Pictures / "frm_excel_progress.png").string()));
}

TEST(frmEXCEL, LoadBuildsThenPreviewsTheOutputSheetsAndHidesItself) {
    for (const char* flag : {"", "F"}) {
        Launch launch;
        launch.model.Statement_Head.Location = "○○市○○町地内";
        auto form = launch.Window(flag);
        // A statement pass that writes one summary line.
        form->Set_Passes({[](Workbook_Builder& b) {
                              Check(b.Statement().Set_Formula(14, 2, "測量業務"));
                              Check(b.Statement().Set_Number(14, 10, 1000000));
                          },
                          {},
                          {}});
        form->Form_Load();
        ASSERT_NE(form->Book(), nullptr) << flag;
        EXPECT_FALSE(form->isVisible());
        ASSERT_EQ(launch.previews.size(), 1u);
        std::vector<std::string> expected{"鑑", "計算書"};
        if (*flag) expected = {"鑑", "内訳書", "計算書"};
        EXPECT_EQ(launch.previews[0], expected) << flag;
        EXPECT_EQ(form->LblName->text(), QStringLiteral("計算完了【総括－明細－単価：Page 1】"));
        if (!*flag) {  // pictures of the built cover and statement, kept beside the tests
            for (const char* sheet : {"鑑", "計算書"}) {
                QImage page = workbook_view::Page_Image(*form->Book()->Find_Sheet(sheet), 0, 60);
                ASSERT_FALSE(page.isNull()) << sheet;
                page.save(
                    QString::fromStdString((Pictures / ("built_" + std::string(sheet) + ".png")).string()));
            }
        }
        form->CommandEP_Click();
        EXPECT_EQ(launch.previews.back(), std::vector<std::string>{"計算書"});
    }
}

// The saved workbook holds 鑑 and 計算書, under the name chosen with ".xlsx"; with the design to go on 内訳書
// it holds no empty 内訳書 for an estimate that has no design work (this one has none).
TEST(frmEXCEL, SaveModeKeepsItsSheetsUnderTheNameWithXlsx) {
    for (const char* flag : {"F", ""}) {
        Launch launch;
        launch.chosen = (launch.folder.Path() / "見積").string();
        auto form = launch.Run(1, flag);
        EXPECT_TRUE(form->Unloaded());
        EXPECT_EQ(form->Book(), nullptr);
        EXPECT_TRUE(launch.messages.empty()) << launch.messages.front();
        EXPECT_EQ(Files_In(launch.folder.Path()),
                  (std::set<std::string>{"brevak.org", "brevak.xls", "見積.xlsx"}));
        auto read = workbook::Read_Xlsx_File(launch.folder.Path() / "見積.xlsx");
        ASSERT_TRUE(read.ok()) << read.message;
        std::set<std::string> names;
        for (const std::string& name : read.book->Sheet_Names()) names.insert(name);
        EXPECT_EQ(names, (std::set<std::string>{"鑑", "計算書"})) << flag;
        EXPECT_EQ(read.book->Active_Sheet()->Name(), "鑑");
    }
}

TEST(frmEXCEL, PrintModeWritesNothingButTheTemplateCopy) {
    Launch launch;
    auto form = launch.Run(0, "");
    EXPECT_EQ(launch.previews.size(), 1u);
    EXPECT_TRUE(form->Unloaded());
    EXPECT_EQ(form->Book(), nullptr);
    EXPECT_EQ(Files_In(launch.folder.Path()), (std::set<std::string>{"brevak.org", "brevak.xls"}));
}

TEST(frmEXCEL, CancelledNameSavesNothingAndAFailedSaveIsTold) {
    Launch cancelled;
    auto form = cancelled.Run(1, "");
    EXPECT_TRUE(form->Unloaded());
    EXPECT_TRUE(cancelled.messages.empty());
    EXPECT_EQ(Files_In(cancelled.folder.Path()), (std::set<std::string>{"brevak.org", "brevak.xls"}));

    Launch failing;
    failing.chosen = (failing.folder.Path() / "無いフォルダ" / "見積.xls").string();
    auto failed = failing.Run(1, "");
    ASSERT_EQ(failing.messages.size(), 1u);
    EXPECT_EQ(failing.messages[0].rfind("計算書作成|", 0), 0u);
    EXPECT_NE(failing.messages[0].find("見積.xls"), std::string::npos) << failing.messages[0];
    EXPECT_TRUE(failed->Unloaded());
}

TEST(frmEXCEL, AFailedBuildShowsItsMessageAndNoPreview) {
    Launch launch;
    fs::remove(launch.folder.Path() / "brevak.org");
    auto form = launch.Window("");
    form->Form_Load();
    EXPECT_EQ(form->Book(), nullptr);
    EXPECT_TRUE(launch.previews.empty());
    ASSERT_EQ(launch.messages.size(), 1u);
    EXPECT_EQ(launch.messages[0].rfind("計算書作成|", 0), 0u);
    form->CommandEN_Click();  // the launcher's save after a failed build saves nothing
    EXPECT_TRUE(form->Unloaded());
    EXPECT_EQ(Files_In(launch.folder.Path()), std::set<std::string>{});
}

// A build that fails on its way (here the template is missing) is told in a box with the critical icon, as
// brevak tells it; the window's own box is the one shown.
TEST(frmEXCEL, AFailedBuildIsToldWithTheCriticalIcon) {
    Launch launch;
    fs::remove(launch.folder.Path() / "brevak.org");
    auto form = std::make_unique<frmEXCEL>(launch.model, launch.settings, launch.folder.Path());
    form->Set_Preview([](workbook::Workbook&, const std::vector<std::string>&) {});
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    // The box is answered as soon as it is up (the load may run other event loops before it).
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        icon = box->icon();
        title = box->windowTitle();
        box->accept();
    });
    answer.start(10);
    form->Form_Load();
    answer.stop();
    EXPECT_EQ(form->Book(), nullptr);
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(title, "計算書作成");
}

// A workbook that its owner and its group write, in a folder every user may write, saved over by one who may
// keep neither (root without the right to give files away): the save goes through, keeps the file's
// permission bits, and the window tells in a box of its own, under its caption and with the information
// icon, who can no longer write the file. So for the copy 保存 writes and for the template copy
// "brevak.xls" that the build puts in place.
TEST(frmEXCEL, ASaveThatLeftTheWorkbooksWritersOutSaysWho) {
    if (!test_support::Other_User_Available())
        GTEST_SKIP() << "needs root to save as a user who cannot keep the owner";
    struct Case {
        const char* others;   // the workbook of nobody's that is saved over
        const char* picture;  // of the box
    };
    for (const Case& c : {Case{"見積.xlsx", "frm_excel_save_notice.png"},
                          Case{"brevak.xls", "frm_excel_template_copy_notice.png"}}) {
        SCOPED_TRACE(c.others);
        Launch launch;
        test_support::Share_Folder(launch.folder.Path());
        const fs::path file = launch.folder.Path() / c.others;
        fs::copy_file(Program_Dir / "brevak.org", file);
        const std::string notice = test_support::Writers_Left_Out_By_A_Save(file);
        ASSERT_FALSE(notice.empty());
        // The window's own boxes.
        auto form = std::make_unique<frmEXCEL>(launch.model, launch.settings, launch.folder.Path());
        form->Set_Preview([](workbook::Workbook&, const std::vector<std::string>&) {});
        form->Set_Name_Dialog([&] { return (launch.folder.Path() / "見積").string(); });
        const test_support::Without_Giving_Files_Away saver;
        ASSERT_TRUE(saver.Held());
        test_support::Boxes_Answered boxes(Pictures / c.picture);
        form->Form_Load();
        form->CommandEN_Click();
        EXPECT_TRUE(form->Unloaded());
        EXPECT_EQ(boxes.Shown(),
                  std::vector{test_support::Boxes_Answered::Information("計算書作成", notice)});
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0660u);
        EXPECT_TRUE(workbook::Read_Xlsx_File(file).ok());
    }
}

// LibreOffice Calc opens the saved workbook and shows our values: its CSV export of 計算書 holds the job
// title in B5 and the amount before tax in B10, and that of 鑑 the period and the issue date in the Japanese
// era, as the format names its locale (a format without it shows "CE786年1月14日" there).
TEST(frmEXCEL, SavedWorkbookOpensInLibreOfficeWithOurValues) {
    const char* office = test_support::Libre_Office();
    if (!office) GTEST_SKIP() << test_support::No_Libre_Office;
    Launch launch;
    launch.chosen = (launch.folder.Path() / "estimate").string();
    launch.model.Statement_Head.Period_From = "2026/04/01";
    launch.model.Statement_Head.Period_To = "2027/03/15";
    launch.model.Statement_Head.Issue_Date = "2019/04/30";
    auto form = launch.Window("");
    // A statement pass that writes one summary line.
    form->Set_Passes({[](Workbook_Builder& b) { Check(b.Statement().Set_Number(14, 10, 1000000)); }, {}, {}});
    form->Form_Load();
    form->CommandEN_Click();
    fs::path saved = launch.folder.Path() / "estimate.xlsx";
    ASSERT_TRUE(fs::exists(saved));
    std::string command =
        std::string(office) + " --headless --norestore -env:UserInstallation=file://" +
        (launch.folder.Path() / "profile").string() +
        " --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true,false,"
        "false,-1' --outdir " +
        launch.folder.Path().string() + " " + saved.string() + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    auto lines_of = [&](const std::string& sheet) {
        std::ifstream csv(launch.folder.Path() / ("estimate-" + sheet + ".csv"));
        EXPECT_TRUE(csv.good()) << sheet;
        std::vector<std::string> lines;
        for (std::string line; std::getline(csv, line);) lines.push_back(line);
        return lines;
    };
    const std::vector<std::string> lines = lines_of("計算書");
    ASSERT_GE(lines.size(), 10u);
    EXPECT_NE(lines[4].find("○○地区測量業務"), std::string::npos) << lines[4];
    // The summary line less the adjustment, in the yen format.
    EXPECT_NE(lines[9].find("998,800"), std::string::npos) << lines[9];
    // 新表書横 holds ★工期１ in C16, ★工期２ in C17 and ★日付 in C23.
    const std::vector<std::string> cover = lines_of("鑑");
    ASSERT_GE(cover.size(), 23u);
    auto column_c = [](const std::string& line) {
        const std::size_t b = line.find(','), c = line.find(',', b + 1);
        return c == std::string::npos ? std::string() : line.substr(c + 1, line.find(',', c + 1) - c - 1);
    };
    EXPECT_EQ(column_c(cover[15]), "令和8年4月1日") << cover[15];
    EXPECT_EQ(column_c(cover[16]), "令和9年3月15日") << cover[16];
    EXPECT_EQ(column_c(cover[22]), "平成31年4月30日") << cover[22];
}

TEST(Statement_Print, WithoutAPrinterTheStatementGoesToAPdf) {
    Launch launch;
    auto form = launch.Window("");
    form->Form_Load();
    Excel_Context ctx;
    ctx.book = workbook::Read_Xlsx_File(launch.folder.Path() / "brevak.xls").book;
    ASSERT_NE(ctx.book, nullptr);
    EXPECT_FALSE(Statement_Print(ctx, launch.folder.Path() / "計算書.pdf").ok);  // the copy has no 計算書
    ctx.book->Copy_Sheet_After("新積算書横");
    ctx.book->Rename_Sheet("新積算書横 (2)", "計算書");
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed; nothing is printed";
    workbook::Status printed = Statement_Print(ctx, launch.folder.Path() / "計算書.pdf");
    EXPECT_TRUE(printed.ok) << printed.message;
    EXPECT_GT(fs::file_size(launch.folder.Path() / "計算書.pdf"), 1000u);
}

// Pictures of the first page of every sheet of the shipped template, kept beside the tests.
TEST(Shipped_Template_Pictures, FirstPageOfEverySheet) {
    test_support::Lasting_App();
    auto read = workbook::Read_Xlsx_File(Program_Dir / "brevak.org");
    ASSERT_TRUE(read.ok()) << read.message;
    fs::path out = Pictures / "template_pages";
    fs::create_directories(out);
    for (const auto& entry : Template_Sheets) {
        workbook::Sheet* sheet = read.book->Find_Sheet(entry.name);
        ASSERT_NE(sheet, nullptr);
        QImage page = workbook_view::Page_Image(*sheet, 0, 60);
        ASSERT_FALSE(page.isNull()) << entry.name;
        EXPECT_EQ(page.width() > page.height(), entry.name.find("横") != std::string_view::npos)
            << entry.name;
        fs::path file = out / (std::string(entry.name) + ".png");
        EXPECT_TRUE(page.save(QString::fromStdString(file.string()))) << entry.name;
    }
}

// The window builds the breakdown blocks with the statement: the surveying sample's workbook, with pictures
// of a statement page and of a detail block kept beside the tests.
TEST(frmEXCEL, TheBuildAppendsTheBreakdownBlocks) {
    Launch launch;
    ASSERT_TRUE(editor::Estimate_File_Read(fs::path(VALKARO_FIXTURES_DIR) / "domain_soku_calc" / "sample_detail.dat",
                                           launch.model)
                    .ok);
    editor::nimboCalc calc;
    ASSERT_TRUE(editor::Estimate_Recalc(launch.model, calc, 0, "/w/data/orsen_calc.dat").ok);
    auto form = launch.Window("");
    form->Form_Load();
    ASSERT_NE(form->Book(), nullptr) << (launch.messages.empty() ? "" : launch.messages[0]);
    workbook::Sheet& sheet = *form->Book()->Find_Sheet("計算書");
    auto corrected = sheet.Find("補正後合計");
    ASSERT_TRUE(corrected);
    QImage statement = workbook_view::Page_Image(sheet, 1, 60);
    ASSERT_FALSE(statement.isNull());
    statement.save(QString::fromStdString((Pictures / "built_statement_page.png").string()));
    // The first detail block's pages: its grid, and its closing lines on its second page.
    int title = 0;
    for (const auto& [row, cells] : sheet.Rows())
        if (!title && sheet.Get_Formula(row, 1).rfind("第 1 表", 0) == 0) title = row;
    ASSERT_NE(title, 0);
    const int first_page = (title - 1) / 25;
    for (int page : {first_page, (corrected->row - 1) / 25}) {
        QImage block = workbook_view::Page_Image(sheet, page, 60);
        ASSERT_FALSE(block.isNull());
        block.save(QString::fromStdString(
            (Pictures / ("built_detail_block_" + std::to_string(page - first_page + 1) + ".png")).string()));
    }
}

}  // namespace
