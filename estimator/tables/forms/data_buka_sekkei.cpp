/*
 * Sets up the crew grid and captions for the design labour tables and answers the base editor's
 * cascade of work type, kind and content, so that bridge superstructures get the formula.
 */
#include "estimator/tables/forms/data_buka_sekkei.h"

namespace valkaro::tables {
namespace {

const Editor_Setup Sekkei_Setup{&Sekkei_Catalogue, "設計歩掛数量入力", "設計歩掛け更新"};

// Positions in the catalogue's lists, counted from 0: Bridge_Design and Meetings are work types,
// the two superstructures are kinds within Bridge_Design, so the equal numbers name different
// entries.
constexpr int Bridge_Design = 7;            // 橋梁設計
constexpr int Concrete_Superstructure = 6;  // コンクリート上部工
constexpr int Steel_Superstructure = 7;     // 鋼橋上部工
constexpr int Meetings = 6;                 // 打合せ協議

}  // namespace

Crew_Grid_Setup Sekkei_Grid() {
    Crew_Grid_Setup grid;
    grid.rows = 18;
    grid.columns = 8;
    grid.grid_heading = "６）  作  業  区  分";
    grid.grade_heads.assign(Engineer_Grades.begin(), Engineer_Grades.end());
    grid.rate_label = "７）電算機使用料(％)";
    grid.page_label = "９）歩掛頁番号";
    grid.item_label = "１０）歩掛項目番号";
    grid.totals = true;
    grid.formula = true;
    return grid;
}

Data_buka_sekkei::Data_buka_sekkei(Global_Block& g, QWidget* parent)
    : Crew_Grid_Editor(g, Sekkei_Setup, Sekkei_Grid(), parent) {}

void Data_buka_sekkei::Work_Type_Chosen(int) {
    Empty_Rows(11);
}

void Data_buka_sekkei::Kind_Chosen(int kind) {
    // Once shown, the formula stays for every later table of the window.
    if (Work_Type() == Bridge_Design && (kind == Concrete_Superstructure || kind == Steel_Superstructure))
        Show_Formula();
}

// True lets Choose_Kind pick a lone content itself and read its table at once; elsewhere even a
// single content waits for the estimator.
bool Data_buka_sekkei::Auto_Content(int work_type, int) const {
    return work_type == Meetings;
}

QMdiSubWindow* Show_Data_buka_sekkei(QMdiArea& area, Global_Block& g) {
    return Show_In_Area(area, g, Data_buka_sekkei::staticMetaObject,
                        [&g] { return new Data_buka_sekkei(g); });
}

}  // namespace valkaro::tables
