// The surveying overhead rule (諸経費率): the rate from the direct amount by the standard formula, or
// from the desired price in the header. The recalculation, the editor's views, the workbook builder
// and the Excel-output program all call it, so the rate is worked out one way everywhere.
#pragma once

namespace editor {

// The rate in percent for a direct amount: 87.8 below 500,000 yen, 44.9 from 100,000,000 yen, and
// 462.5 × amount^-0.1266 in between, kept to two decimals (halves to even) and then to one.
double Overhead_Formula_Rate(double direct_amount);

struct Overhead_Result {
    bool ok = true;             // false: the header gives a price but the direct amount is 0
    bool from_formula = false;  // the rate came from the formula (the header gives no price)
    double rate = 0;            // percent, one decimal
    double amount = 0;          // the overhead amount in whole yen
};

// With a header price A other than 0 the rate is (A - direct) / direct × 100 to one decimal and the
// amount A - direct; otherwise the formula rate and the whole yen of rate × direct / 100.
Overhead_Result Survey_Overhead(double header_amount, double direct_amount);

}  // namespace editor
