// The entry step every agricultural design section repeats, and the sections themselves. A section walks
// its record, works out each checked step's table, quantity and corrections into a Norin_Entry and hands
// it to Norin_Frame::Price; it returns whether anything of it was checked, after which the frame advances
// the row.
#pragma once

#include <string>
#include <string_view>

#include "estimator/domains/sekkei/bukake_sekkei_main.h"
#include "estimator/domains/sekkei/sekkei_entry.h"
#include "estimator/project/global_block.h"

namespace valkaro::norin_sekkei {

// Whether a step's own correction factor (補正) prices the step as typed. A 0 makes the combined factor 0,
// which the engine takes for no factor at all (calc::Normalise_Factor), so the step would be priced at 1,
// its other factors dropped.
constexpr bool Factor_Priced_As_Typed(double factor) {
    return factor != 0;
}

// One entry as a section sets it up.
struct Norin_Entry {
    std::string table;  // labour table file
    int mode = 0;       // table variant: 0, or 5 for a meetings table
    std::string_view row_name;
    std::string title;
    double qty = 0;
    std::string_view unit;
    sekkei::Corrections corrections;  // pairs in the order of the factors, not compacted
    double factor = 1.0;              // the combined factor c
    int given = 0;                    // Engine_Given_Flag for this entry
    bool own_text = false;            // the entry carries its own formula pair: Correction_Text "1"
    // The lists of the item left unchosen that its table or factors were taken for all the same.
    std::vector<calc::Unchosen_List> unchosen{};

    // Multiplies the combined factor by a correction and records the pair.
    void Multiply(const char* label, double by) {
        factor *= by;
        corrections.Add(label, by);
    }
};

// The generator's working state: the block and the engine.
class Norin_Frame {
  public:
    Norin_Frame(Global_Block& g, sekkei::Sekkei_Engine& engine);

    Global_Block& g;
    sekkei::Sekkei_Engine& engine;
    // The form of the section being priced, as the work-item tree names it: a quantity that cannot be priced
    // is named with it.
    std::string_view form;

    // Puts the entry's table into Engine_Args; an entry of quantity 0 ends there. Otherwise fills Calc_Item
    // (codes from the row and item numbers, the pairs that carry a rate and a label at their own numbers,
    // the technical-expense label when ranks are posted), and unless its quantity cannot be priced (named
    // instead) advances the item number, prices the entry and adds its amount to rank group 1; either way it
    // clears the entry's switches. Returns whether an entry was written.
    bool Price(const Norin_Entry& e);
    // Only the table part of Price: for a step whose quantity is 0.
    void Name_Table(const std::string& table);
    void Next_Row();
};

// "$M010", "$T1000": the prefix and the number with at least three digits.
std::string Norin_Code(std::string_view prefix, int number);

// A section of the generator: prices its steps under `row_name` and returns whether any was checked.
using Section_Function = bool (*)(Norin_Frame& f, std::string_view row_name);

bool Farm_Road(Norin_Frame& f, std::string_view row_name);
bool Irrigation_Route_Planning(Norin_Frame& f, std::string_view row_name);
bool Drainage_Route_Planning(Norin_Frame& f, std::string_view row_name);
bool Pipeline_Route_Planning(Norin_Frame& f, std::string_view row_name);
bool Open_Canal_Design(Norin_Frame& f, std::string_view row_name);
bool Drainage_Canal_Design(Norin_Frame& f, std::string_view row_name);
bool Pipeline_Design(Norin_Frame& f, std::string_view row_name);
bool Tunnel_Design(Norin_Frame& f, std::string_view row_name);
bool Upland_Concept(Norin_Frame& f, std::string_view row_name);
bool Upland_Basic(Norin_Frame& f, std::string_view row_name);
bool Upland_Detailed(Norin_Frame& f, std::string_view row_name);
bool Consolidation_Basic(Norin_Frame& f, std::string_view row_name);
bool Consolidation_Detailed(Norin_Frame& f, std::string_view row_name);

// Printing and binding on a direct personnel cost `total`: the rate r in percent points, rounded to the
// engines' step (100 or 1000), and the amount, rounded down to the thousand; the base is capped at 10
// million yen.
struct Printing_Cost {
    double rate = 0;
    double amount = 0;
};
Printing_Cost Printing_And_Binding(double total, double step);

// The closing entries of the whole design table.
void Close_Design_Table(Norin_Frame& f);

}  // namespace valkaro::norin_sekkei
