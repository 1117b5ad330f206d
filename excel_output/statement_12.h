// The statement sheet 計算書 of layouts 1 and 2: table by table, row by row, the item lines that cite their
// unit-price tables and the lump-sum lines priced in place, with the row subtotals, the table totals and
// the front page's summary lines. The columns come from a map, so that the new layout (E, G … K) runs the
// same pass.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "editor/excel/workbook_build.h"

namespace brevak {

// The statement's columns (1-based).
struct Statement_Columns {
    int table = 1;   // A: the table name
    int name = 2;    // B: row, item and line names
    int label = 3;   // C: 計, 合　計, 工種計
    int unit = 4;    // D
    int qty = 5;     // E
    int price = 6;   // F
    int amount = 7;  // G
    int remark = 8;  // H: remark, table reference and the page label
};
// Layouts 1 and 2.
inline constexpr Statement_Columns Columns_12{};
// The new layout: E the label; G, H, I, J, K.
inline constexpr Statement_Columns Columns_3{1, 2, 5, 7, 8, 9, 10, 11};
// The column letter of a 1-based column (1..26).
std::string Column_Letter(int col);

// What the statement hands on to the unit-price tables and the closing rows.
struct Statement_Result {
    std::array<int, editor_excel::Max_Table_Index + 1> Heading_Rows{}, Total_Rows{}, Overhead_Row{};
    int Grand_Total_Row = 0;  // table 1's 合　計 line, the base of its overhead line
    int Summary_Index = 0;
    // Tables whose summary line would have fallen below the front page (row L) and were not written.
    std::vector<int> Tables_Off_Front_Page;
};

// Runs the statement on a builder whose set-up is done (Page_No 1, the first statement page inserted,
// Head_Row L + 3, Body_Top L + 5). Throws editor_excel::Build_Error when a limit is passed.
Statement_Result Statement_Write(editor_excel::Workbook_Builder& builder,
                                 const Statement_Columns& columns = Columns_12);

// The same pass under the new layout's rules: its columns, a "$TT999" row passed to the unit-price tables
// like "$T999", the summary lines on rows 14-19 above 新積算書横's 小　計, no empty lines after the last
// table, and after it the template's rows below the last page removed (the first unit-price block is the
// unit-price pass's). Head_Row and Body_Top then point into the page after the last.
Statement_Result Statement_Write_3(editor_excel::Workbook_Builder& builder);

// Last row of the new layout's summary lines on the front page.
inline constexpr int Summary_Last_Row_3 = 19;

}  // namespace brevak
