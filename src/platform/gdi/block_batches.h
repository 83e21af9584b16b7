// Block operations in batches, for painters that stamp cached images
// (chart cells, glyphs) or fill thin rectangles (grid lines) thousands of
// times: the same pixels as the single calls in turn, without the set-up
// of each call, and rows filled in order.
#pragma once

#include "platform/base/windows_types.h"

// Many plain copies of one size between two contexts in one call: a
// SRCCOPY BitBlt of each block in turn. The destination's upper-left
// corner and the source's, in the logical
// units of their contexts.
struct BLOCK_COPY {
    int x, y, xSrc, ySrc;
};

BOOL BitBltBlocks(HDC dst, int width, int height, HDC src, const BLOCK_COPY* blocks, int count);

// Runs of copies of one source block along a row: count blocks, the
// first with its upper-left corner at (x, y), each next one step (at least
// the width) to the right of the one before. Each block lands as a SRCCOPY
// BitBlt of it would; in addition each row of the source block that is of
// one colour, all of it inside the source, is filled across the gaps
// between the run's blocks, so that a run of plain cells costs one fill a
// row. Callers that keep what lies between the blocks use BitBltBlocks.
struct BLOCK_RUN {
    int x, y, xSrc, ySrc, count;
};

BOOL BitBltBlockRuns(HDC dst, int width, int height, int step, HDC src, const BLOCK_RUN* runs, int count);

// FillRect of each rectangle in turn with the brush.
BOOL FillRects(HDC dc, const RECT* rects, int count, HBRUSH brush);

// Runs of colour along bands of rows, for painters that fill a few colours
// in many short pieces a band at a time (a masked grid, a row of cells
// after another). Each band takes the next count runs of the list: each
// run from left up to right on every row of the band from top up to
// bottom, in colours[colour], a later run (of the band or of a later
// band) over an earlier one. The same pixels as FillRect of
// RECT{left, top, right, bottom} with a solid brush of its colour for each
// run in turn; a run that names no colour of the table is left out.
// FALSE, and nothing drawn, when the bands take more runs than runCount.
struct ROW_BAND {
    int top, bottom, count;
};

struct ROW_RUN {
    int left, right, colour;
};

BOOL FillRowRuns(HDC dc, const ROW_BAND* bands, int bandCount, const ROW_RUN* runs, int runCount,
                 const COLORREF* colours, int colourCount);
