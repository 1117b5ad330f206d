#include "common/regular_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <utility>

namespace common {
namespace fs = std::filesystem;
namespace {

// Why what stands at a path is not a file to read or replace: a folder, or a pipe, a device, a socket.
constexpr std::string_view Folder_Reason = "ファイルではなくフォルダです";
constexpr std::string_view Not_Regular_Reason = "通常のファイルではありません（パイプや装置など）";
constexpr std::string_view Missing_Reason = "ファイルがありません";

std::string Size_Text(std::uintmax_t bytes) {
    return std::to_string(bytes) + " バイト";
}

}  // namespace

std::string Not_A_File(const fs::path& path, unsigned mode) {
    return path.string() + " は" + std::string(S_ISDIR(mode) ? Folder_Reason : Not_Regular_Reason) + "。";
}

std::string Error_Reason(int err) {
    switch (err) {
        case EACCES:
        case EPERM:
            return "アクセスが許可されていません";
        case ENOSPC:
        case EDQUOT:
            return "ディスクがいっぱいです";
        case ENAMETOOLONG:
            return "名前が長すぎます";
        case EROFS:
            return "読み取り専用の場所です";
        case ENOENT:
            return "ファイルまたはフォルダがありません";
        case ENOTDIR:
            return "途中の名前がフォルダではありません";
        case EISDIR:
            return "フォルダです";
        case EFBIG:
            return "ファイルが大きすぎます";
        case EIO:
            return "ディスクの読み書きに失敗しました";
        case EMFILE:
        case ENFILE:
            return "開いているファイルが多すぎます";
        case ENOMEM:
            return "メモリが足りません";
        case ELOOP:
            return "リンクが多すぎるか循環しています";
        case EBUSY:
        case ETXTBSY:
        case EWOULDBLOCK:
            return "使用中です";
        case EXDEV:
            return "別のドライブへは移せません";
        default:
            return "システムのエラー " + std::to_string(err) + " です";
    }
}

namespace {

Open_Result Refused_As_No_File(const fs::path& path, mode_t mode) {
    Open_Result result;
    result.error = S_ISDIR(mode) ? EISDIR : 0;
    result.message = Not_A_File(path, mode);
    return result;
}

// Closes what was opened, if anything, and says why the open failed.
Open_Result Open_Failed(const fs::path& path, int err, int fd = -1) {
    if (fd >= 0) ::close(fd);
    Open_Result result;
    result.error = err;
    result.message = path.string() + " を開けません（" + Error_Reason(err) + "）。";
    return result;
}

}  // namespace

Open_Result Open_Regular_File(const fs::path& path, int flags, unsigned create_mode) {
    const bool empty_it = (flags & O_TRUNC) != 0;
    flags &= ~O_TRUNC;
    const bool no_follow = (flags & O_NOFOLLOW) != 0;
    // What is seen to be no file is not opened at all: opening a device may already act on it.
    struct stat info {};
    if ((no_follow ? ::lstat(path.c_str(), &info) : ::stat(path.c_str(), &info)) == 0 &&
        !S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode))
        return Refused_As_No_File(path, info.st_mode);
    int fd;
    do {
        fd =
            ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, static_cast<mode_t>(create_mode));
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int err = errno;
        // A pipe put there since (opened to write with nobody reading it fails), a folder opened to write:
        // what stands there is told, not the system's word for it.
        if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) &&
            (err == ENXIO || err == EISDIR || err == ENODEV || err == EWOULDBLOCK))
            return Refused_As_No_File(path, info.st_mode);
        return Open_Failed(path, err);
    }
    // Whatever was seen before, only what was opened counts.
    if (::fstat(fd, &info) != 0) return Open_Failed(path, errno, fd);
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return Refused_As_No_File(path, info.st_mode);
    }
    // A regular file is read and written as it always is: waiting where the system makes a program wait.
    const int status = ::fcntl(fd, F_GETFL);
    if (status == -1 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0 ||
        (empty_it && ::ftruncate(fd, 0) != 0))
        return Open_Failed(path, errno, fd);
    Open_Result result;
    result.fd = fd;
    result.size = empty_it ? 0 : static_cast<std::uintmax_t>(info.st_size);
    return result;
}

namespace {

// What a refused open (of Open_Regular_File, to read) says of the file.
File_Check Not_Opened(const fs::path& path, Open_Result opened) {
    File_Check check;
    check.error = opened.error;
    check.message = std::move(opened.message);
    switch (opened.error) {
        case ENOENT:
        case ENOTDIR:
            check.standing = File_Standing::Missing;
            check.reason = Missing_Reason;
            check.message = path.string() + " がありません。";
            break;
        case 0:
            check.standing = File_Standing::Not_Regular;
            check.reason = Not_Regular_Reason;
            break;
        case EISDIR:
            check.standing = File_Standing::Not_Regular;
            check.reason = Folder_Reason;
            break;
        case ELOOP:
            check.standing = File_Standing::Loop;
            check.reason = Error_Reason(ELOOP);
            break;
        default:
            check.standing = File_Standing::Unreadable;
            check.reason = Error_Reason(opened.error);
            break;
    }
    return check;
}

}  // namespace

File_Check Check_Readable_File(const fs::path& path) {
    Open_Result opened = Open_Regular_File(path, O_RDONLY);
    if (opened.fd < 0) return Not_Opened(path, std::move(opened));
    ::close(opened.fd);
    File_Check check;
    check.standing = File_Standing::Readable;
    return check;
}

bool Write_All(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

namespace {

// Whether the file open at `fd` is `handed`, the version handed on to this program.
bool Is_Handed_Version(int fd, const File_Version& handed) {
    struct stat st {};
    return handed.exists && ::fstat(fd, &st) == 0 && Version_From(st) == handed;
}

// The refusal of a file opened in place of the version handed on; `fd` is closed.
Read_Result Not_Handed_Version(const fs::path& path, int fd) {
    ::close(fd);
    Read_Result result;
    result.replaced = true;
    result.message = Handed_File_Replaced_Message(path);
    return result;
}

// Reads the file open at `fd` (`path` names it in the reasons) to its end, what is read handed to `take`:
// first `size`, what the file held when it was opened (bytes null), then each piece as it is read into the
// room `room` gives (where and how many bytes). `take` returns false to stop the reading (the result is then
// not ok, and its caller says why). A file that grows while it is read is held to `max_bytes`. `fd` is left
// open.
template <class Take, class Room>
Read_Result Read_Open(int fd, const fs::path& path, std::uintmax_t max_bytes, std::uintmax_t size,
                      Take&& take, Room&& room) {
    Read_Result result;
    try {
        std::size_t read_so_far = 0;
        if (!take(static_cast<std::size_t>(size), nullptr, 0)) return result;
        for (;;) {
            const auto [into, room_size] = room();
            ssize_t n = ::read(fd, into, room_size);
            if (n < 0) {
                if (errno == EINTR) continue;
                result.message = path.string() + " を読めません（" + Error_Reason(errno) + "）。";
                return result;
            }
            if (n == 0) break;
            if (read_so_far + static_cast<std::size_t>(n) > max_bytes) {
                result.message =
                    path.string() + " は大きすぎます（読めるのは " + Size_Text(max_bytes) + " まで）。";
                return result;
            }
            read_so_far += static_cast<std::size_t>(n);
            if (!take(0, into, static_cast<std::size_t>(n))) return result;
        }
    } catch (const std::bad_alloc&) {
        result.message = path.string() + " を読めません（メモリが足りません）。";
        return result;
    }
    result.ok = true;
    return result;
}

// The checks and the reading of Read_File_Bytes, as Read_Open reads: the file at `path` opened as every file
// is, refused above `max_bytes`. Given `handed`, the file opened is read only when it is that version, and
// its bytes count only when it still is once they are read (a writer in place meanwhile changes its size or
// time).
template <class Take, class Room>
Read_Result Read_Pieces(const fs::path& path, std::uintmax_t max_bytes, const File_Version* handed,
                        Take&& take, Room&& room) {
    Read_Result result;
    if (handed && !handed->exists) {
        // No version could be read from the hand-off: no file is the one meant.
        result.replaced = true;
        result.message = Handed_Version_Unreadable_Message(path);
        return result;
    }
    Open_Result opened = Open_Regular_File(path, O_RDONLY);
    if (opened.fd < 0) {
        result.message = Not_Opened(path, std::move(opened)).message;
        return result;
    }
    const int fd = opened.fd;
    if (handed && !Is_Handed_Version(fd, *handed)) return Not_Handed_Version(path, fd);
    if (opened.size > max_bytes) {
        ::close(fd);
        result.message = path.string() + " は大きすぎます（" + Size_Text(opened.size) + "、読めるのは " +
                         Size_Text(max_bytes) + " まで）。";
        return result;
    }
    struct stat st {};
    const File_Version version = ::fstat(fd, &st) == 0 ? Version_From(st) : File_Version{};
    result = Read_Open(fd, path, max_bytes, opened.size, std::forward<Take>(take), std::forward<Room>(room));
    if (result.ok && handed && !Is_Handed_Version(fd, *handed)) return Not_Handed_Version(path, fd);
    ::close(fd);
    result.version = version;
    return result;
}

// The same with each piece read into a buffer of its own, with one byte of room before it.
template <class Take>
Read_Result Read_Pieces(const fs::path& path, std::uintmax_t max_bytes, const File_Version* handed,
                        Take&& take) {
    // One byte before the buffer for a character that the previous piece ended inside.
    char buffer[1 + 65536];
    return Read_Pieces(path, max_bytes, handed, std::forward<Take>(take),
                       [&] { return std::pair<char*, std::size_t>(buffer + 1, sizeof buffer - 1); });
}

// What Read_File_Bytes and Read_Open_File hand to the reading: the bytes kept whole in `text`.
auto Keep_Bytes(std::string& text) {
    return [&text](std::size_t size, const char* bytes, std::size_t n) {
        if (bytes)
            text.append(bytes, n);
        else if (size > 0)
            text.reserve(size);
        return true;
    };
}

}  // namespace

Read_Result Read_File_Bytes(const fs::path& path, std::uintmax_t max_bytes, const File_Version* handed) {
    Read_Result result;
    Read_Result read = Read_Pieces(path, max_bytes, handed, Keep_Bytes(result.text));
    if (!read.ok) return read;
    result.ok = true;
    result.version = read.version;
    return result;
}

Read_Result Read_File_Pieces(const fs::path& path, std::uintmax_t max_bytes,
                             const std::function<bool(std::size_t size, char* bytes, std::size_t n)>& take) {
    return Read_Pieces(path, max_bytes, nullptr, take);
}

Read_Result Read_Open_File(int fd, const fs::path& path, std::uintmax_t max_bytes) {
    Read_Result result;
    char buffer[65536];
    Read_Result read = Read_Open(fd, path, max_bytes, 0, Keep_Bytes(result.text),
                                 [&] { return std::pair<char*, std::size_t>(buffer, sizeof buffer); });
    if (!read.ok) return read;
    result.ok = true;
    return result;
}

Mapped_Bytes::Mapped_Bytes(Mapped_Bytes&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      room_(std::exchange(other.room_, 0)) {}

Mapped_Bytes& Mapped_Bytes::operator=(Mapped_Bytes&& other) noexcept {
    if (this != &other) {
        if (data_) ::munmap(data_, room_);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        room_ = std::exchange(other.room_, 0);
    }
    return *this;
}

Mapped_Bytes::~Mapped_Bytes() {
    if (data_) ::munmap(data_, room_);
}

bool Mapped_Bytes::Reserve(std::size_t size) {
    if (size <= room_) return true;
    constexpr std::size_t Huge_Page = std::size_t{2} << 20;
    static const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    if (data_) {
        // A file that grew while it was read: the mapping grows (it may move).
        const std::size_t room = std::max(size, 2 * room_) / page * page + page;
        void* moved = ::mremap(data_, room_, room, MREMAP_MAYMOVE);
        if (moved == MAP_FAILED) return false;
        data_ = static_cast<char*>(moved);
        room_ = room;
        return true;
    }
    if (size < Huge_Page) {
        const std::size_t room = (size + page - 1) / page * page;
        void* mapped = ::mmap(nullptr, room, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED) return false;
        data_ = static_cast<char*>(mapped);
        room_ = room;
        return true;
    }
    // Starting on a huge-page boundary (the mapping is made one huge page larger and cut to it): the whole
    // huge pages of the room are huge, the rest of it small pages, so no more memory is held than the bytes.
    const std::size_t room = (size + page - 1) / page * page;
    void* mapped =
        ::mmap(nullptr, room + Huge_Page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return false;
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + Huge_Page - 1) / Huge_Page * Huge_Page;
    if (aligned > start) ::munmap(mapped, aligned - start);
    if (aligned + room < start + room + Huge_Page)
        ::munmap(reinterpret_cast<void*>(aligned + room), start + room + Huge_Page - (aligned + room));
    ::madvise(reinterpret_cast<void*>(aligned), room, MADV_HUGEPAGE);
    data_ = reinterpret_cast<char*>(aligned);
    room_ = room;
    return true;
}

bool Mapped_Bytes::Append(const char* bytes, std::size_t n) {
    if (n == 0) return true;
    if (size_ + n > room_ && !Reserve(size_ + n)) return false;
    std::memcpy(data_ + size_, bytes, n);
    size_ += n;
    return true;
}

Mapped_Read_Result Read_File_Mapped(const fs::path& path, std::uintmax_t max_bytes,
                                    const File_Version* handed) {
    Mapped_Read_Result result;
    Mapped_Bytes& mapped = result.bytes;
    bool no_memory = false;
    // The bytes are read straight into the mapping while it has room (the size the file had when it was
    // opened); what a file that grows brings after that comes through a buffer and makes the mapping grow.
    char buffer[65536];
    auto take = [&](std::size_t size, const char* bytes, std::size_t n) {
        if (!bytes) {
            if (mapped.Reserve(size)) return true;
        } else if (bytes == mapped.data_ + mapped.size_) {
            mapped.size_ += n;
            return true;
        } else if (mapped.Append(bytes, n)) {
            return true;
        }
        no_memory = true;
        return false;
    };
    auto room = [&] {
        if (mapped.size_ < mapped.room_)
            return std::pair<char*, std::size_t>(mapped.data_ + mapped.size_, mapped.room_ - mapped.size_);
        return std::pair<char*, std::size_t>(buffer, sizeof buffer);
    };
    Read_Result read = Read_Pieces(path, max_bytes, handed, take, room);
    if (no_memory) {
        result.bytes = Mapped_Bytes();
        result.message = path.string() + " を読めません（メモリが足りません）。";
        return result;
    }
    if (!read.ok) {
        result.bytes = Mapped_Bytes();
        result.message = std::move(read.message);
        result.replaced = read.replaced;
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace common
