/*
 * Sets up the crew grid editor for the compensation tables, with a field/office list per row and
 * column totals; choosing a work type empties the name and number boxes of the ten rows.
 */
#include "estimator/tables/forms/data_buka_hosyou.h"

namespace valkaro::tables {
namespace {

const Editor_Setup Hosyou_Setup{&Hosyou_Catalogue, "補償・調査歩掛数量入力", "補償・調査歩掛数量入力"};

Crew_Grid_Setup Hosyou_Grid() {
    Crew_Grid_Setup grid;
    grid.rows = 10;
    grid.columns = 5;
    grid.grid_heading = "６）作業区分";
    // Six headings for five number columns: the first stands over the row lists, which take column
    // 1.
    grid.grade_heads = {"内外業", "主任技師", "技師(A)", "技師(B)", "技師(C)", "技師(D)"};
    grid.rate_label = "７）ライトバン　1500cc台日";
    grid.page_label = "８）歩掛頁番号";
    grid.item_label = "９）歩掛項目番号";
    grid.totals = true;
    grid.row_flags = Field_Office_List;
    return grid;
}

}  // namespace

Data_buka_hosyou::Data_buka_hosyou(Global_Block& g, QWidget* parent)
    : Crew_Grid_Editor(g, Hosyou_Setup, Hosyou_Grid(), parent) {}

void Data_buka_hosyou::Work_Type_Chosen(int) {
    Empty_Rows(10);
}

QMdiSubWindow* Show_Data_buka_hosyou(QMdiArea& area, Global_Block& g) {
    return Show_In_Area(area, g, Data_buka_hosyou::staticMetaObject, [&g] { return new Data_buka_hosyou(g); });
}

}  // namespace valkaro::tables
