/*
 * Builds an entry page of boring, sampling, testing and transport items at fixed coordinates and
 * carries it to and from the record DOSI_SIJYOU1_1. The tick of an item goes into I1, the lists
 * and numbers behind it into D1 to D5. Save_Data() and Exit_Data() use the same index formulas, so
 * a change in one needs the same change in the other. Widget arrays count from 0, the record
 * elements used here from 1. The depth list of a permeability row depends on its method and is
 * rebuilt when the method changes hands.
 */
#include "estimator/domains/dositu/forms/data_dositu_sijyou1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "estimator/domains/dositu/forms/dositu_form_kit.h"

namespace valkaro::dositu {

namespace {

constexpr std::string_view Path[] = {"tisi", "at3"};
constexpr app::Data_Form_Spec Spec{
    .form = "Data_dositu_sijyou1",
    .caption = "地質調査　機械ボーリング・サンプリング・サウンディング及び原位置試験",
    .key = "at3",
    .tree_path = Path,
    .next = "",
    .back = "",
    .buttons = {},
    .narrow_width = 16000,
    .save_before_unmark = true};

// Height and step are equal, so the rows of a table touch without a gap; a height above the step
// would make them overlap.
constexpr double Row_Height = 330;
constexpr double Row_Step = 330;

// Columns of the two boring tables.
constexpr double Class_Left = 600, Class_Width = 2160;
// A column starts 60 after the end of the one before: 600 + 2160 + 60 = 2820, then 2820 + 1455 +
// 60 = 4335 and 4335 + 1095 + 60 = 5490. Widening one means moving those to its right.
constexpr double Direction_Left = 2820, Direction_Width = 1455;
constexpr double Diameter_Left = 4335, Diameter_Width = 1095;
constexpr double Depth_Left = 5490, Depth_Width = 735;

// The tests 3-2) to 3-9): caption and unit (3-8) has a label of its own for its unit).
struct Single_Test {
    std::string_view caption;
    std::string_view unit;
};
constexpr Single_Test Single_Tests[] = {
    {"3-2) 孔内水平載荷試験（普通載荷）", "回"},         {"3-3) 孔内水平載荷試験（中圧載荷）", "回"},
    {"3-4) 孔内水平載荷試験（高圧載荷）", "回"},         {"3-5) スウェーデン式サウンディング", "ｍ"},
    {"3-6) オランダ式二重管コーン貫入試験：20kn", "ｍ"}, {"3-7) オランダ式二重管コーン貫入試験：100kn", "ｍ"},
    {"3-8) ポータブルコーン貫入試験（単管式）", ""},     {"3-9) ポータブルコーン貫入試験（二重管式）", "ｍ"}};
// The leftmost place for the box of a single test; a long caption pushes its box further right.
constexpr double Single_Box_Left = 12180, Single_Box_Width = 735;

constexpr std::string_view Transport_Captions[] = {"4-1)人肩運搬", "4-2)特装車運搬", "4-3)モノレール運搬",
                                                   "4-4)牽道運搬"};
// Run 6: the distance element, the tonnes element and the places element (0: none) of each transport.
struct Transport_Elements {
    int distance, tonnes, places;
};
// Indexes into D5. The third transport, for example, keeps its distance in D5[8], tonnes in D5[9]
// and places in D5[10]. Elements 1, 4, 7 and 11 are neither written nor read by this form.
constexpr Transport_Elements Transport[] = {{2, 3, 0}, {5, 6, 0}, {8, 9, 10}, {12, 13, 14}};
// The Text4 boxes of each transport: tonnes, places (-1: none).
constexpr int Transport_Boxes[][2] = {{0, -1}, {1, -1}, {2, 3}, {4, 5}};

// Does no range check: a negative index would turn into a huge one, so the -1 in Transport_Boxes
// has to be tested before it is used as an index.
constexpr std::size_t I(int i) {
    return static_cast<std::size_t>(i);
}

}  // namespace

// The widgets are made and placed part by part, then the input settings and entry orders are
// applied to whole arrays, and the help buttons are connected last. The loops over the arrays at
// the end need them completely filled.
Data_dositu_sijyou1::Data_dositu_sijyou1(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();

    // Two boring tables, soil above rock.
    Label_At(b, "１．機械ボーリング ：市場単価", 240, 240);
    const std::string_view boring_checks[] = {"１）土質ボーリング", "２）岩盤ボーリング"};
    // Kept only until the clicks are connected at the end of the constructor; the buttons
    // themselves are made with the page as their parent.
    QPushButton* depth_buttons[2];
    QPushButton* direction_buttons[2];
    for (int t = 0; t < 2; ++t) {
        const double top = t == 0 ? 480 : 4500;
        Frame_At(b, 240, top, 6975, 3870);
        check1_[I(t)] = Make_Check(b, "Check1", t, boring_checks[t]);
        At(Check1(t), 480, top + 120);
        Label_At(b, "地　　質", 1200, top + 450);
        direction_buttons[t] = Make_Button(b, Element_Name("Command3", t).toStdString(), "方　向");
        At(direction_buttons[t], Direction_Left, top + 360, 855, Row_Height);
        Label_At(b, "孔経(mm)", Diameter_Left + 60, top + 450);
        depth_buttons[t] = Make_Button(b, Element_Name("Command2", t).toStdString(), "深度(m)");
        At(depth_buttons[t], Depth_Left - 60, top + 360, 855, Row_Height);
        // a is the row number as printed and as used in the record; the widgets count from 0. Row
        // 4 has the lists 9, 10 and 11 and the depth box 3. The ninth row starts at top + 3360 and
        // ends at top + 3690, inside the frame height of 3870.
        for (int a = 1; a <= 9; ++a) {
            const double row_top = top + 720 + Row_Step * (a - 1);
            Label_At(b, QString("%1)").arg(a).toStdString(), 300, row_top + 45);
            auto& combos = t == 0 ? combo1_ : combo4_;
            const char* combo_name = t == 0 ? "Combo1" : "Combo4";
            const int c = 3 * a - 3;
            combos[I(c)] = Make_Combo(b, combo_name, c,
                                      t == 0 ? std::span(Market_Soil_Classes) : std::span(Rock_Classes));
            combos[I(c + 1)] = Make_Combo(b, combo_name, c + 1, Directions);
            combos[I(c + 2)] = Make_Combo(
                b, combo_name, c + 2, t == 0 ? std::span(Market_Soil_Diameters) : std::span(Rock_Diameters));
            QLineEdit* depth = Make_Text(b, t == 0 ? "Text1" : "Text5", a - 1);
            (t == 0 ? text1_ : text5_)[I(a - 1)] = depth;
            At(combos[I(c)], Class_Left, row_top, Class_Width, Row_Height);
            At(combos[I(c + 1)], Direction_Left, row_top, Direction_Width, Row_Height);
            At(combos[I(c + 2)], Diameter_Left, row_top, Diameter_Width, Row_Height);
            At(depth, Depth_Left, row_top, Depth_Width, Row_Height);
        }
    }

    // Sampling.
    Label_At(b, "２．サンプリング　：市場単価", 7440, 240);
    auto* choice = Make_Button(b, "Command4", "選定方法");
    At(choice, 10080, 180, 1095, Row_Height);
    Frame_At(b, 7440, 600, 6720, 1320);
    const std::string_view sampling[] = {"2-1） シンウォールサンプリング", "2-2) デニソンサンプリング",
                                         "2-3) トリプルサンプリング"};
    for (int i = 0; i < 3; ++i) {
        const double top = 720 + 360 * i;
        check2_[I(i)] = Make_Check(b, "Check2", i, sampling[i]);
        text2_[I(i)] = Make_Text(b, "Text2", i);
        At(Check2(i), 7680, top);
        Label_At(b, "試料数", 10920, top + 45);
        At(Text2(i), 11640, top, 735, Row_Height);
    }

    // Sounding and in-situ tests.
    Label_At(b, "３．サウンディング及び原位置試験：市場単価", 7440, 2160);
    Frame_At(b, 7440, 2400, 6720, 7590);
    check3_[0] = Make_Check(b, "Check3", 0, "3-1) 標準貫入試験　");
    At(Check3(0), 7680, 2520);
    Label_At(b, "地　　質", 7920, 2850);
    Label_At(b, "回数", 10320, 2850);
    for (int c = 0; c < 5; ++c) {
        const double top = 3060 + Row_Step * c;
        combo2_[I(c)] = Make_Combo(b, "Combo2", c, Market_Penetration_Classes);
        text3_[I(c)] = Make_Text(b, "Text3", c);
        At(Combo2(c), 7920, top, 2280, Row_Height);
        At(Text3(c), 10320, top, 615, Row_Height);
    }
    // Text3 and Check3 are shared by several tests, so the indexes are shifted: these eight use
    // Text3(5) to Text3(12) and Check3(1) to Check3(8). Test 3-8), at i = 6, has Check3(7) and
    // Text3(11).
    for (int i = 0; i < 8; ++i) {
        const double top = 4860 + Row_Step * i;
        const Single_Test& t = Single_Tests[i];
        text3_[I(5 + i)] = Make_Text(b, "Text3", 5 + i);
        check3_[I(1 + i)] = Make_Check(b, "Check3", 1 + i, t.caption);
        // The caption runs on to its unit; 3-8) has a label of its own for it, after the box.
        if (!t.unit.empty()) Check3(1 + i)->setText(Q(Caption_With_Unit(t.caption, t.unit)));
        At(Check3(1 + i), 7680, top);
        // Measured after the tick has its final text and place. A caption ending at 12300 puts the
        // box at 12360; one ending at 12120 or before leaves it at 12180, in line with the others.
        const double box_left = std::max(Single_Box_Left, Right_Edge(Check3(1 + i)) + 60);
        At(Text3(5 + i), box_left, top, Single_Box_Width, Row_Height);
        if (t.unit.empty()) Label_At(b, "ｍ", box_left + Single_Box_Width + 60, top + 45);
    }
    check3_[9] = Make_Check(b, "Check3", 9, "3-10) 現場透水試験");
    At(Check3(9), 7680, 7560);
    auto* table = Make_Button(b, "Command5", "適用表");
    At(table, 10080, 7500, 855, Row_Height);
    Label_At(b, "試験方法", 7920, 7890);
    Label_At(b, "回数", 9480, 7890);
    Label_At(b, "適用基準", 10320, 7890);
    // The permeability rows take the rest of Text3, 13 to 17. Until a method list is left or a
    // record is shown, the first two rows offer the depth classes of method index 0 and the other
    // three those of index 2.
    for (int c = 0; c < 5; ++c) {
        const double top = 8160 + Row_Step * c;
        combo3_[I(c)] = Make_Combo(b, "Combo3", c, Market_Permeability_Methods);
        text3_[I(13 + c)] = Make_Text(b, "Text3", 13 + c);
        combo6_[I(c)] = Make_Combo(b, "Combo6", c, Depth_Classes(c < 2 ? 0 : 2));
        At(Combo3(c), 7920, top, 1455, Row_Height);
        At(Text3(13 + c), 9480, top, 615, Row_Height);
        At(Combo6(c), 10200, top, 1455, Row_Height);
        // Needed for eventFilter() to see the method list lose focus; without it the depth list
        // would not follow the user's choice.
        Combo3(c)->installEventFilter(this);
    }

    // Site transport.
    Label_At(b, "４．現場内小運送　：市場単価", 240, 8520);
    Frame_At(b, 240, 8760, 6975, 2520);
    Label_At(b, "総運搬距離", 2760, 8880);
    Label_At(b, "（距離=運搬延長＋標高差×5）", 3960, 8880);
    Label_At(b, "距離換算別数量", 4320, 9150);
    Label_At(b, "設置距離", 2760, 9420);
    Label_At(b, "運搬数量（ｔ）", 4320, 9420);
    Label_At(b, "箇所数", 5880, 9420);
    const std::span<const std::string_view> distances[] = {
        Market_Carry_Distances, Market_Vehicle_Distances, Market_Vehicle_Distances, Market_Vehicle_Distances};
    for (int i = 0; i < 4; ++i) {
        const double top = 9720 + 360 * i;
        check4_[I(i)] = Make_Check(b, "Check4", i, Transport_Captions[i]);
        combo5_[I(i)] = Make_Combo(b, "Combo5", i, distances[i]);
        At(Check4(i), 480, top);
        At(Combo5(i), 2760, top, 1455, Row_Height);
    }
    // Six boxes serve four transports, since only the last two have a number of places. They are
    // made in index order here and placed through Transport_Boxes below: the third transport gets
    // Text4(2) for tonnes and Text4(3) for places.
    for (int k = 0; k < 6; ++k) text4_[I(k)] = Make_Text(b, "Text4", k);
    for (int i = 0; i < 4; ++i) {
        const double top = 9720 + 360 * i;
        At(Text4(Transport_Boxes[i][0]), 4320, top, 735, Row_Height);
        if (Transport_Boxes[i][1] >= 0) At(Text4(Transport_Boxes[i][1]), 5880, top, 615, Row_Height);
    }
    Button_Bar()->hide();
    Fit_Page(b);

    for (auto* box : text1_) Ime_Off(box);
    for (auto* box : text2_) Ime_Off(box);
    for (auto* box : text3_) Ime_Off(box);
    // The comma joins both calls into one statement, so both belong to the loop although it has no
    // braces.
    for (auto* box : text4_) Ime_Off(box), Keep_Caret_On_Focus(box);
    for (auto* box : text5_) Ime_Off(box), Keep_Caret_On_Focus(box);
    Set_Entry_Order({text1_.begin(), text1_.end()});
    Set_Entry_Order({text5_.begin(), text5_.end()});
    Set_Entry_Order({text2_.begin(), text2_.end()});
    // One order for all of Text3, so it runs from the penetration counts (0 to 4) through the
    // single tests (5 to 12) to the permeability counts (13 to 17).
    Set_Entry_Order({text3_.begin(), text3_.end()});
    Set_Entry_Order({text4_.begin(), text4_.end()});

    connect(depth_buttons[0], &QPushButton::clicked, this,
            [this] { Show_Window("Help_dositu_boling_sindo1"); });
    connect(depth_buttons[1], &QPushButton::clicked, this,
            [this] { Show_Window("Help_dositu_boling_sindo2"); });
    for (QPushButton* d : direction_buttons)
        connect(d, &QPushButton::clicked, this, [this] { Show_Window("Help_dositu_boling_houkou"); });
    connect(choice, &QPushButton::clicked, this, [this] { Show_Window("Help_dositu_boling_sampling"); });
    connect(table, &QPushButton::clicked, this, [this] { Show_Window("Help_dositu_boling_genba"); });
}

// clear() also drops the depth chosen in this row, so a caller that wants a certain depth has to
// set it afterwards, as Exit_Data() does.
void Data_dositu_sijyou1::Rebuild_Depth_Classes(int row) {
    QComboBox* depth = Combo6(row);
    depth->clear();
    Fill_List(depth, Depth_Classes(Combo3(row)->currentIndex()));
}

// Acts when a method list is left, not at each change in it. The event is always passed on to the
// base class, so the list still handles its own loss of focus.
bool Data_dositu_sijyou1::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusOut)
        for (int c = 0; c < 5; ++c)
            if (watched == Combo3(c)) Rebuild_Depth_Classes(c);
    return app::Data_Form_Protocol::eventFilter(watched, e);
}

// The ticks are stored first, because the tests below read them from I1: elements 1 and 2 are the
// borings, 3 to 5 sampling, 6 to 15 the tests and 16 to 19 transport. An item without a tick is
// skipped, so the details stored for it earlier stay in the record.
void Data_dositu_sijyou1::Save_Data() {
    auto& r = g_.DOSI_SIJYOU1_1;
    auto& s = r.I1;
    s[1] = Check_Value(Check1(0));
    s[2] = Check_Value(Check1(1));
    for (int i = 0; i < 3; ++i) s[I(3 + i)] = Check_Value(Check2(i));
    for (int i = 0; i < 10; ++i) s[I(6 + i)] = Check_Value(Check3(i));
    for (int i = 0; i < 4; ++i) s[I(16 + i)] = Check_Value(Check4(i));
    for (int t = 0; t < 2; ++t) {
        if (s[I(1 + t)] == 0) continue;
        auto& v = t == 0 ? r.D1 : r.D2;
        // A row takes four elements, class, direction, diameter and depth, from 4a - 3 to 4a. Row
        // 1 fills 1 to 4 and row 9 fills 33 to 36, the latter from lists 24 to 26 and depth box 8.
        for (int a = 1; a <= 9; ++a) {
            const int c = 3 * a - 3;
            QComboBox* const* combos = t == 0 ? &combo1_[0] : &combo4_[0];
            v[I(4 * a - 3)] = List_Index(combos[c]);
            v[I(4 * a - 2)] = List_Index(combos[c + 1]);
            v[I(4 * a - 1)] = List_Index(combos[c + 2]);
            v[I(4 * a)] = Text_Number(t == 0 ? Text1(a - 1) : Text5(a - 1));
        }
    }
    for (int i = 0; i < 3; ++i)
        if (s[I(3 + i)] != 0) r.D3[I(1 + i)] = Text_Number(Text2(i));
    // D4 is shared by the tests: 1 to 10 hold five pairs of class and count, 11 to 18 the single
    // tests, and 19 to 33 five groups of method, count and depth.
    auto& d4 = r.D4;
    if (s[6] != 0)
        for (int c = 1; c <= 5; ++c) {
            d4[I(2 * c - 1)] = List_Index(Combo2(c - 1));
            d4[I(2 * c)] = Text_Number(Text3(c - 1));
        }
    // Three shifts meet here: for i = 6, test 3-8), the tick is I1[13], the value D4[17] and the
    // box Text3(11).
    for (int i = 0; i < 8; ++i)
        if (s[I(7 + i)] != 0) d4[I(11 + i)] = Text_Number(Text3(5 + i));
    if (s[15] != 0)
        for (int c = 1; c <= 5; ++c) {
            d4[I(3 * c + 16)] = List_Index(Combo3(c - 1));
            d4[I(3 * c + 17)] = Text_Number(Text3(c + 12));
            d4[I(3 * c + 18)] = List_Index(Combo6(c - 1));
        }
    for (int i = 0; i < 4; ++i) {
        if (s[I(16 + i)] == 0) continue;
        const Transport_Elements& e = Transport[i];
        r.D5[I(e.distance)] = List_Index(Combo5(i));
        r.D5[I(e.tonnes)] = Text_Number(Text4(Transport_Boxes[i][0]));
        // places is 0 for the first two transports, whose second box index is -1; this test keeps
        // that -1 from being used.
        if (e.places) r.D5[I(e.places)] = Text_Number(Text4(Transport_Boxes[i][1]));
    }
}

// Shows the record on the page: first the ticks, then the details of the items whose tick element
// is 1. The boxes and lists of other items are left as they are, not cleared.
void Data_dositu_sijyou1::Exit_Data() {
    const auto& r = g_.DOSI_SIJYOU1_1;
    const auto& s = r.I1;
    Set_Check(Check1(0), s[1]);
    Set_Check(Check1(1), s[2]);
    for (int i = 0; i < 3; ++i) Set_Check(Check2(i), s[I(3 + i)]);
    for (int i = 0; i < 10; ++i) Set_Check(Check3(i), s[I(6 + i)]);
    for (int i = 0; i < 4; ++i) Set_Check(Check4(i), s[I(16 + i)]);
    auto show = [](QLineEdit* box, double value) { box->setText(Number_Text(value)); };
    for (int t = 0; t < 2; ++t) {
        if (s[I(1 + t)] != 1) continue;
        const auto& v = t == 0 ? r.D1 : r.D2;
        // Reads with the formulas Save_Data() writes with: row 2 takes elements 5 to 8 into lists
        // 3 to 5 and depth box 1.
        for (int a = 1; a <= 9; ++a) {
            const int c = 3 * a - 3;
            QComboBox* const* combos = t == 0 ? &combo1_[0] : &combo4_[0];
            Set_List_Index(combos[c], v[I(4 * a - 3)]);
            Set_List_Index(combos[c + 1], v[I(4 * a - 2)]);
            Set_List_Index(combos[c + 2], v[I(4 * a - 1)]);
            show(t == 0 ? Text1(a - 1) : Text5(a - 1), v[I(4 * a)]);
        }
    }
    for (int i = 0; i < 3; ++i)
        if (s[I(3 + i)] == 1) show(Text2(i), r.D3[I(1 + i)]);
    const auto& d4 = r.D4;
    if (s[6] == 1)
        for (int c = 1; c <= 5; ++c) {
            Set_List_Index(Combo2(c - 1), d4[I(2 * c - 1)]);
            show(Text3(c - 1), d4[I(2 * c)]);
        }
    for (int i = 0; i < 8; ++i)
        if (s[I(7 + i)] == 1) show(Text3(5 + i), d4[I(11 + i)]);
    if (s[15] == 1)
        for (int c = 1; c <= 5; ++c) {
            Set_List_Index(Combo3(c - 1), d4[I(3 * c + 16)]);
            show(Text3(c + 12), d4[I(3 * c + 17)]);
            // Has to stand between the two list settings: the depth index counts within the list
            // of the stored method, and rebuilding later would drop it. Setting the method in code
            // moves no focus, so the event filter does not do this. For c = 3 the method is
            // D4[25], the count D4[26] and the depth D4[27].
            Rebuild_Depth_Classes(c - 1);
            Set_List_Index(Combo6(c - 1), d4[I(3 * c + 18)]);
        }
    for (int i = 0; i < 4; ++i) {
        if (s[I(16 + i)] != 1) continue;
        const Transport_Elements& e = Transport[i];
        Set_List_Index(Combo5(i), r.D5[I(e.distance)]);
        show(Text4(Transport_Boxes[i][0]), r.D5[I(e.tonnes)]);
        if (e.places) show(Text4(Transport_Boxes[i][1]), r.D5[I(e.places)]);
    }
}

}  // namespace valkaro::dositu
