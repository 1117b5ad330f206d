// bukake_sekou_main: Sekou_Generate, the site-technical-work estimate generator ("$K008", after water
// supply): the seconded engineers by times, months and overtime hours, the named extra items, the light
// van, travel and the overhead block. The engines are reached through Sekou_Engine so that the entries can
// be checked against recording engines.
#pragma once

#include "estimator/calc/calc_run.h"
#include "estimator/project/global_block.h"

namespace valkaro::sekou {

class Sekou_Engine {
  public:
    virtual ~Sekou_Engine() = default;
    virtual void Buka_Calc(Global_Block& g) = 0;  // Sekou_Buka_Calc, an engineer
    virtual void Van_Calc(Global_Block& g) = 0;   // Sekou_Soku_Buka_Calc, the light van
};

class Sekou_Table_Engine : public Sekou_Engine {
  public:
    void Buka_Calc(Global_Block& g) override;
    void Van_Calc(Global_Block& g) override;
};

void Sekou_Generate(Global_Block& g, Sekou_Engine& engine);
void Sekou_Generate(Global_Block& g);

// Puts Sekou_Generate into its slot of the calculation's generator table.
void Register_Sekou_Generator(calc::Generator_Table& table);

}  // namespace valkaro::sekou
