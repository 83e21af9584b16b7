// Files an archive reads from and writes to: the byte-file interface
// `CFile` and `CMemFile`, a file held in memory that grows in steps.
#pragma once

#include "platform/base/windows_types.h"

#include <cstddef>
#include <vector>

class CFile {
public:
    enum SeekPosition { begin = 0, current = 1, end = 2 };

    virtual ~CFile() = default;

    // The bytes read, fewer than asked at the end of the file.
    virtual UINT Read(void* buffer, UINT count) = 0;
    virtual void Write(const void* data, UINT count) = 0;
    // The new position; a position before the start becomes the start.
    virtual LONG Seek(LONG offset, UINT from) = 0;
    virtual DWORD GetLength() const = 0;
    virtual DWORD GetPosition() const = 0;

    void SeekToBegin() { Seek(0, begin); }
    DWORD SeekToEnd() { return (DWORD)Seek(0, end); }
};

class CMemFile : public CFile {
public:
    // The memory grows in steps of growBytes (at least 1).
    explicit CMemFile(UINT growBytes = 1024);

    UINT Read(void* buffer, UINT count) override;
    // Writing beyond the end fills the gap with zeros.
    void Write(const void* data, UINT count) override;
    LONG Seek(LONG offset, UINT from) override;
    DWORD GetLength() const override { return (DWORD)m_length; }
    DWORD GetPosition() const override { return (DWORD)m_position; }

    // Cuts or lengthens (with zeros) the file; the position stays.
    void SetLength(DWORD length);
    // The file's bytes; valid until the next write.
    const BYTE* GetData() const { return m_bytes.data(); }
    // The memory held, a whole number of growth steps.
    size_t GetCapacity() const { return m_bytes.size(); }

private:
    void Reserve(size_t length);

    std::vector<BYTE> m_bytes;
    size_t m_growBytes;
    size_t m_length = 0;
    size_t m_position = 0;
};
