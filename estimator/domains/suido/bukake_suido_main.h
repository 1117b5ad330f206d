// bukake_suido_main: Suido_Generate, the water-supply estimate generator. It walks the water-supply forms'
// records in their fixed order of sections (open cut, pipe jacking, shield, reservoirs, pump stations, each
// with its meeting and site survey), hands every item to the water-supply labour engine under "$K008",
// adds each item's total to the group of its technical-expense rate, and closes with the added items, one
// overhead block per group and the direct-expense lines. The engine and writers are reached through
// Suido_Engine so that the sections can be checked against a recording engine.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "estimator/calc/calc_run.h"
#include "estimator/project/global_block.h"

namespace valkaro::suido {

// The calls the generator and the direct-expense lines make, each with Calc_Item and the hand-over values
// set for one entry.
class Suido_Engine {
  public:
    virtual ~Suido_Engine() = default;
    // Suido_Buka_Calc; returns whether an entry was written.
    virtual bool Buka_Calc(Global_Block& g) = 0;
    virtual void Lump_Write(Global_Block& g) = 0;                        // Suido_Lump_Write
    virtual void Total_Write(Global_Block& g, std::int16_t& group) = 0;  // Suido_Total_Write
    virtual void Travel_Write(Global_Block& g) = 0;                      // the soil travel writer
};

// The engine of the calculation: the labour tables of the water-supply table set.
class Suido_Table_Engine : public Suido_Engine {
  public:
    bool Buka_Calc(Global_Block& g) override;
    void Lump_Write(Global_Block& g) override;
    void Total_Write(Global_Block& g, std::int16_t& group) override;
    void Travel_Write(Global_Block& g) override;
};

// "$T007", "$M012", "$T150": prefix + the number with at least three digits; item 999 is "$T0999", not the
// unit-price tables' code.
std::string Suido_Code(std::string_view prefix, int number);

// Fills the entry header of a water-supply entry: domain "$K008" 8 "水道業務", the row code and number,
// the row name, and the item code and number ("$T000" and 0 for item 0).
void Suido_Header(Global_Block& g, std::string_view row_name, int row, int item);

// The conditions form, as the work-item tree names it: an amount typed there that cannot be priced is named
// with it.
inline constexpr std::string_view Conditions_Form = "条件入力";

// The header of a closing entry ("$T000", item 0) on row `row`: its label, sheet title, quantity (also as
// the entry's own quantity, field 16) and unit, the five correction pairs cleared, the factor 1.
void Suido_Closing_Header(Global_Block& g, std::string_view row_name, int row, std::string_view label,
                          std::string_view title, double qty, std::string_view unit);

// Suido_Generate: the whole water-supply estimate through `engine`, or through the labour tables.
void Suido_Generate(Global_Block& g, Suido_Engine& engine);
void Suido_Generate(Global_Block& g);

// Puts Suido_Generate into its slot of the calculation's generator table.
void Register_Suido_Generator(calc::Generator_Table& table);

}  // namespace valkaro::suido
