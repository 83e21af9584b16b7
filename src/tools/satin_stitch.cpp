#include "tools/satin_stitch.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/geometry.h"
#include "foundation/import_settings.h"
#include "lines/line_editing.h"
#include "palette/palette_bar_colours.h"
#include "stitches/line_width_code.h"
#include "view/tavel_view.h"

#include <cmath>
#include <vector>

namespace {

constexpr int kSatinLayer = 17;
constexpr double kMitreTurn = 1.1780972450625; // 3 pi / 8
// Pitch and width come from the settings file: a pitch of nothing or less
// stitches nothing, and no line or band takes more zigs than this.
constexpr double kMostZigs = 100000;

struct SatinSegment {
    CDoublePoint start;
    CDoublePoint end;
};

std::vector<SatinSegment> g_pending;
bool g_satinSide = false;
CPoint g_lastEndPixel(-1, -1);
CDoublePoint g_lastEndPoint(0, 0);

// Stitches per inch of the design's fabric.
double FabricCount()
{
    CTavelDoc* document = GetActiveDocument();
    return document ? document->GetPrintOptions().GetFabricCountAcross(TRUE) : 14.0;
}

bool Meets(const CDoublePoint& a, const CDoublePoint& b)
{
    return std::fabs(a.x - b.x) + std::fabs(a.y - b.y) < 0.1;
}

CDoublePoint Lerp(const CDoublePoint& a, const CDoublePoint& b, double t)
{
    return CDoublePoint(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y));
}

// The two edges of a segment's band, half the band width to either side:
// side A on the side of the direction turned by +pi/2.
void OffsetSatinSides(const SatinSegment& s, SatinSegment& a, SatinSegment& b)
{
    const double angle = std::atan2(s.start.y - s.end.y, s.start.x - s.end.x) + 1.57079632675;
    const double h = FabricCount() * GetSatinWidth() / 25.4 / 2;
    const double e = h * std::cos(angle), f = h * std::sin(angle);
    a = {CDoublePoint(s.start.x + e, s.start.y + f), CDoublePoint(s.end.x + e, s.end.y + f)};
    b = {CDoublePoint(s.start.x - e, s.start.y - f), CDoublePoint(s.end.x - e, s.end.y - f)};
}

// The crossing of the two sides' lines ends the first and starts the
// second. Sides on parallel lines that share no point have no crossing:
// they keep their own ends rather than meeting at the origin.
void MitreSatinSides(SatinSegment& first, SatinSegment& second)
{
    CDoublePoint crossing;
    const BOOL touching = IntersectSegments(first.start, first.end, second.start, second.end, &crossing);
    const double cross = (second.end.x - second.start.x) * (first.end.y - first.start.y) -
                         (first.end.x - first.start.x) * (second.end.y - second.start.y);
    if (!touching && std::fabs(cross) < 0.001)
        return;
    first.end = crossing;
    second.start = crossing;
}

void AddZig(const CDoublePoint& from, const CDoublePoint& to)
{
    AddLineSymmetricDouble(from, to, GetCurrentThreadColour(), kNormalLineWidth, TRUE, TRUE);
}

void AddSatinZigzag(const SatinSegment& s, const SatinSegment& a, const SatinSegment& b)
{
    const double d = FabricCount() * GetSatinPitch() / 25.4 * 2;
    if (!(d > 0))
        return;
    const int m = std::max((int)std::min(PointDistance(s.start, s.end) / d, kMostZigs), 1);
    const int c = 2 * m;
    for (int i = 0; i < c; i += 2) {
        const CDoublePoint r = Lerp(a.start, a.end, (double)i / c);
        const CDoublePoint t = Lerp(b.start, b.end, (double)(i + 1) / c);
        const CDoublePoint u = Lerp(a.start, a.end, (double)(i + 2) / c);
        AddZig(r, t);
        AddZig(t, u);
    }
}

// Makes layer 17 current for the satin lines and puts the previous layer
// back afterwards.
class SatinLayerScope {
public:
    SatinLayerScope()
    {
        if (CTavelDoc* document = GetActiveDocument()) {
            m_layers = &document->GetLayerState();
            m_previous = m_layers->GetCurrentLayer();
            m_layers->ShowLayer(kSatinLayer, FALSE);
        }
    }
    ~SatinLayerScope()
    {
        if (m_layers)
            m_layers->ShowLayer(m_previous, FALSE);
    }
    SatinLayerScope(const SatinLayerScope&) = delete;
    SatinLayerScope& operator=(const SatinLayerScope&) = delete;

private:
    CLayerState* m_layers = nullptr;
    int m_previous = 0;
};

} // namespace

void AddSatinSegment(const CDoublePoint& from, const CDoublePoint& to)
{
    if (std::fabs(from.x - to.x) + std::fabs(from.y - to.y) > 0.001)
        g_pending.push_back({from, to});
}

void StitchPendingSatinSegments()
{
    if (g_pending.empty())
        return;
    const std::vector<SatinSegment> pending = std::move(g_pending);
    g_pending.clear();
    if (!GetActiveDocument())
        return;
    SatinLayerScope layer;
    // The list counts as closed: the first segment's predecessor is the
    // last one, so a closed shape is mitred at its start as well.
    const size_t n = pending.size();
    for (size_t i = 0; i < n; i++) {
        const SatinSegment& s = pending[i];
        SatinSegment a, b;
        OffsetSatinSides(s, a, b);
        const SatinSegment& p = pending[(i + n - 1) % n];
        if (Meets(p.end, s.start) && std::fabs(TurnAngle(p.start, p.end, s.end)) > kMitreTurn) {
            SatinSegment pa, pb;
            OffsetSatinSides(p, pa, pb);
            MitreSatinSides(pa, a);
            MitreSatinSides(pb, b);
        }
        const SatinSegment& next = pending[(i + 1) % n];
        if (Meets(s.end, next.start) && std::fabs(TurnAngle(s.start, s.end, next.end)) > kMitreTurn) {
            SatinSegment na, nb;
            OffsetSatinSides(next, na, nb);
            MitreSatinSides(a, na);
            MitreSatinSides(b, nb);
        }
        AddSatinZigzag(s, a, b);
    }
}

void DrawSatinLineInteractive(int px1, int py1, int px2, int py2)
{
    CTavelView* view = GetActiveView();
    if (!GetActiveDocument() || !view)
        return;
    SatinLayerScope layer;
    CDoublePoint q, e;
    view->PixelToDesignPoint(&q, CShortPoint((short)px1, (short)py1));
    view->PixelToDesignPoint(&e, CShortPoint((short)px2, (short)py2));
    if (g_lastEndPixel == CPoint(px1, py1))
        q = g_lastEndPoint;
    g_lastEndPixel = CPoint(px2, py2);
    double step = FabricCount() * GetSatinPitch() / 25.4 / 2;
    const double h = FabricCount() * GetSatinWidth() / 25.4 / 2;
    if (!(step > 0))
        return;
    const double length = PointDistance(q, e);
    const int k = (int)std::min(length / step + 0.5, kMostZigs);
    if (k == 0)
        return;
    step = length / k - 0.0000001;
    bool first = true;
    CDoublePoint previous;
    while (PointDistance(q, e) > step) {
        const double l = PointDistance(q, e);
        const CDoublePoint o(h * (e.y - q.y) / l, h * (q.x - e.x) / l);
        const CDoublePoint a = first ? q : Lerp(q, e, step / l);
        const CDoublePoint zig = g_satinSide ? CDoublePoint(a.x + o.x, a.y + o.y) : CDoublePoint(a.x - o.x, a.y - o.y);
        if (!first)
            AddZig(previous, zig);
        previous = zig;
        g_satinSide = !g_satinSide;
        q = a;
        first = false;
    }
    g_lastEndPoint = q;
}

void ResetSatinState()
{
    g_pending.clear();
    g_satinSide = false;
    g_lastEndPixel = CPoint(-1, -1);
    g_lastEndPoint = CDoublePoint(0, 0);
}
