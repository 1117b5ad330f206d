// The shared grid of the price masters.
#include "estimator/calc/forms/price_grid_form.h"
#include "estimator/calc/price_files.h"
#include "platform/desktop/flex_grid_cells.h"
#include "platform/desktop/number_box.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <algorithm>

namespace valkaro::calc {

Price_Grid_Form::Price_Grid_Form(Global_Block& g, Price_Dialogs& dialogs, const QStringList& captions,
                                 const QString& caption, const QString& close_title, QWidget* parent)
    : QWidget(parent), g_(g), dialogs_(dialogs), path_(g.Price_File_Name), close_title_(close_title) {
    setWindowTitle(caption);
    tankagrid = new QTableWidget(this);
    platform::Use_Flex_Grid_Cells(*tankagrid);
    tankagrid->setObjectName("tankagrid");
    tankagrid->setColumnCount(captions.size() + 1);
    tankagrid->horizontalHeader()->hide();
    tankagrid->verticalHeader()->hide();
    tankagrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A flex grid's proportions: rows one line high, columns of about 1080 twips, a narrow row-number column.
    tankagrid->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    tankagrid->horizontalHeader()->setDefaultSectionSize(72);
    tankagrid->setColumnWidth(0, 40);
    Txtcell = platform::Cell_Box::Build(tankagrid, "Txtcell", this);
    cell_box_ = platform::Cell_Box(tankagrid, Txtcell);
    connect(tankagrid, &QTableWidget::cellDoubleClicked, this, [this] { Begin_Edit(); });
    connect(tankagrid, &QTableWidget::currentCellChanged, this, [this] {
        if (cell_box_.Is_Open()) Commit_Edit();
    });
    tankagrid->setRowCount(1);
    for (int c = 0; c < captions.size(); ++c) Set_Cell(0, c + 1, captions[c]);
}

void Price_Grid_Form::Fit_To_Grid(int shown_rows) {
    int width = 2 * tankagrid->frameWidth() + tankagrid->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < tankagrid->columnCount(); ++c) width += tankagrid->columnWidth(c);
    const int height = grid_top_ + 2 * tankagrid->frameWidth() +
                       tankagrid->horizontalScrollBar()->sizeHint().height() +
                       shown_rows * tankagrid->verticalHeader()->defaultSectionSize();
    resize(std::max(width, childrenRect().right() + 1), height);
}

void Price_Grid_Form::Fill_Grid(int rows) {
    tankagrid->setRowCount(rows + 1);
    for (int r = 1; r <= rows; ++r) Set_Cell(r, 0, QString::number(r));
}

void Price_Grid_Form::Set_Cell(int row, int column, const QString& text) {
    auto* item = tankagrid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        tankagrid->setItem(row, column, item);
    }
    item->setText(text);
    if (row == 0 || column == 0) item->setBackground(palette().button());
}

QString Price_Grid_Form::Cell(int row, int column) const {
    const auto* item = tankagrid->item(row, column);
    return item ? item->text() : QString();
}

bool Price_Grid_Form::Cell_Editable(int row, int column) const {
    return row >= 1 && column >= 1;
}

void Price_Grid_Form::Begin_Edit() {
    const int row = tankagrid->currentRow(), column = tankagrid->currentColumn();
    if (!Cell_Editable(row, column)) return;
    cell_box_.Open(Cell(row, column));
}

bool Price_Grid_Form::Commit_Edit() {
    const int row = cell_box_.Row(), column = cell_box_.Column();
    const QString text = Txtcell->text();
    cell_box_.Close();
    if (row < 1 || text == Cell(row, column)) return true;
    // A price column takes what its save can write; anything else is refused here, the cell keeping its text.
    if (Number_Column(column) && !Whole_Number_Cell(text.toStdString())) {
        const QString beyond = QStringLiteral("「%1」は -2147483648 から 2147483647 の範囲で入力して下さい。");
        dialogs_.Warning(this,
                         platform::Number_Text_Kept(text, false) ? beyond.arg(text) : platform::Not_A_Number_Text(text),
                         windowTitle());
        return false;
    }
    Set_Cell(row, column, text);
    // What was typed shows whole (a full-width price is wider than the column's figures).
    platform::Widen_For_Text(*tankagrid, column, text);
    return true;
}

bool Price_Grid_Form::Take_Typed() {
    return !cell_box_.Is_Open() || Commit_Edit();
}

bool Price_Grid_Form::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Txtcell && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Commit_Edit();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            cell_box_.Close();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Price_Grid_Form::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    tankagrid->setGeometry(0, grid_top_, width(), std::max(0, height() - grid_top_));
}

void Price_Grid_Form::Bad_Cell(int row, int column) {
    dialogs_.Warning(this,
                     QStringLiteral("%1 行目の「%2」が数値ではありません：%3")
                         .arg(row)
                         .arg(Cell(0, column), Cell(row, column)),
                     close_title_);
    tankagrid->setCurrentCell(row, column);
}

void Price_Grid_Form::Write_Failed(const std::string& message) {
    dialogs_.Warning(this,
                     QString::fromStdString(path_) + QStringLiteral(" を保存できませんでした。\n") +
                         QString::fromStdString(message),
                     close_title_);
}

void Price_Grid_Form::Written_Notice(const std::string& notice) {
    if (!notice.empty()) dialogs_.Message(this, QString::fromStdString(notice), close_title_);
}

QString Price_Grid_Form::Surplus_Note() const {
    if (surplus_rows_ == 0) return {};
    return QStringLiteral(
               "%1 には、先頭の行数を超える行が %2 "
               "行あります（読んでいません）。保存すると、これらの行はなくなります。")
        .arg(QString::fromStdString(path_))
        .arg(surplus_rows_);
}

bool Price_Grid_Form::Surplus_Dropped_At_Word() {
    if (surplus_rows_ == 0) return true;
    // OK drops rows of the file the grid never showed; Return keeps them, and the grid stays open.
    if (!dialogs_.Ok_Cancel(this, Surplus_Note(), close_title_, Price_Dialogs::Default_Answer::Decline))
        return false;
    surplus_rows_ = 0;
    return true;
}

bool Price_Grid_Form::Save() {
    if (!Take_Typed()) return false;
    if (Row_Count() < 1) return true;
    if (!Surplus_Dropped_At_Word()) return false;
    return Store_And_Write();
}

bool Price_Grid_Form::Save_As(const std::string& path) {
    if (!Take_Typed()) return false;
    // Another file takes nothing from the one read: nothing of that is left out.
    if (path != path_) surplus_rows_ = 0;
    path_ = path;
    if (!Surplus_Dropped_At_Word()) return false;
    return Store_And_Write();
}

void Price_Grid_Form::closeEvent(QCloseEvent* event) {
    // What was typed into the box is in the grid the question is about, as Enter would have put it; a text
    // the cell refuses keeps the grid open, with nothing written.
    if (!Take_Typed()) {
        event->ignore();
        return;
    }
    const QString note = Surplus_Note();
    const QString question =
        QStringLiteral("データを上書きします。") + (note.isEmpty() ? QString() : "\n" + note);
    // キャンセル closes without the grid's entries: Return saves them.
    if (dialogs_.Ok_Cancel(this, question, close_title_, Price_Dialogs::Default_Answer::Accept)) {
        surplus_rows_ = 0;  // the question said so
        if (!Save()) {
            event->ignore();  // a bad cell or a failed write keeps the grid open, so no edit is lost
            return;
        }
    }
    event->accept();
}

}  // namespace valkaro::calc
