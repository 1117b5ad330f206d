// The bridge and facility design forms: control edits to record elements and back, their edition-dependent
// controls, Cancel, the buttons' targets and the tree paths.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

#include "estimator/app/core/data_form_table.h"
#include "estimator/project/project_clear.h"
#include "estimator/project/project_file.h"
#include "sekkei_test_support.h"

using namespace valkaro;
using sekkei_test::Opened;
using sekkei_test::Round_Trip;

namespace {

// A block as a project that is open, at a general labour-table edition.
void At_Edition(Global_Block& g, int edition) {
    // The tests of editable forms set state 2 before they open a form. The edition is set with it
    // because some controls and list items depend on it.
    g.Project_State = 2;
    // Edition_Setting() hands back a reference, so the assignment writes into the block itself.
    // The cast narrows the int to the 16 bits of the element; the tests pass only 2 and 3.
    g.Initial_Settings.Edition_Setting() = static_cast<std::int16_t>(edition);
}

}  // namespace

// The element number is not simply the control index plus one. Text1(1) stores its 2 in
// SEKI_KYODAI1.D1[2], but Text1(6) stores its 3 in D1[25], and Text2(3) its 5 in D1[27], because
// the edition-dependent controls have elements behind those of the older ones.
TEST(BridgeKyodai, ControlsToRecordAndBack) {
    // Round_Trip takes the form, a setup of the block, the edits, the elements expected after
    // storing and the contents expected on reopening. A box that stored 0 here comes back empty: "
    // x12" in Text3(3) is saved as 0 and shown as "".
    Round_Trip("DAta_sekkei_kyodai",
               [](Global_Block& g) {
                   // The edits below reach controls such as Check7(6) and Text1(6), which are
                   // visible only from edition 3 on.
                   At_Edition(g, 3);
                   // Starting from 80 makes the expected 0 meaningful: it can only appear if the
                   // emptied Text3(1) is really written, not skipped.
                   g.SEKI_YOBIKYODAI1.D1[2] = 80;  // cleared below: 0
                   // The element lies just behind the last one the form writes in this record,
                   // D1[13], so the 5 would be lost if the store ran one too far.
                   g.SEKI_YOBIKYODAI1.D1[14] = 5;  // no control owns it
                   // This is the same guard for the second record: D1[28] is the last element
                   // expected from an edit, and the 6 in D1[29] has to outlive the store.
                   g.SEKI_KYODAI1.D1[29] = 6;
               },
               {{"Check4(0)", "1"},
                {"Text3(0)", "2"},
                {"Text3(1)", ""},
                {"Text3(2)", "12"},
                {"Text3(3)", " x12"},
                {"Check4(5)", "1"},
                {"Check7(0)", "1"},
                {"Text4(0)", "1"},
                {"Check7(6)", "1"},
                {"Text4(1)", "1e999"},
                {"Check1(1)", "1"},
                {"Text1(1)", "2"},
                {"Check3(1)", "1"},
                {"Check5(5)", "1"},
                {"Check1(6)", "1"},
                {"Text1(6)", "3"},
                {"Check5(6)", "1"},
                {"Check2(2)", "1"},
                {"Text2(2)", "4"},
                {"Check6(2)", "1"},
                {"Check2(3)", "1"},
                {"Text2(3)", "5"},
                {"Check6(3)", "1"}},
               {{EL(SEKI_YOBIKYODAI1.I1[1]), 1},
                {EL(SEKI_YOBIKYODAI1.I1[2]), 0},
                {EL(SEKI_YOBIKYODAI1.I1[6]), 1},
                {EL(SEKI_YOBIKYODAI1.D1[1]), 2},
                {EL(SEKI_YOBIKYODAI1.D1[2]), 0},   // empty box
                {EL(SEKI_YOBIKYODAI1.D1[3]), 12},  // leading number
                {EL(SEKI_YOBIKYODAI1.D1[4]), 0},   // no leading number
                {EL(SEKI_YOBIKYODAI1.D1[5]), 1},
                {EL(SEKI_YOBIKYODAI1.D1[6]), 0},
                {EL(SEKI_YOBIKYODAI1.D1[10]), 1},
                {EL(SEKI_YOBIKYODAI1.D1[11]), 0},  // too large for a Double
                {EL(SEKI_YOBIKYODAI1.D1[12]), 0},
                {EL(SEKI_YOBIKYODAI1.D1[13]), 1},
                {EL(SEKI_YOBIKYODAI1.D1[14]), 5},
                {EL(SEKI_KYODAI1.I1[2]), 1},
                {EL(SEKI_KYODAI1.I1[9]), 1},
                {EL(SEKI_KYODAI1.I1[10]), 1},
                {EL(SEKI_KYODAI1.I1[11]), 1},
                {EL(SEKI_KYODAI1.D1[2]), 2},
                {EL(SEKI_KYODAI1.D1[9]), 4},
                {EL(SEKI_KYODAI1.D1[11]), 1},
                {EL(SEKI_KYODAI1.D1[21]), 1},
                {EL(SEKI_KYODAI1.D1[24]), 1},
                {EL(SEKI_KYODAI1.D1[25]), 3},
                {EL(SEKI_KYODAI1.D1[26]), 1},
                {EL(SEKI_KYODAI1.D1[27]), 5},
                {EL(SEKI_KYODAI1.D1[28]), 1},
                {EL(SEKI_KYODAI1.D1[29]), 6}},
               {{"Text3(0)", "2"},
                {"Text3(1)", ""},
                {"Text3(2)", "12"},
                {"Text3(3)", ""},
                {"Check7(6)", "1"},
                {"Text1(6)", "3"},
                {"Text2(3)", "5"},
                {"Check6(3)", "1"}});
}

// The same stored values are loaded and saved at both editions. Hiding a control must change only
// what the user sees: a project at edition 2 may already hold values for the newer controls, and
// leaving the form must not wipe them.
TEST(BridgeKyodai, BelowEditionThreeTheNewerControlsAreHiddenAndKeepTheirValues) {
    // Editions 2 and 3 are the two sides of the limit, so a comparison off by one fails in one of
    // the two passes.
    for (int edition : {2, 3}) {
        SCOPED_TRACE(edition);
        Global_Block g;
        At_Edition(g, edition);
        // The four values are set directly in the record, since at edition 2 the user has no
        // visible control to enter them with. Each belongs to one of the controls checked below.
        g.SEKI_YOBIKYODAI1.D1[12] = 1.0;
        g.SEKI_KYODAI1.I1[10] = 1;
        g.SEKI_KYODAI1.D1[25] = 12;
        g.SEKI_KYODAI1.D1[27] = 7;
        Opened o(g, "DAta_sekkei_kyodai");
        // Qt reports a child as visible only once its window is shown. Without this call
        // isVisible() would be false at edition 3 too, and hidden controls could not be told from
        // ones merely not shown yet.
        o.form->show();
        for (const char* name : {"Check7(5)", "Check7(6)", "Check1(6)", "Check5(6)", "Text1(6)", "Check2(3)",
                                 "Check6(3)", "Text2(3)"})
            EXPECT_EQ(o.form->findChild<QWidget*>(name)->isVisible(), edition >= 3) << name;
        // Check7(4) is the neighbour just before the first hidden index, so it pins where the
        // hidden range starts: index 4 stays at both editions, index 5 goes at edition 2.
        EXPECT_TRUE(o.Check("Check7(4)")->isVisible());
        // Closing stores the form in the record. A hidden control that had been loaded empty and
        // then saved would turn the values below into 0.
        o.Close();
        EXPECT_EQ(g.SEKI_YOBIKYODAI1.D1[12], 1.0);
        EXPECT_EQ(g.SEKI_KYODAI1.I1[10], 1);
        EXPECT_EQ(g.SEKI_KYODAI1.D1[25], 12);
        EXPECT_EQ(g.SEKI_KYODAI1.D1[27], 7);
    }
}

namespace {

// What each bridge and facility form is: its key, its tree path below "seke", its Enter chain, a box and
// a tick to edit, and the control that lies last on it.
struct Form_Case {
    // This name is what the form is opened by, and what the tests print as the trace when a case
    // fails.
    const char* form;
    // The value that Current_Form_Code holds while the form is open.
    const char* key;
    // All the tree keys marked while the form is open, from "koku" and "seke" down. The list must
    // be complete, as its length is compared with the number of marks.
    std::vector<const char*> path;
    // The text boxes in the order in which Enter visits them; on the last one the focus stays.
    // Boxes outside the chain are left out, such as Text7 of Data_sekkei_kyodo. An empty list
    // means that nothing is pressed for that form.
    std::vector<const char*> order;
    // The control that the Cancel test sets to "12". Data_sekkei_kase_hasi has no text box in its
    // chain, so a check box stands here instead.
    const char* box;
    // A tick that is off in a fresh block. Setting it has to change the project text, since the
    // button test recognises a store by that change.
    const char* tick;
    // The scrolling test brings this control into view, so it should be the one hardest to reach.
    // It may be the same control as the tick, as for Data_sekkei_denkyo.
    const char* last;
};

// The table is shared by the tests that run over every form, so a new form is added here once and
// gets the tree, Enter, Cancel and scrolling checks. The button test also needs its own rows for
// it.
const std::vector<Form_Case>& Forms() {
    // A local static is built on the first call and lives until the program ends, so pointers and
    // references to its elements stay valid in the callers.
    static const std::vector<Form_Case> cases = {
        {"DAta_sekkei_kyodai",
         "ae71",
         {"koku", "seke", "e7", "ae71", "ae72"},
         {"Text3(0)", "Text3(1)", "Text3(2)", "Text3(3)", "Text4(0)", "Text4(1)", "Text1(0)", "Text1(1)",
          "Text1(2)", "Text1(3)", "Text1(4)", "Text1(5)", "Text2(0)", "Text2(1)", "Text2(2)"},
         "Text1(0)",
         "Check1(0)",
         "Check6(3)"},
        {"Data_sekkei_kyaku",
         "ae73",
         {"koku", "seke", "e7", "ae73"},
         {"Text1(0)", "Text1(1)", "Text1(2)", "Text1(3)", "Text1(4)", "Text1(5)", "Text2(0)", "Text2(1)",
          "Text2(2)", "Text2(3)", "Text2(4)", "Text2(5)"},
         "Text1(3)",
         "Check5(3)",
         "Check4(5)"},
        {"Data_sekkei_kjyoubu",
         "ae74",
         {"koku", "seke", "e7", "ae74"},
         {"Text1(0)", "Text2(0)", "Text3(0)", "Text4(0)", "Text1(1)", "Text2(1)", "Text3(1)", "Text4(1)",
          "Text1(2)", "Text2(2)", "Text3(2)", "Text4(2)", "Text1(3)", "Text2(3)", "Text3(3)", "Text4(3)",
          "Text1(4)", "Text2(4)", "Text3(4)", "Text4(4)"},
         "Text1(0)",
         "Check1(0)",
         "Text4(4)"},
        {"Data_sekkei_kase_hasi", "ae75", {"koku", "seke", "e7", "ae75"}, {}, "Check2(0)", "Check1(0)",
         "Check3(4)"},
        {"Data_sekkei_ouhasi",
         "ae76",
         {"koku", "seke", "e7", "ae76"},
         {"Text2(0)", "Text3(0)", "Text4(0)", "Text2(1)", "Text3(1)", "Text4(1)", "Text2(2)", "Text3(2)", "Text4(2)",
          "Text1"},
         "Text1",
         "Check1(0)",
         "Text4(2)"},
        {"Data_sekkei_tika", "ae13", {"koku", "seke", "ae13"}, {"Text1(0)", "Text1(1)"}, "Text1(1)", "Check1(0)",
         "Check5(4)"},
        {"Data_sekkei_kyodo",
         "ae8",
         {"koku", "seke", "ae8"},
         {"Text6",    "Text5(0)",  "Text5(1)",  "Text5(2)", "Text5(3)", "Text5(4)", "Text5(5)", "Text5(6)",
          "Text5(7)", "Text5(8)",  "Text5(9)",  "Text5(10)", "Text5(11)", "Text5(12)", "Text5(13)", "Text1(0)",
          "Text1(1)", "Text2(0)",  "Text2(1)",  "Text2(2)", "Text3(0)", "Text3(1)", "Text3(2)", "Text3(3)",
          "Text3(4)", "Text3(5)",  "Text4(0)",  "Text4(1)"},
         "Text5(0)",
         "Check7(0)",
         "Check5(0)"},
        {"Data_sekkei_denkyo",
         "ae9",
         {"koku", "seke", "ae9"},
         {"Text1(0)", "Text1(1)", "Text1(2)", "Text2(0)", "Text2(1)", "Text3(0)", "Text3(1)", "Text3(2)",
          "Text3(3)", "Text3(4)", "Text3(5)", "Text3(6)", "Text3(7)", "Text3(8)"},
         "Text3(8)",
         "Check2(5)",
         "Check2(5)"},
        {"Data_sekkei_kasetu",
         "ae10",
         {"koku", "seke", "ae10"},
         {"Text1(0)", "Text1(1)", "Text1(2)", "Text1(3)", "Text1(4)", "Text1(5)", "Text1(6)", "Text2(0)",
          "Text2(1)", "Text2(2)", "Text2(3)"},
         "Text2(3)",
         "Check6(1)",
         "Check4(3)"},
        {"Data_sekkei_kasen",
         "ae11",
         {"koku", "seke", "ae11"},
         {"Text1(0)", "Text1(1)", "Text2(0)", "Text2(1)", "Text2(2)", "Text2(3)", "Text2(4)", "Text2(5)",
          "Text2(6)", "Text3(0)", "Text3(1)", "Text3(2)", "Text3(3)", "Text3(4)", "Text3(5)"},
         "Text2(3)",
         "Check6(1)",
         "Text3(5)"},
        {"Data_sekkei_sabou",
         "ae12",
         {"koku", "seke", "ae12"},
         {"Text1(0)", "Text1(1)", "Text1(2)", "Text1(3)", "Text2(0)", "Text2(1)", "Text2(2)", "Text2(3)",
          "Text2(4)", "Text2(5)", "Text2(6)", "Text2(7)", "Text3(0)", "Text3(1)", "Text3(2)", "Text3(3)", "Text3(4)"},
         "Text3(4)",
         "Check4(1)",
         "Text2(7)"},
    };
    return cases;
}

// Only the key press is sent, straight to the given widget whether or not it has the focus.
// sendEvent delivers at once and does not take ownership, which is why the event can live on the
// stack; processEvents then lets queued focus changes take effect before the caller looks.
void Press_Enter(QWidget* w) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::processEvents();
}

}  // namespace

// Opening a form has to mark exactly its path in the tree, and closing it has to take the marks
// away again. In between, Enter is pressed in each box of the chain.
TEST(BridgeForms, TreePathsAndEnterOrders) {
    for (const Form_Case& c : Forms()) {
        SCOPED_TRACE(c.form);
        Global_Block g;
        At_Edition(g, 3);
        Opened o(g, c.form);
        EXPECT_EQ(g.Current_Form_Code, c.key);
        // The count catches a mark on a key outside the path, which looking up the expected keys
        // alone would not reveal.
        EXPECT_EQ(o.frame.marks.size(), c.path.size());
        for (const char* k : c.path) EXPECT_TRUE(o.frame.marks[k]) << k;
        o.form->show();
        // Qt gives the keyboard focus only to a widget in the active window, so without this the
        // focus checks would not see the box that Enter moved to.
        QApplication::setActiveWindow(o.form);
        for (std::size_t i = 0; i < c.order.size(); ++i) {
            QWidget* const focus = o.Focus_After_Enter(c.order[i]);
            // The last box is its own successor. With the two boxes of Data_sekkei_tika, Enter in
            // Text1(0) leads to Text1(1), and Enter in Text1(1) leaves the focus there.
            const char* expected = i + 1 < c.order.size() ? c.order[i + 1] : c.order[i];
            // The widgets themselves are compared, not their names, and the message names the box
            // in which Enter was pressed.
            EXPECT_EQ(focus, o.Text(expected)) << c.order[i];
        }
        o.Close();
        // The keys are checked one by one for a cleared mark, because an entry may remain in the
        // container with the value false.
        for (const char* k : c.path) EXPECT_FALSE(o.frame.marks[k]) << k;
    }
}

// The whole project is compared as text, so a change in any saved element shows up, including
// those that no other test lists.
TEST(BridgeForms, CancelAfterEditsLeavesTheProjectByteIdentical) {
    for (const Form_Case& c : Forms()) {
        SCOPED_TRACE(c.form);
        Global_Block g;
        At_Edition(g, 3);
        // The text is taken before the form opens. A form that altered the record while loading
        // would therefore fail here too, not only one that stored on Cancel.
        const std::string before = Project_Text(g);
        Opened o(g, c.form);
        o.Set(c.box, "12");  // over a stored 0
        // Two kinds of edit are pending when Cancel is pressed, so both a changed box and a
        // changed tick have to be dropped.
        o.Set(c.tick, "1");
        // Button 1 is the one captioned "キャンセル".
        o.Click(1);
        // The form pointer reads as null once the form has gone, which shows that the click closed
        // it.
        EXPECT_FALSE(o.form);
        // The other three buttons each cause one update of the flags. Cancel must cause none, as
        // nothing was stored that the flags could depend on.
        EXPECT_EQ(o.frame.flag_updates, 0);
        EXPECT_TRUE(o.frame.shown.empty());
        EXPECT_EQ(Project_Text(g), before);
    }
}

// Next, back and exit share one path: store the edits, update the flags once, close, and show the
// target if there is one. Cancel is absent from the table, since it stores nothing and has its own
// test.
TEST(BridgeForms, ButtonsStoreRecomputeAndShow) {
    struct Case {
        const char* form;
        // The index in Command1(n): 0 goes forward, 2 goes back and 3 leaves without a target.
        int button;
        const char* shown;  // "" for none
    };
    // The forms make a chain, so neighbouring rows must agree: button 0 of Data_sekkei_kyaku shows
    // Data_sekkei_kjyoubu, whose button 2 shows Data_sekkei_kyaku again. The two ends lead out of
    // the table, to Data_sekkei_pan_raku and Data_gesui_jyoken.
    const Case cases[] = {
        {"DAta_sekkei_kyodai", 0, "Data_sekkei_kyaku"},
        {"DAta_sekkei_kyodai", 2, "Data_sekkei_pan_raku"},
        {"DAta_sekkei_kyodai", 3, ""},
        {"Data_sekkei_kyaku", 0, "Data_sekkei_kjyoubu"},
        {"Data_sekkei_kyaku", 2, "DAta_sekkei_kyodai"},
        {"Data_sekkei_kyaku", 3, ""},
        {"Data_sekkei_kjyoubu", 0, "Data_sekkei_kase_hasi"},
        {"Data_sekkei_kjyoubu", 2, "Data_sekkei_kyaku"},
        {"Data_sekkei_kjyoubu", 3, ""},
        {"Data_sekkei_kase_hasi", 0, "Data_sekkei_ouhasi"},
        {"Data_sekkei_kase_hasi", 2, "Data_sekkei_kjyoubu"},
        {"Data_sekkei_kase_hasi", 3, ""},
        {"Data_sekkei_ouhasi", 0, "Data_sekkei_tika"},
        {"Data_sekkei_ouhasi", 2, "Data_sekkei_kase_hasi"},
        {"Data_sekkei_ouhasi", 3, ""},
        {"Data_sekkei_tika", 0, "Data_sekkei_kyodo"},
        {"Data_sekkei_tika", 2, "Data_sekkei_ouhasi"},
        {"Data_sekkei_tika", 3, ""},
        {"Data_sekkei_kyodo", 0, "Data_sekkei_denkyo"},
        {"Data_sekkei_kyodo", 2, "Data_sekkei_tika"},
        {"Data_sekkei_kyodo", 3, ""},
        {"Data_sekkei_denkyo", 0, "Data_sekkei_kasetu"},
        {"Data_sekkei_denkyo", 2, "Data_sekkei_kyodo"},
        {"Data_sekkei_denkyo", 3, ""},
        {"Data_sekkei_kasetu", 0, "Data_sekkei_kasen"},
        {"Data_sekkei_kasetu", 2, "Data_sekkei_denkyo"},
        {"Data_sekkei_kasetu", 3, ""},
        {"Data_sekkei_kasen", 0, "Data_sekkei_sabou"},
        {"Data_sekkei_kasen", 2, "Data_sekkei_kasetu"},
        {"Data_sekkei_kasen", 3, ""},
        {"Data_sekkei_sabou", 0, "Data_gesui_jyoken"},
        {"Data_sekkei_sabou", 2, "Data_sekkei_kasen"},
        {"Data_sekkei_sabou", 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + std::to_string(c.button));
        // This stays null if a form named in the cases is not in the shared table. The assertion
        // below then ends the test before the pointer is used.
        const Form_Case* f = nullptr;
        // The names are compared as text through string_view; comparing the two char pointers
        // would only compare addresses. The pointer kept from the loop is valid because the table
        // is static.
        for (const Form_Case& x : Forms())
            if (std::string_view(x.form) == c.form) f = &x;
        ASSERT_TRUE(f);
        // Each case gets a fresh block, so a tick stored by the previous button cannot hide that
        // this one stored nothing.
        Global_Block g;
        At_Edition(g, 3);
        const std::string before = Project_Text(g);
        Opened o(g, c.form);
        // The position in the array is the button number. The gaps within the captions are
        // full-width spaces and count in the comparison.
        static const char* const captions[] = {"次　へ", "キャンセル", "戻　る", "終　了"};
        EXPECT_EQ(o.Shown((std::string("Command1(") + std::to_string(c.button) + ")").c_str()),
                  captions[c.button]);
        // One edit is needed for the check on the project text: storing an untouched form could
        // leave the text as it was, and a working store would look like a missing one.
        o.Set(f->tick, "1");
        o.Click(c.button);
        EXPECT_FALSE(o.form);
        // Exactly one update is expected; a second would mean that the store or its follow-up ran
        // twice, for instance once for the click and once for the close.
        EXPECT_EQ(o.frame.flag_updates, 1);
        EXPECT_NE(Project_Text(g), before);  // stored
        // The list of shown forms is compared as a whole, so opening the right form together with
        // another one fails as well.
        if (*c.shown)
            EXPECT_EQ(o.frame.shown, std::vector<std::string>{c.shown});
        else
            EXPECT_TRUE(o.frame.shown.empty());
    }
}

// On a small screen the forms are larger than their area, so the rule is that each control can be
// scrolled completely into view, not that it is visible at once.
TEST(BridgeForms, EveryControlAndButtonScrollsIntoViewAt1024x768) {
    for (const Form_Case& c : Forms()) {
        SCOPED_TRACE(c.form);
        Global_Block g;
        At_Edition(g, 3);
        Opened o(g, c.form);
        // This leaves 864 by 648 pixels for the form.
        o.form->resize(1024 - 160, 768 - 120);  // the MDI area beside the tree
        o.form->show();
        // The layout and the ranges of the scroll bars settle while events are handled. Positions
        // read before that could be out of date.
        QApplication::processEvents();
        auto* scroll = o.form->findChild<QScrollArea*>();
        ASSERT_TRUE(scroll);
        // The last control and both ends of the button row stand for the whole form; what lies
        // between them is not checked one by one.
        for (const char* name : {c.last, "Command1(0)", "Command1(3)"}) {
            QWidget* w = o.form->findChild<QWidget*>(name);
            ASSERT_TRUE(w) << name;
            // The whole control, not only a text box's cursor.
            const QPoint at = w->mapTo(scroll->widget(), QPoint(0, 0));
            // ensureVisible takes a point and a margin around it, so the centre is given with half
            // the size. The extra pixel makes up for the integer division: a width of 75 gives 37,
            // and two margins of 37 would cover only 74.
            scroll->ensureVisible(at.x() + w->width() / 2, at.y() + w->height() / 2, w->width() / 2 + 1,
                                  w->height() / 2 + 1);
            QApplication::processEvents();
            // The position is mapped again, this time to the viewport, because the scrolling has
            // just moved the control.
            const QRect in_view(w->mapTo(scroll->viewport(), QPoint(0, 0)), w->size());
            // contains() asks for the whole rectangle, so a control cut off at one edge fails. The
            // message gives both sizes, to tell a control that is too large from one that was not
            // scrolled far enough.
            EXPECT_TRUE(scroll->viewport()->rect().contains(in_view))
                << name << " " << in_view.x() << "," << in_view.y() << " " << in_view.width() << "x" << in_view.height()
                << " in " << scroll->viewport()->width() << "x" << scroll->viewport()->height();
        }
    }
}

// Two tree keys lead to one form. Whichever node was used, the form reports ae71 as its code,
// which is also why its marked path holds both ae71 and ae72.
TEST(BridgeForms, TheAbutmentNodeOpensTheBridgeFormUnderTheDesignKey) {
    // A key without a form gives an empty optional; value_or turns that into a plain failed
    // comparison instead of reading a value that is not there.
    EXPECT_EQ(app::Form_Of_Key("ae72").value_or(""), "DAta_sekkei_kyodai");
    Global_Block g;
    Opened o(g, "DAta_sekkei_kyodai");
    EXPECT_EQ(g.Current_Form_Code, "ae71");
}

// Ticks and counts are stored independently: Text1(0) saves its 12 in D1[1] although its I1[1]
// stays 0. The second group of boxes follows later in the same array, so Text2(5) puts 1.5 in
// D1[12], and the fraction is kept.
TEST(BridgeKyaku, ControlsToRecordAndBack) {
    Round_Trip("Data_sekkei_kyaku",
               [](Global_Block& g) {
                   g.Project_State = 2;
                   // Each element holds its own number, so a store that shifted or overwrote part
                   // of the range would show where it went wrong. The expected list checks both
                   // ends, 31 and 36.
                   for (std::size_t i = 31; i <= 36; ++i) g.SEKI_KYAKU.D1[i] = static_cast<double>(i);
                   g.SEKI_KYAKU.D1[5] = -2;  // a negative count loads as an empty box and saves 0
               },
               {{"Check1(3)", "1"},
                {"Text1(3)", "2"},
                {"Check5(3)", "1"},
                {"Check2(0)", "1"},
                {"Text1(0)", "12"},
                {"Text1(1)", " x12"},
                {"Check3(5)", "1"},
                {"Text2(5)", "1.5"},
                {"Check4(5)", "1"}},
               {{EL(SEKI_KYAKU.I1[4]), 1},
                {EL(SEKI_KYAKU.I1[12]), 1},
                {EL(SEKI_KYAKU.I1[1]), 0},
                {EL(SEKI_KYAKU.D1[1]), 12},
                {EL(SEKI_KYAKU.D1[2]), 0},
                {EL(SEKI_KYAKU.D1[4]), 2},
                {EL(SEKI_KYAKU.D1[5]), 0},
                {EL(SEKI_KYAKU.D1[12]), 1.5},
                {EL(SEKI_KYAKU.D1[13]), 1},
                {EL(SEKI_KYAKU.D1[24]), 1},
                {EL(SEKI_KYAKU.D1[28]), 1},
                {EL(SEKI_KYAKU.D1[31]), 31},
                {EL(SEKI_KYAKU.D1[36]), 36}},
               {{"Check5(3)", "1"}, {"Text1(3)", "2"}, {"Text2(5)", "1.5"}, {"Text1(4)", ""}, {"Check1(0)", "0"}});
}

// The form leaving these elements alone is only half of the rule. They also have to pass through
// the project text, where a writer or reader with a shorter range would drop them.
TEST(BridgeKyaku, ElementsNoControlOwnsSurviveAProjectSaveAndReopen) {
    auto g = std::make_unique<Global_Block>();
    g->Project_State = 2;
    // The added half makes sure that the fraction survives the way through text as well, not only
    // the whole number.
    for (std::size_t i = 31; i <= 36; ++i) g->SEKI_KYAKU.D1[i] = static_cast<double>(i) + 0.5;
    {
        // The block around the form ends its life before the project is written, so the text holds
        // the finished store.
        Opened o(*g, "Data_sekkei_kyaku");
        o.Set("Check1(0)", "1");
        o.Close();
    }
    const std::string text = Project_Text(*g);
    auto h = std::make_unique<Global_Block>();
    // The reading has to succeed before its values mean anything, so a failure stops the test
    // here. The callback has nothing to do in this test.
    ASSERT_TRUE(Project_Read_Text(*h, text, [](Global_Block&) {}).ok());
    for (std::size_t i = 31; i <= 36; ++i) EXPECT_EQ(h->SEKI_KYAKU.D1[i], static_cast<double>(i) + 0.5) << i;
    // The tick set in the form arrives too, which proves that the store took place and the
    // elements above did not survive merely because nothing was written.
    EXPECT_EQ(h->SEKI_KYAKU.I1[1], 1);
}

// Each row takes 17 elements of D1: its kind, its type and its length come first. The length of
// row 1 is D1[3], so the 40 in row 3's Text1(2) lands in D1[3 + 2 * 17], which is D1[37].
TEST(BridgeKjyoubu, ControlsToRecordAndBack) {
    Round_Trip("Data_sekkei_kjyoubu",
               [](Global_Block& g) {
                   g.Project_State = 2;
                   g.SEKI_KJYOUBU.D1[16] = 9;  // not written by the form
                   // The form has five rows with ticks in I1[1] to I1[5], so this element lies
                   // just behind them and must stay 1.
                   g.SEKI_KJYOUBU.I1[6] = 1;
                   // Here −1 means that nothing is chosen, while 0 is the first item of a list.
                   // Ticking the row must not turn one into the other.
                   g.SEKI_KJYOUBU.D1[18] = -1;  // row 2: no kind, no type chosen
                   g.SEKI_KJYOUBU.D1[19] = -1;
               },
               {{"Check1(0)", "1"},  // row 1: steel, type 17, no length
                {"Combo2(0)", "1"},
                {"Combo1(0)", "17"},
                {"Text2(0)", "3"},
                {"Check6(0)", "1"},
                {"Check9(0)", "1"},
                {"Text4(0)", "12"},
                {"Check10(0)", "1"},
                {"Text5(0)", "30"},  // stores nothing
                {"Check1(1)", "1"},  // row 2: ticked, nothing chosen
                {"Text1(2)", "40"}},  // row 3: unticked, saved all the same
               {{EL(SEKI_KJYOUBU.I1[1]), 1},
                {EL(SEKI_KJYOUBU.I1[2]), 1},
                {EL(SEKI_KJYOUBU.I1[3]), 0},
                {EL(SEKI_KJYOUBU.I1[6]), 1},
                {EL(SEKI_KJYOUBU.D1[1]), 1},
                {EL(SEKI_KJYOUBU.D1[2]), 17},
                {EL(SEKI_KJYOUBU.D1[3]), 0},
                {EL(SEKI_KJYOUBU.D1[7]), 1},
                {EL(SEKI_KJYOUBU.D1[9]), 3},
                {EL(SEKI_KJYOUBU.D1[11]), 1},
                {EL(SEKI_KJYOUBU.D1[13]), 12},
                {EL(SEKI_KJYOUBU.D1[14]), 1},
                {EL(SEKI_KJYOUBU.D1[15]), 0},
                {EL(SEKI_KJYOUBU.D1[16]), 9},
                {EL(SEKI_KJYOUBU.D1[18]), -1},
                {EL(SEKI_KJYOUBU.D1[19]), -1},
                {EL(SEKI_KJYOUBU.D1[35]), 0},  // row 3's kind as the record held it
                {EL(SEKI_KJYOUBU.D1[37]), 40}},
               {{"Combo2(0)", "1"},
                {"Combo1(0)", "17"},
                {"Text1(0)", "0"},  // shown even when 0
                {"Text2(0)", "3"},
                {"Text4(0)", "12"},
                {"Check6(0)", "1"},
                {"Text5(0)", ""},
                {"Check1(1)", "1"},
                {"Combo1(1)", "-1"},
                {"Check1(2)", "0"},
                {"Text1(2)", "40"}});  // an unticked row shows what it holds, so that leaving keeps it
}

// Row 1 starts without a kind and row 2 with kind 0 and a type beyond its list. Changing the kind
// refills the type list and makes the old position meaningless, so both rows have to end with type
// −1.
TEST(BridgeKjyoubu, TheKindChoosesTheTypeList) {
    Global_Block g;
    g.Project_State = 2;
    g.SEKI_KJYOUBU.I1[1] = 1;
    g.SEKI_KJYOUBU.D1[1] = -1;  // no kind: the steel list
    g.SEKI_KJYOUBU.D1[2] = 4;
    g.SEKI_KJYOUBU.I1[2] = 1;
    g.SEKI_KJYOUBU.D1[18] = 0;
    g.SEKI_KJYOUBU.D1[19] = 40;  // outside the list: kept until a type is chosen
    Opened o(g, "Data_sekkei_kjyoubu");
    // The same combo box is read again after the change of kind, so its list is expected to be
    // refilled in place, not replaced by a new widget.
    QComboBox* types = o.Combo("Combo1(0)");
    // The count is asserted first because Qt returns an empty text for a missing item, and two
    // missing items would compare as equal below.
    ASSERT_EQ(types->count(), 18);
    EXPECT_EQ(types->itemText(0), "(鋼)単純Ｈ形橋(5～35m)予備有り");
    // Two positions of the list carry the same text. A type can therefore be identified only by
    // its position; looking it up by text would turn 17 into 13.
    EXPECT_EQ(types->itemText(17), types->itemText(13));
    EXPECT_EQ(o.Shown("Combo1(0)"), "4");
    EXPECT_EQ(o.Combo("Combo1(1)")->itemText(0), "(RC)単純床板橋(～10m)");
    EXPECT_EQ(o.Combo("Combo1(1)")->itemText(17), "(PC)３径間連続箱桁橋(65～225m)予備あり");
    // The stored 40 has no item among positions 0 to 17, so the box shows no choice, while the
    // number itself is still remembered for the store.
    EXPECT_EQ(o.Shown("Combo1(1)"), "-1");
    // A change of kind clears the type, the kept position included.
    o.Set("Combo2(0)", "0");
    EXPECT_EQ(types->itemText(0), "(RC)単純床板橋(～10m)");
    EXPECT_EQ(o.Shown("Combo1(0)"), "-1");
    // Row 2 still carries the remembered 40 at this point. A new kind must drop it, which the last
    // expectation checks: D1[19] becomes −1, not 40.
    o.Set("Combo2(1)", "1");
    o.Close();
    EXPECT_EQ(g.SEKI_KJYOUBU.D1[1], 0);
    EXPECT_EQ(g.SEKI_KJYOUBU.D1[2], -1);
    EXPECT_EQ(g.SEKI_KJYOUBU.D1[18], 1);
    EXPECT_EQ(g.SEKI_KJYOUBU.D1[19], -1);
}

// The box shows −1 for a type it cannot display, so the store must not simply save the shown
// position. As long as the user changes nothing, opening and closing has to return the 40.
TEST(BridgeKjyoubu, AStoredTypeOutsideTheListIsWrittenBackUnchanged) {
    Global_Block g;
    g.Project_State = 2;
    g.SEKI_KJYOUBU.I1[1] = 1;
    g.SEKI_KJYOUBU.D1[1] = 0;
    g.SEKI_KJYOUBU.D1[2] = 40;
    {
        Opened o(g, "Data_sekkei_kjyoubu");
        EXPECT_EQ(o.Shown("Combo1(0)"), "-1");
        o.Close();
    }
    EXPECT_EQ(g.SEKI_KJYOUBU.D1[2], 40);
}

// The two methods of a row are stored side by side: Check2(k) in D1[2k + 1] and Check3(k) in D1[2k
// + 2]. For k = 2 these are D1[5] and D1[6]. Ticking one does not clear the other, and a method is
// kept even if its work is not ticked.
TEST(BridgeKaseHasi, ControlsToRecordAndBack) {
    Round_Trip("Data_sekkei_kase_hasi",
               [](Global_Block& g) {
                   g.Project_State = 2;
                   // Five rows use I1[1] to I1[5] and D1[1] to D1[10], so both I1[6] and D1[11]
                   // lie directly behind what the form writes.
                   g.SEKI_KASEKOU.I1[6] = 1;  // kept: no control owns them
                   g.SEKI_KASEKOU.D1[11] = 4;
                   g.SEKI_KASEKOU.D1[20] = 5;
                   // The element starts at 1 so that unticking Check3(0) has something to clear.
                   g.SEKI_KASEKOU.D1[2] = 1;  // untick: 0
               },
               {{"Check1(2)", "1"},
                {"Check2(2)", "1"},
                {"Check3(2)", "1"},  // both methods: stored both
                {"Check3(0)", "0"},
                {"Check2(4)", "1"}},  // a method without its work
               {{EL(SEKI_KASEKOU.I1[1]), 0},
                {EL(SEKI_KASEKOU.I1[3]), 1},
                {EL(SEKI_KASEKOU.I1[6]), 1},
                {EL(SEKI_KASEKOU.D1[2]), 0},
                {EL(SEKI_KASEKOU.D1[5]), 1},
                {EL(SEKI_KASEKOU.D1[6]), 1},
                {EL(SEKI_KASEKOU.D1[9]), 1},
                {EL(SEKI_KASEKOU.D1[11]), 4},
                {EL(SEKI_KASEKOU.D1[20]), 5}},
               {{"Check1(2)", "1"}, {"Check2(4)", "1"}, {"Check1(4)", "0"}, {"Check3(2)", "1"}});
}

// Each of the three rows has 15 elements of D1, so the same choice repeats at a distance of 15:
// the pile type is in D1[10], D1[25] and D1[40]. The three cover one option set by hand, one from
// the cleared record and one from an unlisted number.
TEST(BridgeOuhasi, ControlsToRecordAndBack) {
    Round_Trip("Data_sekkei_ouhasi",
               [](Global_Block& g) {
                   g.Project_State = 2;
                   // These are the last two elements of each group of 15, plus two from behind the
                   // groups. Each holds its own number, so a value moved by a wrong row distance
                   // can be recognised.
                   for (std::size_t v : {14, 15, 29, 30, 44, 45, 47, 50}) g.SEKI_HOKYOU.D1[v] = static_cast<double>(v);
                   // An unlisted number is normalised here, as the form opens with Option6(2)
                   // chosen and saves that choice. This differs from the type lists of other
                   // forms, which hand an unlisted position back unchanged.
                   g.SEKI_HOKYOU.D1[40] = 7;  // pile type 7: "深礎", saved as 2
               },
               {{"Check1(0)", "1"},
                {"Check3(0)", "1"},
                {"Check5(0)", "1"},
                {"Text2(0)", "80"},
                {"Option2(0)", "1"},
                {"Option7(0)", "1"},
                {"Option5(0)", "1"},
                {"Text3(0)", "12"},
                {"Check9(0)", "1"},
                {"Text4(0)", " x12"},
                {"Check8(1)", "1"},
                {"Check1(4)", "1"},
                {"Text1", ""}},
               {{EL(SEKI_HOKYOU.I1[1]), 1},
                {EL(SEKI_HOKYOU.I1[5]), 1},
                {EL(SEKI_HOKYOU.D1[1]), 0},
                {EL(SEKI_HOKYOU.D1[2]), 1},
                {EL(SEKI_HOKYOU.D1[6]), 1},
                {EL(SEKI_HOKYOU.D1[7]), 80},
                {EL(SEKI_HOKYOU.D1[8]), 1},
                {EL(SEKI_HOKYOU.D1[9]), 1},
                {EL(SEKI_HOKYOU.D1[10]), 1},
                {EL(SEKI_HOKYOU.D1[11]), 12},
                {EL(SEKI_HOKYOU.D1[12]), 1},
                {EL(SEKI_HOKYOU.D1[13]), 0},
                {EL(SEKI_HOKYOU.D1[20]), 1},
                {EL(SEKI_HOKYOU.D1[23]), 0},  // cleared record: 直接基礎
                {EL(SEKI_HOKYOU.D1[24]), 0},  // 一般構造物
                {EL(SEKI_HOKYOU.D1[25]), 0},  // 既製
                {EL(SEKI_HOKYOU.D1[40]), 2},
                {EL(SEKI_HOKYOU.D1[46]), 0},
                {EL(SEKI_HOKYOU.D1[14]), 14},
                {EL(SEKI_HOKYOU.D1[15]), 15},
                {EL(SEKI_HOKYOU.D1[29]), 29},
                {EL(SEKI_HOKYOU.D1[30]), 30},
                {EL(SEKI_HOKYOU.D1[44]), 44},
                {EL(SEKI_HOKYOU.D1[45]), 45},
                {EL(SEKI_HOKYOU.D1[47]), 47},
                {EL(SEKI_HOKYOU.D1[50]), 50}},
               {{"Option2(0)", "1"},
                {"Option7(0)", "1"},
                {"Option5(0)", "1"},
                {"Option1(1)", "1"},
                {"Option3(1)", "1"},
                {"Option4(1)", "1"},
                {"Option6(2)", "1"},
                {"Text3(0)", "12"},
                {"Text4(0)", ""},
                {"Text2(0)", "80"}});
}

// The edits are made in an order that matters: Check5(3) is ticked before Option2 and Text1(2), as
// the pile controls are disabled until then. The choice is stored from 1 upwards, so Option2 gives
// 2 in D1[25].
TEST(BridgeTika, ControlsToRecordAndBack) {
    Round_Trip("Data_sekkei_tika",
               [](Global_Block& g) {
                   // Clearing comes first, because it sets the values of a new project, among them
                   // ticks that are already on. Unticking Check7(2) below therefore tests a real
                   // change.
                   Project_Clear(g, [] {});
                   g.Project_State = 2;
                   g.SEKI_TIKA.D1[8] = 8;  // no control owns them
                   g.SEKI_TIKA.D1[40] = 40;
                   // The twelve steps end at I1[12], so this element must not be touched by a loop
                   // over them.
                   g.SEKI_TIKA.I1[13] = 1;
               },
               {{"Check1(2)", "1"},
                {"Check2(1)", "0"},
                {"Check7(2)", "0"},
                {"Check1(11)", "1"},
                {"Text1(0)", "2"},
                {"Text1(1)", "12"},
                {"Check5(3)", "1"},
                {"Option2", "1"},
                {"Text1(2)", "6"},
                {"Check6", "1"},
                {"Text1(3)", " x12"},
                {"Check5(4)", "1"}},
               {{EL(SEKI_TIKA.I1[3]), 1},
                {EL(SEKI_TIKA.I1[12]), 1},
                {EL(SEKI_TIKA.I1[1]), 0},
                {EL(SEKI_TIKA.I1[13]), 1},
                {EL(SEKI_TIKA.D1[1]), 2},
                {EL(SEKI_TIKA.D1[2]), 12},
                {EL(SEKI_TIKA.D1[6]), 1},
                {EL(SEKI_TIKA.D1[7]), 1},
                {EL(SEKI_TIKA.D1[8]), 8},
                {EL(SEKI_TIKA.D1[10]), 1},
                {EL(SEKI_TIKA.D1[11]), 0},
                {EL(SEKI_TIKA.D1[24]), 1},
                {EL(SEKI_TIKA.D1[25]), 2},
                {EL(SEKI_TIKA.D1[26]), 6},
                {EL(SEKI_TIKA.D1[27]), 1},
                {EL(SEKI_TIKA.D1[28]), 0},
                {EL(SEKI_TIKA.D1[31]), 0},
                {EL(SEKI_TIKA.D1[40]), 40}},
               {{"Check2(1)", "0"}, {"Check2(0)", "1"}, {"Option2", "1"}, {"Text1(2)", "6"}, {"Text1(1)", "12"}});
}

// A new project opens with some conditions ticked, no step ticked and no pile type. The pile
// controls are then switched on and off, to show that being disabled affects only whether they can
// be edited, not what they hold or what is saved.
TEST(BridgeTika, ANewCrossingAndItsPileControls) {
    Global_Block g;
    Project_Clear(g, [] {});
    g.Project_State = 2;
    {
        Opened o(g, "Data_sekkei_tika");
        // These samples come from the groups that a cleared project has ticked already; the steps,
        // checked next, start unticked.
        for (const char* name : {"Check2(0)", "Check2(4)", "Check3(2)", "Check4(4)", "Check7(0)", "Check7(2)"})
            EXPECT_EQ(o.Shown(name), "1") << name;
        EXPECT_EQ(o.Shown("Check1(0)"), "0");
        for (const char* name : {"Option1", "Option2", "Option3"}) EXPECT_EQ(o.Shown(name), "0") << name;
        // isEnabled() is also false for a control whose parent is disabled, so the check holds
        // whether the form disables the frame or the single controls.
        for (const char* name : {"Option1", "Text1(2)", "Text1(3)", "Check6", "Frame2"})
            EXPECT_FALSE(o.form->findChild<QWidget*>(name)->isEnabled()) << name;
        // The pile controls follow the condition and keep their contents.
        o.Check("Check5(3)")->click();
        EXPECT_TRUE(o.Text("Text1(2)")->isEnabled());
        o.Set("Text1(2)", "4");
        o.Set("Option1", "1");
        // The second click takes the condition away again. The 4 must still be in the box, so a
        // user who ticks it by mistake loses nothing.
        o.Check("Check5(3)")->click();
        EXPECT_FALSE(o.Text("Text1(2)")->isEnabled());
        EXPECT_EQ(o.Shown("Text1(2)"), "4");
        // "全チェック" ticks the twelve steps only.
        o.Set("Check3(1)", "0");
        o.form->findChild<QPushButton*>("Command2")->click();
        // Indices 0 to 11 are the steps. The string built for each name lives until the end of the
        // statement, so the pointer from c_str() is valid during the call.
        for (int k = 0; k < 12; ++k)
            EXPECT_EQ(o.Shown(("Check1(" + std::to_string(k) + ")").c_str()), "1") << k;
        EXPECT_EQ(o.Shown("Check3(1)"), "0");
        EXPECT_EQ(o.Shown("Check5(0)"), "0");
        o.Close();
    }
    // Pile type 1 and the count 4 are stored although their condition in D1[6] is 0. Storing
    // follows the contents of the controls, not whether they are enabled.
    EXPECT_EQ(g.SEKI_TIKA.D1[25], 1);
    EXPECT_EQ(g.SEKI_TIKA.D1[26], 4);
    EXPECT_EQ(g.SEKI_TIKA.D1[6], 0);
    // D1[16] belongs to Check3(1), so its 0 shows that the untick outlived the button that ticks
    // the steps.
    EXPECT_EQ(g.SEKI_TIKA.D1[16], 0);
    // Without changes a new crossing stores no pile type (0).
    Global_Block h;
    // A second, untouched block is needed, since the first one now holds a pile type.
    Project_Clear(h, [] {});
    h.Project_State = 2;
    {
        Opened o(h, "Data_sekkei_tika");
        o.Close();
    }
    // The three options use 1 to 3, which leaves 0 for no choice. Merely opening and closing the
    // form must not choose one.
    EXPECT_EQ(h.SEKI_TIKA.D1[25], 0);
    // A stored pile foundation opens with the pile controls enabled.
    Opened o(g, "Data_sekkei_tika");
    EXPECT_FALSE(o.Text("Text1(3)")->isEnabled());
    // The first form was filled before this change, so a second one is opened, which reads the
    // condition from the record as it loads.
    g.SEKI_TIKA.D1[6] = 1;
    Opened p(g, "Data_sekkei_tika");
    EXPECT_TRUE(p.Text("Text1(3)")->isEnabled());
}

// One form fills two records. Text5(4) puts its 2 in SEKI_TONNERU.D1[5], while Text2(1) puts its 3
// in SEKI_KYODO.D1[5], so a control tied to the wrong record would show up in the expected values.
TEST(BridgeKyodo, ControlsToRecordAndBack) {
    Round_Trip("Data_sekkei_kyodo",
               [](Global_Block& g) {
                   g.Project_State = 2;
                   g.SEKI_KYODO.D1[17] = 17;  // no control owns them
                   g.SEKI_KYODO.D1[31] = 31;
                   g.SEKI_KYODO.I1[13] = 1;
                   g.SEKI_TONNERU.I1[15] = 1;
                   g.SEKI_TONNERU.D1[20] = 20;
                   // On reopening, Combo3 shows −1 for this value while the 9 stays in the record.
                   g.SEKI_TONNERU.D1[18] = 9;  // outside the list: kept
               },
               {{"Check7(4)", "1"},
                {"Text5(4)", "2"},
                {"Combo2", "1"},
                {"Check8", "1"},
                {"Text7", "1"},
                {"Text6", "12"},
                {"Text5(13)", " x12"},
                {"Check1", "1"},
                {"Text1(0)", "0.8"},
                {"Check2(1)", "1"},
                {"Combo1(0)", "1"},
                {"Combo1(2)", "1"},
                {"Text2(1)", "3"},
                {"Check3(6)", "1"},
                {"Check2(4)", "1"},
                {"Text3(3)", "2"},
                {"Check5(0)", "1"},
                {"Check4", "1"},
                {"Check6(1)", "1"},
                {"Text4(1)", "4"}},
               {{EL(SEKI_TONNERU.I1[5]), 1},
                {EL(SEKI_TONNERU.I1[15]), 1},
                {EL(SEKI_TONNERU.D1[5]), 2},
                {EL(SEKI_TONNERU.D1[14]), 0},
                {EL(SEKI_TONNERU.D1[15]), 12},
                {EL(SEKI_TONNERU.D1[16]), 1},
                {EL(SEKI_TONNERU.D1[17]), 1},
                {EL(SEKI_TONNERU.D1[18]), 9},
                {EL(SEKI_TONNERU.D1[19]), 1},
                {EL(SEKI_TONNERU.D1[20]), 20},
                {EL(SEKI_KYODO.I1[1]), 1},
                {EL(SEKI_KYODO.I1[3]), 1},
                {EL(SEKI_KYODO.I1[6]), 1},
                {EL(SEKI_KYODO.I1[12]), 1},
                {EL(SEKI_KYODO.I1[13]), 1},
                {EL(SEKI_KYODO.D1[1]), 0.8},
                {EL(SEKI_KYODO.D1[4]), 1},
                {EL(SEKI_KYODO.D1[5]), 3},
                {EL(SEKI_KYODO.D1[6]), 0},
                {EL(SEKI_KYODO.D1[7]), 1},
                {EL(SEKI_KYODO.D1[8]), 0},
                {EL(SEKI_KYODO.D1[16]), 1},
                {EL(SEKI_KYODO.D1[17]), 17},
                {EL(SEKI_KYODO.D1[20]), 1},
                {EL(SEKI_KYODO.D1[22]), 2},
                {EL(SEKI_KYODO.D1[23]), 1},
                {EL(SEKI_KYODO.D1[27]), 4},
                {EL(SEKI_KYODO.D1[31]), 31}},
               {{"Combo2", "1"}, {"Combo3", "-1"}, {"Text7", "1"}, {"Text1(0)", "0.8"}, {"Combo1(2)", "1"},
                {"Text5(13)", ""}});
}

// The counterpart to the unlisted position in the round trip: in a cleared project every list has
// a valid first choice, and none opens blank.
TEST(BridgeKyodo, ANewTunnelShowsEveryListOnItsFirstItem) {
    Global_Block g;
    Project_Clear(g, [] {});
    g.Project_State = 2;
    Opened o(g, "Data_sekkei_kyodo");
    // The visible texts are compared instead of positions, so a list filled with the wrong items
    // fails even if position 0 is chosen.
    const std::pair<const char*, const char*> shown[] = {{"Combo2", "面壁型"},      {"Combo3", "等級ＡＡ"},
                                                         {"Combo1(0)", "無"},      {"Combo1(1)", "市街地"},
                                                         {"Combo1(2)", "既設道路"}, {"Combo1(3)", "無"}};
    for (auto [name, text] : shown) EXPECT_EQ(o.Combo(name)->currentText(), text) << name;
    // Text7 neither moves on Enter nor selects its text on focus.
    o.form->show();
    QApplication::setActiveWindow(o.form);
    // The box needs some text, because an empty one could never have a selection and the check
    // below would prove nothing.
    o.Set("Text7", "15");
    // The focus is requested only after the window is active; otherwise the box would not receive
    // it and its reaction to focus would not be tested.
    o.Text("Text7")->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(o.Text("Text7")->hasSelectedText());
    Press_Enter(o.Text("Text7"));
    // This also confirms that the box had the focus in the first place, and did not pass the
    // selection check merely for lack of it.
    EXPECT_EQ(QApplication::focusWidget(), o.Text("Text7"));
}

// The record is shared with a wider form, so this one may write only its own part. The boxes of
// the third group start at D1[6]: Text3(3) saves its 3 in D1[9] and Text3(8) its 1 in D1[14], the
// last element it owns.
TEST(BridgeDenkyo, ControlsToRecordAndBackThroughTheSharedStorage) {
    Round_Trip("Data_sekkei_denkyo",
               [](Global_Block& g) {
                   g.Project_State = 2;
                   g.SEKI_DENKYO.I1[12] = 1;  // no control owns them; the wider twin's elements stay
                   // Directly behind D1[14], this element guards the end of the form's own range;
                   // D1[36] and I1[35] below lie far beyond it and belong to the wider form.
                   g.SEKI_DENKYO.D1[15] = 15;
                   g.SEKI_DENKYO.D1[36] = 2.0;
                   g.SEKI_DENKYO.I1[35] = 1;
               },
               {{"Check1(0)", "1"},
                {"Text1(0)", "2"},
                {"Text1(1)", "350"},
                {"Text1(2)", "12"},
                {"Check1(2)", "1"},
                {"Text2(1)", " x12"},
                {"Check2(1)", "1"},
                {"Text3(3)", "3"},
                {"Check2(5)", "1"},
                {"Check2(7)", "1"},
                {"Text3(8)", "1"}},
               {{EL(SEKI_DENKYO.I1[1]), 1},
                {EL(SEKI_DENKYO.I1[3]), 1},
                {EL(SEKI_DENKYO.I1[5]), 1},
                {EL(SEKI_DENKYO.I1[9]), 1},
                {EL(SEKI_DENKYO.I1[11]), 1},
                {EL(SEKI_DENKYO.I1[12]), 1},
                {EL(SEKI_DENKYO.I1[35]), 1},
                {EL(SEKI_DENKYO.D1[1]), 2},
                {EL(SEKI_DENKYO.D1[2]), 350},
                {EL(SEKI_DENKYO.D1[3]), 12},
                {EL(SEKI_DENKYO.D1[5]), 0},
                {EL(SEKI_DENKYO.D1[9]), 3},
                {EL(SEKI_DENKYO.D1[14]), 1},
                {EL(SEKI_DENKYO.D1[15]), 15},
                {EL(SEKI_DENKYO.D1[36]), 2}},
               {{"Text1(1)", "350"}, {"Text2(1)", ""}, {"Check2(5)", "1"}, {"Text3(8)", "1"}});
}

// Boxes and ticks share the D1 array. Text1(2) saves its 12 in D1[3], while Text2(3) lies much
// further back, in D1[20], between elements that hold ticks.
TEST(BridgeKasetu, ControlsToRecordAndBack) {
    Round_Trip("Data_sekkei_kasetu",
               [](Global_Block& g) {
                   g.Project_State = 2;
                   // Both elements come right after the ones the form writes, the last being I1[8]
                   // and D1[24], so a store that ran one too far would replace them.
                   g.SEKI_KASETU.I1[9] = 1;  // no control owns them
                   g.SEKI_KASETU.D1[25] = 25;
               },
               {{"Check1(1)", "1"},
                {"Text1(1)", "2"},
                {"Text1(2)", "12"},
                {"Check6(0)", "1"},
                {"Check1(3)", "1"},
                {"Check2(1)", "1"},
                {"Text1(6)", " x12"},
                {"Check3(3)", "1"},
                {"Text2(3)", "1"},
                {"Check5(3)", "1"},
                {"Check4(2)", "1"}},
               {{EL(SEKI_KASETU.I1[2]), 1},
                {EL(SEKI_KASETU.I1[4]), 1},
                {EL(SEKI_KASETU.I1[8]), 1},
                {EL(SEKI_KASETU.I1[9]), 1},
                {EL(SEKI_KASETU.D1[2]), 2},
                {EL(SEKI_KASETU.D1[3]), 12},
                {EL(SEKI_KASETU.D1[8]), 0},
                {EL(SEKI_KASETU.D1[9]), 1},
                {EL(SEKI_KASETU.D1[19]), 1},
                {EL(SEKI_KASETU.D1[20]), 1},
                {EL(SEKI_KASETU.D1[21]), 1},
                {EL(SEKI_KASETU.D1[22]), 0},
                {EL(SEKI_KASETU.D1[23]), 1},
                {EL(SEKI_KASETU.D1[25]), 25}},
               {{"Check4(2)", "1"}, {"Check5(3)", "1"}, {"Check6(0)", "1"}, {"Text1(2)", "12"}, {"Text1(6)", ""}});
}

// Elements D1[19] to D1[24] are followed from the form through the project text into another block
// and a new form. All of the controls that own them are set, so a value lost at any stage becomes
// a 0.
TEST(BridgeKasetu, ValuesBeyondTheNarrowSectionSurviveAProjectSaveAndReopen) {
    auto g = std::make_unique<Global_Block>();
    g->Project_State = 2;
    {
        Opened o(*g, "Data_sekkei_kasetu");
        // The tick has to be off at the start, or the later result could come from the block
        // instead of from the edit.
        EXPECT_EQ(o.Shown("Check3(3)"), "0");
        EXPECT_EQ(o.Check("Check3(3)")->text(), "2-2）工事用仮橋・仮桟橋");
        for (const char* name : {"Check4(2)", "Check3(3)", "Check5(3)", "Check4(3)", "Check6(0)", "Check6(1)"})
            o.Set(name, "1");
        o.Set("Text2(3)", "3");
        o.Close();
    }
    auto h = std::make_unique<Global_Block>();
    ASSERT_TRUE(Project_Read_Text(*h, Project_Text(*g), [](Global_Block&) {}).ok());
    // The five ticks are stored around D1[20], which holds the count and is checked separately
    // with the value 3.
    for (std::size_t v : {19, 21, 22, 23, 24}) EXPECT_EQ(h->SEKI_KASETU.D1[v], 1) << v;
    EXPECT_EQ(h->SEKI_KASETU.D1[20], 3);
    // As with the first block, the open state is set by hand before a form is opened on it.
    h->Project_State = 2;
    Opened o(*h, "Data_sekkei_kasetu");
    // Reading the elements alone would not show that the form loads them again, so one tick and
    // one count are also checked on screen.
    EXPECT_EQ(o.Shown("Check6(1)"), "1");
    EXPECT_EQ(o.Shown("Text2(3)"), "3");
}

// Three records are filled from one form. Options and lists count differently: an option is stored
// from 1, with 0 for none, and a list position from 0, with −1 for none. So Option1(0) gives 1 in
// SEKI_KASEN.D1[2], while Combo1(2) gives 0 for its first item.
TEST(BridgeKasen, ControlsToRecordAndBack) {
    Round_Trip("Data_sekkei_kasen",
               [](Global_Block& g) {
                   // Edition 2 is needed because the edits choose position 2 in Combo2, and the
                   // shorter list of edition 3 has no such item.
                   At_Edition(g, 2);
                   g.SEKI_KASEN.D1[12] = 12;  // no control owns them
                   g.SEKI_HIMON.D1[20] = 20;
                   g.SEKI_HAISUI.I1[6] = 1;
                   g.SEKI_KASEN.D1[4] = -1;  // revetment 1: its second list with nothing chosen
               },
               {{"Check1(0)", "1"},
                {"Text1(0)", "120"},
                {"Option1(0)", "1"},
                {"Combo1(0)", "1"},
                {"Combo1(2)", "0"},
                {"Check1(1)", "0"},  // unticked: saved, and shown again
                {"Text1(2)", "40"},
                {"Combo1(4)", "1"},
                {"Text1(1)", "5"},  // shown without its tick
                {"Check2(1)", "1"},
                {"Combo2", "2"},
                {"Text2(1)", "12"},
                {"Text2(4)", " x12"},
                {"Check3(2)", "1"},
                {"Check6(0)", "1"},
                {"Text3(5)", "3"}},
               {{EL(SEKI_KASEN.I1[1]), 1},
                {EL(SEKI_KASEN.I1[2]), 0},
                {EL(SEKI_KASEN.D1[1]), 120},
                {EL(SEKI_KASEN.D1[2]), 1},
                {EL(SEKI_KASEN.D1[3]), 1},
                {EL(SEKI_KASEN.D1[4]), -1},
                {EL(SEKI_KASEN.D1[5]), 0},
                {EL(SEKI_KASEN.D1[6]), 5},
                {EL(SEKI_KASEN.D1[7]), 40},
                {EL(SEKI_KASEN.D1[8]), 0},  // no bank chosen: none
                {EL(SEKI_KASEN.D1[10]), 1},
                {EL(SEKI_KASEN.D1[12]), 12},
                {EL(SEKI_HIMON.I1[2]), 1},
                {EL(SEKI_HIMON.D1[2]), 2},
                {EL(SEKI_HIMON.D1[3]), 12},
                {EL(SEKI_HIMON.D1[6]), 0},
                {EL(SEKI_HIMON.D1[10]), 1},
                {EL(SEKI_HIMON.D1[20]), 20},
                {EL(SEKI_HAISUI.D1[2]), 1},
                {EL(SEKI_HAISUI.D1[10]), 3},
                {EL(SEKI_HAISUI.I1[6]), 1}},
               {{"Text1(0)", "120"},
                {"Option1(0)", "1"},
                {"Combo1(0)", "1"},
                {"Combo1(1)", "-1"},
                {"Text1(2)", "40"},
                {"Combo1(4)", "1"},
                {"Text1(1)", "5"},
                {"Combo2", "2"},
                {"Check6(0)", "1"}});
}

// A project may hold a type that the list of its present edition no longer offers. It is then
// shown as no choice, but the stored number has to stay, so that going back to the older edition
// finds it again.
TEST(BridgeKasen, TheSluiceTypesFollowTheEdition) {
    for (int edition : {2, 3}) {
        SCOPED_TRACE(edition);
        Global_Block g;
        At_Edition(g, edition);
        // Position 2 is the last valid one in a list of three items and the first invalid one in a
        // list of two, so one value covers both cases.
        g.SEKI_HIMON.D1[2] = 2;  // the third type of an older edition
        {
            Opened o(g, "Data_sekkei_kasen");
            QComboBox* types = o.Combo("Combo2");
            if (edition == 2) {
                // The count is asserted before the texts, as a missing item would only give an
                // empty text.
                ASSERT_EQ(types->count(), 3);
                EXPECT_EQ(types->itemText(1), "剛指示直接基礎　標準設計無し （予備設計あり）-");
                EXPECT_EQ(o.Shown("Combo2"), "2");
            } else {
                ASSERT_EQ(types->count(), 2);
                EXPECT_EQ(types->itemText(0), "柔構造型式");
                EXPECT_EQ(types->itemText(1), "剛指示直接基礎");
                EXPECT_EQ(o.Shown("Combo2"), "-1");
            }
            // No type is chosen by hand before closing, so the store has to tell an untouched list
            // from one in which the user made a choice.
            o.Close();
        }
        EXPECT_EQ(g.SEKI_HIMON.D1[2], 2);  // never turned into −1
    }
}

// The form writes three records, each with its own numbering from 1. The 350 of Text3(0) goes to
// SEKI_RYURO.D1[1], while SEKI_SABOU.D1[1] receives the 2 of Text1(0).
TEST(BridgeSabou, ControlsToRecordAndBack) {
    Round_Trip("Data_sekkei_sabou",
               [](Global_Block& g) {
                   g.Project_State = 2;
                   // Unlike a list position that cannot be shown, this value is not remembered: a
                   // tick knows only on and off, so storing replaces the 2.0.
                   g.SEKI_SABOU.D1[5] = 2.0;  // not exactly 1.0: shown unticked, saved 0
                   g.SEKI_SABOU.D1[20] = 20;  // no control owns them
                   // Each of the three records has its own element outside the form's reach, since
                   // a store that is right for one of them may still run too far in another.
                   g.SEKI_RYUBOKU.I1[15] = 1;
                   g.SEKI_RYURO.D1[20] = 7;
               },
               {{"Check1(0)", "1"},
                {"Text1(0)", "2"},
                {"Check2(0)", "1"},
                {"Text1(1)", "12"},  // counted without its tick, shown again
                {"Check3(4)", "1"},
                {"Text2(4)", "1"},
                {"Check4(1)", "1"},
                {"Text2(5)", " x12"},
                {"Check5(0)", "1"},
                {"Text3(0)", "350"},
                {"Check6(1)", "1"},
                {"Check5(5)", "1"},
                {"Text3(4)", "4"}},
               {{EL(SEKI_SABOU.I1[1]), 1},
                {EL(SEKI_SABOU.I1[2]), 0},
                {EL(SEKI_SABOU.D1[1]), 2},
                {EL(SEKI_SABOU.D1[2]), 1},
                {EL(SEKI_SABOU.D1[3]), 12},
                {EL(SEKI_SABOU.D1[5]), 0},
                {EL(SEKI_SABOU.D1[20]), 20},
                {EL(SEKI_RYUBOKU.I1[5]), 1},
                {EL(SEKI_RYUBOKU.I1[15]), 1},
                {EL(SEKI_RYUBOKU.D1[5]), 1},
                {EL(SEKI_RYUBOKU.D1[6]), 0},
                {EL(SEKI_RYUBOKU.D1[10]), 1},
                {EL(SEKI_RYURO.I1[1]), 1},
                {EL(SEKI_RYURO.I1[6]), 1},
                {EL(SEKI_RYURO.D1[1]), 350},
                {EL(SEKI_RYURO.D1[5]), 4},
                {EL(SEKI_RYURO.D1[7]), 1},
                {EL(SEKI_RYURO.D1[20]), 7}},
               {{"Text1(1)", "12"}, {"Check2(0)", "1"}, {"Check2(1)", "0"}, {"Check4(1)", "1"}, {"Text3(0)", "350"}});
}
