// The agricultural surveying forms: control edits to record elements and back, one table per form, the
// edition switches, the mended faults on fixture projects, and the sections of the project file after a job
// entered through the forms.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <fstream>
#include <functional>

#include "estimator/domains/soku/forms/data_soku_ryohi.h"
#include "estimator/project/project_file.h"
#include "norin_soku_test_support.h"
#include "support/shipped_sample.h"
#include "support/temp_folder.h"

using namespace valkaro;
using norin_test::Opened;
using norin_test::Round_Trip;
using test_support::Edit;

// ---------------------------------------------------------------------------------------------------------
// Conditions.

TEST(NorinJyoken, ControlsToRecordAndBack) {
    Round_Trip("Data_norin_sokU_jyoken", [](Global_Block& g) { g.JYOKEN.S1[8] = "測量A"; },
               {{"Text1(0)", "農道測量"},
                {"Combo1", "2"},
                {"Check1(0)", "1"},
                {"Check1(1)", "1"},
                {"Text1(1)", "1500000"},
                {"Check1(2)", "1"},
                {"Text1(2)", "23000円"},
                {"Text1(3)", "資料整理"},
                {"Text1(4)", "40,100"},
                {"Check1(3)", "1"},
                {"Text1(11)", "120"},
                {"Text1(14)", "abc"}},
               {{EL(SEKI_JYOKEN_1.D2[5]), 2},
                {EL(JYOKEN.D1[3]), 1},
                {EL(JYOKEN.D1[4]), 1},
                {EL(JYOKEN.D1[5]), 1500000},
                {EL(JYOKEN.D1[1]), 1},
                {EL(JYOKEN.D1[2]), 23000},
                {EL(JYOKEN.D2[1]), 1},
                {EL(JYOKEN.D2[2]), 120},
                {EL(JYOKEN.D2[5]), 0}},
               {{"Text1(0)", "農道測量"},
                {"Combo1", "2"},
                {"Text1(2)", "23000"},
                {"Text1(4)", "40,100"},
                {"Text1(9)", "測量A"},
                {"Text1(11)", "120"},
                {"Text1(14)", ""}});
}

TEST(NorinJyoken, TitleTableSetAndStoredStrings) {
    Global_Block g = norin_test::Block();
    for (std::string* t : g.Job_Titles()) *t = "before";
    g.JYOKEN.D1[3] = 2;  // any value but 0 ticks the first three boxes
    g.JYOKEN.D2[1] = 2;  // only exactly 1 ticks the safety cost
    {
        Opened o(g, "Data_norin_sokU_jyoken");
        EXPECT_EQ(o.Shown("Combo1"), "0");  // an empty choice shows "基本"
        EXPECT_EQ(o.Shown("Check1(0)"), "1");
        EXPECT_EQ(o.Shown("Check1(3)"), "0");
        o.Set("Text1(0)", "");  // an empty title changes none of the nine
        o.Set("Combo1", "2");
        o.Close();
    }
    for (std::string* t : g.Job_Titles()) EXPECT_EQ(*t, "before");
    EXPECT_EQ(g.JYOKEN.Table_Set_Choice(), "2");
    EXPECT_EQ(g.SEKI_JYOKEN_1.D2[5], 2);
    {
        Opened o(g, "Data_norin_sokU_jyoken");
        o.Set("Text1(0)", "農道");
        o.Set("Combo1", "-1");
        o.Close();
    }
    for (std::string* t : g.Job_Titles()) EXPECT_EQ(*t, "農道");
    EXPECT_EQ(g.JYOKEN.Table_Set_Choice(), "-1");
    EXPECT_EQ(g.SEKI_JYOKEN_1.D2[5], -1);
    for (const char* stored : {"-1", "7"}) {  // nothing chosen, and a damaged file
        g.JYOKEN.Table_Set_Choice() = stored;
        Opened o(g, "Data_norin_sokU_jyoken");
        EXPECT_EQ(o.Shown("Combo1"), "-1") << stored;
    }
}

// Mended: an emptied extra item is stored empty, so it is no longer charged.
TEST(NorinJyoken, EmptiedExtraItemIsNoLongerCharged) {
    Global_Block g = norin_test::Block();
    g.JYOKEN.S1[1] = "資料整理";
    g.JYOKEN.S1[2] = "50000";
    g.JYOKEN.S1[8] = "運搬費";
    g.JYOKEN.S1[9] = "3000";
    {
        Opened o(g, "Data_norin_sokU_jyoken");
        EXPECT_EQ(o.Shown("Text1(3)"), "資料整理");
        o.Set("Text1(3)", "");
        o.Set("Text1(4)", "");
        o.Close();
    }
    EXPECT_EQ(g.JYOKEN.S1[1], "");
    EXPECT_EQ(g.JYOKEN.S1[2], "");
    EXPECT_EQ(g.JYOKEN.S1[8], "運搬費");
    EXPECT_EQ(g.JYOKEN.S1[9], "3000");
    Opened o(g, "Data_norin_sokU_jyoken");
    EXPECT_EQ(o.Shown("Text1(4)"), "");
}

// The travel calculator delivers its total to the form whose button opened it last, even when the
// surveying conditions form had opened it before.
TEST(NorinJyoken, TravelTotalLandsInTheFormThatAskedLast) {
    norin_test::The_App();
    test_support::Temp_Folder folder;
    test_support::Copy_Shipped_Program_Folder(folder.Path());
    Global_Block g;
    ASSERT_TRUE(test_support::Open_Shipped_Sample(g, folder.Path()));
    g.Project_State = 2;
    Opened survey(g, "Data_soku_jyoken");
    Opened agri(g, "Data_norin_sokU_jyoken");
    survey.Find<QPushButton>("Command2")->click();
    EXPECT_EQ(g.Travel_Form_Switch, 1);
    const QString survey_amount = survey.Shown("Text1(2)");
    agri.Set("Text1(2)", "");
    agri.Set("Check1(2)", "0");
    agri.Find<QPushButton>("Command2")->click();
    EXPECT_EQ(g.Travel_Form_Switch, 0);
    EXPECT_EQ(agri.frame.windows, std::vector<std::string>{"Data_soku_ryohi"});
    auto* travel = new soku::Data_soku_ryohi(g);
    travel->Command1_Click();
    const QString total = travel->Label6(4)->text();
    EXPECT_GT(total.toDouble(), 0);
    EXPECT_EQ(agri.Shown("Text1(2)").toDouble(), total.toDouble());
    EXPECT_EQ(agri.Shown("Check1(2)"), "1");
    EXPECT_EQ(survey.Shown("Text1(2)"), survey_amount);
    travel->Command2_Click(1);  // キャンセル empties the box and clears the tick of the same form
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(agri.Shown("Text1(2)"), "");
    EXPECT_EQ(agri.Shown("Check1(2)"), "0");
}

// ---------------------------------------------------------------------------------------------------------
// Control points.

TEST(NorinKijyun, ControlsToRecordAndBack) {
    Round_Trip(
        "Data_norin_soku_kijyun",
        [](Global_Block& g) {
            g.Initial_Settings.Agri_Edition_Setting() = 17;
            g.NSOKU_KIJYUN_1.D1[17] = 3;  // grade 2 line 1 region; its grade stays unticked
            g.NSOKU_KIJYUN_1.D1[20] = 9;  // grade 2 line 1 points: shown although unticked
            g.NSOKU_KIJYUN_1.D1[62] = 4;  // never written by the form
            g.NSOKU_KIJYUN_1.D2[9] = 5;
        },
        {{"Check1(0)", "1"},
         {"Check1(2)", "1"},
         {"Check1(3)", "1"},
         {"Check1(4)", "1"},
         {"Combo1(0)", "1"},  // 伐採なし
         {"Combo1(1)", "4"},
         {"Combo1(2)", "1"},
         {"Text1(0)", "12"},
         {"Text1(14)", "2"},
         {"Text2(2)", "3"},
         {"Combo2(2)", "1"},  // grade 3 "３級、４級基準点埋設"
         {"Text2(3)", "4"},
         {"Combo2(3)", "0"}},  // grade 4, the same text
        {{EL(NSOKU_KIJYUN_1.I1[1]), 1},   {EL(NSOKU_KIJYUN_1.I1[2]), 0},  {EL(NSOKU_KIJYUN_1.I1[5]), 1},
         {EL(NSOKU_KIJYUN_1.D1[1]), 1},   {EL(NSOKU_KIJYUN_1.D1[2]), 4},  {EL(NSOKU_KIJYUN_1.D1[3]), 1},
         {EL(NSOKU_KIJYUN_1.D1[4]), -1},  {EL(NSOKU_KIJYUN_1.D1[5]), 12}, {EL(NSOKU_KIJYUN_1.D1[6]), -1},
         {EL(NSOKU_KIJYUN_1.D1[17]), -1},  // the list of an unticked grade came up empty
         {EL(NSOKU_KIJYUN_1.D1[20]), 9},  {EL(NSOKU_KIJYUN_1.D1[61]), 2}, {EL(NSOKU_KIJYUN_1.D1[62]), 4},
         {EL(NSOKU_KIJYUN_1.D2[3]), 3},   {EL(NSOKU_KIJYUN_1.D2[7]), 1},  {EL(NSOKU_KIJYUN_1.D2[4]), 4},
         {EL(NSOKU_KIJYUN_1.D2[8]), 0},   {EL(NSOKU_KIJYUN_1.D2[1]), 0},  {EL(NSOKU_KIJYUN_1.D2[5]), -1},
         {EL(NSOKU_KIJYUN_1.D2[9]), 5}},
        {{"Combo1(0)", "1"},
         {"Combo1(1)", "4"},
         {"Text1(0)", "12"},
         {"Text1(1)", ""},
         {"Text1(3)", "9"},
         {"Combo1(13)", "-1"},
         {"Text1(14)", "2"},
         {"Combo2(2)", "1"},
         {"Combo2(0)", "-1"}});
}

// Mended: an emptied points, marker-count or meetings box stores 0, so a quantity can be taken out again.
TEST(NorinKijyun, EmptiedQuantityBoxesStoreZero) {
    Global_Block g = norin_test::Block();
    g.NSOKU_KIJYUN_1.I1[1] = 1;
    g.NSOKU_KIJYUN_1.D1[5] = 12;
    g.NSOKU_KIJYUN_1.D1[61] = 3;
    g.NSOKU_KIJYUN_1.D2[1] = 6;
    g.NSOKU_KIJYUN_1.D2[5] = 0;
    {
        Opened o(g, "Data_norin_soku_kijyun");
        EXPECT_EQ(o.Shown("Text1(0)"), "12");
        EXPECT_EQ(o.Shown("Text2(0)"), "6");
        o.Set("Text1(0)", "");
        o.Set("Text2(0)", "");
        o.Set("Text1(14)", "");
        o.Close();
    }
    EXPECT_EQ(g.NSOKU_KIJYUN_1.D1[5], 0);
    EXPECT_EQ(g.NSOKU_KIJYUN_1.D2[1], 0);
    EXPECT_EQ(g.NSOKU_KIJYUN_1.D1[61], 0);
    Opened o(g, "Data_norin_soku_kijyun");
    EXPECT_EQ(o.Shown("Text1(14)"), "0");   // the meetings box shows 0 too
    EXPECT_EQ(o.Shown("Combo2(0)"), "-1");  // the kind comes back only with a count
}

// ---------------------------------------------------------------------------------------------------------
// Levelling and benchmarks.

TEST(NorinSuijyun, ControlsToRecordAndBack) {
    Round_Trip(
        "Data_norin_soku_suijyun",
        [](Global_Block& g) {
            g.Initial_Settings.Edition_Setting() = 1;
            g.NSOKU_SUIJYUN.I1[6] = 1;    // a shape flag of grade 2, its box hidden
            g.NSOKU_SUIJYUN.D1[8] = 2.5;  // grade 1 line 2 distance, emptied below
            g.NSOKU_SUIJYUN.D1[14] = 2;   // grade 2 line 1 region: the grade is unticked
            g.NSOKU_SUIJYUN.D1[50] = 7;   // never written by the form
        },
        {{"Check1(0)", "1"},
         {"Combo2(0)", "1"},  // 道路外
         {"Combo2(1)", "5"},
         {"Combo2(2)", "3"},  // 高山地
         {"Text2(0)", "4.2km"},
         {"Text2(1)", ""},
         {"Check1(10)", "1"}},  // grade 4 shape flag, hidden: set as the record would
        {{EL(NSOKU_SUIJYUN.I1[1]), 1},
         {EL(NSOKU_SUIJYUN.I1[2]), 0},
         {EL(NSOKU_SUIJYUN.I1[6]), 1},
         {EL(NSOKU_SUIJYUN.I1[8]), 1},
         {EL(NSOKU_SUIJYUN.D1[1]), 1},
         {EL(NSOKU_SUIJYUN.D1[2]), 5},
         {EL(NSOKU_SUIJYUN.D1[3]), 3},
         {EL(NSOKU_SUIJYUN.D1[4]), 4.2},
         {EL(NSOKU_SUIJYUN.D1[5]), -1},
         {EL(NSOKU_SUIJYUN.D1[8]), 0},
         {EL(NSOKU_SUIJYUN.D1[14]), -1},
         {EL(NSOKU_SUIJYUN.D1[50]), 7}},
        {{"Combo2(0)", "1"}, {"Combo2(2)", "3"}, {"Text2(0)", "4.2"}, {"Text2(1)", ""}, {"Check1(8)", "1"}});
}

TEST(NorinSuijyun1, ControlsToRecordAndBack) {
    Round_Trip("Data_norin_soku_suijyun1",
               [](Global_Block& g) {
                   g.NSOKU_SUIJYUN.I2[4] = 1;   // shape flag of group 1, hidden
                   g.NSOKU_SUIJYUN.I2[6] = 1;   // shape flag of group 3, hidden
                   g.NSOKU_SUIJYUN.D2[33] = 2;  // group 3 line 1 region, the group hidden and unticked
                   g.NSOKU_SUIJYUN.D2[35] = 4;  // its points
                   g.NSOKU_SUIJYUN.D2[6] = 9;   // never written: the burial place of a second line
                   g.NSOKU_SUIJYUN.D2[10] = 5;  // group 1 line 2 points, emptied below
                   g.NSOKU_SUIJYUN.D2[46] = 3;  // never written
               },
               {{"Check1(4)", "1"},
                {"Combo1(0)", "1"},  // 地下埋設
                {"Combo1(1)", "1"},
                {"Combo1(2)", "6"},
                {"Combo1(3)", "2"},
                {"Text1(0)", "3"},
                {"Text1(1)", ""},
                {"Combo1(9)", "0"},
                {"Text1(2)", "2"}},
               {{EL(NSOKU_SUIJYUN.I2[1]), 1},
                {EL(NSOKU_SUIJYUN.I2[2]), 0},
                {EL(NSOKU_SUIJYUN.I2[4]), 1},
                {EL(NSOKU_SUIJYUN.I2[6]), 1},
                {EL(NSOKU_SUIJYUN.D2[1]), 1},
                {EL(NSOKU_SUIJYUN.D2[2]), 1},
                {EL(NSOKU_SUIJYUN.D2[3]), 6},
                {EL(NSOKU_SUIJYUN.D2[4]), 2},
                {EL(NSOKU_SUIJYUN.D2[5]), 3},
                {EL(NSOKU_SUIJYUN.D2[6]), 9},
                {EL(NSOKU_SUIJYUN.D2[10]), 0},
                {EL(NSOKU_SUIJYUN.D2[12]), 0},
                {EL(NSOKU_SUIJYUN.D2[15]), 2},
                {EL(NSOKU_SUIJYUN.D2[16]), -1},
                {EL(NSOKU_SUIJYUN.D2[31]), -1},
                {EL(NSOKU_SUIJYUN.D2[33]), -1},  // the hidden group is saved like a visible one
                {EL(NSOKU_SUIJYUN.D2[35]), 0},
                {EL(NSOKU_SUIJYUN.D2[46]), 3}},
               // All three lines of the ticked group come back, the third included, and a ticked group
               // shows "0" in its empty lines; nothing of the unticked group.
               {{"Combo1(0)", "1"},
                {"Combo1(2)", "6"},
                {"Text1(0)", "3"},
                {"Text1(1)", "0"},
                {"Combo1(9)", "0"},
                {"Text1(2)", "2"},
                {"Text1(3)", ""},
                {"Combo1(14)", "-1"}});
}
