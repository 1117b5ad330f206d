/*
 * Builds the road design form, eight items with two rows each of terrain, lanes and length, and
 * moves them to and from the SEKI_DOU_1 record. The Items table drives everything: it ties each
 * item to its controls and record elements, and the constructor, Save_Data and Exit_Data all walk
 * it. First rows are kept in D1 and second rows in D2, at the same element numbers. The correction
 * buttons hand a row number to a separate dialog, which writes its flags into those same two
 * arrays.
 */
#include "estimator/domains/sekkei/forms/data_sekkei_douro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "estimator/domains/sekkei/forms/data_sekkei_douro_hosei.h"
#include "estimator/domains/sekkei/forms/sekkei_form_kit.h"
#include "estimator/domains/sekkei/sekkei_lists.h"

namespace valkaro::sekkei {

namespace {

constexpr std::string_view Path[] = {Koku, Seke, "ae2"};
constexpr app::Data_Form_Spec Spec =
    Design_Spec("Data_sekkei_douro", "道路設計", "ae2", Path, app::Load_Order::Size_Mark_Exit);

constexpr std::string_view Captions[] = {"1-1-1)道路概略設計（Ａ）", "1-1-2)道路概略設計（Ｂ）",
                                         "1-2-1)道路予備設計（Ａ）", "1-2-2)道路予備修正設計（Ａ）",
                                         "1-2-3)道路予備設計（Ｂ）", "1-2-4)道路予備修正設計（Ｂ）",
                                         "1-3-1)道路詳細設計（Ａ）", "1-3-2)道路詳細設計（Ｂ）"};

constexpr std::span<const std::string_view> None{};
// Each line gives the terrain list, lanes list, length box and help button, then the elements for
// terrain, lanes and length. The third item uses lists 2 and 3, box 2, help button 3 and elements
// 9, 10 and 11. Help button numbers do not follow item order: the seventh item has button 2. The
// elements skipped between items are taken by the correction flags, so 12 to 18 belong to the
// third item's dialog; keep this table in step with Corrections there.
constexpr Road_Item Items[] = {
    {0, -1, 0, 0, 1, -1, 2, Road_Outline_Terrain_List, None},
    {1, -1, 1, 1, 5, -1, 6, Road_Outline_Terrain_List, None},
    {2, 3, 2, 3, 9, 10, 11, Road_Preliminary_Terrain_List, Road_Preliminary_Lanes_List},
    {4, 5, 3, 4, 19, 20, 21, Road_Preliminary_Terrain_List, Road_Preliminary_Lanes_List},
    {6, 7, 4, 5, 29, 30, 31, Road_Preliminary_Terrain_List, Road_Preliminary_Lanes_List},
    {8, 9, 5, 6, 39, 40, 41, Road_Preliminary_Terrain_List, Road_Preliminary_Lanes_List},
    {10, 11, 6, 2, 49, 50, 51, Road_Detailed_Terrain_List, Road_Detailed_Lanes_List},
    {12, 13, 7, 7, 61, 62, 63, Road_Detailed_Terrain_List, Road_Detailed_Lanes_List},
};

}  // namespace

std::span<const Road_Item> Road_Items() {
    return Items;
}

Data_sekkei_douro::Data_sekkei_douro(Global_Block& g, QWidget* parent)
    : app::Data_Form_Protocol(g, Spec, parent) {
    QWidget* b = Body();
    // The lists and boxes are made before any frame exists, because the table refers to them by
    // index; the item loop below then moves each one into its item's frame.
    for (int row = 0; row < 2; ++row) {
        const char* list_name = row == 0 ? "Combo1" : "Combo2";
        const char* box_name = row == 0 ? "Text1" : "Text2";
        for (int i = 0; i < 14; ++i) combo_[row][static_cast<std::size_t>(i)] = Make_Combo(b, list_name, i);
        for (int i = 0; i < 8; ++i) text_[row][static_cast<std::size_t>(i)] = Make_Number(b, box_name, i);
    }
    for (int i = 0; i < 16; ++i) {
        command3_[static_cast<std::size_t>(i)] =
            Make_Button(b, Element_Name("Command3", i).toStdString(), "補正");
        // The index is captured by value, so each button keeps its own row number after the loop
        // has moved on.
        connect(Command3(i), &QPushButton::clicked, this, [this, i] { Command3_Click(i); });
    }

    auto* grid = new QGridLayout(b);
    grid->addWidget(Make_Label(b, "１．道路設計業務"), 0, 0, 1, 2);
    for (int k = 0; k < 8; ++k) {
        const Road_Item& item = Items[k];
        // The lists are filled as the form loads, in the order of the item's kind of design.
        for (int row = 0; row < 2; ++row) {
            Fill_List(combo_[row][static_cast<std::size_t>(item.terrain_list)], item.terrain_entries);
            // The first two items have no lanes list. Their -1 cast to std::size_t would become a
            // huge index, so the places that use lanes_list test it first.
            if (item.lanes_list >= 0)
                Fill_List(combo_[row][static_cast<std::size_t>(item.lanes_list)], item.lanes_entries);
        }
        QGroupBox* frame = Make_Frame(b, Element_Name("Frame1", k).toStdString(), "");
        auto* fg = new QGridLayout(frame);
        check1_[static_cast<std::size_t>(k)] = Make_Check(frame, "Check1", k, Captions[k]);
        fg->addWidget(Check1(k), 0, 0, 1, 4);
        const bool lanes = item.lanes_list >= 0;
        QPushButton* help =
            Make_Button(frame, Element_Name("Command2", item.help_button).toStdString(), "地形");
        command2_[static_cast<std::size_t>(item.help_button)] = help;
        connect(help, &QPushButton::clicked, this, [this] { Show_Window("Help_sekkei_douro_tikei"); });
        // The heading's word 地形 lies under the button.
        fg->addWidget(help, 1, 0);
        if (lanes) fg->addWidget(Make_Label(frame, "車線数"), 1, 1);
        fg->addWidget(Make_Label(frame, "延長ｋｍ"), 1, 2);
        for (int row = 0; row < 2; ++row) {
            QComboBox* terrain = combo_[row][static_cast<std::size_t>(item.terrain_list)];
            terrain->setParent(frame);
            fg->addWidget(terrain, 2 + row, 0);
            if (lanes) {
                QComboBox* l = combo_[row][static_cast<std::size_t>(item.lanes_list)];
                l->setParent(frame);
                fg->addWidget(l, 2 + row, 1);
            }
            QLineEdit* length = Text(row, item.length_box);
            length->setParent(frame);
            fg->addWidget(length, 2 + row, 2);
            // Buttons are numbered two per item: the fourth item (k = 3) has 6 for its first row
            // and 7 for its second. The dialog reverses this, 7 / 2 giving item 3 and 7 % 2 giving
            // the second row.
            QPushButton* correction = Command3(2 * k + row);
            correction->setParent(frame);
            fg->addWidget(correction, 2 + row, 3);
        }
        // Left column items 1, 3, 5, 7; right column 2, 4, 6, 8.
        grid->addWidget(frame, 1 + k / 2, k % 2);
    }
    grid->setRowStretch(5, 1);

    std::vector<QLineEdit*> order;
    for (int i = 0; i < 8; ++i) order.push_back(Text(0, i));
    Set_Entry_Order(order);
}

void Data_sekkei_douro::Command3_Click(int index) {
    // Set before the window is shown, because the dialog's constructor reads its row from here.
    g_.Road_Correction_Row = static_cast<std::int16_t>(index);
    Show_Window("Data_sekkei_douro_hosei");
    // A dialog already open shows the new row (its unsaved ticks go, as on Cancel).
    if (Data_sekkei_douro_hosei* d = Data_sekkei_douro_hosei::Open_Instance()) d->Load_Row(index);
}

// Writes both rows of every item, ticked or not. It touches only the elements named in the table,
// so the correction flags lying between them in D1 and D2 keep what the dialog stored.
void Data_sekkei_douro::Save_Data() {
    auto& r = g_.SEKI_DOU_1;
    for (int k = 0; k < 8; ++k) {
        const Road_Item& item = Items[k];
        r.I1[static_cast<std::size_t>(k + 1)] = Check_Value(Check1(k));
        for (int row = 0; row < 2; ++row) {
            auto& e = row == 0 ? r.D1 : r.D2;
            // Stored as a position in the list, not as text, so reordering a list's entries would
            // change the meaning of saved records.
            e[static_cast<std::size_t>(item.terrain_element)] =
                List_Index(combo_[row][static_cast<std::size_t>(item.terrain_list)]);
            if (item.lanes_list >= 0)
                e[static_cast<std::size_t>(item.lanes_element)] =
                    List_Index(combo_[row][static_cast<std::size_t>(item.lanes_list)]);
            e[static_cast<std::size_t>(item.length_element)] = Text_Number(Text(row, item.length_box));
        }
    }
}

void Data_sekkei_douro::Exit_Data() {
    const auto& r = g_.SEKI_DOU_1;
    // In a record that holds anything an unticked item shows what it holds too, so that leaving the form
    // keeps it; in one nothing was stored in yet (a new project's) it keeps its controls empty.
    const bool as_held = !Holds_Nothing(r.I1, r.D1, r.D2);
    for (int k = 0; k < 8; ++k) {
        const Road_Item& item = Items[k];
        Set_Check(Check1(k), r.I1[static_cast<std::size_t>(k + 1)]);
        // The tick has already been set at this point, so only the two rows are passed over. Since
        // Save_Data writes every item, skipping one in a record that does hold data would let its
        // empty controls overwrite the stored values.
        if (!as_held && r.I1[static_cast<std::size_t>(k + 1)] != 1) continue;
        for (int row = 0; row < 2; ++row) {
            const auto& e = row == 0 ? r.D1 : r.D2;
            Set_List_Index(combo_[row][static_cast<std::size_t>(item.terrain_list)],
                           e[static_cast<std::size_t>(item.terrain_element)]);
            if (item.lanes_list >= 0)
                Set_List_Index(combo_[row][static_cast<std::size_t>(item.lanes_list)],
                               e[static_cast<std::size_t>(item.lanes_element)]);
            Show_Positive(Text(row, item.length_box), e[static_cast<std::size_t>(item.length_element)]);
        }
    }
}

}  // namespace valkaro::sekkei
