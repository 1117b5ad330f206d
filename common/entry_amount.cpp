/*
 * Turns the quantities, prices and rates of one statement entry into yen amounts, with no state
 * kept between calls. Ordinary items round through Rounddown, while breakdown items and closing
 * lines round through Floor_Yen. Each step rounds before the next one uses its result, so changing
 * the order of steps can change the printed amount.
 */
#include "common/entry_amount.h"

#include <cmath>

#include "common/numbers.h"

namespace common {

bool Amount_Held(double amount) {
    return std::fabs(amount) <= static_cast<double>(Max_Amount);  // false for a value that is no number
}

double Rounddown(double value) {
    // A whole number below 10^15 is its own: most amounts are.
    if (std::trunc(value) == value && std::fabs(value) < 1e15) return value;
    return std::trunc(Cut_15(value));
}

// Differs from Rounddown below zero: -2.5 gives -3 here and -2 there.
double Floor_Yen(double value) {
    if (std::fabs(value) < 1e15) {
        // A whole number is its own; a value farther below the next whole number than the cut to 15
        // digits can move it has its own floor without the cut.
        if (std::trunc(value) == value) return value;
        const double floor = std::floor(value);
        // For 1234.5 the gap to 1235 is 0.5, far above the margin of about 1.2e-11, so 1234 is
        // returned without the slower cut.
        if (floor + 1 - value > std::fabs(value) * 1e-14) return floor;
        return std::floor(Cut_15(value));
    }
    return Round_Digits_With_Adder(value, 0, 0);
}

// The quantity is tested first, so a 式 line with an amount but quantity 0 still comes to 0.
double Block_Line_Amount(const Statement_Line& line) {
    if (line.Qty == 0) return 0;
    if (line.Unit == "％") return Rounddown(line.Qty * line.Unit_Price / 100);
    if (line.Unit == "式") return Rounddown(line.Amount);
    return Rounddown(line.Qty * line.Unit_Price);
}

double Closing_Line_Price(double unit_price) {
    return Floor_Yen(unit_price);
}

double Closing_Line_Amount(std::string_view unit, double qty, double unit_price) {
    const double price = Closing_Line_Price(unit_price);
    return unit == "％" ? Floor_Yen(price * qty / 100) : Floor_Yen(price * qty);
}

double Breakdown_Line_Amount(double qty, double unit_price) {
    return Floor_Yen(unit_price * qty);
}

bool Splits_Draftsman(std::string_view label) {
    return label.starts_with(Draftsman_Split_Label);
}

bool Closing_Line_Counts(std::string_view unit, double qty) {
    return qty != 0 && unit != "数" && unit != "単";
}

bool Rate_Corrects_Total(double value_48) {
    return value_48 < 0;
}

// Total 1000, rate -1.27, Base_Qty 100 and Value_16 3 give 1270, then 12 per unit, then 36;
// rounding only at the end would give 38.
Item_Price Ordinary_Price(double total, double base_qty, double value_16, double value_48) {
    Item_Price price;
    price.Total = total;
    price.Corrected = Rate_Corrects_Total(value_48) ? Rounddown(std::fabs(value_48) * total) : total;
    price.Unit = base_qty != 0 ? Rounddown(price.Corrected / base_qty) : 0;
    price.Amount = Rounddown(value_16 * price.Unit);
    return price;
}

bool Amounts_Held(const Item_Price& price) {
    return Amount_Held(price.Total) && Amount_Held(price.Corrected) && Amount_Held(price.Unit) &&
           Amount_Held(price.Amount);
}

bool Amounts_Held(const Breakdown_Price& price) {
    return Amount_Held(price.Direct) && Amount_Held(price.Rated) && Amount_Held(price.Unit) &&
           Amount_Held(price.Amount);
}

Breakdown_Price Breakdown_Item_Price(double direct, double base_qty, double value_16, double value_48) {
    Breakdown_Price price;
    price.Direct = direct;
    // The rate keeps its sign here, and a rate of 0 makes the item's amount 0.
    price.Rated = Floor_Yen(direct * value_48);
    price.Unit = base_qty != 0 ? Floor_Yen(price.Rated / base_qty) : 0;
    price.Amount = Floor_Yen(price.Unit * value_16);
    return price;
}

}  // namespace common
