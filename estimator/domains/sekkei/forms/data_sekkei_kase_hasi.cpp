/*
 * Builds the form for five erection works, each with a tick and two method ticks, and copies them
 * to and from the SEKI_KASEKOU record. The three lists run in parallel, so position i in each
 * belongs to the same work. A work's own tick goes to I1, but its method ticks go to D1 as
 * numbers.
 */
#include "estimator/domains/sekkei/forms/data_sekkei_kase_hasi.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include "estimator/domains/sekkei/forms/sekkei_form_kit.h"

namespace valkaro::sekkei {

namespace {

constexpr std::string_view Path[] = {Koku, Seke, "e7", "ae75"};
constexpr app::Data_Form_Spec Spec = Facility_Spec("Data_sekkei_kase_hasi", "架設工　", "ae75", Path,
                                                   "Data_sekkei_ouhasi", "Data_sekkei_kjyoubu",
                                                   app::Load_Order::Size_Exit_Mark);

constexpr std::string_view Works[] = {"１）架設工", "２）架設工", "３）架設工", "４）架設工", "５）架設工"};

}  // namespace

Data_sekkei_kase_hasi::Data_sekkei_kase_hasi(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    auto* grid = new QGridLayout(b);
    grid->addWidget(Make_Label(b, "１．架設工"), 0, 0);
    QGroupBox* frame = Make_Frame(b, "Frame1", "");
    auto* fg = new QGridLayout(frame);
    // Works 1-3 in the left column, 4-5 in the right one; the methods indented under each work.
    for (int i = 0; i < 5; ++i) {
        check1_.push_back(Make_Check(frame, "Check1", i, Works[i]));
        check2_.push_back(Make_Check(frame, "Check2", i, "架設工法Ⅱ(標準の130%）"));
        check3_.push_back(Make_Check(frame, "Check3", i, "架設工法Ⅲ(標準の40%)"));
        // Each work takes three rows and two columns. The fifth (i = 4) gets row 3 and column 2,
        // with its methods in column 3 at rows 4 and 5.
        const int row = (i % 3) * 3, col = (i / 3) * 2;
        fg->addWidget(check1_.back(), row, col, 1, 2);
        fg->addWidget(check2_.back(), row + 1, col + 1);
        fg->addWidget(check3_.back(), row + 2, col + 1);
    }
    // The work's box spans both columns while the methods use only the second, so the minimum
    // width of columns 0 and 2 is what makes the indent.
    fg->setColumnMinimumWidth(0, 24);
    fg->setColumnMinimumWidth(2, 24);
    grid->addWidget(frame, 1, 0);
    grid->addWidget(Button_Bar(), 2, 0, Qt::AlignRight);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(1, 1);
}

// Work i keeps its methods in D1[2i - 1] and D1[2i], so work 4 uses I1[4], D1[7] and D1[8]. The
// methods are stored even when the work itself is not ticked.
void Data_sekkei_kase_hasi::Save_Data() {
    auto& r = g_.SEKI_KASEKOU;
    for (std::size_t i = 1; i <= 5; ++i) {
        r.I1[i] = Check_Value(check1_[i - 1]);
        r.D1[2 * i - 1] = Check_Value(check2_[i - 1]);
        r.D1[2 * i] = Check_Value(check3_[i - 1]);
    }
}

// Restores all three ticks of each work from the elements Save_Data uses, without making the
// methods depend on the work's tick.
void Data_sekkei_kase_hasi::Exit_Data() {
    const auto& r = g_.SEKI_KASEKOU;
    for (std::size_t i = 1; i <= 5; ++i) {
        Set_Check(check1_[i - 1], r.I1[i]);
        Set_Check(check2_[i - 1], r.D1[2 * i - 1]);
        Set_Check(check3_[i - 1], r.D1[2 * i]);
    }
}

}  // namespace valkaro::sekkei
