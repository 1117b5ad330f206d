#include "editor/view/editor_data.h"

#include "common/paths.h"
#include "editor/view/result_file.h"

namespace editor {

std::filesystem::path Editor_Session::Data_File() const {
    return common::Resolve_In(Program_Folder / "data", Result_File_Name);
}

Recalc_Report Editor_Session::Recalc() {
    return Estimate_Recalc(model, calc, settings.Opt_Round_Mode, Data_File().string());
}

}  // namespace editor
