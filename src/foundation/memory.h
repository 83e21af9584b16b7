// Raw memory blocks that report exhausted memory, the page-growing array of
// fixed-size records that memory streams and record tables are built on, and
// the program-wide nested wait cursor.
#pragma once

#include "platform/base/windows_types.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

// A zero-filled block of size bytes (1 byte for size 0). When memory runs
// out: reports "Insufficient memory remaining", asks the main frame to
// close and returns null.
void* MemAlloc(int size);

// The block resized, its content kept (added bytes are not cleared). On
// exhausted memory the same report and null; the old block stays valid.
void* MemRealloc(void* block, int size);

// Frees a block of MemAlloc or MemRealloc; null is allowed.
void MemFree(void* block);

// A block for a large array, such as a design's cell grid, zero-filled
// when asked (otherwise its bytes are undefined, for a caller that writes
// it whole soon after). A block of 2 MB or more is mapped on its own,
// aligned to and advised for the system's 2 MB pages, so that first
// writing it takes one page fault per 2 MB instead of one per 4 KB; the
// mapping freed last is kept and taken again warm by the next block it
// fits, the one kept before it handed back to the system. Null, without a
// report, when memory ran out.
void* MemAllocLarge(size_t size, bool zeroed);

// Frees a block of MemAllocLarge, and only those; null is allowed.
void MemFreeLarge(void* block);

// A block of MemAllocLarge (or null) resized to size bytes, its first
// min(oldSize, size) bytes kept and any further bytes undefined: a heap
// block below 2 MB is resized in place where the heap can, any other is
// moved to a new block. Null, without a report, when memory ran out; the
// block is then left as it was.
void* MemResizeLarge(void* block, size_t oldSize, size_t size);

// count elements of a plain type in a MemAllocLarge block, freed with the
// object: a large working array whose first writes take few page faults,
// and which, not cleared, may be a block freed just before taken again
// warm. Throws std::bad_alloc when memory ran out, as a vector would.
template <class T>
class CLargeArray {
    static_assert(std::is_trivially_copyable_v<T>, "the block is raw memory");

public:
    CLargeArray() = default;
    // zeroed: every element reads as zero bytes; otherwise undefined until
    // written.
    CLargeArray(size_t count, bool zeroed) : m_count(count)
    {
        if (count == 0)
            return;
        if (count > SIZE_MAX / 2 / sizeof(T))
            throw std::bad_alloc();
        m_data = static_cast<T*>(MemAllocLarge(count * sizeof(T), zeroed));
        if (!m_data)
            throw std::bad_alloc();
    }
    ~CLargeArray() { MemFreeLarge(m_data); }
    CLargeArray(const CLargeArray&) = delete;
    CLargeArray& operator=(const CLargeArray&) = delete;
    CLargeArray(CLargeArray&& other) noexcept : m_data(other.m_data), m_count(other.m_count)
    {
        other.m_data = nullptr;
        other.m_count = 0;
    }
    CLargeArray& operator=(CLargeArray&& other) noexcept
    {
        if (this != &other) {
            MemFreeLarge(m_data);
            m_data = other.m_data;
            m_count = other.m_count;
            other.m_data = nullptr;
            other.m_count = 0;
        }
        return *this;
    }

    T& operator[](size_t index) { return m_data[index]; }
    const T& operator[](size_t index) const { return m_data[index]; }
    T* data() { return m_data; }
    const T* data() const { return m_data; }
    size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }

private:
    T* m_data = nullptr;
    size_t m_count = 0;
};

// An allocator of MemAllocLarge blocks, for a vector that grows to
// megabytes: each larger block it moves to is written on 2 MB pages, not
// faulted in 4 KB at a time.
template <class T>
struct CLargeBlockAllocator {
    using value_type = T;
    CLargeBlockAllocator() = default;
    template <class U>
    CLargeBlockAllocator(const CLargeBlockAllocator<U>&) noexcept
    {
    }
    T* allocate(size_t count)
    {
        if (count > SIZE_MAX / 2 / sizeof(T))
            throw std::bad_alloc();
        void* block = MemAllocLarge(count * sizeof(T), false);
        if (!block)
            throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* block, size_t) noexcept { MemFreeLarge(block); }
    template <class U>
    bool operator==(const CLargeBlockAllocator<U>&) const noexcept
    {
        return true;
    }
    template <class U>
    bool operator!=(const CLargeBlockAllocator<U>&) const noexcept
    {
        return false;
    }
};

// What MemAlloc does when memory runs out: reports "Insufficient memory
// remaining" and asks the main frame to close.
void ReportExhaustedMemory();

// Records of one fixed size packed from the start of storage that grows in
// whole 4096-byte pages (doubling below 1025 pages, then 1024 at a time).
// From 2 MB on the storage is a large block (MemAllocLarge) with room kept
// beyond its pages, so that growing it seldom moves it.
// Index and n arguments count records; buffers hold whole records.
class CRecordArray {
public:
    explicit CRecordArray(int recordSize);
    ~CRecordArray();
    CRecordArray(const CRecordArray&) = delete;
    CRecordArray& operator=(const CRecordArray&) = delete;

    void RemoveAll();
    // Makes room for GetCount() + extra records. FALSE when memory ran out
    // (the storage is then unchanged).
    BOOL Grow(int extra);

    BOOL GetRange(int index, void* buffer, int n) const;
    BOOL SetRange(int index, const void* data, int n);
    BOOL AppendRange(const void* data, int n);
    BOOL GetAt(int index, void* buffer) const;
    BOOL SetAt(int index, const void* data);
    BOOL Add(const void* data);
    BOOL RemoveRange(int index, int n);
    int GetCount() const { return m_count; }
    void Copy(const CRecordArray& source);

    // The records in one piece (null while there is no storage); valid until
    // the next change of the array.
    BYTE* GetData() const { return m_data; }
    int GetPageCount() const { return m_pages; }

private:
    BYTE* m_data = nullptr;
    int m_pages = 0;
    // The bytes of a MemAllocLarge block that m_data is; 0 for a MemAlloc
    // one.
    size_t m_reserved = 0;
    int m_count = 0;
    int m_recordSize;
};

// Shows the application's wait cursor while at least one instance lives;
// nested instances begin it once and end it once.
class CNestedWaitCursor {
public:
    CNestedWaitCursor();
    ~CNestedWaitCursor();
    CNestedWaitCursor(const CNestedWaitCursor&) = delete;
    CNestedWaitCursor& operator=(const CNestedWaitCursor&) = delete;
};

// The number of live CNestedWaitCursor objects.
int GetNestedWaitCursorCount();
