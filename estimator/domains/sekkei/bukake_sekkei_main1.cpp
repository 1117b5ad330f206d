// Sekkei_Generate1: piers, erection, pedestrian overpasses, underground crossings, tunnels, utility tunnels,
// cable ducts, temporary structures, river structures and erosion control. It continues the item and row
// numbers and the rank sums of Sekkei_Generate.
#include <algorithm>
#include <span>
#include <string>

#include "common/numbers.h"
#include "estimator/calc/engine_support.h"
#include "estimator/domains/sekkei/bukake_sekkei_henka.h"
#include "estimator/domains/sekkei/bukake_sekkei_main.h"
#include "estimator/domains/sekkei/sekkei_entry.h"
#include "estimator/domains/sekkei/sekkei_sections.h"

namespace valkaro::sekkei {

namespace {

using common::CInt;

// Only an exact 1 is on; a negative unchosen mark and a list position of 2 or more are off.
bool On(double v) {
    return v == 1;
}

// Int(x * 100 + adder) / 100.
double Hundredths(double x, double adder) {
    // Cuts after adding, so an adder of 0.5 rounds to the nearest hundredth: 0.9425 becomes 94.25
    // + 0.5 = 94.75, thus 0.94. Callers that pass slightly more than 0.5 keep a half that binary
    // fractions left a hair too low from being cut down.
    return calc::Step_Round(x, 100, adder);
}

// The tunnel-length factor; 0 beyond 0.7 km, where there is none.
double Tunnel_Length_Factor(double km) {
    // Takes the first step that reaches the length, so the steps have to stay in ascending order;
    // a length equal to a limit still belongs to that step. Callers must test for 0 before
    // multiplying.
    for (const Length_Step& s : Tunnel_Length_Steps) {
        if (km <= s.up_to) return s.factor;
    }
    return 0;
}

// The share of the non-urban length at -15 %, in whole hundredths rounded down from + 0.5.
double Region_Rate(double non_urban, double total) {
    // With the whole length outside urban land the rate is -15 + 0.5 = -14.5, rounded down to -15,
    // thus -0.15. The result is zero or negative for ordinary lengths.
    return Hundredths(calc::Ratio(non_urban, total) * -0.15, 0.5);
}

// The formula term of the region rate after the length factor: "×(1.0+" or "×(1.0" and the rate.
std::string Region_Term(double x) {
    // Leaves the bracket open, so that a caller can add another term inside it; whoever finishes
    // the formula has to close it. A negative rate supplies its own minus sign.
    return (x > 0 ? "×(1.0+" : "×(1.0") + Rate_Text(x);
}

// Works like its counterpart for the first half of the domain: a section method fills entries from
// one record in g_ and prices them through f_. Row number, rank sums and engine switches live in
// g_, so the sections depend on the order in which Run calls them.
class Generator1 {
  public:
    Generator1(Global_Block& g, Sekkei_Engine& engine) : f_(g, engine), g_(g) {}
    void Run();

  private:
    // Sections with no more than a gate on each selection and the section's own step.
    template <class Record, class Step>
    void Section(const Section_Table& table, const Record& r, Step step) {
        // Gates and values come from the same record. The row moves on once if the walk reports a
        // ticked selection; sections with another kind of gate call Walk_Section themselves and
        // have to do this on their own.
        if (Walk_Section(
                f_, table, [&](int sel) { return r.I1[sel] == 1; }, [&](int n) { return r.D1[n]; }, step)) {
            f_.Next_Row();
        }
    }
    // Prices an entry that starts with the given flag clear.
    void Price_Fresh(const Entry& e) {
        g_.Engine_Given_Flag = 0;
        f_.Price(e);
    }
    // A pile entry (of an overpass or the underground crossing): its own table, rank 1, no corrections.
    // A pile entry; `unchosen` the lists of its item left unchosen that it was priced by.
    void Pile(std::string_view row_name, std::string table, int type, double qty,
              std::vector<calc::Unchosen_List> unchosen = {});

    void Piers();
    void Erection();
    void Overpasses();
    void Underground_Crossing();
    void Tunnel();
    void Utility_Tunnels();
    void Cable_Ducts();
    void Temporary_Structures();
    void River_Structures();
    void Erosion_Control();

    Design_Frame f_;
    Global_Block& g_;
};

void Generator1::Pile(std::string_view row_name, std::string table, int type, double qty,
                      std::vector<calc::Unchosen_List> unchosen) {
    // Checked before the type is used as an index. A type that is unchosen or beyond the titles
    // leaves a note and prices nothing.
    if (type < 0 || type >= static_cast<int>(std::size(Pile_Titles))) {
        calc::Note_Unpriced_Entry(g_, std::string(row_name) + ": 杭の種類が選ばれていません");
        return;
    }
    Entry e;
    e.unchosen = std::move(unchosen);
    e.row_name = row_name;
    e.title = Pile_Titles[static_cast<std::size_t>(type)];
    e.table = std::move(table);
    e.qty = qty;
    e.unit = "箇所";
    f_.Price(e);
    // Lowered after the entry, so the piles leave no flag behind for the next item of the section.
    g_.Engine_Given_Flag = 0;
}

// Section 1.
void Generator1::Piers() {
    const auto& r = g_.SEKI_KYAKU;
    Section(Pier_Section, r, [&](int k, Entry& e) {
        // Switch k + 12 belongs to item k. The first structure counts in full and the others 0.7:
        // five give 5 × 0.7 + 0.3 = 3.8.
        if (On(r.D1[k + 12])) e.qty = e.qty * 0.7 + 0.3;
        // Only items 1 to 6 have a standard-design switch, at values 25 to 30; the limit keeps
        // later items from reading a value that is not theirs. Quantity and factor change
        // independently of each other.
        if (k <= 6 && On(r.D1[k + 24])) {
            e.factor = 0.6;
            e.corrections.Add("標準設計による補正＝", -0.4);
        }
        f_.Price(e);
        g_.Engine_Given_Flag = 0;
    });
}

// Section 2: each method replaces the factor; the pairs show without a sum beside them.
void Generator1::Erection() {
    const auto& r = g_.SEKI_KASEKOU;
    Section(Erection_Section, r, [&](int k, Entry& e) {
        // Item k has its two switches at values 2k - 1 and 2k, so item 3 reads 5 and 6. If both
        // are on, both are listed and the second, 0.4, is the factor that stands.
        if (On(r.D1[2 * k - 1])) {
            e.factor = 1.3;
            e.corrections.Add("架設工法Ⅱによる補正＝", 1.3);
        }
        if (On(r.D1[2 * k])) {
            e.factor = 0.4;
            e.corrections.Add("架設工法Ⅲによる補正＝", 0.4);
        }
        e.own_formula = true;
        f_.Price(e);
    });
}

// Section 3.
void Generator1::Overpasses() {
    const auto& r = g_.SEKI_HOKYOU;
    Section(Overpass_Section, r, [&](int k, Entry& e) {
        // Items past the third have no conditions and no piles and are priced as the walk made
        // them.
        if (k > 3) {
            f_.Price(e);
            return;
        }
        // An overpass owns 15 values, counted back from its last: v(14) is value 1 for item 1 and
        // value 16 for item 2.
        auto v = [&](int back) { return r.D1[15 * k - back]; };
        Corrections& list = e.corrections;
        // The standard design shuts out the four surcharges: either the factor is 0.8, or the
        // surcharges are added, 0.25 and 0.2 giving 1.45.
        const bool standard = On(v(14));
        if (standard) {
            list.Add("標準設計を利用による補正＝", 0.8);
            e.factor = 0.8;
            e.mode = 9;
        } else {
            static constexpr std::pair<int, std::pair<const char*, double>> surcharges[] = {
                {13, {"主桁形式による割増＝", 0.25}},
                {12, {"不静定構造による割増＝", 0.2}},
                {11, {"渡架形式による割増＝", 0.2}},
                {10, {"昇降形式による割増＝", 0.2}},
            };
            for (const auto& [back, surcharge] : surcharges) {
                if (!On(v(back))) continue;
                list.Add(surcharge.first, surcharge.second);
                e.factor += surcharge.second;
            }
        }
        if (On(v(9))) {
            // The rate is typed as a percentage: 65 multiplies the factor by 0.65. The typed
            // figure is kept beside it as it was entered.
            const double x = v(8) / 100;
            e.factor *= x;
            list.Add("類似構造物による補正＝ ×", x);
            e.typed_rates.push_back({{"類似構造物補正率（％）"}, v(8)});
        }
        // Rounded once, after surcharges and similar structures: 1.45 × 0.65 = 0.9425 becomes
        // 0.94. The formula below shows this rounded figure.
        e.factor = Hundredths(e.factor, 0.500001);
        // Without a correction there is no first rate to read and no formula to show. The 0.8 of a
        // standard design is a full multiplier and stands alone, while surcharges are differences
        // and follow a leading 1.
        if (list.Count() > 0) {
            const double first = list[1].rate;
            std::string formula = standard ? Rate_Text(first) : (first > 0 ? "1+" : "1") + Rate_Text(first);
            Append_Formula_Terms(formula, list, 2);
            // The standard design alone shows its own pair and no formula.
            if (!(standard && list.Count() == 1)) list.Add(formula + "=", e.factor);
            e.own_formula = true;
        }
        // A foundation that is neither (the form stores one or the other; a file may hold anything) asks for
        // no pile entry, as "直接基礎" does.
        if (v(7) != 0 && v(7) != 1) e.unchosen.push_back({"基礎タイプ", "「直接基礎」（杭なし）"});
        // The overpass comes before its piles, which are a second entry with their own table.
        // Whatever concerns the superstructure entry must be complete by here.
        f_.Price(e);
        if (!On(v(7))) return;
        const bool abutment_tables = v(6) != 0;
        // A labour type that is neither takes the abutments' pile tables, as "橋　台" does.
        std::vector<calc::Unchosen_List> unchosen;
        if (v(6) != 0 && v(6) != 1) unchosen.push_back({"歩掛タイプ", "「橋　台」の杭の歩掛", true});
        const int type = CInt(v(5));
        const double piles = v(4);
        // Piles without a number price nothing, and an unchosen pile type is then not noted
        // either, because Pile is not reached.
        if (piles == 0) return;
        double qty = piles;
        // The two table sets weigh similar foundations differently. With 1 foundation and 2
        // similar ones the abutment tables give (2 + 1) × 0.7 + 0.3 = 2.4, the others 2 × 0.8 + 1
        // + 0.2 = 2.8.
        if (On(v(3))) qty = abutment_tables ? (v(2) + piles) * 0.7 + 0.3 : v(2) * 0.8 + piles + 0.2;
        Pile(Overpass_Section.row_name, Pile_Table(abutment_tables, type), type, qty, std::move(unchosen));
    });
}

// Section 4: stages 3, 4, 5 and 7 hand the engine which of their crew rows the form's sub-steps keep.
void Generator1::Underground_Crossing() {
    const auto& r = g_.SEKI_TIKA;
    Engine_Row_Options_Record& o = g_.Engine_Row_Options;
    // Called before and after a stage's pricing: before, so the stage starts from nothing, and
    // after, so no mask or flag reaches the piles or a later section. The mask rows themselves
    // keep their old content, which counts for nothing while the flag is 0.
    auto clear_switches = [&] {
        o.Alignment_Calc_Flag = 0;
        o.Row_Mask_Flag = 0;
        o.Foundation_Flag = 0;
    };
    // Fills rows 1 to count from consecutive values: mask(15, 5) puts values 15 to 19 into rows 1
    // to 5. Rows beyond count keep what an earlier stage left there.
    auto mask = [&](int first_value, int count) {
        for (int n = 1; n <= count; ++n) o.Row_Mask[n] = CInt(r.D1[first_value + n - 1]);
        o.Row_Mask_Flag = 1;
    };
    bool ticked = false;
    int stage = 0;
    for (const Section_Item& item : Crossing_Items) {
        // Counted before the tick is tested, so the number is the item's place in the table and
        // the stage rules below hold whichever stages are ticked. Reordering the table would shift
        // them.
        ++stage;
        if (r.I1[item.gate] == 1) {
            ticked = true;
            const double qty = r.D1[item.qty];
            // A ticked stage without a quantity prices nothing but still counts as ticked for the
            // row.
            if (qty != 0) {
                Entry e = Start_Entry(f_, Crossing_Section.row_name, item, qty);
                // The rate becomes the whole factor instead of a surcharge on 1, so the entry
                // shows the pair without a sum.
                auto replace = [&](const char* label, double rate) {
                    e.corrections.Add(label, rate);
                    e.factor = rate;
                    e.own_formula = true;
                };
                if (stage == 1 && On(r.D1[3])) replace("予備設計無しによる補正＝", 1.2);
                clear_switches();
                // These switches have to be set after the clearing above and before the pricing
                // below, since the engine reads them during the call.
                if (stage == 3) {
                    o.Alignment_Calc_Flag = On(r.D1[4]) ? 1 : 0;
                    o.Foundation_Flag = On(r.D1[5]) ? 1 : 0;
                    mask(10, 5);
                }
                if (stage == 4) mask(15, 5);
                if (stage == 5) mask(20, 5);
                if (stage == 7) {
                    if (On(r.D1[7])) replace("未供用道路による補正＝", 0.75);
                    // The planning table's rows 4 and 5 are always priced, whatever an earlier stage masked.
                    mask(29, 3);
                    o.Row_Mask[4] = o.Row_Mask[5] = 1;
                }
                // Value 4 is shared: it lowers stages 8 and 9 to 0.7 and also sets the alignment
                // flag of stage 3.
                if ((stage == 8 || stage == 9) && On(r.D1[4])) replace("平面形状 直線型による補正＝", 0.7);
                f_.Price(e);
            }
        }
        clear_switches();
    }
    // Depends on value 6 alone, not on a ticked stage.
    if (On(r.D1[6])) {
        const double piles = r.D1[26];
        if (piles != 0) {
            // The stored type counts from 1 and the pile lists from 0. A stored 0 or an unchosen
            // type turns negative, which Pile reports instead of pricing.
            const int type = CInt(r.D1[25]) - 1;
            // Similar foundations count 0.8 and a fixed 0.2 is added: 1 foundation and 2 similar
            // ones give 1.6 + 1 + 0.2 = 2.8.
            const double qty = On(r.D1[27]) ? r.D1[28] * 0.8 + piles + 0.2 : piles;
            Pile(Crossing_Section.row_name, Pile_Table(false, type), type, qty);
        }
    }
    if (ticked) f_.Next_Row();
}

// Section 5. The similar portals follow a ticked portal design, whatever its own quantity.
void Generator1::Tunnel() {
    const auto& r = g_.SEKI_TONNERU;
    // The length is in kilometres, the unit of the factor's steps, and serves both that factor and
    // the line for item 12.
    const double length = r.D1[15];
    const double w = Tunnel_Length_Factor(length);
    // Worked out once, because the portal item and the similar portals after it must take the same
    // table and title.
    const std::string portal_table = Tunnel_Portal_Table(CInt(r.D1[17]));
    const std::string portal_title(Tunnel_Portal_Titles[r.D1[17] != 0 ? 1 : 0]);
    // A portal type or an emergency-facility class left unchosen leaves no table to take: the entry prices
    // nothing, and the run names the list (区分), never a table it could not find.
    auto chosen = [&](double position, std::string_view title) {
        if (position >= 0) return true;
        Calc_Item_Record named;
        named.Domain_Name = "設計業務";
        named.Row_Name = std::string(Tunnel_Section.row_name);
        named.Sheet_Title = std::string(title);
        calc::Note_Unchosen_List_Prices_Nothing(g_, calc::Entry_Name(named), f_.form, "区分");
        return false;
    };
    bool ticked = false;
    int k = 0;
    for (const Section_Item& item : Tunnel_Items) {
        ++k;
        if (r.I1[item.gate] != 1) continue;
        ticked = true;
        // The order of the tests matters: an item without a quantity stops at the first one, so an
        // unchosen list is noted only when it really keeps an entry from being priced. Items other
        // than 5 and 10 never ask.
        if (const double qty = r.D1[item.qty]; qty != 0 && (k != 5 || chosen(r.D1[17], item.title)) &&
                                               (k != 10 || chosen(r.D1[18], item.title))) {
            Entry e = Start_Entry(f_, Tunnel_Section.row_name, item, qty);
            if (k == 5) {
                e.table = portal_table;
                e.title = portal_title;
            }
            if (k == 10) {
                const int grade = CInt(r.D1[18]);
                e.table = Tunnel_Emergency_Table(grade);
                // A class outside 0 to 2 takes the fourth title, which keeps the index inside the
                // list.
                e.title = Tunnel_Emergency_Titles[grade >= 0 && grade <= 2 ? grade : 3];
            }
            // The first counts in full, the others 0.4: three give 3 × 0.4 + 0.6 = 1.8. The rule
            // yields 1 at 1, and smaller quantities are left as typed.
            if (k == 4 && e.qty > 1) e.qty = e.qty * 0.4 + 0.6;
            // A straight line that is 1.00 at 1 km; 2 km give 2 × 0.4 + 0.6 = 1.4. This item does
            // not use the stepped factor.
            if (k == 12) {
                e.factor = Hundredths(length * 0.4 + 0.6, 0.5001);
                e.corrections.Put(1, "延長による補正＝", e.factor);
                e.own_formula = true;
            }
            // Only these four items depend on the length steps. A w of 0 means there is no factor
            // for this length; multiplying by it would wipe out the price.
            if ((k == 5 || k == 6 || k == 9 || k == 11) && w != 0) {
                e.factor *= w;
                e.corrections.Add("延長による補正＝", w);
                e.own_formula = true;
            }
            Price_Fresh(e);
            g_.Engine_Given_Flag = 0;
        }
        // Stands outside the quantity test above, so the similar portals are reached even when the
        // portal's own quantity is 0. They still need their switch, their number and a chosen
        // portal type, whose table they use.
        if (k != 5 || !On(r.D1[16]) || r.D1[19] == 0 || r.D1[17] < 0) continue;
        Entry e = Start_Entry(f_, Tunnel_Section.row_name, item, r.D1[19]);
        e.table = portal_table;
        e.title = portal_title + " 類似構造物";
        e.factor = 0.8;
        e.corrections.Put(1, "類似構造物による補正＝", 0.8);
        e.own_formula = true;
        // The reduction and the length factor are multiplied and rounded together: with w = 1.2
        // the factor is 0.96. The three list positions are set in the order they are shown: both
        // rates, then their product.
        if (w != 0) {
            e.factor = Hundredths(0.8 * w, 0.500001);
            e.corrections.Put(2, "延長による補正＝", w);
            e.corrections.Put(3, "0.8×" + Rate_Text(w) + "=", e.factor);
        }
        Price_Fresh(e);
    }
    if (ticked) f_.Next_Row();
}

// Sections 6 to 8.
void Generator1::Utility_Tunnels() {
    const auto& r = g_.SEKI_KYODO;
    // Two conduits are the standard and change nothing. Every one more or less moves the factor by
    // 0.1: four give +0.2, one gives -0.1.
    auto conduits = [&](Entry& e, double cells) {
        if (cells == 2) return;
        const double x = (cells - 2) * 0.1;
        e.factor += x;
        e.corrections.Add("洞道数による補正＝", x);
    };
    Section(Utility_Preliminary_Section, r, [&](int, Entry& e) {
        conduits(e, r.D1[2]);
        f_.Price(e);
    });
    Section(Utility_Detailed_Section, r, [&](int j, Entry& e) {
        // The detailed design has its own number of conduits in value 19; the preliminary design
        // above reads value 2.
        if (j == 3) conduits(e, r.D1[19]);
        if (j == 2) {
            // The conditions chosen from a list: one left unchosen is taken for its standard entry.
            struct Listed_Condition {
                int value;
                std::string_view list, standard;
            };
            static constexpr Listed_Condition listed[] = {{4, "予備設計成果", "有"},
                                                          {6, "市街地か", "市街地"},
                                                          {7, "既設道路か", "既設道路"},
                                                          {8, "同調施工事業", "無"}};
            for (const Listed_Condition& c : listed)
                if (CInt(r.D1[c.value]) < 0)
                    e.unchosen.push_back(
                        {std::string(c.list), "「" + std::string(c.standard) + "」（補正なし）"});
            // The rules come from a table. Rates are added to the factor, and a condition that
            // does not apply is not listed, so the list holds exactly what went into the sum.
            for (const Planning_Condition& c : Utility_Planning_Conditions) {
                double v = r.D1[c.value];
                // An empty average number of cross-sections is the standard, not no cross-sections.
                if (c.test == Planning_Test::Differs && v == 0) v = c.standard;
                double rate = c.rate;
                bool applies = false;
                // Off needs an exact 0 and On an exact 1, so a negative unchosen value meets
                // neither. For Above and Differs the table's rate is per unit: a standard of 2, a
                // rate of 0.1 and a value of 5 give 0.3. Differs also works downwards and can
                // lower the factor.
                switch (c.test) {
                    case Planning_Test::Off:
                        applies = v == 0;
                        break;
                    case Planning_Test::On:
                        applies = On(v);
                        break;
                    case Planning_Test::Above:
                        applies = v > c.standard;
                        rate = (v - c.standard) * c.rate;
                        break;
                    case Planning_Test::Differs:
                        applies = v != c.standard;
                        rate = (v - c.standard) * c.rate;
                        break;
                }
                if (!applies) continue;
                e.factor += rate;
                e.corrections.Add(std::string(c.label), rate);
            }
        }
        f_.Price(e);
    });
    Section(Shield_Section, r, [&](int, Entry& e) { f_.Price(e); });
}

// Sections 9 and 10.
void Generator1::Cable_Ducts() {
    const auto& r = g_.SEKI_DENKYO;
    auto v = [&](int n) { return r.D1[n]; };
    Section(Duct_Preliminary_Section, r, [&](int item, Entry& e) {
        // Only item 1 of the preliminary design is corrected by length and region.
        if (item == 1) {
            const double total = v(2) + v(3);
            Corrections& list = e.corrections;
            std::string formula;
            if (total > 0) {
                const double w = Hundredths(Sekkei_Henka_Entyou1(total), 0.5);
                e.factor = w;
                list.Put(1, "延長による補正＝", w);
                formula = Rate_Text(w);
                e.own_formula = true;
            }
            if (v(3) > 0) {
                const double x = Region_Rate(v(3), total);
                // The region rate works on the length factor, and the product is rounded again:
                // 1.2 with -0.15 gives 1.2 × 0.85 = 1.02.
                e.factor = Hundredths(e.factor * (1 + x), 0.5);
                // Has to be asked before the region is added to the list, since afterwards the
                // count no longer tells whether a length factor came first. Without one there is
                // no formula to continue.
                const bool after_length = list.Count() == 1;
                list.Add("地域による補正＝", x);
                if (after_length) list.Add(formula + Region_Term(x) + ") =", e.factor);
                e.own_formula = true;
            }
        }
        Price_Fresh(e);
    });
    // Lengths and the missing-results switch belong to the section, so they are read once and
    // shared by its items.
    const double total = v(7) + v(8);
    const bool no_results = r.I1[9] == 1;
    Section(Duct_Detailed_Section, r, [&](int item, Entry& e) {
        if (item <= 5) {
            Corrections& list = e.corrections;
            std::string formula;
            double base = 0;
            // Item 1 takes its base from the total length, items 2 to 5 from their own number of
            // stress cases. An item with neither has no base and keeps its starting factor.
            if (item == 1 && total > 0) {
                base = Hundredths(Sekkei_Henka_Entyou2(total), 0.5);
                list.Put(1, "延長による補正＝", base);
            }
            if (item >= 2 && e.qty > 0) {
                base = Hundredths(Sekkei_Henka_Ouryoku(e.qty), 0.5);
                list.Put(1, "応力ケースによる補正＝", base);
            }
            // A count of 1 means that a base was found, because nothing else has been listed yet.
            if (list.Count() == 1) {
                e.factor = base;
                formula = Rate_Text(base);
                e.own_formula = true;
            }
            double x = 0;
            if (v(8) > 0) {
                x = Region_Rate(v(8), total);
                // When the preliminary results are missing the region must wait: it is added to
                // the 0.3 inside one bracket below, not multiplied separately.
                if (!no_results) e.factor *= 1 + x;
                // Items 2 to 5 are rounded to hundredths after the step; item 1 carries its factor
                // on unrounded.
                if (item >= 2) e.factor = Hundredths(e.factor, 0.5);
                if (list.Count() == 1) formula += Region_Term(x);
                list.Add("地域による補正＝", x);
                e.own_formula = true;
            }
            if (no_results) {
                // Region and missing results act as one sum: a base of 1.2 with a region of -0.15
                // gives 1.2 × (1.3 - 0.15) = 1.38. Without a region x is 0 and the base is
                // multiplied by 1.3.
                e.factor *= 1.3 + x;
                if (item >= 2) e.factor = Hundredths(e.factor, 0.5);
                // Two pairs in the list mean that base and region are there and the region's
                // bracket is still open, so the term goes inside it; otherwise a bracket is opened
                // here. The last step closes it in either case.
                formula += list.Count() == 2 ? "+" + Rate_Text(0.3) : "×(1.0+" + Rate_Text(0.3);
                list.Add("予備設計成果無しによる補正＝", 0.3);
                e.own_formula = true;
            }
            if (list.Count() > 1) list.Add(formula + ") =", e.factor);
        }
        Price_Fresh(e);
    });
}

// Sections 11 and 12: earth-retaining structures show their rates as a product.
void Generator1::Temporary_Structures() {
    const auto& r = g_.SEKI_KASETU;
    auto v = [&](int n) { return r.D1[n]; };
    g_.Multiply_Corrections = 1;
    Section(Retaining_Work_Section, r, [&](int k, Entry& e) {
        Corrections& list = e.corrections;
        g_.Engine_Given_Flag = 0;
        // Changes the factor and the shown list together, so the product printed from the list
        // matches the one used.
        auto times = [&](const char* label, double by) {
            e.factor *= by;
            list.Add(label, by);
        };
        // The first unit counts 0.55 + 0.45 = 1 and each further one 0.55: three give 2.1. The
        // figure enters the factor and also becomes the entry's quantity, and the flag tells the
        // engine so through g_.
        auto similar = [&](double units) {
            const double s = units * 0.55 + 0.45;
            times("類似構造物による補正＝", s);
            g_.Engine_Given_Flag = 1;
            e.qty = s;
        };
        if (k == 2) {
            if (v(3) > 0) {
                // Sets the factor instead of multiplying it, so it must come before the other
                // corrections of the item.
                e.factor = 1 + Sekkei_Henka_Dansuu(v(3));
                list.Put(1, "段数による補正＝", e.factor);
            }
            if (v(23) > 0) times("複数設計計算箇所による補正＝", 1.35);
            if (On(v(4))) similar(v(2));
        }
        if (k == 3) {
            if (v(6) > 0) {
                e.factor = 1 + Sekkei_Henka_Dansuu(v(6));
                list.Put(1, "段数による補正率＝", e.factor);
            }
            // Not tied to a switch: item 3 carries the 1.45 for anchors whether or not a number of
            // stages was given.
            times("アンカーによる補正＝", 1.45);
        }
        if (k == 4) {
            if (On(v(9))) e.title = "タイロッド式切梁式併用";
            // Fixes the base at 1.25 before the stage and calculation factors are multiplied onto
            // it. With the several-calculations factor, for example, it becomes 1.25 × 1.35 =
            // 1.6875.
            if (v(9) > 0) {
                e.factor = 1.25;
                list.Put(1, "切梁式併用による補正＝", 1.25);
            }
            if (v(8) > 0) times("段数による補正＝", 1 + Sekkei_Henka_Dansuu(v(8)));
            if (v(24) > 0) times("複数設計計算箇所による補正＝", 1.35);
            if (On(v(10))) similar(v(7));
        }
        // A factor of 0 would wipe out the entry, so it is taken as no correction.
        if (e.factor == 0) e.factor = 1;
        f_.Price(e);
    });
    // Back to sums before the temporary bridges, whose two corrections are added.
    g_.Multiply_Corrections = 0;
    Section(Temporary_Bridge_Section, r, [&](int row, Entry& e) {
        Corrections& list = e.corrections;
        g_.Engine_Given_Flag = 0;
        // Starts at 0 because the parts are added up: 1.5 for several design places and 2 × 0.7 +
        // 0.3 = 1.7 for a quantity of 2 give 3.2. With neither part the factor is set to 1 before
        // pricing.
        e.factor = 0;
        std::string formula;
        if (On(v(9 + 3 * row))) {
            e.factor = 1.5;
            list.Put(1, "複数設計箇所による補正＝", 1.5);
            formula = "1.5";
            e.own_formula = true;
        }
        if (On(v(10 + 3 * row))) {
            const double s = e.qty * 0.7 + 0.3;
            e.factor += s;
            if (list.Count() > 0) formula += (s > 0 ? "+" : "") + Rate_Text(s);
            list.Add("類似構造物による補正＝", s);
            g_.Engine_Given_Flag = 1;
            e.qty = s;
            e.own_formula = true;
        }
        // One correction alone shows only its own pair; the sum is worth a line only with two.
        if (list.Count() > 1) list.Add(formula + " =", e.factor);
        if (e.factor == 0) e.factor = 1;
        f_.Price(e);
    });
}

// Sections 13 to 15. From here to the end of the run the rates show as a product.
void Generator1::River_Structures() {
    const auto& kasen = g_.SEKI_KASEN;
    Section(Revetment_Section, kasen, [&](int k, Entry& e) {
        g_.Engine_Given_Flag = 0;
        if (k <= 2) {
            // Items 1 and 2 own six values each: v(1) is value 1 for item 1 and value 7 for item
            // 2.
            auto v = [&](int n) { return kasen.D1[6 * k - 6 + n]; };
            const bool one_bank = v(2) == 1;
            e.title = std::string("護岸詳細設計") + (one_bank ? " 片岸" : " 両岸");
            e.table = Revetment_Table(one_bank);
            // Neither bank chosen (the form stores 0) prices both banks, as it always has, and is named, also
            // where that table is not there.
            // The two items are alike but for their numbers, which tell their lists apart.
            const std::string item = (k == 1 ? "１）" : "２）") + std::string("標準護岸詳細設計の");
            if (v(2) != 1 && v(2) != 2)
                e.unchosen.push_back({item + "片岸・両岸", "「両岸」の歩掛 " + std::string(e.table), true});
            const double length = v(1);
            if (length > 0) {
                // A straight line that is 1.00 at 200: 200 × 0.0025 + 0.5. A length of 300 gives
                // 1.25. Without a length the factor is left at its start and the flag stays down.
                e.factor = Hundredths(length * 0.0025 + 0.5, 0.5001);
                e.corrections.Put(1, "延長による補正＝", e.factor);
                g_.Engine_Given_Flag = 1;
            }
            static constexpr std::pair<int, std::pair<const char*, double>> lists[] = {
                {3, {"基礎地盤による補正＝", 1.08}},
                {4, {"測点間隔による補正＝", 0.81}},
                {5, {"市街地による補正＝", 1.13}},
            };
            // The three conditions multiply the length factor, in list order. For an unchosen one
            // a note is added but no factor, as its first entry would have it.
            for (const auto& [n, rule] : lists) {
                // A condition left unchosen is taken for the first entry, of factor 1.0.
                if (CInt(v(n)) < 0) {
                    const std::span<const std::string_view> entries = n == 3 ? std::span(Ground_List)
                                                                      : n == 4
                                                                          ? std::span(Station_Spacing_List)
                                                                          : std::span(Area_List);
                    static constexpr std::string_view names[] = {"地盤条件", "測点間隔", "地域区分"};
                    e.unchosen.push_back(
                        {item + std::string(names[n - 3]), "「" + std::string(entries[0]) + "」"});
                }
                if (!On(v(n))) continue;
                e.factor *= rule.second;
                e.corrections.Add(rule.first, rule.second);
            }
            // Rounded after the last product, not in between: 1.08 × 1.13 = 1.2204 becomes 1.22.
            e.factor = Hundredths(e.factor, 0.50001);
        }
        f_.Price(e);
    });

    const auto& himon = g_.SEKI_HIMON;
    Section(Sluice_Section, himon, [&](int k, Entry& e) {
        g_.Engine_Given_Flag = 0;
        if (k == 2) {
            auto v = [&](int n) { return himon.D1[n]; };
            // Type 0 alone is flexible. Every other value is titled and corrected as rigid, which
            // also decides which of the area steps below apply.
            const bool flexible = v(2) == 0;
            if (!flexible) e.title = "詳細設計 剛支持直接基礎 ";
            e.table = Sluice_Table(CInt(v(2)));
            // A type left unchosen is priced as the rigid type, from the table its position names.
            if (CInt(v(2)) < 0) e.unchosen.push_back({"種類", "剛支持直接基礎の補正と歩掛 " + e.table, true});
            const double area = v(4);
            double a;
            if (flexible) {
                // A limit belongs to the step above it: for the flexible type an area of 7 already
                // takes 1.05. The rigid type has one step only, at 12.
                a = area < 2 ? 0.95 : area < 7 ? 1.0 : area < 12 ? 1.05 : 1.1;
            } else {
                a = area < 12 ? 1.0 : 1.05;
            }
            e.factor = a;
            e.corrections.Put(1, "断面積による補正＝", a);
            // Two barrels take 1.15, more than two 1.3; a single one is not listed.
            if (v(5) > 1) {
                const double b = v(5) == 2 ? 1.15 : 1.3;
                e.factor *= b;
                e.corrections.Put(2, "連数による補正＝", b);
            }
            // The pipe length corrects the flexible type only, the number of spans only type 1. A
            // flexible sluice of area 5 with two barrels and a length of 40 gives 1.0 × 1.15 × 1.0
            // = 1.15.
            if (flexible) {
                const double l = v(6);
                const double c = l < 11   ? 0.85
                                 : l < 23 ? 0.9
                                 : l < 35 ? 0.95
                                 : l < 46 ? 1.0
                                 : l < 58 ? 1.05
                                 : l < 70 ? 1.1
                                          : 1.15;
                e.factor *= c;
                e.corrections.Add("管長による補正＝", c);
            }
            if (v(2) == 1) {
                const double s = v(7);
                // Here the value is a list position, and anything outside 1 to 4 falls to the
                // highest step, 1.15.
                const double d = s == 1 ? 0.95 : s == 2 ? 1.0 : s == 3 ? 1.05 : s == 4 ? 1.1 : 1.15;
                e.factor *= d;
                e.corrections.Add("スパン数による補正＝", d);
            }
            // These switches work the other way round: a 0 takes the named row out of the entry.
            if (v(8) == 0) e.omitted.push_back("景観特別");
            if (v(9) == 0) e.omitted.push_back("構造設計");
            if (v(10) == 0) e.omitted.push_back("施工計画");
        }
        f_.Price(e);
    });

    const auto& haisui = g_.SEKI_HAISUI;
    // This section mixes two kinds of gates: a positive number is a selection in I1, a negative
    // one points to a value in D1, so -3 reads D1[3]. That is why it calls Walk_Section directly.
    auto gate = [&](int n) { return n > 0 ? haisui.I1[n] == 1 : CInt(haisui.D1[-n]) == 1; };
    const bool ticked = Walk_Section(
        f_, Pump_Station_Section, gate, [&](int n) { return haisui.D1[n]; },
        [&](int k, Entry& e) {
            g_.Engine_Given_Flag = 0;
            if (k == 1 || k == 4) {
                const double q = e.qty;
                double f;
                if (k == 1) {
                    // Above 30 a straight line takes over from the rule used for smaller amounts:
                    // for item 1 an amount of 40 gives 40 × 0.04842 + 0.51582 = 2.45262, rounded
                    // to 2.45; for item 4 it gives 1.74.
                    f = q > 30 ? q * 0.04842 + 0.51582 : Sekkei_Henka_Haisui(1, q);
                } else {
                    f = q > 30 ? q * 0.02474 + 0.75256 : Sekkei_Henka_Haisui(4, q);
                }
                e.factor = Hundredths(f, 0.50001);
                e.corrections.Put(1, "総排水量による補正＝", e.factor);
                g_.Engine_Given_Flag = 1;
            }
            if (k == 2 || k == 5) {
                // The perspective drawing takes a small fixed factor of its own in place of 1, not
                // a surcharge.
                e.factor = k == 2 ? 0.039 : 0.011;
                e.corrections.Put(1, "パース作成による補正＝", e.factor);
            }
            f_.Price(e);
        });
    if (ticked) f_.Next_Row();
}

// Sections 16 to 18.
void Generator1::Erosion_Control() {
    const auto& sabou = g_.SEKI_SABOU;
    Section(Sabo_Dam_Section, sabou, [&](int k, Entry& e) {
        g_.Engine_Given_Flag = 0;
        if (k == 1 && sabou.D1[2] == 0) e.omitted.push_back("現地踏査");
        if (k == 3) {
            // The number of dams corrects item 3 only when one is given; the field survey row is
            // kept or dropped independently of it.
            if (sabou.D1[4] > 0) {
                e.factor = Sekkei_Henka_Kisuu(sabou.D1[4]);
                e.corrections.Put(1, "基数による補正＝", e.factor);
                g_.Engine_Given_Flag = 1;
            }
            if (sabou.D1[5] == 0) e.omitted.push_back("現地踏査");
        }
        f_.Price(e);
    });

    const auto& ryuboku = g_.SEKI_RYUBOKU;
    Section(Driftwood_Section, ryuboku, [&](int j, Entry& e) {
        // Only items 5 and 7 have optional rows: item 5 has its two switches at values 9 and 10,
        // item 7 at 11 and 12.
        if (j == 5 || j == 7) {
            const int first = j == 5 ? 9 : 11;
            if (ryuboku.D1[first] == 0) e.omitted.push_back("景観検討");
            if (ryuboku.D1[first + 1] == 0) e.omitted.push_back("施工計画検討");
        }
        Price_Fresh(e);
    });

    const auto& ryuro = g_.SEKI_RYURO;
    Section(Channel_Section, ryuro, [&](int j, Entry& e) {
        g_.Engine_Given_Flag = 0;
        const double step = Channel_Count_Steps[j];
        // With a step, the first counts in full and the others by the step: four with a step of
        // 0.5 give 1 + 3 × 0.5 = 2.5. A step of 0 marks an item whose quantity stays as the walk
        // set it.
        if (step != 0) e.qty = 1 + (ryuro.D1[j] - 1) * step;
        // Tested after the weighting, since that is what may have changed the quantity; at 0 no
        // entry is written.
        if (e.qty == 0) return;
        if (j == 1) {
            const double length = ryuro.D1[1];
            // The line reaches 100 % exactly at 250, so the factor begins without a jump; a length
            // of 350 gives 24.5 + 82.5 = 107, thus 1.07.
            if (length > 250) {
                e.factor = calc::Floor_Cut(length * 0.07 + 82.5 + 0.50001) / 100;
                e.corrections.Put(1, "延長による補正＝", e.factor);
                g_.Engine_Given_Flag = 1;
            }
            if (ryuro.D1[6] == 0) e.omitted.push_back("護岸工");
            if (ryuro.D1[7] == 0) e.omitted.push_back("護床工");
        }
        f_.Price(e);
    });
}

// Clears the engine switches but not the row number or the rank sums, which go on from
// Sekkei_Generate; this generator therefore has to run after it. The form name is set ahead of the
// sections it covers, because their notes use it.
void Generator1::Run() {
    // The engine switches these sections rely on start clear, whatever Sekkei_Generate left.
    g_.Engine_Given_Flag = 0;
    g_.Multiply_Corrections = 0;
    g_.Correction_Text.clear();
    g_.Engine_Row_Options.Alignment_Calc_Flag = 0;
    g_.Engine_Row_Options.Foundation_Flag = 0;
    g_.Engine_Row_Options.Row_Mask_Flag = 0;
    f_.form = "橋脚工・橋脚基礎工";
    Piers();
    f_.form = "架設工";
    Erection();
    f_.form = "横断歩道橋詳細";
    Overpasses();
    f_.form = "地下横断歩道設計";
    Underground_Crossing();
    f_.form = "トンネル設計・共同溝設計";
    Tunnel();
    Utility_Tunnels();
    f_.form = "電線共同溝詳細設計";
    Cable_Ducts();
    f_.form = "仮設構造物詳細設計";
    Temporary_Structures();
    // Set here for both remaining groups, since the temporary structures have put it back to 0 on
    // leaving.
    g_.Multiply_Corrections = 1;
    f_.form = "河川構造物設計";
    River_Structures();
    f_.form = "砂防施設設計";
    Erosion_Control();
    // Taken back at the end, so that whatever is priced next does not inherit the product display.
    g_.Multiply_Corrections = 0;
}

}  // namespace

void Sekkei_Generate1(Global_Block& g, Sekkei_Engine& engine) {
    Generator1(g, engine).Run();
}

// Builds its own engine instead of sharing the one of Sekkei_Generate; what links the two runs is
// held in g.
void Sekkei_Generate1(Global_Block& g) {
    Sekkei_Table_Engine engine;
    Sekkei_Generate1(g, engine);
}

}  // namespace valkaro::sekkei
