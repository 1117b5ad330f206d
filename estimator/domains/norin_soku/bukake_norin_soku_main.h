// bukake_norin_soku_main: Norin_Soku_Generate, the agricultural-surveying estimate generator. It goes on
// with the row and item numbers and the surveying total that Soku_Generate left, and closes the surveying
// table "$K001" with the light-van, travel-cost, extra-item and safety-cost entries. Between the two it prices
// the agricultural sections: control points, levelling, benchmarks, plane table, routes, land survey, public
// land and registration documents. The engine is reached through Norin_Soku_Engine so that the sections can
// be checked against a recording engine.
#pragma once

#include "estimator/calc/calc_run.h"
#include "estimator/project/global_block.h"

namespace valkaro::norin_soku {

// The labour engine the generator calls, with Calc_Item, Engine_Args and the hand-over values set for one
// entry.
class Norin_Soku_Engine {
  public:
    virtual ~Norin_Soku_Engine() = default;
    virtual void Buka_Calc(Global_Block& g) = 0;  // Norin_Soku_Buka_Calc
};

// The engine of the calculation: the labour tables of the project's table set.
class Norin_Soku_Table_Engine : public Norin_Soku_Engine {
  public:
    void Buka_Calc(Global_Block& g) override;
};

// Norin_Soku_Generate: the agricultural surveying entries and the closing entries through `engine`, or
// through the labour tables.
void Norin_Soku_Generate(Global_Block& g, Norin_Soku_Engine& engine);
void Norin_Soku_Generate(Global_Block& g);

// Puts Norin_Soku_Generate into its slot of the calculation's generator table.
void Register_Norin_Soku_Generator(calc::Generator_Table& table);

}  // namespace valkaro::norin_soku
