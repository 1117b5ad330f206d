#include "platform/workbook_view/cell_fonts.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <algorithm>
#include <array>

namespace workbook_view {

namespace {

// A font name as it is compared: full-width letters and digits made half-width, blanks (the full-width
// one too) left out, letters in lower case. "ＭＳ Ｐゴシック", "MS Pゴシック" and "ms pゴシック" are one
// name.
QString Name_Key(std::string_view name) {
    const QString text = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    QString key;
    for (QChar ch : text) {
        if (ch.unicode() >= 0xFF01 && ch.unicode() <= 0xFF5E) ch = QChar(ch.unicode() - 0xFEE0);
        if (ch == QLatin1Char(' ') || ch.unicode() == 0x3000) continue;
        key += ch.toLower();
    }
    return key;
}

struct Font_Family {
    std::string_view name;    // as a workbook names it
    std::string_view family;  // the installed family with its widths
};

constexpr std::array<Font_Family, 16> Font_Families{{
    {"ＭＳ Ｐゴシック", "IPAPGothic"},
    {"MS PGothic", "IPAPGothic"},
    {"ＭＳ ゴシック", "IPAGothic"},
    {"MS Gothic", "IPAGothic"},
    {"ＭＳ Ｐ明朝", "IPAPMincho"},
    {"MS PMincho", "IPAPMincho"},
    {"ＭＳ 明朝", "IPAMincho"},
    {"MS Mincho", "IPAMincho"},
    {"IPA Pゴシック", "IPAPGothic"},
    {"IPAPGothic", "IPAPGothic"},
    {"IPAゴシック", "IPAGothic"},
    {"IPAGothic", "IPAGothic"},
    {"IPA P明朝", "IPAPMincho"},
    {"IPAPMincho", "IPAPMincho"},
    {"IPA明朝", "IPAMincho"},
    {"IPAMincho", "IPAMincho"},
}};

QString Family(std::string_view family) {
    return QString::fromLatin1(family.data(), static_cast<qsizetype>(family.size()));
}

}  // namespace

QString Installed_Family(std::string_view name) {
    // A page asks for every cell it draws: the table's names are made keys once.
    static const std::array<QString, Font_Families.size()> keys = [] {
        std::array<QString, Font_Families.size()> made;
        for (std::size_t i = 0; i < Font_Families.size(); ++i) made[i] = Name_Key(Font_Families[i].name);
        return made;
    }();
    const QString key = Name_Key(name);
    for (std::size_t i = 0; i < Font_Families.size(); ++i)
        if (keys[i] == key) return Family(Font_Families[i].family);
    if (key.contains(QStringLiteral("明朝")) || key.contains(QStringLiteral("mincho")))
        return Family("IPAPMincho");
    if (key.isEmpty() || key.contains(QStringLiteral("ゴシック")) || key.contains(QStringLiteral("gothic")))
        return Family("IPAPGothic");
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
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
