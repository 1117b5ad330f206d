// Valkaro's main window under the offscreen platform: start-up, menus and toolbar, the tree, the File
// commands through answered dialogs, the settings form and the set copy.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <deque>

#include "common/paths.h"
#include "estimator/app/core/block_flags.h"
#include "estimator/app/core/main_menu.h"
#include "estimator/app/data_buka_mente.h"
#include "estimator/app/data_entry_form.h"
#include "estimator/app/data_syoki.h"
#include "estimator/app/dialogs.h"
#include "estimator/app/orsen_main.h"
#include "estimator/app/orsen_new.h"
#include "estimator/app/orsen_treeview.h"
#include "estimator/app/valkaro_windows.h"
#include "estimator/project/project_file.h"
#include "estimator/project/syoki.h"
#include "frame_fixture.h"
#include "support/font_cache_leaks.h"
#include "support/other_user.h"
#include "support/return_on_boxes.h"
#include "support/temp_folder.h"

using namespace valkaro;
using namespace valkaro::app;
namespace fs = std::filesystem;

using namespace frame_fixture;

TEST(ValkaroStartup, CaptionPageFileAndDisabledMenus) {
    Frame f;
    EXPECT_EQ(f.w->windowTitle(), "Quillon   [ABC] ");
    EXPECT_EQ(f.t.Read("data/page.ini"), "\r\n");
    EXPECT_EQ(f.g->Project_State, 2);
    for (std::string_view m : Project_Menus()) EXPECT_FALSE(f.Enabled(m)) << m;
    for (std::string_view m :
         {"main_file", "Main_syoki1", "main_bukamain", "main_tankamain", "main_tree", "Main_help"})
        EXPECT_TRUE(f.Enabled(m)) << m;
    EXPECT_FALSE(f.w->Menu_Action_Of("Main_db")->isVisible());
    EXPECT_FALSE(f.w->Menu_Action_Of("Edit_open")->isVisible());
    EXPECT_FALSE(f.w->Menu_Action_Of("File_close")->isVisible());
    EXPECT_TRUE(f.w->Menu_Action_Of("main_tree_hyoji")->isChecked());
    EXPECT_TRUE(f.w->Toolbar_Button("1")->isEnabled());
    for (int i = 2; i <= 11; ++i) EXPECT_FALSE(f.w->Toolbar_Button(std::to_string(i))->isEnabled()) << i;
    for (double* r : f.g->Technical_Expense_Rates()) EXPECT_EQ(*r, 20);
    // The tree: 100 nodes, 7 roots, none checked, slots stored.
    ASSERT_TRUE(f.w->Tree());
    EXPECT_EQ(f.w->Tree()->Node_Count(), 100);
    EXPECT_EQ(f.w->Tree()->TreeView1()->topLevelItemCount(), 7);
    EXPECT_EQ(f.w->Tree()->TreeView1()->topLevelItem(6)->text(0), "◇現場技術業務");
    EXPECT_FALSE(f.w->Tree()->parentWidget()->isEnabled());
    EXPECT_EQ(f.g->Work_Item_Keys[41], "at7");
    EXPECT_EQ(f.g->Form_Left, 2370);
}

TEST(ValkaroStartup, ExistingPageFileInCapitalsIsReadAndLeftAlone) {
    Frame f(true);
    EXPECT_EQ(f.g->Page_Prefix, "P-");
    EXPECT_FALSE(fs::exists(f.t.Path() / "data/page.ini"));
}

// What the start-up files could not give is told once, in one box, with each file and line; the start goes
// on with the defaults, and a project save asks before it writes "syoki.ini" over values it could not read.
TEST(ValkaroStartup, UnreadSettingsAreToldOnceAndNotWrittenOverUnasked) {
    std::string syoki_before;
    Frame f(false, [&](test_support::Temp_Folder& t) {
        syoki_before = Settings_With_An_Unread_Value(t);
        fs::create_directory(t.Path() / "data" / "Drive.ini");
    });
    QApplication::processEvents();
    ASSERT_EQ(f.answers.warnings.size(), 1u);
    const std::string told = f.answers.warnings[0].toStdString();
    EXPECT_NE(told.find("syoki.ini の 48 行目：「40000」は整数（-32,768～32,767）の範囲を超えています。"),
              std::string::npos)
        << told;
    EXPECT_NE(told.find("Drive.ini"), std::string::npos) << told;
    EXPECT_TRUE(f.g->Syoki_Unread_Values);

    f.New_Project("Bridge");
    f.answers.files.push_back(QString::fromStdString((f.t.Path() / "p1.ork").string()));
    f.answers.yes_no.push_back(false);  // the project alone
    EXPECT_TRUE(f.w->File_new_save());
    EXPECT_TRUE(fs::exists(f.t.Path() / "p1.ork"));
    ASSERT_FALSE(f.answers.asked.empty());
    EXPECT_EQ(f.answers.asked.back(), QString::fromUtf8(Syoki_Overwrite_Question));
    EXPECT_EQ(f.t.Read("data/syoki.ini"), syoki_before);

    f.answers.files.push_back(QString::fromStdString((f.t.Path() / "p1.ork").string()));
    f.answers.yes_no.push_back(true);  // and the settings, with the value it could not read as its default
    EXPECT_TRUE(f.w->File_save());
    EXPECT_NE(f.t.Read("data/syoki.ini"), syoki_before);
    EXPECT_FALSE(f.g->Syoki_Unread_Values);
}

TEST(ValkaroFile, NewProjectEnablesEverythingOnOk) {
    Frame f;
    f.g->Project_Path = "/old/project.ork";
    f.New_Project("橋梁,補修");
    EXPECT_EQ(f.g->Project_Header.Job_Name, "橋梁、補修");
    EXPECT_EQ(f.g->JYOKEN.Job_Title, "橋梁、補修");
    EXPECT_TRUE(f.g->Project_Path.empty());
    for (std::string_view m : Project_Menus()) {
        if (Find_Menu_Item(m)->start == Menu_Start::Hidden) continue;  // a hidden action reports disabled
        EXPECT_TRUE(f.Enabled(m)) << m;
    }
    for (int i = 2; i <= 11; ++i) EXPECT_TRUE(f.w->Toolbar_Button(std::to_string(i))->isEnabled()) << i;
    EXPECT_TRUE(f.w->Tree()->parentWidget()->isEnabled());
}

// キャンセル keeps the header as it was and enables nothing; the close box stores what was typed.
TEST(ValkaroFile, CancelOnTheHeaderFormStoresNothingAndEnablesNothing) {
    Frame f;
    f.w->File_new();
    EXPECT_EQ(f.w->New_Form()->windowTitle(), "新規作成");
    f.w->New_Form()->Text1(0)->setText("X");
    f.w->New_Form()->DTPicker(3)->setDate(QDate(2024, 6, 1));
    f.w->New_Form()->Command1(1)->click();
    QApplication::processEvents();
    EXPECT_EQ(f.g->Project_Header.Job_Name, "");
    EXPECT_EQ(f.g->Project_Header.Header_Texts[2], "");
    EXPECT_FALSE(f.Enabled("Main_data"));
    f.w->File_new();
    f.w->New_Form()->Text1(0)->setText("Y");
    f.w->New_Form()->close();
    QApplication::processEvents();
    EXPECT_EQ(f.g->Project_Header.Job_Name, "Y");
}

// A header without a work period or a date shows none and keeps none: opening the form and pressing OK
// changes nothing the estimator did not change, whatever day it is.
TEST(ValkaroFile, TheHeaderFormFillsInNoDateOfItsOwn) {
    for (const bool with_dates : {false, true}) {
        SCOPED_TRACE(with_dates);
        Frame f;
        f.New_Project("P");
        Project_Header_Record& h = f.g->Project_Header;
        h.Start_Year = h.Start_Month = h.Start_Day = 0;
        h.End_Year = with_dates ? 2025 : 0;
        h.End_Month = with_dates ? 3 : 0;
        h.End_Day = with_dates ? 31 : 0;
        h.Header_Texts[2] = with_dates ? "2024/12/01" : "";
        const Project_Header_Record before = h;
        f.w->FIle_prp();
        ASSERT_TRUE(f.w->New_Form());
        EXPECT_FALSE(f.w->New_Form()->DTPicker(1)->Has_Date());
        EXPECT_EQ(f.w->New_Form()->DTPicker(2)->Has_Date(), with_dates);
        EXPECT_EQ(f.w->New_Form()->DTPicker(3)->Has_Date(), with_dates);
        f.w->New_Form()->Command1(0)->click();
        QApplication::processEvents();
        EXPECT_EQ(h.Start_Year, 0);
        EXPECT_EQ(h.End_Year, before.End_Year);
        EXPECT_EQ(h.End_Month, before.End_Month);
        EXPECT_EQ(h.End_Day, before.End_Day);
        EXPECT_EQ(h.Header_Texts[2], before.Header_Texts[2]);
    }
}

TEST(ValkaroFile, SaveOpenAndTheResultCopy) {
    Frame f;
    f.New_Project("Bridge");
    f.Result_Of_The_Project("result");
    // Save as proposes the job name in the data folder; cancelled, nothing is written.
    EXPECT_FALSE(f.w->File_new_save());
    ASSERT_EQ(f.answers.proposals.size(), 1u);
    EXPECT_EQ(f.answers.proposals[0], QString::fromStdString((f.t.Path() / "data" / "Bridge.ork").string()));
    // Chosen without an extension: ".ork" is added and the result copy lies beside it.
    f.g->SOKU_KIJYUN_1.I1[2] = 1;
    f.answers.files.push_back(QString::fromStdString((f.t.Path() / "p1").string()));
    fs::create_directories(f.t.Path());
    EXPECT_TRUE(f.w->File_new_save());
    EXPECT_EQ(f.g->Project_Path, (f.t.Path() / "p1.ork").string());
    EXPECT_TRUE(fs::exists(f.t.Path() / "p1.ork"));
    EXPECT_EQ(f.t.Read("p1.dat"), "result");
    // Save proposes the current file.
    f.answers.files.push_back(QString::fromStdString(f.g->Project_Path));
    EXPECT_TRUE(f.w->File_save());
    EXPECT_EQ(f.answers.proposals.back(), QString::fromStdString((f.t.Path() / "p1.ork").string()));

    // Open another project file: the result copy comes back into the data folder.
    f.t.Write("data/orsen_calc.dat", "other result");
    f.answers.files.push_back(QString::fromStdString((f.t.Path() / "p1.ork").string()));
    f.w->File_open();
    EXPECT_EQ(f.t.Read("data/orsen_calc.dat"), "result");
    EXPECT_EQ(f.w->windowTitle().toStdString(), "Quillon   [ABC] " + (f.t.Path() / "p1.ork").string());
    EXPECT_EQ(f.g->Project_Header.Job_Name, "Bridge");
    EXPECT_EQ(f.g->Work_Item_Flags[2], 1);
    EXPECT_TRUE(f.w->Tree()->Is_Checked("as2"));
    EXPECT_TRUE(f.w->Tree()->Is_Checked("koku"));
    ASSERT_TRUE(f.w->New_Form());
    EXPECT_EQ(f.w->New_Form()->windowTitle(), "データ読込");
    EXPECT_EQ(f.w->New_Form()->Text1(0)->text(), "Bridge");
    f.w->FIle_prp();
    EXPECT_EQ(f.w->New_Form()->windowTitle(), "プロパティ");
}

TEST(ValkaroFile, CancelledOrFailedOpenKeepsTheProject) {
    Frame f;
    f.New_Project("Kept");
    f.w->File_open();  // cancelled
    EXPECT_EQ(f.g->Project_Header.Job_Name, "Kept");
    f.t.Write("not_a_project.ork", "hello\r\n");
    f.answers.files.push_back(QString::fromStdString((f.t.Path() / "not_a_project.ork").string()));
    f.w->File_open();
    EXPECT_EQ(f.g->Project_Header.Job_Name, "Kept");
    EXPECT_EQ(f.answers.messages.size(), 1u);
}

TEST(ValkaroFile, FailedSaveSaysSoAndKeepsThePath) {
    Frame f;
    f.New_Project("P");
    f.answers.files.push_back(QString::fromStdString((f.t.Path() / "no_folder/x.ork").string()));
    EXPECT_FALSE(f.w->File_new_save());
    EXPECT_TRUE(f.g->Project_Path.empty());
    EXPECT_EQ(f.answers.messages.size(), 1u);
}

// A character the code page cannot hold (typed or pasted into an entry) is saved as "?": the save says so,
// naming the file, as a notice. (It used to say nothing, and the reopened project showed "?".)
TEST(ValkaroFile, ACharacterTheFileCannotHoldIsToldOnSaving) {
    Frame f;
    f.w->File_new();
    ASSERT_TRUE(f.w->New_Form());
    f.w->New_Form()->Text1(0)->setText("工事\U0001F600");
    const fs::path project = f.t.Path() / "P.ork";
    f.answers.files.push_back(QString::fromStdString(project.string()));
    ASSERT_TRUE(f.w->File_new_save());
    EXPECT_TRUE(f.answers.warnings.empty()) << f.answers.warnings.front().toStdString();
    EXPECT_EQ(f.answers.messages,
              std::vector<QString>{QString::fromStdString(
                  project.string() + ": Shift-JIS で表せない文字を \"?\" として書きました。")});
    EXPECT_EQ(f.answers.titles.back(), "データ保存");
}

TEST(ValkaroFile, QuitAsksToSaveDiscardOrStay) {
    using Choice = Dialogs::Save_Choice;
    Frame f;
    // No project: closes without a question.
    EXPECT_TRUE(f.w->close());
    EXPECT_TRUE(f.answers.asked.empty());
    f.w->show();
    f.New_Project("P");
    const std::string settings = f.t.Read("data/syoki.ini");
    // 変更を破棄: the program ends and nothing is written.
    f.answers.save_choices = {Choice::Discard};
    f.w->file_end();
    EXPECT_FALSE(f.w->isVisible());
    EXPECT_EQ(f.answers.asked.back(), "入力データが保存されていません。\nデータを上書保存します。");
    EXPECT_TRUE(f.answers.proposals.empty());
    EXPECT_EQ(f.t.Read("data/syoki.ini"), settings);
    f.w->show();
    // キャンセル: the program stays and nothing is written.
    f.answers.save_choices = {Choice::Cancel};
    EXPECT_FALSE(f.w->close());
    EXPECT_TRUE(f.answers.proposals.empty());
    EXPECT_EQ(f.t.Read("data/syoki.ini"), settings);
    // 保存 with the name dialog cancelled: the program stays and says why.
    f.answers.save_choices = {Choice::Save};
    EXPECT_FALSE(f.w->close());
    EXPECT_EQ(f.answers.messages.back(), "データを保存していないため、終了しません。");
    // 保存 with a save that fails: the program stays, the failure is shown as one.
    f.answers.save_choices = {Choice::Save};
    f.answers.files.push_back(QString::fromStdString((f.t.Path() / "no_folder/end.ork").string()));
    EXPECT_FALSE(f.w->close());
    EXPECT_EQ(f.answers.warnings.size(), 1u);
    // 保存 and a file: saved and closed.
    f.answers.save_choices = {Choice::Save};
    f.answers.files.push_back(QString::fromStdString((f.t.Path() / "end.ork").string()));
    EXPECT_TRUE(f.w->close());
    EXPECT_TRUE(fs::exists(f.t.Path() / "end.ork"));
}

// Opening another project (menu or toolbar) or starting a new one lets the open project go only when its
// work is saved or the estimator lets it go: an addressee typed into the header form and an item's
// quantity typed into an open form are asked about, as quitting asks.
TEST(ValkaroFile, ReplacingTheProjectAsksBeforeUnsavedWorkIsLost) {
    using Choice = Dialogs::Save_Choice;
    struct Command {
        const char* name;
        void (orsen_main::*run)();
        bool reads;  // reads the other project; otherwise a new one is begun
    };
    const Command commands[] = {{"開く", &orsen_main::File_open, true},
                                {"toolbar 開く", &orsen_main::Toolbar_Open, true},
                                {"新規作成", &orsen_main::File_new, false}};
    for (const Command& command : commands) {
        for (const Choice choice : {Choice::Cancel, Choice::Discard, Choice::Save}) {
            SCOPED_TRACE(std::string(command.name) + " " + std::to_string(static_cast<int>(choice)));
            Frame f;
            const QString other = QString::fromStdString((f.t.Path() / "other.ork").string());
            const QString mine = QString::fromStdString((f.t.Path() / "mine.ork").string());
            f.New_Project("Other");
            f.answers.files.push_back(other);
            ASSERT_TRUE(f.w->File_new_save());
            f.New_Project("Mine");
            f.answers.files.push_back(mine);
            ASSERT_TRUE(f.w->File_new_save());
            const std::size_t asked = f.answers.asked.size();
            // Nothing changed since the save: nothing is asked.
            if (command.reads) f.answers.files.push_back(mine);
            (f.w.get()->*command.run)();
            EXPECT_EQ(f.answers.asked.size(), asked);
            f.answers.files.clear();
            if (!command.reads) {
                f.answers.files.push_back(mine);
                f.w->File_open();
                ASSERT_EQ(f.g->Project_Path, mine.toStdString());
            }

            f.w->FIle_prp();
            f.w->New_Form()->Text1(3)->setText("県庁");
            f.w->Show_Form("Data_soku_kijyun");
            auto* form = static_cast<Test_Kijyun*>(f.w->Loaded_Form("Data_soku_kijyun"));
            ASSERT_TRUE(form);
            form->box->setText("7");
            if (command.reads) f.answers.files.push_back(other);
            if (choice == Choice::Save) f.answers.files.push_back(mine);
            f.answers.save_choices = {choice};
            (f.w.get()->*command.run)();
            ASSERT_EQ(f.answers.asked.size(), asked + 1);
            EXPECT_EQ(f.answers.asked.back(), "入力データが保存されていません。\nデータを上書保存します。");

            Global_Block saved;
            saved.Project_Path = mine.toStdString();
            ASSERT_TRUE(Project_Read(saved, {}).ok());
            EXPECT_EQ(saved.Project_Header.Header_Texts[1], choice == Choice::Save ? "県庁" : "");
            EXPECT_EQ(saved.SOKU_KIJYUN_1.I1[2], choice == Choice::Save ? 7 : 0);
            if (choice == Choice::Cancel) {
                // Everything as it was: the project, its file, the forms and what they show, unstored.
                EXPECT_EQ(f.g->Project_Path, mine.toStdString());
                EXPECT_EQ(f.g->Project_Header.Job_Name, "Mine");
                EXPECT_EQ(f.g->Project_Header.Header_Texts[1], "");
                EXPECT_EQ(f.g->SOKU_KIJYUN_1.I1[2], 0);
                ASSERT_TRUE(f.w->New_Form());
                EXPECT_EQ(f.w->New_Form()->Text1(3)->text(), "県庁");
                ASSERT_TRUE(f.w->Loaded_Form("Data_soku_kijyun"));
                EXPECT_EQ(form->box->text(), "7");
            } else {
                EXPECT_EQ(f.g->Project_Header.Job_Name, command.reads ? "Other" : "");
                EXPECT_EQ(f.g->SOKU_KIJYUN_1.I1[2], 0);
                EXPECT_FALSE(f.w->Loaded_Form("Data_soku_kijyun"));
            }
        }
    }
}

// 保存 that does not happen keeps the project: the name dialog closed, or the file not written.
// Every command that lets the project go (新規作成, 開く by the menu and by the toolbar, 閉じる, 終了, the close
// box) asks only while something is unsaved, and names what: the entries, the project's own result not yet
// beside it, or both. A project opened and left as it was is let go unasked, and so is one closed already.
// Ｅｄｉｔで開く, which keeps the entries open, asks about the result alone.
TEST(ValkaroFile, LettingTheProjectGoAsksOnlyAboutWhatIsUnsavedAndNamesIt) {
    enum class Unsaved { Nothing, Entries, Result, Both };
    struct State {
        Unsaved unsaved;
        QString question;  // none: nothing is asked
    };
    const QString save = "データを上書保存します。";
    const QString entries = "入力データが保存されていません。\n" + save;
    const QString result = "計算結果が保存されていません。\n" + save;
    const QString both = "入力データと計算結果が保存されていません。\n" + save;
    const State states[] = {
        {Unsaved::Nothing, {}}, {Unsaved::Entries, entries}, {Unsaved::Result, result}, {Unsaved::Both, both}};
    const auto file = [](Frame& f, const char* name) {
        return QString::fromStdString((f.t.Path() / name).string());
    };
    struct Command {
        const char* name;
        std::function<void(Frame&)> run;
        bool entries_go;  // false: only the result would be lost, and only it is named
    };
    const Command commands[] = {
        {"新規作成", [](Frame& f) { f.w->File_new(); }, true},
        {"開く",
         [&](Frame& f) {
             f.answers.files.push_back(file(f, "other.ork"));
             f.w->File_open();
         },
         true},
        {"toolbar 開く",
         [&](Frame& f) {
             f.answers.files.push_back(file(f, "other.ork"));
             f.w->Toolbar_Open();
         },
         true},
        {"閉じる", [](Frame& f) { f.w->File_close(); }, true},
        {"終了", [](Frame& f) { f.w->file_end(); }, true},
        {"close box", [](Frame& f) { f.w->close(); }, true},
        {"Ｅｄｉｔで開く",
         [&](Frame& f) {
             f.answers.files.push_back(file(f, "edited.dat"));
             f.w->Run_Menu_Item("Edit_open");
         },
         false},
    };
    for (const Command& command : commands) {
        for (const State& state : states) {
            SCOPED_TRACE(std::string(command.name) + " " + std::to_string(static_cast<int>(state.unsaved)));
            Frame f;
            f.t.Write("edited.dat", "a result chosen to edit");
            f.New_Project("Other");
            f.answers.files.push_back(file(f, "other.ork"));
            ASSERT_TRUE(f.w->File_new_save());
            f.New_Project("Mine");
            f.answers.files.push_back(file(f, "mine.ork"));
            ASSERT_TRUE(f.w->File_new_save());
            f.answers.files.push_back(file(f, "mine.ork"));
            f.w->File_open();
            ASSERT_EQ(f.g->Project_Path, file(f, "mine.ork").toStdString());
            ASSERT_TRUE(f.w->New_Form());
            if (state.unsaved == Unsaved::Entries || state.unsaved == Unsaved::Both)
                f.w->New_Form()->Text1(3)->setText("県庁");
            if (state.unsaved == Unsaved::Result || state.unsaved == Unsaved::Both)
                f.Result_Of_The_Project("the result of Mine");
            const std::size_t asked = f.answers.asked.size();
            f.answers.save_choices = {Dialogs::Save_Choice::Cancel};
            command.run(f);
            const QString expected =
                !command.entries_go && !state.question.isEmpty() && state.unsaved != Unsaved::Entries ? result
                : command.entries_go                                                                  ? state.question
                                                                                                      : QString();
            if (expected.isEmpty()) {
                EXPECT_EQ(f.answers.asked.size(), asked) << f.answers.asked.back().toStdString();
            } else {
                ASSERT_EQ(f.answers.asked.size(), asked + 1);
                EXPECT_EQ(f.answers.asked.back(), expected);
            }
        }
    }
}

// After 閉じる, whatever it was asked, 終了 has nothing left to ask about.
TEST(ValkaroFile, QuitAfterCloseAsksNothing) {
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed);
        Frame f;
        f.New_Project("Mine");
        f.answers.files.push_back(QString::fromStdString((f.t.Path() / "mine.ork").string()));
        ASSERT_TRUE(f.w->File_new_save());
        if (typed) {
            f.w->FIle_prp();
            f.w->New_Form()->Text1(3)->setText("県庁");
        }
        f.answers.save_choices = {Dialogs::Save_Choice::Discard};
        f.w->File_close();
        EXPECT_EQ(f.answers.asked.size(), typed ? 1u : 0u);
        const std::size_t asked = f.answers.asked.size();
        f.w->file_end();
        EXPECT_FALSE(f.w->isVisible());
        EXPECT_EQ(f.answers.asked.size(), asked);
    }
}

// Each way a save can end without writing says so: the name dialog closed, the question over a file answered
// no (the answers' queue gives no file), another program's change of the file kept.
TEST(ValkaroFile, ASaveThatWritesNothingSaysSo) {
    struct Case {
        const char* what;
        std::function<bool(Frame&)> save;
    };
    const Case cases[] = {
        {"上書保存, its dialog closed", [](Frame& f) { return f.w->File_save(); }},
        {"名前を付けて保存, its dialog closed", [](Frame& f) { return f.w->File_new_save(); }},
        {"上書保存 over a file another program changed, kept",
         [](Frame& f) {
             const QString mine = QString::fromStdString((f.t.Path() / "mine.ork").string());
             f.answers.files.push_back(mine);
             EXPECT_TRUE(f.w->File_new_save());
             f.t.Write("mine.ork", f.t.Read("mine.ork") + "\r\n");
             f.answers.files.push_back(mine);
             f.answers.yes_no.push_back(false);
             return f.w->File_save();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Frame f;
        f.New_Project("Mine");
        EXPECT_FALSE(c.save(f));
        ASSERT_FALSE(f.answers.messages.empty());
        EXPECT_EQ(f.answers.messages.back(), "データを保存しませんでした。");
        EXPECT_EQ(f.answers.titles.back(), "データ保存");
        EXPECT_TRUE(f.answers.warnings.empty());
    }
}

TEST(ValkaroFile, ASaveThatDoesNotHappenKeepsTheProjectOpen) {
    Frame f;
    f.New_Project("Mine");
    f.w->FIle_prp();
    f.w->New_Form()->Text1(3)->setText("県庁");
    f.answers.save_choices = {Dialogs::Save_Choice::Save};
    f.w->File_new();
    EXPECT_EQ(f.answers.messages.back(), "データを保存していないため、新規作成しません。");
    f.answers.save_choices = {Dialogs::Save_Choice::Save};
    f.answers.files = {QString::fromStdString((f.t.Path() / "other.ork").string()),
                       QString::fromStdString((f.t.Path() / "no_folder/x.ork").string())};
    f.w->File_open();
    EXPECT_EQ(f.answers.warnings.size(), 1u);
    EXPECT_EQ(f.g->Project_Header.Job_Name, "Mine");
    ASSERT_TRUE(f.w->New_Form());
    EXPECT_EQ(f.w->New_Form()->Text1(3)->text(), "県庁");
}

// The check waits for an editor only when one took the close request: with no editor, a command (and
// quitting) goes on at once.
TEST(ValkaroFile, TheEditorCheckWaitsOnlyForAnEditorThatIsClosing) {
    Frame f;
    f.w->File_new();
    EXPECT_EQ(f.waits, 0);
    f.editor_closing = true;
    f.w->File_new();
    EXPECT_EQ(f.waits, 1);
    f.editor_closing = false;
    EXPECT_TRUE(f.w->close());
    EXPECT_EQ(f.waits, 1);
}

// An editor that took the close request closes its window at once, but its process takes a moment more to
// end: the command waits for that instead of refusing the editor it has just closed.
TEST(ValkaroFile, AnEditorThatIsClosingIsWaitedForUntilItHasEnded) {
    Frame f;
    f.New_Project("P");
    const std::size_t told = f.answers.messages.size();
    int ending = 0;  // waits until the editor's process has gone
    f.w->Set_Editor_Probe({[&] {
                               ending = 8;
                               return true;
                           },
                           [&](float) {
                               if (ending > 0) --ending;
                           },
                           [&] { return ending > 0; }});
    f.w->File_new();
    EXPECT_EQ(f.answers.messages.size(), told);
    EXPECT_EQ(f.g->Editor_Running, 0);
    // One that never ends is still refused, after a bounded wait.
    int waits = 0;
    f.w->Set_Editor_Probe({[] { return true; }, [&](float) { ++waits; }, [] { return true; }});
    f.w->File_new();
    EXPECT_EQ(f.answers.messages.size(), told + 1);
    EXPECT_EQ(f.answers.messages.back(), "nimboEditを終了してください。");
    EXPECT_GT(waits, 1);
    EXPECT_LT(waits, 1000);
}

TEST(ValkaroFile, ANameWithoutAJobNameIsNoHiddenFile) {
    Frame f;
    f.New_Project("");
    f.Result_Of_The_Project("result");
    // No job name: the dialog proposes the data folder and no name; ".ork" is refused and asked again.
    const fs::path data = f.t.Path() / "data";
    f.answers.files = {QString::fromStdString((data / ".ork").string()),
                       QString::fromStdString((data / "named").string())};
    EXPECT_TRUE(f.w->File_new_save());
    EXPECT_EQ(f.answers.proposals.front(), QString::fromStdString((data / "").string()));
    EXPECT_EQ(f.answers.warnings, std::vector<QString>{"ファイル名を入力してください。"});
    EXPECT_TRUE(fs::exists(data / "named.ork"));
    EXPECT_TRUE(fs::exists(data / "named.dat"));
    // No hidden project, result copy or lock file.
    for (const auto& entry : fs::directory_iterator(data))
        EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
}

// The saves that once lost a project: a name its result copy takes, a read-only file, a link, and a
// second running program on the same file. Each time the project survives and the user is told.
TEST(ValkaroFile, SavesThatWouldLoseTheProjectAreRefusedAndTold) {
    Frame f;
    f.New_Project("工事A");
    f.Result_Of_The_Project("result");
    // "工事A.dat" is refused and asked again; the name typed next is saved, its result copy beside it.
    f.answers.files = {QString::fromStdString((f.t.Path() / "工事A.dat").string()),
                       QString::fromStdString((f.t.Path() / "工事A").string())};
    ASSERT_TRUE(f.w->File_new_save());
    ASSERT_EQ(f.answers.warnings.size(), 1u);
    EXPECT_TRUE(f.answers.warnings[0].contains("「.dat」"));
    EXPECT_EQ(f.g->Project_Path, (f.t.Path() / "工事A.ork").string());
    EXPECT_EQ(f.t.Read("工事A.dat"), "result");
    auto back = std::make_unique<Global_Block>();
    back->Project_Path = f.g->Project_Path;
    ASSERT_TRUE(Project_Read(*back, {}).ok());
    EXPECT_EQ(back->Project_Header.Job_Name, "工事A");

    // A read-only project file is kept as it was, and the message says why.
    const fs::path locked = f.t.Path() / "工事A.ork";
    const std::string before = f.t.Read("工事A.ork");
    fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    f.g->Project_Header.Job_Name = "changed";
    f.answers.files.push_back(QString::fromStdString(locked.string()));
    EXPECT_FALSE(f.w->File_save());
    EXPECT_TRUE(f.answers.warnings.back().contains("読み取り専用"))
        << f.answers.warnings.back().toStdString();
    EXPECT_EQ(f.t.Read("工事A.ork"), before);

    // Saved through a link: the file it points to is written, the link stays.
    fs::create_directories(f.t.Path() / "real");
    fs::copy_file(locked, f.t.Path() / "real" / "target.ork");
    fs::permissions(f.t.Path() / "real" / "target.ork", fs::perms::owner_write, fs::perm_options::add);
    fs::create_symlink(f.t.Path() / "real" / "target.ork", f.t.Path() / "link.ork");
    f.answers.files.push_back(QString::fromStdString((f.t.Path() / "link.ork").string()));
    ASSERT_TRUE(f.w->File_save());
    EXPECT_TRUE(fs::is_symlink(f.t.Path() / "link.ork"));
    back = std::make_unique<Global_Block>();
    back->Project_Path = (f.t.Path() / "real" / "target.ork").string();
    ASSERT_TRUE(Project_Read(*back, {}).ok());
    EXPECT_EQ(back->Project_Header.Job_Name, "changed");
}

TEST(ValkaroFile, ASecondProgramIsRefusedTheProjectTheFirstHolds) {
    Frame f;
    f.New_Project("first");
    const QString project = QString::fromStdString((f.t.Path() / "shared.ork").string());
    f.answers.files.push_back(project);
    ASSERT_TRUE(f.w->File_new_save());
    const std::string saved = f.t.Read("shared.ork");

    Answers answers;
    auto g = std::make_unique<Global_Block>();
    Register_Frame_Windows(answers);
    orsen_main second(*g, answers);
    second.Set_Editor_Probe({[] { return false; }, [](float) {}, [] { return false; }});
    g->Project_Header.Job_Name = "second";
    // Opening it is refused, and so is saving over it; the first program's file stays as it saved it.
    answers.files.push_back(project);
    second.File_open();
    ASSERT_EQ(answers.warnings.size(), 1u);
    EXPECT_TRUE(answers.warnings[0].contains("使用中"));
    EXPECT_EQ(g->Project_Header.Job_Name, "second");
    answers.files.push_back(project);
    EXPECT_FALSE(second.File_new_save());
    EXPECT_EQ(answers.warnings.size(), 2u);
    EXPECT_EQ(f.t.Read("shared.ork"), saved);
    // Once the first lets it go (a new project), the second may open it.
    f.w->File_new();
    answers.files.push_back(project);
    second.File_open();
    EXPECT_EQ(g->Project_Header.Job_Name, "first");
    Register_Frame_Windows(f.answers);
}

// The lock stays with the project that is open: an open or a save that is refused (a file that is no
// project, a read-only file) leaves the open project held and the refused file free, as another program (a
// real process) finds them. A file that cannot be locked is neither opened nor saved, and the user is told.
TEST(ValkaroFile, ARefusedOpenOrSaveLeavesTheLockWithTheOpenProject) {
    Frame f;
    f.New_Project("new");
    const fs::path open_project = f.t.Path() / "newproj.ork";
    f.answers.files.push_back(QString::fromStdString(open_project.string()));
    ASSERT_TRUE(f.w->File_new_save());
    // 0 taken, 1 held, 2 unavailable, as another program finds the file.
    auto Found = [](const fs::path& path) {
        const std::string name = path.string();
        return test_support::In_Other_Process(
            [&] { return static_cast<int>(Project_Lock::Take(name).state); });
    };
    constexpr int Taken = 0, Held = 1;
    ASSERT_EQ(Found(open_project), Held);

    f.t.Write("text.ork", "not a project\r\n");
    f.answers.files.push_back(QString::fromStdString((f.t.Path() / "text.ork").string()));
    f.w->File_open();
    ASSERT_EQ(f.answers.warnings.size(), 1u);
    EXPECT_TRUE(f.answers.warnings.back().contains("プロジェクトファイルではありません"));
    EXPECT_EQ(f.g->Project_Path, open_project.string());
    EXPECT_EQ(Found(open_project), Held);
    EXPECT_EQ(Found(f.t.Path() / "text.ork"), Taken);

    const fs::path read_only = f.t.Write("readonly.ork", f.t.Read("newproj.ork"));
    fs::permissions(read_only, fs::perms::owner_read);
    f.answers.files.push_back(QString::fromStdString(read_only.string()));
    EXPECT_FALSE(f.w->File_new_save());
    ASSERT_EQ(f.answers.warnings.size(), 2u);
    EXPECT_TRUE(f.answers.warnings.back().contains("読み取り専用"));
    EXPECT_EQ(Found(open_project), Held);
    EXPECT_EQ(Found(read_only), static_cast<int>(Project_Lock::State::Read_Only));  // free, to read

    // A name that leads nowhere but round in a circle cannot be locked: told, and nothing changes.
    const fs::path circle = f.t.Path() / "circle.ork";
    fs::create_symlink(circle, circle);
    for (const bool open : {true, false}) {
        f.answers.files.push_back(QString::fromStdString(circle.string()));
        if (open)
            f.w->File_open();
        else
            EXPECT_FALSE(f.w->File_new_save());
        ASSERT_FALSE(f.answers.warnings.empty());
        EXPECT_TRUE(f.answers.warnings.back().startsWith(QString::fromStdString(circle.string())))
            << f.answers.warnings.back().toStdString();
        EXPECT_TRUE(
            f.answers.warnings.back().contains("ロックをかけられません（リンクが多すぎるか循環しています）"))
            << f.answers.warnings.back().toStdString();
        EXPECT_EQ(f.g->Project_Path, open_project.string());
        EXPECT_EQ(Found(open_project), Held);
    }
}

namespace {

// The owner's Valkaro `f` opens the project `name` (that nobody's program has open, only to read it) without
// a word, holds it against every other program, and saves it.
void Expect_Owner_Opens_And_Saves(Frame& f, const std::string& name) {
    const QString chosen = QString::fromStdString(name);
    f.answers.files.push_back(chosen);
    f.w->File_open();
    ASSERT_TRUE(f.answers.warnings.empty()) << f.answers.warnings.front().toStdString();
    EXPECT_TRUE(f.answers.messages.empty()) << f.answers.messages.front().toStdString();
    EXPECT_EQ(f.g->Project_Path, name);
    EXPECT_EQ(f.g->Project_Header.Job_Name, "工事A");
    EXPECT_EQ(
        test_support::In_Other_Process([&] { return static_cast<int>(Project_Lock::Take(name).state); }),
        static_cast<int>(Project_Lock::State::Held));
    f.w->New_Form()->Text1(0)->setText("所有者が保存");
    f.answers.files.push_back(chosen);
    ASSERT_TRUE(f.w->File_save());
    auto back = std::make_unique<Global_Block>();
    back->Project_Path = name;
    ASSERT_TRUE(Project_Read(*back, {}).ok());
    EXPECT_EQ(back->Project_Header.Job_Name, "所有者が保存");
}

}  // namespace

// The owner of a project is not kept out by a user who may only read it (real processes: nobody beside
// root). With root's project (0644, in a folder every user may write) open in a program of nobody's, root's
// Valkaro opens and saves it as usual (it was refused "使用中"). A project this user may only read (no write
// permission at all) opens holding nothing and says that it is saved only under another name: another
// program finds it free, a save over it is refused with those words and writes nothing, and saved under
// another name it is held again.
TEST(ValkaroFile, AProjectOneMayOnlyReadKeepsNoWriterOut) {
    if (!test_support::Other_User_Available()) GTEST_SKIP() << "needs root to act as a second user";
    Frame f;
    test_support::Share_Folder(f.t.Path());
    const fs::path project = f.Saved_And_Let_Go(f.t.Path());
    const std::string name = project.string();
    const QString chosen = QString::fromStdString(name);
    ::chmod(project.c_str(), 0644);
    // nobody's program with the project open: the state of its lock (9: it could not read the project).
    Project_Lock::Outcome kept;  // the child's copy holds its lock, if it took one, while it runs
    const test_support::Running_Child reader(
        [&] {
            kept = Project_Lock::Take(name);
            auto read = std::make_unique<Global_Block>();
            read->Project_Path = name;
            return Project_Read(*read, {}).ok() ? static_cast<int>(kept.state) : 9;
        },
        true);
    EXPECT_EQ(reader.Told(), static_cast<int>(Project_Lock::State::Read_Only));
    ASSERT_NO_FATAL_FAILURE(Expect_Owner_Opens_And_Saves(f, name));

    // This user may only read it.
    f.w->File_new();
    ::chmod(project.c_str(), 0444);
    const std::string saved = f.t.Read("工事A.ork");
    f.answers.files.push_back(chosen);
    f.w->File_open();
    const QString told = chosen + " は読み取り専用のため、上書きできません。別の名前で保存してください。";
    ASSERT_EQ(f.answers.messages.size(), 1u);
    EXPECT_EQ(f.answers.messages[0], told);
    EXPECT_EQ(f.answers.titles[0], "データ読込");
    EXPECT_TRUE(f.answers.warnings.empty());
    EXPECT_EQ(f.g->Project_Header.Job_Name, "所有者が保存");
    // 0 taken, 1 held, 3 free to read, as another program finds the file.
    const auto Found = [](const fs::path& path) {
        const std::string path_name = path.string();
        return test_support::In_Other_Process(
            [&] { return static_cast<int>(Project_Lock::Take(path_name).state); });
    };
    EXPECT_EQ(Found(project), static_cast<int>(Project_Lock::State::Read_Only));
    f.w->New_Form()->Text1(0)->setText("読むだけ");
    f.answers.files.push_back(chosen);
    EXPECT_FALSE(f.w->File_save());
    ASSERT_EQ(f.answers.warnings.size(), 1u);
    EXPECT_EQ(f.answers.warnings[0], told);
    EXPECT_EQ(f.answers.titles.back(), "データ保存");
    EXPECT_TRUE(f.t.Read("工事A.ork") == saved) << "saved over";
    const fs::path other = f.t.Path() / "工事B.ork";
    f.answers.files.push_back(QString::fromStdString(other.string()));
    ASSERT_TRUE(f.w->File_new_save());
    EXPECT_EQ(f.g->Project_Path, other.string());
    EXPECT_EQ(Found(other), static_cast<int>(Project_Lock::State::Held));
}

// Nor is it kept out by a user who may write the project but not save it in place, where a save cannot put
// a new file in its place (real processes: nobody beside root). root's project 0666 in root's folder 0755,
// or in root's sticky folder 1777: nobody's program opens it holding nothing, told why it is saved only
// under another name, and root's Valkaro opens it without a word, holds it and saves it (it was refused
// "使用中"). In a folder every user may write nobody saves it in place, and holds it as its writer: root is
// refused.
TEST(ValkaroFile, AProjectOneMayNotReplaceInItsFolderKeepsNoWriterOut) {
    if (!test_support::Other_User_Available()) GTEST_SKIP() << "needs root to act as a second user";
    struct Case {
        const char* what;
        mode_t folder_mode;
        const char* refusal;  // why nobody may not save over the project; empty when it may
    };
    const Case cases[] = {
        {"root's folder", 0755, "ファイルを作れないフォルダにあるため"},
        {"root's sticky folder", 01777, "所有者しか置き換えられないフォルダにあるため"},
        {"a folder every user may write", 0777, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Frame f;
        ::chmod(f.t.Path().c_str(), 0755);
        const fs::path folder = f.t.Path() / "projects";
        fs::create_directory(folder);
        ::chmod(folder.c_str(), c.folder_mode);
        const fs::path project = f.Saved_And_Let_Go(folder);
        const std::string name = project.string();
        const QString chosen = QString::fromStdString(name);
        ::chmod(project.c_str(), 0666);
        const bool writer = *c.refusal == '\0';
        const std::string told =
            writer ? "" : name + " は" + c.refusal + "、上書きできません。別の名前で保存してください。";
        // nobody's program with the project open: the state of its lock (9: a reader not told so, or one
        // that could not read the project).
        Project_Lock::Outcome kept;  // the child's copy holds its lock, if it took one, while it runs
        const test_support::Running_Child opened(
            [&] {
                kept = Project_Lock::Take(name);
                auto read = std::make_unique<Global_Block>();
                read->Project_Path = name;
                return kept.message == told && Project_Read(*read, {}).ok() ? static_cast<int>(kept.state)
                                                                            : 9;
            },
            true);
        EXPECT_EQ(opened.Told(),
                  static_cast<int>(writer ? Project_Lock::State::Taken : Project_Lock::State::Read_Only));
        if (!writer) {
            Expect_Owner_Opens_And_Saves(f, name);
            continue;
        }
        f.answers.files.push_back(chosen);
        f.w->File_open();
        ASSERT_EQ(f.answers.warnings.size(), 1u);
        EXPECT_TRUE(f.answers.warnings[0].contains("使用中")) << f.answers.warnings[0].toStdString();
        EXPECT_TRUE(f.g->Project_Header.Job_Name.empty()) << f.g->Project_Header.Job_Name;
    }
}

// A shared project saved by another of its users stays open to everybody who wrote it (real processes: nobody
// beside root). nobody's project that anybody may write, in a folder every user may write: root's Valkaro
// opens and saves it without a word, and the file stays nobody's, as anybody's to write; nobody then takes
// it as its writer (not only to read it) and saves it. Where the saver may not keep the project's owner and
// group (root without the right to give files away), the save still goes through and tells, as a notice,
// who can no longer write the project.
TEST(ValkaroFile, ASharedProjectSavedByAnotherUserStaysOpenToItsWriters) {
    if (!test_support::Other_User_Available()) GTEST_SKIP() << "needs root to act as a second user";
    Frame f;
    test_support::Share_Folder(f.t.Path());
    const fs::path project = f.Saved_And_Let_Go(f.t.Path());
    const std::string name = project.string();
    const QString chosen = QString::fromStdString(name);
    ASSERT_EQ(::chown(project.c_str(), test_support::Nobody, test_support::Nobody), 0);
    ASSERT_EQ(::chmod(project.c_str(), 0666), 0);
    f.answers.files.push_back(chosen);
    f.w->File_open();
    f.w->New_Form()->Text1(0)->setText("ほかのユーザーが保存");
    f.answers.files.push_back(chosen);
    ASSERT_TRUE(f.w->File_save());
    EXPECT_TRUE(f.answers.messages.empty()) << f.answers.messages.front().toStdString();
    struct stat st {};
    ASSERT_EQ(::stat(project.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, test_support::Nobody);
    EXPECT_EQ(st.st_mode & 07777, 0666u);
    f.w->File_new();
    // 1: not taken as its writer, 2: not read, 3: not saved
    EXPECT_EQ(test_support::As_Other_User([&] {
                  Project_Lock::Outcome taken = Project_Lock::Take(name);
                  if (taken.state != Project_Lock::State::Taken) return 1;
                  auto back = std::make_unique<Global_Block>();
                  back->Project_Path = name;
                  if (!Project_Read(*back, {}).ok()) return 2;
                  return Project_Write(*back, *taken.lock).ok ? 0 : 3;
              }),
              0);

    // Another user's project that its owner and group write, saved by one who may not keep them.
    ASSERT_EQ(::chown(project.c_str(), 4242, 4242), 0);
    ASSERT_EQ(::chmod(project.c_str(), 0660), 0);
    const test_support::Without_Giving_Files_Away saver;
    ASSERT_TRUE(saver.Held());
    f.answers.files.push_back(chosen);
    f.w->File_open();
    f.w->New_Form()->Text1(0)->setText("所有者を変えて保存");
    f.answers.files.push_back(chosen);
    ASSERT_TRUE(f.w->File_save());
    EXPECT_TRUE(f.answers.warnings.empty()) << f.answers.warnings.front().toStdString();
    ASSERT_EQ(f.answers.messages.size(), 1u);
    EXPECT_EQ(f.answers.messages[0],
              chosen +
                  " は保存しましたが、所有者とグループを元のままにできなかったため、これまで書き込めた"
                  "ユーザー 番号 4242 とグループ 番号 4242 のユーザーは書き込めなくなりました。");
    EXPECT_EQ(f.answers.titles[0], "データ保存");
    auto back = std::make_unique<Global_Block>();
    back->Project_Path = name;
    ASSERT_TRUE(Project_Read(*back, {}).ok());
    EXPECT_EQ(back->Project_Header.Job_Name, "所有者を変えて保存");
}

// A project that another program changed while this one had it open is not saved over unasked: written
// over in place, or replaced by a changed copy renamed into place (cp p.ork p.new && mv p.new p.ork). The
// copy is not another Valkaro's to open or save, of this user or another: this one holds the path, whatever
// was moved there. いいえ, the answer Return gives in the program's own box, leaves the file as the other
// program left it and the entries here (a command that was to save first does not go on); はい saves over
// it, and the next save asks no more. (はい was Return's: Enter put this copy over the other's work.)
TEST(ValkaroFile, AProjectChangedByAnotherProgramWhileOpenIsNotSavedOverUnasked) {
    enum class Change { Written_Over_In_Place, Replaced_By_A_Copy_Renamed_Into_Place };
    for (const Change change :
         {Change::Written_Over_In_Place, Change::Replaced_By_A_Copy_Renamed_Into_Place}) {
        SCOPED_TRACE(static_cast<int>(change));
        Frame f;
        f.New_Project("first");
        const fs::path project = f.t.Path() / "p.ork";
        const QString chosen = QString::fromStdString(project.string());
        f.answers.files.push_back(chosen);
        ASSERT_TRUE(f.w->File_new_save());
        f.answers.files.push_back(chosen);
        f.w->File_open();
        ASSERT_EQ(f.g->Project_Header.Job_Name, "first");

        const std::string name = project.string();
        std::string bytes = f.t.Read("p.ork");
        for (std::size_t at; (at = bytes.find("first")) != std::string::npos;)
            bytes.replace(at, 5, "another program's work");
        if (change == Change::Written_Over_In_Place) {
            struct stat before {};
            ASSERT_EQ(::stat(name.c_str(), &before), 0);
            ASSERT_EQ(test_support::In_Other_Process([&] {
                          const int fd = ::open(name.c_str(), O_WRONLY | O_TRUNC);
                          const bool written = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) ==
                                                              static_cast<ssize_t>(bytes.size());
                          return written && ::close(fd) == 0 ? 0 : 1;
                      }),
                      0);
            struct stat after {};
            ASSERT_EQ(::stat(name.c_str(), &after), 0);
            ASSERT_EQ(after.st_ino, before.st_ino);
        } else {
            const std::string copy = (f.t.Path() / "p.new").string();
            ASSERT_EQ(test_support::In_Other_Process([&] {
                          std::error_code ec;
                          fs::copy_file(name, copy, ec);
                          const int fd = ec ? -1 : ::open(copy.c_str(), O_WRONLY | O_TRUNC);
                          const bool written = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) ==
                                                              static_cast<ssize_t>(bytes.size());
                          if (fd >= 0) ::close(fd);
                          if (written) fs::rename(copy, name, ec);
                          return written && !ec ? 0 : 1;
                      }),
                      0);
            // A second Valkaro, of this user or of another, is refused the project (1: held).
            ::chmod(f.t.Path().c_str(), 0755);
            const auto Found = [&](bool other_user) {
                return test_support::In_Child(
                    [&] { return static_cast<int>(Project_Lock::Take(name).state); }, other_user);
            };
            EXPECT_EQ(Found(false), 1);
            if (test_support::Other_User_Available()) {
                EXPECT_EQ(Found(true), 1);
            }
        }
        const std::string others = f.t.Read("p.ork");
        ASSERT_NE(others.find("another program's work"), std::string::npos);

        f.w->New_Form()->Text1(0)->setText("mine");
        f.answers.files.push_back(chosen);
        f.answers.questions_in_boxes = &Standard_Dialogs();
        {
            test_support::Return_On_Boxes boxes;
            EXPECT_FALSE(f.w->File_save());
            using Box = test_support::Return_On_Boxes::Box;
            EXPECT_EQ(boxes.Shown(),
                      (std::vector<Box>{
                          {QString::fromStdString(Project_Changed_Question(project)), QMessageBox::No}}));
        }
        f.answers.questions_in_boxes = nullptr;
        EXPECT_TRUE(f.t.Read("p.ork") == others) << "the other program's file was saved over";
        EXPECT_EQ(f.g->Project_Header.Job_Name, "mine");
        // A new project saves the open one first: declined, the open one stays.
        f.answers.save_choices.push_back(Dialogs::Save_Choice::Save);
        f.answers.files.push_back(chosen);
        f.answers.yes_no.push_back(false);
        f.w->File_new();
        EXPECT_EQ(f.answers.messages.back(), "データを保存していないため、新規作成しません。");
        EXPECT_TRUE(f.t.Read("p.ork") == others) << "the other program's file was saved over";
        EXPECT_EQ(f.g->Project_Header.Job_Name, "mine");

        f.answers.files.push_back(chosen);
        f.answers.yes_no.push_back(true);
        EXPECT_TRUE(f.w->File_save());
        auto back = std::make_unique<Global_Block>();
        back->Project_Path = name;
        ASSERT_TRUE(Project_Read(*back, {}).ok());
        EXPECT_EQ(back->Project_Header.Job_Name, "mine");
        const std::size_t asked = f.answers.asked.size();
        f.answers.files.push_back(chosen);
        EXPECT_TRUE(f.w->File_save());
        EXPECT_EQ(f.answers.asked.size(), asked);
    }
}

// A name chosen in a dialog is the file's name as it stands: a backslash in it (files from archives made on
// Windows have them) separates no folder. The project is saved, its result copy put beside it, and it is
// read back and locked under that name; the project of the same name in the folder x stays as it was.
TEST(ValkaroFile, ANameWithABackslashIsTheFilesOwnName) {
    Frame f;
    f.New_Project("in the folder");
    fs::create_directory(f.t.Path() / "x");
    f.answers.files.push_back(QString::fromStdString((f.t.Path() / "x" / "y.ork").string()));
    ASSERT_TRUE(f.w->File_new_save());
    const std::string in_folder = f.t.Read("x/y.ork");

    f.New_Project("with a backslash");
    f.Result_Of_The_Project("its result");
    const fs::path named = f.t.Path() / "x\\y.ork";
    const QString chosen = QString::fromStdString(named.string());
    f.answers.files.push_back(chosen);
    ASSERT_TRUE(f.w->File_new_save());
    EXPECT_EQ(f.g->Project_Path, named.string());
    EXPECT_TRUE(f.t.Read("x/y.ork") == in_folder) << "the project in the folder x was saved over";
    EXPECT_TRUE(fs::exists(named));
    EXPECT_EQ(f.t.Read("x\\y.dat"), "its result");
    EXPECT_FALSE(fs::exists(f.t.Path() / "x" / "y.dat"));

    f.w->File_new();
    f.t.Write("data/orsen_calc.dat", "another result");
    f.answers.files.push_back(chosen);
    f.w->File_open();
    EXPECT_EQ(f.g->Project_Header.Job_Name, "with a backslash");
    EXPECT_EQ(f.t.Read("data/orsen_calc.dat"), "its result");
    // 0 taken, 1 held, as another program finds the file.
    auto Found = [](const fs::path& path) {
        const std::string name = path.string();
        return test_support::In_Other_Process(
            [&] { return static_cast<int>(Project_Lock::Take(name).state); });
    };
    EXPECT_EQ(Found(named), 1);
    EXPECT_EQ(Found(f.t.Path() / "x" / "y.ork"), 0);
}

// A project file cut short opens as far as it goes, and the user is told.
TEST(ValkaroFile, ACutProjectFileOpensAndSaysSo) {
    Frame f;
    f.New_Project("Cut");
    f.answers.files.push_back(QString::fromStdString((f.t.Path() / "whole.ork").string()));
    ASSERT_TRUE(f.w->File_new_save());
    const std::string whole = f.t.Read("whole.ork");
    f.t.Write("cut.ork", whole.substr(0, whole.find("\r\n", whole.size() / 2) + 2));
    f.answers.files.push_back(QString::fromStdString((f.t.Path() / "cut.ork").string()));
    f.w->File_open();
    EXPECT_EQ(f.g->Project_Header.Job_Name, "Cut");
    ASSERT_FALSE(f.answers.warnings.empty());
    EXPECT_TRUE(f.answers.warnings.back().contains("途中で切れています"));
}

TEST(ValkaroFile, CaptionAndMenusAfterNewAndOpen) {
    Frame f;
    f.New_Project("First");
    f.answers.files.push_back(QString::fromStdString((f.t.Path() / "first.ork").string()));
    ASSERT_TRUE(f.w->File_new_save());
    f.answers.files.push_back(QString::fromStdString((f.t.Path() / "first.ork").string()));
    f.w->File_open();
    EXPECT_TRUE(f.w->windowTitle().endsWith("first.ork"));
    // A new project has no file yet, and the caption names none.
    f.w->File_new();
    EXPECT_EQ(f.w->windowTitle(), "Quillon   [ABC] ");
}

TEST(ValkaroFile, AnOpenHeaderFormStoresIntoItsOwnProjectNotTheNext) {
    Frame f;
    f.New_Project("Saved");
    const QString project = QString::fromStdString((f.t.Path() / "saved.ork").string());
    f.answers.files.push_back(project);
    ASSERT_TRUE(f.w->File_new_save());
    // A new project's header form left open with a name typed, then a file opened over it.
    f.w->File_new();
    f.w->New_Form()->Text1(0)->setText("Typed");
    f.answers.files.push_back(project);
    f.w->File_open();
    EXPECT_EQ(f.g->Project_Header.Job_Name, "Saved");
    EXPECT_EQ(f.w->New_Form()->Text1(0)->text(), "Saved");
}

TEST(ValkaroFile, OpenLeavesDesignSewerageAndSiteWorkToTheHeaderForm) {
    Frame f;
    f.New_Project("P");
    f.answers.files.push_back(QString::fromStdString((f.t.Path() / "p.ork").string()));
    ASSERT_TRUE(f.w->File_new_save());
    const QString project = QString::fromStdString((f.t.Path() / "p.ork").string());
    const std::string_view after_ok[] = {"data_sekkei", "data_gesui", "Data_gen_m"};
    // A fresh program: menu open enables its menus, the three others wait for the header form's OK. The
    // first window lets the project go first: a program that holds it would have it refused.
    f.w->File_new();
    Answers answers;
    auto g = std::make_unique<Global_Block>();
    Register_Frame_Windows(answers);
    orsen_main w(*g, answers);
    w.Set_Editor_Probe({[] { return false; }, [](float) {}, [] { return false; }});
    answers.files.push_back(project);
    w.File_open();
    for (std::string_view m : Open_Enabled_Menus()) {
        if (Find_Menu_Item(m)->start == Menu_Start::Hidden) continue;  // a hidden action reports disabled
        EXPECT_TRUE(w.Menu_Action_Of(m)->isEnabled()) << m;
    }
    for (std::string_view m : after_ok) EXPECT_FALSE(w.Menu_Action_Of(m)->isEnabled()) << m;
    w.New_Form()->Command1(0)->click();
    for (std::string_view m : after_ok) EXPECT_TRUE(w.Menu_Action_Of(m)->isEnabled()) << m;
    // The toolbar's open enables the site-work menu as well.
    w.File_new();
    Answers answers2;
    auto g2 = std::make_unique<Global_Block>();
    Register_Frame_Windows(answers2);
    orsen_main w2(*g2, answers2);
    answers2.files.push_back(project);
    w2.Toolbar_Open();
    EXPECT_TRUE(w2.Menu_Action_Of("Data_gen_m")->isEnabled());
    EXPECT_FALSE(w2.Menu_Action_Of("data_sekkei")->isEnabled());
    Register_Frame_Windows(f.answers);
}

TEST(ValkaroFile, ARunningEditorStopsEveryCheckedCommand) {
    Frame f;
    f.New_Project("P");
    f.editor_running = true;
    const auto before = f.close_requests;
    f.w->File_new();
    f.w->File_open();
    f.w->Toolbar_Open();
    EXPECT_FALSE(f.w->File_new_save());
    EXPECT_FALSE(f.w->File_save());
    f.w->file_end();
    EXPECT_FALSE(f.w->close());
    EXPECT_EQ(f.close_requests - before, 7);
    EXPECT_EQ(f.answers.messages.size(), 7u);
    EXPECT_EQ(f.answers.messages.back(), "nimboEditを終了してください。");
    EXPECT_TRUE(f.answers.proposals.empty());
    EXPECT_EQ(f.g->Project_Header.Job_Name, "P");
    EXPECT_EQ(f.g->Editor_Running, 1);
    EXPECT_TRUE(f.w->isVisible());
    f.editor_running = false;
}

TEST(ValkaroForms, MenuToolbarAndTreeOpenTheFormAndStoreIt) {
    Frame f;
    f.New_Project("P");
    f.w->Run_Menu_Item("data_so_kijyun");
    auto* form = static_cast<Test_Kijyun*>(f.w->Loaded_Form("Data_soku_kijyun"));
    ASSERT_TRUE(form);
    EXPECT_EQ(f.g->Current_Form_Code, "as2");
    form->box->setText("1");
    f.w->Run_Toolbar("終了");  // Form_Close: stores, marks, empties the code
    EXPECT_FALSE(f.w->Loaded_Form("Data_soku_kijyun"));
    EXPECT_EQ(f.g->SOKU_KIJYUN_1.I1[2], 1);
    EXPECT_EQ(f.g->Current_Form_Code, "");
    EXPECT_TRUE(f.w->Tree()->Is_Checked("as2"));
    EXPECT_TRUE(f.w->Tree()->Is_Checked("as1"));
    EXPECT_TRUE(f.w->Tree()->Is_Checked("soku"));
    // A tree click opens it again; a key whose form is not built opens nothing.
    f.w->Nav().Node_Click("as2");
    EXPECT_TRUE(f.w->Loaded_Form("Data_soku_kijyun"));
    EXPECT_EQ(static_cast<Test_Kijyun*>(f.w->Loaded_Form("Data_soku_kijyun"))->box->text(), "1");
    f.w->Nav().Node_Click("as1");
    EXPECT_FALSE(f.w->Loaded_Form("Data_soku_kijyun"));
    EXPECT_EQ(f.g->Current_Form_Code, "as1");
}

TEST(ValkaroForms, TreeToggleAndExpandButton) {
    Frame f;
    f.w->Run_Menu_Item("main_tree_hyoji");
    QApplication::processEvents();
    EXPECT_FALSE(f.w->Tree());
    EXPECT_EQ(f.g->Form_Left, 0);
    EXPECT_FALSE(f.w->Menu_Action_Of("main_tree_hyoji")->isChecked());
    f.w->Run_Menu_Item("main_tree_hyoji");
    ASSERT_TRUE(f.w->Tree());
    EXPECT_EQ(f.g->Form_Left, 2370);
    f.g->Work_Item_Flags[181] = 1;
    f.w->Tree()->Command1()->click();
    EXPECT_EQ(f.w->Tree()->Command1()->text(), "close");
    EXPECT_TRUE(f.w->Tree()->Is_Checked("ad1"));
    EXPECT_TRUE(f.w->Tree()->Is_Checked("suidou"));
    f.w->Tree()->Command1()->click();
    EXPECT_EQ(f.w->Tree()->Command1()->text(), "open");
}

TEST(ValkaroSettings, RoundTripThroughSyokiIni) {
    Frame f;
    f.t.Write("data/tanka13.tnk", "");
    f.t.Write("data/TANKA17.TNK", "");
    auto* w = static_cast<Data_syoki*>(f.w->Show_Window("Data_syoki"));
    ASSERT_TRUE(w);
    ASSERT_EQ(w->Combo(3)->count(), 2);
    EXPECT_EQ(w->Combo(3)->itemText(1), "17");
    w->Combo(3)->setCurrentIndex(0);
    w->Combo(8)->setCurrentIndex(1);
    w->Check(4)->setChecked(true);
    w->Option1(1)->setChecked(true);
    w->Combo(9)->setCurrentIndex(-1);  // no choice: the setting is kept
    const auto labour_column = f.g->Initial_Settings.Labour_Column_Setting();
    f.answers.ok_cancel = {true};
    w->Command1_Click(0);
    EXPECT_EQ(f.g->Initial_Settings.Labour_Year_Setting(), 13);
    EXPECT_EQ(f.g->Initial_Settings.Decimals_Setting(), 1);
    EXPECT_EQ(f.g->Round_Digits_Setting, 1000);
    EXPECT_EQ(f.g->Initial_Settings.Labour_Column_Setting(), labour_column);
    // Read back from the file into a fresh block.
    auto back = std::make_unique<Global_Block>();
    Syoki_Read(*back, f.t.Path() / "data");
    EXPECT_EQ(back->Initial_Settings.Labour_Year_Setting(), 13);
    EXPECT_EQ(back->Initial_Settings.Labour_Subtotal_Setting(), 1);
    EXPECT_EQ(back->Initial_Settings.Ref_Remark_Setting(), 1);
    // OK and then Cancel in the question: memory changes, the file does not.
    const std::string file = f.t.Read("data/syoki.ini");
    auto* w2 = static_cast<Data_syoki*>(f.w->Show_Window("Data_syoki"));
    w2->Combo(8)->setCurrentIndex(0);
    f.answers.ok_cancel = {false};
    w2->Command1_Click(0);
    EXPECT_EQ(f.g->Round_Digits_Setting, 100);
    EXPECT_EQ(f.t.Read("data/syoki.ini"), file);
}

TEST(ValkaroSettings, TableSetCopyWindow) {
    Frame f;
    f.t.Write("roro15/sekea-00.bug", "S15");
    f.t.Write("roro16/sekea-00.bug", "S16");
    f.t.Write("roro16/a.bug", "A16");
    f.g->Initial_Settings.Edition_Setting() = 16;
    auto* w = static_cast<Data_buka_mente*>(f.w->Show_Window("Data_buka_mente"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Combo1()->currentText(), "16");
    w->Option2(1)->setChecked(true);
    w->Command1_Click(0);
    EXPECT_EQ(f.t.Read("roro2/a.bug"), "A16");
    EXPECT_TRUE(f.answers.messages.empty());
}

TEST(ValkaroLook, ScreenshotWithAProjectOpen) {
    Frame f;
    f.New_Project("Screenshot");
    f.w->Run_Menu_Item("data_so_kijyun");
    f.w->Tree()->Command1()->click();
    QApplication::processEvents();
    const QString out = QString::fromStdString(
        (fs::path(VALKARO_PROGRAM_DIR).parent_path() / "tests" / "valkaro_main_window.png").string());
    EXPECT_TRUE(f.w->grab().save(out));
}
