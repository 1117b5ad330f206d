// The whole build of layouts 1 and 2 (Workbook_Build_12): the template, the result file, the
// statement, the unit-price tables, the closing rows and the cover, and the end of the build.
#pragma once

#include <functional>
#include <string>

#include "editor/excel/workbook_build.h"
#include "editor/model/estimate_reader.h"
#include "excel_output/brevak_state.h"
#include "excel_output/statement_12.h"

namespace brevak {

enum class Build_Outcome {
    Built,       // the workbook is in ctx.book; the window shows its buttons
    Failed,      // the failure was shown (Excel_Error_Report); ctx.book is empty
    Read_Error,  // the result file could not be read: the caller shows `read` and ends the program
};

struct Build_12_Result {
    Build_Outcome outcome = Build_Outcome::Failed;
    editor::Read_Report read;
    // What the user is told after a build that went through: front-page summary lines left out. Empty when
    // there is nothing to tell.
    std::string notice;
};

inline constexpr const char* Off_Front_Page_Message =
    "総括表に載せきれない表があります（総額には含まれています）: ";

// The end of a build that went through: pointer back, the completion text, the three buttons instead of
// the progress bar.
void Build_Finish(editor_excel::Excel_Context& ctx);

// The frame every layout's build runs in: the window shown with its progress, the template found with
// `find_template` (Template_Find: the workbook is built aside, in memory, and "brevak.xls" is not touched),
// the result file read with `read` (a file that ends inside a record is a read error: no workbook is built
// from part of an estimate; with state.Handed_Result, only the file of that version is read), the template
// opened at the tax rate in force (editor_excel::Read_Template), then `body` on the builder, the front-page
// notice, and Build_Finish. A failure anywhere ends through Excel_Error_Report; a read error is handed back
// to the caller.
using Result_Reader = std::function<editor::Read_Report(const std::string&, editor::Estimate_Model&,
                                                        const common::File_Version*)>;
using Build_Body = std::function<void(editor_excel::Workbook_Builder&, Build_12_Result&)>;
Build_12_Result Build_Frame(editor_excel::Excel_Context& ctx, Brevak_State& state,
                            const editor_excel::Template_Copier& find_template, const Result_Reader& read,
                            const Build_Body& body);

// Summary lines the front page left out: the total cell (row, col) adds the amount column of every
// table's name line instead, and the notice names the tables.
void Off_Front_Page_Note(editor_excel::Workbook_Builder& builder, const Statement_Result& statement, int row,
                         int col, const Statement_Columns& columns, Build_12_Result& result);

// Builds layout state.Excel_Layout (1 or 2) from state.Result_Path into ctx.book, ctx.program_folder
// holding the templates.
Build_12_Result Workbook_Build_12(
    editor_excel::Excel_Context& ctx, Brevak_State& state,
    const editor_excel::Template_Copier& find_template = editor_excel::Template_Find);

}  // namespace brevak
