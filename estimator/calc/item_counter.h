// The row and item numbers of the domain table being written (Item_Counter), which the generators that
// share the surveying table's numbering advance, and the row and type codes built from them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "estimator/project/global_block.h"

namespace valkaro::calc {

// The row and item parts of Item_Counter.
inline std::int16_t& Row_Number(Global_Block& g) {
    return g.Item_Counter[1];
}
inline std::int16_t& Item_Number(Global_Block& g) {
    return g.Item_Counter[2];
}

// The item code of the running costs' unit-price tables (運転経費, 運転歩掛: "$TT999" in the detail type):
// the statement prints such an entry apart and totals nothing of it, and a row that holds one prints no
// line of its own.
inline constexpr std::string_view Unit_Price_Table_Code = "$T999";

// "$M001" / "$T012": prefix + the number in three digits, only the first three digits from 1000 on: the
// codes of the surveying, design and sewerage generators. Entry_Code (engine_support.h), which the
// agricultural surveying, agricultural design, soil, parks, magnetic, compensation and site-work
// generators take, keeps every digit from 1000 on: the two differ on purpose. Neither gives an item the
// unit-price tables' code (Keep_Off_Unit_Price_Table_Code).
std::string Counter_Code(std::string_view prefix, int number);
// The same written into `out`, whose storage is kept.
void Assign_Counter_Code(std::string& out, std::string_view prefix, int number);

// An item code made from the item counter, `code`, that came out as the unit-price tables' code (item 999,
// and items 9990 to 9999 where only three digits are kept) takes the number in four digits instead,
// "$T0999" and "$T9990": an ordinary item, which every program prices and totals, as it does a "$T1000".
void Keep_Off_Unit_Price_Table_Code(std::string& code, int number);

}  // namespace valkaro::calc
