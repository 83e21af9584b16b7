#include "platform/base/global_memory.h"

#include <cstring>
#include <new>
#include <unordered_set>

namespace {
struct Block {
    std::size_t size = 0;
    int locks = 0;
    unsigned char* bytes = nullptr;
};

// Live blocks, so that a stale or foreign handle is refused rather than
// followed. Never destroyed: blocks may be freed while statics go away.
std::unordered_set<Block*>& Blocks()
{
    static auto* blocks = new std::unordered_set<Block*>;
    return *blocks;
}

Block* FindBlock(HGLOBAL handle)
{
    auto* block = static_cast<Block*>(handle);
    return block && Blocks().count(block) ? block : nullptr;
}
}

HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes)
{
    auto* block = new (std::nothrow) Block;
    if (!block)
        return nullptr;
    // One byte at least, so that an empty block still has an address.
    block->bytes = new (std::nothrow) unsigned char[bytes ? bytes : 1];
    if (!block->bytes) {
        delete block;
        return nullptr;
    }
    if (flags & GMEM_ZEROINIT)
        std::memset(block->bytes, 0, bytes ? bytes : 1);
    block->size = bytes;
    Blocks().insert(block);
    return block;
}

LPVOID GlobalLock(HGLOBAL handle)
{
    Block* block = FindBlock(handle);
    if (!block)
        return nullptr;
    ++block->locks;
    return block->bytes;
}

BOOL GlobalUnlock(HGLOBAL handle)
{
    Block* block = FindBlock(handle);
    if (!block || block->locks == 0)
        return FALSE;
    return --block->locks > 0;
}

std::size_t GlobalSize(HGLOBAL handle)
{
    Block* block = FindBlock(handle);
    return block ? block->size : 0;
}

HGLOBAL GlobalFree(HGLOBAL handle)
{
    Block* block = FindBlock(handle);
    if (!block)
        return handle;
    Blocks().erase(block);
    delete[] block->bytes;
    delete block;
    return nullptr;
}
