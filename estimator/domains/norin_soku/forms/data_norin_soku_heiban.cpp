/*
 * Builds the entry form for the plane-table survey and carries its values between the widgets and
 * NSOKU_HEIBAN in the global block. The constructor lays out three rows of lists and areas, then
 * fixes the entry and tab orders. Save_Data copies widgets to the record and Exit_Data copies the
 * record back to the widgets. Both find a row's values through Row_Element, so the stored layout
 * is defined in one place. The survey tick gates the grid in both directions, while the correction
 * box is carried regardless of it.
 */
#include "estimator/domains/norin_soku/forms/data_norin_soku_heiban.h"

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

constexpr std::string_view Path[] = {"norin", "nsoku", "as4n"};
// The form has no buttons of its own: the estimator leaves it through the main window and the tree.
constexpr app::Data_Form_Spec Spec{.form = "Data_norin_soku_heiban",
                                   .caption = "農林　平板測量",
                                   .key = "as4n",
                                   .tree_path = Path,
                                   .next = "Data_norin_soku_rosen",
                                   .back = "Data_norin_soku_suijyun1",
                                   .buttons = {},
                                   .narrow_width = Narrow_Width,
                                   .save_before_unmark = true};

// Row r (1-3) keeps scale, region, terrain and area in Doubles 4r-3 to 4r.
constexpr std::size_t Row_Element(int r, int j) {
    // Row 1 starts at element 1 and row 3 ends at 4 * 3 - 4 + 4 = 12, so the grid never reaches
    // element 14, which holds the correction box.
    return static_cast<std::size_t>(4 * r - 4 + j);
}

}  // namespace

Data_norin_soku_heiban::Data_norin_soku_heiban(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    auto* grid = new QGridLayout(b);
    grid->addWidget(
        Make_Label(b,
                   "１．農林　平板測量　　（計上する工種をチェックし、縮尺・地域・地形を入力し変化"
                   "率を決定、地域別入力は最大３件）"),
        0, 0, 1, 2);
    check1_ = Make_Check(b, "Check1", 0, "平板測量");
    grid->addWidget(check1_, 1, 0);
    QGroupBox* frame = Make_Frame(b, "Frame1", "");
    auto* fg = new QGridLayout(frame);
    QPushButton* region = Make_Button(frame, "Command3", "地　域");
    QPushButton* terrain = Make_Button(frame, "Command4", "地　形");
    connect(region, &QPushButton::clicked, this, [this] { Show_Window("Help_soku_tiiki"); });
    connect(terrain, &QPushButton::clicked, this, [this] { Show_Window("Help_soku_tikei"); });
    fg->addWidget(region, 0, 2);
    fg->addWidget(terrain, 0, 3);
    // The order of the lists is also the storage order: column j here becomes element j + 1 of the
    // row in Save_Data, so reordering them would change the meaning of stored records.
    static constexpr std::span<const std::string_view> Lists[] = {Plane_Scale_List, Region_List,
                                                                  Terrain_List};
    for (int r = 0; r < 3; ++r) {
        fg->addWidget(Make_Centred_Label(frame, Row_Labels[r]), 2 + r, 0);
        for (int j = 0; j < 3; ++j) {
            // Lists are numbered across the rows: r = 2, j = 1 gives 7, the region of the third
            // row.
            const int i = 3 * r + j;
            combo3_[static_cast<std::size_t>(i)] = Make_Combo(frame, "Combo3", i, Lists[j]);
            fg->addWidget(Combo3(i), 2 + r, 1 + j);
        }
        text3_[static_cast<std::size_t>(r)] = Make_Text(frame, "Text3", r);
        app::Ime_Off(Text3(r));
        fg->addWidget(Text3(r), 2 + r, 4);
    }
    // The headings take grid row 1, between the two buttons in row 0 and the entry rows, which
    // therefore start at 2.
    platform::Head_Columns(*fg, 1, 0, {"番号", "縮　尺", "地　域", "地　形", "面積（km2）"});
    grid->addWidget(frame, 2, 0);
    QGroupBox* correction = Make_Frame(b, "Frame2", "");
    auto* cg = new QGridLayout(correction);
    check2_ = Make_Check(correction, "Check2", -1, "作業量の補正を無し");
    cg->addWidget(check2_, 0, 0);
    grid->addWidget(correction, 3, 0, Qt::AlignLeft);
    QPushButton* chart = Make_Button(b, "Command2", "変化率表表示");
    connect(chart, &QPushButton::clicked, this, [this] { Show_Window("Henka_heiban_1"); });
    grid->addWidget(chart, 4, 0, Qt::AlignLeft);
    // The empty row 5 and column 1 absorb spare space, which keeps the controls at the top left.
    grid->setRowStretch(5, 1);
    grid->setColumnStretch(1, 1);
    Button_Bar()->hide();

    // Only the areas are in the entry order; the tab order below is separate and covers the other
    // controls too.
    Set_Entry_Order({Text3(0), Text3(1), Text3(2)});
    // Tab: the areas, the buttons, the box, the lists row by row, the correction box.
    std::vector<QWidget*> tab = {Text3(0), Text3(1), Text3(2), terrain, region, chart, check1_};
    for (QComboBox* list : combo3_) tab.push_back(list);
    tab.push_back(check2_);
    // Each call links one neighbouring pair, so the vector's order becomes the tab chain.
    for (std::size_t i = 0; i + 1 < tab.size(); ++i) setTabOrder(tab[i], tab[i + 1]);
}

void Data_norin_soku_heiban::Save_Data() {
    auto& rec = g_.NSOKU_HEIBAN;
    rec.I1[1] = Check_Value(check1_);
    // The grid is stored only while the survey is ticked; otherwise it keeps what it held.
    if (rec.I1[1] == 1)
        for (int r = 1; r <= 3; ++r) {
            // Rows and columns count from 1 here but the widgets from 0: r = 2, j = 3 reads
            // Combo3(5) into D1[7].
            for (int j = 1; j <= 3; ++j) rec.D1[Row_Element(r, j)] = List_Index(Combo3(3 * (r - 1) + j - 1));
            rec.D1[Row_Element(r, 4)] = Text_Number(Text3(r - 1));
        }
    rec.D1[14] = check2_->isChecked() ? 1.0 : 0.0;
}

// Fills the form from the record, despite its name. With the survey unticked the lists and areas
// are not touched, so they go on showing whatever they held.
void Data_norin_soku_heiban::Exit_Data() {
    const auto& rec = g_.NSOKU_HEIBAN;
    Set_Check(check1_, rec.I1[1]);
    if (rec.I1[1] == 1)
        for (int r = 1; r <= 3; ++r) {
            for (int j = 1; j <= 3; ++j)
                Set_List_Index(Combo3(3 * (r - 1) + j - 1), rec.D1[Row_Element(r, j)]);
            Show_Positive(Text3(r - 1), rec.D1[Row_Element(r, 4)]);
        }
    Set_Check(check2_, rec.D1[14]);
}

}  // namespace valkaro::norin_soku
