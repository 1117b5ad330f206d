/*
 * Builds the page of the five basic-planning items and moves their figures to and from
 * GESUI_KIHON. One table of captions and starting rates drives the constructor, and three small
 * index functions tell Save_Data and Exit_Data where an item's size, kind and rate lie in D1, so
 * the two cannot drift apart. The ticks are kept separately in I1, counted from 1.
 */
#include "estimator/domains/gesui/forms/data_gesui_kihon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "estimator/app/form_kit.h"
#include "estimator/domains/gesui/gesui_names.h"

namespace valkaro::gesui {

namespace {

using namespace app;

constexpr std::string_view Path[] = {"gesu", "ag2"};
constexpr Data_Form_Spec Spec{.form = "Data_gesui_kihon",
                              .caption = "下水道設計　基本計画",
                              .key = "ag2",
                              .tree_path = Path,
                              .next = "Data_gesui_jitusi",
                              .back = "Data_gesui_jyoken",
                              .buttons = Four_Buttons,
                              .narrow_width = 16000,
                              .save_before_unmark = true};

// Item k (0-based): its caption, size label and the rate its box starts with.
struct Kihon_Item {
    std::string_view caption;
    std::string_view size_label;
    std::string_view start_rate;
};
// The position in this table is the item's number everywhere: entry k belongs to Check1(k), to the
// tick I1[k + 1] and, from the second entry on, to Kihon_Kind_Lists[k - 1]. Reordering the entries
// would attach stored figures to other items.
constexpr std::array<Kihon_Item, 5> Items = {{
    {"１）基本概要", "行政人口(人)", "40"},
    {"２）全体計画", "対象面積(ha)", "40"},
    {"３）事業認可設計", "対象面積(ha)", "30"},
    {"４）都市計画決定図書作成", "対象面積(ha)", "20"},
    {"５）都市計画事業許認可申請図書作成", "対象面積(ha)", "20"},
}};

// Double elements of item k (0-based): size, kind (items 2 to 5) and rate.
constexpr int Size_Element(int k) {
    // Gives the odd elements 1, 3, 5, 7 and 9, with the kinds in the even ones between them.
    return 2 * k + 1;
}
constexpr int Kind_Element(int k) {
    // Gives 2, 4, 6 and 8 for k = 1 to 4. The first item has no kind, so callers test k >= 1
    // before using this.
    return 2 * k;
}
constexpr int Rate_Element(int k) {
    // Gives 10 to 14, directly after the last size at element 9.
    return 10 + k;
}

}  // namespace

Data_gesui_kihon::Data_gesui_kihon(Global_Block& g, QWidget* parent) : Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    auto* grid = new QGridLayout(b);
    grid->addWidget(Make_Label(b, "１．下水道設計　基本計画"), 0, 0, 1, 2);
    for (int k = 0; k < 5; ++k) {
        const Kihon_Item& item = Items[static_cast<std::size_t>(k)];
        QGroupBox* frame = Make_Frame(b, Element_Name("Frame1", k).toStdString(), "");
        auto* f = new QGridLayout(frame);
        int row = 0;
        check1_[static_cast<std::size_t>(k)] = Make_Check(frame, "Check1", k, item.caption);
        f->addWidget(Check1(k), row++, 0, 1, 3);
        // The first item has no list of kinds, so combo1_ has four entries and item k finds its
        // list at k - 1.
        if (k >= 1) {
            combo1_[static_cast<std::size_t>(k - 1)] =
                Make_Combo(frame, "Combo1", k - 1, Kihon_Kind_Lists[static_cast<std::size_t>(k - 1)]);
            f->addWidget(Make_Label(frame, "種　　　　類"), row, 0);
            f->addWidget(Combo1(k - 1), row++, 1, 1, 2);
        }
        text1_[static_cast<std::size_t>(k)] = Make_Text(frame, "Text1", k);
        text2_[static_cast<std::size_t>(k)] = Make_Text(frame, "Text2", k);
        Ime_Off(Text1(k));
        Ime_Off(Text2(k));
        Text2(k)->setText(Q(item.start_rate));
        f->addWidget(Make_Label(frame, item.size_label), row, 0);
        f->addWidget(Text1(k), row++, 1);
        f->addWidget(Make_Label(frame, "技術経費率"), row, 0);
        f->addWidget(Text2(k), row, 1);
        f->addWidget(Make_Label(frame, "(％)"), row++, 2);
        // Items 1 to 3 in the left column, 4 and 5 in the right.
        if (k < 3) {
            grid->addWidget(frame, 1 + k, 0);
        } else {
            grid->addWidget(frame, 1 + k - 3, 1);
        }
    }
    // The right column holds two frames, in rows 1 and 2, so the buttons take its free cell beside
    // the third frame on the left.
    grid->addWidget(Button_Bar(), 3, 1, Qt::AlignRight | Qt::AlignBottom);
    grid->setRowStretch(4, 1);

    std::vector<QLineEdit*> order;
    for (int k = 0; k < 5; ++k) {
        order.push_back(Text1(k));
        order.push_back(Text2(k));
    }
    Set_Entry_Order(order);
}

void Data_gesui_kihon::Save_Data() {
    auto& r = g_.GESUI_KIHON;
    for (int k = 0; k < 5; ++k) {
        r.I1[static_cast<std::size_t>(k + 1)] = Check_Value(Check1(k));
        r.D1[Size_Element(k)] = Text_Number(Text1(k));
        if (k >= 1) r.D1[Kind_Element(k)] = List_Index(Combo1(k - 1));
        r.D1[Rate_Element(k)] = Text_Number(Text2(k));
    }
}

void Data_gesui_kihon::Exit_Data() {
    const auto& r = g_.GESUI_KIHON;
    // Judged once for the whole record, not item by item: it decides how each unticked item below
    // is shown.
    const bool as_held = Shows_Stored(r.I1, r.D1);
    for (int k = 0; k < 5; ++k) {
        const bool ticked = r.I1[static_cast<std::size_t>(k + 1)] == 1;
        Set_Check(Check1(k), r.I1[static_cast<std::size_t>(k + 1)]);
        // A ticked item shows its figures, 0 too; an unticked one, where the record is a stored one, its list
        // and its figures, its rate's 0 too, so that leaving the form keeps them (a new project's unticked
        // item shows no kind and the boxes' own texts).
        if (k >= 1 && (ticked || as_held)) Set_List_Index(Combo1(k - 1), r.D1[Kind_Element(k)]);
        // Show_Figure gets as_held because a 0 in an unticked item has to be shown for a stored
        // record, while in a new project the starting rate set by the constructor stays.
        if (!ticked) {
            Show_Figure(Text1(k), r.D1[Size_Element(k)], as_held);
            Show_Figure(Text2(k), r.D1[Rate_Element(k)], as_held);
            continue;
        }
        Text1(k)->setText(Number_Text(r.D1[Size_Element(k)]));
        Text2(k)->setText(Number_Text(r.D1[Rate_Element(k)]));
    }
}

}  // namespace valkaro::gesui
