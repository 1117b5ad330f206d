#include "estimator/domains/norin_sekkei/forms/data_norin_sekkei_jyoken.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "common/numbers.h"
#include "estimator/app/form_frame.h"
#include "estimator/domains/norin_sekkei/forms/norin_sekkei_form_kit.h"
#include "estimator/domains/sekkei/forms/sekkei_jyoken_kit.h"
#include "estimator/domains/sekkei/sekkei_lists.h"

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

    for (int i = 0; i < 13; ++i) text1_[static_cast<std::size_t>(i)] = Make_Text(frame, "Text1", i);
    for (int i : Number_Boxes) Ime_Off(Text1(i));
    Text1(7)->setText("20");
    check1_[0] = Make_Check(frame, "Check1", 0, "４）電子計算機使用料を計上");
    check1_[1] = Make_Check(frame, "Check1", 1, "５）希望設計業務価格（円）");
    check1_[2] = Make_Check(frame, "Check1", 2, "６）旅費交通宿泊費（円）");
    check1_[3] = Make_Check(frame, "Check1", 3, "５）設計協議");
    check2_ = Make_Check(frame, "Check2", -1, "ランク別計上：(技術経費をランク別に集計して計上する)");
    check3_ = Make_Check(frame, "Check3", -1, "自動計算（直接人件費が最大の技術経費率を採用）");
    check4_ = Make_Check(frame, "Check4", -1, "８）印刷製本費を計上");
    combo1_ = Make_Combo(frame, "Combo1", -1, sekkei::Contractor_List);
    combo2_ = Make_Combo(frame, "Combo2", -1, sekkei::Table_Set_List);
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
    row = sekkei::Lay_Extra_Items(*grid, row, text1_);
    grid->addWidget(check4_, row++, 0, 1, 4);
    grid->addWidget(Make_Label(frame, "[算 出 式 ： ( 10 - 0.5 * 直接人件費 / 1000000 ) / 100 * 直接人件費]"),
                    row++, 0, 1, 4);
    grid->addWidget(Make_Label(frame, "[端数処理：千円未満切捨て]"), row++, 0, 1, 4);
    grid->setColumnStretch(3, 1);

    // Enter follows the text boxes' own order without selecting their text; Tab goes the same way and
    // then through the lists and boxes.
    const std::vector<QLineEdit*> order = sekkei::Conditions_Entry_Order(text1_);
    Set_Entry_Order(order, false, false);
    std::vector<QWidget*> tabs(order.begin(), order.end());
    for (QWidget* w :
         {static_cast<QWidget*>(combo2_), static_cast<QWidget*>(Check1(3)), static_cast<QWidget*>(combo1_),
          static_cast<QWidget*>(Check1(2)), static_cast<QWidget*>(check3_), static_cast<QWidget*>(check4_)})
        tabs.push_back(w);
    for (std::size_t i = 1; i < tabs.size(); ++i) setTabOrder(tabs[i - 1], tabs[i]);
}

void Data_norin_sekkei_jyoken::Save_Data() {
    auto& r = g_.SEKI_JYOKEN_1;
    r.D1[1] = Check_Value(Check1(2));
    r.D1[3] = Check_Value(Check1(0));
    r.D1[4] = Check_Value(Check1(1));
    r.D1[2] = Text_Number(Text1(2));
    r.D1[5] = Text_Number(Text1(1));
    if (!Text_Empty(Text1(0)))
        for (std::string* title : g_.Job_Titles()) *title = Text1(0)->text().toStdString();
    sekkei::Store_Extra_Items(r, text1_);
    r.D2[1] = List_Index(combo1_);
    r.D2[2] = Text_Number(Text1(7));
    // The agricultural meetings: count before flag, beside the general form's pair (3, 4).
    r.D2[9] = Check_Value(Check1(3));
    r.D2[8] = Text_Number(Text1(8));
    // One table set for surveying and design.
    const double set = List_Index(combo2_);
    g_.JYOKEN.Table_Set_Choice() = common::Plain_Number_Text(set);
    r.D2[5] = set;
    r.D2[6] = Check_Value(check2_);
    r.D2[7] = Check_Value(check3_);
    r.D2[10] = Check_Value(check4_);
}

void Data_norin_sekkei_jyoken::Exit_Data() {
    const auto& r = g_.SEKI_JYOKEN_1;
    Set_Check(Check1(2), r.D1[1]);
    Set_Check(Check1(0), r.D1[3]);
    Set_Check(Check1(1), r.D1[4]);
    Show_Positive(Text1(2), r.D1[2]);
    Show_Positive(Text1(1), r.D1[5]);
    Text1(0)->setText(QString::fromStdString(r.Job_Title));
    sekkei::Show_Extra_Items(r, text1_);
    Set_List_Index(combo1_, r.D2[1]);
    Show_Positive(Text1(7), r.D2[2]);  // otherwise the starting "20" stays
    Set_Check(Check1(3), r.D2[9]);
    Show_Positive(Text1(8), r.D2[8]);
    Set_List_Index(combo2_, r.D2[5]);
    Set_Check(check2_, r.D2[6]);
    Set_Check(check3_, r.D2[7]);
    Set_Check(check4_, r.D2[10]);
}

}  // namespace valkaro::norin_sekkei
