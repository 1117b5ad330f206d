// The windows that nimboEdit's grid editors and dialogs plug into the main window. The main window calls
// each with itself when the estimator asks for it, after it has set what that window reads (the selection
// Current_Table, Current_Row, Current_Item; KPer_Scope; Output_Mode) in its session; an empty slot opens
// nothing. Plugged_Windows() is where a new window is put into its slot.
#pragma once

#include <functional>

#include "editor/ui/dlg_about.h"

namespace editor::ui {

class frmMain;

struct Editor_Windows {
    // The summary-row editor of Current_Table: a table node clicked, or a table's grid line double-clicked.
    // It hides the main window while it is open and calls frmMain::FileOpen_View and shows it again when
    // it closes.
    std::function<void(frmMain&)> Row_Editor;
    // The breakdown editor of Current_Table, Current_Row, Current_Item: an item node clicked.
    std::function<void(frmMain&)> Breakdown_Editor;
    // The quantity-percentage dialog, with KPer_Scope 2 ("数量調整(&K)").
    std::function<void(frmMain&)> Quantity_Percentage;
    // The output launcher, with Output_Mode 0 ("ﾌﾟﾚﾋﾞｭｰ / 印刷(&P)") or 1 ("EXCEL変換(&E)").
    std::function<void(frmMain&)> Output_Launcher;
    // The about box ("ﾊﾞｰｼﾞｮﾝ情報(&A)").
    std::function<void(frmMain&)> About_Box;
};

// The windows the program has; the about box shows `version`.
Editor_Windows Plugged_Windows(Program_Version version = {});

}  // namespace editor::ui
