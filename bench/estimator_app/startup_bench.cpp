// Each program's start-up as a whole process: from exec to its first painted window, the program started as a
// user starts it (offscreen here; under Xvfb with DISPLAY set), with a preloaded probe that ends the process
// right after that paint, and with no lock left behind by the start before it. Against the floor of an empty
// Qt window started the same way: the two sides alternate, which goes first swapping from pair to pair, and
// the figure is the median of the pair ratios, which holds while a loaded machine's speed drifts. And
// quitting Valkaro with no editor running: closing the main window, which asks an editor to close and looks
// for one. Target: under 50 ms.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/pairs.h"
#include "common/paths.h"
#include "editor/model/estimate_reader.h"
#include "estimator/app/dialogs.h"
#include "estimator/app/orsen_main.h"
#include "estimator/app/valkaro_windows.h"
#include "estimator/calc/calc_run.h"
#include "support/qt_app.h"
#include "support/repeated_sample.h"
#include "support/statement_lines.h"
#include "support/shipped_sample.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Pairs timed for each program, after one pair not counted: odd, so that the median is a pair's. A start
// is a tenth of a second, and on a machine loaded by builds single pairs range from half to twice the
// median: eleven pairs moved the median by a tenth from one run to the next, twenty-one hold it closer.
constexpr int Pairs = 21;

// Seconds from fork to the end of `program` run with the probe preloaded, or -1 when it did not end well.
double Process_Seconds(const fs::path& program, const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    std::string name = program.string();
    argv.push_back(name.data());
    std::vector<std::string> copies = arguments;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("LD_PRELOAD", VALKARO_FIRST_PAINT_PROBE, 1);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

using bench_pairs::Median;


// A program folder of its own: the built program folder's data and tables, and a copy of `program`, so
// that the program, which finds its folder beside its own file, reads what is put here.
fs::path Program_Folder_With(const fs::path& folder, const char* program) {
    const fs::path built = VALKARO_PROGRAM_DIR;
    fs::create_directories(folder);
    fs::copy(built / "data", folder / "data", fs::copy_options::recursive | fs::copy_options::skip_existing);
    fs::copy(built / "roro17", folder / "roro17", fs::copy_options::recursive | fs::copy_options::skip_existing);
    for (const char* file : {"brevak.org", program})
        if (fs::exists(built / file)) fs::copy_file(built / file, folder / file, fs::copy_options::skip_existing);
    return folder / program;
}

// Lines the statement of a result file shows.
std::size_t Statement_Lines(const fs::path& result) {
    editor::Estimate_Model model;
    editor::Estimate_File_Read(result, model);
    return test_support::Statement_Lines(model);
}

// Writes the result file of the shipped surveying sample calculated `times` times over (detail type) into
// the data folder of `folder`.
void Write_Sample_Result(const fs::path& folder, int times) {
    fs::remove_all(folder / "calc");
    test_support::Copy_Shipped_Program_Folder(folder / "calc");
    auto g = std::make_unique<valkaro::Global_Block>();
    test_support::Open_Shipped_Sample(*g, folder / "calc");
    g->Initial_Settings.Option(10) = 1;
    g->Initial_Settings.Option(16) = 1;
    valkaro::calc::Calc_Run(*g, test_support::Repeated_Sample_Generators(times));
    fs::copy_file(folder / "calc" / "data" / "orsen_calc.dat", folder / "data" / "orsen_calc.dat",
                  fs::copy_options::overwrite_existing);
}

// A program folder for nimboEdit whose result file holds a statement of at least `lines` lines.
fs::path Editor_With_Lines(const fs::path& folder, std::size_t lines) {
    const fs::path program = Program_Folder_With(folder, "nimboEdit");
    Write_Sample_Result(folder, 1);
    const std::size_t once = std::max<std::size_t>(1, Statement_Lines(folder / "data" / "orsen_calc.dat"));
    // A repetition may hold fewer lines than the first: one more than the division asks.
    if (lines > once) Write_Sample_Result(folder, static_cast<int>((lines + once - 1) / once) + 1);
    return program;
}

// The user's runtime folder of the programs started here, where they take their one-instance locks. The probe
// ends a program without its normal end, which would have let its lock go: the lock file it leaves is removed
// after each start, so that each start finds the folder as a program that ended normally leaves it, not the
// stale lock of a program that was killed.
class Runtime_Folder {
  public:
    Runtime_Folder() {
        const char* before = std::getenv("XDG_RUNTIME_DIR");
        if (before) before_ = before;
        fs::permissions(folder_.Path(), fs::perms::owner_all, fs::perm_options::replace);
        ::setenv("XDG_RUNTIME_DIR", folder_.Path().c_str(), 1);
    }
    ~Runtime_Folder() {
        if (before_)
            ::setenv("XDG_RUNTIME_DIR", before_->c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
    }
    Runtime_Folder(const Runtime_Folder&) = delete;
    Runtime_Folder& operator=(const Runtime_Folder&) = delete;

    // Seconds of `program`'s start, as Process_Seconds, and its locks removed after it.
    double Start(const fs::path& program, const std::vector<std::string>& arguments) const {
        const double seconds = Process_Seconds(program, arguments);
        std::error_code ec;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder_.Path(), ec))
            fs::remove_all(entry.path(), ec);
        return seconds;
    }

  private:
    test_support::Temp_Folder folder_;
    std::optional<std::string> before_;
};

// Times `program` against the empty Qt window in alternating pairs and reports the median pair ratio
// against `goal` under the name `target`.
void Against_Empty_Window(benchmark::State& state, const fs::path& program,
                          const std::vector<std::string>& arguments, const std::string& target, double goal) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const fs::path empty = VALKARO_EMPTY_QT_WINDOW;
    const Runtime_Folder runtime;
    runtime.Start(program, arguments);
    runtime.Start(empty, {});
    std::vector<double> ratios, runs, floors;
    bool program_first = true;
    for (auto _ : state) {
        double run = 0, floor = 0;
        if (program_first) {
            run = runtime.Start(program, arguments);
            floor = runtime.Start(empty, {});
        } else {
            floor = runtime.Start(empty, {});
            run = runtime.Start(program, arguments);
        }
        program_first = !program_first;
        if (run < 0 || floor < 0) {
            state.SkipWithError((target + ": no window was painted").c_str());
            return;
        }
        runs.push_back(run);
        floors.push_back(floor);
        ratios.push_back(run / floor);
    }
    state.counters["program_ms"] = 1000 * Median(runs);
    state.counters["empty_window_ms"] = 1000 * Median(floors);
    bench_pairs::Report(state, target, Median(ratios), goal);
}

const fs::path Built = VALKARO_PROGRAM_DIR;

void BM_Target_Valkaro_Start(benchmark::State& state) {
    Against_Empty_Window(state, Built / "Valkaro", {}, "Valkaro start to first paint vs an empty Qt window", 1.3);
}
BENCHMARK(BM_Target_Valkaro_Start)->Iterations(Pairs)->Unit(benchmark::kMillisecond);

void BM_Target_NimboEdit_Start(benchmark::State& state) {
    test_support::Temp_Folder folder;
    const fs::path program = Editor_With_Lines(folder.Path(), 0);
    Against_Empty_Window(state, program, {}, "nimboEdit start to first paint vs an empty Qt window", 1.3);
}
BENCHMARK(BM_Target_NimboEdit_Start)->Iterations(Pairs)->Unit(benchmark::kMillisecond);

void BM_Target_NimboEdit_100000_Lines(benchmark::State& state) {
    test_support::Temp_Folder folder;
    const fs::path program = Editor_With_Lines(folder.Path(), 100000);
    Against_Empty_Window(state, program, {},
                         "nimboEdit opening the 100,000-line result to its first paint vs an empty Qt window", 2.0);
}
BENCHMARK(BM_Target_NimboEdit_100000_Lines)->Iterations(Pairs)->Unit(benchmark::kMillisecond);

void BM_Target_Brevak_Start(benchmark::State& state) {
    test_support::Temp_Folder folder;
    const fs::path program = Program_Folder_With(folder.Path(), "brevak");
    Write_Sample_Result(folder.Path(), 1);
    // The result is written with its items' contents ($NAIYOU), which the second statement type's layout
    // (3) reads; the first type's layout would refuse the file and paint only its message.
    Against_Empty_Window(state, program, {(folder.Path() / "data" / "orsen_calc.dat").string(), "3"},
                         "brevak start to first paint vs an empty Qt window", 1.3);
}
BENCHMARK(BM_Target_Brevak_Start)->Iterations(Pairs)->Unit(benchmark::kMillisecond);

void BM_Target_NimboCheck_Start(benchmark::State& state) {
    Against_Empty_Window(state, Built / "nimboCheck", {}, "nimboCheck start to first paint vs an empty Qt window",
                         1.3);
}
BENCHMARK(BM_Target_NimboCheck_Start)->Iterations(Pairs)->Unit(benchmark::kMillisecond);

void BM_Target_Setup_Start(benchmark::State& state) {
    Against_Empty_Window(state, Built / "setup", {}, "setup start to first paint vs an empty Qt window", 1.3);
}
BENCHMARK(BM_Target_Setup_Start)->Iterations(Pairs)->Unit(benchmark::kMillisecond);

// Quitting: the main window's close with no editor running and no project open.
void Valkaro_Quit_Without_Editor(benchmark::State& state) {
    test_support::Lasting_App();
    common::Set_Program_Folder(VALKARO_PROGRAM_DIR);
    valkaro::app::Register_Frame_Windows(valkaro::app::Standard_Dialogs());
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto g = std::make_unique<valkaro::Global_Block>();
        auto w = std::make_unique<valkaro::app::orsen_main>(*g, valkaro::app::Standard_Dialogs());
        w->show();
        QApplication::processEvents();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        if (!w->close()) state.SkipWithError("the window did not close");
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["quit_ms"] = 1000 * total / static_cast<double>(state.iterations());
}
BENCHMARK(Valkaro_Quit_Without_Editor)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
