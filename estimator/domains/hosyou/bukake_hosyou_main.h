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

// What the compensation and site-work generators share: the domain and its writers, the entry header and
// body, the technical-expense marker, and the entries that close the domain (the named extra items, travel
// and the overhead block).
struct Expense_Domain {
    std::string_view code;  // "$K007", "$K008"
    int number;
    std::string_view name;
    Conditions_Record<5, 4, 10, 4> Global_Block::*conditions;
    void (*lump_write)(Global_Block&);
    void (*travel_write)(Global_Block&);
    void (*overhead_write)(Global_Block&);
};

class Expense_Domain_Generator {
  public:
    Expense_Domain_Generator(Global_Block& g, const Expense_Domain& domain) : g_(g), domain_(domain) {}

  protected:
    double& Personnel() { return g_.Domain_Totals[1]; }
    Conditions_Record<5, 4, 10, 4>& Conditions() { return g_.*(domain_.conditions); }
    void Header(std::string_view row_name, std::string type_code, int item_no);
    void Body(std::string_view label_13, std::string_view title, double qty, std::string_view unit);
    void Clear_Pairs();
    // The technical-expense label of 20, when a project file sets the marker.
    void Marker();
    // The conditions form of both domains, as the work-item tree names it: a quantity that cannot be priced
    // is named with it.
    static constexpr std::string_view Conditions_Form = "条件入力";
    // The two named items of `texts` (name, amount, name, amount), each a row of its own; a personnel item
    // counts in the overhead base. An amount that cannot be priced is named instead.
    void Extra_Items(const Strings<4>& texts, std::string_view prefix, bool personnel);
    void Travel();
    void Overhead();

    Global_Block& g_;
    Expense_Domain domain_;
};

}  // namespace valkaro::hosyou
