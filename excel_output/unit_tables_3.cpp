/*
 * Builds the unit-price tables of layout 3 on the statement sheet, one after another below the
 * pages already there. Run keeps an empty page block standing and hands each listed item to Entry,
 * which estimates the table's length, keeps or replaces that block, writes the heading, the body
 * and the finish, and then sets up the next block. Items whose code starts with "$TT" take the
 * Breakdown path, with labour classes in columns B to I; the others take the Ordinary path through
 * the shared line writer. Both share s_.Line_No, counted from b_.Body_Top of the table's first
 * page, and Row turns it into a sheet row, turning pages as needed. The bodies leave row numbers
 * in s_ that the finishing methods put into formulas, so a body has to run before its finish.
 */
#include "excel_output/unit_tables_3.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "common/numbers.h"
#include "editor/model/item_amount.h"
#include "excel_output/unit_tables_12.h"

namespace brevak {

namespace {

using editor_excel::Build_Error;
using editor_excel::Check;
using editor_excel::Sheet_Row;

// The sheet's column letters, all of them, though not every column is written here.
[[maybe_unused]] constexpr int A = 1, B = 2, C = 3, D = 4, E = 5, F = 6, G = 7, H = 8, I = 9, J = 10, K = 11;
constexpr const char* Quantity_Format = "###,##0.0#### ";
constexpr const char* Zero_Quantity_Format = "###,###.#### ";
// With only # places a zero shows no digit, so a class whose head value is 0 looks empty while its
// cell still holds the number.
constexpr const char* Zero_Head_Format = "###,### ";
constexpr const char* Amount_Format = "###,##0 ";
constexpr const char* Line_Qty_Format = "###,##0.00 ";
constexpr int Max_Classes = 8;  // columns B to I

// Makes an owned copy of a model text, so the result can be joined or kept regardless of how the
// model stores it.
template <class Text>
std::string S(const Text& text) {
    return std::string(std::string_view(text));
}

std::string Number(long long n) {
    return std::to_string(n);
}

// Terms are gathered with a leading plus, as in "+J12+J13", which gives "=+J12+J13". An empty list
// becomes "=0" so that the cell still holds a valid formula.
std::string Sum_Formula(const std::string& terms) {
    return terms.empty() ? "=0" : "=" + terms;
}

// Column 1 gives "A" and 11 gives "K". The arithmetic holds for single letters only, columns 1 to
// 26.
std::string Letter(int col) {
    return std::string(1, static_cast<char>('A' + col - 1));
}

// The first n characters of a UTF-8 text ("$％" is two).
std::string First_Characters(const std::string& text, int n) {
    std::size_t end = 0;
    for (int k = 0; k < n && end < text.size(); ++k) {
        // Takes the character's first byte, then the continuation bytes (10xxxxxx) that belong to
        // it, so a character is not cut in half. For "$％" the end goes from 1 to 4, since ％ takes
        // three bytes in UTF-8.
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    }
    return text.substr(0, end);
}

bool Is_TT(const editor::Estimate_Item& item) {
    return item.Type_Code.starts_with("$TT");
}
bool Is_Unit_Table(const editor::Estimate_Item& item) {
    return item.Type_Code == "$TT999" || item.Type_Code == "$T999";
}
// Pair k (14 or 15) is present when its label or its rate is set.
bool Late_Pair(const editor::Estimate_Item& item, std::size_t k) {
    return !item.Corr_Labels(k).empty() || item.Corr_Rates(k) != 0;
}
// The column of the draftsman's class (class k stands in column k + 1), and the format of column K, which
// prices him apart: his class's heading before the amount in parentheses.
constexpr int Draftsman_Col = editor::Draftsman_Column + 1;
static_assert(editor::Draftsman_Column <= Max_Classes, "the draftsman's class has a column of the block");
// The class name becomes part of the number format, so the cell shows it while its value stays a
// plain number that formulas can use.
std::string Draftsman_Format(const editor::Estimate_Item& item) {
    return S(item.Heads.Names(static_cast<std::size_t>(editor::Draftsman_Column))) + "( ###,##0 ) ";
}

// Null for a table or row index outside the model, or when Find has no item i, so callers test one
// pointer instead of three ranges.
const editor::Estimate_Item* Item_Of(const editor::Estimate_Model& model, int t, int r, int i) {
    if (t < 0 || static_cast<std::size_t>(t) >= model.Estimate_Tables.size()) return nullptr;
    const editor::Estimate_Table& table = model.Estimate_Tables[static_cast<std::size_t>(t)];
    if (r < 0 || static_cast<std::size_t>(r) >= table.Rows.size()) return nullptr;
    return table.Rows[static_cast<std::size_t>(r)].Items.Find(i);
}

}  // namespace

// Estimates the table's length before anything is written, because Entry has to choose the block
// first. More than 20 rows asks for the two-page block, and Breakdown_Corrections tests the same
// figure again. An ordinary item with line names A, A, B, B and no rates or comments gives 4
// lines, 2 for the change of name, 2 after the last group and 3 for the closing rows: 11. An item
// that cannot be found or a row without items gives 0.
int Planned_Rows_3(const editor::Estimate_Model& model, int t, int r, int i) {
    const editor::Estimate_Item* item = Item_Of(model, t, r, i);
    if (!item) return 0;
    const editor::Estimate_Row& row =
        model.Estimate_Tables[static_cast<std::size_t>(t)].Rows[static_cast<std::size_t>(r)];
    if (row.Item_Count == 0) return 0;
    int planned = 0;
    // Group changes: a "$TT" item's breakdown rows by their codes, another item's lines by their names.
    const bool tt = Is_TT(*item);
    const std::int32_t count = tt ? item->Breakdown_Count : item->Line_Count;
    if (count > 0) {
        std::string previous = "# ";
        bool counted = false;
        for (std::int32_t p = 1; p <= count; ++p) {
            const std::size_t at = static_cast<std::size_t>(p);
            // The count may come from Breakdown_Count while the names are read from Lines, so the
            // index is checked first, and a position past the end reads as an empty name.
            const std::string name = at < item->Lines.size() ? S(item->Lines[at].Name) : std::string();
            if (row.Row_No != 0) {
                if (name != previous && counted) {
                    planned += 2;
                    counted = false;
                } else {
                    previous = name;
                    counted = true;
                }
            }
            planned += 1;
        }
        planned += 2;
    }
    planned += 3;
    // A comment and a rate with the same number count as one row, because notes and rates are
    // written side by side in different columns.
    for (std::size_t j = 1; j <= 13; ++j)
        if (!item->Comment_Labels(j).empty() || (!item->Corr_Labels(j).empty() && item->Corr_Rates(j) != 0))
            planned += 1;
    bool late = false;
    for (std::size_t j = 14; j <= 15; ++j)
        if (item->Corr_Rates(j) != 0 || !item->Corr_Labels(j).empty() || !item->Comment_Labels(j).empty()) {
            planned += 1;
            late = true;
        }
    if (late) planned += 1;
    if (item->Value_48 != 0) planned += 1;
    // Nets to 0 when the item has no TT lines. With 3 of them it adds -4 + 3 + 7 = 6 rows: the
    // lines plus the spacing and subtotal around them.
    if (tt) planned += -4 + (item->TT_Line_Count != 0 ? item->TT_Line_Count + 7 : 4);
    return planned;
}

Unit_Tables_3::Unit_Tables_3(editor_excel::Workbook_Builder& builder, Statement_Result& statement)
    : b_(builder), ctx_(builder.ctx), st_(statement), sheet_(builder.Statement()), L_(builder.Page_Len) {}

void Unit_Tables_3::Text(int row, int col, const std::string& text) {
    Check(sheet_.Set_Text(row, col, text));
}
void Unit_Tables_3::Num(int row, int col, double value) {
    Check(sheet_.Set_Number(row, col, value));
}
void Unit_Tables_3::Formula(int row, int col, const std::string& formula) {
    Check(sheet_.Set_Formula(row, col, formula));
}
void Unit_Tables_3::Format(int row, int col, const std::string& format) {
    Check(sheet_.Set_Number_Format(workbook::Range{row, col, row, col}, format));
}
void Unit_Tables_3::Align(int row, int col, workbook::H_Align align) {
    Check(sheet_.Set_Horizontal_Alignment(workbook::Range{row, col, row, col}, align));
}
// Reads a result back so that a format can be chosen from it. A cell that does not hold a number
// counts as 0, so callers can compare without checking the kind.
double Unit_Tables_3::Value(int row, int col) {
    const workbook::Value value = sheet_.Get_Value(row, col);
    return value.kind == workbook::Value::Kind::Number ? value.number : 0.0;
}

void Unit_Tables_3::Block_Insert(bool two_page, int at) {
    if (two_page)
        editor_excel::Breakdown_P_Block_Insert(ctx_, 1, 2 * L_, at);
    else
        editor_excel::Breakdown_Block_Insert(ctx_, 1, L_, at);
}

// Page p, counted from 1, covers rows (p - 1) * L_ + 1 to p * L_, so the first row after Page_No
// finished pages is Page_No * L_ + 1. Entry relies on a one-page block standing there when it
// starts, and leaves another one behind for its successor.
void Unit_Tables_3::Run() {
    ctx_.Item_Type.clear();
    const int top = Sheet_Row(static_cast<long long>(ctx_.Page_No) * L_ + 1);
    Block_Insert(false, top);
    s_.Standing_TT = false;
    b_.Head_Row = Sheet_Row(top + 2L);
    b_.Body_Top = Sheet_Row(top + 4L);
    auto& tables = b_.model.Estimate_Tables;
    // Tables and their entries are counted from 1, so slot 0 is skipped. The row and item indexes
    // are parallel lists: position k of both names one entry, and they must be equally long.
    for (std::size_t t = 1; t < tables.size(); ++t) {
        if (tables[t].Row_Count == 0) continue;
        for (std::size_t k = 1; k < tables[t].Breakdown_Row_Index.size(); ++k)
            Entry(static_cast<int>(t), tables[t].Breakdown_Row_Index[k], tables[t].Breakdown_Item_Index[k]);
    }
}

// Writes one table from the standing block to the block of the next one. The class limit is
// checked before any block is touched, since a ninth class would run into column J, where the
// amounts stand.
void Unit_Tables_3::Entry(int t, int r, int i) {
    const editor::Estimate_Table& table = b_.model.Estimate_Tables[static_cast<std::size_t>(t)];
    if (r < 0 || static_cast<std::size_t>(r) >= table.Rows.size())
        throw Build_Error("工種の番号が範囲外です: " + Number(r));
    const editor::Estimate_Row& row = table.Rows[static_cast<std::size_t>(r)];
    const editor::Estimate_Item* found = row.Items.Find(i);
    // An entry that writes no table adds no block and no page.
    if (row.Item_Count == 0 || !found || found->Line_Count == 0) return;
    const editor::Estimate_Item& item = *found;
    Current(t, r, i);
    const bool tt = Is_TT(item);
    if (tt && item.Head_Count > Max_Classes)
        throw Build_Error("労務の区分は 8 つまでです（第 " + Number(i) + " 表「" + S(item.Sheet_Title) +
                          "」: " + Number(item.Head_Count) + " 区分）");
    s_.Planned_Rows = Planned_Rows_3(b_.model, t, r, i);
    // The block of the item's own kind.
    ctx_.Item_Type = First_Characters(item.Type_Code, 3);
    const long long top = static_cast<long long>(ctx_.Page_No) * L_ + 1;
    if (s_.Planned_Rows > 20) {
        editor_excel::Statement_Rows_Delete(ctx_, Sheet_Row(top), Sheet_Row(top + L_));
        Block_Insert(true, Sheet_Row(top));
        s_.Block_End = Sheet_Row(top + 2 * L_ - 1);
    } else {
        // The standing one-page block is reused only for an ordinary table that follows another
        // ordinary one. A "$TT" table gets a fresh block, and so does whatever comes after it.
        if (tt || s_.Standing_TT) {
            editor_excel::Statement_Rows_Delete(ctx_, Sheet_Row(top), Sheet_Row(top + L_));
            Block_Insert(false, Sheet_Row(top));
        }
        s_.Block_End = Sheet_Row(top + L_ - 1);
    }
    b_.Head_Row = Sheet_Row(top + 2);
    b_.Body_Top = Sheet_Row(top + 4);

    Heading(item);
    s_.Line_No = 0;
    editor_excel::Build_Level_Reset(ctx_, 3);
    if (tt) {
        Breakdown_Body(row, item);
        Breakdown_Finish(row, item);
    } else {
        Ordinary_Body(row, item);
        Ordinary_Finish(row, item);
    }

    // The next table's block after the last page in place.
    s_.Line_No = 0;
    // Skips pages that are in place but were not turned to. If L_ were 25 and Page_No 3 on entry,
    // a two-page block would cover rows 76 to 125; with the text staying on page 4, Block_End / L_
    // = 5 wins and the next table starts at row 126.
    ctx_.Page_No = std::max(ctx_.Page_No, s_.Block_End / L_);
    const int next = Sheet_Row(static_cast<long long>(ctx_.Page_No) * L_ + 1);
    Block_Insert(false, next);
    s_.Standing_TT = tt;
    b_.Head_Row = Sheet_Row(next + 2L);
    b_.Body_Top = Sheet_Row(next + 4L);
}

// Raises Page_No from the finished pages to the page being written, which Row and Page_Turn depend
// on, so it must run before any body row is asked for.
void Unit_Tables_3::Heading(const editor::Estimate_Item& item) {
    editor_excel::Build_Level_Reset(ctx_, 3);
    ctx_.Page_No += 1;
    editor_excel::Progress_Show(ctx_, 1);
    Text(Sheet_Row(static_cast<long long>(ctx_.Page_No - 1) * L_ + 1), K,
         "Page " + Number(static_cast<long long>(ctx_.Page_Base) + ctx_.Page_No - 1));
    const int h = b_.Head_Row - 1, u = b_.Head_Row;
    std::string heading;
    if (!Is_Unit_Table(item)) {
        heading = "第 " + Number(i_) + " 表";
    } else {
        // Unit tables are numbered by their own running counter, in the order written; the other
        // tables carry their item number i_.
        ctx_.Unit_Sheet_No += 1;
        heading = "単価表 " + Number(ctx_.Unit_Sheet_No);
    }
    const std::string ref = S(item.Ref_Text);
    // A reference text of "0" is treated like an empty one and adds nothing to the heading.
    if (b_.model.Head_Blocks[1].Ref_Text_Flag == 1 && !ref.empty() && ref != "0")
        heading += " ( " + ref + " )";
    Text(h, A, heading);
    Text(h, F, Is_Unit_Table(item) ? "単　価　表" : "代　価　表");
    if (!item.Text_49.empty()) {
        Text(h, J, S(item.Text_49));
        Num(h, K, item.Value_50);
    }
    Text(u, A, S(item.Sheet_Title));
    Text(u, B, S(item.Content(0)));
    Num(u, J, item.Base_Qty);
    Text(u, K, S(item.Base_Unit) + " 当たり");
}

// Moves to the following page, inserting a one-page block only when that page lies beyond
// Block_End, so the second half of a two-page block is used as it stands. Head_Row and Body_Top
// stay on the table's first page, so the caller must set Line_No to the place where writing
// resumes.
void Unit_Tables_3::Page_Turn() {
    ctx_.Page_No += 1;
    const long long top = static_cast<long long>(ctx_.Page_No - 1) * L_ + 1;
    if (top + L_ - 1 > s_.Block_End) {
        Block_Insert(false, Sheet_Row(top));
        s_.Block_End = Sheet_Row(top + L_ - 1);
    }
    editor_excel::Page_Heading_Write(ctx_, b_.model, Sheet_Row(top), t_, r_, i_, Sheet_Row(b_.Head_Row - 1L));
}

void Unit_Tables_3::Advance() {
    s_.Line_No += 1;
    if (s_.Line_No == 20) {
        Page_Turn();
        s_.Line_No = 26;
    }
}

// Asking for a row can turn a page and change Line_No, so callers take the number once and reuse
// it. The new Line_No is still measured from the first page's Body_Top: with an L_ of 25 it is 26
// on the second page and 51 on the third.
int Unit_Tables_3::Row() {
    // A row past the current page: the page turns and the row is the new page's sixth.
    while (static_cast<long long>(b_.Body_Top) + s_.Line_No > static_cast<long long>(ctx_.Page_No) * L_) {
        Page_Turn();
        s_.Line_No = static_cast<int>(static_cast<long long>(ctx_.Page_No - 1) * L_ + 6 - b_.Body_Top);
    }
    return Sheet_Row(static_cast<long long>(b_.Body_Top) + s_.Line_No);
}

// Writes the class heads, the breakdown rows with their total, and then the TT lines with their
// own subtotal. It leaves Heads_Row, Breakdown_Total_Row and Lines_Subtotal_Row for the
// corrections; a total row of 0 means that part was not written.
void Unit_Tables_3::Breakdown_Body(const editor::Estimate_Row& row, const editor::Estimate_Item& item) {
    const int heads = std::clamp(item.Head_Count, 0, Max_Classes);
    auto heads_write = [&](bool zero_format) {
        for (int k = 1; k <= heads; ++k) {
            const std::size_t kk = static_cast<std::size_t>(k);
            Text(b_.Body_Top - 1, k + 1, S(item.Heads.Names(kk)));
            Num(b_.Body_Top, k + 1, item.Heads.Values(kk));
            if (zero_format && item.Heads.Values(kk) == 0) Format(b_.Body_Top, k + 1, Zero_Head_Format);
        }
        s_.Heads_Row = b_.Body_Top;
    };
    const bool draftsman_apart = editor::Draftsman_Apart(item);
    for (std::int32_t p = 1; p <= item.Breakdown_Count; ++p) {
        if (row.Row_No == 0) continue;
        if (s_.Line_No == 0) {
            heads_write(false);
            s_.Line_No = 1;
        }
        const editor::Breakdown_Row& line = item.Breakdown_Rows[static_cast<std::size_t>(p)];
        const int R = Row();
        const std::string Rt = Number(R), Ht = Number(s_.Heads_Row);
        Text(R, A, S(line.Name));
        for (int k = 1; k <= heads; ++k) {
            const double value = line.Values[static_cast<std::size_t>(k)];
            if (value != 0) {
                Num(R, k + 1, value);
                Format(R, k + 1, Quantity_Format);
            } else {
                Text(R, k + 1, "");
                Format(R, k + 1, Zero_Quantity_Format);
            }
        }
        std::string products;
        // Builds the sum of head value times quantity, as in "$B10*B12+$C10*C12" for row 12 with
        // the heads in row 10. All eight columns are gone through whatever the number of heads,
        // leaving out those Class_Counted rejects.
        for (int col = B; col <= I; ++col) {
            if (!editor::Class_Counted(draftsman_apart, col - 1)) continue;
            const std::string X = Letter(col);
            products += (products.empty() ? "" : "+") + std::string("$") + X + Ht + "*" + X + Rt;
        }
        if (draftsman_apart && !sheet_.Get_Formula(R, Draftsman_Col).empty()) {
            const std::string X = Letter(Draftsman_Col);
            Formula(R, K, "=ROUNDDOWN( $" + X + Ht + "*" + X + Rt + ",0)");
            Format(R, K, Draftsman_Format(item));
        }
        Formula(R, J, "=ROUNDDOWN(" + products + ",0)");
        // Column_Terms is indexed by sheet column, so 10 is J and 2 to 9 are B to I. The total row
        // turns each list into a sum.
        ctx_.Column_Terms[10] += "+J" + Rt;
        for (int col = B; col <= I; ++col)
            ctx_.Column_Terms[static_cast<std::size_t>(col)] += "+" + Letter(col) + Rt;
        Advance();
    }
    if (s_.Line_No == 0) heads_write(true);
    // Copied before Advance, so the total formulas do not depend on what a page turn does to ctx_.
    const std::array<std::string, 11> totals = ctx_.Column_Terms;
    s_.Breakdown_Total_Row = 0;
    if (item.Breakdown_Count != 0) {
        // The last breakdown row has already advanced once, so this second step leaves an empty
        // row above the total.
        Advance();
        const int R = Row();
        s_.Breakdown_Total_Row = R;
        Text(R, A, item.TT_Line_Count != 0 ? "小　　計" : "合　　計");
        Formula(R, J, Sum_Formula(totals[10]));
        // Copying the J total one column to the right shifts its relative references, so
        // "+J12+J13" becomes "+K12+K13" and K sums the draftsman's amounts over the same rows. A
        // sum of zero is cleared again below.
        Check(ctx_.book->Copy_Range(sheet_, workbook::Range{R, J, R, J}, sheet_, workbook::Cell_Pos{R, K},
                                    workbook::Paste_Kind::All));
        if (Value(R, K) != 0)
            Format(R, K, Draftsman_Format(item));
        else
            Text(R, K, "");
        for (int k = 1; k <= heads; ++k) {
            Formula(R, k + 1, Sum_Formula(totals[static_cast<std::size_t>(k + 1)]));
            Format(R, k + 1, Quantity_Format);
        }
    }
    std::string lines_formula;
    s_.Lines_Subtotal_Row = 0;
    if (item.TT_Line_Count != 0) {
        Advance();
        // Each line reads as an equation: quantity in C, "*", price in E, "＝", amount in J.
        // Amounts are cut to whole numbers line by line, so 2.5 * 1333 = 3332.5 enters the
        // subtotal as 3332.
        for (std::int32_t p = 1; p <= item.TT_Line_Count; ++p) {
            Advance();
            const editor::Estimate_Line& line = item.TT_Lines[static_cast<std::size_t>(p)];
            const int R = Row();
            const std::string Rt = Number(R);
            Text(R, A, S(line.Spec));
            Num(R, C, line.Qty);
            Format(R, C, Line_Qty_Format);
            Text(R, B, S(line.Unit));
            Align(R, B, workbook::H_Align::Center);
            Text(R, D, "*");
            Align(R, D, workbook::H_Align::Center);
            Num(R, E, line.Unit_Price);
            Format(R, E, Amount_Format);
            Formula(R, J, "=ROUNDDOWN($C" + Rt + "*E" + Rt + ",0)");
            Text(R, F, "＝");
            Align(R, F, workbook::H_Align::Center);
            Text(R, K, S(line.Remark));
            lines_formula += "+J" + Rt;
        }
        // Two steps, because the loop advances before a line and not after it: the first leaves an
        // empty row, the second reaches the subtotal's row.
        Advance();
        Advance();
        const int R = Row();
        Text(R, A, "小　　計");
        Formula(R, J, Sum_Formula(lines_formula));
        s_.Lines_Subtotal_Row = R;
    }
}

void Unit_Tables_3::Ordinary_Body(const editor::Estimate_Row& row, const editor::Estimate_Item& item) {
    // The lines through the shared writer, with this layout's advance: the page turns at line 20, and a
    // group's 小　　計 is followed by one empty row.
    class Cursor : public Table_Line_Cursor {
      public:
        explicit Cursor(Unit_Tables_3& pass) : p_(pass) {}
        void Before_Line() override {}
        int Row() override { return p_.Row(); }
        void Line_Done() override { p_.Advance(); }
        void Subtotal_Done() override {
            p_.Advance();
            p_.Advance();
            editor_excel::Build_Level_Reset(p_.ctx_, 2);
        }

      private:
        Unit_Tables_3& p_;
    };
    Cursor cursor(*this);
    Table_Lines_Write(ctx_, sheet_, Columns_3, row, item, cursor);
    Group_Subtotal_Write(ctx_, sheet_, Columns_3, ctx_.Prev_Domain, cursor);
    if (s_.Line_No == 18 || s_.Line_No == 19) {
        Page_Turn();
        s_.Line_No = 25;
    } else if (s_.Line_No == 24) {
        s_.Line_No = 25;
    } else {
        s_.Line_No += 2;
    }
    const int total = Row();
    if (!editor::Rate_Corrects_Total(item)) {
        Text(total, B, "合　　計");
        Formula(total, J, Sum_Formula(ctx_.Kind_Terms));
        s_.Corrected_Total_Row = 0;
    } else {
        // The total times the overall rate, as a line reads: the rate (from the 補正率＝ row below) as the
        // quantity, the groups' total as the unit price.
        Text(total, B, "補正後合計");
        // Written as a plain number so the formulas below have a rate to work with;
        // Ordinary_Finish later replaces it with a link to the 補正率＝ row, found through
        // Corrected_Total_Row.
        Num(total, H, editor::Shown_Rate(item));
        Format(total, H, Quantity_Format);
        Formula(total, I, Sum_Formula(ctx_.Kind_Terms));
        Format(total, I, Amount_Format);
        Formula(total, J, "=ROUNDDOWN(H" + Number(total) + "*I" + Number(total) + ",0)");
        s_.Corrected_Total_Row = total;
    }
    s_.Line_No += 1;
    const int R = Row();
    Text(R, B, "1" + S(item.Base_Unit) + "当たり");
    // The total divided by the base quantity and cut to a whole number: 12345 for a quantity of 10
    // gives 1234. A base quantity of 0 writes a plain 0, since the division would fail.
    if (item.Base_Qty != 0) {
        Formula(R, J,
                "=ROUNDDOWN(J" + Number(total) + "/" + common::Formula_Number_Text(item.Base_Qty) + ",0)");
        if (Value(R, J) < 1) Format(R, J, Quantity_Format);
    } else {
        Num(R, J, 0);
    }
}

void Unit_Tables_3::Notes(const editor::Estimate_Item& item, int after) {
    // Fifteen note rows in column B from two rows below `after`, written also when empty so that the block's
    // own texts go; an empty one past the blocks in place has nothing to clear.
    for (std::size_t k = 1; k <= 15; ++k) {
        const long long at = static_cast<long long>(after) + 1 + static_cast<long long>(k);
        const std::string note = S(item.Comment_Labels(k));
        if (at > s_.Block_End && note.empty()) continue;
        while (at > s_.Block_End) {
            // A note past the blocks: one more page in place to hold it.
            Block_Insert(false, Sheet_Row(static_cast<long long>(s_.Block_End) + 1));
            // Only Block_End moves here, not Page_No; Entry later derives the page count from it,
            // so the next table starts below the added page.
            s_.Block_End = Sheet_Row(static_cast<long long>(s_.Block_End) + L_);
        }
        Text(Sheet_Row(at), B, note);
    }
}

void Unit_Tables_3::Ordinary_Finish(const editor::Estimate_Row& row, const editor::Estimate_Item& item) {
    const int u = Row();
    if (!Is_Unit_Table(item) && item.Has_Breakdown != 1)
        Statement_Link_Write(b_, Columns_3, t_, item, u, Statement_Link_Rules{false, true});
    Notes(item, u);
    if (row.Item_Count != 0) {
        auto next = [&] {
            s_.Line_No += 1;
            return Row();
        };
        auto pair = [&](const std::string& label, double rate) {
            const int at = next();
            Text(at, I, label);
            Align(at, K, workbook::H_Align::Left);
            Num(at, K, rate);
        };
        // This row is used up even when the title is not written, so the first rate starts on the
        // same row in both cases.
        const int title = next();
        if (editor_excel::Item_Rates_Check(b_.model, t_, r_, i_) == "ok") Text(title, H, "変化率");
        for (std::size_t k = 1; k <= 13; ++k)
            if (item.Corr_Rates(k) != 0 && !item.Corr_Labels(k).empty())
                pair(S(item.Corr_Labels(k)), item.Corr_Rates(k));
        if (item.Value_48 != 0) {
            const bool corrected = editor::Rate_Corrects_Total(item);
            pair("補正率＝", corrected ? editor::Shown_Rate(item) : item.Value_48);
            // Nothing has advanced since the pair was written, so Row still gives the rate's own
            // row. With this link, a rate changed in K carries through H into the corrected total.
            if (corrected) Formula(s_.Corrected_Total_Row, H, "=K" + Number(Row()));
        }
        if (Late_Pair(item, 14) || Late_Pair(item, 15)) s_.Line_No += 1;
        for (std::size_t k = 14; k <= 15; ++k)
            if (Late_Pair(item, k)) pair(S(item.Corr_Labels(k)), item.Corr_Rates(k));
    }
    editor_excel::Build_Level_Reset(ctx_, 2);
}

// The order matters: Breakdown_Corrections writes the rate and records Rate_Row, which
// Corrected_Total refers to. Both depend on the same test of Value_48, so the row is known
// whenever it is needed.
void Unit_Tables_3::Breakdown_Finish(const editor::Estimate_Row& row, const editor::Estimate_Item& item) {
    if (row.Item_Count != 0) {
        Breakdown_Corrections(item);
        if (item.Value_48 != 0) Corrected_Total(item);
        Late_Pairs(item);
    }
    editor_excel::Build_Level_Reset(ctx_, 2);
}

void Unit_Tables_3::Breakdown_Corrections(const editor::Estimate_Item& item) {
    s_.Line_No += 1;
    // An estimate of 21 or more is what made Entry insert the two-page block, and a line up to 20
    // means the second page has not been reached yet.
    if (s_.Planned_Rows >= 21 && s_.Line_No <= 20) {
        // The correction rows go to the second page of the two-page block.
        Page_Turn();
        s_.Line_No = 26;
    }
    for (std::size_t k = 1; k <= 13; ++k) {
        if (item.Corr_Rates(k) == 0 || item.Corr_Labels(k).empty()) continue;
        s_.Line_No += 1;
        const int at = Row();
        Text(at, A, S(item.Corr_Labels(k)));
        Align(at, B, workbook::H_Align::Left);
        Num(at, B, item.Corr_Rates(k));
        Format(at, B, Quantity_Format);
    }
    if (item.Value_48 != 0) {
        s_.Line_No += 1;
        const int at = Row();
        Text(at, A, "補正率＝");
        Align(at, B, workbook::H_Align::Left);
        Num(at, B, item.Value_48);
        Format(at, B, Quantity_Format);
        s_.Rate_Row = at;
    }
    // Without a page turn in between, the corrected total takes the next row and the per-unit row
    // the one after, where the first note also stands. They do not collide, because
    // Corrected_Total leaves column B alone.
    Notes(item, Sheet_Row(static_cast<long long>(b_.Body_Top) + s_.Line_No));
}

// Lays the total out as rate in C times base in E, with the product in J cut to a whole number:
// 1.05 * 10001 = 10501.05 gives 10501. It also writes the per-unit row and links it to the
// statement line.
void Unit_Tables_3::Corrected_Total(const editor::Estimate_Item& item) {
    s_.Line_No += 1;
    if (s_.Planned_Rows - 2 >= 21 && s_.Line_No <= 20) {
        Page_Turn();
        s_.Line_No = 25;
    }
    const int c = Row();
    const std::string ct = Number(c);
    Text(c, A, "補正後合計");
    Formula(c, C, "=B" + Number(s_.Rate_Row));
    Format(c, C, Quantity_Format);
    Align(c, C, workbook::H_Align::Right);
    Text(c, D, "*");
    Align(c, D, workbook::H_Align::Center);
    // The base is the sum of whichever subtotals the body wrote: breakdown, TT lines or both. With
    // neither it is "=0", so no formula refers to row 0.
    std::string base;
    if (item.Breakdown_Count != 0 && item.TT_Line_Count != 0)
        base = "=J" + Number(s_.Breakdown_Total_Row) + "+J" + Number(s_.Lines_Subtotal_Row);
    else if (item.TT_Line_Count != 0)
        base = "=J" + Number(s_.Lines_Subtotal_Row);
    else
        base = s_.Breakdown_Total_Row != 0 ? "=J" + Number(s_.Breakdown_Total_Row) : "=0";
    Formula(c, E, base);
    Format(c, E, Amount_Format);
    Text(c, F, "＝");
    Align(c, F, workbook::H_Align::Center);
    Formula(c, J, "=ROUNDDOWN(C" + ct + "*E" + ct + ",0)");
    // The draftsman's amounts shown apart are corrected too, when the breakdown total holds any.
    if (s_.Breakdown_Total_Row != 0 && Value(s_.Breakdown_Total_Row, K) != 0) {
        Formula(c, K, "=C" + ct + "*K" + Number(s_.Breakdown_Total_Row));
        Format(c, K, Draftsman_Format(item));
    } else {
        Text(c, K, "");
    }
    s_.Line_No += 1;
    const int u = Row();
    Text(u, A, "1" + S(item.Base_Unit) + "当たり");
    if (item.Base_Qty != 0) {
        Formula(u, J, "=ROUNDDOWN(J" + ct + "/" + common::Formula_Number_Text(item.Base_Qty) + ",0)");
        if (Value(u, J) < 1) Format(u, J, Quantity_Format);
    } else {
        Num(u, J, 0);
    }
    if (!Is_Unit_Table(item) && item.Has_Breakdown != 1)
        Statement_Link_Write(b_, Columns_3, t_, item, u, Statement_Link_Rules{true, true});
}

void Unit_Tables_3::Late_Pairs(const editor::Estimate_Item& item) {
    // One extra step leaves an empty row above the first late pair; it is skipped when neither
    // pair is present.
    if (Late_Pair(item, 14) || Late_Pair(item, 15)) s_.Line_No += 1;
    for (std::size_t k = 14; k <= 15; ++k) {
        if (!Late_Pair(item, k)) continue;
        s_.Line_No += 1;
        const int at = Row();
        Text(at, A, S(item.Corr_Labels(k)));
        Check(sheet_.Set_Shrink_To_Fit(workbook::Range{at, A, at, A}, false));
        Num(at, J, item.Corr_Rates(k));
        Format(at, J, Amount_Format);
    }
}

}  // namespace brevak
