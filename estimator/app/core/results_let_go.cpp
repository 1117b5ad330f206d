#include "estimator/app/core/results_let_go.h"

#include "common/regular_file.h"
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
                                       const std::filesystem::path& notes_file, bool& edit_opened) {
    g.Project_Result_Version = {};
    const common::Stamp_Read stamp = common::Read_Result_Stamp(result_file);
    if (stamp.state != common::Stamp_Read::State::Read || !opened.identity.version.exists ||
        !Same_Project_File(stamp.stamp.project, opened))
        return Result_Taken_Back::None;
    const common::File_Version now = common::Version_Of(result_file);
    if (!now.exists) return Result_Taken_Back::None;
    const common::Read_Result bytes = common::Read_File_Bytes(result_file, common::Default_Max_File_Bytes, &now);
    if (!bytes.ok) return Result_Taken_Back::None;
    Result_Taken_Back taken = Result_Taken_Back::None;
    switch (common::What_Stamp_Says(stamp, now, bytes.text)) {
        case common::Stamp_Says::Unedited:
            taken = Result_Taken_Back::As_Left;
            break;
        case common::Stamp_Says::Edited: {
            // While nimboEdit's notes stand, bytes they do not end in are another program's.
            std::error_code ec;
            const bool notes_stand = !notes_file.empty() && std::filesystem::exists(notes_file, ec);
            if (!notes_stand || common::Result_Written_By_Editor(notes_file, now))
                taken = Result_Taken_Back::Edited_Since;
            break;
        }
        case common::Stamp_Says::Given_Up:
        case common::Stamp_Says::Nothing:
            break;
    }
    if (taken == Result_Taken_Back::None) return taken;
    // The version there now is the project's own from here on: nimboEdit's later writes of it are followed from
    // where its note of them starts.
    g.Project_Result_Version = common::Result_Written_Start(notes_file, now);
    edit_opened = !stamp.stamp.opened.empty();
    return taken;
}

}  // namespace valkaro::app
