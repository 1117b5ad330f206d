/*
 * Lets the user tick river-survey tasks and type the quantities that go with them, and carries
 * both to and from the SOKU_KASEN record. Two tables drive the constructor, which puts each task's
 * boxes under its tick in one of two columns. Save_Data copies the controls into the record and
 * Exit_Data fills them from it. Both shift indices by one, so the order of the tables is also the
 * order of the stored data.
 */
#include "estimator/domains/soku/forms/data_soku_kasen.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "estimator/domains/soku/forms/soku_form_kit.h"

namespace valkaro::soku {

namespace {

constexpr std::string_view Path[] = {"koku", "soku", "as7"};
constexpr app::Data_Form_Spec Spec{.form = "Data_soku_kasen",
                                   .caption = "河川測量",
                                   .key = "as7",
                                   .tree_path = Path,
                                   .next = "Data_soku_sinsan",
                                   .back = "Data_soku_rosen_2",
                                   .buttons = app::Four_Buttons,
                                   .narrow_width = 16000,
                                   .save_before_unmark = true};

constexpr std::string_view Tasks[] = {"１）作業計画",
                                      "２）踏査選定",
                                      "３）距離標設置測量",
                                      "４）水準基標測量",
                                      "５）河川定期縦断測量　直接水準",
                                      "６）河川定期横断測量　直接水準（平地）",
                                      "７）河川定期横断測量　複写",
                                      "８）河川定期横断測量　直接水準（山地）",
                                      "９）河川定期横断測量　間接水準（山地）",
                                      "１０）法線測量",
                                      "１１）打合せ協議"};

// Quantity box i keeps Double i+1; it sits under the check box of its task.
struct Quantity_Box {
    int task;  // Check1 index
    std::string_view caption;
    std::string_view unit;
};
// Rows must stay in rising task order, because the constructor walks the table once: a row out of
// order would stop the walk and leave its box and those after it unmade. There must be as many
// rows as text1_ has slots. Inserting a row moves the later ones to other D1 elements, so stored
// records would fill the wrong boxes.
constexpr Quantity_Box Quantities[] = {{1, " 流心延長", "（ｋｍ）"},
                                       {2, "", "（点）"},
                                       {3, "", "（ｋｍ）"},
                                       {4, "流心延長", "（ｋｍ）"},
                                       {5, "測量幅", "（ｍ）"},
                                       {5, "本数", "（本）"},
                                       {6, "断面数", ""},
                                       {7, "測量幅", "（ｍ）"},
                                       {7, "本数", "（本）"},
                                       {8, "測量幅", "（ｍ）"},
                                       {8, "本数", "（本）"},
                                       {9, "", "（ｋｍ）"},
                                       {10, "", "（回）"}};

}  // namespace

Data_soku_kasen::Data_soku_kasen(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    auto* grid = new QGridLayout(b);
    grid->addWidget(Make_Label(b, "１．河川測量"), 0, 0, 1, 2);
    QGroupBox* frame = Make_Frame(b, "Frame1", "");
    auto* f = new QGridLayout(frame);
    int rows[2] = {0, 0};  // tasks 1-6 on the left, 7-11 on the right
    std::size_t q = 0;
    for (int t = 0; t < 11; ++t) {
        const int column = t < 6 ? 0 : 1;
        check1_[static_cast<std::size_t>(t)] = Make_Check(frame, "Check1", t, Tasks[t]);
        // Each side has three grid columns, 0 to 2 or 3 to 5, and its own row counter, so extra
        // boxes on one side do not shift the row numbers of the other.
        f->addWidget(Check1(t), rows[column]++, 3 * column, 1, 3);
        // q carries on from task to task. Task 0 has no quantity, so the loop does not run; at t =
        // 5 it takes q = 4 and 5, making Text1(4) and Text1(5), which the record keeps in D1[5]
        // and D1[6].
        for (; q < std::size(Quantities) && Quantities[q].task == t; ++q) {
            const int i = static_cast<int>(q);
            text1_[q] = Make_Number(frame, "Text1", i);
            f->addWidget(Make_Label(frame, Quantities[q].caption), rows[column], 3 * column);
            f->addWidget(Text1(i), rows[column], 3 * column + 1);
            f->addWidget(Make_Label(frame, Quantities[q].unit), rows[column]++, 3 * column + 2);
        }
    }
    grid->addWidget(frame, 1, 0, 1, 2);
    grid->addWidget(Button_Bar(), 2, 1);
    grid->setRowStretch(3, 1);
    Set_Entry_Order({text1_.begin(), text1_.end()});
}

void Data_soku_kasen::Save_Data() {
    auto& r = g_.SOKU_KASEN;
    // The record counts from 1 and the controls from 0. Quantities are stored whether or not their
    // task is ticked.
    for (int i = 1; i <= 11; ++i) r.I1[static_cast<std::size_t>(i)] = Check_Value(Check1(i - 1));
    for (int i = 1; i <= 13; ++i) r.D1[static_cast<std::size_t>(i)] = Text_Number(Text1(i - 1));
}

// Fills the form from the record, the reverse of Save_Data; bounds and index shift must match
// there and here.
void Data_soku_kasen::Exit_Data() {
    const auto& r = g_.SOKU_KASEN;
    for (int i = 1; i <= 11; ++i) Set_Check(Check1(i - 1), r.I1[static_cast<std::size_t>(i)]);
    for (int i = 1; i <= 13; ++i) Show_Positive(Text1(i - 1), r.D1[static_cast<std::size_t>(i)]);
}

}  // namespace valkaro::soku
