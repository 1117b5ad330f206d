/*
 * Combines a regional rate with the optional work-quantity correction into one two-decimal factor,
 * and leaves the flag and formula text in the global block when the correction applies.
 */
#include "estimator/calc/heiban_rate.h"

#include "common/numbers.h"
#include "estimator/calc/engine_support.h"

namespace valkaro::calc {

Heiban_Factor Heiban_Work_Correction(Global_Block& g, double area, double rate, bool corrected) {
    Heiban_Factor h;
    double f = 1 + rate;
    if (corrected) {
        // An area of 0.5 gives (243.19 + 51.362) / 100 = 2.94552, so 2.95; with a rate of 0.25, f
        // then becomes 1.25 × 2.95 = 3.6875, so 3.69.
        h.correction = Step_Round((area * 486.38 + 51.362) / 100, 100, 0.5001);
        g.Engine_Given_Flag = 1;
        f = Step_Round(f * h.correction, 100, 0.5);
        if (g.Initial_Settings.Correction_Formula() && rate > 0) {
            g.Correction_Text = "(1+" + common::Plain_Number_Text(rate) + ")×" +
                                common::Plain_Number_Text(h.correction) + "=";
            h.formula = g.Correction_Text;
            h.formula_rate = f;
        } else {
            g.Correction_Text = "1";
        }
    }
    if (f == 0) f = 1;
    h.factor = Step_Round(f, 100, 0.5);
    return h;
}

}  // namespace valkaro::calc
