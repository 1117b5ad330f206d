// The portal frame and box culvert form and its two correction dialogs: row summaries exact to the blank,
// the combination rules, the row a dialog stores into, and the record through the form and back.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "estimator/domains/sekkei/forms/data_sekkei_mon1_hosei.h"
#include "estimator/domains/sekkei/forms/data_sekkei_pan_mon.h"
#include "sekkei_test_support.h"
#include "support/dialog_answers.h"

using namespace valkaro;
using namespace valkaro::sekkei;
using sekkei_test::Opened;

namespace {

// Columns 0 and 1 of the result are left as the struct sets them, because the count switch travels
// in its own field and the seven values start at column 2.
Mon_Row_Values Row(float count_switch, std::array<float, 7> columns_2_to_8) {
    Mon_Row_Values v;
    v.count_switch = count_switch;
    // The array counts from 0 and the columns from 2, hence the shift: column 2 takes the first
    // value, column 8 the seventh.
    for (int c = 2; c <= 8; ++c)
        v.column[static_cast<std::size_t>(c)] = columns_2_to_8[static_cast<std::size_t>(c - 2)];
    return v;
}

// Nothing is put between the segments, so every blank a caption needs must stand inside one of
// them. Writing them apart keeps each segment's padding readable in the tables below.
QString Join(std::initializer_list<const char*> segments) {
    QString s;
    for (const char* p : segments) s += QString::fromUtf8(p);
    return s;
}

}  // namespace

// Calls the caption function directly, with no form or dialog open. The comparison is on the whole
// string, so one blank too many, or a full-width blank in place of two narrow ones, fails the
// case.
TEST(MonRowCaption, SegmentsExactToTheBlank) {
    struct Case {
        const char* name;
        Mon_Row_Kind kind;
        Mon_Row_Values values;
        bool from_dialog;
        QString caption;
    };
    // Values outside a list fall to its last wording: shape -1 reads 3連1層 and count switch 2 reads
    // 無し. Portal column 3 holds 5 in the first case and leaves no trace, since that kind does not
    // show it. Column 5 reads the other way round from the rest, 0 giving 有り and 1 giving 無し. For
    // box culverts the source matters: 未 is padded with two narrow blanks from the load but with
    // one full-width blank from the dialog.
    const Case cases[] = {
        {"portal", Mon_Row_Kind::Portal_Frame, Row(1, {1, 5, 0, 0, 1, 1, 0}), false,
         Join({"  有り", "      1連2層", "      未  ", "         有り", "          有り", "      70≦θ<90",
               "    無し"})},
        {"portal others", Mon_Row_Kind::Portal_Frame, Row(0, {2, 0, 1, 1, 0, 0, 2}), true,
         Join({"  無し", "      2連1層", "      済み", "         無し", "          無し", "        θ=90  ",
               "    両側"})},
        {"portal shape and skew past the list", Mon_Row_Kind::Portal_Frame, Row(2, {-1, 0, 0, 0, 0, 2, 1}),
         false,
         Join({"  無し", "      3連1層", "      未  ", "         有り", "          無し", "        θ<70  ",
               "    片側"})},
        {"box from the load", Mon_Row_Kind::Box_Culvert, Row(1, {0, 0, 0, 1, 1, 1, 1}), false,
         Join({"  有り", "      1連1層", "          未  ", "       未  ", "        無し", "        計上",
               "    70≦θ<90", "   片側"})},
        {"box from the dialog", Mon_Row_Kind::Box_Culvert, Row(0, {3, 0, 0, 0, 0, 0, 2}), true,
         Join({"  無し", "      3連1層", "          未　", "       未　", "        有り", "        無し",
               "      θ=90  ", "   両側"})},
        {"box done and standard", Mon_Row_Kind::Box_Culvert, Row(0, {1, 1, 1, 0, 0, 2, 0}), true,
         Join({"  無し", "      1連2層", "          済み", "       使用", "        有り", "        無し",
               "      θ<70  ", "   無し"})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Mon_Row_Caption(c.kind, c.values, c.from_dialog), c.caption) << c.name;
}

// Plants values that no entry below touches, enters others, closes the form and reads the record,
// then opens the form again to see what a load makes of the stored values.
TEST(SekkeiPanMon, ControlsToRecordAndBack) {
    Global_Block g;
    g.Project_State = 2;
    g.SEKI_MON_3.F1[3] = 7.5f;       // run 2: passes through
    // Rows lie end to end with eight elements each, counted from 1, so row n column c is element 8
    // * (n - 1) + c. Here that is 73, shown by control index 9.
    g.SEKI_MON_3.F2[8 * 9 + 1] = 4;  // row 10) of the portal frames: hidden, loaded and stored back
    g.SEKI_MON_3.F3[8 * 6 + 1] = 3;  // row 7) of the box culverts
    g.SEKI_MON_3.F2[8 * 1 + 3] = 1;  // row 2) corrections without a count
    g.SEKI_MON_3.F4[8] = 9;          // run 5 element 8: untouched
    g.SEKI_MON_3.F5[10] = 6;
    {
        // The inner scope ends this form before the record is read, so the second one opened below
        // can only show what was stored.
        Opened o(g, "Data_sekkei_pan_mon");
        EXPECT_EQ(o.Shown("Text2(9)"), "4");
        // isHidden() tells whether the field itself was hidden, whether or not the form is on
        // screen.
        EXPECT_TRUE(o.Text("Text2(9)")->isHidden());
        EXPECT_FALSE(o.Text("Text2(4)")->isHidden());
        // The entries include the awkward ones: a thousands comma that must be stored as 1500, a
        // fraction, and a negative count.
        for (const auto& [name, value] : std::vector<std::pair<const char*, QString>>{{"Check1(1)", "1"},
                                                                                      {"Text1(0)", "2"},
                                                                                      {"Check2(1)", "1"},
                                                                                      {"Text1(1)", "1,500"},
                                                                                      {"Check2(7)", "1"},
                                                                                      {"Text2(0)", "2.5"},
                                                                                      {"Text3(4)", "12"},
                                                                                      {"Text4(1)", "3"},
                                                                                      {"Check3(3)", "1"},
                                                                                      {"Text5(1)", "1"},
                                                                                      {"Check4(0)", "1"},
                                                                                      {"Text2(1)", "-2"}})
            o.Set(name, value);
        o.Close();
    }
    const auto& r = g.SEKI_MON_3;
    // Control indexes start at 0 and record elements at 1, so Check1(1) is stored in element 2.
    EXPECT_EQ(r.I1[2], 1);
    EXPECT_EQ(r.F8[1], 2);
    EXPECT_EQ(r.F8[3], 1);
    EXPECT_EQ(r.F8[6], 1500);
    EXPECT_EQ(r.F8[10], 1);
    EXPECT_EQ(r.F2[1], 2.5f);
    EXPECT_EQ(r.F2[9], -2);
    EXPECT_EQ(r.F2[11], 1);  // row 2)'s corrections kept
    EXPECT_EQ(r.F2[73], 4);
    // Text3(4) is the count of box row 5: 8 * 4 + 1 = 33.
    EXPECT_EQ(r.F3[33], 12);
    // This 3 is the one planted in hidden row 7, not the 3 entered in Text4(1), which goes to
    // F4[4].
    EXPECT_EQ(r.F3[49], 3);
    EXPECT_EQ(r.F4[4], 3);
    EXPECT_EQ(r.F4[6], 1);
    EXPECT_EQ(r.F4[8], 9);
    EXPECT_EQ(r.F5[1], 0);
    EXPECT_EQ(r.F5[2], 1);
    EXPECT_EQ(r.F5[4], 1);
    EXPECT_EQ(r.F5[5], 0);
    EXPECT_EQ(r.F5[10], 6);
    EXPECT_EQ(r.F1[3], 7.5f);
    Opened o(g, "Data_sekkei_pan_mon");
    EXPECT_EQ(o.Shown("Text2(0)"), "2.5");
    EXPECT_EQ(o.Shown("Text2(1)"), "");  // a negative count is not shown
    EXPECT_EQ(o.Shown("Text1(1)"), "1500");
    // A row with a count shows its summary; one without keeps "補正入力" whatever it holds.
    EXPECT_EQ(o.Shown("Command1(0)"), Mon_Row_Caption(Mon_Row_Kind::Portal_Frame,
                                                      Mon_Row_Of(g, Mon_Row_Kind::Portal_Frame, 1), false));
    EXPECT_EQ(o.Shown("Command1(1)"), "補正入力");
    // Hidden rows are summarised too: the counts planted in portal row 10 and box row 7 leave the
    // zero-based indexes 9 and 6.
    EXPECT_EQ(g.Mon_Hosei_Index, 9);  // the last row summarised
    EXPECT_EQ(g.Hako_Hosei_Index, 6);
}

namespace {

// The factory receives only the global block, so the row must be in the index of the right kind
// before the dialog is made. Both kinds are served by one class under two registered names, and
// the caller owns the dialog returned.
std::unique_ptr<Data_sekkei_mon1_hosei> Open_Dialog(Global_Block& g, Mon_Row_Kind kind, int index) {
    // Qt widgets cannot be built before the application object exists.
    sekkei_test::The_App();
    (kind == Mon_Row_Kind::Portal_Frame ? g.Mon_Hosei_Index : g.Hako_Hosei_Index) =
        static_cast<std::int16_t>(index);
    const char* name =
        kind == Mon_Row_Kind::Portal_Frame ? "Data_sekkei_mon1_hosei" : "Data_sekkei_mon1_hose1";
    // at() throws on an unregistered name, while the cast is unchecked: the two names must go on
    // producing this class.
    return std::unique_ptr<Data_sekkei_mon1_hosei>(
        static_cast<Data_sekkei_mon1_hosei*>(app::Window_Factories().at(name)(g)));
}

}  // namespace

// A refused combination must leave the record, the row's button and the open dialog as they were;
// an accepted one is stored and closes the dialog.
TEST(MonCorrection, CombinationRulesPerFamily) {
    struct Case {
        Mon_Row_Kind kind;
        std::vector<int> ticked;  // Check1 indexes
        const char* message;      // empty: accepted
    };
    // The same index means different things per kind: 予備設計済み is box 0 for culverts but box 1 for
    // portal frames. So {0, 1} is refused for the one, while {0, 1, 3} passes for the other. All
    // three conflicting boxes together get a message of their own, not that of the first pair.
    const Case cases[] = {
        {Mon_Row_Kind::Box_Culvert,
         {0, 1, 2},
         "予備設計済みと標準設計使用と設計計算無しの組合せは行えません。"},
        {Mon_Row_Kind::Box_Culvert, {0, 1}, "予備設計済みと標準設計使用の組合せは行えません。"},
        {Mon_Row_Kind::Box_Culvert, {0, 2}, "予備設計済みと設計計算無しの組合せは行えません。"},
        {Mon_Row_Kind::Box_Culvert, {1, 2}, "標準設計使用と設計計算無しの組合せは行えません。"},
        {Mon_Row_Kind::Box_Culvert, {0, 3}, ""},
        {Mon_Row_Kind::Box_Culvert, {2, 3, 4}, ""},
        {Mon_Row_Kind::Portal_Frame, {1, 2}, "予備設計済みと設計計算無しの組合せは行えません。"},
        {Mon_Row_Kind::Portal_Frame, {0, 1, 3}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind == Mon_Row_Kind::Box_Culvert ? "box " : "portal ") + c.message);
        Global_Block g;
        g.Project_State = 2;
        g.SEKI_MON_3.F2[8 * 3 + 1] = 1;  // row 4) of both kinds has a count
        g.SEKI_MON_3.F3[8 * 3 + 1] = 1;
        Opened form(g, "Data_sekkei_pan_mon");
        QPushButton* button = Data_sekkei_pan_mon::Open_Instance()->Row_Button(c.kind, 3);
        const QString caption = button->text();
        auto d = Open_Dialog(g, c.kind, 3);
        // Collects the messages, so the test can compare their text.
        test_support::Answers answers;
        d->Set_Dialogs(&answers);
        for (int i : c.ticked) d->Check1(i)->setChecked(true);
        // Without this, isVisible() would be false in both outcomes and could not tell a refused
        // OK from an accepted one.
        d->show();
        const auto before = g.SEKI_MON_3;
        const bool stored = d->Ok();
        if (*c.message) {
            EXPECT_FALSE(stored);
            EXPECT_EQ(answers.messages, std::vector<QString>{QString::fromUtf8(c.message)});
            EXPECT_EQ(g.SEKI_MON_3.F2, before.F2);
            EXPECT_EQ(g.SEKI_MON_3.F3, before.F3);
            EXPECT_EQ(g.SEKI_MON_3.F6, before.F6);
            EXPECT_EQ(g.SEKI_MON_3.F7, before.F7);
            EXPECT_EQ(button->text(), caption);
            EXPECT_TRUE(d->isVisible());
        } else {
            EXPECT_FALSE(d->isVisible());
            EXPECT_TRUE(stored);
            EXPECT_TRUE(answers.messages.empty());
            const auto& rows = c.kind == Mon_Row_Kind::Portal_Frame ? g.SEKI_MON_3.F2 : g.SEKI_MON_3.F3;
            for (int i : c.ticked) {
                // Boxes 0 to 3 go to columns 3 to 6 of the row, so box 0 of row 4 is element 27.
                // Box 4 is kept outside the row; for portal frames it is in F6, one element per
                // row.
                if (i < 4) {
                    EXPECT_EQ(rows[static_cast<std::size_t>(8 * 3 + 3 + i)], 1) << i;
                }
            }
        }
    }
}

// The dialog opens on row 1 and is switched to row 3, whose column 3 has no visible box but must
// still hold its 1 after OK.
TEST(MonCorrection, StoresTheRowItShowsAndTheHiddenColumnSurvives) {
    Global_Block g;
    g.Project_State = 2;
    g.SEKI_MON_3.F2[8 * 2 + 3] = 1;  // row 3): the hidden 基礎工検討計上
    g.SEKI_MON_3.F2[8 * 2 + 2] = 2;
    g.SEKI_MON_3.F2[8 * 2 + 1] = 1;
    Opened o(g, "Data_sekkei_pan_mon");
    auto d = Open_Dialog(g, Mon_Row_Kind::Portal_Frame, 0);
    EXPECT_TRUE(d->Check1(0)->isHidden());
    d->Check1(3)->setChecked(true);  // dropped by the reload below
    // Another row's button while the dialog is open: the dialog shows that row.
    o.Find<QPushButton>("Command1(2)")->click();
    EXPECT_EQ(g.Mon_Hosei_Index, 2);
    EXPECT_EQ(d->Row_Index(), 2);
    EXPECT_FALSE(d->Check1(3)->isChecked());
    EXPECT_EQ(d->Combo1(0)->currentIndex(), 2);
    d->Check1(4)->setChecked(true);
    g.Mon_Hosei_Index = 7;  // moved elsewhere meanwhile: the dialog keeps its row
    ASSERT_TRUE(d->Ok());
    EXPECT_EQ(g.SEKI_MON_3.F2[8 * 2 + 3], 1);
    // F6 counts rows from 1: element 3 is the row shown, and element 8 is where the tick would
    // have landed had OK followed the index moved to 7.
    EXPECT_EQ(g.SEKI_MON_3.F6[3], 1);
    EXPECT_EQ(g.SEKI_MON_3.F6[8], 0);
    EXPECT_EQ(g.SEKI_MON_3.F2[8 * 2 + 7], 0);  // θ=90, as loaded
    EXPECT_EQ(o.Shown("Command1(2)"), Mon_Row_Caption(Mon_Row_Kind::Portal_Frame,
                                                      Mon_Row_Of(g, Mon_Row_Kind::Portal_Frame, 3), true));
    // 有り comes from the tick in box 4 and 2連1層 from the shape value 2 set at the start.
    EXPECT_TRUE(o.Shown("Command1(2)").startsWith("  有り      2連1層"));
}

// The dialog outlives the form, so OK has no button to update and must still store its row without
// bringing the form back.
TEST(MonCorrection, OkAfterTheFormClosedStoresAndTheNextLoadShowsIt) {
    Global_Block g;
    g.Project_State = 2;
    g.SEKI_MON_3.F3[8 * 4 + 1] = 2;  // box row 5) has a count
    auto d = Open_Dialog(g, Mon_Row_Kind::Box_Culvert, 4);
    {
        Opened o(g, "Data_sekkei_pan_mon");
        o.Close();
    }
    EXPECT_FALSE(Data_sekkei_pan_mon::Open_Instance());
    d->Check1(1)->setChecked(true);
    d->Combo1(2)->setCurrentIndex(2);
    // Loading the form sets this code to "ae61", so a different value planted here reveals an
    // unwanted load.
    const std::string code = g.Current_Form_Code = "ae3";
    ASSERT_TRUE(d->Ok());
    EXPECT_EQ(g.Current_Form_Code, code);  // no form was loaded for the caption
    EXPECT_EQ(g.SEKI_MON_3.F3[8 * 4 + 4], 1);
    EXPECT_EQ(g.SEKI_MON_3.F3[8 * 4 + 8], 2);
    Opened o(g, "Data_sekkei_pan_mon");
    // The reopened form builds this caption itself, so 未 is followed by two narrow blanks, not the
    // dialog's full-width one.
    EXPECT_EQ(o.Shown("Command2(4)"), Join({"  無し", "      1連1層", "          未  ", "       使用",
                                            "        有り", "        無し", "      θ=90  ", "   両側"}));
}

TEST(MonCorrection, CancelStoresNothing) {
    Global_Block g;
    g.Project_State = 2;
    auto d = Open_Dialog(g, Mon_Row_Kind::Box_Culvert, 1);
    for (int i = 0; i < 5; ++i) d->Check1(i)->setChecked(true);
    d->Combo1(0)->setCurrentIndex(3);
    d->Cancel();
    // Sweeps the whole runs and not just row 2, so a value written to a wrong row is caught as
    // well.
    for (float v : g.SEKI_MON_3.F3) EXPECT_EQ(v, 0);
    for (float v : g.SEKI_MON_3.F7) EXPECT_EQ(v, 0);
}

TEST(SekkeiPanMon, EnterStepsAndHiddenRows) {
    Global_Block g;
    Opened o(g, "Data_sekkei_pan_mon");
    EXPECT_EQ(g.Current_Form_Code, "ae61");
    for (const char* k : {"koku", "seke", "e6", "ae61"}) EXPECT_TRUE(o.frame.marks[k]) << k;
    // Qt reports a focus widget only for the active window, so the form must be shown and
    // activated before any step.
    o.form->show();
    QApplication::setActiveWindow(o.form);
    struct Step {
        const char* from;
        const char* to;
    };
    // A step that names the same field twice expects the focus to stay put: Enter ends there.
    const Step steps[] = {{"Text1(0)", "Text2(0)"}, {"Text1(1)", "Text1(1)"}, {"Text2(3)", "Text2(4)"},
                          {"Text2(4)", "Text2(4)"},  // row 6) is hidden
                          {"Text3(0)", "Text3(1)"}, {"Text3(4)", "Text3(4)"}, {"Text4(0)", "Text4(1)"},
                          {"Text4(1)", "Text5(0)"}, {"Text5(0)", "Text5(1)"}, {"Text5(1)", "Text5(1)"}};
    for (const Step& s : steps) {
        o.Text(s.from)->setFocus();
        QApplication::processEvents();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(o.Text(s.from), &press);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), o.Text(s.to)) << s.from;
    }
}

// The largest single is about 3.4e38, so 1e39 cannot be stored while 3e38 still can. The planted 3
// tells a kept element from one reset to 0.
TEST(SekkeiPanMon, NumberTooLargeForASingleKeepsTheElement) {
    Global_Block g;
    g.Project_State = 2;
    g.SEKI_MON_3.F2[1] = 3;
    {
        Opened o(g, "Data_sekkei_pan_mon");
        o.Set("Text2(0)", "1e39");
        o.Set("Text3(0)", "3e38");
        o.Close();
    }
    EXPECT_EQ(g.SEKI_MON_3.F2[1], 3);
    EXPECT_EQ(g.SEKI_MON_3.F3[1], 3e38f);
}
