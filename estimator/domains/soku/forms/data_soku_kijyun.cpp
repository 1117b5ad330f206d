/*
 * Takes the control-point survey's input for four grades and moves it to and from the
 * SOKU_KIJYUN_1 record. The constructor builds the grade panels in one loop and computes control
 * numbers from grade and row. Save_Data and Exit_Data run over the record's flat elements instead
 * and turn each back into a control, for the combos through Combo_Of_Element. The two numberings
 * have to agree, so a change to the rows per grade or the combos per row touches the constructor,
 * that function and both copying methods.
 */
#include "estimator/domains/soku/forms/data_soku_kijyun.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "estimator/domains/soku/forms/soku_form_kit.h"
#include "platform/desktop/heading_grid.h"

namespace valkaro::soku {

namespace {

constexpr std::string_view Path[] = {"koku", "soku", "as2"};
constexpr app::Data_Form_Spec Spec{.form = "Data_soku_kijyun",
                                   .caption = "基準点測量",
                                   .key = "as2",
                                   .tree_path = Path,
                                   .next = "Data_soku_suijyun",
                                   .back = "Data_soku_jyoken",
                                   .buttons = app::Four_Buttons,
                                   .narrow_width = 15000};

constexpr std::string_view Marker_List_12[] = {"地上埋設（普通）", "地上埋設（上面舗装）", "地下埋設",
                                               "屋上埋設", "標識設置なし"};
// The record keeps a number for the chosen marker, not its text, so moving an entry can change
// what a stored number selects. The two lists differ in order: 地下埋設 is third in the first list and
// second in this one.
constexpr std::string_view Marker_List_3[] = {"地上埋設（上面舗装）", "地下埋設", "屋上埋設", "ｺﾝｸﾘｰﾄ杭設置",
                                              "標識設置なし"};

// Ties a grade to the number in the object names of its frame and buttons. For the second and
// third grades these are crossed, 2 and 1, while ticks, combos and boxes are numbered in plain
// grade order.
struct Grade_Panel {
    int frame_index;  // Frame1, Command3 and Command4 index
    std::string_view caption;
};
constexpr Grade_Panel Panels[] = {
    {0, "１級基準点測量　　"}, {2, "２級基準点測量　"}, {1, "３級基準点測量　  "}, {3, "４級基準点測量"}};

// The combo of a non-points element k (1-60), and the grade that owns it.
int Combo_Of_Element(int k) {
    // A row of the record takes five elements, four selections and then a count, so k / 5 removes
    // the counts already passed. k = 6 gives 6 - 1 - 1 = 4, the first combo of the second row.
    // Multiples of 5 must not be passed in: 5 would give 3, the combo of element 4.
    return k - 1 - k / 5;
}

}  // namespace

Data_soku_kijyun::Data_soku_kijyun(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    auto* grid = new QGridLayout(b);
    grid->addWidget(Make_Label(b,
                               "１．基準点測量　　（計上する工種をチェックし、地域・地形を入力し変化率を決定"
                               "、地域別入力は最大３件）"),
                    0, 0, 1, 2);
    for (int grade = 0; grade < 4; ++grade) {
        const Grade_Panel& p = Panels[grade];
        QGroupBox* frame = Make_Frame(b, Element_Name("Frame1", p.frame_index).toStdString(), "");
        auto* pg = new QGridLayout(frame);
        check1_[static_cast<std::size_t>(grade)] = Make_Check(frame, "Check1", grade, p.caption);
        pg->addWidget(Check1(grade), 0, 0, 1, 3);
        QPushButton* region =
            Make_Button(frame, Element_Name("Command3", p.frame_index).toStdString(), "地　域");
        QPushButton* terrain =
            Make_Button(frame, Element_Name("Command4", p.frame_index).toStdString(), "地　形");
        // The region and terrain buttons of the four panels open the same two windows, and the
        // call does not tell them which grade was clicked.
        connect(region, &QPushButton::clicked, this, [this] { Show_Window("Help_soku_tiiki"); });
        connect(terrain, &QPushButton::clicked, this, [this] { Show_Window("Help_soku_tikei"); });
        pg->addWidget(region, 1, 1);
        pg->addWidget(terrain, 1, 2);
        for (int r = 0; r < 3; ++r) {
            // m numbers the rows through all grades, 0 to 11. For the third grade's second row,
            // grade = 2 and r = 1 give m = 7: combos 28 to 31 and Text1(7), kept in record
            // elements 36 to 40.
            const int m = 3 * grade + r;
            for (int j = 0; j < 4; ++j) {
                const int i = 4 * m + j;
                static constexpr std::span<const std::string_view> Lists[] = {
                    Felling_List, Region_List, Terrain_List, {}};
                // The fourth combo of a row is left out of the grid, but it has to exist:
                // Save_Data reads it and Exit_Data may set it, for elements 4, 9, 14 and so on.
                combo1_[static_cast<std::size_t>(i)] = Make_Combo(j == 3 ? b : frame, "Combo1", i, Lists[j]);
            }
            text1_[static_cast<std::size_t>(m)] = Make_Number(frame, "Text1", m);
            pg->addWidget(Make_Centred_Label(frame, Row_Labels[r]), 3 + r, 0);
            // The columns on screen run region, terrain, count, felling, while the combo indices
            // start with felling. The record follows the indices, not the columns.
            pg->addWidget(Combo1(4 * m + 1), 3 + r, 1);
            pg->addWidget(Combo1(4 * m + 2), 3 + r, 2);
            pg->addWidget(Text1(m), 3 + r, 3);
            pg->addWidget(Combo1(4 * m), 3 + r, 4);
            Combo1(4 * m + 3)->hide();  // carries no items and takes no part in entry
        }
        platform::Head_Columns(*pg, 2, 0, {"番号", "地　域", "地　形", "点数", "伐採"});
        // The fourth grade has no marker row, so Combo2 and Text2 exist for grade 0 to 2 only.
        if (grade < 3) {
            combo2_[static_cast<std::size_t>(grade)] = Make_Combo(
                frame, "Combo2", grade, grade < 2 ? std::span(Marker_List_12) : std::span(Marker_List_3));
            text2_[static_cast<std::size_t>(grade)] = Make_Number(frame, "Text2", grade);
            pg->addWidget(Make_Label(frame, "基準点設置"), 6, 0);
            pg->addWidget(Combo2(grade), 6, 1, 1, 2);
            pg->addWidget(Make_Label(frame, "埋設点数"), 6, 3);
            pg->addWidget(Text2(grade), 6, 4);
        }
        // Grade 1 top left, 2 top right, 3 bottom left, 4 bottom right.
        grid->addWidget(frame, 1 + grade / 2, grade % 2);
    }
    QGroupBox* frame3 = Make_Frame(b, "Frame3", "");
    auto* f3 = new QGridLayout(frame3);
    check1_[4] = Make_Check(frame3, "Check1", 4, "打合せ回数（回）");
    // The meetings count sits at index 14. Slots 12 and 13 of text1_ stay null, so a loop over the
    // whole array would meet null pointers.
    text1_[14] = Make_Number(frame3, "Text1", 14);
    f3->addWidget(Check1(4), 0, 0);
    f3->addWidget(Text1(14), 0, 1);
    f3->addWidget(Make_Label(frame3, "（標準３回）"), 0, 2);
    grid->addWidget(frame3, 3, 0);
    auto* chart = Make_Button(b, "Command2", "変化率表表示");
    connect(chart, &QPushButton::clicked, this, [this] { Show_Window("Henka_kijyun_1"); });
    auto* side = new QGridLayout;
    side->addWidget(chart, 0, 0);
    side->addWidget(Button_Bar(), 0, 1);
    grid->addLayout(side, 3, 1);
    grid->setRowStretch(4, 1);

    // Entry goes through a grade's three counts and its marker count before the next grade, and
    // ends with the meetings.
    Set_Entry_Order({Text1(0), Text1(1), Text1(2), Text2(0), Text1(3), Text1(4), Text1(5), Text2(1), Text1(6),
                     Text1(7), Text1(8), Text2(2), Text1(9), Text1(10), Text1(11), Text1(14)});
}

void Data_soku_kijyun::Save_Data() {
    auto& r = g_.SOKU_KIJYUN_1;
    for (int i = 1; i <= 5; ++i) r.I1[static_cast<std::size_t>(i)] = Check_Value(Check1(i - 1));
    // An emptied count box stores 0, so a count can be taken out again.
    for (int k = 1; k <= 60; ++k) {
        double& e = r.D1[static_cast<std::size_t>(k)];
        e = k % 5 == 0 ? Text_Number(Text1(k / 5 - 1)) : List_Index(Combo1(Combo_Of_Element(k)));
    }
    r.D1[61] = Text_Number(Text1(14));
    // D2 holds the marker counts in elements 1 to 3 and the marker kinds in 5 to 7; element 4 is
    // not written here.
    for (int k = 1; k <= 3; ++k) {
        r.D2[static_cast<std::size_t>(k)] = Text_Number(Text2(k - 1));
        r.D2[static_cast<std::size_t>(k + 4)] = List_Index(Combo2(k - 1));
    }
}

void Data_soku_kijyun::Exit_Data() {
    const auto& r = g_.SOKU_KIJYUN_1;
    for (int i = 1; i <= 5; ++i) Set_Check(Check1(i - 1), r.I1[static_cast<std::size_t>(i)]);
    // A record nothing was stored in yet (a new project's) shows no selection but those of a ticked grade;
    // one that holds anything shows every selection as held, so that leaving the form keeps it.
    const bool as_held = !Holds_Nothing(r.I1, r.D1, r.D2);
    for (int k = 1; k <= 60; ++k) {
        const double e = r.D1[static_cast<std::size_t>(k)];
        // Counts are dealt with first, which also keeps the grade formula below right: element 14
        // gives 14 / 15 + 1 = 1 and element 16 gives 2, but 15, still the first grade's, would
        // give 2.
        if (k % 5 == 0) {
            Show_Positive(Text1(k / 5 - 1), e);
        } else if (as_held || r.I1[static_cast<std::size_t>(k / 15 + 1)] == 1) {
            Set_List_Index(Combo1(Combo_Of_Element(k)), e);
        }
    }
    Show_Positive(Text1(14), r.D1[61]);
    for (int k = 1; k <= 3; ++k) {
        Show_Positive(Text2(k - 1), r.D2[static_cast<std::size_t>(k)]);
        if (as_held || r.D2[static_cast<std::size_t>(k)] > 0)
            Set_List_Index(Combo2(k - 1), r.D2[static_cast<std::size_t>(k + 4)]);
    }
}

}  // namespace valkaro::soku
