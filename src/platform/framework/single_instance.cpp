#include "platform/framework/single_instance.h"

#include "platform/base/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>

#include <atomic>

namespace {
const char* const InstancesFolder = "instances";

QString Folder()
{
    return QString::fromStdString(GetConfigFolder()) + "/" + InstancesFolder;
}

int OwnLocks()
{
    return ThisProgramInstance().IsRegistered() ? 1 : 0;
}
}

struct CProgramInstance::Lock {
    std::unique_ptr<QLockFile> file;
    QString path;
};

CProgramInstance::CProgramInstance() = default;

CProgramInstance::~CProgramInstance()
{
    Unregister();
}

bool CProgramInstance::Register()
{
    if (m_lock)
        return true;
    if (!QDir().mkpath(Folder()))
        return false;
    // One name per object: the process id, and a number for further
    // objects of the same process.
    static std::atomic<int> serial{0};
    auto lock = std::make_unique<Lock>();
    lock->path = QStringLiteral("%1/%2-%3.lock").arg(Folder()).arg(QCoreApplication::applicationPid()).arg(serial++);
    lock->file = std::make_unique<QLockFile>(lock->path);
    // A copy runs for hours: only a dead owner makes its lock stale.
    lock->file->setStaleLockTime(0);
    if (!lock->file->tryLock(0))
        return false;
    m_lock = std::move(lock);
    return true;
}

void CProgramInstance::Unregister()
{
    if (m_lock)
        m_lock->file->unlock();
    m_lock.reset();
}

bool CProgramInstance::IsRegistered() const
{
    return m_lock != nullptr;
}

CProgramInstance& ThisProgramInstance()
{
    static CProgramInstance instance;
    return instance;
}

int CountRunningProgramCopies()
{
    const QDir folder(Folder());
    int count = 0;
    for (const QString& name : folder.entryList({QStringLiteral("*.lock")}, QDir::Files)) {
        QLockFile other(folder.filePath(name));
        other.setStaleLockTime(0);
        // Taking a lock succeeds only when its holder is gone (the stale
        // file is replaced); let it go again at once.
        if (other.tryLock(0))
            other.unlock();
        else if (other.error() == QLockFile::LockFailedError)
            ++count;
    }
    return count;
}

bool IsAnotherProgramCopyRunning()
{
    return CountRunningProgramCopies() > OwnLocks();
}
