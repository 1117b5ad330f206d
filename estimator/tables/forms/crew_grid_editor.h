// Crew_Grid_Editor: the labour-table editors whose window is a grid of crew rows (a name and a number per
// staff grade) with the base quantity and the reference texts, in the short layout: design, sewerage,
// water supply, parks and compensation. The members add their lists' behaviour and, for design, the column totals and
// the bridge-length formula.
#pragma once

#include <span>

#include "estimator/tables/forms/labour_table_editor.h"

namespace valkaro::tables {

struct Crew_Grid_Setup {
    int rows = 15;
    int columns = 8;
    const char* grid_heading = "";
    std::vector<const char*> grade_heads;  // one over each number column
    const char* base_label = "５）基準値";
    const char* rate_label = nullptr;  // the computer-usage rate (Expense_Rates 1); none in the parks window
    const char* page_label = "";
    const char* item_label = "";
    bool totals = false;   // design: the column totals under the grid
    bool formula = false;  // design: the bridge-length formula y = a × L + b
    // Compensation: a list per row between its name and its numbers, whose position is the row's
    // field/office flag.
    std::span<const std::string_view> row_flags;
};

class Crew_Grid_Editor : public Labour_Table_Editor {
    Q_OBJECT
  public:
    Crew_Grid_Editor(Global_Block& g, const Editor_Setup& setup, const Crew_Grid_Setup& grid,
                     QWidget* parent);

    void Save_Data() override;
    void Exit_Data() override;

    std::vector<QLineEdit*> Text2;    // row names
    std::vector<QLineEdit*> Text1;    // crew numbers, row by row
    QLineEdit* Text3 = nullptr;       // base quantity
    QLineEdit* Rate_Box = nullptr;    // computer-usage rate, when the window has one
    QLineEdit* Page_Box = nullptr;    // page text
    QLineEdit* Item_Box = nullptr;    // item text
    std::vector<QLineEdit*> Totals;   // design and compensation: the column totals
    std::vector<QComboBox*> Flags;    // compensation: the rows' field/office lists
    QLabel* Formula_Label = nullptr;  // design: "８）橋長補正式..."
    std::array<QLineEdit*, 2> Formula{};

  protected:
    // Empties the name and number boxes of rows 1 to `rows`.
    void Empty_Rows(int rows);
    void Show_Formula();
    void Work_Out_Totals();

    Crew_Grid_Setup grid_;
};

}  // namespace valkaro::tables
