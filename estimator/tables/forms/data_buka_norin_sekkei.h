// Data_buka_norin_sekkei: the agricultural design labour-table editor ("農林　設計歩掛数量入力"), short
// layout with eighteen crew rows of eight grades, their column totals, the computer-usage rate and the
// reference texts; a table not there yet starts with the chosen content's name in its first crew row.
#pragma once

#include "estimator/tables/forms/crew_grid_editor.h"

namespace valkaro::tables {

class Data_buka_norin_sekkei : public Crew_Grid_Editor {
    Q_OBJECT
  public:
    explicit Data_buka_norin_sekkei(Global_Block& g, QWidget* parent = nullptr);

    void Exit_Data() override;

  protected:
    void Work_Type_Chosen(int work_type) override;
    void Kind_Chosen(int kind) override;
    bool Auto_Kind(int work_type) const override;
};

QMdiSubWindow* Show_Data_buka_norin_sekkei(QMdiArea& area, Global_Block& g);

}  // namespace valkaro::tables
