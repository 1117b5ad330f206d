/*
 * Edits the corrections of one portal frame or box culvert row in a small dialog whose captions,
 * picture button and refusal rules come from a table per kind. The constructor builds the
 * controls, registers the dialog as the open one of its kind and loads the row named by the
 * project's globals. Load_Row copies stored values into the controls; Ok checks the rules first,
 * then writes the row and refreshes its button on the main form. Row positions are 0-based in the
 * dialog and 1-based in the record.
 */
#include "estimator/domains/sekkei/forms/data_sekkei_mon1_hosei.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <span>

#include "estimator/app/data_entry_form.h"
#include "estimator/app/dialogs.h"
#include "estimator/app/twips.h"
#include "estimator/domains/sekkei/forms/sekkei_form_kit.h"
#include "estimator/domains/sekkei/sekkei_lists.h"
#include "platform/desktop/area_window.h"

namespace valkaro::sekkei {

namespace {

// A refused combination: the boxes (Check1 indexes) that must all be ticked, and its message.
struct Combination_Rule {
    std::array<int, 3> boxes;  // −1 fills
    const char* message;
};

// What the two dialogs differ in.
struct Dialog_Kind {
    const char* caption;
    const char* picture_button;  // its name
    // Captions by Check1 index. The first four ticks are stored in row columns 3 to 6, the fifth
    // in a separate array of switches.
    std::array<const char*, 5> checks;
    bool first_check_hidden;  // the portal frames' 基礎工検討計上: loaded and stored back, never shown
    std::span<const Combination_Rule> rules;
};

// The triple must stay first. With boxes 0, 1 and 2 ticked all four rules match, and Ok reports
// the first match and stops.
constexpr Combination_Rule Box_Rules[] = {
    {{0, 1, 2}, "予備設計済みと標準設計使用と設計計算無しの組合せは行えません。"},
    {{0, 1, -1}, "予備設計済みと標準設計使用の組合せは行えません。"},
    {{0, 2, -1}, "予備設計済みと設計計算無しの組合せは行えません。"},
    {{1, 2, -1}, "標準設計使用と設計計算無しの組合せは行えません。"},
};
// The indexes are one higher than for the same pair in the box rules, because the hidden box takes
// index 0 here.
constexpr Combination_Rule Portal_Rules[] = {
    {{1, 2, -1}, "予備設計済みと設計計算無しの組合せは行えません。"},
};

constexpr Dialog_Kind Portal{"門型ラーメン詳細設計　補正入力",
                             "Command2",
                             {"基礎工検討計上", "予備設計済み　", "設計計算なし　　　　　（類似構造物）",
                              "現地踏査計上", "箇所数補正を行う　　　　 （1+(n1-1)*0.7)"},
                             true,
                             Portal_Rules};
constexpr Dialog_Kind Box{"箱型函渠詳細設計　補正入力",
                          "Command3",
                          {"予備設計済み　", "標準設計を使用", "設計計算なし     (類似構造物)",
                           "現地踏査計上", "箇所数補正を行う　　　　   （1+(n1-1)*0.7)"},
                          false,
                          Box_Rules};

const Dialog_Kind& Kind_Of(Mon_Row_Kind kind) {
    return kind == Mon_Row_Kind::Portal_Frame ? Portal : Box;
}

// Slot 0 is the portal frame dialog, slot 1 the box culvert one. QPointer turns null when its
// widget is destroyed, so a slot never keeps a dangling pointer.
std::array<QPointer<Data_sekkei_mon1_hosei>, 2>& Instances() {
    static std::array<QPointer<Data_sekkei_mon1_hosei>, 2> open;
    return open;
}

// Ten rows of eight columns in one flat array, returned by reference so that Ok writes straight
// into the project.
Singles<80>& Rows(Global_Block& g, Mon_Row_Kind kind) {
    return kind == Mon_Row_Kind::Portal_Frame ? g.SEKI_MON_3.F2 : g.SEKI_MON_3.F3;
}
Singles<15>& Switches(Global_Block& g, Mon_Row_Kind kind) {
    return kind == Mon_Row_Kind::Portal_Frame ? g.SEKI_MON_3.F6 : g.SEKI_MON_3.F7;
}

}  // namespace

Data_sekkei_mon1_hosei::Data_sekkei_mon1_hosei(Global_Block& g, Mon_Row_Kind kind, QWidget* parent)
    : QWidget(parent), g_(g), kind_(kind) {
    const Dialog_Kind& k = Kind_Of(kind);
    setWindowTitle(Q(k.caption));
    setProperty(app::Project_Window_Property, true);
    auto* grid = new QGridLayout(this);
    QPushButton* picture = Make_Button(this, k.picture_button, "断面形状");
    // The surrounding window is looked up at the click, not at construction. Outside a frame
    // holder, or without a frame, the button does nothing.
    connect(picture, &QPushButton::clicked, this, [this] {
        // The picture window of the main window's table: one instance, not waited for.
        if (auto* holder = dynamic_cast<app::Data_Form_Frame_Holder*>(window()))
            if (app::Data_Form_Frame* f = holder->Data_Frame()) f->Show_Window("Help_sekkei_pan_mon_hako");
    });
    combo1_[0] = Make_Combo(this, "Combo1", 0, Portal_Shape_List);
    combo1_[1] = Make_Combo(this, "Combo1", 1, Portal_Skew_List);
    combo1_[2] = Make_Combo(this, "Combo1", 2, Portal_Wing_List);
    for (int i = 0; i < 5; ++i)
        check1_[static_cast<std::size_t>(i)] =
            Make_Check(this, "Check1", i, k.checks[static_cast<std::size_t>(i)]);
    grid->addWidget(picture, 0, 0);
    grid->addWidget(Make_Label(this, "断面形状　増減率"), 0, 1);
    grid->addWidget(combo1_[0], 1, 0, 1, 2);
    for (int i = 0; i < 4; ++i) grid->addWidget(Check1(i), 2 + i, 0, 1, 2);
    grid->addWidget(Make_Label(this, "斜角　　　　増減率"), 0, 2);
    grid->addWidget(combo1_[1], 1, 2);
    grid->addWidget(Make_Label(this, "ｳｲﾝｸﾞ設計　増減率"), 2, 2);
    grid->addWidget(combo1_[2], 3, 2);
    grid->addWidget(Check1(4), 4, 2, 2, 1);
    command1_[0] = Make_Button(this, "Command1(0)", "Ｏ　　Ｋ");
    command1_[1] = Make_Button(this, "Command1(1)", "キャンセル");
    grid->addWidget(Command1(0), 6, 0, 1, 2, Qt::AlignHCenter);
    grid->addWidget(Command1(1), 6, 2, Qt::AlignHCenter);
    connect(Command1(0), &QPushButton::clicked, this, [this] { Ok(); });
    connect(Command1(1), &QPushButton::clicked, this, [this] { Cancel(); });
    // Has to come before the size is fixed: Qt layouts skip hidden widgets, so the dialog is
    // measured without this box.
    if (k.first_check_hidden) Check1(0)->hide();
    setFixedSize(sizeHint());
    Instances()[kind == Mon_Row_Kind::Portal_Frame ? 0 : 1] = this;
    // Comes last because it fills the controls created above.
    Load_Row(kind == Mon_Row_Kind::Portal_Frame ? g_.Mon_Hosei_Index : g_.Hako_Hosei_Index);
}

Data_sekkei_mon1_hosei::~Data_sekkei_mon1_hosei() = default;

Data_sekkei_mon1_hosei* Data_sekkei_mon1_hosei::Open_Instance(Mon_Row_Kind kind) {
    return Instances()[kind == Mon_Row_Kind::Portal_Frame ? 0 : 1].data();
}

void Data_sekkei_mon1_hosei::Load_Row(int index) {
    // Only rows 1) to 10) exist.
    index_ = index >= 0 && index < 10 ? index : 0;
    // In any other state the controls keep what they show, although index_ has already changed.
    if (g_.Project_State != 2) return;
    const Mon_Row_Values v = Mon_Row_Of(g_, kind_, index_ + 1);
    app::Data_Entry_Form::Set_List_Index(Combo1(0), v.column[2]);
    // Columns 3 to 6 belong to ticks 0 to 3, the same mapping Ok uses for writing; any value but 0
    // counts as ticked.
    for (int i = 0; i < 4; ++i) Check1(i)->setChecked(v.column[static_cast<std::size_t>(3 + i)] != 0);
    app::Data_Entry_Form::Set_List_Index(Combo1(1), v.column[7]);
    app::Data_Entry_Form::Set_List_Index(Combo1(2), v.column[8]);
    Check1(4)->setChecked(v.count_switch != 0);
}

// Rules are checked before anything is stored, so a refusal leaves the record untouched and the
// dialog open for correction.
bool Data_sekkei_mon1_hosei::Ok() {
    const Dialog_Kind& k = Kind_Of(kind_);
    for (const Combination_Rule& rule : k.rules) {
        bool all = true;
        // A rule applies when each box it names is ticked; −1 is skipped, so {0, 2, -1} tests just
        // boxes 0 and 2.
        for (int box : rule.boxes)
            if (box >= 0 && !Check1(box)->isChecked()) all = false;
        if (all) {
            app::Dialogs& d = dialogs_ ? *dialogs_ : app::Standard_Dialogs();
            d.Warning(this, Q(rule.message), "補正エラー");
            return false;
        }
    }
    const int r = index_ + 1;
    Singles<80>& rows = Rows(g_, kind_);
    // Cell of column c in the current row. Row 1, column 2 is cell 2; row 10, column 8 is 8 * 9 +
    // 8 = 80, the last one. Column 1 is not written here.
    auto at = [&](int c) -> float& { return rows[static_cast<std::size_t>(8 * (r - 1) + c)]; };
    at(2) = static_cast<float>(app::Data_Entry_Form::List_Index(Combo1(0)));
    for (int i = 0; i < 4; ++i) at(3 + i) = Check1(i)->isChecked() ? 1.0f : 0.0f;
    at(7) = static_cast<float>(app::Data_Entry_Form::List_Index(Combo1(1)));
    at(8) = static_cast<float>(app::Data_Entry_Form::List_Index(Combo1(2)));
    // One switch per row, indexed by the row number itself instead of by row and column.
    Switches(g_, kind_)[static_cast<std::size_t>(r)] = Check1(4)->isChecked() ? 1.0f : 0.0f;
    // The row's button shows the new summary while the form is open; a closed form is not loaded for it.
    if (Data_sekkei_pan_mon* form = Data_sekkei_pan_mon::Open_Instance())
        form->Row_Button(kind_, index_)->setText(Mon_Row_Caption(kind_, Mon_Row_Of(g_, kind_, r), true));
    // Closing follows the last use of the dialog's members, after the record and the row button
    // are up to date.
    platform::Close_With_Frame(this);
    return true;
}

// Needs no undo, as ticks and choices reach the record only through Ok.
void Data_sekkei_mon1_hosei::Cancel() {
    platform::Close_With_Frame(this);
}

}  // namespace valkaro::sekkei
