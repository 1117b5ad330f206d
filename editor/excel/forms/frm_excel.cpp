// The workbook window: the progress display during the build, the preview, the save and end commands.
#include "editor/excel/forms/frm_excel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>

#include "editor/excel/forms/workbook_window.h"
#include "editor/excel/output_file.h"
#include "editor/excel/template_sheet_list.h"
#include "platform/workbook_view/sheet_view.h"

namespace editor_excel {

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

frmEXCEL::frmEXCEL(editor::Estimate_Model& model, const editor::Output_Settings& settings,
                   std::filesystem::path program_folder, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint),
      model_(model),
      settings_(settings) {
    ctx_.window = this;
    ctx_.texts = &Editor_Window_Texts();
    ctx_.program_folder = std::move(program_folder);
    setWindowTitle(QString::fromUtf8(Caption));
    controls_ = editor_excel::Workbook_Controls_Build(this);
    LblName = controls_.LblName;
    CommandEP = controls_.CommandEP;
    CommandEN = controls_.CommandEN;
    CommandEE = controls_.CommandEE;
    ProgressBar1 = controls_.ProgressBar1;

    connect(CommandEP, &QPushButton::clicked, this, &frmEXCEL::CommandEP_Click);
    connect(CommandEN, &QPushButton::clicked, this, &frmEXCEL::CommandEN_Click);
    connect(CommandEE, &QPushButton::clicked, this, &frmEXCEL::CommandEE_Click);

    preview_ = [this](workbook::Workbook& book, const std::vector<std::string>& sheets) {
        workbook_view::Show_Print_Preview(book, sheets, this);
    };
    name_dialog_ = [this] { return editor_excel::Workbook_Name_Ask(this); };
    question_ = [this](const std::string& title, const std::string& text) {
        return Workbook_Question(this, title, text);
    };
    message_box_ = [this](const std::string& title, const std::string& text, Message_Icon icon) {
        if (icon == Message_Icon::Information)
            QMessageBox::information(this, Q(title), Q(text));
        else
            QMessageBox::warning(this, Q(title), Q(text));
    };
}

frmEXCEL::~frmEXCEL() {
    if (busy_) QApplication::restoreOverrideCursor();
}

void frmEXCEL::Form_Load() {
    ProgressBar1->hide();
    ctx_.Excel_Layout = 3;
    ctx_.Separate_Flag = Separate_Flag;
    if (!Workbook_Build(ctx_, model_, settings_, passes_)) return;
    Sheets_Preview(Output_Sheets(ctx_));
}

void frmEXCEL::Sheets_Preview(const std::vector<std::string>& sheets) {
    if (!ctx_.book) return;
    if (preview_) preview_(*ctx_.book, sheets);
}

void frmEXCEL::CommandEN_Click() {
    if (ctx_.book) {
        std::string chosen = name_dialog_ ? name_dialog_() : std::string();
        if (!chosen.empty() && Replace_Allowed(this, Saved_Workbook_Path(chosen))) {
            workbook::Status saved = Statement_Copy_Save(*ctx_.book, std::filesystem::path(chosen));
            if (!saved.ok) message_box_(Caption, saved.message, Message_Icon::Exclamation);
        }
        ctx_.book.reset();
        ctx_.Found_Range.reset();
    }
    CommandEE_Click();
}

void frmEXCEL::CommandEE_Click() {
    Form_Unload();
    close();
}

void frmEXCEL::CommandEP_Click() {
    Sheets_Preview({std::string(Statement_Sheet_Name)});
}

void frmEXCEL::Form_Unload() {
    ctx_.book.reset();
    ctx_.Found_Range.reset();
    unloaded_ = true;
}

void frmEXCEL::closeEvent(QCloseEvent* event) {
    Form_Unload();
    event->accept();
}

void frmEXCEL::Buttons_Visible(bool visible) {
    editor_excel::Workbook_Buttons_Visible(controls_, visible);
}

void frmEXCEL::Progress_Bar(bool visible, double value) {
    editor_excel::Workbook_Progress_Bar(controls_, visible, value);
}

void frmEXCEL::Label_Text(const std::string& text) {
    editor_excel::Workbook_Label_Text(controls_, text);
}

void frmEXCEL::Busy(bool busy) {
    editor_excel::Workbook_Busy(busy_, busy);
}

void frmEXCEL::Message(const std::string& text, const std::string& title, Message_Icon icon) {
    message_box_(title, text, icon);
}

bool frmEXCEL::Ask(const std::string& text, const std::string& title) {
    return question_ && question_(title, text);
}

void frmEXCEL::Form_Visible(bool visible) {
    if (visible && !isVisible() && parentWidget()) {  // centred on its owner
        QRect owner = parentWidget()->window()->frameGeometry();
        move(owner.center() - rect().center());
    }
    setVisible(visible);
    if (visible) QApplication::processEvents();
}

}  // namespace editor_excel
