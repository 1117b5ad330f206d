// bukake_hosyou_main: Hosyou_Generate, the compensation estimate generator ("$K007"): the five kinds of
// standing trees and bamboo with their terrain correction, a design meeting that only a project file can
// ask for, the named extra items, the light van, travel and the overhead block. The engines are reached
// through Hosyou_Engine so that the entries can be checked against recording engines.
#pragma once

#include "estimator/calc/calc_run.h"
#include "estimator/project/global_block.h"

namespace valkaro::hosyou {

class Hosyou_Engine {
  public:
    virtual ~Hosyou_Engine() = default;
    virtual void Unten_Cost_Calc(Global_Block& g) = 0;  // the light van's day cost, once at the start
    virtual void Buka_Calc(Global_Block& g) = 0;        // Hosyou_Buka_Calc, a kind of stand
    virtual void Meeting_Calc(Global_Block& g) = 0;     // Sekkei_Buka_Calc in its meeting mode
    virtual void Van_Calc(Global_Block& g) = 0;         // Norin_Soku_Buka_Calc, the light van
};

// The engines of the calculation.
class Hosyou_Table_Engine : public Hosyou_Engine {
  public:
    void Unten_Cost_Calc(Global_Block& g) override;
    void Buka_Calc(Global_Block& g) override;
    void Meeting_Calc(Global_Block& g) override;
    void Van_Calc(Global_Block& g) override;
};

void Hosyou_Generate(Global_Block& g, Hosyou_Engine& engine);
void Hosyou_Generate(Global_Block& g);

// Puts Hosyou_Generate into its slot of the calculation's generator table.
void Register_Hosyou_Generator(calc::Generator_Table& table);

// The entry header the compensation and site-work generators share: domain, row code and number, row name,
// type code and item number.
void Entry_Header(Global_Block& g, std::string_view domain_code, int domain_no, std::string_view domain_name,
                  std::string_view row_name, std::string type_code, int item_no);

}  // namespace valkaro::hosyou
