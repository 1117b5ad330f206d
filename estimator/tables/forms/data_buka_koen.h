// Data_buka_koen: the parks labour-table editor ("公園歩掛数量入力"), ten crew rows of six grades, the base
// quantity and the reference texts; the meeting table is chosen at once with its park type.
#pragma once

#include "estimator/tables/forms/crew_grid_editor.h"

namespace valkaro::tables {

class Data_buka_koen : public Crew_Grid_Editor {
    Q_OBJECT
  public:
    explicit Data_buka_koen(Global_Block& g, QWidget* parent = nullptr);

  protected:
    void Work_Type_Chosen(int) override { Empty_Rows(10); }
    void Content_Chosen(int) override { Empty_Rows(10); }
    bool Auto_Kind(int work_type) const override { return work_type == Meeting_Type; }
    bool Auto_Content(int work_type, int) const override { return work_type == Meeting_Type; }

  private:
    static constexpr int Meeting_Type = 5;  // 打合せ設計協議
};

QMdiSubWindow* Show_Data_buka_koen(QMdiArea& area, Global_Block& g);

}  // namespace valkaro::tables
