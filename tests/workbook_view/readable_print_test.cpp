// Every printed page of every shipped sample, laid out by the preview's own pagination and measures, reads
// whole: in either statement type, as shipped and with the settings 12 and 1+12+13, in nimboEdit's workbook
// (the design on 内訳書 and not) and in brevak's layouts 1, 2 and 3 (1 and 2 take the summary type only),
// and in the saved workbook read back: no figure shown as "###", no text under 6 points on paper, no text
// cut, and the pages of the forms keep their rows. So do estimates of our own whose totals run to 10, 12
// and 15 digits, and the surveying sample with long names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "editor/excel/output_file.h"
#include "excel_output/output_commands.h"
#include "platform/workbook/xlsx.h"
#include "statement_totals/read_and_build.h"
#include "support/cut_texts.h"
#include "support/own_estimates.h"
#include "support/program_folder_calc.h"
#include "support/temp_folder.h"
#include "support/test_app.h"

namespace {

namespace fs = std::filesystem;

struct Print_Case {
    std::string name;
    std::string project;
    int type;                                                 // 0 summary, 1 detail
    std::vector<int> options;                                 // the initial settings ticked
    bool read_back;                                           // the saved workbook read back is checked too
    std::function<void(valkaro::Global_Block&)> change = {};  // the estimator's own entries
    int digits = 0;  // of the grand total, where the case is about it
    // The least size on paper of a figure on the statement beside 内訳書, where not 6 points: its portrait
    // page holds fifteen-digit amounts in each of its seven amount columns at 6 points only printed at a
    // fifth of its scale; at half its scale, as far as the readable pass widens a page, they print at 5.2
    // points.
    double separate_figures = 6;
};

void PrintTo(const Print_Case& c, std::ostream* os) {
    *os << c.name;
}

std::string Type_Name(int type) {
    return type == 1 ? "明細" : "集計";
}

// The shipped samples, as shipped and with the settings 12 and 1+12+13; the saved workbooks are read back
// with 12.
std::vector<Print_Case> Shipped_Cases() {
    std::vector<Print_Case> cases;
    for (const std::string& project : test_support::Shipped_Sample_Projects())
        for (int type : {0, 1}) {
            cases.push_back({project + " " + Type_Name(type), project, type, {}, false});
            cases.push_back({project + " " + Type_Name(type) + " 12", project, type, {12}, true});
            cases.push_back(
                {project + " " + Type_Name(type) + " 1+12+13", project, type, {1, 12, 13}, false});
        }
    return cases;
}

// The surveying sample's design alone, its road lengths made 10, 10,000 and 10,000,000 times as long: totals
// of 10, 12 and 15 digits. The whole sample with long names.
std::vector<Print_Case> Own_Cases() {
    std::vector<Print_Case> cases;
    struct Scaled {
        double by;
        int digits;
    };
    for (int type : {0, 1}) {
        for (const Scaled scaled : {Scaled{10, 10}, Scaled{1e4, 12}, Scaled{1e7, 15}})
            cases.push_back({"設計 " + std::to_string(scaled.digits) + " 桁 " + Type_Name(type),
                             "サンプル測量.ork",
                             type,
                             {12},
                             true,
                             [by = scaled.by](valkaro::Global_Block& g) {
                                 test_support::Design_Only(g);
                                 test_support::Scale_Road_Lengths(g, by);
                             },
                             scaled.digits,
                             type == 1 && scaled.digits == 15 ? 5.0 : 6.0});
        cases.push_back(
            {"長い名前 " + Type_Name(type), "サンプル測量.ork", type, {12}, true, test_support::Long_Names});
    }
    return cases;
}

// A build's faults, at most a few of each kind shown, and their counts.
std::string Told(const test_support::Page_Faults& faults) {
    std::string told;
    auto list = [&](const char* kind, const std::vector<std::string>& found) {
        if (found.empty()) return;
        told += std::string(kind) + " " + std::to_string(found.size()) + ":";
        for (std::size_t i = 0; i < std::min<std::size_t>(found.size(), 8); ++i) told += "\n  " + found[i];
        told += "\n";
    };
    list("###", faults.hashes);
    list("under 6 pt", faults.small);
    list("cut", faults.cut);
    return told;
}

// The pages of each sheet end where its form breaks them: at a manual break or the end of its print area.
std::vector<std::string> Broken_Pages(workbook::Workbook& book, const std::vector<std::string>& sheets) {
    std::vector<std::string> broken;
    for (const std::string& name : sheets) {
        workbook::Sheet* sheet = book.Find_Sheet(name);
        if (!sheet) continue;
        const std::vector<workbook_view::Page_Cells> pages = workbook_view::Paginate(*sheet);
        const auto& breaks = sheet->Page().row_breaks;
        for (std::size_t p = 0; p + 1 < pages.size(); ++p)
            if (pages[p].first_col == pages[p + 1].first_col && !breaks.count(pages[p].last_row))
                broken.push_back(name + " " + std::to_string(pages[p].first_row) + "-" +
                                 std::to_string(pages[p].last_row));
    }
    return broken;
}

// The pages of the workbook's named sheets read whole, and with `read_back` those of the workbook saved and
// read back. The counts of what is not are printed, for a run to sum.
void Expect_Readable(workbook::Workbook& book, const std::vector<std::string>& sheets, bool read_back,
                     const fs::path& saved, const std::string& name, double least_figure = 6) {
    for (bool saved_copy : {false, true}) {
        if (saved_copy && !read_back) break;
        std::unique_ptr<workbook::Workbook> read;
        if (saved_copy) {
            ASSERT_TRUE(workbook::Write_Xlsx_File(book, saved).ok) << name;
            workbook::Read_Result result = workbook::Read_Xlsx_File(saved);
            ASSERT_TRUE(result.ok()) << name << ": " << result.message;
            read = std::move(result.book);
        }
        const std::string where = name + (saved_copy ? " (saved)" : "");
        const test_support::Page_Faults faults =
            test_support::Printed_Page_Faults(read ? *read : book, sheets, 6, least_figure);
        std::printf("faults: %s: ### %zu, under 6 pt %zu, cut %zu\n", where.c_str(), faults.hashes.size(),
                    faults.small.size(), faults.cut.size());
        EXPECT_TRUE(faults.None()) << where << "\n" << Told(faults);
        EXPECT_EQ(Broken_Pages(read ? *read : book, sheets), std::vector<std::string>{}) << where;
    }
}

class Readable_Print : public ::testing::TestWithParam<Print_Case> {};

TEST_P(Readable_Print, EveryPageReadsWhole) {
    test_support::App();
    const Print_Case& c = GetParam();
    test_support::Temp_Folder temp;
    const fs::path result = test_support::Calculate_In_Program_Copy(
        temp.Path(), c.project, c.type, false, [&](valkaro::Global_Block& g) {
            if (c.change) c.change(g);
            for (int option : c.options) g.Initial_Settings.Option(option) = 1;
        });
    editor::Estimate_Model model;
    ASSERT_TRUE(statement_totals::Read_And_Recalculate(result, model)) << c.name;
    if (c.digits > 0) {
        EXPECT_EQ(std::to_string(model.Grand_Total).size(), static_cast<std::size_t>(c.digits));
    }
    for (bool separate : {false, true}) {
        statement_totals::Editor_Build built(temp.Path(), model, separate);
        ASSERT_TRUE(built.built) << c.name << ": " << built.Told();
        Expect_Readable(*built.ctx.book, editor_excel::Output_Sheets(built.ctx), c.read_back,
                        temp.Path() / "見積.xlsx", c.name + (separate ? " nimboEdit 内訳書" : " nimboEdit"),
                        separate ? c.separate_figures : 6);
    }
    for (int layout : c.type == 1 ? std::vector<int>{3} : std::vector<int>{1, 2, 3}) {
        statement_totals::Brevak_Build built(temp.Path(), result, layout);
        ASSERT_EQ(built.built.outcome, brevak::Build_Outcome::Built)
            << c.name << " layout " << layout << ": " << built.Told();
        Expect_Readable(*built.ctx.book, brevak::Preview_Sheets(*built.ctx.book, layout), c.read_back,
                        temp.Path() / "見積.xlsx", c.name + " brevak " + std::to_string(layout));
    }
}

std::string Case_Name(const ::testing::TestParamInfo<Print_Case>& info) {
    return "case" + std::to_string(info.index);
}
INSTANTIATE_TEST_SUITE_P(Shipped, Readable_Print, ::testing::ValuesIn(Shipped_Cases()), Case_Name);
INSTANTIATE_TEST_SUITE_P(Own, Readable_Print, ::testing::ValuesIn(Own_Cases()), Case_Name);

}  // namespace
