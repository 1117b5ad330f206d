/*
 * Shows and stores the correction flags of one road design row. The row number, 0 to 15, selects
 * both the item, which decides how many flags appear and where they lie, and the array, D1 or D2
 * of SEKI_DOU_1. Load_Row fills the check boxes from the record, and Ok writes them back to the
 * row last loaded.
 */
#include "estimator/domains/sekkei/forms/data_sekkei_douro_hosei.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPointer>
#include <QPushButton>

#include "estimator/app/twips.h"
#include "estimator/domains/sekkei/forms/sekkei_form_kit.h"
#include "platform/desktop/area_window.h"

namespace valkaro::sekkei {

namespace {

constexpr std::string_view Captions[] = {
    "暫定計画を行う",       "工区毎に成果品の分割を行う",   "環境関連施設の設計を行う",
    "特殊法面の設計を行う", "複断面で設計を行う",           "歩道等設計を行う",
    "路床入替の設計を行う", "現道拡幅車線変更の設計を行う", "取付・付替・管渠無し"};

// By item (row div 2).
constexpr Road_Correction Corrections[] = {{2, 2},  {2, 6},  {7, 11}, {7, 21},
                                           {7, 31}, {7, 41}, {9, 51}, {9, 63}};

// QPointer becomes null by itself when the dialog is destroyed, so Open_Instance gives null
// afterwards and not a dangling pointer.
QPointer<Data_sekkei_douro_hosei>& Instance() {
    static QPointer<Data_sekkei_douro_hosei> open;
    return open;
}

}  // namespace

// A row outside 0 to 15 falls back to the first item. Row 7 gives item 3, whose entry {7, 21}
// means seven flags in elements 22 to 28.
Road_Correction Road_Correction_Of(int row) {
    const int item = row >= 0 && row < 16 ? row / 2 : 0;
    return Corrections[item];
}

Data_sekkei_douro_hosei::Data_sekkei_douro_hosei(Global_Block& g, QWidget* parent) : QWidget(parent), g_(g) {
    setWindowTitle("１．道路設計業務 補正入力");
    setProperty(app::Project_Window_Property, true);
    auto* grid = new QGridLayout(this);
    for (int i = 0; i < 9; ++i) {
        check4_[static_cast<std::size_t>(i)] = Make_Check(this, "Check4", i, Captions[i]);
        // Flags 1-5 on the left, 6-9 on the right.
        grid->addWidget(Check4(i), i < 5 ? i : i - 5, i < 5 ? 0 : 1);
    }
    command1_[0] = Make_Button(this, "Command1(0)", "Ｏ　　Ｋ");
    command1_[1] = Make_Button(this, "Command1(1)", "キャンセル");
    grid->addWidget(Command1(0), 5, 0, Qt::AlignHCenter);
    grid->addWidget(Command1(1), 5, 1, Qt::AlignHCenter);
    connect(Command1(0), &QPushButton::clicked, this, [this] { Ok(); });
    connect(Command1(1), &QPushButton::clicked, this, [this] { Cancel(); });
    // A title bar and a fixed size, with room for all nine flags whichever show.
    setFixedSize(sizeHint());
    Instance() = this;
    Load_Row(g_.Road_Correction_Row);
}

Data_sekkei_douro_hosei::~Data_sekkei_douro_hosei() = default;

Data_sekkei_douro_hosei* Data_sekkei_douro_hosei::Open_Instance() {
    return Instance().data();
}

Doubles<77>& Data_sekkei_douro_hosei::Row_Array() {
    return row_ % 2 == 0 ? g_.SEKI_DOU_1.D1 : g_.SEKI_DOU_1.D2;
}

// Boxes beyond the item's count are hidden and also unticked, so no tick from the previous row
// lingers in them. Any nonzero element counts as ticked.
void Data_sekkei_douro_hosei::Load_Row(int row) {
    row_ = row >= 0 && row < 16 ? row : 0;
    const Road_Correction c = Road_Correction_Of(row_);
    const Doubles<77>& e = Row_Array();
    for (int n = 1; n <= 9; ++n) {
        QCheckBox* box = Check4(n - 1);
        const bool shown = n <= c.flags_shown;
        box->setVisible(shown);
        box->setChecked(shown && e[static_cast<std::size_t>(c.element_base + n)] != 0);
    }
}

// Writes only the flags that are shown, since the elements after them belong to the next item. The
// first item has two flags in elements 3 and 4; a third would land on element 5, the second item's
// terrain.
void Data_sekkei_douro_hosei::Ok() {
    const Road_Correction c = Road_Correction_Of(row_);
    Doubles<77>& e = Row_Array();
    for (int n = 1; n <= c.flags_shown; ++n)
        e[static_cast<std::size_t>(c.element_base + n)] = Check4(n - 1)->isChecked() ? 1.0 : 0.0;
    platform::Close_With_Frame(this);
}

void Data_sekkei_douro_hosei::Cancel() {
    platform::Close_With_Frame(this);
}

}  // namespace valkaro::sekkei
