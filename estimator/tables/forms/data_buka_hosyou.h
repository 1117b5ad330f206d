// Data_buka_hosyou: the compensation labour-table editor ("補償・調査歩掛数量入力"), short layout with 18 crew
// rows: ten rows of five grades with their field/office choice, the column totals, the light van's 台日,
// the base quantity and the reference texts.
#pragma once

#include "estimator/tables/forms/crew_grid_editor.h"

namespace valkaro::tables {

class Data_buka_hosyou : public Crew_Grid_Editor {
    Q_OBJECT
  public:
    explicit Data_buka_hosyou(Global_Block& g, QWidget* parent = nullptr);

  protected:
    void Work_Type_Chosen(int work_type) override;
};

QMdiSubWindow* Show_Data_buka_hosyou(QMdiArea& area, Global_Block& g);

}  // namespace valkaro::tables
