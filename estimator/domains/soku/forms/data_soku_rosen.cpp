/*
 * Serves three route-survey windows with one class. The route number, 1 to 3, picks the window's
 * spec and heading in the constructor and its record in Record(), and changes little else: the
 * place of the button bar and the reach of the entry order. Save_Data and Exit_Data hand that
 * record and the three control arrays to the shared Rosen_Save and Rosen_Exit, so the control
 * numbers given here have to suit those functions for all three routes.
 */
#include "estimator/domains/soku/forms/data_soku_rosen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "estimator/domains/soku/forms/rosen_kit.h"
#include "estimator/domains/soku/forms/soku_form_kit.h"
#include "platform/desktop/heading_grid.h"

namespace valkaro::soku {

namespace {

constexpr std::string_view Path_1[] = {"koku", "soku", "s5", "as51"};
constexpr std::string_view Path_2[] = {"koku", "soku", "s5", "as52"};
constexpr std::string_view Path_3[] = {"koku", "soku", "s5", "as53"};
// Indexed by route - 1, so the order here, in Headings and in Record() must agree. next and back
// chain the three windows to each other and to the forms on either side.
constexpr app::Data_Form_Spec Specs[] = {
    {.form = "Data_soku_rosen",
     .caption = "路線測量－１",
     .key = "as51",
     .tree_path = Path_1,
     .next = "Data_soku_rosen_1",
     .back = "Data_soku_heiban",
     .buttons = app::Four_Buttons_Short_Next,
     .narrow_width = 16000},
    {.form = "Data_soku_rosen_1",
     .caption = "路線測量－２",
     .key = "as52",
     .tree_path = Path_2,
     .next = "Data_soku_rosen_2",
     .back = "Data_soku_rosen",
     .buttons = app::Four_Buttons_Short_Next,
     .narrow_width = 16000},
    {.form = "Data_soku_rosen_2",
     .caption = "路線測量－３",
     .key = "as53",
     .tree_path = Path_3,
     .next = "Data_soku_kasen",
     .back = "Data_soku_rosen_1",
     .buttons = app::Four_Buttons_Short_Next,
     .narrow_width = 16000},
};
constexpr std::string_view Headings[] = {
    "１．路線測量１　　　（計上する工種をチェックし、地域・地形を入力し変化率を決定、地域別入力は最大３件）",
    "１．路線測量２　　　（計上する工種をチェックし、地域・地形を入力し変化率を決定、地域別入力は最大３件）",
    "１．路線測量３　　　（計上する工種をチェックし、地域・地形を入力し変化率を決定、地域別入力は最大３件）"};

// The constructor takes the first 13 entries as the column of work ticks and the last one
// separately, as the tick beside the meetings count.
constexpr std::string_view Work_Items[] = {
    "作業計画",           "現地踏査",           "伐　　　採",       "条件点の観測",      "線形決定",
    "ＩＰ設置測量",       "中心線測量",         "仮ＢＭ設置測量",   "縦断測量　",        "横断測量",
    "詳細測量　縦断測量", "詳細測量　横断測量", "用地幅杭設置測量", "打合せ協議（回数）"};

constexpr Window_Button Chart_Buttons[] = {{"Command3(1)", "地形変化率表表示", "Henka_rosen_1"},
                                           {"Command4(1)", "横断変化率表表示", "Henka_rosen_2"}};
constexpr Window_Button Help_Buttons[] = {{"Command5", "地　域", "Help_soku_tiiki"},
                                          {"Command6", "地　形", "Help_soku_tikei"}};

}  // namespace

// route must be 1, 2 or 3, as it indexes Specs and Headings without a check. The base class is set
// up before route_ exists, so its spec is chosen from the parameter.
Data_soku_rosen::Data_soku_rosen(Global_Block& g, int route, QWidget* parent)
    : app::Data_Form_Protocol(g, Specs[route - 1], parent), route_(route) {
    QWidget* b = Body();
    auto* grid = new QGridLayout(b);
    grid->addWidget(Make_Label(b, Headings[route - 1]), 0, 0, 1, 2);
    const auto show = [this](std::string_view w) { Show_Window(w); };

    QGroupBox* frame1 = Make_Frame(b, "Frame1", "１）作業項目の選択");
    auto* f1 = new QVBoxLayout(frame1);
    for (int i = 0; i < 13; ++i) {
        check1_[static_cast<std::size_t>(i)] = Make_Check(frame1, "Check1", i, Work_Items[i]);
        f1->addWidget(Check1(i));
    }
    command2_ = Make_Button(frame1, "Command2", "全チェック");
    f1->addWidget(command2_);
    connect(command2_, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < 13; ++i) Check1(i)->setChecked(true);  // the meetings box is left alone
    });

    // The ten boxes are made before the frames because they are shared out between two of them: 0
    // to 5 go to frame2 and 6 to 9 to frame3. Adding a box to a frame's layout makes it a child of
    // that frame.
    for (int i = 0; i < 10; ++i) text1_[static_cast<std::size_t>(i)] = Make_Number(b, "Text1", i);

    QGroupBox* frame2 = Make_Frame(b, "Frame2", "２）作業量の入力");
    auto* f2 = new QGridLayout(frame2);
    f2->addWidget(Make_Label(frame2, "２－１）路線延長の入力"), 0, 0, 1, 4);
    f2->addWidget(Make_Window_Buttons(frame2, Help_Buttons, show), 1, 1, 1, 2);
    for (int s = 0; s < 3; ++s) {
        // Row s pairs an even combo for the region with the odd one after it for the terrain: s =
        // 2 gives combos 4 and 5, beside the length in Text1(2).
        combo1_[static_cast<std::size_t>(2 * s)] = Make_Combo(frame2, "Combo1", 2 * s, Region_List);
        combo1_[static_cast<std::size_t>(2 * s + 1)] = Make_Combo(frame2, "Combo1", 2 * s + 1, Terrain_List);
        f2->addWidget(Make_Centred_Label(frame2, Row_Labels[s]), 3 + s, 0);
        f2->addWidget(Combo1(2 * s), 3 + s, 1);
        f2->addWidget(Combo1(2 * s + 1), 3 + s, 2);
        f2->addWidget(Text1(s), 3 + s, 3);
    }
    platform::Head_Columns(*f2, 2, 0, {"番号", "地　域", "地　形", "距離（km）"});
    // Tick 13 belongs to the meetings count in Text1(5). It sits in this frame, outside the column
    // of work ticks, but is saved from the same array as they are.
    check1_[13] = Make_Check(frame2, "Check1", 13, Work_Items[13]);
    f2->addWidget(Make_Label(frame2, "２－２）伐採延長（ｋｍ）"), 6, 0, 1, 2);
    f2->addWidget(Text1(3), 6, 2);
    f2->addWidget(Make_Label(frame2, "２－３）条件点の観測点数"), 7, 0, 1, 2);
    f2->addWidget(Text1(4), 7, 2);
    f2->addWidget(Make_Label(frame2, "２－４）"), 8, 0);
    f2->addWidget(Check1(13), 8, 1);
    f2->addWidget(Text1(5), 8, 2);
    f2->addWidget(Make_Label(frame2, "（標準３回）"), 8, 3);

    QGroupBox* frame3 = Make_Frame(b, "Frame3", "３）変化率の入力　　");
    auto* f3 = new QGridLayout(frame3);
    // Numbering goes on after the six region and terrain combos and skips 9; the curve list is
    // Combo1(10). Closing the gap would change the index under which the shared save and load code
    // finds it.
    combo1_[6] = Make_Combo(frame3, "Combo1", 6, Centre_Interval_List);
    combo1_[7] = Make_Combo(frame3, "Combo1", 7, Cross_Interval_List);
    combo1_[8] = Make_Combo(frame3, "Combo1", 8, Width_List);
    combo1_[10] = Make_Combo(frame3, "Combo1", 10, Curve_List);
    int row = 0;
    f3->addWidget(Make_Label(frame3, "３－１）交通量による変化率　変化率　影響延長(km)"), row++, 0, 1, 2);
    f3->addWidget(Make_Label(frame3, "3000台以上/12時間　　+0.2"), row, 0);
    // Boxes 6 and 7 take the lengths affected by the two traffic classes; 8 and 9 take the same
    // two classes for the felling length.
    f3->addWidget(Text1(6), row++, 1);
    f3->addWidget(Make_Label(frame3, "1000～3000台未満/12時間　　+0.1"), row, 0);
    f3->addWidget(Text1(7), row++, 1);
    f3->addWidget(Make_Label(frame3, "[伐採影響延長]"), row++, 0);
    f3->addWidget(Make_Label(frame3, "3000台以上/12時間　　+0.2"), row, 0);
    f3->addWidget(Text1(8), row++, 1);
    f3->addWidget(Make_Label(frame3, "1000～3000台未満/12時間　　+0.1"), row, 0);
    f3->addWidget(Text1(9), row++, 1);
    f3->addWidget(Make_Label(frame3, "３－２）中心線測量の測点間隔による変化率"), row++, 0, 1, 2);
    f3->addWidget(Make_Label(frame3, "測点間隔"), row, 0);
    f3->addWidget(Combo1(6), row++, 1);
    f3->addWidget(Make_Label(frame3, "３－３）横断測量の測量幅及び測点間隔"), row++, 0, 1, 2);
    f3->addWidget(Make_Label(frame3, "測点間隔（ｍ）"), row, 0);
    f3->addWidget(Combo1(7), row++, 1);
    f3->addWidget(Make_Label(frame3, "測量幅（ｍ）"), row, 0);
    f3->addWidget(Combo1(8), row++, 1);
    f3->addWidget(Make_Label(frame3, "３－４）曲線数による変化率　"), row++, 0, 1, 2);
    f3->addWidget(Make_Label(frame3, "単曲線換算曲線数"), row, 0);
    f3->addWidget(Combo1(10), row++, 1);

    grid->addWidget(frame1, 1, 0, 2, 1);
    grid->addWidget(frame2, 1, 1);
    grid->addWidget(frame3, 2, 1);
    grid->addWidget(Make_Window_Buttons(b, Chart_Buttons, show), 3, 0);
    // Route 1 puts the button bar on a row of its own under the chart buttons, the others beside
    // them. The stretch on row 5 lies below both places.
    if (route == 1)
        grid->addWidget(Button_Bar(), 4, 0);
    else
        grid->addWidget(Button_Bar(), 3, 1);
    grid->setRowStretch(5, 1);

    // Enter moves on from Text1(0)-(8), on the third route from Text1(0)-(6) only.
    const int last = route == 3 ? 7 : 9;
    // The end of the range is one past last. On route 3 last is 7, so boxes 0 to 7 take part and
    // the loop below gives 8 and 9 only the select-on-focus behaviour; on the other routes last is
    // 9 and the loop does not run.
    Set_Entry_Order({text1_.begin(), text1_.begin() + last + 1});
    for (int i = last + 1; i < 10; ++i) Select_All_On_Focus(Text1(i));
}

// Returns a reference into the shared block, not a copy, so Save_Data writes straight into the
// project's data. Any route_ other than 1 or 2 gets the third record.
Record_ID<15, 22>& Data_soku_rosen::Record() const {
    return route_ == 1 ? g_.SOKU_ROSEN : route_ == 2 ? g_.SOKU_ROSEN1 : g_.SOKU_ROSEN2;
}

void Data_soku_rosen::Save_Data() {
    Rosen_Save(Record(), {check1_, combo1_, text1_});
    // Comes after Rosen_Save, so the zero stands whatever that call leaves in the element.
    Record().D1[17] = 0;  // a third traffic length, which has no box
}

// Fills the controls from this route's record, passing the arrays in the same order as Save_Data.
void Data_soku_rosen::Exit_Data() {
    Rosen_Exit(Record(), {check1_, combo1_, text1_});
}

}  // namespace valkaro::soku
