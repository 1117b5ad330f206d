// The setup launcher's core: where the outside programs it starts are found, the private copy the
// extractor runs from, and the flag that makes the dialog's next paint bring it to the front.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace setup {

// The outside programs, by the names the launcher gives them.
inline constexpr std::string_view Installer_Name = "setup.exe";
inline constexpr std::string_view Extractor_Name = "roro.exe";
// The name of the extractor's copy, in a private temporary folder.
inline constexpr std::string_view Extractor_Copy_Name = "nimbo_roro.exe";

// The pictures the dialog shows: at the start, after the installer, after the extractor.
enum class Launcher_Picture { Start = 133, After_Install = 132, After_Extract = 134 };

// While 0, the dialog's next paint brings it to the front and shows the start picture, then sets it to 1;
// closing the about box by its button or a click sets it back to 0.
extern int Picture_Redraw_Flag;

// The folders searched for a program: the launcher's own folder, the program folder, and no other. Neither
// the current folder nor PATH is looked in, so a program of that name lying there is never started.
std::vector<std::filesystem::path> Search_Folders(const std::filesystem::path& launcher_folder);
// The first regular, executable file named `name` in the folders, never the launcher's own file `self`.
std::optional<std::filesystem::path> Find_Program(std::string_view name,
                                                  const std::vector<std::filesystem::path>& folders,
                                                  const std::filesystem::path& self);

// A copy of the extractor in a folder of its own under the temporary folder; removed with the folder by
// Remove_Private_Copy (and by the destructor).
class Private_Copy {
  public:
    Private_Copy() = default;
    ~Private_Copy();
    Private_Copy(const Private_Copy&) = delete;
    Private_Copy& operator=(const Private_Copy&) = delete;

    // Copies `program` as Extractor_Copy_Name; false, with `message` saying why, when it could not.
    bool Make(const std::filesystem::path& program, const std::filesystem::path& temp_root, std::string& message);
    const std::filesystem::path& Path() const { return copy_; }
    const std::filesystem::path& Folder() const { return folder_; }
    void Remove();

  private:
    std::filesystem::path folder_, copy_;
};

}  // namespace setup
