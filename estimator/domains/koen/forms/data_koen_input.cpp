/*
 * Lets the user choose the park, its area and terrain, the phases and tasks ordered and two
 * corrections, and keeps them in KOEN_INPUT1. The constructor builds and lays out the boxes,
 * Exit_Data fills them from the record and Save_Data writes them back. The parks generator reads
 * the same record by slot number, so the slots used here and there must change together. A change
 * of park kind takes effect at once, through Park_Kind_Rule, and also touches the record.
 */
#include "estimator/domains/koen/forms/data_koen_input.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "estimator/app/form_kit.h"
#include "estimator/domains/koen/koen_names.h"

namespace valkaro::koen {

namespace {

using namespace app;

constexpr std::string_view Path[] = {"koen", "ak2"};
constexpr Data_Form_Spec Spec{.form = "Data_koen_input",
                              .caption = "公園業務　データ入力",
                              .key = "ak2",
                              .tree_path = Path,
                              .next = "",
                              .back = "Data_koen_jyoken",
                              .buttons = Four_Buttons,
                              .narrow_width = 16000,
                              .save_before_unmark = true};

// The position in this list is what gets stored, and Koen_Henka_Terrain turns it into the rate: 0,
// 1 and 2 must stay in this order. The figures in the texts are for display only.
constexpr std::string_view Terrains[] = {"平　地 1.0", "丘陵地 1.1", "山　地 1.2"};

// The names keep the order of Park_Kinds, because the chosen position is stored as the kind and
// later used as an index into that table.
std::array<std::string_view, 5> Kind_Names() {
    std::array<std::string_view, 5> names{};
    for (std::size_t k = 0; k < names.size(); ++k) names[k] = Park_Kinds[k].name;
    return names;
}

// A phase's tasks in columns of three rows.
QGroupBox* Phase_Frame(QWidget* parent, int index, QCheckBox* phase, std::span<QCheckBox* const> tasks) {
    QGroupBox* f = Make_Frame(parent, Element_Name("Frame2", index).toStdString(), "");
    auto* grid = new QGridLayout(f);
    grid->addWidget(phase, 0, 0, 1, 3);
    for (std::size_t t = 0; t < tasks.size(); ++t)
        grid->addWidget(tasks[t], 1 + static_cast<int>(t % 3), static_cast<int>(t / 3));
    return f;
}

}  // namespace

Data_koen_input::Data_koen_input(Global_Block& g, QWidget* parent) : Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    check1_ = Make_Check(b, "Check1", -1, "１）公園種別");
    combo1_ = Make_Combo(b, "Combo1", -1, Kind_Names());
    combo2_ = Make_Combo(b, "Combo2", -1, Terrains);
    check2_ = Make_Check(b, "Check2", -1, " ５）資料の提供あり");
    check4_ = Make_Check(b, "Check4", -1, " ６）整備水準による補正");
    // Index 0 is the area, 1 the maintenance-level percentage and 2 the data reduction.
    for (int i = 0; i < 3; ++i) {
        text1_[static_cast<std::size_t>(i)] = Make_Text(b, "Text1", i);
        Take_Numbers(text1_[static_cast<std::size_t>(i)]);
        check3_[static_cast<std::size_t>(i)] = Make_Check(b, "Check3", i, Phase_Names[static_cast<std::size_t>(i)]);
    }
    for (int t = 0; t < 7; ++t) check5_[static_cast<std::size_t>(t)] = Make_Check(b, "Check5", t, Plan_Tasks[static_cast<std::size_t>(t)]);
    for (int t = 0; t < 6; ++t) {
        check6_[static_cast<std::size_t>(t)] = Make_Check(b, "Check6", t, Basic_Design_Tasks[static_cast<std::size_t>(t)]);
        check7_[static_cast<std::size_t>(t)] = Make_Check(b, "Check7", t, Detailed_Design_Tasks[static_cast<std::size_t>(t)]);
    }

    auto* grid = new QGridLayout(b);
    grid->addWidget(Make_Label(b, "Ⅰ．作業項目の選択"), 0, 0, 1, 4);
    grid->addWidget(check1_, 1, 0);
    grid->addWidget(combo1_, 1, 1);
    grid->addWidget(Make_Label(b, "２）面　積"), 2, 0);
    grid->addWidget(text1_[0], 2, 1);
    grid->addWidget(Make_Label(b, "（ha）"), 2, 2);
    grid->addWidget(Make_Label(b, "３）地　形"), 3, 0);
    grid->addWidget(combo2_, 3, 1);
    auto* corrections = new QWidget(b);
    auto* c = new QGridLayout(corrections);
    c->setContentsMargins(0, 0, 0, 0);
    c->addWidget(check2_, 0, 0, 1, 3);
    c->addWidget(Make_Label(corrections, "軽減率"), 1, 0);
    c->addWidget(text1_[2], 1, 1);
    c->addWidget(check4_, 2, 0, 1, 3);
    c->addWidget(text1_[1], 3, 1);
    c->addWidget(Make_Label(corrections, "（％）"), 3, 2);
    grid->addWidget(corrections, 1, 3, 3, 1);
    grid->addWidget(Make_Label(b, "４）発注項目"), 4, 0, 1, 4);
    auto* phases = new QWidget(b);
    auto* p = new QVBoxLayout(phases);
    p->setContentsMargins(0, 0, 0, 0);
    p->addWidget(Phase_Frame(phases, 0, check3_[0], check5_));
    p->addWidget(Phase_Frame(phases, 1, check3_[1], check6_));
    p->addWidget(Phase_Frame(phases, 2, check3_[2], check7_));
    grid->addWidget(phases, 5, 0, 1, 4);
    grid->addWidget(Button_Bar(), 6, 3, Qt::AlignRight);
    grid->setRowStretch(7, 1);
    grid->setColumnStretch(4, 1);

    // The order follows the layout, where the reduction stands above the maintenance level, and
    // not the array index.
    Set_Entry_Order({text1_[0], text1_[2], text1_[1]});
    connect(combo1_, &QComboBox::currentIndexChanged, this, [this] { Park_Kind_Rule(); });
}

// With nothing chosen the index is -1, which counts as below 3, so the detailed design stays
// visible.
void Data_koen_input::Park_Kind_Rule() {
    const int kind = combo1_->currentIndex();
    const bool detailed = kind < 3;
    check3_[2]->setVisible(detailed);
    for (QCheckBox* box : check7_) box->setVisible(detailed);
    if (detailed) return;
    // Hiding a box does not untick it. A tick left on the hidden phase would be saved and counted
    // as an ordered phase, turning the generator's rate for two phases, 0.85, into the 0.8 for
    // three.
    check3_[2]->setChecked(false);
    for (QCheckBox* box : check7_) box->setChecked(false);
    g_.KOEN_INPUT1.D1[6] = 0;
}

// Slots 4 to 6 take the phases, 11 to 17 the tasks of the first, 18 to 23 those of the second and
// 24 to 29 those of the third, as the generator's task lookup expects.
void Data_koen_input::Save_Data() {
    auto& r = g_.KOEN_INPUT1;
    auto& d = r.D1;
    r.I1[1] = Check_Value(check1_);
    d[7] = Check_Value(check2_);
    d[8] = Check_Value(check4_);
    for (int i = 0; i < 3; ++i) d[static_cast<std::size_t>(4 + i)] = Check_Value(check3_[static_cast<std::size_t>(i)]);
    d[2] = Text_Number(text1_[0]);
    d[9] = Text_Number(text1_[1]);
    d[10] = Text_Number(text1_[2]);
    d[1] = List_Index(combo1_);
    d[3] = List_Index(combo2_);
    for (int t = 0; t < 7; ++t) d[static_cast<std::size_t>(11 + t)] = Check_Value(check5_[static_cast<std::size_t>(t)]);
    for (int t = 0; t < 6; ++t) {
        d[static_cast<std::size_t>(18 + t)] = Check_Value(check6_[static_cast<std::size_t>(t)]);
        d[static_cast<std::size_t>(24 + t)] = Check_Value(check7_[static_cast<std::size_t>(t)]);
    }
}

// Loads the form from the record, the reverse of Save_Data.
void Data_koen_input::Exit_Data() {
    const auto& r = g_.KOEN_INPUT1;
    const auto& d = r.D1;
    Set_Check(check1_, r.I1[1]);
    Set_Check(check2_, d[7]);
    Set_Check(check4_, d[8]);
    // The phase ticks are set before Park_Kind_Rule runs below, so that the rule can still take
    // away a stored third phase that the kind does not have.
    for (int i = 0; i < 3; ++i) Set_Check(check3_[static_cast<std::size_t>(i)], d[static_cast<std::size_t>(4 + i)]);
    // Ticked, the boxes show their figures, 0 too; unticked, what they hold above 0. The lists show their
    // choices either way where the record holds anything, so that leaving the form keeps them (a new
    // project's unticked work shows none).
    if (r.I1[1] == 1 || !Holds_Nothing(r.I1, r.D1)) {
        Set_List_Index(combo1_, d[1]);
        // Called directly because the list signals only a change of index; choosing the entry
        // already shown would leave the rule unapplied.
        Park_Kind_Rule();
        Set_List_Index(combo2_, d[3]);
    }
    if (r.I1[1] == 1) {
        text1_[0]->setText(Number_Text(d[2]));
        text1_[1]->setText(Number_Text(d[9]));
        text1_[2]->setText(Number_Text(d[10]));
    } else {
        Show_Positive(text1_[0], d[2]);
        Show_Positive(text1_[1], d[9]);
        Show_Positive(text1_[2], d[10]);
    }
    for (int t = 0; t < 7; ++t) Set_Check(check5_[static_cast<std::size_t>(t)], d[static_cast<std::size_t>(11 + t)]);
    for (int t = 0; t < 6; ++t) {
        Set_Check(check6_[static_cast<std::size_t>(t)], d[static_cast<std::size_t>(18 + t)]);
        Set_Check(check7_[static_cast<std::size_t>(t)], d[static_cast<std::size_t>(24 + t)]);
    }
}

}  // namespace valkaro::koen
