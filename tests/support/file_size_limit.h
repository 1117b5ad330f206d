// A limit on the size of the files the test process writes while it lives: it stands in for a full disk, so
// that a write fails part way. A write past the limit fails (EFBIG) instead of raising the signal that would
// end the test.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace test_support {

class File_Size_Limit {
  public:
    explicit File_Size_Limit(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        if (::getrlimit(RLIMIT_FSIZE, &old_) != 0) return;
        rlimit small = old_;
        small.rlim_cur = bytes;
        set_ = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~File_Size_Limit() {
        if (set_) ::setrlimit(RLIMIT_FSIZE, &old_);
    }
    File_Size_Limit(const File_Size_Limit&) = delete;
    File_Size_Limit& operator=(const File_Size_Limit&) = delete;
    // False when the limit could not be set: the test cannot make its write fail.
    bool Set() const { return set_; }

  private:
    rlimit old_{};
    bool set_ = false;
};

}  // namespace test_support
