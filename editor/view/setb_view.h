// The labour-class dialog dlgSetB ("歩掛（作業区分）") without a window: what it starts from (the two
// heading lines of the breakdown editor's grid and the item's title, base quantity and unit) and what its
// "OK" stores in the item (the classes priced from column 1 on, their names and prices, the heading values).
#pragma once

#include <array>
#include <string>

#include "editor/view/editor_grid.h"

namespace editor {

inline constexpr int Class_Grid_Lines = 2;     // line 0 the class names, line 1 their unit prices
inline constexpr int Class_Grid_Columns = 11;  // 0 種別, 1-8 the classes, 9 金額, 10 適用
inline constexpr int First_Class_Column = 1, Last_Class_Column = 8;

inline constexpr const char* Class_Dialog_Caption = "歩掛（作業区分）";
inline constexpr const char* Class_Dialog_Question = "単価編集しますか。";  // asked by "単価変更(&T)"

// What the dialog shows: the cells and the four boxes Text2(0), (1), (3) and (2).
struct Class_Sheet {
    // Default-initialised without "{}": the braces crash the fuzz build's compiler (clang 14).
    std::array<std::array<std::string, Class_Grid_Columns>, Class_Grid_Lines> cells;
    std::string Title;        // Text2(0)
    std::string Base_Qty;     // Text2(1)
    std::string Base_Unit;    // Text2(3)
    std::string Table_Label;  // Text2(2), "第 n 表"
    bool operator==(const Class_Sheet&) const = default;
};

// The dialog at load: lines 0 and 1, columns 0 to 10, of the breakdown editor's grid, and the heading values
// of the item Current_Table, Current_Row, Current_Item (empty when the selection names none). When the grid
// shows no class (an item without breakdown rows), the item's classes and prices are shown instead.
Class_Sheet Class_Sheet_Load(Estimate_Model& model, const Edit_Grid& breakdown_grid);

// "OK": Head_Count becomes the number of prices in columns 1 to 8 and the first that many columns give the
// classes' names and prices; the title, base quantity and unit are stored; names and prices beyond the new
// count stay in the item. Refused, with a message naming the cell and nothing stored, when a price is not a
// number, a counted column has no price (a gap), or the base quantity is 0 or not a number; refused too
// when the statement could not be recalculated with them (Edit_Checked).
Edit_Outcome Class_Sheet_Commit(Editor_Session& session, const Class_Sheet& sheet);

}  // namespace editor
