// The quantity check before pricing and the reading of typed amounts.
#include "estimator/calc/entry_check.h"

#include <cmath>
#include <string>

#include "common/numbers.h"
#include "estimator/calc/calc_result_file.h"
#include "estimator/calc/engine_support.h"

namespace valkaro::calc {

namespace {

// Why `value` cannot be priced, as the rest of a sentence about it (" -20 が負の数のため"); empty when it
// can. A value beyond any number (from 1e300 × 1e300) is too large, not "no number".
std::string Fault(double value) {
    const std::string shown = std::isfinite(value) ? " " + common::Plain_Number_Text(value) + " " : "";
    if (std::isnan(value)) return "が数値でないため";
    if (value < 0) return shown + "が負の数のため";
    if (value > Max_Quantity) return shown + "が大きすぎるため";
    return {};
}

std::string Form_Text(std::string_view form) {
    return form.empty() ? std::string() : "（入力画面「" + std::string(form) + "」）";
}

}  // namespace

bool Quantity_Priceable(double qty) {
    return std::isfinite(qty) && qty >= 0 && qty <= Max_Quantity;
}

bool Item_Quantity_Priced(Global_Block& g, std::string_view item, std::string_view form, double qty) {
    const std::string fault = Fault(qty);
    if (fault.empty()) return true;
    Note_Unpriced_Entry(g, std::string(item) + ": 数量" + fault + "計上していません" + Form_Text(form));
    return false;
}

bool Entry_Quantity_Priced(Global_Block& g, std::string_view form, std::span<const double> typed) {
    Calc_Item_Record& c = g.Calc_Item;
    double faulty = c.Base_Qty;
    for (double value : typed) {
        if (!Quantity_Priceable(value)) {
            faulty = value;
            break;
        }
    }
    if (Quantity_Priceable(faulty)) return true;
    std::string item = c.Domain_Name + " " + c.Row_Name;
    if (!c.Sheet_Title.empty() && c.Sheet_Title != c.Row_Name) item += "「" + c.Sheet_Title + "」";
    Item_Quantity_Priced(g, item, form, faulty);
    // What the engine would have reset after its call, it resets here: the next entry starts clean.
    Clear_Calc_Item(g);
    g.Engine_Args.Engine_Mode = 0;
    g.Engine_Row_Options.Excluded_Row_Count = 0;
    g.Engine_Row_Options.Design_Calc_Cut = 0;
    return false;
}

std::optional<double> Typed_Amount(std::string_view text) {
    if (text.find_first_not_of(" \t") == std::string_view::npos) return 0.0;
    return common::Typed_Number(text);
}

std::optional<double> Extra_Item_Amount(Global_Block& g, std::string_view domain, std::string_view name,
                                        std::string_view amount_text, std::string_view form) {
    const std::optional<double> amount = Typed_Amount(amount_text);
    if (amount && *amount == 0) return std::nullopt;
    if (amount && Quantity_Priceable(*amount)) return amount;
    const std::string why = !amount       ? "が数値でないため"
                            : *amount < 0 ? "が負の数のため"
                                          : "が大きすぎるため";
    Note_Unpriced_Entry(g, std::string(domain) + " " + std::string(name) + ": 金額「" +
                               std::string(amount_text) + "」" + why + "計上していません" + Form_Text(form));
    return std::nullopt;
}

}  // namespace valkaro::calc
