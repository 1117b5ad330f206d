// One running instance of a program per user and program folder: the first instance holds a lock file in
// the user's private folder (Private_Folder), named after the program and its program folder, for as long as
// it runs; a second one finds the lock held and refuses to start. Another user's instance, or one run from
// another program folder, holds a lock of its own. The lock is the system's lock on the open file, so one
// left by a program that crashed is free again. The file is opened as every file is (common's
// Open_Regular_File): what stands at its name and is no file (a pipe, a device, a folder, a link that leads
// nowhere but round) is refused at once with the reason, never waited on or read.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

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

    // Takes the lock; false when another running instance holds it, or when the lock cannot be had at all
    // (Problem() then says why).
    bool Acquire();
    bool Held() const { return fd_ >= 0; }
    // Why the lock could not be had, in Japanese, when that is not because another instance holds it: the
    // user has no private folder (the folders looked at and what stands in the way there), or the lock file
    // cannot be made or opened, or is no file. Empty otherwise: a program that is refused the lock and finds
    // this empty is running already.
    const std::string& Problem() const { return problem_; }
    // What a refused program tells the user: the problem, where there is one, else `already_running`.
    std::string Refusal(std::string already_running) const {
        return problem_.empty() ? std::move(already_running) : problem_;
    }

  private:
    std::filesystem::path file_;  // empty when there is no folder to keep it in
    int fd_ = -1;                 // the lock file, locked, while the lock is held
    std::string problem_;
};

}  // namespace valkaro::platform
