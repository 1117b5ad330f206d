// The shipped samples calculated end to end, each in a copy of the built program folder of its own, as the
// sweeps of this folder change them: the samples' names, and a sample calculated after a change.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "common/cp932_file.h"
#include "common/regular_file.h"
#include "support/program_folder_calc.h"
#include "support/temp_folder.h"

namespace sample_runs {

inline constexpr const char* Sewerage = "サンプル下水道.ork";
inline constexpr const char* Parks = "サンプル公園.ork";
inline constexpr const char* Water = "サンプル水道.ork";
inline constexpr const char* Soil = "サンプル地質.ork";
inline constexpr const char* Magnetic = "サンプル磁気探査.ork";
inline constexpr const char* Compensation = "サンプル補償調査.ork";
inline constexpr const char* Site_Work = "サンプル現場技術.ork";
inline constexpr const char* Survey = "サンプル測量.ork";  // with its design part
inline constexpr const char* Agri_Survey = "サンプル農林測量.ork";

// The built program folder, copied once for each sample.
inline std::filesystem::path Program_Copy(const std::string& project) {
    static test_support::Temp_Folder kept;
    static std::map<std::string, std::filesystem::path> copies;
    auto [at, added] = copies.try_emplace(project, kept / std::to_string(copies.size()));
    if (added) {
        std::filesystem::create_directories(at->second);
        test_support::Copy_Built_Program_Folder(at->second);
    }
    return at->second;
}

// A sample calculated with every text of an entry shown, after `change`: the run and its result file.
struct Calculated {
    valkaro::calc::Calc_Run_Result run;
    std::string text;
};
inline Calculated Calculate(const std::string& project,
                            const std::function<void(valkaro::Global_Block&)>& change) {
    const std::filesystem::path folder = Program_Copy(project);
    Calculated c{test_support::Calculate_Sample(folder, project, 0, true, change), {}};
    const common::Read_Result read = common::Read_Cp932_File(folder / "data" / "orsen_calc.dat");
    EXPECT_TRUE(read.ok);
    c.text = read.text;
    return c;
}

}  // namespace sample_runs
