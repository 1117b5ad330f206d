#include "estimator/app/core/results_let_go.h"

#include <algorithm>

#include "common/paths.h"
#include "common/result_notes.h"
#include "estimator/calc/calc_commands.h"

namespace valkaro::app {

namespace {

// At the same device and inode, whatever was made there.
bool Same_Inode(const common::File_Identity& a, const common::File_Identity& b) {
    return a.version.exists && b.version.exists && a.version.device == b.version.device &&
           a.version.inode == b.version.inode;
}

// The same file by another name (a hard link, or renamed): its device, inode and birth. A file made since at
// the device and inode another freed is born later.
bool Same_File(const common::File_Identity& a, const common::File_Identity& b) {
    return Same_Inode(a, b) && a.born_ns == b.born_ns;
}

// Whether `seen` stands at the path of `other` or at its device and inode, whatever it holds.
bool At(const Project_File_Seen& seen, const Project_File_Seen& other) {
    return seen.path == other.path || Same_Inode(seen.identity, other.identity);
}

}  // namespace

bool Same_Project_File(const Project_File_Seen& then, const Project_File_Seen& now) {
    if (!then.digest || !now.digest || *then.digest != *now.digest) return false;
    return then.path == now.path || Same_File(then.identity, now.identity);
}

void Results_Let_Go::Note_Let_Go(const Note& note) {
    if (!note.project.identity.version.exists) return;
    Forget(note.project);
    notes_.push_back(note);
}

void Results_Let_Go::Forget(const Project_File_Seen& project) {
    std::erase_if(notes_, [&](const Note& n) { return At(n.project, project); });
}

std::optional<Results_Let_Go::Note> Results_Let_Go::Take(const Project_File_Seen& opened) {
    if (!opened.identity.version.exists) return std::nullopt;
    const auto found = std::find_if(notes_.begin(), notes_.end(),
                                    [&](const Note& n) { return Same_Project_File(n.project, opened); });
    if (found == notes_.end()) return std::nullopt;
    const Note taken = *found;
    notes_.erase(found);
    return taken;
}

std::optional<Results_Let_Go::Note> Results_Let_Go::Edited_Since_Let_Go(
    const std::filesystem::path& result_file, const std::filesystem::path& notes_file) const {
    const common::File_Version now = common::Version_Of(result_file);
    if (!now.exists) return std::nullopt;
    for (const Note& n : notes_) {
        if (now == n.left || !common::Result_Written_From(notes_file, n.from, now)) continue;
        // Saved beside its project since all the same (the copy holds it), it is lost nowhere.
        const common::Read_Result result =
            common::Read_File_Bytes(result_file, common::Default_Max_File_Bytes, &now);
        const auto copy = common::Find_Existing(calc::Result_Copy_Name(n.project.path));
        if (result.ok && copy) {
            const common::Read_Result saved = common::Read_File_Bytes(*copy);
            if (saved.ok && saved.text == result.text) continue;
        }
        return n;
    }
    return std::nullopt;
}

Result_Taken_Back Take_Back_Own_Result(Global_Block& g, const Results_Let_Go::Note& note,
                                       const std::filesystem::path& result_file,
                                       const std::filesystem::path& notes_file) {
    g.Project_Result_Version = note.from;
    const calc::Project_Result now = calc::Project_Result_Now(g, result_file, notes_file);
    const bool own = now.standing == calc::Project_Result::Standing::Own;
    const bool edited = own && !(now.version == note.left);
    if (!own || (note.discarded && !edited)) {
        g.Project_Result_Version = {};
        return Result_Taken_Back::None;
    }
    return edited ? Result_Taken_Back::Edited_Since : Result_Taken_Back::As_Left;
}

}  // namespace valkaro::app
