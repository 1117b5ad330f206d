// frmEditU: the summary-row editor of one table, a grid editor in the main window's place. "OK" shows the
// main window again.
#pragma once

#include <QString>

#include "editor/ui/grid_editor_parts.h"
#include "editor/view/row_editor_view.h"

class QLineEdit;

namespace editor::ui {

class frmMain;

class frmEditU : public Grid_Editor {
    Q_OBJECT
  public:
    explicit frmEditU(frmMain& main, QWidget* parent = nullptr);

    // The commands of the menu.
    void Move_Item(bool up);
    void Delete_Item();
    void Grid_DblClick();
    void OK_Click();
    // "データの追加": the insert dialog dlgInsertU, shown once the menu's event has returned.
    void Insert_Click();
    // "数量調整(&K)": KPer_Scope 1, then dlgKPer; the percentage applied to this table, then the redraws.
    void mnuTKin_Click();
    void KPer_Calc(double percentage);
    bool Cell_Edit_Commit() override;

    const Edit_Grid& Grid() const { return view_.grid; }

    QLineEdit* txtGName = nullptr;

  protected:
    // Activation: the redraw the breakdown editor asked for on its way back.
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void Build_Controls();
    void Build_Menus();
    void Add_Adjust_Menus();  // "数量調整(&K)" (dlg_kper.cpp)
    void Draw_View() override;
    void Show_View() override;
    void Fit_Columns() override;
    void Redraw_When_Asked();

    Row_View view_;
};

}  // namespace editor::ui
