// Data_koen_jyoken: the parks conditions (title, table set, contractor, technical-expense rate, meetings,
// travel amount and four extra items).
#pragma once

#include <array>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace valkaro::koen {

class Data_koen_jyoken : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_koen_jyoken(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

  private:
    std::array<QLineEdit*, 11> text1_{};
    QLineEdit* text2_ = nullptr;
    std::array<QCheckBox*, 2> check1_{};
    QComboBox* combo1_ = nullptr;
    QComboBox* combo2_ = nullptr;
};

}  // namespace valkaro::koen
