// The main window's tree placement, key stepping, the toolbar's own open and calculation, the labour-table
// editors, the calculation commands of the menu, the about box, the cover workbook, the splash, the drive
// picker and the older agricultural tree.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include "common/build_version.h"
#include "common/cp932_file.h"
#include "common/file_replace.h"
#include "common/file_version.h"
#include "common/steady_read.h"
#include "estimator/app/core/main_menu.h"
#include "estimator/app/core/tree_layout.h"
#include "estimator/app/file_drive.h"
#include "estimator/app/help_main.h"
#include "estimator/app/orsen_norin_treeview.h"
#include "estimator/app/orsen_treeview.h"
#include "estimator/app/start_main.h"
#include "estimator/app/twips.h"
#include "estimator/calc/forms/price_grid_form.h"
#include "estimator/calc/price_files.h"
#include "estimator/project/project_file.h"
#include "estimator/project/syoki.h"
#include "frame_fixture.h"
#include "platform/desktop/area_window.h"
#include "support/earlier_project_file.h"
#include "support/other_user.h"
#include "support/typed_dates.h"
#include <QMouseEvent>

using namespace frame_fixture;

namespace {

QMdiSubWindow* Frame_Of(QWidget* w) {
    return platform::Area_Frame(w);
}

int Sub_Windows_Of_Class(orsen_main& w, const char* class_name) {
    int n = 0;
    for (QMdiSubWindow* s : w.Mdi()->subWindowList())
        if (s->widget() && QString(s->widget()->metaObject()->className()) == class_name) ++n;
    return n;
}

// Saves a project whose surveying record holds `value` and returns its path.
std::string Saved_Project(Frame& f, const std::string& name, int value) {
    f.g->SOKU_KIJYUN_1.I1[2] = static_cast<std::int16_t>(value);
    f.answers.files.push_back(QString::fromStdString((f.t.Path() / name).string()));
    EXPECT_TRUE(f.w->File_new_save());
    return (f.t.Path() / name).string();
}

void Key(QWidget* target, QEvent::Type type, int key) {
    QKeyEvent e(type, key, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

}  // namespace

TEST(ValkaroTree, HeightFollowsTheMainWindow) {
    Frame f;
    auto expected = [&] {
        Tree_Layout_Input in;
        in.main_width = Twips(f.w->width());
        in.main_height = Twips(f.w->height());
        in.toolbar_height = Twips(f.w->findChild<QToolBar*>("Toolbar1")->height());
        in.button_height = Twips(f.w->Tree()->Button_Height());
        return Px(Usable_Tree_Height(Tree_Resize_Height(in), in.button_height));
    };
    QMdiSubWindow* tree = Frame_Of(f.w->Tree());
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->pos(), QPoint(0, 0));
    EXPECT_EQ(tree->height(), expected());
    EXPECT_EQ(tree->width(), Px(Tree_Window_Width));
    EXPECT_EQ(f.g->Form_Left, Tree_Window_Width);
    // The tree control is 100 twips shorter than the window (held below the button); the button 10 twips
    // narrower than the tree.
    EXPECT_EQ(f.w->Tree()->Command1()->width(),
              Px(Tree_Button_Width(Twips(f.w->Tree()->TreeView1()->width()))));
    EXPECT_LE(f.w->Tree()->TreeView1()->geometry().bottom(), f.w->Tree()->height());
    f.w->resize(900, 500);
    QApplication::processEvents();
    EXPECT_EQ(tree->height(), expected());
    // Tiny: the button and a strip of the tree stay.
    f.w->resize(300, 60);
    QApplication::processEvents();
    EXPECT_GE(tree->height(), f.w->Tree()->Button_Height());
    // Unchecked: a resize leaves the tree and Form_Left alone (the toggle unloads it).
    f.w->Menu_Action_Of("main_tree_hyoji")->setChecked(false);
    const int h = tree->height();
    f.g->Form_Left = 123;
    f.w->resize(1000, 700);
    QApplication::processEvents();
    EXPECT_EQ(tree->height(), h);
    EXPECT_EQ(f.g->Form_Left, 123);
}

TEST(ValkaroKeys, StepsOnlyWhileActiveAndNotInAListOrCombo) {
    Frame f;
    Data_Form_Factories()["Data_soku_jyoken"] = [](Global_Block& b) { return new Test_Jyoken(b); };
    f.New_Project("P");
    bool active = true;
    f.w->Set_Active_Check([&] { return active; });
    f.w->Run_Menu_Item("Data_so_jyoken");
    ASSERT_EQ(f.g->Current_Form_Code, "as1");
    struct Step {
        int key;
        bool release_first;  // pressed and released before the tick
        const char* code_after;
    };
    const Step steps[] = {
        {Qt::Key_Down, true, "as2"},
        {Qt::Key_PageUp, true, "as1"},
        {Qt::Key_PageDown, false, "as2"},  // held at the tick
        {Qt::Key_Up, false, "as1"},
    };
    for (const Step& s : steps) {
        Key(f.w.get(), QEvent::KeyPress, s.key);
        if (s.release_first) Key(f.w.get(), QEvent::KeyRelease, s.key);
        f.w->Key_Tick();
        if (!s.release_first) Key(f.w.get(), QEvent::KeyRelease, s.key);
        f.w->Key_Tick();  // nothing is held or pending: no second step
        EXPECT_EQ(f.g->Current_Form_Code, s.code_after) << s.key;
    }
    // A combo box with the focus uses the keys itself.
    auto* combo = new QComboBox(f.w->Loaded_Form("Data_soku_jyoken"));
    combo->show();
    f.w->activateWindow();
    combo->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), combo);
    Key(combo, QEvent::KeyPress, Qt::Key_Down);
    Key(combo, QEvent::KeyRelease, Qt::Key_Down);
    f.w->Key_Tick();
    EXPECT_EQ(f.g->Current_Form_Code, "as1");
    combo->clearFocus();
    f.w->setFocus();
    // Another application active: a key pressed meanwhile is dropped.
    active = false;
    Key(f.w.get(), QEvent::KeyPress, Qt::Key_Down);
    Key(f.w.get(), QEvent::KeyRelease, Qt::Key_Down);
    f.w->Key_Tick();
    active = true;
    f.w->Key_Tick();
    EXPECT_EQ(f.g->Current_Form_Code, "as1");
    // A modal dialog open over the form: its keys do not step, and the form stays.
    auto* dialog = new QDialog(f.w->Loaded_Form("Data_soku_jyoken"));
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    ASSERT_EQ(QApplication::activeModalWidget(), dialog);
    Key(dialog, QEvent::KeyPress, Qt::Key_Down);
    Key(dialog, QEvent::KeyRelease, Qt::Key_Down);
    f.w->Key_Tick();
    EXPECT_EQ(f.g->Current_Form_Code, "as1");
    EXPECT_TRUE(f.w->Loaded_Form("Data_soku_jyoken"));
    dialog->reject();
    Key(f.w.get(), QEvent::KeyPress, Qt::Key_Down);
    Key(f.w.get(), QEvent::KeyRelease, Qt::Key_Down);
    f.w->Key_Tick();
    EXPECT_EQ(f.g->Current_Form_Code, "as2");
    Data_Form_Factories().erase("Data_soku_jyoken");
}

TEST(ValkaroKeys, ControlsThatUseTheKeysThemselvesKeepThem) {
    test_support::Lasting_App();
    QWidget window;
    auto* box = new QLineEdit(&window);
    auto* editable = new QComboBox(&window);
    editable->setEditable(true);
    const std::pair<QWidget*, bool> cases[] = {
        {box, false},
        {new QComboBox(&window), true},
        {editable->lineEdit(), true},  // the box inside an editable combo
        {new QDateEdit(&window), true},
        {new QSpinBox(&window), true},
        {new QListWidget(&window), true},
        {new QTableWidget(&window), true},
        {new QPlainTextEdit(&window), true},
        {new QTextEdit(&window), true},
    };
    for (const auto& [w, own] : cases) EXPECT_EQ(Uses_Paging_Keys(w), own) << w->metaObject()->className();
    EXPECT_FALSE(Uses_Paging_Keys(nullptr));
}

TEST(ValkaroKeys, DownInTheHeaderFormsDatePickerChangesTheDateAndOpensNoForm) {
    Frame f;
    // The first form of the sequence, which a step would open.
    Data_Form_Factories()["Data_soku_jyoken"] = [](Global_Block& b) { return new Test_Jyoken(b); };
    f.New_Project("P");
    f.w->File_new();
    QDateEdit* picker = f.w->New_Form()->DTPicker(1);
    picker->setDate(QDate(2024, 5, 10));
    f.w->activateWindow();
    picker->setFocus();
    picker->setCurrentSection(QDateTimeEdit::DaySection);
    QApplication::processEvents();
    ASSERT_TRUE(Uses_Paging_Keys(QApplication::focusWidget()));
    Key(QApplication::focusWidget(), QEvent::KeyPress, Qt::Key_Down);
    Key(QApplication::focusWidget(), QEvent::KeyRelease, Qt::Key_Down);
    f.w->Key_Tick();
    EXPECT_EQ(picker->date(), QDate(2024, 5, 9));
    EXPECT_TRUE(f.g->Current_Form_Code.empty());
    EXPECT_FALSE(f.w->Loaded_Form("Data_soku_jyoken"));
    // Outside the picker the same key steps.
    f.w->New_Form()->Text1(0)->setFocus();
    QApplication::processEvents();
    Key(QApplication::focusWidget(), QEvent::KeyPress, Qt::Key_Down);
    Key(QApplication::focusWidget(), QEvent::KeyRelease, Qt::Key_Down);
    f.w->Key_Tick();
    EXPECT_TRUE(f.w->Loaded_Form("Data_soku_jyoken"));
    Data_Form_Factories().erase("Data_soku_jyoken");
}

TEST(ValkaroWindows, ClosingOrMaximisingAWindowLeavesTheOthersAsTheyWere) {
    Frame f;
    f.New_Project("P");
    const int frames = f.w->Mdi()->subWindowList().size();
    // A window that closes itself by its own button takes its frame along.
    auto* choice = f.w->Show_Window("Data_syoki_tanka");
    ASSERT_TRUE(choice);
    choice->findChildren<QPushButton*>()[1]->click();  // キャンセル
    QApplication::processEvents();
    EXPECT_EQ(f.w->Mdi()->subWindowList().size(), frames);
    // Maximised and closed: the tree and the next window keep their own size, the menu bar its items.
    const int menu_width = f.w->menuBar()->sizeHint().width();
    f.w->Run_Menu_Item("data_so_kijyun");
    QMdiSubWindow* form = Frame_Of(f.w->Loaded_Form("Data_soku_kijyun"));
    ASSERT_TRUE(form);
    form->showMaximized();
    QApplication::processEvents();
    form->close();
    QApplication::processEvents();
    EXPECT_FALSE(Frame_Of(f.w->Tree())->isMaximized());
    auto* about = f.w->Show_Window("Help_main");
    QApplication::processEvents();
    EXPECT_FALSE(Frame_Of(about)->isMaximized());
    f.w->Run_Menu_Item("data_so_kijyun");
    EXPECT_FALSE(Frame_Of(f.w->Loaded_Form("Data_soku_kijyun"))->isMaximized());
    EXPECT_EQ(f.w->menuBar()->sizeHint().width(), menu_width);
}

TEST(ValkaroToolbar, OpenDiffersFromTheMenus) {
    Frame f;
    f.New_Project("Saved");
    const std::string path = Saved_Project(f, "tb.ork", 0);
    f.t.Write("tb.dat", "copy beside the project");
    f.t.Write("data/orsen_calc.dat", "current result");
    const QString caption = f.w->windowTitle();
    // A form open with an entry that must not survive into the read.
    f.w->Run_Menu_Item("data_so_kijyun");
    static_cast<Test_Kijyun*>(f.w->Loaded_Form("Data_soku_kijyun"))->box->setText("7");
    // The editor is closed first, as by the menu's open: one that stays is refused, and nothing changes.
    f.editor_running = true;
    const int requests = f.close_requests;
    f.answers.files.push_back(QString::fromStdString(path));
    f.w->Run_Toolbar("開く");
    EXPECT_EQ(f.close_requests, requests + 1);
    EXPECT_EQ(f.answers.messages, std::vector<QString>{"nimboEditを終了してください。"});
    EXPECT_TRUE(f.w->Loaded_Form("Data_soku_kijyun"));
    EXPECT_EQ(f.answers.files.size(), 1u);  // no file asked for
    f.answers.messages.clear();
    f.editor_running = false;
    f.w->Run_Toolbar("開く");
    EXPECT_FALSE(f.w->Loaded_Form("Data_soku_kijyun"));
    EXPECT_EQ(f.g->SOKU_KIJYUN_1.I1[2], 0);
    EXPECT_EQ(f.g->Project_Path, path);
    EXPECT_TRUE(f.answers.messages.empty());
    EXPECT_EQ(f.w->windowTitle(), caption);                        // caption not set
    EXPECT_EQ(f.t.Read("data/orsen_calc.dat"), "current result");  // result copy not brought back
    EXPECT_TRUE(f.Enabled("Data_gen_m"));
    for (std::string_view m : Project_Menus()) {
        if (Find_Menu_Item(m)->start != Menu_Start::Hidden) {
            EXPECT_TRUE(f.Enabled(m)) << m;
        }
    }

    // Cancelled: nothing changes. The dialog starts where the File menu's open last set it.
    f.w->File_open();
    f.g->Project_Header.Job_Name = "changed";
    f.w->Run_Toolbar("開く");
    EXPECT_EQ(f.answers.open_folders.back(), QString::fromStdString((f.t.Path() / "data").string()));
    EXPECT_EQ(f.g->Project_Header.Job_Name, "changed");
    // Not a project file: said so, and the open project is kept.
    f.t.Write("junk.ork", "junk\r\n");
    f.answers.files.push_back(QString::fromStdString((f.t.Path() / "junk.ork").string()));
    f.w->Run_Toolbar("開く");
    EXPECT_EQ(f.g->Project_Header.Job_Name, "changed");
    EXPECT_EQ(f.answers.messages.size(), 1u);
}

// File > 開く on this user's project in a folder every user writes, beside which the user nobody put a
// result copy of its name: that is no result of this project. The project opens, the data folder's result
// stays, and a warning names the copy left and whose it is. The project owner's own copy is taken back (the
// project file, of an earlier version, notes no copy of its own).
TEST(ValkaroFile, OpenLeavesAnotherUsersResultCopyBesideTheProjectAndSaysWhy) {
    if (!test_support::Other_User_Available()) GTEST_SKIP() << "needs root to act as a second user";
    Frame f;
    ::chmod(f.t.Path().c_str(), 0755);
    fs::create_directory(f.t.Path() / "shared");
    test_support::Share_Folder(f.t.Path() / "shared");
    f.New_Project("Q");
    const std::string path = Saved_Project(f, "shared/projQ.ork", 3);
    const std::string copy = (f.t.Path() / "shared/projQ.dat").string();
    ::unlink(copy.c_str());
    ASSERT_EQ(test_support::As_Other_User([&] {
                  test_support::Write_Bytes(copy, "forged statement");
                  return 0;
              }),
              0);
    f.t.Write("data/orsen_calc.dat", "current result");
    f.answers.messages.clear();
    f.answers.files.push_back(QString::fromStdString(path));
    f.w->File_open();
    EXPECT_EQ(f.g->Project_Path, path);
    EXPECT_EQ(f.g->SOKU_KIJYUN_1.I1[2], 3);
    EXPECT_EQ(f.t.Read("data/orsen_calc.dat"), "current result");
    ASSERT_EQ(f.answers.warnings.size(), 1u);
    EXPECT_EQ(
        f.answers.warnings[0].toStdString(),
        copy + " はユーザー nobody のファイルで、業務データ " + path +
            " の所有者（root）のものではないため、この業務の前回の計算結果として取り込みませんでした。");
    EXPECT_EQ(f.answers.titles.back(), "データ読込");

    ::unlink(copy.c_str());
    f.t.Write("shared/projQ.dat", "root's own result");
    ASSERT_NO_FATAL_FAILURE(test_support::Without_Copy_Note(path));
    f.answers.warnings.clear();
    f.answers.files.push_back(QString::fromStdString(path));
    f.w->File_open();
    EXPECT_TRUE(f.answers.warnings.empty());
    EXPECT_EQ(f.t.Read("data/orsen_calc.dat"), "root's own result");
}

TEST(ValkaroToolbar, OpenFromAFreshStartEnablesEverything) {
    Frame f;
    f.New_Project("M");
    Saved_Project(f, "m.ork", 1);
    // A fresh start of the program on the same folder.
    f.w.reset();
    f.g = std::make_unique<Global_Block>();
    f.w = std::make_unique<orsen_main>(*f.g, f.answers);
    f.w->Set_Editor_Probe({[] { return false; }, [](float) {}, [] { return false; }});
    f.w->show();
    ASSERT_FALSE(f.w->Toolbar_Button("2")->isEnabled());
    f.answers.files.push_back(QString::fromStdString((f.t.Path() / "m.ork").string()));
    f.w->Run_Toolbar("開く");
    EXPECT_TRUE(f.w->Tree()->parentWidget()->isEnabled());
    for (int i = 2; i <= 11; ++i) EXPECT_TRUE(f.w->Toolbar_Button(std::to_string(i))->isEnabled()) << i;
    EXPECT_EQ(f.g->Work_Item_Flags[2], 1);         // the read ends with the flags
    EXPECT_FALSE(f.w->Tree()->Is_Checked("as2"));  // but the marks are not refreshed
}

TEST(ValkaroCalc, MenuAndToolbarCalculationAndHandOff) {
    Frame f;
    f.New_Project("Job");
    std::vector<std::pair<std::string, QStringList>> started;
    std::vector<QStringList> environments;
    f.w->Set_Program_Starter([&](const fs::path& p, const QStringList& a, const QStringList& e) {
        started.emplace_back(p.filename().string(), a);
        environments.push_back(e);
        return true;
    });
    f.g->Initial_Settings.Breakdown_Type_Setting() = 0;  // summary: the output program
    f.g->Initial_Settings.Option(11) = 1;                // landscape: layout 2

    // No earlier result: the start question; Cancel ends it.
    f.answers.ok_cancel = {false};
    const int requests = f.close_requests;
    f.w->Run_Menu_Item("Main_calc");
    EXPECT_EQ(f.answers.asked.back(), "計算を開始します。");
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(f.close_requests, requests + 1);

    // OK: the run writes the result file and the output program gets it with the layout digit.
    f.answers.ok_cancel = {true};
    f.w->Run_Toolbar("計算表示");
    EXPECT_EQ(f.close_requests, requests + 2);  // the toolbar asks the editor to close as well
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].first, "brevak");
    ASSERT_EQ(started[0].second.size(), 2);
    EXPECT_EQ(started[0].second[1], "2");
    EXPECT_TRUE(fs::exists(f.t.Path() / "data/orsen_calc.dat"));
    // It is handed the version of the result the run wrote, which it alone is to show.
    EXPECT_EQ(environments[0], QStringList{QString::fromStdString(common::Handed_Version_Entry(
                                   common::Version_Of(f.t.Path() / "data/orsen_calc.dat")))});

    // An earlier result of the job name: the toolbar asks the rerun question even with the summary type;
    // No hands on the project's own result as it stands, newer than the copy, without a calculation.
    f.t.Write("data/Job.dat", "earlier");
    const std::string calculated = f.t.Read("data/orsen_calc.dat");
    f.answers.yes_no = {false};
    f.w->Run_Toolbar("計算表示");
    EXPECT_EQ(f.answers.asked.back(), "再度計算を行います、前回の計算結果は上書されます");
    EXPECT_EQ(f.t.Read("data/orsen_calc.dat"), calculated);
    EXPECT_EQ(started.size(), 2u);
    // Once another project's result stands there, No copies the earlier one into place and hands it on.
    f.t.Write("data/orsen_calc.dat", "another project's result");
    f.answers.yes_no = {false};
    f.w->Run_Toolbar("計算表示");
    EXPECT_EQ(f.t.Read("data/orsen_calc.dat"), "earlier");
    EXPECT_EQ(started.size(), 3u);
    // The menu asks it only with the detail type: here the start question again.
    f.answers.ok_cancel = {false};
    f.w->Run_Menu_Item("Main_calc");
    EXPECT_EQ(f.answers.asked.back(), "計算を開始します。");
    // Toolbar, Yes: calculated without a second question.
    const auto asked = f.answers.asked.size();
    f.answers.yes_no = {true};
    f.w->Run_Toolbar("計算表示");
    EXPECT_EQ(f.answers.asked.size(), asked + 1);
    EXPECT_NE(f.t.Read("data/orsen_calc.dat"), "earlier");
    EXPECT_EQ(started.size(), 4u);

    // The output command hands on the current result, whichever it is.
    f.w->Run_Menu_Item("Excel_out");
    ASSERT_EQ(started.size(), 5u);
    EXPECT_TRUE(environments[4].isEmpty());
}

TEST(ValkaroCalc, OpenResultWithTheEditorAndStartUpPrices) {
    test_support::Temp_Folder pre;
    Frame f;
    // The start-up read the material prices of the settings' year (none in the fixture: empty table).
    EXPECT_FALSE(f.g->Price_File_Name.empty());
    std::vector<std::string> started;
    f.w->Set_Program_Starter([&](const fs::path& p, const QStringList&, const QStringList&) {
        started.push_back(p.filename().string());
        return true;
    });
    f.t.Write("results/r.dat", "chosen result");
    f.answers.files.push_back(QString::fromStdString((f.t.Path() / "results/r.dat").string()));
    f.w->Run_Menu_Item("Edit_open");
    EXPECT_EQ(f.t.Read("data/orsen_calc.dat"), "chosen result");
    EXPECT_EQ(f.w->windowTitle(), "Quillon   [ABC] ");
    EXPECT_TRUE(f.Enabled("Main_data"));
    EXPECT_EQ(started.size(), 1u);
}

TEST(ValkaroWindows, LabourTableEditorsFromMenuAndToolbar) {
    Frame f;
    f.New_Project("P");
    f.w->Run_Menu_Item("data_so_kijyun");
    ASSERT_TRUE(f.w->Loaded_Form("Data_soku_kijyun"));
    struct Case {
        const char* item;
        const char* editor_class;
        bool closes_form;
    };
    const Case cases[] = {
        {"main_buka1", "valkaro::tables::Data_buka_soku", false},
        {"main_sekkei", "valkaro::tables::Data_buka_sekkei", false},
        {"main_gesui", "valkaro::tables::Data_buka_gesui", false},
        {"main_koen", "valkaro::tables::Data_buka_koen", false},
        {"main_dositu", "valkaro::tables::Data_buka_dositu", false},
        {"main_suido", "valkaro::tables::Data_buka_suido", true},
    };
    for (const Case& c : cases) {
        if (!f.w->Loaded_Form("Data_soku_kijyun")) f.w->Run_Menu_Item("data_so_kijyun");
        f.w->Run_Menu_Item(c.item);
        EXPECT_EQ(Sub_Windows_Of_Class(*f.w, c.editor_class), 1) << c.item;
        EXPECT_EQ(f.w->Loaded_Form("Data_soku_kijyun") == nullptr, c.closes_form) << c.item;
        // Chosen again: the one instance comes to the front.
        f.w->Run_Menu_Item(c.item);
        EXPECT_EQ(Sub_Windows_Of_Class(*f.w, c.editor_class), 1) << c.item;
    }
    // The editor opened beside the tree.
    for (QMdiSubWindow* s : f.w->Mdi()->subWindowList()) {
        if (s->widget() &&
            QString(s->widget()->metaObject()->className()) == "valkaro::tables::Data_buka_suido") {
            EXPECT_EQ(s->pos().x(), Px(f.g->Form_Left));
        }
    }
    // The toolbar's "歩掛けデータ" reaches the surveying editor without closing the form.
    f.w->Run_Menu_Item("data_so_kijyun");
    f.w->Run_Toolbar("歩掛けデータ");
    EXPECT_EQ(Sub_Windows_Of_Class(*f.w, "valkaro::tables::Data_buka_soku"), 1);
    EXPECT_TRUE(f.w->Loaded_Form("Data_soku_kijyun"));
}

TEST(ValkaroWindows, AboutBoxPlaceAndHiddenControls) {
    Frame f;
    auto* box = static_cast<Help_main*>(f.w->Show_Window("Help_main"));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->windowTitle(), "ABCのバージョン情報");
    // The build's version, which nimboCheck reads from the program file: its first three numbers.
    const QString version = QString::fromUtf8(common::System_Version_Text);
    EXPECT_EQ(box->lblVersion->text(), "ﾊﾞｰｼﾞｮﾝ " + version.section('.', 0, 2));
    EXPECT_EQ(Frame_Of(box)->pos(), QPoint(Px(3000), Px(1500)));
    // A fixed border without minimise and maximise buttons, around its designed client area.
    const Qt::WindowFlags flags = Frame_Of(box)->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_EQ(box->size(), QSize(Px(5805), Px(3450)));
    EXPECT_EQ(box->minimumSize(), box->maximumSize());
    EXPECT_FALSE(box->Command2->isVisibleTo(box));
    EXPECT_FALSE(box->Command3->isVisibleTo(box));
    EXPECT_FALSE(box->lblDisclaimer[1]->isVisibleTo(box));
    EXPECT_TRUE(box->Label1->isVisibleTo(box));
    QStringList started, opened;
    box->start_program = [&](const QString& p) { return started << p, true; };
    box->open_url = [&](const QString& u) { return opened << u, true; };
    box->Command2->click();
    box->Command3->click();
    box->Open_Support_Page();
    EXPECT_EQ(started, QStringList{"down_main.exe"});
    ASSERT_EQ(opened.size(), 2);
    EXPECT_TRUE(opened[0].endsWith("README.md"));
    // Opened again: the same box, not moved back.
    Frame_Of(box)->move(10, 10);
    EXPECT_EQ(f.w->Show_Window("Help_main"), box);
    EXPECT_EQ(Frame_Of(box)->pos(), QPoint(10, 10));
}

TEST(ValkaroWindows, CoverWorkbookFromTheProgramFolder) {
    Frame f;
    QStringList opened;
    f.w->Set_Document_Opener([&](const QString& file) { return opened << file, true; });
    f.w->Run_Menu_Item("Main_syoki_omote");
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(f.answers.messages.size(), 1u);
    f.t.Write("表書編集.XLS", "book");  // found whatever the letter case
    f.w->Run_Menu_Item("Main_syoki_omote");
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].endsWith("表書編集.XLS"));
    EXPECT_EQ(f.answers.messages.size(), 1u);
}

TEST(ValkaroWindows, SplashGivesWayOnceByKeyOrTimer) {
    test_support::Lasting_App();
    int shown = 0;
    auto* by_key = new Start_main([&] { ++shown; });
    by_key->show();
    EXPECT_EQ(by_key->Timer1()->interval(), 3000);
    EXPECT_TRUE(by_key->Timer1()->isActive());
    Key(by_key, QEvent::KeyPress, Qt::Key_A);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(by_key->Timer1()->isActive());
    QApplication::processEvents();  // deleted on close
    auto* stepped = new Start_main([&] { ++shown; });
    stepped->Splash_Step();
    EXPECT_EQ(shown, 1);
    stepped->Splash_Step();
    EXPECT_EQ(shown, 2);
    QApplication::processEvents();
    auto* by_timer = new Start_main([&] { ++shown; });
    by_timer->show();
    QMetaObject::invokeMethod(by_timer->Timer1(), "timeout", Qt::DirectConnection);
    EXPECT_EQ(shown, 3);
    QApplication::processEvents();
}

TEST(ValkaroWindows, DrivePickerSetsThePrefixOnlyOnOk) {
    Frame f;
    fs::create_directories(f.t.Path() / "picked/inner");
    File_drive picker(*f.g);
    EXPECT_GT(picker.Drive1->count(), 0);
    // Choosing a drive moves the folder list to it.
    picker.Drive1->setCurrentIndex(picker.Drive1->findText("/"));
    EXPECT_EQ(picker.Dir1_Path(), "/");
    EXPECT_FALSE(picker.Dir1->findItems("tmp", Qt::MatchExactly).isEmpty());
    for (const auto& part : f.t.Path().relative_path())
        picker.Dir1_Open(QString::fromStdString(part.string()));
    picker.Dir1_Open("picked");
    EXPECT_EQ(picker.Dir1->item(1)->text(), "inner");
    picker.Command1_Click(1);
    EXPECT_EQ(f.g->Drive_Prefix, "");
    picker.Command1_Click(0);
    EXPECT_EQ(f.g->Drive_Prefix, (f.t.Path() / "picked").string());
}

TEST(ValkaroWindows, OlderAgriculturalTree) {
    Frame f;
    Data_Form_Factories()["Data_soku_jyoken"] = [](Global_Block& b) { return new Test_Jyoken(b); };
    f.New_Project("P");
    orsen_norin_treeview* t = f.w->Show_Older_Agri_Tree();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->windowTitle(), "Form1");
    EXPECT_EQ(t->Node_Count(), 21);
    EXPECT_EQ(t->TreeView1()->topLevelItemCount(), 2);
    // Its own slot tables: slot 8 names "as3" there, the main tree's slot stays "s3".
    EXPECT_EQ(t->Slot_Keys()[8], "as3");
    EXPECT_EQ(f.g->Work_Item_Keys[8], "s3");
    EXPECT_EQ(f.g->Form_Left, Twips(t->width()));
    // Expand: flag 3 (slot 8, "as3" here) marks the node and its parent, and no root.
    f.g->Work_Item_Flags[3] = 1;
    t->Command1()->click();
    EXPECT_EQ(t->Command1()->text(), "close");
    EXPECT_EQ(t->width(), Px(2200));
    EXPECT_TRUE(t->Is_Checked("as3"));
    EXPECT_TRUE(t->Is_Checked("s3"));
    EXPECT_FALSE(t->Is_Checked("soku"));  // a parent's parent is not marked
    EXPECT_FALSE(t->Is_Checked("as51"));
    // Collapse: marks stay.
    f.g->Work_Item_Flags[3] = 0;
    t->Command1()->click();
    EXPECT_EQ(t->Command1()->text(), "open");
    EXPECT_EQ(t->width(), Px(1900));
    EXPECT_TRUE(t->Is_Checked("as3"));
    // A design node: the open form closes, the code becomes the key, no form opens.
    f.w->Run_Menu_Item("Data_so_jyoken");
    ASSERT_TRUE(f.w->Loaded_Form("Data_soku_jyoken"));
    f.g->Current_Form_Code = "as1";
    f.w->Nav().Older_Tree_Node_Click("ae9");
    EXPECT_EQ(f.g->Current_Form_Code, "ae9");
    Data_Form_Factories().erase("Data_soku_jyoken");
}

TEST(ValkaroWindows, PriceMastersAndTheRegionalChoiceFromTheMenus) {
    Frame f;
    f.t.Write("data/tanka13.tnk", " 0 \r\n");
    f.t.Write("data/zaitanka13.ztn", " 0 \r\n");
    // Cancelled: no master opens and the price file stays.
    const std::string before = f.g->Price_File_Name;
    f.w->Run_Menu_Item("Tanka_open");
    EXPECT_EQ(f.g->Price_File_Name, before);
    EXPECT_EQ(Sub_Windows_Of_Class(*f.w, "valkaro::calc::tanka_main"), 0);
    f.w->Run_Menu_Item("Tanka_save");  // nothing open: nothing to save
    f.w->Run_Menu_Item("tanka_mod");
    EXPECT_TRUE(f.answers.proposals.empty());
    struct Case {
        const char* item;
        const char* file;
        const char* master_class;
    };
    const Case cases[] = {
        {"Tanka_open", "data/tanka13.tnk", "valkaro::calc::tanka_main"},
        {"zaitanka_open", "data/zaitanka13.ztn", "valkaro::calc::Zaitanka_main"},
    };
    for (const Case& c : cases) {
        const std::string path = (f.t.Path() / c.file).string();
        f.answers.files.push_back(QString::fromStdString(path));
        f.w->Run_Menu_Item(c.item);
        EXPECT_EQ(f.g->Price_File_Name, path) << c.item;
        EXPECT_EQ(Sub_Windows_Of_Class(*f.w, c.master_class), 1) << c.item;
    }
    // Save as goes through the main window's dialogs.
    f.w->Run_Menu_Item("tanka_mod");
    EXPECT_EQ(f.answers.proposals.size(), 1u);
    // "単価地域指定" opens the regional choice beside the tree, once.
    f.w->Run_Menu_Item("Main_syoki_tanka");
    f.w->Run_Menu_Item("Main_syoki_tanka");
    EXPECT_EQ(Sub_Windows_Of_Class(*f.w, "valkaro::calc::Data_syoki_tanka"), 1);
}

// A price typed full-width over a master's price and not entered ("１５，０００" over 72100), then the
// master's close box (「データを上書きします。」 answered as Return answers it), 上書保存 or 名前を付けて保存
// of the menu, or the program's end (the master asking as its close box does): the file written holds 15000.
// "１２ａ" is refused with its message, nothing is written and the master, and the program, stay open.
TEST(ValkaroWindows, APriceTypedIntoAMasterIsWhatItsFileIsSavedWith) {
    struct Master {
        const char* open;
        const char* save;
        const char* save_as;
        const char* file;
        const char* text;
        int column;  // 単価１
        // The first row's 単価１ as the master's file at `path` is read.
        std::function<std::string(const fs::path&)> price;
    };
    const Master masters[] = {
        {"Tanka_open", "Tanka_save", "tanka_mod", "data/tanka13.tnk",
         "2\r\nC001,技師長,72100,63000,64000\r\nC002,主任技師,51000,52000,53000\r\n", 3,
         [](const fs::path& path) {
             Global_Block g;
             g.Price_File_Name = path.string();
             valkaro::calc::Tanka_Read(g);
             return std::to_string(g.Unit_Price_Table.Price_1[1]);
         }},
        {"zaitanka_open", "zaitanka_save", "zaitanka_mod", "data/zaitanka13.ztn",
         "20001\r\nT031,ボーリング,φ66,66,1,72100,0,0,101,202,15.5\r\n", 6,
         [](const fs::path& path) {
             Global_Block g;
             g.Price_File_Name = path.string();
             valkaro::calc::Zaitanka_Read(g);
             return QString::fromStdString(g.Material_Price_Table.Price_1[1]).trimmed().toStdString();
         }},
    };
    enum class Way { Close_Box, Save, Save_As, Program_End };
    for (const Master& m : masters) {
        for (const Way way : {Way::Close_Box, Way::Save, Way::Save_As, Way::Program_End}) {
            for (const bool takes : {true, false}) {
                SCOPED_TRACE(std::string(m.open) + " way " + std::to_string(static_cast<int>(way)) +
                             (takes ? " １５，０００" : " １２ａ"));
                Frame f;
                const fs::path path = f.t.Path() / m.file;
                const common::Write_Result written = common::Write_Cp932_File(path, m.text);
                ASSERT_TRUE(written.ok);
                common::Note_Own_Version(path, written.version);
                f.answers.files.push_back(QString::fromStdString(path.string()));
                f.w->Run_Menu_Item(m.open);
                QMdiSubWindow* sub = f.w->Mdi()->activeSubWindow();
                ASSERT_TRUE(sub);
                auto* form = qobject_cast<valkaro::calc::Price_Grid_Form*>(sub->widget());
                ASSERT_TRUE(form);
                // Double-clicked as the mouse gives it, the price typed over key by key.
                QTableWidget* grid = form->tankagrid;
                const QPoint at = grid->visualRect(grid->model()->index(1, m.column)).center();
                for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                                QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
                    const bool down = type != QEvent::MouseButtonRelease;
                    QMouseEvent event(type, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton,
                                      down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
                    QApplication::sendEvent(grid->viewport(), &event);
                }
                ASSERT_TRUE(form->Txtcell->isVisible());
                form->Txtcell->selectAll();
                test_support::Type_Keys(form->Txtcell, QString::fromUtf8(takes ? "１５，０００" : "１２ａ"));
                const std::string before = f.t.Read(m.file);
                const fs::path elsewhere = f.t.Path() / "data" / (std::string("other") + path.extension().string());
                const std::size_t warned = f.answers.warnings.size();
                switch (way) {
                    case Way::Close_Box:
                        f.answers.ok_cancel.push_back(true);
                        sub->close();
                        break;
                    case Way::Save:
                        f.w->Run_Menu_Item(m.save);
                        break;
                    case Way::Save_As:
                        f.answers.files.push_back(QString::fromStdString(elsewhere.string()));
                        f.w->Run_Menu_Item(m.save_as);
                        break;
                    case Way::Program_End:
                        f.answers.ok_cancel.push_back(true);
                        f.w->close();
                        break;
                }
                QApplication::processEvents();
                const fs::path saved = way == Way::Save_As ? elsewhere : path;
                if (takes) {
                    EXPECT_EQ(f.answers.warnings.size(), warned);
                    ASSERT_TRUE(fs::exists(saved));
                    EXPECT_EQ(m.price(saved), "15000");
                    if (way == Way::Close_Box || way == Way::Program_End) {
                        const QString question = QString::fromUtf8("データを上書きします。");
                        ASSERT_TRUE(f.answers.defaults.count(question));
                        EXPECT_EQ(f.answers.defaults[question], Dialogs::Default_Answer::Accept);
                    }
                    continue;
                }
                EXPECT_EQ(f.answers.warnings.size(), warned + 1);
                if (f.answers.warnings.size() != warned + 1) continue;
                EXPECT_TRUE(f.answers.warnings.back().contains(QString::fromUtf8("１２ａ")))
                    << f.answers.warnings.back().toStdString();
                EXPECT_EQ(f.t.Read(m.file), before);
                EXPECT_EQ(m.price(path), "72100");
                EXPECT_FALSE(fs::exists(elsewhere));
                if (way == Way::Save_As) {
                    EXPECT_EQ(f.answers.files.size(), 1u);  // no file was asked for
                }
                EXPECT_EQ(f.w->Mdi()->subWindowList().count(sub), 1);
                EXPECT_TRUE(form->isVisible());
                EXPECT_TRUE(f.w->isVisible());
            }
        }
    }
}

TEST(ValkaroWindows, ProceduresNoCommandCalls) {
    Frame f;
    Data_Form_Factories()["Data_soku_jyoken"] = [](Global_Block& b) { return new Test_Jyoken(b); };
    f.New_Project("P");
    f.w->Run_Menu_Item("data_so_kijyun");
    f.w->Show_Survey_Conditions();
    EXPECT_FALSE(f.w->Loaded_Form("Data_soku_kijyun"));
    EXPECT_EQ(f.g->Current_Form_Code, "as1");
    f.w->Key_Message(112, 2);
    EXPECT_TRUE(f.answers.messages.empty());
    f.w->Key_Message(112, 6);
    ASSERT_EQ(f.answers.messages.size(), 1u);
    EXPECT_EQ(f.answers.messages[0], "[Ctrl]-[Alt]-[F1]が押されました");
    f.answers.files.push_back(QString("/somewhere/x.buk"));
    f.w->Buka_File_Dialog();
    EXPECT_TRUE(f.answers.files.empty());
    f.g->Initial_Settings.Company_Code_Setting() = 42;
    f.w->Write_Initial_Settings();
    auto back = std::make_unique<Global_Block>();
    Syoki_Read(*back, f.t.Path() / "data");
    EXPECT_EQ(back->Initial_Settings.Company_Code_Setting(), 42);
    Data_Form_Factories().erase("Data_soku_jyoken");
}

// The hidden print command: a message until a project is open, then the print form when it is registered.
TEST(ValkaroPrint, PrintCommandWantsAnOpenProject) {
    Frame f;
    f.g->Project_State = 0;
    f.w->Run_Menu_Item("File_print");
    ASSERT_EQ(f.answers.messages.size(), 1u);
    EXPECT_EQ(f.answers.messages.back(), "データを読込んで下さい。");

    Window_Factories()["Print_main"] = [](Global_Block&) {
        auto* w = new QWidget;
        w->setObjectName("Print_main");
        return w;
    };
    f.g->Project_State = 2;
    f.w->Run_Menu_Item("File_print");
    EXPECT_EQ(f.answers.messages.size(), 1u);
    bool shown = false;
    for (QMdiSubWindow* s : f.w->Mdi()->subWindowList())
        if (s->widget() && s->widget()->objectName() == "Print_main") shown = true;
    EXPECT_TRUE(shown);
    Window_Factories().erase("Print_main");
}
