/*
 * Builds the plane-table survey form and moves its values between the widgets and the shared
 * record g_.SOKU_HEIBAN. The constructor creates the widgets that both transfer methods address by
 * index; Save_Data copies them into the record, and Exit_Data, despite its name, fills them from
 * it. I1 holds the two section ticks and D1 the entries, so an element renumbered in one method
 * must be renumbered in the other.
 */
#include "estimator/domains/soku/forms/data_soku_heiban.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "estimator/domains/soku/forms/soku_form_kit.h"
#include "platform/desktop/heading_grid.h"

namespace valkaro::soku {

namespace {

constexpr std::string_view Path[] = {"koku", "soku", "as4"};
constexpr app::Data_Form_Spec Spec{.form = "Data_soku_heiban",
                                   .caption = "平板測量",
                                   .key = "as4",
                                   .tree_path = Path,
                                   .next = "Data_soku_rosen",
                                   .back = "Data_soku_suijyun1",
                                   .buttons = app::Four_Buttons,
                                   .narrow_width = 16000};

constexpr Window_Button Buttons[] = {{"Command2", "変化率表表示", "Henka_heiban_1"},
                                     {"Command3", "地　域", "Help_soku_tiiki"},
                                     {"Command4", "地　形", "Help_soku_tikei"}};

// Row r (1-3) keeps scale, region, terrain and area in Doubles 4r-3 to 4r; element k that is not an area
// belongs to combo k - k/4 - 1.
int Combo_Of_Element(int k) {
    // Integer division skips the area elements already passed: k = 7 gives 7 - 1 - 1 = 5, the
    // terrain combo of row 2. An area element would give a wrong combo (k = 4 yields 2, the same
    // as k = 3), so callers test k % 4 first.
    return k - k / 4 - 1;
}

}  // namespace

Data_soku_heiban::Data_soku_heiban(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    auto* grid = new QGridLayout(b);
    grid->addWidget(Make_Label(b,
                               "１．平板測量　　（計上する工種をチェックし、縮尺・地域・地形を入力し変化率を"
                               "決定、地域別入力は最大３件）"),
                    0, 0, 1, 5);
    check1_[0] = Make_Check(b, "Check1", 0, "平板測量");
    check1_[1] = Make_Check(b, "Check1", 1, "打合せ協議（回数）");
    check2_ = Make_Check(b, "Check2", -1, "作業量の補正を無し");
    grid->addWidget(Check1(0), 1, 0, 1, 2);
    // The order must match the column headings and the element order within a row, because i % 3
    // picks the list.
    static constexpr std::span<const std::string_view> Lists[] = {Plane_Scale_List, Region_List,
                                                                  Terrain_List};
    for (int r = 0; r < 3; ++r) {
        grid->addWidget(Make_Centred_Label(b, Row_Labels[r]), 3 + r, 0);
        for (int j = 0; j < 3; ++j) {
            const int i = 3 * r + j;
            combo3_[static_cast<std::size_t>(i)] = Make_Combo(b, "Combo3", i, Lists[i % 3]);
            grid->addWidget(Combo3(i), 3 + r, 1 + j);
        }
        text3_[static_cast<std::size_t>(r)] = Make_Number(b, "Text3", r);
        grid->addWidget(Text3(r), 3 + r, 4);
    }
    platform::Head_Columns(*grid, 2, 0, {"番号", "縮　尺", "地　域", "地　形", "面積（km2）"});
    // Slot 3 follows the three area fields and holds the number of meetings.
    text3_[3] = Make_Number(b, "Text3", 3);
    grid->addWidget(Check1(1), 6, 0, 1, 2);
    grid->addWidget(Text3(3), 6, 2);
    grid->addWidget(Make_Label(b, "（標準３回）"), 6, 3);
    grid->addWidget(Check2(), 7, 0, 1, 3);
    grid->addWidget(Make_Window_Buttons(b, Buttons, [this](std::string_view w) { Show_Window(w); }), 8, 0, 1,
                    3);
    grid->addWidget(Button_Bar(), 8, 3, 1, 2);
    grid->setRowStretch(9, 1);
    // Comes last because the array holds null pointers until all four number fields exist.
    Set_Entry_Order({text3_.begin(), text3_.end()});
}

void Data_soku_heiban::Save_Data() {
    // The ticks are stored first, since the conditions below read them back from the record.
    auto& r = g_.SOKU_HEIBAN;
    r.I1[1] = Check_Value(Check1(0));
    r.I1[2] = Check_Value(Check1(1));
    // The rows of an unticked survey keep their stored values.
    if (r.I1[1] == 1)
        for (int k = 1; k <= 12; ++k)
            r.D1[static_cast<std::size_t>(k)] =
                k % 4 == 0 ? Text_Number(Text3(k / 4 - 1)) : List_Index(Combo3(Combo_Of_Element(k)));
    if (r.I1[2] == 1) r.D1[13] = Text_Number(Text3(3));
    // Stored whether or not either section is ticked.
    r.D1[14] = Check_Value(Check2());
}

void Data_soku_heiban::Exit_Data() {
    const auto& r = g_.SOKU_HEIBAN;
    Set_Check(Check1(0), r.I1[1]);
    Set_Check(Check1(1), r.I1[2]);
    // With the survey unticked, the row widgets are left as they are, although the record may
    // still hold older values.
    if (r.I1[1] == 1)
        for (int k = 1; k <= 12; ++k) {
            const double e = r.D1[static_cast<std::size_t>(k)];
            if (k % 4 == 0)
                Show_Positive(Text3(k / 4 - 1), e);
            else
                Set_List_Index(Combo3(Combo_Of_Element(k)), e);
        }
    if (r.I1[2] == 1) Text3(3)->setText(Number_Text(r.D1[13]));  // 0 shows as "0"
    Set_Check(Check2(), r.D1[14]);
}

}  // namespace valkaro::soku
