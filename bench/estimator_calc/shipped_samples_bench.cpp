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

#include "bench/estimator_calc/against_floor.h"
#include "common/file_io.h"
#include "estimator/calc/calc_result_file.h"
#include "estimator/calc/calc_run.h"
#include "estimator/domains/dositu/bukake_dositu_main.h"
#include "estimator/domains/gesui/bukake_gesui_main.h"
#include "estimator/domains/hosyou/bukake_hosyou_main.h"
#include "estimator/domains/jiki/bukake_jikitan_main.h"
#include "estimator/domains/koen/bukake_koen_main.h"
#include "estimator/domains/norin_sekkei/bukake_norin_sekkei_main.h"
#include "estimator/domains/norin_soku/bukake_norin_soku_main.h"
#include "estimator/domains/sekkei/bukake_sekkei_main.h"
#include "estimator/domains/sekou/bukake_sekou_main.h"
#include "estimator/domains/soku/bukake_soku_main.h"
#include "estimator/domains/suido/bukake_suido_main.h"
#include "support/plain_write.h"
#include "support/shipped_sample.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using namespace valkaro;

namespace {

const char* const Samples[] = {"サンプル測量.ork",     "サンプル農林測量.ork", "サンプル地質.ork",
                               "サンプル下水道.ork",   "サンプル公園.ork",     "サンプル磁気探査.ork",
                               "サンプル補償調査.ork", "サンプル水道.ork",     "サンプル現場技術.ork"};

calc::Generator_Table Every_Generator() {
    calc::Generator_Table t;
    soku::Register_Soku_Generator(t);
    norin_soku::Register_Norin_Soku_Generator(t);
    sekkei::Register_Sekkei_Generators(t);
    norin_sekkei::Register_Norin_Sekkei_Generator(t);
    dositu::Register_Dositu_Generator(t);
    gesui::Register_Gesui_Generator(t);
    koen::Register_Koen_Generator(t);
    jiki::Register_Jiki_Generator(t);
    hosyou::Register_Hosyou_Generator(t);
    suido::Register_Suido_Generator(t);
    sekou::Register_Sekou_Generator(t);
    return t;
}

struct Sample {
    test_support::Temp_Folder temp;
    const fs::path& folder = temp.Path();
    std::unique_ptr<Global_Block> g = std::make_unique<Global_Block>();
    calc::Generator_Table generators = Every_Generator();
    std::vector<fs::path> files_read;
    std::string result;
    std::size_t missing_tables = 0;

    Sample(const char* project, int detail) {
        test_support::Copy_Shipped_Program_Folder(folder);
        if (!test_support::Open_Shipped_Sample(*g, folder, project)) std::abort();
        g->Initial_Settings.Option(10) = static_cast<std::int16_t>(detail);
        bench_support::Read_Files reads({folder / "data", folder / "roro17"});
        missing_tables = calc::Calc_Run(*g, generators).missing_tables.size();
        files_read = reads.Taken();
        result = common::Read_File_Bytes(calc::Result_File_Path()).text;
    }

    void Run() { calc::Calc_Run(*g, generators); }

    void Floor() {
        for (const fs::path& file : files_read) benchmark::DoNotOptimize(common::Read_File_Bytes(file));
        test_support::Plain_Replace_File(folder / "data" / "floor.dat", result);
    }
};

void BM_Shipped_Sample_Against_Floor(benchmark::State& state) {
    Sample s(Samples[state.range(0)], static_cast<int>(state.range(1)));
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
