// A write that fails part-way, as on a full disk: while a FileSizeLimit
// lives, no file this process writes grows past the limit (the kernel's
// file size limit; the signal it sends is ignored, so the write fails with
// EFBIG instead of ending the process). Files already larger are not
// touched by it; only writes past the limit fail.
#pragma once

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/resource.h>

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_old;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldSignal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_oldSignal)(int) = SIG_DFL;
};

// How many entries a folder holds: a failed save must leave nothing beside
// its target.
inline int CountFolderEntries(const std::string& folder)
{
    int count = 0;
    std::error_code error;
    for (auto it = std::filesystem::directory_iterator(folder, error); !error && it != std::filesystem::directory_iterator();
         it.increment(error))
        ++count;
    return count;
}
