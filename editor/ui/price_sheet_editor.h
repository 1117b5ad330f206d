// frmEditD: the breakdown editor of the item Current_Table, Current_Row, Current_Item. It takes the place
// of the window it was opened from and hides it; the grid shows the breakdown as the view draws it, the same
// floating box as the summary-row editor edits its cells, and every change is recalculated, redrawn and
// written to the data folder's result file at once. "OK" returns to the summary-row editor of the table.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <map>
#include <string>

#include "editor/ui/row_editor.h"
#include "editor/view/price_sheet_view.h"

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;

namespace editor::ui {

class frmMain;

class frmEditD : public QMainWindow {
    Q_OBJECT
  public:
    // `summary`: the summary-row editor it was opened from (hidden while this window is open), or none when
    // the main window opened it.
    frmEditD(frmMain& main, frmEditU* summary, QWidget* parent = nullptr);

    void MSF_T();
    void Move_Line(bool up);
    void Delete_Line();
    void Heading_Left();
    void OK_Click();
    void Cell_Edit_Commit();
    // "データの追加": the insert dialog dlgInsertD, at once.
    void Insert_Click();
    // "代価登録(&D)" / "保存(&O)": the breakdown shown registered in "original.roro" after two prompts.
    void Register_Click();
    // "単価変更(&T)": asks first, then the labour-class dialog. "数量調整(&K)": KPer_Scope 0, then dlgKPer.
    void mnuBu_Click();
    void mnuTKin_Click();
    // The percentage applied to this item, then the redraw (dlg_kper.cpp).
    void KPer_Calc(double percentage);

    QAction* Menu(const std::string& name) const;
    const Edit_Grid& Grid() const { return view_.grid; }

    QTableWidget* MSFlexGrid1 = nullptr;
    QLineEdit* Text1 = nullptr;
    std::array<QLineEdit*, 4> Text2{};
    QLineEdit* txtJoken = nullptr;
    QLineEdit *txtGKin = nullptr, *txtGZei = nullptr, *txtGKei = nullptr;
    QPushButton* OKButton = nullptr;
    QMenu* mnuEdit = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void Build_Controls();
    void Build_Menus();
    void Add_Insert_Menu();
    void Add_Register_Menu();
    void Add_Adjust_Menus();  // "単価変更(&T)" and "数量調整(&K)" (dlg_setb.cpp)
    void Show_View();
    void Set_Current(int line, int column);
    void Tell(const Edit_Outcome& outcome);
    void After_Change(const Edit_Outcome& outcome, int line, int column);
    bool Box_Key(int key);

    frmMain& main_;
    QPointer<frmEditU> summary_;
    Breakdown_View view_;
    Cell_Box cell_box_{nullptr, nullptr};
    std::map<std::string, QAction*, std::less<>> menus_;
    bool drawing_ = false;
    bool closing_ = false;
};

}  // namespace editor::ui
