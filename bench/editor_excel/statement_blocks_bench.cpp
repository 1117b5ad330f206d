// nimboEdit's estimate workbook of a generated detail statement of about 100 and 1,000 pages: the whole
// build (statement, one detail block per item, closing, cover) and the save, against libxlsxwriter writing
// the same final cells (values, formulas with the values this layer computed, number formats, alignment
// and borders) of the saved sheets. Reported per page, so that the time per page can be compared between
// the sizes. Target: at most twice libxlsxwriter's time, and a time per page that does not grow.
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>

#include "editor/excel/breakdown_blocks.h"
#include "editor/excel/output_file.h"
#include "editor/excel/table_lines.h"
#include "editor/excel/workbook_build.h"

namespace {

namespace fs = std::filesystem;

// A statement of `items` detail items of one page each: eight classes, eight grid rows, two own lines.
editor::Estimate_Model Detail_Statement(int items) {
    editor::Estimate_Model model;
    model.Head_Blocks[1].Title = "ベンチマーク測量業務";
    model.Progress_Scale = 2 * items;
    model.Estimate_Tables.emplace_back();
    editor::Estimate_Table& table = model.Estimate_Tables.back();
    table.Domain_Name = "測量業務";
    table.Rows.emplace_back();
    table.Row_Count = 1;
    editor::Estimate_Row& row = table.Rows.back();
    row.Row_Name = "基準点測量";
    row.Row_No = 1;
    row.Item_Count = items;
    row.Items.Resize(items);
    const char* names[] = {"主任技師", "技師", "技師補", "助手", "作業員", "操作員", "補助員", "製図工"};
    for (int n = 1; n <= items; ++n) {
        editor::Estimate_Item& item = row.Items[n];
        item.Type_Code = "$TT001";
        item.Sheet_Title = "作業項目" + std::to_string(n);
        item.Head_Count = 8;
        for (int j = 1; j <= 8; ++j) {
            item.Heads.Set_Name(static_cast<std::size_t>(j), names[j - 1]);
            item.Heads.Set_Value(static_cast<std::size_t>(j), 18000 + 3700 * j + n % 7);
        }
        item.Breakdown_Count = 8;
        item.Breakdown_Rows.assign(9, editor::Breakdown_Row{});
        item.Lines.assign(9, editor::Estimate_Line{});
        for (int q = 1; q <= 8; ++q) {
            editor::Breakdown_Row& b = item.Breakdown_Rows[static_cast<std::size_t>(q)];
            b.Code = "直接人件費";
            b.Name = "作業" + std::to_string(q);
            for (int j = 1; j <= 8; ++j) b.Values[static_cast<std::size_t>(j)] = 0.1 * ((n + q + j) % 6);
            item.Lines[static_cast<std::size_t>(q)].Name = b.Code;
        }
        item.Line_Count = 8;
        item.TT_Line_Count = 2;
        item.TT_Lines.assign(3, editor::Estimate_Line{});
        item.TT_Lines[1].Spec = "機械経費";
        item.TT_Lines[1].Qty = 1;
        item.TT_Lines[1].Unit = "式";
        item.TT_Lines[1].Unit_Price = 8000 + n;
        item.TT_Lines[2].Spec = "材料費";
        item.TT_Lines[2].Qty = 2;
        item.TT_Lines[2].Unit = "式";
        item.TT_Lines[2].Unit_Price = 1500;
        item.Base_Qty = 10;
        item.Value_16 = 1 + n % 9;
        item.Base_Unit = "点";
        item.Value_48 = 0.97;
    }
    return model;
}

struct Quiet : editor_excel::Build_Window {
    void Buttons_Visible(bool) override {}
    void Progress_Bar(bool, double) override {}
    void Label_Text(const std::string&) override {}
    void Busy(bool) override {}
    void Message(const std::string&, const std::string&, editor_excel::Message_Icon) override {}
    void Form_Visible(bool) override {}
};

// The whole build and the save (the seconds of the save alone in `save_seconds`); the book stays in `ctx`
// for the peer to copy.
bool Build_Ours(editor_excel::Excel_Context& ctx, editor::Estimate_Model& model, const fs::path& saved,
                double& save_seconds) {
    editor::Output_Settings settings;
    settings.Opt_Cover_Type = 2;
    if (!editor_excel::Workbook_Build(ctx, model, settings,
                                      editor_excel::Statement_Passes(editor_excel::Breakdown_Pass)))
        return false;
    const auto start = std::chrono::steady_clock::now();
    const bool ok = editor_excel::Statement_Copy_Save(*ctx.book, saved).ok;
    save_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return ok;
}

lxw_format* Format_For(lxw_workbook* book, std::map<std::string, lxw_format*>& known, const workbook::Style& style) {
    const bool border = style.left != workbook::Border_Line::None || style.bottom != workbook::Border_Line::None;
    const std::string key = style.number_format + "|" + std::to_string(static_cast<int>(style.h_align)) +
                            (border ? "|b" : "");
    auto found = known.find(key);
    if (found != known.end()) return found->second;
    lxw_format* format = workbook_add_format(book);
    if (style.number_format != "General") format_set_num_format(format, style.number_format.c_str());
    if (style.h_align == workbook::H_Align::Center) format_set_align(format, LXW_ALIGN_CENTER);
    if (style.h_align == workbook::H_Align::Left) format_set_align(format, LXW_ALIGN_LEFT);
    if (style.h_align == workbook::H_Align::Right) format_set_align(format, LXW_ALIGN_RIGHT);
    if (border) format_set_border(format, LXW_BORDER_THIN);
    known.emplace(key, format);
    return format;
}

// The final cells of the saved sheets, written by libxlsxwriter.
bool Build_Peer(workbook::Workbook& built, const fs::path& path) {
    lxw_workbook* book = workbook_new(path.string().c_str());
    std::map<std::string, lxw_format*> formats;
    for (int s = 0; s < built.Sheet_Count(); ++s) {
        workbook::Sheet& sheet = *built.Sheet_At(s);
        lxw_worksheet* out = workbook_add_worksheet(book, sheet.Name().c_str());
        for (const auto& [row, line] : sheet.Rows()) {
            for (const auto& [col, cell] : line.cells) {
                const auto r = static_cast<lxw_row_t>(row - 1);
                const auto c = static_cast<lxw_col_t>(col - 1);
                lxw_format* format = Format_For(book, formats, sheet.Style_Of(row, col));
                if (cell.Has_Formula())
                    worksheet_write_formula_num(out, r, c, cell.formula.c_str(), format,
                                                cell.value.Is_Number() ? cell.value.number : 0);
                else if (cell.value.Is_Number())
                    worksheet_write_number(out, r, c, cell.value.number, format);
                else if (cell.value.Is_Empty())
                    worksheet_write_blank(out, r, c, format);
                else
                    worksheet_write_string(out, r, c, workbook::Value_Text(cell.value).c_str(), format);
            }
        }
    }
    return workbook_close(book) == LXW_NO_ERROR;
}

void Statement_Blocks(benchmark::State& state) {
    const int items = static_cast<int>(state.range(0));
    const fs::path folder = fs::temp_directory_path() / ("bench_blocks_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    fs::copy_file(fs::path(VALKARO_PROGRAM_DIR) / "brevak.org", folder / "brevak.org",
                  fs::copy_options::overwrite_existing);
    double ours = 0, peer = 0, save = 0;
    int pages = 0;
    for (auto _ : state) {
        editor::Estimate_Model model = Detail_Statement(items);
        Quiet window;
        editor_excel::Excel_Context ctx;
        ctx.window = &window;
        ctx.program_folder = folder;
        auto start = std::chrono::steady_clock::now();
        const bool built = Build_Ours(ctx, model, folder / "ours", save);
        ours += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!built) {
            state.SkipWithError("the build failed");
            break;
        }
        pages = ctx.Page_No;
        start = std::chrono::steady_clock::now();
        const bool written = Build_Peer(*ctx.book, folder / "peer.xlsx");
        peer += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!written) state.SkipWithError("libxlsxwriter failed");
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["pages"] = pages;
    state.counters["ours_ms"] = 1000 * ours / n;
    state.counters["peer_ms"] = 1000 * peer / n;
    state.counters["ours_save_ms"] = 1000 * save / n;
    state.counters["ours_ms_per_page"] = pages ? 1000 * ours / n / pages : 0;
    state.counters["time_ratio"] = peer > 0 ? ours / peer : 0;
    fs::remove_all(folder);
}
// About 100 and 1,000 pages: one page per item and a statement page per 19 items.
BENCHMARK(Statement_Blocks)->Arg(95)->Arg(950)->ArgName("items")->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
