// The calculation of the shipped soil sample project (both breakdown types) against its real I/O floor: the
// raw bytes of each file the run read (price files and labour tables, each once, nothing parsed) and the
// same result bytes written once with the plain system calls that takes (support/plain_write.h; both sides
// fsync; run under eatmydata for neither). The files read are those the run opened for reading, as the file
// system saw it. Pairs alternate and the figure is the median of the pair ratios
// (bench/estimator_calc/against_floor.h); the goal is at most 1.5.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/estimator_calc/shipped_sample_run.h"
#include "estimator/calc/calc_run.h"
#include "estimator/domains/dositu/bukake_dositu_main.h"

namespace fs = std::filesystem;
using namespace valkaro;

namespace {

calc::Generator_Table Soil_Generators() {
    calc::Generator_Table generators;
    dositu::Register_Dositu_Generator(generators);
    return generators;
}

void BM_Dositu_Calc_Against_Floor(benchmark::State& state) {
    bench_support::Shipped_Sample_Run s("サンプル地質.ork", static_cast<int>(state.range(0)), Soil_Generators(),
                                       [](Global_Block& g) { g.Initial_Settings.Option(16) = 1; });
    bench_support::Against_Floor(
        state, [&] { s.Run(); }, [&] { s.Floor(); }, "soil sample vs its I/O floor", 1.5);
    state.counters["result_kb"] = static_cast<double>(s.result.size()) / 1024.0;
    state.counters["files_read"] = static_cast<double>(s.files_read.size());
}
BENCHMARK(BM_Dositu_Calc_Against_Floor)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("detail")
    ->Iterations(bench_support::Pairs)
    ->Unit(benchmark::kMillisecond);

}  // namespace
