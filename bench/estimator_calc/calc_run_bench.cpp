// The calculation run of a large project (600 design items over 24 tables, both breakdown types) and of the
// shipped water-supply sample (every section) against their real I/O floors: the raw bytes of each distinct
// price and table file read once, nothing parsed, and the same result bytes written once (both sides fsync;
// run under eatmydata for neither). Pairs alternate and the figure is the median of the pair ratios
// (against_floor.h); the goal is at most 1.5.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/estimator_calc/against_floor.h"
#include "common/cp932_file.h"
#include "common/paths.h"
#include "common/regular_file.h"
#include "estimator/calc/calc_result_file.h"
#include "estimator/calc/calc_run.h"
#include "estimator/calc/price_files.h"
#include "estimator/calc/sekkei_buka_calc.h"
#include "estimator/domains/suido/bukake_suido_main.h"
#include "estimator/project/project_file.h"
#include "estimator/project/syoki.h"
#include "estimator/tables/labour_table_file.h"
#include "support/plain_write.h"
#include "support/shipped_sample.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using namespace valkaro;

namespace {

constexpr int Tables = 24;
constexpr int Items = 600;

std::string Table_Name(int i) {
    return "SEKEU-" + std::to_string(10 + i) + ".bug";
}

struct Project {
    fs::path folder;
    std::unique_ptr<Global_Block> g = std::make_unique<Global_Block>();
    calc::Generator_Table generators;

    Project() {
        folder = fs::temp_directory_path() / ("calc_bench_" + std::to_string(::getpid()));
        fs::create_directories(folder / "data");
        fs::create_directories(folder / "roro17");
        common::Set_Program_Folder(folder);
        std::string labour = " 8 \r\n";
        const char* codes[] = {"C008", "C001", "C002", "C003", "C004", "C005", "C006", "C009"};
        for (int i = 0; i < 8; ++i)
            labour += std::string(codes[i]) + ",grade," + std::to_string(30000 + 5000 * i) + ",0,0\r\n";
        common::Write_Cp932_File(folder / "data" / "TANKA17.tnk", labour);
        common::Write_Cp932_File(folder / "data" / "ZAITANKA17.ztn",
                                 " 10001 \r\nK113,van,,0,7,6200,0,0,,\r\n");
        for (int t = 0; t < Tables; ++t) {
            Labour_Table_Buffer_Record table;
            table.Base_Quantity = 1;
            table.Expense_Rates[1] = 2;
            for (int r = 1; r <= 18; ++r) {
                table.Crew_Names[r] = "作業" + std::to_string(r);
                for (int c = 1; c <= 8; ++c) table.Crew_Counts[r][c] = 0.1 * ((r + c + t) % 7);
            }
            table.Page_Text = "P" + std::to_string(t);
            tables::Buka_Write(folder / "roro17" / Table_Name(t), tables::Short_18_Format, table);
        }
        Initial_Settings_Record& s = g->Initial_Settings;
        s.Option(2) = 17;
        s.Option(4) = 17;
        s.Option(5) = 17;
        s.Option(15) = 1;
        s.Option(17) = 1;
        g->Round_Digits_Setting = 100;
        g->SEKI_JYOKEN_1.D1[3] = 1;
        generators.Set(calc::Generator::Sekkei, [](Global_Block& gb) {
            for (int i = 1; i <= Items; ++i) {
                Calc_Item_Record& c = gb.Calc_Item;
                c.Domain_Code = "$K002";
                c.Domain_No = 2;
                c.Domain_Name = "設計業務";
                c.Row_Code = "$M001";
                c.Row_No = 1;
                c.Row_Name = "道路設計";
                c.Type_Code = "$T" + std::to_string(100 + i % 900).substr(0, 3);
                c.Block_Mode = static_cast<std::int16_t>(i % 900 + 1);
                c.Sheet_Title = "道路詳細設計";
                c.Base_Qty = 1 + i % 5;
                c.Base_Unit = "km";
                c.Corr_Labels[1] = "地形";
                c.Corr_Rates[1] = 0.15;
                c.Value_48 = 1.15;
                gb.Engine_Args.Table_File_Name = Table_Name(i % Tables);
                calc::Sekkei_Buka_Calc(gb);
            }
        });
        bench_support::Let_Settle();
    }
    ~Project() { fs::remove_all(folder); }

    void Run() { calc::Calc_Run(*g, generators); }

    // The floor: the raw bytes of each distinct price file and table read once, nothing parsed, and the
    // same result bytes written once with the plain system calls that takes.
    void Floor(const std::string& result_bytes) {
        for (const char* name : {"TANKA17.tnk", "ZAITANKA17.ztn"})
            benchmark::DoNotOptimize(common::Read_File_Bytes(folder / "data" / name));
        for (int t = 0; t < Tables; ++t)
            benchmark::DoNotOptimize(common::Read_File_Bytes(folder / "roro17" / Table_Name(t)));
        test_support::Plain_Replace_File(folder / "data" / "floor.dat", result_bytes);
    }
};

// Runs the calculation and its floor in alternating pairs and reports the medians.
template <class Calculation>
void Against_Floor(benchmark::State& state, Calculation& c, const std::string& target) {
    c.Run();
    const std::string bytes = common::Read_File_Bytes(calc::Result_File_Path()).text;
    bench_support::Against_Floor(state, [&] { c.Run(); }, [&] { c.Floor(bytes); }, target, 1.5);
    state.counters["result_kb"] = benchmark::Counter(static_cast<double>(bytes.size()) / 1024.0);
}

void BM_Calc_Run_Against_Floor(benchmark::State& state) {
    Project p;
    p.g->Initial_Settings.Option(10) = static_cast<std::int16_t>(state.range(0));
    Against_Floor(state, p, "design run of 600 items vs its I/O floor");
}
BENCHMARK(BM_Calc_Run_Against_Floor)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("detail")
    ->Iterations(bench_support::Pairs)
    ->Unit(benchmark::kMillisecond);

// Notes the table of every water-supply item it prices.
class Water_Table_Recorder : public suido::Suido_Table_Engine {
  public:
    bool Buka_Calc(Global_Block& g) override {
        files.push_back(g.Engine_Args.Table_File_Name);
        return Suido_Table_Engine::Buka_Calc(g);
    }
    std::vector<std::string> files;
};

// The shipped water-supply sample in a copy of the shipped program folder.
struct Water_Sample {
    test_support::Temp_Folder temp;
    const fs::path& folder = temp.Path();
    std::unique_ptr<Global_Block> g = std::make_unique<Global_Block>();
    calc::Generator_Table generators;
    std::vector<std::string> tables_read;  // each distinct table once

    explicit Water_Sample(int detail) {
        test_support::Copy_Shipped_Program_Folder(folder);
        Syoki_Read(*g);
        g->Project_Path = (folder / "data" / "サンプル水道.ork").string();
        Project_Read(*g, {});
        g->Initial_Settings.Option(10) = static_cast<std::int16_t>(detail);
        bench_support::Let_Settle();
        suido::Register_Suido_Generator(generators);
        Water_Table_Recorder recorder;
        calc::Generator_Table recording;
        recording.Set(calc::Generator::Suido, [&](Global_Block& gb) { suido::Suido_Generate(gb, recorder); });
        calc::Calc_Run(*g, recording);
        tables_read = recorder.files;
        std::sort(tables_read.begin(), tables_read.end());
        tables_read.erase(std::unique(tables_read.begin(), tables_read.end()), tables_read.end());
    }

    void Run() { calc::Calc_Run(*g, generators); }

    // The floor: the raw bytes of each distinct price file and table read once, nothing parsed, and the
    // same result bytes written once.
    void Floor(const std::string& result_bytes) {
        for (const char* name : {"TANKA17.tnk", "ZAITANKA17.ztn"})
            benchmark::DoNotOptimize(common::Read_File_Bytes(folder / "data" / name));
        for (const std::string& name : tables_read)
            benchmark::DoNotOptimize(common::Read_File_Bytes(folder / "roro17" / name));
        test_support::Plain_Replace_File(folder / "data" / "floor.dat", result_bytes);
    }
};

void BM_Water_Sample_Against_Floor(benchmark::State& state) {
    Water_Sample s(static_cast<int>(state.range(0)));
    Against_Floor(state, s, "water-supply sample vs its I/O floor");
    state.counters["tables"] = benchmark::Counter(static_cast<double>(s.tables_read.size()));
}
BENCHMARK(BM_Water_Sample_Against_Floor)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("detail")
    ->Iterations(bench_support::Pairs)
    ->Unit(benchmark::kMillisecond);

}  // namespace
