// What may stand at the name of a program's one-instance lock file instead of the file (put there by
// mistake or on purpose): each is to be refused at once with its reason, never waited on or read. The lock
// file's name as the programs make it, in a private folder of the test's own.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/regular_file.h"
#include "platform/process/process.h"
#include "support/other_user.h"
#include "support/temp_folder.h"

namespace test_support {

struct Lock_File_Plant {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
};

inline const std::vector<Lock_File_Plant>& Lock_File_Plants() {
    namespace fs = std::filesystem;
    static const std::vector<Lock_File_Plant> plants = {
        {"a named pipe", [](const fs::path& at) { ::mkfifo(at.c_str(), 0600); }},
        {"a link to /dev/zero", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); }},
        {"a link to /dev/urandom", [](const fs::path& at) { fs::create_symlink("/dev/urandom", at); }},
        {"a folder", [](const fs::path& at) { fs::create_directory(at); }},
        {"a link loop",
         [](const fs::path& at) {
             fs::create_symlink(at.filename().string() + ".other", at);
             fs::create_symlink(at.filename(), at.string() + ".other");
         }},
    };
    return plants;
}

// A private folder of the test's own (mode 0700, the user's), made the user's runtime folder while it lasts,
// where the programs keep their lock files.
struct Own_Runtime_Folder {
    Temp_Folder folder;
    Scoped_Environment env;
    Own_Runtime_Folder() {
        ::chmod(folder.Path().c_str(), 0700);
        env.Set("XDG_RUNTIME_DIR", folder.Path().string());
    }
    // The lock file of `program` run from `program_folder`.
    std::filesystem::path Lock_File(std::string_view program,
                                    const std::filesystem::path& program_folder) const {
        return folder / (std::string(program) + "-" + std::to_string(::getuid()) + "-" +
                         valkaro::platform::Folder_Key(program_folder) + ".instance.lock");
    }
};

// `plant` made at the lock file of `program` run from `program_folder`, in a runtime folder of the test's own
// while it lasts; `reason`, the refusal every file the programs open there is refused with (it names the
// file).
struct Planted_Lock_File {
    Own_Runtime_Folder runtime;
    std::filesystem::path file;
    std::string reason;
    Planted_Lock_File(const Lock_File_Plant& plant, std::string_view program,
                      const std::filesystem::path& program_folder)
        : file(runtime.Lock_File(program, program_folder)) {
        plant.make(file);
        reason = common::Open_Regular_File(file, O_RDWR | O_CREAT, 0600).message;
    }
};

}  // namespace test_support
