// nimboEdit's estimate workbook of a generated detail statement of about 100 and 1,000 pages: the whole
// build (statement, one detail block per item, closing, cover) and the save, against libxlsxwriter writing
// the same final cells (values, formulas with the values this layer computed, number formats, alignment
// and borders) of the saved sheets. The sides take turns in pairs (each first in every other pair); the
// figures are medians, the ratio the median of the pairs' ratios. Reported per page too, so that the time per
// page can be compared between the sizes.
// Targets: at most twice libxlsxwriter's time, with a time per page that does not grow. (The statement of
// 5,000 lines against libxlsxwriter is measured on the shipped sample, in sample_workbook_bench.)
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "bench/editor_excel/peer_writer.h"
#include "bench/support/pairs.h"
#include "bench/support/quiet_build_window.h"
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

void Statement_Blocks(benchmark::State& state) {
    const int items = static_cast<int>(state.range(0));
    const fs::path folder = fs::temp_directory_path() / ("bench_blocks_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    fs::copy_file(fs::path(VALKARO_PROGRAM_DIR) / "brevak.org", folder / "brevak.org",
                  fs::copy_options::overwrite_existing);
    double save = 0;
    int pages = 0, builds = 0;
    bool ok = true;
    // The peer writes the last workbook our side built (the first is built before the pairs).
    std::unique_ptr<workbook::Workbook> last;
    auto ours = [&] {
        editor::Estimate_Model model = Detail_Statement(items);
        bench_window::Quiet_Build job(folder);
        const double seconds =
            bench_pairs::Seconds_Of([&] { ok = Build_Ours(job.ctx, model, folder / "ours", save) && ok; });
        ++builds;
        pages = job.ctx.Page_No;
        if (job.ctx.book) last = std::move(job.ctx.book);
        return seconds;
    };
    auto peer = [&] {
        return bench_pairs::Seconds_Of(
            [&] { ok = last && bench_peer::Build_Peer(*last, folder / "peer.xlsx") && ok; });
    };
    for (auto _ : state) {
        ours();
        const bench_pairs::Figures f = bench_pairs::Alternate(bench_pairs::Pairs, ours, peer);
        if (!ok) state.SkipWithError("a build failed");
        state.counters["pages"] = pages;
        state.counters["ours_ms"] = 1000 * f.ours;
        state.counters["peer_ms"] = 1000 * f.peer;
        state.counters["ours_save_ms"] = builds ? 1000 * save / builds : 0;
        state.counters["ours_ms_per_page"] = pages ? 1000 * f.ours / pages : 0;
        bench_pairs::Report(state,
                            "nimboEdit's workbook of a generated detail statement of " + std::to_string(items) +
                                " items (" + std::to_string(pages) + " pages) vs libxlsxwriter",
                            f.ratio, 2.0, "time_ratio");
    }
    fs::remove_all(folder);
}
// 500 items of ten lines (5,000 lines); about 100 and 1,000 pages: one page per item and a statement page per
// 19 items.
BENCHMARK(Statement_Blocks)
    ->Arg(500)
    ->Arg(95)
    ->Arg(950)
    ->ArgName("items")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
