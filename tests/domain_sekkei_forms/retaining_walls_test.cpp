// The retaining wall form and its six correction dialogs: row summaries exact to the blank, the combination
// rules of each family, the row (and item) a dialog stores into, the work row after a load, and the record
// through the form and back.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "estimator/domains/sekkei/forms/data_sekkei_pan_you.h"
#include "estimator/domains/sekkei/forms/data_sekkei_pan_you_hosei.h"
#include "sekkei_test_support.h"
#include "support/dialog_answers.h"

using namespace valkaro;
using namespace valkaro::sekkei;
using sekkei_test::Opened;

namespace {

// Glues the caption pieces into one string, decoding each as UTF-8. Splitting a caption at its
// padding keeps the leading blanks of each segment visible in the tables below.
QString Join(std::initializer_list<const char*> segments) {
    QString s;
    for (const char* p : segments) s += QString::fromUtf8(p);
    return s;
}

// Builds a row that is zero except for the listed elements. The keys are the record's own element
// numbers, 1 to 65, used as the index without any shift, so {7, 1} sets r[7].
Doubles<65> Row(std::initializer_list<std::pair<int, double>> set) {
    Doubles<65> r{};
    for (const auto& [e, v] : set) r[static_cast<std::size_t>(e)] = v;
    return r;
}

// Opens correction dialog `member` (1 to 6) for the button index `index`. Hosei_Index has to be
// set before the factory runs, because the dialog picks its row and item from it while it opens.
// The name table counts from 0, hence member - 1. The cast is unchecked, so each name in the table
// must create a Data_sekkei_pan_you_hosei. The caller owns the dialog and destroys it with the
// pointer.
std::unique_ptr<Data_sekkei_pan_you_hosei> Open_Dialog(Global_Block& g, int member, int index) {
    sekkei_test::The_App();
    g.Hosei_Index = static_cast<std::int16_t>(index);
    return std::unique_ptr<Data_sekkei_pan_you_hosei>(static_cast<Data_sekkei_pan_you_hosei*>(
        app::Window_Factories().at(std::string(Wall_Dialog_Names[member - 1]))(g)));
}

}  // namespace

// Compares whole strings, so a lost or added blank fails as surely as a wrong word. The item
// argument counts from 0: "item 2" passes 1 and the U wall, the ninth, passes 8.
TEST(WallRowCaption, SegmentsExactToTheBlank) {
    struct Case {
        const char* name;
        int item;
        Doubles<65> row;
        QString caption;
    };
    // Zero does not mean the same word in each family: an empty U wall row reads 済み in its second
    // segment, while item 2 with only element 7 set reads 未. Element 30 of the U wall is a list
    // position: 0 gives ０％, 3 gives 60％, and −1 drops the segment, leaving five instead of six.
    const Case cases[] = {
        {"item 2 with only the field survey", 1, Row({{7, 1}}),
         Join({" 計上", "      未　", "       無し", "            有り", "            無し"})},
        {"item 3 all", 2, Row({{35, 1}, {36, 1}, {37, 1}, {38, 1}, {39, 1}}),
         Join({" 計上", "      済み", "       使用", "            無し", "            有り"})},
        {"item 1", 0, Row({{2, 1}, {4, 2}}),
         Join({"  無し", "        無し", "        計上", "        無し"})},
        {"item 5 with its standard design", 4, Row({{15, 1}}),
         Join({" 無し  ", "      未　", "       使用", "            有り", "            有り",
               "            無し"})},
        {"item 6 without it", 5, Row({{44, 1}, {47, 1}}),
         Join({" 無し  ", "      未　", "            有り", "            有り", "            有り"})},
        {"item 8 design calculation", 7, Row({{22, 1}, {40, 1}}),
         Join({" 無し  ", "      未　", "       無し", "            有り", "            無し",
               "            有り"})},
        {"U wall with nothing set", 8, Row({}),
         Join({" 無し  ", "      済み", "       有り", "            無し", "            ０％",
               "            無し"})},
        {"U wall shapes 2 and 3", 8, Row({{27, 1}, {30, 3}, {31, 1}}),
         Join({" 無し  ", "      未　", "       有り", "            無し", "            60％",
               "            有り"})},
        {"U wall shape −1: no shape segment", 8, Row({{30, -1}}),
         Join({" 無し  ", "      済み", "       有り", "            無し", "            無し"})},
    };
    for (const Case& c : cases) EXPECT_EQ(Wall_Row_Caption(c.item, c.row), c.caption) << c.name;
}

// Opens the form twice on one block. The first pass types values and closes, and the record is
// then checked. The second pass loads that record, which shows where the stored value and the
// displayed one differ.
TEST(SekkeiPanYou, ControlsToRecordAndBackAndTheWorkRow) {
    Global_Block g;
    g.Project_State = 2;
    // Typing 2 into Text2(0) gives this row its count, so on the second load Command2(0) can show
    // a summary instead of 補正入力.
    g.SEKI_YOU2.D2[7] = 1;   // row 1) item 2) field survey, count set below
    g.SEKI_YOU2.D3[13] = 1;  // row 2) item 5) corrections without a count
    g.SEKI_YOU2.D4[60] = 5;  // row 3) unused element
    g.SEKI_YOU2.I1[12] = 3;  // unused switch
    {
        Opened o(g, "Data_sekkei_pan_you");
        // The index in brackets picks the row record and the number in the name the item: Text1(2)
        // lands in D4[1], Text2(0) in D2[6]. A thousands comma is accepted ("1,500" becomes 1500),
        // and text that is no number is stored as 0 (Text6(1) into D3[41]).
        for (const auto& [name, value] : std::vector<std::pair<const char*, QString>>{{"Check1(1)", "1"},
                                                                                      {"Text2(0)", "2"},
                                                                                      {"Text1(2)", "1,500"},
                                                                                      {"Text4(1)", "3"},
                                                                                      {"Check2(1)", "1"},
                                                                                      {"Text9(2)", "-1"},
                                                                                      {"Check1(8)", "1"},
                                                                                      {"Text6(1)", "abc"}})
            o.Set(name, value);
        o.Close();
    }
    const auto& r = g.SEKI_YOU2;
    EXPECT_EQ(r.I1[2], 1);
    EXPECT_EQ(r.I1[9], 1);
    // No control edits this switch, so the 3 seeded above has to survive the store.
    EXPECT_EQ(r.I1[12], 3);
    EXPECT_EQ(r.D2[6], 2);
    EXPECT_EQ(r.D4[1], 1500);
    EXPECT_EQ(r.D3[32], 3);
    EXPECT_EQ(r.D3[33], 1);
    // The tick of row 2) belongs to D3[33] alone; the same element of row 1) must stay 0.
    EXPECT_EQ(r.D2[33], 0);
    // A negative count is stored as typed, yet the next load shows its box empty.
    EXPECT_EQ(r.D4[25], -1);
    EXPECT_EQ(r.D3[41], 0);
    Opened o(g, "Data_sekkei_pan_you");
    EXPECT_EQ(o.Shown("Text2(0)"), "2");
    EXPECT_EQ(o.Shown("Text9(2)"), "");
    EXPECT_EQ(o.Shown("Check2(1)"), "1");
    // On loading, a button gets the summary only when its row has a count. Row 1) of item 2) has
    // 2, so the caption must equal what Wall_Row_Caption makes of D2.
    EXPECT_EQ(o.Shown("Command2(0)"), Wall_Row_Caption(1, g.SEKI_YOU2.D2));
    EXPECT_EQ(o.Shown("Command4(1)"), "補正入力");  // corrections without a count
    // The U wall's third row holds the count −1 in D4[25], and a negative count is treated like
    // none at all.
    EXPECT_EQ(o.Shown("Command8(2)"), "補正入力");
    // After the load the work row is row 3) and Hosei_Index 2.
    EXPECT_EQ(g.SEKI_YOU2.D1, g.SEKI_YOU2.D4);
    EXPECT_EQ(g.Hosei_Index, 2);
}

// Runs each tick pattern on a fresh block with both the form and the dialog open. A refused
// pattern must give exactly one message and leave the record, the button and the dialog as they
// were. An accepted one must change the button and close the dialog.
TEST(WallCorrection, CombinationRulesPerFamily) {
    struct Case {
        int member;
        int index;
        std::vector<int> ticked;
        const char* message;  // empty: accepted
    };
    // Where three boxes clash, the message names all three instead of a pair. Member 2 with boxes
    // 1, 2 and 3 ticked also satisfies the pair rule for 1 and 3, so the triple has to be tested
    // before the pairs. The same holds for member 6.
    const Case cases[] = {
        {2, 0, {1, 2, 3}, "予備設計済みと標準設計使用と設計計算無しの組合せは行えません。"},
        {2, 0, {1, 3}, "予備設計済みと設計計算無しの組合せは行えません。"},
        {3, 1, {1, 2}, "予備設計済みと標準設計使用の組合せは行えません。"},
        {4, 4, {2, 3}, "標準設計使用と設計計算無しの組合せは行えません。"},  // box 2 hidden, still counted
        {4, 0, {0, 4, 5}, ""},
        {5, 2, {1, 2}, "予備設計済みと設計計算無しの組合せは行えません。"},
        {5, 2, {1, 3, 5}, ""},
        {6, 0, {1, 2, 3}, "予備設計未と設計計算無しと簡易法で設計の組合せは行えません。"},
        {6, 0, {1, 3}, "予備設計未と簡易法で設計の組合せは行えません。"},
        {6, 0, {1, 2}, "予備設計未と設計計算無しの組合せは行えません。"},
        {6, 0, {2, 3}, "簡易法で設計と設計計算無しの組合せは行えません。"},
        {1, 0, {0, 1, 2, 3}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.member) + " " + c.message);
        Global_Block g;
        g.Project_State = 2;
        // Gives each wall item a count in the three stored rows, so the buttons start with a full
        // summary. Without counts they would start as 補正入力, and the change of caption after an
        // accepted OK would say nothing about the ticked boxes.
        for (Doubles<65>* row : {&g.SEKI_YOU2.D2, &g.SEKI_YOU2.D3, &g.SEKI_YOU2.D4})
            for (const Wall_Item& item : Wall_Items())
                (*row)[static_cast<std::size_t>(item.count_element)] = 1;
        Opened form(g, "Data_sekkei_pan_you");
        // Turns the dialog and its index into a zero-based item. Member 4 serves three items with
        // three rows each, so index 4 gives item 4 + 4/3 = 5 and row 4 % 3 + 1 = 2. Members 5 and
        // 6 serve items 7 and 8, and members 1 to 3 serve items 0 to 2.
        const int item = c.member == 4   ? 4 + c.index / 3
                         : c.member == 6 ? 8
                         : c.member == 5 ? 7
                                         : c.member - 1;
        QPushButton* button = Data_sekkei_pan_you::Open_Instance()->Row_Button(item, c.index % 3 + 1);
        ASSERT_TRUE(button);
        const QString caption = button->text();
        auto d = Open_Dialog(g, c.member, c.index);
        test_support::Answers answers;
        // Must come before Ok, so that a refusal is recorded in answers.messages and can be
        // compared.
        d->Set_Dialogs(&answers);
        for (int i : c.ticked) d->Check2(i)->setChecked(true);
        // The dialog has to be on screen first, or the later isVisible checks could not tell a
        // closed dialog from one never shown.
        d->show();
        const auto before = g.SEKI_YOU2;
        const bool stored = d->Ok();
        EXPECT_EQ(stored, !*c.message);
        if (*c.message) {
            EXPECT_EQ(answers.messages, std::vector<QString>{QString::fromUtf8(c.message)});
            // D1 is the work row. Comparing it as well shows that the combination is refused
            // before anything is copied there.
            EXPECT_EQ(g.SEKI_YOU2.D1, before.D1);
            EXPECT_EQ(g.SEKI_YOU2.D2, before.D2);
            EXPECT_EQ(g.SEKI_YOU2.D3, before.D3);
            EXPECT_EQ(g.SEKI_YOU2.D4, before.D4);
            EXPECT_EQ(button->text(), caption);
            EXPECT_TRUE(d->isVisible());  // still open, the boxes as set
            for (int i : c.ticked) EXPECT_TRUE(d->Check2(i)->isChecked());
        } else {
            EXPECT_NE(button->text(), caption);
            EXPECT_FALSE(d->isVisible());
        }
    }
}

// Picking the first list entry stores position 0, which is a real choice shown as ０％ and not the
// −1 of "no shape". The count in D3[25] belongs to row 2), the row that index 1 opens.
TEST(WallCorrection, UWallOkWithNothingSet) {
    Global_Block g;
    g.Project_State = 2;
    g.SEKI_YOU2.D3[25] = 1;
    Opened o(g, "Data_sekkei_pan_you");
    auto d = Open_Dialog(g, 6, 1);
    EXPECT_EQ(d->windowTitle(), "Ｕ型擁壁詳細設計");
    d->Combo1()->setCurrentIndex(0);
    ASSERT_TRUE(d->Ok());
    // The corrections take elements 26 to 31. Element 25 is left out because it is the count,
    // which OK does not clear.
    for (int e : {26, 27, 28, 29, 30, 31}) EXPECT_EQ(g.SEKI_YOU2.D3[static_cast<std::size_t>(e)], 0) << e;
    EXPECT_TRUE(o.Shown("Command8(1)").startsWith(" 無し  "));
    EXPECT_TRUE(o.Shown("Command8(1)").contains("            ０％"));
    // The scratch elements keep what OK passed through them.
    EXPECT_EQ(g.SEKI_YOU2.D1[11], 0);
}

TEST(WallCorrection, EachDialogStoresTheRowAndItemItShows) {
    Global_Block g;
    g.Project_State = 2;
    Opened o(g, "Data_sekkei_pan_you");
    // hosei2 opened for row 1); then Command4 index 6 pressed: OK on hosei2 still writes row 1) of item 2).
    auto two = Open_Dialog(g, 2, 0);
    // Index 6 is item 7), row 1), since 4 + 6/3 = 6 counted from 0. The click moves the shared
    // Hosei_Index away from the row the open dialog shows, so the dialog has to keep its own row
    // from the time it opened.
    o.Find<QPushButton>("Command4(6)")->click();
    EXPECT_EQ(g.Hosei_Index, 6);
    two->Check2(0)->setChecked(true);
    ASSERT_TRUE(two->Ok());
    EXPECT_EQ(g.SEKI_YOU2.D2[7], 1);
    // No count was ever entered here, yet the button shows the summary. OK writes the caption
    // directly, and the count is asked for only when the form loads.
    EXPECT_EQ(o.Shown("Command2(0)"),
              Join({" 計上", "      未　", "       無し", "            有り", "            無し"}));
    // hosei4 from Command4 index 4: row 2) of item 6).
    auto four = Open_Dialog(g, 4, 4);
    EXPECT_EQ(four->windowTitle(), "井型擁壁詳細設計");
    EXPECT_TRUE(four->Check2(2)->isHidden());
    // Ticks the first and last box and clears the rest. They map in order to elements 42 to 47, so
    // 42 and 47 should become 1 and those between 0.
    for (int i = 0; i < 6; ++i) four->Check2(i)->setChecked(i == 0 || i == 5);
    const auto before = g.SEKI_YOU2;
    ASSERT_TRUE(four->Ok());
    // Walks the whole row, so a write beside the six correction elements is caught too, and checks
    // D2 for a store into the wrong row.
    for (int e = 1; e <= 65; ++e) {
        const auto n = static_cast<std::size_t>(e);
        const double expected = e == 42 || e == 47 ? 1 : e >= 42 && e <= 47 ? 0 : before.D3[n];
        EXPECT_EQ(g.SEKI_YOU2.D3[n], expected) << e;
        EXPECT_EQ(g.SEKI_YOU2.D2[n], before.D2[n]) << e;
    }
    EXPECT_EQ(o.Shown("Command4(4)"),
              Join({" 計上  ", "      未　", "            有り", "            有り", "            有り"}));
    // Another button while hosei4 is open reloads it for that row and item.
    auto again = Open_Dialog(g, 4, 4);
    // Moves from item 6) to item 5), both in row 2). Box 0 was ticked for item 6) by the OK above,
    // so finding it clear afterwards shows that the boxes were read again and not just the title
    // changed.
    o.Find<QPushButton>("Command4(1)")->click();
    EXPECT_EQ(again->Row_Index(), 1);
    EXPECT_EQ(again->windowTitle(), "モタレ式擁壁詳細設計");
    EXPECT_FALSE(again->Check2(2)->isHidden());
    EXPECT_FALSE(again->Check2(0)->isChecked());
    // hosei5's sixth box goes into element 40.
    auto five = Open_Dialog(g, 5, 2);
    five->Check2(5)->setChecked(true);
    ASSERT_TRUE(five->Ok());
    EXPECT_EQ(g.SEKI_YOU2.D4[40], 1);
    // Box 0 of this dialog is element 20, so counting straight on would put the sixth box into 25.
    // That element is the U wall's count, which must stay untouched.
    EXPECT_EQ(g.SEKI_YOU2.D4[25], 0);
}

// The dialog is opened before the form and outlives it. OK therefore has to store through the
// block alone, with no form to refresh.
TEST(WallCorrection, OkAfterTheFormClosedStoresAndTheNextLoadShowsIt) {
    Global_Block g;
    g.Project_State = 2;
    g.SEKI_YOU2.D2[1] = 2;  // item 1) row 1) has a count
    auto d = Open_Dialog(g, 1, 0);
    {
        Opened o(g, "Data_sekkei_pan_you");
        o.Close();
    }
    EXPECT_FALSE(Data_sekkei_pan_you::Open_Instance());
    d->Check2(3)->setChecked(true);
    // Sets the code and keeps a copy in one statement. OK must not change it when no wall form is
    // open.
    const std::string code = g.Current_Form_Code = "ae3";
    ASSERT_TRUE(d->Ok());
    EXPECT_EQ(g.Current_Form_Code, code);
    // Row 1) is D2, because D1 is the work row.
    EXPECT_EQ(g.SEKI_YOU2.D2[5], 1);
    EXPECT_EQ(g.SEKI_YOU2.D1[5], 1);  // through the work row
    Opened o(g, "Data_sekkei_pan_you");
    EXPECT_EQ(o.Shown("Command1(0)"), Join({"  有り", "        無し", "        計上", "        可能"}));
}

TEST(WallCorrection, CancelStoresNothing) {
    Global_Block g;
    g.Project_State = 2;
    g.SEKI_YOU2.D3[20] = 1;
    auto d = Open_Dialog(g, 5, 1);
    EXPECT_TRUE(d->Check2(0)->isChecked());
    const auto before = g.SEKI_YOU2;
    // Turns box 0 off and the others on, the opposite of the loaded state, so a store on
    // cancelling would show in D3.
    for (int i = 0; i < d->Check2_Count(); ++i) d->Check2(i)->setChecked(i != 0);
    d->Cancel();
    EXPECT_EQ(g.SEKI_YOU2.D3, before.D3);
}

// A dialog closed without OK, by キャンセル or by its close box, stores nothing, not even the work row the
// calculation copies each row into: every member, on a row whose corrections are all set. (The leaning,
// crib, block, reinforced-earth and U walls wrote the row they showed into the work row as they opened, and
// a project saved after was no longer the file it was.)
TEST(WallCorrection, ClosedWithoutOkNothingIsStoredNotEvenTheWorkRow) {
    for (int member = 1; member <= 6; ++member) {
        for (const bool close_box : {false, true}) {
            SCOPED_TRACE(std::to_string(member) + (close_box ? " close box" : " キャンセル"));
            Global_Block g;
            g.Project_State = 2;
            // Index 1 opens the second row for each member, which is D3. With it full of ones and
            // the work row still zero, any copy between them changes D1.
            g.SEKI_YOU2.D3.fill(1);
            // Taken before the dialog opens, so that a write made during opening is caught as well
            // as one made on closing.
            const SEKI_YOU2_Record before = g.SEKI_YOU2;
            auto d = Open_Dialog(g, member, 1);
            if (close_box)
                d->close();
            else
                d->Cancel();
            EXPECT_EQ(g.SEKI_YOU2.I1, before.I1);
            EXPECT_EQ(g.SEKI_YOU2.D1, before.D1);
            EXPECT_EQ(g.SEKI_YOU2.D2, before.D2);
            EXPECT_EQ(g.SEKI_YOU2.D3, before.D3);
            EXPECT_EQ(g.SEKI_YOU2.D4, before.D4);
        }
    }
}

// Sends Return to each box in turn and expects the focus to move to the next one.
TEST(SekkeiPanYou, EnterOrder) {
    Global_Block g;
    Opened o(g, "Data_sekkei_pan_you");
    EXPECT_EQ(g.Current_Form_Code, "ae62");
    for (const char* k : {"koku", "seke", "e6", "ae62"}) EXPECT_TRUE(o.frame.marks[k]) << k;
    std::vector<std::string> order;
    // The fourth group has two boxes and the others three, giving 26 in all.
    for (int t = 1; t <= 9; ++t)
        for (int i = 0; i < (t == 4 ? 2 : 3); ++i)
            order.push_back("Text" + std::to_string(t) + "(" + std::to_string(i) + ")");
    o.form->show();
    // Focus is only given to widgets of the active window, so the form is shown and activated
    // before the loop.
    QApplication::setActiveWindow(o.form);
    for (std::size_t i = 0; i < order.size(); ++i) {
        QLineEdit* box = o.Text(order[i].c_str());
        box->setFocus();
        QApplication::processEvents();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(box, &press);
        QApplication::processEvents();
        // The last box has no successor and must keep the focus, so the order does not wrap round.
        const std::string& expected = i + 1 < order.size() ? order[i + 1] : order[i];
        EXPECT_EQ(QApplication::focusWidget(), o.Text(expected.c_str())) << order[i];
    }
}
