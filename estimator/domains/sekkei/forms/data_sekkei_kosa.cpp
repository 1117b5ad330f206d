/*
 * Builds the entry form for intersection and interchange design from a table of seven items spread
 * over three frames, and exchanges its values with SEKI_KOSA_1. The item's place in the table is
 * also its index in the control arrays and, plus one, in the record, so the order of the table is
 * part of the storage layout. Exit_Data loads the controls and Save_Data writes them back,
 * including those of a hidden frame.
 */
#include "estimator/domains/sekkei/forms/data_sekkei_kosa.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "estimator/domains/sekkei/forms/sekkei_form_kit.h"

namespace valkaro::sekkei {

namespace {

constexpr std::string_view Path[] = {Koku, Seke, "ae3"};
constexpr app::Data_Form_Spec Spec =
    Design_Spec("Data_sekkei_kosa", "交差点設計", "ae3", Path, app::Load_Order::Size_Mark_Exit);

struct Item {
    int frame;
    std::string_view caption;
    bool no_planning;  // has its Check3 box
};
// The five items with a Check3 box have to come first: check3_ has five places, and loading and
// saving run through items 0 to 4 without asking the flag.
constexpr Item Items[] = {{0, "予備設計", true},
                          {0, "詳細設計(予備設計あり）", true},
                          {0, "詳細設計（予備設計なし）", true},
                          {1, "予備設計", true},
                          {1, "詳細設計(予備設計あり）", true},
                          {2, "予備設計", false},
                          {2, "詳細設計(予備設計あり）", false}};
constexpr std::string_view Frames[] = {"１－１．平面交差点設計", "１－２．ダイヤモンド型ＩＣ設計",
                                       "１－３．トランペット・クローバー型ＩＣ設計"};

}  // namespace

Data_sekkei_kosa::Data_sekkei_kosa(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    auto* grid = new QGridLayout(b);
    grid->addWidget(Make_Label(b, "１．交差点設計業務"), 0, 0, 1, 2);
    std::array<QGridLayout*, 3> frame_grids{};
    std::array<int, 3> frame_rows{};
    for (int f = 0; f < 3; ++f) {
        // Set before the lines below, because Frame1(f) only returns what is stored here.
        frame1_[static_cast<std::size_t>(f)] =
            Make_Frame(b, Element_Name("Frame1", f).toStdString(), Frames[f]);
        frame_grids[static_cast<std::size_t>(f)] = new QGridLayout(Frame1(f));
        frame_grids[static_cast<std::size_t>(f)]->addWidget(Make_Label(Frame1(f), "ヶ所数"), 0, 1);
        // Row 0 holds the heading of the number column, so the items start at row 1.
        frame_rows[static_cast<std::size_t>(f)] = 1;
    }
    for (int i = 0; i < 7; ++i) {
        const Item& item = Items[i];
        QGroupBox* frame = Frame1(item.frame);
        QGridLayout* fg = frame_grids[static_cast<std::size_t>(item.frame)];
        // A reference, so that each row++ moves the frame's own counter on and the next item of
        // that frame continues below. The second diamond item, i = 4, finds 3 here, as the item
        // before it took rows 1 and 2.
        int& row = frame_rows[static_cast<std::size_t>(item.frame)];
        check1_[static_cast<std::size_t>(i)] = Make_Check(frame, "Check1", i, item.caption);
        text1_[static_cast<std::size_t>(i)] = Make_Number(frame, "Text1", i);
        fg->addWidget(check1_[static_cast<std::size_t>(i)], row, 0);
        fg->addWidget(text1_[static_cast<std::size_t>(i)], row++, 1);
        if (item.no_planning) {
            check3_[static_cast<std::size_t>(i)] =
                Make_Check(frame, "Check3", i, "設計計画・現地踏査を計上しない");
            fg->addWidget(check3_[static_cast<std::size_t>(i)], row++, 0, 1, 2, Qt::AlignRight);
        }
        // Item 4 is the last of the diamond frame, so the half-ramp tick ends up at the bottom of
        // that frame, in row 5.
        if (i == 4) {
            check2_ = Make_Check(frame, "Check2", -1, "ハーフランプ型（標準部掛×0.85）　");
            fg->addWidget(check2_, row++, 0, 1, 2);
        }
    }
    // Left column: the at-grade and the diamond groups; right: the trumpet and cloverleaf group.
    grid->addWidget(Frame1(0), 1, 0);
    grid->addWidget(Frame1(1), 2, 0);
    grid->addWidget(Frame1(2), 1, 1, Qt::AlignTop);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(2, 1);
    // From general edition 2 on the trumpet and cloverleaf group is not offered; its values stay.
    if (g_.Initial_Settings.Edition_Setting() >= 2) Frame1(2)->hide();
    // All seven boxes are listed, those of the third frame too, whether it is hidden or not.
    Set_Entry_Order({text1_.begin(), text1_.end()});
}

void Data_sekkei_kosa::Save_Data() {
    auto& r = g_.SEKI_KOSA_1;
    // Runs over all seven items without regard to the edition. The controls of the hidden frame
    // still exist and hold what Exit_Data put there, and that is how their values are carried.
    for (int i = 0; i < 7; ++i) {
        const auto n = static_cast<std::size_t>(i + 1);
        r.I1[n] = Check_Value(check1_[n - 1]);
        r.D1[n] = Text_Number(text1_[n - 1]);
    }
    // The half-ramp tick follows the seven numbers of sites in D1, while the no-planning ticks
    // have an array of their own, D2, from 1 to 5.
    r.D1[8] = Check_Value(check2_);
    for (int i = 0; i < 5; ++i)
        r.D2[static_cast<std::size_t>(i + 1)] = Check_Value(check3_[static_cast<std::size_t>(i)]);
}

void Data_sekkei_kosa::Exit_Data() {
    const auto& r = g_.SEKI_KOSA_1;
    for (int i = 0; i < 7; ++i) {
        const auto n = static_cast<std::size_t>(i + 1);
        Set_Check(check1_[n - 1], r.I1[n]);
        Show_Positive(text1_[n - 1], r.D1[n]);
    }
    Set_Check(check2_, r.D1[8]);
    for (int i = 0; i < 5; ++i)
        Set_Check(check3_[static_cast<std::size_t>(i)], r.D2[static_cast<std::size_t>(i + 1)]);
}

}  // namespace valkaro::sekkei
