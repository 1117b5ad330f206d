// A program folder holding a copy of the shipped data folder and labour tables, with a shipped sample
// project opened on a block.
#pragma once

#include <filesystem>

#include "common/paths.h"
#include "estimator/project/global_block.h"
#include "estimator/project/project_file.h"
#include "estimator/project/syoki.h"

namespace test_support {

inline constexpr const char* Sample_Project = "サンプル測量.ork";

// Copies the shipped "data" and "roro17" into `folder` (which holds neither yet) and makes it the program
// folder.
inline void Copy_Shipped_Program_Folder(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    fs::create_directories(folder);
    const fs::path shipped = fs::path(VALKARO_SOURCE_DIR) / "data";
    fs::copy(shipped / "data", folder / "data", fs::copy_options::recursive);
    fs::copy(shipped / "roro17", folder / "roro17", fs::copy_options::recursive);
    common::Set_Program_Folder(folder);
}

// Reads the settings and a sample project of the program folder (the surveying one unless named) into `g`;
// true when the project read.
inline bool Open_Shipped_Sample(valkaro::Global_Block& g, const std::filesystem::path& folder,
                                const char* project = Sample_Project) {
    valkaro::Syoki_Read(g);
    g.Project_Path = (folder / "data" / project).string();
    return valkaro::Project_Read(g, {}).ok();
}

}  // namespace test_support
