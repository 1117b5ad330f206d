// Texts and figures kept readable and whole on paper. A form's cells are sized for the texts it expects: a
// longer text shrinks to fit (the spreadsheet, and the sheet view, set it as small as its cell needs, down to
// dots), spills over its neighbours until a filled one cuts it, or runs past its cell's edges; a figure too
// wide for its column prints as "###". A sheet passed through Keep_Readable prints every text and figure
// whole and at the least size it is given or more, wherever it is printed, as the workbook itself (its
// styles, row heights and column widths) says so: the widths, sizes, wraps and row heights change, never a
// text or a figure.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/workbook/cell_ref.h"
#include "platform/workbook/workbook.h"

namespace workbook {

// The least size a printed text is set in, in points on paper.
inline constexpr double Least_Print_Size = 6;

// The width of a text in ems of the font named `font` (workbook::Font_Of_Name), as its installed family
// sets it or wider: a full-width character one, a half-width one half in a fixed-pitch font and, in a
// proportional one, the widest that the proportional families give it.
double Text_Ems(std::string_view text, std::string_view font);

// The pieces of a text a line breaks between: between any two Japanese characters, not within a run of
// others (a number, a word, "12×3") except after an operator inside the run (×, ÷, +, −, -, =, /, ％, %),
// a closing bracket or mark kept with what comes before it and an opening bracket with what follows.
std::vector<std::string_view> Line_Pieces(std::string_view text);

// A text wrapped in lines of `room`, each piece measured by `width`: as many pieces on a line as it holds,
// the blanks a line breaks at left out. A piece wider than the room on its own takes a line of its own.
std::vector<std::string> Wrapped_Lines(std::string_view text, double room,
                                       const std::function<double(std::string_view)>& width);

// The lines a text takes wrapped in `room` points at `size` points of the font named `font`. Returns 0 when
// a piece of the text is wider than the room on its own.
int Wrapped_Line_Count(std::string_view text, std::string_view font, double size, double room);

// The distance from one line of a wrapped text to the next at `size` points: a little more than the fonts'
// own, so that a spreadsheet spacing its lines a little wider still holds them.
double Wrapped_Line_Height(double size);
// The height `lines` lines of text at `size` points take, with the room the spreadsheet leaves above and
// below them.
double Wrapped_Height(int lines, double size);

// Each text and figure of the sheet's print area made to print whole at `least` points or more on paper (the
// page's scale applied), in whole points (the sheet view draws a font at whole points). A cell holds its text
// as the sheet view and the spreadsheet set it: a figure on one line within its cell (its merged range), a
// text that wraps in lines within its cell, any other on one line within its cell or the empty neighbours it
// spills over. What already holds at its own size and not below `least` stays as it is; what does not is
// set, in this order of preference:
// - at the largest size from its own (or `least`, when the form set it smaller) down to `least` that holds it
//   on one line (a figure or a text that does not wrap; shrink-to-fit stays on a cell that does not spill,
//   for a spreadsheet whose font sets it a little wider);
// - a text, wrapped at the largest such size whose lines its cell holds, the last row of the cell made as
//   much taller as the lines need while the page it lies on keeps within the paper (a page ends at the
//   sheet's row breaks, so a page of a fixed number of rows keeps them); a wrapping text a form set is tried
//   so first;
// - on a sheet fitted to its pages' width, its column is made wide enough for it at `least` (a figure on one
//   line, a text in the lines its rows give), which makes the whole page print smaller: the sizes are then
//   taken again at the page's new scale, until everything holds;
// - where no width the page can give holds it, shrinking to fit from `least`: it is returned among the cells
//   that did not fit.
std::vector<Cell_Pos> Keep_Readable(Sheet& sheet, double least = Least_Print_Size);

}  // namespace workbook
