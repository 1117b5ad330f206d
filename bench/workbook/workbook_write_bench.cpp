// Building and saving a statement workbook of 100, 1,000 and 10,000 pages with this layer, against
// libxlsxwriter writing the identical workbook: the same cells, formulas, number formats, borders and
// texts. A page has 292 cells: two heading rows, 23 item rows of twelve cells (texts varied as a statement's
// are, an amount formula per row) and a closing row with the page's SUM. The two sides take turns in pairs
// (each side first in every other pair) and the figure is the median of the pairs' ratios, timed twice: in
// this one process, and as whole processes (this program started afresh for one build, its time from start
// to exit and its peak resident memory).
// Targets at 10,000 pages: at most libxlsxwriter's time, in one process and as whole processes, and at most
// 1.5 times its peak memory.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/pairs.h"
#include "platform/workbook/evaluate.h"
#include "platform/workbook/xlsx.h"

extern char** environ;

namespace {

constexpr int Page_Rows = 26;  // 2 heading rows, 23 item rows, 1 closing row
constexpr int Item_Rows = 23;
constexpr const char* Specs[] = {"作業計画", "選点", "観測", "計算", "成果等の整理", "点検", "標識設置"};
constexpr const char* Units[] = {"人", "式", "点", "km", "万㎡", "回"};
constexpr const char* Headings[] = {"名称", "規格", "数量", "単位", "単価", "金額", "摘要",
                                    "技師長", "主任技師", "技師", "技術員", "補助員"};

std::string Out_Path(const char* name) {
    return (std::filesystem::temp_directory_path() / name).string();
}

// What a cell of the statement holds, for both writers alike.
struct Cell_Plan {
    enum class Kind { Text, Number, Formula } kind;
    std::string text;  // text or formula
    double number = 0;
    int format = 0;  // 0 heading, 1 text, 2 quantity, 3 price, 4 amount, 5 crew
};

// The cells of one row (columns B to M), row and page numbers 1-based.
template <class Visit>
void Plan_Row(int page, int row_in_page, int row, Visit visit) {
    const std::string r = std::to_string(row);
    if (row_in_page <= 2) {
        if (row_in_page == 1) {
            visit(2, Cell_Plan{Cell_Plan::Kind::Text, "内訳書 第" + std::to_string(page) + "頁", 0, 0});
            return;
        }
        for (int c = 0; c < 12; ++c) visit(2 + c, Cell_Plan{Cell_Plan::Kind::Text, Headings[c], 0, 0});
        return;
    }
    if (row_in_page == Page_Rows) {
        const int first = row - Item_Rows, last = row - 1;
        visit(2, Cell_Plan{Cell_Plan::Kind::Text, "頁計", 0, 1});
        visit(7, Cell_Plan{Cell_Plan::Kind::Formula,
                           "=SUM(G" + std::to_string(first) + ":G" + std::to_string(last) + ")", 0, 4});
        visit(8, Cell_Plan{Cell_Plan::Kind::Text, "第" + std::to_string(page) + "頁", 0, 1});
        return;
    }
    const int k = row * 7 + page;
    const double qty = 0.1 * (1 + k % 37);
    const double price = 12000 + 350 * (k % 101);
    visit(2, Cell_Plan{Cell_Plan::Kind::Text, "測量作業 " + std::to_string(k % 997), 0, 1});
    visit(3, Cell_Plan{Cell_Plan::Kind::Text, Specs[k % 7], 0, 1});
    visit(4, Cell_Plan{Cell_Plan::Kind::Number, "", qty, 2});
    visit(5, Cell_Plan{Cell_Plan::Kind::Text, Units[k % 6], 0, 1});
    visit(6, Cell_Plan{Cell_Plan::Kind::Number, "", price, 3});
    visit(7, Cell_Plan{Cell_Plan::Kind::Formula, "=ROUNDDOWN(D" + r + "*F" + r + ",0)", 0, 4});
    visit(8, Cell_Plan{Cell_Plan::Kind::Text, std::to_string(k % 500) + "×" + std::to_string(k % 9) + ".0％", 0, 1});
    for (int c = 0; c < 5; ++c) visit(9 + c, Cell_Plan{Cell_Plan::Kind::Number, "", 0.1 * ((k + c) % 13), 5});
}

const char* Format_Text(int format) {
    switch (format) {
        case 2:
            return "#,##0.0#";
        case 3:
        case 4:
            return "###,##0 ";
        case 5:
            return "0.0";
        default:
            return "General";
    }
}

// The value libxlsxwriter is given for a formula: the one this layer computes.
double Formula_Value(int row, int page, bool sum) {
    auto amount = [&](int at) {
        const int k = at * 7 + page;
        const double qty = 0.1 * (1 + k % 37);
        const double price = 12000 + 350 * (k % 101);
        return workbook::Round_Down_Digits(qty * price, 0);
    };
    if (!sum) return amount(row);
    double total = 0;
    for (int at = row - Item_Rows; at < row; ++at) total += amount(at);
    return total;
}

workbook::Status Build_Ours(int pages, const std::string& path) {
    workbook::Workbook book;
    workbook::Sheet* sheet = nullptr;
    book.Add_Sheet("内訳書", &sheet);
    std::uint32_t styles[6];
    for (int f = 0; f < 6; ++f) {
        workbook::Style style;
        style.number_format = Format_Text(f);
        style.left = style.right = style.top = style.bottom = workbook::Border_Line::Thin;
        if (f == 0) style.h_align = workbook::H_Align::Center;
        styles[f] = book.Intern_Style(style);
    }
    for (int page = 1; page <= pages; ++page) {
        for (int in_page = 1; in_page <= Page_Rows; ++in_page) {
            const int row = (page - 1) * Page_Rows + in_page;
            Plan_Row(page, in_page, row, [&](int col, const Cell_Plan& cell) {
                workbook::Cell c;
                c.style = styles[cell.format];
                if (cell.kind == Cell_Plan::Kind::Text) c.value = workbook::Value::Of_Text(cell.text);
                if (cell.kind == Cell_Plan::Kind::Number) c.value = workbook::Value::Of_Number(cell.number);
                sheet->Put_Cell(row, col, std::move(c));
                if (cell.kind == Cell_Plan::Kind::Formula) sheet->Set_Formula(row, col, cell.text);
            });
        }
    }
    return workbook::Write_Xlsx_File(book, path);
}

bool Build_Peer(int pages, const std::string& path) {
    lxw_workbook* book = workbook_new(path.c_str());
    lxw_worksheet* sheet = workbook_add_worksheet(book, "内訳書");
    lxw_format* formats[6];
    for (int f = 0; f < 6; ++f) {
        formats[f] = workbook_add_format(book);
        format_set_num_format(formats[f], Format_Text(f));
        format_set_border(formats[f], LXW_BORDER_THIN);
        if (f == 0) format_set_align(formats[f], LXW_ALIGN_CENTER);
    }
    for (int page = 1; page <= pages; ++page) {
        for (int in_page = 1; in_page <= Page_Rows; ++in_page) {
            const int row = (page - 1) * Page_Rows + in_page;
            const auto at = static_cast<lxw_row_t>(row - 1);
            Plan_Row(page, in_page, row, [&](int col, const Cell_Plan& cell) {
                const auto c = static_cast<lxw_col_t>(col - 1);
                if (cell.kind == Cell_Plan::Kind::Text)
                    worksheet_write_string(sheet, at, c, cell.text.c_str(), formats[cell.format]);
                else if (cell.kind == Cell_Plan::Kind::Number)
                    worksheet_write_number(sheet, at, c, cell.number, formats[cell.format]);
                else
                    worksheet_write_formula_num(sheet, at, c, cell.text.c_str(), formats[cell.format],
                                                Formula_Value(row, page, in_page == Page_Rows));
            });
        }
    }
    return workbook_close(book) == LXW_NO_ERROR;
}

// One build in a process of its own: this program started again ("--child ours|peer pages path"), its
// time from start to exit and its peak resident memory.
struct Process_Figures {
    double seconds = 0;
    double peak_mb = 0;
    bool ok = false;
};
Process_Figures Whole_Process(const char* side, int pages, const std::string& path) {
    std::string pages_text = std::to_string(pages);
    std::vector<std::string> args{"/proc/self/exe", "--child", side, pages_text, path};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    Process_Figures f;
    // The child says its own peak: the rusage of a child started from this grown process would count this
    // process's pages too.
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0) return f;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe_fds[1]);
    std::string said;
    char buffer[256];
    for (ssize_t n; spawned == 0 && (n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(n));
    ::close(pipe_fds[0]);
    if (spawned != 0) return f;
    int status = 0;
    ::waitpid(pid, &status, 0);
    f.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    f.peak_mb = std::atof(said.c_str()) / 1024.0;
    f.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return f;
}

// The peak resident memory of this process, in kB.
long Peak_Kb() {
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return 0;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::atol(line + 6);
    std::fclose(status);
    return kb;
}

void Ratio(benchmark::State& state) {
    const int pages = static_cast<int>(state.range(0));
    const std::string ours_path = Out_Path("bench_workbook_ours.xlsx"),
                      peer_path = Out_Path("bench_workbook_peer.xlsx");
    const std::string size = pages == 10000 ? "10,000" : std::to_string(pages);
    for (auto _ : state) {
        bool ok = true;
        const bench_pairs::Figures in_process = bench_pairs::Alternate(
            bench_pairs::Pairs,
            [&] { return bench_pairs::Seconds_Of([&] { ok = Build_Ours(pages, ours_path).ok && ok; }); },
            [&] { return bench_pairs::Seconds_Of([&] { ok = Build_Peer(pages, peer_path) && ok; }); });
        std::vector<double> ours_mb, peer_mb;
        const bench_pairs::Figures whole = bench_pairs::Alternate(
            bench_pairs::Pairs,
            [&] {
                const Process_Figures f = Whole_Process("ours", pages, ours_path);
                ok = f.ok && ok;
                ours_mb.push_back(f.peak_mb);
                return f.seconds;
            },
            [&] {
                const Process_Figures f = Whole_Process("peer", pages, peer_path);
                ok = f.ok && ok;
                peer_mb.push_back(f.peak_mb);
                return f.seconds;
            });
        if (!ok) state.SkipWithError("a build failed");
        const double ours_peak = bench_pairs::Median(ours_mb), peer_peak = bench_pairs::Median(peer_mb);
        state.counters["ours_ms"] = 1000 * in_process.ours;
        state.counters["peer_ms"] = 1000 * in_process.peer;
        state.counters["ours_process_ms"] = 1000 * whole.ours;
        state.counters["peer_process_ms"] = 1000 * whole.peer;
        state.counters["ours_peak_MB"] = ours_peak;
        state.counters["peer_peak_MB"] = peer_peak;
        state.counters["cells"] = 292.0 * pages;
        const std::string what = "workbook of " + size + " pages vs libxlsxwriter writing the same cells";
        bench_pairs::Report(state, what + ", time in one process", in_process.ratio, 1.0, "time_ratio");
        bench_pairs::Report(state, what + ", time as whole processes", whole.ratio, 1.0,
                            "process_time_ratio");
        bench_pairs::Report(state, what + ", peak memory", peer_peak > 0 ? ours_peak / peer_peak : 0, 1.5,
                            "memory_ratio");
    }
    std::filesystem::remove(ours_path);
    std::filesystem::remove(peer_path);
}
BENCHMARK(Ratio)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->ArgName("pages")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "--child") == 0) {
        const int pages = std::atoi(argv[3]);
        const bool ours = std::strcmp(argv[2], "ours") == 0;
        const bool ok = ours ? Build_Ours(pages, argv[4]).ok : Build_Peer(pages, argv[4]);
        std::printf("%ld\n", Peak_Kb());
        return ok ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
