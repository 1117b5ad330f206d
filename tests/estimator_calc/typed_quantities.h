// The quantities and typed amount texts every generator is tried with, and what the end of the run says of
// one that is not priced: for the tests of each domain's generator.
#pragma once

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace calc_test {

// A quantity as a form's record holds it. `fault` is how the end of the run names it when it cannot be
// priced; 0 asks for no entry and is named nowhere; the others are priced as before.
struct Quantity_Case {
    const char* name;
    double qty;
    const char* fault;  // nullptr: priced (or, for 0, no entry)
};
inline const std::vector<Quantity_Case>& Quantity_Cases() {
    static const std::vector<Quantity_Case> cases = {
        {"below 0", -10, " -10 が負の数のため"},
        {"-1, which is no class here", -1, " -1 が負の数のため"},
        {"0", 0, nullptr},
        {"1e300", 1e300, " 1E+300 が大きすぎるため"},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), "が数値でないため"},
        {"1e15, beyond the statement's totals", 1e15, " 1E+15 が大きすぎるため"},
        {"the largest the statement holds", 999'999'999'999'999, nullptr},
        {"a normal value", 12.5, nullptr},
    };
    return cases;
}

// What the end of the run says of item `item` (domain, section and title) of `form` whose quantity is `c`
// (empty for a quantity that is priced).
inline std::string Named(const std::string& item, const Quantity_Case& c, const std::string& form) {
    if (!c.fault) return {};
    return item + ": 数量" + c.fault + "計上していません（入力画面「" + form + "」）";
}

// An amount typed as text into an extra item's box, and what becomes of it: priced at `amount`, no entry
// (nothing to price, named nowhere) or named with `fault`.
struct Amount_Case {
    const char* text;
    double amount;      // priced at this when `fault` is nullptr and it is not 0
    const char* fault;  // "が数値でないため" ...
};
inline const std::vector<Amount_Case>& Amount_Cases() {
    static const std::vector<Amount_Case> cases = {
        {"1,200", 1200, nullptr},
        {"1200", 1200, nullptr},
        {" 3,456.5 ", 3456.5, nullptr},
        {"+3", 3, nullptr},
        {"-5", 0, "が負の数のため"},
        {"1e300", 0, "が大きすぎるため"},
        {"abc", 0, "が数値でないため"},
        {"1x", 0, "が数値でないため"},
        {"1,2", 0, "が数値でないため"},
        {"１２００", 1200, nullptr},
        {"８，０００円", 8000, nullptr},
        {"７，７７", 0, "が数値でないため"},
        {"8000円", 8000, nullptr},
        {"8,000円", 8000, nullptr},
        {" 150000 円 ", 150000, nullptr},
        {"8000ドル", 0, "が数値でないため"},
        {"円", 0, "が数値でないため"},
        {"-5円", 0, "が負の数のため"},
        {"", 0, nullptr},
        {" ", 0, nullptr},
        {"0", 0, nullptr},
    };
    return cases;
}

// What the end of the run says of extra item `name` of domain `domain` whose amount text is `c`.
inline std::string Named(const std::string& domain, const std::string& name, const Amount_Case& c,
                         const std::string& form = "条件入力") {
    if (!c.fault) return {};
    return domain + " " + name + ": 金額「" + c.text + "」" + c.fault + "計上していません（入力画面「" +
           form + "」）";
}

// The notes expected after a case: the one naming text, or none.
inline std::vector<std::string> Notes(const char* fault, const std::string& named) {
    return fault ? std::vector<std::string>{named} : std::vector<std::string>{};
}

}  // namespace calc_test
