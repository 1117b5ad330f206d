#include "estimator/domains/suido/forms/data_suido_shild.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "estimator/domains/suido/forms/suido_form_kit.h"
#include "estimator/domains/suido/suido_lists.h"

namespace valkaro::suido {

namespace {

constexpr std::string_view Path[] = {"suidou", "ad4"};
constexpr app::Data_Form_Spec Spec{.form = "Data_suido_shild",
                                   .caption = "シールド工法",
                                   .key = "ad4",
                                   .tree_path = Path,
                                   .next = "",
                                   .back = "",
                                   .buttons = {},
                                   .narrow_width = 16000,
                                   .save_before_unmark = true};

constexpr std::array<Difficulty, 5> Difficulties = {{{"１．地域環境", Shield_Region_Choices},
                                                     {"２．土　　質", Shield_Soil_Choices},
                                                     {"３．立杭方式", Shaft_Method_Choices},
                                                     {"４．シールド方式", Shield_Method_Choices},
                                                     {"５．その他", Shield_Other_Choices}}};

// The three option pairs: frame caption, the two buttons, and the condition that stores the choice.
struct Option_Pair {
    std::string_view array;
    std::string_view frame;
    std::array<std::string_view, 2> captions;
    int condition;
};
constexpr std::array<Option_Pair, 3> Option_Pairs = {{
    {"Option1", "３）立杭種類", {"本設立杭", "仮設立杭"}, 7},
    {"Option2", "４）立杭区分", {"標　　準", "特　　殊"}, 8},
    {"Option3", "６）２次覆工の形状", {"点検通路・区分使用方式", "ｺﾝｸﾘｰﾄ充填方式"}, 10},
}};

}  // namespace

Data_suido_shild::Data_suido_shild(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    Button_Bar()->hide();
    auto* page = new QVBoxLayout(b);
    page->addWidget(Make_Label(b, "１．水道設計　シールド工法"));
    QGroupBox* frame = Make_Frame(b, "Frame1", "");
    auto* columns = new QGridLayout(frame);

    auto* left = new QGridLayout;
    int row = 0;
    check1_[0] = Make_Check(frame, "Check1", 0, "１）シールド工法");
    left->addWidget(check1_[0], row++, 0, 1, 2);
    constexpr std::string_view counts[] = {"箇所数", "延長(m)"};
    for (int i = 0; i < 2; ++i) {
        text1_[static_cast<std::size_t>(i)] = Make_Text(frame, "Text1", i);
        text1_[static_cast<std::size_t>(i)]->setMaximumWidth(100);
        left->addWidget(Make_Label(frame, counts[i]), row, 0);
        left->addWidget(text1_[static_cast<std::size_t>(i)], row++, 1);
    }
    QGroupBox* steps = Make_Check_Frame(frame, "作業項目", "Check4", 0, Shield_Step_Captions, check4_);
    for (QCheckBox* box : check4_) box->setChecked(true);
    left->addWidget(steps, row++, 0, 1, 2);
    check1_[1] = Make_Check(frame, "Check1", 1, "設計協議　回数");
    for (int i = 0; i < 3; ++i) text2_[static_cast<std::size_t>(i)] = Make_Text(frame, "Text2", i);
    text2_[1]->setText("40");
    left->addWidget(Make_Meeting_Rate_Row(frame, check1_[1], text2_[0], text2_[1]), row++, 0, 1, 2);
    left->setRowStretch(row, 1);
    columns->addLayout(left, 0, 0);

    QGroupBox* corrections = Make_Frame(frame, "Frame3", "補　正");
    auto* right = new QVBoxLayout(corrections);
    right->addWidget(Make_Difficulty_Frame(corrections, Difficulties, combo6_));
    right->addWidget(Make_Projects_Frame(corrections, text2_[2]));
    auto add_pair = [&](int p) {
        const Option_Pair& pair = Option_Pairs[static_cast<std::size_t>(p)];
        QGroupBox* box = Make_Frame(corrections, "", pair.frame);
        auto* h = new QHBoxLayout(box);
        for (int i = 0; i < 2; ++i) {
            options_[static_cast<std::size_t>(p)][static_cast<std::size_t>(i)] =
                Make_Option(box, pair.array, i, pair.captions[static_cast<std::size_t>(i)]);
            h->addWidget(options_[static_cast<std::size_t>(p)][static_cast<std::size_t>(i)]);
        }
        h->addStretch(1);
        right->addWidget(box);
    };
    add_pair(0);
    add_pair(1);
    check2_[0] = Make_Check(corrections, "Check2", 0, "５）標準図を使用する（基本歩掛り　60%）");
    right->addWidget(check2_[0]);
    add_pair(2);
    check2_[1] = Make_Check(corrections, "Check2", 1, "７）セグメント外径６ｍ以上　（基本歩掛　60%増）");
    right->addWidget(check2_[1]);
    right->addStretch(1);
    columns->addWidget(corrections, 0, 1);
    columns->setColumnStretch(2, 1);
    page->addWidget(frame);
    page->addStretch(1);

    Set_Entry_Order({text1_[0], text1_[1], text2_[0], text2_[1], text2_[2]});
}

void Data_suido_shild::Save_Data() {
    auto& r = g_.SUIDO_SHILD;
    for (int i = 0; i < 2; ++i)
        r.I1[static_cast<std::size_t>(i + 1)] = Check_Value(check1_[static_cast<std::size_t>(i)]);
    for (int i = 0; i < 2; ++i)
        r.D1[static_cast<std::size_t>(i + 1)] = Text_Number(text1_[static_cast<std::size_t>(i)]);
    Store_Ticks(std::span<QCheckBox* const>(check4_), r.D1, 16);
    for (int i = 0; i < 5; ++i)
        r.D2[static_cast<std::size_t>(i + 1)] = List_Index(combo6_[static_cast<std::size_t>(i)]);
    r.D2[6] = Text_Number(text2_[2]);
    r.D2[7] = Pair_Choice_Or_2(options_[0][0]);
    r.D2[8] = Pair_Choice_Or_2(options_[1][0]);
    r.D2[9] = Check_Value(check2_[0]);
    r.D2[10] = Pair_Choice_Or_2(options_[2][0]);
    r.D2[11] = Check_Value(check2_[1]);
    r.D2[12] = Text_Number(text2_[0]);
    r.D2[13] = Text_Number(text2_[1]);
}

void Data_suido_shild::Exit_Data() {
    const auto& r = g_.SUIDO_SHILD;
    for (int i = 0; i < 2; ++i)
        Set_Check(check1_[static_cast<std::size_t>(i)], r.I1[static_cast<std::size_t>(i + 1)]);
    if (r.I1[1] == 1) {
        for (int i = 0; i < 2; ++i)
            text1_[static_cast<std::size_t>(i)]->setText(Number_Text(r.D1[static_cast<std::size_t>(i + 1)]));
        Show_Ticks(std::span<QCheckBox* const>(check4_), r.D1, 16);
    }
    for (int i = 0; i < 5; ++i)
        Set_List_Index(combo6_[static_cast<std::size_t>(i)], r.D2[static_cast<std::size_t>(i + 1)]);
    Show_Positive(text2_[2], r.D2[6]);
    for (std::size_t p = 0; p < Option_Pairs.size(); ++p)
        Show_Choice(options_[p], r.D2[static_cast<std::size_t>(Option_Pairs[p].condition)]);
    Set_Check(check2_[0], r.D2[9]);
    Set_Check(check2_[1], r.D2[11]);
    Show_Positive(text2_[0], r.D2[12]);
    Show_Positive(text2_[1], r.D2[13]);
}

}  // namespace valkaro::suido
