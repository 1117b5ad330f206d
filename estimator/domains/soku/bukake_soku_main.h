// bukake_soku_main: Soku_Generate, the surveying estimate generator. It walks the eleven surveying sections
// in their fixed order and hands every item that passes its gate to the surveying labour engine, which
// prices it and appends it to the result file under "$K001". The engine is reached through Soku_Engine so
// that the sections can be checked against a recording engine.
#pragma once

#include "estimator/calc/calc_run.h"
#include "estimator/project/global_block.h"

namespace valkaro::soku {

// The two labour-engine calls the generator makes. Each is called with Calc_Item, Engine_Args and the
// hand-over values set for one item.
class Soku_Engine {
  public:
    virtual ~Soku_Engine() = default;
    virtual void Buka_Calc(Global_Block& g) = 0;   // Soku_Buka_Calc
    virtual void Buka_Calc2(Global_Block& g) = 0;  // Soku_Buka_Calc2
};

// The engine of the calculation: the labour tables of the project's table set.
class Soku_Table_Engine : public Soku_Engine {
  public:
    void Buka_Calc(Global_Block& g) override;
    void Buka_Calc2(Global_Block& g) override;
};

// Soku_Generate: the whole surveying estimate through `engine`, or through the labour tables.
void Soku_Generate(Global_Block& g, Soku_Engine& engine);
void Soku_Generate(Global_Block& g);

// Puts Soku_Generate into its slot of the calculation's generator table.
void Register_Soku_Generator(calc::Generator_Table& table);

}  // namespace valkaro::soku
