// Mapping modes: window and viewport origins and extents, and the
// conversions between logical and device units.
#include <cmath>
#include <cstdlib>

#include "platform/gdi/gdi.h"
#include "platform/gdi/internal/dc_data.h"

namespace gdi {

// Keeps each context's mapping mode, origins and extents, and converts points, rectangles and
// lengths between logical and device units. The setters write to DcState, and TransformOf derives
// scale and shift from it anew on each call, so a changed origin or extent needs no further update
// here. A device coordinate is the logical one times the scale plus the shift, where the shift
// carries the window origin onto the viewport origin. In MM_ISOTROPIC the window extent should be
// set before the viewport extent, since each change may shrink the stored viewport.
Transform TransformOf(const DcState& s)
{
    Transform t;
    if (s.mapMode != MM_TEXT) {
        t.sx = s.windowExt.cx ? (double)s.viewportExt.cx / s.windowExt.cx : 1.0;
        t.sy = s.windowExt.cy ? (double)s.viewportExt.cy / s.windowExt.cy : 1.0;
    }
    t.dx = s.viewportOrg.x - s.windowOrg.x * t.sx;
    t.dy = s.viewportOrg.y - s.windowOrg.y * t.sy;
    return t;
}

namespace {
int RoundToInt(double v)
{
    // Written as negated comparisons so that NaN, which fails every comparison, is caught here and
    // never reaches the cast to int, which would be undefined for it.
    if (!(v > -2147483000.0)) return -2147483000;
    if (!(v < 2147483000.0)) return 2147483000;
    // Halves go up on both sides of zero: 2.5 becomes 3 and -2.5 becomes -2. Moving a drawing by
    // whole pixels thus does not change how it rounds.
    return (int)std::floor(v + 0.5);
}
}  // namespace

QPoint ToDevice(const Dc& dc, int x, int y)
{
    const DcState& s = dc.state;
    // Whole-pixel shifts need no rounding, so this path stays in integers.
    if (s.mapMode == MM_TEXT)
        return QPoint(x - s.windowOrg.x + s.viewportOrg.x, y - s.windowOrg.y + s.viewportOrg.y);
    Transform t = TransformOf(s);
    return QPoint(RoundToInt(x * t.sx + t.dx), RoundToInt(y * t.sy + t.dy));
}

QPointF ToDeviceF(const Dc& dc, double x, double y)
{
    Transform t = TransformOf(dc.state);
    return QPointF(x * t.sx + t.dx, y * t.sy + t.dy);
}

QRect ToDeviceRect(const Dc& dc, const RECT& r)
{
    QPoint a = ToDevice(dc, r.left, r.top), b = ToDevice(dc, r.right, r.bottom);
    // A negative scale swaps the edges, hence the sorting.
    int l = std::min(a.x(), b.x()), rr = std::max(a.x(), b.x());
    int t = std::min(a.y(), b.y()), bb = std::max(a.y(), b.y());
    // QRect's corner points are inclusive while RECT's right and bottom are not: 10 to 20 covers
    // pixels 10 to 19, width 10. An empty RECT gives an empty QRect.
    return QRect(QPoint(l, t), QPoint(rr - 1, bb - 1));
}

int ToDeviceWidth(const Dc& dc, int width)
{
    Transform t = TransformOf(dc.state);
    // A length ignores the origins, and the absolute value keeps it positive where the axis is
    // flipped or the width negative.
    return RoundToInt(std::fabs(width * t.sx));
}

int ToDeviceHeight(const Dc& dc, int height)
{
    Transform t = TransformOf(dc.state);
    return RoundToInt(std::fabs(height * t.sy));
}

double ToLogicalHeight(const Dc& dc, double deviceHeight)
{
    Transform t = TransformOf(dc.state);
    // Left unrounded for the caller to round. A zero scale hands the length back unchanged instead
    // of dividing by zero.
    return t.sy ? deviceHeight / std::fabs(t.sy) : deviceHeight;
}

double ToLogicalWidth(const Dc& dc, double deviceWidth)
{
    Transform t = TransformOf(dc.state);
    return t.sx ? deviceWidth / std::fabs(t.sx) : deviceWidth;
}

namespace {

// Keeps the isotropic mode's promise: one logical unit is as long across
// as down, by shrinking the viewport extent in the direction that needs it.
void AdjustIsotropic(Dc& dc)
{
    DcState& s = dc.state;
    if (s.mapMode != MM_ISOTROPIC || !s.windowExt.cx || !s.windowExt.cy) return;
    // Inches per logical unit on each axis; dividing by the resolution keeps units equal in length
    // even when pixels are not square. At 96 dpi, a window of 100 x 100 on a viewport of 400 x 200
    // shrinks the viewport to 200 x 200.
    double xPerUnit = (double)std::abs(s.viewportExt.cx) / std::abs(s.windowExt.cx) / dc.dpiX;
    double yPerUnit = (double)std::abs(s.viewportExt.cy) / std::abs(s.windowExt.cy) / dc.dpiY;
    auto sign = [](LONG v) { return v < 0 ? -1 : 1; };
    if (xPerUnit > yPerUnit) {
        double w = yPerUnit * dc.dpiX * std::abs(s.windowExt.cx);
        // The sign is put back so that a flipped axis stays flipped.
        s.viewportExt.cx = sign(s.viewportExt.cx) * RoundToInt(w);
    } else if (yPerUnit > xPerUnit) {
        double h = xPerUnit * dc.dpiY * std::abs(s.windowExt.cy);
        s.viewportExt.cy = sign(s.viewportExt.cy) * RoundToInt(h);
    }
}

// Modes whose extents SetMapMode alone decides; MM_TEXT is one of them.
bool Fixed(const DcState& s) { return s.mapMode != MM_ISOTROPIC && s.mapMode != MM_ANISOTROPIC; }

}  // namespace
}  // namespace gdi

int SetMapMode(HDC h, int mode)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    if (!dc || mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
    gdi::DcState& s = dc->state;
    int old = s.mapMode;
    // Must be stored before the switch, because AdjustIsotropic looks at the current mode and
    // would otherwise return at once.
    s.mapMode = mode;
    // Units per inch of the metric and English modes.
    double perInch = 0;
    switch (mode) {
    case MM_TEXT: s.windowExt = {1, 1}; s.viewportExt = {1, 1}; break;
    case MM_LOMETRIC: perInch = 254; break;
    case MM_HIMETRIC: perInch = 2540; break;
    case MM_LOENGLISH: perInch = 100; break;
    case MM_HIENGLISH: perInch = 1000; break;
    case MM_TWIPS: perInch = 1440; break;
    case MM_ISOTROPIC:
        // Starts from the previous mode's scale, as the metric modes leave it.
        if (old == MM_TEXT) { s.windowExt = {1, 1}; s.viewportExt = {1, 1}; }
        gdi::AdjustIsotropic(*dc);
        break;
    case MM_ANISOTROPIC:
        if (old == MM_TEXT) { s.windowExt = {1, 1}; s.viewportExt = {1, 1}; }
        break;
    }
    if (perInch > 0) {
        // One inch in logical units is mapped to one inch in pixels: in MM_LOMETRIC at 96 dpi, 254
        // units cover 96 pixels. The origins stay as they were.
        s.windowExt = {(LONG)perInch, (LONG)perInch};
        s.viewportExt = {dc->dpiX, -dc->dpiY};  // y grows upwards
    }
    return old;
}

int GetMapMode(HDC h)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    return dc ? dc->state.mapMode : 0;
}

// The window origin is in logical units: this logical point lands on the viewport origin.
BOOL SetWindowOrgEx(HDC h, int x, int y, POINT* previous)
{
    return gdi::MoveDcPoint(h, &gdi::DcState::windowOrg, x, y, false, previous);
}

BOOL GetWindowOrgEx(HDC h, POINT* origin)
{
    return gdi::ReadDcState(h, &gdi::DcState::windowOrg, origin);
}

// The viewport origin is in device units, as TransformOf adds it unscaled.
BOOL SetViewportOrgEx(HDC h, int x, int y, POINT* previous)
{
    return gdi::MoveDcPoint(h, &gdi::DcState::viewportOrg, x, y, false, previous);
}

BOOL GetViewportOrgEx(HDC h, POINT* origin)
{
    return gdi::ReadDcState(h, &gdi::DcState::viewportOrg, origin);
}

BOOL OffsetWindowOrgEx(HDC h, int dx, int dy, POINT* previous)
{
    return gdi::MoveDcPoint(h, &gdi::DcState::windowOrg, dx, dy, true, previous);
}

BOOL OffsetViewportOrgEx(HDC h, int dx, int dy, POINT* previous)
{
    return gdi::MoveDcPoint(h, &gdi::DcState::viewportOrg, dx, dy, true, previous);
}

namespace {

// The window or viewport extent set to (x, y), handing back the old one
// when previous is given. Fixed modes ignore new extents; zero extents are
// refused.
BOOL SetDcExtent(HDC h, SIZE gdi::DcState::*member, int x, int y, SIZE* previous)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    if (!dc) return FALSE;
    // Handed back before the checks, so the caller gets the current extent even when the new one
    // is ignored or refused.
    if (previous) *previous = dc->state.*member;
    if (gdi::Fixed(dc->state)) return TRUE;
    if (x == 0 || y == 0) return FALSE;
    dc->state.*member = {x, y};
    // Needed after a window change as well, since either extent alters the ratio. The shrunk
    // viewport replaces the stored one and is not restored by later calls.
    gdi::AdjustIsotropic(*dc);
    return TRUE;
}

// The extent scaled by xNum / xDenom and yNum / yDenom, then set as above.
BOOL ScaleDcExtent(HDC h, SIZE gdi::DcState::*member, int xNum, int xDenom, int yNum, int yDenom, SIZE* previous)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    if (!dc || !xDenom || !yDenom) return FALSE;
    SIZE e = dc->state.*member;
    // Multiplied before dividing, in 64 bits, so the product cannot overflow: 100 * 2 / 3 gives
    // 66. A result cut down to 0, such as 1 * 1 / 2, is refused by SetDcExtent unless the mode is
    // fixed.
    return SetDcExtent(h, member, (int)((long long)e.cx * xNum / xDenom), (int)((long long)e.cy * yNum / yDenom),
                       previous);
}

} // namespace

BOOL SetWindowExtEx(HDC h, int x, int y, SIZE* previous)
{
    return SetDcExtent(h, &gdi::DcState::windowExt, x, y, previous);
}

BOOL GetWindowExtEx(HDC h, SIZE* extent)
{
    return gdi::ReadDcState(h, &gdi::DcState::windowExt, extent);
}

BOOL SetViewportExtEx(HDC h, int x, int y, SIZE* previous)
{
    return SetDcExtent(h, &gdi::DcState::viewportExt, x, y, previous);
}

BOOL GetViewportExtEx(HDC h, SIZE* extent)
{
    return gdi::ReadDcState(h, &gdi::DcState::viewportExt, extent);
}

BOOL ScaleViewportExtEx(HDC h, int xNum, int xDenom, int yNum, int yDenom, SIZE* previous)
{
    return ScaleDcExtent(h, &gdi::DcState::viewportExt, xNum, xDenom, yNum, yDenom, previous);
}

BOOL ScaleWindowExtEx(HDC h, int xNum, int xDenom, int yNum, int yDenom, SIZE* previous)
{
    return ScaleDcExtent(h, &gdi::DcState::windowExt, xNum, xDenom, yNum, yDenom, previous);
}

BOOL LPtoDP(HDC h, POINT* points, int count)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    if (!dc || !points || count < 0) return FALSE;
    for (int i = 0; i < count; ++i) {
        QPoint p = gdi::ToDevice(*dc, points[i].x, points[i].y);
        points[i] = {p.x(), p.y()};
    }
    return TRUE;
}

BOOL DPtoLP(HDC h, POINT* points, int count)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    if (!dc || !points || count < 0) return FALSE;
    gdi::Transform t = gdi::TransformOf(dc->state);
    // AdjustIsotropic can round a viewport extent to 0, and a zero scale has no inverse. Checked
    // before the loop, so a failing call leaves the points untouched.
    if (t.sx == 0 || t.sy == 0) return FALSE;
    for (int i = 0; i < count; ++i) {
        // The inverse of ToDevice, but not an exact round trip where several units share a pixel:
        // in MM_TWIPS at 96 dpi, 7 goes to pixel 0 and comes back as 0, while pixel 3 gives 45.
        points[i].x = gdi::RoundToInt((points[i].x - t.dx) / t.sx);
        points[i].y = gdi::RoundToInt((points[i].y - t.dy) / t.sy);
    }
    return TRUE;
}
