#include "editor/model/editor_utils.h"

#include <cmath>

#include "common/code_page.h"
#include "common/numbers.h"

namespace editor {

double Round_Digits(double value, int digits, double adder) {
    // A whole number of fewer than 16 digits is its own floor: most amounts are.
    if (digits == 0 && adder == 0 && std::trunc(value) == value && std::fabs(value) < 1e15) return value;
    // Below 10^15 the floor of the value cut to 15 digits is that of the decimal: the nearest Double of
    // a 15-digit decimal with a fraction lies on the same side of every whole number.
    if (digits == 0 && adder == 0 && std::fabs(value) < 1e15) {
        // The cut moves the value by at most half a step of its 15th digit, below |value| * 1e-14, and
        // never past a whole number (every whole number below 10^15 is a 15-digit decimal): a value
        // farther than that below the next whole number has its own floor without the cut.
        const double floor = std::floor(value);
        if (floor + 1 - value > std::fabs(value) * 1e-14) return floor;
        return std::floor(common::Cut_15(value));
    }
    // The shared rounding works in decimal (15 significant digits first) with the adder added below the
    // last kept place, which is this procedure's definition; the adder keeps its fraction.
    return common::Round_Digits_With_Adder(value, digits, adder);
}

std::optional<std::vector<std::string>> Split_Text(std::string_view text, std::string_view delimiter) {
    if (delimiter.empty()) return std::nullopt;
    std::vector<std::string> pieces(1);
    if (common::Char_Count(delimiter) != 1) {
        pieces[0] = std::string(text);
        return pieces;
    }
    std::size_t start = 0;
    for (;;) {
        std::size_t found = text.find(delimiter, start);
        if (found == std::string_view::npos) {
            pieces.back() += text.substr(start);
            return pieces;
        }
        pieces.back() += text.substr(start, found - start);
        pieces.emplace_back();
        start = found + delimiter.size();
    }
}

namespace {

bool Is_Separator(char c) {
    return c == '\\' || c == '/';
}

// The original tried the start positions n-1 .. 1 (1-based) and took the first match at or after the
// first start that had one: the last match, except that of two matches in the last two places the
// first is taken. Returns a 0-based position.
std::size_t Search_From_End(std::string_view text, bool (*match)(char)) {
    const std::size_t n = text.size();
    if (n <= 1) return std::string_view::npos;
    if (match(text[n - 2])) return n - 2;
    if (match(text[n - 1])) return n - 1;
    for (std::size_t p = n - 2; p-- > 0;)
        if (match(text[p])) return p;
    return std::string_view::npos;
}

}  // namespace

std::string Path_Dir(std::string_view path) {
    std::size_t p = Search_From_End(path, Is_Separator);
    return p == std::string_view::npos ? std::string() : std::string(path.substr(0, p + 1));
}

std::string Path_File(std::string_view path) {
    std::size_t p = Search_From_End(path, Is_Separator);
    return p == std::string_view::npos ? std::string() : std::string(path.substr(p + 1));
}

std::string Path_Strip_Ext(std::string_view name) {
    std::size_t p = Search_From_End(name, [](char c) { return c == '.'; });
    return p == std::string_view::npos ? std::string(name) : std::string(name.substr(0, p));
}

std::string Space_Strip(std::string_view text) {
    static constexpr std::string_view full_width_blank = "\u3000";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == ' ') {
            ++i;
        } else if (text.substr(i, full_width_blank.size()) == full_width_blank) {
            i += full_width_blank.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

bool Ends_In_Dat(std::string_view path) {
    if (path.size() < 3) return false;
    std::string tail(path.substr(path.size() - 3));
    for (char& c : tail)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return tail == "dat";
}

void Edit_State_Reset(Edit_Scratch& state, int level) {
    switch (level) {
        case 0:
            state.Row_Formula.clear();
            break;
        case 1:
            state.Total_Formula.clear();
            state.Row_Formula.clear();
            break;
        case 2:
        case 3:
            state.Previous_Name = No_Previous_Name;
            state.First_Line = 0;
            state.Row_Formula.clear();
            break;
        default:
            break;
    }
}

void Calc_State_Reset(Calc_Scratch& state, int level) {
    switch (level) {
        case 0:
        case 1:
            state.Row_Text.clear();
            break;
        case 2:
        case 3:
            state.Previous_Name = No_Previous_Name;
            state.First_Line = 0;
            state.Row_Text.clear();
            break;
        default:
            break;
    }
}

void Edit_Lists_Reset(Edit_Scratch& state) {
    state.Design_Formula.clear();
}
void Calc_Lists_Reset(Calc_Scratch& state) {
    state.Table_Text.clear();
}

}  // namespace editor
