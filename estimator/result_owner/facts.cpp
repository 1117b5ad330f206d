#include "estimator/result_owner/facts.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

#include "common/cp932_file.h"
#include "common/file_replace.h"
#include "common/paths.h"
#include "common/regular_file.h"
#include "common/user_names.h"
#include "estimator/project/project_file.h"

namespace valkaro::result_owner {

namespace fs = std::filesystem;

namespace {

// The entries the result was calculated from, as far as a record names them: the stamp, where it tells of
// the open project's result, or the note of the project's file, where it names these bytes.
std::vector<common::Digest> Calculated_From(const Facts& f) {
    if (f.stamp.Tells() && f.of_project && !f.stamp.stamp.entries.empty()) return f.stamp.stamp.entries;
    if (f.noted_by_project && f.project.note.entries) return {*f.project.note.entries};
    return {};
}

// Whether the project file at `path` holds entries one of `entries` names (Entries_Digest of what it holds).
bool Holds_Entries(const fs::path& path, const std::vector<common::Digest>& entries) {
    if (entries.empty()) return false;
    const common::Read_Result text = common::Read_Cp932_File(path);
    if (!text.ok) return false;
    auto g = std::make_unique<Global_Block>();
    if (!Project_Read_Text(*g, text.text, [](Global_Block&) {}).ok()) return false;
    return std::find(entries.begin(), entries.end(), Entries_Digest(*g)) != entries.end();
}

}  // namespace

Facts Read_Facts(const fs::path& result_file, const fs::path& program_folder, const Open_Project& project,
                 const fs::path& chosen) {
    Facts f;
    f.result_file = result_file;
    f.program_folder = program_folder;
    f.project = project;
    // Reached through a link another user put at its name, it is nobody's result here.
    if (common::Replace_Target_Of(result_file).ok) {
        f.version = common::Version_Of(result_file);
    } else {
        struct stat st {};
        f.foreign_link = ::lstat(result_file.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
    }
    if (f.version.exists) {
        struct stat st {};
        if (::stat(result_file.c_str(), &st) == 0) {
            f.users_own = st.st_uid == ::geteuid();
            if (!f.users_own) f.owner_name = "ユーザー " + common::User_Name(st.st_uid) + " のファイル";
        }
        // Read as the version looked at: one put there meanwhile is not what was looked at.
        common::Read_Result read =
            common::Read_File_Bytes(result_file, common::Default_Max_File_Bytes, &f.version);
        if (read.ok) {
            f.content.emplace(std::move(read.text), program_folder);
            f.job_name = f.content->Job_Name();
        } else {
            f.unreadable = read.message;
        }
    }
    f.stamp = Read_Result_Stamp(result_file);
    if (const auto copy = Find_Copy(project)) f.copy = Read_Copy(project, *copy, program_folder);
    f.chosen = chosen;
    std::error_code same;
    f.chosen_is_result = !chosen.empty() && fs::equivalent(chosen, result_file, same);

    const Result_Stamp& stamp = f.stamp.stamp;
    const bool tells = f.stamp.Tells();
    const Open_Project& p = f.project;
    if (tells && !stamp.project.path.empty()) {
        const File_Seen now = See_File(stamp.project.path);
        const bool stands = Same_File_Seen(stamp.project, now) || Holds_Entries(stamp.project.path, stamp.entries);
        f.stamped_project = !stamp.project.digest && !stands ? Owner_Project::Entries_Unsaved
                            : !now.identity.version.exists   ? Owner_Project::Gone
                            : stands                         ? Owner_Project::Stands
                                                             : Owner_Project::Saved_Over;
        // The copy beside that project holds the result: it is saved, whatever becomes of it here.
        const auto beside = Copy_Beside(stamp.project.path);
        if (f.content && beside) {
            const common::Read_Result read = common::Read_File_Bytes(*beside);
            f.saved_beside_stamped =
                read.ok && Same_Result(*f.content, Result_Content(read.text, program_folder));
        }
    }
    if (tells) {
        // The project that put it there in this run, by its mark; or its file as read, holding the entries it
        // was calculated from, whatever ended between (a logout, a restart, a program killed).
        // Or the project at the file the stamp names, holding the entries the result was calculated from as
        // its file was read, whoever wrote the file since (a note of its copy taken out or put in).
        const bool same_entries = !p.file.empty() && !p.entries_changed && p.entries &&
                                  stamp.project.path == p.file.lexically_normal() &&
                                  std::find(stamp.entries.begin(), stamp.entries.end(), *p.entries) !=
                                      stamp.entries.end();
        f.of_project = (!stamp.key.empty() && stamp.key == p.key) ||
                       (stamp.project.digest && !p.file.empty() && Same_File_Seen(stamp.project, p.as_read)) ||
                       same_entries;
        if (!f.content) {
            // Unread, whether it was edited cannot be told: only the estimator's answer lets it go.
            f.plausible_edit = true;
        } else {
            const Result_Content& content = *f.content;
            f.as_put = Is_One_Of(content, stamp.unedited);
            // Given up as it stood; an unedited result written back unchanged is given up still, but an edit
            // made again in the same bytes is a new one.
            f.given_up = stamp.given_up && stamp.given_up->digest == content.Bytes_Digest() &&
                         (stamp.given_up->version == f.version || f.as_put);
            // An edit is of the stamped result only where it plausibly is one: the job name and domains it
            // was written with, in a file of this user's (what nimboEdit writes for this user is this user's).
            f.plausible_edit = !f.as_put && f.users_own && stamp.heading &&
                               *stamp.heading == Heading_Digest(content.Heading());
        }
    }
    if (f.content) {
        f.noted_by_project = !p.file.empty() && Notes_Copy(p.note, f.content->Bytes());
        f.copy_holds = f.copy.state == Copy_Read::State::Its_Own && f.copy.content &&
                       Same_Result(*f.content, *f.copy.content);
        // The file notes the result as its copy, and the copy there, read, is another: a save stopped before
        // it wrote the copy, which the result is then.
        if (f.noted_by_project && f.copy.state == Copy_Read::State::Not_Its && f.copy.content)
            f.copy.message = Copy_Behind_Its_Save_Message(f.copy.path, p.file, result_file);
    }
    f.calculated_from = Calculated_From(f);
    if (const std::vector<common::Digest>& from = f.calculated_from; !from.empty() && p.entries)
        f.entries = std::find(from.begin(), from.end(), *p.entries) != from.end() ? Entries_Since::Same
                                                                                  : Entries_Since::Changed;
    if (tells && f.as_put)
        f.holds_edit = stamp.held_edit;
    else if (tells && f.plausible_edit)
        f.holds_edit = Edit_Known::Yes;
    else if (f.noted_by_project)
        f.holds_edit = p.note.edited;
    if (f.copy.state == Copy_Read::State::Its_Own && !f.copy_holds) f.copy_edit = p.note.edited;
    return f;
}

Whose_Result Whose_Of(const Facts& f) {
    Whose_Result whose;
    if (f.stamp.Tells() && (f.plausible_edit || f.as_put)) {
        whose.owner = f.stamp.stamp;
        whose.project = f.stamped_project;
    } else if (!f.stamp.Tells()) {
        whose.stamp_message = f.stamp.message;
    }
    return whose;
}

}  // namespace valkaro::result_owner
