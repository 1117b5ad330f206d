// Data_suido_suisin: pipeline design by pipe jacking (locations, shafts, work steps, difficulty choices,
// planned projects, no earthwork, meetings and the technical-expense rate).
#pragma once

#include <array>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace valkaro::suido {

class Data_suido_suisin : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_suido_suisin(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

  private:
    std::array<QCheckBox*, 2> check1_{};
    std::array<QLineEdit*, 2> text1_{};
    std::array<QLineEdit*, 3> text2_{};
    std::array<QCheckBox*, 7> check4_{};
    std::array<QComboBox*, 4> combo6_{};
    QCheckBox* check2_ = nullptr;
};

}  // namespace valkaro::suido
