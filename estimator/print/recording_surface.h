// A page surface that keeps what was drawn, line by line, with the attributes each text was drawn in: what
// the tests compare with the page layouts, and a listing of it for golden files.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "estimator/print/page_surface.h"

namespace valkaro::print {

struct Recorded_Line {
    int page = 1;
    double size = 0;
    bool bold = false;
    Rgb colour;
    int x = 0, y = 0;
    std::string text;
};

class Recording_Surface : public Sheet_Surface {
  public:
    std::vector<Recorded_Line> lines;
    int pages = 1;
    // New_Page answers false once this many sheets exist (0: never), as a printer that runs out of paper.
    int refuse_after = 0;

    void Set_Font_Size(double points) override { size_ = points; }
    void Set_Bold(bool bold) override { bold_ = bold; }
    void Set_Color(Rgb colour) override { colour_ = colour; }
    void Text(int x_mm, int y_mm, std::string_view text) override {
        lines.push_back({pages, size_, bold_, colour_, x_mm, y_mm, std::string(text)});
    }
    bool New_Page() override {
        if (refuse_after > 0 && pages >= refuse_after) return false;
        ++pages;
        return true;
    }

    std::string Listing() const;

  private:
    double size_ = 0;
    bool bold_ = false;
    Rgb colour_;
};

// One line per text, "size bold colour x y text": "12 B 800000 80 0 Valkaroデータ",
// "9 - 000000 5 10 ２）委託先： コンサルタント"; a new page as "--- page n".
std::string Listing(std::span<const Recorded_Line> lines);
// "x y text" of a line: its content without its attributes.
std::string Listing_Of(const Recorded_Line& line);

}  // namespace valkaro::print
