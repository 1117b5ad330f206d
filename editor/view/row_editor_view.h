// The summary-row editor without a window: one table drawn into its grid (rows, items, the lines of
// lump items, the sums, table 1's overhead line), and its commands on the model (a cell taken back,
// an item moved or deleted).
#pragma once

#include <array>
#include <optional>
#include <string>

#include "editor/view/editor_grid.h"

namespace editor {

inline constexpr int Row_Grid_Lines = 121;
inline constexpr int Row_Grid_Columns = 9;

struct Row_Grid_Column {
    const char* heading;
    int width_twips;
};
inline constexpr std::array<Row_Grid_Column, Row_Grid_Columns> Row_Grid_Columns_Table{{
    {"工種", 1300},
    {"内容", 3300},
    {"規格", 1500},
    {"単位", 1000},
    {"数量", 1000},
    {"単価", 1000},
    {"金額", 1100},
    {"備考", 1820},
    {"- 配 列 -", 0},
}};

inline constexpr const char* Overhead_Tip = " 『希望測量業務価格』より諸経費率を逆算しています。 ";

// The grid of table Current_Table, drawn from line 1 (line 0 holds the headings). The amounts the
// drawing works out are stored in the model (a "$TT" item's Value_51, an indented line's Amount, the
// design-work closing lines, table 1's Overhead_Rate). `txtGName` is set when the table has a heading.
struct Row_View {
    Edit_Grid grid{Row_Grid_Lines, Row_Grid_Columns};
    std::optional<std::string> txtGName;
};
Row_View Draw_Row_View(Editor_Session& session);

// The drawing and then the closing steps (Init_View of the window).
struct Row_View_Result {
    Row_View view;
    Edit_Closing closing;
};
Row_View_Result Init_Row_View(Editor_Session& session);

// The cell (line, column) taken back with its text `text` (the other cells of the line as the grid shows
// them): a row's name from a heading line's column 1 (without blanks), an item's title, unit and quantity
// from an item line (the title as typed, without the indentation the grid shows before it). The model is
// recalculated; the window redraws in every case.
Edit_Outcome Row_Edit_Commit(Editor_Session& session, const Edit_Grid& grid, int line, int column,
                             const std::string& text);

// "↑移動" / "↓移動" on a grid line: the item changes place with its neighbour in the row; both take the
// numbers of their new places.
Edit_Outcome Row_Edit_Move(Editor_Session& session, const Edit_Grid& grid, int line, bool up);

// "行の削除": the question to ask first ("【…】を削除します。"), or nothing when the line has no item key
// (then Row_Edit_Delete gives the message).
std::optional<std::string> Row_Delete_Question(const Edit_Grid& grid, int line);
// The item of the line deleted (after a Yes); a row that keeps no priced item goes with it, and the
// rows after it take the numbers of their new places.
Edit_Outcome Row_Edit_Delete(Editor_Session& session, const Edit_Grid& grid, int line);

// A double-click on a line: the selection set and true when the line names an item to open in the
// breakdown editor; otherwise the message to show.
Edit_Outcome Row_Edit_Open(Editor_Session& session, const Edit_Grid& grid, int line, bool& open_breakdown);

}  // namespace editor
