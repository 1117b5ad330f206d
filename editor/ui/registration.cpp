/*
 * Fills the slots through which the main window opens its editors, dialogs and output launcher;
 * nothing opens here, as each slot runs later with the main window handed to it.
 */
#include "editor/ui/registration.h"

#include "editor/ui/dlg_kper.h"
#include "editor/ui/frm_main.h"
#include "editor/ui/output_launcher.h"
#include "editor/ui/price_sheet_editor.h"
#include "editor/ui/row_editor.h"

namespace editor::ui {

Editor_Windows Plugged_Windows(Program_Version version) {
    Editor_Windows windows;
    windows.Row_Editor = [](frmMain& main) {
        auto* editor = new frmEditU(main);
        editor->show();
    };
    windows.Breakdown_Editor = [](frmMain& main) {
        auto* editor = new frmEditD(main, nullptr);
        editor->show();
    };
    windows.Quantity_Percentage = [](frmMain& main) { Show_KPer_Dialog(main, &main); };
    windows.Output_Launcher = [](frmMain& main) { Output_Launch(main); };
    // The version is captured by copy, since the slot is called after Plugged_Windows has returned
    // and its parameter is gone.
    windows.About_Box = [version](frmMain& main) {
        dlgAbout about(QString::fromStdString(main.Session().settings.Display_Name), version, &main);
        about.exec();
    };
    return windows;
}

}  // namespace editor::ui
