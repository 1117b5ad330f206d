// Data_hosyou_tate: the five kinds of standing trees and bamboo of a compensation survey, each with its tick,
// terrain class and area. No buttons of its own.
#pragma once

#include <array>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace valkaro::hosyou {

class Data_hosyou_tate : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_hosyou_tate(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

    std::array<QCheckBox*, 5> Check1{};
    std::array<QComboBox*, 5> Combo1{};  // terrain
    std::array<QLineEdit*, 5> Text1{};   // area, ㎡
};

}  // namespace valkaro::hosyou
