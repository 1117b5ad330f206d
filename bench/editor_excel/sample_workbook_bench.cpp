// The estimate workbook of the shipped surveying sample calculated many times over
// (tests/support/repeated_sample.h) in the detail type: 100 times the sample (about 39,000 lines), and a
// statement of 100,000 lines, whose sheet runs to about row 545,000, far past row 32,767. nimboEdit's build
// (the result read and recalculated, then statement, breakdown blocks, closing, cover) and the save, and
// brevak's build of the new layout from the same file and its save. Reported: whether each built (a failure
// is the message the window would show), the statement's lines, the sheet's last row, and the times.
// Target: both build at 100,000 lines.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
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
#include "editor/model/estimate_reader.h"
#include "editor/model/estimate_recalc.h"
#include "excel_output/output_commands.h"
#include "excel_output/workbook_build_3.h"
#include "support/repeated_sample.h"
#include "support/statement_lines.h"
#include "support/shipped_sample.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

template <class F>
double Seconds_Of(F&& f) {
    const auto start = Clock::now();
    f();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The program folder of the sample calculated `times` times over, made once per size.
const fs::path& Sample_Folder(int times) {
    static std::map<int, fs::path> made;
    static test_support::Temp_Folder folder;
    auto found = made.find(times);
    if (found != made.end()) return found->second;
    const fs::path program = folder / ("x" + std::to_string(times));
    test_support::Copy_Shipped_Program_Folder(program);
    fs::copy_file(fs::path(VALKARO_PROGRAM_DIR) / "brevak.org", program / "brevak.org",
                  fs::copy_options::overwrite_existing);
    auto g = std::make_unique<valkaro::Global_Block>();
    test_support::Open_Shipped_Sample(*g, program);
    g->Initial_Settings.Option(10) = 1;
    g->Initial_Settings.Option(16) = 1;
    valkaro::calc::Calc_Run(*g, test_support::Repeated_Sample_Generators(times));
    return made.emplace(times, program).first->second;
}

// Repetitions of the sample that give a statement of at least `lines` lines.
int Times_For_Lines(std::size_t lines) {
    editor::Estimate_Model once;
    editor::Estimate_File_Read(Sample_Folder(1) / "data" / "orsen_calc.dat", once);
    const std::size_t per_time = std::max<std::size_t>(1, test_support::Statement_Lines(once));
    return static_cast<int>((lines + per_time - 1) / per_time) + 1;  // a repetition may hold fewer
}

void Build_Both(benchmark::State& state, int times, const std::string& what) {
    const fs::path& program = Sample_Folder(times);
    const fs::path result = program / "data" / "orsen_calc.dat";
    double build = 0, save = 0, brevak_build = 0, brevak_save = 0;
    std::size_t lines = 0;
    int last_row = 0;
    bool built = false, brevak_built = false;
    for (auto _ : state) {
        editor::Estimate_Model model;
        const editor::Read_Report read = editor::Estimate_File_Read(result, model);
        if (!read.ok) {
            state.SkipWithError(("the result did not read: " + read.detail).c_str());
            break;
        }
        editor::nimboCalc calc;
        editor::Estimate_Recalc(model, calc, 0, result.string());
        lines = test_support::Statement_Lines(model);
        {
            bench_window::Quiet_Build job(program);
            editor::Output_Settings settings;
            settings.Opt_Cover_Type = 2;
            build += Seconds_Of([&] {
                built = editor_excel::Workbook_Build(
                    job.ctx, model, settings, editor_excel::Statement_Passes(editor_excel::Breakdown_Pass));
            });
            if (!built) {
                state.SkipWithError(("nimboEdit's build failed: " + job.window.message).c_str());
                break;
            }
            if (const auto used = job.ctx.Statement().Used_Range()) last_row = used->last_row;
            workbook::Status saved;
            save += Seconds_Of(
                [&] { saved = editor_excel::Statement_Copy_Save(*job.ctx.book, program / "built.xlsx"); });
            if (!saved.ok) state.SkipWithError(("nimboEdit's save failed: " + saved.message).c_str());
        }
        bench_window::Quiet_Build job(program);
        brevak::Brevak_State brevak_state;
        brevak_state.Result_Path = result.string();
        brevak_state.Excel_Layout = 3;
        brevak_build += Seconds_Of([&] {
            brevak_built =
                brevak::Workbook_Build_3(job.ctx, brevak_state).outcome == brevak::Build_Outcome::Built;
        });
        if (!brevak_built) {
            state.SkipWithError(("brevak's build failed: " + job.window.message).c_str());
            break;
        }
        brevak::Preview_Sheets(*job.ctx.book, 3);
        bool brevak_saved = false;
        brevak_save +=
            Seconds_Of([&] { brevak_saved = brevak::Copy_Save(*job.ctx.book, program / "brevak.xlsx").ok; });
        if (!brevak_saved) state.SkipWithError("brevak's save failed");
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["times"] = times;
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["last_row"] = last_row;
    state.counters["build_ms"] = n > 0 ? 1000 * build / n : 0;
    state.counters["save_ms"] = n > 0 ? 1000 * save / n : 0;
    state.counters["brevak_build_ms"] = n > 0 ? 1000 * brevak_build / n : 0;
    state.counters["brevak_save_ms"] = n > 0 ? 1000 * brevak_save / n : 0;
    const std::string line = "target: " + what + " (" + std::to_string(lines) + " lines, sheet rows to " +
                             std::to_string(last_row) +
                             ") builds as a workbook in nimboEdit and in brevak: " +
                             (built ? "nimboEdit built, " : "nimboEdit FAILED, ") +
                             (brevak_built ? "brevak built" : "brevak FAILED") + " (goal: both build)";
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    state.SetLabel(line);
}

// nimboEdit's workbook of a statement of 5,000 lines of the sample (read, recalculated, built and saved)
// against libxlsxwriter writing the same final cells, in turns; the median of the pairs' ratios.
void Statement_5000_Lines_Against_Libxlsxwriter(benchmark::State& state) {
    const fs::path& program = Sample_Folder(Times_For_Lines(5000));
    const fs::path result = program / "data" / "orsen_calc.dat";
    bool ok = true;
    std::size_t lines = 0;
    std::unique_ptr<workbook::Workbook> last;  // the last workbook built, for the peer to write
    // The statement as the editor holds it (read and recalculated, not timed); the build and the save timed.
    auto ours = [&] {
        editor::Estimate_Model model;
        ok = editor::Estimate_File_Read(result, model).ok && ok;
        editor::nimboCalc calc;
        editor::Estimate_Recalc(model, calc, 0, result.string());
        lines = test_support::Statement_Lines(model);
        bench_window::Quiet_Build job(program);
        editor::Output_Settings settings;
        settings.Opt_Cover_Type = 2;
        const double seconds = bench_pairs::Seconds_Of([&] {
            ok = editor_excel::Workbook_Build(job.ctx, model, settings,
                                              editor_excel::Statement_Passes(editor_excel::Breakdown_Pass)) &&
                 editor_excel::Statement_Copy_Save(*job.ctx.book, program / "built.xlsx").ok && ok;
        });
        last = std::move(job.ctx.book);
        return seconds;
    };
    auto peer = [&] {
        return bench_pairs::Seconds_Of(
            [&] { ok = last && bench_peer::Build_Peer(*last, program / "peer.xlsx") && ok; });
    };
    for (auto _ : state) {
        ours();
        const bench_pairs::Figures f = bench_pairs::Alternate(bench_pairs::Pairs, ours, peer);
        if (!ok) state.SkipWithError("a build failed");
        state.counters["lines"] = static_cast<double>(lines);
        state.counters["ours_ms"] = 1000 * f.ours;
        state.counters["peer_ms"] = 1000 * f.peer;
        bench_pairs::Report(state,
                            "nimboEdit's workbook of a 5,000-line statement (the sample) vs libxlsxwriter",
                            f.ratio, 1.0, "time_ratio");
    }
}
BENCHMARK(Statement_5000_Lines_Against_Libxlsxwriter)->Unit(benchmark::kMillisecond)->Iterations(1);

void Sample_100_Times(benchmark::State& state) {
    Build_Both(state, 100, "the sample 100 times over");
}
BENCHMARK(Sample_100_Times)->Unit(benchmark::kMillisecond)->Iterations(1);

void Statement_100000_Lines(benchmark::State& state) {
    Build_Both(state, Times_For_Lines(100000), "a statement of 100,000 lines");
}
BENCHMARK(Statement_100000_Lines)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
