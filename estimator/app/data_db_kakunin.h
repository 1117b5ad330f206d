// Data_DB_kakunin ("登録変更"): a grid for a code master (number, code, name) with an edit box laid over
// the cell; what is typed is shown in full-width characters. The grid is neither loaded nor stored.
#pragma once

#include <QWidget>

#include "platform/desktop/cell_box.h"

class QLineEdit;
class QTableWidget;

namespace valkaro::app {

class Data_DB_kakunin : public QWidget {
    Q_OBJECT
  public:
    explicit Data_DB_kakunin(QWidget* parent = nullptr);
    // Lays the edit box over the current cell with the cell's text.
    void MSFlexGrid1_DblClick();
    QTableWidget* MSFlexGrid1 = nullptr;
    QLineEdit* Txtcell = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    // The box's text, in full-width characters, into the cell it was opened on; the box hidden.
    void Enter_Typed();
    platform::Cell_Box cell_box_;
};

}  // namespace valkaro::app
