/*
 * Builds the four-column form for the magnetic-exploration work items, moves its values to and
 * from four records in the global block, and draws the terrain-rate chart shown in a help window.
 * The constructor creates and places the widgets; Save_Data writes them into the records and
 * Exit_Data fills them again. Both go through the small template and span helpers, which shift
 * zero-based widget arrays to one-based record slots. Slots that break the straight run, such as
 * list positions and the chosen standard, are handled one by one and must agree in both methods.
 */
#include "estimator/domains/jiki/forms/data_jiki_main.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <span>

#include "common/numbers.h"
#include "estimator/domains/jiki/bukake_jikitan_henka.h"
#include "estimator/app/form_kit.h"

namespace valkaro::jiki {

namespace {

using app::Make_Check;
using app::Make_Combo;
using app::Make_Label;
using app::Make_Text;
using app::Q;

constexpr std::string_view Path[] = {"jikitan", "aj2"};
constexpr app::Data_Form_Spec Spec{.form = "Data_jiki_main",
                                   .caption = "磁気探査　水平磁気探査",
                                   .key = "aj2",
                                   .tree_path = Path,
                                   .next = "",
                                   .back = "",
                                   .buttons = {},
                                   .narrow_width = 16000,
                                   .save_before_unmark = true};

// Save_Data stores the chosen position in these lists, not the text, so changing the order of the
// entries changes the meaning of stored records.
constexpr std::string_view Land_Uses[] = {"宅  地", "耕　地", "原　野", "森　林"};
constexpr std::string_view Terrains[] = {"平　地", "丘陸地", "山  地"};
// The figure in each text is for the reader; this form passes on only the position of the entry.
constexpr std::string_view Soils[] = {"粘　性　土　　　1.00", "砂質・砂ﾚｷ土　0.90", "石　灰　岩　　　0.37"};

// The Okinawa price boxes and the texts they open with.
struct Okinawa_Default {
    // Zero-based index into Text5, one less than the record slot of the same value: box 1 is saved
    // in D1[2].
    int box;
    const char* text;
};
constexpr Okinawa_Default Okinawa_Defaults[] = {{1, "1160"}, {2, "2095"}, {5, "1160"}, {8, "449"}, {11, "4300"}};

// The Okinawa groups: the flag and the values (1-based, first and last) its boxes show.
struct Okinawa_Group {
    // One-based slot in I1, so flag 1 belongs to Check4[0].
    int flag;
    int first_value;
    int last_value;
};
// The ranges cover values 1 to 12 without gap or overlap, so Exit_Data visits each of the twelve
// Text5 boxes once. Group 2, for example, covers values 5 and 6, which are boxes 4 and 5. A new
// box needs a place in one of these ranges to be filled again.
constexpr Okinawa_Group Okinawa_Groups[] = {{1, 1, 4}, {2, 5, 6}, {3, 7, 7}, {4, 8, 9}, {5, 10, 10}, {6, 11, 12}};

constexpr int Box_Width = 80;

QLineEdit* Number_Box(QWidget* parent, std::string_view array, int index) {
    QLineEdit* box = Make_Text(parent, array, index);
    app::Take_Numbers(box);
    box->setFixedWidth(Box_Width);
    return box;
}

// A captioned group of one column, laid out as a grid.
QGridLayout* Group(QVBoxLayout* column, QWidget* parent, std::string_view caption) {
    // Callers create their widgets with the column frame as parent; adding them to the returned
    // grid makes Qt move them under this group box, which then owns them.
    auto* box = new QGroupBox(Q(caption), parent);
    column->addWidget(box);
    return new QGridLayout(box);
}

QString Chart_Text(const Tikei_Cell& cell) {
    // A combination without a charted rate gives an empty cell, which keeps it distinct from a
    // rate of zero.
    if (!cell.charted) return {};
    // Only rates above zero get a plus sign put in front; zero is shown without one.
    return QString::fromStdString((cell.rate > 0 ? "+" : "") + common::Format_Number(cell.rate, "#0.0"));
}

// The chart: a ruled table of the terrain rates under its title, 458 × 173 pixels.
QPixmap Draw_Tikei_Chart(const QFont& font) {
    constexpr int width = 458, height = 173;
    // The ruled area has to fit the pixmap: three terrain columns end at 5 + 118 + 3 × 110 = 453
    // of 458 pixels, and the heading row with four land-use rows ends at 30 + 5 × 28 = 170 of 173.
    constexpr int left = 5, top = 30, head = 118, cell = 110, line = 28;
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRect(left, 2, width - 2 * left, top - 4), Qt::AlignCenter, "地形変化率");
    // Indexed by the terrain column, so it needs an entry for each column up to Terrain_Count, in
    // the order of Tikei_Rates.
    const char* columns[] = {"平地", "丘陵地", "山地"};
    // Index -1 stands for the heading row and the heading column, which lets one pair of loops
    // draw headings and rates alike.
    for (int r = -1; r < Land_Use_Count; ++r)
        for (int c = -1; c < Terrain_Count; ++c) {
            // For r = 0 and c = 1 the cell starts at x = 5 + 118 + 110 = 233 and y = 30 + 28 = 58.
            // The heading column starts at the left margin and has its own width.
            const QRect rect(c < 0 ? left : left + head + c * cell, top + (r + 1) * line, c < 0 ? head : cell,
                             line);
            p.drawRect(rect);
            // The corner cell is split by a diagonal and names both axes. It must be finished
            // here, since the text choice below would index the column names with -1.
            if (r < 0 && c < 0) {
                p.drawLine(rect.topLeft(), rect.bottomRight());
                p.drawText(rect.adjusted(4, 1, -4, -1), Qt::AlignRight | Qt::AlignTop, "地形");
                p.drawText(rect.adjusted(4, 1, -4, -1), Qt::AlignLeft | Qt::AlignBottom, "区域");
                continue;
            }
            // The heading row is tested first, then the heading column, so the rate table is read
            // only when both indices are zero or more.
            const QString text = r < 0   ? QString::fromUtf8(columns[c])
                                 : c < 0 ? Q(Land_Use_Names[static_cast<std::size_t>(r)])
                                         : Chart_Text(Tikei_Rates[r][c]);
            p.drawText(rect, Qt::AlignCenter, text);
        }
    return pixmap;
}

}  // namespace

Data_jiki_main::Data_jiki_main(Global_Block& g, QWidget* parent) : app::Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    auto* outer = new QVBoxLayout(b);
    auto* columns = new QHBoxLayout;
    outer->addLayout(columns);
    outer->addStretch(1);
    // Returns the frame as parent for the widgets and its layout for the groups. The frames are
    // aligned to the top so that shorter columns are not stretched to the height of the tallest.
    auto new_column = [&](std::string_view caption) {
        auto* frame = new QGroupBox(Q(caption), b);
        auto* v = new QVBoxLayout(frame);
        columns->addWidget(frame, 0, Qt::AlignTop);
        return std::pair<QWidget*, QVBoxLayout*>(frame, v);
    };

    // Column 1.
    {
        auto [f, v] = new_column("１．水平磁気探査（農林水産省タイプ）");
        const char* checks[] = {"伐　　開", "機材等運搬", "計画準備", "探査工", "資料解析", "確認探査", "報告書作成"};
        for (int i = 0; i < 7; ++i) Check1[static_cast<std::size_t>(i)] = Make_Check(f, "Check1", i, checks[i]);
        // The first six boxes are saved in D1[1] to D1[6], but the seventh goes to D1[9], because
        // the two lists below take slots 7 and 8.
        for (int i = 0; i < 7; ++i) Text1[static_cast<std::size_t>(i)] = Number_Box(f, "Text1", i);
        Combo1[0] = Make_Combo(f, "Combo1", 0, Land_Uses);
        Combo1[1] = Make_Combo(f, "Combo1", 1, Terrains);
        QGridLayout* g1 = Group(v, f, "１－１．準備工");
        g1->addWidget(Make_Label(f, "探査面積（㎡）"), 0, 1);
        g1->addWidget(Check1[0], 1, 0);
        g1->addWidget(Text1[0], 1, 1);
        g1->addWidget(Check1[1], 2, 0);
        g1->addWidget(Text1[1], 2, 1);
        QGridLayout* g2 = Group(v, f, "１－２．探　査　工");
        g2->addWidget(Check1[2], 0, 0);
        g2->addWidget(Text1[2], 0, 1);
        g2->addWidget(Check1[3], 1, 0);
        g2->addWidget(Text1[3], 1, 1);
        g2->addWidget(Make_Label(f, "区　　域　　　　地　　形"), 2, 0, 1, 2);
        g2->addWidget(Combo1[0], 3, 0);
        g2->addWidget(Combo1[1], 3, 1);
        QGridLayout* g3 = Group(v, f, "１－３．資料解析");
        g3->addWidget(Check1[4], 0, 0);
        g3->addWidget(Text1[4], 0, 1);
        QGridLayout* g4 = Group(v, f, "１－４．確認探査　確認点数");
        g4->addWidget(Check1[5], 0, 0);
        g4->addWidget(Text1[5], 0, 1);
        QGridLayout* g5 = Group(v, f, "１－５．報告書作成");
        g5->addWidget(Check1[6], 0, 0);
        g5->addWidget(Text1[6], 0, 1);
        g5->addWidget(Make_Label(f, "（標準：３部）"), 1, 0, 1, 2);
        Command2 = app::Make_Button(f, "Command2", "変化率表  表示");
        v->addWidget(Command2);
        v->addStretch(1);
    }
    // Column 2.
    {
        auto [f, v] = new_column("２．鉛直磁気探査");
        const char* checks[] = {"機材等運搬", "計画準備", "測点設定", "ｼﾞｪｯﾄ式ﾎﾞｰﾘﾝｸﾞ", "探　　査", "ﾛｰﾀﾘｰ式ﾎﾞｰﾘﾝｸﾞ",
                                "探　　査",   "資料解析", "報告書作成", "交通費", "土質補正"};
        // There are eleven ticks but eight boxes in this column, so a tick and its box do not
        // share an index.
        for (int i = 0; i < 11; ++i) Check2[static_cast<std::size_t>(i)] = Make_Check(f, "Check2", i, checks[i]);
        for (int i = 0; i < 8; ++i) Text2[static_cast<std::size_t>(i)] = Number_Box(f, "Text2", i);
        auto* distance = new QHBoxLayout;
        distance->addWidget(Make_Label(f, "現場までの距離（kｍ）"));
        distance->addWidget(Text2[0]);
        v->addLayout(distance);
        QGridLayout* type = Group(v, f, "基準選択");
        // Both buttons end up under the same group box, and Qt makes radio buttons with a common
        // parent exclusive of each other.
        Option1[0] = new QRadioButton("農水省タイプ", f);
        Option1[0]->setObjectName("Option1(0)");
        Option1[1] = new QRadioButton("国交省タイプ", f);
        Option1[1]->setObjectName("Option1(1)");
        type->addWidget(Option1[0], 0, 0);
        type->addWidget(Option1[1], 0, 1);
        QGridLayout* g1 = Group(v, f, "２－１．準備工");
        g1->addWidget(Check2[0], 0, 0);
        g1->addWidget(Check2[1], 1, 0);
        QGridLayout* g2 = Group(v, f, "２－２．測点設定");
        g2->addWidget(Check2[2], 0, 0);
        Label2 = Make_Label(f, "点数");
        Label2->setObjectName("Label2");
        Text4 = Number_Box(f, "Text4", -1);
        g2->addWidget(Label2, 1, 0, Qt::AlignRight);
        g2->addWidget(Text4, 1, 1);
        // The point count belongs to the second standard alone, so it starts hidden and
        // Option1_Click decides when it appears.
        Label2->hide();
        Text4->hide();
        QGridLayout* g3 = Group(v, f, "２－３．探査工");
        g3->addWidget(Make_Label(f, "延長（ｍ）"), 0, 1);
        // Ticks 3 to 6 pair with boxes 1 to 4: the first row joins Check2[3] with Text2[1], the
        // last Check2[6] with Text2[4].
        for (int i = 0; i < 4; ++i) {
            g3->addWidget(Check2[static_cast<std::size_t>(3 + i)], 1 + i, 0);
            g3->addWidget(Text2[static_cast<std::size_t>(1 + i)], 1 + i, 1);
        }
        QGridLayout* g4 = Group(v, f, "２－４．資料解析");
        g4->addWidget(Make_Label(f, "延長（ｍ）"), 0, 1);
        g4->addWidget(Check2[7], 1, 0);
        g4->addWidget(Text2[5], 1, 1);
        QGridLayout* g5 = Group(v, f, "２－５．報告書作成");
        g5->addWidget(Check2[8], 0, 0);
        g5->addWidget(Text2[6], 0, 1);
        g5->addWidget(Make_Label(f, "（標準：３部）"), 1, 0, 1, 2);
        QGridLayout* ministry = Group(v, f, "国土交通省タイプ");
        ministry->addWidget(Check2[9], 0, 0);
        ministry->addWidget(Make_Label(f, "日数"), 0, 1);
        ministry->addWidget(Text2[7], 0, 2);
        Combo2 = Make_Combo(f, "Combo2", -1, Soils);
        ministry->addWidget(Check2[10], 1, 0);
        ministry->addWidget(Combo2, 1, 1, 1, 2);
        v->addStretch(1);
    }
    // Column 3.
    {
        auto [f, v] = new_column("３．水平磁気探査（国土交通省タイプ）");
        const char* checks[] = {"交通費", "機材運搬", "計画準備", "一次探査", "資料解析", "報告書作成", "経層探査"};
        // The layer-exploration tick is last in the array, though it is placed with the survey
        // group below. Its array position fixes its flag slot, I1[7], so moving it in the layout
        // is harmless but moving it in the array is not.
        for (int i = 0; i < 7; ++i) Check3[static_cast<std::size_t>(i)] = Make_Check(f, "Check3", i, checks[i]);
        for (int i = 0; i < 6; ++i) Text3[static_cast<std::size_t>(i)] = Number_Box(f, "Text3", i);
        QGridLayout* g1 = Group(v, f, "３－１．交通費");
        g1->addWidget(Check3[0], 0, 0);
        g1->addWidget(Make_Label(f, "日数"), 0, 1);
        g1->addWidget(Text3[0], 0, 2);
        QGridLayout* g2 = Group(v, f, "３－１．機材運搬");
        g2->addWidget(Check3[1], 0, 0);
        g2->addWidget(Make_Label(f, "探査面積（㎡）"), 1, 0);
        g2->addWidget(Text3[1], 1, 1);
        QGridLayout* g3 = Group(v, f, "３－３．計画準備");
        g3->addWidget(Check3[2], 0, 0);
        QGridLayout* g4 = Group(v, f, "３－４．探　　査");
        g4->addWidget(Check3[3], 0, 0);
        g4->addWidget(Make_Label(f, "探査面積（㎡）"), 1, 0);
        g4->addWidget(Text3[2], 1, 1);
        g4->addWidget(Check3[6], 2, 0);
        g4->addWidget(Text3[5], 2, 1);
        QGridLayout* g5 = Group(v, f, "３－５．資料解析");
        g5->addWidget(Check3[4], 0, 0);
        g5->addWidget(Make_Label(f, "探査面積（㎡）"), 1, 0);
        g5->addWidget(Text3[3], 1, 1);
        QGridLayout* g6 = Group(v, f, "３－６．報告書作成");
        g6->addWidget(Check3[5], 0, 0);
        g6->addWidget(Text3[4], 0, 1);
        g6->addWidget(Make_Label(f, "（標準：３部）"), 1, 0, 1, 2);
        v->addStretch(1);
    }
    // Column 4.
    {
        auto [f, v] = new_column("４．水平磁気探査（沖縄県タイプ）");
        const char* checks[] = {"計画準備費", "一次探査", "経層探査", "機材運搬費", "資料解析", "報告書作成"};
        for (int i = 0; i < 6; ++i) Check4[static_cast<std::size_t>(i)] = Make_Check(f, "Check4", i, checks[i]);
        for (int i = 0; i < 12; ++i) Text5[static_cast<std::size_t>(i)] = Number_Box(f, "Text5", i);
        // The opening prices are set before any record is shown; Exit_Data then replaces them or
        // leaves them according to the state of the record.
        for (const Okinawa_Default& d : Okinawa_Defaults)
            Text5[static_cast<std::size_t>(d.box)]->setText(QString::fromUtf8(d.text));
        // A box with its caption before and its unit after, on one row of a group.
        auto row = [&](QGridLayout* grid, int r, const char* before, int box, const char* after) {
            grid->addWidget(Make_Label(f, before), r, 0, Qt::AlignRight);
            grid->addWidget(Text5[static_cast<std::size_t>(box)], r, 1);
            // An empty unit creates no label, whereas the caption label is always added, even when
            // blank.
            if (*after) grid->addWidget(Make_Label(f, after), r, 2);
        };
        QGridLayout* g1 = Group(v, f, "４－１．計画準備費");
        g1->addWidget(Check4[0], 0, 0, 1, 3);
        row(g1, 1, "", 0, "業務");
        row(g1, 2, "ライトバン", 1, "円");
        row(g1, 3, "旅費", 2, "円");
        row(g1, 4, "旅費員数", 3, "人");
        QGridLayout* g2 = Group(v, f, "４－２．一次探査");
        g2->addWidget(Check4[1], 0, 0, 1, 3);
        row(g2, 1, "探査面積（㎡）", 4, "");
        row(g2, 2, "ライトバン", 5, "円");
        QGridLayout* g3 = Group(v, f, "４－３．経層探査");
        g3->addWidget(Check4[2], 0, 0, 1, 3);
        row(g3, 1, "探査面積（㎡）", 6, "");
        QGridLayout* g4 = Group(v, f, "４－４．機材運搬費");
        g4->addWidget(Check4[3], 0, 0, 1, 3);
        row(g4, 1, "探査面積（㎡）", 7, "");
        row(g4, 2, "ライトバン", 8, "円");
        QGridLayout* g5 = Group(v, f, "４－５．資料解析");
        g5->addWidget(Check4[4], 0, 0, 1, 3);
        row(g5, 1, "探査面積（㎡）", 9, "");
        QGridLayout* g6 = Group(v, f, "４－６．報告書作成費");
        g6->addWidget(Check4[5], 0, 0, 1, 3);
        row(g6, 1, "（標準：３部）", 10, "");
        row(g6, 2, "報告書", 11, "円");
        v->addStretch(1);
    }
    columns->addStretch(1);

    // The clicked signal comes from the user's action and not from setChecked, which is why
    // Exit_Data calls Option1_Click itself.
    for (QRadioButton* o : Option1) connect(o, &QRadioButton::clicked, this, [this] { Option1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Show_Window("Help_jiki_main_tikei"); });
    // Enter runs down the first column, the second, the third up to the report copies, then the fourth; the
    // layer-exploration area keeps the focus.
    std::vector<QLineEdit*> order(Text1.begin(), Text1.end());
    order.insert(order.end(), Text2.begin(), Text2.end());
    // Stops before Text3[5], which gets an entry order of its own below.
    order.insert(order.end(), Text3.begin(), Text3.begin() + 5);
    order.insert(order.end(), Text5.begin(), Text5.end());
    Set_Entry_Order(order);
    Set_Entry_Order({Text3[5]});
}

// Shows the point count and its caption only while the second standard is chosen. Hiding does not
// clear the box, so a typed count is still there if the user switches away and back.
void Data_jiki_main::Option1_Click() {
    const bool points = app::Option_On(Option1[1]);
    Label2->setVisible(points);
    Text4->setVisible(points);
}

namespace {

using Form = app::Data_Entry_Form;

// A column's check boxes to and from its flags, and its value boxes to and from its values from `first`.
template <std::size_t N>
void Save_Checks(const std::array<QCheckBox*, N>& boxes, Integers<15>& flags) {
    // The flags start at slot 1 and slot 0 is left untouched. The count N comes from the array
    // type, so adding a check box extends both saving and showing, provided the flags have room.
    for (std::size_t i = 0; i < N; ++i) flags[i + 1] = Form::Check_Value(boxes[i]);
}
template <std::size_t N>
void Exit_Checks(const std::array<QCheckBox*, N>& boxes, const Integers<15>& flags) {
    for (std::size_t i = 0; i < N; ++i) Form::Set_Check(boxes[i], flags[i + 1]);
}
// Takes a span so that a caller can pass a whole array or just its leading boxes. With first = 1,
// box 0 goes to slot 1 and box 11 to slot 12.
void Save_Values(std::span<QLineEdit* const> boxes, Doubles<20>& values, std::size_t first) {
    for (std::size_t i = 0; i < boxes.size(); ++i) values[first + i] = Form::Text_Number(boxes[i]);
}
void Exit_Values(std::span<QLineEdit* const> boxes, const Doubles<20>& values, std::size_t first) {
    for (std::size_t i = 0; i < boxes.size(); ++i) Form::Show_Positive(boxes[i], values[first + i]);
}

}  // namespace

void Data_jiki_main::Save_Data() {
    auto& s1 = g_.JIKI_SUIHEI;
    Save_Checks(Check1, s1.I1);
    // Only six boxes are taken, since slots 7 and 8 hold the land-use and terrain positions and
    // slot 9 the number of report copies.
    Save_Values(std::span(Text1).first(6), s1.D1, 1);
    s1.D1[7] = List_Index(Combo1[0]);
    s1.D1[8] = List_Index(Combo1[1]);
    s1.D1[9] = Text_Number(Text1[6]);

    auto& s2 = g_.JIKI_ENTYOKU;
    Save_Checks(Check2, s2.I1);
    // Seven boxes fill slots 1 to 7. The eighth box, the number of days, goes to slot 10, after
    // the chosen standard in slot 8 and the point count in slot 9.
    Save_Values(std::span(Text2).first(7), s2.D1, 1);
    // With the first standard the point count in slot 9 is not written and keeps its earlier
    // value. With neither button on, slot 8 stays as it was too.
    if (app::Option_On(Option1[0])) {
        s2.D1[8] = 0;
    } else if (app::Option_On(Option1[1])) {
        s2.D1[8] = 1;
        s2.D1[9] = Text_Number(Text4);
    }
    s2.D1[10] = Text_Number(Text2[7]);
    s2.D1[11] = List_Index(Combo2);

    Save_Checks(Check3, g_.JIKI_SUIHEI_KO.I1);
    // The whole array is saved in order, so the layer-exploration area, Text3[5], lands in D1[6].
    Save_Values(Text3, g_.JIKI_SUIHEI_KO.D1, 1);
    Save_Checks(Check4, g_.JIKI_SUIHEI_OK.I1);
    Save_Values(Text5, g_.JIKI_SUIHEI_OK.D1, 1);
}

// Fills the form from the four records, using the slots that Save_Data writes. The ticks come
// first, then the values. The choice of standard, the soil list and the Okinawa boxes follow with
// rules of their own, because zero or an unticked item can carry meaning there.
void Data_jiki_main::Exit_Data() {
    const auto& s1 = g_.JIKI_SUIHEI;
    const auto& s2 = g_.JIKI_ENTYOKU;
    const auto& s4 = g_.JIKI_SUIHEI_OK;
    Exit_Checks(Check1, s1.I1);
    Exit_Checks(Check2, s2.I1);
    Exit_Checks(Check3, g_.JIKI_SUIHEI_KO.I1);
    Exit_Checks(Check4, s4.I1);

    Exit_Values(std::span(Text1).first(6), s1.D1, 1);
    Show_Positive(Text1[6], s1.D1[9]);
    Set_List_Index(Combo1[0], s1.D1[7]);
    Set_List_Index(Combo1[1], s1.D1[8]);
    Exit_Values(std::span(Text2).first(7), s2.D1, 1);
    Show_Positive(Text2[7], s2.D1[10]);
    Exit_Values(Text3, g_.JIKI_SUIHEI_KO.D1, 1);

    QRadioButton* chosen = nullptr;
    // An exact comparison of doubles is enough here because Save_Data stores exactly 0 or 1.
    // Another value leaves chosen null, and neither button is touched.
    if (s2.D1[8] == 0) {
        chosen = Option1[0];
    } else if (s2.D1[8] == 1) {
        chosen = Option1[1];
        // The point count is shown from the record only for the second standard, the one case in
        // which Save_Data writes it.
        Text4->setText(Number_Text(s2.D1[9]));
    }
    if (chosen) {
        chosen->setChecked(true);
        chosen->setFocusPolicy(Qt::ClickFocus);  // the chosen option loses its tab stop
    }
    // Brings the visibility of the point count into line with the button just set, since checking
    // it from code does not trigger the click handler.
    Option1_Click();
    // Unticked too where the record holds anything, so that leaving the form keeps the choice (a new
    // project's shows none).
    if (s2.I1[11] == 1 || !Holds_Nothing(s2.I1, s2.D1)) Set_List_Index(Combo2, s2.D1[11]);

    // Ticked Okinawa groups fill their boxes, zero included, and so do the others of a stored record; those
    // of a new one keep their opening texts.
    const bool okinawa_stored = Shows_Stored(s4.I1, s4.D1);
    // The decision is made for a whole group from its tick, but an unticked group still has each
    // value judged singly by Show_Figure.
    for (const Okinawa_Group& group : Okinawa_Groups) {
        const bool ticked = s4.I1[static_cast<std::size_t>(group.flag)] == 1;
        for (int v = group.first_value; v <= group.last_value; ++v) {
            // Values count from 1 and boxes from 0: value 12, the report price, is shown in
            // Text5[11].
            QLineEdit* box = Text5[static_cast<std::size_t>(v - 1)];
            const double value = s4.D1[static_cast<std::size_t>(v)];
            if (ticked)
                box->setText(Number_Text(value));
            else
                Show_Figure(box, value, okinawa_stored);
        }
    }
}

// A small window holding the chart and one button. The chart is drawn once, here, with the
// widget's font at that moment, and does not follow a later font change.
Help_jiki_main_tikei::Help_jiki_main_tikei(QWidget* parent) : QWidget(parent) {
    setWindowTitle("地形変化率");
    auto* layout = new QVBoxLayout(this);
    picture1_ = new QLabel(this);
    picture1_->setObjectName("Picture1");
    picture1_->setPixmap(Draw_Tikei_Chart(font()));
    layout->addWidget(picture1_);
    command1_ = app::Make_Button(this, "Command1", "Ｏ　　Ｋ");
    layout->addWidget(command1_, 0, Qt::AlignHCenter);
    // When the widget sits inside another one, closing only itself would leave the surrounding
    // window open, so the parent is closed instead. Without a parent it is the window and closes
    // itself.
    connect(command1_, &QPushButton::clicked, this,
            [this] { (parentWidget() ? parentWidget() : this)->close(); });
}

}  // namespace valkaro::jiki
