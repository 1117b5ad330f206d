// What the two grid editors (frmEditU and frmEditD) share: the grid and its floating box, the amount boxes
// and "OK" button along the bottom, the menu entries, the alternate-line shading and the keys of the grid
// and of the box.
#pragma once

#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "editor/view/editor_grid.h"
#include "platform/desktop/cell_box.h"

class QAction;
class QEvent;
class QLineEdit;
class QMenu;
class QMenuBar;
class QObject;
class QPushButton;
class QTableWidget;
class QWidget;

namespace editor::ui {

// The floating box "Text1" over the grid's current cell.
using Cell_Box = valkaro::platform::Cell_Box;

// The header lines of both grids, which are never edited.
constexpr int Grid_Fixed_Lines = 2;

// The edit grid "MSFlexGrid1" at (15, 40), 830 wide, its keys sent to `filter`.
QTableWidget* Build_Edit_Grid(QWidget* client, int lines, int columns, int height, QObject* filter);
// The floating box "Text1" over the grid's cells: no frame, back colour RGB (255, 248, 236), hidden, its keys
// sent to `filter`.
QLineEdit* Build_Grid_Box(QTableWidget* grid, QObject* filter);
// Opens the box over the current cell: with the typed text alone, or (none typed) the cell's text. A typed
// text the box refuses (a double quote) is told and opens nothing.
void Open_Cell_Box(Cell_Box& cell_box, const QString& typed);

// The amounts "txtGKin", "txtGZei", "txtGKei" with their labels, and "OKButton", along the bottom.
struct Grid_Totals {
    QLineEdit *txtGKin = nullptr, *txtGZei = nullptr, *txtGKei = nullptr;
    QPushButton* OKButton = nullptr;
};
Grid_Totals Build_Grid_Totals(QWidget* client);

// Columns `first` to `last` of `grid` made wide enough for their widest text, never narrower than they are:
// a large amount or a long remark is shown whole, the grid scrolling sideways when it must.
void Widen_To_Texts(QTableWidget* grid, int first, int last);

// Adds the entry `name` (caption `caption`) to `menu`, running `slot` in `owner`'s name, and keeps it in
// `menus` under its name.
QAction* Add_Grid_Menu(QObject* owner, QMenu* menu, std::map<std::string, QAction*, std::less<>>& menus,
                       const char* name, const char* caption, std::function<void()> slot);
// The menu bar's "OK(&O)" ("mnuOK"), kept in `menus` too.
QAction* Add_Grid_OK_Menu(QObject* owner, QMenuBar* bar, std::map<std::string, QAction*, std::less<>>& menus,
                          std::function<void()> slot);

// The alignment of a grid cell as the view gives it.
Qt::Alignment Cell_Alignment(Cell_Align align);

// "行罫線": shades every other line below the header, or takes the shading off again.
void Shade_Alternate_Lines(QTableWidget* grid);

// What a redraw of an editor grid keeps: its current cell and its vertical scroll position, so that the
// next click at the same place hits the same line.
struct Grid_Place {
    Cell_Place cell;
    int scroll = 0;
};
Grid_Place Grid_Place_Of(const QTableWidget* grid);
// After the redraw, with the current cell set again: the scroll position as it was; the current cell is
// brought into view only when the redraw left it out of view.
void Grid_Scroll_Back(QTableWidget* grid, const Grid_Place& place);

// The move a key in the floating box asks for (Enter, Tab, Up, Down), or none.
std::optional<Cell_Key> Box_Move_Key(int key);
// Escape and Tab in the floating box are the box's own, not shortcuts: true when `event` was one.
bool Box_Shortcut_Override(QEvent* event);
// A key on the grid: F2, or a typed character, opens the box; an input-method key opens it on the cell's
// text and goes on in the box. True when handled.
bool Grid_Key_Opens_Box(QEvent* event, Cell_Box& cell_box, QLineEdit* box);

}  // namespace editor::ui
