// DAta_sekkei_kyodai: bridge preliminary and detailed design, abutments and abutment foundations. One form
// for the two work items "ae71" and "ae72".
#pragma once

#include <vector>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace valkaro::sekkei {

class DAta_sekkei_kyodai : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit DAta_sekkei_kyodai(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

  private:
    std::vector<QCheckBox*> check1_, check2_, check3_, check4_, check5_, check6_, check7_;
    std::vector<QLineEdit*> text1_, text2_, text3_, text4_;
};

}  // namespace valkaro::sekkei
