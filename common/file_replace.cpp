#include "common/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>
#include <vector>

#include "common/file_lock.h"
#include "common/regular_file.h"
#include "common/temporary_files.h"
#include "common/user_names.h"
#include "common/worker_threads.h"

namespace common {
namespace fs = std::filesystem;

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

namespace {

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

Write_Result Copy_File_Whole(const fs::path& from, const fs::path& to) {
    Read_Result source = Read_File_Bytes(from);
    if (!source.ok) return Write_Result{false, source.message, {}, {}};
    return Replace_File_Whole(to, source.text);
}

std::optional<fs::path> Open_Elsewhere_Lock(const fs::path& path) {
    const fs::path lock = path.parent_path() / (".~lock." + path.filename().string() + "#");
    std::error_code ec;
    if (fs::symlink_status(lock, ec).type() == fs::file_type::not_found || ec) return std::nullopt;
    return lock;
}

}  // namespace common
