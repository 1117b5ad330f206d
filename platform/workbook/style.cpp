// Cell formats.
#include "platform/workbook/style.h"

#include <functional>

namespace workbook {

// Translates alignment constants into H_Align values and hashes a whole Style over the fields that
// its equality compares, so equal records give equal hashes.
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

std::size_t Style_Hash::operator()(const Style& s) const noexcept {
    std::size_t h = std::hash<std::string>{}(s.number_format);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(std::hash<std::string>{}(s.font.name));
    mix(std::hash<double>{}(s.font.size));
    // Packs the small fields into one number without overlap: flags in bits 0 to 4, then four bits
    // per enum. Bold centred text gives 1 | 2 << 8 = 513 when all other fields are at zero. An
    // enum with more than 16 values would spill into its neighbour's bits.
    mix(static_cast<std::size_t>(s.font.bold) | static_cast<std::size_t>(s.font.italic) << 1 |
        static_cast<std::size_t>(s.font.underline) << 2 | static_cast<std::size_t>(s.wrap) << 3 |
        static_cast<std::size_t>(s.shrink_to_fit) << 4 | static_cast<std::size_t>(s.h_align) << 8 |
        static_cast<std::size_t>(s.v_align) << 12 | static_cast<std::size_t>(s.left) << 16 |
        static_cast<std::size_t>(s.right) << 20 | static_cast<std::size_t>(s.top) << 24 |
        static_cast<std::size_t>(s.bottom) << 28);
    mix(s.fill_rgb);
    return h;
}

}  // namespace workbook
