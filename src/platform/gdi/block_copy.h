// Many plain copies of one size between two contexts in one call, for
// painters that stamp cached images (chart cells, glyphs) over a picture
// thousands of times: the same pixels as a SRCCOPY BitBlt of each block
// in turn, without the set-up of a block transfer for each.
#pragma once

#include "platform/base/windows_types.h"

// The destination's upper-left corner and the source's, in the logical
// units of their contexts.
struct BLOCK_COPY {
    int x, y, xSrc, ySrc;
};

BOOL BitBltBlocks(HDC dst, int width, int height, HDC src, const BLOCK_COPY* blocks, int count);
