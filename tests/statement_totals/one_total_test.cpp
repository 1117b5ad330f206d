// One estimate, one total: every shipped sample project is calculated in the summary and in the detail
// type, and its result file is totalled by the editor's model as nimboEdit reads and recalculates it, by
// nimboEdit's workbook (with and without the design table on a sheet of its own) and by brevak's layouts
// 1, 2 and 3; so are estimates of our own made from the samples. Every program that accepts the file shows
// the same amount for each table and in all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/cp932_file.h"
#include "common/paths.h"
#include "estimator/calc/item_counter.h"
#include "excel_output/workbook_build_12.h"
#include "statement_totals/read_and_build.h"
#include "support/own_estimates.h"
#include "support/program_folder_calc.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

const fs::path Program = VALKARO_PROGRAM_DIR;

using statement_totals::Describe;
using statement_totals::Read_And_Recalculate;
using statement_totals::Statement_Totals;
using statement_totals::Totals;

// A copy of the built program folder with one sample calculated in it, changed first by `change` as the
// estimator would have typed.
struct Calculated_Sample {
    test_support::Temp_Folder temp;
    fs::path result = temp.Path() / "data" / "orsen_calc.dat";
    valkaro::calc::Calc_Run_Result run;

    Calculated_Sample(const std::string& project, int type,
                      const std::function<void(valkaro::Global_Block&)>& change = {},
                      const valkaro::calc::Generator_Table& generators = test_support::All_Generators()) {
        test_support::Copy_Built_Program_Folder(temp.Path());
        run = test_support::Calculate_Sample(temp.Path(), project, type, false, change, generators);
    }

    // The editor's window: the file as nimboEdit reads it, recalculated.
    Totals Editor() {
        editor::Estimate_Model model;
        EXPECT_TRUE(Read_And_Recalculate(result, model));
        return statement_totals::Model_Totals(model);
    }

    // nimboEdit's workbook of the recalculated model: nothing when the build refused it, with the message
    // in `refusal`.
    std::optional<Totals> Editor_Workbook(bool separate, std::string& refusal) {
        editor::Estimate_Model model;
        EXPECT_TRUE(Read_And_Recalculate(result, model));
        statement_totals::Editor_Build workbook(temp.Path(), model, separate);
        if (!workbook.built) {
            refusal = workbook.Told();
            return std::nullopt;
        }
        return Statement_Totals(workbook.ctx.Statement());
    }

    // brevak's layout: nothing when the build refused the file.
    std::optional<Totals> Brevak(int layout, std::string& refusal) {
        statement_totals::Brevak_Build build(temp.Path(), result, layout);
        if (build.built.outcome != brevak::Build_Outcome::Built) {
            refusal = build.built.read.message + build.Told();
            return std::nullopt;
        }
        return Statement_Totals(build.ctx.Statement());
    }
};

void Expect_Same(const Totals& expected, const Totals& shown, const std::string& who) {
    EXPECT_EQ(Describe(shown), Describe(expected)) << who;
}

// The editor, nimboEdit's workbook (with and without 内訳書) and brevak's layouts on one calculated estimate.
// 内訳書 has one overhead block: a design whose overheads are posted by rank (`ranked`) is refused there.
void Expect_One_Total(Calculated_Sample& sample, int type, bool ranked = false) {
    const Totals editor = sample.Editor();
    EXPECT_FALSE(editor.tables.empty());
    EXPECT_GT(editor.grand, 0);
    for (const bool separate : {false, true}) {
        std::string refusal;
        const std::optional<Totals> shown = sample.Editor_Workbook(separate, refusal);
        if (separate && ranked) {
            EXPECT_FALSE(shown);
            EXPECT_NE(refusal.find(editor_excel::Ranked_Separate_Refusal), std::string::npos) << refusal;
            continue;
        }
        ASSERT_TRUE(shown) << "nimboEdit: " << refusal;
        Expect_Same(editor, *shown, separate ? "nimboEdit の計算書（内訳書あり）" : "nimboEdit の計算書");
    }
    for (int layout = 1; layout <= 3; ++layout) {
        std::string refusal;
        const std::optional<Totals> shown = sample.Brevak(layout, refusal);
        if (type == 1 && layout != 3) {
            EXPECT_FALSE(shown) << "brevak " << layout << " は明細タイプの結果を作成しない";
            continue;
        }
        ASSERT_TRUE(shown) << "brevak " << layout << ": " << refusal;
        Expect_Same(editor, *shown, "brevak " + std::to_string(layout));
    }
}

class One_Total : public ::testing::TestWithParam<int> {};

TEST_P(One_Total, EveryProgramShowsTheSameTableTotalsAndGrandTotal) {
    const int type = GetParam();
    for (const std::string& project : test_support::Shipped_Sample_Projects()) {
        SCOPED_TRACE(project + (type == 0 ? " 集計タイプ" : " 明細タイプ"));
        Calculated_Sample sample(project, type);
        Expect_One_Total(sample, type);
    }
}

// 999,999,999,999 places of a machine boring, a quantity the statement holds, come to an amount it does not:
// the run leaves that entry out and names it, and the rest of the estimate is whole: the estimate comes to
// what it does without that boring, and every program shows the same totals.
TEST_P(One_Total, AnEntryBeyondWhatTheStatementHoldsIsLeftOutAndTheRestAddsUp) {
    const int type = GetParam();
    const std::string project = "サンプル地質.ork";
    const auto places = [](double n) { return [n](valkaro::Global_Block& g) { g.DOSI_BOLING2.D1[5] = n; }; };
    Calculated_Sample sample(project, type, places(999'999'999'999));
    EXPECT_EQ(sample.run.unpriced_entries,
              std::vector<std::string>{"地質業務 機械ボーリング「粘土.シルト: 20ｍ× 999999999999箇所」: "
                                       "金額が999,999,999,999,999円を超えるため計上していません"});
    EXPECT_EQ(common::Read_Cp932_File(sample.result).text.find("999999999999箇所"), std::string::npos);
    const Totals editor = sample.Editor();
    Calculated_Sample without(project, type, places(0));
    Expect_Same(without.Editor(), editor, "nimboEdit（そのボーリングのない見積）");
    std::string refusal;
    const std::optional<Totals> workbook = sample.Editor_Workbook(false, refusal);
    ASSERT_TRUE(workbook) << refusal;
    Expect_Same(editor, *workbook, "nimboEdit の計算書");
    for (int layout = type == 0 ? 1 : 3; layout <= 3; ++layout) {
        const std::optional<Totals> shown = sample.Brevak(layout, refusal);
        ASSERT_TRUE(shown) << "brevak " << layout << ": " << refusal;
        Expect_Same(editor, *shown, "brevak " + std::to_string(layout));
    }
}

INSTANTIATE_TEST_SUITE_P(BothTypes, One_Total, ::testing::Values(0, 1));

// The initial settings that change how the summary type's lines show their figures, actual figures (option 1)
// and standard figures (option 13), alone and together, in either statement type: every shipped sample, and
// estimates of our own priced by factors far from 1 and by the Okinawa transport's van, show one total in
// every program.
struct Shown_Figures {
    int type;
    int actual;        // option 1
    int standard;      // option 13
    int apart = 0;     // option 12: the computer use, the draughtsman and the soil sundries on lines of their own
};

void PrintTo(const Shown_Figures& s, std::ostream* out) {
    *out << (s.type == 0 ? "集計タイプ" : "明細タイプ") << " 実数値 " << s.actual << " 標準数値 "
         << s.standard << " 別計上 " << s.apart;
}

class One_Total_Shown_Figures : public ::testing::TestWithParam<Shown_Figures> {};

TEST_P(One_Total_Shown_Figures, EveryProgramShowsTheSameTableTotalsAndGrandTotal) {
    const Shown_Figures shown = GetParam();
    struct Estimate {
        std::string name;
        std::string project;
        std::function<void(valkaro::Global_Block&)> change;
    };
    std::vector<Estimate> estimates;
    // The samples without either setting are those of One_Total.
    if (shown.actual != 0 || shown.standard != 0 || shown.apart != 0)
        for (const std::string& project : test_support::Shipped_Sample_Projects())
            estimates.push_back({project, project, {}});
    estimates.push_back(
        {"磁気探査：原野の山地 1.6", "サンプル磁気探査.ork", test_support::Exploration_On_Mountain_Moorland});
    estimates.push_back(
        {"磁気探査：石灰岩 0.37", "サンプル磁気探査.ork", test_support::Vertical_On_Limestone});
    estimates.push_back({"磁気探査：沖縄県の機材運搬", "サンプル磁気探査.ork",
                         [](valkaro::Global_Block& g) { test_support::Okinawa_Transport(g, 12345, 10000); }});
    estimates.push_back({"補償：傾斜地の収穫樹 1.1、平坦地の竹林 0.9", "サンプル補償調査.ork",
                         test_support::Fruit_Trees_And_Bamboo});
    for (const Estimate& e : estimates) {
        SCOPED_TRACE(e.name);
        Calculated_Sample sample(e.project, shown.type, [&](valkaro::Global_Block& g) {
            if (e.change) e.change(g);
            g.Initial_Settings.Option(1) = static_cast<std::int16_t>(shown.actual);
            g.Initial_Settings.Option(13) = static_cast<std::int16_t>(shown.standard);
            g.Initial_Settings.Option(12) = static_cast<std::int16_t>(shown.apart);
        });
        Expect_One_Total(sample, shown.type);
    }
}

INSTANTIATE_TEST_SUITE_P(InitialSettings, One_Total_Shown_Figures,
                         ::testing::Values(Shown_Figures{0, 0, 0}, Shown_Figures{0, 1, 0},
                                           Shown_Figures{0, 0, 1}, Shown_Figures{0, 1, 1},
                                           Shown_Figures{1, 0, 0}, Shown_Figures{1, 1, 0},
                                           Shown_Figures{1, 0, 1}, Shown_Figures{1, 1, 1},
                                           Shown_Figures{0, 1, 1, 1}, Shown_Figures{1, 0, 0, 1}));

// The magnetic exploration sample calculated in the statement type `type` after `change`, as nimboEdit reads
// and recalculates it: each item's amount by its row, title and item number, and the grand total.
struct Magnetic_Statement {
    std::map<std::string, double> items;
    double grand = 0;
};
Magnetic_Statement Magnetic_Items(int type, int standard_figures,
                                  const std::function<void(valkaro::Global_Block&)>& change) {
    test_support::Temp_Folder temp;
    const fs::path result = test_support::Calculate_In_Program_Copy(
        temp.Path(), "サンプル磁気探査.ork", type, false, [&](valkaro::Global_Block& g) {
            g.Initial_Settings.Option(13) = static_cast<std::int16_t>(standard_figures);
            if (change) change(g);
        });
    editor::Estimate_Model model;
    EXPECT_TRUE(Read_And_Recalculate(result, model));
    Magnetic_Statement statement;
    for (const editor::Estimate_Table& table : model.Estimate_Tables) {
        if (table.Domain_Code != "$K006") continue;
        for (int r = 1; r <= table.Row_Count; ++r) {
            const editor::Estimate_Row& row = table.Rows[static_cast<std::size_t>(r)];
            for (const auto& [o, item] : row.Items)
                statement.items[row.Row_Name + " " + std::string(item.Sheet_Title) + " " +
                                std::to_string(item.Block_Mode)] += item.Item_Amount;
        }
    }
    statement.grand = static_cast<double>(model.Grand_Total);
    return statement;
}

// Magnetic exploration in the summary and the detail type: an item comes to its quantity times its block per
// base quantity in either, each row priced under its own class, so both statements come to one total. The
// summary type with standard figures rates its blocks as the detail type does, and each item prints the same
// in both to the yen; the plain summary type differs only by the rounding of its factored lines and of the
// design personnel the overhead rates. The shipped sample, and the sample as an estimator changed it: areas
// unlike the tables' base of 10,000 ㎡, travel days, report copies.
TEST(One_Total, MagneticExplorationComesToOneTotalInBothTypes) {
    struct Estimate {
        const char* name;
        std::function<void(valkaro::Global_Block&)> change;
        std::map<std::string, double> amounts;  // items every type prints so
    };
    const Estimate estimates[] = {
        {"見本のまま", {}, {}},
        {"一次探査 3,200 ㎡、交通費 6 日と 7 日、経層探査 2,500 ㎡、報告書 5 部",
         [](valkaro::Global_Block& g) {
             g.JIKI_SUIHEI_KO.D1[1] = 6;
             g.JIKI_SUIHEI_KO.D1[3] = 3200;
             g.JIKI_ENTYOKU.D1[10] = 7;
             g.JIKI_SUIHEI_OK.D1[7] = 2500;
             g.JIKI_SUIHEI_OK.D1[11] = 5;
             g.JIKI_SUIHEI.D1[5] = 31000;
         },
         // 192,000 a 10,000 ㎡ (19 a ㎡); a van day of 7,880.
         {{"水平磁気探査（国土交通省） 一次探査 24", 3200 * 19}, {"水平磁気探査（国土交通省） 交通費 21", 6 * 7880}}},
    };
    for (const Estimate& e : estimates) {
        SCOPED_TRACE(e.name);
        const Magnetic_Statement summary = Magnetic_Items(0, 0, e.change);
        const Magnetic_Statement standard = Magnetic_Items(0, 1, e.change);
        const Magnetic_Statement detail = Magnetic_Items(1, 0, e.change);
        ASSERT_EQ(detail.items.size(), standard.items.size());
        for (const auto& [item, amount] : detail.items) EXPECT_EQ(standard.items.at(item), amount) << item;
        for (const auto& [item, amount] : e.amounts)
            for (const Magnetic_Statement* s : {&summary, &standard, &detail}) {
                ASSERT_TRUE(s->items.contains(item)) << item;
                EXPECT_EQ(s->items.at(item), amount) << item;
            }
        EXPECT_NEAR(summary.grand, detail.grand, detail.grand * 0.005)
            << "集計タイプ " << summary.grand << "、明細タイプ " << detail.grand;
        EXPECT_NEAR(standard.grand, detail.grand, 1);
    }
}

// Estimates of our own made from the samples. Water estimates whose basic reservoir design (technical
// expenses at 40 %) is 2,537 m3 and 2,611 m3: their 技術経費 rates 直接人件費 plus 諸経費 as the statement
// prints them (60,294,847 yen in the summary type), not the sum before 諸経費 was rounded (60,294,847.8), in
// every program.
struct Own_Estimate {
    const char* name;
    const char* project;
    int type;
    std::function<void(valkaro::Global_Block&)> change;
    bool ranked = false;  // the design's overheads posted by rank
};

void PrintTo(const Own_Estimate& e, std::ostream* out) {
    *out << e.name;
}

// `change`, then initial setting 12 on (電子計算機使用料・労務費を代価表に合計しない).
std::function<void(valkaro::Global_Block&)> With_Setting_12(void (*change)(valkaro::Global_Block&)) {
    return [change](valkaro::Global_Block& g) {
        change(g);
        g.Initial_Settings.Option(12) = 1;
    };
}

const Own_Estimate Own_Estimates[] = {
    {"水道：配水池 基本設計 2,537 m3（技術経費 40 ％）", "サンプル水道.ork", 0,
     [](valkaro::Global_Block& g) { g.SUIDO_HAISUI.D1[1] = 2537; }},
    {"水道：配水池 基本設計 2,611 m3（技術経費 40 ％）、明細タイプ", "サンプル水道.ork", 1,
     [](valkaro::Global_Block& g) { g.SUIDO_HAISUI.D1[1] = 2611; }},
    // The closing lines nimboEdit works out again are those the calculation wrote: the soil overheads on the
    // rows above them, the design overheads on the printed design rows less the direct expenses.
    {"地質：機械ボーリングとサンプリング", "サンプル地質.ork", 0, test_support::Soil_Boring_And_Sampling},
    {"地質：機械ボーリングとサンプリング、明細タイプ", "サンプル地質.ork", 1,
     test_support::Soil_Boring_And_Sampling},
    // The draftsman of a soil item stays in it under setting 12, as its statement has no line for him.
    {"地質：断面図等の作成、電子計算機使用料・労務費を代価表に合計しない", "サンプル地質.ork", 0,
     With_Setting_12(test_support::Soil_Cross_Sections)},
    {"地質：断面図等の作成、電子計算機使用料・労務費を代価表に合計しない、明細タイプ", "サンプル地質.ork", 1,
     With_Setting_12(test_support::Soil_Cross_Sections)},
    {"設計：道路設計の延長 1.37 倍", "サンプル測量.ork", 0,
     [](valkaro::Global_Block& g) { test_support::Scale_Road_Lengths(g, 1.37); }},
    {"設計：電子計算機使用料・労務費を代価表に合計しない、明細タイプ", "サンプル農林測量.ork", 1,
     [](valkaro::Global_Block& g) { g.Initial_Settings.Option(12) = 1; }},
    // Technical expenses posted by rank: each overhead block rates the design rows of its own rate, the
    // extra items of direct personnel cost with the 20 % ones, never the blocks before it.
    {"設計：ランク別計上", "サンプル測量.ork", 0, test_support::Rank_Posting, true},
    {"設計：ランク別計上、明細タイプ", "サンプル測量.ork", 1, test_support::Rank_Posting, true},
    {"農林設計：ランク別計上", "サンプル農林測量.ork", 0, test_support::Rank_Posting, true},
    {"農林設計：ランク別計上、明細タイプ", "サンプル農林測量.ork", 1, test_support::Rank_Posting, true},
    {"設計：道路と交差点をランク別に、直接人件費の追加項目", "サンプル測量.ork", 0,
     test_support::Ranked_Road_Design, true},
    {"設計：道路と交差点をランク別に、直接人件費の追加項目、明細タイプ", "サンプル測量.ork", 1,
     test_support::Ranked_Road_Design, true},
    // A rank that comes to 0 yen gets no overhead block from the calculation, while its items keep their
    // rate: they bear no overhead, in nimboEdit and every workbook as in the calculation.
    {"設計：ランク別、交差点設計（30 ％）が 0 円", "サンプル測量.ork", 0,
     test_support::Ranked_Road_Design_Without_Its_Middle_Rank, true},
    {"設計：ランク別、交差点設計（30 ％）が 0 円、明細タイプ", "サンプル測量.ork", 1,
     test_support::Ranked_Road_Design_Without_Its_Middle_Rank, true},
    // A design of few items, which nimboEdit's workbook also puts on 内訳書: the sheet's direct personnel
    // cost is the items and the extra item less the direct expenses the items carry, listed below it.
    {"設計：道路と交差点、直接人件費の追加項目", "サンプル測量.ork", 0, test_support::Road_Design},
    {"設計：道路と交差点、直接人件費の追加項目、明細タイプ", "サンプル測量.ork", 1,
     test_support::Road_Design},
    {"設計：道路と交差点、電子計算機使用料・労務費を代価表に合計しない", "サンプル測量.ork", 0,
     With_Setting_12(test_support::Road_Design)},
    {"設計：道路と交差点、電子計算機使用料・労務費を代価表に合計しない、明細タイプ", "サンプル測量.ork", 1,
     With_Setting_12(test_support::Road_Design)},
};

class One_Total_Own : public ::testing::TestWithParam<Own_Estimate> {};

TEST_P(One_Total_Own, EveryProgramShowsTheSameTableTotalsAndGrandTotal) {
    const Own_Estimate& e = GetParam();
    Calculated_Sample sample(e.project, e.type, e.change);
    Expect_One_Total(sample, e.type, e.ranked);
}

INSTANTIATE_TEST_SUITE_P(OwnEstimates, One_Total_Own, ::testing::ValuesIn(Own_Estimates),
                         [](const ::testing::TestParamInfo<Own_Estimate>& info) {
                             return std::to_string(info.index);
                         });

// One item of a calculated estimate as nimboEdit reads and recalculates it, found by its table's code, its
// row and its title, with the estimate's total.
struct Shown_Item {
    double amount = NAN;  // nothing found: NAN
    double quantity = 0;
    double grand = 0;
};
Shown_Item Item_Of(Calculated_Sample& sample, std::string_view code, std::string_view row_name,
                   std::string_view title) {
    editor::Estimate_Model model;
    EXPECT_TRUE(Read_And_Recalculate(sample.result, model));
    Shown_Item shown;
    shown.grand = static_cast<double>(model.Grand_Total);
    for (const editor::Estimate_Table& table : model.Estimate_Tables) {
        if (table.Domain_Code != code) continue;
        for (int r = 1; r <= table.Row_Count; ++r) {
            const editor::Estimate_Row& row = table.Rows[static_cast<std::size_t>(r)];
            if (row.Row_Name != row_name) continue;
            for (const auto& [n, item] : row.Items) {
                if (n < 1 || std::string_view(item.Sheet_Title) != title) continue;
                shown.amount = item.Item_Amount;
                shown.quantity = item.Value_16;
            }
        }
    }
    return shown;
}

// Initial setting 1 (実数値タイプ) shows an item's lines for its whole quantity: it changes how the lines
// show, not what the item costs. The running costs show their gasoline, running hours and standing days so,
// as they show crews: site technical work's light van (58.5 days in the sample, 233,941 yen; 2.5 months
// of 19.5 days in an estimate of our own) and soil investigation's van (連絡車運転, 24 days) come to the same
// amount with the setting and without it, in the summary and in the detail type, as nimboEdit recalculates
// the calculation's statement. So does the estimate, to the 0.02 % by which the crews of its other items,
// rounded over their quantities, differ.
TEST(One_Total, RunningCostsCostTheSameWhateverTheirLinesShow) {
    struct Estimate {
        const char* name;
        const char* project;
        const char* table;
        const char* row;
        const char* title;
        std::function<void(valkaro::Global_Block&)> change;
    };
    const Estimate estimates[] = {
        {"現場技術：見本のまま", "サンプル現場技術.ork", "$K008", "運転経費", "ライトバン", {}},
        {"現場技術：ライトバン 2.5 台月（月 19.5 日）", "サンプル現場技術.ork", "$K008", "運転経費",
         "ライトバン",
         [](valkaro::Global_Block& g) {
             g.GENBA.D1[8] = 1;
             g.GENBA.D1[4] = 2.5;
             g.GENBA.D1[9] = 19.5;
         }},
        {"地質：連絡車運転", "サンプル地質.ork", "$K003", "旅費交通費 運転経費", "連絡車運転",
         test_support::Soil_Van_Days},
    };
    for (const Estimate& e : estimates) {
        SCOPED_TRACE(e.name);
        const auto shown = [&](int type, int actual_figures) {
            Calculated_Sample sample(e.project, type, [&](valkaro::Global_Block& g) {
                if (e.change) e.change(g);
                g.Initial_Settings.Option(1) = static_cast<std::int16_t>(actual_figures);
            });
            return Item_Of(sample, e.table, e.row, e.title);
        };
        const Shown_Item summary = shown(0, 0), detail = shown(1, 0);
        ASSERT_FALSE(std::isnan(summary.amount));
        ASSERT_GT(summary.quantity, 1);
        EXPECT_EQ(detail.amount, summary.amount);
        for (const Shown_Item* plain : {&summary, &detail}) {
            const Shown_Item actual = shown(plain == &detail, 1);
            EXPECT_EQ(actual.amount, plain->amount) << "実数値タイプ " << actual.amount;
            EXPECT_NEAR(actual.grand, plain->grand, plain->grand * 0.0002) << "実数値タイプ " << actual.grand;
        }
    }
}

// Parks: 諸経費 (120 %) and 技術経費 (25 %) rate the direct personnel cost, the task entries, the meetings
// and the extra items of direct personnel cost; a direct expense bears none, an extra direct-expense item no
// more than travel. A parks estimate of our own, a 地区公園 of 3.2 ha on sloping ground with the sample's
// tasks, an extra personnel item of 250,000 yen and the direct expenses 模型製作 90,000 yen and 印刷製本
// 45,000 yen: in both types the calculation's overhead block rates the same direct personnel cost as without
// the two direct expenses, and they add their 135,000 yen to the estimate as nimboEdit recalculates it, and
// nothing more.
TEST(One_Total, ParksDirectExpenseItemsBearNoOverheads) {
    const auto parks = [](bool direct_expenses) {
        return [direct_expenses](valkaro::Global_Block& g) {
            g.KOEN_INPUT1.D1[1] = 2;
            g.KOEN_INPUT1.D1[2] = 3.2;
            g.KOEN_INPUT1.D1[3] = 1;
            auto& c = g.KOEN_JYOKEN_1;
            c.S1 = {};
            c.S1[1] = "資料収集整理";
            c.S1[2] = "250,000";
            c.S2 = {};
            if (!direct_expenses) return;
            c.S2[1] = "模型製作";
            c.S2[2] = "90,000";
            c.S2[3] = "印刷製本";
            c.S2[4] = "45000";
        };
    };
    // The overhead block's direct personnel cost as the calculation wrote it (nimboEdit keeps it), and the
    // estimate's total.
    struct Parks {
        double personnel = NAN;
        double grand = 0;
    };
    const auto calculated = [](int type, const std::function<void(valkaro::Global_Block&)>& change) {
        Calculated_Sample sample("サンプル公園.ork", type, change);
        editor::Estimate_Model model;
        EXPECT_TRUE(Read_And_Recalculate(sample.result, model));
        Parks p;
        p.grand = static_cast<double>(model.Grand_Total);
        for (const editor::Estimate_Table& table : model.Estimate_Tables) {
            if (table.Domain_Code != "$K005") continue;
            for (int r = 1; r <= table.Row_Count; ++r) {
                const editor::Estimate_Row& row = table.Rows[static_cast<std::size_t>(r)];
                if (row.Row_Name != "諸経費") continue;
                for (const auto& [n, block] : row.Base_Items)
                    if (n >= 1 && block.Line_Count >= 1 && block.Lines[1].Name == "直接人件費")
                        p.personnel = block.Lines[1].Unit_Price;
            }
        }
        return p;
    };
    for (const int type : {0, 1}) {
        SCOPED_TRACE(type == 0 ? "集計タイプ" : "明細タイプ");
        const Parks with = calculated(type, parks(true)), without = calculated(type, parks(false));
        ASSERT_FALSE(std::isnan(with.personnel));
        EXPECT_EQ(with.personnel, without.personnel);
        EXPECT_EQ(with.grand - without.grand, 135'000);
    }
}

// Valkaro's generators, the item counter at `counter` as the generator `slot` begins: an estimate whose items
// before that domain are numbered up to `counter` - 1, as a larger estimate's would be.
valkaro::calc::Generator_Table Counter_At(valkaro::calc::Generator slot, int counter) {
    valkaro::calc::Generator_Table table = test_support::All_Generators();
    table.Set(slot, [own = table.Get(slot), counter](valkaro::Global_Block& g) {
        valkaro::calc::Item_Number(g) = static_cast<std::int16_t>(counter);
        own(g);
    });
    return table;
}

// The item counter runs on through the domains: the 999th item of an estimate is an item like any other, not
// a running cost's unit-price table ("$T999", which is printed apart and totalled nowhere), whatever its
// code's three digits would read; so are items 9990 to 9999. Estimates whose counter reaches them in the
// design (codes of three digits), in site technical work and in water supply (codes of every digit from
// 1000 on): item 999 is coded "$T0999" ("$TT0999" in the detail type), item 9990 "$T9990", and every program
// shows the same table totals and total as for the same estimate numbered from 1, in both types.
TEST(One_Total, TheItemsNumbered999And9990ArePricedAndTotalledAsAnyOther) {
    struct Estimate {
        const char* name;
        const char* project;
        valkaro::calc::Generator slot;
        int counter;  // at the domain's first item
        int number;   // an item of the domain
        const char* code;
    };
    using G = valkaro::calc::Generator;
    const Estimate estimates[] = {
        {"設計の 4 番目の項目が 999", "サンプル測量.ork", G::Sekkei, 996, 999, "$T0999"},
        {"設計の 4 番目の項目が 9990", "サンプル測量.ork", G::Sekkei, 9987, 9990, "$T9990"},
        {"現場技術員が 999", "サンプル現場技術.ork", G::Sekou, 998, 999, "$T0999"},
        {"現場技術員が 9990", "サンプル現場技術.ork", G::Sekou, 9989, 9990, "$T9990"},
        {"水道の 2 番目の項目が 999", "サンプル水道.ork", G::Suido, 998, 999, "$T0999"},
    };
    for (const Estimate& e : estimates) {
        for (const int type : {0, 1}) {
            SCOPED_TRACE(std::string(e.name) + (type == 0 ? " 集計タイプ" : " 明細タイプ"));
            Calculated_Sample sample(e.project, type, {}, Counter_At(e.slot, e.counter));
            const std::string code = type == 0 ? e.code : "$TT" + std::string(e.code).substr(2);
            EXPECT_NE(common::Read_Cp932_File(sample.result)
                          .text.find("\r\n" + code + "\r\n " + std::to_string(e.number) + " \r\n"),
                      std::string::npos)
                << code;
            Calculated_Sample numbered_from_1(e.project, type);
            Expect_Same(numbered_from_1.Editor(), sample.Editor(), "1 から番号を付けた見積");
            Expect_One_Total(sample, type);
        }
    }
}

}  // namespace
