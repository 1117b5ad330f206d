// What nimboEdit keeps while it runs: the statement, the output and product settings, the calculator, the
// paths of the result file shown and of the snapshot, and the values the windows hand each other. One
// instance per program, owned by the main window and passed by reference to every editor window.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/model/editor_settings.h"
#include "editor/model/estimate_model.h"
#include "editor/model/estimate_recalc.h"
#include "editor/model/nimbo_calc.h"

namespace editor {

struct Editor_Session {
    Estimate_Model model;      // Estimate_Tables, Head_Blocks, Statement_Head, totals, Current_*
    Output_Settings settings;  // Opt_*, Display_Name
    nimboCalc calc;
    std::filesystem::path Program_Folder;
    std::string Data_Path;         // the result file shown; "上書保存" writes here
    std::string Snapshot_Path;     // "orsen_calc.tmp" in the data folder
    std::int16_t KPer_Scope = 0;   // 2 before the quantity-percentage dialog is opened from the main window
    // "open" while the summary-row editor, shown again by the breakdown editor's "OK", is to redraw when it
    // is next activated; "close" once it has (empty at start).
    std::string Summary_Redraw_Flag;
    std::int16_t Output_Mode = 0;  // 1 "EXCEL変換", 0 "ﾌﾟﾚﾋﾞｭｰ / 印刷"
    // The files read cut short in this run and not yet written over: writing over one asks first.
    std::vector<std::string> Cut_Short_Paths;

    // The data folder's result file, which closing always writes.
    std::filesystem::path Data_File() const;
    // Estimate_Recalc on the statement with the round mode in force; Work_Path is the data folder's file.
    Recalc_Report Recalc();
};

}  // namespace editor
