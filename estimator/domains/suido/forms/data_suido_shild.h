// Data_suido_shild: pipeline design by the shield method (locations, length, nine work steps, five
// difficulty choices, planned projects, shaft kind and class, standard drawings, secondary lining, large
// segments, meetings and the technical-expense rate).
#pragma once

#include <array>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace valkaro::suido {

class Data_suido_shild : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_suido_shild(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

  private:
    std::array<QCheckBox*, 2> check1_{};
    std::array<QLineEdit*, 2> text1_{};
    std::array<QLineEdit*, 3> text2_{};
    std::array<QCheckBox*, 9> check4_{};
    std::array<QComboBox*, 5> combo6_{};
    std::array<QCheckBox*, 2> check2_{};
    // Option1 (shaft kind), Option2 (shaft class), Option3 (secondary lining): two buttons each.
    std::array<std::array<QRadioButton*, 2>, 3> options_{};
};

}  // namespace valkaro::suido
