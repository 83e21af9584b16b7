// The repeat fill: the style's pattern prepared as a tile, laid on the
// lattice of the repeat settings and cut to the fill area, quarter by
// quarter, with its line stitches clipped to the area, its specialty
// stitches and line objects where they lie wholly inside.
#include "motifs/fill_style.h"

#include "chart/cell.h"
#include "chart/design.h"
#include "document/active_design.h"
#include "document/active_document.h"
#include "document/design_types.h"
#include "document/tavel_doc.h"
#include "foundation/geometry.h"
#include "foundation/message_boxes.h"
#include "lines/line_editing.h"
#include "lines/line_list.h"
#include "lines/line_object.h"
#include "lines/line_rect_clipping.h"
#include "lines/line_segment.h"
#include "motifs/fill_area.h"
#include "motifs/fill_area_list.h"
#include "motifs/knitting_pattern_colours.h"
#include "motifs/solid_fill.h"
#include "palette/palette_bar_colours.h"
#include "palette/palette_colour.h"
#include "stitches/placed_stitch.h"
#include "stitches/stitch_definition.h"
#include "tools/line_segment_index.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Memory order of a cell's quarters and the half cell each covers.
constexpr int kTileQuarterColumn[4] = {0, 0, 1, 1};
constexpr int kTileQuarterRow[4] = {0, 1, 0, 1};

BOOL HalfCellIn(const CFillArea& area, int hx, int hy)
{
    return area.ContainsHalfCell(hx, hy);
}

// Rounding of sample points to half cells. Rounding down, not toward
// zero: a tile line above or left of the design must not round onto its
// first row or column.
int RoundHalf(double v)
{
    return (int)std::floor(v);
}

// A sample point of a tile line touches the area when a half cell it lies
// in, or on the edge of, belongs to the area.
BOOL SampleTouchesArea(const CFillArea& area, double tx, double ty)
{
    const int rx = RoundHalf(tx + 0.5), ry = RoundHalf(ty + 0.5);
    const int lx = RoundHalf(tx - 0.5), ly = RoundHalf(ty - 0.5);
    const bool nearX = std::fabs(tx - std::round(tx)) < 0.001;
    const bool nearY = std::fabs(ty - std::round(ty)) < 0.001;
    if (!nearX && !nearY)
        return HalfCellIn(area, rx, ry);
    if (nearY && !nearX)
        return HalfCellIn(area, rx, ry) || HalfCellIn(area, rx, ly);
    if (nearX && !nearY)
        return HalfCellIn(area, rx, ry) || HalfCellIn(area, lx, ry);
    return HalfCellIn(area, rx, ry) || HalfCellIn(area, lx, ry) || HalfCellIn(area, rx, ly) ||
           HalfCellIn(area, lx, ly);
}

// A horizontal or vertical piece that runs along the area's edge.
BOOL PieceLiesOnBoundary(const CFillArea& area, CShortPoint a, CShortPoint b)
{
    if (a.x == b.x) {
        const int from = std::min(a.y, b.y), to = std::max(a.y, b.y);
        for (int y = from; y < to || y == from; y++)
            if (HalfCellIn(area, a.x, y) == HalfCellIn(area, a.x - 1, y))
                return FALSE;
        return TRUE;
    }
    if (a.y == b.y) {
        const int from = std::min(a.x, b.x), to = std::max(a.x, b.x);
        for (int x = from; x < to || x == from; x++)
            if (HalfCellIn(area, x, a.y) == HalfCellIn(area, x, a.y - 1))
                return FALSE;
        return TRUE;
    }
    return FALSE;
}

// Of the nine half cells around a point in cells, those outside the area.
int OutsideAround(const CFillArea& area, const CDoublePoint& p)
{
    const int cx = RoundHalf(2 * p.x + 0.5), cy = RoundHalf(2 * p.y + 0.5);
    int out = 0;
    for (int v = cy - 1; v <= cy + 1; v++)
        for (int u = cx - 1; u <= cx + 1; u++)
            out += !HalfCellIn(area, u, v);
    return out;
}

double Distance(const CDoublePoint& a, const CDoublePoint& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

// The lines that were in the design before a fill, which its tile lines
// are trimmed against. A fill over a design of many lines lays many
// pieces, and each piece asks only the lines that pass near it, in the
// order the design holds them: the trimming works on the moved ends of
// one crossing at the next, so the order is kept. Lines that stay far
// from the area cannot meet a piece and are left out, as are knots and
// beads: a point bounds no area (the fill to backstitch walks past them)
// and has nothing for a piece to be cut back to.
class CLinesBeforeFill {
public:
    CLinesBeforeFill(const CLineList& lines, const CFillArea& area);
    // The lines near the piece a-b (half cells), in list order.
    void CollectNear(CShortPoint a, CShortPoint b, std::vector<int>& out) const;
    const CDoublePoint& GetStart(int i) const { return m_starts[(size_t)i]; }
    const CDoublePoint& GetEnd(int i) const { return m_ends[(size_t)i]; }

private:
    std::vector<CDoublePoint> m_starts, m_ends;
    // In half cells, cut to the neighbourhood of the area, each the part
    // of the line at the same index; the index is built over them.
    std::vector<CDoubleSegment> m_near;
    std::unique_ptr<CLineSegmentIndex> m_index;
};

namespace {

// The part of p-q inside the rectangle (Liang-Barsky); FALSE when none.
BOOL ClipToRectangle(CDoublePoint& p, CDoublePoint& q, double left, double top, double right, double bottom)
{
    const double dx = q.x - p.x, dy = q.y - p.y;
    double t0 = 0.0, t1 = 1.0;
    const double edges[4][2] = {{-dx, p.x - left}, {dx, right - p.x}, {-dy, p.y - top}, {dy, bottom - p.y}};
    for (const auto& edge : edges) {
        if (edge[0] == 0.0) {
            if (edge[1] < 0.0)
                return FALSE;
        } else {
            const double t = edge[1] / edge[0];
            if (edge[0] < 0.0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
        }
        if (t0 > t1)
            return FALSE;
    }
    const CDoublePoint from = p;
    p = CDoublePoint(from.x + t0 * dx, from.y + t0 * dy);
    q = CDoublePoint(from.x + t1 * dx, from.y + t1 * dy);
    return TRUE;
}

} // namespace

CLinesBeforeFill::CLinesBeforeFill(const CLineList& lines, const CFillArea& area)
{
    // Pieces keep within a half cell of the area's cells; two cells of
    // margin hold every line that passes within the trimming's tolerance
    // of one.
    int left = 0, top = 0, right = -1, bottom = -1;
    if (area.GetCellBounds(left, top, right, bottom)) {
        CLineSegment line;
        for (int i = 0; i < lines.GetCount(); i++) {
            lines.GetAt(line, i);
            if (line.IsZeroLength())
                continue;
            const CDoublePoint start = line.GetStart(), end = line.GetEnd();
            CDoublePoint p = start, q = end;
            if (!ClipToRectangle(p, q, left - 2.0, top - 2.0, right + 3.0, bottom + 3.0))
                continue;
            m_starts.push_back(start);
            m_ends.push_back(end);
            m_near.push_back({2 * p.x, 2 * p.y, 2 * q.x, 2 * q.y});
        }
    }
    m_index = std::make_unique<CLineSegmentIndex>(m_near);
}

void CLinesBeforeFill::CollectNear(CShortPoint a, CShortPoint b, std::vector<int>& out) const
{
    out.clear();
    const double x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    m_index->ForEachNear(x, y, std::max(a.x, b.x) - x, std::max(a.y, b.y) - y,
                         [&](const CDoubleSegment& near) { out.push_back((int)(&near - m_near.data())); });
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

namespace {

// One surviving piece of a tile line, a-b in half cells.
void AddClippedLine(const CFillArea& area, CShortPoint a, CShortPoint b, int colour, int width,
                    const CLinesBeforeFill* lines, std::vector<int>& near, CDesign* target)
{
    if (target) {
        CLineSegment line(a, b, colour, width > 384);
        target->AddLine(line);
        return;
    }
    if (!lines) {
        AddLineSymmetricHalf(a, b, colour, width, TRUE, TRUE);
        return;
    }
    // Trimmed against the lines that were there before the fill: a piece
    // along the area's edge or on an existing line is dropped, one that
    // crosses an existing line is cut back to it.
    if (PieceLiesOnBoundary(area, a, b))
        return;
    CDoublePoint s(a.x / 2.0, a.y / 2.0), d(b.x / 2.0, b.y / 2.0);
    BOOL crossed = FALSE;
    lines->CollectNear(a, b, near);
    for (int i : near) {
        const CDoublePoint& l1 = lines->GetStart(i);
        const CDoublePoint& l2 = lines->GetEnd(i);
        if (IsPointOnSegment(s, l1, l2) && IsPointOnSegment(d, l1, l2))
            return;
        CDoublePoint t;
        if (!IntersectSegments(s, d, l1, l2, &t))
            continue;
        crossed = TRUE;
        const double length = Distance(s, d);
        const int outS = OutsideAround(area, s), outD = OutsideAround(area, d);
        if (length < 0.75 && outS > outD)
            s = t;
        else if (length < 0.75 && outS < outD)
            d = t;
        else if (Distance(s, t) < Distance(d, t))
            s = t;
        else
            d = t;
    }
    if (!crossed) {
        AddLineSymmetricHalf(a, b, colour, width, TRUE, TRUE);
        return;
    }
    if (Distance(s, d) > 0.01) {
        CNoHalfCellSnap noSnap;
        AddLineSymmetricDouble(s, d, colour, width, TRUE, TRUE);
    }
}

// The tile's lines cut to the area: runs of at least two consecutive
// sample points that touch the area survive.
void ClipTileLines(const CFillArea& area, int x0, int y0, CDesign* tile, const CLinesBeforeFill* lines,
                   CDesign* target)
{
    CLineSegment line;
    std::vector<int> near;
    for (int index = 0; index < tile->GetLineCount(); index++) {
        tile->GetLine(&line, index);
        const CShortPoint startHalf = line.GetStartHalf(), endHalf = line.GetEndHalf();
        const int ax = startHalf.x + 2 * x0, ay = startHalf.y + 2 * y0;
        const int bx = endHalf.x + 2 * x0, by = endHalf.y + 2 * y0;
        const int colour = line.GetColour();
        const int width = line.GetWidth();
        const int n = std::max(std::abs(bx - ax), std::abs(by - ay));
        auto sample = [&](int k, double& tx, double& ty) {
            tx = n ? ax + (double)(bx - ax) * k / n : ax;
            ty = n ? ay + (double)(by - ay) * k / n : ay;
        };
        auto rounded = [&](int k) {
            double tx = 0, ty = 0;
            sample(k, tx, ty);
            return CShortPoint((short)RoundHalf(tx + 0.5), (short)RoundHalf(ty + 0.5));
        };
        auto addPiece = [&](CShortPoint a, CShortPoint b) {
            if (!(a == b))
                AddClippedLine(area, a, b, colour, width, lines, near, target);
        };
        int start = -1;
        for (int k = 0; k <= n; k++) {
            double tx = 0, ty = 0;
            sample(k, tx, ty);
            if (SampleTouchesArea(area, tx, ty)) {
                if (n == 0) {
                    // A French knot or bead: the whole point.
                    const CShortPoint p((short)ax, (short)ay);
                    if (target)
                        target->AddLine(CLineSegment(p, p, colour, width > 384));
                    else
                        AddLineSymmetricHalf(p, p, colour, width, TRUE, TRUE);
                } else if (start < 0) {
                    start = k;
                }
            } else {
                if (start >= 0 && start < k - 1)
                    addPiece(rounded(start), rounded(k - 1));
                start = -1;
            }
        }
        if (start >= 0 && start < n)
            addPiece(rounded(start), CShortPoint((short)bx, (short)by));
    }
}

// Tiles lie on a lattice; a grid read from a file whose steps are tiny
// would ask for more tiles than cells. Such a grid counts as no grid.
constexpr double kMostGridTilesPerCell = 16.0;

} // namespace

void CFillStyle::Prepare(CDesign* tile) const
{
    CDesign* active = GetActiveDesign();
    if (m_useCurrentColour && active) {
        const CPaletteColour colour = active->GetColour(active->GetChartName(), GetCurrentThreadColour());
        for (int i = 0; i < 256; i++)
            tile->SetColour(CString(), i, colour);
    }
    if (m_lineWeight != LINE_WEIGHT_KEEP) {
        CLineSegment line;
        for (int i = 0; i < tile->GetLineCount(); i++) {
            tile->GetLine(&line, i);
            if (m_lineWeight == LINE_WEIGHT_THIN)
                line.SetThick(FALSE);
            else if (m_lineWeight == LINE_WEIGHT_THICK)
                line.SetThick(TRUE);
            else if (m_lineWeight == LINE_WEIGHT_SWAP)
                line.SetThick(!line.IsThick());
            tile->SetLine(i, line);
        }
    }
    const int orientation = (m_settings.rotation & 3) + (m_settings.flip ? 4 : 0);
    tile->Transform(orientation, 1);
    const int width = TileWidth(), height = TileHeight();
    if (width != tile->GetWidth() || height != tile->GetHeight())
        tile->Scale(width, height, FALSE);
}

BOOL CFillStyle::ComputeGrid(CChart* target)
{
    CRepeatSettings& s = m_settings;
    const int w = TileWidth(), h = TileHeight();
    const double W = target->GetWidth(), H = target->GetHeight();
    if (s.style != REPEAT_MANUAL_GRID) {
        CDoublePoint p(w + s.acrossSpacing, 0), q(0, h + s.downSpacing);
        if (s.style == REPEAT_OFFSET_ACROSS)
            q.x = p.x / 2;
        if (s.style == REPEAT_OFFSET_DOWN)
            p.y = q.y / 2;
        s.acrossPoint = CDoublePoint(p.x + s.origin.x, p.y + s.origin.y);
        s.downPoint = CDoublePoint(q.x + s.origin.x, q.y + s.origin.y);
    }
    double left = -w, top = -h, right = W, bottom = H;
    if (s.style == REPEAT_ZIGZAG_DOWN) {
        top -= std::fabs((double)s.zigZagDown);
        bottom += std::fabs((double)s.zigZagDown);
    } else if (s.style == REPEAT_ZIGZAG_RIGHT) {
        left -= std::fabs((double)s.zigZagRight);
        right += std::fabs((double)s.zigZagRight);
    }
    if (s.acrossPoint == s.origin)
        return FALSE;
    CDoublePoint points[7] = {s.origin,
                              s.acrossPoint,
                              s.downPoint,
                              CDoublePoint(left, top),
                              CDoublePoint(left, bottom),
                              CDoublePoint(right, bottom),
                              CDoublePoint(right, top)};
    for (CDoublePoint& p : points)
        p = CDoublePoint(p.x - s.origin.x, p.y - s.origin.y);
    const double a = -std::atan2(points[1].y, points[1].x);
    const double c = std::cos(a), sn = std::sin(a);
    for (CDoublePoint& p : points)
        p = CDoublePoint(p.x * c - p.y * sn, p.x * sn + p.y * c);
    if (std::fabs(points[2].y) < 0.001)
        return FALSE;
    const double k = points[2].x / points[2].y;
    for (CDoublePoint& p : points)
        p.x -= k * p.y;
    if (std::fabs(points[1].x) < 0.001 || std::fabs(points[2].y) < 0.001)
        return FALSE;
    const double sx = 1 / points[1].x, sy = 1 / points[2].y;
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    for (int i = 3; i < 7; i++) {
        minX = std::min(minX, points[i].x * sx);
        maxX = std::max(maxX, points[i].x * sx);
        minY = std::min(minY, points[i].y * sy);
        maxY = std::max(maxY, points[i].y * sy);
    }
    const double cells = (right - left + 1) * (bottom - top + 1);
    if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY) ||
        (maxX - minX + 1) * (maxY - minY + 1) > kMostGridTilesPerCell * cells)
        return FALSE;
    m_minI = (int)minX, m_maxI = (int)maxX;
    m_minJ = (int)minY, m_maxJ = (int)maxY;
    return TRUE;
}

void CFillStyle::TileOrigin(int i, int j, int& x, int& y) const
{
    const CRepeatSettings& s = m_settings;
    x = (int)std::trunc(s.origin.x + i * (s.acrossPoint.x - s.origin.x) + j * (s.downPoint.x - s.origin.x) + 1000.499) -
        1000;
    y = (int)std::trunc(s.origin.y + i * (s.acrossPoint.y - s.origin.y) + j * (s.downPoint.y - s.origin.y) + 1000.499) -
        1000;
    if (s.style == REPEAT_ZIGZAG_DOWN && (i % 2) != 0)
        y += s.zigZagDown;
    if (s.style == REPEAT_ZIGZAG_RIGHT && (j % 2) != 0)
        x += s.zigZagRight;
}

void CFillStyle::PlaceTile(CFillArea* area, int i, int j, const CLinesBeforeFill* lines, CDesign* target)
{
    int x0 = 0, y0 = 0;
    TileOrigin(i, j, x0, y0);
    CDesign* tile = m_tile;
    const int tw = tile->GetWidth(), th = tile->GetHeight();
    // A tile that misses the area's cells has nothing to place.
    int left = 0, top = 0, right = -1, bottom = -1;
    if (!area->GetCellBounds(left, top, right, bottom) || x0 > right + 1 || y0 > bottom + 1 || x0 + tw < left - 1 ||
        y0 + th < top - 1)
        return;
    CDesign* design = target ? target : GetActiveDesign();
    const int width = design->GetWidth(), height = design->GetHeight();
    for (int tx = std::max(0, left - x0); tx < std::min(tw, right + 1 - x0); tx++) {
        const int x = x0 + tx;
        if (x < 0 || x >= width)
            continue;
        for (int ty = std::max(0, top - y0); ty < std::min(th, bottom + 1 - y0); ty++) {
            const int y = y0 + ty;
            if (y < 0 || y >= height)
                continue;
            CCell cur;
            if (target)
                cur = *target->GetCellAt(x, y);
            else
                GetActiveDesignCell(&cur, x, y);
            const CCell was = cur;
            const CCell src = *tile->GetCellAt(tx, ty);
            for (int q = 0; q < 4; q++)
                if (area->ContainsHalfCell(2 * x + kTileQuarterColumn[q], 2 * y + kTileQuarterRow[q]))
                    cur.SetQuarter(q, src.GetQuarter(q));
            if (cur == was)
                continue;
            if (target)
                target->SetCellAt(x, y, cur);
            else
                SetActiveDesignCell(x, y, &cur, TRUE, TRUE);
        }
    }
    ClipTileLines(*area, x0, y0, tile, lines, target);
    for (int k = 0; k < tile->GetSpecialtyStitchCount(); k++) {
        const CPlacedStitch* stitch = tile->GetSpecialtyStitch(k);
        if (!stitch || !stitch->GetDefinition())
            continue;
        std::unique_ptr<CStitchDefinition> clone(stitch->GetDefinition()->Clone());
        clone->ScaleToGrid(stitch->GetWidth(), stitch->GetHeight());
        clone->Translate(x0 + stitch->GetX(), y0 + stitch->GetY());
        BOOL inside = TRUE;
        CLineSegment segment;
        for (int s = 0; s < clone->GetSegmentCount() && inside; s++) {
            clone->GetSegment(&segment, s);
            const CShortPoint a = segment.GetStartHalf(), b = segment.GetEndHalf();
            inside = area->ContainsHalfCell(a.x, a.y) && area->ContainsHalfCell(b.x, b.y);
        }
        if (inside)
            design->PlaceSpecialtyStitchAt(stitch->GetDefinition(), x0 + stitch->GetX(), y0 + stitch->GetY(),
                                           stitch->GetColour(), !target);
    }
    CLineObject object;
    for (int k = 0; k < tile->GetLineObjectCount(); k++) {
        tile->GetLineObject(&object, k);
        object.Offset(x0, y0);
        const CIntPoint second = object.GetSecondCell();
        // Both cells it covers have their top-left quarter in the area.
        if (area->ContainsHalfCell(2 * object.GetX(), 2 * object.GetY()) &&
            area->ContainsHalfCell(2 * second.x, 2 * second.y))
            design->AddLineObjectReplacing(object, !target);
    }
}

void CFillStyle::Apply(CFillArea* area, BOOL erase, BOOL joinLines)
{
    CTavelDoc* document = GetActiveDocument();
    if (!area || !document)
        return;
    if (!erase && m_settings.usePattern) {
        CFillAreaList& list = document->GetFillAreas();
        const int id = list.GetNextId() + 1;
        list.SetNextId(id);
        SetDefaultLineStyle(id);
        list.AddCopy(*area, *this);
    }
    if (!erase && m_pattern && m_settings.usePattern) {
        delete m_tile;
        m_tile = m_pattern->Clone();
        Prepare(m_tile);
        if (!KnitSingleColourPattern(m_tile))
            m_tile->AdoptActivePalette();
        if (const int background = m_tile->GetPatternBackgroundColour())
            SolidFill(*area, background);
        if (!ComputeGrid(document)) {
            ShowError("Invalid repeat pattern - a line will be generated\nThe repeat pattern must generate a "
                      "grid.\nPlease adjust the settings using the Fill Style");
        } else {
            std::unique_ptr<CLinesBeforeFill> before;
            if (joinLines) {
                std::unique_ptr<CLineList> lines(document->CopyLines(FALSE));
                before = std::make_unique<CLinesBeforeFill>(*lines, *area);
            }
            for (int i = m_minI; i <= m_maxI; i++)
                for (int j = m_minJ; j <= m_maxJ; j++)
                    PlaceTile(area, i, j, before.get(), nullptr);
        }
    } else {
        const int colour = erase ? 0 : GetCurrentThreadColour();
        if (erase || document->GetDesignType() != DESIGN_LONG_STITCH)
            SolidFill(*area, colour);
        else
            LongStitchFill(*area);
    }
    SetDefaultLineStyle(0);
}

void CFillStyle::ApplyTo(CDesign* target, CFillArea* area, BOOL erase)
{
    if (!target || !area)
        return;
    if (erase || !m_pattern || !m_settings.usePattern) {
        SolidFillTo(target, *area, erase ? 0 : GetCurrentThreadColour());
        return;
    }
    delete m_tile;
    m_tile = m_pattern->Clone();
    Prepare(m_tile);
    if (const int background = m_tile->GetPatternBackgroundColour())
        SolidFillTo(target, *area, background);
    if (!ComputeGrid(target))
        return;
    for (int i = m_minI; i <= m_maxI; i++)
        for (int j = m_minJ; j <= m_maxJ; j++)
            PlaceTile(area, i, j, nullptr, target);
}
