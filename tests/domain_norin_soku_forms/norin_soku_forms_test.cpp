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
#include "support/golden.h"
#include "support/shipped_sample.h"
#include "support/temp_folder.h"
#include "support/project_sections.h"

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
                {"Text1(2)", "23,000"},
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
// surveying conditions form had opened it before; キャンセル puts back what that form showed when the
// calculator opened, and leaves the other as it is.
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
    agri.Set("Text1(2)", "90,000");  // typed, not yet stored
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
    travel->Command2_Click(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(agri.Shown("Text1(2)"), "90,000");
    EXPECT_EQ(agri.Shown("Check1(2)"), "0");
    EXPECT_EQ(survey.Shown("Text1(2)"), survey_amount);
}

// ---------------------------------------------------------------------------------------------------------
// Control points.

TEST(NorinKijyun, ControlsToRecordAndBack) {
    Round_Trip(
        "Data_norin_soku_kijyun",
        [](Global_Block& g) {
            g.Initial_Settings.Agri_Edition_Setting() = 17;
            g.NSOKU_KIJYUN_1.D1[17] = 3;  // grade 2 line 1 region; its grade stays unticked
            g.NSOKU_KIJYUN_1.D1[6] = -1;  // grade 1 line 2 felling: nothing chosen
            g.NSOKU_KIJYUN_1.D2[5] = -1;  // grade 1 marker kind: nothing chosen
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
         {EL(NSOKU_KIJYUN_1.D1[17]), 3},  // the list of an unticked grade shows and keeps its choice
         {EL(NSOKU_KIJYUN_1.D1[20]), 9},  {EL(NSOKU_KIJYUN_1.D1[61]), 2}, {EL(NSOKU_KIJYUN_1.D1[62]), 4},
         {EL(NSOKU_KIJYUN_1.D2[3]), 3},   {EL(NSOKU_KIJYUN_1.D2[7]), 1},  {EL(NSOKU_KIJYUN_1.D2[4]), 4},
         {EL(NSOKU_KIJYUN_1.D2[8]), 0},   {EL(NSOKU_KIJYUN_1.D2[1]), 0},  {EL(NSOKU_KIJYUN_1.D2[5]), -1},
         {EL(NSOKU_KIJYUN_1.D2[9]), 5}},
        {{"Combo1(0)", "1"},
         {"Combo1(1)", "4"},
         {"Text1(0)", "12"},
         {"Text1(1)", ""},
         {"Text1(3)", "9"},
         {"Combo1(13)", "3"},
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
    EXPECT_EQ(o.Shown("Combo2(0)"), "0");   // the kind as stored, whatever the count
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
            g.NSOKU_SUIJYUN.D1[14] = 2;   // grade 2 line 1 region: the grade is unticked, kept
            g.NSOKU_SUIJYUN.D1[5] = -1;   // grade 1 line 2 region: nothing chosen
            g.NSOKU_SUIJYUN.D1[50] = 7;   // never written by the form
        },
        {{"Check1(0)", "1"},
         {"Combo2(0)", "1"},  // 道路外
         {"Combo2(1)", "5"},
         {"Combo2(2)", "3"},  // 高山地
         {"Text2(0)", "4.2"},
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
         {EL(NSOKU_SUIJYUN.D1[14]), 2},
         {EL(NSOKU_SUIJYUN.D1[50]), 7}},
        {{"Combo2(0)", "1"}, {"Combo2(2)", "3"}, {"Text2(0)", "4.2"}, {"Text2(1)", ""}, {"Check1(8)", "1"}});
}

TEST(NorinSuijyun1, ControlsToRecordAndBack) {
    Round_Trip("Data_norin_soku_suijyun1",
               [](Global_Block& g) {
                   g.NSOKU_SUIJYUN.I2[4] = 1;   // shape flag of group 1, hidden
                   g.NSOKU_SUIJYUN.I2[6] = 1;   // shape flag of group 3, hidden
                   g.NSOKU_SUIJYUN.D2[33] = 2;  // group 3 line 1 region, the group hidden and unticked
                   g.NSOKU_SUIJYUN.D2[16] = -1;  // group 2 burial and group 3's: nothing chosen
                   g.NSOKU_SUIJYUN.D2[31] = -1;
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
                {EL(NSOKU_SUIJYUN.D2[33]), 2},  // the hidden group is kept like a visible one
                {EL(NSOKU_SUIJYUN.D2[35]), 4},
                {EL(NSOKU_SUIJYUN.D2[46]), 3}},
               // All three lines of the ticked group come back, the third included, and a ticked group
               // shows "0" in its empty lines; an unticked group what it holds above 0.
               {{"Combo1(0)", "1"},
                {"Combo1(2)", "6"},
                {"Text1(0)", "3"},
                {"Text1(1)", "0"},
                {"Combo1(9)", "0"},
                {"Text1(2)", "2"},
                {"Text1(3)", ""},
                {"Combo1(14)", "0"}});
}

// ---------------------------------------------------------------------------------------------------------
// Plane table.

TEST(NorinHeiban, GridStoredOnlyWhileTicked) {
    Round_Trip(
        "Data_norin_soku_heiban",
        [](Global_Block& g) {
            g.NSOKU_HEIBAN.I1[2] = 1;  // meetings: not on the form, kept
            g.NSOKU_HEIBAN.D1[13] = 3;
            g.NSOKU_HEIBAN.D1[15] = 8;
        },
        {{"Check1(0)", "1"},
         {"Combo3(0)", "2"},  // 1/500
         {"Combo3(1)", "3"},  // 都市近郊
         {"Combo3(2)", "1"},  // 丘陸地
         {"Text3(0)", "2.5"},
         {"Check2", "1"}},
        {{EL(NSOKU_HEIBAN.I1[1]), 1},
         {EL(NSOKU_HEIBAN.I1[2]), 1},
         {EL(NSOKU_HEIBAN.D1[1]), 2},
         {EL(NSOKU_HEIBAN.D1[2]), 3},
         {EL(NSOKU_HEIBAN.D1[3]), 1},
         {EL(NSOKU_HEIBAN.D1[4]), 2.5},
         {EL(NSOKU_HEIBAN.D1[5]), -1},
         {EL(NSOKU_HEIBAN.D1[6]), -1},
         {EL(NSOKU_HEIBAN.D1[7]), -1},
         {EL(NSOKU_HEIBAN.D1[8]), 0},
         {EL(NSOKU_HEIBAN.D1[12]), 0},
         {EL(NSOKU_HEIBAN.D1[13]), 3},
         {EL(NSOKU_HEIBAN.D1[14]), 1},
         {EL(NSOKU_HEIBAN.D1[15]), 8}},
        {{"Combo3(0)", "2"}, {"Text3(0)", "2.5"}, {"Text3(1)", ""}, {"Combo3(4)", "-1"}, {"Check2", "1"}});

    // Unticked, the grid keeps its values and comes up empty; ticked again, the empty grid is stored.
    Global_Block g = norin_test::Block();
    g.NSOKU_HEIBAN.I1[1] = 1;
    g.NSOKU_HEIBAN.D1[1] = 2;
    g.NSOKU_HEIBAN.D1[4] = 2.5;
    {
        Opened o(g, "Data_norin_soku_heiban");
        o.Set("Check1(0)", "0");
        o.Close();
    }
    EXPECT_EQ(g.NSOKU_HEIBAN.I1[1], 0);
    EXPECT_EQ(g.NSOKU_HEIBAN.D1[1], 2);
    EXPECT_EQ(g.NSOKU_HEIBAN.D1[4], 2.5);
    {
        Opened o(g, "Data_norin_soku_heiban");
        EXPECT_EQ(o.Shown("Combo3(0)"), "-1");
        EXPECT_EQ(o.Shown("Text3(0)"), "");
        o.Set("Check1(0)", "1");
        o.Set("Text3(1)", "1.5");
        o.Set("Text3(2)", "約3");  // no number
        o.Close();
    }
    EXPECT_EQ(g.NSOKU_HEIBAN.D1[1], -1);
    EXPECT_EQ(g.NSOKU_HEIBAN.D1[4], 0);
    EXPECT_EQ(g.NSOKU_HEIBAN.D1[8], 1.5);
    EXPECT_EQ(g.NSOKU_HEIBAN.D1[12], 0);
    // A stored position its list cannot show (a damaged file) shows nothing and does not fail.
    g.NSOKU_HEIBAN.D1[1] = 9;
    g.NSOKU_HEIBAN.D1[2] = -3;
    Opened o(g, "Data_norin_soku_heiban");
    EXPECT_EQ(o.Shown("Combo3(0)"), "-1");
    EXPECT_EQ(o.Shown("Combo3(1)"), "-1");
}

// ---------------------------------------------------------------------------------------------------------
// Routes.

TEST(NorinRosen, NewFormClosedAtOnce) {
    for (const char* form : {"Data_norin_soku_rosen", "Data_norin_soku_rosen1", "Data_norin_soku_rosen2"}) {
        SCOPED_TRACE(form);
        Global_Block g = norin_test::Block();
        {
            Opened o(g, form);
            EXPECT_EQ(o.Shown("Combo1(6)"), "0");  // "１０ｍ = +0.3"
            EXPECT_EQ(o.Combo("Combo1(10)")->currentText(), "0  =  -0.1");
            EXPECT_EQ(o.Shown("Combo1(0)"), "-1");
            o.Close();
        }
        const std::string f = form;
        const auto& r = f == "Data_norin_soku_rosen"    ? g.NSOKU_ROSEN
                        : f == "Data_norin_soku_rosen1" ? g.NSOKU_ROSEN1
                                                        : g.NSOKU_ROSEN2;
        for (int k = 1; k <= 9; ++k) EXPECT_EQ(r.I1[k], 0) << k;
        for (int k : {1, 2, 4, 5, 7, 8}) EXPECT_EQ(r.D1[k], -1) << k;
        for (int k : {3, 6, 9, 10, 11, 12, 13, 14, 15, 16, 18, 19, 20, 21}) EXPECT_EQ(r.D1[k], 0) << k;
    }
}

TEST(NorinRosen, ControlsToRecordAndBack) {
    Round_Trip("Data_norin_soku_rosen1",
               [](Global_Block& g) {
                   g.NSOKU_ROSEN1.D1[9] = 4;  // row 3 length, emptied below
                   g.NSOKU_ROSEN.D1[3] = 7;   // another route's record
               },
               {{"Check1(0)", "1"},
                {"Check1(8)", "1"},
                {"Combo1(2)", "6"},  // row 2 only
                {"Combo1(3)", "2"},
                {"Text1(1)", "1.5"},
                {"Combo1(0)", "2"},  // row 1 region without a length
                {"Text1(2)", ""},
                {"Text1(3)", "0.8"},
                {"Text1(6)", "0.2"},
                {"Text1(7)", "0.3"},
                {"Text1(8)", "0.4"},
                {"Text1(9)", "0.5"},
                {"Combo1(6)", "3"},
                {"Combo1(7)", "4"},
                {"Combo1(8)", "15"},
                {"Combo1(10)", "10"}},
               {{EL(NSOKU_ROSEN1.I1[1]), 1},
                {EL(NSOKU_ROSEN1.I1[9]), 1},
                {EL(NSOKU_ROSEN1.D1[1]), 2},
                {EL(NSOKU_ROSEN1.D1[3]), 0},
                {EL(NSOKU_ROSEN1.D1[4]), 6},
                {EL(NSOKU_ROSEN1.D1[5]), 2},
                {EL(NSOKU_ROSEN1.D1[6]), 1.5},
                {EL(NSOKU_ROSEN1.D1[9]), 0},
                {EL(NSOKU_ROSEN1.D1[10]), 0.8},
                {EL(NSOKU_ROSEN1.D1[15]), 0.2},
                {EL(NSOKU_ROSEN1.D1[16]), 0.3},
                {EL(NSOKU_ROSEN1.D1[12]), 0.4},
                {EL(NSOKU_ROSEN1.D1[13]), 0.5},
                {EL(NSOKU_ROSEN1.D1[19]), 3},
                {EL(NSOKU_ROSEN1.D1[20]), 4},
                {EL(NSOKU_ROSEN1.D1[21]), 15},
                {EL(NSOKU_ROSEN1.D1[18]), 10},
                {EL(NSOKU_ROSEN.D1[3]), 7}},
               // Row 2 comes back into row 2; row 1 (no length) shows its region without a length.
               {{"Combo1(0)", "2"},
                {"Text1(0)", ""},
                {"Combo1(2)", "6"},
                {"Text1(1)", "1.5"},
                {"Text1(3)", "0.8"},
                {"Combo1(8)", "15"},
                {"Combo1(10)", "10"}});
}

// A negative length is stored as typed and priced; like 0 it is not shown again, and the next save stores 0
// for it, its row's lists as they stand.
TEST(NorinRosen, NegativeLengthStoredThenNotShown) {
    Global_Block g = norin_test::Block();
    {
        Opened o(g, "Data_norin_soku_rosen");
        o.Set("Combo1(0)", "4");
        o.Set("Combo1(1)", "1");
        o.Set("Text1(0)", "-1");
        o.Close();
    }
    EXPECT_EQ(g.NSOKU_ROSEN.D1[1], 4);
    EXPECT_EQ(g.NSOKU_ROSEN.D1[3], -1);
    {
        Opened o(g, "Data_norin_soku_rosen");
        EXPECT_EQ(o.Shown("Text1(0)"), "");
        EXPECT_EQ(o.Shown("Combo1(0)"), "4");
        o.Close();
    }
    EXPECT_EQ(g.NSOKU_ROSEN.D1[1], 4);
    EXPECT_EQ(g.NSOKU_ROSEN.D1[2], 1);
    EXPECT_EQ(g.NSOKU_ROSEN.D1[3], 0);
}

// The hidden values: Val(11) and Val(14) kept while positive, 0 when not; route 3 never writes Val(11);
// Sel(10..15), Val(17) and Val(22) unchanged by any number of saves.
TEST(NorinRosen, HiddenValuesCarried) {
    struct Case {
        int route;
        double val11, val14;
        double val11_after, val14_after;
    };
    const Case cases[] = {
        {1, 3, 5, 3, 5}, {2, 2, 0.5, 2, 0.5}, {1, -2, -1, 0, 0}, {3, 3, 5, 3, 5}, {3, -2, -1, -2, 0}};
    const char* forms[] = {"", "Data_norin_soku_rosen", "Data_norin_soku_rosen1", "Data_norin_soku_rosen2"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.route);
        Global_Block g = norin_test::Block();
        auto& r = c.route == 1 ? g.NSOKU_ROSEN : c.route == 2 ? g.NSOKU_ROSEN1 : g.NSOKU_ROSEN2;
        r.D1[11] = c.val11;
        r.D1[14] = c.val14;
        for (int k = 10; k <= 15; ++k) r.I1[k] = static_cast<std::int16_t>(k);
        r.D1[17] = 1.7;
        r.D1[22] = 2.2;
        for (int visit = 0; visit < 3; ++visit) {
            Opened o(g, forms[c.route]);
            o.Close();
        }
        EXPECT_EQ(r.D1[11], c.val11_after);
        EXPECT_EQ(r.D1[14], c.val14_after);
        for (int k = 10; k <= 15; ++k) EXPECT_EQ(r.I1[k], k);
        EXPECT_EQ(r.D1[17], 1.7);
        EXPECT_EQ(r.D1[22], 2.2);
    }
}

TEST(NorinRosen, AllCheckTicksTheNine) {
    Global_Block g = norin_test::Block();
    Opened o(g, "Data_norin_soku_rosen2");
    o.Set("Check1(3)", "1");
    o.Set("Text1(0)", "2");
    o.Find<QPushButton>("Command2")->click();
    for (int i = 0; i < 9; ++i) EXPECT_EQ(o.Shown(("Check1(" + std::to_string(i) + ")").c_str()), "1") << i;
    EXPECT_EQ(o.Shown("Text1(0)"), "2");
    EXPECT_EQ(o.Shown("Combo1(0)"), "-1");
    EXPECT_EQ(g.NSOKU_ROSEN2.I1[1], 0);  // nothing is stored until the form saves
}

// ---------------------------------------------------------------------------------------------------------
// Land survey, public land and registration.

TEST(NorinYouchi, ThreeRecordsAndTheCommonArea) {
    Round_Trip("Data_norin_soku_youchi",
               [](Global_Block& g) {
                   g.NSOKU_YOUCHI.D1[10] = 6;  // never written
                   g.NSOKU_YOUCHI.I1[26] = 1;
                   g.NSOKU_YOUCHI1.D1[14] = 2;
               },
               {{"Check1(2)", "1"},
                {"Check1(23)", "1"},
                {"Text1(0)", "2.5"},
                {"Text1(1)", "4"},
                {"Text1(5)", "3"},
                {"Combo1(0)", "4"},
                {"Combo1(1)", "2"},  // 1/1000 = -0.1
                {"Check4(1)", "1"},
                {"Text4(1)", "0.9"},
                {"Combo1(3)", "2"},  // 1/1000 = -0.2
                {"Check3(3)", "1"},
                {"Text3(3)", "5"},
                {"Text3(11)", "2"}},
               {{EL(NSOKU_YOUCHI.I1[3]), 1},
                {EL(NSOKU_YOUCHI.I1[24]), 1},
                {EL(NSOKU_YOUCHI.I1[26]), 1},
                {EL(NSOKU_YOUCHI.D1[1]), 2.5},
                {EL(NSOKU_YOUCHI.D1[2]), 4},
                {EL(NSOKU_YOUCHI.D1[6]), 3},
                {EL(NSOKU_YOUCHI.D1[7]), 4},
                {EL(NSOKU_YOUCHI.D1[8]), 2},
                {EL(NSOKU_YOUCHI.D1[10]), 6},
                {EL(NSOKU_YOUCHI.D2[1]), 0},
                {EL(NSOKU_YOUCHI.D2[2]), 2.5},
                {EL(NSOKU_YOUCHI.D2[10]), 2.5},
                {EL(NSOKU_YOUCHI.D2[18]), 2.5},
                {EL(NSOKU_YOUCHI.D2[19]), 0},
                {EL(NSOKU_KOKYOU.I1[2]), 1},
                {EL(NSOKU_KOKYOU.D1[2]), 0.9},
                {EL(NSOKU_KOKYOU.D1[7]), 0},  // a stored 0 shows the first row
                                              // {EL(NSOKU_KOKYOU.D1[8]), 2},
                {EL(NSOKU_YOUCHI1.I1[4]), 1},
                {EL(NSOKU_YOUCHI1.D1[4]), 5},
                {EL(NSOKU_YOUCHI1.D1[12]), 2},
                {EL(NSOKU_YOUCHI1.D1[14]), 2}},
               {{"Check1(2)", "1"},
                {"Text1(0)", "2.5"},
                {"Combo1(1)", "2"},
                {"Check2", "0"},
                {"Text4(1)", "0.9"},
                {"Combo1(2)", "0"},
                {"Text3(3)", "5"}});
    // A new project: the lists show their first rows, and leaving at once stores 0 in them.
    Global_Block g = norin_test::Block();
    {
        Opened o(g, "Data_norin_soku_youchi");
        EXPECT_EQ(o.Combo("Combo1(0)")->currentText(), "大市街地　= +1.0");
        EXPECT_EQ(o.Combo("Combo1(1)")->currentText(), "1/250  = +0.2");
        o.Close();
    }
    for (double v : {g.NSOKU_YOUCHI.D1[7], g.NSOKU_YOUCHI.D1[8], g.NSOKU_KOKYOU.D1[7], g.NSOKU_KOKYOU.D1[8]})
        EXPECT_EQ(v, 0);
}

TEST(NorinYouchi, PerItemAreas) {
    Global_Block g = norin_test::Block();
    {
        Opened o(g, "Data_norin_soku_youchi");
        o.form->show();
        EXPECT_FALSE(o.Text("Text2(0)")->isVisible());
        o.Set("Text1(0)", "2.5");
        o.Set("Text2(3)", "9");  // typed while hidden: ticking overwrites it
        o.Set("Check2", "1");
        EXPECT_TRUE(o.Text("Text2(0)")->isVisible());
        for (int j = 0; j < 17; ++j)
            EXPECT_EQ(o.Shown(("Text2(" + std::to_string(j) + ")").c_str()), "2.5") << j;
        o.Set("Text2(0)", "");
        o.Set("Text2(1)", "1.2");
        o.Close();
    }
    EXPECT_EQ(g.NSOKU_YOUCHI.D2[1], 1);
    EXPECT_EQ(g.NSOKU_YOUCHI.D2[2], 0);
    EXPECT_EQ(g.NSOKU_YOUCHI.D2[3], 1.2);
    EXPECT_EQ(g.NSOKU_YOUCHI.D2[18], 2.5);
    // Mended: reopening shows each item's area as stored, so the item of area 0 stays at 0.
    {
        Opened o(g, "Data_norin_soku_youchi");
        EXPECT_EQ(o.Shown("Check2"), "1");
        EXPECT_EQ(o.Shown("Text2(0)"), "");
        EXPECT_EQ(o.Shown("Text2(1)"), "1.2");
        EXPECT_EQ(o.Shown("Text2(16)"), "2.5");
        o.Close();
    }
    EXPECT_EQ(g.NSOKU_YOUCHI.D2[2], 0);
    EXPECT_EQ(g.NSOKU_YOUCHI.D2[3], 1.2);
    // Unticked, every item takes the common area again.
    {
        Opened o(g, "Data_norin_soku_youchi");
        o.Set("Check2", "0");
        o.Close();
    }
    for (int k = 2; k <= 18; ++k) EXPECT_EQ(g.NSOKU_YOUCHI.D2[k], 2.5) << k;
}

TEST(NorinYouchi, AllCheckTogglesOnTheFirstItemAndLeavesTheMeetings) {
    Global_Block g = norin_test::Block();
    Opened o(g, "Data_norin_soku_youchi");
    o.Set("Check1(5)", "1");
    auto* all = o.Find<QPushButton>("Command2");
    all->click();
    for (int i = 0; i < 23; ++i) EXPECT_EQ(o.Shown(("Check1(" + std::to_string(i) + ")").c_str()), "1") << i;
    EXPECT_EQ(o.Shown("Check1(23)"), "0");
    o.Set("Check1(23)", "1");
    all->click();
    for (int i = 0; i < 23; ++i) EXPECT_EQ(o.Shown(("Check1(" + std::to_string(i) + ")").c_str()), "0") << i;
    EXPECT_EQ(o.Shown("Check1(23)"), "1");
}

TEST(NorinYouchi, AreaLabelsFromTheSeventeenthEdition) {
    for (int agri : {16, 17}) {
        SCOPED_TRACE(agri);
        Global_Block g = norin_test::Block(agri, 1);
        g.NSOKU_YOUCHI.D1[1] = 3;
        Opened o(g, "Data_norin_soku_youchi");
        QStringList labels;
        for (QLabel* l : o.form->findChildren<QLabel*>()) labels << l->text();
        const bool man = agri > 16;
        EXPECT_EQ(labels.contains("用地面積（万㎡）"), man);
        EXPECT_EQ(labels.contains("用地面積（ha）"), !man);
        EXPECT_EQ(labels.contains("（単位：万㎡）"), man);
        EXPECT_EQ(labels.count("（万㎡)"), man ? 2 : 0);
        EXPECT_EQ(labels.count("（ha)"), man ? 0 : 2);
        EXPECT_EQ(o.Shown("Text1(0)"), "3");
    }
}

// ---------------------------------------------------------------------------------------------------------
// A whole agricultural surveying job entered through the forms and saved: the conditions and agricultural
// surveying sections of the project file.

TEST(NorinProjectFile, SectionsOfAJobEnteredThroughTheForms) {
    Global_Block g = norin_test::Block(17, 1);
    const std::vector<std::pair<std::string, std::vector<Edit>>> job = {
        {"Data_norin_sokU_jyoken",
         {{"Text1(0)", "農道測量業務"},
          {"Combo1", "1"},
          {"Check1(0)", "1"},
          {"Check1(2)", "1"},
          {"Text1(2)", "45000"},
          {"Text1(3)", "資料整理"},
          {"Text1(4)", "20000"},
          {"Check1(3)", "1"},
          {"Text1(13)", "850"}}},
        {"Data_norin_soku_kijyun",
         {{"Check1(2)", "1"},
          {"Combo1(24)", "1"},
          {"Combo1(25)", "4"},
          {"Combo1(26)", "0"},
          {"Text1(6)", "8"},
          {"Text2(2)", "8"},
          {"Combo2(2)", "1"},
          {"Check1(4)", "1"},
          {"Text1(14)", "3"}}},
        {"Data_norin_soku_suijyun",
         {{"Check1(3)", "1"},
          {"Combo2(27)", "0"},
          {"Combo2(28)", "4"},
          {"Combo2(29)", "0"},
          {"Text2(9)", "2.4"}}},
        {"Data_norin_soku_suijyun1",
         {{"Check1(5)", "1"},
          {"Combo1(13)", "1"},
          {"Combo1(14)", "4"},
          {"Combo1(15)", "1"},
          {"Text1(3)", "3"}}},
        {"Data_norin_soku_heiban",
         {{"Check1(0)", "1"},
          {"Combo3(0)", "2"},
          {"Combo3(1)", "4"},
          {"Combo3(2)", "0"},
          {"Text3(0)", "0.05"}}},
        {"Data_norin_soku_rosen",
         {{"Check1(4)", "1"},
          {"Check1(8)", "1"},
          {"Combo1(0)", "4"},
          {"Combo1(1)", "1"},
          {"Text1(0)", "1.2"},
          {"Text1(3)", "0.3"},
          {"Combo1(6)", "1"},
          {"Combo1(10)", "3"}}},
        {"Data_norin_soku_rosen1", {}},
        {"Data_norin_soku_rosen2",
         {{"Check1(6)", "1"}, {"Combo1(2)", "5"}, {"Combo1(3)", "2"}, {"Text1(1)", "0.7"}}},
        {"Data_norin_soku_youchi",
         {{"Check1(2)", "1"},
          {"Check1(18)", "1"},
          {"Text1(0)", "0.6"},
          {"Combo1(0)", "4"},
          {"Combo1(1)", "1"},
          {"Check4(0)", "1"},
          {"Text4(0)", "1"},
          {"Check3(1)", "1"},
          {"Text3(1)", "4"}}},
    };
    for (const auto& [form, edits] : job) {
        Opened o(g, form);
        for (const Edit& e : edits) o.Set(e.control, e.value);
        o.Close();
    }
    const std::string text = Project_Text(g);
    const std::string sections = test_support::Project_Sections(text, {"$JYOKEN", "$NSOKU_"});
    test_support::Expect_Golden(sections, std::filesystem::path(VALKARO_FIXTURES_DIR) /
                                              "domain_norin_soku/agricultural_surveying_sections.txt");
}
