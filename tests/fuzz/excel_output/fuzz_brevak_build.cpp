// Any bytes as brevak's result file: the readers report or read, and what they read is built in memory in
// layouts 1 and 2 and in the new layout on the shipped template, ending as a workbook or as a build error,
// never a crash.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "common/code_page.h"
#include "editor/excel/workbook_build.h"
#include "excel_output/brevak_reader.h"
#include "excel_output/closing_12.h"
#include "excel_output/statement_12.h"
#include "excel_output/unit_tables_12.h"
#include "excel_output/unit_tables_3.h"
#include "excel_output/workbook_build_3.h"
#include "platform/workbook/xlsx.h"

namespace {

// The template is read from disk on the first call and kept for the life of the process, so later
// inputs cost no file access. A file that cannot be opened gives an empty string, which the entry
// point tests for.
const std::string& Template_Bytes() {
    static const std::string bytes = [] {
        std::ifstream in(BREVAK_TEMPLATE, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const common::Convert_Result text =
        common::Cp932_To_Utf8(std::string_view(reinterpret_cast<const char*>(data), size));
    editor::Estimate_Model model;
    if (Template_Bytes().empty()) return 0;
    {
        // This pass has a model of its own: whatever the reader leaves in it, the older reader
        // below starts from an untouched one.
        editor::Estimate_Model tt;
        if (brevak::Estimate_Text_Read_TT(text.text, "fuzz/orsen_calc.dat", tt).ok) {
            workbook::Read_Result read = workbook::Read_Xlsx_Bytes(Template_Bytes());
            // The template does not come from the fuzzed bytes, so failing to read it is a failure
            // of the setup and traps instead of passing as a refused input.
            if (!read.ok()) __builtin_trap();
            editor_excel::Excel_Context ctx;
            ctx.book = std::move(read.book);
            ctx.Excel_Layout = 3;
            ctx.texts = &editor_excel::Output_Window_Texts();
            ctx.Progress_Scale = tt.Progress_Scale;
            editor::Output_Settings settings;
            // Order matters: the statement's result feeds the unit tables and the closing rows. A
            // Build_Error is an accepted ending; another exception type would escape and stop the
            // fuzzer.
            try {
                editor_excel::Workbook_Builder builder(ctx, tt, settings);
                brevak::Set_Up_3(builder);
                brevak::Statement_Result statement = brevak::Statement_Write_3(builder);
                brevak::Unit_Tables_3 tables(builder, statement);
                tables.Run();
                brevak::Closing_Rows_Write(builder, statement, brevak::Columns_3);
                brevak::Cover_Rows_3(builder);
            } catch (const editor_excel::Build_Error&) {
            }
        }
    }
    // Runs on the same text whether the pass above read it, refused it or ended in a build error.
    const editor::Read_Report report = brevak::Estimate_Text_Read_Old(text.text, "fuzz/orsen_calc.dat", model);
    if (!report.ok) return 0;
    for (int layout : {1, 2}) {
        // Each layout gets a fresh copy and a freshly parsed workbook, so layout 2 never sees what
        // the build of layout 1 changed.
        editor::Estimate_Model copy = model;
        workbook::Read_Result read = workbook::Read_Xlsx_Bytes(Template_Bytes());
        if (!read.ok()) __builtin_trap();
        editor_excel::Excel_Context ctx;
        ctx.book = std::move(read.book);
        ctx.Excel_Layout = layout;
        ctx.texts = &editor_excel::Output_Window_Texts();
        ctx.Progress_Scale = copy.Progress_Scale;
        editor::Output_Settings settings;
        // A Build_Error skips the remaining steps of this layout only; after one in layout 1 the
        // loop still builds layout 2.
        try {
            editor_excel::Workbook_Builder builder(ctx, copy, settings);
            builder.Set_Up();
            brevak::Statement_Result statement = brevak::Statement_Write(builder);
            brevak::Unit_Tables_Write(builder, statement);
            brevak::Closing_Rows_Write(builder, statement);
            brevak::Cover_Write_12(ctx, copy);
        } catch (const editor_excel::Build_Error&) {
        }
    }
    return 0;
}
