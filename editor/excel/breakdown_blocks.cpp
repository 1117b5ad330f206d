// The breakdown pass: block placement and headings, unit-price blocks, detail blocks and their closing
// lines with the links into the statement.
#include "editor/excel/breakdown_blocks.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "common/numbers.h"
#include "editor/excel/table_lines.h"
#include "editor/excel/template_sheet_list.h"
#include "editor/model/item_amount.h"

namespace editor_excel {

namespace {

constexpr int Col_A = 1, Col_B = 2, Col_C = 3, Col_D = 4, Col_E = 5, Col_F = 6, Col_G = 7, Col_H = 8, Col_I = 9,
              Col_J = 10, Col_K = 11;
// At least one decimal is shown and at most five: 3 reads 3.0 and 0.12345 reads in full.
constexpr const char* Decimals_Format = "###,##0.0#### ";
constexpr const char* Amount_Format = "###,##0 ";
// Without a 0 placeholder a value of zero shows as blank, so a class without a price has an
// empty-looking cell that still holds the number.
constexpr const char* Zero_Price_Format = "###,### ";
constexpr const char* Empty_Qty_Format = "###,###.#### ";
constexpr const char* Own_Qty_Format = "###,##0.00 ";
constexpr const char* Subtotal_Label = "小　　計";
constexpr const char* Total_Label = "合　　計";
constexpr const char* Corrected_Total_Label = "補正後合計";
// Slots are counted from 1. Slots 1 to 13 are the ordinary corrections; the closing passes treat
// 14 and 15 apart, after an extra line.
constexpr std::size_t Last_Slot = 15;

std::string Num(long long n) {
    return std::to_string(n);
}
// A number as it enters a formula or a label: up to 15 significant digits in plain digits.
std::string Dec(double value) {
    return common::Formula_Number_Text(value);
}
// Letter of column 1..11 (A..K).
std::string Letter(int col) {
    return std::string(1, static_cast<char>('A' + col - 1));
}
// The column of the draftsman's class (class j stands in column j + 1), and the format of column K, which
// prices him apart: his class's heading before the amount in brackets.
constexpr int Col_Draftsman = editor::Draftsman_Column + 1;
std::string Draftsman_Format(const editor::Estimate_Item& item) {
    return item.Heads.Names(static_cast<std::size_t>(editor::Draftsman_Column)).Str() + "( ###,##0 ) ";
}

// A code shorter than three characters simply compares unequal. "$TT999" is a detail code, "$T999"
// is not, as its third character is 9.
bool Detail_Code(const std::string& code) {
    return code.compare(0, 3, "$TT") == 0;
}
// A correction slot in use: a label or a rate.
bool Slot_Used(const editor::Estimate_Item& item, std::size_t s) {
    // Either half is enough: slots 14 and 15 may hold a label with a zero rate, and it still takes
    // a line.
    return !item.Corr_Labels(s).empty() || item.Corr_Rates(s) != 0;
}
// The lines of an item's block: a detail item's breakdown rows, an ordinary item's lines; never more than
// the item holds.
int Block_Lines(const editor::Estimate_Item& item) {
    // Element 0 of both vectors is unused, so the usable lines are the size less one. A count of 5
    // over a vector of 4 elements gives 3; a negative count or an empty vector gives 0.
    if (Detail_Code(item.Type_Code)) {
        int rows = static_cast<int>(item.Breakdown_Rows.size()) - 1;
        return item.Breakdown_Count < 0 ? 0 : std::min(item.Breakdown_Count, std::max(rows, 0));
    }
    int lines = static_cast<int>(item.Lines.size()) - 1;
    return item.Line_Count < 0 ? 0 : std::min(item.Line_Count, std::max(lines, 0));
}
// The name a line is grouped by (a detail item's breakdown rows by their code, as the reader files them).
std::string Line_Name(const editor::Estimate_Item& item, int q) {
    if (Detail_Code(item.Type_Code)) return item.Breakdown_Rows[static_cast<std::size_t>(q)].Code.Str();
    return item.Lines[static_cast<std::size_t>(q)].Name.Str();
}

// Writes the blocks one after another down the statement sheet. The current row is b_.Body_Top +
// b_.Page_Row, and Page_Row runs on over the pages of a block, while turns_ tells how many of them
// have been left behind. The template rows of the next block already wait below the last page, so
// Template_Rows, Heading, the block's lines, its closing and Next_Block_Rows must run in that
// order for each item.
class Breakdown_Writer {
  public:
    // The references are kept for the whole pass, so the builder must outlive the writer.
    explicit Breakdown_Writer(Workbook_Builder& builder)
        : b_(builder), ctx_(builder.ctx), model_(builder.model), sheet_(builder.Statement()) {}

    void Run();

  private:
    // ---- cells
    int Line() const { return Sheet_Row(static_cast<long long>(b_.Body_Top) + b_.Page_Row); }
    // An empty text clears the cell, so nothing from the template rows or an earlier write is left
    // in it.
    void Text(int row, int col, const std::string& text) {
        if (text.empty())
            Check(sheet_.Set_Formula(Sheet_Row(row), col, ""));
        else
            Check(sheet_.Set_Text(Sheet_Row(row), col, text));
    }
    // The value goes in before the fit is set; columns A and K keep the shrink setting they have.
    void Number(int row, int col, double value) {
        Check(sheet_.Set_Number(Sheet_Row(row), col, value));
        Narrow_Fit(row, col);
    }
    // A formula; one built from no terms ("=" alone) is written "=0".
    void Formula(int row, int col, const std::string& formula) {
        Check(sheet_.Set_Formula(Sheet_Row(row), col, formula == "=" ? std::string("=0") : formula));
        Narrow_Fit(row, col);
    }
    // Beside 内訳書 the blocks are portrait, their labour-class columns a few characters wide: a number of
    // B..J too wide for its column shrinks to fit it rather than showing "###".
    void Narrow_Fit(int row, int col) {
        if (ctx_.Separate() && col >= Col_B && col <= Col_J)
            Check(sheet_.Set_Shrink_To_Fit(workbook::Range{Sheet_Row(row), col, row, col}, true));
    }
    void Clear(int row, int col) { Check(sheet_.Set_Formula(Sheet_Row(row), col, "")); }
    void Format(int row, int col, const std::string& format) {
        Check(sheet_.Set_Number_Format(workbook::Range{Sheet_Row(row), col, row, col}, format));
    }
    void Align(int row, int col, workbook::H_Align align) {
        Check(sheet_.Set_Horizontal_Alignment(workbook::Range{Sheet_Row(row), col, row, col}, align));
    }
    // Lets a long label in column A run over its neighbours instead of being squeezed into the
    // column.
    void No_Shrink(int row, int col) {
        Check(sheet_.Set_Shrink_To_Fit(workbook::Range{Sheet_Row(row), col, row, col}, false));
    }
    // The value a cell shows, as the spreadsheet evaluates it; a cell that shows no number reads nothing.
    std::optional<double> Shown(int row, int col) {
        // The cell must be written before it is read here. An empty cell counts as 0, while text
        // or an error gives nothing, so callers leave the format alone in that case.
        workbook::Value value = ctx_.book->Computed_Value(sheet_, Sheet_Row(row), col);
        if (value.Is_Number()) return value.number;
        if (value.Is_Empty()) return 0.0;
        return std::nullopt;
    }
    // Zero and negative values count as below one too; a cell showing no number does not.
    bool Below_One(int row, int col) {
        std::optional<double> value = Shown(row, col);
        return value && *value < 1;
    }
    // With the option set, extra empty lines go before the totals and the subtotal labels are left
    // uncentred.
    bool Blank_Line() const { return b_.settings.Opt_Blank_Line == 1; }

    // ---- pages
    // The line on the current page of the block (line 0 is the page's first line row).
    int Local() const { return b_.Page_Row - turns_ * b_.Page_Stride; }
    void Block_Page_Turn();
    // The next page's first line, with its heading.
    void Turn() {
        // Page_Row is set outright, not advanced, so whatever was left of the old page is skipped.
        // With a stride of 30 the second turn puts it at 60. Body_Top stays where the first page
        // put it.
        turns_ += 1;
        b_.Page_Row = turns_ * b_.Page_Stride;
        Block_Page_Turn();
    }
    // Before a line of the grid or the list: a full page turns.
    bool Page_Check() {
        if (Local() < b_.Block_Rows) return false;
        Turn();
        return true;
    }
    void Page_Check_Skip() {
        if (Page_Check()) b_.Page_Row += 1;
    }
    // Before a closing line: a line that would leave the page's rows goes to the next page.
    void Room() {
        if (Local() > b_.Page_Stride - 5) Turn();
    }
    // Moves first and checks after, so Line() can be written to straight away once this returns. A
    // row number that is needed later must be saved before the call.
    void Next_Line() {
        b_.Page_Row += 1;
        Room();
    }
    // The two-page rule: a block laid out on a double page still on its first page goes on to the second.
    void Second_Page(int needed) {
        // Has no effect once a page was turned, so it cannot push a block on to a third page. With
        // 20 block rows, a need of 21 or more moves the writing on.
        if (needed >= b_.Block_Rows + 1 && turns_ == 0 && b_.Page_Row <= b_.Block_Rows) Turn();
    }

    // ---- the pass
    void Entry(int t, int r, int i);
    void Template_Rows(bool detail);
    void Heading(const editor::Estimate_Item& item);
    void Next_Block_Rows();
    std::string Item_Name(const editor::Estimate_Item& item) const;
    // The item's row on 内訳書 (0: none).
    int Separate_Row() const;

    // unit-price blocks
    void Unit_Lines(const editor::Estimate_Row& row, const editor::Estimate_Item& item);
    void Group_End();
    void Unit_Closing(const editor::Estimate_Item& item);
    void Statement_Link(const editor::Estimate_Item& item, int per_unit_row, bool detail);
    void Separate_Link(int per_unit_row);

    // detail blocks
    void Detail_Rows(const editor::Estimate_Row& row, const editor::Estimate_Item& item);
    void Detail_Totals(const editor::Estimate_Item& item);
    void Detail_Closing(const editor::Estimate_Item& item);
    void Per_Unit_Line(const editor::Estimate_Item& item, int total_row);
    bool Design() const;

    Workbook_Builder& b_;
    Excel_Context& ctx_;
    editor::Estimate_Model& model_;
    workbook::Sheet& sheet_;

    // Table, row and item numbers of the current entry, set by Entry before any method that looks
    // up the model or names the item in an error.
    int t_ = 0, r_ = 0, i_ = 0;
    // The estimate for the current block. It picks a single or double page template and later
    // decides whether the closing lines move to the second page.
    int Rows_Needed = 0;
    int turns_ = 0;               // pages turned inside the current block
    int block_top_ = 0;           // first row of the block's first page
    int rows_in_place_ = 0;       // template rows in place for the block from block_top_
    bool prepared_detail_ = false;  // the rows waiting for the next block are detail rows
    // The group of the last line written, which decides whether its subtotal enters the total.
    std::string Last_Name;
    // Sheet rows that later formulas refer back to; 0 stands for a line not written in this block.
    int Head_Value_Row = 0, Labour_Total_Row = 0, Lines_Total_Row = 0, Rate_Line_Row = 0;
    // Indexed by column number, so class j is at j + 1 and the amounts of column J are at 10.
    std::array<std::string, 11> Column_Terms_Saved{};
    // The item's own lines as formula terms, such as "+J31+J33", for their subtotal.
    std::string Lines_Terms;
};

std::string Breakdown_Writer::Item_Name(const editor::Estimate_Item& item) const {
    const editor::Estimate_Table& table = model_.Estimate_Tables[static_cast<std::size_t>(t_)];
    return "表 " + Num(t_) + "（" + table.Domain_Name + "）の第 " + Num(i_) + " 表「" + item.Sheet_Title.Str() +
           "」";
}

int Breakdown_Writer::Separate_Row() const {
    const auto at = b_.Row_Map.find({r_, i_});
    return at == b_.Row_Map.end() ? 0 : at->second;
}

bool Breakdown_Writer::Design() const {
    return model_.Estimate_Tables[static_cast<std::size_t>(t_)].Domain_Name == editor::Design_Work;
}

// The first block finds rows that were put in place before this pass, and ctx_.Item_Type tells
// their kind. It must be read here, because Entry overwrites it.
void Breakdown_Writer::Run() {
    prepared_detail_ = ctx_.Item_Type == "$TT";
    int upper = static_cast<int>(model_.Estimate_Tables.size()) - 1;
    // Tables, like the entries below, are counted from 1; without tables the upper bound is -1 and
    // nothing runs.
    for (int t = 1; t <= upper; ++t) {
        const editor::Estimate_Table& table = model_.Estimate_Tables[static_cast<std::size_t>(t)];
        if (table.Row_Count == 0) continue;
        // The two vectors hold pairs, row and item at the same index, so the shorter one sets the
        // end.
        std::size_t entries = std::min(table.Breakdown_Row_Index.size(), table.Breakdown_Item_Index.size());
        for (std::size_t k = 1; k < entries; ++k)
            Entry(t, table.Breakdown_Row_Index[k], table.Breakdown_Item_Index[k]);
    }
}

// Lays out one item from start to end. The row number is checked before it is used, and items
// without content return before a sheet row or the page number is touched.
void Breakdown_Writer::Entry(int t, int r, int i) {
    editor::Estimate_Table& table = model_.Estimate_Tables[static_cast<std::size_t>(t)];
    if (r < 0 || r >= static_cast<int>(table.Rows.size()))
        throw Build_Error("表 " + Num(t) + " の代価表の工種の番号 " + Num(r) + " が範囲外です");
    const editor::Estimate_Row& row = table.Rows[static_cast<std::size_t>(r)];
    if (row.Item_Count == 0) return;
    const editor::Estimate_Item* found = row.Items.Find(i);
    // An item without lines writes nothing: the rows waiting for a block stay for the next one.
    if (!found || found->Line_Count == 0) return;
    const editor::Estimate_Item& item = *found;
    t_ = t;
    r_ = r;
    i_ = i;

    // A.
    ctx_.Prev_Domain = "# ";
    // No line has been written in this block yet, so the first name must not close a group that
    // does not exist. The marker in Prev_Domain serves the same purpose: the first line counts as
    // a new group and prints its name.
    ctx_.Prev_Name_Set = 0;
    // Needed by Template_Rows below, and again by the closing lines.
    Rows_Needed = Rows_Needed_Of(model_, row, item);
    // "$TT999" and other detail codes become "$TT". Block_Page_Turn and Next_Block_Rows read this
    // to choose and label the template rows, so it must be set before either runs.
    ctx_.Item_Type = item.Type_Code.substr(0, 3);
    const bool detail = ctx_.Item_Type == "$TT";
    if (detail) {
        // Class j is written to column j + 1, so more classes than the grid has would run into the
        // columns beyond it. The count is refused before the sheet is changed.
        if (item.Head_Count > Grid_Classes)
            throw Build_Error(Item_Name(item) + "の職種が " + Num(item.Head_Count) + " あります。計算書の明細には " +
                              Num(Grid_Classes) + " 職種までしか載せられません");
        if (item.Head_Count < 0) throw Build_Error(Item_Name(item) + "の職種の数が正しくありません");
    }

    // The rows must be in place before the heading is written, as replacing them afterwards would
    // delete it.
    Template_Rows(detail);
    Heading(item);
    b_.Page_Row = 0;
    Terms_Reset(ctx_, 3);
    if (detail) {
        Detail_Rows(row, item);
        Detail_Totals(item);
        Detail_Closing(item);
    } else {
        Unit_Lines(row, item);
        Unit_Closing(item);
    }
    // Cleared before the next block's rows come in, so no term of this block reaches a formula of
    // the next.
    Terms_Reset(ctx_, 2);
    Next_Block_Rows();
}

// The block's own template rows in place of the rows waiting at the next page: a double page when the
// block needs more than one page, the detail rows for a detail item.
void Breakdown_Writer::Template_Rows(bool detail) {
    // Page_No still counts the pages already finished, so this is the first row of the page after
    // them. With a stride of 30 and 2 pages done, it is row 61. Heading raises Page_No only
    // afterwards.
    const long long top = static_cast<long long>(ctx_.Page_No) * b_.Page_Stride + 1;
    block_top_ = Sheet_Row(top);
    turns_ = 0;
    const bool separate = ctx_.Separate();
    // The waiting one-page rows go first, then the new ones come in at the same row.
    // rows_in_place_ must match what was inserted: Block_Page_Turn uses it to tell whether a next
    // page exists, and Next_Block_Rows to tell what is left over.
    auto replace = [&](bool double_page, int rows) {
        Rows_Delete(ctx_, Sheet_Row(top), Sheet_Row(top + b_.Page_Stride));
        if (double_page)
            Breakdown_P_Block_Insert(ctx_, 1, rows, Sheet_Row(top));
        else
            Breakdown_Block_Insert(ctx_, 1, rows, Sheet_Row(top));
        rows_in_place_ = rows;
    };
    // More than one page of need takes the double page in either kind of block. For a detail block
    // beside 内訳書, the branch below compares twice the need, as each breakdown row there is
    // followed by a line of amounts: a need of 21 against 40 block rows gives 42 and also takes
    // the double page.
    if (Rows_Needed >= b_.Block_Rows + 1) {
        replace(true, separate ? 100 : 50);
    } else if (detail) {
        // Detail rows of one page already waiting are what the replacement would bring.
        if (!separate && prepared_detail_)
            rows_in_place_ = b_.Page_Len;
        else if (!separate)
            replace(false, 25);
        else if (b_.Block_Rows < 2 * Rows_Needed)
            replace(true, 100);
        else
            replace(false, 50);
    } else if (prepared_detail_) {
        // The waiting rows were left by a detail block and have the wrong form for a unit-price
        // block.
        replace(false, b_.Page_Len);
    } else {
        rows_in_place_ = b_.Page_Len;
    }
}

// Writes into the rows Template_Rows has just settled. Head_Row was set when those rows were put
// in place, with the title one row above it.
void Breakdown_Writer::Heading(const editor::Estimate_Item& item) {
    Terms_Reset(ctx_, 3);
    ctx_.Page_No += 1;
    Progress_Show(ctx_, 1);
    // Page_No counts from 1 and Page_Base is the number of the first page: a base of 5 prints 5
    // for page 1 and 6 for page 2.
    Text(block_top_, Col_K, "Page " + Num(static_cast<long long>(ctx_.Page_Base) + ctx_.Page_No - 1));
    const int title = b_.Head_Row - 1;
    std::string heading;
    // Items with the two 999 codes are numbered by a running count of their own, the others by
    // their item number.
    if (item.Type_Code != "$TT999" && item.Type_Code != "$T999") {
        heading = "第 " + Num(i_) + " 表";
        Text(title, Col_F, "代　価　表");
    } else {
        ctx_.Unit_Sheet_No += 1;
        heading = "単価表 " + Num(ctx_.Unit_Sheet_No);
        Text(title, Col_F, "単　価　表");
    }
    const std::string ref = item.Ref_Text.Str();
    // A reference of "0" is taken as none. Otherwise "A-5", for example, turns the heading into "第
    // 3 表 ( A-5 )".
    if (model_.Head_Blocks[1].Ref_Text_Flag == 1 && !ref.empty() && ref != "0") heading += " ( " + ref + " )";
    Text(title, Col_A, heading);
    Text(b_.Head_Row, Col_A, item.Sheet_Title.Str());
    Text(b_.Head_Row, Col_B, item.Content(0));
    // The item's name runs over an empty B; beside its content it shrinks to its column instead of being cut.
    Check(sheet_.Set_Shrink_To_Fit(workbook::Range{Sheet_Row(b_.Head_Row), Col_A, b_.Head_Row, Col_A},
                                   !item.Content(0).empty()));
    if (!item.Text_49.empty()) {
        Text(title, Col_J, item.Text_49.Str());
        Number(title, Col_K, item.Value_50);
    }
    Number(b_.Head_Row, Col_J, item.Base_Qty);
    Text(b_.Head_Row, Col_K, item.Base_Unit.Str() + " 当たり");
}

// Page_No is raised first, so the page's first row is counted from Page_No - 1. With a stride of
// 25 and a block starting at row 51, the second page starts at row 76: 50 rows in place reach row
// 100 and nothing is inserted, while 25 end at row 75 and new rows are needed.
void Breakdown_Writer::Block_Page_Turn() {
    ctx_.Page_No += 1;
    const long long top = static_cast<long long>(ctx_.Page_No - 1) * b_.Page_Stride + 1;
    // A page past the rows in place takes the block's one-page template rows.
    if (top > static_cast<long long>(block_top_) + rows_in_place_ - 1) {
        const int rows = ctx_.Item_Type == "$TT" && ctx_.Separate() ? 50 : b_.Page_Len;
        Breakdown_Block_Insert(ctx_, 1, rows, Sheet_Row(top));
        // Counted from the block's first row again, over all its pages: (76 - 51) + 25 gives 50.
        rows_in_place_ = static_cast<int>(top - block_top_) + rows;
    }
    // Head_Row is not moved within a block, so the last argument is the title row of the first
    // page, whichever page is being turned to.
    Page_Heading_Put(ctx_, model_, Sheet_Row(top), t_, r_, i_,
                     Sheet_Row(static_cast<long long>(b_.Head_Row) - 1));
}

// After a block: the rows of its template it did not use go, and the next block's rows come in below its
// last page.
void Breakdown_Writer::Next_Block_Rows() {
    // Must run after the last line of the block, since it deletes all template rows below its last
    // page.
    b_.Half = "up";
    b_.Page_Row = 0;
    const long long next = static_cast<long long>(ctx_.Page_No) * b_.Page_Stride + 1;
    const long long last_in_place = static_cast<long long>(block_top_) + rows_in_place_ - 1;
    // With a stride of 25, a block from row 51 with 50 rows in place that used one page loses rows
    // 76 to 100. When its rows end with its last page there is nothing to delete. Deleting comes
    // first, so the new rows land directly below the last page.
    if (last_in_place >= next) Rows_Delete(ctx_, Sheet_Row(next), Sheet_Row(last_in_place));
    Breakdown_Block_Insert(ctx_, 1, b_.Page_Len, Sheet_Row(next));
    // Item_Type still belongs to the block just finished, and the next Template_Rows needs to know
    // what kind of rows it finds.
    prepared_detail_ = ctx_.Item_Type == "$TT";
    b_.Head_Row = Sheet_Row(next + 2);
    b_.Body_Top = Sheet_Row(next + 4);
}

// ---- unit-price blocks

void Breakdown_Writer::Group_End() {
    // Closes the group that came before the current line. The caller must take its row number
    // after this call, because Page_Row moves on.
    Page_Check();
    const int at = Line();
    Text(at, Col_B, Subtotal_Label);
    if (!Blank_Line()) Align(at, Col_B, workbook::H_Align::Center);
    Formula(at, Col_J, "=" + ctx_.Sum_Terms);
    // The subtotal of the excluded group is printed but stays out of the block's total.
    if (Last_Name != editor::Excluded_Group) ctx_.Kind_Terms += "+J" + Num(at);
    // One empty line follows the subtotal; a subtotal on the page's last line sends the next line over.
    b_.Page_Row += 2;
    if (Local() > b_.Block_Rows) {
        b_.Page_Row -= 2;
        Turn();
    }
    Page_Check();
    // The next group sums from nothing, whereas Kind_Terms has to last until the total line.
    Terms_Reset(ctx_, 2);
}

// Lines of one name must stand together in the item: a change of name closes the group, and the
// name is printed on the group's first line only. The last group is left open for Unit_Closing.
void Breakdown_Writer::Unit_Lines(const editor::Estimate_Row& row, const editor::Estimate_Item& item) {
    Last_Name.clear();
    const int lines = Block_Lines(item);
    for (int q = 1; q <= lines; ++q) {
        if (row.Item_Count == 0 || row.Row_No == 0) continue;
        const editor::Estimate_Line& line = item.Lines[static_cast<std::size_t>(q)];
        const std::string name = line.Name.Str();
        Page_Check();
        // The subtotal belongs above this line, so it is written before the line's own row is
        // taken.
        if (name != ctx_.Prev_Domain && ctx_.Prev_Name_Set == 1) Group_End();
        const int at = Line();
        const std::string row_text = Num(at);
        Text(at, Col_A, name != ctx_.Prev_Domain ? name : std::string());
        Last_Name = name;
        Text(at, Col_B, line.Spec.Str());
        Number(at, Col_H, line.Qty);
        Text(at, Col_G, line.Unit.Str());
        Number(at, Col_I, line.Unit_Price);
        // The quantity is a percentage of the unit price column: 5 with 12,345 gives 617.25, cut
        // to 617.
        if (line.Unit == "％") {
            Formula(at, Col_J, "=ROUNDDOWN($H" + row_text + "*I" + row_text + "/100 ,0)");
        } else if (line.Unit == "式") {
            // A lump sum shows no unit price, and its amount is taken from the model instead of
            // being multiplied out.
            Clear(at, Col_I);
            Formula(at, Col_J, "=ROUNDDOWN(" + Dec(line.Amount) + ",0)");
        } else {
            Formula(at, Col_J, "=ROUNDDOWN($H" + row_text + "*I" + row_text + ",0)");
            // This unit prints like a lump sum but keeps its unit price and is multiplied out like
            // an ordinary line.
            if (line.Unit == "$式") Text(at, Col_G, "式");
        }
        Text(at, Col_K, line.Remark.Str());
        ctx_.Prev_Domain = name;
        ctx_.Prev_Name_Set = 1;
        if (line.Qty != 0) {
            // Collects terms like "+J12+J13", which become "=+J12+J13" in the subtotal.
            ctx_.Sum_Terms += "+J" + row_text;
        } else {
            // A line without quantity keeps its name, specification and remark. The numbers
            // written above are wiped, and its row stays out of the subtotal.
            for (int col : {Col_H, Col_G, Col_I, Col_J}) Clear(at, col);
        }
        b_.Page_Row += 1;
        Page_Check_Skip();
    }
    // Leaves a free line within the page for the last subtotal.
    Page_Check();
}

// Subtotal, total and per-unit amount are written first, then the links and the notes and rates.
// The links need the per-unit row, so they cannot come earlier.
void Breakdown_Writer::Unit_Closing(const editor::Estimate_Item& item) {
    // The last group's subtotal.
    int at = Line();
    Text(at, Col_B, Subtotal_Label);
    if (!Blank_Line()) Align(at, Col_B, workbook::H_Align::Center);
    Formula(at, Col_J, "=" + ctx_.Sum_Terms);
    if (Last_Name != editor::Excluded_Group) ctx_.Kind_Terms += "+J" + Num(at);
    // A subtotal on the page's last line sends the total to the next page. Otherwise an empty line
    // separates the two, and one more beside 内訳書.
    const int p = Local();
    if (p + 1 == b_.Block_Rows) {
        Turn();
    } else if (p + 1 == b_.Block_Rows + 5) {
        b_.Page_Row += 1;
    } else {
        b_.Page_Row += 2;
        if (Local() == b_.Block_Rows) Turn();
        if (ctx_.Separate()) b_.Page_Row += 1;
    }
    // Here the estimate less two must exceed a page: with 20 block rows, a need of 22 stays on the
    // first page and 23 moves on.
    Second_Page(Rows_Needed - 2);
    Room();
    // Kept because the rate line further down may replace the quantity in this row.
    const int total = Line();
    const bool corrected = editor::Rate_Corrects_Total(item);
    if (!corrected) {
        Text(total, Col_B, Total_Label);
        Formula(total, Col_J, "=" + ctx_.Kind_Terms);
    } else {
        // The total times the overall rate, as a line reads: the rate (from the 補正率＝ line below) as
        // the quantity, the groups' total as the unit price.
        Text(total, Col_B, Corrected_Total_Label);
        // Stands as a plain number until the rate line is written; then a link to that line takes
        // its place. A rate of 0.85 on 1,234,567 gives 1,049,381.95, cut to 1,049,381.
        Number(total, Col_H, editor::Shown_Rate(item));
        Format(total, Col_H, Decimals_Format);
        Formula(total, Col_I, "=" + ctx_.Kind_Terms);
        Format(total, Col_I, Amount_Format);
        Formula(total, Col_J, "=ROUNDDOWN(H" + Num(total) + "*I" + Num(total) + ",0)");
    }
    Next_Line();
    const int u = Line();
    Text(u, Col_B, "1" + item.Base_Unit.Str() + "当たり");
    // Guards the division. A total of 1,234,567 for a base of 10 gives 123,456 per unit, and a
    // result below one gets a format with decimals, as it would otherwise read as a whole number.
    if (item.Base_Qty != 0) {
        Formula(u, Col_J, "=ROUNDDOWN(J" + Num(total) + "/" + Dec(item.Base_Qty) + ",0)");
        if (Below_One(u, Col_J)) Format(u, Col_J, Decimals_Format);
    } else {
        Number(u, Col_J, 0);
    }
    if (ctx_.Separate()) Next_Line();

    // Closing lines.
    const bool separate_design = Design() && ctx_.Separate();
    // Blocks with code "$T999" and items with Has_Breakdown set to 1 are not linked back. For the
    // others exactly one of the two links is written.
    if (item.Type_Code != "$T999" && item.Has_Breakdown != 1) {
        if (separate_design)
            Separate_Link(u);
        else
            Statement_Link(item, u, false);
    }
    // The notes go to column B from two rows below the current line, without moving Page_Row, so
    // the closing lines that follow share rows with them. Empty labels clear their cells.
    const int notes_from = Line() + 1;
    for (std::size_t q = 1; q <= Last_Slot; ++q)
        Text(notes_from + static_cast<int>(q), Col_B, item.Comment_Labels(q));
    if (!separate_design) Next_Line();
    if (Item_Rates_Check(model_, t_, r_, i_) == "ok") Text(Line(), Col_H, "変化率");
    // Each call moves to a new line first, so Line() still names the rate's row when it returns.
    // The link to the 補正率＝ line depends on this.
    auto rate_line = [&](const std::string& label, double rate) {
        Next_Line();
        if (ctx_.Separate()) {
            // Beside 内訳書 the block is portrait: the label starts the line and runs right over it up to the
            // rate, as a worked-out travel allowance needs more room than the columns left of I give.
            Text(Line(), Col_A, label);
            No_Shrink(Line(), Col_A);
        } else {
            Text(Line(), Col_I, label);
        }
        Align(Line(), Col_K, workbook::H_Align::Left);
        Number(Line(), Col_K, rate);
    };
    // Slots 1 to 13 need both a label and a rate to be printed here.
    for (std::size_t s = 1; s <= 13; ++s)
        if (!item.Corr_Labels(s).empty() && item.Corr_Rates(s) != 0) rate_line(item.Corr_Labels(s), item.Corr_Rates(s));
    if (item.Value_48 != 0) {
        rate_line("補正率＝", corrected ? editor::Shown_Rate(item) : item.Value_48);
        // The row of the rate is known only now. From here on, a rate changed in column K carries
        // through to the corrected total.
        if (corrected) Formula(total, Col_H, "=K" + Num(Line()));
    } else if (!item.Text_49.empty()) {
        Next_Line();
        Text(Line(), Col_A, item.Text_49.Str());
    }
    // One empty line sets these two slots apart, whether one or both are used.
    if (Slot_Used(item, 14) || Slot_Used(item, 15)) Next_Line();
    for (std::size_t s = 14; s <= Last_Slot; ++s)
        if (Slot_Used(item, s)) rate_line(item.Corr_Labels(s), item.Corr_Rates(s));
}

// The item's statement line takes its unit, quantity, unit price (the block's per-unit amount) and amount
// from the block.
void Breakdown_Writer::Statement_Link(const editor::Estimate_Item& item, int per_unit_row, bool detail) {
    // The row on the statement sheet that belongs to the item.
    const int s = item.Out_Line;
    if (s <= 0) return;  // the statement wrote no line for it
    Text(s, Col_G, item.Base_Unit.Str());
    // The decimals are counted in the printed text: 12.345 has three and gets the longer format,
    // 12.5 has one and keeps the format the cell has.
    const std::string qty = Dec(item.Value_16);
    const std::size_t point = qty.find('.');
    const std::size_t decimals = point == std::string::npos ? 0 : qty.size() - point - 1;
    if (decimals > 2) Format(s, Col_H, Decimals_Format);
    Number(s, Col_H, item.Value_16);
    // Must come before the Below_One checks, which read the value this formula shows.
    Formula(s, Col_I, "=J" + Num(per_unit_row));
    if (!detail) {
        if (Below_One(s, Col_I)) Format(s, Col_I, Decimals_Format);
    } else if (ctx_.Rate_Count > 1 && Design()) {
        // Its amount is on its 直接人件費 line already (Rate_Row_Text, as the statement pass wrote its line).
        if (Below_One(s, Col_I)) Format(s, Col_I, Decimals_Format);
    }
    Formula(s, Col_J, "=ROUNDDOWN(H" + Num(s) + "*I" + Num(s) + ",0)");
}

// On 内訳書 the item's line takes its amount from the block: its quantity (written there by the statement
// pass) times the block's per-unit amount, as the statement would print it.
void Breakdown_Writer::Separate_Link(int per_unit_row) {
    // The quantity is in column B of this row, and the amount goes one row below it: for row 20
    // and a per-unit amount in row 57, J21 becomes ROUNDDOWN(B20*計算書!J57,0). The formula spells
    // out the sheet's name, so the link holds only under that name.
    const int u = Separate_Row();
    if (u <= 0) return;  // the statement pass gave it no line there
    workbook::Sheet& detail = ctx_.Sheet_Named(Separate_Sheet_Name);
    Check(detail.Set_Formula(Sheet_Row(u + 1), Col_J,
                             "=ROUNDDOWN(B" + Num(u) + "*計算書!J" + Num(per_unit_row) + ",0)"));
}

// ---- detail blocks

void Breakdown_Writer::Detail_Rows(const editor::Estimate_Row& row, const editor::Estimate_Item& item) {
    // Set once the heads are written; the rows' formulas refer to it for the unit prices.
    Head_Value_Row = 0;
    const bool separate_design = Design() && ctx_.Separate();
    const bool draftsman_apart = editor::Draftsman_Apart(item);
    const int lines = Block_Lines(item);
    for (int q = 1; q <= lines; ++q) {
        if (row.Item_Count == 0 || row.Row_No == 0) continue;
        Page_Check();
        if (b_.Page_Row == 0) {
            const int at = Line();
            for (int j = 1; j <= item.Head_Count; ++j) {
                Text(at - 1, j + 1, item.Heads.Names(static_cast<std::size_t>(j)).Str());
                Number(at, j + 1, item.Heads.Values(static_cast<std::size_t>(j)));
            }
            Head_Value_Row = at;
            b_.Page_Row += 1;
            // The classes whose man-days 内訳書 shows in its columns C to I head those columns on every page
            // of it (the closing pass writes them).
            if (separate_design) {
                // Each such block replaces the list, so the heads of the last one remain for the
                // closing pass.
                b_.Separate_Heads.clear();
                for (std::size_t j = 1; j <= Separate_Form::Classes; ++j)
                    b_.Separate_Heads.push_back({item.Heads.Names(j).Str(), item.Heads.Values(j)});
            }
        }
        const editor::Breakdown_Row& breakdown = item.Breakdown_Rows[static_cast<std::size_t>(q)];
        const int n = Line();
        Text(n, Col_A, breakdown.Name.Str());
        for (int j = 1; j <= item.Head_Count; ++j) {
            // A zero is left out as an empty cell, which multiplies as 0. The check of the
            // draftsman's column below also relies on the cell being empty.
            const double value = breakdown.Values[static_cast<std::size_t>(j)];
            if (value != 0) {
                Number(n, j + 1, value);
                Format(n, j + 1, Decimals_Format);
            } else {
                Clear(n, j + 1);
                Format(n, j + 1, Empty_Qty_Format);
            }
        }
        const std::string h = Num(Head_Value_Row), row_text = Num(n);
        std::string sum;
        // With the prices in row 12, row 15 gets "$B12*B15+$C12*C15" and so on to column I. A
        // draftsman priced apart is left out of the sum and gets column K instead.
        for (int col = Col_B; col <= Col_I; ++col) {
            if (!editor::Class_Counted(draftsman_apart, col - 1)) continue;
            if (!sum.empty()) sum += "+";
            sum += "$" + Letter(col) + h + "*" + Letter(col) + row_text;
        }
        // Column K is filled only if this row has a quantity for him.
        if (draftsman_apart && !sheet_.Get_Formula(n, Col_Draftsman).empty()) {
            const std::string d = Letter(Col_Draftsman);
            Formula(n, Col_K, "=ROUNDDOWN( $" + d + h + "*" + d + row_text + ",0)");
            Format(n, Col_K, Draftsman_Format(item));
        }
        Formula(n, Col_J, "=ROUNDDOWN(" + sum + ",0)");
        // Collected by column number for the totals: 10 for the amounts, 2 to 9 for the quantities
        // of the classes.
        ctx_.Column_Terms[10] += "+J" + row_text;
        for (int m = 2; m <= 9; ++m) ctx_.Column_Terms[static_cast<std::size_t>(m)] += "+" + Letter(m) + row_text;
        // The amounts of the classes go directly below their quantities. There is no page check
        // between the two lines, so a pair is not split and the a - 1 in the formula is the
        // quantity's row.
        if (ctx_.Separate()) {
            b_.Page_Row += 1;
            const int a = Line();
            for (int j = 1; j <= item.Head_Count; ++j) {
                Formula(a, j + 1,
                        "=ROUNDDOWN( " + Dec(item.Heads.Values(static_cast<std::size_t>(j))) + "*" + Letter(j + 1) +
                            Num(a - 1) + ",0)");
                Format(a, j + 1, Amount_Format);
            }
        }
        b_.Page_Row += 1;
        Page_Check_Skip();
    }
    Page_Check();
}

// Runs after Detail_Rows and uses the terms it collected. It leaves the rows of the labour total
// and the own lines' total for Detail_Closing.
void Breakdown_Writer::Detail_Totals(const editor::Estimate_Item& item) {
    Labour_Total_Row = 0;
    Lines_Total_Row = 0;
    const bool centred = !Blank_Line();
    // Heads of an empty grid.
    if (b_.Page_Row == 0) {
        // Page_Row is still 0 only if Detail_Rows wrote no row, so the heads have not been written
        // yet.
        const int at = Line();
        for (int j = 1; j <= item.Head_Count; ++j) {
            Text(at - 1, j + 1, item.Heads.Names(static_cast<std::size_t>(j)).Str());
            Number(at, j + 1, item.Heads.Values(static_cast<std::size_t>(j)));
            if (item.Heads.Values(static_cast<std::size_t>(j)) == 0) Format(at, j + 1, Zero_Price_Format);
        }
        Head_Value_Row = at;
    }
    Column_Terms_Saved = ctx_.Column_Terms;

    if (item.Breakdown_Count != 0) {
        if (Blank_Line()) b_.Page_Row += 1;
        Page_Check_Skip();
        const int at = Line();
        // It is a subtotal when the item's own lines follow, otherwise the total.
        Text(at, Col_A, item.TT_Line_Count != 0 ? Subtotal_Label : Total_Label);
        if (centred) Align(at, Col_A, workbook::H_Align::Center);
        Formula(at, Col_J, "=" + Column_Terms_Saved[10]);
        // Copying moves the relative references one column to the right: "=+J15+J17" becomes
        // "=+K15+K17", the draftsman's amounts. If they come to zero the cell is cleared again.
        Check(ctx_.book->Copy_Range(sheet_, workbook::Range{at, Col_J, at, Col_J}, sheet_, {at, Col_K},
                                    workbook::Paste_Kind::Formulas));
        std::optional<double> k = Shown(at, Col_K);
        if (k && *k != 0)
            Format(at, Col_K, Draftsman_Format(item));
        else
            Clear(at, Col_K);
        for (int j = 1; j <= item.Head_Count; ++j) {
            Formula(at, j + 1, "=" + Column_Terms_Saved[static_cast<std::size_t>(j) + 1]);
            Format(at, j + 1, Decimals_Format);
        }
        Labour_Total_Row = at;
        // Prices the line directly above, so it must be called right after that line is written.
        auto amounts = [&](int classes) {
            b_.Page_Row += 1;
            const int a = Line();
            for (int j = 1; j <= classes; ++j) {
                Formula(a, j + 1,
                        "=ROUNDDOWN(  " + Dec(item.Heads.Values(static_cast<std::size_t>(j))) + "*" + Letter(j + 1) +
                            Num(a - 1) + ",0)");
                Format(a, j + 1, Amount_Format);
            }
        };
        if (ctx_.Separate() || model_.Head_Blocks[1].Labour_Subtotal_Flag == 1) amounts(item.Head_Count);
        if (Design() && ctx_.Separate()) {
            b_.Page_Row += 1;
            const int c = Line();
            Text(c, Col_A, "補正合計");
            Align(c, Col_A, workbook::H_Align::Center);
            // The last class gets no corrected quantity, and the amounts below leave it out as
            // well.
            for (int j = 1; j <= item.Head_Count - 1; ++j) {
                // Without a base quantity there is nothing to scale: the corrected quantity is 0.
                if (item.Base_Qty == 0) {
                    Number(c, j + 1, 0);
                } else {
                    // The class's total is scaled to the item's quantity: 12 days at rate 1.2, for
                    // a base of 10 and a quantity of 5, give 12 * 1.2 / 10 * 5 = 7.2.
                    Formula(c, j + 1,
                            "=ROUND( (" + Column_Terms_Saved[static_cast<std::size_t>(j) + 1] + ") * " +
                                Dec(item.Value_48) + " / " + Dec(item.Base_Qty) + " * " + Dec(item.Value_16) + ",2)");
                }
                Format(c, j + 1, Decimals_Format);
            }
            // Sums the line below, which the amounts call at the end of this branch fills in.
            Formula(c, Col_J, "=ROUNDDOWN( SUM(B" + Num(c + 1) + ":H" + Num(c + 1) + "),0)");
            const std::string unit = item.Base_Unit.Str(), v16 = Dec(item.Value_16), base = Dec(item.Base_Qty),
                              rate = Dec(item.Value_48);
            std::string explained;
            // Spells out the calculation in words and drops the rate or the base quantity where it
            // is 1.
            if (item.Value_48 == 1 && item.Base_Qty == 1)
                explained = "合計×（" + v16 + "）" + unit;
            else if (item.Base_Qty != 1 && item.Value_48 != 1)
                explained = "合計×補正率（" + rate + "）／（" + base + "）" + unit + "当たり×（" + v16 + "）" + unit;
            else if (item.Base_Qty != 1)
                explained = "合計／（" + base + "）" + unit + "当たり×（" + v16 + "）" + unit;
            else
                explained = "合計×補正率（" + rate + "）×（" + v16 + "）" + unit;
            Text(c, Col_K, explained);
            if (const int u = Separate_Row(); u > 0) {
                workbook::Sheet& detail = ctx_.Sheet_Named(Separate_Sheet_Name);
                for (int col = Col_C; col <= Col_I; ++col)
                    Check(detail.Set_Formula(Sheet_Row(u), col,
                                             "=ROUND( 計算書!" + Letter(col - 1) + Num(c) + ",2)"));
            }
            amounts(item.Head_Count - 1);
        }
    }

    Lines_Terms.clear();
    if (item.TT_Line_Count != 0) {
        if (Blank_Line()) b_.Page_Row += 1;
        Page_Check_Skip();
        // The vector's element 0 is unused, so a count larger than its content is cut to what is
        // there.
        const int own = std::min(item.TT_Line_Count, static_cast<int>(item.TT_Lines.size()) - 1);
        for (int n = 1; n <= own; ++n) {
            const editor::Estimate_Line& line = item.TT_Lines[static_cast<std::size_t>(n)];
            // The line is moved before it is written, which leaves one free below the labour
            // total.
            b_.Page_Row += 1;
            Page_Check_Skip();
            const int at = Line();
            Text(at, Col_A, line.Spec.Str());
            // The row reads like a sum: unit in B, quantity in C, times the unit price in E, with
            // the amount in J.
            Number(at, Col_C, line.Qty);
            Format(at, Col_C, Own_Qty_Format);
            Text(at, Col_B, line.Unit.Str());
            Align(at, Col_B, workbook::H_Align::Center);
            Text(at, Col_D, "*");
            Align(at, Col_D, workbook::H_Align::Center);
            Number(at, Col_E, line.Unit_Price);
            Format(at, Col_E, Amount_Format);
            Formula(at, Col_J, "=ROUNDDOWN($C" + Num(at) + "*E" + Num(at) + ",0)");
            Text(at, Col_F, "＝");
            Align(at, Col_F, workbook::H_Align::Center);
            Text(at, Col_K, line.Remark.Str());
            Lines_Terms += "+J" + Num(at);
            // Keeps the two-line spacing the breakdown rows have beside 内訳書.
            if (ctx_.Separate()) b_.Page_Row += 1;
        }
        if (Blank_Line()) b_.Page_Row += 1;
        Page_Check_Skip();
        b_.Page_Row += 1;
        Page_Check_Skip();
        const int at = Line();
        Text(at, Col_A, Subtotal_Label);
        if (centred) Align(at, Col_A, workbook::H_Align::Center);
        Formula(at, Col_J, "=" + Lines_Terms);
        // Detail_Closing adds this row to the labour total before applying the rate.
        Lines_Total_Row = at;
        if (ctx_.Separate()) b_.Page_Row += 1;
    }
}

// Divides the block's total by its base quantity: 98,765 for a base of 100 gives 987. A base of
// zero prints 0 instead of a division error.
void Breakdown_Writer::Per_Unit_Line(const editor::Estimate_Item& item, int total_row) {
    const int u = Line();
    Text(u, Col_A, "1" + item.Base_Unit.Str() + "当たり");
    if (item.Base_Qty != 0) {
        Formula(u, Col_J, "=ROUNDDOWN(J" + Num(total_row) + "/" + Dec(item.Base_Qty) + ",0)");
        if (Below_One(u, Col_J)) Format(u, Col_J, Decimals_Format);
    } else {
        Number(u, Col_J, 0);
    }
}

// Writes the rates first, then the corrected total that refers to them, the per-unit amount and
// its link, and last the labels without a rate.
void Breakdown_Writer::Detail_Closing(const editor::Estimate_Item& item) {
    if (Blank_Line()) Next_Line();
    // The same rule as Second_Page, but the closing then starts one line below the top of the new
    // page.
    if (Rows_Needed >= b_.Block_Rows + 1 && turns_ == 0 && Local() <= b_.Block_Rows) {
        Turn();
        Next_Line();
    }
    const bool separate = ctx_.Separate();
    std::array<std::string, Last_Slot + 1> Zero_Rate_Labels{};
    Rate_Line_Row = 0;
    for (std::size_t s = 1; s <= 13; ++s) {
        const std::string& label = item.Corr_Labels(s);
        if (label.empty()) continue;
        if (item.Corr_Rates(s) == 0) {
            // Held back and printed as plain text after the totals, since there is no rate to put
            // beside it.
            Zero_Rate_Labels[s] = label;
            continue;
        }
        Next_Line();
        Text(Line(), Col_A, label);
        Align(Line(), Col_B, workbook::H_Align::Left);
        Number(Line(), Col_B, item.Corr_Rates(s));
        Format(Line(), Col_B, Decimals_Format);
        if (separate) Next_Line();
    }
    if (item.Value_48 != 0) {
        Next_Line();
        Text(Line(), Col_A, "補正率＝");
        Align(Line(), Col_B, workbook::H_Align::Left);
        Number(Line(), Col_B, item.Value_48);
        Format(Line(), Col_B, Decimals_Format);
        // The corrected total takes its rate from this cell.
        Rate_Line_Row = Line();
    } else if (!item.Text_49.empty()) {
        Next_Line();
        Text(Line(), Col_A, item.Text_49.Str());
    }
    if (separate) Next_Line();
    // The notes start two rows below the current line, so clearing column B for empty labels
    // cannot touch the rates written there above.
    const int notes_from = Line() + 1;
    for (std::size_t q = 1; q <= Last_Slot; ++q)
        Text(notes_from + static_cast<int>(q), Col_B, item.Comment_Labels(q));

    // The corrected total, the per-unit line and the link come only with a rate other than zero.
    if (item.Value_48 != 0) {
        Next_Line();
        const int r = Line();
        Text(r, Col_A, Corrected_Total_Label);
        Align(r, Col_C, workbook::H_Align::Left);
        Formula(r, Col_C, "=B" + Num(Rate_Line_Row));
        Format(r, Col_C, Decimals_Format);
        Align(r, Col_C, workbook::H_Align::Right);
        Text(r, Col_D, "*");
        Align(r, Col_D, workbook::H_Align::Center);
        Text(r, Col_F, "＝");
        Align(r, Col_F, workbook::H_Align::Center);
        // Adds up whichever totals exist. "+J40+J52" loses its leading plus and becomes
        // "=J40+J52"; without either the cell gets "=0".
        std::string terms;
        if (Labour_Total_Row != 0 && item.Breakdown_Count != 0) terms += "+J" + Num(Labour_Total_Row);
        if (Lines_Total_Row != 0 && item.TT_Line_Count != 0) terms += "+J" + Num(Lines_Total_Row);
        Formula(r, Col_E, terms.empty() ? "=0" : "=" + terms.substr(1));
        Format(r, Col_E, Amount_Format);
        // Rate times total: 1.2 on 98,765 gives 118,518.
        Formula(r, Col_J, "=ROUNDDOWN(C" + Num(r) + "*E" + Num(r) + ",0)");
        std::optional<double> k = Shown(r, Col_K);
        if (k && *k != 0 && Labour_Total_Row != 0) {
            Formula(r, Col_K, "=C" + Num(r) + "*K" + Num(Labour_Total_Row));
            Format(r, Col_K, Draftsman_Format(item));
        } else {
            Clear(r, Col_K);
        }
        Next_Line();
        // Saved because the link needs the row after the per-unit line is written.
        const int u = Line();
        Per_Unit_Line(item, r);
        if (item.Has_Breakdown != 1 && item.Type_Code != "$TT999") {
            if (Design() && separate)
                Separate_Link(u);
            else
                Statement_Link(item, u, true);
        }
    }
    if ((Slot_Used(item, 14) || Slot_Used(item, 15)) && Blank_Line()) Next_Line();
    for (const std::string& label : Zero_Rate_Labels) {
        if (label.empty()) continue;
        Next_Line();
        Text(Line(), Col_A, label);
        No_Shrink(Line(), Col_A);
        if (separate) Next_Line();
    }
    for (std::size_t s = 14; s <= Last_Slot; ++s) {
        if (!Slot_Used(item, s)) continue;
        Next_Line();
        Text(Line(), Col_A, item.Corr_Labels(s));
        No_Shrink(Line(), Col_A);
        // In these two slots the value is printed as an amount in column J, not as a rate in B; a
        // zero leaves the label alone.
        if (item.Corr_Rates(s) != 0) {
            Number(Line(), Col_J, item.Corr_Rates(s));
            Format(Line(), Col_J, Amount_Format);
        }
        if (separate) Next_Line();
    }
}

}  // namespace

// Estimates the block's length from the model alone, without writing anything, so it can be asked
// before a template is chosen. A row without items needs 0.
int Rows_Needed_Of(const editor::Estimate_Model& model, const editor::Estimate_Row& row,
                   const editor::Estimate_Item& item) {
    if (row.Item_Count == 0) return 0;
    int needed = 0;
    const int lines = Block_Lines(item);
    if (lines != 0) {
        std::string previous = "# ";
        bool held = false;
        for (int q = 1; q <= lines; ++q) {
            const std::string name = Line_Name(item, q);
            if (row.Row_No != 0 && name != previous && held) {
                needed += 2;
                held = false;
            } else {
                previous = name;
                held = true;
            }
            needed += 1;
        }
        // Room for the closing subtotal of the last group, or of the whole grid.
        needed += 2;
    }
    if (model.Head_Blocks[1].Labour_Subtotal_Flag == 1) needed += 1;
    needed += 3;
    // A note and a correction in the same slot count as one row, because the notes stand beside
    // the closing lines.
    for (std::size_t s = 1; s <= Last_Slot; ++s)
        if (!item.Comment_Labels(s).empty() || Slot_Used(item, s)) needed += 1;
    // The empty line before slots 14 and 15 is counted once, even if both are in use.
    if (Slot_Used(item, 14) || Slot_Used(item, 15) || !item.Comment_Labels(14).empty() ||
        !item.Comment_Labels(15).empty())
        needed += 1;
    if (item.Value_48 != 0 || !item.Text_49.empty()) needed += 1;
    // A detail item with 3 own lines adds 3 + 7 - 4 = 6 rows; without own lines the two steps
    // cancel out.
    if (Detail_Code(item.Type_Code)) {
        needed -= 4;
        needed += item.TT_Line_Count != 0 ? item.TT_Line_Count + 7 : 4;
    }
    return needed;
}

// The writer lives for this one run. What lasts is on the sheets and in the builder with its
// context.
void Breakdown_Pass(Workbook_Builder& builder) {
    Breakdown_Writer(builder).Run();
}

}  // namespace editor_excel
