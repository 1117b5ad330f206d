// Every shipped sample project calculated as it is, in both breakdown types, with every domain's generator
// in the run as in Valkaro, against its real I/O floor: the raw bytes of each file the run read (price files
// and labour tables, each once, nothing parsed) and the same result bytes written once with the plain system
// calls that takes (support/plain_write.h). The files read are those the run opened for reading, as the
// file system saw it. Pairs alternate and the figure is the median of the pair ratios (against_floor.h).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/estimator_calc/shipped_sample_run.h"
#include "estimator/calc/calc_run.h"
#include "support/all_generators.h"

namespace fs = std::filesystem;
using namespace valkaro;

namespace {

const char* const Samples[] = {"サンプル測量.ork",     "サンプル農林測量.ork", "サンプル地質.ork",
                               "サンプル下水道.ork",   "サンプル公園.ork",     "サンプル磁気探査.ork",
                               "サンプル補償調査.ork", "サンプル水道.ork",     "サンプル現場技術.ork"};

void BM_Shipped_Sample_Against_Floor(benchmark::State& state) {
    bench_support::Shipped_Sample_Run s(Samples[state.range(0)], static_cast<int>(state.range(1)),
                                       test_support::All_Generators());
    bench_support::Against_Floor(
        state, [&] { s.Run(); }, [&] { s.Floor(); },
        std::string("shipped sample ") + Samples[state.range(0)] + " vs its floor", 1.5);
    state.counters["result_kb"] = static_cast<double>(s.result.size()) / 1024.0;
    state.counters["files_read"] = static_cast<double>(s.files_read.size());
    state.counters["missing_tables"] = static_cast<double>(s.missing_tables);
}
BENCHMARK(BM_Shipped_Sample_Against_Floor)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7, 8}, {0, 1}})
    ->ArgNames({"sample", "detail"})
    ->Iterations(bench_support::Pairs)
    ->Unit(benchmark::kMillisecond);

}  // namespace
