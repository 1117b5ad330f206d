// Data_sekkei_kjyoubu: concrete and steel bridge superstructures, five bridges, one row each.
#pragma once

#include <vector>

#include "estimator/app/data_entry_form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace valkaro::sekkei {

class Data_sekkei_kjyoubu : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_sekkei_kjyoubu(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

  private:
    // The kind of row `row` changed: its type list becomes the kind's list, with nothing chosen.
    void Combo2_Click(int row);

    std::vector<QCheckBox*> check1_, check3_, check4_, check5_, check6_, check7_, check8_, check9_, check10_;
    std::vector<QComboBox*> combo1_, combo2_;
    std::vector<QLineEdit*> text1_, text2_, text3_, text4_, text5_;
};

}  // namespace valkaro::sekkei
