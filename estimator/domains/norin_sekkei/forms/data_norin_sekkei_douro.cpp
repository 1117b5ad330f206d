/*
 * Builds the entry page for farm-road planning and moves its values between the widgets and the
 * record NSEKI_DOU of the global block. The constructor creates the widgets, fills the lists and
 * connects the signals; Exit_Data then shows the record in them, and Save_Data writes them back.
 * The two must agree on the record's element numbers. The design stage also decides whether step
 * 1-18 can be edited.
 */
#include "estimator/domains/norin_sekkei/forms/data_norin_sekkei_douro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "estimator/domains/norin_sekkei/forms/norin_sekkei_form_kit.h"
#include "estimator/domains/norin_sekkei/norin_sekkei_names.h"

namespace valkaro::norin_sekkei {

namespace {

constexpr std::string_view Path[] = {Norin, Nseke, "ae2n"};
constexpr app::Data_Form_Spec Spec =
    Agri_Spec("Data_norin_sekkei_douro", "農林　農道　道路計画・道路トンネル", "ae2n", Path, "", "", {});

// The record keeps which entry is selected, not the factor in its text, so reordering these
// entries would change what stored records mean.
constexpr std::string_view Terrains[] = {"平坦地=0.7", "山地等=1.2", "丘陵地=1.0"};
constexpr std::string_view Lanes[] = {"2車線以上=1.0", "1車線 =0.9"};
// Compared with the combo's index, which counts from 0, so 2 is the third stage.
constexpr int Detailed_Stage = 2;

// Step 1-n is box n − 1 and element 3 + n of Val.
constexpr std::string_view Steps[Data_norin_sekkei_douro::Step_Count] = {"1-1)現地調査",
                                                                         "1-2)線形計画・設計基本方針",
                                                                         "1-3)平面計画",
                                                                         "1-4)縦横断計画",
                                                                         "1-5)構造物計画",
                                                                         "1-6)交差点計画",
                                                                         "1-7)縦平面図作成",
                                                                         "1-8)横断面設計図作成",
                                                                         "1-9)土積図作成",
                                                                         "1-10)土量配分計画",
                                                                         "1-11)舗装計画・設計図作成",
                                                                         "1-12)付帯構造物設計図作成",
                                                                         "1-13)排水計画、設計",
                                                                         "1-14)土工・法面工等数量計算",
                                                                         "1-15)付帯小構造物一式数量計算",
                                                                         "1-16)概算工事費積算",
                                                                         "1-17)施工計画",
                                                                         "1-18)特別仕様書作成",
                                                                         "1-19)点検照査とりまとめ"};
// Box 0 goes to element 4 and box 18 to element 22. Element 23 holds the stage and 24 the
// previous-stage correction, so a twentieth step would run into the stage.
constexpr int First_Step_Element = 4;
constexpr int Left_Column_Steps = 10;

}  // namespace

Data_norin_sekkei_douro::Data_norin_sekkei_douro(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    auto* outer = new QGridLayout(b);
    outer->addWidget(Make_Label(b, "１．農　道"), 0, 0);
    QGroupBox* panel = Make_Frame(b, "Frame1", "");
    outer->addWidget(panel, 1, 0);
    // The empty row 2 and column 1 take up the spare space, which keeps the panel at the top left.
    outer->setRowStretch(2, 1);
    outer->setColumnStretch(1, 1);

    check1_ = Make_Check(panel, "Check1", 0, "１）道路計画");
    stage_ = Make_Combo(panel, "Combo3", 0, Design_Stages);
    terrain_ = Make_Combo(panel, "Combo1", 0);
    lanes_ = Make_Combo(panel, "Combo2", 0);
    length_ = Make_Number(panel, "Text1", 0);
    check4_ = Make_Check(panel, "Check4", -1, "前段設計補正（実施設計）");
    command2_ = Make_Button(panel, "Command2", "全チェック");
    // The boxes must exist before the layout, the enabling of step 1-18 and the check-all button
    // below, which all use them.
    for (int i = 0; i < Step_Count; ++i)
        check2_[static_cast<std::size_t>(i)] = Make_Check(panel, "Check2", i, Steps[i]);

    auto* grid = new QGridLayout(panel);
    // The counter moves on only with the last widget of a grid row, so widgets sharing a row must
    // stay together, in this order.
    int row = 0;
    grid->addWidget(check1_, row++, 0, 1, 4);
    grid->addWidget(Make_Label(panel, "種　　類"), row, 0);
    grid->addWidget(stage_, row, 1);
    grid->addWidget(Make_Label(panel, "車線数"), row, 2);
    grid->addWidget(lanes_, row++, 3);
    grid->addWidget(Make_Label(panel, "地　　形"), row, 0);
    grid->addWidget(terrain_, row, 1);
    grid->addWidget(Make_Label(panel, "延長（ｋｍ）"), row, 2);
    grid->addWidget(length_, row++, 3);
    grid->addWidget(check4_, row++, 2, 1, 2);
    grid->addWidget(command2_, row++, 0);
    const int first_step_row = row;
    for (int i = 0; i < Step_Count; ++i) {
        const bool left = i < Left_Column_Steps;
        // The steps start at grid row 5. Box 9 (step 1-10) lands in row 14 on the left, and box 10
        // (step 1-11) starts again at row 5 in column 2.
        grid->addWidget(Check2(i), first_step_row + (left ? i : i - Left_Column_Steps), left ? 0 : 2, 1, 2);
    }
    grid->setColumnStretch(4, 1);

    // The terrain and lanes lists are filled at load; the stage list comes with the form.
    Fill_List(terrain_, Terrains);
    Fill_List(lanes_, Lanes);
    // Set by hand because the stage combo was created before its signal is connected below, so
    // nothing has called Stage_Click yet.
    Check2(Stage_Step)->setEnabled(false);
    // A stage chosen by the estimator or by the load step switches step 1-18.
    connect(stage_, &QComboBox::currentIndexChanged, this, [this](int index) { Stage_Click(index); });
    // The button only sets ticks and never clears them, so a second press changes nothing.
    connect(command2_, &QPushButton::clicked, this, [this] {
        // Every step, step 1-18 also while it is disabled; nothing else changes and nothing is stored.
        for (QCheckBox* box : check2_) box->setChecked(true);
    });
    Select_All_On_Focus(length_);
}

// An empty selection arrives as index -1 and disables the step, like the earlier stages.
void Data_norin_sekkei_douro::Stage_Click(int index) {
    // Disabling keeps the tick, which is stored at any stage.
    Check2(Stage_Step)->setEnabled(index == Detailed_Stage);
}

// The planning tick is written first because the test further down reads it back from the record.
// The step ticks and the correction tick are stored whether or not planning is ticked; without it,
// elements 1, 2, 3 and 23 keep their previous values.
void Data_norin_sekkei_douro::Save_Data() {
    auto& r = g_.NSEKI_DOU;
    r.I1[1] = Check_Value(check1_);
    for (int n = 0; n < Step_Count; ++n)
        r.D1[static_cast<std::size_t>(First_Step_Element + n)] = Check_Value(Check2(n));
    r.D1[24] = Check_Value(check4_);
    // Stage, terrain, lanes and length are stored only while road planning is ticked.
    if (r.I1[1] == 1) {
        r.D1[1] = List_Index(terrain_);
        r.D1[2] = List_Index(lanes_);
        r.D1[3] = Text_Number(length_);
        r.D1[23] = List_Index(stage_);
    }
}

// Counterpart of Save_Data: fills the widgets from the record. With planning unticked, the lists
// and the length are left as they are, although the record may still hold older values for them.
void Data_norin_sekkei_douro::Exit_Data() {
    const auto& r = g_.NSEKI_DOU;
    Set_Check(check1_, r.I1[1]);
    for (int n = 0; n < Step_Count; ++n)
        Set_Check(Check2(n), r.D1[static_cast<std::size_t>(First_Step_Element + n)]);
    Set_Check(check4_, r.D1[24]);
    if (r.I1[1] == 1) {
        Set_List_Index(terrain_, r.D1[1]);
        Set_List_Index(lanes_, r.D1[2]);
        length_->setText(Number_Text(r.D1[3]));
        Set_List_Index(stage_, r.D1[23]);
    }
    // Qt signals only a real change of index, and the stage list is not touched while planning is
    // unticked, so Stage_Click may not have run. The state is therefore taken directly from the
    // stored stage.
    Check2(Stage_Step)->setEnabled(r.D1[23] >= Detailed_Stage);
}

}  // namespace valkaro::norin_sekkei
