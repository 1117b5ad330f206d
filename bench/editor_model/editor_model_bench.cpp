// nimboCalc against muparser on the editor's sum texts, nimboCalc's cache against a plain loop over the
// same numbers; the result-file reader against reading and decoding the same file (raw bytes and one iconv
// call, nothing parsed), with the memory of the statement read; and the recalculation of statements read
// from result files of the shipped surveying sample calculated many times over with varied prices
// (tests/support/repeated_sample.h), at about 10,000 and 100,000 lines; and one committed edit of the
// summary-row editor (take the cell back, recalculate, draw, write, read back, recalculate) against
// writing and reading the same statement, at about 1,000 and 10,000 lines.
//
// The BM_Target_ benchmarks print each target with its goal in their label ("met" or "NOT MET"): two sides
// timed in pairs that alternate which side goes first, the figure the median of the pair ratios. The
// recalculation after one edit and the peak memory are measured in processes of their own (this program
// started again with --child), so that neither inherits the heap of the benchmarks before it.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <muParser.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <iconv.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "bench/support/pairs.h"
#include "common/numbers.h"
#include "common/regular_file.h"
#include "common/worker_threads.h"
#include "editor/model/estimate_reader.h"
#include "editor/model/estimate_recalc.h"
#include "editor/model/estimate_writer.h"
#include "editor/model/item_amount.h"
#include "editor/model/nimbo_calc.h"
#include "editor/view/editor_data.h"
#include "editor/view/result_file.h"
#include "editor/view/row_editor_view.h"
#include "estimator/calc/calc_run.h"
#include "support/plain_write.h"
#include "support/repeated_sample.h"
#include "support/shipped_sample.h"
#include "support/statement_lines.h"
#include "support/temp_folder.h"

namespace {

using test_support::Statement_Lines;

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

// The two sizes side by side in one run: the time of 100,000 lines over that of 10,000 (BM_Target_Recalc_Growth
// gives the figure that counts).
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

// ---- Targets ----

std::string Ratio_Text(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// The floor of writing: the writer's own text encoded by one iconv call and put in place of the file with
// the plain system calls that takes (fsync included, as the writer does).
void Encode_And_Write(const std::filesystem::path& path, const std::string& utf8) {
    static iconv_t cd = iconv_open("CP932", "UTF-8");
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::string out(utf8.size() + 16, '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t in_left = utf8.size();
    char* o = out.data();
    std::size_t out_left = out.size();
    iconv(cd, &in, &in_left, &o, &out_left);
    out.resize(out.size() - out_left);
    test_support::Plain_Replace_File(path, out);
}

// Pairs timed by each target with two sides, after one pair not counted: an odd number, so that the median
// is a pair's.
constexpr int Pairs = 15;

using bench_pairs::Drain_Workers;
using bench_pairs::Median;
using bench_pairs::Pairs_Of;
using bench_pairs::Seconds_Of;

// Reading a result file of about 100,000 statement lines against its raw read and decode.
void BM_Target_Read_100000_Lines(benchmark::State& state) {
    const Result_File& file = Sample_Result(Times_For_Lines(100000));
    std::string decoded;
    Pairs_Of(
        state,
        [&] {
            editor::Estimate_Model model;
            if (!editor::Estimate_File_Read(file.path, model).ok) state.SkipWithError("not read");
            benchmark::DoNotOptimize(model);
        },
        [&] { benchmark::DoNotOptimize(Read_And_Decode(file.path, decoded)); },
        "result-file read, 100,000 lines, vs raw read + CP932 decode", 1.5);
}
BENCHMARK(BM_Target_Read_100000_Lines)->Iterations(Pairs)->Unit(benchmark::kMillisecond);

// The recalculation of 100,000 lines against that of 10,000: linear when the ratio is the ratio of lines.
void BM_Target_Recalc_Growth(benchmark::State& state) {
    editor::Estimate_Model small = Recalc_Statement(10000), large = Recalc_Statement(100000);
    editor::nimboCalc calc;
    Pairs_Of(
        state,
        [&] {
            if (!editor::Estimate_Recalc(large, calc, 0, "/w/data/orsen_calc.dat").ok) state.SkipWithError("large");
        },
        [&] {
            if (!editor::Estimate_Recalc(small, calc, 0, "/w/data/orsen_calc.dat").ok) state.SkipWithError("small");
        },
        "recalculation, 100,000 lines vs 10,000", 11);
    state.counters["lines_ratio"] =
        static_cast<double>(Statement_Lines(large)) / static_cast<double>(Statement_Lines(small));
}
BENCHMARK(BM_Target_Recalc_Growth)->Iterations(101)->Unit(benchmark::kMillisecond);

// This program started again as a child with the given arguments; what it printed.
std::string Child_Output(const std::vector<std::string>& args) {
    std::vector<std::string> all{"/proc/self/exe", "--child"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe_fds[1]);
    std::string out;
    char buffer[4096];
    for (ssize_t n; spawned == 0 && (n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<std::size_t>(n));
    ::close(pipe_fds[0]);
    if (spawned == 0) ::waitpid(pid, nullptr, 0);
    return out;
}

// The recalculation after one edit of a statement of 100,000 lines, in six processes: each process times
// the recalculation after each of a run of edits and gives the median; the worst process counts.
void BM_Target_Recalc_After_Edit_Six_Processes(benchmark::State& state) {
    const Result_File& file = Sample_Result(Times_For_Lines(100000));
    std::vector<double> medians, cpu_medians;
    for (auto _ : state) {
        for (int p = 0; p < 6; ++p) {
            std::istringstream out(Child_Output({"recalc-after-edit", file.path.string()}));
            double ms = 0, cpu_ms = 0;
            out >> ms >> cpu_ms;
            if (ms <= 0) state.SkipWithError("child failed");
            medians.push_back(ms);
            cpu_medians.push_back(cpu_ms);
        }
    }
    const double worst = *std::max_element(medians.begin(), medians.end());
    const double best = *std::min_element(medians.begin(), medians.end());
    state.counters["worst_ms"] = worst;
    state.counters["best_ms"] = best;
    // The processor time of the same recalculations: what a loaded machine adds to the wall time shows as
    // the difference.
    state.counters["worst_cpu_ms"] = *std::max_element(cpu_medians.begin(), cpu_medians.end());
    state.counters["best_cpu_ms"] = *std::min_element(cpu_medians.begin(), cpu_medians.end());
    state.counters["goal_ms"] = 2;
    state.SetLabel("recalculation after one edit, 100,000 lines, six processes: " + Ratio_Text(best) + "-" +
                   Ratio_Text(worst) + " ms, goal <= 2 ms in every process" + (worst <= 2 ? " met" : " NOT MET"));
}
BENCHMARK(BM_Target_Recalc_After_Edit_Six_Processes)->Iterations(1)->Unit(benchmark::kMillisecond);

// A result file of at least 100 MB. The sample cannot simply be repeated that often (its item numbers
// would pass what the file's item field holds), so the statement of about 100,000 lines is grown by copies
// of its plain rows (no lump item, nothing of the table's own row) as further rows of their table, and
// written as the editor writes it.
const Result_File& Statement_Of_100_Mb() {
    static test_support::Temp_Folder folder;
    static Result_File made;
    if (!made.bytes.empty()) return made;
    const Result_File& base = Sample_Result(Times_For_Lines(100000));
    editor::Estimate_Model model;
    editor::Estimate_File_Read(base.path, model);
    const double wanted = 100.0 * 1024 * 1024;
    const int copies = static_cast<int>(wanted / static_cast<double>(base.bytes.size())) + 1;
    for (editor::Estimate_Table& table : model.Estimate_Tables) {
        const std::int32_t rows = table.Row_Count;
        std::vector<editor::Estimate_Row> plain;
        for (std::int32_t r = 1; r <= rows; ++r) {
            const editor::Estimate_Row& row = table.Rows[static_cast<std::size_t>(r)];
            bool own = false;
            for (const auto& [n, item] : row.Items) own = own || item.Has_Breakdown == 1;
            if (!own && row.Base_Item_Count == 0 && row.Item_Count > 0) plain.push_back(row);
        }
        for (int c = 1; c < copies; ++c)
            for (const editor::Estimate_Row& row : plain) {
                if (table.Row_Count >= 32767) break;
                table.Rows.push_back(row);
                table.Row_Count += 1;
                table.Rows.back().Row_No = table.Row_Count;
            }
    }
    made.path = folder / "orsen_calc.dat";
    if (!editor::Estimate_File_Write(made.path, model).ok) return made;
    made.bytes = test_support::Read_Bytes(made.path);
    return made;
}

// The statement of 100 MB read, and written, against the floors above; the peak memory of each, in a
// process of its own, against the size of the file.
void BM_Target_100_Mb_Read(benchmark::State& state) {
    const Result_File& file = Statement_Of_100_Mb();
    std::string decoded;
    Pairs_Of(
        state,
        [&] {
            editor::Estimate_Model model;
            const editor::Read_Report report = editor::Estimate_File_Read(file.path, model);
            if (!report.ok) state.SkipWithError(("not read: " + report.detail).c_str());
            benchmark::DoNotOptimize(model);
        },
        [&] { benchmark::DoNotOptimize(Read_And_Decode(file.path, decoded)); },
        "100 MB statement read vs raw read + CP932 decode", 1.5);
    state.counters["file_MB"] = static_cast<double>(file.bytes.size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_Target_100_Mb_Read)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_Target_100_Mb_Write(benchmark::State& state) {
    const Result_File& file = Statement_Of_100_Mb();
    test_support::Temp_Folder folder;
    editor::Estimate_Model model;
    if (!editor::Estimate_File_Read(file.path, model).ok) {
        state.SkipWithError("not read");
        return;
    }
    const std::filesystem::path ours = folder / "ours.dat", plain = folder / "plain.dat";
    editor::Estimate_Model copy = model;
    const std::string text = editor::Estimate_File_Text(copy);
    Pairs_Of(
        state,
        [&] {
            if (!editor::Estimate_File_Write(ours, model).ok) state.SkipWithError("not written");
        },
        [&] { Encode_And_Write(plain, text); }, "100 MB statement write vs CP932 encode + plain write", 1.5, true);
    state.counters["file_MB"] = static_cast<double>(file.bytes.size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_Target_100_Mb_Write)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_Target_100_Mb_Peak_Memory(benchmark::State& state) {
    const Result_File& file = Statement_Of_100_Mb();
    test_support::Temp_Folder folder;
    double read_mb = 0, write_mb = 0;
    for (auto _ : state) {
        read_mb = std::atof(Child_Output({"read-peak", file.path.string()}).c_str());
        write_mb = std::atof(Child_Output({"write-peak", file.path.string(), (folder / "w.dat").string()}).c_str());
    }
    const double file_mb = static_cast<double>(file.bytes.size()) / (1024.0 * 1024.0);
    const double read_times = read_mb / file_mb, write_times = write_mb / file_mb;
    state.counters["file_MB"] = file_mb;
    state.counters["read_peak_MB"] = read_mb;
    state.counters["write_peak_MB"] = write_mb;
    state.SetLabel("100 MB statement peak memory: read " + Ratio_Text(read_times) + "x, write " +
                   Ratio_Text(write_times) + "x the file, goal <= 3x" +
                   (read_times <= 3 && write_times <= 3 && read_mb > 0 && write_mb > 0 ? " met" : " NOT MET"));
}
BENCHMARK(BM_Target_100_Mb_Peak_Memory)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- Child processes ----

int Child_Failed(const char* why) {
    std::fprintf(stderr, "child: %s\n", why);
    return 1;
}

// The process's resident memory now and at its peak since Reset_Peak, in MB (/proc/self/status).
double Status_Mb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::atof(line.c_str() + std::strlen(field)) / 1024.0;
    return 0;
}
void Reset_Peak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Prints the memory a reading (or a writing) of the file took at its peak above what the process held
// before it, in MB.
int Child_Peak(const std::string& what, const std::string& path, const std::string& out) {
    auto model = std::make_unique<editor::Estimate_Model>();
    if (what == "write-peak" && !editor::Estimate_File_Read(path, *model).ok) return 1;
    malloc_trim(0);
    Reset_Peak();
    const double before = Status_Mb("VmRSS:");
    const bool ok = what == "read-peak" ? editor::Estimate_File_Read(path, *model).ok
                                        : editor::Estimate_File_Write(out, *model).ok;
    const double peak = Status_Mb("VmHWM:");
    if (!ok) return 1;
    std::printf("%.1f\n", peak - before);
    return 0;
}

// Prints the median time in ms of the recalculation after each of a run of edits, each a new quantity of
// a priced item, taken as the summary-row editor takes it (a breakdown item's amount worked out again):
// the wall time, then the processor time of the same recalculations.
int Child_Recalc_After_Edit(const std::string& path) {
    editor::Estimate_Model model;
    if (!editor::Estimate_File_Read(path, model).ok) return Child_Failed("not read");
    auto cut = [](double& amount) { amount = std::floor(amount / 1000); };
    std::vector<editor::Estimate_Item*> edited;
    for (editor::Estimate_Table& table : model.Estimate_Tables)
        for (editor::Estimate_Row& row : table.Rows)
            for (auto* list : {&row.Items, &row.Base_Items})
                for (auto& [n, item] : *list) {
                    cut(item.Value_51);
                    cut(item.Unit_Amount);
                    for (editor::Estimate_Line& line : item.Lines) cut(line.Unit_Price), cut(line.Amount);
                    if (list == &row.Items && n >= 1 && n <= row.Item_Count && item.Line_Count > 0 &&
                        item.Has_Breakdown == 0)
                        edited.push_back(&item);
                }
    if (edited.empty()) return Child_Failed("no item to edit");
    const double quantities[] = {2, 3.5, 1, 12, 0.75, 4};
    auto edit = [&](std::size_t k) {
        editor::Estimate_Item& item = *edited[(k * 7919) % edited.size()];
        item.Value_16 = quantities[k % std::size(quantities)];
        if (editor::Is_Breakdown_Code(item.Type_Code)) item.Value_51 = std::floor(item.Unit_Amount * item.Value_16);
    };
    editor::nimboCalc calc;
    const editor::Recalc_Report first = editor::Estimate_Recalc(model, calc, 0, "/w/data/orsen_calc.dat");
    if (!first.ok) return Child_Failed(first.message.c_str());
    std::vector<double> times, cpu_times;
    for (std::size_t k = 0; k < 15; ++k) {
        edit(k);
        timespec cpu_start{}, cpu_end{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu_start);
        const double seconds = Seconds_Of([&] {
            if (!editor::Estimate_Recalc(model, calc, 0, "/w/data/orsen_calc.dat").ok) std::exit(Child_Failed("recalc"));
        });
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu_end);
        times.push_back(seconds * 1000);
        cpu_times.push_back((cpu_end.tv_sec - cpu_start.tv_sec) * 1e3 + (cpu_end.tv_nsec - cpu_start.tv_nsec) / 1e6);
    }
    std::printf("%.3f %.3f\n", Median(times), Median(cpu_times));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::string(argv[1]) == "--child") {
        const std::string what = argv[2];
        if (what == "recalc-after-edit" && argc == 4) return Child_Recalc_After_Edit(argv[3]);
        // The result file of about the given number of statement lines, copied out (to look at a child alone).
        if (what == "make-sample" && argc == 5) {
            std::filesystem::copy_file(Sample_Result(Times_For_Lines(std::stoul(argv[3]))).path, argv[4],
                                       std::filesystem::copy_options::overwrite_existing);
            return 0;
        }
        if (what == "read-peak" && argc == 4) return Child_Peak(what, argv[3], "");
        if (what == "write-peak" && argc == 5) return Child_Peak(what, argv[3], argv[4]);
        return 2;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
