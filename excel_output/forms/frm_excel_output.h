// frmEXCEL of brevak: the window "ＥＸＣＥＬ出力". Its load step refuses a second instance, takes the result
// path and the layout from the command line, builds the workbook and opens the preview; its buttons preview
// again (表示／印刷), save a copy of 鑑 and 計算書 and end (保存), or write "brevak.xls" and end (終了).
#pragma once

#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/excel/block_operations.h"
#include "editor/excel/forms/workbook_window.h"
#include "excel_output/brevak_state.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace valkaro::platform {
class Instance_Lock;
}

namespace brevak {

class frmEXCEL : public QWidget, public editor_excel::Build_Window {
    Q_OBJECT
  public:
    // `command_line` is the program's arguments joined by one blank; `program_folder` holds the templates.
    frmEXCEL(std::string command_line, std::filesystem::path program_folder, QWidget* parent = nullptr);
    ~frmEXCEL() override;

    QLabel* LblName;
    QProgressBar* ProgressBar1;
    QPushButton* CommandEP;  // "表示／印刷"
    QPushButton* CommandEN;  // "保存"
    QPushButton* CommandEE;  // "終了"

    static constexpr const char* Caption = "ＥＸＣＥＬ出力";

    // The load step. True when the workbook was built and the window waits for its buttons; false when
    // the program is to end at once with a failure status (a second instance, a command line without a
    // result path and a layout 1 to 3, a detail-type result for layout 1 or 2, no template, a result file
    // that could not be read, a build that failed), the message having been shown.
    bool Form_Load();
    // The load step in two: what refuses to start (the second instance, the command line), which leaves
    // nothing on the screen but its message; then the build and its preview. Form_Load is the one after
    // the other.
    bool Form_Start();
    bool Form_Build();
    // The program's start: the window shown as the build begins (progress at nought, no buttons, the wait
    // cursor), and the build run once that first frame is on the screen. `built` is told what Form_Build
    // answered, or true when the window was closed before the build began.
    void Build_After_First_Paint(std::function<void(bool built)> built);
    void CommandEP_Click();
    void CommandEN_Click();
    void CommandEE_Click();

    const Brevak_State& State() const { return state_; }
    workbook::Workbook* Book() { return ctx_.book.get(); }
    bool Ended() const { return ended_; }

    // What tests replace: the preview (sheets in order), the save dialog (empty = cancelled), the message
    // boxes, and the single-instance test.
    using Preview = std::function<void(workbook::Workbook&, const std::vector<std::string>&)>;
    using Name_Dialog = std::function<std::string()>;
    using Message_Box =
        std::function<void(const std::string& title, const std::string& text, editor_excel::Message_Icon)>;
    using Instance_Test = std::function<bool()>;  // true: this is the only instance
    void Set_Preview(Preview preview) { preview_ = std::move(preview); }
    void Set_Name_Dialog(Name_Dialog dialog) { name_dialog_ = std::move(dialog); }
    void Set_Message_Box(Message_Box box) { message_box_ = std::move(box); }
    // A question with OK and Cancel (true for OK): whether to replace a workbook another program has open.
    using Question = std::function<bool(const std::string& title, const std::string& text)>;
    void Set_Question(Question question) { question_ = std::move(question); }
    void Set_Instance_Test(Instance_Test test) { instance_test_ = std::move(test); }

    // Build_Window
    void Buttons_Visible(bool visible) override;
    void Progress_Bar(bool visible, double value) override;
    void Label_Text(const std::string& text) override;
    void Busy(bool busy) override;
    void Message(const std::string& text, const std::string& title, editor_excel::Message_Icon icon) override;
    void Form_Visible(bool visible) override;
    bool Ask(const std::string& text, const std::string& title) override;

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

  private:
    void End();

    std::string command_line_;
    Brevak_State state_;
    editor_excel::Excel_Context ctx_;
    Preview preview_;
    Name_Dialog name_dialog_;
    Message_Box message_box_;
    Question question_;
    Instance_Test instance_test_;
    std::unique_ptr<valkaro::platform::Instance_Lock> lock_;
    editor_excel::Workbook_Controls controls_;
    bool busy_ = false;
    bool ended_ = false;
    std::function<void(bool)> after_first_paint_;
};

}  // namespace brevak
