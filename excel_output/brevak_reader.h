// brevak's reading of the result file: the editor's reader in brevak's dialects (editor::Brevak_Dialect for
// layouts 1 and 2, editor::Brevak_TT_Dialect for the new layout; as many records as the file holds, whatever
// its name), and the reset of the scratch table.
#pragma once

#include <string>
#include <string_view>

#include "editor/model/estimate_model.h"
#include "editor/model/estimate_reader.h"

namespace brevak {

// Reads the result file into `model` afresh (the model's Work_Path becomes `path`, which the scratch
// table's reset looks at). On a read error the report carries the message "<path>にエラーがありました。
// 終了します。" and its title "入力データチェック"; the caller shows it and ends the program. A file that
// ends inside a record is such an error: a workbook is never built from part of an estimate. So is a
// statement with an amount beyond what a statement holds (Amount_Refusal), its detail saying which.
// Given `handed`, only the file of that version is read (editor::Reader_Settings::handed).
editor::Read_Report Estimate_File_Read_Old(const std::string& path, editor::Estimate_Model& model,
                                           const common::File_Version* handed = nullptr);
// The same on a decoded text (tests and the fuzz target).
editor::Read_Report Estimate_Text_Read_Old(std::string_view text, const std::string& path,
                                           editor::Estimate_Model& model);

// The new layout's reading, as Estimate_File_Read_Old otherwise: "$TT" items with their heads, breakdown
// rows and own lines; an item without breakdown rows counts its own lines.
editor::Read_Report Estimate_File_Read_TT(const std::string& path, editor::Estimate_Model& model,
                                          const common::File_Version* handed = nullptr);
editor::Read_Report Estimate_Text_Read_TT(std::string_view text, const std::string& path,
                                          editor::Estimate_Model& model);

// Why the statement read into `model` cannot be built: the first amount it prints beyond
// common::Max_Amount yen (an item's block or amount, a closing line, a table's total with the surveying
// table's overhead, the grand total), each worked out by the rule nimboEdit totals by (common/entry_amount).
// Empty when every amount is one a statement holds.
std::string Amount_Refusal(const editor::Estimate_Model& model);

// Table 0 of the model reset for the result path: sized empty when the path ends in "dat" (lower case),
// else an empty record.
void Scratch_Table_Clear(editor::Estimate_Model& model, std::string_view result_path);

}  // namespace brevak
