// Building and saving a statement workbook of 100, 1,000 and 10,000 pages with this layer, against
// libxlsxwriter writing the identical workbook: the same cells, formulas, number formats, borders and
// texts. A page has 292 cells: two heading rows, 23 item rows of twelve cells (texts varied as a statement's
// are, an amount formula per row) and a closing row with the page's SUM. Each side is timed in turn in one
// process, and the peak resident memory of each build is taken apart (the peak is reset before each).
// Targets at 10,000 pages: at most 1.5 times libxlsxwriter's time and twice its peak memory.
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/workbook/evaluate.h"
#include "platform/workbook/xlsx.h"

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

// Resident memory of this process now, in MB.
double Resident_Mb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// Runs one build in a child process of its own: its time from fork to exit, and its peak resident memory
// above what it was given at the fork (the parent builds nothing, so both sides start alike).
struct Build_Figures {
    double seconds = 0;
    double peak_mb = 0;
    bool ok = false;
};
Build_Figures In_Child(const std::function<bool()>& build) {
    const double base = Resident_Mb();
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(build() ? 0 : 1);
    int status = 0;
    struct rusage usage {};
    ::wait4(pid, &status, 0, &usage);
    Build_Figures f;
    f.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    f.peak_mb = static_cast<double>(usage.ru_maxrss) / 1024.0 - base;
    f.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return f;
}

void Ratio(benchmark::State& state) {
    const int pages = static_cast<int>(state.range(0));
    const std::string ours_path = Out_Path("bench_workbook_ours.xlsx"),
                      peer_path = Out_Path("bench_workbook_peer.xlsx");
    double ours = 0, peer = 0, ours_mb = 0, peer_mb = 0;
    for (auto _ : state) {
        const Build_Figures a = In_Child([&] { return Build_Ours(pages, ours_path).ok; });
        const Build_Figures b = In_Child([&] { return Build_Peer(pages, peer_path); });
        if (!a.ok || !b.ok) state.SkipWithError("a build failed");
        ours += a.seconds;
        peer += b.seconds;
        ours_mb = std::max(ours_mb, a.peak_mb);
        peer_mb = std::max(peer_mb, b.peak_mb);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = 1000 * ours / n;
    state.counters["peer_ms"] = 1000 * peer / n;
    state.counters["time_ratio"] = ours / peer;
    state.counters["ours_peak_MB"] = ours_mb;
    state.counters["peer_peak_MB"] = peer_mb;
    state.counters["memory_ratio"] = peer_mb > 0 ? ours_mb / peer_mb : 0;
    state.counters["cells"] = 292.0 * pages;
    std::filesystem::remove(ours_path);
    std::filesystem::remove(peer_path);
}
BENCHMARK(Ratio)->Arg(100)->Arg(1000)->Arg(10000)->ArgName("pages")->Unit(benchmark::kMillisecond);

}  // namespace
