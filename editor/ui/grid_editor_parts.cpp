#include "editor/ui/grid_editor_parts.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <algorithm>

#include "editor/ui/form_kit.h"
#include "editor/ui/row_editor.h"
#include "platform/desktop/flex_grid_cells.h"
#include "platform/desktop/text_box.h"

namespace editor::ui {

namespace {

const QColor Box_Colour(255, 248, 236);
const QColor Shading_Colour(214, 232, 207);

}  // namespace

QTableWidget* Build_Edit_Grid(QWidget* client, int lines, int columns, int height, QObject* filter) {
    auto* grid = new QTableWidget(lines, columns, client);
    grid->setObjectName("MSFlexGrid1");
    valkaro::platform::Use_Flex_Grid_Cells(*grid);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setAttribute(Qt::WA_InputMethodEnabled);
    grid->setGeometry(15, 40, 830, height);
    grid->installEventFilter(filter);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    return grid;
}

QLineEdit* Build_Grid_Box(QTableWidget* grid, QObject* filter) {
    return Cell_Box::Build(grid, "Text1", filter, {.framed = false, .back = Box_Colour});
}

void Open_Cell_Box(Cell_Box& cell_box, const QString& typed) {
    // The key that opens the box is typed into it: a quote the box refuses leaves the cell as it was.
    if (valkaro::platform::Quote_Refused(cell_box.Box(), typed)) return;
    const QTableWidget* grid = cell_box.Grid();
    const QTableWidgetItem* item = grid->currentItem();
    const QString cell = item ? item->text() : QString();
    cell_box.Open(QString::fromStdString(Cell_Edit_Open_Text(cell.toStdString(), typed.toStdString())));
}

Grid_Totals Build_Grid_Totals(QWidget* client) {
    Grid_Totals totals;
    // Each amount box holds the largest amount an estimate can show, yen sign and fifteen digits grouped.
    const QFontMetrics m(client->font());
    const int amount = std::max(120, m.horizontalAdvance(QString::fromUtf8("¥999,999,999,999,999")) + 16);
    auto* lblKin0 = new QLabel("金額", client);
    lblKin0->setObjectName("lblKin(0)");
    lblKin0->setGeometry(15, 582, 40, 24);
    totals.txtGKin = new QLineEdit(client);
    totals.txtGKin->setObjectName("txtGKin");
    totals.txtGKin->setGeometry(58, 582, amount, 24);
    // The tax box stands in the blanks of its label, the total box right after the label.
    const int label_x = 58 + amount + 12;
    const int tax_x = label_x + m.horizontalAdvance(QString::fromUtf8("（消費税")) + 6;
    const int total_x = tax_x + amount + m.horizontalAdvance(QString::fromUtf8("） 合計")) + 12;
    auto* lblKin1 = new Gap_Label("（消費税　　　　　　　　） 合計", client);
    lblKin1->setObjectName("lblKin(1)");
    lblKin1->setGeometry(label_x, 582, total_x - 5 - label_x, 24);
    totals.txtGZei = new QLineEdit(client);
    totals.txtGZei->setObjectName("txtGZei");
    totals.txtGZei->setGeometry(tax_x, 582, amount, 24);
    totals.txtGKei = new QLineEdit(client);
    totals.txtGKei->setObjectName("txtGKei");
    totals.txtGKei->setGeometry(total_x, 582, amount, 24);
    for (QLineEdit* amount : {totals.txtGKin, totals.txtGZei, totals.txtGKei}) {
        amount->setReadOnly(true);
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QPalette grey = amount->palette();
        grey.setColor(QPalette::Text, QColor(128, 128, 128));
        amount->setPalette(grey);
        amount->raise();
    }

    totals.OKButton = new QPushButton("OK", client);
    totals.OKButton->setObjectName("OKButton");
    totals.OKButton->setGeometry(768, 582, 77, 26);
    return totals;
}

void Widen_To_Texts(QTableWidget* grid, int first, int last) {
    const QFontMetrics m = grid->fontMetrics();
    // The item delegate keeps this margin on each side of a cell's text.
    const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) + 2;
    for (int c = first; c <= last && c < grid->columnCount(); ++c) {
        int width = grid->columnWidth(c);
        for (int l = 0; l < grid->rowCount(); ++l)
            if (const QTableWidgetItem* item = grid->item(l, c))
                width = std::max(width, m.horizontalAdvance(item->text()) + margins);
        grid->setColumnWidth(c, width);
    }
}

QAction* Add_Grid_Menu(QObject* owner, QMenu* menu, std::map<std::string, QAction*, std::less<>>& menus,
                       const char* name, const char* caption, std::function<void()> slot) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    QObject::connect(action, &QAction::triggered, owner, std::move(slot));
    menus[name] = action;
    return action;
}

QAction* Add_Grid_OK_Menu(QObject* owner, QMenuBar* bar, std::map<std::string, QAction*, std::less<>>& menus,
                          std::function<void()> slot) {
    QAction* ok = bar->addAction("OK(&O)");
    ok->setObjectName("mnuOK");
    QObject::connect(ok, &QAction::triggered, owner, std::move(slot));
    menus["mnuOK"] = ok;
    return ok;
}

Qt::Alignment Cell_Alignment(Cell_Align align) {
    switch (align) {
        case Cell_Align::Centre:
            return Qt::AlignCenter;
        case Cell_Align::Right:
            return Qt::AlignRight | Qt::AlignVCenter;
        case Cell_Align::Left:
            break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

void Shade_Alternate_Lines(QTableWidget* grid) {
    for (int l = Grid_Fixed_Lines + 1; l < grid->rowCount(); l += 2) {
        for (int c = 0; c < grid->columnCount(); ++c) {
            QTableWidgetItem* item = grid->item(l, c);
            if (!item) continue;
            const bool plain = item->background().style() == Qt::NoBrush;
            item->setBackground(plain ? QBrush(Shading_Colour) : QBrush());
        }
    }
}

Grid_Place Grid_Place_Of(const QTableWidget* grid) {
    return {{grid->currentRow(), grid->currentColumn()}, grid->verticalScrollBar()->value()};
}

void Grid_Scroll_Back(QTableWidget* grid, const Grid_Place& place) {
    grid->verticalScrollBar()->setValue(place.scroll);
    if (const QModelIndex current = grid->currentIndex(); current.isValid())
        grid->scrollTo(current, QAbstractItemView::EnsureVisible);
}

std::optional<Cell_Key> Box_Move_Key(int key) {
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return Cell_Key::Enter;
        case Qt::Key_Tab:
            return Cell_Key::Tab;
        case Qt::Key_Up:
            return Cell_Key::Up;
        case Qt::Key_Down:
            return Cell_Key::Down;
        default:
            return std::nullopt;
    }
}

bool Box_Shortcut_Override(QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Escape && key != Qt::Key_Tab) return false;
    event->accept();
    return true;
}

bool Grid_Key_Opens_Box(QEvent* event, Cell_Box& cell_box, QLineEdit* box) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F2) {
            Open_Cell_Box(cell_box, QString());
            return true;
        }
        const QString text = key->text();
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Delete ||
            text.isEmpty())
            return false;
        Open_Cell_Box(cell_box, text);
        return true;
    }
    if (event->type() == QEvent::InputMethod) {
        // An input-method key opens the box on the cell's text; the composition goes on in the box.
        Open_Cell_Box(cell_box, QString());
        QApplication::sendEvent(box, event);
        return true;
    }
    return false;
}

}  // namespace editor::ui
