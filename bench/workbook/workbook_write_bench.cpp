// Building and saving a workbook of 100 statement-like pages (values, formulas, number formats) with this
// layer, against libxlsxwriter writing the same cells; the target is at most twice libxlsxwriter's time.
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/workbook/xlsx.h"

namespace {

constexpr int Pages = 100;
constexpr int Page_Rows = 25;

std::string Out_Path(const char* name) {
    return (std::filesystem::temp_directory_path() / name).string();
}

// Builds the statement rows with this layer and saves them.
workbook::Status Build_Ours(const std::string& path) {
    workbook::Workbook book;
    workbook::Sheet* sheet = nullptr;
    book.Add_Sheet("計算書", &sheet);
    for (int row = 1; row <= Pages * Page_Rows; ++row) {
        std::string r = std::to_string(row);
        sheet->Set_Text(row, 2, "測量作業 " + r);
        sheet->Set_Text(row, 7, "式");
        sheet->Set_Number(row, 8, row * 0.5);
        sheet->Set_Number(row, 9, 12345);
        sheet->Set_Formula(row, 10, "=ROUNDDOWN($H" + r + "*I" + r + ",0)");
        sheet->Set_Number_Format(workbook::Range{row, 8, row, 8}, "###,##0.0#### ");
        sheet->Set_Number_Format(workbook::Range{row, 10, row, 10}, "###,##0 ");
    }
    return workbook::Write_Xlsx_File(book, path);
}

// The same cells with libxlsxwriter.
bool Build_Peer(const std::string& path) {
    lxw_workbook* book = workbook_new(path.c_str());
    lxw_worksheet* sheet = workbook_add_worksheet(book, "計算書");
    lxw_format* decimals = workbook_add_format(book);
    format_set_num_format(decimals, "###,##0.0#### ");
    lxw_format* amount = workbook_add_format(book);
    format_set_num_format(amount, "###,##0 ");
    for (int row = 1; row <= Pages * Page_Rows; ++row) {
        std::string r = std::to_string(row);
        lxw_row_t at = static_cast<lxw_row_t>(row - 1);
        worksheet_write_string(sheet, at, 1, ("測量作業 " + r).c_str(), nullptr);
        worksheet_write_string(sheet, at, 6, "式", nullptr);
        worksheet_write_number(sheet, at, 7, row * 0.5, decimals);
        worksheet_write_number(sheet, at, 8, 12345, nullptr);
        worksheet_write_formula_num(sheet, at, 9, ("=ROUNDDOWN($H" + r + "*I" + r + ",0)").c_str(), amount,
                                    static_cast<double>(static_cast<long long>(row * 0.5 * 12345)));
    }
    return workbook_close(book) == LXW_NO_ERROR;
}

void Ours(benchmark::State& state) {
    std::string path = Out_Path("bench_workbook_ours.xlsx");
    for (auto _ : state) {
        auto status = Build_Ours(path);
        if (!status.ok) state.SkipWithError(status.message.c_str());
    }
    std::filesystem::remove(path);
}

void Libxlsxwriter(benchmark::State& state) {
    std::string path = Out_Path("bench_workbook_peer.xlsx");
    for (auto _ : state)
        if (!Build_Peer(path)) state.SkipWithError("libxlsxwriter failed");
    std::filesystem::remove(path);
}

// Both in turn, reporting our time over libxlsxwriter's as "ratio" (the target is at most 2).
void Ratio(benchmark::State& state) {
    std::string ours_path = Out_Path("bench_workbook_ours.xlsx"),
                peer_path = Out_Path("bench_workbook_peer.xlsx");
    std::chrono::duration<double> ours{}, peer{};
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        if (!Build_Ours(ours_path).ok) state.SkipWithError("saving failed");
        auto t1 = std::chrono::steady_clock::now();
        if (!Build_Peer(peer_path)) state.SkipWithError("libxlsxwriter failed");
        auto t2 = std::chrono::steady_clock::now();
        ours += t1 - t0;
        peer += t2 - t1;
    }
    if (peer.count() > 0) state.counters["ratio"] = ours / peer;
    std::filesystem::remove(ours_path);
    std::filesystem::remove(peer_path);
}

BENCHMARK(Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(Libxlsxwriter)->Unit(benchmark::kMillisecond);
BENCHMARK(Ratio)->Unit(benchmark::kMillisecond);

}  // namespace
