// Data_buka_sekkei: the design labour-table editor ("設計歩掛数量入力"), eighteen crew rows of eight grades
// with their column totals, the computer-usage rate and, for bridge superstructures, the bridge-length
// formula held in the first two office/field values.
#pragma once

#include "estimator/tables/forms/crew_grid_editor.h"

namespace valkaro::tables {

// The grid of the design window, which the agricultural design window takes without the bridge-length
// formula.
Crew_Grid_Setup Sekkei_Grid();

class Data_buka_sekkei : public Crew_Grid_Editor {
    Q_OBJECT
  public:
    explicit Data_buka_sekkei(Global_Block& g, QWidget* parent = nullptr);

  protected:
    void Work_Type_Chosen(int work_type) override;
    void Kind_Chosen(int kind) override;
    bool Auto_Content(int work_type, int kind) const override;
};

QMdiSubWindow* Show_Data_buka_sekkei(QMdiArea& area, Global_Block& g);

}  // namespace valkaro::tables
