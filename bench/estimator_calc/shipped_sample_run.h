// A shipped sample project opened in a copy of the shipped program folder and calculated once, to learn
// what its run reads and writes: the run itself, and its I/O floor (the raw bytes of each file the run
// opened for reading, as the file system saw it, nothing parsed, and the same result bytes written once
// with the plain system calls, support/plain_write.h).
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/estimator_calc/against_floor.h"
#include "common/regular_file.h"
#include "estimator/calc/calc_result_file.h"
#include "estimator/calc/calc_run.h"
#include "support/plain_write.h"
#include "support/shipped_sample.h"
#include "support/temp_folder.h"

namespace bench_support {

struct Shipped_Sample_Run {
    test_support::Temp_Folder temp;
    const std::filesystem::path& folder = temp.Path();
    std::unique_ptr<valkaro::Global_Block> g = std::make_unique<valkaro::Global_Block>();
    valkaro::calc::Generator_Table generators;
    std::vector<std::filesystem::path> files_read;
    std::string result;
    std::size_t missing_tables = 0;

    // `project` in the breakdown type `detail`, priced by `table`; `settings` changes the opened project's
    // settings before the first run.
    Shipped_Sample_Run(const char* project, int detail, valkaro::calc::Generator_Table table,
                       const std::function<void(valkaro::Global_Block&)>& settings = {})
        : generators(std::move(table)) {
        test_support::Copy_Shipped_Program_Folder(folder);
        if (!test_support::Open_Shipped_Sample(*g, folder, project)) std::abort();
        g->Initial_Settings.Option(10) = static_cast<std::int16_t>(detail);
        if (settings) settings(*g);
        Let_Settle();
        Read_Files reads({folder / "data", folder / "roro17"});
        missing_tables = valkaro::calc::Calc_Run(*g, generators).missing_tables.size();
        files_read = reads.Taken();
        result = common::Read_File_Bytes(valkaro::calc::Result_File_Path()).text;
    }

    void Run() { valkaro::calc::Calc_Run(*g, generators); }

    void Floor() {
        for (const std::filesystem::path& file : files_read)
            benchmark::DoNotOptimize(common::Read_File_Bytes(file));
        test_support::Plain_Replace_File(folder / "data" / "floor.dat", result);
    }
};

}  // namespace bench_support
