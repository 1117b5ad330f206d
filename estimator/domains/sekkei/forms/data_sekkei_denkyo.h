// Data_sekkei_denkyo: preliminary and detailed design of electric-cable common ducts.
#pragma once

#include <vector>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QLineEdit;

namespace valkaro::sekkei {

class Data_sekkei_denkyo : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_sekkei_denkyo(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

  private:
    std::vector<QCheckBox*> check1_, check2_;
    std::vector<QLineEdit*> text1_, text2_, text3_;
};

}  // namespace valkaro::sekkei
