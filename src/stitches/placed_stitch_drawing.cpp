// Placed specialty stitches on the active view: drawing as line stitches,
// erasing with a repaint of what lies around, and the pixel hit test.
#include "stitches/placed_stitch.h"

#include "chart/design.h"
#include "document/active_design.h"
#include "document/active_redraw.h"
#include "foundation/geometry.h"
#include "lines/line_segment.h"
#include "lines/line_stitch_drawing.h"
#include "stitches/stitch_definition.h"
#include "view/colour_codes.h"
#include "view/drawing_layer.h"
#include "view/tavel_view.h"

namespace {

// The pixel width of a thick line at the view's zoom.
int ThickLinePixelWidth()
{
    return GetLinePixelWidth(-1, 512);
}

CShortPoint SegmentPixel(const CTavelView& view, const CDoublePoint& point, int x, int y)
{
    CShortPoint pixel;
    view.DesignPointToPixel(&pixel, CDoublePoint(point.x + x, point.y + y));
    return pixel;
}

} // namespace

void CPlacedStitch::Draw(BOOL erase) const
{
    CTavelView* view = GetActiveView();
    if (!m_definition || !view)
        return;
    m_definition->DrawOnView(m_x, m_y, erase ? COLOUR_FABRIC : m_colour, m_colour);
    if (!erase)
        return;
    // The cells and the other stitches under the erased one are repainted;
    // the cells themselves are not written (a symmetric write would copy
    // each into its mirror cells).
    const int w = GetWidth();
    const int h = GetHeight();
    for (int cy = m_y - 1; cy <= m_y + h; cy++)
        for (int cx = m_x - 1; cx <= m_x + w; cx++)
            RedrawActiveDesignCell(cx, cy);
    if (CDesign* design = GetActiveDesign()) {
        for (int i = 0, n = design->GetSpecialtyStitchCount(); i < n; i++) {
            const CPlacedStitch* other = design->GetSpecialtyStitch(i);
            if (other && other != this && other->OverlapsRect(m_x - 1, m_y - 1, m_x + w + 1, m_y + h + 1))
                other->Draw(FALSE);
        }
    }
}

int CPlacedStitch::HitTest(int px, int py) const
{
    CTavelView* view = GetActiveView();
    if (!m_definition || !view)
        return 0;
    double tol = ThickLinePixelWidth() / 2 + 1;
    const int left = (int)(view->CellToPixelX(m_x - 1) - tol);
    const int right = (int)(view->CellToPixelX(m_x + GetWidth() + 1) + tol + 1);
    const int top = (int)(view->CellToPixelY(m_y - 1) - tol);
    const int bottom = (int)(view->CellToPixelY(m_y + GetHeight() + 1) + tol + 1);
    if (px < left || px > right || py < top || py > bottom)
        return 0;
    int result = 0;
    const CShortPoint p((short)px, (short)py);
    CLineSegment segment;
    for (int i = 0, n = m_definition->GetSegmentCount(); i < n; i++) {
        m_definition->GetSegment(&segment, i);
        const double d = PointSegmentDistance(p, SegmentPixel(*view, segment.GetStart(), m_x, m_y),
                                              SegmentPixel(*view, segment.GetEnd(), m_x, m_y));
        if (d < tol) {
            result = m_colour;
            tol = d;
        }
    }
    return result;
}
