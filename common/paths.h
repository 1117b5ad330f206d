// Where the programs find their files: the program folder (the folder of the running executable), its
// data folder, and existing files looked up without regard to letter case, as on the original platform.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace common {

// Folder of the running program. Set_Program_Folder overrides it (tests, and programs started from a
// build tree); otherwise it is the folder of /proc/self/exe. Every item of a calculation run asks for it:
// the folder is given without a copy (take one to keep it over a later Set_Program_Folder).
const std::filesystem::path& Program_Folder();
void Set_Program_Folder(const std::filesystem::path& folder);

// The program folder's "data" folder (the original's "\data\").
std::filesystem::path Data_Folder();
// The result file in the data folder: the calculation writes it, nimboEdit and brevak read it, nimboEdit
// writes it back, and a project's save copies it beside the project.
inline constexpr const char* Result_File_Name = "orsen_calc.dat";

// While one lives on this thread, Data_Folder() looks for the folder once for each program folder and
// gives that answer again: a calculation run asks for it for each price file and for the result file, and
// looks for it anew in the next run. Scopes nest; the answer is let go of when the outermost one ends.
class Data_Folder_Scope {
  public:
    Data_Folder_Scope();
    ~Data_Folder_Scope();
    Data_Folder_Scope(const Data_Folder_Scope&) = delete;
    Data_Folder_Scope& operator=(const Data_Folder_Scope&) = delete;
};

// An existing file or folder whose path equals `path` without regard to letter case in its last
// component(s). Returns the path as it is stored on disk, or nothing when none exists.
std::optional<std::filesystem::path> Find_Existing(const std::filesystem::path& path);
// `folder` / `name` as stored when it exists, else `folder` / `name` as given (for files to be created).
std::filesystem::path Resolve_In(const std::filesystem::path& folder, std::string_view name);

// A path as the original's texts and files hold it: backslashes become the separator. Only for paths read
// from files that hold them that way. A name chosen in a dialog, typed, or built by the programs is used as
// it stands: there a backslash is part of the file's name (files from archives made on Windows have them).
std::filesystem::path Path_From_Text(std::string_view text);

}  // namespace common
