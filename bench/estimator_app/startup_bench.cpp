// Valkaro's start-up as a whole process: from exec to its main window's first paint, the program started
// as a user starts it (offscreen here; under Xvfb with DISPLAY set), with a preloaded probe that ends the
// process right after that paint. Against the floor of a process that only execs and exits. Target: under
// 0.3 s. And quitting with no editor running: closing the main window, which asks an editor to close and
// looks for one. Target: under 50 ms.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <chrono>
#include <cstdlib>
#include <string>

#include "common/paths.h"
#include "estimator/app/dialogs.h"
#include "estimator/app/orsen_main.h"
#include "estimator/app/valkaro_windows.h"
#include "support/qt_app.h"

namespace {

// Seconds from fork to the end of `program` run with the probe preloaded (or without, for the floor).
double Process_Seconds(const char* program, bool probe) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (probe) ::setenv("LD_PRELOAD", VALKARO_FIRST_PAINT_PROBE, 1);
        ::execl(program, program, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

void Valkaro_Exec_To_First_Paint(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    double total = 0, floor = 0;
    for (auto _ : state) {
        const double run = Process_Seconds(VALKARO_PROGRAM, true);
        if (run < 0) state.SkipWithError("Valkaro did not paint its main window");
        total += run;
        floor += Process_Seconds("/bin/true", false);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["first_paint_ms"] = 1000 * total / n;
    state.counters["exec_floor_ms"] = 1000 * floor / n;
}
BENCHMARK(Valkaro_Exec_To_First_Paint)->Unit(benchmark::kMillisecond)->Iterations(10);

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
