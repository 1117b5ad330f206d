#include "editor/ui/row_editor.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>

#include "editor/ui/form_kit.h"
#include "editor/ui/frm_main.h"
#include "editor/ui/price_sheet_editor.h"

namespace editor::ui {

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}
std::string S(const QString& s) {
    return s.toStdString();
}

const QColor Box_Colour(255, 248, 236);
const QColor Shading_Colour(214, 232, 207);
constexpr int Fixed_Lines = 2;
constexpr int Line_Height_Twips = 350;

Qt::Alignment Alignment(Cell_Align align) {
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

int Twips_To_Pixels(int twips) {
    return twips / 15;
}

}  // namespace

void Cell_Box::Open(const QString& typed) {
    const int line = grid_->currentRow(), column = grid_->currentColumn();
    if (line < 0 || column < 0) return;
    const QTableWidgetItem* item = grid_->item(line, column);
    const QString cell = item ? item->text() : QString();
    box_->setText(Q(Cell_Edit_Open_Text(S(cell), S(typed))));
    box_->setCursorPosition(box_->text().size());
    box_->setGeometry(grid_->visualItemRect(grid_->item(line, column)));
    box_->show();
    box_->raise();
    box_->setFocus();
}

bool Cell_Box::Is_Open() const {
    return box_->isVisible();
}

void Cell_Box::Close() {
    box_->hide();
}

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

    MSFlexGrid1 = new QTableWidget(Row_Grid_Lines, Row_Grid_Columns, client);
    MSFlexGrid1->setObjectName("MSFlexGrid1");
    MSFlexGrid1->horizontalHeader()->hide();
    MSFlexGrid1->verticalHeader()->hide();
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    MSFlexGrid1->setAttribute(Qt::WA_InputMethodEnabled);
    MSFlexGrid1->setGeometry(15, 40, 830, 530);
    MSFlexGrid1->installEventFilter(this);
    MSFlexGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(MSFlexGrid1, &QTableWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { mnuEdit->exec(MSFlexGrid1->viewport()->mapToGlobal(at)); });
    connect(MSFlexGrid1, &QTableWidget::cellDoubleClicked, this, [this] { Grid_DblClick(); });
    connect(MSFlexGrid1, &QTableWidget::currentCellChanged, this, [this](int line, int column, int, int) {
        if (drawing_) return;
        if (cell_box_.Is_Open()) Cell_Edit_Commit();
        if (line >= 0 && line < Fixed_Lines) Set_Current(Fixed_Lines, column);
    });

    Text1 = new QLineEdit(MSFlexGrid1->viewport());
    Text1->setObjectName("Text1");
    Text1->setFrame(false);
    QPalette palette = Text1->palette();
    palette.setColor(QPalette::Base, Box_Colour);
    Text1->setPalette(palette);
    Text1->hide();
    Text1->installEventFilter(this);
    connect(Text1, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (drawing_) return;
        QTableWidgetItem* item = MSFlexGrid1->currentItem();
        if (item) item->setText(text);
    });

    auto* lblKin0 = new QLabel("金額", client);
    lblKin0->setObjectName("lblKin(0)");
    lblKin0->setGeometry(15, 582, 40, 24);
    txtGKin = new QLineEdit(client);
    txtGKin->setObjectName("txtGKin");
    txtGKin->setGeometry(58, 582, 120, 24);
    auto* lblKin1 = new Gap_Label("（消費税　　　　　　　　） 合計", client);
    lblKin1->setObjectName("lblKin(1)");
    lblKin1->setGeometry(190, 582, 230, 24);
    txtGZei = new QLineEdit(client);
    txtGZei->setObjectName("txtGZei");
    txtGZei->setGeometry(250, 582, 110, 24);
    txtGKei = new QLineEdit(client);
    txtGKei->setObjectName("txtGKei");
    txtGKei->setGeometry(425, 582, 120, 24);
    for (QLineEdit* box : {txtGKin, txtGZei, txtGKei}) {
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QPalette grey = box->palette();
        grey.setColor(QPalette::Text, QColor(128, 128, 128));
        box->setPalette(grey);
        box->raise();
    }

    OKButton = new QPushButton("OK", client);
    OKButton->setObjectName("OKButton");
    OKButton->setGeometry(768, 582, 77, 26);
    connect(OKButton, &QPushButton::clicked, this, [this] { OK_Click(); });
}

void frmEditU::Build_Menus() {
    auto add = [this](QMenu* menu, const char* name, const char* caption, auto slot) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, slot);
        menus_[name] = action;
        return action;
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
    QAction* ok = menuBar()->addAction("OK(&O)");
    ok->setObjectName("mnuOK");
    connect(ok, &QAction::triggered, this, [this] { OK_Click(); });
    menus_["mnuOK"] = ok;
}

QAction* frmEditU::Menu(const std::string& name) const {
    auto found = menus_.find(name);
    return found == menus_.end() ? nullptr : found->second;
}

void frmEditU::MSF_T() {
    Editor_Session& session = main_.Session();
    view_ = Draw_Row_View(session);
    const Edit_Closing closing = Edit_View_Close(session, [this] { return main_.Recalc(); });
    Show_View();
    txtGKin->setText(Q(closing.totals.txtGKin));
    txtGZei->setText(Q(closing.totals.txtGZei));
    txtGKei->setText(Q(closing.totals.txtGKei));
    Set_Current(std::min(view_.grid.Current_Line + 1, MSFlexGrid1->rowCount() - 1), 0);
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
                item->setTextAlignment(Alignment(cell.align));
                if (!cell.tip.empty()) item->setToolTip(Q(cell.tip));
            }
            if (l < Fixed_Lines) {
                item->setBackground(fixed);
                item->setFlags(Qt::ItemIsEnabled);
            }
            MSFlexGrid1->setItem(l, c, item);
        }
    }
    if (view_.txtGName) txtGName->setText(Q(*view_.txtGName));
    drawing_ = false;
}

void frmEditU::Set_Current(int line, int column) {
    const bool was = drawing_;
    drawing_ = true;
    line = std::clamp(line, Fixed_Lines, MSFlexGrid1->rowCount() - 1);
    column = std::clamp(column, 0, Row_Grid_Columns - 2);
    MSFlexGrid1->setCurrentCell(line, column, QItemSelectionModel::ClearAndSelect);
    drawing_ = was;
}

void frmEditU::Tell(const Edit_Outcome& outcome) {
    if (!outcome.message.empty()) main_.Dialogs().Message(this, Q(outcome.message), Q(outcome.title));
}

void frmEditU::After_Change(const Edit_Outcome& outcome, int line, int column) {
    if (outcome.changed) main_.Recalc();
    MSFlexGrid1->hide();
    MSF_T();
    MSFlexGrid1->show();
    MSFlexGrid1->setFocus();
    Set_Current(line, column);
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
    for (int l = Fixed_Lines + 1; l < MSFlexGrid1->rowCount(); l += 2) {
        for (int c = 0; c < MSFlexGrid1->columnCount(); ++c) {
            QTableWidgetItem* item = MSFlexGrid1->item(l, c);
            if (!item) continue;
            const bool plain = item->background().style() == Qt::NoBrush;
            item->setBackground(plain ? QBrush(Shading_Colour) : QBrush());
        }
    }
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
    Cell_Key move;
    switch (key) {
        case Qt::Key_Escape:
            cell_box_.Close();
            MSFlexGrid1->setFocus();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            move = Cell_Key::Enter;
            break;
        case Qt::Key_Tab:
            move = Cell_Key::Tab;
            break;
        case Qt::Key_Up:
            move = Cell_Key::Up;
            break;
        case Qt::Key_Down:
            move = Cell_Key::Down;
            break;
        default:
            return false;
    }
    Cell_Edit_Commit();
    const Cell_Place next = Cell_After_Key(move, {MSFlexGrid1->currentRow(), MSFlexGrid1->currentColumn()},
                                           MSFlexGrid1->rowCount(), Row_Grid_Columns, Fixed_Lines);
    Set_Current(next.line, next.column);
    return true;
}

bool frmEditU::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text1 && event->type() == QEvent::KeyPress) {
        return Box_Key(static_cast<QKeyEvent*>(event)->key());
    }
    if (watched == Text1 && event->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_Tab) {
            event->accept();
            return true;
        }
    }
    if (watched == MSFlexGrid1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F2) {
            cell_box_.Open(QString());
            return true;
        }
        const QString text = key->text();
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Delete ||
            text.isEmpty())
            return false;
        cell_box_.Open(text);
        return true;
    }
    if (watched == MSFlexGrid1 && event->type() == QEvent::InputMethod) {
        // An input-method key opens the box on the cell's text; the composition goes on in the box.
        cell_box_.Open(QString());
        QApplication::sendEvent(Text1, event);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace editor::ui
