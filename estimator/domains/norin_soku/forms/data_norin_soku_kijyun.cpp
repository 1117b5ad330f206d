/*
 * Builds the entry form for the agricultural control-point survey and moves its values between the
 * widgets and the record NSOKU_KIJYUN_1. The constructor creates four alike grade frames and a
 * meetings frame, and keeps the widgets in arrays whose index encodes grade and line. Save_Data
 * copies the widgets into the record; Exit_Data, in spite of its name, copies the record back into
 * the widgets. The two must mirror each other, since they share the same index arithmetic and the
 * same fixed positions in the record.
 */
#include "estimator/domains/norin_soku/forms/data_norin_soku_kijyun.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "estimator/domains/norin_soku/forms/norin_soku_form_kit.h"
#include "estimator/domains/soku/soku_names.h"
#include "platform/desktop/heading_grid.h"

namespace valkaro::norin_soku {

namespace {

constexpr std::string_view Path[] = {"norin", "nsoku", "as2n"};
constexpr app::Data_Form_Spec Spec{.form = "Data_norin_soku_kijyun",
                                   .caption = "農林　基準点測量",
                                   .key = "as2n",
                                   .tree_path = Path,
                                   .next = "Data_norin_soku_suijyun",
                                   .back = "Data_norin_sokU_jyoken",
                                   .buttons = app::Four_Buttons,
                                   .narrow_width = Narrow_Width,
                                   .save_before_unmark = true};

// The marker kinds of each grade: one stored index, whose meaning depends on the grade.
constexpr std::string_view Marker_List_12[] = {"地上埋設(上面舗装)", "永久標識なし"};
// Index 1 here is the grade 3 and 4 marker, while in the lists of grades 1, 2 and 4 index 1 means
// no permanent marker. Reordering or inserting entries changes what already stored indexes mean.
constexpr std::string_view Marker_List_3[] = {"地上埋設(上面舗装)", "３級、４級基準点埋設", "永久標識なし"};
constexpr std::string_view Marker_List_4[] = {"３級、４級基準点埋設", "永久標識なし"};
constexpr std::span<const std::string_view> Marker_Lists[] = {Marker_List_12, Marker_List_12, Marker_List_3,
                                                              Marker_List_4};

// Line r (0-11) keeps felling, region, terrain, a constant -1 and its points in Doubles 5r+1 to 5r+5.
constexpr std::size_t Line_Element(int r, int j) {
    // With r = 2 and j = 5 this gives 15, the points of grade 1's third line. The highest value is
    // 5 * 11 + 5 = 60, which is why the meetings count can sit at 61.
    return static_cast<std::size_t>(5 * r + j);
}

}  // namespace

Data_norin_soku_kijyun::Data_norin_soku_kijyun(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    // Edition 16 still hides the felling column; 17 is the first to show it. Save_Data repeats
    // this test and the two must agree, or a visible choice would be overwritten with -1.
    const bool felling = Agri_Table_Year(g) > 16;
    QWidget* b = Body();
    auto* grid = new QGridLayout(b);
    grid->addWidget(
        Make_Label(b,
                   "１．農林　基準点測量　　（計上する工種をチェックし、地域・地形を入力し変化率を"
                   "決定、地域別入力は最大３件）"),
        0, 0, 1, 2);
    for (int grade = 0; grade < 4; ++grade) {
        QGroupBox* frame = Make_Frame(b, Element_Name("Frame1", grade).toStdString(), "");
        auto* pg = new QGridLayout(frame);
        check1_[static_cast<std::size_t>(grade)] =
            Make_Check(frame, "Check1", grade, Control_Point_Grades[static_cast<std::size_t>(grade)]);
        pg->addWidget(Check1(grade), 0, 0, 1, 5);
        QPushButton* region = Make_Button(frame, Element_Name("Command3", grade).toStdString(), "地　域");
        QPushButton* terrain = Make_Button(frame, Element_Name("Command4", grade).toStdString(), "地　形");
        connect(region, &QPushButton::clicked, this, [this] { Show_Window("Help_soku_tiiki"); });
        connect(terrain, &QPushButton::clicked, this, [this] { Show_Window("Help_soku_tikei"); });
        pg->addWidget(region, 1, 1);
        pg->addWidget(terrain, 1, 2);
        for (int k = 0; k < 3; ++k) {
            const int r = 3 * grade + k;
            // The felling list is built even when it stays empty and hidden, because Save_Data
            // reads Combo1(4r) for every line whatever the edition. Slot 4r + 3 is left null, so
            // code that walks the whole array must skip it.
            combo1_[static_cast<std::size_t>(4 * r)] =
                Make_Combo(frame, "Combo1", 4 * r,
                           felling ? std::span(Felling_List) : std::span<const std::string_view>{});
            combo1_[static_cast<std::size_t>(4 * r + 1)] =
                Make_Combo(frame, "Combo1", 4 * r + 1, Region_List);
            combo1_[static_cast<std::size_t>(4 * r + 2)] =
                Make_Combo(frame, "Combo1", 4 * r + 2, Terrain_List);
            text1_[static_cast<std::size_t>(r)] = Make_Number(frame, "Text1", r);
            pg->addWidget(Make_Centred_Label(frame, Row_Labels[k]), 3 + k, 0);
            pg->addWidget(Combo1(4 * r + 1), 3 + k, 1);
            pg->addWidget(Combo1(4 * r + 2), 3 + k, 2);
            pg->addWidget(Text1(r), 3 + k, 3);
            pg->addWidget(Combo1(4 * r), 3 + k, 4);
            Combo1(4 * r)->setVisible(felling);
        }
        // The felling heading has to stay last in this list, since the next line picks it with
        // back() to hide it along with its column.
        const auto heads = platform::Head_Columns(*pg, 2, 0, {"番号", "地　域", "地　形", "点数", "伐採"});
        heads.back()->setVisible(felling);
        combo2_[static_cast<std::size_t>(grade)] = Make_Combo(frame, "Combo2", grade, Marker_Lists[grade]);
        text2_[static_cast<std::size_t>(grade)] = Make_Number(frame, "Text2", grade);
        pg->addWidget(Make_Label(frame, "基準点埋設"), 6, 1, 1, 2);
        pg->addWidget(Combo2(grade), 7, 1, 1, 2);
        pg->addWidget(Make_Label(frame, "埋設点数"), 6, 3);
        pg->addWidget(Text2(grade), 7, 3);
        // Grade 1 top left, 2 top right, 3 bottom left, 4 bottom right.
        grid->addWidget(frame, 1 + grade / 2, grade % 2);
    }
    QGroupBox* meetings = Make_Frame(b, "Frame2", "");
    auto* mg = new QGridLayout(meetings);
    check1_[4] = Make_Check(meetings, "Check1", 4, "打合せ回数（回）");
    // Slots 12 and 13 of text1_ stay null; the meetings box sits apart from the twelve points
    // boxes at index 14.
    text1_[14] = Make_Number(meetings, "Text1", 14);
    mg->addWidget(Check1(4), 0, 0);
    mg->addWidget(Text1(14), 0, 1);
    mg->addWidget(Make_Label(meetings, "（標準３回）"), 0, 2);
    grid->addWidget(meetings, 3, 0);
    auto* chart = Make_Button(b, "Command2", "変化率表表示");
    connect(chart, &QPushButton::clicked, this, [this] { Show_Window("Henka_kijyun_1"); });
    grid->addWidget(chart, 3, 1, Qt::AlignLeft);
    grid->addWidget(Button_Bar(), 4, 0);
    Button_Bar()->hide();  // the estimator leaves the form through the main window and the tree
    grid->setRowStretch(5, 1);

    // Within a grade the order runs through its three points boxes and then its marker count,
    // before moving to the next grade.
    Set_Entry_Order({Text1(0), Text1(1), Text1(2), Text2(0), Text1(3), Text1(4), Text1(5), Text2(1), Text1(6),
                     Text1(7), Text1(8), Text2(2), Text1(9), Text1(10), Text1(11), Text2(3)});
    Select_All_On_Focus(Text1(14));
}

void Data_norin_soku_kijyun::Save_Data() {
    auto& rec = g_.NSOKU_KIJYUN_1;
    // The record counts from 1 and the widgets from 0: I1[1] to I1[4] are the grade ticks and
    // I1[5] is the meetings tick.
    for (int i = 1; i <= 5; ++i) rec.I1[static_cast<std::size_t>(i)] = Check_Value(Check1(i - 1));
    // An emptied points, marker-count or meetings box stores 0, so a quantity can be taken out again.
    // Before edition 17 there is no felling column: its element is stored as -1, whatever an older file held.
    const bool felling = Agri_Table_Year(g_) > 16;
    for (int r = 0; r < 12; ++r) {
        // For r = 2, Combo1(8) to Combo1(10) go to D1[11] to D1[13]. The -1 for felling must be
        // written after this loop, which has just filled the same element from the hidden list.
        for (int j = 1; j <= 3; ++j) rec.D1[Line_Element(r, j)] = List_Index(Combo1(4 * r + j - 1));
        if (!felling) rec.D1[Line_Element(r, 1)] = -1;
        rec.D1[Line_Element(r, 4)] = -1;
        rec.D1[Line_Element(r, 5)] = Text_Number(Text1(r));
    }
    rec.D1[61] = Text_Number(Text1(14));
    for (int grade = 1; grade <= 4; ++grade) {
        rec.D2[static_cast<std::size_t>(grade)] = Text_Number(Text2(grade - 1));
        // D2 holds the four marker counts in 1 to 4 and the matching marker kinds in 5 to 8.
        rec.D2[static_cast<std::size_t>(grade + 4)] = List_Index(Combo2(grade - 1));
    }
}

// Fills the widgets from the record, undoing the index shifts of Save_Data. Ticks are set straight
// from I1, while the lists depend on whether the record holds anything yet.
void Data_norin_soku_kijyun::Exit_Data() {
    const auto& rec = g_.NSOKU_KIJYUN_1;
    for (int i = 1; i <= 5; ++i) Set_Check(Check1(i - 1), rec.I1[static_cast<std::size_t>(i)]);
    // A record nothing was stored in yet (a new project's) shows no selection but those of a ticked grade;
    // one that holds anything shows every selection as held, so that leaving the form keeps it.
    const bool as_held = !Holds_Nothing(rec.I1, rec.D1, rec.D2);
    for (int r = 0; r < 12; ++r) {
        // The points are shown before the skip below, so they don't depend on the grade's tick.
        Show_Positive(Text1(r), rec.D1[Line_Element(r, 5)]);
        if (!as_held && rec.I1[static_cast<std::size_t>(r / 3 + 1)] != 1) continue;
        for (int j = 1; j <= 3; ++j) Set_List_Index(Combo1(4 * r + j - 1), rec.D1[Line_Element(r, j)]);
    }
    // Unlike the points and marker counts, the meetings number is written without a test for being
    // positive.
    Text1(14)->setText(Number_Text(rec.D1[61]));
    for (int grade = 1; grade <= 4; ++grade) {
        Show_Positive(Text2(grade - 1), rec.D2[static_cast<std::size_t>(grade)]);
        // In a record that holds nothing, the marker count and not the grade's tick decides
        // whether the marker kind is selected.
        if (as_held || rec.D2[static_cast<std::size_t>(grade)] > 0)
            Set_List_Index(Combo2(grade - 1), rec.D2[static_cast<std::size_t>(grade + 4)]);
    }
}

}  // namespace valkaro::norin_soku
