// The soil generator against recording writers: which writer, code or table, title, quantity, unit, pairs
// and factor each record gives, the row and item codes, the switches set around sections, the travel entry
// in both modes and the closing entries of both phases.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "estimator/calc/calc_result_file.h"
#include "estimator/domains/dositu/bukake_dositu_main.h"
#include "estimator_calc/typed_quantities.h"

using namespace valkaro;

namespace {

// A snapshot of what one writer call saw. It has to be taken during the call, because the recorder
// clears the entry straight afterwards and a later look at the global block would find it empty.
// The rate and travel arrays are filled from element 1, so element 0 stays zero.
struct Call {
    std::string writer, args, title, row_name, row_code, type_code, label_13, unit;
    double qty = 0, factor = 0, value_16 = 0;
    int mode = 0, given = 0, crew_block = 0, sundries_label = 0, material_mode = 0;
    double machine_multiplier = 0;
    // The list is packed: a pair with an empty label leaves no gap, so pairs[0] is the first
    // labelled pair and not necessarily pair 1.
    std::vector<std::pair<std::string, double>> pairs;  // pairs 1 to 5 that carry a label
    // Kept by position whether or not a label goes with them, so a rate can be checked even where
    // pairs would leave it out.
    std::array<double, 4> rates{};                      // rates 1 to 3
    std::string pair_15;
    std::vector<std::string> excluded;
    std::array<double, 5> travel{};
};

// Replaces pricing with fixed amounts, so totals can be predicted without price tables. The last
// argument of Record is the item total the write leaves behind: 1000 for the Buka engine and the
// market writers, the quantity itself for a lump sum, 0 for the others.
class Recording_Writers : public dositu::Dositu_Writers {
  public:
    void Dositu_Buka_Calc(Global_Block& g) override { Record(g, "Dositu_Buka_Calc", 1000); }
    void Dositu_Sijyou_Write(Global_Block& g) override { Record(g, "Dositu_Sijyou_Write", 1000); }
    void Dositu_Sijyou_Unpan_Write(Global_Block& g) override { Record(g, "Dositu_Sijyou_Unpan_Write", 1000); }
    void Dositu_Siken_Write(Global_Block& g) override { Record(g, "Dositu_Siken_Write", 0); }
    // The quantity is passed by value before Record runs, so the amount survives the clearing of
    // the entry inside it.
    void Dositu_Lump_Write(Global_Block& g) override { Record(g, "Dositu_Lump_Write", g.Calc_Item.Base_Qty); }
    void Dositu_Ryohi_Write(Global_Block& g) override { Record(g, "Dositu_Ryohi_Write", 0); }
    void Dositu_Soku_Buka_Calc(Global_Block& g) override { Record(g, "Dositu_Soku_Buka_Calc", 0); }
    void Dositu_Insatu_Write(Global_Block& g) override { Record(g, "Dositu_Insatu_Write", 0); }
    void Dositu_Insatu2_Write(Global_Block& g) override { Record(g, "Dositu_Insatu2_Write", 0); }
    void Dositu_Sekoukanri_Write(Global_Block& g) override { Record(g, "Dositu_Sekoukanri_Write", 0); }
    void Dositu_Syokeihi_Write(Global_Block& g) override { Record(g, "Dositu_Syokeihi_Write", 0); }
    void Dositu_Zairyou_Write(Global_Block& g) override { Record(g, "Dositu_Zairyou_Write", 0); }
    void Dositu_Kaiseki_Keihi_Write(Global_Block& g) override { Record(g, "Dositu_Kaiseki_Keihi_Write", 0); }

    std::vector<Call> calls;
    double soil_amount = 500;  // what each writer adds to the soil running sum
    double sundries = 0;       // what each engine call adds to the sundries

  private:
    // Works in a strict order: copy the entry, clear it, then leave the totals a write would
    // leave. The generator reads those totals after the call returns, so they decide which later
    // entries it makes.
    void Record(Global_Block& g, const char* writer, double item_total) {
        // A reference into the block and not a copy, so everything taken through it must be read
        // before Clear_Calc_Item runs.
        const Calc_Item_Record& c = g.Calc_Item;
        Call call;
        call.writer = writer;
        call.args = g.Engine_Args.Table_File_Name;
        call.mode = g.Engine_Args.Engine_Mode;
        call.title = c.Sheet_Title;
        call.row_name = c.Row_Name;
        call.row_code = c.Row_Code;
        call.type_code = c.Type_Code;
        call.label_13 = c.Label_13;
        call.unit = c.Base_Unit;
        call.qty = c.Base_Qty;
        call.value_16 = c.Value_16;
        call.factor = c.Value_48;
        call.given = g.Engine_Given_Flag;
        call.crew_block = g.Soil_Switches.Crew_Block_Choice;
        call.sundries_label = g.Soil_Switches.Sundries_Line_Label;
        call.material_mode = g.Soil_Switches.Material_Mode;
        call.machine_multiplier = g.Soil_Switches.Machine_Multiplier;
        for (int k = 1; k <= 5; ++k)
            if (!c.Corr_Labels[k].empty()) call.pairs.emplace_back(c.Corr_Labels[k], c.Corr_Rates[k]);
        for (int k = 1; k <= 3; ++k) call.rates[static_cast<std::size_t>(k)] = c.Corr_Rates[k];
        call.pair_15 = c.Corr_Labels[15];
        const auto& o = g.Engine_Row_Options;
        // Excluded rows start at element 1 and the count is one past the last of them: a count of
        // 4 gives rows 1 to 3, and a count of 0 gives none.
        for (int n = 1; n < o.Excluded_Row_Count; ++n) call.excluded.push_back(o.Excluded_Rows[n]);
        for (std::size_t k = 1; k <= 4; ++k) call.travel[k] = g.Travel_Amount[k];
        calls.push_back(call);
        // As a write does: nothing of the entry passes to the next.
        calc::Clear_Calc_Item(g);
        // Mode and excluded rows are reset here, so a value seen in a later call was set for that
        // call. Engine_Given_Flag and Soil_Switches are left alone on purpose of the checks: where
        // a test finds them back at 0, the generator itself put them back.
        g.Engine_Args.Engine_Mode = 0;
        g.Engine_Row_Options.Excluded_Row_Count = 0;
        // The item total is replaced by each write while the soil sum accumulates: two writes at
        // the default 500 leave Soil_Total at 1000, whatever their item totals were.
        g.Running_Totals.Item_Labour_Total = item_total;
        g.Running_Totals.Soil_Total += soil_amount;
        // Sundries come from the Buka engine alone, so a run of market or lump entries leaves
        // their total unchanged.
        if (call.writer == "Dositu_Buka_Calc") g.Soil_Switches.Sundries_Total += sundries;
    }
};

// One global block with its recorder. Both counters start at 1, which makes the first row code
// $M001 and the first item code $T001; a test that needs other codes sets the counters before
// generating.
struct Generation {
    std::unique_ptr<Global_Block> g = std::make_unique<Global_Block>();
    Recording_Writers writers;
    Generation() {
        g->Item_Counter[1] = 1;
        g->Item_Counter[2] = 1;
    }
    // Only the recorded calls are cleared between runs. The block keeps its inputs, counters,
    // notes and totals, so a second run in one test continues from the state the first one left.
    // The result is a copy and stays valid after the next run.
    std::vector<Call> Generate() {
        writers.calls.clear();
        dositu::Dositu_Generate(*g, writers);
        return writers.calls;
    }
    // The calls of one writer.
    std::vector<Call> Of(const std::string& writer) {
        // Keeps the order of writing and covers the latest run only, since Generate empties the
        // list first.
        std::vector<Call> out;
        for (const Call& c : writers.calls)
            if (c.writer == writer) out.push_back(c);
        return out;
    }
};

}  // namespace

TEST(DosituGenerator, NoSoilInputWritesNothing) {
    Generation gen;
    // Starting values other than 1 tell counters that were left alone from counters that were
    // reset.
    gen.g->Item_Counter[1] = 7;
    gen.g->Item_Counter[2] = 42;
    EXPECT_TRUE(gen.Generate().empty());
    EXPECT_EQ(gen.g->Item_Counter[1], 7);
    EXPECT_EQ(gen.g->Item_Counter[2], 42);
    EXPECT_EQ(gen.g->Multiply_Corrections, 0);
}

TEST(DosituGenerator, MarketSoilBoringRowsTitlesCodesAndDepthBands) {
    struct Case {
        double cls, dir, dia, length;
        const char* title;
        const char* code;
        double depth, factor;
    };
    // The codes follow 1 + class + 5 × diameter: class 4 with diameter 2 gives 1 + 4 + 10 = T015.
    // The lengths sit on both sides of the limits: 50 still takes 1.0 and 50.01 takes 1.10, 80
    // still takes 1.10 and 80.01 takes 1.15. The factor is depth times direction, so 80 m in
    // direction 2 gives 1.10 × 1.2 = 1.32.
    const Case cases[] = {
        {0, 0, 0, 12.5, "粘土.シルト : 66mm :  12.5ｍ ", "T001", 1.0, 1.0},
        {1, 1, 1, 50, "砂.砂質土 : 86mm :  50ｍ ", "T007", 1.0, 1.15},
        {4, 0, 2, 50.01, "固結シルト・固結粘土 : 116mm :  50.01ｍ ", "T015", 1.10, 1.1},
        {2, 2, 0, 80, "磯混じり土砂 : 66mm :  80ｍ ", "T003", 1.10, 1.32},
        {3, 0, 1, 80.01, "玉石混り土砂 : 86mm :  80.01ｍ ", "T009", 1.15, 1.15},
    };
    Generation gen;
    auto& r = gen.g->DOSI_SIJYOU1_1;
    r.I1[1] = 1;
    for (int i = 0; i < 5; ++i) {
        const Case& c = cases[i];
        // Four values make one input row, so row i starts at element 4i + 1: the second row fills
        // elements 5 to 8.
        r.D1[static_cast<std::size_t>(4 * i + 1)] = c.cls;
        r.D1[static_cast<std::size_t>(4 * i + 2)] = c.dir;
        r.D1[static_cast<std::size_t>(4 * i + 3)] = c.dia;
        r.D1[static_cast<std::size_t>(4 * i + 4)] = c.length;
    }
    const auto calls = gen.Generate();
    // A lower bound only, because the list holds the calls of all writers and other entries may
    // follow the five borings.
    ASSERT_GE(calls.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const Case& c = cases[i];
        const Call& call = calls[static_cast<std::size_t>(i)];
        EXPECT_EQ(call.writer, "Dositu_Sijyou_Write") << i;
        EXPECT_EQ(call.title, c.title) << i;
        EXPECT_EQ(call.args, c.code) << i;
        EXPECT_EQ(call.row_name, "土質ボーリング");
        EXPECT_EQ(call.row_code, "$M001");  // one row for the section
        // The item code moves on with each entry while the row code above stays the same for the
        // whole section.
        EXPECT_EQ(call.type_code, "$T00" + std::to_string(i + 1));
        EXPECT_EQ(call.label_13, "直接調査費");
        EXPECT_EQ(call.unit, "ｍ");
        EXPECT_EQ(call.qty, c.length);
        ASSERT_EQ(call.pairs.size(), 2u);
        EXPECT_EQ(call.pairs[0], (std::pair<std::string, double>{"深度による補正＝", c.depth})) << i;
        EXPECT_EQ(call.pairs[1].first, "ボーリング方向による補正＝");
        EXPECT_DOUBLE_EQ(call.factor, c.factor) << i;
    }
}

TEST(DosituGenerator, MarketRockBoringBandsAndTheCodelessRowNamedNotPriced) {
    Generation gen;
    auto& r = gen.g->DOSI_SIJYOU1_1;
    r.I1[2] = 1;
    // Same column order as the soil rows: class, direction, diameter, length. The codes continue
    // at 16 + class + 5 × diameter, so class 4 with diameter 1 gives T025. The last row, class 2
    // with diameter 2, has no code. Here 120 m still takes 1.15 and 120.01 m takes 1.25.
    const double rows[][4] = {{0, 0, 0, 120}, {4, 0, 1, 120.01}, {1, 0, 2, 30}, {2, 0, 2, 10}};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k) r.D2[static_cast<std::size_t>(4 * i + k + 1)] = rows[i][k];
    gen.Generate();
    const auto calls = gen.Of("Dositu_Sijyou_Write");
    // Three writes from four rows: the row without a code reaches no writer and shows up only in
    // the notes checked below.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].title, "軟岩 : 66㎜ :  120ｍ ");
    EXPECT_EQ(calls[0].args, "T016");
    EXPECT_EQ(calls[0].pairs[0].second, 1.15);
    EXPECT_EQ(calls[1].args, "T025");
    EXPECT_EQ(calls[1].pairs[0].second, 1.25);
    EXPECT_EQ(calls[2].args, "T027");
    ASSERT_EQ(gen.g->Calc_Run_Notes.Unpriced_Entries.size(), 1u);
    EXPECT_NE(gen.g->Calc_Run_Notes.Unpriced_Entries[0].find("硬岩 : 86㎜ :  10ｍ "), std::string::npos);
}

TEST(DosituGenerator, MachineBoringTitleTableFactorsAndBitSizes) {
    struct Case {
        double length;
        double depth;
    };
    // The limits behave differently from the market rows: 50.5 m still takes the lowest factor
    // here, whereas 50.01 m already takes the next one there.
    const Case cases[] = {{50.5, 1.0}, {51.5, 1.15}, {120.5, 1.23}};
    for (const Case& c : cases) {
        Generation gen;
        auto& b = gen.g->DOSI_BOLING2;
        b.I1[1] = 1;
        // Filling row 6 and leaving the rows before it empty shows that empty rows are passed over
        // and do not end the section.
        b.D1[66] = 4;  // row 6 alone: class 4, direction 1, diameter 3, length, 2 holes
        b.D1[67] = 1;
        b.D1[68] = 3;
        b.D1[69] = c.length;
        b.D1[70] = 2;
        gen.g->Engine_Given_Flag = 1;  // left by an earlier domain
        gen.Generate();
        const auto calls = gen.Of("Dositu_Buka_Calc");
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].args, "DOSIB-04.bug");
        // The recorder does not touch this flag, so 0 means the generator cleared the leftover
        // before its first engine call.
        EXPECT_EQ(calls[0].given, 0);
        // Length per hole times holes: 50.5 m in 2 holes is priced as 101 m.
        EXPECT_EQ(calls[0].qty, c.length * 2);
        ASSERT_EQ(calls[0].pairs.size(), 3u);
        EXPECT_DOUBLE_EQ(calls[0].pairs[0].second, c.depth) << c.length;
        // Three corrections multiplied: depth, 1.15 for direction 1 and 1.1 for diameter 3.
        EXPECT_DOUBLE_EQ(calls[0].factor, c.depth * 1.15 * 1.1);
        EXPECT_EQ(gen.g->Item_Counter[1], 3);  // the boring row, then the survey's 諸経費
    }
    Generation gen;
    auto& b = gen.g->DOSI_BOLING2;
    b.I1[1] = 1;
    b.D1[4] = 10;
    b.D1[5] = 3;
    b.D1[55] = 6;  // row 1's second bit size
    gen.g->Material_Label_Switch = 0;
    gen.Generate();
    const auto calls = gen.Of("Dositu_Buka_Calc");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].title, "粘土.シルト: 10ｍ× 3箇所");
    EXPECT_EQ(calls[0].args, "DOSIB-00.bug");
    // The bit size typed for row 1 must arrive in the shared switches, where it is found at
    // element 4 of the choices.
    EXPECT_EQ(gen.g->Soil_Switches.Bit_Size_Choice[4], 6);
    EXPECT_EQ(gen.g->Material_Label_Switch, 1);
}

TEST(DosituGenerator, CodesOfTheHundredthItemAndTwelfthRow) {
    Generation gen;
    // Element 2 numbers the items and element 1 the rows. Codes are padded to three digits, so 100
    // fills the width and 12 becomes 012.
    gen.g->Item_Counter[2] = 100;
    gen.g->Item_Counter[1] = 12;
    auto& r = gen.g->DOSI_SIJYOU1_1;
    r.I1[1] = 1;
    r.D1[4] = 5;
    gen.Generate();
    const auto calls = gen.Of("Dositu_Sijyou_Write");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].type_code, "$T100");
    EXPECT_EQ(calls[0].row_code, "$M012");
}

TEST(DosituGenerator, StandardTestsTakeTheirTablesAndTitles) {
    Generation gen;
    auto& b = gen.g->DOSI_BOLING2;
    // The boring switch I1[1] stays off, so these rows give no boring entry; the penetration
    // section still compares its quantity with them.
    b.D1[4] = 10;  // boring row 1: 10 m x 3
    b.D1[5] = 3;
    b.D1[6] = 4;  // boring row 2: class 4
    b.I1[3] = 1;  // second sampling type
    b.D1[27] = 2;
    b.I1[5] = 1;
    b.D1[29] = 0;
    // 10 m × 3 holes is 30, the same as this quantity, so the title repeats the boring's length
    // and holes. Row 2 has 29, which differs, and its title is the class name alone. The class
    // also picks the table: DOSIG-00 for class 0, DOSIG-01 for class 1.
    b.D1[30] = 30;  // penetration row 1 equals the boring
    b.D1[31] = 1;
    b.D1[32] = 29;
    gen.Generate();
    const auto calls = gen.Of("Dositu_Buka_Calc");
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].args, "DOSIS-04.bug");
    EXPECT_EQ(calls[0].title, "デニソンサンプリング");
    EXPECT_EQ(calls[1].title, "粘土.シルト: 10ｍ× 3箇所");
    EXPECT_EQ(calls[1].args, "DOSIG-00.bug");
    EXPECT_EQ(calls[2].title, "砂.砂質土");
    EXPECT_EQ(calls[2].args, "DOSIG-01.bug");
    // Boring holes, sampling, penetration, the permeability test of the penetration switch and 諸経費.
    EXPECT_EQ(gen.g->Item_Counter[1], 6);
}

TEST(DosituGenerator, MarketPermeabilityAndTransport) {
    Generation gen;
    auto& r = gen.g->DOSI_SIJYOU1_1;
    r.I1[15] = 1;
    // The method picks the code, T040 for 0 and T041 for 1. The second row has no depth class, so
    // it carries no pair and its factor stays 1.
    r.D4[19] = 1;  // casing, 2 tests, depth class 2
    r.D4[20] = 2;
    r.D4[21] = 2;
    r.D4[22] = 0;  // auger
    r.D4[23] = 1;
    r.I1[19] = 1;  // cableway, class 2, 4 t, 3 places
    r.D5[12] = 2;
    r.D5[13] = 4;
    r.D5[14] = 3;
    gen.Generate();
    auto calls = gen.Of("Dositu_Sijyou_Write");
    // The transport entry goes through another writer and is appended to be checked with the rest.
    // at(0) throws if it was not written, which fails the test instead of reading past the end.
    calls.push_back(gen.Of("Dositu_Sijyou_Unpan_Write").at(0));
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].args, "T041");
    ASSERT_EQ(calls[0].pairs.size(), 1u);
    EXPECT_EQ(calls[0].pairs[0], (std::pair<std::string, double>{"GL-30m以内による補正＝", 1.15}));
    EXPECT_DOUBLE_EQ(calls[0].factor, 1.15);
    EXPECT_EQ(calls[1].args, "T040");
    EXPECT_TRUE(calls[1].pairs.empty());
    EXPECT_EQ(calls[1].factor, 1);
    EXPECT_EQ(calls[2].writer, "Dositu_Sijyou_Unpan_Write");
    EXPECT_EQ(calls[2].args, "T060");
    EXPECT_EQ(calls[2].title, "牽道運搬:500m超1000m以下");
    EXPECT_EQ(calls[2].pairs[0], (std::pair<std::string, double>{"箇所数", 3}));
}

TEST(DosituGenerator, PrintingOnTheRunningSumWithItsCap) {
    for (double sum : {20000000.0, 10000000.0}) {
        Generation gen;
        // Each write adds this amount, so exactly one write before the printing makes the running
        // sum equal to it. A second indirect item would double the base and change the expected
        // figures.
        gen.writers.soil_amount = sum;
        gen.g->DOSI_SIJYOU2.I1[10] = 1;  // one indirect item brings the sum
        gen.g->DOSI_SIJYOU2.I1[21] = 1;
        gen.g->DOSI_SIJYOU2.I1[22] = 1;
        gen.Generate();
        const auto prints = gen.Of("Dositu_Insatu_Write");
        ASSERT_EQ(prints.size(), 1u);
        // On 10,000,000 the printing is 160,000, or 1.6 percent. The same share of 20,000,000
        // would be 320,000, so the 200,000 expected there is the cap.
        EXPECT_EQ(prints[0].qty, sum == 20000000 ? 200000 : 160000);
        EXPECT_EQ(prints[0].type_code, "$T000");
        const auto sekou = gen.Of("Dositu_Sekoukanri_Write");
        ASSERT_EQ(sekou.size(), 1u);
        EXPECT_EQ(sekou[0].row_name, "施工管理費費");
        // For 10,000,000 this is 20,000,000 × 0.007 = 140,000. The order matters: written before
        // the printing, the entry would be based on half of that.
        EXPECT_DOUBLE_EQ(sekou[0].qty, (sum + sum) * 0.007);  // the printing is in the sum by then
    }
}

TEST(DosituGenerator, MarketAnalysisFactors) {
    Generation gen;
    auto& s = gen.g->DOSI_SIJYOU2;
    for (int n = 15; n <= 19; ++n) s.I1[static_cast<std::size_t>(n)] = 1;
    s.D1[23] = 4;
    s.D1[24] = 5;
    s.D1[25] = 4;
    gen.Generate();
    const auto market = gen.Of("Dositu_Sijyou_Write");
    // Survey: the two labour-cost items; analysis: the five engineer items.
    ASSERT_EQ(market.size(), 7u);
    // Survey entries are written before analysis entries, so indexes 0 and 1 are the labour-cost
    // items and 2 to 6 the engineer items.
    EXPECT_EQ(market[0].args, "T092");
    EXPECT_EQ(market[1].args, "T094");
    EXPECT_EQ(market[2].args, "T090");
    EXPECT_DOUBLE_EQ(market[2].factor, 0.93);
    EXPECT_DOUBLE_EQ(market[3].factor, 0.92);
    EXPECT_EQ(market[5].args, "T095");
    EXPECT_DOUBLE_EQ(market[5].pairs[1].second, 1.2);
    EXPECT_EQ(market[6].args, "T096");
    EXPECT_DOUBLE_EQ(market[6].pairs[0].second, 0.96);
    EXPECT_DOUBLE_EQ(market[6].pairs[1].second, 1.9);
    s.D1[23] = 3;
    gen.Generate();
    // 1.786 is 0.94 × 1.9: lowering the input from 4 to 3 takes the first correction from 0.96 to
    // 0.94. The tolerance allows for rounding in the product.
    EXPECT_NEAR(gen.Of("Dositu_Sijyou_Write")[6].factor, 1.786, 1e-12);
    s.I1[20] = 1;  // no market analysis in the analysis work
    // With the switch on, only the two survey items are left.
    gen.Generate();
    EXPECT_EQ(gen.Of("Dositu_Sijyou_Write").size(), 2u);
}

TEST(DosituGenerator, SeismicSurveyLineLengthAndAnalysisSteps) {
    Generation gen;
    auto& d = gen.g->DOSI_DANSEIHA;
    d.I1[2] = 1;
    d.D1[2] = 2.4;
    d.I1[1] = 1;
    d.D1[1] = 2;
    d.D1[7] = 3;
    d.D1[11] = 1;
    d.D1[13] = 1;  // 現地踏査, 解析 and 報告書とりまとめ omitted
    gen.Generate();
    const auto calls = gen.Of("Dositu_Buka_Calc");
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].args, "DOSIL-10.bug");
    // The line length of 2.4 does not become the quantity: that stays 1, and the length acts
    // through the factor of 1.49.
    EXPECT_EQ(calls[0].qty, 1);
    EXPECT_DOUBLE_EQ(calls[0].factor, 1.49);
    EXPECT_EQ(calls[0].given, 1);
    EXPECT_EQ(calls[0].sundries_label, 1);
    EXPECT_EQ(calls[1].args, "DOSIL-00.bug");
    EXPECT_EQ(calls[1].crew_block, 0);
    EXPECT_EQ(calls[1].excluded, (std::vector<std::string>{"現地踏査", "解析", "報告書とりまとめ"}));
    EXPECT_EQ(calls[2].args, "DOSIL-40.bug");
    EXPECT_EQ(calls[2].mode, 5);
    // The flag was 1 during the first engine call and the recorder leaves it as it is, so 0 here
    // shows that the generator drops it before it ends.
    EXPECT_EQ(gen.g->Engine_Given_Flag, 0);
}

TEST(DosituGenerator, LandslideTablesRatesAndRowsWithQuantitiesZero) {
    Generation gen;
    auto& s = gen.g->DOSI_SUBERI_1;
    s.I1[21] = 1;  // 自記水位計 観測
    s.D1[28] = 4;
    s.I1[8] = 1;  // パイプ式歪計 設置
    s.D1[8] = 2;
    s.D1[20] = 3;
    s.D1[26] = 2;
    s.I1[14] = 1;  // 地盤特性検討 with no count: a switch alone, quantity 1
    s.I1[19] = 1;  // 打合せ協議 with 0 meetings: not priced
    gen.Generate();
    auto calls = gen.Of("Dositu_Buka_Calc");
    ASSERT_EQ(calls.size(), 3u);
    // The strain gauge comes first although its switch was set second: entries follow the
    // generator's order and not the order of input.
    EXPECT_EQ(calls[0].args, "DOSIJ-30.bug");
    EXPECT_EQ(calls[0].material_mode, 1);
    // 3 / 2 × 7 × 2 = 21. Read by position through rates, so the check does not depend on a label.
    EXPECT_EQ(calls[0].rates[2], 3.0 / 2 * 7 * 2);
    EXPECT_EQ(calls[1].args, "DOSIJ-61.bug");
    EXPECT_EQ(calls[2].args, "DOSIJ-50.bug");
    EXPECT_DOUBLE_EQ(calls[2].factor, 2.7);
    EXPECT_EQ(calls[2].row_code, "$M004");  // survey rows 1 and 2, 諸経費 row 3
    // Rows 1 and 2 are the survey, 3 its overhead, 4 the analysis and 5 its overhead, which leaves
    // 6 as the next number. The meetings without a count use no row.
    EXPECT_EQ(gen.g->Item_Counter[1], 6);   // and the analysis 諸経費
    // This switch moves the water-level observation from table 61 to table 62; the inputs of the
    // first run are still in place.
    s.I1[23] = 1;
    gen.Generate();
    EXPECT_EQ(gen.Of("Dositu_Buka_Calc")[1].args, "DOSIJ-62.bug");
}

TEST(DosituGenerator, SoftgroundFactorAndGivenQuantity) {
    Generation gen;
    auto& n = gen.g->DOSI_NANJYAKU;
    n.I1[3] = 1;
    n.D1[3] = 3;
    n.I1[14] = 1;
    n.D1[14] = 2;
    gen.Generate();
    const auto calls = gen.Of("Dositu_Buka_Calc");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].args, "DOSIN-02.bug");
    // The count of 3 acts through this factor of 1.5.
    EXPECT_DOUBLE_EQ(calls[0].factor, 1.5);
    EXPECT_EQ(calls[0].unit, "断面");
    EXPECT_EQ(calls[0].crew_block, 1);
    EXPECT_EQ(calls[1].args, "DOSIN-013.bug");
    EXPECT_EQ(calls[1].mode, 5);
    EXPECT_EQ(gen.g->Engine_Given_Flag, 0);
    // The crew block was 1 during the first call. It must be back at 0 so that the choice does not
    // carry over to whatever is generated next.
    EXPECT_EQ(gen.g->Soil_Switches.Crew_Block_Choice, 0);
}

TEST(DosituGenerator, TravelLinesFromTheSoilRecordNotTheSurveyingForm) {
    Generation gen;
    auto& jy = gen.g->DOSI_JYOKEN_2;
    jy.D1[1] = 1;
    jy.D1[2] = 84000;
    auto& ry = gen.g->DOSI_RYOHI;
    ry.F4[2] = 50000;
    ry.F4[7] = 1;
    ry.S1[2] = "地質調査技師・技師 = 50,000";
    gen.g->Travel_Amount[1] = 99999;  // the surveying crew's, computed last
    gen.Generate();
    auto travel = gen.Of("Dositu_Ryohi_Write");
    ASSERT_EQ(travel.size(), 1u);
    EXPECT_EQ(travel[0].type_code, "$T001");
    EXPECT_EQ(travel[0].unit, "式");
    EXPECT_EQ(travel[0].qty, 84000);
    EXPECT_EQ(travel[0].travel[1], 0);
    EXPECT_EQ(travel[0].travel[2], 50000);
    // The text is stored with double quotes around it.
    EXPECT_EQ(gen.g->Travel_Text[2], "\"地質調査技師・技師 = 50,000\"");
    // Without detail amounts the entry changes mode: the same total is written with the unit 円 and
    // no item number, hence $T000 even though the first run used $T001.
    ry.F4[2] = 0;
    gen.Generate();
    travel = gen.Of("Dositu_Ryohi_Write");
    EXPECT_EQ(travel[0].type_code, "$T000");
    EXPECT_EQ(travel[0].unit, "円");
    jy.D1[2] = 0;
    // A total of 0 removes the entry altogether, and no overhead or other closing entry is made in
    // its place.
    EXPECT_TRUE(gen.Generate().empty());
}

TEST(DosituGenerator, CommuteTravelIsTheLightVanEntry) {
    Generation gen;
    gen.g->DOSI_JYOKEN_2.D1[1] = 1;
    // The amount only has to be other than 0 for the travel to be generated; in this mode the
    // quantity comes from the van's days.
    gen.g->DOSI_JYOKEN_2.D1[2] = 1;
    auto& ry = gen.g->DOSI_RYOHI;
    ry.I1[1] = 1;
    ry.F5[1] = 36;
    ry.F5[11] = 30;
    ry.F5[12] = 2.6f;
    ry.F5[13] = 3.1f;
    ry.F5[2] = 4;
    ry.F5[4] = 2;
    const auto calls = gen.Generate();
    ASSERT_EQ(gen.Of("Dositu_Ryohi_Write").size(), 0u);
    const auto van = gen.Of("Dositu_Soku_Buka_Calc");
    ASSERT_EQ(van.size(), 1u);
    EXPECT_EQ(van[0].row_name, "旅費交通費 運転経費");
    EXPECT_EQ(van[0].title, "連絡車運転");
    EXPECT_EQ(van[0].args, "NORIN_SOKUF-00.bug");
    EXPECT_EQ(van[0].mode, 1);
    // The two day counts added: 4 + 2.
    EXPECT_EQ(van[0].qty, 6);
    EXPECT_EQ(van[0].unit, "台日");
    // 36 / 30 × 2.6 = 3.12, shown as 3.1. The label sits in pair 15, outside the pairs 1 to 5, so
    // the recorder keeps it separately.
    EXPECT_EQ(van[0].pair_15, "ガソリン数量 ＝ 36.0 / 30.0 × 2.6 ＝ 3.1");
}

TEST(DosituGenerator, ExtraItemsAndClosingEntriesOfBothPhases) {
    Generation gen;
    auto& jy = gen.g->DOSI_JYOKEN_2;
    jy.S1[1] = "安全費";
    jy.S1[2] = "1,000";
    // An amount without a name: the expected order below has no entry for these 5000.
    jy.S1[3] = "";
    jy.S1[4] = "5000";
    jy.S2[1] = "解析補助";
    jy.S2[2] = "20000";
    // One engine call is made, so the sundries total is 300, and the closing 材料費 entry of the
    // analysis work appears.
    gen.writers.sundries = 300;
    gen.g->DOSI_ASIETC1.I1[10] = 1;  // 既存資料の収集 of the analysis work
    const auto calls = gen.Generate();
    std::vector<std::string> order;
    // Writer, row name and row code joined in one string, so that a single comparison checks the
    // order, the choice of writer and the numbering together.
    for (const Call& c : calls) order.push_back(c.writer + ":" + c.row_name + ":" + c.row_code);
    EXPECT_EQ(order, (std::vector<std::string>{
                         "Dositu_Lump_Write:安全費:$M002", "Dositu_Syokeihi_Write:諸経費:$M003",
                         "Dositu_Buka_Calc:解析等調査業務:$M004", "Dositu_Lump_Write:解析補助:$M005",
                         "Dositu_Zairyou_Write:材料費:$M006", "Dositu_Kaiseki_Keihi_Write:諸経費:$M007"}));
    // $M001: the analysis switch also passes the row test of the survey crews' share.
    EXPECT_EQ(calls[0].qty, 1000);  // grouped digits are the number they show
    EXPECT_EQ(calls[2].crew_block, 1);
    EXPECT_EQ(calls[2].label_13, "直接作業費");
    // Element 1 of the domain totals holds the analysis work alone: the engine item and the extra item.
    EXPECT_EQ(gen.g->Domain_Totals[1], 1000 + 20000);
}

TEST(DosituGenerator, SectionsWhoseTestHoldsAdvanceTheRowWithoutAnEntry) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*set)(Global_Block&);
        int rows;  // rows advanced
    };
    const Case cases[] = {
        {"market sampling count, switch off", [](Global_Block& g) { g.DOSI_SIJYOU1_1.D3[2] = 2; }, 1},
        {"meetings switch with no meetings: survey and analysis tests",
         [](Global_Block& g) { g.DOSI_ASIETC1.I1[14] = 1; }, 2},
        {"analysis switch with the analysis work suppressed",
         [](Global_Block& g) {
             // The same switch as in the case before, but suppressing the analysis work removes
             // its row test. The survey's test still holds, so one row is used instead of two.
             g.DOSI_ASIETC1.I1[14] = 1;
             g.DOSI_ASIETC1.D1[12] = 1;
         },
         1},
        {"penetration switch: its own and the permeability test",
         [](Global_Block& g) { g.DOSI_BOLING2.I1[5] = 1; }, 2},
        {"water-level switch with no quantity", [](Global_Block& g) { g.DOSI_SUBERI_1.I1[20] = 1; }, 1},
        {"soft-ground switch with no quantity", [](Global_Block& g) { g.DOSI_NANJYAKU.I1[2] = 1; }, 1},
        {"holes without the boring switch", [](Global_Block& g) { g.DOSI_BOLING2.D1[10] = 2; }, 1},
    };
    for (const Case& c : cases) {
        Generation gen;
        c.set(*gen.g);
        EXPECT_TRUE(gen.Generate().empty()) << c.name;
        // Counting starts at 1, so two sections whose test holds leave 3. The item counter below
        // stays at 1, because only a written entry takes an item code.
        EXPECT_EQ(gen.g->Item_Counter[1], 1 + c.rows) << c.name;
        EXPECT_EQ(gen.g->Item_Counter[2], 1) << c.name;
    }
}

// A machine boring row whose quantity cannot be priced makes no entry, adds nothing to the survey's overhead
// base (no 諸経費) and is named with its form after the run; each typed value counts, not only their product.
TEST(DosituGenerator, BoringQuantitiesThatCannotBePricedAreNamedNotPriced) {
    const std::string form = "機械ﾎﾞｰﾘﾝｸﾞ・ｻﾝﾌﾟﾘﾝｸﾞ・ｻﾗｳﾃﾞｨﾝｸﾞ及び原位置試験・現場内小運搬";
    // Builds the name expected in a note from the two typed values and not from their product, so
    // the reader can find the input that was refused.
    auto item = [](double length, double holes) {
        return "地質業務 機械ボーリング「粘土.シルト:" + common::Str_Text(length) + "ｍ×" +
               common::Str_Text(holes) + "箇所」";
    };
    for (const calc_test::Quantity_Case& c : calc_test::Quantity_Cases()) {
        SCOPED_TRACE(c.name);
        Generation gen;
        auto& b = gen.g->DOSI_BOLING2;
        b.I1[1] = 1;
        b.D1[3] = 2;
        b.D1[4] = c.qty;  // length per hole
        b.D1[5] = 1;      // one hole
        gen.Generate();
        // Zero is a third outcome: it is not priced, but it is no fault either and leaves no note.
        const bool priced = !c.fault && c.qty != 0;
        EXPECT_EQ(gen.Of("Dositu_Buka_Calc").size(), priced ? 1u : 0u);
        EXPECT_EQ(gen.Of("Dositu_Syokeihi_Write").size(), priced ? 1u : 0u);
        // Two writes at 500 each, the boring and its overhead. A refused row must leave the sum at
        // 0, otherwise overhead would be charged on work that was not priced.
        EXPECT_EQ(gen.g->Running_Totals.Soil_Total, priced ? 1000 : 0);
        EXPECT_EQ(gen.g->Calc_Run_Notes.Unpriced_Entries,
                  calc_test::Notes(c.fault, calc_test::Named(item(c.qty, 1), c, form)));
    }
    struct Row {
        double length, holes;
        const char* fault;
    };
    // The third row shows why the values are tested separately: -10 × -2 is 20, which would pass
    // as an ordinary quantity. Where both values are faulty, the note names the length.
    const Row rows[] = {
        {-10, 2, " -10 が負の数のため"},   // priced +143,043 yen before: the typed length
        {10, -2, " -2 が負の数のため"},    // a negative count alone
        {-10, -2, " -10 が負の数のため"},  // two negatives make no positive quantity
        {1e300, 99'999'999'999'999, " 1E+300 が大きすぎるため"},  // a line of quantity 0 before
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.length);
        Generation gen;
        auto& b = gen.g->DOSI_BOLING2;
        b.I1[1] = 1;
        b.D1[4] = r.length;
        b.D1[5] = r.holes;
        gen.Generate();
        EXPECT_TRUE(gen.Of("Dositu_Buka_Calc").empty());
        EXPECT_TRUE(gen.Of("Dositu_Syokeihi_Write").empty());
        // Comparing the whole list also shows that a row gives one note, even when both of its
        // values are faulty.
        EXPECT_EQ(gen.g->Calc_Run_Notes.Unpriced_Entries,
                  std::vector<std::string>{item(r.length, r.holes) + ": 数量" + r.fault +
                                           "計上していません（入力画面「" + form + "」）"});
    }
    // -1 where the form gives it a meaning, no direction or diameter chosen, keeps it: factors 1.0 and 0.8.
    Generation gen;
    auto& b = gen.g->DOSI_BOLING2;
    b.I1[1] = 1;
    b.D1[2] = -1;
    b.D1[3] = -1;
    b.D1[4] = 10;
    b.D1[5] = 2;
    gen.Generate();
    const auto calls = gen.Of("Dositu_Buka_Calc");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].qty, 20);
    // 10 m is in the lowest depth band, so the product is 1.0 × 1.0 × 0.8, and the 0.8 comes from
    // the diameter that was not chosen.
    EXPECT_DOUBLE_EQ(calls[0].factor, 0.8);
    EXPECT_TRUE(gen.g->Calc_Run_Notes.Unpriced_Entries.empty());
}

// The extra items' amounts as typed: grouped digits are the number they show; a text that is not a number, a
// negative amount or one too large is not priced and is named; an empty box or 0 asks for nothing.
TEST(DosituGenerator, ExtraItemAmountsAsTyped) {
    for (const calc_test::Amount_Case& c : calc_test::Amount_Cases()) {
        SCOPED_TRACE(c.text);
        // A new block for each case, since notes stay in the block and would otherwise add up from
        // case to case.
        Generation gen;
        gen.g->DOSI_JYOKEN_2.S1[1] = "交通誘導員";
        gen.g->DOSI_JYOKEN_2.S1[2] = c.text;
        gen.Generate();
        const auto lumps = gen.Of("Dositu_Lump_Write");
        // An amount of 0 covers both an empty box and a refused text; the notes compared below
        // tell the two apart.
        ASSERT_EQ(lumps.size(), c.amount != 0 ? 1u : 0u);
        if (!lumps.empty()) {
            EXPECT_EQ(lumps[0].qty, c.amount);
        }
        EXPECT_EQ(gen.g->Calc_Run_Notes.Unpriced_Entries,
                  calc_test::Notes(c.fault, calc_test::Named("地質業務", "交通誘導員", c)));
    }
}
