/*
 * Builds the entry form for bridge superstructures, five equal rows whose values are kept in
 * SEKI_KJYOUBU. In each row the kind chosen in combo2_ decides which bridge types combo1_ offers,
 * and Combo2_Click refills that list whenever the kind changes. Exit_Data loads the record into
 * the rows and has to set the kind, fill the list and choose the type in that order. Save_Data
 * writes the rows back at the same offsets from Base.
 */
#include "estimator/domains/sekkei/forms/data_sekkei_kjyoubu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "estimator/domains/sekkei/forms/sekkei_form_kit.h"
#include "estimator/domains/sekkei/sekkei_lists.h"
#include "platform/desktop/worked_figure.h"

namespace valkaro::sekkei {

namespace {

constexpr std::string_view Path[] = {Koku, Seke, "e7", "ae74"};
// The last two names are the neighbouring forms; Data_sekkei_kyaku names this form as its own
// first neighbour.
constexpr app::Data_Form_Spec Spec =
    Facility_Spec("Data_sekkei_kjyoubu", "橋梁設計　コンクリート上部工・鋼橋上部工", "ae74", Path,
                  "Data_sekkei_kase_hasi", "Data_sekkei_kyaku", app::Load_Order::Size_Exit_Mark);

constexpr std::string_view Row_Captions[] = {"１）上部工", "２）上部工", "３）上部工", "４）上部工",
                                             "５）上部工"};

// The first value of row r (0-based): 17 (r + 1) − 16.
constexpr std::size_t Base(std::size_t r) { return 17 * (r + 1) - 16; }

}  // namespace

Data_sekkei_kjyoubu::Data_sekkei_kjyoubu(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    auto* grid = new QGridLayout(b);
    for (int r = 0; r < 5; ++r) {
        QGroupBox* f = Make_Frame(b, Element_Name("Frame1", r).toStdString(), "");
        auto* fg = new QGridLayout(f);
        check1_.push_back(Make_Check(f, "Check1", r, Row_Captions[r]));
        combo2_.push_back(Make_Combo(f, "Combo2", r));
        Fill_List(combo2_.back(), Superstructure_Kind_List);
        // Left without entries here: its list depends on the kind and is filled by Combo2_Click.
        combo1_.push_back(Make_Combo(f, "Combo1", r));
        text1_.push_back(Make_Number(f, "Text1", r));
        text2_.push_back(Make_Number(f, "Text2", r));
        check3_.push_back(Make_Check(f, "Check3", r, "予備設計無し"));
        check4_.push_back(Make_Check(f, "Check4", r, "斜　橋"));
        check5_.push_back(Make_Check(f, "Check5", r, "バチ形橋"));
        check6_.push_back(Make_Check(f, "Check6", r, "曲線橋"));
        check7_.push_back(Make_Check(f, "Check7", r, "径間が変化"));
        check8_.push_back(Make_Check(f, "Check8", r, "1.類似構造物　橋長(m)"));
        text3_.push_back(Make_Number(f, "Text3", r));
        check9_.push_back(Make_Check(f, "Check9", r, "2.類似構造物　橋長(m)"));
        text4_.push_back(Make_Number(f, "Text4", r));
        check10_.push_back(Make_Check(f, "Check10", r, "標準設計を使用"));
        text5_.push_back(Make_Number(f, "Text5", r));
        // The record has no place for a rate typed here and no calculation reads one: the box shows only.
        platform::Takes_No_Typing(text5_.back());
        fg->addWidget(check1_.back(), 0, 0);
        fg->addWidget(Make_Label(f, "上部工種類"), 0, 1);
        fg->addWidget(combo2_.back(), 0, 2);
        fg->addWidget(Make_Label(f, "橋　　種　　類"), 0, 3);
        fg->addWidget(combo1_.back(), 0, 4, 1, 4);
        fg->addWidget(Make_Label(f, "橋長"), 1, 1);
        auto* length = new QHBoxLayout;
        length->addWidget(text1_.back());
        length->addWidget(Make_Label(f, "（ｍ）"));
        fg->addLayout(length, 1, 2);
        fg->addWidget(Make_Label(f, "径間数"), 1, 3);
        fg->addWidget(text2_.back(), 1, 4);
        fg->addWidget(check3_.back(), 2, 1);
        fg->addWidget(check4_.back(), 2, 2);
        fg->addWidget(check5_.back(), 2, 3);
        fg->addWidget(check6_.back(), 2, 4);
        fg->addWidget(check7_.back(), 2, 5);
        fg->addWidget(check8_.back(), 3, 1, 1, 2);
        fg->addWidget(text3_.back(), 3, 3);
        fg->addWidget(check9_.back(), 3, 4, 1, 2);
        fg->addWidget(text4_.back(), 3, 6);
        fg->addWidget(check10_.back(), 1, 5);
        fg->addWidget(Make_Label(f, "技術経費率（％）"), 1, 6);
        fg->addWidget(text5_.back(), 1, 7);
        grid->addWidget(f, r, 0);
        // Connected only after the kind list has been filled, so that filling it does not run
        // Combo2_Click. The row is captured by value because the loop variable is gone by the time
        // the user makes a choice.
        connect(combo2_.back(), &QComboBox::currentIndexChanged, this, [this, r] { Combo2_Click(r); });
    }
    grid->addWidget(Button_Bar(), 5, 0, Qt::AlignLeft);
    grid->setRowStretch(6, 1);
    grid->setColumnStretch(1, 1);

    // Row by row, four boxes each. The rate box text5_ is left out, as nothing can be typed in it.
    std::vector<QLineEdit*> order;
    for (int r = 0; r < 5; ++r)
        for (QLineEdit* box : {text1_[r], text2_[r], text3_[r], text4_[r]}) order.push_back(box);
    Set_Entry_Order(order);
}

void Data_sekkei_kjyoubu::Combo2_Click(int row) {
    QComboBox* types = combo1_[static_cast<std::size_t>(row)];
    // The old entries have to go first, or the new kind's types would be added behind those of the
    // other kind.
    types->clear();
    // Index 0 is concrete; any other index, and also -1 for no kind chosen, brings the steel list.
    if (combo2_[static_cast<std::size_t>(row)]->currentIndex() == 0)
        Fill_List(types, Concrete_Bridge_List);
    else
        Fill_List(types, Steel_Bridge_List);
    Set_List_Index(types, -1);  // no type, and no position kept from before
}

void Data_sekkei_kjyoubu::Save_Data() {
    auto& k = g_.SEKI_KJYOUBU;
    for (std::size_t r = 0; r < 5; ++r) {
        const std::size_t v = Base(r);
        k.I1[r + 1] = Check_Value(check1_[r]);
        k.D1[v] = List_Index(combo2_[r]);
        // The stored type is a position in the list of the kind stored just before it, so the
        // number means nothing without that kind.
        k.D1[v + 1] = List_Index(combo1_[r]);
        k.D1[v + 2] = Text_Number(text1_[r]);
        k.D1[v + 3] = Check_Value(check3_[r]);
        k.D1[v + 4] = Check_Value(check4_[r]);
        k.D1[v + 5] = Check_Value(check5_[r]);
        k.D1[v + 6] = Check_Value(check6_[r]);
        k.D1[v + 7] = Check_Value(check7_[r]);
        // The offsets do not follow the screen: the number of spans, shown beside the length, is
        // stored at offset 8, behind the five ticks at 3 to 7.
        k.D1[v + 8] = Text_Number(text2_[r]);
        k.D1[v + 9] = Check_Value(check8_[r]);
        k.D1[v + 10] = Check_Value(check9_[r]);
        // The two similar-structure lengths follow their two ticks as a pair: ticks at 9 and 10,
        // lengths at 11 and 12. In the second row, where v = 18, the first length is D1[29].
        k.D1[v + 11] = Text_Number(text3_[r]);
        k.D1[v + 12] = Text_Number(text4_[r]);
        k.D1[v + 13] = Check_Value(check10_[r]);
    }
}

void Data_sekkei_kjyoubu::Exit_Data() {
    const auto& k = g_.SEKI_KJYOUBU;
    // In a record nothing was stored in yet (a new project's) an unticked row keeps its controls empty.
    const bool as_held = !Holds_Nothing(k.I1, k.D1);
    for (std::size_t r = 0; r < 5; ++r) {
        // A stored 0 leaves the box as it is, so the loading counts on boxes that start unticked;
        // the same holds for the ticks at the end of the loop.
        if (k.I1[r + 1] != 0) check1_[r]->setChecked(true);
        if (!as_held && k.I1[r + 1] != 1) continue;
        const std::size_t v = Base(r);
        // The kind's list is filled even when the stored kind is the one shown already.
        Set_List_Index(combo2_[r], k.D1[v]);
        Combo2_Click(static_cast<int>(r));
        // Must come after Combo2_Click, which empties the type list and ends with nothing chosen;
        // set any earlier, the stored type would be lost.
        Set_List_Index(combo1_[r], k.D1[v + 1]);
        // A ticked row shows its figures, 0 too; an unticked one what it holds above 0, and its lists and
        // ticks, so that leaving the form keeps them.
        const auto show = [&](QLineEdit* box, double element) {
            // A stored length of 0 thus appears as a figure in a ticked row, but is not shown in
            // an unticked one.
            if (k.I1[r + 1] == 1)
                box->setText(Number_Text(element));
            else
                Show_Positive(box, element);
        };
        show(text1_[r], k.D1[v + 2]);
        show(text2_[r], k.D1[v + 8]);
        show(text3_[r], k.D1[v + 11]);
        show(text4_[r], k.D1[v + 12]);
        // Each box is paired with its offset in the row. The gaps at 8, 11 and 12 are the figures
        // shown above, which are no ticks.
        for (auto [box, offset] : {std::pair{check3_[r], 3}, {check4_[r], 4}, {check5_[r], 5}, {check6_[r], 6},
                                   {check7_[r], 7}, {check8_[r], 9}, {check9_[r], 10}, {check10_[r], 13}})
            if (k.D1[v + static_cast<std::size_t>(offset)] != 0) box->setChecked(true);
    }
}

}  // namespace valkaro::sekkei
