// Data_norin_sokU_jyoken: the agricultural surveying conditions (job title, labour-table set, quality-control
// cost, desired price, travel amount, four extra items, safety cost with its section lengths), kept in the
// surveying conditions record that the surveying conditions form writes too.
#pragma once

#include "estimator/domains/soku/forms/jyoken_form.h"

namespace valkaro::norin_soku {

class Data_norin_sokU_jyoken : public soku::Jyoken_Form {
    Q_OBJECT
  public:
    explicit Data_norin_sokU_jyoken(Global_Block& g, QWidget* parent = nullptr);
};

}  // namespace valkaro::norin_soku
