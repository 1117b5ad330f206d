// frmEXCEL: nimboEdit's workbook window "計算書作成". Loading it builds the estimate workbook from the
// template copy (a small progress window meanwhile) and shows the print preview of 鑑, [内訳書,] 計算書;
// its save command keeps those sheets and saves a copy under a name the user gives; unloading discards the
// workbook.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "editor/excel/block_operations.h"
#include "editor/excel/breakdown_blocks.h"
#include "editor/excel/forms/workbook_window.h"
#include "editor/excel/table_lines.h"
#include "editor/excel/workbook_build.h"

namespace editor_excel {

class frmEXCEL : public Workbook_Window {
    Q_OBJECT
  public:
    // The window works on the editor's model and output settings as they stand; `program_folder` holds
    // the templates and the copy "brevak.xls".
    frmEXCEL(editor::Estimate_Model& model, const editor::Output_Settings& settings,
             std::filesystem::path program_folder, QWidget* parent = nullptr);

    // The copy of Opt_Separate_Sheet the launcher makes before showing the window.
    std::string Separate_Flag;

    // The load step: Excel_Layout 3, the build, then the preview. A failed build shows its message and no
    // preview.
    void Form_Load();
    // 保存: keeps 鑑, [内訳書,] 計算書, asks for a file name and saves a copy (".xlsx" added to a name
    // without an extension); a failure is told, and so is who can no longer write the file it replaced. A
    // cancelled dialog saves nothing. Then 終了.
    void CommandEN_Click() override;
    // 終了: the window is unloaded.
    void CommandEE_Click() override;
    // 表示／印刷: the preview of 計算書 alone.
    void CommandEP_Click() override;
    // Unloading discards the workbook without a question.
    void Form_Unload();

    // What the build made (null when none or after unloading).
    workbook::Workbook* Book() { return ctx_.book.get(); }
    const Excel_Context& Context() const { return ctx_; }
    bool Unloaded() const { return unloaded_; }

    // What tests replace besides the dialogs: the passes of the build.
    void Set_Passes(Build_Passes passes) { passes_ = std::move(passes); }

    static constexpr const char* Caption = "計算書作成";

    // Build_Window: shown centred on its owner.
    void Form_Visible(bool visible) override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void Sheets_Preview(const std::vector<std::string>& sheets);

    editor::Estimate_Model& model_;
    const editor::Output_Settings& settings_;
    Build_Passes passes_ = Statement_Passes(Breakdown_Pass);
    bool unloaded_ = false;
};

}  // namespace editor_excel
