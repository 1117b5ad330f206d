// Data_sekkei_sabou: erosion control: sabo dams, driftwood countermeasures and channel works. The last
// design form; its next leads to the sewerage conditions.
#pragma once

#include <vector>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QLineEdit;

namespace valkaro::sekkei {

class Data_sekkei_sabou : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_sekkei_sabou(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

  private:
    std::vector<QCheckBox*> check1_, check2_, check3_, check4_, check5_, check6_;
    std::vector<QLineEdit*> text1_, text2_, text3_;
};

}  // namespace valkaro::sekkei
