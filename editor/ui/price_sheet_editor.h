// frmEditD: the breakdown editor of the item Current_Table, Current_Row, Current_Item, a grid editor in the
// place of the window it was opened from, which it hides. "OK" returns to the summary-row editor of the
// table.
#pragma once

#include <QPointer>
#include <array>

#include "editor/ui/row_editor.h"
#include "editor/view/price_sheet_view.h"

class QLineEdit;

namespace editor::ui {

class frmMain;

class frmEditD : public Grid_Editor {
    Q_OBJECT
  public:
    // `summary`: the summary-row editor it was opened from (hidden while this window is open), or none when
    // the main window opened it.
    frmEditD(frmMain& main, frmEditU* summary, QWidget* parent = nullptr);

    void Move_Line(bool up);
    void Delete_Line();
    // A heading box left (or Enter in it): the three heading values into the item.
    void Heading_Left();
    void OK_Click();
    bool Cell_Edit_Commit() override;
    // The open box, then a heading typed and not yet left.
    bool Take_Typed() override;
    // "データの追加": the insert dialog dlgInsertD, at once.
    void Insert_Click();
    // "代価登録(&D)" / "保存(&O)": the breakdown shown registered in "original.roro" after two prompts.
    void Register_Click();
    // "単価変更(&T)": asks first, then the labour-class dialog. "数量調整(&K)": KPer_Scope 0, then dlgKPer.
    void mnuBu_Click();
    void mnuTKin_Click();
    // The percentage applied to this item, then the redraw (dlg_kper.cpp).
    void KPer_Calc(double percentage);

    const Edit_Grid& Grid() const { return view_.grid; }

    std::array<QLineEdit*, 4> Text2{};
    QLineEdit* txtJoken = nullptr;

  protected:
    // The heading boxes' leaving, besides the grid's and the box's keys.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Build_Controls();
    void Build_Menus();
    void Add_Register_Menu();
    void Add_Adjust_Menus();  // "単価変更(&T)" and "数量調整(&K)" (dlg_setb.cpp)
    void Draw_View() override;
    void Show_View() override;
    void Fit_Columns() override;
    void Lay_Out_Width() override;
    // False when the heading was refused.
    bool Heading_Commit();

    QPointer<frmEditU> summary_;
    Breakdown_View view_;
};

}  // namespace editor::ui
