// Sekkei_Generate: roads, intersections, rest facilities, footways and other road items, then
// Sekkei_Generate2, then slopes, foundations, rockfall fences, avalanche facilities and the bridge items.
#include "estimator/domains/sekkei/bukake_sekkei_main.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "common/numbers.h"
#include "common/paths.h"
#include "estimator/calc/engine_support.h"
#include "estimator/calc/entry_check.h"
#include "estimator/calc/item_counter.h"
#include "estimator/calc/sekkei_buka_calc.h"
#include "estimator/domains/sekkei/bukake_sekkei_henka.h"
#include "estimator/domains/sekkei/sekkei_entry.h"
#include "estimator/domains/sekkei/sekkei_sections.h"
#include "estimator/tables/labour_table_file.h"

namespace valkaro::sekkei {

namespace {

using common::CInt;

// Exact match with 1: a switch holding 0, a negative unchosen mark or another list position counts
// as off.
bool On(double v) {
    return v == 1;
}

// Road design: value n of line 1 or 2 of an item (line 2 holds value 77 + n in the second run).
double Road_Value(const Global_Block& g, int line, int n) {
    return line == 1 ? g.SEKI_DOU_1.D1[n] : g.SEKI_DOU_1.D2[n];
}

// Intersections: values 1-12 in the first run, 13-22 in the second.
double Kosa_Value(const Global_Block& g, int n) {
    // Value 12 is D1[12], value 13 is D2[1] and value 22 is D2[10], so callers can number straight
    // on across the two runs.
    return n <= 12 ? g.SEKI_KOSA_1.D1[n] : g.SEKI_KOSA_1.D2[n - 12];
}

// One instance serves one run. The section methods take their input from g_, fill an Entry and
// hand it to f_, and they talk to the engine through switches in g_ such as Engine_Given_Flag and
// Multiply_Corrections. A switch that a section leaves set reaches the next entry priced, so a
// section that raises one also lowers it again.
class Generator {
  public:
    Generator(Global_Block& g, Sekkei_Engine& engine) : f_(g, engine), g_(g) {}

    void Run();

  private:
    void Road();
    void Intersections();
    void Rest_Facilities();
    void Footway();
    void Other_Road_Items();
    void Slopes();
    void Foundations();
    void Rockfall_Fences();
    void Avalanche_Facilities();
    void Bridge_Preliminary();
    void Bridge_Detailed();
    void Superstructure();
    void Abutments();
    // A meetings entry (mode 5) when its switch is on and its count above 0; outside the item loop.
    void Meetings(std::string_view row_name, const Section_Item& item, bool on, double count);

    Design_Frame f_;
    Global_Block& g_;
};

void Generator::Meetings(std::string_view row_name, const Section_Item& item, bool on, double count) {
    if (!on || !calc::Quantity_Given(count)) return;
    f_.Price(Start_Entry(f_, row_name, item, count));
}

// Section 1: each ticked road item is priced once per line, each line a full step of its own.
void Generator::Road() {
    const auto& r = g_.SEKI_DOU_1;
    bool ticked = false;
    for (const Road_Item& item : Road_Items) {
        if (r.I1[item.base.gate] != 1) continue;
        // Set before the quantities are looked at, so an item that is ticked but has no quantity
        // on either line still moves the row on at the end.
        ticked = true;
        const Road_Kind_Rule& kind = Road_Kinds[static_cast<std::size_t>(item.kind)];
        for (int line = 1; line <= 2; ++line) {
            auto value = [&](int n) { return Road_Value(g_, line, n); };
            const double qty = value(item.base.qty);
            if (qty == 0) continue;
            Entry e = Start_Entry(f_, Road_Row_Name, item.base, qty);
            // Rates are added to 1, not multiplied: a terrain rate of 0.1 and a lanes rate of 0.2
            // give 1.3, not 1.32.
            double factor = 1;
            // A class left unchosen takes the last rate of its table, as its last entry gives it: said.
            auto unchosen = [&](const Henka& h, std::string_view list,
                                std::span<const std::string_view> entries) {
                // Both lines can leave the same list unchosen, so the line number goes into the
                // list's name to tell the two notes apart.
                if (!h.listed)
                    e.unchosen.push_back({std::string(list) + "（" + std::to_string(line) + "行目）",
                                          calc::Rate_Of_Entry(entries.back(), h.rate)});
            };
            const Henka terrain = kind.terrain(CInt(value(item.terrain)));
            factor += terrain.rate;
            e.corrections.Add("地形( " + std::string(terrain.label) + " )による補正＝", terrain.rate);
            unchosen(terrain, "地形", kind.terrain_list);
            // Terrain applies to each kind of road item, the number of lanes only where the kind
            // supplies a rule for it; without this test an empty rule would be called.
            if (kind.lanes) {
                const Henka lanes = kind.lanes(CInt(value(item.lanes)));
                factor += lanes.rate;
                e.corrections.Add("車線数( " + std::string(lanes.label) + " )による補正＝", lanes.rate);
                unchosen(lanes, "車線数", kind.lanes_list);
            }
            // Switch s of the item sits at value first_switch + s, and the same s picks both its
            // rate and its label. The three must therefore keep one order.
            for (std::size_t s = 0; s < kind.switch_rates.size(); ++s) {
                if (!On(value(item.first_switch + static_cast<int>(s)))) continue;
                factor += kind.switch_rates[s];
                e.corrections.Add(std::string(Road_Switch_Labels[s]), kind.switch_rates[s]);
            }
            e.factor = factor;
            f_.Price(e);
        }
    }
    if (ticked) f_.Next_Row();
}

// Section 2.
void Generator::Intersections() {
    const auto& r = g_.SEKI_KOSA_1;
    const bool ticked = Walk_Section(
        f_, Intersection_Section, [&](int sel) { return r.I1[sel] == 1; },
        [&](int n) { return Kosa_Value(g_, n); },
        [&](int h, Entry& e) {
            // Only selections 4 and 5 know the half-ramp switch, value 8, which they share. The
            // 0.85 replaces the factor instead of being added to 1, hence the entry's own formula.
            if ((h == 4 || h == 5) && On(Kosa_Value(g_, 8))) {
                e.factor = 0.85;
                e.corrections.Add("ハーフランプ型による補正＝", 0.85);
                e.own_formula = true;
            }
            // The switch follows the selection's number: selection 4 reads value 16, which is
            // D2[4]. When it is on, the two named rows are left out of the entry.
            if (On(Kosa_Value(g_, 12 + h))) e.omitted = {"設計計画", "現地踏査"};
            f_.Price(e);
        });
    if (ticked) f_.Next_Row();
}

// Section 3.
void Generator::Rest_Facilities() {
    const auto& r = g_.SEKI_KYUKEI;
    const bool ticked = Walk_Section(
        f_, Rest_Facility_Section, [&](int sel) { return r.I1[sel] == 1; }, [&](int n) { return r.D1[n]; },
        [&](int o, Entry& e) {
            // The terrain sits in the odd values: item 1 reads value 1, item 3 reads value 5.
            const int terrain = CInt(r.D1[2 * o - 1]);
            // A terrain left unchosen adds nothing, as "平地" and "丘陵地" do.
            if (terrain < 0)
                e.unchosen.push_back({"地形", calc::Rate_Of_Entry(Rest_Area_Terrain_List[0], 0)});
            // Positions 0 and 1 add nothing and are not listed; 2 adds 0.15 and a higher position
            // 0.30, so a factor of 1 becomes 1.15 or 1.30.
            if (terrain > 1) {
                const double rate = terrain == 2 ? 0.15 : 0.30;
                e.factor += rate;
                e.corrections.Add("地形による補正＝", rate);
            }
            f_.Price(e);
        });
    if (ticked) f_.Next_Row();
}

// Section 4: the footway design and, outside the item loop, its meetings.
void Generator::Footway() {
    const auto& r = g_.SEKI_HODO;
    // The walk's result is not kept, because it knows nothing of the meetings entry. The two
    // switches are tested directly below, so meetings ticked alone still move the row on.
    Walk_Section(
        f_, Footway_Section, [&](int sel) { return r.I1[sel] == 1; }, [&](int n) { return r.D1[n]; },
        [&](int, Entry& e) { f_.Price(e); });
    Meetings(Footway_Section.row_name, Footway_Meetings, r.I1[2] == 1, r.D1[2]);
    if (r.I1[1] == 1 || r.I1[2] == 1) f_.Next_Row();
}

// Section 5.
void Generator::Other_Road_Items() {
    const auto& r = g_.SEKI_SONO;
    const bool ticked = Walk_Section(
        f_, Other_Road_Section, [&](int sel) { return r.I1[sel] == 1; }, [&](int n) { return r.D1[n]; },
        [&](int, Entry& e) { f_.Price(e); });
    if (ticked) f_.Next_Row();
}

// Section 7.
void Generator::Slopes() {
    const auto& r = g_.SEKI_NORI;
    auto v = [&](int n) { return r.D1[n]; };
    const bool ticked = Walk_Section(
        f_, Slope_Section, [&](int sel) { return r.I1[sel] == 1; }, v,
        [&](int w, Entry& e) {
            // The rank switches of items 1 to 3 are values 16, 17 and 18.
            e.rank = f_.Rank(On(v(15 + w)) ? 2 : 1);
            if (w == 1 && On(v(2))) e.omitted.push_back("基礎工検討");
            // The site survey is left out of the design entry in every case; where it is wanted it
            // is priced below as an entry of its own, so it is not counted twice.
            e.omitted.push_back("現地踏査");
            if (w == 1 && On(v(4))) e.omitted.push_back("協議資料の作成");
            if (w == 1 && On(v(5))) e.mode = 8;
            // The cut carries the item's number, 2 or 3, which differs between the two items
            // although the meaning of their switches runs parallel.
            if (w == 2 && On(v(9))) e.design_calc_cut = 2;
            if (w == 3 && On(v(14))) e.design_calc_cut = 3;
            const int base = 5 * w - 5;  // item 2: values 8-10, item 3: values 13-15
            // The factor becomes 0.9 while the list shows the difference, -0.1. This must come
            // before the area surcharge, which is added to what stands here: both together give
            // 0.9 + 0.2 = 1.1.
            if (w >= 2 && On(v(base + 3))) {
                e.factor = 0.9;
                e.corrections.Add("予備設計済みよる補正＝", -0.1);
            }
            // An area left unchosen adds nothing, as "1000m2未満" does.
            if (w >= 2 && CInt(v(base + 5)) < 0)
                e.unchosen.push_back({"１断面あたり面積", calc::Rate_Of_Entry(Slope_Area_List[0], 0)});
            if (w >= 2 && On(v(base + 5))) {
                e.factor += 0.2;
                e.corrections.Add("断面面積による補正＝", 0.2);
            }
            if (w >= 2) {
                // Sections past the first count 0.7: four sections give 1 + 3 × 0.7 = 3.1. With
                // one section or none typed the quantity stays as the walk set it.
                const double sections = v(17 + w);
                if (sections > 1) e.qty = 1 + (sections - 1) * 0.7;
            }
            f_.Price(e);
            // The survey switch is value 3 for item 1, 7 for item 2 and 12 for item 3.
            const int survey = w == 1 ? 3 : base + 2;
            if (On(v(survey))) {
                const Section_Item& item = Slope_Surveys[static_cast<std::size_t>(w - 1)];
                // Takes e.qty as it stands after the reduction, so four sections are surveyed as
                // 3.1, the same as they are designed. It has to follow the design entry's own
                // pricing.
                f_.Price(Start_Entry(f_, Slope_Section.row_name, item, e.qty));
                g_.Engine_Given_Flag = 0;
            }
        });
    if (ticked) f_.Next_Row();
}

// Section 8.
void Generator::Foundations() {
    const auto& r = g_.SEKI_KISO;
    const bool ticked = Walk_Section(
        f_, Foundation_Section, [&](int sel) { return r.I1[sel] == 1; }, [&](int n) { return r.D1[n]; },
        [&](int t, Entry& e) {
            // Similar structures are added at 0.8 each: for item 1, value 2 is the switch and
            // value 3 the number, so a quantity of 1 with two similar ones becomes 1 + 0.8 × 2 =
            // 2.6.
            if (On(r.D1[3 * t - 1])) e.qty += 0.8 * r.D1[3 * t];
            f_.Price(e);
            g_.Engine_Given_Flag = 0;
        });
    if (ticked) f_.Next_Row();
}

// Section 9: the rates show as a product while this section runs.
void Generator::Rockfall_Fences() {
    const auto& r = g_.SEKI_RAKU1;
    auto v = [&](int n) { return r.D1[n]; };
    // Must be taken back after the walk, since the avalanche section that follows, reading the
    // same record, adds its area rate instead of multiplying it.
    g_.Multiply_Corrections = 1;
    const bool ticked = Walk_Section(
        f_, Rockfall_Section, [&](int sel) { return r.I1[sel] == 1; }, v,
        [&](int o, Entry& e) {
            // An item owns 21 values and is read backwards from the end of its block: item 1 has
            // its length at value 2, its similar switch at 5 and its sections at 6; item 2 has
            // them at 23, 26 and 27.
            const int b = 21 * o;
            if (On(v(b - 16))) {
                e.factor = 0.45;
                e.corrections.Add("類似構造物による補正＝", 0.45);
            }
            // The same weighting as for slopes: three sections become 1 + 2 × 0.7 = 2.4.
            const double sections = v(b - 15);
            if (sections > 1) e.qty = 1 + (sections - 1) * 0.7;
            const double length = v(b - 19);
            // The line passes through 1.00 at 100, so the factor starts without a jump. A length
            // of 200 gives 200 × 0.0002 + 0.98 = 1.02, and after the similar-structure factor 0.45
            // × 1.02 = 0.459.
            if (length > 100) {
                const double rate = calc::Step_Round(length * 0.0002 + 0.98, 100, 0.5001);
                g_.Engine_Given_Flag = 1;
                e.factor *= rate;
                e.corrections.Add("延長による補正＝", rate);
            }
            e.omitted = {"現地踏査", "仮設設計"};
            f_.Price(e);
            // The extra entries see the given flag that the length left.
            for (const Rockfall_Extra& extra : Rockfall_Extras) {
                if (!On(v(b - extra.switch_back))) continue;
                // Extras have a fixed quantity of 1 and a fresh entry, so the factor, corrections
                // and reduced quantity of the fence do not carry over to them.
                f_.Price(Start_Entry(f_, Rockfall_Section.row_name, extra.item, 1));
                // Lowered after the first ticked extra, so of several extras only that one is
                // priced with the flag the length raised.
                g_.Engine_Given_Flag = 0;
            }
            g_.Engine_Given_Flag = 0;
        });
    g_.Multiply_Corrections = 0;
    if (ticked) f_.Next_Row();
}

// Section 10: the entry carries its own formula of the calculation, types and area factors.
void Generator::Avalanche_Facilities() {
    const auto& r = g_.SEKI_RAKU1;
    auto v = [&](int n) { return r.D1[n]; };
    const bool ticked = Walk_Section(
        f_, Avalanche_Section, [&](int sel) { return r.I1[sel] == 1; }, v,
        [&](int t, Entry& e) {
            // Item t reads values 5t + 3 to 5t + 6: for item 1 the area is value 8, the survey
            // switch 9, the layout-plan switch 10 and the no-calculation switch 11; for item 3
            // they are 18 to 21.
            const int b = 5 * t;
            // Grows in step with e.factor: a change to one of the steps below has to be made to
            // the text as well, or the printed formula no longer yields the printed result.
            std::string formula;
            if (On(v(b + 6))) {
                e.factor = 0.7;
                e.corrections.Add("設計計算なしによる補正＝", 0.7);
                formula = Rate_Text(0.7);
            } else {
                g_.Engine_Given_Flag = 1;
                // With design calculation the types past the first count 0.7, so three types
                // become 2.4. Without it the number stays whole and it is the 0.7 above that
                // lowers the factor: 0.7 × 3 = 2.1.
                e.qty = 1 + (e.qty - 1) * 0.7;
            }
            if (e.qty > 1) {
                e.corrections.Add("タイプ数による補正＝", e.qty);
                e.factor *= e.qty;
                formula += "×" + Rate_Text(e.qty);
            }
            // Comes after the products because the area rate is added: 0.7 for one type without
            // calculation and a rate of 0.3 give 1.0.
            const double area = v(b + 3);
            if (area > 1000) {
                // Item 3 follows the natural logarithm of the area, in whole hundredths. For 1500
                // it is 29.566 × 7.3132 - 204.23 = 11.99, cut to 12 after the adder, thus 0.12.
                // The curve is about 0 at 1000, where it sets in; the other items take a flat 0.3.
                const double rate =
                    t == 3 ? calc::Floor_Cut(29.566 * std::log(area) - 204.23 + 0.5001) / 100 : 0.3;
                e.factor += rate;
                g_.Engine_Given_Flag = 1;
                e.corrections.Add("面積による補正＝", rate);
                formula += "+" + Rate_Text(rate);
            }
            // Added last, when the text is complete: the formula itself is the label and the
            // factor the figure beside it.
            e.corrections.Add(formula + "=", e.factor);
            e.own_formula = true;
            if (On(v(b + 5))) e.omitted = {"施設配置計画"};
            f_.Price(e);
            if (On(v(b + 4))) {
                f_.Price(Start_Entry(f_, Avalanche_Section.row_name,
                                     Avalanche_Surveys[static_cast<std::size_t>(t - 1)], 1));
            }
            g_.Engine_Given_Flag = 0;
        });
    if (ticked) f_.Next_Row();
}

// Section 11: the bridge-length factor of the preliminary design replaces 1.
void Generator::Bridge_Preliminary() {
    const auto& r = g_.SEKI_YOBIKYODAI1;
    Walk_Section(
        f_, Bridge_Preliminary_Section, [&](int sel) { return r.I1[sel] == 1; },
        [&](int n) { return r.D1[n]; },
        [&](int t, Entry& e) {
            if (t == 1) {
                // The length is made a whole number first, and the limits 25 and 300 are tested on
                // the rounded figure. A length of 100 gives (85.3 + 36.025) / 100 = 1.21325. Both
                // lines yield 2.91925 at 300, so the factor does not jump there; up to 25 it stays
                // at 0.574.
                const double length = common::Round_Half_Even(r.D1[2]);
                double factor = 0.574;
                if (length >= 300) {
                    factor = (0.082 * length + 267.325) / 100;
                } else if (length > 25) {
                    factor = (0.853 * length + 36.025) / 100;
                }
                // Added after the length rule, so the 0.1 is the same for a short and a long
                // bridge.
                if (r.I1[6] == 1) factor += 0.1;
                e.factor = factor;
            }
            f_.Price(e);
        });
    Meetings(Bridge_Preliminary_Section.row_name, Bridge_Preliminary_Meetings, r.I1[5] == 1, r.D1[4]);
    // Looks at switches 1 to 6, which takes in the meetings (5) and the surcharge switch (6),
    // neither of which the walk's result would have to cover.
    if (std::any_of(r.I1.begin() + 1, r.I1.begin() + 7, [](std::int16_t s) { return s == 1; })) f_.Next_Row();
}

// Section 12: its items are ticked by switch values. "１)詳細設計" and its bridge count have no table of
// their own: they are priced through the items, and a count with none of them ticked prices nothing.
void Generator::Bridge_Detailed() {
    const auto& r = g_.SEKI_YOBIKYODAI1;
    const bool meetings = On(r.D1[9]) && calc::Quantity_Given(r.D1[11]);
    // A priced meetings entry counts as an item here, so the note is left only when the heading
    // has a bridge count and nothing would carry it.
    if (On(r.D1[5]) && calc::Quantity_Given(r.D1[10]) && !meetings &&
        std::none_of(Bridge_Detailed_Section.items.begin(), Bridge_Detailed_Section.items.end(),
                     [&](const Section_Item& item) { return On(r.D1[item.gate]); }))
        calc::Note_Heading_Without_Items(
            g_,
            "設計業務 橋梁詳細設計（橋数 " + common::Plain_Number_Text(r.D1[10]) +
                "）: 座標計算・施工計画・現地踏査・設計協議などの項目が選ばれていません",
            f_.form);
    Walk_Section(
        f_, Bridge_Detailed_Section, [&](int n) { return On(r.D1[n]); }, [&](int n) { return r.D1[n]; },
        [&](int, Entry& e) { f_.Price(e); });
    Meetings(Bridge_Detailed_Section.row_name, Bridge_Detailed_Meetings, On(r.D1[9]), r.D1[11]);
    // Values 6 to 9, 12 and 13 are switches, 9 being the meetings. The loop stops at the first one
    // that is on, so the row moves once however many are ticked.
    for (int n : {6, 7, 8, 9, 12, 13}) {
        if (On(r.D1[n])) {
            f_.Next_Row();
            break;
        }
    }
}

// Section 13: up to three sub-entries per bridge (the bridge, then its similar structures), each with the
// bridge-length factor from its own labour table and a formula of its own.
void Generator::Superstructure() {
    const auto& r = g_.SEKI_KJYOUBU;
    bool ticked = false;
    for (int u = 1; u <= 5; ++u) {
        if (r.I1[u] != 1) continue;
        ticked = true;
        // A bridge owns 17 values, counted back from its last: v(16) is value 1 for bridge 1 and
        // value 18 for bridge 2.
        auto v = [&](int back) { return r.D1[17 * u - back]; };
        for (int s = 1; s <= 3; ++s) {
            // Leaves the loop instead of skipping, so a second similar structure is priced only
            // when the first is present and has a length.
            if ((s == 2 && v(7) == 0) || (s == 3 && v(6) == 0)) break;
            const double length = s == 1 ? v(14) : s == 2 ? v(5) : v(4);
            if (length == 0) break;
            const bool steel = v(16) != 0;
            const int type = CInt(v(15));
            const std::string table = Superstructure_Table(steel, type);
            // The three sub-entries share kind and type, so without a table the whole rest of this
            // bridge is given up after one note.
            if (table.empty()) {
                calc::Note_Unpriced_Entry(g_, Superstructure_Unpriced(u, steel, type));
                break;
            }
            const std::string title =
                std::string(Superstructure_Type_Name(steel, type)) + (s > 1 ? " 類似構造物" : "");
            // The entry is read of its table before it is filled in: a table that cannot be read names this
            // bridge as what it leaves out.
            Calc_Item_Record& named = g_.Calc_Item;
            named.Domain_Name = "設計業務";
            named.Row_Name = Superstructure_Row_Name;
            named.Sheet_Title = title;
            // A kind left unchosen is taken for the steel kind, whose tables it is read from.
            std::vector<calc::Unchosen_List> unchosen;
            if (CInt(v(16)) < 0)
                unchosen.push_back({"種別", "「" + std::string(Superstructure_Kind_List[1]) + "」", true});
            calc::Note_Unchosen_Lists(g_, f_.form, unchosen);
            const Length_Coefficients coefficients = f_.engine.Read_Length_Coefficients(g_, table);
            // The lists were put there only for a note about the table; left in place they would
            // cling to whatever is noted next. The entry keeps its own copy.
            named.Unchosen_Lists.clear();
            if (!coefficients.ok) continue;
            Entry e;
            e.unchosen = std::move(unchosen);
            e.row_name = Superstructure_Row_Name;
            e.title = title;
            e.table = table;
            e.qty = 1;
            e.unit = "橋";
            e.rank = f_.Rank(Superstructure_Rank(steel, type));
            Corrections& list = e.corrections;
            // Starts at 0, not 1: the length rate from the table is the body of the factor, and
            // the other rates are added to it.
            double factor = 0;
            // A change position without a rate of its own is still listed, with 0.
            if (On(v(9))) {
                const int change = CInt(v(8));
                const double rate = change == 2   ? -0.1
                                    : change == 4 ? 0.05
                                    : change == 5 ? 0.2
                                    : change == 6 ? 0.25
                                                  : 0;
                factor += rate;
                list.Add("径間変化による補正＝", rate);
            }
            if (v(3) == 0) {
                // The coefficients yield a percentage, kept to one decimal. With g1 = 0.5 and g2 =
                // 80 a length of 50 gives 105.0, thus 1.05.
                const double rate =
                    calc::Step_Round(length * coefficients.g1 + coefficients.g2, 10, 0.50001) / 100;
                factor += rate;
                list.Add("橋長補正による補正＝", rate);
            } else {
                factor = 1;
            }
            if (On(v(13))) {
                factor += 0.05;
                list.Add("予備設計なしによる補正＝", 0.05);
            }
            // One plan shape at most counts, in this order: curved before flared before skewed.
            if (On(v(10))) {
                factor += 0.8;
                list.Add("曲線橋による補正＝", 0.8);
            } else if (On(v(11))) {
                factor += 0.3;
                list.Add("バチ形橋による補正＝", 0.3);
            } else if (On(v(12))) {
                factor += 0.1;
                list.Add("斜橋による補正＝", 0.1);
            }
            const bool standard = On(v(3));
            // The standard design discards what was gathered above and fixes 0.6. The reduction
            // for similar structures comes after it on purpose of order: 0.6 × 0.65 = 0.39.
            if (standard) {
                factor = 0.6;
                list.Put(1, "標準設計使用による補正＝", -0.4);
            }
            if (s > 1) {
                factor *= 0.65;
                list.Add("類似構造物による補正＝ ×", 0.65);
            }
            // Rounding is left to the end, so the steps do not add up their errors: 1.05 × 0.65 =
            // 0.6825 becomes 0.68.
            factor = calc::Step_Round(factor, 100, 0.500001);
            std::string formula;
            // The list counts from 1. A standard design's first rate is a difference from 1, and a
            // negative one brings its own sign; otherwise the first rate stands as the full
            // starting figure. The remaining terms follow from position 2.
            if (standard) {
                formula = (list[1].rate < 0 ? "1" : "1+") + Rate_Text(list[1].rate);
            } else {
                formula = Rate_Text(list[1].rate);
            }
            Append_Formula_Terms(formula, list, 2);
            list.Add(formula + "=", factor);
            e.own_formula = true;
            e.factor = factor;
            f_.Price(e);
        }
    }
    if (ticked) f_.Next_Row();
}

// Section 14.
void Generator::Abutments() {
    const auto& r = g_.SEKI_KYODAI1;
    const bool ticked = Walk_Section(
        f_, Abutment_Section, [&](int sel) { return r.I1[sel] == 1; }, [&](int n) { return r.D1[n]; },
        [&](int h, Entry& e) {
            const Abutment_Switches& sw = Abutment_Switch_Values[static_cast<std::size_t>(h - 1)];
            // The first abutment counts in full and the others 0.7: three give 0.7 × 3 + 0.3 =
            // 2.4.
            if (On(r.D1[sw.similar])) e.qty = 0.7 * e.qty + 0.3;
            // A standard position of 0 marks an item without that switch, so it is tested before
            // the value is read.
            if (sw.standard != 0 && On(r.D1[sw.standard])) {
                e.factor = 0.6;
                e.corrections.Add("標準設計による補正＝", -0.4);
            }
            f_.Price(e);
        });
    if (ticked) f_.Next_Row();
}

// The order of the calls is the order of the output, because items, rows and sums are continued in
// g_ from section to section. Totals, row number and switches must be reset before the first of
// them, and must not be reset again in between.
void Generator::Run() {
    g_.Domain_Totals.assign(11, 0.0);
    g_.Domain_Totals_2.assign(11, 0.0);
    g_.Rank_Posting_Saved = CInt(g_.SEKI_JYOKEN_1.D2[6]);
    g_.Running_Totals.Computer_Use_Total = 0;
    g_.Running_Totals.Draughtsman_Total = 0;
    calc::Row_Number(g_) = 1;
    // The engine switches these sections rely on start clear, whatever an earlier generator or run left.
    g_.Engine_Given_Flag = 0;
    g_.Multiply_Corrections = 0;
    g_.Correction_Text.clear();
    Engine_Row_Options_Record& o = g_.Engine_Row_Options;
    o.Excluded_Row_Count = 0;
    o.Design_Calc_Cut = 0;
    o.Alignment_Calc_Flag = 0;
    o.Foundation_Flag = 0;
    o.Row_Mask_Flag = 0;
    g_.Engine_Args.Engine_Mode = 0;

    // Set before the section it belongs to, since notes about that section's entries name the form
    // from here.
    f_.form = "道路設計";
    Road();
    f_.form = "交差点設計";
    Intersections();
    f_.form = "歩道詳細設計・道路休憩施設";
    Rest_Facilities();
    Footway();
    f_.form = "道路設計その他";
    Other_Road_Items();
    // Runs in the middle on the same block and engine, so its entries take their numbers between
    // the other road items and the slopes.
    Sekkei_Generate2(g_, f_.engine);
    f_.form = "法面工";
    Slopes();
    f_.form = "基礎工";
    Foundations();
    f_.form = "落石防止柵・雪崩予防施設";
    Rockfall_Fences();
    Avalanche_Facilities();
    f_.form = "橋梁予備設計";
    Bridge_Preliminary();
    Bridge_Detailed();
    f_.form = "上部工";
    Superstructure();
    f_.form = "橋台工・橋台基礎工";
    Abutments();
}

}  // namespace

bool Sekkei_Table_Engine::Buka_Calc(Global_Block& g) {
    return calc::Sekkei_Buka_Calc(g);
}

Length_Coefficients Sekkei_Table_Engine::Read_Length_Coefficients(Global_Block& g,
                                                                  const std::string& table_file) {
    // The folder Sekkei_Buka_Calc reads from, by the design table set and the general edition.
    const std::string suffix = calc::Table_Set_Suffix(
        g, g.SEKI_JYOKEN_1.D2[5], std::max<int>(g.Initial_Settings.Option(2), 0), "設計業務", "条件入力");
    const auto program = common::Program_Folder();
    Labour_Table_Buffer_Record t;
    // Reads into a record of its own instead of one in g, so looking up the coefficients does not
    // disturb a table held there.
    const tables::Table_Read_Result read =
        tables::Buka_Read(tables::Table_Folder(program, suffix) / table_file, tables::Short_18_Format, t);
    if (!read.ok) {
        calc::Note_Missing_Table(g, tables::Table_File_Path(program, suffix, table_file).string(), read);
        // The default result has ok false, on which Superstructure skips the sub-entry.
        return {};
    }
    return {true, t.Office_Field_Flags[1], t.Office_Field_Flags[2]};
}

// The type's number is appended to the prefix of its kind, so steel type 0 reads SEKEK-70.bug. An
// empty name is the sign for a type outside the list, and callers have to test it before they
// build a path.
std::string Superstructure_Table(bool steel, int type) {
    if (type < 0 || type >= static_cast<int>(Bridge_Types(steel).size())) return {};
    return (steel ? "SEKEK-7" : "SEKEK-6") + std::to_string(type) + ".bug";
}

void Sekkei_Generate(Global_Block& g, Sekkei_Engine& engine) {
    Generator(g, engine).Run();
}

// The engine lives on this stack frame, which is enough because the generator is gone before the
// call returns.
void Sekkei_Generate(Global_Block& g) {
    Sekkei_Table_Engine engine;
    Sekkei_Generate(g, engine);
}

// Two slots for three generators: Sekkei_Generate2 gets none because Sekkei_Generate calls it
// itself.
void Register_Sekkei_Generators(calc::Generator_Table& table) {
    table.Set(calc::Generator::Sekkei, [](Global_Block& g) { Sekkei_Generate(g); });
    table.Set(calc::Generator::Sekkei1, [](Global_Block& g) { Sekkei_Generate1(g); });
}

}  // namespace valkaro::sekkei
