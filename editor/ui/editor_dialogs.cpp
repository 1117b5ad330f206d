/*
 * Puts the windows' questions, notices and file choices to the user through Qt dialogs and the
 * platform's message boxes, and passes programs and documents to the desktop. The one implementing
 * class holds no data, so a single shared object serves each caller through the interface
 * reference. The question, text and file calls block until the user answers, and a cancelled text
 * or file dialog comes back as an empty optional.
 */
#include "editor/ui/editor_dialogs.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>
#include <algorithm>
#include <vector>

#include "editor/ui/form_kit.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/message_box.h"
#include "platform/process/process.h"

namespace editor::ui {

namespace {

class Qt_Editor_Dialogs : public Editor_Dialogs {
  public:
    bool Ok_Cancel(QWidget* parent, const QString& text, const QString& title,
                   Default_Answer default_answer) override {
        // The interface takes the text before the title, the platform box the title first. Both
        // are QString, so the compiler would not notice them swapped.
        return valkaro::platform::Ok_Cancel_Box(parent, title, text, default_answer);
    }
    bool Yes_No(QWidget* parent, const QString& text, const QString& title,
                Default_Answer default_answer) override {
        return valkaro::platform::Yes_No_Box(parent, title, text, default_answer);
    }
    int Choose(QWidget* parent, const QString& text, const QString& title,
               const QStringList& buttons) override {
        // The box starts without standard buttons, so it offers the caller's captions alone.
        QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::NoButton, parent);
        std::vector<QAbstractButton*> added;
        for (const QString& caption : buttons)
            added.push_back(box.addButton(caption, QMessageBox::ActionRole));
        // front() and back() are undefined on an empty vector, so an empty list of captions sets
        // neither button.
        if (!added.empty()) {
            box.setDefaultButton(qobject_cast<QPushButton*>(added.front()));
            box.setEscapeButton(added.back());
        }
        valkaro::platform::Fit_To_Screen(box);
        box.exec();
        // `added` runs in the order of `buttons`, so the position found is the index to return:
        // with three captions, Escape counts as a click on the last and gives 2.
        const auto chosen = std::find(added.begin(), added.end(), box.clickedButton());
        return chosen == added.end() ? -1 : static_cast<int>(chosen - added.begin());
    }
    std::optional<QString> Input_Text(QWidget* parent, const QString& prompt, const QString& title,
                                      const QString& default_text) override {
        QInputDialog dialog(parent);
        dialog.setWindowTitle(title);
        dialog.setLabelText(prompt);
        dialog.setInputMode(QInputDialog::TextInput);
        dialog.setTextValue(default_text);
        // QInputDialog gives no access to its line edit, so it is looked up by type. A refused
        // quote is reported through this same object.
        if (auto* box = dialog.findChild<QLineEdit*>()) Refuse_Quotes(box, *this);
        // An empty text that was accepted comes back as an empty string, not as nullopt: callers
        // can tell it from Cancel.
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.textValue();
    }
    // A program started by a test (Messages_To_Stderr) tells its notices and failures on stderr, as a box
    // nobody could close would keep it from ending.
    void Message(QWidget* parent, const QString& text, const QString& title) override {
        if (valkaro::platform::Messages_To_Stderr())
            valkaro::platform::Print_Message(title, text);
        else
            valkaro::platform::Notice_Box(parent, title, text);
    }
    void Warning(QWidget* parent, const QString& text, const QString& title) override {
        if (valkaro::platform::Messages_To_Stderr())
            valkaro::platform::Print_Message(title, text);
        else
            valkaro::platform::Warning_Box(parent, title, text);
    }
    std::optional<QString> Open_File(QWidget* parent, const QString& folder,
                                     const QStringList& filters) override {
        // Qt expects the name filters in one string parted by ";;". Cancel gives an empty name.
        const QString chosen =
            QFileDialog::getOpenFileName(parent, QString(), folder, filters.join(";;"), nullptr);
        if (chosen.isEmpty()) return std::nullopt;
        return chosen;
    }
    std::optional<QString> Save_File(QWidget* parent, const QString& proposed,
                                     const QStringList& filters) override {
        // Qt's own overwrite question is turned off because frmMain::Write_Statement asks it after
        // the choice; otherwise the user would be asked twice.
        const QString chosen = QFileDialog::getSaveFileName(parent, QString(), proposed, filters.join(";;"),
                                                            nullptr, QFileDialog::DontConfirmOverwrite);
        if (chosen.isEmpty()) return std::nullopt;
        return chosen;
    }
    bool Start_Program(const std::filesystem::path& program) override {
        return valkaro::platform::Program_Start(program);
    }
    bool Open_Document(const std::filesystem::path& file) override {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string())));
    }
};

}  // namespace

// The object is made at the first call and lives until the program ends, so windows and quote
// handlers may keep the reference.
Editor_Dialogs& Standard_Editor_Dialogs() {
    static Qt_Editor_Dialogs dialogs;
    return dialogs;
}

}  // namespace editor::ui
