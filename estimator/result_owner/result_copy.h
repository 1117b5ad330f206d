// The result copy beside a project: where it is, whether it is the project's own (the copy its file was saved
// with, of this user or of the project file's owner, behind no link of another's), and what a save does to
// it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "estimator/result_owner/open_project.h"
#include "estimator/result_owner/result_content.h"

namespace valkaro::result_owner {

// The copy beside a project file: its path with the extension replaced by ".dat" (".dat" added to a path
// without one). Saving writes it, opening takes it back, and the calculation looks for it as the project's
// earlier result: one name for all three.
std::filesystem::path Result_Copy_Name(const std::filesystem::path& project_path);
// Whether a project file of this name would be the file its own result copy is written to (a name ending in
// ".dat", in any letter case).
bool Result_Copy_Clash(const std::filesystem::path& project_path);

// The copy of the open project: beside its file, or, for a project never saved, the job name and ".dat" in
// the data folder.
std::filesystem::path Copy_Path(const Open_Project& project);
// That copy, found without regard to letter case; nothing when there is none, when its name is no more than
// ".dat" (a project without a job name has none), or when the project file's own name would be it.
std::optional<std::filesystem::path> Find_Copy(const Open_Project& project);
// The copy beside the project file `project_file`: of its name exactly, or in another letter case, unless
// that copy is another project file's, which stands beside it in that case (p.dat beside p.ork is not the
// copy of P.ork: names that differ in case alone are different files here).
std::optional<std::filesystem::path> Copy_Beside(const std::filesystem::path& project_file);
// The project file beside the result copy `copy` (its name with ".ork"), found the same way: nothing where
// the project found in another letter case has its own copy of that case beside it.
std::optional<std::filesystem::path> Project_Beside(const std::filesystem::path& copy);

// Why a copy holding `content` is not the one the project's file notes, as the words that follow
// 「業務データ」 (saved without a copy, with another copy, or, for a file of an earlier version that notes
// none, of another job name); nothing where it is.
std::optional<std::string_view> Why_Not_Its_Copy(const Open_Project& project, const Result_Content& content);

// A project's copy as a command would take it.
struct Copy_Read {
    enum class State {
        Missing,  // none there
        Its_Own,  // the copy the project was saved with, to be taken back
        Not_Its,  // not to be taken: another project's, another user's or behind another's link, a pipe, one
                  // that cannot be read (`message` says why)
    };
    State state = State::Missing;
    std::filesystem::path path;
    std::optional<Result_Content> content;  // what it holds, where it could be read
    std::string message;                    // why it is not taken (Japanese, naming the files)
};
// The copy at `copy` of the project `project` (whose file, where saved, decides whose copy may stand there):
// its own only when it has the project file's owner (this user's, for a project not saved yet), as has each
// link on the way to it, is a regular file read whole, and is the copy the project's note names; a project
// whose file notes none (an earlier version's) takes it unless its job name is not the project's: such a
// copy is not adopted without a word, but left and told.
Copy_Read Read_Copy(const Open_Project& project, const std::filesystem::path& copy,
                    const std::filesystem::path& program_folder);

// What a save put beside the project: whether the copy was written, why it could not be (a failure), and what
// the save tells that is no failure (a copy left as it was, or set aside, and why; who can no longer write
// it).
struct Copy_Outcome {
    bool copied = false;
    std::string message;
    std::string notice;
};

}  // namespace valkaro::result_owner
