/*
 * Builds the entry form for sounding surveys and moves its figures to and from g_.SOKU_SINSAN. The
 * constructor makes five task ticks and ten number boxes, then lays them out in one frame per
 * task. Save_Data copies the widgets into the record and Exit_Data fills the widgets from it, both
 * relying on the same numbering: widgets count from 0, record elements from 1. The constructor has
 * to create every widget first, since both methods go through the stored pointers.
 */
#include "estimator/domains/soku/forms/data_soku_sinsan.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "estimator/domains/soku/forms/soku_form_kit.h"

namespace valkaro::soku {

namespace {

constexpr std::string_view Path[] = {"koku", "soku", "as8"};
constexpr app::Data_Form_Spec Spec{.form = "Data_soku_sinsan",
                                   .caption = "深桟測量",
                                   .key = "as8",
                                   .tree_path = Path,
                                   .next = "Data_soku_youchi",
                                   .back = "Data_soku_kasen",
                                   .buttons = app::Four_Buttons_Short_Next,
                                   .narrow_width = 16000,
                                   .save_before_unmark = true};

constexpr std::string_view Tasks[] = {"１）作業計画", "２）ダム・貯水池深桟測量", "３）河川深桟測量",
                                      "４）海岸深桟測量", "５）打合せ協議"};
// One line of a sounding frame: the caption left of the box and the unit right of it, empty where
// the figure is a plain count.
struct Row {
    std::string_view caption;
    std::string_view unit;
};
// The order decides where a figure is stored: row r of frame s is box 3 * s + r, so reordering
// these rows would change the meaning of saved records.
constexpr Row Sounding_Rows[] = {{"水面幅", "（ｍ）"}, {"測線数", ""}, {"水　深", "（ｍ）"}};

}  // namespace

Data_soku_sinsan::Data_soku_sinsan(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    auto* grid = new QGridLayout(b);
    grid->addWidget(Make_Label(b, "１．深桟測量"), 0, 0, 1, 2);
    for (int i = 0; i < 10; ++i) {
        text1_[static_cast<std::size_t>(i)] = Make_Number(b, "Text1", i);
        Text1(i)->setText("　");  // reads as 0
    }
    // Made on the body before any frame exists; adding a tick or box to a frame's layout later
    // moves it into that frame.
    for (int t = 0; t < 5; ++t) check1_[static_cast<std::size_t>(t)] = Make_Check(b, "Check1", t, Tasks[t]);

    QGroupBox* frame2 = Make_Frame(b, "Frame2", "");
    (new QGridLayout(frame2))->addWidget(Check1(0), 0, 0);
    grid->addWidget(frame2, 1, 0);
    // Tasks 2-4 in frames of their own with width, lines and depth.
    for (int s = 0; s < 3; ++s) {
        QGroupBox* frame = Make_Frame(b, Element_Name("Frame3", s).toStdString(), "");
        auto* f = new QGridLayout(frame);
        f->addWidget(Check1(s + 1), 0, 0, 1, 3);
        for (int r = 0; r < 3; ++r) {
            f->addWidget(Make_Label(frame, Sounding_Rows[r].caption), 1 + r, 0);
            // Boxes 0-8 go three to a frame: the depth (r = 2) of the river task (s = 1) is box 5,
            // kept in D1[6]. Box 9 is left for the meeting count.
            f->addWidget(Text1(3 * s + r), 1 + r, 1);
            f->addWidget(Make_Label(frame, Sounding_Rows[r].unit), 1 + r, 2);
        }
        // Frames 0 and 1 go below the planning frame, in rows 2 and 3 of the left column; frame 2
        // starts the right column at row 1, above the meetings.
        grid->addWidget(frame, s < 2 ? 2 + s : 1, s < 2 ? 0 : 1);
    }
    QGroupBox* frame1 = Make_Frame(b, "Frame1", "");
    auto* f1 = new QGridLayout(frame1);
    f1->addWidget(Check1(4), 0, 0, 1, 2);
    f1->addWidget(Make_Label(frame1, "回　数"), 1, 0);
    f1->addWidget(Text1(9), 1, 1);
    grid->addWidget(frame1, 2, 1);
    grid->addWidget(Button_Bar(), 3, 1);
    grid->setRowStretch(4, 1);
    Set_Entry_Order({text1_.begin(), text1_.end()});
}

void Data_soku_sinsan::Save_Data() {
    auto& r = g_.SOKU_SINSAN;
    for (int i = 1; i <= 5; ++i) r.I1[static_cast<std::size_t>(i)] = Check_Value(Check1(i - 1));
    for (int i = 1; i <= 10; ++i) r.D1[static_cast<std::size_t>(i)] = Text_Number(Text1(i - 1));
}

// Fills the form from the record, the mirror of Save_Data; a change to the numbering in one must
// be made in the other.
void Data_soku_sinsan::Exit_Data() {
    const auto& r = g_.SOKU_SINSAN;
    for (int i = 1; i <= 5; ++i) Set_Check(Check1(i - 1), r.I1[static_cast<std::size_t>(i)]);
    for (int i = 1; i <= 10; ++i) Show_Positive(Text1(i - 1), r.D1[static_cast<std::size_t>(i)]);
}

}  // namespace valkaro::soku
