/*
 * Shows the summary rows of one table in a grid and turns the estimator's commands into edits of
 * the session. Moving, deleting, inserting and "OK" first take in what is still typed in the cell
 * box and stop when that is refused. The edits themselves are done by the Row_Edit functions,
 * whose outcome is then told or followed by a redraw. Draw_View reads the session into view_ and
 * Show_View copies view_ into the widget, so a command's line number refers to the grid last
 * drawn.
 */
#include "editor/ui/row_editor.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QShowEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>

#include "editor/ui/dlg_insert.h"
#include "editor/ui/form_kit.h"
#include "editor/ui/frm_main.h"
#include "editor/ui/grid_editor_parts.h"
#include "editor/ui/price_sheet_editor.h"

namespace editor::ui {

namespace {

constexpr int Fixed_Lines = Grid_Fixed_Lines;
constexpr int Line_Height_Twips = 350;

// Takes 15 twips to a pixel and drops the rest: a line height of 350 gives 23.
int Twips_To_Pixels(int twips) {
    return twips / 15;
}

}  // namespace

frmEditU::frmEditU(frmMain& main, QWidget* parent) : Grid_Editor(main, Row_Grid_Columns, parent) {
    setObjectName("frmEditU");
    Build_Controls();
    Build_Menus();
    Show_In_Place_Of(&main_);
}

void frmEditU::Build_Controls() {
    auto* client = new QWidget(this);
    client->setObjectName("client");
    setCentralWidget(client);
    const QFont font = Form_Font();
    client->setFont(font);
    resize(861, 624 + menuBar()->sizeHint().height());

    txtGName = new QLineEdit(client);
    txtGName->setObjectName("txtGName");
    txtGName->setReadOnly(true);
    txtGName->setGeometry(15, 8, 400, 24);

    Build_Grid(client, Row_Grid_Lines, 530, [this] { Grid_DblClick(); });
    Build_Totals(client);
    connect(OKButton, &QPushButton::clicked, this, [this] { OK_Click(); });
}

void frmEditU::Build_Menus() {
    Build_Edit_Menu([this](bool up) { Move_Item(up); }, [this] { Delete_Item(); });
    Add_Adjust_Menus();
    Add_Grid_OK_Menu(this, menuBar(), menus_, [this] { OK_Click(); });
    Add_Insert_Menu([this] { Insert_Click(); });
}

void frmEditU::Insert_Click() {
    if (!Take_Typed()) return;
    // Queued, so the dialog's own event loop starts after the menu's handler has returned. With
    // the editor as context object, the call is dropped if the editor is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            dlgInsertU dialog(main_, *this);
            dialog.exec();
        },
        Qt::QueuedConnection);
}

void frmEditU::Draw_View() {
    view_ = Draw_Row_View(main_.Session());
}

void frmEditU::Show_View() {
    // Filling the table makes it emit change signals; the flag stays set until the end of the
    // refill to mark them as the drawing's own.
    drawing_ = true;
    const Edit_Grid& grid = view_.grid;
    MSFlexGrid1->clear();
    MSFlexGrid1->setRowCount(grid.Lines());
    MSFlexGrid1->setColumnCount(Row_Grid_Columns);
    // The last column is filled like the others but kept out of sight.
    MSFlexGrid1->setColumnHidden(Row_Grid_Columns - 1, true);
    const int height = Twips_To_Pixels(Line_Height_Twips);
    const QBrush fixed = palette().button();
    for (int l = 0; l < grid.Lines(); ++l) {
        MSFlexGrid1->setRowHeight(l, height);
        for (int c = 0; c < Row_Grid_Columns; ++c) {
            auto* item = new QTableWidgetItem;
            if (l == 0) {
                item->setText(Row_Grid_Columns_Table[c].heading);
                item->setTextAlignment(Qt::AlignCenter);
            } else {
                const Edit_Cell& cell = grid.Cell(l, c);
                item->setText(Q(cell.text));
                item->setTextAlignment(Cell_Alignment(cell.align));
                if (!cell.tip.empty()) item->setToolTip(Q(cell.tip));
            }
            if (l < Fixed_Lines) item->setBackground(fixed);
            MSFlexGrid1->setItem(l, c, item);
        }
    }
    Fit_Columns();
    // A view without a name leaves the field as it was.
    if (view_.txtGName) txtGName->setText(Q(*view_.txtGName));
    drawing_ = false;
}

void frmEditU::Fit_Columns() {
    // Starting again from the table's widths lets a column shrink back once the long text that
    // widened it is gone.
    for (int c = 0; c < Row_Grid_Columns; ++c)
        MSFlexGrid1->setColumnWidth(c, Twips_To_Pixels(Row_Grid_Columns_Table[c].width_twips));
    Widen_To_Texts(MSFlexGrid1, 0, 7);  // every shown column, 工種 to 備考
    // 単価 and 金額 stay in view: the titles of 内容 give up their room first.
    constexpr int Content = 1, Amount = 6;
    Keep_Amounts_In_View(MSFlexGrid1, Content, Twips_To_Pixels(Row_Grid_Columns_Table[Content].width_twips),
                         Amount);
}

// True when no box is open, so a caller can go on as after an accepted entry.
bool frmEditU::Cell_Edit_Commit() {
    if (!cell_box_.Is_Open()) return true;
    // The text belongs to the cell the box was opened on, which need not be the current one any
    // more; both numbers are read before Close.
    const int line = cell_box_.Row(), column = cell_box_.Column();
    // Where the estimator is: the clicked cell when a click moved it, taken before the box hides (hiding the
    // focused box hands the focus on, which may move the current cell).
    const Cell_Place here{MSFlexGrid1->currentRow(), MSFlexGrid1->currentColumn()};
    const std::string text = S(Text1->text());
    if (QTableWidgetItem* item = cell_box_.Item()) item->setText(Text1->text());
    cell_box_.Close();
    const Edit_Outcome outcome = Row_Edit_Commit(main_.Session(), view_.grid, line, column, text);
    return After_Take_Back(outcome, here.line, here.column);
}

void frmEditU::Move_Item(bool up) {
    if (!Take_Typed()) return;
    // Read after Take_Typed, because taking in an entry may redraw the grid or move the current
    // cell.
    const int line = MSFlexGrid1->currentRow(), column = MSFlexGrid1->currentColumn();
    const Edit_Outcome outcome = Row_Edit_Move(main_.Session(), view_.grid, line, up);
    if (!outcome.redraw) return Tell(outcome);
    After_Change(outcome, up ? line - 1 : line + 1, column);
}

void frmEditU::Delete_Item() {
    if (!Take_Typed()) return;
    const int line = MSFlexGrid1->currentRow(), column = MSFlexGrid1->currentColumn();
    const std::optional<std::string> question = Row_Delete_Question(view_.grid, line);
    // With nothing to ask, the outcome goes to Tell alone and not through After_Change.
    if (!question) return Tell(Row_Edit_Delete(main_.Session(), view_.grid, line));
    // Declining is the default, so a question answered alone at the end of the session keeps the
    // row.
    if (!main_.Dialogs().Yes_No(this, Q(*question), Delete_Title, Editor_Dialogs::Default_Answer::Decline))
        return;
    const Edit_Outcome outcome = Row_Edit_Delete(main_.Session(), view_.grid, line);
    After_Change(outcome, line + 1, column);
}

void frmEditU::Grid_DblClick() {
    const int line = MSFlexGrid1->currentRow();
    MSFlexGrid1->setCurrentCell(line, 0);
    bool open = false;
    const Edit_Outcome outcome = Row_Edit_Open(main_.Session(), view_.grid, line, open);
    Tell(outcome);
    // The breakdown editor is given this editor as its second argument, where a clicked item node
    // passes nullptr.
    if (open) (new frmEditD(main_, this))->show();
}

void frmEditU::OK_Click() {
    if (!Take_Typed()) return;
    // The main window takes over this editor's place and size, unless it is maximized and not
    // minimized; setting a geometry then would disturb the maximized state.
    if (!main_.isMaximized() || main_.isMinimized()) main_.setGeometry(geometry());
    main_.FileOpen_View();
    // Set before close(), which delivers the close event before it returns.
    closing_ = true;
    close();
    main_.show();
}

void frmEditU::Redraw_When_Asked() {
    std::string& flag = main_.Session().Summary_Redraw_Flag;
    if (flag != "open") return;
    // Reset before the redraw: being shown and being activated can both arrive for one return, and
    // the second then finds nothing to do.
    flag = "close";
    MSF_T();
}

void frmEditU::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // The event also comes when the window loses activation, hence the second test.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Redraw_When_Asked();
}

void frmEditU::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Where the platform activates no window (off screen), being shown again is the activation.
    Redraw_When_Asked();
}

}  // namespace editor::ui
