/*
 * Asks for a percentage and has the window that opened the dialog scale its part of the statement
 * by it. A menu handler first takes over what is being typed, then sets KPer_Scope and calls
 * Show_KPer_Dialog, which passes the accepted number to that window's KPer_Calc. Each KPer_Calc
 * runs the scaling in editor/view with a callback to the main window's Recalc, reports the outcome
 * through Tell_Closing and redraws. The scope in the session and the owner window must match, or
 * nothing is scaled.
 */
#include "editor/ui/dlg_kper.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>

#include "common/twips.h"
#include "editor/ui/editor_dialogs.h"
#include "editor/ui/form_kit.h"
#include "editor/ui/frm_main.h"
#include "editor/ui/price_sheet_editor.h"
#include "editor/ui/row_editor.h"
#include "editor/view/kper_calc.h"

namespace editor::ui {

namespace {

// A refused scaling is said (nothing was kept), and so is a failed write or read-back of the data folder's
// file (the model keeps the adjustment), and the notice of the write.
void Tell_Closing(frmMain& main, QWidget* window, const KPer_Outcome& outcome) {
    // A refusal comes before a failed write, so at most one warning is shown. The notice is tested
    // apart from both and can follow a write warning.
    if (!outcome.refusal.empty())
        main.Dialogs().Warning(window, Q(outcome.refusal), Q(KPer_Caption));
    else if (outcome.written && !outcome.closing.ok)
        main.Dialogs().Warning(window, Q(outcome.closing.message), Q(KPer_Caption));
    if (outcome.written && !outcome.closing.notice.empty())
        main.Dialogs().Message(window, Q(outcome.closing.notice), Q(KPer_Caption));
}

}  // namespace

dlgKPer::dlgKPer(Editor_Dialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), dialogs_(dialogs) {
    setObjectName("dlgKPer");
    setWindowTitle(KPer_Caption);
    setModal(true);
    setFont(Form_Font());
    setFixedSize(common::Px(3750), common::Px(1335));
    // Needs the fixed size set above, since the dialog's own centre is taken from the screen's.
    // Without a primary screen the position is left to the system.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    lblLabels[0] = new QLabel("数　量　：", this);
    lblLabels[0]->setObjectName("lblLabels(0)");
    Place(lblLabels[0], 240, 270, 1080, 255);
    txtPer = new QLineEdit(this);
    txtPer->setObjectName("txtPer");
    txtPer->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Place(txtPer, 1200, 240, 1230, 270);
    lblLabels[1] = new QLabel("％", this);
    lblLabels[1]->setObjectName("lblLabels(1)");
    Place(lblLabels[1], 2640, 270, 1080, 255);
    cmdCancel = new QPushButton("ｷｬﾝｾﾙ", this);
    cmdCancel->setObjectName("cmdCancel");
    Place(cmdCancel, 1320, 840, 1140, 360);
    cmdOK = new QPushButton("OK", this);
    cmdOK->setObjectName("cmdOK");
    Place(cmdOK, 2520, 840, 1140, 360);
    cmdOK->setDefault(true);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdOK, &QPushButton::clicked, this, &dlgKPer::cmdOK_Click);

    // Form_Load.
    txtPer->setText(KPer_Start_Text);
    // With the start text selected, the first key typed replaces it.
    txtPer->selectAll();
    txtPer->setFocus();
}

// A text that KPer_Percentage cannot read is selected again for retyping, and percentage_ is not
// touched. The number is stored before accept, because the caller reads it as soon as exec
// returns.
void dlgKPer::cmdOK_Click() {
    const std::string text = txtPer->text().toStdString();
    const std::optional<double> percentage = KPer_Percentage(text);
    if (!percentage) {
        dialogs_.Warning(this, Q(KPer_Refusal_Text(text)), Q(KPer_Caption));
        txtPer->setFocus();
        txtPer->selectAll();
        return;
    }
    percentage_ = percentage;
    accept();
}

// Cancel ends here with nothing scaled. After OK, the cast or comparison in each case checks that
// the owner really is the kind of window the scope names before its KPer_Calc is called.
void Show_KPer_Dialog(frmMain& main, QWidget* owner) {
    double percentage = 0;
    {
        // The dialog lives only in this block, so it is gone before the scaling starts and shows
        // messages or redraws of its own.
        dlgKPer dialog(main.Dialogs(), owner);
        if (dialog.exec() != QDialog::Accepted || !dialog.Percentage()) return;
        percentage = *dialog.Percentage();
    }
    switch (main.Session().KPer_Scope) {
        case KPer_Item:
            if (auto* editor = qobject_cast<frmEditD*>(owner)) editor->KPer_Calc(percentage);
            break;
        case KPer_Table:
            if (auto* editor = qobject_cast<frmEditU*>(owner)) editor->KPer_Calc(percentage);
            break;
        case KPer_Estimate:
            if (owner == &main) main.KPer_Calc(percentage);
            break;
        default:
            break;
    }
}

// The three KPer_Calc members: the scaling at the window's reach (editor/view), then its redraw.

void frmMain::KPer_Calc(double percentage) {
    // The editor:: qualifier is needed, as the plain name would find this member function instead
    // of the free one.
    const KPer_Outcome outcome =
        editor::KPer_Calc(session_, KPer_Estimate, percentage, [this] { return Recalc(); });
    if (!outcome.refusal.empty()) {
        // The window still shows the statement, which kept nothing of the scaling.
        Tell_Closing(*this, this, outcome);
        return;
    }
    // The grid is hidden while Init_View rebuilds it and shown again before it takes the focus.
    // The outcome is told last, over the new figures.
    MSFlexGrid1->hide();
    Init_View();
    MSFlexGrid1->show();
    MSFlexGrid1->setFocus();
    MSFlexGrid1->setCurrentCell(0, 0);
    Tell_Closing(*this, this, outcome);
}

// Unlike the main window, tells the outcome first and redraws even after a refusal.
void frmEditU::KPer_Calc(double percentage) {
    const KPer_Outcome outcome =
        editor::KPer_Calc(main_.Session(), KPer_Table, percentage, [this] { return main_.Recalc(); });
    Tell_Closing(main_, this, outcome);
    MSF_T();
    Redraw_From_Top();
}

void frmEditD::KPer_Calc(double percentage) {
    const KPer_Outcome outcome =
        editor::KPer_Calc(main_.Session(), KPer_Item, percentage, [this] { return main_.Recalc(); });
    Tell_Closing(main_, this, outcome);
    Redraw_From_Top();
}

// Keeps the action in menus_ under its object name, so that other members can find it by that
// name.
void frmEditU::Add_Adjust_Menus() {
    QAction* action = menuBar()->addAction("数量調整(&K)");
    action->setObjectName("mnuTKin");
    connect(action, &QAction::triggered, this, &frmEditU::mnuTKin_Click);
    menus_["mnuTKin"] = action;
}

// When Take_Typed fails, the handler leaves before KPer_Scope is changed.
void frmEditU::mnuTKin_Click() {
    // What the box holds is in the statement the adjustment scales.
    if (!Take_Typed()) return;
    main_.Session().KPer_Scope = KPer_Table;
    Show_KPer_Dialog(main_, this);
}

void frmEditD::mnuTKin_Click() {
    if (!Take_Typed()) return;
    // The scope must be set before the dialog opens, as Show_KPer_Dialog reads it after OK to
    // choose the window.
    main_.Session().KPer_Scope = KPer_Item;
    Show_KPer_Dialog(main_, this);
}

}  // namespace editor::ui
