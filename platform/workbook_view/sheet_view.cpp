// Drawing, paging, preview and printing of sheets.
#include "platform/workbook_view/sheet_view.h"

#include <QDateTime>
#include <QPageLayout>
#include <QPageSize>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "platform/printer/page_printer.h"
#include "platform/workbook/header_footer.h"
#include "platform/workbook/number_format.h"
#include "platform/workbook/print_measure.h"
#include "platform/workbook/readable_text.h"
#include "platform/workbook_view/cell_fonts.h"
#include "platform/workbook_view/print_preview.h"

namespace workbook_view {

using namespace workbook;

namespace {

// Cuts a sheet into printed pages and paints each one with QPainter for an image, a PDF, a printer
// or the preview. Paginate turns the print area into ranges of cells, and Draw_Page draws one such
// range in layers, placing its texts as Placed_Text records before any of them is painted.
// Page_Grid supplies the coordinates and Drawn_Box decides where a merged range is drawn, for both
// the placing and the painting. Callers scale the painter so that one unit is a point from the
// paper's corner; Draw_Page then applies the margins and the page scale itself.
QPen Border_Pen(Border_Line line) {
    double width = 0.5;
    Qt::PenStyle style = Qt::SolidLine;
    switch (line) {
        case Border_Line::Medium:
            width = 1.0;
            break;
        case Border_Line::Thick:
            width = 1.5;
            break;
        case Border_Line::Dashed:
            style = Qt::DashLine;
            break;
        case Border_Line::Dotted:
            style = Qt::DotLine;
            break;
        case Border_Line::Hair:
            width = 0.25;
            break;
        // Each side is a single line, so a double border differs from a medium (1.0) or thick
        // (1.5) one only by its width.
        case Border_Line::Double:
            width = 1.25;
            break;
        default:
            break;
    }
    QPen pen(Qt::black, width, style);
    // Square caps run half a pen width past each end, which closes the corner where two borders
    // meet.
    pen.setCapStyle(Qt::SquareCap);
    return pen;
}

Range Area_Of(const Sheet& sheet) {
    return workbook::Print_Area_Of(sheet);
}

}  // namespace

QSizeF Paper_Points(const Page_Setup& page) {
    const workbook::Points_Size size = workbook::Paper_Of_Page(page);
    return QSizeF(size.width, size.height);
}

double Column_Points(const Sheet& sheet, int col) {
    return sheet.Column_Points(col);
}

// Paginate and Page_Grid both take their heights from here, so a page holds exactly the rows it
// was cut for.
double Row_Points(const Sheet& sheet, int row) {
    return workbook::Printed_Row_Height(sheet, row);
}

namespace {
// The room for cells on the paper, not divided by the page scale: compare it only with sizes
// already multiplied by that scale.
QSizeF Printable(const Sheet& sheet) {
    const workbook::Points_Size size = workbook::Printable_Of_Page(sheet.Page());
    return QSizeF(size.width, size.height);
}
}  // namespace

double Print_Scale(const Sheet& sheet) {
    return workbook::Page_Scale(sheet);
}

namespace {
// A sheet fitted to its page's width fills it exactly, up to the rounding of its scale: within this many
// points the page still holds a column or a row.
constexpr double Page_Tolerance = 1e-6;
}  // namespace

std::vector<Page_Cells> Paginate(const Sheet& sheet) {
    std::vector<Page_Cells> pages;
    // A print area set on an otherwise empty sheet still gives pages; only a sheet with neither a
    // print area nor a used range gives none.
    if (!sheet.Page().print_area && !sheet.Used_Range()) return pages;
    Range area = Area_Of(sheet);
    double scale = Print_Scale(sheet);
    QSizeF printable = Printable(sheet);
    // Each pair is the first and last row or column of a band, both inclusive.
    std::vector<std::pair<int, int>> row_bands, col_bands;
    double used = 0;
    int start = area.first_row;
    for (int r = area.first_row; r <= area.last_row; ++r) {
        double h = Row_Points(sheet, r) * scale;
        // A row that no longer fits closes the band above it and opens the next. With 700 points
        // of room and scaled rows of 300, 300 and 200, the third would reach 800, so the band ends
        // at row two and the third row starts again from 0. The test `r > start` lets a row taller
        // than the page have a band to itself; without it an empty band would be emitted before
        // that row.
        if (r > start && used + h > printable.height() + Page_Tolerance) {
            row_bands.emplace_back(start, r - 1);
            start = r;
            used = 0;
        }
        used += h;
        // A manual break falls below its row: rows 1 to 50 with a break at 20 give the bands 1-20
        // and 21-50. A break on the last row is ignored, as nothing follows it.
        if (sheet.Page().row_breaks.count(r) && r < area.last_row) {
            row_bands.emplace_back(start, r);
            start = r + 1;
            used = 0;
        }
    }
    if (start <= area.last_row) row_bands.emplace_back(start, area.last_row);
    used = 0;
    start = area.first_col;
    for (int c = area.first_col; c <= area.last_col; ++c) {
        double w = Column_Points(sheet, c) * scale;
        // Columns are cut by width alone; no manual breaks are looked up for them. A column wider
        // than the page gets a band of its own, as a tall row does.
        if (c > start && used + w > printable.width() + Page_Tolerance) {
            col_bands.emplace_back(start, c - 1);
            start = c;
            used = 0;
        }
        used += w;
    }
    col_bands.emplace_back(start, area.last_col);
    // With two column bands and three row bands, pages 1 to 3 run down the first column band and
    // page 4 is the top of the second.
    for (const auto& cols : col_bands)
        for (const auto& rows : row_bands)
            pages.push_back(Page_Cells{rows.first, rows.second, cols.first, cols.second});
    return pages;
}

namespace {

// The header at its margin from the top of the paper and the footer at its margin from the bottom, in the
// workbook's default font, between the left and right page margins.
void Draw_Header_Footer(QPainter& painter, const Sheet& sheet, int page_number, int page_count) {
    const Page_Setup& page = sheet.Page();
    if (page.header.empty() && page.footer.empty()) return;
    Header_Footer_Fields fields;
    fields.page = page_number;
    fields.pages = page_count;
    fields.sheet = sheet.Name();
    QDateTime now = QDateTime::currentDateTime();
    // Neither the month, the day nor the hour is padded, so a page may show 2024/3/5 and 9:05.
    fields.date = now.toString(QStringLiteral("yyyy/M/d")).toStdString();
    fields.time = now.toString(QStringLiteral("H:mm")).toStdString();
    QSizeF paper = Paper_Points(page);
    const QFont font = Cell_Font(Font{}, painter.device());
    painter.save();
    painter.setFont(font);
    painter.setPen(Qt::black);
    // Margins are kept in inches, hence the factor 72: a margin of 0.5 is 36 points. The width is
    // held to at least one point so that margins wider than the paper can't give a negative box.
    double left = page.margin_left * 72, width = std::max(1.0, paper.width() - left - page.margin_right * 72);
    double line = QFontMetricsF(font, painter.device()).height();
    auto draw = [&](const std::string& code, double top, Qt::Alignment vertical) {
        if (code.empty()) return;
        Header_Footer_Text text = Expand_Header_Footer(code, fields);
        QRectF box(left, top, width, line * 3);
        // For the footer `top` is really the lower edge: the box is moved to end there, so a
        // footer of several lines grows upwards from its margin.
        if (vertical == Qt::AlignBottom) box.moveBottom(top);
        painter.drawText(box, Qt::AlignLeft | vertical, QString::fromStdString(text.left));
        painter.drawText(box, Qt::AlignHCenter | vertical, QString::fromStdString(text.center));
        painter.drawText(box, Qt::AlignRight | vertical, QString::fromStdString(text.right));
    };
    draw(page.header, page.margin_header * 72, Qt::AlignTop);
    draw(page.footer, paper.height() - page.margin_footer * 72, Qt::AlignBottom);
    painter.restore();
}

// The edges of a page's columns and rows in points from the top-left corner of its first cell: the page's
// columns and those beside it up to `first_col` and `last_col`, whose texts may spill into the page.
class Page_Grid {
  public:
    // The column range is widened to take in the page's own columns, so the page's edges exist
    // even when the caller's range is narrower.
    Page_Grid(const Sheet& sheet, const Page_Cells& cells, int first_col, int last_col)
        : cells_(cells),
          first_col_(std::min(first_col, cells.first_col)),
          last_col_(std::max(last_col, cells.last_col)) {
        xs_.push_back(0);
        // Each list holds one edge more than there are columns or rows, the last being the far
        // edge.
        for (int c = first_col_; c <= last_col_; ++c) xs_.push_back(xs_.back() + Column_Points(sheet, c));
        // Subtracting this puts the page's first column at 0 and the columns before it at negative
        // positions. With columns of 50 points from column 1 and a page that starts at column 3,
        // the origin is 100, X(1) is -100 and X(3) is 0.
        origin_ = xs_[static_cast<std::size_t>(cells.first_col - first_col_)];
        ys_.push_back(0);
        for (int r = cells.first_row; r <= cells.last_row; ++r)
            ys_.push_back(ys_.back() + Row_Points(sheet, r));
    }
    // The left edge of a column (the right edge of the one before).
    double X(int col) const {
        // A column outside the grid gives the nearest outer edge instead of an index out of
        // bounds; `last_col_ + 1` is allowed because it stands for the right edge of the last
        // column.
        return xs_[static_cast<std::size_t>(std::clamp(col, first_col_, last_col_ + 1) - first_col_)] -
               origin_;
    }
    // The same, for a column cut to the page's own.
    double Page_X(int col) const { return X(std::clamp(col, cells_.first_col, cells_.last_col + 1)); }
    // The top edge of a row, cut to the page's rows.
    double Y(int row) const {
        return ys_[static_cast<std::size_t>(std::clamp(row, cells_.first_row, cells_.last_row + 1) -
                                            cells_.first_row)];
    }
    double Width() const { return Page_X(cells_.last_col + 1); }
    double Height() const { return ys_.back(); }

  private:
    Page_Cells cells_;
    int first_col_, last_col_;
    double origin_ = 0;
    std::vector<double> xs_, ys_;
};

// The range a page draws at a cell: the cell, or its merged range at the first of the range's cells that
// lies on the page (a range that begins above or left of the page is drawn once, at the page's edge).
// Nothing for the other cells of a merged range.
std::optional<Range> Drawn_Box(const Merge_Index& merges, const Page_Cells& cells, int row, int col) {
    const Range* merge = merges.Find(row, col);
    if (!merge) return Range{row, col, row, col};
    // For a merge over rows 3 to 12 on a page that starts at row 10, the larger of 3 and 10 picks
    // row 10; rows 11 and 12 then return nothing.
    if (row != std::max(merge->first_row, cells.first_row) ||
        col != std::max(merge->first_col, cells.first_col))
        return std::nullopt;
    // The range is returned uncut, so its first cell, which holds the text and style, may lie off
    // the page. Callers cut the rectangle with Page_X and Y.
    return *merge;
}

// The texts of the page, its merged ranges found in `merges` (made for its rows at least).
std::vector<Placed_Text> Texts_Of_Page(Sheet& sheet, const Page_Cells& cells, const Merge_Index& merges,
                                       const QPaintDevice* device) {
    const Range area = Area_Of(sheet);
    const Page_Grid grid(sheet, cells, area.first_col, area.last_col);
    const int first_col = std::min(area.first_col, cells.first_col),
              last_col = std::max(area.last_col, cells.last_col);
    std::vector<Placed_Text> placed;
    for (int row = cells.first_row; row <= cells.last_row; ++row) {
        for (int col = first_col; col <= last_col; ++col) {
            // Beside the page (a print area wider than the page) a cell that is not merged may spill into it.
            const bool on_page = col >= cells.first_col && col <= cells.last_col;
            if (!on_page && merges.Find(row, col)) continue;
            const std::optional<Range> drawn = Drawn_Box(merges, cells, row, col);
            // The text belongs to the first cell of the drawn range, even when that cell is on an
            // earlier page. Cells the sheet doesn't hold are passed over before any value or style
            // is read.
            if (!drawn || !sheet.Find_Cell(drawn->first_row, drawn->first_col)) continue;
            const Range box = *drawn;
            const bool merged = box.first_row != box.last_row || box.first_col != box.last_col;
            const Style& style = sheet.Style_Of(box.first_row, box.first_col);
            const Value value = sheet.Get_Value(box.first_row, box.first_col);
            const std::string shown = Format_Value(value, style.number_format);
            // A cell may hold a value that its number format shows as nothing.
            if (shown.empty()) continue;
            // A range on the page is cut to the page, so a merge split over two pages is aligned
            // afresh within its visible part on each. A cell beside the page keeps its true
            // position, outside the page's left or right edge, so that its spilled text comes in
            // at the right place.
            const QRectF rect(
                QPointF(on_page ? grid.Page_X(box.first_col) : grid.X(box.first_col), grid.Y(box.first_row)),
                QPointF(on_page ? grid.Page_X(box.last_col + 1) : grid.X(box.last_col + 1),
                        grid.Y(box.last_row + 1)));
            Placed_Text text{box.first_row,
                             box.first_col,
                             QString::fromStdString(shown),
                             QFont(),
                             0,
                             rect.adjusted(Cell_Text_Margin, 0, -Cell_Text_Margin, 0),
                             rect,
                             box.first_col,
                             box.last_col};
            const Set_Text set = Text_In_Cell(style, text.text, text.room.width(), device);
            text.font = set.font;
            Qt::Alignment align = Qt::AlignLeft;
            switch (style.h_align) {
                case H_Align::Center:
                case H_Align::Center_Continuous:
                case H_Align::Distributed:
                    align = Qt::AlignHCenter;
                    break;
                case H_Align::Right:
                    align = Qt::AlignRight;
                    break;
                case H_Align::Left:
                    align = Qt::AlignLeft;
                    break;
                default:
                    // Without an explicit alignment numbers go to the right and everything else to
                    // the left.
                    align = value.Is_Number() ? Qt::AlignRight : Qt::AlignLeft;
                    break;
            }
            align |= style.v_align == V_Align::Top      ? Qt::AlignTop
                     : style.v_align == V_Align::Bottom ? Qt::AlignBottom
                                                        : Qt::AlignVCenter;
            // The text may run out of its room without Qt cutting it there; the cutting is left to
            // the clip rectangle, which can be wider than the room when the text spills.
            text.flags = static_cast<int>(align) | Qt::TextDontClip;
            // Where the text is not shrunk its font is the style's own, which the measures below use.
            const QFontMetricsF metrics(text.font, device);
            const double room = text.room.width();
            if (style.wrap && value.Is_Text()) {
                // Lines broken where the workbook layer breaks them, as far apart as it measures them (a
                // number is never wrapped).
                const std::vector<std::string> lines =
                    workbook::Wrapped_Lines(shown, room, [&](std::string_view piece) {
                        return metrics.horizontalAdvance(
                            QString::fromUtf8(piece.data(), static_cast<qsizetype>(piece.size())));
                    });
                // Text that stays on one line keeps a line height of 0, which is how Draw_Text
                // tells the two cases apart.
                if (lines.size() > 1) {
                    QStringList joined;
                    for (const std::string& line : lines) joined << QString::fromStdString(line);
                    text.text = joined.join(QLatin1Char('\n'));
                    text.line_height = workbook::Wrapped_Line_Height(style.font.size);
                }
            }
            double needed = set.natural_width;
            // Merged cells and texts that fit never ask for a spill, so they keep the span of
            // their own box.
            const Spill spill = merged || needed <= room ? Spill::None : Spill_Of(style, value);
            // The whole run of empty neighbours: a spilled text is cut only where a filled or merged cell or
            // the print area's edge stops it.
            if (spill != Spill::None) {
                const Column_Span span = Spill_Span(sheet, merges, area, row, col, spill);
                text.first_col = span.first_col;
                text.last_col = span.last_col;
            }
            // Only the sides are moved: above and below, the clip stays at the cell's own edges.
            // Holding it between 0 and the page's width keeps a spill out of the margins.
            text.clip.setLeft(std::max(grid.X(text.first_col), 0.0));
            text.clip.setRight(std::min(grid.X(text.last_col + 1), grid.Width()));
            // Drops a neighbour whose text doesn't reach the page. If the page starts at column 4
            // and a text in column 2 spills only over column 3, both sides of its clip come out at
            // 0.
            if (!on_page && text.clip.width() <= 0) continue;
            if (value.Is_Number() && needed > room && !style.shrink_to_fit &&
                workbook::Is_General_Format(style.number_format)) {
                // The General format gives up decimals, then goes to the exponent form, before "#".
                for (std::size_t n = shown.size(); n-- > 1;) {
                    std::string shorter = workbook::General_Number_Text(value.number, n);
                    // An empty result ends the search and leaves `needed` too wide, so the number
                    // falls through to the "#" below.
                    if (shorter.empty()) break;
                    double width = metrics.horizontalAdvance(QString::fromStdString(shorter));
                    if (width <= room) {
                        text.text = QString::fromStdString(shorter);
                        // Records the new width so that the "#" test below no longer applies.
                        needed = width;
                        break;
                    }
                }
            }
            // Fills the room with as many "#" as fit: 30 points of room and a "#" of 7 points give
            // 4. At least one is shown however narrow the cell, and the inner lower bound of 1.0
            // prevents a division by zero.
            if (value.Is_Number() && needed > room && !style.shrink_to_fit)
                text.text = QString(
                    std::max(1, static_cast<int>(room /
                                                 std::max(1.0, metrics.horizontalAdvance(QLatin1Char('#'))))),
                    QLatin1Char('#'));
            placed.push_back(std::move(text));
        }
    }
    return placed;
}

}  // namespace

// The device must be the one the texts will be drawn on, since fonts, line breaks and the choice
// of "#" all follow its measures.
std::vector<Placed_Text> Page_Texts(Sheet& sheet, const Page_Cells& cells, const QPaintDevice* device) {
    return Texts_Of_Page(sheet, cells, Merge_Index(sheet, cells.first_row, cells.last_row), device);
}

// The painter's font must be set beforehand as well as its clip; the font stored in `text` is not
// applied here.
void Draw_Text(QPainter& painter, const Placed_Text& text) {
    if (text.line_height <= 0) {
        painter.drawText(text.room, text.flags, text.text);
        return;
    }
    const QStringList lines = text.text.split(QLatin1Char('\n'));
    const double block = static_cast<double>(lines.size()) * text.line_height;
    // Centred unless the flags say top or bottom. A block taller than the room sticks out equally
    // at both ends: three lines of 12 points in a room of 30 start 3 points above it.
    double top = text.room.top() + (text.room.height() - block) / 2;
    if (text.flags & Qt::AlignTop)
        top = text.room.top();
    else if (text.flags & Qt::AlignBottom)
        top = text.room.bottom() - block;
    // Each line gets a strip of its own and is centred in it, because the vertical alignment has
    // already gone into `top`. The horizontal flags and TextDontClip are kept.
    const int across = (text.flags & ~static_cast<int>(Qt::AlignVertical_Mask)) | Qt::AlignVCenter;
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(
            QRectF(text.room.left(), top + i * text.line_height, text.room.width(), text.line_height), across,
            lines[i]);
}

void Draw_Page(QPainter& painter, Sheet& sheet, const Page_Cells& cells, int page_number, int page_count) {
    // Drawn before the painter is moved and scaled, so the header and footer keep their full size
    // and their place on the paper whatever the page scale.
    Draw_Header_Footer(painter, sheet, page_number, page_count);
    const Page_Setup& page = sheet.Page();
    double scale = Print_Scale(sheet);
    QSizeF printable = Printable(sheet);
    const Page_Grid grid(sheet, cells, cells.first_col, cells.last_col);
    double left = page.margin_left * 72, top = page.margin_top * 72;
    // The grid is unscaled, so it is scaled before comparing: 500 points of room and a grid of 400
    // at 0.8 leave 180, a shift of 90. A grid larger than the room stays at the margin.
    if (page.center_horizontally) left += std::max(0.0, (printable.width() - grid.Width() * scale) / 2);
    if (page.center_vertically) top += std::max(0.0, (printable.height() - grid.Height() * scale) / 2);
    painter.save();
    // The move must come before the scale, or the margins would shrink with the cells.
    painter.translate(left, top);
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // Fills first and borders last, as the spreadsheet draws them: a text that spills over its neighbours
    // lies over their fill and under their borders.
    const Merge_Index merges(sheet, cells.first_row, cells.last_row);
    // Visits each box of the page once, merged ranges included, with its rectangle cut to the
    // page. Fills and borders share it so that they fall on the same edges.
    auto each_box = [&](const std::function<void(const Range&, const QRectF&, bool merged)>& draw) {
        for (int row = cells.first_row; row <= cells.last_row; ++row)
            for (int col = cells.first_col; col <= cells.last_col; ++col) {
                const std::optional<Range> box = Drawn_Box(merges, cells, row, col);
                if (!box) continue;
                draw(*box,
                     QRectF(QPointF(grid.Page_X(box->first_col), grid.Y(box->first_row)),
                            QPointF(grid.Page_X(box->last_col + 1), grid.Y(box->last_row + 1))),
                     box->first_row != box->last_row || box->first_col != box->last_col);
            }
    };
    each_box([&](const Range& box, const QRectF& rect, bool) {
        // The first cell's fill covers the whole merged range; the fills of its other cells are
        // not looked at.
        const Style& style = sheet.Style_Of(box.first_row, box.first_col);
        if (style.fill_rgb != Style::No_Fill) painter.fillRect(rect, QColor::fromRgb(style.fill_rgb));
    });
    // For the texts; the borders set a pen of their own for each side.
    painter.setPen(Qt::black);
    for (const Placed_Text& text : Texts_Of_Page(sheet, cells, merges, painter.device())) {
        // Saved and restored around each text, since otherwise the last text's clip would stay on
        // and cut the borders drawn next.
        painter.save();
        painter.setClipRect(text.clip);
        painter.setFont(text.font);
        Draw_Text(painter, text);
        painter.restore();
    }
    each_box([&](const Range& box, const QRectF& rect, bool merged) {
        const Style& style = sheet.Style_Of(box.first_row, box.first_col);
        auto side = [&](Border_Line line, QPointF a, QPointF b) {
            // An absent border draws nothing, so it can't wipe out the one a neighbour has put on
            // the shared edge. Where both cells set that edge, the one visited later is drawn on
            // top.
            if (line == Border_Line::None) return;
            painter.setPen(Border_Pen(line));
            painter.drawLine(a, b);
        };
        side(style.top, rect.topLeft(), rect.topRight());
        side(style.bottom, rect.bottomLeft(), rect.bottomRight());
        side(style.left, rect.topLeft(), rect.bottomLeft());
        side(style.right, rect.topRight(), rect.bottomRight());
        // The bottom and right borders of a merged range are those of its last cells.
        if (merged) {
            side(sheet.Style_Of(box.last_row, box.first_col).bottom, rect.bottomLeft(), rect.bottomRight());
            side(sheet.Style_Of(box.first_row, box.last_col).right, rect.topRight(), rect.bottomRight());
        }
    });
    painter.restore();
}

QImage Page_Image(Sheet& sheet, int page_index, double dpi) {
    auto pages = Paginate(sheet);
    // The index counts from zero, while the page number passed on below counts from one. Here the
    // page count is that of this sheet alone, not of a whole job.
    if (page_index < 0 || page_index >= static_cast<int>(pages.size())) return {};
    return Job_Page_Image(Job_Page{&sheet, pages[static_cast<std::size_t>(page_index)]}, page_index + 1,
                          static_cast<int>(pages.size()), dpi);
}

// The result points into `book`, so the sheets must outlive it. A name given twice contributes its
// pages twice.
std::vector<Job_Page> Job_Pages(Workbook& book, const std::vector<std::string>& sheets) {
    std::vector<Job_Page> pages;
    for (const auto& name : sheets) {
        Sheet* sheet = book.Find_Sheet(name);
        if (!sheet) continue;
        for (const auto& cells : Paginate(*sheet)) pages.push_back(Job_Page{sheet, cells});
    }
    return pages;
}

QPageLayout Paper_Layout(const Page_Setup& page) {
    Page_Setup portrait;
    // Only the paper size is copied, so the size is that of the upright sheet. QPageLayout swaps
    // the sides itself for landscape; a size already turned would be turned twice.
    portrait.paper_size = page.paper_size;
    return QPageLayout(
        QPageSize(Paper_Points(portrait), QPageSize::Point),
        page.orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(0, 0, 0, 0));
}

QImage Job_Page_Image(const Job_Page& page, int number, int count, double dpi) {
    QSizeF paper = Paper_Points(page.sheet->Page());
    // Rounded up so that no strip of the paper is lost: 595 points at 96 dpi is 793.3, giving 794
    // pixels.
    QImage image(static_cast<int>(std::ceil(paper.width() * dpi / 72)),
                 static_cast<int>(std::ceil(paper.height() * dpi / 72)), QImage::Format_RGB32);
    // An inch is 0.0254 metres, so 96 dpi becomes 3779 dots per metre. It is set before the
    // painter opens, because fonts and measures are made for this device and its resolution.
    image.setDotsPerMeterX(static_cast<int>(dpi / 0.0254));
    image.setDotsPerMeterY(static_cast<int>(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    // From here on the painter works in points, as Draw_Page requires.
    painter.scale(dpi / 72, dpi / 72);
    Draw_Page(painter, *page.sheet, page.cells, number, count);
    return image;
}

int Print_Sheets(Workbook& book, const std::vector<std::string>& sheets, QPrinter& printer) {
    QPainter painter;
    // Pages are numbered through the whole job, as when the sheets are printed together.
    const std::vector<Job_Page> pages = Job_Pages(book, sheets);
    const int total = static_cast<int>(pages.size());
    int printed = 0;
    for (const Job_Page& page : pages) {
        // Each page carries its own layout: a portrait cover and a landscape statement in one job.
        printer.setPageLayout(Paper_Layout(page.sheet->Page()));
        // The painter can begin only once the first page's layout is set, and later layouts are
        // likewise set before newPage, as a layout applies to the page started after it. Full page
        // mode puts the origin at the paper's corner, since Draw_Page adds the margins itself.
        if (printed == 0) {
            printer.setFullPage(true);
            if (!painter.begin(&printer)) return 0;
        } else {
            printer.newPage();
        }
        // Clears the scale left by the page before; without this the scales would multiply from
        // page to page.
        painter.resetTransform();
        double dots = printer.resolution() / 72.0;
        painter.scale(dots, dots);
        Draw_Page(painter, *page.sheet, page.cells, printed + 1, total);
        ++printed;
    }
    // With no pages the painter was never begun.
    if (painter.isActive()) painter.end();
    return printed;
}

Status Print_To_Pdf(Workbook& book, const std::vector<std::string>& sheets, const std::string& path) {
    namespace platform = valkaro::platform;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path));
    // The page count decides the outcome: zero, whether from a job without pages or a painter that
    // would not begin, is reported as a failure whose message says there are no pages to print.
    const platform::Print_Result printed = platform::Print_On_Printer(printer, [&](const QString&) {
        return Print_Sheets(book, sheets, printer) > 0
                   ? platform::Print_Result{}
                   : platform::Print_Result{platform::Print_Outcome::Failed,
                                            QStringLiteral("印刷するページがありません")};
    });
    if (printed.outcome != platform::Print_Outcome::Printed)
        return Status::Fail(printed.message.toStdString());
    return Status::Ok();
}

Status Print_To_Default_Printer(Workbook& book, const std::vector<std::string>& sheets) {
    QPrinter printer(QPrinter::HighResolution);
    // A QPrinter made without naming a printer stands for the system's default one, and is invalid
    // when there is none.
    if (!printer.isValid()) return Status::Fail("プリンタがありません");
    if (Print_Sheets(book, sheets, printer) == 0) return Status::Fail("印刷するページがありません");
    return Status::Ok();
}

void Show_Print_Preview(Workbook& book, const std::vector<std::string>& sheets, QWidget* parent) {
    Print_Preview preview(book, sheets, parent);
    preview.exec();
}

}  // namespace workbook_view
