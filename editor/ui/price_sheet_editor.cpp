#include "editor/ui/price_sheet_editor.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>

#include "editor/model/daika_file.h"
#include "editor/ui/dlg_insert.h"
#include "editor/ui/editor_dialogs.h"
#include "editor/ui/form_kit.h"
#include "editor/ui/frm_main.h"
#include "editor/ui/grid_editor_parts.h"

namespace editor::ui {

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}
std::string S(const QString& s) {
    return s.toStdString();
}

const QColor Pale_Yellow(254, 253, 224);
constexpr int Fixed_Lines = Grid_Fixed_Lines;
// Column widths in pixels (1900, default, default, 1000 × 5, default, 1100, 1300 twips, the key hidden).
constexpr std::array<int, Breakdown_Grid_Columns> Column_Widths{127, 64, 64, 67, 67, 67,
                                                                67,  67, 64, 73, 87, 0};

}  // namespace

frmEditD::frmEditD(frmMain& main, frmEditU* summary, QWidget* parent)
    : QMainWindow(parent), main_(main), summary_(summary) {
    setObjectName("frmEditD");
    setAttribute(Qt::WA_DeleteOnClose);
    Build_Controls();
    Build_Menus();
    cell_box_ = Cell_Box(MSFlexGrid1, Text1);
    QWidget* before = summary ? static_cast<QWidget*>(summary) : static_cast<QWidget*>(&main_);
    setGeometry(before->geometry());
    MSF_T();
    Text1->hide();
    Set_Current(Fixed_Lines, 0);
    const Editor_Session& session = main_.Session();
    setWindowTitle(Q(session.settings.Display_Name + " Edit " + session.Data_Path));
    main_.hide();
    if (summary) summary->hide();
}

void frmEditD::Build_Controls() {
    auto* client = new QWidget(this);
    client->setObjectName("client");
    setCentralWidget(client);
    client->setFont(Form_Font());
    resize(861, 624 + menuBar()->sizeHint().height());

    auto box = [client](const char* name, int left, int width) {
        auto* b = new QLineEdit(client);
        b->setObjectName(name);
        b->setGeometry(left, 8, width, 24);
        return b;
    };
    // The title takes the room up to the quantity, unit and "当たり" that stand before the table number, so
    // that the long titles of design items ("門型ラーメン詳細設計 ウイングによる割増") show whole; the unit
    // box holds three characters ("タイプ").
    Text2[0] = box("Text2(0)", 16, 400);
    Text2[1] = box("Text2(1)", 432, 67);
    Text2[3] = box("Text2(3)", 504, 45);
    Text2[2] = box("Text2(2)", 648, 197);
    Text2[1]->setAlignment(Qt::AlignCenter);
    Text2[3]->setAlignment(Qt::AlignCenter);
    Text2[2]->setReadOnly(true);
    for (int i : {0, 1, 3}) {
        QPalette p = Text2[i]->palette();
        p.setColor(QPalette::Base, Pale_Yellow);
        Text2[i]->setPalette(p);
        Text2[i]->installEventFilter(this);
    }
    // The title and the unit; the base quantity refuses what is no number as it is taken.
    for (int i : {0, 3}) Refuse_Quotes(Text2[i], main_.Dialogs());
    auto* per = new QLabel("当たり", client);
    per->setObjectName("Label1(0)");
    per->setGeometry(554, 8, 60, 24);

    MSFlexGrid1 = Build_Edit_Grid(client, Breakdown_Grid_Lines, Breakdown_Grid_Columns, 500, this);
    connect(MSFlexGrid1, &QTableWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { mnuEdit->exec(MSFlexGrid1->viewport()->mapToGlobal(at)); });
    // A double-click edits the cell, as F2 does.
    connect(MSFlexGrid1, &QTableWidget::cellDoubleClicked, this,
            [this] { Open_Cell_Box(cell_box_, QString()); });
    // A click on any line, the classes' unit-price line included, makes it current: what is typed next goes
    // there.
    connect(MSFlexGrid1, &QTableWidget::currentCellChanged, this, [this] {
        if (drawing_) return;
        if (cell_box_.Is_Open()) Cell_Edit_Commit();
    });

    Text1 = Build_Grid_Box(MSFlexGrid1, this);
    Refuse_Quotes(Text1, main_.Dialogs());
    connect(Text1, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (drawing_) return;
        if (QTableWidgetItem* item = MSFlexGrid1->currentItem()) item->setText(text);
    });

    txtJoken = new QLineEdit(client);
    txtJoken->setObjectName("txtJoken(0)");
    txtJoken->setReadOnly(true);
    txtJoken->setGeometry(15, 548, 830, 24);

    const Grid_Totals totals = Build_Grid_Totals(client);
    txtGKin = totals.txtGKin;
    txtGZei = totals.txtGZei;
    txtGKei = totals.txtGKei;
    OKButton = totals.OKButton;
    connect(OKButton, &QPushButton::clicked, this, [this] { OK_Click(); });
}

void frmEditD::Build_Menus() {
    auto add = [this](QMenu* menu, const char* name, const char* caption, std::function<void()> slot) {
        return Add_Grid_Menu(this, menu, menus_, name, caption, std::move(slot));
    };
    mnuEdit = menuBar()->addMenu("編集(&E)");
    mnuEdit->setObjectName("mnuEdit");
    add(mnuEdit, "mnuEditRowLine", "行罫線", [this] {
        const int line = MSFlexGrid1->currentRow(), column = MSFlexGrid1->currentColumn();
        Shade_Alternate_Lines(MSFlexGrid1);
        Set_Current(line, column);
    });
    mnuEdit->addSeparator();
    add(mnuEdit, "mnuEditRowUp", "↑移動", [this] { Move_Line(true); });
    add(mnuEdit, "mnuEditRowDown", "↓移動", [this] { Move_Line(false); });
    mnuEdit->addSeparator();
    QAction* remove = add(mnuEdit, "mnuEditRowDelete", "行の削除", [this] { Delete_Line(); });
    mnuEdit->setDefaultAction(remove);
    Add_Adjust_Menus();
    Add_Grid_OK_Menu(this, menuBar(), menus_, [this] { OK_Click(); });
    Add_Insert_Menu();
    Add_Register_Menu();
}

// "金額表示" (checked, disabled) under "行罫線", and "データの追加" between two separators above "↑移動".
void frmEditD::Add_Insert_Menu() {
    QAction* up = Menu("mnuEditRowUp");
    QAction* amounts = new QAction("金額表示", mnuEdit);
    amounts->setObjectName("mnuEditKin");
    amounts->setCheckable(true);
    amounts->setChecked(true);
    amounts->setEnabled(false);
    mnuEdit->insertAction(mnuEdit->actions().value(1), amounts);
    menus_["mnuEditKin"] = amounts;
    QAction* insert = new QAction("データの追加", mnuEdit);
    insert->setObjectName("mnuEditRowInsert");
    connect(insert, &QAction::triggered, this, [this] { Insert_Click(); });
    mnuEdit->insertAction(up, insert);
    mnuEdit->insertSeparator(up);
    menus_["mnuEditRowInsert"] = insert;
}

// The top-level "代価登録(&D)" with its one entry "保存(&O)", before "OK(&O)".
void frmEditD::Add_Register_Menu() {
    auto* register_menu = new QMenu("代価登録(&D)", this);
    register_menu->setObjectName("mnuDai");
    QAction* save = register_menu->addAction("保存(&O)");
    save->setObjectName("mnuDaiOUT");
    connect(save, &QAction::triggered, this, [this] { Register_Click(); });
    menus_["mnuDaiOUT"] = save;
    QAction* placed = menuBar()->insertMenu(Menu("mnuOK"), register_menu);
    placed->setObjectName("mnuDai");
    menus_["mnuDai"] = placed;
}

void frmEditD::Insert_Click() {
    dlgInsertD dialog(main_, *this);
    dialog.exec();
}

void frmEditD::Register_Click() {
    Editor_Dialogs& dialogs = main_.Dialogs();
    if (!dialogs.Ok_Cancel(this, Daika_Save_Question, Daika_Save_Title)) return;
    const std::optional<QString> name =
        dialogs.Input_Text(this, Daika_Name_Prompt, Daika_Name_Title, Daika_Default_Name);
    // Cancel in the name prompt registers nothing.
    if (!name) return;
    Editor_Session& session = main_.Session();
    const std::filesystem::path file = Daika_File_Path(session.Program_Folder);
    Daika_Register_Result result = Register_Breakdown(file, session.model, S(*name));
    if (result.status == Daika_Register_Status::Damaged) {
        if (!dialogs.Yes_No(this, Q(result.message), Daika_Save_Title)) return;
        result = Register_Breakdown(file, session.model, S(*name), true);
    }
    if (result.status != Daika_Register_Status::Written)
        dialogs.Warning(this, Q(result.message), Daika_Save_Title);
    else if (!result.message.empty())
        dialogs.Message(this, Q(result.message), Daika_Save_Title);
}

QAction* frmEditD::Menu(const std::string& name) const {
    auto found = menus_.find(name);
    return found == menus_.end() ? nullptr : found->second;
}

void frmEditD::MSF_T() {
    Editor_Session& session = main_.Session();
    // The estimator's place in the grid stays: the same lines in view, the same cell current.
    const Grid_Place kept = Grid_Place_Of(MSFlexGrid1);
    MSFlexGrid1->setUpdatesEnabled(false);
    view_ = Draw_Breakdown_View(session.model);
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

void frmEditD::Show_View() {
    drawing_ = true;
    const Edit_Grid& grid = view_.grid;
    MSFlexGrid1->clear();
    MSFlexGrid1->setRowCount(grid.Lines());
    for (int c = 0; c < Breakdown_Grid_Columns; ++c) MSFlexGrid1->setColumnWidth(c, Column_Widths[c]);
    MSFlexGrid1->setColumnHidden(Breakdown_Grid_Columns - 1, true);
    const QBrush fixed = palette().button();
    for (int l = 0; l < grid.Lines(); ++l) {
        MSFlexGrid1->setRowHeight(l, 23);
        for (int c = 0; c < Breakdown_Grid_Columns; ++c) {
            auto* item = new QTableWidgetItem(Q(grid.Text(l, c)));
            item->setTextAlignment(Cell_Alignment(grid.Cell(l, c).align));
            if (l < Fixed_Lines) item->setBackground(fixed);
            MSFlexGrid1->setItem(l, c, item);
        }
    }
    // Every shown column: 種別 with the corrections' texts, the classes' prices and days, 金額, 適用.
    Widen_To_Texts(MSFlexGrid1, 0, Breakdown_Grid_Columns - 2);
    if (view_.heading) {
        Text2[2]->setText(Q(view_.heading->Sheet_No));
        Text2[0]->setText(Q(view_.heading->Title));
        Text2[1]->setText(Q(view_.heading->Base_Qty));
        Text2[3]->setText(Q(view_.heading->Base_Unit));
        txtJoken->setText(Q(view_.heading->Content));
    }
    drawing_ = false;
}

void frmEditD::Set_Current(int line, int column) {
    const bool was = drawing_;
    drawing_ = true;
    const Cell_Place place = Cell_Within({line, column}, MSFlexGrid1->rowCount(), Breakdown_Grid_Columns);
    MSFlexGrid1->setCurrentCell(place.line, place.column, QItemSelectionModel::ClearAndSelect);
    drawing_ = was;
}

void frmEditD::Tell(const Edit_Outcome& outcome) {
    if (!outcome.message.empty()) main_.Dialogs().Message(this, Q(outcome.message), Q(outcome.title));
}

void frmEditD::After_Change(const Edit_Outcome& outcome, int line, int column) {
    // The redraw's closing steps recalculate again and tell a failure, once.
    if (outcome.changed) main_.Session().Recalc();
    MSF_T();
    MSFlexGrid1->setFocus();
    const Grid_Place kept = Grid_Place_Of(MSFlexGrid1);
    Set_Current(line, column);
    Grid_Scroll_Back(MSFlexGrid1, kept);
}

void frmEditD::Cell_Edit_Commit() {
    if (!cell_box_.Is_Open()) return;
    const int line = MSFlexGrid1->currentRow(), column = MSFlexGrid1->currentColumn();
    const std::string text = S(Text1->text());
    cell_box_.Close();
    const Edit_Outcome outcome = Breakdown_Edit_Commit(main_.Session(), view_.grid, line, column, text);
    Tell(outcome);
    After_Change(outcome, line, column);
}

void frmEditD::Move_Line(bool up) {
    const int line = MSFlexGrid1->currentRow(), column = MSFlexGrid1->currentColumn();
    const Edit_Outcome outcome = Breakdown_Edit_Move(main_.Session().model, view_.grid, line, up);
    if (!outcome.redraw) return Tell(outcome);
    After_Change(outcome, up ? line - 1 : line + 1, column);
}

void frmEditD::Delete_Line() {
    const int line = MSFlexGrid1->currentRow(), column = MSFlexGrid1->currentColumn();
    const std::optional<std::string> question = Breakdown_Delete_Question(view_.grid, line);
    if (!question) return Tell(Breakdown_Edit_Delete(main_.Session().model, view_.grid, line));
    if (!main_.Dialogs().Yes_No(this, Q(*question), Delete_Title)) return;
    const Edit_Outcome outcome = Breakdown_Edit_Delete(main_.Session().model, view_.grid, line);
    After_Change(outcome, line + 1, column);
}

void frmEditD::Heading_Left() {
    if (drawing_ || closing_) return;
    const int line = MSFlexGrid1->currentRow(), column = MSFlexGrid1->currentColumn();
    const Edit_Outcome outcome = Breakdown_Heading_Commit(main_.Session(), S(Text2[0]->text()),
                                                          S(Text2[1]->text()), S(Text2[3]->text()));
    Tell(outcome);
    After_Change(outcome, line, column);
}

void frmEditD::OK_Click() {
    // The box's text is not taken: hidden first, so no take-back runs.
    cell_box_.Close();
    closing_ = true;
    frmEditU* summary = summary_;
    std::string& flag = main_.Session().Summary_Redraw_Flag;
    flag = "close";
    if (summary)
        flag = "open";  // shown again below, it redraws on its activation
    else
        summary = new frmEditU(main_);  // opened from the main window's tree: its load draws it
    if (!main_.isMaximized() || main_.isMinimized()) summary->setGeometry(geometry());
    close();
    summary->show();
    summary->activateWindow();
}

void frmEditD::closeEvent(QCloseEvent* event) {
    if (!closing_) {
        event->ignore();
        return;
    }
    main_.Recalc();
    event->accept();
}

bool frmEditD::Box_Key(int key) {
    if (key == Qt::Key_Escape) {
        cell_box_.Close();
        MSFlexGrid1->setFocus();
        return true;
    }
    const std::optional<Cell_Key> move = Box_Move_Key(key);
    if (!move) return false;
    Cell_Edit_Commit();
    const Cell_Place next = Cell_After_Key(*move, {MSFlexGrid1->currentRow(), MSFlexGrid1->currentColumn()},
                                           MSFlexGrid1->rowCount(), Breakdown_Grid_Columns, Fixed_Lines);
    Set_Current(next.line, next.column);
    return true;
}

bool frmEditD::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text1 && event->type() == QEvent::KeyPress)
        return Box_Key(static_cast<QKeyEvent*>(event)->key());
    if (watched == Text1 && Box_Shortcut_Override(event)) return true;
    if ((watched == Text2[0] || watched == Text2[1] || watched == Text2[3]) &&
        event->type() == QEvent::FocusOut)
        Heading_Left();
    if (watched == MSFlexGrid1 &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::InputMethod))
        return Grid_Key_Opens_Box(event, cell_box_, Text1);
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace editor::ui
