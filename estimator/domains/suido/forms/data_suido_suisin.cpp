/*
 * Adds the tick for work without earthwork to the shared pipe design form and moves the jacking
 * entries to and from SUIDO_SUISIN. The base class builds the common controls from Layout and
 * handles their common places through Save_Shared and Exit_Shared.
 */
#include "estimator/domains/suido/forms/data_suido_suisin.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "estimator/domains/suido/suido_lists.h"

namespace valkaro::suido {

namespace {

constexpr std::string_view Path[] = {"suidou", "ad3"};
constexpr app::Data_Form_Spec Spec = Water_Form_Spec("Data_suido_suisin", "推進工法", Path);

// Four choices take conditions 1 to 4, so this form's own conditions start at 5; a fifth choice
// would overwrite the planned projects.
constexpr Difficulty Difficulties[] = {{"１．地域環境", Region_Choices},
                                       {"２．道路幅員", Road_Width_Choices},
                                       {"３．埋設物", Buried_Choices},
                                       {"４．土　質", Jacking_Soil_Choices}};
constexpr Pipe_Design_Layout Layout{
    "１．水道設計　推進工法", "１）推進工法", {"箇所数", "立坑数"}, Jacking_Steps, "30", Difficulties};

}  // namespace

Data_suido_suisin::Data_suido_suisin(Global_Block& g, QWidget* parent)
    : Pipe_Design_Form(g, Spec, Layout, parent) {
    check2_ = Make_Check(Corrections_Frame(), "Check2", 0, "３）土工事を伴わない　（基本歩掛り　80%）");
    Corrections()->addWidget(check2_);
    Corrections()->addStretch(1);
}

// After the shared part come planned projects 5, no earthwork 6, meetings 7 and rate 8. Exit_Data
// reads the same places, so the two must change together.
void Data_suido_suisin::Save_Data() {
    auto& r = g_.SUIDO_SUISIN;
    Save_Shared(r);
    r.D2[5] = Text_Number(text2_[2]);
    r.D2[6] = Check_Value(check2_);
    r.D2[7] = Text_Number(text2_[0]);
    r.D2[8] = Text_Number(text2_[1]);
}

void Data_suido_suisin::Exit_Data() {
    const auto& r = g_.SUIDO_SUISIN;
    Exit_Shared(r);
    // The figures of a stored record as it holds them, 0 too; a new one's opening texts.
    const bool stored = Shows_Stored(r.I1, r.D1, r.D2);
    Show_Figure(text2_[2], r.D2[5], stored);
    Set_Check(check2_, r.D2[6]);
    Show_Figure(text2_[0], r.D2[7], stored);
    Show_Figure(text2_[1], r.D2[8], stored);
}

}  // namespace valkaro::suido
