// The breakdown blocks of the estimate workbook, run through the whole build on the shipped template:
// golden cell dumps of unit-price and detail blocks, the headings, the page rule, the statement-line link,
// the limits that end a build, and the workbook's totals against the editor's.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "block_fixture.h"

namespace {

using namespace block_fixture;

// Table 1 with one row holding the given items; the first block starts on row 51 (its line 0 on row 55).
constexpr int First_Block = 51;

// ---- unit-price blocks

TEST(Unit_Block, GroupsSubtotalsTotalAndPerUnitLine) {
    Built b;
    auto& row = Add_Row(Add_Table(b.model, "測量業務"), "基準点測量");
    auto& item = Add_Unit_Item(row, "基準点測量",
                               {{"X", 2, "人", 1000, 2000, "技師", "備考1"},
                                {"X", 3, "％", 5000, 150},
                                {"Y", 1, "式", 0, 12345.6, "一式"}},
                               100, "点", 12);
    item.Content_Count = 1;
    item.Set_Content(0, "平地 ");
    ASSERT_TRUE(b.Run()) << b.Message();
    const int top = First_Block;
    Expect_Golden(Dump(b.Sheet(), top, top + 24), "unit_x_x_y");
    // Block-relative rows 5..13.
    auto at = [&](int rel, int col) { return b.Formula(top + rel - 1, col); };
    EXPECT_EQ(at(5, 1), "X");
    EXPECT_EQ(at(6, 1), "");
    EXPECT_EQ(at(7, 2), "小　　計");
    EXPECT_EQ(at(7, 10), "=+J55+J56");
    EXPECT_EQ(at(8, 2), "");
    EXPECT_EQ(at(9, 1), "Y");
    EXPECT_EQ(at(10, 10), "=+J59");
    EXPECT_EQ(at(12, 2), "合　　計");
    EXPECT_EQ(at(12, 10), "=+J57+J60");
    EXPECT_EQ(at(13, 10), "=ROUNDDOWN(J62/100,0)");
    // 2000 + ROUNDDOWN(3 × 5000 / 100) + 12345 = 14495, per 100: 144.
    EXPECT_EQ(b.Value("J63").number, 144);
    // The statement line: 12 点 at 144.
    EXPECT_EQ(b.Formula("G32"), "点");
    EXPECT_EQ(b.Formula("I32"), "=J63");
    EXPECT_EQ(b.Formula("J32"), "=ROUNDDOWN(H32*I32,0)");
    EXPECT_EQ(b.Value("J32").number, 1728);
}

}  // namespace

#include "editor/model/estimate_reader.h"
#include "editor/model/estimate_recalc.h"

namespace {

using namespace block_fixture;

// The workbook's evaluated title lines and amount before tax are the editor's recalculated totals.
void Expect_Editor_Totals(Built& b, const std::string& what) {
    workbook::Sheet& sheet = b.Sheet();
    int found = 0;
    for (std::size_t t = 1; t < b.model.Estimate_Tables.size(); ++t) {
        const editor::Estimate_Table& table = b.model.Estimate_Tables[t];
        if (table.Row_Count == 0) continue;
        int row = b.Row_Of(table.Domain_Name, 1, 26);
        ASSERT_NE(row, 0) << what << ": " << table.Domain_Name;
        ++found;
        workbook::Value value = sheet.Get_Value(row, 10);
        ASSERT_TRUE(value.Is_Number()) << what << ": " << table.Domain_Name << " " << sheet.Get_Formula(row, 10);
        EXPECT_EQ(value.number, table.Total_Flag) << what << ": " << table.Domain_Name;
    }
    EXPECT_GT(found, 0) << what;
    EXPECT_EQ(b.Value("B10").number, b.model.Grand_Total) << what;
}

TEST(Breakdown_Totals, TheSurveyingSampleAgreesWithTheEditor) {
    Built b;
    editor::Read_Report read = editor::Estimate_File_Read(
        fs::path(VALKARO_FIXTURES_DIR) / "domain_soku_calc" / "sample_detail.dat", b.model);
    ASSERT_TRUE(read.ok) << read.message;
    editor::nimboCalc calc;
    editor::Recalc_Report report = editor::Estimate_Recalc(b.model, calc, 0, "/w/data/orsen_calc.dat");
    ASSERT_TRUE(report.ok) << report.message;
    ASSERT_TRUE(b.Run()) << b.Message();
    Expect_Editor_Totals(b, "sample_detail");
}

}  // namespace
