// The box laid over a grid's cell while it is edited: a line box on the grid's viewport, hidden until a cell
// is opened, its keys sent to the window that owns the grid, which decides what Enter and Escape do. The
// nimboEdit grid editors and Valkaro's price grids share it; they differ only in its look.
#pragma once

#include <QColor>
#include <QString>
#include <optional>

class QLineEdit;
class QObject;
class QTableWidget;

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
    // focus. False (the box left as it is) when the grid has no current cell.
    bool Open(const QString& text);
    bool Is_Open() const;
    void Close();

    QTableWidget* Grid() const { return grid_; }
    QLineEdit* Box() const { return box_; }

  private:
    QTableWidget* grid_ = nullptr;
    QLineEdit* box_ = nullptr;
};

}  // namespace valkaro::platform
