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

// "$M001" / "$T012": prefix + the number in three digits, only the first three digits from 1000 on: the
// codes of the surveying, design and sewerage generators. Entry_Code (engine_support.h), which the
// agricultural surveying, agricultural design, soil, parks, magnetic, compensation and site-work
// generators take, keeps every digit from 1000 on: the two differ on purpose.
std::string Counter_Code(std::string_view prefix, int number);
// The same written into `out`, whose storage is kept.
void Assign_Counter_Code(std::string& out, std::string_view prefix, int number);

}  // namespace valkaro::calc
