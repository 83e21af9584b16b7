#include "motifs/fill_area.h"

#include "document/active_document.h"
#include "foundation/angle_constants.h"
#include "motifs/fill_style.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kArcStep = 0.098174770421875; // pi / 32

int ActiveSide(int cells)
{
    return cells > 0 ? 2 * cells : 1;
}

} // namespace

CFillArea::CFillArea() : CFillArea(ActiveSide(GetActiveDesignWidth()), ActiveSide(GetActiveDesignHeight())) {}

CFillArea::CFillArea(int width, int height)
    : m_width(std::max(width, 1)), m_height(std::max(height, 1))
{
    m_bits.assign(((size_t)m_width * (size_t)m_height + 7) / 8, 0);
}

void CFillArea::AddPoint(const CDoublePoint& point)
{
    CDoubleSegment segment;
    if (m_outline.empty()) {
        segment.x1 = point.x;
        segment.y1 = point.y;
    } else {
        segment.x1 = m_outline.back().x2;
        segment.y1 = m_outline.back().y2;
    }
    segment.x2 = point.x;
    segment.y2 = point.y;
    m_outline.push_back(segment);
}

void CFillArea::AddSegment(const CShortPoint& a, const CShortPoint& b)
{
    m_outline.push_back({(double)a.x, (double)a.y, (double)b.x, (double)b.y});
}

void CFillArea::AddRectangle(const CShortPoint& a, const CShortPoint& b)
{
    // Widening by 0.01 puts both corner rows strictly inside the outline.
    const double d = b.y < a.y ? -0.01 : 0.01;
    AddPoint(CDoublePoint(a.x, a.y - d));
    AddPoint(CDoublePoint(b.x, a.y - d));
    AddPoint(CDoublePoint(b.x, b.y + d));
    AddPoint(CDoublePoint(a.x, b.y + d));
    AddPoint(CDoublePoint(a.x, a.y - d));
}

void CFillArea::AddDiamond(const CShortPoint& a, const CShortPoint& b)
{
    AddPoint(CDoublePoint(a.x, a.y));
    AddPoint(CDoublePoint(b.x, b.y));
    AddPoint(CDoublePoint(a.x, 2.0 * b.y - a.y));
    AddPoint(CDoublePoint(2.0 * a.x - b.x, b.y));
    AddPoint(CDoublePoint(a.x, a.y));
}

void CFillArea::AddEllipse(const CShortPoint& a, const CShortPoint& b)
{
    const double cx = (a.x + b.x) / 2.0, cy = (a.y + b.y) / 2.0;
    const double rx = (b.x - a.x) / 2.0, ry = (b.y - a.y) / 2.0;
    AddPoint(CDoublePoint(cx + rx, cy));
    for (int i = 1; i < 64; i++) {
        const double t = i * kTwoPi / 64;
        AddPoint(CDoublePoint(cx + rx * std::cos(t), cy + ry * std::sin(t)));
    }
    AddPoint(CDoublePoint(cx + rx, cy));
}

void CFillArea::AddEllipseArc(const CEllipseArc& arc)
{
    const double a0 = std::min(arc.startAngle, arc.endAngle);
    const double a1 = std::max(arc.startAngle, arc.endAngle);
    AddPoint(arc.PointAt(a0));
    for (double t = a0; t < a1 - 0.0001; t += kArcStep) {
        if (t + kArcStep > a1)
            t = a1 - kArcStep;
        AddPoint(arc.PointAt(t + kArcStep));
    }
    AddPoint(arc.PointAt(a0));
}

void CFillArea::ScanOutline()
{
    if (m_outline.empty())
        return;
    // The outline is moved 0.001 outward from its centroid, so that no end
    // point lies exactly on a scan row.
    double cx = 0, cy = 0;
    for (const CDoubleSegment& s : m_outline) {
        cx += s.x1 + s.x2;
        cy += s.y1 + s.y2;
    }
    cx /= 2.0 * (double)m_outline.size();
    cy /= 2.0 * (double)m_outline.size();
    auto nudge = [](double v, double centre) { return v > centre ? v + 0.001 : v - 0.001; };
    std::vector<CDoubleSegment> outline = m_outline;
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (CDoubleSegment& s : outline) {
        s.x1 = nudge(s.x1, cx);
        s.x2 = nudge(s.x2, cx);
        s.y1 = nudge(s.y1, cy);
        s.y2 = nudge(s.y2, cy);
        minX = std::min({minX, s.x1, s.x2});
        maxX = std::max({maxX, s.x1, s.x2});
        minY = std::min({minY, s.y1, s.y2});
        maxY = std::max({maxY, s.y1, s.y2});
    }
    // Only cells of the bitmap are written; an outline far outside costs
    // nothing.
    const int cellsAcross = m_width / 2, cellsDown = m_height / 2;
    const int left = std::max(0, (int)std::clamp(minX, -1e9, 1e9));
    const int right = std::min(cellsAcross - 1, (int)std::clamp(maxX, -1e9, 1e9));
    const int top = std::max(0, (int)std::clamp(minY, -1e9, 1e9));
    const int bottom = std::min(cellsDown - 1, (int)std::clamp(maxY, -1e9, 1e9));
    std::vector<double> crossings;
    for (int r = top; r <= bottom; r++) {
        crossings.clear();
        for (const CDoubleSegment& s : outline) {
            if ((s.y1 < r && r < s.y2) || (s.y1 > r && r > s.y2))
                crossings.push_back(std::trunc(s.x1 + (r - s.y1) * (s.x2 - s.x1) / (s.y2 - s.y1) + 0.5));
        }
        std::sort(crossings.begin(), crossings.end());
        // Pairs are taken from the left; an odd last crossing is ignored.
        for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
            const int from = (int)std::max((double)left, crossings[k]);
            const int to = (int)std::min((double)right, crossings[k + 1]);
            for (int c = from; c <= to; c++) {
                SetHalfCell(2 * c, 2 * r);
                SetHalfCell(2 * c + 1, 2 * r);
                SetHalfCell(2 * c, 2 * r + 1);
                SetHalfCell(2 * c + 1, 2 * r + 1);
            }
        }
    }
}

void CFillArea::Fill(BOOL erase, BOOL joinLines)
{
    ScanOutline();
    GetCurrentFillStyle().Apply(this, erase, joinLines);
}

void CFillArea::SetHalfCell(int hx, int hy)
{
    if (hx < 0 || hy < 0 || hx >= m_width || hy >= m_height)
        return;
    const size_t i = (size_t)hx + (size_t)hy * (size_t)m_width;
    BYTE& byte = m_bits[i / 8];
    const BYTE mask = (BYTE)(0x80 >> (i % 8));
    if (!(byte & mask))
        m_count++;
    byte |= mask;
}

BOOL CFillArea::Bit(int hx, int hy) const
{
    if (hx < 0 || hy < 0 || hx >= m_width || hy >= m_height)
        return FALSE;
    const size_t i = (size_t)hx + (size_t)hy * (size_t)m_width;
    return (m_bits[i / 8] & (0x80 >> (i % 8))) ? TRUE : FALSE;
}

BOOL CFillArea::ContainsHalfCell(int hx, int hy) const
{
    return Bit(hx - 2 * m_offsetX, hy - 2 * m_offsetY);
}

BOOL CFillArea::GetHalfCellBounds(int& minX, int& minY, int& maxX, int& maxY) const
{
    minX = m_width;
    minY = m_height;
    maxX = maxY = 0;
    BOOL found = FALSE;
    for (int y = 0; y < m_height; y++) {
        for (int x = 0; x < m_width; x++) {
            if (!ContainsHalfCell(x, y))
                continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
            found = TRUE;
        }
    }
    return found;
}

void CFillArea::MoveBy(int dx, int dy)
{
    m_offsetX += dx;
    m_offsetY += dy;
}
