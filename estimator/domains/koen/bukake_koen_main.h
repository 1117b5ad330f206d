// bukake_koen_main: Koen_Generate, the parks estimate generator. One entry per ordered task of each design
// phase with its change rates, then the meetings, the extra items, travel and the overheads, under "$K005".
// The engine and writers are reached through Koen_Engine so that the entries can be checked against a
// recording one.
#pragma once

#include "estimator/calc/calc_run.h"
#include "estimator/project/global_block.h"

namespace valkaro::koen {

class Koen_Engine {
  public:
    virtual ~Koen_Engine() = default;
    virtual bool Buka_Calc(Global_Block& g) = 0;    // Koen_Buka_Calc
    virtual void Keihi_Write(Global_Block& g) = 0;  // Koen_Keihi_Write
    virtual void Lump_Write(Global_Block& g) = 0;   // Koen_Lump_Write
    virtual void Ryohi_Write(Global_Block& g) = 0;  // Koen_Ryohi_Write
};

class Koen_Table_Engine : public Koen_Engine {
  public:
    bool Buka_Calc(Global_Block& g) override;
    void Keihi_Write(Global_Block& g) override;
    void Lump_Write(Global_Block& g) override;
    void Ryohi_Write(Global_Block& g) override;
};

void Koen_Generate(Global_Block& g, Koen_Engine& engine);
void Koen_Generate(Global_Block& g);

// Puts Koen_Generate into its slot of the calculation's generator table.
void Register_Koen_Generator(calc::Generator_Table& table);

}  // namespace valkaro::koen
