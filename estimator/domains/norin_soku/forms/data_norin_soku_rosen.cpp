/*
 * Builds the agricultural route survey form for one of three routes, all from the same class. The
 * route number given to the constructor picks the form's specification and heading, and is kept so
 * that Record can pick the route's own record in the global block. Save_Data and Exit_Data hold no
 * field mapping of their own: they pass that record and the three widget arrays to Rosen_Save and
 * Rosen_Exit. The positions in those arrays are therefore the contract with the shared code, and
 * some slots are null: Combo1(9) on every route and Text1(5) on route 3.
 */
#include "estimator/domains/norin_soku/forms/data_norin_soku_rosen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "estimator/domains/norin_soku/forms/norin_soku_form_kit.h"
#include "estimator/domains/soku/forms/rosen_kit.h"
#include "platform/desktop/heading_grid.h"

namespace valkaro::norin_soku {

namespace {

constexpr std::string_view Path_1[] = {"norin", "nsoku", "ns5", "as51n"};
constexpr std::string_view Path_2[] = {"norin", "nsoku", "ns5", "as52n"};
constexpr std::string_view Path_3[] = {"norin", "nsoku", "ns5", "as53n"};
// The third route's hidden "次へ" shows nothing; the main window steps on to the land survey.
constexpr app::Data_Form_Spec Specs[] = {
    {.form = "Data_norin_soku_rosen",
     .caption = "農林　路線測量１",
     .key = "as51n",
     .tree_path = Path_1,
     .next = "Data_norin_soku_rosen1",
     .back = "Data_norin_soku_heiban",
     .buttons = app::Four_Buttons_Short_Next,
     .narrow_width = Narrow_Width,
     .save_before_unmark = true},
    {.form = "Data_norin_soku_rosen1",
     .caption = "農林　路線測量２",
     .key = "as52n",
     .tree_path = Path_2,
     .next = "Data_norin_soku_rosen2",
     .back = "Data_norin_soku_rosen",
     .buttons = app::Four_Buttons_Short_Next,
     .narrow_width = Narrow_Width,
     .save_before_unmark = true},
    {.form = "Data_norin_soku_rosen2",
     .caption = "農林　路線測量３",
     .key = "as53n",
     .tree_path = Path_3,
     .next = "",
     .back = "Data_norin_soku_rosen1",
     .buttons = app::Four_Buttons_Short_Next,
     .narrow_width = Narrow_Width,
     .save_before_unmark = true},
};
// Indexed by route - 1 like Specs, so both tables must keep the same route order.
constexpr std::string_view Headings[] = {
    "１．農林　路線測量１　　　（計上する工種をチェックし、地域・地形を入力し変化率を決定、地域別入力は最大３"
    "件）",
    "１．農林　路線測量２　　　（計上する工種をチェックし、地域・地形を入力し変化率を決定、地域別入力は最大３"
    "件）",
    "１．農林　路線測量３　　　（計上する工種をチェックし、地域・地形を入力し変化率を決定、地域別入力は最大３"
    "件）"};

// Entry i is the caption of Check1(i). Changing the order here would relabel the boxes without
// moving the values they stand for.
constexpr std::string_view Work_Items[] = {"全体計画",     "現場踏査",         "線形決定",
                                           "ＩＰ設置測量", "中心線測量",       "縦断測量",
                                           "横断測量",     "用地幅杭設置測量", "伐　　採"};

}  // namespace

// The route must be 1, 2 or 3, because it is used as an index into Specs before the body runs.
Data_norin_soku_rosen::Data_norin_soku_rosen(Global_Block& g, int route, QWidget* parent)
    : app::Data_Form_Protocol(g, Specs[route - 1], parent), route_(route) {
    QWidget* b = Body();
    auto* grid = new QGridLayout(b);
    grid->addWidget(Make_Label(b, Headings[route - 1]), 0, 0, 1, 2);

    QGroupBox* frame1 = Make_Frame(b, "Frame1", "１）作業項目の選択");
    auto* f1 = new QVBoxLayout(frame1);
    command2_ = Make_Button(frame1, "Command2", "全チェック");
    f1->addWidget(command2_, 0, Qt::AlignRight);
    for (int i = 0; i < 9; ++i) {
        check1_[static_cast<std::size_t>(i)] = Make_Check(frame1, "Check1", i, Work_Items[i]);
        f1->addWidget(Check1(i));
    }
    f1->addStretch(1);
    // This only sets ticks; pressing it again doesn't clear them.
    connect(command2_, &QPushButton::clicked, this, [this] {
        for (QCheckBox* box : check1_) box->setChecked(true);
    });

    // The number boxes are created on the body, before the frames that will hold them. Adding one
    // to a frame's layout later makes that frame its parent. Route 3 leaves slot 5 null.
    for (int i = 0; i < 10; ++i)
        if (i != 5 || route != 3) text1_[static_cast<std::size_t>(i)] = Make_Number(b, "Text1", i);

    QGroupBox* frame2 = Make_Frame(b, "Frame2", "２）作業量の入力");
    auto* f2 = new QGridLayout(frame2);
    f2->addWidget(Make_Label(frame2, "２－１）路線延長の入力"), 0, 0, 1, 4);
    QPushButton* region = Make_Button(frame2, "Command5", "地　域");
    QPushButton* terrain = Make_Button(frame2, "Command6", "地　形");
    connect(region, &QPushButton::clicked, this, [this] { Show_Window("Help_soku_tiiki"); });
    connect(terrain, &QPushButton::clicked, this, [this] { Show_Window("Help_soku_tikei"); });
    f2->addWidget(region, 1, 1);
    f2->addWidget(terrain, 1, 2);
    // Row s pairs Combo1(2s) and Combo1(2s + 1) with Text1(s): the last row, s = 2, uses lists 4
    // and 5 and length 2. Grid row 2 is left free for the headings.
    for (int s = 0; s < 3; ++s) {
        combo1_[static_cast<std::size_t>(2 * s)] = Make_Combo(frame2, "Combo1", 2 * s, Region_List);
        combo1_[static_cast<std::size_t>(2 * s + 1)] = Make_Combo(frame2, "Combo1", 2 * s + 1, Terrain_List);
        f2->addWidget(Make_Centred_Label(frame2, Row_Labels[s]), 3 + s, 0);
        f2->addWidget(Combo1(2 * s), 3 + s, 1);
        f2->addWidget(Combo1(2 * s + 1), 3 + s, 2);
        f2->addWidget(Text1(s), 3 + s, 3);
    }
    platform::Head_Columns(*f2, 2, 0, {"番号", "地　域", "地　形", "距離（km）"});
    f2->addWidget(Make_Label(frame2, "２－２）伐採延長（ｋｍ）"), 1, 5);
    f2->addWidget(Text1(3), 2, 5);
    // Condition points and meetings: never shown, they carry their Doubles through every save.
    QLabel* points = Make_Label(frame2, "２－３）条件点の観測点数");
    f2->addWidget(points, 3, 5);
    f2->addWidget(Text1(4), 4, 5);
    points->hide();
    Text1(4)->hide();
    // Text1(5) is put in no layout, so without this it would appear loose on the body. The test is
    // needed because route 3 has no such box to hide.
    if (route != 3) Text1(5)->hide();
    f2->setColumnStretch(4, 1);

    QGroupBox* frame3 = Make_Frame(b, "Frame3", "３）変化率の入力　　");
    auto* f3 = new QGridLayout(frame3);
    // These lists continue the numbering after the six region and terrain lists. Number 9 is
    // skipped, so its slot stays null and loops over the lists stop at 8 and name 10 separately.
    combo1_[6] = Make_Combo(frame3, "Combo1", 6, Centre_Interval_List);
    combo1_[7] = Make_Combo(frame3, "Combo1", 7, Cross_Interval_List);
    combo1_[8] = Make_Combo(frame3, "Combo1", 8, Width_List);
    combo1_[10] = Make_Combo(frame3, "Combo1", 10, Curve_List);
    // row moves on with the last widget of each grid row: a label placed at row shares its line
    // with the box placed at row++, so the order of each pair matters.
    int row = 0;
    f3->addWidget(Make_Label(frame3, "３－１）交通量による変化率　変化率　影響延長(km)"), row++, 0, 1, 2);
    f3->addWidget(Make_Label(frame3, "         3000台以上/12時間　　+0.2"), row, 0);
    f3->addWidget(Text1(6), row++, 1);
    f3->addWidget(Make_Label(frame3, "1000～3000台未満/12時間　　+0.1"), row, 0);
    f3->addWidget(Text1(7), row++, 1);
    // Text1(8) and Text1(9) below repeat the two traffic bands of Text1(6) and Text1(7), this time
    // for the felling length affected.
    f3->addWidget(Make_Label(frame3, "[伐採影響延長]"), row++, 0);
    f3->addWidget(Make_Label(frame3, "3000台以上/12時間　　+0.2"), row, 0);
    f3->addWidget(Text1(8), row++, 1);
    f3->addWidget(Make_Label(frame3, "1000～3000台未満/12時間　　+0.1"), row, 0);
    f3->addWidget(Text1(9), row++, 1);
    f3->addWidget(Make_Label(frame3, "３－２）中心線測量の測点間隔による変化率"), row++, 0, 1, 2);
    f3->addWidget(Make_Label(frame3, "測点間隔"), row, 0, Qt::AlignRight);
    f3->addWidget(Combo1(6), row++, 1);
    // The count restarts at the top because the remaining groups fill columns 3 and 4, beside the
    // ones above. Column 2 is only the gap between them.
    row = 0;
    f3->addWidget(Make_Label(frame3, "３－３）横断測量の測量幅及び測点間隔"), row++, 3, 1, 2);
    f3->addWidget(Make_Label(frame3, "測点間隔（ｍ）"), row, 3);
    f3->addWidget(Combo1(7), row++, 4);
    f3->addWidget(Make_Label(frame3, "測量幅（ｍ）"), row, 3);
    f3->addWidget(Combo1(8), row++, 4);
    f3->addWidget(Make_Label(frame3, "３－４）曲線数による変化率　"), row++, 3, 1, 2);
    f3->addWidget(Make_Label(frame3, "単曲線換算曲線数"), row, 3);
    f3->addWidget(Combo1(10), row++, 4);
    f3->setColumnMinimumWidth(2, 20);

    QPushButton* terrain_chart = Make_Button(b, "Command3", "地形変化率表表示");
    QPushButton* cross_chart = Make_Button(b, "Command4", "横断変化率表表示");
    connect(terrain_chart, &QPushButton::clicked, this, [this] { Show_Window("Henka_rosen_1"); });
    connect(cross_chart, &QPushButton::clicked, this, [this] { Show_Window("Henka_rosen_2"); });
    auto* charts = new QVBoxLayout;
    charts->addWidget(terrain_chart);
    charts->addWidget(cross_chart);

    // The work items span two grid rows, so they stand beside both the quantities and the change
    // rates.
    grid->addWidget(frame1, 1, 0, 2, 1);
    grid->addWidget(frame2, 1, 1);
    grid->addWidget(frame3, 2, 1);
    grid->addLayout(charts, 3, 0);
    grid->addWidget(Button_Bar(), 4, 0);
    Button_Bar()->hide();  // the estimator leaves the form through the main window and the tree
    grid->setRowStretch(5, 1);
    grid->setColumnStretch(2, 1);

    // Enter: the three lengths, the felling length, then the traffic lengths; the last keeps the focus.
    Set_Entry_Order({Text1(0), Text1(1), Text1(2), Text1(3), Text1(6), Text1(7), Text1(8), Text1(9)});
    // The list for routes 1 and 2 names Text1(5), which is null on route 3; that route handles
    // Text1(4) alone.
    if (route != 3)
        Set_Entry_Order({Text1(4), Text1(5), Text1(6)});
    else
        Select_All_On_Focus(Text1(4));

    // Tab order is separate from the Enter order above. These six boxes come first on every route,
    // and the rest depends on the route.
    std::vector<QWidget*> tab = {Text1(0), Text1(1), Text1(2), Text1(3), Text1(6), Text1(7)};
    // Route 2 goes forward through the work items and then the lists, while routes 1 and 3 take
    // the buttons first and then run backwards through the lists and the work items. Both branches
    // add the same 26 widgets, so a new widget has to be added to each.
    if (route == 2) {
        for (QCheckBox* box : check1_) tab.push_back(box);
        for (int i = 0; i <= 8; ++i) tab.push_back(Combo1(i));
        tab.insert(tab.end(),
                   {command2_, Text1(8), Text1(9), Combo1(10), terrain_chart, cross_chart, region, terrain});
    } else {
        tab.insert(tab.end(),
                   {terrain, region, cross_chart, terrain_chart, Combo1(10), Text1(9), Text1(8), command2_});
        for (int i = 8; i >= 0; --i) tab.push_back(Combo1(i));
        for (int i = 8; i >= 0; --i) tab.push_back(Check1(i));
    }
    // setTabOrder links one pair at a time, so the pairs are chained from first to last: 32
    // widgets take 31 calls.
    for (std::size_t i = 0; i + 1 < tab.size(); ++i) setTabOrder(tab[i], tab[i + 1]);
    Text1(0)->setFocus();
}

// Returns a reference into the global block, not a copy, so what Rosen_Save writes lands in the
// project's data. A route other than 1 or 2 gets the third record.
Record_ID<15, 22>& Data_norin_soku_rosen::Record() const {
    return route_ == 1 ? g_.NSOKU_ROSEN : route_ == 2 ? g_.NSOKU_ROSEN1 : g_.NSOKU_ROSEN2;
}

// The arrays are passed whole, hidden boxes included, which is how the values of Text1(4) and
// Text1(5) survive a save.
void Data_norin_soku_rosen::Save_Data() {
    Rosen_Save(Record(), {check1_, combo1_, text1_});
}

// Loads the record into the widgets, the opposite direction to Save_Data. Both must pass the same
// arrays in the same order, or values would come back in other boxes.
void Data_norin_soku_rosen::Exit_Data() {
    Rosen_Exit(Record(), {check1_, combo1_, text1_});
}

}  // namespace valkaro::norin_soku
