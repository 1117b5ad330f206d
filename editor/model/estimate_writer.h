// Writing the estimate model back to a result file in the editor's form: quoted texts, plain
// numbers, one value a line except the line records and the head and breakdown-row lines of a
// breakdown item. The file is replaced whole or not at all.
#pragma once

#include <filesystem>
#include <string>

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

// Writes the model to `path` (CP932), through a temporary file in the same folder.
Write_Report Estimate_File_Write(const std::filesystem::path& path, Estimate_Model& model);

}  // namespace editor
