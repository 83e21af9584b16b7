#include "chart/cell_mask.h"

#include "chart/design.h"
#include "document/rle.h"
#include "document/tavel_doc.h"
#include "foundation/memory.h"
#include "foundation/streams.h"
#include "tools/orientation_transform.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace {

constexpr BYTE kInside = 3;

// Points for the caller to fill: a mask is as large as its design's grid
// and, like it, is written whole at once.
BYTE* NewMaskPoints(size_t count)
{
    auto* points = (BYTE*)MemAllocLarge(count, false);
    if (!points)
        ReportExhaustedMemory();
    return points;
}

} // namespace

CCellMask::CCellMask()
{
    RenumberPoints();
}

CCellMask::~CCellMask()
{
    FreePoints();
}

void CCellMask::RenumberPoints()
{
    static unsigned long long last = 0;
    m_pointsSerial = ++last;
}

void CCellMask::FreePoints()
{
    RenumberPoints();
    MemFreeLarge(m_points);
    m_points = nullptr;
}

int CCellMask::GetValue(int x, int y) const
{
    if (!m_points)
        return kInside;
    if (x < 0 || y < 0 || x >= m_columns || y >= m_rows)
        return m_outsideSet ? kInside : 0;
    return m_points[(size_t)y * (size_t)m_columns + (size_t)x];
}

void CCellMask::GetInsideRow(int y, int x, int count, BYTE* inside) const
{
    if (count <= 0)
        return;
    // Points off the buffer answer as GetValue does.
    const BYTE off = !m_points || m_outsideSet ? 1 : 0;
    if (!m_points || y < 0 || y >= m_rows) {
        std::memset(inside, off, (size_t)count);
        return;
    }
    const BYTE* row = m_points + (size_t)y * (size_t)m_columns;
    // The points before the row, on it, and after it.
    const int first = (int)std::clamp<long long>(-(long long)x, 0, count);
    const int last = (int)std::clamp<long long>((long long)m_columns - x, first, count);
    std::memset(inside, off, (size_t)first);
    for (int i = first; i < last; ++i)
        inside[i] = row[x + i] == kInside ? 1 : 0;
    if (last < count)
        std::memset(inside + last, off, (size_t)(count - last));
}

BOOL CCellMask::AllocateFull(bool fill)
{
    CDesign* design = GetDesign();
    if (!design)
        return FALSE;
    int columns = design->GetWidth() + 1;
    int rows = design->GetHeight() + 1;
    auto* points = NewMaskPoints((size_t)columns * (size_t)rows);
    if (!points)
        return FALSE;
    if (fill)
        std::memset(points, kInside, (size_t)columns * (size_t)rows);
    FreePoints();
    m_points = points;
    m_columns = columns;
    m_rows = rows;
    return TRUE;
}

void CCellMask::MarkDocumentChanged()
{
    if (CTavelDoc* document = GetDocument())
        document->SetChanged(TRUE);
}

void CCellMask::Set(int x, int y, BOOL inside)
{
    if (!m_points && !AllocateFull())
        return;
    if (x < 0 || y < 0 || x >= m_columns || y >= m_rows)
        return;
    m_points[(size_t)y * (size_t)m_columns + (size_t)x] = inside ? kInside : 0;
    RenumberPoints();
    MarkDocumentChanged();
}

void CCellMask::Allocate()
{
    FreePoints();
    m_columns = m_rows = 0;
    AllocateFull();
}

void CCellMask::FitToDesign(BOOL reset)
{
    if (!m_points)
        return;
    RenumberPoints();
    CDesign* design = GetDesign();
    if (design && m_columns == design->GetWidth() + 1 && m_rows != design->GetHeight() + 1) {
        // Rows added or taken away at the bottom: the block is resized in
        // place where it can be, the rows kept are not moved, and added
        // rows are inside.
        const int rows = design->GetHeight() + 1;
        auto* points = (BYTE*)MemResizeLarge(m_points, (size_t)m_columns * (size_t)m_rows, (size_t)m_columns * (size_t)rows);
        if (!points) {
            ReportExhaustedMemory();
            return;
        }
        if (rows > m_rows)
            std::memset(points + (size_t)m_rows * (size_t)m_columns, kInside, (size_t)(rows - m_rows) * (size_t)m_columns);
        m_points = points;
        m_rows = rows;
        MarkDocumentChanged();
    } else if (design && (m_columns != design->GetWidth() + 1 || m_rows != design->GetHeight() + 1)) {
        BYTE* old = m_points;
        int oldColumns = m_columns;
        int oldRows = m_rows;
        m_points = nullptr;
        // Reset, the new points are all inside; otherwise each is written
        // once, kept from the old ones or inside.
        if (!AllocateFull(reset != FALSE)) {
            m_points = old;
            return;
        }
        if (!reset) {
            const int columns = std::min(oldColumns, m_columns);
            const int rows = std::min(oldRows, m_rows);
            for (int j = 0; j < rows; ++j) {
                BYTE* row = m_points + (size_t)j * m_columns;
                std::memcpy(row, old + (size_t)j * oldColumns, (size_t)columns);
                std::memset(row + columns, kInside, (size_t)(m_columns - columns));
            }
            std::memset(m_points + (size_t)rows * m_columns, kInside, (size_t)(m_rows - rows) * (size_t)m_columns);
        }
        MemFreeLarge(old);
        MarkDocumentChanged();
        return;
    }
    if (reset)
        std::memset(m_points, kInside, (size_t)m_columns * (size_t)m_rows);
}

void CCellMask::MoveBands(const int bands[][6], int count)
{
    CDesign* design = GetDesign();
    if (!m_points || !design)
        return;
    const int columns = design->GetWidth() + 1, rows = design->GetHeight() + 1;
    auto* points = NewMaskPoints((size_t)columns * (size_t)rows);
    if (!points)
        return;
    std::memset(points, kInside, (size_t)columns * (size_t)rows);
    bool changed = columns != m_columns || rows != m_rows;
    for (int k = 0; k < count; k++) {
        const int* band = bands[k];
        if (band[2] < 1 || band[3] < 1)
            continue;
        // The band's points, both ends of its rows and columns; those off
        // the old points answer as GetValue does.
        const int width = std::min(band[2] + 1, columns - band[4]);
        for (int y = 0; y <= band[3] && band[5] + y < rows; y++) {
            const int sy = band[1] + y;
            const int direct = sy < m_rows ? std::clamp(m_columns - band[0], 0, width) : 0;
            const BYTE* from = direct > 0 ? m_points + (size_t)sy * (size_t)m_columns + (size_t)band[0] : nullptr;
            BYTE* to = points + (size_t)(band[5] + y) * (size_t)columns + (size_t)band[4];
            BYTE outside = 0;
            for (int x = 0; x < direct; x++) {
                to[x] = from[x] == kInside ? kInside : 0;
                outside |= (BYTE)(to[x] != kInside);
            }
            for (int x = direct; x < width; x++) {
                to[x] = GetValue(band[0] + x, sy) == kInside ? kInside : 0;
                outside |= (BYTE)(to[x] != kInside);
            }
            changed = changed || outside;
        }
    }
    FreePoints();
    m_points = points;
    m_columns = columns;
    m_rows = rows;
    if (changed)
        MarkDocumentChanged();
}

void CCellMask::Shift(int dx, int dy)
{
    if (!m_points)
        return;
    RenumberPoints();
    std::vector<BYTE> old(m_points, m_points + (size_t)m_columns * (size_t)m_rows);
    for (int j = 0; j < m_rows; ++j) {
        for (int i = 0; i < m_columns; ++i) {
            int sx = i - dx;
            int sy = j - dy;
            bool inOld = sx >= 0 && sy >= 0 && sx < m_columns && sy < m_rows;
            m_points[(size_t)j * m_columns + i] = inOld ? old[(size_t)sy * m_columns + sx] : kInside;
        }
    }
    m_outsideSet = 0;
    MarkDocumentChanged();
}

void CCellMask::SwapPoints(CCellMask& other)
{
    std::swap(m_points, other.m_points);
    std::swap(m_columns, other.m_columns);
    std::swap(m_rows, other.m_rows);
    RenumberPoints();
    other.RenumberPoints();
}

BOOL CCellMask::AllocateUnwritten()
{
    if (AllocateFull(false))
        return TRUE;
    FreePoints();
    m_columns = m_rows = 0;
    return FALSE;
}

void CCellMask::CopyTo(CCellMask* target) const
{
    if (target == this)
        return;
    target->FreePoints();
    target->m_columns = target->m_rows = 0;
    if (m_points) {
        size_t size = (size_t)m_columns * (size_t)m_rows;
        target->m_points = NewMaskPoints(size);
        if (target->m_points) {
            std::memcpy(target->m_points, m_points, size);
            target->m_columns = m_columns;
            target->m_rows = m_rows;
        }
    }
    target->m_outsideSet = m_outsideSet;
    target->m_originX = m_originX;
    target->m_originY = m_originY;
}

void CCellMask::CopyWindowFrom(const CCellMask& source, int left, int top)
{
    // Every point is written below: points of another size than the
    // design's are replaced by a block left unfilled.
    const CDesign* design = GetDesign();
    const bool fitted = m_points && design && m_columns == design->GetWidth() + 1 && m_rows == design->GetHeight() + 1;
    if (!fitted && !AllocateFull(false))
        return;
    RenumberPoints();
    for (int y = 0; y < m_rows; ++y) {
        BYTE* row = m_points + (size_t)y * (size_t)m_columns;
        const int sy = y + top;
        // The columns whose source points lie in the source's rows are
        // read straight from them; the rest as GetValue answers.
        int from = 0, to = 0;
        if (source.m_points && sy >= 0 && sy < source.m_rows) {
            from = std::clamp(-left, 0, m_columns);
            to = std::clamp(source.m_columns - left, from, m_columns);
            const BYTE* points = source.m_points + (size_t)sy * (size_t)source.m_columns;
            for (int x = from; x < to; ++x)
                row[x] = points[x + left] == kInside ? kInside : 0;
        }
        for (int x = 0; x < from; ++x)
            row[x] = source.GetValue(x + left, sy) == kInside ? kInside : 0;
        for (int x = to; x < m_columns; ++x)
            row[x] = source.GetValue(x + left, sy) == kInside ? kInside : 0;
    }
    MarkDocumentChanged();
}

namespace {

// The steps k of 0..count - 1 for which origin + k * step (step 1 or -1)
// lies in 0..limit - 1, as first and last; first > last when none does.
void ClipSteps(long long origin, int step, long long limit, long long count, long long* first, long long* last)
{
    *first = std::max(0LL, step > 0 ? -origin : origin - limit + 1);
    *last = std::min(count - 1, step > 0 ? limit - 1 - origin : origin);
}

// A target point takes the stamped value only where the two differ in
// being inside, so that a point outside either way keeps its own value.
inline BYTE MergedPoint(BYTE target, BYTE stamped, BYTE* differs)
{
    const bool differ = (target == kInside) != (stamped == kInside);
    *differs |= (BYTE)differ;
    return differ ? (stamped == kInside ? kInside : 0) : target;
}

// MergedPoint onto a point inside: what an unwritten point takes.
inline BYTE StampedPoint(BYTE stamped, BYTE* differs)
{
    const BYTE point = stamped == kInside ? kInside : 0;
    *differs |= (BYTE)(point != kInside);
    return point;
}

} // namespace

BOOL CCellMask::ApplyAlignedPoints(CCellMask& target, int columns, int rows, int scale, int ox, int oy, int stepIx,
                                   int stepIy, int stepJx, int stepJy, bool unwritten) const
{
    // Only turns and mirrors: each of i and j runs along one axis of the
    // target, a point at a time.
    const bool iAcross = (stepIx == 1 || stepIx == -1) && stepIy == 0 && stepJx == 0 && (stepJy == 1 || stepJy == -1);
    const bool iDown = stepIx == 0 && (stepIy == 1 || stepIy == -1) && (stepJx == 1 || stepJx == -1) && stepJy == 0;
    if (!iAcross && !iDown)
        return FALSE;
    const long long targetColumns = target.m_columns, targetRows = target.m_rows;
    // The points that land on the target form a rectangle of i and j; the
    // others change nothing.
    long long i0, i1, j0, j1;
    if (iAcross) {
        ClipSteps(ox, stepIx, targetColumns, columns, &i0, &i1);
        ClipSteps(oy, stepJy, targetRows, rows, &j0, &j1);
    } else {
        ClipSteps(oy, stepIy, targetRows, columns, &i0, &i1);
        ClipSteps(ox, stepJx, targetColumns, rows, &j0, &j1);
    }
    if (i0 > i1 || j0 > j1) {
        if (unwritten)
            std::memset(target.m_points, kInside, (size_t)(targetColumns * targetRows));
        return TRUE;
    }
    if (unwritten) {
        // The points the stamp reaches form a rectangle of the target, each
        // written once below; those around it are made inside.
        const long long xa = ox + i0 * stepIx + j0 * stepJx, xb = ox + i1 * stepIx + j1 * stepJx;
        const long long ya = oy + i0 * stepIy + j0 * stepJy, yb = oy + i1 * stepIy + j1 * stepJy;
        const long long left = std::min(xa, xb), right = std::max(xa, xb);
        const long long top = std::min(ya, yb), bottom = std::max(ya, yb);
        for (long long y = 0; y < targetRows; y++) {
            BYTE* row = target.m_points + (size_t)(y * targetColumns);
            if (y < top || y > bottom) {
                std::memset(row, kInside, (size_t)targetColumns);
                continue;
            }
            std::memset(row, kInside, (size_t)left);
            std::memset(row + right + 1, kInside, (size_t)(targetColumns - right - 1));
        }
    }
    const long long stepI = stepIx + stepIy * targetColumns, stepJ = stepJx + stepJy * targetColumns;
    const long long origin = (long long)oy * targetColumns + ox;
    const int n = scale < 0 ? -scale : 1;
    auto sourceIndex = [&](long long k) { return scale > 0 ? k / scale : k * n; };
    // Scaled, each point of a row reads the source point of its column.
    std::vector<int> sourceColumn;
    if (scale != 1) {
        sourceColumn.resize((size_t)(i1 - i0 + 1));
        for (long long i = i0; i <= i1; i++)
            sourceColumn[(size_t)(i - i0)] = (int)sourceIndex(i);
    }
    BYTE differs = 0;
    BYTE* points = target.m_points;
    if (stepI == 1) {
        // Unturned: each row of the stamp is a run of the target's row,
        // merged as one; an enlarged source row is spread once for all
        // the rows it makes, each point as the stamp writes it, so that
        // onto unwritten points those rows are copies of it.
        std::vector<BYTE> spread;
        long long spreadFrom = -1;
        BYTE spreadDiffers = 0;
        const size_t count = (size_t)(i1 - i0 + 1);
        for (long long j = j0; j <= j1; j++) {
            const BYTE* source = m_points + (size_t)sourceIndex(j) * (size_t)m_columns;
            if (scale != 1) {
                if (sourceIndex(j) != spreadFrom) {
                    spread.resize(count);
                    if (scale > 1) {
                        // Each source point fills a block of scale points,
                        // the first block cut where i0 falls inside it and
                        // the last where the run ends.
                        const size_t step = (size_t)scale;
                        auto value = [&](long long s) { return source[s] == kInside ? kInside : 0; };
                        long long s = i0 / scale;
                        size_t k = std::min(count, (size_t)(scale - i0 % scale));
                        std::memset(spread.data(), value(s++), k);
                        if (step == 2) {
                            for (; k + 2 <= count; k += 2, s++) {
                                const std::uint16_t two = (std::uint16_t)(value(s) * 0x0101);
                                std::memcpy(spread.data() + k, &two, 2);
                            }
                        } else {
                            for (; k + step <= count; k += step, s++)
                                std::fill_n(spread.data() + k, step, value(s));
                        }
                        if (k < count)
                            std::fill(spread.data() + k, spread.data() + count, value(s));
                    } else {
                        for (size_t k = 0; k < count; k++)
                            spread[k] = source[sourceColumn[k]] == kInside ? kInside : 0;
                    }
                    spreadDiffers = 0;
                    for (size_t k = 0; k < count; k++)
                        spreadDiffers |= (BYTE)(spread[k] != kInside);
                    spreadFrom = sourceIndex(j);
                }
                source = spread.data();
            } else {
                source += i0;
            }
            BYTE* run = points + (origin + i0 + j * stepJ);
            if (unwritten && scale != 1) {
                std::memcpy(run, source, count);
                differs |= spreadDiffers;
            } else if (unwritten) {
                for (size_t k = 0; k < count; k++)
                    run[k] = StampedPoint(source[k], &differs);
            } else {
                for (size_t k = 0; k < count; k++)
                    run[k] = MergedPoint(run[k], source[k], &differs);
            }
        }
    } else {
        // Turned or mirrored: in square tiles, so that the target's lines
        // a tile writes stay in the cache while it is written.
        constexpr long long kTile = 64;
        for (long long jt = j0; jt <= j1; jt += kTile) {
            const long long jEnd = std::min(j1, jt + kTile - 1);
            for (long long it = i0; it <= i1; it += kTile) {
                const long long iEnd = std::min(i1, it + kTile - 1);
                for (long long j = jt; j <= jEnd; j++) {
                    const BYTE* source = m_points + (size_t)sourceIndex(j) * (size_t)m_columns;
                    BYTE* row = points + (origin + j * stepJ);
                    for (long long i = it; i <= iEnd; i++) {
                        BYTE* point = row + i * stepI;
                        const BYTE stamped = scale == 1 ? source[i] : source[sourceColumn[(size_t)(i - i0)]];
                        *point = unwritten ? StampedPoint(stamped, &differs) : MergedPoint(*point, stamped, &differs);
                    }
                }
            }
        }
    }
    if (differs)
        target.MarkDocumentChanged();
    return TRUE;
}

void CCellMask::ApplyTo(CCellMask* target, const COrientationTransform& transform, int scale,
                        void (*redrawCell)(int x, int y), bool unwritten) const
{
    if (!target)
        return;
    target->RenumberPoints();
    // Unwritten points are made inside before any stamp but the one that
    // writes them all.
    auto fillUnwritten = [&]() {
        if (unwritten && target->m_points)
            std::memset(target->m_points, kInside, (size_t)target->m_columns * (size_t)target->m_rows);
        unwritten = false;
    };
    if ((IsEmpty() && target->IsEmpty()) || scale == 0 || scale == -1) {
        fillUnwritten();
        return;
    }
    int columns = scale > 0 ? m_columns * scale : m_columns / -scale;
    int rows = scale > 0 ? m_rows * scale : m_rows / -scale;
    // A turn or mirror moves a point by a fixed step per column and per
    // row of the source (in wrapping arithmetic, as the transform works).
    int ox = 0, oy = 0, ax = 0, ay = 0, bx = 0, by = 0;
    transform.TransformPosition(0, 0, &ox, &oy);
    transform.TransformPosition(1, 0, &ax, &ay);
    transform.TransformPosition(0, 1, &bx, &by);
    const unsigned stepIx = (unsigned)ax - (unsigned)ox, stepIy = (unsigned)ay - (unsigned)oy;
    const unsigned stepJx = (unsigned)bx - (unsigned)ox, stepJy = (unsigned)by - (unsigned)oy;
    if (!redrawCell && m_points && target->m_points && columns > 0 && rows > 0 &&
        ApplyAlignedPoints(*target, columns, rows, scale, ox, oy, (int)stepIx, (int)stepIy, (int)stepJx, (int)stepJy,
                           unwritten))
        return;
    fillUnwritten();
    // Unscaled onto the target's points throughout (a turn or mirror maps
    // the corners of the source's points to corners of what it covers),
    // every point is read and written directly.
    auto onTarget = [&](int i, int j) {
        const int x = (int)((unsigned)ox + (unsigned)i * stepIx + (unsigned)j * stepJx);
        const int y = (int)((unsigned)oy + (unsigned)i * stepIy + (unsigned)j * stepJy);
        return x >= 0 && y >= 0 && x < target->m_columns && y < target->m_rows;
    };
    if (scale == 1 && m_points && target->m_points && columns > 0 && rows > 0 && onTarget(0, 0) &&
        onTarget(columns - 1, 0) && onTarget(0, rows - 1) && onTarget(columns - 1, rows - 1)) {
        const long long stepI = (long long)(int)stepIx + (long long)(int)stepIy * target->m_columns;
        const long long stepJ = (long long)(int)stepJx + (long long)(int)stepJy * target->m_columns;
        bool changed = false;
        for (int j = 0; j < rows; ++j) {
            const BYTE* sourceRow = m_points + (size_t)j * (size_t)m_columns;
            BYTE* point = target->m_points + ((long long)oy * target->m_columns + ox + j * stepJ);
            for (int i = 0; i < columns; ++i, point += stepI) {
                const bool inside = sourceRow[i] == kInside;
                if (inside == (*point == kInside))
                    continue;
                *point = inside ? kInside : 0;
                changed = true;
                if (redrawCell)
                    redrawCell((int)((unsigned)ox + (unsigned)i * stepIx + (unsigned)j * stepJx),
                               (int)((unsigned)oy + (unsigned)i * stepIy + (unsigned)j * stepJy));
            }
        }
        if (changed)
            target->MarkDocumentChanged();
        return;
    }
    // The source point of each column; scaled, every one lies in the
    // source's points.
    std::vector<int> sourceColumn((size_t)std::max(columns, 0));
    for (int i = 0; i < columns; ++i)
        sourceColumn[(size_t)i] = scale > 0 ? i / scale : i * -scale;
    bool marked = false;
    for (int j = 0; j < rows; ++j) {
        const int sy = scale > 0 ? j / scale : j * -scale;
        const BYTE* sourceRow = m_points && sy < m_rows ? m_points + (size_t)sy * (size_t)m_columns : nullptr;
        const unsigned rowX = (unsigned)ox + (unsigned)j * stepJx, rowY = (unsigned)oy + (unsigned)j * stepJy;
        for (int i = 0; i < columns; ++i) {
            const int x = (int)(rowX + (unsigned)i * stepIx), y = (int)(rowY + (unsigned)i * stepIy);
            const int sx = sourceColumn[(size_t)i];
            const bool inside = (sourceRow && sx < m_columns ? sourceRow[sx] : GetValue(sx, sy)) == kInside;
            const bool onTarget = target->m_points && x >= 0 && y >= 0 && x < target->m_columns && y < target->m_rows;
            const BYTE* point = onTarget ? target->m_points + (size_t)y * (size_t)target->m_columns + (size_t)x : nullptr;
            if (inside == ((point ? *point : target->GetValue(x, y)) == kInside))
                continue;
            // As Set does: the first change gives the target its points.
            if (target->m_points || target->AllocateFull()) {
                if (x >= 0 && y >= 0 && x < target->m_columns && y < target->m_rows) {
                    target->m_points[(size_t)y * (size_t)target->m_columns + (size_t)x] = inside ? kInside : 0;
                    marked = true;
                }
            }
            if (redrawCell)
                redrawCell(x, y);
        }
    }
    if (marked)
        target->MarkDocumentChanged();
}

BOOL CCellMask::Save(CStream* stream)
{
    if (m_points) {
        CChunkWriter chunk(stream, CELL_MASK_TAG_POINTS);
        WriteInt(stream, m_columns);
        WriteInt(stream, m_rows);
        std::vector<BYTE> packed((size_t)m_columns * 2);
        for (int j = 0; j < m_rows; ++j) {
            int length = RleEncode(m_points + (size_t)j * m_columns, packed.data(), (unsigned)m_columns);
            WriteBytes(stream, packed.data(), length);
        }
    }
    {
        CChunkWriter chunk(stream, CELL_MASK_TAG_ORIGIN);
        WriteInt(stream, m_originX);
        WriteInt(stream, m_originY);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CCellMask::ReadPoints(CStream* body)
{
    int columns = 0;
    int rows = 0;
    if (!ReadInt(body, &columns) || !ReadInt(body, &rows))
        return FALSE;
    if (columns < 1 || rows < 1 || columns > CHART_MAX_SIDE + 1 || rows > CHART_MAX_SIDE + 1
        || (long long)(columns - 1) * (rows - 1) > CHART_MAX_CELLS)
        return FALSE;
    // Every row takes at least one (count, value) pair per 254 points, so a
    // size the body cannot hold is refused before anything is allocated.
    long long remaining = (long long)GetStreamLength(body) - TellStream(body);
    long long least = (long long)rows * 2 * ((columns + 253) / 254);
    if (least > remaining)
        return FALSE;
    auto* points = NewMaskPoints((size_t)columns * (size_t)rows);
    if (!points)
        return FALSE;
    // Rows a damaged body does not hold stay inside.
    std::memset(points, kInside, (size_t)columns * (size_t)rows);
    for (int j = 0; j < rows; ++j) {
        if (!RleDecode(body, points + (size_t)j * columns, (unsigned)columns))
            break;
    }
    m_points = points;
    m_columns = columns;
    m_rows = rows;
    return TRUE;
}

BOOL CCellMask::Load(CStream* stream)
{
    m_originX = m_originY = 0;
    FreePoints();
    m_columns = m_rows = 0;
    ForEachChunk(stream, [&](int tag, CStream* body) {
        if (tag == CELL_MASK_TAG_POINTS) {
            FreePoints();
            m_columns = m_rows = 0;
            ReadPoints(body);
        } else if (tag == CELL_MASK_TAG_ORIGIN) {
            ReadInt(body, &m_originX);
            ReadInt(body, &m_originY);
        }
    });
    return TRUE;
}
