/*
 * Builds the entry form for temporary structures, earth retaining works on the left and temporary
 * bridges on the right, and exchanges its values with the one record SEKI_KASETU. The constructor
 * creates the controls in numbered vectors, Exit_Data fills them from the record and Save_Data
 * writes them back. Those two methods are mirror images with the same index arithmetic, so a
 * change to one needs the same change in the other.
 */
#include "estimator/domains/sekkei/forms/data_sekkei_kasetu.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "estimator/domains/sekkei/forms/sekkei_form_kit.h"

namespace valkaro::sekkei {

namespace {

constexpr std::string_view Path[] = {Koku, Seke, "ae10"};
constexpr app::Data_Form_Spec Spec = Facility_Spec("Data_sekkei_kasetu", "仮設構造物　詳細設計", "ae10", Path,
                                                   "Data_sekkei_kasen", "Data_sekkei_denkyo",
                                                   app::Load_Order::Size_Exit_Mark);

constexpr std::string_view Types[] = {"１）自立式", "２）切梁式", "３）アンカー式", "４）タイロッド式"};
// The fourth row's caption follows the numbering of the other three.
constexpr std::string_view Bridges[] = {"1-1）一般通行用仮橋", "1-2）一般通行用仮橋", "2-1）工事用仮橋・仮桟橋",
                                        "2-2）工事用仮橋・仮桟橋"};

}  // namespace

Data_sekkei_kasetu::Data_sekkei_kasetu(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    auto* grid = new QGridLayout(b);

    grid->addWidget(Make_Label(b, "１．土留工"), 0, 0);
    QGroupBox* f1 = Make_Frame(b, "Frame1", "");
    auto* g1 = new QGridLayout(f1);
    for (int i = 0; i < 4; ++i) check1_.push_back(Make_Check(f1, "Check1", i, Types[i]));
    for (int i = 0; i < 7; ++i) text1_.push_back(Make_Number(f1, "Text1", i));
    const char* similar = "類似構造物補正";
    // Positions in check2_ follow the screen from top to bottom: 0 is the similar-structure tick
    // of the strut type, 1 the combined strut tick and 2 the similar-structure tick of the tie-rod
    // type. In check6_, 0 belongs to the strut type and 1 to the tie-rod type.
    check2_ = {Make_Check(f1, "Check2", 0, similar), Make_Check(f1, "Check2", 1, "切梁式併用"),
               Make_Check(f1, "Check2", 2, similar)};
    check6_ = {Make_Check(f1, "Check6", 0, "複数設計箇所"), Make_Check(f1, "Check6", 1, "複数設計箇所")};
    // Both helpers below place their controls at the current row and move it on by one, so the
    // order of the calls is the order on the screen. A new line needs only a call in the right
    // place.
    int row = 0;
    auto count = [&](const char* label, int i) {
        g1->addWidget(Make_Label(f1, label), row, 0, Qt::AlignRight);
        g1->addWidget(text1_[static_cast<std::size_t>(i)], row++, 1);
    };
    auto line = [&](QWidget* w) { g1->addWidget(w, row++, 0, 1, 2, Qt::AlignLeft); };
    line(check1_[0]);
    count("基数", 0);
    line(check1_[1]);
    count("基数", 1);
    count("段数", 2);
    line(check2_[0]);
    line(check6_[0]);
    line(check1_[2]);
    count("基数", 3);
    count("段数", 4);
    line(check1_[3]);
    count("基数", 5);
    line(check2_[1]);
    count("切梁段数", 6);
    line(check2_[2]);
    line(check6_[1]);
    // The sixteen calls have filled rows 0 to 15, so row is now 16, and that empty row takes the
    // spare height.
    g1->setRowStretch(row, 1);
    grid->addWidget(f1, 1, 0);

    grid->addWidget(Make_Label(b, "２．仮橋・仮桟橋"), 0, 1);
    QGroupBox* f2 = Make_Frame(b, "Frame2", "");
    auto* g2 = new QGridLayout(f2);
    for (int r = 0; r < 4; ++r) {
        check3_.push_back(Make_Check(f2, "Check3", r, Bridges[r]));
        text2_.push_back(Make_Number(f2, "Text2", r));
        check5_.push_back(Make_Check(f2, "Check5", r, "複数設計計算箇所"));
        check4_.push_back(Make_Check(f2, "Check4", r, "類似構造物補正"));
        // Four grid rows for each bridge: the third, r = 2, has its tick in row 8, its number in
        // row 9 and its two corrections in rows 10 and 11.
        g2->addWidget(check3_.back(), 4 * r, 0, 1, 2);
        g2->addWidget(Make_Label(f2, "橋数"), 4 * r + 1, 0, Qt::AlignRight);
        g2->addWidget(text2_.back(), 4 * r + 1, 1);
        g2->addWidget(check5_.back(), 4 * r + 2, 0, 1, 2, Qt::AlignRight);
        g2->addWidget(check4_.back(), 4 * r + 3, 0, 1, 2, Qt::AlignRight);
    }
    g2->setRowStretch(16, 1);
    grid->addWidget(f2, 1, 1);
    grid->addWidget(Button_Bar(), 1, 2, Qt::AlignBottom);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(3, 1);

    std::vector<QLineEdit*> order = text1_;
    order.insert(order.end(), text2_.begin(), text2_.end());
    // Each pair begins with the box that ended the pair before, as setTabOrder needs to build one
    // unbroken chain: the seven earth retaining boxes, then the four bridge boxes.
    for (std::size_t k = 1; k < order.size(); ++k) setTabOrder(order[k - 1], order[k]);
    Set_Entry_Order(order);
}

void Data_sekkei_kasetu::Save_Data() {
    // Values 19-24 lie beyond the narrow section; the wider "$SEKI_HOJYOU" view of the storage carries them.
    auto& r = g_.SEKI_KASETU;
    for (std::size_t i = 0; i < 4; ++i) {
        r.I1[i + 1] = Check_Value(check1_[i]);
        // The ticks of both groups share I1: 1 to 4 for the earth retaining types, 5 to 8 for the
        // bridges.
        r.I1[i + 5] = Check_Value(check3_[i]);
    }
    r.D1[1] = Text_Number(text1_[0]);
    r.D1[2] = Text_Number(text1_[1]);
    r.D1[3] = Text_Number(text1_[2]);
    r.D1[4] = Check_Value(check2_[0]);
    r.D1[5] = Text_Number(text1_[3]);
    r.D1[6] = Text_Number(text1_[4]);
    r.D1[7] = Text_Number(text1_[5]);
    // The strut stages come before the combined strut tick here, though the form shows the tick
    // first.
    r.D1[8] = Text_Number(text1_[6]);
    r.D1[9] = Check_Value(check2_[1]);
    r.D1[10] = Check_Value(check2_[2]);
    for (std::size_t k = 1; k <= 4; ++k) {
        // Three values for each bridge from 11 on: number, several-locations tick,
        // similar-structure tick. The third bridge, k = 3, takes 17, 18 and 19; the fourth ends at
        // 22.
        r.D1[8 + 3 * k] = Text_Number(text2_[k - 1]);
        r.D1[9 + 3 * k] = Check_Value(check5_[k - 1]);
        r.D1[10 + 3 * k] = Check_Value(check4_[k - 1]);
    }
    // These two ticks belong to the earth retaining works but are stored behind the bridges'
    // values, not among 1 to 10.
    r.D1[23] = Check_Value(check6_[0]);
    r.D1[24] = Check_Value(check6_[1]);
}

void Data_sekkei_kasetu::Exit_Data() {
    const auto& r = g_.SEKI_KASETU;
    for (std::size_t i = 0; i < 4; ++i) {
        Set_Check(check1_[i], r.I1[i + 1]);
        Set_Check(check3_[i], r.I1[i + 5]);
    }
    // Show_Positive is for figures and Set_Check for ticks; both kinds are mixed in D1, so each
    // index has to go to the right kind of control.
    Show_Positive(text1_[0], r.D1[1]);
    Show_Positive(text1_[1], r.D1[2]);
    Show_Positive(text1_[2], r.D1[3]);
    Set_Check(check2_[0], r.D1[4]);
    Show_Positive(text1_[3], r.D1[5]);
    Show_Positive(text1_[4], r.D1[6]);
    Show_Positive(text1_[5], r.D1[7]);
    Show_Positive(text1_[6], r.D1[8]);
    Set_Check(check2_[1], r.D1[9]);
    Set_Check(check2_[2], r.D1[10]);
    for (std::size_t k = 1; k <= 4; ++k) {
        Show_Positive(text2_[k - 1], r.D1[8 + 3 * k]);
        Set_Check(check5_[k - 1], r.D1[9 + 3 * k]);
        Set_Check(check4_[k - 1], r.D1[10 + 3 * k]);
    }
    Set_Check(check6_[0], r.D1[23]);
    Set_Check(check6_[1], r.D1[24]);
}

}  // namespace valkaro::sekkei
