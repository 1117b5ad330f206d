// bukake_norin_sekkei_main: Norin_Sekkei_Generate, the agricultural design estimate generator. It follows
// the design generators in the run, goes on with their row and item numbers and rank sums in the design
// table ("$K002", "設計業務"), prices the agricultural sections in a fixed order, and then closes the whole
// design table: meetings, extra items, travel, printing and binding, direct expenses and the overhead
// blocks. The engine is reached through sekkei::Sekkei_Engine so that the sections can be checked against
// a recording engine.
#pragma once

#include "estimator/calc/calc_run.h"
#include "estimator/domains/sekkei/bukake_sekkei_main.h"
#include "estimator/project/global_block.h"

namespace valkaro::norin_sekkei {

// Norin_Sekkei_Generate: the agricultural design entries and the design table's closing entries through
// `engine`, or through the labour tables.
void Norin_Sekkei_Generate(Global_Block& g, sekkei::Sekkei_Engine& engine);
void Norin_Sekkei_Generate(Global_Block& g);

// Puts Norin_Sekkei_Generate into its slot of the calculation's generator table.
void Register_Norin_Sekkei_Generator(calc::Generator_Table& table);

}  // namespace valkaro::norin_sekkei
