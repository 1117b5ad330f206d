// The calculation of the shipped magnetic-exploration, compensation and site-work sample projects (both
// breakdown types) against their floor: reading the same price files and the same labour tables, one read
// per priced item, and writing the same result bytes once. The ratio counter is run time over floor time;
// the target is at most 2.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/file_io.h"
#include "estimator/calc/calc_result_file.h"
#include "estimator/calc/calc_run.h"
#include "estimator/domains/hosyou/bukake_hosyou_main.h"
#include "estimator/domains/jiki/bukake_jikitan_main.h"
#include "estimator/domains/sekou/bukake_sekou_main.h"
#include "estimator/tables/labour_table_file.h"
#include "support/plain_write.h"
#include "support/shipped_sample.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using namespace valkaro;

namespace {

using Reads = std::vector<std::pair<std::string, tables::Table_Format>>;

// The engines of the calculation, noting every table they read.
class Jiki_Recorder : public jiki::Jiki_Table_Engine {
  public:
    explicit Jiki_Recorder(Reads& reads) : reads_(reads) {}
    void Kikai_Cost_Calc(Global_Block& g) override {
        for (const char* file : {"JIKIB-90.bug", "JIKIB-91.bug", "JIKIB-92.bug"})
            reads_.emplace_back(file, tables::Full_Format);
        Jiki_Table_Engine::Kikai_Cost_Calc(g);
    }
    void Buka_Calc(Global_Block& g) override {
        reads_.emplace_back(g.Engine_Args.Table_File_Name, tables::Full_Format);
        Jiki_Table_Engine::Buka_Calc(g);
    }

  private:
    Reads& reads_;
};

class Hosyou_Recorder : public hosyou::Hosyou_Table_Engine {
  public:
    explicit Hosyou_Recorder(Reads& reads) : reads_(reads) {}
    void Unten_Cost_Calc(Global_Block& g) override {
        reads_.emplace_back(std::string(tables::Light_Van_Table), tables::Agri_Survey_Format);
        Hosyou_Table_Engine::Unten_Cost_Calc(g);
    }
    void Buka_Calc(Global_Block& g) override {
        reads_.emplace_back(g.Engine_Args.Table_File_Name, tables::Short_18_Format);
        Hosyou_Table_Engine::Buka_Calc(g);
    }
    void Meeting_Calc(Global_Block& g) override {
        reads_.emplace_back(g.Engine_Args.Table_File_Name, tables::Short_18_Format);
        Hosyou_Table_Engine::Meeting_Calc(g);
    }
    void Van_Calc(Global_Block& g) override {
        reads_.emplace_back(g.Engine_Args.Table_File_Name, tables::Agri_Survey_Format);
        Hosyou_Table_Engine::Van_Calc(g);
    }

  private:
    Reads& reads_;
};

class Sekou_Recorder : public sekou::Sekou_Table_Engine {
  public:
    explicit Sekou_Recorder(Reads& reads) : reads_(reads) {}
    void Van_Calc(Global_Block& g) override {
        reads_.emplace_back(g.Engine_Args.Table_File_Name, tables::Agri_Survey_Format);
        Sekou_Table_Engine::Van_Calc(g);
    }

  private:
    Reads& reads_;
};

const char* const Projects[] = {"サンプル磁気探査.ork", "サンプル補償調査.ork", "サンプル現場技術.ork"};

struct Sample {
    test_support::Temp_Folder temp;
    const fs::path& folder = temp.Path();
    std::unique_ptr<Global_Block> g = std::make_unique<Global_Block>();
    calc::Generator_Table generators;
    Reads tables_read;

    Sample(const char* project, int detail) {
        test_support::Copy_Shipped_Program_Folder(folder);
        test_support::Open_Shipped_Sample(*g, folder, project);
        g->Initial_Settings.Option(10) = static_cast<std::int16_t>(detail);
        g->Initial_Settings.Option(16) = 1;
        jiki::Register_Jiki_Generator(generators);
        hosyou::Register_Hosyou_Generator(generators);
        sekou::Register_Sekou_Generator(generators);
        Jiki_Recorder jiki_engine(tables_read);
        Hosyou_Recorder hosyou_engine(tables_read);
        Sekou_Recorder sekou_engine(tables_read);
        calc::Generator_Table recording;
        recording.Set(calc::Generator::Jiki, [&](Global_Block& gb) { jiki::Jiki_Generate(gb, jiki_engine); });
        recording.Set(calc::Generator::Hosyou,
                      [&](Global_Block& gb) { hosyou::Hosyou_Generate(gb, hosyou_engine); });
        recording.Set(calc::Generator::Sekou, [&](Global_Block& gb) { sekou::Sekou_Generate(gb, sekou_engine); });
        calc::Calc_Run(*g, recording);
    }

    void Run() { calc::Calc_Run(*g, generators); }

    void Floor(const std::string& result_bytes) {
        for (const char* name : {"TANKA17.tnk", "ZAITANKA17.ztn"})
            benchmark::DoNotOptimize(common::Read_Cp932_File(folder / "data" / name));
        for (const auto& [name, format] : tables_read) {
            Labour_Table_Buffer_Record table;
            benchmark::DoNotOptimize(tables::Buka_Read(folder / "roro17" / name, format, table));
        }
        test_support::Plain_Replace_File(folder / "data" / "floor.dat", result_bytes);
    }
};

double Seconds(const std::function<void()>& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_Small_Domains_Calc_Against_Floor(benchmark::State& state) {
    Sample s(Projects[state.range(0)], static_cast<int>(state.range(1)));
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
BENCHMARK(BM_Small_Domains_Calc_Against_Floor)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->ArgNames({"project", "detail"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
