#include "estimator/tables/forms/data_buka_norin_sekkei.h"

#include <QComboBox>
#include <vector>

#include "estimator/tables/forms/data_buka_sekkei.h"

namespace valkaro::tables {
namespace {

const Editor_Setup Norin_Sekkei_Setup{&Norin_Sekkei_Catalogue, "農林　設計歩掛数量入力", "設計歩掛け更新",
                                      true};

// The design window's grid, without the bridge-length formula.
Crew_Grid_Setup Norin_Sekkei_Grid() {
    Crew_Grid_Setup grid = Sekkei_Grid();
    grid.formula = false;
    return grid;
}

constexpr int Other_Meetings = 2;  // その他打合せ: its one kind 打合せ協議 is chosen at once

}  // namespace

Data_buka_norin_sekkei::Data_buka_norin_sekkei(Global_Block& g, QWidget* parent)
    : Crew_Grid_Editor(g, Norin_Sekkei_Setup, Norin_Sekkei_Grid(), parent) {
    // Only the names, the figures and the base quantity select their text on focus.
    Keep_Caret_On_Focus(Rate_Box);
    for (QLineEdit* total : Totals) Keep_Caret_On_Focus(total);
    // The base quantity comes first, then the window in reading order: the choice, the page and item
    // texts beside the base quantity, the grid row by row, the totals, the rate and the buttons.
    std::vector<QWidget*> order{Text3, Combo2, Combo1[2], Combo1[0], Combo1[1], Page_Box, Item_Box};
    for (std::size_t r = 0; r < Text2.size(); ++r) {
        order.push_back(Text2[r]);
        for (std::size_t c = 0; c < 8; ++c) order.push_back(Text1[8 * r + c]);
    }
    order.insert(order.end(), Totals.begin(), Totals.end());
    order.insert(order.end(), {Rate_Box, Command1[0], Command1[1]});
    // The buttons, made before the boxes, go to the end of the chain first: moved from its start straight
    // after the rate they would stay in front of the base quantity.
    setTabOrder(Item_Box, Command1[0]);
    setTabOrder(Command1[0], Command1[1]);
    for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
    Text3->setFocus();  // the box that has the focus when the window opens
}

bool Data_buka_norin_sekkei::Auto_Kind(int work_type) const {
    return work_type == Other_Meetings;
}

void Data_buka_norin_sekkei::Work_Type_Chosen(int) {
    Empty_Rows(11);
}

void Data_buka_norin_sekkei::Kind_Chosen(int kind) {
    // The checking task's caption follows the agricultural edition.
    const int edition = g_.Initial_Settings.Agri_Edition_Setting();
    for (int c = 0; c < Combo1[1]->count(); ++c)
        Combo1[1]->setItemText(c, Q(Norin_Sekkei_Content(Work_Type(), kind, c, edition)));
}

void Data_buka_norin_sekkei::Exit_Data() {
    Crew_Grid_Editor::Exit_Data();
    // A table not there yet starts with the content's name in its first crew row. A table read shows the
    // name its file holds, so that OK writes back what was read.
    if (Table_Is_New()) Text2[0]->setText(Combo1[1]->currentText());
}

QMdiSubWindow* Show_Data_buka_norin_sekkei(QMdiArea& area, Global_Block& g) {
    return Show_In_Area(area, g, Data_buka_norin_sekkei::staticMetaObject,
                        [&g] { return new Data_buka_norin_sekkei(g); });
}

}  // namespace valkaro::tables
