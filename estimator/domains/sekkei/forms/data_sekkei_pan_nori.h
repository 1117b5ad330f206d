// Data_sekkei_pan_nori: slope works of the general structures (preliminary design and the two cast-in-place
// slope frames, each with its places and options).
#pragma once

#include <vector>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace valkaro::sekkei {

class Data_sekkei_pan_nori : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_sekkei_pan_nori(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

  private:
    std::vector<QCheckBox*> check1_, check2_, check3_, check4_;
    std::vector<QLineEdit*> text1_, text2_;
    std::vector<QComboBox*> combo1_;
};

}  // namespace valkaro::sekkei
