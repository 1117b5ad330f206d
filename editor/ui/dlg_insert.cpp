/*
 * Lets the user choose what to insert, hands the choice to the data_insert functions and moves on
 * to the breakdown editor. dlgInsertU works in two states told apart by registered_: first a list
 * of the table's rows, then, if Check2 is ticked at OK, the same grid refilled with registered
 * breakdowns. What was chosen in the first state waits in choice_ until the second OK uses it.
 * Each grid line carries a hidden key in column 1, and it is the key, not the line number, that
 * goes on to the insert. dlgInsertD has a single state and adds a line straight to the breakdown.
 */
#include "editor/ui/dlg_insert.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "common/numbers.h"
#include "editor/ui/editor_dialogs.h"
#include "editor/ui/form_kit.h"
#include "editor/ui/frm_main.h"
#include "editor/ui/price_sheet_editor.h"
#include "editor/ui/row_editor.h"
#include "editor/view/editor_data.h"
#include "platform/desktop/flex_grid_cells.h"

namespace editor::ui {

namespace {

constexpr Qt::WindowFlags Dialog_Flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
// The list's 51 lines (0 to 50) at least; it grows to hold every row or registered breakdown.
constexpr int List_Lines = 51;

// Gives object names in the form of an array element, for example "Option1(2)" for index 2.
QString Element(const char* array, int index) {
    return QString("%1(%2)").arg(array).arg(index);
}

QRadioButton* Option(QGroupBox* frame, int index, const char* caption) {
    auto* option = new QRadioButton(caption, frame);
    option->setObjectName(Element("Option1", index));
    return option;
}

}  // namespace

// Build has to run before the first list is filled, since Fill_Rows works on the grid and on
// Check1.
dlgInsertU::dlgInsertU(frmMain& main, frmEditU& summary)
    : QDialog(&summary, Dialog_Flags), main_(main), summary_(summary) {
    setObjectName("dlgInsertU");
    setWindowTitle(Insert_Dialog_Title);
    setModal(true);
    Build();
    // Opening: option 0 chosen, the rows listed, line 0 chosen and Direct_Cost_Check run.
    Option1[0]->setChecked(true);
    // Called directly because setChecked does not emit clicked, the signal that otherwise refills
    // the list.
    Fill_Rows();
}

void dlgInsertU::Build() {
    setFont(Form_Font());
    setFixedSize(560, 356);
    Frame1 = new QGroupBox("タイプ", this);
    Frame1->setObjectName("Frame1");
    Frame1->setGeometry(8, 8, 180, 100);
    const char* captions[] = {"集計項目（代価有）", "集計項目（代価無）", "コメント"};
    for (int i = 0; i < 3; ++i) {
        Option1[i] = Option(Frame1, i, captions[i]);
        Option1[i]->setGeometry(12, 20 + 26 * i, 160, 22);
        // Only option 0 can be chosen. OKButton_Click relies on this choice and does nothing when
        // option 0 is not checked.
        Option1[i]->setEnabled(i == 0);
    }
    connect(Option1[0], &QRadioButton::clicked, this, [this] {
        Insert_Kind = 0;
        Fill_Rows();
    });

    Check1 = new QCheckBox("直接人件費に含む", this);
    Check1->setObjectName("Check1");
    Check1->setGeometry(16, 116, 172, 22);
    Check1->hide();
    Check2 = new QCheckBox("登録代価表", this);
    Check2->setObjectName("Check2");
    Check2->setGeometry(16, 142, 172, 22);

    MSFlexGrid1 = new QTableWidget(List_Lines, 2, this);
    valkaro::platform::Use_Flex_Grid_Cells(*MSFlexGrid1);
    MSFlexGrid1->setObjectName("MSFlexGrid1");
    MSFlexGrid1->setGeometry(196, 8, 356, 300);
    MSFlexGrid1->horizontalHeader()->hide();
    MSFlexGrid1->verticalHeader()->hide();
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    MSFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    MSFlexGrid1->setShowGrid(false);
    MSFlexGrid1->setStyleSheet("QTableWidget { outline: 0; }");
    // The selection colours of the inactive state are made those of the active one, so the chosen
    // line looks the same while another window has the focus.
    QPalette palette = MSFlexGrid1->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    MSFlexGrid1->setPalette(palette);
    MSFlexGrid1->setColumnWidth(0, 333);
    // Column 1 holds the key that Key_Of reads; it is hidden, not left out, so that text and key
    // stay together on one line.
    MSFlexGrid1->setColumnHidden(1, true);
    MSFlexGrid1->verticalHeader()->setDefaultSectionSize(23);
    connect(MSFlexGrid1, &QTableWidget::cellClicked, this, [this](int line, int) { List_Click(line); });
    // Follows moves made with the keyboard as well as clicks. In the registered list the lines are
    // no longer table rows, so the check must not bring Check1 back.
    connect(MSFlexGrid1, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) {
        if (!registered_) Direct_Cost_Check();
    });

    Label1 = new QLabel("内 容 ：", this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(8, 320, 60, 22);
    Label1->hide();
    Text1 = new QLineEdit(New_Content_Text, this);
    Text1->setObjectName("Text1");
    Text1->setGeometry(70, 318, 118, 24);
    Refuse_Quotes(Text1, main_.Dialogs());
    // Hidden, yet still in use: List_Click writes the chosen line's text here and OKButton_Click
    // takes it as the title. Until a line is clicked it holds New_Content_Text.
    Text1->hide();

    OKButton = new QPushButton("OK", this);
    OKButton->setObjectName("OKButton");
    OKButton->setGeometry(384, 318, 80, 26);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &dlgInsertU::OKButton_Click);
    CancelButton = new QPushButton("ｷｬﾝｾﾙ", this);
    CancelButton->setObjectName("CancelButton");
    CancelButton->setGeometry(472, 318, 80, 26);
    connect(CancelButton, &QPushButton::clicked, this, &dlgInsertU::CancelButton_Click);
}

void dlgInsertU::Set_Lines(const std::vector<Insert_List_Line>& lines) {
    const QSignalBlocker quiet(MSFlexGrid1);
    MSFlexGrid1->hide();
    MSFlexGrid1->clearContents();
    MSFlexGrid1->setRowCount(std::max<int>(List_Lines, static_cast<int>(lines.size())));
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const int line = static_cast<int>(l);
        MSFlexGrid1->setItem(line, 0, new QTableWidgetItem(Q(lines[l].Text)));
        MSFlexGrid1->setItem(line, 1, new QTableWidgetItem(Q(lines[l].Key)));
    }
    MSFlexGrid1->setCurrentCell(0, 0);
    MSFlexGrid1->show();
}

void dlgInsertU::Fill_Rows() {
    Set_Lines(Insert_Row_List(main_.Session().model, main_.Session().model.Current_Table));
    Direct_Cost_Check();
}

// An empty key stands both for no current line (-1) and for a line without an item.
std::string dlgInsertU::Key_Of(int line) const {
    const QTableWidgetItem* key = line < 0 ? nullptr : MSFlexGrid1->item(line, 1);
    return key ? S(key->text()) : std::string();
}

void dlgInsertU::Direct_Cost_Check() {
    Check1->setChecked(false);
    Check1->hide();
    if (MSFlexGrid1->currentRow() != 0) return;
    const Estimate_Model& model = main_.Session().model;
    const std::int32_t position = Direct_Cost_Position(model, model.Current_Table);
    if (position == 0) return;
    Insert_Position = position;
    Check1->show();
}

// Moving the current cell, when the click has not already done so, sets off currentCellChanged and
// with it Direct_Cost_Check in the choice state. A line without an item empties Text1.
void dlgInsertU::List_Click(int line) {
    if (line < 0 || line >= MSFlexGrid1->rowCount()) return;
    if (MSFlexGrid1->currentRow() != line) MSFlexGrid1->setCurrentCell(line, 0);
    const QTableWidgetItem* cell = MSFlexGrid1->item(line, 0);
    Text1->setText(cell ? cell->text() : QString());
}

// Turns the dialog to its second state, from which there is no way back but Cancel. The file is
// loaded anew and kept in registered_file_, because the keys put in the list are positions in its
// blocks and the next OK looks them up there.
void dlgInsertU::Fill_Registered() {
    registered_ = true;
    OKButton->setText("代価選択");
    Frame1->hide();
    Check1->hide();
    Check2->hide();
    Editor_Session& session = main_.Session();
    const std::filesystem::path file = Daika_File_Path(session.Program_Folder);
    registered_file_ = Daika_File_Load(file);
    std::vector<Insert_List_Line> lines;
    for (std::size_t b = 1; b < registered_file_.read.blocks.size(); ++b)
        lines.push_back({registered_file_.read.blocks[b].Name, std::to_string(b)});
    Set_Lines(lines);
    // The list is already filled when the message appears, and the dialog stays open after a
    // failed load.
    if (!registered_file_.ok)
        main_.Dialogs().Warning(this, Q(registered_file_.message), Insert_Dialog_Title);
    else if (!registered_file_.message.empty())
        main_.Dialogs().Message(this, Q(registered_file_.message), Insert_Dialog_Title);
}

// The first OK gathers choice_ and either inserts at once or switches to the registered list; the
// second OK inserts the breakdown chosen there with the same choice_. The dialog stays open when
// an insert is refused.
void dlgInsertU::OKButton_Click() {
    Editor_Session& session = main_.Session();
    if (registered_) {
        // The list position of the chosen breakdown; a line without one does nothing.
        const std::string key = Key_Of(MSFlexGrid1->currentRow());
        if (key.empty()) return;
        const int position = static_cast<int>(common::Val(key));
        const Daika_Load_Result result =
            Insert_Registered_Item(session.model, choice_, registered_file_.read, position,
                                   Daika_File_Path(session.Program_Folder).string());
        if (!result.ok) {
            main_.Dialogs().Warning(this, Q(result.message), Insert_Dialog_Title);
            return;
        }
        Inserted();
        return;
    }
    if (!Option1[0]->isChecked()) return;
    choice_.Key = Key_Of(MSFlexGrid1->currentRow());
    // isHidden tells whether Check1 itself was hidden, whatever the state of the dialog around it.
    // Together with the tick it keeps Direct_Cost false unless Direct_Cost_Check has offered the
    // box.
    choice_.Direct_Cost = !Check1->isHidden() && Check1->isChecked();
    choice_.Insert_Position = Insert_Position;
    choice_.Title = S(Text1->text());
    if (Check2->isChecked()) {
        Fill_Registered();
        return;
    }
    if (!Insert_Summary_Item(session.model, choice_)) return;
    Inserted();
}

// This dialog is modal and would block the new window, so it is hidden before the breakdown editor
// is shown. The summary rows are redrawn last, when the insert is already in the model.
void dlgInsertU::Inserted() {
    hide();
    (new frmEditD(main_, &summary_))->show();
    accept();
    summary_.MSF_T();
}

void dlgInsertU::CancelButton_Click() {
    reject();
}

// No option is checked at the start and Insert_Kind is -1, so OK has no effect until one is
// clicked. The click stores the option's index, which OKButton_Click turns into the kind of line
// to add.
dlgInsertD::dlgInsertD(frmMain& main, frmEditD& breakdown)
    : QDialog(&breakdown, Dialog_Flags), main_(main), breakdown_(breakdown) {
    setObjectName("dlgInsertD");
    setWindowTitle(Insert_Dialog_Title);
    setModal(true);
    setFont(Form_Font());
    setFixedSize(300, 146);
    Frame1 = new QGroupBox("タイプ", this);
    Frame1->setObjectName("Frame1");
    Frame1->setGeometry(8, 8, 284, 56);
    const char* captions[] = {"作業", "費目", "コメント"};
    for (int i = 0; i < 3; ++i) {
        Option1[i] = Option(Frame1, i, captions[i]);
        Option1[i]->setGeometry(12 + 88 * i, 24, 84, 22);
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Insert_Kind = i; });
    }
    Option1[2]->setEnabled(false);
    Label1 = new QLabel("内 容 ：", this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(8, 76, 60, 22);
    Text1 = new QLineEdit(New_Content_Text, this);
    Text1->setObjectName("Text1");
    Text1->setGeometry(70, 75, 222, 24);
    Refuse_Quotes(Text1, main_.Dialogs());
    OKButton = new QPushButton("OK", this);
    OKButton->setObjectName("OKButton");
    OKButton->setGeometry(124, 112, 80, 26);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &dlgInsertD::OKButton_Click);
    CancelButton = new QPushButton("ｷｬﾝｾﾙ", this);
    CancelButton->setObjectName("CancelButton");
    CancelButton->setGeometry(212, 112, 80, 26);
    connect(CancelButton, &QPushButton::clicked, this, &dlgInsertD::CancelButton_Click);
}

void dlgInsertD::OKButton_Click() {
    // The range is tested first, so that -1 is never used as an index into Option1. Values above 1
    // stop here too, as only 0 and 1 have a kind below.
    if (Insert_Kind < 0 || Insert_Kind > 1 || !Option1[static_cast<std::size_t>(Insert_Kind)]->isChecked())
        return;
    const auto kind = Insert_Kind == 0 ? Breakdown_Insert_Kind::Work : Breakdown_Insert_Kind::Expense;
    Insert_Breakdown_Line(main_.Session().model, kind, S(Text1->text()));
    accept();
    breakdown_.MSF_T();
}

void dlgInsertD::CancelButton_Click() {
    reject();
}

}  // namespace editor::ui
