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
// row's name and man-days (its two amounts worked out again), or an expense line's text, quantity, unit
// price and remark.
Edit_Outcome Breakdown_Edit_Commit(Estimate_Model& model, const Edit_Grid& grid, int line, int column,
                                   const std::string& text);
// "↑移動" / "↓移動" of a breakdown row or an expense line.
Edit_Outcome Breakdown_Edit_Move(Estimate_Model& model, const Edit_Grid& grid, int line, bool up);
// "行の削除": the question ("【" + column 0 + "】を削除します。"), nothing for a line without a key.
std::optional<std::string> Breakdown_Delete_Question(const Edit_Grid& grid, int line);
Edit_Outcome Breakdown_Edit_Delete(Estimate_Model& model, const Edit_Grid& grid, int line);
// The heading boxes left: an emptied box stores nothing; a base quantity that reads as 0 is refused.
Edit_Outcome Breakdown_Heading_Commit(Estimate_Model& model, const std::string& title,
                                      const std::string& base_qty, const std::string& unit);

}  // namespace editor
