// The travel-cost calculator's arithmetic and its record.
#include "estimator/domains/soku/soku_ryohi_calc.h"

#include <algorithm>
#include <string_view>

#include "common/numbers.h"
#include "estimator/calc/engine_support.h"
#include "estimator/calc/price_files.h"

namespace valkaro::soku {

namespace {

// The position here is the class index j used throughout; Formula_Labels, Created_Rates and the
// box groups follow the same order.
constexpr std::array<std::string_view, 4> Codes = {"S002", "S003", "S004", "S005"};
constexpr std::array<std::string_view, 4> Formula_Labels = {
    "測量主任技師 = ", "測量技師   = ", "測量技師補 = ", "測量助手   = "};

// A box's figure as the estimator typed it ("1,200" is 1200, "１２００" too); 0 for an empty box.
double V(const std::string& text) {
    // Text that gives no number also counts as 0, so the sums never stop at a box.
    return common::Typed_Number(text).value_or(0);
}

// Tier rates of a class: (creation texts) under 30, 30 to 59, 60 on.
struct Class_Rates {
    std::string_view allowance, tier1, tier2, tier3;
};
// Classes 0 and 1 share their rates, as do 2 and 3, the same pairing as in Ryohi_Lodging.
constexpr std::array<Class_Rates, 4> Created_Rates = {{{"2095", "8752", "7866", "7000"},
                                                       {"2095", "8752", "7866", "7000"},
                                                       {"1619", "7057", "6352", "5647"},
                                                       {"1619", "7057", "6352", "5647"}}};

// A value of 0 or below leaves the box as it was, so a created or looked-up figure survives a
// record that holds nothing for it.
void Show_Positive(std::string& box, double value) {
    if (value > 0) box = Ryohi_Number(value);
}

// Spells out the sum that Ryohi_Compute cuts to an amount, so the two must change together. Each
// class has five boxes in Text1: for class 2, u(3) is Text1(13).
std::string Ordinary_Formula(const Ryohi_Boxes& b, int j, double n) {
    auto u = [&](int k) { return V(b.Text1[static_cast<std::size_t>(5 * j + k)]); };
    std::string text = Ryohi_Fmt(u(0)) + " × 1 + " + Ryohi_Number(u(1)) + " × 2 + " + Ryohi_Fmt(u(2)) +
                       " × 2 + " + Ryohi_Fmt(u(3)) + "×" + Ryohi_Number(u(4));
    // The brackets and the crew appear only for more than one person.
    if (n > 1) text = " ( " + text + ") × " + Ryohi_Number(n);
    return text;
}

// The counterpart for a stay, with ten boxes a class in Text4. The first tier is always written,
// the second and third only when they have days.
std::string Stay_Formula(const Ryohi_Boxes& b, int j, double n) {
    auto t = [&](int k) { return V(b.Text4[static_cast<std::size_t>(10 * j + k)]); };
    std::string text = Ryohi_Fmt(t(0)) + " × 1 + " + Ryohi_Fmt(t(1)) + "× 2 + " + Ryohi_Fmt(t(2)) +
                       " × 2 + " + Ryohi_Fmt(t(3)) + " + " + Ryohi_Fmt(t(4)) + " × " + Ryohi_Number(t(5));
    if (t(7) > 0) text += " + " + Ryohi_Fmt(t(6)) + " × " + Ryohi_Number(t(7));
    if (t(9) > 0) text += " + " + Ryohi_Fmt(t(8)) + " × " + Ryohi_Number(t(9));
    if (n > 1) text = " ( " + text + " ) × " + Ryohi_Number(n);
    return text;
}

}  // namespace

Ryohi_Boxes Ryohi_Created() {
    Ryohi_Boxes b;
    for (int j = 0; j < Ryohi_Classes; ++j) {
        const Class_Rates& r = Created_Rates[static_cast<std::size_t>(j)];
        b.Text1[static_cast<std::size_t>(5 * j + 1)] = r.allowance;
        b.Text4[static_cast<std::size_t>(10 * j + 1)] = r.allowance;
        b.Text4[static_cast<std::size_t>(10 * j + 4)] = r.tier1;
        b.Text4[static_cast<std::size_t>(10 * j + 6)] = r.tier2;
        b.Text4[static_cast<std::size_t>(10 * j + 8)] = r.tier3;
    }
    return b;
}

std::string Ryohi_Number(double value) {
    return common::Plain_Number_Text(value);
}

std::string Ryohi_Fmt(double value) {
    return common::Format_Number(value, "###,###");
}

double Ryohi_Whole_Days(double days) {
    return calc::Floor_Cut(days + 0.99);
}

// Two holidays for each full five days before the last day: 6 days give 2, 10 still give 2, 11
// give 4. Up to 5 days there are none.
double Ryohi_Holiday_Days(double days) {
    return days >= 6 ? calc::Floor_Cut((days - 1) / 5) * 2 : 0;
}

// The three parts add up to the days given: 45 splits into 29, 16 and 0, and 75 into 29, 30 and
// 16. Day 30 is the first of the second tier and day 60 the first of the third.
Ryohi_Tiers Ryohi_Split(double days) {
    if (days < 30) return {days, 0, 0};
    if (days < 60) return {29, days - 29, 0};
    return {29, 30, days - 59};
}

double Ryohi_Lodging(int cls, bool kou) {
    if (cls <= 1) return kou ? 10380 : 9333;
    return kou ? 8285 : 7428;
}

// Overwrites the lodging rate of both rules for every class, including one typed by hand, so
// stored figures must be shown after this call.
void Ryohi_Set_Lodging(Ryohi_Boxes& b) {
    for (int j = 0; j < Ryohi_Classes; ++j) {
        const std::string rate = Ryohi_Number(Ryohi_Lodging(j, b.Kou));
        b.Text1[static_cast<std::size_t>(5 * j + 3)] = rate;
        b.Text4[static_cast<std::size_t>(10 * j + 3)] = rate;
    }
}

void Ryohi_Day_Enter(std::string& days, std::string& holidays) {
    holidays = Ryohi_Number(Ryohi_Holiday_Days(V(days)));
}

// The look-up must come before the list of missing classes is read, since it adds to that list.
// Soku_Calc_Run calls this for those notes alone and drops the rates.
std::array<std::optional<double>, Ryohi_Classes> Ryohi_Day_Rates(const Global_Block& g) {
    const auto prices = calc::Labour_Prices_Of(g, Codes);
    // The look-up has noted every class no row holds: those have no rate, where a row's 0 is one.
    const std::vector<std::string>& missing = g.Calc_Run_Notes.Missing_Classes;
    std::array<std::optional<double>, Ryohi_Classes> rates;
    for (std::size_t j = 0; j < rates.size(); ++j)
        if (std::find(missing.begin(), missing.end(), Codes[j]) == missing.end()) rates[j] = prices[j].last;
    return rates;
}

// Fills the boxes from the days in Field_Days and Travel_Observation, so the surveying run has to
// come first.
void Ryohi_Load(const Global_Block& g, Ryohi_Boxes& b) {
    for (int j = 0; j < Ryohi_Classes; ++j) {
        // Class j reads element j + 1; an element beyond the end counts as no days.
        const double f =
            j + 1 < static_cast<int>(g.Field_Days.size()) ? g.Field_Days[static_cast<std::size_t>(j + 1)] : 0;
        std::string& days = b.Text5[static_cast<std::size_t>(2 * j)];
        days = Ryohi_Number(Ryohi_Whole_Days(f));
        // The test is on the days before rounding, the holidays on the rounded ones: 5.5 days show
        // as 6 with 2 holidays.
        if (f > 5) b.Text5[static_cast<std::size_t>(2 * j + 1)] = Ryohi_Number(Ryohi_Holiday_Days(V(days)));
    }
    // Each k reads a pair, days and then crew: k = 1 takes elements 1 and 2 into Text3(0) and
    // Text3(6), with the holidays in Text3(1).
    for (int k = 1; k <= 3; ++k) {
        const double o = g.Travel_Observation[2 * k - 1];
        const double p = g.Travel_Observation[2 * k];
        std::string& days = b.Text3[static_cast<std::size_t>(2 * k - 2)];
        days = Ryohi_Number(o);
        if (o > 5) b.Text3[static_cast<std::size_t>(2 * k - 1)] = Ryohi_Number(Ryohi_Holiday_Days(V(days)));
        b.Text3[static_cast<std::size_t>(k + 5)] = p > 0 ? Ryohi_Number(p) : "1";
    }
    double stay = 0;
    for (int j = 0; j < Ryohi_Classes; ++j) {
        const double d =
            V(b.Text5[static_cast<std::size_t>(2 * j)]) + V(b.Text5[static_cast<std::size_t>(2 * j + 1)]);
        // The last class above 5 sets the figure; below, only whether it reaches 6 matters.
        if (d > 5) stay = d;
    }
    const auto rates = Ryohi_Day_Rates(g);
    for (int j = 0; j < Ryohi_Classes; ++j) {
        const std::optional<double>& rate = rates[static_cast<std::size_t>(j)];
        // A class without a rate keeps whatever its price boxes held, while a rate of 0 is
        // written.
        if (!rate) continue;
        const std::string price = Ryohi_Number(*rate);
        b.Text1[static_cast<std::size_t>(5 * j)] = price;
        b.Text4[static_cast<std::size_t>(10 * j)] = price;
    }
    Ryohi_Set_Lodging(b);
    // On a long stay all three tier boxes take the under-30 rate, replacing the lower ones of
    // Ryohi_Created.
    if (stay >= 6) {
        for (int j = 0; j < Ryohi_Classes; ++j) {
            const std::string_view tier1 = Created_Rates[static_cast<std::size_t>(j)].tier1;
            for (int k : {4, 6, 8}) b.Text4[static_cast<std::size_t>(10 * j + k)] = tier1;
        }
    }
}

// The record counts from 1 and the boxes from 0, hence the offsets, which Ryohi_Exit_Data must
// mirror.
void Ryohi_Save_Data(Global_Block& g, const Ryohi_Boxes& b) {
    SOKU_RYOHI_Record& r = g.SOKU_RYOHI;
    for (int i = 0; i < 8; ++i) r.D1[i + 1] = V(b.Text5[static_cast<std::size_t>(i)]);
    // The lodging choice is kept twice with opposite values, and Ryohi_Exit_Data reads both.
    r.D1[9] = b.Kou ? 2 : 1;
    r.D1[10] = b.Kou ? 1 : 2;
    for (int i = 0; i < 6; ++i) r.D1[i + 12] = V(b.Text3[static_cast<std::size_t>(i)]);
    for (int i = 0; i < 3; ++i) r.D1[i + 18] = V(b.Text3[static_cast<std::size_t>(i + 6)]);
    r.D1[21] = V(b.Text2);
    for (int i = 0; i < 20; ++i) r.D2[i + 1] = V(b.Text1[static_cast<std::size_t>(i)]);
    for (int i = 0; i < 3; ++i) r.D2[i + 21] = V(b.Text6[static_cast<std::size_t>(i)]);
    for (int i = 0; i < 40; ++i) r.D3[i + 1] = V(b.Text4[static_cast<std::size_t>(i)]);
    for (int i = 0; i < 3; ++i) r.D3[i + 41] = V(b.Text7[static_cast<std::size_t>(i)]);
    // These come from the last Ryohi_Compute and not from the boxes, so compute before saving if a
    // box has changed.
    for (int k = 1; k <= 4; ++k) {
        r.D4[k] = g.Travel_Amount[k];
        r.D4[k + 5] = g.Travel_Crew[k];
        r.S1[k] = g.Travel_Text[k];
    }
}

void Ryohi_Exit_Data(const Global_Block& g, Ryohi_Boxes& b) {
    const SOKU_RYOHI_Record& r = g.SOKU_RYOHI;
    for (int i = 0; i < 8; ++i) Show_Positive(b.Text5[static_cast<std::size_t>(i)], r.D1[i + 1]);
    // The second element is tested last and wins if the two disagree; with neither 1 nor 2 in them
    // the choice stays as it is.
    if (r.D1[9] == 2) b.Kou = true;
    if (r.D1[9] == 1) b.Kou = false;
    if (r.D1[10] == 2) b.Kou = false;
    if (r.D1[10] == 1) b.Kou = true;
    // Sets the rates of the restored choice first, so that a stored lodging rate above 0 replaces
    // them below.
    Ryohi_Set_Lodging(b);
    for (int i = 0; i < 6; ++i) Show_Positive(b.Text3[static_cast<std::size_t>(i)], r.D1[i + 12]);
    for (int i = 0; i < 3; ++i) Show_Positive(b.Text3[static_cast<std::size_t>(i + 6)], r.D1[i + 18]);
    Show_Positive(b.Text2, r.D1[21]);
    for (int i = 0; i < 20; ++i) Show_Positive(b.Text1[static_cast<std::size_t>(i)], r.D2[i + 1]);
    for (int i = 0; i < 3; ++i) Show_Positive(b.Text6[static_cast<std::size_t>(i)], r.D2[i + 21]);
    for (int i = 0; i < 40; ++i) Show_Positive(b.Text4[static_cast<std::size_t>(i)], r.D3[i + 1]);
    for (int i = 0; i < 3; ++i) Show_Positive(b.Text7[static_cast<std::size_t>(i)], r.D3[i + 41]);
}

// Works from the boxes alone, writes the derived figures back into them and leaves amounts, crews
// and texts in the Global_Block for Ryohi_Save_Data.
double Ryohi_Compute(Global_Block& g, Ryohi_Boxes& b) {
    std::array<double, 4> days{};
    bool stay = false;
    for (int j = 0; j < Ryohi_Classes; ++j) {
        const double d =
            V(b.Text5[static_cast<std::size_t>(2 * j)]) + V(b.Text5[static_cast<std::size_t>(2 * j + 1)]);
        // Decided before the observation days are added, and one class above 5 puts all classes on
        // the stay rule. With 4 field days and 3 of observation the ordinary rule holds, though 7
        // days are paid.
        if (d > 5) stay = true;
        days[static_cast<std::size_t>(j)] = d;
        // Class 0 has no observation days; class 1 takes Text3(0) and (1), class 3 takes Text3(4)
        // and (5).
        if (j >= 1)
            days[static_cast<std::size_t>(j)] += V(b.Text3[static_cast<std::size_t>(2 * j - 2)]) +
                                                 V(b.Text3[static_cast<std::size_t>(2 * j - 1)]);
    }
    // Both sets are cleared because only the set of the chosen rule is filled again.
    for (std::string& label : b.Label3) label.clear();
    for (std::string& label : b.Label6) label.clear();
    for (int k = 0; k <= 6; ++k) g.Travel_Amount[k] = g.Travel_Crew[k] = 0;
    // Must come before the amounts, which read this figure from box 2 of each class.
    for (int j = 0; j < Ryohi_Classes; ++j) {
        b.Text1[static_cast<std::size_t>(5 * j + 2)] = b.Text2;
        b.Text4[static_cast<std::size_t>(10 * j + 2)] = b.Text2;
    }
    auto& crews = stay ? b.Text7 : b.Text6;
    for (int k = 0; k < 3; ++k) {
        const std::string& observed = b.Text3[static_cast<std::size_t>(k + 6)];
        crews[static_cast<std::size_t>(k)] = V(observed) > 0 ? observed : "1";
    }
    auto& labels = stay ? b.Label6 : b.Label3;
    for (int j = 0; j < Ryohi_Classes; ++j) {
        const double d = days[static_cast<std::size_t>(j)];
        if (!(d > 0)) continue;
        double amount;
        if (stay) {
            auto box = [&](int k) -> std::string& { return b.Text4[static_cast<std::size_t>(10 * j + k)]; };
            // Every tier box is written, so no day count of an earlier split stays behind.
            const Ryohi_Tiers tiers = Ryohi_Split(d);
            box(5) = Ryohi_Number(tiers.under_30);
            box(7) = Ryohi_Number(tiers.under_60);
            box(9) = Ryohi_Number(tiers.from_60);
            auto t = [&](int k) { return V(box(k)); };
            // Reads the tier days back from their boxes, so the amount agrees with what is shown.
            // For class 0 at the created rates, 35 days add 29 × 8752 + 6 × 7866 = 301004 to the
            // other terms.
            amount =
                calc::Floor_Cut(t(0) + t(1) * 2 + t(2) * 2 + t(3) + t(5) * t(4) + t(7) * t(6) + t(9) * t(8));
        } else {
            b.Text1[static_cast<std::size_t>(5 * j + 4)] = Ryohi_Number(d);
            auto u = [&](int k) { return V(b.Text1[static_cast<std::size_t>(5 * j + k)]); };
            // With a price of 40000, an allowance of 2095, 1500 in Text2 and 4 days at 9333 this
            // is 40000 + 4190 + 3000 + 37332 = 84522.
            amount = calc::Floor_Cut(u(0) + u(1) * 2 + u(2) * 2 + u(4) * u(3));
        }
        // The chief surveyor travels alone; the other classes by the crew of their rule.
        const double n = j == 0 ? 1 : V(crews[static_cast<std::size_t>(j - 1)]);
        // The crew multiplies the amount already cut for one person, so the order matters when
        // there is a fraction.
        amount = amount * n;
        labels[static_cast<std::size_t>(j)] = Ryohi_Number(amount);
        g.Travel_Amount[j + 1] = amount;
        g.Travel_Crew[j + 1] = n;
        const std::string text = stay ? Stay_Formula(b, j, n) : Ordinary_Formula(b, j, n);
        g.Travel_Text[j + 1] = "\"" + std::string(Formula_Labels[static_cast<std::size_t>(j)]) + text +
                               " = " + Ryohi_Fmt(amount) + "\"";
    }
    double total = 0;
    // Adds the labels as shown; a class without days has an empty one and counts as 0.
    for (int j = 0; j < Ryohi_Classes; ++j) total += V(labels[static_cast<std::size_t>(j)]);
    if (total > 0) labels[4] = Ryohi_Number(total);
    return total > 0 ? total : 0;
}

}  // namespace valkaro::soku
