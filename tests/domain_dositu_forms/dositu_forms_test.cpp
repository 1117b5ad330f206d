// The soil forms: control edits to record elements and back, cancel, Enter chains and button targets, the
// in-use marks of the tree, and the soil sections of the project file after a job entered through the forms.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <set>
#include <tuple>

#include "common/file_io.h"
#include "dositu_test_support.h"
#include "estimator/project/project_clear.h"
#include "estimator/project/project_file.h"
#include "support/temp_folder.h"

using namespace valkaro;
using dositu_test::Marks_After;
using dositu_test::Opened;
using dositu_test::Round_Trip;
using test_support::Edit;
using test_support::Element;
using test_support::Shown;

// The font library keeps its caches for the life of the process; they are not this program's leaks.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

// ---------------------------------------------------------------------------------------------------------
// The conditions form.

TEST(DosituJyoken, ControlsToRecordAndBack) {
    Round_Trip("Data_dositu_jyoken",
               [](Global_Block& g) {
                   g.DOSI_JYOKEN_2.D1[3] = 7;  // reserved: no control writes them
                   g.DOSI_JYOKEN_2.D2[9] = 8;
               },
               {{"Text1(0)", "地質調査A"},
                {"Check1(0)", "1"},
                {"Text1(1)", "12000円"},
                {"Combo1(0)", "2"},
                {"Combo2", "1"},
                {"Text1(6)", "30"},
                {"Text1(2)", "資料整理"},
                {"Text1(3)", "1500円"},
                {"Text1(9)", "運搬"},
                {"Text1(10)", "abc"},
                {"Text2(0)", "解析A"},
                {"Text2(7)", "2000"}},
               {{EL(DOSI_JYOKEN_2.D1[1]), 1},
                {EL(DOSI_JYOKEN_2.D1[2]), 12000},
                {EL(DOSI_JYOKEN_2.D1[3]), 7},
                {EL(DOSI_JYOKEN_2.D2[1]), 2},
                {EL(DOSI_JYOKEN_2.D2[2]), 1},
                {EL(DOSI_JYOKEN_2.D2[3]), 30},
                {EL(DOSI_JYOKEN_2.D2[9]), 8},
                {EL(DOSI_JYOKEN_2.S1[1].size()), std::string("資料整理").size()},
                {EL(DOSI_JYOKEN_2.S1[8].size()), 3},
                {EL(DOSI_JYOKEN_2.S2[1].size()), std::string("解析A").size()},
                {EL(DOSI_JYOKEN_2.S2[8].size()), 4}},
               {{"Text1(0)", "地質調査A"},
                {"Check1(0)", "1"},
                {"Text1(1)", "12000"},
                {"Combo1(0)", "2"},
                {"Combo2", "1"},
                {"Text1(6)", "30"},
                {"Text1(3)", "1500円"},
                {"Text1(7)", ""},
                {"Text1(10)", "abc"},
                {"Text2(7)", "2000"}});
}

TEST(DosituJyoken, ExtraItemsAreKeptAsTyped) {
    Global_Block g;
    g.Project_State = 2;
    {
        Opened o(g, "Data_dositu_jyoken");
        const char* boxes[] = {"Text1(2)", "Text1(3)", "Text1(4)", "Text1(5)",
                               "Text1(7)", "Text1(8)", "Text1(9)", "Text1(10)"};
        for (int k = 0; k < 8; ++k) o.Set(boxes[k], QString("a%1").arg(k + 1));
        for (int k = 0; k < 8; ++k)
            o.Set(("Text2(" + std::to_string(k) + ")").c_str(), QString("b%1").arg(k + 9));
        o.Close();
    }
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(g.DOSI_JYOKEN_2.S1[static_cast<std::size_t>(k)], "a" + std::to_string(k));
        EXPECT_EQ(g.DOSI_JYOKEN_2.S2[static_cast<std::size_t>(k)], "b" + std::to_string(k + 8));
    }
}

TEST(DosituJyoken, TitleGoesIntoAllNineOnlyWhenTyped) {
    Global_Block g;
    g.Project_State = 2;
    for (std::string* t : g.Job_Titles()) *t = "前の件名";
    g.DOSI_JYOKEN_2.Job_Title = "";
    {
        Opened o(g, "Data_dositu_jyoken");
        EXPECT_EQ(o.Shown("Text1(0)"), "");
        o.Close();
    }
    int before = 0;
    for (std::string* t : g.Job_Titles()) before += *t == "前の件名";
    EXPECT_EQ(before, 8);
    {
        Opened o(g, "Data_dositu_jyoken");
        o.Set("Text1(0)", "地質調査");
        o.Close();
    }
    for (std::string* t : g.Job_Titles()) EXPECT_EQ(*t, "地質調査");
}

TEST(DosituJyoken, RateShowsWhatIsStoredAndTravelZeroStaysEmpty) {
    Global_Block g;
    g.Project_State = 2;
    Project_Clear(g, {});
    {
        Opened o(g, "Data_dositu_jyoken");
        EXPECT_EQ(o.Shown("Text1(6)"), "20");
        EXPECT_EQ(o.Shown("Combo1(0)"), "0");  // a new project: 0 is "基本"
        o.Set("Text1(6)", "");
        o.Set("Text1(1)", "0");
        o.Set("Combo2", "-1");
        o.Close();
    }
    EXPECT_EQ(g.DOSI_JYOKEN_2.D2[3], 0);
    EXPECT_EQ(g.DOSI_JYOKEN_2.D1[2], 0);
    EXPECT_EQ(g.DOSI_JYOKEN_2.D2[2], -1);
    Opened o(g, "Data_dositu_jyoken");
    EXPECT_EQ(o.Shown("Text1(6)"), "0");
    EXPECT_EQ(o.Shown("Text1(1)"), "");
    EXPECT_EQ(o.Shown("Combo2"), "-1");
}

TEST(DosituJyoken, StoredListIndexIsRoundedDown) {
    struct Case {
        double stored;
        QString table_set, contractor;  // four items and two
    };
    const Case cases[] = {{2.7, "2", "-1"},  {1.9, "1", "1"},    {3.0, "3", "-1"},
                          {4.0, "-1", "-1"}, {-1.0, "-1", "-1"}, {-0.5, "-1", "-1"}};
    for (const Case& c : cases) {
        Global_Block g;
        g.Project_State = 2;
        g.DOSI_JYOKEN_2.D2[1] = c.stored;
        g.DOSI_JYOKEN_2.D2[2] = c.stored;
        Opened o(g, "Data_dositu_jyoken");
        EXPECT_EQ(o.Shown("Combo1(0)"), c.table_set) << c.stored;
        EXPECT_EQ(o.Shown("Combo2"), c.contractor) << c.stored;
    }
}

TEST(DosituJyoken, TravelButtonOpensTheCalculatorByName) {
    Global_Block g;
    Opened o(g, "Data_dositu_jyoken");
    o.Find<QPushButton>("Command2")->click();
    EXPECT_EQ(o.frame.windows, std::vector<std::string>{"Data_dositu_ryohi"});
    EXPECT_EQ(o.Find<QPushButton>("Command2")->text(), "旅費交通費計算");
    EXPECT_EQ(o.Check("Check1(0)")->text(), "５）旅費交通宿泊費（円）");
    EXPECT_EQ(o.form->windowTitle(), "地質調査　条件入力");
}

// ---------------------------------------------------------------------------------------------------------
// The boring form on the labour-table basis.

TEST(DosituBoling, TickedGroupsToRecordAndBack) {
    Round_Trip("Data_dositu_boling",
               [](Global_Block& g) { g.DOSI_BOLING2.D1[26] = 4; },  // thin-wall count of an earlier visit
               {{"Check1(0)", "1"}, {"Combo1(0)", "2"},  {"Combo1(1)", "3"},
                {"Combo1(2)", "6"}, {"Combo4(0)", "5"},  {"Text1(0)", "25.5"},
                {"Text1(1)", "2"},  {"Combo1(27)", "6"}, {"Text1(18)", "-3"},
                {"Combo4(9)", "6"}, {"Text2(0)", "7"},  // thin-wall sampling not ticked
                {"Check2(1)", "1"}, {"Text2(1)", "3"},   {"Check3(0)", "1"},
                {"Combo2(4)", "4"}, {"Text3(4)", "12"},  {"Check3(3)", "1"},
                {"Text3(7)", "2"},  {"Text3(8)", "40"},  // Swedish sounding not ticked
                {"Check3(7)", "1"}, {"Combo3(4)", "4"},  {"Text3(15)", "1"},
                {"Check4(1)", "1"}, {"Combo5(1)", "2"},  {"Text4(1)", "6"}},
               {{EL(DOSI_BOLING2.I1[1]), 1},    {EL(DOSI_BOLING2.I1[2]), 0},   {EL(DOSI_BOLING2.I1[3]), 1},
                {EL(DOSI_BOLING2.I1[5]), 1},    {EL(DOSI_BOLING2.I1[8]), 1},   {EL(DOSI_BOLING2.I1[12]), 1},
                {EL(DOSI_BOLING2.D1[1]), 2},    {EL(DOSI_BOLING2.D1[2]), 3},   {EL(DOSI_BOLING2.D1[3]), 6},
                {EL(DOSI_BOLING2.D1[4]), 25.5}, {EL(DOSI_BOLING2.D1[5]), 2},   {EL(DOSI_BOLING2.D1[55]), 5},
                {EL(DOSI_BOLING2.D1[6]), -1},  // row 2: nothing chosen
                {EL(DOSI_BOLING2.D1[86]), 6},   {EL(DOSI_BOLING2.D1[89]), -3}, {EL(DOSI_BOLING2.D1[90]), 0},
                {EL(DOSI_BOLING2.D1[95]), 6},   {EL(DOSI_BOLING2.D1[26]), 4},  {EL(DOSI_BOLING2.D1[27]), 3},
                {EL(DOSI_BOLING2.D1[37]), 4},   {EL(DOSI_BOLING2.D1[38]), 12}, {EL(DOSI_BOLING2.D1[41]), 2},
                {EL(DOSI_BOLING2.D1[42]), 0},   {EL(DOSI_BOLING2.D1[53]), 4},  {EL(DOSI_BOLING2.D1[54]), 1},
                {EL(DOSI_BOLING2.D1[60]), 0},   {EL(DOSI_BOLING2.D1[63]), 1},  {EL(DOSI_BOLING2.D1[64]), 2},
                {EL(DOSI_BOLING2.D1[65]), 6}},
               {{"Combo1(2)", "6"},
                {"Text1(0)", "25.5"},
                {"Text1(3)", "0"},  // an active group shows its zeros
                {"Text1(18)", "-3"},
                {"Combo4(9)", "6"},
                {"Combo1(3)", "-1"},
                {"Text2(0)", ""},
                {"Text2(1)", "3"},
                {"Text3(0)", "0"},
                {"Text3(7)", "2"},
                {"Text3(8)", ""},
                {"Text3(15)", "1"},
                {"Check4(0)", "0"},
                {"Check4(1)", "1"},
                {"Combo5(1)", "2"},
                {"Text4(1)", "6"}});
}

TEST(DosituBoling, UntickedGroupsKeepWhatWasStoredAndShowNothing) {
    Global_Block g;
    g.Project_State = 2;
    auto& v = g.DOSI_BOLING2.D1;
    v[1] = 1, v[4] = 30, v[5] = 2;    // a boring row stored while the box was ticked
    v[60] = 1, v[61] = 2, v[62] = 5;  // carrying by hand
    {
        Opened o(g, "Data_dositu_boling");
        EXPECT_EQ(o.Shown("Text1(0)"), "");
        EXPECT_EQ(o.Shown("Combo1(0)"), "-1");
        EXPECT_EQ(o.Shown("Check4(0)"), "1");
        EXPECT_EQ(o.Shown("Combo5(0)"), "2");
        EXPECT_EQ(o.Shown("Text4(0)"), "5");
        o.Set("Text1(0)", "99");
        o.Set("Check4(0)", "0");
        o.Set("Combo5(0)", "0");
        o.Set("Text4(0)", "8");
        o.Close();
    }
    EXPECT_EQ(v[4], 30);
    EXPECT_EQ(v[5], 2);
    EXPECT_EQ(v[60], 0);
    EXPECT_EQ(v[61], 2);
    EXPECT_EQ(v[62], 5);
}

TEST(DosituBoling, ListsAndCaptionsAsTheFormHasThem) {
    Global_Block g;
    Opened o(g, "Data_dositu_boling");
    EXPECT_EQ(o.Combo("Combo1(3)")->itemText(2), "磯混じり土砂");
    EXPECT_EQ(o.Combo("Combo1(4)")->itemText(1), "斜め下方=1.15");
    EXPECT_EQ(o.Combo("Combo1(29)")->itemText(6), "116mm =1.40");
    EXPECT_EQ(o.Combo("Combo2(0)")->count(), 5);
    EXPECT_EQ(o.Combo("Combo2(0)")->itemText(4), "軟岩Ⅰ");
    EXPECT_EQ(o.Combo("Combo3(2)")->itemText(4), "注水法");
    EXPECT_EQ(o.Combo("Combo4(7)")->itemText(6), "112");
    EXPECT_EQ(o.Combo("Combo5(0)")->itemText(2), "２００ｍまで");
    EXPECT_EQ(o.Combo("Combo5(1)")->itemText(2), "１０００ｍまで");
    EXPECT_EQ(o.Check("Check3(0)")->text(), "4-1) 標準貫入試験　");
    for (const auto& [name, start, unit] : std::vector<std::tuple<const char*, QString, QString>>{
             {"Check3(1)", "4-2) 孔内水平載荷試験（普通載荷）", "回"},
             {"Check3(6)", "4-7) ポータブルコーン貫入試験（単管式）", "ｍ"}}) {
        const QString text = o.Check(name)->text();
        EXPECT_TRUE(text.startsWith(start + "　")) << name;
        EXPECT_TRUE(text.endsWith("　" + unit)) << name;
    }
    EXPECT_EQ(o.form->windowTitle(), "地質調査　機械ボーリング・サンプリング・サウンディング及び原位置試験");
}

TEST(DosituBoling, HelpButtonsOpenTheirDialogsByName) {
    Global_Block g;
    Opened o(g, "Data_dositu_boling");
    for (const char* b : {"Command2", "Command3", "Command4", "Command5"}) o.Find<QPushButton>(b)->click();
    EXPECT_EQ(o.frame.windows,
              (std::vector<std::string>{"Help_dositu_boling_sindo", "Help_dositu_boling_houkou",
                                        "Help_dositu_boling_sampling", "Help_dositu_boling_genba"}));
    EXPECT_EQ(o.frame.shown, std::vector<std::string>{});
}

// ---------------------------------------------------------------------------------------------------------
// The scaffolding and analysis form on the labour-table basis.

TEST(DosituAsietc, ControlsToRecordAndBack) {
    Round_Trip("Data_dositu_asietc",
               [](Global_Block& g) {
                   g.DOSI_ASIETC1.D1[2] = 4;  // wetland places of an earlier visit, box now unticked
                   g.DOSI_ASIETC1.D1[9] = 6;  // meetings
                   g.DOSI_ASIETC1.D1[13] = 7;
               },
               {{"Check1(0)", "1"},
                {"Text1(0)", "3"},
                {"Text1(1)", "9"},  // not ticked
                {"Check1(4)", "1"},
                {"Text1(4)", "2"},
                {"Check2(1)", "1"},
                {"Text2(0)", "150"},
                {"Text2(2)", "4"},
                {"Check3(0)", "1"},
                {"Check3(4)", "0"},
                {"Text3", "5"},
                {"Check4", "1"},
                {"Check5", "1"},
                {"Text4", "3"}},
               {{EL(DOSI_ASIETC1.I1[1]), 1},
                {EL(DOSI_ASIETC1.I1[5]), 1},
                {EL(DOSI_ASIETC1.I1[7]), 1},
                {EL(DOSI_ASIETC1.I1[10]), 1},
                {EL(DOSI_ASIETC1.I1[14]), 0},
                {EL(DOSI_ASIETC1.D1[1]), 3},
                {EL(DOSI_ASIETC1.D1[2]), 4},
                {EL(DOSI_ASIETC1.D1[5]), 2},
                {EL(DOSI_ASIETC1.D1[6]), 150},
                {EL(DOSI_ASIETC1.D1[7]), 0},
                {EL(DOSI_ASIETC1.D1[8]), 4},
                {EL(DOSI_ASIETC1.D1[9]), 6},
                {EL(DOSI_ASIETC1.D1[10]), 1},
                {EL(DOSI_ASIETC1.D1[11]), 3},
                {EL(DOSI_ASIETC1.D1[12]), 1},
                {EL(DOSI_ASIETC1.D1[13]), 7}},
               {{"Text1(0)", "3"},
                {"Text1(1)", "4"},  // stored earlier, shown although unticked
                {"Check1(1)", "0"},
                {"Text2(1)", ""},
                {"Text3", ""},  // meetings unticked: kept but not shown
                {"Check4", "1"},
                {"Check5", "1"},
                {"Text4", "3"}});
}

TEST(DosituAsietc, CaptionsKeepTheirBlanks) {
    Global_Block g;
    Opened o(g, "Data_dositu_asietc");
    EXPECT_EQ(o.Check("Check1(3)")->text(), "1-4)水上足場　　　（水深１ｍ未満）");
    EXPECT_EQ(o.Check("Check1(4)")->text(), "1-5)水上足場　　　　　　　（水深1m以上3m未満）");
    EXPECT_EQ(o.Check("Check2(1)")->text(), "2-2)搬入路伐採等　");
    // The wrapped captions take a click anywhere on them, as a check box does.
    QCheckBox* water = o.Check("Check1(4)");
    water->resize(water->sizeHint());
    EXPECT_GT(water->sizeHint().height(), o.Check("Check1(0)")->sizeHint().height());
    water->click();
    EXPECT_TRUE(water->isChecked());
}
