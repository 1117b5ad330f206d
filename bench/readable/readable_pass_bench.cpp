// The readable pass (workbook::Keep_Readable, run by every build on each sheet it prints) timed inside whole
// builds: the pass's own time is taken where the build calls it (the linker hands the build's calls to the
// wrapper below), so one build gives its time with the pass and without it (the same less the pass).
// A build here computes its formulas' values, as the preview and the save that follow it do.
// - Real builds: brevak's layout 1 of the shipped agricultural-surveying sample (summary type), nimboEdit's
//   workbook of the shipped surveying sample (detail type, the design on 内訳書 too) and brevak's layout 3
//   of it. Target: each build with the pass at most 1.2 times its time without it (the median over the
//   builds).
// - Generated statements of 500 and 2,000 工種 rows (bench/support/generated_results.h), built by brevak's
//   layout 1 and by nimboEdit: the builds of the two sizes take turns in pairs. Target: 4 times the rows in
//   at most 5 times the time (the median of the pairs' ratios); the pass's own ratio beside it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/generated_results.h"
#include "bench/support/pairs.h"
#include "bench/support/quiet_build_window.h"
#include "common/cp932_file.h"
#include "editor/excel/breakdown_blocks.h"
#include "editor/excel/table_lines.h"
#include "editor/excel/workbook_build.h"
#include "editor/model/estimate_recalc.h"
#include "editor/model/nimbo_calc.h"
#include "editor/view/result_file.h"
#include "estimator/calc/calc_run.h"
#include "estimator/project/project_file.h"
#include "estimator/project/syoki.h"
#include "excel_output/workbook_build_3.h"
#include "platform/workbook/readable_text.h"
#include "support/all_generators.h"
#include "support/built_program_folder.h"
#include "support/temp_folder.h"

namespace {
// Seconds spent in the readable pass since the last look, and in computing the formulas before it.
double Pass_Seconds = 0, Values_Seconds = 0;
}  // namespace

// workbook::Keep_Readable, as the linker hands the builds' calls of it here (-Wl,--wrap). The values of the
// sheet's formulas, which the pass reads, are computed before it is timed: the preview and the save compute
// them in any case, with the pass or without it.
extern "C" std::vector<workbook::Cell_Pos> __real__ZN8workbook13Keep_ReadableERNS_5SheetEd(
    workbook::Sheet& sheet, double least);
extern "C" std::vector<workbook::Cell_Pos> __wrap__ZN8workbook13Keep_ReadableERNS_5SheetEd(
    workbook::Sheet& sheet, double least) {
    const auto values = std::chrono::steady_clock::now();
    for (const auto& [row, line] : sheet.Rows())
        for (const auto& [col, cell] : line.cells)
            if (cell.Has_Formula()) (void)sheet.Get_Value(row, col);
    const auto start = std::chrono::steady_clock::now();
    Values_Seconds += std::chrono::duration<double>(start - values).count();
    std::vector<workbook::Cell_Pos> unfitted = __real__ZN8workbook13Keep_ReadableERNS_5SheetEd(sheet, least);
    Pass_Seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return unfitted;
}

namespace {

namespace fs = std::filesystem;

// A build's time in seconds and the pass's part of it.
struct Timed {
    double build = 0, pass = 0, values = 0;
    bool ok = false;
};

// `build` timed, after `prepare` (not timed) when given.
Timed Timed_Build(const std::function<bool()>& build, const std::function<void()>& prepare = {}) {
    if (prepare) prepare();
    Pass_Seconds = Values_Seconds = 0;
    Timed timed;
    timed.build = bench_pairs::Seconds_Of([&] { timed.ok = build(); });
    timed.pass = Pass_Seconds;
    timed.values = Values_Seconds;
    return timed;
}

bool Brevak_Built(const fs::path& program, const fs::path& result, int layout) {
    bench_window::Quiet_Build job(program);
    brevak::Brevak_State state;
    state.Result_Path = result.string();
    state.Excel_Layout = layout;
    return brevak::Layout_Build(job.ctx, state).outcome == brevak::Build_Outcome::Built;
}

// nimboEdit's build of the statement as the editor holds it (read and recalculated before, not timed).
bool Editor_Built(const fs::path& program, editor::Estimate_Model& model, bool separate) {
    bench_window::Quiet_Build job(program);
    job.ctx.Separate_Flag = separate ? "F" : "";
    editor::Output_Settings settings;
    return editor_excel::Workbook_Build(job.ctx, model, settings,
                                        editor_excel::Statement_Passes(editor_excel::Breakdown_Pass));
}

bool Read_Model(const fs::path& result, editor::Estimate_Model& model) {
    if (!editor::Read_Statement(result, model).report.ok) return false;
    editor::nimboCalc calc;
    return editor::Estimate_Recalc(model, calc, 0, result.string()).ok;
}

test_support::Temp_Folder& Folders() {
    static test_support::Temp_Folder folder;
    return folder;
}

// A copy of the built program folder with the shipped sample `project` calculated in it in the statement
// type `type`, made once per sample and type; the result file.
fs::path Calculated_Sample(const std::string& project, int type) {
    static std::map<std::string, fs::path> made;
    const std::string key = project + std::to_string(type);
    if (auto found = made.find(key); found != made.end()) return found->second;
    const fs::path program = Folders() / ("sample" + std::to_string(made.size()));
    fs::create_directories(program);
    test_support::Copy_Built_Program_Folder(program);
    auto g = std::make_unique<valkaro::Global_Block>();
    valkaro::Syoki_Read(*g);
    g->Project_Path = (program / "data" / project).string();
    (void)valkaro::Project_Read(*g, {});
    g->Initial_Settings.Option(10) = static_cast<std::int16_t>(type);
    valkaro::calc::Calc_Run(*g, test_support::All_Generators());
    return made.emplace(key, program / "data" / "orsen_calc.dat").first->second;
}

// A program folder holding the template and a generated statement of `rows` rows.
fs::path Generated_Statement(int rows) {
    static std::map<int, fs::path> made;
    if (auto found = made.find(rows); found != made.end()) return found->second;
    const fs::path program = Folders() / ("rows" + std::to_string(rows));
    fs::create_directories(program / "data");
    fs::copy_file(fs::path(VALKARO_PROGRAM_DIR) / "brevak.org", program / "brevak.org");
    common::Write_Cp932_File(program / "data" / "orsen_calc.dat", bench_results::Result_File(rows));
    return made.emplace(rows, program / "data" / "orsen_calc.dat").first->second;
}

// The folder a result file lies in: the program folder is the one above.
fs::path Program_Of(const fs::path& result) {
    return result.parent_path().parent_path();
}

// One real build timed `state.iterations()` times, each after `prepare`: the median of
// (build / (build - pass)).
void Real_Build(benchmark::State& state, const std::string& what, const std::function<bool()>& build,
                const std::function<void()>& prepare = {}) {
    std::vector<double> ratios, builds, passes;
    bool ok = true;
    (void)Timed_Build(build, prepare);  // once uncounted: the template read into the caches
    for (auto _ : state) {
        const Timed timed = Timed_Build(build, prepare);
        ok = ok && timed.ok;
        builds.push_back(timed.build);
        passes.push_back(timed.pass);
        ratios.push_back(timed.build / std::max(1e-9, timed.build - timed.pass));
    }
    if (!ok) state.SkipWithError("a build failed");
    state.counters["build_ms"] = 1000 * bench_pairs::Median(builds);
    state.counters["pass_ms"] = 1000 * bench_pairs::Median(passes);
    state.counters["without_pass_ms"] = 1000 * (bench_pairs::Median(builds) - bench_pairs::Median(passes));
    bench_pairs::Report(state, what + ": the build with the readable pass against without it",
                        bench_pairs::Median(ratios), 1.2, "time_ratio");
}

void Brevak_1_Agricultural_Sample(benchmark::State& state) {
    const fs::path result = Calculated_Sample("サンプル農林測量.ork", 0);
    Real_Build(state, "brevak's layout 1 of the agricultural-surveying sample",
               [&] { return Brevak_Built(Program_Of(result), result, 1); });
}
void Editor_Surveying_Sample_Separate(benchmark::State& state) {
    const fs::path result = Calculated_Sample("サンプル測量.ork", 1);
    // The statement as the editor holds it, read afresh for each build.
    std::unique_ptr<editor::Estimate_Model> model;
    bool read = true;
    Real_Build(
        state, "nimboEdit's workbook of the surveying sample with 内訳書",
        [&] { return read && Editor_Built(Program_Of(result), *model, true); },
        [&] {
            model = std::make_unique<editor::Estimate_Model>();
            read = Read_Model(result, *model);
        });
}
void Brevak_3_Surveying_Sample(benchmark::State& state) {
    const fs::path result = Calculated_Sample("サンプル測量.ork", 1);
    Real_Build(state, "brevak's layout 3 of the surveying sample",
               [&] { return Brevak_Built(Program_Of(result), result, 3); });
}
BENCHMARK(Brevak_1_Agricultural_Sample)->Unit(benchmark::kMillisecond)->Iterations(bench_pairs::Pairs);
BENCHMARK(Editor_Surveying_Sample_Separate)->Unit(benchmark::kMillisecond)->Iterations(bench_pairs::Pairs);
BENCHMARK(Brevak_3_Surveying_Sample)->Unit(benchmark::kMillisecond)->Iterations(bench_pairs::Pairs);

// The builds of 2,000 and of 500 rows in turns, each after `prepare`: the median of the pairs' ratios of the
// build, and of the pass.
void Four_Times_The_Rows(
    benchmark::State& state, const std::string& what, const std::function<bool(int rows)>& build,
    const std::function<void(int rows)>& prepare = [](int) {}) {
    constexpr int Rows = 500;
    bool ok = true;
    std::vector<double> pass_ratios;
    Timed small, large;
    for (auto _ : state) {
        const bench_pairs::Figures f = bench_pairs::Alternate(
            bench_pairs::Pairs,
            [&] {
                large = Timed_Build([&] { return build(4 * Rows); }, [&] { prepare(4 * Rows); });
                ok = ok && large.ok;
                if (small.pass > 0) pass_ratios.push_back(large.pass / small.pass);
                return large.build;
            },
            [&] {
                small = Timed_Build([&] { return build(Rows); }, [&] { prepare(Rows); });
                ok = ok && small.ok;
                return small.build;
            });
        if (!ok) state.SkipWithError("a build failed");
        state.counters["rows_500_ms"] = 1000 * f.peer;
        state.counters["rows_2000_ms"] = 1000 * f.ours;
        state.counters["pass_ratio"] = bench_pairs::Median(pass_ratios);
        state.counters["pass_500_ms"] = 1000 * small.pass;
        state.counters["pass_2000_ms"] = 1000 * large.pass;
        state.counters["values_500_ms"] = 1000 * small.values;
        state.counters["values_2000_ms"] = 1000 * large.values;
        bench_pairs::Report(state, what + ": 2,000 rows against 500", f.ratio, 5.0, "time_ratio");
    }
}

void Brevak_1_Generated(benchmark::State& state) {
    Four_Times_The_Rows(state, "brevak's layout 1 of a generated statement", [](int rows) {
        const fs::path result = Generated_Statement(rows);
        return Brevak_Built(Program_Of(result), result, 1);
    });
}
void Editor_Generated(benchmark::State& state) {
    std::unique_ptr<editor::Estimate_Model> model;
    bool read = true;
    Four_Times_The_Rows(
        state, "nimboEdit's workbook of a generated statement",
        [&](int rows) { return read && Editor_Built(Program_Of(Generated_Statement(rows)), *model, false); },
        [&](int rows) {
            model = std::make_unique<editor::Estimate_Model>();
            read = Read_Model(Generated_Statement(rows), *model);
        });
}
BENCHMARK(Brevak_1_Generated)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Editor_Generated)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
