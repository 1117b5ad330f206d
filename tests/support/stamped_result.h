// The data folder's result stamped as a calculation left it, for a test that puts a result there by hand: of
// the project file `project` (its entries as the file holds them), or of a project never saved (none), in a
// run of Valkaro of its own.
#pragma once

#include <filesystem>
#include <memory>

#include "common/cp932_file.h"
#include "common/file_version.h"
#include "estimator/project/project_file.h"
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
        auto g = std::make_unique<valkaro::Global_Block>();
        const common::Read_Result text = common::Read_Cp932_File(project);
        if (text.ok && valkaro::Project_Read_Text(*g, text.text, [](valkaro::Global_Block&) {}).ok())
            p.entries = owner::Entries_Digest(*g);
    }
    p.key = owner::New_Project_Key();
    owner::Note(result, program_folder, owner::Calculated_Event(p, p.entries, common::Version_Of(result)));
}

}  // namespace test_support
