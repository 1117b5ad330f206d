// The soil forms: control edits to record elements and back, cancel, Enter chains and button targets, the
// in-use marks of the tree, and the soil sections of the project file after a job entered through the forms.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <set>
#include <tuple>

#include "common/cp932_file.h"
#include "common/regular_file.h"
#include "dositu_test_support.h"
#include "estimator/app/twips.h"
#include "estimator/domains/dositu/forms/help_dositu.h"
#include "estimator/project/project_clear.h"
#include "estimator/project/project_file.h"
#include "support/project_sections.h"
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
    // LeakSanitizer finds this function by its exact C name, so neither the name nor the C linkage
    // may change. Each line of the returned text is one rule; this one drops leaks whose call
    // stack passes through the named library.
    return "leak:libfontconfig.so\n";
}

// ---------------------------------------------------------------------------------------------------------
// The conditions form.

TEST(DosituJyoken, ControlsToRecordAndBack) {
    // The arguments are the form, values put into the record beforehand, the edits, the record
    // elements expected after closing, and what the controls show on reopening. Extra-item texts
    // are compared by their length in bytes, since the element list holds numbers. The amount
    // typed as 12,000 is stored as 12000 and comes back without its comma.
    Round_Trip("Data_dositu_jyoken",
               [](Global_Block& g) {
                   g.DOSI_JYOKEN_2.D1[3] = 7;  // reserved: no control writes them
                   g.DOSI_JYOKEN_2.D2[9] = 8;
               },
               {{"Text1(0)", "地質調査A"},
                {"Check1(0)", "1"},
                {"Text1(1)", "12,000"},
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

// Text1(2) to (5) and (7) to (10) fill S1[1] to S1[8]; Text1(6) is left out because it holds the
// percentage stored in D2[3]. Text2(0) to (7) fill S2[1] to S2[8] without a gap. Distinct texts a1
// to a8 and b9 to b16 reveal two boxes that change places.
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
        // Closing is what carries the controls into the record, so the checks have to come after
        // it.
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
    // Of the nine titles only the soil one is emptied, so the box opens blank while eight others
    // still hold text that a careless store would wipe out.
    g.DOSI_JYOKEN_2.Job_Title = "";
    {
        Opened o(g, "Data_dositu_jyoken");
        EXPECT_EQ(o.Shown("Text1(0)"), "");
        o.Close();
    }
    int before = 0;
    for (std::string* t : g.Job_Titles()) before += *t == "前の件名";
    // Eight and not nine: the soil title was emptied above and stays empty. A count of 0 would
    // mean that closing with a blank box had overwritten the other domains.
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
    // The clear supplies the defaults read next: a stored percentage of 20 and list index 0.
    Project_Clear(g, {});
    {
        Opened o(g, "Data_dositu_jyoken");
        EXPECT_EQ(o.Shown("Text1(6)"), "20");
        EXPECT_EQ(o.Shown("Combo1(0)"), "0");  // a new project: 0 is "基本"
        // An emptied percentage is stored as 0 and shows as 0 when the form opens again, so the
        // default 20 must not return. The travel amount behaves differently: its stored 0 shows as
        // an empty box.
        o.Set("Text1(6)", "");
        o.Set("Text1(1)", "0");
        // Index -1 means that nothing is chosen; it is stored as it stands and survives the next
        // opening.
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

// The index is rounded towards minus infinity and then checked against the length of the list. So
// 2.7 becomes 2, which fits the four table sets but not the two contractors, where the list stays
// unchosen. For -0.5 the direction matters: rounding down gives -1 and no choice, whereas cutting
// off the fraction would give 0 and choose the first item.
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
        // Both elements get the same number, so one case tests a longer and a shorter list at
        // once.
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
    // The frame of the test notes the names it is asked to open, so the check is on the name and
    // no calculator has to exist here.
    EXPECT_EQ(o.frame.windows, std::vector<std::string>{"Data_dositu_ryohi"});
    EXPECT_EQ(o.Find<QPushButton>("Command2")->text(), "旅費交通費計算");
    EXPECT_EQ(o.Check("Check1(0)")->text(), "５）旅費交通宿泊費（円）");
    EXPECT_EQ(o.form->windowTitle(), "地質調査　条件入力");
}

// ---------------------------------------------------------------------------------------------------------
// The boring form on the labour-table basis.

TEST(DosituBoling, TickedGroupsToRecordAndBack) {
    // A boring row is stored only under its tick, and lists left alone in a ticked group go in as
    // -1, as D1[6] shows. Two values are typed without their tick: Text2(0) leaves the earlier 4
    // in D1[26], and Text3(8) leaves 0 in D1[42]; both boxes are blank on reopening. The carrying
    // ticks are kept among the numbers, in D1[60] and D1[63], and not in I1 like the others.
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

// Unticking must not destroy work. The boring row has values but no tick in I1, so it opens blank;
// the carrying row has its tick in v[60], so it opens filled.
TEST(DosituBoling, UntickedGroupsKeepWhatWasStoredAndShowNothing) {
    Global_Block g;
    g.Project_State = 2;
    auto& v = g.DOSI_BOLING2.D1;
    v[1] = 1, v[4] = 30, v[5] = 2;    // a boring row stored while the box was ticked
    v[60] = 1, v[61] = 2, v[62] = 5;  // carrying by hand
    {
        Opened o(g, "Data_dositu_boling");
        // The stored 30 is hidden, not lost: the record still holds it, as the check after closing
        // confirms.
        EXPECT_EQ(o.Shown("Text1(0)"), "");
        EXPECT_EQ(o.Shown("Combo1(0)"), "-1");
        EXPECT_EQ(o.Shown("Check4(0)"), "1");
        EXPECT_EQ(o.Shown("Combo5(0)"), "2");
        EXPECT_EQ(o.Shown("Text4(0)"), "5");
        // Typed into an unticked group, so 99 must not replace the stored 30.
        o.Set("Text1(0)", "99");
        // The tick is taken off before the list and box are changed. On closing only the tick goes
        // into the record as 0, while the type 2 and the quantity 5 stay for a later visit.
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

// The lists are stored by index, so an item that moves would change the meaning of saved projects.
// Texts are compared with their blanks, including the one before the equals sign in the bore size.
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
    // Between caption and unit lies a run of full-width blanks whose length is left open here.
    // Only the start with one blank after it and the unit at the very end are fixed.
    for (const auto& [name, start, unit] : std::vector<std::tuple<const char*, QString, QString>>{
             {"Check3(1)", "4-2) 孔内水平載荷試験（普通載荷）", "回"},
             {"Check3(6)", "4-7) ポータブルコーン貫入試験（単管式）", "ｍ"}}) {
        const QString text = o.Check(name)->text();
        EXPECT_TRUE(text.startsWith(start + "　")) << name;
        EXPECT_TRUE(text.endsWith("　" + unit)) << name;
    }
    EXPECT_EQ(o.form->windowTitle(), "地質調査　機械ボーリング・サンプリング・サウンディング及び原位置試験");
}

// The four clicks must ask for four different dialogs, in the order of the buttons.
TEST(DosituBoling, HelpButtonsOpenTheirDialogsByName) {
    Global_Block g;
    Opened o(g, "Data_dositu_boling");
    for (const char* b : {"Command2", "Command3", "Command4", "Command5"}) o.Find<QPushButton>(b)->click();
    EXPECT_EQ(o.frame.windows,
              (std::vector<std::string>{"Help_dositu_boling_sindo", "Help_dositu_boling_houkou",
                                        "Help_dositu_boling_sampling", "Help_dositu_boling_genba"}));
    // Help goes through the window list of the frame; an entry here would mean that a button had
    // also switched to another data form.
    EXPECT_EQ(o.frame.shown, std::vector<std::string>{});
}

// ---------------------------------------------------------------------------------------------------------
// The scaffolding and analysis form on the labour-table basis.

TEST(DosituAsietc, ControlsToRecordAndBack) {
    // The same unticked state is treated in two ways. Text1(1) shows its stored 4 again although
    // its box is off, while Text3 for the meetings comes back blank; in both cases the newly typed
    // number is dropped and the earlier one kept. Check4 and Check5 are stored as numbers in
    // D1[10] and D1[12], with the quantity of Text4 between them in D1[11].
    Round_Trip("Data_dositu_asietc",
               [](Global_Block& g) {
                   g.DOSI_ASIETC1.D1[2] = 4;  // wetland places of an earlier visit, box now unticked
                   g.DOSI_ASIETC1.D1[9] = 6;  // meetings
                   // None of the edits reaches this element, so it has to come through the visit
                   // as 7.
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

// The full-width blanks inside and after the captions are part of the expected text, so trimming
// or collapsing them fails the test.
TEST(DosituAsietc, CaptionsKeepTheirBlanks) {
    Global_Block g;
    Opened o(g, "Data_dositu_asietc");
    EXPECT_EQ(o.Check("Check1(3)")->text(), "1-4)水上足場　　　（水深１ｍ未満）");
    EXPECT_EQ(o.Check("Check1(4)")->text(), "1-5)水上足場　　　　　　　（水深1m以上3m未満）");
    EXPECT_EQ(o.Check("Check2(1)")->text(), "2-2)搬入路伐採等　");
}

// ---------------------------------------------------------------------------------------------------------
// The boring form on the market-unit-price basis.

TEST(DosituSijyou1, TickedSectionsToRecordAndBack) {
    // Row r of the soil boring takes D1[4r−3] to D1[4r]: three lists and the depth. Row 9
    // therefore begins at D1[33]; its unchosen lists store -1 and its depth 7 goes to D1[36]. The
    // rock depth typed without a tick leaves the earlier 12 in D2[4], and carrying by hand without
    // a tick leaves 0 in D5[3]. The ticks of the different sections run on through one array, I1.
    Round_Trip(
        "Data_dositu_sijyou1",
        [](Global_Block& g) { g.DOSI_SIJYOU1_1.D2[4] = 12; },  // a rock depth stored earlier
        {{"Check1(0)", "1"},   {"Combo1(0)", "4"}, {"Combo1(1)", "2"},   {"Combo1(2)", "2"},
         {"Text1(0)", "15.5"}, {"Text1(8)", "7"},   // row 9: lists left empty
         {"Text5(0)", "30"},                        // rock boring not ticked
         {"Check2(2)", "1"},   {"Text2(2)", "4"},  {"Check3(0)", "1"},   {"Combo2(4)", "5"},
         {"Text3(4)", "6"},    {"Check3(6)", "1"}, {"Text3(10)", "120"}, {"Check3(9)", "1"},
         {"Combo3(1)", "1"},   {"Text3(14)", "2"}, {"Check4(2)", "1"},   {"Combo5(2)", "1"},
         {"Text4(2)", "10"},   {"Text4(3)", "3"},  {"Text4(0)", "8"}},  // carrying by hand not ticked
        {{EL(DOSI_SIJYOU1_1.I1[1]), 1},    {EL(DOSI_SIJYOU1_1.I1[2]), 0},   {EL(DOSI_SIJYOU1_1.I1[5]), 1},
         {EL(DOSI_SIJYOU1_1.I1[12]), 1},   {EL(DOSI_SIJYOU1_1.I1[15]), 1},  {EL(DOSI_SIJYOU1_1.I1[18]), 1},
         {EL(DOSI_SIJYOU1_1.D1[1]), 4},    {EL(DOSI_SIJYOU1_1.D1[2]), 2},   {EL(DOSI_SIJYOU1_1.D1[3]), 2},
         {EL(DOSI_SIJYOU1_1.D1[4]), 15.5}, {EL(DOSI_SIJYOU1_1.D1[33]), -1}, {EL(DOSI_SIJYOU1_1.D1[35]), -1},
         {EL(DOSI_SIJYOU1_1.D1[36]), 7},   {EL(DOSI_SIJYOU1_1.D2[4]), 12},  {EL(DOSI_SIJYOU1_1.D3[3]), 4},
         {EL(DOSI_SIJYOU1_1.D4[9]), 5},    {EL(DOSI_SIJYOU1_1.D4[10]), 6},  {EL(DOSI_SIJYOU1_1.D4[16]), 120},
         {EL(DOSI_SIJYOU1_1.D4[22]), 1},   {EL(DOSI_SIJYOU1_1.D4[23]), 2},  {EL(DOSI_SIJYOU1_1.D4[24]), -1},
         {EL(DOSI_SIJYOU1_1.D5[3]), 0},    {EL(DOSI_SIJYOU1_1.D5[8]), 1},   {EL(DOSI_SIJYOU1_1.D5[9]), 10},
         {EL(DOSI_SIJYOU1_1.D5[10]), 3}},
        {{"Combo1(0)", "4"},
         {"Text1(0)", "15.5"},
         {"Text1(1)", "0"},
         {"Combo1(24)", "-1"},
         {"Text5(0)", ""},
         {"Text2(2)", "4"},
         {"Text3(10)", "120"},
         {"Combo3(1)", "1"},
         {"Combo6(1)", "-1"},
         {"Text4(3)", "3"},
         {"Text4(0)", ""}});
}

TEST(DosituSijyou1, DepthClassesFollowTheMethod) {
    Global_Block g;
    g.Project_State = 2;
    Opened o(g, "Data_dositu_sijyou1");
    // Collects the whole list and not just its length, so the order of the classes is checked too;
    // the order counts because the record stores an index.
    auto items = [&o](const char* name) {
        QStringList l;
        for (int i = 0; i < o.Combo(name)->count(); ++i) l << o.Combo(name)->itemText(i);
        return l;
    };
    EXPECT_EQ(items("Combo6(0)"), QStringList{"GL-10m以内"});
    EXPECT_EQ(items("Combo6(4)"), QStringList{"GL-20m以内"});
    // The class list follows its method list when that list loses the focus, so the event is sent
    // by hand after a change. Sending does not hand the event over to Qt, which is why one object
    // on the stack can serve several sends.
    QFocusEvent out(QEvent::FocusOut);
    o.Set("Combo3(0)", "1");
    QApplication::sendEvent(o.Combo("Combo3(0)"), &out);
    EXPECT_EQ(items("Combo6(0)"), (QStringList{"GL-10m以内", "GL-20m以内", "GL-30m以内", "GL-40m以内"}));
    // Chooses the last of the four classes, an index that does not exist in the one-item list of
    // the next method.
    o.Set("Combo6(0)", "3");
    o.Set("Combo3(0)", "0");
    QApplication::sendEvent(o.Combo("Combo3(0)"), &out);
    EXPECT_EQ(items("Combo6(0)"), QStringList{"GL-10m以内"});
    // The old choice must not slide to the one class that is left; the user has to choose again.
    EXPECT_EQ(o.Shown("Combo6(0)"), "-1");
    // With no method chosen the row offers no classes at all.
    o.Set("Combo3(2)", "-1");
    QApplication::sendEvent(o.Combo("Combo3(2)"), &out);
    EXPECT_EQ(o.Combo("Combo6(2)")->count(), 0);
    // A stored method rebuilds its row's classes before the stored class is chosen.
    g.DOSI_SIJYOU1_1.I1[15] = 1;
    g.DOSI_SIJYOU1_1.D4[22] = 3, g.DOSI_SIJYOU1_1.D4[24] = 1;  // row 2: 二重管法, GL-40m以内
    // A second form opens on the same block while the first is still open; it reads the three
    // elements set just above.
    Opened again(g, "Data_dositu_sijyou1");
    EXPECT_EQ(again.Combo("Combo6(1)")->currentText(), "GL-40m以内");
}

// This form has no row of common buttons, which is why the table of button targets further down
// has no case for it. The bore sizes end in a blank that belongs to the item text.
TEST(DosituSijyou1, ListsCaptionsAndNoButtonRow) {
    Global_Block g;
    Opened o(g, "Data_dositu_sijyou1");
    EXPECT_EQ(o.form->Command1_Count(), 0);
    EXPECT_EQ(o.Combo("Combo1(2)")->itemText(0), "66mm ");
    EXPECT_EQ(o.Combo("Combo4(5)")->itemText(1), "76mm ");
    EXPECT_EQ(o.Combo("Combo4(3)")->itemText(4), "破砕帯");
    EXPECT_EQ(o.Combo("Combo1(6)")->itemText(4), "固結シルト・固結粘土");
    EXPECT_EQ(o.Combo("Combo2(0)")->count(), 6);
    EXPECT_EQ(o.Combo("Combo3(0)")->itemText(4), "揚水法");
    EXPECT_EQ(o.Combo("Combo5(0)")->count(), 2);
    EXPECT_EQ(o.Combo("Combo5(3)")->itemText(2), "１０００ｍ以下");
    EXPECT_TRUE(o.Check("Check3(5)")->text().startsWith("3-6) オランダ式二重管コーン貫入試験：20kn　"));
    EXPECT_TRUE(o.Check("Check3(5)")->text().endsWith("ｍ"));
    EXPECT_EQ(o.Check("Check3(7)")->text(), "3-8) ポータブルコーン貫入試験（単管式）");
    // The two depth buttons open different dialogs, while the two direction buttons both open the
    // same one, so its name stands twice in the list.
    for (const char* b : {"Command2(0)", "Command2(1)", "Command3(0)", "Command3(1)", "Command4", "Command5"})
        o.Find<QPushButton>(b)->click();
    EXPECT_EQ(o.frame.windows,
              (std::vector<std::string>{"Help_dositu_boling_sindo1", "Help_dositu_boling_sindo2",
                                        "Help_dositu_boling_houkou", "Help_dositu_boling_houkou",
                                        "Help_dositu_boling_sampling", "Help_dositu_boling_genba"}));
}

// The form is made and loaded by hand, because the widths of the frame must be set before the load
// step reads them. With a main window of 14999 the width starts from 16000: 16000 − 2370 for the
// tree − 200 = 13430 twips, which are then turned into pixels.
TEST(DosituSijyou1, NarrowMainWindowGivesTheWiderBase) {
    Global_Block g;
    test_support::Fake_Frame frame;
    frame.main_width = 14999;
    frame.tree_width = 2370;
    dositu_test::The_App();
    // The guarded pointer becomes null if the form is destroyed elsewhere, and deleting null at
    // the end does no harm.
    QPointer<app::Data_Entry_Form> f = app::Data_Form_Factories().at("Data_dositu_sijyou1")(g);
    f->Set_Frame(&frame);
    f->Load_Step();
    EXPECT_EQ(f->width(), app::Px(16000 - 2370 - 200));
    EXPECT_EQ(f->height(), app::Px(11000));
    EXPECT_TRUE(frame.tree_shown);
    // The frame is a local object of this test; it is detached first so that the form no longer
    // refers to it while being deleted.
    f->Set_Frame(nullptr);
    delete f.data();
}

// ---------------------------------------------------------------------------------------------------------
// The scaffolding form on the market-unit-price basis.

TEST(DosituSijyou2, ControlsToRecordAndBack) {
    // Row r keeps its first number in D1[r] and its second in D1[r+9], so row 9 uses D1[9] and
    // D1[18]. Row 2 is unticked: its stored 5 and 8 stay, the typed 7 is dropped and both boxes
    // open blank. A zero shows as 0 inside a ticked row but as blank in Text2, which has no tick
    // of its own.
    Round_Trip("Data_dositu_sijyou2",
               [](Global_Block& g) {
                   g.DOSI_SIJYOU2.D1[2] = 5, g.DOSI_SIJYOU2.D1[11] = 8;   // row 2 stored earlier
                   g.DOSI_SIJYOU2.I1[24] = 1, g.DOSI_SIJYOU2.D1[30] = 9;  // not the form's
               },
               {{"Check1(0)", "1"},
                {"Text1(0)", "2"},
                {"Text5(0)", ""},
                {"Text1(1)", "7"},  // row 2 not ticked
                {"Check1(8)", "1"},
                {"Text1(8)", "1"},
                {"Text5(8)", "4.5"},
                {"Text2(0)", "120"},
                {"Text2(3)", "2"},
                {"Check3(4)", "0"},
                {"Text4(2)", "3"},  // meetings not ticked
                {"Text4(0)", "6"},
                {"Text4(1)", "5"},
                {"Check4", "1"},
                {"Check5", "1"}},
               {{EL(DOSI_SIJYOU2.I1[1]), 1},
                {EL(DOSI_SIJYOU2.I1[9]), 1},
                {EL(DOSI_SIJYOU2.I1[21]), 1},
                {EL(DOSI_SIJYOU2.I1[22]), 1},
                {EL(DOSI_SIJYOU2.I1[24]), 1},
                {EL(DOSI_SIJYOU2.D1[1]), 2},
                {EL(DOSI_SIJYOU2.D1[10]), 0},
                {EL(DOSI_SIJYOU2.D1[2]), 5},
                {EL(DOSI_SIJYOU2.D1[11]), 8},
                {EL(DOSI_SIJYOU2.D1[9]), 1},
                {EL(DOSI_SIJYOU2.D1[18]), 4.5},
                {EL(DOSI_SIJYOU2.D1[19]), 120},
                {EL(DOSI_SIJYOU2.D1[22]), 2},
                {EL(DOSI_SIJYOU2.D1[23]), 6},
                {EL(DOSI_SIJYOU2.D1[24]), 5},
                {EL(DOSI_SIJYOU2.D1[25]), 0},
                {EL(DOSI_SIJYOU2.D1[30]), 9}},
               {{"Text1(0)", "2"},
                {"Text5(0)", "0"},  // a ticked row shows its zeros
                {"Text1(1)", ""},
                {"Text5(1)", ""},
                {"Text2(1)", ""},
                {"Text2(0)", "120"},
                {"Text4(2)", ""}});
}

// Two visits type the same 3, first with the meetings unticked and then ticked. After the second
// the number is in D1[25] and the tick in I1[19].
TEST(DosituSijyou2, MeetingsAreStoredOnceTicked) {
    Global_Block g;
    g.Project_State = 2;
    for (const char* tick : {"0", "1"}) {
        Opened o(g, "Data_dositu_sijyou2");
        o.Set("Check3(4)", tick);
        o.Set("Text4(2)", "3");
        o.Close();
    }
    EXPECT_EQ(g.DOSI_SIJYOU2.D1[25], 3);
    EXPECT_EQ(g.DOSI_SIJYOU2.I1[19], 1);
}

// ---------------------------------------------------------------------------------------------------------
// Laboratory tests.

TEST(DosituSiken, ControlsToRecordAndBack) {
    // Controls and elements do not run in step. Text1(0) and (1) use D1[1] and D1[2], Text1(2) and
    // (3) jump to D1[16] and D1[17], and Text2 fills D1[3] to D1[15] between them. The Text2 boxes
    // store their number even without a tick, whereas the 9 in the unticked Text1(1) leaves the
    // earlier 6 alone.
    Round_Trip("Data_dositu_siken", [](Global_Block& g) { g.DOSI_SIKEN1.D1[2] = 6; },
               {{"Check1(0)", "1"},
                {"Text1(0)", "0"},
                {"Text1(1)", "9"},  // not ticked
                {"Check1(2)", "1"},
                {"Text1(2)", "4"},
                {"Check1(3)", "1"},
                {"Text1(3)", ""},
                {"Text2(0)", "3"},  // stored without its tick
                {"Check2(11)", "1"},
                {"Text2(11)", "2"},
                {"Check2(12)", "1"}},
               {{EL(DOSI_SIKEN1.I1[1]), 1},
                {EL(DOSI_SIKEN1.I1[2]), 0},
                {EL(DOSI_SIKEN1.I2[3]), 1},
                {EL(DOSI_SIKEN1.I2[4]), 1},
                {EL(DOSI_SIKEN1.I2[1]), 1},
                {EL(DOSI_SIKEN1.I2[2]), 1},
                {EL(DOSI_SIKEN1.D1[1]), 0},
                {EL(DOSI_SIKEN1.D1[2]), 6},
                {EL(DOSI_SIKEN1.D1[16]), 4},
                {EL(DOSI_SIKEN1.D1[17]), 0},
                {EL(DOSI_SIKEN1.D1[3]), 3},
                {EL(DOSI_SIKEN1.D1[14]), 2},
                {EL(DOSI_SIKEN1.D1[15]), 0}},
               {{"Text1(0)", ""},  // ticked with 0: empty
                {"Text1(2)", "4"},
                {"Text1(3)", "0"},  // the sampling rows show their 0
                {"Text1(1)", ""},
                {"Text2(0)", "3"},
                {"Check2(0)", "0"},
                {"Text2(11)", "2"}});
}

// ---------------------------------------------------------------------------------------------------------
// Seismic exploration and soft-ground analysis.

TEST(DosituNanjyaku, ControlsToRecordAndBack) {
    // One form fills two records: Check1 and Text1 go to DOSI_NANJYAKU, Check2, Text2 and Check3
    // to DOSI_DANSEIHA. Numbers are stored here without regard to the tick, the 5 as well as the
    // -1, but an unticked row opens blank. The five classification ticks lie in D1[11] to D1[15]
    // and start ticked, so the edit that clears the second leaves its neighbours at 1.
    Round_Trip("Data_dositu_nanjyaku", nullptr,
               {{"Check1(0)", "1"},
                {"Text1(0)", "1"},
                {"Text1(4)", "5"},  // not ticked, stored all the same
                {"Check1(13)", "1"},
                {"Text1(13)", ""},
                {"Check2(1)", "1"},
                {"Text2(1)", "2.5"},
                {"Text2(6)", "-1"},
                {"Check2(7)", "1"},
                {"Check3(1)", "0"}},
               {{EL(DOSI_NANJYAKU.I1[1]), 1},
                {EL(DOSI_NANJYAKU.I1[5]), 0},
                {EL(DOSI_NANJYAKU.D1[1]), 1},
                {EL(DOSI_NANJYAKU.D1[5]), 5},
                {EL(DOSI_NANJYAKU.I1[14]), 1},
                {EL(DOSI_DANSEIHA.I1[2]), 1},
                {EL(DOSI_DANSEIHA.I1[8]), 1},
                {EL(DOSI_DANSEIHA.D1[2]), 2.5},
                {EL(DOSI_DANSEIHA.D1[7]), -1},
                {EL(DOSI_DANSEIHA.D1[11]), 1},
                {EL(DOSI_DANSEIHA.D1[12]), 0},
                {EL(DOSI_DANSEIHA.D1[15]), 1}},
               {{"Text1(0)", "1"},
                {"Text1(4)", ""},
                {"Text1(13)", "0"},  // ticked with 0
                {"Text2(1)", "2.5"},
                {"Text2(6)", ""},
                {"Check3(1)", "0"},  // a seismic item is ticked: shown as stored
                {"Check3(0)", "1"}});
}

// While no seismic item is ticked, the five classification boxes open ticked whatever the record
// holds. Merely opening and closing the form therefore writes five ones into a fresh record.
TEST(DosituNanjyaku, ClassificationStartsTickedWithoutSeismicItems) {
    Global_Block g;
    g.Project_State = 2;
    {
        Opened o(g, "Data_dositu_nanjyaku");
        for (int k = 0; k < 5; ++k) EXPECT_EQ(o.Shown(("Check3(" + std::to_string(k) + ")").c_str()), "1");
        o.Close();
    }
    for (int e = 11; e <= 15; ++e) EXPECT_EQ(g.DOSI_DANSEIHA.D1[static_cast<std::size_t>(e)], 1.0) << e;
    {
        Opened o(g, "Data_dositu_nanjyaku");
        // The cleared tick is stored as 0, but with no seismic item beside it that 0 does not
        // last: the next opening shows the box ticked and closing puts the 1 back. The round trip
        // above has a seismic item, and there the 0 is kept.
        o.Set("Check3(2)", "0");
        o.Close();
    }
    EXPECT_EQ(g.DOSI_DANSEIHA.D1[13], 0.0);
    Opened o(g, "Data_dositu_nanjyaku");
    EXPECT_EQ(o.Shown("Check3(2)"), "1");
    o.Close();
    EXPECT_EQ(g.DOSI_DANSEIHA.D1[13], 1.0);
}

// ---------------------------------------------------------------------------------------------------------
// Landslide investigation.

TEST(DosituSuberi, ControlsToRecordAndBack) {
    // Text1(1) is typed without its tick: its 2 is stored but not shown again. Text1(18) is ticked
    // with nothing in it and opens blank, although its element holds 0. The two option buttons
    // share D1[26], where Option2 stores 2. The hidden Text3(2) still carries its 30 through the
    // visit.
    Round_Trip("Data_dositu_suberi",
               [](Global_Block& g) {
                   g.Initial_Settings.Edition_Setting() = 17;
                   g.DOSI_SUBERI_1.D1[24] = 30;  // days in service, hidden
                   g.DOSI_SUBERI_1.D1[32] = 4;   // not the form's
               },
               {{"Check1(0)", "1"},
                {"Text1(0)", "3"},
                {"Text1(1)", "2"},  // not ticked: stored, not shown again
                {"Check1(18)", "1"},
                {"Text1(18)", ""},
                {"Text3(0)", "90"},
                {"Text2(1)", "25"},
                {"Option2", "1"}},
               {{EL(DOSI_SUBERI_1.I1[1]), 1},
                {EL(DOSI_SUBERI_1.I1[19]), 1},
                {EL(DOSI_SUBERI_1.D1[1]), 3},
                {EL(DOSI_SUBERI_1.D1[2]), 2},
                {EL(DOSI_SUBERI_1.D1[19]), 0},
                {EL(DOSI_SUBERI_1.D1[21]), 25},
                {EL(DOSI_SUBERI_1.D1[22]), 90},
                {EL(DOSI_SUBERI_1.D1[24]), 30},
                {EL(DOSI_SUBERI_1.D1[26]), 2},
                {EL(DOSI_SUBERI_1.D1[32]), 4}},
               {{"Text1(0)", "3"},
                {"Text1(1)", ""},
                {"Text1(18)", ""},
                {"Text3(0)", "90"},
                {"Text3(2)", "30"},
                {"Option2", "1"},
                {"Option1", "0"}});
}

// A control that is hidden still takes part in loading and storing, so a value the user cannot see
// must not be lost when the form closes.
TEST(DosituSuberi, HiddenControlsCarryTheirValues) {
    Global_Block g;
    g.Project_State = 2;
    g.Initial_Settings.Edition_Setting() = 17;
    auto& r = g.DOSI_SUBERI_1;
    r.I1[21] = 5;                    // section 2.5, as a file may hold it
    r.D1[28] = -3, r.D1[30] = 12.5;  // a quantity below 0 and a pipe length
    r.D1[25] = 40;                   // days in service of 2.4
    // The second visit reads what the first one stored, so a value that changed a little at each
    // closing would show up.
    for (int visit = 0; visit < 2; ++visit) {
        Opened o(g, "Data_dositu_suberi");
        // Visibility is asked relative to the form, because the form itself has not been put on
        // the screen and a plain visibility query would answer no for its children.
        EXPECT_FALSE(o.Find<QWidget>("Text3(3)")->isVisibleTo(o.form));
        EXPECT_FALSE(o.Find<QWidget>("Label3(3)")->isVisibleTo(o.form));
        EXPECT_FALSE(o.Find<QWidget>("Check1(20)")->isVisibleTo(o.form));
        EXPECT_FALSE(o.Find<QWidget>("Text4(4)")->isVisibleTo(o.form));
        EXPECT_TRUE(o.Find<QWidget>("Text3(1)")->isVisibleTo(o.form));
        o.Close();
    }
    // The hidden tick comes back as 1, whatever non-zero number the file held, and the negative
    // quantity is raised to 0. The pipe length and the days in service return unchanged.
    EXPECT_EQ(r.I1[21], 1);
    EXPECT_EQ(r.D1[28], 0);
    EXPECT_EQ(r.D1[30], 12.5);
    EXPECT_EQ(r.D1[25], 40);
    // With an edition below 1 the days in service show.
    g.Initial_Settings.Edition_Setting() = 0;
    Opened o(g, "Data_dositu_suberi");
    EXPECT_TRUE(o.Find<QWidget>("Text3(3)")->isVisibleTo(o.form));
}

// Zero stands for no arrangement chosen yet. Opening and closing must not turn it into 1, since a
// default nobody selected would look like a decision in the stored job.
TEST(DosituSuberi, ArrangementStaysZeroUntilChosen) {
    Global_Block g;
    g.Project_State = 2;
    {
        Opened o(g, "Data_dositu_suberi");
        EXPECT_EQ(o.Shown("Option1"), "0");
        EXPECT_EQ(o.Shown("Option2"), "0");
        o.Close();
    }
    EXPECT_EQ(g.DOSI_SUBERI_1.D1[26], 0);
    {
        Opened o(g, "Data_dositu_suberi");
        o.Set("Option1", "1");
        o.Close();
    }
    EXPECT_EQ(g.DOSI_SUBERI_1.D1[26], 1);
    // A third opening proves that the stored 1 sets the button again, and not only that the click
    // was written.
    Opened o(g, "Data_dositu_suberi");
    EXPECT_EQ(o.Shown("Option1"), "1");
}

// ---------------------------------------------------------------------------------------------------------
// What every soil form shares: cancel, Enter, the buttons, the tree marks.

// Cancel after typing into a box whose stored value is 0 or empty stores nothing.
TEST(DosituForms, CancelLeavesTheRecordAsItWas) {
    struct Case {
        const char* form;
        const char* box;
        QString typed;
    };
    const Case cases[] = {
        {"Data_dositu_jyoken", "Text1(2)", "人件費"}, {"Data_dositu_jyoken", "Text1(1)", "500"},
        {"Data_dositu_jyoken", "Text2(5)", "800"},    {"Data_dositu_jyoken", "Check1(0)", "1"},
        {"Data_dositu_sijyou2", "Text2(0)", "70"},    {"Data_dositu_sijyou2", "Text4(0)", "3"},
        {"Data_dositu_sijyou2", "Text4(1)", "2"},     {"Data_dositu_siken", "Text2(0)", "4"},
        {"Data_dositu_siken", "Check1(0)", "1"},      {"Data_dositu_boling", "Check1(0)", "1"},
        {"Data_dositu_nanjyaku", "Text1(3)", "2"},    {"Data_dositu_suberi", "Text3(1)", "9"},
    };
    for (const Case& c : cases) {
        Global_Block g;
        g.Project_State = 2;
        // One text is filled beforehand so that the comparison also catches a cancel that blanks
        // the stored items.
        g.DOSI_JYOKEN_2.S1[3] = "資料";
        // A full copy taken before the form opens, so that changes made by merely loading the form
        // count as differences too.
        const Global_Block before = g;
        Opened o(g, c.form);
        o.Set(c.box, c.typed);
        // Button 1 is the cancel button; the form must be gone afterwards, which the pointer shows
        // by being null.
        o.Click(1);
        EXPECT_FALSE(o.form) << c.form;
        const std::string at = std::string(c.form) + " " + c.box;
        // The soil arrays are compared whatever form the case uses, so a form that writes into the
        // record of a neighbour is caught as well.
        EXPECT_EQ(g.DOSI_JYOKEN_2.D1, before.DOSI_JYOKEN_2.D1) << at;
        EXPECT_EQ(g.DOSI_JYOKEN_2.D2, before.DOSI_JYOKEN_2.D2) << at;
        EXPECT_EQ(g.DOSI_JYOKEN_2.S1, before.DOSI_JYOKEN_2.S1) << at;
        EXPECT_EQ(g.DOSI_JYOKEN_2.S2, before.DOSI_JYOKEN_2.S2) << at;
        EXPECT_EQ(g.DOSI_SIJYOU2.D1, before.DOSI_SIJYOU2.D1) << at;
        EXPECT_EQ(g.DOSI_SIKEN1.D1, before.DOSI_SIKEN1.D1) << at;
        EXPECT_EQ(g.DOSI_SIKEN1.I1, before.DOSI_SIKEN1.I1) << at;
        EXPECT_EQ(g.DOSI_BOLING2.I1, before.DOSI_BOLING2.I1) << at;
        EXPECT_EQ(g.DOSI_NANJYAKU.D1, before.DOSI_NANJYAKU.D1) << at;
        EXPECT_EQ(g.DOSI_DANSEIHA.D1, before.DOSI_DANSEIHA.D1) << at;
        EXPECT_EQ(g.DOSI_SUBERI_1.D1, before.DOSI_SUBERI_1.D1) << at;
    }
}

// A pair with the same box twice marks the end of a chain: Enter leaves the focus where it is. The
// order is not always that of the numbers. In the conditions form the title leads to Text1(6) and
// from there to Text1(2), so Text1(5) later passes over 6 to 7. In the market scaffolding form the
// two boxes of a row alternate, Text1(0), Text5(0), Text1(1).
TEST(DosituForms, EnterMovesAlongEachFormsOrder) {
    struct Case {
        const char* form;
        const char* from;
        const char* to;
    };
    const Case cases[] = {
        {"Data_dositu_jyoken", "Text1(0)", "Text1(6)"},    {"Data_dositu_jyoken", "Text1(6)", "Text1(2)"},
        {"Data_dositu_jyoken", "Text1(1)", "Text1(2)"},    {"Data_dositu_jyoken", "Text1(2)", "Text1(3)"},
        {"Data_dositu_jyoken", "Text1(5)", "Text1(7)"},    {"Data_dositu_jyoken", "Text1(10)", "Text2(0)"},
        {"Data_dositu_jyoken", "Text2(6)", "Text2(7)"},    {"Data_dositu_jyoken", "Text2(7)", "Text2(7)"},
        {"Data_dositu_boling", "Text1(0)", "Text1(1)"},    {"Data_dositu_boling", "Text1(19)", "Text1(19)"},
        {"Data_dositu_boling", "Text2(2)", "Text2(2)"},    {"Data_dositu_boling", "Text3(4)", "Text3(5)"},
        {"Data_dositu_boling", "Text3(15)", "Text3(15)"},  {"Data_dositu_boling", "Text4(0)", "Text4(0)"},
        {"Data_dositu_asietc", "Text1(0)", "Text1(1)"},    {"Data_dositu_asietc", "Text1(4)", "Text1(4)"},
        {"Data_dositu_asietc", "Text2(2)", "Text2(2)"},    {"Data_dositu_asietc", "Text3", "Text3"},
        {"Data_dositu_sijyou1", "Text1(7)", "Text1(8)"},   {"Data_dositu_sijyou1", "Text1(8)", "Text1(8)"},
        {"Data_dositu_sijyou1", "Text5(8)", "Text5(8)"},   {"Data_dositu_sijyou1", "Text3(12)", "Text3(13)"},
        {"Data_dositu_sijyou1", "Text3(17)", "Text3(17)"}, {"Data_dositu_sijyou1", "Text4(2)", "Text4(3)"},
        {"Data_dositu_sijyou1", "Text4(5)", "Text4(5)"},   {"Data_dositu_sijyou2", "Text1(0)", "Text5(0)"},
        {"Data_dositu_sijyou2", "Text5(0)", "Text1(1)"},   {"Data_dositu_sijyou2", "Text5(8)", "Text2(0)"},
        {"Data_dositu_sijyou2", "Text2(3)", "Text4(0)"},   {"Data_dositu_sijyou2", "Text4(2)", "Text4(2)"},
        {"Data_dositu_siken", "Text1(4)", "Text2(0)"},     {"Data_dositu_siken", "Text2(12)", "Text2(12)"},
        {"Data_dositu_nanjyaku", "Text2(6)", "Text1(0)"},  {"Data_dositu_nanjyaku", "Text1(13)", "Text1(13)"},
        {"Data_dositu_suberi", "Text1(3)", "Text3(0)"},    {"Data_dositu_suberi", "Text3(0)", "Text1(4)"},
        {"Data_dositu_suberi", "Text1(9)", "Text2(0)"},    {"Data_dositu_suberi", "Text2(1)", "Text1(13)"},
        {"Data_dositu_suberi", "Text1(18)", "Text1(18)"},
    };
    for (const Case& c : cases) {
        Global_Block g;
        Opened o(g, c.form);
        // Keyboard focus exists only in a visible form of the active window, so both steps must
        // come before the Enter key is sent.
        o.form->show();
        QApplication::setActiveWindow(o.form);
        QWidget* const focus = o.Focus_After_Enter(c.from);
        EXPECT_EQ(focus, o.Text(c.to)) << c.form << " " << c.from;
    }
}

// The boxes fall into two kinds: some select their whole text when the focus arrives, so that
// typing replaces it, and others leave the caret in place. The kinds can differ within one form,
// as Text1 and Text5 of the market scaffolding form show.
TEST(DosituForms, SomeBoxesKeepTheirCaretOnFocus) {
    struct Case {
        const char* form;
        const char* box;
        bool selects;
    };
    const Case cases[] = {
        {"Data_dositu_sijyou2", "Text1(0)", true},  {"Data_dositu_sijyou2", "Text2(0)", true},
        {"Data_dositu_sijyou2", "Text4(0)", false}, {"Data_dositu_sijyou2", "Text5(0)", false},
        {"Data_dositu_sijyou1", "Text3(0)", true},  {"Data_dositu_sijyou1", "Text4(0)", false},
        {"Data_dositu_sijyou1", "Text5(0)", false}, {"Data_dositu_asietc", "Text1(0)", true},
        {"Data_dositu_asietc", "Text4", false}};
    for (const Case& c : cases) {
        Global_Block g;
        Opened o(g, c.form);
        o.form->show();
        QApplication::setActiveWindow(o.form);
        QLineEdit* box = o.Text(c.box);
        // Starts from a known state: two characters, the caret between them and nothing selected.
        // A selection found later must then come from the focus change.
        box->setText("30");
        box->setCursorPosition(1);
        box->deselect();
        // The focus is moved away first, since a box that already has it would get no focus event.
        o.form->setFocus();
        QApplication::processEvents();
        // The mouse reason matters: a line edit selects its text by itself when it is reached with
        // the Tab key, which would hide the difference between the two kinds.
        box->setFocus(Qt::MouseFocusReason);
        // Lets queued events run, so that a selection made after the focus event is seen too.
        QApplication::processEvents();
        EXPECT_EQ(box->hasSelectedText(), c.selects) << c.form << " " << c.box;
    }
}

// Button 0 goes on to the next form and button 2 goes back, except in the conditions form, where
// button 2 ends and shows nothing. Button 3 ends in the boring and laboratory forms. The way back
// is not a mirror of the way forward: the market scaffolding form returns to the boring form, and
// the seismic form returns to scaffolding on the labour basis. The laboratory form is the last and
// leads to itself.
TEST(DosituForms, ButtonsGoWhereEachFormSays) {
    struct Case {
        const char* form;
        int button;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"Data_dositu_jyoken", 0, {"Data_dositu_boling"}},
        {"Data_dositu_jyoken", 2, {}},
        {"Data_dositu_boling", 0, {"Data_dositu_asietc"}},
        {"Data_dositu_boling", 2, {"Data_dositu_jyoken"}},
        {"Data_dositu_boling", 3, {}},
        {"Data_dositu_asietc", 0, {"Data_dositu_nanjyaku"}},
        {"Data_dositu_asietc", 2, {"Data_dositu_boling"}},
        {"Data_dositu_sijyou2", 0, {"Data_dositu_nanjyaku"}},
        {"Data_dositu_sijyou2", 2, {"Data_dositu_boling"}},
        {"Data_dositu_nanjyaku", 0, {"Data_dositu_suberi"}},
        {"Data_dositu_nanjyaku", 2, {"Data_dositu_asietc"}},
        {"Data_dositu_suberi", 0, {"Data_dositu_siken"}},
        {"Data_dositu_suberi", 2, {"Data_dositu_nanjyaku"}},
        {"Data_dositu_siken", 0, {"Data_dositu_siken"}},
        {"Data_dositu_siken", 2, {"Data_dositu_suberi"}},
        {"Data_dositu_siken", 3, {}},
    };
    for (const Case& c : cases) {
        Global_Block g;
        // Each case starts from a new block, so the count of one flag update belongs to this click
        // alone.
        g.Project_State = 2;
        Opened o(g, c.form);
        o.Click(c.button);
        EXPECT_EQ(o.frame.shown, c.shown) << c.form << " " << c.button;
        EXPECT_EQ(o.frame.flag_updates, 1) << c.form << " " << c.button;
        EXPECT_FALSE(o.form);
    }
    Global_Block g;
    Opened jyoken(g, "Data_dositu_jyoken");
    // Three buttons here, against the four that the boring form needs for its button 3; the
    // missing one is the way back, as this form is the first of the chain.
    EXPECT_EQ(jyoken.form->Command1_Count(), 3);
    EXPECT_EQ(jyoken.form->Command1(1)->text(), "キャンセル");
    EXPECT_EQ(jyoken.form->Command1(2)->text(), "終　了");
}

// An open form marks two nodes, the soil root tisi and its own key, and closing takes both marks
// off again. The comparison covers the whole map, so a third mark left by a form would fail too.
TEST(DosituForms, MarkTheSoilRootAndTheirOwnNode) {
    const std::pair<const char*, const char*> forms[] = {
        {"Data_dositu_jyoken", "at1"},    {"Data_dositu_boling", "at2"}, {"Data_dositu_sijyou1", "at3"},
        {"Data_dositu_sijyou2", "at4"},   {"Data_dositu_asietc", "at5"}, {"Data_dositu_siken", "at9"},
        {"Data_dositu_nanjyaku", "at10"}, {"Data_dositu_suberi", "at11"}};
    for (const auto& [form, key] : forms) {
        Global_Block g;
        Opened o(g, form);
        EXPECT_EQ(g.Current_Form_Code, key);
        EXPECT_EQ(o.frame.marks, (std::map<std::string, bool>{{"tisi", true}, {key, true}})) << form;
        o.Close();
        EXPECT_EQ(o.frame.marks, (std::map<std::string, bool>{{"tisi", false}, {key, false}})) << form;
    }
}

namespace {

// The soil keys among the checked nodes.
std::set<std::string> Soil_Marks(const char* form, const std::vector<Edit>& edits) {
    std::set<std::string> soil;
    // Searching backwards from position 0 tests for a prefix without scanning the rest. The root
    // key tisi does not begin with at and so drops out.
    for (const std::string& k : Marks_After(form, edits))
        if (k.rfind("at", 0) == 0) soil.insert(k);
    return soil;
}

}  // namespace

// A mark stands for work, not for typed data. When a case has work, at1 is set beside the node of
// the form; a quantity whose tick was removed, the travel amount with the extra items, and Check4
// or Check5 of the scaffolding form leave no mark.
TEST(DosituForms, InUseMarksOfWorkEnteredThroughTheForms) {
    struct Case {
        const char* form;
        std::vector<Edit> edits;
        std::set<std::string> marks;
    };
    const Case cases[] = {
        {"Data_dositu_boling", {{"Check4(1)", "1"}}, {"at2", "at1"}},
        {"Data_dositu_boling", {{"Check4(0)", "1"}, {"Check4(0)", "0"}, {"Text4(0)", "5"}}, {}},
        {"Data_dositu_asietc", {{"Check4", "1"}}, {}},
        {"Data_dositu_asietc", {{"Check5", "1"}}, {}},
        {"Data_dositu_asietc", {{"Check2(0)", "1"}}, {"at1"}},  // "at6" has no node
        {"Data_dositu_asietc", {{"Check1(2)", "1"}}, {"at5", "at1"}},
        {"Data_dositu_sijyou2", {{"Check1(0)", "1"}}, {"at4", "at1"}},
        {"Data_dositu_sijyou1", {{"Check4(3)", "1"}}, {"at3", "at1"}},
        {"Data_dositu_jyoken", {{"Check1(0)", "1"}, {"Text1(1)", "5000"}, {"Text1(2)", "a"}}, {}},
        {"Data_dositu_siken", {{"Check1(4)", "1"}}, {"at9", "at1"}},
        {"Data_dositu_nanjyaku", {{"Check2(7)", "1"}}, {"at10", "at1"}},
        {"Data_dositu_nanjyaku", {}, {}},  // the classification ticks alone are no work
        {"Data_dositu_suberi", {{"Check1(22)", "1"}}, {"at11", "at1"}},
    };
    // Sets are compared, so the order in which the forms set their marks does not matter.
    for (const Case& c : cases) EXPECT_EQ(Soil_Marks(c.form, c.edits), c.marks) << c.form;
}

// ---------------------------------------------------------------------------------------------------------
// The help dialogs' own texts.

TEST(DosituHelp, CaptionsButtonsAndStoredTexts) {
    // Widgets can be built only once an application object exists, so this comes before the first
    // factory call.
    dositu_test::The_App();
    struct Case {
        std::string_view name;
        const char* caption;
        const char* ok;
        const char* label;
        const char* text;
    };
    const Case cases[] = {
        {"Help_dositu_boling_sindo", "ボーリング深度補正係数", "Ｏ　　Ｋ", "Label1(2)",
         "補正係数　　　　　１．００　　　１．１５　　　　　　　１．２３　　　　　　　１．３０"},
        {"Help_dositu_boling_sindo1", "ボーリング深度補正係数", "Ｏ　　Ｋ", "Label1(1)",
         "深度（ｍ）　　　　５０以下　　　５０超８０以下　　８０超１００以下"},
        {"Help_dositu_boling_sindo2", "ボーリング深度補正係数", "Ｏ　　Ｋ", "Label1(1)",
         "深度（ｍ）　　　　５０以下　　　５０超８０以下　　８０超１２０以下"},
        {"Help_dositu_boling_houkou", "ボーリング方向別補正係数", "Ｏ　　Ｋ", "Label1(3)",
         "ボーリング方向の適用範囲は、下図を標準とする。"},
        {"Help_dositu_boling_sampling", "サンプリングの選定方法", "Ｏ　Ｋ", "Label5(0)",
         "トリプルサンプリング　　　　　硬質粘性土の採取　　　　　　　　　　　　　ﾃﾞﾆｿﾝｻﾝﾌﾟﾘﾝｸﾞｶが　　１１６m"
         "m以上"},
        {"Help_dositu_boling_sampling", "サンプリングの選定方法", "Ｏ　Ｋ", "Label4(1)", "　　４＜N値"},
        {"Help_dositu_boling_genba", "現場透水試験　適用表", "Ｏ　Ｋ", "Label1(7)",
         "注水法　　  "
         "　　　地下水なし　　砂質土　　　　　　　　　　　　　　　　　　　　　　　試験深度までに地下水がな"
         "い場合　　　　　　　”"},
    };
    for (const Case& c : cases) {
        // The temporary block is destroyed at the end of this statement while the dialog lives on,
        // so what follows may read only the texts the dialog holds itself.
        QWidget* w = app::Window_Factories().at(std::string(c.name))(*std::make_unique<Global_Block>());
        EXPECT_EQ(w->windowTitle(), c.caption) << c.name;
        auto* ok = w->findChild<QPushButton*>("Command1");
        // Stops the test here if the button is missing, because the next line would follow a null
        // pointer.
        ASSERT_TRUE(ok);
        EXPECT_EQ(ok->text(), c.ok) << c.name;
        auto* label = w->findChild<QLabel*>(c.label);
        ASSERT_TRUE(label) << c.name << " " << c.label;
        EXPECT_EQ(label->text(), c.text) << c.name;
        delete w;
    }
}

// Each word of a help table stands in the column its heading names, whatever blanks its stored text uses to
// line it up: the bore sizes under 必要な孔径, the second lines under 適応土質, the ditto mark under 適用.
TEST(DosituHelp, EachWordStandsInItsHeadingsColumn) {
    struct Case {
        std::string_view dialog;
        std::string word;
        std::string heading;  // the heading word of its column
    };
    const Case cases[] = {
        {"Help_dositu_boling_sampling", "８６mm以上", "必　要　な　孔　径"},
        {"Help_dositu_boling_sampling", "１１６mm以上", "必　要　な　孔　径"},
        {"Help_dositu_boling_sampling", "軟弱な粘性土", "適応土質"},
        {"Help_dositu_boling_sampling", "０≦N値≦４", "適応土質"},
        {"Help_dositu_boling_sampling", "４＜N値", "適応土質"},
        {"Help_dositu_boling_sampling", "不可能な場合", "適応土質"},
        {"Help_dositu_boling_sampling", "砂質土の採取", "採　取　目　的"},
        {"Help_dositu_boling_sampling", "砂質土", "適応土質"},
        {"Help_dositu_boling_sampling", "トリプルサンプリング", "名　　　　称"},
        {"Help_dositu_boling_genba", "地下水なし", "地下水状態"},
        {"Help_dositu_boling_genba", "砂質土", "土　　質　　状　　態"},
        {"Help_dositu_boling_genba", "地下水位が深い場合", "適　　　　　　　　用"},
        {"Help_dositu_boling_houkou", "１．２０", "水　　　平"},
        {"Help_dositu_boling_sindo", "１．３０", "１２０以上"},
        {"Help_dositu_boling_sindo2", "１．１５", "８０超１２０以下"},
    };
    for (const Case& c : cases) {
        const std::vector<dositu::Help_Table_Word> words = dositu::Help_Table_Words(c.dialog);
        // -1 means not found. A missing heading fails its own check, and a missing word cannot
        // equal a heading that was found, so neither case passes unnoticed.
        int heading_column = -1, word_column = -1;
        for (const auto& w : words) {
            if (heading_column < 0 && w.word == c.heading) heading_column = w.column;
            // Words that share the label of the first word belong to the heading line. They are
            // skipped, so that a word which also occurs in a heading is looked up in the body of
            // the table.
            if (word_column < 0 && w.word == c.word && w.label != words.front().label) word_column = w.column;
        }
        EXPECT_GE(heading_column, 0) << c.dialog << " has no heading " << c.heading;
        EXPECT_EQ(word_column, heading_column) << c.dialog << " " << c.word;
    }
    // Every table: as many heading words as the table has columns, and no word past the last.
    for (std::string_view name : dositu::Help_Dositu_Names) {
        const std::vector<dositu::Help_Table_Word> words = dositu::Help_Table_Words(name);
        ASSERT_FALSE(words.empty()) << name;
        // Columns are counted from 0 and their number is taken from the heading line: with four
        // heading words the columns run from 0 to 3, and a body word in column 4 has run past the
        // table.
        int columns = 0;
        for (const auto& w : words)
            if (w.label == words.front().label) ++columns;
        EXPECT_GE(columns, 3) << name;
        for (const auto& w : words) EXPECT_LT(w.column, columns) << name << " " << w.word;
    }
}

// ---------------------------------------------------------------------------------------------------------
// The project file.

namespace {

// The soil sections of the project text.
std::string Soil_Sections(const std::string& text) {
    // Keeping just the sections with this prefix means that changes in other domains do not
    // disturb the comparison with the stored text.
    return test_support::Project_Sections(text, {"$DOSI_"});
}

}  // namespace

TEST(DosituProjectFile, SoilSectionsOfAJobEnteredThroughTheForms) {
    test_support::Temp_Folder t;
    Global_Block g;
    g.Project_State = 2;
    Project_Clear(g, {});
    // Set a second time, so that the forms find state 2 whatever the clear has left there.
    g.Project_State = 2;
    // The edits run in the order given, with a tick ahead of the values it governs. Both the
    // labour and the market forms are filled, so that the soil records of either basis appear in
    // the file.
    const std::vector<std::pair<std::string, std::vector<Edit>>> job = {
        {"Data_dositu_jyoken",
         {{"Text1(0)", "地質調査第3工区"},
          {"Combo1(0)", "1"},
          {"Combo2", "1"},
          {"Text1(6)", "30"},
          {"Check1(0)", "1"},
          {"Text1(1)", "85000"},
          {"Text1(2)", "資料整理"},
          {"Text1(3)", "12000円"},
          {"Text2(0)", "解析補助"},
          {"Text2(1)", "30000"}}},
        {"Data_dositu_boling",
         {{"Check1(0)", "1"},
          {"Combo1(0)", "1"},
          {"Combo1(1)", "0"},
          {"Combo1(2)", "2"},
          {"Combo4(0)", "2"},
          {"Text1(0)", "25"},
          {"Text1(1)", "2"},
          {"Check2(0)", "1"},
          {"Text2(0)", "3"},
          {"Check3(0)", "1"},
          {"Combo2(0)", "1"},
          {"Text3(0)", "25"},
          {"Check4(0)", "1"},
          {"Combo5(0)", "1"},
          {"Text4(0)", "1.5"}}},
        {"Data_dositu_asietc",
         {{"Check1(0)", "1"},
          {"Text1(0)", "2"},
          {"Check2(0)", "1"},
          {"Check3(4)", "1"},
          {"Text3", "4"},
          {"Check4", "1"}}},
        {"Data_dositu_sijyou1",
         {{"Check1(1)", "1"},
          {"Combo4(0)", "1"},
          {"Combo4(1)", "0"},
          {"Combo4(2)", "1"},
          {"Text5(0)", "12.5"},
          {"Check3(9)", "1"},
          {"Combo3(0)", "1"},
          {"Text3(13)", "2"},
          {"Check4(2)", "1"},
          {"Combo5(2)", "0"},
          {"Text4(2)", "10"},
          {"Text4(3)", "3"}}},
        {"Data_dositu_sijyou2",
         {{"Check1(2)", "1"}, {"Text1(2)", "2"}, {"Text5(2)", "30"}, {"Check3(4)", "1"}, {"Text4(2)", "1"}}},
        {"Data_dositu_siken",
         {{"Check1(0)", "1"}, {"Text1(0)", "3"}, {"Check2(1)", "1"}, {"Text2(1)", "12"}}},
        {"Data_dositu_nanjyaku",
         {{"Check2(0)", "1"},
          {"Text2(0)", "1.2"},
          {"Check3(4)", "0"},
          {"Check1(13)", "1"},
          {"Text1(13)", "3"}}},
        {"Data_dositu_suberi",
         {{"Check1(1)", "1"},
          {"Text1(1)", "4"},
          {"Text3(0)", "180"},
          {"Option1", "1"},
          {"Check1(18)", "1"},
          {"Text1(18)", "3"}}},
    };
    for (const auto& [form, edits] : job) {
        // Opened and closed inside the loop, so one form has stored its part before the next one
        // reads the same block.
        Opened o(g, form);
        for (const Edit& e : edits) o.Set(e.control, e.value);
        // The depth classes of a row are renewed when its method list loses the focus, so the
        // focus is given up before the form is closed.
        if (form == "Data_dositu_sijyou1") static_cast<QWidget*>(o.Combo("Combo3(0)"))->clearFocus();
        o.Close();
    }
    g.Project_Path = (t / "job.ork").string();
    // The path must be set before this call, which takes nothing but the block.
    ASSERT_TRUE(Project_Write(g).ok);
    const common::Read_Result written = common::Read_Cp932_File(t / "job.ork");
    ASSERT_TRUE(written.ok);
    const auto golden = std::filesystem::path(VALKARO_FIXTURES_DIR) / "domain_dositu/soil_sections.txt";
    // With this variable set, the expected file is first rewritten from the present run, so the
    // comparison below then holds by itself. It checks something only when the variable is not
    // set, and a rewritten file should be read through before it is kept.
    if (std::getenv("VALKARO_UPDATE_GOLDEN")) {
        std::filesystem::create_directories(golden.parent_path());
        ASSERT_TRUE(common::Write_Cp932_File(golden, Soil_Sections(written.text)).ok);
    }
    const common::Read_Result expected = common::Read_Cp932_File(golden);
    ASSERT_TRUE(expected.ok);
    // Both texts come from files read as CP932, so the comparison covers characters that went
    // through the same conversion.
    EXPECT_EQ(Soil_Sections(written.text), expected.text);
    // Read back, the forms show what was entered.
    Global_Block r;
    // A fresh block shares nothing with the one that was written except the path, so what the
    // forms show now can only come from the file.
    r.Project_State = 2;
    r.Project_Path = g.Project_Path;
    ASSERT_TRUE(Project_Read(r, {}).ok());
    // Two forms stand for the whole job: one with texts and a percentage, the other with an option
    // button and a number.
    Opened jyoken(r, "Data_dositu_jyoken");
    EXPECT_EQ(jyoken.Shown("Text1(0)"), "地質調査第3工区");
    EXPECT_EQ(jyoken.Shown("Text1(3)"), "12000円");
    EXPECT_EQ(jyoken.Shown("Text1(6)"), "30");
    Opened suberi(r, "Data_dositu_suberi");
    EXPECT_EQ(suberi.Shown("Option1"), "1");
    EXPECT_EQ(suberi.Shown("Text3(0)"), "180");
}
