#include "tools/floating_copy_echo.h"

#include "chart/design.h"
#include "document/active_design.h"
#include "document/active_document.h"
#include "platform/gdi/cdc.h"
#include "tools/floating_copy.h"
#include "tools/floating_copy_drawing.h"
#include "tools/floating_copy_keys.h"
#include "view/drawing_layer.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Keeps the picture's sides within the drawing layer's clip coordinates.
constexpr int kMaxEchoPictureSide = 16000;
// The mask keeps the destination where it is 0.
constexpr DWORD kEchoMaskedCopy = MAKEROP4(SRCCOPY, 0x00AA0029);

// Everything the drawing of the copy depends on besides the placement.
struct EchoPictureKey {
    const CTavelView* view = nullptr;
    const CTavelDoc* document = nullptr;
    unsigned copyGeneration = 0;
    unsigned screenDiscards = 0;
    int orientation = 0, scale = 1;
    int cellWidth = 0, cellHeight = 0;
    int displayType = 0, backstitchDisplayType = 0, fabricType = 0;
    BOOL gridShown = FALSE;
    bool operator==(const EchoPictureKey&) const = default;
};

struct EchoPicture {
    BOOL valid = FALSE;
    EchoPictureKey key;
    // The cells the picture holds, counted from the placed copy's top-left
    // cell (right and bottom excluded), and its size in pixels.
    int left = 0, top = 0, right = 0, bottom = 0;
    int width = 0, height = 0;
    CDC dc; // holds the colours
    CBitmap colours, mask;
    CBitmap* oldBitmap = nullptr;
    // Kept for the next picture of the same size, which is drawn anew
    // after every paint: the copy over white and the pixels read back.
    CBitmap overWhite;
    std::vector<DWORD> overBlackPixels, overWhitePixels;
    std::vector<unsigned char> maskBits;
};
std::unique_ptr<EchoPicture> g_echoPicture;

EchoPictureKey CurrentEchoKey(const CTavelView& view, int orientation, int scale)
{
    EchoPictureKey key;
    key.view = &view;
    key.document = GetActiveDocument();
    key.copyGeneration = GetFloatingCopyGeneration();
    key.screenDiscards = view.GetScreenDiscards();
    key.orientation = orientation;
    key.scale = scale;
    key.cellWidth = view.GetCellWidth();
    key.cellHeight = view.GetCellHeight();
    key.displayType = view.GetDisplayType();
    key.backstitchDisplayType = view.GetBackstitchDisplayType();
    key.fabricType = view.GetFabricType();
    key.gridShown = IsGridShown();
    return key;
}

// Draws the copy placed at (column, row) into the bitmap over the fill,
// through a cell window that puts the picture's first cell at its corner.
void DrawCopyIntoPicture(CTavelView& view, CDesign& copy, const EchoPicture& picture, int x1, int y1, int column,
                         int row, CBitmap* bitmap, DWORD fill)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* old = dc.SelectObject(bitmap);
    dc.PatBlt(0, 0, picture.width, picture.height, fill);
    const CTavelView::CellWindow window{x1 + picture.left, y1 + picture.top, picture.right - picture.left,
                                        picture.bottom - picture.top};
    const CTavelView::CellWindow previous = view.ExchangeCellWindow(window);
    const HDC outer = BeginDrawing(dc.GetSafeHdc());
    short clip[4] = {0, 0, (short)picture.width, (short)picture.height}, previousClip[4] = {0, 0, 0, 0};
    const BOOL clipped = SetClipRect(clip, previousClip);
    DrawFloatingDesignCells(view, copy, column, row, picture.key.orientation, picture.key.scale);
    SetClipRect(clipped ? previousClip : nullptr, nullptr);
    EndDrawing(outer, FALSE);
    view.ExchangeCellWindow(previous);
    dc.SelectObject(old);
}

// The pixels of a 32-bit picture, top row first; FALSE when they cannot
// be read.
BOOL ReadEchoPicturePixels(CBitmap& bitmap, int width, int height, std::vector<DWORD>* pixels)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    pixels->resize((std::size_t)width * (std::size_t)height);
    return ::GetDIBits(nullptr, bitmap, 0, (UINT)height, pixels->data(), &info, DIB_RGB_COLORS) == height;
}

// The picture of the cells [left, right) x [top, bottom) of the placed
// copy, and its mask: drawn over black and over white, the pixels that
// come out the same are the copy's. A picture of the same size is drawn
// into the bitmaps it already has.
BOOL DrawEchoPicture(EchoPicture& picture, CTavelView& view, CDesign& copy, const EchoPictureKey& key, int x1,
                     int y1, int column, int row, const CRect& cells)
{
    const int width = cells.Width() * key.cellWidth, height = cells.Height() * key.cellHeight;
    if (width != picture.width || height != picture.height || !picture.colours.GetSafeHandle()) {
        if (picture.oldBitmap)
            picture.dc.SelectObject(picture.oldBitmap);
        picture.oldBitmap = nullptr;
        picture.colours.DeleteObject();
        picture.overWhite.DeleteObject();
        picture.width = width;
        picture.height = height;
        if (!picture.colours.Attach(::CreateBitmap(width, height, 1, 32, nullptr)) ||
            !picture.overWhite.Attach(::CreateBitmap(width, height, 1, 32, nullptr)))
            return FALSE;
    } else if (picture.oldBitmap) {
        picture.dc.SelectObject(picture.oldBitmap);
        picture.oldBitmap = nullptr;
    }
    picture.key = key;
    picture.left = cells.left;
    picture.top = cells.top;
    picture.right = cells.right;
    picture.bottom = cells.bottom;
    copy.AdoptActivePalette();
    DrawCopyIntoPicture(view, copy, picture, x1, y1, column, row, &picture.colours, BLACKNESS);
    DrawCopyIntoPicture(view, copy, picture, x1, y1, column, row, &picture.overWhite, WHITENESS);
    if (!ReadEchoPicturePixels(picture.colours, width, height, &picture.overBlackPixels) ||
        !ReadEchoPicturePixels(picture.overWhite, width, height, &picture.overWhitePixels))
        return FALSE;
    // The mask's rows of one bit a pixel, each padded to 16 bits: set where
    // both drawings agree.
    const std::size_t stride = ((std::size_t)width + 15) / 16 * 2;
    picture.maskBits.assign(stride * (std::size_t)height, 0);
    for (int y = 0; y < height; y++) {
        const DWORD* a = picture.overBlackPixels.data() + (std::size_t)y * (std::size_t)width;
        const DWORD* b = picture.overWhitePixels.data() + (std::size_t)y * (std::size_t)width;
        unsigned char* out = picture.maskBits.data() + (std::size_t)y * stride;
        for (int x = 0; x < width; x++)
            if (((a[x] ^ b[x]) & 0xffffffu) == 0)
                out[x >> 3] |= (unsigned char)(0x80 >> (x & 7));
    }
    picture.mask.DeleteObject();
    if (!picture.mask.Attach(::CreateBitmap(width, height, 1, 1, picture.maskBits.data())))
        return FALSE;
    if (!picture.dc.GetSafeHdc())
        picture.dc.CreateCompatibleDC(nullptr);
    picture.oldBitmap = picture.dc.SelectObject(&picture.colours);
    return TRUE;
}

} // namespace

void ForgetFloatingCopyEcho()
{
    if (g_echoPicture && g_echoPicture->oldBitmap)
        g_echoPicture->dc.SelectObject(g_echoPicture->oldBitmap);
    g_echoPicture.reset();
}

void DrawFloatingCopyEcho(int column, int row, int orientation, int scale)
{
    CDesign* copy = GetFloatingCopy();
    CTavelView* view = GetActiveView();
    const HDC target = GetDrawingDC();
    if (!copy || !view || !target || !GetActiveDesign() || scale == 0 || scale == -1)
        return;
    int width = 0, height = 0;
    GetScaledCopySize(copy->GetWidth(), copy->GetHeight(), scale, &width, &height);
    if (width < 1 || height < 1)
        return;
    int x1, y1, x2, y2;
    GetOrientedBlockCorners(orientation, column, row, width, height, &x1, &y1, &x2, &y2);
    // The copy's cells the window shows, and a cell more all round for
    // lines that reach over its edges.
    const int first = view->GetFirstColumn(), top = view->GetFirstRow();
    const int columns = view->GetVisibleColumns(), rows = view->GetVisibleRows();
    const CRect needed(std::max(first - x1 - 1, -1), std::max(top - y1 - 1, -1),
                       std::min(first + columns + 2 - x1, x2 - x1 + 1), std::min(top + rows + 2 - y1, y2 - y1 + 1));
    if (needed.right <= needed.left || needed.bottom <= needed.top)
        return;
    const EchoPictureKey key = CurrentEchoKey(*view, orientation, scale);
    EchoPicture* picture = g_echoPicture.get();
    if (!picture || !picture->valid || !(picture->key == key) || needed.left < picture->left ||
        needed.top < picture->top || needed.right > picture->right || needed.bottom > picture->bottom) {
        // A sixth of the window more each way, so that the next moves
        // find their cells in the picture.
        const CRect cells(std::max(needed.left - columns / 6, -1), std::max(needed.top - rows / 6, -1),
                          std::min(needed.right + columns / 6, x2 - x1 + 1),
                          std::min(needed.bottom + rows / 6, y2 - y1 + 1));
        if ((long long)cells.Width() * key.cellWidth > kMaxEchoPictureSide ||
            (long long)cells.Height() * key.cellHeight > kMaxEchoPictureSide) {
            DrawFloatingDesign(column, row, orientation, scale);
            return;
        }
        if (!g_echoPicture)
            g_echoPicture = std::make_unique<EchoPicture>();
        picture = g_echoPicture.get();
        picture->valid = DrawEchoPicture(*picture, *view, *copy, key, x1, y1, column, row, cells);
        if (!picture->valid) {
            ForgetFloatingCopyEcho();
            DrawFloatingDesign(column, row, orientation, scale);
            return;
        }
    }
    ::MaskBlt(target, view->CellToPixelX(x1 + picture->left), view->CellToPixelY(y1 + picture->top), picture->width,
              picture->height, picture->dc.GetSafeHdc(), 0, 0, (HBITMAP)picture->mask, 0, 0,
              kEchoMaskedCopy);
}
