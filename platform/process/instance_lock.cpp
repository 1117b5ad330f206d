#include "platform/process/instance_lock.h"

#include <QDir>
#include <QLockFile>
#include <QString>

namespace valkaro::platform {

Instance_Lock::Instance_Lock(std::string_view program)
    : lock_(std::make_unique<QLockFile>(QDir::temp().filePath(
          QString::fromUtf8(program.data(), static_cast<qsizetype>(program.size())) + ".instance.lock"))) {
    lock_->setStaleLockTime(0);  // a lock is stale only when its process is gone
}

Instance_Lock::~Instance_Lock() = default;

bool Instance_Lock::Acquire() {
    if (lock_->isLocked()) return true;
    return lock_->tryLock(0);
}

bool Instance_Lock::Held() const { return lock_->isLocked(); }

}  // namespace valkaro::platform
