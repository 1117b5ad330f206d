// brevak's whole build of layout 1 from a generated result file (template copy, reading, the statement,
// its unit-price tables and closing rows with their row inserts, formulas and values, the cover, and the
// saved copy of 鑑 and 計算書), against libxlsxwriter writing that same final workbook: every cell with its
// value or formula and computed value, its number format, alignment, font, borders and fill, the merges,
// column widths, row heights, comments, print area and page breaks. The peer is handed the final workbook's
// cells ready-made; only its writing is timed. Statements of about 10, 30 and 100 pages; each side runs
// in a child process of its own, in turn.
// The new layout's build the same way, from a detail-form file of "$TT" items.
// The two sides take turns in pairs (each first in every other pair); the figures are medians, the ratio the
// median of the pairs' ratios.
// Targets: at most twice libxlsxwriter's time; the time per page flat from 10 to 100 pages.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bench/support/generated_results.h"
#include "bench/support/pairs.h"
#include "common/cp932_file.h"
#include "common/regular_file.h"
#include "editor/excel/workbook_build.h"
#include "excel_output/output_commands.h"
#include "excel_output/workbook_build_12.h"
#include "excel_output/workbook_build_3.h"
#include "platform/workbook/xlsx.h"

namespace {

namespace fs = std::filesystem;

// Rows of table 1 that give about this many pages of 計算書 (a statement page holds 15 rows' lines, a page
// two unit-price tables).
int Rows_For(int pages) {
    // The product comes first and the division rounds down: 10 pages give 150 / 9 = 16 rows, 30
    // give 50 and 100 give 166. The page count reported later is the one the build arrives at, not
    // this estimate.
    return pages * 15 / 9;
}

// The working folder of one benchmark run, holding the template, the generated result file and
// both sides' saved workbooks. The process id, layout and page count in its name keep runs apart.
// It must outlive every child process of the run, since the children read and write in it.
struct Folder {
    fs::path path;
    Folder(int pages, int layout) {
        path = fs::temp_directory_path() / ("bench_brevak_" + std::to_string(::getpid()) + "_" +
                                            std::to_string(layout) + "_" + std::to_string(pages));
        fs::create_directories(path);
        fs::copy_file(BREVAK_TEMPLATE, path / "brevak.org", fs::copy_options::overwrite_existing);
        // Layout 3 reads the detail form, at two items for every three pages, rounded down: 10
        // pages give 6 items, 30 give 20 and 100 give 66.
        common::Write_Cp932_File(path / "orsen_calc.dat", layout == 3
                                                              ? bench_results::Detail_File(pages * 2 / 3)
                                                              : bench_results::Result_File(Rows_For(pages)));
    }
    ~Folder() {
        // The overload taking an error code does not throw on a file system error, which matters
        // in a destructor: a folder that cannot be removed is simply left behind.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

// Our whole build and save; the pages of 計算書 in `pages`.
bool Build_Ours(const fs::path& folder, int layout, const fs::path& saved, int* pages = nullptr) {
    // Context and state are made anew on each call, so no workbook is carried from one build to
    // the next. False means that the build or the save failed; `pages` is set as soon as the build
    // has succeeded, before the save.
    editor_excel::Excel_Context ctx;
    ctx.program_folder = folder;
    brevak::Brevak_State state;
    state.Result_Path = (folder / "orsen_calc.dat").string();
    state.Excel_Layout = layout;
    const brevak::Build_12_Result built =
        layout == 3 ? brevak::Workbook_Build_3(ctx, state) : brevak::Workbook_Build_12(ctx, state);
    // This has to come before ctx.book is dereferenced below.
    if (built.outcome != brevak::Build_Outcome::Built) return false;
    if (pages) *pages = ctx.Page_No + (layout == 3 ? 1 : 0);  // the new layout's cover page in 計算書
    brevak::Preview_Sheets(*ctx.book, layout);
    return brevak::Copy_Save(*ctx.book, saved).ok;
}

// The final workbook as the peer is given it.
struct Peer_Cell {
    // Row and column count from 1, as in the workbook classes; Build_Peer takes 1 off for
    // libxlsxwriter, which counts from 0. Which of the other fields matter depends on `kind`.
    int row = 0, col = 0;
    enum class Kind { Text, Number, Boolean, Formula_Number, Formula_Text } kind = Kind::Text;
    std::string text;  // text, or the formula
    // The value of a number, a Boolean (0 or not 0) or a formula. In a Text cell it is a marker
    // instead: 0 for real text, -1 for a cell to be written blank.
    double number = 0;
    std::string cached;  // a formula's text result
    // Index into Peer_Book::styles, not into a list of the sheet's own.
    std::uint32_t style = 0;
    std::string comment;
};
// Everything is held by value, so the plan stays valid once the workbook it was read from is gone.
// The pairs in `widths` and `heights` are a column or row number, counted from 1, and its size.
struct Peer_Sheet {
    std::string name;
    std::vector<Peer_Cell> cells;
    std::vector<std::pair<int, double>> widths, heights;
    std::vector<workbook::Range> merges;
    workbook::Page_Setup page;
};
struct Peer_Book {
    std::vector<Peer_Sheet> sheets;
    std::vector<workbook::Style> styles;
};

// Turns our saved file back into plain lists. Reading the file rather than the workbook in memory
// gives the peer what was really saved, and doing it ahead of the timing keeps lookups and formula
// values out of the peer's figure. A file that cannot be read gives a plan without sheets.
Peer_Book Plan_Of(const fs::path& saved) {
    workbook::Read_Result read = workbook::Read_Xlsx_File(saved);
    Peer_Book plan;
    if (!read.ok()) return plan;
    workbook::Workbook& book = *read.book;
    plan.styles = book.Styles();
    for (int s = 0; s < book.Sheet_Count(); ++s) {
        workbook::Sheet& sheet = *book.Sheet_At(s);
        Peer_Sheet out;
        out.name = sheet.Name();
        for (const auto& [col, column] : sheet.Columns())
            out.widths.emplace_back(col, sheet.Column_Width(col));
        for (const auto& [row, data] : sheet.Rows()) {
            // Rows without a height of their own are left out and so get libxlsxwriter's default
            // height.
            if (data.height > 0) out.heights.emplace_back(row, data.height);
            for (const auto& [col, cell] : data.cells) {
                Peer_Cell c;
                c.row = row;
                c.col = col;
                c.style = cell.style;
                c.comment = sheet.Comment(row, col);
                const workbook::Value value = sheet.Get_Value(row, col);
                if (cell.Has_Formula()) {
                    c.text = cell.formula;
                    // Only a text result makes a Formula_Text; a formula with any other kind of
                    // result is passed on with value.number.
                    c.kind = value.kind == workbook::Value::Kind::Text ? Peer_Cell::Kind::Formula_Text
                                                                       : Peer_Cell::Kind::Formula_Number;
                    c.number = value.number;
                    c.cached = value.text;
                } else if (value.kind == workbook::Value::Kind::Text) {
                    c.text = value.text;
                } else if (value.kind == workbook::Value::Kind::Boolean) {
                    c.kind = Peer_Cell::Kind::Boolean;
                    c.number = value.number;
                } else if (value.kind == workbook::Value::Kind::Number) {
                    c.kind = Peer_Cell::Kind::Number;
                    c.number = value.number;
                } else if (c.comment.empty() && cell.style == 0) {
                    // Nothing would show in such a cell: no value, no comment and style 0. A cell
                    // with a comment alone is kept, because the comment is written along with its
                    // cell.
                    continue;
                } else {
                    c.kind = Peer_Cell::Kind::Text;  // a formatted empty cell: written blank
                    // Build_Peer tests for this negative number to tell a blank from text; a cell
                    // with text keeps the default 0.
                    c.number = -1;
                }
                out.cells.push_back(std::move(c));
            }
        }
        out.merges = sheet.Merges();
        out.page = sheet.Page();
        plan.sheets.push_back(std::move(out));
    }
    return plan;
}

// Line kinds without a case of their own come out as no border, the same as a side that has none.
std::uint8_t Border_Of(workbook::Border_Line line) {
    switch (line) {
        case workbook::Border_Line::Thin:
            return LXW_BORDER_THIN;
        case workbook::Border_Line::Medium:
            return LXW_BORDER_MEDIUM;
        case workbook::Border_Line::Dashed:
            return LXW_BORDER_DASHED;
        case workbook::Border_Line::Dotted:
            return LXW_BORDER_DOTTED;
        case workbook::Border_Line::Thick:
            return LXW_BORDER_THICK;
        case workbook::Border_Line::Double:
            return LXW_BORDER_DOUBLE;
        case workbook::Border_Line::Hair:
            return LXW_BORDER_HAIR;
        default:
            return LXW_BORDER_NONE;
    }
}

// Writes the plan with libxlsxwriter in the order cells, merges, page setup for each sheet. The
// formats belong to the workbook and are freed with it, so nothing here releases them.
bool Build_Peer(const Peer_Book& plan, const fs::path& path) {
    lxw_workbook* book = workbook_new(path.string().c_str());
    // One slot for each style, filled when a cell first uses it. Thousands of cells sharing a
    // style thus share one format, and unused styles cost the peer nothing.
    std::vector<lxw_format*> formats(plan.styles.size(), nullptr);
    auto format_of = [&](std::uint32_t index) -> lxw_format* {
        // A null format means default formatting to libxlsxwriter.
        if (index >= formats.size()) return nullptr;
        if (formats[index]) return formats[index];
        const workbook::Style& s = plan.styles[index];
        lxw_format* f = workbook_add_format(book);
        format_set_num_format(f, s.number_format.c_str());
        format_set_font_name(f, s.font.name.c_str());
        format_set_font_size(f, s.font.size);
        if (s.font.bold) format_set_bold(f);
        if (s.font.italic) format_set_italic(f);
        if (s.font.underline) format_set_underline(f, LXW_UNDERLINE_SINGLE);
        // Indexed by the numeric value of h_align, so the entries must stay in the order of that
        // enumeration, and a new alignment there needs an entry here.
        static const std::uint8_t aligns[] = {
            LXW_ALIGN_NONE, LXW_ALIGN_LEFT,    LXW_ALIGN_CENTER,        LXW_ALIGN_RIGHT,
            LXW_ALIGN_FILL, LXW_ALIGN_JUSTIFY, LXW_ALIGN_CENTER_ACROSS, LXW_ALIGN_DISTRIBUTED};
        format_set_align(f, aligns[static_cast<int>(s.h_align)]);
        if (s.wrap) format_set_text_wrap(f);
        if (s.shrink_to_fit) format_set_shrink(f);
        format_set_left(f, Border_Of(s.left));
        format_set_right(f, Border_Of(s.right));
        format_set_top(f, Border_Of(s.top));
        format_set_bottom(f, Border_Of(s.bottom));
        if (s.fill_rgb != workbook::Style::No_Fill) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, s.fill_rgb);
        }
        return formats[index] = f;
    };
    for (const Peer_Sheet& in : plan.sheets) {
        lxw_worksheet* sheet = workbook_add_worksheet(book, in.name.c_str());
        for (const auto& [col, width] : in.widths)
            worksheet_set_column(sheet, static_cast<lxw_col_t>(col - 1), static_cast<lxw_col_t>(col - 1),
                                 width, nullptr);
        for (const auto& [row, height] : in.heights)
            worksheet_set_row(sheet, static_cast<lxw_row_t>(row - 1), height, nullptr);
        for (const Peer_Cell& c : in.cells) {
            const auto r = static_cast<lxw_row_t>(c.row - 1);
            const auto k = static_cast<lxw_col_t>(c.col - 1);
            lxw_format* f = format_of(c.style);
            switch (c.kind) {
                case Peer_Cell::Kind::Text:
                    if (c.number < 0)
                        worksheet_write_blank(sheet, r, k, f);
                    else
                        worksheet_write_string(sheet, r, k, c.text.c_str(), f);
                    break;
                case Peer_Cell::Kind::Number:
                    worksheet_write_number(sheet, r, k, c.number, f);
                    break;
                case Peer_Cell::Kind::Boolean:
                    worksheet_write_boolean(sheet, r, k, c.number != 0, f);
                    break;
                // libxlsxwriter does not calculate formulas; it stores the result it is handed, so
                // the computed value goes in with the formula.
                case Peer_Cell::Kind::Formula_Number:
                    worksheet_write_formula_num(sheet, r, k, c.text.c_str(), f, c.number);
                    break;
                case Peer_Cell::Kind::Formula_Text:
                    worksheet_write_formula_str(sheet, r, k, c.text.c_str(), f, c.cached.c_str());
                    break;
            }
            if (!c.comment.empty()) worksheet_write_comment(sheet, r, k, c.comment.c_str());
        }
        // The merges come after the cells. With empty text and a null format libxlsxwriter records
        // the merged area but writes no cells for it, so the values and borders written above
        // survive; a format here would overwrite them with blanks.
        for (const workbook::Range& m : in.merges)
            worksheet_merge_range(
                sheet, static_cast<lxw_row_t>(m.first_row - 1), static_cast<lxw_col_t>(m.first_col - 1),
                static_cast<lxw_row_t>(m.last_row - 1), static_cast<lxw_col_t>(m.last_col - 1), "", nullptr);
        // Portrait is libxlsxwriter's default and needs no call.
        if (in.page.orientation == workbook::Orientation::Landscape) worksheet_set_landscape(sheet);
        worksheet_set_paper(sheet, static_cast<std::uint8_t>(in.page.paper_size));
        if (in.page.print_area)
            worksheet_print_area(sheet, static_cast<lxw_row_t>(in.page.print_area->first_row - 1),
                                 static_cast<lxw_col_t>(in.page.print_area->first_col - 1),
                                 static_cast<lxw_row_t>(in.page.print_area->last_row - 1),
                                 static_cast<lxw_col_t>(in.page.print_area->last_col - 1));
        std::vector<lxw_row_t> breaks;
        // No 1 is taken off here, unlike the other rows: libxlsxwriter puts break 20 between the
        // 20th and 21st rows, so the number already names the last row above the break.
        for (int row : in.page.row_breaks) breaks.push_back(static_cast<lxw_row_t>(row));
        // libxlsxwriter takes the breaks as an array ended by 0, so a list holding that entry
        // alone means no breaks, and the call is skipped.
        breaks.push_back(0);
        if (breaks.size() > 1) worksheet_set_h_pagebreaks(sheet, breaks.data());
    }
    // Closing is what assembles and writes the file, so most of the output work falls here. It
    // also frees the workbook, so neither `book` nor a format may be used afterwards.
    return workbook_close(book) == LXW_NO_ERROR;
}

// Runs `build` in a forked child and returns the wall time from before the fork until the child
// has been waited for, so process start and end count equally for both sides. The child inherits
// the parent's memory, the plan included, but nothing it changes or caches comes back to influence
// a later run.
double In_Child(const std::function<bool()>& build, bool* ok) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    // The exit code carries the build's result. _exit skips destructors and exit handlers; with a
    // normal return the child would destroy its copy of Folder and delete the files the parent
    // still needs.
    if (pid == 0) ::_exit(build() ? 0 : 1);
    int status = 0;
    ::waitpid(pid, &status, 0);
    *ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Builds once untimed, takes the peer's plan from that file, then times the pairs. The first build
// must come first: it supplies both the plan and the page count that the figures are divided by.
void Build(benchmark::State& state, int layout) {
    const Folder folder(static_cast<int>(state.range(0)), layout);
    const fs::path ours_path = folder.path / "ours.xlsx", peer_path = folder.path / "peer.xlsx";
    int pages = 0;
    if (!Build_Ours(folder.path, layout, ours_path, &pages)) {
        state.SkipWithError("our build failed");
        return;
    }
    const Peer_Book plan = Plan_Of(ours_path);
    for (auto _ : state) {
        bool ok = true;
        const bench_pairs::Figures f = bench_pairs::Alternate(
            bench_pairs::Pairs,
            [&] {
                bool a = false;
                const double seconds =
                    In_Child([&] { return Build_Ours(folder.path, layout, ours_path); }, &a);
                // One failed run on either side clears `ok` for good, and the benchmark is then
                // marked as failed after the pairs.
                ok = ok && a;
                return seconds;
            },
            [&] {
                bool b = false;
                const double seconds = In_Child([&] { return Build_Peer(plan, peer_path); }, &b);
                ok = ok && b;
                return seconds;
            });
        if (!ok) state.SkipWithError("a build failed");
        state.counters["pages"] = pages;
        state.counters["ours_ms"] = 1000 * f.ours;
        state.counters["peer_ms"] = 1000 * f.peer;
        // Divided by the pages really built, so the figures for different sizes can be compared
        // even where the estimate of rows was off.
        state.counters["ours_ms_per_page"] = 1000 * f.ours / pages;
        bench_pairs::Report(state,
                            "brevak's layout " + std::to_string(layout) + " of " + std::to_string(pages) +
                                " pages vs libxlsxwriter writing the same workbook",
                            f.ratio, 2.0, "time_ratio");
    }
}
void Layout_1_Build(benchmark::State& state) {
    Build(state, 1);
}
void Layout_3_Build(benchmark::State& state) {
    Build(state, 3);
}
// The argument is the number of pages asked for. A single iteration is enough, because it already
// runs all the pairs.
BENCHMARK(Layout_1_Build)
    ->Arg(10)
    ->Arg(30)
    ->Arg(100)
    ->ArgName("pages")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(Layout_3_Build)
    ->Arg(10)
    ->Arg(30)
    ->Arg(100)
    ->ArgName("pages")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
