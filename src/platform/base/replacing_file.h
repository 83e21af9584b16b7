// A file written whole before it takes another's place: the content goes
// into a new file in the target's folder, which is flushed to the disk and
// renamed over the target only when every byte of it was written. A write
// that fails part-way (a full disk, a file size limit) leaves the target as
// it was, byte for byte, and removes the new file.
//
// The target is a Windows path (platform/paths.h). A symbolic link standing
// there is written through: the file it leads to is replaced, the link is
// kept. A target that exists but may not be written is refused, as opening
// it for writing would be. A device (a character device the user chose to
// write to) has no content to keep and is written directly.
#pragma once

#include "platform/base/windows_types.h"

#include <cstddef>
#include <string>

class CReplacingFile {
public:
    CReplacingFile() = default;
    // An open file not committed is discarded.
    ~CReplacingFile();
    CReplacingFile(const CReplacingFile&) = delete;
    CReplacingFile& operator=(const CReplacingFile&) = delete;

    // Creates the new file for the target; FALSE when it cannot be made
    // (missing folder, no permission, a read-only target, a folder there).
    BOOL Open(const char* windowsPath);
    // The same for a native path (the program's own settings files).
    BOOL OpenNative(const std::string& nativePath);
    BOOL IsOpen() const { return m_descriptor >= 0; }
    // The new file's descriptor, for the descriptor calls of
    // platform/base/files.h (crt_write, crt_lseek, crt_read); -1 when not
    // open. A write made through it that falls short is told with
    // MarkFailed.
    int Descriptor() const { return m_descriptor; }
    // Writes the bytes at the current position; FALSE, and the file marked
    // failed, when not all of them were written.
    BOOL Write(const void* data, size_t size);
    // The content is known to be incomplete: Commit will refuse it.
    void MarkFailed() { m_failed = true; }
    BOOL Failed() const { return m_failed; }
    // Flushes the new file to the disk and puts it in the target's place in
    // one step, with the old file's permissions (a new target gets those a
    // new file gets). FALSE when any write failed or the flush, close or
    // rename failed: the target is then as it was and the new file gone.
    BOOL Commit();
    // Removes the new file; the target is left as it was.
    void Discard();

    // The new file's own path (a native path), for platform code whose
    // writer takes a path or a descriptor of its own.
    const std::string& TemporaryPath() const { return m_temporary; }

private:
    int m_descriptor = -1;
    bool m_failed = false;
    bool m_direct = false;      // a device written in place
    bool m_existed = false;     // the target existed when opened
    unsigned m_targetMode = 0;  // its permission bits then
    std::string m_target;       // native, links resolved
    std::string m_temporary;    // native
};
