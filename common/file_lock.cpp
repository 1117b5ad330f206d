#include "common/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <string_view>
#include <system_error>

#include "common/file_replace.h"
#include "common/regular_file.h"

namespace common {
namespace fs = std::filesystem;

int Open_To_Lock(const fs::path& path, int flags) {
    const int fd = ::open(path.c_str(), O_RDWR | flags);
    if (fd >= 0 || (errno != EACCES && errno != EPERM && errno != EROFS && errno != ETXTBSY)) return fd;
    return ::open(path.c_str(), O_RDONLY | flags);
}

namespace {

// The lock of a path, whatever file stands there, is a lock on the name's place in its folder: the folder
// is what a file moved to the path leaves as it was. It is the system's read lock of an open folder on one
// byte of it, at an offset made from the name, on an open file description of its own (so that no other
// opening or closing of the folder in the program lets it go). Every user who may list the folder can see
// and take it; nothing is made or written for it anywhere, so there is no file to plant in its way and none
// to write through; the system lets it go when its holder ends, however it ends. A folder cannot be opened
// to write, so nobody can set a write lock there: a program claims the name with its read lock and then looks
// for another program's lock on the same byte. Of two that claim at once at least one sees the other; one
// that sees a claim steps back and tries again after a while chosen at random, and one that finds none holds
// the name and marks it won on the next byte, where a later program sees at once that it is held.
struct Path_Place {
    fs::path folder;
    std::string name;
    int error = 0;  // ELOOP for a chain of links that does not end
};

// The file's place a path names: a link is followed to where it leads (relative to the link's folder), as a
// save writes through it; the folders on the way are what the system finds by their names.
Path_Place Place_Of(const fs::path& path) {
    Path_Place place;
    fs::path current = path;
    for (int links = 0;; ++links) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
        if (links == Max_Links_Followed) {
            place.error = ELOOP;
            return place;
        }
        std::error_code ec;
        const fs::path target = fs::read_symlink(current, ec);
        if (ec) break;
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    place.folder = current.has_parent_path() ? current.parent_path() : fs::path(".");
    place.name = current.filename().string();
    return place;
}

// The byte of a folder that stands for `name` (FNV-1a, the same in every program), and the next one.
off_t Claim_Offset(std::string_view name) {
    std::uint64_t hash = 1469598103934665603ull;
    for (const unsigned char c : name) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return static_cast<off_t>((hash >> 2) & ~std::uint64_t{1});
}

struct flock Range(short type, off_t start) {
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = start;
    range.l_len = 1;
    return range;
}

// Whether a program other than the holder of `fd` has a lock on the byte at `start`.
bool Locked_Elsewhere(int fd, off_t start, int& error) {
    struct flock other = Range(F_WRLCK, start);
    if (::fcntl(fd, F_OFD_GETLK, &other) != 0) {
        error = errno;
        return true;
    }
    return other.l_type != F_UNLCK;
}

// The byte of a held file that its holder marks with the system's read lock on its open file description,
// beside the file's own lock: a program that may only read the file sees the mark (Look_At_File) without
// taking any lock itself, so that it never stands in the way of a writer taking the file's lock. A file
// system without such locks keeps no mark, and its readers find the file free.
constexpr off_t Held_Mark = 0;

void Mark_Held(int fd) {
    struct flock mark = Range(F_RDLCK, Held_Mark);
    ::fcntl(fd, F_OFD_SETLK, &mark);
}

// A wait of up to `most_ms` milliseconds, chosen at random: differently in each process, a copy of this one
// made by fork included.
void Random_Wait(int most_ms) {
    static thread_local pid_t seeded_in = 0;
    static thread_local std::uint64_t state = 0;
    if (seeded_in != ::getpid()) {
        seeded_in = ::getpid();
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        state = static_cast<std::uint64_t>(now.tv_nsec) ^ (static_cast<std::uint64_t>(seeded_in) << 32);
    }
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    const long ns = static_cast<long>((state >> 33) % (static_cast<std::uint64_t>(most_ms) * 1000000 + 1));
    timespec wait{ns / 1000000000, ns % 1000000000};
    while (::nanosleep(&wait, &wait) != 0 && errno == EINTR) {
    }
}

struct Path_Hold {
    int folder_fd = -1;  // set when the path is held
    std::string name;
    bool held_elsewhere = false;
    int error = 0;  // why the path cannot be held
};

// The folder of `place` opened to lock the name's place in it, or -1. No folder there: nothing can stand at
// the path to be held, and a write there fails and says why. A folder this user may pass through but not
// list cannot be opened, and so cannot be locked: the file's own lock stands alone there, as on a file system
// that keeps no locks on folders. Otherwise `error` says why the folder cannot be opened.
int Open_Folder_To_Lock(const Path_Place& place, int& error) {
    int fd;
    do {
        fd = ::open(place.folder.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0 && errno != ENOENT && errno != ENOTDIR && errno != EACCES && errno != EPERM) error = errno;
    return fd;
}

// Takes the lock of the path, without waiting on its holder. A file system that keeps no locks on folders (a
// network one) leaves the file's own lock to stand alone.
Path_Hold Hold_Path(const fs::path& path) {
    Path_Hold hold;
    const Path_Place place = Place_Of(path);
    if (place.error != 0) {
        hold.error = place.error;
        return hold;
    }
    const int fd = Open_Folder_To_Lock(place, hold.error);
    if (fd < 0) return hold;
    const off_t claim = Claim_Offset(place.name);
    const off_t won = claim + 1;
    for (int attempt = 0; attempt < 8; ++attempt) {
        struct flock mine = Range(F_RDLCK, claim);
        if (::fcntl(fd, F_OFD_SETLK, &mine) != 0) {
            const int err = errno;
            ::close(fd);
            if (err != EINVAL && err != ENOLCK && err != EOPNOTSUPP && err != ENOSYS) hold.error = err;
            return hold;
        }
        int error = 0;
        if (Locked_Elsewhere(fd, won, error)) {
            ::close(fd);
            if (error != 0)
                hold.error = error;
            else
                hold.held_elsewhere = true;
            return hold;
        }
        if (!Locked_Elsewhere(fd, claim, error)) {
            struct flock mark = Range(F_RDLCK, won);
            if (::fcntl(fd, F_OFD_SETLK, &mark) != 0) {
                hold.error = errno;
                ::close(fd);
                return hold;
            }
            hold.folder_fd = fd;
            hold.name = place.name;
            return hold;
        }
        if (error != 0) {
            hold.error = error;
            ::close(fd);
            return hold;
        }
        struct flock back = Range(F_UNLCK, claim);
        ::fcntl(fd, F_OFD_SETLK, &back);
        Random_Wait(1 << attempt);
    }
    ::close(fd);
    hold.held_elsewhere = true;
    return hold;
}

// The file part of the lock: the system's advisory lock on the open file at `path`. Taken with `fd` -1 when
// there is no file yet (it is held from the moment it is written with the lock).
File_Lock::State Hold_File(const fs::path& path, int& fd, int& error) {
    fd = -1;
    // Another program's save may put a new file in place between the opening and the lock: the lock is
    // then taken again on the file the path reaches now.
    for (int attempt = 0; attempt < 8; ++attempt) {
        struct stat there {};
        if (::stat(path.c_str(), &there) != 0 && errno != ENOENT && errno != ENOTDIR) {
            error = errno;
            return File_Lock::State::Unavailable;
        }
        // What is no file (a folder, a pipe) is not opened: its reading and writing refuse it and say why.
        const int opened = there.st_nlink > 0 && S_ISREG(there.st_mode)
                               ? Open_To_Lock(path, O_NONBLOCK | O_NOCTTY | O_CLOEXEC)
                               : -1;
        if (opened < 0) {
            if (there.st_nlink > 0 && S_ISREG(there.st_mode) && errno != ENOENT) {
                error = errno;
                return File_Lock::State::Unavailable;
            }
            return File_Lock::State::Taken;
        }
        if (::flock(opened, LOCK_EX | LOCK_NB) != 0) {
            const int err = errno;
            ::close(opened);
            if (err == EWOULDBLOCK) return File_Lock::State::Held;
            error = err;
            return File_Lock::State::Unavailable;
        }
        struct stat held {};
        struct stat now {};
        if (::fstat(opened, &held) == 0 && ::stat(path.c_str(), &now) == 0 && held.st_dev == now.st_dev &&
            held.st_ino == now.st_ino) {
            Mark_Held(opened);
            fd = opened;
            return File_Lock::State::Taken;
        }
        ::close(opened);
    }
    error = EBUSY;
    return File_Lock::State::Unavailable;
}

// Why this user may read the file at `path` but not replace it, as a save decides (Replace_Refusal, of the
// file a link leads to, in that file's folder); empty when the user may replace it, or may not read it.
std::string Only_To_Read(const fs::path& path) {
    const Path_Place place = Place_Of(path);
    if (place.error != 0) return {};
    const fs::path file = place.folder / place.name;
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    std::string refusal = Replace_Refusal(file, st);
    if (refusal.empty() || ::faccessat(AT_FDCWD, file.c_str(), R_OK, AT_EACCESS) != 0) return {};
    return refusal;
}

// Whether another program holds the path: its mark on the name's place in the folder (Hold_Path), looked at
// without taking anything.
bool Path_Held_Elsewhere(const fs::path& path) {
    const Path_Place place = Place_Of(path);
    int error = 0;
    const int fd = place.error == 0 ? Open_Folder_To_Lock(place, error) : -1;
    if (fd < 0) return false;
    const bool held = Locked_Elsewhere(fd, Claim_Offset(place.name) + 1, error) && error == 0;
    ::close(fd);
    return held;
}

// What a program that may only read the file at `path` finds of its lock, taking none: Held while another
// program holds the file (its mark, Mark_Held), else Read_Only. Unavailable when the file cannot be opened to
// read after all, `error` saying why.
File_Lock::State Look_At_File(const fs::path& path, int& error) {
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        error = errno;
        return File_Lock::State::Unavailable;
    }
    int unseen = 0;
    const bool held = Locked_Elsewhere(fd, Held_Mark, unseen) && unseen == 0;
    ::close(fd);
    return held ? File_Lock::State::Held : File_Lock::State::Read_Only;
}

}  // namespace

File_Lock::Outcome File_Lock::Take(const fs::path& path) {
    Outcome out;
    if (std::string refusal = Only_To_Read(path); !refusal.empty()) {
        out.state = Path_Held_Elsewhere(path) ? State::Held : Look_At_File(path, out.error);
        out.refusal = std::move(refusal);
        return out;
    }
    Path_Hold hold = Hold_Path(path);
    if (hold.held_elsewhere) {
        out.state = State::Held;
        return out;
    }
    if (hold.error != 0) {
        out.error = hold.error;
        return out;
    }
    int fd = -1;
    out.state = Hold_File(path, fd, out.error);
    if (out.state != State::Taken) {
        if (hold.folder_fd >= 0) ::close(hold.folder_fd);
        return out;
    }
    out.lock.reset(new File_Lock(path, fd, hold.folder_fd, std::move(hold.name)));
    return out;
}

File_Lock::Outcome File_Lock::Take_File_Again() {
    Outcome out;
    if (Holds(path_)) {
        out.state = State::Taken;
        return out;
    }
    // The path is this program's own: only the file is looked at.
    if (std::string refusal = Only_To_Read(path_); !refusal.empty()) {
        out.state = Look_At_File(path_, out.error);
        out.refusal = std::move(refusal);
        return out;
    }
    int fd = -1;
    out.state = Hold_File(path_, fd, out.error);
    if (out.state == State::Taken) Adopt(fd);
    return out;
}

File_Lock::~File_Lock() {
    if (fd_ >= 0) ::close(fd_);
    if (folder_fd_ >= 0) ::close(folder_fd_);
}

bool File_Lock::Holds(const fs::path& path) const {
    struct stat there {};
    const bool exists = ::stat(path.c_str(), &there) == 0;
    if (fd_ < 0) {
        if (exists) return false;
        std::error_code ec1, ec2;
        return path == path_ || fs::weakly_canonical(path, ec1) == fs::weakly_canonical(path_, ec2);
    }
    struct stat held {};
    return exists && ::fstat(fd_, &held) == 0 && held.st_dev == there.st_dev && held.st_ino == there.st_ino;
}

bool File_Lock::Holds_Path(const fs::path& path) const {
    if (folder_fd_ < 0) return false;
    const Path_Place place = Place_Of(path);
    struct stat folder {};
    struct stat held {};
    return place.error == 0 && place.name == name_ && ::stat(place.folder.c_str(), &folder) == 0 &&
           ::fstat(folder_fd_, &held) == 0 && folder.st_dev == held.st_dev && folder.st_ino == held.st_ino;
}

void File_Lock::Adopt(int fd) {
    Mark_Held(fd);
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
}

}  // namespace common
