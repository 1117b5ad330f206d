// Sheets drawn with QPainter: pages cut by the sheet's page setup (paper, orientation, margins, scale,
// print area, manual breaks), cells drawn at their column widths and row heights with fonts, borders,
// merged ranges and number formats, in the installed fonts with the widths of the fonts the workbook names
// (cell_fonts.h); print preview, printing and PDF output of a list of sheets.
#pragma once

#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/workbook/print_measure.h"
#include "platform/workbook/workbook.h"

namespace workbook_view {

// The cells of one printed page: rows and columns, one-based and inclusive.
struct Page_Cells {
    int first_row = 1, last_row = 1, first_col = 1, last_col = 1;
};

// Points between a cell's left and right edges and the room for its text (the readable pass's own).
using workbook::Cell_Text_Margin;

// Paper of a sheet in points (1/72 inch), orientation applied.
QSizeF Paper_Points(const workbook::Page_Setup& page);
// Width of a column and height of a row in points on the sheet (before the page scale).
double Column_Points(const workbook::Sheet& sheet, int col);
double Row_Points(const workbook::Sheet& sheet, int row);
// The scale the page setup prints at (1 = 100 %), fit-to-pages applied.
double Print_Scale(const workbook::Sheet& sheet);

// Cuts the print area (or the used range) into pages, down first and then across, as the spreadsheet
// does. An empty sheet has no pages.
std::vector<Page_Cells> Paginate(const workbook::Sheet& sheet);

// A cell's text as a page sets it, in points from the top-left corner of the page's first cell (before the
// page's scale). A text wider than its cell is cut at the cell's edges, except a text (not a number: a number
// that does not fit shows "#" or, in the General format, fewer digits) of a cell that neither wraps nor
// shrinks and is not merged: it spills, as in the spreadsheet, over the neighbours in its direction (a
// left-aligned text to the right, a right-aligned one to the left, a centred one both ways) while they hold
// nothing (no value, no formula) and are not merged, up to the print area's edge (workbook::Spill_Span). A
// cell beside the page spills into it in the same way. A text that wraps is broken into lines where the
// workbook layer breaks them (workbook::Wrapped_Lines), each line as far below the one before as it measures
// (workbook::Wrapped_Line_Height), the lines together aligned in the cell.
struct Placed_Text {
    int row = 0, col = 0;  // the cell (the first of a merged range)
    QString text;          // as shown; a wrapped text's lines apart by "\n"
    QFont font;            // the style's, or smaller where the style shrinks the text to fit
    int flags = 0;         // Qt alignment flags
    QRectF room;           // the cell (or merged range) less its margins: what the text is aligned in
    QRectF clip;           // what the text may cover, within the page
    int first_col = 0, last_col = 0;  // the columns the text may cover (before the page cuts them)
    double line_height = 0;           // of a text of several lines: from one to the next; 0 for one line
};
// The texts of one page as Draw_Page draws them on `device`, whose painter works in points.
std::vector<Placed_Text> Page_Texts(workbook::Sheet& sheet, const Page_Cells& cells,
                                    const QPaintDevice* device);
// Draws a placed text (the painter clipped to it before).
void Draw_Text(QPainter& painter, const Placed_Text& text);

// Draws one page of a sheet; the painter's unit is the point, with the paper's top-left corner at (0, 0).
// Values are read from the sheet, so formulas are recalculated first when needed. `page_number` and
// `page_count` (one-based, of the whole print job) fill the page header and footer.
void Draw_Page(QPainter& painter, workbook::Sheet& sheet, const Page_Cells& cells, int page_number = 1,
               int page_count = 1);

// One page as an image at `dpi` dots per inch (white paper); a null image when the page does not exist.
QImage Page_Image(workbook::Sheet& sheet, int page_index, double dpi);

// One page of a print job of several sheets: the sheet it belongs to and its cells.
struct Job_Page {
    workbook::Sheet* sheet = nullptr;
    Page_Cells cells;
};
// The pages of the named sheets in print order; sheets that do not exist are skipped.
std::vector<Job_Page> Job_Pages(workbook::Workbook& book, const std::vector<std::string>& sheets);
// The paper a page of this setup prints on: its size and orientation, no margins (the page draws its own).
QPageLayout Paper_Layout(const workbook::Page_Setup& page);
// Page `number` of a job of `count` pages (one-based, for the header and footer) as an image at `dpi` dots
// per inch, on its own paper.
QImage Job_Page_Image(const Job_Page& page, int number, int count, double dpi);

// Prints the named sheets, in that order, onto `printer` (one document). Sheets that do not exist are
// skipped. Returns the number of pages printed.
int Print_Sheets(workbook::Workbook& book, const std::vector<std::string>& sheets, QPrinter& printer);
// Writes the named sheets to a PDF file; fails when nothing could be written.
workbook::Status Print_To_Pdf(workbook::Workbook& book, const std::vector<std::string>& sheets,
                              const std::string& path);
// Prints the named sheets on the default printer.
workbook::Status Print_To_Default_Printer(workbook::Workbook& book, const std::vector<std::string>& sheets);
// Shows the print preview of the named sheets (modal, until the user closes it; the user may print from
// it). Each page is shown on its own paper, as it prints.
void Show_Print_Preview(workbook::Workbook& book, const std::vector<std::string>& sheets, QWidget* parent);

}  // namespace workbook_view
