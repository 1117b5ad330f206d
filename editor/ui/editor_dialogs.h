// What nimboEdit's windows ask of the user and of the desktop, behind one interface so that tests can answer
// it: questions, a line of text, messages, the open and save dialogs, starting a program and opening a file
// or page with the application the desktop gives it. The program uses the Qt dialogs and the desktop's own
// services.
#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>
#include <optional>

#include "common/default_answer.h"

class QWidget;

namespace editor::ui {

class Editor_Dialogs {
  public:
    using Default_Answer = common::Default_Answer;
    virtual ~Editor_Dialogs() = default;
    // OK/Cancel question; true for OK. Return gives `default_answer`: Decline where OK can lose work.
    virtual bool Ok_Cancel(QWidget* parent, const QString& text, const QString& title,
                           Default_Answer default_answer) = 0;
    // Yes/No question; true for Yes. Return gives `default_answer`: Decline where Yes can lose work.
    virtual bool Yes_No(QWidget* parent, const QString& text, const QString& title,
                        Default_Answer default_answer) = 0;
    // A question answered by one of `buttons`: the index of the one chosen, or -1 when the box was closed
    // otherwise. The first button is the one Return presses (the caller puts first the answer that loses
    // nothing), the last the one Escape presses.
    virtual int Choose(QWidget* parent, const QString& text, const QString& title, const QStringList& buttons) = 0;
    // A line of text asked for with `prompt`, the box holding `default_text` at first; nothing when cancelled.
    // The text goes into a file's text field: a typed double quote is refused (form_kit.h, Refuse_Quotes).
    virtual std::optional<QString> Input_Text(QWidget* parent, const QString& prompt, const QString& title,
                                              const QString& default_text) = 0;
    // A notice, with the information icon.
    virtual void Message(QWidget* parent, const QString& text, const QString& title) = 0;
    // A failure, with the warning icon.
    virtual void Warning(QWidget* parent, const QString& text, const QString& title) = 0;
    // The chosen file, or nothing when cancelled. `filters` are Qt name filters, the first one chosen.
    virtual std::optional<QString> Open_File(QWidget* parent, const QString& folder,
                                             const QStringList& filters) = 0;
    // The chosen file name, or nothing when cancelled; the dialog itself never asks about an existing file.
    virtual std::optional<QString> Save_File(QWidget* parent, const QString& proposed,
                                             const QStringList& filters) = 0;
    // Starts a program without waiting; false when it could not be started.
    virtual bool Start_Program(const std::filesystem::path& program) = 0;
    // Opens a file with the application the desktop has for it; false when none took it.
    virtual bool Open_Document(const std::filesystem::path& file) = 0;
};

// The Qt dialogs and the desktop.
Editor_Dialogs& Standard_Editor_Dialogs();

}  // namespace editor::ui
