// The full recalculation of the statement: row amounts and closing blocks, the design overhead and
// technical-expense lines, the breakdown index lists and statement numbering, the labour amounts of
// breakdown rows, the table totals with the surveying overhead, and the totals the main window shows.
#pragma once

#include <cstdint>
#include <string>

#include "editor/model/estimate_model.h"
#include "editor/model/nimbo_calc.h"

namespace editor {

// What the main window shows after a recalculation. On failure `ok` is false, `message` says why,
// the texts are empty and the model's totals are marked invalid.
struct Recalc_Report {
    bool ok = true;
    std::string message;
    std::string txtGKin;         // grand total
    std::string txtMkin;         // adjustment
    std::string txtAKin;         // net total
    std::string txtGZei;         // consumption tax on the net total
    std::string txtGKei;         // net total with tax
    std::int32_t Grid_Line = 0;  // current line of the summary grid: the last table's
    std::int32_t Statement_Page = 0;
};

// The character the amount boxes show before an amount (the byte 0x5C of the original's font).
inline constexpr const char* Yen_Sign = "\u00a5";

// Recalculates the model in place. `round_mode` is Opt_Round_Mode (0: the adjustment is typed; 1..7:
// worked out from the grand total); `work_path` is the data folder's result file, kept as Work_Path.
Recalc_Report Estimate_Recalc(Estimate_Model& model, nimboCalc& calc, std::int16_t round_mode,
                              const std::string& work_path);

// The value of a sum text of the recalculation ("+" and an amount for each amount added). An empty
// text is 0. `ok` is false when the calculator could not evaluate it.
struct Sum_Value {
    bool ok = true;
    double value = 0;
};
Sum_Value Evaluate_Sum(nimboCalc& calc, const std::string& text);

}  // namespace editor
