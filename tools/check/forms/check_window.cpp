/*
 * Shows the check report in a small fixed window, once the single-instance lock has been taken.
 * Load_Aside begins both steps on a second thread and hands over each outcome through a promise:
 * whether the lock was taken, then the version lines, then the whole report. That thread pauses
 * after the version lines until the window asks for them. Both Load overloads feed Load_With,
 * which shows the window, takes the lock and fills the text box in two stages. Message boxes and
 * the file opener are reached through Check_Services.
 */
#include "tools/check/forms/check_window.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QTextEdit>
#include <system_error>

#include "common/twips.h"
#include "editor/model/editor_settings.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/message_box.h"
#include "platform/process/instance_lock.h"

namespace check_forms {

using common::Px;

namespace {

// "ＭＳ Ｐゴシック", or the proportional gothic that stands in for it here (asked for alone where the system
// has no "ＭＳ Ｐゴシック").
QFont Form_Font(double points, bool bold = false) {
    // Adding 0.5 makes the cast round to the nearest pixel: 9 points give 12 pixels, 15.75 points
    // give 21.
    QFont font;
    font.setFamilies(valkaro::platform::Ms_P_Gothic_Families());
    // Points at the 96 dots per inch that 15 twips a pixel stand for.
    font.setPixelSize(static_cast<int>(points * 96.0 / 72.0 + 0.5));
    font.setBold(bold);
    return font;
}

QLabel* Label(QWidget* parent, int left, int top, int width, int height, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(Px(left), Px(top), Px(width), Px(height));
    label->setAutoFillBackground(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// Sets both palette roles, since a plain widget paints its background from Window and a text view
// from Base. Without the auto-fill flag a plain child widget would let its parent show through.
void White(QWidget* widget) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::Base, Qt::white);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

}  // namespace

Check_Services Standard_Check_Services() {
    Check_Services services;
    services.refusal = [](QWidget* parent, const QString& title, const QString& text) {
        QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
        box.setWindowModality(Qt::ApplicationModal);
        valkaro::platform::Fit_To_Screen(box);
        box.exec();
    };
    services.open_url = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    services.warning = [](QWidget* parent, const QString& title, const QString& text) {
        valkaro::platform::Warning_Box(parent, title, text);
    };
    services.information = [](QWidget* parent, const QString& title, const QString& text) {
        valkaro::platform::Message_Box(parent, QMessageBox::Information, title, text);
    };
    return services;
}

dlgAbout::dlgAbout(const QString& display_name, Program_Version version, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    // The dialog frees itself when closed, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    White(this);
    setFixedSize(Px(4020), Px(2145));

    auto* picIcon = new QLabel(this);
    picIcon->setGeometry(Px(240), Px(240), Px(480), Px(480));
    picIcon->setPixmap(QApplication::windowIcon().pixmap(Px(480), Px(480)));

    lblTitle = Label(this, 1050, 210, 4095, 480, display_name + QStringLiteral(" Check"));
    lblTitle->setFont(Form_Font(15.75, true));
    QPalette title_palette = lblTitle->palette();
    title_palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
    title_palette.setColor(QPalette::Window, Qt::white);
    lblTitle->setPalette(title_palette);
    lblVersion = Label(this, 1050, 780, 4092, 225,
                       QStringLiteral("Version %1.%2.%3").arg(version.major).arg(version.minor).arg(version.revision));
    lblDescription0 = Label(this, 210, 1365, 5460, 300,
                            QStringLiteral("『 ") + display_name + QStringLiteral(" 』 チェックツール"));
    lblDescription1 = Label(this, 210, 1680, 5460, 300, QString());
    for (QLabel* label : {lblVersion, lblDescription0, lblDescription1}) label->setFont(Form_Font(9));

    // Line1: a white line of two pixels, running past the right edge like the labels.
    auto* line = new QFrame(this);
    // At 15 twips a pixel 2130 is 142, so the line covers pixel rows 141 and 142, the last two of
    // the 143-pixel-high dialog.
    line->setGeometry(Px(240), Px(2130) - 1, Px(5657 - 240), 2);
    line->setFrameShape(QFrame::NoFrame);
    White(line);
}

frmMain::frmMain(check::Check_Sources sources, Program_Version version, Check_Services services, QWidget* parent)
    : QMainWindow(parent), sources_(std::move(sources)), version_(version), services_(std::move(services)) {
    setWindowTitle(QStringLiteral("nimbo Check"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);

    mnuHelp = menuBar()->addMenu(QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    mnuHP = mnuHelp->addAction(QStringLiteral("ｻﾎﾟｰﾄHP(&H)"));
    mnuHelp->addSeparator();
    mnuHelpAbout = mnuHelp->addAction(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)"));
    connect(mnuHP, &QAction::triggered, this, &frmMain::Open_Support_Page);
    connect(mnuHelpAbout, &QAction::triggered, this, &frmMain::Show_About);

    auto* client = new QWidget(this);
    White(client);
    client->setFixedSize(Px(5130), Px(4245));
    setCentralWidget(client);
    RichTextBox1 = new QTextEdit(client);
    RichTextBox1->setGeometry(Px(120), Px(120), Px(4815), Px(3975));
    RichTextBox1->setFont(Form_Font(9));
    RichTextBox1->setReadOnly(true);
    RichTextBox1->setAcceptRichText(false);
    RichTextBox1->setLineWrapMode(QTextEdit::WidgetWidth);
    RichTextBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Ties the window to its layout's size hint, so it fits the fixed client area plus the menu
    // bar and can't be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

Load_Aside::Load_Aside(valkaro::platform::Instance_Lock& lock, check::Check_Sources sources)
    : lock_(lock),
      sources_(std::move(sources)),
      held_future_(held_.get_future().share()),
      versions_future_(versions_.get_future().share()),
      result_future_(result_.get_future().share()) {
    // The futures are taken above, before the thread can set any promise. If the thread can't
    // start, std::thread throws, ran_ stays false and Run_Here does the work later. ran_ is
    // touched by the owner's thread alone, so it needs no lock.
    try {
        thread_ = std::thread([this] { Run(); });
        ran_ = true;
    } catch (const std::system_error&) {
    }
}

// Go_On must come before the join: a report still paused after its version lines would otherwise
// never end. A report under way is finished here, so the lock has to outlive this object.
Load_Aside::~Load_Aside() {
    Go_On();
    if (thread_.joinable()) thread_.join();
}

void Load_Aside::Run() {
    const bool held = lock_.Acquire();
    held_.set_value(held);
    // After a refusal versions_ and result_ are never set, so callers must ask Lock_Taken first
    // and leave the other two waits alone when it gives false.
    if (!held) return;
    std::future<void> go_on = go_on_.get_future();
    result_.set_value(check::Check_Report(sources_, [this, &go_on](const std::string& lines) {
        // A promise takes one value, so the report may call this only once. The wait then holds
        // the thread inside Check_Report until Go_On.
        versions_.set_value(lines);
        go_on.wait();
    }));
}

// Version_Lines, Run_Here and the destructor may all get here; the flag keeps the promise from
// being set twice, which would throw.
void Load_Aside::Go_On() {
    if (go_on_given_) return;
    go_on_given_ = true;
    go_on_.set_value();
}

void Load_Aside::Run_Here() {
    if (ran_) return;
    ran_ = true;
    // On the caller's own thread nothing else would let the report go on past the version lines.
    Go_On();
    // go_on_ already holds its value, so the wait inside Run returns at once.
    Run();
}

bool Load_Aside::Lock_Taken() {
    Run_Here();
    return held_future_.get();
}

// Releases the rest of the report before waiting, so it goes on while the caller shows these
// lines.
std::string Load_Aside::Version_Lines() {
    Go_On();
    Run_Here();
    return versions_future_.get();
}

// Doesn't call Go_On itself: with the thread running, Version_Lines must have been called before,
// or this waits without end.
check::Check_Result Load_Aside::Result() {
    Run_Here();
    return result_future_.get();
}

// Lock and report both run on the window's own thread, in the order Load_With calls them.
bool frmMain::Load(valkaro::platform::Instance_Lock& lock) {
    return Load_With(lock, [&lock] { return lock.Acquire(); },
                     [this](const Versions_Shown& shown) { return check::Check_Report(sources_, shown); });
}

bool frmMain::Load(Load_Aside& aside) {
    return Load_With(aside.Lock(), [&aside] { return aside.Lock_Taken(); },
                     [&aside](const Versions_Shown& shown) {
                         // This order matters: asking for the version lines is what lets the
                         // report go on to the result awaited next.
                         shown(aside.Version_Lines());
                         return aside.Result();
                     });
}

bool frmMain::Load_With(const valkaro::platform::Instance_Lock& lock, const std::function<bool()>& take_lock,
                        const std::function<check::Check_Result(const Versions_Shown&)>& report) {
    // Topmost (the window's flags) and shown at once, so the work below happens in a visible window.
    show();
    // Lets the window paint before the lock and the report block this thread.
    QApplication::processEvents();
    if (!take_lock()) {
        // Titled as the running one's about box is, with the display name of the settings ("Valkaro" when
        // they give none), not " Edit".
        editor::Output_Settings settings;
        // The display name normally comes with the report, which isn't made after a refusal, so
        // the settings are read directly.
        editor::Settei_Read(sources_.program_folder, settings);
        const QString name =
            settings.Display_Name.empty() ? QStringLiteral("Valkaro") : QString::fromStdString(settings.Display_Name);
        services_.refusal(this, name + QStringLiteral(" Check"),
                          QString::fromStdString(lock.Refusal("既に起動されています")));
        // The window is still open here; the caller has to delete it.
        return false;
    }
    RichTextBox1->setPlainText(QString());
    check::Check_Result result = report([this](const std::string& versions) {
        RichTextBox1->setPlainText(QString::fromStdString(versions));
        // Paints the version lines now, as no events are handled while the rest of the report is
        // made.
        QApplication::processEvents();
    });
    display_name_ = QString::fromStdString(result.display_name);
    // Replaces the version lines with the full text rather than adding to them.
    RichTextBox1->setPlainText(QString::fromStdString(result.report));
    // Over the report, which says what the upgrade did.
    if (!result.notice.empty() && services_.information)
        services_.information(this, windowTitle(), QString::fromStdString(result.notice));
    return true;
}

QString frmMain::Report_Text() const {
    return RichTextBox1->toPlainText();
}

void frmMain::Open_Support_Page() {
    const std::filesystem::path page = sources_.program_folder / "README.md";
    std::error_code ec;
    const QString file = QString::fromStdString(page.string());
    // The error_code overload doesn't throw: a missing file, a folder or a failed lookup all give
    // false and lead to the warning.
    if (!std::filesystem::is_regular_file(page, ec)) {
        services_.warning(this, windowTitle(), QStringLiteral("サポート情報のファイル「%1」がありません。").arg(file));
        return;
    }
    if (!services_.open_url(QUrl::fromLocalFile(file))) {
        services_.warning(this, windowTitle(), QStringLiteral("サポート情報のファイル「%1」を開けませんでした。").arg(file));
    }
}

void frmMain::Show_About() {
    // The check window goes; the about box is then the program's only window.
    about_ = new dlgAbout(display_name_, version_);
    // Shown before this window closes, because Qt by default quits once the last window is closed.
    // It has no parent, so it isn't destroyed along with this window.
    about_->show();
    close();
}

}  // namespace check_forms
