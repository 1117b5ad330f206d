#include "estimator/app/core/results_let_go.h"

#include "common/result_notes.h"

namespace valkaro::app {

namespace {

// The same file by another name (a hard link, or renamed): its device, inode and birth. A file made since at
// the device and inode another freed is born later.
bool Same_File(const common::File_Identity& a, const common::File_Identity& b) {
    return a.version.exists && b.version.exists && a.version.device == b.version.device &&
           a.version.inode == b.version.inode && a.born_ns == b.born_ns;
}

}  // namespace

bool Same_Project_File(const Project_File_Seen& then, const Project_File_Seen& now) {
    if (!then.digest || !now.digest || *then.digest != *now.digest) return false;
    return then.path == now.path || Same_File(then.identity, now.identity);
}

Result_Taken_Back Take_Back_Own_Result(Global_Block& g, const Project_File_Seen& opened,
                                       const std::filesystem::path& result_file,
                                       const std::filesystem::path& notes_file,
                                       const std::filesystem::path& ledger_file, bool lasting,
                                       bool& edit_opened) {
    g.Project_Result_Version = {};
    const common::Ledger_Read kept = common::Read_Result_Ledger(ledger_file);
    const std::optional<common::Result_Owner>& owner = kept.ledger.owner;
    if (!opened.identity.version.exists || !owner || !Same_Project_File(owner->project, opened))
        return Result_Taken_Back::None;
    const common::File_Version now = common::Version_Of(result_file);
    if (!now.exists) return Result_Taken_Back::None;
    Result_Taken_Back taken = Result_Taken_Back::None;
    if (now == owner->left) {
        if (!owner->given_up) taken = Result_Taken_Back::As_Left;
    } else if (common::Result_Written_From(notes_file, owner->from, now)) {
        taken = Result_Taken_Back::Edited_Since;
    } else if (const auto unsaved = common::Unsaved_Result_Now(result_file, notes_file, ledger_file, lasting);
               unsaved && unsaved->owner == owner) {
        // nimboEdit's notes gone with the session that wrote it: the ledger alone tells it is this project's.
        taken = Result_Taken_Back::Edited_Since;
    }
    if (taken == Result_Taken_Back::None) return taken;
    // The version there now is the project's own from here on, whatever notes lead to it.
    g.Project_Result_Version = now;
    edit_opened = !owner->opened.empty();
    return taken;
}

}  // namespace valkaro::app
