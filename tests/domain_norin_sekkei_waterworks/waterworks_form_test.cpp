// The waterworks form "ae3n": a row's entries through the form and back for every kind, the rows the form
// leaves alone (unchecked, Ⅳ's third, flags 4-10, the dialog's elements), "入力済" on corrected rows only,
// closing without a project, the Enter order, the correction buttons and the protocol's departures.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <string>

#include "estimator/app/form_kit.h"
#include "estimator/project/project_file.h"
#include "waterworks_test_support.h"

using namespace valkaro;
using namespace valkaro::norin_sekkei;
using test_support::Edit;
using test_support::Element;
using test_support::Shown;
using waterworks_test::Opened;

namespace {

const Waterworks_Kind_Spec& Spec(Waterworks_Kind k) {
    return Waterworks_Kind_Of(k);
}

std::string Name(std::string_view array, int index) {
    return std::string(array) + "(" + std::to_string(index) + ")";
}

// Sends the key straight to the widget, then lets pending events run so that a focus change has
// happened before the caller looks at it.
void Press_Enter(QWidget* w) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::processEvents();
}

}  // namespace

// Types a row's entries, compares the elements they are stored in, and compares what the form
// shows when it loads them again. An unreadable text counts as 0 and a missing choice as −1.
TEST(WaterworksForm, RowEntriesThroughTheFormAndBack) {
    struct Case {
        const char* name;
        Waterworks_Kind kind;
        int row;
        int flow;             // index chosen, −1 none
        const char* length;   // typed
        const char* portals;  // typed (tunnel)
        int design;
        double length_value, portals_value;
        // The stored number is shown and not the typed text: " 12.5 " returns as "12.5", ".5" as
        // "0.5", and an empty box as "0".
        const char* length_shown;
    };
    const Case cases[] = {
        {"open channel row 1", Waterworks_Kind::Open_Channel, 0, 2, "1.24", nullptr, 1, 1.24, 0, "1.24"},
        {"tunnel row 3", Waterworks_Kind::Tunnel, 2, 0, "800", "2", 2, 800, 2, "800"},
        {"tunnel with text in the boxes", Waterworks_Kind::Tunnel, 1, 1, " 12.5 ", "x", 0, 12.5, 0, "12.5"},
        {"drainage row 2", Waterworks_Kind::Drainage_Channel, 1, 1, "3", nullptr, 0, 3, 0, "3"},
        {"pipeline row 2", Waterworks_Kind::Pipeline, 1, 1, ".5", nullptr, 2, 0.5, 0, "0.5"},
        {"irrigation route row 3", Waterworks_Kind::Irrigation_Route, 2, 0, "4", nullptr, 1, 4, 0, "4"},
        {"drainage route row 1", Waterworks_Kind::Drainage_Route, 0, 2, "2", nullptr, 2, 2, 0, "2"},
        {"pipeline route row 2: one design kind", Waterworks_Kind::Pipeline_Route, 1, 1, "6", nullptr, 0, 6,
         0, "6"},
        {"nothing chosen, nothing typed", Waterworks_Kind::Drainage_Channel, 2, -1, "", nullptr, -1, 0, 0,
         "0"},
        {"tunnel with nothing", Waterworks_Kind::Tunnel, 0, -1, "", "", -1, 0, 0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Waterworks_Kind_Spec& k = Spec(c.kind);
        const int i = k.first_control + c.row;
        // Check1, Text1 and Combo1 share one numbering through all kinds, while each kind has a
        // flow list array of its own that counts from 0. Text2 exists for the tunnel alone and
        // counts its rows from 0 too.
        const std::string check = Name("Check1", i), flow = Name(k.flow_list, c.row),
                          text1 = Name("Text1", i), text2 = Name("Text2", c.row), combo = Name("Combo1", i);
        // The edits hold pointers into the strings above, which therefore have to live until the
        // round trip is done.
        std::vector<Edit> edits = {{check.c_str(), "1"},
                                   {flow.c_str(), QString::number(c.flow)},
                                   {text1.c_str(), QString::fromUtf8(c.length)},
                                   {combo.c_str(), QString::number(c.design)}};
        // A null pointer means the kind has no portals box, while an empty string means the
        // tunnel's box is left empty.
        if (c.portals) edits.push_back({text2.c_str(), QString::fromUtf8(c.portals)});
        const Waterworks_Kind kind = c.kind;
        const int row = c.row;
        // Makes a reader for one element of this row. Kind, row and element are captured by value,
        // since the reader is called later and on whichever block it is given.
        auto element = [kind, row](int e) {
            return [kind, row, e](const Global_Block& g) {
                return Waterworks_Row(g, kind, row)[static_cast<std::size_t>(e)];
            };
        };
        // Flags count from 1 and rows from 0, hence row + 1: the tunnel's row 2 has flag 3.
        std::vector<Element> elements = {
            {"flag",
             [kind, row](const Global_Block& g) { return double(Waterworks_Row_Flags(g, kind)[row + 1]); },
             1},
            {"flow class", element(k.flow_class_element), double(c.flow)},
            {"length", element(k.length_element), c.length_value},
            {"design kind", element(k.design_kind_element), double(c.design)},
            // The first task element is the dialog's: the form never writes it.
            {"first task", element(k.first_task_element), 0},
        };
        // Only a kind with a portals element gets this check; for the others the element number is
        // not above 0.
        if (k.portals_element > 0)
            elements.push_back({"portals", element(k.portals_element), c.portals_value});
        std::vector<Shown> reload = {{check.c_str(), "1"},
                                     {flow.c_str(), QString::number(c.flow)},
                                     {text1.c_str(), QString::fromUtf8(c.length_shown)},
                                     {combo.c_str(), QString::number(c.design)}};
        // Built from the expected number and not from the typed text, so the tunnel's "x" has to
        // come back as "0".
        if (k.portals_element > 0) reload.push_back({text2.c_str(), QString::number(c.portals_value)});
        test_support::Round_Trip<&Register_Norin_Sekkei_Suiro_Forms>("Data_norin_sekkei_suiro", nullptr,
                                                                     edits, elements, reload);
    }
}

// Unchecking changes the flag alone and leaves the row's values in the block. Checking it again
// stores what the now empty boxes hold, so the old length and choices are lost, while the dialog's
// elements survive.
TEST(WaterworksForm, UncheckingKeepsTheRowAndCheckingAgainStoresTheEmptyBoxes) {
    Global_Block g;
    g.Project_State = 2;
    auto& r = g.NSEKI_HAISUIRO1;
    r.I1[2] = 1;
    r.D2[1] = 1;
    r.D2[2] = 2.5;
    r.D2[3] = 2;
    r.D2[4] = 1;   // task 1
    r.D2[21] = 1;  // composite design
    r.D2[25] = 1;  // corrected
    r.D2[28] = 9;  // spare
    // A copy, so the later comparisons are made with the values from before the first form opened.
    const Doubles<30> kept = r.D2;
    {
        Opened o(g, "Data_norin_sekkei_suiro");
        EXPECT_EQ(o.Shown("Command3(1)"), "入力済");
        // The drainage channel's controls start at 6, so index 7 is its second row, whose values
        // are in D2 and whose flag is I1[2].
        o.Set("Check1(7)", "0");
        o.Close();
    }
    EXPECT_EQ(r.I1[2], 0);
    EXPECT_EQ(r.D2, kept);
    {
        Opened o(g, "Data_norin_sekkei_suiro");
        // D2[2] still holds 2.5 here; the box is empty because a row with flag 0 is not loaded.
        EXPECT_EQ(o.Shown("Text1(7)"), "");
        EXPECT_EQ(o.Shown("Combo4(1)"), "-1");
        // The mark in element 25 is still 1, but an unchecked row shows the plain caption all the
        // same.
        EXPECT_EQ(o.Shown("Command3(1)"), "補　正");
        o.Set("Check1(7)", "1");
        o.Close();
    }
    EXPECT_EQ(r.I1[2], 1);
    // An empty combo is stored as −1 and an empty length as 0, over the 1, 2.5 and 2 that were
    // there.
    EXPECT_EQ(r.D2[1], -1);
    EXPECT_EQ(r.D2[2], 0);
    EXPECT_EQ(r.D2[3], -1);
    // The first task, the first option, the mark and the spare are outside what the form writes,
    // so checking the row again brings the old correction back into force.
    for (int e : {4, 21, 25, 28})
        EXPECT_EQ(r.D2[static_cast<std::size_t>(e)], kept[static_cast<std::size_t>(e)]) << e;
}

// The caption needs a checked row and a value of exactly 1 in that kind's own mark element, whose
// number differs from kind to kind.
TEST(WaterworksForm, CorrectedMarkShowsOnItsOwnRowOnly) {
    Global_Block g;
    g.Project_State = 2;
    // Checks every row first, so that the caption depends on the marks set below, except for the
    // one row unchecked again.
    for (const Waterworks_Kind_Spec& k : Waterworks_Kinds())
        for (int r = 0; r < k.rows; ++r) Waterworks_Row_Flags(g, k.kind)[r + 1] = 1;
    g.NSEKI_HAISUIRO1.D2[25] = 1;  // row 2 of Ⅲ confirmed
    // 24 is the mark of the open channel, but in the drainage channel it is the last option, with
    // the mark in 25.
    g.NSEKI_HAISUIRO1.D1[24] = 1;  // not the mark of Ⅲ
    g.NSEKI_PIP.D2[25] = 0.5;      // not exactly 1
    g.NSEKI_PIPROSEN1.D1[18] = 1;  // row 1 of Ⅶ confirmed, but its box unchecked below
    g.NSEKI_PIPROSEN1.I1[1] = 0;
    g.NSEKI_TONNERU.D3[26] = 1;  // row 3 of Ⅱ confirmed
    Opened o(g, "Data_norin_sekkei_suiro");
    for (const Waterworks_Kind_Spec& k : Waterworks_Kinds())
        for (int r = 0; r < k.rows; ++r) {
            // Only two of the prepared rows pass: the pipeline's 0.5 is not 1, and the first row
            // of Ⅶ is no longer checked.
            const bool corrected = (k.kind == Waterworks_Kind::Drainage_Channel && r == 1) ||
                                   (k.kind == Waterworks_Kind::Tunnel && r == 2);
            const std::string name = Name(k.button_array, r);
            EXPECT_EQ(o.Shown(name.c_str()), corrected ? "入力済" : "補　正") << name;
        }
}

// With state 0 the form opens empty whatever the block holds, and closing it writes those empty
// check boxes to the flags.
TEST(WaterworksForm, ClosingWithoutAProjectClearsEveryFlagTheFormOwns) {
    Global_Block g;
    g.Project_State = 0;
    // All ten flags start at 1, so that those the form clears can be told from those it leaves.
    for (const Waterworks_Kind_Spec& k : Waterworks_Kinds())
        for (int f = 1; f <= 10; ++f) Waterworks_Row_Flags(g, k.kind)[static_cast<std::size_t>(f)] = 1;
    g.NSEKI_PIP.D3[2] = 4;
    g.NSEKI_KAISUIRO.D1[2] = 3;
    {
        Opened o(g, "Data_norin_sekkei_suiro");
        EXPECT_EQ(o.Shown("Check1(0)"), "0");
        EXPECT_EQ(o.Shown("Text1(0)"), "");
        o.Close();
    }
    for (const Waterworks_Kind_Spec& k : Waterworks_Kinds()) {
        const Integers<10>& f = Waterworks_Row_Flags(g, k.kind);
        // The form owns as many flags as the kind has rows. The pipeline has two, so flags 1 and 2
        // become 0 and flags 3 to 10 stay 1.
        for (int n = 1; n <= 10; ++n)
            EXPECT_EQ(f[static_cast<std::size_t>(n)], n <= k.rows ? 0 : 1) << k.section << " flag " << n;
    }
    EXPECT_EQ(g.NSEKI_PIP.D3[2], 4);
    // The first row's length is kept although its box was shown empty: an unchecked row loses its
    // flag and not its values.
    EXPECT_EQ(g.NSEKI_KAISUIRO.D1[2], 3);
}

// Writes the project as text, reads it into another block, and opens and closes the form on that.
// The text has to stay the same, so loading and saving a row again must not alter it.
TEST(WaterworksForm, SavedProjectReadsBackToTheSameText) {
    Global_Block g;
    g.Project_State = 2;
    {
        Opened o(g, "Data_norin_sekkei_suiro");
        // One row each of the open channel, tunnel, pipeline and pipeline route: 4 is the tunnel's
        // second row, as its controls start at 3, and 18 is the last row of all.
        for (const char* c : {"Check1(0)", "Check1(4)", "Check1(10)", "Check1(18)"}) o.Set(c, "1");
        o.Set("Text1(0)", "1.24");
        o.Set("Combo2(0)", "1");
        o.Set("Text1(4)", "800");
        o.Set("Text2(1)", "3");
        o.Set("Combo1(4)", "2");
        o.Set("Combo1(10)", "2");
        o.Set("Text1(18)", "0.75");
        o.Close();
    }
    const std::string text = Project_Text(g);
    Global_Block read;
    // Stops here on a failed read, since the checks below would otherwise compare a block that was
    // not filled.
    ASSERT_TRUE(Project_Read_Text(read, text, nullptr).ok());
    read.Project_State = 2;
    {
        Opened o(read, "Data_norin_sekkei_suiro");
        EXPECT_EQ(o.Shown("Text2(1)"), "3");
        EXPECT_EQ(o.Shown("Text1(18)"), "0.75");
        o.Close();
    }
    EXPECT_EQ(Project_Text(read), text);
}

// Enter follows the lengths of the open channel and the tunnel, then the three portals, then the
// remaining lengths, and stays where it is on the last one.
TEST(WaterworksForm, EnterMovesAlongTheLengthsThenThePortals) {
    Global_Block g;
    g.Project_State = 2;
    Opened o(g, "Data_norin_sekkei_suiro");
    o.form->show();
    // Qt reports a focus widget only for the active window, so the form has to be shown and
    // activated before any step.
    QApplication::setActiveWindow(o.form);
    struct Step {
        const char* from;
        const char* to;
    };
    // The steps cover the turns in the order: 5 leaves the lengths for the portals, Text2(2)
    // returns to 6, and 8 passes from the drainage channel to the pipeline.
    const Step steps[] = {{"Text1(0)", "Text1(1)"},   {"Text1(5)", "Text2(0)"},  {"Text2(0)", "Text2(1)"},
                          {"Text2(2)", "Text1(6)"},   {"Text1(8)", "Text1(9)"},  {"Text1(10)", "Text1(11)"},
                          {"Text1(17)", "Text1(18)"}, {"Text1(18)", "Text1(18)"}};
    for (const Step& s : steps) {
        QLineEdit* from = o.Text(s.from);
        from->setText("5");
        from->setFocus();
        QApplication::processEvents();
        Press_Enter(from);
        EXPECT_EQ(QApplication::focusWidget(), o.Text(s.to)) << s.from;
        // The last step has the same source and target, so no selection is asked for. The
        // string_view makes this a comparison of the characters and not of two pointers.
        if (std::string_view(s.from) != s.to) {
            EXPECT_EQ(o.Text(s.to)->selectedText(), o.Text(s.to)->text()) << s.to;
        }
    }
}

// A click records the row for its own kind and asks the frame for that kind's dialog, and does
// nothing more.
TEST(WaterworksForm, CorrectionButtonsNameTheRowAndShowTheKindsDialog) {
    for (const Waterworks_Kind_Spec& k : Waterworks_Kinds())
        for (int r = 0; r < k.rows; ++r) {
            // A new block for each button starts every row entry at 0, so a nonzero entry can only
            // come from this click.
            Global_Block g;
            g.Project_State = 2;
            Opened o(g, "Data_norin_sekkei_suiro");
            const std::string name = Name(k.button_array, r);
            o.Find<QPushButton>(name.c_str())->click();
            for (const Waterworks_Kind_Spec& other : Waterworks_Kinds())
                EXPECT_EQ(Row_Index_Entry(g, other.kind), other.kind == k.kind ? r : 0) << name;
            // Stops on a wrong count, because the next line reads the first window asked for.
            ASSERT_EQ(o.frame.windows.size(), 1u);
            EXPECT_EQ(o.frame.windows[0], k.dialog);
            // Nothing else happens on the form.
            EXPECT_EQ(o.frame.flag_updates, 0);
            EXPECT_TRUE(o.frame.shown.empty());
        }
}

// The width of the main window decides the form's size and whether the tree is shown, with the
// change at 15000 twips.
TEST(WaterworksForm, KeyPathPlacementAndNoButtons) {
    struct Case {
        double main_width;
        double width, height;
        bool tree_shown;
    };
    // Widths are in twips, less the left edge and 200. 14999 gives 13430, or 895 pixels; 15000
    // gives 12430, or 829 pixels after rounding.
    const Case cases[] = {{14999, 16000 - 2370 - 200, 11000, true}, {15000, 15000 - 2370 - 200, 9000, false}};
    for (const Case& c : cases) {
        Global_Block g;
        g.Form_Left = 2370;
        // Called before the form is made, as a Qt widget needs the application object to exist.
        waterworks_test::The_App();
        auto* form = app::Data_Form_Factories().at("Data_norin_sekkei_suiro")(g);
        test_support::Fake_Frame frame;
        frame.main_width = c.main_width;
        // The frame is set before the load step, which sizes the form by the main window's width
        // and turns on the marks of the key path.
        form->Set_Frame(&frame);
        form->Load_Step();
        EXPECT_EQ(g.Current_Form_Code, "ae3n");
        EXPECT_EQ(frame.tree_shown, c.tree_shown);
        EXPECT_EQ(form->x(), 2370 / 15);
        // Adding 0.5 before the cut rounds to the nearest pixel: 828.67 becomes 829, where cutting
        // alone would give 828.
        EXPECT_EQ(form->width(), static_cast<int>(c.width / 15 + 0.5));
        EXPECT_EQ(form->height(), static_cast<int>(c.height / 15 + 0.5));
        EXPECT_EQ(form->Command1_Count(), 0);
        EXPECT_TRUE(form->Form_Spec().borderless);
        EXPECT_EQ(frame.marks.size(), 3u);
        for (const char* key : {"norin", "nseke", "ae3n"}) EXPECT_TRUE(frame.marks[key]) << key;
        // Closing turns off the same three marks that loading turned on.
        form->close();
        for (const char* key : {"norin", "nseke", "ae3n"}) EXPECT_FALSE(frame.marks[key]) << key;
        EXPECT_EQ(frame.flag_updates, 0);
        // The frame is a local of this pass and the form was made with a plain pointer, so the
        // form is detached first and then deleted here.
        form->Set_Frame(nullptr);
        delete form;
    }
}

TEST(WaterworksForm, FixedListsAndCaptions) {
    Global_Block g;
    Opened o(g, "Data_norin_sekkei_suiro");
    // Joins the entries with a bar so that their order and count are compared in one string; a
    // combo that is not found gives an empty string and fails the comparison.
    auto items = [&](const char* name) {
        QStringList l;
        QComboBox* b = o.Combo(name);
        for (int i = 0; b && i < b->count(); ++i) l << b->itemText(i);
        return l.join("|");
    };
    // Flow lists come in three sets, each used by two arrays: 2 with 6, 4 with 8, and 5 with 7.
    EXPECT_EQ(items("Combo2(0)"), "（Ｑ＜2m3/S）|（2≦Q＜10m3/S）|（10≦Q＜15m3/S）");
    EXPECT_EQ(items("Combo6(2)"), "（Ｑ＜2m3/S）|（2≦Q＜10m3/S）|（10≦Q＜15m3/S）");
    EXPECT_EQ(items("Combo4(1)"), "（2≦Ｑ＜10m3/S）|（10≦Q＜30m3/S）|（30≦Q≦50m3/S）");
    EXPECT_EQ(items("Combo8(0)"), "（2≦Ｑ＜10m3/S）|（10≦Q＜30m3/S）|（30≦Q≦50m3/S）");
    EXPECT_EQ(items("Combo5(1)"), "（0.1≦Q＜2m3/S）|（2≦Q＜15m3/S）");
    EXPECT_EQ(items("Combo7(0)"), "（0.1≦Q＜2m3/S）|（2≦Q＜15m3/S）");
    EXPECT_EQ(items("Combo1(0)"), "構想設計|基本設計|実施設計");
    EXPECT_EQ(items("Combo1(16)"), "構想設計|基本設計|実施設計");
    // Controls 17 and 18 belong to the pipeline route, which offers one design kind; 16 is the
    // last combo with all three.
    EXPECT_EQ(items("Combo1(17)"), "構想設計");
    EXPECT_EQ(o.Combo("Combo1(3)")->currentIndex(), -1);
    EXPECT_EQ(o.Shown("Command7(1)"), "補　正");
    EXPECT_EQ(o.Shown("Text1(18)"), "");
    // Ⅳ and Ⅶ have two rows; Ⅱ alone has portal boxes.
    EXPECT_EQ(o.form->findChild<QWidget*>("Command4(2)"), nullptr);
    EXPECT_EQ(o.form->findChild<QWidget*>("Combo7(2)"), nullptr);
    EXPECT_EQ(o.form->findChild<QWidget*>("Text2(3)"), nullptr);
    // The seven kinds have 3, 3, 3, 2, 3, 3 and 2 rows, 19 in all, so the indices end at 18.
    EXPECT_EQ(o.form->findChild<QWidget*>("Check1(19)"), nullptr);
}

// A stored index past the end of its list cannot be shown, and the empty combo must not be saved
// as −1 over it. This differs from a row checked again, where the empty combos do replace the old
// values.
TEST(WaterworksForm, AStoredChoiceOutsideItsListShowsNoneAndIsWrittenBackAsItWas) {
    Global_Block g;
    g.Project_State = 2;
    g.NSEKI_PIPROSEN1.I1[1] = 1;
    g.NSEKI_PIPROSEN1.D1[3] = 2;  // Ⅶ offers 構想設計 alone
    g.NSEKI_PIP.I1[1] = 1;
    // The pipeline's flow list has two entries, so only 0 and 1 can be shown.
    g.NSEKI_PIP.D1[1] = 7;
    {
        Opened o(g, "Data_norin_sekkei_suiro");
        EXPECT_EQ(o.Shown("Combo1(17)"), "-1");
        EXPECT_EQ(o.Shown("Combo5(0)"), "-1");
        o.Close();
    }
    EXPECT_EQ(g.NSEKI_PIPROSEN1.D1[3], 2);
    EXPECT_EQ(g.NSEKI_PIP.D1[1], 7);
}

// The correction button of a row that the estimate would leave out as the form stands (ticked, a length
// typed, no task) is marked with why; the mark follows the tick, the length, the design kind (the pipeline's
// last task counts only at 実施設計) and the dialog's confirmation. The caption stays as it was.
TEST(WaterworksForm, RowsThatWouldPriceNothingAreMarked) {
    using K = Waterworks_Kind;
    Global_Block g;
    g.Project_State = 2;
    // Checks a row and fills the given elements directly in the block, before the form opens; r
    // counts from 0 and the flags from 1.
    auto row = [&](K kind, int r, std::initializer_list<std::pair<int, double>> values) {
        Waterworks_Row_Flags(g, kind)[static_cast<std::size_t>(r + 1)] = 1;
        for (const auto& [e, v] : values) Waterworks_Row(g, kind, r)[static_cast<std::size_t>(e)] = v;
    };
    row(K::Drainage_Channel, 0, {{1, 1}, {2, 2}, {3, 2}});                 // never confirmed
    row(K::Open_Channel, 0, {{1, 1}, {2, 1.5}, {3, 1}, {4, 1}, {24, 1}});  // confirmed with a task
    row(K::Tunnel, 1, {{2, 350}, {4, 1}, {26, 1}});                        // confirmed, every task cleared
    // 26 is the task stored behind the mark. With design kind 2 it counts, so this single task
    // keeps the row unmarked.
    row(K::Pipeline, 1, {{2, 0.8}, {3, 2}, {25, 1}, {26, 1}});             // its last task alone
    row(K::Irrigation_Route, 2, {{1, 0}, {3, 1}});                         // no length
    Opened o(g, "Data_norin_sekkei_suiro");
    Data_norin_sekkei_suiro* form = waterworks_test::Form_Of(o);
    // The two texts tell the reasons apart: the first for a row without a confirmed mark, the
    // second for a confirmed row with no task that counts.
    const std::string never = "補正・作業項目入力が確定していないため、この行は計算されません";
    const std::string cleared = "作業項目がすべて外されているため、この行は計算されません";
    auto tip = [&](K kind, int r) { return form->Correction_Button(kind, r)->toolTip().toStdString(); };
    auto marked = [&](K kind, int r) { return app::Row_Button_Marked(form->Correction_Button(kind, r)); };
    EXPECT_EQ(tip(K::Drainage_Channel, 0), never);
    EXPECT_TRUE(marked(K::Drainage_Channel, 0));
    EXPECT_EQ(form->Correction_Button(K::Drainage_Channel, 0)->text(), "補　正");
    EXPECT_FALSE(marked(K::Open_Channel, 0));
    EXPECT_EQ(tip(K::Tunnel, 1), cleared);
    // The mark and the caption are independent: this row is confirmed and still marked.
    EXPECT_EQ(form->Correction_Button(K::Tunnel, 1)->text(), "入力済");
    EXPECT_FALSE(marked(K::Pipeline, 1));
    // Never confirmed either, but without a length it is not marked.
    EXPECT_FALSE(marked(K::Irrigation_Route, 2));
    for (int r = 0; r < 2; ++r) EXPECT_FALSE(marked(K::Pipeline_Route, r)) << "unticked row " << r;

    // The pipeline row at 基本設計: its last task is none of that stage's.
    const int pipe = Waterworks_Kind_Of(K::Pipeline).first_control + 1;
    // The form is not saved or reopened here: changing the combo has to update the mark at once,
    // from the controls as they stand.
    form->Combo1(pipe)->setCurrentIndex(1);
    EXPECT_EQ(tip(K::Pipeline, 1), cleared);
    form->Combo1(pipe)->setCurrentIndex(2);
    EXPECT_FALSE(marked(K::Pipeline, 1));
    // A length typed on the route row marks it; unticking the row, or clearing the length, takes it off.
    const int route = Waterworks_Kind_Of(K::Irrigation_Route).first_control + 2;
    // Index 11 + 2 = 13 is the route's third row. Its tick and length now both hold and no
    // confirmation does, so the first text appears.
    form->Text1(route)->setText("4");
    EXPECT_EQ(tip(K::Irrigation_Route, 2), never);
    form->Check1(route)->setChecked(false);
    EXPECT_FALSE(marked(K::Irrigation_Route, 2));
    form->Check1(route)->setChecked(true);
    // The length stayed in its box while the row was unticked, so ticking the row again is enough
    // to bring the mark back.
    EXPECT_TRUE(marked(K::Irrigation_Route, 2));
    form->Text1(route)->setText("");
    EXPECT_FALSE(marked(K::Irrigation_Route, 2));

    // Confirmed in its dialog as it opens (every task ticked), the drainage row loses its mark.
    form->Correction_Button(K::Drainage_Channel, 0)->click();
    auto dialog = waterworks_test::Make_Dialog(g, K::Drainage_Channel);
    // OK sets the row's mark and stores the ticked tasks, which ends both reasons; the form, still
    // open, has to take over the new caption and drop the tooltip.
    dialog->Command1(0)->click();
    EXPECT_EQ(form->Correction_Button(K::Drainage_Channel, 0)->text(), "入力済");
    EXPECT_FALSE(marked(K::Drainage_Channel, 0));
    EXPECT_TRUE(form->Correction_Button(K::Drainage_Channel, 0)->toolTip().isEmpty());
}
