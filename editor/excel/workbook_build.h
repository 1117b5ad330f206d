// The estimate-workbook builder of nimboEdit: the set-up of the workbook from the template copy, the page
// frame that every pass follows, the passes in their order, the removal of the leftover template rows and
// the cover sheet 鑑. The passes that fill 計算書 are given to the builder by the code that owns them.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "editor/excel/block_operations.h"
#include "editor/model/editor_settings.h"
#include "editor/model/estimate_model.h"

namespace editor_excel {

// Per-table arrays of the frame hold the tables 0..10; a higher table index ends the build.
inline constexpr int Max_Table_Index = 10;
inline constexpr int Row_Map_Size = 101;  // Row_Map (0..100, 0..100)

class Workbook_Builder;

// The passes, run in this order after the set-up; an empty one is passed over.
struct Build_Passes {
    std::function<void(Workbook_Builder&)> statement;  // tables, rows and item lines (and 内訳書)
    std::function<void(Workbook_Builder&)> breakdown;  // one block per item with a breakdown
    std::function<void(Workbook_Builder&)> closing;    // table totals, overhead line, links to 内訳書
};

// The frame of one build: the shared state of the passes and the page rule. Page p (p >= 1) of the body
// begins at row p * Page_Stride + 1; whenever a page is begun Page_No grows by 1 and Head_Row and Body_Top
// grow by Page_Stride, so they always point into the newest page.
class Workbook_Builder {
  public:
    Workbook_Builder(Excel_Context& ctx, editor::Estimate_Model& model,
                     const editor::Output_Settings& settings);

    Excel_Context& ctx;
    editor::Estimate_Model& model;
    const editor::Output_Settings& settings;

    int Page_Stride = 25;
    int Page_Len = 25;
    int Page_Row = 0;
    int Body_Top = 0;
    int Head_Row = 0;
    int Block_Rows = 20;
    std::string Half = "up";
    int Grand_Total_Row = 0;
    int Summary_Line = 0;
    int Second_Block = 0, Detail_Base = 7, Detail_Off = 0, Detail_Page = 1, Expense_Base = 48,
        Expense_Count = 0;

    // Per-table rows (index 0..10; any other index ends the build, naming it).
    int& Title_Row(int table);
    int& Kind_Total_Row(int table);
    int& Round_Row(int table);
    // Row of 内訳書 per (row, item) of the design table (0..100 each).
    int& Row_Map(int row, int item);

    // Whether a line may still go on the current page (Page_Row < Page_Len - 4).
    bool Line_Fits() const { return Page_Row < Page_Len - 4; }
    // Begins a new statement page. For the first table (first_table) the page is the one the set-up
    // inserted and Head_Row and Body_Top already point into it: only its number is written.
    void New_Statement_Page(bool first_table);
    // The sheet 計算書.
    workbook::Sheet& Statement() { return ctx.Statement(); }

    // Set-up steps 4-12 on the template copy (Part of Workbook_Build; throws Build_Error).
    void Set_Up();
    // The cover sheet 鑑 (throws Build_Error).
    void Cover_Sheet_Fill();
    // Breaks after every page of 計算書 and the print area over its pages.
    void Statement_Pages_Set();

  private:
    std::array<int, Max_Table_Index + 1> title_row_{}, kind_total_row_{}, round_row_{};
    std::array<std::array<int, Row_Map_Size>, Row_Map_Size> row_map_{};
};

// Makes the template copy "brevak.xls" in a program folder (Template_Copy; tests hand in others).
using Template_Copier = std::function<Copy_Result(const std::filesystem::path&)>;

// Builds the estimate workbook into ctx.book: Progress_Show(0), Template_Copy, the set-up, the passes,
// the final row removal, Cover_Rows_Copy, the cover sheet and Build_Done; the model's Work_Path becomes the
// template copy's path. On failure the window shows the message (Build_Fail) and ctx.book is empty. Returns
// whether the workbook was built.
bool Workbook_Build(Excel_Context& ctx, editor::Estimate_Model& model,
                    const editor::Output_Settings& settings, const Build_Passes& passes = {},
                    const Template_Copier& copy = Template_Copy);

// The ★ markers of a cover sheet replaced, each at the first cell that holds it (a missing marker is passed
// over): ★業務名 by `job_title` (a formula on 計算書), the amount, tax and total by formulas on 計算書!B10
// shown with the yen sign, the place, summary and addressee by the header's texts, the period and the issue
// date by the header's dates shown in the Japanese era (workbook::Era_Date_Format). nimboEdit's cover and
// brevak's of layouts 1 and 2 (throws Build_Error).
void Cover_Markers_Fill(Excel_Context& ctx, workbook::Sheet& cover, const editor::Statement_Head_Block& head,
                        const std::string& job_title);

// The sheets the preview shows and a saved workbook keeps, in order: 鑑, [内訳書,] 計算書.
std::vector<std::string> Output_Sheets(const Excel_Context& ctx);

}  // namespace editor_excel
