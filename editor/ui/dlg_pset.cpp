/*
 * Shows the session's output settings for editing and, on OK, puts them back into the session and
 * writes them to the program folder. Build makes the controls and Form_Load fills them, in that
 * order, in the constructor. Until OK the changes live only in the controls and in cover_type_, so
 * Cancel has nothing to undo. Ticking Check1[2] forces a cover type and both print marks and locks
 * those choices. Programmatic checks do not emit clicked, so code that sets a button also does by
 * hand what a click would have done.
 */
#include "editor/ui/dlg_pset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "common/twips.h"
#include "editor/ui/editor_dialogs.h"
#include "editor/ui/form_kit.h"
#include "editor/view/editor_data.h"
#include "editor/view/result_file.h"

namespace editor::ui {

namespace {

// The place in this list is the number kept in Opt_Cover_Type, so a change of order would change
// what stored settings mean. Cover_Lefts runs in the same order.
constexpr const char* Cover_Types[] = {"集計（縦）", "集計（横）", "明細（横）", "フリー（縦）",
                                       "フリー（横）"};
constexpr int Cover_Lefts[] = {240, 1560, 2880, 4200, 5400};
// The index is the value of Opt_Round_Mode, from 0 to 7; Form_Load fills the combo box in this
// order and OK stores its current index.
constexpr const char* Round_Modes[] = {"調整額入力",       "１桁調整（十）",  "２桁調整（百）",
                                       "３桁調整（千）",   "４桁調整（万）",  "５桁調整（十万）",
                                       "６桁調整（百万）", "７桁調整（千万）"};
// The index is the value of Opt_Subtotal_Pos.
constexpr const char* Subtotal_Places[] = {"無し", "上", "下"};
constexpr int Subtotal_Lefts[] = {240, 1200, 2040};
// The cover type the separate breakdown sheet goes with: "フリー（縦）".
constexpr int Separate_Sheet_Cover = 3;
// The tab strip's height: the controls of a tab stand this much higher on its page than in the tab control.
constexpr int Tab_Strip = 300;

QString Element(const char* array, int index) {
    return QString("%1(%2)").arg(array).arg(index);
}

}  // namespace

dlgPSet::dlgPSet(Editor_Session& session, Editor_Dialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      session_(session),
      dialogs_(dialogs) {
    setObjectName("dlgPSet");
    setWindowTitle("出力設定");
    setModal(true);
    Build();
    Form_Load();
}

void dlgPSet::Build() {
    // The sizes add up from the controls: 120 each side of the tab control's 7365, and below the
    // buttons, which start at 4200 and are 375 high, another 120.
    setFixedSize(common::Px(120 + 7365 + 120), common::Px(4200 + 375 + 120));
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName("SSTab1");
    Place(SSTab1, 120, 120, 7365, 3855);
    auto* page = new QWidget;
    page->setObjectName("tab0");
    auto* file_page = new QWidget;
    file_page->setObjectName("tab1");
    SSTab1->addTab(page, "出力／編集");
    SSTab1->addTab(file_page, "ファイル");
    // For controls that stand directly on a tab page: a top of 360 becomes 60 on the page.
    // Controls inside a group box use Place itself, as their position counts from the box.
    auto place = [](QWidget* w, int left, int top, int width, int height) {
        Place(w, left, top - Tab_Strip, width, height);
    };

    Frame2 = new QGroupBox("鑑選択", page);
    Frame2->setObjectName("Frame2");
    place(Frame2, 240, 360, 6975, 855);
    // Each cover type at its place, or just after the one before when that one's caption reaches further
    // (the installed font is wider than the one the places were chosen for).
    Frame2->setStyleSheet("QRadioButton { spacing: 2px; }");
    // The first x the next button may take, carried from one button to the next.
    int right = 0;
    for (int i = 0; i < 5; ++i) {
        optOmote[i] = new QRadioButton(Cover_Types[i], Frame2);
        optOmote[i]->setObjectName(Element("optOmote", i));
        Place(optOmote[i], Cover_Lefts[i], 360, 1215, 255);
        // The style sheet must be applied before sizeHint is read, or the width would not count
        // the spacing set above.
        optOmote[i]->ensurePolished();
        const int left = std::max(optOmote[i]->x(), right);
        optOmote[i]->setGeometry(left, optOmote[i]->y(),
                                 std::max(optOmote[i]->width(), optOmote[i]->sizeHint().width()),
                                 optOmote[i]->height());
        // right() is the last pixel of the button, so adding 3 leaves two free pixels: a button at
        // 16 with a width of 100 ends at 115, and the next starts at 118 or later.
        right = optOmote[i]->geometry().right() + 3;
        connect(optOmote[i], &QRadioButton::clicked, this,
                [this, i] { cover_type_ = static_cast<std::int16_t>(i); });
    }

    frmPV = new QGroupBox("印字有無", page);
    frmPV->setObjectName("frmPV");
    place(frmPV, 240, 1320, 3015, 855);
    chkPV[0] = new QCheckBox("調整額", frmPV);
    chkPV[0]->setObjectName(Element("chkPV", 0));
    Place(chkPV[0], 240, 240, 1095, 375);
    chkPV[1] = new QCheckBox("消費税", frmPV);
    chkPV[1]->setObjectName(Element("chkPV", 1));
    Place(chkPV[1], 1560, 240, 975, 375);

    Frame1 = new QGroupBox("小計位置", page);
    Frame1->setObjectName("Frame1");
    place(Frame1, 4200, 1320, 3015, 855);
    for (int i = 0; i < 3; ++i) {
        Option1[i] = new QRadioButton(Subtotal_Places[i], Frame1);
        Option1[i]->setObjectName(Element("Option1", i));
        Place(Option1[i], Subtotal_Lefts[i], 360, 735, 255);
        // These buttons are disabled and their frame hidden, but they still carry Opt_Subtotal_Pos
        // from Form_Load to OKButton_Click.
        Option1[i]->setEnabled(false);
    }
    Frame1->setEnabled(false);
    Frame1->hide();

    Check1[0] = new QCheckBox("行間をあける", page);
    place(Check1[0], 480, 2280, 1695, 375);
    Check1[1] = new QCheckBox("単価補正率の追加", page);
    place(Check1[1], 4440, 2280, 2175, 375);
    // Out of the user's reach, yet still loaded and read back, so OK keeps whether Opt_Rate_Column
    // was set.
    Check1[1]->setEnabled(false);
    Check1[1]->hide();
    Check1[2] = new QCheckBox("設計業務の内訳を別紙にする", page);
    place(Check1[2], 480, 2640, 2775, 375);
    for (int i = 0; i < 3; ++i) Check1[i]->setObjectName(Element("Check1", i));
    connect(Check1[2], &QCheckBox::clicked, this, &dlgPSet::Check1_2_Click);

    lblTKin = new QLabel("調整額入力方法", page);
    lblTKin->setObjectName("lblTKin");
    place(lblTKin, 360, 3330, 1695, 375);
    cboMaru = new QComboBox(page);
    cboMaru->setObjectName("cboMaru");
    cboMaru->setEditable(false);
    place(cboMaru, 1800, 3285, 1695, 300);

    Check2_0 = new QCheckBox("ファイル操作を有効にする。", file_page);
    Check2_0->setObjectName(Element("Check2", 0));
    place(Check2_0, 480, 600, 2895, 375);

    CancelButton = new QPushButton("ｷｬﾝｾﾙ", this);
    CancelButton->setObjectName("CancelButton");
    Place(CancelButton, 4800, 4200, 1215, 375);
    OKButton = new QPushButton("OK", this);
    OKButton->setObjectName("OKButton");
    OKButton->setDefault(true);
    Place(OKButton, 6240, 4200, 1215, 375);
    cmdStandard = new QPushButton("標準設定", this);
    cmdStandard->setObjectName("cmdStandard");
    Place(cmdStandard, 120, 4200, 1215, 375);
    cmdStandard->hide();
    connect(OKButton, &QPushButton::clicked, this, &dlgPSet::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &dlgPSet::CancelButton_Click);
}

// Sets cover_type_ itself because setChecked does not run the clicked handler. An index outside 0
// to 4 changes neither the buttons nor cover_type_.
void dlgPSet::Select_Cover(int index) {
    if (index < 0 || index >= static_cast<int>(optOmote.size())) return;
    optOmote[static_cast<std::size_t>(index)]->setChecked(true);
    cover_type_ = static_cast<std::int16_t>(index);
}

// The order matters near the end: the separate sheet comes after the print marks and the cover
// type, because a stored "F" overrides both.
void dlgPSet::Form_Load() {
    const Output_Settings& o = session_.settings;
    Check1[0]->setChecked(o.Opt_Blank_Line != 0);
    Check1[1]->setChecked(o.Opt_Rate_Column != 0);
    // With a stored value outside 0 to 2 no button is checked, and OK then leaves that value as it
    // is.
    if (o.Opt_Subtotal_Pos >= 0 && o.Opt_Subtotal_Pos < 3)
        Option1[static_cast<std::size_t>(o.Opt_Subtotal_Pos)]->setChecked(true);
    Check2_0->setChecked(o.Opt_File_Menu != 0);
    chkPV[0]->setChecked(o.Opt_Print_Adjust != 0);
    chkPV[1]->setChecked(o.Opt_Print_Tax != 0);
    // Taken over before Select_Cover, which ignores a number without a button. A stored 7 thus
    // stays in cover_type_ until the user picks a cover.
    cover_type_ = o.Opt_Cover_Type;
    Select_Cover(o.Opt_Cover_Type);
    // With an empty setting the choice is not offered. The box is then also unticked below, and OK
    // leaves the setting empty.
    if (o.Opt_Separate_Sheet.empty()) Check1[2]->hide();
    if (o.Opt_Separate_Sheet != "F") {
        Check1[2]->setChecked(false);
        Frame2->setEnabled(true);
    } else {
        Check1[2]->setChecked(true);
        // Called by hand, since setChecked does not emit clicked and the locks would otherwise be
        // missing.
        Check1_2_Click();
    }
    for (const char* mode : Round_Modes) cboMaru->addItem(mode);
    const int mode = o.Opt_Round_Mode;
    // The items have to be in place before an index can be chosen. A mode outside the list, such
    // as 8 or -1, falls back to the first entry.
    cboMaru->setCurrentIndex(mode >= 0 && mode < cboMaru->count() ? mode : 0);
}

// Ticking selects cover 3 and both print marks and disables their frames; the disabled controls
// are still read at OK. Unticking only unlocks the frames: the cover and marks from before the
// tick are not brought back.
void dlgPSet::Check1_2_Click() {
    if (Check1[2]->isChecked()) {
        Frame2->setEnabled(false);
        Select_Cover(Separate_Sheet_Cover);
        frmPV->setEnabled(false);
        chkPV[0]->setChecked(true);
        chkPV[1]->setChecked(true);
    } else {
        Frame2->setEnabled(true);
        frmPV->setEnabled(true);
    }
}

// The session's settings are changed first and written to disk afterwards. A failed write is told,
// but the dialog still closes as accepted and the session keeps the new values.
void dlgPSet::OKButton_Click() {
    Output_Settings& o = session_.settings;
    o.Opt_Blank_Line = Check1[0]->isChecked() ? 1 : 0;
    o.Opt_Rate_Column = Check1[1]->isChecked() ? 1 : 0;
    for (int i = 0; i < 3; ++i)
        if (Option1[static_cast<std::size_t>(i)]->isChecked())
            o.Opt_Subtotal_Pos = static_cast<std::int16_t>(i);
    o.Opt_File_Menu = Check2_0->isChecked() ? 1 : 0;
    o.Opt_Print_Adjust = chkPV[0]->isChecked() ? 1 : 0;
    o.Opt_Print_Tax = chkPV[1]->isChecked() ? 1 : 0;
    o.Opt_Cover_Type = cover_type_;
    // Only "F" is turned into "N" when the box is not ticked; any other value, the empty one
    // included, passes through unchanged.
    if (Check1[2]->isChecked())
        o.Opt_Separate_Sheet = "F";
    else if (o.Opt_Separate_Sheet == "F")
        o.Opt_Separate_Sheet = "N";
    o.Opt_Round_Mode = static_cast<std::int16_t>(cboMaru->currentIndex());
    const common::Write_Result written = POut_Write(session_.Program_Folder, o);
    if (!written.ok)
        dialogs_.Warning(
            this,
            QString::fromStdString(Write_Failure_Text(session_.Program_Folder / "POut.ini",
                                                      Write_Report{false, written.message, {}, {}})),
            "出力設定");
    else if (!written.notice.empty())
        dialogs_.Message(this, QString::fromStdString(written.notice), "出力設定");
    accept();
}

void dlgPSet::CancelButton_Click() {
    reject();
}

}  // namespace editor::ui
