// The parks estimate: the two factors, the generator against a recording engine, the labour engine on small
// tables of its own and the overhead writer.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "estimator/calc/calc_result_file.h"
#include "estimator/domains/koen/bukake_koen_henka.h"
#include "estimator/domains/koen/bukake_koen_kijyun.h"
#include "estimator/domains/koen/bukake_koen_main.h"
#include "estimator_calc/typed_quantities.h"
#include "support/program_folder_test.h"
#include "support/engine_calls.h"

using namespace valkaro;
using namespace valkaro::koen;

// Terrain kinds 0 and 1 have rates of their own; 2 and the unchosen -1 both give 1.2.
TEST(KoenHenka, TerrainAndArea) {
    EXPECT_EQ(Koen_Henka_Terrain(0), 1.0);
    EXPECT_EQ(Koen_Henka_Terrain(1), 1.1);
    EXPECT_EQ(Koen_Henka_Terrain(2), 1.2);
    EXPECT_EQ(Koen_Henka_Terrain(-1), 1.2);
    // The results fit the area divided by a base, raised to an exponent and rounded to two
    // decimals. In the last case 60 over 15 is 4, and 4 raised to 0.62 is 2.362, so 2.36.
    EXPECT_DOUBLE_EQ(Koen_Henka_Area(0, 1, 1), 2.36);  // 4 raised to 0.62
    EXPECT_DOUBLE_EQ(Koen_Henka_Area(0, 2, 1), 2.6);   // 4 raised to 0.69
    EXPECT_DOUBLE_EQ(Koen_Henka_Area(3, 1, 40), 2.2);  // 4 raised to 0.57
    EXPECT_DOUBLE_EQ(Koen_Henka_Area(4, 2, 15), 1.0);
    EXPECT_DOUBLE_EQ(Koen_Henka_Area(-1, 1, 60), 2.36);  // base 15, the exponent of the small parks
}

namespace {

// One entry as the generator handed it over. The base type holds the fields copied by Take_Handed;
// personnel is filled for the overhead call and stays 0 for the other kinds.
struct Call : test_support::Handed_Entry {
    std::string kind;
    std::vector<std::pair<std::string, double>> pairs;
    double personnel = 0;
};

// Takes the place of the pricing engine, so the generator is tested without tables or prices. Each
// method copies the entry first and clears it afterwards, as the generator fills the same
// Calc_Item for the next one; in the other order the copy would be empty.
class Recording_Engine : public Koen_Engine {
  public:
    std::vector<Call> calls;
    // A file counts as missing when its name is a key here, whatever the value: an entry set to
    // false would be missing too.
    std::map<std::string, bool> missing;
    bool Buka_Calc(Global_Block& g) override {
        // The reference points to the last element of calls and holds until the next push_back,
        // which may move the elements.
        Call& c = Record(g, "buka");
        const bool ok = !missing.count(c.file);
        // A flat 1000 for each table that is found makes the overhead base easy to foresee: one
        // task gives 1000, two give 2000. A missing table leaves 0.
        g.Running_Totals.Item_Labour_Total = ok ? 1000 : 0;
        g.Engine_Args.Engine_Mode = 0;
        calc::Clear_Calc_Item(g);
        return ok;
    }
    void Keihi_Write(Global_Block& g) override {
        // The overhead base is read at the moment of the call, so it shows what the generator had
        // added up by then.
        Record(g, "keihi").personnel = g.Domain_Totals[1];
        calc::Clear_Calc_Item(g);
    }
    void Lump_Write(Global_Block& g) override {
        Record(g, "lump");
        // A lump sum arrives as the base quantity, and its amount becomes the item's total
        // unchanged.
        g.Running_Totals.Item_Labour_Total = g.Calc_Item.Base_Qty;
        calc::Clear_Calc_Item(g);
    }
    void Ryohi_Write(Global_Block& g) override {
        Record(g, "ryohi");
        g.Running_Totals.Item_Labour_Total = g.Calc_Item.Base_Qty;
        calc::Clear_Calc_Item(g);
    }

  private:
    Call& Record(Global_Block& g, const char* kind) {
        const Calc_Item_Record& ci = g.Calc_Item;
        Call c;
        c.kind = kind;
        test_support::Take_Handed(c, g);
        // Up to 15 pairs are taken. An empty pair between filled ones stays in its place, which
        // the 100 % reduction case below relies on.
        c.pairs = test_support::Handed_Pairs(ci, 15);
        // Trailing pairs without a label are dropped, whatever their rate.
        while (!c.pairs.empty() && c.pairs.back().first.empty()) c.pairs.pop_back();
        calls.push_back(c);
        return calls.back();
    }
};

using Pairs = std::vector<std::pair<std::string, double>>;

class Koen_Generator_Test : public ::testing::Test {
  protected:
    // Tests that loop over cases call this again to get a fresh block with new counters, records
    // and run notes. The engine is not renewed, so an entry in its missing list would last to the
    // end of the test.
    void SetUp() override {
        g = std::make_unique<Global_Block>();
        // Both counters start past 1, as after another domain. Row codes must start at $M001 in
        // spite of the 9, while item codes continue from the 12 as $T012.
        g->Item_Counter[1] = 9;
        g->Item_Counter[2] = 12;
        auto& in = g->KOEN_INPUT1;
        // I1[1] is the switch of the park work. The elements after it choose kind 0, an area of 1
        // ha and flat terrain, which gives the factors 2.36 and 1.0 used in the tests below.
        in.I1[1] = 1;
        in.D1[1] = 0, in.D1[2] = 1, in.D1[3] = 0;
    }
    // The elements 4 to 6 order the phases 基本計画, 基本設計 and 実施設計. Their tasks start at the elements
    // 11, 18 and 24.
    void Phases(bool a, bool b, bool c) {
        auto& d = g->KOEN_INPUT1.D1;
        d[4] = a, d[5] = b, d[6] = c;
    }
    // The result is a reference to the engine's own list. A later Run empties and refills it, so a
    // reference kept from an earlier Run shows the new calls.
    const std::vector<Call>& Run() {
        engine.calls.clear();
        Koen_Generate(*g, engine);
        return engine.calls;
    }
    std::unique_ptr<Global_Block> g;
    Recording_Engine engine;
};

}  // namespace

TEST_F(Koen_Generator_Test, OnePhaseOnFlatGround) {
    Phases(true, false, false);
    g->KOEN_INPUT1.D1[11] = 1;
    g->KOEN_INPUT1.D1[18] = 1;  // a task of a phase not ordered
    const auto& calls = Run();
    // One call for the ticked task and one for the overhead. The tick in D1[18] belongs to the
    // second phase, which is not ordered, and adds nothing.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].file, "KOENA-00.bug");
    EXPECT_EQ(calls[0].row_name, "街区公園 基本計画");
    EXPECT_EQ(calls[0].row_code, "$M001");  // the parks rows start at 1
    EXPECT_EQ(calls[0].type_code, "$T012");  // the item numbers run on
    EXPECT_EQ(calls[0].label_13, "直接作業費");
    EXPECT_EQ(calls[0].title, "基本計画");
    EXPECT_EQ(calls[0].unit, "ha");
    EXPECT_EQ(calls[0].correction_text, "1");
    EXPECT_EQ(calls[0].pairs, (Pairs{{"地形による変化率＝", 1.0},
                                     {"面積による変化率＝", 2.36},
                                     {"発注形式による変化率＝", 1.0},
                                     {"1.00×2.36×1.00=", 2.36}}));
    EXPECT_DOUBLE_EQ(calls[0].factor, 2.36);
    EXPECT_EQ(calls[1].kind, "keihi");
    EXPECT_EQ(calls[1].row_code, "$M002");
    // The overhead takes no item number: its code is $T000 and the count is not advanced.
    EXPECT_EQ(calls[1].type_code, "$T000");
    EXPECT_DOUBLE_EQ(calls[1].personnel, 1000);
}

TEST_F(Koen_Generator_Test, OrderFormRateByPhasesAndTheOtherCorrections) {
    struct Case {
        bool a, b, c;
        double order, combined;
    };
    // All three phases together give 0.8, and 2.36 × 0.8 = 1.888 is rounded to 1.89. Two of them
    // give 0.85, and 2.36 × 0.85 = 2.006 becomes 2.01.
    const Case cases[] = {{true, true, true, 0.8, 1.89}, {true, false, true, 0.85, 2.01}};
    for (const Case& c : cases) {
        Phases(c.a, c.b, c.c);
        g->KOEN_INPUT1.D1[11] = 1;
        const auto& calls = Run();
        EXPECT_EQ(calls[0].pairs[2], (std::pair<std::string, double>{"発注形式による変化率＝", c.order}));
        EXPECT_DOUBLE_EQ(calls[0].factor, c.combined);
    }
    auto& d = g->KOEN_INPUT1.D1;
    Phases(true, false, false);
    // Terrain 1 gives 1.1. Switch 7 with 10 % in element 10 gives 0.9 for the data provided, and
    // switch 8 with 5 % in element 9 gives 1.05 for the level. Together 1.1 × 2.36 × 0.9 × 1.0 ×
    // 1.05 = 2.453, rounded to 2.45.
    d[3] = 1, d[7] = 1, d[10] = 10, d[8] = 1, d[9] = 5;
    EXPECT_EQ(Run()[0].pairs, (Pairs{{"地形による変化率＝", 1.1},
                                     {"面積による変化率＝", 2.36},
                                     {"資料提供による変化率＝", 0.9},
                                     {"発注形式による変化率＝", 1.0},
                                     {"整備水準による変化率＝", 1.05},
                                     {"1.10×2.36×0.90×1.00×1.05=", 2.45}}));
    // A 100 % reduction: its pair and the combined pair stay empty, the text leaves the zero out.
    d[10] = 100, d[8] = 0;
    const auto& calls = Run();
    EXPECT_EQ(calls[0].pairs, (Pairs{{"地形による変化率＝", 1.1},
                                     {"面積による変化率＝", 2.36},
                                     {"", 0},
                                     {"発注形式による変化率＝", 1.0}}));
    // The generator passes the zero on as it is. The labour engine prices a factor of zero at one,
    // as its own test below shows.
    EXPECT_DOUBLE_EQ(calls[0].factor, 0);
}

TEST_F(Koen_Generator_Test, PhasesTasksAndRowsByKind) {
    auto& d = g->KOEN_INPUT1.D1;
    d[1] = 3;  // 総合公園: two phases of six tasks
    Phases(true, true, true);
    for (int e = 11; e <= 29; ++e) d[static_cast<std::size_t>(e)] = 1;
    const auto& calls = Run();
    // Six tasks in each of two phases and the overhead make 13. The seventh task of the first
    // phase and the whole third phase are ticked as well, but this kind does not price them.
    ASSERT_EQ(calls.size(), 13u);
    // The letter follows the kind, A for 0 and D for 3. The first digit is the phase and the
    // second the task, both counted from 0, so the sixth task of the first phase is D-05.
    EXPECT_EQ(calls[5].file, "KOEND-05.bug");
    EXPECT_EQ(calls[6].file, "KOEND-10.bug");
    // The tasks of one phase share a row, so the seventh call is still in the second row.
    EXPECT_EQ(calls[6].row_code, "$M002");
    EXPECT_EQ(calls[11].file, "KOEND-15.bug");
    // A phase without ticked tasks keeps the row number.
    d[1] = 0;
    for (int e = 11; e <= 17; ++e) d[static_cast<std::size_t>(e)] = 0;
    // This is the same list as calls above, now with the entries of the second run.
    const auto& second = Run();
    EXPECT_EQ(second[0].file, "KOENA-10.bug");
    EXPECT_EQ(second[0].row_code, "$M001");
    EXPECT_EQ(second[6].file, "KOENA-20.bug");
    EXPECT_EQ(second[6].row_code, "$M002");
}

// The item numbers run on from the domains before, and from 1000 on the code keeps every digit: item 1000
// is not item 100.
TEST_F(Koen_Generator_Test, ItemCodesKeepEveryDigitFromOneThousandOn) {
    struct Case {
        int item;
        std::vector<std::string> codes;  // two tasks and the meetings
    };
    // Numbers below 1000 are filled up to three digits, and longer ones are written in full. The
    // cases cross from two digits to three, and from 1000 on they would show a code cut to three.
    const std::vector<Case> cases = {
        {98, {"$T098", "$T099", "$T100"}},
        {1000, {"$T1000", "$T1001", "$T1002"}},
        {12345, {"$T12345", "$T12346", "$T12347"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        SetUp();
        g->Item_Counter[2] = static_cast<std::int16_t>(c.item);
        Phases(true, false, false);
        g->KOEN_INPUT1.D1[11] = g->KOEN_INPUT1.D1[12] = 1;
        g->KOEN_JYOKEN_1.D2[4] = 1, g->KOEN_JYOKEN_1.D2[5] = 3;
        const auto& calls = Run();
        ASSERT_EQ(calls.size(), 4u);  // and the overheads
        for (std::size_t i = 0; i < c.codes.size(); ++i) EXPECT_EQ(calls[i].type_code, c.codes[i]) << i;
    }
}

TEST_F(Koen_Generator_Test, ClosingEntriesInTheirOrder) {
    // The work is ticked but no phase is ordered, so the five entries below come from the closing
    // part alone.
    Phases(false, false, false);
    auto& j = g->KOEN_JYOKEN_1;
    // D2[4] switches the meetings on and D2[5] is their number.
    j.D2[4] = 1, j.D2[5] = 3;
    j.S1[1] = "資料整理", j.S1[2] = "20000";
    j.S1[3] = "", j.S1[4] = "5000";  // an amount without a name: no entry
    j.D1[1] = 1, j.D1[2] = 80000;
    // This is the second name and amount pair of S2, with the first left empty: a gap in the list
    // does not end it.
    j.S2[3] = "印刷", j.S2[4] = "7000";
    const auto& calls = Run();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].file, "KOENF-00.bug");
    // The meetings are handed over with variant 5, the same value the engine tests below use for
    // KOENF-00.bug.
    EXPECT_EQ(calls[0].variant, 5);
    EXPECT_EQ(calls[0].title, "設計協議");
    EXPECT_EQ(calls[0].row_name, "街区公園");
    EXPECT_EQ(calls[0].unit, "回");
    EXPECT_EQ(calls[0].type_code, "$T012");
    EXPECT_EQ(calls[1].row_name, "直接人件費 資料整理");
    EXPECT_EQ(calls[2].kind, "ryohi");
    EXPECT_EQ(calls[2].row_name, "旅費交通費");
    EXPECT_EQ(calls[2].label_13, "直接経費");
    EXPECT_EQ(calls[3].row_name, "直接経費 印刷");
    EXPECT_EQ(calls[4].kind, "keihi");
    EXPECT_DOUBLE_EQ(calls[4].personnel, 1000 + 20000);  // travel and the direct expense are not in the base
    // Each closing entry has a row of its own, so the overhead, the fifth entry, is in row 5.
    EXPECT_EQ(calls[4].row_code, "$M005");
}

TEST_F(Koen_Generator_Test, NothingPricedNoOverheadAndAnUnchosenKindIsReported) {
    Phases(true, false, false);
    // Without a priced entry the base is 0 and the overhead is left out too, hence no calls at
    // all.
    EXPECT_EQ(Run().size(), 0u);  // no task ticked
    g->KOEN_INPUT1.D1[11] = 1;
    g->KOEN_INPUT1.D1[1] = -1;
    EXPECT_EQ(Run().size(), 0u);
    ASSERT_EQ(g->Calc_Run_Notes.Unpriced_Entries.size(), 1u);
    // A table that cannot be read adds nothing to the overhead base.
    g->KOEN_INPUT1.D1[1] = 0;
    engine.missing["KOENA-00.bug"] = true;
    // Both flags are set as if left over from an earlier entry. The run has to end with them at 0,
    // even when its table cannot be read.
    g->Engine_Given_Flag = 1;
    g->Multiply_Corrections = 1;
    // The one call is the attempt to read the missing table. Its total is 0, so no overhead
    // follows.
    EXPECT_EQ(Run().size(), 1u);
    EXPECT_EQ(g->Engine_Given_Flag, 0);
    EXPECT_EQ(g->Multiply_Corrections, 0);
}

// The park kind ticked with its area prices through its phases, and a phase through its tasks: a phase
// ticked without a task it prices (the seventh task of a kind without one included), and the kind with no
// phase, price nothing and are named at the end of the run.
TEST_F(Koen_Generator_Test, PhasesWithoutTasksAreNamed) {
    struct Case {
        const char* what;
        std::function<void(Global_Block&)> set;
        std::vector<std::string> named;
    };
    const std::string form = "（入力画面「公園種別」）";
    const Case cases[] = {
        {"基本計画 ticked alone",
         [](Global_Block& g) { g.KOEN_INPUT1.D1[4] = 1; },
         {"公園業務 街区公園 基本計画（面積 1ha）: 作業項目が選ばれていません" + form}},
        {"no phase ticked",
         nullptr,
         {"公園業務 街区公園（面積 1ha）: 発注項目（基本計画・基本設計・実施設計）が選ばれていません" +
          form}},
        {"基本計画 with a task, 基本設計 without",
         [](Global_Block& g) { g.KOEN_INPUT1.D1[4] = g.KOEN_INPUT1.D1[5] = g.KOEN_INPUT1.D1[11] = 1; },
         {"公園業務 街区公園 基本設計（面積 1ha）: 作業項目が選ばれていません" + form}},
        {"総合公園 with the seventh 基本計画 task alone, on 2.5 ha",
         [](Global_Block& g) {
             // Element 17 is the seventh task of the first phase. Kind 3 has six tasks there, so
             // the tick prices nothing and the phase counts as having no task.
             auto& d = g.KOEN_INPUT1.D1;
             d[1] = 3, d[2] = 2.5, d[4] = 1, d[17] = 1;
         },
         {"公園業務 総合公園 基本計画（面積 2.5ha）: 作業項目が選ばれていません" + form}},
        {"every phase ticked with a task",
         [](Global_Block& g) {
             auto& d = g.KOEN_INPUT1.D1;
             d[4] = d[5] = d[6] = d[11] = d[18] = d[24] = 1;
         },
         {}},
        {"park work not ticked", [](Global_Block& g) { g.KOEN_INPUT1.I1[1] = 0; }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // The case without a phase has no function to run, and calling an empty std::function
        // would throw.
        if (c.set) c.set(*g);
        Run();
        EXPECT_EQ(g->Calc_Run_Notes.Headings_Without_Items, c.named);
        // Headings without items have a list of their own and must not appear among the unpriced
        // entries as well.
        EXPECT_TRUE(g->Calc_Run_Notes.Unpriced_Entries.empty());
    }
}

// ---------------------------------------------------------------------------------------------------------

namespace {

using Crews = std::array<double, 10>;

// Runs the real labour engine and overhead writer on small tables written by the test, so each
// expected amount can be worked out by hand.
class Koen_Engine_Test : public test_support::Program_Folder_Test {
  protected:
    void SetUp() override {
        Program_Folder_Test::SetUp();
        // C001 prices crew class 1 and C006 class 6, the classes the tables below use for their
        // priced lines.
        Set_Price(1, "C001", 10000);
        Set_Price(2, "C006", 6000);
        g->Price_Counts.Labour_Count = 2;
    }
    void Table(const std::string& name, const std::vector<std::pair<std::string, Crews>>& rows) {
        Labour_Table_Buffer_Record t;
        int r = 0;
        for (const auto& [row_name, crews] : rows) {
            ++r;
            t.Crew_Names[r] = row_name;
            // Table rows and crew classes count from 1 while the array counts from 0.
            for (int c = 1; c <= 10; ++c) t.Crew_Counts[r][c] = crews[static_cast<std::size_t>(c - 1)];
        }
        // The engine does not divide by this 5. With a quantity of 2 and a factor of 1.25, a crew
        // of 1 gives 1.25 below and not two fifths of it.
        t.Base_Quantity = 5;
        Write_Table("roro17", name, t, tables::Short_15_Format);
    }
    // Fills the entry the way the generator would. The title set here lets the tests see whether
    // the engine replaces it with a name from the table.
    bool Run(const std::string& file, double q, double factor, int variant = 0) {
        g->Engine_Args.Table_File_Name = file;
        g->Engine_Args.Engine_Mode = static_cast<std::int16_t>(variant);
        g->Calc_Item.Type_Code = "$T001";
        g->Calc_Item.Block_Mode = 1;
        g->Calc_Item.Sheet_Title = "基本計画";
        g->Calc_Item.Base_Qty = q;
        g->Calc_Item.Value_48 = factor;
        return Koen_Buka_Calc(*g);
    }
};

}  // namespace

TEST_F(Koen_Engine_Test, SummaryAndDetailOfATask) {
    Table("KOENT-00.bug", {{"現況把握", {1, 0, 0, 0, 0, 2, 1, 0, 0, 0}}});
    struct Case {
        int type, option_1, option_13;
        // The subtotal is 1 × 10000 × 1.25 + 2 × 6000 × 1.25 = 27500. With option 13 alone the
        // quantity stays 1 and the amount is the same. The first_qty of the detail case is a
        // filler that is not compared.
        double first_qty, subtotal, item_total;
    };
    // Q 2, B equal to Q; factor 1.25 → 1.25 (two decimals). Classes 7 to 10 carry no line.
    const Case cases[] = {
        {0, 0, 0, 1.25, 27500, 27500},
        {0, 1, 0, 1.25, 27500, 27500},
        {0, 0, 1, 1, 27500, 27500},
        {0, 1, 1, 1.25, 27500, 27500},
        {1, 0, 0, 0, 27500, 27500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << c.option_1 << c.option_13);
        g->Breakdown_Type_Copy = static_cast<std::int16_t>(c.type);
        g->Initial_Settings.Option(1) = static_cast<std::int16_t>(c.option_1);
        g->Initial_Settings.Option(13) = static_cast<std::int16_t>(c.option_13);
        ASSERT_TRUE(Run("KOENT-00.bug", 2, 1.25));
        EXPECT_EQ(g->Calc_Item.Sheet_Title, "現況把握");  // the item takes table row 1's name
        EXPECT_DOUBLE_EQ(g->Calc_Item.Base_Qty, 2);
        if (c.type == 0) {
            // Two lines, for classes 1 and 6. The crew of 1 in class 7 has none.
            EXPECT_EQ(g->Line_Block.Line_Count, 2);
            EXPECT_DOUBLE_EQ(g->Line_Block.Qty[1], c.first_qty);
        } else {
            EXPECT_EQ(g->Line_Block.Head_Names[6], "技術員");
            EXPECT_EQ(g->Line_Block.Head_Names[7], "");
            // The detail still carries the count of class 7, although its heading is empty and its
            // cost is not in the subtotal.
            EXPECT_EQ(g->Line_Block.Breakdown_Values[7][1], 1);
        }
        EXPECT_DOUBLE_EQ(g->Line_Block.Value_51, c.subtotal);
        EXPECT_DOUBLE_EQ(g->Running_Totals.Item_Labour_Total, c.item_total);
    }
}

TEST_F(Koen_Engine_Test, HigherClassesOnlyStillWriteAnEntryAndMeetingsScaleRowTwo) {
    Table("KOENT-07.bug", {{"協議", {0, 0, 0, 0, 0, 0, 1, 1, 0, 0}}});
    ASSERT_TRUE(Run("KOENT-07.bug", 1, 1));
    EXPECT_EQ(g->Line_Block.Line_Count, 0);
    // The entry reaches the result file under its name even with no line to price.
    EXPECT_NE(Result_Text().find("協議"), std::string::npos);
    Table("KOENF-00.bug", {{"第1回", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}}, {"中間", {0, 0, 0, 0, 0, 1, 0, 0, 0, 0}}});
    for (double meetings : {1.0, 2.0, 3.0, 5.0}) {
        ASSERT_TRUE(Run("KOENF-00.bug", meetings, 1, 5));
        const int lines = g->Line_Block.Line_Count;
        EXPECT_EQ(lines, meetings == 1 ? 0 : meetings == 2 ? 1 : 2) << meetings;
        if (meetings == 5) {
            // Row 2 is scaled by the number of meetings less two: 5 - 2 = 3. With two meetings the
            // scale is 0 and its line falls away.
            EXPECT_DOUBLE_EQ(g->Line_Block.Qty[2], 3);
        }
        EXPECT_EQ(g->Calc_Item.Sheet_Title, "基本計画");  // the meetings keep their name
    }
}

TEST_F(Koen_Engine_Test, AFactorOfZeroPricesAtOneAndARowPastThirtyIsFound) {
    Table("KOENT-00.bug", {{"現況把握", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}}});
    // These fillers replace the two prices from SetUp, so C001 can be found in row 31 alone.
    for (int r = 1; r <= 30; ++r) Set_Price(r, "X" + std::to_string(r), 1);
    Set_Price(31, "C001", 10000);
    ASSERT_TRUE(Run("KOENT-00.bug", 2, 0));  // a 100 % data-provided reduction
    EXPECT_DOUBLE_EQ(g->Calc_Item.Value_48, 1);
    EXPECT_DOUBLE_EQ(g->Line_Block.Unit_Price[1], 10000);
    EXPECT_DOUBLE_EQ(g->Line_Block.Value_51, 10000);
}

TEST_F(Koen_Engine_Test, AMissingTableWritesNothing) {
    // A total left from the entry before. The engine must set it to 0 even when it fails, or the
    // caller would add the old amount once more.
    g->Running_Totals.Item_Labour_Total = 99;
    EXPECT_FALSE(Run("KOENX-00.bug", 1, 1));
    EXPECT_EQ(g->Running_Totals.Item_Labour_Total, 0);
    EXPECT_EQ(g->Calc_Run_Notes.Missing_Tables.size(), 1u);
}

TEST_F(Koen_Engine_Test, OverheadsByContractorAndRate) {
    struct Case {
        double contractor, rate;
        int lines;
        // The expense is 120 % for contractor 0 and 100 % for 1. The last line is the rate on both
        // amounts: 20 % of 100000 + 120000 is 44000, and 20 % of 100000 + 100000 is 40000. A rate
        // of 0 leaves that line out.
        double expense_qty, tech_amount;
    };
    const Case cases[] = {{0, 20, 3, 120, 44000}, {1, 20, 3, 100, 40000}, {0, 0, 2, 120, 0}};
    // The totals are a list that needs its size before element 1 can be set.
    g->Domain_Totals.assign(11, 0.0);
    g->Domain_Totals[1] = 100000;
    for (const Case& c : cases) {
        g->KOEN_JYOKEN_1.D2[2] = c.contractor;
        g->KOEN_JYOKEN_1.D2[3] = c.rate;
        Koen_Keihi_Write(*g);
        const Line_Block_Record& b = g->Line_Block;
        EXPECT_EQ(b.Line_Count, c.lines);
        EXPECT_EQ(b.Amount[1], 100000);
        EXPECT_EQ(b.Qty[2], c.expense_qty);
        // The subtotal holds the personnel cost alone, without the expense and the last line.
        EXPECT_EQ(b.Value_51, 100000);
        if (c.lines == 3) {
            EXPECT_EQ(b.Qty[3], c.rate);
            EXPECT_EQ(b.Unit[3], "％");
            EXPECT_DOUBLE_EQ(b.Amount[3], c.tech_amount);
        }
    }
}

// An area that cannot be priced makes no entry and no overhead and is named once, with its form, for every
// task it would have priced; the extra items are priced at their amounts as typed, grouped digits as the
// number they show.
TEST_F(Koen_Generator_Test, QuantitiesAndTypedAmountsThatCannotBePricedAreNamedNotPriced) {
    for (const calc_test::Quantity_Case& c : calc_test::Quantity_Cases()) {
        SCOPED_TRACE(c.name);
        SetUp();
        Phases(true, false, false);
        g->KOEN_INPUT1.D1[11] = g->KOEN_INPUT1.D1[12] = 1;  // two tasks of the one area
        g->KOEN_INPUT1.D1[2] = c.qty;
        const auto& calls = Run();
        // An area of 0 is not priced even where the case reports no fault.
        const bool priced = !c.fault && c.qty != 0;
        ASSERT_EQ(calls.size(), priced ? 3u : 0u);  // both tasks and the overhead
        if (priced) {
            EXPECT_EQ(calls[0].qty, c.qty);
        }
        EXPECT_EQ(g->Calc_Run_Notes.Unpriced_Entries,
                  calc_test::Notes(c.fault, calc_test::Named("公園業務 街区公園", c, "公園種別")));
    }
    for (const calc_test::Amount_Case& c : calc_test::Amount_Cases()) {
        SCOPED_TRACE(c.text);
        SetUp();
        // With the park work switched off, the typed amount is the only thing left to price.
        g->KOEN_INPUT1.I1[1] = 0;
        g->KOEN_JYOKEN_1.S1[1] = "交通誘導員", g->KOEN_JYOKEN_1.S1[2] = c.text;
        std::vector<double> lumps;
        // A priced amount also brings an overhead call, so the lump entries are picked out by
        // their kind.
        for (const Call& call : Run())
            if (call.kind == "lump") lumps.push_back(call.qty);
        EXPECT_EQ(lumps, c.amount != 0 ? std::vector<double>{c.amount} : std::vector<double>{});
        EXPECT_EQ(g->Calc_Run_Notes.Unpriced_Entries,
                  calc_test::Notes(c.fault, calc_test::Named("公園業務", "交通誘導員", c)));
    }
}
