/*
 * Builds one form over two records: footway detailed design in SEKI_HODO and six road
 * rest-facility items in SEKI_KYUKEI. The footway fields are saved and shown whatever their ticks
 * say, while a rest item's terrain and length move in either direction only when it is ticked.
 * Save_Data and Exit_Data must therefore agree on that test as well as on the element numbers.
 */
#include "estimator/domains/sekkei/forms/data_sekkei_hodou.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "estimator/domains/sekkei/forms/sekkei_form_kit.h"
#include "estimator/domains/sekkei/sekkei_lists.h"

namespace valkaro::sekkei {

namespace {

constexpr std::string_view Path[] = {Koku, Seke, "ae4"};
constexpr app::Data_Form_Spec Spec =
    Design_Spec("Data_sekkei_hodou", "歩道詳細設計", "ae4", Path, app::Load_Order::Size_Exit_Mark);

// The position fixes where an item is stored: caption k goes with tick element k + 1 of
// SEKI_KYUKEI, so the order must not change.
constexpr std::string_view Rest_Captions[] = {"１）サービスエリア予備設計",
                                              "２）パーキングエリア予備設計",
                                              "３）サービスエリア詳細設計　　（予備設計あり）",
                                              "４）サービスエリア詳細設計　　（予備設計なし）",
                                              "５）パーキングエリア詳細設計　　（予備設計あり）",
                                              "６）パーキングエリア詳細設計　　（予備設計なし）"};

}  // namespace

Data_sekkei_hodou::Data_sekkei_hodou(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    auto* grid = new QGridLayout(b);

    // Footway detailed design, left.
    QGroupBox* footway = Make_Frame(b, "Frame1(0)", "１．歩道詳細設計");
    auto* fg = new QGridLayout(footway);
    check1_[0] = Make_Check(footway, "Check1", 0, "１）歩道詳細設計");
    check1_[1] = Make_Check(footway, "Check1", 1, "２）設計協議回数");
    text1_[0] = Make_Number(footway, "Text1", 0);
    text1_[1] = Make_Number(footway, "Text1", 1);
    fg->addWidget(check1_[0], 0, 0, 1, 2);
    fg->addWidget(Make_Label(footway, "設計延長(km)"), 1, 0);
    fg->addWidget(text1_[0], 1, 1);
    fg->addWidget(Make_Label(footway, "（両側設計の場合は両側の延長）"), 2, 0, 1, 2);
    fg->addWidget(check1_[1], 3, 0, 1, 2);
    fg->addWidget(Make_Label(footway, "（回）"), 4, 0);
    fg->addWidget(text1_[1], 4, 1);
    fg->setRowStretch(5, 1);

    // Road rest facilities, right.
    QGroupBox* rest = Make_Frame(b, "Frame1(1)", "２．道路休憩施設設計");
    auto* rg = new QGridLayout(rest);
    // The button stands in row 0 above the terrain lists and serves as their column heading, which
    // is why the items start at row k + 1.
    command2_ = Make_Button(rest, "Command2", "地　形");
    connect(command2_, &QPushButton::clicked, this, [this] { Show_Window("Help_douro_kyukei"); });
    rg->addWidget(command2_, 0, 1);
    rg->addWidget(Make_Label(rest, "延長（Km）"), 0, 2);
    for (int k = 0; k < 6; ++k) {
        const auto i = static_cast<std::size_t>(k);
        check2_[i] = Make_Check(rest, "Check2", k, Rest_Captions[k]);
        combo1_[i] = Make_Combo(rest, "Combo1", k, Rest_Area_Terrain_List);
        text2_[i] = Make_Number(rest, "Text2", k);
        rg->addWidget(check2_[i], k + 1, 0);
        rg->addWidget(combo1_[i], k + 1, 1);
        rg->addWidget(text2_[i], k + 1, 2);
    }
    rg->setRowStretch(7, 1);

    grid->addWidget(footway, 0, 0);
    grid->addWidget(rest, 0, 1);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(2, 1);

    // Entry runs through the two footway boxes first and then down the six rest-facility lengths.
    std::vector<QLineEdit*> order{text1_[0], text1_[1]};
    order.insert(order.end(), text2_.begin(), text2_.end());
    Set_Entry_Order(order);
}

void Data_sekkei_hodou::Save_Data() {
    auto& f = g_.SEKI_HODO;
    f.I1[1] = Check_Value(check1_[0]);
    f.I1[2] = Check_Value(check1_[1]);
    f.D1[1] = Text_Number(text1_[0]);
    f.D1[2] = Text_Number(text1_[1]);
    auto& r = g_.SEKI_KYUKEI;
    for (std::size_t k = 1; k <= 6; ++k) {
        // The tick is stored before it is tested, so unticking an item is recorded even though its
        // other values are left alone.
        r.I1[k] = Check_Value(check2_[k - 1]);
        // An item not ticked keeps its terrain and length.
        if (r.I1[k] != 1) continue;
        // Terrain and length lie in pairs: item k has its terrain in D1[2k - 1] and its length in
        // D1[2k], so item 3 uses elements 5 and 6 and item 6 uses 11 and 12.
        r.D1[2 * k - 1] = List_Index(combo1_[k - 1]);
        r.D1[2 * k] = Text_Number(text2_[k - 1]);
    }
}

void Data_sekkei_hodou::Exit_Data() {
    const auto& f = g_.SEKI_HODO;
    Set_Check(check1_[0], f.I1[1]);
    Set_Check(check1_[1], f.I1[2]);
    Show_Positive(text1_[0], f.D1[1]);
    Show_Positive(text1_[1], f.D1[2]);
    const auto& r = g_.SEKI_KYUKEI;
    for (std::size_t k = 1; k <= 6; ++k) {
        Set_Check(check2_[k - 1], r.I1[k]);
        // An unticked item's list and box are not filled, although the record may still hold
        // values for it. That loses nothing on saving, because Save_Data skips the same items. If
        // the user ticks the item afterwards, the values then in the controls replace the stored
        // ones.
        if (r.I1[k] != 1) continue;
        Set_List_Index(combo1_[k - 1], r.D1[2 * k - 1]);
        // A ticked item shows its length, a stored 0 included.
        text2_[k - 1]->setText(Number_Text(r.D1[2 * k]));
    }
}

}  // namespace valkaro::sekkei
