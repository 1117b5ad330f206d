// Data_dositu_siken: CBR tests and laboratory soil tests; its next button shows the form itself again,
// freshly loaded from the record.
#pragma once

#include <array>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QLineEdit;

namespace valkaro::dositu {

class Data_dositu_siken : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_dositu_siken(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

  private:
    std::array<QCheckBox*, 5> check1_{};
    std::array<QCheckBox*, 13> check2_{};
    std::array<QLineEdit*, 5> text1_{};
    std::array<QLineEdit*, 13> text2_{};
};

}  // namespace valkaro::dositu
