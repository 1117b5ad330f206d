/*
 * Builds on the soil editor: the constructor passes it this table's setup, then adds two lists of
 * price codes to the head of the window. New_Table supplies the buffer for a table that does not
 * exist yet.
 */
#include "estimator/tables/forms/data_buka_norin_dositu.h"

#include <QComboBox>
#include <QGridLayout>
#include <QListWidget>

namespace valkaro::tables {
namespace {

const Editor_Setup Norin_Dositu_Setup{
    &Norin_Dositu_Catalogue, "農林　地質部掛数量入力", "設計歩掛け更新", true, true, false};

}  // namespace

Data_buka_norin_dositu::Data_buka_norin_dositu(Global_Block& g, QWidget* parent)
    : Data_buka_dositu(g, Norin_Dositu_Setup, true, parent) {
    On_Enter(Text1[4], [] {});  // Enter leads along the investigation crew up to its fourth figure
    // Beside the choice, right of the lists.
    Combo5 = new QComboBox(this);
    Combo5->setObjectName("Combo5");
    Combo5->addItems(Price_Codes());
    // Qt selects the first item added to an empty combo box, so the choice is cleared after
    // filling.
    Combo5->setCurrentIndex(-1);
    Stores_Nothing(Combo5);
    List1 = new QListWidget(this);
    List1->setObjectName("List1");
    List1->addItems(Price_Codes());
    List1->setFixedSize(120, 56);
    Head()->addWidget(Combo5, 0, 5);
    Head()->addWidget(List1, 1, 5, 2, 1);
}

Labour_Table_Buffer Data_buka_norin_dositu::New_Table() const {
    Labour_Table_Buffer t;
    // Field 3 is the unit. Both loops cover whole arrays, so no line starts with an empty unit
    // text.
    for (auto& fields : t.Material_Fields) fields[3] = "-1";
    for (auto& fields : t.Machine_Fields) fields[3] = "-1";
    return t;
}

QMdiSubWindow* Show_Data_buka_norin_dositu(QMdiArea& area, Global_Block& g) {
    return Show_In_Area(area, g, Data_buka_norin_dositu::staticMetaObject,
                        [&g] { return new Data_buka_norin_dositu(g); });
}

}  // namespace valkaro::tables
