// The frame every page of the input-data sheet shares, and the entry forms its lines are made of.
//
// A page moves the one print cursor of the block (`Print_Cursor`: Y then X, whole millimetres) and draws
// each text where the cursor stands; lines are 5 mm apart and nothing tests the paper's height. The frame
// opens a page with the title, the date of drawing and the project's path, then the body font (9 pt, not
// bold, black) holds to the page's end. Entries are one text each: number or mark, label, "：", one blank
// and the value.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/dates.h"
#include "estimator/print/page_surface.h"
#include "estimator/project/global_block.h"

namespace valkaro::print {

// The date a page prints in its frame, read again for every page; tests set their own.
using Today_Clock = std::function<common::Ymd()>;

// The frame's label before the project's path: the surveying and design pages print the first, the soil
// page, its preview and the sewerage page the second.
inline constexpr std::string_view File_Label = "ファイル名";
inline constexpr std::string_view File_Label_Fya = "フャイル名";

inline constexpr int Line_Pitch = 5;

// One page being drawn: the block it reads, the cursor it moves and the surface it draws on.
class Input_Page {
  public:
    Input_Page(Global_Block& g, Page_Surface& surface, const Today_Clock& today)
        : g_(g), surface_(surface), today_(today) {}

    const Global_Block& G() const { return g_; }
    std::int16_t Y() const { return g_.Print_Cursor[1]; }
    std::int16_t X() const { return g_.Print_Cursor[2]; }

    // The cursor: an absolute place, the next line (Y + 5) at an absolute X, a step along the line.
    void Move_To(int x, int y);
    void Set_X(int x);
    void Set_Y(int y);
    void New_Line(int x);
    void Step(int dx);
    void Step_Down(int dy);

    // Draws `text` where the cursor stands.
    void Print(std::string_view text);
    // Moves to (x, y) and draws.
    void Print_At(int x, int y, std::string_view text);

    // Title, date and file line, leaving the body font set.
    void Frame(std::string_view file_label);
    // The frame's item "１）件名" at (5, 5), followed by the page's job title.
    void Job_Title(std::string_view title);

  private:
    Global_Block& g_;
    Page_Surface& surface_;
    const Today_Clock& today_;
};

// ---------------------------------------------------------------------------------------------------------
// Entry texts.

// "２）" + "委託先" + "：" + " " + value.
std::string Entry(std::string_view number, std::string_view label, std::string_view value);
// A section or group heading: its number followed by its title, no colon.
std::string Heading(std::string_view number, std::string_view title);

// A switch counts only when it holds exactly 1.
constexpr bool On(std::int16_t flag) {
    return flag == 1;
}
constexpr bool On(double flag) {
    return flag == 1.0;
}
constexpr bool On(float flag) {
    return flag == 1.0f;
}
constexpr std::string_view Yes_No(bool on) {
    return on ? "有り" : "無し";
}

// The general number text: a Double with up to 15 significant digits, a Single with 7, an Integer in plain
// decimal ("1200", "12.5", "0.35", "-1").
std::string Number(double value);
std::string Number(float value);
std::string Number(std::int16_t value);

// The position that a stored choice selects among `count` entries, compared for exact equality with 0, 1,
// 2 ...; nothing for any other value.
std::optional<std::size_t> Index_Of(double value, std::size_t count);
// The text of that entry, or nothing: a line built on a missed choice prints nothing and moves nothing.
std::optional<std::string_view> Choice(std::span<const std::string_view> texts, double value);

}  // namespace valkaro::print
