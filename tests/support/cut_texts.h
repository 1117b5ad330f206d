// The texts of printed pages and whether each is drawn whole: set in its font where the page sets it, within
// what the page lets it cover (its cell and the empty neighbours it spills over), and at what size on paper.
// For the tests that check that the workbooks of the shipped samples show their texts whole and readable.
#pragma once

#include <QFontMetricsF>
#include <QImage>
#include <QStringList>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/workbook/cell_ref.h"
#include "platform/workbook/number_format.h"
#include "platform/workbook/workbook.h"
#include "platform/workbook_view/sheet_view.h"

namespace test_support {

// The results of the shipped sample projects (the design sample is the surveying one with its design work),
// as the calculation writes them in either statement type.
struct Sample_Result {
    const char* path;  // below the fixtures folder
    bool detail;       // the detail statement type; otherwise the summary type
};
inline constexpr Sample_Result Sample_Results[] = {
    {"domain_soku_calc/sample_summary.dat", false},
    {"domain_soku_calc/sample_detail.dat", true},
    {"domain_soku_calc/agri_sample_summary.dat", false},
    {"domain_soku_calc/agri_sample_detail.dat", true},
    {"domain_sekkei_calc/design_sample_summary.dat", false},
    {"domain_sekkei_calc/design_sample_detail.dat", true},
    {"domain_dositu_calc/sample_summary.dat", false},
    {"domain_dositu_calc/sample_detail.dat", true},
    {"domain_gesui_calc/sample_summary.dat", false},
    {"domain_gesui_calc/sample_detail.dat", true},
    {"domain_koen_calc/sample_summary.dat", false},
    {"domain_koen_calc/sample_detail.dat", true},
    {"domain_jiki_calc/sample_summary.dat", false},
    {"domain_jiki_calc/sample_detail.dat", true},
    {"domain_suido_calc/sample_summary.dat", false},
    {"domain_suido_calc/sample_detail.dat", true},
    {"domain_hosyou_sekou_calc/compensation_summary.dat", false},
    {"domain_hosyou_sekou_calc/compensation_detail.dat", true},
    {"domain_hosyou_sekou_calc/site_work_summary.dat", false},
    {"domain_hosyou_sekou_calc/site_work_detail.dat", true},
};

struct Page_Text {
    std::string where;    // "sheet!B12"
    std::string text;     // as shown; a text of several lines, the cell's own
    bool whole = true;    // drawn within what it may cover, every line of it
    double size = 0;      // its size on paper, in points (the page's scale applied)
    bool figure = false;  // a number's
};

// The texts of one page as it is drawn. A text is whole where it lies within what it may cover: its cell and
// the empty neighbours it spills over, and a text of several lines within its cell, down too.
inline void Drawn_Page_Texts(workbook::Sheet& sheet, const workbook_view::Page_Cells& cells,
                             std::vector<Page_Text>& texts) {
    const QImage device(1, 1, QImage::Format_RGB32);
    const double scale = workbook_view::Print_Scale(sheet);
    for (const workbook_view::Placed_Text& text : workbook_view::Page_Texts(sheet, cells, &device)) {
        const QFontMetricsF metrics(text.font, &device);
        Page_Text page_text{sheet.Name() + "!" + workbook::Cell_Name(text.row, text.col),
                            text.text.toStdString(), true,
                            text.font.pointSizeF() * device.logicalDpiY() / 72 * scale,
                            sheet.Get_Value(text.row, text.col).Is_Number()};
        if (text.line_height > 0) {
            // Told by the cell's own text, whose lines these are.
            page_text.text = workbook::Format_Value(sheet.Get_Value(text.row, text.col),
                                                    sheet.Style_Of(text.row, text.col).number_format);
            const QStringList lines = text.text.split(QLatin1Char('\n'));
            double widest = 0;
            for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
            page_text.whole =
                widest <= text.room.width() + 0.01 &&
                static_cast<double>(lines.size()) * text.line_height <= text.room.height() + 0.01;
        } else {
            const double width = metrics.horizontalAdvance(text.text);
            double left = text.room.left();
            if (text.flags & Qt::AlignRight)
                left = text.room.right() - width;
            else if (text.flags & Qt::AlignHCenter)
                left = text.room.center().x() - width / 2;
            page_text.whole = left >= text.clip.left() - 0.01 && left + width <= text.clip.right() + 0.01;
        }
        texts.push_back(std::move(page_text));
    }
}

// Every text of the named sheets' pages.
inline std::vector<Page_Text> Page_Texts(workbook::Workbook& book, const std::vector<std::string>& sheets) {
    std::vector<Page_Text> texts;
    for (const workbook_view::Job_Page& page : workbook_view::Job_Pages(book, sheets))
        Drawn_Page_Texts(*page.sheet, page.cells, texts);
    return texts;
}

// A figure too wide for its cell, which the page shows as "###".
inline bool Hashes(const Page_Text& text) {
    return !text.text.empty() && text.text.find_first_not_of('#') == std::string::npos;
}

// "sheet!B12 text" for each text of the named sheets' pages that is cut, and each number too wide for its
// cell, which shows "###".
inline std::vector<std::string> Cut_Texts(workbook::Workbook& book, const std::vector<std::string>& sheets) {
    std::vector<std::string> cut;
    for (const Page_Text& text : Page_Texts(book, sheets))
        if (!text.whole || Hashes(text)) cut.push_back(text.where + " " + text.text);
    return cut;
}

// "sheet!K31 text (4.1 pt)" for each text of the page `cells` of `sheet` set smaller than `least` points on
// paper (its font on the device, scaled as the sheet prints), and "sheet!K31 text" for each text it does not
// show whole; appended to `found`.
inline void Unreadable_Page_Texts(workbook::Sheet& sheet, const workbook_view::Page_Cells& cells,
                                  double least, std::vector<std::string>& found) {
    std::vector<Page_Text> texts;
    Drawn_Page_Texts(sheet, cells, texts);
    for (const Page_Text& text : texts) {
        const std::string where = text.where + " " + text.text;
        if (text.size < least) found.push_back(where + " (" + std::to_string(text.size) + " pt)");
        if (!text.whole) found.push_back(where);
    }
}

// What the pages of printed sheets do not show readably, each "sheet!K31 text" (with its size where it is
// too small): figures shown as "###", texts under the least size on paper (figures under `least_figure`),
// texts cut.
struct Page_Faults {
    std::vector<std::string> hashes, small, cut;
    bool None() const { return hashes.empty() && small.empty() && cut.empty(); }
};
inline Page_Faults Printed_Page_Faults(workbook::Workbook& book, const std::vector<std::string>& sheets,
                                       double least, double least_figure) {
    Page_Faults faults;
    for (const Page_Text& text : Page_Texts(book, sheets)) {
        const std::string where = text.where + " " + text.text;
        if (Hashes(text)) {
            faults.hashes.push_back(where);
            continue;
        }
        if (text.size < (text.figure ? least_figure : least))
            faults.small.push_back(where + " (" + std::to_string(text.size) + " pt)");
        if (!text.whole) faults.cut.push_back(where);
    }
    return faults;
}

}  // namespace test_support
