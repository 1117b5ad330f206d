// frmEXCEL of brevak: the window "ＥＸＣＥＬ出力". Its load step refuses a second instance, takes the result
// path and the layout from the command line, builds the workbook and opens the preview; its buttons preview
// again (表示／印刷), save a copy of 鑑 and 計算書 and end (保存), or write "brevak.xls" and end (終了).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/excel/block_operations.h"
#include "editor/excel/forms/workbook_window.h"
#include "excel_output/brevak_state.h"

namespace valkaro::platform {
class Instance_Lock;
}

namespace brevak {

class frmEXCEL : public editor_excel::Workbook_Window {
    Q_OBJECT
  public:
    // `command_line` is the program's arguments joined by one blank; `program_folder` holds the templates.
    frmEXCEL(std::string command_line, std::filesystem::path program_folder, QWidget* parent = nullptr);
    ~frmEXCEL() override;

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
    void CommandEP_Click() override;
    void CommandEN_Click() override;
    void CommandEE_Click() override;

    const Brevak_State& State() const { return state_; }
    // The version of the result file the calculation that started brevak handed on (Brevak_State).
    void Set_Handed_Result(std::optional<common::File_Version> handed) {
        state_.Handed_Result = std::move(handed);
    }
    workbook::Workbook* Book() { return ctx_.book.get(); }
    bool Ended() const { return ended_; }

    // What tests replace besides the dialogs: the single-instance test, and the lock it tries, whose problem
    // (Instance_Lock::Refusal) a refusal tells; without a lock a refusal is another instance running.
    using Instance_Test = std::function<bool()>;  // true: this is the only instance
    void Set_Instance_Test(Instance_Test test, const valkaro::platform::Instance_Lock* lock = nullptr) {
        instance_test_ = std::move(test);
        instance_lock_ = lock;
    }

    // Build_Window
    void Form_Visible(bool visible) override;

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

  private:
    void End();

    std::string command_line_;
    Brevak_State state_;
    Instance_Test instance_test_;
    const valkaro::platform::Instance_Lock* instance_lock_ = nullptr;
    std::unique_ptr<valkaro::platform::Instance_Lock> lock_;
    bool ended_ = false;
    std::function<void(bool)> after_first_paint_;
};

}  // namespace brevak
