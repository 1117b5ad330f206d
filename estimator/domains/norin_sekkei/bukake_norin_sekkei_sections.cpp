// The agricultural design sections: farm road planning, the three upland irrigation blocks and the two
// farmland consolidation blocks.
#include "estimator/domains/norin_sekkei/bukake_norin_sekkei_sections.h"

#include <cstdint>
#include <initializer_list>
#include <span>

#include "common/numbers.h"
#include "estimator/domains/norin_sekkei/bukake_norin_sekkei_henka.h"
#include "estimator/domains/norin_sekkei/norin_sekkei_names.h"

namespace valkaro::norin_sekkei {

namespace {

// A table file: the family prefix, the number without leading zeros, ".bug".
std::string Table_Name(std::string_view prefix, int number) {
    // The prefix may already end in the stage digit, and the number is appended directly:
    // "NORIN_SEKEA-0" with 7 gives "NORIN_SEKEA-07.bug".
    return std::string(prefix) + std::to_string(number) + ".bug";
}

// A set of step numbers (1 to 63) written as ranges.
struct Range {
    int from;
    int to;
};
using Step_Set = std::uint64_t;
// Bit k stands for step k. Both ends of a range are included, so {10, 14} sets bits 10 to 14, and
// ranges may overlap because the bits are OR-ed.
constexpr Step_Set Steps(std::initializer_list<Range> ranges) {
    Step_Set s = 0;
    for (const Range& r : ranges)
        for (int k = r.from; k <= r.to; ++k) s |= Step_Set{1} << k;
    return s;
}
// The bounds are tested before the shift, because shifting a 64-bit value by a negative count or
// by 64 and more is undefined.
constexpr bool In(Step_Set s, int k) {
    return k >= 0 && k < 64 && ((s >> k) & 1) != 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Farm road planning.

namespace {

// The stage (種類) a farm road is priced by, as its tables, its previous-stage design and its length factors
// all take it: 0 and 1 as chosen, and 実施設計 (2) for it chosen or left unchosen (any other value), whose
// tables it always read, so that the length and the previous stage are 実施設計's as well.
int Farm_Road_Stage(double stored) {
    return stored == 0 || stored == 1 ? static_cast<int>(stored) : 2;
}

}  // namespace

// Prices each ticked step with the road length as its quantity. The result tells the caller
// whether to advance the row number, and it depends on the ticks alone: a step ticked with length
// 0 still returns true.
bool Farm_Road(Norin_Frame& f, std::string_view row_name) {
    const auto& r = f.g.NSEKI_DOU;
    if (r.I1[1] != 1) return false;
    const bool stage_unchosen = r.D1[23] != 0 && r.D1[23] != 1 && r.D1[23] != 2;
    const int stage = Farm_Road_Stage(r.D1[23]);
    const bool short_family = stage == 0 || stage == 1;  // 18 tables: no special-conditions step
    const std::string_view prefix = stage == 0   ? "NORIN_SEKEA-0"
                                    : stage == 1 ? "NORIN_SEKEA-1"
                                                 : "NORIN_SEKEA-2";
    const bool detailed = stage > 1;
    const double length = r.D1[3];
    bool checked = false;
    for (int i = 1; i <= 19; ++i) {
        // The step ticks follow the three general values in the same array, so step 1 is D1[4] and
        // step 19 is D1[22], just before the stage in D1[23].
        if (r.D1[3 + i] != 1) continue;
        checked = true;
        if (short_family && i == 18) continue;
        // Leaving out step 18 closes the gap in the short family: steps 1 to 17 use tables 0 to 16
        // and step 19 uses table 17. The detailed stage uses tables 0 to 18 for steps 1 to 19.
        const int number = short_family && i == 19 ? 17 : i - 1;
        Norin_Entry e;
        e.table = Table_Name(prefix, number);
        e.qty = length;
        if (e.qty == 0) {
            // Nothing is priced, yet the table name and mode 0 are still left in Engine_Args, as
            // Price would leave them for a priced entry.
            f.Name_Table(e.table);
            continue;
        }
        e.row_name = row_name;
        e.title = Farm_Road_Steps[static_cast<std::size_t>(i - 1)];
        e.unit = "km";
        // The factor is the plain product of terrain, previous stage, lanes and length, with no
        // rounding here. Detailed stage, 丘陵地, previous design done, two lanes, step 1 at 3 km: 1.0
        // × 0.9 × 1.0 × (0.5 × 3 + 0.5) = 1.8. Each factor is also added as a correction line, so
        // the two must be kept in step.
        const Named_Rate terrain = Farm_Road_Terrain(r.D1[1]);
        e.factor = terrain.rate;
        e.corrections.Add("地形( " + std::string(terrain.name) + " )による補正＝", terrain.rate);
        if (stage == 2 && r.D1[24] == 1) {
            e.factor *= 0.9;
            e.corrections.Add("前段設計による補正＝", 0.9);
        }
        const Named_Rate lanes = Farm_Road_Lanes(r.D1[2]);
        e.factor *= lanes.rate;
        e.corrections.Add("車線数( " + std::string(lanes.name) + " )による補正＝", lanes.rate);
        const double by_length = Farm_Road_Length_Factor(i, detailed, length);
        e.factor *= by_length;
        e.corrections.Add("距離による補正＝", by_length);
        // A list left unchosen is taken as the entry its value reads as: the terrain 丘陵地, one lane, the
        // stage 実施設計.
        if (r.D1[1] < 0) e.unchosen.push_back({"地形", "「丘陵地=1.0」の補正"});
        if (r.D1[2] < 0) e.unchosen.push_back({"車線数", "「1車線 =0.9」の補正"});
        if (stage_unchosen) e.unchosen.push_back({"種類", "「実施設計」の歩掛と補正"});
        // Price copies this into Engine_Given_Flag. In the other sections it is set only for steps
        // with a factor of their own for area, length, sites or tap line; here every step has a
        // length factor.
        e.given = 1;
        f.Price(e);
    }
    return checked;
}

// ---------------------------------------------------------------------------------------------------------
// Upland irrigation.

namespace {

// Where the factors of an upland block apply, by step number.
struct Upland_Block {
    std::string_view prefix;
    std::span<const std::string_view> names;
    int condition;      // the check of condition 1; conditions 2 to 4 follow it
    Step_Set winding;   // condition 1: + 0.3
    Step_Set terraced;  // condition 2: + 0.1
    // A step number, not a set: each of the three steps has its own factor, taken from tap_factors
    // by the same position.
    int taps[3];        // condition 3: the first, second and third step
    double second_tap;  // the factor of the second
    Step_Set area;
    bool older_area;  // the older detailed list's area table
    Step_Set length;
    Step_Set sites;
    int whole_step;                   // the step whose unit is "一式" (0: none)
    std::string_view last_name = {};  // the last step's own name where the list shares the others'
};

// The condition checks start right after the last step: 29 to 32 here, 47 to 50 in the basic block
// and 26 to 29 in the older detailed one. The second tap factor is rounded to 0.67 here, where the
// other blocks use 0.667 and 2/3.
const Upland_Block Concept_Block = {
    "NORIN_SEKEB-0",
    Upland_Concept_Steps,
    29,
    Steps({{10, 14}}),
    Steps({{15, 20}}),
    {16, 17, 19},
    common::Int(2.0 / 3.0 * 100 + 0.5001) / 100,
    Steps({{1, 2}, {7, 7}, {9, 9}, {15, 20}, {27, 28}}),
    false,
    Steps({{10, 14}}),
    Steps({{21, 26}}),
    0,
};

// Step 20 lies inside the winding range but is left out of the length set, so it can take the +
// 0.3 while keeping the unit "一式" and no length factor.
const Upland_Block Basic_Block = {
    "NORIN_SEKEB-1",
    Upland_Basic_Steps,
    47,
    Steps({{17, 23}}),
    Steps({{24, 28}}),
    {25, 27, 29},
    0.667,
    Steps({{1, 2}, {12, 12}, {14, 14}, {16, 16}, {24, 29}, {36, 36}, {42, 43}, {46, 46}}),
    false,
    Steps({{17, 19}, {21, 23}}),
    Steps({{30, 35}}),
    20,
};

// Steps 12 and 13 are in both the winding and the terraced set, so with both conditions on they
// start from 1.0 + 0.3 + 0.1. In the other two blocks these sets do not meet.
const Upland_Block Older_Detailed_Block = {
    "NORIN_SEKEB-2",
    std::span<const std::string_view>(Upland_Detailed_Steps).first(25),
    26,
    Steps({{6, 13}}),
    Steps({{12, 17}}),
    {13, 15, 17},
    2.0 / 3.0,
    Steps({{1, 5}, {12, 17}, {24, 25}}),
    true,
    Steps({{6, 11}}),
    Steps({{18, 23}}),
    0,
    Upland_Detailed_Older_Last,
};

// The working state of one upland entry of the concept, basic and older detailed blocks: the additive
// increases first, then the multiplied factors, each rounded into c and written into the formula text.
struct Upland_Work {
    Norin_Entry& e;
    std::string text;
    std::string additions;  // "+0.3+0.1"

    // Rebuilds the text from the additions alone, so it must run before the first Multiply; a
    // later call would drop the products already written.
    void Add(Global_Block& g, const char* label, double rate) {
        e.factor += rate;
        e.corrections.Add(label, rate);
        additions += "+" + sekkei::Rate_Text(rate);
        text = "(1.0" + additions + ")";
        g.Multiply_Corrections = 0;
    }
    // Rounds the running factor to two decimals after each product, so the order of calls can
    // change the result. A winding step of 3 km: 1.3 × 2.69 = 3.497 becomes 3.50, with the text
    // "(1.0+0.3)×2.69".
    void Multiply(const char* label, double by) {
        e.factor = common::Int(e.factor * by * 100 + 0.5) / 100;
        e.corrections.Add(label, by);
        text = text.empty() ? sekkei::Rate_Text(by) : text + "×" + sekkei::Rate_Text(by);
        e.own_text = true;
    }
};

// The three arrays share the step number as index: sel holds the ticks and, behind them, the four
// conditions, val the quantities and val2 the typed corrections. Index 0 is not read. As in the
// farm road section, the result reports ticks, not priced entries.
bool Upland_Block_Run(Norin_Frame& f, std::string_view row_name, const Upland_Block& b,
                      const std::int16_t* sel, const double* val, const double* val2) {
    Global_Block& g = f.g;
    auto on = [&](int n) { return sel[n] == 1; };
    const bool winding = on(b.condition);
    const bool terraced = on(b.condition + 1);
    const bool taps = on(b.condition + 2);
    const bool no_automation = on(b.condition + 3);
    // The fourth condition only changes the third tap factor, from 0.6 to 0.9, and has no effect
    // unless the third condition is on.
    const double tap_factors[3] = {0.25, b.second_tap, no_automation ? 0.9 : 0.6};
    bool checked = false;
    const int steps = static_cast<int>(b.names.size());
    for (int k = 1; k <= steps; ++k) {
        if (!on(k)) continue;
        checked = true;
        Norin_Entry e;
        e.table = Table_Name(b.prefix, k - 1);
        e.qty = val[k];
        if (e.qty == 0) {
            f.Name_Table(e.table);
            continue;
        }
        e.row_name = row_name;
        e.title = k == steps && !b.last_name.empty() ? b.last_name : b.names[static_cast<std::size_t>(k - 1)];
        e.unit = k == b.whole_step ? "一式" : "地区";
        Upland_Work w{e, {}, {}};
        if (winding && In(b.winding, k)) w.Add(g, "山間地による補正＝", 0.3);
        if (terraced && In(b.terraced, k)) w.Add(g, "テラス畑・未整備による補正＝", 0.1);
        if (taps) {
            for (int t = 0; t < 3; ++t) {
                if (b.taps[t] != k) continue;
                w.Multiply("給水線までの作業による補正＝", tap_factors[t]);
                e.given = 1;
            }
        }
        if (In(b.area, k)) {
            // The area functions take hundreds of hectares. 300 ha gives u = 3 and the factor
            // 2.05, or 2.95 from the older list's table, whose last piece is steeper.
            const double u = e.qty / 100;
            w.Multiply("面積による補正＝",
                       b.older_area ? Upland_Older_Area_Factor(u) : Upland_Area_Factor(u));
            e.unit = "ha";
            e.given = 1;
        }
        // The area, length and site sets of a block share no step, so at most one of these
        // branches sets the unit and the volume factor.
        if (In(b.length, k)) {
            w.Multiply("距離による補正＝", Length_Factor(e.qty));
            e.unit = "km";
            e.given = 1;
        }
        if (In(b.sites, k)) {
            // The first site counts fully and each further one 0.8, so 4 sites give 3.4.
            w.Multiply("箇所数による補正＝", (e.qty - 1) * 0.8 + 1);
            e.unit = "箇所";
            e.given = 1;
        }
        // 1 means no correction and adds no line. It comes last, after the volume factors have
        // been rounded in.
        if (val2[k] != 1) w.Multiply("補正入力による補正＝", val2[k]);
        // With two or more corrections a closing line shows the whole formula and its result. It
        // must follow the last factor, because it copies the text and the factor as they stand.
        if (e.corrections.Count() >= 2) e.corrections.Add(w.text + " =", e.factor);
        f.Price(e);
        g.Engine_Given_Flag = 0;
    }
    return checked;
}

// The newer detailed list: position j's index (1 to 28) and the check that ticks it.
struct Upland_Position {
    // The index picks the name, table, quantity and typed correction. Only the tick can sit
    // elsewhere, which is why it is kept apart.
    int index;
    int check;
};
// Runs through the positions in display order: the three added ones get indexes 26 to 28, the
// others count on from 1 to 25. Slot 0 stays unused.
constexpr std::array<Upland_Position, 29> Upland_Positions = [] {
    std::array<Upland_Position, 29> map{};
    int next = 1;
    for (int j = 1; j <= 28; ++j) {
        int added = 0;
        for (int a = 0; a < 3; ++a)
            if (Upland_Added_Positions[static_cast<std::size_t>(a)] == j) added = 26 + a;
        if (added != 0) {
            // The + 4 steps over checks 26 to 29, which the older list reads as its conditions
            // from the same record; the added steps are therefore ticked by checks 30 to 32.
            map[static_cast<std::size_t>(j)] = {added, added + 4};
        } else {
            map[static_cast<std::size_t>(j)] = {next, next};
            ++next;
        }
    }
    return map;
}();
// Stops the build if the added positions move so that the last old step or the last added one gets
// another number, which would read the wrong stored values.
static_assert(Upland_Positions[27].index == 25 && Upland_Positions[28].check == 32);

// These sets hold positions, not indexes, and are tested with j. Position 27, the "照査" step with
// index 25, is in none of them and so keeps its unit "式".
constexpr Step_Set Newer_Area = Steps({{1, 6}, {14, 19}, {26, 26}, {28, 28}});
constexpr Step_Set Newer_Length = Steps({{7, 13}});
constexpr Step_Set Newer_Sites = Steps({{20, 25}});
constexpr int Newer_Check_Index = 25;  // "照査": one 式, whatever the quantity

bool Upland_Newer_Detailed(Norin_Frame& f, std::string_view row_name) {
    Global_Block& g = f.g;
    const auto& r = g.NSEKI_KANGAI21;
    bool checked = false;
    for (int j = 1; j <= 28; ++j) {
        const Upland_Position p = Upland_Positions[static_cast<std::size_t>(j)];
        if (r.I1[p.check] != 1) continue;
        checked = true;
        Norin_Entry e;
        e.table = Table_Name("NORIN_SEKEB-2", p.index - 1);
        e.qty = p.index == Newer_Check_Index ? 1.0 : r.D1[p.index];
        if (e.qty == 0) {
            f.Name_Table(e.table);
            continue;
        }
        // An upland block that used an addition leaves this flag at 0, so it is set again for each
        // entry, whose corrections here are all products.
        g.Multiply_Corrections = 1;
        e.row_name = row_name;
        e.title = Upland_Detailed_Steps[static_cast<std::size_t>(p.index - 1)];
        e.unit = p.index == Newer_Check_Index ? "式" : "地区";
        if (In(Newer_Area, j)) {
            // Whole hectares, expressed in tens: 25 ha gives a = 2.5 and the factor 0.4 × 2.5 +
            // 0.6 = 1.6. Only the factor uses the rounded value; the entry keeps the typed
            // quantity.
            const double a = common::Int(e.qty + 0.50001) / 10;
            e.Multiply("面積による補正＝", 0.4 * a + 0.6);
            e.unit = "ha";
            e.given = 1;
        }
        if (In(Newer_Length, j)) {
            // Rounded to 0.1 km first: 2.34 km counts as 2.3 and gives 1.3 × 0.6 + 1 = 1.78.
            const double l = common::Int(e.qty * 10 + 0.50001) / 10;
            e.Multiply("距離による補正＝", (l - 1) * 0.6 + 1);
            e.unit = "km";
            e.given = 1;
        }
        if (In(Newer_Sites, j)) {
            e.Multiply("箇所数による補正＝", (e.qty - 1) * 0.7 + 1);
            e.unit = "箇所";
            e.given = 1;
        }
        const double user = r.D2[p.index];
        if (user != 1) e.Multiply("補正入力による補正＝", user);
        f.Price(e);
        g.Engine_Given_Flag = 0;
    }
    g.Multiply_Corrections = 0;
    return checked;
}

}  // namespace

bool Upland_Concept(Norin_Frame& f, std::string_view row_name) {
    const auto& r = f.g.NSEKI_KANGAI_1;
    return Upland_Block_Run(f, row_name, Concept_Block, r.I1.data(), r.D1.data(), r.D2.data());
}

bool Upland_Basic(Norin_Frame& f, std::string_view row_name) {
    const auto& r = f.g.NSEKI_KANGAI11;
    return Upland_Block_Run(f, row_name, Basic_Block, r.I1.data(), r.D1.data(), r.D2.data());
}

bool Upland_Detailed(Norin_Frame& f, std::string_view row_name) {
    // Both lists read the same stored record, so this option decides what checks 26 to 29 mean and
    // which steps can be priced.
    if (f.g.Initial_Settings.Option(3) >= 2) return Upland_Newer_Detailed(f, row_name);
    const auto& r = f.g.NSEKI_KANGAI21;
    return Upland_Block_Run(f, row_name, Older_Detailed_Block, r.I1.data(), r.D1.data(), r.D2.data());
}

// ---------------------------------------------------------------------------------------------------------
// Farmland consolidation.

bool Consolidation_Basic(Norin_Frame& f, std::string_view row_name) {
    Global_Block& g = f.g;
    const auto& r = g.NSEKI_HOJYOU;
    const bool cast_in_place = r.D1[55] == 1;
    const bool precast = r.D1[56] == 1;
    bool checked = false;
    for (int k = 1; k <= static_cast<int>(Consolidation_Basic_Steps.size()); ++k) {
        // Set before the tick is tested, so the flag is back at 1 after this loop even if nothing
        // is ticked.
        g.Multiply_Corrections = 1;
        if (r.I1[k] != 1) continue;
        checked = true;
        const Basic_Step& step = Consolidation_Basic_Steps[static_cast<std::size_t>(k - 1)];
        Norin_Entry e;
        e.table = Table_Name("NORIN_SEKED-0", k - 1);
        e.qty = r.D1[k];
        if (e.qty == 0) {
            f.Name_Table(e.table);
            continue;
        }
        e.row_name = row_name;
        e.title = step.name;
        e.unit = "地区";
        switch (step.volume) {
            case Volume::Bridge_Sites:
                // Both options on: the precast products alone, so that the text shows what is priced.
                if (precast) {
                    e.Multiply("二次製品による補正＝", 0.3);
                } else if (cast_in_place) {
                    e.Multiply("現場宇打ちコンクリートによる補正＝", 0.6);
                }
                // A bridge step also needs the site factor, unit and given flag below. Three sites
                // with precast products take the corrections 0.3 and (3 − 1) × 0.8 + 1 = 2.6.
                [[fallthrough]];
            case Volume::Sites:
                e.Multiply("箇所数による補正＝", (e.qty - 1) * 0.8 + 1);
                e.unit = "箇所";
                e.given = 1;
                break;
            case Volume::Area:
                // Area steps take two corrections: 200 ha on a slope of 1/30 gives 2.1 for the
                // area and 1.1 for the terrain. The slope is one value for the whole section, not
                // one per step.
                e.Multiply("面積による補正＝", Consolidation_Area_Factor(e.qty / 100));
                e.Multiply("地形による補正＝", Consolidation_Terrain_Factor(r.D1[54]));
                e.unit = "ha";
                e.given = 1;
                break;
            case Volume::Length:
                e.Multiply("距離による補正＝", Length_Factor(e.qty));
                e.unit = "km";
                e.given = 1;
                break;
            case Volume::None:
                break;
        }
        if (r.D2[k] != 1) e.Multiply("補正入力による補正＝", r.D2[k]);
        f.Price(e);
    }
    return checked;
}

namespace {

// A detailed consolidation position's step: main step k (check Sel(k), quantity Val(k), correction Val2(k),
// table k − 1) or further step n (Sel(33 + n), Val(36 + n), Val2(33 + n), table 32 + n).
struct Detailed_Step {
    int check;
    int qty;
    int correction;
    int table;
};
// Main and further steps are counted separately in display order. The first further step gets
// check 34, quantity 37, correction 34 and table 33: quantities lie three places beyond the
// checks, while table numbers run on without a gap.
constexpr std::array<Detailed_Step, 42> Detailed_Steps = [] {
    std::array<Detailed_Step, 42> map{};
    int main = 0, further = 0;
    for (int j = 1; j <= 41; ++j) {
        bool is_further = false;
        for (int p : Consolidation_Further_Positions) is_further = is_further || p == j;
        if (is_further) {
            ++further;
            map[static_cast<std::size_t>(j)] = {33 + further, 36 + further, 33 + further, 32 + further};
        } else {
            ++main;
            map[static_cast<std::size_t>(j)] = {main, main, main, main - 1};
        }
    }
    return map;
}();
// Pins the split into 33 main steps, with tables 0 to 32, and 8 further ones, with tables 33 to
// 40. Moving a further position past one of these slots stops the build.
static_assert(Detailed_Steps[40].table == 32 && Detailed_Steps[41].table == 40 &&
              Detailed_Steps[39].check == 32);

}  // namespace

bool Consolidation_Detailed(Norin_Frame& f, std::string_view row_name) {
    Global_Block& g = f.g;
    // Below option 2 the section returns false at once, so it takes no row whatever is ticked.
    if (g.Initial_Settings.Option(3) < 2) return false;
    const auto& r = g.NSEKI_HOJYOU1_2;
    bool checked = false;
    for (int j = 1; j <= 41; ++j) {
        g.Multiply_Corrections = 1;
        const Detailed_Step& s = Detailed_Steps[static_cast<std::size_t>(j)];
        if (r.I1[s.check] != 1) continue;
        checked = true;
        // The position list counts from 0 but Detailed_Steps from 1, hence the − 1 here and not
        // above.
        const Detailed_Position& p = Consolidation_Detailed_Positions[static_cast<std::size_t>(j - 1)];
        Norin_Entry e;
        e.table = Table_Name("NORIN_SEKED-1", s.table);
        // The check position is priced as one "式" whatever quantity is stored, so it can never be
        // skipped as empty.
        e.qty = j == Consolidation_Check_Position ? 1.0 : r.D1[s.qty];
        if (e.qty == 0) {
            f.Name_Table(e.table);
            continue;
        }
        e.row_name = row_name;
        e.title = p.name;
        e.unit = "式";
        switch (p.volume) {
            case Volume::Area: {
                // The area in units of 30 ha, rounded to one decimal: 100 ha gives 3.3. Slope and
                // offset come from the position's own row.
                const double a = common::Int(e.qty / 30 * 10 + 0.50001) / 10;
                e.Multiply("面積による補正＝", p.slope * a + p.offset);
                e.unit = "ha";
                e.given = 1;
                break;
            }
            case Volume::Length: {
                const double l = common::Int(e.qty * 10 + 0.50001) / 10;
                e.Multiply("距離による補正＝", (l - 1) * 0.6 + 1);
                e.unit = "km";
                e.given = 1;
                break;
            }
            case Volume::Sites:
            case Volume::Bridge_Sites:
                // Each further site counts 0.6 here, against 0.8 in the basic design, so 4 sites
                // give 2.8. Bridges get no concrete correction at this stage.
                e.Multiply("箇所数による補正＝", (e.qty - 1) * 0.6 + 1);
                e.unit = "箇所";
                e.given = 1;
                break;
            case Volume::None:
                break;
        }
        // The typed correction has its own index, which for further steps differs from that of the
        // quantity; using s.qty here would read another step's value.
        const double user = r.D2[s.correction];
        if (user != 1) e.Multiply("補正入力による補正＝", user);
        f.Price(e);
    }
    return checked;
}

}  // namespace valkaro::norin_sekkei
