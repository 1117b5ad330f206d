// A calculated result file as the programs take it: nimboEdit reads it into its model and recalculates it,
// and builds its workbook of the model; brevak builds a layout of the file. Each build on a window of its own
// that records what it is told; the totals each shows.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "editor/excel/breakdown_blocks.h"
#include "editor/excel/table_lines.h"
#include "editor/excel/workbook_build.h"
#include "editor/model/estimate_recalc.h"
#include "editor/model/nimbo_calc.h"
#include "editor/view/result_file.h"
#include "excel_output/workbook_build_3.h"
#include "support/statement_fixture.h"

namespace statement_totals {

// The result file as nimboEdit reads it into `model` and recalculates it; a failure says which of the two
// failed and why.
[[nodiscard]] inline ::testing::AssertionResult Read_And_Recalculate(const std::filesystem::path& result,
                                                                     editor::Estimate_Model& model) {
    const editor::Statement_Read read = editor::Read_Statement(result, model);
    if (!read.report.ok) return ::testing::AssertionFailure() << "read: " << read.report.detail;
    editor::nimboCalc calc;
    const editor::Recalc_Report report = editor::Estimate_Recalc(model, calc, 0, result.string());
    if (!report.ok) return ::testing::AssertionFailure() << "recalculated: " << report.message;
    return ::testing::AssertionSuccess();
}

// The amounts a program shows: per table (by its domain name, in order) and in all.
struct Totals {
    std::vector<std::pair<std::string, double>> tables;
    double grand = NAN;
};

inline std::string Describe(const Totals& t) {
    std::string text;
    for (const auto& [name, amount] : t.tables)
        text += name + " " + std::to_string(static_cast<long long>(amount)) + "; ";
    return text + "総額 " + std::to_string(static_cast<long long>(t.grand));
}

// The editor's window: each table the workbooks print (one with a row that has items or lines) and the
// grand total, as the model's last recalculation left them.
inline Totals Model_Totals(const editor::Estimate_Model& model) {
    Totals t;
    for (std::size_t k = 1; k < model.Estimate_Tables.size(); ++k) {
        const editor::Estimate_Table& table = model.Estimate_Tables[k];
        bool printed = false;
        for (int r = 1; r <= table.Row_Count; ++r) {
            const editor::Estimate_Row& row = table.Rows[static_cast<std::size_t>(r)];
            printed = printed || row.Item_Count != 0 || row.Base_Item_Count != 0;
        }
        if (printed) t.tables.emplace_back(table.Domain_Name, static_cast<double>(table.Total_Flag));
    }
    t.grand = static_cast<double>(model.Grand_Total);
    return t;
}

// A workbook's amounts as its statement sheet shows them: the summary lines (a name linked to a table's
// title line, "=A<row>", with the table's amount beside it) and the amount beside "金　　額".
inline Totals Statement_Totals(workbook::Sheet& sheet) {
    Totals t;
    for (const auto& [row, cells] : sheet.Rows()) {
        (void)cells;
        const std::string link = sheet.Get_Formula(row, 2);
        if (link.size() > 2 && link.rfind("=A", 0) == 0) {
            const std::string title_row = link.substr(2);
            for (int col = 3; col <= 11; ++col) {
                const std::string amount = sheet.Get_Formula(row, col);
                if (amount == "=J" + title_row || amount == "=G" + title_row) {
                    t.tables.emplace_back(workbook::Value_Text(sheet.Get_Value(row, 2)),
                                          sheet.Get_Value(row, col).number);
                    break;
                }
            }
        }
        if (std::isnan(t.grand) && workbook::Value_Text(sheet.Get_Value(row, 1)) == "金　　額")
            t.grand = sheet.Get_Value(row, 2).number;
    }
    return t;
}

// nimboEdit's workbook of `model` in the new layout, built from the program folder `program_folder`: with
// the design table on the sheet 内訳書 too when `separate`.
struct Editor_Build {
    statement_fixture::Recording_Window window;
    editor_excel::Excel_Context ctx;
    bool built = false;
    Editor_Build(const std::filesystem::path& program_folder, editor::Estimate_Model& model,
                 bool separate = false) {
        ctx.window = &window;
        ctx.program_folder = program_folder;
        ctx.Excel_Layout = 3;
        ctx.Separate_Flag = separate ? "F" : "";
        editor::Output_Settings settings;
        built = editor_excel::Workbook_Build(ctx, model, settings,
                                             editor_excel::Statement_Passes(editor_excel::Breakdown_Pass));
    }
    Editor_Build(const Editor_Build&) = delete;
    Editor_Build& operator=(const Editor_Build&) = delete;
    // The last message the build showed, or nothing.
    std::string Told() const { return window.messages.empty() ? "" : window.messages.back(); }
};

// brevak's layout `layout` of the result file `result`, built from the program folder `program_folder`; the
// file as brevak read it in `state.Model`.
struct Brevak_Build {
    statement_fixture::Recording_Window window;
    editor_excel::Excel_Context ctx;
    brevak::Brevak_State state;
    brevak::Build_12_Result built;
    Brevak_Build(const std::filesystem::path& program_folder, const std::filesystem::path& result,
                 int layout) {
        ctx.window = &window;
        ctx.program_folder = program_folder;
        state.Result_Path = result.string();
        state.Excel_Layout = layout;
        built = brevak::Layout_Build(ctx, state);
    }
    Brevak_Build(const Brevak_Build&) = delete;
    Brevak_Build& operator=(const Brevak_Build&) = delete;
    // The last message the build showed, or nothing.
    std::string Told() const { return window.messages.empty() ? "" : window.messages.back(); }
};

}  // namespace statement_totals
