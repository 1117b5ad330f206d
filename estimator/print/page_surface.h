// What the pages of the input-data sheet draw on: one text at a time, placed in whole millimetres from the
// top left of the printable area by the text's top edge, in the size, weight and colour set before it.
// Paper, the print form's preview picture and the tests' recorder stand behind this one interface.
#pragma once

#include <string_view>

namespace valkaro::print {

struct Rgb {
    int red = 0, green = 0, blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb Title_Red{128, 0, 0};
inline constexpr Rgb Black{0, 0, 0};

// One page's drawing surface. The face is the surface's own; the pages set only size, bold and colour.
class Page_Surface {
  public:
    virtual ~Page_Surface() = default;
    virtual void Set_Font_Size(double points) = 0;
    virtual void Set_Bold(bool bold) = 0;
    virtual void Set_Color(Rgb colour) = 0;
    // `text` (UTF-8) with its top-left corner at (x, y) millimetres.
    virtual void Text(int x_mm, int y_mm, std::string_view text) = 0;
};

// The paper of a print run: pages one after another.
class Sheet_Surface : public Page_Surface {
  public:
    // Moves on to a fresh sheet; false when the printer refused it.
    virtual bool New_Page() = 0;
};

}  // namespace valkaro::print
