#include "platform/workbook/font_names.h"

#include <array>

namespace workbook {

namespace {

// A font name as it is compared: full-width letters and digits made half-width, blanks (the full-width
// one too) left out, letters in lower case. "ＭＳ Ｐゴシック", "MS Pゴシック" and "ms pゴシック" are one
// name.
std::string Name_Key(std::string_view name) {
    std::string key;
    for (std::size_t i = 0; i < name.size();) {
        const auto lead = static_cast<unsigned char>(name[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const std::string_view glyph = name.substr(i, length);
        i += length;
        if (glyph == " " || glyph == "\u3000") continue;
        char ascii = 0;
        if (length == 1) {
            ascii = glyph[0];
        } else if (length == 3 && glyph.size() == 3) {
            // U+FF01..U+FF5E, the full-width forms of "!".."~".
            const unsigned code = (static_cast<unsigned>(lead) & 0x0F) << 12 |
                                  (static_cast<unsigned>(glyph[1]) & 0x3F) << 6 |
                                  (static_cast<unsigned>(glyph[2]) & 0x3F);
            if (code >= 0xFF01 && code <= 0xFF5E) ascii = static_cast<char>(code - 0xFEE0);
        }
        if (ascii) {
            key += ascii >= 'A' && ascii <= 'Z' ? static_cast<char>(ascii - 'A' + 'a') : ascii;
            continue;
        }
        key += glyph;
    }
    return key;
}

struct Named_Font {
    std::string_view name;    // as a workbook names it
    std::string_view family;  // the installed family with its widths
    bool fixed_pitch;
};

constexpr std::array<Named_Font, 16> Named_Fonts{{
    {"ＭＳ Ｐゴシック", "IPAPGothic", false},
    {"MS PGothic", "IPAPGothic", false},
    {"ＭＳ ゴシック", "IPAGothic", true},
    {"MS Gothic", "IPAGothic", true},
    {"ＭＳ Ｐ明朝", "IPAPMincho", false},
    {"MS PMincho", "IPAPMincho", false},
    {"ＭＳ 明朝", "IPAMincho", true},
    {"MS Mincho", "IPAMincho", true},
    {"IPA Pゴシック", "IPAPGothic", false},
    {"IPAPGothic", "IPAPGothic", false},
    {"IPAゴシック", "IPAGothic", true},
    {"IPAGothic", "IPAGothic", true},
    {"IPA P明朝", "IPAPMincho", false},
    {"IPAPMincho", "IPAPMincho", false},
    {"IPA明朝", "IPAMincho", true},
    {"IPAMincho", "IPAMincho", true},
}};

}  // namespace

Installed_Font Font_Of_Name(std::string_view name) {
    // A page asks for every cell it draws: the table's names are made keys once.
    static const std::array<std::string, Named_Fonts.size()> keys = [] {
        std::array<std::string, Named_Fonts.size()> made;
        for (std::size_t i = 0; i < Named_Fonts.size(); ++i) made[i] = Name_Key(Named_Fonts[i].name);
        return made;
    }();
    const std::string key = Name_Key(name);
    for (std::size_t i = 0; i < Named_Fonts.size(); ++i)
        if (keys[i] == key) return {std::string(Named_Fonts[i].family), Named_Fonts[i].fixed_pitch};
    if (key.find("明朝") != std::string::npos || key.find("mincho") != std::string::npos)
        return {"IPAPMincho", false};
    if (key.empty() || key.find("ゴシック") != std::string::npos || key.find("gothic") != std::string::npos)
        return {"IPAPGothic", false};
    return {std::string(name), false};
}

}  // namespace workbook
