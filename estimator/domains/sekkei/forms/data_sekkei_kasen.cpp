/*
 * Builds the entry form for river structures and moves its values between the controls and three
 * records of the global block: SEKI_KASEN for revetments, SEKI_HIMON for sluice gates and pipes,
 * SEKI_HAISUI for pump stations. The constructor creates and places the controls, Exit_Data,
 * despite its name, fills them from the records, and Save_Data writes them back. Both methods find
 * a control by its position in a vector, so the order of creation is tied to the storage layout.
 * The vectors count from 0 and the records are used from 1.
 */
#include "estimator/domains/sekkei/forms/data_sekkei_kasen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <array>

#include "estimator/app/option_group.h"
#include "estimator/domains/sekkei/forms/sekkei_form_kit.h"
#include "estimator/domains/sekkei/sekkei_lists.h"

namespace valkaro::sekkei {

namespace {

constexpr std::string_view Path[] = {Koku, Seke, "ae11"};
// The two form names at the end are this form's neighbours: Data_sekkei_kasetu names this form in
// the first of the same two places, so a change to the chain touches both specs.
constexpr app::Data_Form_Spec Spec = Facility_Spec("Data_sekkei_kasen", "河川構造物設計　護岸詳細設計", "ae11",
                                                   Path, "Data_sekkei_sabou", "Data_sekkei_kasetu",
                                                   app::Load_Order::Size_Exit_Mark);

}  // namespace

Data_sekkei_kasen::Data_sekkei_kasen(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    // Controls are created by index and then placed where they are to be seen, and the two orders
    // differ in places. Moving a control on the grid is free; changing the order of the push_back
    // calls changes which stored value it stands for.
    QWidget* b = Body();
    auto* grid = new QGridLayout(b);

    // 1. Revetments: two items of one pattern, then the consultations.
    grid->addWidget(Make_Label(b, "１．護岸構造物設計"), 0, 0);
    QGroupBox* f2 = Make_Frame(b, "Frame2", "");
    auto* g2 = new QGridLayout(f2);
    for (int i = 0; i < 3; ++i)
        check1_.push_back(Make_Check(f2, "Check1", i, i < 2 ? (i == 0 ? "１）標準護岸詳細設計" : "２）標準護岸詳細設計")
                                                           : "３）設計協議"));
    // The index does not follow the screen: 0 is the first revetment's length, 1 the number of
    // consultations, 2 the second revetment's length.
    for (int i = 0; i < 3; ++i) text1_.push_back(Make_Number(f2, "Text1", i));
    const std::span<const std::string_view> lists[] = {Ground_List, Station_Spacing_List, Area_List};
    // The three lists repeat for each item, so box 3 * item + n takes list n: box 4 is the second
    // item's station spacing, as 4 % 3 = 1.
    for (int i = 0; i < 6; ++i) {
        combo1_.push_back(Make_Combo(f2, "Combo1", i));
        Fill_List(combo1_.back(), lists[i % 3]);
    }
    for (int item = 0; item < 2; ++item) {
        // Each item takes four grid rows: the first starts at row 0, the second at row 4, which
        // leaves row 8 for the consultations.
        const int top = item * 4;
        g2->addWidget(check1_[static_cast<std::size_t>(item)], top, 0, 1, 4);
        // The two bank buttons need a parent of their own for each item: Qt makes radio buttons
        // with the same parent exclude one another, so in a shared frame a choice for one
        // revetment would clear the other's.
        QGroupBox* banks = Make_Frame(f2, Element_Name("Frame1", item).toStdString(), "");
        auto* bl = new QHBoxLayout(banks);
        option1_.push_back(new QRadioButton("片岸", banks));
        option1_.back()->setObjectName(Element_Name("Option1", item));
        option2_.push_back(new QRadioButton("両岸", banks));
        option2_.back()->setObjectName(Element_Name("Option2", item));
        bl->addWidget(option1_.back());
        bl->addWidget(option2_.back());
        g2->addWidget(banks, top + 1, 0, 1, 2);
        QLineEdit* length = text1_[item == 0 ? 0 : 2];
        g2->addWidget(Make_Label(f2, "延長"), top + 1, 2, Qt::AlignRight);
        auto* lr = new QHBoxLayout;
        lr->addWidget(length);
        lr->addWidget(Make_Label(f2, "（ｍ）"));
        g2->addLayout(lr, top + 1, 3);
        g2->addWidget(Make_Label(f2, "地盤条件"), top + 2, 0, Qt::AlignRight);
        g2->addWidget(combo1_[static_cast<std::size_t>(3 * item)], top + 2, 1);
        g2->addWidget(Make_Label(f2, "地域区分"), top + 2, 2, Qt::AlignRight);
        // The area list, third in index, stands beside the ground list, and the station spacing
        // comes in the row below. Storage keeps the index order: ground, spacing, area.
        g2->addWidget(combo1_[static_cast<std::size_t>(3 * item + 2)], top + 2, 3);
        g2->addWidget(Make_Label(f2, "測点間隔"), top + 3, 0, Qt::AlignRight);
        g2->addWidget(combo1_[static_cast<std::size_t>(3 * item + 1)], top + 3, 1);
    }
    g2->addWidget(check1_[2], 8, 0, 1, 4);
    g2->addWidget(Make_Label(f2, "回数"), 9, 0, Qt::AlignRight);
    g2->addWidget(text1_[1], 9, 1);
    g2->addWidget(Make_Label(f2, "（標準：５回）"), 9, 2, 1, 2);
    grid->addWidget(f2, 1, 0);

    // 2. Sluice gates and pipes.
    grid->addWidget(Make_Label(b, "２．樋門・樋管設計"), 0, 1);
    QGroupBox* f3 = Make_Frame(b, "Frame3", "");
    auto* g3 = new QGridLayout(f3);
    const char* sluice_steps[] = {"１）予備設計", "２）詳細設計", "３）設計協議"};
    for (int i = 0; i < 3; ++i) check2_.push_back(Make_Check(f3, "Check2", i, sluice_steps[i]));
    // Box 0 is the number of sites of the preliminary design, 1 to 5 are the figures of the
    // detailed design, 6 is the number of consultations.
    for (int i = 0; i < 7; ++i) text2_.push_back(Make_Number(f3, "Text2", i));
    g3->addWidget(check2_[0], 0, 0, 1, 2);
    g3->addWidget(Make_Label(f3, "箇所"), 1, 0, Qt::AlignRight);
    g3->addWidget(text2_[0], 1, 1);
    g3->addWidget(check2_[2], 0, 2, 1, 2);
    g3->addWidget(Make_Label(f3, "回数"), 1, 2, Qt::AlignRight);
    g3->addWidget(text2_[6], 1, 3);
    g3->addWidget(check2_[1], 2, 0, 1, 4);
    combo2_ = Make_Combo(f3, "Combo2", -1);
    // The edition decides which types can be chosen, and the list has to be filled here, before
    // Exit_Data selects the stored type in it.
    if (g_.Initial_Settings.Edition_Setting() > 2)
        Fill_List(combo2_, Sluice_Type_List_Edition_3);
    else
        Fill_List(combo2_, Sluice_Type_List);
    g3->addWidget(Make_Label(f3, "種類"), 3, 0, Qt::AlignRight);
    g3->addWidget(combo2_, 3, 1, 1, 3);
    const char* sizes[] = {"箇所", "断面積（㎡）", "連数", "管長(m)", "スパン数"};
    // The captions start at text2_[1], since text2_[0] already stands under the preliminary
    // design: i = 2 puts "連数" beside text2_[3].
    for (int i = 0; i < 5; ++i) {
        g3->addWidget(Make_Label(f3, sizes[i]), 4 + i, 0, Qt::AlignRight);
        g3->addWidget(text2_[static_cast<std::size_t>(i + 1)], 4 + i, 1);
    }
    const char* studies[] = {"景観（特別の検討）", "地盤処理工の検討", "施工計画で地盤改良工・処理工の検討"};
    for (int i = 0; i < 3; ++i) {
        check3_.push_back(Make_Check(f3, "Check3", i, studies[i]));
        g3->addWidget(check3_.back(), 4 + i, 2, 1, 2);
    }
    grid->addWidget(f3, 1, 1, Qt::AlignTop);

    // 3. Drainage pump stations: preliminary and detailed design side by side.
    grid->addWidget(Make_Label(b, "３．河川排水機場設計"), 2, 0);
    QGroupBox* f4 = Make_Frame(b, "Frame4", "");
    auto* g4 = new QGridLayout(f4);
    for (int c = 0; c < 2; ++c) {
        // Each design takes two columns, 0 and 1 or 3 and 4; column 2 is left free as the gap that
        // gets its minimum width below.
        const int col = 3 * c;
        check4_.push_back(Make_Check(f4, "Check4", c, c == 0 ? "予備設計" : "詳細設計"));
        check6_.push_back(Make_Check(f4, "Check6", c, "パース作成"));
        check5_.push_back(Make_Check(f4, "Check5", c, "打合せ協議"));
        // Three figures for each design, in the order discharge, number of types, number of
        // consultations; the detailed design's are text3_[3] to text3_[5].
        for (int k = 0; k < 3; ++k) text3_.push_back(Make_Number(f4, "Text3", 3 * c + k));
        g4->addWidget(check4_.back(), 0, col, 1, 2);
        g4->addWidget(Make_Label(f4, "総排水量(m3／s)"), 1, col, Qt::AlignRight);
        g4->addWidget(text3_[static_cast<std::size_t>(3 * c)], 1, col + 1);
        g4->addWidget(check6_.back(), 2, col, 1, 2);
        g4->addWidget(Make_Label(f4, "タイプ数"), 3, col, Qt::AlignRight);
        g4->addWidget(text3_[static_cast<std::size_t>(3 * c + 1)], 3, col + 1);
        g4->addWidget(check5_.back(), 4, col, 1, 2);
        g4->addWidget(Make_Label(f4, "回数"), 5, col, Qt::AlignRight);
        g4->addWidget(text3_[static_cast<std::size_t>(3 * c + 2)], 5, col + 1);
    }
    g4->setColumnMinimumWidth(2, 16);
    grid->addWidget(f4, 3, 0);
    grid->addWidget(Button_Bar(), 3, 1, Qt::AlignTop | Qt::AlignRight);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(2, 1);

    // The second revetment's length, text1_[2], is not in this list and is given its selection on
    // focus by a call of its own.
    std::vector<QLineEdit*> order{text1_[0], text1_[1]};
    order.insert(order.end(), text2_.begin(), text2_.end());
    order.insert(order.end(), text3_.begin(), text3_.end());
    Set_Entry_Order(order);
    Select_All_On_Focus(text1_[2]);
}

// A revetment's banks: 1 片岸, 2 両岸, 0 when neither is chosen (the estimate names it, priced as 両岸).
double Data_sekkei_kasen::Bank_Choice(std::size_t item) const {
    // The place in the array makes the number, 片岸 first for 1 and 両岸 second for 2. Exit_Data reads
    // the stored value by the same rule, so the two must not be swapped.
    const std::array<QRadioButton*, 2> banks{option1_[item], option2_[item]};
    return app::Option_Number(banks);
}

void Data_sekkei_kasen::Save_Data() {
    // The values of SEKI_KASEN lie in two blocks of five with the consultations between them: 1 to
    // 5 for the first revetment, 6 for the number of consultations, 7 to 11 for the second. Within
    // a block come length, banks, ground, spacing and area.
    auto& k = g_.SEKI_KASEN;
    for (std::size_t i = 0; i < 3; ++i) k.I1[i + 1] = Check_Value(check1_[i]);
    k.D1[1] = Text_Number(text1_[0]);
    k.D1[2] = Bank_Choice(0);
    for (std::size_t i = 0; i < 3; ++i) k.D1[3 + i] = List_Index(combo1_[i]);
    k.D1[6] = Text_Number(text1_[1]);
    k.D1[7] = Text_Number(text1_[2]);
    k.D1[8] = Bank_Choice(1);
    for (std::size_t i = 0; i < 3; ++i) k.D1[9 + i] = List_Index(combo1_[3 + i]);

    auto& h = g_.SEKI_HIMON;
    for (std::size_t i = 0; i < 3; ++i) h.I1[i + 1] = Check_Value(check2_[i]);
    h.D1[1] = Text_Number(text2_[0]);
    h.D1[2] = List_Index(combo2_);
    // The five figures go to values 3 to 7, since value 2 is the type: the cross-section,
    // text2_[2], goes to D1[4]. The three study ticks follow in 8 to 10.
    for (std::size_t i = 1; i <= 5; ++i) h.D1[2 + i] = Text_Number(text2_[i]);
    for (std::size_t i = 0; i < 3; ++i) h.D1[8 + i] = Check_Value(check3_[i]);
    h.D1[11] = Text_Number(text2_[6]);

    auto& p = g_.SEKI_HAISUI;
    for (std::size_t c = 0; c < 2; ++c) {
        // Five values for each design: preliminary 1 to 5, detailed 6 to 10. The number of types
        // of the detailed design goes from text3_[4] to D1[8].
        const std::size_t v = 5 * c;
        p.I1[c + 1] = Check_Value(check4_[c]);
        p.D1[v + 1] = Text_Number(text3_[3 * c]);
        p.D1[v + 2] = Check_Value(check6_[c]);
        p.D1[v + 3] = Text_Number(text3_[3 * c + 1]);
        p.D1[v + 4] = Check_Value(check5_[c]);
        p.D1[v + 5] = Text_Number(text3_[3 * c + 2]);
    }
}

void Data_sekkei_kasen::Exit_Data() {
    const auto& k = g_.SEKI_KASEN;
    for (std::size_t i = 0; i < 3; ++i) Set_Check(check1_[i], k.I1[i + 1]);
    // In a record that holds anything a revetment item shows what it holds, ticked or not, so that leaving
    // the form keeps it; in one nothing was stored in yet (a new project's) only a ticked one.
    const bool as_held = !Holds_Nothing(k.I1, k.D1);
    for (std::size_t item = 0; item < 2; ++item) {
        if (!as_held && k.I1[item + 1] != 1) continue;
        // Six steps from one revetment to the next, five values and the number of consultations:
        // for the second item v = 6, so its length is D1[7], its banks D1[8] and its lists D1[9]
        // to D1[11].
        const std::size_t v = 6 * item;
        Show_Positive(text1_[item == 0 ? 0 : 2], k.D1[v + 1]);
        // None chosen (0) shows none; any other value than 片岸's shows 両岸, as it always has.
        if (k.D1[v + 2] != 0) (k.D1[v + 2] == 1.0 ? option1_ : option2_)[item]->setChecked(true);
        for (std::size_t i = 0; i < 3; ++i) Set_List_Index(combo1_[3 * item + i], k.D1[v + 3 + i]);
    }
    // Stands outside the loop because the number of consultations belongs to neither revetment and
    // is shown even when both are skipped.
    Show_Positive(text1_[1], k.D1[6]);

    const auto& h = g_.SEKI_HIMON;
    for (std::size_t i = 0; i < 3; ++i) Set_Check(check2_[i], h.I1[i + 1]);
    Show_Positive(text2_[0], h.D1[1]);
    // A type the shown list lacks (the third type of an older edition) stays stored until one is chosen.
    Set_List_Index(combo2_, h.D1[2]);
    // The offsets here and in the pump station loop below repeat those of Save_Data; a value moved
    // in one method has to move in the other.
    for (std::size_t i = 1; i <= 5; ++i) Show_Positive(text2_[i], h.D1[2 + i]);
    for (std::size_t i = 0; i < 3; ++i) Set_Check(check3_[i], h.D1[8 + i]);
    Show_Positive(text2_[6], h.D1[11]);

    const auto& p = g_.SEKI_HAISUI;
    for (std::size_t c = 0; c < 2; ++c) {
        const std::size_t v = 5 * c;
        Set_Check(check4_[c], p.I1[c + 1]);
        Show_Positive(text3_[3 * c], p.D1[v + 1]);
        Set_Check(check6_[c], p.D1[v + 2]);
        Show_Positive(text3_[3 * c + 1], p.D1[v + 3]);
        Set_Check(check5_[c], p.D1[v + 4]);
        Show_Positive(text3_[3 * c + 2], p.D1[v + 5]);
    }
}

}  // namespace valkaro::sekkei
