// Data_buka_gesui: the sewerage labour-table editor ("下水道歩掛数量入力"), fifteen crew rows of eight
// grades, the computer-usage rate; a single kind or content is chosen at once.
#pragma once

#include "estimator/tables/forms/crew_grid_editor.h"

namespace valkaro::tables {

// The grid of the sewerage and water-supply windows, which are built alike.
Crew_Grid_Setup Gesui_Suido_Grid();

class Data_buka_gesui : public Crew_Grid_Editor {
    Q_OBJECT
  public:
    explicit Data_buka_gesui(Global_Block& g, QWidget* parent = nullptr);

  protected:
    void Work_Type_Chosen(int) override { Empty_Rows(11); }
    void Content_Chosen(int) override { Empty_Rows(11); }
    bool Auto_Kind(int work_type) const override { return work_type == 0; }
    bool Auto_Content(int, int) const override { return true; }
};

QMdiSubWindow* Show_Data_buka_gesui(QMdiArea& area, Global_Block& g);

}  // namespace valkaro::tables
