// What a sheet's page setup makes of its cells on paper, in points (1/72 inch): the paper, the part of it
// the margins leave, the rows and the scale the sheet prints at, the room a cell leaves its text, the merged
// range a cell is set in and the neighbours a text spills over. The renderers and the builders measure with
// these alike.
#pragma once

#include <unordered_map>
#include <vector>

#include "platform/workbook/workbook.h"

namespace workbook {

struct Points_Size {
    double width = 0, height = 0;
};

// Points between a cell's left and right edges and the room for its text, as the sheet view and the
// spreadsheet leave them.
inline constexpr double Cell_Text_Margin = 2;

// Paper of a page setup, orientation applied. A paper this layer does not know prints on A4, as the
// spreadsheet falls back to its default paper.
Points_Size Paper_Of_Page(const Page_Setup& page);
// The paper less the margins (never less than half an inch each way).
Points_Size Printable_Of_Page(const Page_Setup& page);
// Height of a row on the sheet (before the page's scale): 0 when hidden.
double Printed_Row_Height(const Sheet& sheet, int row);
// The print area, or the used range (A1 on an empty sheet).
Range Print_Area_Of(const Sheet& sheet);
// The scale the page setup prints at (1 = 100 %), fit-to-pages applied.
double Page_Scale(const Sheet& sheet);

// The merged ranges of a sheet by the cells they cover, for the many look-ups of a pass over every cell or a
// page: each is found in time that does not grow with the sheet. Made from the sheet as it is; a change to
// its merged ranges needs a new one.
class Merge_Index {
  public:
    explicit Merge_Index(const Sheet& sheet);
    // Only the merged ranges that cross the rows first_row..last_row (a page's): what lies outside them is
    // not found.
    Merge_Index(const Sheet& sheet, int first_row, int last_row);
    // The merged range holding (row, col), or null.
    const Range* Find(int row, int col) const;
    // The cell a text of (row, col) is set in: its merged range, or itself.
    Range Box(int row, int col) const;

  private:
    // By row, the merged ranges crossing it in the order of their first columns (their places in merges_).
    std::unordered_map<int, std::vector<std::size_t>> rows_;
    std::vector<Range> merges_;
};

// Which way a cell's text spills over its neighbours, as the spreadsheet lets it: a text (never a number)
// that neither wraps nor shrinks, by its alignment.
enum class Spill { None, Right, Left, Both };
Spill Spill_Of(const Style& style, const Value& value);
// The columns a text of the cell (row, col), which is not merged and spills `spill`, may cover: its own and
// the run of neighbours beside it in its direction that hold nothing (no value, no formula) and are not
// merged, up to the edges of `area` (the print area).
struct Column_Span {
    int first_col = 0, last_col = 0;
};
Column_Span Spill_Span(const Sheet& sheet, const Merge_Index& merges, const Range& area, int row, int col,
                       Spill spill);

}  // namespace workbook
