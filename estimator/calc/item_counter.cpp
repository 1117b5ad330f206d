/*
 * Builds item codes from a prefix and a counter number, padded to three digits, and moves a code
 * that lands on the reserved unit-price table code to a four-digit form.
 */
#include "estimator/calc/item_counter.h"

#include <algorithm>
#include <charconv>

namespace valkaro::calc {

void Assign_Counter_Code(std::string& out, std::string_view prefix, int number) {
    // Negating as unsigned keeps the magnitude right even for the lowest int, which has no
    // positive counterpart.
    const unsigned magnitude =
        number < 0 ? 0U - static_cast<unsigned>(number) : static_cast<unsigned>(number);
    char digits[16];
    const auto size =
        static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, magnitude).ptr - digits);
    out.assign(prefix);
    if (number < 10) {
        out += "00";
    } else if (number < 100) {
        out += '0';
    }
    // With the prefix "$T", 7 gives "$T007" and 1234 gives "$T123"; 9995 gives "$T999", which the
    // next call turns into "$T9995".
    out.append(digits, number < 100 ? size : std::min<std::size_t>(size, 3));
    Keep_Off_Unit_Price_Table_Code(out, number);
}

std::string Counter_Code(std::string_view prefix, int number) {
    std::string code;
    Assign_Counter_Code(code, prefix, number);
    return code;
}

void Keep_Off_Unit_Price_Table_Code(std::string& code, int number) {
    if (code != Unit_Price_Table_Code) return;
    std::string digits =
        std::to_string(number < 0 ? 0U - static_cast<unsigned>(number) : static_cast<unsigned>(number));
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    code.assign("$T").append(digits);
}

}  // namespace valkaro::calc
