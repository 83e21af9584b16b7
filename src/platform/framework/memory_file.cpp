/*
 * Keeps a file's bytes in a vector whose size is the capacity, while m_length marks where the
 * content ends and m_position is shared by reads, writes and seeks. Write and SetLength call
 * Reserve before they touch the bytes.
 */
#include "platform/framework/memory_file.h"

#include <algorithm>
#include <cstring>

CMemFile::CMemFile(UINT growBytes) : m_growBytes(growBytes ? growBytes : 1) {}

void CMemFile::Reserve(size_t length)
{
    if (length <= m_bytes.size())
        return;
    // Rounds up to whole steps: with steps of 1024, a length of 1025 takes 2 steps, or 2048 bytes.
    const size_t steps = (length + m_growBytes - 1) / m_growBytes;
    m_bytes.resize(steps * m_growBytes, 0);
}

UINT CMemFile::Read(void* buffer, UINT count)
{
    if (m_position >= m_length || !buffer)
        return 0;
    const size_t n = std::min<size_t>(count, m_length - m_position);
    std::memcpy(buffer, m_bytes.data() + m_position, n);
    m_position += n;
    return (UINT)n;
}

void CMemFile::Write(const void* data, UINT count)
{
    if (!data || count == 0)
        return;
    Reserve(m_position + count);
    std::memcpy(m_bytes.data() + m_position, data, count);
    m_position += count;
    m_length = std::max(m_length, m_position);
}

LONG CMemFile::Seek(LONG offset, UINT from)
{
    long long base = from == current ? (long long)m_position : from == end ? (long long)m_length : 0;
    long long target = base + offset;
    if (target < 0)
        target = 0;
    // Positions stay within what a LONG can report.
    target = std::min<long long>(target, 0x7FFFFFFF);
    m_position = (size_t)target;
    return (LONG)target;
}

void CMemFile::SetLength(DWORD length)
{
    Reserve(length);
    // The cut bytes are zeroed because a later write past the end, or a longer length, takes them
    // in again without filling them.
    if (length < m_length)
        std::memset(m_bytes.data() + length, 0, m_length - length);
    m_length = length;
}
