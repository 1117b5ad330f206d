/*
 * Edits the corrections and work steps of one pipe section in a window-modal dialog. The caller
 * puts the row's button number into Hosei_Row_Index before construction; k_ keeps it, and group
 * and row are worked out from it whenever the record is read or written. The controls open with
 * defaults, then the last confirmed work steps, then, in project state 2, what the record holds.
 * OK runs Store, which writes the record and remembers the steps for the next dialog, while Cancel
 * writes nothing.
 */
#include "estimator/domains/suido/forms/data_suido_kaisaku_hosei.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <numeric>

#include "common/numbers.h"
#include "estimator/app/data_entry_form.h"
#include "estimator/domains/suido/forms/suido_form_kit.h"
#include "estimator/domains/suido/suido_lists.h"
#include "estimator/domains/suido/suido_open_cut.h"
#include "platform/desktop/number_box.h"

namespace valkaro::suido {

namespace {

using app::Data_Entry_Form;
using C = Correction_Element;

// The caption's group prefix by group; each starts with "１）" and ends with one blank.
constexpr std::array<std::string_view, Open_Cut_Group_Count> Caption_Prefixes = {
    "１）小口径　新設詳細設計 ", "１）小口径　新設簡易設計 ", "１）小口径　布設替詳細設計 ",
    "１）大口径　詳細設計 "};
constexpr std::string_view Caption_Text = "補正・作業項目入力";

// The order must follow the correction elements from Region on, since combo i is shown from and
// stored in Region + i.
constexpr std::array<Difficulty, 4> Difficulties = {{{"１．地域環境", Region_Choices},
                                                     {"２．道路幅員", Road_Width_Choices},
                                                     {"３．埋設物", Buried_Choices},
                                                     {"４．土　質", Soil_Choices}}};

std::size_t At(int j, C m) {
    return static_cast<std::size_t>(Correction_Place(j, m));
}

}  // namespace

Data_suido_kaisaku_hosei::Data_suido_kaisaku_hosei(Global_Block& g, QPushButton* row_button, QWidget* parent)
    : QDialog(parent), g_(g), k_(g.Hosei_Row_Index), row_button_(row_button) {
    setObjectName("Data_suido_kaisaku_hosei");
    setWindowTitle(Q(Caption_Text));
    setWindowModality(Qt::WindowModal);
    // The dialog deletes itself once closed, which clears the opening form's QPointer and lets
    // another row's button open one.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* page = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    columns->addWidget(Make_Difficulty_Frame(this, Difficulties, combo6_));
    QGroupBox* right = Make_Check_Frame(this, "２）作業項目", "Check4", 0, Open_Cut_Steps, check4_);
    for (QCheckBox* box : check4_) box->setChecked(true);
    columns->addWidget(right);
    page->addLayout(columns);

    text2_ = Make_Number(this, "Text2", 2);
    page->addWidget(Make_Projects_Frame(this, text2_));
    check2_ = Make_Check(this, "Check2", 0, "３）土工事を伴わない　（基本歩掛り　80%）");
    page->addWidget(check2_);
    auto* piping = new QHBoxLayout;
    check1_ = Make_Check(this, "Check1", -1, "４）仮設配管補正延長");
    text1_ = Make_Number(this, "Text1", -1);
    text1_->setMaximumWidth(80);
    label2_ = Make_Label(this, "(m)");
    label2_->setObjectName("Label2");
    piping->addWidget(check1_);
    piping->addWidget(text1_);
    piping->addWidget(label2_);
    piping->addStretch(1);
    page->addLayout(piping);
    for (QWidget* w : std::initializer_list<QWidget*>{check1_, text1_, label2_}) w->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    constexpr std::string_view captions[] = {"Ｏ　　Ｋ", "キャンセル"};
    for (int i = 0; i < 2; ++i) {
        command1_[static_cast<std::size_t>(i)] =
            Make_Button(this, Element_Name("Command1", i).toStdString(), captions[i]);
        connect(Command1(i), &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        buttons->addWidget(Command1(i));
    }
    platform::Stores_Figures(Command1(0));
    page->addLayout(buttons);

    // Form_Load: the caption, the temporary piping of a relaying row, the remembered work steps, the row.
    const Open_Cut_Group& group = Group_Of_Button(k_);
    // Rows count from 1 within a group of eight: button 17 = 2 * 8 + 1 is row 2 of the third
    // group.
    const int n = Row_Of_Button(k_);
    setWindowTitle(Q(Caption_Prefixes[static_cast<std::size_t>(group.id)]) +
                   QString::fromStdString(common::Str_Text(n)) + ")" + Q(Caption_Text));
    if (group.relaying)
        for (QWidget* w : std::initializer_list<QWidget*>{label2_, text1_, check1_}) w->show();
    const auto& memory = g_.Hosei_Work_Items;
    // A sum of 0 counts as nothing remembered, so the ticks set above stay on.
    if (std::accumulate(memory.begin(), memory.end(), 0) > 0)
        for (int i = 0; i < Open_Cut_Work_Steps; ++i)
            Data_Entry_Form::Set_Check(Check4(i), memory[static_cast<std::size_t>(i)]);
    // Comes last, so that a confirmed row's own steps replace the remembered ones.
    if (g_.Project_State == 2) Exit_Data();
}

void Data_suido_kaisaku_hosei::Exit_Data() {
    const auto& r = g_.SUIDO_KAISAKU2;
    const Open_Cut_Group& group = Group_Of_Button(k_);
    const int j = Row_Of_Button(k_);
    const bool confirmed = Open_Cut_Value(r, group.id, group.Confirm_Element(j)) == 1;
    // An unconfirmed row starts from the corrections of the row before it: row 4 shows those of
    // row 3. Row 1 has none before it and shows its own. The work steps are not taken from that
    // earlier row; they stay as remembered.
    const int s = confirmed || j == 1 ? j : j - 1;
    if (confirmed)
        for (int i = 1; i <= Open_Cut_Work_Steps; ++i)
            Data_Entry_Form::Set_Check(Check4(i - 1), Open_Cut_Value(r, group.id, group.Work_Element(j, i)));
    const Doubles<80>& c = Open_Cut_Corrections(r, group.id);
    for (int i = 0; i < 4; ++i)
        Data_Entry_Form::Set_List_Index(Combo6(i), c[At(s, static_cast<C>(static_cast<int>(C::Region) + i))]);
    text2_->setText(Data_Entry_Form::Number_Text(c[At(s, C::Projects)]));
    Data_Entry_Form::Set_Check(check2_, c[At(s, C::No_Earthwork)]);
    if (group.relaying) {
        Data_Entry_Form::Set_Check(check1_, c[At(s, C::Temporary_Piping)]);
        text1_->setText(Data_Entry_Form::Number_Text(c[At(s, C::Piping_Length)]));
    }
}

// Writes to the dialog's own row j even if Exit_Data showed the row before, so the accepted
// figures become this row's.
void Data_suido_kaisaku_hosei::Store() {
    auto& r = g_.SUIDO_KAISAKU2;
    const Open_Cut_Group& group = Group_Of_Button(k_);
    const int j = Row_Of_Button(k_);
    for (int i = 1; i <= Open_Cut_Work_Steps; ++i)
        Set_Open_Cut_Value(r, group.id, group.Work_Element(j, i),
                           Data_Entry_Form::Check_Value(Check4(i - 1)) != 0 ? 1 : 0);
    Doubles<80>& c = Open_Cut_Corrections(r, group.id);
    for (int i = 0; i < 4; ++i)
        c[At(j, static_cast<C>(static_cast<int>(C::Region) + i))] = Data_Entry_Form::List_Index(Combo6(i));
    c[At(j, C::Projects)] = Data_Entry_Form::Text_Number(text2_);
    c[At(j, C::No_Earthwork)] = Data_Entry_Form::Check_Value(check2_) != 0 ? 1 : 0;
    // Other groups hide these two controls, so their elements are left alone.
    if (group.relaying) {
        c[At(j, C::Temporary_Piping)] = Data_Entry_Form::Check_Value(check1_) != 0 ? 1 : 0;
        c[At(j, C::Piping_Length)] = Data_Entry_Form::Text_Number(text1_);
    }
    // With this mark Exit_Data next reads the row itself, its steps included.
    Set_Open_Cut_Value(r, group.id, group.Confirm_Element(j), 1);
    for (int i = 0; i < Open_Cut_Work_Steps; ++i)
        g_.Hosei_Work_Items[static_cast<std::size_t>(i)] = Data_Entry_Form::Check_Value(Check4(i));
}

void Data_suido_kaisaku_hosei::Command1_Click(int index) {
    if (index == 0) {
        // A text refused now stops OK: nothing is stored and the dialog stays on the box.
        if (!platform::Settle_Number_Boxes(this)) return;
        // Stored before accept, because the opening form answers the accepted signal with
        // Mark_Rows, which reads these steps back from the record.
        Store();
        accept();
        // Qt puts off the deletion until control returns to the event loop, so the member can
        // still be read after accept.
        if (row_button_) row_button_->setText("入力済");
    } else if (index == 1) {
        reject();
    }
}

}  // namespace valkaro::suido
