// The plane-table entry's combined factor with its work-quantity correction, which the surveying and the
// agricultural surveying estimates apply alike.
#pragma once

#include <string>

#include "estimator/project/global_block.h"

namespace valkaro::calc {

// The combined factor of a plane-table entry and the correction pairs it shows.
struct Heiban_Factor {
    double factor = 1;      // Value_48, two decimals
    double correction = 0;  // "作業量による補正率＝": 0 when the correction is not applied
    // The formula "(1+0.25)×2.95=" shown as the third pair with the factor it gave, when the settings show
    // it; empty otherwise.
    std::string formula;
    double formula_rate = 0;
};

// The factor of a plane-table entry of `area` km2 whose regional rate, weighted by area and rounded, is
// `rate`. With `corrected` (the form's work-quantity box holds 0) the correction (area × 486.38 + 51.362) /
// 100, rounded to two decimals with the adder 0.5001, multiplies 1 + rate, rounded with 0.5;
// Engine_Given_Flag becomes 1, so that the engine takes the area as its base quantity, and Correction_Text
// the formula when initial-settings option 17 is 1 and the rate is above 0, else "1". A factor of 0 is taken
// as 1, and the factor is rounded to two decimals with 0.5.
Heiban_Factor Heiban_Work_Correction(Global_Block& g, double area, double rate, bool corrected);

}  // namespace valkaro::calc
