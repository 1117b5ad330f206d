/*
 * Works out a survey's overhead from the header price when there is one, otherwise from the
 * formula, rounding the rate before it is returned.
 */
#include "editor/model/overhead_rate.h"

#include <cmath>

#include "common/numbers.h"
#include "editor/model/editor_utils.h"

namespace editor {

namespace {

// Shown as "#0.0" and read back: the rate carries exactly the decimal the user sees.
double One_Decimal(double rate) {
    return common::Val(common::Format_0_0(rate));
}

}  // namespace

double Overhead_Formula_Rate(double direct_amount) {
    double rate;
    // Zero and negative amounts take the flat rate too, which keeps them out of pow.
    if (direct_amount < 500000)
        rate = 87.8;
    else if (direct_amount >= 100000000)
        rate = 44.9;
    else
        rate = 462.5 * std::pow(direct_amount, -0.1266);
    rate = common::CInt(rate * 100) / 100.0;
    return One_Decimal(rate);
}

Overhead_Result Survey_Overhead(double header_amount, double direct_amount) {
    Overhead_Result result;
    if (header_amount != 0) {
        if (direct_amount == 0) {
            result.ok = false;
            return result;
        }
        result.rate = One_Decimal((header_amount - direct_amount) / direct_amount * 100);
        // Taken from the prices, not the rounded rate: 1,000,000 against 600,000 gives 66.7 and
        // 400,000, where 66.7 percent would give 400,200.
        result.amount = header_amount - direct_amount;
        return result;
    }
    result.from_formula = true;
    result.rate = Overhead_Formula_Rate(direct_amount);
    // Uses the already rounded rate, so amount and displayed rate agree.
    result.amount = Round_Digits(result.rate * direct_amount / 100, 0, 0);
    return result;
}

}  // namespace editor
