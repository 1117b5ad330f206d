// nimboCalc against muparser on the editor's sum texts, nimboCalc's cache against a plain loop over the
// same numbers, and the recalculation of generated statements (time per line and memory).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <muParser.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "editor/model/estimate_recalc.h"
#include "editor/model/nimbo_calc.h"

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

// A statement of about `lines` lines: eight domain tables, rows of five items of ten lines each
// (item numbers running on through a table, as the estimating program numbers them), and a closing
// row of rate lines per table.
editor::Estimate_Model Make_Statement(int lines) {
    constexpr int Tables = 8, Items_Per_Row = 5, Lines_Per_Item = 10;
    const int items_per_table = std::max(1, lines / Lines_Per_Item / Tables);
    const int rows_per_table = std::max(1, items_per_table / Items_Per_Row);
    const char* names[Tables] = {"測量業務", "設計業務",     "地質業務",     "下水道業務",
                                 "公園業務", "磁気探査業務", "補償調査業務", "水道業務"};
    editor::Estimate_Model model;
    model.Estimate_Tables.resize(Tables + 1);
    for (int t = 1; t <= Tables; ++t) {
        editor::Estimate_Table& table = model.Estimate_Tables[static_cast<std::size_t>(t)];
        table.Domain_No = t;
        table.Domain_Name = names[t - 1];
        table.Row_Count = rows_per_table + 1;
        table.Rows.resize(static_cast<std::size_t>(table.Row_Count) + 1);
        int item_no = 0;
        for (int r = 1; r <= rows_per_table; ++r) {
            editor::Estimate_Row& row = table.Rows[static_cast<std::size_t>(r)];
            row.Row_No = r;
            row.Row_Name = "工種";
            row.Row_Name += std::to_string(r);
            row.Item_Count = item_no + Items_Per_Row;
            row.Items.Reset(row.Item_Count);
            for (int k = 0; k < Items_Per_Row; ++k) {
                editor::Estimate_Item& item = row.Items[++item_no];
                item.Type_Code = "$T";
                item.Type_Code += std::to_string(item_no);
                item.Line_Count = Lines_Per_Item;
                item.Lines.resize(Lines_Per_Item + 1);
                for (int j = 1; j <= Lines_Per_Item; ++j) {
                    item.Lines[static_cast<std::size_t>(j)] = {"作業", "", 2, "人", 500, 1000, ""};
                    item.Value_51 += 1000;
                }
            }
        }
        editor::Estimate_Row& closing = table.Rows[static_cast<std::size_t>(table.Row_Count)];
        closing.Row_No = table.Row_Count;
        closing.Row_Name = "諸経費等";
        closing.Base_Item_Count = table.Row_Count;
        closing.Base_Items.Reset(closing.Base_Item_Count);
        closing.Items[0].Type_Code = "$T000";
        editor::Estimate_Item& base = closing.Base_Items[closing.Base_Item_Count];
        base.Line_Count = 4;
        base.Lines = {{},
                      {"直接人件費", "", 1, "式", 1000000, 1000000, ""},
                      {"直接経費", "", 1, "式", 50000, 50000, ""},
                      {"諸経費", "", 30, "％", 0, 0, ""},
                      {"技術経費", "", 20, "％", 0, 0, ""}};
    }
    return model;
}

// Bytes the allocator has handed out, and the process's peak resident size.
double Heap_Mb() {
    return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

double Peak_Resident_Mb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

void BM_Recalc_Statement(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    const double before = Heap_Mb();
    editor::Estimate_Model model = Make_Statement(lines);
    const double statement_mb = Heap_Mb() - before;
    editor::nimboCalc calc;
    for (auto _ : state) {
        editor::Recalc_Report report = editor::Estimate_Recalc(model, calc, 0, "/w/data/orsen_calc.dat");
        benchmark::DoNotOptimize(report);
        if (!report.ok) state.SkipWithError(report.message.c_str());
    }
    state.SetItemsProcessed(state.iterations() * lines);
    state.counters["ns_per_line"] =
        benchmark::Counter(static_cast<double>(lines),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["statement_MB"] = statement_mb;
    state.counters["peak_RSS_MB"] = Peak_Resident_Mb();
}
BENCHMARK(BM_Recalc_Statement)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
