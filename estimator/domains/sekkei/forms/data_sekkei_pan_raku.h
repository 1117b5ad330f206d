// Data_sekkei_pan_raku: rockfall fences (two entries) and avalanche facilities (three items) of the general
// structures.
#pragma once

#include <vector>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace valkaro::sekkei {

class Data_sekkei_pan_raku : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_sekkei_pan_raku(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

  private:
    std::vector<QCheckBox*> check1_, check2_, check3_, check4_;
    std::vector<QLineEdit*> text1_, text2_;
    std::vector<QComboBox*> combo1_;
};

}  // namespace valkaro::sekkei
