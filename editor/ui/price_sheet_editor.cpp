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
#include "platform/desktop/number_box.h"

namespace editor::ui {

namespace {

const QColor Pale_Yellow(254, 253, 224);
constexpr int Fixed_Lines = Grid_Fixed_Lines;
// Column widths in pixels (1900, default, default, 1000 × 5, default, 1100, 1300 twips, the key hidden).
constexpr std::array<int, Breakdown_Grid_Columns> Column_Widths{127, 64, 64, 67, 67, 67,
                                                                67,  67, 64, 73, 87, 0};

}  // namespace

frmEditD::frmEditD(frmMain& main, frmEditU* summary, QWidget* parent)
    : Grid_Editor(main, Breakdown_Grid_Columns, parent), summary_(summary) {
    setObjectName("frmEditD");
    Build_Controls();
    Build_Menus();
    Show_In_Place_Of(summary ? static_cast<QWidget*>(summary) : static_cast<QWidget*>(&main_));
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

    // A double-click edits the cell, as F2 does. A click on any line, the classes' unit-price line included,
    // makes it current.
    Build_Grid(client, Breakdown_Grid_Lines, 500, [this] { Cell_Edit_Open(cell_box_, QString()); });

    txtJoken = new QLineEdit(client);
    txtJoken->setObjectName("txtJoken(0)");
    txtJoken->setReadOnly(true);
    txtJoken->setGeometry(15, 548, 830, 24);

    Build_Totals(client);
    connect(OKButton, &QPushButton::clicked, this, [this] { OK_Click(); });
}

void frmEditD::Build_Menus() {
    Build_Edit_Menu([this](bool up) { Move_Line(up); }, [this] { Delete_Line(); });
    Add_Adjust_Menus();
    Add_Grid_OK_Menu(this, menuBar(), menus_, [this] { OK_Click(); });
    Add_Insert_Menu([this] { Insert_Click(); });
    Add_Register_Menu();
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
    if (!Take_Typed()) return;
    dlgInsertD dialog(main_, *this);
    dialog.exec();
}

void frmEditD::Register_Click() {
    // The breakdown is registered as the model holds it.
    if (!Take_Typed()) return;
    Editor_Dialogs& dialogs = main_.Dialogs();
    if (!dialogs.Ok_Cancel(this, Daika_Save_Question, Daika_Save_Title,
                           Editor_Dialogs::Default_Answer::Accept))
        return;
    const std::optional<QString> name =
        dialogs.Input_Text(this, Daika_Name_Prompt, Daika_Name_Title, Daika_Default_Name);
    // Cancel in the name prompt registers nothing.
    if (!name) return;
    Editor_Session& session = main_.Session();
    const std::filesystem::path file = Daika_File_Path(session.Program_Folder);
    Daika_Register_Result result = Register_Breakdown(file, session.model, S(*name));
    if (result.status == Daika_Register_Status::Damaged) {
        if (!dialogs.Yes_No(this, Q(result.message), Daika_Save_Title,
                            Editor_Dialogs::Default_Answer::Decline))
            return;
        result = Register_Breakdown(file, session.model, S(*name), true);
    }
    if (result.status != Daika_Register_Status::Written)
        dialogs.Warning(this, Q(result.message), Daika_Save_Title);
    else if (!result.message.empty())
        dialogs.Message(this, Q(result.message), Daika_Save_Title);
}

void frmEditD::Draw_View() {
    view_ = Draw_Breakdown_View(main_.Session().model);
}

void frmEditD::Show_View() {
    drawing_ = true;
    const Edit_Grid& grid = view_.grid;
    MSFlexGrid1->clear();
    MSFlexGrid1->setRowCount(grid.Lines());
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
    Fit_Columns();
    if (view_.heading) {
        Text2[2]->setText(Q(view_.heading->Sheet_No));
        Text2[0]->setText(Q(view_.heading->Title));
        Text2[1]->setText(Q(view_.heading->Base_Qty));
        Text2[3]->setText(Q(view_.heading->Base_Unit));
        txtJoken->setText(Q(view_.heading->Content));
    }
    drawing_ = false;
}

void frmEditD::Fit_Columns() {
    const Edit_Grid& grid = view_.grid;
    for (int c = 0; c < Breakdown_Grid_Columns; ++c) MSFlexGrid1->setColumnWidth(c, Column_Widths[c]);
    // A text of 種別 on a line of its own (a correction's note, a travel cost's formula) goes on over the
    // empty cells beside it, as the printed sheet shows it, and does not widen 種別 past the amounts.
    MSFlexGrid1->clearSpans();
    constexpr int Amount = Breakdown_Grid_Columns - 3;  // 金額
    const QFontMetrics m = MSFlexGrid1->fontMetrics();
    for (int l = Fixed_Lines; l < grid.Lines(); ++l) {
        if (!grid.Key(l).empty() || m.horizontalAdvance(Q(grid.Text(l, 0))) < Column_Widths[0]) continue;
        int empty = 1;
        while (empty <= Amount && grid.Text(l, empty).empty()) ++empty;
        if (empty > 1) MSFlexGrid1->setSpan(l, 0, 1, empty);
    }
    // Every shown column: 種別 with the corrections' texts, the classes' prices and days, 金額, 適用.
    Widen_To_Texts(MSFlexGrid1, 0, Breakdown_Grid_Columns - 2);
    Keep_Amounts_In_View(MSFlexGrid1, 0, Column_Widths[0], Amount);
}

void frmEditD::Lay_Out_Width() {
    Grid_Editor::Lay_Out_Width();
    const QRect grid = MSFlexGrid1->geometry();
    txtJoken->resize(grid.width(), txtJoken->height());
    Text2[2]->move(grid.right() + 1 - Text2[2]->width(), Text2[2]->y());
}

bool frmEditD::Cell_Edit_Commit() {
    if (!cell_box_.Is_Open()) return true;
    const int line = cell_box_.Row(), column = cell_box_.Column();
    // Where the estimator is: the clicked cell when a click moved it, taken before the box hides (hiding the
    // focused box hands the focus on, which may move the current cell).
    const Cell_Place here{MSFlexGrid1->currentRow(), MSFlexGrid1->currentColumn()};
    const std::string text = S(Text1->text());
    cell_box_.Close();
    const Edit_Outcome outcome = Breakdown_Edit_Commit(main_.Session(), view_.grid, line, column, text);
    return After_Take_Back(outcome, here.line, here.column);
}

void frmEditD::Move_Line(bool up) {
    if (!Take_Typed()) return;
    const int line = MSFlexGrid1->currentRow(), column = MSFlexGrid1->currentColumn();
    const Edit_Outcome outcome = Breakdown_Edit_Move(main_.Session().model, view_.grid, line, up);
    if (!outcome.redraw) return Tell(outcome);
    After_Change(outcome, up ? line - 1 : line + 1, column);
}

void frmEditD::Delete_Line() {
    if (!Take_Typed()) return;
    const int line = MSFlexGrid1->currentRow(), column = MSFlexGrid1->currentColumn();
    const std::optional<std::string> question = Breakdown_Delete_Question(view_.grid, line);
    if (!question) return Tell(Breakdown_Edit_Delete(main_.Session().model, view_.grid, line));
    if (!main_.Dialogs().Yes_No(this, Q(*question), Delete_Title, Editor_Dialogs::Default_Answer::Decline))
        return;
    const Edit_Outcome outcome = Breakdown_Edit_Delete(main_.Session().model, view_.grid, line);
    After_Change(outcome, line + 1, column);
}

void frmEditD::Heading_Left() {
    if (drawing_ || closing_) return;
    box_left_ = true;
    const bool kept = Heading_Commit();
    box_left_ = false;
    // After a refused base quantity the estimator is on the grid, as after a refused cell.
    if (!kept) MSFlexGrid1->setFocus();
}

bool frmEditD::Heading_Commit() {
    const int line = MSFlexGrid1->currentRow(), column = MSFlexGrid1->currentColumn();
    const Edit_Outcome outcome = Breakdown_Heading_Commit(main_.Session(), S(Text2[0]->text()),
                                                          S(Text2[1]->text()), S(Text2[3]->text()));
    return After_Take_Back(outcome, line, column);
}

bool frmEditD::Take_Typed() {
    if (!Grid_Editor::Take_Typed()) return false;
    // Every drawing of the heading leaves its boxes unmodified: a modified one holds what was typed since.
    const bool typed = Text2[0]->isModified() || Text2[1]->isModified() || Text2[3]->isModified();
    return !typed || Heading_Commit();
}

void frmEditD::OK_Click() {
    if (!Take_Typed()) return;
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

bool frmEditD::eventFilter(QObject* watched, QEvent* event) {
    const bool heading = watched == Text2[0] || watched == Text2[1] || watched == Text2[3];
    // "OK" takes the heading itself, and stops at a refusal.
    if (heading && event->type() == QEvent::FocusOut &&
        !valkaro::platform::Takes_Typed_Texts_Of(QApplication::focusWidget()))
        Heading_Left();
    if (heading && event->type() == QEvent::KeyPress) {
        // Enter goes on to the next box as Tab does, so the heading is taken as the box is left.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return Grid_Editor::eventFilter(watched, event);
}

}  // namespace editor::ui
