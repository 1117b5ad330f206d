// What the water-supply forms share: the named-control makers of every form, option buttons,
// rows of check boxes filled from a list, moving a row of ticks to and from a record array, the option
// pairs stored as 1 and 2, and the meeting-count and technical-expense-rate row every form carries.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "estimator/app/data_entry_form.h"
#include "estimator/app/form_kit.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QVBoxLayout;
class QWidget;

namespace valkaro::suido {

using app::Element_Name;
using app::Make_Button;
using app::Make_Check;
using app::Make_Combo;
using app::Make_Frame;
using app::Make_Label;
using app::Make_Text;
using app::Q;

// The spec of a water-supply form: its node under "suidou", no buttons of its own (the main window's
// menus, tree and stepping open and close it), and the record stored before the tree colours are restored.
constexpr app::Data_Form_Spec Water_Form_Spec(std::string_view form, std::string_view caption,
                                              std::span<const std::string_view> path,
                                              double narrow_width = 16000) {
    return {.form = form,
            .caption = caption,
            .key = path.back(),
            .tree_path = path,
            .next = "",
            .back = "",
            .buttons = {},
            .narrow_width = narrow_width,
            .save_before_unmark = true};
}

// A box that takes numbers, its input method as the forms have it.
inline QLineEdit* Make_Number(QWidget* parent, std::string_view array, int index) {
    QLineEdit* box = Make_Text(parent, array, index);
    app::Take_Numbers(box);
    return box;
}

QRadioButton* Make_Option(QWidget* parent, std::string_view array, int index, std::string_view caption);

// Check boxes array(first) to array(first + n - 1), captioned from `captions` in their order.
std::vector<QCheckBox*> Make_Checks(QWidget* parent, std::string_view array, int first,
                                    std::span<const std::string_view> captions);

// A frame titled `caption` holding the check boxes array(first) ... one below the other, made into `boxes`
// (as many as it holds).
QGroupBox* Make_Check_Frame(QWidget* parent, std::string_view caption, std::string_view array, int first,
                            std::span<const std::string_view> captions, std::span<QCheckBox*> boxes);

// The left column of a reservoir or pump design: the quantity box under its caption's row and the work
// steps array(first) ..., all ticked as the form opens.
QVBoxLayout* Make_Quantity_And_Steps(QWidget* frame, std::string_view quantity_caption, QLineEdit* quantity,
                                     int first_step, std::span<const std::string_view> steps,
                                     std::span<QCheckBox*> boxes);

// One difficulty choice: its caption and its list.
struct Difficulty {
    std::string_view caption;
    std::span<const std::string_view> items;
};
// The frame "１）難易度の指数": a caption and a combo Combo6(i) per choice, made into `combos`.
QGroupBox* Make_Difficulty_Frame(QWidget* parent, std::span<const Difficulty> choices,
                                 std::span<QComboBox*> combos);

// The frame "２）工事案件数による補正" with "計画工事案件数" and its box.
QGroupBox* Make_Projects_Frame(QWidget* parent, QLineEdit* projects);

// Element first + i of `a` := 1 when box i is ticked, else 0.
template <class Array>
void Store_Ticks(std::span<QCheckBox* const> boxes, Array& a, int first) {
    using T = typename Array::value_type;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        a[first + i] = static_cast<T>(app::Data_Entry_Form::Check_Value(boxes[i]));
}
// Box i ticked when element first + i of `a` is not 0, else cleared.
template <class Array>
void Show_Ticks(std::span<QCheckBox* const> boxes, const Array& a, int first) {
    for (std::size_t i = 0; i < boxes.size(); ++i)
        app::Data_Entry_Form::Set_Check(boxes[i], static_cast<double>(a[first + i]));
}

// Option groups are stored as the number of the button chosen, 0 when none is (app::Option_Number).
// Chooses button v - 1 for a stored 1, 2 ... (of as many buttons as given); any other value chooses none.
void Show_Choice(std::span<QRadioButton* const> buttons, double v);

// The row "設計協議　回数 [count]   技術経費率 [rate] (％)".
QWidget* Make_Meeting_Rate_Row(QWidget* parent, QCheckBox* meeting, QLineEdit* count, QLineEdit* rate);

}  // namespace valkaro::suido
