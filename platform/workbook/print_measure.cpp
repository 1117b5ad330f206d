/*
 * Works out the printed geometry of a sheet in points: paper, printable box, print area, scale,
 * and how far a text runs over its neighbours. Page_Scale sets the columns and rows of the print
 * area against the printable box. For overflowing text, Spill_Of gives the direction and
 * Spill_Span the columns, asking Merge_Index which cells are merged. Merge_Index copies the ranges
 * when it is built, so it must be built again after the merges of the sheet change, and pointers
 * from Find last no longer than the index.
 */
#include "platform/workbook/print_measure.h"

#include <algorithm>

#include "platform/workbook/paper.h"

namespace workbook {

Points_Size Paper_Of_Page(const Page_Setup& page) {
    // An unknown code falls back to A4. The fallback is evaluated on every call, even when the
    // code is known.
    const Paper paper = Paper_Of_Code(page.paper_size).value_or(*Paper_Of_Code(9));
    // 25.4 mm make 72 points, so 210 mm become about 595.3.
    Points_Size size{paper.width_mm * 72 / 25.4, paper.height_mm * 72 / 25.4};
    if (page.orientation == Orientation::Landscape) std::swap(size.width, size.height);
    return size;
}

Points_Size Printable_Of_Page(const Page_Setup& page) {
    const Points_Size paper = Paper_Of_Page(page);
    // Margins are in inches, 72 points each. The floor of 36 points keeps the box positive when
    // the margins use up the paper.
    return {std::max(36.0, paper.width - (page.margin_left + page.margin_right) * 72),
            std::max(36.0, paper.height - (page.margin_top + page.margin_bottom) * 72)};
}

double Printed_Row_Height(const Sheet& sheet, int row) {
    auto it = sheet.Rows().find(row);
    if (it != sheet.Rows().end() && it->second.hidden) return 0;
    return sheet.Row_Height(row);
}

Range Print_Area_Of(const Sheet& sheet) {
    if (sheet.Page().print_area) return *sheet.Page().print_area;
    // A sheet with nothing used still yields one cell, so callers get a valid range.
    return sheet.Used_Range().value_or(Range{1, 1, 1, 1});
}

double Page_Scale(const Sheet& sheet) {
    const Page_Setup& page = sheet.Page();
    if (!page.fit_width && !page.fit_height) return page.scale / 100.0;
    const Range area = Print_Area_Of(sheet);
    double width = 0, height = 0;
    if (page.fit_width)
        for (int c = area.first_col; c <= area.last_col; ++c) width += sheet.Column_Points(c);
    if (page.fit_height)
        for (int r = area.first_row; r <= area.last_row; ++r) height += Printed_Row_Height(sheet, r);
    const Points_Size printable = Printable_Of_Page(page);
    // Starting from 1 means fitting only shrinks. Columns of 1000 points on one page of 500 give
    // 0.5, and the smaller of the two directions wins; a fit of 0 leaves its direction free.
    double scale = 1;
    if (page.fit_width && width > 0) scale = std::min(scale, printable.width * page.fit_width / width);
    if (page.fit_height && height > 0) scale = std::min(scale, printable.height * page.fit_height / height);
    return std::max(0.1, scale);
}

Merge_Index::Merge_Index(const Sheet& sheet) : Merge_Index(sheet, 1, Max_Row) {}

Merge_Index::Merge_Index(const Sheet& sheet, int first_row, int last_row) {
    for (const Range& merge : sheet.Merges())
        if (merge.last_row >= first_row && merge.first_row <= last_row) merges_.push_back(merge);
    // Each row lists the positions in merges_ of the ranges crossing it, sorted below by first
    // column for the binary search in Find. Rows outside the requested band get no entry, so Find
    // reports no merge there.
    for (std::size_t i = 0; i < merges_.size(); ++i)
        for (int r = std::max(first_row, merges_[i].first_row); r <= std::min(last_row, merges_[i].last_row);
             ++r)
            rows_[r].push_back(i);
    for (auto& [row, crossing] : rows_)
        std::sort(crossing.begin(), crossing.end(),
                  [&](std::size_t a, std::size_t b) { return merges_[a].first_col < merges_[b].first_col; });
}

const Range* Merge_Index::Find(int row, int col) const {
    const auto found = rows_.find(row);
    if (found == rows_.end()) return nullptr;
    const std::vector<std::size_t>& crossing = found->second;
    // The last range beginning at or left of the column; merged ranges do not overlap.
    auto after = std::upper_bound(crossing.begin(), crossing.end(), col,
                                  [&](int c, std::size_t m) { return c < merges_[m].first_col; });
    if (after == crossing.begin()) return nullptr;
    const Range& merge = merges_[*std::prev(after)];
    // The range found may end before the column or lie wholly to its left, so it still has to be
    // checked.
    return merge.Contains(row, col) ? &merge : nullptr;
}

Range Merge_Index::Box(int row, int col) const {
    const Range* merge = Find(row, col);
    return merge ? *merge : Range{row, col, row, col};
}

Spill Spill_Of(const Style& style, const Value& value) {
    // Only text spills; wrapped or shrunk text stays in its own cell.
    if (!value.Is_Text() || style.wrap || style.shrink_to_fit) return Spill::None;
    switch (style.h_align) {
        case H_Align::General:
        case H_Align::Left:
            return Spill::Right;
        case H_Align::Right:
            return Spill::Left;
        case H_Align::Center:
        case H_Align::Center_Continuous:
            return Spill::Both;
        default:
            return Spill::None;
    }
}

Column_Span Spill_Span(const Sheet& sheet, const Merge_Index& merges, const Range& area, int row, int col,
                       Spill spill) {
    // A neighbour a text may spill over: it holds nothing and is not merged.
    auto open = [&](int c) {
        const Cell* cell = sheet.Find_Cell(row, c);
        // A formula blocks the spill even when its result is empty.
        if (cell && (!cell->value.Is_Empty() || cell->Has_Formula())) return false;
        return !merges.Find(row, c);
    };
    // The span starts as the cell itself and grows a column at a time until the first blocked
    // neighbour or the edge of the area.
    Column_Span span{col, col};
    if (spill == Spill::Right || spill == Spill::Both)
        while (span.last_col < area.last_col && open(span.last_col + 1)) ++span.last_col;
    if (spill == Spill::Left || spill == Spill::Both)
        while (span.first_col > area.first_col && open(span.first_col - 1)) --span.first_col;
    return span;
}

}  // namespace workbook
