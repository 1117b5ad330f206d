#include "platform/process/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cerrno>

#include "common/regular_file.h"
#include "platform/process/process.h"

namespace valkaro::platform {

std::filesystem::path Running_Program_Folder() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath().toStdString();
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
}

Instance_Lock::Instance_Lock(std::string_view program, const std::filesystem::path& program_folder) {
    const Private_Folder_Found found = Find_Private_Folder();
    if (found.folder.empty()) {
        // No folder of the user's own: no lock can be held, and the user is told why.
        problem_ = "ロックファイルを置く、このユーザー専用のフォルダを用意できないため、起動できません。\n" +
                   found.reason;
        return;
    }
    file_ = found.folder / (std::string(program) + "-" + std::to_string(::getuid()) + "-" +
                            Folder_Key(program_folder) + ".instance.lock");
}

Instance_Lock::~Instance_Lock() {
    if (fd_ >= 0) ::close(fd_);
}

bool Instance_Lock::Acquire() {
    if (file_.empty()) return false;
    if (fd_ >= 0) return true;
    problem_.clear();
    // The file stays when the lock is let go: removing it could let a program that opened it just before
    // lock a file nobody else finds any more.
    const common::Open_Result opened = common::Open_Regular_File(file_, O_RDWR | O_CREAT, 0600);
    if (opened.fd < 0) {
        problem_ = "ロックファイルを使えないため、起動できません。\n" + opened.message;
        return false;
    }
    int locked;
    do {
        locked = ::flock(opened.fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked == 0) {
        fd_ = opened.fd;
        return true;
    }
    const int err = errno;
    ::close(opened.fd);
    if (err != EWOULDBLOCK)
        problem_ = "ロックファイルを使えないため、起動できません。\n" + file_.string() +
                   " をロックできません（" + common::Error_Reason(err) + "）。";
    return false;
}

}  // namespace valkaro::platform
