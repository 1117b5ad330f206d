/*
 * Lays headings over the columns of a grid and ties each to a control beneath it. Head_Columns
 * does this in one pass over a grid whose controls are already in place, since it reads the row
 * below for spans. Heading_Grid is filled in steps: Columns comes first and sizes first_, Put then
 * notes in it the first control of a column, and Finish ties the pairs.
 */
#include "platform/desktop/heading_grid.h"

#include <QLabel>

#include "platform/desktop/desktop.h"

namespace valkaro::platform {

namespace {

bool Fixed_Width(const QWidget* w) {
    return w->minimumWidth() == w->maximumWidth();
}

// The columns that the item at (row, column) spans; 1 when the cell is empty.
int Column_Span(QGridLayout& grid, int row, int column) {
    QLayoutItem* item = grid.itemAtPosition(row, column);
    if (!item) return 1;
    int r = 0, c = 0, rows = 1, columns = 1;
    grid.getItemPosition(grid.indexOf(item), &r, &c, &rows, &columns);
    return columns;
}

}  // namespace

std::vector<QLabel*> Head_Columns(QGridLayout& grid, int row, int first_column,
                                  std::initializer_list<const char*> headings) {
    std::vector<QLabel*> made;
    int column = first_column;
    for (const char* text : headings) {
        if (*text) {
            const int span = Column_Span(grid, row + 1, column);
            auto* heading = new QLabel(QString::fromUtf8(text), grid.parentWidget());
            heading->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
            grid.addWidget(heading, row, column, 1, span);
            made.push_back(heading);
            if (QLayoutItem* below = grid.itemAtPosition(row + 1, column); below && below->widget())
                Set_Heading(heading, below->widget());
            // A box of fixed width stands in the middle of its column, under the heading.
            for (int r = row + 1; r < grid.rowCount(); ++r) {
                QLayoutItem* item = grid.itemAtPosition(r, column);
                if (item && item->widget() && Fixed_Width(item->widget()))
                    item->setAlignment(Qt::AlignHCenter);
            }
        }
        // Moves on by one for each text, whatever the span: over a control two columns wide, the
        // texts "A", "", "B" put A over both columns and B over the third.
        ++column;
    }
    return made;
}

Heading_Grid::Heading_Grid(QWidget* parent) : parent_(parent) {
    setHorizontalSpacing(2);
    setVerticalSpacing(3);
}

void Heading_Grid::Columns(std::initializer_list<const char*> headings) {
    int column = 0;
    for (const char* text : headings) {
        QLabel* heading = nullptr;
        if (*text) {
            heading = new QLabel(QString::fromUtf8(text), parent_);
            heading->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
            addWidget(heading, Heading_Row, column);
        }
        headings_.push_back(heading);
        ++column;
    }
    first_.assign(headings_.size(), nullptr);
}

void Heading_Grid::Put_Above(int column, int span, QLabel* heading) {
    addWidget(heading, Heading_Row - 1, column, 1, span);
}

void Heading_Grid::Put(int row, int column, QWidget* w, int row_span, int column_span) {
    addWidget(w, Heading_Row + row, column, row_span, column_span,
              column_span == 1 ? Qt::AlignHCenter : Qt::Alignment());
    // First means first put, not topmost, so the order of the calls decides. A control over
    // several columns is not noted, nor is one put before Columns has sized first_.
    if (column_span == 1 && column < static_cast<int>(first_.size()) && !first_[column]) first_[column] = w;
}

void Heading_Grid::Row_Label(int row, const char* text) {
    // Goes past Put, so the label is neither centred nor noted as the first control of column 0.
    addWidget(new QLabel(QString::fromUtf8(text), parent_), Heading_Row + row, 0);
}

void Heading_Grid::Operator(int row, int column, const char* text) {
    auto* op = new QLabel(QString::fromUtf8(text), parent_);
    op->setAlignment(Qt::AlignCenter);
    Put(row, column, op);
}

void Heading_Grid::Finish() {
    for (std::size_t c = 0; c < headings_.size(); ++c)
        if (headings_[c] && first_[c]) Set_Heading(headings_[c], first_[c]);
    // The empty column after the last heading takes the spare width: with five headings in columns
    // 0 to 4, column 5 stretches and the others stay together.
    setColumnStretch(static_cast<int>(headings_.size()), 1);
}

}  // namespace valkaro::platform
