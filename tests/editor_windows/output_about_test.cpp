// The output launcher and the about box offscreen on the surveying sample: what each menu's launch
// previews, asks and writes, the separate-sheet setting taken at each launch, and the about box's texts.
#include <QLabel>
#include <QTimer>
#include <set>

#include "editor/excel/forms/frm_excel.h"
#include "editor/ui/dlg_about.h"
#include "editor/ui/output_launcher.h"
#include "editor/ui/registration.h"
#include "editor_session.h"

using namespace editor_session;

namespace {

std::set<std::string> Files_In(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) names.insert(entry.path().filename().string());
    return names;
}

// The sample in a program folder with the shipped template; what the workbook window previews and asks
// is recorded in order.
struct Output {
    Session e;
    std::vector<std::string> events;
    std::vector<int> page_rows;  // the rows of the statement's first page, at each preview
    std::string chosen;  // the save-as dialog's answer; empty: cancelled
    Output() { fs::copy_file(fs::path(VALKARO_PROGRAM_DIR) / "brevak.org", e.folder / "brevak.org"); }
    void Launch(const char* menu) {
        e.w->Run_Menu(menu);
        editor::ui::Output_Launch(*e.w, [this](editor_excel::frmEXCEL& form) {
            form.Set_Preview([this](workbook::Workbook& book, const std::vector<std::string>& sheets) {
                std::string names;
                for (const std::string& sheet : sheets) names += " " + sheet;
                events.push_back("preview" + names);
                // The statement's pages are longer where the design goes on 内訳書.
                const workbook::Sheet* statement = book.Find_Sheet("計算書");
                if (statement && !statement->Page().row_breaks.empty())
                    page_rows.push_back(*statement->Page().row_breaks.begin());
            });
            form.Set_Name_Dialog([this] {
                events.push_back("name");
                return chosen;
            });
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
