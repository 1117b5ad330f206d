/*
 * Runs one workbook launch within a single call: a refusal ends it early, otherwise a form is
 * made, set up, loaded and given one closing command.
 */
#include "editor/ui/output_launcher.h"

#include <memory>
#include <optional>
#include <string>

#include "editor/excel/forms/frm_excel.h"
#include "editor/ui/editor_dialogs.h"
#include "editor/ui/frm_main.h"

namespace editor::ui {

void Output_Launch(frmMain& main, const Workbook_Window_Setup& setup) {
    Editor_Session& session = main.Session();
    if (const std::optional<std::string> refusal = Workbook_Refusal(session)) {
        main.Dialogs().Warning(&main, QString::fromStdString(*refusal), editor_excel::frmEXCEL::Caption);
        return;
    }
    // Owned here, so the form is destroyed on return.
    auto form = std::make_unique<editor_excel::frmEXCEL>(session.model, session.settings,
                                                         session.Program_Folder, &main);
    form->Separate_Flag = session.settings.Opt_Separate_Sheet;
    // Calling an empty function would throw; coming after the flag, the hook can still override
    // it.
    if (setup) setup(*form);
    // The load step: the build, then the preview, which returns when the estimator closes it.
    form->Form_Load();
    // Every mode but 1 discards the workbook.
    if (session.Output_Mode == 1)
        form->CommandEN_Click();
    else
        form->CommandEE_Click();
}

}  // namespace editor::ui
