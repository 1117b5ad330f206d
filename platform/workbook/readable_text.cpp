#include "platform/workbook/readable_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>

#include "platform/workbook/cell_ref.h"
#include "platform/workbook/font_names.h"
#include "platform/workbook/number_format.h"
#include "platform/workbook/print_measure.h"

namespace workbook {

namespace {

// A line of a wrapped text takes this many times its size (the IPA fonts' own lines take 1.08 to 1.1).
constexpr double Line_Spacing = 1.25;

// One character of a text: its code point and where it lies in the text.
struct Glyph {
    char32_t code = 0;
    std::size_t begin = 0, end = 0;
};

std::vector<Glyph> Glyphs(std::string_view text) {
    std::vector<Glyph> glyphs;
    glyphs.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + static_cast<std::size_t>(k) < text.size(); ++k)
            code = code << 6 | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
        const std::size_t end = std::min(text.size(), i + static_cast<std::size_t>(length));
        glyphs.push_back({code, i, end});
        i = end;
    }
    return glyphs;
}

// The widths of " " to "~" in thousandths of an em in the proportional families (IPAPGothic and IPAPMincho,
// plain and bold: the widest of the four).
constexpr std::array<std::uint16_t, 95> Proportional_Widths{
    291, 298, 354, 630, 630, 851, 727, 212, 366, 366, 371, 630, 265, 358, 265, 500,  // space to /
    630, 630, 630, 630, 630, 630, 630, 630, 630, 630, 320, 320, 630, 630, 630, 551,  // 0 to ?
    899, 725, 709, 730, 788, 700, 641, 783, 819, 379, 473, 722, 607, 955, 816, 801,  // @ to O
    643, 801, 695, 614, 625, 792, 718, 960, 721, 686, 643, 340, 630, 340, 500, 500,  // P to _
    500, 550, 625, 544, 625, 569, 313, 556, 617, 301, 305, 564, 293, 897, 628, 604,  // ` to o
    622, 623, 405, 477, 347, 609, 534, 780, 521, 535, 474, 339, 201, 339, 500,       // p to ~
};

bool Half_Width_Katakana(char32_t code) {
    return code >= 0xFF61 && code <= 0xFF9F;
}

// An ASCII character's width: half an em in a fixed-pitch font (a control character's too), its own in a
// proportional one.
double Ascii_Ems(unsigned char code, bool fixed_pitch) {
    if (fixed_pitch || code < 0x20 || code > 0x7E) return 0.5;
    return Proportional_Widths[code - 0x20] / 1000.0;
}

double Ems_Of(std::string_view text, bool fixed_pitch) {
    double ems = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ems += Ascii_Ems(lead, fixed_pitch);
            ++i;
            continue;
        }
        const int length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // Half-width katakana (U+FF61..U+FF9F) are the only characters past U+007F set at half an em.
        const bool katakana = length == 3 && i + 2 < text.size() && lead == 0xEF &&
                              ((static_cast<unsigned char>(text[i + 1]) == 0xBD &&
                                static_cast<unsigned char>(text[i + 2]) >= 0xA1) ||
                               static_cast<unsigned char>(text[i + 1]) == 0xBE);
        ems += katakana ? 0.5 : 1;
        i += static_cast<std::size_t>(length);
    }
    return ems;
}

bool Fixed_Pitch(std::string_view font) {
    // A pass asks for the font of every cell, and the cells one after the other mostly name the same.
    thread_local std::string last;
    thread_local bool fixed = false, known = false;
    if (!known || font != last) {
        last.assign(font);
        fixed = Font_Of_Name(font).fixed_pitch;
        known = true;
    }
    return fixed;
}

// A character a line may break beside: a Japanese one (from the CJK symbols on), not a half-width katakana.
// Other characters (letters, digits, signs such as ×) run together into a word, as a line breaks them.
bool Breakable(char32_t code) {
    return code >= 0x3000 && !Half_Width_Katakana(code);
}
// Marks a line does not begin with, and brackets it does not end with.
bool Closing(char32_t code) {
    return std::u32string_view(U")]}）」』】〕〉》、。，．・：；！？ー％").find(code) !=
           std::u32string_view::npos;
}
bool Opening(char32_t code) {
    return std::u32string_view(U"([{（「『【〔〈《").find(code) != std::u32string_view::npos;
}
// The operators of a worked-out figure a line may break after ("1.66×0.16+1.66×0.18").
bool Operator(char32_t code) {
    return std::u32string_view(U"×÷+\u2212-=/%*").find(code) != std::u32string_view::npos;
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

// The width in characters that gives a column at least `points` points: whole pixels at 96 dots per inch,
// laid out as Column_Pixels lays a width out, in quarters of a character.
double Characters_For(double points) {
    const double pixels = std::ceil(points * 96 / 72 - 1e-9);
    return std::ceil((pixels - Column_Padding_Pixels) / Digit_Pixels * 4 - 1e-9) / 4;
}

// The part of the printable width one column may take on paper for what it must hold: a column wider than
// that leaves too little of the page to the others.
constexpr double Most_Of_Page_For_One = 0.5;
// Rounds of widening and taking the sizes again at the new scale (a text that fitted may not at the smaller
// scale, and ask for its own column).
constexpr int Widening_Rounds = 12;
// The largest size on the sheet a widening looks for.
constexpr double Largest_Least_Size = 72;
// The part of its form's scale a page may print at for the columns it widens: a page printed much smaller
// leaves its other texts too little room, however large they are set.
constexpr double Least_Widened_Scale = 0.5;

// A column made wide enough for a cell's text at a size k on the sheet: `ems` × k + `extra` points.
struct Demand {
    double ems = 0, extra = 0;
};

// A text cut into the pieces a line breaks between, each with its width in ems.
struct Text_Pieces {
    std::vector<std::string_view> pieces;  // of the text, which outlives them
    std::vector<double> ems;
    std::vector<bool> blank;  // a blank a line breaks at, left out there
    double widest = 0;        // of the pieces that are not blank
};

Text_Pieces Pieces_Of(std::string_view text, const std::function<double(std::string_view)>& width) {
    Text_Pieces cut;
    cut.pieces = Line_Pieces(text);
    for (std::string_view piece : cut.pieces) {
        const bool blank = piece.find_first_not_of(' ') == std::string_view::npos;
        cut.ems.push_back(width(piece));
        cut.blank.push_back(blank);
        if (!blank) cut.widest = std::max(cut.widest, cut.ems.back());
    }
    return cut;
}

// The pieces wrapped in lines of `room` (the pieces' widths times `scale`): as many on a line as it holds,
// a blank the line breaks at left out, and one too wide for a line on its own on a line of its own. Calls
// `line` with the first piece of each line and the one after its last.
template <class Line>
void Wrap(const Text_Pieces& cut, double scale, double room, Line line) {
    constexpr std::size_t None = static_cast<std::size_t>(-1);
    std::size_t first = None, end = 0;
    double used = 0;
    bool any = false;
    for (std::size_t i = 0; i < cut.pieces.size(); ++i) {
        const double w = cut.ems[i] * scale;
        if (first != None && used + w > room + 1e-9) {
            line(first, end);
            any = true;
            first = None;
            used = 0;
            if (cut.blank[i]) continue;
        }
        if (first == None && cut.blank[i] && any) continue;
        if (first == None) first = end = i;
        used += w;
        if (!cut.blank[i]) end = i + 1;
    }
    if (first != None || !any) line(first == None ? 0 : first, first == None ? 0 : end);
}

// The lines the cut text takes at `size` points in `room`, or 0 when a piece of it is wider than the room.
int Line_Count(const Text_Pieces& cut, double size, double room) {
    if (cut.widest * size > room + 1e-9) return 0;
    int lines = 0;
    Wrap(cut, size, room, [&](std::size_t, std::size_t) { ++lines; });
    return lines;
}

Text_Pieces Pieces_In_Ems(std::string_view text, bool fixed_pitch) {
    return Pieces_Of(text, [&](std::string_view piece) { return Ems_Of(piece, fixed_pitch); });
}

// A cell the pass looks at, as the form set it: how wide its text is as shown (the text itself is made
// again for the few cells that need it).
struct Look {
    Cell_Pos at;
    Range box;
    double ems = 0;
    double size = 0;
    bool text = false;  // a text, which may wrap or spill; else a figure (or a truth value, an error)
    bool fixed_pitch = false;
    bool shrink = false, wrap = false;
    Spill spill = Spill::None;
};

// What a cell is set to.
struct Setting {
    double size = 0;
    bool shrink = false, wrap = false;
};

// The pages of the print area, cut at the sheet's row breaks (a page ends after each row named), and how
// tall each is on the sheet.
class Pages {
  public:
    Pages(const Sheet& sheet, const Range& area, const std::vector<double>& heights) {
        firsts_.push_back(area.first_row);
        for (auto b = sheet.Page().row_breaks.lower_bound(area.first_row);
             b != sheet.Page().row_breaks.end() && *b < area.last_row; ++b)
            firsts_.push_back(*b + 1);
        heights_.assign(firsts_.size(), 0);
        std::size_t page = 0;
        for (int r = area.first_row; r <= area.last_row; ++r) {
            while (page + 1 < firsts_.size() && r >= firsts_[page + 1]) ++page;
            heights_[page] += heights[static_cast<std::size_t>(r - area.first_row)];
        }
    }
    std::size_t Page_Of(int row) const {
        return static_cast<std::size_t>(std::upper_bound(firsts_.begin(), firsts_.end(), row) -
                                        firsts_.begin()) -
               1;
    }
    double Height(std::size_t page) const { return heights_[page]; }

  private:
    std::vector<int> firsts_;
    std::vector<double> heights_;
};

// One round of the pass over the print area's cells at the sheet's present widths and scale: the setting of
// each cell that needs one, the rows made taller, the columns a cell needs wider and the cells nothing holds.
struct Plan {
    std::vector<std::pair<Range, Setting>> settings;  // by the cell (its merged range)
    std::unordered_map<int, double> grown;            // points added to a row
    std::map<int, std::vector<Demand>> widths;        // what each column needs to be wide enough for
    // What each column needs to hold its figures at a size k on the sheet, every figure of the print area
    // set in a cell of its own width or of a merged range (by the rest of the range's width).
    std::map<int, std::vector<Demand>> figures;
    std::vector<Cell_Pos> unfitted;
};

// The pass over one sheet. Each round reads every cell of the print area once and keeps only what it
// changes: most cells hold their texts as the form set them.
class Pass {
  public:
    Pass(Sheet& sheet, double least)
        : sheet_(sheet),
          least_(least),
          area_(Print_Area_Of(sheet)),
          merges_(sheet),
          heights_(Row_Heights()),
          pages_(sheet, area_, heights_) {
        Column_Widths();
        form_scale_ = scale_;
    }

    std::vector<Cell_Pos> Run() {
        Plan plan = Make_Plan();
        for (int round = 0; round < Widening_Rounds && !plan.widths.empty() && sheet_.Page().fit_width;
             ++round) {
            if (Widen(plan) == Widened::Not) break;
            plan = Make_Plan();
        }
        return Apply(plan);
    }

  private:
    // The print area's rows' heights on the sheet (0 for a hidden row).
    std::vector<double> Row_Heights() const {
        std::vector<double> heights(static_cast<std::size_t>(area_.last_row - area_.first_row + 1),
                                    sheet_.Default_Row_Height());
        for (auto row = sheet_.Rows().lower_bound(area_.first_row);
             row != sheet_.Rows().end() && row->first <= area_.last_row; ++row)
            heights[static_cast<std::size_t>(row->first - area_.first_row)] =
                row->second.hidden       ? 0
                : row->second.height > 0 ? row->second.height
                                         : sheet_.Default_Row_Height();
        return heights;
    }
    // The print area's columns' edges from its first, and the scale the sheet prints at, as the columns
    // are now.
    void Column_Widths() {
        edges_.assign(1, 0);
        for (int c = area_.first_col; c <= area_.last_col; ++c)
            edges_.push_back(edges_.back() + sheet_.Column_Points(c));
        scale_ = Page_Scale(sheet_);
    }
    // The width of columns first_col..last_col of the print area.
    double Width_Of(int first_col, int last_col) const {
        if (last_col < first_col) return 0;
        return edges_[static_cast<std::size_t>(last_col - area_.first_col + 1)] -
               edges_[static_cast<std::size_t>(first_col - area_.first_col)];
    }

    // The columns made as wide as `widths` asks at the least size on the sheet, k, that holds: the smallest
    // k, from the present one up, at which the whole page then prints k at `least` or more. Where no such
    // size is before the page would print below Least_Widened_Scale of its form's scale, the columns are made
    // as wide as they may be short of that (what they then hold at less than `least` shrinks to fit). Not,
    // where no column is made wider.
    enum class Widened { Held, Partly, Not };
    Widened Widen(const Plan& plan) {
        // What the cells that do not fit ask for, and every figure at the larger size.
        std::map<int, std::vector<Demand>> widths = plan.widths;
        for (const auto& [col, demands] : plan.figures)
            widths[col].insert(widths[col].end(), demands.begin(), demands.end());
        std::map<int, double> before, last;  // in characters: as they were, and at the last size tried
        for (const auto& [col, demands] : widths) before.emplace(col, sheet_.Column_Width(col));
        auto set = [&](const std::map<int, double>& characters) {
            for (const auto& [col, width] : characters) (void)sheet_.Set_Column_Width(col, width);
        };
        for (double k = std::ceil(least_ / scale_ - 1e-9); k <= Largest_Least_Size; k += 1) {
            std::map<int, double> wanted;
            for (const auto& [col, demands] : widths) {
                double points = 0;
                for (const Demand& d : demands) points = std::max(points, d.ems * k + d.extra);
                wanted.emplace(col, std::max(before[col], Characters_For(points)));
            }
            set(wanted);
            const double scale = Page_Scale(sheet_);
            if (scale < Least_Widened_Scale * form_scale_) break;
            last = std::move(wanted);
            if (scale * k >= least_ - 1e-9) {
                Column_Widths();
                return Widened::Held;
            }
        }
        const bool wider = !last.empty() && last != before;
        set(wider ? last : before);
        Column_Widths();
        return wider ? Widened::Partly : Widened::Not;
    }

    // The room a one-line text of the cell may take: its cell less the margins or, spilling, the cells it
    // spills over, as far on each side of its middle as its alignment lets it reach.
    double Line_Room(const Look& look) const {
        const double own = Width_Of(look.box.first_col, look.box.last_col);
        if (look.spill == Spill::None) return own - 2 * Cell_Text_Margin;
        const Column_Span span = Spill_Span(sheet_, merges_, area_, look.at.row, look.at.col, look.spill);
        if (look.spill != Spill::Both) return Width_Of(span.first_col, span.last_col) - 2 * Cell_Text_Margin;
        const double left = Width_Of(span.first_col, look.at.col - 1) + own / 2;
        const double right = Width_Of(look.at.col + 1, span.last_col) + own / 2;
        return 2 * std::min(left, right) - 2 * Cell_Text_Margin;
    }

    // The look's text as shown.
    std::string Shown(const Look& look) const {
        const Style& style = sheet_.Style_Of(look.at.row, look.at.col);
        return Format_Value(sheet_.Get_Value(look.at.row, look.at.col), style.number_format);
    }
    // The least room in which a text of `ems` ems, cut as `cut`, wraps at `size` into at most `lines` lines.
    static double Room_For_Lines(double ems, const Text_Pieces& cut, double size, int lines) {
        double low = cut.widest * size, high = ems * size;
        if (lines <= 1) return high;
        for (int step = 0; step < 24 && high - low > 0.25; ++step) {
            const double middle = (low + high) / 2;
            const int taken = Line_Count(cut, size, middle);
            (taken > 0 && taken <= lines ? high : low) = middle;
        }
        return high;
    }

    // Calls `visit` with each filled cell of the print area that a text is set in (the first of a merged
    // range), read as a look.
    template <class Visit>
    void Each_Look(Visit visit) const {
        for (auto row = sheet_.Rows().lower_bound(area_.first_row);
             row != sheet_.Rows().end() && row->first <= area_.last_row; ++row) {
            if (row->second.hidden) continue;
            for (const auto& [col, cell] : row->second.cells) {
                if (col < area_.first_col || col > area_.last_col) continue;
                if (cell.value.Is_Empty() && !cell.Has_Formula()) continue;
                const Range box = merges_.Box(row->first, col);
                if (box.first_row != row->first || box.first_col != col) continue;
                const Style& style = sheet_.Style_Of(cell);
                const Value computed = cell.Has_Formula() ? sheet_.Get_Value(row->first, col) : Value{};
                const Value& value = cell.Has_Formula() ? computed : cell.value;
                Look look{Cell_Pos{row->first, col}, box};
                look.text = value.Is_Text();
                look.fixed_pitch = Fixed_Pitch(style.font.name);
                look.ems = look.text && Shows_Text_As_Is(style.number_format)
                               ? Ems_Of(value.text, look.fixed_pitch)
                               : Ems_Of(Format_Value(value, style.number_format), look.fixed_pitch);
                if (look.ems <= 0) continue;
                look.size = style.font.size;
                look.shrink = style.shrink_to_fit;
                look.wrap = style.wrap;
                const bool merged = box.first_row != box.last_row || box.first_col != box.last_col;
                look.spill = merged ? Spill::None : Spill_Of(style, value);
                visit(look);
            }
        }
    }

    Plan Make_Plan() const {
        Plan plan;
        // The least size on the sheet that prints at `least` points, in whole points.
        const double smallest = std::ceil(least_ / scale_ - 1e-9);
        const double page_room = Printable_Of_Page(sheet_.Page()).height / scale_;
        const double printable_width = Printable_Of_Page(sheet_.Page()).width;
        std::unordered_map<std::size_t, double> page_grown;
        auto row_height = [&](int r) {
            const double height = heights_[static_cast<std::size_t>(r - area_.first_row)];
            if (plan.grown.empty()) return height;
            auto g = plan.grown.find(r);
            return height + (g == plan.grown.end() ? 0 : g->second);
        };
        // How much taller the row may be made with its page still within the paper.
        auto slack = [&](int r) {
            if (sheet_.Page().fit_height)
                return 0.0;  // a taller row would make the whole sheet print smaller
            const std::size_t page = pages_.Page_Of(r);
            return std::max(0.0, page_room - pages_.Height(page) - page_grown[page]);
        };
        // The column the look's text is to have more room in: the last of its cell, its own where it spills.
        // `needed` is the room it needs at the least size (`room`, what it has now), more in proportion to a
        // larger size.
        auto need_width = [&](const Look& look, double room, double needed) {
            if (needed <= room || !sheet_.Page().fit_width) return;
            if (needed * scale_ > Most_Of_Page_For_One * printable_width) return;
            const int col = look.spill == Spill::None ? look.box.last_col : look.at.col;
            // The rest of its room (its cell's other columns, its margins) stays as it is.
            plan.widths[col].push_back({needed / smallest, Width_Of(col, col) - room});
        };
        Each_Look([&](const Look& look) {
            const double box_room = Width_Of(look.box.first_col, look.box.last_col) - 2 * Cell_Text_Margin;
            const double drawn = Drawn_Size(look.size);
            if (!look.text) {
                const double extra = Width_Of(look.box.last_col, look.box.last_col) - box_room;
                std::vector<Demand>& held = plan.figures[look.box.last_col];
                auto same =
                    std::find_if(held.begin(), held.end(), [&](const Demand& d) { return d.extra == extra; });
                if (same == held.end())
                    held.push_back({look.ems, extra});
                else
                    same->ems = std::max(same->ems, look.ems);
            }
            // Most texts fit their own cell: only one that does not is looked at further.
            if (look.size >= smallest && look.ems * drawn <= box_room + 1e-9) return;
            double height = 0;
            for (int r = look.box.first_row; r <= look.box.last_row; ++r) height += row_height(r);
            if (box_room <= 0 || height <= 0) return;
            const bool wraps = look.text && look.wrap;
            const double line_room = look.text && !wraps && !look.shrink ? Line_Room(look) : box_room;
            // The text's pieces, cut the first time they are asked for.
            std::string shown;
            std::optional<Text_Pieces> cut;
            auto pieces = [&]() -> const Text_Pieces& {
                if (!cut) {
                    shown = Shown(look);
                    cut = Pieces_In_Ems(shown, look.fixed_pitch);
                }
                return *cut;
            };
            auto lines_at = [&](double size, double room) { return Line_Count(pieces(), size, room); };
            if (look.size >= smallest) {
                if (wraps) {
                    const int lines = lines_at(drawn, box_room);
                    if (lines > 1 && Wrapped_Height(lines, drawn) <= height) return;
                } else if (look.ems * drawn <= line_room + 1e-9) {
                    return;
                }
            }
            const double top = std::max(smallest, Point_Below(look.size));
            // On one line, at the largest size that holds it.
            if (!wraps) {
                const double size = std::min(top, Point_Below(line_room / look.ems));
                if (size >= smallest) {
                    // Shrinking to fit stays where the text needs no neighbour.
                    plan.settings.push_back({look.box, {size, look.ems * size <= box_room + 1e-9, false}});
                    return;
                }
            }
            // Wrapped, at the largest size whose lines its cell holds; at the least size, its last row made
            // as much taller as the lines need.
            if (look.text) {
                std::optional<Setting> wrapped;
                double grow = 0;
                for (double size = top; size >= smallest && !wrapped; size -= 1) {
                    const int lines = lines_at(size, box_room);
                    if (lines == 1 || (lines > 1 && Wrapped_Height(lines, size) <= height))
                        wrapped = Setting{size, false, true};
                }
                if (const int lines = wrapped ? 0 : lines_at(smallest, box_room); lines > 1) {
                    grow = Wrapped_Height(lines, smallest) - height;
                    if (grow <= slack(look.box.last_row)) wrapped = Setting{smallest, false, true};
                }
                if (wrapped) {
                    plan.settings.push_back({look.box, *wrapped});
                    if (grow > 0) {
                        plan.grown[look.box.last_row] += grow;
                        page_grown[pages_.Page_Of(look.box.last_row)] += grow;
                    }
                    return;
                }
            }
            // A wider column, at the least size: a figure on one line, a text in the lines its rows give.
            if (look.text) {
                const int lines = std::max(
                    1, static_cast<int>((height + slack(look.box.last_row) - 2) / (Line_Spacing * smallest)));
                need_width(look, lines > 1 ? box_room : line_room,
                           Room_For_Lines(look.ems, pieces(), smallest, lines));
            } else {
                need_width(look, box_room, look.ems * smallest);
            }
            // Until then (or where no width the page can give holds it) it shrinks to fit from the least
            // size.
            plan.settings.push_back({look.box, {smallest, true, false}});
            plan.unfitted.push_back(look.at);
        });
        return plan;
    }

    std::vector<Cell_Pos> Apply(const Plan& plan) {
        for (const auto& [box, setting] : plan.settings) {
            // Each cell of the merged range keeps its own borders.
            for (int r = box.first_row; r <= box.last_row; ++r)
                for (int c = box.first_col; c <= box.last_col; ++c) {
                    Style style = sheet_.Style_Of(r, c);
                    style.font.size = setting.size;
                    style.shrink_to_fit = setting.shrink;
                    style.wrap = setting.wrap;
                    (void)sheet_.Set_Style(Range{r, c, r, c}, style);
                }
        }
        for (const auto& [row, grow] : plan.grown)
            (void)sheet_.Set_Row_Height(row, std::min(409.5, Printed_Row_Height(sheet_, row) + grow));
        return plan.unfitted;
    }

    Sheet& sheet_;
    double least_;
    Range area_;
    Merge_Index merges_;
    std::vector<double> heights_;  // of the print area's rows
    Pages pages_;
    std::vector<double> edges_;  // of the print area's columns
    double scale_ = 1;
    double form_scale_ = 1;  // the scale the page printed at as the form made it
};

}  // namespace

double Text_Ems(std::string_view text, std::string_view font) {
    return Ems_Of(text, Fixed_Pitch(font));
}

std::vector<std::string_view> Line_Pieces(std::string_view text) {
    const std::vector<Glyph> glyphs = Glyphs(text);
    std::vector<std::string_view> pieces;
    std::size_t begin = 0, first = 0;  // where the piece begins: in the text, among the glyphs
    bool join = false;                 // the next glyph goes with the piece before it
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        bool together = false;
        if (i > 0) {
            const Glyph& before = glyphs[i - 1];
            const bool run =
                !Breakable(g.code) && !Breakable(before.code) && g.code != U' ' && before.code != U' ';
            // An operator ends the piece that leads up to it.
            const bool after_operator = Operator(before.code) && first != i - 1;
            together = join || Closing(g.code) || (run && !after_operator);
        }
        if (i > 0 && !together) {
            pieces.push_back(text.substr(begin, g.begin - begin));
            begin = g.begin;
            first = i;
        }
        join = Opening(g.code);
    }
    if (begin < text.size()) pieces.push_back(text.substr(begin));
    return pieces;
}

std::vector<std::string> Wrapped_Lines(std::string_view text, double room,
                                       const std::function<double(std::string_view)>& width) {
    const Text_Pieces cut = Pieces_Of(text, width);
    std::vector<std::string> lines;
    Wrap(cut, 1, room, [&](std::size_t first, std::size_t end) {
        std::string line;
        for (std::size_t i = first; i < end; ++i) line += cut.pieces[i];
        lines.push_back(std::move(line));
    });
    return lines;
}

int Wrapped_Line_Count(std::string_view text, std::string_view font, double size, double room) {
    return Line_Count(Pieces_In_Ems(text, Fixed_Pitch(font)), size, room);
}

double Wrapped_Line_Height(double size) {
    return size * Line_Spacing;
}

double Wrapped_Height(int lines, double size) {
    return lines * Wrapped_Line_Height(size) + 2;
}

std::vector<Cell_Pos> Keep_Readable(Sheet& sheet, double least) {
    if (!sheet.Page().print_area && !sheet.Used_Range()) return {};
    Pass pass(sheet, least);
    return pass.Run();
}

}  // namespace workbook
