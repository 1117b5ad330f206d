// The workbook window: the progress display during the build, the preview, the save and end commands.
#include "editor/excel/forms/frm_excel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QProgressBar>

#include "editor/excel/output_file.h"
#include "editor/excel/template_sheet_list.h"

namespace editor_excel {

// Runs the workbook build into ctx_ and hands the finished book to the preview, the save and the
// unloading. Form_Load comes first: without a book the preview returns at once and the save
// command goes straight to unloading. The book and Found_Range are released together.
frmEXCEL::frmEXCEL(editor::Estimate_Model& model, const editor::Output_Settings& settings,
                   std::filesystem::path program_folder, QWidget* parent)
    : Workbook_Window(Caption, Editor_Window_Texts(), std::move(program_folder), parent),
      model_(model),
      settings_(settings) {}

void frmEXCEL::Form_Load() {
    ProgressBar1->hide();
    ctx_.Excel_Layout = 3;
    ctx_.Separate_Flag = Separate_Flag;
    if (!Workbook_Build(ctx_, model_, settings_, passes_)) return;
    Sheets_Preview(Output_Sheets(ctx_));
}

void frmEXCEL::Sheets_Preview(const std::vector<std::string>& sheets) {
    if (!ctx_.book) return;
    if (preview_) preview_(*ctx_.book, sheets);
}

void frmEXCEL::CommandEN_Click() {
    if (ctx_.book) {
        std::string chosen = name_dialog_ ? name_dialog_() : std::string();
        // The check gets the path with its extension added, since that is the file the save
        // writes: "plan" is tested as "plan.xlsx".
        if (!chosen.empty() && Replace_Allowed(this, Saved_Workbook_Path(chosen)))
            Save_Told(Statement_Copy_Save(*ctx_.book, std::filesystem::path(chosen)));
        // The save has deleted sheets from this very book, so it is dropped whatever the outcome.
        ctx_.book.reset();
        ctx_.Found_Range.reset();
    }
    CommandEE_Click();
}

void frmEXCEL::CommandEE_Click() {
    // close() leads to closeEvent, which unloads again; the second pass finds both members empty.
    Form_Unload();
    close();
}

void frmEXCEL::CommandEP_Click() {
    Sheets_Preview({std::string(Statement_Sheet_Name)});
}

void frmEXCEL::Form_Unload() {
    ctx_.book.reset();
    ctx_.Found_Range.reset();
    unloaded_ = true;
}

void frmEXCEL::closeEvent(QCloseEvent* event) {
    Form_Unload();
    event->accept();
}

void frmEXCEL::Form_Visible(bool visible) {
    // Only a hidden window is placed, so a repeated call leaves one the user has moved where it
    // is.
    if (visible && !isVisible() && parentWidget()) {  // centred on its owner
        QRect owner = parentWidget()->window()->frameGeometry();
        move(owner.center() - rect().center());
    }
    setVisible(visible);
    if (visible) QApplication::processEvents();
}

}  // namespace editor_excel
