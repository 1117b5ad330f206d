// The surveying estimate generator: start, per-item steps, section closes and the eleven sections.
#include "estimator/domains/soku/bukake_soku_main.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/numbers.h"
#include "estimator/calc/engine_support.h"
#include "estimator/calc/entry_check.h"
#include "estimator/calc/heiban_rate.h"
#include "estimator/calc/item_counter.h"
#include "estimator/domains/soku/bukake_soku_henka.h"
#include "estimator/domains/soku/bukake_soku_kijyun.h"
#include "estimator/domains/soku/soku_henka_tables.h"
#include "estimator/domains/soku/soku_names.h"

namespace valkaro::soku {

namespace {

using calc::Add_Content;
using calc::Item_Number;
using calc::Row_Number;
using common::CInt;

// Change rates of the sections: two decimals with the adder 0.5001.
double Rate_Round(double x) {
    // The callers sum their weighted row rates first and round that sum here, so small parts are
    // not lost row by row before they add up.
    return calc::Step_Round(x, 100, 0.5001);
}
// Work-volume and water-width rates of the river and sounding sections: adder 0.50001.
double Volume_Round(double x) {
    return calc::Step_Round(x, 100, 0.50001);
}

std::string Text(double v) {
    return common::Plain_Number_Text(v);
}

// The label of a correction pair: a fixed text taken as it stands (no copy for every item), or a text
// built for this item and held by it.
class Label {
  public:
    // An unused correction slot keeps this empty label, whose text is an empty view.
    Label() = default;
    // Left implicit so that sections can write a literal straight into a pair. The characters are
    // not copied, so the pointer must stay valid as long as the label is used, which string
    // literals do.
    Label(const char* fixed) : fixed_(fixed) {}
    Label(std::string built) : built_(std::move(built)), is_built_(true) {}
    // The view is formed at the call and not stored, because a stored view into built_ would point
    // at the old object after the label is copied or moved. For a built text it is valid only
    // while this label lives.
    std::string_view Text() const { return is_built_ ? std::string_view(built_) : fixed_; }

  private:
    std::string_view fixed_;
    std::string built_;
    bool is_built_ = false;
};

// One correction line of the detail: its text and its rate. For most items the rate is an addition
// to 1; for the work-volume, water-width and Miyagi items it is the whole factor.
struct Pair {
    Label label;
    double rate = 0;
};
using Pairs = std::array<Pair, 5>;

// One surveying item as a section describes it.
struct Item {
    // The views in this struct own nothing. The sections fill them from literals and constant
    // tables, which outlive the item.
    std::string_view row_name;
    std::string_view sheet_title;  // a fixed text of the section
    double qty = 0;
    std::string_view unit;
    // The complete multiplier with the 1 already in it: 1 + 0.16 is stored as 1.16. The pairs are
    // the lines that explain it, and Price does not check that the two agree.
    double factor = 1;
    Pairs pairs{};
    // True sends the item to Buka_Calc2, which needs no table file.
    bool calc2 = false;
    // Left empty when the quantity is a single typed value or the fixed 1.
    std::vector<double> typed{};  // the typed values a summed quantity is made of
    // The lists of the item left unchosen that its table or rate was taken for all the same.
    std::vector<calc::Unchosen_List> unchosen{};
};

// The road, region and terrain lists of a levelling row, whose rate is looked up by the road and the terrain
// together (road × 4 + terrain): a terrain left unchosen beside "道路外" reads as "道路上" on "高山地";
// any other list left unchosen gives the row the rate 0.
void Levelling_Row_Unchosen(std::vector<calc::Unchosen_List>& out, int row, double road, double region,
                            double terrain) {
    // The same key the sections pass to Soku_Henka_Keijyou, so the two must be changed together.
    // With road 1 and an unchosen terrain of -1 the key is 1 × 4 - 1 = 3, which falls among the
    // keys 0 to 3 of the first road entry.
    const int key = CInt(CInt(terrain) + road * 4);
    // The key is range-checked before it serves as an index below. Road 0 with terrain -1 gives
    // -1, which has no rate and is reported as 0%.
    const bool rated = !Unlisted(region, 7) && key >= 0 && key < 8;
    const std::string took = rated ? "「" + std::string(key < 4 ? "道路上" : "道路外") + "」「" +
                                         std::string(Henka_Terrain_Names[static_cast<std::size_t>(key % 4)]) +
                                         "」の変化率"
                                   : "変化率 0%";
    // The lists of a row yield one rate together, so each unchosen one is reported with the same
    // result.
    if (Unlisted(road, 2)) out.push_back({Row_List("道路", row), took});
    if (Unlisted(region, 7)) out.push_back({Row_List("地域", row), took});
    if (Unlisted(terrain, 4)) out.push_back({Row_List("地形", row), took});
}

// Walks the sections in a fixed order and turns their entries into priced items. The methods pass
// data through the global block: Accuracy, Args and the content lines set the state for an item,
// then Price fills the record and calls the engine. That state stays until it is overwritten, so
// it has to be set before the Price call it belongs to.
class Generator {
  public:
    Generator(Global_Block& g, Soku_Engine& engine) : g_(g), engine_(engine) {}

    // Meant to be called once per generator; it resets the counters and totals itself before the
    // first section.
    void Run();

  private:
    // G2: the conditions' precision-control check.
    std::int16_t Conditions_Accuracy() const { return g_.JYOKEN.D1[3] == 1 ? 1 : 0; }
    // An item kind that carries no precision control gets switch 0 whatever the conditions say.
    // The setting holds for the items that follow until the next call or until a section clears
    // the switch.
    void Accuracy(bool carries, double rate) {
        g_.Running_Totals.Precision_Switch = carries ? Conditions_Accuracy() : 0;
        g_.Running_Totals.Precision_Rate = rate;
    }
    // Sets the file and the variant together, so a variant left by the item before cannot be
    // combined with a new table. A section that needs another variant must change it after this
    // call.
    void Args(std::string file, int variant) {
        g_.Engine_Args.Table_File_Name = std::move(file);
        g_.Engine_Args.Engine_Mode = static_cast<std::int16_t>(variant);
    }
    // G5-G9, once the quantity check lets the item be priced.
    void Price(const Item& item);
    // Prices a meetings line with variant 5 and no corrections. It leaves the precision switch at
    // 0, so a later item that needs it must call Accuracy again.
    void Meetings(std::string_view row_name, std::string file, double qty);
    // Called at the end of a section and not per item, so the items of one section share a row
    // number.
    void Next_Row() { ++Row_Number(g_); }

    void Kijyun();
    void Suijyun();
    void Suijyun_Benchmarks();
    void Heiban();
    void Rosen(const Record_ID<15, 22>& r);
    void Kasen();
    void Sinsan();
    void Youchi();
    void Kokyou();

    // Both references are borrowed and must outlive the generator.
    Global_Block& g_;
    Soku_Engine& engine_;
    // The form of the section being priced, as the work-item tree names it: a quantity that cannot be priced
    // is named with it.
    std::string_view form_;
};

// Fills the item record, reports the unchosen lists, checks the quantity and hands over to the
// engine. The engine takes nothing but the global block, so everything it needs must be there
// before the call.
void Generator::Price(const Item& item) {
    Calc_Item_Record& c = g_.Calc_Item;
    const int item_no = Item_Number(g_);
    const int row = Row_Number(g_);
    // The type code and Block_Mode carry the item number as it stands before the increment below;
    // the row code and Row_No carry the row number in the same way.
    calc::Assign_Counter_Code(c.Type_Code, "$T", item_no);
    c.Block_Mode = static_cast<std::int16_t>(item_no);
    calc::Assign_Counter_Code(c.Row_Code, "$M", row);
    c.Row_No = static_cast<std::int16_t>(row);
    c.Domain_Code = "$K001";
    c.Domain_No = 1;
    c.Domain_Name = "測量業務";
    c.Row_Name = item.row_name;
    c.Label_13 = "直接作業費";
    c.Sheet_Title = item.sheet_title;
    c.Base_Qty = item.qty;
    c.Base_Unit = item.unit;
    // The record counts its corrections from 1 and the pairs from 0. Writing all five slots, empty
    // ones included, overwrites what the previous item left in the later slots.
    for (int k = 1; k <= 5; ++k) {
        c.Corr_Labels[k] = item.pairs[static_cast<std::size_t>(k - 1)].label.Text();
        c.Corr_Rates[k] = item.pairs[static_cast<std::size_t>(k - 1)].rate;
    }
    c.Value_48 = item.factor;
    // Comes before the quantity check, so the unchosen lists are handed over even for an item that
    // is then refused.
    calc::Note_Unchosen_Lists(g_, form_, item.unchosen);
    // Relies on the record filled above, since no quantity is passed. A refused item returns
    // before the counter moves, so the next item takes the same number and the numbering has no
    // gap.
    if (!calc::Entry_Quantity_Priced(g_, form_, item.typed)) return;
    ++Item_Number(g_);
    // The results of the engine calls are not looked at here: one item without a price does not
    // stop the sections that follow.
    if (item.calc2) {
        engine_.Buka_Calc2(g_);
    } else {
        engine_.Buka_Calc(g_);
    }
}

// Testing whether a count was entered is left to the caller; what reaches this method still passes
// the quantity check in Price.
void Generator::Meetings(std::string_view row_name, std::string file, double qty) {
    g_.Running_Totals.Precision_Switch = 0;
    Args(std::move(file), 5);
    Price({row_name, "打合せ", qty, "回"});
}

// Section 1: control points of grades 1 to 4, their markers, meetings.
void Generator::Kijyun() {
    // One line per grade: the table with felling, then the one without. Only grade 3 has two files
    // (20 and 21); for the others the felling choice shows in the variant alone.
    static constexpr std::array<std::array<std::string_view, 2>, 4> tables = {
        {{"SOKUK-00.bug", "SOKUK-00.bug"},
         {"SOKUK-10.bug", "SOKUK-10.bug"},
         {"SOKUK-20.bug", "SOKUK-21.bug"},
         {"SOKUK-30.bug", "SOKUK-30.bug"}}};
    struct Marker {
        std::string_view file, title;
    };
    // The order matters because the kind numbers index this list: grades 1 and 2 use kinds 0 to 3
    // as they are, while grade 3 adds 1 and so reaches the last four entries.
    static constexpr std::array<Marker, 5> markers = {{{"SOKUK-40.bug", "基準点設置 地上埋設（普通）"},
                                                       {"SOKUK-41.bug", "基準点設置 地上埋設（上面舗装）"},
                                                       {"SOKUK-42.bug", "基準点設置 地下埋設"},
                                                       {"SOKUK-43.bug", "基準点設置 屋上埋設"},
                                                       {"SOKUK-44.bug", "基準点設置 コンクリート杭設置"}}};
    const auto& r = g_.SOKU_KIJYUN_1;
    constexpr std::string_view row_name = "基準点測量";
    for (int grade = 1; grade <= 4; ++grade) {
        // A grade takes 15 elements, five for each of its three rows. Grade 2, row 3 starts at 15
        // + 10 + 1 = 26: felling 26, region 27, terrain 28 and points 30; element 29 is not read.
        const int base = 15 * (grade - 1);
        // Size 4 so that the rows can be indexed 1 to 3 as on the form; element 0 is unused.
        std::array<double, 4> fell{}, region{}, terrain{}, points{};
        for (int row = 1; row <= 3; ++row) {
            const int e = base + 5 * (row - 1) + 1;
            fell[row] = r.D1[e];
            region[row] = r.D1[e + 1];
            terrain[row] = r.D1[e + 2];
            points[row] = r.D1[e + 4];
        }
        const double total = points[1] + points[2] + points[3];
        // Grade 4 is tested on the rounded total, with halves going to the even number: 0.5 point
        // becomes 0 and the grade is skipped, 0.6 becomes 1 and it goes on. A grade that passes
        // still uses the unrounded total.
        const bool gate = grade <= 3 ? r.I1[grade] == 1 && calc::Quantity_Given(total)
                                     : r.I1[4] == 1 && common::Round_Half_Even(total) != 0;
        if (!gate) continue;
        // A felling left unchosen takes the table of "伐採なし".
        auto table_of = [&](int row, std::vector<calc::Unchosen_List>& unchosen) {
            // Besides noting an unchosen felling, this sets the engine's file and variant: 1 with
            // felling, 2 without. It therefore has to run before the Price call of that row.
            const bool felling = Felling_Of(fell[row]) == Felling::With;
            Args(std::string(tables[grade - 1][felling ? 0 : 1]), felling ? 1 : 2);
            if (Unlisted(fell[row], 2)) unchosen.push_back({Row_List("伐採", row), "「伐採なし」の歩掛"});
        };
        // The region and terrain of the rows a weighted rate is made of.
        auto rows_unchosen = [&](std::vector<calc::Unchosen_List>& unchosen) {
            // Rows without points have no weight in the rate, so their unchosen lists are not
            // worth a note.
            for (int row = 1; row <= 3; ++row)
                if (points[row] > 0) Row_Classes_Unchosen(unchosen, row, region[row], terrain[row]);
        };
        // The row's rate and label; a row whose region or terrain was never chosen counts at rate 0.
        auto row_rate = [&](int row, std::string& label) {
            double rate = 0;
            Soku_Henka_Kijyun(CInt(region[row]), CInt(terrain[row]), rate, label);
            return rate;
        };
        // Averages the row rates by points: 2 points at 0.10 and 3 points at 0.20 give (0.2 + 0.6)
        // / 5 = 0.16. The flag decides whether the content lines are added too, so that a second
        // call for the same grade does not repeat them.
        auto weighted = [&](bool with_content) {
            double rho = 0;
            for (int row = 1; row <= 3; ++row) {
                if (!(points[row] > 0)) continue;
                std::string label;
                rho += row_rate(row, label) * points[row] / total;
                if (with_content) Add_Content(g_, label + " : " + Text(points[row]) + "点");
            }
            // Rounded once, after the sum: 1 point at 0.10 and 2 points at 0.20 give 0.1667,
            // stored as 0.17.
            return Rate_Round(rho);
        };
        // Compares the meaning of the felling entries and not their raw values, so an unchosen
        // felling equals an explicit one without felling.
        auto differ = [&](int a, int b) { return Felling_Of(fell[a]) != Felling_Of(fell[b]); };
        // One item can use one table, so rows that differ in felling are priced separately.
        // Comparing with row 1 is enough: if rows 2 and 3 both match it, they match each other.
        const bool per_row =
            (points[1] > 0 && points[2] > 0 && points[3] == 0 && differ(1, 2)) ||
            (points[1] > 0 && points[2] > 0 && points[3] > 0 && (differ(1, 2) || differ(1, 3)));
        // Set in both branches, because the marker item further down is corrected with the same
        // regional rate.
        double rho;
        if (!per_row) {
            std::vector<calc::Unchosen_List> unchosen;
            // Row 1 chooses the table for the whole grade here, before the other rows add their
            // notes.
            table_of(1, unchosen);
            // The rows priced with the first take its table: a felling of theirs left unchosen took that.
            for (int row = 2; row <= 3; ++row)
                if (points[row] > 0 && Unlisted(fell[row], 2))
                    unchosen.push_back(
                        {Row_List("伐採", row),
                         "「" + std::string(Felling_Of(fell[1]) == Felling::With ? "伐採あり" : "伐採なし") +
                             "」の歩掛（1行目）"});
            rows_unchosen(unchosen);
            // The content lines have to be in place before Price runs the engine, so the weighted
            // call comes first.
            rho = weighted(true);
            Price({row_name,
                   Control_Point_Grades[static_cast<std::size_t>(grade - 1)],
                   total,
                   "点",
                   1 + rho,
                   {{{"地域差による変化率＝", rho}}},
                   false,
                   {points[1], points[2], points[3]},
                   std::move(unchosen)});
        } else {
            // Each filled row becomes an item with its own table, its own rounded rate and one
            // content line. No typed list is passed, as the quantity is a single entry.
            for (int row = 1; row <= 3; ++row) {
                if (!(points[row] > 0)) continue;
                std::vector<calc::Unchosen_List> unchosen;
                table_of(row, unchosen);
                Row_Classes_Unchosen(unchosen, row, region[row], terrain[row]);
                std::string label;
                const double rate = Rate_Round(row_rate(row, label));
                Add_Content(g_, label + " : " + Text(points[row]) + "点");
                Price({row_name,
                       Control_Point_Grades[static_cast<std::size_t>(grade - 1)],
                       points[row],
                       "点",
                       1 + rate,
                       {{{"地域差による変化率＝", rate}}},
                       false,
                       {},
                       std::move(unchosen)});
            }
            // The rows above have already added their content lines, so only the averaged rate is
            // taken, for the marker. Grade 4 has no marker and needs none.
            rho = grade <= 3 ? weighted(false) : 0;
        }
        if (grade == 4) continue;
        // The second run holds the marker counts in elements 1 to 3 and the kinds in 5 to 7, in
        // grade order.
        const int kind = CInt(r.D2[grade + 4]);
        const double count = r.D2[grade];
        // Stays null when no marker is to be priced; the note and the skip below both depend on
        // that.
        const Marker* marker = nullptr;
        double qty = count;
        std::vector<calc::Unchosen_List> unchosen;
        if (grade <= 2) {
            // Grades 1 and 2 need a count first. Kinds 0 to 3 pick the entry directly, a negative
            // kind picks entry 3, and a kind above 3 leaves the marker null.
            if (calc::Quantity_Given(count) && kind <= 3) marker = &markers[kind >= 0 ? kind : 3];
            // A kind left unchosen with a count takes the roof-top marker, of its grade's list.
            if (marker != nullptr && kind < 0)
                unchosen.push_back(
                    {"基準点設置（" + std::string(Control_Point_Grades[static_cast<std::size_t>(grade - 1)]) +
                         "）",
                     "「屋上埋設」の歩掛"});
        } else if (kind >= 0 && kind <= 3) {
            // The shift by 1 passes over the first entry, the ordinary ground marker: kind 0 takes
            // SOKUK-41 and kind 3 takes SOKUK-44.
            marker = &markers[static_cast<std::size_t>(kind + 1)];
            // Grade 3 does not ask for a count here. A chosen kind without one goes on with
            // quantity 0 and is left to the check in Price.
            qty = count > 0 ? count : 0;
        }
        // A count typed with no marker kind chosen prices nothing (grade 3; "標識設置なし", kind 4, is a
        // choice): it is named, not left out in silence.
        if (marker == nullptr && calc::Quantity_Given(count) && (kind < 0 || kind > 4))
            calc::Note_Heading_Without_Items(
                g_,
                "測量業務 " + std::string(row_name) + "「" +
                    std::string(Control_Point_Grades[static_cast<std::size_t>(grade - 1)]) + "」（埋設点数 " +
                    Text(count) + "）: 基準点設置が選ばれていません",
                form_);
        if (marker == nullptr) continue;
        // The marker takes the averaged rate of the rows, so it also depends on their unchosen
        // regions and terrains.
        rows_unchosen(unchosen);
        // Replaces the file and variant of the grade's own item, which must have been priced by
        // now.
        Args(std::string(marker->file), 0);
        Price({row_name,
               marker->title,
               qty,
               "点",
               1 + rho,
               {{{"地域差による変化率＝", rho}}},
               false,
               {},
               std::move(unchosen)});
    }
    // Element 61 comes straight after the 4 × 15 elements of the grades. The meetings come before
    // the row step and so stay in this section's row.
    if (r.I1[5] == 1 && calc::Quantity_Given(r.D1[61])) Meetings(row_name, "SOKUU-00.bug", r.D1[61]);
    if (r.I1[1] == 1 || r.I1[2] == 1 || r.I1[3] == 1 || r.I1[4] == 1) Next_Row();
}

// Section 2: levelling grades 1 to 4.
void Generator::Suijyun() {
    const auto& r = g_.SOKU_SUIJYUN;
    // Needed even though the run starts with the same values, since the meetings of the section
    // before may have cleared the switch.
    Accuracy(true, 0.09);
    for (int grade = 1; grade <= 4; ++grade) {
        if (r.I1[grade] != 1) continue;
        Args("SOKUS-0" + std::to_string(grade - 1) + ".bug", 0);
        // Twelve elements per grade, four per row, with the length last. Grade 2 adds elements 16,
        // 20 and 24.
        const double total = r.D1[12 * grade - 8] + r.D1[12 * grade - 4] + r.D1[12 * grade];
        // Also keeps the division by the total below away from zero.
        if (total == 0) continue;
        double rate_sum = 0;
        std::vector<calc::Unchosen_List> unchosen;
        for (int row = 1; row <= 3; ++row) {
            // Points at the row's length; road, region and terrain stand three, two and one before
            // it. Grade 2, row 1 gives 12 + 4 = 16.
            const int j = 12 * (grade - 1) + 4 * row;
            if (!(r.D1[j] > 0)) continue;
            Levelling_Row_Unchosen(unchosen, row, r.D1[j - 3], r.D1[j - 2], r.D1[j - 1]);
            double rate = 0;
            std::string label;
            // Road and terrain go in as one key, road × 4 + terrain, so road 1 with terrain 2 is
            // 6.
            Soku_Henka_Keijyou(CInt(r.D1[j - 2]), CInt(CInt(r.D1[j - 1]) + r.D1[j - 3] * 4), rate, label);
            // Weighted by length: 4 km at 0.10 and 6 km at 0.05 out of 10 km give 0.04 + 0.03 =
            // 0.07.
            rate_sum = rate * r.D1[j] / total + rate_sum;
            Add_Content(g_, label + " : " + Text(r.D1[j]) + "点");
        }
        const double rho = Rate_Round(rate_sum);
        // The shape rate applies to the whole grade, so it is added after the averaging and shown
        // as its own pair. With a regional rate of 0.05 the factor is 1 + 0.05 - 0.1 = 0.95.
        const double shape = r.I1[4 + grade] == 1 ? -0.1 : 0;
        Price({"水準測量",
               Levelling_Grades[static_cast<std::size_t>(grade - 1)],
               total,
               "km",
               1 + rho + shape,
               {{{"地域差による変化率＝", rho}, {"形状による変化率＝", shape}}},
               false,
               {r.D1[12 * grade - 8], r.D1[12 * grade - 4], r.D1[12 * grade]},
               std::move(unchosen)});
    }
    if (r.I1[1] == 1 || r.I1[2] == 1 || r.I1[3] == 1 || r.I1[4] == 1) Next_Row();
}

// Section 3: benchmark installation, permanent markers and others.
void Generator::Suijyun_Benchmarks() {
    static constexpr std::array<std::string_view, 2> titles = {"水準点設置 永久標識",
                                                               "水準点設置 永久標識以外"};
    // This section does not call Accuracy: the switch and the rate 0.09 are those Suijyun set, so
    // it has to follow that section directly.
    const auto& r = g_.SOKU_SUIJYUN;
    for (int block = 1; block <= 2; ++block) {
        if (r.I2[block] != 1) continue;
        Args(block == 1 ? "SOKUS-10.bug" : "SOKUS-11.bug", 0);
        // Fifteen elements per block here, five per row, with the points last. Block 2 adds
        // elements 20, 25 and 30.
        const double total = r.D2[15 * block - 10] + r.D2[15 * block - 5] + r.D2[15 * block];
        if (total == 0) continue;
        double rate_sum = 0;
        std::vector<calc::Unchosen_List> unchosen;
        for (int row = 1; row <= 3; ++row) {
            // As in the levelling section, road, region and terrain stand three, two and one
            // before the quantity; the fifth element of the row is not read.
            const int j = 15 * (block - 1) + 5 * row;
            if (!(r.D2[j] > 0)) continue;
            Levelling_Row_Unchosen(unchosen, row, r.D2[j - 3], r.D2[j - 2], r.D2[j - 1]);
            double rate = 0;
            std::string label;
            Soku_Henka_Keijyou(CInt(r.D2[j - 2]), CInt(CInt(r.D2[j - 1]) + r.D2[j - 3] * 4), rate, label);
            rate_sum = rate * r.D2[j] / total + rate_sum;
            Add_Content(g_, label + " : " + Text(r.D2[j]) + "点");
        }
        const double rho = Rate_Round(rate_sum);
        Price({"水準点設置",
               titles[static_cast<std::size_t>(block - 1)],
               total,
               "点",
               1 + rho,
               {{{"地域差による変化率＝", rho}, {"形状による変化率＝", 0}}},
               false,
               {r.D2[15 * block - 10], r.D2[15 * block - 5], r.D2[15 * block]},
               std::move(unchosen)});
    }
    if (r.I2[1] == 1 || r.I2[2] == 1 || r.I2[3] == 1) Next_Row();
}

// Section 4: plane table over the summed area, then its meetings.
void Generator::Heiban() {
    const auto& d = g_.SOKU_HEIBAN.D1;
    const double area = d[4] + d[8] + d[12];
    // Without the tick and an area the whole section ends here, its meetings and its row step
    // included. The area is also the divisor of the weights below.
    if (!(g_.SOKU_HEIBAN.I1[1] == 1 && calc::Quantity_Given(area))) return;
    Accuracy(true, 0.1);
    Args("SOKUH-00.bug", 0);
    double r = 0;
    std::vector<calc::Unchosen_List> unchosen;
    for (int row = 1; row <= 3; ++row) {
        const double a = d[4 * row];
        if (!(a > 0)) continue;
        // A scale left unchosen takes the table of 1/1000 where the region and terrain give a rate.
        Row_Classes_Unchosen(unchosen, row, d[4 * row - 2], d[4 * row - 1]);
        if (Unlisted(d[4 * row - 3], 4)) {
            // The table of 1/1000 gives a rate only if region and terrain are both listed;
            // otherwise the note has to say 0%.
            const bool rated = !Unlisted(d[4 * row - 2], 7) && !Unlisted(d[4 * row - 1], 4);
            unchosen.push_back({Row_List("縮尺", row), rated ? "「1/1000」の変化率" : "変化率 0%"});
        }
        double rate = 0;
        std::string label;
        Soku_Henka_Heiban(CInt(d[4 * row - 2]), CInt(d[4 * row - 1]), CInt(d[4 * row - 3]), rate, label);
        r = r + rate * a / area;
        Add_Content(g_, label + " : " + Text(a) + "km2");
    }
    r = Rate_Round(r);
    // Gets the rounded regional rate, so the rounding must come first. The factor it returns is
    // used as it is, not added to 1.
    const calc::Heiban_Factor h = calc::Heiban_Work_Correction(g_, area, r, d[14] == 0);
    // Stays an empty pair unless the correction came with a formula text, and so leaves the third
    // slot blank.
    Pair third;
    if (!h.formula.empty()) third = {h.formula, h.formula_rate};
    Price({"平板測量",
           "平板測量",
           area,
           "km2",
           h.factor,
           {{{"地域差による変化率＝", r}, {"作業量による補正率＝", h.correction}, third}},
           false,
           {d[4], d[8], d[12]},
           std::move(unchosen)});
    // Cleared after the plane-table item is priced and before the meetings, which must not be
    // treated as having a given factor.
    g_.Engine_Given_Flag = 0;
    if (g_.SOKU_HEIBAN.I1[2] == 1) Meetings("平板測量", "SOKUU-00.bug", d[13]);
    Next_Row();
}

// Sections 5 to 7: one route survey.
void Generator::Rosen(const Record_ID<15, 22>& rec) {
    static constexpr std::array<std::string_view, 13> names = {"作業計画",
                                                               "現地踏査",
                                                               "伐　採",
                                                               "条件点の観測",
                                                               "線形決定",
                                                               "ＩＰ設置",
                                                               "中心線測量",
                                                               "仮ＢＭ設置測量",
                                                               "縦断測量",
                                                               "横断測量",
                                                               "詳細測量（縦断測量）",
                                                               "詳細測量（横断測量）",
                                                               "用地幅杭設置測量"};
    const auto& d = rec.D1;
    constexpr std::string_view row_name = "路線測量";
    const double length = d[3] + d[6] + d[9];
    for (int k = 1; k <= 13; ++k) {
        // Set for each task before its tick is looked at. Tasks 1 to 3 and 13 carry no precision
        // control.
        Accuracy(!(k < 4 || k == 13), 0.1);
        if (rec.I1[k] != 1) continue;
        // The zero belongs to the fixed prefix and is no padding: task 1 reads SOKUR-00.bug and
        // task 11 reads SOKUR-010.bug, so the table files must be named that way.
        Args("SOKUR-0" + std::to_string(k - 1) + ".bug", 0);
        // Task 1 is a lump of 1, tasks 3 and 4 have their own quantities, and the rest share the
        // summed length of the three rows. The value is also the divisor of the weights below, so
        // 0 is skipped first.
        const double q = k == 1 ? 1 : k == 3 ? d[10] : k == 4 ? d[14] : length;
        if (q == 0) continue;
        Item item{row_name, names[static_cast<std::size_t>(k - 1)], q, k == 1 ? "式" : k == 4 ? "点" : "km"};
        if (k != 1 && k != 3 && k != 4) item.typed = {d[3], d[6], d[9]};
        // Fills the pairs without gaps, since the tasks differ in which corrections they take.
        // Tasks 7 and 10 use the most, four of the five slots.
        int slot = 0;
        // The corrections are added to 1 and not multiplied with each other: +0.1 and +0.2 give
        // 1.3, not 1.32.
        double f = 1;
        if (k >= 2) {
            double r = 0;
            // Felling and condition points have one quantity and not one per row, so the region
            // and terrain of row 1 apply to all of it.
            if (k == 3 || k == 4) {
                std::string label;
                Row_Classes_Unchosen(item.unchosen, 1, d[1], d[2]);
                Soku_Henka_Tikei(CInt(d[1]), CInt(d[2]), r, label);
                Add_Content(g_,
                            k == 3 ? label + " : " + Text(d[10]) + "km" : label + " : " + Text(d[14]) + "点");
            } else {
                for (int s = 1; s <= 3; ++s) {
                    if (!(d[3 * s] > 0)) continue;
                    Row_Classes_Unchosen(item.unchosen, s, d[3 * s - 2], d[3 * s - 1]);
                    double rate = 0;
                    std::string label;
                    Soku_Henka_Tikei(CInt(d[3 * s - 2]), CInt(d[3 * s - 1]), rate, label);
                    // Here the quantity is the summed length, so the row shares add up to 1 when
                    // no row is negative.
                    r = rate * d[3 * s] / q + r;
                    Add_Content(g_, label + " : " + Text(d[3 * s]) + "km");
                }
            }
            r = Rate_Round(r);
            f = r + 1;
            item.pairs[slot++] = {"地形による変化率＝", r};
        }
        if (k != 1 && k != 4 && k != 5) {
            // Each traffic class counts by its share of the quantity. With 4 km in all, 1 km in
            // element 15 and 2 km in element 16 give 0.2 × 1/4 + 0.1 × 2/4 = 0.10. Felling has its
            // own two lengths, measured against the felling length.
            double t = k == 3 ? 0.2 * d[12] / q + 0.1 * d[13] / q
                              : 0.2 * d[15] / q + 0.1 * d[16] / q + 0.1 * d[17] / q;
            t = Rate_Round(t);
            f += t;
            item.pairs[slot++] = {"交通量による変化率＝", t};
        }
        if (k == 6 || k == 7 || k == 10) {
            const int n = CInt(d[18]);
            double c = 0;
            Soku_Henka_Kotu(n, c);
            if (Unlisted(d[18], 11)) item.unchosen.push_back({"曲線数", "「10以上」の率 +40%"});
            f += c;
            // The last list entry stands for ten or more curves, so its label says so.
            item.pairs[slot++] = {n == 10 ? "曲線数：(" + std::to_string(n) + "以上) による変化率＝"
                                          : "曲線数：(" + std::to_string(n) + ") による変化率＝",
                                  c};
        }
        if (k == 10) {
            double w = 0;
            std::string label;
            Soku_Henka_Sokuten(CInt(d[20]), CInt(d[21]), w, label);
            // An interval or width left unchosen takes the rate of the list's last entry.
            if (Unlisted(d[20], 5))
                item.unchosen.push_back(
                    {"横断測量の測点間隔", "「" + std::string(Henka_Interval_Names[4]) + "」の変化率"});
            if (Unlisted(d[21], 16))
                item.unchosen.push_back(
                    {"横断測量の測量幅", "「" + std::string(Henka_Width_Names[15]) + "」の変化率"});
            f += w;
            item.pairs[slot++] = {"測点間隔幅 :(" + label + ") による変化率＝", w};
        }
        if (k == 7) {
            const int i = CInt(d[19]);
            const std::string_view text = i == 0 ? "10m" : i == 1 ? "20m" : i == 2 ? "25m" : "50m";
            // The last case takes 50m and anything outside the list alike, which is why an
            // unchosen interval is reported with -30%.
            const double p = i == 0 ? 0.3 : i == 1 ? 0 : i == 2 ? -0.1 : -0.3;
            if (Unlisted(d[19], 4)) item.unchosen.push_back({"中心線測量の測点間隔", "「50m」の率 -30%"});
            f += p;
            item.pairs[slot++] = {"測点間隔 :(" + std::string(text) + ")による変化率＝", p};
        }
        item.factor = f;
        Price(item);
    }
    if (rec.I1[14] == 1 && calc::Quantity_Given(d[11])) Meetings(row_name, "SOKUU-00.bug", d[11]);
    // The row moves on once if a task was ticked, however many were. A route without ticks uses no
    // row number, and the next route takes it.
    for (int k = 1; k <= 13; ++k) {
        if (rec.I1[k] == 1) {
            Next_Row();
            break;
        }
    }
}

// Section 8: river survey tasks 1 to 10 and meetings.
void Generator::Kasen() {
    struct Task {
        std::string_view name, unit;
        int qty_element;  // 0: the quantity 1
    };
    static constexpr std::array<Task, 10> tasks = {{{"作業計画", "業務", 0},
                                                    {"現地踏査", "km", 1},
                                                    {"距離標設置測量", "点", 2},
                                                    {"水準基標測量", "km", 3},
                                                    {"河川定期縦断測量 直接水準", "km", 4},
                                                    {"河川定期横断測量 直接水準（平地）", "ｍ", 5},
                                                    {"河川定期横断測量 複写", "断面", 7},
                                                    {"河川定期横断測量 直接水準（山地）", "ｍ", 8},
                                                    {"河川定期横断測量 間接水準（山地）", "ｍ", 10},
                                                    {"法線測量", "km", 12}}};
    const auto& r = g_.SOKU_KASEN;
    const auto& d = r.D1;
    constexpr std::string_view row_name = "河川測量";
    for (int i = 1; i <= 10; ++i) {
        const Task& task = tasks[static_cast<std::size_t>(i - 1)];
        Accuracy(i >= 3, 0.1);
        if (r.I1[i] == 1) {
            Args("SOKUA-0" + std::to_string(i - 1) + ".bug", 0);
            double q = task.qty_element == 0 ? 1 : d[task.qty_element];
            // Site reconnaissance is priced for 10 km at most: 14 km is entered as 10.
            if (i == 2 && q > 10) q = 10;
            Item item{row_name, task.name, q, task.unit};
            bool priced = q != 0;
            if (priced && (i == 6 || i == 8 || i == 9)) {
                double v;
                if (i == 6) {
                    int w = CInt(d[5]);
                    // The width counts up to 450 in the correction, while the item's quantity
                    // keeps the full value. With 20 in element 6 and a width of 500 the factor is
                    // 20 / 10 × 450 / 400 = 2.25.
                    if (w > 450) w = 450;
                    v = d[6] / 10 * w / 400;
                } else if (i == 8) {
                    // A different base from the task above, and no upper limit: 20 in element 8
                    // and 150 in element 9 give 20 / 10 × 150 / 100 = 3.
                    v = d[8] / 10 * CInt(d[9]) / 100;
                } else {
                    v = d[10] / 10 * CInt(d[11]) / 100;
                }
                v = Volume_Round(v);
                // A width without cross-section lines is no work: the engine would take a factor of 0 as 1
                // and price the whole table.
                priced = v != 0;
                if (priced) {
                    item.factor = v;
                    item.pairs[0] = {"作業量による補正率＝", v};
                    // Marks the factor as given for this item, and has to be set before Price. The
                    // flag is cleared at the end of the pass so that it does not reach the next
                    // task.
                    g_.Engine_Given_Flag = 1;
                    g_.Correction_Text = "1";
                }
            }
            if (priced) Price(item);
        }
        // Stands outside the tick test, so the next task starts with the flag at 0 whichever way
        // this one went.
        g_.Engine_Given_Flag = 0;
    }
    if (r.I1[11] == 1 && calc::Quantity_Given(d[13])) Meetings(row_name, "SOKUA-010.bug", d[13]);
    // The meetings tick, element 11, is included, so a section with meetings alone also moves the
    // row on.
    for (int i = 1; i <= 11; ++i) {
        if (r.I1[i] == 1) {
            Next_Row();
            break;
        }
    }
}

// Section 9: sounding tasks 1 to 4 (six detail grades) and meetings.
void Generator::Sinsan() {
    struct Task {
        std::string_view name;
        // Element numbers in the section's first run, not values: they let one loop read the three
        // sounding tasks.
        int lines, width, depth;  // elements; 0 for the planning task
        double per_metre, constant;
    };
    static constexpr std::array<Task, 4> tasks = {{{"作業計画", 0, 0, 0, 0, 0},
                                                   {"ダム・貯水池深桟測量", 2, 1, 3, 0.003, 0.55},
                                                   {"河川深桟測量", 5, 4, 6, 0.0035, 0.65},
                                                   {"海岸線深桟測量", 8, 7, 9, 0.0002, 0.86}}};
    const auto& r = g_.SOKU_SINSAN;
    const auto& d = r.D1;
    constexpr std::string_view row_name = "深桟測量";
    // Holds for the tasks of this section and is switched off before the meetings, which are
    // priced without it.
    g_.Engine_Switches.Boat_Crew_Switch = 1;
    for (int i = 1; i <= 4; ++i) {
        const Task& task = tasks[static_cast<std::size_t>(i - 1)];
        Accuracy(i != 1, 0.09);
        if (r.I1[i] == 1) {
            Args("SOKUB-0" + std::to_string(i - 1) + ".bug", 0);
            const double q = i == 1 ? 1 : d[task.lines];
            if (q != 0) {
                Item item{row_name, task.name, q, i == 1 ? "業務" : "測線"};
                if (i >= 2) {
                    // A straight line over the width in whole metres: a river of 100 m gives 100 ×
                    // 0.0035 + 0.65 = 1.00, a dam of the same width 0.3 + 0.55 = 0.85. The result
                    // is the whole factor and replaces 1.
                    const double s = Volume_Round(CInt(d[task.width]) * task.per_metre + task.constant);
                    item.factor = s;
                    item.pairs[0] = {"水面幅による変化率＝", s};
                    // A depth above 3 takes variant 3; exactly 3 keeps variant 0. This must follow
                    // Args, which resets the variant.
                    if (d[task.depth] > 3) g_.Engine_Args.Engine_Mode = 3;
                }
                // Set again for each item just before pricing and not once for the section.
                g_.Correction_Text = "(1+";
                Price(item);
            }
        }
        g_.Engine_Given_Flag = 0;
    }
    g_.Engine_Switches.Boat_Crew_Switch = 0;
    if (r.I1[5] == 1 && calc::Quantity_Given(d[10])) Meetings(row_name, "SOKUB-04.bug", d[10]);
    for (int i = 1; i <= 4; ++i) {
        if (r.I1[i] == 1) {
            Next_Row();
            break;
        }
    }
}

// Section 10: land survey items 1 to 22, the Kagoshima and Miyagi items, meetings.
void Generator::Youchi() {
    enum class Rate { None, Region, Scale };
    struct Land_Item {
        std::string_view title;
        // At most one of the two is set for an item; the second run is looked at first.
        int second, first;  // quantity element of the second or first Double run; both 0: the quantity 1
        std::string_view unit;
        Rate rate;
        bool accuracy;
    };
    static constexpr std::array<Land_Item, 22> items = {{
        {"作業計画", 0, 0, "式", Rate::None, false},
        {"現地踏査", 0, 0, "式", Rate::Region, false},
        {"公図等の転写", 2, 0, "万㎡", Rate::Region, false},
        {"地積測量図転写", 3, 0, "万㎡", Rate::Region, false},
        {"土地登記簿調査", 4, 0, "万㎡", Rate::Region, false},
        {"建物登記簿調査", 0, 2, "戸", Rate::None, false},
        {"権利者確認調書（当初）", 5, 0, "万㎡", Rate::Region, false},
        {"権利者確認調書（追跡）", 0, 9, "人", Rate::None, false},
        {"公図等転写連続図作成", 6, 0, "万㎡", Rate::None, false},
        {"復元測量", 7, 0, "万㎡", Rate::Region, true},
        {"境界確認", 8, 0, "万㎡", Rate::Region, false},
        {"土地境界立会確認書作成", 9, 0, "万㎡", Rate::Region, false},
        {"補助基準点の設置", 10, 0, "万㎡", Rate::Region, true},
        {"境界測量", 11, 0, "万㎡", Rate::Region, false},
        {"用地境界仮杭設置", 12, 0, "万㎡", Rate::Region, false},
        {"用地境界杭設置", 0, 3, "本", Rate::None, false},
        {"境界点間測量", 13, 0, "万㎡", Rate::Region, false},
        {"面積計算", 14, 0, "万㎡", Rate::Region, true},
        {"用地実測図作成", 15, 0, "万㎡", Rate::Scale, true},
        {"用地現況測量", 16, 0, "万㎡", Rate::None, true},
        {"用地平面図作成", 17, 0, "万㎡", Rate::Scale, true},
        {"土地調書作成", 18, 0, "万㎡", Rate::Region, false},
    }};
    const auto& r = g_.SOKU_YOUCHI;
    constexpr std::string_view row_name = "用地測量";
    for (int i = 1; i <= 22; ++i) {
        const Land_Item& it = items[static_cast<std::size_t>(i - 1)];
        if (it.accuracy) {
            Accuracy(true, 0.07);
        } else {
            // Clears the switch alone. The rate keeps its last value, and the next item with
            // precision control sets both again.
            g_.Running_Totals.Precision_Switch = 0;
        }
        if (r.I1[i] != 1) continue;
        // The number is appended unpadded, so items 11 to 22 read SOKUY-010.bug to SOKUY-021.bug.
        // These differ from SOKUY-10.bug and SOKUY-20.bug, which the public-land section and the
        // Kagoshima items use.
        Args("SOKUY-0" + std::to_string(i - 1) + ".bug", 0);
        const double q = it.second ? r.D2[it.second] : it.first ? r.D1[it.first] : 1;
        if (q == 0) continue;
        Item item{row_name, it.title, q, it.unit};
        std::string label;
        double rate = 0;
        // An item with neither kind of rate keeps empty pairs and the factor 1.
        if (it.rate == Rate::Region) {
            Soku_Henka_Tiiki(CInt(r.D1[4]), rate, label);
            if (Unlisted(r.D1[4], 6)) item.unchosen.push_back({"地域", "「原野」の率 -30%"});
            item.pairs[0] = {"地域による変化率（" + label + "）=", rate};
        } else if (it.rate == Rate::Scale) {
            Soku_Henka_Syuku1(CInt(r.D1[5]), rate, label);
            if (Unlisted(r.D1[5], 3)) item.unchosen.push_back({"縮尺", "「1/1000」の率 -10%"});
            item.pairs[0] = {"縮尺による変化率（" + label + "）=", rate};
        }
        item.factor = 1.0 + rate;
        Price(item);
    }

    // Kagoshima: two registration-map items by region and the data-entry item.
    static constexpr std::array<std::string_view, 4> kagoshima_regions = {
        "大市街地・市街地（甲・乙）                ", "都市近郊", "耕地・森林", "原　　野"};
    const auto& k = g_.SOKU_YOUCHI_KAGOSHIMA;
    for (int n = 1; n <= 3; ++n) {
        g_.Running_Totals.Precision_Switch = 0;
        if (k.I1[n] != 1) continue;
        if (n <= 2) {
            // Item 1 has its quantity in element 1 and its region in 2, item 2 in 3 and 4.
            const int cls = CInt(k.D1[n == 1 ? 2 : 4]);
            // A region never chosen takes the table of the text it is shown with (原野).
            const int table = cls >= 0 && cls <= 2 ? cls : 3;
            Args("SOKUY-2" + std::to_string(table) + ".bug", 0);
            const double q = k.D1[n == 1 ? 1 : 3];
            // Tested before the content line is added, so that a skipped item leaves no line
            // behind for the next one.
            if (q == 0) continue;
            Add_Content(g_, std::string(kagoshima_regions[static_cast<std::size_t>(table)]) + " : " +
                                Text(q) + "万㎡");
            Item item{row_name, "地積測量図作成", q, "万㎡"};
            if (Unlisted(cls, 4)) item.unchosen.push_back({"地域", "「原野」の歩掛"});
            Price(item);
        } else {
            Args("SOKUY-20.bug", 0);
            // The number of parcels appears in the content line; the item itself is priced as one
            // job.
            Add_Content(g_, Text(k.D1[5]) + "筆");
            Item item{row_name, "用地管理調書入力", 1, "業務"};
            item.calc2 = true;
            Price(item);
        }
    }

    // Miyagi: registration drawings with a terrain factor that replaces 1.
    struct Miyagi_Class {
        std::string_view text;
        double factor;
    };
    static constexpr std::array<Miyagi_Class, 7> miyagi = {{{"平坦地 Ａ", 0.8},
                                                            {"平坦地 Ｂ", 1.0},
                                                            {"平坦地 Ｃ", 1.2},
                                                            {"山　地 Ａ", 0.64},
                                                            {"山　地 Ｂ", 0.4},
                                                            {"市街地 Ａ", 1.6},
                                                            {"市街地 Ｂ", 2.4}}};
    const auto& m = g_.SOKU_YOUCHI_MIYAGI;
    g_.Running_Totals.Precision_Switch = 0;
    if (m.I1[1] == 1 && m.D1[1] != 0) {
        Args("SOKUY-30.bug", 0);
        const int cls = CInt(m.D1[2]);
        // Entries 0 to 5 are taken directly and anything else becomes 6, so an unchosen class
        // cannot index outside the list.
        const Miyagi_Class& mc = miyagi[static_cast<std::size_t>(cls >= 0 && cls <= 5 ? cls : 6)];
        Add_Content(g_, std::string(mc.text) + " : " + Text(m.D1[1]) + "万㎡");
        g_.Correction_Text = "1";
        Item item{row_name,  "登記用図面作成",
                  m.D1[1],   "万㎡",
                  mc.factor, {{{"地域による変化率（" + std::string(mc.text) + "）=", mc.factor}}}};
        if (Unlisted(cls, 7)) item.unchosen.push_back({"地域", "「市街地 Ｂ」の係数 2.4"});
        Price(item);
    }
    // No test for an entered count here: the quantity goes straight to the check in Price. The
    // precision switch was already cleared before the Miyagi item.
    if (r.I1[23] == 1) {
        Args("SOKUU-00.bug", 5);
        Price({row_name, "打合せ", r.D1[6], "回"});
    }
    for (int i = 1; i <= 22; ++i) {
        if (r.I1[i] == 1) {
            Next_Row();
            break;
        }
    }
}

// Section 11: public-land boundary consultation.
void Generator::Kokyou() {
    struct Task {
        std::string_view title, unit;
    };
    static constexpr std::array<Task, 5> tasks = {{{"公共用地管理との打合せ", "式"},
                                                   {"現況実測平面図作成", "万㎡"},
                                                   {"横断面図作成", "km"},
                                                   {"依頼書作成", "km"},
                                                   {"協議書作成", "km"}}};
    const auto& r = g_.SOKU_KOKYOU;
    for (int k = 1; k <= 5; ++k) {
        if (k == 2 || k == 3) {
            Accuracy(true, 0.07);
        } else {
            g_.Running_Totals.Precision_Switch = 0;
        }
        if (r.I1[k] != 1) continue;
        // Gives SOKUY-10.bug to SOKUY-14.bug, two digits with no extra zero.
        Args("SOKUY-1" + std::to_string(k - 1) + ".bug", 0);
        // Tasks 3 to 5 share one length, so it is typed once and priced in each task that is
        // ticked.
        const double q = k == 1 ? 1 : k == 2 ? r.D1[1] : r.D1[2];
        if (q == 0) continue;
        const Task& task = tasks[static_cast<std::size_t>(k - 1)];
        Item item{"公共用地境界確定協議", task.title, q, task.unit};
        // Region and scale are added to 1, and task 2 alone takes both: -0.3 and -0.2 give 0.5,
        // not 0.7 × 0.8 = 0.56.
        double f = 1;
        int slot = 0;
        if (k == 2 || k == 3) {
            double rate = 0;
            std::string label;
            Soku_Henka_Tiiki(CInt(r.D1[3]), rate, label);
            if (Unlisted(r.D1[3], 6)) item.unchosen.push_back({"地域", "「原野」の率 -30%"});
            f += rate;
            item.pairs[slot++] = {"地域による変化率（" + label + "）=", rate};
        }
        if (k == 2) {
            double rate = 0;
            std::string label;
            Soku_Henka_Syuku2(CInt(r.D1[4]), rate, label);
            if (Unlisted(r.D1[4], 3)) item.unchosen.push_back({"縮尺", "「1/1000」の率 -20%"});
            f += rate;
            item.pairs[slot++] = {"縮尺による変化率（" + label + "）=", rate};
        }
        item.factor = f;
        Price(item);
    }
    for (int k = 1; k <= 5; ++k) {
        if (r.I1[k] == 1) {
            Next_Row();
            break;
        }
    }
}

// Resets the shared state, then runs the sections in the order in which items and rows are
// numbered. Changing the order changes the numbers and also the precision setting that some
// sections take over from the one before.
void Generator::Run() {
    // Each run starts from its own state: nothing of an earlier run or domain shapes these entries.
    g_.Engine_Switches.Boat_Crew_Switch = 0;
    g_.Multiply_Corrections = 0;
    g_.Engine_Given_Flag = 0;
    g_.Correction_Text.clear();
    // Both counters start at 1 because Price uses a number first and moves on afterwards.
    Item_Number(g_) = 1;
    Row_Number(g_) = 1;
    // The two totals gather the amounts of a run and are the base of the safety cost, so they must
    // start from 0 together.
    g_.Running_Totals.Survey_Total = 0;
    g_.Running_Totals.Survey_Travel_Total = 0;
    // The control-point section does not set this itself and depends on the call here.
    Accuracy(true, 0.09);
    for (int i = 1; i <= 10; ++i) g_.Travel_Observation[i] = 0;

    // Set before each section because Price passes it along with every check and note of that
    // section.
    form_ = "基準点測量";
    Kijyun();
    form_ = "水準測量観測";
    Suijyun();
    form_ = "水準点設置";
    Suijyun_Benchmarks();
    form_ = "平板測量";
    Heiban();
    form_ = "路線測量１";
    Rosen(g_.SOKU_ROSEN);
    form_ = "路線測量２";
    Rosen(g_.SOKU_ROSEN1);
    form_ = "路線測量３";
    Rosen(g_.SOKU_ROSEN2);
    form_ = "河川測量";
    Kasen();
    form_ = "深桟測量";
    Sinsan();
    form_ = "用地測量";
    Youchi();
    form_ = "公共用地";
    Kokyou();
}

}  // namespace

// The result is dropped on purpose of the interface: a table that cannot be read costs its own
// item, and the run goes on.
void Soku_Table_Engine::Buka_Calc(Global_Block& g) {
    Soku_Buka_Calc(g);
}

void Soku_Table_Engine::Buka_Calc2(Global_Block& g) {
    Soku_Buka_Calc2(g);
}

// Takes the engine from the caller, so the same section logic can run with another way of pricing.
// The generator lives for this one run and keeps nothing afterwards.
void Soku_Generate(Global_Block& g, Soku_Engine& engine) {
    Generator(g, engine).Run();
}

// The standard run with the table-reading engine, which lives on the stack until the run is over.
void Soku_Generate(Global_Block& g) {
    Soku_Table_Engine engine;
    Soku_Generate(g, engine);
}

// Registers the one-argument form, so a run started from the table creates its own engine and
// shares none with other runs.
void Register_Soku_Generator(calc::Generator_Table& table) {
    table.Set(calc::Generator::Soku, [](Global_Block& g) { Soku_Generate(g); });
}

}  // namespace valkaro::soku
