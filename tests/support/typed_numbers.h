// Texts an estimator may type into a box that takes numbers, and the number each one is: for the tests of
// every kind of number box, in Valkaro and in nimboEdit.
#pragma once

#include <optional>
#include <vector>

namespace test_support {

// Nothing for a text that is not a number and is refused. An empty or blank box is a box's "no value" (0)
// where the box allows it. Digits, comma and minus typed full-width are the half-width ones, and a box that
// takes them shows them so.
struct Typed_Text {
    const char* text;
    std::optional<double> number;
    const char* shown = nullptr;  // what a box that took the text shows, when not the text itself
    const char* Shown() const { return shown ? shown : text; }
};
inline const std::vector<Typed_Text>& Typed_Texts() {
    static const std::vector<Typed_Text> texts = {
        {"1,200", 1200},
        {"1200", 1200},
        {"-5", -5},
        {"+3", 3},
        {"1e300", 1e300},
        {"abc", {}},
        {"1x", {}},
        {"", 0},
        {" ", 0},
        {"1,2", {}},
        {"１，２００", 1200, "1,200"},
        {"－５", -5, "-5"},
        {"７，７７", {}},
        {"7.77.", {}},
        {"1e400", {}},
    };
    return texts;
}

}  // namespace test_support
