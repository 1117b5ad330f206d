// The workbook: its sheets, sheet operations and shared format records.
#include "platform/workbook/workbook.h"

#include <algorithm>

#include "common/code_page.h"

namespace workbook {

namespace {

// Changes the letters a to z only. The bytes of a multi-byte UTF-8 character lie outside that
// range, so Japanese names pass through unharmed.
std::string Upper_Ascii(std::string_view text) {
    std::string out(text);
    for (char& ch : out)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return out;
}

bool Same_Name(std::string_view a, std::string_view b) {
    return Upper_Ascii(a) == Upper_Ascii(b);
}

}  // namespace

Workbook::Workbook() {
    // Index 0 must exist from the start: a new Cell has style 0, and Style_At falls back to the
    // first record for an index out of range.
    Intern_Style(Style{});
}

// Goes through Filled, so asking for a sheet by position also makes its cells when a filler still
// holds them. Code that wants only the name reads sheets_ directly.
Sheet* Workbook::Sheet_At(int index) {
    return index >= 0 && index < Sheet_Count() ? Filled(sheets_[static_cast<std::size_t>(index)].get())
                                               : nullptr;
}
const Sheet* Workbook::Sheet_At(int index) const {
    return index >= 0 && index < Sheet_Count() ? Filled(sheets_[static_cast<std::size_t>(index)].get())
                                               : nullptr;
}

void Workbook::Fill_On_Use(Sheet& sheet, std::unique_ptr<Sheet_Filler> filler, bool inert) {
    sheet.filler_ = std::move(filler);
    sheet.filler_inert_ = inert;
}

void Workbook::Each_Sheet_Made(std::function<void(Sheet&)> made) {
    made_ = std::move(made);
    if (!made_) return;
    // Sheets still waiting for their filler are passed over here; Filled calls `made_` for them
    // once their cells are there.
    for (auto& sheet : sheets_)
        if (!sheet->filler_) made_(*sheet);
}

Sheet* Workbook::Filled(Sheet* sheet) const {
    if (!sheet || !sheet->filler_) return sheet;
    // Made on a sheet of its own and moved in whole, so that a fill that runs out of memory leaves the sheet
    // as it was, still to be filled. Nothing but the reader's print area reaches a sheet before it is filled.
    Sheet filled(*sheet->book_, sheet->name_);
    // The sheet is replaced whole below, so the print area set on it before the fill has to be
    // carried over.
    filled.page_.print_area = sheet->page_.print_area;
    sheet->filler_->Fill(*this, filled);
    *sheet = std::move(filled);
    // The move has also replaced filler_ with the empty one of `filled`. If `made_` reaches this
    // sheet again through the workbook, Filled returns at once instead of filling a second time.
    if (made_) made_(*sheet);
    return sheet;
}

// An exact match anywhere wins over one that differs in letter case. No sheet is filled by the
// search.
int Workbook::Sheet_Index(std::string_view name) const {
    for (int i = 0; i < Sheet_Count(); ++i)
        if (sheets_[static_cast<std::size_t>(i)]->Name() == name) return i;
    for (int i = 0; i < Sheet_Count(); ++i)
        if (Same_Name(sheets_[static_cast<std::size_t>(i)]->Name(), name)) return i;
    return -1;
}

Sheet* Workbook::Find_Sheet(std::string_view name) {
    return Sheet_At(Sheet_Index(name));
}
const Sheet* Workbook::Find_Sheet(std::string_view name) const {
    return Sheet_At(Sheet_Index(name));
}

std::vector<std::string> Workbook::Sheet_Names() const {
    std::vector<std::string> names;
    for (const auto& s : sheets_) names.push_back(s->Name());
    return names;
}

std::optional<std::string> Workbook::Sheet_Name_Problem(std::string_view name) {
    // The limit counts characters, not bytes. The empty name is refused here, which front() and
    // back() further down rely on.
    std::size_t length = common::Char_Count(name);
    if (length == 0 || length > 31) return "シート名は1文字から31文字までです: " + std::string(name);
    if (name.find_first_of(":\\/?*[]") != std::string_view::npos)
        return "シート名に使えない文字があります: " + std::string(name);
    if (name.front() == '\'' || name.back() == '\'')
        return "シート名の前後に ' は使えません: " + std::string(name);
    return std::nullopt;
}

// Every check comes before the insertion, so a failed call leaves the workbook as it was. Names
// that differ only in letter case count as the same: "DATA" is refused beside "Data".
Status Workbook::Add_Sheet(std::string_view name, Sheet** added, std::string_view after) {
    if (auto problem = Sheet_Name_Problem(name)) return Status::Fail(*problem);
    if (Sheet_Index(name) >= 0) return Status::Fail("同じ名前のシートがあります: " + std::string(name));
    int position = Sheet_Count();
    if (!after.empty()) {
        int index = Sheet_Index(after);
        if (index < 0) return Status::Fail("シートがありません: " + std::string(after));
        position = index + 1;
    }
    auto sheet = std::make_unique<Sheet>(*this, std::string(name));
    Sheet* raw = sheet.get();
    sheets_.insert(sheets_.begin() + position, std::move(sheet));
    // Keeps the same sheet active when the new one lands at or before it: with active_ 1, an
    // insertion at 1 makes it 2. The first sheet of an empty workbook is left out, since active_
    // must stay 0 for it.
    if (position <= active_ && Sheet_Count() > 1) ++active_;
    if (added) *added = raw;
    Mark_Changed();
    return Status::Ok();
}

std::string Workbook::Unique_Copy_Name(std::string_view base) const {
    for (int n = 2;; ++n) {
        std::string suffix = " (" + std::to_string(n) + ")";
        std::string stem(base);
        // The suffix is plain ASCII, so its size is its character count. For " (2)" the room is
        // 27: a name of 31 characters is cut to 27 and the candidate has 31 again. " (10)" leaves
        // 26.
        std::size_t room = 31 - suffix.size();
        if (common::Char_Count(stem) > room) stem = common::Left_Chars(stem, room);
        std::string candidate = stem + suffix;
        if (Sheet_Index(candidate) < 0) return candidate;
    }
}

Status Workbook::Copy_Sheet_After(std::string_view name, std::string* new_name) {
    int index = Sheet_Index(name);
    if (index < 0) return Status::Fail("シートがありません: " + std::string(name));
    // The source must have its cells before they are copied; Sheet_Index alone does not make them.
    const Sheet& source = *Filled(sheets_[static_cast<std::size_t>(index)].get());
    std::string copy_name = Unique_Copy_Name(source.Name());
    auto copy = std::make_unique<Sheet>(*this, copy_name);
    // The style numbers in the copied cells stay right because both sheets share this workbook's
    // style records.
    copy->rows_ = source.rows_;
    copy->columns_ = source.columns_;
    copy->merges_ = source.merges_;
    copy->page_ = source.page_;
    copy->default_row_height_ = source.default_row_height_;
    copy->default_column_width_ = source.default_column_width_;
    // References the sheet makes to itself by name belong to the copy.
    for (auto& [row, data] : copy->rows_) {
        for (auto& [col, cell] : data.cells) {
            if (!cell.Has_Formula()) continue;
            std::string text = Rewrite_Formula(cell.formula, [&](const Reference& ref) {
                Ref_Rewrite result{false, ref};
                if (ref.has_sheet && Same_Name(ref.sheet, source.Name())) result.ref.sheet = copy_name;
                return result;
            });
            if (text != cell.formula) {
                cell.formula = std::move(text);
            }
        }
    }
    // Only sheet names changed in the formulas, not rows, so the reaches recorded for the source
    // hold for the copy, as do those copied with its rows and cells.
    copy->ref_row_max_ = source.ref_row_max_;
    sheets_.insert(sheets_.begin() + index + 1, std::move(copy));
    // The copy stands at index + 1, so only sheets behind the source move. An active source stays
    // active, not its copy.
    if (active_ > index) ++active_;
    if (new_name) *new_name = copy_name;
    Mark_Changed();
    return Status::Ok();
}

Status Workbook::Rename_Sheet(std::string_view name, std::string_view new_name) {
    Sheet* sheet = Find_Sheet(name);
    if (!sheet) return Status::Fail("シートがありません: " + std::string(name));
    if (auto problem = Sheet_Name_Problem(new_name)) return Status::Fail(*problem);
    int other = Sheet_Index(new_name);
    // Finding the sheet itself is allowed, so that a name can change in letter case alone, as from
    // "data" to "DATA".
    if (other >= 0 && Sheet_At(other) != sheet)
        return Status::Fail("同じ名前のシートがあります: " + std::string(new_name));
    std::string old_name = sheet->Name();
    Rewrite_All(
        [&](const Reference& ref, const Sheet&) {
            Ref_Rewrite result{false, ref};
            if (ref.has_sheet && Same_Name(ref.sheet, old_name)) result.ref.sheet = std::string(new_name);
            return result;
        },
        0, true);
    sheet->name_ = std::string(new_name);
    Mark_Changed();
    return Status::Ok();
}

Status Workbook::Delete_Sheet(std::string_view name) {
    int index = Sheet_Index(name);
    if (index < 0) return Status::Fail("シートがありません: " + std::string(name));
    if (Sheet_Count() == 1) return Status::Fail("最後のシートは削除できません: " + std::string(name));
    std::string old_name = sheets_[static_cast<std::size_t>(index)]->Name();
    Rewrite_All(
        [&](const Reference& ref, const Sheet&) {
            // Only references that name the sheet are lost. One without a sheet name means the
            // sheet holding the formula and is left alone.
            return Ref_Rewrite{ref.has_sheet && Same_Name(ref.sheet, old_name), ref};
        },
        0, true);
    sheets_.erase(sheets_.begin() + index);
    // Of three sheets with active_ 2, deleting the first gives 1, still the same sheet; deleting
    // the last also gives 1, now the sheet before it. With active_ 1, deleting the second leaves
    // 1, so the following sheet becomes active.
    if (active_ > index || active_ >= Sheet_Count()) active_ = std::max(0, active_ - 1);
    Mark_Changed();
    return Status::Ok();
}

Status Workbook::Delete_Sheets(const std::vector<std::string>& names) {
    std::vector<std::string> found;
    for (const std::string& name : names) {
        const int index = Sheet_Index(name);
        if (index < 0) return Status::Fail("シートがありません: " + name);
        // The sheet's own spelling is recorded, so "data" and "DATA" in the list are noticed as
        // one sheet given twice.
        const std::string& actual = sheets_[static_cast<std::size_t>(index)]->Name();
        if (std::find(found.begin(), found.end(), actual) != found.end())
            return Status::Fail("シートが二度指定されています: " + name);
        found.push_back(actual);
    }
    if (found.empty()) return Status::Ok();
    // The count can be compared directly because repeated names were refused above.
    if (static_cast<int>(found.size()) >= Sheet_Count())
        return Status::Fail("最後のシートは削除できません: " + found.back());
    Rewrite_All(
        [&](const Reference& ref, const Sheet&) {
            bool lost = false;
            if (ref.has_sheet)
                for (const std::string& name : found) lost = lost || Same_Name(ref.sheet, name);
            return Ref_Rewrite{lost, ref};
        },
        0, true);
    for (const std::string& name : found) {
        // Looked up afresh each time, since every erase shifts the positions of the sheets behind
        // it.
        const int index = Sheet_Index(name);
        sheets_.erase(sheets_.begin() + index);
        if (active_ > index || active_ >= Sheet_Count()) active_ = std::max(0, active_ - 1);
    }
    Mark_Changed();
    return Status::Ok();
}

Sheet* Workbook::Active_Sheet() {
    return Sheet_At(active_);
}

Status Workbook::Activate(std::string_view name) {
    int index = Sheet_Index(name);
    if (index < 0) return Status::Fail("シートがありません: " + std::string(name));
    active_ = index;
    return Status::Ok();
}

bool Workbook::Points_At(const Reference& ref, const Sheet& holder, const Sheet& target) const {
    if (!ref.has_sheet) return &holder == &target;
    return Same_Name(ref.sheet, target.Name());
}

// Works down from sheet to row to cell, and at each level skips what its recorded reach shows to
// end above `from_row`. On the way back up it records the new reaches, which the next row change
// relies on to skip formulas correctly.
void Workbook::Rewrite_All(
    const std::function<Ref_Rewrite(const Reference&, const Sheet& holder)>& rewriter, int from_row,
    bool named_sheets_only) {
    for (auto& sheet : sheets_) {
        if (sheet->filler_) {
            // An inert sheet stays unfilled; any other waiting sheet is filled now, because its
            // formulas would otherwise be read in later with the old references.
            if (sheet->filler_inert_) continue;
            Filled(sheet.get());
        }
        const Sheet& holder = *sheet;
        // For a change at row 10, a sheet reaching row 9 is skipped and one reaching row 10 is
        // read. A reach of -1 is unknown and must be read.
        if (from_row > 0 && sheet->ref_row_max_ >= 0 && sheet->ref_row_max_ < from_row) continue;
        // The reach of what is read is worked out again; a formula passed over unread keeps its own.
        std::int32_t sheet_reach = 0;
        bool sheet_unknown = false;
        for (auto& [row, data] : sheet->rows_) {
            if (from_row > 0 && data.ref_row_max >= 0 && data.ref_row_max < from_row) {
                sheet_reach = std::max(sheet_reach, data.ref_row_max);
                continue;
            }
            std::int32_t row_reach = 0;
            bool row_unknown = false;
            for (auto& [col, cell] : data.cells) {
                if (!cell.Has_Formula()) continue;
                // A plain text search: a "!" inside a quoted text also gets the formula read,
                // which costs time but misses no sheet name.
                const bool passed = (named_sheets_only && cell.formula.find('!') == std::string::npos) ||
                                    (from_row > 0 && cell.ref_row_max >= 0 && cell.ref_row_max < from_row);
                if (passed) {
                    if (cell.ref_row_max < 0) row_unknown = true;
                    row_reach = std::max(row_reach, cell.ref_row_max);
                    continue;
                }
                std::int32_t reach = 0;
                std::string text = Rewrite_Formula(cell.formula, [&](const Reference& ref) {
                    Ref_Rewrite result = rewriter(ref, holder);
                    // The reach is taken from the reference after its rewrite: B5:B24 moved down
                    // two rows gives 26. Lost references no longer count, and a formula without
                    // references gets 0.
                    if (!result.lost)
                        reach = std::max({reach, result.ref.first.row, result.ref.last.row});
                    return result;
                });
                if (text != cell.formula) {
                    cell.formula = std::move(text);
                }
                cell.ref_row_max = reach;
                row_reach = std::max(row_reach, reach);
            }
            // One unknown cell makes its row unknown, and through it the sheet. Recording the
            // largest known reach instead could make a later row insertion skip a formula that it
            // has to change.
            data.ref_row_max = row_unknown ? -1 : row_reach;
            if (row_unknown) sheet_unknown = true;
            sheet_reach = std::max(sheet_reach, row_reach);
        }
        sheet->ref_row_max_ = sheet_unknown ? -1 : sheet_reach;
    }
    Mark_Changed();
}

// Equal styles share one record. New ones go on the end, so indexes already stored in cells keep
// their meaning. The vector may move its records as it grows: keep an index or a copy across this
// call, not a reference from Style_At.
std::uint32_t Workbook::Intern_Style(const Style& style) {
    auto it = style_index_.find(style);
    if (it != style_index_.end()) return it->second;
    auto index = static_cast<std::uint32_t>(styles_.size());
    styles_.push_back(style);
    style_index_.emplace(style, index);
    return index;
}

const Style& Workbook::Style_At(std::uint32_t index) const {
    return index < styles_.size() ? styles_[index] : styles_[0];
}

}  // namespace workbook
