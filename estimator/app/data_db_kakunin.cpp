/*
 * Shows a three-column grid whose code and name cells are edited through one text box laid over
 * the current cell. A double click opens the box with the cell's text; Enter, or a move to another
 * cell, puts the typed text into the cell in full-width form, and Escape drops it. The typed text
 * lives in the grid alone, as the three buttons do nothing but close the form.
 */
#include "estimator/app/data_db_kakunin.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "estimator/app/core/db_settings.h"
#include "estimator/app/twips.h"
#include "platform/desktop/area_window.h"
#include "platform/desktop/flex_grid_cells.h"

namespace valkaro::app {

Data_DB_kakunin::Data_DB_kakunin(QWidget* parent) : QWidget(parent) {
    setWindowTitle("登録変更");
    // 999 rows of which the first is the fixed heading row; the first column is fixed too.
    MSFlexGrid1 = new QTableWidget(998, 3, this);
    platform::Use_Flex_Grid_Cells(*MSFlexGrid1);
    MSFlexGrid1->setObjectName("MSFlexGrid1");
    MSFlexGrid1->setHorizontalHeaderLabels({"NO", "コード", "名称"});
    MSFlexGrid1->verticalHeader()->hide();
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    const int widths[3] = {600, 800, 3000};
    // The widths are in twips: the columns take 600 + 800 + 3000 = 4400 of the 4750 given to the
    // grid, which leaves 350 for what stands beside them, such as the scroll bar.
    for (int c = 0; c < 3; ++c) MSFlexGrid1->setColumnWidth(c, Px(widths[c]));
    MSFlexGrid1->setFixedWidth(Px(4750));
    for (int r = 0; r < MSFlexGrid1->rowCount(); ++r) {
        auto* fixed = new QTableWidgetItem;
        fixed->setTextAlignment(Qt::AlignCenter);
        // Enabled without the selectable or editable flag, so the number column behaves as a fixed
        // heading.
        fixed->setFlags(Qt::ItemIsEnabled);
        fixed->setBackground(palette().button());
        MSFlexGrid1->setItem(r, 0, fixed);
    }
    connect(MSFlexGrid1, &QTableWidget::cellDoubleClicked, this, [this] { MSFlexGrid1_DblClick(); });
    Txtcell = platform::Cell_Box::Build(MSFlexGrid1, "Txtcell", this);
    cell_box_ = platform::Cell_Box(MSFlexGrid1, Txtcell);
    // A click on another cell enters what was typed into the cell it was typed in, as the price grids do.
    connect(MSFlexGrid1, &QTableWidget::currentCellChanged, this, [this] {
        // After Enter or Escape the box is closed already, and moving on must not enter its old
        // text again.
        if (cell_box_.Is_Open()) Enter_Typed();
    });

    auto* buttons = new QHBoxLayout;
    for (const char* caption : {"削除", "ＯＫ(登録)", "キャンセル"}) {
        auto* b = new QPushButton(caption, this);
        // Each button only closes the form: nothing is stored or deleted.
        connect(b, &QPushButton::clicked, this, [this] { platform::Close_With_Frame(this); });
        buttons->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MSFlexGrid1);
    layout->addLayout(buttons);
}

void Data_DB_kakunin::MSFlexGrid1_DblClick() {
    const int row = MSFlexGrid1->currentRow(), column = MSFlexGrid1->currentColumn();
    if (row < 0 || column < 1) return;  // the fixed column is not edited
    QTableWidgetItem* item = MSFlexGrid1->item(row, column);
    // A cell that has never been filled may have no item, and opens as empty text.
    cell_box_.Open(item ? item->text() : QString());
}

void Data_DB_kakunin::Enter_Typed() {
    // The text is read before the box is closed. The target comes from the box and not from the
    // grid's current cell, which is already the new one when currentCellChanged leads here.
    const QString wide = QString::fromStdString(Full_Width(Txtcell->text().toStdString()));
    cell_box_.Close();
    if (QTableWidgetItem* item = cell_box_.Item()) item->setText(wide);
}

bool Data_DB_kakunin::eventFilter(QObject* watched, QEvent* e) {
    if (watched == Txtcell && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Returning true after Enter or Escape keeps the key from the line edit and from the
            // form behind it.
            Enter_Typed();
            return true;
        }
        if (key == Qt::Key_Escape) {
            cell_box_.Close();
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

}  // namespace valkaro::app
