/*
 * Takes the conditions of a parks job: its name, table set, contractor, technical rate, meetings,
 * travel and up to four extra items, kept in KOEN_JYOKEN_1. Save_Data and Exit_Data carry them
 * between the boxes and the record and must agree on which box belongs to which slot. The parks
 * generator and its writers read those slots by number.
 */
#include "estimator/domains/koen/forms/data_koen_jyoken.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "estimator/app/form_kit.h"
#include "estimator/app/job_name_box.h"
#include "estimator/project/job_name.h"
#include "estimator/tables/catalogues.h"

namespace valkaro::koen {

namespace {

using namespace app;

constexpr std::string_view Path[] = {"koen", "ak1"};
constexpr Data_Form_Spec Spec{.form = "Data_koen_jyoken",
                              .caption = "公園業務　条件入力",
                              .key = "ak1",
                              .tree_path = Path,
                              .next = "Data_koen_input",
                              .back = "",
                              .buttons = First_Form_Buttons,
                              .narrow_width = 16000,
                              .save_before_unmark = true};

// The position is stored in D2[2], so the order of the names is part of the saved data.
constexpr std::string_view Contractors[] = {"コンサルタント", "財団法人"};

// Amounts are kept without their digit-group commas.
std::string Without_Commas(const QLineEdit* box) {
    // "1,200,000" is stored as "1200000".
    std::string s = box->text().toStdString();
    std::erase(s, ',');
    return s;
}

// A value of 0 is shown as a real entry; a negative one leaves the box as it was.
void Show_Not_Negative(QLineEdit* box, double value) {
    if (value >= 0) box->setText(Data_Entry_Form::Number_Text(value));
}

}  // namespace

Data_koen_jyoken::Data_koen_jyoken(Global_Block& g, QWidget* parent) : Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    // Index 0 is the job name, 1 the technical rate and 6 the travel amount. Boxes 2 to 5 hold two
    // extra personnel items and 7 to 10 two extra expenses, each as a name followed by its amount.
    for (int i = 0; i < 11; ++i) text1_[static_cast<std::size_t>(i)] = Make_Text(b, "Text1", i);
    text2_ = Make_Text(b, "Text2", -1);
    // The rate, the meeting count, the travel amount and the extra items' amounts.
    for (int i : {1, 3, 5, 6, 8, 10}) Ime_Off(text1_[static_cast<std::size_t>(i)]);
    Ime_Off(text2_);
    // The indexes run against the order on the form: 1 is the meetings, item 5, and 0 is travel,
    // item 6.
    check1_[1] = Make_Check(b, "Check1", 1, "５）設計協議");
    check1_[0] = Make_Check(b, "Check1", 0, "６）旅費交通宿泊費（円）");
    combo2_ = Make_Combo(b, "Combo2", -1, tables::Table_Set_List);
    combo1_ = Make_Combo(b, "Combo1", -1, Contractors);

    auto* outer = new QGridLayout(b);
    outer->addWidget(Make_Label(b, "１．公園設計　条件入力　（計上する項目をチェックし金額を入力する）"), 0, 0,
                     1, 2);
    QGroupBox* frame = Make_Frame(b, "Frame1", "");
    auto* grid = new QGridLayout(frame);
    // The last widget placed in a row moves the counter on, so a widget added to a row must go in
    // before the one with row++.
    int row = 0;
    grid->addWidget(Make_Label(frame, "１）件　名"), row, 0);
    grid->addWidget(text1_[0], row++, 1, 1, 3);
    grid->addWidget(Make_Label(frame, "２）使用歩掛番号"), row, 0);
    grid->addWidget(combo2_, row++, 1);
    grid->addWidget(Make_Label(frame, "３）委託先"), row, 0);
    grid->addWidget(combo1_, row++, 1);
    grid->addWidget(Make_Label(frame, "４）技術経費率（％）"), row, 0);
    grid->addWidget(text1_[1], row, 1);
    grid->addWidget(Make_Label(frame, "（20%～40%）"), row++, 2);
    grid->addWidget(check1_[1], row, 0);
    grid->addWidget(text2_, row, 1);
    grid->addWidget(Make_Label(frame, "（回）"), row++, 2);
    grid->addWidget(check1_[0], row, 0);
    grid->addWidget(text1_[6], row++, 1);
    grid->addWidget(Make_Label(frame, "７）追　　加　　名　　称"), row, 0);
    grid->addWidget(Make_Label(frame, "金額（円）"), row++, 1);
    grid->addWidget(Make_Label(frame, "直接人件費等"), row++, 0);
    for (int i = 2; i <= 4; i += 2) {
        grid->addWidget(text1_[static_cast<std::size_t>(i)], row, 0);
        grid->addWidget(text1_[static_cast<std::size_t>(i + 1)], row++, 1);
    }
    grid->addWidget(Make_Label(frame, "直接経費等"), row++, 0);
    for (int i = 7; i <= 9; i += 2) {
        grid->addWidget(text1_[static_cast<std::size_t>(i)], row, 0);
        grid->addWidget(text1_[static_cast<std::size_t>(i + 1)], row++, 1);
    }
    grid->setColumnStretch(3, 1);
    outer->addWidget(frame, 1, 0);
    outer->addWidget(Button_Bar(), 1, 1, Qt::AlignTop);
    outer->setRowStretch(2, 1);

    // Listed as the boxes are met on the form; the meeting count and the travel amount come before
    // the extra items, whatever their indexes.
    Set_Entry_Order({text1_[0], text1_[1], text2_, text1_[6], text1_[2], text1_[3], text1_[4], text1_[5], text1_[7],
                     text1_[8], text1_[9], text1_[10]});
    app::Share_Job_Name(text1_[0]);
}

void Data_koen_jyoken::Save_Data() {
    auto& r = g_.KOEN_JYOKEN_1;
    r.D1[1] = Check_Value(check1_[0]);
    r.D1[2] = Text_Number(text1_[6]);
    Store_Job_Name(g_, r.Job_Title, text1_[0]->text().toStdString());
    // Slot k belongs to box k + 1 for personnel and k + 6 for expenses: slot 2 is fed by boxes 3
    // and 8. Odd slots are names and even ones amounts, the pairing the generator's Lumps relies
    // on. Only amounts lose their commas, since a name may contain one.
    for (int k = 1; k <= 4; ++k) {
        const QLineEdit* personnel = text1_[static_cast<std::size_t>(k + 1)];
        const QLineEdit* expense = text1_[static_cast<std::size_t>(k + 6)];
        const bool amount = k % 2 == 0;
        r.S1[static_cast<std::size_t>(k)] = amount ? Without_Commas(personnel) : personnel->text().toStdString();
        r.S2[static_cast<std::size_t>(k)] = amount ? Without_Commas(expense) : expense->text().toStdString();
    }
    r.D2[1] = List_Index(combo2_);
    r.D2[2] = List_Index(combo1_);
    r.D2[3] = Text_Number(text1_[1]);
    r.D2[4] = Check_Value(check1_[1]);
    r.D2[5] = Text_Number(text2_);
}

void Data_koen_jyoken::Exit_Data() {
    const auto& r = g_.KOEN_JYOKEN_1;
    Set_Check(check1_[0], r.D1[1]);
    Show_Positive(text1_[6], r.D1[2]);
    text1_[0]->setText(QString::fromStdString(r.Job_Title));
    for (int k = 1; k <= 4; ++k) {
        // An empty slot is skipped and its box keeps the text it has.
        if (!r.S1[static_cast<std::size_t>(k)].empty())
            text1_[static_cast<std::size_t>(k + 1)]->setText(QString::fromStdString(r.S1[static_cast<std::size_t>(k)]));
        if (!r.S2[static_cast<std::size_t>(k)].empty())
            text1_[static_cast<std::size_t>(k + 6)]->setText(QString::fromStdString(r.S2[static_cast<std::size_t>(k)]));
    }
    Set_List_Index(combo1_, r.D2[2]);
    Set_List_Index(combo2_, r.D2[1]);
    // The rate and the meeting count show a stored 0, while the travel amount above appears only
    // when positive.
    Show_Not_Negative(text1_[1], r.D2[3]);
    Set_Check(check1_[1], r.D2[4]);
    Show_Not_Negative(text2_, r.D2[5]);
}

}  // namespace valkaro::koen
