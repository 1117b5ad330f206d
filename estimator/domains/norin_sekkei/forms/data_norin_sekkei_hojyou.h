// Data_norin_sekkei_hojyou and Data_norin_sekkei_hojyou1: farmland consolidation, basic and detailed design,
// on the row class; the detailed form switches its further steps and its slope and options by the
// agricultural labour-table edition.
#pragma once

#include "estimator/domains/norin_sekkei/forms/norin_sekkei_row_form.h"

namespace valkaro::norin_sekkei {

class Data_norin_sekkei_hojyou : public Norin_Row_Form {
    Q_OBJECT
  public:
    explicit Data_norin_sekkei_hojyou(Global_Block& g, QWidget* parent = nullptr);
};

class Data_norin_sekkei_hojyou1 : public Norin_Row_Form {
    Q_OBJECT
  public:
    explicit Data_norin_sekkei_hojyou1(Global_Block& g, QWidget* parent = nullptr);
    void Check_All() override;
};

}  // namespace valkaro::norin_sekkei
