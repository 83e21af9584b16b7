// The bead lattice of a bead design: fitting the area, snapping to bead
// centres, neighbours for the bead fill, lines of beads, and the cell
// outlines on the view and on printed pages.
#include "stitches/bead_settings.h"

#include "chart/design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "lines/line_editing.h"
#include "palette/palette_bar.h"
#include "palette/palette_bar_colours.h"
#include "palette/palette_colour.h"
#include "platform/gdi/gdi_objects.h"
#include "printing/output_device.h"
#include "stitches/line_width_code.h"
#include "view/tavel_view.h"

#include <cmath>

namespace {

CPaletteColour ReferenceBead()
{
    CPaletteColour colour;
    GetPaletteColourEntry(&colour, 1);
    return colour;
}

} // namespace

// Returns the new size and leaves storing it in the design to the caller. With a bead 2 long and
// 1.6 across the aspect is 0.8, so a brick design 30 down needs 30 / 0.8 = 37.5 units; this is
// rounded up to 38 and the origin moves down 0.25 to share the spare half unit.
CDoublePoint CBeadSettings::FitToDesign()
{
    CDesign* design = GetDesign();
    const double across = design ? design->GetWidth() : 0;
    const double down = design ? design->GetHeight() : 0;
    m_origin = CDoublePoint(0, 0);
    m_left = m_top = 0;
    const CPaletteColour bead = ReferenceBead();
    m_referenceLength = bead.GetBeadLength();
    m_referenceDiameter = bead.GetBeadDiameter();
    // A bead without a size keeps the lattice square.
    m_aspect = m_referenceLength > 0 && m_referenceDiameter > 0 ? m_referenceDiameter / m_referenceLength : 1.0;
    double w = across, h = down;
    if (IsBrickPattern())
        h = down / m_aspect;
    else
        w = across / m_aspect;
    m_right = std::ceil(w);
    m_bottom = std::ceil(h);
    m_origin = CDoublePoint((m_right - w) / 2, (m_bottom - h) / 2);
    return CDoublePoint(m_right, m_bottom);
}

// At 25.4 mm to the inch, a bead 2 mm long gives a count of 12.7. The reference sizes are
// refreshed even without a document; only the counts are then left alone.
void CBeadSettings::SetFabricCountFromBeads()
{
    const CPaletteColour bead = ReferenceBead();
    m_referenceLength = bead.GetBeadLength();
    m_referenceDiameter = bead.GetBeadDiameter();
    CTavelDoc* document = GetActiveDocument();
    if (!document || m_referenceLength <= 0 || m_referenceDiameter <= 0)
        return;
    const double perDiameter = 25.4 / m_referenceDiameter, perLength = 25.4 / m_referenceLength;
    CPrintOptions& options = document->GetPrintOptions();
    options.SetFabricCountAcrossAt(0, IsBrickPattern() ? perDiameter : perLength);
    options.SetFabricCountDownAt(0, IsBrickPattern() ? perLength : perDiameter);
}

// After a fit one design unit is the reference diameter, so a length of 2 against a diameter of
// 1.6 gives 1.25. Without a usable reference the scale is 1.
double CBeadSettings::GetBeadLengthScale(const CPaletteColour& colour) const
{
    const double reference = m_referenceLength * m_aspect;
    return reference > 0 ? colour.GetBeadLength() / reference : 1.0;
}

double CBeadSettings::GetBeadDiameterScale(const CPaletteColour& colour) const
{
    return m_referenceDiameter > 0 ? colour.GetBeadDiameter() / m_referenceDiameter : 1.0;
}

// At a quarter turn, sign -1 takes an offset of (3, 0) to (0, 3) and sign +1 brings it back, which
// lets the columns of the other patterns be handled as rows.
CDoublePoint CBeadSettings::Rotate(const CDoublePoint& p, int sign) const
{
    const double t = sign * m_angle;
    const CDoublePoint d = p - m_origin;
    return m_origin + CDoublePoint(d.x * std::cos(t) + d.y * std::sin(t), d.y * std::cos(t) - d.x * std::sin(t));
}

int CBeadSettings::RowOf(double y) const
{
    const double row = std::floor((y - m_origin.y) / RowHeight());
    // Rows far outside any design are held where an int can count them.
    return row < -1e9 ? -1000000000 : row > 1e9 ? 1000000000 : (int)row;
}

// With two rows per group, rows 0 and 1 have centres at whole units from the origin, rows 2 and 3
// at halves. The square pattern has 0 per group and stays on halves, which also avoids dividing by
// zero.
BOOL CBeadSettings::IsHalfRow(int row) const
{
    if (m_rowsPerGroup == 0)
        return TRUE;
    return (row / m_rowsPerGroup) % 2 != 0 ? TRUE : FALSE;
}

// The row is settled first because it decides between whole and half centres. With origin 0, angle
// 0, aspect 0.8 and one row per group, (2.7, 3.0) lies in row 2 of height 1.25 and goes to (3,
// 3.125). The area is not consulted, so the result may lie outside it.
void CBeadSettings::SnapToBead(CDoublePoint* point) const
{
    CDoublePoint q = Rotate(*point, -1);
    const double h = RowHeight();
    const int r = RowOf(q.y);
    q.y = m_origin.y + h / 2 + r * h;
    const double f = m_origin.x + std::floor(q.x - m_origin.x);
    if (IsHalfRow(r))
        q.x = f + 0.5;
    else
        q.x = q.x - f > 0.5 ? f + 1 : f;
    *point = Rotate(q, +1);
}

// Expects a bead already on its centre. Positions the pattern lacks are left unwritten in out,
// while one outside the area is written with its bit clear. Well inside the area the mask is 15
// for square and 63 for one row per group.
int CBeadSettings::GetNeighbours(const CDoublePoint& bead, CDoublePoint out[6]) const
{
    const CDoublePoint q = Rotate(bead, -1);
    const double h = RowHeight();
    const int r = RowOf(q.y);
    bool made[6] = {true, false, false, true, false, false};
    CDoublePoint local[6] = {{q.x + 1, q.y}, {}, {}, {q.x - 1, q.y}, {}, {}};
    auto set = [&](int k, double x, double y) {
        local[k] = CDoublePoint(x, y);
        made[k] = true;
    };
    // Two neighbours half a bead either side in the next row on one side
    // (side +1 toward greater y, -1 toward smaller) and one straight
    // across in the row on the other side.
    auto setTriangle = [&](double side) {
        set(1, q.x + 0.5, q.y + side * h);
        set(2, q.x - 0.5, q.y + side * h);
        set(4, q.x, q.y - side * h);
    };
    switch (m_rowsPerGroup) {
    case 0:
        set(1, q.x, q.y + h);
        set(2, q.x, q.y - h);
        break;
    case 1:
        set(1, q.x + 0.5, q.y + h);
        set(2, q.x - 0.5, q.y + h);
        set(4, q.x - 0.5, q.y - h);
        set(5, q.x + 0.5, q.y - h);
        break;
    case 2:
        setTriangle(r % 2 != 0 ? 1.0 : -1.0);
        break;
    case 3: {
        // Adding 3 keeps m within 0..2 for negative rows too: row -1 gives 2.
        const int m = ((r % 3) + 3) % 3;
        if (m == 1) {
            set(1, q.x, q.y + h);
            set(2, q.x, q.y - h);
        } else {
            setTriangle(m == 2 ? 1.0 : -1.0);
        }
        break;
    }
    default:
        break;
    }
    int mask = 0;
    for (int k = 0; k < 6; k++) {
        if (!made[k])
            continue;
        out[k] = Rotate(local[k], +1);
        if (IsInside(out[k]))
            mask |= 1 << k;
    }
    return mask;
}

int CBeadSettings::AddBeadLine(const CDoublePoint& from, const CDoublePoint& to)
{
    const int colour = GetCurrentBeadColour();
    auto add = [colour](const CDoublePoint& point) {
        AddBeadSymmetric(point, point, colour, kNormalLineWidth, TRUE, TRUE);
        return 1;
    };
    // A single point is added as given, without snapping or an area test, and never reaches the
    // divisions below.
    if (from == to)
        return add(from);
    CDoublePoint end = to;
    SnapToBead(&end);
    CDoublePoint p = m_angle != 0 ? Rotate(from, -1) : from;
    CDoublePoint q = m_angle != 0 ? Rotate(to, -1) : to;
    const double h = RowHeight();
    const bool alongRows = std::fabs(p.x - q.x) > std::fabs(p.y - q.y);
    // Walking toward greater values lets one loop serve both directions. The chosen axis has the
    // larger difference, so the divisor in the interpolation is above zero.
    if (alongRows ? p.x > q.x : p.y > q.y)
        std::swap(p, q);
    // Each step's bead, with the bead skipped along the row before it.
    CDoublePoint previous = p;
    CDoublePoint last;
    bool any = false;
    auto step = [&](const CDoublePoint& s) {
        CDoublePoint t = Rotate(s, +1);
        SnapToBead(&t);
        const CDoublePoint u = Rotate(t, -1);
        // A flat line can jump from 2 to 3.5 as it changes rows; a bead at 2.5 in the new row
        // closes the gap.
        if (std::fabs(u.x - previous.x) > 1) {
            const CDoublePoint gap = Rotate(CDoublePoint(u.x > previous.x ? u.x - 1 : u.x + 1, u.y), +1);
            if (IsInside(gap))
                add(gap);
        }
        if (IsInside(t))
            add(t);
        previous = u;
        last = t;
        any = true;
    };
    if (alongRows) {
        // Steps of one bead along the row; a line never longer than the
        // design holds more beads than it does.
        for (double x = p.x; x <= q.x + 0.01; x += 1)
            step(CDoublePoint(x, p.y + (x - p.x) * (q.y - p.y) / (q.x - p.x)));
    } else {
        for (double y = p.y; y <= q.y + 0.01; y += h)
            step(CDoublePoint(p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y), y));
    }
    // The steps need not end on the target, so its bead is added separately when the last one
    // landed elsewhere.
    if ((!any || last != end) && IsInside(end))
        return add(end);
    return 0;
}

// Walks the rows in the lattice frame and hands each centre to visit in design units. A quarter
// turn reorders the corners, hence the minimum and maximum.
template <class Visit>
void CBeadSettings::ForEachCell(Visit visit) const
{
    CDoublePoint a = Rotate(CDoublePoint(m_left, m_top), -1);
    CDoublePoint b = Rotate(CDoublePoint(m_right, m_bottom), -1);
    const CDoublePoint low(std::min(a.x, b.x), std::min(a.y, b.y));
    const CDoublePoint high(std::max(a.x, b.x), std::max(a.y, b.y));
    const double h = RowHeight();
    // A damaged area far beyond any design draws nothing.
    if (!((high.x - low.x + 1) * ((high.y - low.y) / h + 1) < 1e7))
        return;
    for (int r = (int)((low.y - m_origin.y) / h);; r++) {
        const double y = m_origin.y + h / 2 + r * h;
        if (y > high.y)
            break;
        // Finds the first centre not below low.x: with origin 0 and low.x 0.3, whole rows start at
        // 1 and half rows at 0.5; with 0.8, half rows start at 1.5.
        double x = m_origin.x + std::ceil(low.x - m_origin.x);
        if (IsHalfRow(r))
            x = x - low.x >= 0.5 ? x - 0.5 : x + 0.5;
        for (; x <= high.x; x += 1)
            visit(Rotate(CDoublePoint(x, y), +1));
    }
}

void CBeadSettings::DrawGrid()
{
    CTavelView* view = GetActiveView();
    if (!view)
        return;
    const double w = GetBeadCellWidth(), h = GetBeadCellHeight();
    ForEachCell([&](const CDoublePoint& centre) { view->DrawBeadOutline(centre, w, h); });
}

// Columns are measured from firstColumn but rows from originRow. With both 0 and 40 device units
// per cell, a bead at (3, 3.125) with half sides 0.5 and 0.625 runs from (100, 100) to (140, 150).
void CBeadSettings::PrintGrid(COutputDevice* device, int cellWidth, int cellHeight, int firstColumn, int lastColumn,
                              int firstRow, int lastRow, int originRow)
{
    if (!device)
        return;
    CTavelDoc* document = GetActiveDocument();
    const COLORREF ink = document ? document->GetPrintOptions().GetPrintColour() : 0;
    CPen pen(PS_SOLID, 1, ink);
    CBrush brush(ink);
    CPen* oldPen = device->SelectPen(&pen);
    CBrush* oldBrush = device->SelectBrush(&brush);
    const double w = GetBeadCellWidth() / 2, h = GetBeadCellHeight() / 2;
    ForEachCell([&](const CDoublePoint& c) {
        if (!(c.x > firstColumn && c.x < lastColumn && c.y > firstRow && c.y < lastRow))
            return;
        auto corner = [&](double x, double y) {
            return POINT{(int)((x - firstColumn) * cellWidth), (int)((y - originRow) * cellHeight)};
        };
        const POINT corners[4] = {corner(c.x - w, c.y - h), corner(c.x + w, c.y - h), corner(c.x + w, c.y + h),
                                  corner(c.x - w, c.y + h)};
        device->MoveTo(corners[0].x, corners[0].y);
        for (int k = 1; k <= 4; k++)
            device->LineTo(corners[k % 4].x, corners[k % 4].y);
    });
    // The old tools go back before the local pen and brush are destroyed, as GDI needs.
    device->SelectPen(oldPen);
    device->SelectBrush(oldBrush);
}
