// Cells, formats, comments, merges and search of one sheet.
#include <algorithm>
#include <cmath>

#include "common/dates.h"
#include "platform/workbook/evaluate.h"
#include "platform/workbook/workbook.h"

namespace workbook {

namespace {

bool On_Sheet(int row, int col) {
    return row >= 1 && row <= Max_Row && col >= 1 && col <= Max_Column;
}

// With both corners on the sheet and in order, every cell between them is on it too.
bool Valid_Range(const Range& r) {
    return On_Sheet(r.first_row, r.first_col) && On_Sheet(r.last_row, r.last_col) &&
           r.first_row <= r.last_row && r.first_col <= r.last_col;
}

// Ranges larger than this are refused by the cell-by-cell format operations, so a stray whole-sheet
// range cannot create millions of cells.
constexpr long long Max_Format_Cells = 2'000'000;

Status Off_Sheet(int row, int col) {
    return Status::Fail("セルの位置が正しくありません: 行 " + std::to_string(row) + "、列 " +
                        std::to_string(col));
}

Status Bad_Range(const Range& r) {
    return Status::Fail("範囲が正しくありません: " + std::to_string(r.first_row) + "," +
                        std::to_string(r.first_col) + " - " + std::to_string(r.last_row) + "," +
                        std::to_string(r.last_col));
}

bool Overlaps(const Range& a, const Range& b) {
    return a.first_row <= b.last_row && b.first_row <= a.last_row && a.first_col <= b.last_col &&
           b.first_col <= a.last_col;
}

// In UTF-8 the bytes of other characters lie outside a-z, so Japanese text passes unchanged.
std::string Upper_Ascii(std::string_view text) {
    std::string out(text);
    for (char& ch : out)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return out;
}

}  // namespace

// Returns null for a cell that is not stored, whether or not its row is, and creates neither.
const Cell* Sheet::Find_Cell(int row, int col) const {
    auto r = rows_.find(row);
    if (r == rows_.end()) return nullptr;
    auto c = r->second.cells.find(col);
    return c == r->second.cells.end() ? nullptr : &c->second;
}

// Unlike Cell_For_Write this creates nothing, so callers must handle null. The cast is sound
// because the sheet is not const here.
Cell* Sheet::Mutable_Cell(int row, int col) {
    return const_cast<Cell*>(Find_Cell(row, col));
}

// Creates the row and the cell when missing. A new cell takes its column's style, because a stored
// cell no longer looks to its column. The position is not checked here, so callers must do it
// first. Use the pointer at once: the cells of a row change blocks as the row grows.
Cell* Sheet::Cell_For_Write(int row, int col) {
    auto& cells = rows_[row].cells;
    auto it = cells.find(col);
    if (it != cells.end()) return &it->second;
    Cell cell;
    auto column = columns_.find(col);
    if (column != columns_.end()) cell.style = column->second.style;
    return &cells.emplace(col, std::move(cell)).first->second;
}

// Set_Formula leaves the cell's own value empty, so the result is asked of the workbook and not
// read from the cell.
Value Sheet::Get_Value(int row, int col) {
    return book_->Computed_Value(*this, row, col);
}

// Gives the formula itself, not its result; a plain value comes back as text, and a cell that is
// not stored as "".
std::string Sheet::Get_Formula(int row, int col) const {
    const Cell* cell = Find_Cell(row, col);
    if (!cell) return "";
    if (cell->Has_Formula()) return cell->formula;
    return Value_Text(cell->value);
}

Status Sheet::Set_Number(int row, int col, double value) {
    if (!On_Sheet(row, col)) return Off_Sheet(row, col);
    // NaN and infinity are refused before Cell_For_Write, so a failed call neither creates a cell
    // nor touches the old content.
    if (!std::isfinite(value)) return Status::Fail("数値が正しくありません");
    Cell* cell = Cell_For_Write(row, col);
    cell->formula.clear();
    cell->value = Value::Of_Number(value);
    book_->Mark_Changed();
    return Status::Ok();
}

// The text is stored as given, so "=A1" stays a text here where Set_Formula would read a formula.
// An empty text leaves an empty value in a cell that stays stored with its format.
Status Sheet::Set_Text(int row, int col, std::string text) {
    if (!On_Sheet(row, col)) return Off_Sheet(row, col);
    Cell* cell = Cell_For_Write(row, col);
    cell->formula.clear();
    cell->value = text.empty() ? Value{} : Value::Of_Text(std::move(text));
    book_->Mark_Changed();
    return Status::Ok();
}

// Records the largest row the cell's formula refers to and raises the maxima of its row and sheet
// to match. A negative reach, as Put_Cell passes for a formula it has not examined, means no bound
// is known. The maxima are not lowered when a formula is replaced, so they are upper bounds and
// not exact figures.
void Sheet::Note_Reach(int row, Cell& cell, std::int32_t reach) {
    cell.ref_row_max = reach;
    Row& line = rows_[row];
    // -1 outweighs any number and stays once set. Otherwise a row at 7 goes to 12 for a reach of
    // 12 and stays at 7 for a reach of 3.
    line.ref_row_max = reach < 0 || line.ref_row_max < 0 ? -1 : std::max(line.ref_row_max, reach);
    ref_row_max_ = reach < 0 || ref_row_max_ < 0 ? -1 : std::max(ref_row_max_, reach);
}

// Takes the input as typed into a cell, trying in turn a formula, an empty input, a leading
// apostrophe, a number, a date and last a plain text. The order decides the result: '12 becomes
// the text 12, because the apostrophe is handled before numbers are tried.
Status Sheet::Set_Formula(int row, int col, std::string_view input) {
    if (!On_Sheet(row, col)) return Off_Sheet(row, col);
    // "=" alone is a formula without its expression, as the spreadsheet refuses it; it is not a text.
    if (input == "=") return Status::Fail("数式が正しくありません: =");
    if (!input.empty() && input[0] == '=' && input.size() > 1) {
        // Only a check of the text, which builds no tree: the calculation parses it when it needs it.
        const Formula_Check checked = Check_Formula_Reach(input);
        // A formula with an error is refused before the cell is touched, so the old content stays.
        if (checked.error) return Status::Fail(Parse_Error_Message(*checked.error, input));
        Cell* cell = Cell_For_Write(row, col);
        // Function names are kept in capitals; a text without small letters needs no rewrite.
        bool lower = std::any_of(input.begin(), input.end(), [](char ch) { return ch >= 'a' && ch <= 'z'; });
        cell->formula = lower ? Rewrite_Formula(input,
                                                [](const Reference& ref) {
                                                    // References pass through unchanged; the rewrite is
                                                    // run for its capitals alone.
                                                    return Ref_Rewrite{false, ref};
                                                })
                              : std::string(input);
        // The reach was measured on the input as typed and still holds, since the rewrite moves no
        // reference.
        Note_Reach(row, *cell, checked.reach);
        cell->value = Value{};
        book_->Mark_Changed();
        return Status::Ok();
    }
    // Empty input removes value and formula but keeps the format and comment, and creates no cell.
    if (input.empty()) return Clear_Contents(Range{row, col, row, col});
    if (input[0] == '\'') return Set_Text(row, col, std::string(input.substr(1)));
    if (auto number = Text_To_Number(input)) return Set_Number(row, col, *number);
    // A text with neither mark is not tried as a date.
    if (input.find('/') != std::string_view::npos || input.find('-') != std::string_view::npos) {
        if (auto serial = common::Parse_Date(input)) {
            Status status = Set_Number(row, col, *serial);
            // In General a date would show as its bare serial number, so it gets a date format,
            // while a format already chosen is kept. The fraction of a serial is the time of day:
            // 45000.5 is noon and gets the format with hours, 45000 the one without.
            if (status.ok && Style_Of(row, col).number_format == "General") {
                bool has_time = *serial != std::floor(*serial);
                status =
                    Set_Number_Format(Range{row, col, row, col}, has_time ? "yyyy/m/d h:mm" : "yyyy/m/d");
            }
            return status;
        }
    }
    return Set_Text(row, col, std::string(input));
}

// Visits stored cells only, so a range over the whole sheet creates nothing. The cells stay stored
// with their styles and comments.
Status Sheet::Clear_Contents(const Range& range) {
    if (!Valid_Range(range)) return Bad_Range(range);
    for (auto r = rows_.lower_bound(range.first_row); r != rows_.end() && r->first <= range.last_row; ++r) {
        auto& cells = r->second.cells;
        for (auto c = cells.lower_bound(range.first_col); c != cells.end() && c->first <= range.last_col;
             ++c) {
            c->second.value = Value{};
            c->second.formula.clear();
        }
    }
    book_->Mark_Changed();
    return Status::Ok();
}

Status Sheet::Put_Cell(int row, int col, Cell cell) {
    if (!On_Sheet(row, col)) return Off_Sheet(row, col);
    // The style is an index into the workbook's style table; one beyond its end falls back to 0,
    // the style of a cell whose column has none.
    if (cell.style >= book_->Styles().size()) cell.style = 0;
    const bool formula = cell.Has_Formula();
    Cell& placed = rows_[row].cells[col] = std::move(cell);
    // The formula is not examined here, so its reach is given as unknown.
    if (formula) Note_Reach(row, placed, -1);
    book_->Mark_Changed();
    return Status::Ok();
}

// Cells name shared style records by index. The change is made on a copy, which is interned, and
// only this cell takes the new index, so others with the old style are unaffected. Each position
// in the range becomes a stored cell, which is why the size is limited.
template <class Change>
Status Sheet::Change_Styles(const Range& range, Change change) {
    if (!Valid_Range(range)) return Bad_Range(range);
    if (static_cast<long long>(range.Rows()) * range.Columns() > Max_Format_Cells)
        return Status::Fail("範囲が大きすぎます: " + Range_Text(range));
    // Neighbouring cells mostly share a style, so the changed record of the last one is reused.
    std::uint32_t last_from = 0, last_to = 0;
    // Without this flag, a first cell of style 0 would match the initial `last_from` and be left
    // unchanged.
    bool have_last = false;
    for (int row = range.first_row; row <= range.last_row; ++row) {
        for (int col = range.first_col; col <= range.last_col; ++col) {
            Cell* cell = Cell_For_Write(row, col);
            // A run of cells with one style calls `change` once, so its result must depend on the
            // style alone.
            if (!have_last || cell->style != last_from) {
                Style style = book_->Style_At(cell->style);
                change(style);
                last_from = cell->style;
                last_to = book_->Intern_Style(style);
                have_last = true;
            }
            cell->style = last_to;
        }
    }
    return Status::Ok();
}

Status Sheet::Set_Number_Format(const Range& range, std::string_view format) {
    std::string text(format.empty() ? "General" : format);
    return Change_Styles(range, [&](Style& s) { s.number_format = text; });
}

// The format goes into the column's style, for cells not yet stored, and into each stored cell of
// the column, which no longer looks to its column. The other attributes of each style are kept. No
// cells are created, so no size limit is needed.
Status Sheet::Set_Column_Number_Format(int col, std::string_view format) {
    if (!On_Sheet(1, col)) return Off_Sheet(1, col);
    std::string text(format.empty() ? "General" : format);
    Column& column = columns_[col];
    Style style = book_->Style_At(column.style);
    style.number_format = text;
    column.style = book_->Intern_Style(style);
    for (auto& [row, data] : rows_) {
        auto it = data.cells.find(col);
        if (it == data.cells.end()) continue;
        Style cell_style = book_->Style_At(it->second.style);
        cell_style.number_format = text;
        it->second.style = book_->Intern_Style(cell_style);
    }
    return Status::Ok();
}

Status Sheet::Set_Horizontal_Alignment(const Range& range, H_Align align) {
    return Change_Styles(range, [&](Style& s) { s.h_align = align; });
}

Status Sheet::Set_Shrink_To_Fit(const Range& range, bool shrink) {
    return Change_Styles(range, [&](Style& s) { s.shrink_to_fit = shrink; });
}

// Replaces the whole style, where the setters above change one attribute and keep the rest.
Status Sheet::Set_Style(const Range& range, const Style& style) {
    return Change_Styles(range, [&](Style& s) { s = style; });
}

const Style& Sheet::Style_Of(const Cell& cell) const {
    return book_->Style_At(cell.style);
}

// A stored cell's style wins over its column's, even when it is style 0.
const Style& Sheet::Style_Of(int row, int col) const {
    if (const Cell* cell = Find_Cell(row, col)) return book_->Style_At(cell->style);
    auto column = columns_.find(col);
    return book_->Style_At(column == columns_.end() ? 0 : column->second.style);
}

Status Sheet::Add_Comment(int row, int col, std::string text) {
    if (!On_Sheet(row, col)) return Off_Sheet(row, col);
    Cell* existing = Mutable_Cell(row, col);
    // An existing comment is not overwritten; the call fails instead.
    if (existing && !existing->comment.empty())
        return Status::Fail("セル " + Cell_Name(row, col) + " には既にコメントがあります");
    Cell_For_Write(row, col)->comment = std::move(text);
    return Status::Ok();
}

std::string Sheet::Comment(int row, int col) const {
    const Cell* cell = Find_Cell(row, col);
    return cell ? cell->comment : "";
}

// Merges are kept from overlapping, so merging the same range twice fails. A single cell is
// accepted but not recorded, and the contents of the covered cells are left alone.
Status Sheet::Merge(const Range& range) {
    if (!Valid_Range(range)) return Bad_Range(range);
    for (const auto& m : merges_)
        if (Overlaps(m, range)) return Status::Fail("結合セルと重なっています: " + Range_Text(range));
    if (range.Rows() > 1 || range.Columns() > 1) merges_.push_back(range);
    return Status::Ok();
}

// Removes each merge that touches the range, even one that lies only partly inside it.
void Sheet::Unmerge(const Range& range) {
    std::erase_if(merges_, [&](const Range& m) { return Overlaps(m, range); });
}

Status Sheet::Set_Row_Height(int row, double points) {
    if (!On_Sheet(row, 1)) return Off_Sheet(row, 1);
    // Written as a negated test so that NaN, which fails both comparisons, is refused. A height of
    // 0 passes and reads back from Row_Height as the default; hiding a row is a separate flag.
    if (!(points >= 0 && points <= 409.5)) return Status::Fail("行の高さが正しくありません");
    rows_[row].height = points;
    return Status::Ok();
}

Status Sheet::Set_Row_Hidden(int row, bool hidden) {
    if (!On_Sheet(row, 1)) return Off_Sheet(row, 1);
    rows_[row].hidden = hidden;
    return Status::Ok();
}

Status Sheet::Set_Column_Width(int col, double characters) {
    if (!On_Sheet(1, col)) return Off_Sheet(1, col);
    // As with row heights, NaN is refused and 0 reads back as the default width.
    if (!(characters >= 0 && characters <= 255)) return Status::Fail("列の幅が正しくありません");
    columns_[col].width = characters;
    return Status::Ok();
}

Status Sheet::Set_Column_Hidden(int col, bool hidden) {
    if (!On_Sheet(1, col)) return Off_Sheet(1, col);
    columns_[col].hidden = hidden;
    return Status::Ok();
}

// Stored cells of the column keep their own style; only positions not yet stored take this one,
// unlike in Set_Column_Number_Format.
Status Sheet::Set_Column_Style(int col, const Style& style) {
    if (!On_Sheet(1, col)) return Off_Sheet(1, col);
    columns_[col].style = book_->Intern_Style(style);
    return Status::Ok();
}

// The hidden flag is not consulted, so a hidden row still reports its height.
double Sheet::Row_Height(int row) const {
    auto it = rows_.find(row);
    if (it == rows_.end() || it->second.height <= 0) return default_row_height_;
    return it->second.height;
}

double Sheet::Column_Width(int col) const {
    auto it = columns_.find(col);
    if (it == columns_.end() || it->second.width <= 0) return default_column_width_;
    return it->second.width;
}

int Column_Pixels(double characters) {
    return static_cast<int>(std::floor(characters * Digit_Pixels + Column_Padding_Pixels));
}

// A hidden column takes no room here, while Column_Width still gives its width.
double Sheet::Column_Points(int col) const {
    auto it = columns_.find(col);
    if (it != columns_.end() && it->second.hidden) return 0;
    // A pixel is 0.75 points, at 96 pixels and 72 points to the inch: 64 pixels make 48 points.
    return Column_Pixels(Column_Width(col)) * 0.75;
}

// Searches row by row from the left and returns the first cell containing the text, ignoring case
// for ASCII letters. A formula cell is matched by its formula, not its result. An empty text would
// match any cell, so it finds nothing.
std::optional<Cell_Pos> Sheet::Find(std::string_view text) const {
    if (text.empty()) return std::nullopt;
    std::string needle = Upper_Ascii(text);
    for (const auto& [row, data] : rows_) {
        for (const auto& [col, cell] : data.cells) {
            std::string hay = Upper_Ascii(cell.Has_Formula() ? cell.formula : Value_Text(cell.value));
            if (hay.find(needle) != std::string::npos) return Cell_Pos{row, col};
        }
    }
    return std::nullopt;
}

// A cell holding only a style counts as used; a row with only a height does not. An empty sheet
// gives nothing.
std::optional<Range> Sheet::Used_Range() const {
    std::optional<Range> used;
    auto add = [&](int row, int col) {
        if (!used) {
            used = Range{row, col, row, col};
            return;
        }
        used->first_row = std::min(used->first_row, row);
        used->first_col = std::min(used->first_col, col);
        used->last_row = std::max(used->last_row, row);
        used->last_col = std::max(used->last_col, col);
    };
    // Cells of a row are kept in column order: its first and last cell bound it.
    for (const auto& [row, data] : rows_) {
        if (data.cells.empty()) continue;
        add(row, data.cells.begin()->first);
        add(row, data.cells.rbegin()->first);
    }
    // A merge may cover cells that are not stored, so its corners are added as well.
    for (const auto& m : merges_) {
        add(m.first_row, m.first_col);
        add(m.last_row, m.last_col);
    }
    return used;
}

}  // namespace workbook
