// One running instance of a program per user and program folder: the first instance holds a lock file in
// the user's private folder (Private_Folder), named after the program and its program folder, for as long as
// it runs; a
// second one finds the lock held and refuses to start. Another user's instance, or one run from another
// program folder, holds a lock of its own. A lock left by a program that crashed is taken over.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

class QLockFile;

namespace valkaro::platform {

// The folder of the running program.
std::filesystem::path Running_Program_Folder();

class Instance_Lock {
  public:
    explicit Instance_Lock(std::string_view program,
                           const std::filesystem::path& program_folder = Running_Program_Folder());
    ~Instance_Lock();
    Instance_Lock(const Instance_Lock&) = delete;
    Instance_Lock& operator=(const Instance_Lock&) = delete;

    // Takes the lock; false when another running instance holds it (or the lock file cannot be made, as
    // where the user has no private folder).
    bool Acquire();
    bool Held() const;

  private:
    std::unique_ptr<QLockFile> lock_;
};

}  // namespace valkaro::platform
