// Data_sekkei_hodou: footway detailed design (length, consultations) and the six road rest-facility items
// (terrain class and length of each), in two records.
#pragma once

#include <array>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace valkaro::sekkei {

class Data_sekkei_hodou : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_sekkei_hodou(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

  private:
    std::array<QCheckBox*, 2> check1_{};
    std::array<QLineEdit*, 2> text1_{};
    std::array<QCheckBox*, 6> check2_{};
    std::array<QComboBox*, 6> combo1_{};
    std::array<QLineEdit*, 6> text2_{};
    QPushButton* command2_ = nullptr;
};

}  // namespace valkaro::sekkei
