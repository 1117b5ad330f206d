// Data_buka_norin_dositu: the agricultural soil-investigation labour-table editor ("農林　地質部掛数量入力"),
// version-1 full layout, on the soil editor's window: nine work types, twelve units, material lines shown
// when their quantity is above 0, no reference texts, the material-price codes listed for reference; it
// closes after OK.
#pragma once

#include "estimator/tables/forms/data_buka_dositu.h"

class QListWidget;

namespace valkaro::tables {

class Data_buka_norin_dositu : public Data_buka_dositu {
    Q_OBJECT
  public:
    explicit Data_buka_norin_dositu(Global_Block& g, QWidget* parent = nullptr);

    // The material-price codes as loaded when the window opened, for reference; nothing reacts to a choice.
    QComboBox* Combo5 = nullptr;
    QListWidget* List1 = nullptr;

  protected:
    // A table not there yet: its lines hold no unit ("-1"), as a blank line is stored.
    Labour_Table_Buffer New_Table() const override;
};

QMdiSubWindow* Show_Data_buka_norin_dositu(QMdiArea& area, Global_Block& g);

}  // namespace valkaro::tables
