#include "platform/workbook_view/cell_fonts.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <algorithm>

#include "platform/workbook/font_names.h"

namespace workbook_view {

QString Installed_Family(std::string_view name) {
    return QString::fromStdString(workbook::Font_Of_Name(name).family);
}

QFont Cell_Font(const workbook::Font& font, const QPaintDevice* device) {
    QFont drawn(Installed_Family(font.name));
    // The painter works in points, so the font is sized for a device of 72 dots per inch.
    drawn.setPointSizeF(font.size * 72.0 / std::max(1, device->logicalDpiY()));
    drawn.setBold(font.bold);
    drawn.setItalic(font.italic);
    drawn.setUnderline(font.underline);
    return drawn;
}

Set_Text Text_In_Cell(const workbook::Style& style, const QString& text, double room,
                      const QPaintDevice* device) {
    Set_Text set{Cell_Font(style.font, device), 0, 0};
    set.natural_width = QFontMetricsF(set.font, device).horizontalAdvance(text);
    set.width = set.natural_width;
    if (!style.shrink_to_fit || room <= 0) return set;
    // Not below one point. The page draws its fonts at whole points (the painter's unit), so the size in
    // proportion to the room may draw at the point above it: from the second step on, each step goes at
    // least a quarter of a point further down.
    const double smallest = 72.0 / std::max(1, device->logicalDpiY());
    const double quarter = smallest / 4;
    for (int step = 0; step < 8 && set.width > room && set.font.pointSizeF() > smallest; ++step) {
        const double size = set.font.pointSizeF();
        const double in_proportion = size * room / set.width;
        set.font.setPointSizeF(
            std::max(smallest, step == 0 ? in_proportion : std::min(in_proportion, size - quarter)));
        set.width = QFontMetricsF(set.font, device).horizontalAdvance(text);
    }
    return set;
}

}  // namespace workbook_view
