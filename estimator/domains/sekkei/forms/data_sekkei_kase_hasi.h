// Data_sekkei_kase_hasi: erection of bridges, five works with their erection methods.
#pragma once

#include <vector>

#include "estimator/app/data_entry_form.h"

class QCheckBox;

namespace valkaro::sekkei {

class Data_sekkei_kase_hasi : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_sekkei_kase_hasi(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override;
    void Exit_Data() override;

  private:
    std::vector<QCheckBox*> check1_, check2_, check3_;
};

}  // namespace valkaro::sekkei
