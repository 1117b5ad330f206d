// brevak's window: the load step, the progress display, the preview and the three buttons.
#include "excel_output/forms/frm_excel_output.h"

#include <QApplication>
#include <QCloseEvent>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <string>
#include <string_view>
#include <utility>

#include "common/file_report.h"
#include "editor/excel/output_file.h"
#include "excel_output/output_commands.h"
#include "excel_output/workbook_build_12.h"
#include "excel_output/workbook_build_3.h"
#include "platform/process/instance_lock.h"
#include "platform/process/process.h"

namespace brevak {

namespace {

bool Command_Line_Usable(std::string_view text) {
    // The path is all but the last two characters: a blank before the digit, and something before it.
    return text.size() >= 3 && text[text.size() - 2] == ' ' && text.back() >= '1' && text.back() <= '3';
}

std::string Command_Line_Message(std::string_view text) {
    const std::string given = text.empty() ? std::string("（なし）") : "「" + std::string(text) + "」";
    return "起動のしかたが正しくありません。\n"
           "結果ファイルのパスに続けて、空白と出力様式の数字（1、2 または 3）を指定してください。\n"
           "指定されたもの：" +
           given;
}

}  // namespace

frmEXCEL::frmEXCEL(std::string command_line, std::filesystem::path program_folder, QWidget* parent)
    : Workbook_Window(Caption, editor_excel::Output_Window_Texts(), std::move(program_folder), parent),
      command_line_(std::move(command_line)) {
    instance_test_ = [this] {
        lock_ = std::make_unique<valkaro::platform::Instance_Lock>("brevak");
        instance_lock_ = lock_.get();
        return lock_->Acquire();
    };
}

frmEXCEL::~frmEXCEL() = default;

bool frmEXCEL::Form_Load() {
    return Form_Start() && Form_Build();
}

bool frmEXCEL::Form_Start() {
    if (instance_test_ && !instance_test_()) {
        const std::string already_running = "既に起動されています";
        message_box_("BREVAK", instance_lock_ ? instance_lock_->Refusal(already_running) : already_running,
                     editor_excel::Message_Icon::Critical);
        ended_ = true;
        return false;
    }
    ProgressBar1->hide();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    const Command_Line line = Command_Line_Split(command_line_);
    state_.Result_Path = line.Result_Path;
    state_.Excel_Layout = line.Excel_Layout;
    if (!Command_Line_Usable(command_line_)) {
        message_box_(Caption, Command_Line_Message(command_line_), editor_excel::Message_Icon::Exclamation);
        ended_ = true;
        return false;
    }
    const common::File_Version* handed = state_.Handed_Result ? &*state_.Handed_Result : nullptr;
    if (const std::string refusal = Layout_Refusal(line, handed); !refusal.empty()) {
        message_box_(Caption, refusal, editor_excel::Message_Icon::Exclamation);
        ended_ = true;
        return false;
    }
    return true;
}

bool frmEXCEL::Form_Build() {
    const Build_12_Result built = Layout_Build(ctx_, state_);
    if (built.outcome == Build_Outcome::Read_Error) {
        std::string text = built.read.message;
        if (!built.read.detail.empty()) text += "\n" + common::Read_Detail_Text(built.read.detail);
        message_box_(built.read.title, text, editor_excel::Message_Icon::Exclamation);
        ended_ = true;
        return false;
    }
    if (built.outcome == Build_Outcome::Failed) {
        ended_ = true;  // Excel_Error_Report has told the user; the window has nothing left to offer
        return false;
    }
    if (!built.notice.empty()) message_box_(Caption, built.notice, editor_excel::Message_Icon::Information);
    CommandEP_Click();
    return true;
}

void frmEXCEL::Build_After_First_Paint(std::function<void(bool)> built) {
    after_first_paint_ = std::move(built);
    ctx_.Bar_Value = 0;
    editor_excel::Progress_Show(ctx_, 0);
    Busy(true);
    show();
}

bool frmEXCEL::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Paint && after_first_paint_) {
        // Reading the result and building take several times as long as starting: the estimator sees the
        // window at once, and the build runs from the event loop once this frame has reached the screen.
        QTimer::singleShot(0, this, [this, built = std::exchange(after_first_paint_, {})] {
            if (ended_) {
                Busy(false);
                built(true);
                return;
            }
            built(Form_Build());
        });
    }
    return handled;
}

void frmEXCEL::CommandEP_Click() {
    if (!ctx_.book) return;  // nothing was built
    const std::vector<std::string> sheets = Preview_Sheets(*ctx_.book, state_.Excel_Layout);
    if (preview_ && !sheets.empty()) preview_(*ctx_.book, sheets);
}

void frmEXCEL::CommandEN_Click() {
    if (!ctx_.book) return;
    const std::string chosen = name_dialog_ ? name_dialog_() : std::string();
    if (chosen.empty()) return;  // cancelled: nothing changes
    if (!editor_excel::Replace_Allowed(this, editor_excel::Saved_Workbook_Path(chosen))) return;
    if (!Save_Told(Copy_Save(*ctx_.book, std::filesystem::path(chosen))))
        return;  // the window stays for another try
    ctx_.book.reset();
    ctx_.Found_Range.reset();
    End();
}

void frmEXCEL::CommandEE_Click() {
    if (ctx_.book) {
        // Cancel keeps the window: the workbook can be closed there and 終了 pressed again.
        if (!editor_excel::Replace_Allowed(this, End_Save_Path(ctx_.program_folder))) return;
        if (!Save_Told(End_Save(*ctx_.book, ctx_.program_folder))) return;
    }
    End();
}

void frmEXCEL::End() {
    ctx_.book.reset();
    ctx_.Found_Range.reset();
    ended_ = true;
    close();
}

void frmEXCEL::closeEvent(QCloseEvent* event) {
    ctx_.book.reset();  // closing drops the built workbook without a question
    ended_ = true;
    event->accept();
}

void frmEXCEL::Form_Visible(bool visible) {
    setVisible(visible);
    if (visible) QApplication::processEvents();
}

}  // namespace brevak
