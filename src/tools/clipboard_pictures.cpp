/*
 * Turns pictures into stitch cells and cells into pictures. On the way in, a sampling step is
 * chosen from the picture's and the active design's sizes, the target's grid is allocated from it,
 * and one pixel per cell is matched to its nearest palette colour. A DIB is decoded here from its
 * raw bytes; a bitmap is read through a memory device context. On the way out, cells or window
 * pixels become clipboard handles, which belong to the clipboard once SetClipboardData accepts
 * them and are freed here only when it does not.
 */
#include "tools/clipboard_pictures.h"

#include "chart/design.h"
#include "document/active_document.h"
#include "foundation/program_settings.h"
#include "image/cell_picture.h"
#include "palette/colour_math.h"
#include "palette/palette_access.h"
#include "platform/framework/clipboard.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_types.h"
#include "platform/base/global_memory.h"
#include "platform/windows/window_dc.h"
#include "tools/clipboard_exchange.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// More cells than this a pasted picture never gives.
constexpr long long kMaxPastedCells = 16375;
constexpr std::size_t kHeaderSize = sizeof(BITMAPINFOHEADER);

// The colour of the cell's top-left quarter; 0 outside the active design
// and while cross stitch is not copied.
int CellColourAt(CDesign* active, int x, int y)
{
    return GetCopyCrossStitch() ? CellPictureColourNumber(active, x, y) : 0;
}

// The grid of w' x h' cells of the step, with the active design's colours.
BOOL PrepareTarget(CDesign* target, long long width, long long height, int* step)
{
    *step = ChoosePictureStep(width, height, GetActiveDesignWidth(), GetActiveDesignHeight());
    // The division drops the pixels left over at the edge. A very flat picture can lose a whole
    // side: 100 x 1 for a design 10 cells wide takes step 10, and 1 / 10 leaves no row, so the
    // paste is refused.
    const long long cellsAcross = width / *step, cellsDown = height / *step;
    if (cellsAcross < 1 || cellsDown < 1 || !target->AllocateGrid((int)cellsAcross, (int)cellsDown))
        return FALSE;
    if (CDesign* active = GetActiveDesign())
        target->CopyColoursFrom(*active);
    return TRUE;
}

void SetNearestColour(CDesign* target, int x, int y, int r, int g, int b)
{
    target->SetCellAt(x, y, CCell(FindNearestPaletteColour(r, g, b)));
}

// The colour masks of a 16 or 32-bit DIB: the three given after the
// header of a bit-field DIB, else 5-5-5 and 8-8-8.
struct ColourMasks {
    // The order matters: DibMasks copies the 12 bytes of the DIB straight over these three fields.
    DWORD red, green, blue;
};

ColourMasks DibMasks(const BYTE* dib, std::size_t size, const BITMAPINFOHEADER& header, bool bitFields)
{
    // The same offset serves both header kinds: after a 40-byte header the masks follow it, while
    // in the longer version 4 and 5 headers they are fields at that very place.
    if (bitFields && header.biSize >= kHeaderSize && size >= (std::size_t)kHeaderSize + 12) {
        ColourMasks masks;
        std::memcpy(&masks, dib + kHeaderSize, 12);
        return masks;
    }
    if (header.biBitCount == 16)
        return ColourMasks{0x7C00, 0x03E0, 0x001F};
    return ColourMasks{0xFF0000, 0x00FF00, 0x0000FF};
}

// The channel under the mask scaled to 0..255.
int MaskedChannel(DWORD value, DWORD mask)
{
    // A mask without bits would leave the loop below with no set bit to stop at.
    if (mask == 0)
        return 0;
    int shift = 0;
    while (!((mask >> shift) & 1))
        shift++;
    // The largest value the channel can hold. For mask 0x7C00 the shift is 10 and the top 31, so a
    // channel of 16 gives 16 * 255 / 31 = 131 and one of 31 gives 255.
    const DWORD top = mask >> shift;
    return (int)(((value & mask) >> shift) * 255 / top);
}

// The red, green and blue of a 16 or 32-bit pixel.
void DeepDibPixel(const BYTE* bits, long long x, int row, std::size_t stride, int bitCount, const ColourMasks& masks,
                  int* r, int* g, int* b)
{
    // Pixels are put together from single bytes, lowest first, so a row needs no particular
    // alignment.
    const BYTE* line = bits + (std::size_t)row * stride;
    DWORD value = 0;
    if (bitCount == 16)
        value = (DWORD)line[x * 2] | (DWORD)line[x * 2 + 1] << 8;
    else
        value = (DWORD)line[x * 4] | (DWORD)line[x * 4 + 1] << 8 | (DWORD)line[x * 4 + 2] << 16 |
                (DWORD)line[x * 4 + 3] << 24;
    *r = MaskedChannel(value, masks.red);
    *g = MaskedChannel(value, masks.green);
    *b = MaskedChannel(value, masks.blue);
}

// Samples the top-left pixel of each step x step block. The bitmap stays the caller's and is not
// deleted here.
BOOL PasteBitmapIntoDesign(HBITMAP bitmap, CDesign* target)
{
    BITMAP info{};
    if (!bitmap || !GetObject(bitmap, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight <= 0)
        return FALSE;
    int step = 1;
    if (!PrepareTarget(target, info.bmWidth, info.bmHeight, &step))
        return FALSE;
    CTavelView* view = GetActiveView();
    HWND window = view ? view->GetSafeHwnd() : nullptr;
    // Without a view the window is null and GetDC gives the screen's context, which still serves
    // to make the memory one.
    HDC windowDC = GetDC(window);
    HDC memory = CreateCompatibleDC(windowDC);
    BOOL done = FALSE;
    if (memory) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        SetMapMode(memory, MM_TEXT);
        for (int y = 0; y < target->GetHeight(); y++) {
            for (int x = 0; x < target->GetWidth(); x++) {
                const COLORREF colour = GetPixel(memory, x * step, y * step);
                SetNearestColour(target, x, y, GetRValue(colour), GetGValue(colour), GetBValue(colour));
            }
        }
        // The bitmap has to leave the context before that is deleted, since its owner goes on
        // using it.
        SelectObject(memory, old);
        DeleteDC(memory);
        done = TRUE;
    }
    if (windowDC)
        ReleaseDC(window, windowDC);
    return done;
}

} // namespace

// For 1000 x 800 pixels and a 200 x 200 design the sides ask for 1000 / 201 + 1 = 5 and 800 / 201
// + 1 = 4, so n starts at 5. That gives 200 x 160 = 32000 cells, too many; 6 gives 166 x 133 =
// 22078; 7 gives 142 x 114 = 16188 and is the answer. A design side of 0 makes the step larger
// than the picture, which PrepareTarget then refuses.
int ChoosePictureStep(long long width, long long height, int designWidth, int designHeight)
{
    const long long across = std::max(designWidth, 0), down = std::max(designHeight, 0);
    // The smallest n with width / n <= across is width / (across + 1) + 1;
    // from there on only the cell count can ask for more, and it is met by
    // the square root of width x height / 16375 at the latest.
    long long n = std::max({1LL, width / (across + 1) + 1, height / (down + 1) + 1});
    while ((width / n) * (height / n) > kMaxPastedCells)
        n++;
    return (int)std::min(n, (long long)INT_MAX);
}

// Settles the layout first (header, masks, colour table, stride) and checks it against size; only
// then is the target's grid allocated and filled, so a DIB refused for its layout leaves the
// target as it was.
BOOL PasteDibIntoDesign(const BYTE* dib, std::size_t size, CDesign* target)
{
    if (!dib || !target || size < kHeaderSize)
        return FALSE;
    BITMAPINFOHEADER header;
    std::memcpy(&header, dib, kHeaderSize);
    if (header.biSize < kHeaderSize || header.biSize > size || header.biWidth <= 0 || header.biHeight == 0 ||
        header.biHeight == LONG_MIN)
        return FALSE;
    const int bitCount = header.biBitCount;
    switch (bitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return FALSE;
    }
    // Run-length and other compressed forms are refused, because finding a pixel by row and stride
    // works only for uncompressed rows.
    const BOOL bitFields = header.biCompression == BI_BITFIELDS && (bitCount == 16 || bitCount == 32);
    if (header.biCompression != BI_RGB && !bitFields)
        return FALSE;

    // Header, the masks of a bit-field DIB, the colour table, then pixels.
    std::size_t offset = header.biSize;
    // Longer headers already count the masks in biSize, so only the 40-byte one needs the extra 12
    // bytes.
    if (bitFields && header.biSize == kHeaderSize)
        offset += 12;
    // Held to the block's end for now; whether the table and pixels really fit is tested below,
    // before either is read.
    const BYTE* table = dib + std::min(offset, size);
    std::size_t colours = 0;
    if (bitCount <= 8) {
        const std::size_t max = std::size_t{1} << bitCount;
        // A count of 0 or one too large stands for the full table: 4 bits with biClrUsed 0 gives
        // 16 entries, 64 bytes.
        colours = header.biClrUsed && header.biClrUsed < max ? header.biClrUsed : max;
        offset += 4 * colours;
    }
    const long long width = header.biWidth;
    const long long height = header.biHeight < 0 ? -(long long)header.biHeight : header.biHeight;
    // Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 * 4 = 16
    // bytes.
    const std::size_t stride = ((std::size_t)width * (std::size_t)bitCount + 31) / 32 * 4;
    // The order counts: offset is tested first so that size - offset cannot wrap below zero, and
    // dividing by the stride avoids a product of stride and height that could overflow. The
    // INT_MAX limit is there because GetDibPixel takes the stride as an int.
    if (offset > size || stride > (std::size_t)INT_MAX || (size - offset) / stride < (std::size_t)height)
        return FALSE;
    const BYTE* bits = dib + offset;
    const ColourMasks masks = DibMasks(dib, size, header, bitFields);

    int step = 1;
    if (!PrepareTarget(target, width, height, &step))
        return FALSE;
    const int cellsDown = target->GetHeight();
    for (int y = 0; y < cellsDown; y++) {
        // Rows run bottom-up unless the height is negative.
        const long long row = (long long)(cellsDown - 1 - y) * step;
        // Both orders sample the same picture lines, counted from the bottom. With height 10 and
        // step 3 there are 3 cells down; y = 0 gives row 6, which is stored row 6 bottom-up or 10
        // - 1 - 6 = 3 top-down, the fourth line from the top either way.
        const int storedRow = (int)(header.biHeight > 0 ? row : height - 1 - row);
        for (int x = 0; x < target->GetWidth(); x++) {
            int r = 0, g = 0, b = 0;
            // GetDibPixel answers 0 for these two depths, so they need their own reader.
            if (bitCount == 16 || bitCount == 32) {
                // Deep pictures carry their colours in the pixels.
                DeepDibPixel(bits, (long long)x * step, storedRow, stride, bitCount, masks, &r, &g, &b);
                SetNearestColour(target, x, y, r, g, b);
                continue;
            }
            const int value = GetDibPixel(bits, x * step, storedRow, (int)stride, bitCount);
            if (bitCount > 8) {
                r = value & 255;
                g = (value >> 8) & 255;
                b = (value >> 16) & 255;
            } else if ((std::size_t)value < colours) {
                // Table entries are stored blue, green, red. An index past the table never gets
                // here and stays black.
                const BYTE* entry = table + 4 * (std::size_t)value;
                b = entry[0];
                g = entry[1];
                r = entry[2];
            }
            SetNearestColour(target, x, y, r, g, b);
        }
    }
    return TRUE;
}

// A DIB that is present but refused still falls through to the bitmap. The handles read here
// belong to the clipboard, so the block is unlocked but not freed.
BOOL PastePictureFromClipboard(CDesign* target)
{
    if (IsClipboardFormatAvailable(CF_DIB)) {
        if (HGLOBAL block = GetClipboardData(CF_DIB)) {
            const std::size_t size = GlobalSize(block);
            const auto* bytes = static_cast<const BYTE*>(GlobalLock(block));
            const BOOL done = PasteDibIntoDesign(bytes, size, target);
            GlobalUnlock(block);
            if (done)
                return TRUE;
        }
    }
    if (IsClipboardFormatAvailable(CF_BITMAP))
        return PasteBitmapIntoDesign((HBITMAP)GetClipboardData(CF_BITMAP), target);
    return FALSE;
}

void PutCellPicturesOnClipboard(int left, int top, int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    CDesign* active = GetActiveDesign();

    // One pixel per cell in the colour shown.
    if (HBITMAP bitmap = CreateCellPicture(active, left, top, width, height, GetCopyCrossStitch() != FALSE)) {
        if (!SetClipboardData(CF_BITMAP, bitmap))
            DeleteObject(bitmap);
    }

    // The 8-bit DIB: header, 256 palette entries, rows bottom-up.
    const std::size_t stride = ((std::size_t)width * 8 + 31) / 32 * 4;
    const std::size_t tableSize = 256 * sizeof(RGBQUAD);
    // SetClipboardData wants a movable block. GHND also zeroes it, which leaves the row padding
    // and the fourth byte of each palette entry 0.
    HGLOBAL block = GlobalAlloc(GHND, kHeaderSize + tableSize + stride * (std::size_t)height);
    if (!block)
        return;
    auto* out = static_cast<BYTE*>(GlobalLock(block));
    // The zeroed biClrUsed means a full table of 256 entries, as written below.
    BITMAPINFOHEADER header{};
    header.biSize = kHeaderSize;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 8;
    header.biCompression = BI_RGB;
    header.biXPelsPerMeter = 10000;
    header.biYPelsPerMeter = 10000;
    std::memcpy(out, &header, kHeaderSize);
    for (int k = 0; k < 256; k++) {
        const COLORREF rgb = CellPictureRgb(k);
        BYTE* entry = out + kHeaderSize + 4 * (std::size_t)k;
        entry[0] = GetBValue(rgb);
        entry[1] = GetGValue(rgb);
        entry[2] = GetRValue(rgb);
    }
    BYTE* pixels = out + kHeaderSize + tableSize;
    for (int y = 0; y < height; y++) {
        // The top line of cells goes into the last stored row, as a positive height requires.
        BYTE* row = pixels + (std::size_t)(height - 1 - y) * stride;
        for (int x = 0; x < width; x++)
            row[x] = (BYTE)CellColourAt(active, left + x, top + y);
    }
    GlobalUnlock(block);
    if (!SetClipboardData(CF_DIB, block))
        GlobalFree(block);
}

void PutScreenPictureOnClipboard(int pixelLeft, int pixelTop, int pixelRight, int pixelBottom)
{
    // The right and bottom pixels are not included. Working in long long keeps the differences and
    // their product from overflowing before the limit is tested.
    const long long width = (long long)pixelRight - pixelLeft, height = (long long)pixelBottom - pixelTop;
    if (width <= 0 || height <= 0 || width * height > CHART_MAX_CELLS)
        return;
    CTavelView* view = GetActiveView();
    HWND window = view ? view->GetSafeHwnd() : nullptr;
    if (!window)
        return;
    HDC windowDC = GetDC(window);
    if (!windowDC)
        return;
    HDC memory = CreateCompatibleDC(windowDC);
    // Made from the window's context: a new memory context holds a monochrome bitmap, and one
    // compatible with it would lose the colours.
    HBITMAP bitmap = memory ? CreateCompatibleBitmap(windowDC, (int)width, (int)height) : nullptr;
    if (bitmap) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, (int)width, (int)height, windowDC, pixelLeft, pixelTop, SRCCOPY);
        // The bitmap must no longer be selected when it is handed to the clipboard.
        SelectObject(memory, old);
        if (!SetClipboardData(CF_BITMAP, bitmap))
            DeleteObject(bitmap);
    }
    if (memory)
        DeleteDC(memory);
    ReleaseDC(window, windowDC);
}
