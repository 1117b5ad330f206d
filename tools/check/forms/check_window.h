// nimboCheck's windows: frmMain "nimbo Check", which shows the report, and the about box dlgAbout.
#pragma once

#include <QDialog>
#include <QMainWindow>
#include <QString>
#include <QUrl>
#include <functional>
#include <future>
#include <string>
#include <thread>

#include "tools/check/check_report.h"

class QAction;
class QLabel;
class QMenu;
class QTextEdit;

namespace valkaro::platform {
class Instance_Lock;
}

namespace check_forms {

// The program's own version as the about box shows it: major, minor and revision.
struct Program_Version {
    int major = 0, minor = 0, revision = 0;
};

// What the windows reach outside themselves; tests replace them.
struct Check_Services {
    // Shows the refusal of a second instance (error icon, modal); the default is a message box.
    std::function<void(QWidget* parent, const QString& title, const QString& text)> refusal;
    // Opens a page or file in the user's browser; the default is the desktop's opener.
    std::function<bool(const QUrl&)> open_url;
    // Tells the user of a failure; the default is a message box.
    std::function<void(QWidget* parent, const QString& title, const QString& text)> warning;
    // Tells the user a notice (information icon); the default is a message box.
    std::function<void(QWidget* parent, const QString& title, const QString& text)> information;
};
Check_Services Standard_Check_Services();

// The load step's lock and report begun on a thread of their own as the program starts: the lock file's
// write and the reading of the version stamps pass while Qt starts and the window is made, instead of
// between the window's first frame and its next. The lock is taken first; the report is made only once it
// is held, so a refused start touches no file. The rest of the report (the template upgrade, the system's
// files) waits until the window asks for the version lines, as it did on the window's own thread: it
// takes no processor from the start of the window.
class Load_Aside {
  public:
    Load_Aside(valkaro::platform::Instance_Lock& lock, check::Check_Sources sources);
    ~Load_Aside();
    Load_Aside(const Load_Aside&) = delete;
    Load_Aside& operator=(const Load_Aside&) = delete;

    // Each waits for its step: whether the lock was taken, the two version lines, the whole report.
    bool Lock_Taken();
    const valkaro::platform::Instance_Lock& Lock() const { return lock_; }
    std::string Version_Lines();
    check::Check_Result Result();

  private:
    void Run();
    // Where no thread could be had, the steps run on the first call that waits for them, the report whole.
    void Run_Here();
    void Go_On();

    valkaro::platform::Instance_Lock& lock_;
    check::Check_Sources sources_;
    std::promise<bool> held_;
    std::promise<std::string> versions_;
    std::promise<check::Check_Result> result_;
    std::promise<void> go_on_;
    bool go_on_given_ = false;
    std::shared_future<bool> held_future_;
    std::shared_future<std::string> versions_future_;
    std::shared_future<check::Check_Result> result_future_;
    bool ran_ = false;
    std::thread thread_;
};

class dlgAbout : public QDialog {
    Q_OBJECT
  public:
    dlgAbout(const QString& display_name, Program_Version version, QWidget* parent = nullptr);
    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* lblDescription0;
    QLabel* lblDescription1;
};

class frmMain : public QMainWindow {
    Q_OBJECT
  public:
    frmMain(check::Check_Sources sources, Program_Version version, Check_Services services,
            QWidget* parent = nullptr);

    // The load step: topmost and shown, the single-instance test, then the report. False when another
    // instance runs: the refusal was shown and the program is to end.
    bool Load(valkaro::platform::Instance_Lock& lock);
    // The same, with the lock and the report taken from what `aside` did.
    bool Load(Load_Aside& aside);

    const QString& Display_Name() const { return display_name_; }
    // The report the box shows.
    QString Report_Text() const;
    // The about box opened by "ﾊﾞｰｼﾞｮﾝ情報(&A)" (it outlives this window), or null.
    dlgAbout* About() const { return about_; }

    QTextEdit* RichTextBox1;
    QMenu* mnuHelp;
    QAction* mnuHP;
    QAction* mnuHelpAbout;

  private:
    using Versions_Shown = std::function<void(const std::string&)>;
    // `take_lock` takes `lock`, which says why, when it refuses (Instance_Lock::Refusal).
    bool Load_With(const valkaro::platform::Instance_Lock& lock, const std::function<bool()>& take_lock,
                   const std::function<check::Check_Result(const Versions_Shown&)>& report);
    void Open_Support_Page();
    void Show_About();

    check::Check_Sources sources_;
    Program_Version version_;
    Check_Services services_;
    QString display_name_;
    dlgAbout* about_ = nullptr;
};

}  // namespace check_forms
