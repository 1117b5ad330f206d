// Which figures of a table's closing lines keep the calculation's values after an edit, as the estimator is
// told them: a block of each kind the calculation writes.
#include "editor/model/closing_lines.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace editor;

struct Line_Spec {
    const char* name;
    double qty;
    const char* unit;
    const char* remark = "";
};

struct Case {
    const char* what;
    const char* domain;
    const char* row;
    std::vector<Line_Spec> lines;
    std::vector<std::string> figures;
};

const Case Cases[] = {
    {"土質の直接・間接調査費と諸経費",
     "地質業務",
     "諸経費",
     {{"直接・間接調査費", 1, "単"}, {"諸経費", 31.5, "％"}},
     {"諸経費の率"}},
    {"直接人件費の諸経費",
     "下水道業務",
     "諸経費",
     {{"直接人件費", 1, "単"}, {"諸経費", 120, "％"}, {"技術経費", 40, "％"}},
     {"直接人件費"}},
    {"磁気探査の諸経費",
     "磁気探査業務",
     "諸経費",
     {{"直接探査費-設計業務人件費", 1, "単"},
      {"設計業務人件費", 1, "単"},
      {"諸経費１", 120, "％"},
      {"諸経費２", 40.5, "％"},
      {"技術経費", 20, "％"}},
     {"直接探査費-設計業務人件費", "設計業務人件費"}},
    {"入力した金額の一式", "水道業務", "直接経費 印刷製本費", {{"直接経費 印刷製本費", 1, "式"}}, {}},
    {"基準額から求めた一式",
     "地質業務",
     "印刷製本費",
     {{"印刷製本費", 1, "式", "直接調査費(8,619,713)×0.016:上限20万円"}},
     {"印刷製本費"}},
    {"安全費", "測量業務", "安全費", {{"安全費", 1, "式", "28,902,990×2.95％"}}, {"安全費"}},
    {"設計業務の諸経費",
     "設計業務",
     "諸経費",
     {{"直接人件費", 1, "単"}, {"諸経費", 120, "％"}, {"技術経費", 20, "％"}},
     {}},
    {"設計業務の直接経費",
     "設計業務",
     "直接経費",
     {{"直接経費", 1, "単"}, {"電子計算機使用料", 100, "単"}, {"労務費", 1, "単"}},
     {"直接経費", "電子計算機使用料", "労務費"}},
    {"設計業務の直接経費（代価表に合計しない）",
     "設計業務",
     "直接経費",
     {{"直接経費", 0, ""}, {"電子計算機使用料", 1, "式"}, {"労務費", 1, "式"}},
     {"電子計算機使用料", "労務費"}},
};

TEST(ClosingLines, FiguresThatKeepTheCalculationsValues) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.what);
        Estimate_Table table;
        table.Domain_Name = c.domain;
        table.Row_Count = 2;
        table.Rows.resize(3);
        table.Rows[1].Row_Name = "作業";
        table.Rows[1].Item_Count = 1;
        Estimate_Row& row = table.Rows[2];
        row.Row_Name = c.row;
        row.Base_Item_Count = 2;
        row.Base_Items.Resize(2);
        Estimate_Item& block = row.Base_Items[2];
        block.Line_Count = static_cast<std::int32_t>(c.lines.size());
        block.Lines.resize(c.lines.size() + 1);
        for (std::size_t j = 0; j < c.lines.size(); ++j)
            block.Lines[j + 1] = Estimate_Line{
                c.lines[j].name, "", c.lines[j].qty, c.lines[j].unit, 1000, 1000, c.lines[j].remark};
        EXPECT_EQ(Calculation_Figures(table), c.figures);
        EXPECT_EQ(Holds_Calculation_Figures(table, row), !c.figures.empty());
        EXPECT_FALSE(Holds_Calculation_Figures(table, table.Rows[1]));
    }
}

// Technical expenses posted by rank, with blocks of 20 and 40 %: the calculation closes a rank only when it
// comes to more than 0, so an item of 30 % (or of a rate no block can have) is rated by none; the estimator
// is told that those overheads are the calculation's. Rows of the blocks' rates, and rows without a rate,
// are rated and keep nothing.
TEST(ClosingLines, OverheadsOfARateNoRankedBlockHasAreTheCalculations) {
    Estimate_Table table;
    table.Domain_Name = "設計業務";
    table.Row_Count = 3;
    table.Rows.resize(4);
    Estimate_Row& work = table.Rows[1];
    work.Row_Name = "設計作業";
    const double rates[] = {20, 30, 0, 70, 30, 40};
    work.Item_Count = static_cast<std::int32_t>(std::size(rates));
    work.Items.Resize(work.Item_Count);
    for (std::int32_t n = 1; n <= work.Item_Count; ++n) {
        work.Items[n].Line_Count = 1;
        work.Items[n].Lines.resize(2);
        work.Items[n].Value_50 = rates[n - 1];
    }
    for (std::int32_t r = 2; r <= 3; ++r) {
        Estimate_Row& row = table.Rows[static_cast<std::size_t>(r)];
        row.Row_Name = "諸経費";
        row.Base_Item_Count = 1;
        row.Base_Items.Resize(1);
        Estimate_Item& block = row.Base_Items[1];
        block.Line_Count = 3;
        block.Lines = {{},
                       {"直接人件費", "", 1, "単", 0, 0, ""},
                       {"諸経費", "", 120, "％", 0, 0, ""},
                       {"技術経費", "", r == 2 ? 20.0 : 40.0, "％", 0, 0, ""}};
    }
    EXPECT_EQ(Calculation_Figures(table),
              (std::vector<std::string>{"技術経費率 30％の諸経費", "技術経費率 70％の諸経費"}));
    EXPECT_FALSE(Holds_Calculation_Figures(table, work));
    // One block rates every row: nothing is the calculation's.
    table.Row_Count = 2;
    EXPECT_EQ(Calculation_Figures(table), std::vector<std::string>{});
}

}  // namespace
