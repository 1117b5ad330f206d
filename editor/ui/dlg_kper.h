// dlgKPer "数量調整": the percentage by which the man-days of the breakdown rows are scaled, asked for by the
// main window, the summary-row editor and the breakdown editor. Its OK calls KPer_Calc of the window that
// KPer_Scope names; the three members are defined beside the dialog, as one family.
#pragma once

#include <QDialog>
#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace editor::ui {

class Editor_Dialogs;
class frmMain;

class dlgKPer : public QDialog {
    Q_OBJECT
  public:
    dlgKPer(Editor_Dialogs& dialogs, QWidget* parent = nullptr);

    // OK: the text as a number, then the dialog accepted; a text that is not a number is said and the
    // dialog stays open.
    void cmdOK_Click();
    // The percentage OK took; none before it.
    std::optional<double> Percentage() const { return percentage_; }

    std::array<QLabel*, 2> lblLabels{};
    QLineEdit* txtPer = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdOK = nullptr;

  private:
    Editor_Dialogs& dialogs_;
    std::optional<double> percentage_;
};

// Shows dlgKPer modally over `owner`, the window whose menu set KPer_Scope; on OK calls the KPer_Calc of the
// window KPer_Scope names: 0 the breakdown editor, 1 the summary-row editor, 2 the main window (`owner`
// must be that window; another scope or owner does nothing).
void Show_KPer_Dialog(frmMain& main, QWidget* owner);

}  // namespace editor::ui
