// bukake_norin_soku_main: Norin_Soku_Generate, the agricultural-surveying estimate generator. It goes on
// with the row and item numbers and the surveying total that Soku_Generate left, and closes the surveying
// table "$K001" with the light-van, travel-cost, extra-item and safety-cost entries.
#pragma once

#include "estimator/calc/calc_run.h"
#include "estimator/project/global_block.h"

namespace valkaro::norin_soku {

void Norin_Soku_Generate(Global_Block& g);

// Puts Norin_Soku_Generate into its slot of the calculation's generator table.
void Register_Norin_Soku_Generator(calc::Generator_Table& table);

}  // namespace valkaro::norin_soku
