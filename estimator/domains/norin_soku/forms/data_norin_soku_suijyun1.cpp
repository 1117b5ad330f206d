#include "estimator/domains/norin_soku/forms/data_norin_soku_suijyun1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "estimator/domains/norin_soku/forms/norin_soku_form_kit.h"
#include "platform/desktop/heading_grid.h"

namespace valkaro::norin_soku {

namespace {

constexpr std::string_view Path[] = {"norin", "nsoku", "ns3", "as31n"};
constexpr app::Data_Form_Spec Spec{.form = "Data_norin_soku_suijyun1",
                                   .caption = "農林　水準点設置",
                                   .key = "as31n",
                                   .tree_path = Path,
                                   .next = "Data_norin_soku_heiban",
                                   .back = "Data_norin_soku_suijyun",
                                   .buttons = app::Four_Buttons,
                                   .narrow_width = Narrow_Width,
                                   .save_before_unmark = true};

// The group captions as built, and those of the two groups the estimator sees.
constexpr std::string_view Built_Captions[] = {"１級水準点設置", "２級水準点設置", "３級水準点設置"};
constexpr std::string_view Shown_Captions[] = {"水準点設置（永久標識）", "水準点設置（永久標識以外）"};

// Line r (0-8) keeps burial, road, region, terrain and points in Doubles 5r+1 to 5r+5; only the first line
// of a group has a burial list.
constexpr std::size_t Line_Element(int r, int j) {
    return static_cast<std::size_t>(5 * r + j);
}

}  // namespace

Data_norin_soku_suijyun1::Data_norin_soku_suijyun1(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    // Every agricultural edition shows two groups; the third and the shape flags stay in the record.
    const bool two_groups = Agri_Table_Year(g) >= 0;
    const bool burial = General_Table_Year(g) < 1;
    QWidget* b = Body();
    auto* grid = new QGridLayout(b);
    grid->addWidget(
        Make_Label(b,
                   "１．農林　水準点設置　　　（計上する工種をチェックし、道路、地域・地形を入力し"
                   "変化率を決定、地域別入力は最大３件）"),
        0, 0, 1, 2);
    static constexpr std::span<const std::string_view> Lists[] = {Road_List, Region_List, Terrain_List};
    for (int group = 0; group < 3; ++group) {
        QGroupBox* frame = Make_Frame(b, Element_Name("Frame1", group).toStdString(), "");
        auto* pg = new QGridLayout(frame);
        const bool renamed = two_groups && group < 2;
        check1_[static_cast<std::size_t>(group + 4)] =
            Make_Check(frame, "Check1", group + 4, renamed ? Shown_Captions[group] : Built_Captions[group]);
        check1_[static_cast<std::size_t>(group + 11)] =
            Make_Check(frame, "Check1", group + 11, "形状による変化率");
        pg->addWidget(Check1(group + 4), 0, 0, 1, 3);
        pg->addWidget(Check1(group + 11), 0, 3, 1, 2);
        QLabel* burial_label = Make_Label(frame, "埋設");
        combo1_[static_cast<std::size_t>(12 * group)] = Make_Combo(frame, "Combo1", 12 * group, Burial_List);
        pg->addWidget(burial_label, 1, 0);
        pg->addWidget(Combo1(12 * group), 1, 1);
        burial_label->setVisible(!two_groups);
        Combo1(12 * group)->setVisible(burial);
        if (two_groups) Check1(group + 11)->hide();
        for (int k = 0; k < 3; ++k) {
            const int r = 3 * group + k;
            pg->addWidget(Make_Centred_Label(frame, Row_Labels[k]), 3 + k, 0);
            for (int j = 1; j <= 3; ++j) {
                combo1_[static_cast<std::size_t>(4 * r + j)] =
                    Make_Combo(frame, "Combo1", 4 * r + j, Lists[j - 1]);
                pg->addWidget(Combo1(4 * r + j), 3 + k, j);
            }
            text1_[static_cast<std::size_t>(r)] = Make_Number(frame, "Text1", r);
            pg->addWidget(Text1(r), 3 + k, 4);
        }
        platform::Head_Columns(*pg, 2, 0, {"番号", "道　路", "地　域", "地　形", "点数"});
        grid->addWidget(frame, 1 + group / 2, group % 2);
        if (two_groups && group == 2) frame->hide();
    }
    const auto [buttons, shape] = Make_Levelling_Panel(b, g, [this](std::string_view w) { Show_Window(w); });
    // With two groups the buttons move up into the place of the third.
    grid->addWidget(buttons, two_groups ? 2 : 3, 0, Qt::AlignTop);
    if (two_groups) shape->hide();
    grid->addWidget(Button_Bar(), 4, 0);
    Button_Bar()->hide();  // the estimator leaves the form through the main window and the tree
    grid->setRowStretch(5, 1);

    Set_Entry_Order({Text1(0), Text1(1), Text1(2), Text1(3), Text1(4), Text1(5)});
    for (int r = 6; r < 9; ++r) Select_All_On_Focus(Text1(r));
}

void Data_norin_soku_suijyun1::Save_Data() {
    auto& rec = g_.NSOKU_SUIJYUN;
    for (int i = 1; i <= 3; ++i) {
        rec.I2[static_cast<std::size_t>(i)] = Check_Value(Check1(i + 3));
        rec.I2[static_cast<std::size_t>(i + 3)] = Check_Value(Check1(i + 10));
    }
    // Every line is written, the hidden ones included.
    for (int r = 0; r < 9; ++r) {
        if (r % 3 == 0) rec.D2[Line_Element(r, 1)] = List_Index(Combo1(4 * r));
        for (int j = 2; j <= 4; ++j) rec.D2[Line_Element(r, j)] = List_Index(Combo1(4 * r + j - 1));
        rec.D2[Line_Element(r, 5)] = Text_Number(Text1(r));
    }
}

void Data_norin_soku_suijyun1::Exit_Data() {
    const auto& rec = g_.NSOKU_SUIJYUN;
    for (int i = 1; i <= 3; ++i) {
        Set_Check(Check1(i + 3), rec.I2[static_cast<std::size_t>(i)]);
        Set_Check(Check1(i + 10), rec.I2[static_cast<std::size_t>(i + 3)]);
    }
    // A ticked group shows its counts, 0 too. In a record nothing was stored in yet (a new project's) an
    // unticked group shows nothing; in one that holds anything it shows what it holds above 0 and its lists,
    // so that leaving the form keeps them.
    const bool as_held = !Holds_Nothing(rec.I2, rec.D2);  // the benchmark runs, this form's own
    for (int r = 0; r < 9; ++r) {
        if (!as_held && rec.I2[static_cast<std::size_t>(r / 3 + 1)] <= 0) continue;
        if (rec.I2[static_cast<std::size_t>(r / 3 + 1)] > 0)
            Text1(r)->setText(Number_Text(rec.D2[Line_Element(r, 5)]));
        else
            Show_Positive(Text1(r), rec.D2[Line_Element(r, 5)]);
        for (int j = 2; j <= 4; ++j) Set_List_Index(Combo1(4 * r + j - 1), rec.D2[Line_Element(r, j)]);
        if (r % 3 == 0) Set_List_Index(Combo1(4 * r), rec.D2[Line_Element(r, 1)]);
    }
}

}  // namespace valkaro::norin_soku
