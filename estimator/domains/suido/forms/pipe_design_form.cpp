/*
 * Builds the two-column page that the pipe design forms have in common and moves its shared
 * controls to and from a record. The constructor takes captions and list sizes from the layout it
 * is given; the sizes of check4_ and combo6_ set there later decide how many places Save_Shared
 * and Exit_Shared cover. The meetings, rate and planned projects boxes are made here, but the
 * derived form must store and show them.
 */
#include "estimator/domains/suido/forms/pipe_design_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace valkaro::suido {

Pipe_Design_Form::Pipe_Design_Form(Global_Block& g, const app::Data_Form_Spec& spec,
                                   const Pipe_Design_Layout& layout, QWidget* parent)
    : app::Data_Form_Protocol(g, spec, parent) {
    QWidget* b = Body();
    Button_Bar()->hide();
    auto* page = new QVBoxLayout(b);
    page->addWidget(Make_Label(b, layout.heading));
    QGroupBox* frame = Make_Frame(b, "Frame1", "");
    auto* columns = new QGridLayout(frame);

    auto* left = new QGridLayout;
    int row = 0;
    check1_[0] = Make_Check(frame, "Check1", 0, layout.design_caption);
    left->addWidget(check1_[0], row++, 0, 1, 2);
    for (int i = 0; i < 2; ++i) {
        QLineEdit*& box = text1_[static_cast<std::size_t>(i)];
        box = Make_Number(frame, "Text1", i);
        box->setMaximumWidth(100);
        left->addWidget(Make_Label(frame, layout.counts[static_cast<std::size_t>(i)]), row, 0);
        left->addWidget(box, row++, 1);
    }
    check4_.resize(layout.steps.size());
    left->addWidget(Make_Check_Frame(frame, "作業項目", "Check4", 0, layout.steps, check4_), row++, 0, 1, 2);
    // Opening state of a new record; Exit_Shared leaves it alone while the design is not ticked.
    for (QCheckBox* box : check4_) box->setChecked(true);
    check1_[1] = Make_Check(frame, "Check1", 1, "設計協議　回数");
    // All three are made under the frame first; the row and projects helpers below then move them
    // to their own parents.
    for (int i = 0; i < 3; ++i) text2_[static_cast<std::size_t>(i)] = Make_Number(frame, "Text2", i);
    text2_[1]->setText(Q(layout.rate_text));
    left->addWidget(Make_Meeting_Rate_Row(frame, check1_[1], text2_[0], text2_[1]), row++, 0, 1, 2);
    left->setRowStretch(row, 1);
    columns->addLayout(left, 0, 0);

    QGroupBox* corrections = Make_Frame(frame, "Frame3", "補　正");
    corrections_frame_ = corrections;
    corrections_ = new QVBoxLayout(corrections);
    // Make_Difficulty_Frame stops at the shorter of the two lists, so without this size no combo
    // box would be made.
    combo6_.resize(layout.difficulties.size());
    corrections_->addWidget(Make_Difficulty_Frame(corrections, layout.difficulties, combo6_));
    corrections_->addWidget(Make_Projects_Frame(corrections, text2_[2]));
    columns->addWidget(corrections, 0, 1);
    columns->setColumnStretch(2, 1);
    page->addWidget(frame);
    page->addStretch(1);

    Set_Entry_Order({text1_[0], text1_[1], text2_[0], text2_[1], text2_[2]});
}

void Pipe_Design_Form::Save_Shared(Record_IDD<10, 25, 20>& r) const {
    Store_Ticks(std::span<QCheckBox* const>(check1_), r.I1, 1);
    for (int i = 0; i < 2; ++i)
        r.D1[static_cast<std::size_t>(i + 1)] = Text_Number(text1_[static_cast<std::size_t>(i)]);
    // Steps take consecutive places from 16: the shield form's nine fill 16 to 24.
    Store_Ticks(std::span<QCheckBox* const>(check4_), r.D1, 16);
    // Condition 0 is left out; the number of combo boxes decides where the derived form's own
    // conditions may begin.
    for (std::size_t i = 0; i < combo6_.size(); ++i) r.D2[i + 1] = List_Index(combo6_[i]);
}

void Pipe_Design_Form::Exit_Shared(const Record_IDD<10, 25, 20>& r) {
    Show_Ticks(std::span<QCheckBox* const>(check1_), r.I1, 1);
    if (r.I1[1] == 1) {
        for (int i = 0; i < 2; ++i)
            text1_[static_cast<std::size_t>(i)]->setText(Number_Text(r.D1[static_cast<std::size_t>(i + 1)]));
        Show_Ticks(std::span<QCheckBox* const>(check4_), r.D1, 16);
    }
    for (std::size_t i = 0; i < combo6_.size(); ++i) Set_List_Index(combo6_[i], r.D2[i + 1]);
}

}  // namespace valkaro::suido
