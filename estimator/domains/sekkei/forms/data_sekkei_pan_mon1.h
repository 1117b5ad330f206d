// Data_sekkei_pan_mon1: the earlier one-page form of portal frames and box culverts. One row per sub-item,
// the corrections of portal frames and box culverts as lists and check boxes on the page itself; it keeps
// the five sub-item switches and the 30 Singles of the record's working block (run 2 of "$SEKI_MON_3").
// No menu, tree node or form step opens it; the main window shows it by its name.
#pragma once

#include <array>
#include <optional>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace valkaro::sekkei {

class Data_sekkei_pan_mon1 : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_sekkei_pan_mon1(Global_Block& g, QWidget* parent = nullptr);
    ~Data_sekkei_pan_mon1() override;
    void Save_Data() override;
    void Exit_Data() override;

  private:
    std::array<QCheckBox*, 5> check1_{};
    std::array<QLineEdit*, 5> text1_{};
    std::array<QCheckBox*, 16> check2_{};
    std::array<QComboBox*, 7> combo1_{};
    QLabel* program_label_ = nullptr;
    // A list of a sub-item that is not switched on is not loaded: the value it was not given, written back
    // unless an entry is chosen, so that opening and closing the page changes nothing.
    std::array<std::optional<float>, 7> not_loaded_{};
};

}  // namespace valkaro::sekkei
