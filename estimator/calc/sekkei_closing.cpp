// The design closing-line writers.
#include "estimator/calc/sekkei_closing.h"

#include <algorithm>

#include "common/numbers.h"
#include "estimator/calc/calc_result_file.h"
#include "estimator/calc/engine_support.h"
#include "estimator/calc/entry_check.h"

namespace valkaro::calc {

namespace {

// Grows the vector to eleven elements before indexing, so groups 1 to 3 can be read or assigned
// even when nothing was added yet; new elements start at 0.
double& Total(Global_Block& g, int k) {
    if (g.Domain_Totals.size() < 11) g.Domain_Totals.resize(11, 0.0);
    return g.Domain_Totals[k];
}

void One_Line_Write(Global_Block& g, const std::string& name, const std::string& spec,
                    const std::string& remark) {
    const double price = g.Calc_Item.Base_Qty;
    const double amount = Floor_Cut(price * 1);
    Set_Line(g, 1, name, spec, 1, "式", price, amount, remark);
    g.Line_Block.Head_Count = 0;  // no breakdown: the heads of the engine item before are not repeated
    g.Line_Block.Value_51 = amount;
    g.Line_Block.Breakdown_Count = 0;
    g.Line_Block.Line_Count = 1;
    g.Running_Totals.Item_Labour_Total = Closing_Item_Write(g).written ? amount : 0;
}

void Overhead_Write(Global_Block& g, double d, double r3) {
    const double r2 = Contractor_Rate(g, Contractor_List::Design, 1.2, 1.0);
    int n = 0;
    Set_Line(g, ++n, "直接人件費", "直接人件費", 1, "単", d, d, "");
    Set_Line(g, ++n, "諸経費", "諸経費", r2 * 100, "％", d, r2 * d, "");
    if (r3 != 0) {
        // n still points at the overhead line, whose unit price is d, so this is labour plus
        // overhead; it has to be read before ++n moves on.
        const double base = g.Line_Block.Amount[n] + g.Line_Block.Unit_Price[n];
        Set_Line(g, ++n, "技術経費", "技術経費", r3, "％", base, base * r3 / 100, "");
    }
    g.Line_Block.Breakdown_Count = 0;
    g.Line_Block.Value_51 = d;
    g.Line_Block.Line_Count = static_cast<std::int16_t>(n);
    Closing_Item_Write(g);
}

}  // namespace

void Sekkei_Lump_Write(Global_Block& g) {
    One_Line_Write(g, g.Calc_Item.Row_Name, g.Calc_Item.Row_Name, "");
}

void Sekkei_Ryohi_Write(Global_Block& g) {
    One_Line_Write(g, "直接経費 旅費交通費", "旅費交通費", "");
}

// The group totals only choose the remark; the amount is Base_Qty as the caller set it. Call it
// before Sekkei_Total_Write, which can fold groups 2 and 3 into group 1, after which t would count
// them twice.
void Sekkei_Cap_Write(Global_Block& g) {
    const double t = Total(g, 1) + Total(g, 2) + Total(g, 3);
    const double base = std::min(t, 10000000.0);
    const std::string remark = t >= 10000000
                                   ? "\" 上限額：" + common::Format_Comma_0(500000) + "を適用\""
                                   : "\" 直接人件費：" + common::Format_Comma_0(base) + "で算出し端数処理\"";
    One_Line_Write(g, g.Calc_Item.Row_Name, g.Calc_Item.Row_Name, remark);
}

void Sekkei_Keihi_Write(Global_Block& g) {
    const double computer = g.Running_Totals.Computer_Use_Total;
    const double draughtsman = g.Running_Totals.Draughtsman_Total;
    const bool lump = g.Initial_Settings.Expenses_Apart();
    int n = 0;
    auto line = [&](const char* text, double qty, double amount) {
        ++n;
        Set_Line(g, n, text, text, lump ? 1 : qty, lump ? "式" : "単", amount, amount, "");
    };
    line("直接経費", 1, draughtsman + computer);
    if (lump) Set_Line(g, 1, "直接経費", "直接経費", 0, "", 0, 0, "");
    if (computer != 0) line("電子計算機使用料", 100, computer);
    if (draughtsman != 0) line("労務費", 1, draughtsman);
    g.Line_Block.Breakdown_Count = 0;
    g.Line_Block.Value_51 = g.Line_Block.Amount[1];
    g.Line_Block.Line_Count = static_cast<std::int16_t>(n);
    Closing_Item_Write(g);
}

void Sekkei_Total_Write(Global_Block& g) {
    double rate = g.SEKI_JYOKEN_1.D2[2];
    // Rank-wise mode prices rank 1 at 20 %; the rate the user entered stays in the conditions record.
    if (g.SEKI_JYOKEN_1.D2[6] == 1) rate = 20;
    // Stores the sum back in group 1, so a second call would add groups 2 and 3 again. In
    // rank-wise mode they stay apart for the 30 % and 40 % writers.
    if (g.SEKI_JYOKEN_1.D2[6] == 0) Total(g, 1) = Total(g, 1) + Total(g, 2) + Total(g, 3);
    Overhead_Write(g, Total(g, 1), rate);
}

void Sekkei_Total30_Write(Global_Block& g) {
    Overhead_Write(g, Total(g, 2), 30);
}

void Sekkei_Total40_Write(Global_Block& g) {
    Overhead_Write(g, Total(g, 3), 40);
}

}  // namespace valkaro::calc
