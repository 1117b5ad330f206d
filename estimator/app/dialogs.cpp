/*
 * Answers the dialog interface with real Qt and platform boxes, and holds the one set of dialogs
 * that the data-entry forms use for their own messages. The file and folder choosers turn Qt's
 * empty result for a cancelled dialog into an empty optional. Saving adds its own overwrite
 * question on top of the chooser. Forms ask for their dialogs at each use and get the registered
 * object, or the Qt one until there is one.
 */
#include "estimator/app/dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>

#include "platform/desktop/desktop.h"
#include "platform/desktop/message_box.h"

namespace valkaro::app {

namespace {

class Qt_Dialogs : public Dialogs {
  public:
    bool Ok_Cancel(QWidget* parent, const QString& text, const QString& title,
                   Default_Answer default_answer) override {
        return platform::Ok_Cancel_Box(parent, title, text, default_answer);
    }
    bool Yes_No(QWidget* parent, const QString& text, const QString& title,
                Default_Answer default_answer) override {
        return platform::Yes_No_Box(parent, title, text, default_answer);
    }
    Save_Choice Save_Discard_Cancel(QWidget* parent, const QString& text, const QString& title) override {
        switch (platform::Message_Box(parent, QMessageBox::Question, title, text,
                                      QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                      QMessageBox::Save)) {
            case QMessageBox::Save:
                return Save_Choice::Save;
            case QMessageBox::Discard:
                return Save_Choice::Discard;
            // Any answer other than the two above counts as cancel, so unsaved work is not
            // discarded by accident.
            default:
                return Save_Choice::Cancel;
        }
    }
    void Message(QWidget* parent, const QString& text, const QString& title) override {
        platform::Notice_Box(parent, title, text);
    }
    void Warning(QWidget* parent, const QString& text, const QString& title) override {
        platform::Warning_Box(parent, title, text);
    }
    std::optional<QString> Open_File(QWidget* parent, const QString& folder, const QString& filter) override {
        const QString f = QFileDialog::getOpenFileName(parent, QString(), folder, filter);
        if (f.isEmpty()) return std::nullopt;
        return f;
    }
    std::optional<QString> Save_File(QWidget* parent, const QString& proposed, const QString& filter,
                                     const Save_Target& target) override {
        // The question is our own, with the system's words, so the native one is switched off. It is asked of
        // the file the save writes, whatever name was typed for it.
        const QString f = QFileDialog::getSaveFileName(parent, QString(), proposed, filter, nullptr,
                                                       QFileDialog::DontConfirmOverwrite);
        if (f.isEmpty()) return std::nullopt;
        // The test is made on the completed name: if `file_of` adds an extension to a name typed
        // without one, it is the file with the extension that must not be overwritten unasked.
        const QString file = target.file_of ? target.file_of(f) : f;
        // The name goes back as the chooser gave it, not as `file`, so the caller still has to
        // complete it.
        if (!QFileInfo::exists(file)) return f;
        // Return keeps a file that may be another project's, and goes ahead over the project's own.
        const bool own = target.own_file && target.own_file(file);
        // Without an `own_file` test, `own` is false and Return declines. Declining gives the same
        // empty result as cancelling the chooser; the chooser is not opened again.
        if (!Ok_Cancel(parent, "データを上書きします。", "データ保存",
                       own ? Default_Answer::Accept : Default_Answer::Decline))
            return std::nullopt;
        return f;
    }
    std::optional<QString> Choose_Folder(QWidget* parent, const QString& prompt) override {
        const QString f = QFileDialog::getExistingDirectory(
            parent, prompt, QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
        if (f.isEmpty()) return std::nullopt;
        return f;
    }
};

}  // namespace

Dialogs& Standard_Dialogs() {
    // Created at the first call and kept until the program ends, so the reference stays good for
    // callers that hold it.
    static Qt_Dialogs d;
    return d;
}

namespace {
// Null until Set_Form_Dialogs is called.
Dialogs* form_dialogs = nullptr;
}  // namespace

Dialogs& Form_Dialogs() {
    return form_dialogs ? *form_dialogs : Standard_Dialogs();
}

// Only the address is kept, so the object must outlive every form that may still show a message.
void Set_Form_Dialogs(Dialogs& dialogs) {
    form_dialogs = &dialogs;
}

}  // namespace valkaro::app
