// The magnetic-exploration forms: control edits to record elements and back, the type option, the Okinawa
// opening texts, the Enter chains and the terrain chart.
#include <QLabel>
#include <QPushButton>

#include "estimator/app/twips.h"
#include "estimator/domains/jiki/forms/data_jiki_main.h"
#include "forms_test_support.h"

using namespace valkaro;
using forms_test::Opened;
using forms_test::Round_Trip;

// The font library keeps its caches for the life of the process; they are not this program's leaks.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer looks this function up by its name, so it needs C linkage. Each line of the
    // returned text is one pattern, matched against the frames of a leak's allocation stack.
    return "leak:libfontconfig.so\n";
}

TEST(JikiJyoken, ControlsToRecordAndBack) {
    // The preset rate of 20 gives the emptied box something to overwrite: the 0 expected in D2[2]
    // can then not be a value that was there from the start.
    Round_Trip("Data_jiki_jyoken", [](Global_Block& g) { g.JIKI_JYOKEN.D2[2] = 20; },
               {{"Text1(0)", "磁気探査A"},
                {"Combo2", "2"},
                {"Text1(1)", ""},  // an emptied rate stores 0
                {"Check1(0)", "1"},
                {"Text1(2)", ""},  // travel ticked without an amount
                {"Check1(1)", "1"},
                {"Text1(3)", "50,000"},
                {"Text1(4)", "安全対策"},
                {"Text1(5)", "12,000"},
                {"Text1(8)", "not bound"}},
               {{EL(JIKI_JYOKEN.D1[1]), 1},
                {EL(JIKI_JYOKEN.D1[2]), 0},
                {EL(JIKI_JYOKEN.D1[3]), 1},
                {EL(JIKI_JYOKEN.D1[4]), 50000},
                {EL(JIKI_JYOKEN.D2[1]), 0},
                {EL(JIKI_JYOKEN.D2[2]), 0},
                {EL(JIKI_JYOKEN.D2[5]), 2}},
               // The rate box of the stored record shows its 0, so closing it keeps the 0.
               {{"Text1(1)", "0"},
                {"Text1(2)", ""},
                {"Text1(3)", "50000"},
                {"Text1(5)", "12,000"},
                {"Text1(6)", ""},
                {"Text1(8)", ""},
                {"Combo2", "2"}});
    // The same form again, now with the rate left alone. Nothing here sets D2[2], so the 20
    // checked below comes from the defaults, unlike the emptied box above, which stores 0.
    Global_Block g;
    g.Project_State = 2;
    {
        // The record is compared after Close, which stores the controls. The block also ends the
        // form's life before g, which it writes to.
        Opened o(g, "Data_jiki_jyoken");
        o.Set("Text1(0)", "新件名");
        o.Set("Text1(5)", "12,000");
        o.Close();
    }
    EXPECT_EQ(g.JIKI_JYOKEN.D2[2], 20);
    // This amount is kept as the text typed, comma included, while the 50,000 of Text1(3) above
    // becomes the number 50000.
    EXPECT_EQ(g.JIKI_JYOKEN.S1[2], "12,000");
    // Job_Titles hands out pointers to the titles in g, so the loop proves that a name typed in
    // this one form reaches each of them.
    for (std::string* title : g.Job_Titles()) EXPECT_EQ(*title, "新件名");
}

TEST(JikiJyoken, HiddenControlsAndNarrowWidth) {
    Global_Block g;
    g.Form_Left = 2370;
    Opened o(g, "Data_jiki_jyoken");
    EXPECT_EQ(o.form->windowTitle(), "磁気探査　条件入力");
    // isVisibleTo asks whether a control would show if the form did. Plain isVisible would be
    // false for all controls of a form that is not on the screen, and the check would prove
    // nothing.
    for (const char* hidden : {"Combo1", "Text1(8)", "Text1(9)", "Text1(10)"})
        EXPECT_FALSE(o.Find<QWidget>(hidden)->isVisibleTo(o.form)) << hidden;
    EXPECT_EQ(o.form->Command1_Count(), 0);
    // The width expected below is worked out from 15000 and not from these 14999: 15000 - 2370 -
    // 200 = 12430 twips, before Px turns them into pixels. Load_Step has to run again for the new
    // main width to count.
    o.frame.main_width = 14999;
    o.form->Load_Step();
    EXPECT_EQ(o.form->width(), app::Px(15000 - 2370 - 200));
    EXPECT_TRUE(o.frame.marks["jikitan"]);
    EXPECT_TRUE(o.frame.marks["aj1"]);
    EXPECT_EQ(g.Current_Form_Code, "aj1");
}

TEST(JikiMain, ControlsToRecordAndBack) {
    // Control indexes count from 0 and record elements from 1, so Check1(3) goes to I1[4]. The
    // texts do not keep that distance throughout: Text1(3) goes to D1[4] but Text1(6) to D1[9],
    // with the two combos in D1[7] and D1[8] between them.
    Round_Trip("Data_jiki_main", nullptr,
               {{"Check1(3)", "1"},
                {"Text1(3)", "1,500"},
                {"Combo1(0)", "3"},
                {"Combo1(1)", "2"},
                {"Text1(6)", "3"},
                {"Check2(10)", "1"},  // soil correction without a soil
                {"Combo2", "-1"},
                {"Option1(1)", "1"},
                {"Text4", "12"},
                {"Text2(7)", "4"},
                {"Check3(6)", "1"},
                {"Text3(5)", "800"},
                {"Check4(3)", "1"},
                {"Text5(7)", "12000"}},
               {{EL(JIKI_SUIHEI.I1[4]), 1},
                {EL(JIKI_SUIHEI.D1[4]), 1500},
                {EL(JIKI_SUIHEI.D1[7]), 3},
                {EL(JIKI_SUIHEI.D1[8]), 2},
                {EL(JIKI_SUIHEI.D1[9]), 3},
                {EL(JIKI_ENTYOKU.I1[11]), 1},
                {EL(JIKI_ENTYOKU.D1[11]), -1},
                {EL(JIKI_ENTYOKU.D1[8]), 1},
                {EL(JIKI_ENTYOKU.D1[9]), 12},
                {EL(JIKI_ENTYOKU.D1[10]), 4},
                {EL(JIKI_SUIHEI_KO.I1[7]), 1},
                {EL(JIKI_SUIHEI_KO.D1[6]), 800},
                {EL(JIKI_SUIHEI_OK.I1[4]), 1},
                {EL(JIKI_SUIHEI_OK.D1[8]), 12000},
                // Unticked groups keep their opening prices, and closing stores them.
                {EL(JIKI_SUIHEI_OK.D1[2]), 1160},
                {EL(JIKI_SUIHEI_OK.D1[3]), 2095},
                {EL(JIKI_SUIHEI_OK.D1[6]), 1160},
                {EL(JIKI_SUIHEI_OK.D1[9]), 449},
                {EL(JIKI_SUIHEI_OK.D1[12]), 4300}},
               {{"Text1(3)", "1500"},
                {"Combo1(0)", "3"},
                {"Combo1(1)", "2"},
                {"Option1(1)", "1"},
                {"Text4", "12"},
                {"Combo2", "-1"},
                {"Text3(5)", "800"},
                {"Text5(7)", "12000"},
                {"Text5(8)", "449"},
                {"Text5(4)", ""}});
}

TEST(JikiMain, OkinawaBoxesOfTickedGroupsShowEvenZero) {
    Global_Block g;
    g.Project_State = 2;
    g.JIKI_SUIHEI_OK.I1[1] = 1;
    g.JIKI_SUIHEI_OK.D1[1] = 1;
    // The opening price of this element is 1160, as the round trip above shows. A stored 0 in a
    // ticked group must appear as 0 and not give way to that price.
    g.JIKI_SUIHEI_OK.D1[2] = 0;
    g.JIKI_SUIHEI_OK.D1[3] = 3000;
    g.JIKI_SUIHEI_OK.D1[6] = 999;  // group 2 is not ticked
    Opened o(g, "Data_jiki_main");
    EXPECT_EQ(o.Shown("Text5(0)"), "1");
    EXPECT_EQ(o.Shown("Text5(1)"), "0");
    EXPECT_EQ(o.Shown("Text5(2)"), "3000");
    EXPECT_EQ(o.Shown("Text5(3)"), "0");
    // An unticked group of a record that holds anything shows what it holds, 0 too, not its opening prices.
    EXPECT_EQ(o.Shown("Text5(5)"), "999");
}

TEST(JikiMain, TypeOptionShowsThePointsAndSoilOnlyWithItsSwitch) {
    Global_Block g;
    g.Project_State = 2;
    g.JIKI_ENTYOKU.D1[9] = 7;
    g.JIKI_ENTYOKU.D1[11] = 2;  // a soil without its switch is shown all the same, and kept
    {
        Opened o(g, "Data_jiki_main");
        // The helper holds the form by a more general type. The cast gives access to Text4 and
        // Label2 as members of this form, and it is valid because the form was opened by this very
        // name.
        auto* main = static_cast<jiki::Data_jiki_main*>(o.form.data());
        EXPECT_EQ(o.Shown("Option1(0)"), "1");
        EXPECT_FALSE(main->Text4->isVisibleTo(o.form));
        EXPECT_FALSE(main->Label2->isVisibleTo(o.form));
        EXPECT_EQ(o.Shown("Combo2"), "2");
        o.Set("Option1(1)", "1");
        EXPECT_TRUE(main->Text4->isVisibleTo(o.form));
        EXPECT_TRUE(main->Label2->isVisibleTo(o.form));
        // The 9 is typed while the box is shown, then the option goes back to 0 and hides it.
        // Closing must leave the 7 of the record, so a hidden box is not stored.
        o.Set("Text4", "9");
        o.Set("Option1(0)", "1");
        EXPECT_FALSE(main->Text4->isVisibleTo(o.form));
        o.Close();
    }
    EXPECT_EQ(g.JIKI_ENTYOKU.D1[8], 0);
    EXPECT_EQ(g.JIKI_ENTYOKU.D1[9], 7);   // the points stay as they were
    EXPECT_EQ(g.JIKI_ENTYOKU.D1[11], 2);  // the soil as the record held it
}

TEST(JikiMain, EnterChain) {
    Global_Block g;
    Opened o(g, "Data_jiki_main");
    // The pairs cover the joints of the chain: Text1, Text2, Text3, Text5. Text3(4) leads straight
    // to Text5(0), past Text3(5), which keeps the focus itself, as does the last box Text5(11).
    const std::pair<const char*, const char*> cases[] = {
        {"Text1(0)", "Text1(1)"}, {"Text1(6)", "Text2(0)"}, {"Text2(6)", "Text2(7)"},
        {"Text2(7)", "Text3(0)"}, {"Text3(4)", "Text5(0)"}, {"Text3(5)", "Text3(5)"},
        {"Text5(10)", "Text5(11)"}, {"Text5(11)", "Text5(11)"},
    };
    for (const auto& [from, to] : cases) EXPECT_EQ(o.Enter_From(from), to) << from;
}

TEST(JikiMain, ChartButtonShowsTheTerrainChartWithoutSaving) {
    Global_Block g;
    g.Project_State = 2;
    Opened o(g, "Data_jiki_main");
    // This tick exists in the control alone. I1[1] still being 0 after the click shows that
    // opening the chart does not store the form.
    o.Set("Check1(0)", "1");
    o.Find<QPushButton>("Command2")->click();
    EXPECT_EQ(o.frame.windows, std::vector<std::string>{"Help_jiki_main_tikei"});
    EXPECT_EQ(g.JIKI_SUIHEI.I1[1], 0);
    // The frame of the test records the names of the windows asked for, so the chart is built here
    // directly to look at its title, picture and button.
    jiki::Help_jiki_main_tikei chart;
    EXPECT_EQ(chart.windowTitle(), "地形変化率");
    EXPECT_EQ(chart.Picture1()->pixmap().size(), QSize(458, 173));
    EXPECT_EQ(chart.Command1()->text(), "Ｏ　　Ｋ");
}
