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

// The installed family that draws a font a workbook names. The Japanese fonts of the spreadsheet's own
// system are drawn by the IPA fonts made to their widths: the proportional ＭＳ Ｐゴシック and ＭＳ Ｐ明朝 by
// IPAPGothic and IPAPMincho, the fixed-width ＭＳ ゴシック and ＭＳ 明朝 by IPAGothic and IPAMincho; the IPA
// fonts are themselves. A name is known in Japanese or English, in full- or half-width letters, with or
// without blanks. Another gothic or mincho is drawn by the proportional IPA font of its kind, an unnamed font
// by IPAPGothic (ＭＳ Ｐゴシック is the workbooks' default), any other font by its own name.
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
