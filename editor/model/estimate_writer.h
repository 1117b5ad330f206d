// Writing the estimate model back to a result file in the editor's form: quoted texts, plain
// numbers, one value a line except the line records and the head and breakdown-row lines of a
// breakdown item. The file is replaced whole or not at all.
#pragma once

#include <filesystem>
#include <string>

#include "common/seq_file.h"
#include "editor/model/estimate_model.h"

namespace editor {

struct Write_Report {
    bool ok = true;
    std::string message;
};

// The whole file as UTF-8 text with CR LF line ends. Writing sets a few fields of the model as the
// file will read back: a breakdown item's Head_Count of 0 becomes 1, its Line_Count and line names
// follow its breakdown rows, and correction labels that begin with コメント move to Comment_Labels.
std::string Estimate_File_Text(Estimate_Model& model);

// The breakdown item record of `item` ("$TT" item) in row `row` of `table`, fields 1 to 53 and the content
// block, appended to `out` exactly as the whole file holds it, with the same adjustments of the item in
// memory. The registered breakdowns file writes its blocks with it too.
void Write_Breakdown_Item(common::Quoted_Writer& out, const Estimate_Table& table, const Estimate_Row& row,
                          Estimate_Item& item);

// Writes the model to `path` (CP932), through a temporary file in the same folder.
Write_Report Estimate_File_Write(const std::filesystem::path& path, Estimate_Model& model);

}  // namespace editor
