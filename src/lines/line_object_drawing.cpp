// Line objects on the view: hit test in the figure's triangle, drawing as
// three lines or as a filled triangle by the view's stitch display.
#include "lines/line_object.h"

#include "chart/design.h"
#include "foundation/geometry.h"
#include "palette/palette_colour.h"
#include "view/colour_codes.h"
#include "view/drawing_layer.h"
#include "view/fabric_types.h"
#include "view/tavel_view.h"
#include "view/thread_line.h"

#include <algorithm>
#include <cstdlib>

namespace {

struct Figure {
    CShortPoint p0, p1, p2, m, e;
};

Figure FigureOnView(const CLineObject& object, const CTavelView& view)
{
    Figure f;
    object.GetFigurePoints(view.CellToPixelX(object.GetX()), view.CellToPixelY(object.GetY()),
                           view.CellToPixelX(object.GetX() + 1), view.CellToPixelY(object.GetY() + 1), f.p0, f.p1, f.p2,
                           f.m, f.e);
    return f;
}

// The colour with its part-stitch shade as display flags.
int ColourCodeOf(int colour)
{
    CDesign* design = GetActiveDesign();
    return design ? design->GetColourLineFlags(colour) : colour;
}

// A copy of the palette entry a colour code selects (codes outside 0..255
// select entry 0): a reference into the palette would not outlive the
// next entry lookup of the drawing below. FALSE without a design.
BOOL EntryOf(int code, CPaletteColour& out)
{
    CDesign* design = GetActiveDesign();
    if (!design)
        return FALSE;
    out = design->GetColour(design->GetChartName(), (code >= 0 && code <= 255) ? code : 0);
    return TRUE;
}

// Moves a coordinate by d toward c's side: above c shrinks, any other grows.
short Pull(short v, short c, int d)
{
    return (short)(v > c ? v - d : v + d);
}

} // namespace

int CLineObject::HitTest(int px, int py) const
{
    CTavelView* view = GetActiveView();
    if (!view)
        return 0;
    const Figure f = FigureOnView(*this, *view);
    const CShortPoint p((short)px, (short)py);
    if (IsPointInWedge(p, f.p0, f.p1, f.p2) && IsPointInWedge(p, f.p1, f.p2, f.p0) &&
        IsPointInWedge(p, f.p2, f.p0, f.p1))
        return m_colour;
    return 0;
}

void CLineObject::DrawOnView(BOOL erase) const
{
    CTavelView* view = GetActiveView();
    if (!view)
        return;
    Figure f = FigureOnView(*this, *view);
    const int code = erase ? COLOUR_FABRIC : ColourCodeOf(m_colour);
    const int display = view->GetDisplayType();
    if (display == 0) {
        CPaletteColour copy;
        CPaletteColour* entry = EntryOf(code, copy) ? &copy : nullptr;
        const int strands = entry ? entry->GetStrands() : 2;
        if (!erase && view->GetFabricType() != GetNoFabricType()) {
            const int k = std::max(1, std::min(view->GetCellWidth(), view->GetCellHeight()));
            DrawThreadLineOnView(f.p0, f.e, entry, code, k);
            DrawThreadLineOnView(f.p1, f.m, entry, code, k);
            DrawThreadLineOnView(f.p1, f.p2, entry, code, k);
            return;
        }
        const int left = view->CellToPixelX(m_x);
        const int t = std::max(1, (std::abs(view->CellToPixelX(m_x + 1) - left) + 3) / 4);
        if (t / 2 > 0) {
            const short cx = (short)((f.p1.x + f.p2.x) / 2);
            const short cy = (short)((f.p1.y + f.p2.y) / 2);
            for (CShortPoint* p : {&f.p0, &f.p1, &f.p2, &f.m, &f.e}) {
                p->x = Pull(p->x, cx, t / 2);
                p->y = Pull(p->y, cy, t / 2);
            }
        }
        const int width = t * strands / 2;
        DrawColourLine(f.p0, f.e, code, width);
        DrawColourLine(f.p1, f.m, code, width);
        DrawColourLine(f.p1, f.p2, code, width);
    } else if (display >= 1 && display <= 6) {
        FillTriangleOnView(f.p0.x, f.p0.y, f.p1.x, f.p1.y, f.p2.x, f.p2.y, code);
    }
}
