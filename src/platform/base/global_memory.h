// Memory blocks handed around by handle, as the clipboard and the print
// dialog's printer records exchange them. A handle stays valid until
// GlobalFree (or until the clipboard that took it lets it go).
#pragma once

#include "platform/base/windows_types.h"

#include <cstddef>

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

// A new block of the size (zero-filled with GMEM_ZEROINIT); null when the
// memory cannot be had.
HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes);
// The block's bytes; null for a handle that is no block.
LPVOID GlobalLock(HGLOBAL block);
// TRUE while the block is still locked by an earlier GlobalLock.
BOOL GlobalUnlock(HGLOBAL block);
// The size asked for; 0 for a handle that is no block.
std::size_t GlobalSize(HGLOBAL block);
// Null when the block was freed, the handle itself when it is no block.
HGLOBAL GlobalFree(HGLOBAL block);
