#include "platform/process/instance_lock.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <QStandardPaths>
#include <QString>

#include "platform/process/process.h"

namespace valkaro::platform {

namespace {

// The user's runtime folder, which only that user may write; the shared temporary folder, with the user's
// number in the name, when there is none.
QString Lock_Folder() {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty() && QDir().mkpath(runtime)) return runtime;
    return QDir::tempPath();
}

}  // namespace

std::filesystem::path Running_Program_Folder() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath().toStdString();
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
}

Instance_Lock::Instance_Lock(std::string_view program, const std::filesystem::path& program_folder)
    : lock_(std::make_unique<QLockFile>(QDir(Lock_Folder()).filePath(
          QStringLiteral("%1-%2-%3.instance.lock")
              .arg(QString::fromUtf8(program.data(), static_cast<qsizetype>(program.size())))
              .arg(static_cast<qulonglong>(::getuid()))
              .arg(QString::fromStdString(Folder_Key(program_folder)))))) {
    lock_->setStaleLockTime(0);  // a lock is stale only when its process is gone
}

Instance_Lock::~Instance_Lock() = default;

bool Instance_Lock::Acquire() {
    if (lock_->isLocked()) return true;
    return lock_->tryLock(0);
}

bool Instance_Lock::Held() const { return lock_->isLocked(); }

}  // namespace valkaro::platform
