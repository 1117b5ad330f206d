// brevak's window: the load step, the progress display, the preview and the three buttons.
#include "excel_output/forms/frm_excel_output.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

#include "excel_output/output_commands.h"
#include "excel_output/workbook_build_12.h"
#include "platform/process/instance_lock.h"
#include "platform/process/process.h"
#include "platform/workbook_view/sheet_view.h"

namespace brevak {

namespace {

// Twips of the form's layout to pixels (15 twips a pixel).
constexpr int Px(int twips) {
    return twips / 15;
}

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

frmEXCEL::frmEXCEL(std::string command_line, std::filesystem::path program_folder, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint),
      command_line_(std::move(command_line)) {
    ctx_.window = this;
    ctx_.texts = &editor_excel::Output_Window_Texts();
    ctx_.program_folder = std::move(program_folder);
    setWindowTitle(QString::fromUtf8(Caption));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setFixedSize(Px(5940), Px(1200));

    LblName = new QLabel(QStringLiteral("LblName"), this);
    LblName->setGeometry(Px(120), Px(240), Px(5655), Px(255));
    QPalette label = LblName->palette();
    label.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));  // &H00800000& (BGR): dark blue
    label.setColor(QPalette::Window, palette().color(QPalette::Base));
    LblName->setPalette(label);
    LblName->setAutoFillBackground(true);

    CommandEP = new QPushButton(QStringLiteral("表示／印刷"), this);
    CommandEP->setGeometry(Px(120), Px(720), Px(1500), Px(350));
    CommandEN = new QPushButton(QStringLiteral("保存"), this);
    CommandEN->setGeometry(Px(1800), Px(720), Px(1500), Px(350));
    CommandEE = new QPushButton(QStringLiteral("終了"), this);
    CommandEE->setGeometry(Px(4320), Px(720), Px(1500), Px(350));
    ProgressBar1 = new QProgressBar(this);  // lies over the buttons
    ProgressBar1->setGeometry(Px(120), Px(720), Px(5655), Px(375));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->raise();

    connect(CommandEP, &QPushButton::clicked, this, &frmEXCEL::CommandEP_Click);
    connect(CommandEN, &QPushButton::clicked, this, &frmEXCEL::CommandEN_Click);
    connect(CommandEE, &QPushButton::clicked, this, &frmEXCEL::CommandEE_Click);

    preview_ = [this](workbook::Workbook& book, const std::vector<std::string>& sheets) {
        workbook_view::Show_Print_Preview(book, sheets, this);
    };
    name_dialog_ = [this] {
        return QFileDialog::getSaveFileName(this, QString(), QString(),
                                            QStringLiteral("Excel ブック (*.xlsx);;すべてのファイル (*)"))
            .toStdString();
    };
    message_box_ = [this](const std::string& title, const std::string& text, editor_excel::Message_Icon icon) {
        using editor_excel::Message_Icon;
        if (icon == Message_Icon::Critical)
            QMessageBox::critical(this, Q(title), Q(text));
        else if (icon == Message_Icon::Information)
            QMessageBox::information(this, Q(title), Q(text));
        else
            QMessageBox::warning(this, Q(title), Q(text));
    };
    instance_test_ = [this] {
        lock_ = std::make_unique<valkaro::platform::Instance_Lock>("brevak");
        return lock_->Acquire();
    };
}

frmEXCEL::~frmEXCEL() {
    if (busy_) QApplication::restoreOverrideCursor();
}

bool frmEXCEL::Form_Load() {
    if (instance_test_ && !instance_test_()) {
        message_box_("BREVAK", "既に起動されています", editor_excel::Message_Icon::Critical);
        ended_ = true;
        return false;
    }
    ProgressBar1->hide();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    const Command_Line line = Command_Line_Split(command_line_);
    state_.Result_Path = line.Result_Path;
    state_.Excel_Layout = line.Excel_Layout;
    if (state_.Excel_Layout == 1 || state_.Excel_Layout == 2) {
        const Build_12_Result built = Workbook_Build_12(ctx_, state_);
        if (built.outcome == Build_Outcome::Read_Error) {
            message_box_(built.read.title, built.read.message, editor_excel::Message_Icon::Exclamation);
            ended_ = true;
            return false;
        }
        if (!built.notice.empty())
            message_box_(Caption, built.notice, editor_excel::Message_Icon::Information);
        if (built.outcome == Build_Outcome::Built) CommandEP_Click();
    }
    return true;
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
    workbook::Status saved = Copy_Save(*ctx_.book, std::filesystem::path(chosen));
    if (!saved.ok) {
        message_box_(Caption, saved.message, editor_excel::Message_Icon::Exclamation);
        return;  // the window stays for another try
    }
    ctx_.book.reset();
    ctx_.Found_Range.reset();
    End();
}

void frmEXCEL::CommandEE_Click() {
    if (ctx_.book) {
        workbook::Status saved = End_Save(*ctx_.book, ctx_.program_folder);
        if (!saved.ok) {
            message_box_(Caption, saved.message, editor_excel::Message_Icon::Exclamation);
            return;
        }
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

void frmEXCEL::Buttons_Visible(bool visible) {
    CommandEP->setVisible(visible);
    CommandEN->setVisible(visible);
    CommandEE->setVisible(visible);
}

void frmEXCEL::Progress_Bar(bool visible, double value) {
    ProgressBar1->setVisible(visible);
    ProgressBar1->setValue(static_cast<int>(value));
}

void frmEXCEL::Label_Text(const std::string& text) {
    LblName->setText(Q(text));
    LblName->repaint();
}

void frmEXCEL::Busy(bool busy) {
    if (busy == busy_) return;
    busy_ = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void frmEXCEL::Message(const std::string& text, const std::string& title, editor_excel::Message_Icon icon) {
    message_box_(title, text, icon);
}

void frmEXCEL::Form_Visible(bool visible) {
    setVisible(visible);
    if (visible) QApplication::processEvents();
}

}  // namespace brevak
