// Data_sekkei_kyaku: piers and pier foundations of the bridge design, six types each.
#pragma once

#include <vector>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QLineEdit;

namespace valkaro::sekkei {

class Data_sekkei_kyaku : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_sekkei_kyaku(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

  private:
    std::vector<QCheckBox*> check1_, check2_, check3_, check4_, check5_;
    std::vector<QLineEdit*> text1_, text2_;
};

}  // namespace valkaro::sekkei
