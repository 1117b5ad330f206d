// What the two grid editors (frmEditU and frmEditD) share: the grid and its floating box, the amount boxes
// and "OK" button along the bottom, the menu entries, the alternate-line shading, the keys of the grid
// and of the box, and the window both are (Grid_Editor): its redraw and what follows each change.
#pragma once

#include <QMainWindow>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "editor/view/editor_grid.h"
#include "platform/desktop/cell_box.h"

class QAction;
class QCloseEvent;
class QEvent;
class QLineEdit;
class QMenu;
class QMenuBar;
class QObject;
class QPushButton;
class QResizeEvent;
class QTableWidget;
class QWidget;

namespace editor::ui {

class frmMain;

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
void Cell_Edit_Open(Cell_Box& cell_box, const QString& typed);

// The amounts "txtGKin", "txtGZei", "txtGKei" with their labels, and "OKButton", along the bottom.
struct Grid_Totals {
    QLineEdit *txtGKin = nullptr, *txtGZei = nullptr, *txtGKei = nullptr;
    QPushButton* OKButton = nullptr;
};
Grid_Totals Build_Grid_Totals(QWidget* client);

// Columns `first` to `last` of `grid` made wide enough for their widest text, never narrower than they are:
// a large amount or a long remark is shown whole, the grid scrolling sideways when it must. A text that
// spreads over the empty cells beside it (a span) asks nothing of its first column.
void Widen_To_Texts(QTableWidget* grid, int first, int last);

// The width the grid shows its columns in, its vertical scroll bar taken off when its lines need one.
int Grid_View_Width(const QTableWidget* grid);

// Keeps the columns up to `amount` in view without scrolling sideways, where they are wider than the grid
// shows: column `text` (of names) gives up the room it needs, down to `least` pixels, and a text it then
// cuts is shown whole in its cell's tool tip.
void Keep_Amounts_In_View(QTableWidget* grid, int text, int least, int amount);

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

// A grid editor: it takes the place of the window it was opened from and hides the main window; the grid
// shows what the view draws, a borderless box floats over the cell being edited, and every change is
// recalculated, redrawn and written to the data folder's result file at once. Only "OK" closes it.
class Grid_Editor : public QMainWindow {
    Q_OBJECT
  public:
    // Lays the grid out afresh and fills it (the view, then the write, read-back and recalculation); the
    // estimator's place in the grid stays.
    void MSF_T();
    // "行罫線": every other line shaded, or the shading taken off, the current cell kept.
    void Row_Line_Shading();
    // The take-back of the floating box into the model, into the cell the box was opened on; the grid's
    // current cell stays where it is (the one clicked, when a click moved it). False when what it held was
    // refused (told): the model kept its values.
    virtual bool Cell_Edit_Commit() = 0;
    // What was typed and not yet taken back (the open box) goes into the model, as Enter takes it, before a
    // command writes the statement or the window closes. False when it was refused: the command stops and
    // the window stays.
    virtual bool Take_Typed();

    QAction* Menu(const std::string& name) const;

    QTableWidget* MSFlexGrid1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit *txtGKin = nullptr, *txtGZei = nullptr, *txtGKei = nullptr;
    QPushButton* OKButton = nullptr;
    QMenu* mnuEdit = nullptr;

  protected:
    // `columns`: the grid's columns, the last one the hidden key.
    Grid_Editor(frmMain& main, int columns, QWidget* parent);

    // The grid of `lines` lines and `height` pixels with its floating box; a double-click on a cell runs
    // `double_click`.
    void Build_Grid(QWidget* client, int lines, int height, std::function<void()> double_click);
    // The amounts and "OK" along the bottom.
    void Build_Totals(QWidget* client);
    // "編集(&E)": 行罫線, 金額表示 (checked, disabled), ↑移動 and ↓移動 (`move`), 行の削除 (`remove`, the
    // default entry).
    void Build_Edit_Menu(std::function<void(bool up)> move, std::function<void()> remove);
    // "データの追加" (`insert`) between two separators, above "↑移動".
    void Add_Insert_Menu(std::function<void()> insert);
    // The load: the place of `before`, the grid drawn, the box hidden, the first line below the headings
    // current, the caption, the main window hidden.
    void Show_In_Place_Of(const QWidget* before);
    // The controls that follow the window's width: the grid takes all of it between its margins, "OK"
    // stands at its right end. An editor with more of them lays them out too.
    virtual void Lay_Out_Width();
    // The grid's columns as wide as their texts, its amounts kept in view (after each drawing and as the
    // window's width changes).
    virtual void Fit_Columns() = 0;
    // After a quantity adjustment: the grid drawn while hidden, then shown with its first cell current.
    void Redraw_From_Top();
    void Set_Current(int line, int column);
    void Tell(const Edit_Outcome& outcome);
    // After a command: the recalculation when the model changed, the redraw, and `line`, `column` current.
    void After_Change(const Edit_Outcome& outcome, int line, int column);
    // After a take-back: its outcome told, then After_Change. False when the take-back was refused.
    bool After_Take_Back(const Edit_Outcome& outcome, int line, int column);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    frmMain& main_;
    Cell_Box cell_box_{nullptr, nullptr};
    std::map<std::string, QAction*, std::less<>> menus_;
    bool drawing_ = false;
    bool closing_ = false;
    // What a box the focus left holds is being taken: the focus stays where it went.
    bool box_left_ = false;

  private:
    // The view drawn from the session (before the redraw's closing steps), then put into the window.
    virtual void Draw_View() = 0;
    virtual void Show_View() = 0;
    // A key in the floating box: true when it was handled.
    bool Box_Key(int key);
    // The focus left the floating box for `reason`: what it holds is taken back as Enter takes it, so that
    // the amounts it is part of follow at once, and the focus stays where it went. A menu over the box,
    // another window coming up, or a control whose command takes the box itself ("OK") leaves it open.
    void Box_Left(Qt::FocusReason reason);

    int columns_;
};

}  // namespace editor::ui
