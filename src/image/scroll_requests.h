// Scroll-bar requests of the picture dialogs turned into positions.
#pragma once

// The first shown pixel after a request of a zoomed picture's bar: a line
// is one pixel, a page one window; kept within 0 .. size - page. -1 for a
// request that moves nothing.
int PictureScrollPosition(int code, int position, int thumb, int page, int size);
// The stitches on the design's long side after a request of a design-size
// bar: a line is one stitch, a page halves or doubles; kept within
// 2 .. longSide.
int DesignSizeBarPosition(int code, int position, int thumb, int longSide);
