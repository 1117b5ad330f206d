/*
 * Configures the shared crew-grid editor for this table; the window's building and its data
 * handling are left to Crew_Grid_Editor.
 */
#include "estimator/tables/forms/data_buka_koen.h"

namespace valkaro::tables {
namespace {

const Editor_Setup Koen_Setup{&Koen_Catalogue, "公園歩掛数量入力", "公園歩掛け更新"};

Crew_Grid_Setup Koen_Grid() {
    Crew_Grid_Setup grid;
    // The header's Empty_Rows(10) repeats this number, so change both together. Likewise,
    // grade_heads names one grade for each of the six columns.
    grid.rows = 10;
    grid.columns = 6;
    grid.grid_heading = "６）";
    grid.grade_heads = {"技師長", "主任技師", "技師(A)", "技師(B)", "技師(C)", "技術員"};
    grid.page_label = "７）歩掛頁番号";
    grid.item_label = "８）歩掛項目番号";
    return grid;
}

}  // namespace

Data_buka_koen::Data_buka_koen(Global_Block& g, QWidget* parent)
    : Crew_Grid_Editor(g, Koen_Setup, Koen_Grid(), parent) {}

QMdiSubWindow* Show_Data_buka_koen(QMdiArea& area, Global_Block& g) {
    return Show_In_Area(area, g, Data_buka_koen::staticMetaObject, [&g] { return new Data_buka_koen(g); });
}

}  // namespace valkaro::tables
