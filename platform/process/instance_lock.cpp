#include "platform/process/instance_lock.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <QString>

#include "platform/process/process.h"

namespace valkaro::platform {

std::filesystem::path Running_Program_Folder() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath().toStdString();
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
}

Instance_Lock::Instance_Lock(std::string_view program, const std::filesystem::path& program_folder) {
    const Private_Folder_Found found = Find_Private_Folder();
    const std::filesystem::path& folder = found.folder;
    if (folder.empty()) {
        // No folder of the user's own: no lock can be held, and the user is told why.
        problem_ = "ロックファイルを置く、このユーザー専用のフォルダを用意できないため、起動できません。\n" +
                   found.reason;
        return;
    }
    lock_ = std::make_unique<QLockFile>(
        QDir(QString::fromStdString(folder.string()))
            .filePath(QStringLiteral("%1-%2-%3.instance.lock")
                          .arg(QString::fromUtf8(program.data(), static_cast<qsizetype>(program.size())))
                          .arg(static_cast<qulonglong>(::getuid()))
                          .arg(QString::fromStdString(Folder_Key(program_folder)))));
    lock_->setStaleLockTime(0);  // a lock is stale only when its process is gone
}

Instance_Lock::~Instance_Lock() = default;

bool Instance_Lock::Acquire() {
    if (!lock_) return false;
    if (lock_->isLocked()) return true;
    problem_.clear();
    if (lock_->tryLock(0)) return true;
    if (lock_->error() != QLockFile::LockFailedError)
        problem_ = "ロックファイル " + lock_->fileName().toStdString() + " を作れないため、起動できません（" +
                   (lock_->error() == QLockFile::PermissionError ? "アクセスが許可されていません"
                                                                 : "ロックファイルを書き込めません") +
                   "）。";
    return false;
}

bool Instance_Lock::Held() const { return lock_ && lock_->isLocked(); }

}  // namespace valkaro::platform
