#include "estimator/domains/soku/forms/rosen_kit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "estimator/app/data_entry_form.h"

namespace valkaro::soku {

namespace {

using Form = app::Data_Form_Protocol;

// The single boxes and lists and the Double each keeps.
struct Box_Element {
    std::size_t box;
    std::size_t element;
};
constexpr Box_Element Boxes[] = {{3, 10}, {4, 14}, {6, 15}, {7, 16}, {8, 12}, {9, 13}, {5, 11}};
constexpr Box_Element Lists[] = {{6, 19}, {7, 20}, {8, 21}, {10, 18}};

}  // namespace

void Rosen_Save(Record_ID<15, 22>& r, const Rosen_Controls& c) {
    for (std::size_t i = 0; i < c.checks.size(); ++i) r.I1[i + 1] = Form::Check_Value(c.checks[i]);
    for (std::size_t s = 1; s <= 3; ++s) {
        r.D1[3 * s - 2] = Form::List_Index(c.combos[2 * s - 2]);
        r.D1[3 * s - 1] = Form::List_Index(c.combos[2 * s - 1]);
        r.D1[3 * s] = Form::Text_Number(c.texts[s - 1]);
    }
    for (const Box_Element& e : Boxes)
        if (c.texts[e.box]) r.D1[e.element] = Form::Text_Number(c.texts[e.box]);
    for (const Box_Element& e : Lists) r.D1[e.element] = Form::List_Index(c.combos[e.box]);
}

void Rosen_Exit(const Record_ID<15, 22>& r, const Rosen_Controls& c) {
    for (std::size_t i = 0; i < c.checks.size(); ++i) Form::Set_Check(c.checks[i], r.I1[i + 1]);
    // In a record that holds anything a row without a length shows its lists too, so that leaving the form
    // keeps them; in one nothing was stored in yet (a new project's) only a row with a length shows them.
    const bool as_held = !Form::Holds_Nothing(r.I1, r.D1);
    for (std::size_t s = 1; s <= 3; ++s) {
        if (!as_held && !(r.D1[3 * s] > 0)) continue;
        Form::Set_List_Index(c.combos[2 * s - 2], r.D1[3 * s - 2]);
        Form::Set_List_Index(c.combos[2 * s - 1], r.D1[3 * s - 1]);
        Form::Show_Positive(c.texts[s - 1], r.D1[3 * s]);
    }
    for (const Box_Element& e : Boxes)
        if (c.texts[e.box]) Form::Show_Positive(c.texts[e.box], r.D1[e.element]);
    for (const Box_Element& e : Lists) Form::Set_List_Index(c.combos[e.box], r.D1[e.element]);
}

}  // namespace valkaro::soku
