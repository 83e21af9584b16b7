/*
 * Keeps a backdrop picture as tiles of 32 x 32 pixels, at 8 bits with a palette or at 24 bits,
 * with a placement in design cells. The pixel setters and Load fill m_tiles; the alignment builds
 * a second set, m_adjusted, from them, and painting and GetPixel use that set whenever it is not
 * empty. Save writes m_tiles with the alignment points, and Load aligns anew from these.
 * AllocateTiles and BuildBitmapInfo work from the size, palette and bit depth held at that moment,
 * so those must be set first.
 */
#include "image/backdrop_picture.h"

#include "document/active_document.h"
#include "document/colour_planes.h"
#include "document/rle.h"
#include "document/tavel_doc.h"
#include "foundation/progress_windows.h"
#include "foundation/streams.h"
#include "platform/gdi/gdi.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// The largest picture a design file may declare: 32M pixels (96 MB of
// tiles at 24 bits), well above a full-page scan at the sizes a chart is
// stitched from. A declared size beyond it is refused, not allocated.
constexpr long long kMaxBackdropPixels = 1LL << 25;

// What a tile looks like before anything is drawn on it, and where a tile
// is missing from a record cut short: white.
const BYTE* WhiteBackdropTile()
{
    // 3072 bytes are 32 x 32 pixels of three bytes, the larger of the two tile sizes; an 8-bit
    // tile uses the first 1024. Being static, it outlives the pointers handed out.
    static const std::vector<BYTE> white(3072, 255);
    return white.data();
}

BYTE BackdropChannel(int value)
{
    return (BYTE)std::clamp(value, 0, 255);
}

// A channel value as shown at a brightness mode, and back.
int ApplyBackdropBrightness(int mode, int v)
{
    switch (mode) {
    case 2: return v / 2 + 128;
    case 1: return 3 * v / 4 + 64;
    case -1: return 3 * v / 4;
    case -2: return v / 2;
    default: return v;
    }
}

// The inverse up to rounding: at mode 2 both 200 and 201 are shown as 228, and 2 * 228 - 256 gives
// 200 for either. A value the mode could not have produced may come out negative or above 255, so
// callers clamp.
int UndoBackdropBrightness(int mode, int v)
{
    switch (mode) {
    case 2: return 2 * v - 256;
    case 1: return (4 * v - 256) / 3;
    case -1: return 4 * v / 3;
    case -2: return 2 * v;
    default: return v;
    }
}

// A double placement value as a whole number of the int16 field; values
// beyond the field are held at its ends.
short BackdropShortField(double value)
{
    double rounded = std::trunc(value + 0.5);
    // Written as a negation so that NaN, which fails the comparison, ends here too. Inside the
    // range 12.5 becomes 13, while 40000 is held at 32767.
    if (!(rounded >= -32768.0))
        return -32768;
    return (short)std::min(rounded, 32767.0);
}

int BackdropTruncToInt(double value)
{
    // Converting a double outside the range of int is undefined, so the ends are held first and
    // NaN becomes 0. Fractions are cut towards zero: -0.7 gives 0.
    if (!(value > -2147483648.0))
        return value != value ? 0 : INT32_MIN;
    return value >= 2147483647.0 ? INT32_MAX : (int)value;
}

// Limits nested PaintCellRect calls; raised on entry, lowered on every exit.
int g_backdropCellPaintDepth = 0;

struct BackdropCellPaintDepth {
    BackdropCellPaintDepth() { ++g_backdropCellPaintDepth; }
    ~BackdropCellPaintDepth() { --g_backdropCellPaintDepth; }
};

} // namespace

// Depths up to 8 are stored as 8 bits, greater ones as 24. The source palette has three values a
// colour, so 4 bits bring 48 values, and the entries after them keep the colour cube from Reset.
// The bitmap header is built again because Reset made it for the cube at 8 bits.
CBackdropPicture::CBackdropPicture(int bits, const int* sourcePalette, BOOL bottomUp)
{
    Reset();
    m_bottomUp = bottomUp ? 1 : 0;
    m_bitsPerPixel = bits > 8 ? 24 : 8;
    if (bits <= 8 && sourcePalette) {
        const int count = (1 << std::max(bits, 1)) * 3;
        for (int i = 0; i < count; ++i)
            m_palette[i] = (BYTE)sourcePalette[i];
    }
    BuildBitmapInfo();
}

// The result of Load is not passed on: after a refused record m_loaded is FALSE and the picture is
// the empty one that Reset leaves.
CBackdropPicture::CBackdropPicture(CStream* stream)
{
    Reset();
    Load(stream);
}

CBackdropPicture::~CBackdropPicture() = default;

void CBackdropPicture::Reset()
{
    m_pixelWidth = m_pixelHeight = 0;
    m_left = m_top = m_width = m_height = 0;
    m_tiles.clear();
    m_adjusted.clear();
    m_tileColumns = m_tileRows = 0;
    // The colour cube: entry 36r + 6g + b at the levels 0, 51, ... 255.
    std::memset(m_palette, 0, sizeof m_palette);
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b) {
                BYTE* entry = m_palette + 3 * (36 * r + 6 * g + b);
                entry[0] = (BYTE)(r * 255 / 5);
                entry[1] = (BYTE)(g * 255 / 5);
                entry[2] = (BYTE)(b * 255 / 5);
            }
    m_bitsPerPixel = 8;
    m_ready = 1;
    m_bottomUp = 0;
    m_displayMode = 0;
    m_picturePoint1 = m_picturePoint2 = m_gridPoint1 = m_gridPoint2 = CDoublePoint();
    m_pair1Set = m_pair2Set = 0;
    m_gridThreshold = 20;
    m_loaded = FALSE;
    BuildBitmapInfo();
}

// Must run after each change of m_palette or m_bitsPerPixel, or painting goes on with the old
// colours. The positive height makes a tile a bottom-up bitmap, on which the source rows in
// PaintAt and PaintCellRect rely. The palette is stored red first, RGBQUAD blue first, hence the
// swapped indexes.
void CBackdropPicture::BuildBitmapInfo()
{
    BITMAPINFOHEADER& header = m_bitmapInfo.header;
    header = BITMAPINFOHEADER{};
    header.biSize = 40;
    header.biWidth = 32;
    header.biHeight = 32;
    header.biPlanes = 1;
    header.biBitCount = (WORD)m_bitsPerPixel;
    header.biCompression = BI_RGB;
    header.biXPelsPerMeter = header.biYPelsPerMeter = 10000;
    for (int i = 0; i < 256; ++i)
        m_bitmapInfo.colours[i] = RGBQUAD{m_palette[3 * i + 2], m_palette[3 * i + 1], m_palette[3 * i], 0};
}

// Sides are rounded up to full tiles: 100 pixels need (100 + 31) / 32 = 4 columns, of which the
// last is used for 4 pixels.
void CBackdropPicture::AllocateTiles()
{
    m_tileColumns = (short)((m_pixelWidth + 31) / 32);
    m_tileRows = (short)((m_pixelHeight + 31) / 32);
    m_tiles.assign((size_t)TileCount(), Tile((size_t)TileBytes(), 255));
}

// Drops the old tiles, puts the placement at 0, 0 and works out the pixel height from the cells,
// rounded up: 120 x 70 cells at 1000 pixels wide give 584 rows. The last argument is not read. A
// caller that needs the old position must save it first.
void CBackdropPicture::SetSize(int widthCells, int heightCells, int pixelWidth, int)
{
    m_tiles.clear();
    m_adjusted.clear();
    m_left = m_top = 0;
    m_width = widthCells;
    m_height = heightCells;
    // A placement without width has no aspect to keep; its pixel size is
    // whatever a file or a caller gives, held to what a picture may be.
    const int height = widthCells > 0
                           ? BackdropTruncToInt(((double)pixelWidth * heightCells + widthCells - 1.0) / widthCells)
                           : 0;
    m_pixelWidth = (short)std::clamp(pixelWidth, 0, 32767);
    m_pixelHeight = (short)std::clamp(height, 0, 32767);
    // Too large a picture becomes one of 0 x 0 pixels, on which the pixel setters and the painting
    // do nothing.
    if ((long long)m_pixelWidth * m_pixelHeight > kMaxBackdropPixels)
        m_pixelWidth = m_pixelHeight = 0;
    AllocateTiles();
    BuildBitmapInfo();
}

void CBackdropPicture::SetPalette(const int* sourcePalette)
{
    if (m_bitsPerPixel != 8 || !sourcePalette)
        return;
    for (int i = 0; i < 768; ++i)
        m_palette[i] = (BYTE)sourcePalette[i];
    BuildBitmapInfo();
}

// Callers check x and y first: an x beyond the last column would land in the next row of tiles
// unnoticed. With 4 columns, x = 40 and y = 70 lie in tile 1 + 2 * 4 = 9. A position past the last
// tile gives null.
BYTE* CBackdropPicture::StoredPixel(std::vector<Tile>& tiles, int x, int y)
{
    const size_t index = (size_t)(x / 32 + (y / 32) * m_tileColumns);
    if (index >= tiles.size())
        return nullptr;
    // A tile a short record could not give is made white when drawn on.
    if (tiles[index].empty())
        tiles[index].assign((size_t)TileBytes(), 255);
    return tiles[index].data() + OffsetInTile(x, y) * BytesPerPixel();
}

void CBackdropPicture::SetPixel(int x, int y, int red, int green, int blue)
{
    if (m_bitsPerPixel == 8) {
        // Each channel is cut to one of six levels and packed as in the cube: 255, 128, 0 gives 5
        // * 36 + 2 * 6 + 0 = 192. This comes before the flip below because SetPixelIndex flips y
        // itself, and flipping twice would cancel out.
        SetPixelIndex(x, y, (red * 5 / 255) * 36 + (green * 5 / 255) * 6 + blue * 5 / 255);
        return;
    }
    if (m_bottomUp)
        y = m_pixelHeight - 1 - y;
    if (x < 0 || y < 0 || x >= m_pixelWidth || y >= m_pixelHeight)
        return;
    if (BYTE* pixel = StoredPixel(m_tiles, x, y)) {
        pixel[0] = (BYTE)blue;
        pixel[1] = (BYTE)green;
        pixel[2] = (BYTE)red;
    }
}

void CBackdropPicture::SetPixelIndex(int x, int y, int index)
{
    if (m_bitsPerPixel != 8)
        return;
    if (m_bottomUp)
        y = m_pixelHeight - 1 - y;
    if (x < 0 || y < 0 || x >= m_pixelWidth || y >= m_pixelHeight)
        return;
    if (BYTE* pixel = StoredPixel(m_tiles, x, y))
        *pixel = (BYTE)index;
}

const BYTE* CBackdropPicture::ShownTile(int index) const
{
    const std::vector<Tile>& tiles = m_adjusted.empty() ? m_tiles : m_adjusted;
    if (index >= 0 && (size_t)index < tiles.size() && !tiles[(size_t)index].empty())
        return tiles[(size_t)index].data();
    return WhiteBackdropTile();
}

// At 8 bits only bgr[0] is filled. Reading leaves a missing tile missing, unlike StoredPixel,
// which allocates it.
void CBackdropPicture::ReadStoredColour(const std::vector<Tile>& tiles, int x, int y, BYTE bgr[3]) const
{
    const size_t index = (size_t)(x / 32 + (y / 32) * m_tileColumns);
    const BYTE* tile = index < tiles.size() && !tiles[index].empty() ? tiles[index].data() : WhiteBackdropTile();
    const BYTE* pixel = tile + OffsetInTile(x, y) * BytesPerPixel();
    if (m_bitsPerPixel == 24) {
        std::memcpy(bgr, pixel, 3);
        return;
    }
    bgr[0] = *pixel; // the palette index, copied as it is
}

void CBackdropPicture::WriteStoredColour(std::vector<Tile>& tiles, int x, int y, const BYTE bgr[3])
{
    if (BYTE* pixel = StoredPixel(tiles, x, y))
        std::memcpy(pixel, bgr, (size_t)BytesPerPixel());
}

// Gives the colour as shown, with alignment and brightness in it; RestoreColour takes the
// brightness out. y is a stored row, not mirrored for a bottom-up source as in SetPixel. On FALSE
// the three results are left untouched.
BOOL CBackdropPicture::GetPixel(int x, int y, int* red, int* green, int* blue) const
{
    if (x < 0 || y < 0 || x >= m_pixelWidth || y >= m_pixelHeight)
        return FALSE;
    BYTE bgr[3] = {};
    ReadStoredColour(m_adjusted.empty() ? m_tiles : m_adjusted, x, y, bgr);
    if (m_bitsPerPixel == 8) {
        const BYTE* entry = m_palette + 3 * bgr[0];
        *red = entry[0];
        *green = entry[1];
        *blue = entry[2];
    } else {
        *red = bgr[2];
        *green = bgr[1];
        *blue = bgr[0];
    }
    return TRUE;
}

// ---------------------------------------------------------------------------
// The record

void CBackdropPicture::Save(CStream* stream) const
{
    // Load picks these twelve fields by position, so their order is fixed. The placement is
    // rounded to whole cells here; its exact doubles follow in the placement chunk.
    const short fields[12] = {BackdropShortField(m_left), BackdropShortField(m_top),
                              BackdropShortField(m_width), BackdropShortField(m_height),
                              m_pixelWidth, m_pixelHeight, m_tileColumns, m_tileRows,
                              m_bitsPerPixel, m_ready, m_bottomUp, m_displayMode};
    for (short field : fields)
        WriteShort(stream, field);
    WriteBytes(stream, m_palette, 768);
    const int bytes = TileBytes();
    // Run-length coding can make a busy tile longer than it was, so the output has twice the room.
    std::vector<BYTE> planes((size_t)bytes), packed((size_t)bytes * 2);
    for (int index = 0; index < TileCount(); ++index) {
        const BYTE* tile = (size_t)index < m_tiles.size() && !m_tiles[(size_t)index].empty()
                               ? m_tiles[(size_t)index].data()
                               : WhiteBackdropTile();
        if (m_bitsPerPixel == 24) {
            // All blue bytes, then all green, then all red.
            std::copy(tile, tile + bytes, planes.begin());
            SplitRgbPlanes(planes.data(), 1024);
            tile = planes.data();
        }
        const int length = RleEncode(tile, packed.data(), (unsigned)bytes);
        WriteBytes(stream, packed.data(), length);
    }
    WritePlacementChunk(stream);
    WriteEndOfChunks(stream);
}

void CBackdropPicture::WritePlacementChunk(CStream* stream) const
{
    CChunkWriter chunk(stream, BACKDROP_TAG_PLACEMENT);
    WriteDouble(stream, m_left);
    WriteDouble(stream, m_top);
    WriteDouble(stream, m_width);
    WriteDouble(stream, m_height);
    for (const CDoublePoint* point : {&m_picturePoint1, &m_picturePoint2, &m_gridPoint1, &m_gridPoint2})
        WriteDoublePoint(stream, *point);
    WriteInt(stream, m_pair1Set);
    WriteInt(stream, m_pair2Set);
}

// Accepted in two stages: the placement is kept even when the points after it are cut short or not
// finite, while points and flags are taken over together or not at all, so that no flag is set for
// a half-read pair.
void CBackdropPicture::ReadPlacementChunk(CStream* body)
{
    double placement[4] = {m_left, m_top, m_width, m_height};
    for (double& value : placement)
        if (!ReadDouble(body, &value))
            return;
    // Placements a view cannot convert to pixels are kept as the whole
    // numbers of the fixed fields.
    for (double value : placement)
        if (!std::isfinite(value) || std::fabs(value) > 1e6)
            return;
    m_left = placement[0];
    m_top = placement[1];
    m_width = placement[2];
    m_height = placement[3];
    CDoublePoint points[4];
    for (CDoublePoint& point : points)
        if (!ReadDoublePoint(body, &point) || !std::isfinite(point.x) || !std::isfinite(point.y))
            return;
    int pair1 = 0, pair2 = 0;
    if (!ReadInt(body, &pair1) || !ReadInt(body, &pair2))
        return;
    m_picturePoint1 = points[0];
    m_picturePoint2 = points[1];
    m_gridPoint1 = points[2];
    m_gridPoint2 = points[3];
    m_pair1Set = pair1;
    m_pair2Set = pair2;
}

// Header and palette are read into locals and checked before they reach the fields, so FALSE
// leaves the empty picture of Reset. Past the checks the result is TRUE, even when tiles are
// missing.
BOOL CBackdropPicture::Load(CStream* stream)
{
    Reset();
    short fields[12] = {};
    for (short& field : fields)
        if (!ReadShort(stream, &field))
            return FALSE;
    BYTE palette[768];
    if (ReadBytes(stream, palette, 768) != 768)
        return FALSE;
    const short pixelWidth = fields[4], pixelHeight = fields[5], bits = fields[8];
    // The tile grid follows from the pixel size; a record whose counts
    // disagree, or whose picture no design could hold, is not a picture.
    if ((bits != 8 && bits != 24) || pixelWidth < 0 || pixelHeight < 0 || fields[6] != (pixelWidth + 31) / 32 ||
        fields[7] != (pixelHeight + 31) / 32 || (long long)pixelWidth * pixelHeight > kMaxBackdropPixels)
        return FALSE;
    m_left = fields[0];
    m_top = fields[1];
    m_width = fields[2];
    m_height = fields[3];
    m_pixelWidth = pixelWidth;
    m_pixelHeight = pixelHeight;
    m_tileColumns = fields[6];
    m_tileRows = fields[7];
    m_bitsPerPixel = bits;
    m_ready = fields[9];
    m_bottomUp = fields[10];
    // Colours stored under a mode this program does not know cannot be
    // undone; they are shown as they are.
    m_displayMode = fields[11] >= -2 && fields[11] <= 2 ? fields[11] : 0;
    std::memcpy(m_palette, palette, sizeof palette);

    // Tiles are allocated one by one as their runs are read, so a record
    // cut short costs only what it holds; the tiles it lacks stay white.
    const int bytes = TileBytes();
    std::vector<BYTE> planes((size_t)bytes);
    m_tiles.assign((size_t)TileCount(), Tile());
    bool complete = true;
    for (int index = 0; index < TileCount() && complete; ++index) {
        Tile& tile = m_tiles[(size_t)index];
        tile.assign((size_t)bytes, 255);
        if (m_bitsPerPixel == 8) {
            complete = RleDecode(stream, tile.data(), (unsigned)bytes) != FALSE;
            continue;
        }
        // Refilled for each tile: if the runs end halfway, the rest must be white and not the
        // bytes of the tile before.
        std::fill(planes.begin(), planes.end(), 255);
        complete = RleDecode(stream, planes.data(), (unsigned)bytes) != FALSE;
        JoinRgbPlanes(planes.data(), 1024);
        std::copy(planes.begin(), planes.end(), tile.begin());
    }
    BuildBitmapInfo();
    // The chunks follow the last tile, so after a failed tile the stream does not stand at their
    // start.
    if (complete)
        ForEachChunk(stream, [&](int tag, CStream* body) {
            if (tag == BACKDROP_TAG_PLACEMENT)
                ReadPlacementChunk(body);
        });
    // A picture cut short is shown as read, without an alignment built on
    // pixels it does not have.
    if (complete)
        ApplyAdjustment(1.0);
    m_loaded = TRUE;
    return TRUE;
}

// ---------------------------------------------------------------------------
// Painting

void CBackdropPicture::Paint(HDC dc)
{
    CTavelView* view = GetActiveView();
    if (!m_ready || !view)
        return;
    // Both edges are converted and then subtracted, so the backdrop ends on the same pixel as a
    // design line at that place; a width converted on its own could round differently.
    const int x0 = view->DesignXToPixel(m_left), x1 = view->DesignXToPixel(m_left + m_width);
    const int y0 = view->DesignYToPixel(m_top), y1 = view->DesignYToPixel(m_top + m_height);
    PaintAt(dc, x0, y0, x1 - x0, y1 - y0);
}

void CBackdropPicture::PaintAt(HDC dc, int x, int y, int w, int h)
{
    const int width = m_pixelWidth, height = m_pixelHeight;
    if (!m_ready || width <= 0 || height <= 0)
        return;
    const int previous = SetStretchBltMode(dc, COLORONCOLOR);
    for (int i = 0; i < m_tileColumns; ++i) {
        // A tile's right edge uses the same formula as the next one's left, so rounding leaves no
        // gaps. A picture of 100 pixels drawn 250 wide has tiles starting at 0, 80, 160 and 240,
        // and the last, with 4 source pixels, ends at 250.
        const int left = x + (int)((long long)i * 32 * w / width);
        const bool lastColumn = (i + 1) * 32 > width;
        const int right = lastColumn ? x + w : x + (int)((long long)(i + 1) * 32 * w / width);
        const int sourceWidth = lastColumn ? width - 32 * i : 32;
        for (int j = 0; j < m_tileRows; ++j) {
            const int top = y + (int)((long long)j * 32 * h / height);
            const bool lastRow = (j + 1) * 32 > height;
            const int bottom = lastRow ? y + h : y + (int)((long long)(j + 1) * 32 * h / height);
            const int sourceHeight = lastRow ? height - 32 * j : 32;
            if (right - left <= 0 || bottom - top <= 0 || sourceWidth <= 0 || sourceHeight <= 0)
                continue;
            // Source rows count from the bottom of a bottom-up bitmap, so a partly used tile
            // starts at 32 - sourceHeight to give its top rows.
            StretchDIBits(dc, left, top, right - left, bottom - top, 0, 32 - sourceHeight, sourceWidth, sourceHeight,
                          ShownTile(i + j * m_tileColumns), reinterpret_cast<const BITMAPINFO*>(&m_bitmapInfo),
                          DIB_RGB_COLORS, SRCCOPY);
        }
    }
    SetStretchBltMode(dc, previous);
}

// Fills a rectangle of view pixels with the part of the backdrop under it, splitting itself until
// a piece can be drawn from one tile. FALSE means that nothing was drawn, for instance because the
// top left corner lies outside the picture.
BOOL CBackdropPicture::PaintCellRect(HDC dc, const RECT& r)
{
    BackdropCellPaintDepth depth;
    CTavelView* view = GetActiveView();
    // A piece one pixel wide cannot be halved any further, yet at a small zoom it may still span
    // more than a tile; the depth limit ends the splitting then.
    if (!m_ready || g_backdropCellPaintDepth > 21 || !view)
        return FALSE;
    const int x0 = view->DesignXToPixel(m_left), pw = view->DesignXToPixel(m_left + m_width) - x0;
    const int y0 = view->DesignYToPixel(m_top), ph = view->DesignYToPixel(m_top + m_height) - y0;
    // A picture less than a pixel wide or high at this zoom covers no cell.
    if (pw <= 0 || ph <= 0)
        return FALSE;
    const long long width = m_pixelWidth, height = m_pixelHeight;
    const int previous = SetStretchBltMode(dc, COLORONCOLOR);
    // With 1000 picture pixels shown over 2000 from x0 = 0, a cell from 120 to 140 starts at
    // source 60, which is column 1 and sx 28, with sw 10. 28 + 10 is above 33, so it is split at
    // 130; the first half has sw 5, reaches 33 and is clipped to 4.
    int sx = (int)((r.left - x0) * width / pw), sy = (int)((r.top - y0) * height / ph);
    if (sx < 0 || sx >= width || sy < 0 || sy >= height) {
        SetStretchBltMode(dc, previous);
        return FALSE;
    }
    const int column = sx / 32, row = sy / 32;
    sx -= 32 * column;
    sy -= 32 * row;
    int sw = std::max((int)((r.right - x0) * width / pw) - 32 * column - sx, 1);
    int sh = std::max((int)((r.bottom - y0) * height / ph) - 32 * row - sy, 1);
    // An extent reaching one pixel into the next tile is clipped, a longer
    // one split, so that each call draws from one tile.
    if (sx + sw > 33 || sy + sh > 33) {
        SetStretchBltMode(dc, previous);
        RECT first = r, second = r;
        if (sx + sw > 33)
            first.right = second.left = (r.left + r.right) / 2;
        else
            first.bottom = second.top = (r.top + r.bottom) / 2;
        PaintCellRect(dc, first);
        PaintCellRect(dc, second);
        return TRUE;
    }
    sw = std::min(sw, 32 - sx);
    sh = std::min(sh, 32 - sy);
    StretchDIBits(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, sx, 32 - sy - sh, sw, sh,
                  ShownTile(column + row * m_tileColumns), reinterpret_cast<const BITMAPINFO*>(&m_bitmapInfo),
                  DIB_RGB_COLORS, SRCCOPY);
    SetStretchBltMode(dc, previous);
    return TRUE;
}

// ---------------------------------------------------------------------------
// Brightness

void CBackdropPicture::SetDisplayMode(int mode)
{
    if (mode == m_displayMode)
        return;
    const int from = m_displayMode;
    // Rewrites the stored colours, so painting needs no brightness step. The way leads through the
    // original value: 228 at mode 2 goes back to 200 and becomes 100 at mode -2. At 8 bits the
    // tiles hold palette indexes, so the palette is converted instead of them.
    auto convert = [from, mode](BYTE& v) {
        v = BackdropChannel(ApplyBackdropBrightness(mode, UndoBackdropBrightness(from, v)));
    };
    if (m_bitsPerPixel == 8) {
        for (BYTE& v : m_palette)
            convert(v);
        BuildBitmapInfo();
    } else {
        for (std::vector<Tile>* tiles : {&m_tiles, &m_adjusted})
            for (Tile& tile : *tiles)
                for (BYTE& v : tile)
                    convert(v);
    }
    m_displayMode = (short)mode;
}

void CBackdropPicture::RestoreColour(int& red, int& green, int& blue) const
{
    red = std::clamp(UndoBackdropBrightness(m_displayMode, red), 0, 255);
    green = std::clamp(UndoBackdropBrightness(m_displayMode, green), 0, 255);
    blue = std::clamp(UndoBackdropBrightness(m_displayMode, blue), 0, 255);
}

// ---------------------------------------------------------------------------
// Placement

void CBackdropPicture::Offset(int dx, int dy)
{
    m_left += dx;
    m_top += dy;
}

// Must run while the document still has its old size, which is the divisor here. When a design
// grows from 100 to 150 cells wide, a left of 10 becomes 15 and a width of 40 becomes 60.
// Fractions of a cell are dropped before scaling.
void CBackdropPicture::FitToNewDesignSize(int newWidth, int newHeight)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    const long long width = document->GetWidth(), height = document->GetHeight();
    if (width <= 0 || height <= 0)
        return;
    m_left = (double)(BackdropTruncToInt(m_left) * (long long)newWidth / width);
    m_width = (double)(BackdropTruncToInt(m_width) * (long long)newWidth / width);
    m_top = (double)(BackdropTruncToInt(m_top) * (long long)newHeight / height);
    m_height = (double)(BackdropTruncToInt(m_height) * (long long)newHeight / height);
}

// Types 1 and 3 are quarter turns to the left and to the right, 2 is a half turn, 4 mirrors left
// to right, 6 top to bottom, and 5 and 7 mirror along the diagonals. Odd types swap the sides. The
// document must still have its size from before the turn.
void CBackdropPicture::RotateReflect(int type)
{
    if (type < 1 || type > 7)
        return;
    if (!m_adjusted.empty())
        m_tiles = std::move(m_adjusted);
    m_adjusted.clear();
    if (m_tiles.empty())
        return;
    // The alignment is in the stored picture now, and its pairs name
    // points of the picture before the turn: kept, a reload would align
    // the turned picture a second time.
    m_pair1Set = m_pair2Set = 0;
    CTavelDoc* document = GetActiveDocument();
    const int designWidth = document ? document->GetWidth() : 0, designHeight = document ? document->GetHeight() : 0;
    const int oldWidth = m_pixelWidth, oldHeight = m_pixelHeight;
    const int left = BackdropTruncToInt(m_left), top = BackdropTruncToInt(m_top);
    const int widthCells = BackdropTruncToInt(m_width), heightCells = BackdropTruncToInt(m_height);
    std::vector<Tile> old = std::move(m_tiles);
    const short oldColumns = m_tileColumns;
    const bool odd = type % 2 == 1;
    if (odd)
        SetSize(heightCells, widthCells, oldHeight, oldWidth);
    else
        SetSize(widthCells, heightCells, oldWidth, oldHeight);
    const int newWidth = m_pixelWidth, newHeight = m_pixelHeight;
    // The turned positions wrap around the turned picture's sides; what
    // still falls outside it is dropped.
    const int wrapAcross = odd ? oldHeight : oldWidth, wrapDown = odd ? oldWidth : oldHeight;
    // Adding m again brings a negative remainder into range: wrap(-1, 100) is 99. If 100 old
    // columns met a new height of 99, type 1 would send column 99 there, and the test below drops
    // it.
    auto wrap = [](int v, int m) { return m > 0 ? ((v % m) + m) % m : v; };
    BYTE bgr[3] = {};
    for (int y = 0; y < oldHeight; ++y)
        for (int x = 0; x < oldWidth; ++x) {
            int nx = 0, ny = 0;
            switch (type) {
            case 1: nx = y; ny = newHeight - 1 - x; break;
            case 2: nx = oldWidth - 1 - x; ny = newHeight - 1 - y; break;
            case 3: nx = newWidth - 1 - y; ny = x; break;
            case 4: nx = oldWidth - 1 - x; ny = y; break;
            case 5: nx = newWidth - 1 - y; ny = newHeight - 1 - x; break;
            case 6: nx = x; ny = newHeight - 1 - y; break;
            default: nx = y; ny = x; break;
            }
            nx = wrap(nx, wrapAcross);
            ny = wrap(ny, wrapDown);
            if (nx < 0 || ny < 0 || nx >= newWidth || ny >= newHeight)
                continue;
            // Read from the old tile grid, written in the new one.
            const size_t index = (size_t)(x / 32 + (y / 32) * oldColumns);
            const BYTE* tile = index < old.size() && !old[index].empty() ? old[index].data() : WhiteBackdropTile();
            std::memcpy(bgr, tile + OffsetInTile(x, y) * BytesPerPixel(), (size_t)BytesPerPixel());
            WriteStoredColour(m_tiles, nx, ny, bgr);
        }
    // These are the distances from the placement to the design's right and bottom sides; two of
    // the four old distances become the new left and top. In a design of 100 x 80, a picture of 30
    // x 40 at 10, 20 has 60 to its right and 20 below, so type 1 puts it at 20, 60.
    const int right = designWidth - widthCells - left, bottom = designHeight - heightCells - top;
    const int lefts[8] = {0, top, right, bottom, right, bottom, left, top};
    const int tops[8] = {0, right, bottom, left, top, right, bottom, left};
    m_left = lefts[type];
    m_top = tops[type];
}

// ---------------------------------------------------------------------------
// Alignment

void CBackdropPicture::ApplyAdjustment(double aspect)
{
    // Pairs on a picture without a placement have no pixels to map to.
    if (m_width > 0 && m_height > 0 && !m_tiles.empty()) {
        if (m_pair1Set && m_pair2Set) {
            TwoPairTransform(aspect);
        } else if (m_pair1Set || m_pair2Set) {
            const CDoublePoint& picture = m_pair1Set ? m_picturePoint1 : m_picturePoint2;
            const CDoublePoint& grid = m_pair1Set ? m_gridPoint1 : m_gridPoint2;
            // The distance in cells becomes one in pixels: 2.5 cells to the right, at 1000 pixels
            // over 100 cells, shift the picture by 25.
            Shift(BackdropTruncToInt((grid.x - picture.x) * m_pixelWidth / m_width),
                  BackdropTruncToInt((grid.y - picture.y) * m_pixelHeight / m_height));
        }
    }
    RequestViewRedraw();
}

void CBackdropPicture::Shift(int dx, int dy)
{
    m_adjusted.assign((size_t)TileCount(), Tile((size_t)TileBytes(), 255));
    BYTE bgr[3] = {};
    for (int y = 0; y < m_pixelHeight; ++y) {
        // Added as long long, because dx and dy may be as large as an int can hold. Target pixels
        // that receive nothing keep the fill of 255.
        const long long ty = (long long)y + dy;
        if (ty < 0 || ty >= m_pixelHeight)
            continue;
        for (int x = 0; x < m_pixelWidth; ++x) {
            const long long tx = (long long)x + dx;
            if (tx < 0 || tx >= m_pixelWidth)
                continue;
            ReadStoredColour(m_tiles, x, y, bgr);
            WriteStoredColour(m_adjusted, (int)tx, (int)ty, bgr);
        }
    }
}

void CBackdropPicture::TwoPairTransform(double aspect)
{
    m_adjusted.assign((size_t)TileCount(), Tile((size_t)TileBytes(), 255));
    // Points are measured from the placement's corner: a backdrop placed
    // away from the design's corner is aligned where it lies.
    const CDoublePoint p1 = DesignToPicture(m_picturePoint1), p2 = DesignToPicture(m_picturePoint2);
    const CDoublePoint q1 = DesignToPicture(m_gridPoint1), q2 = DesignToPicture(m_gridPoint2);
    auto angle = [](const CDoublePoint& v) { return v.x == 0 && v.y == 0 ? 0.0 : std::atan2(v.y, v.x); };
    const double gridDistance = std::hypot(q1.x - q2.x, q1.y - q2.y);
    // Two grid points in one place give no scale: the picture keeps its own.
    const double ratio = gridDistance > 0 ? std::hypot(p1.x - p2.x, p1.y - p2.y) / gridDistance : 1.0;
    // theta and ratio lead from the grid back to the picture. Points 220 pixels apart in the
    // picture and 200 on the grid give a ratio of 1.1, so one pixel of the result covers 1.1
    // source pixels and the picture shrinks.
    const double theta = angle(p1 - p2) - angle(q1 - q2);
    const double c = std::cos(theta), s = std::sin(theta);
    if (!std::isfinite(ratio) || !std::isfinite(aspect))
        return;
    BYTE bgr[3] = {};
    // A large picture takes a while: the meter counts its columns.
    CMeterDlg meter("Adjusting Backdrop", m_pixelWidth, AfxGetMainWnd());
    for (int t = 0; t < m_pixelWidth; ++t) {
        if (t % 50 == 0)
            meter.SetPosition(t);
        // Runs over the target pixels and looks up the source of each, so that a picture made
        // larger has no holes. At q1 both differences are 0 and the source is p1; with an aspect
        // of 1, q2 leads to p2 in the same way.
        for (int u = 0; u < m_pixelHeight; ++u) {
            const double dx = t - q1.x, dy = (u - q1.y) * aspect;
            const double sx = p1.x + ratio * (dx * c - dy * s), sy = p1.y + ratio * (dx * s + dy * c);
            const int x = BackdropTruncToInt(sx + 0.5), y = BackdropTruncToInt(sy + 0.5);
            if (x < 0 || y < 0 || x >= m_pixelWidth || y >= m_pixelHeight)
                continue;
            ReadStoredColour(m_tiles, x, y, bgr);
            WriteStoredColour(m_adjusted, t, u, bgr);
        }
    }
}
