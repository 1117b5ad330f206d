// The slope, foundation and rockfall forms of the general structures: control edits to record elements and
// back, their Enter orders and tree paths, and the older rockfall section.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "estimator/project/project_file.h"
#include "sekkei_test_support.h"

using namespace valkaro;
using sekkei_test::Opened;
using sekkei_test::Round_Trip;

// Types values into the slope, foundation and rockfall forms and checks which record elements they
// end in, then what the controls show after a reload. The round trips hand a preparation step,
// edits, expected elements and expected displays to the shared helper. The other tests open a form
// on their own block, look at it and close it before reading the record, because closing is what
// stores. The last tests read an older rockfall section from text, and follow the tree marks and
// the focus as Enter is pressed.
TEST(SekkeiPanNori, ControlsToRecordAndBack) {
    // The elements set in the preparation have no matching edit, so their expected values show
    // that a store leaves them alone. Two edits come back changed: the 0 typed into Text1(1)
    // reloads as an empty box, while "abc" in Text2(1) is stored as 0 and reloads as "0".
    Round_Trip("Data_sekkei_pan_nori",
               [](Global_Block& g) {
                   g.SEKI_NORI.D1[10] = -1;  // no area chosen: shown and kept as none
                   g.SEKI_NORI.D1[15] = 1;   // "1000m2以上　+20%" shown and kept
                   g.SEKI_NORI.D1[21] = 8;  // reserved
               },
               {{"Check1(0)", "1"},
                {"Text1(0)", "3"},
                {"Check2(0)", "1"},
                {"Check2(3)", "1"},
                {"Check3(0)", "1"},
                {"Check1(1)", "1"},
                {"Text1(1)", "0"},
                {"Check2(5)", "1"},
                {"Text2(0)", "2"},
                {"Check2(9)", "1"},
                {"Text2(1)", "abc"}},
               {{EL(SEKI_NORI.I1[1]), 1},
                {EL(SEKI_NORI.I1[2]), 1},
                {EL(SEKI_NORI.I1[3]), 0},
                {EL(SEKI_NORI.D1[1]), 3},
                {EL(SEKI_NORI.D1[2]), 1},
                {EL(SEKI_NORI.D1[3]), 0},
                {EL(SEKI_NORI.D1[5]), 1},
                {EL(SEKI_NORI.D1[6]), 0},
                {EL(SEKI_NORI.D1[8]), 1},
                {EL(SEKI_NORI.D1[10]), -1},  // no area chosen
                {EL(SEKI_NORI.D1[14]), 1},
                {EL(SEKI_NORI.D1[15]), 1},
                {EL(SEKI_NORI.D1[16]), 1},
                {EL(SEKI_NORI.D1[19]), 2},
                {EL(SEKI_NORI.D1[20]), 0},
                {EL(SEKI_NORI.D1[21]), 8}},
               {{"Text1(0)", "3"},
                {"Text1(1)", ""},  // places of 0: empty
                {"Text2(0)", "2"},
                {"Text2(1)", "0"},  // sections always shown, 0 included
                {"Combo1(0)", "-1"},
                {"Combo1(1)", "1"},
                {"Check2(9)", "1"},
                {"Check3(0)", "1"}});
}

// A stored area class is shown as the file holds it, the first entry (0) too, and left as it was: 0 stays
// "1000m2未満　0%" (never "none chosen", which the estimate would name), -1 stays none chosen. A new
// project's record, which holds nothing yet, shows no area chosen and stores -1, so that an area nobody
// chose is named by the run.
TEST(SekkeiPanNori, StoredAreaShownAndKept) {
    for (const double area : {0.0, 1.0, -1.0}) {
        SCOPED_TRACE(area);
        Global_Block g;
        g.Project_State = 2;
        g.SEKI_NORI.I1[2] = 1;  // the detailed design of frames, 2 places
        g.SEKI_NORI.D1[6] = 2;
        g.SEKI_NORI.D1[10] = area;
        g.SEKI_NORI.D1[15] = area;
        {
            // The inner block destroys the form before the record is compared, so the checks after
            // it see what the closing stored.
            Opened o(g, "Data_sekkei_pan_nori");
            // The combo shows its index as text, and the record keeps the same index as a double,
            // hence the conversion.
            EXPECT_EQ(o.Shown("Combo1(0)").toDouble(), area);
            EXPECT_EQ(o.Shown("Combo1(1)").toDouble(), area);
            // The record holds only the index, so the order of the entries is part of the file
            // format: swapping these two would change the meaning of saved projects.
            EXPECT_EQ(o.Combo("Combo1(0)")->itemText(0), "1000m2未満　0%");
            EXPECT_EQ(o.Combo("Combo1(0)")->itemText(1), "1000m2以上　+20%");
            // Nothing was edited, so a changed area after this could only come from the load or
            // the store itself.
            o.Close();
        }
        EXPECT_EQ(g.SEKI_NORI.D1[10], area);
        EXPECT_EQ(g.SEKI_NORI.D1[15], area);
    }
}

// No item is ticked and no places are set here, whereas the test above ticks I1[2] and gives D1[6]
// two places before storing 0. That difference separates an untouched record from a stored first
// entry.
TEST(SekkeiPanNori, ANewProjectShowsNoAreaChosen) {
    Global_Block g;
    g.Project_State = 2;
    {
        Opened o(g, "Data_sekkei_pan_nori");
        EXPECT_EQ(o.Shown("Combo1(0)"), "-1");
        EXPECT_EQ(o.Shown("Combo1(1)"), "-1");
        o.Close();
    }
    EXPECT_EQ(g.SEKI_NORI.D1[10], -1);
    EXPECT_EQ(g.SEKI_NORI.D1[15], -1);
}

// D1[12] has no edit and must come through as 6. The 1 typed into Text1(3) is kept in D1[6]
// although its tick in D1[5] stays 0: a count is not dropped for want of its tick.
TEST(SekkeiPanKiso, ControlsToRecordAndBack) {
    // Precast piles at 4 places, 2 of them similar.
    Round_Trip(
        "Data_sekkei_pan_kiso", [](Global_Block& g) { g.SEKI_KISO.D1[12] = 6; },
        {{"Check1(0)", "1"}, {"Text1(0)", "4"}, {"Check2(0)", "1"}, {"Text1(1)", "2"}, {"Text1(3)", "1"}},
        {{EL(SEKI_KISO.I1[1]), 1},
         {EL(SEKI_KISO.I1[2]), 0},
         {EL(SEKI_KISO.I1[3]), 0},
         {EL(SEKI_KISO.D1[1]), 4},
         {EL(SEKI_KISO.D1[2]), 1},
         {EL(SEKI_KISO.D1[3]), 2},
         {EL(SEKI_KISO.D1[4]), 0},
         {EL(SEKI_KISO.D1[5]), 0},  // similar places typed without the tick
         {EL(SEKI_KISO.D1[6]), 1},
         {EL(SEKI_KISO.D1[7]), 0},
         {EL(SEKI_KISO.D1[12]), 6}},
        {{"Text1(0)", "4"}, {"Text1(1)", "2"}, {"Text1(2)", ""}, {"Text1(3)", "1"}, {"Check2(0)", "1"}});
}

// The values typed for entry 2 land in D1[22], D1[23] and D1[27], beyond the 20 doubles of the
// older section, while the fence's 2 and 350 land in D1[17] and D1[18], within them. Text1(0)
// belongs to the entry left alone and reloads empty.
TEST(SekkeiPanRaku, ControlsToRecordAndBack) {
    Round_Trip(
        "Data_sekkei_pan_raku", nullptr,
        {{"Check1(1)", "1"},  // entry 2 alone
         {"Text1(3)", "3"},
         {"Text1(4)", "120"},
         {"Check2(5)", "1"},
         {"Text1(5)", "2"},
         {"Check3(2)", "1"},  // a suspended fence of 2 types, 350 m², no design calculation
         {"Text2(4)", "2"},
         {"Text2(5)", "350"},
         {"Check4(8)", "1"},
         {"Check4(0)", "1"}},
        {{EL(SEKI_RAKU1.I1[1]), 0},
         {EL(SEKI_RAKU1.I1[4]), 1},
         {EL(SEKI_RAKU1.I1[5]), 1},
         {EL(SEKI_RAKU1.D1[1]), 0},
         {EL(SEKI_RAKU1.D1[2]), 0},
         {EL(SEKI_RAKU1.D1[9]), 1},
         {EL(SEKI_RAKU1.D1[17]), 2},
         {EL(SEKI_RAKU1.D1[18]), 350},
         {EL(SEKI_RAKU1.D1[19]), 0},
         {EL(SEKI_RAKU1.D1[21]), 1},
         {EL(SEKI_RAKU1.D1[22]), 3},
         {EL(SEKI_RAKU1.D1[23]), 120},
         {EL(SEKI_RAKU1.D1[26]), 1},
         {EL(SEKI_RAKU1.D1[27]), 2}},
        {{"Check1(1)", "1"}, {"Text1(4)", "120"}, {"Text2(5)", "350"}, {"Check4(8)", "1"}, {"Text1(0)", ""}});
}

TEST(SekkeiPanRaku, OlderSectionLoadsItsTwentyDoublesAndSavesUnderTheCurrentTag) {
    // The four switches here and the six zeros of the next loop make the ten integers that stand
    // before the doubles.
    std::string text = "$HEAD\r\n 7 \r\n 2 \r\n$SEKI_RAKU\r\n 1 \r\n 0 \r\n 0 \r\n 1 \r\n";
    for (int i = 5; i <= 10; ++i) text += " 0 \r\n";
    // Each double holds its own index, so a box that shows 6 or 18 tells which element it was
    // filled from, and a shift by one would be seen at once.
    for (int k = 1; k <= 20; ++k) text += " " + std::to_string(k) + " \r\n";
    auto g = std::make_unique<Global_Block>();
    ASSERT_TRUE(Project_Read_Text(*g, text, [](Global_Block&) {}).ok());
    g->Project_State = 2;
    {
        Opened o(*g, "Data_sekkei_pan_raku");
        EXPECT_EQ(o.Shown("Text1(0)"), "1");
        EXPECT_EQ(o.Shown("Text1(2)"), "6");
        EXPECT_EQ(o.Shown("Text2(5)"), "18");
        EXPECT_EQ(o.Shown("Check4(7)"), "1");
        EXPECT_EQ(o.Shown("Check4(8)"), "0");  // Double 21 is not in the older section
        // This box is stored in D1[22], which the older section does not reach, so it shows as a
        // count of 0: empty.
        EXPECT_EQ(o.Shown("Text1(3)"), "");
        o.Close();
    }
    const std::string saved = Project_Text(*g);
    EXPECT_NE(saved.find("\r\n$SEKI_RAKU1\r\n"), std::string::npos);
    // The line ends around the tag matter: "$SEKI_RAKU" is also the beginning of "$SEKI_RAKU1", so
    // a bare search would find it in each correctly saved text.
    EXPECT_EQ(saved.find("\r\n$SEKI_RAKU\r\n"), std::string::npos);
}

TEST(SekkeiStructures, TreePathsAndEnterOrders) {
    struct Case {
        const char* form;
        // Both the form code the block holds while the form is open and the last mark of its tree
        // path.
        const char* key;
        // The boxes in the order Enter walks them.
        std::vector<const char*> order;
    };
    const Case cases[] = {
        {"Data_sekkei_pan_nori", "ae63", {"Text1(0)", "Text1(1)", "Text1(2)"}},
        {"Data_sekkei_pan_kiso",
         "ae64",
         {"Text1(0)", "Text1(1)", "Text1(2)", "Text1(3)", "Text1(4)", "Text1(5)"}},
        {"Data_sekkei_pan_raku",
         "ae65",
         {"Text1(0)", "Text1(1)", "Text1(2)", "Text1(3)", "Text1(4)", "Text1(5)", "Text2(0)", "Text2(1)",
          "Text2(2)", "Text2(3)", "Text2(4)", "Text2(5)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        Global_Block g;
        g.Project_State = 2;
        Opened o(g, c.form);
        EXPECT_EQ(g.Current_Form_Code, c.key);
        // Three parents and the form's own key. The size is taken before the lookups below, since
        // indexing with a missing key would add it.
        EXPECT_EQ(o.frame.marks.size(), 4u);
        for (const char* k : {"koku", "seke", "e6", c.key}) EXPECT_TRUE(o.frame.marks[k]) << k;
        o.form->show();
        o.form->activateWindow();
        // Qt gives keyboard focus only inside an active window, so without this the focus checks
        // would fail for every box.
        QApplication::setActiveWindow(o.form);
        for (std::size_t i = 0; i < c.order.size(); ++i) {
            QLineEdit* box = o.Text(c.order[i]);
            // Each box is focused by hand, so one broken step does not spoil the steps after it.
            box->setFocus();
            QApplication::processEvents();
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(box, &press);
            QApplication::processEvents();
            // Enter on the last box stays there: in the slope form i = 2 gives 3 < 3, false, so
            // Text1(2) is expected again.
            const char* expected = i + 1 < c.order.size() ? c.order[i + 1] : c.order[i];
            EXPECT_EQ(QApplication::focusWidget(), o.Text(expected)) << c.order[i];
        }
        o.Close();
        for (const char* k : {"koku", "seke", "e6", c.key}) EXPECT_FALSE(o.frame.marks[k]) << k;
    }
    // The slope form's Text2 boxes have no Enter handling.
    Global_Block g;
    Opened o(g, "Data_sekkei_pan_nori");
    o.form->show();
    QApplication::setActiveWindow(o.form);
    o.Text("Text2(0)")->setFocus();
    // The focus has to settle before the key is sent, or the check below would not tell a box that
    // keeps the focus from one that never had it.
    QApplication::processEvents();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(o.Text("Text2(0)"), &press);
    EXPECT_EQ(QApplication::focusWidget(), o.Text("Text2(0)"));
}
