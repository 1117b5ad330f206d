// The labour engine of the short-layout tables that the sewerage, parks and water-supply estimates share: the
// crews of one table summed per staff grade into summary lines, or listed per row in the detail block,
// priced, multiplied by the factor and appended as one entry. What differs between the domains is its setup.
#pragma once

#include <span>
#include <string_view>

#include "estimator/calc/sekkei_buka_calc.h"
#include "estimator/project/global_block.h"

namespace valkaro::calc {

struct Short_Table_Setup {
    std::span<const Grade> grades;  // the summary lines' grades, crew column n for grade n
    int cell_classes = 10;          // crew columns a detail row carries
    // Rounding adder of the summary quantities when neither option 1 nor option 13 is on.
    double plain_adder = 0.5;
    // The engine writes a summary entry whose subtotal is 0 (otherwise it writes none).
    bool write_empty_summary = false;
    // With option 13 (standard quantities, 歩掛数値タイプ) the summary entry is written even at 0.
    bool write_empty_standard = false;
    // The detail block's item total takes each cell's amount rounded (otherwise unrounded).
    bool detail_total_rounded = false;
    // Every table but a meetings one is priced for the entry's quantity, and its first row names the item
    // (otherwise Engine_Given_Flag decides the base and the item keeps its name).
    bool quantity_is_base = false;
    // A running group total the entry's subtotal is added to; none when null.
    double* group_total = nullptr;
};

// Prices the entry that Calc_Item, Engine_Args (file name, Engine_Mode = variant 0 or 5 for meetings),
// Engine_Given_Flag and Engine_Row_Options.Excluded_Rows describe from the table in the set
// `table_set_choice` names. The water supply's switches act on the crews too: Work_Mode_Flags.Row2_Cut_Flag
// cuts row 2 to 40 % (one decimal), and under the meetings variant Engine_Switches.Meeting_Staff_Cut is taken
// off every crew of exactly 3 in rows 1 to 3; both are 0 for the other domains. Returns whether an entry was
// appended. The item total goes to Running_Totals.Item_Labour_Total (0 when nothing could be read, or when
// the statement could not hold the entry's amounts and Calc_Item_Write refused it). A table that cannot be
// read is noted for the end of the run. Either way the variant and the excluded rows are cleared, and an
// entry not written leaves no correction pair or reference text behind for the next one.
bool Short_Table_Calc(Global_Block& g, const Short_Table_Setup& setup, double table_set_choice);

// The overhead entry on P = Domain_Totals element `group` (1 unless a domain keeps several groups):
// "直接人件費" P, "諸経費" `expense_rate` (1.2 or 1.0) of P, and "技術経費" `tech_percent` % of both, which
// is left out when the rate is 0 unless `always_tech_line`. Amounts are not rounded; the subtotal is P.
void Overhead_Entry_Write(Global_Block& g, double expense_rate, double tech_percent, bool always_tech_line,
                          int group = 1);

// One lump line named `name` (name and spec) at the amount handed in as Base_Qty; the amount goes to the
// item total and to `group_total` when given (nothing when the statement cannot hold it).
void Lump_Entry_Write(Global_Block& g, std::string_view name, double* group_total = nullptr);

}  // namespace valkaro::calc
