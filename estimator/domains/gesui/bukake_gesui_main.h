// bukake_gesui_main: Gesui_Generate, the sewerage estimate generator. It prices the basic planning, the
// implementation design and the detailed design item by item, closes each group with its overhead entry,
// then writes the extra items, the travel lump and the final overhead, all under "$K004". The engine and
// the writers are reached through Gesui_Engine so that the blocks can be checked against a recording one.
#pragma once

#include "estimator/calc/calc_run.h"
#include "estimator/project/global_block.h"

namespace valkaro::gesui {

// The calls the generator makes, each with Calc_Item and the hand-over values set for one entry.
class Gesui_Engine {
  public:
    virtual ~Gesui_Engine() = default;
    // Gesui_Buka_Calc: whether an entry was appended; the item total in Running_Totals.
    virtual bool Buka_Calc(Global_Block& g) = 0;
    virtual void Keihi_Write(Global_Block& g) = 0;  // Gesui_Keihi_Write
    virtual void Lump_Write(Global_Block& g) = 0;   // Gesui_Lump_Write
    virtual void Ryohi_Write(Global_Block& g) = 0;  // the travel lump through the soil writer
};

// The engine of the calculation: the labour tables of the sewerage table set.
class Gesui_Table_Engine : public Gesui_Engine {
  public:
    bool Buka_Calc(Global_Block& g) override;
    void Keihi_Write(Global_Block& g) override;
    void Lump_Write(Global_Block& g) override;
    void Ryohi_Write(Global_Block& g) override;
};

void Gesui_Generate(Global_Block& g, Gesui_Engine& engine);
void Gesui_Generate(Global_Block& g);

// Puts Gesui_Generate into its slot of the calculation's generator table.
void Register_Gesui_Generator(calc::Generator_Table& table);

}  // namespace valkaro::gesui
