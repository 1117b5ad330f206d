// The workbook window's block, progress and failure procedures, for layouts 1, 2 and 3.
#include "editor/excel/block_operations.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <new>
#include <tuple>

#include "common/file_replace.h"
#include "common/paths.h"
#include "common/regular_file.h"
#include "editor/excel/template_rate.h"
#include "editor/excel/template_sheet_list.h"

namespace editor_excel {

namespace {

std::string Number_Text(long long n) {
    return std::to_string(n);
}

// The item (table, row, item) of the model, or a build failure naming the index that is out of range.
const editor::Estimate_Item& Item_At(const editor::Estimate_Model& model, int table, int row, int item) {
    // Each index is checked before it is used to reach the next level. Upper() is the last valid
    // item index, not a count, so an item equal to it still passes.
    if (table < 0 || table >= static_cast<int>(model.Estimate_Tables.size()))
        throw Build_Error("表の番号が範囲外です: " + Number_Text(table));
    const editor::Estimate_Table& t = model.Estimate_Tables[static_cast<std::size_t>(table)];
    if (row < 0 || row >= static_cast<int>(t.Rows.size()))
        throw Build_Error("工種の番号が範囲外です: " + Number_Text(row));
    const editor::Estimate_Row& r = t.Rows[static_cast<std::size_t>(row)];
    if (item < 0 || item > r.Items.Upper()) throw Build_Error("項目の番号が範囲外です: " + Number_Text(item));
    return r.Items[item];
}

// The one path of the three block inserts: they differ only in the sheet name they pass, and an
// empty name, from a layout that has no such sheet, inserts nothing.
void Insert_From(Excel_Context& ctx, const std::string& sheet, int first, int last, int at) {
    // Rows 1 to 30 inserted at 40 end at 30 + 40 - 1 = 69. The sum is made in long long so that it
    // cannot wrap before the check, and it comes before the empty-name return, so a row off the
    // sheet fails in every layout.
    Sheet_Row(static_cast<long long>(last) + at - first);  // the block's last row must be on the sheet too
    if (sheet.empty()) return;
    if (first < 1 || last < first)
        throw Build_Error("行の範囲が正しくありません: " + Number_Text(first) + ":" + Number_Text(last));
    workbook::Sheet& from = ctx.Sheet_Named(sheet);
    workbook::Sheet& statement = ctx.Statement();
    Check(ctx.book->Insert_Copied_Rows(from, first, last, statement, Sheet_Row(at)));
    // Beside 内訳書 the statement is portrait: a unit-price table's rows, drawn for the landscape page, take
    // its row height, so that a page of them fits its page and leaves none blank behind it.
    if (ctx.Separate() && from.Page().orientation != statement.Page().orientation)
        for (int r = 0; r <= last - first; ++r)
            Check(statement.Set_Row_Height(Sheet_Row(static_cast<long long>(at) + r), statement.Default_Row_Height()));
}

}  // namespace

// Turns the workbook layer's returned status into the exception that ends a build, so that a step
// cannot go on after a failed write.
void Check(const workbook::Status& status) {
    if (!status.ok) throw Build_Error(status.message);
}

// Rethrows the failure to sort it by type. The specific types must be caught before
// std::exception, their common base, or their own texts would be lost. A null pointer and an
// exception of a foreign type both fall through to the plain sentence at the end.
std::string Failure_Text(std::exception_ptr failure) {
    try {
        if (failure) std::rethrow_exception(failure);
    } catch (const Build_Error& error) {
        return error.what();
    } catch (const std::bad_alloc&) {
        return "メモリが足りないため、計算書を作成できませんでした。";
    } catch (const std::filesystem::filesystem_error& error) {
        // The system's reason in our words, with the file, never the library's text.
        const std::string file = error.path1().empty() ? std::string() : error.path1().string() + "：";
        return "計算書の作成中に予期しないエラーがありました（" + file +
               common::Error_Reason(error.code().value()) + "）。";
    } catch (const std::exception& error) {
        return std::string("計算書の作成中に予期しないエラーがありました（") + error.what() + "）。";
    } catch (...) {
    }
    return "計算書の作成中に予期しないエラーがありました。";
}

// Takes a long long so that callers can add offsets to a row without overflow; the narrowing to
// int is done only once the range is known to hold.
int Sheet_Row(long long row) {
    if (row < 1 || row > workbook::Max_Row)
        throw Build_Error("行番号が 1 から " + Number_Text(workbook::Max_Row) +
                          " の範囲を超えています: " + Number_Text(row));
    return static_cast<int>(row);
}

// Built on the first call and kept until the process ends, so a context may hold a plain pointer
// to it, as Excel_Context::texts does by default.
const Window_Texts& Editor_Window_Texts() {
    static const Window_Texts texts{
        "計算書作成", "計算書作成中､しばらくお待ち下さい!", "計算書作成中【総括－明細－単価：Page ",
        "】集計中",   "計算完了【総括－明細－単価：Page ",  "】"};
    return texts;
}

const Window_Texts& Output_Window_Texts() {
    static const Window_Texts texts{"ＥＸＣＥＬ出力",
                                    "ＥＸＣＥＬデータ作成中､しばらくお待ち下さい!",
                                    "ＥＸＣＥＬデータ【総括－明細－単価：Page ",
                                    "】集計中",
                                    "計算完了【総括－明細－単価：Page ",
                                    "】"};
    return texts;
}

// Fails with a text of its own when no workbook is open, so callers need not test the book first.
// The result is never null.
workbook::Sheet& Excel_Context::Sheet_Named(std::string_view name) {
    if (!book) throw Build_Error("ブックが開かれていません");
    workbook::Sheet* sheet = book->Find_Sheet(name);
    if (!sheet) throw Build_Error("シート「" + std::string(name) + "」がありません");
    return *sheet;
}

workbook::Sheet& Excel_Context::Statement() {
    return Sheet_Named(Statement_Sheet_Name);
}

// Has three outcomes: ok with the source set; a message alone, when a template stands there but
// cannot be read, which ends the search at once; or missing with a message naming the shipped
// file, when neither name leads to anything.
Copy_Result Template_Find(const std::filesystem::path& program_folder) {
    Copy_Result result;
    // Each name is looked up whatever stands there (a link that loops too), and what was found is looked at
    // as reading it would: a template that is there but cannot be read is told, never passed over.
    for (const std::string_view name : {User_Template_Name, Shipped_Template_Name}) {
        const auto found = common::Find_Existing(program_folder / std::string(name));
        if (!found) continue;
        const common::File_Check check = common::Check_Readable_File(*found);
        if (check.standing == common::File_Standing::Missing) continue;  // a link to nothing
        if (!check.Readable()) {
            result.message = check.message;
            return result;
        }
        result.source = *found;
        result.ok = true;
        return result;
    }
    result.missing = true;
    result.message = "テンプレートのファイルがありません: " +
                     (program_folder / std::string(Shipped_Template_Name)).string();
    return result;
}

Copy_Result Template_Copy(const std::filesystem::path& program_folder) {
    Copy_Result result = Template_Find(program_folder);
    if (!result.ok) return result;
    // Up to here ok meant that a template was found; from here it means that the copy was made, so
    // it is cleared until the write has succeeded. The source stays set even when the copy fails.
    result.ok = false;
    // An existing copy is replaced under the name it has, whatever its letter case.
    std::filesystem::path target = common::Resolve_In(program_folder, Template_Copy_Name);
    // Every sheet of the copy carries the rate in force, those the build does not reach too.
    Template_Read read = Read_Template(result.source);
    // The template is written out as a workbook only when it was read and something in it changed.
    // In all other cases, an unreadable one included, the file itself is copied. The two calls
    // return different types, so both are brought to one tuple here.
    const auto [ok, message, notice] = [&] {
        if (read.read.ok() && !read.changes.empty()) {
            workbook::Status written = workbook::Write_Xlsx_File(*read.read.book, target);
            return std::tuple{written.ok, std::move(written.message), std::move(written.notice)};
        }
        common::Write_Result copied = common::Copy_File_Whole(result.source, target);
        return std::tuple{copied.ok, std::move(copied.message), std::move(copied.notice)};
    }();
    // The notice is passed on only for a copy that was made, and the message only for one that
    // failed, so a caller never gets both from this step.
    result.ok = ok;
    if (ok)
        result.notice = notice;
    else
        result.message = message;
    return result;
}

// Only layout 3 looks at the separate flag: the same layout number then stands for a different
// sheet. An unknown layout gives an empty name, which the insert takes as nothing to do.
std::string Page_Block_Sheet(const Excel_Context& ctx) {
    switch (ctx.Excel_Layout) {
        case 1:
            return "内訳";
        case 2:
            return "内訳横";
        case 3:
            return ctx.Separate() ? "内訳縦Ｃ" : "新内訳横";
        default:
            return {};
    }
}

std::string Breakdown_Sheet(const Excel_Context& ctx) {
    switch (ctx.Excel_Layout) {
        case 1:
            return "代価";
        case 2:
            return "代価横";
        case 3:
            // In layout 3 the item type chooses first: "$TT" items have sheets of their own, and
            // the separate flag matters for those alone. Item_Type must therefore be set for the
            // current item before a block is inserted.
            if (ctx.Item_Type == "$TT") return ctx.Separate() ? "明細縦Ｃ" : "新明細横";
            return "新代価横";
        default:
            return {};
    }
}

// Chooses by the same rules as Breakdown_Sheet, among the sheets with Ｐ in their names; a change
// to the cases of one most likely belongs in the other too.
std::string Breakdown_P_Sheet(const Excel_Context& ctx) {
    switch (ctx.Excel_Layout) {
        case 1:
            return "代価Ｐ";
        case 2:
            return "代価Ｐ横";
        case 3:
            if (ctx.Item_Type == "$TT") return ctx.Separate() ? "明細Ｐ縦Ｃ" : "新明細Ｐ横";
            return "新代価Ｐ横";
        default:
            return {};
    }
}

// Layout 3 falls to the default and gets an empty name, which makes Cover_Rows_Copy return before
// it checks any row.
std::string Cover_Rows_Sheet(const Excel_Context& ctx) {
    switch (ctx.Excel_Layout) {
        case 1:
            return "表書";
        case 2:
            return "表書横";
        default:
            return {};
    }
}

void Page_Block_Insert(Excel_Context& ctx, int first, int last, int at) {
    Insert_From(ctx, Page_Block_Sheet(ctx), first, last, at);
}

void Breakdown_Block_Insert(Excel_Context& ctx, int first, int last, int at) {
    Insert_From(ctx, Breakdown_Sheet(ctx), first, last, at);
}

void Breakdown_P_Block_Insert(Excel_Context& ctx, int first, int last, int at) {
    Insert_From(ctx, Breakdown_P_Sheet(ctx), first, last, at);
}

// Changes nothing in the workbook: the calls are made for the failures they raise, on a row off
// the sheet or a missing cover sheet, and their results are dropped.
void Cover_Rows_Copy(Excel_Context& ctx, int first, int last) {
    std::string sheet = Cover_Rows_Sheet(ctx);
    if (sheet.empty()) return;
    Sheet_Row(first);
    Sheet_Row(last);
    ctx.Sheet_Named(sheet);
}

void Rows_Delete(Excel_Context& ctx, int first, int last) {
    // The book is tested first because the call goes through its pointer; a missing book becomes a
    // failed status and reaches the caller as the same kind of Build_Error as a failed deletion.
    Check(ctx.book ? ctx.book->Delete_Rows(ctx.Statement(), Sheet_Row(first), Sheet_Row(last))
                   : workbook::Status::Fail("ブックが開かれていません"));
}

// Formats the whole price column of the template sheet, not of the statement, so it has to run
// before the blocks are inserted if the copied rows are to show it. The price is in column 5 in
// layouts 1 and 2, and in column 8 in layout 3.
void Price_Format_Set(Excel_Context& ctx, int flag) {
    if (flag != 1) return;
    const char* format = "###,##0.000 ";
    switch (ctx.Excel_Layout) {
        case 1:
            Check(ctx.Sheet_Named("代価").Set_Column_Number_Format(5, format));
            break;
        case 2:
            Check(ctx.Sheet_Named("代価横").Set_Column_Number_Format(5, format));
            break;
        case 3:
            Check(ctx.Sheet_Named("新代価横").Set_Column_Number_Format(8, format));
            break;
        default:
            break;
    }
}

// The levels are not ordered by size. Level 1 does what 0 does and also clears the total; level 3
// does what 2 does and also clears the kind and column terms. Only 2 and 3 reset the previous-name
// fields, and 2 leaves Kind_Terms standing. Other levels change nothing.
void Terms_Reset(Excel_Context& ctx, int level) {
    switch (level) {
        case 1:
            ctx.Total_Terms.clear();
            [[fallthrough]];
        case 0:
            ctx.Sum_Terms.clear();
            ctx.Kind_Terms.clear();
            break;
        case 3:
            ctx.Kind_Terms.clear();
            for (std::string& terms : ctx.Column_Terms) terms.clear();
            [[fallthrough]];
        case 2:
            ctx.Prev_Domain = "# ";
            ctx.Prev_Name_Set = 0;
            ctx.Sum_Terms.clear();
            break;
        default:
            break;
    }
}

// Clears everything gathered for the rates in one go, the ranked blocks included, so Rate_Row_Text
// takes no more terms until it is started again for a table.
void Rate_Terms_Clear(Excel_Context& ctx) {
    ctx.Rate_Terms.clear();
    for (std::string& terms : ctx.Rate_Row_Terms) terms.clear();
    ctx.Rate_Row_Text.Clear();
    ctx.Rate_Count = 0;
}

// Keeps terms the same length as ranks.blocks, one empty string for each block. Add and Of_Rank
// index terms by block number without a check and rely on this.
void Rank_Terms::Start(const editor::Estimate_Table& table) {
    ranks = editor::Design_Overhead_Ranks(table);
    terms.assign(ranks.blocks.size(), std::string());
}

// Both lists are emptied together so that they stay the same length; a block number found before
// this call must not be used after it.
void Rank_Terms::Clear() {
    ranks.blocks.clear();
    terms.clear();
}

// The block number must come from the table last given to Start, since it is used as an index as
// it stands.
void Rank_Terms::Add(const editor::Design_Post& post, const std::string& term) {
    if (post.block) terms[*post.block] += term;
}

void Rank_Terms::Add_First(const std::string& term) {
    if (!terms.empty()) terms.front() += term;
}

std::string Rank_Terms::Of_Rank(double rank) const {
    const std::optional<std::size_t> block = ranks.Of_Rank(rank);
    return block ? terms[*block] : std::string();
}

// An index out of range fails the build rather than answering "no". The search stops at the first
// rate that is not 0, and a negative rate counts as well.
std::string Item_Rates_Check(const editor::Estimate_Model& model, int table, int row, int item) {
    const editor::Estimate_Item& it = Item_At(model, table, row, item);
    for (std::size_t k = 0; k <= 15; ++k)
        if (it.Corr_Rates(k) != 0) return "ok";
    return "no";
}

// Works out the display without touching the context or a window. The view starts with the old bar
// value, so a level that sets none hands it back unchanged.
Progress_View Progress_Text(const Window_Texts& texts, int level, int page_no, int page_base, int scale,
                            double bar) {
    Progress_View view{{}, bar};
    std::string n = Number_Text(static_cast<long long>(page_base) + page_no);
    switch (level) {
        case 0:
            view.label = texts.start;
            view.bar = 0;
            break;
        case 1:
            view.label = texts.page_before + n + texts.page_after;
            // A result file without item records leaves the scale 0: the bar then stays where it is.
            if (bar < 100 && scale > 0) view.bar = std::min(100.0, 100.0 / scale * page_no * 2);
            break;
        case 2:
            view.label = texts.done_before + n + texts.done_after;
            view.bar = 100;
            break;
        default:
            view.label.clear();
            break;
    }
    return view;
}

void Progress_Show(Excel_Context& ctx, int level) {
    Progress_View view =
        Progress_Text(*ctx.texts, level, ctx.Page_No, ctx.Page_Base, ctx.Progress_Scale, ctx.Bar_Value);
    // A level outside 0 to 2 leaves both the window and the stored bar value as they were.
    if (level < 0 || level > 2) return;
    // Stored before the window is tested, so a build without a window keeps the same progress
    // value, which the next call starts from.
    ctx.Bar_Value = view.bar;
    if (!ctx.window) return;
    if (level == 0) ctx.window->Buttons_Visible(false);
    ctx.window->Progress_Bar(true, view.bar);
    ctx.window->Label_Text(view.label);
}

void Page_Heading_Put(Excel_Context& ctx, const editor::Estimate_Model& model, int page_top, int table,
                      int row, int item, int head_row) {
    // Comes before the layout test, so the progress moves on even for a layout that gets no
    // heading.
    Progress_Show(ctx, 1);
    if (ctx.Excel_Layout < 1 || ctx.Excel_Layout > 3) return;
    const std::string& code = Item_At(model, table, row, item).Type_Code;
    workbook::Sheet& sheet = ctx.Statement();
    // One less than the number in the progress label: with a base of 10 and Page_No 3 the label
    // says 13 and the heading "Page 12".
    std::string page = "Page " + Number_Text(static_cast<long long>(ctx.Page_Base) + ctx.Page_No - 1);
    int top = Sheet_Row(page_top);
    // The row is only checked, and nothing is written to it; a bad one fails the build before any
    // cell of the new page is changed.
    Sheet_Row(head_row);
    int heading = Sheet_Row(static_cast<long long>(page_top) + 1);
    // The continued 単価表 keeps the number its first page took (the first number when none was taken).
    std::string unit_heading = "単価表 " + Number_Text(std::max(1, ctx.Unit_Sheet_No));
    if (ctx.Excel_Layout != 3) {
        Check(sheet.Set_Formula(top, 8, page));
        // Layouts 1 and 2 know a 単価表 by "$T999" alone. Any other code gets its item index as the
        // table number, so item 5 is headed "第 5 表".
        if (code != "$T999") {
            Check(sheet.Set_Formula(heading, 1, "第 " + Number_Text(item) + " 表"));
        } else {
            Check(sheet.Set_Formula(heading, 1, unit_heading));
            Check(sheet.Set_Formula(heading, 4, "単　価　表"));
        }
        return;
    }
    Check(sheet.Set_Formula(top, 11, page));
    // Here "$TT999" counts as a 単価表 as well. The other blocks get only their kind in column 6, and
    // column 1 of the heading row is left as the inserted rows have it.
    if (code != "$TT999" && code != "$T999") {
        Check(sheet.Set_Formula(heading, 6, "代　価　表"));
    } else {
        Check(sheet.Set_Formula(heading, 1, unit_heading));
        Check(sheet.Set_Formula(heading, 6, "単　価　表"));
    }
}

// The pointer is restored before the message, so the user does not answer it under an hourglass. A
// code other than 0 or 1 shows no message, and without a window nothing is told, but the workbook
// is discarded in every case.
void Build_Fail(Excel_Context& ctx, int code, const std::string& error_text) {
    if (ctx.window) {
        ctx.window->Busy(false);
        if (code == 0) ctx.window->Message(error_text, ctx.texts->caption, Message_Icon::Critical);
        if (code == 1)
            ctx.window->Message(Missing_File_Message, ctx.texts->caption, Message_Icon::Exclamation);
    }
    ctx.book.reset();
    // The cell position goes with the workbook, so that a later build does not start with one from
    // a book that is gone.
    ctx.Found_Range.reset();
}

// The full bar and the closing label are put up before the window is hidden. The workbook stays in
// the context, unlike after Build_Fail, so the caller can still use it.
void Build_Done(Excel_Context& ctx) {
    if (ctx.window) ctx.window->Busy(false);
    Progress_Show(ctx, 2);
    if (ctx.window) ctx.window->Form_Visible(false);
}

}  // namespace editor_excel
