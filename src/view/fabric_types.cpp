/*
 * Draws a woven fabric under a grid of cells: a grey weave is computed for the type, kept as
 * screen-palette codes, coloured from the palette and stretched over the cells as tiles.
 * ReadyTexture brings shades and texture up to date, PrepareTileBlock then gathers stretched tiles
 * into a block, and Draw copies that block and stretches the part tiles at the edges. DrawParts
 * and DrawCells need a successful PrepareParts first, as they rely on its recorded layout and on
 * the block; a Draw at another tile size in between replaces the block under them.
 */
#include "view/fabric_types.h"

#include "foundation/view_settings.h"
#include "palette/palette_access.h"
#include "platform/gdi/block_batches.h"
#include "platform/gdi/gdi.h"
#include "view/drawing_layer.h"
#include "view/screen_palette.h"

#include <algorithm>
#include <cmath>

namespace {

// Width and height are the pixels of one texture tile, cells the number of chart cells it spans
// each way: an Aida tile of 44 pixels holds 2 cells of 22.
struct FabricKind {
    const char* name;
    int width;
    int height;
    int cells;
};

// Indexed by fabric type, so the order is fixed by the stored setting and by the type numbers
// tested in WeaveBrightness and SetShades.
const FabricKind kFabrics[FABRIC_TYPE_COUNT] = {
    {"None", 0, 0, 0},         {"Aida", 44, 44, 2},      {"Aida over 2", 44, 44, 1},
    {"Linen", 36, 33, 2},      {"Plastic Canvas", 184, 184, 4}, {"Canvas", 51, 51, 2},
    {"Canvas Duo", 74, 74, 2}, {"Evenweave over 1", 23, 21, 2}, {"Evenweave over 2", 23, 21, 1},
};

// A 32-bit picture whose rows run from the top, and its bits.
HBITMAP NewTopDownBitmap(int width, int height, void** bits)
{
    BITMAPINFO info = TopDownBitmapInfo(width, height, 32);
    // The bits belong to the bitmap and go when it is deleted, so a pointer to them must not
    // outlive the handle.
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

// The thirteen brightness levels and the screen-palette codes that draw
// them: the grid colour, eleven shades, the fabric colour.
constexpr int kLevelCodes[13] = {-3, -16, -15, -14, -13, -12, -11, -10, -9, -8, -7, -2, -6};

// A grey weave picture of the type: threads running both ways with a hole
// where they part. Brightness 0..255.
int WeaveBrightness(int type, int x, int y, int width, int height, int cells)
{
    // Kept as doubles because a cell need not be a whole number of pixels: 23 pixels over 2 cells
    // give 11.5.
    double cellW = (double)width / cells, cellH = (double)height / cells;
    double u = std::fmod(x + 0.5, cellW) / cellW; // 0..1 across one cell
    double v = std::fmod(y + 0.5, cellH) / cellH;
    // Distance from the hole at the cell corner.
    double du = std::min(u, 1 - u), dv = std::min(v, 1 - v);
    double hole = std::sqrt(du * du + dv * dv);
    // Swings between 0.5 and 1 along x only, brightest at the cell's edges; types 3, 7 and 8 get
    // two waves per cell instead of one.
    double thread = 0.75 + 0.25 * std::cos(6.283185307 * ((type == 3 || type >= 7) ? u * 2 : u));
    double value = hole < 0.12 ? 0.15 : thread;
    if (type == 4 || type == 5 || type == 6) // canvases: open holes
        value = hole < 0.22 ? 0.1 : thread;
    return std::clamp((int)(value * 255), 0, 255);
}

} // namespace

int GetFabricTypeCount()
{
    return FABRIC_TYPE_COUNT;
}

const char* GetFabricTypeName(int type)
{
    return type >= 0 && type < FABRIC_TYPE_COUNT ? kFabrics[type].name : "";
}

int GetNoFabricType()
{
    return 0;
}

// Lies outside the table on purpose: SetFabricType replaces it with a real type before storing it
// in m_type.
int GetLastFabricTypeCode()
{
    return -1;
}

CFabricBackground::CFabricBackground()
{
    // Storing at once writes the resolved type back, so a setting of -1 is replaced by the fabric
    // it stood for.
    SetFabricType(GetFabricTypeSetting(), TRUE);
}

CFabricBackground::~CFabricBackground()
{
    FreeTexture();
    FreeTileBlock();
}

void CFabricBackground::SetFabricType(int type, BOOL store)
{
    if (type == GetLastFabricTypeCode()) {
        type = GetLastValidFabric();
        if (type == 0)
            type = 1;
    }
    m_type = type;
    if (store) {
        SetFabricTypeSetting(type);
        // "None" is kept out of this setting, so that -1 can still bring back the fabric used
        // before it.
        if (type != 0)
            SetLastValidFabric(type);
    }
}

void CFabricBackground::FreeTexture()
{
    // The bitmap has to leave the context before it can be deleted. The context is tested apart
    // from the bitmap because a failed build can leave a bitmap without one.
    if (m_memory) {
        SelectObject(m_memory, m_oldImage);
        DeleteDC(m_memory);
        m_memory = nullptr;
    }
    if (m_image)
        DeleteObject(m_image);
    m_image = nullptr;
    m_pixels = nullptr;
    m_texture.clear();
}

// Blends each of the eleven codes between the grid colour (-3) and the fabric colour (-6), which
// are read but not changed. With a grid channel of 0 and a fabric channel of 240, code -14 becomes
// 240 * 3 / 12 = 60, or 240 * 15 / 32 = 112 for Aida, whose steps are set by hand.
void CFabricBackground::SetShades()
{
    int fr = 0, fg = 0, fb = 0, gr = 0, gg = 0, gb = 0;
    GetPaletteColourRgb(-6, &fr, &fg, &fb);
    GetPaletteColourRgb(-3, &gr, &gg, &gb);
    static const int kAida[11] = {5, 10, 15, 20, 10, 25, 27, 28, 29, 30, 31};
    static const int kCodes[11] = {-16, -15, -14, -13, -12, -11, -10, -9, -8, -7, -2};
    bool aida = m_type == 1;
    for (int i = 0; i < 11; ++i) {
        int level = aida ? kAida[i] : i + 1;
        int denominator = aida ? 32 : 12;
        SetScreenPaletteEntry(kCodes[i], gr + (fr - gr) * level / denominator, gg + (fg - gg) * level / denominator,
                              gb + (fb - gb) * level / denominator);
    }
}

void CFabricBackground::BuildTexture(BOOL)
{
    FreeTexture();
    // Type 0 and types outside the table take the size of Aida, so the index stays in range.
    const FabricKind& kind = kFabrics[m_type > 0 && m_type < FABRIC_TYPE_COUNT ? m_type : 1];
    m_width = kind.width;
    m_height = kind.height;
    m_cellsAcross = m_cellsDown = kind.cells;
    // Rows of codes are padded to a multiple of 4 bytes, 23 pixels taking 24; the 32-bit bitmap
    // needs no such padding.
    m_stride = (m_width + 3) & ~3;
    m_texture.assign((size_t)m_stride * (size_t)m_height, 0);
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            int brightness = WeaveBrightness(m_type, x, y, m_width, m_height, kind.cells);
            // Maps 0..255 onto the indices 0..12: 255 gives 9945 / 768 = 12, the fabric colour,
            // and 127 gives 4953 / 768 = 6, code -11.
            int level = brightness * 3 * 13 / 768;
            // The offset of 16 makes the lowest code 0, so that codes fit a BYTE; ColourTexture
            // takes it off again.
            m_texture[(size_t)y * (size_t)m_stride + (size_t)x] = (BYTE)(kLevelCodes[level] + 16);
        }
    // The colours of the codes as they are now; Draw sets the shades first.
    void* bits = nullptr;
    m_image = NewTopDownBitmap(m_width, m_height, &bits);
    if (!m_image || !bits) {
        // Leaves m_memory null, by which ReadyTexture tells its callers that there is nothing to
        // draw.
        FreeTexture();
        return;
    }
    m_pixels = static_cast<DWORD*>(bits);
    ColourTexture();
    GdiFlush();
    // Lets ReadyTexture tell a mere change of colours from a change of type, which needs a new
    // weave.
    m_builtType = m_type;
    m_memory = CreateCompatibleDC(nullptr);
    m_oldImage = SelectObject(m_memory, m_image);
}

void CFabricBackground::ColourTexture()
{
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            int code = m_texture[(size_t)y * (size_t)m_stride + (size_t)x] - 16;
            COLORREF rgb = GetScreenPaletteRgb(code);
            // The bitmap holds red in bits 16 to 23 and blue in the lowest byte, the reverse of a
            // COLORREF, so RGB(17, 34, 51) is written as 0x112233. The codes are stepped by
            // m_stride, the pixels by m_width.
            m_pixels[(size_t)y * (size_t)m_width + (size_t)x] =
                ((DWORD)GetRValue(rgb) << 16) | ((DWORD)GetGValue(rgb) << 8) | GetBValue(rgb);
        }
}

void CFabricBackground::FreeTileBlock()
{
    if (m_blockMemory) {
        SelectObject(m_blockMemory, m_oldBlock);
        DeleteDC(m_blockMemory);
    }
    if (m_blockImage)
        DeleteObject(m_blockImage);
    m_blockMemory = nullptr;
    m_blockImage = nullptr;
    m_blockTileWidth = m_blockTileHeight = m_blockWidth = m_blockHeight = 0;
    m_blockSource.clear();
    // The stretched pieces were made from the same texture at the same tile size as the block, so
    // they go stale together with it.
    for (StretchedTile& piece : m_pieces) {
        SelectObject(piece.memory, piece.old);
        DeleteDC(piece.memory);
        DeleteObject(piece.image);
    }
    m_pieces.clear();
}

BOOL CFabricBackground::PrepareTileBlock(int tileWidth, int tileHeight, int across, int down)
{
    // About 512 pixels a side: few copies cover a window, and the block
    // is made in well under a paint's time.
    constexpr int kBlockSide = 512;
    if (!m_pixels || tileWidth <= 0 || tileHeight <= 0 || across < 1 || down < 1)
        return FALSE;
    // As many tiles as fit in 512 pixels, but no more than the paint needs and at least one: tiles
    // 40 wide give 12 columns, or 480 pixels, and a tile of 600 stands alone.
    const int columns = std::max(1, std::min(across, kBlockSide / tileWidth));
    const int rows = std::max(1, std::min(down, kBlockSide / tileHeight));
    const size_t texturePixels = (size_t)m_width * (size_t)m_height;
    // Comparing the texture's pixels themselves catches a change of colour or weave that leaves
    // the tile size as it was.
    if (m_blockMemory && m_blockTileWidth == tileWidth && m_blockTileHeight == tileHeight &&
        m_blockWidth == columns * tileWidth && m_blockHeight == rows * tileHeight &&
        m_blockSource.size() == texturePixels && std::equal(m_blockSource.begin(), m_blockSource.end(), m_pixels))
        return TRUE;
    FreeTileBlock();
    void* bits = nullptr;
    m_blockImage = NewTopDownBitmap(columns * tileWidth, rows * tileHeight, &bits);
    if (!m_blockImage || !bits) {
        FreeTileBlock();
        return FALSE;
    }
    m_blockMemory = CreateCompatibleDC(nullptr);
    m_oldBlock = SelectObject(m_blockMemory, m_blockImage);
    // The first tile stretched as a paint stretches it; the others are
    // its pixels again. The bits hold the drawing once the bitmap leaves
    // the context, and the context draws them once it is selected again.
    int oldMode = SetStretchBltMode(m_blockMemory, COLORONCOLOR);
    StretchBlt(m_blockMemory, 0, 0, tileWidth, tileHeight, m_memory, 0, 0, m_width, m_height, SRCCOPY);
    SetStretchBltMode(m_blockMemory, oldMode);
    SelectObject(m_blockMemory, m_oldBlock);
    auto* pixels = static_cast<DWORD*>(bits);
    const size_t stride = (size_t)columns * (size_t)tileWidth;
    for (int y = 0; y < rows * tileHeight; ++y) {
        DWORD* row = pixels + (size_t)y * stride;
        // Rows below the first tile copy a finished row from the top, which works because y runs
        // downwards and those rows were already filled across.
        if (y >= tileHeight)
            std::copy(pixels + (size_t)(y % tileHeight) * stride, pixels + (size_t)(y % tileHeight + 1) * stride, row);
        else
            for (int c = 1; c < columns; ++c)
                std::copy(row, row + tileWidth, row + (size_t)c * (size_t)tileWidth);
    }
    m_oldBlock = SelectObject(m_blockMemory, m_blockImage);
    m_blockTileWidth = tileWidth;
    m_blockTileHeight = tileHeight;
    m_blockWidth = columns * tileWidth;
    m_blockHeight = rows * tileHeight;
    // Recorded only once the block is complete, as the test above takes a match to mean that the
    // block can be used.
    m_blockSource.assign(m_pixels, m_pixels + texturePixels);
    return TRUE;
}

BOOL CFabricBackground::ReadyTexture(BOOL resetShades)
{
    // Without resetShades an existing texture is used as it stands, so a new type or fabric colour
    // shows only after a call that asks for the shades.
    if (!m_memory || resetShades) {
        SetShades();
        // The weave of the type stays; only its shades are set again,
        // which the bitmap shows once it is selected again.
        if (m_memory && m_builtType == m_type) {
            SelectObject(m_memory, m_oldImage);
            ColourTexture();
            m_oldImage = SelectObject(m_memory, m_image);
        } else {
            BuildTexture(FALSE);
        }
    }
    return m_memory != nullptr;
}

void CFabricBackground::Draw(HDC dc, BOOL resetShades, int x1, int y1, int x2, int y2, int cellsAcross,
                             int cellsDown)
{
    if (m_type == 0 || !dc || cellsAcross < 1 || cellsDown < 1)
        return;
    if (!ReadyTexture(resetShades))
        return;
    int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
    int a = m_cellsAcross, d = m_cellsDown;
    // The size of one tile on the context: 7 cells over 70 pixels with 2 cells to a tile give 140
    // / 7 = 20.
    int tw = (x2 - x1) * a / cellsAcross;
    int th = (y2 - y1) * d / cellsDown;
    // Whole tiles lie side by side at multiples of the tile size, each the
    // same stretch of the texture: they are copied from the block, and
    // only the part tiles at the right and bottom are stretched alone.
    const int wholeAcross = cellsAcross / a, wholeDown = cellsDown / d;
    // The block is made of device pixels, so it fits only where one logical unit is one pixel. For
    // a single whole tile it would save nothing.
    const bool fromBlock = wholeAcross * wholeDown > 1 && GetMapMode(dc) == MM_TEXT &&
                           PrepareTileBlock(tw, th, wholeAcross, wholeDown);
    if (fromBlock) {
        const int right = x1 + wholeAcross * tw, bottom = y1 + wholeDown * th;
        for (int y = y1; y < bottom; y += m_blockHeight)
            for (int x = x1; x < right; x += m_blockWidth)
                BitBlt(dc, x, y, std::min(m_blockWidth, right - x), std::min(m_blockHeight, bottom - y),
                       m_blockMemory, 0, 0, SRCCOPY);
    }
    for (int i = 0; i < cellsAcross; i += a)
        for (int j = 0; j < cellsDown; j += d) {
            if (fromBlock && i + a <= cellsAcross && j + d <= cellsDown)
                continue;
            int w = tw, h = th, sw = m_width, sh = m_height;
            // A part tile takes the same share of size and source. For the seventh of 7 cells,
            // with an Aida tile of 20, w is 10 and sw is 22, half the texture.
            if (i + a > cellsAcross) {
                w = tw * (cellsAcross - i) / a;
                sw = m_width * (cellsAcross - i) / a;
            }
            if (j + d > cellsDown) {
                h = th * (cellsDown - j) / d;
                sh = m_height * (cellsDown - j) / d;
            }
            StretchBlt(dc, x1 + i * tw / a, y1 + j * th / d, w, h, m_memory, 0, 0, sw, sh, SRCCOPY);
        }
    SetStretchBltMode(dc, oldMode);
}

BOOL CFabricBackground::PrepareParts(HDC dc, int x1, int y1, int x2, int y2, int cellsAcross, int cellsDown)
{
    // Cleared first, so that after a FALSE answer the tile width is 0 and DrawParts and DrawCells
    // draw nothing.
    m_parts = PartsArea();
    if (m_type == 0 || !dc || cellsAcross < 1 || cellsDown < 1 || GetMapMode(dc) != MM_TEXT)
        return FALSE;
    // Has to come before PrepareTileBlock, which compares and stretches the pixels as recoloured
    // here.
    if (!ReadyTexture(TRUE))
        return FALSE;
    // As Draw lays the tiles: whole ones from the block, the part tiles at
    // the right and bottom stretched alone (here kept once stretched).
    const int a = m_cellsAcross, d = m_cellsDown;
    const int tw = (x2 - x1) * a / cellsAcross, th = (y2 - y1) * d / cellsDown;
    const int wholeAcross = cellsAcross / a, wholeDown = cellsDown / d;
    if (wholeAcross * wholeDown <= 1 || !PrepareTileBlock(tw, th, wholeAcross, wholeDown))
        return FALSE;
    m_parts = PartsArea{x1, y1, tw, th, cellsAcross, cellsDown, wholeAcross, wholeDown};
    return TRUE;
}

// Each size is stretched once and then found again. The context stays owned by m_pieces until
// FreeTileBlock, so callers must not delete it; null means the bitmap could not be made.
HDC CFabricBackground::StretchedPiece(int w, int h, int sw, int sh)
{
    for (const StretchedTile& piece : m_pieces)
        if (piece.width == w && piece.height == h && piece.sourceWidth == sw && piece.sourceHeight == sh)
            return piece.memory;
    void* bits = nullptr;
    HBITMAP image = NewTopDownBitmap(w, h, &bits);
    if (!image || !bits) {
        if (image)
            DeleteObject(image);
        return nullptr;
    }
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memory, image);
    int oldMode = SetStretchBltMode(memory, COLORONCOLOR);
    StretchBlt(memory, 0, 0, w, h, m_memory, 0, 0, sw, sh, SRCCOPY);
    SetStretchBltMode(memory, oldMode);
    m_pieces.push_back(StretchedTile{w, h, sw, sh, image, memory, old});
    return memory;
}

void CFabricBackground::CopyTiled(HDC dc, const RECT& rect, const RECT& area, HDC source, int periodX, int periodY)
{
    const int left = std::max(rect.left, area.left), right = std::min(rect.right, area.right);
    const int top = std::max(rect.top, area.top), bottom = std::min(rect.bottom, area.bottom);
    if (!source || left >= right || top >= bottom || periodX <= 0 || periodY <= 0)
        return;
    // Starts at the repeat that holds the clipped corner. With area.left 10, a period of 100 and
    // left 250, x is 210 and the source is read from 40; the next copy starts at 310 and reads
    // from 0.
    for (int y = area.top + (top - area.top) / periodY * periodY; y < bottom; y += periodY)
        for (int x = area.left + (left - area.left) / periodX * periodX; x < right; x += periodX) {
            const int l = std::max(left, x), r = std::min(right, x + periodX);
            const int t = std::max(top, y), b = std::min(bottom, y + periodY);
            BitBlt(dc, l, t, r - l, b - t, source, l - x, t - y, SRCCOPY);
        }
}

void CFabricBackground::DrawParts(HDC dc, const RECT* rects, int count)
{
    const PartsArea& p = m_parts;
    if (!dc || p.tileWidth <= 0 || !m_blockMemory)
        return;
    const int a = m_cellsAcross, d = m_cellsDown;
    // Where the whole tiles end and the part column and part row begin.
    const int right = p.x1 + p.wholeAcross * p.tileWidth, bottom = p.y1 + p.wholeDown * p.tileHeight;
    // The part column and row, as Draw sizes them.
    const int restAcross = p.cellsAcross - p.wholeAcross * a, restDown = p.cellsDown - p.wholeDown * d;
    const int partWidth = p.tileWidth * restAcross / a, partSourceWidth = m_width * restAcross / a;
    const int partHeight = p.tileHeight * restDown / d, partSourceHeight = m_height * restDown / d;
    // Four areas that do not overlap: whole tiles, the part column on the right, the part row
    // below and the corner where both are cut. CopyTiled clips each rectangle to them in turn.
    const RECT whole{p.x1, p.y1, right, bottom};
    const RECT column{right, p.y1, right + partWidth, bottom};
    const RECT row{p.x1, bottom, right, bottom + partHeight};
    const RECT corner{right, bottom, right + partWidth, bottom + partHeight};
    for (int i = 0; i < count; ++i) {
        const RECT& rect = rects[i];
        CopyTiled(dc, rect, whole, m_blockMemory, m_blockWidth, m_blockHeight);
        // A rectangle that stays within the whole tiles needs no stretched piece.
        if (rect.right <= right && rect.bottom <= bottom)
            continue;
        if (restAcross > 0)
            CopyTiled(dc, rect, column, StretchedPiece(partWidth, p.tileHeight, partSourceWidth, m_height),
                      partWidth, p.tileHeight);
        if (restDown > 0)
            CopyTiled(dc, rect, row, StretchedPiece(p.tileWidth, partHeight, m_width, partSourceHeight),
                      p.tileWidth, partHeight);
        if (restAcross > 0 && restDown > 0)
            CopyTiled(dc, rect, corner, StretchedPiece(partWidth, partHeight, partSourceWidth, partSourceHeight),
                      partWidth, partHeight);
    }
}

void CFabricBackground::DrawCells(HDC dc, const POINT* corners, int count, int cellWidth, int cellHeight)
{
    const PartsArea& p = m_parts;
    if (!dc || p.tileWidth <= 0 || !m_blockMemory || cellWidth <= 0 || cellHeight <= 0)
        return;
    // Cells that lie within one copy of the block go in one batch; the
    // others (in the part tiles, or across a copy's edge) one by one.
    const int right = p.x1 + p.wholeAcross * p.tileWidth, bottom = p.y1 + p.wholeDown * p.tileHeight;
    // Keeps its storage from call to call, so repeated paints need not allocate it again.
    thread_local std::vector<BLOCK_COPY> batch;
    batch.clear();
    for (int i = 0; i < count; ++i) {
        const int x = corners[i].x, y = corners[i].y;
        const int bx = x - p.x1, by = y - p.y1;
        // Offsets are tested for sign first, as % of a negative one would be negative. In a block
        // 480 wide, a cell 20 wide at offset 500 reads from 20, while one at 470 would run past
        // the edge and goes to DrawParts.
        if (bx >= 0 && by >= 0 && x + cellWidth <= right && y + cellHeight <= bottom
            && bx % m_blockWidth + cellWidth <= m_blockWidth && by % m_blockHeight + cellHeight <= m_blockHeight) {
            batch.push_back(BLOCK_COPY{x, y, bx % m_blockWidth, by % m_blockHeight});
            continue;
        }
        const RECT cell{x, y, x + cellWidth, y + cellHeight};
        // Drawn ahead of the batch whatever its place in the list; the order does not show, since
        // a pixel's colour depends on its position alone.
        DrawParts(dc, &cell, 1);
    }
    if (!batch.empty())
        BitBltBlocks(dc, cellWidth, cellHeight, m_blockMemory, batch.data(), (int)batch.size());
}
