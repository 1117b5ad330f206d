// Data_buka_suido: the water-supply labour-table editor ("水道歩掛数量入力"), built as the sewerage editor;
// the estimator chooses every list entry himself.
#pragma once

#include "estimator/tables/forms/crew_grid_editor.h"

namespace valkaro::tables {

class Data_buka_suido : public Crew_Grid_Editor {
    Q_OBJECT
  public:
    explicit Data_buka_suido(Global_Block& g, QWidget* parent = nullptr);

  protected:
    void Work_Type_Chosen(int) override { Empty_Rows(11); }
    void Content_Chosen(int) override { Empty_Rows(11); }
};

// The main window closes the open data-entry form before it calls this.
QMdiSubWindow* Show_Data_buka_suido(QMdiArea& area, Global_Block& g);

}  // namespace valkaro::tables
