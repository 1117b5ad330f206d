// The end of a layout-1 or layout-2 build: table 1's overhead line (諸経費) by the standard rate or
// back-calculated from the rounded total in the header, the table totals that the headings and the front
// page refer to, the removal of the unused block, and the cover sheet 表書 or 表書横 filled at its ★ markers.
#pragma once

#include "editor/excel/workbook_build.h"
#include "excel_output/statement_12.h"

namespace brevak {

inline constexpr const char* Rounded_Total_Comment = "総計丸め処理逆算にて算出！";
inline constexpr const char* Rate_Table_Comment = "編集する場合には【諸経費率表】を参照下さい！";

// The closing rows of 計算書 (throws editor_excel::Build_Error).
void Closing_Rows_Write(editor_excel::Workbook_Builder& builder, const Statement_Result& statement,
                        const Statement_Columns& columns = Columns_12);

// The cover sheet of the layout: 表書 (1) or 表書横 (2), activated and filled at its markers.
void Cover_Write_12(editor_excel::Excel_Context& ctx, const editor::Estimate_Model& model);

}  // namespace brevak
