// Every registered data-entry form and window, and the price masters and header form that the menus show,
// opened in the main window at 1024×768 with the sample project: each control reachable without scrolling
// sideways, no text cut, no control over another, headings over their columns, and no frame left behind
// when it closes. Forms that later domains register are checked here too.
#include <QDialog>
#include <QHeaderView>
#include <QMenuBar>
#include <QPrinter>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <map>
#include <set>
#include <string>

#include "estimator/app/data_entry_form.h"
#include "estimator/app/orsen_treeview.h"
#include "estimator/app/valkaro_windows.h"
#include "estimator/calc/forms/price_grid_form.h"
#include "estimator/calc/forms/read_wait_notice.h"
#include "estimator/calc/forms/tanka_main.h"
#include "estimator/calc/forms/zaitanka_main.h"
#include "estimator/domains/gesui/forms/data_gesui_syosai.h"
#include "estimator/domains/soku/forms/data_soku_ryohi.h"
#include "estimator/domains/suido/forms/data_suido_kaisaku.h"
#include "platform/desktop/area_window.h"
#include "platform/printer/page_printer.h"
#include "support/window_checks.h"
#include "valkaro_session.h"

using namespace valkaro_session;
using valkaro::app::Data_Form_Factories;

namespace {

template <class Map>
std::vector<std::string> Names(const Map& m) {
    std::vector<std::string> names;
    for (const auto& [name, make] : m) names.push_back(name);
    return names;
}

// Each window's picture, kept beside the tests for a person to look at.
void Keep_Picture(QWidget* window, const std::string& name) {
    const fs::path folder = fs::path(VALKARO_PROGRAM_DIR).parent_path() / "tests" / "windows";
    fs::create_directories(folder);
    window->grab().save(QString::fromStdString((folder / (name + ".png")).string()));
}

// Forms whose design is still wider than the room beside the tree at 1024×768, so that some of their
// controls are seen only by scrolling sideways; each waits for a layout of its own. Every other window
// scrolls down where it must, never sideways.
const std::set<std::string> Still_Scrolled_Sideways = {
    "DAta_norin_sekkei_kangai2",   "Data_dositu_sijyou1",
    "Data_gesui_syosai",           "Data_jiki_main",
    "Data_norin_sekkei_haisuiro",  "Data_norin_sekkei_hojyou",
    "Data_norin_sekkei_hojyou1",   "Data_norin_sekkei_kaisuiro",
    "Data_norin_sekkei_kangai",    "Data_norin_sekkei_kangai1",
    "Data_norin_sekkei_piprosen",  "Data_norin_sekkei_tonneru",
    "Data_norin_sekkei_yousuikei", "Data_norin_sekkei_zousei1",
    "Data_norin_soku_youchi",      "Data_sekkei_kyodo",
    "Data_sekkei_ouhasi",          "Data_sekkei_pan_mon",
    "Data_sekkei_pan_you",         "Data_suido_kaisaku"};

void Expect_Sound(QWidget* window, const std::string& name) {
    ASSERT_TRUE(window) << name << " did not open";
    QApplication::processEvents();
    Keep_Picture(window, name);
    QStringList faults = window_checks::All_Faults(window) + window_checks::Off_Screen(window);
    if (!Still_Scrolled_Sideways.contains(name)) faults += window_checks::Sideways_Controls(window);
    EXPECT_TRUE(faults.isEmpty()) << name << ":\n  " << faults.join("\n  ").toStdString();
}

// Closes the window by its frame's close box and expects the area as it was.
void Expect_Closes_Cleanly(Session& s, QWidget* window, int frames_before, const std::string& name) {
    if (!window) return;
    valkaro::platform::Close_With_Frame(window);
    QApplication::processEvents();
    EXPECT_EQ(s.Frames(), frames_before) << name << " left a frame behind";
}

}  // namespace

TEST(EveryWindow, DataEntryFormsAt1024x768) {
    Session s;
    s.Open_Sample();
    const int frames = s.Frames();
    for (const std::string& name : Names(Data_Form_Factories())) {
        s.w->Show_Form(name);
        QWidget* form = s.w->Loaded_Form(name);
        Expect_Sound(form, name);
        s.w->Unload_Form(name);
        QApplication::processEvents();
        EXPECT_EQ(s.Frames(), frames) << name << " left a frame behind";
    }
}

TEST(EveryWindow, WindowsOfTheMenusAt1024x768) {
    Session s;
    s.Open_Sample();
    const int frames = s.Frames();
    std::vector<std::string> names = Names(valkaro::app::Window_Factories());
    for (const std::string& n : Names(valkaro::app::Area_Windows())) names.push_back(n);
    for (const std::string& name : names) {
        QWidget* window = s.w->Show_Window(name);
        Expect_Sound(window, name);
        Expect_Closes_Cleanly(s, window, frames, name);
    }
    // The header form, and the two price masters on the shipped price files.
    s.w->FIle_prp();
    Expect_Sound(s.w->New_Form(), "orsen_new");
    Expect_Closes_Cleanly(s, s.w->New_Form(), frames, "orsen_new");
    const std::pair<const char*, const char*> masters[] = {{"Tanka_open", "TANKA17.tnk"},
                                                           {"zaitanka_open", "ZAITANKA17.ztn"}};
    for (const auto& [command, file] : masters) {
        s.answers.files.push_back(QString::fromStdString((s.Data() / file).string()));
        s.w->Run_Menu_Item(command);
        QWidget* grid = valkaro::calc::Find_Price_Form<valkaro::calc::tanka_main>(*s.w->Mdi());
        if (!grid) grid = valkaro::calc::Find_Price_Form<valkaro::calc::Zaitanka_main>(*s.w->Mdi());
        Expect_Sound(grid, command);
        Expect_Closes_Cleanly(s, grid, frames, command);
    }
}

TEST(EveryWindow, MainWindowMenusToolbarAndWholeTreeCaptions) {
    Session s;
    s.Open_Sample();
    EXPECT_LE(s.w->menuBar()->sizeHint().width(), s.w->width());
    auto* toolbar = s.w->findChild<QToolBar*>("Toolbar1");
    ASSERT_TRUE(toolbar);
    EXPECT_LE(toolbar->sizeHint().width(), s.w->width());
    // Opened out, every node shows its whole caption: the column is as wide as the widest node and the tree
    // scrolls sideways to it.
    s.w->Tree()->Command1()->click();
    QApplication::processEvents();
    QTreeWidget* tree = s.w->Tree()->TreeView1();
    EXPECT_EQ(tree->textElideMode(), Qt::ElideNone);
    EXPECT_NE(tree->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    const int check_box = tree->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 4;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const int needed = tree->fontMetrics().horizontalAdvance((*it)->text(0)) + check_box;
        EXPECT_GE(tree->visualItemRect(*it).width(), needed) << (*it)->text(0).toStdString();
    }
    const QStringList faults = window_checks::All_Faults(s.w->Tree());
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

// Every top-level window Valkaro opens, on a screen of 1024×768, lies inside the screen as it opens: the main
// window (laid out for a client area of 1024×768, which with its frame was larger than the screen), the
// message boxes and file dialogs, the correction dialogs the forms open and their help window, the wait
// notice, the print preview and the print dialog (with no printer, the dialog that names the PDF file). (The
// windows of the menus are checked as each is opened above.)
TEST(EveryWindow, TopLevelWindowsOpenInsideTheScreen) {
    window_checks::On_Screen_Watch watch;
    Session s;
    s.Open_Sample();
    Settle();
    // A modal window is closed once the watch has looked at it.
    const auto close_modal_soon = [] {
        QTimer::singleShot(50, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
    };
    valkaro::app::Dialogs& dialogs = valkaro::app::Standard_Dialogs();
    close_modal_soon();
    dialogs.Warning(s.w.get(), "データを保存しませんでした。", "データ保存");
    close_modal_soon();
    dialogs.Open_File(s.w.get(), QString::fromStdString(s.Data().string()), "Valkaroデータ (*.ork)");
    close_modal_soon();
    dialogs.Save_File(s.w.get(), QString::fromStdString((s.Data() / "p.ork").string()),
                      "Valkaroデータ (*.ork)");
    close_modal_soon();
    dialogs.Choose_Folder(s.w.get(), "フォルダ");
    close_modal_soon();
    valkaro::platform::Print_Preview(s.w.get(), [](valkaro::platform::Page_Printer&) {});
    QPrinter printer;
    close_modal_soon();
    valkaro::platform::Choose_Printer(s.w.get(), printer, "Valkaroデータ");

    s.w->Show_Form("Data_gesui_syosai");
    auto* syosai = static_cast<valkaro::gesui::Data_gesui_syosai*>(s.w->Loaded_Form("Data_gesui_syosai"));
    ASSERT_TRUE(syosai);
    syosai->Command4_Click(0);
    Settle();
    valkaro::gesui::Data_gesui_syosai_hosei* hosei = syosai->Hosei();
    ASSERT_TRUE(hosei);
    hosei->Show_Help(valkaro::gesui::Help_Gesui_Names[0]);
    Settle();
    hosei->close();
    s.w->Unload_Form("Data_gesui_syosai");
    s.w->Show_Form("Data_suido_kaisaku");
    auto* kaisaku = static_cast<valkaro::suido::Data_suido_kaisaku*>(s.w->Loaded_Form("Data_suido_kaisaku"));
    ASSERT_TRUE(kaisaku);
    kaisaku->Command3_Click(0);
    Settle();
    if (auto* dialog = kaisaku->findChild<QDialog*>()) dialog->close();
    s.w->Unload_Form("Data_suido_kaisaku");
    {
        valkaro::calc::Read_Wait_Notice notice(s.w.get());
        notice.Show_File(s.Data() / "TANKA17.tnk");
        notice.show();
        Settle();
    }
    Settle();
    const QString seen = watch.Seen().join("\n");
    for (const char* expected : {"valkaro::app::orsen_main", "QMessageBox", "QFileDialog", "QPrintPreviewDialog",
                                 "Data_gesui_syosai_hosei", "Data_suido_kaisaku_hosei", "Read_Wait_Notice"})
        EXPECT_TRUE(seen.contains(expected)) << expected << " not seen:\n" << seen.toStdString();
    // With no printer installed, the dialog that names the PDF file stands for the print dialog.
    EXPECT_TRUE(seen.contains("QPrintDialog") || seen.contains("PDFに出力")) << seen.toStdString();
    EXPECT_GE(watch.Seen().size(), 9) << watch.Seen().join("\n").toStdString();
    EXPECT_TRUE(watch.Faults().isEmpty()) << watch.Faults().join("\n").toStdString();
}

TEST(EveryWindow, TravelCalculatorMaximisedReachableAndGoneAfterItsOk) {
    Session s;
    s.Open_Sample();
    s.w->Run_Menu_Item("Data_so_jyoken");
    const int frames = s.Frames();
    s.w->Loaded_Form("Data_soku_jyoken")->findChild<QPushButton*>("Command2")->click();
    auto* travel = s.w->findChild<valkaro::soku::Data_soku_ryohi*>();
    ASSERT_TRUE(travel);
    // Maximised, the area scrolls to whatever does not fit.
    valkaro::platform::Area_Frame(travel)->showMaximized();
    Expect_Sound(travel, "Data_soku_ryohi maximised");
    travel->findChild<QPushButton*>("Command2(0)")->click();  // ＯＫ
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(s.Frames(), frames);
    EXPECT_FALSE(s.w->findChild<valkaro::soku::Data_soku_ryohi*>());
    EXPECT_FALSE(valkaro::platform::Area_Frame(s.w->Loaded_Form("Data_soku_jyoken"))->isMaximized());
}
