// A shipped sample calculated in a copy of the built program folder, as an estimator's run leaves it for
// nimboEdit and brevak.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/paths.h"
#include "estimator/calc/calc_run.h"
#include "estimator/project/project_file.h"
#include "estimator/project/syoki.h"
#include "support/all_generators.h"
#include "support/built_program_folder.h"

namespace test_support {

// The sample projects ("*.ork") of the built program folder's data folder, by name.
inline std::vector<std::string> Shipped_Sample_Projects() {
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(VALKARO_PROGRAM_DIR) / "data"))
        if (entry.path().extension() == ".ork") names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Opens the shipped sample `project` of the program folder `folder`, lets `change` change it (as the
// estimator would have typed), and calculates it there in the breakdown type `type` (0 summary, 1 detail);
// `every_text` shows every text of an entry (standard crews, reference and correction texts); `generators`
// are Valkaro's own unless given. Returns the run; the result file is folder/data/orsen_calc.dat.
inline valkaro::calc::Calc_Run_Result Calculate_Sample(
    const std::filesystem::path& folder, const std::string& project, int type, bool every_text,
    const std::function<void(valkaro::Global_Block&)>& change,
    const valkaro::calc::Generator_Table& generators = All_Generators()) {
    common::Set_Program_Folder(folder);
    auto g = std::make_unique<valkaro::Global_Block>();
    valkaro::Syoki_Read(*g);
    g->Project_Path = (folder / "data" / project).string();
    EXPECT_TRUE(valkaro::Project_Read(*g, {}).ok()) << project;
    if (every_text)
        for (const int shown : {6, 15, 17}) g->Initial_Settings.Option(shown) = 1;
    g->Initial_Settings.Option(10) = static_cast<std::int16_t>(type);
    if (change) change(*g);
    const valkaro::calc::Calc_Run_Result run = valkaro::calc::Calc_Run(*g, generators);
    EXPECT_TRUE(run.result_written) << project;
    EXPECT_TRUE(run.missing_tables.empty()) << project << ": " << run.missing_tables.front();
    return run;
}

// Copies the built program folder into `folder` and calculates the shipped sample `project` there as
// Calculate_Sample does; `adjust`, when given, sees the project as read, its settings set, before the run
// (and may change them). Returns the result file.
inline std::filesystem::path Calculate_In_Program_Copy(
    const std::filesystem::path& folder, const std::string& project, int type, bool every_text = false,
    const std::function<void(valkaro::Global_Block&)>& adjust = {}) {
    Copy_Built_Program_Folder(folder);
    Calculate_Sample(folder, project, type, every_text, adjust);
    return folder / "data" / "orsen_calc.dat";
}

}  // namespace test_support
