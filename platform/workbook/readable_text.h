// Texts that shrink to fit their cells kept readable on paper. Shrink-to-fit lets the spreadsheet (and the
// sheet view) set a long text as small as its cell needs, down to dots; a sheet passed through
// Keep_Readable prints no such text below the least size it is given, wherever it is printed, as the
// workbook itself (its styles, row heights and column widths) says so.
#pragma once

#include <string_view>
#include <vector>

#include "platform/workbook/cell_ref.h"
#include "platform/workbook/workbook.h"

namespace workbook {

// The least size a printed text is set in, in points on paper.
inline constexpr double Least_Print_Size = 6;

// The width of a text in ems of its font, as a fixed-pitch Japanese font sets it (and a proportional one no
// wider): a full-width character one, a half-width one (ASCII, half-width katakana) half.
double Text_Ems(std::string_view text);

// The lines a text `ems` wide takes wrapped in `room` points at `size` points, as a line breaks it: between
// Japanese characters, not within a run of others (a number, a word, "12×3"), a closing bracket or mark
// kept with what comes before it and an opening bracket with what follows. Returns 0 when a piece of the
// text is wider than the room on its own.
int Wrapped_Line_Count(std::string_view text, double size, double room);

// The height `lines` lines of text at `size` points take, with the room the spreadsheet leaves above and
// below them.
double Wrapped_Height(int lines, double size);

// Each text or figure of the sheet that would print below `least` points on paper (the page's scale applied),
// shrunk to fit its cell or set in a size the form made too small, in whole points (the sheet view draws a
// font at whole points):
// - a figure is never wrapped: on a sheet fitted to its pages' width, a single column too narrow for a
//   figure at the least size is first made wide enough (while the page prints at 80 % of its scale or
//   more), the least size taken again at the page's new scale; a figure is then set at the largest size that
//   holds it on one line, `least` at the least (shrink-to-fit stays, for a spreadsheet whose font sets it a
//   little wider), and is returned among the cells that did not fit where not even that holds it;
// - a text that holds on one line at `least` or more is set at the largest such size;
// - a longer text wraps at the largest size from its own down to `least` at which its lines fit in its cell
//   (its merged range, or its row); where they do not fit even at `least`, the last row of the cell is made
//   taller, as far as the page it lies on keeps within the paper (a page ends at the sheet's row breaks, so
//   a page of a fixed number of rows keeps them); where the page has no such room the text shrinks to fit
//   from `least` and is returned among the cells that did not fit;
// - a text a form set too small is raised to the least size; a text that fitted its cell and no longer does
//   is then taken as above.
// A text that fits its cell at its own size stays as it is.
std::vector<Cell_Pos> Keep_Readable(Sheet& sheet, double least = Least_Print_Size);

}  // namespace workbook
