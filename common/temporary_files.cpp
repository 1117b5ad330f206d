#include "common/temporary_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "common/file_lock.h"

namespace common {
namespace fs = std::filesystem;
namespace {

// Whether `st` may be a temporary file that a save of this user's made: a regular file of the user's own
// with no other name. A file of that name that another user left in a folder others may write is theirs,
// whatever it looks like, and so is another name given to somebody's file.
bool Own_Temporary(const struct stat& st) {
    return S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_nlink == 1;
}

}  // namespace

void Remove_Stale_Temporaries(const fs::path& folder, const std::string& leaf) {
    const std::string prefix = "." + leaf + ".tmp-";
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
        const fs::path path = folder / name;
        // Another user's file is not even opened.
        struct stat seen {};
        if (::lstat(path.c_str(), &seen) != 0 || !Own_Temporary(seen)) continue;
        const int fd = Open_To_Lock(path, O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat held {};
        struct stat now {};
        // Held locked while it goes, so a save that locks it next finds it gone and makes another.
        if (::fstat(fd, &held) == 0 && Own_Temporary(held) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::lstat(path.c_str(), &now) == 0 && now.st_dev == held.st_dev && now.st_ino == held.st_ino)
            ::unlink(path.c_str());
        ::close(fd);
    }
    ::closedir(dir);
}

int Make_Locked_Temporary(std::string& pattern) {
    const std::string start = pattern;
    for (int attempt = 0; attempt < 16; ++attempt) {
        pattern = start;
        const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (fd < 0) return -1;
        int locked;
        do {
            locked = ::flock(fd, LOCK_EX);
        } while (locked != 0 && errno == EINTR);
        // A file system without locks: the file is written unlocked, and no save there removes it.
        if (locked != 0) return fd;
        struct stat made {};
        struct stat now {};
        if (::fstat(fd, &made) == 0 && ::lstat(pattern.c_str(), &now) == 0 && now.st_dev == made.st_dev &&
            now.st_ino == made.st_ino)
            return fd;
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

}  // namespace common
