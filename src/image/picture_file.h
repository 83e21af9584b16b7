// A picture file opened read-only for the picture readers: buffered reads
// through a file handle, seeking, and the file's size, so that a reader can
// check what a header declares against what the file holds.
#pragma once

#include "platform/base/windows_types.h"

#include <cstddef>
#include <vector>

class CPictureFile {
public:
    CPictureFile() = default;
    ~CPictureFile() { Close(); }
    CPictureFile(const CPictureFile&) = delete;
    CPictureFile& operator=(const CPictureFile&) = delete;

    BOOL Open(const char* path);
    void Close();
    BOOL IsOpen() const { return m_handle >= 0; }

    // Bytes read into buffer, fewer at the end of the file.
    int Read(void* buffer, int count);
    // The next byte, or -1 at the end of the file.
    int ReadByte()
    {
        if (m_next < m_filled)
            return m_buffer[(size_t)m_next++];
        return RefillAndReadByte();
    }
    // FALSE for a position outside the file.
    BOOL Seek(long position);
    long Tell() const { return m_bufferStart + m_next; }
    long Size() const { return m_size; }
    long Remaining() const { return m_size - Tell(); }

private:
    int RefillAndReadByte();

    int m_handle = -1;
    long m_size = 0;
    long m_bufferStart = 0;
    int m_next = 0;
    int m_filled = 0;
    std::vector<BYTE> m_buffer;
};
