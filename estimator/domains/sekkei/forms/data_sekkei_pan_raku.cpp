/*
 * Builds the page for rockfall fences and avalanche facilities and moves its entries to and from
 * g_.SEKI_RAKU1. The constructor appends the controls to flat vectors, and Save_Data and Exit_Data
 * find them again by arithmetic on the entry number, so the order of the push_back calls must
 * match those formulas. The fences take their elements from a table, the avalanche items from a
 * formula. Together they cover D1[1] to D1[27] without overlap.
 */
#include "estimator/domains/sekkei/forms/data_sekkei_pan_raku.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "estimator/domains/sekkei/forms/sekkei_form_kit.h"

namespace valkaro::sekkei {

namespace {

constexpr std::string_view Path[] = {Koku, Seke, "e6", "ae65"};
constexpr app::Data_Form_Spec Spec = Design_Spec("Data_sekkei_pan_raku", "一般構造物　落石防止柵", "ae65",
                                                 Path, app::Load_Order::Size_Exit_Mark);

// The two rockfall fence entries: their switch (Integer) and their elements.
struct Fence {
    std::size_t integer;
    std::size_t places, length;  // Text1(3e), Text1(3e+1)
    std::size_t options;         // Check2(3e..3e+2) into options..options+2
    std::size_t sections;        // Text1(3e+2)
};
// Entry 1 uses D1[1] to D1[6] and entry 2 D1[22] to D1[27]. Elements 7 to 21 and I1[2] to I1[4]
// between them belong to the avalanche items, so the second entry cannot be reached by a small
// fixed step from the first.
constexpr Fence Fences[] = {{1, 1, 2, 3, 6}, {5, 22, 23, 24, 27}};
constexpr std::string_view Fence_Captions[] = {"1-1）落石防護柵", "1-2）落石防護柵"};
// The order is the storage order: caption i belongs to element options + i, so moving a caption
// would give ticks already stored another meaning. Avalanche_Options is bound in the same way to
// 5k + 4 + i.
constexpr std::string_view Fence_Options[] = {"現地踏査を計上", "仮設設計を計上", "類似構造物"};
constexpr std::string_view Avalanche_Captions[] = {"雪崩予防柵", "雪崩防護柵", "吊柵"};
constexpr std::string_view Avalanche_Options[] = {"現地踏査を計上", "施設配置計画を行わない",
                                                  "設計計算を行わない"};

}  // namespace

Data_sekkei_pan_raku::Data_sekkei_pan_raku(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    auto* grid = new QGridLayout(b);
    grid->addWidget(Make_Label(b, "１．落石防止柵"), 0, 0, 1, 3);
    for (int e = 0; e < 2; ++e) {
        QGroupBox* frame = Make_Frame(b, Element_Name("Frame1", e).toStdString(), "");
        auto* fg = new QGridLayout(frame);
        check1_.push_back(Make_Check(frame, "Check1", e, Fence_Captions[e]));
        fg->addWidget(check1_.back(), 0, 0, 1, 2);
        const char* labels[] = {"箇所数", "延長(m)"};
        for (int i = 0; i < 2; ++i) {
            text1_.push_back(Make_Number(frame, "Text1", 3 * e + i));
            fg->addWidget(Make_Label(frame, labels[i]), 1 + i, 0);
            fg->addWidget(text1_.back(), 1 + i, 1);
        }
        for (int i = 0; i < 3; ++i) {
            check2_.push_back(Make_Check(frame, "Check2", 3 * e + i, Fence_Options[i]));
            fg->addWidget(check2_.back(), 3 + i, 0, 1, 2);
        }
        // Pushed after the two boxes of the loop above so that it lands at index 3e + 2. For the
        // second entry, places, length and sections are text1_[3], [4] and [5].
        text1_.push_back(Make_Number(frame, "Text1", 3 * e + 2));
        fg->addWidget(Make_Label(frame, "同一法面で設計を行う断面数"), 6, 0);
        fg->addWidget(text1_.back(), 6, 1);
        grid->addWidget(frame, 1, e);
    }
    grid->addWidget(Make_Label(b, "２．雪崩予防施設"), 2, 0, 1, 3);
    for (int k = 0; k < 3; ++k) {
        QGroupBox* frame = Make_Frame(b, Element_Name("Frame2", k).toStdString(), "");
        auto* fg = new QGridLayout(frame);
        check3_.push_back(Make_Check(frame, "Check3", k, Avalanche_Captions[k]));
        fg->addWidget(check3_.back(), 0, 0, 1, 2);
        const char* labels[] = {"タイプ数", "設計面積(㎡)"};
        for (int i = 0; i < 2; ++i) {
            // Two boxes per item: the number of types is at 2k and the area at 2k + 1, so the
            // third item has text2_[4] and text2_[5].
            text2_.push_back(Make_Number(frame, "Text2", 2 * k + i));
            fg->addWidget(Make_Label(frame, labels[i]), 1 + i, 0);
            fg->addWidget(text2_.back(), 1 + i, 1);
        }
        for (int i = 0; i < 3; ++i) {
            check4_.push_back(Make_Check(frame, "Check4", 3 * k + i, Avalanche_Options[i]));
            fg->addWidget(check4_.back(), 3 + i, 0, 1, 2);
        }
        grid->addWidget(frame, 3, k);
    }
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(3, 1);
    // Both rockfall entries first, then the avalanche items.
    std::vector<QLineEdit*> order = text1_;
    // text1_ holds the boxes in the order places, length, sections of entry 1, then of entry 2.
    order.insert(order.end(), text2_.begin(), text2_.end());
    Set_Entry_Order(order);
}

void Data_sekkei_pan_raku::Save_Data() {
    auto& r = g_.SEKI_RAKU1;
    // With e = 1 this reads text1_[3] to [5] and check2_[3] to [5], and writes I1[5] and D1[22] to
    // D1[27].
    for (std::size_t e = 0; e < 2; ++e) {
        const Fence& f = Fences[e];
        r.I1[f.integer] = Check_Value(check1_[e]);
        r.D1[f.places] = Text_Number(text1_[3 * e]);
        r.D1[f.length] = Text_Number(text1_[3 * e + 1]);
        r.D1[f.sections] = Text_Number(text1_[3 * e + 2]);
        for (std::size_t i = 0; i < 3; ++i) r.D1[f.options + i] = Check_Value(check2_[3 * e + i]);
    }
    // Here k counts from 1 to suit the element formula, hence the offsets on the 0-based vectors.
    // k = 1 gives types in D1[7], area in D1[8] and options in D1[9] to D1[11]; k = 3 ends at
    // D1[21], just before the second fence entry.
    for (std::size_t k = 1; k <= 3; ++k) {
        r.I1[k + 1] = Check_Value(check3_[k - 1]);
        r.D1[5 * k + 2] = Text_Number(text2_[2 * k - 2]);
        r.D1[5 * k + 3] = Text_Number(text2_[2 * k - 1]);
        for (std::size_t i = 0; i < 3; ++i) r.D1[5 * k + 4 + i] = Check_Value(check4_[3 * k - 3 + i]);
    }
}

// Uses the same indexes as Save_Data. The two have to be changed together, or a stored value comes
// back in another box.
void Data_sekkei_pan_raku::Exit_Data() {
    const auto& r = g_.SEKI_RAKU1;
    for (std::size_t e = 0; e < 2; ++e) {
        const Fence& f = Fences[e];
        Set_Check(check1_[e], r.I1[f.integer]);
        Show_Positive(text1_[3 * e], r.D1[f.places]);
        Show_Positive(text1_[3 * e + 1], r.D1[f.length]);
        Show_Positive(text1_[3 * e + 2], r.D1[f.sections]);
        for (std::size_t i = 0; i < 3; ++i) Set_Check(check2_[3 * e + i], r.D1[f.options + i]);
    }
    for (std::size_t k = 1; k <= 3; ++k) {
        Set_Check(check3_[k - 1], r.I1[k + 1]);
        Show_Positive(text2_[2 * k - 2], r.D1[5 * k + 2]);
        Show_Positive(text2_[2 * k - 1], r.D1[5 * k + 3]);
        for (std::size_t i = 0; i < 3; ++i) Set_Check(check4_[3 * k - 3 + i], r.D1[5 * k + 4 + i]);
    }
}

}  // namespace valkaro::sekkei
