// The texts of printed pages and whether each is drawn whole: set in its font where the page sets it, within
// what the page lets it cover (its cell and the empty neighbours it spills over). For the tests that check
// that the workbooks of the shipped samples show their texts whole.
#pragma once

#include <QFontMetricsF>
#include <QImage>
#include <string>
#include <vector>

#include "platform/workbook/cell_ref.h"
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
    std::string where;  // "sheet!B12"
    std::string text;
    bool whole = true;
};

// Every text of the named sheets' pages; a wrapped one is whole where its lines are no wider than its cell.
inline std::vector<Page_Text> Page_Texts(workbook::Workbook& book, const std::vector<std::string>& sheets) {
    const QImage device(1, 1, QImage::Format_RGB32);
    std::vector<Page_Text> texts;
    for (const workbook_view::Job_Page& page : workbook_view::Job_Pages(book, sheets))
        for (const workbook_view::Placed_Text& text :
             workbook_view::Page_Texts(*page.sheet, page.cells, &device)) {
            if (text.flags & Qt::TextWordWrap) {
                const QRectF needed =
                    QFontMetricsF(text.font, &device).boundingRect(text.room, text.flags, text.text);
                texts.push_back({page.sheet->Name() + "!" + workbook::Cell_Name(text.row, text.col),
                                 text.text.toStdString(), needed.width() <= text.room.width() + 0.01});
                continue;
            }
            const double width = QFontMetricsF(text.font, &device).horizontalAdvance(text.text);
            double left = text.room.left();
            if (text.flags & Qt::AlignRight)
                left = text.room.right() - width;
            else if (text.flags & Qt::AlignHCenter)
                left = text.room.center().x() - width / 2;
            texts.push_back({page.sheet->Name() + "!" + workbook::Cell_Name(text.row, text.col),
                             text.text.toStdString(),
                             left >= text.clip.left() - 0.01 && left + width <= text.clip.right() + 0.01});
        }
    return texts;
}

// "sheet!B12 text" for each text of the named sheets' pages that is cut, and each number too wide for its
// cell, which shows "###".
inline std::vector<std::string> Cut_Texts(workbook::Workbook& book, const std::vector<std::string>& sheets) {
    std::vector<std::string> cut;
    for (const Page_Text& text : Page_Texts(book, sheets))
        if (!text.whole || text.text.find_first_not_of('#') == std::string::npos)
            cut.push_back(text.where + " " + text.text);
    return cut;
}

// "sheet!K31 text (4.1 pt)" for each text of the page `cells` of `sheet` set smaller than `least` points on
// paper (its font on the device, scaled as the sheet prints), and "sheet!K31 text" for each wrapped text its
// cell does not hold; appended to `found`.
inline void Unreadable_Page_Texts(workbook::Sheet& sheet, const workbook_view::Page_Cells& cells,
                                  double least, std::vector<std::string>& found) {
    const QImage device(1, 1, QImage::Format_RGB32);
    const double scale = workbook_view::Print_Scale(sheet);
    for (const workbook_view::Placed_Text& text : workbook_view::Page_Texts(sheet, cells, &device)) {
        const std::string where =
            sheet.Name() + "!" + workbook::Cell_Name(text.row, text.col) + " " + text.text.toStdString();
        const double size = text.font.pointSizeF() * device.logicalDpiY() / 72 * scale;
        if (size < least) found.push_back(where + " (" + std::to_string(size) + " pt)");
        if (!(text.flags & Qt::TextWordWrap)) continue;
        const QRectF needed =
            QFontMetricsF(text.font, &device).boundingRect(text.room, text.flags, text.text);
        if (needed.height() > text.room.height() + 0.01 || needed.width() > text.room.width() + 0.01)
            found.push_back(where);
    }
}

}  // namespace test_support
