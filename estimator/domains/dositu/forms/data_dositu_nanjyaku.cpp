/*
 * Builds one entry form for two separate jobs, seismic exploration and soft-ground analysis, and
 * keeps them in two records, DOSI_DANSEIHA and DOSI_NANJYAKU. Row tables give the captions and
 * places, and the position of a row also fixes its widget index and its record slot, which is one
 * higher. Save_Data and Exit_Data rely on that shift in both directions. The five classification
 * boxes start ticked and are read back only when some seismic item is stored as ticked.
 */
#include "estimator/domains/dositu/forms/data_dositu_nanjyaku.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "estimator/domains/dositu/forms/dositu_form_kit.h"

namespace valkaro::dositu {

namespace {

constexpr std::string_view Path[] = {"tisi", "at10"};
// The form stands between asietc and suberi in the chain of next and back names.
constexpr app::Data_Form_Spec Spec{.form = "Data_dositu_nanjyaku",
                                   .caption = "地質調査　軟弱地盤技術解析業務",
                                   .key = "at10",
                                   .tree_path = Path,
                                   .next = "Data_dositu_suberi",
                                   .back = "Data_dositu_asietc",
                                   .buttons = app::Four_Buttons,
                                   .narrow_width = 15000,
                                   .save_before_unmark = true};

constexpr double Row_Height = 330;

struct Seismic_Row {
    std::string_view caption;
    std::string_view unit;  // empty: no quantity box
};
// The order is part of the stored data: row i is saved in slot i + 1. The row without a quantity
// must stay last, because the constructor tests the index, not the empty unit.
constexpr Seismic_Row Seismic_Rows[] = {
    {"１）解析等調査業務", "(km)"},   {"２）測線設定（発破法・スタッキング法）", "(km)"},
    {"３）観測（発破法）", "(km)"},   {"４）観測（スタッキング法）", "(km)"},
    {"５）準備費（発破法）", "(km)"}, {"６）準備費（スタッキング法）", "(km)"},
    {"７）打合せ協議　　", "回数"},   {"８）印刷製本費", ""}};

// The soft-ground rows with their place: left, top (twips) of the check box; the box stands at box_left.
struct Soft_Row {
    std::string_view caption;
    double left, top, box_left;
};
// The first six rows form the left column and the other eight the right one. Position decides the
// slot, so "4-1)", at index 6, is stored in slot 7 of I1 and D1; inserting a row would shift the
// meaning of saved values.
constexpr Soft_Row Soft_Rows[] = {{"１）解析計画", 480, 4560, 3240},
                                  {"２）現地調査", 480, 4920, 3240},
                                  {"3-1)地盤破壊", 720, 5640, 3240},
                                  {"3-2)地盤変形", 720, 6000, 3240},
                                  {"3-3)地盤圧密", 720, 6360, 3240},
                                  {"3-4)地盤液状化", 720, 6720, 3240},
                                  {"4-1)地盤破壊", 5040, 4560, 7560},
                                  {"4-2)地盤変形", 5040, 4920, 7560},
                                  {"4-3)地盤圧密", 5040, 5280, 7560},
                                  {"4-4)地盤液状化", 5040, 5640, 7560},
                                  {"５）検討対策工法の検討", 4800, 6240, 7560},
                                  {"６）最適工法の決定", 4800, 6600, 7560},
                                  {"７）照　　査", 4800, 6960, 7560},
                                  {"８）打合せ協議", 4800, 7440, 7560}};

// Lets the int loop counters index the arrays without a cast at each use; the argument must not be
// negative, or it becomes a huge index.
constexpr std::size_t I(int i) {
    return static_cast<std::size_t>(i);
}

}  // namespace

Data_dositu_nanjyaku::Data_dositu_nanjyaku(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    Label_At(b, "１．弾性波探査業務", 240, 240);
    Frame_At(b, 240, 480, 9000, 3360);
    for (int i = 0; i < 8; ++i) {
        const double top = 600 + 360 * i;
        check2_[I(i)] = Make_Check(b, "Check2", i, Seismic_Rows[i].caption);
        At(check2_[I(i)], 480, top);
        // Seven quantity boxes for eight rows: text2_ has no partner for the printing row, so
        // loops over quantities stop at 7.
        if (i < 7) {
            text2_[I(i)] = Make_Text(b, "Text2", i);
            At(text2_[I(i)], 4440, top, 735, Row_Height);
            Label_At(b, Seismic_Rows[i].unit, 5235, top + 45);
        }
    }
    Label_At(b, "解析等調査業務区分", 6480, 600);
    for (int k = 0; k < 5; ++k) {
        check3_[I(k)] = Make_Check(b, "Check3", k, Seismic_Steps[I(k)]);
        At(check3_[I(k)], 6720, 960 + 360 * k);
        check3_[I(k)]->setChecked(true);  // every newly loaded form starts with the five ticked
    }

    Label_At(b, "２．軟弱地盤技術解析業務", 240, 3960);
    Frame_At(b, 240, 4200, 9000, 3720);
    // The units here are column headings, not labels beside each box: jobs over the first two
    // rows, sections over the analysis rows, jobs again over rows 5 to 7 on the right.
    Label_At(b, "業務", 3240, 4320);
    Label_At(b, "３）現況地盤解析", 480, 5340);
    Label_At(b, "断面", 3240, 5340);
    Label_At(b, "４）対策後地盤解析", 4800, 4320);
    Label_At(b, "断面", 7560, 4320);
    Label_At(b, "業務", 7560, 6000);
    for (int i = 0; i < 14; ++i) {
        const Soft_Row& row = Soft_Rows[i];
        check1_[I(i)] = Make_Check(b, "Check1", i, row.caption);
        text1_[I(i)] = Make_Text(b, "Text1", i);
        At(check1_[I(i)], row.left, row.top);
        At(text1_[I(i)], row.box_left, row.top, 735, Row_Height);
    }
    // The meetings row counts times, unlike the rows above it, so its unit stands beside its own
    // box.
    Label_At(b, "回数", 8355, 7485);

    Button_At(Command1(0), b, 9600, 480, 1095, 375);
    Button_At(Command1(1), b, 9600, 960, 1095, 375);
    Button_At(Command1(2), b, 9600, 3240, 1095, 375);
    Button_At(Command1(3), b, 9600, 3720, 1095, 375);
    Button_Bar()->hide();
    Fit_Page(b);

    // The seven seismic quantities, then the fourteen soft-ground ones.
    std::vector<QLineEdit*> order(text2_.begin(), text2_.end());
    order.insert(order.end(), text1_.begin(), text1_.end());
    // Every box on this form takes a figure, so the one list serves both the input-method setting
    // and the entry order.
    for (QLineEdit* box : order) Ime_Off(box);
    Set_Entry_Order(order);
}

// Quantities are stored even where their row is unticked, so the flag in I1 tells whether a row
// counts.
void Data_dositu_nanjyaku::Save_Data() {
    auto& soft = g_.DOSI_NANJYAKU;
    auto& seismic = g_.DOSI_DANSEIHA;
    for (int i = 0; i < 14; ++i) {
        soft.I1[I(1 + i)] = Check_Value(check1_[I(i)]);
        soft.D1[I(1 + i)] = Text_Number(text1_[I(i)]);
    }
    for (int i = 0; i < 8; ++i) seismic.I1[I(1 + i)] = Check_Value(check2_[I(i)]);
    for (int i = 0; i < 7; ++i) seismic.D1[I(1 + i)] = Text_Number(text2_[I(i)]);
    // The classification flags share D1 with the quantities: those fill slots 1 to 7, these 11 to
    // 15.
    for (int k = 0; k < 5; ++k) seismic.D1[I(11 + k)] = Check_Value(check3_[I(k)]);
}

// Reads the slots written by Save_Data.
void Data_dositu_nanjyaku::Exit_Data() {
    const auto& soft = g_.DOSI_NANJYAKU;
    const auto& seismic = g_.DOSI_DANSEIHA;
    for (int i = 0; i < 14; ++i) {
        Set_Check(check1_[I(i)], soft.I1[I(1 + i)]);
        // A quantity kept under an unticked row is not shown, while a ticked row shows its value
        // even when it is 0.
        if (soft.I1[I(1 + i)] == 1) text1_[I(i)]->setText(Number_Text(soft.D1[I(1 + i)]));
    }
    int ticked = 0;
    for (int i = 0; i < 8; ++i) {
        Set_Check(check2_[I(i)], seismic.I1[I(1 + i)]);
        // Adds the stored flags, so two items stored as 1 give 2; only zero or more than zero
        // matters below.
        ticked += seismic.I1[I(1 + i)];
    }
    for (int i = 0; i < 7; ++i) Show_Positive(text2_[I(i)], seismic.D1[I(1 + i)]);
    // With no seismic item the classification keeps its first, ticked state.
    if (ticked > 0)
        for (int k = 0; k < 5; ++k) Set_Check(check3_[I(k)], seismic.D1[I(11 + k)]);
}

}  // namespace valkaro::dositu
