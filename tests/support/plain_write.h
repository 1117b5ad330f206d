// The floor of a benchmark's write: the bytes put durably in place of a file with no more than the system
// calls that takes (a new file beside it, write, fsync, close, rename over the old), none of the program's
// own handling around them.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace test_support {

inline void Plain_Replace_File(const std::filesystem::path& path, std::string_view bytes) {
    const std::string temp = path.string() + ".plain";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    for (std::size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    if (fd >= 0) ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        std::perror(temp.c_str());
        std::abort();
    }
}

}  // namespace test_support
