// The design calculation of a project with every design item ticked (every switch and count at 1), in both
// breakdown types, against its real I/O floor: the raw bytes of each distinct price file and labour table
// the run reads, read once and nothing parsed, and the same result bytes written once with the plain
// system calls that takes (support/plain_write.h; both sides fsync; run under eatmydata for neither). Pairs
// alternate and the figure is the median of the pair ratios (bench/estimator_calc/against_floor.h); the
// goal is at most 1.5.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bench/estimator_calc/against_floor.h"
#include "common/paths.h"
#include "common/regular_file.h"
#include "estimator/calc/calc_result_file.h"
#include "estimator/calc/calc_run.h"
#include "estimator/domains/sekkei/bukake_sekkei_main.h"
#include "estimator/tables/labour_table_file.h"
#include "support/plain_write.h"
#include "support/shipped_sample.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using namespace valkaro;

namespace {

// Notes the table of every entry it prices and of every bridge-length look-up.
class Table_Recorder : public sekkei::Sekkei_Table_Engine {
  public:
    bool Buka_Calc(Global_Block& g) override {
        files.push_back(g.Engine_Args.Table_File_Name);
        return Sekkei_Table_Engine::Buka_Calc(g);
    }
    sekkei::Length_Coefficients Read_Length_Coefficients(Global_Block& g, const std::string& table) override {
        files.push_back(table);
        return Sekkei_Table_Engine::Read_Length_Coefficients(g, table);
    }
    std::vector<std::string> files;
};

template <class Record>
void Tick_All(Record& r) {
    for (auto& s : r.I1) s = 1;
    for (auto& v : r.D1) v = 1;
}

void Every_Design_Item(Global_Block& g) {
    Tick_All(g.SEKI_DOU_1);
    for (auto& v : g.SEKI_DOU_1.D2) v = 1;
    Tick_All(g.SEKI_KOSA_1);
    for (auto& v : g.SEKI_KOSA_1.D2) v = 1;
    Tick_All(g.SEKI_HODO);
    Tick_All(g.SEKI_SONO);
    Tick_All(g.SEKI_KYUKEI);
    for (auto& s : g.SEKI_MON_3.I1) s = 1;
    for (auto* run : {g.SEKI_MON_3.F2.data(), g.SEKI_MON_3.F3.data()})
        for (int i = 1; i <= 80; ++i) run[i] = 1;
    for (auto* run : {g.SEKI_MON_3.F4.data(), g.SEKI_MON_3.F5.data(), g.SEKI_MON_3.F8.data()})
        for (int i = 1; i <= 10; ++i) run[i] = 1;
    for (auto* run : {g.SEKI_MON_3.F6.data(), g.SEKI_MON_3.F7.data()})
        for (int i = 1; i <= 15; ++i) run[i] = 1;
    for (auto& s : g.SEKI_YOU2.I1) s = 1;
    for (auto* row : {&g.SEKI_YOU2.D2, &g.SEKI_YOU2.D3, &g.SEKI_YOU2.D4})
        for (auto& v : *row) v = 1;
    Tick_All(g.SEKI_NORI);
    Tick_All(g.SEKI_KISO);
    Tick_All(g.SEKI_RAKU1);
    Tick_All(g.SEKI_YOBIKYODAI1);
    Tick_All(g.SEKI_KJYOUBU);
    Tick_All(g.SEKI_KYODAI1);
    Tick_All(g.SEKI_KYAKU);
    Tick_All(g.SEKI_KASEKOU);
    Tick_All(g.SEKI_HOKYOU);
    Tick_All(g.SEKI_TIKA);
    Tick_All(g.SEKI_TONNERU);
    Tick_All(g.SEKI_KYODO);
    Tick_All(g.SEKI_DENKYO);
    Tick_All(g.SEKI_KASETU);
    Tick_All(g.SEKI_KASEN);
    Tick_All(g.SEKI_HIMON);
    Tick_All(g.SEKI_HAISUI);
    Tick_All(g.SEKI_SABOU);
    Tick_All(g.SEKI_RYUBOKU);
    Tick_All(g.SEKI_RYURO);
    g.SEKI_JYOKEN_1.D1[3] = 1;
    g.SEKI_JYOKEN_1.D2[6] = 1;
}

struct Project {
    test_support::Temp_Folder temp;
    const fs::path& folder = temp.Path();
    std::unique_ptr<Global_Block> g = std::make_unique<Global_Block>();
    calc::Generator_Table generators;
    std::vector<std::string> tables_read;

    explicit Project(int detail) {
        test_support::Copy_Shipped_Program_Folder(folder);
        test_support::Open_Shipped_Sample(*g, folder);
        Every_Design_Item(*g);
        g->Initial_Settings.Option(10) = static_cast<std::int16_t>(detail);
        g->Initial_Settings.Option(6) = 1;
        g->Initial_Settings.Option(15) = 1;
        g->Initial_Settings.Option(16) = 1;
        sekkei::Register_Sekkei_Generators(generators);
        // Tables of our own for every table the project names, then the run that notes each read.
        Table_Recorder names;
        Record(names);
        for (const std::string& file : std::set<std::string>(names.files.begin(), names.files.end())) {
            Labour_Table_Buffer_Record t;
            for (int r = 1; r <= 8; ++r) {
                t.Crew_Names[r] = "作業" + std::to_string(r);
                for (int c = 1; c <= 8; ++c) t.Crew_Counts[r][c] = 0.25 * ((r + c) % 5);
            }
            t.Expense_Rates[1] = 2;
            t.Base_Quantity = 1;
            t.Office_Field_Flags[1] = 0.3;
            t.Office_Field_Flags[2] = 60;
            tables::Buka_Write(folder / "roro17" / file, tables::Short_18_Format, t);
        }
        bench_support::Let_Settle();
        Table_Recorder recorder;
        Record(recorder);
        tables_read = recorder.files;
    }

    void Record(Table_Recorder& engine) {
        calc::Generator_Table recording;
        recording.Set(calc::Generator::Sekkei,
                      [&](Global_Block& gb) { sekkei::Sekkei_Generate(gb, engine); });
        recording.Set(calc::Generator::Sekkei1,
                      [&](Global_Block& gb) { sekkei::Sekkei_Generate1(gb, engine); });
        calc::Calc_Run(*g, recording);
    }

    void Run() { calc::Calc_Run(*g, generators); }

    void Floor(const std::string& result_bytes) {
        for (const char* name : {"TANKA17.tnk", "ZAITANKA17.ztn"})
            benchmark::DoNotOptimize(common::Read_File_Bytes(folder / "data" / name));
        for (const std::string& name : std::set<std::string>(tables_read.begin(), tables_read.end()))
            benchmark::DoNotOptimize(common::Read_File_Bytes(folder / "roro17" / name));
        test_support::Plain_Replace_File(folder / "data" / "floor.dat", result_bytes);
    }
};

void BM_Sekkei_Calc_Against_Floor(benchmark::State& state) {
    Project p(static_cast<int>(state.range(0)));
    p.Run();
    const std::string bytes = common::Read_File_Bytes(calc::Result_File_Path()).text;
    bench_support::Against_Floor(
        state, [&] { p.Run(); }, [&] { p.Floor(bytes); }, "design calculation, every item, vs its I/O floor",
        1.5);
    state.counters["reads"] = benchmark::Counter(static_cast<double>(p.tables_read.size()));
}
BENCHMARK(BM_Sekkei_Calc_Against_Floor)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("detail")
    ->Iterations(bench_support::Pairs)
    ->Unit(benchmark::kMillisecond);

}  // namespace
