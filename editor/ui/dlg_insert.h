// The two insert dialogs "データ追加設定". dlgInsertU, from the summary-row editor, adds a breakdown item to
// the table shown, in a chosen row or a new one, blank or from a registered breakdown, and opens the
// breakdown editor on it; dlgInsertD, from the breakdown editor, adds a labour row or an expense line to the
// breakdown shown. What they do to the statement is editor/view's data_insert; Cancel changes nothing.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>

#include "editor/view/data_insert.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace editor::ui {

class frmMain;
class frmEditU;
class frmEditD;

class dlgInsertU : public QDialog {
    Q_OBJECT
  public:
    // The dialog for the table Current_Table of `summary`, in its choice state.
    dlgInsertU(frmMain& main, frmEditU& summary);

    // OK: in the choice state, the registered list when "登録代価表" is ticked, else the new item made; in
    // the registered list ("代価選択"), the chosen breakdown made the new item. After an insert the dialog
    // closes, the breakdown editor opens on the new item and the summary-row editor is redrawn.
    void OKButton_Click();
    void CancelButton_Click();
    // A list line chosen: its text into Text1, and (in the choice state) Direct_Cost_Check.
    void List_Click(int line);
    // "直接人件費に含む" shown and Insert_Position set when line 0 is chosen and a row holds the line.
    void Direct_Cost_Check();

    bool In_Registered_List() const { return registered_; }
    std::int16_t Insert_Kind = 0;
    std::int32_t Insert_Position = 0;

    QGroupBox* Frame1 = nullptr;  // "タイプ"
    std::array<QRadioButton*, 3> Option1{};
    QTableWidget* MSFlexGrid1 = nullptr;
    QCheckBox* Check1 = nullptr;  // "直接人件費に含む"
    QCheckBox* Check2 = nullptr;  // "登録代価表"
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

  private:
    void Build();
    void Fill_Rows();
    void Fill_Registered();
    void Set_Lines(const std::vector<Insert_List_Line>& lines);
    std::string Key_Of(int line) const;
    // Closes the dialog, opens the breakdown editor on the new item and redraws the summary-row editor.
    void Inserted();

    frmMain& main_;
    frmEditU& summary_;
    bool registered_ = false;
    Insert_Choice choice_;
    Daika_File_State registered_file_;
};

class dlgInsertD : public QDialog {
    Q_OBJECT
  public:
    explicit dlgInsertD(frmMain& main, frmEditD& breakdown);

    // OK with 作業 or 費目 chosen: the row or line added, the dialog closed and the breakdown editor redrawn.
    // With nothing chosen nothing happens.
    void OKButton_Click();
    void CancelButton_Click();

    // The option last clicked, or -1 while none is.
    int Insert_Kind = -1;

    QGroupBox* Frame1 = nullptr;
    std::array<QRadioButton*, 3> Option1{};
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

  private:
    frmMain& main_;
    frmEditD& breakdown_;
};

}  // namespace editor::ui
