// The surveying calculation of the shipped sample project (every section, both breakdown types) against its
// floor: reading the same price files and the same labour tables, one read per priced item, and writing the
// same result bytes once. The ratio counter is run time over floor time; the target is at most 2.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/file_io.h"
#include "common/paths.h"
#include "estimator/calc/calc_result_file.h"
#include "estimator/calc/calc_run.h"
#include "estimator/domains/norin_soku/bukake_norin_soku_main.h"
#include "estimator/domains/soku/bukake_soku_main.h"
#include "estimator/project/project_file.h"
#include "estimator/project/syoki.h"
#include "estimator/tables/labour_table_file.h"
#include "support/shipped_sample.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using namespace valkaro;

namespace {

// Notes the table of every item it prices.
class Table_Recorder : public soku::Soku_Table_Engine {
  public:
    void Buka_Calc(Global_Block& g) override {
        files.push_back(g.Engine_Args.Table_File_Name);
        Soku_Table_Engine::Buka_Calc(g);
    }
    std::vector<std::string> files;
};

struct Sample {
    test_support::Temp_Folder temp;
    const fs::path& folder = temp.Path();
    std::unique_ptr<Global_Block> g = std::make_unique<Global_Block>();
    calc::Generator_Table generators;
    std::vector<std::string> tables_read;

    explicit Sample(int detail) {
        test_support::Copy_Shipped_Program_Folder(folder);
        test_support::Open_Shipped_Sample(*g, folder);
        g->Initial_Settings.Option(10) = static_cast<std::int16_t>(detail);
        g->Initial_Settings.Option(16) = 1;
        soku::Register_Soku_Generator(generators);
        norin_soku::Register_Norin_Soku_Generator(generators);
        Table_Recorder recorder;
        calc::Generator_Table recording;
        recording.Set(calc::Generator::Soku, [&](Global_Block& gb) { soku::Soku_Generate(gb, recorder); });
        calc::Calc_Run(*g, recording);
        tables_read = recorder.files;
    }

    void Run() { calc::Calc_Run(*g, generators); }

    void Floor(const std::string& result_bytes) {
        for (const char* name : {"TANKA17.tnk", "ZAITANKA17.ztn"})
            benchmark::DoNotOptimize(common::Read_Cp932_File(folder / "data" / name));
        for (const std::string& name : tables_read) {
            Labour_Table_Buffer_Record table;
            benchmark::DoNotOptimize(
                tables::Buka_Read(folder / "roro17" / name, tables::Short_15_Format, table));
        }
        common::Replace_File_Whole(folder / "data" / "floor.dat", result_bytes);
    }
};

double Seconds(const std::function<void()>& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_Soku_Calc_Against_Floor(benchmark::State& state) {
    Sample s(static_cast<int>(state.range(0)));
    s.Run();
    const std::string bytes = common::Read_File_Bytes(calc::Result_File_Path()).text;
    double run = 0, floor = 0;
    for (auto _ : state) {
        run += Seconds([&] { s.Run(); });
        floor += Seconds([&] { s.Floor(bytes); });
    }
    state.counters["run_ms"] = benchmark::Counter(run * 1000 / state.iterations());
    state.counters["floor_ms"] = benchmark::Counter(floor * 1000 / state.iterations());
    state.counters["ratio"] = benchmark::Counter(floor > 0 ? run / floor : 0);
    state.counters["items"] = benchmark::Counter(static_cast<double>(s.tables_read.size()));
}
BENCHMARK(BM_Soku_Calc_Against_Floor)->Arg(0)->Arg(1)->ArgName("detail")->Unit(benchmark::kMillisecond);

}  // namespace
