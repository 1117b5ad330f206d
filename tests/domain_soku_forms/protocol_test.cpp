// The data-entry protocol on the surveying forms: placement beside the tree, neighbours, the saving and
// non-saving ways of closing, the tree path, and the Enter chains.
#include <unistd.h>

#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeWidgetItem>

#include "common/paths.h"
#include "estimator/app/dialogs.h"
#include "estimator/app/orsen_main.h"
#include "estimator/app/orsen_treeview.h"
#include "estimator/app/twips.h"
#include "soku_test_support.h"
#include "support/font_cache_leaks.h"
#include "support/form_protocol.h"

using namespace valkaro;
using namespace valkaro::app;
using soku_test::Opened;
using test_support::Form_Row;

// Checks how the surveying forms are placed, opened, walked through with the keyboard and closed.
// The placement sum is tested by itself first. Most of the later tests open one form on a
// Global_Block through Opened, whose fake frame records the marks, the forms and the windows asked
// for, so a test can compare the record and the frame after a click or a close. The last tests
// repeat the main steps in a real orsen_main, where the tree's colours and ticks and the
// sub-windows can be seen.
TEST(DataFormPlacement, NarrowBelow15000Twips) {
    struct Case {
        double main_width, narrow_width;
        Form_Placement expected;
    };
    // The limit is strict: 14999 is narrow, 15000 is not. A narrow main window takes the width
    // from narrow_width, so 16000 - 2370 - 200 = 13430, and the height 11000. Otherwise the main
    // window's own width counts, so 15000 gives 12430 even with narrow_width at 16000, and the
    // height passed in, 9000, is kept.
    const Case cases[] = {
        {14999, 16000, {2370, 0, 16000 - 2370 - 200, 11000, true}},
        {14999, 15000, {2370, 0, 15000 - 2370 - 200, 11000, true}},
        {15000, 16000, {2370, 0, 15000 - 2370 - 200, 9000, false}},
        {20000, 15000, {2370, 0, 20000 - 2370 - 200, 9000, false}},
    };
    for (const Case& c : cases) {
        const Form_Placement p = Place_Data_Form(c.main_width, 2370, 9000, 2370, c.narrow_width);
        EXPECT_EQ(p.width, c.expected.width) << c.main_width;
        EXPECT_EQ(p.height, c.expected.height) << c.main_width;
        EXPECT_EQ(p.left, 2370);
        EXPECT_EQ(p.top, 0);
        EXPECT_EQ(p.narrow, c.expected.narrow) << c.main_width;
    }
}

TEST(DataFormPlacement, NarrowMainWindowShowsTheTree) {
    Global_Block g;
    g.Form_Left = 2370;
    soku_test::The_App();
    auto* form = Data_Form_Factories().at("Data_soku_kasen")(g);
    soku_test::Fake_Frame frame;
    frame.main_width = 14999;
    // The frame has to be set before Load_Step, which takes the main window's width from it and
    // asks it to show the tree.
    form->Set_Frame(&frame);
    form->Load_Step();
    EXPECT_TRUE(frame.tree_shown);
    // Twips become whole pixels at 15 to the pixel, fractions dropped: 13430 / 15 gives 895 and
    // 11000 / 15 gives 733.
    EXPECT_EQ(form->width(), (16000 - 2370 - 200) / 15);
    EXPECT_EQ(form->height(), 11000 / 15);
    delete form;
}

// Every surveying form: its key, tree path, buttons and the forms its next and back buttons show.
const std::vector<Form_Row>& Form_Rows() {
    // The two lists differ only in the wide space inside the first caption; captions are compared
    // exactly, so a form must be listed with its own spelling.
    static const std::vector<QString> four = {"次　へ", "キャンセル", "戻　る", "終　了"};
    static const std::vector<QString> four_short = {"次へ", "キャンセル", "戻　る", "終　了"};
    static const std::vector<Form_Row> rows = {
        {"Data_soku_jyoken",
         "as1",
         {"koku", "soku", "as1"},
         {"次　へ", "キャンセル", "終　了"},
         "Data_soku_kijyun",
         ""},
        {"Data_soku_kijyun", "as2", {"koku", "soku", "as2"}, four, "Data_soku_suijyun", "Data_soku_jyoken"},
        {"Data_soku_suijyun",
         "as3",
         {"koku", "soku", "s3", "as3"},
         four,
         "Data_soku_suijyun1",
         "Data_soku_kijyun"},
        {"Data_soku_suijyun1",
         "as31",
         {"koku", "soku", "s3", "as31"},
         four,
         "Data_soku_heiban",
         "Data_soku_suijyun"},
        {"Data_soku_heiban", "as4", {"koku", "soku", "as4"}, four, "Data_soku_rosen", "Data_soku_suijyun1"},
        {"Data_soku_rosen",
         "as51",
         {"koku", "soku", "s5", "as51"},
         four_short,
         "Data_soku_rosen_1",
         "Data_soku_heiban"},
        {"Data_soku_rosen_1",
         "as52",
         {"koku", "soku", "s5", "as52"},
         four_short,
         "Data_soku_rosen_2",
         "Data_soku_rosen"},
        {"Data_soku_rosen_2",
         "as53",
         {"koku", "soku", "s5", "as53"},
         four_short,
         "Data_soku_kasen",
         "Data_soku_rosen_1"},
        {"Data_soku_kasen", "as7", {"koku", "soku", "as7"}, four, "Data_soku_sinsan", "Data_soku_rosen_2"},
        {"Data_soku_sinsan",
         "as8",
         {"koku", "soku", "as8"},
         four_short,
         "Data_soku_youchi",
         "Data_soku_kasen"},
        {"Data_soku_youchi",
         "as61",
         {"koku", "soku", "s6", "as61"},
         four,
         "Data_soku_kokyou",
         "Data_soku_sinsan"},
        {"Data_soku_kokyou",
         "as62",
         {"koku", "soku", "s6", "as62"},
         {"終　了", "キャンセル", "戻　る"},
         "",
         "Data_soku_youchi"},
    };
    return rows;
}

TEST(DataFormProtocol, KeysPathsButtonsAndNeighbours) {
    for (const Form_Row& row : Form_Rows()) {
        SCOPED_TRACE(row.form);
        for (const char* role : {"next", "back", "end"}) {
            // A click can close the form, so each role starts with a new block and a newly opened
            // form.
            Global_Block g;
            g.Project_State = 2;
            Opened o(g, row.form);
            EXPECT_EQ(g.Current_Form_Code, row.key);
            // ASSERT, since the loop below indexes the captions by the button count and would read
            // past their end if the form had more buttons.
            ASSERT_EQ(o.form->Command1_Count(), static_cast<int>(row.captions.size()));
            for (int i = 0; i < o.form->Command1_Count(); ++i)
                EXPECT_EQ(o.form->Command1(i)->text(), row.captions[i]);
            for (const std::string& k : row.path) EXPECT_TRUE(o.frame.marks[k]) << k;
            // The loop above finds missing marks; the size finds extra ones, such as a fourth mark
            // where the path has three.
            EXPECT_EQ(o.frame.marks.size(), row.path.size());
            if (!test_support::Expect_Role_Click(o, row, role)) continue;
            EXPECT_EQ(g.Current_Form_Code, row.key);  // the next form's load replaces it
        }
    }
}

TEST(DataFormProtocol, CancelStoresNothingAndLeavesTheMarks) {
    Global_Block g;
    g.Project_State = 2;
    g.SOKU_KIJYUN_1.D1[5] = 7;
    // Copied before the form opens, so that a change made while loading would show up as well as
    // one made by the cancel.
    const Global_Block before = g;
    Opened o(g, "Data_soku_kijyun");
    o.Set("Check1(0)", "1");
    o.Set("Text1(0)", "12");
    o.Set("Text1(1)", "3");  // its stored value is 0: the original kept this over a cancel
    o.Set("Combo1(1)", "2");
    // Index 1 is キャンセル in this form's row of Form_Rows.
    o.Click(1);
    EXPECT_FALSE(o.form);
    EXPECT_EQ(o.frame.flag_updates, 0);
    EXPECT_TRUE(o.frame.shown.empty());
    EXPECT_EQ(g.SOKU_KIJYUN_1.I1, before.SOKU_KIJYUN_1.I1);
    EXPECT_EQ(g.SOKU_KIJYUN_1.D1, before.SOKU_KIJYUN_1.D1);
    EXPECT_EQ(g.SOKU_KIJYUN_1.D2, before.SOKU_KIJYUN_1.D2);
    // Opening the form set this mark; cancelling takes it off again.
    EXPECT_FALSE(o.frame.marks["as2"]);
}

TEST(DataFormProtocol, ClosingTheWindowSaves) {
    Global_Block g;
    g.Project_State = 2;
    Opened o(g, "Data_soku_kasen");
    o.Set("Check1(3)", "1");
    o.Set("Text1(2)", "4.5");
    o.Close();
    // Controls count from 0 and record elements from 1, so Check1(3) is stored in I1[4] and
    // Text1(2) in D1[3].
    EXPECT_EQ(g.SOKU_KASEN.I1[4], 1);
    EXPECT_EQ(g.SOKU_KASEN.D1[3], 4.5);
    EXPECT_EQ(o.frame.flag_updates, 0);  // only the buttons and the main window recompute the marks
}

TEST(DataFormProtocol, WithoutAProjectTheControlsKeepTheirDesignTexts) {
    Global_Block g;
    g.Project_State = 0;
    g.SOKU_SINSAN.D1[1] = 30;
    Opened o(g, "Data_soku_sinsan");
    // The stored 30 is not loaded without a project. The box keeps its wide space, which is stored
    // as 0 on closing and replaces the 30.
    EXPECT_EQ(o.Shown("Text1(0)"), "　");
    o.Close();
    EXPECT_EQ(g.SOKU_SINSAN.D1[1], 0);  // the form still stores what it shows
}

// Enter (and Tab on the conditions form) moves along the form's own entry order; the last box keeps it.
void Expect_Chain(Opened& o, const std::vector<const char*>& order, int key, bool last_keeps = true) {
    // Keyboard focus belongs to the active window, so without these steps focusWidget would not
    // report the box.
    o.form->show();
    o.form->activateWindow();
    QApplication::setActiveWindow(o.form);
    // With last_keeps every box gets the key; without it the last one is left out, so 15 boxes
    // make 14 presses.
    for (std::size_t i = 0; i + (last_keeps ? 0 : 1) < order.size(); ++i) {
        QLineEdit* box = o.Text(order[i]);
        // Focus is set afresh for each box, so one wrong step does not upset the checks after it.
        box->setFocus();
        QApplication::processEvents();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(box, &press);
        QApplication::processEvents();
        const char* expected = i + 1 < order.size() ? order[i + 1] : order[i];
        EXPECT_EQ(QApplication::focusWidget(), o.Text(expected)) << order[i] << " key " << key;
    }
}

TEST(DataFormProtocol, EnterChainsOfTheConditionsAndControlPointForms) {
    Global_Block g;
    {
        Opened o(g, "Data_soku_jyoken");
        std::vector<std::string> names;
        for (int i = 0; i <= 14; ++i) names.push_back("Text1(" + std::to_string(i) + ")");
        std::vector<const char*> order;
        // The pointers are taken only after names is complete: adding a string could move the
        // others and leave earlier pointers dangling.
        for (auto& n : names) order.push_back(n.c_str());
        Expect_Chain(o, order, Qt::Key_Return);
        Expect_Chain(o, order, Qt::Key_Tab, false);  // Tab in the last box moves on as usual
    }
    {
        Opened o(g, "Data_soku_kijyun");
        // The order is not by index: three Text1 boxes are followed by one Text2 box, three times
        // over, and the last three by Text1(14), where Enter stays.
        Expect_Chain(o,
                     {"Text1(0)", "Text1(1)", "Text1(2)", "Text2(0)", "Text1(3)", "Text1(4)", "Text1(5)",
                      "Text2(1)", "Text1(6)", "Text1(7)", "Text1(8)", "Text2(2)", "Text1(9)", "Text1(10)",
                      "Text1(11)", "Text1(14)"},
                     Qt::Key_Return);
    }
}

TEST(DataFormProtocol, FocusSelectsTheWholeText) {
    Global_Block g;
    Opened o(g, "Data_soku_heiban");
    o.form->show();
    QApplication::setActiveWindow(o.form);
    // The text is set before the focus arrives, because the selection is made at that moment and
    // covers what the box then holds.
    o.Set("Text3(1)", "12.5");
    o.Text("Text3(1)")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(o.Text("Text3(1)")->selectedText(), "12.5");
}

TEST(DataFormProtocol, ChartAndHelpButtonsShowTheirWindowsWithoutSaving) {
    Global_Block g;
    g.Project_State = 2;
    Opened o(g, "Data_soku_heiban");
    // An edit left unsaved on purpose: if one of the three buttons stored the form, I1[1] would
    // become 1.
    o.Set("Check1(0)", "1");
    o.Find<QPushButton>("Command2")->click();
    o.Find<QPushButton>("Command3")->click();
    o.Find<QPushButton>("Command4")->click();
    EXPECT_EQ(o.frame.windows,
              (std::vector<std::string>{"Henka_heiban_1", "Help_soku_tiiki", "Help_soku_tikei"}));
    EXPECT_EQ(g.SOKU_HEIBAN.I1[1], 0);
}

// Inside the main window: one chart window however often it is asked for, the tree colours, and the main
// window's close of the form saving it.
struct Main_Window {
    // Members are destroyed in reverse order, so the window goes first, while the block it works
    // on and the program folder still exist.
    test_support::Fixture_Program_Folder folder;
    Global_Block g;
    std::unique_ptr<orsen_main> w;
    Main_Window() {
        soku_test::The_App();
        w = test_support::Shown_Main_Window(g, 1400, 800);
    }
};

TEST(DataFormInMainWindow, TreeColoursAndTheMainWindowsClose) {
    Main_Window m;
    m.g.Project_State = 2;
    m.w->Show_Form("Data_soku_heiban");
    auto* form = m.w->Loaded_Form("Data_soku_heiban");
    ASSERT_TRUE(form);
    EXPECT_EQ(m.g.Current_Form_Code, "as4");
    auto colour_of = [&](const char* key) {
        return m.w->Tree()->Node(key)->data(0, Qt::UserRole + 7).toULongLong();
    };
    EXPECT_EQ(colour_of("koku"), Tree_Marked_Colour_Code);
    EXPECT_EQ(colour_of("as4"), Tree_Marked_Colour_Code);
    // A window 1400 pixels wide is 21000 twips; less 2370 and 200 that leaves 18430, or 1228.67
    // pixels, and the added 0.5 rounds it to 1229.
    EXPECT_EQ(form->parentWidget()->width(), static_cast<int>((Twips(m.w->width()) - 2370 - 200) / 15 + 0.5));
    form->findChild<QCheckBox*>("Check1(0)")->setChecked(true);
    // The form may be deleted from here on, so the form pointer must not be used again.
    m.w->Nav().Form_Close();
    QApplication::processEvents();
    EXPECT_EQ(m.g.SOKU_HEIBAN.I1[1], 1);
    EXPECT_EQ(colour_of("as4"), Tree_Unmarked_Colour_Code);
    EXPECT_TRUE(m.g.Current_Form_Code.empty());
    // Colour and tick are separate: the colour goes when the form closes, while the tick stays
    // because the item now holds data.
    EXPECT_TRUE(m.w->Tree()->Is_Checked("as4"));
}

TEST(DataFormInMainWindow, NextShowsTheNeighbourAndMarksTheTree) {
    Main_Window m;
    m.g.Project_State = 2;
    m.w->Show_Form("Data_soku_kijyun");
    auto* form = m.w->Loaded_Form("Data_soku_kijyun");
    ASSERT_TRUE(form);
    form->findChild<QCheckBox*>("Check1(1)")->setChecked(true);
    form->Command1(0)->click();
    QApplication::processEvents();
    // Deletions put off with deleteLater need not run in processEvents, so they are carried out
    // here before the test looks for the old form.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(m.w->Loaded_Form("Data_soku_kijyun"));
    EXPECT_TRUE(m.w->Loaded_Form("Data_soku_suijyun"));
    EXPECT_EQ(m.g.Current_Form_Code, "as3");
    EXPECT_EQ(m.g.SOKU_KIJYUN_1.I1[2], 1);
    EXPECT_TRUE(m.w->Tree()->Is_Checked("as2"));
    // The form is made afresh when it is asked for again.
    m.w->Show_Form("Data_soku_kijyun");
    ASSERT_TRUE(m.w->Loaded_Form("Data_soku_kijyun"));
    // The tick can only come from I1[2], stored when the first form was left.
    EXPECT_TRUE(m.w->Loaded_Form("Data_soku_kijyun")->findChild<QCheckBox*>("Check1(1)")->isChecked());
}

TEST(DataFormInMainWindow, OneChartWindowHoweverOftenAsked) {
    Main_Window m;
    m.w->Show_Form("Data_soku_rosen");
    auto* form = m.w->Loaded_Form("Data_soku_rosen");
    ASSERT_TRUE(form);
    form->findChild<QPushButton*>("Command3(1)")->click();
    form->findChild<QPushButton*>("Command3(1)")->click();
    int charts = 0;
    // Data forms are sub-windows too, so the charts are picked out by object name; a sub-window
    // with no content is passed over.
    for (QMdiSubWindow* s : m.w->Mdi()->subWindowList())
        if (s->widget() && s->widget()->objectName() == "Henka_rosen_1") ++charts;
    EXPECT_EQ(charts, 1);
    // Modeless: the form is still there to type in.
    EXPECT_TRUE(m.w->Loaded_Form("Data_soku_rosen"));
}
