// The calculation of the shipped magnetic-exploration, compensation and site-work sample projects (both
// breakdown types) against their real I/O floor: the raw bytes of each file the run read (price files and
// labour tables, each once, nothing parsed) and the same result bytes written once with the plain system
// calls that takes (support/plain_write.h; both sides fsync; run under eatmydata for neither). The files
// read are those the run opened for reading, as the file system saw it. Pairs alternate and the figure is
// the median of the pair ratios (bench/estimator_calc/against_floor.h); the goal is at most 1.5.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/estimator_calc/shipped_sample_run.h"
#include "estimator/calc/calc_run.h"
#include "estimator/domains/hosyou/bukake_hosyou_main.h"
#include "estimator/domains/jiki/bukake_jikitan_main.h"
#include "estimator/domains/sekou/bukake_sekou_main.h"

namespace fs = std::filesystem;
using namespace valkaro;

namespace {

const char* const Projects[] = {"サンプル磁気探査.ork", "サンプル補償調査.ork", "サンプル現場技術.ork"};

calc::Generator_Table Small_Domain_Generators() {
    calc::Generator_Table generators;
    jiki::Register_Jiki_Generator(generators);
    hosyou::Register_Hosyou_Generator(generators);
    sekou::Register_Sekou_Generator(generators);
    return generators;
}

void BM_Small_Domains_Calc_Against_Floor(benchmark::State& state) {
    bench_support::Shipped_Sample_Run s(Projects[state.range(0)], static_cast<int>(state.range(1)),
                                       Small_Domain_Generators(),
                                       [](Global_Block& g) { g.Initial_Settings.Option(16) = 1; });
    bench_support::Against_Floor(
        state, [&] { s.Run(); }, [&] { s.Floor(); },
        std::string("sample ") + Projects[state.range(0)] + " vs its I/O floor", 1.5);
    state.counters["result_kb"] = static_cast<double>(s.result.size()) / 1024.0;
    state.counters["files_read"] = static_cast<double>(s.files_read.size());
}
BENCHMARK(BM_Small_Domains_Calc_Against_Floor)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->ArgNames({"project", "detail"})
    ->Iterations(bench_support::Pairs)
    ->Unit(benchmark::kMillisecond);

}  // namespace
