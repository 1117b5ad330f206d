// nimboCheck's windows: frmMain "nimbo Check", which shows the report, and the about box dlgAbout.
#pragma once

#include <QDialog>
#include <QMainWindow>
#include <QString>
#include <QUrl>
#include <functional>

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
};
Check_Services Standard_Check_Services();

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

    const QString& Display_Name() const { return display_name_; }
    // The about box opened by "ﾊﾞｰｼﾞｮﾝ情報(&A)" (it outlives this window), or null.
    dlgAbout* About() const { return about_; }

    QTextEdit* RichTextBox1;
    QMenu* mnuHelp;
    QAction* mnuHP;
    QAction* mnuHelpAbout;

  private:
    void Open_Support_Page();
    void Show_About();

    check::Check_Sources sources_;
    Program_Version version_;
    Check_Services services_;
    QString display_name_;
    dlgAbout* about_ = nullptr;
};

}  // namespace check_forms
