// Any text as an expression: Calculation and MCalculation never crash nor throw, and a text met
// again from the cache gives the same value and message as when it was parsed.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "editor/model/nimbo_calc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    editor::nimboCalc calc;
    const double first = calc.Calculation(text);
    const std::string message = calc.ErrorMessage();
    const bool has_assignment = text.find('=') != std::string_view::npos;
    const double second = calc.Calculation(text);
    if (!has_assignment && !(first == second || (std::isnan(first) && std::isnan(second)))) __builtin_trap();
    if (!has_assignment && calc.ErrorMessage() != message) __builtin_trap();
    calc.MCalculation(text);
    calc.CacheSize(0);
    calc.Calculation(text);
    return 0;
}
