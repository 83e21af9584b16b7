#include "platform/base/large_pages.h"

#include <cstdint>
#include <utility>

#include <sys/mman.h>

void* MapLargePages(size_t length, size_t lead)
{
    // One large page more than asked leaves room to move the block onto a
    // 2 MB boundary; what lies before the lead and after the block is
    // handed back at once.
    const size_t area = lead + length + kLargePageBytes;
    void* mapping = mmap(nullptr, area, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED)
        return nullptr;
    auto* start = static_cast<unsigned char*>(mapping);
    unsigned char* end = start + area;
    auto* block = reinterpret_cast<unsigned char*>(((uintptr_t)start + lead + kLargePageBytes - 1) &
                                                   ~(uintptr_t)(kLargePageBytes - 1));
    unsigned char* first = block - lead;
    if (first > start)
        munmap(start, (size_t)(first - start));
    if (end > block + length)
        munmap(block + length, (size_t)(end - (block + length)));
    // Only whole large pages: a last one the block fills less than half of
    // would hold more memory than the block.
    madvise(block, length / kLargePageBytes * kLargePageBytes, MADV_HUGEPAGE);
    return block;
}

void UnmapLargePages(void* block, size_t length, size_t lead)
{
    munmap(static_cast<unsigned char*>(block) - lead, lead + length);
}

void CSpareLargeMapping::Keep(void* block, size_t length)
{
    void* dropped = block;
    size_t droppedLength = length;
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        std::swap(dropped, m_block);
        std::swap(droppedLength, m_length);
    }
    if (dropped)
        UnmapLargePages(dropped, droppedLength, m_lead);
}
