// Calc_Result_File: the result file "orsen_calc.dat" in the data folder. Calc_Head_Write starts it with
// its header; Calc_Item_Write appends one entry from Calc_Item and Line_Block and clears the per-entry
// members. Both open and close the file at each call.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/paths.h"
#include "common/regular_file.h"
#include "estimator/project/global_block.h"

namespace valkaro::calc {

using common::Result_File_Name;

// The data folder's "orsen_calc.dat".
std::filesystem::path Result_File_Path();

// Opens the result file to write where it stands (O_WRONLY | O_CREAT with `flags`, O_APPEND or O_TRUNC):
// through a link only as a save writes through it (common::Replace_Target_Of), never through one another
// user put at its name, and never waiting on what is no file there. Refused, `message` says why, naming
// the file. The run checks the file so before it computes anything, and the writers outside a run write
// by it.
common::Open_Result Open_Result_File(int flags);

// The header text (ten blocks, 110 lines), UTF-8 with CR LF.
std::string Compose_Calc_Head(const Global_Block& g);
// Builds the correction text of the entry, stores it in the first empty label of pairs 2 to 13, blanks
// the labels of zero rates and sets Line_Flag: the steps that come before the entry is written.
void Prepare_Calc_Item(Global_Block& g);

// The entry text of Calc_Item and Line_Block as they stand (after Prepare_Calc_Item). In the detail type
// it doubles the "T" of Type_Code in Calc_Item and empties each written line's Spec_2.
std::string Compose_Calc_Item(Global_Block& g);

// Clears the members that belong to one entry (correction pairs, Text_49, Value_50, Breakdown_Count,
// Ref_Text, Content_Count, Correction_Text, the lists it was priced by unchosen).
void Clear_Calc_Item(Global_Block& g);

// The amount the statement prints for the entry that Calc_Item and Line_Block hold now, as nimboEdit reads
// it once Calc_Item_Write has written it (the rule of common/entry_amount.h; 0 for a unit-price table
// "$T999", which the statement does not total): what an entry adds to the running totals that closing,
// overhead and safety lines rate. Call it before Calc_Item_Write, which changes the code and clears the
// breakdown rows; an engine that writes the entry takes the amount from Calc_Item_Write instead.
// An entry the statement cannot hold (one of the amounts it prints for it, its lines, its block's totals
// and per-unit amount, or its amount, beyond common::Max_Amount) adds 0: Calc_Item_Write does not write it.
double Entry_Amount(const Global_Block& g);

// Creates or empties the result file and writes the header. A failure is noted in Calc_Run_Notes and
// returned as false; it shows no message. Outside a run (no stream, no buffer) both writers write the file
// where it stands (Open_Result_File): never through a link another user put at its name.
bool Calc_Head_Write(Global_Block& g);

// What Calc_Item_Write did with an entry: whether it was written, and what it adds to the running totals,
// as Entry_Amount gave it before the write (0 for an entry the statement cannot hold, which is not
// written). A write that failed on the disk is noted for the end of the run and still counts its amount.
struct Item_Written {
    bool written = false;
    double amount = 0;
};

// Appends one entry to the result file, then clears the per-entry members (also after a failed write,
// which is noted in Calc_Run_Notes). The lists a written entry was priced by unchosen are told for the end
// of the run (Note_Written_Entry_Lists). An entry the statement cannot hold is not written: it is named for
// the end of the run and its members are cleared as after a write. An engine adds nothing of an entry
// that was not written to the item's totals.
Item_Written Calc_Item_Write(Global_Block& g);

// Appends a closing or lump entry (a row's "$T000" entry: an overhead, direct-expense or material block, a
// travel, safety or printing cost, an extra named item; or a travel lump sum written as an item) as
// Calc_Item_Write does. Its own quantity, field 16, is its Base_Qty, the figure its generator handed over (0
// for a block): never the quantity the entry before left in Calc_Item, whichever entry that was.
Item_Written Closing_Item_Write(Global_Block& g);

}  // namespace valkaro::calc
