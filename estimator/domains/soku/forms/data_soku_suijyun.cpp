/*
 * Builds the levelling form, four grades with three regional rows each, and moves its entries to
 * and from the I1 and D1 runs of g_.SOKU_SUIJYUN. D1 is one flat run of 48 elements, four per row:
 * three list positions, then the distance. Save_Data and Exit_Data turn an element number into a
 * combo or text box by the same arithmetic, which has to agree with the numbering the constructor
 * gives the widgets.
 */
#include "estimator/domains/soku/forms/data_soku_suijyun.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "estimator/domains/soku/forms/soku_form_kit.h"
#include "estimator/domains/soku/soku_names.h"
#include "platform/desktop/heading_grid.h"

namespace valkaro::soku {

namespace {

constexpr std::string_view Path[] = {"koku", "soku", "s3", "as3"};
constexpr app::Data_Form_Spec Spec{.form = "Data_soku_suijyun",
                                   .caption = "水準点測量",
                                   .key = "as3",
                                   .tree_path = Path,
                                   .next = "Data_soku_suijyun1",
                                   .back = "Data_soku_kijyun",
                                   .buttons = app::Four_Buttons,
                                   .narrow_width = 15000};

}  // namespace

Data_soku_suijyun::Data_soku_suijyun(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    auto* grid = new QGridLayout(b);
    grid->addWidget(Make_Label(b,
                               "１．水準測量　　　（計上する工種をチェックし、道路、地域・地形を入力し変化率"
                               "を決定、地域別入力は最大３件）"),
                    0, 0, 1, 2);
    // In the column order of a row; j picks the list as well as the combo's place in the record,
    // so the two stay in step.
    static constexpr std::span<const std::string_view> Lists[] = {Road_List, Region_List, Terrain_List};
    for (int grade = 0; grade < 4; ++grade) {
        QGroupBox* frame = Make_Frame(b, Element_Name("Frame1", grade).toStdString(), "");
        auto* pg = new QGridLayout(frame);
        check1_[static_cast<std::size_t>(grade)] =
            Make_Check(frame, "Check1", grade, Levelling_Grades[static_cast<std::size_t>(grade)]);
        // Kept out of the layout and hidden, but still created, because Save_Data and Exit_Data
        // carry its value through I1[5] to I1[8].
        shape_[static_cast<std::size_t>(grade)] = Make_Check(frame, "Shape_Check", grade, "");
        Shape_Check(grade)->hide();
        pg->addWidget(Check1(grade), 0, 0, 1, 4);
        for (int r = 0; r < 3; ++r) {
            // Rows are numbered through all the grades, 0-11: the second row (r = 1) of grade 2 is
            // n = 7, with combos 21-23 and distance box 7.
            const int n = 3 * grade + r;
            pg->addWidget(Make_Centred_Label(frame, Row_Labels[r]), 2 + r, 0);
            for (int j = 0; j < 3; ++j) {
                combo2_[static_cast<std::size_t>(3 * n + j)] =
                    Make_Combo(frame, "Combo2", 3 * n + j, Lists[j]);
                pg->addWidget(Combo2(3 * n + j), 2 + r, 1 + j);
            }
            text2_[static_cast<std::size_t>(n)] = Make_Number(frame, "Text2", n);
            pg->addWidget(Text2(n), 2 + r, 4);
        }
        // Row 1 was left free for these headings, between the grade's tick in row 0 and the entry
        // rows 2-4.
        platform::Head_Columns(*pg, 1, 0, {"番号", "道　路", "地　域", "地　形", "距離(km)"});
        // Two grades to a line: grades 0 and 1 in grid row 1, grades 2 and 3 in row 2.
        grid->addWidget(frame, 1 + grade / 2, grade % 2);
    }
    grid->addWidget(Make_Window_Buttons(b, Levelling_Buttons, [this](std::string_view w) { Show_Window(w); }),
                    3, 0);
    grid->addWidget(Button_Bar(), 3, 1);
    grid->setRowStretch(4, 1);
    Set_Entry_Order({text2_.begin(), text2_.end()});
}

void Data_soku_suijyun::Save_Data() {
    auto& r = g_.SOKU_SUIJYUN;
    for (int grade = 1; grade <= 4; ++grade) {
        r.I1[static_cast<std::size_t>(grade)] = Check_Value(Check1(grade - 1));
        r.I1[static_cast<std::size_t>(4 + grade)] = Check_Value(Shape_Check(grade - 1));
    }
    // Every fourth element is a distance, the others are combos, and k / 4 takes out the distances
    // already passed. So k = 4 is distance box 0, k = 5 is combo 5 - 1 - 1 = 3, the first of the
    // second row, and k = 47 is combo 35, the last.
    for (int k = 1; k <= 48; ++k)
        r.D1[static_cast<std::size_t>(k)] =
            k % 4 == 0 ? Text_Number(Text2(k / 4 - 1)) : List_Index(Combo2(k - k / 4 - 1));
}

void Data_soku_suijyun::Exit_Data() {
    const auto& r = g_.SOKU_SUIJYUN;
    for (int grade = 1; grade <= 4; ++grade) {
        Set_Check(Check1(grade - 1), r.I1[static_cast<std::size_t>(grade)]);
        Set_Check(Shape_Check(grade - 1), r.I1[static_cast<std::size_t>(4 + grade)]);
    }
    // A record nothing was stored in yet (a new project's) shows no selection but those of a ticked grade;
    // one that holds anything shows every selection as held, so that leaving the form keeps it.
    const bool as_held = !Holds_Nothing(r.I1, r.D1);  // the levelling runs, this form's own
    // Distances go through Show_Positive whether or not their grade is ticked; only the lists
    // depend on the tick. Twelve elements make a grade, so k = 13 gives (13 - 1) / 12 + 1 = 2 and
    // looks at I1[2].
    for (int k = 1; k <= 48; ++k) {
        const double e = r.D1[static_cast<std::size_t>(k)];
        if (k % 4 == 0)
            Show_Positive(Text2(k / 4 - 1), e);
        else if (as_held || r.I1[static_cast<std::size_t>((k - 1) / 12 + 1)] > 0)
            Set_List_Index(Combo2(k - k / 4 - 1), e);
    }
}

}  // namespace valkaro::soku
