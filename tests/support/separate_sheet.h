// The sheet 内訳書 of a built estimate workbook read back page by page, as an estimator reads it printed: the
// entries of each page of the form, its closing cells, and every cell written where the form has no place
// for it. For the tests of the design table on the separate sheet.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/workbook/cell_ref.h"
#include "platform/workbook/print_measure.h"
#include "platform/workbook/workbook.h"

namespace test_support {

// The form of 内訳書 as the template draws it: pages of 60 rows, the heading in rows 6-8 (the unit prices of
// the classes in row 8), fifteen entries of two rows from row 9 of a page, and the rows of its closing lines.
struct Separate_Rows {
    static constexpr int Page_Rows = 60;
    static constexpr int Heading_Top = 6, Prices = 8, Classes = 7;  // C to I
    static constexpr int First_Entry = 9, Entries = 15;
    static constexpr int Carried = 39, Labour_Total = 40, Overheads = 43, Technical = 45;
    static constexpr int Expense_Head = 48, First_Expense = 49, Expenses = 7, Total = 56;
    // Sheet row of `row` of page `page` (from 1).
    static int Row(int page, int row) { return (page - 1) * Page_Rows + row; }
};

// One entry of two rows: a row's name and an item's quantity above, the item's or line's name, unit, amount
// and reference below. A name over more rows is read where it ends: the name on the lower row, a row's name
// right above it.
struct Separate_Entry {
    int row = 0;  // the upper row
    std::string heading;
    workbook::Value qty;
    std::string name, unit, ref;
    workbook::Value amount;
};

struct Separate_Page {
    // C to I of the heading, each column's text where a heading cell starts ("" in a column another cell
    // covers), the unit prices in row 8, and the most of those columns one heading cell covers.
    std::vector<std::string> heading;
    std::vector<workbook::Value> prices;
    int widest_heading = 0;
    std::vector<Separate_Entry> entries;
    std::string carried_label;
    workbook::Value carried, labour_total, overhead_rate, overheads, technical_rate, technical;
    std::vector<std::pair<std::string, double>> expenses;
    std::string total_label;
    workbook::Value total;
};

struct Separate_Read {
    std::vector<Separate_Page> pages;  // the pages the print shows
    std::vector<std::string> strays;   // "K43 text": cells where the form has no place for them
    std::vector<std::string> totals;   // "K56": the cells beside a 合　　計
};

// The merged range that covers a cell, or the cell alone.
inline workbook::Range Cell_Box(const workbook::Sheet& sheet, int row, int col) {
    return workbook::Merge_Index(sheet, row, row).Box(row, col);
}

inline Separate_Read Read_Separate_Sheet(workbook::Sheet& sheet) {
    using F = Separate_Rows;
    Separate_Read read;
    const auto& area = sheet.Page().print_area;
    const int last = area ? area->last_row : 0;
    const int pages = last / F::Page_Rows;
    for (int page = 1; page <= pages; ++page) {
        auto at = [page](int row) { return F::Row(page, row); };
        auto text = [&](int row, int col) { return workbook::Value_Text(sheet.Get_Value(at(row), col)); };
        Separate_Page p;
        for (int col = 3; col < 3 + F::Classes; ++col) {
            const workbook::Range box = Cell_Box(sheet, at(F::Heading_Top), col);
            const bool starts = box.first_col == col && box.first_row == at(F::Heading_Top);
            p.heading.push_back(starts ? text(F::Heading_Top, col) : "");
            p.prices.push_back(sheet.Get_Value(at(F::Prices), col));
            p.widest_heading = std::max(
                p.widest_heading, std::min(box.last_col, 2 + F::Classes) - std::max(box.first_col, 3) + 1);
        }
        for (int row = F::First_Entry; row < F::First_Entry + 2 * F::Entries; row += 2) {
            Separate_Entry e;
            e.row = at(row);
            const workbook::Range name = Cell_Box(sheet, at(row + 1), 1), above = Cell_Box(sheet, at(row), 1);
            e.name = workbook::Value_Text(sheet.Get_Value(name.first_row, 1));
            if (above.first_row != name.first_row)
                e.heading = workbook::Value_Text(sheet.Get_Value(above.first_row, 1));
            e.qty = sheet.Get_Value(at(row), 2);
            e.unit = text(row + 1, 2);
            e.ref = text(row + 1, 11);
            e.amount = sheet.Get_Value(at(row + 1), 10);
            if (!e.heading.empty() || !e.name.empty()) p.entries.push_back(e);
        }
        p.carried_label = text(F::Carried, 1);
        p.carried = sheet.Get_Value(at(F::Carried), 10);
        p.labour_total = sheet.Get_Value(at(F::Labour_Total), 10);
        p.overhead_rate = sheet.Get_Value(at(F::Overheads), 6);
        p.overheads = sheet.Get_Value(at(F::Overheads), 10);
        p.technical_rate = sheet.Get_Value(at(F::Technical), 6);
        p.technical = sheet.Get_Value(at(F::Technical), 10);
        for (int row = F::First_Expense; row < F::First_Expense + F::Expenses; ++row)
            if (!text(row, 1).empty())
                p.expenses.emplace_back(text(row, 1), sheet.Get_Value(at(row), 11).number);
        p.total_label = text(F::Total, 1);
        p.total = sheet.Get_Value(at(F::Total), 11);
        read.pages.push_back(std::move(p));
    }
    // The places of the form: its heading, the entries, and in each column the closing cells.
    auto placed = [](int row, int col) {
        if (row < F::First_Entry + 2 * F::Entries) return true;
        if (row == F::Carried || row == F::Labour_Total) return col == 1 || col == 10;
        if (row == F::Overheads || row == F::Technical) return col == 1 || col == 4 || col == 6 || col == 10;
        if (row == F::Expense_Head) return col == 1;
        if (row >= F::First_Expense && row <= F::Total) return col == 1 || col == 11;
        return false;
    };
    for (const auto& [row, line] : sheet.Rows())
        for (const auto& [col, cell] : line.cells) {
            const std::string content = sheet.Get_Formula(row, col);
            if (content.empty()) continue;
            if (workbook::Value_Text(sheet.Get_Value(row, col)) == "合　　計")
                read.totals.push_back(workbook::Cell_Name(row, 11));
            if (row > last || !placed((row - 1) % F::Page_Rows + 1, col))
                read.strays.push_back(workbook::Cell_Name(row, col) + " " + content);
        }
    return read;
}

}  // namespace test_support
