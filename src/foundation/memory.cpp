#include "foundation/memory.h"

#include "foundation/message_boxes.h"
#include "shell/main_frame_requests.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

const int kPageSize = 4096;
int g_waitCursorCount = 0;

void ReportExhaustedMemory()
{
    ShowError("Insufficient memory remaining");
    PostFrameClose();
}

} // namespace

void* MemAlloc(int size)
{
    void* block = size >= 0 ? std::calloc(size == 0 ? 1 : (size_t)size, 1) : nullptr;
    if (!block)
        ReportExhaustedMemory();
    return block;
}

void* MemRealloc(void* block, int size)
{
    void* resized = size >= 0 ? std::realloc(block, size == 0 ? 1 : (size_t)size) : nullptr;
    if (!resized)
        ReportExhaustedMemory();
    return resized;
}

void MemFree(void* block)
{
    std::free(block);
}

CRecordArray::CRecordArray(int recordSize) : m_recordSize(recordSize > 0 ? recordSize : 1) {}

CRecordArray::~CRecordArray()
{
    RemoveAll();
}

void CRecordArray::RemoveAll()
{
    MemFree(m_data);
    m_data = nullptr;
    m_pages = 0;
    m_count = 0;
}

BOOL CRecordArray::Grow(int extra)
{
    if (!m_data) {
        m_data = (BYTE*)MemAlloc(kPageSize);
        if (!m_data)
            return FALSE;
        m_pages = 1;
    }
    std::int64_t bytes = ((std::int64_t)m_count + extra) * m_recordSize;
    std::int64_t needed = (bytes + kPageSize - 1) / kPageSize;
    if (needed < 1)
        needed = 1;
    if (m_pages >= needed)
        return TRUE;
    needed = needed < 1025 ? needed * 2 : needed + 1024;
    // Sizes are ints throughout; a need beyond that is treated as memory
    // that cannot be had.
    if (needed * kPageSize > INT_MAX) {
        ReportExhaustedMemory();
        return FALSE;
    }
    BYTE* grown = (BYTE*)MemRealloc(m_data, (int)(needed * kPageSize));
    if (!grown)
        return FALSE;
    m_data = grown;
    m_pages = (int)needed;
    return TRUE;
}

BOOL CRecordArray::GetRange(int index, void* buffer, int n) const
{
    if (index < 0 || n <= 0 || index > m_count - n)
        return FALSE;
    std::memcpy(buffer, m_data + (size_t)index * m_recordSize, (size_t)n * m_recordSize);
    return TRUE;
}

BOOL CRecordArray::SetRange(int index, const void* data, int n)
{
    if (index < 0 || n <= 0 || index > m_count - n)
        return FALSE;
    std::memmove(m_data + (size_t)index * m_recordSize, data, (size_t)n * m_recordSize);
    return TRUE;
}

BOOL CRecordArray::AppendRange(const void* data, int n)
{
    if (n <= 0 || n > INT_MAX - m_count || !Grow(n))
        return FALSE;
    std::memcpy(m_data + (size_t)m_count * m_recordSize, data, (size_t)n * m_recordSize);
    m_count += n;
    return TRUE;
}

BOOL CRecordArray::GetAt(int index, void* buffer) const
{
    return GetRange(index, buffer, 1);
}

BOOL CRecordArray::SetAt(int index, const void* data)
{
    return SetRange(index, data, 1);
}

BOOL CRecordArray::Add(const void* data)
{
    return AppendRange(data, 1);
}

BOOL CRecordArray::RemoveRange(int index, int n)
{
    if (index == 0 && n == m_count) {
        RemoveAll();
        return TRUE;
    }
    if (index < 0 || n <= 0 || index > m_count - n)
        return FALSE;
    BYTE* target = m_data + (size_t)index * m_recordSize;
    std::memmove(target, target + (size_t)n * m_recordSize, (size_t)(m_count - index - n) * m_recordSize);
    m_count -= n;
    return TRUE;
}

void CRecordArray::Copy(const CRecordArray& source)
{
    if (&source == this)
        return;
    RemoveAll();
    if (!source.m_data)
        return;
    m_data = (BYTE*)MemAlloc(source.m_pages * kPageSize);
    if (!m_data)
        return;
    std::memcpy(m_data, source.m_data, (size_t)source.m_pages * kPageSize);
    m_pages = source.m_pages;
    // A record size that differs from the source's must not make the count
    // reach beyond the copied pages.
    std::int64_t fits = (std::int64_t)m_pages * kPageSize / m_recordSize;
    m_count = source.m_count < fits ? source.m_count : (int)fits;
}

CNestedWaitCursor::CNestedWaitCursor()
{
    ++g_waitCursorCount;
}

CNestedWaitCursor::~CNestedWaitCursor()
{
    --g_waitCursorCount;
}

int GetNestedWaitCursorCount()
{
    return g_waitCursorCount;
}
