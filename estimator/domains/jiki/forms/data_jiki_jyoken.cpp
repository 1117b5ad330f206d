/*
 * Builds the magnetic-exploration conditions form and carries its values to and from the record
 * g_.JIKI_JYOKEN. The constructor creates the boxes, lays them out and sets the opening rate.
 * Save_Data then copies the widgets into the record, and Exit_Data, despite its name, copies the
 * record back into the widgets. The two methods share one slot mapping, so a change to a slot in
 * one needs the same change in the other, or a value comes back in a different box.
 */
#include "estimator/domains/jiki/forms/data_jiki_jyoken.h"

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

namespace valkaro::jiki {

namespace {

using app::Make_Check;
using app::Make_Combo;
using app::Make_Label;
using app::Make_Text;

constexpr std::string_view Path[] = {"jikitan", "aj1"};
constexpr app::Data_Form_Spec Spec{.form = "Data_jiki_jyoken",
                                   .caption = "磁気探査　条件入力",
                                   .key = "aj1",
                                   .tree_path = Path,
                                   .next = "",
                                   .back = "",
                                   .buttons = {},
                                   .narrow_width = 15000,
                                   .save_before_unmark = true};

// The record keeps the position in this list, not the text, so reordering the entries would change
// what saved records mean.
constexpr std::string_view Contractors[] = {"コンサルタント", "財団法人"};

}  // namespace

Data_jiki_jyoken::Data_jiki_jyoken(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    for (int i = 0; i < 11; ++i) text1_[static_cast<std::size_t>(i)] = Make_Text(b, "Text1", i);
    // The rate, the travel and insurance amounts and the extra items' amounts (kept as typed).
    for (int i : {1, 2, 3, 5, 7}) app::Ime_Off(Text1(i));
    // Opening rate in percent; Exit_Data later decides through Show_Figure whether the stored rate
    // takes its place.
    Text1(1)->setText("20");
    check1_[0] = Make_Check(b, "Check1", 0, "４）旅費交通宿泊費（円）");
    check1_[1] = Make_Check(b, "Check1", 1, "５）保険料（円）");
    combo1_ = Make_Combo(b, "Combo1", -1, Contractors);
    combo2_ = Make_Combo(b, "Combo2", -1, tables::Table_Set_List);
    // Kept with the record but never shown: the contractor kind and three boxes bound to nothing.
    combo1_->hide();
    for (int i = 8; i <= 10; ++i) Text1(i)->hide();

    auto* outer = new QGridLayout(b);
    outer->addWidget(Make_Label(b, "１．磁気探査　条件入力　（計上する項目をチェックし金額を入力する）"), 0,
                     0);
    QGroupBox* frame = app::Make_Frame(b, "Frame1", "");
    outer->addWidget(frame, 1, 0);
    outer->setRowStretch(2, 1);
    outer->setColumnStretch(1, 1);
    auto* grid = new QGridLayout(frame);
    // The row counter is advanced by the last widget placed on a row, so a line can be inserted
    // without renumbering those below it.
    int row = 0;
    grid->addWidget(Make_Label(frame, "１）件　名"), row, 0);
    grid->addWidget(Text1(0), row++, 1, 1, 3);
    grid->addWidget(Make_Label(frame, "２）使用歩掛番号"), row, 0);
    grid->addWidget(combo2_, row++, 1);
    grid->addWidget(Make_Label(frame, "３）技術経費率（％）"), row, 0);
    grid->addWidget(Text1(1), row, 1);
    grid->addWidget(Make_Label(frame, "（易:20%　中:30%　難:40%）"), row++, 2, 1, 2);
    grid->addWidget(Check1(0), row, 0);
    grid->addWidget(Text1(2), row++, 1);
    grid->addWidget(Check1(1), row, 0);
    grid->addWidget(Text1(3), row++, 1);
    grid->addWidget(Make_Label(frame, "６）追　　加　　名　　称"), row++, 0);
    grid->addWidget(Make_Label(frame, "直接経費等"), row, 0);
    grid->addWidget(Make_Label(frame, "金額（円）"), row++, 1);
    // Each extra item takes two neighbouring boxes, name then amount: boxes 4 and 5 make the first
    // row, 6 and 7 the second.
    for (int i = 4; i <= 7; i += 2) {
        grid->addWidget(Text1(i), row, 0);
        grid->addWidget(Text1(i + 1), row++, 1);
    }
    grid->setColumnStretch(3, 1);

    Set_Entry_Order({Text1(0), Text1(1), Text1(2), Text1(3), Text1(4), Text1(5), Text1(6), Text1(7)});
    app::Share_Job_Name(Text1(0));
}

void Data_jiki_jyoken::Save_Data() {
    auto& r = g_.JIKI_JYOKEN;
    // Ticks and amounts alternate in D1: slot 1 is the travel tick and slot 2 its amount, slot 3
    // the insurance tick and slot 4 its amount.
    r.D1[1] = Check_Value(Check1(0));
    r.D1[3] = Check_Value(Check1(1));
    r.D1[2] = Text_Number(Text1(2));
    r.D1[4] = Text_Number(Text1(3));
    Store_Job_Name(g_, r.Job_Title, Text1(0)->text().toStdString());
    // S1 is filled from slot 1, so k = 1 takes box 4 and k = 4 takes box 7. The extra amounts are
    // kept as text, not converted to numbers.
    for (int k = 1; k <= 4; ++k) r.S1[static_cast<std::size_t>(k)] = Text1(k + 3)->text().toStdString();
    r.D2[1] = List_Index(combo1_);
    r.D2[2] = Text_Number(Text1(1));
    r.D2[5] = List_Index(combo2_);
}

void Data_jiki_jyoken::Exit_Data() {
    const auto& r = g_.JIKI_JYOKEN;
    Set_Check(Check1(0), r.D1[1]);
    Set_Check(Check1(1), r.D1[3]);
    Show_Positive(Text1(2), r.D1[2]);
    Show_Positive(Text1(3), r.D1[4]);
    Text1(0)->setText(QString::fromStdString(r.Job_Title));
    for (int k = 1; k <= 4; ++k) {
        const std::string& text = r.S1[static_cast<std::size_t>(k)];
        // An empty stored text leaves the box as it stands; it does not clear it.
        if (!text.empty()) Text1(k + 3)->setText(QString::fromStdString(text));
    }
    Set_List_Index(combo1_, r.D2[1]);
    // Whether the record counts as stored is judged from both D1 and D2, so a record with a tick
    // but no rate is still told apart from a new one.
    Show_Figure(Text1(1), r.D2[2], Shows_Stored(r.D1, r.D2));
    Set_List_Index(combo2_, r.D2[5]);
}

}  // namespace valkaro::jiki
