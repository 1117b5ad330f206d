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
    const std::filesystem::path folder = Private_Folder();
    if (folder.empty()) return;  // no folder of the user's own: no lock can be held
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
    return lock_->tryLock(0);
}

bool Instance_Lock::Held() const { return lock_ && lock_->isLocked(); }

}  // namespace valkaro::platform
