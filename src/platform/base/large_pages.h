// Blocks of megabytes mapped on their own on the system's 2 MB pages: the
// heap maps a block that large in 4 KB pages, and the first write of each
// page costs a fault, thousands for a large grid or a printed page's
// picture. A user of these blocks keeps the mapping it freed last for the
// next block it fits, so that memory already in place is written again, as
// the heap's own reuse would.
#pragma once

#include <cstddef>
#include <mutex>

constexpr size_t kLargePageBytes = (size_t)2 << 20;
constexpr size_t kSmallPageBytes = 4096;

// A fresh mapping reading as zeros: a block of length bytes (a multiple of
// kSmallPageBytes) starting on a 2 MB boundary, with lead bytes (a multiple
// of kSmallPageBytes, for a header that must not touch the block's first
// large page) mapped in front of it. The block's whole 2 MB pages are
// advised for large pages. Null when memory ran out.
void* MapLargePages(size_t length, size_t lead);

// Hands a mapping of MapLargePages back to the system.
void UnmapLargePages(void* block, size_t length, size_t lead);

// The one mapping of MapLargePages (with this lead) kept for the next
// block it fits; blocks are made and freed on more than one thread.
class CSpareLargeMapping {
public:
    explicit constexpr CSpareLargeMapping(size_t lead) : m_lead(lead) {}
    CSpareLargeMapping(const CSpareLargeMapping&) = delete;
    CSpareLargeMapping& operator=(const CSpareLargeMapping&) = delete;

    // Keeps the freed block, handing the one kept before back to the system.
    void Keep(void* block, size_t length);

    // The kept block, no longer kept, when fits(its length) is true; else
    // null.
    template <class Fits>
    void* Take(Fits fits)
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        if (!m_block || !fits(m_length))
            return nullptr;
        void* block = m_block;
        m_block = nullptr;
        m_length = 0;
        return block;
    }

private:
    std::mutex m_lock;
    const size_t m_lead;
    void* m_block = nullptr;
    size_t m_length = 0;
};
