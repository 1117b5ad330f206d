/*
 * Builds the form for the conditions of a design job, such as its name, contractor, rate table and
 * expense items. The constructor creates and lays out the controls and sets one default; the
 * mapping to the record is left to Store_Conditions and Show_Conditions, which receive the control
 * arrays whole. Those arrays are passed by index, so a control's number matters and its place on
 * the screen does not.
 */
#include "estimator/app/job_name_box.h"
#include "estimator/domains/sekkei/forms/data_sekkei_jyoken.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <iterator>

#include "estimator/domains/sekkei/forms/sekkei_form_kit.h"
#include "estimator/domains/sekkei/forms/sekkei_jyoken_kit.h"
#include "estimator/domains/sekkei/sekkei_lists.h"
#include "estimator/tables/catalogues.h"

namespace valkaro::sekkei {

namespace {

constexpr std::string_view Path[] = {Koku, Seke, "ae1"};
// The conditions form fills its controls before it is sized.
constexpr app::Data_Form_Spec Spec =
    Design_Spec("Data_sekkei_jyoken", "設計業務　条件入力", "ae1", Path, app::Load_Order::Exit_Size_Mark);

// Name boxes take Japanese input; the others are numbers.
constexpr int Name_Boxes[] = {0, 3, 5, 9, 11};

}  // namespace

Data_sekkei_jyoken::Data_sekkei_jyoken(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    for (int i = 0; i < 13; ++i) {
        // Boxes whose index is in Name_Boxes become text boxes and the rest number boxes: 3 is
        // text, 7 a number.
        const bool name = std::find(std::begin(Name_Boxes), std::end(Name_Boxes), i) != std::end(Name_Boxes);
        text1_[static_cast<std::size_t>(i)] = name ? Make_Text(b, "Text1", i) : Make_Number(b, "Text1", i);
    }
    // Box 7 is the technical expense rate in percent, and 20 is the figure its label gives for
    // easy work. It is only a starting value that Exit_Data may replace.
    Text1(7)->setText("20");
    // The index order differs from the order on screen: number 3, the consultations, is laid out
    // between 0 and 2, and number 1 is not laid out.
    check1_[0] = Make_Check(b, "Check1", 0, "５）電子計算機使用料を計上");
    check1_[1] = Make_Check(b, "Check1", 1, "５）希望設計業務価格（円）");
    check1_[2] = Make_Check(b, "Check1", 2, "７）旅費交通宿泊費（円）");
    check1_[3] = Make_Check(b, "Check1", 3, "６）設計協議");
    check2_ = Make_Check(b, "Check2", -1, "ランク別計上：(技術経費をランク別に集計して計上する)");
    check3_ = Make_Check(b, "Check3", -1, "自動計算（直接人件費が最大の技術経費率を採用）");
    check4_ = Make_Check(b, "Check4", -1, "９）印刷製本費を計上");
    combo1_ = Make_Combo(b, "Combo1", -1, Contractor_List);
    combo2_ = Make_Combo(b, "Combo2", -1, tables::Table_Set_List);
    // The desired price and the rank summing are never shown; they carry their elements.
    for (QWidget* hidden :
         {static_cast<QWidget*>(Check1(1)), static_cast<QWidget*>(Text1(1)), static_cast<QWidget*>(check2_)})
        hidden->hide();

    auto* grid = new QGridLayout(b);
    // The row counter moves on at the last widget of each line, so a new line can be put in
    // without renumbering those below.
    int row = 0;
    grid->addWidget(Make_Label(b, "１．設計　条件入力　（計上する項目をチェックし金額を入力する）"), row++, 0,
                    1, 4);
    grid->addWidget(Make_Label(b, "１）件　名"), row, 0);
    grid->addWidget(Text1(0), row++, 1, 1, 3);
    grid->addWidget(Make_Label(b, "２）使用歩掛番号"), row, 0);
    grid->addWidget(combo2_, row++, 1);
    grid->addWidget(Make_Label(b, "３）委託先"), row, 0);
    grid->addWidget(combo1_, row++, 1);
    grid->addWidget(Make_Label(b, "４）技術経費率（％）"), row, 0);
    grid->addWidget(Text1(7), row, 1);
    grid->addWidget(Make_Label(b, "（易:20%　中:30%　難:40%）"), row++, 2, 1, 2);
    grid->addWidget(check3_, row++, 0, 1, 4);
    grid->addWidget(Check1(0), row++, 0, 1, 2);
    grid->addWidget(Check1(3), row, 0);
    grid->addWidget(Text1(8), row, 1);
    grid->addWidget(Make_Label(b, "（回：標準４回）"), row++, 2, 1, 2);
    grid->addWidget(Check1(2), row, 0);
    grid->addWidget(Text1(2), row++, 1);
    grid->addWidget(Make_Label(b, "８）追　　加　　名　　称"), row++, 0, 1, 4);
    // The helper returns the row at which the layout continues, so what follows depends on its
    // result.
    row = Lay_Extra_Items(*grid, row, text1_);
    grid->addWidget(check4_, row++, 0, 1, 4);
    // This text and the next only show the rule; nothing in this form calculates it. For a direct
    // personnel cost of 4,500,000 the rate is 10 - 2.25 = 7.75 percent, giving 348,750, which the
    // rounding note below cuts to 348,000.
    grid->addWidget(Make_Label(b, "[算 出 式 ： ( 10 - 0.5 * 直接人件費 / 1000000 ) / 100 * 直接人件費]"),
                    row++, 0, 1, 4);
    grid->addWidget(Make_Label(b, "[端数処理：千円未満切捨て]"), row++, 0, 1, 4);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(3, 1);

    const std::vector<QLineEdit*> order = Conditions_Entry_Order(text1_);
    Set_Entry_Order(order, true);
    app::Share_Job_Name(text1_[0]);
}

void Data_sekkei_jyoken::Save_Data() {
    // The control list and the pair of numbers must match those in Exit_Data, or values would be
    // stored and shown by different rules.
    Store_Conditions(g_, {text1_, check1_, check2_, check3_, check4_, combo1_, combo2_}, {3, 4});
}

void Data_sekkei_jyoken::Exit_Data() {
    const auto& r = g_.SEKI_JYOKEN_1;
    Show_Conditions(r, {text1_, check1_, check2_, check3_, check4_, combo1_, combo2_}, {3, 4},
                    Shows_Stored(r.D1, r.D2));
}

}  // namespace valkaro::sekkei
