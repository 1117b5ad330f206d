// Data_norin_sekkei_zousei1: the farmland development basic design page, laid out whole but with only its
// load step in force: nothing is loaded into it, nothing is stored from it and none of its buttons reacts.
#pragma once

#include "estimator/app/data_entry_form.h"

namespace valkaro::norin_sekkei {

class Data_norin_sekkei_zousei1 : public app::Data_Form_Protocol {
    Q_OBJECT
  public:
    explicit Data_norin_sekkei_zousei1(Global_Block& g, QWidget* parent = nullptr);
    void Save_Data() override {}
    void Exit_Data() override {}
};

}  // namespace valkaro::norin_sekkei
