// The unit-price tables of the new layout, appended to 計算書 after the statement: one table per item the
// statement listed, each on a page block of its kind (新明細横 for a "$TT" item with its labour-class heads
// and breakdown lines, 新代価横 for the others; their two-page forms for a long table), with its item
// lines, closing rows, correction rows, corrected total and the link back into its statement line.
#pragma once

#include <string>

#include "editor/excel/workbook_build.h"
#include "excel_output/statement_12.h"

namespace brevak {

// The row estimate of one entry (table t, row r, item i) in the new layout: the rows its table is expected
// to take; above 20 it gets a two-page block.
int Planned_Rows_3(const editor::Estimate_Model& model, int t, int r, int i);

// The state one table hands to the next.
struct Unit_Tables_3_State {
    int Line_No = 0;       // the row written is Body_Top (Base_Row) + Line_No
    int Planned_Rows = 0;  // of the current item
    int Breakdown_Total_Row = 0;
    int Lines_Subtotal_Row = 0;
    int Rate_Row = 0;
    int Corrected_Total_Row = 0;  // an ordinary item's 補正後合計 row, 0 when its total is not corrected
    int Heads_Row = 0;
    int Block_End = 0;         // last row of the blocks in place for the current table
    bool Standing_TT = false;  // the one-page block standing after the last page is a 新明細横 one
};

// The pass; its steps are public so that each can be shown on its own.
class Unit_Tables_3 {
  public:
    Unit_Tables_3(editor_excel::Workbook_Builder& builder, Statement_Result& statement);

    // Every table: the first one-page block after the statement, then each listed entry in order.
    void Run();
    // One entry: block, heading, body, corrections, and the block for the next table. An entry without a
    // table adds nothing.
    void Entry(int t, int r, int i);

    // The body of a "$TT" item (heads, breakdown lines and their total, item lines and their 小　　計) and
    // of any other item (its lines, 小　　計, 合　　計 and per-unit row), from Line_No 0.
    void Breakdown_Body(const editor::Estimate_Row& row, const editor::Estimate_Item& item);
    void Ordinary_Body(const editor::Estimate_Row& row, const editor::Estimate_Item& item);
    // What follows the body: the correction rows of an ordinary item with its statement link, or the
    // correction rows, corrected total, per-unit row and statement link of a "$TT" item.
    void Ordinary_Finish(const editor::Estimate_Row& row, const editor::Estimate_Item& item);
    void Breakdown_Finish(const editor::Estimate_Row& row, const editor::Estimate_Item& item);
    // The steps of a "$TT" item's finish: its correction rows and notes (the second page of a two-page
    // block when the first still has room), the corrected total with its per-unit row and statement
    // link (Value_48 not 0), and pairs 14 and 15.
    void Breakdown_Corrections(const editor::Estimate_Item& item);
    void Corrected_Total(const editor::Estimate_Item& item);
    void Late_Pairs(const editor::Estimate_Item& item);

    // The line advance of a table: at line 20 the page turns and the next line is 26.
    void Advance();
    // A new page of the current table: Page_No + 1, a one-page block where none is in place, the page
    // label and the table's heading.
    void Page_Turn();

    Unit_Tables_3_State& State() { return s_; }
    // The current table (set by Entry; tests set it before calling a step on its own).
    void Current(int t, int r, int i) {
        t_ = t;
        r_ = r;
        i_ = i;
    }

  private:
    int Row();  // Body_Top + Line_No, a page turned first when that row is past the current page
    void Heading(const editor::Estimate_Item& item);
    void Block_Insert(bool two_page, int at);
    void Text(int row, int col, const std::string& text);
    void Num(int row, int col, double value);
    void Formula(int row, int col, const std::string& formula);
    void Format(int row, int col, const std::string& format);
    void Align(int row, int col, workbook::H_Align align);
    double Value(int row, int col);
    void Notes(const editor::Estimate_Item& item, int after);

    editor_excel::Workbook_Builder& b_;
    editor_excel::Excel_Context& ctx_;
    Statement_Result& st_;
    workbook::Sheet& sheet_;
    const int L_;
    Unit_Tables_3_State s_;
    int t_ = 0, r_ = 0, i_ = 0;
};

}  // namespace brevak
