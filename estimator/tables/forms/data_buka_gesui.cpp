/*
 * Sets up the crew grid editor for the sewerage tables: Gesui_Suido_Grid returns the grid's setup
 * by value, and the constructor hands it with the catalogue to the base class, which builds the
 * window.
 */
#include "estimator/tables/forms/data_buka_gesui.h"

namespace valkaro::tables {
namespace {

const Editor_Setup Gesui_Setup{&Gesui_Catalogue, "下水道歩掛数量入力", "下水道歩掛け更新"};

}  // namespace

Crew_Grid_Setup Gesui_Suido_Grid() {
    Crew_Grid_Setup grid;
    grid.rows = 15;
    grid.columns = 8;
    grid.grid_heading = "６）  作  業  区  分";
    // One heading for each number column; with no row lists both start at column 1.
    grid.grade_heads.assign(Engineer_Grades.begin(), Engineer_Grades.end());
    grid.rate_label = "７）電算機使用料(％)";
    grid.page_label = "８）歩掛頁番号";
    grid.item_label = "９）歩掛項目番号";
    return grid;
}

Data_buka_gesui::Data_buka_gesui(Global_Block& g, QWidget* parent)
    : Crew_Grid_Editor(g, Gesui_Setup, Gesui_Suido_Grid(), parent) {}

QMdiSubWindow* Show_Data_buka_gesui(QMdiArea& area, Global_Block& g) {
    return Show_In_Area(area, g, Data_buka_gesui::staticMetaObject, [&g] { return new Data_buka_gesui(g); });
}

}  // namespace valkaro::tables
