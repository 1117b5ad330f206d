// Drawing, paging, preview and printing of sheets.
#include "platform/workbook_view/sheet_view.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <cmath>

#include "platform/workbook/header_footer.h"
#include "platform/workbook/number_format.h"
#include "platform/workbook/paper.h"
#include "platform/workbook_view/cell_fonts.h"
#include "platform/workbook_view/print_preview.h"

namespace workbook_view {

using namespace workbook;

namespace {

// Digit width of the default font in pixels at 96 dpi; a column of width w characters is w * 7 + 5 pixels.
constexpr double Digit_Pixels = 7;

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
        case Border_Line::Double:
            width = 1.25;
            break;
        default:
            break;
    }
    QPen pen(Qt::black, width, style);
    pen.setCapStyle(Qt::SquareCap);
    return pen;
}

const Range* Merge_At(const Sheet& sheet, int row, int col) {
    for (const auto& m : sheet.Merges())
        if (m.Contains(row, col)) return &m;
    return nullptr;
}

Range Area_Of(const Sheet& sheet) {
    if (sheet.Page().print_area) return *sheet.Page().print_area;
    return sheet.Used_Range().value_or(Range{1, 1, 1, 1});
}

}  // namespace

QSizeF Paper_Points(const Page_Setup& page) {
    // A paper this layer does not know prints on A4, as the spreadsheet falls back to its default paper.
    workbook::Paper paper = workbook::Paper_Of_Code(page.paper_size).value_or(*workbook::Paper_Of_Code(9));
    QSizeF size(paper.width_mm * 72 / 25.4, paper.height_mm * 72 / 25.4);
    if (page.orientation == Orientation::Landscape) size.transpose();
    return size;
}

double Column_Points(const Sheet& sheet, int col) {
    auto it = sheet.Columns().find(col);
    if (it != sheet.Columns().end() && it->second.hidden) return 0;
    return std::floor(sheet.Column_Width(col) * Digit_Pixels + 5) * 0.75;
}

double Row_Points(const Sheet& sheet, int row) {
    auto it = sheet.Rows().find(row);
    if (it != sheet.Rows().end() && it->second.hidden) return 0;
    return sheet.Row_Height(row);
}

namespace {
QSizeF Printable(const Sheet& sheet) {
    const Page_Setup& page = sheet.Page();
    QSizeF paper = Paper_Points(page);
    return QSizeF(std::max(36.0, paper.width() - (page.margin_left + page.margin_right) * 72),
                  std::max(36.0, paper.height() - (page.margin_top + page.margin_bottom) * 72));
}
}  // namespace

double Print_Scale(const Sheet& sheet) {
    const Page_Setup& page = sheet.Page();
    if (!page.fit_width && !page.fit_height) return page.scale / 100.0;
    Range area = Area_Of(sheet);
    double width = 0, height = 0;
    for (int c = area.first_col; c <= area.last_col; ++c) width += Column_Points(sheet, c);
    for (int r = area.first_row; r <= area.last_row; ++r) height += Row_Points(sheet, r);
    QSizeF printable = Printable(sheet);
    double scale = 1;
    if (page.fit_width && width > 0) scale = std::min(scale, printable.width() * page.fit_width / width);
    if (page.fit_height && height > 0) scale = std::min(scale, printable.height() * page.fit_height / height);
    return std::max(0.1, scale);
}

std::vector<Page_Cells> Paginate(const Sheet& sheet) {
    std::vector<Page_Cells> pages;
    if (!sheet.Page().print_area && !sheet.Used_Range()) return pages;
    Range area = Area_Of(sheet);
    double scale = Print_Scale(sheet);
    QSizeF printable = Printable(sheet);
    std::vector<std::pair<int, int>> row_bands, col_bands;
    double used = 0;
    int start = area.first_row;
    for (int r = area.first_row; r <= area.last_row; ++r) {
        double h = Row_Points(sheet, r) * scale;
        if (r > start && used + h > printable.height()) {
            row_bands.emplace_back(start, r - 1);
            start = r;
            used = 0;
        }
        used += h;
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
        if (c > start && used + w > printable.width()) {
            col_bands.emplace_back(start, c - 1);
            start = c;
            used = 0;
        }
        used += w;
    }
    col_bands.emplace_back(start, area.last_col);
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
    fields.date = now.toString(QStringLiteral("yyyy/M/d")).toStdString();
    fields.time = now.toString(QStringLiteral("H:mm")).toStdString();
    QSizeF paper = Paper_Points(page);
    const QFont font = Cell_Font(Font{}, painter.device());
    painter.save();
    painter.setFont(font);
    painter.setPen(Qt::black);
    double left = page.margin_left * 72, width = std::max(1.0, paper.width() - left - page.margin_right * 72);
    double line = QFontMetricsF(font, painter.device()).height();
    auto draw = [&](const std::string& code, double top, Qt::Alignment vertical) {
        if (code.empty()) return;
        Header_Footer_Text text = Expand_Header_Footer(code, fields);
        QRectF box(left, top, width, line * 3);
        if (vertical == Qt::AlignBottom) box.moveBottom(top);
        painter.drawText(box, Qt::AlignLeft | vertical, QString::fromStdString(text.left));
        painter.drawText(box, Qt::AlignHCenter | vertical, QString::fromStdString(text.center));
        painter.drawText(box, Qt::AlignRight | vertical, QString::fromStdString(text.right));
    };
    draw(page.header, page.margin_header * 72, Qt::AlignTop);
    draw(page.footer, paper.height() - page.margin_footer * 72, Qt::AlignBottom);
    painter.restore();
}

}  // namespace

void Draw_Page(QPainter& painter, Sheet& sheet, const Page_Cells& cells, int page_number, int page_count) {
    Draw_Header_Footer(painter, sheet, page_number, page_count);
    const Page_Setup& page = sheet.Page();
    double scale = Print_Scale(sheet);
    QSizeF printable = Printable(sheet);
    std::vector<double> xs{0}, ys{0};
    for (int c = cells.first_col; c <= cells.last_col; ++c) xs.push_back(xs.back() + Column_Points(sheet, c));
    for (int r = cells.first_row; r <= cells.last_row; ++r) ys.push_back(ys.back() + Row_Points(sheet, r));
    double left = page.margin_left * 72, top = page.margin_top * 72;
    if (page.center_horizontally) left += std::max(0.0, (printable.width() - xs.back() * scale) / 2);
    if (page.center_vertically) top += std::max(0.0, (printable.height() - ys.back() * scale) / 2);
    painter.save();
    painter.translate(left, top);
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    auto x_of = [&](int col) {
        return xs[static_cast<std::size_t>(std::clamp(col, cells.first_col, cells.last_col + 1) -
                                           cells.first_col)];
    };
    auto y_of = [&](int row) {
        return ys[static_cast<std::size_t>(std::clamp(row, cells.first_row, cells.last_row + 1) -
                                           cells.first_row)];
    };

    for (int row = cells.first_row; row <= cells.last_row; ++row) {
        for (int col = cells.first_col; col <= cells.last_col; ++col) {
            const Range* merge = Merge_At(sheet, row, col);
            if (merge && (merge->first_row != row || merge->first_col != col) &&
                !(row == cells.first_row && merge->first_row < row) &&
                !(col == cells.first_col && merge->first_col < col))
                continue;
            Range box = merge ? *merge : Range{row, col, row, col};
            QRectF rect(QPointF(x_of(box.first_col), y_of(box.first_row)),
                        QPointF(x_of(box.last_col + 1), y_of(box.last_row + 1)));
            const Style& style = sheet.Style_Of(box.first_row, box.first_col);
            if (style.fill_rgb != Style::No_Fill) painter.fillRect(rect, QColor::fromRgb(style.fill_rgb));
            Value value = sheet.Get_Value(box.first_row, box.first_col);
            std::string shown = Format_Value(value, style.number_format);
            if (!shown.empty()) {
                QString text = QString::fromStdString(shown);
                QRectF text_rect = rect.adjusted(Cell_Text_Margin, 0, -Cell_Text_Margin, 0);
                const Set_Text set = Text_In_Cell(style, text, text_rect.width(), painter.device());
                const QFont& font = set.font;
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
                        align = value.Is_Number() ? Qt::AlignRight : Qt::AlignLeft;
                        break;
                }
                align |= style.v_align == V_Align::Top      ? Qt::AlignTop
                         : style.v_align == V_Align::Bottom ? Qt::AlignBottom
                                                            : Qt::AlignVCenter;
                // Where the text is not shrunk its font is the style's own, which the measures below use.
                QFontMetricsF metrics(font, painter.device());
                double needed = set.natural_width;
                if (!style.shrink_to_fit && !merge && !style.wrap && !value.Is_Number() &&
                    (align & Qt::AlignLeft) && needed > text_rect.width()) {
                    // A text spills over the empty cells to its right, as on the screen.
                    int next = col + 1;
                    while (next <= cells.last_col && text_rect.width() < needed) {
                        const Cell* neighbour = sheet.Find_Cell(row, next);
                        if (neighbour && (!neighbour->value.Is_Empty() || neighbour->Has_Formula())) break;
                        text_rect.setRight(x_of(next + 1) - Cell_Text_Margin);
                        ++next;
                    }
                }
                painter.setFont(font);
                painter.setPen(Qt::black);
                int flags = static_cast<int>(align) | (style.wrap ? Qt::TextWordWrap : 0);
                if (value.Is_Number() && needed > text_rect.width() && !style.shrink_to_fit &&
                    workbook::Is_General_Format(style.number_format)) {
                    // The General format gives up decimals, then goes to the exponent form, before "#".
                    for (std::size_t n = shown.size(); n-- > 1;) {
                        std::string shorter = workbook::General_Number_Text(value.number, n);
                        if (shorter.empty()) break;
                        double width = metrics.horizontalAdvance(QString::fromStdString(shorter));
                        if (width <= text_rect.width()) {
                            text = QString::fromStdString(shorter);
                            needed = width;
                            break;
                        }
                    }
                }
                if (value.Is_Number() && needed > text_rect.width() && !style.shrink_to_fit)
                    text = QString(
                        std::max(
                            1, static_cast<int>(text_rect.width() /
                                                std::max(1.0, metrics.horizontalAdvance(QLatin1Char('#'))))),
                        QLatin1Char('#'));
                painter.save();
                painter.setClipRect(text_rect.adjusted(-Cell_Text_Margin, 0, Cell_Text_Margin, 0));
                painter.drawText(text_rect, flags, text);
                painter.restore();
            }
            auto side = [&](Border_Line line, QPointF a, QPointF b) {
                if (line == Border_Line::None) return;
                painter.setPen(Border_Pen(line));
                painter.drawLine(a, b);
            };
            side(style.top, rect.topLeft(), rect.topRight());
            side(style.bottom, rect.bottomLeft(), rect.bottomRight());
            side(style.left, rect.topLeft(), rect.bottomLeft());
            side(style.right, rect.topRight(), rect.bottomRight());
            // The bottom and right borders of a merged range are those of its last cells.
            if (merge) {
                side(sheet.Style_Of(box.last_row, box.first_col).bottom, rect.bottomLeft(),
                     rect.bottomRight());
                side(sheet.Style_Of(box.first_row, box.last_col).right, rect.topRight(), rect.bottomRight());
            }
        }
    }
    painter.restore();
}

QImage Page_Image(Sheet& sheet, int page_index, double dpi) {
    auto pages = Paginate(sheet);
    if (page_index < 0 || page_index >= static_cast<int>(pages.size())) return {};
    return Job_Page_Image(Job_Page{&sheet, pages[static_cast<std::size_t>(page_index)]}, page_index + 1,
                          static_cast<int>(pages.size()), dpi);
}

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
    portrait.paper_size = page.paper_size;
    return QPageLayout(
        QPageSize(Paper_Points(portrait), QPageSize::Point),
        page.orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(0, 0, 0, 0));
}

QImage Job_Page_Image(const Job_Page& page, int number, int count, double dpi) {
    QSizeF paper = Paper_Points(page.sheet->Page());
    QImage image(static_cast<int>(std::ceil(paper.width() * dpi / 72)),
                 static_cast<int>(std::ceil(paper.height() * dpi / 72)), QImage::Format_RGB32);
    image.setDotsPerMeterX(static_cast<int>(dpi / 0.0254));
    image.setDotsPerMeterY(static_cast<int>(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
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
        if (printed == 0) {
            printer.setFullPage(true);
            if (!painter.begin(&printer)) return 0;
        } else {
            printer.newPage();
        }
        painter.resetTransform();
        double dots = printer.resolution() / 72.0;
        painter.scale(dots, dots);
        Draw_Page(painter, *page.sheet, page.cells, printed + 1, total);
        ++printed;
    }
    if (painter.isActive()) painter.end();
    return printed;
}

Status Print_To_Pdf(Workbook& book, const std::vector<std::string>& sheets, const std::string& path) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path));
    if (Print_Sheets(book, sheets, printer) == 0) return Status::Fail("印刷するページがありません");
    if (!QFileInfo::exists(QString::fromStdString(path))) return Status::Fail("PDF を書けません: " + path);
    return Status::Ok();
}

Status Print_To_Default_Printer(Workbook& book, const std::vector<std::string>& sheets) {
    QPrinter printer(QPrinter::HighResolution);
    if (!printer.isValid()) return Status::Fail("プリンタがありません");
    if (Print_Sheets(book, sheets, printer) == 0) return Status::Fail("印刷するページがありません");
    return Status::Ok();
}

void Show_Print_Preview(Workbook& book, const std::vector<std::string>& sheets, QWidget* parent) {
    Print_Preview preview(book, sheets, parent);
    preview.exec();
}

}  // namespace workbook_view
