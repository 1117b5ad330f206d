// The open project as a window would have it, made by hand for the tests of the result rule, and the stamp a
// calculation of it leaves.
#pragma once

#include <filesystem>
#include <string>

#include "common/file_version.h"
#include "estimator/project/global_block.h"
#include "estimator/result_owner/result_owner.h"

namespace test_support {

// The project of `g` as read from `as_read` (no path: never saved), its entries changed since or not, with
// the run's mark `key` and whether it had a result of its own in this run; its entries are those `g` holds.
inline valkaro::result_owner::Open_Project Open_Project_Of(valkaro::Global_Block& g,
                                                           const valkaro::result_owner::File_Seen& as_read,
                                                           bool entries_changed, std::string key,
                                                           bool had_result) {
    namespace owner = valkaro::result_owner;
    owner::Open_Project p =
        owner::Project_Of(g, owner::Project_Record{}, entries_changed, owner::Entries_Digest(g));
    p.as_read = as_read;
    p.key = std::move(key);
    p.had_result = had_result;
    return p;
}

// The stamp the calculation of `project` leaves beside `result`, which it wrote in `version` (its entries as
// the project holds them, before and after the run alike).
inline common::Write_Result Note_Calculated(const std::filesystem::path& result,
                                            const std::filesystem::path& program_folder,
                                            const valkaro::result_owner::Open_Project& project,
                                            const common::File_Version& version) {
    namespace owner = valkaro::result_owner;
    return owner::Note(result, program_folder, owner::Calculated_Event(project, project.entries, version));
}

}  // namespace test_support
