// The shipped surveying sample calculated with its price masters and labour tables dated an hour ahead of
// the clock (an archive unpacked where the clock is behind the one that packed it, a stick whose times are
// local), against the same run with them dated an hour back, with the program's own stand-still times. Each
// run has its files dated anew before it (untimed), so that neither the run's table cache nor the versions
// the process knows whole pass over them: every file is read through the steady read. `settled` 1 starts
// the run once the dating has stood still longer than a file must (the stand-still and a time step: a
// folder unpacked a while ago), 0 at once (just unpacked: both sides wait for the files to stand still).
// Pairs alternate and the figure is the median of the pair ratios; the goal is at most 1.5, as for the other
// calculation runs: a run of a few milliseconds on a loaded machine is timed no closer.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>

#include "bench/estimator_calc/shipped_sample_run.h"
#include "bench/support/pairs.h"
#include "common/steady_read.h"
#include "support/all_generators.h"

namespace fs = std::filesystem;

namespace {

// Pairs counted, after one not counted: each run waits seconds for its files' dating to stand still.
constexpr int Steady_Pairs = 9;

// Gives every file of the run's folders (the result excepted) the modification time `seconds` from now;
// their change times become now.
void Date_Files(const fs::path& folder, long seconds) {
    const timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) + seconds, 0}};
    for (const char* sub : {"data", "roro17"})
        for (const fs::directory_entry& e : fs::directory_iterator(folder / sub))
            if (e.is_regular_file() && e.path().filename() != "orsen_calc.dat")
                ::utimensat(AT_FDCWD, e.path().c_str(), times, 0);
}

void BM_Sample_Dated_Ahead_Against_At_Rest(benchmark::State& state) {
    const bool settled = state.range(0) != 0;
    bench_support::Shipped_Sample_Run s("サンプル測量.ork", 0, test_support::All_Generators());
    const common::Steady_Read_Times times;
    long dating = 0;  // a new time for every run: a new version of every file
    const auto run_dated = [&](long sign) {
        Date_Files(s.folder, sign * (3600 + ++dating));
        if (settled)
            std::this_thread::sleep_for(std::chrono::nanoseconds(times.still_ns + times.time_step_ns) +
                                        std::chrono::milliseconds(100));
        return bench_pairs::Seconds_Of([&] {
            s.Run();
            bench_pairs::Drain_Workers();
        });
    };
    const bench_pairs::Figures f = bench_pairs::Alternate(
        Steady_Pairs, [&] { return run_dated(1); }, [&] { return run_dated(-1); });
    for (auto _ : state) {
    }
    state.counters["ahead_ms"] = f.ours * 1000;
    state.counters["at_rest_ms"] = f.peer * 1000;
    bench_pairs::Report(
        state,
        std::string("surveying sample dated ahead vs dated back") + (settled ? ", settled" : ", just dated"),
        f.ratio, 1.5);
}
BENCHMARK(BM_Sample_Dated_Ahead_Against_At_Rest)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("settled")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
