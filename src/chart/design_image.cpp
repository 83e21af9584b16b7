#include "chart/design_image.h"

#include "chart/cell.h"
#include "chart/design.h"
#include "chart/line_steps.h"
#include "document/tavel_doc.h"
#include "foundation/memory.h"
#include "lines/line_object.h"
#include "lines/line_segment.h"
#include "palette/palette_colour.h"
#include "stitches/placed_stitch.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kMaxPictureSide = 400;
constexpr int kImageLongStitchType = 0x40000;

// count pixels from p painted blue, green, red: eight pixels are three
// words.
void PaintPixelRun(BYTE* p, long long count, const BYTE bgr[3])
{
    BYTE eight[24];
    for (int k = 0; k < 24; k++)
        eight[k] = bgr[k % 3];
    for (; count >= 8; count -= 8, p += 24)
        std::memcpy(p, eight, sizeof eight);
    for (; count > 0; --count, p += 3) {
        p[0] = bgr[0];
        p[1] = bgr[1];
        p[2] = bgr[2];
    }
}

// A pixel painted with a looked-up colour's blue, green and red.
inline void PutPictureColour(BYTE* p, std::uint32_t entry)
{
    p[0] = (BYTE)entry;
    p[1] = (BYTE)(entry >> 8);
    p[2] = (BYTE)(entry >> 16);
}

// A cell row's colour on one pixel of a pixel row (upper, lower: whether
// the row's top and bottom halves fall on it), the row's cells from
// column x, at scale half cells a pixel: of the last cell with a quarter
// on the pixel that is not empty, the last such quarter; 0 when there is
// none. end is the pixel's last half cell across; hxFirst and hxLast the
// row's first and last half cells that are not empty.
inline int RowColourAt(const CCell* row, long long x, int scale, long long end, long long hxFirst, long long hxLast,
                       bool upper, bool lower)
{
    const long long high = std::min(hxLast, end);
    const std::uint32_t lastBits = CellBits(row[(high >> 1) - x]);
    const int colour = (int)(lastBits & 0xFF);
    if (colour && CellBitsUniform(lastBits))
        return colour;
    const long long low = std::max(hxFirst, end - scale + 1);
    for (long long X = high >> 1; X >= low >> 1; --X) {
        const CCell& cell = row[X - x];
        if (cell == CCell())
            continue;
        const bool left = 2 * X >= low, right = 2 * X + 1 <= high;
        int found = 0;
        if (lower)
            found = right && cell.GetBottomRight() ? cell.GetBottomRight() : (left ? cell.GetBottomLeft() : 0);
        if (upper && !found)
            found = right && cell.GetTopRight() ? cell.GetTopRight() : (left ? cell.GetTopLeft() : 0);
        if (found)
            return found;
    }
    return 0;
}

} // namespace

CDesignImage::CDesignImage()
{
    m_pixels = (BYTE*)MemAlloc(3);
    m_working = (BYTE*)MemAlloc(3);
}

CDesignImage::~CDesignImage()
{
    MemFree(m_pixels);
    MemFree(m_working);
}

void CDesignImage::Rebuild()
{
    CDesign* design = GetDesign();
    int width = design ? 2 * design->GetWidth() : 2;
    int height = design ? 2 * design->GetHeight() : 2;
    m_scale = 1;
    while (width / m_scale > kMaxPictureSide || height / m_scale > kMaxPictureSide)
        ++m_scale;
    int pictureWidth = (width + m_scale - 1) / m_scale;
    int pictureHeight = (height + m_scale - 1) / m_scale;
    pictureWidth = ((pictureWidth + 3) / 4) * 4;
    if (pictureWidth < 4)
        pictureWidth = 4;
    if (pictureHeight < 1)
        pictureHeight = 1;
    // Every pixel is painted below: a working picture of the size already
    // held is painted over rather than freed and taken zero-filled again.
    if (!m_working || pictureWidth != m_workingWidth || pictureHeight != m_workingHeight) {
        MemFree(m_working);
        m_working = (BYTE*)MemAlloc(pictureWidth * pictureHeight * 3);
        if (!m_working) {
            m_workingWidth = m_workingHeight = 0;
            return;
        }
    }
    m_workingWidth = pictureWidth;
    m_workingHeight = pictureHeight;
    int r = 255;
    int g = 255;
    int b = 255;
    if (design)
        design->GetSpecialColourRGB(-6, &r, &g, &b);
    BYTE* p = m_working;
    for (int i = 0; i < pictureWidth * pictureHeight; ++i, p += 3) {
        p[0] = (BYTE)b;
        p[1] = (BYTE)g;
        p[2] = (BYTE)r;
    }
    DrawFramingInto(pictureWidth, pictureHeight, r, g, b);
}

void CDesignImage::Commit()
{
    if (!m_working)
        return;
    size_t size = (size_t)m_workingWidth * (size_t)m_workingHeight * 3;
    // The published picture of the same size is copied over in place.
    if (m_pixels && m_width == m_workingWidth && m_height == m_workingHeight) {
        std::memcpy(m_pixels, m_working, size);
        return;
    }
    auto* copy = (BYTE*)MemAlloc((int)size);
    if (!copy)
        return;
    std::memcpy(copy, m_working, size);
    MemFree(m_pixels);
    m_pixels = copy;
    m_width = m_workingWidth;
    m_height = m_workingHeight;
}

BOOL CDesignImage::ColourBgr(int colour, BYTE bgr[3])
{
    CDesign* design = GetDesign();
    if (!design)
        return FALSE;
    // The overview shows the assigned colours, whatever the display chart.
    const COLORREF rgb = design->GetCurrentSchemeRgb(colour);
    bgr[0] = GetBValue(rgb);
    bgr[1] = GetGValue(rgb);
    bgr[2] = GetRValue(rgb);
    return TRUE;
}

void CDesignImage::PaintHalfCell(int hx, int hy, const BYTE bgr[3])
{
    if (!m_working || hx < 0 || hy < 0)
        return;
    int px = hx / m_scale;
    int py = hy / m_scale;
    if (px >= m_workingWidth || py >= m_workingHeight)
        return;
    BYTE* p = m_working + ((size_t)py * m_workingWidth + px) * 3;
    p[0] = bgr[0];
    p[1] = bgr[1];
    p[2] = bgr[2];
}

void CDesignImage::SetPixel(int hx, int hy, int colour)
{
    BYTE bgr[3];
    if (ColourBgr(colour, bgr))
        PaintHalfCell(hx, hy, bgr);
}

void CDesignImage::PaintWholeCells(int x0, int x1, int y, const BYTE bgr[3])
{
    if (!m_working || x1 < 0 || y < 0)
        return;
    x0 = std::max(x0, 0);
    // Cell x's two half cells across fall on pixels 2x / scale and
    // (2x + 1) / scale, one pixel or two; the same down.
    const int left = 2 * x0 / m_scale, right = std::min((2 * x1 + 1) / m_scale, m_workingWidth - 1);
    const int top = 2 * y / m_scale, bottom = std::min((2 * y + 1) / m_scale, m_workingHeight - 1);
    for (int row = top; row <= bottom; ++row) {
        BYTE* p = m_working + ((size_t)row * m_workingWidth + left) * 3;
        for (int column = left; column <= right; ++column, p += 3) {
            p[0] = bgr[0];
            p[1] = bgr[1];
            p[2] = bgr[2];
        }
    }
}

void CDesignImage::DrawCell(int x, int y, const CCell& cell)
{
    // An empty quarter leaves the background showing. Each colour is
    // looked up once: most cells are one colour throughout.
    const int colours[4] = {cell.GetTopLeft(), cell.GetTopRight(), cell.GetBottomLeft(), cell.GetBottomRight()};
    if (colours[0] && colours[0] == colours[1] && colours[0] == colours[2] && colours[0] == colours[3]) {
        BYTE bgr[3];
        if (ColourBgr(colours[0], bgr))
            PaintWholeCells(x, x, y, bgr);
        return;
    }
    int looked = 0;
    BYTE bgr[3] = {0, 0, 0};
    for (int q = 0; q < 4; ++q) {
        if (!colours[q])
            continue;
        if (colours[q] != looked) {
            if (!ColourBgr(colours[q], bgr))
                return;
            looked = colours[q];
        }
        PaintHalfCell(2 * x + (q & 1), 2 * y + (q >> 1), bgr);
    }
}

void CDesignImage::DrawCellRow(int x, int y, const CCell* cells, int count, CCellPictureColours* colours)
{
    DrawCellBlock(x, y, cells, 0, count, 1, colours);
}

std::uint32_t CDesignImage::PictureColour(std::uint32_t known[256], int colour)
{
    std::uint32_t& entry = known[colour];
    if (!entry) {
        BYTE bgr[3] = {0, 0, 0};
        ColourBgr(colour, bgr);
        entry = kPictureColourLooked | bgr[0] | (std::uint32_t)bgr[1] << 8 | (std::uint32_t)bgr[2] << 16;
    }
    return entry;
}

void CDesignImage::PaintRowPixels(BYTE* pixelRow, const CCell* row, long long x, long long pxFirst, long long pxLast,
                                  long long hxFirst, long long hxLast, bool upper, bool lower,
                                  std::uint32_t known[256], std::vector<long long>* gaps)
{
    // The last half cell of each pixel steps on by the scale.
    const int s = m_scale;
    BYTE* p = pixelRow + (size_t)pxFirst * 3;
    long long end = pxFirst * s + s - 1;
    for (long long px = pxFirst; px <= pxLast; ++px, end += s, p += 3) {
        const int colour = RowColourAt(row, x, s, end, hxFirst, hxLast, upper, lower);
        if (colour)
            PutPictureColour(p, PictureColour(known, colour));
        else if (gaps)
            gaps->push_back(px);
    }
}

void CDesignImage::DrawCellBlock(int x, int y, const CCell* cells, size_t stride, int count, int rows,
                                 CCellPictureColours* colours)
{
    if (count <= 0 || rows <= 0 || !GetDesign() || !m_working)
        return;
    // Rows above the picture paint nothing.
    if (y < 0) {
        if (rows <= -y)
            return;
        cells += (size_t)-y * stride;
        rows += y;
        y = 0;
    }
    // Drawn cell by cell, each quarter of a cell would paint the pixel its
    // half cell falls on, row by row, left to right and, within a cell,
    // top-left, top-right, bottom-left, bottom-right; a pixel takes many
    // half cells of a large design. Each pixel is painted once instead,
    // with the quarter that would have been painted last on it: of the
    // last cell row that shows anything there.
    const int first = x < 0 ? -x : 0;
    if (first >= count)
        return;
    // The colours cannot change while the rows are drawn: each is looked
    // up the first time a pixel shows it.
    CCellPictureColours rowColours;
    std::uint32_t* const known = (colours ? *colours : rowColours).bgr;
    auto lookUp = [&](int colour) { return PictureColour(known, colour); };
    const int s = m_scale;
    // A cell row's cells from its first to its last that is not empty; a
    // row of nothing but one cell of one colour throughout between them
    // leaves that colour on every pixel it reaches, whichever quarters fall
    // on each. The last rows looked at are kept: a row reaches one pixel
    // row or two, one after the other.
    struct Span {
        int row = -1;
        int first = 0, last = -1;
        bool oneColour = false;
    };
    Span kept[4];
    auto span = [&](int r) -> const Span& {
        // Rows alike are looked at once.
        if (!stride)
            r = 0;
        Span& slot = kept[r & 3];
        if (slot.row == r)
            return slot;
        const CCell* row = cells + (size_t)r * stride;
        slot.row = r;
        slot.first = FindCellChange(row, first, count, CCell());
        slot.last = count - 1;
        if (slot.first >= count)
            return slot;
        while (CellBits(row[slot.last]) == 0)
            slot.last--;
        const std::uint32_t bits = CellBits(row[slot.first]);
        slot.oneColour = CellBitsUniform(bits) &&
                         FindCellChange(row, slot.first + 1, slot.last + 1, row[slot.first]) == slot.last + 1;
        return slot;
    };
    // The pixels of the pixel row no later row has painted, while an
    // earlier row sharing it is still to come: that row looks at those
    // alone.
    std::vector<long long> gaps;
    const long long blockFirst = 2LL * (x + first) / s;
    const long long blockLast = std::min((2LL * x + 2LL * count - 1) / s, (long long)m_workingWidth - 1);
    const int pyLast = (int)std::min((2LL * (y + rows - 1) + 1) / s, (long long)m_workingHeight - 1);
    for (int py = 2 * y / s; py <= pyLast; ++py) {
        // The rows with a half row on this pixel row, the last first.
        const long long hLow = std::max((long long)py * s, 2LL * y);
        const long long hHigh = std::min((long long)py * s + s - 1, 2LL * (y + rows) - 1);
        const int rLow = (int)(hLow / 2 - y), rHigh = (int)(hHigh / 2 - y);
        BYTE* const pixelRow = m_working + (size_t)py * (size_t)m_workingWidth * 3;
        bool painted = false;
        for (int r = rHigh; r >= rLow; --r) {
            const Span& sp = span(r);
            if (sp.first >= count)
                continue;
            const CCell* row = cells + (size_t)r * stride;
            const long long cy = (long long)y + r;
            const bool upper = 2 * cy / s == py, lower = (2 * cy + 1) / s == py;
            const long long hxFirst = 2LL * x + 2LL * sp.first, hxLast = 2LL * x + 2LL * sp.last + 1;
            const long long pxFirst = hxFirst / s, pxLast = std::min(hxLast / s, (long long)m_workingWidth - 1);
            if (pxFirst > pxLast)
                continue;
            // The gaps are gathered only for a row still to come.
            const bool gather = r > rLow;
            if (painted) {
                // Only the pixels the later rows left.
                size_t left = 0;
                for (const long long px : gaps) {
                    const int colour = px < pxFirst || px > pxLast
                                           ? 0
                                           : RowColourAt(row, x, s, px * s + s - 1, hxFirst, hxLast, upper, lower);
                    if (colour)
                        PutPictureColour(pixelRow + (size_t)px * 3, lookUp(colour));
                    else
                        gaps[left++] = px;
                }
                gaps.resize(left);
                if (gaps.empty())
                    break;
                continue;
            }
            painted = true;
            if (gather) {
                gaps.clear();
                for (long long px = blockFirst; px < pxFirst; ++px)
                    gaps.push_back(px);
            }
            if (sp.oneColour) {
                const std::uint32_t entry = lookUp((int)(CellBits(row[sp.first]) & 0xFF));
                const BYTE bgr[3] = {(BYTE)entry, (BYTE)(entry >> 8), (BYTE)(entry >> 16)};
                PaintPixelRun(pixelRow + (size_t)pxFirst * 3, pxLast - pxFirst + 1, bgr);
            } else {
                PaintRowPixels(pixelRow, row, x, pxFirst, pxLast, hxFirst, hxLast, upper, lower, known,
                               gather ? &gaps : nullptr);
            }
            if (gather) {
                for (long long px = pxLast + 1; px <= blockLast; ++px)
                    gaps.push_back(px);
                if (gaps.empty())
                    break;
            }
        }
    }
}

void CDesignImage::DrawStitchCell(int x, int y, const CStitchCell& record)
{
    // Quarter parts come in reading order TL, TR, BL, BR.
    for (int q = 0; q < 4; ++q) {
        int colour = record.GetPart(q)->GetFirstColour();
        if (colour)
            SetPixel(2 * x + (q & 1), 2 * y + (q >> 1), colour);
    }
    struct Half {
        int part;
        int dx0, dy0, dx1, dy1;
    };
    static const Half halves[4] = {
        {CStitchCell::PART_TOP, 0, 0, 1, 0},
        {CStitchCell::PART_BOTTOM, 0, 1, 1, 1},
        {CStitchCell::PART_LEFT, 0, 0, 0, 1},
        {CStitchCell::PART_RIGHT, 1, 0, 1, 1},
    };
    for (const Half& half : halves) {
        int colour = record.GetPart(half.part)->GetFirstColour();
        if (!colour)
            continue;
        SetPixel(2 * x + half.dx0, 2 * y + half.dy0, colour);
        SetPixel(2 * x + half.dx1, 2 * y + half.dy1, colour);
    }
}

void CDesignImage::DrawLine(const CLineSegment& line)
{
    DrawLine(line, nullptr);
}

void CDesignImage::DrawLine(const CLineSegment& line, CCellPictureColours* colours)
{
    CShortPoint start = line.GetStartHalf();
    CShortPoint end = line.GetEndHalf();
    int x0 = start.x;
    int y0 = start.y;
    // Ends from a file may lie a whole coordinate range apart: the steps
    // multiply in 64 bits.
    long long dx = end.x - x0;
    long long dy = end.y - y0;
    int n = (int)std::max(std::llabs(dx), std::llabs(dy));
    int colour = line.GetColour();
    // The colour as blue, green, red, from colours when it was looked up
    // before; FALSE when the design has none.
    BYTE own[3];
    const BYTE* bgr = own;
    // A colour the design lacks is not kept: the line is left undrawn.
    auto lookUp = [&]() -> BOOL {
        if (!colours || colour < 0 || colour > 255)
            return ColourBgr(colour, own);
        std::uint32_t& entry = colours->bgr[colour];
        if (!entry) {
            if (!ColourBgr(colour, own))
                return FALSE;
            entry = kPictureColourLooked | own[0] | (std::uint32_t)own[1] << 8 | (std::uint32_t)own[2] << 16;
            return TRUE;
        }
        own[0] = (BYTE)entry;
        own[1] = (BYTE)(entry >> 8);
        own[2] = (BYTE)(entry >> 16);
        return TRUE;
    };
    if (n == 0) {
        if (lookUp())
            PaintHalfCell(x0, y0, bgr);
        return;
    }
    // Ends from a file may also lie far outside the picture: only the steps
    // that can reach it are walked (a half cell wider each way, as a step
    // of the long-stitch form paints the cell around it).
    const bool longStitch = GetDocument() && GetDocument()->GetDesignType() == kImageLongStitchType;
    long long fromX, toX, fromY, toY;
    // The coordinate moves one way only: with both ends in range every
    // step is.
    auto stepRange = [n](long long a, long long d, long long hi, long long& from, long long& to) {
        if (a >= -1 && a <= hi && a + d >= -1 && a + d <= hi) {
            from = 0;
            to = n;
            return true;
        }
        return LineStepRange(a, d, n, -1, hi, from, to);
    };
    if (!stepRange(x0, dx, (long long)m_workingWidth * m_scale, fromX, toX) ||
        !stepRange(y0, dy, (long long)m_workingHeight * m_scale, fromY, toY))
        return;
    const long long first = std::max(fromX, fromY);
    const long long last = std::min({toX, toY, (long long)(longStitch ? n - 1 : n)});
    if (longStitch) {
        CCell whole(colour);
        for (long long i = first; i <= last; ++i)
            DrawCell((int)((x0 + dx * i / n) / 2), (int)((y0 + dy * i / n) / 2), whole);
        return;
    }
    if (!lookUp() || !m_working || first > last)
        return;
    // The steps walked without a division each: as the ends lie at most n
    // apart, a step moves the half cell on each axis by 0 or 1 the same
    // way, |d| * j / n carried as a whole part and a remainder, and the
    // pixel with it (half cell = pixel * scale + rest, 0 <= rest < scale).
    const int scale = m_scale;
    struct Walk {
        long long size, rest, half, pixel;
        int part, toward;
    };
    auto begin = [&](long long origin, long long d) {
        Walk w{};
        w.size = std::llabs(d);
        w.toward = d < 0 ? -1 : 1;
        const long long whole = first ? w.size * first / n : 0;
        w.rest = first ? w.size * first % n : 0;
        w.half = origin + (d < 0 ? -whole : whole);
        w.pixel = w.half / scale;
        w.part = (int)(w.half % scale);
        if (w.part < 0) {
            w.part += scale;
            w.pixel--;
        }
        return w;
    };
    auto advance = [&](Walk& w) {
        w.rest += w.size;
        if (w.rest < n)
            return;
        w.rest -= n;
        if (w.toward > 0) {
            if (++w.part == scale) {
                w.part = 0;
                w.pixel++;
            }
        } else if (--w.part < 0) {
            w.part = scale - 1;
            w.pixel--;
        }
    };
    Walk x = begin(x0, dx), y = begin(y0, dy);
    const long long width = m_workingWidth, height = m_workingHeight;
    for (long long j = first;; ++j) {
        // Half cells left of or above the picture have negative pixels.
        if (x.pixel >= 0 && y.pixel >= 0 && x.pixel < width && y.pixel < height) {
            BYTE* p = m_working + ((size_t)y.pixel * (size_t)width + (size_t)x.pixel) * 3;
            p[0] = bgr[0];
            p[1] = bgr[1];
            p[2] = bgr[2];
        }
        if (j == last)
            break;
        advance(x);
        advance(y);
    }
}

void CDesignImage::DrawLineObject(const CLineObject& object)
{
    DrawCell(object.GetX(), object.GetY(), CCell(object.GetColour()));
}

// The four half cells of the stitch's cell take its colour.
void CDesignImage::DrawSpecialtyStitch(const CPlacedStitch& stitch)
{
    DrawCell(stitch.GetX(), stitch.GetY(), CCell(stitch.GetColour()));
}
