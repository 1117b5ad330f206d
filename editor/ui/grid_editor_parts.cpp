/*
 * Builds and runs the windows that edit lines in a grid through one text box floating over the
 * current cell. A key in the grid opens the box, each change of its text is copied into the cell,
 * and Enter, Tab, an up or down arrow, a click on another cell or a loss of focus hands the text
 * to Cell_Edit_Commit. MSF_T then draws the grid again, recalculates through the main window and
 * fills the amount boxes. The flag drawing_ keeps the grid's and the box's handlers quiet while
 * the code itself moves the current cell. The grid, the totals and the edit menu have to be built
 * before the window is laid out or drawn.
 */
#include "editor/ui/grid_editor_parts.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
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

#include "editor/ui/editor_dialogs.h"
#include "editor/ui/form_kit.h"
#include "editor/ui/frm_main.h"
#include "editor/ui/row_editor.h"
#include "platform/desktop/flex_grid_cells.h"
#include "platform/desktop/number_box.h"
#include "platform/desktop/text_box.h"

namespace editor::ui {

namespace {

const QColor Box_Colour(255, 248, 236);
const QColor Shading_Colour(214, 232, 207);

}  // namespace

// Qt's own cell editing is switched off, so a cell's text is typed through the floating box alone.
// The filter object sees the grid's keys before the grid does, which is how a key can open that
// box. The width of 830 is only a start: Lay_Out_Width sets it from the window's width.
QTableWidget* Build_Edit_Grid(QWidget* client, int lines, int columns, int height, QObject* filter) {
    auto* grid = new QTableWidget(lines, columns, client);
    grid->setObjectName("MSFlexGrid1");
    valkaro::platform::Use_Flex_Grid_Cells(*grid);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Without this attribute Qt sends the grid no input-method events, and composed text could not
    // open the box.
    grid->setAttribute(Qt::WA_InputMethodEnabled);
    grid->setGeometry(15, 40, 830, height);
    grid->installEventFilter(filter);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    return grid;
}

QLineEdit* Build_Grid_Box(QTableWidget* grid, QObject* filter) {
    return Cell_Box::Build(grid, "Text1", filter, {.framed = false, .back = Box_Colour});
}

// An empty `typed` means the box was asked for without a character, by F2 or by an input method.
// The starting text is worked out by Cell_Edit_Open_Text from the cell's text and the typed one; a
// current cell without an item counts as empty text.
void Cell_Edit_Open(Cell_Box& cell_box, const QString& typed) {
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
    // The boxes are placed from measured text, so a wider font moves them along. With amount boxes
    // of 120, label_x is 58 + 120 + 12 = 190; if the opening part of the label measures 60, tax_x
    // is 256; if the closing part measures 50, total_x is 256 + 120 + 50 + 12 = 438, and the label
    // ends 5 pixels before it.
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
        // The tax box overlaps its label, so it has to lie above the label in the stacking order.
        amount->raise();
    }

    totals.OKButton = new QPushButton("OK", client);
    totals.OKButton->setObjectName("OKButton");
    totals.OKButton->setGeometry(768, 582, 77, 26);
    // Its click takes what the floating box holds, or stops at a refusal.
    valkaro::platform::Takes_Typed_Texts(totals.OKButton);
    return totals;
}

namespace {

// The item delegate keeps this margin on each side of a cell's text.
int Text_Margins(const QTableWidget* grid) {
    // With a style margin of 2 this gives 2 * (2 + 1) + 2 = 8 pixels for both sides together.
    return 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) + 2;
}

}  // namespace

// Columns `first` to `last` inclusive are widened to their longest text and never narrowed; a
// `last` beyond the grid stops at its final column. A cell spanning several columns is passed
// over, as its text has more room than this one column.
void Widen_To_Texts(QTableWidget* grid, int first, int last) {
    const QFontMetrics m = grid->fontMetrics();
    const int margins = Text_Margins(grid);
    for (int c = first; c <= last && c < grid->columnCount(); ++c) {
        int width = grid->columnWidth(c);
        for (int l = 0; l < grid->rowCount(); ++l)
            if (const QTableWidgetItem* item = grid->item(l, c); item && grid->columnSpan(l, c) == 1)
                width = std::max(width, m.horizontalAdvance(item->text()) + margins);
        grid->setColumnWidth(c, width);
    }
}

// The width left for columns is worked out from the line heights instead of being read from the
// viewport, so it holds even before Qt has laid the scroll bar out. Lines adding up to 480 in a
// view 460 high need the bar, and a view 828 wide with a bar of 16 then leaves 812.
int Grid_View_Width(const QTableWidget* grid) {
    int lines = 0;
    for (int l = 0; l < grid->rowCount(); ++l) lines += grid->rowHeight(l);
    const QSize view = grid->maximumViewportSize();
    const bool scrolls = lines > view.height() && grid->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
    return view.width() - (scrolls ? grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid) : 0);
}

// The text column gives up what the columns up to `amount` have too much, but does not go below
// `least`. If they add up to 900 in a view of 812, the excess is 88: a text column of 200 becomes
// 112, or stays at 120 when `least` is 120, and the last 8 pixels then remain out of view.
void Keep_Amounts_In_View(QTableWidget* grid, int text, int least, int amount) {
    int right = 0;
    for (int c = 0; c <= amount; ++c)
        if (!grid->isColumnHidden(c)) right += grid->columnWidth(c);
    const int over = right - Grid_View_Width(grid);
    if (over <= 0) return;
    grid->setColumnWidth(text, std::max(least, grid->columnWidth(text) - over));
    const QFontMetrics m = grid->fontMetrics();
    for (int l = 0; l < grid->rowCount(); ++l) {
        QTableWidgetItem* item = grid->item(l, text);
        // A tooltip already on the cell is kept; only a text that the narrowed column cuts off
        // gets its full wording as one.
        if (!item || grid->columnSpan(l, text) != 1 || !item->toolTip().isEmpty()) continue;
        if (m.horizontalAdvance(item->text()) + Text_Margins(grid) > grid->columnWidth(text))
            item->setToolTip(item->text());
    }
}

// The menu owns the action, while `owner` bounds the connection: once it is destroyed, the slot is
// no longer called. The action is filed under `name`, and a second one of the same name would
// replace the first in the map.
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

// Left leaves the switch for the common return, so there is no default case to hide an alignment
// added later from the compiler's warning.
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

// The scroll position goes back first and the current cell is brought into view after it, which
// moves the grid only if that cell is outside. In the other order the restored position could push
// the current cell out of sight again.
void Grid_Scroll_Back(QTableWidget* grid, const Grid_Place& place) {
    grid->verticalScrollBar()->setValue(place.scroll);
    if (const QModelIndex current = grid->currentIndex(); current.isValid())
        grid->scrollTo(current, QAbstractItemView::EnsureVisible);
}

// No value means the key belongs to the box itself, such as a letter or the left arrow. Escape is
// not among the moves because Box_Key deals with it before asking here.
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

// Qt sends this event before it tries a key as a shortcut. Accepting it makes Escape and Tab
// arrive as ordinary key presses, which Box_Key needs to see.
bool Box_Shortcut_Override(QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Escape && key != Qt::Key_Tab) return false;
    event->accept();
    return true;
}

// True means the event is used up and the grid must not handle it as well. Keys without a text,
// such as the arrows, stay with the grid, and Tab, Backtab and Delete are named because they can
// carry one.
bool Grid_Key_Opens_Box(QEvent* event, Cell_Box& cell_box, QLineEdit* box) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F2) {
            Cell_Edit_Open(cell_box, QString());
            return true;
        }
        const QString text = key->text();
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Delete ||
            text.isEmpty())
            return false;
        Cell_Edit_Open(cell_box, text);
        return true;
    }
    if (event->type() == QEvent::InputMethod) {
        // An input-method key opens the box on the cell's text; the composition goes on in the box.
        Cell_Edit_Open(cell_box, QString());
        // The event that began the composition was sent to the grid, so it is passed on; otherwise
        // the start of the composed text would be lost.
        QApplication::sendEvent(box, event);
        return true;
    }
    return false;
}

Grid_Editor::Grid_Editor(frmMain& main, int columns, QWidget* parent)
    : QMainWindow(parent), main_(main), columns_(columns) {
    // An accepted close deletes the window, so nothing may use it afterwards. A close that
    // closeEvent ignores does not delete it.
    setAttribute(Qt::WA_DeleteOnClose);
}

void Grid_Editor::Build_Grid(QWidget* client, int lines, int height, std::function<void()> double_click) {
    MSFlexGrid1 = Build_Edit_Grid(client, lines, columns_, height, this);
    // The menu pointer is read when the menu is asked for, so Build_Edit_Menu may run after
    // Build_Grid.
    connect(MSFlexGrid1, &QTableWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { mnuEdit->exec(MSFlexGrid1->viewport()->mapToGlobal(at)); });
    connect(MSFlexGrid1, &QTableWidget::cellDoubleClicked, this, std::move(double_click));
    // A click on any line, the heading lines included, makes it current: what is typed next goes there. What
    // was typed before the click goes into the cell it was typed in, the clicked cell staying current.
    connect(MSFlexGrid1, &QTableWidget::currentCellChanged, this, [this] {
        // Set_Current raises drawing_ around its own moves; without this test, placing the current
        // cell from code would commit an open box.
        if (drawing_) return;
        if (cell_box_.Is_Open()) Cell_Edit_Commit();
    });

    Text1 = Build_Grid_Box(MSFlexGrid1, this);
    Refuse_Quotes(Text1, main_.Dialogs());
    connect(Text1, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (drawing_) return;
        if (QTableWidgetItem* item = cell_box_.Item()) item->setText(text);
    });
    cell_box_ = Cell_Box(MSFlexGrid1, Text1);
}

void Grid_Editor::Build_Totals(QWidget* client) {
    const Grid_Totals totals = Build_Grid_Totals(client);
    txtGKin = totals.txtGKin;
    txtGZei = totals.txtGZei;
    txtGKei = totals.txtGKei;
    OKButton = totals.OKButton;
}

void Grid_Editor::Build_Edit_Menu(std::function<void(bool up)> move, std::function<void()> remove) {
    auto add = [this](const char* name, const char* caption, std::function<void()> slot) {
        return Add_Grid_Menu(this, mnuEdit, menus_, name, caption, std::move(slot));
    };
    mnuEdit = menuBar()->addMenu("編集(&E)");
    mnuEdit->setObjectName("mnuEdit");
    add("mnuEditRowLine", "行罫線", [this] { Row_Line_Shading(); });
    // This entry only shows a fixed state: it is checked, disabled and has nothing to run.
    QAction* amounts = add("mnuEditKin", "金額表示", [] {});
    amounts->setCheckable(true);
    amounts->setChecked(true);
    amounts->setEnabled(false);
    mnuEdit->addSeparator();
    add("mnuEditRowUp", "↑移動", [move] { move(true); });
    add("mnuEditRowDown", "↓移動", [move] { move(false); });
    mnuEdit->addSeparator();
    QAction* remove_entry = add("mnuEditRowDelete", "行の削除", std::move(remove));
    mnuEdit->setDefaultAction(remove_entry);
}

// Needs Build_Edit_Menu to have run, as the move-up entry is the anchor. Both insertions go
// directly before it, so the new entry ends up between the separator already there and a new one.
void Grid_Editor::Add_Insert_Menu(std::function<void()> insert) {
    QAction* up = Menu("mnuEditRowUp");
    QAction* entry = new QAction("データの追加", mnuEdit);
    entry->setObjectName("mnuEditRowInsert");
    connect(entry, &QAction::triggered, this, std::move(insert));
    mnuEdit->insertAction(up, entry);
    mnuEdit->insertSeparator(up);
    menus_["mnuEditRowInsert"] = entry;
}

QAction* Grid_Editor::Menu(const std::string& name) const {
    auto found = menus_.find(name);
    return found == menus_.end() ? nullptr : found->second;
}

void Grid_Editor::Show_In_Place_Of(const QWidget* before) {
    setGeometry(before->geometry());
    // Qt holds back the resize event of a window not yet shown, so the layout is done by hand here
    // and the first draw finds the grid at its real width.
    Lay_Out_Width();
    MSF_T();
    Text1->hide();
    Set_Current(Grid_Fixed_Lines, 0);
    const Editor_Session& session = main_.Session();
    setWindowTitle(QString::fromStdString(session.settings.Display_Name + " Edit " + session.Data_Path));
    main_.hide();
}

// The order matters: the place is noted before the redraw can disturb it, and painting stays off
// until the lines, the totals and the place are all back.
void Grid_Editor::MSF_T() {
    Editor_Session& session = main_.Session();
    // The estimator's place in the grid stays: the same lines in view, the same cell current.
    const Grid_Place kept = Grid_Place_Of(MSFlexGrid1);
    MSFlexGrid1->setUpdatesEnabled(false);
    Draw_View();
    const Edit_Closing closing = Edit_View_Close(session, [this] { return main_.Recalc(); });
    Show_View();
    txtGKin->setText(QString::fromStdString(closing.totals.txtGKin));
    txtGZei->setText(QString::fromStdString(closing.totals.txtGZei));
    txtGKei->setText(QString::fromStdString(closing.totals.txtGKei));
    Set_Current(kept.cell.line, kept.cell.column);
    Grid_Scroll_Back(MSFlexGrid1, kept);
    MSFlexGrid1->setUpdatesEnabled(true);
    // Messages wait until painting is on again, so that a dialog stands over the finished grid.
    if (!closing.ok)
        main_.Dialogs().Warning(this, QString::fromStdString(closing.message), QString(Not_Editable_Title));
    if (!closing.notice.empty())
        main_.Dialogs().Message(this, QString::fromStdString(closing.notice), QString(Not_Editable_Title));
    main_.Tell_Closing_Notice(this);
}

// MSF_T puts the former cell back, so the first line below the headings is made current after it.
// The grid is shown before it is given the focus, as a hidden widget cannot take it.
void Grid_Editor::Redraw_From_Top() {
    MSFlexGrid1->hide();
    MSF_T();
    MSFlexGrid1->show();
    MSFlexGrid1->setFocus();
    Set_Current(Grid_Fixed_Lines, 0);
}

void Grid_Editor::Row_Line_Shading() {
    const int line = MSFlexGrid1->currentRow(), column = MSFlexGrid1->currentColumn();
    Shade_Alternate_Lines(MSFlexGrid1);
    Set_Current(line, column);
}

// The former value of drawing_ is put back instead of false, so a call made during a redraw does
// not end the redraw's own protection. The place passes through Cell_Within first, because the
// number of lines may have changed since it was noted.
void Grid_Editor::Set_Current(int line, int column) {
    const bool was = drawing_;
    drawing_ = true;
    const Cell_Place place = Cell_Within({line, column}, MSFlexGrid1->rowCount(), columns_);
    MSFlexGrid1->setCurrentCell(place.line, place.column, QItemSelectionModel::ClearAndSelect);
    drawing_ = was;
}

void Grid_Editor::Tell(const Edit_Outcome& outcome) {
    if (!outcome.message.empty())
        main_.Dialogs().Message(this, QString::fromStdString(outcome.message),
                                QString::fromStdString(outcome.title));
}

void Grid_Editor::After_Change(const Edit_Outcome& outcome, int line, int column) {
    // The redraw's closing steps recalculate again and tell a failure, once.
    if (outcome.changed) main_.Session().Recalc();
    MSF_T();
    // While Box_Left commits, the focus has already gone where the estimator sent it and must not
    // be pulled back to the grid.
    if (!box_left_) MSFlexGrid1->setFocus();
    // The scroll position is noted after the redraw and before the move, so the view shifts only
    // as far as the new current cell requires.
    const Grid_Place kept = Grid_Place_Of(MSFlexGrid1);
    Set_Current(line, column);
    Grid_Scroll_Back(MSFlexGrid1, kept);
}

// False only when a message was told and nothing changed. A change that also carries a message
// counts as taken, and so does an unchanged cell without one.
bool Grid_Editor::After_Take_Back(const Edit_Outcome& outcome, int line, int column) {
    Tell(outcome);
    After_Change(outcome, line, column);
    // Told and nothing changed: what was typed went nowhere.
    return outcome.changed || outcome.message.empty();
}

bool Grid_Editor::Take_Typed() {
    return !cell_box_.Is_Open() || Cell_Edit_Commit();
}

void Grid_Editor::Lay_Out_Width() {
    // The margins the windows were laid out with: 15 pixels either side of the grid.
    constexpr int Margin = 15;
    MSFlexGrid1->resize(std::max(0, width() - 2 * Margin), MSFlexGrid1->height());
    // QRect::right() is the last pixel inside, hence the 1 added. In a window 860 wide the grid
    // takes 830 and ends at 844, and a button 77 wide goes to 845 - 77 = 768, its place in
    // Build_Grid_Totals.
    OKButton->move(MSFlexGrid1->geometry().right() + 1 - OKButton->width(), OKButton->y());
}

void Grid_Editor::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Lay_Out_Width();
    if (!drawing_) Fit_Columns();
}

void Grid_Editor::closeEvent(QCloseEvent* event) {
    if (!closing_) {
        // Only "OK" closes the window.
        event->ignore();
        return;
    }
    // The main window's figures are brought up to date before this window goes.
    main_.Recalc();
    event->accept();
}

bool Grid_Editor::Box_Key(int key) {
    if (key == Qt::Key_Escape) {
        cell_box_.Close();
        MSFlexGrid1->setFocus();
        return true;
    }
    const std::optional<Cell_Key> move = Box_Move_Key(key);
    if (!move) return false;
    Cell_Edit_Commit();
    // The current cell is read after the commit, since the redraw a commit may cause can change
    // both it and the number of lines.
    const Cell_Place next = Cell_After_Key(*move, {MSFlexGrid1->currentRow(), MSFlexGrid1->currentColumn()},
                                           MSFlexGrid1->rowCount(), columns_, Grid_Fixed_Lines);
    Set_Current(next.line, next.column);
    return true;
}

// Commits the box when the focus moves elsewhere in the window. A menu or another window coming up
// leaves the box open, and a control marked by Takes_Typed_Texts, such as the OK button, takes the
// text itself, so committing here too would do it twice.
void Grid_Editor::Box_Left(Qt::FocusReason reason) {
    if (drawing_ || closing_ || !cell_box_.Is_Open()) return;
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return;
    // The focus has gone where it goes before the box is told it left.
    if (valkaro::platform::Takes_Typed_Texts_Of(QApplication::focusWidget())) return;
    box_left_ = true;
    const bool kept = Cell_Edit_Commit();
    box_left_ = false;
    // A refusal keeps the estimator on the cell, as Enter does.
    if (!kept) MSFlexGrid1->setFocus();
}

// The loss of focus is acted on but not used up, so the box still gets the event and can finish
// its own handling. For a key press Box_Key's answer decides: false lets the box type the
// character.
bool Grid_Editor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text1 && event->type() == QEvent::FocusOut)
        Box_Left(static_cast<QFocusEvent*>(event)->reason());
    if (watched == Text1 && event->type() == QEvent::KeyPress)
        return Box_Key(static_cast<QKeyEvent*>(event)->key());
    if (watched == Text1 && Box_Shortcut_Override(event)) return true;
    if (watched == MSFlexGrid1 &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::InputMethod))
        return Grid_Key_Opens_Box(event, cell_box_, Text1);
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace editor::ui
