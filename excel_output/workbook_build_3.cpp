/*
 * Builds the layout 3 workbook on one sheet, a copy of 新積算書横, and picks the build for a given
 * layout. Set-up copies the sheet and places the first page and row pointers; the statement,
 * unit-table and closing passes then fill it through the shared builder, and the cover rows go in
 * last. The statement result links the passes: the unit tables, the closing rows and the
 * front-page note all work from it. A step that throws ends the whole build as failed in
 * Build_Frame.
 */
#include "excel_output/workbook_build_3.h"

#include <string>

#include "editor/excel/template_sheet_list.h"
#include "excel_output/brevak_reader.h"
#include "excel_output/closing_12.h"
#include "excel_output/unit_tables_3.h"

namespace brevak {

namespace {

using editor_excel::Check;
using editor_excel::Sheet_Row;

constexpr int Cover_Rows = 25;

}  // namespace

void Set_Up_3(editor_excel::Workbook_Builder& builder) {
    editor_excel::Excel_Context& ctx = builder.ctx;
    // Every table the passes will use must fit the frame's per-table lists.
    for (std::size_t t = editor_excel::Max_Table_Index + 1; t < builder.model.Estimate_Tables.size(); ++t)
        if (builder.model.Estimate_Tables[t].Row_Count != 0) builder.Title_Row(static_cast<int>(t));
    if (builder.model.Head_Blocks[1].Decimals_Option == 1) editor_excel::Price_Format_Set(ctx, 1);
    ctx.Sheet_Named("新内訳横");  // the statement page every new page is copied from
    ctx.Sheet_Named("新積算書横");  // the statement sheet 計算書 is copied from, told by name when missing
    std::string copy;
    Check(ctx.book->Copy_Sheet_After("新積算書横", &copy));
    Check(ctx.book->Rename_Sheet(copy, editor_excel::Statement_Sheet_Name));
    Check(ctx.book->Activate(editor_excel::Statement_Sheet_Name));

    builder.Half = "up";
    ctx.Page_Base = 0;
    builder.Page_Len = 25;
    builder.Page_Stride = 25;
    builder.Block_Rows = 20;
    ctx.Page_No = 1;
    ctx.Item_Type.clear();
    Check(builder.Statement().Set_Formula(5, 2, builder.model.Head_Blocks[1].Title));
    // The block goes in directly below the 25-row summary page, so Head_Row 28 is its third row
    // and Body_Top 30 its fifth.
    editor_excel::Page_Block_Insert(ctx, 1, 25, 26);
    builder.Head_Row = 28;
    builder.Body_Top = 30;
    editor_excel::Build_Level_Reset(ctx, 0);
    builder.Page_Row = 0;
}

void Cover_Rows_3(editor_excel::Workbook_Builder& builder) {
    editor_excel::Excel_Context& ctx = builder.ctx;
    workbook::Sheet& cover = ctx.Sheet_Named("新表書横");
    workbook::Sheet& sheet = builder.Statement();
    Check(ctx.book->Insert_Copied_Rows(cover, 1, Cover_Rows, sheet, 1));
    ctx.Found_Range = sheet.Find("★業務名");
    if (ctx.Found_Range) {
        const workbook::Cell_Pos at = *ctx.Found_Range;
        // The title that Set_Up_3 put in B5 is now in B30, pushed down by the 25 cover rows;
        // likewise B35 below was B10.
        if (!sheet.Get_Formula(30, 2).empty())
            Check(sheet.Set_Formula(at.row, at.col, "=B30"));
        else
            Check(sheet.Set_Text(at.row, at.col, ""));
    }
    ctx.Found_Range = sheet.Find("★金額");
    if (ctx.Found_Range) {
        const workbook::Cell_Pos at = *ctx.Found_Range;
        Check(sheet.Set_Formula(at.row, at.col, "=B35"));
        // The empty section after the semicolon makes a negative amount show as blank.
        Check(sheet.Set_Number_Format(workbook::Range{at.row, at.col, at.row, at.col}, "\\\\#,##0;"));
    }
    // The markers the new layout does not fill are emptied rather than printed.
    for (int row = 1; row <= Cover_Rows; ++row)
        for (int col = 1; col <= 26; ++col) {
            // Markers linked above now hold formulas and are skipped here.
            const workbook::Cell* cell = sheet.Find_Cell(row, col);
            if (cell && !cell->Has_Formula() && cell->value.kind == workbook::Value::Kind::Text &&
                cell->value.text.starts_with("★"))
                Check(sheet.Set_Text(row, col, ""));
        }
    // The pages, the cover's first, each end in a break; the print area runs over all of them.
    const int last = Sheet_Row(static_cast<long long>(ctx.Page_No + 1) * builder.Page_Stride);
    workbook::Page_Setup& page = sheet.Page();
    page.row_breaks.clear();
    for (int row = builder.Page_Stride; row <= last; row += builder.Page_Stride) page.row_breaks.insert(row);
    page.print_area = workbook::Range{1, 1, last, 11};
}

Build_12_Result Workbook_Build_3(editor_excel::Excel_Context& ctx, Brevak_State& state,
                                 const editor_excel::Template_Copier& find_template) {
    return Build_Frame(ctx, state, find_template, Estimate_File_Read_TT,
                       [](editor_excel::Workbook_Builder& builder, Build_12_Result& result) {
                           Set_Up_3(builder);
                           Statement_Result statement = Statement_Write_3(builder);
                           Unit_Tables_3 tables(builder, statement);
                           tables.Run();
                           Closing_Rows_Write(builder, statement, Columns_3);
                           Off_Front_Page_Note(builder, statement, 20, Columns_3.amount, Columns_3, result);
                           // This must stay last: the passes above address unshifted rows, so the
                           // total written at row 20 ends up at row 45.
                           Cover_Rows_3(builder);
                       });
}

Build_12_Result Layout_Build(editor_excel::Excel_Context& ctx, Brevak_State& state) {
    return state.Excel_Layout == 3 ? Workbook_Build_3(ctx, state) : Workbook_Build_12(ctx, state);
}

}  // namespace brevak
