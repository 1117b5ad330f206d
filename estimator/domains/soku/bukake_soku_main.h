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

// "$M001" / "$T012": prefix + the number in three digits (only the first three digits from 1000 on).
std::string Soku_Code(std::string_view prefix, int number);
// The same written into `out`, whose storage is kept.
void Assign_Soku_Code(std::string& out, std::string_view prefix, int number);

// The row and item parts of Item_Counter.
inline std::int16_t& Row_Number(Global_Block& g) {
    return g.Item_Counter[1];
}
inline std::int16_t& Item_Number(Global_Block& g) {
    return g.Item_Counter[2];
}

// Appends a content line of the current item (at most Max_Content; further lines are dropped).
void Add_Content(Global_Block& g, const std::string& text);

// Soku_Generate: the whole surveying estimate through `engine`, or through the labour tables.
void Soku_Generate(Global_Block& g, Soku_Engine& engine);
void Soku_Generate(Global_Block& g);

// Puts Soku_Generate into its slot of the calculation's generator table.
void Register_Soku_Generator(calc::Generator_Table& table);

}  // namespace valkaro::soku
