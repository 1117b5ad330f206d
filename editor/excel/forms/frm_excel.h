// frmEXCEL: nimboEdit's workbook window "計算書作成". Loading it builds the estimate workbook from the
// template copy (a small progress window meanwhile) and shows the print preview of 鑑, [内訳書,] 計算書;
// its save command keeps those sheets and saves a copy under a name the user gives; unloading discards the
// workbook.
#pragma once

#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "editor/excel/block_operations.h"
#include "editor/excel/breakdown_blocks.h"
#include "editor/excel/forms/workbook_window.h"
#include "editor/excel/table_lines.h"
#include "editor/excel/workbook_build.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace editor_excel {

class frmEXCEL : public QWidget, public Build_Window {
    Q_OBJECT
  public:
    // The window works on the editor's model and output settings as they stand; `program_folder` holds
    // the templates and the copy "brevak.xls".
    frmEXCEL(editor::Estimate_Model& model, const editor::Output_Settings& settings,
             std::filesystem::path program_folder, QWidget* parent = nullptr);
    ~frmEXCEL() override;

    QLabel* LblName;
    QProgressBar* ProgressBar1;
    QPushButton* CommandEP;  // "表示／印刷"
    QPushButton* CommandEN;  // "保存"
    QPushButton* CommandEE;  // "終了"

    // The copy of Opt_Separate_Sheet the launcher makes before showing the window.
    std::string Separate_Flag;

    // The load step: Excel_Layout 3, the build, then the preview. A failed build shows its message and no
    // preview.
    void Form_Load();
    // 保存: keeps 鑑, [内訳書,] 計算書, asks for a file name and saves a copy (".xlsx" added to a name
    // without an extension); a failure is told. A cancelled dialog saves nothing. Then 終了.
    void CommandEN_Click();
    // 終了: the window is unloaded.
    void CommandEE_Click();
    // 表示／印刷: the preview of 計算書 alone.
    void CommandEP_Click();
    // Unloading discards the workbook without a question.
    void Form_Unload();

    // What the build made (null when none or after unloading).
    workbook::Workbook* Book() { return ctx_.book.get(); }
    const Excel_Context& Context() const { return ctx_; }
    bool Unloaded() const { return unloaded_; }

    // What tests replace: the preview (sheets in order), the save-as dialog (empty = cancelled), the
    // message boxes and the passes of the build.
    using Preview = std::function<void(workbook::Workbook&, const std::vector<std::string>&)>;
    using Name_Dialog = std::function<std::string()>;
    using Message_Box = std::function<void(const std::string& title, const std::string& text, Message_Icon)>;
    void Set_Preview(Preview preview) { preview_ = std::move(preview); }
    void Set_Name_Dialog(Name_Dialog dialog) { name_dialog_ = std::move(dialog); }
    void Set_Message_Box(Message_Box box) { message_box_ = std::move(box); }
    // A question with OK and Cancel (true for OK): whether to replace a workbook another program has open.
    using Question = std::function<bool(const std::string& title, const std::string& text)>;
    void Set_Question(Question question) { question_ = std::move(question); }
    void Set_Passes(Build_Passes passes) { passes_ = std::move(passes); }

    static constexpr const char* Caption = "計算書作成";

    // Build_Window
    void Buttons_Visible(bool visible) override;
    void Progress_Bar(bool visible, double value) override;
    void Label_Text(const std::string& text) override;
    void Busy(bool busy) override;
    void Message(const std::string& text, const std::string& title, Message_Icon icon) override;
    void Form_Visible(bool visible) override;
    bool Ask(const std::string& text, const std::string& title) override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void Sheets_Preview(const std::vector<std::string>& sheets);

    editor::Estimate_Model& model_;
    const editor::Output_Settings& settings_;
    Excel_Context ctx_;
    Build_Passes passes_ = Statement_Passes(Breakdown_Pass);
    Preview preview_;
    Name_Dialog name_dialog_;
    Message_Box message_box_;
    Question question_;
    editor_excel::Workbook_Controls controls_;
    bool busy_ = false;
    bool unloaded_ = false;
};

}  // namespace editor_excel
