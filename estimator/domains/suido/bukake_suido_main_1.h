// bukake_suido_main_1: Suido_Ryohi_Write, the last entries of the water-supply domain: the travel lump sum
// and the two added direct-expense items of the conditions form, on rows of their own.
#pragma once

#include <cstdint>

#include "estimator/domains/suido/bukake_suido_main.h"

namespace valkaro::suido {

// Writes the entries from row `row` on, advancing it by one per entry; `item` is passed along unused, as
// the entries carry "$T000". Clears Domain_Totals and sets Multiply_Corrections back to 0.
void Suido_Ryohi_Write(Global_Block& g, Suido_Engine& engine, std::int16_t& row, std::int16_t& item);

}  // namespace valkaro::suido
