// The closing entries of the design table that Norin_Sekkei_Generate writes after its sections: meetings
// of both conditions forms, the extra items, travel, printing and binding with its rounding step and cap,
// direct expenses, and the rank settlement with its overhead blocks. The entries are read back from the
// run's text.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "estimator/calc/item_counter.h"
#include "support/sekkei_recording_engine.h"
#include "estimator/domains/norin_sekkei/bukake_norin_sekkei_main.h"
#include "estimator/domains/norin_sekkei/bukake_norin_sekkei_sections.h"
#include "estimator_calc/typed_quantities.h"

using namespace valkaro;

namespace {

// One written entry: its lines.
struct Entry_Text {
    std::vector<std::string> lines;
    const std::string& Row_Code() const { return lines.at(3); }
    const std::string& Row_Name() const { return lines.at(5); }
    const std::string& Type_Code() const { return lines.at(6); }
    // The first counted line (name, 規格, quantity, unit, unit price, amount, remark ...).
    const std::string& First_Line() const { return lines.at(11); }
};

std::vector<Entry_Text> Entries(const std::string& text) {
    std::vector<Entry_Text> out;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        if (line == "$K002") out.emplace_back();
        if (!out.empty()) out.back().lines.push_back(line);
        at = end + 2;
    }
    return out;
}

// A recording engine that also notes which edition folder each call would read.
struct Edition_Engine : sekkei_test::Recording_Engine {
    std::vector<int> agri_flags;
    bool Buka_Calc(Global_Block& g) override {
        agri_flags.push_back(g.Agri_Set_Flag);
        return Recording_Engine::Buka_Calc(g);
    }
};

class Closing_Test : public ::testing::Test {
  protected:
    void SetUp() override {
        g = std::make_unique<Global_Block>();
        g->Result_Output.Buffering = 1;
        g->Initial_Settings.Option(12) = 1;
        g->Round_Digits_Setting = 100;
        g->Agri_Set_Flag = 1;
        calc::Row_Number(*g) = 4;
        calc::Item_Number(*g) = 7;
        g->Domain_Totals.assign(11, 0.0);
    }
    std::vector<Entry_Text> Run() {
        g->Result_Output.Text.clear();
        norin_sekkei::Norin_Sekkei_Generate(*g, engine);
        return Entries(g->Result_Output.Text);
    }

    std::unique_ptr<Global_Block> g;
    Edition_Engine engine;
};

TEST(Printing_And_Binding, RateByTheRoundingStepAmountToTheThousand) {
    struct Row {
        double total, step, rate, amount;
    };
    for (const Row& r :
         {Row{4000000, 100, 2, 320000}, Row{1234567, 100, 0.62, 115000}, Row{1234567, 1000, 0.617, 115000},
          Row{25000000, 100, 5, 500000}, Row{10000000, 100, 5, 500000}, Row{999, 100, 0, 0}}) {
        const norin_sekkei::Printing_Cost c = norin_sekkei::Printing_And_Binding(r.total, r.step);
        EXPECT_NEAR(c.rate, r.rate, 1e-12) << r.total << " " << r.step;
        EXPECT_EQ(c.amount, r.amount) << r.total << " " << r.step;
    }
}

TEST_F(Closing_Test, PrintingAndBindingByTheDirectPersonnelCost) {
    struct Row {
        double total;
        int step;
        const char* line;
    };
    const Row rows[] = {
        {4000000, 100,
         "直接経費 印刷製本費,直接経費 印刷製本費  , 1 ,式, 320000 , 320000 ,\" "
         "直接人件費：4,000,000で算出し端数処理\""},
        {1234567, 100,
         "直接経費 印刷製本費,直接経費 印刷製本費  , 1 ,式, 115000 , 115000 ,\" "
         "直接人件費：1,234,567で算出し端数処理\""},
        {1234567, 1000,
         "直接経費 印刷製本費,直接経費 印刷製本費  , 1 ,式, 115000 , 115000 ,\" "
         "直接人件費：1,234,567で算出し端数処理\""},
        {25000000, 100,
         "直接経費 印刷製本費,直接経費 印刷製本費  , 1 ,式, 500000 , 500000 ,\" 上限額：500,000を適用\""},
        // A rounding step never set counts as two decimals.
        {4000000, 0,
         "直接経費 印刷製本費,直接経費 印刷製本費  , 1 ,式, 320000 , 320000 ,\" "
         "直接人件費：4,000,000で算出し端数処理\""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.total);
        SetUp();
        g->Round_Digits_Setting = static_cast<std::int16_t>(r.step);
        g->SEKI_JYOKEN_1.D2[10] = 1;
        g->Domain_Totals[2] = r.total;  // any rank group counts
        const auto entries = Run();
        ASSERT_EQ(entries.size(), 2u);  // printing, then the overhead block
        EXPECT_EQ(entries[0].Row_Code(), "$M004");
        EXPECT_EQ(entries[0].Type_Code(), "$T000");
        EXPECT_EQ(entries[0].Row_Name(), "直接経費 印刷製本費");
        EXPECT_TRUE(entries[0].First_Line().starts_with(r.line)) << entries[0].First_Line();
        EXPECT_EQ(entries[1].Row_Code(), "$M005");
        EXPECT_EQ(entries[1].Row_Name(), "諸経費");
    }
    // Not charged, or nothing to charge on: no entry.
    SetUp();
    g->Domain_Totals[1] = 4000000;
    EXPECT_EQ(Run().size(), 1u);
    SetUp();
    g->SEKI_JYOKEN_1.D2[10] = 1;
    EXPECT_TRUE(Run().empty());
}

TEST_F(Closing_Test, RankSettlementFoldsTheGroupsAndSetsTheAutomaticRate) {
    struct Row {
        double t1, t2, t3;
        double rate;
    };
    // Strictly larger wins; a tie keeps the lower group.
    for (const Row& r : {Row{100, 300, 300, 30}, Row{500, 200, 100, 20}, Row{100, 200, 300, 40},
                         Row{300, 300, 100, 20}, Row{100, 100, 100, 20}}) {
        SCOPED_TRACE(r.t1 + 10 * r.t2 + 100 * r.t3);
        SetUp();
        g->Initial_Settings.Option(12) = 0;
        g->SEKI_JYOKEN_1.D2[6] = 1;
        g->SEKI_JYOKEN_1.D2[7] = 1;
        g->Rank_Posting_Saved = 1;
        g->Domain_Totals[1] = r.t1, g->Domain_Totals[2] = r.t2, g->Domain_Totals[3] = r.t3;
        const auto entries = Run();
        EXPECT_EQ(g->SEKI_JYOKEN_1.D2[2], r.rate);
        EXPECT_EQ(g->SEKI_JYOKEN_1.D2[6], 0);
        EXPECT_EQ(g->Rank_Posting_Saved, 0);
        EXPECT_EQ(g->Domain_Totals[1], r.t1 + r.t2 + r.t3);
        EXPECT_EQ(g->Domain_Totals[2], 0);
        EXPECT_EQ(g->Domain_Totals[3], 0);
        ASSERT_EQ(entries.size(), 1u);  // one overhead block on the folded sum
        EXPECT_EQ(entries[0].Row_Name(), "諸経費");
    }
    // The automatic rate off: the rate entered stays.
    SetUp();
    g->SEKI_JYOKEN_1.D2[2] = 25;
    g->Domain_Totals[3] = 100;
    Run();
    EXPECT_EQ(g->SEKI_JYOKEN_1.D2[2], 25);
}

TEST_F(Closing_Test, RanksKeptGiveAnOverheadBlockPerGroupInUse) {
    g->SEKI_JYOKEN_1.D2[6] = 1;
    g->Rank_Posting_Saved = 1;
    g->Domain_Totals[1] = 1000, g->Domain_Totals[3] = 500;
    const auto entries = Run();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Row_Code(), "$M004");
    EXPECT_EQ(entries[1].Row_Code(), "$M005");
    EXPECT_TRUE(entries[0].lines.at(11).starts_with("直接人件費,直接人件費  , 1 ,単, 1000 "))
        << entries[0].lines.at(11);
    EXPECT_TRUE(entries[1].lines.at(11).starts_with("直接人件費,直接人件費  , 1 ,単, 500 "))
        << entries[1].lines.at(11);
    EXPECT_NE(entries[1].lines.at(13).find("技術経費,技術経費  , 40 ,％"), std::string::npos);
    EXPECT_EQ(g->SEKI_JYOKEN_1.D2[6], 1);
}

TEST_F(Closing_Test, BothMeetingsOnConsecutiveRowsEachFromItsEditionsFolder) {
    auto& j = g->SEKI_JYOKEN_1;
    j.D2[3] = 1, j.D2[4] = 2;  // general design meetings
    j.D2[9] = 1, j.D2[8] = 3;  // agricultural design meetings
    j.D2[6] = 1;
    g->Rank_Posting_Saved = 1;
    engine.amount = 700;
    Run();
    ASSERT_EQ(engine.calls.size(), 2u);
    const char* files[] = {"SEKEU-00.bug", "NORIN_SEKEC-00.bug"};
    const double counts[] = {2, 3};
    for (int i = 0; i < 2; ++i) {
        const sekkei_test::Call& c = engine.calls[static_cast<std::size_t>(i)];
        EXPECT_EQ(c.file, files[i]);
        EXPECT_EQ(c.mode, 5);
        EXPECT_EQ(c.row_name, "打合せ");
        EXPECT_EQ(c.title, "打合せ");
        EXPECT_EQ(c.unit, "回");
        EXPECT_EQ(c.qty, counts[i]);
        EXPECT_EQ(c.factor, 1);
        EXPECT_TRUE(c.pairs.empty());
        EXPECT_EQ(c.text_49, "技術経費率(%)=");
        EXPECT_EQ(c.value_50, 20);
    }
    EXPECT_EQ(engine.calls[0].row_code, "$M004");
    EXPECT_EQ(engine.calls[1].row_code, "$M005");
    EXPECT_EQ(engine.calls[0].type_code, "$T007");
    EXPECT_EQ(engine.calls[1].type_code, "$T008");
    // The general meetings from the general edition's folder, the agricultural ones from its own.
    EXPECT_EQ(engine.agri_flags, (std::vector<int>{0, 1}));
    EXPECT_EQ(g->Agri_Set_Flag, 1);
    EXPECT_EQ(g->Domain_Totals[1], 1400);

    // A flag without a count, or a count without its flag, prices nothing.
    SetUp();
    g->SEKI_JYOKEN_1.D2[3] = 1, g->SEKI_JYOKEN_1.D2[8] = 2;
    engine.calls.clear();
    Run();
    EXPECT_TRUE(engine.calls.empty());
}

TEST_F(Closing_Test, ExtraItemsTravelAndDirectExpenses) {
    auto& j = g->SEKI_JYOKEN_1;
    j.S1[1] = "現地調整", j.S1[2] = "12,000";  // grouped digits are the number they show
    j.S1[3] = "", j.S1[4] = "5000";            // no name: no entry
    j.S2[1] = "資料費", j.S2[2] = "8000";
    j.S2[3] = "複写費", j.S2[4] = "約3000";  // not a number: no entry, named at the end of the run
    j.D1[1] = 1, j.D1[2] = 45000;
    g->Running_Totals.Computer_Use_Total = 300;
    const auto entries = Run();
    ASSERT_EQ(entries.size(), 5u);
    const char* rows[] = {"直接人件費 現地調整", "直接経費 資料費", "直接経費 旅費交通費", "直接経費",
                          "諸経費"};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(entries[i].Row_Name(), rows[i]);
        EXPECT_EQ(entries[i].Type_Code(), "$T000");
        EXPECT_EQ(entries[i].Row_Code(), "$M00" + std::to_string(4 + i));
    }
    EXPECT_TRUE(entries[0].First_Line().starts_with(
        "直接人件費 現地調整,直接人件費 現地調整  , 1 ,式, 12000 , 12000 "))
        << entries[0].First_Line();
    EXPECT_TRUE(
        entries[2].First_Line().starts_with("直接経費 旅費交通費,旅費交通費  , 1 ,式, 45000 , 45000 "))
        << entries[2].First_Line();
    // Only the personnel item counts into the direct personnel cost the overhead is worked out on.
    EXPECT_TRUE(entries[4].First_Line().starts_with("直接人件費,直接人件費  , 1 ,単, 12000 "))
        << entries[4].First_Line();
}

// The extra items of the design conditions at their amounts as typed: grouped digits are the number they
// show; a text that is not a number, a negative amount or one too large is not priced and is named.
TEST_F(Closing_Test, ExtraItemAmountsAsTyped) {
    for (const calc_test::Amount_Case& c : calc_test::Amount_Cases()) {
        SCOPED_TRACE(c.text);
        SetUp();
        g->SEKI_JYOKEN_1.S1[1] = "交通誘導員", g->SEKI_JYOKEN_1.S1[2] = c.text;
        const auto entries = Run();
        std::vector<std::string> items;
        for (const Entry_Text& e : entries)
            if (e.Row_Name() == "直接人件費 交通誘導員") items.push_back(e.First_Line());
        ASSERT_EQ(items.size(), c.amount != 0 ? 1u : 0u);
        if (!items.empty()) {
            EXPECT_TRUE(items[0].starts_with("直接人件費 交通誘導員,直接人件費 交通誘導員  , 1 ,式," +
                                             common::Number_Text(c.amount)))
                << items[0];
        }
        EXPECT_EQ(g->Calc_Run_Notes.Unpriced_Entries,
                  calc_test::Notes(c.fault, calc_test::Named("設計業務", "交通誘導員", c)));
    }
}

}  // namespace
