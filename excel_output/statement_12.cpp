/*
 * Writes the estimate's tables, one after the other, onto the statement sheet as cells and
 * formulas. Amounts are added up through strings of cell references kept in the shared build
 * context: a line adds its amount cell to Sum_Terms, the row's 計 line turns these into a formula
 * and adds its own cell to Total_Terms, and the table's total line uses those. For design work
 * Rate_Terms gathers the base of the 直接人件費 line in the same way. The pass also records the row
 * numbers and item positions that the unit-price tables need, so it must run before them.
 */
#include "excel_output/statement_12.h"

#include <cmath>
#include <string_view>

#include "common/entry_amount.h"
#include "common/numbers.h"

namespace brevak {

namespace {

using editor_excel::Build_Error;
using editor_excel::Check;
using editor_excel::Sheet_Row;

constexpr const char* Indent = "　　　";

template <class Text>
std::string S(const Text& text) {
    return std::string(std::string_view(text));
}

std::string Number(long long n) {
    return std::to_string(n);
}

// A sum of "+G" terms as a formula; no terms give 0.
std::string Sum_Formula(const std::string& terms) {
    return terms.empty() ? "=0" : "=" + terms;
}

// Where the new layout's statement differs.
struct Statement_Rules {
    // Decides whether "$TT999" counts like "$T999", how far down the summary lines may go, whether
    // empty lines follow the last table, and which closing step runs.
    bool new_layout = false;
};

// One object serves one run: result_ and the line memory start fresh with it. The columns are held
// by reference and must outlive the pass.
class Statement_Pass {
  public:
    Statement_Pass(editor_excel::Workbook_Builder& builder, const Statement_Columns& columns,
                   Statement_Rules rules = {})
        : b_(builder), ctx_(builder.ctx), c_(columns), rules_(rules), sheet_(builder.Statement()) {
        // The members are named after the letters of layouts 1 and 2. With Columns_3 the amount is
        // column 10, so G_ holds "J", F_ holds "I" and E_ holds "H".
        G_ = Column_Letter(c_.amount);
        F_ = Column_Letter(c_.price);
        E_ = Column_Letter(c_.qty);
        A_ = Column_Letter(c_.table);
    }

    // Tables and rows count from 1; slot 0 is passed over. A table without rows leaves no trace,
    // not even a summary line.
    Statement_Result Run() {
        auto& tables = b_.model.Estimate_Tables;
        const int L = b_.Page_Len;
        for (std::size_t t = 1; t < tables.size(); ++t) {
            editor::Estimate_Table& table = tables[t];
            if (table.Row_Count == 0) continue;
            const int table_no = static_cast<int>(t);
            b_.Title_Row(table_no);  // a table beyond the frame's lists ends the build here
            // Table start: a fresh page unless the current one still has room.
            if (b_.Page_Row >= L - 4 || ctx_.Page_No == 1) {
                // Page_No is still 1 only before the first table that has rows; later tables open
                // a page of their own when the current one is nearly full.
                if (ctx_.Page_No == 1) {
                    // The first statement page is already in place.
                    b_.Page_Row = 0;
                    ctx_.Page_No = 2;
                    // Row L + 1 is the first row below the front page. The front page is not
                    // counted, so sheet page 2 reads "Page 1" when Page_Base is 0.
                    Text(L + 1, c_.remark, "Page " + Number(1 + ctx_.Page_Base));
                } else {
                    b_.New_Statement_Page(false);
                }
            }
            editor_excel::Progress_Show(ctx_, 1);
            // A marker that stands for "no heading yet": it differs from the table's name, so the
            // first row written brings the heading.
            ctx_.Prev_Domain = "# ";
            for (std::int32_t r = 1; r <= table.Row_Count; ++r) Row_Write(table, r);
            Table_End(table_no, Last_Written(t));
        }
        if (rules_.new_layout)
            After_Last_Table_3();
        else
            After_Last_Table();
        return result_;
    }

  private:
    // The sheet row of the current line. Take it before Advance and keep it if the cells of that
    // line are still needed afterwards.
    int Row() const { return Sheet_Row(static_cast<long long>(b_.Body_Top) + b_.Page_Row); }
    // Opens a new page as soon as the next line would not fit, so callers need no page test before
    // they write.
    void Advance() {
        ++b_.Page_Row;
        if (!b_.Line_Fits()) b_.New_Statement_Page(false);
    }
    void Text(int row, int col, const std::string& text) { Check(sheet_.Set_Text(row, col, text)); }
    void Number_At(int row, int col, double value) { Check(sheet_.Set_Number(row, col, value)); }
    void Formula(int row, int col, const std::string& formula) { Check(sheet_.Set_Formula(row, col, formula)); }

    // Writes one row of a table: the heading if it is still due, then either its items or its
    // lump-sum lines, then the 計 line. A row that has neither kind of item is skipped before the
    // heading is written.
    void Row_Write(editor::Estimate_Table& table, std::int32_t r) {
        editor::Estimate_Row& row = table.Rows[static_cast<std::size_t>(r)];
        if (row.Item_Count == 0 && row.Base_Item_Count == 0) return;
        const std::string domain = S(table.Domain_Name);
        if (domain != ctx_.Prev_Domain) {
            if (domain == editor::Design_Work && ctx_.Prev_Domain == "# ") {
                editor_excel::Build_Fields_Reset(ctx_);
                // The rank blocks are set up from this table before any of its lines adds a term
                // to them.
                ctx_.Rate_Row_Text.Start(table);
            }
            Text(Row(), c_.table, domain);
            // Stored under Domain_No but read in Table_End under the table's index: the summary
            // line depends on the two being equal.
            result_.Heading_Rows[static_cast<std::size_t>(table.Domain_No)] = Row();
            Advance();
            ctx_.Prev_Domain = domain;
        } else {
            Text(Row(), c_.table, "");
        }
        // The first item of this type hands the whole row to the unit-price tables: only that item
        // is marked, and the row gets no item lines and no 計.
        for (std::int32_t k = 1; k <= row.Item_Count; ++k) {
            const editor::Estimate_Item* item = row.Items.Find(k);
            if (item && (S(item->Type_Code) == "$T999" || (rules_.new_layout && S(item->Type_Code) == "$TT999"))) {
                Breakdown_Mark(table, r, k);
                return;
            }
        }
        const bool design = ctx_.Prev_Domain == editor::Design_Work;
        const bool with_items = row.Item_Count != 0;
        if (with_items)
            Items_Write(table, row, r);
        else
            Lump_Write(row, design);
        Row_End(row, design, with_items);
    }

    // The slot is the item's number within the table, so the unit-price tables later come in
    // item-number order, not in statement order. A later row with the same item number replaces
    // the earlier mark.
    void Breakdown_Mark(editor::Estimate_Table& table, std::int32_t r, std::int32_t n) {
        if (n < 0 || static_cast<std::size_t>(n) >= table.Breakdown_Row_Index.size())
            throw Build_Error("項目の番号が範囲外です: " + Number(n));
        table.Breakdown_Row_Index[static_cast<std::size_t>(n)] = r;
        table.Breakdown_Item_Index[static_cast<std::size_t>(n)] = n;
    }

    void Items_Write(editor::Estimate_Table& table, editor::Estimate_Row& row, std::int32_t r) {
        Text(Row(), c_.name, S(row.Row_Name));
        row.Out_Line = Row();
        Advance();
        for (std::int32_t n = 1; n <= row.Item_Count; ++n) {
            // Item numbers may have gaps; a missing one is passed over.
            if (!row.Items.Find(n)) continue;
            editor::Estimate_Item& item = row.Items[n];
            // Such an item gets its unit-price table but no line in the statement, hence no term
            // in the row's 計.
            if (item.Has_Breakdown == 1) {
                Breakdown_Mark(table, r, n);
                continue;
            }
            if (item.Line_Count == 0) continue;
            Breakdown_Mark(table, r, n);
            const int at = Row();
            Text(at, c_.name, Indent + S(item.Sheet_Title));
            Text(at, c_.unit, "式");
            // Quantity 1 and the empty price and amount only hold the place: Statement_Link_Write
            // comes back to this line and fills in the real unit, quantity, price and amount.
            Number_At(at, c_.qty, 1);
            Text(at, c_.price, "");
            Text(at, c_.amount, "");
            Text(at, c_.remark, "第 " + Number(n) + " 表参照");
            // The reference goes in although the cell is still empty; the formula picks up the
            // amount once it is linked. Row 45 gives "+G45".
            ctx_.Sum_Terms += "+" + G_ + Number(at);
            if (ctx_.Prev_Domain == editor::Design_Work) Item_Rank_Term(row, item, at);
            item.Out_Page = ctx_.Page_No;
            item.Out_Line = at;
            Advance();
        }
    }

    // With ranked overhead blocks, the item's statement line goes into the formula of its block's 直接人件費
    // line (Rate_Row_Text); an item of a rate no block has bears no overhead.
    void Item_Rank_Term(const editor::Estimate_Row& row, const editor::Estimate_Item& item, int at) {
        const editor::Design_Post post = editor::Item_Post(ctx_.Rate_Row_Text.ranks, row, item);
        if (post.ranked) ctx_.Rate_Row_Text.Add(post, post.sign + G_ + Number(at));
    }

    void Lump_Write(editor::Estimate_Row& row, bool design) {
        for (std::int32_t j = 1; j <= row.Base_Item_Count; ++j) {
            if (!row.Base_Items.Find(j)) continue;
            editor::Estimate_Item& item = row.Base_Items[j];
            if (item.Line_Count == 0) continue;
            item.Out_Page = ctx_.Page_No;
            // The item's row is the one above its first line; this method puts no text there.
            item.Out_Line = Row();
            Advance();
            last_line_name_ = "# ";
            ctx_.Prev_Name_Set = 0;
            expense_row_ = 0;    // a 諸経費 or 技術経費 line first in its item keeps its unit price
            technical_row_ = 0;
            for (std::int32_t m = 1; m <= item.Line_Count; ++m) {
                Lump_Line(item, m, design);
                Advance();
            }
        }
    }

    void Lump_Line(const editor::Estimate_Item& item, std::int32_t m, bool design) {
        const editor::Estimate_Line& line = item.Lines[static_cast<std::size_t>(m)];
        const int at = Row();
        const std::string name = S(line.Name);
        const std::string unit = S(line.Unit);
        // A name is indented when it differs from the line before, except on the item's first
        // line. Names A, B, B come out as A, indented B, then B without indent.
        Text(at, c_.name, (ctx_.Prev_Name_Set == 1 && name != last_line_name_) ? Indent + name : name);
        last_line_name_ = name;
        ctx_.Prev_Name_Set = 1;
        Text(at, c_.unit, unit);
        Number_At(at, c_.qty, line.Qty);
        // The unit price as nimboEdit reads it: the base a "％" line rates is the one it prints.
        Number_At(at, c_.price, common::Closing_Line_Price(line.Unit_Price));
        // The unit chooses how the amount arises. For "％" it is quantity times price over 100,
        // rounded down: 12.5 and 1000 give 125. "$％" takes the stored amount as it is, "式" the
        // stored amount rounded down, and "単" and "数" show none.
        const std::string row_text = Number(at);
        if (unit == "％") {
            Formula(at, c_.amount, "=ROUNDDOWN($" + E_ + row_text + "*" + F_ + row_text + "/100 ,0)");
        } else if (unit == "$％") {
            Number_At(at, c_.amount, line.Amount);
            Text(at, c_.unit, "％");
        } else if (unit == "単") {
            Text(at, c_.qty, "");
            Text(at, c_.unit, "");
            Text(at, c_.amount, "");
        } else if (unit == "数") {
            Text(at, c_.unit, "");
            Text(at, c_.price, "");
            Text(at, c_.amount, "");
        } else if (unit == "式") {
            Text(at, c_.price, "");
            Formula(at, c_.amount, "=ROUNDDOWN(" + common::Formula_Number_Text(line.Amount) + ",0)");
        } else {
            Formula(at, c_.amount, "=ROUNDDOWN($" + E_ + row_text + "*" + F_ + row_text + ",0)");
        }
        Text(at, c_.remark, S(line.Remark));
        if (line.Qty != 0 && unit != "数" && unit != "単") ctx_.Sum_Terms += "+" + G_ + row_text;
        // A line of quantity 0 keeps only its name and remark. The cells are emptied last, after
        // the unit's own rule has filled them.
        if (line.Qty == 0)
            for (int col : {c_.unit, c_.qty, c_.price, c_.amount}) Text(at, col, "");
        // Runs after the cells are filled or emptied, because its price formulas must replace what
        // stands there.
        if (design) Design_Rules(item, m, at);
    }

    void Design_Rules(const editor::Estimate_Item& item, std::int32_t m, int at) {
        const std::string name = S(item.Lines[static_cast<std::size_t>(m)].Name);
        if (name == editor::Direct_Expenses_Line) {
            // The price cell, not the amount, is taken off the base, so the term carries F_ and a
            // minus.
            ctx_.Rate_Terms += "-" + F_ + Number(at);
            ctx_.Rate_Row_Text.Add_First("-" + F_ + Number(at));
        } else if (name == editor::Labour_Line) {
            ctx_.Rate_Count += 1;
            // Takes the terms gathered so far; a term added later does not reach this line. Terms
            // "+G20+G35-F41" become "=+G20+G35-F41".
            Formula(at, c_.price, Sum_Formula(ctx_.Rate_Terms));
            const double index = editor::Block_Rank(item);
            // Written as a negated range test so that a value that is not a number is refused too.
            // A fraction is cut off for the slot: 2.5 goes to slot 2.
            if (!(index >= 0 && index <= 10))
                throw Build_Error("直接人件費の区分が範囲外です: " + common::Plain_Number_Text(index));
            ctx_.Rate_Row_Terms[static_cast<std::size_t>(index)] = F_ + Number(at);
            // Ranked, the line sums the rows of its own rank.
            if (ctx_.Rate_Row_Text.Ranked())
                Formula(at, c_.price, Sum_Formula(ctx_.Rate_Row_Text.Of_Rank(index)));
        }
        // Looks one line ahead and remembers the actual row, since a page change may lie between
        // the two lines. With 直接人件費 in row 50, 諸経費 in row 51 gets the price "=F50" and 技術経費 in row
        // 52 gets "=F51+G51".
        if (m + 1 <= item.Line_Count) {
            const std::string next = S(item.Lines[static_cast<std::size_t>(m + 1)].Name);
            if (next == editor::Overheads_Line) expense_row_ = at;
            if (next == editor::Technical_Expenses_Line) technical_row_ = at;
        }
        if (name == editor::Overheads_Line && expense_row_ != 0) {
            Formula(at, c_.price, "=" + F_ + Number(expense_row_));
        } else if (name == editor::Technical_Expenses_Line && technical_row_ != 0) {
            Formula(at, c_.price, "=" + F_ + Number(technical_row_) + "+" + G_ + Number(technical_row_));
        }
    }

    void Row_End(const editor::Estimate_Row& row, bool design, bool with_items) {
        if (ctx_.Sum_Terms.empty()) return;  // a row that writes no 計 adds no term to the table
        const int at = Row();
        Text(at, c_.label, "計");
        Formula(at, c_.amount, "=" + ctx_.Sum_Terms);
        if (design) {
            const std::string term = G_ + Number(at);
            if (with_items) {
                const editor::Design_Post post = editor::Row_Post(row);
                // Nothing goes into the rank blocks here: Item_Rank_Term has already added the
                // item lines, and the 計 on top would count them twice.
                if (post.counted) ctx_.Rate_Terms += post.sign + term;
            } else if (S(row.Row_Name) != editor::Direct_Expenses_Line) {
                // An extra item of direct personnel cost goes to the block of its rate.
                const editor::Design_Post post = editor::Lump_Post(ctx_.Rate_Row_Text.ranks, row);
                if (post.counted) {
                    ctx_.Rate_Terms += post.sign + term;
                    if (post.ranked) ctx_.Rate_Row_Text.Add(post, post.sign + term);
                }
            }
        }
        ctx_.Total_Terms += "+" + G_ + Number(at);
        Advance();
        // Must be empty before the next row, both for its own sum and for the test that leaves out
        // a 計.
        ctx_.Sum_Terms.clear();
    }

    // Whether table t is the last one the statement writes.
    bool Last_Written(std::size_t t) const {
        const auto& tables = b_.model.Estimate_Tables;
        // Uses the same Row_Count test as Run, or the last table would be mistaken.
        for (std::size_t later = t + 1; later < tables.size(); ++later)
            if (tables[later].Row_Count != 0) return false;
        return true;
    }

    void Table_End(int t, bool last) {
        const std::size_t slot = static_cast<std::size_t>(t);
        if (t == 1) {
            Text(Row(), c_.label, "合　計");
            Formula(Row(), c_.amount, Sum_Formula(ctx_.Total_Terms));
            result_.Grand_Total_Row = Row();
            Advance();
            result_.Overhead_Row[slot] = Row();
            Advance();
            Advance();
            result_.Total_Rows[slot] = Row();
        } else {
            Text(Row(), c_.label, "工種計");
            Formula(Row(), c_.amount, Sum_Formula(ctx_.Total_Terms));
            result_.Total_Rows[slot] = Row();
        }
        // The new layout leaves no empty lines after its last table (they could only begin an empty page).
        if (!(rules_.new_layout && last)) {
            Advance();
            Advance();
        }
        // Summary lines take every second row: 14, 16, 18. In the new layout a fourth table would
        // fall on row 20, past 19, and is listed as left out instead. A table that wrote no
        // heading has heading 0; it gets no line, yet its place is used up.
        const int s = 14 + result_.Summary_Index;
        const int heading = result_.Heading_Rows[slot];
        const int summary_last = rules_.new_layout ? Summary_Last_Row_3 : b_.Page_Len;
        if (heading != 0 && s <= summary_last) {
            Formula(s, c_.name, "=" + A_ + Number(heading));
            Text(s, c_.unit, "式");
            Number_At(s, c_.qty, 1);
            Formula(s, c_.amount, "=" + G_ + Number(heading));
        } else if (heading != 0) {
            result_.Tables_Off_Front_Page.push_back(t);
        }
        result_.Summary_Index += 2;
        ctx_.Prev_Domain = "# ";
        ctx_.Total_Terms.clear();
    }

    void After_Last_Table() {
        const int L = b_.Page_Len;
        ctx_.Prev_Domain = "# ";
        editor_excel::Build_Level_Reset(ctx_, 1);
        b_.Page_Row = 0;
        // The first row after the last page: 3 pages of 25 rows give 76. Head_Row and Body_Top
        // move on by one page as well, as the unit-price pass starts from them.
        const long long top = static_cast<long long>(ctx_.Page_No) * L + 1;
        editor_excel::Page_Block_Insert(ctx_, 1, L, Sheet_Row(top));
        b_.Head_Row = Sheet_Row(static_cast<long long>(b_.Head_Row) + L);
        b_.Body_Top = Sheet_Row(static_cast<long long>(b_.Body_Top) + L);
        editor_excel::Statement_Rows_Delete(ctx_, Sheet_Row(top), Sheet_Row(top + L));
    }

    // The new layout: the pointers move to the page after the last, and the template's rows below the last
    // page (its 25 and the one after) go.
    void After_Last_Table_3() {
        const int L = b_.Page_Len;
        ctx_.Prev_Domain = "# ";
        editor_excel::Build_Level_Reset(ctx_, 1);
        b_.Page_Row = 0;
        b_.Head_Row = Sheet_Row(static_cast<long long>(b_.Head_Row) + L);
        b_.Body_Top = Sheet_Row(static_cast<long long>(b_.Body_Top) + L);
        const long long top = static_cast<long long>(ctx_.Page_No) * L + 1;
        editor_excel::Statement_Rows_Delete(ctx_, Sheet_Row(top), Sheet_Row(top + L));
    }

    editor_excel::Workbook_Builder& b_;
    editor_excel::Excel_Context& ctx_;
    const Statement_Columns& c_;
    Statement_Rules rules_;
    workbook::Sheet& sheet_;
    std::string A_, E_, F_, G_;
    std::string last_line_name_ = "# ";
    // Rows of the lines just before 諸経費 and 技術経費; 0 means there was none in this item.
    int expense_row_ = 0, technical_row_ = 0;
    Statement_Result result_;
};

}  // namespace

std::string Column_Letter(int col) {
    // Only single letters are built: 1 gives A, 10 gives J, and 27 is refused.
    if (col < 1 || col > 26) throw Build_Error("列の番号が範囲外です: " + Number(col));
    return std::string(1, static_cast<char>('A' + col - 1));
}

Statement_Result Statement_Write(editor_excel::Workbook_Builder& builder, const Statement_Columns& columns) {
    Statement_Pass pass(builder, columns);
    return pass.Run();
}

Statement_Result Statement_Write_3(editor_excel::Workbook_Builder& builder) {
    Statement_Pass pass(builder, Columns_3, Statement_Rules{true});
    return pass.Run();
}

}  // namespace brevak
