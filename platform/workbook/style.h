// Cell formats: number format, font, alignment, borders and fill. The workbook keeps each distinct
// format once; cells, rows and columns refer to it by index.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace workbook {

// Horizontal alignment, in the order of the file format's names (horizontal="center" ...).
enum class H_Align : std::uint8_t {
    General,
    Left,
    Center,
    Right,
    Fill,
    Justify,
    Center_Continuous,
    Distributed
};
enum class V_Align : std::uint8_t { Bottom, Top, Center, Justify, Distributed };
enum class Border_Line : std::uint8_t { None, Thin, Medium, Dashed, Dotted, Thick, Double, Hair };

// The automation interface's alignment constants (xlCenter -4108, xlLeft -4131, xlRight -4152,
// xlGeneral 1); nothing for another number.
std::optional<H_Align> H_Align_From_Constant(int constant);

struct Font {
    std::string name = "ＭＳ Ｐゴシック";
    double size = 11;  // points
    bool bold = false, italic = false, underline = false;
    bool operator==(const Font&) const = default;
};

// One format record.
struct Style {
    std::string number_format = "General";
    Font font;
    H_Align h_align = H_Align::General;
    V_Align v_align = V_Align::Bottom;
    bool wrap = false;
    bool shrink_to_fit = false;
    Border_Line left = Border_Line::None, right = Border_Line::None, top = Border_Line::None,
                bottom = Border_Line::None;
    std::uint32_t fill_rgb = No_Fill;  // solid fill colour 0xRRGGBB

    static constexpr std::uint32_t No_Fill = 0xFFFFFFFFu;
    bool operator==(const Style&) const = default;
};

// Hash of a style record, so that equal records can be shared through a hash table.
struct Style_Hash {
    std::size_t operator()(const Style& style) const noexcept;
};

}  // namespace workbook
