// The sewerage forms: control edits to record elements and back, cancel, Enter chains and button targets,
// the detailed design's correction dialog and help forms, the in-use marks of the tree, and the sewerage
// sections of the project file after a job entered through the forms.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <set>

#include "common/cp932_file.h"
#include "common/paths.h"
#include "common/regular_file.h"
#include "estimator/domains/gesui/forms/data_gesui_syosai.h"
#include "estimator/project/project_file.h"
#include "gesui_test_support.h"
#include "support/form_marks.h"
#include "support/project_sections.h"
#include "support/temp_folder.h"

using namespace valkaro;
using gesui_test::Opened;
using test_support::Edit;
using test_support::Element;
using test_support::Shown;

// The font library keeps its caches for the life of the process; they are not this program's leaks.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer looks this function up by its C name at exit and leaves out leaks whose stack
    // matches the pattern. In a build without the sanitizer nothing calls it.
    return "leak:libfontconfig.so\n";
}

namespace {

// Binds the shared round trip to the sewerage forms. The block is prepared, the edits are made in
// the form, the listed record elements are compared, and the reopened form must show the reload
// values. An empty prepare starts from an untouched block.
void Round_Trip(const std::string& form, const std::function<void(Global_Block&)>& prepare,
                const std::vector<Edit>& edits, const std::vector<Element>& elements,
                const std::vector<Shown>& reload) {
    test_support::Round_Trip<&gesui::Register_Gesui_Forms>(form, prepare, edits, elements, reload);
}

}  // namespace

TEST(GesuiJyoken, ControlsToRecordAndBack) {
    // The same kind of typing ends in two ways: Text1(1) goes to a numeric element, so "12,000"
    // becomes 12000 and comes back without its comma, while Text1(3) goes to a string and comes
    // back as "1,500".
    Round_Trip("Data_gesui_jyoken",
               [](Global_Block& g) {
                   g.GESUI_JYOKEN_1.D1[3] = 7;  // no control writes these
                   g.GESUI_JYOKEN_1.D2[5] = 9;
               },
               {{"Text1(0)", "下水道A"},
                {"Check1(0)", "1"},
                {"Text1(1)", "12,000"},
                {"Text1(2)", "人件費A"},
                {"Text1(3)", "1,500"},
                {"Text1(8)", "経費B"},
                {"Text1(9)", "30000"},
                {"Combo1", "2"}},
               {{EL(GESUI_JYOKEN_1.D1[1]), 1},
                {EL(GESUI_JYOKEN_1.D1[2]), 12000},
                {EL(GESUI_JYOKEN_1.D1[3]), 7},
                {EL(GESUI_JYOKEN_1.D2[1]), 2},
                {EL(GESUI_JYOKEN_1.D2[5]), 9}},
               {{"Text1(0)", "下水道A"},
                {"Check1(0)", "1"},
                {"Text1(1)", "12000"},
                {"Text1(3)", "1,500"},
                {"Text1(8)", "経費B"},
                {"Text1(6)", ""},
                {"Combo1", "2"}});
}

TEST(GesuiJyoken, TitleSetsAllNineOnlyWhenTypedStringsAsTypedNoSetIsMinusOne) {
    Global_Block g;
    g.Project_State = 2;
    for (std::string* t : g.Job_Titles()) *t = "before";
    {
        Opened o(g, "Data_gesui_jyoken");
        // Emptying the title must not wipe the titles of the other domains: all of them still read
        // "before" after the close, and the reopened form shows that title again. The scope ends
        // the first form before the second one opens on the same block.
        o.Set("Text1(0)", "");
        o.Set("Text1(5)", "2,000");
        o.Set("Text1(7)", "abc");
        // Taking the choice away is stored as -1 and not as 0, because 0 is the first entry of the
        // list.
        o.Set("Combo1", "-1");
        o.Close();
    }
    for (std::string* t : g.Job_Titles()) EXPECT_EQ(*t, "before");
    const auto& r = g.GESUI_JYOKEN_1;
    EXPECT_EQ(r.S1[4], "2,000");  // the amount as typed, comma and all
    EXPECT_EQ(r.S2[2], "abc");
    EXPECT_EQ(r.S1[1], "");
    EXPECT_EQ(r.D2[1], -1);
    {
        Opened o(g, "Data_gesui_jyoken");
        EXPECT_EQ(o.Shown("Text1(0)"), "before");
        o.Set("Text1(0)", "下水道B");
        o.Close();
    }
    for (std::string* t : g.Job_Titles()) EXPECT_EQ(*t, "下水道B");
}

TEST(GesuiJyoken, AmountBoxesTakeNoInputMethodAndOddSetsShowNoChoice) {
    Global_Block g;
    g.Project_State = 2;
    // 4 and -2 lie outside the list and show as no choice. 2.7 shows as index 2, where rounding
    // would have given 3.
    for (double set : {4.0, -2.0, 2.7}) {
        g.GESUI_JYOKEN_1.D2[1] = set;
        Opened o(g, "Data_gesui_jyoken");
        EXPECT_EQ(o.Shown("Combo1"), set == 2.7 ? "2" : "-1") << set;
        for (int i = 0; i < 10; ++i) {
            const std::string name = "Text1(" + std::to_string(i) + ")";
            // Names sit at the even indices and take Japanese input; amounts sit at the odd ones,
            // where the input method is off.
            EXPECT_EQ(o.Text(name.c_str())->testAttribute(Qt::WA_InputMethodEnabled), i % 2 == 0) << name;
        }
    }
}

TEST(GesuiKihon, ControlsToRecordAndBack) {
    Round_Trip("Data_gesui_kihon",
               [](Global_Block& g) {
                   // The stored values of item 3 are set without its tick, so a form that cleared
                   // or skipped unticked items on closing would lose them. The 25 in d[13] is
                   // there to be replaced: its box, Text2(3), is emptied and must store 0 rather
                   // than leave the old rate.
                   auto& d = g.GESUI_KIHON.D1;
                   d[4] = 2, d[5] = 88, d[12] = 45;  // item 3 unticked: kind, area and rate shown and kept
                   d[13] = 25, d[17] = 5;             // d[17] is no control's
                   d[2] = -1;                         // item 1's kind: nothing chosen
                   g.GESUI_KIHON.I1[4] = 1;
               },
               {{"Check1(0)", "1"},
                {"Text1(0)", "12000"},
                {"Text2(0)", "35"},
                {"Combo1(2)", "2"},
                {"Text1(3)", "150"},
                {"Text2(3)", ""}},
               {{EL(GESUI_KIHON.I1[1]), 1},
                {EL(GESUI_KIHON.D1[1]), 12000},
                {EL(GESUI_KIHON.D1[10]), 35},
                {EL(GESUI_KIHON.D1[2]), -1},
                {EL(GESUI_KIHON.I1[3]), 0},
                {EL(GESUI_KIHON.D1[4]), 2},
                {EL(GESUI_KIHON.D1[5]), 88},
                {EL(GESUI_KIHON.D1[12]), 45},
                {EL(GESUI_KIHON.I1[4]), 1},
                {EL(GESUI_KIHON.D1[6]), 2},
                {EL(GESUI_KIHON.D1[7]), 150},
                {EL(GESUI_KIHON.D1[13]), 0},
                {EL(GESUI_KIHON.D1[14]), 0},  // a stored record's 0 rate, not the starting 20
                {EL(GESUI_KIHON.D1[17]), 5}},
               {{"Text1(0)", "12000"},
                {"Text2(0)", "35"},
                {"Combo1(2)", "2"},
                {"Text1(3)", "150"},
                {"Text2(3)", "0"},
                {"Text1(2)", "88"},
                {"Combo1(1)", "2"},
                {"Text2(2)", "45"}});
}

TEST(GesuiJitusi, ControlsToRecordAndBack) {
    // Unticked: the kind, area, count and rate are shown and kept as the record holds them.
    Round_Trip("Data_gesui_jitusi",
               [](Global_Block& g) {
                   auto& d = g.GESUI_JITUSI.D1;
                   // The edit below touches only one tick, so these values have to pass through
                   // load and store unchanged. d[9] and I1[3] are in none of the edits or reload
                   // checks of this test; they show that closing the form does not reset the rest
                   // of the record.
                   d[1] = 2, d[2] = 40, d[7] = 4, d[8] = 25, d[9] = 3;
                   g.GESUI_JITUSI.I1[3] = 1;
               },
               {{"Check2(3)", "1"}},
               {{EL(GESUI_JITUSI.I1[1]), 0},
                {EL(GESUI_JITUSI.D1[1]), 2},
                {EL(GESUI_JITUSI.D1[2]), 40},
                {EL(GESUI_JITUSI.D1[7]), 4},
                {EL(GESUI_JITUSI.D1[8]), 25},
                {EL(GESUI_JITUSI.D1[6]), 1},
                {EL(GESUI_JITUSI.D1[9]), 3},
                {EL(GESUI_JITUSI.I1[3]), 1}},
               {{"Check2(3)", "1"}, {"Text2", "25"}, {"Text1(0)", "40"}, {"Combo1", "2"}});
    // Ticked, meetings ticked with an empty count: 0.
    Round_Trip("Data_gesui_jitusi", {},
               {{"Check1(0)", "1"},
                {"Combo1", "1"},
                {"Text1(0)", "40"},
                {"Check2(0)", "1"},
                {"Check2(3)", "1"},
                {"Text2", "28"}},
               {{EL(GESUI_JITUSI.I1[1]), 1},
                {EL(GESUI_JITUSI.D1[1]), 1},
                {EL(GESUI_JITUSI.D1[2]), 40},
                {EL(GESUI_JITUSI.D1[3]), 1},
                {EL(GESUI_JITUSI.D1[7]), 0},
                {EL(GESUI_JITUSI.D1[8]), 28}},
               {{"Combo1", "1"}, {"Text1(0)", "40"}, {"Text1(1)", "0"}, {"Text2", "28"}});
}

TEST(GesuiSyosai, ControlsToRecordAndBack) {
    Round_Trip("Data_gesui_syosai",
               [](Global_Block& g) {
                   // Everything set here must survive an edit of other controls, including the
                   // values of an unticked section and the elements listed without an edit. The
                   // box indices do not follow the element order: Text4(0) belongs to D1[34] and
                   // Text4(1) to D1[58].
                   auto& d = g.GESUI_SYOSAI1.D1;
                   d[1] = 3, d[2] = 800;  // pipe runs unticked: shown and kept as held
                   d[11] = -1;            // the second structure's kind: nothing chosen
                   d[27] = 9, d[35] = 8, d[59] = 7, d[45] = 0;
                   g.GESUI_SYOSAI1.D2[5] = 6;
                   g.GESUI_SYOSAI1.D2[30] = 4;
                   g.GESUI_SYOSAI1.I1[4] = 2;
               },
               {{"Check2", "1"},
                {"Combo2(0)", "6"},
                {"Text2(0)", "2"},
                {"Text3(0)", "5.5"},
                {"Check3(0)", "1"},
                {"Check7", "1"},
                {"Text4(1)", "10"},
                {"Check8", "1"},
                {"Text4(0)", "5"},
                {"Check10", "1"},
                {"Check11(2)", "1"},
                {"Text8(0)", "2"},
                {"Text7(1)", "35"}},
               {{EL(GESUI_SYOSAI1.I1[1]), 0},
                {EL(GESUI_SYOSAI1.D1[1]), 3},
                {EL(GESUI_SYOSAI1.D1[2]), 800},
                {EL(GESUI_SYOSAI1.I1[2]), 1},
                {EL(GESUI_SYOSAI1.I1[3]), 1},
                {EL(GESUI_SYOSAI1.D1[7]), 6},
                {EL(GESUI_SYOSAI1.D1[8]), 2},
                {EL(GESUI_SYOSAI1.D1[9]), 5.5},
                {EL(GESUI_SYOSAI1.D1[10]), 1},
                {EL(GESUI_SYOSAI1.D1[11]), -1},
                {EL(GESUI_SYOSAI1.D1[32]), 1},
                {EL(GESUI_SYOSAI1.D1[33]), 1},
                {EL(GESUI_SYOSAI1.D1[34]), 5},
                {EL(GESUI_SYOSAI1.D1[40]), 1},
                {EL(GESUI_SYOSAI1.D1[54]), 2},
                {EL(GESUI_SYOSAI1.D1[45]), 0},  // a stored record's 0 rates, not the starting figures
                {EL(GESUI_SYOSAI1.D1[46]), 35},
                {EL(GESUI_SYOSAI1.D1[53]), 0},
                {EL(GESUI_SYOSAI1.D1[58]), 10},
                {EL(GESUI_SYOSAI1.D1[27]), 9},
                {EL(GESUI_SYOSAI1.D1[35]), 8},
                {EL(GESUI_SYOSAI1.D1[59]), 7},
                {EL(GESUI_SYOSAI1.D2[5]), 6},
                {EL(GESUI_SYOSAI1.D2[30]), 4},
                {EL(GESUI_SYOSAI1.I1[4]), 2}},
               {{"Combo1(0)", "3"},
                {"Text1(0)", "800"},
                {"Combo2(0)", "6"},
                {"Text3(0)", "5.5"},
                {"Check3(0)", "1"},
                {"Text4(0)", "5"},
                {"Text4(1)", "10"},
                {"Text7(0)", "0"},
                {"Text7(1)", "35"},
                {"Text8(0)", "2"},
                {"Check11(2)", "1"}});
}

TEST(GesuiSyosai, PipeRowsOfATickedRunShowTheirValuesZeroIncluded) {
    Global_Block g;
    g.Project_State = 2;
    auto& s = g.GESUI_SYOSAI1;
    s.I1[1] = 1;
    // Kind and length of a run lie side by side, so D1[1] and D1[2] are the first run and D1[3]
    // and D1[4] the second. The 2.5 shows as index 2, and the length 0 shows as "0" and not as an
    // empty box.
    s.D1[1] = 15, s.D1[2] = 1200, s.D1[3] = 2.5, s.D1[4] = 0;  // a half goes to the even index
    Opened o(g, "Data_gesui_syosai");
    EXPECT_EQ(o.Shown("Combo1(0)"), "15");
    EXPECT_EQ(o.Shown("Text1(0)"), "1200");
    EXPECT_EQ(o.Shown("Combo1(1)"), "2");
    EXPECT_EQ(o.Shown("Text1(1)"), "0");
    // The record stores the list index and the generator picks title and table by it, so the order
    // of the entries is part of the file format. Inserting or moving one would change the meaning
    // of stored jobs.
    EXPECT_EQ(o.Combo("Combo1(0)")->currentText(), "ｼｰﾙﾄﾞ工法(内径5000以下)");
    EXPECT_EQ(o.Combo("Combo2(0)")->itemText(11), "ﾏﾝﾎｰﾙ形式ﾎﾟﾝﾌﾟ場(現場打ち):耐震設計1");
    EXPECT_EQ(o.Combo("Combo1(0)")->itemText(0), "開削工法(内径1200㎜未満）");
}

// Cancel after typing into a box whose stored value is 0 or empty stores nothing.
TEST(GesuiForms, CancelLeavesTheRecordAsItWas) {
    struct Case {
        const char* form;
        const char* box;
        QString typed;
    };
    const Case cases[] = {
        {"Data_gesui_jyoken", "Text1(2)", "人件費"},
        {"Data_gesui_jyoken", "Text1(1)", "500"},
        {"Data_gesui_kihon", "Text1(2)", "77"},
        {"Data_gesui_kihon", "Check1(1)", "1"},
        {"Data_gesui_jitusi", "Text1(0)", "40"},
        {"Data_gesui_jitusi", "Check2(1)", "1"},
    };
    for (const Case& c : cases) {
        Global_Block g;
        g.Project_State = 2;
        g.GESUI_KIHON.D1[12] = 45;
        // A full copy from before the form opens, so that values written during loading would be
        // noticed as well as those from the edit.
        const Global_Block before = g;
        Opened o(g, c.form);
        o.Set(c.box, c.typed);
        // Button 1 is cancel on these three forms. The form has to be gone afterwards, and the
        // record arrays must equal the copy, including the rate of 45 the block held from the
        // start.
        o.Click(1);
        EXPECT_FALSE(o.form) << c.form;
        EXPECT_EQ(g.GESUI_JYOKEN_1.S1, before.GESUI_JYOKEN_1.S1) << c.form << c.box;
        EXPECT_EQ(g.GESUI_JYOKEN_1.D1, before.GESUI_JYOKEN_1.D1) << c.form << c.box;
        EXPECT_EQ(g.GESUI_KIHON.D1, before.GESUI_KIHON.D1) << c.form << c.box;
        EXPECT_EQ(g.GESUI_KIHON.I1, before.GESUI_KIHON.I1) << c.form << c.box;
        EXPECT_EQ(g.GESUI_JITUSI.D1, before.GESUI_JITUSI.D1) << c.form << c.box;
    }
}

TEST(GesuiForms, EnterMovesAlongEachFormsOrder) {
    struct Case {
        const char* form;
        const char* from;
        const char* to;
    };
    // Where a box is its own target, it is the last of its chain and keeps the focus. Text4(0) and
    // Text4(1) both lead to Text8(0), so the second is not a stop on the way from the first.
    const Case cases[] = {
        {"Data_gesui_jyoken", "Text1(0)", "Text1(1)"}, {"Data_gesui_jyoken", "Text1(1)", "Text1(2)"},
        {"Data_gesui_jyoken", "Text1(8)", "Text1(9)"}, {"Data_gesui_jyoken", "Text1(9)", "Text1(9)"},
        {"Data_gesui_kihon", "Text1(0)", "Text2(0)"},  {"Data_gesui_kihon", "Text2(0)", "Text1(1)"},
        {"Data_gesui_kihon", "Text2(3)", "Text1(4)"},  {"Data_gesui_kihon", "Text2(4)", "Text2(4)"},
        {"Data_gesui_jitusi", "Text1(0)", "Text1(1)"}, {"Data_gesui_jitusi", "Text1(1)", "Text2"},
        {"Data_gesui_jitusi", "Text2", "Text2"},       {"Data_gesui_syosai", "Text1(1)", "Text1(2)"},
        {"Data_gesui_syosai", "Text1(2)", "Text2(0)"}, {"Data_gesui_syosai", "Text2(1)", "Text3(1)"},
        {"Data_gesui_syosai", "Text3(1)", "Text2(2)"}, {"Data_gesui_syosai", "Text3(4)", "Text4(0)"},
        {"Data_gesui_syosai", "Text4(0)", "Text8(0)"}, {"Data_gesui_syosai", "Text4(1)", "Text8(0)"},
        {"Data_gesui_syosai", "Text8(0)", "Text8(1)"}, {"Data_gesui_syosai", "Text8(3)", "Text8(3)"},
        {"Data_gesui_syosai", "Text7(7)", "Text7(8)"}, {"Data_gesui_syosai", "Text7(8)", "Text7(8)"},
    };
    for (const Case& c : cases) {
        Global_Block g;
        Opened o(g, c.form);
        o.form->show();
        // Qt gives keyboard focus only to widgets of the active window; without showing and
        // activating the form the focus after Enter could not be read.
        QApplication::setActiveWindow(o.form);
        QWidget* const focus = o.Focus_After_Enter(c.from);
        EXPECT_EQ(focus, o.Text(c.to)) << c.form << " " << c.from;
    }
}

TEST(GesuiForms, RateBoxOfTheImplementationDesignKeepsItsCaret) {
    Global_Block g;
    Opened o(g, "Data_gesui_jitusi");
    o.form->show();
    QApplication::setActiveWindow(o.form);
    for (const char* name : {"Text1(0)", "Text2"}) {
        QLineEdit* box = o.Text(name);
        box->setText("30");
        box->setCursorPosition(1);
        box->deselect();
        // The box has to lose the focus before it can receive it again, so the other box takes it
        // first. The events are processed after each move so that work queued by the focus change
        // is done before the selection is read.
        o.Text(name == std::string("Text2") ? "Text1(0)" : "Text2")->setFocus();
        QApplication::processEvents();
        box->setFocus();
        QApplication::processEvents();
        // Text1(0) selects its content on entry, so typing replaces it. Text2, the rate, must keep
        // the caret at position 1 with nothing selected.
        EXPECT_EQ(box->hasSelectedText(), name != std::string("Text2")) << name;
    }
}

TEST(GesuiForms, ButtonsGoWhereEachFormSays) {
    struct Case {
        const char* form;
        int button;
        std::vector<std::string> shown;
    };
    // Button 0 goes on to the next form. Button 2 differs: the first form has nothing before it,
    // so there it ends the input and shows nothing, while on the other two it goes back and button
    // 3 ends the input.
    const Case cases[] = {
        {"Data_gesui_jyoken", 0, {"Data_gesui_kihon"}}, {"Data_gesui_jyoken", 2, {}},
        {"Data_gesui_kihon", 0, {"Data_gesui_jitusi"}}, {"Data_gesui_kihon", 2, {"Data_gesui_jyoken"}},
        {"Data_gesui_kihon", 3, {}},                    {"Data_gesui_jitusi", 0, {"Data_gesui_syosai"}},
        {"Data_gesui_jitusi", 2, {"Data_gesui_kihon"}}, {"Data_gesui_jitusi", 3, {}},
    };
    for (const Case& c : cases) {
        Global_Block g;
        g.Project_State = 2;
        Opened o(g, c.form);
        o.Click(c.button);
        EXPECT_EQ(o.frame.shown, c.shown) << c.form << " " << c.button;
        EXPECT_EQ(o.frame.flag_updates, 1) << c.form << " " << c.button;
        EXPECT_FALSE(o.form);
    }
    Global_Block g;
    Opened syosai(g, "Data_gesui_syosai");
    // The detailed design form has no buttons of this group, which is why it is missing from the
    // cases above.
    EXPECT_EQ(syosai.form->Command1_Count(), 0);
    Opened jyoken(g, "Data_gesui_jyoken");
    EXPECT_EQ(jyoken.form->Command1(0)->text(), "次　へ");
    EXPECT_EQ(jyoken.form->Command1(2)->text(), "終　了");
    EXPECT_EQ(jyoken.form->Command1_Count(), 3);
}

TEST(GesuiForms, MarkTheSewerageNodeAndTheirOwn) {
    for (const char* form : {"Data_gesui_jyoken", "Data_gesui_kihon", "Data_gesui_jitusi", "Data_gesui_syosai"}) {
        Global_Block g;
        Opened o(g, form);
        const std::string key = o.form->Work_Item_Key();
        EXPECT_EQ(g.Current_Form_Code, key);
        // While a form is open, its own node and the sewerage node are both marked. Nothing is
        // entered here, so closing must take both marks away again.
        EXPECT_EQ(o.frame.marks, (std::map<std::string, bool>{{"gesu", true}, {key, true}})) << form;
        o.Close();
        EXPECT_EQ(o.frame.marks, (std::map<std::string, bool>{{"gesu", false}, {key, false}})) << form;
    }
}

// ---------------------------------------------------------------------------------------------------------
// The correction dialog.

namespace {

// The cast is not checked at run time, so this may be used only on an Opened that holds
// Data_gesui_syosai and whose form is still open.
gesui::Data_gesui_syosai* Syosai(Opened& o) {
    return static_cast<gesui::Data_gesui_syosai*>(o.form.data());
}

// Opens the dialog as the button of a run would, with runs counted from 0. The checks are EXPECT
// because gtest's ASSERT macros cannot be used in a function that returns a value.
gesui::Data_gesui_syosai_hosei* Open_Hosei(Opened& o, int run) {
    Syosai(o)->Command4_Click(run);
    gesui::Data_gesui_syosai_hosei* d = Syosai(o)->Hosei();
    EXPECT_TRUE(d && d->isVisible() && d->isModal());
    return d;
}

}  // namespace

TEST(GesuiSyosaiHosei, OkStoresTheRunThatOpenedIt) {
    Global_Block g;
    g.Project_State = 2;
    Opened o(g, "Data_gesui_syosai");
    auto* d = Open_Hosei(o, 1);
    EXPECT_EQ(g.Syosai_Hosei_Row, 1);
    d->Combo4()->setCurrentIndex(2);
    d->Combo5()->setCurrentIndex(1);
    d->Check1()->setChecked(true);
    d->Text1()->setText("3");
    d->Check2()->setChecked(true);
    d->Text2()->setText("-5");
    d->Command1(0)->click();
    // A widget released with deleteLater is destroyed by a DeferredDelete event, which is normally
    // handled only back in the event loop. Sending it here lets Hosei() be checked for null below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto& e = g.GESUI_SYOSAI1.D2;
    // Each run has a block of 20 elements: run index 1 starts at 20, so its fields are e[21] to
    // e[26] and its "entered" mark is e[17 + 20] = e[37]. The checks after it make sure that the
    // marks of the runs beside it, e[17] and e[57], and the first run's e[1] stay 0.
    EXPECT_EQ((std::vector<double>{e[21], e[22], e[23], e[24], e[25], e[26], e[37]}),
              (std::vector<double>{2, 1, 1, 3, 1, -5, 1}));
    EXPECT_EQ(e[17], 0);
    EXPECT_EQ(e[57], 0);
    EXPECT_EQ(e[1], 0);
    EXPECT_EQ(Syosai(o)->Command4(1)->text(), "入力済");
    EXPECT_EQ(Syosai(o)->Command4(0)->text(), "補正入力");
    EXPECT_FALSE(Syosai(o)->Hosei());
    // The mark follows the record at the next load.
    o.Close();
    Opened again(g, "Data_gesui_syosai");
    EXPECT_EQ(Syosai(again)->Command4(1)->text(), "入力済");
    EXPECT_EQ(Syosai(again)->Command4(2)->text(), "補正入力");
}

TEST(GesuiSyosaiHosei, ARunWithoutCorrectionsShowsThoseOfTheRunBefore) {
    Global_Block g;
    g.Project_State = 2;
    auto& e = g.GESUI_SYOSAI1.D2;
    // The first run's corrections with its mark e[17]. They are offered as a starting point to the
    // run after it, but not passed on further: a run looks back one step only.
    e[1] = 1, e[2] = 1, e[3] = 1, e[4] = 3, e[5] = 1, e[6] = -5, e[17] = 1;
    Opened o(g, "Data_gesui_syosai");
    {
        auto* d = Open_Hosei(o, 1);  // run 2, nothing stored: run 1's
        EXPECT_EQ(d->Combo4()->currentIndex(), 1);
        EXPECT_EQ(d->Combo5()->currentIndex(), 1);
        EXPECT_TRUE(d->Check1()->isChecked());
        EXPECT_EQ(d->Text1()->text(), "3");
        EXPECT_TRUE(d->Check2()->isChecked());
        EXPECT_EQ(d->Text2()->text(), "-5");
        // Closed without OK, so the second run still holds nothing. The next block depends on
        // that, since the third run shows what the second one has stored.
        d->close();
    }
    {
        auto* d = Open_Hosei(o, 2);  // run 3, nothing stored: run 2's, which has none either
        EXPECT_EQ(d->Combo4()->currentText(), "無し　0%");
        EXPECT_EQ(d->Combo5()->currentText(), "無し　0%");
        EXPECT_FALSE(d->Check1()->isChecked());
        EXPECT_FALSE(d->Check2()->isChecked());
        EXPECT_EQ(d->Text1()->text(), "");
        EXPECT_EQ(d->Text2()->text(), "");
        d->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(GesuiSyosaiHosei, CancelAndTheCloseBoxStoreNothing) {
    Global_Block g;
    g.Project_State = 2;
    Opened o(g, "Data_gesui_syosai");
    const auto before = g.GESUI_SYOSAI1.D2;
    // The first pass uses the cancel button, the second the window's close box. After both, the
    // whole of D2 must equal the copy and the button must still read 補正入力, so no mark was set
    // either.
    for (int way = 0; way < 2; ++way) {
        auto* d = Open_Hosei(o, 0);
        d->Combo4()->setCurrentIndex(1);
        d->Text1()->setText("4");
        if (way == 0)
            d->Command1(1)->click();
        else
            d->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(g.GESUI_SYOSAI1.D2, before) << way;
        EXPECT_EQ(Syosai(o)->Command4(0)->text(), "補正入力");
        EXPECT_FALSE(Syosai(o)->Hosei());
    }
}

TEST(GesuiSyosaiHosei, HelpFormsShowTheirTablesAndStayUsable) {
    Global_Block g;
    Opened o(g, "Data_gesui_syosai");
    auto* d = Open_Hosei(o, 0);
    EXPECT_EQ(d->windowTitle(), "下水道設計　実施設計（詳細設計）　補正");
    d->Command2()->click();
    d->Command3()->click();
    QWidget* sejyo = d->Show_Help("Help_gesui_syosai_sejyo");
    QWidget* tiban = d->Show_Help("Help_gesui_syosai_tiban");
    // Asking again for an open help form returns the same window, not a second copy on top of it.
    EXPECT_EQ(d->Show_Help("Help_gesui_syosai_sejyo"), sejyo);  // one of each
    EXPECT_EQ(sejyo->windowTitle(), "設計条件補正");
    EXPECT_EQ(tiban->windowTitle(), "地盤条件補正");
    EXPECT_TRUE(sejyo->isVisible());
    // Windows of the modal dialog itself take input while it holds the form.
    EXPECT_TRUE(sejyo->isWindow());
    EXPECT_EQ(sejyo->parentWidget(), d);
    std::vector<QString> texts;
    for (QLabel* l : tiban->findChildren<QLabel*>()) texts.push_back(l->text());
    EXPECT_EQ(texts, (std::vector<QString>{
                         "地盤条件補正", "地　盤　条　件", "補　正　率",
                         "設計区間の大部分が軟弱地盤又は流動化し易い砂質地盤、又は硬質地盤で掘削深さが１５ｍ以上の場合"
                         "。開削工法にあたっては、基礎構造、仮設工法の検討割合が大きい場合。凍結工法等の補助工法の採用"
                         "が予測される場合。",
                         "各工法とも+10%"}));
    EXPECT_EQ(sejyo->findChildren<QLabel*>().size(), 7u);
    // The help form's button closes and destroys it. A later request must then make a new form;
    // had the dialog kept the old pointer, it would return a destroyed widget.
    sejyo->findChild<QPushButton*>("Command1")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_NE(d->Show_Help("Help_gesui_syosai_sejyo"), nullptr);
    d->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(GesuiSyosai, OlderSectionFillsRunDAndLeavesTheCorrections) {
    Global_Block written;
    written.Project_State = 2;
    written.GESUI_SYOSAI1.I1[1] = 1;
    written.GESUI_SYOSAI1.D1[1] = 9;
    written.GESUI_SYOSAI1.D1[2] = 300;
    std::string text = Project_Text(written);
    // The older tag holds the Integers and run D only.
    const std::size_t at = text.find("$GESUI_SYOSAI1\r\n");
    ASSERT_NE(at, std::string::npos);
    std::size_t end = at;
    // Walks over the whole section: its tag line, 5 Integers, 60 values of D1 and 60 of D2, 126
    // lines in all. Each step looks for the next line end and moves past its two characters.
    for (int line = 0; line < 1 + 5 + 60 + 60; ++line) end = text.find("\r\n", end) + 2;
    std::string older = "$GESUI_SYOSAI\r\n";
    std::size_t body = text.find("\r\n", at) + 2;
    std::size_t body_end = body;
    // Only the first 65 lines after the tag are kept, the 5 Integers and D1. They are put back
    // under the older tag, without D2.
    for (int line = 0; line < 5 + 60; ++line) body_end = text.find("\r\n", body_end) + 2;
    older += text.substr(body, body_end - body);
    text.replace(at, end - at, older);
    test_support::Temp_Folder t;
    ASSERT_TRUE(common::Write_Cp932_File(t / "older.ork", text).ok);
    Global_Block g;
    g.Project_State = 2;
    // Set in the block that will read the file, not in the file. The older section has no
    // corrections, so reading must leave these two as they are, and the mark in D2[37] then makes
    // the second run's button read 入力済.
    g.GESUI_SYOSAI1.D2[37] = 1;
    g.GESUI_SYOSAI1.D2[21] = 2;
    g.Project_Path = (t / "older.ork").string();
    ASSERT_TRUE(Project_Read(g, {}).ok());
    EXPECT_EQ(g.GESUI_SYOSAI1.D1[2], 300);
    EXPECT_EQ(g.GESUI_SYOSAI1.D2[21], 2);
    Opened o(g, "Data_gesui_syosai");
    EXPECT_EQ(o.Shown("Combo1(0)"), "9");
    EXPECT_EQ(o.Shown("Text1(0)"), "300");
    EXPECT_EQ(Syosai(o)->Command4(1)->text(), "入力済");
}

// ---------------------------------------------------------------------------------------------------------
// In-use marks and the project file.

namespace {

// The form's next button on a fresh block with `edits`, then the marks the tree shows.
std::set<std::string> Marks_After(const char* form, const std::vector<Edit>& edits) {
    return test_support::Marks_After<&gesui::Register_Gesui_Forms>(form, edits);
}

}  // namespace

TEST(GesuiForms, InUseMarksOfWorkEnteredThroughTheForms) {
    // ag2, ag3 and ag4 stand for the three work forms, and a tick in any of them also marks ag1,
    // gesu and koku. The conditions form alone marks nothing: travel costs and extra items do not
    // count as work in use.
    EXPECT_EQ(Marks_After("Data_gesui_kihon", {{"Check1(2)", "1"}}),
              (std::set<std::string>{"ag2", "ag1", "gesu", "koku"}));
    EXPECT_EQ(Marks_After("Data_gesui_jyoken", {{"Check1(0)", "1"}, {"Text1(1)", "5000"}, {"Text1(2)", "a"}}),
              std::set<std::string>{});
    EXPECT_EQ(Marks_After("Data_gesui_syosai", {{"Check1", "1"}}),
              (std::set<std::string>{"ag4", "ag1", "gesu", "koku"}));
    EXPECT_EQ(Marks_After("Data_gesui_jitusi", {{"Check1(0)", "1"}}),
              (std::set<std::string>{"ag3", "ag1", "gesu", "koku"}));
}

namespace {

// The sewerage sections of the project text.
std::string Sewerage_Sections(const std::string& text) {
    // Picks sections by the start of their tag, so the golden file does not change when sections
    // of other domains do.
    return test_support::Project_Sections(text, {"$GESUI_"});
}

}  // namespace

TEST(GesuiProjectFile, SewerageSectionsOfAJobEnteredThroughTheForms) {
    test_support::Temp_Folder t;
    Global_Block g;
    g.Project_State = 2;
    // The forms are filled one after another on the same block, so the file also shows that a
    // later form does not disturb what an earlier one stored. "1500円" is typed with its unit on
    // purpose: the amount is kept as text, not turned into a number.
    const std::vector<std::pair<std::string, std::vector<Edit>>> job = {
        {"Data_gesui_jyoken",
         {{"Text1(0)", "下水道第2工区"},
          {"Combo1", "0"},
          {"Check1(0)", "1"},
          {"Text1(1)", "80000"},
          {"Text1(2)", "資料整理"},
          {"Text1(3)", "1500円"},
          {"Text1(6)", "印刷"},
          {"Text1(7)", "20000"}}},
        {"Data_gesui_kihon",
         {{"Check1(0)", "1"}, {"Text1(0)", "25000"}, {"Check1(3)", "1"}, {"Combo1(2)", "2"}, {"Text1(3)", "150"}}},
        {"Data_gesui_jitusi",
         {{"Check1(0)", "1"}, {"Combo1", "0"}, {"Text1(0)", "60"}, {"Check2(3)", "1"}, {"Text1(1)", "5"}}},
        {"Data_gesui_syosai",
         {{"Check1", "1"},
          {"Combo1(0)", "0"},
          {"Text1(0)", "1000"},
          {"Check2", "1"},
          {"Combo2(0)", "6"},
          {"Text2(0)", "2"},
          {"Text3(0)", "4"},
          {"Check3(0)", "1"},
          {"Check6", "1"},
          {"Check11(2)", "1"},
          {"Text8(0)", "2"}}},
    };
    for (const auto& [form, edits] : job) {
        Opened o(g, form);
        for (const Edit& e : edits) o.Set(e.control, e.value);
        if (form == "Data_gesui_syosai") {
            // The dialog belongs to the open form, so its values are entered and confirmed before
            // the form closes. Its "3" goes to the first run's D2[4], which is read back at the
            // end.
            auto* d = Open_Hosei(o, 0);
            d->Combo4()->setCurrentIndex(1);
            d->Text1()->setText("3");
            d->Command1(0)->click();
        }
        o.Close();
    }
    g.Project_Path = (t / "job.ork").string();
    ASSERT_TRUE(Project_Write(g).ok);
    const common::Read_Result written = common::Read_Cp932_File(t / "job.ork");
    ASSERT_TRUE(written.ok);
    const auto golden = std::filesystem::path(VALKARO_FIXTURES_DIR) / "domain_gesui/sewerage_sections.txt";
    // Being set is enough, whatever the value. The golden file is then rewritten from this run
    // before it is read, so the comparison below cannot fail and the changed file has to be looked
    // at by hand.
    if (std::getenv("VALKARO_UPDATE_GOLDEN")) {
        ASSERT_TRUE(common::Write_Cp932_File(golden, Sewerage_Sections(written.text)).ok);
    }
    const common::Read_Result expected = common::Read_Cp932_File(golden);
    ASSERT_TRUE(expected.ok);
    EXPECT_EQ(Sewerage_Sections(written.text), expected.text);
    // The texts read back as typed.
    Global_Block r;
    // Read into a new block, so the values checked can have come only from the file and not from
    // the forms.
    r.Project_Path = g.Project_Path;
    ASSERT_TRUE(Project_Read(r, {}).ok());
    EXPECT_EQ(r.GESUI_JYOKEN_1.Job_Title, "下水道第2工区");
    EXPECT_EQ(r.GESUI_JYOKEN_1.S1[2], "1500円");
    EXPECT_EQ(r.GESUI_SYOSAI1.D2[4], 3);
}
