// What nimboEdit's main window shows, worked out from the estimate model without a window: the statement
// header with its totals, the nodes of the table tree and the lines of the summary grid, and how a tree key,
// a grid key and the typed adjustment are read back. The window only puts these texts into its controls.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/model/estimate_model.h"
#include "editor/model/estimate_recalc.h"

namespace editor {

// The summary grid: line 0 holds the headings, lines 1..14 one table each; five columns, the last hidden.
inline constexpr int Grid_Lines = 15;
inline constexpr int Grid_Columns = 5;
inline constexpr int Grid_Key_Column = 4;
inline constexpr const char* Grid_Key_Prefix = "RKousyu=";

struct Grid_Column {
    const char* heading;
    int width_twips;
    enum class Align { Left, Centre, Right } align;  // of the table lines; headings are centred
};
inline constexpr std::array<Grid_Column, Grid_Columns> Grid_Columns_Table{{
    {"工　種", 3400, Grid_Column::Align::Left},
    {"単　位", 1200, Grid_Column::Align::Centre},
    {"数　量", 1200, Grid_Column::Align::Centre},
    {"金　額", 1500, Grid_Column::Align::Right},
    {"- 配 列 -", 0, Grid_Column::Align::Left},
}};
inline constexpr int Grid_Line_Height_Twips = 350;

using Grid_Cells = std::array<std::string, Grid_Columns>;

// The texts of the statement header. The amounts are empty while the model's totals are not valid.
struct Header_Texts {
    std::string txtGName;                            // job name
    std::string txtGKin;                             // grand total
    std::string txtMkin;                             // adjustment
    std::string txtAKin;                             // net total
    std::string txtGIti;                             // location
    std::string txtGGai;                             // summary
    std::string txtGTei;                             // submitted to
    std::string Period_From, Period_To, Issue_Date;  // "yyyy/mm/dd" or "" (no date)
    std::string txtGZei;                             // consumption tax on the net total
    std::string txtGKei;                             // net total with tax
    bool operator==(const Header_Texts&) const = default;
};

// One node of the table tree; the root has an empty parent.
struct Tree_Node {
    std::string key;
    std::string parent;
    std::string text;
    bool operator==(const Tree_Node&) const = default;
};

// Where a node of the table tree stands: the root (the job), a table, a row of it or an item of the row.
struct Tree_Place {
    enum class Level : std::uint8_t { Root, Table, Row, Item } level = Level::Root;
    std::int32_t table = 0, row = 0, item = 0;
    bool operator==(const Tree_Place&) const = default;
};
// The node's key: "t", "r" and the table, "child" and table-row, or that and "-" and the item.
std::string Tree_Key(const Tree_Place& place);
// The node above it; the root for the root itself.
Tree_Place Tree_Parent(const Tree_Place& place);
// A node's text in its pieces: the opening bracket, the name and the closing bracket (empty for the root and
// the rows), so that a large tree is handed over without a text made for each node.
using Tree_Text = std::array<std::string_view, 3>;
// The tree's nodes in the order they are added, each after the node above it.
void Visit_Tree(const Estimate_Model& model,
                const std::function<void(const Tree_Place&, const Tree_Text&)>& visit);
// The summary grid's table lines from line 1 down.
std::vector<Grid_Cells> Build_Grid_Lines(const Estimate_Model& model);

// The whole view: header, tree nodes in the order they are added, grid lines from line 1 down.
struct Main_View {
    Header_Texts header;
    std::vector<Tree_Node> nodes;
    std::vector<Grid_Cells> grid_lines;
};

// The amount boxes' text: the yen sign and the amount formatted "##,##0" (halves away from zero).
std::string Amount_Box_Text(double amount);

// The header with the totals of the model. Net_Total becomes Grand_Total − Adjustment first (when the
// totals are valid and the difference fits).
Header_Texts Build_Header(Estimate_Model& model);

// Header, tree and grid of the model (Init_View). Writes Net_Total as Build_Header does.
Main_View Build_Main_View(Estimate_Model& model);

// The same header texts as a recalculation report carries them: its five amounts, the rest from the
// model. A report that is not ok gives empty amounts.
Header_Texts Header_From_Report(const Estimate_Model& model, const Recalc_Report& report);

// What a click on a tree node opens (the node's key split at "-").
struct Node_Target {
    enum class Kind { None, Table, Item } kind = Kind::None;
    std::int32_t table = 0, row = 0, item = 0;
    bool operator==(const Node_Target&) const = default;
};
Node_Target Node_Click_Target(std::string_view key);

// The table number a summary-grid line's hidden key names ("RKousyu=" and the number); nothing for an
// empty key or one without "=" and a number after it.
std::optional<std::int32_t> Grid_Key_Table(std::string_view key);

// The adjustment the box holds: after blanks and a leading yen sign ("¥", "￥" or "\"), the number typed
// (grouped digits read as they show, "1,000" is 1000) rounded to a whole number (halves to even); an empty
// box is 0. Nothing for a text that is not a number, or an amount beyond what the result file carries.
std::optional<std::int64_t> Adjustment_From_Text(std::string_view text);
// Why the box's text was refused: it is not a number, or the amount is too large.
std::string Adjustment_Refusal_Text(const std::string& text);

}  // namespace editor
