// One numbered printed page of the active document: which kind of page it
// is, which cells of the chart fall on it and where it sits on the paper.
#pragma once

#include "platform/base/windows_types.h"

class COutputDevice;
struct CPrintPageInfo;
struct CPrintPageItem;

// Draws page number page (from 1) with the page information that
// CalcPrintPageInfo filled for the same device. A non-zero mode turns the
// page clip off; scale serves page layouts.
void RenderPrintPage(COutputDevice* device, CPrintPageInfo* info, int page, int mode, double scale);
// A page of a garment's written pattern, inside the page's margins; print
// option 9 becomes the number of pages the pattern takes on the device.
void RenderGarmentPage(COutputDevice* device, int page);
// The page item of a chart or key page and the page, page-y and key
// offsets of info; FALSE when the page does not exist (a tiled design
// printed without a key, past its last page).
BOOL BuildPrintPageItem(COutputDevice* device, CPrintPageInfo* info, int page, CPrintPageItem* item);
// The tiling of a print area (l, t, r, b) over pages: cells a page holds
// across and down besides the overlap, and the number of pages across and
// down.
void GetTiledPageGrid(const CPrintPageInfo* info, int l, int t, int r, int b, int* cellsAcross, int* cellsDown,
                      int* pagesAcross, int* pagesDown);
// Draws the page an item describes: the chart with its grid, numbers, marks
// and lines, or a key page.
void RenderDesignPage(CPrintPageItem* item, CPrintPageInfo* info, COutputDevice* device);
// The framing settings' mount board and frame picture round the printed
// design, in cells of the page's size with the page's top-left cell at
// (left, top).
void DrawPrintMount(COutputDevice* device, int cellWidth, int cellHeight, int left, int top);
void DrawPrintFrame(COutputDevice* device, int cellWidth, int cellHeight, int left, int top);
// The miniature of all pages of a tiled design with this page shaded, at
// the bottom left; "Page %d of %d" right-aligned at the bottom right.
void DrawPageOrderGuide(COutputDevice* device, CPrintPageItem* item, int x, int bottomY);
void DrawPageNumber(COutputDevice* device, CPrintPageItem* item, int rightX, int bottomY);
