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

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}
std::string S(const QString& s) {
    return s.toStdString();
}

constexpr int Fixed_Lines = Grid_Fixed_Lines;
constexpr int Line_Height_Twips = 350;

int Twips_To_Pixels(int twips) {
    return twips / 15;
}

}  // namespace

frmEditU::frmEditU(frmMain& main, QWidget* parent) : QMainWindow(parent), main_(main) {
    setObjectName("frmEditU");
    setAttribute(Qt::WA_DeleteOnClose);
    Build_Controls();
    Build_Menus();
    cell_box_ = Cell_Box(MSFlexGrid1, Text1);
    // Load: the main window's place, the grid drawn, the box hidden, the caption, the main window hidden.
    setGeometry(main_.geometry());
    MSF_T();
    Text1->hide();
    Set_Current(Fixed_Lines, 0);
    const Editor_Session& session = main_.Session();
    setWindowTitle(Q(session.settings.Display_Name + " Edit " + session.Data_Path));
    main_.hide();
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

    MSFlexGrid1 = Build_Edit_Grid(client, Row_Grid_Lines, Row_Grid_Columns, 530, this);
    connect(MSFlexGrid1, &QTableWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { mnuEdit->exec(MSFlexGrid1->viewport()->mapToGlobal(at)); });
    connect(MSFlexGrid1, &QTableWidget::cellDoubleClicked, this, [this] { Grid_DblClick(); });
    // A click on any line, the heading lines included, makes it current: what is typed next goes there.
    connect(MSFlexGrid1, &QTableWidget::currentCellChanged, this, [this] {
        if (drawing_) return;
        if (cell_box_.Is_Open()) Cell_Edit_Commit();
    });

    Text1 = Build_Grid_Box(MSFlexGrid1, this);
    Refuse_Quotes(Text1, main_.Dialogs());
    connect(Text1, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (drawing_) return;
        QTableWidgetItem* item = MSFlexGrid1->currentItem();
        if (item) item->setText(text);
    });

    const Grid_Totals totals = Build_Grid_Totals(client);
    txtGKin = totals.txtGKin;
    txtGZei = totals.txtGZei;
    txtGKei = totals.txtGKei;
    OKButton = totals.OKButton;
    connect(OKButton, &QPushButton::clicked, this, [this] { OK_Click(); });
}

void frmEditU::Build_Menus() {
    auto add = [this](QMenu* menu, const char* name, const char* caption, std::function<void()> slot) {
        return Add_Grid_Menu(this, menu, menus_, name, caption, std::move(slot));
    };
    mnuEdit = menuBar()->addMenu("編集(&E)");
    mnuEdit->setObjectName("mnuEdit");
    add(mnuEdit, "mnuEditRowLine", "行罫線", [this] { Row_Line_Shading(); });
    QAction* amounts = add(mnuEdit, "mnuEditKin", "金額表示", [] {});
    amounts->setCheckable(true);
    amounts->setChecked(true);
    amounts->setEnabled(false);
    mnuEdit->addSeparator();
    add(mnuEdit, "mnuEditRowUp", "↑移動", [this] { Move_Item(true); });
    add(mnuEdit, "mnuEditRowDown", "↓移動", [this] { Move_Item(false); });
    mnuEdit->addSeparator();
    QAction* remove = add(mnuEdit, "mnuEditRowDelete", "行の削除", [this] { Delete_Item(); });
    mnuEdit->setDefaultAction(remove);
    Add_Adjust_Menus();
    Add_Grid_OK_Menu(this, menuBar(), menus_, [this] { OK_Click(); });
    Add_Insert_Menu();
}

// "データの追加" between two separators, above "↑移動".
void frmEditU::Add_Insert_Menu() {
    QAction* up = Menu("mnuEditRowUp");
    QAction* insert = new QAction("データの追加", mnuEdit);
    insert->setObjectName("mnuEditRowInsert");
    connect(insert, &QAction::triggered, this, [this] { Insert_Click(); });
    mnuEdit->insertAction(up, insert);
    mnuEdit->insertSeparator(up);
    menus_["mnuEditRowInsert"] = insert;
}

void frmEditU::Insert_Click() {
    QMetaObject::invokeMethod(
        this,
        [this] {
            dlgInsertU dialog(main_, *this);
            dialog.exec();
        },
        Qt::QueuedConnection);
}

QAction* frmEditU::Menu(const std::string& name) const {
    auto found = menus_.find(name);
    return found == menus_.end() ? nullptr : found->second;
}

void frmEditU::MSF_T() {
    Editor_Session& session = main_.Session();
    // The estimator's place in the grid stays: the same lines in view, the same cell current.
    const Grid_Place kept = Grid_Place_Of(MSFlexGrid1);
    MSFlexGrid1->setUpdatesEnabled(false);
    view_ = Draw_Row_View(session);
    const Edit_Closing closing = Edit_View_Close(session, [this] { return main_.Recalc(); });
    Show_View();
    txtGKin->setText(Q(closing.totals.txtGKin));
    txtGZei->setText(Q(closing.totals.txtGZei));
    txtGKei->setText(Q(closing.totals.txtGKei));
    Set_Current(kept.cell.line, kept.cell.column);
    Grid_Scroll_Back(MSFlexGrid1, kept);
    MSFlexGrid1->setUpdatesEnabled(true);
    if (!closing.ok) main_.Dialogs().Warning(this, Q(closing.message), Q(Not_Editable_Title));
}

void frmEditU::Show_View() {
    drawing_ = true;
    const Edit_Grid& grid = view_.grid;
    MSFlexGrid1->clear();
    MSFlexGrid1->setRowCount(grid.Lines());
    MSFlexGrid1->setColumnCount(Row_Grid_Columns);
    for (int c = 0; c < Row_Grid_Columns; ++c)
        MSFlexGrid1->setColumnWidth(c, Twips_To_Pixels(Row_Grid_Columns_Table[c].width_twips));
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
    Widen_To_Texts(MSFlexGrid1, 0, 7);  // every shown column, 工種 to 備考
    if (view_.txtGName) txtGName->setText(Q(*view_.txtGName));
    drawing_ = false;
}

void frmEditU::Set_Current(int line, int column) {
    const bool was = drawing_;
    drawing_ = true;
    const Cell_Place place = Cell_Within({line, column}, MSFlexGrid1->rowCount(), Row_Grid_Columns);
    MSFlexGrid1->setCurrentCell(place.line, place.column, QItemSelectionModel::ClearAndSelect);
    drawing_ = was;
}

void frmEditU::Tell(const Edit_Outcome& outcome) {
    if (!outcome.message.empty()) main_.Dialogs().Message(this, Q(outcome.message), Q(outcome.title));
}

void frmEditU::After_Change(const Edit_Outcome& outcome, int line, int column) {
    // The redraw's closing steps recalculate again and tell a failure, once.
    if (outcome.changed) main_.Session().Recalc();
    MSF_T();
    MSFlexGrid1->setFocus();
    const Grid_Place kept = Grid_Place_Of(MSFlexGrid1);
    Set_Current(line, column);
    Grid_Scroll_Back(MSFlexGrid1, kept);
}

void frmEditU::Cell_Edit_Commit() {
    if (!cell_box_.Is_Open()) return;
    const int line = MSFlexGrid1->currentRow(), column = MSFlexGrid1->currentColumn();
    const std::string text = S(Text1->text());
    if (QTableWidgetItem* item = MSFlexGrid1->item(line, column)) item->setText(Text1->text());
    cell_box_.Close();
    const Edit_Outcome outcome = Row_Edit_Commit(main_.Session(), view_.grid, line, column, text);
    Tell(outcome);
    After_Change(outcome, line, column);
}

void frmEditU::Move_Item(bool up) {
    const int line = MSFlexGrid1->currentRow(), column = MSFlexGrid1->currentColumn();
    const Edit_Outcome outcome = Row_Edit_Move(main_.Session(), view_.grid, line, up);
    if (!outcome.redraw) return Tell(outcome);
    After_Change(outcome, up ? line - 1 : line + 1, column);
}

void frmEditU::Delete_Item() {
    const int line = MSFlexGrid1->currentRow(), column = MSFlexGrid1->currentColumn();
    const std::optional<std::string> question = Row_Delete_Question(view_.grid, line);
    if (!question) return Tell(Row_Edit_Delete(main_.Session(), view_.grid, line));
    if (!main_.Dialogs().Yes_No(this, Q(*question), Delete_Title)) return;
    const Edit_Outcome outcome = Row_Edit_Delete(main_.Session(), view_.grid, line);
    After_Change(outcome, line + 1, column);
}

void frmEditU::Row_Line_Shading() {
    const int line = MSFlexGrid1->currentRow(), column = MSFlexGrid1->currentColumn();
    Shade_Alternate_Lines(MSFlexGrid1);
    Set_Current(line, column);
}

void frmEditU::Grid_DblClick() {
    const int line = MSFlexGrid1->currentRow();
    MSFlexGrid1->setCurrentCell(line, 0);
    bool open = false;
    const Edit_Outcome outcome = Row_Edit_Open(main_.Session(), view_.grid, line, open);
    Tell(outcome);
    if (open) (new frmEditD(main_, this))->show();
}

void frmEditU::OK_Click() {
    // The box's text is not taken: hidden first, so no take-back runs.
    cell_box_.Close();
    if (!main_.isMaximized() || main_.isMinimized()) main_.setGeometry(geometry());
    main_.FileOpen_View();
    closing_ = true;
    close();
    main_.show();
}

void frmEditU::Redraw_When_Asked() {
    std::string& flag = main_.Session().Summary_Redraw_Flag;
    if (flag != "open") return;
    flag = "close";
    MSF_T();
}

void frmEditU::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Redraw_When_Asked();
}

void frmEditU::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Where the platform activates no window (off screen), being shown again is the activation.
    Redraw_When_Asked();
}

void frmEditU::closeEvent(QCloseEvent* event) {
    if (!closing_) {
        // Only "OK" closes the window.
        event->ignore();
        return;
    }
    main_.Recalc();
    event->accept();
}

bool frmEditU::Box_Key(int key) {
    if (key == Qt::Key_Escape) {
        cell_box_.Close();
        MSFlexGrid1->setFocus();
        return true;
    }
    const std::optional<Cell_Key> move = Box_Move_Key(key);
    if (!move) return false;
    Cell_Edit_Commit();
    const Cell_Place next = Cell_After_Key(*move, {MSFlexGrid1->currentRow(), MSFlexGrid1->currentColumn()},
                                           MSFlexGrid1->rowCount(), Row_Grid_Columns, Fixed_Lines);
    Set_Current(next.line, next.column);
    return true;
}

bool frmEditU::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text1 && event->type() == QEvent::KeyPress) {
        return Box_Key(static_cast<QKeyEvent*>(event)->key());
    }
    if (watched == Text1 && Box_Shortcut_Override(event)) return true;
    if (watched == MSFlexGrid1 &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::InputMethod))
        return Grid_Key_Opens_Box(event, cell_box_, Text1);
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace editor::ui
