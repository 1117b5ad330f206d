#include "estimator/domains/dositu/forms/data_dositu_boling.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "estimator/domains/dositu/forms/dositu_form_kit.h"

namespace valkaro::dositu {

namespace {

constexpr std::string_view Path[] = {"tisi", "at2"};
constexpr app::Data_Form_Spec Spec{
    .form = "Data_dositu_boling",
    .caption = "地質調査　機械ボーリング・サンプリング・サウンディング及び原位置試験",
    .key = "at2",
    .tree_path = Path,
    .next = "Data_dositu_asietc",
    .back = "Data_dositu_jyoken",
    .buttons = app::Four_Buttons,
    .narrow_width = 15000,
    .save_before_unmark = true};

constexpr double Row_Height = 330;

// Boring row r (1 to 10): its five values (class, direction, diameter, depth, holes) start after `base`.
constexpr int Boring_Base(int r) {
    return r <= 5 ? 5 * (r - 1) : 65 + 5 * (r - 6);
}
// Its casing value.
constexpr int Casing_Value(int r) {
    return r <= 5 ? 54 + r : 85 + r;
}

struct Single_Test {
    std::string_view caption;
    std::string_view unit;
    double top;
};
constexpr Single_Test Single_Tests[] = {{"4-2) 孔内水平載荷試験（普通載荷）", "回", 2880},
                                        {"4-3) 孔内水平載荷試験（中圧載荷）", "回", 3240},
                                        {"4-4) 孔内水平載荷試験（高圧載荷）", "回", 3600},
                                        {"4-5) スウェーデン式サウンディング", "ｍ", 3960},
                                        {"4-6) オランダ式二重管コーン貫入試験", "ｍ", 4320},
                                        {"4-7) ポータブルコーン貫入試験（単管式）", "ｍ", 4680}};
constexpr double Single_Box_Left = 12480;

// Penetration and permeability rows: rows 1-3 on the left, 4-5 on the right.
struct Table_Row {
    double combo_left, box_left, top;
};
constexpr Table_Row Penetration_Rows[] = {
    {7920, 9480, 1560}, {7920, 9480, 1920}, {7920, 9480, 2280}, {10320, 11880, 1560}, {10320, 11880, 1920}};
constexpr Table_Row Permeability_Rows[] = {
    {8040, 9480, 5880}, {8040, 9480, 6240}, {8040, 9480, 6600}, {10320, 11760, 5880}, {10320, 11760, 6240}};

}  // namespace

Data_dositu_boling::Data_dositu_boling(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    Label_At(b, "１．機械ボーリング", 240, 240);
    Label_At(b, "２．サンプリング", 240, 5400);
    Label_At(b, "３．現場内小運送", 240, 7320);
    Label_At(b, "４．サウンディング及び原位置試験", 7680, 240);

    // Boring.
    Frame_At(b, 240, 600, 6975, 4575);
    check1_ = Make_Check(b, "Check1", 0, "１）機械ボーリング");
    At(check1_, 480, 840);
    Label_At(b, "地　　質", 1080, 1200);
    auto* direction = Make_Button(b, "Command3", "方　向");
    At(direction, 2280, 1080, 855, 375);
    Label_At(b, "孔経(mm)", 3720, 1200);
    auto* casing_head = Make_Label(b, "ｹｰｼﾝｸﾞ\n経(mm)");
    At(casing_head, 4980, 960);
    auto* depth = Make_Button(b, "Command2", "深度(m)");
    At(depth, 5640, 960, 615, 495);
    // The holes heading right of the depth button, whose caption is never cut.
    Label_At(b, " 箇所", std::max(6360.0, Right_Edge(depth) + 30), 1200);
    for (int r = 1; r <= 10; ++r) {
        const double top = 1440 + 360 * (r - 1);
        Label_At(b, QString("%1)").arg(r).toStdString(), 285, top + 60);
        const int c = 3 * (r - 1);
        combo1_[static_cast<std::size_t>(c)] = Make_Combo(b, "Combo1", c, Soil_Classes);
        combo1_[static_cast<std::size_t>(c + 1)] = Make_Combo(b, "Combo1", c + 1, Directions);
        combo1_[static_cast<std::size_t>(c + 2)] = Make_Combo(b, "Combo1", c + 2, Diameters);
        combo4_[static_cast<std::size_t>(r - 1)] = Make_Combo(b, "Combo4", r - 1, Casing_Sizes);
        const int t = 2 * (r - 1);
        text1_[static_cast<std::size_t>(t)] = Make_Text(b, "Text1", t);
        text1_[static_cast<std::size_t>(t + 1)] = Make_Text(b, "Text1", t + 1);
        At(Combo1(c), 600, top, 1575, Row_Height);
        At(Combo1(c + 1), 2160, top, 1455, Row_Height);
        At(Combo1(c + 2), 3600, top, 1335, Row_Height);
        At(Combo4(r - 1), 4920, top, 735, Row_Height);
        At(Text1(t), 5640, top, 615, Row_Height);
        At(Text1(t + 1), 6240, top, 495, Row_Height);
    }

    // Sampling.
    Frame_At(b, 240, 5640, 6975, 1455);
    auto* choice = Make_Button(b, "Command4", "選定方法");
    At(choice, 1800, 5280, 1095, 330);
    const char* sampling[] = {"2-1） シンウォールサンプリング", "2-2) デニソンサンプリング",
                              "2-3) トリプルサンプリング"};
    // One row per sampling, its count box right of the caption.
    for (int i = 0; i < 3; ++i) {
        const double top = 5880 + 360 * i;
        check2_[static_cast<std::size_t>(i)] = Make_Check(b, "Check2", i, sampling[i]);
        text2_[static_cast<std::size_t>(i)] = Make_Text(b, "Text2", i);
        At(Check2(i), 600, top);
        Label_At(b, "試料数", 3600, top + 30);
        At(Text2(i), 4320, top, 735, Row_Height);
    }

    // Site transport.
    Frame_At(b, 240, 7560, 6975, 1935);
    check4_[0] = Make_Check(b, "Check4", 0, "人肩運搬");
    check4_[1] = Make_Check(b, "Check4", 1, "特装車運搬");
    combo5_[0] = Make_Combo(b, "Combo5", 0, Carry_Distances);
    combo5_[1] = Make_Combo(b, "Combo5", 1, Vehicle_Distances);
    text4_[0] = Make_Text(b, "Text4", 0);
    text4_[1] = Make_Text(b, "Text4", 1);
    At(Check4(0), 600, 7800);
    Label_At(b, "（距離=道路延長＋標高差×６）", 2400, 7920);
    Label_At(b, "距離換算別数量", 960, 8280);
    At(Combo5(0), 2280, 8160, 1335, Row_Height);
    Label_At(b, "運搬数量（ｔ）", 3720, 8220);
    At(Text4(0), 5040, 8160, 735, Row_Height);
    At(Check4(1), 600, 8760);
    Label_At(b, "（距離=道路延長＋標高差×４）", 2400, 8760);
    Label_At(b, "距離換算別数量", 960, 9120);
    At(Combo5(1), 2400, 9000, 1335, Row_Height);
    Label_At(b, "運搬回数", 3960, 9060);
    At(Text4(1), 5040, 9000, 735, Row_Height);

    // Sounding and in-situ tests.
    Frame_At(b, 7440, 600, 6060, 6495);
    check3_[0] = Make_Check(b, "Check3", 0, "4-1) 標準貫入試験　");
    At(Check3(0), 7800, 960);
    for (double left : {7920.0, 10320.0}) Label_At(b, "地　　質", left, 1320);
    for (double left : {9480.0, 11880.0}) Label_At(b, "回数", left, 1320);
    for (int k = 0; k < 5; ++k) {
        const Table_Row& row = Penetration_Rows[k];
        combo2_[static_cast<std::size_t>(k)] = Make_Combo(b, "Combo2", k, Penetration_Classes);
        text3_[static_cast<std::size_t>(k)] = Make_Text(b, "Text3", k);
        At(Combo2(k), row.combo_left, row.top, row.box_left - row.combo_left - 45, Row_Height);
        At(Text3(k), row.box_left, row.top, 495, Row_Height);
    }
    for (int k = 0; k < 6; ++k) {
        const Single_Test& t = Single_Tests[k];
        check3_[static_cast<std::size_t>(k + 1)] = Make_Check(b, "Check3", k + 1, t.caption);
        text3_[static_cast<std::size_t>(k + 5)] = Make_Text(b, "Text3", k + 5);
        Check3(k + 1)->setText(Q(Caption_With_Unit(t.caption, t.unit)));
        At(Check3(k + 1), 7800, t.top);
        At(Text3(k + 5), std::max(Single_Box_Left, Right_Edge(Check3(k + 1)) + 60), t.top, 615, Row_Height);
    }
    check3_[7] = Make_Check(b, "Check3", 7, "4-8) 現場透水試験");
    At(Check3(7), 7800, 5280);
    auto* table = Make_Button(b, "Command5", "適用表");
    At(table, 9720, 5160, 855, 375);
    for (double left : {8040.0, 10320.0}) Label_At(b, "試験方法", left, 5640);
    for (double left : {9480.0, 11760.0}) Label_At(b, "回数", left, 5640);
    for (int k = 0; k < 5; ++k) {
        const Table_Row& row = Permeability_Rows[k];
        combo3_[static_cast<std::size_t>(k)] = Make_Combo(b, "Combo3", k, Permeability_Methods);
        text3_[static_cast<std::size_t>(11 + k)] = Make_Text(b, "Text3", 11 + k);
        At(Combo3(k), row.combo_left, row.top, row.box_left - row.combo_left - 45, Row_Height);
        At(Text3(11 + k), row.box_left, row.top, 495, Row_Height);
    }

    Button_At(Command1(0), b, 1680, 10320, 1095, 375);
    Button_At(Command1(2), b, 360, 10320, 1095, 375);
    Button_At(Command1(1), b, 1680, 11280, 1095, 375);
    Button_At(Command1(3), b, 360, 11400, 1095, 375);
    Button_Bar()->hide();
    Fit_Page(b);

    for (auto* box : text1_) Ime_Off(box);
    for (auto* box : text2_) Ime_Off(box);
    for (auto* box : text3_) Ime_Off(box);
    for (auto* box : text4_) Ime_Off(box);
    Set_Entry_Order({text1_.begin(), text1_.end()});
    Set_Entry_Order({text2_.begin(), text2_.end()});
    Set_Entry_Order({text3_.begin(), text3_.end()});

    connect(depth, &QPushButton::clicked, this, [this] { Show_Window("Help_dositu_boling_sindo"); });
    connect(direction, &QPushButton::clicked, this, [this] { Show_Window("Help_dositu_boling_houkou"); });
    connect(choice, &QPushButton::clicked, this, [this] { Show_Window("Help_dositu_boling_sampling"); });
    connect(table, &QPushButton::clicked, this, [this] { Show_Window("Help_dositu_boling_genba"); });
}

void Data_dositu_boling::Save_Data() {
    auto& s = g_.DOSI_BOLING2.I1;
    auto& v = g_.DOSI_BOLING2.D1;
    s[1] = Check_Value(check1_);
    for (int i = 0; i < 3; ++i) s[static_cast<std::size_t>(2 + i)] = Check_Value(Check2(i));
    for (int i = 0; i < 8; ++i) s[static_cast<std::size_t>(5 + i)] = Check_Value(Check3(i));
    if (s[1] == 1)
        for (int r = 1; r <= 10; ++r) {
            const auto base = static_cast<std::size_t>(Boring_Base(r));
            const int c = 3 * (r - 1), t = 2 * (r - 1);
            v[base + 1] = List_Index(Combo1(c));
            v[base + 2] = List_Index(Combo1(c + 1));
            v[base + 3] = List_Index(Combo1(c + 2));
            v[base + 4] = Text_Number(Text1(t));
            v[base + 5] = Text_Number(Text1(t + 1));
            v[static_cast<std::size_t>(Casing_Value(r))] = List_Index(Combo4(r - 1));
        }
    for (int i = 0; i < 3; ++i)
        if (s[static_cast<std::size_t>(2 + i)] == 1)
            v[static_cast<std::size_t>(26 + i)] = Text_Number(Text2(i));
    if (s[5] == 1)
        for (int k = 0; k < 5; ++k) {
            v[static_cast<std::size_t>(29 + 2 * k)] = List_Index(Combo2(k));
            v[static_cast<std::size_t>(30 + 2 * k)] = Text_Number(Text3(k));
        }
    for (int k = 0; k < 6; ++k)
        if (s[static_cast<std::size_t>(6 + k)] == 1)
            v[static_cast<std::size_t>(39 + k)] = Text_Number(Text3(5 + k));
    if (s[12] == 1)
        for (int k = 0; k < 5; ++k) {
            v[static_cast<std::size_t>(45 + 2 * k)] = List_Index(Combo3(k));
            v[static_cast<std::size_t>(46 + 2 * k)] = Text_Number(Text3(11 + k));
        }
    for (int k = 0; k < 2; ++k) {
        const auto first = static_cast<std::size_t>(60 + 3 * k);
        v[first] = Check_Value(Check4(k));
        if (v[first] != 0) {
            v[first + 1] = List_Index(Combo5(k));
            v[first + 2] = Text_Number(Text4(k));
        }
    }
}

void Data_dositu_boling::Exit_Data() {
    const auto& s = g_.DOSI_BOLING2.I1;
    const auto& v = g_.DOSI_BOLING2.D1;
    Set_Check(check1_, s[1]);
    for (int i = 0; i < 3; ++i) Set_Check(Check2(i), s[static_cast<std::size_t>(2 + i)]);
    for (int i = 0; i < 8; ++i) Set_Check(Check3(i), s[static_cast<std::size_t>(5 + i)]);
    // An active group shows every stored value, 0 included.
    auto show = [](QLineEdit* box, double value) { box->setText(Number_Text(value)); };
    if (s[1] == 1)
        for (int r = 1; r <= 10; ++r) {
            const auto base = static_cast<std::size_t>(Boring_Base(r));
            const int c = 3 * (r - 1), t = 2 * (r - 1);
            Set_List_Index(Combo1(c), v[base + 1]);
            Set_List_Index(Combo1(c + 1), v[base + 2]);
            Set_List_Index(Combo1(c + 2), v[base + 3]);
            show(Text1(t), v[base + 4]);
            show(Text1(t + 1), v[base + 5]);
            Set_List_Index(Combo4(r - 1), v[static_cast<std::size_t>(Casing_Value(r))]);
        }
    for (int i = 0; i < 3; ++i)
        if (s[static_cast<std::size_t>(2 + i)] == 1) show(Text2(i), v[static_cast<std::size_t>(26 + i)]);
    if (s[5] == 1)
        for (int k = 0; k < 5; ++k) {
            Set_List_Index(Combo2(k), v[static_cast<std::size_t>(29 + 2 * k)]);
            show(Text3(k), v[static_cast<std::size_t>(30 + 2 * k)]);
        }
    for (int k = 0; k < 6; ++k)
        if (s[static_cast<std::size_t>(6 + k)] == 1) show(Text3(5 + k), v[static_cast<std::size_t>(39 + k)]);
    if (s[12] == 1)
        for (int k = 0; k < 5; ++k) {
            Set_List_Index(Combo3(k), v[static_cast<std::size_t>(45 + 2 * k)]);
            show(Text3(11 + k), v[static_cast<std::size_t>(46 + 2 * k)]);
        }
    for (int k = 0; k < 2; ++k) {
        const auto first = static_cast<std::size_t>(60 + 3 * k);
        Check4(k)->setChecked(v[first] != 0);
        if (v[first] != 0) {
            Set_List_Index(Combo5(k), v[first + 1]);
            show(Text4(k), v[first + 2]);
        }
    }
}

}  // namespace valkaro::dositu
