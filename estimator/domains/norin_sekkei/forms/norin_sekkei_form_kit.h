// What the agricultural design forms share: their protocol variant (placed beside the tree with the narrow
// width 16000, the Command1 buttons built but never shown), the labour-table edition that switches the
// detailed forms, and the Enter chains that pass over boxes that cannot take the focus.
#pragma once

#include <QBoxLayout>
#include <QObject>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "estimator/app/data_entry_form.h"
#include "estimator/app/form_kit.h"
#include "estimator/project/global_block.h"

class QLineEdit;

namespace valkaro::norin_sekkei {

using app::Element_Name;
using app::Fill_List;
using app::Ime_Off;
using app::Make_Button;
using app::Make_Check;
using app::Make_Combo;
using app::Make_Frame;
using app::Make_Label;
using app::Make_Text;
using app::Q;

// The tree path of a current form lies under the root "norin" and the design node "nseke".
inline constexpr std::string_view Norin = "norin";
inline constexpr std::string_view Nseke = "nseke";

// `N` columns side by side in a new row of `outer`, the space beyond them left empty.
template <std::size_t N>
std::array<QVBoxLayout*, N> Add_Columns(QBoxLayout* outer) {
    auto* row = new QHBoxLayout;
    outer->addLayout(row);
    std::array<QVBoxLayout*, N> columns{};
    for (auto& c : columns) {
        c = new QVBoxLayout;
        row->addLayout(c);
    }
    row->addStretch(1);
    return columns;
}

// The grading methods of the farmland consolidation forms.
inline constexpr std::string_view Grading_Methods[] = {"改良山成工", "山成工", "階段工"};

// Agri_Table_Year: settings option 3.
inline int Agri_Table_Year(Global_Block& g) {
    return g.Initial_Settings.Agri_Edition_Setting();
}

// A current form: stores before it restores the tree colours, 16000 twips wide in a narrow main window.
constexpr app::Data_Form_Spec Agri_Spec(std::string_view form, std::string_view caption, std::string_view key,
                                        std::span<const std::string_view> path, std::string_view next,
                                        std::string_view back, std::span<const app::Form_Button> buttons,
                                        app::Load_Order order = app::Load_Order::Size_Exit_Mark) {
    return app::Data_Form_Spec{.form = form,
                               .caption = caption,
                               .key = key,
                               .tree_path = path,
                               .next = next,
                               .back = back,
                               .buttons = buttons,
                               .narrow_width = 16000,
                               .save_before_unmark = true,
                               .load_order = order};
}

// The widths of the quantity and correction boxes of the step rows, pixels.
inline constexpr int Quantity_Width = 64;
inline constexpr int Correction_Width = 44;

// A box for a number: the input method off.
inline QLineEdit* Make_Number(QWidget* parent, std::string_view array, int index) {
    QLineEdit* box = Make_Text(parent, array, index);
    Ime_Off(box);
    return box;
}

// Enter in a box of the order moves the focus to the next box that is enabled and shown, passing over the
// others; after the last box a ring starts again at the first, an open chain keeps the focus. Other keys
// are left to the box. Owned by `owner`.
class Enter_Chain : public QObject {
    Q_OBJECT
  public:
    Enter_Chain(QObject* owner, std::vector<QLineEdit*> order, bool ring);
    // The box Enter in `box` leads to: `box` itself when there is none.
    QLineEdit* Next_Of(QLineEdit* box) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    std::vector<QLineEdit*> order_;
    bool ring_;
};

}  // namespace valkaro::norin_sekkei
