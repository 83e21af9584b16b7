// Cropping, extending and refitting a lace design's sections, and the
// corner tool that rebuilds them around a corner.
#include "stitches/bobbin_lace.h"

#include "chart/design.h"
#include "document/active_document.h"
#include "foundation/memory.h"
#include "stitches/lace_grid_corner.h"
#include "stitches/lace_grid_rectangular.h"
#include "tools/tool_points.h"

#include <algorithm>
#include <cmath>

namespace {

// The largest side a refitted design takes; sections read from a damaged
// file may claim any size.
constexpr double kMaxFittedSide = 32767;

// The cast cuts the fraction off toward zero, so an angle of 59.9 degrees counts as 59.
int RadiansToWholeDegrees(double radians)
{
    return (int)(radians * 180 / LACE_PI);
}

// The direction code of a corner from its inside point p1 to its outside
// point p2 on a lattice of grid angle g, and the far end of its diagonal.
int CornerDirection(const CDoublePoint& p1, const CDoublePoint& p2, double g, CDoublePoint* diagonalEnd)
{
    // The horizontal side leaves two candidate bits and the vertical side strikes one of them out,
    // so one bit remains: 1 for left with larger y, 2 for left, 4 for right with larger y, 8 for
    // right. Equal x counts as right, and equal y falls in the branch of smaller y.
    int code = 0;
    double d = 0;
    if (p2.x < p1.x) {
        d = (p1.x - p2.x) / std::tan(g);
        code = 1 | 2;
    } else {
        d = (p2.x - p1.x) / std::tan(g);
        code = 4 | 8;
    }
    // The diagonal ends at the x of p2 but on the other side of p1 in y. With p1 (10, 10), p2 (4,
    // 16) and 45 degrees, d is 6, the code 1 and the end (4, 4).
    double yC = 0;
    if (p2.y > p1.y) {
        yC = p1.y - d;
        code &= 1 | 4;
    } else {
        yC = p1.y + d;
        code &= 2 | 8;
    }
    *diagonalEnd = CDoublePoint(p2.x, yC);
    return code;
}

} // namespace

void CBobbinLace::CropTo(int left, int top, int right, int bottom)
{
    CNestedWaitCursor wait;
    CLaceAnchorScope scope(this);
    // The anchor moves before the sections, because under the scope they take it as their origin
    // while they are cropped.
    m_anchor -= CDoublePoint(left, top);
    // The index advances only past a section that survives; erasing one deletes it and brings the
    // next into the same place.
    for (size_t i = 0; i < m_grids.size();) {
        if (m_grids[i]->CropTo(left, top, right, bottom))
            ++i;
        else
            m_grids.erase(m_grids.begin() + (std::ptrdiff_t)i);
    }
}

void CBobbinLace::Extend(int left, int right, int top, int bottom, int ringGrowth)
{
    CLaceAnchorScope scope(this);
    // As in CropTo, the anchor has to move first. Outlines other than the rectangle are finished
    // once their own sections are extended, while a rectangle gets new sections for the added
    // margins.
    m_anchor += CDoublePoint(left, top);
    for (const auto& grid : m_grids)
        grid->Extend(left, top, ringGrowth);
    if (m_outlineShape != LACE_OUTLINE_RECTANGULAR)
        return;
    CDesign* design = GetDesign();
    if (!design)
        return;
    // The angle is read before any strip is added, since each strip becomes the new last section.
    // Without sections the strips use 45 degrees.
    const int angle = m_grids.empty() ? 45 : RadiansToWholeDegrees(m_grids.back()->GetGridAngle());
    const double W = design->GetWidth(), H = design->GetHeight();
    auto rect = [&](double x, double y, double w, double h) {
        AddGrid(new CRectangularLaceGrid(m_anchor, angle, 0, x, y, w, h));
    };
    // The design must already have its extended size here. Top and bottom strips take the full
    // width and the side strips fit between them, so no corner is covered twice: 100 by 80 with
    // left 10, top 4, right 5 and bottom 6 gives a left strip at (0, 4) of 10 by 70 and a right
    // one at (95, 4) of 5 by 70.
    if (top != 0)
        rect(0, 0, W, top);
    if (left != 0)
        rect(0, top, left, H - bottom - top);
    if (bottom != 0)
        rect(0, H - bottom, W, bottom);
    if (right != 0)
        rect(W - right, top, right, H - bottom - top);
}

CDoublePoint CBobbinLace::FitDesignToGrids()
{
    double left = 0, top = 0, right = 0, bottom = 0;
    for (size_t i = 0; i < m_grids.size(); ++i) {
        double l = 0, t = 0, r = 0, b = 0;
        m_grids[i]->GetBounds(&l, &t, &r, &b);
        // The first section sets the bounds outright; merging it with the zeros would pull the
        // origin into the union.
        if (i == 0) {
            left = l, top = t, right = r, bottom = b;
        } else {
            left = std::min(left, l), top = std::min(top, t);
            right = std::max(right, r), bottom = std::max(bottom, b);
        }
    }
    if (CDesign* design = GetDesign()) {
        // A span of 99.5 gives 100 cells. Infinite spans are clamped, but NaN passes through the
        // clamp, and the isfinite test below turns it into 1 before the cast to int.
        const double w = std::clamp(std::trunc(right - left) + 1, 1.0, kMaxFittedSide);
        const double h = std::clamp(std::trunc(bottom - top) + 1, 1.0, kMaxFittedSide);
        design->AllocateGrid(std::isfinite(w) ? (int)w : 1, std::isfinite(h) ? (int)h : 1);
    }
    CLaceAnchorScope scope(this);
    m_anchor -= CDoublePoint(left, top);
    for (const auto& grid : m_grids)
        grid->Offset(left, top);
    return CDoublePoint(left, top);
}

int CBobbinLace::PreviewCorner(const CDoublePoint& inside, const CDoublePoint& outside)
{
    CLaceGrid* grid = FindGridAt(inside);
    if (!grid)
        return 0;
    CDoublePoint diagonalEnd;
    const int code = CornerDirection(inside, outside, grid->GetGridAngle(), &diagonalEnd);
    // For inside (10, 10), outside (4, 16) and 45 degrees the polygon is (10, 10), (10, 16), (4,
    // 16), (4, 4). Without a section no point is added.
    AddToolDoublePoint(inside);
    AddToolDoublePoint(CDoublePoint(inside.x, outside.y));
    AddToolDoublePoint(outside);
    AddToolDoublePoint(diagonalEnd);
    CloseToolDoublePolygon();
    return code;
}

void CBobbinLace::InsertCorner(const CDoublePoint& p1, const CDoublePoint& p2, CRectangularLaceGrid** first)
{
    CLaceGrid* grid = FindGridAt(p1);
    if (!grid)
        return;
    // The angles must be read now, because clearing the sections below deletes the one that grid
    // points to.
    const double g = grid->GetGridAngle();
    const int rot = RadiansToWholeDegrees(grid->GetRotation());
    const int gd = RadiansToWholeDegrees(g);
    CDoublePoint e;
    const int code = CornerDirection(p1, p2, g, &e);

    m_anchor = p1;
    m_grids.clear();
    auto tri = [&](CDoublePoint a, CDoublePoint b, CDoublePoint c, int rotation) {
        const CDoublePoint corners[3] = {a, b, c};
        AddGrid(new CCornerLaceGrid(p1, gd, rotation, corners));
    };
    // Width and height keep their sign, so the rectangle reaches from p1 toward p2 in whichever
    // direction that lies. The list owns it; the pointer handed out through first lasts only as
    // long as the section does.
    auto* r1 = new CRectangularLaceGrid(p1, gd, rot, p1.x, p1.y, p2.x - p1.x, p2.y - p1.y);
    AddGrid(r1);
    if (first)
        *first = r1;
    tri(p1, CDoublePoint(p2.x, p1.y), e, rot);

    const double dx = p1.x - p2.x, dy = p2.y - p1.y, d2 = dx / std::tan(g);
    const int rot2 = rot + 90;
    int rot3 = 0;
    double thirdY = 0;
    // The sign is chosen so that thirdY falls on the same side of p1 as the diagonal end e. With
    // p1 (10, 10), p2 (4, 16) and 45 degrees, dx is 6, the code 1 and thirdY 4.
    if (code == 1 || code == 8) {
        AddGrid(new CRectangularLaceGrid(p1, gd, rot2, p1.x, p1.y, dy, -dx));
        thirdY = p1.y - dx;
        rot3 = rot2 + 45;
    } else {
        AddGrid(new CRectangularLaceGrid(p1, gd, rot2, p1.x, p1.y, -dy, dx));
        thirdY = p1.y + dx;
        rot3 = rot2 - 45;
    }
    tri(p1, CDoublePoint(p1.x, thirdY), CDoublePoint(p1.x - d2, thirdY), rot2);
    // At 45 degrees e and the far point of the second triangle coincide, so the third triangle
    // would have no area. At other angles it fills the wedge between them.
    if (std::fabs(g - LACE_QUARTER_PI) < 0.0001) {
        m_outlineShape = LACE_OUTLINE_CORNER;
        return;
    }
    tri(p1, e, CDoublePoint(p1.x - d2, thirdY), rot3);
    m_outlineShape = LACE_OUTLINE_INSERT_CORNER;
    SetActiveDocumentChanged(TRUE);
}
