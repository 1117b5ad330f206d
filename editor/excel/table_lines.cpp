// The statement pass and the closing pass of nimboEdit's estimate workbook.
#include "editor/excel/table_lines.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "common/numbers.h"
#include "editor/excel/template_sheet_list.h"
#include "editor/model/overhead_rate.h"
#include "platform/workbook/print_measure.h"
#include "platform/workbook/readable_text.h"

namespace editor_excel {

namespace {

constexpr int Col_A = 1, Col_B = 2, Col_C = 3, Col_E = 5, Col_F = 6, Col_G = 7, Col_H = 8, Col_I = 9,
              Col_J = 10, Col_K = 11;
constexpr const char* Indent3 = "　　　";  // three full-width spaces
// The line of 内訳書 that takes the direct expenses the design items carry off their pages' direct
// personnel cost, and its remark: the 直接経費 list under it shows them.
constexpr const char* Carried_Expenses_Name = "　直接経費控除";
constexpr const char* Carried_Expenses_Remark = "下記直接経費へ";
using editor::Design_Work;
using editor::Direct_Expenses_Line;
using editor::Labour_Line;
using editor::Overheads_Line;
using editor::Technical_Expenses_Line;

std::string Num(long long n) {
    return std::to_string(n);
}

void Text(workbook::Sheet& sheet, int row, int col, const std::string& text) {
    Check(sheet.Set_Text(Sheet_Row(row), col, text));
}
void Number(workbook::Sheet& sheet, int row, int col, double value) {
    Check(sheet.Set_Number(Sheet_Row(row), col, value));
}
// A formula; one built from no terms ("=" alone) is written "=0", which the spreadsheet accepts.
void Formula(workbook::Sheet& sheet, int row, int col, const std::string& formula) {
    Check(sheet.Set_Formula(Sheet_Row(row), col, formula == "=" ? std::string("=0") : formula));
}
void Clear(workbook::Sheet& sheet, int row, int col) {
    Check(sheet.Set_Formula(Sheet_Row(row), col, ""));
}

bool Starts_With(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}
// "直接経費" itself or a row named "直接経費 ..." (half-width blank).
bool Expense_Row(const std::string& name) {
    return name == Direct_Expenses_Line || Starts_With(name, std::string(Direct_Expenses_Line) + " ");
}

// What 内訳書 prints stays readable: a name longer than its row wraps at Wrapped_Size over the rows it needs,
// and a class name of the heading wraps in its two rows, made smaller (not below Least_Size) where two lines
// do not hold it.
constexpr double Least_Size = 7, Wrapped_Size = 9;

using workbook::Text_Ems;
// The room of a cell of column `col` for its text, in points.
double Text_Room(const workbook::Sheet& sheet, int col) {
    return sheet.Column_Points(col) - 2 * workbook::Cell_Text_Margin;
}
// The lines a text takes wrapped at `size` points of the font `font` in `room`, as a line breaks it
// (workbook::Wrapped_Line_Count); a page's rows for a text with a piece wider than the room.
int Wrapped_Lines(std::string_view text, std::string_view font, double size, double room) {
    const int lines = workbook::Wrapped_Line_Count(text, font, size, room);
    return lines > 0 ? lines : Separate_Form::Page_Rows;
}

// A cell's formula (or constant, or nothing) with `terms` appended.
std::string Extended(std::string present, const std::string& terms) {
    if (present.empty() || present[0] != '=') present = "=" + present;
    return present + terms;
}

// One run of the statement pass: the frame and the variables only this pass uses.
class Statement_Writer {
  public:
    explicit Statement_Writer(Workbook_Builder& builder)
        : b_(builder), ctx_(builder.ctx), model_(builder.model), sheet_(builder.Statement()) {}

    void Run();

  private:
    int Line() const { return Sheet_Row(static_cast<long long>(b_.Body_Top) + b_.Page_Row); }
    // The lines the design table on 内訳書 leaves empty on 計算書 take the room its page has left and no
    // more: a page begun for them would print nothing but its ruled rows.
    void Advance() {
        if (separate_ && b_.Page_Row + 1 >= b_.Page_Len - 4) return;
        b_.Page_Row = Sheet_Row(static_cast<long long>(b_.Page_Row) + 1);
    }
    void Page_Check() {
        if (!b_.Line_Fits()) b_.New_Statement_Page(false);
    }
    bool Blank_Line() const { return b_.settings.Opt_Blank_Line == 1; }
    bool Design() const { return ctx_.Prev_Domain == Design_Work; }
    workbook::Sheet& Detail_Sheet() { return ctx_.Sheet_Named(Separate_Sheet_Name); }

    static bool Printed_Row(const editor::Estimate_Row& row) {
        return row.Item_Count != 0 || row.Base_Item_Count != 0;
    }
    void Table(int t);
    void Row(editor::Estimate_Table& table, int t, int r);
    void Index_Entry(editor::Estimate_Table& table, int r, int n);
    void Reference_Line(const editor::Estimate_Item& item, int n);
    int Detail_Take(int entries);
    int Detail_Place(const std::string& heading, const std::string& name);
    int Column_A_Rows(const std::string& text);
    void Column_A_Put(int row, int rows, const std::string& text);
    void Detail_Item(editor::Estimate_Item& item, int r, int n);
    void Base_Items(editor::Estimate_Row& row, int t, int r);
    void Base_Line(const editor::Estimate_Item& item, int t, int r, int k);
    void Separate_Base_Line(const editor::Estimate_Row& row, const editor::Estimate_Line& line);
    void Row_Rate_Term(const editor::Estimate_Row& row);
    void Item_Rank_Term(const editor::Estimate_Row& row, const editor::Estimate_Item& item);
    void Summary(int t);
    void Finish();

    Workbook_Builder& b_;
    Excel_Context& ctx_;
    editor::Estimate_Model& model_;
    workbook::Sheet& sheet_;
    bool separate_ = false;  // the current table is the design table on 内訳書
    int Overhead_Base_Row = 0, Tech_Base_Row = 0;
    // The name of the row on 内訳書 whose first entry is still to come (`Item_Seen` is 0 while it holds one):
    // that entry shares its upper row with it.
    std::string heading_;
    std::string Prev_Name;
    std::vector<int> left_out_;  // tables the summary block has no room for
};

void Statement_Writer::Run() {
    int upper = static_cast<int>(model_.Estimate_Tables.size()) - 1;
    for (int t = 1; t <= upper; ++t) {
        editor::Estimate_Table& table = model_.Estimate_Tables[static_cast<std::size_t>(t)];
        if (table.Row_Count == 0) continue;
        if (static_cast<int>(table.Rows.size()) <= table.Row_Count)
            throw Build_Error("表 " + Num(t) + "（" + table.Domain_Name + "）の工種の数が正しくありません");
        bool any = false;
        for (int r = 1; r <= table.Row_Count; ++r)
            if (Printed_Row(table.Rows[static_cast<std::size_t>(r)])) any = true;
        if (!any) continue;  // nothing to print: passed over like a table without rows
        b_.Title_Row(t);     // a table index beyond the frame's arrays ends the build here
        Table(t);
        if (t != upper) {
            Advance();
            Page_Check();
            Advance();
            Page_Check();
        }
        Summary(t);
        ctx_.Prev_Domain = "# ";
        ctx_.Total_Terms.clear();
    }
    Finish();
}

void Statement_Writer::Table(int t) {
    editor::Estimate_Table& table = model_.Estimate_Tables[static_cast<std::size_t>(t)];
    separate_ = ctx_.Separate() && table.Domain_Name == Design_Work;
    if (!b_.Line_Fits() || ctx_.Page_No == 1) b_.New_Statement_Page(ctx_.Page_No == 1);
    Progress_Show(ctx_, 1);
    ctx_.Prev_Domain = "# ";

    // The breakdown index is the builder's own: entries of an earlier recalculation are dropped.
    int most = 0;
    for (int r = 1; r <= table.Row_Count; ++r)
        most = std::max(most, table.Rows[static_cast<std::size_t>(r)].Item_Count);
    table.Breakdown_Row_Index.assign(static_cast<std::size_t>(most) + 1, 0);
    table.Breakdown_Item_Index.assign(static_cast<std::size_t>(most) + 1, 0);

    for (int r = 1; r <= table.Row_Count; ++r) Row(table, t, r);

    if (!separate_) {
        if (t == 1) {
            Text(sheet_, Line(), Col_E, "合　計");
            Formula(sheet_, Line(), Col_J, "=" + ctx_.Total_Terms);
            b_.Grand_Total_Row = Line();
            Advance();
            Page_Check();
            b_.Round_Row(1) = Line();
            Advance();
            Page_Check();
            if (Blank_Line()) {
                Advance();
                Page_Check();
            }
        } else {
            Text(sheet_, Line(), Col_E, "工種計");
            Formula(sheet_, Line(), Col_J, "=" + ctx_.Total_Terms);
        }
        b_.Kind_Total_Row(t) = Line();
    }
    separate_ = false;
}

void Statement_Writer::Index_Entry(editor::Estimate_Table& table, int r, int n) {
    table.Breakdown_Row_Index.at(static_cast<std::size_t>(n)) = r;
    table.Breakdown_Item_Index.at(static_cast<std::size_t>(n)) = n;
}

void Statement_Writer::Row(editor::Estimate_Table& table, int t, int r) {
    editor::Estimate_Row& row = table.Rows[static_cast<std::size_t>(r)];
    if (!Printed_Row(row)) return;
    if (row.Item_Count > row.Items.Upper() || row.Base_Item_Count > row.Base_Items.Upper())
        throw Build_Error("表 " + Num(t) + " の工種「" + row.Row_Name + "」の項目の数が正しくありません");

    // Title line, on the table's first printed row.
    if (table.Domain_Name != ctx_.Prev_Domain) {
        if (table.Domain_Name == Design_Work) {
            Rate_Terms_Clear(ctx_);
            ctx_.Rate_Row_Text.Start(table);
            // 内訳書 has one overhead block: blocks posted by rank cannot be shown on it.
            if (separate_ && ctx_.Rate_Row_Text.Ranked()) throw Build_Error(Ranked_Separate_Refusal);
        }
        Text(sheet_, Line(), Col_A, table.Domain_Name);
        if (separate_) Text(sheet_, Line(), Col_K, Separate_Mark);
        b_.Title_Row(t) = Line();
        if (!separate_) Advance();
        ctx_.Prev_Domain = table.Domain_Name;
    } else {
        Clear(sheet_, Line(), Col_A);
    }

    // A row that only carries a breakdown.
    for (int n = 1; n <= row.Item_Count; ++n) {
        const editor::Estimate_Item* item = row.Items.Find(n);
        if (item && (item->Type_Code == "$TT999" || item->Type_Code == "$T999")) {
            Index_Entry(table, r, n);
            return;
        }
    }

    if (row.Item_Count != 0) {
        if (separate_) {
            heading_ = row.Row_Name;
            row.Out_Line = Line();
        } else {
            Text(sheet_, Line(), Col_A, row.Row_Name);
            row.Out_Line = Line();
            Advance();
            Page_Check();
        }
        for (int n = 1; n <= row.Item_Count; ++n) {
            // Item numbers run on through the table: most places of a row's list are empty, and stay so.
            if (!row.Items.Find(n)) continue;
            editor::Estimate_Item& item = row.Items[n];
            if (item.Has_Breakdown == 1) {
                Index_Entry(table, r, n);
            } else if (item.Line_Count != 0) {
                Index_Entry(table, r, n);
                if (separate_) {
                    Detail_Item(item, r, n);
                } else {
                    Reference_Line(item, n);
                    ctx_.Sum_Terms += "+J" + Num(Line());
                    if (Design()) Item_Rank_Term(row, item);
                    item.Out_Page = ctx_.Page_No;
                    item.Out_Line = Line();
                    Advance();
                    Page_Check();
                }
            }
        }
        // A row none of whose items has an entry there still names itself.
        if (!heading_.empty()) Detail_Place(std::exchange(heading_, std::string()), {});
    } else {
        Base_Items(row, t, r);
    }

    // Row subtotal and close. A row that wrote no 計 line adds no term to the table's total.
    if (!ctx_.Sum_Terms.empty()) {
        if (!separate_) {
            Text(sheet_, Line(), Col_E, "計");
            Formula(sheet_, Line(), Col_J, "=" + ctx_.Sum_Terms);
        }
        if (Design()) Row_Rate_Term(row);
        ctx_.Total_Terms += "+J" + Num(Line());
        Advance();
    }
    Page_Check();
    ctx_.Sum_Terms.clear();
}

void Statement_Writer::Row_Rate_Term(const editor::Estimate_Row& row) {
    std::string line = Num(Line());
    if (row.Item_Count != 0) {
        const editor::Design_Post post = editor::Row_Post(row);
        if (post.counted) ctx_.Rate_Terms += post.sign + ("J" + line);
    } else if (!Expense_Row(row.Row_Name)) {
        // An extra item of direct personnel cost goes to the block of its rate.
        const editor::Design_Post post = editor::Lump_Post(ctx_.Rate_Row_Text.ranks, row);
        ctx_.Rate_Terms += post.sign + ("J" + line);
        if (post.ranked) ctx_.Rate_Row_Text.Add(post, post.sign + ("J" + line));
    }
}

// With ranked overhead blocks, the item's statement line goes into the formula of its block's 直接人件費 line
// (Rate_Row_Text); an item of a rate no block has bears no overhead.
void Statement_Writer::Item_Rank_Term(const editor::Estimate_Row& row, const editor::Estimate_Item& item) {
    const editor::Design_Post post = editor::Item_Post(ctx_.Rate_Row_Text.ranks, row, item);
    if (post.ranked) ctx_.Rate_Row_Text.Add(post, post.sign + ("J" + Num(Line())));
}

void Statement_Writer::Reference_Line(const editor::Estimate_Item& item, int n) {
    int line = Line();
    Text(sheet_, line, Col_B, Indent3 + item.Sheet_Title.Str());
    Text(sheet_, line, Col_G, "式");
    Number(sheet_, line, Col_H, 1);
    Clear(sheet_, line, Col_I);
    Clear(sheet_, line, Col_J);
    Text(sheet_, line, Col_K, "第 " + Num(n) + " 表参照");
}

// `entries` entries of 内訳書 one after the other (at most a page's), on the page while it has room for
// them, else from the first of the next page, which the sheet is given when its template has no more.
// Returns the upper row of the first.
int Statement_Writer::Detail_Take(int entries) {
    using F = Separate_Form;
    entries = std::clamp(entries, 1, F::Entries);
    if (b_.Detail_Off + 2 * entries > 2 * F::Entries) {
        b_.Detail_Page += 1;
        b_.Detail_Off = 0;
        b_.Separate_Pages_Ensure(b_.Detail_Page);
    }
    const int first = b_.Detail_Base() + b_.Detail_Off + 2;
    b_.Detail_Off += 2 * entries;
    return first;
}

// The rows of column A a text of 内訳書 takes: one where it fits at the form's size; else the lines it
// takes wrapped at Wrapped_Size, two at the least (it wraps rather than shrinks beside the names that fit).
int Statement_Writer::Column_A_Rows(const std::string& text) {
    workbook::Sheet& detail = Detail_Sheet();
    const workbook::Font& font = detail.Style_Of(Separate_Form::First_Entry, Col_A).font;
    const double room = Text_Room(detail, Col_A);
    if (Text_Ems(text, font.name) * font.size <= room) return 1;
    return std::max(2, Wrapped_Lines(text, font.name, Wrapped_Size, room));
}

// A text of column A over `rows` rows from `row`: one row as the form sets it (shrinking to fit), more
// merged into one cell that wraps it at Wrapped_Size.
void Statement_Writer::Column_A_Put(int row, int rows, const std::string& text) {
    workbook::Sheet& detail = Detail_Sheet();
    if (rows > 1) {
        const workbook::Range cell{row, Col_A, Sheet_Row(static_cast<long long>(row) + rows - 1), Col_A};
        workbook::Style style = detail.Style_Of(row, Col_A);
        style.wrap = true;
        style.shrink_to_fit = false;
        style.font.size = Wrapped_Size;
        Check(detail.Set_Style(cell, style));
        Check(detail.Merge(cell));
    }
    Text(detail, row, Col_A, text);
}

// An entry of 内訳書 for an item or a line: its name on the lower row, its row's name (the first entry of a
// row) on the upper row. A name that does not fit its row takes the upper row too where no row's name is
// there, and wraps over the rows above it, and over the entries before the one it ends on where it needs
// more, up to its row's name; a row's name that does not fit wraps over the rows down to the item's. Returns
// the upper row of the entry the name ends on, where the item's quantity and man-days go (its amount, unit
// and reference go on the row below).
int Statement_Writer::Detail_Place(const std::string& heading, const std::string& name) {
    const int above = heading.empty() ? 0 : Column_A_Rows(heading);
    const int own = name.empty() ? 0 : Column_A_Rows(name);
    const int first = Detail_Take((above + own + 1) / 2);
    const int lower = Sheet_Row(static_cast<long long>(b_.Detail_Base()) + b_.Detail_Off + 1);
    if (own == 0) {
        Column_A_Put(first, std::min(above, lower - first + 1), heading);
        return first;
    }
    int name_top = std::max(first, lower - own + 1);
    if (own > 1) name_top = std::max(first, std::min(name_top, first + above));
    Column_A_Put(name_top, lower - name_top + 1, name);
    if (above > 0 && name_top > first) Column_A_Put(first, above > 1 ? name_top - first : 1, heading);
    return lower - 1;
}

void Statement_Writer::Detail_Item(editor::Estimate_Item& item, int r, int n) {
    const int u = Detail_Place(std::exchange(heading_, std::string()), "　" + item.Sheet_Title.Str());
    b_.Row_Map[{r, n}] = u;
    workbook::Sheet& detail = Detail_Sheet();
    Text(detail, u + 1, Col_K, "第 " + Num(n) + " 表参照");
    Number(detail, u, Col_B, item.Value_16);
    Text(detail, u + 1, Col_B, item.Base_Unit.Str());
    // Its amount, which the breakdown pass links in J, goes into its page's direct personnel cost.
    ctx_.Sum_Terms += "+J" + Num(Line());
    item.Out_Page = ctx_.Page_No;
    item.Out_Line = Line();
}

void Statement_Writer::Base_Items(editor::Estimate_Row& row, int t, int r) {
    for (int j = 1; j <= row.Base_Item_Count; ++j) {
        editor::Estimate_Item& item = row.Base_Items[j];
        if (item.Line_Count == 0) continue;
        if (item.Line_Count < 0 || static_cast<int>(item.Lines.size()) <= item.Line_Count)
            throw Build_Error("表 " + Num(t) + " の工種「" + row.Row_Name +
                              "」の明細の行数が正しくありません");
        item.Out_Page = ctx_.Page_No;
        item.Out_Line = Line();
        if (Blank_Line()) {
            Advance();
            Page_Check();
        }
        if (separate_) {
            for (int k = 1; k <= item.Line_Count; ++k)
                Separate_Base_Line(row, item.Lines[static_cast<std::size_t>(k)]);
            continue;
        }
        Prev_Name = "# ";
        ctx_.Prev_Name_Set = 0;
        for (int k = 1; k <= item.Line_Count; ++k) Base_Line(item, t, r, k);
    }
}

void Statement_Writer::Base_Line(const editor::Estimate_Item& item, int t, int r, int k) {
    const editor::Estimate_Line& line = item.Lines[static_cast<std::size_t>(k)];
    const int at = Line();
    const std::string row_text = Num(at);
    const bool new_name = line.Name != Prev_Name && ctx_.Prev_Name_Set == 1;

    Text(sheet_, at, Col_B, new_name ? Indent3 + line.Name.Str() : line.Name.Str());
    Number(sheet_, at, Col_H, line.Qty);
    Text(sheet_, at, Col_G, line.Unit.Str());
    Number(sheet_, at, Col_I, line.Unit_Price);

    if (line.Unit == "％") {
        Formula(sheet_, at, Col_J, "=ROUNDDOWN($H" + row_text + "*I" + row_text + "/100 ,0)");
    } else if (line.Unit == "$％") {
        Number(sheet_, at, Col_J, line.Amount);
        Text(sheet_, at, Col_G, "％");
    } else if (line.Unit == "単") {
        Clear(sheet_, at, Col_H);
        Clear(sheet_, at, Col_G);
        Clear(sheet_, at, Col_J);
    } else if (line.Unit == "数") {
        Clear(sheet_, at, Col_G);
        Clear(sheet_, at, Col_I);
        Clear(sheet_, at, Col_J);
    } else if (line.Unit == "式") {
        Clear(sheet_, at, Col_I);
        Formula(sheet_, at, Col_J, "=ROUNDDOWN(" + common::Formula_Number_Text(line.Amount) + ",0)");
    } else {
        Formula(sheet_, at, Col_J, "=ROUNDDOWN($H" + row_text + "*I" + row_text + ",0)");
    }

    Text(sheet_, at, Col_K, line.Remark.Str());
    Prev_Name = line.Name;
    ctx_.Prev_Name_Set = 1;

    if (line.Qty != 0) {
        if (line.Unit != "数" && line.Unit != "単") ctx_.Sum_Terms += "+J" + row_text;
    } else {
        Clear(sheet_, at, Col_H);
        Clear(sheet_, at, Col_G);
        Clear(sheet_, at, Col_I);
        Clear(sheet_, at, Col_J);
    }

    if (Design()) {
        if (!new_name) {
            if (line.Name == Direct_Expenses_Line) {
                ctx_.Rate_Terms += "-I" + row_text;
                ctx_.Rate_Row_Text.Add_First("-I" + row_text);
            } else if (line.Name == Labour_Line) {
                ctx_.Rate_Count += 1;
                Formula(sheet_, at, Col_I, "=" + ctx_.Rate_Terms);
                if (item.Line_Count < 3)
                    throw Build_Error("表 " + Num(t) + " の工種「" +
                                      model_.Estimate_Tables[static_cast<std::size_t>(t)]
                                          .Rows[static_cast<std::size_t>(r)]
                                          .Row_Name +
                                      "」の直接人件費には 3 行目がありません");
                const double index = editor::Block_Rank(item);
                if (!(index >= 0 && index <= 10))
                    throw Build_Error("表 " + Num(t) + " の直接人件費の区分 " +
                                      common::Plain_Number_Text(index) + " は 0 から 10 の範囲にありません");
                ctx_.Rate_Row_Terms[static_cast<std::size_t>(index)] = "I" + row_text;
                // Ranked, the line sums the rows of its own rank.
                if (ctx_.Rate_Row_Text.Ranked())
                    Formula(sheet_, at, Col_I, "=" + ctx_.Rate_Row_Text.Of_Rank(index));
            }
        }
        if (k + 1 <= item.Line_Count) {
            const std::string next = item.Lines[static_cast<std::size_t>(k) + 1].Name.Str();
            if (next == Overheads_Line) Overhead_Base_Row = at;
            if (next == Technical_Expenses_Line) Tech_Base_Row = at;
        }
        // Without a line before it to stand on, the line keeps its unit price.
        if (line.Name == Overheads_Line && Overhead_Base_Row != 0)
            Formula(sheet_, at, Col_I, "=I" + Num(Overhead_Base_Row));
        if (line.Name == Technical_Expenses_Line && Tech_Base_Row != 0)
            Formula(sheet_, at, Col_I, "=I" + Num(Tech_Base_Row) + "+J" + Num(Tech_Base_Row));
    }
    Advance();
    Page_Check();
}

// A line of a closing row of the design table on 内訳書: the rates of 諸経費 and 技術経費 and the 直接経費
// list for the last page, an entry for each extra item of direct personnel cost.
void Statement_Writer::Separate_Base_Line(const editor::Estimate_Row& row,
                                          const editor::Estimate_Line& line) {
    if (line.Name == Overheads_Line) b_.Separate_Overhead_Rate = line.Qty / 100;
    if (line.Name == Technical_Expenses_Line) b_.Separate_Technical_Rate = line.Qty / 100;
    workbook::Sheet& detail = Detail_Sheet();
    // The direct expenses the design items carry are not direct personnel cost, as on the statement: a line
    // of their own takes them off where the statement does, so that every page's 計 adds what it shows, and
    // the list shows them.
    if (line.Name == Direct_Expenses_Line && line.Unit_Price != 0) {
        const int u = Detail_Place({}, Carried_Expenses_Name);
        Number(detail, u + 1, Col_J, -line.Unit_Price);
        Text(detail, u + 1, Col_K, Carried_Expenses_Remark);
    }
    if (Expense_Row(row.Row_Name)) {
        if (line.Name == Direct_Expenses_Line || line.Unit_Price == 0) return;
        b_.Separate_Expenses.emplace_back(line.Name.Str(), line.Unit_Price);
    } else if (Starts_With(row.Row_Name, Labour_Line)) {
        const int u = Detail_Place({}, "　" + line.Name.Str());
        Number(detail, u + 1, Col_J, line.Unit_Price);
    }
}

void Statement_Writer::Summary(int t) {
    int at = Sheet_Row(14LL + b_.Summary_Line);
    bool room = ctx_.Separate() || ctx_.Excel_Layout != 3 || at <= Summary_Last_Row;
    if (room) {
        std::string title = Num(b_.Title_Row(t));
        Formula(sheet_, at, Col_B, "=A" + title);
        Text(sheet_, at, Col_G, "式");
        Number(sheet_, at, Col_H, 1);
        Formula(sheet_, at, Col_J, "=J" + title);
    } else {
        left_out_.push_back(t);
    }
    b_.Summary_Line += Blank_Line() ? 2 : 1;
}

void Statement_Writer::Finish() {
    ctx_.Prev_Domain = "# ";
    Terms_Reset(ctx_, 1);
    if (!left_out_.empty()) {
        // The subtotal adds every table's title line, so the amount stays whole.
        std::string terms;
        int upper = static_cast<int>(model_.Estimate_Tables.size()) - 1;
        for (int t = 1; t <= upper && t <= Max_Table_Index; ++t)
            if (b_.Title_Row(t) != 0) terms += "+J" + Num(b_.Title_Row(t));
        Formula(sheet_, Summary_Last_Row + 1, Col_J, "=" + terms);
        std::string names;
        for (int t : left_out_)
            names += "\n　第 " + Num(t) + " 表　" +
                     model_.Estimate_Tables[static_cast<std::size_t>(t)].Domain_Name;
        if (ctx_.window)
            ctx_.window->Message(
                "計算書の集計欄に入りきらない表があります。次の表は集計欄に載りませんが、"
                "小計には含めています。" +
                    names,
                ctx_.texts->caption, Message_Icon::Exclamation);
    }
    b_.Page_Row = 0;
    b_.Head_Row = Sheet_Row(static_cast<long long>(b_.Head_Row) + b_.Page_Stride);
    b_.Body_Top = Sheet_Row(static_cast<long long>(b_.Body_Top) + b_.Page_Stride);
    long long top = static_cast<long long>(ctx_.Page_No) * b_.Page_Stride;
    Rows_Delete(ctx_, Sheet_Row(top + 1), Sheet_Row(top + b_.Page_Stride + 1));
    Breakdown_Block_Insert(ctx_, 1, b_.Page_Len, Sheet_Row(top + 1));
}

// 内訳書 made `pages` pages of the form: the pages past them go, and the print shows those there are.
void Separate_Pages_Keep(Workbook_Builder& b, int pages) {
    workbook::Sheet& detail = b.ctx.Sheet_Named(Separate_Sheet_Name);
    const int end = Separate_Form::Row(pages + 1, 0);
    const auto& rows = detail.Rows();
    if (!rows.empty() && rows.rbegin()->first > end)
        Check(b.ctx.book->Delete_Rows(detail, end + 1, rows.rbegin()->first));
    workbook::Page_Setup& print = detail.Page();
    print.print_area.reset();
    if (pages > 0) print.print_area = workbook::Range{1, Col_A, end, Col_K};
    print.row_breaks.clear();
    for (int page = 1; page <= pages; ++page) print.row_breaks.insert(Separate_Form::Row(page + 1, 0));
}

// The heading of a page of 内訳書 in the detail type: 「内　　　容」 gives way to the classes whose man-days
// the entries show in C to I, each over its column: its name wrapped in rows 6-7, its unit price in row 8.
// The names take one size, the heading's or the largest below it at which two lines hold each of them (not
// below Least_Size). A class the blocks do not have stays blank.
void Separate_Heading(workbook::Sheet& detail, int page,
                      const std::vector<Workbook_Builder::Class_Head>& heads) {
    using F = Separate_Form;
    const int top = F::Row(page, F::Heading_Top), prices = F::Row(page, F::Heading);
    const int classes = std::min(F::Classes, static_cast<int>(heads.size()));
    const workbook::Range content{top, Col_C, prices, Col_C + F::Classes - 1};
    detail.Unmerge(content);
    Check(detail.Clear_Contents(content));
    workbook::Style style = detail.Style_Of(top, Col_C);
    style.wrap = true;
    style.shrink_to_fit = false;
    for (int j = 0; j < classes; ++j) {
        const std::string& name = heads[static_cast<std::size_t>(j)].name;
        const double room = Text_Room(detail, Col_C + j);
        while (style.font.size > Least_Size &&
               Wrapped_Lines(name, style.font.name, style.font.size, room) > prices - top)
            style.font.size -= 1;
    }
    for (int j = 0; j < F::Classes; ++j) {
        const int col = Col_C + j;
        const workbook::Range name{top, col, prices - 1, col};
        Check(detail.Set_Style(name, style));
        Check(detail.Merge(name));
        if (j >= classes) continue;
        const Workbook_Builder::Class_Head& head = heads[static_cast<std::size_t>(j)];
        if (head.name.empty() && head.price == 0) continue;
        Text(detail, top, col, head.name);
        Number(detail, prices, col, head.price);
        Check(detail.Set_Number_Format(workbook::Range{prices, col, prices, col}, "#,##0"));
    }
}

// 内訳書 closed: each page's direct personnel cost (the pages before it carried), and on the last page the
// design table's overheads, its 直接経費 list and its total. The list takes the last page's seven rows, and
// as many pages before as it needs more; the pages before the last say no total. Returns the sheet row of
// the total.
int Separate_Close(Workbook_Builder& b) {
    using F = Separate_Form;
    workbook::Sheet& detail = b.ctx.Sheet_Named(Separate_Sheet_Name);
    const int expenses = static_cast<int>(b.Separate_Expenses.size());
    const int list_pages = std::max(1, (expenses + F::Expenses - 1) / F::Expenses);
    const int last = std::max(b.Detail_Page, list_pages);
    const int first_list_page = last - list_pages + 1;
    b.Separate_Pages_Ensure(last);

    std::string total_terms;
    for (int page = 1; page <= last; ++page) {
        auto row = [page](int r) { return F::Row(page, r); };
        Text(detail, row(F::Title), Col_C, b.model.Head_Blocks[1].Title);
        if (page > 1) {
            Text(detail, row(F::Carried), Col_A, "前頁より繰越");
            Formula(detail, row(F::Carried), Col_J, "=J" + Num(F::Row(page - 1, F::Labour_Total)));
        }
        if (!b.Separate_Heads.empty()) Separate_Heading(detail, page, b.Separate_Heads);
        // What the page shows adds up on it: its entries, and the pages before it carried.
        Formula(detail, row(F::Labour_Total), Col_J,
                "=SUM(J" + Num(row(F::First_Entry)) + ":J" + Num(row(F::Carried)) + ")");
        if (page >= first_list_page && page != last)
            total_terms += "+SUM(K" + Num(row(F::First_Expense)) + ":K" +
                           Num(row(F::First_Expense + F::Expenses - 1)) + ")";
        if (page == last) continue;
        // A page before the last closes nothing: below its direct personnel cost it keeps only its part of
        // the list, if any.
        const int list_end = page < first_list_page ? F::Total : F::Expense_Head - 1;
        for (const workbook::Range& empty :
             {workbook::Range{row(F::Labour_Total + 1), Col_A, row(list_end), Col_K},
              workbook::Range{row(F::Total), Col_A, row(F::Total), Col_K}}) {
            detail.Unmerge(empty);
            Check(detail.Clear_Contents(empty));
            Check(detail.Set_Style(empty, workbook::Style{}));
        }
    }
    for (int k = 0; k < expenses; ++k) {
        const int at = F::Row(first_list_page + k / F::Expenses, F::First_Expense + k % F::Expenses);
        Text(detail, at, Col_A, b.Separate_Expenses[static_cast<std::size_t>(k)].first);
        Number(detail, at, Col_K, b.Separate_Expenses[static_cast<std::size_t>(k)].second);
    }
    if (b.Separate_Overhead_Rate)
        Number(detail, F::Row(last, F::Overheads), Col_F, *b.Separate_Overhead_Rate);
    if (b.Separate_Technical_Rate)
        Number(detail, F::Row(last, F::Technical), Col_F, *b.Separate_Technical_Rate);
    const int total = F::Row(last, F::Total);
    Formula(detail, total, Col_K, Extended(detail.Get_Formula(total, Col_K), total_terms));

    Separate_Pages_Keep(b, last);
    return total;
}

}  // namespace

void Closing_Pass(Workbook_Builder& b) {
    Excel_Context& ctx = b.ctx;
    editor::Estimate_Model& model = b.model;
    workbook::Sheet& sheet = b.Statement();
    int upper = static_cast<int>(model.Estimate_Tables.size()) - 1;
    bool separate_closed = false;
    for (int t = 1; t <= upper; ++t) {
        const editor::Estimate_Table& table = model.Estimate_Tables[static_cast<std::size_t>(t)];
        if (t > Max_Table_Index && table.Row_Count == 0)
            continue;  // never printed; the set-up checked the rest
        // Table 1 has its overhead line; printed on 内訳書 it has none and is linked like any other table.
        if (t == 1 && b.Round_Row(1) != 0) {
            const int R = b.Round_Row(1), G = b.Grand_Total_Row;
            const std::string r_text = Num(R), g_text = Num(G);
            const double amount = common::Val(model.Head_Blocks[1].Amount_Text);
            workbook::Value total = sheet.Get_Value(G, Col_J);
            double rate = 0;
            if (amount != 0) {
                // Back-calculated from the given total; over a 合計 of 0 the rate is 0.0 and the overhead
                // the whole given amount.
                if (!total.Is_Number() && !total.Is_Empty())
                    throw Build_Error("出力時にエラーがありました。" + g_text + "行目");
                double direct = total.Is_Number() ? total.number : 0;
                editor::Overhead_Result result = editor::Survey_Overhead(amount, direct);
                rate = result.ok ? result.rate : 0.0;
                Check(sheet.Add_Comment(R, Col_H, "総計丸め処理逆算にて算出！"));
                Number(sheet, R, Col_J, amount - direct);
            } else {
                if (total.Is_Number() || total.Is_Empty()) {
                    rate = editor::Overhead_Formula_Rate(total.Is_Number() ? total.number : 0);
                } else {
                    if (ctx.window)
                        ctx.window->Message("出力時にエラーがありました。" + g_text + "行目", "出力チェック",
                                            Message_Icon::Exclamation);
                    rate = model.Head_Blocks[1].Overhead_Rate;
                    rate = common::Val(common::Format_0_0(common::Round_Half_Even(rate * 100) / 100));
                }
                Check(sheet.Add_Comment(R, Col_H, "編集する場合には【諸経費率表】を参照下さい！"));
                Formula(sheet, R, Col_J, "=RoundDown($H" + r_text + "*I" + r_text + "/100 ,0)");
            }
            model.Head_Blocks[1].Overhead_Rate = rate;
            Formula(sheet, R, Col_I, "=J" + g_text);
            Check(sheet.Set_Number_Format(workbook::Range{R, Col_H, R, Col_H}, "###,##0.0"));
            Number(sheet, R, Col_H, rate);
            Text(sheet, R, Col_G, "％");
            Text(sheet, R, Col_B, std::string(Indent3) + Overheads_Line);
            const std::string title_formula = "=+J" + r_text + "+J" + g_text;
            Formula(sheet, b.Title_Row(1), Col_J, title_formula);
            Text(sheet, b.Kind_Total_Row(1), Col_E, "工種計");
            Formula(sheet, b.Kind_Total_Row(1), Col_J, title_formula);
            continue;
        }
        if (b.Kind_Total_Row(t) == 0 && b.Title_Row(t) == 0) continue;
        if (table.Domain_Name == Design_Work && ctx.Separate()) {
            separate_closed = true;
            Formula(sheet, b.Title_Row(t), Col_J,
                    "=" + std::string(Separate_Sheet_Name) + "!K" + Num(Separate_Close(b)));
        } else {
            Formula(sheet, b.Title_Row(t), Col_J, "=J" + Num(b.Kind_Total_Row(t)));
        }
    }
    // An estimate without design work has no 内訳書: no page of it is printed, and the saved workbook has no
    // empty sheet of that name.
    if (ctx.Separate() && !separate_closed) Check(ctx.book->Delete_Sheet(Separate_Sheet_Name));
}

void Statement_Pass(Workbook_Builder& builder) {
    Statement_Writer(builder).Run();
}

Build_Passes Statement_Passes(std::function<void(Workbook_Builder&)> breakdown) {
    return Build_Passes{Statement_Pass, std::move(breakdown), Closing_Pass};
}

}  // namespace editor_excel
