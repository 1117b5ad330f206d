// What the design forms share: the design variant of the data-entry protocol (a borderless child without
// visible buttons, placed beside the tree with the fallback width 16000) and the makers of named controls.
#pragma once

#include <span>
#include <string_view>

#include "estimator/app/data_entry_form.h"
#include "estimator/app/form_kit.h"

namespace valkaro::sekkei {

using app::Element_Name;
using app::Fill_List;
using app::Ime_Off;
using app::Make_Button;
using app::Make_Centred_Label;
using app::Make_Check;
using app::Make_Combo;
using app::Make_Frame;
using app::Make_Label;
using app::Make_Text;
using app::Q;

// The tree path of a design form lies under the root "koku" and the design node "seke".
inline constexpr std::string_view Koku = "koku";
inline constexpr std::string_view Seke = "seke";

// A design form: its navigation buttons are never shown (none is built), it has neither border nor title
// bar, and the main window's navigation alone closes it, which stores it.
constexpr app::Data_Form_Spec Design_Spec(std::string_view form, std::string_view caption,
                                          std::string_view key, std::span<const std::string_view> path,
                                          app::Load_Order order) {
    return app::Data_Form_Spec{.form = form,
                               .caption = caption,
                               .key = key,
                               .tree_path = path,
                               .next = "",
                               .back = "",
                               .buttons = {},
                               .narrow_width = 16000,
                               .save_before_unmark = true,
                               .load_order = order,
                               .borderless = true};
}

// A bridge or facility form: the same child window, with its four Command1 buttons shown and stepping to
// its neighbours.
constexpr app::Data_Form_Spec Facility_Spec(std::string_view form, std::string_view caption,
                                            std::string_view key, std::span<const std::string_view> path,
                                            std::string_view next, std::string_view back,
                                            app::Load_Order order) {
    app::Data_Form_Spec s = Design_Spec(form, caption, key, path, order);
    s.next = next;
    s.back = back;
    s.buttons = app::Four_Buttons;
    return s;
}

// A box for a number: the input method off.
inline QLineEdit* Make_Number(QWidget* parent, std::string_view array, int index) {
    QLineEdit* box = Make_Text(parent, array, index);
    Ime_Off(box);
    return box;
}

}  // namespace valkaro::sekkei
