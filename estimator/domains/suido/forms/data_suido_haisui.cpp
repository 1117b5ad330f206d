/*
 * Builds the input page for reservoir basic design and moves its values between the widgets and
 * the shared record g_.SUIDO_HAISUI. The constructor only lays out the widgets and sets opening
 * texts; Save_Data writes the widgets to the record, and Exit_Data, despite its name, fills the
 * widgets from it. Both address the record by fixed slot numbers, so a slot moved in one has to
 * move in the other, and in whatever else reads the record.
 */
#include "estimator/domains/suido/forms/data_suido_haisui.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "estimator/app/option_group.h"
#include "estimator/domains/suido/forms/suido_form_kit.h"
#include "estimator/domains/suido/suido_lists.h"

namespace valkaro::suido {

namespace {

constexpr std::string_view Path[] = {"suidou", "ad5"};
constexpr app::Data_Form_Spec Spec = Water_Form_Spec("Data_suido_haisui", "配水池 基本設計", Path);

}  // namespace

Data_suido_haisui::Data_suido_haisui(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    Button_Bar()->hide();
    auto* page = new QVBoxLayout(b);
    page->addWidget(Make_Label(b, "１．水道設計　配水池設計"));
    QGroupBox* frame = Make_Frame(b, "Frame1", "");
    auto* grid = new QGridLayout(frame);

    check1_[0] = Make_Check(frame, "Check1", 0, "配水池　実施設計（基本設計）");
    grid->addWidget(check1_[0], 0, 0, 1, 2);
    text1_ = Make_Number(frame, "Text1", 0);
    // Spans grid rows 1 to 4 in column 0, so the structure, kind and trade frames can stack beside
    // it in column 1; the meeting row therefore starts at 5.
    grid->addLayout(Make_Quantity_And_Steps(frame, "対象容量(m3)", text1_, 0, Reservoir_Basic_Steps, check4_),
                    1, 0, 4, 1);

    QGroupBox* structure = Make_Frame(frame, "", Structure_Type_Caption);
    auto* sh = new QHBoxLayout(structure);
    for (int i = 0; i < 3; ++i) {
        option1_[static_cast<std::size_t>(i)] = Make_Option(structure, "Option1", i, Structure_Types[i]);
        sh->addWidget(option1_[static_cast<std::size_t>(i)]);
    }
    sh->addStretch(1);
    grid->addWidget(structure, 1, 1);
    grid->addWidget(Make_Check_Frame(frame, "２）種　別", "Check2", 0, Reservoir_Kinds, check2_), 2, 1);
    grid->addWidget(Make_Check_Frame(frame, "３）工　種", "Check3", 0, Reservoir_Trades, check3_), 3, 1);

    check1_[1] = Make_Check(frame, "Check1", 1, "設計協議　回数");
    for (int i = 0; i < 2; ++i) text2_[static_cast<std::size_t>(i)] = Make_Number(frame, "Text2", i);
    // Opening rate for a new record; Exit_Data replaces it once a stored record is shown.
    text2_[1]->setText("40");
    grid->addWidget(Make_Meeting_Rate_Row(frame, check1_[1], text2_[0], text2_[1]), 5, 0, 1, 2);
    check1_[2] = Make_Check(frame, "Check1", 2, "現地調査");
    grid->addWidget(check1_[2], 6, 0, 1, 2);
    grid->setColumnStretch(2, 1);
    page->addWidget(frame);
    page->addStretch(1);

    Set_Entry_Order({text1_, text2_[0], text2_[1]});
}

void Data_suido_haisui::Save_Data() {
    auto& r = g_.SUIDO_HAISUI;
    // The last argument is the first slot used: the three main ticks go to I1[1] to I1[3], which
    // is why Exit_Data tests I1[1] for the design tick.
    Store_Ticks(std::span<QCheckBox* const>(check1_), r.I1, 1);
    r.D1[1] = Text_Number(text1_);
    Store_Ticks(std::span<QCheckBox* const>(check4_), r.D1, 16);
    // No structure chosen stores none (0): the estimate names it with the structure it priced, never 鋼製 in
    // silence.
    r.D2[1] = app::Option_Number(option1_);
    // Kinds start at D2[2] and trades at D2[5], leaving room for three kinds. A fourth would share
    // D2[5] with the first trade, and the trades' own limit is D2[8], the meeting count.
    Store_Ticks(std::span<QCheckBox* const>(check2_), r.D2, 2);
    Store_Ticks(std::span<QCheckBox* const>(check3_), r.D2, 5);
    r.D2[8] = Text_Number(text2_[0]);
    r.D2[9] = Text_Number(text2_[1]);
}

void Data_suido_haisui::Exit_Data() {
    const auto& r = g_.SUIDO_HAISUI;
    Show_Ticks(std::span<QCheckBox* const>(check1_), r.I1, 1);
    // Without the design tick the capacity and step boxes are left as they stand, whatever the
    // record holds for them.
    if (r.I1[1] == 1) {
        text1_->setText(Number_Text(r.D1[1]));
        Show_Ticks(std::span<QCheckBox* const>(check4_), r.D1, 16);
    }
    Show_Choice(option1_, r.D2[1]);
    Show_Ticks(std::span<QCheckBox* const>(check2_), r.D2, 2);
    Show_Ticks(std::span<QCheckBox* const>(check3_), r.D2, 5);
    // The meetings and the rate of a stored record as it holds them, 0 too; a new one's opening texts.
    const bool stored = Shows_Stored(r.I1, r.D1, r.D2);
    Show_Figure(text2_[0], r.D2[8], stored);
    Show_Figure(text2_[1], r.D2[9], stored);
}

}  // namespace valkaro::suido
