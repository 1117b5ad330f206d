#include "estimator/domains/norin_soku/forms/data_norin_soku_suijyun.h"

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

constexpr std::string_view Path[] = {"norin", "nsoku", "ns3", "as3n"};
constexpr app::Data_Form_Spec Spec{.form = "Data_norin_soku_suijyun",
                                   .caption = "農林　水準測量",
                                   .key = "as3n",
                                   .tree_path = Path,
                                   .next = "Data_norin_soku_suijyun1",
                                   .back = "Data_norin_soku_kijyun",
                                   .buttons = app::Four_Buttons,
                                   .narrow_width = Narrow_Width,
                                   .save_before_unmark = true};

// Line r (0-11) keeps road, region, terrain and distance in Doubles 4r+1 to 4r+4.
constexpr std::size_t Line_Element(int r, int j) {
    return static_cast<std::size_t>(4 * r + j);
}

}  // namespace

Data_norin_soku_suijyun::Data_norin_soku_suijyun(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    auto* grid = new QGridLayout(b);
    grid->addWidget(
        Make_Label(b,
                   "１．農林　水準測量　　　（計上する工種をチェックし、道路、地域・地形を入力し変"
                   "化率を決定、地域別入力は最大３件）"),
        0, 0, 1, 2);
    static constexpr std::span<const std::string_view> Lists[] = {Road_List, Region_List, Terrain_List};
    for (int grade = 0; grade < 4; ++grade) {
        QGroupBox* frame = Make_Frame(b, Element_Name("Frame1", grade).toStdString(), "");
        auto* pg = new QGridLayout(frame);
        check1_[static_cast<std::size_t>(grade)] =
            Make_Check(frame, "Check1", grade, Levelling_Grades[static_cast<std::size_t>(grade)]);
        check1_[static_cast<std::size_t>(grade + 7)] =
            Make_Check(frame, "Check1", grade + 7, "形状による変化率");
        pg->addWidget(Check1(grade), 0, 0, 1, 3);
        pg->addWidget(Check1(grade + 7), 0, 3, 1, 2);
        for (int k = 0; k < 3; ++k) {
            const int r = 3 * grade + k;
            pg->addWidget(Make_Centred_Label(frame, Row_Labels[k]), 2 + k, 0);
            for (int j = 0; j < 3; ++j) {
                const int i = 3 * r + j;
                combo2_[static_cast<std::size_t>(i)] = Make_Combo(frame, "Combo2", i, Lists[j]);
                pg->addWidget(Combo2(i), 2 + k, 1 + j);
            }
            text2_[static_cast<std::size_t>(r)] = Make_Number(frame, "Text2", r);
            pg->addWidget(Text2(r), 2 + k, 4);
        }
        platform::Head_Columns(*pg, 1, 0, {"番号", "道　路", "地　域", "地　形", "距離(km)"});
        // Grade 1 top left, 2 top right, 3 bottom left, 4 bottom right.
        grid->addWidget(frame, 1 + grade / 2, grade % 2);
    }
    const auto [buttons, shape] = Make_Levelling_Panel(b, g, [this](std::string_view w) { Show_Window(w); });
    grid->addWidget(buttons, 3, 0, 1, 2);
    grid->addWidget(Button_Bar(), 4, 0);
    Button_Bar()->hide();  // the estimator leaves the form through the main window and the tree
    grid->setRowStretch(5, 1);

    // From the first general edition on the shape rate is no longer offered; the boxes keep their values.
    if (General_Table_Year(g) >= 1) {
        for (int grade = 0; grade < 4; ++grade) Check1(grade + 7)->hide();
        shape->hide();
    }
    Set_Entry_Order({text2_.begin(), text2_.end()});
}

void Data_norin_soku_suijyun::Save_Data() {
    auto& rec = g_.NSOKU_SUIJYUN;
    for (int i = 1; i <= 4; ++i) {
        rec.I1[static_cast<std::size_t>(i)] = Check_Value(Check1(i - 1));
        rec.I1[static_cast<std::size_t>(i + 4)] = Check_Value(Check1(i + 6));
    }
    for (int r = 0; r < 12; ++r) {
        for (int j = 1; j <= 3; ++j) rec.D1[Line_Element(r, j)] = List_Index(Combo2(3 * r + j - 1));
        rec.D1[Line_Element(r, 4)] = Text_Number(Text2(r));
    }
}

void Data_norin_soku_suijyun::Exit_Data() {
    const auto& rec = g_.NSOKU_SUIJYUN;
    for (int i = 1; i <= 4; ++i) {
        Set_Check(Check1(i - 1), rec.I1[static_cast<std::size_t>(i)]);
        Set_Check(Check1(i + 6), rec.I1[static_cast<std::size_t>(i + 4)]);
    }
    // A record nothing was stored in yet (a new project's) shows no selection but those of a ticked grade;
    // one that holds anything shows every selection as held, so that leaving the form keeps it.
    const bool as_held = !Holds_Nothing(rec.I1, rec.D1);  // the levelling runs, this form's own
    for (int r = 0; r < 12; ++r) {
        Show_Positive(Text2(r), rec.D1[Line_Element(r, 4)]);
        if (!as_held && rec.I1[static_cast<std::size_t>(r / 3 + 1)] <= 0) continue;
        for (int j = 1; j <= 3; ++j) Set_List_Index(Combo2(3 * r + j - 1), rec.D1[Line_Element(r, j)]);
    }
}

}  // namespace valkaro::norin_soku
