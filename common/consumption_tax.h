// The consumption tax: one rate, the one in force (10 % since October 2019), for every program. The
// editor's amount boxes, the formulas the workbook builders write, the templates the build makes and the
// texts that name the rate all take it from here.
#pragma once

#include <string>
#include <string_view>

namespace common {

// The rate in percent.
inline constexpr int Consumption_Tax_Percent = 10;
// The rate as the factor of the amount before tax.
inline constexpr double Consumption_Tax_Rate = Consumption_Tax_Percent / 100.0;

// The tax on `amount`, not rounded: a box rounds it as it shows it ("##,##0"), a workbook by its formula.
inline double Consumption_Tax(double amount) {
    return amount * Consumption_Tax_Rate;
}

// The rate as a workbook formula writes it: "0.1".
std::string Consumption_Tax_Formula_Rate();
// The rate as a text names it: "10".
std::string Consumption_Tax_Percent_Text();
// The formula of a statement sheet's tax row on the amount in `cell`: "=SUM(J22)*0.1".
std::string Consumption_Tax_Row_Formula(std::string_view cell);

}  // namespace common
