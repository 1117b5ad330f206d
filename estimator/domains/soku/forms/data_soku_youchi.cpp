/*
 * Builds the 用地測量 entry form in code and moves its values between the controls and three records,
 * SOKU_YOUCHI and the Kagoshima and Miyagi ones. The constructor lays out the common items and
 * quantities on the left and the regional frames on the right. Save_Data copies the controls into
 * the records and Exit_Data copies them back, so an element index changed in one has to change in
 * the other. Controls count from 0 and record elements from 1, which is why the loops shift their
 * indexes. D2 of the main record holds a mode flag followed by 17 areas.
 */
#include "estimator/domains/soku/forms/data_soku_youchi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/paths.h"
#include "estimator/domains/soku/forms/soku_form_kit.h"

namespace valkaro::soku {

namespace {

constexpr std::string_view Path[] = {"koku", "soku", "s6", "as61"};
constexpr app::Data_Form_Spec Spec{.form = "Data_soku_youchi",
                                   .caption = "用地測量",
                                   .key = "as61",
                                   .tree_path = Path,
                                   .next = "Data_soku_kokyou",
                                   .back = "Data_soku_sinsan",
                                   .buttons = app::Four_Buttons,
                                   .narrow_width = 16000,
                                   .save_before_unmark = true};

// The form's own captions, which differ on purpose from the catalogue's contents ("全体計画") and from the
// agricultural land-survey form's.
constexpr std::string_view Items[] = {"作業計画",
                                      "現地踏査",
                                      "公図等の転写",
                                      "地積測量図転写",
                                      "土地登記簿調査",
                                      "建物登記簿調査",
                                      "権利者確認調査（当初）",
                                      "権利者確認調査（追跡）",
                                      "公図等転写連続図作成",
                                      "復元測量",
                                      "境界確認",
                                      "土地境界立会確認書作成",
                                      "補助基準点の設置",
                                      "境界測量",
                                      "用地境界仮杭設置",
                                      "用地境界杭設置",
                                      "境界点間測量",
                                      "面積計算",
                                      "用地実測図作成",
                                      "用地現況測量",
                                      "用地平面図作成",
                                      "土地調書作成",
                                      "打合せ（回数）"};

// The item (Integer, from 1) on whose row each per-item area box sits; box j keeps second-run Double j+2.
constexpr int Item_Of_Area_Box[] = {3, 4, 5, 7, 9, 10, 11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 22};

// Doubles 1, 2, 3, 9 and 6 from Text1(0)-(4).
constexpr int Element_Of_Text1[] = {1, 2, 3, 9, 6};

// The record keeps the chosen position, not the text, so reordering these entries would change
// what saved projects mean. Position 1, for example, is 都市近郊.
constexpr std::string_view Kagoshima_Regions[] = {"大市街地・市街地甲乙 ", "都市近郊　", "耕地・森林",
                                                  "原　　野"};
constexpr std::string_view Miyagi_Terrains[] = {"平坦地　Ａ", "平坦地　Ｂ", "平坦地　Ｃ", "山　地　Ａ",
                                                "山　地　Ｂ", "市街地　Ａ", "市街地　Ｂ"};

// Only the presence of the file counts here; its contents are not read.
bool Marker_Exists(std::string_view name) {
    return common::Find_Existing(common::Data_Folder() / std::string(name)).has_value();
}

}  // namespace

// Save_Data and Exit_Data use the control arrays without null checks, so every entry they reach
// has to be created here, including the controls of a regional frame that stays hidden.
Data_soku_youchi::Data_soku_youchi(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    auto* grid = new QGridLayout(b);
    auto* main = new QGridLayout;
    int row = 0;
    main->addWidget(Make_Label(b, "１．用地測量　　　（計上する工種をチェックする）"), row++, 0, 1, 3);
    main->addWidget(Make_Label(b, "１）作業項目の選択"), row, 0);
    command2_ = Make_Button(b, "Command2", "全チェック");
    connect(command2_, &QPushButton::clicked, this, &Data_soku_youchi::Command2_Click);
    main->addWidget(command2_, row, 1);
    main->addWidget(Make_Label(b, "用地面積（万㎡）"), row++, 2);
    // Counts the area boxes placed so far. The loop below passes through the items once and
    // compares each with the next entry of Item_Of_Area_Box, so that table must stay in ascending
    // order. Items 1 and 2 get no box, item 3 gets box 0, item 6 is skipped and item 7 gets box 3.
    // An entry out of order would never match, and the boxes from there on would stay null.
    int box = 0;
    for (int i = 0; i < 22; ++i) {
        check1_[static_cast<std::size_t>(i)] = Make_Check(b, "Check1", i, Items[i]);
        main->addWidget(Check1(i), row, 0, 1, 2);
        if (box < 17 && Item_Of_Area_Box[box] == i + 1) {
            text2_[static_cast<std::size_t>(box)] = Make_Number(b, "Text2", box);
            main->addWidget(Text2(box), row, 2);
            ++box;
        }
        ++row;
    }
    // Item 23, the meetings, is created apart from the loop because it is laid out further down,
    // beside its count in Text1(4), and has no area box.
    check1_[22] = Make_Check(b, "Check1", 22, Items[22]);
    check2_ = Make_Check(b, "Check2", -1, "項目別入力");
    connect(check2_, &QCheckBox::clicked, this, &Data_soku_youchi::Check2_Click);
    for (int i = 0; i < 5; ++i) text1_[static_cast<std::size_t>(i)] = Make_Number(b, "Text1", i);
    combo1_[0] = Make_Combo(b, "Combo1", 0, Feature_Rate_List);
    combo1_[1] = Make_Combo(b, "Combo1", 1, Land_Scale_List);

    main->addWidget(Make_Label(b, "２）作業量の入力"), row++, 0, 1, 3);
    struct Quantity_Row {
        std::string_view caption;
        // Index into text1_. The record element differs from it and comes from Element_Of_Text1.
        int box;
        std::string_view unit;
    };
    static constexpr Quantity_Row Rows[] = {{"２－１）用地面積の入力", 0, "（単位：万㎡）"},
                                            {"２－２）建物登記簿調査戸数の入力", 1, "（戸）"},
                                            {"２－３）用地境界杭本数", 2, "（本）"},
                                            {"２－４）権利者確認追加人数", 3, "（人）"}};
    for (const Quantity_Row& q : Rows) {
        main->addWidget(Make_Label(b, q.caption), row, 0);
        main->addWidget(Text1(q.box), row, 1);
        main->addWidget(Make_Label(b, q.unit), row, 2);
        // The per-item switch sits beside the common area because that is the value it replaces.
        if (q.box == 0) main->addWidget(Check2(), row, 3);
        ++row;
    }
    main->addWidget(Make_Label(b, "２－５）"), row, 0);
    main->addWidget(Check1(22), row, 1);
    main->addWidget(Text1(4), row, 2);
    main->addWidget(Make_Label(b, "（標準３回）"), row++, 3);
    main->addWidget(Make_Label(b, "３）変化率の入力"), row++, 0, 1, 3);
    main->addWidget(Make_Label(b, "３－１）地物による変化率"), row++, 0);
    main->addWidget(Make_Label(b, "地　　域"), row, 0);
    main->addWidget(Combo1(0), row, 1);
    auto* region = Make_Button(b, "Command3", "地　域");
    // The name has to match a page name in help_soku.cpp, since the help window finds its text by
    // it.
    connect(region, &QPushButton::clicked, this, [this] { Show_Window("Help_soku_tiiki"); });
    main->addWidget(region, row++, 2);
    main->addWidget(Make_Label(b, "３－２）縮尺による変化率"), row++, 0);
    main->addWidget(Make_Label(b, "用地実測図"), row, 0);
    main->addWidget(Combo1(1), row++, 1);
    main->addWidget(Button_Bar(), row++, 0, 1, 3);
    grid->addLayout(main, 0, 0, 2, 1);

    // Kagoshima frame.
    frame4_heading_ = Make_Label(b, "２．用地測量　（鹿児島県版）");
    frame4_heading_->setObjectName("Label1(36)");
    frame4_ = Make_Frame(b, "Frame4", "");
    auto* f4 = new QGridLayout(frame4_);
    check3_[0] = Make_Check(frame4_, "Check3", 0, "地積測量図作成");
    check3_[1] = Make_Check(frame4_, "Check3", 1, "地積測量図作成");
    check3_[2] = Make_Check(frame4_, "Check3", 2, "用地管理長所入力費");
    for (int i = 0; i < 5; ++i) text3_[static_cast<std::size_t>(i)] = Make_Number(frame4_, "Text3", i);
    // Opening value for a new project. Exit_Data replaces it once the record holds anything.
    Text3(3)->setText("0.1");
    combo2_[0] = Make_Combo(frame4_, "Combo2", 0, Kagoshima_Regions);
    combo2_[1] = Make_Combo(frame4_, "Combo2", 1, Kagoshima_Regions);
    int r4 = 0;
    f4->addWidget(Make_Label(frame4_, "１）作業項目の選択"), r4++, 0, 1, 4);
    for (int i = 0; i < 2; ++i) {
        f4->addWidget(Check3(i), r4, 0);
        f4->addWidget(Text3(i), r4, 1);
        f4->addWidget(Make_Label(frame4_, "（単位：万㎡）"), r4, 2);
        f4->addWidget(Make_Label(frame4_, "地域"), r4, 3);
        f4->addWidget(Combo2(i), r4++, 4);
    }
    f4->addWidget(Check3(2), r4, 0);
    f4->addWidget(Text3(2), r4, 1);
    f4->addWidget(Make_Label(frame4_, "（単位：筆）"), r4++, 2);
    f4->addWidget(
        Make_Label(frame4_, "20筆までは0.1人/１業務当りとし、20筆を越える場合は20筆毎に0.1人加算する"), r4++,
        0, 1, 5);
    f4->addWidget(Make_Label(frame4_, "２）設　　定"), r4++, 0, 1, 4);
    f4->addWidget(Make_Label(frame4_, "１.用地測量調書入力費"), r4++, 0, 1, 4);
    f4->addWidget(Make_Label(frame4_, "パンチャー"), r4, 0);
    f4->addWidget(Make_Label(frame4_, "調書入力費１業務当り"), r4, 1);
    f4->addWidget(Text3(3), r4, 2);
    f4->addWidget(Make_Label(frame4_, "人"), r4++, 3);
    f4->addWidget(Make_Label(frame4_, "パンチャー人件費"), r4, 0);
    f4->addWidget(Text3(4), r4, 2);
    f4->addWidget(Make_Label(frame4_, "円"), r4++, 3);

    // Miyagi frame, in the place of the Kagoshima one.
    frame5_heading_ = Make_Label(b, "２．用地測量　（宮城県版）");
    frame5_heading_->setObjectName("Label1(3)");
    frame5_ = Make_Frame(b, "Frame5", "");
    auto* f5 = new QGridLayout(frame5_);
    check4_ = Make_Check(frame5_, "Check4", -1, "登記用図面作成");
    text4_ = Make_Number(frame5_, "Text4", -1);
    combo3_ = Make_Combo(frame5_, "Combo3", -1, Miyagi_Terrains);
    f5->addWidget(check4_, 0, 0);
    f5->addWidget(text4_, 0, 1);
    f5->addWidget(Make_Label(frame5_, "（単位：万㎡）"), 0, 2);
    f5->addWidget(Make_Label(frame5_, "地域"), 0, 3);
    f5->addWidget(combo3_, 0, 4);

    // Both regional headings share one grid cell and both frames share the cell below. A hidden
    // widget takes no room in a Qt grid layout, so whichever region is shown fills the same place.
    // The stretch on the empty row 2 takes up spare height and keeps the content at the top.
    grid->addWidget(frame4_heading_, 0, 1);
    grid->addWidget(frame5_heading_, 0, 1);
    grid->addWidget(frame4_, 1, 1, Qt::AlignTop);
    grid->addWidget(frame5_, 1, 1, Qt::AlignTop);
    grid->setRowStretch(2, 1);

    // Which regional frame shows is decided once, at load, by the price-region markers.
    const bool kagoshima = Marker_Exists("K_flg1.ini");
    const bool miyagi = Marker_Exists("M_flg1.ini");
    // With neither marker file present, the right-hand side stays empty.
    frame4_->setVisible(kagoshima);
    frame4_heading_->setVisible(kagoshima);
    frame5_->setVisible(miyagi);
    frame5_heading_->setVisible(miyagi);
    // Matches the unticked Check2 at the start. It must come after the loop that creates the area
    // boxes, because it uses all 17 pointers.
    Show_Item_Boxes(false);

    Set_Entry_Order({text1_.begin(), text1_.end()});
    Set_Entry_Order({text2_.begin(), text2_.end()});
}

// Changes visibility only. The texts stay in the hidden boxes, but Save_Data reads them only while
// Check2 is ticked.
void Data_soku_youchi::Show_Item_Boxes(bool shown) {
    for (QLineEdit* t : text2_) t->setVisible(shown);
}

// Ticking overwrites all 17 boxes with the common area as it stands at that moment, so earlier
// per-item entries are lost when the box is unticked and ticked again. A later edit of the common
// area does not reach the boxes.
void Data_soku_youchi::Check2_Click() {
    if (Check2()->isChecked()) {
        Show_Item_Boxes(true);
        for (QLineEdit* t : text2_) t->setText(Text1(0)->text());
    } else {
        Show_Item_Boxes(false);
    }
}

// The first item alone decides the direction: if it is unticked while the other 21 are ticked, the
// click ticks everything. Item 23, the meetings, is left as it is.
void Data_soku_youchi::Command2_Click() {
    const bool tick = !Check1(0)->isChecked();
    for (int i = 0; i < 22; ++i) Check1(i)->setChecked(tick);
}

void Data_soku_youchi::Save_Data() {
    auto& r = g_.SOKU_YOUCHI;
    // Check1(0) goes to I1[1] and Check1(22), the meetings, to I1[23].
    for (int i = 1; i <= 23; ++i) r.I1[static_cast<std::size_t>(i)] = Check_Value(Check1(i - 1));
    for (int i = 0; i < 5; ++i) {
        // An empty meetings box keeps the stored number of meetings.
        if (i == 4 && Text_Empty(Text1(4))) continue;
        // The boxes do not map in sequence because elements 4 and 5 belong to the two rate lists:
        // Text1(3) goes to element 9 and Text1(4) to element 6.
        r.D1[static_cast<std::size_t>(Element_Of_Text1[i])] = Text_Number(Text1(i));
    }
    r.D1[4] = List_Index(Combo1(0));
    r.D1[5] = List_Index(Combo1(1));
    if (Check2()->isChecked()) {
        // D2[1] is the mode flag that Exit_Data tests. The areas follow it: Text2(0), on the row
        // of item 3, goes to D2[2], and Text2(16), on the row of item 22, goes to D2[18].
        r.D2[1] = 1.0;
        for (int j = 0; j < 17; ++j) r.D2[static_cast<std::size_t>(j + 2)] = Text_Number(Text2(j));
    } else {
        // One common area for every item.
        r.D2[1] = 0;
        // The same 17 elements are filled in this mode too. A common area of 1.5 puts 1.5 in each
        // of D2[2] to D2[18], so no per-item value from an earlier save remains.
        for (int j = 0; j < 17; ++j) r.D2[static_cast<std::size_t>(j + 2)] = Text_Number(Text1(0));
    }

    auto& k = g_.SOKU_YOUCHI_KAGOSHIMA;
    for (int i = 1; i <= 3; ++i) k.I1[static_cast<std::size_t>(i)] = Check_Value(Check3(i - 1));
    // Area and region alternate: elements 1 and 2 belong to the first 地積測量図作成 row, 3 and 4 to the
    // second.
    k.D1[1] = Text_Number(Text3(0));
    k.D1[2] = List_Index(Combo2(0));
    k.D1[3] = Text_Number(Text3(1));
    k.D1[4] = List_Index(Combo2(1));
    // Text3(2), the parcel count, goes to element 5, Text3(3), the puncher's man-days, to 6, and
    // Text3(4), the labour cost, to 7.
    for (int i = 5; i <= 7; ++i) k.D1[static_cast<std::size_t>(i)] = Text_Number(Text3(i - 3));

    auto& m = g_.SOKU_YOUCHI_MIYAGI;
    m.I1[1] = Check_Value(Check4());
    m.D1[1] = Text_Number(Text4());
    m.D1[2] = List_Index(Combo3());
}

// Despite its name this fills the controls from the records, undoing the mapping of Save_Data
// element by element.
void Data_soku_youchi::Exit_Data() {
    const auto& r = g_.SOKU_YOUCHI;
    for (int i = 1; i <= 23; ++i) Set_Check(Check1(i - 1), r.I1[static_cast<std::size_t>(i)]);
    for (int i = 0; i < 5; ++i) Show_Positive(Text1(i), r.D1[static_cast<std::size_t>(Element_Of_Text1[i])]);
    // A negative position selects nothing here and leaves the list as it was.
    if (r.D1[4] >= 0) Set_List_Index(Combo1(0), r.D1[4]);
    if (r.D1[5] >= 0) Set_List_Index(Combo1(1), r.D1[5]);
    if (r.D2[1] != 0) {
        // Each per-item area as stored (empty for 0), so reopening and saving leaves the data as it was.
        Check2()->setChecked(true);
        // setChecked does not emit clicked, so Check2_Click does not run. That is needed, as it
        // would write the common area over the per-item areas; the boxes therefore have to be
        // shown explicitly.
        Show_Item_Boxes(true);
        for (int j = 0; j < 17; ++j) {
            const double e = r.D2[static_cast<std::size_t>(j + 2)];
            Text2(j)->setText(e > 0 ? Number_Text(e) : QString());
        }
    } else {
        // The stored areas need no restoring in this mode, since ticking Check2 fills the boxes
        // from the common area.
        Check2()->setChecked(false);
        Show_Item_Boxes(false);
    }

    const auto& k = g_.SOKU_YOUCHI_KAGOSHIMA;
    for (int i = 1; i <= 3; ++i) Set_Check(Check3(i - 1), k.I1[static_cast<std::size_t>(i)]);
    Show_Positive(Text3(0), k.D1[1]);
    // In a record that holds anything a list shows its stored choice whatever its area holds, so that
    // leaving the form keeps it; in one nothing was stored in yet (a new project's) only with its area.
    const bool as_held = Shows_Stored(k.I1, k.D1);
    // Position 0 is a real choice, the first region, so the 0 of an unused record must not be
    // taken for one. An area above 0 or a record already in use shows that the position was meant.
    if (k.D1[2] >= 0 && (as_held || k.D1[1] > 0)) Set_List_Index(Combo2(0), k.D1[2]);
    Show_Positive(Text3(1), k.D1[3]);
    if (k.D1[4] >= 0 && (as_held || k.D1[3] > 0)) Set_List_Index(Combo2(1), k.D1[4]);
    for (int i = 5; i <= 7; ++i) Show_Positive(Text3(i - 3), k.D1[static_cast<std::size_t>(i)]);
    // The opening 0.1 stands for a 0 only in a record nothing was stored in yet.
    if (as_held) Text3(3)->setText(Number_Text(k.D1[6]));

    const auto& m = g_.SOKU_YOUCHI_MIYAGI;
    Set_Check(Check4(), m.I1[1]);
    Show_Positive(Text4(), m.D1[1]);
    if (m.D1[2] >= 0 && (m.D1[1] > 0 || !Holds_Nothing(m.I1, m.D1))) Set_List_Index(Combo3(), m.D1[2]);
}

}  // namespace valkaro::soku
