// The open-cut form with its correction dialog: rows to record places and back, the dialog's caption,
// prefill, memory of work steps, temporary piping and its modality; the water-supply sections of a job
// entered through the seven forms; the open-cut form and the dialog as they look.
#include <unistd.h>

#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <filesystem>
#include <fstream>

#include "common/paths.h"
#include "estimator/app/dialogs.h"
#include "estimator/app/form_kit.h"
#include "estimator/app/orsen_main.h"
#include "estimator/domains/suido/forms/data_suido_kaisaku.h"
#include "estimator/project/project_file.h"
#include "suido_test_support.h"
#include "support/temp_folder.h"
#include "support/project_sections.h"
#include "support/form_protocol.h"

using namespace valkaro;
using namespace suido_test;
using suido::Data_suido_kaisaku;
using suido::Data_suido_kaisaku_hosei;

// The font library keeps its caches for the life of the process; they are not this program's leaks.
extern "C" const char* __lsan_default_suppressions() {
    // The leak sanitizer finds this hook by its fixed name and reads one rule per line. Only leaks
    // whose stack passes through that library are dropped; a leak in the forms or in these tests
    // is still reported.
    return "leak:libfontconfig.so\n";
}

namespace {

// Adds typed access to the open-cut form and its correction dialog. The static cast in Kaisaku()
// holds because the constructor fixes the form name, so another form must not be put behind this
// wrapper.
struct Open_Cut : Form {
    explicit Open_Cut(Global_Block& g) : Form(g, "Data_suido_kaisaku") {}
    Data_suido_kaisaku* Kaisaku() const { return static_cast<Data_suido_kaisaku*>(form.data()); }
    // Opens the dialog of button k as its click does.
    Data_suido_kaisaku_hosei* Dialog(int k) const {
        // click() runs the connected slots before it returns, so the dialog can be fetched at
        // once. Button k counts over all groups, eight rows each: 0 to 7, 8 to 15, 16 to 23 and 24
        // to 31.
        Kaisaku()->Command3(k)->click();
        return Kaisaku()->Hosei_Dialog();
    }
    void Ok(Data_suido_kaisaku_hosei* d) const {
        d->Command1(0)->click();
        // A deletion asked for with deleteLater waits for an event loop, and none runs here, so
        // the deferred deletes are delivered by hand. Treat d as gone afterwards and fetch the
        // dialog anew.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void Cancel(Data_suido_kaisaku_hosei* d) const {
        d->Command1(1)->click();
        // As in Ok, the pending deletion has to run before the form is asked for its dialog again;
        // the test of a cancelled dialog expects null right after this call.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// One trip through the form and back. The edit is a function rather than a list of control texts
// because a case may also have to work in the correction dialog, which is a window of its own.
struct Kaisaku_Case {
    const char* what;
    // Runs before the form opens and so stands for a record that was already filled; null starts
    // from a new block.
    std::function<void(Global_Block&)> prepare;
    // Null opens and closes the form untouched, which shows what closing alone does to the record.
    std::function<void(Open_Cut&)> edit;
    std::vector<Element> elements;
    std::vector<Shown> reload;
};

void Round_Trip(const Kaisaku_Case& c) {
    SCOPED_TRACE(c.what);
    auto g = std::make_unique<Global_Block>();
    g->Project_State = 2;
    if (c.prepare) c.prepare(*g);
    {
        // The first form ends with this scope, so the second one below can take its texts only
        // from the record.
        Open_Cut o(*g);
        // An ASSERT that fails inside the edit leaves only that function; the form is still closed
        // and compared, so one missing dialog may bring further failures after it.
        if (c.edit) c.edit(o);
        // The elements are read only after this close, because closing is what stores the form's
        // entries.
        o.Close();
    }
    for (const Element& e : c.elements) EXPECT_EQ(e.get(*g), e.expected) << e.name;
    Open_Cut o(*g);
    for (const Shown& s : c.reload) EXPECT_EQ(o.Shown(s.control), s.text) << s.control;
}

}  // namespace

TEST(SuidoKaisaku, RowsToRecordPlacesAndBack) {
    // Indexes follow from the zero-based row r. F1 and F3 take three elements a row from 3r + 1,
    // six steps from 28 + 6r and the confirmation at 81 + r; F2 and D4 take two a row from 2r + 1,
    // steps from 20 + 6r and the confirmation at 71 + r. The dialog's other entries start at 10r +
    // 1. Row 3, with r = 2, gives F1[7] to F1[9], F1[40] to F1[45], F1[83] and D1[21] onwards.
    const Kaisaku_Case cases[] = {
        {"new detailed row 3 with its dialog",
         nullptr,
         [](Open_Cut& o) {
             o.Set("Check1(0)", "1");
             o.Set("Combo1(2)", "4");
             o.Set("Combo2(2)", "1");
             o.Set("Text1(2)", "450");
             Data_suido_kaisaku_hosei* d = o.Dialog(2);
             ASSERT_TRUE(d);
             // The four combo boxes are stored by index in D1[21] to D1[24] as 2, 0, 1 and -1: the
             // untouched second box keeps its first item, and a box with nothing chosen is stored
             // as -1, not as 0.
             d->Combo6(0)->setCurrentIndex(2);
             d->Combo6(2)->setCurrentIndex(1);
             d->Combo6(3)->setCurrentIndex(-1);
             d->Text2()->setText("3");
             d->Check2()->setChecked(true);
             // The second step becomes 0 both in the row, at F1[41], and in Hosei_Work_Items[1],
             // from which the next dialog takes its ticks.
             d->Check4(1)->setChecked(false);
             o.Ok(d);
         },
         {{EL(SUIDO_KAISAKU2.I1[1]), 1},   {EL(SUIDO_KAISAKU2.F1[7]), 4},   {EL(SUIDO_KAISAKU2.F1[8]), 1},
          {EL(SUIDO_KAISAKU2.F1[9]), 450}, {EL(SUIDO_KAISAKU2.F1[40]), 1},  {EL(SUIDO_KAISAKU2.F1[41]), 0},
          {EL(SUIDO_KAISAKU2.F1[42]), 1},  {EL(SUIDO_KAISAKU2.F1[45]), 1},  {EL(SUIDO_KAISAKU2.F1[83]), 1},
          {EL(SUIDO_KAISAKU2.F1[82]), 0},  {EL(SUIDO_KAISAKU2.D1[21]), 2},  {EL(SUIDO_KAISAKU2.D1[22]), 0},
          {EL(SUIDO_KAISAKU2.D1[23]), 1},  {EL(SUIDO_KAISAKU2.D1[24]), -1}, {EL(SUIDO_KAISAKU2.D1[25]), 3},
          {EL(SUIDO_KAISAKU2.D1[26]), 1},  {EL(SUIDO_KAISAKU2.D1[27]), 0},  {EL(SUIDO_KAISAKU2.D1[10]), 20},
          {EL(Hosei_Work_Items[1]), 0},    {EL(Hosei_Work_Items[5]), 1}},
         {{"Combo1(2)", "4"},
          {"Combo2(2)", "1"},
          {"Text1(2)", "450"},
          {"Command3(2)", "入力済"},
          {"Command3(1)", "補正入力"}}},
        {"large row 8 with its dialog",
         nullptr,
         [](Open_Cut& o) {
             o.Set("Check1(4)", "1");
             o.Set("Combo7(7)", "8");
             o.Set("Text5(7)", "1234.56789");
             // Button 31 is 24 + 7, row 8 of the large diameters. Confirmed as it opens, it sets
             // the first and the last step, D4[62] and D4[67], and the confirmation D4[78]; D4[68]
             // lies past the steps and stays 0.
             o.Ok(o.Dialog(31));
         },
         {{EL(SUIDO_KAISAKU2.I1[5]), 1},
          {EL(SUIDO_KAISAKU2.D4[15]), 8},
          {EL(SUIDO_KAISAKU2.D4[16]), 1234.56789},
          {EL(SUIDO_KAISAKU2.D4[62]), 1},
          {EL(SUIDO_KAISAKU2.D4[67]), 1},
          {EL(SUIDO_KAISAKU2.D4[68]), 0},
          {EL(SUIDO_KAISAKU2.D4[78]), 1},
          {EL(SUIDO_KAISAKU2.D5[71]), 0},
          {EL(SUIDO_KAISAKU2.D5[8]), 20}},
         {{"Combo7(7)", "8"}, {"Text5(7)", "1234.56789"}, {"Command3(31)", "入力済"}}},
        {"a small-diameter length comes back at single precision",
         nullptr,
         [](Open_Cut& o) {
             o.Set("Check1(1)", "1");
             o.Set("Combo3(0)", "5");
             // The nearest single-precision value is 12345.677734375, and the box shows it with
             // seven significant digits as 12345.68. The large-diameter length 1234.56789 in the
             // case above keeps all its digits.
             o.Set("Text3(0)", "12345.678");
         },
         {{EL(SUIDO_KAISAKU2.F2[1]), 5}, {EL(SUIDO_KAISAKU2.F2[2]), static_cast<double>(12345.678f)}},
         {{"Text3(0)", "12345.68"}, {"Combo3(0)", "5"}}},
        {"a rate box cleared stores 0 and shows it, not the starting 20; the meetings are stored",
         nullptr,
         [](Open_Cut& o) {
             // The first case leaves this box alone and finds the starting 20 in D1[10]. Here the
             // 0 must come back as 0, so a stored 0 may not be taken for a rate that was never
             // entered.
             o.Set("Text2(1)", "");
             o.Set("Check1(3)", "1");
             o.Set("Text2(0)", "2");
             o.Set("Check1(5)", "1");
             // The meetings of the large diameters go to D5[7] and D5[8], inside the ten elements
             // of row 1 but behind its six dialog entries. In D3 the same two places hold the
             // temporary piping of row 1.
             o.Set("Text6(0)", "1");
             o.Set("Text6(1)", "30");
         },
         {{EL(SUIDO_KAISAKU2.D1[10]), 0},
          {EL(SUIDO_KAISAKU2.D1[9]), 2},
          {EL(SUIDO_KAISAKU2.I1[4]), 1},
          {EL(SUIDO_KAISAKU2.I1[6]), 1},
          {EL(SUIDO_KAISAKU2.D5[7]), 1},
          {EL(SUIDO_KAISAKU2.D5[8]), 30}},
         {{"Text2(1)", "0"}, {"Text2(0)", "2"}, {"Text6(1)", "30"}}},
        {"an unticked group: its rows shown and kept as they stand, the dialog's elements kept",
         [](Global_Block& g) {
             // The group's tick, I1[3], is left unset on purpose: opening and closing the form
             // must neither blank the rows of such a group nor write zeros over them.
             auto& r = g.SUIDO_KAISAKU2;
             r.F3[1] = 2;
             r.F3[2] = 1;
             r.F3[3] = 300;
             r.F3[28] = 1;
             r.F3[81] = 1;
             r.D3[7] = 1;
             r.D3[8] = 50;
         },
         nullptr,
         {{EL(SUIDO_KAISAKU2.F3[1]), 2},
          {EL(SUIDO_KAISAKU2.F3[2]), 1},
          {EL(SUIDO_KAISAKU2.F3[3]), 300},
          {EL(SUIDO_KAISAKU2.F3[28]), 1},
          {EL(SUIDO_KAISAKU2.F3[81]), 1},
          {EL(SUIDO_KAISAKU2.D3[7]), 1},
          {EL(SUIDO_KAISAKU2.D3[8]), 50}},
         {{"Text4(0)", "300"}, {"Combo4(0)", "2"}, {"Combo5(0)", "1"}, {"Command3(16)", "入力済"}}},
        {"a confirmed row without a length shows 補正入力, its confirmation kept",
         [](Global_Block& g) {
             // Row 1 has its confirmation but no length at F1[3]. Row 4 has both, the confirmation
             // at 81 + 3 = 84 and the length at 3 * 3 + 3 = 12, so only its button reads 入力済.
             g.SUIDO_KAISAKU2.I1[1] = 1;
             g.SUIDO_KAISAKU2.F1[81] = 1;
             g.SUIDO_KAISAKU2.F1[84] = 1;
             g.SUIDO_KAISAKU2.F1[12] = 80;
         },
         nullptr,
         {{EL(SUIDO_KAISAKU2.F1[81]), 1}, {EL(SUIDO_KAISAKU2.F1[12]), 80}},
         {{"Command3(0)", "補正入力"}, {"Command3(3)", "入力済"}, {"Text1(3)", "80"}}},
    };
    for (const Kaisaku_Case& c : cases) Round_Trip(c);
}

TEST(SuidoKaisakuHosei, CaptionByGroupAndRow) {
    // Button k stands for group k / 8 and row k % 8 + 1. For 23 that is group 2, the relaying one,
    // and row 8, so the number in the caption starts again at 1 in each group.
    const std::pair<int, QString> cases[] = {
        {0, "１）小口径　新設詳細設計  1)補正・作業項目入力"},
        {8, "１）小口径　新設簡易設計  1)補正・作業項目入力"},
        {23, "１）小口径　布設替詳細設計  8)補正・作業項目入力"},
        {31, "１）大口径　詳細設計  8)補正・作業項目入力"},
    };
    for (const auto& [k, caption] : cases) {
        Global_Block g;
        Open_Cut o(g);
        Data_suido_kaisaku_hosei* d = o.Dialog(k);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->windowTitle(), caption) << k;
        // The shared index counts over all groups: for the last case it is 31, not the 7 of the
        // row within its group.
        EXPECT_EQ(g.Hosei_Row_Index, k);
        EXPECT_EQ(d->Command1(0)->text(), "Ｏ　　Ｋ");
        EXPECT_EQ(d->Command1(1)->text(), "キャンセル");
        o.Cancel(d);
    }
}

TEST(SuidoKaisakuHosei, FirstRowOfAGroupStartsFromTheFirstItemsAndAllSteps) {
    Global_Block g;
    g.Project_State = 2;
    Open_Cut o(g);
    // Button 8 is row 1 of the simplified design. Row 8 of the group before it is no row above, so
    // nothing is taken over from there.
    Data_suido_kaisaku_hosei* d = o.Dialog(8);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(d->Combo6(i)->currentIndex(), 0) << i;
    EXPECT_EQ(d->Text2()->text(), "0");
    EXPECT_FALSE(d->Check2()->isChecked());
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(d->Check4(i)->isChecked()) << i;
    EXPECT_EQ(d->Combo6(3)->itemText(0), "検討しない");
    o.Cancel(d);
}

TEST(SuidoKaisakuHosei, UnconfirmedRowTakesTheRowAboveAndCancelStoresNothing) {
    Global_Block g;
    g.Project_State = 2;
    Open_Cut o(g);
    Data_suido_kaisaku_hosei* d = o.Dialog(3);  // row 4 of the new detailed design
    d->Combo6(2)->setCurrentIndex(1);
    d->Text2()->setText("3");
    d->Check4(0)->setChecked(false);
    o.Ok(d);
    // The caption changes with the OK although row 4 has no length yet. A form loaded from such a
    // record shows 補正入力 instead, as the round-trip cases check.
    EXPECT_EQ(o.Shown("Command3(3)"), "入力済");
    // Copied after row 4 was confirmed, so that the comparison below catches only what the
    // cancelled dialog of row 5 would write.
    const SUIDO_KAISAKU2_Record before = g.SUIDO_KAISAKU2;
    d = o.Dialog(4);
    // Row 5 was never confirmed, so its dialog opens with the combo boxes and the count of row 4.
    // These are only shown; nothing is stored for row 5 without an OK.
    EXPECT_EQ(d->Combo6(2)->currentText(), "あ　　り");
    EXPECT_EQ(d->Text2()->text(), "3");
    EXPECT_FALSE(d->Check4(0)->isChecked());  // the steps of the last confirmation
    // Changes the prefilled 3, so that a cancel which stored the dialog's state would show up in
    // D1.
    d->Text2()->setText("9");
    o.Cancel(d);
    EXPECT_FALSE(o.Kaisaku()->Hosei_Dialog());
    EXPECT_EQ(o.Shown("Command3(4)"), "補正入力");
    EXPECT_EQ(g.SUIDO_KAISAKU2.F1, before.F1);
    EXPECT_EQ(g.SUIDO_KAISAKU2.D1, before.D1);
    // A confirmed row shows its own entries on reopening.
    d = o.Dialog(3);
    EXPECT_EQ(d->Text2()->text(), "3");
    EXPECT_FALSE(d->Check4(0)->isChecked());
    o.Cancel(d);
}

TEST(SuidoKaisakuHosei, SixStepsClearedStoreSixZerosAndTheNextDialogStartsAllTicked) {
    Global_Block g;
    g.Project_State = 2;
    Open_Cut o(g);
    // Button 10 is 8 + 2, so the steps lie at F2[32] to F2[37] and the confirmation at F2[73].
    Data_suido_kaisaku_hosei* d = o.Dialog(10);  // simplified row 3
    for (int i = 0; i < 6; ++i) d->Check4(i)->setChecked(false);
    o.Ok(d);
    for (int e = 32; e <= 37; ++e) EXPECT_EQ(g.SUIDO_KAISAKU2.F2[e], 0) << e;
    // A row without a single step still counts as confirmed; the confirmation is kept apart from
    // the steps.
    EXPECT_EQ(g.SUIDO_KAISAKU2.F2[73], 1);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(g.Hosei_Work_Items[i], 0);
    // Six zeros in Hosei_Work_Items count as no memory, so row 4 opens with every step ticked.
    // With at least one step left, the memory is followed as it is, unticked steps included.
    d = o.Dialog(11);
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(d->Check4(i)->isChecked()) << i;
    o.Cancel(d);
}

TEST(SuidoKaisakuHosei, OnlyRelayingRowsShowAndStoreTheTemporaryPiping) {
    // Row 3 of each of the four groups: 2 + 8 * group. All of them would use the elements 27 and
    // 28 of their own array for the piping.
    for (int k : {2, 10, 18, 26}) {
        SCOPED_TRACE(k);
        Global_Block g;
        g.Project_State = 2;
        // What the other groups keep where a relaying row 3 keeps its piping.
        g.SUIDO_KAISAKU2.D1[27] = 7;
        g.SUIDO_KAISAKU2.D2[27] = 7;
        g.SUIDO_KAISAKU2.D5[27] = 7;
        Open_Cut o(g);
        Data_suido_kaisaku_hosei* d = o.Dialog(k);
        const bool relaying = k == 18;
        // isVisibleTo asks whether the control would show if the dialog did, so the answer does
        // not depend on the dialog being on the screen.
        for (QWidget* w : {static_cast<QWidget*>(d->Check1()), static_cast<QWidget*>(d->Text1()),
                           static_cast<QWidget*>(d->Label2())})
            EXPECT_EQ(w->isVisibleTo(d), relaying) << w->objectName().toStdString();
        EXPECT_EQ(d->Label2()->text(), "(m)");
        // Hidden controls can still be set from code. Giving them values in every group proves
        // that the OK goes by the group of the row and not by what the controls hold.
        d->Check1()->setChecked(true);
        d->Text1()->setText("100");
        o.Ok(d);
        const auto& r = g.SUIDO_KAISAKU2;
        if (relaying) {
            EXPECT_EQ(r.D3[27], 1);
            EXPECT_EQ(r.D3[28], 100);
            EXPECT_EQ(r.F3[83], 1);
        } else {
            // Three untouched sevens make 21; an OK that wrote its tick over one of them would
            // change the sum to 15.
            EXPECT_EQ(r.D1[27] + r.D2[27] + r.D5[27], 21);
            EXPECT_EQ(r.D1[28] + r.D2[28] + r.D3[27] + r.D3[28] + r.D5[28], 0);
        }
    }
}

TEST(SuidoKaisakuHosei, ModalOverTheFormAndBoundToItsRow) {
    Global_Block g;
    g.Project_State = 2;
    Open_Cut o(g);
    o.Set("Check1(0)", "1");
    o.Set("Text1(0)", "100");
    Data_suido_kaisaku_hosei* d = o.Dialog(0);
    EXPECT_EQ(d->windowModality(), Qt::WindowModal);
    // The form has to be the parent: a window-modal dialog blocks input to its parent window, and
    // the parent also owns it.
    EXPECT_EQ(d->parentWidget(), o.form.data());
    // Another row's button does nothing while the dialog is open; the dialog keeps its row.
    o.Kaisaku()->Command3(5)->click();
    // click() on a button from code is not held back by modality, so the form itself has to ignore
    // the second request while a dialog is open.
    EXPECT_EQ(o.Kaisaku()->Hosei_Dialog(), d);
    EXPECT_EQ(g.Hosei_Row_Index, 0);
    g.Hosei_Row_Index = 5;  // whatever else changes the index, the dialog stores into its own row
    o.Ok(d);
    // The confirmation belongs at 81 + 0 for the row the dialog was opened for. F1[86] is 81 + 5,
    // where it would land if the dialog read the shared index again at its OK.
    EXPECT_EQ(g.SUIDO_KAISAKU2.F1[81], 1);
    EXPECT_EQ(g.SUIDO_KAISAKU2.F1[86], 0);
    EXPECT_EQ(o.Shown("Command3(0)"), "入力済");
    EXPECT_EQ(o.Shown("Command3(5)"), "補正入力");
    // A close that reaches the form with its dialog open cancels the dialog and stores the form.
    d = o.Dialog(1);
    d->Text2()->setText("4");
    o.Close();
    // Row 2 is neither confirmed at F1[82] nor given the typed 4 at D1[15], which is 10 * 1 + 5,
    // while the length 100 of row 1 is stored by the same close.
    EXPECT_EQ(g.SUIDO_KAISAKU2.F1[82], 0);
    EXPECT_EQ(g.SUIDO_KAISAKU2.D1[15], 0);
    EXPECT_EQ(g.SUIDO_KAISAKU2.F1[3], 100);
}

// The correction button of a row that the estimate would leave out as the form stands (its group ticked, a
// length typed, no work step) is marked with why; the mark follows the tick, the length and the dialog's
// confirmation, and the caption stays as it was.
TEST(SuidoKaisaku, RowsThatWouldPriceNothingAreMarked) {
    Global_Block g;
    g.Project_State = 2;
    // Filled before the form opens, so the first checks cover the marks set on loading; the later
    // ones cover marks that change while the form is in use.
    auto& r = g.SUIDO_KAISAKU2;
    r.I1[1] = 1;
    r.F1[3] = 950;  // row 1 confirmed with its six steps
    for (int e = 28; e <= 33; ++e) r.F1[e] = 1;
    r.F1[81] = 1;
    r.F1[6] = 300;  // row 2 typed, never confirmed
    Open_Cut o(g);
    Data_suido_kaisaku* form = o.Kaisaku();
    const std::string never = "補正・作業項目入力が確定していないため、この行は計算されません";
    auto tip = [&](int k) { return form->Command3(k)->toolTip().toStdString(); };
    auto marked = [&](int k) { return app::Row_Button_Marked(form->Command3(k)); };
    EXPECT_FALSE(marked(0));
    EXPECT_EQ(tip(1), never);
    EXPECT_TRUE(marked(1));
    EXPECT_EQ(o.Shown("Command3(1)"), "補正入力");
    // Row 3 is just as unconfirmed as row 2 but has no length, and a row without a length gets no
    // mark.
    EXPECT_FALSE(marked(2));
    // A length typed into row 3 marks it; unticking the group takes every mark of it off, ticking it puts
    // them back.
    o.Set("Text1(2)", "120");
    EXPECT_TRUE(marked(2));
    o.Set("Check1(0)", "0");
    EXPECT_FALSE(marked(1));
    EXPECT_FALSE(marked(2));
    o.Set("Check1(0)", "1");
    EXPECT_TRUE(marked(1));
    o.Set("Text1(2)", "");
    EXPECT_FALSE(marked(2));
    // Another group's row: not ticked, not marked.
    o.Set("Text4(0)", "350");
    EXPECT_FALSE(marked(16));
    o.Set("Check1(2)", "1");
    EXPECT_TRUE(marked(16));
    // Row 2 confirmed as its dialog opens: the mark goes. Row 1 confirmed with every step cleared: marked.
    o.Ok(o.Dialog(1));
    // The dialog opened with its steps ticked, so a plain OK gives the row both things it lacked,
    // a confirmation and work steps. The reason has to leave the tooltip together with the mark.
    EXPECT_FALSE(marked(1));
    EXPECT_TRUE(form->Command3(1)->toolTip().isEmpty());
    Data_suido_kaisaku_hosei* d = o.Dialog(0);
    for (int i = 0; i < 6; ++i) d->Check4(i)->setChecked(false);
    o.Ok(d);
    // This row is confirmed, so the reason differs from that of a row never confirmed, and the
    // caption keeps reading 入力済 although the button is marked.
    EXPECT_EQ(tip(0), "作業項目がすべて外されているため、この行は計算されません");
    EXPECT_EQ(o.Shown("Command3(0)"), "入力済");
}

// A job entered through the seven forms and saved: the water-supply sections of the project file.
TEST(SuidoProjectFile, WaterSupplySectionsOfAJobEnteredThroughTheForms) {
    auto g = std::make_unique<Global_Block>();
    g->Project_State = 2;
    // The forms are filled in this order over one block, so a form that overwrote another form's
    // record would also show in the saved text.
    const std::vector<std::pair<std::string, std::vector<Edit>>> job = {
        {"Data_suido_jyoken",
         {{"Text1(0)", "配水管布設"},
          {"Combo1", "0"},
          {"Check1(0)", "1"},
          {"Text1(1)", "35000"},
          {"Text1(2)", "資料収集"},
          {"Text1(3)", "20000"},
          {"Text1(6)", "印刷製本"},
          {"Text1(7)", "12500"}}},
        {"Data_suido_kaisaku",
         {{"Check1(0)", "1"},
          {"Combo1(0)", "1"},
          {"Combo2(0)", "0"},
          {"Text1(0)", "950"},
          {"Check1(2)", "1"},
          {"Combo4(0)", "3"},
          {"Combo5(0)", "1"},
          {"Text4(0)", "400"},
          {"Check1(3)", "1"},
          {"Text2(0)", "3"},
          {"Check1(4)", "1"},
          {"Combo7(0)", "2"},
          {"Text5(0)", "1500.25"},
          {"Text6(1)", "30"}}},
        {"Data_suido_suisin",
         {{"Check1(0)", "1"}, {"Text1(0)", "2"}, {"Text1(1)", "3"}, {"Combo6(3)", "1"}, {"Text2(2)", "2"}}},
        {"Data_suido_shild",
         {{"Check1(0)", "1"},
          {"Text1(0)", "1"},
          {"Text1(1)", "1800"},
          {"Option1(1)", "1"},
          {"Option2(1)", "1"},
          {"Option3(1)", "1"},
          {"Check2(0)", "1"}}},
        {"Data_suido_haisui",
         {{"Check1(0)", "1"},
          {"Text1(0)", "1200"},
          {"Option1(0)", "1"},
          {"Check2(0)", "1"},
          {"Check3(0)", "1"}}},
        {"Data_suido_haisui1",
         {{"Check1(0)", "1"},
          {"Text1(0)", "3000"},
          {"Check2(0)", "1"},
          {"Check3(0)", "1"},
          {"Check1(2)", "1"}}},
        {"Data_suido_pump",
         {{"Check1(0)", "1"},
          {"Text1(0)", "1000.5"},
          {"Check2(0)", "1"},
          {"Check3(1)", "1"},
          {"Check3(3)", "1"}}},
    };
    for (const auto& [form, edits] : job) {
        Form o(*g, form);
        for (const Edit& e : edits) o.Set(e.control, e.value);
        if (form == "Data_suido_kaisaku") {
            auto* kaisaku = static_cast<Data_suido_kaisaku*>(o.form.data());
            // The dialog is not reached by the wrapper's control names, so it is worked through
            // the form's own accessors. Button 16 is row 1 of the relaying group, the kind of row
            // that also stores temporary piping. Row 1 of the new detailed design, with its 950,
            // stays unconfirmed.
            kaisaku->Command3(16)->click();
            Data_suido_kaisaku_hosei* d = kaisaku->Hosei_Dialog();
            d->Combo6(1)->setCurrentIndex(2);
            d->Check1()->setChecked(true);
            d->Text1()->setText("100");
            d->Check4(5)->setChecked(false);
            d->Command1(0)->click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // Each form is closed before the next one opens, so the project text is built from stored
        // records only.
        o.Close();
    }
    const std::string text = Project_Text(*g);
    const std::string sections = test_support::Project_Sections(text, {"$SUIDO_"});
    const auto golden = std::filesystem::path(VALKARO_FIXTURES_DIR) / "domain_suido/water_sections.txt";
    const std::string expected = test_support::Read_Bytes(golden);
    EXPECT_EQ(sections, expected);
    // On a difference the text that was produced is written out in binary mode, byte for byte, so
    // that it can be compared with the expected one.
    if (sections != expected) {
        std::ofstream(
            std::filesystem::path(VALKARO_PROGRAM_DIR).parent_path() / "tests" / "water_sections.txt",
            std::ios::binary)
            << sections;
    }
}

// The main window at 1024×768 over a copy of the fixture program folder, with a project open.
struct Main_Window {
    // Members are destroyed in reverse order, so the window goes before the block it works on, and
    // the folder goes last. Keep this order.
    test_support::Fixture_Program_Folder folder;
    std::unique_ptr<Global_Block> g = std::make_unique<Global_Block>();
    std::unique_ptr<app::orsen_main> w;
    std::filesystem::path out = std::filesystem::path(VALKARO_PROGRAM_DIR).parent_path() / "tests";
    Main_Window() {
        // Qt needs its application object before the first widget is made.
        suido_test::The_App();
        g->Project_State = 2;
        w = test_support::Shown_Main_Window(*g, 1024, 768);
    }
    // Gives false when the picture cannot be written, for instance when the folder does not exist,
    // so callers check the result.
    bool Save(QWidget* what, const std::string& name) const {
        return what->grab().save(QString::fromStdString((out / name).string()));
    }
};

// The open-cut form at 1024×768: it scrolls so its last rows can be reached; the form and its dialog are
// kept as pictures beside the test programs.
TEST(SuidoLook, OpenCutFormAndDialogAt1024x768) {
    Main_Window m;
    m.g->SUIDO_KAISAKU2.I1[1] = 1;
    m.g->SUIDO_KAISAKU2.F1[3] = 950;
    for (int e = 28; e <= 33; ++e) m.g->SUIDO_KAISAKU2.F1[e] = 1;
    m.g->SUIDO_KAISAKU2.F1[81] = 1;
    m.g->SUIDO_KAISAKU2.F1[6] = 350;  // row 2 typed, its dialog never confirmed: its button marked
    m.w->Show_Form("Data_suido_kaisaku");
    auto* form = static_cast<Data_suido_kaisaku*>(m.w->Loaded_Form("Data_suido_kaisaku"));
    ASSERT_TRUE(form);
    // Lets pending layout and paint events run first; otherwise the picture and the positions
    // below could come from a form not yet laid out.
    QApplication::processEvents();
    EXPECT_TRUE(m.Save(m.w.get(), "suido_kaisaku_1024x768.png"));
    auto* scroll = form->findChild<QScrollArea*>();
    ASSERT_TRUE(scroll);
    // The last row of the rightmost small-diameter group and of the large diameters.
    for (int k : {31, 23}) {
        QPushButton* last = form->Command3(k);
        scroll->ensureWidgetVisible(last);
        QApplication::processEvents();
        // The button's rectangle in the coordinates of the viewport. It has to lie inside as a
        // whole; a button cut off at the edge fails.
        const QRect in_view(last->mapTo(scroll->viewport(), QPoint(0, 0)), last->size());
        EXPECT_TRUE(scroll->viewport()->rect().contains(in_view))
            << k << ": " << in_view.x() << "," << in_view.y();
    }
    // The parent of the form is its MDI subwindow. Its top left corner must stay inside the main
    // window's area, so that the title bar can still be reached.
    EXPECT_TRUE(m.w->Mdi()->viewport()->rect().contains(form->parentWidget()->geometry().topLeft()));
    EXPECT_TRUE(m.Save(m.w.get(), "suido_kaisaku_scrolled.png"));
    // Button 17 is row 2 of the relaying group, so the dialog is measured with its temporary
    // piping controls showing.
    form->Command3(17)->click();
    auto* d = form->Hosei_Dialog();
    ASSERT_TRUE(d);
    d->adjustSize();
    QApplication::processEvents();
    EXPECT_LE(d->width(), 1024);
    EXPECT_LE(d->height(), 768);
    EXPECT_TRUE(m.Save(d, "suido_kaisaku_hosei.png"));
    d->Command1(1)->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The other six forms as they open at 1024×768, kept as pictures.
TEST(SuidoLook, EveryFormAt1024x768) {
    Main_Window m;
    // Above edition 16 the detailed reservoir form shows its level-2 ticks, so this setting brings
    // them into its picture.
    m.g->Initial_Settings.Option(2) = 17;
    for (const char* name : {"Data_suido_jyoken", "Data_suido_suisin", "Data_suido_shild",
                             "Data_suido_haisui", "Data_suido_haisui1", "Data_suido_pump"}) {
        m.w->Show_Form(name);
        ASSERT_TRUE(m.w->Loaded_Form(name)) << name;
        QApplication::processEvents();
        EXPECT_TRUE(m.Save(m.w.get(), std::string(name) + "_1024x768.png")) << name;
        // Unloaded before the next form is shown, so that each picture holds one form only.
        m.w->Unload_Form(name);
        QApplication::processEvents();
    }
}
