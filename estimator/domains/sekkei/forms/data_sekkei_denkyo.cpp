/*
 * Builds the entry form for preliminary and detailed design of electric-cable common ducts and
 * moves its ticks and numbers to and from the SEKI_DENKYO record. The constructor fills five lists
 * of check boxes and number boxes, and a control's position in its list decides which record
 * element it belongs to. Save_Data copies controls to the record, and Exit_Data, despite its name,
 * fills the controls from it. Both use the same fixed offsets, so a control added or moved in the
 * constructor means changing both. The record's elements are used from index 1.
 */
#include "estimator/domains/sekkei/forms/data_sekkei_denkyo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "estimator/domains/sekkei/forms/sekkei_form_kit.h"

namespace valkaro::sekkei {

namespace {

constexpr std::string_view Path[] = {Koku, Seke, "ae9"};
constexpr app::Data_Form_Spec Spec = Facility_Spec("Data_sekkei_denkyo", "電線共同溝（Ｃ・Ｃ・Ｂｏｘ）設計", "ae9",
                                                   Path, "Data_sekkei_kasetu", "Data_sekkei_kyodo",
                                                   app::Load_Order::Exit_Size_Mark);

// Entry i becomes check2_[i + 1]. The first four parts have a case-count box beside them; the
// fifth has only its tick.
constexpr std::string_view Parts[] = {"２－１）管路部詳細設計", "２－２）特殊部詳細設計",
                                      "２－３）地上機器部詳細設計", "２－４）仮設構造物詳細設計",
                                      "２－５）予備設計成果なし"};

}  // namespace

Data_sekkei_denkyo::Data_sekkei_denkyo(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    auto* grid = new QGridLayout(b);
    // Lays a label, its box and an optional unit in three neighbouring columns starting at col. An
    // empty unit adds no third widget, so that cell stays free.
    auto number_row = [](QGroupBox* f, QGridLayout* fg, int row, int col, const char* label, QLineEdit* box,
                         const char* unit) {
        fg->addWidget(Make_Label(f, label), row, col, Qt::AlignRight);
        fg->addWidget(box, row, col + 1);
        if (*unit) fg->addWidget(Make_Label(f, unit), row, col + 2);
    };

    // 1. Preliminary design.
    grid->addWidget(Make_Label(b, "１．電線共同溝予備設計"), 0, 0);
    QGroupBox* f1 = Make_Frame(b, "Frame1", "");
    auto* g1 = new QGridLayout(f1);
    const char* steps1[] = {"１）予備設計", "２）打合せ協議", "３）関連機関との協議"};
    for (int i = 0; i < 3; ++i) check1_.push_back(Make_Check(f1, "Check1", i, steps1[i]));
    for (int i = 0; i < 3; ++i) text1_.push_back(Make_Number(f1, "Text1", i));
    for (int i = 0; i < 2; ++i) text2_.push_back(Make_Number(f1, "Text2", i));
    g1->addWidget(check1_[0], 0, 0, 1, 3);
    number_row(f1, g1, 1, 0, "箇所数", text1_[0], "");
    number_row(f1, g1, 2, 0, "市街地延長", text1_[1], "（ｍ）");
    number_row(f1, g1, 3, 0, "市街地以外延長", text1_[2], "（ｍ）");
    g1->addWidget(check1_[1], 4, 0, 1, 3);
    number_row(f1, g1, 5, 0, "協議回数", text2_[0], "回");
    g1->addWidget(check1_[2], 6, 0, 1, 3);
    number_row(f1, g1, 7, 0, "回数", text2_[1], "回");
    g1->setRowStretch(8, 1);
    grid->addWidget(f1, 1, 0);

    // 2. Detailed design.
    grid->addWidget(Make_Label(b, "２．電線共同溝詳細設計"), 0, 1);
    QGroupBox* f2 = Make_Frame(b, "Frame2", "");
    auto* g2 = new QGridLayout(f2);
    // The push order matters because Save_Data goes by position: 0 is the overall plan, 1 to 5 are
    // the parts, 6 and 7 the two kinds of consultation.
    check2_.push_back(Make_Check(f2, "Check2", 0, "１）全体計画"));
    for (int i = 0; i < 5; ++i) check2_.push_back(Make_Check(f2, "Check2", i + 1, Parts[i]));
    check2_.push_back(Make_Check(f2, "Check2", 6, "３）打合せ協議"));
    check2_.push_back(Make_Check(f2, "Check2", 7, "４）関連機関との協議"));
    for (int i = 0; i < 9; ++i) text3_.push_back(Make_Number(f2, "Text3", i));
    g2->addWidget(check2_[0], 0, 0, 1, 3);
    number_row(f2, g2, 1, 0, "箇所数", text3_[0], "");
    number_row(f2, g2, 2, 0, "市街地延長", text3_[1], "（ｍ）");
    number_row(f2, g2, 3, 0, "市街地以外延長", text3_[2], "（ｍ）");
    g2->addWidget(Make_Label(f2, "２）各部設計"), 4, 0, 1, 2);
    g2->addWidget(Make_Label(f2, "ケース数"), 4, 2);
    for (int i = 0; i < 5; ++i) {
        g2->addWidget(check2_[static_cast<std::size_t>(i + 1)], 5 + i, 0, 1, 2);
        // Boxes 3 to 6 are the case counts of parts 1 to 4. Boxes 0 to 2 belong to the overall
        // plan and 7 and 8 to the consultations.
        if (i < 4) g2->addWidget(text3_[static_cast<std::size_t>(3 + i)], 5 + i, 2);
    }
    // The consultations start again at row 0 in columns 4 to 6, beside the overall plan; the empty
    // column 3 is the gap between the two blocks.
    g2->addWidget(check2_[6], 0, 4, 1, 3);
    number_row(f2, g2, 1, 4, "回数", text3_[7], "（回）");
    g2->addWidget(check2_[7], 2, 4, 1, 3);
    number_row(f2, g2, 3, 4, "回数", text3_[8], "（回）");
    g2->setColumnMinimumWidth(3, 16);
    grid->addWidget(f2, 1, 1);
    grid->addWidget(Button_Bar(), 2, 1, Qt::AlignRight);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(2, 1);

    std::vector<QLineEdit*> order = text1_;
    order.insert(order.end(), text2_.begin(), text2_.end());
    order.insert(order.end(), text3_.begin(), text3_.end());
    // setTabOrder links just two widgets at a time, so the chain is built pair by pair from the
    // first box on.
    for (std::size_t k = 1; k < order.size(); ++k) setTabOrder(order[k - 1], order[k]);
    Set_Entry_Order(order);
}

// The lists lie end to end in the record: check1_ in I1[1..3], check2_ in I1[4..11], then text1_
// in D1[1..3], text2_ in D1[4..5] and text3_ in D1[6..14]. The last consultation count, text3_[8],
// goes to D1[14].
void Data_sekkei_denkyo::Save_Data() {
    auto& r = g_.SEKI_DENKYO;
    for (std::size_t i = 0; i < 3; ++i) r.I1[i + 1] = Check_Value(check1_[i]);
    for (std::size_t i = 0; i < 8; ++i) r.I1[i + 4] = Check_Value(check2_[i]);
    for (std::size_t i = 0; i < 3; ++i) r.D1[i + 1] = Text_Number(text1_[i]);
    for (std::size_t i = 0; i < 2; ++i) r.D1[i + 4] = Text_Number(text2_[i]);
    for (std::size_t i = 0; i < 9; ++i) r.D1[i + 6] = Text_Number(text3_[i]);
}

// Reads back with the offsets of Save_Data; a change to one without the other would show values
// beside the wrong labels.
void Data_sekkei_denkyo::Exit_Data() {
    const auto& r = g_.SEKI_DENKYO;
    for (std::size_t i = 0; i < 3; ++i) Set_Check(check1_[i], r.I1[i + 1]);
    for (std::size_t i = 0; i < 8; ++i) Set_Check(check2_[i], r.I1[i + 4]);
    for (std::size_t i = 0; i < 3; ++i) Show_Positive(text1_[i], r.D1[i + 1]);
    for (std::size_t i = 0; i < 2; ++i) Show_Positive(text2_[i], r.D1[i + 4]);
    for (std::size_t i = 0; i < 9; ++i) Show_Positive(text3_[i], r.D1[i + 6]);
}

}  // namespace valkaro::sekkei
