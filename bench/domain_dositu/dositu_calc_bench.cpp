// The calculation of the shipped soil sample project (both breakdown types) against its floor: reading the
// same price files and the same labour tables, one read per engine call, and writing the same result bytes
// once. The ratio counter is run time over floor time; the target is at most 2.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/file_io.h"
#include "estimator/calc/calc_result_file.h"
#include "estimator/calc/calc_run.h"
#include "estimator/domains/dositu/bukake_dositu_main.h"
#include "estimator/tables/labour_table_file.h"
#include "support/plain_write.h"
#include "support/shipped_sample.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using namespace valkaro;

namespace {

// The writers of the calculation, noting every table the soil engine reads.
class Dositu_Recorder : public dositu::Dositu_Table_Writers {
  public:
    explicit Dositu_Recorder(std::vector<std::string>& reads) : reads_(reads) {}
    void Dositu_Buka_Calc(Global_Block& g) override {
        reads_.push_back(g.Engine_Args.Table_File_Name);
        Dositu_Table_Writers::Dositu_Buka_Calc(g);
    }

  private:
    std::vector<std::string>& reads_;
};

struct Sample {
    test_support::Temp_Folder temp;
    const fs::path& folder = temp.Path();
    std::unique_ptr<Global_Block> g = std::make_unique<Global_Block>();
    calc::Generator_Table generators;
    std::vector<std::string> tables_read;

    explicit Sample(int detail) {
        test_support::Copy_Shipped_Program_Folder(folder);
        test_support::Open_Shipped_Sample(*g, folder, "サンプル地質.ork");
        g->Initial_Settings.Option(10) = static_cast<std::int16_t>(detail);
        g->Initial_Settings.Option(16) = 1;
        dositu::Register_Dositu_Generator(generators);
        Dositu_Recorder recorder(tables_read);
        calc::Generator_Table recording;
        recording.Set(calc::Generator::Dositu,
                      [&](Global_Block& gb) { dositu::Dositu_Generate(gb, recorder); });
        calc::Calc_Run(*g, recording);
    }

    void Run() { calc::Calc_Run(*g, generators); }

    void Floor(const std::string& result_bytes) {
        for (const char* name : {"TANKA17.tnk", "ZAITANKA17.ztn"})
            benchmark::DoNotOptimize(common::Read_Cp932_File(folder / "data" / name));
        for (const std::string& name : tables_read) {
            Labour_Table_Buffer_Record table;
            benchmark::DoNotOptimize(tables::Buka_Read(folder / "roro17" / name, tables::Full_Format, table));
        }
        test_support::Plain_Replace_File(folder / "data" / "floor.dat", result_bytes);
    }
};

double Seconds(const std::function<void()>& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_Dositu_Calc_Against_Floor(benchmark::State& state) {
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
BENCHMARK(BM_Dositu_Calc_Against_Floor)->Arg(0)->Arg(1)->ArgName("detail")->Unit(benchmark::kMillisecond);

}  // namespace
