/*
 * Opens the water-supply labour-table editor, which pairs its own catalogue and captions with the
 * grid from the sewerage editor's header; a window already open is brought forward instead.
 */
#include "estimator/tables/forms/data_buka_suido.h"

#include "estimator/tables/forms/data_buka_gesui.h"

namespace valkaro::tables {
namespace {

const Editor_Setup Suido_Setup{&Suido_Catalogue, "水道歩掛数量入力", "水道歩掛け更新"};

}  // namespace

Data_buka_suido::Data_buka_suido(Global_Block& g, QWidget* parent)
    : Crew_Grid_Editor(g, Suido_Setup, Gesui_Suido_Grid(), parent) {}

QMdiSubWindow* Show_Data_buka_suido(QMdiArea& area, Global_Block& g) {
    return Show_In_Area(area, g, Data_buka_suido::staticMetaObject, [&g] { return new Data_buka_suido(g); });
}

}  // namespace valkaro::tables
