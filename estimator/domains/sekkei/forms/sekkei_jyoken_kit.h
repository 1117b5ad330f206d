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

#include "common/numbers.h"
#include "estimator/app/data_entry_form.h"
#include "estimator/project/job_name.h"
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

// The controls both forms read and fill.
struct Conditions_Controls {
    const Conditions_Boxes& text1;
    const std::array<QCheckBox*, 4>& check1;
    QCheckBox* rank_sum;   // never shown
    QCheckBox* auto_rate;  // the technical-expense rate taken automatically
    QCheckBox* printing;   // printing and binding
    QComboBox* contractor;
    QComboBox* table_set;
};
// Where the meetings check and count are kept in the record's second number array: the general form
// keeps them at 3 and 4, the agricultural form beside them at 9 and 8.
struct Meeting_Elements {
    std::size_t flag;
    std::size_t count;
};

// Stores the form into the conditions record; a typed job title goes to every job title of the block, and
// the table set chosen serves surveying and design alike.
template <class Block>
void Store_Conditions(Block& g, const Conditions_Controls& c, Meeting_Elements meetings) {
    using F = app::Data_Entry_Form;
    auto& r = g.SEKI_JYOKEN_1;
    r.D1[1] = F::Check_Value(c.check1[2]);
    r.D1[3] = F::Check_Value(c.check1[0]);
    r.D1[4] = F::Check_Value(c.check1[1]);
    r.D1[2] = F::Text_Number(c.text1[2]);
    r.D1[5] = F::Text_Number(c.text1[1]);
    Store_Job_Name(g, r.Job_Title, c.text1[0]->text().toStdString());
    Store_Extra_Items(r, c.text1);
    r.D2[1] = F::List_Index(c.contractor);
    r.D2[2] = F::Text_Number(c.text1[7]);
    r.D2[meetings.flag] = F::Check_Value(c.check1[3]);
    r.D2[meetings.count] = F::Text_Number(c.text1[8]);
    const double set = F::List_Index(c.table_set);
    g.JYOKEN.Store_Table_Set_Choice(set);
    r.D2[5] = set;
    r.D2[6] = F::Check_Value(c.rank_sum);
    r.D2[7] = F::Check_Value(c.auto_rate);
    r.D2[10] = F::Check_Value(c.printing);
}

// Shows the conditions record; the rate of a `stored` record as it holds it, 0 too, and of a new one the
// starting "20" in its box when it holds none.
template <class Record>
void Show_Conditions(const Record& r, const Conditions_Controls& c, Meeting_Elements meetings, bool stored) {
    using F = app::Data_Entry_Form;
    F::Set_Check(c.check1[2], r.D1[1]);
    F::Set_Check(c.check1[0], r.D1[3]);
    F::Set_Check(c.check1[1], r.D1[4]);
    F::Show_Positive(c.text1[2], r.D1[2]);
    F::Show_Positive(c.text1[1], r.D1[5]);
    c.text1[0]->setText(QString::fromStdString(r.Job_Title));
    Show_Extra_Items(r, c.text1);
    F::Set_List_Index(c.contractor, r.D2[1]);
    F::Show_Figure(c.text1[7], r.D2[2], stored);
    F::Set_Check(c.check1[3], r.D2[meetings.flag]);
    F::Show_Positive(c.text1[8], r.D2[meetings.count]);
    F::Set_List_Index(c.table_set, r.D2[5]);
    F::Set_Check(c.rank_sum, r.D2[6]);
    F::Set_Check(c.auto_rate, r.D2[7]);
    F::Set_Check(c.printing, r.D2[10]);
}

}  // namespace valkaro::sekkei
