// Softening the stair-step edges of shapes made of full cells, and
// outlining stitched shapes with line stitches.
#include "chart/design.h"

#include "document/active_design.h"
#include "tools/outline_tracer.h"

#include <cstdint>
#include <cstring>

namespace {

BOOL IsFull(const CCell& cell)
{
    return (cell.IsUniform() && cell.IsNotAll(0)) ? TRUE : FALSE;
}

// Sets the quarters named in reading order (TL, TR, BL, BR) to the colour.
void SetQuarters(CCell& cell, int colour, bool tl, bool tr, bool bl, bool br)
{
    cell = CCell(tl ? colour : cell.GetTopLeft(), tr ? colour : cell.GetTopRight(), bl ? colour : cell.GetBottomLeft(),
                 br ? colour : cell.GetBottomRight());
}

// The three-quarter stitch toward a full neighbour above (U) or below (D),
// on the side the left or right neighbour agrees with: leftSide / rightSide
// say which side qualifies.
void FillTowardAbove(CCell& m, int colour, bool leftSide, bool rightSide)
{
    if (leftSide)
        SetQuarters(m, colour, true, true, true, false);
    else if (rightSide)
        SetQuarters(m, colour, true, true, false, true);
}

void FillTowardBelow(CCell& m, int colour, bool leftSide, bool rightSide)
{
    if (leftSide)
        SetQuarters(m, colour, true, false, true, true);
    else if (rightSide)
        SetQuarters(m, colour, false, true, true, true);
}

} // namespace

void CDesign::SmoothEdges(int left, int top, int right, int bottom, BOOL throughDocument)
{
    // Without objects every cell is the design's own and is read straight
    // from its grid: a large text is millions of cells, each read with its
    // four neighbours.
    const bool ownCells = GetObjectCount() == 0;
    auto cellAt = [&](int x, int y) { return ownCells ? *CChart::GetCellAt(x, y) : *GetCellAt(x, y); };
    // A cell's four colours as one number: 0 for an empty cell.
    auto bits = [](const CCell& cell) {
        std::uint32_t value = 0;
        std::memcpy(&value, &cell, sizeof value);
        return value;
    };
    static_assert(sizeof(CCell) == sizeof(std::uint32_t));
    // Column by column; a cell filled early counts as a neighbour of the
    // cells after it.
    for (int x = left; x <= right; x++) {
        for (int y = top; y <= bottom; y++) {
            CCell m = cellAt(x, y);
            // Only an empty cell is ever filled, and only from a stitched
            // cell beside it.
            if (bits(m) != 0)
                continue;
            const CCell u = cellAt(x, y - 1);
            const CCell d = cellAt(x, y + 1);
            const CCell l = cellAt(x - 1, y);
            const CCell r = cellAt(x + 1, y);
            if ((bits(u) | bits(d) | bits(l) | bits(r)) == 0)
                continue;
            const CCell o = m;
            const bool crossing = u != d && l != r;

            // An inside corner of one colour.
            if (m.IsAll(0) && crossing) {
                if (IsFull(u))
                    FillTowardAbove(m, u.GetTopLeft(), l == u, r == u);
                if (m == o && IsFull(d))
                    FillTowardBelow(m, d.GetTopLeft(), l == d, r == d);
            }
            // A one-cell gap, closed by the agreeing pair; above and below
            // win over left and right.
            if (m.IsAll(0)) {
                if (r == l && (IsFull(d) || IsFull(u)))
                    m = r;
                if (u == d && (IsFull(r) || IsFull(l)))
                    m = u;
            }
            // An inside corner between two colours: the one above or below.
            if (m.IsAll(0) && crossing) {
                if (IsFull(u))
                    FillTowardAbove(m, u.GetTopLeft(), IsFull(l), IsFull(r));
                if (m == o && IsFull(d))
                    FillTowardBelow(m, d.GetTopLeft(), IsFull(l), IsFull(r));
            }

            if (m != o) {
                if (throughDocument)
                    SetActiveDesignCell(x, y, &m, TRUE, TRUE);
                else
                    SetCellAt(x, y, m);
            }
        }
    }
}

void CDesign::TraceOutlines()
{
    COutlineTracer tracer;
    tracer.TraceAllPieces(this);
    tracer.AddOutlineLinesTo(this);
}
