// The box laid over a grid's cell while it is edited: a line box on the grid's viewport, hidden until a cell
// is opened, its keys sent to the window that owns the grid, which decides what Enter and Escape do. The
// nimboEdit grid editors and Valkaro's price and code grids share it; they differ only in its look. The box
// keeps the cell it was opened on: what was typed goes there, wherever the current cell has moved since (a
// click on another cell moves it before the grid says it moved).
#pragma once

#include <QColor>
#include <QString>
#include <optional>

class QLineEdit;
class QObject;
class QTableWidget;
class QTableWidgetItem;

namespace valkaro::platform {

// How the box looks: a plain line box, or one without a frame in a back colour of its own.
struct Cell_Box_Look {
    bool framed = true;
    std::optional<QColor> back;
};

class Cell_Box {
  public:
    Cell_Box() = default;
    Cell_Box(QTableWidget* grid, QLineEdit* box) : grid_(grid), box_(box) {}

    // The box itself on `grid`'s viewport, named `name`, hidden, its keys sent to `filter`.
    static QLineEdit* Build(QTableWidget* grid, const QString& name, QObject* filter,
                            const Cell_Box_Look& look = {});

    // Shows the box over the grid's current cell holding `text`, the cursor after it, and gives it the
    // focus; that cell is the box's until it closes. False (the box left as it is) when the grid has no
    // current cell.
    bool Open(const QString& text);
    bool Is_Open() const;
    void Close();

    // The cell the box was opened on (-1 when it never was), and its item, made when it has none yet.
    int Row() const { return row_; }
    int Column() const { return column_; }
    QTableWidgetItem* Item() const;

    QTableWidget* Grid() const { return grid_; }
    QLineEdit* Box() const { return box_; }

  private:
    QTableWidget* grid_ = nullptr;
    QLineEdit* box_ = nullptr;
    int row_ = -1, column_ = -1;
};

}  // namespace valkaro::platform
