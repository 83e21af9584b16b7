#include "view/overlay_index.h"

#include "chart/chart_item.h"
#include "document/tavel_doc.h"
#include "lines/curve.h"
#include "lines/line_object.h"
#include "stitches/placed_stitch.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <memory>
#include <utility>

namespace {

std::map<const CTavelView*, std::unique_ptr<CViewOverlayIndex>>& ViewOverlayIndexes()
{
    static std::map<const CTavelView*, std::unique_ptr<CViewOverlayIndex>> indexes;
    return indexes;
}

int ClampedCell(long long cell)
{
    return (int)std::clamp<long long>(cell, INT_MIN, INT_MAX);
}

int ClampedCell(double cell)
{
    if (!(cell == cell))
        return 0;
    return (int)std::clamp(cell, (double)-CCellBoxIndex::kFarthestCell, (double)CCellBoxIndex::kFarthestCell);
}

// The item positions, after the lists' change counts, complete a key: an
// item that moved shows its elements elsewhere.
template <typename CountOf>
std::vector<std::uint64_t> OverlayKey(CTavelDoc* document, CountOf countOf)
{
    std::vector<std::uint64_t> key{countOf(static_cast<CChart*>(document))};
    for (int i = 0, n = document->GetObjectCount(); i < n; ++i) {
        key.push_back(countOf(static_cast<CChart*>(document->GetObject(i))));
        key.push_back(((std::uint64_t)(std::uint32_t)document->GetObjectX(i) << 32) |
                      (std::uint32_t)document->GetObjectY(i));
    }
    return key;
}

// take(chart, item, dx, dy) for the document's own chart (item -1, no
// offset), then for each item's chart at its place in the design.
template <class Take>
void ForDocumentAndItems(CTavelDoc* document, Take take)
{
    take(static_cast<CChart*>(document), -1, 0, 0);
    for (int item = 0, n = document->GetObjectCount(); item < n; ++item)
        take(static_cast<CChart*>(document->GetObject(item)), item, document->GetObjectX(item),
             document->GetObjectY(item));
}

std::vector<std::uint64_t> OverlayStitchKey(CTavelDoc* document)
{
    return OverlayKey(document, [](CChart* chart) { return chart->GetSpecialtyStitchChangeCount(); });
}

// The cells a stitch covers, as its rectangle test sees them: one cell at
// least, so that a stitch of no size is found where it lies.
CCellBoxIndex::Box StitchCells(const CPlacedStitch& stitch, int dx, int dy)
{
    long long x = (long long)stitch.GetX() + dx, y = (long long)stitch.GetY() + dy;
    long long w = std::max(stitch.GetWidth(), 1), h = std::max(stitch.GetHeight(), 1);
    return {ClampedCell(x), ClampedCell(y), ClampedCell(x + w - 1), ClampedCell(y + h - 1)};
}

// A line object's second cell is a neighbour of its first: the cells
// round the first hold both, however far out a damaged file put it.
CCellBoxIndex::Box LineObjectCells(const CLineObject& object)
{
    long long x = object.GetX(), y = object.GetY();
    return {ClampedCell(x - 1), ClampedCell(y - 1), ClampedCell(x + 1), ClampedCell(y + 1)};
}

double Distance(const CDoublePoint& a, const CDoublePoint& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The angle at b of the triangle a, b, c in degrees.
double AngleAt(const CDoublePoint& a, const CDoublePoint& b, const CDoublePoint& c)
{
    double ab = Distance(a, b), cb = Distance(c, b);
    double cosine = ((a.x - b.x) * (c.x - b.x) + (a.y - b.y) * (c.y - b.y)) / (ab * cb);
    return std::acos(std::clamp(cosine, -1.0, 1.0)) * 180.0 / 3.14159265358979;
}

// How far beyond the box of its points a piece of three points (drawn as
// the arc through them) can reach, in cells; negative when no bound holds
// once the points are rounded to pixels.
double ArcReach(const CDoublePoint& a, const CDoublePoint& b, const CDoublePoint& c)
{
    double ab = Distance(a, b), bc = Distance(b, c), ca = Distance(c, a);
    if (std::min({ab, bc, ca}) < 1.0)
        return -1;
    // Rounding each point by half a pixel of 4 or more turns each side by
    // at most about 10 degrees, so each angle moves by at most 20.
    double middle = AngleAt(a, b, c);
    if (middle >= 120)
        return ca / 2 + 1; // the minor arc: its bulge is at most half the chord
    double smallest = std::min({middle, AngleAt(b, a, c), AngleAt(a, c, b)});
    if (smallest < 30)
        return -1;
    // The major arc: within the circle, whose diameter the sine rule
    // bounds when every angle is 10 degrees or more.
    double longest = std::max({ab, bc, ca}) + 0.5;
    return longest / std::sin(10 * 3.14159265358979 / 180) + 1;
}

// The cells a curve's line can reach (its markers aside), drawn at square
// cells of 4 pixels or more; the whole range when nothing bounds it.
CCellBoxIndex::Box CurveCells(const CCurve& curve)
{
    const int count = curve.GetPointCount();
    std::vector<CCurvePoint> points((size_t)std::max(count, 0));
    for (int i = 0; i < count; ++i)
        curve.GetPoint(points[(size_t)i], i);
    if (points.empty())
        return {0, 0, 0, 0};
    double left = points[0].point.x, right = left, top = points[0].point.y, bottom = top;
    for (const CCurvePoint& p : points) {
        left = std::min(left, p.point.x), right = std::max(right, p.point.x);
        top = std::min(top, p.point.y), bottom = std::max(bottom, p.point.y);
    }
    if (!(right - left < CCellBoxIndex::kFarthestCell) || !(bottom - top < CCellBoxIndex::kFarthestCell))
        return {-CCellBoxIndex::kFarthestCell, -CCellBoxIndex::kFarthestCell, CCellBoxIndex::kFarthestCell,
                CCellBoxIndex::kFarthestCell};
    // The pieces between corners, as the flattening cuts them: four points
    // or more are a cubic through them, which strays from their box by at
    // most a third of its size; three an arc; two a straight line.
    double reach = 1;
    for (int cut = 0; cut < count - 1;) {
        int q = cut + 1;
        while (q < count - 1 && !points[(size_t)q].IsCorner())
            q++;
        int n = q - cut + 1;
        if (n == 3) {
            double arc = ArcReach(points[(size_t)cut].point, points[(size_t)cut + 1].point, points[(size_t)q].point);
            if (arc < 0)
                return {-CCellBoxIndex::kFarthestCell, -CCellBoxIndex::kFarthestCell, CCellBoxIndex::kFarthestCell,
                        CCellBoxIndex::kFarthestCell};
            reach = std::max(reach, arc);
        } else if (n > 3) {
            reach = std::max(reach, std::max(right - left, bottom - top) / 2 + 1);
        }
        cut = q;
    }
    return {ClampedCell(std::floor(left - reach)), ClampedCell(std::floor(top - reach)),
            ClampedCell(std::ceil(right + reach)), ClampedCell(std::ceil(bottom + reach))};
}

} // namespace

CViewOverlayIndex& GetViewOverlayIndex(const CTavelView* view)
{
    std::unique_ptr<CViewOverlayIndex>& index = ViewOverlayIndexes()[view];
    if (!index)
        index = std::make_unique<CViewOverlayIndex>();
    return *index;
}

void ForgetViewOverlayIndex(const CTavelView* view)
{
    ViewOverlayIndexes().erase(view);
}

bool CViewOverlayIndex::RefreshStitches(CTavelDoc* document)
{
    std::vector<std::uint64_t> key = OverlayStitchKey(document);
    if (m_stitches.valid && key == m_stitches.key)
        return false;
    BuildStitches(document, std::move(key));
    return true;
}

bool CViewOverlayIndex::PrepareStitches(CTavelDoc* document)
{
    std::vector<std::uint64_t> key = OverlayStitchKey(document);
    if (m_stitches.valid && key == m_stitches.key)
        return true;
    if (key == m_walkedStitchKey) {
        BuildStitches(document, std::move(key));
        return true;
    }
    m_walkedStitchKey = std::move(key);
    return false;
}

void CViewOverlayIndex::BuildStitches(CTavelDoc* document, std::vector<std::uint64_t> key)
{
    std::vector<CCellBoxIndex::Box>& boxes = m_stitches.index.StartBuild();
    m_stitches.entries.clear();
    boxes.reserve((size_t)document->GetSpecialtyStitchCount());
    auto take = [&](CChart* chart, int item, int dx, int dy) {
        for (int i = 0, n = chart->CChart::GetSpecialtyStitchCount(); i < n; ++i)
            if (const CPlacedStitch* stitch = chart->CChart::GetSpecialtyStitchRef(i)) {
                m_stitches.entries.push_back({item, i});
                boxes.push_back(StitchCells(*stitch, dx, dy));
            }
    };
    ForDocumentAndItems(document, take);
    m_stitches.index.Build();
    m_stitches.key = std::move(key);
    m_stitches.valid = true;
}

bool CViewOverlayIndex::RefreshLineObjects(CTavelDoc* document)
{
    std::vector<std::uint64_t> key =
        OverlayKey(document, [](CChart* chart) { return chart->GetLineObjectChangeCount(); });
    if (m_lineObjects.valid && key == m_lineObjects.key)
        return false;
    std::vector<CCellBoxIndex::Box>& boxes = m_lineObjects.index.StartBuild();
    m_lineObjects.entries.clear();
    CLineObject object;
    auto take = [&](CChart* chart, int item, int dx, int dy) {
        for (int i = 0, n = chart->CChart::GetLineObjectCount(); i < n; ++i) {
            chart->CChart::GetLineObject(&object, i);
            CCellBoxIndex::Box cells = LineObjectCells(object);
            m_lineObjects.entries.push_back({item, i});
            boxes.push_back({ClampedCell((long long)cells.left + dx), ClampedCell((long long)cells.top + dy),
                             ClampedCell((long long)cells.right + dx), ClampedCell((long long)cells.bottom + dy)});
        }
    };
    ForDocumentAndItems(document, take);
    m_lineObjects.index.Build();
    m_lineObjects.key = std::move(key);
    m_lineObjects.valid = true;
    return true;
}

bool CViewOverlayIndex::RefreshCurves(CTavelDoc* document)
{
    // Curves belong to the base alone.
    std::vector<std::uint64_t> key{document->GetCurveList()->GetChangeCount()};
    if (m_curves.valid && key == m_curves.key)
        return false;
    std::vector<CCellBoxIndex::Box>& boxes = m_curves.index.StartBuild();
    m_curves.entries.clear();
    const CCurveList& curves = *document->GetCurveList();
    for (int i = 0; i < curves.GetCount(); ++i) {
        m_curves.entries.push_back({-1, i});
        boxes.push_back(CurveCells(curves.GetRef(i)));
    }
    m_curves.index.Build();
    m_curves.key = std::move(key);
    m_curves.valid = true;
    return true;
}

void CViewOverlayIndex::Collect(const Part& part, int left, int top, int right, int bottom,
                                std::vector<Entry>& out) const
{
    m_found.clear();
    part.index.Collect(left, top, right, bottom, m_found);
    for (int i : m_found)
        out.push_back(part.entries[(size_t)i]);
}

void CViewOverlayIndex::CollectStitches(int left, int top, int right, int bottom, std::vector<Entry>& out) const
{
    Collect(m_stitches, left, top, right, bottom, out);
}

void CViewOverlayIndex::CollectLineObjects(int left, int top, int right, int bottom, std::vector<Entry>& out) const
{
    Collect(m_lineObjects, left, top, right, bottom, out);
}

void CViewOverlayIndex::CollectCurves(int left, int top, int right, int bottom, std::vector<Entry>& out) const
{
    Collect(m_curves, left, top, right, bottom, out);
}
