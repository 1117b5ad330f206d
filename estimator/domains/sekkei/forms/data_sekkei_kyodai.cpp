/*
 * Builds a bridge design input screen in four frames and moves its values to and from two project
 * records, one for the preliminary and detailed design, one for the abutments and their
 * foundations. The constructor creates the controls row by row and appends them to vectors, whose
 * positions Save_Data maps to numbered record cells. Exit_Data fills the controls from those same
 * cells, so the two methods must be changed together. Both index the vectors without size checks
 * and so rely on the counts created in the constructor.
 */
#include "estimator/domains/sekkei/forms/data_sekkei_kyodai.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "estimator/domains/sekkei/forms/sekkei_form_kit.h"

namespace valkaro::sekkei {

namespace {

constexpr std::string_view Path[] = {Koku, Seke, "e7", "ae71", "ae72"};
constexpr app::Data_Form_Spec Spec =
    Facility_Spec("DAta_sekkei_kyodai", "橋梁設計　　予備設計・詳細設計・橋台工・橋台基礎工", "ae71", Path,
                  "Data_sekkei_kyaku", "Data_sekkei_pan_raku", app::Load_Order::Size_Exit_Mark);

// The place of a caption decides where its tick is stored: entry i goes to I1[i + 1], so
// reordering the table would attach stored ticks to other steps.
constexpr std::string_view Preliminary[] = {"１）予備設計",     "２）耐力照査",       "３）協議資料作成",
                                            "４）現地踏査",     "５）打合せ設計協議", "６）杭基礎を必要"};
// Entries 0 to 4 are stored side by side, while 5 and 6 have later cells of their own and are
// hidden below edition 3.
constexpr std::string_view Detailed[] = {"１)詳細設計", "２)座標計算", "３)施工計画", "４)現地踏査",
                                         "５）設計協議", "６）動的照査", "７）関係機関との　　　協議資料作成"};
constexpr std::string_view Abutments[] = {"１）重力式橋台", "２）逆Ｔ式橋台", "３）控え式橋台",
                                          "４）ﾗｰﾒﾝ式橋台", "５）箱式橋台",  "６）ﾗｰﾒﾝ式橋台（２方向）",
                                          "７）液状化が生じる地盤      での橋台の体力照査"};
constexpr std::string_view Foundations[] = {"１）既製杭", "２）場所打ち杭", "３）深礎杭",
                                            "４）液状化が生じる地盤で     の橋台基礎の体力照査"};

}  // namespace

DAta_sekkei_kyodai::DAta_sekkei_kyodai(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    auto* grid = new QGridLayout(b);
    // The controls shown only from general edition 3 on.
    std::vector<QWidget*> edition3;

    // 1. Preliminary design: a tick per step, counts beside four of them.
    QGroupBox* f1 = Make_Frame(b, "Frame1", "１．橋梁予備設計");
    auto* g1 = new QGridLayout(f1);
    for (int i = 0; i < 6; ++i) {
        check4_.push_back(Make_Check(f1, "Check4", i, Preliminary[i]));
        g1->addWidget(check4_.back(), i, 0);
    }
    // Grid places of the four counts. The first step takes two of them, in columns 1 and 2 of row
    // 0; the second and fifth steps take one each.
    const struct {
        int row, col;
        const char* unit;
    } counts3[] = {{0, 1, "（橋数）"}, {0, 2, "延長（ｍ）"}, {1, 1, "（基）"}, {4, 1, "（回数）"}};
    for (int i = 0; i < 4; ++i) {
        text3_.push_back(Make_Number(f1, "Text3", i));
        // Box and unit share a nested row layout, so that they fill one grid cell and the unit
        // stays next to its box.
        auto* row = new QHBoxLayout;
        row->addWidget(text3_.back());
        row->addWidget(Make_Label(f1, counts3[i].unit));
        g1->addLayout(row, counts3[i].row, counts3[i].col);
    }
    grid->addWidget(f1, 0, 0);

    // 2. Detailed design.
    QGroupBox* f2 = Make_Frame(b, "Frame2", "２．橋梁詳細設計");
    auto* g2 = new QGridLayout(f2);
    for (int i = 0; i < 7; ++i) {
        check7_.push_back(Make_Check(f2, "Check7", i, Detailed[i]));
        g2->addWidget(check7_.back(), i, 0);
    }
    // The counts belong to steps 0 and 4, so text4_[1] stands in row 4 although its index is 1.
    const struct {
        int row;
        const char* unit;
    } counts4[] = {{0, "（橋数）"}, {4, "（回数）"}};
    for (int i = 0; i < 2; ++i) {
        text4_.push_back(Make_Number(f2, "Text4", i));
        auto* row = new QHBoxLayout;
        row->addWidget(text4_.back());
        row->addWidget(Make_Label(f2, counts4[i].unit));
        g2->addLayout(row, counts4[i].row, 1);
    }
    edition3.push_back(check7_[5]);
    edition3.push_back(check7_[6]);
    grid->addWidget(f2, 0, 1);

    // 3. Abutments: type, units, standard design, similar structure.
    QGroupBox* f3 = Make_Frame(b, "Frame3", "３．橋　台　工");
    auto* g3 = new QGridLayout(f3);
    for (int i = 0; i < 7; ++i) {
        check1_.push_back(Make_Check(f3, "Check1", i, Abutments[i]));
        text1_.push_back(Make_Number(f3, "Text1", i));
        QLabel* unit = Make_Label(f3, "（基）");
        g3->addWidget(check1_.back(), i, 0);
        g3->addWidget(text1_.back(), i, 1);
        g3->addWidget(unit, i, 2);
        // The seventh type has no standard design box, so check3_ holds six entries where check1_,
        // text1_ and check5_ hold seven. Loops over check3_ must stop at 6.
        if (i < 6) {
            check3_.push_back(Make_Check(f3, "Check3", i, "標準設計を利用"));
            g3->addWidget(check3_.back(), i, 3);
        }
        check5_.push_back(Make_Check(f3, "Check5", i, "類似構造物"));
        g3->addWidget(check5_.back(), i, 4);
        // The unit label goes into the list too, as no member keeps it and it would otherwise stay
        // visible beside hidden boxes.
        if (i == 6) edition3.insert(edition3.end(), {check1_.back(), text1_.back(), unit, check5_.back()});
    }
    grid->addWidget(f3, 1, 0, 1, 2);

    // 4. Abutment foundations.
    QGroupBox* f4 = Make_Frame(b, "Frame4", "４．橋　台　基　礎　工");
    auto* g4 = new QGridLayout(f4);
    for (int i = 0; i < 4; ++i) {
        check2_.push_back(Make_Check(f4, "Check2", i, Foundations[i]));
        text2_.push_back(Make_Number(f4, "Text2", i));
        QLabel* unit = Make_Label(f4, "（基）");
        check6_.push_back(Make_Check(f4, "Check6", i, "類似構造物"));
        g4->addWidget(check2_.back(), i, 0);
        g4->addWidget(text2_.back(), i, 1);
        g4->addWidget(unit, i, 2);
        g4->addWidget(check6_.back(), i, 3);
        if (i == 3) edition3.insert(edition3.end(), {check2_.back(), text2_.back(), unit, check6_.back()});
    }
    grid->addWidget(f4, 2, 0, 1, 2);
    grid->addWidget(Button_Bar(), 3, 0, 1, 2, Qt::AlignLeft);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(2, 1);

    // Hidden controls below edition 3 keep and store what the record holds.
    if (g_.Initial_Settings.Edition_Setting() < 3)
        for (QWidget* w : edition3) w->hide();

    // A copy of text3_ is extended, leaving the member as it is. The order runs 4 + 2 + 6 + 3 = 15
    // boxes; the last abutment and last foundation box, hidden below edition 3, are left out and
    // set up separately.
    std::vector<QLineEdit*> order = text3_;
    order.insert(order.end(), text4_.begin(), text4_.end());
    order.insert(order.end(), text1_.begin(), text1_.begin() + 6);
    order.insert(order.end(), text2_.begin(), text2_.begin() + 3);
    Set_Entry_Order(order);
    Select_All_On_Focus(text1_[6]);
    Select_All_On_Focus(text2_[3]);
}

// Writes the controls to the records, hidden ones included, so values that Exit_Data loaded into
// them survive a save in a lower edition.
void DAta_sekkei_kyodai::Save_Data() {
    auto& y = g_.SEKI_YOBIKYODAI1;
    // Controls count from 0 and the cells used here from 1, hence the + 1 in the offsets.
    for (std::size_t i = 0; i < 6; ++i) y.I1[i + 1] = Check_Value(check4_[i]);
    for (std::size_t i = 0; i < 4; ++i) y.D1[i + 1] = Text_Number(text3_[i]);
    // These ticks follow the four counts: check7_[0] goes to D1[5] and check7_[4] to D1[9]. They
    // are kept in D1, unlike the preliminary ticks in I1.
    for (std::size_t i = 0; i < 5; ++i) y.D1[i + 5] = Check_Value(check7_[i]);
    y.D1[10] = Text_Number(text4_[0]);
    y.D1[11] = Text_Number(text4_[1]);
    y.D1[12] = Check_Value(check7_[5]);
    y.D1[13] = Check_Value(check7_[6]);

    auto& k = g_.SEKI_KYODAI1;
    // One abutment type spreads over four blocks. For i = 5 these are I1[6], D1[6], D1[15] and
    // D1[21], the last cells before the next block or the foundations.
    for (std::size_t i = 0; i < 6; ++i) {
        k.I1[i + 1] = Check_Value(check1_[i]);
        k.D1[i + 1] = Text_Number(text1_[i]);
        k.D1[i + 10] = Check_Value(check3_[i]);
        k.D1[i + 16] = Check_Value(check5_[i]);
    }
    // The foundations continue behind the six abutments: i = 0 uses I1[7], D1[7] and D1[22], i = 2
    // uses I1[9], D1[9] and D1[24].
    for (std::size_t i = 0; i < 3; ++i) {
        k.I1[i + 7] = Check_Value(check2_[i]);
        k.D1[i + 7] = Text_Number(text2_[i]);
        k.D1[i + 22] = Check_Value(check6_[i]);
    }
    // The seventh abutment and fourth foundation cannot extend their blocks, because I1[7] and
    // D1[7] already belong to the first foundation. Their values therefore go behind the existing
    // cells.
    k.I1[10] = Check_Value(check1_[6]);
    k.I1[11] = Check_Value(check2_[3]);
    k.D1[25] = Text_Number(text1_[6]);
    k.D1[26] = Check_Value(check5_[6]);
    k.D1[27] = Text_Number(text2_[3]);
    k.D1[28] = Check_Value(check6_[3]);
}

// Despite its name this loads: it copies the records into the controls and changes no record.
void DAta_sekkei_kyodai::Exit_Data() {
    const auto& y = g_.SEKI_YOBIKYODAI1;
    for (std::size_t i = 0; i < 6; ++i) Set_Check(check4_[i], y.I1[i + 1]);
    for (std::size_t i = 0; i < 4; ++i) Show_Positive(text3_[i], y.D1[i + 1]);
    for (std::size_t i = 0; i < 5; ++i) Set_Check(check7_[i], y.D1[i + 5]);
    Show_Positive(text4_[0], y.D1[10]);
    Show_Positive(text4_[1], y.D1[11]);
    Set_Check(check7_[5], y.D1[12]);
    Set_Check(check7_[6], y.D1[13]);

    const auto& k = g_.SEKI_KYODAI1;
    // The offsets 1, 10 and 16 must match those in Save_Data, or a load followed by a save would
    // move values to other cells.
    for (std::size_t i = 0; i < 6; ++i) {
        Set_Check(check1_[i], k.I1[i + 1]);
        Show_Positive(text1_[i], k.D1[i + 1]);
        Set_Check(check3_[i], k.D1[i + 10]);
        Set_Check(check5_[i], k.D1[i + 16]);
    }
    for (std::size_t i = 0; i < 3; ++i) {
        Set_Check(check2_[i], k.I1[i + 7]);
        Show_Positive(text2_[i], k.D1[i + 7]);
        Set_Check(check6_[i], k.D1[i + 22]);
    }
    // Filled whether or not the controls are hidden, since the next Save_Data writes back whatever
    // they hold.
    Set_Check(check1_[6], k.I1[10]);
    Set_Check(check2_[3], k.I1[11]);
    Show_Positive(text1_[6], k.D1[25]);
    Set_Check(check5_[6], k.D1[26]);
    Show_Positive(text2_[3], k.D1[27]);
    Set_Check(check6_[3], k.D1[28]);
}

}  // namespace valkaro::sekkei
