#include "platform/desktop/cell_box.h"

#include <QLineEdit>
#include <QPalette>
#include <QTableWidget>

namespace valkaro::platform {

QLineEdit* Cell_Box::Build(QTableWidget* grid, const QString& name, QObject* filter,
                           const Cell_Box_Look& look) {
    auto* box = new QLineEdit(grid->viewport());
    box->setObjectName(name);
    box->setFrame(look.framed);
    if (look.back) {
        QPalette palette = box->palette();
        palette.setColor(QPalette::Base, *look.back);
        box->setPalette(palette);
    }
    box->hide();
    box->installEventFilter(filter);
    return box;
}

bool Cell_Box::Open(const QString& text) {
    const int row = grid_->currentRow(), column = grid_->currentColumn();
    if (row < 0 || column < 0) return false;
    row_ = row;
    column_ = column;
    box_->setText(text);
    box_->setCursorPosition(box_->text().size());
    // The cell's place whether or not it holds an item yet.
    box_->setGeometry(grid_->visualRect(grid_->model()->index(row, column)));
    box_->show();
    box_->raise();
    box_->setFocus();
    return true;
}

bool Cell_Box::Is_Open() const {
    // Shown by Open and hidden by Close, whether or not its window is on screen just now (minimized).
    return !box_->isHidden();
}

void Cell_Box::Close() {
    box_->hide();
}

QTableWidgetItem* Cell_Box::Item() const {
    if (row_ < 0 || column_ < 0 || row_ >= grid_->rowCount() || column_ >= grid_->columnCount()) return nullptr;
    QTableWidgetItem* item = grid_->item(row_, column_);
    if (!item) {
        item = new QTableWidgetItem;
        grid_->setItem(row_, column_, item);
    }
    return item;
}

}  // namespace valkaro::platform
