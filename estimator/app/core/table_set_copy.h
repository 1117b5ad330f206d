// The labour-table set copy: every "*.bug" file of a source table folder (a standard edition "roro" + two
// digits, or an own set "roro1" to "roro3") copied into an own set, replacing files of the same name.
#pragma once

#include <filesystem>
#include <string>

namespace valkaro::app {

struct Set_Copy_Result {
    bool ok = false;
    int copied = 0;
    std::string message;  // why nothing, or not everything, was copied
    std::string notice;   // who can no longer write the tables copied over theirs (Write_Result), a line each
};

// `source_set` 0 takes the standard tables of `edition`; 1 to 3 an own set. `target_set` is 1 to 3.
std::filesystem::path Table_Set_Folder(const std::filesystem::path& program_folder, int set, int edition);
Set_Copy_Result Copy_Table_Set(const std::filesystem::path& program_folder, int source_set, int edition,
                               int target_set);

}  // namespace valkaro::app
