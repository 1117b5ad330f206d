// bukake_jikitan_main: Jiki_Generate, the magnetic-exploration estimate generator ("$K006"). It walks the
// four standards of the work-item record (horizontal after the agriculture ministry, vertical with its
// machine-operation items, horizontal after the land ministry and after Okinawa), hands every ticked item
// with a quantity to the magnetic labour engine, and closes the domain with travel, two named extra items,
// insurance and the overhead block. The engine is reached through Jiki_Engine so that the sections can be
// checked against a recording engine.
#pragma once

#include "estimator/calc/calc_run.h"
#include "estimator/project/global_block.h"

namespace valkaro::jiki {

class Jiki_Engine {
  public:
    virtual ~Jiki_Engine() = default;
    virtual void Kikai_Cost_Calc(Global_Block& g) = 0;  // Jiki_Kikai_Cost_Calc, once at the start
    virtual void Buka_Calc(Global_Block& g) = 0;        // Jiki_Buka_Calc, once per item
};

// The engine of the calculation: the labour tables of the project's table set.
class Jiki_Table_Engine : public Jiki_Engine {
  public:
    void Kikai_Cost_Calc(Global_Block& g) override;
    void Buka_Calc(Global_Block& g) override;
};

void Jiki_Generate(Global_Block& g, Jiki_Engine& engine);
void Jiki_Generate(Global_Block& g);

// Puts Jiki_Generate into its slot of the calculation's generator table.
void Register_Jiki_Generator(calc::Generator_Table& table);

}  // namespace valkaro::jiki
