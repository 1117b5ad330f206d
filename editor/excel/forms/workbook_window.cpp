// The controls, dialogs and updates the two workbook windows share.
#include "editor/excel/forms/workbook_window.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>

#include "platform/desktop/message_box.h"
#include "platform/workbook_view/sheet_view.h"

namespace editor_excel {

namespace {

// Twips of the form's layout to pixels (15 twips a pixel).
constexpr int Px(int twips) {
    // The division drops the remainder: 5655 twips give 377 pixels, and a button height of 350
    // gives 23.
    return twips / 15;
}

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

// Fills ctx_ for the build, lays out the controls and gives each replaceable hook its real dialog,
// which the setters can swap afterwards. ctx_ keeps the address of `texts`, so that object must
// outlive the window.
Workbook_Window::Workbook_Window(const char* caption, const Window_Texts& texts,
                                 std::filesystem::path program_folder, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint) {
    ctx_.window = this;
    ctx_.texts = &texts;
    ctx_.program_folder = std::move(program_folder);
    setWindowTitle(QString::fromUtf8(caption));

    // White and fixed in size: the name label, the three buttons and the bar.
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
    // The bar lies over the buttons.
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setGeometry(Px(120), Px(720), Px(5655), Px(375));
    // Progress values are therefore percentages.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->raise();

    // The lambdas call the virtual commands at the click, not here: the commands are pure virtual
    // in this class, and the derived window is not yet constructed while this constructor runs.
    connect(CommandEP, &QPushButton::clicked, this, [this] { CommandEP_Click(); });
    connect(CommandEN, &QPushButton::clicked, this, [this] { CommandEN_Click(); });
    connect(CommandEE, &QPushButton::clicked, this, [this] { CommandEE_Click(); });

    preview_ = [this](workbook::Workbook& book, const std::vector<std::string>& sheets) {
        workbook_view::Show_Print_Preview(book, sheets, this);
    };
    name_dialog_ = [this] {
        return QFileDialog::getSaveFileName(this, QString(), QString(),
                                            QStringLiteral("Excel ブック (*.xlsx);;すべてのファイル (*)"))
            .toStdString();
    };
    message_box_ = [this](const std::string& title, const std::string& text, Message_Icon icon) {
        Message_Box_Shown(title, text, icon);
    };
    // Decline is the default answer, so replacing a file takes a deliberate OK.
    question_ = [this](const std::string& title, const std::string& text) {
        return valkaro::platform::Ok_Cancel_Box(this, Q(title), Q(text), common::Default_Answer::Decline);
    };
}

Workbook_Window::~Workbook_Window() {
    // The override cursor belongs to the whole application, so a window destroyed while busy would
    // otherwise leave the wait cursor behind.
    if (busy_) QApplication::restoreOverrideCursor();
}

void Workbook_Window::Message_Box_Shown(const std::string& title, const std::string& text,
                                        Message_Icon icon) {
    // Critical and Information keep their own icons; every other value, Exclamation included,
    // shows as a warning.
    const QMessageBox::Icon shown = icon == Message_Icon::Critical      ? QMessageBox::Critical
                                    : icon == Message_Icon::Information ? QMessageBox::Information
                                                                        : QMessageBox::Warning;
    valkaro::platform::Message_Box(this, shown, Q(title), Q(text));
}

bool Workbook_Window::Save_Told(const workbook::Status& saved) {
    if (!saved.ok) {
        message_box_(ctx_.texts->caption, saved.message, Message_Icon::Exclamation);
        return false;
    }
    // A notice does not make the save a failure: it is shown, and the result is still true.
    if (!saved.notice.empty()) message_box_(ctx_.texts->caption, saved.notice, Message_Icon::Information);
    return true;
}

void Workbook_Window::Buttons_Visible(bool visible) {
    CommandEP->setVisible(visible);
    CommandEN->setVisible(visible);
    CommandEE->setVisible(visible);
}

void Workbook_Window::Progress_Bar(bool visible, double value) {
    ProgressBar1->setVisible(visible);
    // The cast cuts the fraction, so 33.9 shows as 33. QProgressBar ignores a value outside its
    // range and keeps the one it had.
    ProgressBar1->setValue(static_cast<int>(value));
}

void Workbook_Window::Label_Text(const std::string& text) {
    LblName->setText(Q(text));
    // setText alone only schedules a repaint for the event loop, which a build running on this
    // thread holds up; repaint() draws the new text at once.
    LblName->repaint();
}

// Qt stacks override cursors, so two sets would need two restores. Through busy_, the calls true,
// true, false make one set and one restore, and a false with nothing set does nothing.
void Workbook_Window::Busy(bool busy) {
    // The wait cursor is set and restored once each.
    if (busy == busy_) return;
    busy_ = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void Workbook_Window::Message(const std::string& text, const std::string& title, Message_Icon icon) {
    message_box_(title, text, icon);
}

bool Workbook_Window::Ask(const std::string& text, const std::string& title) {
    // With no question installed the answer is false, so Replace_Allowed then refuses to replace
    // an open workbook.
    return question_ && question_(title, text);
}

}  // namespace editor_excel
