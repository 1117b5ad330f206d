/*
 * Enters the numbers of places for three kinds of pile, each with a second number for similar
 * structures, and keeps them in SEKI_KISO. The constructor fills the widget vectors in the order
 * that Save_Data and Exit_Data index them, and those two move the same elements in opposite
 * directions.
 */
#include "estimator/domains/sekkei/forms/data_sekkei_pan_kiso.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "estimator/domains/sekkei/forms/sekkei_form_kit.h"

namespace valkaro::sekkei {

namespace {

constexpr std::string_view Path[] = {Koku, Seke, "e6", "ae64"};
constexpr app::Data_Form_Spec Spec =
    Design_Spec("Data_sekkei_pan_kiso", "一般構造物　基礎工", "ae64", Path, app::Load_Order::Size_Exit_Mark);

constexpr std::string_view Items[] = {"１）既　製　杭", "２）場所打ち杭（深礎杭除く）", "３）深　礎　杭"};

}  // namespace

Data_sekkei_pan_kiso::Data_sekkei_pan_kiso(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    auto* grid = new QGridLayout(b);
    grid->addWidget(Make_Label(b, "１．基　礎　工"), 0, 0, 1, 2);
    for (int k = 0; k < 3; ++k) {
        QGroupBox* frame = Make_Frame(b, Element_Name("Frame1", k).toStdString(), "");
        auto* fg = new QGridLayout(frame);
        check1_.push_back(Make_Check(frame, "Check1", k, Items[k]));
        // The two number boxes of an item are added in turn, so a box's place in text1_ equals its
        // element index: item 1 has 2 and 3.
        text1_.push_back(Make_Number(frame, "Text1", 2 * k));
        check2_.push_back(Make_Check(frame, "Check2", k, "類似構造物"));
        text1_.push_back(Make_Number(frame, "Text1", 2 * k + 1));
        fg->addWidget(check1_.back(), 0, 0);
        // Taken by index because back() is already the similar-structure box.
        fg->addWidget(text1_[static_cast<std::size_t>(2 * k)], 0, 1);
        fg->addWidget(Make_Label(frame, "ヶ所"), 0, 2);
        fg->addWidget(check2_.back(), 1, 0, Qt::AlignRight);
        fg->addWidget(text1_.back(), 1, 1);
        fg->addWidget(Make_Label(frame, "ヶ所"), 1, 2);
        // The first two frames stand one above the other; the third goes to the right of the
        // first.
        if (k < 2)
            grid->addWidget(frame, 1 + k, 0);
        else
            grid->addWidget(frame, 1, 1, Qt::AlignTop);
    }
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(2, 1);
    Set_Entry_Order(text1_);
}

void Data_sekkei_pan_kiso::Save_Data() {
    auto& r = g_.SEKI_KISO;
    for (std::size_t k = 0; k < 3; ++k) {
        r.I1[k + 1] = Check_Value(check1_[k]);
        // Three elements per item, counted from 1: item k = 2 uses 7, 8 and 9.
        r.D1[3 * k + 1] = Text_Number(text1_[2 * k]);
        r.D1[3 * k + 2] = Check_Value(check2_[k]);
        r.D1[3 * k + 3] = Text_Number(text1_[2 * k + 1]);
    }
}

void Data_sekkei_pan_kiso::Exit_Data() {
    const auto& r = g_.SEKI_KISO;
    for (std::size_t k = 0; k < 3; ++k) {
        Set_Check(check1_[k], r.I1[k + 1]);
        Show_Positive(text1_[2 * k], r.D1[3 * k + 1]);
        Set_Check(check2_[k], r.D1[3 * k + 2]);
        Show_Positive(text1_[2 * k + 1], r.D1[3 * k + 3]);
    }
}

}  // namespace valkaro::sekkei
