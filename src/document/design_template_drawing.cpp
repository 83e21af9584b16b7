// The design template's aperture drawn over the design: its outline, or,
// while the design does not show the template, the card outside every
// window filled in the template colour.
#include "document/design_template.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/geometry.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "printing/output_device.h"
#include "view/drawing_layer.h"
#include "view/pen_brush_cache.h"
#include "view/tavel_view.h"
#include "view/view_draw_scope.h"

#include <limits>

namespace {

double Distance(const POINT& a, const POINT& b)
{
    return PointDistance(CIntPoint(a.x, a.y), CIntPoint(b.x, b.y));
}

// Splices the loop nearest to the polygon into it (see BuildOutsidePolygon).
void JoinApertureLoop(std::vector<POINT>& polygon, std::vector<POINT>& ends)
{
    // On equal distances the first pair found wins. The top-left corner stands both first and last
    // in the polygon, so its first place is taken and the polygon stays closed after the splice.
    size_t endIndex = 0, vertexIndex = 0;
    double best = std::numeric_limits<double>::max();
    for (size_t i = 0; i < ends.size(); ++i)
        for (size_t j = 0; j < polygon.size(); ++j)
            if (const double d = Distance(ends[i], polygon[j]); d < best) {
                best = d;
                endIndex = i;
                vertexIndex = j;
            }
    // Points go in segment pairs: the partner of point i is i ^ 1. The
    // chain starts at the chosen point, which stays among the remaining
    // points, so that the first step takes it and its partner.
    std::vector<POINT> chain{ends[endIndex]};
    // Each pass appends the segment with the end nearest to the chain's last point, entered from
    // that end, so storage order and direction don't matter. From (10,10), the segments
    // (10,10)-(20,10) and (20,20)-(20,10) give (10,10), (10,10), (20,10), (20,10), (20,20).
    while (!ends.empty()) {
        size_t nearest = 0;
        double nearestDistance = std::numeric_limits<double>::max();
        for (size_t i = 0; i < ends.size(); ++i)
            if (const double d = Distance(ends[i], chain.back()); d < nearestDistance) {
                nearestDistance = d;
                nearest = i;
            }
        // Gaps of up to one pixel are bridged. Past that, the loop ends once its own start is
        // nearer than the next free end, say 2 pixels against 6, and the rest waits for another
        // call. The first pass finds the chosen point itself at distance 0, so a call uses up at
        // least one pair.
        if (nearestDistance > 1 && Distance(chain.front(), chain.back()) < nearestDistance)
            break;
        // Clearing the lowest bit gives the pair's first index, 5 becoming 4, so both ends leave
        // together and the pairs behind them stay aligned.
        const size_t first = nearest & ~size_t(1);
        chain.push_back(ends[nearest]);
        chain.push_back(ends[nearest ^ 1]);
        ends.erase(ends.begin() + (long)first, ends.begin() + (long)first + 2);
    }
    // Back to the loop's start, then to the vertex it was reached from: going out and returning
    // along one line gives the cut no width.
    chain.push_back(chain.front());
    chain.push_back(polygon[vertexIndex]);
    polygon.insert(polygon.begin() + (long)vertexIndex + 1, chain.begin(), chain.end());
}

// The pen and brush of the template colour, selected on a device for a
// scope and given back afterwards.
class CTemplatePens {
public:
    CTemplatePens(COutputDevice& device, int penWidth, COLORREF colour)
        : m_device(device), m_pen(GetCachedPen(PS_SOLID, penWidth, colour)),
          m_brush(GetCachedBrush(colour))
    {
        m_oldPen = m_device.SelectPen(m_pen);
        m_oldBrush = m_device.SelectBrush(m_brush);
    }
    ~CTemplatePens()
    {
        m_device.SelectPen(m_oldPen);
        m_device.SelectBrush(m_oldBrush);
    }
    CTemplatePens(const CTemplatePens&) = delete;
    CTemplatePens& operator=(const CTemplatePens&) = delete;

private:
    COutputDevice& m_device;
    CPen* m_pen;
    CBrush* m_brush;
    CPen* m_oldPen = nullptr;
    CBrush* m_oldBrush = nullptr;
};

// The outline as lines, or the outside polygon filled.
void DrawAperture(COutputDevice& device, const std::vector<POINT>& ends, const POINT& topLeft,
                  const POINT& bottomRight, BOOL outlineOnly)
{
    if (outlineOnly) {
        for (size_t i = 0; i + 1 < ends.size(); i += 2) {
            device.MoveTo(ends[i].x, ends[i].y);
            device.LineTo(ends[i + 1].x, ends[i + 1].y);
        }
        return;
    }
    std::vector<POINT> polygon = BuildOutsidePolygon(ends, topLeft, bottomRight);
    device.Polygon(polygon.data(), (int)polygon.size());
}

} // namespace

std::vector<POINT> BuildOutsidePolygon(std::vector<POINT> ends, const POINT& topLeft, const POINT& bottomRight)
{
    std::vector<POINT> polygon = {topLeft,
                                  {topLeft.x, bottomRight.y},
                                  bottomRight,
                                  {bottomRight.x, topLeft.y},
                                  topLeft};
    // An odd point at the end has no partner, and i ^ 1 would read past the list.
    ends.resize(ends.size() & ~size_t(1));
    // Later loops may hang on vertices of loops joined earlier. Without segments the plain
    // rectangle is returned, so the whole design area is filled.
    while (!ends.empty())
        JoinApertureLoop(polygon, ends);
    return polygon;
}

void CDesignTemplate::DrawInView() const
{
    CTavelView* view = GetActiveView();
    CTavelDoc* document = GetActiveDocument();
    if (!view || !document)
        return;
    CViewDrawScope scope;
    CDC* dc = CDC::FromHandle(GetDrawingDC());
    if (!dc)
        return;
    std::vector<POINT> ends;
    ends.reserve(m_aperture.size() * 2);
    for (const ApertureLine& line : m_aperture) {
        // 100 / scale is the size of a cell in aperture units: at 10 cells per inch a cell is 10
        // hundredths, so 250 lies 25 cells in.
        ends.push_back({view->UnitsToPixelX(line.x1, 100 / m_scaleX), view->UnitsToPixelY(line.y1, 100 / m_scaleY)});
        ends.push_back({view->UnitsToPixelX(line.x2, 100 / m_scaleX), view->UnitsToPixelY(line.y2, 100 / m_scaleY)});
    }
    const POINT topLeft{view->CellToPixelX(0), view->CellToPixelY(0)};
    const POINT bottomRight{view->CellToPixelX(document->GetWidth()), view->CellToPixelY(document->GetHeight())};
    COutputDevice device(dc);
    CTemplatePens pens(device, 3, document->GetTemplateColour());
    DrawAperture(device, ends, topLeft, bottomRight, document->GetShowTemplate());
}

void CDesignTemplate::Print(COutputDevice* device, int pixelsX, int pixelsY, int firstColumn, int firstRow,
                            int endColumn, int endRow, int penWidth) const
{
    CTavelDoc* document = GetActiveDocument();
    CDC* dc = device ? device->GetDC() : nullptr;
    if (!document || !dc)
        return;
    const int left = firstColumn * pixelsX, top = firstRow * pixelsY;
    const int right = endColumn * pixelsX - 1, bottom = endRow * pixelsY - 1;
    // Coordinates are given from the piece's corner, so the clip is too.
    const int saved = dc->SaveDC();
    // The clip's far edges are exclusive, hence the + 1: columns 10 to 20 at 8 pixels give left
    // 80, right 159 and a clip 80 wide.
    dc->IntersectClipRect(0, 0, right - left + 1, bottom - top + 1);
    // Rounding comes before the piece's offset is taken off, so a point keeps the same design
    // pixel on every piece. At 10 cells per inch and 8 pixels per cell, 250 becomes 200, or 120 in
    // a piece starting at 80.
    auto toX = [&](int x) { return (int)(x * (m_scaleX / 100) * pixelsX + 0.5) - left; };
    auto toY = [&](int y) { return (int)(y * (m_scaleY / 100) * pixelsY + 0.5) - top; };
    std::vector<POINT> ends;
    ends.reserve(m_aperture.size() * 2);
    for (const ApertureLine& line : m_aperture) {
        ends.push_back({toX(line.x1), toY(line.y1)});
        ends.push_back({toX(line.x2), toY(line.y2)});
    }
    // These are the corners of the whole design, so they may lie outside the piece; the clip cuts
    // the fill down to it.
    const POINT topLeft{-left, -top};
    const POINT bottomRight{(int)(document->GetWidth() * pixelsX + 0.5) - left,
                            (int)(document->GetHeight() * pixelsY + 0.5) - top};
    {
        // The inner block puts the old pen and brush back before RestoreDC runs.
        CTemplatePens pens(*device, penWidth, document->GetTemplateColour());
        DrawAperture(*device, ends, topLeft, bottomRight, document->GetShowTemplate());
    }
    dc->RestoreDC(saved);
}
