// The seven correction dialogs of the waterworks rows: the boxes each design kind leaves, what OK stores
// (every box, shown or not, then the mark and the caption), what a corrected row shows again, cancel and the
// close box, the row a dialog stores into, and the dialog reloaded for another row's button.
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <memory>
#include <set>
#include <string>

#include "estimator/project/project_clear.h"
#include "estimator/project/project_file.h"
#include "waterworks_test_support.h"

using namespace valkaro;
using namespace valkaro::norin_sekkei;
using waterworks_test::Form_Of;
using waterworks_test::Make_Dialog;
using waterworks_test::Opened;

namespace {

using K = Waterworks_Kind;

// The result is the object name a control of an array is looked up by: array "Check1" with index
// 10 gives "Check1(10)".
std::string Name(std::string_view array, int index) {
    return std::string(array) + "(" + std::to_string(index) + ")";
}

// The form open with the row checked and its design kind chosen, and its "補　正" clicked: the dialog as the
// main window then makes it.
struct Dialog_On_Row {
    // Declared before the dialog because members are destroyed in reverse order: the dialog goes
    // first, while the form it belongs to still exists.
    Opened form;
    std::unique_ptr<Waterworks_Correction_Dialog> dialog;
    // Row counts from 0; design is the index in the combo, with −1 for no choice. The order
    // matters: the boxes are set, the click then records which row is meant, and only after that
    // is the dialog made, so that it loads that row under that design kind.
    Dialog_On_Row(Global_Block& g, K kind, int row, int design) : form(g, "Data_norin_sekkei_suiro") {
        const Waterworks_Kind_Spec& k = Waterworks_Kind_Of(kind);
        // Check1 and Combo1 run on through all the kinds, so a row's index is the kind's first
        // control plus the row. The pipeline starts at 9, which makes its second row Check1(10).
        const std::string check = Name("Check1", k.first_control + row);
        const std::string combo = Name("Combo1", k.first_control + row);
        form.Set(check.c_str(), "1");
        form.Set(combo.c_str(), QString::number(design));
        Form_Of(form)->Correction_Button(kind, row)->click();
        dialog = Make_Dialog(g, kind);
    }
};

// Gathers the indices of the task boxes that pass the test. They count from 0 and are not the
// numbers in the captions: box 17 of the pipeline is captioned 16).
std::set<int> Boxes(const Waterworks_Correction_Dialog& d, bool (*test)(const QCheckBox*)) {
    std::set<int> s;
    for (int i = 0; i < d.Task_Count(); ++i)
        if (test(d.Task_Box(i))) s.insert(i);
    return s;
}
bool Disabled(const QCheckBox* b) {
    return !b->isEnabled();
}
bool Unticked(const QCheckBox* b) {
    return !b->isChecked();
}
// Asks isHidden and not !isVisible, since a child of a window that is not yet shown is invisible
// without having been hidden itself.
bool Hidden(const QCheckBox* b) {
    return b->isHidden();
}

}  // namespace

// With no confirmed mark in the row, the boxes show only what the design kind leaves: a disabled
// box is also unticked, the others start ticked, and the options start unticked.
TEST(WaterworksDialog, DesignKindRulesOnARowNeverConfirmed) {
    struct Case {
        const char* name;
        K kind;
        int design;  // chosen on the form, −1 none
        std::set<int> disabled;
        std::set<int> hidden;
    };
    const std::set<int> none;
    // No choice is not the same as the first choice. An open channel at 0 disables box 12 and at
    // −1 none, the tunnel gives the same four boxes for both, and the pipeline at −1 disables
    // nothing yet still hides box 18.
    const Case cases[] = {
        {"open channel, 構想設計", K::Open_Channel, 0, {12}, none},
        {"open channel, none chosen", K::Open_Channel, -1, none, none},
        {"open channel, 実施設計", K::Open_Channel, 2, none, none},
        {"tunnel, none chosen", K::Tunnel, -1, {3, 4, 13, 16}, none},
        {"tunnel, 構想設計", K::Tunnel, 0, {3, 4, 13, 16}, none},
        {"tunnel, 基本設計", K::Tunnel, 1, {3, 4, 16}, none},
        {"tunnel, 実施設計", K::Tunnel, 2, none, none},
        {"drainage channel, 構想設計", K::Drainage_Channel, 0, {13}, none},
        {"drainage channel, none chosen", K::Drainage_Channel, -1, none, none},
        {"pipeline, 構想設計", K::Pipeline, 0, {11, 13, 14}, {18}},
        {"pipeline, 基本設計", K::Pipeline, 1, none, {18}},
        {"pipeline, 実施設計", K::Pipeline, 2, none, none},
        {"pipeline, none chosen", K::Pipeline, -1, none, {18}},
        {"irrigation route, 構想設計: not read", K::Irrigation_Route, 0, none, none},
        {"drainage route", K::Drainage_Route, 0, none, none},
        {"pipeline route", K::Pipeline_Route, 0, none, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new block for each case keeps the elements and marks of one kind from reaching the
        // next.
        Global_Block g;
        g.Project_State = 2;
        Dialog_On_Row on(g, c.kind, 0, c.design);
        const Waterworks_Correction_Dialog& d = *on.dialog;
        EXPECT_EQ(Boxes(d, Disabled), c.disabled);
        // Compared with the same set as the disabled boxes. The pipeline's box 18 is not in it, so
        // it has to be ticked even while it is hidden.
        EXPECT_EQ(Boxes(d, Unticked), c.disabled);
        EXPECT_EQ(Boxes(d, Hidden), c.hidden);
        for (int i = 0; i < d.Option_Count(); ++i) EXPECT_FALSE(d.Option_Box(i)->isChecked()) << i;
    }
}

// Fills every array of the kind with a foreign value, confirms one row, then compares element by
// element, so that a write to another row or outside the dialog's own elements fails the test.
TEST(WaterworksDialog, OkStoresEveryBoxThenTheMarkThenTheCaption) {
    struct Case {
        const char* name;
        K kind;
        int row;
        int design;
        // A task's element is its box index plus the kind's first task element. For the tunnel,
        // whose tasks start at 5, the disabled boxes 3, 4 and 16 give 8, 9 and 21, and the three
        // unticked options give 23 to 25.
        std::set<int> zero_elements;  // of the task and option elements, the ones OK stores as 0
    };
    const Case cases[] = {
        // Tasks 12, 14, 15 cleared; the hidden box 18 (element 26) stored as ticked; options 22-24 unticked.
        {"pipeline 構想設計", K::Pipeline, 0, 0, {15, 17, 18, 22, 23, 24}},
        {"pipeline 実施設計", K::Pipeline, 1, 2, {22, 23, 24}},
        {"tunnel 基本設計", K::Tunnel, 2, 1, {8, 9, 21, 23, 24, 25}},
        {"open channel none chosen", K::Open_Channel, 1, -1, {20, 21, 22, 23}},
        {"drainage 構想設計", K::Drainage_Channel, 2, 0, {17, 21, 22, 23, 24}},
        {"irrigation route", K::Irrigation_Route, 0, 1, {16, 17, 18}},
        {"drainage route", K::Drainage_Route, 2, 2, {16, 17, 18}},
        {"pipeline route", K::Pipeline_Route, 1, 0, {15, 16, 17}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Global_Block g;
        g.Project_State = 2;
        const Waterworks_Kind_Spec& k = Waterworks_Kind_Of(c.kind);
        // Spares and the row's own entries hold values OK must leave.
        for (int r = 0; r < Waterworks_Arrays(c.kind); ++r) {
            std::span<double> e = Waterworks_Row(g, c.kind, r);
            // 7 is neither of the values OK stores, so an untouched element can be told from a
            // written one. It also leaves the mark different from 1, so the row still counts as
            // never confirmed. Elements count from 1.
            for (int n = 1; n <= k.values_per_row; ++n) e[static_cast<std::size_t>(n)] = 7;
        }
        Dialog_On_Row on(g, c.kind, c.row, c.design);
        // Taken after the form and the dialog have opened, so the differences found below come
        // from the click on OK alone.
        const Global_Block before = g;
        on.dialog->Command1(0)->click();
        EXPECT_FALSE(on.dialog->isVisible());
        for (int r = 0; r < Waterworks_Arrays(c.kind); ++r) {
            std::span<const double> e = Waterworks_Row(std::as_const(g), c.kind, r);
            std::span<const double> was = Waterworks_Row(before, c.kind, r);
            for (int n = 1; n <= k.values_per_row; ++n) {
                const auto at = static_cast<std::size_t>(n);
                // The dialog's elements are one run from the first task through the options to the
                // mark, plus one extra task for the pipeline: its mark is 25 and its box 18 is
                // stored behind it, in 26.
                const bool dialog_element = (n >= k.first_task_element && n <= k.mark_element) ||
                                            (k.extra_task_element > 0 && n == k.extra_task_element);
                // The mark falls into the second branch and is expected to be 1, as no case lists
                // it among the zeros.
                if (r != c.row || !dialog_element)
                    EXPECT_EQ(e[at], was[at]) << "row " << r << " element " << n;
                else
                    EXPECT_EQ(e[at], c.zero_elements.count(n) ? 0.0 : 1.0) << "element " << n;
            }
        }
        // Goes over the rows that have a button, which can be fewer than the arrays compared
        // above.
        for (int r = 0; r < k.rows; ++r)
            EXPECT_EQ(Form_Of(on.form)->Correction_Button(c.kind, r)->text(),
                      QString::fromUtf8(r == c.row ? "入力済" : "補　正"))
                << r;
        // The flag of the row is the form's: OK leaves it, the form saves it.
        EXPECT_EQ(Waterworks_Row_Flags(g, c.kind), Waterworks_Row_Flags(before, c.kind));
    }
}

// Stored flags decide the ticks of a confirmed row, while the design kind still decides which
// boxes are enabled. OK then writes the ticks back, disabled and hidden boxes included.
TEST(WaterworksDialog, ACorrectedRowShowsItsFlagsOverTheRules) {
    Global_Block g;
    g.Project_State = 2;
    // Row 2 of the tunnel was confirmed with everything ticked, the hidden options included, and its kind is
    // now 構想設計, which disables four boxes.
    std::span<double> e = Waterworks_Row(g, K::Tunnel, 1);
    // Elements 5 to 22 are the 18 tasks of the tunnel and 23 to 25 its three options; the mark
    // follows in 26.
    for (int n = 5; n <= 25; ++n) e[static_cast<std::size_t>(n)] = 1;
    e[9] = 0;  // box 4 "3-3)トンネルタイプの判定"
    e[26] = 1;
    Dialog_On_Row on(g, K::Tunnel, 1, 0);
    Waterworks_Correction_Dialog& d = *on.dialog;
    EXPECT_EQ(Boxes(d, Disabled), (std::set<int>{3, 4, 13, 16}));
    // Boxes 3, 13 and 16 are disabled yet ticked, because their stored 1 replaces the tick the
    // rule took away. Only box 4, stored as 0, is off.
    EXPECT_EQ(Boxes(d, Unticked), (std::set<int>{4}));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(d.Option_Box(i)->isChecked()) << i;
    EXPECT_TRUE(d.Option_Box(1)->isHidden());
    d.Command1(0)->click();
    // e is a view into the block and not a copy, so it shows what OK has just stored. Box 3 is
    // element 5 + 3 = 8.
    EXPECT_EQ(e[8], 1.0);  // box 3, disabled and ticked, stays 1
    EXPECT_EQ(e[9], 0.0);
    EXPECT_EQ(e[24], 1.0);  // hidden option kept
    EXPECT_EQ(e[25], 1.0);

    // A mark that is not exactly 1 loads nothing: the boxes stay as created and the rules left them.
    Global_Block h;
    h.Project_State = 2;
    // Element 24 is the open channel's mark and 20 its first option. With a mark of 2 the stored
    // option must not appear, and the task elements, all 0, must not untick the boxes.
    Waterworks_Row(h, K::Open_Channel, 0)[24] = 2;
    Waterworks_Row(h, K::Open_Channel, 0)[20] = 1;
    Dialog_On_Row other(h, K::Open_Channel, 0, 1);
    EXPECT_TRUE(Boxes(*other.dialog, Unticked).empty());
    EXPECT_FALSE(other.dialog->Option_Box(0)->isChecked());
}

// Both ways out are tried on a confirmed row after every box was ticked, so a stray store would
// change the project text.
TEST(WaterworksDialog, CancelAndTheCloseBoxStoreNothing) {
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "cancel" : "close box");
        Global_Block g;
        g.Project_State = 2;
        std::span<double> e = Waterworks_Row(g, K::Drainage_Channel, 1);
        // First task on and mark set: the row is confirmed with all its other tasks off, so
        // ticking them in the dialog is a real change.
        e[4] = 1;
        e[25] = 1;
        Dialog_On_Row on(g, K::Drainage_Channel, 1, 1);
        // Puts the form's own entries into the block before the text is taken; otherwise a later
        // save by the form could pass for a change made by the dialog.
        on.form.form->Save_Data();
        const std::string before = Project_Text(g);
        const QString caption = Form_Of(on.form)->Correction_Button(K::Drainage_Channel, 1)->text();
        Waterworks_Correction_Dialog& d = *on.dialog;
        d.show();
        for (int i = 0; i < d.Task_Count(); ++i) d.Task_Box(i)->setChecked(true);
        for (int i = 0; i < d.Option_Count(); ++i) d.Option_Box(i)->setChecked(true);
        if (way == 0)
            d.Command1(1)->click();
        else
            d.close();
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(Project_Text(g), before);
        EXPECT_EQ(Form_Of(on.form)->Correction_Button(K::Drainage_Channel, 1)->text(), caption);
    }
}

// One dialog object serves both rows: a click on another row's button must replace the row, the
// ticks, the design kind rules and the captions, and must not store what was shown before.
TEST(WaterworksDialog, AnotherRowsButtonReloadsTheOpenDialogForThatRow) {
    Global_Block g;
    g.Project_State = 2;
    // Row 1 of the pipeline confirmed with task 1 off; row 2 never confirmed, 実施設計.
    std::span<double> row1 = Waterworks_Row(g, K::Pipeline, 0);
    // Only the mark in 25 and the first option in 22 are set, so every task of this row loads as
    // unticked.
    row1[25] = 1;
    row1[22] = 1;
    Dialog_On_Row on(g, K::Pipeline, 0, 0);
    Waterworks_Correction_Dialog& d = *on.dialog;
    EXPECT_FALSE(d.Task_Box(0)->isChecked());
    EXPECT_TRUE(d.Option_Box(0)->isChecked());
    EXPECT_FALSE(d.Task_Box(11)->isEnabled());
    on.form.Set("Check1(10)", "1");
    // Index 10 is the pipeline's second row; choice 2 is 実施設計, the one kind at which box 18 is
    // shown.
    on.form.Set("Combo1(10)", "2");
    // No new dialog is made here: the click alone has to reload the one that is open.
    Form_Of(on.form)->Correction_Button(K::Pipeline, 1)->click();
    EXPECT_EQ(d.Row(), 1);
    // The second row has no mark, so its boxes return to the starting state and nothing of the
    // first row's ticks is carried over.
    EXPECT_TRUE(d.Task_Box(0)->isChecked());
    EXPECT_FALSE(d.Option_Box(0)->isChecked());
    EXPECT_TRUE(d.Task_Box(11)->isEnabled());
    EXPECT_FALSE(d.Task_Box(18)->isHidden());
    // The caption of box 17 depends on whether box 18 is shown: 照査 alone beside it, 点検照査とりまとめ when
    // box 18 is hidden.
    EXPECT_EQ(d.Task_Box(17)->text(), "16)照査");
    d.Command1(0)->click();
    EXPECT_EQ(Waterworks_Row(g, K::Pipeline, 1)[25], 1.0);
    // Element 26 is box 18, the pipeline's extra task behind the mark.
    EXPECT_EQ(Waterworks_Row(g, K::Pipeline, 1)[26], 1.0);
    // Row 1 kept what it had.
    EXPECT_EQ(row1[4], 0.0);
    EXPECT_EQ(row1[22], 1.0);
    // The first row has its mark, but its flag was 0 when the form opened, so its button started
    // with the plain caption, and confirming the other row does not change it.
    EXPECT_EQ(Form_Of(on.form)->Correction_Button(K::Pipeline, 0)->text(), "補　正");
    EXPECT_EQ(Form_Of(on.form)->Correction_Button(K::Pipeline, 1)->text(), "入力済");

    // Back to the first row: the rules of 構想設計 again, and box 17 with its own caption.
    Dialog_On_Row again(g, K::Pipeline, 1, 2);
    Form_Of(again.form)->Correction_Button(K::Pipeline, 0)->click();
    EXPECT_EQ(again.dialog->Row(), 0);
    EXPECT_TRUE(again.dialog->Task_Box(18)->isHidden());
    EXPECT_EQ(again.dialog->Task_Box(17)->text(), "16)点検照査とりまとめ");
}

// The dialog works on the block and not on the form's controls, so OK can store after the form is
// gone; a form opened later takes the caption from the stored mark.
TEST(WaterworksDialog, ConfirmedAfterTheFormClosedStillStoresAndTheFormShowsIt) {
    Global_Block g;
    g.Project_State = 2;
    // Held outside the inner scope so that the dialog outlives the form.
    std::unique_ptr<Waterworks_Correction_Dialog> d;
    {
        Opened o(g, "Data_norin_sekkei_suiro");
        o.Set("Check1(12)", "1");
        Form_Of(o)->Correction_Button(K::Irrigation_Route, 1)->click();
        d = Make_Dialog(g, K::Irrigation_Route);
        // Closing saves the row's flag as 1. Without it the form opened below would treat the row
        // as unchecked and show the plain caption.
        o.Close();
    }
    d->Task_Box(3)->setChecked(false);
    d->Option_Box(2)->setChecked(true);
    d->Command1(0)->click();
    // Box 3 is element 4 + 3 = 7, the third option is 18 and the mark is 19; D2 is the array of
    // row index 1.
    EXPECT_EQ(g.NSEKI_YOUROSEN.D2[7], 0.0);
    EXPECT_EQ(g.NSEKI_YOUROSEN.D2[18], 1.0);
    EXPECT_EQ(g.NSEKI_YOUROSEN.D2[19], 1.0);
    Opened o(g, "Data_norin_sekkei_suiro");
    EXPECT_EQ(o.Shown("Command5(1)"), "入力済");
    EXPECT_EQ(o.Shown("Command5(0)"), "補　正");
}

// Compares the fixed look of each kind's dialog, made on an empty block with no form open.
TEST(WaterworksDialog, CaptionsHiddenOptionsAndWindows) {
    struct Case {
        K kind;
        const char* caption;
        const char* task_array;
        std::vector<const char*> options;  // "-" before a hidden one
        int width, height;                 // designed client area, twips
        bool sizeable;
        int task, option;  // a task caption to check
        const char* task_caption;
    };
    const Case cases[] = {
        {K::Open_Channel,
         "開水路　補正入力",
         "Check2",
         {"複合設計", "既製品を使用", "-前段設計補正を行う", "-新規追加及び位置変更補正を行う"},
         5205,
         3795,
         false,
         15,
         0,
         "14)点検照査とりまとめ"},
        {K::Tunnel,
         "水路トンネル　補正入力",
         "Check2",
         {"複合設計", "-前段設計補正を行う", "-新規追加及び位置変更補正を行う"},
         5385,
         3855,
         false,
         16,
         0,
         "14)照　査"},
        {K::Drainage_Channel,
         "排水路　補正入力",
         "Check2",
         {"複合設計", "-標準設計を使用する", "-前段設計補正を行う", "-新規追加及び位置変更補正を行う"},
         5070,
         3930,
         true,
         3,
         0,
         "3-2水路タイプ断面の検討"},
        {K::Pipeline,
         "パイプライン　補正入力",
         "Check2",
         {"複合設計", "-前段設計補正を行う", "-新規追加及び位置変更補正を行う"},
         4815,
         4050,
         false,
         18,
         0,
         "17)点検とりまとめ"},
        {K::Irrigation_Route,
         "用水路路線計画　補正入力",
         "Check1",
         {"複合設計を行う", "前段設計補正を行う", "新規追加及び位置変更補正を行う"},
         5055,
         3585,
         false,
         3,
         0,
         "３）資料の検討"},
        {K::Drainage_Route,
         "排水路路線計画　補正入力",
         "Check1",
         {"複合設計", "前段設計補正を行う", "新規追加及び位置変更補正を行う"},
         4905,
         3765,
         false,
         4,
         0,
         "4-1)配水機構の検討"},
        {K::Pipeline_Route,
         "パイプライン路線計画　補正入力",
         "Check1",
         {"複合設計", "前段設計補正を行う", "新規追加及び位置変更補正を行う"},
         4965,
         3390,
         false,
         8,
         0,
         "5)路線計画図作成"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        Global_Block g;
        auto d = Make_Dialog(g, c.kind);
        EXPECT_EQ(d->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(d->Task_Count(), Task_Box_Count(Waterworks_Kind_Of(c.kind)));
        const std::string task = Name(c.task_array, c.task);
        // The box found by its object name must be the one the index returns, so that names and
        // indices stay in step.
        ASSERT_EQ(d->findChild<QCheckBox*>(QString::fromStdString(task)), d->Task_Box(c.task));
        EXPECT_EQ(d->Task_Box(c.task)->text(), QString::fromUtf8(c.task_caption));
        // Stops the test on a wrong count, as the loop below indexes the expected options by the
        // dialog's own count.
        ASSERT_EQ(d->Option_Count(), static_cast<int>(c.options.size()));
        for (int i = 0; i < d->Option_Count(); ++i) {
            std::string o = c.options[static_cast<std::size_t>(i)];
            const bool hidden = o[0] == '-';
            if (hidden) o.erase(0, 1);
            EXPECT_EQ(d->Option_Box(i)->text(), QString::fromStdString(o));
            EXPECT_EQ(d->Option_Box(i)->isHidden(), hidden) << o;
            EXPECT_EQ(d->Option_Box(i)->objectName(), QString::fromStdString(Name("Check3", i)));
        }
        EXPECT_EQ(d->findChild<QLabel*>("Label1")->text(), "補　正");
        EXPECT_EQ(d->Command1(0)->text(), "Ｏ　　Ｋ");
        EXPECT_EQ(d->Command1(1)->text(), "キャンセル");
        // 15 twips make one pixel, so 5205 by 3795 asks for at least 347 by 253 pixels.
        EXPECT_GE(d->width(), c.width / 15);
        EXPECT_GE(d->height(), c.height / 15);
        // Equal minimum and maximum sizes are how Qt expresses a window that cannot be resized.
        EXPECT_EQ(d->minimumSize() == d->maximumSize(), !c.sizeable);
        EXPECT_EQ(bool(d->windowFlags() & Qt::WindowMinimizeButtonHint), c.sizeable);
        EXPECT_TRUE(d->windowFlags() & Qt::WindowCloseButtonHint);
        // Every caption fits its box.
        d->show();
        for (int i = 0; i < d->Task_Count(); ++i) {
            QCheckBox* b = d->Task_Box(i);
            // A hidden box is skipped, as the layout need not have given it a usable width.
            if (!b->isHidden()) {
                EXPECT_GE(b->width(), b->sizeHint().width()) << i;
            }
        }
    }
}

// A dialog loaded under one project must not write into the next, even though both use the same
// block; OK then only closes it.
TEST(WaterworksDialog, LeftOpenAcrossAnotherProjectItStoresNothingThere) {
    Global_Block g;
    g.Project_State = 2;
    Dialog_On_Row on(g, K::Open_Channel, 1, 1);
    // A new project (or another opened) while the dialog stays open.
    Project_Clear(g, {});
    g.Project_State = 2;
    // Taken after the clear and before the click, so an equal text afterwards means that OK wrote
    // nothing.
    const std::string cleared = Project_Text(g);
    on.dialog->Command1(0)->click();
    EXPECT_FALSE(on.dialog->isVisible());
    EXPECT_EQ(Project_Text(g), cleared);
    // Loaded again in the new project, it stores there.
    Form_Of(on.form)->Correction_Button(K::Open_Channel, 0)->click();
    auto again = Make_Dialog(g, K::Open_Channel);
    again->Command1(0)->click();
    // Element 24 is the open channel's mark: a fresh click on a row's button makes storing
    // possible again.
    EXPECT_EQ(g.NSEKI_KAISUIRO.D1[24], 1.0);
}
