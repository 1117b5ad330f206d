// The estimate-workbook builder of nimboEdit: the set-up of the workbook from the template copy, the page
// frame that every pass follows, the passes in their order, the removal of the leftover template rows and
// the cover sheet 鑑. The passes that fill 計算書 are given to the builder by the code that owns them.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/excel/block_operations.h"
#include "editor/model/editor_settings.h"
#include "editor/model/estimate_model.h"

namespace editor_excel {

// Per-table arrays of the frame hold the tables 0..10; a higher table index ends the build.
inline constexpr int Max_Table_Index = 10;

// The form of 内訳書: pages of 60 rows, each with its heading in rows 6-8 (C6:I8 「内　　　容」, which the
// detail type splits into its seven classes: the class's name in rows 6-7, its unit price in row 8), room
// for 15 entries of two rows (rows 9-38 of the page), the rows its closing pass fills (the page's first row
// is row 1), and the seven rows of its 直接経費 list.
struct Separate_Form {
    static constexpr int Page_Rows = 60;
    static constexpr int Heading_Top = 6;
    static constexpr int Heading = 8;      // the unit prices of the classes
    static constexpr int First_Entry = 9;  // upper row of the page's first entry
    static constexpr int Entries = 15;
    static constexpr int Classes = 7;         // C to I: the man-days of the classes 1 to 7
    static constexpr int Title = 4;           // C: the job title
    static constexpr int Carried = 39;        // the direct personnel cost of the pages before
    static constexpr int Labour_Total = 40;   // J: 直接人件費　計
    static constexpr int Overheads = 43;      // F: the rate, J: 諸経費
    static constexpr int Technical = 45;      // F: the rate, J: 技術経費
    static constexpr int Expense_Head = 48;   // 直　接　経　費
    static constexpr int First_Expense = 49;  // A: name, K: price
    static constexpr int Expenses = 7;
    static constexpr int Total = 56;  // K: 合　　計
    // Sheet row of `row` of page `page` (from 1).
    static int Row(int page, int row) { return (page - 1) * Page_Rows + row; }
};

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
    // The design table on 内訳書, as the statement pass lays it out: the entry written last has its upper row
    // Detail_Off rows below Detail_Base(), the base row of page Detail_Page (Detail_Off 0: none yet), the
    // last page with entries; the sheet holds Separate_Pages pages of the form. What the table closes with
    // goes on the last page, which only the closing pass knows: the rates of its 諸経費 and 技術経費 and the
    // 直接経費 list. The labour classes of the design's detail blocks (the last written), which head the
    // class columns of every page; none in the summary type.
    int Detail_Off = 0, Detail_Page = 1, Separate_Pages = 0;
    std::optional<double> Separate_Overhead_Rate, Separate_Technical_Rate;
    std::vector<std::pair<std::string, double>> Separate_Expenses;
    struct Class_Head {
        std::string name;
        double price = 0;
    };
    std::vector<Class_Head> Separate_Heads;
    // The base sheet row of the current item block of 内訳書 (row 7 of page Detail_Page): an entry's upper
    // row is Detail_Base() + Detail_Off.
    int Detail_Base() const { return Separate_Form::Row(Detail_Page, Separate_Form::First_Entry - 2); }
    // Row of 内訳書 per (row, item) of the design table: the upper row of the item's entry. Any numbers.
    std::map<std::pair<int, int>, int> Row_Map;

    // Per-table rows (index 0..10; any other index ends the build, naming it).
    int& Title_Row(int table);
    int& Kind_Total_Row(int table);
    int& Round_Row(int table);

    // 内訳書 made to hold `pages` pages of the form: each page it lacks is the template's first page, added
    // under the others (throws Build_Error).
    void Separate_Pages_Ensure(int pages);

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
};

// Makes the template copy "brevak.xls" in a program folder (Template_Copy; tests hand in others).
using Template_Copier = std::function<Copy_Result(const std::filesystem::path&)>;

// Builds the estimate workbook into ctx.book: Progress_Show(0), Template_Copy, the set-up, the passes,
// the final row removal, Cover_Rows_Copy, the cover sheet and Build_Done; the model's Work_Path becomes the
// template copy's path. On failure the window shows the message (Build_Fail) and ctx.book is empty. A copy
// that could not keep who may write the "brevak.xls" it replaced is told as information at the end, built or
// not. Returns whether the workbook was built.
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

// Which rows of the summary page of 新積算書横 a build prints besides 小計, as the output settings' 印字有無
// says: the adjustment's (調整額, 改め計) and the tax's (消費税, 合計); a pair of values the dialog does not
// write prints neither. 金額 on the summary page, and so the cover's, is 改め計 only while the adjustment is
// printed, else 小計.
struct Summary_Printed {
    bool adjustment = false;
    bool tax = false;
};
Summary_Printed Summary_Rows_Printed(const editor::Output_Settings& settings);

// What nimboEdit's build tells the estimator when the workbook prints figures other than those its main
// window shows: an adjustment that is not printed, so that the printed 金額 and the tax and total worked out
// from it (the cover's, the summary page's) are those of 小計, naming the setting of the output settings
// that leaves it out, and the one that leaves the tax off the summary page too. Empty when every figure
// printed is the screen's (no adjustment, or one printed; 積算書Ｃ of the separate sheet prints it always).
std::string Unprinted_Figures_Notice(const Excel_Context& ctx, const editor::Estimate_Model& model,
                                     const editor::Output_Settings& settings);

// The sheets the preview shows and a saved workbook keeps, in order: 鑑, [内訳書,] 計算書.
std::vector<std::string> Output_Sheets(const Excel_Context& ctx);

// Keeps every text of the sheets a build prints readable on paper (workbook::Keep_Readable): the cover of its
// layout (表書 in layout 1, 表書横 in layout 2, 鑑 otherwise), 内訳書 when the design goes there, and 計算書.
void Keep_Printed_Texts_Readable(Excel_Context& ctx);

}  // namespace editor_excel
