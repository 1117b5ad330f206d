// The design conditions and road forms: control edits to record elements and back, one table per form with
// the edge cases of the box and list rules.
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <functional>

#include "sekkei_test_support.h"

using namespace valkaro;
using sekkei_test::Opened;
using sekkei_test::Round_Trip;

// The tables are, in turn, the record prepared beforehand, the edits typed, the elements expected
// after storing, and what the form shows when opened again. Number boxes and extra-item boxes
// differ: Text1(2) turns "1,500" into 1500 and comes back without the comma, while Text1(4) and
// Text1(12) come back as typed, even as "abc". The price and flags of the hidden controls must
// pass through unchanged.
TEST(SekkeiJyoken, ControlsToRecordAndBack) {
    Round_Trip("Data_sekkei_jyoken",
               [](Global_Block& g) {
                   g.SEKI_JYOKEN_1.D1[4] = 1;  // the hidden desired price and its flag
                   g.SEKI_JYOKEN_1.D1[5] = 2500000;
                   g.SEKI_JYOKEN_1.D2[6] = 1;  // hidden rank summing
                   g.SEKI_JYOKEN_1.D2[8] = 3;  // the agricultural form's meetings
                   g.SEKI_JYOKEN_1.D2[9] = 1;
                   g.SEKI_JYOKEN_1.S1[2] = "old";
               },
               {{"Text1(0)", "道路設計委託"},
                {"Check1(2)", "1"},
                {"Text1(2)", "1,500"},
                {"Check1(0)", "1"},
                {"Text1(3)", "追加A"},
                {"Text1(4)", "1,000"},  // amounts are kept as typed
                {"Text1(9)", "経費B"},
                {"Text1(12)", "abc"},
                {"Combo1", "1"},
                {"Text1(7)", "30"},
                {"Check1(3)", "1"},
                {"Text1(8)", "12"},
                {"Combo2", "2"},
                {"Check3", "1"},
                {"Check4", "1"}},
               {{EL(SEKI_JYOKEN_1.D1[1]), 1},
                {EL(SEKI_JYOKEN_1.D1[2]), 1500},
                {EL(SEKI_JYOKEN_1.D1[3]), 1},
                {EL(SEKI_JYOKEN_1.D1[4]), 1},
                {EL(SEKI_JYOKEN_1.D1[5]), 2500000},
                {EL(SEKI_JYOKEN_1.D2[1]), 1},
                {EL(SEKI_JYOKEN_1.D2[2]), 30},
                {EL(SEKI_JYOKEN_1.D2[3]), 1},
                {EL(SEKI_JYOKEN_1.D2[4]), 12},
                {EL(SEKI_JYOKEN_1.D2[5]), 2},
                {EL(SEKI_JYOKEN_1.D2[6]), 1},
                {EL(SEKI_JYOKEN_1.D2[7]), 1},
                {EL(SEKI_JYOKEN_1.D2[8]), 3},
                {EL(SEKI_JYOKEN_1.D2[9]), 1},
                {EL(SEKI_JYOKEN_1.D2[10]), 1}},
               {{"Text1(0)", "道路設計委託"},
                {"Text1(2)", "1500"},
                {"Text1(1)", "2500000"},
                {"Check1(1)", "1"},
                {"Check2", "1"},
                {"Text1(4)", "1,000"},
                {"Text1(12)", "abc"},
                {"Text1(7)", "30"},
                {"Text1(8)", "12"},
                {"Combo1", "1"},
                {"Combo2", "2"}});
}

// Each case opens and closes the form once and checks the values it shares with the rest of the
// project: the job titles, the table set and the rate.
TEST(SekkeiJyoken, TitlesTableSetRateAndStrings) {
    struct Case {
        const char* name;
        QString title;
        double stored_rate;
        QString rate_text;  // typed; empty: left as loaded
        double rate_after;
    };
    // An empty rate_text means the box is not touched, so clearing it needs a marker of its own,
    // "\x01". The rate is read both ways: a stored 0 is shown as 20 and saved as 20, whereas a box
    // emptied by hand saves 0.
    const Case cases[] = {
        {"title into all nine", "新しい件名", 0, "", 20},  // a stored 0 shows "20" and is stored so
        {"empty title changes none", "", 25, "", 25},
        {"emptied rate", "x", 25, "\x01", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Global_Block g;
        g.Project_State = 2;
        // Starts all the titles from the same old text, so both a title that was missed and one
        // that was wrongly overwritten can be seen.
        for (std::string* t : g.Job_Titles()) *t = "元の件名";
        g.SEKI_JYOKEN_1.D2[2] = c.stored_rate;
        {
            Opened o(g, "Data_sekkei_jyoken");
            EXPECT_EQ(o.Shown("Text1(7)"),
                      c.stored_rate > 0 ? QString::number(c.stored_rate) : QString("20"));
            o.Set("Text1(0)", c.title);
            // Replaces the marker by a real empty edit; the marker itself is never typed.
            if (c.rate_text == "\x01") o.Set("Text1(7)", "");
            o.Set("Combo2", "2");
            o.Close();
        }
        for (std::string* t : g.Job_Titles())
            EXPECT_EQ(*t, c.title.isEmpty() ? std::string("元の件名") : c.title.toStdString());
        EXPECT_EQ(g.SEKI_JYOKEN_1.D2[2], c.rate_after);
        // The choice of table set is kept twice, as the text "2" in JYOKEN and as the number 2 in
        // D2[5], and the two have to agree.
        EXPECT_EQ(g.JYOKEN.Table_Set_Choice(), "2");
        EXPECT_EQ(g.SEKI_JYOKEN_1.D2[5], 2);
        // Extra items are stored as typed, also when empty.
        EXPECT_EQ(g.SEKI_JYOKEN_1.S1[1], "");
    }
}

// A zero element shows differently by kind: a list takes position 0 as its first entry, whereas
// the number box Text1(8) stays empty.
TEST(SekkeiJyoken, NewProjectShowsTheDefaults) {
    Global_Block g;
    g.Project_State = 2;
    for (std::string* t : g.Job_Titles()) *t = "新規";
    g.SEKI_JYOKEN_1.D2[2] = 20;
    Opened o(g, "Data_sekkei_jyoken");
    EXPECT_EQ(o.Shown("Text1(0)"), "新規");
    // Compares the entry's text, so a reordered list fails here even though position 0 would still
    // be selected.
    EXPECT_EQ(o.Combo("Combo1")->currentText(), "コンサルタント");
    EXPECT_EQ(o.Combo("Combo2")->currentText(), "基本");
    EXPECT_EQ(o.Shown("Text1(7)"), "20");
    EXPECT_EQ(o.Shown("Text1(8)"), "");
    EXPECT_EQ(o.Shown("Check3"), "0");
    // The never-shown controls.
    for (const char* hidden : {"Check1(1)", "Text1(1)", "Check2"})
        EXPECT_TRUE(o.form->findChild<QWidget*>(hidden)->isHidden()) << hidden;
}

// The road form: item flags, both rows, and what the next load shows.
TEST(SekkeiDouro, ControlsToRecordAndBack) {
    // Combo1 and Text1 belong to row A in D1, Combo2 and Text2 to row B in D2. Items 1 and 2 have
    // one list per row and the later ones two, so the list index runs ahead of the item: item 7
    // has tick Check1(6) and length Text1(6) but lists 10 and 11. They land in D1[49] to D1[51].
    // Text that is no number is stored as length 0, as "abc" in D2[51] shows.
    Round_Trip("Data_sekkei_douro",
               [](Global_Block& g) {
                   g.SEKI_DOU_1.D1[3] = 1;  // correction flags of item 1 row A: never touched by the form
                   g.SEKI_DOU_1.D2[60] = 1;
                   g.SEKI_DOU_1.I1[2] = 0;  // item 2 unticked with rows stored: shown and kept
                   g.SEKI_DOU_1.D1[5] = 3;
                   g.SEKI_DOU_1.D1[6] = 4.5;
                   // The −1 has to be seeded, because the 0 of an empty record would mean the
                   // first entry and not "nothing chosen".
                   g.SEKI_DOU_1.D2[49] = -1;  // item 7 row B: no terrain, no lanes chosen
                   g.SEKI_DOU_1.D2[50] = -1;
               },
               {{"Check1(0)", "1"},
                {"Combo1(0)", "2"},
                {"Text1(0)", "1.5"},
                {"Combo2(0)", "4"},
                {"Text2(0)", "-3"},  // stored once, then not shown
                {"Check1(6)", "1"},
                {"Combo1(10)", "2"},  // detailed terrain: 山地
                {"Combo1(11)", "4"},
                {"Text1(6)", "1,500"},
                {"Text2(6)", "abc"}},  // item 7 row B terrain left unchosen: −1 kept
               {{EL(SEKI_DOU_1.I1[1]), 1},
                {EL(SEKI_DOU_1.D1[1]), 2},
                {EL(SEKI_DOU_1.D1[2]), 1.5},
                {EL(SEKI_DOU_1.D2[1]), 4},
                {EL(SEKI_DOU_1.D2[2]), -3},
                {EL(SEKI_DOU_1.D1[3]), 1},
                {EL(SEKI_DOU_1.I1[2]), 0},
                {EL(SEKI_DOU_1.D1[5]), 3},
                {EL(SEKI_DOU_1.D1[6]), 4.5},
                {EL(SEKI_DOU_1.I1[7]), 1},
                {EL(SEKI_DOU_1.D1[49]), 2},
                {EL(SEKI_DOU_1.D1[50]), 4},
                {EL(SEKI_DOU_1.D1[51]), 1500},
                {EL(SEKI_DOU_1.D2[49]), -1},
                {EL(SEKI_DOU_1.D2[50]), -1},
                {EL(SEKI_DOU_1.D2[51]), 0},
                {EL(SEKI_DOU_1.D2[60]), 1}},
               {{"Check1(0)", "1"},
                {"Combo1(0)", "2"},
                {"Text1(0)", "1.5"},
                {"Combo2(0)", "4"},
                {"Text2(0)", ""},
                {"Check1(1)", "0"},
                {"Combo1(1)", "3"},
                {"Text1(1)", "4.5"},
                {"Combo1(10)", "2"},
                {"Text1(6)", "1500"},
                {"Combo2(10)", "-1"}});
}

// Checks one entry and the length of each list, as the same terrain carries a different rate by
// item: 市街地 is 10% in the first list and 15% in Combo1(2).
TEST(SekkeiDouro, ListsPerKindOfDesign) {
    Global_Block g;
    Opened o(g, "Data_sekkei_douro");
    struct Case {
        const char* list;
        int position;
        const char* entry;
        int count;
    };
    // Positions count from 0. From item 3 on, the even list of a pair is the terrain and the odd
    // one the lanes, so 3 and 13 hold lane entries.
    const Case cases[] = {
        {"Combo1(0)", 2, "市街地=10%", 5},  {"Combo2(1)", 4, "急峻山地=20%", 5},
        {"Combo1(2)", 2, "市街地=15%", 5},  {"Combo1(3)", 3, "7～8=10%", 4},
        {"Combo2(8)", 3, "山地=15%", 5},    {"Combo1(10)", 2, "山地=15%", 5},
        {"Combo2(12)", 3, "市街地=20%", 5}, {"Combo1(13)", 4, "8=15%", 5},
    };
    for (const Case& c : cases) {
        QComboBox* b = o.Combo(c.list);
        // Stops the test when a list is not found, since the checks after it use the pointer.
        ASSERT_TRUE(b);
        EXPECT_EQ(b->count(), c.count) << c.list;
        EXPECT_EQ(b->itemText(c.position), QString::fromUtf8(c.entry)) << c.list;
        // With no Project_State set, the lists open without a choice, unlike a loaded 0, which
        // selects the first entry.
        EXPECT_EQ(b->currentIndex(), -1) << c.list;
    }
}

// Fills only the first row of item 3, as a project without stored second rows would.
TEST(SekkeiDouro, OnlyTheFirstSectionKeepsTheSecondRowsCleared) {
    Global_Block g;
    g.Project_State = 2;
    g.SEKI_DOU_1.I1[3] = 1;
    // Item 3 keeps its terrain in element 9, its lanes in 10 and its length in 11, which is why
    // this value appears in Combo1(2) and the next one in Text1(2).
    g.SEKI_DOU_1.D1[9] = 1;
    g.SEKI_DOU_1.D1[11] = 2;
    Opened o(g, "Data_sekkei_douro");
    EXPECT_EQ(o.Shown("Combo1(2)"), "1");
    EXPECT_EQ(o.Shown("Text1(2)"), "2");
    // Second rows read as 0: the first entry of each list, an empty length.
    EXPECT_EQ(o.Shown("Combo2(2)"), "0");
    EXPECT_EQ(o.Shown("Combo2(3)"), "0");
    EXPECT_EQ(o.Shown("Text2(2)"), "");
}

// A stored position outside a list's entries (a damaged file) shows no choice and is written back as it
// was, unless an entry is picked; one rule for every list.
TEST(SekkeiLists, PositionOutsideTheEntriesIsWrittenBackUnchanged) {
    // One list under test. `entries` is how many choices it has, so the valid positions are 0 to
    // entries - 1.
    struct List {
        const char* form;
        const char* combo;
        int entries;
        // Returns a reference, so the same function seeds the element before opening and reads it
        // after closing.
        std::function<double&(Global_Block&)> element;
    };
    // The explicit return type is needed: without it the lambdas would yield a plain double, and
    // the record could not be written through them.
    const List lists[] = {
        {"Data_sekkei_jyoken", "Combo1", 2, [](Global_Block& g) -> double& { return g.SEKI_JYOKEN_1.D2[1]; }},
        {"Data_sekkei_douro", "Combo1(0)", 5, [](Global_Block& g) -> double& { return g.SEKI_DOU_1.D1[1]; }},
        {"Data_sekkei_hodou", "Combo1(0)", 4, [](Global_Block& g) -> double& { return g.SEKI_KYUKEI.D1[1]; }},
    };
    struct Case {
        double stored;
        // −1 already means "no choice" in a list, so leaving the list alone needs another number.
        int picked;  // −2: nothing picked
        double after;
    };
    // Position 7 lies outside the longest list, which has 5 entries: it shows −1 and returns as 7,
    // but picking entry 1 replaces it by 1. The value 12345.5 shows that the fraction survives
    // too, so the kept value cannot have passed through the list's whole-number index. Position 1
    // is valid in the three lists and checks the ordinary path.
    const Case cases[] = {{7, -2, 7}, {-3, -2, -3}, {12345.5, -2, 12345.5},
                          {7, 1, 1},  {-1, -2, -1}, {1, -2, 1}};
    for (const List& l : lists)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(l.form) + " " + std::to_string(c.stored));
            Global_Block g;
            g.Project_State = 2;
            g.SEKI_KYUKEI.I1[1] = 1;  // the rows of ticked items load
            g.SEKI_DOU_1.I1[1] = 1;
            l.element(g) = c.stored;
            {
                Opened o(g, l.form);
                // Shows the stored position only from 0 up to entries - 1. For 7 in a list of 5
                // the form must report −1 although the record still holds 7.
                EXPECT_EQ(o.Shown(l.combo),
                          QString::number(c.stored >= 0 && c.stored < l.entries ? c.stored : -1));
                if (c.picked != -2) o.Set(l.combo, QString::number(c.picked));
                o.Close();
            }
            // Checked after the form has closed, because it is the store that could overwrite an
            // odd position with the −1 on display.
            EXPECT_EQ(l.element(g), c.after);
        }
}

// The tick in Check2 goes into D1[8] on its own, with items 4 and 5 still unticked. A count typed
// without its tick is kept as well: Text1(3) gives D1[4] = 12 while I1[4] stays 0.
TEST(SekkeiKosa, ControlsToRecordAndBackWithTheHiddenGroupCarried) {
    Round_Trip(
        "Data_sekkei_kosa",
        [](Global_Block& g) {
            // Any edition from 2 up hides the interchange group. Its controls are still loaded, so
            // Text1(5) shows the seeded 2 and writes it back.
            g.Initial_Settings.Edition_Setting() = 17;
            g.SEKI_KOSA_1.I1[6] = 1;  // the hidden interchange group keeps its ticks and counts
            g.SEKI_KOSA_1.D1[6] = 2;
            g.SEKI_KOSA_1.D1[10] = 9;  // reserved
            g.SEKI_KOSA_1.D2[8] = 4;
        },
        {{"Check1(0)", "1"},
         {"Text1(0)", "2.5"},
         {"Check3(0)", "1"},
         {"Check2", "1"},  // stored without item 4 or 5
         {"Text1(3)", "12"},
         {"Text1(4)", "abc"}},
        {{EL(SEKI_KOSA_1.I1[1]), 1},
         {EL(SEKI_KOSA_1.D1[1]), 2.5},
         {EL(SEKI_KOSA_1.D2[1]), 1},
         {EL(SEKI_KOSA_1.D1[8]), 1},
         {EL(SEKI_KOSA_1.I1[4]), 0},
         {EL(SEKI_KOSA_1.D1[4]), 12},
         {EL(SEKI_KOSA_1.D1[5]), 0},
         {EL(SEKI_KOSA_1.I1[6]), 1},
         {EL(SEKI_KOSA_1.D1[6]), 2},
         {EL(SEKI_KOSA_1.D1[10]), 9},
         {EL(SEKI_KOSA_1.D2[8]), 4}},
        {{"Text1(0)", "2.5"}, {"Text1(5)", "2"}, {"Check1(5)", "1"}, {"Text1(4)", ""}, {"Check2", "1"}});
}

// Tries both sides of the limit: editions 0 and 1 show the group, 2 and 17 hide it. The edition is
// set before the form opens, as the form decides on it while opening.
TEST(SekkeiKosa, InterchangeGroupHiddenFromEditionTwo) {
    for (int edition : {0, 1, 2, 17}) {
        Global_Block g;
        g.Initial_Settings.Edition_Setting() = static_cast<std::int16_t>(edition);
        Opened o(g, "Data_sekkei_kosa");
        // Asks isHidden and not isVisible: a child of a window that is not on screen is never
        // visible, so only the explicit hiding tells the editions apart.
        EXPECT_EQ(o.Find<QGroupBox>("Frame1(2)")->isHidden(), edition >= 2) << edition;
    }
}

// Items count from 0 in the controls and from 1 in the record, so Check1(2) and Text1(2) belong to
// I1[3] and D1[3]. The neighbouring zeros are checked to catch a shift by one.
TEST(SekkeiSonota, ControlsToRecordAndBack) {
    Round_Trip("Data_sekkei_sonota", [](Global_Block& g) { g.SEKI_SONO.D1[6] = 5; },
               {{"Check1(2)", "1"}, {"Text1(2)", "1.25"}},
               {{EL(SEKI_SONO.I1[1]), 0},
                {EL(SEKI_SONO.I1[2]), 0},
                {EL(SEKI_SONO.I1[3]), 1},
                {EL(SEKI_SONO.D1[1]), 0},
                {EL(SEKI_SONO.D1[2]), 0},
                {EL(SEKI_SONO.D1[3]), 1.25},
                {EL(SEKI_SONO.D1[4]), 0},
                {EL(SEKI_SONO.D1[6]), 5}},
               {{"Text1(2)", "1.25"}, {"Text1(0)", ""}, {"Check1(2)", "1"}});
    // A length typed without its tick is stored all the same.
    Round_Trip("Data_sekkei_sonota", nullptr, {{"Text1(0)", "300"}},
               {{EL(SEKI_SONO.I1[1]), 0}, {EL(SEKI_SONO.D1[1]), 300}}, {{"Text1(0)", "300"}});
}

// The form fills two records: Check1 and Text1 go to SEKI_HODO, while Check2, Combo1 and Text2 go
// to SEKI_KYUKEI. In the second, item n has its list in element 2n - 1 and its length in 2n, so
// item 3 uses 5 and 6.
TEST(SekkeiHodou, ControlsToRecordsAndBack) {
    Round_Trip("Data_sekkei_hodou",
               [](Global_Block& g) {
                   // Once the item is unticked, neither its old nor its newly entered row is
                   // taken. The edits "0" and "9" are dropped, D1[3] and D1[4] keep 2 and 0.8, and
                   // the next load shows the row blank. The road form differs here, as it shows
                   // the rows of an unticked item.
                   g.SEKI_KYUKEI.I1[2] = 1;  // item 2 ticked with 山地 and 0.8, unticked below
                   g.SEKI_KYUKEI.D1[3] = 2;
                   g.SEKI_KYUKEI.D1[4] = 0.8;
                   // The tick decides how a zero length looks: this item shows "0", where an
                   // unticked one leaves the box empty.
                   g.SEKI_KYUKEI.I1[5] = 1;  // ticked with length 0: shows "0"
                   g.SEKI_KYUKEI.D1[9] = 1;
                   // Not reached by the edits below, so the 7 must come back as it was.
                   g.SEKI_HODO.D1[5] = 7;
               },
               {{"Check1(0)", "1"},
                {"Text1(0)", "2.4"},
                {"Check1(1)", "1"},
                {"Text1(1)", "3"},
                {"Check2(1)", "0"},
                {"Combo1(1)", "0"},
                {"Text2(1)", "9"},
                {"Check2(2)", "1"},  // ticked without a terrain: −1
                {"Text2(2)", "1,500"}},
               {{EL(SEKI_HODO.I1[1]), 1},
                {EL(SEKI_HODO.I1[2]), 1},
                {EL(SEKI_HODO.D1[1]), 2.4},
                {EL(SEKI_HODO.D1[2]), 3},
                {EL(SEKI_HODO.D1[5]), 7},
                {EL(SEKI_KYUKEI.I1[2]), 0},
                {EL(SEKI_KYUKEI.D1[3]), 2},
                {EL(SEKI_KYUKEI.D1[4]), 0.8},
                {EL(SEKI_KYUKEI.I1[3]), 1},
                {EL(SEKI_KYUKEI.D1[5]), -1},
                {EL(SEKI_KYUKEI.D1[6]), 1500},
                {EL(SEKI_KYUKEI.I1[5]), 1},
                {EL(SEKI_KYUKEI.D1[9]), 1},
                {EL(SEKI_KYUKEI.D1[10]), 0}},
               {{"Check2(1)", "0"},
                {"Combo1(1)", "-1"},
                {"Text2(1)", ""},
                {"Check2(2)", "1"},
                {"Combo1(2)", "-1"},
                {"Text2(2)", "1500"},
                {"Text2(4)", "0"},
                {"Combo1(4)", "1"},
                {"Text1(0)", "2.4"}});
}
