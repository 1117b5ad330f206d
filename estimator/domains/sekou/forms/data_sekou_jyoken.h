// Data_sekou_jyoken: the site-technical-work conditions, laid out as the compensation conditions.
#pragma once

#include "estimator/domains/hosyou/forms/expense_conditions_form.h"

namespace valkaro::sekou {

class Data_sekou_jyoken : public hosyou::Expense_Conditions_Form {
    Q_OBJECT
  public:
    explicit Data_sekou_jyoken(Global_Block& g, QWidget* parent = nullptr);
};

}  // namespace valkaro::sekou
