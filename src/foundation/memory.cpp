#include "foundation/memory.h"

#include "foundation/message_boxes.h"
#include "foundation/wait_cursor_tally.h"
#include "platform/base/large_pages.h"
#include "platform/framework/application_runtime.h"
#include "platform/windows/cursors.h"
#include "shell/main_frame_requests.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

int g_waitCursorCount = 0;
long long g_waitCursorsStarted = 0;
// Whether the outermost wait cursor object put the cursor up: without a
// running platform (command-line tools, benchmarks) there is none to show.
bool g_waitCursorShown = false;

// Right in front of every MemAllocLarge block: the length of its own
// mapping, or 0 when it came from the heap. Its size keeps a heap block as
// aligned as malloc's.
struct alignas(16) LargeBlockHead {
    size_t mapped;
};

// The mapping of the large block freed last, kept for the next one it
// fits; the one kept before goes back to the system. The head lies in the
// small page in front of the block.
CSpareLargeMapping g_spareMapping(kSmallPageBytes);

} // namespace

void ReportExhaustedMemory()
{
    ShowError("Insufficient memory remaining");
    PostFrameClose();
}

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

void* MemAllocLarge(size_t size, bool zeroed)
{
    const size_t head = sizeof(LargeBlockHead);
    if (size > SIZE_MAX / 2)
        return nullptr;
    if (size < kLargePageBytes) {
        void* block = zeroed ? std::calloc(head + size, 1) : std::malloc(head + size);
        if (!block)
            return nullptr;
        static_cast<LargeBlockHead*>(block)->mapped = 0;
        return static_cast<BYTE*>(block) + head;
    }
    // The block starts on a large page and the head lies in the small page
    // before it, so that nothing is touched until the block is written. A
    // last large page the block fills at least half of is mapped whole and
    // taken as one: written in small pages, that half or more would cost
    // hundreds of faults, more than the rest of the block.
    size_t length = (size + kSmallPageBytes - 1) / kSmallPageBytes * kSmallPageBytes;
    if (length % kLargePageBytes >= kLargePageBytes / 2)
        length = (length + kLargePageBytes - 1) / kLargePageBytes * kLargePageBytes;
    // The block last freed is taken again warm when it fits, as a heap
    // block would be: a design read after another was closed writes memory
    // already in place. A zeroed block is never taken warm: clearing it
    // would make every page of it resident, where a declared grid that no
    // cell is ever written to must cost no memory. The kept block fits
    // when its pages hold length bytes and no more than twice as many, so
    // that a small block does not hold a large one's memory.
    auto fits = [length](size_t kept) { return kept >= length && kept / 2 <= length; };
    if (void* warm = zeroed ? nullptr : g_spareMapping.Take(fits))
        return warm;
    // A fresh mapping reads as zeros: zeroed costs nothing here, and its
    // first writes fault once per 2 MB where the heap's own mapping of a
    // block this large would fault once per 4 KB.
    BYTE* block = static_cast<BYTE*>(MapLargePages(length, kSmallPageBytes));
    if (!block)
        return nullptr;
    reinterpret_cast<LargeBlockHead*>(block - head)->mapped = kSmallPageBytes + length;
    return block;
}

void MemFreeLarge(void* block)
{
    if (!block)
        return;
    BYTE* bytes = static_cast<BYTE*>(block);
    const size_t mapped = reinterpret_cast<LargeBlockHead*>(bytes - sizeof(LargeBlockHead))->mapped;
    if (mapped)
        g_spareMapping.Keep(bytes, mapped - kSmallPageBytes);
    else
        std::free(bytes - sizeof(LargeBlockHead));
}

void* MemResizeLarge(void* block, size_t oldSize, size_t size)
{
    if (!block)
        return MemAllocLarge(size, false);
    BYTE* bytes = static_cast<BYTE*>(block);
    auto* head = reinterpret_cast<LargeBlockHead*>(bytes - sizeof(LargeBlockHead));
    if (head->mapped == 0 && size < kLargePageBytes) {
        void* resized = std::realloc(head, sizeof(LargeBlockHead) + size);
        return resized ? static_cast<BYTE*>(resized) + sizeof(LargeBlockHead) : nullptr;
    }
    void* moved = MemAllocLarge(size, false);
    if (!moved)
        return nullptr;
    std::memcpy(moved, block, std::min(oldSize, size));
    MemFreeLarge(block);
    return moved;
}

CRecordArray::CRecordArray(int recordSize) : m_recordSize(recordSize > 0 ? recordSize : 1) {}

CRecordArray::~CRecordArray()
{
    RemoveAll();
}

void CRecordArray::RemoveAll()
{
    if (m_reserved)
        MemFreeLarge(m_data);
    else
        MemFree(m_data);
    m_data = nullptr;
    m_pages = 0;
    m_reserved = 0;
    m_count = 0;
}

BOOL CRecordArray::Grow(int extra)
{
    if (!m_data) {
        m_data = (BYTE*)MemAlloc(kSmallPageBytes);
        if (!m_data)
            return FALSE;
        m_pages = 1;
    }
    std::int64_t bytes = ((std::int64_t)m_count + extra) * m_recordSize;
    std::int64_t needed = (bytes + kSmallPageBytes - 1) / kSmallPageBytes;
    if (needed < 1)
        needed = 1;
    if (m_pages >= needed)
        return TRUE;
    needed = needed < 1025 ? needed * 2 : needed + 1024;
    // Sizes are ints throughout; a need beyond that is treated as memory
    // that cannot be had.
    if (needed * kSmallPageBytes > INT_MAX) {
        ReportExhaustedMemory();
        return FALSE;
    }
    const size_t wanted = (size_t)needed * kSmallPageBytes;
    if (wanted < kLargePageBytes) {
        BYTE* grown = (BYTE*)MemRealloc(m_data, (int)wanted);
        if (!grown)
            return FALSE;
        m_data = grown;
        m_pages = (int)needed;
        return TRUE;
    }
    // Large storage is a block of its own on large pages (see
    // MemAllocLarge), reserved twice as large as asked: the pages past
    // what is written are never touched, and the next growths need no move.
    if (wanted > m_reserved) {
        const size_t reserve = wanted * 2 < (size_t)INT_MAX ? wanted * 2 : wanted;
        BYTE* grown = (BYTE*)MemAllocLarge(reserve, false);
        if (!grown) {
            ReportExhaustedMemory();
            return FALSE;
        }
        std::memcpy(grown, m_data, (size_t)m_count * (size_t)m_recordSize);
        if (m_reserved)
            MemFreeLarge(m_data);
        else
            MemFree(m_data);
        m_data = grown;
        m_reserved = reserve;
    }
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
    if (n <= 0 || n > INT_MAX - m_count)
        return FALSE;
    const size_t at = (size_t)m_count * m_recordSize;
    const size_t bytes = (size_t)n * m_recordSize;
    // Most appends are a value or two of a stream going into room the
    // storage has already.
    if (!(m_data && at + bytes <= (size_t)m_pages * kSmallPageBytes) && !Grow(n))
        return FALSE;
    BYTE* to = m_data + at;
    if (bytes == 4)
        std::memcpy(to, data, 4);
    else if (bytes == 8)
        std::memcpy(to, data, 8);
    else
        std::memcpy(to, data, bytes);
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
    m_data = (BYTE*)MemAlloc(source.m_pages * kSmallPageBytes);
    if (!m_data)
        return;
    std::memcpy(m_data, source.m_data, (size_t)source.m_pages * kSmallPageBytes);
    m_pages = source.m_pages;
    // A record size that differs from the source's must not make the count
    // reach beyond the copied pages.
    std::int64_t fits = (std::int64_t)m_pages * kSmallPageBytes / m_recordSize;
    m_count = source.m_count < fits ? source.m_count : (int)fits;
}

CNestedWaitCursor::CNestedWaitCursor()
{
    if (g_waitCursorCount == 0)
        g_waitCursorsStarted++;
    if (g_waitCursorCount++ == 0 && PlatformIsStarted()) {
        PlatformBeginWaitCursor();
        g_waitCursorShown = true;
    }
}

CNestedWaitCursor::~CNestedWaitCursor()
{
    if (--g_waitCursorCount == 0 && g_waitCursorShown) {
        PlatformEndWaitCursor();
        g_waitCursorShown = false;
    }
}

int GetNestedWaitCursorCount()
{
    return g_waitCursorCount;
}

long long GetWaitCursorsStarted()
{
    return g_waitCursorsStarted;
}
