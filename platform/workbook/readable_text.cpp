#include "platform/workbook/readable_text.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/workbook/cell_ref.h"
#include "platform/workbook/number_format.h"
#include "platform/workbook/print_measure.h"

namespace workbook {

namespace {

// The room the sheet view and the spreadsheet leave each side of a cell's text, in points.
constexpr double Cell_Margin = 2;
// A line of text takes this many times its size; a little more than the fonts' own line spacing, so that
// a spreadsheet spacing its lines a little wider still holds them.
constexpr double Line_Spacing = 1.25;

// One character of a text: its code point and its width in ems.
struct Glyph {
    char32_t code = 0;
    double ems = 0;
};

std::vector<Glyph> Glyphs(std::string_view text) {
    std::vector<Glyph> glyphs;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + static_cast<std::size_t>(k) < text.size(); ++k)
            code = code << 6 | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
        i += static_cast<std::size_t>(length);
        const bool half = code < 0x80 || (code >= 0xFF61 && code <= 0xFF9F);
        glyphs.push_back({code, half ? 0.5 : 1.0});
    }
    return glyphs;
}

// A character a line may break beside: a Japanese one (from the CJK symbols on), not a half-width katakana.
// Other characters (letters, digits, signs such as ×) run together into a word, as a line breaks them.
bool Breakable(const Glyph& glyph) {
    return glyph.code >= 0x3000 && !(glyph.code >= 0xFF61 && glyph.code <= 0xFF9F);
}
// Marks a line does not begin with, and brackets it does not end with.
bool Closing(char32_t code) {
    return std::u32string_view(U")]}）」』】〕〉》、。，．・：；！？ー％").find(code) !=
           std::u32string_view::npos;
}
bool Opening(char32_t code) {
    return std::u32string_view(U"([{（「『【〔〈《").find(code) != std::u32string_view::npos;
}

// The widths in ems of the pieces a line may break between.
std::vector<double> Pieces(std::string_view text) {
    const std::vector<Glyph> glyphs = Glyphs(text);
    std::vector<double> pieces;
    bool join = false;  // the next glyph goes with the piece before it
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        const bool run = i > 0 && !Breakable(g) && !Breakable(glyphs[i - 1]) && g.code != U' ' &&
                         glyphs[i - 1].code != U' ';
        if (pieces.empty() || !(join || run || Closing(g.code)))
            pieces.push_back(g.ems);
        else
            pieces.back() += g.ems;
        join = Opening(g.code);
    }
    return pieces;
}

// The cell a text of (row, col) is set in: its merged range, or itself.
Range Box_Of(const Sheet& sheet, int row, int col) {
    for (const Range& merge : sheet.Merges())
        if (merge.Contains(row, col)) return merge;
    return Range{row, col, row, col};
}

// Whether (row, col) is the first cell of its merged range, or is not merged.
bool Box_Start(const Sheet& sheet, int row, int col) {
    const Range box = Box_Of(sheet, row, col);
    return box.first_row == row && box.first_col == col;
}

// How much taller the row may be made, in points on the sheet, with its page still within the paper: the
// page runs from the row break above the row to the next one (or the print area's edges).
double Row_Slack(const Sheet& sheet, int row) {
    const Range area = Print_Area_Of(sheet);
    if (row < area.first_row || row > area.last_row) return 0;
    int first = area.first_row, last = area.last_row;
    for (int b : sheet.Page().row_breaks) {  // a page ends after each row named
        if (b < row) first = std::max(first, b + 1);
        if (b >= row) last = std::min(last, b);
    }
    double height = 0;
    for (int r = first; r <= last; ++r) height += Printed_Row_Height(sheet, r);
    const double room = Printable_Of_Page(sheet.Page()).height / Page_Scale(sheet);
    return std::max(0.0, room - height);
}

// The whole points at or below `size`. The sheet view sets its fonts at whole points (a half point is drawn
// at the point above it), so the sizes given here are whole.
double Point_Below(double size) {
    return std::floor(size + 1e-9);
}
// The size a font of `size` points is drawn at on the screen.
double Drawn_Size(double size) {
    return std::max(size, std::round(size));
}

// Sets the text of a cell (each cell of its merged range, whose borders stay their own) at `size` points,
// shrinking to fit or wrapping.
void Restyle(Sheet& sheet, const Range& box, double size, bool shrink, bool wrap) {
    for (int r = box.first_row; r <= box.last_row; ++r)
        for (int c = box.first_col; c <= box.last_col; ++c) {
            Style style = sheet.Style_Of(r, c);
            style.font.size = size;
            style.shrink_to_fit = shrink;
            style.wrap = wrap;
            (void)sheet.Set_Style(Range{r, c, r, c}, style);
        }
}

// The least size on the sheet that prints at `least` points, in whole points.
double Least_On_Sheet(const Sheet& sheet, double least) {
    return std::ceil(least / Page_Scale(sheet) - 1e-9);
}

// The room a cell's text has, in points: its width less the margins, and its height.
Points_Size Room_Of(const Sheet& sheet, const Range& box) {
    Points_Size room{-2 * Cell_Margin, 0};
    for (int c = box.first_col; c <= box.last_col; ++c) room.width += sheet.Column_Points(c);
    for (int r = box.first_row; r <= box.last_row; ++r) room.height += Printed_Row_Height(sheet, r);
    return room;
}

// Whether a cell's text may print below the least size: it shrinks to fit, or its size is below the least
// size on the sheet, `smallest`.
bool Looked_At(const Style& style, double smallest) {
    return style.shrink_to_fit || style.font.size < smallest;
}

// The width in characters that gives a column at least `points` points: whole pixels at 96 dots per inch,
// 7 to a character and 5 of padding, in quarters of a character.
double Characters_For(double points) {
    const double pixels = std::ceil(points * 96 / 72 - 1e-9);
    return std::ceil((pixels - 5) / 7 * 4 - 1e-9) / 4;
}

// The page may print at no less than this part of its scale for the columns it widens.
constexpr double Least_Widened_Scale = 0.8;

// A figure is never wrapped: where a column does not hold a figure on one line at the least size, the
// column is made wide enough. Only
// a sheet that is fitted to its pages' width has the width to give: it then prints a little smaller, so the
// least size on the sheet is taken again, and the columns again, until they hold.
void Widen_For_Figures(Sheet& sheet, double least, const std::vector<Cell_Pos>& cells) {
    if (!sheet.Page().fit_width) return;
    std::map<int, double> before;  // the widths of the columns widened, in characters
    const double scale = Page_Scale(sheet);
    for (int round = 0; round < 8 && Page_Scale(sheet) >= Least_Widened_Scale * scale; ++round) {
        const double smallest = Least_On_Sheet(sheet, least);
        std::map<int, double> needed;  // points, by column
        for (const Cell_Pos& at : cells) {
            const Range box = Box_Of(sheet, at.row, at.col);
            const Style& style = sheet.Style_Of(at.row, at.col);
            if (box.first_col != box.last_col || !Looked_At(style, smallest)) continue;
            const Value value = sheet.Get_Value(at.row, at.col);
            const std::string shown = Format_Value(value, style.number_format);
            if (!value.Is_Number()) continue;
            const double ems = Text_Ems(shown);
            if (ems * smallest > Room_Of(sheet, box).width)
                needed[at.col] = std::max(needed[at.col], ems * smallest + 2 * Cell_Margin);
        }
        if (needed.empty()) return;
        for (const auto& [col, points] : needed) {
            before.emplace(col, sheet.Column_Width(col));
            (void)sheet.Set_Column_Width(col, Characters_For(points));
        }
    }
    // Columns that take so much of the page that each widening makes the page print smaller by about as much
    // as it gives, or that would make the whole page print much smaller, are left as they were: their texts
    // are told among those that did not fit.
    for (const auto& [col, width] : before) (void)sheet.Set_Column_Width(col, width);
}

}  // namespace

double Text_Ems(std::string_view text) {
    double ems = 0;
    for (const Glyph& g : Glyphs(text)) ems += g.ems;
    return ems;
}

int Wrapped_Line_Count(std::string_view text, double size, double room) {
    const double line = room / size;
    int lines = 1;
    double used = 0;
    for (double piece : Pieces(text)) {
        if (piece > line + 1e-9) return 0;
        if (used + piece > line + 1e-9) {
            ++lines;
            used = 0;
        }
        used += piece;
    }
    return lines;
}

double Wrapped_Height(int lines, double size) {
    return lines * size * Line_Spacing + 2;
}

std::vector<Cell_Pos> Keep_Readable(Sheet& sheet, double least) {
    std::vector<Cell_Pos> filled;
    for (const auto& [row, line] : sheet.Rows())
        for (const auto& [col, cell] : line.cells)
            if (!cell.value.Is_Empty() || cell.Has_Formula()) filled.push_back(Cell_Pos{row, col});
    std::erase_if(filled, [&](const Cell_Pos& at) { return !Box_Start(sheet, at.row, at.col); });
    Widen_For_Figures(sheet, least, filled);
    const double smallest = Least_On_Sheet(sheet, least);
    std::erase_if(filled,
                  [&](const Cell_Pos& at) { return !Looked_At(sheet.Style_Of(at.row, at.col), smallest); });
    std::vector<Cell_Pos> unfitted;
    for (const Cell_Pos& at : filled) {
        Style style = sheet.Style_Of(at.row, at.col);
        const Value value = sheet.Get_Value(at.row, at.col);
        const std::string shown = Format_Value(value, style.number_format);
        if (shown.empty()) continue;
        const Range box = Box_Of(sheet, at.row, at.col);
        const Points_Size room = Room_Of(sheet, box);
        const double width = room.width, height = room.height;
        const double ems = Text_Ems(shown);
        if (!style.shrink_to_fit) {
            // A size the form sets too small for its page's scale is raised. A text that did not fit its cell
            // before (it spills, or wraps) is left to do so; one that fitted and no longer does shrinks to
            // fit as below.
            const bool fitted = ems * Drawn_Size(style.font.size) <= width;
            style.font.size = smallest;
            if (!fitted || style.wrap || ems * smallest <= width || width <= 0) {
                Restyle(sheet, box, smallest, false, style.wrap);
                continue;
            }
            style.shrink_to_fit = true;
        }
        if (width <= 0 || ems * Drawn_Size(style.font.size) <= width) continue;
        // Set at the largest point that holds it on one line, where that is `least` or more: the spreadsheet
        // then has nothing to shrink.
        const double one_line = std::min(Point_Below(style.font.size), Point_Below(width / ems));
        if (one_line >= smallest || value.Is_Number()) {
            const double size = std::max(smallest, one_line);
            if (ems * size > width) unfitted.push_back(at);
            Restyle(sheet, box, size, true, style.wrap);
            continue;
        }
        double size = std::max(smallest, Point_Below(style.font.size));
        auto fits = [&](double s) {
            const int lines = Wrapped_Line_Count(shown, s, width);
            return lines > 0 && Wrapped_Height(lines, s) <= height;
        };
        while (size > smallest && !fits(size)) size -= 1;
        const int lines = Wrapped_Line_Count(shown, size, width);
        const double needed = lines > 0 ? Wrapped_Height(lines, size) - height : 0;
        if (lines == 0 || needed > Row_Slack(sheet, box.last_row)) {
            // No room for it: it keeps shrinking to fit, from the least size.
            Restyle(sheet, box, size, true, style.wrap);
            unfitted.push_back(at);
            continue;
        }
        if (needed > 0)
            (void)sheet.Set_Row_Height(box.last_row, Printed_Row_Height(sheet, box.last_row) + needed);
        Restyle(sheet, box, size, false, true);
    }
    return unfitted;
}

}  // namespace workbook
