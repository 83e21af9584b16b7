// Building a lace design's sections from its outline shape, and turning a
// torchon design into bobbin lace.
#include "stitches/bobbin_lace.h"

#include "chart/design.h"
#include "document/tavel_doc.h"
#include "stitches/lace_grid_circular.h"
#include "stitches/lace_grid_corner.h"
#include "stitches/lace_grid_elliptical.h"
#include "stitches/lace_grid_rectangular.h"

#include <cmath>

namespace {

// BuildOutline makes sections only for this design type, and ConvertToBobbinLace sets it.
constexpr int kLaceDesign = 8192;

} // namespace

// The old sections go first, so every early return leaves the list empty. The rect and tri helpers
// read m_anchor when they are called, which is why a shape with its own anchor sets it before
// adding sections.
void CBobbinLace::BuildOutline(int angle, int size, int multiple)
{
    m_grids.clear();
    CTavelDoc* document = GetDocument();
    CDesign* design = GetDesign();
    if (!document || !design || document->GetDesignType() != kLaceDesign)
        return;
    const double W = design->GetWidth(), H = design->GetHeight();
    if (W <= 0 || H <= 0)
        return;
    if (multiple < 1)
        multiple = 1;
    const double s = size;
    auto rect = [&](double x, double y, double w, double h, int rotation) {
        AddGrid(new CRectangularLaceGrid(m_anchor, angle, rotation, x, y, w, h));
    };
    auto tri = [&](CDoublePoint a, CDoublePoint b, CDoublePoint c, int rotation) {
        const CDoublePoint corners[3] = {a, b, c};
        AddGrid(new CCornerLaceGrid(m_anchor, angle, rotation, corners));
    };
    const double tanA = std::tan(LaceDegreesToRadians(angle));
    switch (m_outlineShape) {
    case LACE_OUTLINE_BOOKMARK: {
        // T is the height of each pointed end: a width of 100 at 45 degrees gives 50, so a height
        // of 300 leaves a rectangle of 200 between the points.
        const double T = (W / 2) / tanA;
        m_anchor.x = W / 2;
        tri({W / 2, 0}, {0, T}, {W, T}, 0);
        rect(0, T, W, H - 2 * T, 0);
        tri({W / 2, H}, {0, H - T}, {W, H - T}, 0);
        break;
    }
    case LACE_OUTLINE_HEXAGON: {
        const double r = H / 2;
        const CDoublePoint c(r, r);
        m_anchor = c;
        // The angle is 60 degrees in radians, and k is the distance from the centre to the upright
        // sides. A height of 200 gives r 100 and k about 86.6. The six triangles share the centre,
        // each turned 60 degrees from its neighbour.
        const double k = std::sin(1.0471975511666667) * r;
        const CDoublePoint top(c.x, c.y - r), upperRight(c.x + k, c.y - r / 2), lowerRight(c.x + k, c.y + r / 2),
            bottom(c.x, H), lowerLeft(c.x - k, c.y + r / 2), upperLeft(c.x - k, c.y - r / 2);
        tri(c, top, upperRight, 60);
        tri(c, upperRight, lowerRight, 0);
        tri(c, lowerRight, bottom, -60);
        tri(c, bottom, lowerLeft, -120);
        tri(c, lowerLeft, upperLeft, 180);
        tri(c, upperLeft, top, 120);
        break;
    }
    case LACE_OUTLINE_CIRCULAR:
        // The halving of size is an integer division, so 25 passes 12; the ellipse below takes
        // size unhalved.
        AddGrid(new CCircularLaceGrid(m_anchor, angle, 0, 360, size / 2, W / 2, CDoublePoint(W / 2, H / 2),
                                      multiple));
        break;
    case LACE_OUTLINE_ELLIPSE: {
        m_anchor = CDoublePoint(W / 2, H / 2);
        auto* ellipse = new CEllipticalLaceGrid(m_anchor, angle, W / 2, H / 2, size, multiple);
        ellipse->SetOrigin(m_anchor);
        AddGrid(ellipse);
        break;
    }
    case LACE_OUTLINE_CORNER:
        // Two arms of width s meet in a square that is cut along its diagonal, each half taking
        // the rotation of its arm. With H 200 and s 40 the anchor is (40, 160) and the lower arm
        // runs from x 40 to 200.
        m_anchor = CDoublePoint(s, H - s);
        rect(0, 0, s, H - s, 0);
        tri({s, H - s}, {0, H - s}, {0, H}, 0);
        tri({s, H - s}, {s, H}, {0, H}, 90);
        rect(s, H - s, H - s, s, 90);
        break;
    case LACE_OUTLINE_INSERT_CORNER: {
        // T is where the lattice diagonal leaves the corner square. At 60 degrees and s 40 it is
        // about 23.1, and the two middle triangles, turned 45 degrees, fill the wedge left between
        // the arms' triangles. At 45 degrees T equals s and they shrink to nothing.
        const double T = s / tanA;
        m_anchor = CDoublePoint(s, H - s);
        rect(0, 0, s, H - s, 0);
        tri({s, H - s}, {0, H - s}, {0, H - s + T}, 0);
        tri({s, H - s}, {0, H}, {0, H - s + T}, 45);
        tri({s, H - s}, {0, H}, {s - T, H}, 45);
        tri({s, H - s}, {s, H}, {s - T, H}, 90);
        rect(s, H - s, H - s, s, 90);
        break;
    }
    default:
        // An unknown shape is also stored as rectangular, so the member agrees with what is built.
        m_outlineShape = LACE_OUTLINE_RECTANGULAR;
        [[fallthrough]];
    case LACE_OUTLINE_RECTANGULAR:
        rect(0, 0, W, H, 0);
        break;
    }
}

void CBobbinLace::ConvertToBobbinLace()
{
    CTavelDoc* document = GetDocument();
    if (!document)
        return;
    // The design keeps its own colours: torchon and bobbin lace start from
    // the same palette, and a reset would lose those the user defined.
    document->SetDesignType(kLaceDesign, FALSE);
    // The design type had to be set before this, as BuildOutline makes nothing for other types.
    // The rectangle ignores the size and multiple passed here.
    m_outlineShape = LACE_OUTLINE_RECTANGULAR;
    BuildOutline(45, 0, 1);
}
