// The fonts the sheets are drawn in, for the preview and the printer alike: each font a workbook names is
// drawn by the installed family whose glyphs have its widths, so that a text that fits its cell in the
// workbook fits it on the screen and on paper too.
#pragma once

#include <QFont>
#include <QString>
#include <string_view>

#include "platform/workbook/style.h"

class QPaintDevice;

namespace workbook_view {

// The installed family that draws a font a workbook names (workbook::Font_Of_Name).
QString Installed_Family(std::string_view name);

// A style's font as a page draws it on `device`, whose painter works in points: the installed family, the
// size, bold, italic and underline.
QFont Cell_Font(const workbook::Font& font, const QPaintDevice* device);

// A text set in a cell whose room for text is `room` points wide (the cell less its margins): the font it
// is drawn in, the style's own or, where the style shrinks to fit and the text is wider than the room, that
// font made smaller until the text fits; its width in the style's own font and as drawn, in points.
struct Set_Text {
    QFont font;
    double natural_width = 0;
    double width = 0;
};
Set_Text Text_In_Cell(const workbook::Style& style, const QString& text, double room,
                      const QPaintDevice* device);

}  // namespace workbook_view
