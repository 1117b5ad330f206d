// The in-memory workbook: sheets, cells, formats, merged ranges, page setup, and the operations the
// workbook builders use (sheet copy, row-block copy and insert, row delete, range paste, find), with
// formulas recalculated when a value is read. Rows and columns are one-based throughout, as A1 is 1, 1.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/workbook/cell_ref.h"
#include "platform/workbook/formula.h"
#include "platform/workbook/row_storage.h"
#include "platform/workbook/style.h"
#include "platform/workbook/value.h"

namespace workbook {

class Workbook;

// Outcome of an operation that can fail; `message` says why (Japanese, as the programs show it).
struct Status {
    bool ok = true;
    std::string message;
    // Of a file written that went through: what its user is told all the same, whole and naming the file
    // (who could write the file it replaced and can no longer, common::Write_Result::notice). Empty
    // otherwise.
    std::string notice;
    static Status Ok() { return {}; }
    static Status Fail(std::string why) { return {false, std::move(why), {}}; }
};

// One cell: a constant, or a formula with its last computed value; a format; a comment.
struct Cell {
    Value value;          // the constant, or the formula's computed value
    std::string formula;  // "=..." as written (function names in capitals), or empty
    std::string comment;  // empty when the cell has none
    std::uint32_t style = 0;

    bool Has_Formula() const { return !formula.empty(); }

    // Calculation marks, kept by the workbook. The parsed form of the formula is made by the calculation
    // when it needs it and not kept, so a large workbook holds only the formula texts.
    std::uint32_t calc_generation = 0;
    // The last row any reference of the formula reaches, or -1 when not known: row insertions and
    // deletions below it leave the formula as it is without reading it. Whoever writes `formula` records
    // it with its row and sheet (Sheet::Note_Reach; Set_Formula, Put_Cell and the sheet operations do).
    std::int32_t ref_row_max = -1;
    bool calc_active = false;
};

// The cells of one row, kept densely in column order: a statement row is written left to right, so a new
// cell goes on the end, and the row's cells lie side by side for the writer and the recalculation. Looked up
// like a map by column; a cell's address holds until a cell is added to or removed from its row.
class Row_Cells {
  public:
    using value_type = std::pair<int, Cell>;
    using Storage = std::vector<value_type, Row_Allocator<value_type>>;
    using iterator = Storage::iterator;
    using const_iterator = Storage::const_iterator;

    iterator begin() { return cells_.begin(); }
    iterator end() { return cells_.end(); }
    const_iterator begin() const { return cells_.begin(); }
    const_iterator end() const { return cells_.end(); }
    auto rbegin() const { return cells_.rbegin(); }
    bool empty() const { return cells_.empty(); }
    std::size_t size() const { return cells_.size(); }

    // The first cell at column `col` or to its right.
    iterator lower_bound(int col) {
        if (cells_.empty() || cells_.back().first < col) return cells_.end();
        return std::lower_bound(cells_.begin(), cells_.end(), col,
                                [](const value_type& cell, int c) { return cell.first < c; });
    }
    const_iterator lower_bound(int col) const { return const_cast<Row_Cells*>(this)->lower_bound(col); }
    iterator find(int col) {
        auto it = lower_bound(col);
        return it != cells_.end() && it->first == col ? it : cells_.end();
    }
    const_iterator find(int col) const { return const_cast<Row_Cells*>(this)->find(col); }
    std::size_t count(int col) const { return find(col) != end() ? 1 : 0; }
    // Adds a cell at `col` unless there is one; the cell there and whether it was added.
    std::pair<iterator, bool> emplace(int col, Cell cell) {
        auto it = lower_bound(col);
        if (it != cells_.end() && it->first == col) return {it, false};
        if (cells_.size() == cells_.capacity()) {
            // A row is given room for a statement row's cells at once, and grows by halves beyond: doubling
            // would leave unused places in every row of a large sheet, and each step another block to free.
            const auto at = it - cells_.begin();
            cells_.reserve(cells_.empty() ? Statement_Row_Cells : cells_.size() + cells_.size() / 2);
            it = cells_.begin() + at;
        }
        return {cells_.emplace(it, col, std::move(cell)), true};
    }
    Cell& operator[](int col) { return emplace(col, Cell{}).first->second; }
    void erase(int col) {
        auto it = find(col);
        if (it != cells_.end()) cells_.erase(it);
    }
    void clear() { cells_.clear(); }

  private:
    static constexpr std::size_t Statement_Row_Cells = 12;
    Storage cells_;
};

struct Row {
    Row_Cells cells;  // by column
    double height = 0;          // points; 0 means the sheet's default height
    bool hidden = false;
    // The last row any formula of the row reaches (Cell::ref_row_max of its cells; 0 without formulas), or
    // -1 when not known.
    std::int32_t ref_row_max = 0;
};

// A column `characters` wide in whole pixels at 96 dpi: that many digits of the default font, 7 pixels
// each, and 5 pixels of padding, as the spreadsheet applications lay a width out.
inline constexpr int Digit_Pixels = 7;
inline constexpr int Column_Padding_Pixels = 5;
int Column_Pixels(double characters);

struct Column {
    double width = 0;  // characters of the default font's digit width; 0 means the default width
    std::uint32_t style = 0;
    bool hidden = false;
};

enum class Orientation : std::uint8_t { Portrait, Landscape };

// Page setup of a sheet as the file format keeps it.
struct Page_Setup {
    Orientation orientation = Orientation::Portrait;
    int paper_size = 9;  // the file format's paper code (paper.h): 9 = A4, 8 = A3, 13 = B5 (JIS)
    int scale = 100;     // percent, 10..400
    int fit_width = 0;   // pages across when fitting to pages; 0 = scale is used
    int fit_height = 0;  // pages down when fitting; 0 = as many as needed
    double margin_left = 0.7, margin_right = 0.7, margin_top = 0.75, margin_bottom = 0.75;  // inches
    double margin_header = 0.3, margin_footer = 0.3;
    bool center_horizontally = false, center_vertically = false;
    std::optional<Range> print_area;
    std::set<int> row_breaks;  // a page ends after each of these rows
    // Page header and footer in the file format's code ("&L", "&C", "&R" sections, "&P" page number ...).
    std::string header, footer;
    bool operator==(const Page_Setup&) const = default;
};

// How a range is pasted.
enum class Paste_Kind : std::uint8_t {
    All,       // values, formulas, formats, comments, merges
    Formulas,  // values and formulas only; the target keeps its formats
};

class Sheet;

// Makes the cells of a sheet that a file reader has checked but left in the file: a workbook template holds
// sheets for every layout, and a build reaches only those of its own.
class Sheet_Filler {
  public:
    virtual ~Sheet_Filler() = default;
    // Reads the sheet's part into `sheet`, a sheet of `book` that holds nothing yet. Throws when it cannot
    // (std::bad_alloc when the system has no memory); the sheet is then left to fill as it was.
    virtual void Fill(const Workbook& book, Sheet& sheet) = 0;
};

// One worksheet. Owned by its workbook; pointers stay valid until the sheet is deleted.
class Sheet {
  public:
    Sheet(Workbook& book, std::string name) : book_(&book), name_(std::move(name)) {}

    const std::string& Name() const { return name_; }

    // ---- cells ----
    // The cell at (row, col), or null when it was never written.
    const Cell* Find_Cell(int row, int col) const;
    // The value shown by the cell: its constant, or its formula's value (the formula and those it depends
    // on are recalculated first when anything changed since the last calculation). Empty for an unwritten
    // cell or a position off the sheet.
    Value Get_Value(int row, int col);
    // What the automation interface's Formula property reads: the formula text, or the constant as text
    // ("" for an empty cell, numbers in plain decimal).
    std::string Get_Formula(int row, int col) const;

    // Stores a number. Fails only for a position off the sheet or a value that is not finite.
    Status Set_Number(int row, int col, double value);
    // Stores a text exactly as given (a text that begins with "=" stays a text).
    Status Set_Text(int row, int col, std::string text);
    // Stores what a user typing `input` into the cell would get, as the automation interface's Formula and
    // Value properties do with a text: "=..." becomes a formula (a formula that does not parse is refused
    // and the cell kept), a number text a number, a date "yyyy/mm/dd" a date serial (a cell in the General
    // format then gets the format "yyyy/m/d"), "" empties the cell, "'abc" stores the text abc, anything
    // else is stored as text.
    Status Set_Formula(int row, int col, std::string_view input);
    // Empties the cells of a range (formats and comments stay).
    Status Clear_Contents(const Range& range);
    // Replaces a cell whole (contents, format and comment); used by the file reader and the template build.
    Status Put_Cell(int row, int col, Cell cell);

    // ---- formats ----
    Status Set_Number_Format(const Range& range, std::string_view format);
    // The number format of a whole column: its column format and every cell written in it.
    Status Set_Column_Number_Format(int col, std::string_view format);
    Status Set_Horizontal_Alignment(const Range& range, H_Align align);
    Status Set_Shrink_To_Fit(const Range& range, bool shrink);
    // Gives every cell of the range the style `style` (the whole record).
    Status Set_Style(const Range& range, const Style& style);
    // The style of a cell (the column's style for an unwritten cell).
    const Style& Style_Of(int row, int col) const;
    // The style of a cell of the sheet (a pass over Rows() has the cell at hand).
    const Style& Style_Of(const Cell& cell) const;

    // ---- comments ----
    // Adds a comment; fails when the cell has one already, as the automation interface does.
    Status Add_Comment(int row, int col, std::string text);
    // The comment text, or "" when there is none.
    std::string Comment(int row, int col) const;

    // ---- merged ranges ----
    // Merges a range; fails when it overlaps a merged range.
    Status Merge(const Range& range);
    // Unmerges every merged range that overlaps `range`.
    void Unmerge(const Range& range);
    const std::vector<Range>& Merges() const { return merges_; }

    // ---- rows and columns ----
    Status Set_Row_Height(int row, double points);
    Status Set_Row_Hidden(int row, bool hidden);
    Status Set_Column_Width(int col, double characters);
    Status Set_Column_Hidden(int col, bool hidden);
    Status Set_Column_Style(int col, const Style& style);
    double Default_Row_Height() const { return default_row_height_; }
    double Default_Column_Width() const { return default_column_width_; }
    void Set_Default_Row_Height(double points) { default_row_height_ = points; }
    void Set_Default_Column_Width(double characters) { default_column_width_ = characters; }
    // Height of a row in points and width of a column in characters, defaults applied.
    double Row_Height(int row) const;
    double Column_Width(int col) const;
    // Width of a column in points as a page prints it (before the page's scale): its Column_Pixels; 0 when
    // hidden.
    double Column_Points(int col) const;

    // ---- search ----
    // The first cell, row by row from A1, whose formula text or value text contains `text` (letter case
    // ignored for A-Z); nothing when none does or `text` is empty.
    std::optional<Cell_Pos> Find(std::string_view text) const;

    // ---- page ----
    Page_Setup& Page() { return page_; }
    const Page_Setup& Page() const { return page_; }

    // ---- contents for writers and renderers ----
    const std::map<int, Row>& Rows() const { return rows_; }
    const std::map<int, Column>& Columns() const { return columns_; }
    // The smallest range holding every written cell and merged range; nothing for an empty sheet.
    std::optional<Range> Used_Range() const;

  private:
    friend class Workbook;
    // Records the reach of the formula just written into the cell at `row` (-1: not known).
    void Note_Reach(int row, Cell& cell, std::int32_t reach);
    Cell* Cell_For_Write(int row, int col);
    Cell* Mutable_Cell(int row, int col);
    template <class Change>
    Status Change_Styles(const Range& range, Change change);

    Workbook* book_;
    std::string name_;
    std::map<int, Row> rows_;
    std::map<int, Column> columns_;
    std::vector<Range> merges_;
    Page_Setup page_;
    // The last row any formula of the sheet reaches (Row::ref_row_max of its rows), or -1 when not known.
    std::int32_t ref_row_max_ = 0;
    double default_row_height_ = 13.5;
    double default_column_width_ = 8.38;
    // Set while the sheet's cells are still in the file it was read from (Workbook::Fill_On_Use).
    std::unique_ptr<Sheet_Filler> filler_;
    bool filler_inert_ = false;
};

// A workbook: its sheets in order, the active sheet and the shared format records.
class Workbook {
  public:
    Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    // ---- sheets ----
    int Sheet_Count() const { return static_cast<int>(sheets_.size()); }
    // Sheet by zero-based position, or null.
    Sheet* Sheet_At(int index);
    const Sheet* Sheet_At(int index) const;
    // Sheet by name (letter case of A-Z ignored, as the spreadsheet compares names), or null.
    Sheet* Find_Sheet(std::string_view name);
    const Sheet* Find_Sheet(std::string_view name) const;
    // Zero-based position of a sheet by name, or -1.
    int Sheet_Index(std::string_view name) const;
    std::vector<std::string> Sheet_Names() const;

    // Adds a sheet at the end (or after the sheet `after`, when given). Fails on a bad or taken name; the
    // sheet is returned through `added`.
    Status Add_Sheet(std::string_view name, Sheet** added = nullptr, std::string_view after = {});
    // Copies a sheet and places the copy right after it, named "<name> (2)" (or (3) ... when taken);
    // references the copy makes to its source sheet by name point at the copy. The new name comes back
    // through `new_name`.
    Status Copy_Sheet_After(std::string_view name, std::string* new_name = nullptr);
    // Renames a sheet; formulas of every sheet that name it follow.
    Status Rename_Sheet(std::string_view name, std::string_view new_name);
    // Deletes a sheet; references to it in other sheets become #REF!. The last sheet cannot be deleted.
    Status Delete_Sheet(std::string_view name);
    // Deletes several sheets as Delete_Sheet deletes each, with one pass over the formulas of the workbook
    // for all of them. Fails, deleting none, when a name is missing or given twice, or no sheet would be
    // left.
    Status Delete_Sheets(const std::vector<std::string>& names);
    // The active sheet (the first sheet when none was activated), or null in a workbook without sheets.
    Sheet* Active_Sheet();
    Status Activate(std::string_view name);
    // Checks a sheet name: 1 to 31 characters, none of : \ / ? * [ ], not starting or ending with '.
    static std::optional<std::string> Sheet_Name_Problem(std::string_view name);
    // Leaves the cells of `sheet`, which holds none yet, to `filler` until the sheet is first reached:
    // through Sheet_At, Find_Sheet or Active_Sheet, as the source of a sheet copy, by a calculation of the
    // whole book, or by a formula rewrite that could change one of its formulas. With `inert`, the file
    // reader found that no rewrite made for a change on another sheet changes any of its formulas (none names
    // a sheet, and each reads back as it is written), so those rewrites pass the sheet by. The file reader's.
    void Fill_On_Use(Sheet& sheet, std::unique_ptr<Sheet_Filler> filler, bool inert);
    // Puts every sheet through `made` once its cells are there: a sheet whose cells are made now at once, one
    // whose cells are left to a filler as they are made, before anything reaches them. So a reader that
    // brings each sheet of a file to a form of its own leaves the sheets a build never reaches unmade. A
    // later call puts the sheets not made yet through its own `made` instead.
    void Each_Sheet_Made(std::function<void(Sheet&)> made);

    // ---- rows and ranges (references in every sheet are updated as the spreadsheet does) ----
    // Inserts `count` empty rows at row `at` of `sheet`; the rows from `at` move down.
    Status Insert_Rows(Sheet& sheet, int at, int count);
    // Copies rows first..last of `from` and inserts them into `to` at row `at`, the rows below moving
    // down: values, formulas (relative references moved by at - first), formats, heights, merges and
    // comments of the block; column formats of `from` go with the copied rows.
    Status Insert_Copied_Rows(Sheet& from, int first, int last, Sheet& to, int at);
    // Deletes rows first..last; the rows below move up; references to deleted cells become #REF!.
    Status Delete_Rows(Sheet& sheet, int first, int last);
    // Copies a range onto the same-sized range whose top-left cell is `target` in `to`; relative
    // references move by the offset, absolute ones stay.
    Status Copy_Range(Sheet& from, const Range& range, Sheet& to, Cell_Pos target, Paste_Kind kind);

    // ---- calculation ----
    // Recomputes every formula now, in dependency order; a formula that depends on itself gets #CYCLE!.
    void Recalculate();
    // Recomputes when something changed since the last calculation.
    void Ensure_Calculated();
    // The value of one cell, its formula computed first (with the formulas it depends on, and nothing
    // else) when something changed since the last calculation. The formulas computed so are kept computed
    // until the next change: reading the cells of a sheet one by one computes each formula once.
    Value Computed_Value(Sheet& sheet, int row, int col);
    void Mark_Changed() { calc_dirty_ = changed_since_generation_ = true; }

    // ---- formats ----
    // The index of a style record equal to `style`, adding one when there is none.
    std::uint32_t Intern_Style(const Style& style);
    const Style& Style_At(std::uint32_t index) const;
    const std::vector<Style>& Styles() const { return styles_; }

  private:
    friend class Sheet;
    // `sheet` with its cells made, when they were left to a filler.
    Sheet* Filled(Sheet* sheet) const;
    std::string Unique_Copy_Name(std::string_view base) const;
    // Rewrites the formulas of every sheet; `holder` is the sheet that holds the formula.
    // With `from_row` above 0 (a row insertion or deletion there), a formula whose references all end above
    // that row is known to stay as it is and is not read; with `named_sheets_only`, neither is a formula
    // without a sheet-qualified reference (no "!" in its text).
    void Rewrite_All(const std::function<Ref_Rewrite(const Reference&, const Sheet& holder)>& rewriter,
                     int from_row = 0, bool named_sheets_only = false);
    bool Points_At(const Reference& ref, const Sheet& holder, const Sheet& target) const;

    std::vector<std::unique_ptr<Sheet>> sheets_;
    std::function<void(Sheet&)> made_;  // Each_Sheet_Made
    int active_ = 0;
    std::vector<Style> styles_;
    std::unordered_map<Style, std::uint32_t, Style_Hash> style_index_;
    bool calc_dirty_ = true;
    // A change since the present calculation generation began: a cell computed in it may be out of date.
    bool changed_since_generation_ = true;
    std::uint32_t calc_generation_ = 0;
};

}  // namespace workbook
