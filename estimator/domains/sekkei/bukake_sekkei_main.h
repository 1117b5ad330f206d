// bukake_sekkei_main: the design estimate generators ("$K002", "設計業務"). Sekkei_Generate prices the road,
// general-structure and bridge items and runs Sekkei_Generate2 (portal frames, box culverts, retaining
// walls) in the middle of its sections; Sekkei_Generate1 follows it in the run with the piers and everything
// after them. Every entry goes to the design labour engine through Sekkei_Engine,
// so that the sections can be checked against a recording engine. The direct personnel cost each entry
// prints (Item_Personnel_Total) is summed per technical-expense rank in Domain_Totals 1 to 3 for the design
// domain's closing.
#pragma once

#include <string>

#include "estimator/calc/calc_run.h"
#include "estimator/project/global_block.h"

namespace valkaro::sekkei {

// Two coefficients of a labour table's bridge-length correction (its office/field flags 1 and 2).
struct Length_Coefficients {
    bool ok = false;  // false: the table could not be read
    double g1 = 0;
    double g2 = 0;
};

// What the generators ask of the labour tables.
class Sekkei_Engine {
  public:
    virtual ~Sekkei_Engine() = default;
    // Sekkei_Buka_Calc on the entry set up in Calc_Item and the engine switches. False when the table could
    // not be read: no entry was written (and the table is noted for the end of the run).
    virtual bool Buka_Calc(Global_Block& g) = 0;
    // The bridge-length coefficients of a superstructure table, from the design table folder the engine
    // reads. A table that cannot be read is noted for the end of the run.
    virtual Length_Coefficients Read_Length_Coefficients(Global_Block& g, const std::string& table_file) = 0;
};

// The engine of the calculation: the labour tables of the project's table set.
class Sekkei_Table_Engine : public Sekkei_Engine {
  public:
    bool Buka_Calc(Global_Block& g) override;
    Length_Coefficients Read_Length_Coefficients(Global_Block& g, const std::string& table_file) override;
};

// Sekkei_Generate: starts the design domain (rank sums, row number, design running totals) and prices its
// fourteen sections, Sekkei_Generate2 after the fifth.
void Sekkei_Generate(Global_Block& g, Sekkei_Engine& engine);
void Sekkei_Generate(Global_Block& g);

// Sekkei_Generate2: portal frames and box culverts, then retaining walls; continues the item and row
// numbers and the rank sums. Each row is copied into its record's working block before it is priced.
void Sekkei_Generate2(Global_Block& g, Sekkei_Engine& engine);

// Sekkei_Generate1: piers to erosion control in eighteen sections; continues the item and row numbers and
// the rank sums that Sekkei_Generate left.
void Sekkei_Generate1(Global_Block& g, Sekkei_Engine& engine);
void Sekkei_Generate1(Global_Block& g);

// The superstructure's table of bridge type `type` (concrete or steel); "" for a type without a table.
std::string Superstructure_Table(bool steel, int type);

// Puts the design generators into their slots of the calculation's generator table.
void Register_Sekkei_Generators(calc::Generator_Table& table);

}  // namespace valkaro::sekkei
