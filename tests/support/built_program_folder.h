// The program folder as the build makes it (the shipped data, the labour tables with the design samples' own,
// the workbook template), copied for a test or a benchmark to calculate and build in.
#pragma once

#include <filesystem>
#include <system_error>

#include "common/paths.h"

namespace test_support {

// Copies the built program folder's data, sample tables and workbook template into `folder` and makes it the
// program folder.
inline void Copy_Built_Program_Folder(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    const fs::path program = VALKARO_PROGRAM_DIR;
    fs::copy(program / "data", folder / "data", fs::copy_options::recursive);
    fs::copy(program / "roro17", folder / "roro17", fs::copy_options::recursive);
    fs::copy_file(program / "brevak.org", folder / "brevak.org");
    common::Set_Program_Folder(folder);
}

// Puts the built program `built` at `at` (a link to it where the file system allows, else a copy) and
// returns `at`.
inline std::filesystem::path Install_Program(const std::filesystem::path& built,
                                             const std::filesystem::path& at) {
    std::error_code ec;
    std::filesystem::create_hard_link(built, at, ec);
    if (ec) std::filesystem::copy_file(built, at);
    return at;
}

}  // namespace test_support
