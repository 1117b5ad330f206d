#include "common/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <new>
#include <system_error>
#include <utility>
#include <vector>

#include "common/code_page.h"
#include "common/file_report.h"
#include "common/worker_threads.h"

namespace common {
namespace fs = std::filesystem;
namespace {

// Why what stands at a path is not a file to read or replace: a folder, or a pipe, a device, a socket.
constexpr std::string_view Folder_Reason = "ファイルではなくフォルダです";
constexpr std::string_view Not_Regular_Reason = "通常のファイルではありません（パイプや装置など）";
constexpr std::string_view Missing_Reason = "ファイルがありません";

// The links the system follows one after the other before it gives up (ELOOP).
constexpr int Max_Links_Followed = 40;

std::string Not_A_File(const fs::path& path, mode_t mode) {
    return path.string() + " は" + std::string(S_ISDIR(mode) ? Folder_Reason : Not_Regular_Reason) + "。";
}

std::string Size_Text(std::uintmax_t bytes) {
    return std::to_string(bytes) + " バイト";
}

// A descriptor of the file at `path` to lock it by: open for writing where the user may write it (on a
// network file system an exclusive lock needs that), else for reading. Nothing is written through it. -1
// with errno set when neither opens.
int Open_To_Lock(const fs::path& path, int flags) {
    const int fd = ::open(path.c_str(), O_RDWR | flags);
    if (fd >= 0 || (errno != EACCES && errno != EPERM && errno != EROFS && errno != ETXTBSY)) return fd;
    return ::open(path.c_str(), O_RDONLY | flags);
}

// Why this user may not replace the file at `path` (`st` its state; `path` is no link) where it stands, in
// words to follow its name ("読み取り専用のため"); empty when the user may. A file without any write
// permission is the user's word that it is not to be changed (whoever runs us), and a file this user could
// not write itself is another user's to change: the system decides as it would for opening the file to
// write (owner, group, access lists). A save puts a new file in its place through its folder, so the user
// must also be let make a file there (write and pass through it), and in a sticky folder rename it over
// this file, which the system lets only the file's owner, the folder's owner and root do. The one rule of a
// save and of the lock: a user whom a save would refuse keeps no writer of the file out.
std::string Replace_Refusal(const fs::path& path, const struct stat& st) {
    const auto refused = [](int result) { return result != 0 && (errno == EACCES || errno == EPERM); };
    if ((st.st_mode & 0222) == 0 || refused(::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS)))
        return "読み取り専用のため";
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (refused(::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS)))
        return "ファイルを作れないフォルダにあるため";
    const uid_t user = ::geteuid();
    struct stat folder_stat {};
    if (user != 0 && st.st_uid != user && ::stat(folder.c_str(), &folder_stat) == 0 &&
        (folder_stat.st_mode & S_ISVTX) != 0 && folder_stat.st_uid != user)
        return "所有者しか置き換えられないフォルダにあるため";
    return {};
}

// Whether `st` may be a temporary file that a save of this user's made: a regular file of the user's own
// with no other name. A file of that name that another user left in a folder others may write is theirs,
// whatever it looks like, and so is another name given to somebody's file.
bool Own_Temporary(const struct stat& st) {
    return S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_nlink == 1;
}

// The temporary files a save of `leaf` leaves behind when it is killed: ".leaf.tmp-" and six characters,
// made by this user. A save that is still writing its temporary file holds a lock on it (another program's
// save of the same file, say): only one that nobody has locked is a leftover. One that cannot be opened is
// left alone.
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

// Makes the temporary file of `pattern` (its last six characters "XXXXXX") anew, locked for as long as it is
// being written: a name where anything already stands (a link, a file) is never used. The lock is taken
// after the file is made; a leftover-removal of another save that took it first in between has removed the
// file, which is then made again. -1 with errno set when no file can be made.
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

// The system's entry of `user`, its texts held in `texts`; nothing where it has none.
const struct passwd* User_Entry(uid_t user, struct passwd& entry, std::vector<char>& texts) {
    struct passwd* found = nullptr;
    texts.resize(4096);
    while (::getpwuid_r(user, &entry, texts.data(), texts.size(), &found) == ERANGE &&
           texts.size() < (1u << 20))
        texts.resize(texts.size() * 4);
    return found;
}

// The name of a group, as a message gives it: its number where the system has none for it.
std::string Group_Name(gid_t group) {
    struct group entry {};
    struct group* found = nullptr;
    std::vector<char> texts(4096);
    while (::getgrgid_r(group, &entry, texts.data(), texts.size(), &found) == ERANGE &&
           texts.size() < (1u << 20))
        texts.resize(texts.size() * 4);
    return found ? std::string(found->gr_name) : "番号 " + std::to_string(group);
}

// Whether `user` belongs to `group`: its own group, or one it is listed in. A user the system has no entry
// for belongs to none.
bool In_Group(uid_t user, gid_t group) {
    struct passwd entry {};
    std::vector<char> texts;
    const struct passwd* found = User_Entry(user, entry, texts);
    if (!found) return false;
    if (found->pw_gid == group) return true;
    std::vector<gid_t> groups(64);
    int count = static_cast<int>(groups.size());
    while (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) < 0) {
        if (count <= static_cast<int>(groups.size())) return false;
        groups.resize(static_cast<std::size_t>(count));
    }
    return std::find(groups.begin(), groups.begin() + count, group) != groups.begin() + count;
}

// Whether `user` may write a file of `st`'s owner, group and permission bits, by the class of them the
// system puts the user in. Root writes any file a save lets it replace.
bool Writes(uid_t user, const struct stat& st) {
    if (user == 0) return true;
    if (user == st.st_uid) return (st.st_mode & S_IWUSR) != 0;
    if (In_Group(user, st.st_gid)) return (st.st_mode & S_IWGRP) != 0;
    return (st.st_mode & S_IWOTH) != 0;
}

// Gives the new file open at `fd` who may write the file at `target` that it is to replace, so that a shared
// file saved by one of its users stays everybody's it was: its owner where this user may give the file away
// (root), its group where this user may give it that group (one the user belongs to), and its permission
// bits, but for the set-user and set-group-ID bits, which no data file needs and which on a file that runs
// hand its owner's or group's rights to whoever runs it. A new file (none replaced) takes `usual_mode`.
// Says who could write the old file and cannot write the new one, and why, in words to follow "... は保存
// しましたが、"; empty when nobody. Access lists beyond the bits are not carried over.
std::string Keep_Writers(int fd, const fs::path& target, mode_t usual_mode) {
    struct stat old {};
    if (::lstat(target.c_str(), &old) != 0 || !S_ISREG(old.st_mode)) {
        ::fchmod(fd, usual_mode);
        return {};
    }
    // The owner and group first: a change of owner by a user who is not root drops the set-ID bits anyway.
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    const mode_t mode = old.st_mode & 07777 & ~static_cast<mode_t>(S_ISUID | S_ISGID);
    ::fchmod(fd, mode);
    struct stat now {};
    if (::fstat(fd, &now) != 0) return {};
    std::vector<std::string> who;
    if (Writes(old.st_uid, old) && !Writes(old.st_uid, now))
        who.push_back("ユーザー " + User_Name(old.st_uid) + " ");
    // The old group's members wrote it by the group's bits; the new file's group may be another.
    const bool group_writes =
        (now.st_mode & S_IWOTH) != 0 || (now.st_gid == old.st_gid && (now.st_mode & S_IWGRP) != 0);
    if ((old.st_mode & S_IWGRP) != 0 && !group_writes)
        who.push_back("グループ " + Group_Name(old.st_gid) + " のユーザー");
    if ((old.st_mode & S_IWOTH) != 0 && (now.st_mode & S_IWOTH) == 0) who.push_back("ほかのユーザー");
    if (who.empty()) return {};
    std::vector<std::string> not_kept;
    if (now.st_uid != old.st_uid) not_kept.push_back("所有者");
    if (now.st_gid != old.st_gid) not_kept.push_back("グループ");
    if ((now.st_mode & 07777) != mode) not_kept.push_back("アクセス許可");
    const auto joined = [](const std::vector<std::string>& parts) {
        std::string text;
        for (const std::string& part : parts) text += (text.empty() ? "" : "と") + part;
        return text;
    };
    return joined(not_kept) + "を元のままにできなかったため、これまで書き込めた" + joined(who) +
           "は書き込めなくなりました。";
}

}  // namespace

File_Version Version_From(const struct stat& st) {
    if (!S_ISREG(st.st_mode)) return {};
    File_Version v;
    v.exists = true;
    v.device = static_cast<std::uint64_t>(st.st_dev);
    v.inode = static_cast<std::uint64_t>(st.st_ino);
    v.size = static_cast<std::uint64_t>(st.st_size);
    v.modified_ns = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return v;
}

File_Version Version_Of(const std::filesystem::path& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? Version_From(st) : File_Version{};
}

File_Identity Identity_Of(const std::filesystem::path& path) {
    // One look at the file gives both, so that they are of one file whatever is put at the name meanwhile.
    struct statx st {};
    if (::statx(AT_FDCWD, path.c_str(), AT_STATX_SYNC_AS_STAT, STATX_BASIC_STATS | STATX_BTIME, &st) != 0 ||
        !S_ISREG(st.stx_mode))
        return {};
    File_Identity id;
    id.version.exists = true;
    id.version.device = static_cast<std::uint64_t>(makedev(st.stx_dev_major, st.stx_dev_minor));
    id.version.inode = st.stx_ino;
    id.version.size = st.stx_size;
    id.version.modified_ns =
        static_cast<std::int64_t>(st.stx_mtime.tv_sec) * 1000000000 + st.stx_mtime.tv_nsec;
    if (st.stx_mask & STATX_BTIME)
        id.born_ns = static_cast<std::int64_t>(st.stx_btime.tv_sec) * 1000000000 + st.stx_btime.tv_nsec;
    return id;
}

std::string Version_Text(const File_Version& version) {
    return std::to_string(version.device) + ":" + std::to_string(version.inode) + ":" +
           std::to_string(version.size) + ":" + std::to_string(version.modified_ns);
}

std::optional<File_Version> Version_From_Text(std::string_view text) {
    File_Version version;
    version.exists = true;
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    // Each number whole, as from_chars reads it: digits only (a minus for the time alone), within its kind.
    const auto number = [&](auto& value, bool last) {
        const auto [after, ec] = std::from_chars(at, end, value);
        if (ec != std::errc() || (last ? after != end : after == end || *after != ':')) return false;
        at = last ? after : after + 1;
        return true;
    };
    if (!number(version.device, false) || !number(version.inode, false) || !number(version.size, false) ||
        !number(version.modified_ns, true))
        return std::nullopt;
    return version;
}

namespace {

// The key of a path in Known_Versions: its canonical form where there is one, so that every spelling of the
// path finds the same entry.
std::string Version_Key(const fs::path& path) {
    std::error_code ec;
    const fs::path canonical = fs::weakly_canonical(path, ec);
    return (ec ? path : canonical).string();
}

}  // namespace

void Known_Versions::Note(const fs::path& path, const File_Version& version) {
    versions_[Version_Key(path)] = version;
}

bool Known_Versions::Changed_Since_Known(const fs::path& path) const {
    const auto known = versions_.find(Version_Key(path));
    if (known == versions_.end()) return false;
    const File_Version now = Version_Of(path);
    return now.exists && !(now == known->second);
}

std::string User_Name(unsigned user) {
    struct passwd entry {};
    std::vector<char> texts;
    const struct passwd* found = User_Entry(static_cast<uid_t>(user), entry, texts);
    return found ? std::string(found->pw_name) : "番号 " + std::to_string(user);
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

Replace_Target Replace_Target_Of(const fs::path& path) {
    Replace_Target result;
    fs::path current = path;
    const uid_t user = ::geteuid();
    for (int followed = 0;; ++followed) {
        struct stat link {};
        if (::lstat(current.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) break;
        // Links that go round (or more of them than the system follows) lead to no file: writing there
        // would put the file in place of one of the links.
        if (followed == Max_Links_Followed) {
            result.message = path.string() + " を書き込めませんでした（" + Error_Reason(ELOOP) + "）。";
            return result;
        }
        std::error_code ec;
        const fs::path target = fs::read_symlink(current, ec);
        if (ec) break;
        const fs::path folder = current.has_parent_path() ? current.parent_path() : fs::path(".");
        struct stat folder_stat {};
        const bool trusted = link.st_uid == user ||
                             (::stat(folder.c_str(), &folder_stat) == 0 && folder_stat.st_uid == link.st_uid);
        if (!trusted) {
            std::string named = path.string();
            if (current != path) named += "（途中の " + current.string() + "）";
            result.message = named + " は、ほかのユーザーが作ったリンクです（リンク先: " + target.string() +
                             "）。そのリンク先を書き換えないよう、書き込みませんでした。";
            return result;
        }
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    result.ok = true;
    result.path = current;
    return result;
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

}  // namespace

std::string Handed_Version_Entry(const File_Version& version) {
    return std::string(Handed_Version_Variable) + "=" + Version_Text(version);
}

std::optional<File_Version> Take_Handed_Version() {
    const char* value = std::getenv(Handed_Version_Variable);
    if (!value) return std::nullopt;
    // Anything but a version stands for none: no file is that one.
    const File_Version version = Version_From_Text(value).value_or(File_Version{});
    ::unsetenv(Handed_Version_Variable);
    return version;
}

std::string Handed_File_Replaced_Message(const fs::path& path) {
    return path.string() +
           " は、書き込んだあとでほかの計算などに書き換えられました。"
           "ほかの業務の計算結果かもしれないため、表示しません。";
}

std::string Handed_Version_Unreadable_Message(const fs::path& path) {
    return path.string() +
           " は、計算から渡された版の情報を読み取れませんでした。"
           "どの計算の結果か確かめられないため、表示しません。";
}

namespace {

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

Read_Result Decode_Cp932_Bytes(const fs::path& path, std::string_view bytes) {
    Read_Result result;
    try {
        Convert_Result converted = Cp932_To_Utf8(bytes);
        if (!converted.ok) {
            result.message = path.string() + " は Shift-JIS のテキストではありません（" +
                             std::to_string(converted.error_offset) + " バイト目に読めない文字があります）。";
            return result;
        }
        result.text = std::move(converted.text);
        result.ok = true;
    } catch (const std::bad_alloc&) {
        result = Read_Result{};
        result.message = path.string() + " を読めません（メモリが足りません）。";
    }
    return result;
}

namespace {

// The whole file read first and decoded after: the way that finds and names a bad byte.
Read_Result Read_Cp932_File_Whole(const fs::path& path, std::uintmax_t max_bytes) {
    Read_Result read = Read_File_Bytes(path, max_bytes);
    if (!read.ok) return read;
    return Decode_Cp932_Bytes(path, read.text);
}

}  // namespace

Read_Result Read_Cp932_File(const fs::path& path, std::uintmax_t max_bytes) {
    // Each piece is decoded as it comes, so the file's bytes are never held whole beside their text (a
    // large statement would need both at once) and each piece is decoded while it is still in the cache.
    // A piece that ends inside a character hands its first byte on to the next. The output is reserved
    // once for the most a file of that size can give (untouched, the room beyond the text costs no memory).
    // A file the table does not take whole is read again the whole way, which names its bad byte.
    Read_Result result;
    bool whole_way = false;
    char carried = 0;
    bool carrying = false;
    Read_Result read;
    try {
        read = Read_Pieces(path, max_bytes, nullptr, [&](std::size_t size, char* bytes, std::size_t n) {
            if (!bytes) {
                if (size > 0) result.text.reserve(size + size / 2 + 16);
                return true;
            }
            if (carrying) {
                *--bytes = carried;
                ++n;
                carrying = false;
            }
            const std::size_t taken = Cp932_To_Utf8_Append(std::string_view(bytes, n), result.text);
            if (taken == n) return true;
            if (taken + 1 == n) {
                carried = bytes[taken];
                carrying = true;
                return true;
            }
            whole_way = true;
            return false;
        });
    } catch (const std::bad_alloc&) {
        result = Read_Result{};
        result.message = path.string() + " を読めません（メモリが足りません）。";
        return result;
    }
    if (!read.ok && !whole_way) return read;
    if (whole_way || carrying) {
        result = Read_Result{};
        return Read_Cp932_File_Whole(path, max_bytes);
    }
    result.ok = true;
    return result;
}

File_Replacement::File_Replacement(const fs::path& given) : given_(given) {
    Replace_Target target = Replace_Target_Of(given);
    if (!target.ok) {
        message_ = std::move(target.message);
        return;
    }
    target_ = std::move(target.path);
    // Taken here, on the thread that asks for the save: the mask is read only by setting it.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    usual_mode_ = 0666 & ~mask;
    struct stat old_stat {};
    if (::stat(target_.c_str(), &old_stat) == 0) {
        if (!S_ISREG(old_stat.st_mode)) {
            message_ = Not_A_File(given, old_stat.st_mode);
            return;
        }
        // A file not to be written is refused, also another user's in a folder others may write: the rename
        // would go through on the folder's permission and make the file this user's. So is one whose
        // folder would refuse the temporary file or its rename, before anything is made there.
        if (const std::string refusal = Replace_Refusal(target_, old_stat); !refusal.empty()) {
            message_ = given.string() + " は" + refusal + "、書き込めません。";
            return;
        }
        old_size_ = old_stat.st_size;
    }
    fs::path folder = target_.has_parent_path() ? target_.parent_path() : fs::path(".");
    // The temporary name carries the file's name when there is room for it; a name near the file-system
    // limit gets a short one, so that a long name can still be saved.
    std::string leaf = target_.filename().string();
    std::string temp_leaf = leaf.size() <= 200 ? "." + leaf + ".tmp-XXXXXX" : ".tmp-XXXXXX";
    if (leaf.size() <= 200) Remove_Stale_Temporaries(folder, leaf);
    temp_ = (folder / temp_leaf).string();
    // The file stays this user's alone (as it is made) until it is whole: who may write it is settled as it
    // goes into place (Keep_Writers).
    fd_ = Make_Locked_Temporary(temp_);
    if (fd_ < 0) Fail(errno);
}

// The temporary file goes while it is still locked: it is this save's own to remove.
File_Replacement::~File_Replacement() {
    if (fd_ >= 0) {
        ::unlink(temp_.c_str());
        ::close(fd_);
    }
}

void File_Replacement::Fail(int err) {
    if (fd_ >= 0) {
        ::unlink(temp_.c_str());
        ::close(fd_);
        fd_ = -1;
    }
    if (message_.empty())
        message_ = given_.string() + " を書き込めませんでした（" + Error_Reason(err) + "）。";
}

void File_Replacement::Append(std::string_view bytes) {
    if (fd_ >= 0 && !Write_All(fd_, bytes)) Fail(errno);
}

int File_Replacement::Duplicate_Descriptor() const {
    return fd_ >= 0 ? ::fcntl(fd_, F_DUPFD_CLOEXEC, 0) : -1;
}

Write_Result File_Replacement::Commit() {
    Write_Result result;
    if (fd_ < 0) {
        result.message = message_;
        return result;
    }
    // Settled before the flush, so that the disk has it with the bytes.
    const std::string lost = Keep_Writers(fd_, target_, usual_mode_);
    if (::fsync(fd_) != 0) {
        Fail(errno);
        result.message = message_;
        return result;
    }
    // Freeing the blocks of a large file replaced takes milliseconds that the caller need not wait for:
    // held open over the rename, the old file is let go when it is closed, on a worker thread.
    const int old_fd = old_size_ >= Release_Later_Bytes ? Open_Regular_File(target_, O_RDONLY).fd : -1;
    // The temporary file stays open, and so locked, until it is in place: a leftover-removal of another save
    // meanwhile leaves it alone. Its bytes are on the disk (the flush above), so closing it after has
    // nothing left to fail on.
    const int renamed = ::rename(temp_.c_str(), target_.c_str());
    if (old_fd >= 0 && !Run_On_Worker([old_fd] { ::close(old_fd); })) ::close(old_fd);
    if (renamed != 0) {
        Fail(errno);
        result.message = message_;
        return result;
    }
    const int fd = std::exchange(fd_, -1);
    // The version of what was put in place, from its own descriptor: a path looked at from now on may
    // already reach another program's file.
    if (struct stat written{}; ::fstat(fd, &written) == 0) result.version = Version_From(written);
    if (lock_)
        lock_->Adopt(fd);
    else
        ::close(fd);
    result.ok = true;
    if (!lost.empty()) result.notice = given_.string() + " は保存しましたが、" + lost;
    return result;
}

Write_Result Replace_File_Whole(const fs::path& given, std::string_view bytes) {
    File_Replacement file(given);
    file.Append(bytes);
    return file.Commit();
}

namespace {

Write_Result Write_Cp932(const fs::path& path, std::string_view utf8_text, File_Lock* lock) {
    Convert_Result converted = Utf8_To_Cp932_Lossy(utf8_text);
    File_Replacement file(path);
    if (lock) file.Keep_Lock(*lock);
    file.Append(converted.text);
    Write_Result result = file.Commit();
    if (result.ok && !converted.ok) Add_Notice(result.notice, Replaced_Characters_Notice(path));
    return result;
}

}  // namespace

Write_Result Write_Cp932_File(const fs::path& path, std::string_view utf8_text) {
    return Write_Cp932(path, utf8_text, nullptr);
}

Write_Result Write_Cp932_File(const fs::path& path, std::string_view utf8_text, File_Lock& lock) {
    return Write_Cp932(path, utf8_text, &lock);
}

Cp932_File_Replacement::Cp932_File_Replacement(const fs::path& path) : path_(path), file_(path) {}

void Cp932_File_Replacement::Append(std::string& utf8_piece) {
    clean_ = Utf8_To_Cp932_Lossy_In_Place(utf8_piece) && clean_;
    file_.Append(utf8_piece);
}

Write_Result Cp932_File_Replacement::Commit() {
    Write_Result result = file_.Commit();
    if (result.ok && !clean_) Add_Notice(result.notice, Replaced_Characters_Notice(path_));
    return result;
}

Write_Result Copy_File_Whole(const fs::path& from, const fs::path& to) {
    Read_Result source = Read_File_Bytes(from);
    if (!source.ok) return Write_Result{false, source.message, {}, {}};
    return Replace_File_Whole(to, source.text);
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

std::optional<fs::path> Open_Elsewhere_Lock(const fs::path& path) {
    const fs::path lock = path.parent_path() / (".~lock." + path.filename().string() + "#");
    std::error_code ec;
    if (fs::symlink_status(lock, ec).type() == fs::file_type::not_found || ec) return std::nullopt;
    return lock;
}

}  // namespace common
