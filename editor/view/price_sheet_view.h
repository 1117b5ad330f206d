// The breakdown editor without a window: one unit-price breakdown drawn into its grid (labour classes,
// breakdown rows with their man-days, expense lines, corrections and the per-unit amount) with the heading
// boxes above it, and its commands on the model (a cell taken back, a row or line moved or deleted, the
// title, base quantity and unit changed).
#pragma once

#include <optional>
#include <string>

#include "editor/view/editor_grid.h"

namespace editor {

inline constexpr int Breakdown_Grid_Lines = 42;
inline constexpr int Breakdown_Grid_Columns = 12;
// The heading lines above the breakdown rows: the labour classes' names, then their unit prices, one column
// each from column 1 on.
inline constexpr int Class_Name_Line = 0;
inline constexpr int Class_Price_Line = 1;

// The boxes above the grid (Text2(2), Text2(0), Text2(1), Text2(3), Label1(0), txtJoken(0)).
struct Breakdown_Heading {
    std::string Sheet_No;  // "第 3 表", "単価表 2", with " ( … )" when the statement shows references
    std::string Title;
    std::string Base_Qty;
    std::string Base_Unit;
    std::string Per = "当たり";
    std::string Content;
    bool operator==(const Breakdown_Heading&) const = default;
};

// The breakdown of the item Current_Table, Current_Row, Current_Item. Nothing is drawn (no heading) when
// the row has no items or the item no lines. Stores a breakdown's Value_51 (per-unit amount × quantity).
struct Breakdown_View {
    Edit_Grid grid{Breakdown_Grid_Lines, Breakdown_Grid_Columns};
    std::optional<Breakdown_Heading> heading;
};
Breakdown_View Draw_Breakdown_View(Estimate_Model& model);

// The cell (line, column) taken back with `text`, the rest of the line as the grid shows it: a breakdown
// row's name and man-days (its two amounts worked out again), an expense line's text, quantity, unit
// price and remark, or on the unit-price line the unit price of the class in that column. The edit is
// refused where it was typed when the statement could not be recalculated with it (Edit_Checked).
Edit_Outcome Breakdown_Edit_Commit(Editor_Session& session, const Edit_Grid& grid, int line, int column,
                                   const std::string& text);
// "↑移動" / "↓移動" of a breakdown row or an expense line.
Edit_Outcome Breakdown_Edit_Move(Estimate_Model& model, const Edit_Grid& grid, int line, bool up);
// "行の削除": the question ("【" + column 0 + "】を削除します。"), nothing for a line without a key.
std::optional<std::string> Breakdown_Delete_Question(const Edit_Grid& grid, int line);
Edit_Outcome Breakdown_Edit_Delete(Estimate_Model& model, const Edit_Grid& grid, int line);
// The heading boxes left: an emptied box stores nothing; a base quantity that reads as 0 is refused, and
// so is one with which the statement could not be recalculated (Edit_Checked).
Edit_Outcome Breakdown_Heading_Commit(Editor_Session& session, const std::string& title,
                                      const std::string& base_qty, const std::string& unit);

}  // namespace editor
