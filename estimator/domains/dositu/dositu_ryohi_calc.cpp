/*
 * Works out the travel cost of the four soil staff classes, or of a light van, on box texts that
 * stand in for a form. Dositu_Ryohi_Prepare must run before Dositu_Ryohi_Load, which turns the
 * field days and unit prices it leaves in Global_Block into box texts. The click and enter
 * functions then change those texts, and Dositu_Ryohi_Compute parses them again, so the boxes are
 * the shared state of the whole calculation. Dositu_Ryohi_Save_Data and Dositu_Ryohi_Exit_Data
 * carry them to and from the DOSI_RYOHI record and must agree on its slots.
 */
#include "estimator/domains/dositu/dositu_ryohi_calc.h"

#include <algorithm>
#include <cmath>

#include "common/numbers.h"
#include "common/steady_read.h"
#include "estimator/calc/calc_run.h"
#include "estimator/calc/price_files.h"
#include "estimator/domains/dositu/bukake_dositu_main1.h"
#include "estimator/domains/dositu/dositu_sijyou_tables.h"
#include "estimator/domains/soku/soku_ryohi_calc.h"

namespace valkaro::dositu {

namespace {

using soku::Ryohi_Fmt;
using soku::Ryohi_Number;

constexpr std::size_t I(int i) {
    return static_cast<std::size_t>(i);
}

// A box's figure as the estimator typed it ("1,200" is 1200, "１２００" too); 0 for an empty box.
double V(const std::string& text) {
    // Text that gives no number counts as 0 as well, so arithmetic on the boxes never has to
    // handle a failed parse.
    return common::Typed_Number(text).value_or(0);
}

// Per class: unit-price code, daily allowance, stay tier rates, and the label of its formula text.
struct Class_Rates {
    const char* code;
    const char* allowance;
    std::array<const char*, 3> tiers;
    double stay_tier;  // the one rate of all three tiers once a class stays six days or more
    const char* label;
};
// The row order is the class index r used throughout: row r goes with Text1 from 5 * r, Text4 from
// 10 * r, Text5 from 2 * r and Field_Days at r + 1. Reordering rows would shift the meaning of
// stored records.
constexpr Class_Rates Classes[] = {
    {"C002", "2476", {"8752", "7866", "7000"}, 8752, "主任技師 = "},
    {"T001", "2095", {"8752", "7866", "7000"}, 8752, "地質調査技師・技師 = "},
    {"T002", "1619", {"7057", "6352", "5647"}, 7057, "主任地質調査員  = "},
    {"T003", "1619", {"7057", "6352", "5647"}, 7057, "地質調査員 = "},
};

// Lodging of a class: the load step gives class 1 the rate of class 2; a region click gives it its own.
double Lodging(int cls, bool kou, bool own_first) {
    if (cls == 0 && own_first) return kou ? 12476 : 11238;
    return soku::Ryohi_Lodging(cls, kou);
}

// Offset 3 of a class's row is the lodging in both rules, so the two are written together and
// cannot drift apart.
void Set_Lodging(Dositu_Ryohi_Boxes& b, bool own_first) {
    for (int r = 0; r < Ryohi_Classes; ++r) {
        const std::string rate = Ryohi_Number(Lodging(r, b.Kou, own_first));
        b.Text1[I(5 * r + 3)] = rate;
        b.Text4[I(10 * r + 3)] = rate;
    }
}

// A Single shows its own shortest text: widened to a Double it would show its binary noise (2.6 as
// 2.59999990463257), and the next save would store what the box shows.
std::string Single_Text(float value) {
    return common::Plain_Single_Text(value);
}

// A stored zero leaves the box alone, which lets the defaults of Dositu_Ryohi_Created survive a
// record that holds no value there.
void Show_Positive(std::string& box, float value) {
    if (value > 0) box = Single_Text(value);
}
// A stored value replaces what the box shows; a zero is not written into an empty box.
void Show_Stored(std::string& box, float value) {
    // A stored 0 replaces a box showing "5" but leaves an empty box empty.
    if (value > 0 || V(box) > 0) box = Single_Text(value);
}

// The quotation marks are part of the text that ends up in Travel_Text.
std::string Quoted(const std::string& label, const std::string& body, double amount) {
    return "\"" + label + body + " = " + Ryohi_Fmt(amount) + "\"";
}

}  // namespace

// A Text1 row holds day rate, allowance, fare, lodging and days. A Text4 row starts with the same
// first four, followed by rate and nights in pairs at 4/5, 6/7 and 8/9; the third tier rate of
// class index 1 is thus at 10 + 4 + 4 = 18.
Dositu_Ryohi_Boxes Dositu_Ryohi_Created() {
    Dositu_Ryohi_Boxes b;
    for (int r = 0; r < Ryohi_Classes; ++r) {
        const Class_Rates& c = Classes[r];
        b.Text1[I(5 * r + 1)] = c.allowance;
        b.Text4[I(10 * r + 1)] = c.allowance;
        for (int t = 0; t < 3; ++t) b.Text4[I(10 * r + 4 + 2 * t)] = c.tiers[I(t)];
    }
    b.Text10[1] = "30";
    b.Text10[2] = "2.6";
    // Quantities and prices do not alternate evenly: Compute multiplies 0 by 1, 3 by 2 and 5 by 4.
    // These defaults give 93.6 + 358 + 711 = 1162.6, floored to 1162 a day.
    b.Text3 = {"0.8", "117", "2", "179", "1.0", "711"};
    return b;
}

// Rows count from 1, and no more than 300 are visited. The ranges in Daily_Outputs do not overlap,
// so a code matches at most one of them: "T018" falls in 17 to 18 and gets "3".
void Niti_set(Global_Block& g) {
    auto& t = g.Material_Price_Table;
    const int rows = std::min<int>(g.Price_Counts.Material_Count, 300);
    for (int row = 1; row <= rows; ++row)
        for (const Daily_Output_Row& d : Daily_Outputs)
            for (int n = d.first; n <= d.last; ++n)
                if (t.Code[I(row)] == Market_Code(n)) t.Daily_Qty[I(row)] = std::string(d.output);
}

Dositu_Ryohi_Prices Dositu_Ryohi_Prepare(Global_Block& g) {
    // Its masters wait for them to stand still once at most, as a calculation's.
    const common::Steady_Read_Run steady_run;
    // Eleven elements make the indices 1 to 10 valid, and refilling them drops the days of an
    // earlier run.
    g.Field_Days_Office.assign(11, 0);
    g.Field_Days.assign(11, 0);
    // The order matters: Niti_set goes by the codes and count of the loaded material rows, and
    // Dositu_Days_Calc reads the daily outputs that Niti_set writes.
    calc::Run_Prices prices = calc::Load_Run_Prices(g);
    Niti_set(g);
    Dositu_Days_Calc(g);
    Dositu_Ryohi_Prices prepared;
    // Damaged price files are told first and end the preparation, so missing classes are not
    // looked for in that case.
    if (!prices.damage.empty()) {
        prepared.told = std::move(prices.damage);
        return prepared;
    }
    // A class whose day rate the form takes from the master is one the travel prices.
    g.Calc_Run_Notes.Missing_Classes.clear();
    // The returned prices are not used here; the lookups are made for the report of missing
    // classes that follows.
    for (const Class_Rates& c : Classes) calc::Labour_Price_Last(g, c.code);
    prepared.told = calc::Missing_Classes_Damage(g);
    return prepared;
}

void Dositu_Ryohi_Load(Global_Block& g, Dositu_Ryohi_Boxes& b) {
    // The fresh van days go into the record before Dositu_Ryohi_Exit_Data can run below, so a
    // restored project shows the new counts, not the stored ones.
    g.DOSI_RYOHI.F5[2] = g.Soil_Day_Total;
    g.DOSI_RYOHI.F5[4] = g.Soil_Meeting_Count;
    for (int r = 0; r < Ryohi_Classes; ++r) {
        // A Field_Days array too short for the class counts as 0 days.
        const double d = I(r + 1) < g.Field_Days.size() ? g.Field_Days[I(r + 1)] : 0;
        std::string& days = b.Text5[I(2 * r)];
        days = Ryohi_Number(soku::Ryohi_Whole_Days(d));
        // The limit is tested on the unrounded days, while the holidays are worked out from the
        // whole days just shown.
        if (d > 5) b.Text5[I(2 * r + 1)] = Ryohi_Number(soku::Ryohi_Holiday_Days(V(days)));
    }
    double stay = 0;
    for (int r = 0; r < Ryohi_Classes; ++r) {
        const double d = V(b.Text5[I(2 * r)]) + V(b.Text5[I(2 * r + 1)]);
        if (d > 5) stay = d;
    }
    // Every loaded row is searched (at least the first 30); the last match wins.
    const int rows = std::clamp<int>(g.Price_Counts.Labour_Count, 30, 50);
    for (int r = 0; r < Ryohi_Classes; ++r)
        for (int row = 1; row <= rows; ++row)
            if (g.Unit_Price_Table.Code[I(row)] == Classes[r].code) {
                // The day rate opens the row of both rules; a class whose code is not found keeps
                // what its boxes held.
                const std::string price = Ryohi_Number(g.Unit_Price_Table.Price_1[I(row)]);
                b.Text1[I(5 * r)] = price;
                b.Text4[I(10 * r)] = price;
            }
    Set_Lodging(b, false);
    // A long stay replaces the falling tier rates by one: 7057, 6352 and 5647 all become 7057.
    if (stay >= 6)
        for (int r = 0; r < Ryohi_Classes; ++r)
            for (int t = 0; t < 3; ++t) b.Text4[I(10 * r + 4 + 2 * t)] = Ryohi_Number(Classes[r].stay_tier);
    // This comes last so that the positive values of the record win over the rates and lodging set
    // above.
    if (g.Project_State == 2) Dositu_Ryohi_Exit_Data(g, b);
}

void Dositu_Ryohi_Save_Data(Global_Block& g, const Dositu_Ryohi_Boxes& b) {
    auto& r = g.DOSI_RYOHI;
    auto f = [](const std::string& text) { return static_cast<float>(V(text)); };
    // A form where no mode was chosen is stored as 2, the same as stay.
    r.I1[1] = b.Mode == Ryohi_Mode::Commute ? 1 : 2;
    r.F5[1] = f(b.Text8);
    r.F5[2] = f(b.Text9[0]);
    r.F5[4] = f(b.Text9[1]);
    r.F5[5] = f(b.Text9[2]);
    r.F5[6] = f(b.Label9);
    r.F5[11] = f(b.Text10[1]);
    r.F5[12] = f(b.Text10[2]);
    for (int i = 0; i < 6; ++i) r.F5[I(13 + i)] = f(b.Text3[I(i)]);
    for (int i = 0; i < 8; ++i) r.F1[I(1 + i)] = f(b.Text5[I(i)]);
    // The two slots mirror each other, with 2 marking the chosen region; Dositu_Ryohi_Exit_Data
    // tests for that 2.
    r.F1[9] = b.Kou ? 2 : 1;
    r.F1[10] = b.Kou ? 1 : 2;
    r.F1[21] = f(b.Text2);
    for (int i = 0; i < 20; ++i) r.F2[I(1 + i)] = f(b.Text1[I(i)]);
    for (int i = 0; i < 40; ++i) r.F3[I(1 + i)] = f(b.Text4[I(i)]);
    // Amounts take F4 slots 1 to 4 and crews slots 6 to 9.
    for (std::size_t k = 1; k <= 4; ++k) {
        r.F4[k] = static_cast<float>(g.Travel_Amount[k]);
        r.F4[k + 5] = static_cast<float>(g.Travel_Crew[k]);
        r.S1[k] = g.Travel_Text[k];
    }
}

void Dositu_Ryohi_Exit_Data(const Global_Block& g, Dositu_Ryohi_Boxes& b) {
    const auto& r = g.DOSI_RYOHI;
    // The mode is restored first because the commute click overwrites the field and meeting days,
    // which the stored values then replace. Any other stored number leaves the mode unchanged.
    if (r.I1[1] == 1)
        Dositu_Ryohi_Mode_Click(g, b, Ryohi_Mode::Commute);
    else if (r.I1[1] == 2)
        Dositu_Ryohi_Mode_Click(g, b, Ryohi_Mode::Stay);
    Show_Positive(b.Text8, r.F5[1]);
    Show_Stored(b.Text9[0], r.F5[2]);
    Show_Stored(b.Text9[1], r.F5[4]);
    Show_Stored(b.Text9[2], r.F5[5]);
    Show_Positive(b.Label9, r.F5[6]);
    // The copied distance has no slot of its own, so it comes back from the same F5[1] as Text8.
    Show_Positive(b.Text10[0], r.F5[1]);
    Show_Positive(b.Text10[1], r.F5[11]);
    Show_Positive(b.Text10[2], r.F5[12]);
    for (int i = 0; i < 6; ++i) Show_Positive(b.Text3[I(i)], r.F5[I(13 + i)]);
    for (int i = 0; i < 8; ++i) Show_Stored(b.Text5[I(i)], r.F1[I(1 + i)]);
    // The region click rewrites the lodging, so it must precede the loops that put the stored
    // Text1 and Text4 back.
    if (r.F1[9] == 2)
        Dositu_Ryohi_Region_Click(b, true);
    else if (r.F1[10] == 2)
        Dositu_Ryohi_Region_Click(b, false);
    Show_Positive(b.Text2, r.F1[21]);
    for (int i = 0; i < 20; ++i) Show_Positive(b.Text1[I(i)], r.F2[I(1 + i)]);
    for (int i = 0; i < 40; ++i) Show_Positive(b.Text4[I(i)], r.F3[I(1 + i)]);
}

void Dositu_Ryohi_Mode_Click(const Global_Block& g, Dositu_Ryohi_Boxes& b, Ryohi_Mode mode) {
    b.Mode = mode;
    if (mode != Ryohi_Mode::Commute) return;
    b.Text9[0] = Single_Text(g.Soil_Day_Total);
    b.Text9[1] = Single_Text(g.Soil_Meeting_Count);
}

// Lodging typed by hand is replaced in both rules.
void Dositu_Ryohi_Region_Click(Dositu_Ryohi_Boxes& b, bool kou) {
    b.Kou = kou;
    Set_Lodging(b, true);
}

void Dositu_Ryohi_Fare_Enter(Dositu_Ryohi_Boxes& b) {
    for (int r = 0; r < Ryohi_Classes; ++r) {
        b.Text1[I(5 * r + 2)] = b.Text2;
        b.Text4[I(10 * r + 2)] = b.Text2;
    }
}

void Dositu_Ryohi_Day_Enter(Dositu_Ryohi_Boxes& b, int cls) {
    soku::Ryohi_Day_Enter(b.Text5[I(2 * cls)], b.Text5[I(2 * cls + 1)]);
}

// Litres are distance / speed * fuel use, rounded to two decimals: 50 / 30 * 2.6 = 4.333 gives
// 4.33.
void Dositu_Ryohi_Distance_Enter(Dositu_Ryohi_Boxes& b) {
    b.Text10[0] = b.Text8;
    const double s = V(b.Text10[1]);
    const double litres = s == 0 ? 0 : std::floor(V(b.Text10[0]) / s * V(b.Text10[2]) * 100 + 0.5) / 100;
    b.Text3[0] = Ryohi_Number(litres);
}

Ryohi_Result Dositu_Ryohi_Compute(Global_Block& g, Dositu_Ryohi_Boxes& b) {
    if (b.Mode == Ryohi_Mode::Commute) {
        auto t3 = [&b](int i) { return V(b.Text3[I(i)]); };
        // The day price is floored before it is multiplied, so 1162.6 over 10 field and 2 meeting
        // days gives 1162 * 12 = 13944. This branch returns without saving the record or touching
        // the travel tables.
        const double day = std::floor(t3(0) * t3(1) + t3(3) * t3(2) + t3(5) * t3(4));
        b.Text9[2] = Ryohi_Number(day);
        const double total = std::floor((V(b.Text9[0]) + V(b.Text9[1])) * day);
        b.Label9 = Ryohi_Number(total);
        return {true, b.Label9};
    }
    // The record takes the boxes before the fare and the nights are rewritten below.
    Dositu_Ryohi_Save_Data(g, b);
    std::array<double, Ryohi_Classes> days{};
    double stay = 0;
    for (int r = 0; r < Ryohi_Classes; ++r) {
        days[I(r)] = V(b.Text5[I(2 * r)]) + V(b.Text5[I(2 * r + 1)]);
        // One class above 5 days puts all classes with days under the stay rule: with 7 and 3
        // days, the class with 3 is split into tiers too.
        if (days[I(r)] > 5) stay = days[I(r)];
    }
    for (std::size_t k = 0; k <= 6; ++k) g.Travel_Amount[k] = g.Travel_Crew[k] = 0;
    // The common fare overrides fares typed in single rows; an empty fare box empties them.
    Dositu_Ryohi_Fare_Enter(b);
    for (int r = 0; r < Ryohi_Classes; ++r) {
        const double d = days[I(r)];
        const auto k = I(r + 1);
        if (d <= 0) {
            // A row skipped for 0 days no longer counts in the total.
            b.Label3[I(r)].clear();
            b.Label6[I(r)].clear();
            continue;
        }
        if (stay == 0) {
            auto t1 = [&b, r](int i) { return V(b.Text1[I(5 * r + i)]); };
            b.Text1[I(5 * r + 4)] = Ryohi_Number(d);
            // With a day rate of 50000, allowance 2476, fare 1000, lodging 12476 and 3 days: 50000
            // + 4952 + 2000 + 37428 = 94380.
            const double amount = std::floor(t1(0) * 1 + t1(1) * 2 + t1(2) * 2 + t1(3) * t1(4));
            b.Label3[I(r)] = Ryohi_Number(amount);
            b.Label6[I(r)].clear();
            g.Travel_Amount[k] = amount;
            g.Travel_Crew[k] = 1;
            g.Travel_Text[k] =
                Quoted(Classes[r].label,
                       Ryohi_Fmt(t1(0)) + " × 1 + " + Ryohi_Number(t1(1)) + " × 2 + " + Ryohi_Fmt(t1(2)) +
                           " × 2 + " + Ryohi_Fmt(t1(3)) + "×" + Ryohi_Number(t1(4)),
                       amount);
            continue;
        }
        const soku::Ryohi_Tiers tiers = soku::Ryohi_Split(d);
        // The nights of tiers the days do not reach are cleared, so an earlier computation does not count.
        b.Text4[I(10 * r + 5)] = Ryohi_Number(tiers.under_30);
        b.Text4[I(10 * r + 7)] = tiers.under_60 > 0 ? Ryohi_Number(tiers.under_60) : "";
        b.Text4[I(10 * r + 9)] = tiers.from_60 > 0 ? Ryohi_Number(tiers.from_60) : "";
        auto t4 = [&b, r](int i) { return V(b.Text4[I(10 * r + i)]); };
        // The lodging counts once here, and further nights are priced by the tiers. The same
        // figures with 7 nights at 8752 give 50000 + 4952 + 2000 + 12476 + 61264 = 130692.
        const double amount = std::floor(t4(0) * 1 + t4(1) * 2 + t4(2) * 2 + t4(3) + t4(4) * t4(5) +
                                         t4(6) * t4(7) + t4(8) * t4(9));
        std::string body = Ryohi_Fmt(t4(0)) + " × 1 + " + Ryohi_Fmt(t4(1)) + "× 2 + " + Ryohi_Fmt(t4(2)) +
                           " × 2 + " + Ryohi_Fmt(t4(3)) + " + " + Ryohi_Fmt(t4(4)) + " × " +
                           Ryohi_Number(t4(5));
        // A tier without nights adds nothing to the amount, so it is left out of the formula text
        // as well.
        if (t4(7) > 0) body += " + " + Ryohi_Fmt(t4(6)) + " × " + Ryohi_Number(t4(7));
        if (t4(9) > 0) body += " + " + Ryohi_Fmt(t4(8)) + " × " + Ryohi_Number(t4(9));
        b.Label6[I(r)] = Ryohi_Number(amount);
        b.Label3[I(r)].clear();
        g.Travel_Amount[k] = amount;
        g.Travel_Crew[k] = 1;
        g.Travel_Text[k] = Quoted(Classes[r].label, body, amount);
    }
    // The total is summed from the labels of the rule in use; rows skipped for 0 days were cleared
    // and count as 0.
    auto& labels = stay == 0 ? b.Label3 : b.Label6;
    double sum = 0;
    for (int r = 0; r < Ryohi_Classes; ++r) sum += V(labels[I(r)]);
    // Without a positive sum the result says not to write, and the total label is left as it was.
    if (sum <= 0) return {};
    labels[4] = Ryohi_Number(sum);
    return {true, labels[4]};
}

}  // namespace valkaro::dositu
