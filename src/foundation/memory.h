// Raw memory blocks that report exhausted memory, the page-growing array of
// fixed-size records that memory streams and record tables are built on, and
// the program-wide nested wait cursor.
#pragma once

#include "platform/base/windows_types.h"

#include <cstddef>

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
