// One running instance of a program: the first instance holds a lock file named after the program in the
// user's temporary folder for as long as it runs; a second one finds the lock held and refuses to start. A
// lock left by a program that crashed is taken over.
#pragma once

#include <memory>
#include <string_view>

class QLockFile;

namespace valkaro::platform {

class Instance_Lock {
  public:
    explicit Instance_Lock(std::string_view program);
    ~Instance_Lock();
    Instance_Lock(const Instance_Lock&) = delete;
    Instance_Lock& operator=(const Instance_Lock&) = delete;

    // Takes the lock; false when another running instance holds it (or the lock file cannot be made).
    bool Acquire();
    bool Held() const;

  private:
    std::unique_ptr<QLockFile> lock_;
};

}  // namespace valkaro::platform
