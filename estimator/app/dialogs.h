// The questions, messages and file dialogs of the main window, behind one interface so that tests can
// answer them. The program uses the Qt dialogs.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "common/default_answer.h"

namespace valkaro::app {

class Dialogs {
  public:
    using Default_Answer = common::Default_Answer;
    virtual ~Dialogs() = default;
    // OK/Cancel question; true for OK. Return gives `default_answer`: Decline where OK can lose work.
    virtual bool Ok_Cancel(QWidget* parent, const QString& text, const QString& title,
                           Default_Answer default_answer) = 0;
    // Yes/No question; true for Yes. Return gives `default_answer`: Decline where Yes can lose work.
    virtual bool Yes_No(QWidget* parent, const QString& text, const QString& title,
                        Default_Answer default_answer) = 0;
    // The question before work that has not been saved would be lost: 保存 (Return), 変更を破棄 or キャンセル
    // (also Escape and the window's close box).
    enum class Save_Choice { Save, Discard, Cancel };
    virtual Save_Choice Save_Discard_Cancel(QWidget* parent, const QString& text, const QString& title) = 0;
    // A notice, with the information icon.
    virtual void Message(QWidget* parent, const QString& text, const QString& title) = 0;
    // A failure, with the warning icon.
    virtual void Warning(QWidget* parent, const QString& text, const QString& title) = 0;
    // The chosen file, or nothing when cancelled.
    virtual std::optional<QString> Open_File(QWidget* parent, const QString& folder,
                                             const QString& filter) = 0;
    // What the save dialog is told of the file a chosen name writes: that file (the name as the save
    // completes it), and whether it is the project's own file, which the estimator asked to save over.
    struct Save_Target {
        std::function<QString(const QString&)> file_of;  // none: the name as it stands
        std::function<bool(const QString&)> own_file;    // none: no file is the project's own
    };
    // The save dialog asks before it replaces an existing file: Return writes over the project's own file
    // and keeps any other, which may be another project's.
    virtual std::optional<QString> Save_File(QWidget* parent, const QString& proposed, const QString& filter,
                                             const Save_Target& target = {}) = 0;
    // The system's folder browser, starting at the desktop; the chosen folder, or nothing when closed
    // without one.
    virtual std::optional<QString> Choose_Folder(QWidget* parent, const QString& prompt) = 0;
};

// The Qt dialogs.
Dialogs& Standard_Dialogs();

// The dialogs the data-entry forms tell their own messages through (a refused number): the program's
// dialogs once Register_Valkaro has been given them, the Qt dialogs before.
Dialogs& Form_Dialogs();
void Set_Form_Dialogs(Dialogs& dialogs);

}  // namespace valkaro::app
