#include "editor/model/item_amount.h"

#include <algorithm>
#include <cmath>

#include "common/numbers.h"

namespace editor {

double Rounddown(double value) {
    // A whole number below 10^15 is its own: most amounts are.
    if (std::trunc(value) == value && std::fabs(value) < 1e15) return value;
    return std::trunc(common::Cut_15(value));
}

double Block_Line_Amount(const Estimate_Line& line) {
    if (line.Qty == 0) return 0;
    if (line.Unit == "％") return Rounddown(line.Qty * line.Unit_Price / 100);
    if (line.Unit == "式") return Rounddown(line.Amount);
    return Rounddown(line.Qty * line.Unit_Price);
}

bool Rate_Corrects_Total(const Estimate_Item& item) {
    return item.Value_48 < 0;
}

double Shown_Rate(const Estimate_Item& item) {
    return std::fabs(item.Value_48);
}

Item_Price Ordinary_Item_Price(const Estimate_Item& item) {
    Item_Price price;
    const int lines = std::max(0, std::min(item.Line_Count, static_cast<int>(item.Lines.size()) - 1));
    for (int q = 1; q <= lines; ++q) {
        const Estimate_Line& line = item.Lines[static_cast<std::size_t>(q)];
        // Lines of one name make one group; the excluded group's lines all bear its name.
        if (line.Name == Excluded_Group) continue;
        price.Total += Block_Line_Amount(line);
    }
    price.Corrected = Rate_Corrects_Total(item) ? Rounddown(Shown_Rate(item) * price.Total) : price.Total;
    price.Unit = item.Base_Qty != 0 ? Rounddown(price.Corrected / item.Base_Qty) : 0;
    price.Amount = Rounddown(item.Value_16 * price.Unit);
    return price;
}

bool Is_Breakdown_Code(std::string_view type_code) {
    return type_code.starts_with("$TT");
}

}  // namespace editor
