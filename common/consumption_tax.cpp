/*
 * Turns the tax rate into text: the percent as an integer, the factor through Formula_Number_Text,
 * which the row formula then reuses.
 */
#include "common/consumption_tax.h"

#include "common/numbers.h"

namespace common {

std::string Consumption_Tax_Formula_Rate() {
    return Formula_Number_Text(Consumption_Tax_Rate);
}

std::string Consumption_Tax_Percent_Text() {
    return std::to_string(Consumption_Tax_Percent);
}

std::string Consumption_Tax_Row_Formula(std::string_view cell) {
    return "=SUM(" + std::string(cell) + ")*" + Consumption_Tax_Formula_Rate();
}

}  // namespace common
