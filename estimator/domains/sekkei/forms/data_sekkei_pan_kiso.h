// Data_sekkei_pan_kiso: foundation works of the general structures (precast, cast-in-place and deep
// foundation piles, each with its places and similar-structure places).
#pragma once

#include <vector>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace valkaro::sekkei {

class Data_sekkei_pan_kiso : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_sekkei_pan_kiso(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

  private:
    std::vector<QCheckBox*> check1_, check2_, check3_, check4_;
    std::vector<QLineEdit*> text1_, text2_;
    std::vector<QComboBox*> combo1_;
};

}  // namespace valkaro::sekkei
