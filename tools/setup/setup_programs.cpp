/*
 * Finds the programs the launcher starts and makes the temporary copy that one of them runs from.
 * Find_Program takes the first candidate that passes all its tests, so the order of the folders
 * decides. Private_Copy::Make creates a new folder, copies the program into it and sets Path()
 * only once the copy has succeeded; Remove undoes all of it.
 */
#include "tools/setup/setup_programs.h"

#include <stdlib.h>
#include <unistd.h>

#include "common/file_replace.h"

namespace setup {

namespace fs = std::filesystem;

int Picture_Redraw_Flag = 0;

std::vector<fs::path> Search_Folders(const fs::path& launcher_folder) {
    return {launcher_folder};
}

std::optional<fs::path> Find_Program(std::string_view name, const std::vector<fs::path>& folders, const fs::path& self) {
    for (const fs::path& folder : folders) {
        // An empty folder would make the candidate a relative path, looked up in the current
        // folder.
        if (folder.empty()) continue;
        const fs::path candidate = folder / std::string(name);
        std::error_code ec;
        if (!fs::is_regular_file(candidate, ec)) continue;
        // Compares the files themselves, so a link to the launcher under this name is passed over
        // too.
        if (!self.empty() && fs::equivalent(candidate, self, ec)) continue;
        if (::access(candidate.c_str(), X_OK) != 0) continue;
        return candidate;
    }
    return std::nullopt;
}

Private_Copy::~Private_Copy() { Remove(); }

bool Private_Copy::Make(const fs::path& program, const fs::path& temp_root, std::string& message) {
    // An object holds one folder at most; a second Make drops the first.
    Remove();
    std::string pattern = (temp_root / "nimbo_roro-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so pattern then holds the real path.
    if (!::mkdtemp(pattern.data())) {
        message = "作業用フォルダ「" + (temp_root / "nimbo_roro-XXXXXX").string() + "」を作れませんでした。";
        return false;
    }
    // Recorded before copying, so that Remove can clear the folder if the copy fails.
    folder_ = pattern;
    const fs::path copy = folder_ / std::string(Extractor_Copy_Name);
    // The program is read as every file is (a pipe at its name in the shared folder is refused, not waited
    // on), into the folder of this run's own.
    if (!common::Copy_File_Whole(program, copy).ok) {
        message = "「" + program.string() + "」を「" + copy.string() + "」へ複写できませんでした。";
        Remove();
        return false;
    }
    std::error_code ec;
    fs::permissions(copy, fs::perms::owner_exec | fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::add, ec);
    copy_ = copy;
    return true;
}

void Private_Copy::Remove() {
    // Makes repeated calls harmless, as when the destructor follows an explicit Remove.
    if (folder_.empty()) return;
    std::error_code ec;
    fs::remove_all(folder_, ec);
    folder_.clear();
    copy_.clear();
}

}  // namespace setup
