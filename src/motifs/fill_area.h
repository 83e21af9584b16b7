// A fill area: the set of half cells that one fill covers, either marked
// half cell by half cell or scan-converted from an outline of straight
// segments in cell units. Fill hands the area to the current fill style,
// which writes it into the active design.
#pragma once

#include "foundation/points.h"
#include "platform/base/windows_types.h"

#include <cstddef>
#include <vector>

struct CDoubleSegment {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

class CFillArea {
public:
    // A clear bitmap of twice the active design's width by twice its
    // height (1 by 1 without a design).
    CFillArea();
    // A clear bitmap of the given size in half cells.
    CFillArea(int width, int height);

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
    // Design half cells (the offset taken off); FALSE outside the bitmap.
    BOOL ContainsHalfCell(int hx, int hy) const;
    // The design half cells set; FALSE when none.
    BOOL GetHalfCellBounds(int& minX, int& minY, int& maxX, int& maxY) const;
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetCount() const { return m_count; }
    void MoveBy(int dx, int dy);

private:
    BOOL Bit(int hx, int hy) const;

    std::vector<CDoubleSegment> m_outline;
    std::vector<BYTE> m_bits;
    int m_width = 1;
    int m_height = 1;
    int m_count = 0;
    int m_offsetX = 0;
    int m_offsetY = 0;
};
