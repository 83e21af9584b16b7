#include "motifs/picture_frame_drawing.h"

#include "foundation/top_down_pixels.h"
#include "motifs/picture_frame.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/picture_files.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// A moulding's picture is drawn in four turned copies on every paint;
// larger pictures than this (4 MB a copy) are not drawn.
constexpr long long kMaxFramePicturePixels = 1LL << 20;

// The picture's pixels, four bytes each (blue, green, red, unused), rows
// from the top.
struct CFramePixels {
    int width = 0;
    int height = 0;
    std::vector<BYTE> bytes;
};

bool ReadFramePixels(HBITMAP bitmap, CFramePixels& pixels)
{
    BITMAP info{};
    if (!GetObject(bitmap, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight <= 0)
        return false;
    BITMAPINFO header = TopDownBitmapInfo(info.bmWidth, info.bmHeight);
    pixels.width = info.bmWidth;
    pixels.height = info.bmHeight;
    pixels.bytes.assign((size_t)info.bmWidth * info.bmHeight * 4, 0);
    HDC screen = CreateCompatibleDC(nullptr);
    int rows = GetDIBits(screen, bitmap, 0, (UINT)info.bmHeight, pixels.bytes.data(), &header, DIB_RGB_COLORS);
    DeleteDC(screen);
    return rows == info.bmHeight;
}

// Every pixel repeated factor times across and down.
CFramePixels EnlargeFramePixels(const CFramePixels& from, int factor)
{
    CFramePixels large;
    large.width = from.width * factor;
    large.height = from.height * factor;
    large.bytes.resize((size_t)large.width * large.height * 4);
    BYTE* target = large.bytes.data();
    for (int y = 0; y < large.height; ++y) {
        const BYTE* row = &from.bytes[(size_t)(y / factor) * from.width * 4];
        for (int x = 0; x < from.width; ++x)
            for (int k = 0; k < factor; ++k, target += 4)
                std::copy(row + (size_t)x * 4, row + (size_t)x * 4 + 4, target);
    }
    return large;
}

// The picture's pixels decoded from the frame's bytes; false when they are
// no picture this program reads or one too large to draw.
bool DecodeFramePicture(const CPictureFrame& frame, CFramePixels& pixels)
{
    HBITMAP decoded =
        CreateBitmapFromPictureFile(frame.GetImage().data(), (int)frame.GetImage().size(), kMaxFramePicturePixels);
    if (!decoded)
        return false;
    const bool read = ReadFramePixels(decoded, pixels);
    DeleteObject(decoded);
    return read;
}

// A quarter turn clockwise.
CFramePixels TurnFramePixels(const CFramePixels& from)
{
    CFramePixels turned;
    turned.width = from.height;
    turned.height = from.width;
    turned.bytes.resize(from.bytes.size());
    for (int y = 0; y < from.height; ++y)
        for (int x = 0; x < from.width; ++x) {
            // (x, y) goes to (height - 1 - y, x).
            const BYTE* source = &from.bytes[((size_t)y * from.width + x) * 4];
            BYTE* target = &turned.bytes[((size_t)x * turned.width + (from.height - 1 - y)) * 4];
            std::copy(source, source + 4, target);
        }
    return turned;
}

// One side: the picture turned side quarter turns (0 top, 1 right, 2
// bottom, 3 left), turned[side], tiled along the side's bounding box,
// clipped to the side's four corners.
void DrawFrameSide(HDC dc, const CFramePixels turnedBySide[4], const POINT corners[4], int side, const RECT* clip)
{
    int minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (int i = 1; i < 4; ++i) {
        minX = std::min<int>(minX, corners[i].x), maxX = std::max<int>(maxX, corners[i].x);
        minY = std::min<int>(minY, corners[i].y), maxY = std::max<int>(maxY, corners[i].y);
    }
    const CFramePixels& turned = turnedBySide[side];
    HBITMAP bitmap = CreateBitmap(turned.width, turned.height, 1, 32, turned.bytes.data());
    if (!bitmap)
        return;
    const int bw = turned.width, bh = turned.height;
    auto atLeastTwo = [](int size) { return size <= 1 ? 2 : size; };
    int tileWidth, tileHeight;
    if (side == 0 || side == 2) {
        tileHeight = atLeastTwo(maxY - minY);
        tileWidth = atLeastTwo((int)std::lround((double)tileHeight * bw / bh));
    } else {
        tileWidth = atLeastTwo(maxX - minX);
        tileHeight = atLeastTwo((int)std::lround((double)tileWidth * bh / bw));
    }
    int saved = SaveDC(dc);
    if (clip)
        IntersectClipRect(dc, clip->left, clip->top, clip->right, clip->bottom);
    HRGN outline = CreatePolygonRgn(corners, 4, WINDING);
    ExtSelectClipRgn(dc, outline, RGN_AND);
    DeleteObject(outline);
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    SetStretchBltMode(dc, COLORONCOLOR);
    // A picture larger than a tile is shrunk to the tile once; each tile
    // is then a copy of that, instead of a stretch that reads the whole
    // picture again (a tall picture on a narrow side makes many tiles).
    HDC shrunk = nullptr;
    HBITMAP shrunkBitmap = nullptr;
    HGDIOBJ shrunkOld = nullptr;
    if ((long long)tileWidth * tileHeight < (long long)bw * bh) {
        shrunkBitmap = CreateBitmap(tileWidth, tileHeight, 1, 32, nullptr);
        shrunk = shrunkBitmap ? CreateCompatibleDC(dc) : nullptr;
    }
    if (shrunk) {
        shrunkOld = SelectObject(shrunk, shrunkBitmap);
        SetStretchBltMode(shrunk, COLORONCOLOR);
        StretchBlt(shrunk, 0, 0, tileWidth, tileHeight, memory, 0, 0, bw, bh, SRCCOPY);
    }
    auto tile = [&](int x, int y) {
        if (shrunk)
            BitBlt(dc, x, y, tileWidth, tileHeight, shrunk, 0, 0, SRCCOPY);
        else
            StretchBlt(dc, x, y, tileWidth, tileHeight, memory, 0, 0, bw, bh, SRCCOPY);
    };
    if (side == 0 || side == 2) {
        int y = side == 0 ? minY : maxY - tileHeight + 1;
        for (int x = minX; x < maxX; x += tileWidth)
            tile(x, y);
    } else {
        int x = side == 3 ? minX : maxX - tileWidth + 1;
        for (int y = minY; y < maxY; y += tileHeight)
            tile(x, y);
    }
    if (shrunk) {
        SelectObject(shrunk, shrunkOld);
        DeleteDC(shrunk);
    }
    if (shrunkBitmap)
        DeleteObject(shrunkBitmap);
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
    RestoreDC(dc, saved);
}

} // namespace

int FramePictureEnlargement(int width, int height)
{
    if (width <= 0 || height <= 0 || (width >= 400 && height >= 400))
        return 1;
    return std::min(1024 / std::max(width, height) + 1, 15);
}

BOOL HoldsReadablePicture(const CPictureFrame& frame)
{
    if (!frame.HasImage())
        return FALSE;
    // The same bound as drawing: a picture too large to draw is no frame.
    HBITMAP decoded =
        CreateBitmapFromPictureFile(frame.GetImage().data(), (int)frame.GetImage().size(), kMaxFramePicturePixels);
    if (!decoded)
        return FALSE;
    DeleteObject(decoded);
    return TRUE;
}

void DrawPictureFrame(HDC dc, const CPictureFrame& frame, const RECT& outer, const RECT& inner, const RECT* clip)
{
    if (!dc || !frame.IsValid())
        return;
    // The picture is decoded once for the four sides.
    CFramePixels picture;
    if (!DecodeFramePicture(frame, picture))
        return;
    // A small picture is enlarged pixel by pixel first, so that its tiles
    // keep their sharp pixel edges however the copies are stretched.
    if (const int factor = FramePictureEnlargement(picture.width, picture.height); factor > 1)
        picture = EnlargeFramePixels(picture, factor);
    const POINT top[4] = {{outer.left, outer.top}, {outer.right, outer.top}, {inner.right, inner.top},
                          {inner.left, inner.top}};
    const POINT bottom[4] = {{outer.left, outer.bottom}, {outer.right, outer.bottom}, {inner.right, inner.bottom},
                             {inner.left, inner.bottom}};
    const POINT left[4] = {{outer.left, outer.top}, {outer.left, outer.bottom}, {inner.left, inner.bottom},
                           {inner.left, inner.top}};
    const POINT right[4] = {{outer.right, outer.top}, {outer.right, outer.bottom}, {inner.right, inner.bottom},
                            {inner.right, inner.top}};
    // Each turn from the one before: three turns for the four sides.
    CFramePixels turned[4];
    turned[0] = std::move(picture);
    for (int side = 1; side < 4; ++side)
        turned[side] = TurnFramePixels(turned[side - 1]);
    DrawFrameSide(dc, turned, top, 0, clip);
    DrawFrameSide(dc, turned, bottom, 2, clip);
    DrawFrameSide(dc, turned, left, 3, clip);
    DrawFrameSide(dc, turned, right, 1, clip);
}

void DrawPictureFramePreview(HDC dc, const CPictureFrame& frame, const RECT& area)
{
    CFramePixels picture;
    if (!dc || !frame.IsValid() || !DecodeFramePicture(frame, picture))
        return;
    const int areaWidth = area.right - area.left, areaHeight = area.bottom - area.top;
    const double scale =
        std::min((double)areaWidth / picture.width, (double)areaHeight / picture.height);
    const int w = (int)(picture.width * scale), h = (int)(picture.height * scale);
    if (w <= 0 || h <= 0)
        return;
    HBITMAP bitmap = CreateBitmap(picture.width, picture.height, 1, 32, picture.bytes.data());
    if (!bitmap)
        return;
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    // A picture shrunk to a thumbnail is resampled rather than thinned out.
    const int oldMode = SetStretchBltMode(dc, HALFTONE);
    StretchBlt(dc, area.left + (areaWidth - w) / 2, area.top + (areaHeight - h) / 2, w, h, memory, 0, 0,
               picture.width, picture.height, SRCCOPY);
    SetStretchBltMode(dc, oldMode);
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
}
