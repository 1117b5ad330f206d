// The farmland consolidation and upland irrigation forms: which controls feed which elements, what a new
// project stores, the correction factors, the edition switches, "全チェック", the Enter chains and the hidden
// buttons.
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>
#include <span>

#include "norin_sekkei_test_support.h"

using namespace valkaro;
using norin_sekkei_test::Opened;

namespace {

// These strings serve three ways: they open a form through Opened, pick its record in Record_Of,
// and are compared with what the frame reports as the next form shown.
const char* const Hojyou = "Data_norin_sekkei_hojyou";
const char* const Hojyou1 = "Data_norin_sekkei_hojyou1";
const char* const Kangai = "Data_norin_sekkei_kangai";
const char* const Kangai1 = "Data_norin_sekkei_kangai1";
// The capital A in "DAta" sets this key apart from the other four. It is used exactly as spelled,
// so a change here must match the name the form goes by elsewhere.
const char* const Kangai2 = "DAta_norin_sekkei_kangai2";
const char* const All_Forms[] = {Hojyou, Hojyou1, Kangai, Kangai1, Kangai2};

// The three runs of a form's record, whatever their sizes.
struct Runs {
    // The spans are views into the block's own arrays, not copies. Writing through them changes
    // the block, and a Runs taken before a form opens shows what the form stored after it closed.
    // The block must outlive them.
    std::span<std::int16_t> sel;
    std::span<double> val, val2;
};
// The names are compared by content, since form is a std::string. Any name that matches none of
// the four tests falls through to the Kangai2 record, so a sixth form needs its own line above the
// last return.
Runs Record_Of(Global_Block& g, const std::string& form) {
    if (form == Hojyou) return {g.NSEKI_HOJYOU.I1, g.NSEKI_HOJYOU.D1, g.NSEKI_HOJYOU.D2};
    if (form == Hojyou1) return {g.NSEKI_HOJYOU1_2.I1, g.NSEKI_HOJYOU1_2.D1, g.NSEKI_HOJYOU1_2.D2};
    if (form == Kangai) return {g.NSEKI_KANGAI_1.I1, g.NSEKI_KANGAI_1.D1, g.NSEKI_KANGAI_1.D2};
    if (form == Kangai1) return {g.NSEKI_KANGAI11.I1, g.NSEKI_KANGAI11.D1, g.NSEKI_KANGAI11.D2};
    return {g.NSEKI_KANGAI21.I1, g.NSEKI_KANGAI21.D1, g.NSEKI_KANGAI21.D2};
}

// Fills every element of the three runs with a mark of its own.
void Mark_All(Runs r) {
    // Element 0 is left alone because the forms' elements count from 1. The base differs per run,
    // so while i is below 100 a mark tells both its run and its place: sel[3] is 503, val[3] is
    // 603 and val2[3] is 703.
    for (std::size_t i = 1; i < r.sel.size(); ++i) r.sel[i] = static_cast<std::int16_t>(500 + i);
    for (std::size_t i = 1; i < r.val.size(); ++i) r.val[i] = 600 + static_cast<double>(i);
    for (std::size_t i = 1; i < r.val2.size(); ++i) r.val2[i] = 700 + static_cast<double>(i);
}

// Finds a tick box by what the user reads rather than by its object name. The caption must match
// in full; the first match is returned, and nullptr when there is none, so the caller has to
// check.
QCheckBox* Check_Captioned(Opened& o, const QString& caption) {
    for (QCheckBox* b : o.form->findChildren<QCheckBox*>())
        if (b->text() == caption) return b;
    return nullptr;
}

}  // namespace

// A new project closed at once: 0 in the ticks and quantities the form writes, 1 in its corrections, and
// every element it does not write as the file gave it.
TEST(NorinSekkeiRows, NewProjectAndElementsNotWritten) {
    struct Case {
        const char* form;
        int sel, val, val2;  // elements 1 to these are written
    };
    // The counts differ where a form stores more than its steps. Hojyou has 53 steps plus the
    // slope and two options in Val 54 to 56. Kangai has 28 steps plus four condition ticks in Sel
    // 29 to 32.
    const Case cases[] = {{Hojyou, 53, 56, 53},
                          {Hojyou1, 41, 44, 41},
                          {Kangai, 32, 28, 28},
                          {Kangai1, 50, 46, 46},
                          {Kangai2, 32, 28, 28}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        Global_Block g = norin_sekkei_test::Block();
        // Taken before the form opens and read again after it closes; this works because the spans
        // look straight into g.
        const Runs r = Record_Of(g, c.form);
        // Beyond the written elements a mark; inside them 0, as in a new project.
        Mark_All(r);
        // Zeroing the written part makes the record count as new, although marks remain in any
        // elements beyond it. The corrections are expected to come back as 1, so those marks must
        // not make the form treat the record as filled.
        for (int i = 1; i <= c.sel; ++i) r.sel[static_cast<std::size_t>(i)] = 0;
        for (int i = 1; i <= c.val; ++i) r.val[static_cast<std::size_t>(i)] = 0;
        for (int i = 1; i <= c.val2; ++i) r.val2[static_cast<std::size_t>(i)] = 0;
        {
            // The inner scope destroys the opened form before the record is checked, so the loops
            // below see the final state of g.
            Opened o(g, c.form);
            o.Close();
        }
        // Walks the whole run, not just the written part, so a form that writes one element too
        // many fails too. For Kangai, Sel 32 must be 0, and a 33rd element, if there is one, must
        // still be 533.
        for (std::size_t i = 1; i < r.sel.size(); ++i)
            EXPECT_EQ(r.sel[i], static_cast<int>(i) <= c.sel ? 0 : 500 + static_cast<int>(i)) << "Sel " << i;
        for (std::size_t i = 1; i < r.val.size(); ++i)
            EXPECT_EQ(r.val[i], static_cast<int>(i) <= c.val ? 0 : 600.0 + static_cast<double>(i))
                << "Val " << i;
        // The corrections went in as 0 and must come out as 1, the neutral factor, even though
        // nobody typed anything.
        for (std::size_t i = 1; i < r.val2.size(); ++i)
            EXPECT_EQ(r.val2[i], static_cast<int>(i) <= c.val2 ? 1 : 700.0 + static_cast<double>(i))
                << "Val2 " << i;
    }
}

// Row controls and the elements they feed, at the ends of each control array.
TEST(NorinSekkeiRows, ControlsAndTheirElements) {
    struct Case {
        const char* form;
        const char *tick, *quantity, *correction;
        int sel, val, val2;
    };
    // In Hojyou one correction array runs through all the steps while ticks and quantities restart
    // with each group. Check1 has 12 boxes and Check2 has 14, so Check3(11) is step 12 + 14 + 11 +
    // 1 = 38, and its correction box is Text5(37), because controls count from 0 and elements from
    // 1.
    const Case cases[] = {
        {Hojyou, "Check1(0)", "Text1(0)", "Text5(0)", 1, 1, 1},
        {Hojyou, "Check1(11)", "Text1(11)", "Text5(11)", 12, 12, 12},
        {Hojyou, "Check2(0)", "Text2(0)", "Text5(12)", 13, 13, 13},
        {Hojyou, "Check3(11)", "Text3(11)", "Text5(37)", 38, 38, 38},
        {Hojyou, "Check4(14)", "Text4(14)", "Text5(52)", 53, 53, 53},
        {Hojyou1, "Check1(31)", "Text1(31)", "Text2(31)", 32, 32, 32},
        {Hojyou1, "Check1(22)", "Text1(22)", "Text2(22)", 23, 23, 23},
        // The further step n: Sel(33 + n), Val(36 + n), Val2(33 + n).
        {Hojyou1, "Check2(0)", "Text3(0)", "Text4(0)", 34, 37, 34},
        {Hojyou1, "Check2(4)", "Text3(4)", "Text4(4)", 38, 41, 38},
        {Hojyou1, "Check2(7)", "Text3(7)", "Text4(7)", 41, 44, 41},
        {Kangai, "Check1(8)", "Text1(8)", "Text4(8)", 9, 9, 9},
        {Kangai, "Check2(10)", "Text2(10)", "Text4(19)", 20, 20, 20},
        {Kangai, "Check3(7)", "Text3(7)", "Text4(27)", 28, 28, 28},
        {Kangai1, "Check2(10)", "Text2(10)", "Text5(22)", 23, 23, 23},
        {Kangai1, "Check3(0)", "Text3(0)", "Text5(23)", 24, 24, 24},
        {Kangai1, "Check4(10)", "Text4(10)", "Text5(45)", 46, 46, 46},
        {Kangai2, "Check1(24)", "Text1(24)", "Text2(24)", 25, 25, 25},
        // The later steps: Sel(30..32), Val and Val2 (26..28).
        {Kangai2, "Check2(0)", "Text3(0)", "Text4(0)", 30, 26, 26},
        {Kangai2, "Check2(2)", "Text3(2)", "Text4(2)", 32, 28, 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.tick);
        Global_Block g = norin_sekkei_test::Block();
        {
            Opened o(g, c.form);
            // The three values differ from one another, so a tick, quantity or correction stored
            // in another's place would show up in the checks below.
            o.Set(c.tick, "1");
            o.Set(c.quantity, "12.5");
            o.Set(c.correction, "0.8");
            o.Close();
        }
        const Runs r = Record_Of(g, c.form);
        EXPECT_EQ(r.sel[static_cast<std::size_t>(c.sel)], 1);
        EXPECT_EQ(r.val[static_cast<std::size_t>(c.val)], 12.5);
        EXPECT_EQ(r.val2[static_cast<std::size_t>(c.val2)], 0.8);
        // A second form on the same block proves the way back: loading must read the same elements
        // that storing wrote, and must show 12.5 and 0.8 in the form they were typed.
        Opened o(g, c.form);
        EXPECT_EQ(o.Shown(c.tick), "1");
        EXPECT_EQ(o.Shown(c.quantity), "12.5");
        EXPECT_EQ(o.Shown(c.correction), "0.8");
    }
    // The rows named by their captions in the detailed consolidation form.
    for (const auto& [caption, sel] : {std::pair{"11-1)工事費積算", 32}, std::pair{"6-2)数量計算", 23}}) {
        Global_Block g = norin_sekkei_test::Block();
        {
            Opened o(g, Hojyou1);
            // These two captions belong to Check1(31) and Check1(22) of the table above. Looking
            // them up by text ties the wording on screen to the element, so swapped captions fail
            // here although the control names still fit.
            QCheckBox* box = Check_Captioned(o, caption);
            // Stops the test at a caption that is not found, because the next line would
            // dereference a null pointer.
            ASSERT_TRUE(box) << caption;
            box->setChecked(true);
            o.Close();
        }
        // Checks all 41 ticks, so a box that also sets a neighbouring step fails as well.
        for (int i = 1; i <= 41; ++i)
            EXPECT_EQ(g.NSEKI_HOJYOU1_2.I1[i], i == sel ? 1 : 0) << caption << " " << i;
    }
}

// The slope, the bridge options and the condition boxes.
TEST(NorinSekkeiRows, SlopeOptionsAndConditions) {
    struct Case {
        const char* form;
        const char* control;
        // Returns double so that one table can hold both kinds of element: the consolidation forms
        // keep these values in the D1 run, the irrigation forms keep their condition ticks in the
        // 16-bit I1 run.
        std::function<double(const Global_Block&)> element;
    };
    // The position of the extra elements differs per form. In Hojyou, Kangai and Kangai1 they
    // follow the last step, but in Hojyou1 they are D1 34 to 36, ahead of the further steps'
    // quantities, and in Kangai2 they are I1 26 to 29, ahead of the later steps' ticks.
    const Case cases[] = {
        {Hojyou, "Text4(15)", [](const Global_Block& g) { return g.NSEKI_HOJYOU.D1[54]; }},
        {Hojyou, "Check5(0)", [](const Global_Block& g) { return g.NSEKI_HOJYOU.D1[55]; }},
        {Hojyou, "Check5(1)", [](const Global_Block& g) { return g.NSEKI_HOJYOU.D1[56]; }},
        {Hojyou1, "Text1(33)", [](const Global_Block& g) { return g.NSEKI_HOJYOU1_2.D1[34]; }},
        {Hojyou1, "Check5(0)", [](const Global_Block& g) { return g.NSEKI_HOJYOU1_2.D1[35]; }},
        {Hojyou1, "Check5(1)", [](const Global_Block& g) { return g.NSEKI_HOJYOU1_2.D1[36]; }},
        {Kangai, "Check4(0)", [](const Global_Block& g) { return g.NSEKI_KANGAI_1.I1[29]; }},
        {Kangai, "Check4(3)", [](const Global_Block& g) { return g.NSEKI_KANGAI_1.I1[32]; }},
        {Kangai1, "Check5(0)", [](const Global_Block& g) { return g.NSEKI_KANGAI11.I1[47]; }},
        {Kangai1, "Check5(3)", [](const Global_Block& g) { return g.NSEKI_KANGAI11.I1[50]; }},
        {Kangai2, "Check5(0)", [](const Global_Block& g) { return g.NSEKI_KANGAI21.I1[26]; }},
        {Kangai2, "Check5(3)", [](const Global_Block& g) { return g.NSEKI_KANGAI21.I1[29]; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.control);
        Global_Block g = norin_sekkei_test::Block(1);  // the edition that enables every one of them
        {
            Opened o(g, c.form);
            // The control's name decides what is entered: a Text box gets 25, a Check box is
            // ticked. The expectation below uses the same test and must change along with it.
            o.Set(c.control, std::string(c.control).starts_with("Text") ? "25" : "1");
            o.Close();
        }
        EXPECT_EQ(c.element(g), std::string(c.control).starts_with("Text") ? 25 : 1);
    }
}

// The correction boxes of the five forms, typed into as the estimator types: a factor of 0 (however it is
// typed) would price its step at 1 with its other factors dropped, so it is refused where it is typed, told,
// and the box keeps the figure it held; an emptied box is the neutral 1; any other number is stored as typed,
// a negative one included, and shown so at the next visit.
TEST(NorinSekkeiRows, CorrectionFactorsAsTyped) {
    struct Box {
        const char* form;
        const char* correction;
        std::size_t k;  // the step's correction element
    };
    // Covers both ends of the correction arrays. In Hojyou1 and Kangai2 the later steps have a
    // correction array of their own, Text4, so Text4(7) is element 41 and Text4(2) is element 28.
    const Box boxes[] = {{Hojyou, "Text5(0)", 1},   {Hojyou, "Text5(52)", 53}, {Hojyou1, "Text2(0)", 1},
                         {Hojyou1, "Text4(7)", 41}, {Kangai, "Text4(27)", 28}, {Kangai1, "Text5(45)", 46},
                         {Kangai2, "Text2(0)", 1},  {Kangai2, "Text4(2)", 28}};
    struct Typed {
        const char* text;
        // The value expected in the record once the form has closed. For a refused entry it is 1,
        // because the block starts as a new project and the box held 1 before the typing.
        double stored;
        const char* message;  // nullptr: none
    };
    // The zeros are written in several ways because the refusal goes by value and not by text:
    // 0.00, -0 and a full-width zero all count as 0, and the message quotes what was typed. 0.001
    // is the counterpart: small but not zero, so it must be stored without being rounded away.
    const Typed typed[] = {
        {"0", 1,
         "「0」は補正に入力できません（補正 0 では計算できません）。補正しない場合は 1 を入力して下さい。"},
        {"0.00", 1,
         "「0.00」は補正に入力できません（補正 0 では計算できません）。補正しない場合は 1 "
         "を入力して下さい。"},
        {"-0", 1,
         "「-0」は補正に入力できません（補正 0 では計算できません）。補正しない場合は 1 を入力して下さい。"},
        {"０", 1,
         "「０」は補正に入力できません（補正 0 では計算できません）。補正しない場合は 1 を入力して下さい。"},
        {"abc", 1, "「abc」は数値ではありません。数値を入力して下さい。"},
        {"", 1, nullptr},
        {"0.8", 0.8, nullptr},
        {"-0.5", -0.5, nullptr},
        {"0.001", 0.001, nullptr},
    };
    for (const Box& b : boxes) {
        for (const Typed& t : typed) {
            // Leaving a box by Tab and by Enter must lead to the same check, so each entry is
            // tried both ways, on a fresh block each time.
            for (const bool enter : {false, true}) {
                SCOPED_TRACE(std::string(b.form) + " " + b.correction + " \"" + t.text + "\"" +
                             (enter ? " Enter" : " Tab"));
                Global_Block g = norin_sekkei_test::Block();
                const test_support::Typed_Outcome out = test_support::Type_Into<&norin_sekkei_test::Register>(
                    g, b.form, b.correction, QString::fromUtf8(t.text), enter);
                EXPECT_EQ(Record_Of(g, b.form).val2[b.k], t.stored);
                if (t.message) {
                    // The count is asserted before messages[0] is read, and it also shows that a
                    // refusal is told once and not a second time when the form closes.
                    ASSERT_EQ(out.messages.size(), 1u);
                    EXPECT_EQ(out.messages[0], QString::fromUtf8(t.message));
                    // The refused text is gone from the box and the former figure is back, so the
                    // user sees the same value that gets stored.
                    EXPECT_EQ(out.shown, "1");
                } else {
                    // An emptied box lands here too: it becomes 1 without any message, unlike a
                    // typed 0, which is also stored as 1 but is reported.
                    EXPECT_TRUE(out.messages.empty());
                }
                // Leaves out the refused and the emptied entries, whose text is not what comes
                // back. For 0.8, -0.5 and 0.001 the reopened form must show the very text that was
                // typed.
                if (t.stored != 1) {
                    Opened o(g, b.form);
                    EXPECT_EQ(o.Shown(b.correction), QString::fromUtf8(t.text));
                }
            }
        }
    }
}

// A record that holds anything shows each stored factor as stored, a 0 too, and a visit without edits stores
// every one back as it was; only a record nothing was stored in yet (a new project's) shows its 0s as the
// neutral 1 it stores. A stored quantity below 0 shows as stored and is kept, as the estimate names it.
TEST(NorinSekkeiRows, StoredFactorsAndQuantitiesComeBackAsStored) {
    struct Boxes {
        const char* form;
        const char *quantity, *correction;
        std::size_t k;  // the step's elements
    };
    const Boxes boxes[] = {{Hojyou, "Text1(0)", "Text5(0)", 1},   {Hojyou1, "Text1(0)", "Text2(0)", 1},
                           {Hojyou1, "Text3(7)", "Text4(7)", 41}, {Kangai, "Text1(0)", "Text4(0)", 1},
                           {Kangai1, "Text1(0)", "Text5(0)", 1},  {Kangai2, "Text1(0)", "Text2(0)", 1}};
    for (const Boxes& b : boxes) {
        SCOPED_TRACE(b.form);
        Global_Block g = norin_sekkei_test::Block();
        Runs r = Record_Of(g, b.form);
        // Even elements get 1.25 and odd ones 0. The 1.25s make this a record that holds
        // something, so its zeros must stay 0 and must not turn into 1 as they do in a new
        // project.
        for (std::size_t i = 1; i < r.val2.size(); ++i) r.val2[i] = i % 2 ? 0 : 1.25;
        // Every k in the table is odd and so already 0; this line keeps the check of the shown "0"
        // valid if a row with an even k is added.
        r.val2[b.k] = 0;
        // Step 41 of Hojyou1 keeps its quantity in Val 44, because the slope and the two options
        // take Val 34 to 36 and push the later quantities up by three. Elsewhere in this table the
        // quantity and the correction share one index.
        const std::size_t quantity = b.form == std::string(Hojyou1) && b.k == 41 ? 44 : b.k;
        r.val[quantity] = -2;
        // A real copy is needed here: r looks into g, so comparing r with itself after the visit
        // would prove nothing.
        const std::vector<double> factors(r.val2.begin(), r.val2.end());
        {
            Opened o(g, b.form);
            EXPECT_EQ(o.Shown(b.correction), "0");
            EXPECT_EQ(o.Shown(b.quantity), "-2");
            o.Close();
        }
        // Compares the full run, including elements without a step, so neither a 0 turned into 1
        // nor a changed neighbour passes.
        for (std::size_t i = 1; i < r.val2.size(); ++i) EXPECT_EQ(r.val2[i], factors[i]) << i;
        EXPECT_EQ(r.val[quantity], -2);
    }
}

// The edition switches of the two detailed forms: enabled and hidden boxes and the captions.
TEST(NorinSekkeiRows, EditionSwitches) {
    struct Case {
        const char* form;
        int year;
        std::vector<const char*> enabled, disabled, hidden;
        const char* last_tick;
        QString last_caption;
        const char* unit_of_last;  // the unit label's text
    };
    // Editions 17 and 2 switch Hojyou1 the same way and edition 1 reverses it: the further steps
    // are disabled, while the options and the slope box become usable. Text1(33) is hidden, not
    // merely disabled, in the later editions.
    const Case cases[] = {
        {Hojyou1,
         17,
         {"Check2(0)", "Text3(7)", "Text4(7)", "Label3(0)"},
         {"Check5(0)", "Check5(1)"},
         {"Text1(33)"},
         "Check1(32)",
         "12-1)照査",
         "(1式)"},
        {Hojyou1, 2, {"Check2(7)"}, {"Check5(1)"}, {"Text1(33)"}, "Check1(32)", "12-1)照査", "(1式)"},
        {Hojyou1,
         1,
         {"Check5(0)", "Check5(1)", "Text1(33)"},
         {"Check2(0)", "Text3(0)", "Label3(3)", "Text4(7)"},
         {},
         "Check1(32)",
         "12-1)点検照査とりまとめ",
         "(ha)"},
        {Kangai2,
         17,
         {"Check2(0)", "Text3(2)", "Text4(1)"},
         {"Check5(0)", "Check5(3)"},
         {},
         "Check1(24)",
         "10-1)照査",
         "(1式)"},
        {Kangai2,
         1,
         {"Check5(0)", "Check5(3)"},
         {"Check2(0)", "Text3(1)", "Label3(2)", "Text4(2)"},
         {},
         "Check1(24)",
         "12-1)点検照査とりまとめ",
         "ha"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + std::to_string(c.year));
        Global_Block g = norin_sekkei_test::Block(c.year);
        Opened o(g, c.form);
        // isVisible is false for each child of a window that has not been shown, so without this
        // call the checks for hidden boxes would pass whatever the form did.
        o.form->show();
        for (const char* n : c.enabled) EXPECT_TRUE(o.Find<QWidget>(n)->isEnabled()) << n;
        for (const char* n : c.disabled) EXPECT_FALSE(o.Find<QWidget>(n)->isEnabled()) << n;
        for (const char* n : c.hidden) EXPECT_FALSE(o.Find<QWidget>(n)->isVisible()) << n;
        EXPECT_EQ(o.Check(c.last_tick)->text(), c.last_caption);
        // The unit label beside the last step's quantity box.
        const QLineEdit* quantity = o.Text(c.form == std::string(Hojyou1) ? "Text1(32)" : "Text1(24)");
        // The unit label is reached through the layout instead of by name: the quantity box's cell
        // is looked up in its parent's grid and the label is taken from the next column of the
        // same row. Moving the label to another column breaks this lookup.
        const QWidget* frame = quantity->parentWidget();
        auto* grid = qobject_cast<QGridLayout*>(frame->layout());
        ASSERT_TRUE(grid);
        int row = 0, column = 0, rs = 0, cs = 0;
        grid->getItemPosition(grid->indexOf(quantity), &row, &column, &rs, &cs);
        auto* unit = qobject_cast<QLabel*>(grid->itemAtPosition(row, column + 1)->widget());
        ASSERT_TRUE(unit);
        EXPECT_EQ(unit->text(), c.unit_of_last);
    }
}

// Hidden and disabled boxes keep what the record holds: they are loaded and stored back.
TEST(NorinSekkeiRows, SwitchedOffBoxesKeepTheirValues) {
    // In this edition the slope box of Hojyou1 is hidden, and its options and the conditions of
    // Kangai2 are disabled. Each gets a value that a form which skipped or cleared them on storing
    // would lose.
    Global_Block g = norin_sekkei_test::Block(17);
    g.NSEKI_HOJYOU1_2.D1[34] = 25;
    g.NSEKI_HOJYOU1_2.D1[35] = 1;
    g.NSEKI_HOJYOU1_2.D1[36] = 1;
    g.NSEKI_KANGAI21.I1[27] = 1;
    for (const char* form : {Hojyou1, Kangai2}) {
        Opened o(g, form);
        o.Close();
    }
    EXPECT_EQ(g.NSEKI_HOJYOU1_2.D1[34], 25);
    EXPECT_EQ(g.NSEKI_HOJYOU1_2.D1[35], 1);
    EXPECT_EQ(g.NSEKI_HOJYOU1_2.D1[36], 1);
    EXPECT_EQ(g.NSEKI_KANGAI21.I1[27], 1);

    // The opposite case: edition 1 disables the further steps. Sel 36, Val 39 and Val2 36 all
    // belong to further step 2 of Hojyou1 (33, 36 and 33 plus 3, counting from 1), and Sel 31 and
    // Val 27 to the middle one of the three later steps of Kangai2.
    Global_Block old = norin_sekkei_test::Block(1);
    old.NSEKI_HOJYOU1_2.I1[36] = 1;
    old.NSEKI_HOJYOU1_2.D1[39] = 4.5;
    old.NSEKI_HOJYOU1_2.D2[36] = 1.2;
    old.NSEKI_KANGAI21.I1[31] = 1;
    old.NSEKI_KANGAI21.D1[27] = 3;
    for (const char* form : {Hojyou1, Kangai2}) {
        Opened o(old, form);
        o.Close();
    }
    EXPECT_EQ(old.NSEKI_HOJYOU1_2.I1[36], 1);
    EXPECT_EQ(old.NSEKI_HOJYOU1_2.D1[39], 4.5);
    EXPECT_EQ(old.NSEKI_HOJYOU1_2.D2[36], 1.2);
    EXPECT_EQ(old.NSEKI_KANGAI21.I1[31], 1);
    EXPECT_EQ(old.NSEKI_KANGAI21.D1[27], 3);
}

// "全チェック" per form and edition: the boxes it ticks, and those it leaves as they were.
TEST(NorinSekkeiRows, CheckAll) {
    struct Case {
        const char* form;
        int year;
        int steps;  // Check arrays hold the steps; the count of their boxes
        std::vector<const char*> ticked, unchanged;
    };
    // Disabled steps are not treated alike. In edition 1 the button still ticks the disabled
    // Check2 boxes of Hojyou1 but leaves those of Kangai2 as they are. In Kangai and Kangai1 the
    // fourth condition box is left out while the other three are ticked.
    const Case cases[] = {
        {Hojyou, 17, 53, {"Check4(14)"}, {"Check5(0)", "Check5(1)"}},
        {Hojyou1, 17, 33, {"Check2(0)", "Check2(7)"}, {"Check5(0)", "Check5(1)"}},
        {Hojyou1, 1, 33, {"Check2(0)", "Check2(7)"}, {"Check5(0)", "Check5(1)"}},
        {Kangai, 17, 28, {"Check3(7)", "Check4(0)", "Check4(1)", "Check4(2)"}, {"Check4(3)"}},
        {Kangai1, 17, 46, {"Check4(10)", "Check5(0)", "Check5(1)", "Check5(2)"}, {"Check5(3)"}},
        {Kangai2, 17, 25, {"Check1(24)", "Check2(0)", "Check2(1)", "Check2(2)"}, {"Check5(0)", "Check5(3)"}},
        {Kangai2, 1, 25, {"Check1(24)", "Check5(0)", "Check5(3)"}, {"Check2(0)", "Check2(2)"}},
    };
    for (const Case& c : cases) {
        // The boxes that should be left alone are tried both cleared and ticked beforehand. With
        // one state only, a button that always cleared or always ticked them could pass.
        for (const char* state : {"0", "1"}) {
            SCOPED_TRACE(std::string(c.form) + " " + std::to_string(c.year) + " " + state);
            Global_Block g = norin_sekkei_test::Block(c.year);
            Opened o(g, c.form);
            for (const char* n : c.unchanged) o.Set(n, state);
            o.form->findChild<QPushButton*>("Command2")->click();
            // Counts ticked boxes whose caption begins with a step number such as "11-1)", which
            // leaves out options and conditions captioned without one.
            int ticked_steps = 0;
            for (QCheckBox* b : o.form->findChildren<QCheckBox*>())
                if (b->isChecked() && QRegularExpression(R"(^\d+-\d+\))").match(b->text()).hasMatch())
                    ++ticked_steps;
            // A lower bound and not an exact count, because ticked boxes outside the main steps
            // may have numbered captions too.
            EXPECT_GE(ticked_steps, c.steps);
            for (const char* n : c.ticked) EXPECT_EQ(o.Shown(n), "1") << n;
            for (const char* n : c.unchanged) EXPECT_EQ(o.Shown(n), state) << n;
            // The button must touch ticks only: in a new project quantity boxes are still empty
            // and correction boxes still show 1 afterwards.
            for (QLineEdit* box : o.form->findChildren<QLineEdit*>())
                EXPECT_TRUE(box->text().isEmpty() || box->text() == "1") << box->objectName().toStdString();
        }
    }
    // Ticked further steps that are disabled are stored as 1.
    Global_Block g = norin_sekkei_test::Block(1);
    {
        Opened o(g, Hojyou1);
        o.form->findChild<QPushButton*>("Command2")->click();
        o.Close();
    }
    // Elements 34 to 41 belong to the further steps, which are disabled in edition 1. Being
    // disabled does not keep their ticks from being stored.
    for (int i = 1; i <= 41; ++i) EXPECT_EQ(g.NSEKI_HOJYOU1_2.I1[i], 1) << i;
}

// Enter chains (quantity and correction boxes, never meeting), and which boxes select their text on focus.
TEST(NorinSekkeiRows, EnterChainsAndSelectAll) {
    struct Step {
        const char* form;
        int year;
        const char* from;
        const char* to;  // `from` itself: the focus stays
        bool selects;
    };
    // The chains follow the steps and not the control arrays. In edition 17 of Hojyou1, Enter goes
    // from Text1(7) to Text3(0), and from Text3(1) back to Text1(8); in edition 1, where Text3 is
    // disabled, Text1(7) leads straight to Text1(8). The chains of Kangai2 return to their first
    // box, while those of the other forms stop at the last one.
    const Step steps[] = {
        {Hojyou, 17, "Text1(11)", "Text2(0)", true},   {Hojyou, 17, "Text2(13)", "Text3(0)", true},
        {Hojyou, 17, "Text3(11)", "Text4(0)", true},   {Hojyou, 17, "Text4(14)", "Text4(15)", true},
        {Hojyou, 17, "Text4(15)", "Text4(15)", true},  {Hojyou, 17, "Text5(0)", "Text5(0)", false},
        {Hojyou1, 17, "Text1(7)", "Text3(0)", true},   {Hojyou1, 17, "Text3(1)", "Text1(8)", true},
        {Hojyou1, 17, "Text1(8)", "Text3(2)", true},   {Hojyou1, 17, "Text3(4)", "Text1(10)", true},
        {Hojyou1, 17, "Text1(10)", "Text3(5)", true},  {Hojyou1, 17, "Text3(5)", "Text1(11)", true},
        {Hojyou1, 17, "Text1(15)", "Text3(6)", true},  {Hojyou1, 17, "Text1(32)", "Text3(7)", true},
        {Hojyou1, 17, "Text3(7)", "Text3(7)", true},   {Hojyou1, 17, "Text2(7)", "Text4(0)", true},
        {Hojyou1, 17, "Text4(7)", "Text4(7)", true},   {Hojyou1, 1, "Text1(7)", "Text1(8)", true},
        {Hojyou1, 1, "Text1(32)", "Text1(33)", true},  {Hojyou1, 1, "Text1(33)", "Text1(33)", true},
        {Hojyou1, 1, "Text2(32)", "Text2(32)", true},  {Kangai, 17, "Text1(8)", "Text2(0)", true},
        {Kangai, 17, "Text2(10)", "Text3(0)", true},   {Kangai, 17, "Text3(7)", "Text3(7)", true},
        {Kangai, 17, "Text4(0)", "Text4(1)", true},    {Kangai, 17, "Text4(27)", "Text4(27)", true},
        {Kangai1, 17, "Text1(11)", "Text2(0)", true},  {Kangai1, 17, "Text2(10)", "Text3(0)", true},
        {Kangai1, 17, "Text3(11)", "Text4(0)", true},  {Kangai1, 17, "Text4(10)", "Text4(10)", true},
        {Kangai1, 17, "Text5(45)", "Text5(45)", true}, {Kangai2, 17, "Text1(1)", "Text3(0)", true},
        {Kangai2, 17, "Text3(0)", "Text1(2)", true},   {Kangai2, 17, "Text1(7)", "Text3(1)", true},
        {Kangai2, 17, "Text3(1)", "Text1(8)", true},   {Kangai2, 17, "Text3(2)", "Text1(0)", true},
        {Kangai2, 17, "Text4(2)", "Text2(0)", true},   {Kangai2, 1, "Text1(1)", "Text1(2)", true},
        {Kangai2, 1, "Text1(24)", "Text1(0)", true},   {Kangai2, 1, "Text2(24)", "Text2(0)", true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.form) + " " + std::to_string(s.year) + " " + s.from);
        Global_Block g = norin_sekkei_test::Block(s.year);
        Opened o(g, s.form);
        // Qt gives keyboard focus only within an active window, so this has to come before both
        // the selection check and the key press.
        norin_sekkei_test::Activate(o);
        EXPECT_EQ(norin_sekkei_test::Selects_On_Focus(o, s.from), s.selects);
        // Key_From yields the name of the box that has the focus afterwards, so a chain's end is
        // expressed by a target equal to the start.
        EXPECT_EQ(norin_sekkei_test::Key_From(o, s.from), s.to);
    }
}

// Keys, tree paths, captions and the hidden buttons with the forms they show.
TEST(NorinSekkeiRows, KeysPathsAndHiddenButtons) {
    struct Case {
        const char* form;
        const char* caption;
        const char* key;
        const char* group;
        const char *next, *back;  // what next and back show after storing
    };
    // The rows form one path: each form's next is the row below and its back is the row above. It
    // leaves this group only at the first row's back, and the last row has no next, which is
    // written as an empty string.
    const Case cases[] = {
        {Hojyou, "農林　ほ場整備", "ae12n1", "e12n", Hojyou1, "Data_norin_sekkei_zousei"},
        {Hojyou1, "農林　ほ場整備　　実施設計", "ae12n2", "e12n", Kangai, Hojyou},
        {Kangai, "農林　畑地かんがい施設", "ae11n1", "e11n", Kangai1, Hojyou1},
        {Kangai1, "農林　畑地かんがい施設　基本設計", "ae11n2", "e11n", Kangai2, Kangai},
        {Kangai2, "農林　畑地かんがい施設　実施設計", "ae11n3", "e11n", "", Kangai1},
    };
    // The order is that of the button index: 0 next, 1 cancel, 2 back, 3 end. The tests click by
    // this index.
    const QString captions[] = {"次　へ", "キャンセル", "戻　る", "終　了"};
    for (const Case& c : cases) {
        // Index 1 is left out because cancelling must not store, and the checks below expect
        // stored values; the last test covers it.
        for (int button : {0, 2, 3}) {
            SCOPED_TRACE(std::string(c.form) + " " + std::to_string(button));
            Global_Block g = norin_sekkei_test::Block();
            Opened o(g, c.form);
            o.form->show();
            EXPECT_EQ(o.form->windowTitle(), c.caption);
            EXPECT_EQ(g.Current_Form_Code, c.key);
            for (const char* node : {"norin", "nseke", c.group, c.key})
                EXPECT_TRUE(o.frame.marks[node]) << node;
            // Together with the loop above this pins the marks exactly: the four expected nodes
            // are marked and no other node has an entry.
            EXPECT_EQ(o.frame.marks.size(), 4u);
            ASSERT_EQ(o.form->Command1_Count(), 4);
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(o.form->Command1(i)->text(), captions[i]);
                // The form itself is shown at this point, so a button that is not visible has been
                // hidden on its own account. It still reacts to Click below.
                EXPECT_FALSE(o.form->Command1(i)->isVisible());
            }
            EXPECT_EQ(o.form->Form_Spec().narrow_width, 16000);
            // Text1(0) feeds Val 1 on all five forms, so one control and one element serve for the
            // whole table.
            o.Set("Text1(0)", "3");
            o.Click(button);
            EXPECT_FALSE(o.form);
            EXPECT_EQ(Record_Of(g, c.form).val[1], 3);
            EXPECT_EQ(o.frame.flag_updates, 1);
            // Button 3 closes the form after storing and opens nothing, so its target is empty,
            // just as for next on the last form.
            const std::string target = button == 0 ? c.next : button == 2 ? c.back : "";
            EXPECT_EQ(o.frame.shown,
                      target.empty() ? std::vector<std::string>{} : std::vector<std::string>{target});
            // Leaving the form must take the tree marks back: the entries may stay, but each must
            // be unmarked.
            for (const auto& [node, marked] : o.frame.marks) EXPECT_FALSE(marked) << node;
        }
    }
}

// Cancel stores nothing, whatever was typed or ticked.
TEST(NorinSekkeiRows, CancelStoresNothing) {
    for (const char* form : All_Forms) {
        SCOPED_TRACE(form);
        Global_Block g = norin_sekkei_test::Block();
        // Filling the record with marks, and not with zeros, means that any element written back
        // as 0, 1 or 3 would differ from its original.
        Mark_All(Record_Of(g, form));
        const Global_Block before = g;
        Opened o(g, form);
        // Fills each text box of the form, hidden and disabled ones included, so that anything
        // stored by mistake would show.
        for (QLineEdit* box : o.form->findChildren<QLineEdit*>()) box->setText("3");
        o.form->findChild<QPushButton*>("Command2")->click();
        o.Click(1);
        EXPECT_FALSE(o.form);
        // Record_Of needs a block it may modify, and before is const, so a second copy supplies
        // the spans for the comparison.
        Global_Block copy = before;
        const Runs a = Record_Of(g, form), b = Record_Of(copy, form);
        // Both sides come from the same form, so the runs are equally long and the three-iterator
        // form of std::equal is enough. Element 0 is compared here as well.
        EXPECT_TRUE(std::equal(a.sel.begin(), a.sel.end(), b.sel.begin()));
        EXPECT_TRUE(std::equal(a.val.begin(), a.val.end(), b.val.begin()));
        EXPECT_TRUE(std::equal(a.val2.begin(), a.val2.end(), b.val2.begin()));
    }
}
