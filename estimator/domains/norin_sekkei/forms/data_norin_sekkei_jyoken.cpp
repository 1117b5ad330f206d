/*
 * The agricultural design conditions are entered here: the constructor creates the controls, hides
 * those this form only carries, lays out the rest in one grid and sets the Enter and Tab orders.
 * Storing and showing are left to the sekkei helpers, which receive the controls as one bundle and
 * work on the conditions record in the global block. A hidden control must still be created and
 * passed on, because its element travels with the bundle.
 */
#include "estimator/domains/norin_sekkei/forms/data_norin_sekkei_jyoken.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "estimator/app/form_frame.h"
#include "estimator/app/job_name_box.h"
#include "estimator/domains/norin_sekkei/forms/norin_sekkei_form_kit.h"
#include "estimator/domains/sekkei/forms/sekkei_jyoken_kit.h"
#include "estimator/domains/sekkei/sekkei_lists.h"
#include "estimator/tables/catalogues.h"

namespace valkaro::norin_sekkei {

namespace {

constexpr std::string_view Path[] = {Norin, Nseke, "ae1n"};
// The conditions form fills its controls before it is sized.
constexpr app::Data_Form_Spec Spec =
    Agri_Spec("Data_norin_sekkei_jyoken", "農林　設計業務　条件入力", "ae1n", Path, "Data_norin_sekkei_douro",
              "", app::First_Form_Buttons, app::Load_Order::Exit_Size_Mark);

// Number boxes: the input method off.
constexpr int Number_Boxes[] = {2, 4, 6, 7, 8, 10, 12};

}  // namespace

Data_norin_sekkei_jyoken::Data_norin_sekkei_jyoken(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    QGroupBox* frame = app::Lay_Headed_Frame(
        Body(), Button_Bar(), "１．農林　設計　条件入力　（計上する項目をチェックし金額を入力する）");

    // Every box is created before the first is hidden or laid out, so the code below can use
    // indexes 0 to 12 in any order. The count must match the size of text1_.
    for (int i = 0; i < 13; ++i) text1_[static_cast<std::size_t>(i)] = Make_Text(frame, "Text1", i);
    for (int i : Number_Boxes) Ime_Off(Text1(i));
    app::Take_Numbers(Text1(1));  // the desired price, a number though its input method stays on
    // The rate starts at the figure that the label beside it gives for easy work, 易:20%.
    Text1(7)->setText("20");
    check1_[0] = Make_Check(frame, "Check1", 0, "４）電子計算機使用料を計上");
    check1_[1] = Make_Check(frame, "Check1", 1, "５）希望設計業務価格（円）");
    check1_[2] = Make_Check(frame, "Check1", 2, "６）旅費交通宿泊費（円）");
    // This caption shares the number ５ with Check1(1). That box is hidden, so the visible items
    // still run from １ to ８ without a repeat.
    check1_[3] = Make_Check(frame, "Check1", 3, "５）設計協議");
    // The single controls pass -1 where the control arrays pass an index.
    check2_ = Make_Check(frame, "Check2", -1, "ランク別計上：(技術経費をランク別に集計して計上する)");
    check3_ = Make_Check(frame, "Check3", -1, "自動計算（直接人件費が最大の技術経費率を採用）");
    check4_ = Make_Check(frame, "Check4", -1, "８）印刷製本費を計上");
    combo1_ = Make_Combo(frame, "Combo1", -1, sekkei::Contractor_List);
    combo2_ = Make_Combo(frame, "Combo2", -1, tables::Table_Set_List);
    // The computer-usage fee, the desired price and the rank summing are never shown; they carry their
    // elements, so what the general design form set survives a visit here.
    for (QWidget* hidden : {static_cast<QWidget*>(Check1(0)), static_cast<QWidget*>(Check1(1)),
                            static_cast<QWidget*>(Text1(1)), static_cast<QWidget*>(check2_)})
        hidden->hide();

    auto* grid = new QGridLayout(frame);
    int row = 0;
    grid->addWidget(Make_Label(frame, "１）件　名"), row, 0);
    grid->addWidget(Text1(0), row++, 1, 1, 3);
    grid->addWidget(Make_Label(frame, "２）使用歩掛番号"), row, 0);
    grid->addWidget(combo2_, row++, 1);
    grid->addWidget(Make_Label(frame, "３）委託先"), row, 0);
    grid->addWidget(combo1_, row++, 1);
    grid->addWidget(Make_Label(frame, "４）技術経費率（％）"), row, 0);
    grid->addWidget(Text1(7), row, 1);
    grid->addWidget(Make_Label(frame, "（易:20%　中:30%　難:40%）"), row++, 2, 1, 2);
    grid->addWidget(check3_, row++, 0, 1, 4);
    grid->addWidget(Check1(3), row, 0);
    grid->addWidget(Text1(8), row, 1);
    grid->addWidget(Make_Label(frame, "（回：標準４回）"), row++, 2, 1, 2);
    grid->addWidget(Check1(2), row, 0);
    grid->addWidget(Text1(2), row++, 1);
    grid->addWidget(Make_Label(frame, "７）追　　加　　名　　称"), row++, 0, 1, 4);
    // The helper lays the extra items from the given row on and returns the row at which the
    // layout goes on, so its result must replace the counter.
    row = sekkei::Lay_Extra_Items(*grid, row, text1_);
    grid->addWidget(check4_, row++, 0, 1, 4);
    // The formula is shown as text only; nothing is calculated in this form. With direct labour of
    // 1,500,000 it gives (10 - 0.75) / 100 * 1,500,000 = 138,750, which the rounding rule in the
    // next label cuts to 138,000.
    grid->addWidget(Make_Label(frame, "[算 出 式 ： ( 10 - 0.5 * 直接人件費 / 1000000 ) / 100 * 直接人件費]"),
                    row++, 0, 1, 4);
    grid->addWidget(Make_Label(frame, "[端数処理：千円未満切捨て]"), row++, 0, 1, 4);
    grid->setColumnStretch(3, 1);

    // Enter follows the text boxes' own order without selecting their text; Tab goes the same way and
    // then through the lists and boxes.
    const std::vector<QLineEdit*> order = sekkei::Conditions_Entry_Order(text1_);
    Set_Entry_Order(order, false, false);
    app::Share_Job_Name(text1_[0]);
    // Tab starts with the same boxes as Enter, then visits the lists and check boxes. The three
    // hidden check boxes are left out of the added part.
    std::vector<QWidget*> tabs(order.begin(), order.end());
    for (QWidget* w :
         {static_cast<QWidget*>(combo2_), static_cast<QWidget*>(Check1(3)), static_cast<QWidget*>(combo1_),
          static_cast<QWidget*>(Check1(2)), static_cast<QWidget*>(check3_), static_cast<QWidget*>(check4_)})
        tabs.push_back(w);
    // Each call links one control to the one before it, so the loop starts at 1 and must run in
    // list order to form a single chain.
    for (std::size_t i = 1; i < tabs.size(); ++i) setTabOrder(tabs[i - 1], tabs[i]);
}

// The bundle lists the controls in the same order as in Exit_Data, and the pair at the end is the
// same. Change both calls together, or a value would come back in another control than the one it
// was stored from.
void Data_norin_sekkei_jyoken::Save_Data() {
    sekkei::Store_Conditions(g_, {text1_, check1_, check2_, check3_, check4_, combo1_, combo2_}, {9, 8});
}

// Fills the controls from the record and writes nothing back to it.
void Data_norin_sekkei_jyoken::Exit_Data() {
    const auto& r = g_.SEKI_JYOKEN_1;
    sekkei::Show_Conditions(r, {text1_, check1_, check2_, check3_, check4_, combo1_, combo2_}, {9, 8},
                            Shows_Stored(r.D1, r.D2));
}

}  // namespace valkaro::norin_sekkei
