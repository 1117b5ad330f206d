// Sekkei_Generate2: portal frames and box culverts, then retaining walls and reinforced earth. Each row is
// copied into its record's working block and read from there; the copy stays in the record.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "estimator/calc/engine_support.h"
#include "estimator/domains/sekkei/bukake_sekkei_henka.h"
#include "estimator/domains/sekkei/bukake_sekkei_main.h"
#include "estimator/domains/sekkei/sekkei_entry.h"
#include "estimator/domains/sekkei/sekkei_sections.h"
#include "estimator/domains/sekkei/sekkei_work_rows.h"

namespace valkaro::sekkei {

namespace {

using common::CInt;

// The portal-frame rounding of the combined factor: two decimals, adder 0.5.
double Mon_Round(double f) {
    return calc::Step_Round(f, 100, 0.5);
}

// Prices both groups of one estimate through a single Design_Frame, so whatever row position and
// form that frame holds carries over from the portal frames to the retaining walls. The items are
// numbered from 1 and each item has its own fixed number of rows.
class Generator2 {
  public:
    Generator2(Global_Block& g, Sekkei_Engine& engine) : f_(g, engine), g_(g) {}
    void Run();

  private:
    void Portal_Frames();
    void Mon_Row(int item, int row);
    void Retaining_Walls();
    void Wall_Row(int item, int row);
    // An entry of the generator's own: nothing left out, no corrections unless given, factor `factor`.
    Entry Plain(std::string_view row_name, std::string title, std::string table, double qty, int rank,
                double factor = 1) const;

    Design_Frame f_;
    // Held by reference: the row methods write to the caller's block, both the records' working
    // blocks and the flags.
    Global_Block& g_;
};

// Sets only the fields common to all entries. The callers then fill in omitted steps, mode,
// corrections and unchosen notes before handing the entry to Price, so a field they leave alone
// keeps the default that Entry gives it.
Entry Generator2::Plain(std::string_view row_name, std::string title, std::string table, double qty, int rank,
                        double factor) const {
    Entry e;
    e.row_name = row_name;
    e.title = std::move(title);
    e.table = std::move(table);
    e.qty = qty;
    e.unit = "箇所";
    e.rank = rank;
    e.factor = factor;
    return e;
}

// Prices one row of item k as up to four entries: the main one, a skew surcharge, a wing surcharge
// and a field survey. The two surcharges exist only for items 2 and 3. q is reassigned on the way,
// so each later entry takes the quantity left by the steps before it.
void Generator2::Mon_Row(int k, int r) {
    SEKI_MON_3_Record& rec = g_.SEKI_MON_3;
    // Must come before any call to field, which reads the working block and not the row itself.
    Mon_Copy_Row(rec, k, r);
    auto field = [&](Mon_Field f) -> double {
        // Block 0 means the item has no such field. It then reads as 0, so a test against 1 fails
        // without a separate check on the item number.
        const int block = Mon_Block(k, f);
        return block == 0 ? 0.0 : static_cast<double>(rec.F1[block]);
    };
    const Mon_Item& item = Mon_Items[static_cast<std::size_t>(k - 1)];
    double q = field(Mon_Field::Count);
    // A row with no count yields nothing at all, not even a survey entry.
    if (q == 0) return;
    const int rank = f_.Rank(k == 2 ? 2 : 1);
    // count_correction is the base position of the per-row checks, with 0 meaning the item has
    // none. The check is read from the record by row number, not through the working block.
    const bool count_corrected = item.count_correction != 0 && Mon_Value(rec, item.count_correction + r) == 1;
    const bool foundation = field(Mon_Field::Foundation_Study) == 1;
    const bool preliminary_done = (k == 2 || k == 3) && field(Mon_Field::Preliminary_Done) != 0;
    const bool no_calculation = (k == 2 || k == 3) && field(Mon_Field::No_Design_Calculation) == 1;
    const bool standard = k == 3 && field(Mon_Field::Standard_Design) == 1;
    // Steps left out: the same for the main entry and its skew surcharge.
    std::vector<std::string> omitted;
    if ((k == 1 || k == 2) && foundation) omitted.push_back("基礎工検討");
    omitted.push_back("現地踏査");
    if (k == 1 && field(Mon_Field::Consultation_Omitted) == 1) omitted.push_back("協議資料の作成");

    Entry e = Plain(Mon_Row_Name, std::string(item.name), Mon_Table(k), q, rank);
    e.omitted = omitted;
    if (k == 1 && field(Mon_Field::Simplification) == 1) e.mode = 8;
    Corrections& list = e.corrections;
    // The shape as the main entry and its skew surcharge both take it: a shape left unchosen (or beyond the
    // list) takes the rate of the classes past the list's, the last entry's, in both, so that the surcharge
    // is made of the shape the main entry was priced with, and neither is priced below what it may be.
    const Henka h = Sekkei_Henka_Danmen(CInt(field(Mon_Field::Shape)));
    auto shape_unchosen = [&](Entry& of) {
        if (!h.listed)
            of.unchosen.push_back({"断面形状", calc::Rate_Of_Entry(std::end(Portal_Shape_List)[-1], h.rate)});
    };
    double f = 1;
    if (k == 2 || k == 3) {
        shape_unchosen(e);
        f = 1 + h.rate;
        // Put in slot 1 even when the rate is 0, so items 2 and 3 list their shape in every case.
        list.Put(1, "断面形状( " + std::string(h.label) + " )による補正＝", h.rate);
    }
    if (preliminary_done) {
        // Rounded after each deduction, not once at the end. With a shape rate of 0.2 the factor
        // goes 1.2, 1.1 here, then 0.9 if there is also no design calculation.
        f = Mon_Round(f - 0.1);
        list.Add("予備設計済による補正＝", -0.1);
    }
    if (no_calculation) {
        f = Mon_Round(f - 0.2);
        list.Add("設計計算なしによる補正＝", -0.2);
    } else if ((k == 2 || (k == 3 && !standard)) && count_corrected) {
        // The first place counts in full and each further one at 0.7, to one decimal: a count of 3
        // becomes 1 + 2 × 0.7 = 2.4. The branch is skipped when there is no design calculation,
        // and for item 3 also with a standard design.
        q = calc::Step_Round(1 + (q - 1) * 0.7, 10, 0.5001);
    }
    if (standard) {
        f = Mon_Round(f - 0.3);
        list.Add("標準設計による補正＝", -0.3);
    }
    if (k == 4 && field(Mon_Field::Both_Side_Wings) == 1) {
        f += 0.75;
        list.Add("両側ウイングによる補正＝", 0.75);
    }
    if (k == 5 && field(Mon_Field::Reduction_Rate) == 1) {
        // Replaces the factor instead of adjusting it. Nothing is lost, since none of the earlier
        // adjustments apply to item 5 and f is still 1 here.
        f = 0.85;
        list.Add("補正率よる補正＝", 0.85);
        e.own_formula = true;
    }
    // A skew or wing left unchosen asks for no surcharge entry, as "θ=90" and "無し" do.
    if ((k == 2 || k == 3) && CInt(field(Mon_Field::Skew)) == -1)
        e.unchosen.push_back({"斜角", "「" + std::string(Portal_Skew_List[0]) + "」（割増なし）"});
    if ((k == 2 || k == 3) && CInt(field(Mon_Field::Wing)) == -1)
        e.unchosen.push_back({"ウイング", "「" + std::string(Portal_Wing_List[0]) + "」（割増なし）"});
    e.qty = q;
    e.factor = f;
    f_.Price(e);

    if (k == 2 || k == 3) {
        const int skew_class = CInt(field(Mon_Field::Skew));
        const Henka skew = Sekkei_Henka_Syakaku(skew_class);
        // The class is tested as well as the rate, so an unchosen skew gives no surcharge whatever
        // rate the lookup returns for -1.
        const double skew_rate = skew_class == -1 ? 0 : skew.rate;
        if (skew_rate != 0) {
            // The correction is already in the main entry's quantity, so the surcharge is charged
            // for one place. The new value stays in q for the entries that follow.
            if (count_corrected) q = 1;
            Entry s = Plain(Mon_Row_Name, std::string(item.name) + " 斜角による割増", Mon_Table(k), q, rank);
            s.omitted = omitted;
            shape_unchosen(s);
            double sf = 1 + h.rate;
            std::string formula;
            if (h.rate != 0) {
                s.corrections.Put(1, "断面形状( " + std::string(h.label) + " )による補正＝", h.rate);
                formula = "1.0+" + Rate_Text(h.rate);
            }
            // Adds one deduction to the factor, the correction list and the formula text together,
            // so the three stay in step. The rates passed in are all negative, which is why no
            // plus sign is written between terms.
            auto term = [&](bool applies, const char* label, double rate) {
                if (!applies) return;
                sf += rate;
                s.corrections.Add(label, rate);
                formula += Rate_Text(rate);
                s.own_formula = true;
            };
            term(preliminary_done, "予備設計済みよる補正＝", -0.1);
            term(no_calculation, "設計計算なしによる補正＝", -0.2);
            term(standard, "標準設計による補正＝", -0.3);
            // The skew rate multiplies the whole sum, so this must follow all the terms. With
            // shape 0.2, preliminary design done and no calculation, the sum is 1 + 0.2 - 0.1 -
            // 0.2 = 0.9, and a skew rate of 0.1 gives 0.09. Unlike the main factor, it is not
            // rounded here.
            sf = skew_rate * sf;
            s.corrections.Add("斜角( " + std::string(skew.label) + " )による補正＝", skew_rate);
            formula = formula.empty() ? Rate_Text(skew_rate) : "(" + formula + ")×" + Rate_Text(skew_rate);
            s.own_formula = true;
            if (s.corrections.Next() > 2) s.corrections.Add(formula + " =", sf);
            s.factor = sf;
            f_.Price(s);
        }
        const int wing_class = CInt(field(Mon_Field::Wing));
        const Henka wing = Sekkei_Henka_Uingu(wing_class);
        const double wing_rate = wing_class == -1 ? 0 : wing.rate;
        if (wing_rate != 0) {
            if (count_corrected) q = 1;
            // The wing rate alone is the factor: shape and the deductions do not enter it, and no
            // omitted steps are set.
            Entry w = Plain(Mon_Row_Name, std::string(item.name) + " ウイングによる割増", Mon_Table(k), q,
                            rank, wing_rate);
            w.corrections.Put(1, "ウイング( " + std::string(wing.label) + " )による補正＝", wing_rate);
            w.own_formula = true;
            f_.Price(w);
        }
    }

    if (field(Mon_Field::Field_Survey) != 1) return;
    if (q != 0) {
        // The survey is left out of the main entry's steps and priced here on its own, at rank 1
        // and factor 1 whatever the item's rank.
        f_.Price(
            Plain(Mon_Row_Name, std::string(item.name) + " 現地踏査", std::string(Mon_Survey_Table), q, 1));
    }
    g_.Engine_Given_Flag = 0;
}

void Generator2::Portal_Frames() {
    const SEKI_MON_3_Record& rec = g_.SEKI_MON_3;
    bool ticked = false;
    for (int k = 1; k <= static_cast<int>(Mon_Items.size()); ++k) {
        if (rec.I1[k] != 1) continue;
        ticked = true;
        for (int r = 1; r <= Mon_Items[static_cast<std::size_t>(k - 1)].rows; ++r) Mon_Row(k, r);
    }
    // Moves on once for the whole group, and does so when an item is ticked even if all its rows
    // had a count of 0.
    if (ticked) f_.Next_Row();
}

// Prices one row of wall item k as a main entry and, if ticked, a field survey. The additive
// corrections are gathered first, then the multiplier, then the rounding; the text of the formula
// is built last from the list.
void Generator2::Wall_Row(int k, int r) {
    SEKI_YOU2_Record& rec = g_.SEKI_YOU2;
    Wall_Copy_Row(rec, r);
    auto field = [&](Wall_Field f) -> double {
        const int n = Wall_Field_Number(k, f);
        // As with the portal frames, a field the item lacks reads as 0 and so counts as not
        // ticked.
        return n == 0 ? 0.0 : rec.D1[n];
    };
    auto on = [&](Wall_Field f) { return field(f) == 1; };
    const Wall_Item& item = Wall_Items[static_cast<std::size_t>(k - 1)];
    double q = field(Wall_Field::Count);
    if (q == 0) return;
    // The high-technology check of the reinforced-earth dialog raises that item to the middle rank.
    const int rank = f_.Rank(on(Wall_Field::High_Technology) ? 2 : 1);
    Entry e = Plain(Wall_Row_Name, std::string(item.name), Wall_Table(item.file_digit), q, rank);
    if (on(Wall_Field::Foundation_Study_Omitted)) e.omitted.push_back("基礎工検討");
    e.omitted.push_back("現地踏査");
    if (on(Wall_Field::Consultation_Omitted)) e.omitted.push_back("協議資料の作成");
    if (on(Wall_Field::Simplification)) e.mode = 10;
    if (on(Wall_Field::No_Sliding_Calculation)) e.design_calc_cut = 1;
    Corrections& list = e.corrections;
    double f = 1;
    if (on(Wall_Field::Preliminary_Done)) {
        f = 0.9;
        list.Put(1, "予備設計済みによる補正＝", -0.1);
    }
    if (on(Wall_Field::No_Preliminary)) {
        f += 0.1;
        list.Add("予備設計未による補正＝", 0.1);
    }
    if (on(Wall_Field::No_Design_Calculation)) {
        f -= 0.2;
        list.Add("設計計算なしによる補正＝", -0.2);
    }
    if (on(Wall_Field::Standard_Design)) {
        f -= 0.2;
        list.Add("標準設計による補正＝", -0.2);
    }
    if (on(Wall_Field::Simplified_Method)) {
        f -= 0.2;
        list.Add("簡易法による補正＝", -0.2);
    }
    if (Wall_Field_Number(k, Wall_Field::Shape) != 0) {
        const int shape = CInt(field(Wall_Field::Shape));
        const double rate = shape == -1 ? 0 : Sekkei_Henka_Keijyou(shape);
        if (shape == -1) e.unchosen.push_back({"断面形状", calc::Rate_Of_Entry(U_Wall_Shape_List[0], rate)});
        f += rate;
        // Listed even at rate 0, so an item with a shape field always has at least one correction
        // and gets a formula line below.
        list.Add("断面形状による補正＝", rate);
    }
    if (on(Wall_Field::Similar_Structure)) {
        const double by = k == 9 ? 0.7 : 0.8;
        // Applied after all the sums, since it scales their total: 1 - 0.1 - 0.2 = 0.7, times 0.8,
        // gives 0.56. Multiplying first would give 0.5.
        f *= by;
        list.Add("類似構造物による補正＝×", by);
    }
    // The adder is slightly over one half, so a product that binary arithmetic leaves just under a
    // half step still rounds up.
    f = calc::Step_Round(f, 100, 0.500001);
    if (list.Count() > 0) {
        std::string formula;
        Correction& first = list[1];
        const std::size_t times = first.label.find("×");
        // When the multiplier is the only correction, the formula is written as a product, not as
        // a sum starting from 1. The sign then moves from the label into the formula. It can take
        // several bytes, so its full length is replaced.
        if (list.Count() == 1 && first.rate != 0 && times != std::string::npos) {
            formula = "1×" + Rate_Text(first.rate);
            first.label.replace(times, std::string_view("×").size(), " ");
        } else {
            formula = (first.rate >= 0 ? "1+" : "1") + Rate_Text(first.rate);
            Append_Formula_Terms(formula, list, 2);
        }
        // Added after the formula is built, so that the total is not taken up as one of its own
        // terms.
        list.Add(formula + "=", f);
        e.own_formula = true;
    }
    e.factor = f;
    f_.Price(e);

    if (!on(Wall_Field::Field_Survey)) return;
    // Item 9 is surveyed once per row, however many places the row counts.
    if (k == 9) q = 1;
    if (q != 0) {
        f_.Price(Plain(Wall_Row_Name, std::string(item.name) + " 現地踏査", std::string(Wall_Survey_Table(k)),
                       q, 1));
    }
    g_.Engine_Given_Flag = 0;
}

void Generator2::Retaining_Walls() {
    const SEKI_YOU2_Record& rec = g_.SEKI_YOU2;
    for (int k = 1; k <= static_cast<int>(Wall_Items.size()); ++k) {
        if (rec.I1[k] != 1) continue;
        for (int r = 1; r <= Wall_Items[static_cast<std::size_t>(k - 1)].rows; ++r) Wall_Row(k, r);
    }
    // Looks at ticks 1 to 10, as the end of the range is exclusive; slot 0 is unused because items
    // are numbered from 1.
    if (std::any_of(rec.I1.begin() + 1, rec.I1.begin() + 11, [](std::int16_t s) { return s == 1; })) {
        f_.Next_Row();
    }
}

void Generator2::Run() {
    g_.Rank_Posting_Saved = CInt(g_.SEKI_JYOKEN_1.D2[6]);
    // The form is set before each group because both groups price through the same frame.
    f_.form = "門型ﾗｰﾒﾝ・箱型函渠";
    Portal_Frames();
    f_.form = "擁壁補強土";
    Retaining_Walls();
}

}  // namespace

void Sekkei_Generate2(Global_Block& g, Sekkei_Engine& engine) {
    Generator2(g, engine).Run();
}

}  // namespace valkaro::sekkei
