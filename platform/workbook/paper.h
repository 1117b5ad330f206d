// Paper sizes by the file format's paper code, with the names the template descriptions use. B4 and B5
// are the Japanese (JIS) sizes, as a Japanese spreadsheet names them; the ISO sizes are "B4-ISO" and
// "B5-ISO".
#pragma once

#include <optional>
#include <string_view>

namespace workbook {

struct Paper {
    int code;                    // the file format's paperSize
    std::string_view name;       // "A4", "B5", "B5-ISO" ...
    double width_mm, height_mm;  // portrait
};

// The paper of a code; nothing for a code this layer does not know (a renderer then uses A4).
std::optional<Paper> Paper_Of_Code(int code);
// The paper of a name (letter case of A-Z ignored); nothing for an unknown name.
std::optional<Paper> Paper_Of_Name(std::string_view name);

}  // namespace workbook
