/*
 * Draws the current table of an estimate into a grid and carries edits made on the grid's lines
 * back to the model. The drawing is a single pass downwards: amounts are gathered as formula
 * texts, row by row, and summed when a row ends, so later lines can build on earlier totals. It
 * also stores results in the model as it goes, among them amounts, closing unit prices and the
 * overhead rate, so it is not a read-only step. Each drawn item line gets a key of table, row and
 * item number in column 8, and the edit commands split a line's key to find the item again. Moving
 * and deleting renumber items and rows, so keys drawn before such a change no longer fit and the
 * grid has to be redrawn.
 */
#include "editor/view/row_editor_view.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "common/numbers.h"
#include "editor/model/closing_lines.h"
#include "editor/model/editor_utils.h"
#include "editor/model/item_amount.h"
#include "editor/model/overhead_rate.h"

namespace editor {

namespace {

// Shared by the drawing, which puts it before a name, and by Without_Indent, which takes it off
// again; the two must agree or the blanks would become part of the stored title.
constexpr std::string_view Indent = "　　　";

// Used for the cells and for the terms of the sum formulas alike, so a total is worked out from
// the same text the grid shows.
std::string Text(double value) {
    return common::Plain_Number_Text(value);
}
double Floor(double value) {
    return Round_Digits(value, 0, 0);
}
std::string Digits(std::int64_t value) {
    return std::to_string(value);
}

// A row holding an item with either of these codes is left out of the drawing altogether.
bool Is_Lump_Sheet(const std::string& code) {
    return code == "$T999" || code == "$TT999";
}

// One drawing of a table: the working values of Init_View.
class Row_Drawing {
  public:
    // Keeps references to the session and the view, so both must outlive the drawing.
    Row_Drawing(Editor_Session& session, Row_View& view)
        : session_(session), model_(session.model), view_(view), grid_(view.grid) {}

    // Places count from 1 in the tables, rows and lines, entry 0 being passed over; hence the
    // tests against both the stored count and the size of the list. With no valid current table,
    // or a table without rows, the view stays as it was constructed.
    void Draw() {
        const std::int32_t t = model_.Current_Table;
        if (t < 1 || static_cast<std::size_t>(t) >= model_.Estimate_Tables.size()) return;
        Estimate_Table& table = model_.Estimate_Tables[static_cast<std::size_t>(t)];
        if (table.Row_Count == 0) return;
        design_ = std::string(table.Domain_Name) == Design_Work;
        bool heading = false;
        for (std::int32_t R = 1; R <= table.Row_Count && static_cast<std::size_t>(R) < table.Rows.size();
             ++R) {
            Estimate_Row& row = table.Rows[static_cast<std::size_t>(R)];
            // Tested before the heading is drawn, so a table whose rows are all empty gets no
            // heading.
            if (row.Item_Count == 0 && row.Base_Item_Count == 0) continue;
            if (!heading) {
                heading = true;
                view_.txtGName = std::string(table.Domain_Name);
                grid_.Set(r_, 0, std::string(table.Domain_Name), Cell_Align::Centre);
                grid_.Set(r_, 6, Digits(table.Total_Flag), Cell_Align::Right);
                if (session_.settings.Opt_Blank_Line == 1) ++r_;
            }
            // One lump item is enough to drop the whole row: neither its name nor a subtotal is
            // drawn, and it adds nothing to the sums.
            bool lump_sheet = false;
            for (const auto& [S, item] : row.Items)
                if (S >= 1 && S <= row.Item_Count && Is_Lump_Sheet(std::string(item.Type_Code)))
                    lump_sheet = true;
            if (lump_sheet) continue;
            if (row.Item_Count != 0) {
                grid_.Set(r_, 1, std::string(row.Row_Name), Cell_Align::Left);
                grid_.Set(r_, 8, "Meisai=" + std::string(row.Row_Name) + "=" + Digits(t) + "=" + Digits(R),
                          Cell_Align::Left);
                ++r_;
                Item_Lines(t, R, row);
            } else {
                // Base items are drawn for rows without ordinary items. Each block first steps
                // down a line, so it never writes over the line before it.
                for (auto& [I, base] : row.Base_Items) {
                    if (I < 1 || I > row.Base_Item_Count || base.Line_Count == 0) continue;
                    ++r_;
                    const std::int32_t count = std::min<std::int32_t>(
                        base.Line_Count, static_cast<std::int32_t>(base.Lines.size()) - 1);
                    for (std::int32_t H = 1; H <= count; ++H) Line_Rules(t, R, I, H, base, table);
                }
            }
            Row_End(row);
        }
        Table_End(t, table, heading);
    }

  private:
    // Adds up a formula text such as "+1200+300", which gives 1500.
    double Sum(const std::string& formula) { return Evaluate_Sum(session_.calc, formula).value; }

    // Items flagged Has_Breakdown, items without lines and places outside 1 to Item_Count are
    // neither drawn nor added to the row's sum.
    void Item_Lines(std::int32_t t, std::int32_t R, Estimate_Row& row) {
        for (auto& [S, item] : row.Items) {
            if (S < 1 || S > row.Item_Count) continue;
            if (item.Has_Breakdown == 1 || item.Line_Count == 0) continue;
            // The amount is the quantity times the unit price, as the statement prints it. A breakdown
            // item keeps it as its field 51; an ordinary item's field 51 is its block's total, which the
            // file keeps as the calculation wrote it.
            double amount = 0;
            if (Is_Breakdown_Code(item.Type_Code)) {
                item.Value_51 = Floor(item.Unit_Amount * item.Value_16);
                amount = item.Value_51;
            } else {
                amount = Rounddown(item.Unit_Amount * item.Value_16);
            }
            grid_.Set(r_, 1, std::string(Indent) + std::string(item.Sheet_Title), Cell_Align::Left);
            grid_.Set(r_, 3, std::string(item.Base_Unit), Cell_Align::Centre);
            grid_.Set(r_, 4, Text(item.Value_16), Cell_Align::Right);
            grid_.Set(r_, 5, Text(item.Unit_Amount), Cell_Align::Right);
            grid_.Set(r_, 6, Text(amount), Cell_Align::Right);
            grid_.Set(r_, 7, "第 " + Digits(S) + " 表参照", Cell_Align::Left);
            // The key has five parts: kind, title, table, row and item number. Keyed_Item reads
            // the numbers back from parts 2 to 4, so the order must stay the same in both places.
            grid_.Set(r_, 8,
                      "Tanka=" + std::string(item.Sheet_Title) + "=" + Digits(t) + "=" + Digits(R) + "=" +
                          Digits(S),
                      Cell_Align::Left);
            // Collected here and summed in Row_End, which also empties it for the next row.
            row_formula_ += "+" + Text(amount);
            ++r_;
        }
    }

    // Draws one line of a base item. The general cells are written first and then overwritten
    // according to the unit, so the order of the Set calls decides what remains visible.
    void Line_Rules(std::int32_t t, std::int32_t R, std::int32_t I, std::int32_t H, Estimate_Item& base,
                    const Estimate_Table& table) {
        Estimate_Line& line = base.Lines[static_cast<std::size_t>(H)];
        // A line is indented when its name differs from that of the line just above; the first
        // line never is. Names A, B, B, C give plain, indented, plain, indented.
        const bool indented =
            H > 1 && std::string(line.Name) != std::string(base.Lines[static_cast<std::size_t>(H) - 1].Name);
        const bool percent = std::string(line.Unit) == "％" || std::string(line.Unit) == "$％";
        // The amount of an indented line is worked out afresh and stored; a plain line keeps the
        // amount it has. For a percentage unit the quantity is the rate: a price of 20000 at 5
        // gives 1000.
        if (indented)
            line.Amount =
                percent ? Floor(line.Unit_Price * line.Qty / 100) : Floor(line.Unit_Price * line.Qty);
        grid_.Set(r_, 1, indented ? std::string(Indent) + std::string(line.Name) : std::string(line.Name),
                  Cell_Align::Left);
        grid_.Set(r_, 3, std::string(line.Unit), Cell_Align::Centre);
        grid_.Set(r_, 4, Text(line.Qty), Cell_Align::Right);
        grid_.Set(r_, 5, Text(line.Unit_Price), Cell_Align::Right);
        // These keys have six parts against an item's five. The commands test for five, and so
        // turn these lines away as not editable.
        grid_.Set(r_, 8,
                  std::string(indented ? "MeiTan=" : "Koumoku=") + std::string(line.Name) + "=" + Digits(t) +
                      "=" + Digits(R) + "=" + Digits(I) + "=" + Digits(H),
                  Cell_Align::Left);
        if (std::string(line.Unit) == "％") {
            grid_.Set(r_, 6, Text(Floor(line.Unit_Price * line.Qty / 100)), Cell_Align::Right);
        } else if (std::string(line.Unit) == "$％") {
            grid_.Set(r_, 3, "％", Cell_Align::Right);
            grid_.Set(r_, 6, Text(line.Amount), Cell_Align::Right);
        } else if (std::string(line.Unit) == "単") {
            grid_.Set(r_, 3, "", Cell_Align::Right);
            grid_.Set(r_, 4, "", Cell_Align::Right);
            grid_.Set(r_, 6, "", Cell_Align::Right);
        } else if (std::string(line.Unit) == "数") {
            grid_.Set(r_, 3, "", Cell_Align::Right);
            grid_.Set(r_, 5, "", Cell_Align::Right);
            grid_.Set(r_, 6, "", Cell_Align::Right);
        } else if (std::string(line.Unit) == "式") {
            grid_.Set(r_, 5, "", Cell_Align::Right);
            grid_.Set(r_, 6, Text(line.Amount), Cell_Align::Right);
        } else {
            grid_.Set(r_, 6, Text(line.Amount), Cell_Align::Right);
        }
        grid_.Set(r_, 7, std::string(line.Remark), Cell_Align::Left);
        // A plain line without a quantity acts as a caption: unit, quantity, price and amount are
        // blanked, whatever the unit rules above put there.
        if (!indented && line.Qty == 0)
            for (int c = 3; c <= 6; ++c) grid_.Set(r_, c, "", Cell_Align::Right);
        // In a design-work table indented lines are not added here; Closing_Line adds the
        // overheads and technical expenses itself, once it has worked out their amounts.
        if (line.Qty != 0 && std::string(line.Unit) != "単" && std::string(line.Unit) != "数") {
            if (!indented || !design_) row_formula_ += "+" + Text(line.Amount);
        }
        // Has to follow the general drawing and come before r_ moves on, since it overwrites the
        // price and amount cells of this same line.
        if (design_) Closing_Line(line, indented);
        (void)table;
        ++r_;
    }

    // The closing lines of a design-work table: their unit prices are the sum of the rows above them, less
    // the direct expenses (as the recalculation and the workbooks take them out).
    void Closing_Line(Estimate_Line& line, bool indented) {
        // The design formula holds the totals of rows already ended, not of the row being drawn.
        // With "+500000+300000" and direct expenses of 40000 the unit price becomes 760000.
        const double corr = direct_price_;
        if (!indented && std::string(line.Name) == Direct_Expenses_Line) {
            direct_price_ = std::nearbyint(line.Unit_Price);
        } else if (!indented && std::string(line.Name) == Labour_Line) {
            line.Unit_Price = Sum(design_formula_) - corr;
            grid_.Set(r_, 5, Text(line.Unit_Price), Cell_Align::Right);
        } else if (std::string(line.Name) == Overheads_Line) {
            line.Unit_Price = Sum(design_formula_) - corr;
            line.Amount = Floor(line.Unit_Price * line.Qty / 100);
            grid_.Set(r_, 5, Text(Floor(line.Unit_Price)), Cell_Align::Right);
            grid_.Set(r_, 6, Text(line.Amount), Cell_Align::Right);
            // Kept for the technical expenses line, which takes its percentage of price plus
            // overheads. A price of 760000 at 50 gives overheads of 380000 and a base of 1140000;
            // technical expenses at 20 are then 228000.
            overhead_base_ = Floor(line.Unit_Price) + line.Amount;
            row_formula_ += "+" + Text(line.Amount);
        } else if (std::string(line.Name) == Technical_Expenses_Line) {
            line.Unit_Price = Sum(design_formula_) - corr;
            line.Amount = Floor(overhead_base_ * line.Qty / 100);
            // Shows the base the percentage was taken of, whereas the line's stored Unit_Price is
            // the sum less direct expenses. The base is then cleared, so the overheads line has to
            // come before this one each time.
            grid_.Set(r_, 5, Text(overhead_base_), Cell_Align::Right);
            grid_.Set(r_, 6, Text(line.Amount), Cell_Align::Right);
            overhead_base_ = 0;
            row_formula_ += "+" + Text(line.Amount);
        }
    }

    // A row that gathered no amounts gets no subtotal line and uses up no grid line.
    void Row_End(const Estimate_Row& row) {
        if (row_formula_.empty()) return;
        const double v = Sum(row_formula_);
        grid_.Set(r_, 2, "計", Cell_Align::Centre);
        grid_.Set(r_, 6, Text(v), Cell_Align::Right);
        if (design_) {
            // Row_Post decides whether the row's total counts towards the closing lines and with
            // which sign. Rows that are not counted still show their subtotal.
            const Design_Post post = Row_Post(row);
            if (post.counted) design_formula_ += post.sign + Text(v);
        }
        ++r_;
        row_formula_.clear();
    }

    // The closing line and, for table 1, the overhead line. Their amounts are the recalculation's, so
    // that what the table shows and what the statement totals agree.
    void Table_End(std::int32_t t, Estimate_Table& table, bool heading) {
        grid_.Set(r_, 2, t == 1 ? "合　計" : "工種計", Cell_Align::Centre);
        grid_.Set(r_, 6, t == 1 ? Text(table.Total_1) : Digits(table.Total_Flag), Cell_Align::Right);
        if (t == 1) ++r_;
        // Steps down one more line unless this is the last table of the estimate.
        if (static_cast<std::size_t>(t) + 1 != model_.Estimate_Tables.size()) ++r_;
        if (t != 1) return;
        const double price = common::Val(model_.Head_Blocks[1].Amount_Text);
        const Overhead_Result overhead = Survey_Overhead(price, table.Total_1);
        // Without a usable overhead result the rate is stored as 0 and its cell left empty, and
        // the amount shown is the price less Total_1.
        model_.Head_Blocks[1].Overhead_Rate = overhead.ok ? overhead.rate : 0;
        grid_.Set(r_, 1, std::string(Indent) + "諸経費", Cell_Align::Left);
        grid_.Set(r_, 3, "％", Cell_Align::Centre);
        grid_.Set(r_, 4, overhead.ok ? Text(overhead.rate) : "", Cell_Align::Right);
        grid_.Set(r_, 5, Text(table.Total_1), Cell_Align::Right);
        grid_.Set(r_, 6, Text(overhead.ok ? overhead.amount : Floor(price - table.Total_1)),
                  Cell_Align::Right);
        if (price != 0)
            for (int c = 0; c < Row_Grid_Columns; ++c) grid_.Set_Tip(r_, c, Overhead_Tip);
        r_ += session_.settings.Opt_Blank_Line == 1 ? 2 : 1;
        grid_.Set(r_, 2, "工種計", Cell_Align::Centre);
        grid_.Set(r_, 6, Text(table.Total_3 + table.Total_1), Cell_Align::Right);
        const double whole = std::nearbyint(table.Total_3 + table.Total_1);
        // Converting a double outside the integer's range is undefined, so a total beyond
        // Max_Amount leaves Total_Flag unchanged.
        if (std::fabs(whole) <= static_cast<double>(Max_Amount))
            table.Total_Flag = static_cast<std::int64_t>(whole);
        if (heading) {
            const int current = r_;
            grid_.Set(1, 6, Digits(table.Total_Flag), Cell_Align::Right);
            grid_.Current_Line = current;
        }
    }

    Editor_Session& session_;
    Estimate_Model& model_;
    Row_View& view_;
    Edit_Grid& grid_;
    // The grid line written next. The row formula lives for one row; the design formula, the
    // direct expenses and the overhead base carry over from row to row, which is why one
    // Row_Drawing serves for one drawing.
    int r_ = 1;
    bool design_ = false;
    std::string row_formula_, design_formula_;
    double direct_price_ = 0, overhead_base_ = 0;
};

Edit_Outcome Not_Editable() {
    Edit_Outcome outcome;
    outcome.message = Not_Editable_Text;
    outcome.title = Not_Editable_Title;
    return outcome;
}

// The item an item key names, with the selection set from it; null when the key names none.
Estimate_Item* Keyed_Item(Estimate_Model& model, const std::vector<std::string>& parts,
                          Estimate_Row** row_out) {
    // The title in part 1 is not compared; the numbers alone decide. "Tanka=X=2=3=1" names item 1
    // of row 3 in table 2. The selection changes after every check has passed, so a key that fits
    // nothing leaves it alone. The pointer returned points into the row's list and must not be
    // used once that place is erased or the list replaced.
    if (parts.size() != 5 || parts[0] != "Tanka") return nullptr;
    const std::int32_t t = Key_Number(parts, 2), R = Key_Number(parts, 3), S = Key_Number(parts, 4);
    if (t < 1 || static_cast<std::size_t>(t) >= model.Estimate_Tables.size()) return nullptr;
    Estimate_Table& table = model.Estimate_Tables[static_cast<std::size_t>(t)];
    if (R < 1 || R > table.Row_Count || static_cast<std::size_t>(R) >= table.Rows.size()) return nullptr;
    Estimate_Row& row = table.Rows[static_cast<std::size_t>(R)];
    Estimate_Item* item = S >= 1 && S <= row.Item_Count ? row.Items.Find(S) : nullptr;
    if (!item) return nullptr;
    model.Current_Table = t;
    model.Current_Row = R;
    model.Current_Item = S;
    if (row_out) *row_out = &row;
    return item;
}

// Puts `item` at place `place` of the row, taking the number of that place.
void Place_Item(Estimate_Row& row, std::int32_t place, Estimate_Item item) {
    // Block_Mode repeats the item's place in the row, so the two are always set together here.
    item.Block_Mode = place;
    row.Items[place] = std::move(item);
}

// A value typed into column `column`, as a refusal names it: the column's heading and the text.
std::string Typed_Value(int column, const std::string& text) {
    const char* heading =
        column >= 0 && column < Row_Grid_Columns ? Row_Grid_Columns_Table[column].heading : "";
    return std::string(heading) + "「" + text + "」";
}

// An item's name as its line shows it, without the indentation the drawing put before it: the rest, blanks
// included, is the estimator's text.
std::string Without_Indent(std::string_view shown) {
    // Takes off one indentation at most: a name shown with four wide blanks keeps the fourth, and
    // a name typed without any is kept whole.
    if (shown.starts_with(Indent)) shown.remove_prefix(Indent.size());
    return std::string(shown);
}

// The cell (line, column) of a line taken back into the model; the statement is not yet recalculated.
Edit_Outcome Row_Commit(Estimate_Model& model, const Edit_Grid& grid, int line, int column,
                        const std::string& text) {
    // The typed text stands in for its own column and the grid supplies the others, so an edit in
    // one column stores title, unit and quantity together.
    auto cell = [&](int c) -> std::string { return c == column ? text : grid.Text(line, c); };
    const std::vector<std::string> parts = Key_Parts(grid.Key(line));
    // A row's name line has a key of four parts and can be edited in column 1 alone; any other
    // column falls through to the refusal below.
    if (column == 1 && parts.size() > 1 && parts[0] == "Meisai") {
        Edit_Outcome outcome;
        outcome.redraw = true;
        const std::int32_t t = Key_Number(parts, 2), R = Key_Number(parts, 3);
        if (t < 1 || static_cast<std::size_t>(t) >= model.Estimate_Tables.size()) return outcome;
        Estimate_Table& table = model.Estimate_Tables[static_cast<std::size_t>(t)];
        if (R < 1 || static_cast<std::size_t>(R) >= table.Rows.size()) return outcome;
        model.Current_Table = t;
        model.Current_Row = R;
        table.Rows[static_cast<std::size_t>(R)].Row_Name = Space_Strip(cell(1));
        outcome.changed = true;
        outcome.value = Typed_Value(column, text);
        return outcome;
    }
    if (parts.size() != 5) {
        Edit_Outcome outcome = Not_Editable();
        outcome.redraw = true;
        return outcome;
    }
    Edit_Outcome outcome;
    outcome.redraw = true;
    if (parts[0] != "Tanka") return outcome;
    // Checked before anything is stored, so a refused quantity leaves the item untouched. It is
    // read even when the title or unit was edited, because all three are written back.
    const std::optional<double> quantity = common::Typed_Number(cell(4));
    if (!quantity) {
        outcome.message = Typed_Value(4, cell(4)) + "は数値ではありません。" + Not_Kept_Text;
        outcome.title = Not_Editable_Title;
        return outcome;
    }
    Estimate_Item* item = Keyed_Item(model, parts, nullptr);
    if (!item) return outcome;
    item->Sheet_Title = Without_Indent(cell(1));
    item->Base_Unit = cell(3);
    item->Value_16 = *quantity;
    outcome.changed = true;
    outcome.value = Typed_Value(column, text);
    return outcome;
}

}  // namespace

Row_View Draw_Row_View(Editor_Session& session) {
    Row_View view;
    Row_Drawing(session, view).Draw();
    return view;
}

// The drawing runs first, so the prices and amounts it stores in the model are already there when
// the view is closed.
Row_View_Result Init_Row_View(Editor_Session& session) {
    Row_View_Result result;
    result.view = Draw_Row_View(session);
    result.closing = Edit_View_Close(session);
    return result;
}

Edit_Outcome Row_Edit_Commit(Editor_Session& session, const Edit_Grid& grid, int line, int column,
                             const std::string& text) {
    // The edit is written to the model the function is handed, not to session.model by name, so
    // Edit_Checked decides which model receives it.
    return Edit_Checked(session,
                        [&](Estimate_Model& model) { return Row_Commit(model, grid, line, column, text); });
}

Edit_Outcome Row_Edit_Move(Editor_Session& session, const Edit_Grid& grid, int line, bool up) {
    const std::vector<std::string> parts = Key_Parts(grid.Key(line));
    if (parts.size() != 5) return Not_Editable();
    Edit_Outcome outcome;
    outcome.redraw = true;
    Estimate_Row* row = nullptr;
    Estimate_Item* item = Keyed_Item(session.model, parts, &row);
    if (!item) return outcome;
    const std::int32_t S = session.model.Current_Item;
    const std::int32_t other = up ? S - 1 : S + 1;
    // Moving up stops at the first place and below a neighbour without lines; moving down stops at
    // Item_Count alone.
    if (up ? (S <= 1 || row->Items[other].Line_Count == 0) : S >= row->Item_Count) return outcome;
    // Taken out before the neighbour is written to place S, which would otherwise overwrite it.
    // Moving item 3 up puts item 2 at place 3 first and then the moved one at place 2.
    Estimate_Item moved = std::move(*item);
    Estimate_Item* neighbour = row->Items.Find(other);
    if (neighbour) {
        Place_Item(*row, S, std::move(*neighbour));
    } else {
        // With nothing stored at the other place there is no exchange: place S is emptied and the
        // item moves on.
        row->Items.Erase(S);
    }
    Place_Item(*row, other, std::move(moved));
    outcome.changed = true;
    return outcome;
}

// Row names have four key parts and base lines six, so the question is asked for item lines alone.
std::optional<std::string> Row_Delete_Question(const Edit_Grid& grid, int line) {
    const std::vector<std::string> parts = Key_Parts(grid.Key(line));
    if (parts.size() != 5) return std::nullopt;
    return "【" + parts[1] + "】を削除します。";
}

Edit_Outcome Row_Edit_Delete(Editor_Session& session, const Edit_Grid& grid, int line) {
    const std::vector<std::string> parts = Key_Parts(grid.Key(line));
    if (parts.size() != 5) return Not_Editable();
    Edit_Outcome outcome;
    outcome.redraw = true;
    Estimate_Model& model = session.model;
    Estimate_Row* row = nullptr;
    if (!Keyed_Item(model, parts, &row)) return outcome;
    Estimate_Table& table = model.Estimate_Tables[static_cast<std::size_t>(model.Current_Table)];
    const std::int32_t S = model.Current_Item;
    // The items after the deleted one move up one place, each taking the number of its new place.
    Index_List<Estimate_Item> items;
    // Built as a new list, because shifting within the old one would change it while it is being
    // walked. Deleting 2 of 4 keeps 1 and turns 3 into 2 and 4 into 3; entry 0 is carried over as
    // it is.
    items.Reset(row->Item_Count - 1);
    if (const Estimate_Item* zero = row->Items.Find(0)) items[0] = *zero;
    for (auto& [n, item] : row->Items) {
        if (n < 1 || n == S || n > row->Item_Count) continue;
        const std::int32_t place = n < S ? n : n - 1;
        Estimate_Item copy = std::move(item);
        copy.Block_Mode = place;
        items[place] = std::move(copy);
    }
    row->Items = std::move(items);
    row->Item_Count -= 1;
    // The two index lists get one entry for each place of the widest row, plus entry 0; added
    // entries start at 0.
    std::int32_t widest = 0;
    for (std::int32_t R = 1; R <= table.Row_Count && static_cast<std::size_t>(R) < table.Rows.size(); ++R)
        widest = std::max(widest, table.Rows[static_cast<std::size_t>(R)].Item_Count);
    table.Breakdown_Row_Index.resize(static_cast<std::size_t>(widest) + 1, 0);
    table.Breakdown_Item_Index.resize(static_cast<std::size_t>(widest) + 1, 0);
    // A row stays as long as one remaining item has a unit price. Otherwise it is removed, along
    // with any unpriced items still in it.
    bool priced = false;
    for (const auto& [n, item] : row->Items)
        if (n >= 1 && n <= row->Item_Count && item.Unit_Amount != 0) priced = true;
    if (!priced) {
        // The row goes; the rows after it move up, each taking the number of its new place, with the
        // part of its lump item that the file keys by the row number.
        const std::int32_t gone = model.Current_Row;
        // Entry 0 of Rows is not a row, so the row number is itself the offset. From here on `row`
        // no longer refers to the deleted row and must not be used.
        table.Rows.erase(table.Rows.begin() + gone);
        table.Row_Count -= 1;
        for (std::int32_t R = gone; R <= table.Row_Count && static_cast<std::size_t>(R) < table.Rows.size();
             ++R) {
            Estimate_Row& moved = table.Rows[static_cast<std::size_t>(R)];
            const std::int32_t old = R + 1;
            if (moved.Row_No == old) moved.Row_No = R;
            // Here the count equals the row number and is also the key of the lump item. After row
            // 2 is deleted, the former row 3 has both changed from 3 to 2; if the key stayed at 3,
            // the drawing would skip the item as beyond the count. Rows whose count is a different
            // number are left alone.
            if (moved.Base_Item_Count == old) {
                if (Estimate_Item* lines = moved.Base_Items.Find(old)) {
                    // Moved out before the erase, which ends the entry `lines` points to.
                    Estimate_Item keep = std::move(*lines);
                    moved.Base_Items.Erase(old);
                    moved.Base_Items[R] = std::move(keep);
                }
                moved.Base_Item_Count = R;
            }
        }
    }
    outcome.changed = true;
    return outcome;
}

// Does not open anything itself: it sets the flag, and Keyed_Item has by then selected the item
// whose breakdown is to be drawn. A five-part key that fits no item gives neither the flag nor a
// message.
Edit_Outcome Row_Edit_Open(Editor_Session& session, const Edit_Grid& grid, int line, bool& open_breakdown) {
    open_breakdown = false;
    const std::vector<std::string> parts = Key_Parts(grid.Key(line));
    if (parts.size() == 5) {
        Edit_Outcome outcome;
        if (parts[0] == "Tanka" && Keyed_Item(session.model, parts, nullptr)) open_breakdown = true;
        return outcome;
    }
    return Not_Editable();
}

}  // namespace editor
