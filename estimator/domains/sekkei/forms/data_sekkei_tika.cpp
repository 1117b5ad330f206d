/*
 * Builds the entry form for underground pedestrian crossings and exchanges its contents with the
 * global record SEKI_TIKA. The twelve main steps go to I1, and sub-steps, conditions, counts and
 * pile data share D1 at fixed offsets that Save_Data and Exit_Data both spell out. The fourth
 * condition box switches the group of pile controls through Check5_Click, which runs on each
 * change of that box and once more while a record is loaded. Switching changes only whether the
 * controls can be used, so their values are saved either way.
 */
#include "estimator/domains/sekkei/forms/data_sekkei_tika.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "estimator/app/option_group.h"
#include "estimator/domains/sekkei/forms/sekkei_form_kit.h"

namespace valkaro::sekkei {

namespace {

constexpr std::string_view Path[] = {Koku, Seke, "ae13"};
constexpr app::Data_Form_Spec Spec = Facility_Spec("Data_sekkei_tika", "地下横断歩道設計", "ae13", Path,
                                                   "Data_sekkei_kyodo", "Data_sekkei_ouhasi",
                                                   app::Load_Order::Size_Exit_Mark);

constexpr std::string_view Steps[] = {"１）設計計画",     "２）現地踏査",     "３）本体設計",  "４）景観設計",
                                      "５）付属施設設計", "６）上屋設計",     "７）施工計画",  "８）設計図",
                                      "９）数量計算",     "１０）照　　査", "１１）報告書作成", "１２）設計協議"};
// This table, the next two and Conditions need five entries each: Save_Data and Exit_Data run one
// loop of five over all four box vectors. Plan_Steps likewise has to match their loop of three.
constexpr std::string_view Body_Steps[] = {"平面・縦断線形計算", "ＢＯＸ部", "出入口部", "連結部", "基　礎"};
constexpr std::string_view Landscape_Steps[] = {"現地調査", "課題設定", "デザイン立案", "比較検討", "採用案決定"};
constexpr std::string_view Facility_Steps[] = {"給排水施設", "照明施設", "防犯施設", "案内施設", "電源施設"};
constexpr std::string_view Plan_Steps[] = {"施工方法", "仮設構造物設計", "工程計画"};
// Numbering starts at ２ because the number of design locations, a number box and not a tick, is
// item １ in the same frame.
constexpr std::string_view Conditions[] = {"２）予備設計無し", "３）平面形状（直線型）", "４）置換基礎を検討する",
                                           "５）杭基礎を必要", "６）未供用道路（バイパス）"};

}  // namespace

Data_sekkei_tika::Data_sekkei_tika(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    auto* grid = new QGridLayout(b);
    grid->addWidget(Make_Label(b, "１．地下横断歩道設計"), 0, 0);
    QGroupBox* f1 = Make_Frame(b, "Frame1", "");
    auto* g1 = new QGridLayout(f1);
    // Lays the sub-steps out three to a row from column 1 and moves row past them. Five captions
    // take (5 + 2) / 3 = 2 rows, the fifth (j = 4) landing in the second row at column 2; three
    // captions take one row.
    auto sub_steps = [&](int& row, const char* array, std::span<const std::string_view> captions,
                         std::vector<QCheckBox*>& boxes) {
        for (std::size_t j = 0; j < captions.size(); ++j) {
            boxes.push_back(Make_Check(f1, array, static_cast<int>(j), captions[j]));
            g1->addWidget(boxes.back(), row + static_cast<int>(j / 3), 1 + static_cast<int>(j % 3));
        }
        row += static_cast<int>((captions.size() + 2) / 3);
    };
    int row = 0;
    for (int k = 0; k < 12; ++k) {
        check1_.push_back(Make_Check(f1, "Check1", k, Steps[k]));
        g1->addWidget(check1_.back(), row, 0, 1, 2);
        if (k == 0) {
            QPushButton* all = Make_Button(f1, "Command2", "全チェック");
            g1->addWidget(all, row, 2);
            // The handler reads check1_ when clicked, so it reaches all twelve steps although only
            // the first exists at this point. Sub-steps are left as they are.
            connect(all, &QPushButton::clicked, this, [this] {
                for (QCheckBox* c : check1_) c->setChecked(true);
            });
        }
        ++row;
        if (k == 2) sub_steps(row, "Check2", Body_Steps, check2_);
        if (k == 3) sub_steps(row, "Check3", Landscape_Steps, check3_);
        if (k == 4) sub_steps(row, "Check4", Facility_Steps, check4_);
        if (k == 6) sub_steps(row, "Check7", Plan_Steps, check7_);
    }
    // Created together so that vector position and element number agree, then moved to the frames
    // where they are shown. By now row is 19: twelve steps plus 2 + 2 + 2 + 1 rows of sub-steps.
    for (int i = 0; i < 4; ++i) text1_.push_back(Make_Number(b, "Text1", i));
    text1_[0]->setParent(f1);
    g1->addWidget(Make_Label(f1, "回数"), row, 1, Qt::AlignRight);
    g1->addWidget(text1_[0], row, 2);
    grid->addWidget(f1, 1, 0, 2, 1);

    grid->addWidget(Make_Label(b, "２．箇所・補正入力"), 0, 1);
    QGroupBox* f3 = Make_Frame(b, "Frame3", "");
    auto* g3 = new QGridLayout(f3);
    text1_[1]->setParent(f3);
    g3->addWidget(Make_Label(f3, "１）設計箇所数"), 0, 0);
    g3->addWidget(text1_[1], 0, 1);
    for (int i = 0; i < 5; ++i) check5_.push_back(Make_Check(f3, "Check5", i, Conditions[i]));
    // The fifth condition is held back and placed in row 9, so that the pile controls in rows 5 to
    // 8 stand directly below the pile condition, check5_[3].
    for (int i = 0; i < 4; ++i) g3->addWidget(check5_[static_cast<std::size_t>(i)], 1 + i, 0, 1, 2);
    QGroupBox* f2 = Make_Frame(f3, "Frame2", "杭タイプ");
    auto* g2 = new QHBoxLayout(f2);
    const char* options[] = {"既製", "場所打", "深礎"};
    for (int k = 0; k < 3; ++k) {
        // Sharing the parent f2 makes the three buttons mutually exclusive in Qt. Their order
        // matters, as Exit_Data maps stored types 1 and 2 to elements 0 and 1.
        option_[static_cast<std::size_t>(k)] = new QRadioButton(Q(options[k]), f2);
        option_[static_cast<std::size_t>(k)]->setObjectName(QString("Option%1").arg(k + 1));
        g2->addWidget(option_[static_cast<std::size_t>(k)]);
    }
    g3->addWidget(f2, 5, 0, 1, 2);
    QLabel* piles = Make_Label(f3, "杭基数");
    text1_[2]->setParent(f3);
    g3->addWidget(piles, 6, 0, Qt::AlignRight);
    g3->addWidget(text1_[2], 6, 1);
    check6_ = Make_Check(f3, "Check6", -1, "杭基礎類似構造物");
    g3->addWidget(check6_, 7, 0, 1, 2);
    QLabel* similar = Make_Label(f3, "類似杭基数");
    text1_[3]->setParent(f3);
    g3->addWidget(similar, 8, 0, Qt::AlignRight);
    g3->addWidget(text1_[3], 8, 1);
    g3->addWidget(check5_[4], 9, 0, 1, 2);
    grid->addWidget(f3, 1, 1);
    grid->addWidget(Button_Bar(), 2, 1, Qt::AlignTop | Qt::AlignLeft);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(2, 1);

    // The controls have to be disabled by hand here: the pile box starts unticked, and toggled
    // fires only on a change.
    pile_controls_ = {f2, option_[0], option_[1], option_[2], text1_[2], text1_[3], check6_, piles, similar};
    for (QWidget* w : pile_controls_) w->setEnabled(false);
    connect(check5_[3], &QCheckBox::toggled, this, [this] { Check5_Click(); });

    // The sub-steps start ticked; an open project's record then sets them.
    for (auto* list : {&check2_, &check3_, &check4_, &check7_})
        for (QCheckBox* c : *list) c->setChecked(true);

    // Only the two boxes outside the pile group join the entry order; the pile boxes, which may be
    // disabled, just get the select-on-focus behaviour.
    Set_Entry_Order({text1_[0], text1_[1]});
    for (QLineEdit* box : {text1_[2], text1_[3]}) Select_All_On_Focus(box);
}

void Data_sekkei_tika::Check5_Click() {
    const bool on = check5_[3]->isChecked();
    for (QWidget* w : pile_controls_) w->setEnabled(on);
}

void Data_sekkei_tika::Save_Data() {
    auto& r = g_.SEKI_TIKA;
    for (std::size_t k = 0; k < 12; ++k) r.I1[k + 1] = Check_Value(check1_[k]);
    r.D1[1] = Text_Number(text1_[0]);
    r.D1[2] = Text_Number(text1_[1]);
    // The blocks of five start at 3, 10, 15 and 20, so the pile condition (i = 3) lands in D1[6].
    // Slots 8 and 9 are not written here.
    for (std::size_t i = 0; i < 5; ++i) {
        r.D1[3 + i] = Check_Value(check5_[i]);
        r.D1[10 + i] = Check_Value(check2_[i]);
        r.D1[15 + i] = Check_Value(check3_[i]);
        r.D1[20 + i] = Check_Value(check4_[i]);
    }
    // No pile type chosen stores none (0), which the estimate does not price as a pile and names.
    r.D1[25] = app::Option_Number(option_);
    // Pile data is stored even while its controls are disabled, so D1[6] is what tells whether a
    // pile foundation was asked for.
    r.D1[26] = Text_Number(text1_[2]);
    r.D1[27] = Check_Value(check6_);
    r.D1[28] = Text_Number(text1_[3]);
    for (std::size_t i = 0; i < 3; ++i) r.D1[29 + i] = Check_Value(check7_[i]);
}

void Data_sekkei_tika::Exit_Data() {
    const auto& r = g_.SEKI_TIKA;
    for (std::size_t k = 0; k < 12; ++k) Set_Check(check1_[k], r.I1[k + 1]);
    Show_Positive(text1_[0], r.D1[1]);
    Show_Positive(text1_[1], r.D1[2]);
    for (std::size_t i = 0; i < 5; ++i) {
        Set_Check(check5_[i], r.D1[3 + i]);
        Set_Check(check2_[i], r.D1[10 + i]);
        Set_Check(check3_[i], r.D1[15 + i]);
        Set_Check(check4_[i], r.D1[20 + i]);
    }
    // Called directly because setting the pile box to the state it already has emits no toggled
    // signal; this brings the controls into line with the box in every case.
    Check5_Click();
    // None chosen (0) shows none; any value but 1 and 2 shows 深礎, as it always has.
    if (const double type = r.D1[25]; type != 0) option_[type == 1 ? 0 : type == 2 ? 1 : 2]->setChecked(true);
    Show_Positive(text1_[2], r.D1[26]);
    Set_Check(check6_, r.D1[27]);
    Show_Positive(text1_[3], r.D1[28]);
    for (std::size_t i = 0; i < 3; ++i) Set_Check(check7_[i], r.D1[29 + i]);
}

}  // namespace valkaro::sekkei
