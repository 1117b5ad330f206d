/*
 * Scales man-days by a percentage and has the statement recalculated. KPer_Calc hands the scaling
 * to Edit_Checked as an edit; once that is accepted, it either runs the final recalculation alone
 * (item reach) or passes it to Edit_View_Close (table and estimate reach). Each reach ends in
 * KPer_Scale_Item, so the rounding is the same however an item was reached. KPer_Calc does not
 * test the percentage against KPer_Limit itself; a caller gets that test from KPer_Percentage.
 */
#include "editor/view/kper_calc.h"

#include <algorithm>
#include <cmath>

#include "common/numbers.h"
#include "editor/model/editor_utils.h"

namespace editor {

namespace {

constexpr std::size_t First_Class = 1, Last_Class = 8;  // the man-day columns of the breakdown editor

bool Has_Breakdown_Rows(const Estimate_Item& item) {
    return item.Breakdown_Count != 0;
}

// Every item of rows 1 .. Row_Count of the table that has breakdown rows, scaled. The scaling reads nothing
// a recalculation writes, so the statement is recalculated once, after the whole reach.
int Scale_Table(Estimate_Table& table, double percentage) {
    int scaled = 0;
    // A negative Row_Count becomes 0, and one past the vector is cut to its last index: Row_Count
    // 12 with 10 elements gives 9. The subtraction is unsigned, so Rows must hold at least element
    // 0.
    const std::size_t rows =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(table.Row_Count, 0)), table.Rows.size() - 1);
    for (std::size_t R = 1; R <= rows; ++R) {
        Estimate_Row& row = table.Rows[R];
        for (auto& [I, item] : row.Items) {
            if (I < 1 || I > row.Item_Count || !Has_Breakdown_Rows(item)) continue;
            KPer_Scale_Item(item, percentage);
            ++scaled;
        }
    }
    return scaled;
}

// The items at the reach of `scope` scaled in `model`: how many.
int Scale_Reach(Estimate_Model& model, std::int16_t scope, double percentage) {
    int scaled = 0;
    switch (scope) {
        case KPer_Estimate:
            for (std::size_t t = 1; t < model.Estimate_Tables.size(); ++t)
                scaled += Scale_Table(model.Estimate_Tables[t], percentage);
            break;
        case KPer_Table: {
            const std::int32_t t = model.Current_Table;
            if (t >= 1 && static_cast<std::size_t>(t) < model.Estimate_Tables.size())
                scaled = Scale_Table(model.Estimate_Tables[static_cast<std::size_t>(t)], percentage);
            break;
        }
        case KPer_Item: {
            Estimate_Item* item = Current_Item_Of(model);
            if (item && Has_Breakdown_Rows(*item)) {
                KPer_Scale_Item(*item, percentage);
                scaled = 1;
            }
            break;
        }
        default:
            break;
    }
    return scaled;
}

}  // namespace

std::optional<double> KPer_Percentage(std::string_view text) {
    const std::optional<double> percentage = common::Typed_Number(text);
    if (!percentage || std::fabs(*percentage) > KPer_Limit) return std::nullopt;
    return percentage;
}

std::string KPer_Refusal_Text(const std::string& text) {
    // Meant for a text KPer_Percentage has refused: if it still reads as a number, only the limit
    // can have been the reason.
    if (common::Typed_Number(text)) return "数量「" + text + "」は -1000000 から 1000000 の範囲で入力して下さい。";
    return "数量「" + text + "」は数値ではありません。パーセントを数値で入力して下さい。";
}

double KPer_Value(double value, double percentage) {
    if (value == 0) return value;
    // Example: 2.5 man-days at 50 % is 1.25, which becomes 1.3.
    return Round_Digits(value * percentage / 100, 1, 5);
}

void KPer_Scale_Item(Estimate_Item& item, double percentage) {
    for (Breakdown_Row& row : item.Breakdown_Rows)
        for (std::size_t j = First_Class; j <= Last_Class; ++j)
            row.Values[j] = KPer_Value(row.Values[j], percentage);
}

KPer_Outcome KPer_Calc(Editor_Session& session, std::int16_t scope, double percentage,
                       const std::function<Recalc_Report()>& recalc) {
    KPer_Outcome outcome;
    if (scope != KPer_Estimate && scope != KPer_Table && scope != KPer_Item) return outcome;
    // The lambda must scale the model it is handed, not the session's own, because the edit is
    // tried on a copy first.
    const Edit_Outcome checked = Edit_Checked(session, [&](Estimate_Model& model) {
        Edit_Outcome scaling;
        outcome.items = Scale_Reach(model, scope, percentage);
        scaling.changed = outcome.items != 0;
        scaling.value = "数量「" + common::Plain_Number_Text(percentage) + "」";
        return scaling;
    });
    if (!checked.message.empty()) {
        // The trial has already set the count, so a refusal has to put it back to 0.
        outcome.items = 0;
        outcome.refusal = checked.message;
        return outcome;
    }
    // Calling an empty std::function throws, hence the test before falling back to the session's
    // recalculation.
    auto final_recalc = [&] { return recalc ? recalc() : session.Recalc(); };
    if (scope == KPer_Item) {
        final_recalc();
        return outcome;
    }
    outcome.closing = Edit_View_Close(session, final_recalc);
    outcome.written = true;
    return outcome;
}

}  // namespace editor
