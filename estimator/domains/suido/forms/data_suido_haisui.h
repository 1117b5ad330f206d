// Data_suido_haisui: the basic design of a distribution reservoir (capacity, eight work steps, structure
// type, kinds of facility, trades, meetings, site survey and the technical-expense rate).
#pragma once

#include <array>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace valkaro::suido {

class Data_suido_haisui : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_suido_haisui(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

  private:
    std::array<QCheckBox*, 3> check1_{};
    QLineEdit* text1_ = nullptr;
    std::array<QLineEdit*, 2> text2_{};
    std::array<QCheckBox*, 8> check4_{};
    std::array<QRadioButton*, 3> option1_{};
    std::array<QCheckBox*, 3> check2_{};
    std::array<QCheckBox*, 3> check3_{};
};

}  // namespace valkaro::suido
