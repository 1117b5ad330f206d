// The check every entry's quantity passes before it is priced, and the look-up of a material's price by
// code: what a refused entry leaves for the next one and how the end of the run names both.
#include "estimator/calc/entry_check.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <utility>

#include "estimator/calc/engine_support.h"

using namespace valkaro;
using namespace valkaro::calc;

namespace {

struct Entry_Check : ::testing::Test {
    std::unique_ptr<Global_Block> g = std::make_unique<Global_Block>();
    // An entry as a generator fills it for the engine, with the switches of one engine call.
    void Fill(double qty) {
        Calc_Item_Record& c = g->Calc_Item;
        c.Domain_Name = "下水道業務";
        c.Row_Name = "管渠実施設計";
        c.Sheet_Title = "開削工法";
        c.Base_Qty = qty;
        c.Corr_Labels[1] = "管路延長による補正＝", c.Corr_Rates[1] = 1.1;
        c.Text_49 = "技術経費率(%)=";
        g->Engine_Args.Engine_Mode = 5;
        g->Engine_Row_Options.Excluded_Row_Count = 2;
        g->Engine_Row_Options.Design_Calc_Cut = 1;
    }
};

TEST_F(Entry_Check, ARefusedEntryLeavesNothingForTheNext) {
    Fill(-3);
    EXPECT_FALSE(Entry_Quantity_Priced(*g, "実施設計（詳細設計）"));
    EXPECT_EQ(g->Calc_Item.Corr_Labels[1], "");
    EXPECT_EQ(g->Calc_Item.Corr_Rates[1], 0);
    EXPECT_EQ(g->Calc_Item.Text_49, "");
    EXPECT_EQ(g->Engine_Args.Engine_Mode, 0);
    EXPECT_EQ(g->Engine_Row_Options.Excluded_Row_Count, 0);
    EXPECT_EQ(g->Engine_Row_Options.Design_Calc_Cut, 0);
    // Each typed value the quantity is made of counts, the first that cannot be priced named.
    Fill(6);
    const double typed[] = {-2, -3};
    EXPECT_FALSE(Entry_Quantity_Priced(*g, "実施設計（詳細設計）", typed));
    EXPECT_EQ(
        g->Calc_Run_Notes.Unpriced_Entries,
        (std::vector<std::string>{"下水道業務 管渠実施設計「開削工法」: 数量 -3 "
                                  "が負の数のため計上していません（入力画面「実施設計（詳細設計）」）",
                                  "下水道業務 管渠実施設計「開削工法」: 数量 -2 "
                                  "が負の数のため計上していません（入力画面「実施設計（詳細設計）」）"}));
    // A value beyond any number is too large; one priced keeps every switch for the engine.
    Fill(std::numeric_limits<double>::infinity());
    EXPECT_FALSE(Entry_Quantity_Priced(*g, ""));
    EXPECT_EQ(g->Calc_Run_Notes.Unpriced_Entries.back(),
              "下水道業務 管渠実施設計「開削工法」: 数量が大きすぎるため計上していません");
    Fill(6);
    EXPECT_TRUE(Entry_Quantity_Priced(*g, "実施設計（詳細設計）"));
    EXPECT_EQ(g->Calc_Item.Corr_Rates[1], 1.1);
    EXPECT_EQ(g->Engine_Args.Engine_Mode, 5);
    EXPECT_EQ(g->Engine_Row_Options.Excluded_Row_Count, 2);
    EXPECT_EQ(g->Calc_Run_Notes.Unpriced_Entries.size(), 3u);
}

// The one reader of typed amounts: grouped digits, with "円" after them or not, are the number, typed
// full-width as well; any other text is none, and nothing typed is 0.
TEST(Typed_Amount, ReadsDigitsWithOrWithoutYenAndRefusesTheRest) {
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"8000円", 8000},
        {"8,000円", 8000},
        {" 8,000 円 ", 8000},
        {"8000", 8000},
        {"25000円", 25000},
        {"150,000円", 150000},
        {"abc", std::nullopt},
        {"8000ドル", std::nullopt},
        {"円", std::nullopt},
        {" 円", std::nullopt},
        {"8,00円", std::nullopt},
        {"８０００円", 8000},
        {"８，０００円", 8000},
        {"８，００円", std::nullopt},
        {"8000円円", std::nullopt},
        {"円8000", std::nullopt},
        {"", 0},
        {"  ", 0},
    };
    for (const auto& [text, amount] : cases) EXPECT_EQ(Typed_Amount(text), amount) << "「" << text << "」";
}

// A rate no estimate can mean is refused and named with what it would have priced; 0, a rate at a box's
// limit and a signed box's value below 0 pass.
TEST(Rate_Priced, RefusesRatesNoEstimateCanMeanAndNamesThem) {
    constexpr Rate_Box Reduction{"資料提供の軽減率（％）", 100};
    constexpr Rate_Box Other{.name = "その他補正（％）", .signed_rate = true};
    struct Case {
        Rate_Box box;
        double rate;
        const char* fault;  // nullptr: priced
    };
    const Case cases[] = {
        {Tech_Expense_Rate, -40, "技術経費率 -40 が負の数のため"},
        {Tech_Expense_Rate, std::numeric_limits<double>::quiet_NaN(), "技術経費率が数値でないため"},
        {Tech_Expense_Rate, std::numeric_limits<double>::infinity(), "技術経費率が大きすぎるため"},
        {Tech_Expense_Rate, 1e15, "技術経費率 1E+15 が大きすぎるため"},
        {Tech_Expense_Rate, 0, nullptr},
        {Tech_Expense_Rate, 40, nullptr},
        {Reduction, 100, nullptr},
        {Reduction, 140, "資料提供の軽減率（％） 140 が 100 を超えるため"},
        {Reduction, -5, "資料提供の軽減率（％） -5 が負の数のため"},
        {Other, -5, nullptr},
        {Other, -1e300, "その他補正（％） -1E+300 が大きすぎるため"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        auto g = std::make_unique<Global_Block>();
        EXPECT_EQ(Rate_Priced(*g, "下水道業務 全体計画 諸経費", "下水道基本計画", c.box, c.rate), !c.fault);
        EXPECT_EQ(g->Calc_Run_Notes.Unpriced_Entries,
                  c.fault ? std::vector<std::string>{"下水道業務 全体計画 諸経費: " + std::string(c.fault) +
                                                     "計上していません（入力画面「下水道基本計画」）"}
                          : std::vector<std::string>{});
    }
}

// A rate an entry carries, refused, names the entry and leaves nothing of it for the next.
TEST_F(Entry_Check, AnEntryWhoseRateIsRefusedLeavesNothingForTheNext) {
    Fill(6);
    EXPECT_FALSE(Entry_Rate_Priced(*g, "実施設計（詳細設計）", Tech_Expense_Rate, -40));
    EXPECT_EQ(g->Calc_Item.Corr_Rates[1], 0);
    EXPECT_EQ(g->Engine_Args.Engine_Mode, 0);
    EXPECT_EQ(g->Engine_Row_Options.Excluded_Row_Count, 0);
    EXPECT_EQ(g->Calc_Run_Notes.Unpriced_Entries,
              std::vector<std::string>{"下水道業務 管渠実施設計「開削工法」: 技術経費率 -40 "
                                       "が負の数のため計上していません（入力画面「実施設計（詳細設計）」）"});
    Fill(6);
    EXPECT_TRUE(Entry_Rate_Priced(*g, "実施設計（詳細設計）", Tech_Expense_Rate, 20));
    EXPECT_EQ(g->Calc_Item.Corr_Rates[1], 1.1);
}

TEST_F(Entry_Check, AMaterialWithoutAPriceIsNamedByItemAndCode) {
    g->Material_Price_Table.Code[250] = "Z013", g->Material_Price_Table.Price_1[250] = "1,200";
    g->Material_Price_Table.Code[251] = "Z014", g->Material_Price_Table.Price_1[251] = "85";
    Fill(1);
    EXPECT_EQ(Material_Price_Of_Code(*g, "Z014", "乾電池"), 85);  // found past row 200
    EXPECT_EQ(Material_Price_Of_Code(*g, "Z015", "記録紙"), 0);
    EXPECT_EQ(Material_Price_Of_Code(*g, "", "雑材"), 0);
    EXPECT_EQ(Material_Price_Of_Code(*g, "Z015", "記録紙"), 0);
    EXPECT_EQ(Material_Price_Of_Code(*g, "Z013", "電池"), 0);  // a price that is not a number, as before
    EXPECT_EQ(
        g->Calc_Run_Notes.Unpriced_Codes,
        (std::vector<std::string>{"下水道業務 管渠実施設計「開削工法」: 記録紙 Z015 は単価表にありません",
                                  "下水道業務 管渠実施設計「開削工法」: 雑材 材料コードがありません",
                                  "Z013（）: 「1,200」"}));
}

}  // namespace
