#include "estimator/domains/dositu/forms/data_dositu_boling.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>
#include <span>

#include "estimator/app/twips.h"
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

// The tests' section stands under the site transport, at the left of the page: its design place less this.
constexpr double Tests_Dx = 240 - 7440;
constexpr double Tests_Dy = 9720 - 240;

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
constexpr double Single_Box_Left = 12480 + Tests_Dx;

// Penetration and permeability tables, at the design's place: rows 1-3 on the left, 4-5 on the right.
struct Table_Row {
    double combo_left, box_left, top;
};
constexpr Table_Row Penetration_Rows[] = {
    {7920, 9480, 1560}, {7920, 9480, 1920}, {7920, 9480, 2280}, {10320, 11880, 1560}, {10320, 11880, 1920}};
constexpr Table_Row Permeability_Rows[] = {
    {8040, 9480, 5880}, {8040, 9480, 6240}, {8040, 9480, 6600}, {10320, 11760, 5880}, {10320, 11760, 6240}};

// The width, twips, that shows every item of a list: the design's, or more where an item needs it. The
// list's own width is at least the widest item in its text field, with room to spare on either side of it.
double Fit_Width(QComboBox* c, double design) {
    QStyleOptionComboBox option;
    option.initFrom(c);
    option.editable = c->isEditable();
    option.frame = c->hasFrame();
    const int field =
        c->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, c).width();
    int widest = 0;
    for (int i = 0; i < c->count(); ++i)
        widest = std::max(widest, c->fontMetrics().horizontalAdvance(c->itemText(i)));
    const int spare = 4;
    return std::max(
        {design, app::Twips(c->sizeHint().width()), app::Twips(widest + spare + c->width() - field)});
}

// A two-half table of the tests' section headed `head` and "回数" over each half; each list as wide as its
// longest item, its count box right of it and the right half right of the left one's boxes.
void Place_Table(QWidget* page, std::span<QComboBox* const> combos, std::span<QLineEdit* const> boxes,
                 std::span<const Table_Row> rows, std::string_view head) {
    const double width = Fit_Width(combos[0], rows[0].box_left - rows[0].combo_left - 45);
    const double header_top = rows[0].top - 240 + Tests_Dy;
    double combo_left = rows[0].combo_left + Tests_Dx;
    QWidget* last = nullptr;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        if (k > 0 && rows[k].combo_left != rows[k - 1].combo_left)
            combo_left = std::max(rows[k].combo_left + Tests_Dx, Right_Edge(last) + 240);
        const double box_left = combo_left + width + 45;
        if (k == 0 || rows[k].combo_left != rows[k - 1].combo_left) {
            Label_At(page, head, combo_left, header_top);
            Label_At(page, "回数", box_left, header_top);
        }
        At(combos[k], combo_left, rows[k].top + Tests_Dy, width, Row_Height);
        At(boxes[k], box_left, rows[k].top + Tests_Dy, 495, Row_Height);
        last = boxes[k];
    }
}

}  // namespace

Data_dositu_boling::Data_dositu_boling(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    // The columns and boxes stand where the design put them, moved right where a list or caption before
    // them needs more room than the design gave it; the four sections stand one under another, so the
    // page is no wider than its widest section and the estimator scrolls down, never sideways.
    Label_At(b, "１．機械ボーリング", 240, 240);
    Label_At(b, "２．サンプリング", 240, 5400);
    Label_At(b, "３．現場内小運送", 240, 7320);
    Label_At(b, "４．サウンディング及び原位置試験", 240, 240 + Tests_Dy);

    // Boring.
    check1_ = Make_Check(b, "Check1", 0, "１）機械ボーリング");
    At(check1_, 480, 840);
    // Made before the rows, to come before them in the tab order; placed once the columns are known.
    auto* direction = Make_Button(b, "Command3", "方　向");
    auto* depth = Make_Button(b, "Command2", "深度(m)");
    for (int r = 1; r <= 10; ++r) {
        const int c = 3 * (r - 1), t = 2 * (r - 1);
        combo1_[static_cast<std::size_t>(c)] = Make_Combo(b, "Combo1", c, Soil_Classes);
        combo1_[static_cast<std::size_t>(c + 1)] = Make_Combo(b, "Combo1", c + 1, Directions);
        combo1_[static_cast<std::size_t>(c + 2)] = Make_Combo(b, "Combo1", c + 2, Diameters);
        combo4_[static_cast<std::size_t>(r - 1)] = Make_Combo(b, "Combo4", r - 1, Casing_Sizes);
        text1_[static_cast<std::size_t>(t)] = Make_Text(b, "Text1", t);
        text1_[static_cast<std::size_t>(t + 1)] = Make_Text(b, "Text1", t + 1);
    }
    // Each column starts where the one before it ends (the design's columns share their edge).
    const double soil = 600, soil_width = Fit_Width(Combo1(0), 1575);
    const double direction_left = soil + soil_width - 15, direction_width = Fit_Width(Combo1(1), 1455);
    const double diameter = direction_left + direction_width - 15,
                 diameter_width = Fit_Width(Combo1(2), 1335);
    const double casing = diameter + diameter_width - 15, casing_width = Fit_Width(Combo4(0), 735);
    const double depth_left = casing + casing_width - 15, holes = depth_left + 615 - 15;
    Label_At(b, "地　　質", soil + 480, 1200);
    At(direction, std::max(direction_left + 120, Right_Edge(check1_) + 60), 1080, 855, 375);
    Label_At(b, "孔経(mm)", diameter + 120, 1200);
    auto* casing_head = Make_Label(b, "ｹｰｼﾝｸﾞ\n経(mm)");
    At(casing_head, casing + 60, 960);
    At(depth, depth_left, 960, 615, 495);
    // The holes heading right of the depth button, whose caption is never cut.
    Label_At(b, " 箇所", std::max(holes + 120, Right_Edge(depth) + 30), 1200);
    for (int r = 1; r <= 10; ++r) {
        const double top = 1440 + 360 * (r - 1);
        Label_At(b, QString("%1)").arg(r).toStdString(), 285, top + 60);
        const int c = 3 * (r - 1), t = 2 * (r - 1);
        At(Combo1(c), soil, top, soil_width, Row_Height);
        At(Combo1(c + 1), direction_left, top, direction_width, Row_Height);
        At(Combo1(c + 2), diameter, top, diameter_width, Row_Height);
        At(Combo4(r - 1), casing, top, casing_width, Row_Height);
        At(Text1(t), depth_left, top, 615, Row_Height);
        At(Text1(t + 1), holes, top, 495, Row_Height);
    }

    // Sampling: one row per sampling, its count box right of the widest caption.
    auto* choice = Make_Button(b, "Command4", "選定方法");
    At(choice, 1800, 5280, 1095, 330);
    const char* sampling[] = {"2-1） シンウォールサンプリング", "2-2) デニソンサンプリング",
                              "2-3) トリプルサンプリング"};
    double sample_head = 3600;
    for (int i = 0; i < 3; ++i) {
        check2_[static_cast<std::size_t>(i)] = Make_Check(b, "Check2", i, sampling[i]);
        text2_[static_cast<std::size_t>(i)] = Make_Text(b, "Text2", i);
        At(Check2(i), 600, 5880 + 360 * i);
        sample_head = std::max(sample_head, Right_Edge(Check2(i)) + 60);
    }
    for (int i = 0; i < 3; ++i) {
        const double top = 5880 + 360 * i;
        QWidget* head = Label_At(b, "試料数", sample_head, top + 30);
        At(Text2(i), std::max(sample_head + 720, Right_Edge(head) + 60), top, 735, Row_Height);
    }

    // Site transport: each distance list right of its heading, both boxes in one column right of their
    // headings.
    check4_[0] = Make_Check(b, "Check4", 0, "人肩運搬");
    check4_[1] = Make_Check(b, "Check4", 1, "特装車運搬");
    combo5_[0] = Make_Combo(b, "Combo5", 0, Carry_Distances);
    combo5_[1] = Make_Combo(b, "Combo5", 1, Vehicle_Distances);
    text4_[0] = Make_Text(b, "Text4", 0);
    text4_[1] = Make_Text(b, "Text4", 1);
    At(Check4(0), 600, 7800);
    Label_At(b, "（距離=道路延長＋標高差×６）", 2400, 7920);
    At(Check4(1), 600, 8760);
    Label_At(b, "（距離=道路延長＋標高差×４）", 2400, 8760);
    struct Transport {
        double top, combo_left, head_left;
        const char* head;
    };
    const Transport transport[] = {{8160, 2280, 3720, "運搬数量（ｔ）"}, {9000, 2400, 3960, "運搬回数"}};
    double box_left = 5040;
    for (int k = 0; k < 2; ++k) {
        const Transport& t = transport[static_cast<std::size_t>(k)];
        QWidget* distance = Label_At(b, "距離換算別数量", 960, t.top + 120);
        At(Combo5(k), std::max(t.combo_left, Right_Edge(distance) + 60), t.top, Fit_Width(Combo5(k), 1335),
           Row_Height);
        QWidget* head = Label_At(b, t.head, std::max(t.head_left, Right_Edge(Combo5(k)) + 105), t.top + 60);
        box_left = std::max(box_left, Right_Edge(head) + 60);
    }
    for (int k = 0; k < 2; ++k)
        At(Text4(k), box_left, transport[static_cast<std::size_t>(k)].top, 735, Row_Height);

    // Sounding and in-situ tests, under the site transport.
    check3_[0] = Make_Check(b, "Check3", 0, "4-1) 標準貫入試験　");
    At(Check3(0), 600, 960 + Tests_Dy);
    for (int k = 0; k < 5; ++k) {
        combo2_[static_cast<std::size_t>(k)] = Make_Combo(b, "Combo2", k, Penetration_Classes);
        text3_[static_cast<std::size_t>(k)] = Make_Text(b, "Text3", k);
    }
    Place_Table(b, {combo2_.data(), 5}, {text3_.data(), 5}, Penetration_Rows, "地　　質");
    double single_box = Single_Box_Left;
    for (int k = 0; k < 6; ++k) {
        const Single_Test& t = Single_Tests[k];
        check3_[static_cast<std::size_t>(k + 1)] = Make_Check(b, "Check3", k + 1, t.caption);
        text3_[static_cast<std::size_t>(k + 5)] = Make_Text(b, "Text3", k + 5);
        Check3(k + 1)->setText(Q(Caption_With_Unit(t.caption, t.unit)));
        At(Check3(k + 1), 600, t.top + Tests_Dy);
        single_box = std::max(single_box, Right_Edge(Check3(k + 1)) + 60);
    }
    for (int k = 0; k < 6; ++k) At(Text3(k + 5), single_box, Single_Tests[k].top + Tests_Dy, 615, Row_Height);
    check3_[7] = Make_Check(b, "Check3", 7, "4-8) 現場透水試験");
    At(Check3(7), 600, 5280 + Tests_Dy);
    auto* table = Make_Button(b, "Command5", "適用表");
    At(table, std::max(2520.0, Right_Edge(Check3(7)) + 120), 5160 + Tests_Dy, 855, 375);
    for (int k = 0; k < 5; ++k) {
        combo3_[static_cast<std::size_t>(k)] = Make_Combo(b, "Combo3", k, Permeability_Methods);
        text3_[static_cast<std::size_t>(11 + k)] = Make_Text(b, "Text3", 11 + k);
    }
    Place_Table(b, {combo3_.data(), 5}, {text3_.data() + 11, 5}, Permeability_Rows, "試験方法");

    // The four frames, each as wide as the widest section's content.
    double right = 0;
    for (QWidget* w : b->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w != Button_Bar()) right = std::max(right, Right_Edge(w));
    const double frame_left = 240, margin = 240;
    const double frame_width = std::max(6975.0, right + margin - frame_left);
    Frame_At(b, frame_left, 600, frame_width, 4575);
    Frame_At(b, frame_left, 5640, frame_width, 1455);
    Frame_At(b, frame_left, 7560, frame_width, 1935);
    Frame_At(b, frame_left, 600 + Tests_Dy, frame_width, 6495);

    // The buttons under the last section, as the design put them under the site transport.
    const double buttons = 600 + Tests_Dy + 6495 - 9495;
    Button_At(Command1(0), b, 1680, 10320 + buttons, 1095, 375);
    Button_At(Command1(2), b, 360, 10320 + buttons, 1095, 375);
    Button_At(Command1(1), b, 1680, 11280 + buttons, 1095, 375);
    Button_At(Command1(3), b, 360, 11400 + buttons, 1095, 375);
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
