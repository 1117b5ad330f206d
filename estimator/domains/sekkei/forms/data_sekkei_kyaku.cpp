/*
 * Builds the entry form for bridge piers and their foundations, six types of each, and exchanges
 * its values with SEKI_KYAKU. The constructor fills two frames with one placing rule, Exit_Data
 * loads the controls and Save_Data writes them back. Position k in every vector stands for the
 * same type from creation to storage, so new types cannot be put in between without moving stored
 * values.
 */
#include "estimator/domains/sekkei/forms/data_sekkei_kyaku.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "estimator/domains/sekkei/forms/sekkei_form_kit.h"

namespace valkaro::sekkei {

namespace {

constexpr std::string_view Path[] = {Koku, Seke, "e7", "ae73"};
constexpr app::Data_Form_Spec Spec =
    Facility_Spec("Data_sekkei_kyaku", "橋梁設計　　橋脚工・橋脚基礎工", "ae73", Path, "Data_sekkei_kjyoubu",
                  "DAta_sekkei_kyodai", app::Load_Order::Size_Exit_Mark);

constexpr std::string_view Piers[] = {"１）重力式橋脚",     "２）逆Ｔ式橋脚",     "３）２柱式橋脚",
                                      "４）張り出し式橋脚", "５）ラーメン式橋脚", "６）ＳＲＣ橋脚"};
constexpr std::string_view Foundations[] = {"１）既製杭", "２）場所打ち杭",     "３）深礎杭",
                                            "４）井　筒", "５）鋼管矢板ウェル", "６）ﾆｭｰﾏﾝﾁｯｸｹｰｿﾝ"};

}  // namespace

Data_sekkei_kyaku::Data_sekkei_kyaku(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    auto* grid = new QGridLayout(b);
    // Rows 1-3 fill the left column from top to bottom, rows 4-6 the right one.
    auto place = [](QGridLayout* fg, QWidget* w, int k, int line, int lines, int col, int span = 1) {
        // k % 3 picks the block within a column and k / 3 the column group, each three grid
        // columns wide. The fifth pier, k = 4, with three lines to a block has its caption in row
        // 3, column 3, and its similar-structure tick one row lower.
        fg->addWidget(w, (k % 3) * lines + line, (k / 3) * 3 + col, 1, span);
    };
    grid->addWidget(Make_Label(b, "１．橋　脚　工"), 0, 0);
    QGroupBox* f1 = Make_Frame(b, "Frame1", "");
    auto* g1 = new QGridLayout(f1);
    for (int k = 0; k < 6; ++k) {
        check1_.push_back(Make_Check(f1, "Check1", k, Piers[k]));
        text1_.push_back(Make_Number(f1, "Text1", k));
        check2_.push_back(Make_Check(f1, "Check2", k, "類似構造物"));
        // Only piers have a standard-design tick, so their blocks take three lines and those of
        // the foundations below two.
        check5_.push_back(Make_Check(f1, "Check5", k, "標準設計を利用"));
        place(g1, check1_.back(), k, 0, 3, 0);
        place(g1, text1_.back(), k, 0, 3, 1);
        place(g1, Make_Label(f1, "（基）"), k, 0, 3, 2);
        place(g1, check2_.back(), k, 1, 3, 0, 2);
        place(g1, check5_.back(), k, 2, 3, 0, 2);
    }
    grid->addWidget(f1, 1, 0);
    grid->addWidget(Make_Label(b, "２．橋　脚　基　礎　工"), 2, 0);
    QGroupBox* f2 = Make_Frame(b, "Frame2", "");
    auto* g2 = new QGridLayout(f2);
    for (int k = 0; k < 6; ++k) {
        check3_.push_back(Make_Check(f2, "Check3", k, Foundations[k]));
        text2_.push_back(Make_Number(f2, "Text2", k));
        check4_.push_back(Make_Check(f2, "Check4", k, "類似構造物"));
        place(g2, check3_.back(), k, 0, 2, 0);
        place(g2, text2_.back(), k, 0, 2, 1);
        place(g2, Make_Label(f2, "（基）"), k, 0, 2, 2);
        place(g2, check4_.back(), k, 1, 2, 0, 2);
    }
    grid->addWidget(f2, 3, 0);
    grid->addWidget(Button_Bar(), 3, 1, Qt::AlignBottom | Qt::AlignLeft);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(2, 1);

    // Types 1 to 6 in order lead down the left column and then down the right one, first for the
    // piers and then for the foundations.
    std::vector<QLineEdit*> order = text1_;
    order.insert(order.end(), text2_.begin(), text2_.end());
    Set_Entry_Order(order);
}

void Data_sekkei_kyaku::Save_Data() {
    auto& r = g_.SEKI_KYAKU;
    // The record is laid out in runs of six, one for each kind of value. I1 has the pier ticks in
    // 1 to 6 and the foundation ticks in 7 to 12. D1 has the numbers of piers from 1, of
    // foundations from 7, the similar-structure ticks from 13 and 19, and the standard-design
    // ticks in 25 to 30. For the third pier, k = 2, these are D1[3], D1[15] and D1[27].
    for (std::size_t k = 0; k < 6; ++k) {
        r.I1[k + 1] = Check_Value(check1_[k]);
        r.I1[k + 7] = Check_Value(check3_[k]);
        r.D1[k + 1] = Text_Number(text1_[k]);
        r.D1[k + 7] = Text_Number(text2_[k]);
        r.D1[k + 13] = Check_Value(check2_[k]);
        r.D1[k + 19] = Check_Value(check4_[k]);
        r.D1[k + 25] = Check_Value(check5_[k]);
    }
}

void Data_sekkei_kyaku::Exit_Data() {
    const auto& r = g_.SEKI_KYAKU;
    // Uses the same offsets as Save_Data. The runs lie back to back, so a wrong offset would not
    // fail but show another type's value.
    for (std::size_t k = 0; k < 6; ++k) {
        Set_Check(check1_[k], r.I1[k + 1]);
        Set_Check(check3_[k], r.I1[k + 7]);
        Show_Positive(text1_[k], r.D1[k + 1]);
        Show_Positive(text2_[k], r.D1[k + 7]);
        Set_Check(check2_[k], r.D1[k + 13]);
        Set_Check(check4_[k], r.D1[k + 19]);
        Set_Check(check5_[k], r.D1[k + 25]);
    }
}

}  // namespace valkaro::sekkei
