/*
 * Finishes the 計算書 sheet once its rows are written, then fills the cover. The row numbers kept in
 * Statement_Result say where each heading, total and overhead line stands, with 0 for a row that
 * is absent. Headings and totals are written as formulas, so they follow later edits to the cells
 * they refer to.
 */
#include "excel_output/closing_12.h"

#include <string_view>

#include "common/numbers.h"
#include "editor/model/overhead_rate.h"

namespace brevak {

namespace {

using editor_excel::Check;
using editor_excel::Sheet_Row;

std::string Number(long long n) {
    return std::to_string(n);
}

}  // namespace

void Closing_Rows_Write(editor_excel::Workbook_Builder& builder, const Statement_Result& statement,
                        const Statement_Columns& c) {
    editor_excel::Excel_Context& ctx = builder.ctx;
    editor::Estimate_Model& model = builder.model;
    workbook::Sheet& sheet = builder.Statement();
    const std::string E = Column_Letter(c.qty), F = Column_Letter(c.price), G = Column_Letter(c.amount);
    // The same index picks a table and its heading row, so the loop stops at the shorter list; it
    // starts at 1 because table 0 is the scratch table.
    const std::size_t last = std::min(model.Estimate_Tables.size(), statement.Heading_Rows.size());
    for (std::size_t t = 1; t < last; ++t) {
        const int heading = statement.Heading_Rows[t];
        if (t == 1) {
            const int O = statement.Overhead_Row[1];
            if (O == 0) continue;
            // The 合　計 line; a page may have turned between it and the overhead line.
            const int S_row = statement.Grand_Total_Row != 0 ? statement.Grand_Total_Row : O - 1;
            // The base is read back from the sheet, so the 合計 amount must already stand there.
            const double base = sheet.Get_Value(S_row, c.amount).number;
            const double given = common::Val(model.Head_Blocks[1].Amount_Text);
            editor::Overhead_Result overhead = editor::Survey_Overhead(given, base);
            if (!overhead.ok) {
                // A rounded total over a 合計 of 0: no rate to work out; the overhead is the total itself.
                overhead.rate = 0;
                overhead.amount = given;
            }
            model.Head_Blocks[1].Overhead_Rate = overhead.rate;
            // With a rounded total given, the amount is a fixed number and the rate only shows how
            // it came about. Without one, the amount is a formula on the rate cell: base 1,000,000
            // at 12.5 gives 125,000, and editing the rate changes it.
            if (given != 0) {
                Check(sheet.Add_Comment(O, c.qty, Rounded_Total_Comment));
                Check(sheet.Set_Number(O, c.amount, overhead.amount));
            } else {
                Check(sheet.Add_Comment(O, c.qty, Rate_Table_Comment));
                Check(sheet.Set_Formula(O, c.amount,
                                        "=RoundDown($" + E + Number(O) + "*" + F + Number(O) + "/100 ,0)"));
            }
            // The price cell refers to the 合計 amount, which makes it the base that the overhead
            // formula multiplies.
            Check(sheet.Set_Formula(O, c.price, "=" + G + Number(S_row)));
            Check(sheet.Set_Number_Format(workbook::Range{O, c.qty, O, c.qty}, "###,##0.0"));
            Check(sheet.Set_Number(O, c.qty, overhead.rate));
            Check(sheet.Set_Text(O, c.unit, "％"));
            Check(sheet.Set_Text(O, c.name, "　　　諸経費"));
            const std::string sum = "=+" + G + Number(O) + "+" + G + Number(S_row);
            if (heading != 0) Check(sheet.Set_Formula(heading, c.amount, sum));
            const int total = statement.Total_Rows[1];
            Check(sheet.Set_Text(total, c.label, "工種計"));
            Check(sheet.Set_Formula(total, c.amount, sum));
        } else if (statement.Total_Rows[t] == 0) {
            continue;
        }
        // For table 1 this replaces the sum just set in the heading with a reference to the 工種計
        // row, which holds the same sum.
        if (heading != 0)
            Check(sheet.Set_Formula(heading, c.amount, "=" + G + Number(statement.Total_Rows[t])));
    }
    // First row after the pages in use: 3 pages of 50 rows give 151, and the rows passed on are
    // 151 and 201.
    const long long top = static_cast<long long>(ctx.Page_No) * builder.Page_Len + 1;
    editor_excel::Statement_Rows_Delete(ctx, Sheet_Row(top), Sheet_Row(top + builder.Page_Len));
}

void Cover_Write_12(editor_excel::Excel_Context& ctx, const editor::Estimate_Model& model) {
    editor_excel::Cover_Rows_Copy(ctx, 1, ctx.Excel_Layout == 1 ? 50 : 25);
    const std::string_view name = ctx.Excel_Layout == 1 ? "表書" : "表書横";
    workbook::Sheet& cover = ctx.Sheet_Named(name);
    Check(ctx.book->Activate(name));
    editor_excel::Cover_Markers_Fill(ctx, cover, model.Statement_Head, "=計算書!B5");
}

}  // namespace brevak
