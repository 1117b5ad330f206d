// The fonts a workbook names, as this system draws them: each name by the installed IPA family made to its
// widths, and whether that family sets every half-width character at half an em (a fixed-pitch font) or
// each at its own width (a proportional one). The sheet view draws with the family; the measures of a text's
// width take the pitch.
#pragma once

#include <string>
#include <string_view>

namespace workbook {

struct Installed_Font {
    std::string family;  // the installed family that draws the font
    bool fixed_pitch = false;
};

// The Japanese fonts of the spreadsheet's own system are drawn by the IPA fonts made to their widths: the
// proportional ＭＳ Ｐゴシック and ＭＳ Ｐ明朝 by IPAPGothic and IPAPMincho, the fixed-pitch ＭＳ ゴシック
// and ＭＳ 明朝 by IPAGothic and IPAMincho; the IPA fonts are themselves. A name is known in Japanese or
// English, in full- or half-width letters, with or without blanks. Another gothic or mincho is drawn by the
// proportional IPA font of its kind, an unnamed font by IPAPGothic (ＭＳ Ｐゴシック is the workbooks'
// default), any other font by its own name (taken as proportional).
Installed_Font Font_Of_Name(std::string_view name);

}  // namespace workbook
