// What the general and the agricultural design conditions forms share: the same thirteen text boxes in the
// same Enter order, and the four extra items (two under direct labour, two under direct expenses) with
// their amounts, laid out and stored alike. Header only, so that the agricultural forms need no link to
// the general design forms.
#pragma once

#include <QGridLayout>
#include <QLineEdit>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/desktop/heading_grid.h"

namespace valkaro::sekkei {

using Conditions_Boxes = std::array<QLineEdit*, 13>;

// The Enter (and Tab) order of the text boxes.
inline std::vector<QLineEdit*> Conditions_Entry_Order(const Conditions_Boxes& text1) {
    constexpr int Order[] = {0, 7, 8, 2, 3, 4, 5, 6, 9, 10, 11, 12};
    std::vector<QLineEdit*> order;
    for (int i : Order) order.push_back(text1[static_cast<std::size_t>(i)]);
    return order;
}

// The extra items as typed: box -> String of the first (S1) or the second (S2) array.
struct Conditions_Extra_Box {
    int box;
    bool second;
    int element;
};
inline constexpr Conditions_Extra_Box Conditions_Extra_Boxes[] = {{3, false, 1}, {4, false, 2}, {5, false, 3},
                                                                  {6, false, 4}, {9, true, 1},  {10, true, 2},
                                                                  {11, true, 3}, {12, true, 4}};

// Lays the two blocks of two extra items from `row` on, each under its name and amount headings; returns
// the row below them.
inline int Lay_Extra_Items(QGridLayout& grid, int row, const Conditions_Boxes& text1) {
    const char* Blocks[] = {"直接人件費等", "直接経費等"};
    const int First_Box[] = {3, 9};
    for (int block = 0; block < 2; ++block) {
        const int heading_row = row++;
        for (int pair = 0; pair < 2; ++pair, ++row) {
            grid.addWidget(text1[static_cast<std::size_t>(First_Box[block] + 2 * pair)], row, 1);
            grid.addWidget(text1[static_cast<std::size_t>(First_Box[block] + 2 * pair + 1)], row, 2);
        }
        platform::Head_Columns(grid, heading_row, 0, {Blocks[block], "", "金額（円）"});
    }
    return row;
}

// Stores the extra items as typed into the conditions record.
template <class Record>
void Store_Extra_Items(Record& r, const Conditions_Boxes& text1) {
    for (const Conditions_Extra_Box& e : Conditions_Extra_Boxes)
        (e.second ? r.S2 : r.S1)[static_cast<std::size_t>(e.element)] =
            text1[static_cast<std::size_t>(e.box)]->text().toStdString();
}

// Shows the record's extra items; an empty one leaves its box as it is.
template <class Record>
void Show_Extra_Items(const Record& r, const Conditions_Boxes& text1) {
    for (const Conditions_Extra_Box& e : Conditions_Extra_Boxes) {
        const std::string& s = (e.second ? r.S2 : r.S1)[static_cast<std::size_t>(e.element)];
        if (!s.empty()) text1[static_cast<std::size_t>(e.box)]->setText(QString::fromStdString(s));
    }
}

}  // namespace valkaro::sekkei
