// Data_soku_jyoken: the surveying conditions (job title, labour-table set, precision-control cost, desired
// price, travel amount, four extra items, safety cost with its section lengths).
#pragma once

#include "estimator/domains/soku/forms/jyoken_form.h"

namespace valkaro::soku {

class Data_soku_jyoken : public Jyoken_Form {
    Q_OBJECT
  public:
    explicit Data_soku_jyoken(Global_Block& g, QWidget* parent = nullptr);
};

}  // namespace valkaro::soku
