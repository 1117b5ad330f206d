#include "estimator/domains/suido/forms/data_suido_suisin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "estimator/domains/suido/forms/suido_form_kit.h"
#include "estimator/domains/suido/suido_lists.h"

namespace valkaro::suido {

namespace {

constexpr std::string_view Path[] = {"suidou", "ad3"};
constexpr app::Data_Form_Spec Spec{.form = "Data_suido_suisin",
                                   .caption = "推進工法",
                                   .key = "ad3",
                                   .tree_path = Path,
                                   .next = "",
                                   .back = "",
                                   .buttons = {},
                                   .narrow_width = 16000,
                                   .save_before_unmark = true};

constexpr std::array<Difficulty, 4> Difficulties = {{{"１．地域環境", Region_Choices},
                                                     {"２．道路幅員", Road_Width_Choices},
                                                     {"３．埋設物", Buried_Choices},
                                                     {"４．土　質", Jacking_Soil_Choices}}};

}  // namespace

Data_suido_suisin::Data_suido_suisin(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    Button_Bar()->hide();
    auto* page = new QVBoxLayout(b);
    page->addWidget(Make_Label(b, "１．水道設計　推進工法"));
    QGroupBox* frame = Make_Frame(b, "Frame1", "");
    auto* columns = new QGridLayout(frame);

    auto* left = new QGridLayout;
    int row = 0;
    check1_[0] = Make_Check(frame, "Check1", 0, "１）推進工法");
    left->addWidget(check1_[0], row++, 0, 1, 2);
    constexpr std::string_view counts[] = {"箇所数", "立坑数"};
    for (int i = 0; i < 2; ++i) {
        text1_[static_cast<std::size_t>(i)] = Make_Text(frame, "Text1", i);
        text1_[static_cast<std::size_t>(i)]->setMaximumWidth(100);
        left->addWidget(Make_Label(frame, counts[i]), row, 0);
        left->addWidget(text1_[static_cast<std::size_t>(i)], row++, 1);
    }
    QGroupBox* steps = Make_Check_Frame(frame, "作業項目", "Check4", 0, Jacking_Steps, check4_);
    for (QCheckBox* box : check4_) box->setChecked(true);
    left->addWidget(steps, row++, 0, 1, 2);
    check1_[1] = Make_Check(frame, "Check1", 1, "設計協議　回数");
    for (int i = 0; i < 3; ++i) text2_[static_cast<std::size_t>(i)] = Make_Text(frame, "Text2", i);
    text2_[1]->setText("30");
    left->addWidget(Make_Meeting_Rate_Row(frame, check1_[1], text2_[0], text2_[1]), row++, 0, 1, 2);
    left->setRowStretch(row, 1);
    columns->addLayout(left, 0, 0);

    QGroupBox* corrections = Make_Frame(frame, "Frame3", "補　正");
    auto* right = new QVBoxLayout(corrections);
    right->addWidget(Make_Difficulty_Frame(corrections, Difficulties, combo6_));
    right->addWidget(Make_Projects_Frame(corrections, text2_[2]));
    check2_ = Make_Check(corrections, "Check2", 0, "３）土工事を伴わない　（基本歩掛り　80%）");
    right->addWidget(check2_);
    right->addStretch(1);
    columns->addWidget(corrections, 0, 1);
    columns->setColumnStretch(2, 1);
    page->addWidget(frame);
    page->addStretch(1);

    Set_Entry_Order({text1_[0], text1_[1], text2_[0], text2_[1], text2_[2]});
}

void Data_suido_suisin::Save_Data() {
    auto& r = g_.SUIDO_SUISIN;
    for (int i = 0; i < 2; ++i)
        r.I1[static_cast<std::size_t>(i + 1)] = Check_Value(check1_[static_cast<std::size_t>(i)]);
    for (int i = 0; i < 2; ++i)
        r.D1[static_cast<std::size_t>(i + 1)] = Text_Number(text1_[static_cast<std::size_t>(i)]);
    Store_Ticks(std::span<QCheckBox* const>(check4_), r.D1, 16);
    for (int i = 0; i < 4; ++i)
        r.D2[static_cast<std::size_t>(i + 1)] = List_Index(combo6_[static_cast<std::size_t>(i)]);
    r.D2[5] = Text_Number(text2_[2]);
    r.D2[6] = Check_Value(check2_);
    r.D2[7] = Text_Number(text2_[0]);
    r.D2[8] = Text_Number(text2_[1]);
}

void Data_suido_suisin::Exit_Data() {
    const auto& r = g_.SUIDO_SUISIN;
    for (int i = 0; i < 2; ++i)
        Set_Check(check1_[static_cast<std::size_t>(i)], r.I1[static_cast<std::size_t>(i + 1)]);
    if (r.I1[1] == 1) {
        for (int i = 0; i < 2; ++i)
            text1_[static_cast<std::size_t>(i)]->setText(Number_Text(r.D1[static_cast<std::size_t>(i + 1)]));
        Show_Ticks(std::span<QCheckBox* const>(check4_), r.D1, 16);
    }
    for (int i = 0; i < 4; ++i)
        Set_List_Index(combo6_[static_cast<std::size_t>(i)], r.D2[static_cast<std::size_t>(i + 1)]);
    Show_Positive(text2_[2], r.D2[5]);
    Set_Check(check2_, r.D2[6]);
    Show_Positive(text2_[0], r.D2[7]);
    Show_Positive(text2_[1], r.D2[8]);
}

}  // namespace valkaro::suido
