// Data_sekkei_pan_you: retaining walls and reinforced earth (nine items, up to three rows of places each,
// the row buttons captioned with the row's corrections), kept in "$SEKI_YOU2": rows 1) to 3) and the work
// row that the load and the correction dialogs use as scratch.
#pragma once

#include <QString>
#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace valkaro::sekkei {

// One item of the form: its check box, count boxes, count element, correction buttons and dialog.
struct Wall_Item {
    std::string_view caption;
    std::string_view count_boxes;  // control array of the counts
    int rows;
    int count_element;
    std::string_view buttons;  // control array of the correction buttons; empty: none
    int button_base;           // index of row 1)'s button
    std::string_view dialog;   // window name of the correction dialog
    std::string_view heading;  // over the buttons
};
// In the order of the form's check boxes: 1)-8) and 10).
std::span<const Wall_Item> Wall_Items();

// The caption of a row button of item `item` (0-based in Wall_Items) from a row block (elements 1-65).
QString Wall_Row_Caption(int item, const Doubles<65>& row);

class Data_sekkei_pan_you : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_sekkei_pan_you(Global_Block& g, QWidget* parent = nullptr);
    ~Data_sekkei_pan_you() override;
    void Save_Data() override;
    void Exit_Data() override;

    static Data_sekkei_pan_you* Open_Instance();
    // The correction button of row r (1-based) of `item`.
    QPushButton* Row_Button(int item, int r) const;

  private:
    std::array<QCheckBox*, 9> check1_{};
    std::array<QCheckBox*, 2> check2_{};
    std::array<std::array<QLineEdit*, 3>, 9> counts_{};
    std::array<std::array<QPushButton*, 3>, 9> buttons_{};
};

}  // namespace valkaro::sekkei
