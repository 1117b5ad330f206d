// What a save puts beside the project as its result copy: worked out before the project file is written,
// since the file notes it, written with the project file's note, and carried out once the file is written.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "common/file_replace.h"
#include "estimator/project/global_block.h"
#include "estimator/result_owner/facts.h"

namespace valkaro::result_owner {

// The open project's own result goes beside it, noted with what is known of it (the entries it was
// calculated from, whether it holds an edit). Else the copy beside the file stays only when the project is
// saved over its own file (`own_project_file`: the one it was read from or last saved to, with what it held
// then) and that copy is its own; any other copy there is set aside under a name of its own beside it,
// "<name>（以前の計算結果）.dat", and the notice says so; the project notes that it has no copy. A copy that is
// not the project's is set aside before the own result is written there too: no save writes over another's
// copy. So is its own copy where it holds an edit made in nimboEdit and the result written over it holds none
// (an adjusted result calculated again, the calculation then kept): a save never writes over an adjustment.
// Where the project had a result of its own in this run and another stands there now, the notice says whose,
// or why it cannot be told.
struct Copy_Plan {
    enum class Action {
        None,       // no copy beside the project, and none is written
        Write,      // the project's own result (`bytes`) goes beside it
        Keep,       // the copy beside it is the project's and stays
        Set_Aside,  // the copy beside it is not the project's
    };
    Action action = Action::None;
    std::filesystem::path copy;  // the copy's path (Write: its own name; else as found, in any letter case)
    // Write: a copy not the project's, or its own that holds an edit the own result does not, that stands there
    // first, set aside before the own result is written; and which of the two it is.
    std::optional<std::filesystem::path> aside_first;
    bool aside_edited = false;
    std::string bytes;
    Result_Copy_Note note;  // what the project file notes
    std::string why_not;    // why the data folder's result is not copied (a notice)
    std::string message;    // why the project's own result could not be copied (a failure)
};
Copy_Plan Plan_Copy(const Facts& facts, const std::filesystem::path& project_file, bool own_project_file);

// Writes the project file by `write` with the note of `plan`; where it could not be written, the project
// keeps the note it had.
common::Write_Result Write_Noting_Copy(Global_Block& g, const Copy_Plan& plan,
                                       const std::function<common::Write_Result()>& write);

// Carries the plan out once the project file is written. A copy set aside is renamed, never over a file; one
// that cannot be renamed stays and is said so (the project file notes none, so it is not taken back), and the
// own result is then not written over it.
Copy_Outcome Put_Result_Copy(const Copy_Plan& plan, const std::filesystem::path& project_file);

}  // namespace valkaro::result_owner
