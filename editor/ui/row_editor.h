// frmEditU: the summary-row editor of one table. It takes the main window's place and hides it; the grid
// shows the table as the view draws it, a borderless box floats over the cell being edited, and every
// change is recalculated, redrawn and written to the data folder's result file at once. "OK" shows the
// main window again.
#pragma once

#include <QMainWindow>
#include <QString>
#include <map>
#include <string>

#include "editor/ui/grid_editor_parts.h"
#include "editor/view/row_editor_view.h"

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;

namespace editor::ui {

class frmMain;

class frmEditU : public QMainWindow {
    Q_OBJECT
  public:
    explicit frmEditU(frmMain& main, QWidget* parent = nullptr);

    // Lays the grid out afresh and fills it (the view, then the write, read-back and recalculation).
    void MSF_T();
    // The commands of the menu.
    void Move_Item(bool up);
    void Delete_Item();
    void Row_Line_Shading();
    void Grid_DblClick();
    void OK_Click();
    // "データの追加": the insert dialog dlgInsertU, shown once the menu's event has returned.
    void Insert_Click();
    // "数量調整(&K)": KPer_Scope 1, then dlgKPer; the percentage applied to this table, then the redraws.
    void mnuTKin_Click();
    void KPer_Calc(double percentage);
    // The take-back of the floating box into the model.
    void Cell_Edit_Commit();

    QAction* Menu(const std::string& name) const;
    const Edit_Grid& Grid() const { return view_.grid; }

    QTableWidget* MSFlexGrid1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit *txtGName = nullptr, *txtGKin = nullptr, *txtGZei = nullptr, *txtGKei = nullptr;
    QPushButton* OKButton = nullptr;
    QMenu* mnuEdit = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Activation: the redraw the breakdown editor asked for on its way back.
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void Build_Controls();
    void Build_Menus();
    void Add_Insert_Menu();
    void Add_Adjust_Menus();  // "数量調整(&K)" (dlg_kper.cpp)
    void Show_View();
    void Set_Current(int line, int column);
    void Tell(const Edit_Outcome& outcome);
    void After_Change(const Edit_Outcome& outcome, int line, int column);
    // A key in the floating box: true when it was handled.
    bool Box_Key(int key);
    void Redraw_When_Asked();

    frmMain& main_;
    Row_View view_;
    Cell_Box cell_box_{nullptr, nullptr};
    std::map<std::string, QAction*, std::less<>> menus_;
    bool drawing_ = false;
    bool closing_ = false;
};

}  // namespace editor::ui
