#include "platform/base/replacing_file.h"

#include "platform/base/paths.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <random>

namespace {

std::string FolderOfNativePath(const std::string& native)
{
    const size_t slash = native.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : native.substr(0, slash);
}

// Flushes a folder's entries, so that a rename in it outlasts a crash;
// a folder that cannot be opened or flushed is left as it is.
void FlushFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

CReplacingFile::~CReplacingFile()
{
    Discard();
}

BOOL CReplacingFile::Open(const char* windowsPath)
{
    return OpenNative(windowsPath ? ResolveWindowsPath(windowsPath) : std::string());
}

BOOL CReplacingFile::OpenNative(const std::string& nativePath)
{
    Discard();
    m_failed = false;
    m_direct = false;
    m_existed = false;
    std::string target = nativePath;
    if (target.empty())
        return FALSE;
    std::error_code error;
    // A link is written through: the file it leads to is the one replaced.
    if (std::filesystem::is_symlink(target, error)) {
        const std::filesystem::path real = std::filesystem::weakly_canonical(target, error);
        if (error)
            return FALSE;
        target = real.string();
    }
    struct stat info;
    if (::stat(target.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode) || ::access(target.c_str(), W_OK) != 0)
            return FALSE;
        if (S_ISCHR(info.st_mode)) {
            // Nothing stored to keep: written as it stands.
            m_descriptor = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
            m_direct = m_descriptor >= 0;
            m_target = target;
            return m_direct;
        }
        if (!S_ISREG(info.st_mode))
            return FALSE; // a pipe or socket would make the save wait
        m_existed = true;
        m_targetMode = info.st_mode & 07777;
    }
    // A new name that does not exist yet (a link planted under it would
    // lead the content elsewhere), made as a new file is made, so that a new
    // target gets the permissions the user's mask gives.
    thread_local std::mt19937 random{std::random_device{}()};
    const std::string folder = FolderOfNativePath(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[32];
        std::snprintf(name, sizeof name, "/.tavel-save-%08X", (unsigned)random());
        const std::string temporary = folder + name;
        const int fd = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return FALSE;
        m_descriptor = fd;
        m_target = target;
        m_temporary = temporary;
        return TRUE;
    }
    return FALSE;
}

BOOL CReplacingFile::Write(const void* data, size_t size)
{
    if (m_descriptor < 0 || (!data && size)) {
        m_failed = true;
        return FALSE;
    }
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t done = ::write(m_descriptor, bytes, size);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0) {
            m_failed = true;
            return FALSE;
        }
        bytes += done;
        size -= (size_t)done;
    }
    return TRUE;
}

BOOL CReplacingFile::Commit()
{
    if (m_descriptor < 0)
        return FALSE;
    if (m_direct) {
        const bool closed = ::close(m_descriptor) == 0;
        m_descriptor = -1;
        return closed && !m_failed;
    }
    bool whole = !m_failed;
    if (whole) {
        if (m_existed)
            ::fchmod(m_descriptor, (mode_t)m_targetMode);
        // A full disk may show only when the written pages reach it.
        whole = ::fsync(m_descriptor) == 0;
    }
    whole = ::close(m_descriptor) == 0 && whole;
    m_descriptor = -1;
    if (whole && ::rename(m_temporary.c_str(), m_target.c_str()) == 0) {
        m_temporary.clear();
        FlushFolder(FolderOfNativePath(m_target));
        return TRUE;
    }
    ::unlink(m_temporary.c_str());
    m_temporary.clear();
    return FALSE;
}

void CReplacingFile::Discard()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = -1;
    if (!m_direct && !m_temporary.empty())
        ::unlink(m_temporary.c_str());
    m_temporary.clear();
}
