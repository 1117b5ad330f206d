// The small procedures of the workbook window that every pass of the estimate-workbook builders calls:
// the template copy, the row-block copies into 計算書, row deletion, formula-term resets, the progress
// display, the page heading of a continued breakdown, and the end of a build (done or failed). They are
// written for all three layouts and take the window's texts as parameters, so that nimboEdit's builder
// and brevak drive the same code under their own captions.
#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "editor/model/closing_lines.h"
#include "editor/model/estimate_model.h"
#include "platform/workbook/workbook.h"

namespace editor_excel {

// A failure inside a build: the text the failure message shows. Every step throws it; the build's one
// handler turns it into Build_Fail(0).
struct Build_Error : std::runtime_error {
    explicit Build_Error(const std::string& why) : std::runtime_error(why) {}
};
// Throws Build_Error with the status message when `status` failed.
void Check(const workbook::Status& status);
// The text a failed build shows for the failure in flight (call it inside a catch): a Build_Error's own
// text; a lack of memory or any other failure said in Japanese words of ours (a file system's failure by
// its file and the system's reason), so that no build ends without telling why in words the estimator
// reads.
std::string Failure_Text(std::exception_ptr failure);
// A sheet row of the workbook being built: 1..1,048,576 (the rows a workbook file holds), else the build
// fails naming the row.
int Sheet_Row(long long row);

enum class Message_Icon { Critical, Exclamation, Information };

// The window a build reports to (nimboEdit's frmEXCEL, brevak's output window). Core code only calls it.
class Build_Window {
  public:
    virtual ~Build_Window() = default;
    virtual void Buttons_Visible(bool visible) = 0;             // the three command buttons
    virtual void Progress_Bar(bool visible, double value) = 0;  // 0..100
    virtual void Label_Text(const std::string& text) = 0;       // LblName, repainted at once
    virtual void Busy(bool busy) = 0;                           // hourglass or the default pointer
    virtual void Message(const std::string& text, const std::string& title, Message_Icon icon) = 0;
    virtual void Form_Visible(bool visible) = 0;
    // A question with OK and Cancel: true for OK. A window that cannot ask answers Cancel.
    virtual bool Ask(const std::string& text, const std::string& title) {
        (void)text;
        (void)title;
        return false;
    }
};

// The window's own texts.
struct Window_Texts {
    std::string caption;      // title of the failure messages
    std::string start;        // Progress_Show(0)
    std::string page_before;  // Progress_Show(1): page_before & n & page_after
    std::string page_after;
    std::string done_before;  // Progress_Show(2): done_before & n & done_after
    std::string done_after;
};
// nimboEdit's workbook window "計算書作成".
const Window_Texts& Editor_Window_Texts();
// brevak's output window "ＥＸＣＥＬ出力".
const Window_Texts& Output_Window_Texts();

inline constexpr const char* Missing_File_Message = "指定されたファイルがありません。";

// The formulas being built for the 直接人件費 lines of a design table whose overhead blocks are ranked
// (editor::Design_Ranks), one per block: the statement cells of the rows each block rates, gathered as the
// statement pass writes them, which the block's 直接人件費 line sums. The context keeps them as
// `Rate_Row_Text`: the design items' amounts go into their 直接人件費 line by it, as the statement pass
// writes their lines (a detail item's too, whose block the breakdown pass only links to that line).
struct Rank_Terms {
    editor::Design_Ranks ranks;
    std::vector<std::string> terms;  // per block, such as "+J31+J33-I40"

    // The blocks of the design table `table`, none gathered yet.
    void Start(const editor::Estimate_Table& table);
    void Clear();
    bool Ranked() const { return ranks.Ranked(); }
    // `term` to the block that rates the posted row; nothing when the table has none of its rank.
    void Add(const editor::Design_Post& post, const std::string& term);
    // `term` to the first block (the direct expenses taken off).
    void Add_First(const std::string& term);
    // The terms of the block of rank `rank` (a Rate_Index: the rate / 10): empty when the table has no such
    // block.
    std::string Of_Rank(double rank) const;
};

// What the window holds for the builders: the workbook being built (the original's Excel instance and
// workbook: "set" while `book` is not null), the layout, and the form variables the passes share.
struct Excel_Context {
    Build_Window* window = nullptr;
    const Window_Texts* texts = &Editor_Window_Texts();
    std::filesystem::path program_folder;
    std::unique_ptr<workbook::Workbook> book;  // Excel_Book
    int Excel_Layout = 3;                      // 1 portrait, 2 landscape, 3 the new layout
    std::string Separate_Flag;                 // "F": the design-work table on the separate sheet 内訳書
    std::string Item_Type;                     // first three characters of the current item's type code
    int Page_No = 0;
    int Page_Base = 0;
    int Progress_Scale = 0;
    int Unit_Sheet_No = 0;  // running number of the 単価表 headings; only grows while the window is loaded
    std::string Sum_Terms, Kind_Terms, Total_Terms, Rate_Terms;
    std::array<std::string, 11> Column_Terms{}, Rate_Row_Terms{};
    int Rate_Count = 0;
    Rank_Terms Rate_Row_Text;  // the 直接人件費 lines' formulas, by block (ranked overheads only)
    std::string Prev_Domain = "# ";
    int Prev_Name_Set = 0;
    std::optional<workbook::Cell_Pos> Found_Range;
    double Bar_Value = 0;  // the progress bar's value

    bool Separate() const { return Separate_Flag == "F"; }
    // The sheet 計算書 (the build fails when it is missing).
    workbook::Sheet& Statement();
    // A sheet of the workbook by name (the build fails, naming it, when it is missing).
    workbook::Sheet& Sheet_Named(std::string_view name);
};

// Result of copying the template.
struct Copy_Result {
    bool ok = false;
    std::string message;  // why not, in Japanese, with the file name
    std::filesystem::path source;
    bool missing = false;  // neither template is there: nothing else to tell
    std::string notice;    // of a copy put in place: who can no longer write the "brevak.xls" it replaced
};
// "brevak.go" when the program folder holds it (letter case ignored), else "brevak.org", copied whole onto
// "brevak.xls" in the same folder: byte for byte, or, for a template of another consumption tax rate, as
// Read_Template brings it up (one that does not read as a workbook is copied as it is, and the build that
// opens the copy says why). Neither template file is changed.
Copy_Result Template_Copy(const std::filesystem::path& program_folder);
// The same template found and nothing copied: `source` is the file a build reads its workbook from, so that
// "brevak.xls" is left as it is until the workbook built takes its place whole. Each template is looked at
// by common::Check_Readable_File: a "brevak.go" that is there is the template, and one that cannot be read
// (a folder, a pipe, links that loop, no permission) fails with that check's message rather than being
// passed over for the shipped one; the shipped one is taken only where no "brevak.go" is, and fails the same
// way.
Copy_Result Template_Find(const std::filesystem::path& program_folder);

// Template sheets of the block procedures for the context's layout, separate flag and item type; empty
// where the layout has none.
std::string Page_Block_Sheet(const Excel_Context& ctx);
std::string Breakdown_Sheet(const Excel_Context& ctx);
std::string Breakdown_P_Sheet(const Excel_Context& ctx);
std::string Cover_Rows_Sheet(const Excel_Context& ctx);

// Rows first..last of the page template inserted into 計算書 at rows at..at+last-first, the rows below
// moving down.
void Page_Block_Insert(Excel_Context& ctx, int first, int last, int at);
void Breakdown_Block_Insert(Excel_Context& ctx, int first, int last, int at);
void Breakdown_P_Block_Insert(Excel_Context& ctx, int first, int last, int at);
// Layout 1 or 2: the rows of the cover template copied (the workbook layer keeps no clipboard, so this
// checks the sheet and the rows); layout 3: nothing.
void Cover_Rows_Copy(Excel_Context& ctx, int first, int last);
// Rows first..last of 計算書 deleted.
void Rows_Delete(Excel_Context& ctx, int first, int last);
// flag 1: the unit-price column of the breakdown template formatted "###,##0.000 ".
void Price_Format_Set(Excel_Context& ctx, int flag);

void Terms_Reset(Excel_Context& ctx, int level);
void Rate_Terms_Clear(Excel_Context& ctx);
// "ok" when any of Corr_Rates(0..15) of the item differs from 0, else "no".
std::string Item_Rates_Check(const editor::Estimate_Model& model, int table, int row, int item);

// The label text and bar value Progress_Show(level) gives; `bar` is the value before.
struct Progress_View {
    std::string label;
    double bar = 0;
};
Progress_View Progress_Text(const Window_Texts& texts, int level, int page_no, int page_base, int scale,
                            double bar);
void Progress_Show(Excel_Context& ctx, int level);

// Page number and heading of a new page of a continued breakdown block: "Page n" on the page's first row
// (H in layouts 1 and 2, K in layout 3), and the table heading on the new page's heading row (the row
// below page_top). A continued 単価表 keeps its number; an ordinary block gets its kind ("代　価　表").
// `head_row` is the heading row of the block's first page, which stays as it is.
void Page_Heading_Put(Excel_Context& ctx, const editor::Estimate_Model& model, int page_top, int table,
                      int row, int item, int head_row);

// The end of a failed build: pointer back, code 0 the error text, code 1 "指定されたファイルがありません。",
// both titled with the window's caption; the workbook is discarded.
void Build_Fail(Excel_Context& ctx, int code, const std::string& error_text = {});
// The end of a built workbook: pointer back, Progress_Show(2), the window hidden.
void Build_Done(Excel_Context& ctx);

// brevak carries the same procedures under its own names (its window's texts: Output_Window_Texts; its
// page total is the context's Progress_Scale; Row_Formula, Subtotal_Terms, Table_Formula, Last_Table_Name,
// Line_Written and Column_Formulas are Sum_Terms, Kind_Terms, Total_Terms, Prev_Domain, Prev_Name_Set and
// Column_Terms; the labour fields are the rate fields).
inline void Build_Level_Reset(Excel_Context& ctx, int level) {
    Terms_Reset(ctx, level);
}
inline void Build_Fields_Reset(Excel_Context& ctx) {
    Rate_Terms_Clear(ctx);
}
inline void Statement_Rows_Delete(Excel_Context& ctx, int first, int last) {
    Rows_Delete(ctx, first, last);
}
inline void Page_Heading_Write(Excel_Context& ctx, const editor::Estimate_Model& model, int page_top,
                               int table, int row, int item, int head_row) {
    Page_Heading_Put(ctx, model, page_top, table, row, item, head_row);
}
inline void Excel_Error_Report(Excel_Context& ctx, int mode, const std::string& error_text = {}) {
    Build_Fail(ctx, mode, error_text);
}

}  // namespace editor_excel
