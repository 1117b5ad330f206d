// What the two workbook windows (the editor's and brevak's) are alike: the controls and their layout, the
// three buttons wired to the window's commands, the label, bar, button and cursor updates of the build, and
// the preview, save-as dialog, message boxes and question that tests replace.
#pragma once

#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "editor/excel/block_operations.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace editor_excel {

class Workbook_Window : public QWidget, public Build_Window {
    Q_OBJECT
  public:
    ~Workbook_Window() override;

    QLabel* LblName = nullptr;
    QProgressBar* ProgressBar1 = nullptr;  // lies over the buttons
    QPushButton* CommandEP = nullptr;      // "表示／印刷"
    QPushButton* CommandEN = nullptr;      // "保存"
    QPushButton* CommandEE = nullptr;      // "終了"

    virtual void CommandEP_Click() = 0;
    virtual void CommandEN_Click() = 0;
    virtual void CommandEE_Click() = 0;

    // What tests replace: the preview (sheets in order), the save-as dialog (empty = cancelled), the
    // message boxes, and the question with OK and Cancel (true for OK; Return answers Cancel) whether to
    // replace a workbook another program has open.
    using Preview = std::function<void(workbook::Workbook&, const std::vector<std::string>&)>;
    using Name_Dialog = std::function<std::string()>;
    using Message_Box = std::function<void(const std::string& title, const std::string& text, Message_Icon)>;
    using Question = std::function<bool(const std::string& title, const std::string& text)>;
    void Set_Preview(Preview preview) { preview_ = std::move(preview); }
    void Set_Name_Dialog(Name_Dialog dialog) { name_dialog_ = std::move(dialog); }
    void Set_Message_Box(Message_Box box) { message_box_ = std::move(box); }
    void Set_Question(Question question) { question_ = std::move(question); }

    // Build_Window
    void Buttons_Visible(bool visible) override;
    void Progress_Bar(bool visible, double value) override;
    void Label_Text(const std::string& text) override;
    void Busy(bool busy) override;
    void Message(const std::string& text, const std::string& title, Message_Icon icon) override;
    bool Ask(const std::string& text, const std::string& title) override;

  protected:
    // A fixed-size white dialog titled `caption`, its build told in `texts`, the templates in
    // `program_folder`.
    Workbook_Window(const char* caption, const Window_Texts& texts, std::filesystem::path program_folder,
                    QWidget* parent);

    // The message box with the icon `icon` asks for.
    void Message_Box_Shown(const std::string& title, const std::string& text, Message_Icon icon);
    // Tells how a save of the workbook went, under the window's caption: a failure as a warning, and of a
    // save that went through, its notice (who can no longer write the file it replaced) as information.
    // Whether the save went through.
    bool Save_Told(const workbook::Status& saved);

    Excel_Context ctx_;
    Preview preview_;
    Name_Dialog name_dialog_;
    Message_Box message_box_;
    Question question_;

  private:
    bool busy_ = false;
};

}  // namespace editor_excel
