// The unit-price tables of layouts 1 and 2, appended to 計算書 after the statement: one table per item the
// statement listed, placed in the upper or lower half of a portrait page or on a page (two for a long one)
// of its own, each linked back into its statement line.
#pragma once

#include <string>

#include "editor/excel/workbook_build.h"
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

// Writes every unit-price table after the statement (Statement_Write must have run on the builder).
// Throws editor_excel::Build_Error when a limit is passed.
Unit_Tables_State Unit_Tables_Write(editor_excel::Workbook_Builder& builder, Statement_Result& statement,
                                    const Statement_Columns& columns = Columns_12);

}  // namespace brevak
