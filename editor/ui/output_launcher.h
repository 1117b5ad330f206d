// Output_Launch: the estimate handed to the workbook window frmEXCEL, which builds the workbook and shows its
// print preview; then, by Output_Mode, its save command (1, "EXCEL変換(&E)") or its unloading, which
// discards the workbook (0, "ﾌﾟﾚﾋﾞｭｰ / 印刷(&P)").
#pragma once

#include <functional>

namespace editor_excel {
class frmEXCEL;
}

namespace editor::ui {

class frmMain;

// What is set on the workbook window before it loads (tests put their preview and save-as dialog there).
using Workbook_Window_Setup = std::function<void(editor_excel::frmEXCEL&)>;

// Opt_Separate_Sheet is copied into the window at each launch, so the setting in force counts. A statement
// whose last recalculation failed gets no workbook: the launch says why (Workbook_Refusal) instead.
void Output_Launch(frmMain& main, const Workbook_Window_Setup& setup = {});

}  // namespace editor::ui
