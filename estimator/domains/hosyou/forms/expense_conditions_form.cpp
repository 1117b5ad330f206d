/*
 * Edits one conditions record, chosen by the setup's member pointer, so the same widgets serve
 * whichever domain supplies a setup. The constructor builds and places the widgets without filling
 * them; Exit_Data loads them from the record and Save_Data writes them back. The two are mirror
 * images and must change together, because the widget numbers and the record's slots do not run in
 * the same order.
 */
#include "estimator/domains/hosyou/forms/expense_conditions_form.h"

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

namespace valkaro::hosyou {

namespace {

using app::Make_Check;
using app::Make_Combo;
using app::Make_Label;
using app::Make_Text;

// Saved by position in D2[1], so the order must stay as it is.
constexpr std::string_view Contractors[] = {"コンサルタント", "財団法人"};

constexpr std::string_view Hosyou_Path[] = {"hosyou", "ah1"};
constexpr app::Data_Form_Spec Hosyou_Spec{.form = "Data_hosyou_jyoken",
                                          .caption = "補償業務　条件入力",
                                          .key = "ah1",
                                          .tree_path = Hosyou_Path,
                                          .next = "",
                                          .back = "",
                                          .buttons = {},
                                          .narrow_width = 16000,
                                          .save_before_unmark = true};

}  // namespace

Expense_Conditions_Form::Expense_Conditions_Form(Global_Block& g, const Expense_Conditions_Setup& setup,
                                                 QWidget* parent)
    : app::Data_Form_Protocol(g, *setup.spec, parent), setup_(setup) {
    QWidget* b = Body();
    // The numbers are fixed by use: 0 job title, 1 rate, 2 meeting count, 3 travel amount, 4 to 7
    // the personnel items and 8 to 11 the expense items, each item a name followed by its amount.
    for (int i = 0; i < 12; ++i) text1_[static_cast<std::size_t>(i)] = Make_Text(b, "Text1", i);
    // The rate, the meeting count, the travel amount and the extra items' amounts (kept as typed).
    for (int i : {1, 2, 3, 5, 7, 9, 11}) app::Ime_Off(Text1(i));
    check1_[0] = Make_Check(b, "Check1", 0, "５）設計協議");
    check1_[1] = Make_Check(b, "Check1", 1, "５）旅費交通宿泊費（円）");
    combo1_ = Make_Combo(b, "Combo1", -1, Contractors);
    combo2_ = Make_Combo(b, "Combo2", -1, tables::Table_Set_List);
    // The meeting row is kept with the record but never shown.
    Check1(0)->hide();
    // The hidden box and tick still carry the record's meeting values from Exit_Data to Save_Data.
    // Without them, a save would lose a meeting that came with the project file.
    Text1(2)->hide();

    auto* outer = new QGridLayout(b);
    outer->addWidget(Make_Label(b, setup.heading), 0, 0);
    QGroupBox* frame = app::Make_Frame(b, "Frame1", "");
    outer->addWidget(frame, 1, 0);
    outer->setRowStretch(2, 1);
    outer->setColumnStretch(1, 1);
    auto* grid = new QGridLayout(frame);
    // The last widget placed in a grid row advances the counter, so a widget added to a row must
    // go in before that one.
    int row = 0;
    grid->addWidget(Make_Label(frame, "１）件　名"), row, 0);
    grid->addWidget(Text1(0), row++, 1, 1, 3);
    grid->addWidget(Make_Label(frame, "２）使用歩掛番号"), row, 0);
    grid->addWidget(combo2_, row++, 1);
    grid->addWidget(Make_Label(frame, "３）委託先"), row, 0);
    grid->addWidget(combo1_, row++, 1);
    grid->addWidget(Make_Label(frame, "４）技術経費率（％）"), row, 0);
    grid->addWidget(Text1(1), row, 1);
    grid->addWidget(Make_Label(frame, setup.rate_hint), row++, 2, 1, 2);
    grid->addWidget(Check1(1), row, 0);
    grid->addWidget(Text1(3), row++, 1);
    grid->addWidget(Make_Label(frame, "６）追　　加　　名　　称"), row++, 0);
    grid->addWidget(Make_Label(frame, "直接人件費等"), row, 0);
    grid->addWidget(Make_Label(frame, "金額（円）"), row++, 1);
    // Names stand at even numbers with the amount one above: 4 with 5, then 6 with 7.
    for (int i = 4; i <= 6; i += 2) {
        grid->addWidget(Text1(i), row, 0);
        grid->addWidget(Text1(i + 1), row++, 1);
    }
    grid->addWidget(Make_Label(frame, "直接経費等"), row++, 0);
    for (int i = 8; i <= 10; i += 2) {
        grid->addWidget(Text1(i), row, 0);
        grid->addWidget(Text1(i + 1), row++, 1);
    }
    grid->setColumnStretch(3, 1);

    // Enter passes over the hidden meeting count.
    std::vector<QLineEdit*> order{Text1(0), Text1(1)};
    // Starts at 3 to leave out box 2.
    for (int i = 3; i <= 11; ++i) order.push_back(Text1(i));
    Set_Entry_Order(order);
    app::Share_Job_Name(Text1(0));
}

void Expense_Conditions_Form::Save_Data() {
    // A reference into the global block, so each assignment below changes the project at once.
    auto& r = Record();
    // Ticks and slots cross over: tick 1 (travel) goes to D1[1] with its amount in D1[2], tick 0
    // (meeting) to D1[3] with its count in D1[4].
    r.D1[1] = Check_Value(Check1(1));
    r.D1[3] = Check_Value(Check1(0));
    r.D1[2] = Text_Number(Text1(3));
    r.D1[4] = Text_Number(Text1(2));
    Store_Job_Name(g_, r.Job_Title, Text1(0)->text().toStdString());
    // Boxes 4 to 7 fill S1[1] to S1[4] and boxes 8 to 11 fill S2[1] to S2[4]. Odd slots are names
    // and even ones amounts, so k = 2 saves the first personnel amount from box 5. The amounts
    // stay text here; no number is read from them.
    for (int k = 1; k <= 4; ++k) {
        r.S1[static_cast<std::size_t>(k)] = Text1(k + 3)->text().toStdString();
        r.S2[static_cast<std::size_t>(k)] = Text1(k + 7)->text().toStdString();
    }
    r.D2[1] = List_Index(combo1_);
    r.D2[2] = Text_Number(Text1(1));
    r.D2[5] = List_Index(combo2_);
}

void Expense_Conditions_Form::Exit_Data() {
    const auto& r = Record();
    Set_Check(Check1(1), r.D1[1]);
    Set_Check(Check1(0), r.D1[3]);
    Show_Positive(Text1(3), r.D1[2]);
    // Set without the positive-only display used for travel, since nobody sees this box.
    Text1(2)->setText(Number_Text(r.D1[4]));
    Text1(0)->setText(QString::fromStdString(r.Job_Title));
    for (int k = 1; k <= 4; ++k) {
        Text1(k + 3)->setText(QString::fromStdString(r.S1[static_cast<std::size_t>(k)]));
        Text1(k + 7)->setText(QString::fromStdString(r.S2[static_cast<std::size_t>(k)]));
    }
    Set_List_Index(combo1_, r.D2[1]);
    // The opening rate stands for a 0 only in a new record.
    if (setup_.rate_always)
        Text1(1)->setText(Number_Text(r.D2[2]));
    else
        Show_Figure(Text1(1), r.D2[2], Shows_Stored(r.D1, r.D2));
    Set_List_Index(combo2_, r.D2[5]);
}

// The setup is copied into the form, but its spec is held by pointer, which is why Hosyou_Spec is
// a constant of static lifetime. The final true selects rate_always, so a stored rate of 0 is
// shown as it is and no opening rate takes its place.
Data_hosyou_jyoken::Data_hosyou_jyoken(Global_Block& g, QWidget* parent)
    : Expense_Conditions_Form(g,
                              {&Hosyou_Spec, &Global_Block::HOSYOU_JYOKEN,
                               "１．補償　条件入力　（計上する項目をチェックし金額を入力する）",
                               "（易:10%　中:20%　）", true},
                              parent) {}

}  // namespace valkaro::hosyou
