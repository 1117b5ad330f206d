// Cell formats.
#include "platform/workbook/style.h"

#include <cstdio>

namespace workbook {

std::optional<H_Align> H_Align_From_Constant(int constant) {
    switch (constant) {
        case 1:
            return H_Align::General;
        case -4131:
            return H_Align::Left;
        case -4108:
            return H_Align::Center;
        case -4152:
            return H_Align::Right;
        case 5:
            return H_Align::Fill;
        case -4130:
            return H_Align::Justify;
        case 7:
            return H_Align::Center_Continuous;
        case -4117:
            return H_Align::Distributed;
        default:
            return std::nullopt;
    }
}

std::string Style_Key(const Style& s) {
    char numbers[160];
    std::snprintf(numbers, sizeof numbers, "|%.17g|%d%d%d|%d|%d|%d%d|%d%d%d%d|%08x|", s.font.size,
                  s.font.bold, s.font.italic, s.font.underline, static_cast<int>(s.h_align),
                  static_cast<int>(s.v_align), s.wrap, s.shrink_to_fit, static_cast<int>(s.left),
                  static_cast<int>(s.right), static_cast<int>(s.top), static_cast<int>(s.bottom), s.fill_rgb);
    return s.number_format + '\x1f' + s.font.name + numbers;
}

}  // namespace workbook
