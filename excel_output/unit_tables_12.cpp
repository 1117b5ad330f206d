/*
 * Writes a unit-price table for each marked item below the statement pages of the same sheet, and
 * links its per-unit price back into the statement line. Run walks the marks left by the statement
 * pass, Entry chooses the place and inserts page blocks, and Table_Write fills in heading, lines,
 * totals and corrections. Page_No, Head_Row and Body_Top must be as the statement pass left them,
 * and they move on together with the blocks. The line writer and the subtotal writer know nothing
 * of pages: they ask a cursor for the row to write to.
 */
#include "excel_output/unit_tables_12.h"

#include <cmath>
#include <string_view>

#include "common/numbers.h"
#include "editor/model/item_amount.h"

namespace brevak {

namespace {

using editor_excel::Build_Error;
using editor_excel::Check;
using editor_excel::Sheet_Row;

// Shows at least one and at most five decimals, where the amount format shows none.
constexpr const char* Number_Format = "###,##0.0#### ";
constexpr const char* Amount_Format = "###,##0 ";

template <class Text>
std::string S(const Text& text) {
    return std::string(std::string_view(text));
}

std::string Number(long long n) {
    return std::to_string(n);
}

// Gives null for an index out of range as well as for a missing item, so the caller has one test
// to make.
const editor::Estimate_Item* Item_Of(const editor::Estimate_Model& model, int t, int r, int i) {
    if (t < 0 || static_cast<std::size_t>(t) >= model.Estimate_Tables.size()) return nullptr;
    const editor::Estimate_Table& table = model.Estimate_Tables[static_cast<std::size_t>(t)];
    if (r < 0 || static_cast<std::size_t>(r) >= table.Rows.size()) return nullptr;
    return table.Rows[static_cast<std::size_t>(r)].Items.Find(i);
}

// A comment label alone makes the pair count here, while Direct_Pair looks only at the correction
// label and the rate.
bool Pair_Used(const editor::Estimate_Item& item, std::size_t k) {
    return !item.Comment_Labels(k).empty() || !item.Corr_Labels(k).empty() || item.Corr_Rates(k) != 0;
}
bool Direct_Pair(const editor::Estimate_Item& item, std::size_t k) {
    return !item.Corr_Labels(k).empty() || item.Corr_Rates(k) != 0;
}
bool Has_Rates(const editor::Estimate_Item& item) {
    // Starts at 0, unlike the loops that write the pairs.
    for (std::size_t k = 0; k <= 15; ++k)
        if (item.Corr_Rates(k) != 0) return true;
    return false;
}

// Placement in s_ says where the current table stands: "up" is the upper half or a landscape page,
// "down" the lower half of a portrait page, "all" a whole portrait page. Line_No counts rows from
// Body_Top; the upper part has offsets 0 to 20, and the lower part begins at 25.
class Unit_Tables_Pass {
  public:
    Unit_Tables_Pass(editor_excel::Workbook_Builder& builder, Statement_Result& statement,
                     const Statement_Columns& columns)
        : b_(builder), ctx_(builder.ctx), st_(statement), c_(columns), sheet_(builder.Statement()),
          L_(builder.Page_Len), landscape_(builder.ctx.Excel_Layout == 2) {
        A_ = Column_Letter(c_.table);
        C_ = Column_Letter(c_.label);
        E_ = Column_Letter(c_.qty);
        F_ = Column_Letter(c_.price);
        G_ = Column_Letter(c_.amount);
        H_ = Column_Letter(c_.remark);
    }

    Unit_Tables_State Run() {
        // The first one-page block after the statement.
        Block_Insert(false, Sheet_Row(static_cast<long long>(ctx_.Page_No) * L_ + 1));
        auto& tables = b_.model.Estimate_Tables;
        for (std::size_t t = 1; t < tables.size(); ++t) {
            if (tables[t].Row_Count == 0) continue;
            // The slot is the item number, so tables come out in that order within each estimate
            // table. Entry passes over a slot whose item is missing or has no lines.
            for (std::size_t k = 1; k < tables[t].Breakdown_Row_Index.size(); ++k) {
                const int r = tables[t].Breakdown_Row_Index[k];
                const int i = tables[t].Breakdown_Item_Index[k];
                Entry(static_cast<int>(t), r, i);
            }
        }
        return s_;
    }

  private:
    int Row() const { return Sheet_Row(static_cast<long long>(b_.Body_Top) + s_.Line_No); }
    void Text(int row, int col, const std::string& text) { Check(sheet_.Set_Text(row, col, text)); }
    void Num(int row, int col, double value) { Check(sheet_.Set_Number(row, col, value)); }
    void Formula(int row, int col, const std::string& formula) { Check(sheet_.Set_Formula(row, col, formula)); }
    void Format(int row, int col, const char* format) {
        Check(sheet_.Set_Number_Format(workbook::Range{row, col, row, col}, format));
    }
    void Align(int row, int col, workbook::H_Align align) {
        Check(sheet_.Set_Horizontal_Alignment(workbook::Range{row, col, row, col}, align));
    }
    void Block_Insert(bool two_page, int at) {
        if (two_page)
            editor_excel::Breakdown_P_Block_Insert(ctx_, 1, 50, at);
        else
            editor_excel::Breakdown_Block_Insert(ctx_, 1, L_, at);
    }
    // The first row below page Page_No: page 4 with 25 rows a page gives 101.
    int Next_Block_Top() const { return Sheet_Row(static_cast<long long>(ctx_.Page_No) * L_ + 1); }

    // "up": offsets 21 .. 24 are the page's foot and the next page's head; in landscape the page turns.
    void Skip_Rule() {
        // Tests for exactly 21, which lines reach in steps of one. The step of two after a
        // subtotal can land on 22 and is dealt with in After_Subtotal.
        if (s_.Placement != "up" || s_.Line_No != 21) return;
        s_.Line_No = 25;
        if (landscape_) Page_Turn();
    }
    // A new page of the current table: a one-page block goes in where the table's blocks end, and the page
    // gets its label and the table's heading.
    void Page_Turn() {
        ctx_.Page_No += 1;
        const long long top = static_cast<long long>(ctx_.Page_No - 1) * L_ + 1;
        // A long landscape table already has its second page in place; a block goes in only when
        // the table runs past the blocks it owns.
        if (top > block_end_) {
            Block_Insert(false, Sheet_Row(top));
            block_end_ = static_cast<int>(top) + L_ - 1;
        }
        // Head_Row still belongs to the table's first page, so the row passed last is that of its
        // original heading.
        editor_excel::Page_Heading_Write(ctx_, b_.model, Sheet_Row(top), t_, r_, i_,
                                         Sheet_Row(b_.Head_Row - 1));
    }
    // Before a row is written: a row past the current page turns the page, the row then going to the new
    // page's first line, below its heading rows.
    void Room() {
        while (Row() > static_cast<long long>(ctx_.Page_No) * L_) {
            Page_Turn();
            // Puts the offset on the fifth row of the new page. With 25 rows a page, Body_Top 80
            // and row 101 reached, Page_No goes from 4 to 5 and the offset becomes 100 + 5 - 80 =
            // 25, which is row 105.
            s_.Line_No = static_cast<int>(static_cast<long long>(ctx_.Page_No - 1) * L_ + 5 - b_.Body_Top);
        }
    }
    // The next table's block follows the last page written.
    void Rows_To_Next_Block() {
        // The third and fifth rows of the page after Page_No: after page 4 of 25 rows these are
        // 103 and 105.
        b_.Head_Row = Sheet_Row(static_cast<long long>(ctx_.Page_No) * L_ + 3);
        b_.Body_Top = Sheet_Row(static_cast<long long>(ctx_.Page_No) * L_ + 5);
    }
    // The offset after a subtotal row at offset m: one empty row.
    void After_Subtotal() {
        s_.Line_No += 2;
        // A subtotal at offset 19 or 20 lands here on 21 or 22, within the rows between the two
        // parts, and the next line must start at 25.
        if (s_.Placement == "up" && (s_.Line_No == 21 || s_.Line_No == 22)) {
            s_.Line_No = 25;
            if (landscape_) Page_Turn();
        }
    }
    void Page_Label() {
        // The front page is not counted, in step with the labels of the statement pages.
        Text(Sheet_Row(static_cast<long long>(ctx_.Page_No - 1) * L_ + 1), c_.remark,
             "Page " + Number(static_cast<long long>(ctx_.Page_Base) + ctx_.Page_No - 1));
    }

    // Finds the place for one item's table, has it written, then prepares the place for the next.
    // Blocks and pointers must be ready beforehand, as Table_Write only fills in cells and turns
    // pages.
    void Entry(int t, int r, int i) {
        const editor::Estimate_Table& table = b_.model.Estimate_Tables[static_cast<std::size_t>(t)];
        if (r < 0 || static_cast<std::size_t>(r) >= table.Rows.size()) throw Build_Error("工種の番号が範囲外です: " + Number(r));
        const editor::Estimate_Row& row = table.Rows[static_cast<std::size_t>(r)];
        const editor::Estimate_Item* found = row.Items.Find(i);
        // An entry that writes no table adds no block and keeps the placement.
        if (row.Item_Count == 0 || !found || found->Line_Count == 0) return;
        t_ = t;
        r_ = r;
        i_ = i;
        s_.Planned_Rows = Planned_Rows_Of(b_.model, t, r, i);
        // An upper half holds 21 rows, offsets 0 to 20, so 22 planned rows already ask for the
        // long block.
        const bool long_table = s_.Planned_Rows >= 22;
        if (long_table) {
            const long long top = static_cast<long long>(ctx_.Page_No) * L_ + 1;
            // The one-page block that waits below the last page is taken out and the long block
            // put in its place.
            editor_excel::Statement_Rows_Delete(ctx_, Sheet_Row(top), Sheet_Row(top + L_));
            Block_Insert(true, Sheet_Row(top));
            // With "down" the pointers still belong to the page whose upper half is filled. A long
            // table cannot use the lower half, which stays empty, so they move on first.
            if (s_.Placement == "down") Rows_To_Next_Block();
            // Landscape keeps "up" so that the skip at offset 21 still turns the page; on a
            // portrait page "all" writes straight through.
            s_.Placement = landscape_ ? "up" : "all";
        }
        Table_Write(b_.model.Estimate_Tables[static_cast<std::size_t>(t)].Rows[static_cast<std::size_t>(r)].Items[i]);
        const bool ended_low = s_.Line_No >= 25;
        // End of the table: the next block after "down" and "all", and after an "up" table that ran on into
        // the lower half (it would otherwise be written over).
        if (s_.Placement == "down" || s_.Placement == "all" || (!landscape_ && s_.Placement == "up" && ended_low)) {
            // The insert and the pointers both go by Page_No, which by now is the last page the
            // table has used, turned pages included.
            Block_Insert(false, Next_Block_Top());
            Rows_To_Next_Block();
            s_.Placement = "up";
            s_.Line_No = 0;
        } else if (!landscape_) {
            s_.Placement = "down";
        }
        // A landscape page carries one table, so each table is followed by a fresh block and the
        // placement never becomes "down".
        if (landscape_) {
            s_.Placement = "up";
            s_.Line_No = 0;
            Block_Insert(false, Next_Block_Top());
            Rows_To_Next_Block();
        }
    }

    void Table_Write(const editor::Estimate_Item& item) {
        const bool unit_table = S(item.Type_Code) == "$T999";
        const bool down = s_.Placement == "down";
        // The lower heading lies 25 rows below the upper one: with Head_Row 53 they are rows 77
        // and 52.
        const int h = down ? b_.Head_Row + 24 : b_.Head_Row - 1;
        editor_excel::Build_Level_Reset(ctx_, 3);
        // A "down" table shares the page of the one above it, so it neither counts a page nor
        // writes a label.
        if (!down) ctx_.Page_No += 1;
        // A long landscape table owns two pages. On page 6 with 25 rows a page its blocks end at
        // row 175, those of a short one at 150.
        block_end_ = ctx_.Page_No * L_ + (landscape_ && s_.Planned_Rows >= 22 ? L_ : 0);
        editor_excel::Progress_Show(ctx_, 1);
        if (!down) Page_Label();
        std::string heading;
        if (unit_table) {
            // These tables are numbered by a running counter, the others by their item number,
            // which is what the statement line cites.
            ctx_.Unit_Sheet_No += 1;
            heading = "単価表 " + Number(ctx_.Unit_Sheet_No);
            Text(h, c_.unit, "単　価　表");
        } else {
            heading = "第 " + Number(i_) + " 表";
            if (down) Text(h, c_.unit, "代　価　表");
        }
        const std::string ref = S(item.Ref_Text);
        // The reference is added only when the flag is 1 and the text is neither empty nor "0".
        if (b_.model.Head_Blocks[1].Ref_Text_Flag == 1 && ref != "0" && !ref.empty()) heading += " ( " + ref + " )";
        Text(h, c_.table, heading);
        if (!item.Text_49.empty()) {
            Text(h, c_.amount, S(item.Text_49));
            Num(h, c_.remark, item.Value_50);
        }
        Text(h + 1, c_.table, S(item.Sheet_Title));
        Text(h + 1, c_.name, S(item.Content(0)));
        Num(h + 1, c_.amount, item.Base_Qty);
        Text(h + 1, c_.remark, S(item.Base_Unit) + " 当たり");
        s_.Line_No = down ? 25 : 0;
        editor_excel::Build_Level_Reset(ctx_, 3);

        const editor::Estimate_Row& row =
            b_.model.Estimate_Tables[static_cast<std::size_t>(t_)].Rows[static_cast<std::size_t>(r_)];
        Cursor cursor(*this);
        Table_Lines_Write(ctx_, sheet_, c_, row, item, cursor);
        // Table_Lines_Write closes a group only when a new name follows, so the last group's
        // subtotal is written here, after the same skip a line would get.
        Skip_Rule();
        Group_Subtotal_Write(ctx_, sheet_, c_, ctx_.Prev_Domain, cursor);
        After_Subtotal();
        // When the lines of a long table end early, the totals start at offset 25, so that they
        // stay with the correction rows below them.
        if (s_.Placement == "up" && s_.Line_No <= 21 && s_.Planned_Rows >= 22) {
            s_.Line_No = 25;
            if (landscape_) Page_Turn();
        }
        int corrected_total_row = 0;
        Room();
        int at = Row();
        const std::string subtotals = ctx_.Kind_Terms.empty() ? "=0" : "=" + ctx_.Kind_Terms;
        if (!editor::Rate_Corrects_Total(item)) {
            Text(at, c_.name, "合　　計");
            Formula(at, c_.amount, subtotals);
        } else {
            // The name and label cells are split because the label cell takes the rate.
            // Corrections fills it in later, when the row of the rate is known.
            sheet_.Unmerge(workbook::Range{at, c_.name, at, c_.label});
            Text(at, c_.name, "補正後合計");
            corrected_total_row = at;
            Text(at, c_.unit, "*");
            Formula(at, c_.qty, subtotals);
            Format(at, c_.qty, Amount_Format);
            Text(at, c_.price, "＝");
            Align(at, c_.price, workbook::H_Align::Center);
            // Rate times the sum of the subtotals, rounded down: 1.15 and 12345 give 14196.
            Formula(at, c_.amount, "=ROUNDDOWN(" + C_ + Number(at) + "*" + E_ + Number(at) + ",0)");
        }
        s_.Line_No += 1;
        Room();
        const int u = Row();
        Text(u, c_.name, "1" + S(item.Base_Unit) + "当たり");
        // The total over the base quantity, rounded down: 14196 for 10 units gives 1419. A base
        // quantity of 0 gives 0 and no division.
        if (item.Base_Qty != 0)
            // The total row (the row above, unless the page turned between them).
            Formula(
                u, c_.amount,
                "=ROUNDDOWN(" + G_ + Number(at) + "/" + common::Formula_Number_Text(item.Base_Qty) + ",0)");
        else
            Num(u, c_.amount, 0);

        // The two kinds left out here have no item line in the statement to link to.
        if (S(item.Type_Code) != "$T999" && item.Has_Breakdown != 1)
            Statement_Link_Write(b_, c_, t_, item, u);

        // Written before Corrections: afterwards an empty label would blank a note standing in the
        // same row. Line_No does not move for these.
        for (std::size_t n = 1; n <= 15; ++n) Text(u + 1 + static_cast<int>(n), c_.name, S(item.Comment_Labels(n)));
        Corrections(item, corrected_total_row);
    }

    void Corrections(const editor::Estimate_Item& item, int corrected_total_row) {
        // The next row; a row that stays empty turns no page.
        auto next = [&](bool written = true) {
            s_.Line_No += 1;
            if (written) Room();
            return Row();
        };
        // Without rates the row is still passed, only left empty.
        int at = next(Has_Rates(item));
        if (Has_Rates(item)) Text(at, c_.qty, "変化率");
        std::array<std::string, 16> notes{};
        for (std::size_t k = 1; k <= 13; ++k) {
            // A label with a rate gets its row at once. A label without one is kept as a note and
            // follows below the 補正率 row; a rate without a label is not shown.
            if (!item.Corr_Labels(k).empty() && item.Corr_Rates(k) != 0) {
                at = next();
                Text(at, c_.price, S(item.Corr_Labels(k)));
                Align(at, c_.remark, workbook::H_Align::Left);
                Num(at, c_.remark, item.Corr_Rates(k));
                Format(at, c_.remark, Number_Format);
            } else if (!item.Corr_Labels(k).empty()) {
                notes[k] = S(item.Corr_Labels(k));
            }
        }
        if (item.Value_48 != 0) {
            at = next();
            Text(at, c_.price, "補正率＝");
            Align(at, c_.remark, workbook::H_Align::Left);
            Num(at, c_.remark, corrected_total_row != 0 ? editor::Shown_Rate(item) : item.Value_48);
            Format(at, c_.remark, Number_Format);
            // Completes the 補正後合計 row: its label cell now points to the rate just written.
            if (corrected_total_row != 0) Formula(corrected_total_row, c_.label, "=" + H_ + Number(at));
        }
        // One empty row sets the notes and the last two pairs apart from the rates.
        if (Direct_Pair(item, 14) || Direct_Pair(item, 15)) next(false);
        for (const std::string& note : notes) {
            if (note.empty()) continue;
            at = next();
            Text(at, c_.name, note);
            Check(sheet_.Set_Shrink_To_Fit(workbook::Range{at, c_.name, at, c_.name}, false));
        }
        for (std::size_t k = 14; k <= 15; ++k) {
            if (!Direct_Pair(item, k)) continue;
            at = next();
            if (item.Corr_Rates(k) != 0 && sheet_.Get_Formula(at - 1, c_.table).empty())
                Text(at, c_.table, "直接経費");
            sheet_.Unmerge(workbook::Range{at, c_.name, at, c_.name});
            Check(sheet_.Set_Shrink_To_Fit(workbook::Range{at, c_.name, at, c_.name}, false));
            Text(at, c_.name, S(item.Corr_Labels(k)));
            if (item.Corr_Rates(k) != 0) {
                // In pairs 14 and 15 the rate field is shown as an amount, in the amount column
                // and format.
                Num(at, c_.amount, item.Corr_Rates(k));
                Format(at, c_.amount, Amount_Format);
            }
        }
        editor_excel::Build_Level_Reset(ctx_, 2);
    }

    // The portrait and landscape rules of the line writer: the "up" skip before a line, the page turn of a
    // row past the page, one empty row after a 小　　計.
    class Cursor : public Table_Line_Cursor {
      public:
        explicit Cursor(Unit_Tables_Pass& pass) : p_(pass) {}
        void Before_Line() override { p_.Skip_Rule(); }
        // Not a plain getter: it may turn the page first. Ask once for each line and keep the
        // answer.
        int Row() override {
            p_.Room();
            return p_.Row();
        }
        void Line_Done() override { p_.s_.Line_No += 1; }
        void Subtotal_Done() override {
            p_.After_Subtotal();
            editor_excel::Build_Level_Reset(p_.ctx_, 2);
        }

      private:
        Unit_Tables_Pass& p_;
    };

    editor_excel::Workbook_Builder& b_;
    editor_excel::Excel_Context& ctx_;
    Statement_Result& st_;
    const Statement_Columns& c_;
    workbook::Sheet& sheet_;
    const int L_;
    const bool landscape_;
    std::string A_, C_, E_, F_, G_, H_;
    Unit_Tables_State s_;
    int t_ = 0, r_ = 0, i_ = 0;
    int block_end_ = 0;  // last row of the blocks in place for the current table
};

}  // namespace

// Writes an item's lines group by group, a group being a run of lines with the same name. The
// caller resets the context before and writes the last group's subtotal after. Prev_Domain holds
// the group name here.
void Table_Lines_Write(editor_excel::Excel_Context& ctx, workbook::Sheet& sheet, const Statement_Columns& c,
                       const editor::Estimate_Row& row, const editor::Estimate_Item& item,
                       Table_Line_Cursor& cursor) {
    const std::string E = Column_Letter(c.qty), F = Column_Letter(c.price);
    auto text = [&](int at, int col, const std::string& value) { Check(sheet.Set_Text(at, col, value)); };
    auto formula = [&](int at, int col, const std::string& value) { Check(sheet.Set_Formula(at, col, value)); };
    auto number = [&](int at, int col, double value) { Check(sheet.Set_Number(at, col, value)); };
    for (std::int32_t p = 1; p <= item.Line_Count; ++p) {
        // Planned_Rows_Of makes the same test, so the planned and written rows agree on this.
        if (row.Row_No == 0) continue;
        const editor::Estimate_Line& line = item.Lines[static_cast<std::size_t>(p)];
        const std::string name = S(line.Name);
        cursor.Before_Line();
        if (name != ctx.Prev_Domain && ctx.Prev_Name_Set == 1) {
            // The subtotal leaves Sum_Terms as it is; starting the next group's sum afresh is left
            // to the cursor's Subtotal_Done.
            Group_Subtotal_Write(ctx, sheet, c, ctx.Prev_Domain, cursor);
            cursor.Subtotal_Done();
        }
        const int at = cursor.Row();
        // The name stands only on the first line of its group: A, A, B show A, an empty cell, the
        // subtotal, then B.
        text(at, c.table, name != ctx.Prev_Domain ? name : std::string());
        text(at, c.name, S(line.Spec));
        number(at, c.qty, line.Qty);
        const std::string unit = S(line.Unit);
        text(at, c.unit, unit);
        number(at, c.price, line.Unit_Price);
        const std::string rt = Number(at);
        // "％" rates the price, "式" takes the stored amount without a unit price, and the rest
        // multiply. "$式" is multiplied too but shown as "式".
        if (unit == "％") {
            formula(at, c.amount, "=ROUNDDOWN($" + E + rt + "*" + F + rt + "/100 ,0)");
        } else if (unit == "式") {
            text(at, c.price, "");
            formula(at, c.amount, "=ROUNDDOWN(" + common::Formula_Number_Text(line.Amount) + ",0)");
        } else {
            formula(at, c.amount, "=ROUNDDOWN($" + E + rt + "*" + F + rt + ",0)");
            if (unit == "$式") text(at, c.unit, "式");
        }
        text(at, c.remark, S(line.Remark));
        ctx.Prev_Domain = name;
        ctx.Prev_Name_Set = 1;
        // A line of quantity 0 keeps name, specification and remark but has no figures and no term
        // in the subtotal.
        if (line.Qty != 0) {
            ctx.Sum_Terms += "+" + Column_Letter(c.amount) + rt;
        } else {
            for (int col : {c.qty, c.unit, c.price, c.amount}) text(at, col, "");
        }
        cursor.Line_Done();
    }
}

int Group_Subtotal_Write(editor_excel::Excel_Context& ctx, workbook::Sheet& sheet, const Statement_Columns& c,
                         const std::string& group, Table_Line_Cursor& cursor) {
    const int at = cursor.Row();
    Check(sheet.Set_Text(at, c.name, "小　　計"));
    Check(sheet.Set_Formula(at, c.amount, ctx.Sum_Terms.empty() ? "=0" : "=" + ctx.Sum_Terms));
    // The excluded group shows its subtotal, yet the table's total leaves it out because its cell
    // never enters Kind_Terms.
    if (group != editor::Excluded_Group) ctx.Kind_Terms += "+" + Column_Letter(c.amount) + Number(at);
    return at;
}

// Goes back to the item's statement line and replaces its placeholders: the price becomes a
// reference to the per-unit row u, so a change in the table carries through to the statement.
void Statement_Link_Write(editor_excel::Workbook_Builder& builder, const Statement_Columns& c, int table,
                          const editor::Estimate_Item& item, int u, Statement_Link_Rules rules) {
    editor_excel::Excel_Context& ctx = builder.ctx;
    workbook::Sheet& sheet = builder.Statement();
    const std::string E = Column_Letter(c.qty), F = Column_Letter(c.price), G = Column_Letter(c.amount);
    const int R = item.Out_Line;
    if (R <= 0) return;  // the statement wrote no line for it
    auto small_price = [&] {
        if (rules.small_price_format && sheet.Get_Value(R, c.price).number < 1)
            Check(sheet.Set_Number_Format(workbook::Range{R, c.price, R, c.price}, Number_Format));
    };
    Check(sheet.Set_Text(R, c.unit, S(item.Base_Unit)));
    const std::string value = common::Formula_Number_Text(item.Value_16);
    const std::size_t dot = value.find('.');
    // Counts the decimals of the written number: "12.34" has two and keeps the cell's format,
    // "12.345" has three and gets the longer one.
    if (dot != std::string::npos && value.size() - dot - 1 > 2)
        Check(sheet.Set_Number_Format(workbook::Range{R, c.qty, R, c.qty}, Number_Format));
    Check(sheet.Set_Number(R, c.qty, item.Value_16));
    Check(sheet.Set_Formula(R, c.price, "=" + G + Number(u)));
    const std::string domain =
        S(builder.model.Estimate_Tables[static_cast<std::size_t>(table)].Domain_Name);
    // Only the format of the price cell depends on this choice; the formulas are the same either
    // way.
    if (rules.labour_link && ctx.Rate_Count > 1 && domain == editor::Design_Work) {
        // Its amount is on its 直接人件費 line already (Rate_Row_Text, as the statement pass wrote its line).
        if (rules.small_price_format) small_price();
    } else if (!rules.labour_link) {
        small_price();
    }
    // The statement's 計 already refers to this cell. Quantity 2.5 at 1419 gives 3547.
    Check(sheet.Set_Formula(R, c.amount, "=ROUNDDOWN(" + E + Number(R) + "*" + F + Number(R) + ",0)"));
}

// Estimates the table's height before anything is written; it only chooses the block, and Room
// still turns the page if more rows come. Lines A, A, B count 3, plus 2 for the subtotal and empty
// row between the groups, 2 for the last subtotal and 2 for the totals: 9.
int Planned_Rows_Of(const editor::Estimate_Model& model, int t, int r, int i) {
    const editor::Estimate_Item* item = Item_Of(model, t, r, i);
    int planned = 0;
    if (!item) return planned;
    const editor::Estimate_Row& row =
        model.Estimate_Tables[static_cast<std::size_t>(t)].Rows[static_cast<std::size_t>(r)];
    if (row.Item_Count == 0) return planned;
    std::string last = "# ";
    bool written = false;
    if (item->Line_Count != 0) {
        for (std::int32_t p = 1; p <= item->Line_Count; ++p) {
            const std::string name = S(item->Lines[static_cast<std::size_t>(p)].Name);
            if (row.Item_Count != 0 && row.Row_No != 0) {
                if (name != last && written) {
                    planned += 2;
                    written = false;
                } else {
                    last = name;
                    written = true;
                }
            }
            planned += 1;
        }
        planned += 2;
    }
    planned += 2;
    if (Has_Rates(*item)) planned += 2;
    for (std::size_t k = 1; k <= 15; ++k)
        if (Pair_Used(*item, k)) planned += 1;
    // The empty row that Corrections leaves before the notes and the last two pairs.
    if (Pair_Used(*item, 14) || Pair_Used(*item, 15)) planned += 1;
    if (item->Value_48 != 0) planned += 2;
    return planned;
}

// Call it once, after the statement pass on the same builder. The state returned tells where the
// last table left off.
Unit_Tables_State Unit_Tables_Write(editor_excel::Workbook_Builder& builder, Statement_Result& statement,
                                    const Statement_Columns& columns) {
    Unit_Tables_Pass pass(builder, statement, columns);
    return pass.Run();
}

}  // namespace brevak
