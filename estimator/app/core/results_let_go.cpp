#include "estimator/app/core/results_let_go.h"

#include "estimator/calc/calc_commands.h"

namespace valkaro::app {

void Results_Let_Go::Note_Let_Go(const Note& note) {
    if (!note.project.version.exists) return;
    notes_.insert_or_assign(Key(note.project), note);
}

void Results_Let_Go::Forget(const common::File_Identity& project) {
    notes_.erase(Key(project));
}

std::optional<Results_Let_Go::Note> Results_Let_Go::Take(const common::File_Identity& opened) {
    if (!opened.version.exists) return std::nullopt;
    const auto found = notes_.find(Key(opened));
    if (found == notes_.end()) return std::nullopt;
    const Note note = found->second;
    notes_.erase(found);
    // The same device and inode is not yet the same file: a file made since may be given the inode another
    // freed (every save replaces a project file), and one written over in place is not as it was let go.
    if (!(note.project == opened)) return std::nullopt;
    return note;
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
