// nimboCalc against muparser on the editor's sum texts, nimboCalc's cache against a plain loop over the
// same numbers; the result-file reader against reading and decoding the same file (raw bytes and one iconv
// call, nothing parsed), with the memory of the statement read; and the recalculation of statements read
// from result files of the shipped surveying sample calculated many times over with varied prices
// (tests/support/repeated_sample.h), at about 10,000 and 100,000 lines; and one committed edit of the
// summary-row editor (take the cell back, recalculate, draw, write, read back, recalculate) against
// writing and reading the same statement, at about 1,000 and 10,000 lines.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <muParser.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <iconv.h>

#include <map>
#include <memory>

#include "common/file_io.h"
#include "common/numbers.h"
#include "editor/model/estimate_reader.h"
#include "estimator/calc/calc_run.h"
#include "support/repeated_sample.h"
#include "support/shipped_sample.h"
#include "support/temp_folder.h"
#include "editor/model/estimate_recalc.h"
#include "editor/model/estimate_writer.h"
#include "editor/model/nimbo_calc.h"
#include "editor/view/editor_data.h"
#include "editor/view/result_file.h"
#include "editor/view/row_editor_view.h"

namespace {

using Clock = std::chrono::steady_clock;

// Sum texts as the recalculation builds them: "+" and an amount in plain number text for each term.
struct Sum_Set {
    std::vector<std::string> texts;
    std::vector<std::vector<double>> terms;
};

Sum_Set Make_Sums(int terms, int count) {
    std::mt19937 random(static_cast<unsigned>(terms) * 7919u);
    std::uniform_int_distribution<int> amount(1, 9999999);
    Sum_Set set;
    for (int k = 0; k < count; ++k) {
        std::string text;
        std::vector<double> values;
        for (int j = 0; j < terms; ++j) {
            const double value = amount(random);
            values.push_back(value);
            text += '+';
            text += common::Plain_Number_Text(value);
        }
        set.texts.push_back(std::move(text));
        set.terms.push_back(std::move(values));
    }
    return set;
}

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Fresh texts: each parsed and evaluated once, as after an edit. 64 texts go round so that nimboCalc's
// cache of 10 never hits.
void BM_Fresh_Texts_Against_Muparser(benchmark::State& state) {
    const Sum_Set set = Make_Sums(static_cast<int>(state.range(0)), 64);
    editor::nimboCalc calc;
    mu::Parser parser;
    double nimbo_time = 0, muparser_time = 0, check = 0;
    std::size_t evaluated = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        for (const std::string& text : set.texts) check += calc.Calculation(text);
        auto middle = Clock::now();
        for (const std::string& text : set.texts) {
            parser.SetExpr(text);
            check -= parser.Eval();
        }
        auto end = Clock::now();
        nimbo_time += Seconds(middle - start);
        muparser_time += Seconds(end - middle);
        evaluated += set.texts.size();
    }
    benchmark::DoNotOptimize(check);
    state.counters["nimbo_us_per_text"] = 1e6 * nimbo_time / static_cast<double>(evaluated);
    state.counters["muparser_us_per_text"] = 1e6 * muparser_time / static_cast<double>(evaluated);
    state.counters["speedup_over_muparser"] = muparser_time / nimbo_time;
}
BENCHMARK(BM_Fresh_Texts_Against_Muparser)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

// Cached texts evaluated again, against a plain loop adding the same numbers.
void BM_Cached_Texts_Against_Plain_Loop(benchmark::State& state) {
    const Sum_Set set = Make_Sums(static_cast<int>(state.range(0)), 8);
    editor::nimboCalc calc;
    for (const std::string& text : set.texts) calc.Calculation(text);
    double nimbo_time = 0, loop_time = 0, check = 0;
    std::size_t evaluated = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        for (int round = 0; round < 16; ++round)
            for (const std::string& text : set.texts) check += calc.Calculation(text);
        auto middle = Clock::now();
        for (int round = 0; round < 16; ++round)
            for (const std::vector<double>& values : set.terms) {
                double sum = 0;
                for (double value : values) sum += value;
                benchmark::DoNotOptimize(sum);
                check -= sum;
            }
        auto end = Clock::now();
        nimbo_time += Seconds(middle - start);
        loop_time += Seconds(end - middle);
        evaluated += 16 * set.texts.size();
    }
    benchmark::DoNotOptimize(check);
    state.counters["nimbo_ns_per_text"] = 1e9 * nimbo_time / static_cast<double>(evaluated);
    state.counters["loop_ns_per_text"] = 1e9 * loop_time / static_cast<double>(evaluated);
    state.counters["times_the_plain_loop"] = nimbo_time / loop_time;
}
BENCHMARK(BM_Cached_Texts_Against_Plain_Loop)->Arg(10)->Arg(50)->Arg(200);

// Bytes the allocator has handed out.
double Heap_Mb() {
    return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

// Result files of the sample calculated `times` times over in the detail type, made once per size.
struct Result_File {
    std::filesystem::path path;
    std::string bytes;
};
const Result_File& Sample_Result(int times) {
    static std::map<int, Result_File> made;
    static test_support::Temp_Folder folder;
    auto found = made.find(times);
    if (found != made.end()) return found->second;
    const std::filesystem::path program = folder / ("x" + std::to_string(times));
    test_support::Copy_Shipped_Program_Folder(program);
    auto g = std::make_unique<valkaro::Global_Block>();
    test_support::Open_Shipped_Sample(*g, program);
    g->Initial_Settings.Option(10) = 1;
    g->Initial_Settings.Option(16) = 1;
    valkaro::calc::Calc_Run(*g, test_support::Repeated_Sample_Generators(times));
    Result_File file{program / "data" / "orsen_calc.dat", {}};
    file.bytes = test_support::Read_Bytes(file.path);
    return made.emplace(times, std::move(file)).first->second;
}

// Lines the statement shows: every item's lines and breakdown rows.
std::size_t Statement_Lines(const editor::Estimate_Model& model) {
    std::size_t lines = 0;
    for (const editor::Estimate_Table& table : model.Estimate_Tables)
        for (const editor::Estimate_Row& row : table.Rows) {
            for (const auto& [n, item] : row.Items) lines += static_cast<std::size_t>(item.Line_Count + item.TT_Line_Count);
            for (const auto& [n, item] : row.Base_Items) lines += static_cast<std::size_t>(item.Line_Count);
        }
    return lines;
}

// Repetitions of the sample that give a statement of at least `lines` lines.
int Times_For_Lines(std::size_t lines) {
    editor::Estimate_Model once;
    editor::Estimate_File_Read(Sample_Result(1).path, once);
    const std::size_t per_time = std::max<std::size_t>(1, Statement_Lines(once));
    return static_cast<int>((lines + per_time - 1) / per_time) + 1;  // a repetition may hold fewer
}

// The floor of reading: the file's raw bytes and one iconv call that decodes them whole.
std::size_t Read_And_Decode(const std::filesystem::path& path, std::string& out) {
    const common::Read_Result raw = common::Read_File_Bytes(path);
    static iconv_t cd = iconv_open("UTF-8", "CP932");
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    out.resize(raw.text.size() * 3 / 2 + 16);
    char* in = const_cast<char*>(raw.text.data());
    std::size_t in_left = raw.text.size();
    char* o = out.data();
    std::size_t out_left = out.size();
    iconv(cd, &in, &in_left, &o, &out_left);
    out.resize(out.size() - out_left);
    return out.size();
}

void BM_Result_File_Read_Against_Floor(benchmark::State& state) {
    const Result_File& file = Sample_Result(static_cast<int>(state.range(0)));
    double read_time = 0, floor_time = 0;
    std::string decoded;
    for (auto _ : state) {
        auto start = Clock::now();
        {
            editor::Estimate_Model model;
            const editor::Read_Report report = editor::Estimate_File_Read(file.path, model);
            if (!report.ok) state.SkipWithError(report.detail.c_str());
            benchmark::DoNotOptimize(model);
        }
        auto middle = Clock::now();
        benchmark::DoNotOptimize(Read_And_Decode(file.path, decoded));
        auto end = Clock::now();
        read_time += Seconds(middle - start);
        floor_time += Seconds(end - middle);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["read_ms"] = 1000 * read_time / n;
    state.counters["floor_ms"] = 1000 * floor_time / n;
    state.counters["ratio"] = read_time / floor_time;
    state.counters["file_MB"] = static_cast<double>(file.bytes.size()) / (1024.0 * 1024.0);
    state.counters["MB_per_s"] = static_cast<double>(file.bytes.size()) / (1024.0 * 1024.0) / (read_time / n);
}
BENCHMARK(BM_Result_File_Read_Against_Floor)->Arg(1)->Arg(10)->Arg(100)->ArgName("times")->Unit(
    benchmark::kMillisecond);

// The memory a statement of 100,000 lines holds once read (the text of the file freed).
void BM_Statement_Memory_100000_Lines(benchmark::State& state) {
    const int times = Times_For_Lines(100000);
    const Result_File& file = Sample_Result(times);
    double statement_mb = 0;
    std::size_t lines = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const double before = Heap_Mb();
        editor::Estimate_Model model;
        editor::Estimate_File_Read(file.path, model);
        statement_mb = Heap_Mb() - before;
        lines = Statement_Lines(model);
    }
    state.counters["statement_MB"] = statement_mb;
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["times"] = times;
    state.counters["file_MB"] = static_cast<double>(file.bytes.size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_Statement_Memory_100000_Lines)->Iterations(1)->Unit(benchmark::kMillisecond);

// A statement read from a result file of about `lines` lines, its amounts cut to a thousandth so that a
// table of many repetitions stays within the 32-bit total the statement keeps.
editor::Estimate_Model Recalc_Statement(std::size_t lines) {
    editor::Estimate_Model model;
    editor::Estimate_File_Read(Sample_Result(Times_For_Lines(lines)).path, model);
    auto cut = [](double& amount) { amount = std::floor(amount / 1000); };
    for (editor::Estimate_Table& table : model.Estimate_Tables)
        for (editor::Estimate_Row& row : table.Rows) {
            for (auto* list : {&row.Items, &row.Base_Items})
                for (auto& [n, item] : *list) {
                    cut(item.Value_51);
                    for (editor::Estimate_Line& line : item.Lines) cut(line.Unit_Price), cut(line.Amount);
                }
        }
    return model;
}

// The recalculation of a statement read from a result file of about `lines` lines.
void BM_Recalc_Statement(benchmark::State& state) {
    editor::Estimate_Model model = Recalc_Statement(static_cast<std::size_t>(state.range(0)));
    editor::nimboCalc calc;
    for (auto _ : state) {
        editor::Recalc_Report report = editor::Estimate_Recalc(model, calc, 0, "/w/data/orsen_calc.dat");
        benchmark::DoNotOptimize(report);
        if (!report.ok) state.SkipWithError(report.message.c_str());
    }
    const double lines = static_cast<double>(Statement_Lines(model));
    state.counters["lines"] = lines;
    state.counters["ns_per_line"] =
        benchmark::Counter(lines, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Recalc_Statement)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The two sizes side by side in one run: the time of 100,000 lines over that of 10,000 (target at most 12).
void BM_Recalc_Growth_10000_To_100000(benchmark::State& state) {
    editor::Estimate_Model small = Recalc_Statement(10000), large = Recalc_Statement(100000);
    editor::nimboCalc calc;
    double small_time = 0, large_time = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        if (!editor::Estimate_Recalc(small, calc, 0, "/w/data/orsen_calc.dat").ok) state.SkipWithError("10,000");
        auto middle = Clock::now();
        if (!editor::Estimate_Recalc(large, calc, 0, "/w/data/orsen_calc.dat").ok) state.SkipWithError("100,000");
        auto end = Clock::now();
        small_time += Seconds(middle - start);
        large_time += Seconds(end - middle);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ms_10000"] = 1000 * small_time / n;
    state.counters["ms_100000"] = 1000 * large_time / n;
    state.counters["growth"] = large_time / small_time;
    state.counters["lines_ratio"] =
        static_cast<double>(Statement_Lines(large)) / static_cast<double>(Statement_Lines(small));
}
BENCHMARK(BM_Recalc_Growth_10000_To_100000)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The first line of the drawn grid that holds an item's quantity.
int First_Item_Line(const editor::Edit_Grid& grid) {
    for (int l = 0; l < grid.Lines(); ++l)
        if (grid.Key(l).rfind("Tanka=", 0) == 0) return l;
    return -1;
}

// One edit as the summary-row editor commits it: the quantity taken back, the recalculation, then the
// redraw with its closing steps (write the data folder's file, read it back, recalculate). The floor is
// writing and reading that same statement file.
void BM_Committed_Edit_Against_Write_Read(benchmark::State& state) {
    const std::size_t lines = static_cast<std::size_t>(state.range(0));
    test_support::Temp_Folder folder;
    std::filesystem::create_directories(folder.Path() / "data");
    editor::Editor_Session session;
    session.Program_Folder = folder.Path();
    if (!editor::Read_Statement(Sample_Result(Times_For_Lines(lines)).path, session.model).report.ok) {
        state.SkipWithError("sample not read");
        return;
    }
    session.model.Current_Table = 1;
    session.Recalc();
    editor::Row_View_Result drawn = editor::Init_Row_View(session);
    const int line = First_Item_Line(drawn.view.grid);
    if (line < 0) {
        state.SkipWithError("no item line");
        return;
    }
    const std::filesystem::path floor_file = folder.Path() / "floor.dat";
    // Quantities as an estimator types them, each different from the one before.
    const char* quantities[] = {"2", "3.5", "1", "12", "0.75", "4"};
    double edit_time = 0, floor_time = 0;
    std::size_t k = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        const editor::Edit_Outcome outcome =
            editor::Row_Edit_Commit(session, drawn.view.grid, line, 4, quantities[k++ % std::size(quantities)]);
        if (outcome.changed) session.Recalc();
        drawn = editor::Init_Row_View(session);
        if (!drawn.closing.ok) state.SkipWithError(drawn.closing.message.c_str());
        auto middle = Clock::now();
        {
            if (!editor::Estimate_File_Write(floor_file, session.model).ok) state.SkipWithError("floor write");
            editor::Estimate_Model read_back;
            if (!editor::Estimate_File_Read(floor_file, read_back).ok) state.SkipWithError("floor read");
            benchmark::DoNotOptimize(read_back);
        }
        auto end = Clock::now();
        edit_time += Seconds(middle - start);
        floor_time += Seconds(end - middle);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["edit_ms"] = 1000 * edit_time / n;
    state.counters["floor_ms"] = 1000 * floor_time / n;
    state.counters["ratio"] = edit_time / floor_time;
    state.counters["lines"] = static_cast<double>(Statement_Lines(session.model));
}
BENCHMARK(BM_Committed_Edit_Against_Write_Read)->Arg(1000)->Arg(10000)->ArgName("lines")->Unit(
    benchmark::kMillisecond);

}  // namespace
