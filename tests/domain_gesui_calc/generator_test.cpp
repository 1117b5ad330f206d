// The sewerage generator against a recording engine: what each block hands the engine (table, variant,
// codes, row, item, quantity, unit, pairs, change rate, given flag, excluded rows, correction text), the
// overhead groups with their rates, and the row and item numbers.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "estimator/calc/calc_result_file.h"
#include "estimator/domains/gesui/bukake_gesui_main.h"
#include "estimator_calc/typed_quantities.h"
#include "support/engine_calls.h"

using namespace valkaro;
using namespace valkaro::gesui;

namespace {

// The generator hands its work over through the shared global block, and the engine clears the
// item after each call, so entries can be compared after the run only as copies. Take_Handed fills
// the inherited fields (table, codes, names, quantity and so on); the fields declared here are set
// by Recording_Engine itself.
struct Call : test_support::Handed_Entry {
    std::string kind;  // "buka", "keihi", "lump", "ryohi"
    std::vector<std::pair<std::string, double>> pairs;  // pairs 1-15 as set, trailing empty ones dropped
    std::vector<std::string> excluded;
    double personnel = 0, tech_rate = 0;  // what an overhead entry is priced on
};

// Takes the engine's place in a run. An override first copies what the generator set, then does as
// much of the engine's work as the generator goes on from: it posts totals, resets arguments and
// clears the item. No labour table is opened, so a test sets prices through totals and unwritten
// alone.
class Recording_Engine : public Gesui_Engine {
  public:
    std::vector<Call> calls;
    std::map<std::string, double> totals;  // item total by table; 1000 otherwise
    std::map<std::string, bool> unwritten;   // tables whose entry the engine does not write
    // Posts the total as the item's labour and adds it to the running sewerage total. An entry in
    // unwritten gives 0, adds nothing and returns false; an entry with a total of 0 also posts 0
    // but returns true. The return value is therefore what tells the two apart, and two tests
    // below depend on that.
    bool Buka_Calc(Global_Block& g) override {
        Call& c = Record(g, "buka");
        const auto t = totals.find(c.file);
        const double total = t == totals.end() ? 1000 : t->second;
        const bool written = !unwritten.count(c.file);
        g.Running_Totals.Item_Labour_Total = written ? total : 0;
        if (written) g.Running_Totals.Sewerage_Total += total;
        g.Engine_Args.Engine_Mode = 0;
        // The generator names excluded rows per entry. Without this reset the rows of one entry
        // could be recorded again for the next: the implementation design test expects 公私道調査 on
        // its first entry and nothing on its second.
        g.Engine_Row_Options.Excluded_Row_Count = 0;
        calc::Clear_Calc_Item(g);
        return written;
    }
    // Adds nothing to the running total. The base and the rate are not part of the item record, so
    // they are read from the block here, at the moment of the call, before the generator can set
    // them for the next group.
    void Keihi_Write(Global_Block& g) override {
        Call& c = Record(g, "keihi");
        c.personnel = g.Domain_Totals[1];
        c.tech_rate = g.Gesui_Tech_Rate;
        calc::Clear_Calc_Item(g);
    }
    void Lump_Write(Global_Block& g) override {
        Record(g, "lump");
        // A lump has no table to price it: its quantity is its amount. Posting it as labour is
        // what lets an extra item of 1,500 come back as personnel 1500 in the final overhead.
        g.Running_Totals.Item_Labour_Total = g.Calc_Item.Base_Qty;
        g.Running_Totals.Sewerage_Total += g.Calc_Item.Base_Qty;
        calc::Clear_Calc_Item(g);
    }
    void Ryohi_Write(Global_Block& g) override {
        Record(g, "ryohi");
        calc::Clear_Calc_Item(g);
    }
    // The engine calls only.
    std::vector<Call> Buka() const {
        std::vector<Call> v;
        for (const Call& c : calls)
            if (c.kind == "buka") v.push_back(c);
        return v;
    }

  private:
    // Must run before Clear_Calc_Item, or the copy would be empty. The returned reference points
    // into the calls vector and holds only until the next push_back, so callers use it within the
    // same call.
    Call& Record(Global_Block& g, const char* kind) {
        const Calc_Item_Record& ci = g.Calc_Item;
        Call c;
        c.kind = kind;
        test_support::Take_Handed(c, g);
        // All 15 pairs are taken and then trimmed from the end only. An empty pair between two
        // filled ones stays as {"", 0}, so a test sees which slot a correction was put in, as with
        // the pump station below.
        c.pairs = test_support::Handed_Pairs(ci, 15);
        while (!c.pairs.empty() && c.pairs.back().first.empty() && c.pairs.back().second == 0) c.pairs.pop_back();
        const auto& o = g.Engine_Row_Options;
        // Rows are counted from 1 and the count is one past the last used index: a count of 2
        // means one row, while 0 or 1 means none.
        for (int i = 1; i < o.Excluded_Row_Count; ++i) c.excluded.push_back(o.Excluded_Rows[i]);
        calls.push_back(c);
        return calls.back();
    }
};

class Gesui_Generator_Test : public ::testing::Test {
  protected:
    void SetUp() override {
        g = std::make_unique<Global_Block>();
        // With the counters at 5 and 7 the first entry of a run carries row $M005 and item $T007,
        // the figures the tests below count on from.
        g->Item_Counter[1] = 5;  // row and item numbers run on from the generators before
        g->Item_Counter[2] = 7;
    }
    // Clears the calls but keeps totals and unwritten, so these may be set before the call. The
    // result refers to the engine's own vector, which the next Run empties; a test that compares
    // two runs has to copy it. Where only priced entries matter, the tests write (Run(),
    // engine.Buka()), which runs first and filters after.
    const std::vector<Call>& Run() {
        engine.calls.clear();
        Gesui_Generate(*g, engine);
        return engine.calls;
    }
    std::unique_ptr<Global_Block> g;
    Recording_Engine engine;
};

using Pairs = std::vector<std::pair<std::string, double>>;

}  // namespace

TEST_F(Gesui_Generator_Test, NothingEnteredWritesNothingAndKeepsTheNumbers) {
    // Both flags start at 1 so that the zeros expected below prove that the run resets them even
    // when it writes no entry.
    g->Engine_Given_Flag = 1;
    g->Multiply_Corrections = 1;
    EXPECT_TRUE(Run().empty());
    EXPECT_EQ(g->Item_Counter[1], 5);
    EXPECT_EQ(g->Item_Counter[2], 7);
    EXPECT_EQ(g->Multiply_Corrections, 0);
    EXPECT_EQ(g->Engine_Given_Flag, 0);
    // An area of item 4 without its tick still skips a row.
    g->GESUI_KIHON.D1[7] = 50;
    EXPECT_TRUE(Run().empty());
    EXPECT_EQ(g->Item_Counter[1], 6);
}

TEST_F(Gesui_Generator_Test, BasicPlanningItemsGroupsAndOverheads) {
    auto& k = g->GESUI_KIHON;
    // The population of 20001 is one above the bound of 20000 and so gives 1.139 rather than 1.0.
    // D1[10] and D1[13] are percentages: 40 and 20 reach the overheads as 0.4 and 0.2.
    k.I1[1] = 1, k.D1[1] = 20001, k.D1[10] = 40;
    k.I1[4] = 1, k.D1[6] = 2, k.D1[7] = 150, k.D1[13] = 20;
    const auto& calls = Run();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].file, "GESUIA-00.bug");
    EXPECT_EQ(calls[0].row_code, "$M005");
    EXPECT_EQ(calls[0].type_code, "$T007");
    EXPECT_EQ(calls[0].row_name, "基本構想");
    EXPECT_EQ(calls[0].label_13, "直接人件費");
    EXPECT_EQ(calls[0].unit, "人");
    EXPECT_EQ(calls[0].pairs, (Pairs{{"人口による補正＝", 1.139}}));
    EXPECT_DOUBLE_EQ(calls[0].factor, 1.139);
    EXPECT_EQ(calls[0].given, 1);
    EXPECT_EQ(calls[0].correction_text, "1");
    EXPECT_EQ(calls[1].kind, "keihi");
    EXPECT_EQ(calls[1].row_code, "$M006");
    EXPECT_EQ(calls[1].type_code, "$T000");
    EXPECT_EQ(calls[1].title, "諸経費");
    EXPECT_EQ(calls[1].unit, "円");
    EXPECT_DOUBLE_EQ(calls[1].tech_rate, 0.4);
    EXPECT_DOUBLE_EQ(calls[1].personnel, 1000);
    // Item 4: the kind gives the table digit and the letter; the overhead took an item number of its own.
    EXPECT_EQ(calls[2].file, "GESUID-20.bug");
    EXPECT_EQ(calls[2].row_name, "都市計画決定図書作成Ｃ");
    EXPECT_EQ(calls[2].title, "都市計画決定図書作成Ｃ");
    EXPECT_EQ(calls[2].type_code, "$T009");
    EXPECT_EQ(calls[2].row_code, "$M007");
    EXPECT_EQ(calls[2].pairs, (Pairs{{"面積による補正＝", 0.89}}));
    EXPECT_DOUBLE_EQ(calls[3].tech_rate, 0.2);
    // 7, item 4's overhead row 8, and the extra row after item 4.
    EXPECT_EQ(g->Item_Counter[1], 10);
    // Numbers 7 and 9 go to the two items, 8 and 10 to their overheads, which leaves 11 as the
    // next free one. The first overhead uses up its number although the code it hands over is
    // $T000.
    EXPECT_EQ(g->Item_Counter[2], 11);
}

TEST_F(Gesui_Generator_Test, SubItemsShareARowAndAnEntryPricedAtNothingGivesItsNumberBack) {
    auto& k = g->GESUI_KIHON;
    k.I1[2] = 1, k.D1[3] = 300, k.D1[11] = 40;
    // Entry 1 is given $T008 and is not written, so entry 2 gets $T008 again and the numbers
    // printed in the result have no gap.
    engine.unwritten["GESUIB-01.bug"] = true;
    const auto buka = (Run(), engine.Buka());
    ASSERT_EQ(buka.size(), 13u);
    EXPECT_EQ(buka[0].file, "GESUIB-00.bug");
    // The index follows the digit 0 without padding, so entry 10 is GESUIB-010 and not GESUIB-10.
    // All 13 entries keep row $M005; the row moves on to $M006 only for the overhead.
    EXPECT_EQ(buka[10].file, "GESUIB-010.bug");
    EXPECT_EQ(buka[12].file, "GESUIB-012.bug");
    EXPECT_EQ(buka[12].title, "計画協議");
    EXPECT_EQ(buka[1].type_code, "$T008");
    EXPECT_EQ(buka[2].type_code, "$T008");  // the number of the entry not written
    for (const Call& c : buka) {
        EXPECT_EQ(c.row_code, "$M005");
        EXPECT_EQ(c.row_name, "全体計画");
        EXPECT_EQ(c.correction_text, "1");
    }
    EXPECT_EQ(engine.calls.back().kind, "keihi");
    EXPECT_EQ(engine.calls.back().row_code, "$M006");
}

TEST_F(Gesui_Generator_Test, AnEntryWrittenWithATotalOfZeroKeepsItsNumber) {
    auto& k = g->GESUI_KIHON;
    k.I1[3] = 1, k.D1[5] = 10;
    // The engine returns true here with a labour total of 0. The second entry must get $T008: a
    // generator that judged by the total instead of the return value would hand out $T007 twice.
    engine.totals["GESUIC-00.bug"] = 0;  // crews of the draughtsman only
    const auto buka = (Run(), engine.Buka());
    EXPECT_EQ(buka[0].type_code, "$T007");
    EXPECT_EQ(buka[1].type_code, "$T008");
}

TEST_F(Gesui_Generator_Test, FirstItemPricedAtNothingKeepsItsNumber) {
    auto& k = g->GESUI_KIHON;
    k.I1[1] = 1, k.D1[1] = 100;
    k.I1[3] = 1, k.D1[5] = 10;
    // The opposite of the sub-items above: item 1 is a single entry, and its number $T007 stays
    // used although it was not written, so the next item starts at $T008. The 13 entries are this
    // one and twelve of item 3.
    engine.unwritten["GESUIA-00.bug"] = true;
    const auto buka = (Run(), engine.Buka());
    ASSERT_EQ(buka.size(), 13u);
    EXPECT_EQ(buka[1].file, "GESUIC-00.bug");
    EXPECT_EQ(buka[1].type_code, "$T008");
    EXPECT_EQ(buka[1].row_code, "$M006");  // item 1's row advanced, no overhead for it
}

TEST_F(Gesui_Generator_Test, ImplementationDesignEntriesAndItsOverhead) {
    auto& j = g->GESUI_JITUSI;
    j.I1[1] = 1;
    // An area of 55 ha lies on a bound that belongs to the band above, hence 1.125. D1[7] is the
    // quantity of the meetings entry, and D1[8] = 30 becomes the rate 0.3. Four entries at the
    // default total of 1000 make the overhead's base 4000.
    j.D1[1] = 1, j.D1[2] = 55, j.D1[3] = 1, j.D1[4] = 1, j.D1[5] = 1, j.D1[6] = 1, j.D1[7] = 5, j.D1[8] = 30;
    const auto& calls = Run();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].file, "GESUIF-01.bug");
    EXPECT_EQ(calls[0].title, "汚水のみ");
    EXPECT_EQ(calls[0].row_name, "管渠実施設計");
    EXPECT_EQ(calls[0].excluded, std::vector<std::string>{"公私道調査"});
    EXPECT_EQ(calls[0].pairs, (Pairs{{"面積による補正＝", 1.125}}));
    EXPECT_EQ(calls[1].file, "GESUIF-132.bug");
    EXPECT_EQ(calls[1].title, "比較検討");
    EXPECT_EQ(calls[1].unit, "式");
    EXPECT_TRUE(calls[1].excluded.empty());
    EXPECT_EQ(calls[2].file, "GESUIF-03.bug");
    EXPECT_EQ(calls[3].file, "GESUIF-04.bug");
    EXPECT_EQ(calls[3].variant, 5);
    EXPECT_EQ(calls[3].given, 0);
    EXPECT_TRUE(calls[3].pairs.empty());
    EXPECT_DOUBLE_EQ(calls[3].factor, 1);
    EXPECT_DOUBLE_EQ(calls[3].qty, 5);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(calls[static_cast<std::size_t>(i)].row_code, "$M005");
    EXPECT_EQ(calls[4].kind, "keihi");
    EXPECT_EQ(calls[4].row_code, "$M006");
    EXPECT_DOUBLE_EQ(calls[4].tech_rate, 0.3);
    EXPECT_DOUBLE_EQ(calls[4].personnel, 4000);
    EXPECT_TRUE(g->Correction_Text.empty());
}

TEST_F(Gesui_Generator_Test, PipeRunCorrectionChainAndItsSummaryLabel) {
    auto& s = g->GESUI_SYOSAI1;
    s.I1[1] = 1;
    s.D1[1] = 0, s.D1[2] = 1000, s.D1[45] = 20;
    auto& e = s.D2;
    // The factors multiply and the two surcharges add: 0.75 × 1.1 × 1.1 = 0.9075, plus 0.05 (e[6]
    // = 5 %) and 0.12 for 3 sections, gives 1.0775. It is rounded to 1.08, and the last pair
    // spells out the same sum as its label.
    e[1] = 1, e[2] = 1, e[3] = 1, e[4] = 3, e[5] = 1, e[6] = 5;
    const auto& calls = Run();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0].file, "GESUIF-10.bug");
    EXPECT_EQ(calls[0].title, "開削工法(内径1200㎜未満）");
    EXPECT_EQ(calls[0].unit, "ｍ");
    EXPECT_EQ(calls[0].excluded, std::vector<std::string>{"公図調査"});
    EXPECT_EQ(calls[0].pairs, (Pairs{{"管路延長による補正＝", 0.75},
                                     {"設計条件による補正＝", 1.1},
                                     {"地盤条件による補正＝", 1.1},
                                     {"その他補正による補正＝", 0.05},
                                     {"工区数による補正＝", 0.12},
                                     {"0.750×1.10×1.10+0.05+0.12＝", 1.08}}));
    EXPECT_DOUBLE_EQ(calls[0].factor, 1.08);
    EXPECT_EQ(calls[1].kind, "keihi");
    EXPECT_EQ(calls[1].row_name, "管渠実施設計");
    EXPECT_EQ(calls[1].label_13, "直接人件費");
    EXPECT_EQ(calls[1].title, "諸経費");
    EXPECT_DOUBLE_EQ(calls[1].tech_rate, 0.2);
    EXPECT_EQ(g->Gesui_Group_Table.Count, 1);
}

TEST_F(Gesui_Generator_Test, PipeRunChainsOfOtherCorrections) {
    struct Case {
        double method, length, design, ground, other_flag, other, sections;
        Pairs pairs;
        double rate;
    };
    // The rate is rounded to two decimals while the length factor keeps three in its pair: 0.75 ×
    // 0.90 - 0.05 = 0.625 becomes 0.63, and 0.493 alone becomes 0.49. The summary pair appears
    // once a second correction joins the length factor.
    const Case cases[] = {
        // No correction entered: the length factor alone, no summary.
        {0, 1000, 0, 0, 0, 0, 0, {{"管路延長による補正＝", 0.75}}, 0.75},
        // -5 % other correction, written with its own sign.
        {0, 1000, 2, 0, 1, -5, 0,
         {{"管路延長による補正＝", 0.75}, {"設計条件による補正＝", 0.9}, {"その他補正による補正＝", -0.05},
          {"0.750×0.90-0.05＝", 0.63}},
         0.63},
        // 7 sections on 1,000 m of shield: the standard count is 1.
        {15, 1000, 0, 0, 0, 0, 7,
         {{"管路延長による補正＝", 1.0}, {"工区数による補正＝", 0.36}, {"1.000+0.36＝", 1.36}}, 1.36},
        // 400 m of open cut counts as one section.
        {0, 400, 0, 0, 0, 0, 1, {{"管路延長による補正＝", 0.493}}, 0.49},
    };
    for (const Case& c : cases) {
        g = std::make_unique<Global_Block>();
        auto& s = g->GESUI_SYOSAI1;
        s.I1[1] = 1;
        s.D1[1] = c.method, s.D1[2] = c.length;
        s.D2[1] = c.design, s.D2[2] = c.ground, s.D2[5] = c.other_flag, s.D2[6] = c.other, s.D2[4] = c.sections;
        const auto buka = (Run(), engine.Buka());
        ASSERT_EQ(buka.size(), 1u);
        EXPECT_EQ(buka[0].pairs, c.pairs) << c.method << " " << c.length;
        EXPECT_DOUBLE_EQ(buka[0].factor, c.rate);
        // One excluded row is handed over even though its name is empty. None of these cases sets
        // D2[3]; the test before sets it and expects 公図調査 in this place.
        EXPECT_EQ(buka[0].excluded, std::vector<std::string>{""});
    }
}

TEST_F(Gesui_Generator_Test, StudiesStructuresOutfallReportMeetings) {
    auto& s = g->GESUI_SYOSAI1;
    s.I1[2] = 1;
    auto& d = s.D1;
    d[7] = 6, d[8] = 2, d[9] = 4, d[10] = 1;  // a pump station with the surcharge, 2 places
    d[11] = 0, d[12] = 1, d[13] = 5.5;        // a small manhole without it
    d[40] = 1, d[54] = 2;                     // study 3 at 2 places
    d[42] = 1, d[56] = 0;                     // study 5 with no places: skipped
    d[31] = 1, d[32] = 1, d[58] = 150, d[33] = 1, d[34] = 4;
    d[49] = 40, d[50] = 30, d[51] = 35, d[52] = 25, d[53] = 10;
    const auto buka = (Run(), engine.Buka());
    ASSERT_EQ(buka.size(), 6u);
    EXPECT_EQ(buka[0].file, "GESUIF-132.bug");
    EXPECT_EQ(buka[0].title, "近接構造物の比較検討");
    // Two places do not count double: the quantity is 1.829, the value the factor test below has
    // for a count of 2 of kind 3. The pair beside it stays at 1.0.
    EXPECT_DOUBLE_EQ(buka[0].qty, 1.829);
    EXPECT_EQ(buka[0].unit, "箇所");
    EXPECT_EQ(buka[0].given, 0);
    EXPECT_EQ(buka[0].pairs, (Pairs{{"比較検討による補正＝", 1.0}}));
    EXPECT_EQ(buka[1].file, "GESUIF-124.bug");
    EXPECT_EQ(buka[1].title, "ﾏﾝﾎｰﾙ形式ﾎﾟﾝﾌﾟ場(2次製品)");
    // Kind 6 has a depth factor of 0, so the depth slot stays empty between surcharge and count,
    // and the product is 1.2 × 1.714 = 2.0568, rounded to 2.06. The small manhole has no
    // surcharge, and there no gap is left: its depth pair comes first.
    EXPECT_EQ(buka[1].pairs, (Pairs{{"構造計画に配慮による補正＝", 1.2},
                                    {"", 0},
                                    {"マンホール数による補正＝", 1.714},
                                    {"1.200×1.714＝", 2.06}}));
    EXPECT_DOUBLE_EQ(buka[1].factor, 2.06);
    EXPECT_EQ(buka[2].file, "GESUIF-118.bug");
    EXPECT_EQ(buka[2].pairs, (Pairs{{"マンホール深による補正＝", 1.063},
                                    {"マンホール数による補正＝", 1.0},
                                    {"1.063×1.000＝", 1.06}}));
    EXPECT_EQ(buka[3].file, "GESUIF-133.bug");
    EXPECT_EQ(buka[3].title, "吐　口");
    EXPECT_TRUE(buka[3].pairs.empty());
    EXPECT_EQ(buka[4].file, "GESUIF-130.bug");
    EXPECT_DOUBLE_EQ(buka[4].factor, 1.5);
    EXPECT_EQ(buka[4].pairs, (Pairs{{"複数工法による割増＝", 1.5}}));
    EXPECT_EQ(buka[5].file, "GESUIF-131.bug");
    // The variant is 5 while d[34] is 4. In the implementation design test both figures are 5,
    // where a variant copied from the count would go unnoticed.
    EXPECT_EQ(buka[5].variant, 5);
    EXPECT_EQ(buka[5].unit, "回");
    // Overheads: study at 40 %, pump station 35, manhole 30, outfall 10, report 25; then the final one
    // for the meetings at the rate of the largest recorded group.
    std::vector<double> rates;
    for (const Call& c : engine.calls)
        if (c.kind == "keihi") rates.push_back(c.tech_rate);
    EXPECT_EQ(rates, (std::vector<double>{0.4, 0.35, 0.3, 0.1, 0.25, 0.35}));
    // Five group overheads are written but four groups are recorded, and the final rate above is
    // 0.35, not the study's higher 0.4.
    EXPECT_EQ(g->Gesui_Group_Table.Count, 4);
}

TEST_F(Gesui_Generator_Test, ExtraItemsTravelAndTheFinalOverhead) {
    auto& j = g->GESUI_JYOKEN_1;
    j.S1[1] = "資料整理", j.S1[2] = "1,500";
    // A name without an amount makes no entry, so the run has one lump for S1, the travel, the
    // printing and the overhead: four calls.
    j.S1[3] = "名前だけ", j.S1[4] = "";
    j.S2[1] = "印刷", j.S2[2] = "20000";
    j.D1[1] = 1, j.D1[2] = 80000;
    const auto& calls = Run();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].kind, "lump");
    EXPECT_EQ(calls[0].row_name, "直接人件費 資料整理");
    EXPECT_EQ(calls[0].label_13, "資料整理");
    EXPECT_DOUBLE_EQ(calls[0].qty, 1500);  // grouped digits are the number they show
    EXPECT_EQ(calls[0].unit, "式");
    EXPECT_EQ(calls[0].type_code, "$T000");
    EXPECT_EQ(calls[1].kind, "ryohi");
    EXPECT_EQ(calls[1].row_name, "直接経費 旅費交通費");
    EXPECT_EQ(calls[1].label_13, "直接経費");
    EXPECT_DOUBLE_EQ(calls[1].qty, 80000);
    EXPECT_EQ(calls[1].unit, "円");
    EXPECT_EQ(calls[2].row_name, "直接経費 印刷");
    EXPECT_EQ(calls[3].kind, "keihi");
    EXPECT_DOUBLE_EQ(calls[3].personnel, 1500);  // the direct-expense item is not in the base
    // No rate is set anywhere in this test and no priced group precedes the overhead, so 0.2 is
    // what the generator falls back on.
    EXPECT_DOUBLE_EQ(calls[3].tech_rate, 0.2);
    EXPECT_EQ(calls[3].row_code, "$M009");
    // Extra items, travel and their overhead take rows but no item number, so the item counter
    // stays where SetUp put it.
    EXPECT_EQ(g->Item_Counter[2], 7);
}

TEST_F(Gesui_Generator_Test, AnUnchosenKindIsNotPricedAndIsReported) {
    auto& k = g->GESUI_KIHON;
    // A kind of -1 means that nothing is chosen. Each of the four items is ticked and has a
    // quantity, so the missing kind is the one reason for it to be left out; it must leave a note
    // and no overhead of an empty group.
    k.I1[4] = 1, k.D1[6] = -1, k.D1[7] = 150;
    g->GESUI_JITUSI.I1[1] = 1, g->GESUI_JITUSI.D1[1] = -1, g->GESUI_JITUSI.D1[2] = 10;
    g->GESUI_SYOSAI1.I1[1] = 1, g->GESUI_SYOSAI1.D1[1] = -1, g->GESUI_SYOSAI1.D1[2] = 100;
    g->GESUI_SYOSAI1.I1[2] = 1, g->GESUI_SYOSAI1.D1[7] = -1, g->GESUI_SYOSAI1.D1[8] = 1;
    EXPECT_TRUE(Run().empty());
    EXPECT_EQ(g->Calc_Run_Notes.Unpriced_Entries.size(), 4u);
}

TEST_F(Gesui_Generator_Test, EngineGivenFlagLeftByAnEarlierGeneratorChangesNothing) {
    auto& s = g->GESUI_SYOSAI1;
    s.D1[31] = 1;
    const std::vector<Call> clean = Run();
    // The reference s points into the block replaced here and must not be used from now on, which
    // is why the tick is set again through g. The counters are restored too, so that the flag is
    // the one difference between the runs.
    g = std::make_unique<Global_Block>();
    g->GESUI_SYOSAI1.D1[31] = 1;
    g->Item_Counter[1] = 5, g->Item_Counter[2] = 7;
    g->Engine_Given_Flag = 1;
    const std::vector<Call> after = Run();
    ASSERT_EQ(after.size(), clean.size());
    for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].given, clean[i].given) << i;
}

// A quantity that cannot be priced makes no entry, adds nothing to its group's overhead and is named with its
// form after the run; the extra items are priced at their amounts as typed, grouped digits as the number
// they show.
TEST_F(Gesui_Generator_Test, QuantitiesAndTypedAmountsThatCannotBePricedAreNamedNotPriced) {
    for (const calc_test::Quantity_Case& c : calc_test::Quantity_Cases()) {
        SCOPED_TRACE(c.name);
        // Called by hand to give each case a new block; otherwise the notes and counters of one
        // case would run on into the next.
        SetUp();
        g->GESUI_KIHON.I1[1] = 1, g->GESUI_KIHON.D1[1] = c.qty, g->GESUI_KIHON.D1[10] = 40;
        const auto& calls = Run();
        // Zero is not a fault: it gives no entry and no note, while a faulty quantity gives no
        // entry and one note.
        const bool priced = !c.fault && c.qty != 0;
        ASSERT_EQ(calls.size(), priced ? 2u : 0u);  // the item and its group's overhead
        if (priced) {
            EXPECT_EQ(calls[0].qty, c.qty);
        }
        EXPECT_EQ(g->Calc_Run_Notes.Unpriced_Entries,
                  calc_test::Notes(c.fault, calc_test::Named("下水道業務 基本構想", c, "下水道基本計画")));
    }
    for (const calc_test::Amount_Case& c : calc_test::Amount_Cases()) {
        SCOPED_TRACE(c.text);
        SetUp();
        g->GESUI_JYOKEN_1.S1[1] = "交通誘導員", g->GESUI_JYOKEN_1.S1[2] = c.text;
        std::vector<double> lumps;
        for (const Call& call : Run())
            if (call.kind == "lump") lumps.push_back(call.qty);
        EXPECT_EQ(lumps, c.amount != 0 ? std::vector<double>{c.amount} : std::vector<double>{});
        EXPECT_EQ(g->Calc_Run_Notes.Unpriced_Entries,
                  calc_test::Notes(c.fault, calc_test::Named("下水道業務", "交通誘導員", c)));
    }
}
