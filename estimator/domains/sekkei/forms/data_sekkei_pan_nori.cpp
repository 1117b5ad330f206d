/*
 * Builds the slope works page and moves its entries to and from g_.SEKI_NORI. The constructor
 * creates the controls item by item; Save_Data copies them into the record and Exit_Data fills
 * them from it again. Both go by the element tables below, so a number changed there changes
 * reading and writing together. The three items share one pattern of switch, number of places,
 * option boxes and high-technology box; items 2 and 3 also have an area list and a number of
 * sections.
 */
#include "estimator/domains/sekkei/forms/data_sekkei_pan_nori.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "estimator/domains/sekkei/forms/sekkei_form_kit.h"
#include "estimator/domains/sekkei/sekkei_lists.h"

namespace valkaro::sekkei {

namespace {

constexpr std::string_view Path[] = {Koku, Seke, "e6", "ae63"};
constexpr app::Data_Form_Spec Spec =
    Design_Spec("Data_sekkei_pan_nori", "一般構造物　法面工", "ae63", Path, app::Load_Order::Size_Exit_Mark);

constexpr std::string_view Items[] = {"１）予備設計", "２）場所打ち法枠詳細設計",
                                      "３）アンカー付場所打ち法枠詳細設計"};
// The option boxes (Check2) and the element each is stored in.
struct Option {
    int item;
    std::string_view caption;
    int element;
};
// The position in this table is also the Check2 index: the constructor adds the boxes in this
// order, and Save_Data and Exit_Data pair Options[i] with check2_[i]. The elements skip 6 and 11,
// which hold places, and 10, which holds the area of item 2, so they cannot be computed from the
// index.
constexpr Option Options[] = {{0, "基礎工検討なし", 2}, {0, "現地踏査計上", 3},  {0, "協議資料計上なし", 4},
                              {0, "簡略化可能", 5},     {1, "現地踏査計上", 7},  {1, "予備設計済み", 8},
                              {1, "スベリ計算なし", 9}, {2, "現地踏査計上", 12}, {2, "予備設計済み", 13},
                              {2, "スベリ計算なし", 14}};
constexpr std::size_t Places_Element[] = {1, 6, 11};
// Indexed like combo1_ and text2_, one less than the item's own index: entry 0 belongs to
// check1_[1].
constexpr std::size_t Area_Element[] = {10, 15};      // items 2 and 3
constexpr std::size_t Sections_Element[] = {19, 20};  // items 2 and 3
constexpr std::size_t Advanced_Element = 16;          // 16-18, items 1-3

}  // namespace

Data_sekkei_pan_nori::Data_sekkei_pan_nori(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    auto* grid = new QGridLayout(b);
    grid->addWidget(Make_Label(b, "１．法　面　工"), 0, 0, 1, 2);
    std::vector<QGridLayout*> grids;
    for (int k = 0; k < 3; ++k) {
        QGroupBox* frame = Make_Frame(b, Element_Name("Frame1", k).toStdString(), "");
        auto* fg = new QGridLayout(frame);
        grids.push_back(fg);
        check1_.push_back(Make_Check(frame, "Check1", k, Items[k]));
        text1_.push_back(Make_Number(frame, "Text1", k));
        fg->addWidget(check1_.back(), 0, 0, 1, 2);
        fg->addWidget(text1_.back(), 0, 2);
        fg->addWidget(Make_Label(frame, "ヶ所"), 0, 3);
        // Items 1 and 2 on the left, item 3 on the right.
        if (k < 2)
            grid->addWidget(frame, 1 + k, 0);
        else
            grid->addWidget(frame, 1, 1, Qt::AlignTop);
    }
    int i = 0;
    // The next free grid row of each frame, from 1 because row 0 has the switch and the count. The
    // loops below share it: item 2 uses rows 1-3 for options, 4-6 for area and sections, and 7 for
    // the Check3 box.
    std::vector<int> rows(3, 1);
    for (const Option& o : Options) {
        // The cast holds because the switch was put into the layout of a Make_Frame group box
        // above, which makes that box its parent.
        QGroupBox* frame = static_cast<QGroupBox*>(check1_[static_cast<std::size_t>(o.item)]->parentWidget());
        check2_.push_back(Make_Check(frame, "Check2", i++, o.caption));
        grids[static_cast<std::size_t>(o.item)]->addWidget(check2_.back(),
                                                           rows[static_cast<std::size_t>(o.item)]++, 1, 1, 3);
    }
    for (int k = 1; k <= 2; ++k) {
        QWidget* frame = check1_[static_cast<std::size_t>(k)]->parentWidget();
        QGridLayout* fg = grids[static_cast<std::size_t>(k)];
        // A reference, so that the rows used here are counted when the last loop places the Check3
        // boxes.
        int& row = rows[static_cast<std::size_t>(k)];
        combo1_.push_back(Make_Combo(frame, "Combo1", k - 1, Slope_Area_List));
        text2_.push_back(Make_Number(frame, "Text2", k - 1));
        fg->addWidget(Make_Label(frame, "１断面あたり面積"), row++, 1, 1, 3);
        fg->addWidget(combo1_.back(), row++, 1, 1, 2);
        fg->addWidget(Make_Label(frame, "同一法面で設計を行う断面数"), row, 1, 1, 2);
        fg->addWidget(text2_.back(), row++, 3);
    }
    for (int k = 0; k < 3; ++k) {
        QWidget* frame = check1_[static_cast<std::size_t>(k)]->parentWidget();
        check3_.push_back(Make_Check(frame, "Check3", k, "高度（技術経費率:30％）"));
        grids[static_cast<std::size_t>(k)]->addWidget(check3_.back(), rows[static_cast<std::size_t>(k)]++, 1,
                                                      1, 3);
    }
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(2, 1);
    // The Text2 boxes have neither Enter nor select-all.
    Set_Entry_Order(text1_);
}

void Data_sekkei_pan_nori::Save_Data() {
    auto& r = g_.SEKI_NORI;
    for (std::size_t k = 0; k < 3; ++k) {
        // The switches go to I1[1] to I1[3], one above the control index.
        r.I1[k + 1] = Check_Value(check1_[k]);
        r.D1[Places_Element[k]] = Text_Number(text1_[k]);
        r.D1[Advanced_Element + k] = Check_Value(check3_[k]);
    }
    for (std::size_t i = 0; i < std::size(Options); ++i)
        r.D1[static_cast<std::size_t>(Options[i].element)] = Check_Value(check2_[i]);
    for (std::size_t k = 0; k < 2; ++k) {
        r.D1[Area_Element[k]] = List_Index(combo1_[k]);
        r.D1[Sections_Element[k]] = Text_Number(text2_[k]);
    }
}

void Data_sekkei_pan_nori::Exit_Data() {
    const auto& r = g_.SEKI_NORI;
    for (std::size_t k = 0; k < 3; ++k) {
        Set_Check(check1_[k], r.I1[k + 1]);
        Show_Positive(text1_[k], r.D1[Places_Element[k]]);
        Set_Check(check3_[k], r.D1[Advanced_Element + k]);
    }
    for (std::size_t i = 0; i < std::size(Options); ++i)
        Set_Check(check2_[i], r.D1[static_cast<std::size_t>(Options[i].element)]);
    // For example, with 3 places stored in D1[1] and 0 in D1[10], the list of item 2 is set to its
    // first entry.
    for (std::size_t k = 0; k < 2; ++k) {
        // In a record that holds anything a stored 0 is the first entry, "1000m2未満　0%", and only -1 leaves
        // the list with no choice; a record nothing was stored in yet (a new project's) shows no choice.
        if (r.D1[Area_Element[k]] > 0 || !Holds_Nothing(r.I1, r.D1))
            Set_List_Index(combo1_[k], r.D1[Area_Element[k]]);
        text2_[k]->setText(Number_Text(r.D1[Sections_Element[k]]));
    }
}

}  // namespace valkaro::sekkei
