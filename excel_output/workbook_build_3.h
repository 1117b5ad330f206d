// The whole build of the new layout (Workbook_Build_3): the template, the result file with its "$TT"
// items, the summary page and statement on 計算書, the unit-price tables, the closing rows, the cover rows
// above the summary page with their two markers, and the end of the build.
#pragma once

#include "editor/excel/workbook_build.h"
#include "excel_output/statement_12.h"
#include "excel_output/workbook_build_12.h"

namespace brevak {

// The set-up of 計算書: the quantity format of 新代価横 when the header asks for three decimals, 新積算書横
// copied to 計算書, the job title in B5, the first statement page inserted at rows 26-50 and the pointers
// into it (Head_Row 28, Body_Top 30). Throws editor_excel::Build_Error.
void Set_Up_3(editor_excel::Workbook_Builder& builder);

// The cover rows: rows 1-25 of 新表書横 inserted above the summary page, ★業務名 linked to the job title
// (=B30, emptied when it is empty) and ★金額 to the amount before tax (=B35, shown with the yen sign);
// any other ★ marker of those rows is emptied. Throws editor_excel::Build_Error.
void Cover_Rows_3(editor_excel::Workbook_Builder& builder);

// Builds the new layout from state.Result_Path into ctx.book, ctx.program_folder holding the templates.
Build_12_Result Workbook_Build_3(
    editor_excel::Excel_Context& ctx, Brevak_State& state,
    const editor_excel::Template_Copier& find_template = editor_excel::Template_Find);

// The build of the layout state.Excel_Layout names: the new layout's for 3, else that of layouts 1 and 2.
Build_12_Result Layout_Build(editor_excel::Excel_Context& ctx, Brevak_State& state);

}  // namespace brevak
