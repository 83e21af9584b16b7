// A fill area: the set of half cells that one fill covers, either marked
// half cell by half cell or scan-converted from an outline of straight
// segments in cell units. Fill hands the area to the current fill style,
// which writes it into the active design. An area filled with a pattern
// is recorded, with its own identifier and the style it was filled with,
// in the document's fill area list (fill_area_list.h); the line stitches
// of that fill carry the identifier. Saved as chunks 129 to 133.
#pragma once

#include "foundation/points.h"
#include "motifs/fill_style.h"
#include "platform/base/windows_types.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct CStream;

struct CDoubleSegment {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

constexpr int FILL_AREA_TAG_STATE = 129;
constexpr int FILL_AREA_TAG_OUTLINE = 130;
constexpr int FILL_AREA_TAG_BITMAP = 131;
constexpr int FILL_AREA_TAG_OFFSET = 132;
constexpr int FILL_AREA_TAG_STYLE = 133;

class CFillArea {
public:
    // A clear bitmap of twice the active design's width by twice its
    // height (1 by 1 without a design).
    CFillArea();
    // A clear bitmap of the given size in half cells.
    CFillArea(int width, int height);
    // Outline, bitmap, counts, id, offsets and the in-use mark; the fill
    // style starts at its defaults.
    CFillArea(const CFillArea& other);
    CFillArea& operator=(const CFillArea&) = delete;

    // Outline builders; coordinates in cells, where n stands for cell n.
    void AddPoint(const CDoublePoint& point);
    void AddSegment(const CShortPoint& a, const CShortPoint& b);
    // The cell rectangle with opposite corners a and b.
    void AddRectangle(const CShortPoint& a, const CShortPoint& b);
    // a and b adjacent corners, the centre at (a.x, b.y).
    void AddDiamond(const CShortPoint& a, const CShortPoint& b);
    // 64 sides inscribed in the box of a and b.
    void AddEllipse(const CShortPoint& a, const CShortPoint& b);
    // From the smaller to the larger angle every pi/32, closed by the chord.
    void AddEllipseArc(const CEllipseArc& arc);
    int GetSegmentCount() const { return (int)m_outline.size(); }
    CDoubleSegment GetSegment(int index) const { return m_outline[(std::size_t)index]; }

    // Scan-converts the outline (when there is one) into the bitmap, then
    // the current fill style writes the area into the active design.
    void Fill(BOOL erase, BOOL joinLines);
    // Only the scan conversion.
    void ScanOutline();

    // Area-local half cells; positions outside the bitmap are ignored.
    void SetHalfCell(int hx, int hy);
    // SetHalfCell for the half cells from..to (inclusive) of half row hy,
    // set in one pass: a fill marks whole rows of cells at a time.
    void SetHalfCellRun(int from, int to, int hy);
    // Room for the local half cells of the box (left, top)-(right, bottom)
    // made at once: an area whose extent is known before its bits are set
    // is not copied as it grows.
    void Reserve(int left, int top, int right, int bottom);
    // For the count design cells of row y from column x: which of their
    // quarters the area holds, bit q for quarter q in memory order (1
    // top-left, 2 bottom-left, 4 top-right, 8 bottom-right), 15 for a
    // whole cell. Read a row at a time, so that writing an area costs
    // little more than its cells.
    void GetCellQuarters(int x, int y, int count, BYTE* quarters) const;
    // Design half cells (the offset taken off); FALSE outside the bitmap.
    BOOL ContainsHalfCell(int hx, int hy) const;
    // The design cells that hold a half cell of the area, inclusive; FALSE
    // when the area is empty. Costs nothing: the bounds are kept as bits
    // are set.
    BOOL GetCellBounds(int& left, int& top, int& right, int& bottom) const;
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetCount() const { return m_count; }
    BOOL IsValid() const { return TRUE; }
    // A bitmap grown by n half cells on every side, the bits moved with it.
    void Grow(int n);
    // A clear bitmap of the active design's size; outline, id, offset and
    // style kept.
    void Reset();
    // The bitmap cut to the whole cells that hold its bits, the offset
    // moved to match: the same half cells in the design, in the least
    // memory and file space.
    void Compact();
    void MoveBy(int dx, int dy);
    int GetOffsetX() const { return m_offsetX; }
    int GetOffsetY() const { return m_offsetY; }

    int GetId() const { return m_id; }
    void SetId(int id) { m_id = id; }
    void SetFillStyle(const CFillStyle& style) { m_fillStyle = style; }
    CFillStyle* GetFillStyle() { return &m_fillStyle; }
    void SetInUse(int inUse) { m_inUse = inUse; }
    int IsInUse() const { return m_inUse; }

    BOOL Save(CStream* stream) const;
    BOOL Load(CStream* stream);

private:
    // Local half cells; FALSE outside the window.
    BOOL Bit(int hx, int hy) const;
    // count (1..64) bits of the window from bit index, the first in the
    // top bit; the rest clear.
    std::uint64_t WindowBits(size_t index, int count) const;
    // Every set bit ORed into bits, a bitmap width half cells wide whose
    // first bit is local half cell (left, top).
    void CopySetBits(std::vector<BYTE>& bits, int left, int top, int width) const;
    void Allocate(int width, int height);
    void RecomputeBounds();
    // The bounds widened by the half cells from..to of half row hy.
    void ExtendBounds(int from, int to, int hy);
    // Makes the window hold the local half cell.
    void EnsureWindow(int hx, int hy);
    // The window (left, top) to (right, bottom), exclusive, the set bits
    // moved into it.
    void MakeWindow(int left, int top, int right, int bottom);
    // The bitmap of the whole width x height, as it is saved.
    std::vector<BYTE> FullBitmap() const;

    std::vector<CDoubleSegment> m_outline;
    // The bits of the window (m_winX, m_winY, m_winW x m_winH) of the
    // width x height bitmap, row by row; every bit outside it is clear.
    std::vector<BYTE> m_bits;
    int m_winX = 0, m_winY = 0, m_winW = 0, m_winH = 0;
    int m_changed = 0;
    int m_width = 1;
    int m_height = 1;
    int m_count = 0;
    int m_reserved = 0;
    int m_id = 0;
    int m_offsetX = 0;
    int m_offsetY = 0;
    CFillStyle m_fillStyle;
    int m_inUse = 0;
    // Local half-cell bounds of the set bits (min > max when none).
    int m_minX = 0, m_minY = 0, m_maxX = -1, m_maxY = -1;
};
