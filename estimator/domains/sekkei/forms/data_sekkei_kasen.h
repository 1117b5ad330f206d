// Data_sekkei_kasen: river structures: standard revetments, sluice gates and pipes, drainage pump stations.
#pragma once

#include <vector>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace valkaro::sekkei {

class Data_sekkei_kasen : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_sekkei_kasen(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

  private:
    std::vector<QCheckBox*> check1_, check2_, check3_, check4_, check5_, check6_;
    std::vector<QLineEdit*> text1_, text2_, text3_;
    std::vector<QComboBox*> combo1_;
    QComboBox* combo2_ = nullptr;
    std::vector<QRadioButton*> option1_, option2_;  // "片岸", "両岸" of each revetment item
    double Bank_Choice(std::size_t item) const;
};

}  // namespace valkaro::sekkei
