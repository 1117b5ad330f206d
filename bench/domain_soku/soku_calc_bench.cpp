// The surveying calculation of the shipped sample project, repeated 1, 10 and 100 times in one run with
// varied prices (tests/support/repeated_sample.h), against its real I/O floor: the raw bytes of each
// distinct price file and labour table the run reads, read once, and the same result bytes written once
// with the plain system calls that takes (new file, write, fsync, rename: support/plain_write.h). Nothing
// is parsed on the floor's side. Pairs alternate and the figure is the median of the pair ratios, the
// run's deferred work counted in the run (bench/estimator_calc/against_floor.h); the goal is at most 1.5 at
// every size.
// Both sides fsync; scripts/bench runs the program again under eatmydata, for neither side.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "bench/estimator_calc/against_floor.h"
#include "common/paths.h"
#include "common/regular_file.h"
#include "estimator/calc/calc_result_file.h"
#include "estimator/calc/calc_run.h"
#include "estimator/domains/soku/bukake_soku_main.h"
#include "support/plain_write.h"
#include "support/repeated_sample.h"
#include "support/shipped_sample.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using namespace valkaro;

namespace {

// Notes the table of every item it prices.
class Table_Recorder : public soku::Soku_Table_Engine {
  public:
    void Buka_Calc(Global_Block& g) override {
        files.insert(g.Engine_Args.Table_File_Name);
        Soku_Table_Engine::Buka_Calc(g);
    }
    std::set<std::string> files;
};

struct Sample {
    test_support::Temp_Folder temp;
    const fs::path& folder = temp.Path();
    std::unique_ptr<Global_Block> g = std::make_unique<Global_Block>();
    calc::Generator_Table generators;
    std::set<std::string> tables_read;

    Sample(int detail, int times) : generators(test_support::Repeated_Sample_Generators(times)) {
        test_support::Copy_Shipped_Program_Folder(folder);
        test_support::Open_Shipped_Sample(*g, folder);
        g->Initial_Settings.Option(10) = static_cast<std::int16_t>(detail);
        g->Initial_Settings.Option(16) = 1;
        bench_support::Let_Settle();
        Table_Recorder recorder;
        calc::Generator_Table recording;
        recording.Set(calc::Generator::Soku, [&](Global_Block& gb) { soku::Soku_Generate(gb, recorder); });
        calc::Calc_Run(*g, recording);
        tables_read = recorder.files;
    }

    void Run() { calc::Calc_Run(*g, generators); }

    // The same distinct files read as bytes once, the same result bytes written whole.
    void Floor(const std::string& result_bytes) {
        for (const char* name : {"TANKA17.tnk", "ZAITANKA17.ztn"})
            benchmark::DoNotOptimize(common::Read_File_Bytes(folder / "data" / name));
        for (const std::string& name : tables_read)
            benchmark::DoNotOptimize(common::Read_File_Bytes(folder / "roro17" / name));
        test_support::Plain_Replace_File(folder / "data" / "floor.dat", result_bytes);
    }
};

void BM_Soku_Calc_Against_Floor(benchmark::State& state) {
    Sample s(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    s.Run();
    const std::string bytes = common::Read_File_Bytes(calc::Result_File_Path()).text;
    bench_support::Against_Floor(
        state, [&] { s.Run(); }, [&] { s.Floor(bytes); },
        "calculation run vs its I/O floor, " + std::to_string(state.range(1)) + "x the sample", 1.5);
    state.counters["result_kb"] = benchmark::Counter(static_cast<double>(bytes.size()) / 1024.0);
    state.counters["tables"] = benchmark::Counter(static_cast<double>(s.tables_read.size()));
}
BENCHMARK(BM_Soku_Calc_Against_Floor)
    ->ArgsProduct({{0, 1}, {1, 10, 100}})
    ->ArgNames({"detail", "times"})
    ->Iterations(bench_support::Pairs)
    ->Unit(benchmark::kMillisecond);

}  // namespace
