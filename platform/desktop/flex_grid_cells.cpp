#include "platform/desktop/flex_grid_cells.h"

#include <QAbstractItemView>
#include <algorithm>
#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>

namespace valkaro::platform {
namespace {

// One pixel of a cell's width is its grid line.
constexpr int Grid_Line = 1;

class Flex_Cell_Delegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        const QString text = cell.text;
        cell.text.clear();
        const QWidget* view = cell.widget;
        QStyle* style = view ? view->style() : QApplication::style();
        // Background, selection and focus as the style draws them; the text is ours.
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, view);
        if (text.isEmpty()) return;
        const QPalette::ColorGroup group = !(cell.state & QStyle::State_Enabled) ? QPalette::Disabled
                                           : (cell.state & QStyle::State_Active) ? QPalette::Active
                                                                                 : QPalette::Inactive;
        const QPalette::ColorRole role =
            cell.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text;
        painter->save();
        painter->setFont(cell.font);
        painter->setPen(cell.palette.color(group, role));
        // A text that is only just narrower than the cell gives up the margins it has no room for.
        const QString shown = Flex_Cell_Text(cell.fontMetrics, text, cell.rect.width() + Grid_Line);
        const int spare = cell.rect.width() - cell.fontMetrics.horizontalAdvance(shown);
        const int margin = std::clamp(spare / 2, 0, Flex_Cell_Margin);
        painter->drawText(cell.rect.adjusted(margin, 0, -margin, 0), static_cast<int>(cell.displayAlignment),
                          shown);
        painter->restore();
    }
};

}  // namespace

QString Flex_Cell_Text(const QFontMetrics& metrics, const QString& text, int column_width) {
    const int room = std::max(0, column_width - Grid_Line);
    if (metrics.horizontalAdvance(text) <= room) return text;
    // Blanks at the end are not seen: they take no room ("主任技師　" in a column that holds its four
    // characters).
    QString seen = text;
    while (!seen.isEmpty() && (seen.back() == u' ' || seen.back() == u'\u3000')) seen.chop(1);
    return metrics.elidedText(seen, Qt::ElideRight, room);
}

void Use_Flex_Grid_Cells(QAbstractItemView& grid) { grid.setItemDelegate(new Flex_Cell_Delegate(&grid)); }

bool Uses_Flex_Grid_Cells(const QAbstractItemView& grid) {
    return dynamic_cast<const Flex_Cell_Delegate*>(grid.itemDelegate()) != nullptr;
}

void Widen_For_Text(QTableView& grid, int column, const QString& text) {
    const int wanted = grid.fontMetrics().horizontalAdvance(text) + 2 * Flex_Cell_Margin + 1;  // and the line
    if (grid.columnWidth(column) < wanted) grid.setColumnWidth(column, wanted);
}

}  // namespace valkaro::platform
