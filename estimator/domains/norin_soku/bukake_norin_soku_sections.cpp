// The agricultural-surveying sections: every work item is a row of a table written once here, and each
// section walks its table.
#include "estimator/domains/norin_soku/bukake_norin_soku_sections.h"

#include "common/numbers.h"
#include "estimator/calc/engine_support.h"
#include "estimator/calc/entry_check.h"
#include "estimator/calc/heiban_rate.h"
#include "estimator/calc/item_counter.h"
#include "estimator/domains/soku/bukake_soku_henka.h"
#include "estimator/domains/soku/soku_henka_tables.h"
#include "estimator/tables/table_names.h"

namespace valkaro::norin_soku {

namespace {

using calc::Add_Content;
using calc::Entry_Code;
using calc::Item_Number;
using calc::Row_Number;
using common::CInt;

// The letters of the agricultural labour tables (NORIN_SOKUA- ... NORIN_SOKUG-).
enum Work_Type { Kijyun_Tables = 0, Suijyun_Tables = 1, Heiban_Tables = 2, Rosen_Tables = 3,
                 // The values go to Args as the work type that selects the labour table. 5 is not
                 // used by the sections here.
                 Meeting_Tables = 4, Youchi_Tables = 6 };

// Change rates rounded to two decimals with the adder 0.5001.
double Rate_Round(double x) {
    // Not applied to all rates: levelling, benchmarks and the route terrain rate go on unrounded,
    // and control points round by grade. Rounding one of those as well would change the priced
    // factor.
    return calc::Step_Round(x, 100, 0.5001);
}

std::string Text(double v) {
    return common::Plain_Number_Text(v);
}

bool In(int value, int low, int high) {
    return value >= low && value <= high;
}

// A group's rate and label through a table factor function; a class of -1 or outside its list gives the
// rate 0 and no label, so the group adds nothing and writes no content line.
struct Group_Rate {
    // `valid` tells a looked-up rate that happens to be 0 from no lookup at all: the first still
    // writes its content line, the second doesn't.
    double rate = 0;
    std::string label;
    bool valid = false;
};

Group_Rate Kijyun_Rate(double region, double terrain) {
    Group_Rate r;
    const int re = CInt(region), te = CInt(terrain);
    // The bounds are checked before the call, so the factor function sees only regions 0 to 6 and
    // terrains 0 to 3. An unchosen list, -1, ends here with rate 0.
    if (!In(re, 0, 6) || !In(te, 0, 3)) return r;
    soku::Soku_Henka_Kijyun(re, te, r.rate, r.label);
    r.valid = true;
    return r;
}

Group_Rate Tikei_Rate(double region, double terrain) {
    Group_Rate r;
    const int re = CInt(region), te = CInt(terrain);
    if (!In(re, 0, 6) || !In(te, 0, 3)) return r;
    soku::Soku_Henka_Tikei(re, te, r.rate, r.label);
    r.valid = true;
    return r;
}

// Levelling on the on-road rates (off_road 0), benchmarks on the off-road rates (4).
Group_Rate Keijyou_Rate(double region, double terrain, int off_road) {
    Group_Rate r;
    const int re = CInt(region), te = CInt(terrain);
    if (!In(re, 0, 6) || !In(te, 0, 3)) return r;
    // The off-road terrains follow the on-road ones in the same list: terrain 2 is looked up as 2
    // for levelling and as 2 + 4 = 6 for benchmarks.
    soku::Soku_Henka_Keijyou(re, te + off_road, r.rate, r.label);
    r.valid = true;
    return r;
}

Group_Rate Heiban_Rate(double region, double terrain, double scale) {
    Group_Rate r;
    const int re = CInt(region), te = CInt(terrain), sc = CInt(scale);
    // The plane table has eight terrain classes, 0 to 7, where the other groups have four, and
    // needs a scale as well. One unchosen list of the three is enough to give rate 0.
    if (!In(re, 0, 6) || !In(te, 0, 7) || !In(sc, 0, 3)) return r;
    soku::Soku_Henka_Heiban(re, te, sc, r.rate, r.label);
    r.valid = true;
    return r;
}

constexpr std::array<std::string_view, 4> Full_Digits = {"１", "２", "３", "４"};

}  // namespace

int Sections::Edition() const {
    return g_.Initial_Settings.Option(3);
}

std::string Sections::Area_Unit() const {
    // Only the name of the unit changes with the edition. One hectare is 10,000 square metres, so
    // the quantity needs no conversion.
    return Edition() >= 17 ? "万㎡" : "ha";
}

void Sections::Quality_From_Conditions() {
    // Brings the switch back to the user's choice after code that forced it to 0, such as
    // Meetings. A choice other than 0 or 1 changes nothing, and Precision_Rate is left for the
    // caller to set.
    const double choice = common::Round_Half_Even(g_.JYOKEN.D1[3]);
    if (choice == 0) g_.Running_Totals.Precision_Switch = 0;
    if (choice == 1) g_.Running_Totals.Precision_Switch = 1;
}

void Sections::Args(int work_type, int kind, int content, int variant) {
    // Price doesn't set the table or the mode itself, so Args has to run before it. The values
    // stay in force until the next call: several Price calls without a new Args would share one
    // table.
    g_.Engine_Args.Table_File_Name = tables::Table_File_Name(tables::Table_Domain::Norin_Soku, work_type, kind, content);
    g_.Engine_Args.Engine_Mode = static_cast<std::int16_t>(variant);
}

void Sections::Price(const Entry& entry) {
    // The one way from the sections to the engine: it fills Calc_Item from the entry, checks the
    // quantity, takes an item number and calls the engine. It doesn't advance the row number; each
    // section does that once after its entries, so these are written under the section's row.
    Calc_Item_Record& c = g_.Calc_Item;
    // Both numbers are read before the item counter moves, so the type code and Block_Mode carry
    // the number that this entry then uses up.
    const int item_no = Item_Number(g_);
    const int row = Row_Number(g_);
    c.Type_Code = Entry_Code("$T", item_no);
    c.Row_Code = Entry_Code("$M", row);
    c.Domain_Code = "$K001";
    c.Domain_No = 1;
    c.Domain_Name = "測量業務";
    c.Row_No = static_cast<std::int16_t>(row);
    c.Row_Name = entry.row_name;
    c.Block_Mode = static_cast<std::int16_t>(item_no);
    c.Label_13 = "直接作業費";
    c.Sheet_Title = entry.title;
    c.Base_Qty = entry.qty;
    c.Base_Unit = entry.unit;
    for (int k = 1; k <= 5; ++k) {
        // The entry's pairs count from 0, the record's from 1. All five are written each time, so
        // a label of the entry before can't remain.
        c.Corr_Labels[k] = entry.pairs[static_cast<std::size_t>(k - 1)].label;
        c.Corr_Rates[k] = entry.pairs[static_cast<std::size_t>(k - 1)].rate;
    }
    calc::Note_Unchosen_Lists(g_, form_, entry.unchosen);
    // A refused quantity ends the entry before the item number is taken and before the engine
    // runs. The caller isn't told and goes on with its next entry.
    if (!calc::Entry_Quantity_Priced(g_, form_, entry.typed)) return;
    ++Item_Number(g_);
    c.Value_48 = entry.factor;
    engine_.Buka_Calc(g_);
    g_.Calc_Item.Unchosen_Lists.clear();  // an entry the engine did not write takes them along
}

void Sections::Meetings(std::string_view row_name, int work_type, int kind, int content, double qty) {
    // The switch stays 0 after the return. Work that follows and depends on the user's choice has
    // to call Quality_From_Conditions again, as Kijyun does at its end.
    g_.Running_Totals.Precision_Switch = 0;
    Args(work_type, kind, content, 5);
    Price({row_name, "打合せ", qty, "回"});
}

// Control points: per grade one combined entry, or from edition 17 one entry per group when the felling
// choices of the groups with points differ; then the grade's marker entry; after grade 4 the meetings.
void Sections::Kijyun() {
    struct Marker {
        int grade, kind, table_kind, variant;
        std::string_view title;
    };
    // Matched by grade and kind. Grade 3 has two rows because its list offers two sorts of marker,
    // which are priced from different tables (4 and 5).
    static constexpr std::array<Marker, 5> markers = {{
        {1, 0, 4, 0, "１級基準点設置 地上埋設(上面舗装)"},
        {2, 0, 4, 1, "２級基準点設置 地上埋設(上面舗装)"},
        {3, 0, 4, 1, "３級基準点設置 地上埋設(上面舗装) "},
        {3, 1, 5, 1, "３級基準点設置 ３級・４級基準点埋設"},
        {4, 0, 5, 1, "４級基準点設置 ３級・４級基準点埋設"},
    }};
    // How many kinds each grade's marker list offers ("永久標識なし" last): a kind outside them is none
    // chosen.
    static constexpr std::array<int, 4> marker_kinds = {2, 2, 3, 2};
    constexpr std::string_view row_name = "基準点測量";
    form_ = "基準点測量";
    const auto& r = g_.NSOKU_KIJYUN_1;
    const bool from_17 = Edition() >= 17;
    for (int grade = 1; grade <= 4; ++grade) {
        // Slot 0 stays unused so that the groups can be counted 1 to 3 as on the form.
        std::array<double, 4> fell{}, region{}, terrain{}, points{};
        for (int j = 1; j <= 3; ++j) {
            // Each grade takes 15 elements and each group 5. Grade 2, group 3 gives b = 15 + 10 =
            // 25: felling at 26, region at 27, terrain at 28 and points at 30. The element at b +
            // 4 isn't read.
            const int b = 15 * (grade - 1) + 5 * (j - 1);
            fell[j] = r.D1[b + 1];
            region[j] = r.D1[b + 2];
            terrain[j] = r.D1[b + 3];
            points[j] = r.D1[b + 5];
        }
        const double total = points[1] + points[2] + points[3];
        // Leaving here also skips the grade's marker entry further down, so markers are priced
        // only for a grade that has survey points.
        if (r.I1[grade] != 1 || !calc::Quantity_Given(total)) continue;
        // For grade 4 a total that rounds to 0, such as 0.3, counts as no points.
        if (grade == 4 && common::Round_Half_Even(total) == 0) continue;
        // In the separate mode grade 4 takes every group whose points are not 0, the others those above 0.
        auto counts = [&](int j) { return grade == 4 ? points[j] != 0 : points[j] > 0; };
        // A felling left unchosen takes the tables of "伐採なし", where the felling chooses one.
        auto felling_unchosen = [&](int j, std::vector<calc::Unchosen_List>& out) {
            // The condition repeats the one in table_of. Before edition 17 grade 1 has one table
            // whatever the felling, so an unchosen list there changes no price and isn't reported.
            // Change both together.
            if (soku::Unlisted(fell[j], 2) && (grade != 1 || from_17))
                out.push_back({soku::Row_List("伐採", j), "「伐採なし」の歩掛"});
        };
        auto table_of = [&](int j) {
            // Without felling the variant is 2, except for grade 1 before edition 17, which stays
            // at 1. Grade 3 also changes its content number from edition 17: without felling it
            // uses content 1 and variant 2, in edition 16 content 0 and variant 2.
            const bool felling_other = soku::Felling_Of(fell[j]) == soku::Felling::Without;
            const int content = grade == 3 && felling_other && from_17 ? 1 : 0;
            const int variant = felling_other && (grade != 1 || from_17) ? 2 : 1;
            Args(Kijyun_Tables, grade - 1, content, variant);
        };
        const std::string title = std::string(Full_Digits[static_cast<std::size_t>(grade - 1)]) + "級基準点測量";
        auto differ = [&](int a, int b) { return soku::Felling_Of(fell[a]) != soku::Felling_Of(fell[b]); };
        // Separate entries need edition 17 and points in groups 1 and 2. With group 3 empty the
        // fellings of 1 and 2 are compared; with points in all three, group 1 is compared with
        // both others.
        const bool separate =
            from_17 && ((points[1] > 0 && points[2] > 0 && points[3] == 0 && differ(1, 2)) ||
                        (points[1] > 0 && points[2] > 0 && points[3] > 0 && (differ(1, 2) || differ(1, 3))));
        double rho = 0;
        if (!separate) {
            // The combined entry has one table, the one that group 1's felling selects, even where
            // the other groups have points.
            table_of(1);
            for (int j = 1; j <= 3; ++j) {
                if (!(points[j] > 0)) continue;
                const Group_Rate gr = Kijyun_Rate(region[j], terrain[j]);
                if (!gr.valid) continue;
                // Mean of the rates weighted by points: 4 points at 0.1 and 6 points at 0.2 give
                // 0.04 + 0.12 = 0.16 and a factor of 1.16. A group without a valid class adds no
                // rate, but its points still count in the total.
                rho += gr.rate * points[j] / total;
                Add_Content(g_, gr.label + " : " + Text(points[j]) + "点");
            }
            // Only grade 1 is rounded here; grades 2 to 4 keep the exact mean. The same value is
            // used again for the marker entry below.
            if (grade == 1) rho = Rate_Round(rho);
            // The three group amounts go along with their sum so that the quantity check in Price
            // gets the values the total was made of.
            Entry e{row_name,
                    title,
                    total,
                    "点",
                    rho + 1,
                    {{{"地域差による変化率＝", rho}}},
                    {points[1], points[2], points[3]}};
            felling_unchosen(1, e.unchosen);
            // The groups priced with the first take its table: a felling of theirs left unchosen took that.
            for (int j = 2; j <= 3; ++j)
                if (points[j] > 0 && soku::Unlisted(fell[j], 2) && (grade != 1 || from_17))
                    e.unchosen.push_back(
                        {soku::Row_List("伐採", j),
                         "「" +
                             std::string(soku::Felling_Of(fell[1]) == soku::Felling::With ? "伐採あり"
                                                                                          : "伐採なし") +
                             "」の歩掛（1行目）"});
            for (int j = 1; j <= 3; ++j)
                if (points[j] > 0) soku::Row_Classes_Unchosen(e.unchosen, j, region[j], terrain[j]);
            Price(e);
        } else {
            for (int j = 1; j <= 3; ++j) {
                if (!counts(j)) continue;
                // Set anew for each group, because the groups can differ in felling and so in
                // table. The rate is the group's own, rounded and not weighted.
                table_of(j);
                const Group_Rate gr = Kijyun_Rate(region[j], terrain[j]);
                const double rate = Rate_Round(gr.rate);
                if (gr.valid) Add_Content(g_, gr.label + " : " + Text(points[j]) + "点");
                Entry e{row_name, title, points[j], "点", rate + 1, {{{"地域差による変化率＝", rate}}}};
                felling_unchosen(j, e.unchosen);
                soku::Row_Classes_Unchosen(e.unchosen, j, region[j], terrain[j]);
                Price(e);
            }
            // The separate entries used one rate each, but the markers are priced once for the
            // whole grade, so the weighted mean is worked out here for them.
            for (int j = 1; j <= 3; ++j) {
                if (points[j] > 0) rho += Kijyun_Rate(region[j], terrain[j]).rate * points[j] / total;
            }
            // Grade 4 keeps the exact mean here, unlike its own separate entries, whose rates were
            // rounded.
            if (grade <= 3) rho = Rate_Round(rho);
        }
        // D2[1] to D2[4] hold the marker counts of the grades, D2[5] to D2[8] the kinds chosen for
        // them.
        if (!calc::Quantity_Given(r.D2[grade])) continue;
        const int kind = CInt(r.D2[grade + 4]);
        // A count typed with no marker kind chosen prices nothing: it is named, not left out in silence.
        if (kind < 0 || kind >= marker_kinds[static_cast<std::size_t>(grade - 1)])
            calc::Note_Heading_Without_Items(g_,
                                             "測量業務 " + std::string(row_name) + "「" + title +
                                                 "」（埋設点数 " + Text(r.D2[grade]) +
                                                 "）: 基準点埋設が選ばれていません",
                                             form_);
        // The last kind of each grade's list, "永久標識なし", has no row here. It passes the check above
        // without a note and then matches nothing, so no marker entry is made.
        for (const Marker& m : markers) {
            if (m.grade != grade || m.kind != kind) continue;
            // Replaces the survey's table by the marker's. The rate is still the grade's regional
            // one.
            Args(Kijyun_Tables, m.table_kind, 0, m.variant);
            Entry e{row_name,    std::string(m.title),
                    r.D2[grade], "点",
                    rho + 1,     {{{"地域差による変化率＝", rho}}}};
            for (int j = 1; j <= 3; ++j)
                if (points[j] > 0) soku::Row_Classes_Unchosen(e.unchosen, j, region[j], terrain[j]);
            Price(e);
        }
    }
    if (r.I1[5] == 1 && calc::Quantity_Given(r.D1[61])) Meetings(row_name, Meeting_Tables, 0, 0, r.D1[61]);
    // All grades share one row number. It advances when a grade is ticked, even if none of its
    // quantities led to an entry.
    if (r.I1[1] == 1 || r.I1[2] == 1 || r.I1[3] == 1 || r.I1[4] == 1) ++Row_Number(g_);
    // Meetings may have left the switch at 0. Levelling and benchmarks come next and set neither
    // the switch nor the rate themselves, so both are put back here.
    Quality_From_Conditions();
    g_.Running_Totals.Precision_Rate = 0.09;
}

// Levelling: the on-road rates whatever the road choice, the shape rate from its box.
void Sections::Suijyun() {
    form_ = "水準測量観測";
    const auto& r = g_.NSOKU_SUIJYUN;
    for (int grade = 1; grade <= 4; ++grade) {
        const double total = r.D1[12 * grade - 8] + r.D1[12 * grade - 4] + r.D1[12 * grade];
        if (r.I1[grade] != 1 || total == 0) continue;
        // The four grades use contents 0 to 3. The benchmarks take contents 5 and 6 of the same
        // table group.
        Args(Suijyun_Tables, 0, grade - 1, 0);
        double rho = 0;
        std::vector<calc::Unchosen_List> unchosen;
        for (int line = 3 * (grade - 1); line <= 3 * (grade - 1) + 2; ++line) {
            const double km = r.D1[4 * line + 4];
            if (!(km > 0)) continue;
            // The running line number is turned back into 1 to 3 within the grade, so that the
            // note names the row as the form counts it. This comes before the validity check,
            // which would skip just the lines to be reported.
            soku::Row_Classes_Unchosen(unchosen, line - 3 * (grade - 1) + 1, r.D1[4 * line + 2],
                                       r.D1[4 * line + 3]);
            const Group_Rate gr = Keijyou_Rate(r.D1[4 * line + 2], r.D1[4 * line + 3], 0);
            if (!gr.valid) continue;
            rho += gr.rate * km / total;
            Add_Content(g_, gr.label + " : " + Text(km) + "km");
        }
        // The shape box lowers the factor by 0.1 for the whole grade: with a regional rate of 0.05
        // the factor is 1 + 0.05 - 0.1 = 0.95. Both rates are also passed as pairs, so the labels
        // add up to the factor.
        const double shape = r.I1[grade + 4] == 1 ? -0.1 : 0;
        Price({"水準測量",
               std::string(Full_Digits[static_cast<std::size_t>(grade - 1)]) + "級水準測量",
               total,
               "km",
               rho + 1 + shape,
               {{{"地域差による変化率＝", rho}, {"形状による変化率＝", shape}}},
               {r.D1[12 * grade - 8], r.D1[12 * grade - 4], r.D1[12 * grade]},
               std::move(unchosen)});
    }
    if (r.I1[1] == 1 || r.I1[2] == 1 || r.I1[3] == 1 || r.I1[4] == 1) ++Row_Number(g_);
}

// Benchmarks: the off-road rates whatever the road choice; the third group of the form is not priced.
void Sections::Benchmarks() {
    static constexpr std::array<std::string_view, 2> titles = {"水準点設置 永久標識", "水準点設置 永久標識以外"};
    form_ = "水準点設置";
    const auto& r = g_.NSOKU_SUIJYUN;
    for (int m = 1; m <= 2; ++m) {
        const double total = r.D2[15 * m - 10] + r.D2[15 * m - 5] + r.D2[15 * m];
        if (r.I2[m] != 1 || total == 0) continue;
        Args(Suijyun_Tables, 0, m + 4, 0);
        double rho = 0;
        std::vector<calc::Unchosen_List> unchosen;
        for (int line = 3 * (m - 1); line <= 3 * (m - 1) + 2; ++line) {
            const double pts = r.D2[5 * line + 5];
            if (!(pts > 0)) continue;
            soku::Row_Classes_Unchosen(unchosen, line - 3 * (m - 1) + 1, r.D2[5 * line + 3],
                                       r.D2[5 * line + 4]);
            // The 4 selects the off-road half of the rate list.
            const Group_Rate gr = Keijyou_Rate(r.D2[5 * line + 3], r.D2[5 * line + 4], 4);
            if (!gr.valid) continue;
            rho += gr.rate * pts / total;
            Add_Content(g_, gr.label + " : " + Text(pts) + "点");
        }
        const double shape = r.I2[m + 3] == 1 && g_.Initial_Settings.Option(2) < 1 ? -1.0 : 0;
        Price({"水準点設置",
               std::string(titles[static_cast<std::size_t>(m - 1)]),
               total,
               "点",
               rho + 1 + shape,
               {{{"地域差による変化率＝", rho}, {"形状による変化率＝", shape}}},
               {r.D2[15 * m - 10], r.D2[15 * m - 5], r.D2[15 * m]},
               std::move(unchosen)});
    }
    // The flag of the third group counts here too, although the loop prices only the first two.
    if (r.I2[1] == 1 || r.I2[2] == 1 || r.I2[3] == 1) ++Row_Number(g_);
}

// Plane table: the weighted rate times the work-quantity correction, handed over with the given quantity.
void Sections::Heiban() {
    const auto& rec = g_.NSOKU_HEIBAN;
    const auto& d = rec.D1;
    const double area = d[4] + d[8] + d[12];
    form_ = "平板測量";
    // Without the tick or without an area the section ends at once, so its meetings are not priced
    // and the row number stays.
    if (rec.I1[1] != 1 || !calc::Quantity_Given(area)) return;
    Quality_From_Conditions();
    // The plane table works with 0.1 in place of the 0.09 set for the sections before it, so this
    // has to stand ahead of Price.
    g_.Running_Totals.Precision_Rate = 0.1;
    Args(Heiban_Tables, 0, 0, 0);
    double rho = 0;
    std::vector<calc::Unchosen_List> unchosen;
    for (int line = 1; line <= 3; ++line) {
        const double a = d[4 * line];
        if (!(a > 0)) continue;
        soku::Row_Classes_Unchosen(unchosen, line, d[4 * line - 2], d[4 * line - 1]);
        if (soku::Unlisted(d[4 * line - 3], 4))
            unchosen.push_back({soku::Row_List("縮尺", line), "変化率 0%"});
        const Group_Rate gr = Heiban_Rate(d[4 * line - 2], d[4 * line - 1], d[4 * line - 3]);
        if (!gr.valid) continue;
        rho += gr.rate * a / area;
        Add_Content(g_, gr.label + " : " + Text(a) + "km2");
    }
    // Rounded before the work correction, which takes the rate as input. Rounding afterwards would
    // leave the printed rate and the factor out of step.
    rho = Rate_Round(rho);
    // The result brings the complete factor, so Price gets h.factor and not rho + 1 as in the
    // other sections.
    const calc::Heiban_Factor h = calc::Heiban_Work_Correction(g_, area, rho, d[14] == 0);
    Pair third;
    // Without a formula text the third pair stays empty and prints no label.
    if (!h.formula.empty()) third = {h.formula, h.formula_rate};
    Price({"平板測量",
           "平板測量",
           area,
           "km2",
           h.factor,
           {{{"地域差による変化率＝", rho}, {"作業量による補正率＝", h.correction}, third}},
           {d[4], d[8], d[12]},
           std::move(unchosen)});
    // The flag belongs to the entry just priced. Left set, it would also reach the meetings and
    // the route entries that follow.
    g_.Engine_Given_Flag = 0;
    if (rec.I1[2] == 1) Meetings("平板測量", Meeting_Tables, 0, 0, d[13]);
    ++Row_Number(g_);
}

// One route survey: nine work items, each with its corrections in label order, then the meetings.
void Sections::Rosen(const Record_ID<15, 22>& route) {
    // Compared by address, since the three records have the same type. Anything that is not one of
    // the first two is named as the third route.
    form_ = &route == &g_.NSOKU_ROSEN    ? "路線測量１"
            : &route == &g_.NSOKU_ROSEN1 ? "路線測量２"
                                         : "路線測量３";
    // Separate bits, so that a work item can list its corrections in one value.
    enum Correction : unsigned { Terrain = 1, Traffic = 2, Curves = 4, Interval = 8, Width = 16 };
    struct Work {
        std::string_view title;
        unsigned corrections;
    };
    static constexpr std::array<Work, 9> works = {{
        {"全体計画", 0},
        {"現地踏査", Terrain | Traffic},
        {"線形決定", Terrain},
        {"ＩＰ設置", Terrain | Traffic | Curves},
        {"中心線測量", Terrain | Traffic | Curves | Interval},
        {"縦断測量", Terrain | Traffic},
        {"横断測量", Terrain | Traffic | Curves | Width},
        {"用地幅杭設置測量", Terrain | Traffic},
        {"伐採", Terrain | Traffic},
    }};
    constexpr std::string_view row_name = "路線測量";
    const auto& d = route.D1;
    const double length = d[3] + d[6] + d[9];
    for (int k = 1; k <= 9; ++k) {
        // Set again for each item: the first three force the switch to 0, and item 4 needs the
        // user's choice back. The meetings of the route before also leave it at 0.
        Quality_From_Conditions();
        if (k <= 3) g_.Running_Totals.Precision_Switch = 0;
        g_.Running_Totals.Precision_Rate = 0.1;
        if (route.I1[k] != 1) continue;
        const Work& w = works[static_cast<std::size_t>(k - 1)];
        Args(Rosen_Tables, 0, k - 1, 0);
        // Overall planning is one lump, felling has its own length in d[10], and the other items
        // use the sum of the three sections.
        const double qty = k == 1 ? 1 : k == 9 ? d[10] : length;
        // Besides skipping empty items this protects the divisions below: items 2 to 8 divide by
        // `length`, item 9 by d[10], and each is the quantity tested here.
        if (qty == 0) continue;
        Entry e{row_name, std::string(w.title), qty, k == 1 ? "式" : "km"};
        // Only these items have a quantity summed from three typed lengths.
        if (k != 1 && k != 9) e.typed = {d[3], d[6], d[9]};
        std::size_t next = 0;
        // Fills the pairs from the front without gaps, in the order of the blocks below. An item
        // has at most four corrections, so the five slots suffice; a new correction has to keep
        // within them.
        auto add = [&](std::string label, double rate) { e.pairs[next++] = {std::move(label), rate}; };
        if (w.corrections & Terrain) {
            double terrain = 0;
            if (k == 9) {
                // Felling has a single area, so it takes the classes of the first section
                // unweighted, while the other items weigh three sections by length.
                soku::Row_Classes_Unchosen(e.unchosen, 1, d[1], d[2]);
                const Group_Rate gr = Tikei_Rate(d[1], d[2]);
                if (gr.valid) {
                    terrain = gr.rate;
                    Add_Content(g_, gr.label + " : " + Text(d[14]) + "点");
                }
            } else {
                for (int s = 1; s <= 3; ++s) {
                    if (!(d[3 * s] > 0)) continue;
                    soku::Row_Classes_Unchosen(e.unchosen, s, d[3 * s - 2], d[3 * s - 1]);
                    const Group_Rate gr = Tikei_Rate(d[3 * s - 2], d[3 * s - 1]);
                    if (!gr.valid) continue;
                    // Weighted by length over the whole route. A section without valid classes
                    // adds no rate, but its length remains in the divisor.
                    terrain += gr.rate * d[3 * s] / length;
                    Add_Content(g_, gr.label + " : " + Text(d[3 * s]) + "km");
                }
            }
            // Assigned, while the later corrections add to the factor. The terrain block must
            // therefore stay first, and each item with other corrections also has Terrain.
            e.factor = terrain + 1;
            add("地形による変化率＝", terrain);
        }
        if (w.corrections & Traffic) {
            // Lengths weighted by traffic class: d[15] = 2 and d[16] = 3 on a length of 10 give
            // (0.4 + 0.3) / 10 = 0.07. d[17] has weight 0 and adds nothing. Felling has its own
            // two lengths in d[12] and d[13].
            const double traffic = Rate_Round(k == 9 ? (0.2 * d[12] + 0.1 * d[13]) / d[10]
                                                     : (0.2 * d[15] + 0.1 * d[16] + 0 * d[17]) / length);
            e.factor += traffic;
            add("交通量による変化率＝", traffic);
        }
        if (w.corrections & Curves) {
            const int curves = CInt(d[18]);
            double rate = 0;
            soku::Soku_Henka_Kotu(curves, rate);
            if (soku::Unlisted(d[18], 11)) e.unchosen.push_back({"曲線数", "「10以上」の率 +40%"});
            e.factor += rate;
            // The label shows the class that was looked up; 10 is the open top class and gets
            // "以上".
            add("曲線数：(" + std::to_string(curves) + (curves == 10 ? "以上" : "") + ") による変化率＝", rate);
        }
        if (w.corrections & Interval) {
            const double cls = d[19];
            const std::string_view text = cls == 0 ? "10m" : cls == 1 ? "20m" : cls == 2 ? "25m" : "50m";
            // The last branch takes any other value, an unchosen -1 included, so an unchosen list
            // is priced as 50m with -0.3. The text above follows the same branches and must be
            // changed along with the rate.
            const double rate = cls == 0 ? 0.3 : cls == 1 ? 0 : cls == 2 ? -0.1 : -0.3;
            if (soku::Unlisted(cls, 4)) e.unchosen.push_back({"中心線測量の測点間隔", "「50m」の率 -30%"});
            e.factor += rate;
            add("測点間隔 :(" + std::string(text) + ")による変化率＝", rate);
        }
        if (w.corrections & Width) {
            double rate = 0;
            std::string text;
            // Interval and width are looked up together and give a single rate, so this correction
            // takes one pair although it comes from two lists.
            soku::Soku_Henka_Sokuten(CInt(d[20]), CInt(d[21]), rate, text);
            // Each list is checked by itself, because one can be chosen and the other not. The
            // notes name the last entry of the list, index 4 of 5 and index 15 of 16.
            if (soku::Unlisted(d[20], 5))
                e.unchosen.push_back(
                    {"横断測量の測点間隔", "「" + std::string(soku::Henka_Interval_Names[4]) + "」の変化率"});
            if (soku::Unlisted(d[21], 16))
                e.unchosen.push_back(
                    {"横断測量の測量幅", "「" + std::string(soku::Henka_Width_Names[15]) + "」の変化率"});
            e.factor += rate;
            add("測点間隔幅 :(" + text + ") による変化率＝", rate);
        }
        Price(e);
    }
    // The meetings need both a count and their own tick. They come before the row number moves on
    // and so belong to the route's row.
    if (calc::Quantity_Given(d[11]) && route.I1[14] == 1) Meetings(row_name, Meeting_Tables, 0, 0, d[11]);
    // One ticked flag among the 13 is enough to advance the row, and the break keeps it to a
    // single step. Flags 10 to 13 have no work item here but still count.
    for (int k = 1; k <= 13; ++k) {
        if (route.I1[k] == 1) {
            ++Row_Number(g_);
            break;
        }
    }
}

namespace {

enum Land_Correction : unsigned { No_Correction = 0, Region = 1, Scale = 2 };

// The region and scale labels of the land, public-land and registration entries. A class of -1 or
// outside its list gives the rate 0 and no text.
void Add_Region(Sections::Pairs& pairs, std::size_t& next, double& factor, double cls) {
    const int c = CInt(cls);
    double rate = 0;
    std::string text;
    if (In(c, 0, 5)) soku::Soku_Henka_Tiiki(c, rate, text);
    // Sets the factor anew, so a region correction has to be added before a scale correction,
    // which only adds to it.
    factor = rate + 1;
    // The pair is written even when no class was found; the brackets in the label are then empty
    // and the rate is 0.
    pairs[next++] = {"地域による変化率（" + text + "）=", rate};
}

void Add_Scale(Sections::Pairs& pairs, std::size_t& next, double& factor, double cls, bool public_land) {
    const int c = CInt(cls);
    double rate = 0;
    std::string text;
    if (In(c, 0, 2)) {
        // Both lists have the classes 0 to 2, but public land has its own rates.
        if (public_land) {
            soku::Soku_Henka_Syuku2(c, rate, text);
        } else {
            soku::Soku_Henka_Syuku1(c, rate, text);
        }
    }
    factor += rate;
    pairs[next++] = {"縮尺による変化率（" + text + "）=", rate};
}

// The region and scale lists an entry's corrections were looked up by, left unchosen: the rate 0.
void Lists_Unchosen(Sections::Entry& e, unsigned corrections, double region, double scale) {
    // Only lists the entry was really looked up by are reported. The sizes 6 and 3 match the
    // ranges 0 to 5 and 0 to 2 accepted above, so a longer list has to be changed in both places.
    if ((corrections & Region) && soku::Unlisted(region, 6)) e.unchosen.push_back({"地域", "変化率 0%"});
    if ((corrections & Scale) && soku::Unlisted(scale, 3)) e.unchosen.push_back({"縮尺", "変化率 0%"});
}

}  // namespace

// Land survey: 23 work items, each a quantity element, a unit and its corrections; then the meetings.
void Sections::Youchi() {
    form_ = "用地測量";
    // Where the quantity comes from: One is the fixed quantity 1, Val reads D1 and Val2 reads D2,
    // at the item's element.
    enum Source { One, Val, Val2 };
    // The order is that of the `units` array below, which is indexed by this value.
    enum Unit_Kind { Business, Area, Houses, Persons, Users, Stakes };
    struct Work {
        std::string_view title;
        Source source;
        int element;
        Unit_Kind unit;
        unsigned corrections;
    };
    // The position in the table is also the number of the item's flag and of its labour table (k
    // and k - 1). Moving a row would price it under another item's tick and table.
    static constexpr std::array<Work, 23> works = {{
        {"作業計画", One, 0, Business, No_Correction},
        {"現地踏査", One, 0, Business, Region},
        {"地図の転写", Val2, 2, Area, Region},
        {"地積測量図転写", Val2, 3, Area, Region},
        {"土地登記簿調査", Val2, 4, Area, Region},
        {"建物登記簿調査", Val, 2, Houses, No_Correction},
        {"権利者確認調書（当初）", Val2, 5, Area, Region},
        {"権利者確認調書（追跡）", Val, 4, Persons, No_Correction},
        {"公図等転写連続図作成", Val2, 6, Area, No_Correction},
        {"墓地管理者等調査", Val, 5, Users, No_Correction},
        {"復元測量", Val2, 7, Area, Region},
        {"境界確認", Val2, 8, Area, Region},
        {"土地境界立会確認書作成", Val2, 9, Area, Region},
        {"補助基準点の設置", Val2, 10, Area, Region},
        {"境界測量", Val2, 11, Area, Region},
        {"用地境界仮杭設置", Val2, 12, Area, No_Correction},
        {"用地境界杭設置", Val, 3, Stakes, Region},
        {"境界点間測量", Val2, 13, Area, Region},
        {"面積計算", Val2, 14, Area, Region},
        {"用地実測図作成", Val2, 15, Area, Scale},
        {"用地現況測量", Val2, 16, Area, No_Correction},
        {"用地平面図作成", Val2, 17, Area, Scale},
        {"土地調書作成", Val2, 18, Area, Region},
    }};
    constexpr std::string_view row_name = "用地測量";
    const auto& r = g_.NSOKU_YOUCHI;
    bool any = false;
    for (int k = 1; k <= 23; ++k) {
        Quality_From_Conditions();
        // Land survey items run with the switch at 0 whatever the conditions say, so this line has
        // to come after the call above.
        g_.Running_Totals.Precision_Switch = 0;
        if (r.I1[k] != 1) continue;
        // Set before the quantity is looked at, so a ticked item with an empty quantity still
        // makes the section take its row number.
        any = true;
        const Work& w = works[static_cast<std::size_t>(k - 1)];
        Args(Youchi_Tables, 0, k - 1, 0);
        const double qty = w.source == One    ? 1
                           : w.source == Val ? r.D1[static_cast<std::size_t>(w.element)]
                                             : r.D2[static_cast<std::size_t>(w.element)];
        if (qty == 0) continue;
        // The text for Area is empty because it depends on the edition; Area_Unit supplies it.
        static constexpr std::array<std::string_view, 6> units = {"業務", "", "戸", "人", "使用者", "本"};
        Entry e{row_name, std::string(w.title), qty,
                w.unit == Area ? Area_Unit() : std::string(units[static_cast<std::size_t>(w.unit)])};
        std::size_t next = 0;
        // Region before scale, as the first sets the factor and the second adds to it. With Scale
        // alone the rate is added to the factor the entry starts with.
        if (w.corrections & Region) Add_Region(e.pairs, next, e.factor, r.D1[7]);
        if (w.corrections & Scale) Add_Scale(e.pairs, next, e.factor, r.D1[8], false);
        Lists_Unchosen(e, w.corrections, r.D1[7], r.D1[8]);
        Price(e);
    }
    // Content 23 follows the 23 item tables, 0 to 22. The public-land and registration sections
    // use the same meeting table.
    if (r.I1[24] == 1) Meetings(row_name, Youchi_Tables, 0, 23, r.D1[6]);
    if (any) ++Row_Number(g_);
}

// Public-land boundary: five work items, the scale rates of the public-land list; then the meetings.
void Sections::Kokyou() {
    form_ = "用地測量";
    struct Work {
        std::string_view title, unit;
        unsigned corrections;
    };
    // As in the land survey, the position gives flag and table. An empty unit stands for the area
    // unit of the edition.
    static constexpr std::array<Work, 5> works = {{
        {"公共用地管理との打合せ", "業務", No_Correction},
        {"現況実測平面図作成", "", Region | Scale},
        {"横断面図作成", "km", Region},
        {"依頼書作成", "km", No_Correction},
        {"協議書作成", "km", No_Correction},
    }};
    constexpr std::string_view row_name = "公共用地境界確定協議";
    const auto& r = g_.NSOKU_KOKYOU;
    bool any = false;
    for (int k = 1; k <= 5; ++k) {
        Quality_From_Conditions();
        g_.Running_Totals.Precision_Switch = 0;
        if (r.I1[k] != 1) continue;
        any = true;
        const Work& w = works[static_cast<std::size_t>(k - 1)];
        Args(Youchi_Tables, 1, k - 1, 0);
        // Quantities stand in D1[1] to D1[5] under the item's own number, followed by the meetings
        // in D1[6] and the region and scale classes in D1[7] and D1[8].
        const double qty = r.D1[static_cast<std::size_t>(k)];
        if (qty == 0) continue;
        Entry e{row_name, std::string(w.title), qty, w.unit.empty() ? Area_Unit() : std::string(w.unit)};
        std::size_t next = 0;
        if (w.corrections & Region) Add_Region(e.pairs, next, e.factor, r.D1[7]);
        // `true` selects the scale rates of public land.
        if (w.corrections & Scale) Add_Scale(e.pairs, next, e.factor, r.D1[8], true);
        Lists_Unchosen(e, w.corrections, r.D1[7], r.D1[8]);
        Price(e);
    }
    if (r.I1[6] == 1) Meetings(row_name, Youchi_Tables, 0, 23, r.D1[6]);
    if (any) ++Row_Number(g_);
}

// Registration documents: eleven work items; five of them hand the engine their increment switch with the
// given quantity, set around their own call only.
void Sections::Registration() {
    form_ = "用地測量";
    struct Work {
        std::string_view title, unit;
        int increment;  // 1 分筆, 2 合筆, 3 登記名義人, 4 地図訂正, 5 土地表示; 0 none
        bool quality;
    };
    // The increment numbers don't follow the table order: item 10 uses switch 5 and item 11 switch
    // 2. A row has to keep its own number when the table is changed.
    static constexpr std::array<Work, 11> works = {{
        {"地積測量図等作成", "", 0, false},
        {"所有権移転登記資料収集", "件", 0, true},
        {"地上権設定登記資料収集", "件", 0, true},
        {"分筆登記資料収集整理", "筆", 1, false},
        {"相続登記資料収集整理", "件", 0, false},
        {"代位保存登記資料収集整理", "件", 0, false},
        {"登記名義人表示変更更正登記資料収集整理", "筆", 3, false},
        {"地図変更 更正登記 地図訂正申出書資料収集整理", "筆", 4, false},
        {"登記承諾書作成", "件", 0, false},
        {"土地表示登記資料収集整理", "筆", 5, false},
        {"合筆登記資料収集整理", "筆", 2, false},
    }};
    constexpr std::string_view row_name = "登記資料収集整理業務";
    const auto& r = g_.NSOKU_YOUCHI1;
    auto& switches = g_.Engine_Switches.Increment_Switches;
    // Slots 1 to 5 and the given flag are cleared together, since the engine gets them as one
    // hand-over.
    auto clear_switches = [&] {
        for (int s = 1; s <= 5; ++s) switches[static_cast<std::size_t>(s)] = 0;
        g_.Engine_Given_Flag = 0;
    };
    bool any = false;
    for (int k = 1; k <= 11; ++k) {
        const Work& w = works[static_cast<std::size_t>(k - 1)];
        // Only the two items marked `quality` follow the user's choice, with the rate 0.07. The
        // others set the switch to 0 again, because it would otherwise keep the value of the item
        // before.
        if (w.quality) {
            Quality_From_Conditions();
            g_.Running_Totals.Precision_Rate = 0.07;
        } else {
            g_.Running_Totals.Precision_Switch = 0;
        }
        // Runs even for items that are not ticked, so each entry starts with no increment set.
        clear_switches();
        if (r.I1[k] == 1) any = true;
        const double qty = r.D1[static_cast<std::size_t>(k)];
        if (r.I1[k] != 1 || qty == 0) continue;
        Args(Youchi_Tables, 2, k - 1, 0);
        if (w.increment > 0) {
            // Just one switch is on during a call, together with the flag that marks the quantity
            // as given.
            switches[static_cast<std::size_t>(w.increment)] = 1;
            g_.Engine_Given_Flag = 1;
        }
        Price({row_name, std::string(w.title), qty, w.unit.empty() ? Area_Unit() : std::string(w.unit)});
        // Cleared straight after the call. The meetings below and the closing entries of the table
        // come later and must not be priced with an increment.
        clear_switches();
    }
    if (r.I1[12] == 1) {
        // Here the meetings alone are enough to make the section take a row number.
        any = true;
        Meetings(row_name, Youchi_Tables, 0, 23, r.D1[12]);
    }
    if (any) ++Row_Number(g_);
}

}  // namespace valkaro::norin_soku
