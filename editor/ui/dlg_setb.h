// dlgSetB "歩掛（作業区分）": the labour classes of the breakdown open in the breakdown editor, their unit
// prices, and the breakdown's title, base quantity and unit. It starts from the breakdown editor's two
// heading lines; the cells are edited with the same floating box as the grid editors, but the box's text
// only goes back into the cell: the item changes at "OK", the only way out (Esc does nothing), which is
// refused with a message while a price or the base quantity is wrong.
#pragma once

#include <QDialog>
#include <array>

#include "editor/ui/row_editor.h"
#include "editor/view/setb_view.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace editor::ui {

class frmEditD;
class frmMain;

class dlgSetB : public QDialog {
    Q_OBJECT
  public:
    // Loads the dialog from `editor`'s grid and the item Current_Table, Current_Row, Current_Item.
    dlgSetB(frmMain& main, frmEditD& editor);

    // The cells and boxes as they stand.
    Class_Sheet Sheet() const;
    // OK: the classes, prices and heading values into the item, the recalculation and the breakdown
    // editor's redraw; a refusal is said and the dialog stays open with nothing stored.
    void OK_Click();

    std::array<QLineEdit*, 4> Text2{};
    QLabel* Label1_0 = nullptr;
    QTableWidget* MSFlexGrid1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;  // never shown

  public slots:
    void reject() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Build_Controls();
    void Form_Load();
    // The take-back of this dialog: the box's text stays in the cell (it went there as it was typed) and
    // the box is hidden.
    void Take_Back();
    bool Box_Key(int key);

    frmMain& main_;
    frmEditD& editor_;
    Cell_Box cell_box_{nullptr, nullptr};
};

}  // namespace editor::ui
