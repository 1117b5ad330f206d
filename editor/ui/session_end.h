// How nimboEdit ends with the user's session (SIGTERM, SIGHUP: a logout without a session manager, a
// shutdown). Nobody may be there to answer: what the editor holds entered is written as closing its main
// window writes it, every question that closing asks takes the answer Return gives (the one that loses
// nothing), no box is shown, and what a box would have said is told on stderr.
#pragma once

#include <QApplication>
#include <QObject>

#include "editor/ui/editor_dialogs.h"

namespace editor::ui {

class frmMain;

// nimboEdit's application: it knows whether the event being handled came straight from the main loop, so
// that the end of the session waits until no command, dialog or event's handling is under way beneath it.
class Editor_Application : public QApplication {
  public:
    Editor_Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
    bool At_Main_Loop() const { return depth_ <= 1; }

  private:
    int depth_ = 0;  // deliveries of the main thread under way
};

// The program's dialogs, which answer alone once the session ends.
class Session_End_Dialogs : public Editor_Dialogs {
  public:
    explicit Session_End_Dialogs(Editor_Dialogs& shown) : shown_(shown) {}
    // From now on no box is shown: a question takes its default answer (Choose its first button), a text or
    // a file asked for is cancelled, nothing is started or opened, and questions, notices and failures are
    // told on stderr as "title|text".
    void Answer_Alone() { alone_ = true; }

    bool Ok_Cancel(QWidget* parent, const QString& text, const QString& title,
                   Default_Answer default_answer) override;
    bool Yes_No(QWidget* parent, const QString& text, const QString& title,
                Default_Answer default_answer) override;
    int Choose(QWidget* parent, const QString& text, const QString& title,
               const QStringList& buttons) override;
    std::optional<QString> Input_Text(QWidget* parent, const QString& prompt, const QString& title,
                                      const QString& default_text) override;
    void Message(QWidget* parent, const QString& text, const QString& title) override;
    void Warning(QWidget* parent, const QString& text, const QString& title) override;
    std::optional<QString> Open_File(QWidget* parent, const QString& folder,
                                     const QStringList& filters) override;
    std::optional<QString> Save_File(QWidget* parent, const QString& proposed,
                                     const QStringList& filters) override;
    bool Start_Program(const std::filesystem::path& program) override;
    bool Open_Document(const std::filesystem::path& file) override;

  private:
    Editor_Dialogs& shown_;
    bool alone_ = false;
};

// The end of the session, begun by the signal and carried out once nothing is under way: the dialogs
// answer alone at once; a menu or dialog open closes as its safe answer closes it (a question box by the
// answer Return gives, 単価変更 by its "OK" where it takes what was typed, any other dialog by キャンセル);
// then the main window closes as frmMain::Session_End says. When that closing keeps the window (the file was
// changed by another program, the write failed), the editor goes on, and the next signal tries again.
class Session_Ending : public QObject {
  public:
    Session_Ending(Editor_Application& app, Session_End_Dialogs& dialogs, frmMain& main);
    void Begin();

  private:
    void Go_On();
    Editor_Application& app_;
    Session_End_Dialogs& dialogs_;
    frmMain& main_;
    bool waiting_ = false;  // a step is due once what is under way has returned
};

}  // namespace editor::ui
