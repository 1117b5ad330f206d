#include "excel_output/workbook_build_12.h"

#include "common/paths.h"
#include "editor/excel/template_rate.h"
#include "excel_output/brevak_reader.h"
#include "excel_output/closing_12.h"
#include "excel_output/statement_12.h"
#include "excel_output/unit_tables_12.h"
#include "platform/workbook/xlsx.h"

namespace brevak {

void Build_Finish(editor_excel::Excel_Context& ctx) {
    if (ctx.window) ctx.window->Busy(false);
    editor_excel::Progress_Show(ctx, 2);
    if (ctx.window) {
        ctx.window->Buttons_Visible(true);
        ctx.window->Progress_Bar(false, ctx.Bar_Value);
    }
}

Build_12_Result Build_Frame(editor_excel::Excel_Context& ctx, Brevak_State& state,
                            const editor_excel::Template_Copier& find_template,
                            const Result_Reader& read_file, const Build_Body& body) {
    Build_12_Result result;
    ctx.texts = &editor_excel::Output_Window_Texts();
    ctx.Excel_Layout = state.Excel_Layout;
    ctx.Separate_Flag.clear();
    if (ctx.window) ctx.window->Form_Visible(true);
    ctx.Bar_Value = 0;
    editor_excel::Progress_Show(ctx, 0);
    if (ctx.window) ctx.window->Busy(true);
    try {
        ctx.book.reset();
        // The workbook is built aside, from the template itself: "brevak.xls" keeps the last workbook until
        // the new one is whole and written in its place (終了).
        const editor_excel::Copy_Result found = find_template(ctx.program_folder);
        if (found.missing) {
            // No template at all: the same message as a template that is not found afterwards.
            editor_excel::Excel_Error_Report(ctx, 1);
            return result;
        }
        // One that is there but cannot be read says why, as every program says it of that file.
        if (!found.ok) throw editor_excel::Build_Error(found.message);
        result.read =
            read_file(state.Result_Path, state.Model, state.Handed_Result ? &*state.Handed_Result : nullptr);
        if (!result.read.ok) {
            if (ctx.window) ctx.window->Busy(false);
            result.outcome = Build_Outcome::Read_Error;
            return result;
        }
        ctx.Progress_Scale = state.Model.Progress_Scale;
        // The template holds the sheets of every layout; a build reaches a few of them.
        editor_excel::Template_Read read =
            editor_excel::Read_Template(found.source, workbook::Sheet_Cells::On_Use);
        if (!read.read.ok())
            throw editor_excel::Build_Error(found.source.filename().string() + ": " + read.read.message);
        ctx.book = std::move(read.read.book);

        editor::Output_Settings settings;  // brevak has no output settings: no adjustment row
        editor_excel::Workbook_Builder builder(ctx, state.Model, settings);
        body(builder, result);
        state.Page_No = ctx.Page_No;
        state.Page_Base = ctx.Page_Base;
        editor_excel::Keep_Printed_Texts_Readable(ctx);
        Build_Finish(ctx);
        result.outcome = Build_Outcome::Built;
        return result;
    } catch (...) {
        editor_excel::Excel_Error_Report(ctx, 0, editor_excel::Failure_Text(std::current_exception()));
        result.outcome = Build_Outcome::Failed;
        return result;
    }
}

void Off_Front_Page_Note(editor_excel::Workbook_Builder& builder, const Statement_Result& statement, int row,
                         int col, const Statement_Columns& columns, Build_12_Result& result) {
    if (statement.Tables_Off_Front_Page.empty()) return;
    // The total cell adds every table's heading line, so the total stays whole.
    const std::string amount = Column_Letter(columns.amount);
    std::string sum = "=";
    for (std::size_t t = 1; t < statement.Heading_Rows.size(); ++t)
        if (statement.Heading_Rows[t] != 0) sum += "+" + amount + std::to_string(statement.Heading_Rows[t]);
    editor_excel::Check(builder.Statement().Set_Formula(row, col, sum));
    std::string tables;
    for (int t : statement.Tables_Off_Front_Page)
        tables += (tables.empty() ? "" : "、") + std::string("第") + std::to_string(t) + "表";
    if (!result.notice.empty()) result.notice += "\n";
    result.notice += Off_Front_Page_Message + tables;
}

Build_12_Result Workbook_Build_12(editor_excel::Excel_Context& ctx, Brevak_State& state,
                                  const editor_excel::Template_Copier& find_template) {
    return Build_Frame(ctx, state, find_template, Estimate_File_Read_Old,
                       [](editor_excel::Workbook_Builder& builder, Build_12_Result& result) {
                           builder.Set_Up();
                           Statement_Result statement = Statement_Write(builder);
                           Unit_Tables_Write(builder, statement);
                           Closing_Rows_Write(builder, statement);
                           Off_Front_Page_Note(builder, statement, 10, 2, Columns_12, result);
                           builder.Statement_Pages_Set();
                           Cover_Write_12(builder.ctx, builder.model);
                       });
}

}  // namespace brevak
