/*
 * Closes the editor without anyone answering when the user's session ends. Begin switches the
 * dialogs to answering alone; Go_On then closes the popup or modal window the program waits in and
 * looks again by timer, until the application reports that no other event is being handled. Only
 * then is the main window asked to close. The two sides meet in the delivery depth that notify
 * keeps, and in the dialogs object, which the editor's commands go on using while they unwind.
 */
#include "editor/ui/session_end.h"

#include <QAbstractButton>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include "editor/ui/dlg_setb.h"
#include "editor/ui/frm_main.h"
#include "platform/desktop/desktop.h"

namespace editor::ui {

namespace {

// How often the end of the session looks again whether what was under way has returned.
constexpr int Retry_Ms = 10;

// A question answered alone, told with the answer it took.
void Tell_Answered(const QString& title, const QString& text, const QString& answer) {
    valkaro::platform::Print_Message(title,
                                     text + "\n（セッションが終了するため「" + answer + "」を選びました）");
}

// The menu or dialog the program waits in closes as its safe answer closes it; the command that opened it
// goes on from there, its further questions answered alone.
void Close_Waiting_Window() {
    // A popup is taken before a modal window, as it may lie open over one. One window is closed
    // per call; the next retry takes the one beneath.
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        return;
    }
    QWidget* modal = QApplication::activeModalWidget();
    // QMessageBox and dlgSetB are dialogs too, so they are tested before the general case, which
    // would reject them.
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        if (QPushButton* answer = box->defaultButton())
            answer->click();
        else
            box->reject();
    } else if (auto* classes = qobject_cast<dlgSetB*>(modal)) {
        // Its "OK" is its only way out: what was typed there goes in, or, refused (told), stays out.
        classes->OK_Click();
        // Still visible means the entry was refused. The qualified call goes straight to QDialog,
        // past any reject of the class's own.
        if (classes->isVisible()) classes->QDialog::reject();
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        dialog->reject();
    } else if (modal) {
        modal->close();
    }
}

// A question of two answers taken alone: the one Return gives.
bool Default_Taken(const QString& text, const QString& title, common::Default_Answer answer,
                   const char* accept, const char* decline) {
    // With Decline as the default, a Yes_No question is told with "いいえ" and gives false.
    const bool accepted = answer == common::Default_Answer::Accept;
    Tell_Answered(title, text, accepted ? accept : decline);
    return accepted;
}

}  // namespace

Editor_Application::Editor_Application(int& argc, char** argv) : QApplication(argc, argv) {}

// Qt passes event deliveries through here, and nested ones nest these calls. A timer fired from
// the main loop runs at depth 1; one fired inside a dialog opened by a click runs at 2 or more, so
// At_Main_Loop is false.
bool Editor_Application::notify(QObject* receiver, QEvent* event) {
    // Deliveries in other threads are not counted: depth_ is a plain int that belongs to the main
    // thread.
    if (QThread::currentThread() != thread()) return QApplication::notify(receiver, event);
    // The destructor lowers the count on every way out, an exception included.
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(++d) {}
        ~Depth() { --depth; }
    } under_way(depth_);
    return QApplication::notify(receiver, event);
}

bool Session_End_Dialogs::Ok_Cancel(QWidget* parent, const QString& text, const QString& title,
                                    Default_Answer default_answer) {
    if (!alone_) return shown_.Ok_Cancel(parent, text, title, default_answer);
    return Default_Taken(text, title, default_answer, "ＯＫ", "キャンセル");
}

bool Session_End_Dialogs::Yes_No(QWidget* parent, const QString& text, const QString& title,
                                 Default_Answer default_answer) {
    if (!alone_) return shown_.Yes_No(parent, text, title, default_answer);
    return Default_Taken(text, title, default_answer, "はい", "いいえ");
}

int Session_End_Dialogs::Choose(QWidget* parent, const QString& text, const QString& title,
                                const QStringList& buttons) {
    if (!alone_) return shown_.Choose(parent, text, title, buttons);
    // No button means no index to give; otherwise the first one, index 0, is taken.
    if (buttons.isEmpty()) return -1;
    Tell_Answered(title, text, buttons.front());
    return 0;
}

std::optional<QString> Session_End_Dialogs::Input_Text(QWidget* parent, const QString& prompt,
                                                       const QString& title, const QString& default_text) {
    if (!alone_) return shown_.Input_Text(parent, prompt, title, default_text);
    // The default text is not taken as an answer: the caller sees a cancelled input.
    Tell_Answered(title, prompt, "キャンセル");
    return std::nullopt;
}

void Session_End_Dialogs::Message(QWidget* parent, const QString& text, const QString& title) {
    if (!alone_) return shown_.Message(parent, text, title);
    valkaro::platform::Print_Message(title, text);
}

void Session_End_Dialogs::Warning(QWidget* parent, const QString& text, const QString& title) {
    if (!alone_) return shown_.Warning(parent, text, title);
    valkaro::platform::Print_Message(title, text);
}

std::optional<QString> Session_End_Dialogs::Open_File(QWidget* parent, const QString& folder,
                                                      const QStringList& filters) {
    if (!alone_) return shown_.Open_File(parent, folder, filters);
    return std::nullopt;
}

std::optional<QString> Session_End_Dialogs::Save_File(QWidget* parent, const QString& proposed,
                                                      const QStringList& filters) {
    if (!alone_) return shown_.Save_File(parent, proposed, filters);
    // A file dialog has no question text, so a fixed title and the proposed name are told instead.
    Tell_Answered("名前を付けて保存", proposed, "キャンセル");
    return std::nullopt;
}

bool Session_End_Dialogs::Start_Program(const std::filesystem::path& program) {
    // Once alone, the real dialogs are not called and the caller gets false.
    return !alone_ && shown_.Start_Program(program);
}

bool Session_End_Dialogs::Open_Document(const std::filesystem::path& file) {
    return !alone_ && shown_.Open_Document(file);
}

// As a child of the main window it is deleted with it, and a retry still pending then never fires.
Session_Ending::Session_Ending(Editor_Application& app, Session_End_Dialogs& dialogs, frmMain& main)
    : QObject(&main), app_(app), dialogs_(dialogs), main_(main) {}

// A second signal during the wait starts no second chain of timers.
void Session_Ending::Begin() {
    dialogs_.Answer_Alone();
    if (!waiting_) Go_On();
}

void Session_Ending::Go_On() {
    // Cleared first, so that a later signal can start again if the main window stays open.
    waiting_ = false;
    if (!app_.At_Main_Loop()) {
        Close_Waiting_Window();
        waiting_ = true;
        // A timer and not a loop: the command under way can return only after this call has
        // returned.
        QTimer::singleShot(Retry_Ms, this, &Session_Ending::Go_On);
        return;
    }
    main_.Session_End();
}

}  // namespace editor::ui
