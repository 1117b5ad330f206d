// The agricultural design conditions form and the farm road form: what they store, what they show again,
// the rules that switch their controls, and their keys.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "common/twips.h"
#include "norin_sekkei_test_support.h"

using namespace valkaro;
using norin_sekkei_test::Opened;

namespace {

const char* const Jyoken = "Data_norin_sekkei_jyoken";
const char* const Douro = "Data_norin_sekkei_douro";

}  // namespace

// A new project: the rate box starts at "20", the lists at their first rows once stored, every flag clear,
// and the surveying table set follows.
TEST(NorinSekkeiConditions, NewProjectStoresTheStartingValues) {
    Global_Block g = norin_sekkei_test::Block();
    g.JYOKEN.Table_Set_Choice() = "3";
    {
        Opened o(g, Jyoken);
        EXPECT_EQ(o.Shown("Text1(7)"), "20");
        o.Set("Combo1", "0");
        o.Set("Combo2", "0");
        o.Close();
    }
    EXPECT_EQ(g.SEKI_JYOKEN_1.D2[2], 20);
    EXPECT_EQ(g.SEKI_JYOKEN_1.D2[1], 0);
    EXPECT_EQ(g.SEKI_JYOKEN_1.D2[5], 0);
    EXPECT_EQ(g.JYOKEN.Table_Set_Choice(), "0");
    for (int i : {1, 3, 4}) EXPECT_EQ(g.SEKI_JYOKEN_1.D1[i], 0) << i;
    for (int i : {6, 7, 8, 9, 10}) EXPECT_EQ(g.SEKI_JYOKEN_1.D2[i], 0) << i;
}

// Edits and the elements they give: the agricultural meetings beside the general pair, the title into all
// nine slots, the table set into both records, the hidden boxes carried.
TEST(NorinSekkeiConditions, RoundTrips) {
    const auto general_meetings = [](Global_Block& g) {
        g.SEKI_JYOKEN_1.D2[3] = 1;
        g.SEKI_JYOKEN_1.D2[4] = 6;
    };
    test_support::Round_Trip<&norin_sekkei_test::Register>(Jyoken, general_meetings,
                                                           {{"Check1(3)", "1"}, {"Text1(8)", "4"}},
                                                           {{EL(SEKI_JYOKEN_1.D2[9]), 1},
                                                            {EL(SEKI_JYOKEN_1.D2[8]), 4},
                                                            {EL(SEKI_JYOKEN_1.D2[3]), 1},
                                                            {EL(SEKI_JYOKEN_1.D2[4]), 6}},
                                                           {{"Check1(3)", "1"}, {"Text1(8)", "4"}});
    // The computer-usage fee ticked on the general form and a desired price stay through a visit.
    const auto general_flags = [](Global_Block& g) {
        g.SEKI_JYOKEN_1.D1[3] = 1;
        g.SEKI_JYOKEN_1.D1[4] = 1;
        g.SEKI_JYOKEN_1.D1[5] = 3500000;
        g.SEKI_JYOKEN_1.D2[6] = 1;
    };
    test_support::Round_Trip<&norin_sekkei_test::Register>(
        Jyoken, general_flags, {},
        {{EL(SEKI_JYOKEN_1.D1[3]), 1},
         {EL(SEKI_JYOKEN_1.D1[4]), 1},
         {EL(SEKI_JYOKEN_1.D1[5]), 3500000},
         {EL(SEKI_JYOKEN_1.D2[6]), 1},
         {EL(SEKI_JYOKEN_1.D1[2]), 0}},
        {{"Check1(0)", "1"}, {"Text1(1)", "3500000"}, {"Text1(2)", ""}});
    // Travel, table set "２", contractor, rate, automatic rate, printing.
    test_support::Round_Trip<&norin_sekkei_test::Register>(
        Jyoken, nullptr,
        {{"Check1(2)", "1"},
         {"Text1(2)", "120,000"},
         {"Combo2", "2"},
         {"Combo1", "1"},
         {"Text1(7)", "30"},
         {"Check3", "1"},
         {"Check4", "1"}},
        {{EL(SEKI_JYOKEN_1.D1[1]), 1},
         {EL(SEKI_JYOKEN_1.D1[2]), 120000},
         {EL(SEKI_JYOKEN_1.D2[5]), 2},
         {EL(SEKI_JYOKEN_1.D2[1]), 1},
         {EL(SEKI_JYOKEN_1.D2[2]), 30},
         {EL(SEKI_JYOKEN_1.D2[7]), 1},
         {EL(SEKI_JYOKEN_1.D2[10]), 1}},
        {{"Combo2", "2"}, {"Combo1", "1"}, {"Text1(7)", "30"}, {"Check3", "1"}, {"Check4", "1"}});
    // A rate box cleared stores 0 and shows the 0, not the starting "20".
    test_support::Round_Trip<&norin_sekkei_test::Register>(
        Jyoken, nullptr, {{"Text1(7)", ""}}, {{EL(SEKI_JYOKEN_1.D2[2]), 0}}, {{"Text1(7)", "0"}});
}

TEST(NorinSekkeiConditions, TitleExtraItemsAndTableSet) {
    Global_Block g = norin_sekkei_test::Block();
    for (std::string* t : g.Job_Titles()) *t = "前の件名";
    {
        Opened o(g, Jyoken);
        o.Set("Text1(0)", "");
        o.Set("Text1(3)", "測量補助");
        o.Set("Text1(4)", "40,100");
        o.Set("Text1(12)", "7");
        o.Set("Combo2", "2");
        o.Close();
    }
    for (std::string* t : g.Job_Titles()) EXPECT_EQ(*t, "前の件名");
    EXPECT_EQ(g.SEKI_JYOKEN_1.S1[1], "測量補助");
    EXPECT_EQ(g.SEKI_JYOKEN_1.S1[2], "40,100");
    EXPECT_EQ(g.SEKI_JYOKEN_1.S2[4], "7");
    EXPECT_EQ(g.JYOKEN.Table_Set_Choice(), "2");
    {
        Opened o(g, Jyoken);
        EXPECT_EQ(o.Shown("Text1(0)"), "前の件名");
        EXPECT_EQ(o.Shown("Text1(4)"), "40,100");
        o.Set("Text1(0)", "農道設計");
        o.Set("Text1(3)", "");
        o.Close();
    }
    for (std::string* t : g.Job_Titles()) EXPECT_EQ(*t, "農道設計");
    EXPECT_EQ(g.SEKI_JYOKEN_1.S1[1], "");  // an emptied item is no longer charged
}

// Positions the lists cannot show (a damaged file) show no choice and are written back as read.
TEST(NorinSekkeiConditions, ListPositionsOutsideTheLists) {
    Global_Block g = norin_sekkei_test::Block();
    g.SEKI_JYOKEN_1.D2[1] = 4;
    g.SEKI_JYOKEN_1.D2[5] = 7;
    {
        Opened o(g, Jyoken);
        EXPECT_EQ(o.Shown("Combo1"), "-1");
        EXPECT_EQ(o.Shown("Combo2"), "-1");
        o.Close();
    }
    EXPECT_EQ(g.SEKI_JYOKEN_1.D2[1], 4);
    EXPECT_EQ(g.SEKI_JYOKEN_1.D2[5], 7);
}

// Enter: 0 → 7 → 8 → 2 → 3 … 12, and 12 keeps the focus; no box selects its text on focus; Tab goes on
// through the lists and boxes; the computer-usage, desired-price and rank boxes and the buttons are hidden.
TEST(NorinSekkeiConditions, KeysFocusAndHiddenControls) {
    Global_Block g = norin_sekkei_test::Block();
    Opened o(g, Jyoken);
    norin_sekkei_test::Activate(o);
    const std::pair<const char*, const char*> enter[] = {
        {"Text1(0)", "Text1(7)"},  {"Text1(7)", "Text1(8)"}, {"Text1(8)", "Text1(2)"},
        {"Text1(2)", "Text1(3)"},  {"Text1(6)", "Text1(9)"}, {"Text1(11)", "Text1(12)"},
        {"Text1(12)", "Text1(12)"}};
    for (auto [from, to] : enter) EXPECT_EQ(norin_sekkei_test::Key_From(o, from), to) << from;
    for (const char* box : {"Text1(0)", "Text1(7)", "Text1(8)", "Text1(12)"})
        EXPECT_FALSE(norin_sekkei_test::Selects_On_Focus(o, box)) << box;
    EXPECT_EQ(norin_sekkei_test::Key_From(o, "Text1(12)", Qt::Key_Tab), "Combo2");
    const char* tabs[] = {"Combo2", "Check1(3)", "Combo1", "Check1(2)", "Check3", "Check4"};
    for (std::size_t i = 0; i + 1 < std::size(tabs); ++i) {
        QWidget* w = o.form->findChild<QWidget*>(tabs[i]);
        QWidget* n = w->nextInFocusChain();
        while (n && !(n->focusPolicy() & Qt::TabFocus && n->isVisible())) n = n->nextInFocusChain();
        EXPECT_EQ(n->objectName().toStdString(), tabs[i + 1]) << tabs[i];
    }
    for (const char* hidden : {"Check1(0)", "Check1(1)", "Text1(1)", "Check2"})
        EXPECT_FALSE(o.form->findChild<QWidget*>(hidden)->isVisible()) << hidden;
    ASSERT_EQ(o.form->Command1_Count(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(o.form->Command1(i)->isVisible());
}

// ---------------------------------------------------------------------------------------------------------

// A new project opens with nothing ticked or chosen and step 1-18 disabled; closing it stores zeros and
// leaves the four planning values as they were.
TEST(NorinSekkeiRoad, NewProject) {
    Global_Block g = norin_sekkei_test::Block();
    {
        Opened o(g, Douro);
        EXPECT_EQ(o.Shown("Check1(0)"), "0");
        for (const char* list : {"Combo1(0)", "Combo2(0)", "Combo3(0)"})
            EXPECT_EQ(o.Shown(list), "-1") << list;
        EXPECT_EQ(o.Shown("Text1(0)"), "");
        EXPECT_FALSE(o.Check("Check2(17)")->isEnabled());
        EXPECT_EQ(o.Combo("Combo1(0)")->count(), 3);
        EXPECT_EQ(o.Combo("Combo2(0)")->itemText(1), "1車線 =0.9");
        o.Close();
    }
    EXPECT_EQ(g.NSEKI_DOU.I1[1], 0);
    for (int i = 1; i <= 24; ++i) EXPECT_EQ(g.NSEKI_DOU.D1[i], 0) << i;
}

// Planning ticked with nothing chosen stores −1, −1, 0, −1 and shows "0"; chosen rows round-trip; an
// unticked planning keeps the four values and shows them no more.
TEST(NorinSekkeiRoad, PlanningValuesOnlyWhileTicked) {
    test_support::Round_Trip<&norin_sekkei_test::Register>(
        Douro, nullptr, {{"Check1(0)", "1"}},
        {{EL(NSEKI_DOU.D1[1]), -1},
         {EL(NSEKI_DOU.D1[2]), -1},
         {EL(NSEKI_DOU.D1[3]), 0},
         {EL(NSEKI_DOU.D1[23]), -1}},
        {{"Combo1(0)", "-1"}, {"Combo2(0)", "-1"}, {"Combo3(0)", "-1"}, {"Text1(0)", "0"}});
    test_support::Round_Trip<&norin_sekkei_test::Register>(Douro, nullptr,
                                                           {{"Check1(0)", "1"},
                                                            {"Combo1(0)", "2"},
                                                            {"Combo2(0)", "1"},
                                                            {"Text1(0)", "2.5"},
                                                            {"Combo3(0)", "1"},
                                                            {"Check4", "1"},
                                                            {"Check2(0)", "1"},
                                                            {"Check2(18)", "1"}},
                                                           {{EL(NSEKI_DOU.I1[1]), 1},
                                                            {EL(NSEKI_DOU.D1[1]), 2},
                                                            {EL(NSEKI_DOU.D1[2]), 1},
                                                            {EL(NSEKI_DOU.D1[3]), 2.5},
                                                            {EL(NSEKI_DOU.D1[23]), 1},
                                                            {EL(NSEKI_DOU.D1[24]), 1},
                                                            {EL(NSEKI_DOU.D1[4]), 1},
                                                            {EL(NSEKI_DOU.D1[22]), 1},
                                                            {EL(NSEKI_DOU.D1[5]), 0}},
                                                           {{"Combo1(0)", "2"},
                                                            {"Combo2(0)", "1"},
                                                            {"Text1(0)", "2.5"},
                                                            {"Combo3(0)", "1"},
                                                            {"Check4", "1"},
                                                            {"Check2(18)", "1"}});
    const auto planned = [](Global_Block& g) {
        g.NSEKI_DOU.I1[1] = 1;
        g.NSEKI_DOU.D1[1] = 1;
        g.NSEKI_DOU.D1[2] = 0;
        g.NSEKI_DOU.D1[3] = 3.2;
        g.NSEKI_DOU.D1[23] = 2;
    };
    test_support::Round_Trip<&norin_sekkei_test::Register>(
        Douro, planned, {{"Check1(0)", "0"}, {"Combo1(0)", "0"}, {"Text1(0)", "9"}},
        {{EL(NSEKI_DOU.I1[1]), 0},
         {EL(NSEKI_DOU.D1[1]), 1},
         {EL(NSEKI_DOU.D1[3]), 3.2},
         {EL(NSEKI_DOU.D1[23]), 2}},
        {{"Combo1(0)", "-1"}, {"Combo3(0)", "-1"}, {"Text1(0)", ""}});
    Global_Block g = norin_sekkei_test::Block();
    g.NSEKI_DOU.D1[23] = 2;
    Opened o(g, Douro);
    EXPECT_TRUE(o.Check("Check2(17)")->isEnabled());  // the kept stage still decides
    o.Set("Text1(0)", "abc");
    o.Set("Check1(0)", "1");
    o.Close();
    EXPECT_EQ(g.NSEKI_DOU.D1[3], 0);
}

// Step 1-18 is enabled only at "実施設計"; a disabled box keeps its tick, which is stored; "全チェック"
// ticks all 19 at any stage and nothing else.
TEST(NorinSekkeiRoad, StageRuleAndCheckAll) {
    Global_Block g = norin_sekkei_test::Block();
    {
        Opened o(g, Douro);
        QCheckBox* special = o.Check("Check2(17)");
        o.Set("Combo3(0)", "2");
        EXPECT_TRUE(special->isEnabled());
        special->setChecked(true);
        o.Set("Combo3(0)", "1");
        EXPECT_FALSE(special->isEnabled());
        EXPECT_TRUE(special->isChecked());
        o.Set("Combo3(0)", "0");
        o.form->findChild<QPushButton*>("Command2")->click();
        for (int i = 0; i < 19; ++i)
            EXPECT_EQ(o.Shown(("Check2(" + std::to_string(i) + ")").c_str()), "1") << i;
        EXPECT_EQ(o.Shown("Check1(0)"), "0");
        EXPECT_EQ(o.Shown("Check4"), "0");
        EXPECT_EQ(o.Shown("Combo3(0)"), "0");
        EXPECT_EQ(o.Shown("Text1(0)"), "");
        o.Close();
    }
    for (int i = 4; i <= 22; ++i) EXPECT_EQ(g.NSEKI_DOU.D1[i], 1) << i;
    EXPECT_EQ(g.NSEKI_DOU.D1[23], 0);  // planning unticked: the stage is not stored
}

// The tunnel half and the spare elements keep what the file gave them however the form is used.
TEST(NorinSekkeiRoad, TunnelHalfCarried) {
    Global_Block g = norin_sekkei_test::Block();
    for (int i = 2; i <= 8; ++i) g.NSEKI_DOU.I1[i] = static_cast<std::int16_t>(i);
    for (int i = 25; i <= 77; ++i) g.NSEKI_DOU.D1[i] = i + 0.5;
    const Global_Block before = g;
    for (const char* planning : {"1", "0"}) {
        Opened o(g, Douro);
        o.Set("Check1(0)", planning);
        o.Set("Combo3(0)", "2");
        o.Set("Text1(0)", "4");
        o.form->findChild<QPushButton*>("Command2")->click();
        o.Close();
    }
    for (int i = 2; i <= 8; ++i) EXPECT_EQ(g.NSEKI_DOU.I1[i], before.NSEKI_DOU.I1[i]) << i;
    for (int i = 25; i <= 77; ++i) EXPECT_EQ(g.NSEKI_DOU.D1[i], before.NSEKI_DOU.D1[i]) << i;
}

// The length box selects its text on focus; Enter there moves nothing.
TEST(NorinSekkeiRoad, LengthBoxFocus) {
    Global_Block g = norin_sekkei_test::Block();
    Opened o(g, Douro);
    norin_sekkei_test::Activate(o);
    EXPECT_TRUE(norin_sekkei_test::Selects_On_Focus(o, "Text1(0)"));
    EXPECT_EQ(norin_sekkei_test::Key_From(o, "Text1(0)"), "Text1(0)");
}

// Keys, captions, tree paths, the conditions form's hidden buttons, and the placement beside the tree: in a
// main window narrower than 15000 twips the form is 16000 − tree − 200 wide and 11000 high and the tree is
// shown at the origin.
TEST(NorinSekkeiConditionsAndRoad, KeysPathsButtonsAndPlacement) {
    struct Case {
        const char* form;
        const char* caption;
        const char* key;
        int buttons;
    };
    const Case cases[] = {{Jyoken, "農林　設計業務　条件入力", "ae1n", 3},
                          {Douro, "農林　農道　道路計画・道路トンネル", "ae2n", 0}};
    for (const Case& c : cases) {
        for (double main_width : {20000.0, 14000.0}) {
            SCOPED_TRACE(std::string(c.form) + " " + std::to_string(main_width));
            Global_Block g = norin_sekkei_test::Block();
            g.Form_Left = 2370;
            Opened o(g, c.form);
            o.frame.main_width = main_width;
            o.form->Load_Step();
            EXPECT_EQ(o.form->windowTitle(), c.caption);
            EXPECT_EQ(g.Current_Form_Code, c.key);
            for (const char* node : {"norin", "nseke", c.key}) EXPECT_TRUE(o.frame.marks[node]) << node;
            EXPECT_EQ(o.frame.marks.size(), 3u);
            EXPECT_EQ(o.form->Command1_Count(), c.buttons);
            const bool narrow = main_width < 15000;
            EXPECT_EQ(o.form->width(), common::Px((narrow ? 16000 : main_width) - 2370 - 200));
            EXPECT_EQ(o.form->height(), common::Px(narrow ? 11000 : 9000));
            EXPECT_EQ(o.frame.tree_shown, narrow);
        }
    }
    // The conditions form's next stores it and shows the farm road form.
    Global_Block g = norin_sekkei_test::Block();
    Opened o(g, Jyoken);
    o.Set("Text1(8)", "2");
    o.Click(0);
    EXPECT_FALSE(o.form);
    EXPECT_EQ(g.SEKI_JYOKEN_1.D2[8], 2);
    EXPECT_EQ(o.frame.shown, std::vector<std::string>{Douro});
}
