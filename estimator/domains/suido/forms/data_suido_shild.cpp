/*
 * Adds the shield method's own corrections to the shared pipe design form and moves them to and
 * from SUIDO_SHILD. The base class builds the common controls from Layout before this constructor
 * appends to the corrections column. Save_Data and Exit_Data leave the common places to
 * Save_Shared and Exit_Shared and handle the remaining conditions themselves, including the
 * meetings, rate and planned projects, whose boxes belong to the base but whose places differ from
 * form to form.
 */
#include "estimator/domains/suido/forms/data_suido_shild.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "estimator/app/option_group.h"
#include "estimator/domains/suido/suido_lists.h"

namespace valkaro::suido {

namespace {

constexpr std::string_view Path[] = {"suidou", "ad4"};
constexpr app::Data_Form_Spec Spec = Water_Form_Spec("Data_suido_shild", "シールド工法", Path);

// The order fixes the storage: these five go to conditions 1 to 5. A sixth entry would run into
// condition 6, which holds the planned projects.
constexpr Difficulty Difficulties[] = {{"１．地域環境", Shield_Region_Choices},
                                       {"２．土　　質", Shield_Soil_Choices},
                                       {"３．立杭方式", Shaft_Method_Choices},
                                       {"４．シールド方式", Shield_Method_Choices},
                                       {"５．その他", Shield_Other_Choices}};
constexpr Pipe_Design_Layout Layout{"１．水道設計　シールド工法",
                                    "１）シールド工法",
                                    {"箇所数", "延長(m)"},
                                    Shield_Step_Captions,
                                    "40",
                                    Difficulties};

// The three option pairs: the buttons' array, the list, and the condition that stores the choice.
struct Option_Pair {
    std::string_view array;
    const Option_Pair_List& list;
    std::size_t condition;
};
// The gaps at 9 and 11 belong to the two Check2 boxes, so the conditions follow the order on the
// screen.
constexpr std::array<Option_Pair, 3> Option_Pairs = {{
    {"Option1", Shaft_Kinds, 7},
    {"Option2", Shaft_Classes, 8},
    {"Option3", Lining_Forms, 10},
}};

}  // namespace

Data_suido_shild::Data_suido_shild(Global_Block& g, QWidget* parent)
    : Pipe_Design_Form(g, Spec, Layout, parent) {
    QWidget* frame = Corrections_Frame();
    // Each pair gets its own group box as parent, so choosing a shaft kind does not clear the
    // shaft class.
    auto add_pair = [&](std::size_t p) {
        const Option_Pair& pair = Option_Pairs[p];
        QGroupBox* box = Make_Frame(frame, "", pair.list.caption);
        auto* h = new QHBoxLayout(box);
        for (std::size_t i = 0; i < 2; ++i) {
            options_[p][i] = Make_Option(box, pair.array, static_cast<int>(i), pair.list.options[i]);
            h->addWidget(options_[p][i]);
        }
        h->addStretch(1);
        Corrections()->addWidget(box);
    };
    // The order of these calls is the order on the screen, with the tick boxes placed between the
    // pairs.
    add_pair(0);
    add_pair(1);
    check2_[0] = Make_Check(frame, "Check2", 0, "５）標準図を使用する（基本歩掛り　60%）");
    Corrections()->addWidget(check2_[0]);
    add_pair(2);
    check2_[1] = Make_Check(frame, "Check2", 1, "７）セグメント外径６ｍ以上　（基本歩掛　60%増）");
    Corrections()->addWidget(check2_[1]);
    Corrections()->addStretch(1);
}

void Data_suido_shild::Save_Data() {
    auto& r = g_.SUIDO_SHILD;
    Save_Shared(r);
    r.D2[6] = Text_Number(text2_[2]);
    // A pair left without a choice stores none (0), which the estimate prices as the second button and names.
    for (std::size_t p = 0; p < Option_Pairs.size(); ++p)
        r.D2[Option_Pairs[p].condition] = app::Option_Number(options_[p]);
    r.D2[9] = Check_Value(check2_[0]);
    r.D2[11] = Check_Value(check2_[1]);
    r.D2[12] = Text_Number(text2_[0]);
    r.D2[13] = Text_Number(text2_[1]);
}

void Data_suido_shild::Exit_Data() {
    const auto& r = g_.SUIDO_SHILD;
    Exit_Shared(r);
    // The figures of a stored record as it holds them, 0 too; a new one's opening texts.
    const bool stored = Shows_Stored(r.I1, r.D1, r.D2);
    Show_Figure(text2_[2], r.D2[6], stored);
    // A stored 0 matches neither button, so a pair left without a choice opens without one again.
    for (std::size_t p = 0; p < Option_Pairs.size(); ++p)
        Show_Choice(options_[p], r.D2[Option_Pairs[p].condition]);
    Set_Check(check2_[0], r.D2[9]);
    Set_Check(check2_[1], r.D2[11]);
    Show_Figure(text2_[0], r.D2[12], stored);
    Show_Figure(text2_[1], r.D2[13], stored);
}

}  // namespace valkaro::suido
