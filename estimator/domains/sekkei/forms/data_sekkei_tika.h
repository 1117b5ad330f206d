// Data_sekkei_tika: design of underground pedestrian crossings, twelve design steps with their sub-steps,
// the design locations and the conditions, a pile foundation among them.
#pragma once

#include <array>
#include <vector>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace valkaro::sekkei {

class Data_sekkei_tika : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_sekkei_tika(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

  private:
    // "５）杭基礎を必要" enables the pile controls when ticked and disables them otherwise; their contents stay.
    void Check5_Click();

    std::vector<QCheckBox*> check1_, check2_, check3_, check4_, check5_, check7_;
    QCheckBox* check6_ = nullptr;
    std::vector<QLineEdit*> text1_;
    std::array<QRadioButton*, 3> option_{};
    std::vector<QWidget*> pile_controls_;
};

}  // namespace valkaro::sekkei
