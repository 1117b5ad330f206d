#include "estimator/tables/forms/data_buka_norin_dositu.h"

namespace valkaro::tables {
namespace {

const Editor_Setup Norin_Dositu_Setup{
    &Norin_Dositu_Catalogue, "農林　地質部掛数量入力", "設計歩掛け更新", true, true, false};

}  // namespace

Data_buka_norin_dositu::Data_buka_norin_dositu(Global_Block& g, QWidget* parent)
    : Data_buka_dositu(g, Norin_Dositu_Setup, true, parent) {
    On_Enter(Text1[4], [] {});  // Enter leads along the investigation crew up to its fourth figure
}

Labour_Table_Buffer Data_buka_norin_dositu::New_Table() const {
    Labour_Table_Buffer t;
    for (auto& fields : t.Material_Fields) fields[3] = "-1";
    for (auto& fields : t.Machine_Fields) fields[3] = "-1";
    return t;
}

QMdiSubWindow* Show_Data_buka_norin_dositu(QMdiArea& area, Global_Block& g) {
    return Show_In_Area(area, g, Data_buka_norin_dositu::staticMetaObject,
                        [&g] { return new Data_buka_norin_dositu(g); });
}

}  // namespace valkaro::tables
