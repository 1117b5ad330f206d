// Data_sekkei_sonota: other road design items (access roads, large drainage channels, coordinate
// calculation), each ticked with its length.
#pragma once

#include <array>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QLineEdit;

namespace valkaro::sekkei {

class Data_sekkei_sonota : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_sekkei_sonota(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

  private:
    std::array<QCheckBox*, 3> check1_{};
    std::array<QLineEdit*, 3> text1_{};
};

}  // namespace valkaro::sekkei
