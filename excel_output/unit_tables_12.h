// The unit-price tables of layouts 1 and 2, appended to 計算書 after the statement: one table per item the
// statement listed, placed in the upper or lower half of a portrait page or on a page (two for a long one)
// of its own, each linked back into its statement line.
#pragma once

#include <string>

#include "editor/excel/workbook_build.h"
#include "platform/workbook/workbook.h"
#include "excel_output/statement_12.h"

namespace brevak {

// Where the next table goes: "up", "down" or "all".
struct Unit_Tables_State {
    std::string Placement = "up";
    int Line_No = 0;
    int Planned_Rows = 0;
};

// The row estimate of one entry (table t, row r, item i): the rows its table is expected to take.
int Planned_Rows_Of(const editor::Estimate_Model& model, int t, int r, int i);

// Where the table-line writer puts its rows: each layout's own page rules.
class Table_Line_Cursor {
  public:
    virtual ~Table_Line_Cursor() = default;
    // Before each line and before the 小　　計 of a group the name changes after.
    virtual void Before_Line() = 0;
    // The row the next line or 小　　計 goes on (a page turned first where it must).
    virtual int Row() = 0;
    // After a line, and after a group's 小　　計 (the empty row below it).
    virtual void Line_Done() = 0;
    virtual void Subtotal_Done() = 0;
};

// The lines of one item's unit-price table (table row `row`, the item `item`): the line's name where it
// changes, its 規格 (Spec), unit, quantity, unit price, the amount by unit ("％", "式", "$式", any other)
// and remark; a quantity of 0 empties the unit, quantity, price and amount; where the name changes after a
// line, the group's 小　　計 first. Row_Formula (ctx.Sum_Terms) gathers the lines of the open group; the
// last group's 小　　計 is the caller's. A row numbered 0 writes no line.
void Table_Lines_Write(editor_excel::Excel_Context& ctx, workbook::Sheet& sheet, const Statement_Columns& columns,
                       const editor::Estimate_Row& row, const editor::Estimate_Item& item,
                       Table_Line_Cursor& cursor);
// A group's 小　　計 at the cursor's row: the sum of Row_Formula ("=0" with no terms), added to
// Subtotal_Terms (ctx.Kind_Terms) unless the group is 技術管理費対象額. Returns the row.
int Group_Subtotal_Write(editor_excel::Excel_Context& ctx, workbook::Sheet& sheet, const Statement_Columns& columns,
                         const std::string& group, Table_Line_Cursor& cursor);

// The link of an item's statement line (its Out_Line) to its table's per-unit row u: the unit, the
// quantity (five decimals shown when it has more than two), the unit price "=<amount>u" and the amount.
// With `small_price_format`, a unit price below 1 is shown with its decimals: always without
// `labour_link`; with it, only for an item of a design-work table whose overhead blocks are ranked (the
// statement pass put its amount on the 直接人件費 line of its rank). An item without a statement line is left
// alone.
struct Statement_Link_Rules {
    bool labour_link = true;
    bool small_price_format = false;
};
void Statement_Link_Write(editor_excel::Workbook_Builder& builder, const Statement_Columns& columns, int table,
                          const editor::Estimate_Item& item, int u, Statement_Link_Rules rules = {});

// Writes every unit-price table after the statement (Statement_Write must have run on the builder).
// Throws editor_excel::Build_Error when a limit is passed.
Unit_Tables_State Unit_Tables_Write(editor_excel::Workbook_Builder& builder, Statement_Result& statement,
                                    const Statement_Columns& columns = Columns_12);

}  // namespace brevak
