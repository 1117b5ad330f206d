// The cells of the forms' grids as the forms were laid out for: the text stands two pixels in from the grid
// lines, and a text that is only just narrower than its cell gives up those margins rather than be cut.
// The style's own item margin is wider, and in the column widths the forms give it would cut the
// five-character names of labour classes ("技　師　補", "普通作業員") that fit the grids they were made for.
#pragma once

#include <QString>

class QAbstractItemView;
class QFontMetrics;
class QTableView;

namespace valkaro::platform {

// Pixels between a grid line and a cell's text, on either side, where the text leaves room for them.
inline constexpr int Flex_Cell_Margin = 2;

// The text a cell `column_width` pixels wide shows: all of it when it fits beside the grid line; else without
// its blanks at the end when that fits, otherwise cut with "…".
QString Flex_Cell_Text(const QFontMetrics& metrics, const QString& text, int column_width);

// Draws the cells of `grid` that way: colours, selection and alignment as the style and the items give.
void Use_Flex_Grid_Cells(QAbstractItemView& grid);

// True when `grid` draws its cells that way.
bool Uses_Flex_Grid_Cells(const QAbstractItemView& grid);

// Widens column `column` of `grid` (drawing its cells that way) so that `text` shows whole in it, as a text
// typed into a cell is to be seen; a column is never made narrower.
void Widen_For_Text(QTableView& grid, int column, const QString& text);

}  // namespace valkaro::platform
