// What a generator hands an engine for one entry, as the generator tests of the domains record it: the
// table and mode of Engine_Args, the entry's head in Calc_Item, the correction text and the given-crew
// switch. A test's own record of a call adds what its domain's engines are handed besides.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "estimator/project/global_block.h"

namespace test_support {

struct Handed_Entry {
    std::string file, row_code, type_code, row_name, label_13, title, unit, correction_text;
    int variant = 0, given = 0;
    double qty = 0, factor = 0;
};

inline void Take_Handed(Handed_Entry& call, const valkaro::Global_Block& g) {
    const valkaro::Calc_Item_Record& c = g.Calc_Item;
    call.file = g.Engine_Args.Table_File_Name;
    call.variant = g.Engine_Args.Engine_Mode;
    call.row_code = c.Row_Code;
    call.type_code = c.Type_Code;
    call.row_name = c.Row_Name;
    call.label_13 = c.Label_13;
    call.title = c.Sheet_Title;
    call.unit = c.Base_Unit;
    call.qty = c.Base_Qty;
    call.factor = c.Value_48;
    call.correction_text = g.Correction_Text;
    call.given = g.Engine_Given_Flag;
}

// The entry's correction pairs 1 to `last`, as set.
inline std::vector<std::pair<std::string, double>> Handed_Pairs(const valkaro::Calc_Item_Record& c, int last) {
    std::vector<std::pair<std::string, double>> pairs;
    for (int i = 1; i <= last; ++i)
        pairs.emplace_back(c.Corr_Labels[i], c.Corr_Rates[i]);
    return pairs;
}

}  // namespace test_support
