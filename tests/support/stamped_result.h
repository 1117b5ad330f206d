// The data folder's result stamped as a calculation left it, for a test that puts a result there by hand: of
// the project file `project`, or of a project never saved (none), in a run of Valkaro of its own.
#pragma once

#include <filesystem>

#include "common/file_version.h"
#include "estimator/result_owner/result_owner.h"

namespace test_support {

inline void Stamp_As_Calculated(const std::filesystem::path& result,
                                const std::filesystem::path& program_folder,
                                const std::filesystem::path& project = {}) {
    namespace owner = valkaro::result_owner;
    owner::Open_Project p;
    if (!project.empty()) {
        p.file = project;
        p.as_read = owner::See_File(project);
    }
    p.key = owner::New_Project_Key();
    owner::Note_Put(result, program_folder, p, owner::Put::Calculated, common::Version_Of(result));
}

}  // namespace test_support
