// The output launcher and the about box offscreen on the surveying sample: what each menu's launch
// previews, asks and writes, the separate-sheet setting taken at each launch, and the about box's texts.
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <optional>
#include <set>
#include <tuple>

#include "editor/excel/forms/frm_excel.h"
#include "editor/ui/dlg_about.h"
#include "editor/ui/output_launcher.h"
#include "editor/ui/registration.h"
#include "editor_session.h"
#include "support/boxes_answered.h"

using namespace editor_session;

namespace {

std::set<std::string> Files_In(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) names.insert(entry.path().filename().string());
    return names;
}

// The sample in a program folder with the shipped template (and "POut.ini" as given, else the session's
// settings); what the workbook window previews and asks is recorded in order.
struct Output {
    Session e;
    std::vector<std::string> events;
    std::vector<int> page_rows;  // the rows of the statement's first page, at each preview
    std::vector<double> amounts;  // 計算書!B10, the amount before tax the statement and the cover print
    std::string chosen;  // the save-as dialog's answer; empty: cancelled
    explicit Output(const std::optional<std::string>& pout_bytes = std::nullopt)
        : e(Session::Default_Settings(), test_support::Read_Bytes(Sample_Detail), pout_bytes) {
        fs::copy_file(fs::path(VALKARO_PROGRAM_DIR) / "brevak.org", e.folder / "brevak.org");
    }
    // `own_boxes`: the workbook window tells in its own message boxes, not recorded here.
    void Launch(const char* menu, bool own_boxes = false) {
        e.w->Run_Menu(menu);
        editor::ui::Output_Launch(*e.w, [this, own_boxes](editor_excel::frmEXCEL& form) {
            form.Set_Preview([this](workbook::Workbook& book, const std::vector<std::string>& sheets) {
                std::string names;
                for (const std::string& sheet : sheets) names += " " + sheet;
                events.push_back("preview" + names);
                // The statement's pages are longer where the design goes on 内訳書.
                workbook::Sheet* statement = book.Find_Sheet("計算書");
                if (statement && !statement->Page().row_breaks.empty())
                    page_rows.push_back(*statement->Page().row_breaks.begin());
                if (statement) amounts.push_back(statement->Get_Value(10, 2).number);
            });
            form.Set_Name_Dialog([this] {
                events.push_back("name");
                return chosen;
            });
            if (own_boxes) return;
            form.Set_Message_Box([this](const std::string&, const std::string& text,
                                        editor_excel::Message_Icon) { events.push_back("message " + text); });
        });
    }
};

TEST(OutputLauncher, PrintPreviewsAndWritesNothingButTheWorkingCopy) {
    Output o;
    ASSERT_TRUE(o.e.loaded);
    const std::set<std::string> before = Files_In(o.e.folder);
    o.Launch("mnuFilePrint");
    EXPECT_EQ(o.e.s->Output_Mode, 0);
    EXPECT_EQ(o.events, (std::vector<std::string>{"preview 鑑 計算書"}));
    std::set<std::string> after = before;
    after.insert("brevak.xls");
    EXPECT_EQ(Files_In(o.e.folder), after);
}

TEST(OutputLauncher, ExcelPreviewsThenAsksTheName) {
    Output o;
    ASSERT_TRUE(o.e.loaded);
    o.chosen = (o.e.folder / "見積").string();
    o.Launch("mnuFileEXCEL");
    EXPECT_EQ(o.e.s->Output_Mode, 1);
    EXPECT_EQ(o.events, (std::vector<std::string>{"preview 鑑 計算書", "name"}));
    EXPECT_TRUE(fs::exists(o.e.folder / "見積.xlsx"));
}

TEST(OutputLauncher, TheSeparateSheetSettingCountsAtTheNextLaunch) {
    Output o;
    ASSERT_TRUE(o.e.loaded);
    o.Launch("mnuFilePrint");
    o.e.s->settings.Opt_Separate_Sheet = "F";  // as the output-settings dialog's OK leaves it
    o.Launch("mnuFilePrint");
    o.e.s->settings.Opt_Separate_Sheet = "N";
    o.Launch("mnuFilePrint");
    // This estimate has no design work, so there is no 内訳書 to preview; the statement is laid out for it.
    EXPECT_EQ(o.events,
              (std::vector<std::string>{"preview 鑑 計算書", "preview 鑑 計算書", "preview 鑑 計算書"}));
    EXPECT_EQ(o.page_rows, (std::vector<int>{25, 50, 25}));
}

// 調整額 typed into the main window (key by key, then Tab), or worked out by a rounding mode, and the workbook
// built with the print settings of the shipped "POut.ini" (印字有無: neither 調整額 nor 消費税) and the others:
// the amount the statement and the cover print before tax is the screen's 改計 only while the adjustment is
// printed; when it is not, the build says so once, with the setting that leaves it out (and the one that
// leaves the tax off the summary page), and says nothing when every figure printed is the screen's. The
// sample comes to 45,560,784 yen.
TEST(OutputLauncher, TheBuildTellsOnceWhenThePrintSettingsLeaveTheAdjustmentOut) {
    const auto adjustment_left_out = [](const char* adjustment, const char* net) {
        return std::string("「出力設定」の「印字有無」で「調整額」にチェックがないため、調整額 ¥") + adjustment +
               " は印字されません。\n印字される金額・消費税・合計は、調整前の小計 ¥45,560,784 から求めた額です"
               "（画面の改計は ¥" + net + "）。";
    };
    const std::string tax_left_out =
        "\n「出力設定」の「印字有無」で「消費税」にチェックがないため、計算書の総括に消費税と合計は印字されません。";
    struct Case {
        const char* what;
        std::optional<std::pair<int, int>> printed;  // 調整額, 消費税; none: the shipped file
        int round_mode;
        const char* typed;  // into 調整額, when the round mode lets it be typed
        const char* separate;
        std::int64_t adjustment;
        std::string notice;
    };
    const Case cases[] = {
        {"the shipped settings", std::nullopt, 0, "1000", "N", 1000,
         adjustment_left_out("1,000", "45,559,784") + tax_left_out},
        {"the shipped settings, 3桁調整（千）", std::nullopt, 3, nullptr, "N", 784,
         adjustment_left_out("784", "45,560,000") + tax_left_out},
        {"the shipped settings, no adjustment", std::nullopt, 0, "0", "N", 0, ""},
        {"消費税 alone printed", std::pair{0, 1}, 0, "1000", "N", 1000, adjustment_left_out("1,000", "45,559,784")},
        {"調整額 alone printed", std::pair{1, 0}, 0, "1000", "N", 1000, ""},
        {"both printed", std::pair{1, 1}, 0, "1000", "N", 1000, ""},
        {"neither printed, the design on its own sheet", std::pair{0, 0}, 0, "1000", "F", 1000, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<std::string> pout;
        if (!c.printed) pout = test_support::Read_Bytes(fs::path(VALKARO_SOURCE_DIR) / "data" / "POut.ini");
        Output o(pout);
        ASSERT_TRUE(o.e.loaded);
        editor::Output_Settings& settings = o.e.s->settings;
        if (c.printed) std::tie(settings.Opt_Print_Adjust, settings.Opt_Print_Tax) = *c.printed;
        settings.Opt_Separate_Sheet = c.separate;
        settings.Opt_Round_Mode = static_cast<std::int16_t>(c.round_mode);
        o.e.w->Apply_Output_Settings();
        o.e.w->FileOpen_View();
        if (c.typed) {
            QLineEdit* box = o.e.w->txtMkin;
            o.e.w->activateWindow();
            QTest::mouseClick(box, Qt::LeftButton);
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, c.typed);
            QTest::keyClick(box, Qt::Key_Tab);
        }
        ASSERT_EQ(o.e.s->model.Adjustment, c.adjustment);
        const std::int64_t net = o.e.s->model.Net_Total;

        o.Launch("mnuFilePrint");
        std::vector<std::string> expected{"preview 鑑 計算書"};
        if (!c.notice.empty()) expected.insert(expected.begin(), "message " + c.notice);
        EXPECT_EQ(o.events, expected);
        const bool adjustment_printed = *c.separate == 'F' || (c.printed && c.printed->first == 1);
        EXPECT_EQ(o.amounts, std::vector<double>{adjustment_printed ? static_cast<double>(net) : 45560784.0});
        if (&c != &cases[0]) continue;
        // The notice in the workbook window's own box, whole on the screen; its picture beside the tests.
        const fs::path picture =
            fs::path(VALKARO_PROGRAM_DIR).parent_path() / "tests" / "nimboedit_adjustment_not_printed.png";
        test_support::Boxes_Answered boxes(picture);
        o.Launch("mnuFilePrint", true);
        EXPECT_EQ(boxes.Shown(), std::vector{test_support::Boxes_Answered::Information("計算書作成", c.notice)});
    }
}

TEST(AboutBox, TextsFontsAndPlace) {
    test_support::Lasting_App();
    struct Case {
        const char* name;
        const char* title;
        const char* description;
    };
    for (const Case& c : {Case{"Valkaro", "Valkaro Edit", "『 Valkaro 』 編集オプション"},
                          Case{"", " Edit", "『  』 編集オプション"}}) {
        SCOPED_TRACE(c.name);
        editor::ui::dlgAbout about(QString::fromUtf8(c.name), {1, 2, 3});
        EXPECT_EQ(about.windowTitle(), QString::fromUtf8("ﾊﾞｰｼﾞｮﾝ情報"));
        EXPECT_EQ(about.lblTitle->text(), QString::fromUtf8(c.title));
        EXPECT_EQ(about.lblVersion->text(), "Version 1.2.3");
        EXPECT_EQ(about.lblDescription0->text(), QString::fromUtf8(c.description));
        EXPECT_EQ(about.lblDescription1->text(), "");
        EXPECT_TRUE(about.lblTitle->font().bold());
        EXPECT_EQ(about.lblTitle->font().pixelSize(), 21);  // 15.75 points
        EXPECT_EQ(about.lblTitle->palette().color(QPalette::WindowText), QColor(0, 0, 128));
        EXPECT_EQ(about.palette().color(QPalette::Window), QColor(Qt::white));
        EXPECT_EQ(about.size(), QSize(268, 143));  // 4020 × 2145 twips
        EXPECT_FALSE(about.picIcon->pixmap().isNull());
        if (*c.name) {
            about.show();
            QApplication::processEvents();
            const fs::path out = fs::path(VALKARO_PROGRAM_DIR).parent_path() / "tests" / "dlg_about.png";
            EXPECT_TRUE(about.grab().save(QString::fromStdString(out.string())));
            about.close();
        }
    }
}

TEST(AboutBox, TheHelpMenuShowsItOwnedByTheMainWindow) {
    Session e;
    ASSERT_TRUE(e.loaded);
    QString title;
    QWidget* owner = nullptr;
    QTimer::singleShot(0, [&] {
        auto* about = qobject_cast<editor::ui::dlgAbout*>(QApplication::activeModalWidget());
        ASSERT_TRUE(about);
        title = about->lblTitle->text();
        owner = about->parentWidget();
        about->close();
    });
    editor::ui::Plugged_Windows({1, 2, 3}).About_Box(*e.w);
    EXPECT_EQ(title, "ABC Edit");
    EXPECT_EQ(owner, e.w.get());
}

}  // namespace
