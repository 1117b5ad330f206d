/*
 * Draws the current item's breakdown sheet into a grid and takes edits of that grid back into the
 * model. Drawing puts a key such as "KoumokuN=3" into column 11, and commit, move and delete use
 * it to find the element behind a line, so a grid has to be redrawn once rows have moved or gone.
 * The columns written by Breakdown_Drawing are the ones Breakdown_Commit reads, and the two must
 * change together. Typed cells and heading boxes go through Edit_Checked, while moves and
 * deletions change the given model directly.
 */
#include "editor/view/price_sheet_view.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "common/numbers.h"
#include "editor/model/editor_utils.h"
#include "editor/model/item_amount.h"

namespace editor {

namespace {

constexpr int Max_Classes = 8;  // the grid's columns 1 to 8
// Draw indexes its per-class sums, which have Max_Classes + 1 elements, with Draftsman_Column, so
// a larger value would read past them.
static_assert(Draftsman_Column <= Max_Classes, "the draftsman's class has a column of the grid");

std::string Text(double value) {
    return common::Plain_Number_Text(value);
}
double Floor(double value) {
    return Round_Digits(value, 0, 0);
}
// These are the same two codes that keep a row out of the tree in main_view.cpp.
bool Is_Sheet(const std::string& code) {
    return code == "$T999" || code == "$TT999";
}

// Finds the item named by Current_Table, Current_Row and Current_Item, or null when a number is
// out of range. The row is handed out as soon as it is found, even if the item is not; when the
// table or row number is out of range, row_out is left untouched, so the caller must set it to
// null first.
Estimate_Item* Selected_Item(Estimate_Model& model, Estimate_Row** row_out = nullptr) {
    const std::int32_t t = model.Current_Table, R = model.Current_Row, I = model.Current_Item;
    if (t < 1 || static_cast<std::size_t>(t) >= model.Estimate_Tables.size()) return nullptr;
    Estimate_Table& table = model.Estimate_Tables[static_cast<std::size_t>(t)];
    if (R < 1 || static_cast<std::size_t>(R) >= table.Rows.size()) return nullptr;
    Estimate_Row& row = table.Rows[static_cast<std::size_t>(R)];
    if (row_out) *row_out = &row;
    return I >= 1 && I <= row.Item_Count ? row.Items.Find(I) : nullptr;
}

// The number the workbook gives a 単価表 sheet: its place among the 単価表 items, tables in order, then
// item numbers.
std::int32_t Sheet_Number(const Estimate_Model& model) {
    std::int32_t n = 0;
    for (std::size_t t = 1; t < model.Estimate_Tables.size(); ++t) {
        const Estimate_Table& table = model.Estimate_Tables[t];
        // Item numbers run on through the table's rows, so going row by row need not give them in
        // order. Sorting the pairs puts the item number first: items 1 and 4 in row 1 and item 3
        // in row 2 are counted as 1, 3, 4, which makes item 3 the second sheet of that table.
        std::vector<std::pair<std::int32_t, std::int32_t>> places;  // (item, row)
        for (std::size_t R = 1; R < table.Rows.size() && R <= static_cast<std::size_t>(table.Row_Count); ++R)
            for (const auto& [I, item] : table.Rows[R].Items)
                if (I >= 1 && Is_Sheet(std::string(item.Type_Code)))
                    places.emplace_back(I, static_cast<std::int32_t>(R));
        std::sort(places.begin(), places.end());
        for (const auto& [I, R] : places) {
            ++n;
            if (static_cast<std::int32_t>(t) == model.Current_Table && R == model.Current_Row &&
                I == model.Current_Item)
                return n;
        }
    }
    // Reached when the current item is not among the sheets; the result is then the count of them.
    return n;
}

// Draws one item from top to bottom. The line number r_ is shared by Draw, Gap_Step and
// Corrections and only moves down, so the order of the calls is the layout. A step added or
// dropped shifts what follows it.
class Breakdown_Drawing {
  public:
    Breakdown_Drawing(Estimate_Model& model, Breakdown_View& view)
        : model_(model), view_(view), grid_(view.grid) {}

    void Draw() {
        Estimate_Row* row = nullptr;
        Estimate_Item* found = Selected_Item(model_, &row);
        // Without a usable item the view keeps an empty heading and just the column headings that
        // Draw_Breakdown_View has set.
        if (!row || row->Item_Count == 0 || !found || found->Line_Count == 0) return;
        Estimate_Item& item = *found;
        Heading(item);
        // A code that does not begin with "$TT", "$T999" among them, gets its heading and no grid
        // lines.
        if (std::string(item.Type_Code).compare(0, 3, "$TT") != 0) return;
        // Held to 8 because columns 9, 10 and 11 carry the amount, the remark and the key.
        const int A = std::clamp<int>(item.Head_Count, 0, Max_Classes);
        // The draftsman's class is priced apart when he is split off, as the statement prices the item.
        const bool draftsman_apart = Draftsman_Apart(item);
        constexpr std::size_t D = Draftsman_Column;
        std::array<double, Max_Classes + 1> S{};
        double S9 = 0, L = 0;
        // The rows in use start at index 1, so the last valid index is size minus 1. The upper
        // bound of std::clamp may not lie below the lower one, so Breakdown_Rows must hold at
        // least element 0.
        const int rows =
            std::clamp<int>(item.Breakdown_Count, 0, static_cast<int>(item.Breakdown_Rows.size()) - 1);
        const auto H = [&](int j) { return item.Heads.Values(static_cast<std::size_t>(j)); };
        if (row->Row_No != 0) {
            for (int k = 1; k <= rows; ++k) {
                const Breakdown_Row& W = item.Breakdown_Rows[static_cast<std::size_t>(k)];
                if (r_ == 20) r_ = 25;
                // r_ is 0 only before the first row, so the class names and unit prices are drawn
                // once, and not at all for an item without breakdown rows. Class_Price_Commit
                // relies on this: an empty price cell there means the class cannot be priced.
                if (r_ == 0) {
                    for (int j = 1; j <= A; ++j) {
                        grid_.Set(Class_Name_Line, j,
                                  std::string(item.Heads.Names(static_cast<std::size_t>(j))),
                                  Cell_Align::Centre);
                        grid_.Set(Class_Price_Line, j, Text(H(j)), Cell_Align::Right);
                    }
                    r_ = 2;
                }
                grid_.Set(r_, 0, std::string(W.Name), Cell_Align::Left);
                // This key is what makes the line editable; Key_Of splits it again into the kind
                // and the row number k.
                grid_.Set(r_, 11, "KoumokuN=" + std::to_string(k), Cell_Align::Left);
                double a = 0;
                for (int j = 1; j <= A; ++j) {
                    grid_.Set(r_, j, Text(W.Values[static_cast<std::size_t>(j)]), Cell_Align::Right);
                    // The man-days of each class are shown, but only the counted classes enter the
                    // amount. With 1.5 and 2 man-days at 20000 and 10000, both counted, a is 30000
                    // + 20000 = 50000.
                    if (Class_Counted(draftsman_apart, j)) a += W.Values[static_cast<std::size_t>(j)] * H(j);
                }
                grid_.Set(r_, 9, Text(Floor(a)), Cell_Align::Right);
                // The draftsman's own cost is noted in the remark column, and only for rows where
                // he has man-days.
                if (draftsman_apart && W.Values[D] > 0)
                    grid_.Set(r_, 10, "製図工( " + Text(Floor(W.Values[D] * H(D))) + " )", Cell_Align::Right);
                for (int j = 1; j <= A; ++j)
                    S[static_cast<std::size_t>(j)] += W.Values[static_cast<std::size_t>(j)];
                // The sum takes a as calculated, not the Floor figure drawn in column 9, so the
                // total can differ from the drawn amounts added up.
                S9 += a;
                Gap_Step();
            }
        }
        if (item.Breakdown_Count != 0) {
            Gap_Step();
            // It is labelled a subtotal when TT lines follow and a grand total when none do.
            grid_.Set(r_, 0, item.TT_Line_Count != 0 ? "小　　計" : "合　　計", Cell_Align::Right);
            for (int j = 1; j <= A; ++j)
                grid_.Set(r_, j, Text(S[static_cast<std::size_t>(j)]), Cell_Align::Right);
            grid_.Set(r_, 9, Text(S9), Cell_Align::Right);
            if (S[D] > 0) grid_.Set(r_, 10, "製図工( " + Text(Floor(H(D) * S[D])) + " )", Cell_Align::Right);
            if (model_.Head_Blocks[1].Labour_Subtotal_Flag == 1) {
                // The optional second line prices the man-days just totalled: 3.5 man-days at
                // 20000 show as 70000 under that class.
                ++r_;
                for (int j = 1; j <= A; ++j)
                    grid_.Set(r_, j, Text(H(j) * S[static_cast<std::size_t>(j)]), Cell_Align::Right);
            }
        }
        const int lines = std::clamp<int>(item.TT_Line_Count, 0, static_cast<int>(item.TT_Lines.size()) - 1);
        if (item.TT_Line_Count != 0) {
            // Together with the step at the top of the loop this leaves a blank line above the
            // first TT line; the two steps after the loop do the same above the subtotal.
            Gap_Step();
            for (int k = 1; k <= lines; ++k) {
                const Estimate_Line& N = item.TT_Lines[static_cast<std::size_t>(k)];
                Gap_Step();
                grid_.Set(r_, 0, std::string(N.Spec), Cell_Align::Left);
                grid_.Set(r_, 1, std::string(N.Unit), Cell_Align::Centre);
                grid_.Set(r_, 2, Text(N.Qty), Cell_Align::Right);
                grid_.Set(r_, 3, "*", Cell_Align::Centre);
                grid_.Set(r_, 4, Text(Floor(N.Unit_Price)), Cell_Align::Right);
                grid_.Set(r_, 5, "=", Cell_Align::Centre);
                // The product uses the stored price, not the Floor figure drawn in column 4.
                // Unlike the labour amounts, m is added to L after Floor, so this subtotal matches
                // the amounts drawn above it.
                const double m = Floor(N.Unit_Price * N.Qty);
                grid_.Set(r_, 9, Text(m), Cell_Align::Right);
                L += m;
                grid_.Set(r_, 10, std::string(N.Remark), Cell_Align::Left);
                grid_.Set(r_, 11, "KoumokuND=" + std::to_string(k), Cell_Align::Left);
            }
            Gap_Step();
            Gap_Step();
            grid_.Set(r_, 0, "小　　計", Cell_Align::Right);
            grid_.Set(r_, 9, Text(L), Cell_Align::Right);
        }
        Corrections(item, S9, L);
    }

  private:
    void Gap_Step() {
        ++r_;
        if (r_ == 20) r_ = 25;
    }

    void Heading(const Estimate_Item& item) {
        Breakdown_Heading h;
        // Rate sheets are numbered by their place among such sheets; other items use their own
        // item number.
        h.Sheet_No = Is_Sheet(std::string(item.Type_Code))
                         ? "単価表 " + std::to_string(Sheet_Number(model_))
                         : "第 " + std::to_string(model_.Current_Item) + " 表";
        // The reference is added only when the flag is 1 and the text is neither empty nor "0".
        if (model_.Head_Blocks[1].Ref_Text_Flag == 1 && std::string(item.Ref_Text) != "0" &&
            !std::string(item.Ref_Text).empty())
            h.Sheet_No += " ( " + std::string(item.Ref_Text) + " )";
        h.Title = std::string(item.Sheet_Title);
        h.Base_Qty = Text(item.Base_Qty);
        h.Base_Unit = std::string(item.Base_Unit);
        h.Content = std::string(item.Content(0));
        view_.heading = std::move(h);
    }

    // Draws the correction block under the totals. S9 is the labour sum and L the sum of the TT
    // lines, both gathered by Draw, so this has to run last. It also writes Value_51 of the item,
    // so drawing is not a pure read of the model.
    void Corrections(Estimate_Item& item, double S9, double L) {
        ++r_;
        std::vector<std::string> set_aside;
        for (std::size_t k = 1; k <= 13; ++k) {
            const std::string label(item.Corr_Labels(k));
            if (label.empty()) continue;
            if (item.Corr_Rates(k) == 0) {
                // A label whose rate is 0 is not drawn among the rates; it is kept back and listed
                // below the corrected total.
                set_aside.push_back(label);
                continue;
            }
            ++r_;
            grid_.Set(r_, 0, label, Cell_Align::Left);
            grid_.Set(r_, 1, Text(item.Corr_Rates(k)), Cell_Align::Right);
        }
        if (item.Value_48 != 0) {
            ++r_;
            grid_.Set(r_, 0, "補正率＝", Cell_Align::Left);
            grid_.Set(r_, 1, Text(item.Value_48), Cell_Align::Right);
            // The line carries a key, but Breakdown_Commit refuses text typed on a "Ho" line, and
            // move and delete find no list for that kind.
            grid_.Set(r_, 11, "Ho=0", Cell_Align::Left);
        } else if (!std::string(item.Text_49).empty()) {
            ++r_;
            grid_.Set(r_, 0, std::string(item.Text_49), Cell_Align::Left);
        }
        if (item.Value_48 != 0) {
            ++r_;
            grid_.Set(r_, 0, "補正後合計", Cell_Align::Left);
            grid_.Set(r_, 2, Text(item.Value_48), Cell_Align::Right);
            grid_.Set(r_, 3, "*", Cell_Align::Centre);
            grid_.Set(r_, 5, "=", Cell_Align::Centre);
            const double B = S9 + L;
            grid_.Set(r_, 4, Text(B), Cell_Align::Right);
            const double G = Floor(B * item.Value_48);
            // With nothing to correct, the amount cell stays blank.
            if (B != 0) grid_.Set(r_, 9, Text(G), Cell_Align::Right);
            ++r_;
            grid_.Set(r_, 0, "1" + std::string(item.Base_Unit) + "当たり", Cell_Align::Left);
            // A base quantity of 0 cannot be divided by: the per-unit line keeps its label without
            // an amount, and Value_51 keeps its earlier value.
            if (item.Base_Qty != 0) {
                const double U = Floor(G / item.Base_Qty);
                grid_.Set(r_, 9, Text(U), Cell_Align::Right);
                item.Value_51 = U * item.Value_16;
            }
        }
        const auto present = [&](std::size_t k) {
            return !std::string(item.Corr_Labels(k)).empty() || item.Corr_Rates(k) != 0;
        };
        // One blank line sets off what follows when entry 14 or 15 is present. The labels set
        // aside come between that blank line and those two entries.
        if (present(14) || present(15)) ++r_;
        for (const std::string& label : set_aside) {
            ++r_;
            grid_.Set(r_, 0, label, Cell_Align::Left);
        }
        // Entries 14 and 15 are drawn when they have either a label or a rate, and their figure
        // goes into the amount column, not beside the label as for 1 to 13.
        for (std::size_t k : {14u, 15u}) {
            if (!present(k)) continue;
            ++r_;
            grid_.Set(r_, 0, std::string(item.Corr_Labels(k)), Cell_Align::Left);
            if (item.Corr_Rates(k) != 0) grid_.Set(r_, 9, Text(item.Corr_Rates(k)), Cell_Align::Right);
        }
    }

    Estimate_Model& model_;
    Breakdown_View& view_;
    Edit_Grid& grid_;
    int r_ = 0;
};

// The shared refusal for lines that cannot be edited. It does not ask for a redraw; the commit
// functions set that themselves so that the typed text is replaced by what the model holds.
Edit_Outcome Not_Editable() {
    Edit_Outcome outcome;
    outcome.message = Not_Editable_Text;
    outcome.title = Not_Editable_Title;
    return outcome;
}

// The kind and element number of a line's key; empty kind for an empty key.
struct Line_Key {
    std::string kind;
    std::int32_t k = 0;
};
Line_Key Key_Of(const Edit_Grid& grid, int line) {
    // The heading line's key column holds the column's heading, no key.
    if (line == Class_Name_Line) return {};
    const std::vector<std::string> parts = Key_Parts(grid.Key(line));
    if (parts.empty()) return {};
    // Splits "KoumokuN=3" into the kind "KoumokuN" and k = 3.
    return {parts[0], Key_Number(parts, 1)};
}

// A value typed into a cell, as a refusal names it: the cell's name and the text.
std::string Typed_Value(const std::string& name, const std::string& text) {
    return name + "「" + text + "」";
}

// A unit price typed on the unit-price line, under the class whose price it is.
Edit_Outcome Class_Price_Commit(Estimate_Model& model, const Edit_Grid& grid, int column,
                                const std::string& text) {
    Estimate_Item* item = Selected_Item(model);
    // Only the classes drawn above the breakdown rows have a price there.
    if (!item || column < 1 || column > std::min<int>(item->Head_Count, Max_Classes) ||
        grid.Text(Class_Price_Line, column).empty()) {
        Edit_Outcome outcome = Not_Editable();
        outcome.redraw = true;
        return outcome;
    }
    Edit_Outcome outcome;
    outcome.redraw = true;
    const std::string value = Typed_Value(grid.Text(Class_Name_Line, column) + "の単価", text);
    const std::optional<double> price = common::Typed_Number(text);
    if (!price) {
        outcome.message = value + "は数値ではありません。" + Not_Kept_Text;
        outcome.title = Not_Editable_Title;
        return outcome;
    }
    // The breakdown rows' amounts follow when the statement is read back and recalculated.
    item->Heads.Set_Value(static_cast<std::size_t>(column), *price);
    outcome.changed = true;
    outcome.value = value;
    return outcome;
}

// The cell (line, column) taken back into the model; the statement is not yet recalculated.
Edit_Outcome Breakdown_Commit(Estimate_Model& model, const Edit_Grid& grid, int line, int column,
                              const std::string& text) {
    // Gives the line as it would read after the edit: the typed text for the edited column and the
    // grid's text for the others. The whole row is rebuilt from that.
    auto cell = [&](int c) -> std::string { return c == column ? text : grid.Text(line, c); };
    // This test must come before the key is looked at, because the price line has no key and would
    // be refused as not editable.
    if (line == Class_Price_Line) return Class_Price_Commit(model, grid, column, text);
    const Line_Key key = Key_Of(grid, line);
    if (key.kind.empty() || key.kind.rfind("Ho", 0) == 0) {
        Edit_Outcome outcome = Not_Editable();
        outcome.redraw = true;
        return outcome;
    }
    Edit_Outcome outcome;
    outcome.redraw = true;
    Estimate_Item* item = Selected_Item(model);
    if (!item) return outcome;
    if (key.kind == "KoumokuN") {
        // A key that no longer fits the model changes nothing and gives no message; the redraw
        // brings the grid back in step with the model.
        if (key.k < 1 || key.k > item->Breakdown_Count ||
            static_cast<std::size_t>(key.k) >= item->Breakdown_Rows.size())
            return outcome;
        // The man-days of each class as typed; a cell left empty is none. A text that is not a number changes
        // nothing of the row.
        std::array<double, Max_Classes + 1> values{};
        for (int i = 1; i <= Max_Classes; ++i) {
            const std::string typed = cell(i);
            // Blank cells are settled before parsing, so clearing a cell stores 0 and is not
            // reported as a text that is no number.
            const bool empty = typed.find_first_not_of(' ') == std::string::npos;
            const std::optional<double> value =
                empty ? std::optional<double>(0) : common::Typed_Number(typed);
            if (!value) {
                outcome.message = Typed_Value(grid.Text(Class_Name_Line, i), typed) +
                                  "は数値ではありません。" + Not_Kept_Text;
                outcome.title = Not_Editable_Title;
                return outcome;
            }
            values[static_cast<std::size_t>(i)] = *value;
        }
        Breakdown_Row& row = item->Breakdown_Rows[static_cast<std::size_t>(key.k)];
        row.Name = cell(0);
        // Runs only once the eight cells have been read. Starting at index 1 on both sides leaves
        // Values[0] of the row untouched.
        std::copy(values.begin() + 1, values.end(), row.Values.begin() + 1);
        item->Labour_Amount = 0;
        const common::Row_Costs costs = Breakdown_Row_Costs(*item, row);
        row.Labour_Amount = Floor(costs.Labour);
        row.Drawing_Amount = Floor(costs.Drawing);
        outcome.changed = true;
        // The value names the edited cell in case the statement is refused afterwards; a changed
        // row name has no number to report.
        if (column >= 1 && column <= Max_Classes)
            outcome.value = Typed_Value(grid.Text(Class_Name_Line, column), text);
    } else if (key.kind == "KoumokuND") {
        if (key.k < 1 || key.k > item->TT_Line_Count ||
            static_cast<std::size_t>(key.k) >= item->TT_Lines.size())
            return outcome;
        // Both figures are parsed before anything is stored, so a bad price cannot leave a new
        // quantity behind. When both are bad, the message names the quantity.
        const std::optional<double> qty = common::Typed_Number(cell(2)), price = common::Typed_Number(cell(4));
        if (!qty || !price) {
            outcome.message = (!qty ? Typed_Value("数量", cell(2)) : Typed_Value("単価", cell(4))) +
                              "は数値ではありません。" + Not_Kept_Text;
            outcome.title = Not_Editable_Title;
            return outcome;
        }
        Estimate_Line& N = item->TT_Lines[static_cast<std::size_t>(key.k)];
        // Columns 0, 2, 4 and 10 are where Draw puts these fields, and the amount is formed as it
        // is there.
        N.Spec = cell(0);
        N.Qty = *qty;
        N.Unit_Price = *price;
        N.Amount = Floor(N.Unit_Price * N.Qty);
        N.Remark = cell(10);
        outcome.changed = true;
        if (column == 2 || column == 4) outcome.value = Typed_Value(column == 2 ? "数量" : "単価", text);
    }
    return outcome;
}

// The heading boxes taken back into the model; the statement is not yet recalculated.
Edit_Outcome Heading_Commit(Estimate_Model& model, const std::string& title, const std::string& base_qty,
                            const std::string& unit) {
    Edit_Outcome outcome;
    outcome.redraw = true;
    Estimate_Item* item = Selected_Item(model);
    if (!item) return outcome;
    // An empty box and an unreadable one both give no number, so the next test looks at the text
    // again: empty means leave the base quantity alone, anything else is reported.
    const std::optional<double> qty = base_qty.empty() ? std::nullopt : common::Typed_Number(base_qty);
    if (!base_qty.empty() && !qty) {
        outcome.message = "基準数量「" + base_qty + "」は数値ではありません。元の値のままです。";
        outcome.title = Not_Editable_Title;
        return outcome;
    }
    // An optional without a value does not compare equal to 0.0, so an empty box passes this test.
    if (qty == 0.0) {
        // The reader cannot take a breakdown back whose base quantity is 0.
        outcome.message = "基準数量「" + base_qty + "」は 0 にできません。元の値のままです。";
        outcome.title = Not_Editable_Title;
        return outcome;
    }
    // An empty title or unit box keeps the stored text, so neither can be cleared from here.
    if (!title.empty()) item->Sheet_Title = title;
    if (qty) item->Base_Qty = *qty;
    if (!unit.empty()) item->Base_Unit = unit;
    outcome.changed = true;
    if (qty) outcome.value = Typed_Value("基準数量", base_qty);
    return outcome;
}

}  // namespace

// Starts from a new view each time and sets the fixed headings; the class names of columns 1 to 8
// come from Draw, as they depend on the item. The model is taken non-const because the correction
// block stores Value_51.
Breakdown_View Draw_Breakdown_View(Estimate_Model& model) {
    Breakdown_View view;
    view.grid.Set(0, 0, "種別", Cell_Align::Centre);
    view.grid.Set(0, 9, "金額", Cell_Align::Centre);
    view.grid.Set(0, 10, "適用", Cell_Align::Centre);
    view.grid.Set(0, 11, "- 配 列 -", Cell_Align::Centre);
    view.grid.Current_Line = 0;
    Breakdown_Drawing(model, view).Draw();
    return view;
}

Edit_Outcome Breakdown_Edit_Commit(Editor_Session& session, const Edit_Grid& grid, int line, int column,
                                   const std::string& text) {
    // Edit_Checked supplies the model for the commit, so the lambda must work on that one and not
    // reach into the session.
    return Edit_Checked(
        session, [&](Estimate_Model& model) { return Breakdown_Commit(model, grid, line, column, text); });
}

Edit_Outcome Breakdown_Edit_Move(Estimate_Model& model, const Edit_Grid& grid, int line, bool up) {
    const Line_Key key = Key_Of(grid, line);
    if (key.kind.empty()) return Not_Editable();
    Edit_Outcome outcome;
    outcome.redraw = true;
    Estimate_Item* item = Selected_Item(model);
    if (!item) return outcome;
    // Swaps an element with its neighbour inside 1 to count, so index 0 never takes part. Moving
    // element 3 up exchanges 2 and 3; moving the first up or the last down leaves the outcome
    // unchanged.
    auto exchange = [&](auto& list, std::int32_t count) {
        count = std::min<std::int32_t>(count, static_cast<std::int32_t>(list.size()) - 1);
        const std::int32_t k = key.k;
        if (up && k > 1 && k <= count) {
            std::swap(list[static_cast<std::size_t>(k) - 1], list[static_cast<std::size_t>(k)]);
            outcome.changed = true;
        } else if (!up && k >= 1 && k < count) {
            std::swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(k) + 1]);
            outcome.changed = true;
        }
    };
    if (key.kind == "KoumokuN") exchange(item->Breakdown_Rows, item->Breakdown_Count);
    if (key.kind == "KoumokuND") exchange(item->TT_Lines, item->TT_Line_Count);
    return outcome;
}

std::optional<std::string> Breakdown_Delete_Question(const Edit_Grid& grid, int line) {
    // A line without a key is one Breakdown_Edit_Delete refuses, so there is nothing to ask.
    if (Key_Of(grid, line).kind.empty()) return std::nullopt;
    return "【" + grid.Text(line, 0) + "】を削除します。";
}

Edit_Outcome Breakdown_Edit_Delete(Estimate_Model& model, const Edit_Grid& grid, int line) {
    const Line_Key key = Key_Of(grid, line);
    if (key.kind.empty()) return Not_Editable();
    Edit_Outcome outcome;
    outcome.redraw = true;
    Estimate_Item* item = Selected_Item(model);
    if (!item) return outcome;
    auto remove = [&](auto& list, std::int32_t& count) {
        const std::int32_t k = key.k;
        if (k < 1 || k > count || static_cast<std::size_t>(k) >= list.size()) return;
        // Element k sits at index k because index 0 is not a row in use, so no offset is needed.
        list.erase(list.begin() + k);
        count -= 1;
        // Cuts off anything past the counted rows while keeping index 0. Three rows in a list of
        // 4: erasing one leaves 3 elements, the count becomes 2, and the list is sized to 3.
        list.resize(static_cast<std::size_t>(count) + 1);
        outcome.changed = true;
    };
    if (key.kind == "KoumokuN") {
        remove(item->Breakdown_Rows, item->Breakdown_Count);
        // Line_Count has to follow the breakdown rows. After the last one is deleted it is 0, and
        // then Draw shows nothing for the item and the tree leaves out its node. Deleting a TT
        // line does not touch it.
        if (outcome.changed) item->Line_Count = item->Breakdown_Count;
    }
    if (key.kind == "KoumokuND") remove(item->TT_Lines, item->TT_Line_Count);
    return outcome;
}

Edit_Outcome Breakdown_Heading_Commit(Editor_Session& session, const std::string& title,
                                      const std::string& base_qty, const std::string& unit) {
    return Edit_Checked(session,
                        [&](Estimate_Model& model) { return Heading_Commit(model, title, base_qty, unit); });
}

}  // namespace editor
