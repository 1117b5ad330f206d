/*
 * Turns the estimate model into the texts of the main window and reads keys and the typed
 * adjustment back into numbers. Build_Main_View fills the header first, then gathers the nodes
 * Visit_Tree reports and the lines of Build_Grid_Lines. Node_Click_Target and Grid_Key_Table parse
 * what Tree_Key and Table_Line write, so a key format has to change on both sides together.
 * Building the header also stores Net_Total in the model, which is why that path takes the model
 * non-const.
 */
#include "editor/view/main_view.h"

#include <cmath>
#include <limits>

#include "common/consumption_tax.h"
#include "common/numbers.h"
#include "editor/model/editor_utils.h"
#include "editor/model/item_amount.h"

namespace editor {

namespace {

constexpr const char* Rate_Row_Codes[] = {"$T999", "$TT999"};

std::string Digits(std::int64_t n) {
    return std::to_string(n);
}

// Calls `visit` with each item of the row in use, numbers 1..Item_Count in order. Item numbers run on
// through a domain, so a row's places are mostly empty: only those in use are visited.
template <class Visit>
void For_Each_Item(const Estimate_Row& row, Visit visit) {
    for (const auto& [k, item] : row.Items)
        if (k >= 1 && k <= row.Item_Count) visit(static_cast<std::int32_t>(k), item);
}

// A row that holds a rate entry ("$T999", "$TT999") stays out of the tree with its items.
bool Holds_Rate_Entry(const Estimate_Row& row) {
    bool found = false;
    For_Each_Item(row, [&](std::int32_t, const Estimate_Item& item) {
        for (const char* code : Rate_Row_Codes)
            if (item.Type_Code == code) found = true;
    });
    return found;
}

void Visit_Table(const Estimate_Table& table, std::int32_t n,
                 const std::function<void(const Tree_Place&, const Tree_Text&)>& visit) {
    // The table's node is held back until a row gives reason for it, so a table whose rows are
    // unused gets no node.
    bool table_added = false;
    for (std::int32_t r = 1; r <= table.Row_Count && static_cast<std::size_t>(r) < table.Rows.size(); ++r) {
        const Estimate_Row& row = table.Rows[static_cast<std::size_t>(r)];
        // A row with Item_Count 0 but a Base_Item_Count still brings in the table's node; the test
        // further down then leaves out the row itself. A row with a rate entry acts the same way.
        if (row.Item_Count == 0 && row.Base_Item_Count == 0) continue;
        if (!table_added) {
            visit({Tree_Place::Level::Table, n, 0, 0}, {"【", table.Domain_Name, "】"});
            table_added = true;
        }
        if (Holds_Rate_Entry(row) || row.Item_Count == 0) continue;
        visit({Tree_Place::Level::Row, n, r, 0}, {"", row.Row_Name, ""});
        For_Each_Item(row, [&](std::int32_t k, const Estimate_Item& item) {
            // Items with Has_Breakdown 1 or without lines get no node, though their row keeps its
            // own.
            if (item.Has_Breakdown == 1 || item.Line_Count == 0) return;
            visit({Tree_Place::Level::Item, n, r, k}, {"［", item.Sheet_Title.View(), "］"});
        });
    }
}

Grid_Cells Table_Line(const Estimate_Table& table, std::int32_t n, bool totals_valid) {
    // The amount stays blank while the totals are not valid. The last cell is the hidden key:
    // table 3 gives "RKousyu=3", from which Grid_Key_Table reads the 3 again.
    return {table.Domain_Name, "式", "1", totals_valid ? Digits(table.Total_Flag) : std::string(),
            Grid_Key_Prefix + Digits(n)};
}

// A whole number written in decimal digits with an optional sign; nothing for any other text.
std::optional<std::int64_t> Whole_Number(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::size_t i = 0;
    bool negative = false;
    if (text[0] == '-' || text[0] == '+') {
        negative = text[0] == '-';
        i = 1;
    }
    // A sign with nothing after it is refused. Ten digits are enough for a 32-bit number, and
    // their largest value, 9999999999, cannot overflow the 64-bit sum below.
    if (i >= text.size() || text.size() - i > 10) return std::nullopt;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

std::optional<std::int32_t> Long_Of(std::optional<std::int64_t> value) {
    // Ten digits can still exceed 32 bits: 3000000000 passes Whole_Number and is turned away here.
    if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
        *value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

// The header's texts that are no amounts: the title and the statement's head.
Header_Texts Head_Texts(const Estimate_Model& model) {
    Header_Texts h;
    const Statement_Head_Block& head = model.Statement_Head;
    // Element 1 is read without a test, so Head_Blocks must hold at least two elements.
    h.txtGName = model.Head_Blocks[1].Title;
    h.txtGIti = head.Location;
    h.txtGGai = head.Summary;
    h.txtGTei = head.Submit_To;
    h.Period_From = head.Period_From;
    h.Period_To = head.Period_To;
    h.Issue_Date = head.Issue_Date;
    return h;
}

}  // namespace

std::string Amount_Box_Text(double amount) {
    return std::string(Yen_Sign) + common::Format_Comma_0(amount);
}

Header_Texts Build_Header(Estimate_Model& model) {
    // Starting from the head texts means both early returns leave the amounts empty and Net_Total
    // as it was.
    Header_Texts h = Head_Texts(model);
    if (!model.Totals_Valid) return h;
    // A positive adjustment lowers the net: 1000000 with an adjustment of 50000 gives 950000, and
    // the tax is worked out on that figure, not on the grand total.
    const std::int64_t net = model.Grand_Total - model.Adjustment;
    // The recalculation refuses such totals; nothing is shown for them.
    if (net < -Max_Amount || net > Max_Amount) return h;
    model.Net_Total = net;
    h.txtGKin = Amount_Box_Text(static_cast<double>(model.Grand_Total));
    h.txtMkin = Amount_Box_Text(static_cast<double>(model.Adjustment));
    h.txtAKin = Amount_Box_Text(static_cast<double>(model.Net_Total));
    const double tax = common::Consumption_Tax(static_cast<double>(model.Net_Total));
    h.txtGZei = Amount_Box_Text(tax);
    h.txtGKei = Amount_Box_Text(tax + static_cast<double>(model.Net_Total));
    return h;
}

std::string Tree_Key(const Tree_Place& place) {
    switch (place.level) {
        case Tree_Place::Level::Root:
            return "t";
        case Tree_Place::Level::Table:
            return "r" + Digits(place.table);
        case Tree_Place::Level::Row:
            // Table 2, row 3 gives "child2-3", and its item 4 gives "child2-3-4".
            // Node_Click_Target tells the levels apart by the number of parts between the hyphens.
            return "child" + Digits(place.table) + "-" + Digits(place.row);
        case Tree_Place::Level::Item:
            return "child" + Digits(place.table) + "-" + Digits(place.row) + "-" + Digits(place.item);
    }
    return {};
}

Tree_Place Tree_Parent(const Tree_Place& place) {
    switch (place.level) {
        case Tree_Place::Level::Root:
        case Tree_Place::Level::Table:
            return {};
        case Tree_Place::Level::Row:
            // The lower numbers are cleared so that the place equals the one Visit_Table reported
            // for that node, and Tree_Key gives the same text for both.
            return {Tree_Place::Level::Table, place.table, 0, 0};
        case Tree_Place::Level::Item:
            return {Tree_Place::Level::Row, place.table, place.row, 0};
    }
    return {};
}

void Visit_Tree(const Estimate_Model& model,
                const std::function<void(const Tree_Place&, const Tree_Text&)>& visit) {
    // The pieces are string views, so a visitor that keeps a text must copy it, as Build_Main_View
    // does.
    visit({}, {"", model.Head_Blocks[1].Title, ""});
    for (std::size_t t = 1; t < model.Estimate_Tables.size(); ++t) {
        const Estimate_Table& table = model.Estimate_Tables[t];
        // Tables without rows are passed over but the numbers are not closed up: if table 2 is
        // empty, "r3" follows "r1".
        if (table.Row_Count != 0) Visit_Table(table, static_cast<std::int32_t>(t), visit);
    }
}

std::vector<Grid_Cells> Build_Grid_Lines(const Estimate_Model& model) {
    std::vector<Grid_Cells> lines;
    for (std::size_t t = 1; t < model.Estimate_Tables.size(); ++t) {
        const Estimate_Table& table = model.Estimate_Tables[t];
        // Skipped tables leave no gap in the grid, so a line's position does not tell its table;
        // the key in the last cell does.
        if (table.Row_Count != 0)
            lines.push_back(Table_Line(table, static_cast<std::int32_t>(t), model.Totals_Valid));
    }
    return lines;
}

Main_View Build_Main_View(Estimate_Model& model) {
    Main_View view;
    view.header = Build_Header(model);
    Visit_Tree(model, [&](const Tree_Place& place, const Tree_Text& text) {
        // Tree_Parent answers the root for the root itself, which would make it its own parent, so
        // its parent key is left empty here.
        std::string parent =
            place.level == Tree_Place::Level::Root ? std::string() : Tree_Key(Tree_Parent(place));
        view.nodes.push_back({Tree_Key(place), std::move(parent),
                              std::string(text[0]) + std::string(text[1]) + std::string(text[2])});
    });
    view.grid_lines = Build_Grid_Lines(model);
    return view;
}

Header_Texts Header_From_Report(const Estimate_Model& model, const Recalc_Report& report) {
    Header_Texts h = Head_Texts(model);
    // The head texts are kept even for a failed recalculation; just the five amounts stay empty.
    if (!report.ok) return h;
    h.txtGKin = report.txtGKin;
    h.txtMkin = report.txtMkin;
    h.txtAKin = report.txtAKin;
    h.txtGZei = report.txtGZei;
    h.txtGKei = report.txtGKei;
    return h;
}

Node_Target Node_Click_Target(std::string_view key) {
    const auto parts = Split_Text(key, "-");
    if (!parts || parts->empty()) return {};
    const std::string& first = (*parts)[0];
    if (first.size() <= 1) return {};  // the root "t"
    if (parts->size() == 1) {
        // Drops the leading "r": "r12" opens table 12. A lone "child" part leaves "hild", which is
        // no number, and opens nothing.
        const auto table = Long_Of(Whole_Number(std::string_view(first).substr(1)));
        if (!table) return {};
        return {Node_Target::Kind::Table, *table, 0, 0};
    }
    if (parts->size() == 3 && first.size() > 5) {
        // Five is the length of "child". For "child2-3-4" the parts are "child2", "3" and "4",
        // giving table 2, row 3, item 4.
        const auto table = Long_Of(Whole_Number(std::string_view(first).substr(5)));
        const auto row = Long_Of(Whole_Number((*parts)[1]));
        const auto item = Long_Of(Whole_Number((*parts)[2]));
        if (!table || !row || !item) return {};
        return {Node_Target::Kind::Item, *table, *row, *item};
    }
    return {};  // a row node
}

std::optional<std::int32_t> Grid_Key_Table(std::string_view key) {
    const std::size_t equals = key.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    // Just the part after the first "=" counts; the name before it is not compared.
    return Long_Of(Whole_Number(key.substr(equals + 1)));
}

namespace {

// The box's text after its blanks and its yen sign.
std::string_view Adjustment_Digits(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    // The signs are matched as whole strings because a yen sign can take several bytes. One sign
    // at most is removed, so a second one stays in the text and is left to the number parser.
    for (std::string_view sign :
         {std::string_view(Yen_Sign), std::string_view("￥"), std::string_view("\\")}) {
        if (text.starts_with(sign)) {
            text.remove_prefix(sign.size());
            break;
        }
    }
    return text;
}

}  // namespace

std::optional<std::int64_t> Adjustment_From_Text(std::string_view text) {
    const std::string_view digits = Adjustment_Digits(text);
    // A sign followed by nothing but blanks counts as an emptied box too.
    if (digits.find_first_not_of(' ') == std::string_view::npos) return 0;  // an emptied box: no adjustment
    const std::optional<double> typed = common::Typed_Number(digits);
    if (!typed) return std::nullopt;
    // A typed 2.5 becomes 2 and 3.5 becomes 4.
    const double value = common::Round_Half_Even(*typed);
    // Written as a negated comparison so that a NaN is refused as well. The test has to stand
    // before the cast, since converting a double outside the 64-bit range is undefined.
    if (!(std::fabs(value) <= static_cast<double>(Max_Amount))) return std::nullopt;
    return static_cast<std::int64_t>(value);
}

std::string Adjustment_Refusal_Text(const std::string& text) {
    // Parses the same stripped text as Adjustment_From_Text. Once that has refused a text, one
    // that still reads as a number can only have failed on its size.
    if (common::Typed_Number(Adjustment_Digits(text))) return "調整額が大きすぎます。";
    return "調整額「" + text + "」は数値ではありません。入力した内容は保存されません。";
}

}  // namespace editor
