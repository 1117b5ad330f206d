#include "editor/ui/dlg_setb.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>

#include "common/twips.h"
#include "editor/ui/editor_dialogs.h"
#include "editor/ui/form_kit.h"
#include "editor/ui/frm_main.h"
#include "editor/ui/grid_editor_parts.h"
#include "editor/ui/price_sheet_editor.h"

namespace editor::ui {

namespace {

const QColor Pale_Yellow(254, 253, 224);
constexpr int Line_Height = 23;  // 350 twips
constexpr int Grid_Height = 65;
// Column widths in pixels: 1900 twips, the grid's default for 1, 2 and 8, 1000 for 3 to 7, 1100 and 1300.
constexpr std::array<int, Class_Grid_Columns> Column_Widths{127, 64, 64, 67, 67, 67, 67, 67, 64, 73, 87};

}  // namespace

dlgSetB::dlgSetB(frmMain& main, frmEditD& editor)
    : QDialog(&editor, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      main_(main),
      editor_(editor) {
    setObjectName("dlgSetB");
    setWindowTitle(Class_Dialog_Caption);
    setModal(true);
    Build_Controls();
    cell_box_ = Cell_Box(MSFlexGrid1, Text1);
    Form_Load();
}

void dlgSetB::Build_Controls() {
    setFont(Form_Font());
    // The breakdown editor's width (it stands where the summary-row editor stood), the dialog's own height.
    setFixedSize(std::max(editor_.width(), common::Px(12915)), common::Px(1800 + 375 + 150));
    move(editor_.frameGeometry().topLeft());

    auto box = [this](int index, int left, int width) {
        auto* b = new QLineEdit(this);
        b->setObjectName(QString("Text2(%1)").arg(index));
        Place(b, left, 120, width, 360);
        Text2[static_cast<std::size_t>(index)] = b;
        return b;
    };
    box(0, 240, 3000);
    box(1, 3480, 1000)->setAlignment(Qt::AlignCenter);
    box(3, 4560, 525)->setAlignment(Qt::AlignCenter);
    box(2, 11760, 1000)->setAlignment(Qt::AlignCenter);
    Text2[2]->setReadOnly(true);
    for (int i : {0, 1, 3}) {
        QPalette p = Text2[static_cast<std::size_t>(i)]->palette();
        p.setColor(QPalette::Base, Pale_Yellow);
        Text2[static_cast<std::size_t>(i)]->setPalette(p);
    }
    // The title and the unit; the base quantity refuses what is no number as it is taken.
    for (int i : {0, 3}) Refuse_Quotes(Text2[static_cast<std::size_t>(i)], main_.Dialogs());
    Label1_0 = new QLabel("当たり", this);
    Label1_0->setObjectName("Label1(0)");
    Place(Label1_0, 5160, 120, 900, 360);

    MSFlexGrid1 = Build_Edit_Grid(this, Class_Grid_Lines, Class_Grid_Columns, Grid_Height, this);
    // As wide as the dialog, as the breakdown editor's grid is; the table label and "OK" at its right end.
    MSFlexGrid1->resize(width() - 2 * MSFlexGrid1->x(), Grid_Height);
    const int right = MSFlexGrid1->geometry().right() + 1;
    Text2[2]->move(right - Text2[2]->width(), Text2[2]->y());
    // No pop-up menu and no tool tips on this grid.
    MSFlexGrid1->setContextMenuPolicy(Qt::NoContextMenu);
    MSFlexGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MSFlexGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(MSFlexGrid1, &QTableWidget::cellDoubleClicked, this,
            [this] { Cell_Edit_Open(cell_box_, QString()); });
    connect(MSFlexGrid1, &QTableWidget::currentCellChanged, this, [this] { Take_Back(); });

    Text1 = Build_Grid_Box(MSFlexGrid1, this);
    Refuse_Quotes(Text1, main_.Dialogs());
    connect(Text1, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (QTableWidgetItem* item = cell_box_.Item()) item->setText(text);
    });

    OKButton = new QPushButton("OK", this);
    OKButton->setObjectName("OKButton");
    Place(OKButton, 11520, 1800, 1215, 375);
    OKButton->move(right - OKButton->width(), OKButton->y());
    OKButton->setAutoDefault(false);
    connect(OKButton, &QPushButton::clicked, this, &dlgSetB::OK_Click);
    CancelButton = new QPushButton("ｷｬﾝｾﾙ", this);
    CancelButton->setObjectName("CancelButton");
    CancelButton->setAutoDefault(false);
    CancelButton->hide();
}

void dlgSetB::Form_Load() {
    const Class_Sheet sheet = Class_Sheet_Load(main_.Session().model, editor_.Grid());
    Text2[0]->setText(Q(sheet.Title));
    Text2[1]->setText(Q(sheet.Base_Qty));
    Text2[3]->setText(Q(sheet.Base_Unit));
    Text2[2]->setText(Q(sheet.Table_Label));
    const QSignalBlocker quiet(MSFlexGrid1);
    for (int c = 0; c < Class_Grid_Columns; ++c)
        MSFlexGrid1->setColumnWidth(c, Column_Widths[static_cast<std::size_t>(c)]);
    for (int l = 0; l < Class_Grid_Lines; ++l) {
        MSFlexGrid1->setRowHeight(l, Line_Height);
        for (int c = 0; c < Class_Grid_Columns; ++c) {
            auto* item = new QTableWidgetItem(
                Q(sheet.cells[static_cast<std::size_t>(l)][static_cast<std::size_t>(c)]));
            item->setTextAlignment(l == 0 ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
            MSFlexGrid1->setItem(l, c, item);
        }
    }
    // A class of five characters ("主任技術者") or a large price shows whole.
    Widen_To_Texts(MSFlexGrid1, 0, Class_Grid_Columns - 1);
    Text1->hide();
    // The first unit price.
    MSFlexGrid1->setCurrentCell(1, 1);
    MSFlexGrid1->setFocus();
}

Class_Sheet dlgSetB::Sheet() const {
    Class_Sheet sheet;
    for (int l = 0; l < Class_Grid_Lines; ++l)
        for (int c = 0; c < Class_Grid_Columns; ++c)
            if (const QTableWidgetItem* item = MSFlexGrid1->item(l, c))
                sheet.cells[static_cast<std::size_t>(l)][static_cast<std::size_t>(c)] = S(item->text());
    sheet.Title = S(Text2[0]->text());
    sheet.Base_Qty = S(Text2[1]->text());
    sheet.Base_Unit = S(Text2[3]->text());
    sheet.Table_Label = S(Text2[2]->text());
    return sheet;
}

void dlgSetB::Take_Back() {
    if (!cell_box_.Is_Open()) return;
    // The grid takes the focus first: a focused box that is hidden would hand it on to the grid as a Tab
    // would, moving the current cell.
    if (Text1->hasFocus()) MSFlexGrid1->setFocus();
    cell_box_.Close();
}

void dlgSetB::OK_Click() {
    // A cell being edited keeps what was typed.
    Take_Back();
    const Edit_Outcome outcome = Class_Sheet_Commit(main_.Session(), Sheet());
    if (!outcome.message.empty()) {
        main_.Dialogs().Warning(this, Q(outcome.message), Q(outcome.title));
        return;
    }
    main_.Recalc();
    editor_.MSF_T();
    accept();
}

void dlgSetB::reject() {
    // Only "OK" closes the dialog; Esc outside the box does nothing.
}

bool dlgSetB::Box_Key(int key) {
    if (key == Qt::Key_Escape) {
        // The cell keeps showing what was typed; nothing is stored before "OK".
        Take_Back();
        return true;
    }
    const std::optional<Cell_Key> move = Box_Move_Key(key);
    if (!move) return false;
    const Cell_Place here{MSFlexGrid1->currentRow(), MSFlexGrid1->currentColumn()};
    Take_Back();
    const Cell_Place next = Cell_After_Key(*move, here, Class_Grid_Lines, Class_Grid_Columns, 0);
    MSFlexGrid1->setCurrentCell(next.line, next.column);
    return true;
}

bool dlgSetB::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text1 && event->type() == QEvent::KeyPress)
        return Box_Key(static_cast<QKeyEvent*>(event)->key());
    if (watched == Text1 && Box_Shortcut_Override(event)) return true;
    if (watched == MSFlexGrid1 && event->type() == QEvent::FocusIn) Take_Back();
    if (watched == MSFlexGrid1 && (event->type() == QEvent::KeyPress || event->type() == QEvent::InputMethod))
        return Grid_Key_Opens_Box(event, cell_box_, Text1);
    return QDialog::eventFilter(watched, event);
}

// The breakdown editor's "単価変更(&T)" and "数量調整(&K)".

void frmEditD::Add_Adjust_Menus() {
    auto entry = [this](const char* name, const char* caption, void (frmEditD::*slot)()) {
        QAction* action = menuBar()->addAction(caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, slot);
        menus_[name] = action;
    };
    entry("mnuBu", "単価変更(&T)", &frmEditD::mnuBu_Click);
    entry("mnuTKin", "数量調整(&K)", &frmEditD::mnuTKin_Click);
}

void frmEditD::mnuBu_Click() {
    // The dialog starts from the model, and its "OK" redraws this window from it.
    if (!Take_Typed()) return;
    if (!main_.Dialogs().Ok_Cancel(this, Class_Dialog_Question, Not_Editable_Title,
                                   Editor_Dialogs::Default_Answer::Accept))
        return;
    dlgSetB dialog(main_, *this);
    dialog.exec();
}

}  // namespace editor::ui
