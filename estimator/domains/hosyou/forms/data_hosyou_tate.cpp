/*
 * Shows one row of tick, terrain and area per kind of stand and carries it to and from
 * g_.HOSYOU_TATE. The constructor only builds the widgets. Exit_Data fills them from the record
 * and Save_Data writes them back, so both must use the same slots. The widget arrays count from 0
 * and the record's slots from 1.
 */
#include "estimator/domains/hosyou/forms/data_hosyou_tate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "estimator/app/form_kit.h"

namespace valkaro::hosyou {

namespace {

constexpr std::string_view Path[] = {"hosyou", "ah2"};
constexpr app::Data_Form_Spec Spec{.form = "Data_hosyou_tate",
                                   .caption = "Form1",
                                   .key = "ah2",
                                   .tree_path = Path,
                                   .next = "",
                                   .back = "",
                                   .buttons = {},
                                   .narrow_width = 16000,
                                   .save_before_unmark = true};

// The order is the record's: Kinds[i] is saved in slot i + 1, so a changed order would give saved
// areas to other kinds.
constexpr std::string_view Kinds[] = {"立竹木の調査・積算（用材林）", "立竹木の調査・積算（蒔炭林）",
                                      "立竹木の調査・積算（収穫樹）", "立竹木の調査・積算（竹林）",
                                      "立竹木の調査・積算（苗木・植木畑）"};
// The record keeps the chosen position, not the text or its factor, so new terrains belong at the
// end.
constexpr std::string_view Terrains[] = {"平担地=0.9", "丘陵地=1.0", "傾斜地=1.10", "急傾斜地=1.20"};

}  // namespace

Data_hosyou_tate::Data_hosyou_tate(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    auto* outer = new QGridLayout(b);
    outer->addWidget(app::Make_Label(b, "１．立竹木の調査・積算"), 0, 0);
    QGroupBox* frame = app::Make_Frame(b, "Frame2", "");
    outer->addWidget(frame, 1, 0);
    outer->setRowStretch(2, 1);
    outer->setColumnStretch(1, 1);
    auto* grid = new QGridLayout(frame);
    grid->addWidget(app::Make_Label(frame, "地　　形"), 0, 1);
    grid->addWidget(app::Make_Label(frame, "面積（㎡）"), 0, 2);
    // Grid row 0 holds the headings, hence 1 + k.
    for (int k = 0; k < 5; ++k) {
        auto i = static_cast<std::size_t>(k);
        Check1[i] = app::Make_Check(frame, "Check1", k, Kinds[i]);
        Combo1[i] = app::Make_Combo(frame, "Combo1", k, Terrains);
        Text1[i] = app::Make_Text(frame, "Text1", k);
        app::Take_Numbers(Text1[i]);
        grid->addWidget(Check1[i], 1 + k, 0);
        grid->addWidget(Combo1[i], 1 + k, 1);
        grid->addWidget(Text1[i], 1 + k, 2);
    }
    // Only the area boxes are in the entry order, top to bottom.
    Set_Entry_Order({Text1.begin(), Text1.end()});
}

void Data_hosyou_tate::Save_Data() {
    auto& r = g_.HOSYOU_TATE;
    // D1 holds two runs of five, areas in 1 to 5 and terrains in 6 to 10: the third kind has its
    // tick in I1[3], its area in D1[3] and its terrain in D1[8].
    for (std::size_t k = 1; k <= 5; ++k) {
        r.I1[k] = Check_Value(Check1[k - 1]);
        r.D1[k] = Text_Number(Text1[k - 1]);
        r.D1[k + 5] = List_Index(Combo1[k - 1]);
    }
}

void Data_hosyou_tate::Exit_Data() {
    const auto& r = g_.HOSYOU_TATE;
    for (std::size_t k = 1; k <= 5; ++k) {
        Set_Check(Check1[k - 1], r.I1[k]);
        Show_Positive(Text1[k - 1], r.D1[k]);
        // Unticked too where the record holds anything, so that leaving the form keeps the choice (a new
        // project's unticked kind shows none).
        if (r.I1[k] == 1 || !Holds_Nothing(r.I1, r.D1)) Set_List_Index(Combo1[k - 1], r.D1[k + 5]);
    }
}

}  // namespace valkaro::hosyou
