// A file of mode 000 for the tests of files that cannot be read: root reads any file whatever its mode, so
// while a Read_By_Mode lasts this thread reads and writes files only as their modes allow.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace test_support {

// This thread, while it lasts, is held to the modes of files and folders (root without CAP_DAC_OVERRIDE and
// CAP_DAC_READ_SEARCH in effect, kept in reserve). Held() is false where root could not give them up; a user
// other than root is held to them anyway.
class Read_By_Mode {
  public:
    Read_By_Mode() {
        if (::geteuid() != 0) {
            held_ = true;
            return;
        }
        if (::syscall(SYS_capget, &header_, kept_) != 0) return;
        __user_cap_data_struct less[2] = {kept_[0], kept_[1]};
        less[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        dropped_ = held_ = ::syscall(SYS_capset, &header_, less) == 0;
    }
    ~Read_By_Mode() {
        if (dropped_) ::syscall(SYS_capset, &header_, kept_);
    }
    Read_By_Mode(const Read_By_Mode&) = delete;
    Read_By_Mode& operator=(const Read_By_Mode&) = delete;
    bool Held() const { return held_; }

  private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct kept_[2]{};
    bool held_ = false;
    bool dropped_ = false;
};

}  // namespace test_support
