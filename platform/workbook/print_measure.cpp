#include "platform/workbook/print_measure.h"

#include <algorithm>

#include "platform/workbook/paper.h"

namespace workbook {

Points_Size Paper_Of_Page(const Page_Setup& page) {
    const Paper paper = Paper_Of_Code(page.paper_size).value_or(*Paper_Of_Code(9));
    Points_Size size{paper.width_mm * 72 / 25.4, paper.height_mm * 72 / 25.4};
    if (page.orientation == Orientation::Landscape) std::swap(size.width, size.height);
    return size;
}

Points_Size Printable_Of_Page(const Page_Setup& page) {
    const Points_Size paper = Paper_Of_Page(page);
    return {std::max(36.0, paper.width - (page.margin_left + page.margin_right) * 72),
            std::max(36.0, paper.height - (page.margin_top + page.margin_bottom) * 72)};
}

double Printed_Row_Height(const Sheet& sheet, int row) {
    auto it = sheet.Rows().find(row);
    if (it != sheet.Rows().end() && it->second.hidden) return 0;
    return sheet.Row_Height(row);
}

Range Print_Area_Of(const Sheet& sheet) {
    if (sheet.Page().print_area) return *sheet.Page().print_area;
    return sheet.Used_Range().value_or(Range{1, 1, 1, 1});
}

double Page_Scale(const Sheet& sheet) {
    const Page_Setup& page = sheet.Page();
    if (!page.fit_width && !page.fit_height) return page.scale / 100.0;
    const Range area = Print_Area_Of(sheet);
    double width = 0, height = 0;
    for (int c = area.first_col; c <= area.last_col; ++c) width += sheet.Column_Points(c);
    for (int r = area.first_row; r <= area.last_row; ++r) height += Printed_Row_Height(sheet, r);
    const Points_Size printable = Printable_Of_Page(page);
    double scale = 1;
    if (page.fit_width && width > 0) scale = std::min(scale, printable.width * page.fit_width / width);
    if (page.fit_height && height > 0) scale = std::min(scale, printable.height * page.fit_height / height);
    return std::max(0.1, scale);
}

}  // namespace workbook
