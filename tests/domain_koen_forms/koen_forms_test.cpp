// The parks forms: control edits to record elements and back, the park-kind rule, Enter chains, buttons,
// cancel and the in-use mark.
#include <QApplication>
#include <QKeyEvent>

#include "estimator/app/core/block_flags.h"
#include "estimator/domains/koen/forms/koen_forms.h"
#include "support/data_form_test.h"

using namespace valkaro;
using test_support::Edit;
using test_support::Element;
using test_support::Shown;
using Opened = test_support::Opened_Form<&koen::Register_Koen_Forms>;

// The font library keeps its caches for the life of the process; they are not this program's leaks.
extern "C" const char* __lsan_default_suppressions() {
    // The leak checker finds this hook by its unmangled name, so it must stay extern "C" and
    // outside any namespace. The rule drops leaks whose stack passes through a module matching the
    // name; a build without the checker never calls it.
    return "leak:libfontconfig.so\n";
}

namespace {

// Fixes the parks registration function as the template argument, so the tests pass data alone:
// prepare seeds the block, edits pair a control with the text entered, elements are the record
// values expected afterwards, and reload holds the texts expected when the form shows that record
// again.
void Round_Trip(const std::string& form, const std::function<void(Global_Block&)>& prepare,
                const std::vector<Edit>& edits, const std::vector<Element>& elements,
                const std::vector<Shown>& reload) {
    test_support::Round_Trip<&koen::Register_Koen_Forms>(form, prepare, edits, elements, reload);
}

}  // namespace

TEST(KoenJyoken, ControlsToRecordAndBack) {
    Round_Trip("Data_koen_jyoken",
               [](Global_Block& g) {
                   // Seeded with 20 so that the 0 typed in Text1(1) has to be written to pass. The
                   // 4 in D2[7] has no edit and must come back as 4, which fails if saving clears
                   // or rebuilds the whole array.
                   g.KOEN_JYOKEN_1.D2[3] = 20;
                   g.KOEN_JYOKEN_1.D2[7] = 4;  // no control's
               },
               {{"Text1(0)", "公園A"},
                {"Combo2", "2"},
                {"Combo1", "1"},
                {"Text1(1)", "0"},
                {"Check1(1)", "1"},
                {"Text2", "-5"},
                {"Check1(0)", "1"},
                {"Text1(6)", "1,200,000"},
                {"Text1(2)", "人件費A"},
                {"Text1(3)", "1,200,000"},
                {"Text1(9)", "経費B"},
                {"Text1(10)", "3,000円"}},
               {{EL(KOEN_JYOKEN_1.D1[1]), 1},
                {EL(KOEN_JYOKEN_1.D1[2]), 1200000},
                {EL(KOEN_JYOKEN_1.D2[1]), 2},
                {EL(KOEN_JYOKEN_1.D2[2]), 1},
                {EL(KOEN_JYOKEN_1.D2[3]), 0},
                {EL(KOEN_JYOKEN_1.D2[4]), 1},
                {EL(KOEN_JYOKEN_1.D2[5]), -5},
                {EL(KOEN_JYOKEN_1.D2[7]), 4}},
               {{"Text1(0)", "公園A"},
                {"Text1(1)", "0"},
                {"Text2", ""},  // a negative count is stored and not shown
                {"Text1(6)", "1200000"},
                {"Text1(3)", "1200000"},
                {"Text1(10)", "3000円"},
                {"Combo1", "1"},
                {"Combo2", "2"}});
    // The round trip sees "1200000" in the control, which would also appear if the commas were
    // dropped on loading. Reading S1[2] directly shows that they are gone from the stored text.
    // Close is what stores the edit, so the record is read after it.
    Global_Block g;
    g.Project_State = 2;
    {
        Opened o(g, "Data_koen_jyoken");
        o.Set("Text1(3)", "1,200,000");
        o.Close();
    }
    EXPECT_EQ(g.KOEN_JYOKEN_1.S1[2], "1200000");
}

TEST(KoenJyoken, ANewProjectShowsTheStandardChoicesAndRate) {
    Global_Block g;
    g.Project_State = 2;
    // Every rate gets the same 20, so the text in Text1(1) must come from these rates whichever of
    // them the form reads.
    for (double* rate : g.Technical_Expense_Rates()) *rate = 20;
    Opened o(g, "Data_koen_jyoken");
    EXPECT_EQ(o.Combo("Combo2")->currentText(), "基本");
    EXPECT_EQ(o.Combo("Combo1")->currentText(), "コンサルタント");
    EXPECT_EQ(o.Shown("Text1(1)"), "20");
    EXPECT_EQ(o.Shown("Text2"), "0");
}

TEST(KoenInput, ControlsToRecordAndBack) {
    // The check boxes sit at consecutive elements: Check5(i) is D1[11 + i], so Check5(6) is
    // D1[17], and Check7(i) is D1[24 + i]. D1[5] is expected at 0 because Check3(1), between the
    // two ticked boxes, is left alone. D1[33] has no edit and must keep its 8.
    Round_Trip("Data_koen_input",
               [](Global_Block& g) { g.KOEN_INPUT1.D1[33] = 8; },
               {{"Check1", "1"},
                {"Combo1", "1"},
                {"Text1(0)", "1"},
                {"Combo2", "2"},
                {"Check3(0)", "1"},
                {"Check3(2)", "1"},
                {"Check2", "1"},
                {"Text1(2)", "10"},
                {"Check4", "1"},
                {"Text1(1)", "5"},
                {"Check5(6)", "1"},
                {"Check6(5)", "1"},
                {"Check7(0)", "1"}},
               {{EL(KOEN_INPUT1.I1[1]), 1},
                {EL(KOEN_INPUT1.D1[1]), 1},
                {EL(KOEN_INPUT1.D1[2]), 1},
                {EL(KOEN_INPUT1.D1[3]), 2},
                {EL(KOEN_INPUT1.D1[4]), 1},
                {EL(KOEN_INPUT1.D1[5]), 0},
                {EL(KOEN_INPUT1.D1[6]), 1},
                {EL(KOEN_INPUT1.D1[7]), 1},
                {EL(KOEN_INPUT1.D1[8]), 1},
                {EL(KOEN_INPUT1.D1[9]), 5},
                {EL(KOEN_INPUT1.D1[10]), 10},
                {EL(KOEN_INPUT1.D1[17]), 1},
                {EL(KOEN_INPUT1.D1[23]), 1},
                {EL(KOEN_INPUT1.D1[24]), 1},
                {EL(KOEN_INPUT1.D1[33]), 8}},
               {{"Combo1", "1"}, {"Text1(0)", "1"}, {"Text1(1)", "5"}, {"Text1(2)", "10"}, {"Check7(0)", "1"}});
}

TEST(KoenInput, UntickedWorkComesUpAsStoredAndIsKept) {
    // The edit list is empty and I1[1], the element behind Check1, is left unset. Loading and
    // saving alone must therefore return the same numbers, including the fraction 3.5.
    Round_Trip("Data_koen_input",
               [](Global_Block& g) {
                   auto& d = g.KOEN_INPUT1.D1;
                   d[1] = 2, d[2] = 3.5, d[3] = 1, d[9] = 5, d[10] = 20, d[12] = 1;
               },
               {},
               {{EL(KOEN_INPUT1.D1[1]), 2},
                {EL(KOEN_INPUT1.D1[2]), 3.5},
                {EL(KOEN_INPUT1.D1[3]), 1},
                {EL(KOEN_INPUT1.D1[9]), 5},
                {EL(KOEN_INPUT1.D1[10]), 20},
                {EL(KOEN_INPUT1.D1[12]), 1}},
               {{"Text1(0)", "3.5"}, {"Combo1", "2"}, {"Check5(1)", "1"}});
}

TEST(KoenInput, ParkKindRuleHidesTheDetailedDesignForTheLargeParks) {
    Global_Block g;
    g.Project_State = 2;
    // A reference into the block, so the checks below see a change to the record as soon as the
    // form makes it.
    auto& d = g.KOEN_INPUT1.D1;
    g.KOEN_INPUT1.I1[1] = 1;
    // Starts from kind 0 with boxes the rule clears, D1[6] for Check3(2) and D1[24] and D1[29] for
    // Check7(0) and Check7(5), and one it must leave, D1[17] for Check5(6).
    d[1] = 0, d[6] = 1, d[24] = 1, d[29] = 1, d[17] = 1;
    Opened o(g, "Data_koen_input");
    // isVisibleTo asks whether the control would show if the form did, so the answer does not
    // depend on the form being on screen.
    EXPECT_TRUE(o.Check("Check3(2)")->isVisibleTo(o.form));
    EXPECT_EQ(o.Shown("Check7(5)"), "1");
    o.Set("Combo1", "3");  // 総合公園
    EXPECT_FALSE(o.Check("Check3(2)")->isVisibleTo(o.form));
    EXPECT_FALSE(o.Check("Check7(0)")->isVisibleTo(o.form));
    // Hiding also unticks. A tick left on a hidden box would go on counting where the user cannot
    // see it.
    EXPECT_EQ(o.Shown("Check7(5)"), "0");
    EXPECT_EQ(d[6], 0);  // at once, before any save
    EXPECT_TRUE(o.Check("Check5(6)")->isVisibleTo(o.form));  // the seventh planning task stays
    o.Set("Combo1", "0");  // 街区公園: shown again, unticked
    EXPECT_TRUE(o.Check("Check3(2)")->isVisibleTo(o.form));
    EXPECT_EQ(o.Shown("Check3(2)"), "0");
    o.Set("Combo1", "4");
    o.Check("Check5(6)")->setChecked(true);
    o.Close();
    EXPECT_EQ(d[24], 0);
    EXPECT_EQ(d[17], 1);
    // Loaded with a large park: the rule runs in the load.
    d[6] = 1;
    // The first form stored kind 4 on closing. Setting D1[6] by hand then makes a record the rule
    // does not allow, and opening it must clear the element without any edit.
    Opened again(g, "Data_koen_input");
    EXPECT_FALSE(again.Check("Check3(2)")->isVisibleTo(again.form));
    EXPECT_EQ(d[6], 0);
}

TEST(KoenForms, EnterButtonsCancelAndMarks) {
    struct Enter {
        const char* form;
        const char* from;
        const char* to;
    };
    // The chain follows the layout, not the control index: Text1(0), Text1(1), Text2, Text1(6),
    // Text1(2). The last field of each form names itself, meaning that Enter leaves the focus
    // there.
    const Enter enters[] = {
        {"Data_koen_jyoken", "Text1(0)", "Text1(1)"}, {"Data_koen_jyoken", "Text1(1)", "Text2"},
        {"Data_koen_jyoken", "Text2", "Text1(6)"},    {"Data_koen_jyoken", "Text1(6)", "Text1(2)"},
        {"Data_koen_jyoken", "Text1(5)", "Text1(7)"}, {"Data_koen_jyoken", "Text1(10)", "Text1(10)"},
        {"Data_koen_input", "Text1(0)", "Text1(2)"},  {"Data_koen_input", "Text1(2)", "Text1(1)"},
        {"Data_koen_input", "Text1(1)", "Text1(1)"},
    };
    for (const Enter& c : enters) {
        Global_Block g;
        Opened o(g, c.form);
        o.form->show();
        // Qt reports a focus widget only for the active window, so the form is shown and activated
        // before setFocus, and pending events are run before the key is sent and again before the
        // focus is read.
        QApplication::setActiveWindow(o.form);
        o.Text(c.from)->setFocus();
        QApplication::processEvents();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(o.Text(c.from), &press);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), o.Text(c.to)) << c.form << " " << c.from;
    }
    struct Button {
        const char* form;
        int index;
        std::vector<std::string> shown;
    };
    // shown lists the forms the frame is asked to open, so an empty list means the button leads to
    // no other form. Each button must also cause exactly one flag update.
    const Button buttons[] = {{"Data_koen_jyoken", 0, {"Data_koen_input"}},
                              {"Data_koen_jyoken", 2, {}},
                              {"Data_koen_input", 0, {}},
                              {"Data_koen_input", 2, {"Data_koen_jyoken"}},
                              {"Data_koen_input", 3, {}}};
    for (const Button& c : buttons) {
        Global_Block g;
        g.Project_State = 2;
        Opened o(g, c.form);
        o.Click(c.index);
        EXPECT_EQ(o.frame.shown, c.shown) << c.form << " " << c.index;
        EXPECT_EQ(o.frame.flag_updates, 1);
    }
    // Cancel stores nothing.
    for (const char* form : {"Data_koen_jyoken", "Data_koen_input"}) {
        Global_Block g;
        g.Project_State = 2;
        // Copied before the form opens, so a change made by loading alone would show up as well as
        // one made by the edits. Button 1 is cancel.
        const Global_Block before = g;
        Opened o(g, form);
        o.Set("Text1(0)", "5");
        o.Set("Text1(2)", "x");
        o.Click(1);
        EXPECT_EQ(g.KOEN_INPUT1.D1, before.KOEN_INPUT1.D1) << form;
        EXPECT_EQ(g.KOEN_JYOKEN_1.S1, before.KOEN_JYOKEN_1.S1) << form;
        EXPECT_EQ(g.KOEN_JYOKEN_1.Job_Title, before.KOEN_JYOKEN_1.Job_Title) << form;
        // at() throws when the key is absent, so the mark must have been recorded and be off, not
        // merely be missing.
        EXPECT_FALSE(o.frame.marks.at("koen")) << form;
    }
    // Integer 1 of the input record marks the parks items.
    Global_Block g;
    g.Project_State = 2;
    {
        Opened o(g, "Data_koen_input");
        o.Set("Check1", "1");
        o.Close();
    }
    // Work_Flag_Set works from the stored record, so the form has to be closed first. The one tick
    // turns on both item flags 71 and 72.
    app::Work_Flag_Set(g);
    EXPECT_EQ(g.Work_Item_Flags[72], 1);
    EXPECT_EQ(g.Work_Item_Flags[71], 1);
}
