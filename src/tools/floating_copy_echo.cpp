#include "tools/floating_copy_echo.h"

#include "chart/design.h"
#include "document/active_design.h"
#include "document/active_document.h"
#include "lines/line_list.h"
#include "lines/line_placing.h"
#include "lines/line_segment.h"
#include "platform/gdi/cdc.h"
#include "tools/floating_copy.h"
#include "tools/floating_copy_drawing.h"
#include "tools/floating_copy_keys.h"
#include "tools/point_transform.h"
#include "view/drawing_layer.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

// Keeps the picture's sides within the drawing layer's clip coordinates.
constexpr int kMaxEchoPictureSide = 16000;
// The mask keeps the destination where it is 0.
constexpr DWORD kEchoMaskedCopy = MAKEROP4(SRCCOPY, 0x00AA0029);
// A copy's lines are seen to draw as before from one line of each kind,
// drawn on its own in a window of cells around its ends: a picture whose
// lines come in more kinds, or whose sample needs a larger window, is
// drawn anew after every paint instead.
constexpr std::size_t kMaxEchoLineKinds = 64;
constexpr int kEchoLineMargin = 2;
constexpr long long kMaxEchoLineSamplePixels = 1 << 18;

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
    // Kept for the next picture, which is drawn anew after every paint:
    // the copy over white.
    CBitmap overWhite;
    // The sizes of the three bitmaps, which may be larger than the picture.
    struct Sized {
        CBitmap& bitmap;
        int bitCount;
        int width = 0, height = 0;
        // A bitmap of at least the size: pictures are drawn into its
        // top-left corner, so that a picture whose size follows the pointer
        // keeps its bitmaps.
        BOOL Fit(int w, int h)
        {
            if (bitmap.GetSafeHandle() && w <= width && h <= height)
                return TRUE;
            w = std::max(w, width);
            h = std::max(h, height);
            // The old bitmap goes before the new one is made (Attach would
            // only let it go after), so that a picture that grows never
            // holds two bitmaps of its size at once.
            bitmap.DeleteObject();
            width = height = 0;
            if (!bitmap.Attach(::CreateBitmap(w, h, 1, (UINT)bitCount, nullptr)))
                return FALSE;
            width = w;
            height = h;
            return TRUE;
        }
    };
    Sized colourBitmap{colours, 32}, whiteBitmap{overWhite, 32}, maskBitmap{mask, 1};
    std::vector<unsigned char> maskBits;
    // Bands of rows of the pictures over black and over white, stamped
    // before they are written, or read back to find where they agree; the
    // kinds of the cells gathered for stamping.
    std::vector<DWORD> blackBand, whiteBand;
    std::vector<std::uint32_t> cellKinds;
    // A picture stamped from kinds of cell, with the copy's lines drawn
    // over them: each kind of cell and one line of each kind of line as
    // they were drawn, and the copy's cells and lines, so that after a
    // paint the picture is kept if all of them still draw the same.
    struct KindSample {
        int column = 0, row = 0;
        CCell cell;
        std::vector<DWORD> overBlack, overWhite;
    };
    struct LineSample {
        CLineSegment line;
        std::vector<DWORD> overBlack, overWhite;
    };
    BOOL stamped = FALSE;
    std::vector<KindSample> kinds;
    std::vector<LineSample> lineKinds;
    std::uint64_t copyCells = 0, copyLines = 0;
    // Where the copy was placed when the picture was drawn: the lines'
    // samples are drawn there again.
    int placedColumn = 0, placedRow = 0;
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

// Draws into the bitmap, over the fill (none: over what it holds), what
// draw draws through the cell window, whose first cell lands at the
// bitmap's corner, clipped to width x height pixels.
template <typename Draw>
void DrawThroughCellWindow(CTavelView& view, CBitmap* bitmap, int width, int height,
                           const CTavelView::CellWindow& window, DWORD fill, Draw draw)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* old = dc.SelectObject(bitmap);
    if (fill)
        dc.PatBlt(0, 0, width, height, fill);
    const CTavelView::CellWindow previous = view.ExchangeCellWindow(window);
    const HDC outer = BeginDrawing(dc.GetSafeHdc());
    short clip[4] = {0, 0, (short)width, (short)height}, previousClip[4] = {0, 0, 0, 0};
    const BOOL clipped = SetClipRect(clip, previousClip);
    draw();
    SetClipRect(clipped ? previousClip : nullptr, nullptr);
    EndDrawing(outer, FALSE);
    view.ExchangeCellWindow(previous);
    dc.SelectObject(old);
}

// Draws into the picture's bitmap, over the fill, the copy placed at
// (column, row), or only its cells, or only its lines (lines, the copy's
// as CopyLines gives them, or null for none).
enum class EchoPart { kAll, kCells, kLines };
void DrawCopyIntoPicture(CTavelView& view, CDesign& copy, const EchoPicture& picture, int x1, int y1, int column,
                         int row, CBitmap* bitmap, DWORD fill, EchoPart part = EchoPart::kAll,
                         const CLineList* lines = nullptr)
{
    const CTavelView::CellWindow window{x1 + picture.left, y1 + picture.top, picture.right - picture.left,
                                        picture.bottom - picture.top};
    DrawThroughCellWindow(view, bitmap, picture.width, picture.height, window, fill, [&] {
        if (part != EchoPart::kLines) {
            DrawFloatingDesignCells(view, copy, column, row, picture.key.orientation, picture.key.scale,
                                    part == EchoPart::kAll);
        } else {
            // As DrawFloatingDesignCells draws them, after every cell.
            if (lines)
                PreviewOrientedLines(lines, picture.key.orientation, picture.key.scale, column, row);
            DrawFloatingDesignOverlays(view, copy, column, row, picture.key.orientation, picture.key.scale);
        }
    });
}

// The pixels of a 32-bit bitmap of width x height, top row first, or
// (rows > 0) of that many rows from top; FALSE when they cannot be read.
BOOL ReadEchoPicturePixels(CBitmap& bitmap, int width, int height, std::vector<DWORD>* pixels, int top = 0,
                           int rows = 0)
{
    BITMAPINFO info = TopDownBitmapInfo(width, height);
    if (rows <= 0)
        rows = height;
    pixels->resize((std::size_t)width * (std::size_t)rows);
    return ::GetDIBits(nullptr, bitmap, (UINT)top, (UINT)rows, pixels->data(), &info, DIB_RGB_COLORS) == rows;
}

// Writes the rows of a picture's pixels (32 bits, or 1 bit padded to 16)
// into its bitmap of at least its size, a band at a time, so that no second
// picture-sized block of memory is taken: all height rows, or (count >= 0)
// count rows from row first, rows holding them.
BOOL WriteEchoPictureRows(CBitmap& bitmap, int width, int height, int bitCount, const void* rows, int first = 0,
                          int count = -1)
{
    if (count < 0)
        count = height - first;
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[2];
    } info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = width;
    info.header.biPlanes = 1;
    info.header.biBitCount = (WORD)bitCount;
    info.header.biCompression = BI_RGB;
    info.colours[1] = RGBQUAD{255, 255, 255, 0};
    // Our mask rows are padded to 16 bits, a device-independent bitmap's
    // to 32: a band of mask rows is repacked.
    const std::size_t ownStride = bitCount == 1 ? ((std::size_t)width + 15) / 16 * 2 : (std::size_t)width * 4;
    const std::size_t dibStride = bitCount == 1 ? ((std::size_t)width + 31) / 32 * 4 : (std::size_t)width * 4;
    constexpr int kBand = 16;
    std::vector<unsigned char> band;
    const auto* from = static_cast<const unsigned char*>(rows);
    for (int top = first; top < first + count; top += kBand) {
        const int lines = std::min(kBand, first + count - top);
        // Top-down: the band's rows count from the bitmap's top.
        info.header.biHeight = -height;
        const unsigned char* bits = from + (std::size_t)(top - first) * ownStride;
        if (dibStride != ownStride) {
            band.assign(dibStride * (std::size_t)lines, 0);
            for (int y = 0; y < lines; y++)
                std::memcpy(band.data() + (std::size_t)y * dibStride, bits + (std::size_t)y * ownStride, ownStride);
            bits = band.data();
        }
        if (::SetDIBits(nullptr, bitmap, (UINT)top, (UINT)lines, bits, reinterpret_cast<BITMAPINFO*>(&info),
                        DIB_RGB_COLORS) != lines)
            return FALSE;
    }
    return TRUE;
}

// Copies a row of a cell's pixels. Cells are a few pixels wide, so that a
// call of memcpy a row would cost more than the copy: blocks of four
// pixels are moved whole.
void CopyCellRow(DWORD* to, const DWORD* from, int count)
{
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        DWORD block[4];
        std::memcpy(block, from + x, sizeof block);
        std::memcpy(to + x, block, sizeof block);
    }
    for (; x < count; x++)
        to[x] = from[x];
}

// Sets a mask bit where the pictures over black and over white agree.
void MaskWhereAgreeing(const DWORD* overBlack, const DWORD* overWhite, int width, unsigned char* maskRow)
{
    // A block of pixels is compared into bytes of 0 or 1, a loop the
    // compiler runs on several pixels at once; eight bytes then make a mask
    // byte, the first the top bit, by one multiplication that moves byte i
    // to bit 7 - i of the top byte.
    constexpr int kBlock = 256;
    unsigned char same[kBlock];
    int x = 0;
    for (; x + 8 <= width; x += kBlock) {
        const int count = std::min(kBlock, (width - x) & ~7);
        for (int i = 0; i < count; i++)
            same[i] = ((overBlack[x + i] ^ overWhite[x + i]) & 0xffffffu) == 0 ? 1 : 0;
        for (int i = 0; i < count; i += 8) {
            std::uint64_t bytes;
            std::memcpy(&bytes, same + i, sizeof bytes);
            maskRow[(x + i) >> 3] |= (unsigned char)((bytes * 0x8040201008040201ull) >> 56);
        }
        if (count < kBlock) {
            x += count;
            break;
        }
    }
    for (; x < width; x++)
        if (((overBlack[x] ^ overWhite[x]) & 0xffffffu) == 0)
            maskRow[x >> 3] |= (unsigned char)(0x80 >> (x & 7));
}

// Draws one cell on its own, over black and over white, in the middle of a
// window of three by three cells, and reads the pixels back.
class EchoKindDrawer {
public:
    explicit EchoKindDrawer(CTavelView& view)
        : m_view(view), m_cellWidth(view.GetCellWidth()), m_cellHeight(view.GetCellHeight())
    {
    }
    ~EchoKindDrawer()
    {
        if (m_scratch.GetSafeHdc() && m_oldScratch)
            m_scratch.SelectObject(m_oldScratch);
    }
    EchoKindDrawer(const EchoKindDrawer&) = delete;
    EchoKindDrawer& operator=(const EchoKindDrawer&) = delete;

    BOOL Draw(int column, int row, const CCell& cell, std::vector<DWORD>* overBlack, std::vector<DWORD>* overWhite)
    {
        const int width = 3 * m_cellWidth, height = 3 * m_cellHeight;
        if (!m_scratch.GetSafeHdc()) {
            m_scratch.CreateCompatibleDC(nullptr);
            if (!m_overBlack.Attach(::CreateBitmap(width, height, 1, 32, nullptr)) ||
                !m_overWhite.Attach(::CreateBitmap(width, height, 1, 32, nullptr)))
                return FALSE;
        }
        DrawAlone(column, row, cell, m_overBlack, BLACKNESS);
        DrawAlone(column, row, cell, m_overWhite, WHITENESS);
        return ReadEchoPicturePixels(m_overBlack, width, height, overBlack) &&
                       ReadEchoPicturePixels(m_overWhite, width, height, overWhite)
                   ? TRUE
                   : FALSE;
    }

private:
    void DrawAlone(int column, int row, const CCell& cell, CBitmap& bitmap, DWORD fill)
    {
        CBitmap* old = m_scratch.SelectObject(&bitmap);
        if (!m_oldScratch)
            m_oldScratch = old;
        const int width = 3 * m_cellWidth, height = 3 * m_cellHeight;
        m_scratch.PatBlt(0, 0, width, height, fill);
        const CTavelView::CellWindow previous = m_view.ExchangeCellWindow({column - 1, row - 1, 3, 3});
        CTavelView::CellSink* sink = m_view.ExchangeCellSink(nullptr);
        const HDC outer = BeginDrawing(m_scratch.GetSafeHdc());
        short clip[4] = {0, 0, (short)width, (short)height}, previousClip[4] = {0, 0, 0, 0};
        const BOOL clipped = SetClipRect(clip, previousClip);
        m_view.DrawCell(column, row, &cell, FALSE, FALSE);
        SetClipRect(clipped ? previousClip : nullptr, nullptr);
        EndDrawing(outer, FALSE);
        m_view.ExchangeCellSink(sink);
        m_view.ExchangeCellWindow(previous);
    }

    CTavelView& m_view;
    const int m_cellWidth, m_cellHeight;
    CDC m_scratch;
    CBitmap m_overBlack, m_overWhite;
    CBitmap* m_oldScratch = nullptr;
};

// Gathers the copy's cells as the view hands them over and stamps them
// into the picture's bitmaps and mask, drawing each kind of cell once: a
// chart's cells are mostly alike. A cell is drawn on its own over black
// and over white, in the middle of a window of three by three cells;
// it may be stamped only when it left every pixel outside its own cell
// as it was, so that no drawing order among cells can matter. Any other
// cell, or a part-stitch record, gives the gathering up.
class EchoCellStamps final : public CTavelView::CellSink {
public:
    // The picture is width x height pixels, its mask bits in maskBits;
    // cellKinds is room for the kinds of its cells; samples receives each
    // kind as drawn.
    EchoCellStamps(CTavelView& view, int width, int height, std::vector<unsigned char>* maskBits,
                   std::vector<std::uint32_t>* cellKinds, std::vector<EchoPicture::KindSample>* samples)
        : m_view(view), m_cellWidth(view.GetCellWidth()), m_cellHeight(view.GetCellHeight()), m_width(width),
          m_height(height), m_columns(width / m_cellWidth), m_stride(((std::size_t)width + 15) / 16 * 2),
          m_maskBits(*maskBits), m_cellKinds(*cellKinds), m_samples(*samples), m_drawer(view)
    {
        m_cellKinds.assign((std::size_t)m_columns * (std::size_t)(height / m_cellHeight), 0);
        m_maskBits.assign(m_stride * (std::size_t)height, 0);
        m_samples.clear();
    }
    EchoCellStamps(const EchoCellStamps&) = delete;
    EchoCellStamps& operator=(const EchoCellStamps&) = delete;

    void TakeCell(int column, int row, const CCell& cell) override { TakeCellRun(column, row, 1, cell); }

    // The run's kind noted for each of its cells: the pixels are stamped
    // once all are gathered, a band of rows at a time.
    void TakeCellRun(int column, int row, int count, const CCell& cell) override
    {
        if (m_gaveUp)
            return;
        std::uint32_t bits;
        static_assert(sizeof(CCell) == sizeof bits, "a cell is its four quarter bytes");
        std::memcpy(&bits, &cell, sizeof bits);
        int kind = m_lastKind;
        if (bits != m_lastBits || kind < 0) {
            auto found = m_kinds.find(bits);
            if (found != m_kinds.end()) {
                kind = found->second;
            } else {
                kind = DrawKind(column, row, cell);
                m_kinds.emplace(bits, kind);
            }
            m_lastBits = bits;
            m_lastKind = kind;
        }
        const int x0 = m_view.CellToPixelX(column), y0 = m_view.CellToPixelY(row);
        if (kind < 0 || count < 1 || x0 < 0 || y0 < 0 || x0 + (long long)count * m_cellWidth > m_width ||
            y0 + m_cellHeight > m_height || x0 % m_cellWidth != 0 || y0 % m_cellHeight != 0) {
            m_gaveUp = TRUE;
            return;
        }
        const std::size_t at =
            (std::size_t)(y0 / m_cellHeight) * (std::size_t)m_columns + (std::size_t)(x0 / m_cellWidth);
        std::fill_n(m_cellKinds.begin() + (std::ptrdiff_t)at, count, (std::uint32_t)kind + 1);
    }
    void TakeCellObject(int, int, const CStitchCell&) override { m_gaveUp = TRUE; }

    // Stamps the gathered cells into the colours (the picture over black)
    // and, when given, into the picture over white, a band of rows at a
    // time through band buffers that stay in the cache, and sets their
    // drawn pixels in the mask. Where no cell was gathered the colours are
    // black and the picture over white white, as lines are drawn over
    // both; the mask keeps the screen there.
    BOOL Stamp(CBitmap& colours, CBitmap* overWhite, std::vector<DWORD>* blackBand, std::vector<DWORD>* whiteBand)
    {
        if (m_gaveUp)
            return FALSE;
        const int bandCells = std::max(1, kBandPixels / m_cellHeight), rows = m_height / m_cellHeight;
        blackBand->resize((std::size_t)m_width * (std::size_t)(bandCells * m_cellHeight));
        if (overWhite)
            whiteBand->resize(blackBand->size());
        // Rows of a chart often repeat the row above: a row of cells of the
        // same kinds as the one before takes its pixels and mask whole,
        // from the band, where the row before is still held (a new band
        // starts at the other end of the buffer from the last row of the
        // band before, or at that row itself).
        const std::size_t rowPixels = (std::size_t)m_cellHeight * (std::size_t)m_width;
        const std::size_t maskRows = (std::size_t)m_cellHeight * m_stride;
        const DWORD *previousBlack = nullptr, *previousWhite = nullptr;
        for (int first = 0; first < rows; first += bandCells) {
            const int cellRows = std::min(bandCells, rows - first);
            for (int r = 0; r < cellRows; r++) {
                const int row = first + r;
                DWORD* black = blackBand->data() + (std::size_t)r * rowPixels;
                DWORD* white = overWhite ? whiteBand->data() + (std::size_t)r * rowPixels : nullptr;
                const std::uint32_t* kinds = m_cellKinds.data() + (std::size_t)row * (std::size_t)m_columns;
                if (previousBlack &&
                    std::memcmp(kinds, kinds - m_columns, (std::size_t)m_columns * sizeof *kinds) == 0) {
                    if (previousBlack != black)
                        std::memcpy(black, previousBlack, rowPixels * sizeof(DWORD));
                    if (white && previousWhite != white)
                        std::memcpy(white, previousWhite, rowPixels * sizeof(DWORD));
                    unsigned char* mask = m_maskBits.data() + (std::size_t)row * maskRows;
                    std::memcpy(mask, mask - maskRows, maskRows);
                } else {
                    StampCellRow(row, black, white);
                }
                previousBlack = black;
                previousWhite = white;
            }
            const int top = first * m_cellHeight, lines = cellRows * m_cellHeight;
            if (!WriteEchoPictureRows(colours, m_width, m_height, 32, blackBand->data(), top, lines) ||
                (overWhite && !WriteEchoPictureRows(*overWhite, m_width, m_height, 32, whiteBand->data(), top, lines)))
                return FALSE;
        }
        return TRUE;
    }

private:
    // Cells up to this wide keep each row's mask as a pattern that lands
    // in at most four bytes wherever the cell starts.
    static constexpr int kPatternPixels = 25;
    // The rows of a band of cells that are stamped before it is written.
    static constexpr int kBandPixels = 16;
    struct Kind {
        std::vector<DWORD> colours;  // over black
        std::vector<DWORD> overWhite;
        std::vector<unsigned char> drawn;
        std::vector<std::uint32_t> rowBits;  // a row's drawn pixels from the top bit down
    };

    // The cell's pixels and which of them it draws, as a new kind; -1 when
    // it cannot be stamped.
    int DrawKind(int column, int row, const CCell& cell)
    {
        const int width = 3 * m_cellWidth, height = 3 * m_cellHeight;
        if (!m_drawer.Draw(column, row, cell, &m_blackPixels, &m_whitePixels))
            return -1;
        Kind kind;
        kind.colours.resize((std::size_t)m_cellWidth * (std::size_t)m_cellHeight);
        kind.drawn.resize(kind.colours.size());
        kind.overWhite.resize(kind.colours.size());
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++) {
                const std::size_t i = (std::size_t)y * (std::size_t)width + (std::size_t)x;
                const DWORD black = m_blackPixels[i] & 0xffffffu, white = m_whitePixels[i] & 0xffffffu;
                const bool inside =
                    x >= m_cellWidth && x < 2 * m_cellWidth && y >= m_cellHeight && y < 2 * m_cellHeight;
                if (!inside) {
                    if (black != 0 || white != 0xffffffu)
                        return -1;
                    continue;
                }
                const std::size_t j =
                    (std::size_t)(y - m_cellHeight) * (std::size_t)m_cellWidth + (std::size_t)(x - m_cellWidth);
                kind.colours[j] = m_blackPixels[i];
                kind.overWhite[j] = m_whitePixels[i];
                kind.drawn[j] = black == white ? 1 : 0;
            }
        kind.rowBits.assign((std::size_t)m_cellHeight, 0);
        if (m_cellWidth <= kPatternPixels)
            for (int y = 0; y < m_cellHeight; y++)
                for (int x = 0; x < m_cellWidth; x++)
                    if (kind.drawn[(std::size_t)y * (std::size_t)m_cellWidth + (std::size_t)x])
                        kind.rowBits[(std::size_t)y] |= 0x80000000u >> x;
        m_kindPixels.push_back(std::move(kind));
        m_samples.push_back({column, row, cell, m_blackPixels, m_whitePixels});
        return (int)m_kindPixels.size() - 1;
    }

    // The picture's row of cells row into the band rows at black (and at
    // white, when given) and into the mask.
    void StampCellRow(int row, DWORD* black, DWORD* white)
    {
        const std::uint32_t* kinds = m_cellKinds.data() + (std::size_t)row * (std::size_t)m_columns;
        const std::size_t width = (std::size_t)m_width;
        for (int y = 0; y < m_cellHeight; y++) {
            DWORD* blackRow = black + (std::size_t)y * width;
            DWORD* whiteRow = white ? white + (std::size_t)y * width : nullptr;
            unsigned char* maskRow = m_maskBits.data() + (std::size_t)(row * m_cellHeight + y) * m_stride;
            const std::size_t from = (std::size_t)y * (std::size_t)m_cellWidth;
            // A run of one kind takes its kind's row once.
            for (int c = 0, end; c < m_columns; c = end) {
                const std::uint32_t kind = kinds[c];
                for (end = c + 1; end < m_columns && kinds[end] == kind;)
                    end++;
                const int x0 = c * m_cellWidth, x1 = end * m_cellWidth;
                if (kind == 0) {
                    std::fill(blackRow + x0, blackRow + x1, 0u);
                    if (whiteRow)
                        std::fill(whiteRow + x0, whiteRow + x1, 0xffffffu);
                    continue;
                }
                const Kind& k = m_kindPixels[kind - 1];
                const DWORD* blackPixels = k.colours.data() + from;
                const DWORD* whitePixels = k.overWhite.data() + from;
                const std::uint32_t rowBits = k.rowBits[(std::size_t)y];
                for (int x = x0; x < x1; x += m_cellWidth) {
                    CopyCellRow(blackRow + x, blackPixels, m_cellWidth);
                    if (whiteRow)
                        CopyCellRow(whiteRow + x, whitePixels, m_cellWidth);
                    unsigned char* mask = maskRow + (x >> 3);
                    const int shift = x & 7;
                    if (m_cellWidth <= kPatternPixels) {
                        // The row's mask bits from the first pixel down from
                        // the top bit, moved to the cell's place in its
                        // first byte.
                        const std::uint32_t pattern = rowBits >> shift;
                        for (int b = 0, bytes = (shift + m_cellWidth + 7) >> 3; b < bytes; b++)
                            mask[b] |= (unsigned char)(pattern >> (24 - 8 * b));
                    } else {
                        for (int i = 0; i < m_cellWidth; i++)
                            if (k.drawn[from + (std::size_t)i])
                                mask[(shift + i) >> 3] |= (unsigned char)(0x80 >> ((shift + i) & 7));
                    }
                }
            }
        }
    }

    CTavelView& m_view;
    const int m_cellWidth, m_cellHeight, m_width, m_height, m_columns;
    const std::size_t m_stride;
    std::vector<unsigned char>& m_maskBits;
    // The kind of each cell of the picture, row by row, counted from 1; 0
    // where no cell was gathered.
    std::vector<std::uint32_t>& m_cellKinds;
    std::unordered_map<std::uint32_t, int> m_kinds;
    // Neighbouring cells are mostly alike: the last kind found.
    std::uint32_t m_lastBits = 0;
    int m_lastKind = -1;
    std::vector<Kind> m_kindPixels;
    std::vector<EchoPicture::KindSample>& m_samples;
    EchoKindDrawer m_drawer;
    std::vector<DWORD> m_blackPixels, m_whitePixels;
    BOOL m_gaveUp = FALSE;
};

// The copy's cells stamped into the picture's colours and mask (and, for a
// copy with lines, into its picture over white), when the style draws each
// cell alike wherever it lies (the thread style twists its threads at
// random). The cells are gathered by drawing the copy's cells into the
// picture's colour bitmap, where nothing lands: its lines are drawn later,
// over the stamped cells.
BOOL StampEchoCells(EchoPicture& picture, CTavelView& view, CDesign& copy, int x1, int y1, int column, int row,
                    BOOL lines)
{
    if (view.GetDisplayType() == 0 || view.GetCellWidth() < 1 || view.GetCellHeight() < 1)
        return FALSE;
    EchoCellStamps stamps(view, picture.width, picture.height, &picture.maskBits, &picture.cellKinds, &picture.kinds);
    CTavelView::CellSink* sink = view.ExchangeCellSink(&stamps);
    DrawCopyIntoPicture(view, copy, picture, x1, y1, column, row, &picture.colours, 0, EchoPart::kCells);
    view.ExchangeCellSink(sink);
    return stamps.Stamp(picture.colours, lines ? &picture.overWhite : nullptr, &picture.blackBand,
                        &picture.whiteBand);
}

BOOL MakeEchoMask(EchoPicture& picture);

// The copy's own cells, hashed (FNV-1a over their bytes, eight at a time,
// in four interleaved lanes so that the multiplications overlap, then the
// lanes and the size); 0 for a copy with items, whose cells are not only
// its own.
std::uint64_t CopyCellsFingerprint(CDesign& copy)
{
    const CCell* cells = copy.GetGridCells();
    if (!cells || copy.GetObjectCount() > 0)
        return 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(cells);
    const std::size_t size = (std::size_t)copy.GetWidth() * (std::size_t)copy.GetHeight() * sizeof(CCell);
    constexpr std::uint64_t kPrime = 1099511628211ull;
    std::uint64_t lanes[4] = {14695981039346656037ull, 14695981039346656037ull ^ 1, 14695981039346656037ull ^ 2,
                              14695981039346656037ull ^ 3};
    std::size_t i = 0;
    for (; i + 32 <= size; i += 32)
        for (int lane = 0; lane < 4; lane++) {
            std::uint64_t word;
            std::memcpy(&word, bytes + i + 8 * lane, sizeof word);
            lanes[lane] = (lanes[lane] ^ word) * kPrime;
        }
    std::uint64_t hash = lanes[0];
    for (int lane = 1; lane < 4; lane++)
        hash = (hash ^ lanes[lane]) * kPrime;
    for (; i < size; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + i, std::min<std::size_t>(8, size - i));
        hash = (hash ^ word) * kPrime;
    }
    return hash ^ size;
}

// The copy's lines (as drawn, items' lines included), hashed (FNV-1a over
// every field of every line).
std::uint64_t CopyLinesFingerprint(const CLineList* lines)
{
    std::uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](int high, int low) {
        hash = (hash ^ ((std::uint64_t)(std::uint32_t)high << 32 | (std::uint32_t)low)) * 1099511628211ull;
    };
    const int count = lines ? lines->GetCount() : 0;
    CLineSegment line;
    for (int i = 0; i < count; i++) {
        lines->GetAt(line, i);
        const CIntPoint start = line.GetStartFixed(), end = line.GetEndFixed();
        mix(start.x, start.y);
        mix(end.x, end.y);
        mix(line.GetColourWord(), line.GetWidth());
        mix(line.GetLayer(), line.GetStyle());
    }
    mix(count, 0);
    return hash;
}

// Lines of one kind draw alike wherever they lie: the same colour, width,
// layer and style, and both knots, both pulled in at their ends, or
// neither.
struct EchoLineKind {
    int colour, width, layer, style, length;
    explicit EchoLineKind(const CLineSegment& line)
        : colour(line.GetColourWord()), width(line.GetWidth()), layer(line.GetLayer()), style(line.GetStyle())
    {
        const CIntPoint s = line.GetStartFixed(), e = line.GetEndFixed();
        length = s == e ? 0 : std::hypot((double)e.x - s.x, (double)e.y - s.y) > 0.75 * 256 ? 2 : 1;
    }
    bool operator==(const EchoLineKind&) const = default;
};

// Draws one line of the copy on its own, placed where the picture placed
// the copy, over black and over white in a window of cells around its
// ends, and reads the pixels back; FALSE when the window would be large.
BOOL DrawEchoLineAlone(CTavelView& view, const EchoPicture& picture, const CLineSegment& line,
                       std::vector<DWORD>* overBlack, std::vector<DWORD>* overWhite)
{
    CDoublePoint a, b;
    TransformOrientedLine(2 * picture.placedColumn, 2 * picture.placedRow, picture.key.orientation,
                          picture.key.scale, line.GetStart(), line.GetEnd(), &a, &b);
    const double left = std::floor(std::min(a.x, b.x)), top = std::floor(std::min(a.y, b.y));
    const double right = std::floor(std::max(a.x, b.x)), bottom = std::floor(std::max(a.y, b.y));
    if (!(left > -1e6 && top > -1e6 && right < 1e6 && bottom < 1e6))
        return FALSE;
    const CTavelView::CellWindow window{(int)left - kEchoLineMargin, (int)top - kEchoLineMargin,
                                        (int)(right - left) + 1 + 2 * kEchoLineMargin,
                                        (int)(bottom - top) + 1 + 2 * kEchoLineMargin};
    const long long width = (long long)window.columns * picture.key.cellWidth,
                    height = (long long)window.rows * picture.key.cellHeight;
    if (width < 1 || height < 1 || width * height > kMaxEchoLineSamplePixels)
        return FALSE;
    CBitmap black, white;
    if (!black.Attach(::CreateBitmap((int)width, (int)height, 1, 32, nullptr)) ||
        !white.Attach(::CreateBitmap((int)width, (int)height, 1, 32, nullptr)))
        return FALSE;
    CLineList alone;
    alone.Add(line);
    auto draw = [&] {
        PreviewOrientedLines(&alone, picture.key.orientation, picture.key.scale, picture.placedColumn,
                             picture.placedRow);
    };
    DrawThroughCellWindow(view, &black, (int)width, (int)height, window, BLACKNESS, draw);
    DrawThroughCellWindow(view, &white, (int)width, (int)height, window, WHITENESS, draw);
    return ReadEchoPicturePixels(black, (int)width, (int)height, overBlack) &&
                   ReadEchoPicturePixels(white, (int)width, (int)height, overWhite)
               ? TRUE
               : FALSE;
}

// The copy's lines (as CopyLines gives them, null for a copy without
// lines) hashed and one line of each kind drawn on its own into the
// picture; FALSE when they come in too many kinds to sample.
BOOL SampleEchoLines(EchoPicture& picture, CTavelView& view, const CLineList* lines)
{
    picture.lineKinds.clear();
    picture.copyLines = CopyLinesFingerprint(lines);
    std::vector<EchoLineKind> kinds;
    CLineSegment line;
    for (int i = 0, count = lines ? lines->GetCount() : 0; i < count; i++) {
        lines->GetAt(line, i);
        const EchoLineKind kind(line);
        if (std::find(kinds.begin(), kinds.end(), kind) != kinds.end())
            continue;
        if (kinds.size() == kMaxEchoLineKinds)
            return FALSE;
        kinds.push_back(kind);
        EchoPicture::LineSample sample;
        sample.line = line;
        if (!DrawEchoLineAlone(view, picture, line, &sample.overBlack, &sample.overWhite))
            return FALSE;
        picture.lineKinds.push_back(std::move(sample));
    }
    return TRUE;
}

// A paint may change how cells and lines are drawn (a colour, a symbol, a
// setting): a stamped picture is kept after one when the copy's cells and
// lines are the same and every kind of cell and of line still draws as it
// did, which costs a drawing per kind instead of the whole picture.
BOOL KindsStillDrawTheSame(EchoPicture& picture, CTavelView& view, CDesign& copy)
{
    if (!picture.stamped || copy.MayHoldStitchCells())
        return FALSE;
    copy.AdoptActivePalette();
    const std::uint64_t cells = CopyCellsFingerprint(copy);
    if (cells == 0 || cells != picture.copyCells)
        return FALSE;
    std::unique_ptr<CLineList> lines(copy.GetLineCount() > 0 ? copy.CopyLines(FALSE) : nullptr);
    if (CopyLinesFingerprint(lines.get()) != picture.copyLines)
        return FALSE;
    EchoKindDrawer drawer(view);
    std::vector<DWORD> overBlack, overWhite;
    for (const EchoPicture::KindSample& kind : picture.kinds)
        if (!drawer.Draw(kind.column, kind.row, kind.cell, &overBlack, &overWhite) || overBlack != kind.overBlack ||
            overWhite != kind.overWhite)
            return FALSE;
    for (const EchoPicture::LineSample& kind : picture.lineKinds)
        if (!DrawEchoLineAlone(view, picture, kind.line, &overBlack, &overWhite) || overBlack != kind.overBlack ||
            overWhite != kind.overWhite)
            return FALSE;
    return TRUE;
}

// The picture of the cells [left, right) x [top, bottom) of the placed
// copy, and its mask: stamped cell by cell where the copy allows (see
// EchoCellStamps), else drawn over black and over white, the pixels that
// come out the same being the copy's. A picture of the same size is drawn
// into the bitmaps it already has.
BOOL DrawEchoPicture(EchoPicture& picture, CTavelView& view, CDesign& copy, const EchoPictureKey& key, int x1,
                     int y1, int column, int row, const CRect& cells)
{
    const int width = cells.Width() * key.cellWidth, height = cells.Height() * key.cellHeight;
    if (picture.oldBitmap) {
        picture.dc.SelectObject(picture.oldBitmap);
        picture.oldBitmap = nullptr;
    }
    picture.width = width;
    picture.height = height;
    picture.key = key;
    picture.left = cells.left;
    picture.top = cells.top;
    picture.right = cells.right;
    picture.bottom = cells.bottom;
    picture.placedColumn = column;
    picture.placedRow = row;
    copy.AdoptActivePalette();
    picture.stamped = FALSE;
    // The copy's lines, copied once for all their drawings.
    const std::unique_ptr<CLineList> lines(copy.GetLineCount() > 0 ? copy.CopyLines(FALSE) : nullptr);
    // Specialty stitches, line objects and annotations are drawn over the
    // cells as the lines are.
    const bool overDrawn = lines || copy.CChart::GetSpecialtyStitchCount() > 0 ||
                           copy.CChart::GetLineObjectCount() > 0 || copy.GetAnnotations().HasAny();
    if (!picture.colourBitmap.Fit(width, height) || (overDrawn && !picture.whiteBitmap.Fit(width, height)))
        return FALSE;
    const BOOL stamped = StampEchoCells(picture, view, copy, x1, y1, column, row, overDrawn ? TRUE : FALSE);
    if (stamped) {
        if (!overDrawn) {
            picture.stamped = SampleEchoLines(picture, view, nullptr);
            picture.copyCells = CopyCellsFingerprint(copy);
            return MakeEchoMask(picture);
        }
        // The lines over the stamped cells, as they are drawn after them.
        DrawCopyIntoPicture(view, copy, picture, x1, y1, column, row, &picture.colours, 0, EchoPart::kLines,
                            lines.get());
        DrawCopyIntoPicture(view, copy, picture, x1, y1, column, row, &picture.overWhite, 0, EchoPart::kLines,
                            lines.get());
    } else {
        if (!picture.whiteBitmap.Fit(width, height))
            return FALSE;
        DrawCopyIntoPicture(view, copy, picture, x1, y1, column, row, &picture.colours, BLACKNESS);
        DrawCopyIntoPicture(view, copy, picture, x1, y1, column, row, &picture.overWhite, WHITENESS);
    }
    // The mask's rows of one bit a pixel, each padded to 16 bits: set where
    // both drawings agree. They are read back a band of rows at a time,
    // which stays in the cache while it is compared.
    const std::size_t stride = ((std::size_t)width + 15) / 16 * 2;
    picture.maskBits.assign(stride * (std::size_t)height, 0);
    constexpr int kBand = 16;
    const EchoPicture::Sized &black = picture.colourBitmap, &white = picture.whiteBitmap;
    for (int top = 0; top < height; top += kBand) {
        const int rows = std::min(kBand, height - top);
        if (!ReadEchoPicturePixels(black.bitmap, black.width, black.height, &picture.blackBand, top, rows) ||
            !ReadEchoPicturePixels(white.bitmap, white.width, white.height, &picture.whiteBand, top, rows))
            return FALSE;
        for (int y = 0; y < rows; y++)
            MaskWhereAgreeing(picture.blackBand.data() + (std::size_t)y * (std::size_t)black.width,
                              picture.whiteBand.data() + (std::size_t)y * (std::size_t)white.width, width,
                              picture.maskBits.data() + (std::size_t)(top + y) * stride);
    }
    if (stamped) {
        picture.stamped = SampleEchoLines(picture, view, lines.get());
        picture.copyCells = CopyCellsFingerprint(copy);
    }
    return MakeEchoMask(picture);
}

// The mask bitmap of the picture's mask bits, and the picture's colours
// selected for the copies.
BOOL MakeEchoMask(EchoPicture& picture)
{
    if (!picture.maskBitmap.Fit(picture.width, picture.height) ||
        !WriteEchoPictureRows(picture.mask, picture.width, picture.height, 1, picture.maskBits.data()))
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
    const bool covers = picture && picture->valid && needed.left >= picture->left && needed.top >= picture->top &&
                        needed.right <= picture->right && needed.bottom <= picture->bottom;
    if (covers && !(picture->key == key)) {
        EchoPictureKey painted = picture->key;
        painted.screenDiscards = key.screenDiscards;
        if (painted == key && KindsStillDrawTheSame(*picture, *view, *copy))
            picture->key = key;
    }
    if (!covers || !(picture->key == key)) {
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
