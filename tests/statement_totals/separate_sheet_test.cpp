// The design table on the separate sheet 内訳書 of nimboEdit's workbook, read back cell by cell on estimates
// calculated as an estimator would: every design item once, on the entry rows of a page of the form, with
// its quantity and the amount the statement prints for it; each page's 直接人件費　計 the sum of what the
// page shows (the pages before carried, and on the last the direct expenses the items carry taken off on a
// line of their own); each page headed by the labour classes whose man-days it shows (the detail type); the
// overheads and the one 合　　計 on the last page, those of the statement. The shipped surveying sample,
// whose design items the item counter numbers from 83 on, and that sample made a design of its own of 58
// items over five pages, in either statement type.
#include "support/separate_sheet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "editor/model/item_amount.h"
#include "statement_totals/read_and_build.h"
#include "support/own_estimates.h"
#include "support/program_folder_calc.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using test_support::Separate_Rows;

struct Separate_Estimate {
    const char* name;
    int type;
    std::function<void(valkaro::Global_Block&)> change;
    int items;     // the design items
    int pages;     // of 内訳書
    double total;  // the design table's, when known
    bool carried;  // the items carry direct expenses (without initial setting 12)
};

void PrintTo(const Separate_Estimate& e, std::ostream* out) {
    *out << e.name;
}

const Separate_Estimate Separate_Estimates[] = {
    {"測量サンプル（設計の項目は 83 から）", 0, {}, 58, 5, 850819935, true},
    {"測量サンプル（設計の項目は 83 から）、明細タイプ", 1, {}, 58, 5, 850814107, true},
    {"設計のみ 58 項目", 0, test_support::Design_Only, 58, 5, 0, true},
    {"設計のみ 58 項目、明細タイプ", 1, test_support::Design_Only, 58, 5, 0, true},
    // Setting 12 lists the computer use and the draughtsman apart: the items carry none of it.
    {"設計のみ 58 項目、明細タイプ、初期設定 12", 1,
     [](valkaro::Global_Block& g) {
         test_support::Design_Only(g);
         g.Initial_Settings.Option(12) = 1;
     },
     58, 5, 0, false},
};

// The design table's overhead block (the row 諸経費 whose lines begin with 直接人件費).
const editor::Estimate_Item* Overhead_Block(const editor::Estimate_Table& design) {
    for (int r = 1; r <= design.Row_Count; ++r)
        for (const auto& [o, base] : design.Rows[static_cast<std::size_t>(r)].Base_Items)
            if (editor::Overhead_Block(base) && base.Line_Count >= 3) return &base;
    return nullptr;
}

// The direct expenses the design items carry: the price of the line 直接経費 of the row 直接経費.
double Carried_Expenses(const editor::Estimate_Table& design) {
    double carried = 0;
    for (int r = 1; r <= design.Row_Count; ++r) {
        const editor::Estimate_Row& row = design.Rows[static_cast<std::size_t>(r)];
        if (row.Row_Name != editor::Direct_Expenses_Line) continue;
        for (const auto& [o, base] : row.Base_Items)
            for (int q = 1; q <= base.Line_Count && q < static_cast<int>(base.Lines.size()); ++q)
                if (base.Lines[static_cast<std::size_t>(q)].Name == editor::Direct_Expenses_Line)
                    carried += base.Lines[static_cast<std::size_t>(q)].Unit_Price;
    }
    return carried;
}

class Separate_Sheet : public ::testing::TestWithParam<Separate_Estimate> {};

TEST_P(Separate_Sheet, EveryItemOnItsPageAndTheDesignsTotalOnTheLast) {
    const Separate_Estimate& e = GetParam();
    test_support::Temp_Folder temp;
    const fs::path result =
        test_support::Calculate_In_Program_Copy(temp.Path(), "サンプル測量.ork", e.type, false, e.change);
    editor::Estimate_Model model;
    ASSERT_TRUE(statement_totals::Read_And_Recalculate(result, model));

    statement_totals::Editor_Build workbook(temp.Path(), model, true);
    ASSERT_TRUE(workbook.built) << workbook.Told();
    editor_excel::Excel_Context& ctx = workbook.ctx;

    const editor::Estimate_Table* design = nullptr;
    for (const editor::Estimate_Table& table : model.Estimate_Tables)
        if (table.Domain_Name == editor::Design_Work) design = &table;
    ASSERT_NE(design, nullptr);
    const test_support::Separate_Read read = test_support::Read_Separate_Sheet(ctx.Sheet_Named("内訳書"));
    ASSERT_EQ(read.pages.size(), static_cast<std::size_t>(e.pages));
    EXPECT_EQ(read.strays, std::vector<std::string>{});
    const std::string total = "K" + std::to_string(Separate_Rows::Row(e.pages, Separate_Rows::Total));
    EXPECT_EQ(read.totals, std::vector<std::string>{total});

    // Every design item once, with its quantity and the amount the statement prints for it.
    int items = 0;
    for (int r = 1; r <= design->Row_Count; ++r)
        for (const auto& [n, item] : design->Rows[static_cast<std::size_t>(r)].Items) {
            if (n < 1 || n > design->Rows[static_cast<std::size_t>(r)].Item_Count || item.Line_Count == 0 ||
                item.Has_Breakdown == 1)
                continue;
            ++items;
            const std::string ref = "第 " + std::to_string(n) + " 表参照";
            int found = 0;
            for (const test_support::Separate_Page& page : read.pages)
                for (const test_support::Separate_Entry& entry : page.entries)
                    if (entry.ref == ref) {
                        ++found;
                        EXPECT_EQ(entry.name, "　" + item.Sheet_Title.Str()) << ref;
                        EXPECT_EQ(entry.qty.number, item.Value_16) << ref;
                        EXPECT_EQ(entry.unit, item.Base_Unit.Str()) << ref;
                        EXPECT_EQ(entry.amount.number, item.Item_Amount)
                            << ref << " " << item.Sheet_Title.Str();
                    }
            EXPECT_EQ(found, 1) << ref << " " << item.Sheet_Title.Str();
        }
    EXPECT_EQ(items, e.items);

    // Each page's heading: in the detail type the seven classes whose man-days the entries show, each over
    // its own column with its unit price, those of the design's blocks; in the summary type 「内　　　容」
    // over the seven columns.
    std::vector<std::string> classes;
    std::vector<double> prices;
    if (e.type == 1) {
        const editor::Estimate_Item* detail = nullptr;
        for (int r = 1; r <= design->Row_Count && !detail; ++r)
            for (const auto& [n, item] : design->Rows[static_cast<std::size_t>(r)].Items)
                if (editor::Is_Breakdown_Code(item.Type_Code) && item.Head_Count >= 7) detail = &item;
        ASSERT_NE(detail, nullptr);
        for (std::size_t j = 1; j <= 7; ++j) {
            classes.push_back(detail->Heads.Names(j).Str());
            prices.push_back(detail->Heads.Values(j));
        }
        EXPECT_EQ(classes.front(), "主任技術者");
        EXPECT_EQ(prices.front(), 82700);
    } else {
        classes = {"内　　　　　容", "", "", "", "", "", ""};
        prices.assign(7, 0);
    }
    for (std::size_t p = 0; p < read.pages.size(); ++p) {
        const test_support::Separate_Page& page = read.pages[p];
        SCOPED_TRACE("page " + std::to_string(p + 1));
        EXPECT_EQ(page.heading, classes);
        EXPECT_EQ(page.widest_heading, e.type == 1 ? 1 : 7);
        std::vector<double> shown;
        for (const workbook::Value& price : page.prices) shown.push_back(price.number);
        EXPECT_EQ(shown, prices);
    }

    // Each page's direct personnel cost is the sum of what it shows: its entries and the pages before it
    // carried; the last of its entries takes off the direct expenses the items carry, which the list below
    // shows. None but the last page closes.
    double carried = 0;
    std::vector<const test_support::Separate_Entry*> taken_off;
    for (std::size_t p = 0; p < read.pages.size(); ++p) {
        const test_support::Separate_Page& page = read.pages[p];
        SCOPED_TRACE("page " + std::to_string(p + 1));
        EXPECT_EQ(page.carried_label, p == 0 ? "" : "前頁より繰越");
        EXPECT_EQ(page.carried.number, carried);
        double shown = page.carried.number;
        for (const test_support::Separate_Entry& entry : page.entries) {
            shown += entry.amount.number;
            if (entry.name == "　直接経費控除") taken_off.push_back(&entry);
        }
        EXPECT_EQ(page.labour_total.number, shown);
        carried = page.labour_total.number;
        if (p + 1 == read.pages.size()) break;
        EXPECT_TRUE(page.overheads.Is_Empty());
        EXPECT_TRUE(page.technical.Is_Empty());
        EXPECT_EQ(page.total_label, "");
    }
    ASSERT_EQ(taken_off.size(), e.carried ? 1u : 0u);
    EXPECT_EQ(Carried_Expenses(*design) != 0, e.carried);
    if (e.carried) {
        EXPECT_EQ(taken_off[0]->amount.number, -Carried_Expenses(*design));
        EXPECT_EQ(taken_off[0]->ref, "下記直接経費へ");
        EXPECT_EQ(&read.pages.back().entries.back(), taken_off[0]);
    }

    // The last page closes the design table as the statement does: its 直接人件費 (the items less the
    // direct expenses they carry), 諸経費, 技術経費 and total.
    const test_support::Separate_Page& last = read.pages.back();
    const editor::Estimate_Item* block = Overhead_Block(*design);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(last.labour_total.number, block->Lines[2].Unit_Price);
    EXPECT_EQ(last.overheads.number, block->Lines[2].Amount);
    EXPECT_EQ(last.technical.number, block->Lines[3].Amount);
    EXPECT_EQ(last.total_label, "合　　計");
    EXPECT_EQ(last.total.number, static_cast<double>(design->Total_Flag));
    if (e.total != 0) {
        EXPECT_EQ(last.total.number, e.total);
    }
    workbook::Sheet& statement = ctx.Statement();
    const auto title = statement.Find("別紙　内訳書");
    ASSERT_TRUE(title);
    EXPECT_EQ(statement.Get_Formula(title->row, 10), "=内訳書!" + total);
    EXPECT_EQ(statement.Get_Value(title->row, 10).number, static_cast<double>(design->Total_Flag));
}

INSTANTIATE_TEST_SUITE_P(Estimates, Separate_Sheet, ::testing::ValuesIn(Separate_Estimates),
                         [](const ::testing::TestParamInfo<Separate_Estimate>& info) {
                             return std::to_string(info.index);
                         });

}  // namespace
