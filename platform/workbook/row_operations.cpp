// Row insert, row-block copy, row delete and range paste, with the reference updates of the spreadsheet.
#include <algorithm>

#include "platform/workbook/workbook.h"

namespace workbook {

namespace {

// Both ends are inclusive, so one row is passed as first == last, and an empty or reversed block
// is refused.
bool Valid_Rows(int first, int last) {
    return first >= 1 && last >= first && last <= Max_Row;
}

Status Bad_Rows(int first, int last) {
    return Status::Fail("行の指定が正しくありません: " + std::to_string(first) + ":" + std::to_string(last));
}

// A range moved for an insertion; nothing when it is pushed off the sheet.
std::optional<Range> Range_For_Insert(Range r, int at, int count) {
    // Each end moves by itself, so a range across the insertion grows and one at or below it moves
    // whole. With `at` 5 and `count` 2, rows 3-6 become 3-8 and rows 5-6 become 7-8.
    if (r.first_row >= at) r.first_row += count;
    if (r.last_row >= at) r.last_row += count;
    // A range pushed only partly past the last row is dropped whole, not cut.
    if (r.last_row > Max_Row) return std::nullopt;
    return r;
}

// A range after rows first..last are deleted; nothing when all its rows are gone.
std::optional<Range> Range_For_Delete(Range r, int first, int last) {
    int count = last - first + 1;
    if (r.first_row >= first && r.last_row <= last) return std::nullopt;
    // Some row survives here. An end inside the deleted block closes up to the block's edge:
    // deleting 4-6 turns rows 2-5 into 2-3 and rows 5-9 into 4-6.
    r.first_row = r.first_row < first ? r.first_row : (r.first_row > last ? r.first_row - count : first);
    r.last_row = r.last_row < first ? r.last_row : (r.last_row > last ? r.last_row - count : first - 1);
    return r;
}

// `reach`, when given, receives the largest row the shifted references name, for Note_Reach. It
// stays 0 for a formula without references, and a reference lost in the shift is not counted.
std::string Copy_Formula(const std::string& formula, int rows, int cols, std::int32_t* reach = nullptr) {
    if (reach) *reach = 0;
    return Rewrite_Formula(formula, [&](const Reference& ref) {
        Ref_Rewrite result = Shift_For_Copy(ref, rows, cols);
        if (reach && !result.lost) *reach = std::max({*reach, result.ref.first.row, result.ref.last.row});
        return result;
    });
}

bool Overlaps(const Range& a, const Range& b) {
    return a.first_row <= b.last_row && b.first_row <= a.last_row && a.first_col <= b.last_col &&
           b.first_col <= a.last_col;
}

}  // namespace

// Row keys, merges, print area and page breaks move first, then the references in formulas. The
// refusals come before the first change, so a failed insertion leaves the sheet as it was.
Status Workbook::Insert_Rows(Sheet& sheet, int at, int count) {
    if (count < 1 || !Valid_Rows(at, at)) return Bad_Rows(at, at + count - 1);
    // The last key of the ordered map is the lowest stored row, which may hold no more than a
    // height. The sum is taken as long long so that a large count cannot overflow it.
    if (!sheet.rows_.empty() && sheet.rows_.rbegin()->first >= at &&
        static_cast<long long>(sheet.rows_.rbegin()->first) + count > Max_Row)
        return Status::Fail("シートの最後の行を越えるため、行を挿入できません");
    // Renumber from the bottom so no two rows meet.
    std::vector<int> moving;
    for (auto it = sheet.rows_.lower_bound(at); it != sheet.rows_.end(); ++it) moving.push_back(it->first);
    for (auto it = moving.rbegin(); it != moving.rend(); ++it) {
        // The node is rekeyed rather than the row copied, so its cells stay where they are in
        // memory. insert would discard a row whose new number was still taken, hence the order of
        // the walk.
        auto node = sheet.rows_.extract(*it);
        node.key() += count;
        sheet.rows_.insert(std::move(node));
    }
    // A workbook builder inserts block after block near the end of a long sheet: only what lies below the
    // insertion moves, in place.
    std::size_t kept = 0;
    // `kept` never runs ahead of the range being read, so the survivors can be written over
    // entries already handled, in their old order.
    for (const Range& m : sheet.merges_)
        if (const std::optional<Range> moved = Range_For_Insert(m, at, count)) sheet.merges_[kept++] = *moved;
    sheet.merges_.resize(kept);
    // A print area pushed off the sheet becomes unset.
    if (sheet.page_.print_area) sheet.page_.print_area = Range_For_Insert(*sheet.page_.print_area, at, count);
    std::set<int>& breaks = sheet.page_.row_breaks;
    // The moving breaks, one at `at` included, are taken out before any is put back, so a moved
    // break cannot be mistaken for one still to move. They go back in ascending order, which makes
    // the end the right hint.
    std::vector<int> moved_breaks(breaks.lower_bound(at), breaks.end());
    breaks.erase(breaks.lower_bound(at), breaks.end());
    for (int b : moved_breaks)
        if (b + count <= Max_Row) breaks.insert(breaks.end(), b + count);
    // Formulas are rewritten once the rows have their new numbers. Each reference is judged
    // together with the sheet holding it, since a formula elsewhere may point at this sheet.
    Rewrite_All(
        [&](const Reference& ref, const Sheet& holder) {
            return Shift_For_Insert(ref, Points_At(ref, holder, sheet), at, count);
        },
        at);
    return Status::Ok();
}

// Removes the rows with their cells and closes the gap. Rows that were never stored count too:
// what lies below moves up by the full length of the block.
Status Workbook::Delete_Rows(Sheet& sheet, int first, int last) {
    if (!Valid_Rows(first, last)) return Bad_Rows(first, last);
    int count = last - first + 1;
    auto it = sheet.rows_.lower_bound(first);
    while (it != sheet.rows_.end() && it->first <= last) it = sheet.rows_.erase(it);
    std::vector<int> moving;
    for (; it != sheet.rows_.end(); ++it) moving.push_back(it->first);
    // From the top down, the reverse of an insertion, so each row lands on a number already free.
    // After deleting 3-4, row 5 takes 3, row 6 takes 4, and only then row 7 takes 5.
    for (int row : moving) {
        auto node = sheet.rows_.extract(row);
        node.key() -= count;
        sheet.rows_.insert(std::move(node));
    }
    std::vector<Range> merges;
    for (const auto& m : sheet.merges_) {
        auto moved = Range_For_Delete(m, first, last);
        // A merge cut down to a single cell is dropped, as A1:A2 is when row 2 goes.
        if (moved && (moved->Rows() > 1 || moved->Columns() > 1)) merges.push_back(*moved);
    }
    sheet.merges_ = std::move(merges);
    if (sheet.page_.print_area)
        sheet.page_.print_area = Range_For_Delete(*sheet.page_.print_area, first, last);
    std::set<int> breaks;
    for (int b : sheet.page_.row_breaks) {
        // Breaks inside the block go with it. The rest cannot collide: those from below land at
        // `first` or later, those above stay under it.
        if (b >= first && b <= last) continue;
        breaks.insert(b > last ? b - count : b);
    }
    sheet.page_.row_breaks = std::move(breaks);
    Rewrite_All(
        [&](const Reference& ref, const Sheet& holder) {
            return Shift_For_Delete(ref, Points_At(ref, holder, sheet), first, last);
        },
        first);
    return Status::Ok();
}

// Works in three steps: take a copy of the block, open empty rows with Insert_Rows, then fill
// them. Heights, hidden flags, cells and inner merges are carried over.
Status Workbook::Insert_Copied_Rows(Sheet& from, int first, int last, Sheet& to, int at) {
    if (!Valid_Rows(first, last)) return Bad_Rows(first, last);
    int count = last - first + 1;
    if (!Valid_Rows(at, at) || static_cast<long long>(at) + count - 1 > Max_Row)
        return Bad_Rows(at, at + count - 1);
    // Take the block before inserting, since `from` may be `to`.
    std::map<int, Row> block;
    for (auto it = from.rows_.lower_bound(first); it != from.rows_.end() && it->first <= last; ++it)
        block.emplace(it->first, it->second);
    std::vector<Range> block_merges;
    // A merge that crosses the block's edge is not copied.
    for (const auto& m : from.merges_)
        if (m.first_row >= first && m.last_row <= last) block_merges.push_back(m);
    std::map<int, std::uint32_t> column_styles;
    // A cell that is not stored shows its column's style. Where a column of `from` is styled
    // differently in `to`, that style is noted here and written into the block's blank cells
    // below. Within one sheet nothing is noted.
    for (const auto& [col, column] : from.columns_) {
        auto target = to.columns_.find(col);
        std::uint32_t target_style = target == to.columns_.end() ? 0 : target->second.style;
        if (column.style != target_style) column_styles.emplace(col, column.style);
    }

    Status status = Insert_Rows(to, at, count);
    if (!status.ok) return status;

    int offset = at - first;
    for (int row = first; row <= last; ++row) {
        auto source = block.find(row);
        Row& target = to.rows_[row + offset];
        if (source != block.end()) {
            target.height = source->second.height;
            target.hidden = source->second.hidden;
            for (const auto& [col, cell] : source->second.cells) {
                Cell copy = cell;
                std::int32_t reach = 0;
                // The formula text is the one from before the insertion, shifted by the distance
                // copied: row 5 put at row 12 shifts by 7.
                if (copy.Has_Formula()) copy.formula = Copy_Formula(cell.formula, offset, 0, &reach);
                const bool formula = copy.Has_Formula();
                Cell& placed = target.cells[col] = std::move(copy);
                if (formula) to.Note_Reach(row + offset, placed, reach);
            }
        }
        for (const auto& [col, style] : column_styles)
            if (!target.cells.count(col)) target.cells[col].style = style;
        // Indexing rows_ above created the row even for a blank source; it is removed again if
        // nothing was put in it.
        if (target.cells.empty() && target.height == 0 && !target.hidden) to.rows_.erase(row + offset);
    }
    for (Range& m : block_merges) {
        m.first_row += offset;
        m.last_row += offset;
    }
    // Only a merged range across the insertion can reach into the rows inserted, which the block's own take.
    if (!block_merges.empty())
        std::erase_if(to.merges_, [&](const Range& old) {
            // An old merge across the insertion goes only if it shares a cell with a copied one;
            // one in other columns stays.
            return old.last_row >= at && old.first_row < at + count &&
                   std::any_of(block_merges.begin(), block_merges.end(),
                               [&](const Range& m) { return Overlaps(old, m); });
        });
    to.merges_.insert(to.merges_.end(), block_merges.begin(), block_merges.end());
    Mark_Changed();
    return Status::Ok();
}

// `target` is the top left cell of the destination. Paste_Kind::All replaces whole cells, style
// and comment included, and brings the merges; otherwise only values and formulas are written and
// the target keeps its formats.
Status Workbook::Copy_Range(Sheet& from, const Range& range, Sheet& to, Cell_Pos target, Paste_Kind kind) {
    if (!Valid_Rows(range.first_row, range.last_row) || range.first_col < 1 || range.last_col > Max_Column ||
        range.first_col > range.last_col)
        return Status::Fail("範囲が正しくありません: " + Range_Text(range));
    // B2:C3 pasted at D5 gives dr 3 and dc 2, so `dest` is D5:E6. Either shift may be negative.
    int dr = target.row - range.first_row, dc = target.col - range.first_col;
    Range dest{target.row, target.col, range.last_row + dr, range.last_col + dc};
    if (target.row < 1 || target.col < 1 || dest.last_row > Max_Row || dest.last_col > Max_Column)
        return Status::Fail("貼り付け先が正しくありません: " + Range_Text(range));
    // Copied before anything is written, so a paste over part of its own source, such as A1:A3
    // onto A2, does not read back cells it has just filled.
    std::map<std::pair<int, int>, Cell> block;
    for (auto r = from.rows_.lower_bound(range.first_row);
         r != from.rows_.end() && r->first <= range.last_row; ++r)
        for (auto c = r->second.cells.lower_bound(range.first_col);
             c != r->second.cells.end() && c->first <= range.last_col; ++c)
            block.emplace(std::make_pair(r->first, c->first), c->second);
    std::vector<Range> block_merges;
    for (const auto& m : from.merges_)
        if (range.Contains(m.first_row, m.first_col) && range.Contains(m.last_row, m.last_col))
            block_merges.push_back(m);

    for (int row = range.first_row; row <= range.last_row; ++row) {
        for (int col = range.first_col; col <= range.last_col; ++col) {
            auto source = block.find({row, col});
            int trow = row + dr, tcol = col + dc;
            if (kind == Paste_Kind::All) {
                // A source cell that is not stored removes the target cell with its style and
                // comment, which leaves the position to its column's style.
                if (source == block.end()) {
                    auto r = to.rows_.find(trow);
                    if (r != to.rows_.end()) r->second.cells.erase(tcol);
                    continue;
                }
                Cell copy = source->second;
                std::int32_t reach = 0;
                if (copy.Has_Formula()) copy.formula = Copy_Formula(copy.formula, dr, dc, &reach);
                const bool formula = copy.Has_Formula();
                Cell& placed = to.rows_[trow].cells[tcol] = std::move(copy);
                if (formula) to.Note_Reach(trow, placed, reach);
                continue;
            }
            // A source cell holding only a format counts as blank here. The target is emptied if
            // it is stored, and no cell is created for it otherwise.
            if (source == block.end() || (source->second.value.Is_Empty() && !source->second.Has_Formula())) {
                if (Cell* cell = to.Mutable_Cell(trow, tcol)) {
                    cell->value = Value{};
                    cell->formula.clear();
                }
                continue;
            }
            Cell* cell = to.Cell_For_Write(trow, tcol);
            cell->value = source->second.value;
            std::int32_t reach = 0;
            // The empty text takes away a formula the target held before, which would otherwise
            // remain beside the pasted value.
            cell->formula =
                source->second.Has_Formula() ? Copy_Formula(source->second.formula, dr, dc, &reach) : "";
            if (cell->Has_Formula()) to.Note_Reach(trow, *cell, reach);
        }
    }
    if (kind == Paste_Kind::All) {
        // An old merge that only partly touches the destination goes whole, so that no two merges
        // overlap. The block's merges were taken earlier, so they are pasted even when this
        // removes their originals.
        std::erase_if(to.merges_, [&](const Range& m) { return Overlaps(m, dest); });
        for (Range m : block_merges) {
            m.first_row += dr;
            m.last_row += dr;
            m.first_col += dc;
            m.last_col += dc;
            to.merges_.push_back(m);
        }
    }
    Mark_Changed();
    return Status::Ok();
}

}  // namespace workbook
