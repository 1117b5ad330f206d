// The workbook builder's set-up, frame, order of passes and end.
#include "editor/excel/workbook_build.h"

#include "common/consumption_tax.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "common/regular_file.h"
#include "editor/excel/output_file.h"
#include "editor/excel/template_rate.h"
#include "editor/excel/template_sheet_list.h"
#include "platform/workbook/number_format.h"
#include "platform/workbook/readable_text.h"
#include "platform/workbook/xlsx.h"

namespace editor_excel {

namespace {

// Builds the estimate workbook from the template: Workbook_Build has the template copied, reads
// it, then drives one Workbook_Builder through set-up, the passes it was given, the page breaks
// and the cover. Excel_Context carries the workbook, the layout and the page count, while the
// builder keeps the page frame (stride, head row, top of the body) that the passes write by.
// Set_Up has to come first, as it makes 計算書 and that frame; the cover comes after the passes, its
// formulas pointing into 計算書. A Build_Error thrown on the way ends in Workbook_Build's catch,
// which reports it and returns false.
std::string Number_Text(long long n) {
    return std::to_string(n);
}

// An address that does not parse stops the build with a Build_Error, so a mistyped constant cannot
// end up as a write to some other cell.
workbook::Range Range_Of(const char* text) {
    auto range = workbook::Parse_Range(text);
    if (!range) throw Build_Error(std::string("範囲が正しくありません: ") + text);
    return *range;
}

// Takes the top left corner of whatever range it is given: "B24" gives row 24, column 2.
workbook::Cell_Pos Pos_Of(const char* text) {
    workbook::Range range = Range_Of(text);
    return {range.first_row, range.first_col};
}

// Labels and formulas both go in through Set_Formula, so callers need not tell them apart.
void Put(workbook::Sheet& sheet, const char* cell, const std::string& value) {
    workbook::Cell_Pos at = Pos_Of(cell);
    Check(sheet.Set_Formula(at.row, at.col, value));
}

// Source and target are on the same sheet; `to` names just the top left corner, the size coming
// from `from`.
void Paste(Excel_Context& ctx, workbook::Sheet& sheet, const char* from, const char* to,
           workbook::Paste_Kind kind) {
    Check(ctx.book->Copy_Range(sheet, Range_Of(from), sheet, Pos_Of(to), kind));
}

// Brings a 新積算書横 without "改め計" (an older template) to the current rows 20-24.
void Old_Template_Fix(Excel_Context& ctx, workbook::Sheet& sheet) {
    // The label anywhere on the sheet marks it as current, so a sheet already brought up is left
    // as it is.
    if (sheet.Find(Adjusted_Total_Label)) return;
    // Has to come before the writes below: row 24 takes the look of row 23, and its label and
    // amount are then replaced.
    Paste(ctx, sheet, "B23:J23", "B24", workbook::Paste_Kind::All);
    Put(sheet, "B20", "小　計");
    Put(sheet, "J20", "=SUM(J14:J19)");
    Put(sheet, "B21", "調整額");
    Put(sheet, "B22", "改め計");
    // From here on the amounts build on J22: with 1,000,000 in J20 and 50,000 in J21 it gives
    // 950,000, which J23 taxes. J24 adds J22 and J23 alone, since J22 already contains the two
    // rows above it.
    Put(sheet, "J22", "=SUM(J20-J21)");
    Put(sheet, "B23", "消費税");
    Put(sheet, "J23", common::Consumption_Tax_Row_Formula("J22"));
    Put(sheet, "B24", "合　計");
    Put(sheet, "J24", "=SUM(J22:J23)");
    Check(sheet.Set_Horizontal_Alignment(Range_Of("B20:B24"), workbook::H_Align::Center));
}

// The print options on the summary rows: rows 11-12 (empty) blank the pairs of rows not printed.
void Print_Options_Apply(Excel_Context& ctx, workbook::Sheet& sheet, const Summary_Printed& printed) {
    using workbook::Paste_Kind;
    // B10 is the amount the cover reads (計算書!B10), so each case points it at the last figure
    // before tax that is printed: J22 with the adjustment, J20 without.
    if (printed.adjustment && printed.tax) {
        Put(sheet, "B10", "=J22");
    } else if (printed.adjustment) {
        Put(sheet, "B10", "=J22");
        Paste(ctx, sheet, "B11:J12", "B23", Paste_Kind::All);
    } else if (printed.tax) {
        Put(sheet, "B10", "=J20");
        // Moves tax and total up two rows into the place of the adjustment. The relative
        // references move along: the tax on J22 becomes one on J20, and SUM(J22:J23) becomes
        // SUM(J20:J21). It must come before the next paste, which blanks the rows it copies from.
        Paste(ctx, sheet, "B23:J24", "B21", Paste_Kind::Formulas);
        Paste(ctx, sheet, "B11:J12", "B23", Paste_Kind::All);
    } else {
        Put(sheet, "B10", "=J20");
        // The blank block is two rows high, so clearing rows 21 to 24 takes two pastes.
        Paste(ctx, sheet, "B11:J12", "B21", Paste_Kind::All);
        Paste(ctx, sheet, "B11:J12", "B23", Paste_Kind::All);
    }
}

std::string Yen_Text(double amount) {
    return "¥" + common::Format_Comma_0(amount);
}

// Copies a template sheet after itself and gives the copy its new name.
void Sheet_Copy_As(Excel_Context& ctx, std::string_view source, std::string_view name) {
    ctx.Sheet_Named(source);
    std::string copy;
    // The workbook picks the copy's name and hands it back for the rename. The template sheet
    // keeps its own name, so Separate_Pages_Ensure can still take pages from 内訳Ｃ afterwards.
    Check(ctx.book->Copy_Sheet_After(source, &copy));
    Check(ctx.book->Rename_Sheet(copy, name));
}

// The separate sheet makes a difference on layout 3 alone; a layout other than 1 to 3 ends the
// build.
std::string Statement_Template(const Excel_Context& ctx) {
    switch (ctx.Excel_Layout) {
        case 1:
            return "積算書";
        case 2:
            return "積算書横";
        case 3:
            return ctx.Separate() ? "積算書Ｃ" : "新積算書横";
        default:
            throw Build_Error("帳票の形式が正しくありません: " + Number_Text(ctx.Excel_Layout));
    }
}

// Returns a reference, so the accessors below serve for reading and writing alike; an index
// outside the array throws before it is touched.
int& Slot(std::array<int, Max_Table_Index + 1>& slots, int table) {
    if (table < 0 || table > Max_Table_Index)
        throw Build_Error("表の番号 " + Number_Text(table) + " は作成できる範囲（1 から " +
                          Number_Text(Max_Table_Index) + "）を超えています");
    return slots[static_cast<std::size_t>(table)];
}

}  // namespace

Workbook_Builder::Workbook_Builder(Excel_Context& context, editor::Estimate_Model& estimate,
                                   const editor::Output_Settings& output)
    : ctx(context), model(estimate), settings(output) {}

int& Workbook_Builder::Title_Row(int table) {
    return Slot(title_row_, table);
}
int& Workbook_Builder::Kind_Total_Row(int table) {
    return Slot(kind_total_row_, table);
}
int& Workbook_Builder::Round_Row(int table) {
    return Slot(round_row_, table);
}

// Adds pages until there are at least `pages`; a smaller number changes nothing. Each new page
// goes in at the first row after the existing ones, row 2 × Page_Rows + 1 when there are two.
void Workbook_Builder::Separate_Pages_Ensure(int pages) {
    workbook::Sheet& detail = ctx.Sheet_Named(Separate_Sheet_Name);
    while (Separate_Pages < pages) {
        // A page of the form as the template has it: its first page, under the pages there are.
        workbook::Sheet& form = ctx.Sheet_Named(Separate_Template_Name);
        Check(ctx.book->Insert_Copied_Rows(
            form, 1, Separate_Form::Page_Rows, detail,
            Sheet_Row(static_cast<long long>(Separate_Pages) * Separate_Form::Page_Rows + 1)));
        Separate_Pages += 1;
    }
}

// Must run before any pass. The loop over the higher table indexes calls Title_Row just for its
// range check: a table with rows that has no slot ends the build before a sheet is changed.
void Workbook_Builder::Set_Up() {
    // Every table index the passes will use must fit the frame's per-table arrays.
    for (std::size_t t = Max_Table_Index + 1; t < model.Estimate_Tables.size(); ++t)
        if (model.Estimate_Tables[t].Row_Count != 0) Title_Row(static_cast<int>(t));

    if (model.Head_Blocks[1].Decimals_Option == 1) Price_Format_Set(ctx, 1);

    if (!ctx.Separate() && ctx.Excel_Layout == 3) {
        // Works on the template sheet before it is copied below, so 計算書 inherits the finished
        // summary rows. The old-template fix goes first because the print options rely on rows 20
        // to 24 being in their current places.
        workbook::Sheet& sheet = ctx.Sheet_Named("新積算書横");
        Old_Template_Fix(ctx, sheet);
        Print_Options_Apply(ctx, sheet, Summary_Rows_Printed(settings));
    }

    Sheet_Copy_As(ctx, Statement_Template(ctx), Statement_Sheet_Name);
    if (ctx.Separate()) {
        Sheet_Copy_As(ctx, Separate_Template_Name, Separate_Sheet_Name);
        // The pages of the form the template holds: its rows, by whole pages.
        const auto& rows = ctx.Sheet_Named(Separate_Sheet_Name).Rows();
        const int last = rows.empty() ? 0 : rows.rbegin()->first;
        // Rounds up, so a page begun counts as a whole one: a last row of 2 × Page_Rows + 1 gives
        // 3 pages, and an empty sheet gives 0.
        Separate_Pages = (last + Separate_Form::Page_Rows - 1) / Separate_Form::Page_Rows;
    }
    Check(ctx.book->Activate(Statement_Sheet_Name));

    ctx.Page_No = 0;
    ctx.Page_Base = 0;
    Page_Stride = (ctx.Excel_Layout == 1 ? 50 : 25) + (ctx.Separate() ? 25 : 0);
    // Stride is the distance from one page top to the next, length the rows of the block put
    // there. Layout 1 has 50 and 50, layouts 2 and 3 have 25 and 25; layout 3 with the separate
    // sheet has 50 and 45, leaving five rows of each page outside the block.
    Page_Len = (ctx.Excel_Layout == 1 ? 50 : 25) + (ctx.Separate() ? 20 : 0);
    Block_Rows = ctx.Separate() ? 40 : 20;
    Row_Map.clear();
    // Page 1 is the summary page that came with the template sheet; the block insertion below
    // counts on this value.
    ctx.Page_No = 1;

    workbook::Sheet& statement = Statement();
    const std::string& title = model.Head_Blocks[1].Title;
    if (!ctx.Separate()) {
        Put(statement, "B5", title);
        // Where 新積算書横 leaves the adjustment out, row 21 is blank or holds the tax formula by now,
        // and a number written here would overwrite it.
        if (settings.Opt_Print_Adjust == 1) Check(statement.Set_Number(21, 10, model.Adjustment));
    } else {
        Put(statement, "B8", title);
        // 積算書Ｃ takes the adjustment whatever the print option says.
        Check(statement.Set_Number(45, 10, model.Adjustment));
    }

    // The first page after the summary page. With a stride of 25 it starts at row 26, its head row
    // is 28 and its body begins at row 30.
    Page_Block_Insert(ctx, 1, Page_Len, Sheet_Row(static_cast<long long>(ctx.Page_No) * Page_Stride + 1));
    Head_Row = Page_Stride + 3;
    Body_Top = Page_Stride + 5;
    Terms_Reset(ctx, 0);
    Page_Row = 0;
}

// For the first table the block is already there from Set_Up, so the page is just counted and
// numbered. Later calls insert a block and move the head and body rows down one stride.
void Workbook_Builder::New_Statement_Page(bool first_table) {
    if (!first_table) {
        Page_Block_Insert(ctx, 1, Page_Len, Sheet_Row(static_cast<long long>(ctx.Page_No) * Page_Stride + 1));
        Head_Row = Sheet_Row(static_cast<long long>(Head_Row) + Page_Stride);
        Body_Top = Sheet_Row(static_cast<long long>(Body_Top) + Page_Stride);
    }
    Page_Row = 0;
    int old_page = ctx.Page_No;
    // Raised after the insertion, which needs the old count. With stride 25 and Page_No 1, the
    // first call gives Page_No 2 and writes "Page 1" at row 26; the second inserts at row 51 and
    // writes "Page 2" there. The printed number is one behind because the summary page is not
    // counted.
    ctx.Page_No += 1;
    int top = Sheet_Row(static_cast<long long>(ctx.Page_No - 1) * Page_Stride + 1);
    Check(Statement().Set_Formula(top, ctx.Excel_Layout == 3 ? 11 : 8,
                                  "Page " + Number_Text(static_cast<long long>(old_page) + ctx.Page_Base)));
}

// Needs the final Page_No, so it runs after the passes. Breaks from the template are dropped;
// three pages of 25 rows get breaks at 25, 50 and 75 and a print area ending at row 75.
void Workbook_Builder::Statement_Pages_Set() {
    workbook::Sheet& statement = Statement();
    int last = Sheet_Row(static_cast<long long>(ctx.Page_No) * Page_Stride);
    workbook::Page_Setup& page = statement.Page();
    page.row_breaks.clear();
    for (int row = Page_Stride; row <= last; row += Page_Stride) page.row_breaks.insert(row);
    page.print_area = workbook::Range{1, 1, last, ctx.Excel_Layout == 3 ? 11 : 8};
}

void Workbook_Builder::Cover_Sheet_Fill() {
    int type = settings.Opt_Cover_Type;
    if (type < 0 || type >= static_cast<int>(Cover_Sheets.size()))
        throw Build_Error("鑑のシートがありません（鑑の種類 " + Number_Text(type) + "）");
    std::string_view source = Cover_Sheets[static_cast<std::size_t>(type)];
    ctx.Sheet_Named(source);
    // Unlike the statement, the cover is the template sheet itself renamed, so its old name is
    // gone from the book afterwards.
    Check(ctx.book->Rename_Sheet(source, Cover_Sheet_Name));
    Check(ctx.book->Activate(Cover_Sheet_Name));
    workbook::Sheet& cover = ctx.Sheet_Named(Cover_Sheet_Name);

    // B8 or B5 is where Set_Up wrote the job title; the two places must change together.
    Cover_Markers_Fill(ctx, cover, model.Statement_Head, ctx.Separate() ? "=計算書!B8" : "=計算書!B5");
}

void Cover_Markers_Fill(Excel_Context& ctx, workbook::Sheet& cover, const editor::Statement_Head_Block& head,
                        const std::string& job_title) {
    // C++ escaping turns the four backslashes into two; in the number format the first makes the
    // second a literal character.
    const std::string_view yen = "\\\\#,##0;";
    const std::string_view era = workbook::Era_Date_Format;
    // The same rounded expression serves the tax and the total, so the two cover figures agree. At
    // a rate of 0.1, an amount of 1,234,567 gives a tax of 123,457 and a total of 1,358,024.
    const std::string tax = "ROUND(計算書!B10 * " + common::Consumption_Tax_Formula_Rate() + ",0)";
    struct Fill {
        std::string_view marker;
        std::string formula;
        std::string_view format;  // empty: the cell keeps its own
    };
    const Fill fills[] = {
        {"★業務名", job_title, {}},       {"★金額", "=計算書!B10", yen},
        {"★位置", head.Location, {}},     {"★工期１", head.Period_From, era},
        {"★工期２", head.Period_To, era}, {"★業務概要", head.Summary, {}},
        {"★提出先", head.Submit_To, {}},  {"★日付", head.Issue_Date, era},
        {"★消費税", "=" + tax, yen},      {"★合計", "=計算書!B10 + " + tax, yen},
    };
    // Compares the number of entries with the marker list, not their spelling.
    static_assert(std::size(fills) == Cover_Markers.size());
    for (const Fill& fill : fills) {
        std::optional<workbook::Cell_Pos> at = cover.Find(fill.marker);
        // A cover may do without a marker: its entry is passed over and the others are still
        // filled.
        if (!at) continue;
        ctx.Found_Range = at;
        Check(cover.Set_Formula(at->row, at->col, fill.formula));
        if (!fill.format.empty())
            Check(cover.Set_Number_Format(workbook::Range{at->row, at->col, at->row, at->col}, fill.format));
    }
}

// The result is {adjustment, tax}. Adjustment 1 with tax 0 gives {true, false}; a pair of values
// not matched here, such as 0 and 0, prints neither.
Summary_Printed Summary_Rows_Printed(const editor::Output_Settings& settings) {
    const int adjust = settings.Opt_Print_Adjust, tax = settings.Opt_Print_Tax;
    if (adjust == 1 && (tax == 0 || tax == 1)) return {true, tax == 1};
    if (adjust == 0 && tax == 1) return {false, true};
    return {false, false};
}

std::string Unprinted_Figures_Notice(const Excel_Context& ctx, const editor::Estimate_Model& model,
                                     const editor::Output_Settings& settings) {
    // 積算書Ｃ of the separate sheet prints every figure, whatever 印字有無 says.
    if (ctx.Separate() || ctx.Excel_Layout != 3) return {};
    const Summary_Printed printed = Summary_Rows_Printed(settings);
    // The figure on the screen, against which the printed one is explained: a total of 1,000,000
    // and an adjustment of 50,000 give 950,000 here, while the sheet prints from 1,000,000.
    const double net = static_cast<double>(model.Grand_Total - model.Adjustment);
    // Without an adjustment 小計 is the screen's 改計, and the cover prints its tax and total whatever the
    // summary page leaves out: every figure printed is the screen's.
    if (printed.adjustment || model.Adjustment == 0) return {};
    std::string notice = "「出力設定」の「印字有無」で「調整額」にチェックがないため、調整額 " +
                         Yen_Text(static_cast<double>(model.Adjustment)) +
                         " は印字されません。\n印字される金額・消費税・合計は、調整前の小計 " +
                         Yen_Text(static_cast<double>(model.Grand_Total)) + " から求めた額です（画面の改計は " +
                         Yen_Text(net) + "）。";
    // Added just to a notice about the adjustment; a tax row left out on its own gives no notice.
    if (!printed.tax)
        notice += "\n「出力設定」の「印字有無」で「消費税」にチェックがないため、計算書の総括に消費税と合計は"
                  "印字されません。";
    return notice;
}

// Names the sheets in the order cover, 内訳書, 計算書. Without a book, 内訳書 is left out rather than
// looked up.
std::vector<std::string> Output_Sheets(const Excel_Context& ctx) {
    std::vector<std::string> sheets{std::string(Cover_Sheet_Name)};
    // 内訳書 is there only for an estimate with design work on it.
    if (ctx.Separate() && ctx.book && ctx.book->Find_Sheet(Separate_Sheet_Name))
        sheets.emplace_back(Separate_Sheet_Name);
    sheets.emplace_back(Statement_Sheet_Name);
    return sheets;
}

void Keep_Printed_Texts_Readable(Excel_Context& ctx) {
    const std::string_view cover = ctx.Excel_Layout == 1   ? "表書"
                                   : ctx.Excel_Layout == 2 ? "表書横"
                                                           : Cover_Sheet_Name;
    // An empty name stands for no separate sheet, and the loop below passes over it.
    const std::string_view separate = ctx.Separate() ? Separate_Sheet_Name : std::string_view();
    for (std::string_view name : {cover, separate, std::string_view(Statement_Sheet_Name)})
        if (workbook::Sheet* sheet = name.empty() ? nullptr : ctx.book->Find_Sheet(name))
            workbook::Keep_Readable(*sheet);
}

bool Workbook_Build(Excel_Context& ctx, editor::Estimate_Model& model,
                    const editor::Output_Settings& settings, const Build_Passes& passes,
                    const Template_Copier& copy) {
    // The window is optional: each use of it in this function is guarded, so a build can run
    // without one.
    if (ctx.window) ctx.window->Form_Visible(true);
    ctx.Progress_Scale = model.Progress_Scale;
    ctx.Bar_Value = 0;
    Progress_Show(ctx, 0);
    if (ctx.window) ctx.window->Busy(true);
    // The copy stands in place whatever the build does after it: who can no longer write it is told once
    // the build has ended, either way, when the pointer waits no more.
    std::string copy_notice;
    // Captures by reference because copy_notice is filled later, inside the try block. With no
    // window or no notice it does nothing, so every way out can call it.
    const auto tell_copy = [&] {
        if (ctx.window && !copy_notice.empty())
            ctx.window->Message(copy_notice, ctx.texts->caption, Message_Icon::Information);
    };
    try {
        // Drops the book of an earlier build, so a failure before the new one is read leaves no
        // stale workbook in the context.
        ctx.book.reset();
        // The template copy goes over "brevak.xls": not while another program has that open, unless the
        // estimator says so.
        const std::filesystem::path working = common::Resolve_In(ctx.program_folder, Template_Copy_Name);
        if (!Replace_Allowed(ctx.window, working))
            throw Build_Error("ブック「" + working.filename().string() +
                              "」がほかのプログラムで開かれているため、作成をやめました。");
        Copy_Result copied = copy(ctx.program_folder);
        if (!copied.ok) throw Build_Error(copied.message);
        copy_notice = std::move(copied.notice);
        std::optional<std::filesystem::path> found = common::Find_Existing(ctx.program_folder / "BREVAK.XLS");
        const common::File_Check copy_file =
            found ? common::Check_Readable_File(*found) : common::File_Check{};
        // A missing copy is reported with its own code and returns without an exception; one that
        // is there but cannot be read goes through the catch with its own message.
        if (copy_file.standing == common::File_Standing::Missing) {
            Build_Fail(ctx, 1);
            tell_copy();
            return false;
        }
        if (!copy_file.Readable()) throw Build_Error(copy_file.message);
        // Set before the template is read, so it stays changed even if the build fails from here
        // on.
        model.Work_Path = found->string();  // the working file of the editor is now the template copy
        // Reading through Read_Template also brings the template's tax rate to the one in force,
        // before any sheet is copied from it.
        Template_Read read = Read_Template(*found);
        if (!read.read.ok()) throw Build_Error(found->filename().string() + ": " + read.read.message);
        ctx.book = std::move(read.read.book);

        Workbook_Builder builder(ctx, model, settings);
        builder.Set_Up();
        // Each pass may be left empty and is then skipped. The closing pass comes last because it
        // works on what the other two have written.
        if (passes.statement) passes.statement(builder);
        if (passes.breakdown) passes.breakdown(builder);
        if (passes.closing) passes.closing(builder);
        long long top = static_cast<long long>(ctx.Page_No) * builder.Page_Stride;
        // Removes what is left below the last page: with three pages of 25 rows, rows 76 to 251.
        Rows_Delete(ctx, Sheet_Row(top + 1), Sheet_Row(top + builder.Page_Stride + 151));
        Cover_Rows_Copy(ctx, 1, 25);
        builder.Statement_Pages_Set();
        builder.Cover_Sheet_Fill();
        // Comes after the passes and the cover fill, so it works on the texts as they will be
        // printed.
        Keep_Printed_Texts_Readable(ctx);
        if (ctx.window) ctx.window->Busy(false);
        tell_copy();  // over the window while it still stands
        // The printed figures that are not the screen's are no surprise to the estimator.
        if (const std::string notice = Unprinted_Figures_Notice(ctx, model, settings);
            ctx.window && !notice.empty())
            ctx.window->Message(notice, ctx.texts->caption, Message_Icon::Information);
        Build_Done(ctx);
        return true;
    } catch (...) {
        // Whatever was thrown is turned into text for the user here and goes no further; callers
        // see just the false.
        Build_Fail(ctx, 0, Failure_Text(std::current_exception()));
        tell_copy();
        return false;
    }
}

}  // namespace editor_excel
