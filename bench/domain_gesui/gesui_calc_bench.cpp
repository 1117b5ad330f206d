// The sewerage calculation of the shipped sample project (every block: basic planning, implementation
// design, pipe runs with their corrections, studies, structures, closing entries), in both breakdown types,
// against its real I/O floor: the raw bytes of each distinct price file and labour table the run reads,
// read once and nothing parsed, and the same result bytes written once with the plain system calls that
// takes (support/plain_write.h; both sides fsync; run under eatmydata for neither). Pairs alternate and
// the figure is the median of the pair ratios (bench/estimator_calc/against_floor.h); the goal is at most
// 1.5.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bench/estimator_calc/against_floor.h"
#include "common/regular_file.h"
#include "estimator/calc/calc_result_file.h"
#include "estimator/calc/calc_run.h"
#include "estimator/domains/gesui/bukake_gesui_main.h"
#include "estimator/project/project_file.h"
#include "estimator/project/syoki.h"
#include "estimator/tables/labour_table_file.h"
#include "support/plain_write.h"
#include "support/shipped_sample.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using namespace valkaro;

namespace {

// Notes the table of every item it prices.
class Table_Recorder : public gesui::Gesui_Table_Engine {
  public:
    bool Buka_Calc(Global_Block& g) override {
        files.push_back(g.Engine_Args.Table_File_Name);
        return Gesui_Table_Engine::Buka_Calc(g);
    }
    std::vector<std::string> files;
};

struct Sewerage_Sample {
    test_support::Temp_Folder temp;
    const fs::path& folder = temp.Path();
    std::unique_ptr<Global_Block> g = std::make_unique<Global_Block>();
    calc::Generator_Table generators;
    std::vector<std::string> tables_read;

    explicit Sewerage_Sample(int detail) {
        test_support::Copy_Shipped_Program_Folder(folder);
        Syoki_Read(*g);
        g->Project_Path = (folder / "data" / "サンプル下水道.ork").string();
        Project_Read(*g, {});
        g->Initial_Settings.Option(10) = static_cast<std::int16_t>(detail);
        bench_support::Let_Settle();
        gesui::Register_Gesui_Generator(generators);
        Table_Recorder recorder;
        calc::Generator_Table recording;
        recording.Set(calc::Generator::Gesui, [&](Global_Block& gb) { gesui::Gesui_Generate(gb, recorder); });
        calc::Calc_Run(*g, recording);
        tables_read = recorder.files;
    }
    void Floor(const std::string& result_bytes) {
        for (const char* name : {"TANKA17.tnk", "ZAITANKA17.ztn"})
            benchmark::DoNotOptimize(common::Read_File_Bytes(folder / "data" / name));
        for (const std::string& name : std::set<std::string>(tables_read.begin(), tables_read.end()))
            benchmark::DoNotOptimize(common::Read_File_Bytes(folder / "roro17" / name));
        test_support::Plain_Replace_File(folder / "data" / "floor.dat", result_bytes);
    }
};

void BM_Gesui_Calc_Against_Floor(benchmark::State& state) {
    Sewerage_Sample s(static_cast<int>(state.range(0)));
    calc::Calc_Run(*s.g, s.generators);
    const std::string bytes = common::Read_File_Bytes(calc::Result_File_Path()).text;
    bench_support::Against_Floor(
        state, [&] { calc::Calc_Run(*s.g, s.generators); }, [&] { s.Floor(bytes); },
        "sewerage sample vs its I/O floor", 1.5);
    state.counters["items"] = benchmark::Counter(static_cast<double>(s.tables_read.size()));
}
BENCHMARK(BM_Gesui_Calc_Against_Floor)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("detail")
    ->Iterations(bench_support::Pairs)
    ->Unit(benchmark::kMillisecond);

}  // namespace
