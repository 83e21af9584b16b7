#include "view/thread_line.h"

#include "foundation/geometry.h"
#include "foundation/program_settings.h"
#include "palette/colour_math.h"
#include "palette/palette_colour.h"
#include "platform/gdi/cdc.h"
#include "platform/base/crt_runtime.h"
#include "platform/base/vector_state.h"
#include "platform/gdi/gdi_objects.h"
#include "printing/output_device.h"
#include "view/drawing_layer.h"
#include "view/view_draw_scope.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <vector>

namespace {

constexpr int kMaxStrands = 16;
constexpr int kVariegationPeriod = 400;

int g_lineSetting = -1;
int g_realisticSetting = -1;

struct ColourUse {
    COLORREF colour = 0;
    int count = 0;
};
ColourUse g_uses[256];

int LineSetting()
{
    if (g_lineSetting < 0)
        g_lineSetting = GetUseOldStitchLines();
    return g_lineSetting;
}

int StrandCount(CPaletteColour* entry)
{
    if (!entry)
        return 2;
    return std::clamp(entry->GetStrands(), 1, kMaxStrands);
}

int Sign(int v, int g)
{
    return v >= 0 ? g : -g;
}

// The hexagon of a flat thread: from, below from, before to, to, above
// to, after from.
void Hexagon(POINT* p, const CShortPoint& from, const CShortPoint& to, int g)
{
    int sx = Sign(to.x - from.x, g), sy = Sign(to.y - from.y, g);
    p[0] = {from.x, from.y};
    p[1] = {from.x, from.y + sy};
    p[2] = {to.x - sx, to.y};
    p[3] = {to.x, to.y};
    p[4] = {to.x, to.y - sy};
    p[5] = {from.x + sx, from.y};
}

// Shortens both ends by e: the points on each end's vertical move in x,
// those on its horizontal in y, toward the other end.
void ShortenEnds(POINT* p, const CShortPoint& from, const CShortPoint& to, int e)
{
    int ex = to.x >= from.x ? e : -e, ey = to.y >= from.y ? e : -e;
    // from's vertical: 0 and 1; from's horizontal: 0 and 5.
    p[0].x += ex;
    p[1].x += ex;
    p[0].y += ey;
    p[5].y += ey;
    // to's vertical: 3 and 4; to's horizontal: 2 and 3.
    p[3].x -= ex;
    p[4].x -= ex;
    p[2].y -= ey;
    p[3].y -= ey;
}

COLORREF HalfShadow(COLORREF c)
{
    return RGB(GetRValue(c) / 2, GetGValue(c) / 2, GetBValue(c) / 2);
}

void PenLine(COutputDevice* device, const CShortPoint& from, const CShortPoint& to, COLORREF colour, int width)
{
    CPen pen(PS_SOLID, width, colour);
    CPen* old = device->SelectPen(&pen);
    device->MoveTo(from.x, from.y);
    device->LineTo(to.x, to.y);
    device->SelectPen(old);
}

void FlatThread(COutputDevice* device, const CShortPoint& from, const CShortPoint& to, CPaletteColour* entry,
                COLORREF colour, int scale, BOOL alwaysShadow, int ends)
{
    int n = StrandCount(entry);
    if (entry && entry->IsVariegated())
        colour = VariegateColour(colour, kVariegationPeriod);
    POINT p[6];
    Hexagon(p, from, to, scale * n / 6);
    int e = std::max(scale * n / 30, 2);
    if (!alwaysShadow && std::abs(to.x - from.x) == scale) {
        DrawDevicePolygon(device, p, 6, HalfShadow(colour), HalfShadow(colour));
        // The end with the larger x loses e on its vertical; the end with
        // the larger y loses e on its horizontal.
        if (to.x >= from.x) {
            p[3].x -= e;
            p[4].x -= e;
        } else {
            p[0].x -= e;
            p[1].x -= e;
        }
        if (to.y >= from.y) {
            p[2].y -= e;
            p[3].y -= e;
        } else {
            p[0].y -= e;
            p[5].y -= e;
        }
    } else if (alwaysShadow || ends < 0) {
        DrawDevicePolygon(device, p, 6, HalfShadow(colour), HalfShadow(colour));
        ShortenEnds(p, from, to, e);
    }
    DrawDevicePolygon(device, p, 6, colour, colour);
}

// Prepares a strand colour: a little lighter and more saturated.
COLORREF PrepareStrandColour(COLORREF c)
{
    int h = 0, s = 0, v = 0;
    RgbToHsv(GetRValue(c), GetGValue(c), GetBValue(c), &h, &s, &v);
    v = 240 - (240 - v) * 75 / 100;
    s = std::min(s + s * 10 / 100, 240);
    int r = 0, g = 0, b = 0;
    HsvToRgb(h, s, v, &r, &g, &b);
    return RGB(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
}

} // namespace

COLORREF VariegateColour(COLORREF colour, int period)
{
    if (period <= 1)
        return colour;
    int k = 0;
    int place = -1;
    for (int i = 0; i < 256; ++i)
        if (g_uses[i].colour == colour) {
            place = i;
            break;
        }
    if (place >= 0) {
        ColourUse use = g_uses[place];
        ++use.count;
        for (int i = place; i > 0; --i)
            g_uses[i] = g_uses[i - 1];
        g_uses[0] = use;
        k = use.count;
    } else {
        for (int i = 255; i > 0; --i)
            g_uses[i] = g_uses[i - 1];
        g_uses[0] = {colour, 0};
    }
    int f = k % period;
    if (f < period / 2)
        f = period - f;
    auto lighten = [&](int x) {
        int y = 255 - ((255 - x) * f / period);
        return 255 - ((255 - y) * f / period);
    };
    int r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
    if (std::abs(r - 112) <= 7 && std::abs(g - 11) <= 7 && std::abs(b - 29) <= 7)
        return RGB(lighten(r), g, b);
    return RGB(lighten(r), lighten(g), lighten(b));
}

void ResetVariegationCounter()
{
    for (ColourUse& use : g_uses)
        use = ColourUse();
}

int GetStrandColours(CPaletteColour* entry, COLORREF colour, int* reds, int* greens, int* blues, int variegation)
{
    int n = StrandCount(entry);
    BOOL blend = entry && entry->GetBlendCount() > 1;
    for (int i = 0; i < n; ++i) {
        COLORREF c = blend ? entry->GetBlendColour(i) : colour;
        if (variegation != 0)
            c = VariegateColour(c, variegation);
        reds[i] = GetRValue(c);
        greens[i] = GetGValue(c);
        blues[i] = GetBValue(c);
    }
    return n;
}

BOOL IsRealisticThreadScale(int scale)
{
    if (g_realisticSetting < 0)
        g_realisticSetting = GetUseOldStitchLines();
    return g_realisticSetting == 0 && scale >= 4 && scale <= 499 ? TRUE : FALSE;
}

void ResetStitchLineSetting()
{
    g_lineSetting = -1;
}

void ResetRealisticThreadSetting()
{
    g_realisticSetting = -1;
}

void DrawThreadLine(COutputDevice* device, const CShortPoint& from, const CShortPoint& to, CPaletteColour* entry,
                    COLORREF colour, int scale, int ends)
{
    int setting = LineSetting();
    if (setting == 1)
        DrawThreadLineOld(device, from, to, entry, colour, scale, ends);
    else
        DrawThreadLineNew(device, from, to, entry, colour, scale, setting != 0);
}

void DrawThreadLineOld(COutputDevice* device, const CShortPoint& from, const CShortPoint& to, CPaletteColour* entry,
                       COLORREF colour, int scale, int ends)
{
    if (!device)
        return;
    if (scale < 6) {
        PenLine(device, from, to, colour, scale / 2);
        return;
    }
    FlatThread(device, from, to, entry, colour, scale, FALSE, ends);
}

void DrawThreadLineNew(COutputDevice* device, const CShortPoint& from, const CShortPoint& to, CPaletteColour* entry,
                       COLORREF colour, int scale, BOOL noRealistic)
{
    if (!device)
        return;
    if (!noRealistic && scale >= 4 && scale <= 499 && device->GetDC()) {
        int reds[kMaxStrands], greens[kMaxStrands], blues[kMaxStrands];
        int variegation = entry && entry->IsVariegated() ? kVariegationPeriod : 0;
        int n = GetStrandColours(entry, colour, reds, greens, blues, variegation);
        COLORREF strands[kMaxStrands];
        for (int i = 0; i < n; ++i)
            strands[i] = RGB(reds[i], greens[i], blues[i]);
        RenderRealisticThread(device->GetSafeHdc(), from, to, (double)(scale * 4 / 7), n, 2, strands);
        return;
    }
    if (scale < 4) {
        PenLine(device, from, to, colour, scale / 3);
        return;
    }
    FlatThread(device, from, to, entry, colour, scale, TRUE, 0);
}

void DrawThreadLineOnView(const CShortPoint& from, const CShortPoint& to, CPaletteColour* entry, ColourIndex colour,
                          int width)
{
    if (IsHiddenColourCode(colour))
        return;
    if (width < 4) {
        DrawColourLine(from, to, colour, width);
        return;
    }
    CLayerDCScope scope;
    HDC dc = scope.GetDC();
    if (!dc)
        return;
    COutputDevice device(CDC::FromHandle(dc));
    DrawThreadLine(&device, from, to, entry, ColourIndexToColorRef(colour), width, 0);
}

namespace {

struct ThreadArea {
    int left = 0, top = 0, width = 0, height = 0;
};

// The area a thread between a and b covers; a 45-degree diagonal is cut
// at the cell corners.
ThreadArea RealisticThreadArea(CShortPoint a, CShortPoint b, double thickness)
{
    ThreadArea area;
    area.left = std::min(a.x, b.x);
    area.top = std::min(a.y, b.y);
    area.width = std::abs(b.x - a.x);
    area.height = std::abs(b.y - a.y);
    if (std::abs(area.width - area.height) > 1) {
        area.width += (int)thickness;
        area.height += (int)thickness;
        area.left -= (int)(thickness / 2);
        area.top -= (int)(thickness / 2);
    }
    return area;
}

// The strands' and plies' positions across a thread for each step along
// it, filled as pixels ask for them; one table serves every thread in
// turn, so that its memory is taken once.
constexpr size_t kTwistTableEntries = 1 << 15;

struct TwistTable {
    // For each step and strand: a1 cos, a1 sin of the strand's angle; and
    // a2 cos, a2 sin of each of its plies' angles.
    std::vector<double> strand;
    std::vector<double> plies;
    std::vector<unsigned char> strandDone;
    std::vector<unsigned char> pliesDone;

    void Reset(size_t entries, int plyCount)
    {
        if (strand.size() < 2 * entries)
            strand.resize(2 * entries);
        if (plies.size() < 2 * (size_t)plyCount * entries)
            plies.resize(2 * (size_t)plyCount * entries);
        strandDone.assign(entries, 0);
        pliesDone.assign(entries, 0);
    }
};

TwistTable& ThreadTwistTable()
{
    thread_local TwistTable table;
    return table;
}

// Computes every pixel of the thread and hands it to sink(x, y, colour)
// in the context's coordinates.
template <typename Sink>
void RenderThreadPixels(CShortPoint a, CShortPoint b, double thickness, int strands, int plies,
                        const COLORREF* strandColours, Sink sink)
{
    if (strands < 1 || plies < 1 || !(thickness > 0))
        return;
    // A thread is mostly sines and cosines, which run many times slower
    // while the wide vector registers are left in use.
    ClearUpperVectorState();
    double length = PointDistance(a, b);
    if (length <= 0)
        return;
    int n = std::min(strands, kMaxStrands), q = plies;

    COLORREF colours[kMaxStrands];
    for (int i = 0; i < n; ++i)
        colours[i] = PrepareStrandColour(strandColours[i]);

    double twist = (crt_rand() % n) * 2 * length / n + length / 2;
    double plyPeriod[kMaxStrands], plyPhase[kMaxStrands];
    for (int i = 0; i < n; ++i) {
        plyPeriod[i] = 0.8 * length;
        plyPhase[i] = crt_rand() * plyPeriod[i] / 32767;
    }

    ThreadArea area = RealisticThreadArea(a, b, thickness);
    int left = area.left, top = area.top, width = area.width, height = area.height;

    double k1 = n == 1 ? 1.0 : 1.02 / (1 / std::cos((n - 2) * GEOM_HALF_PI / n) + 1);
    if (n != 1 && q > 1)
        k1 *= 1.1;
    double k2 = q == 1 ? 1.0 : 1.2 / (1 / std::cos((q - 2) * GEOM_HALF_PI / q) + 1);
    double r = thickness / 2;
    double v = r * k1, a1 = r - v, t = v * k2, a2 = v - t;

    // Relative to the area.
    double ax = a.x - left, ay = a.y - top, bx = b.x - left, by = b.y - top;
    double dx = bx - ax, dy = by - ay;
    int sx1 = (int)ax + (int)(r * dx / length + 0.5), sy1 = (int)ay + (int)(r * dy / length + 0.5);
    int sx2 = (int)bx - (int)(r * dx / length + 0.5), sy2 = (int)by - (int)(r * dy / length + 0.5);
    if (sx1 == sx2 && sy1 == sy2) {
        ++sx2;
        ++sy2;
    }
    int reach = (int)r + 1;
    int x0 = std::max(std::min(sx1, sx2) - reach, 0), x1 = std::min(std::max(sx1, sx2) + reach, width - 1);
    int y0 = std::max(std::min(sy1, sy2) - reach, 0), y1 = std::min(std::max(sy1, sy2) + reach, height - 1);
    if (x1 < x0 || y1 < y0 || (x0 == x1 && y0 == y1))
        return;

    double theta = std::fabs(std::atan2(dy, dx));
    if (theta > GEOM_HALF_PI)
        theta = GEOM_PI - theta;
    bool vertical = dx == 0;
    int band = vertical ? 0 : (int)(r / std::cos(theta)) + 1;
    double segDx = sx2 - sx1, segDy = sy2 - sy1;
    double segLength2 = segDx * segDx + segDy * segDy;
    const double nearSquare = r * r * (1 - 1e-9), farSquare = r * r * (1 + 1e-9);

    // A pixel's strands depend on how far along the thread it lies, e,
    // which is (x - ax) dx + (y - ay) dy over the length: a whole number
    // over the length, the same for every pixel on a line across the
    // thread. The strands' and plies' sines and cosines for each such
    // number are worked out once and kept (the same sums, so the same
    // values), instead of once for every pixel.
    TwistTable& table = ThreadTwistTable();
    const int steps = (int)std::gcd((long long)std::fabs(dx), (long long)std::fabs(dy));
    auto along = [&](int x, int y) { return (x - ax) * dx + (y - ay) * dy; };
    const double corners[4] = {along(x0, y0), along(x1, y0), along(x0, y1), along(x1, y1)};
    const double lowest = *std::min_element(corners, corners + 4), highest = *std::max_element(corners, corners + 4);
    const long long kFirst = (long long)lowest / steps, slots = ((long long)highest - (long long)lowest) / steps + 1;
    const size_t entries = (size_t)slots * (size_t)n;
    // Kept only where there are fewer numbers than pixels and the table
    // stays small; a long thread at an odd slant works each pixel out.
    const bool kept = steps > 0 && q <= 4 && slots <= (long long)(x1 - x0 + 1) * (y1 - y0 + 1) && entries <= kTwistTableEntries;
    table.Reset(kept ? entries : 0, q);
    double scratchStrand[2], scratchPly[2 * 2];
    auto strandAt = [&](size_t slot, double e, int i) -> const double* {
        if (kept) {
            const size_t at = slot * (size_t)n + (size_t)i;
            if (!table.strandDone[at]) {
                const double phi = (e + twist) * GEOM_TWO_PI / (2 * length) + i * GEOM_TWO_PI / n;
                table.strand[2 * at] = a1 * std::cos(phi);
                table.strand[2 * at + 1] = a1 * std::sin(phi);
                table.strandDone[at] = 1;
            }
            return &table.strand[2 * at];
        }
        const double phi = (e + twist) * GEOM_TWO_PI / (2 * length) + i * GEOM_TWO_PI / n;
        scratchStrand[0] = a1 * std::cos(phi);
        scratchStrand[1] = a1 * std::sin(phi);
        return scratchStrand;
    };
    std::vector<double> scratchPlies(kept ? 0 : 2 * (size_t)q);
    auto pliesAt = [&](size_t slot, double e, int i) -> const double* {
        double* out = nullptr;
        if (kept) {
            const size_t at = slot * (size_t)n + (size_t)i;
            out = &table.plies[2 * (size_t)q * at];
            if (table.pliesDone[at])
                return out;
            table.pliesDone[at] = 1;
        } else {
            out = q <= 2 ? scratchPly : scratchPlies.data();
        }
        for (int j = 0; j < q; ++j) {
            const double psi = (e + plyPhase[i]) * GEOM_TWO_PI / plyPeriod[i] + j * GEOM_TWO_PI / q;
            out[2 * j] = a2 * std::cos(psi);
            out[2 * j + 1] = a2 * std::sin(psi);
        }
        return out;
    };

    for (int x = x0; x <= x1; ++x) {
        int rowFrom = y0, rowTo = y1;
        if (!vertical) {
            double lineY = ay + (x - ax) * dy / dx;
            rowFrom = std::max(y0, (int)lineY - band);
            rowTo = std::min(y1, (int)lineY + band);
        }
        for (int y = rowFrom; y <= rowTo; ++y) {
            // Distance to the shortened segment.
            double u = ((x - sx1) * segDx + (y - sy1) * segDy) / segLength2;
            double cu = std::clamp(u, 0.0, 1.0);
            double fx = sx1 + cu * segDx, fy = sy1 + cu * segDy;
            // Beyond the thread when the distance exceeds r. The square of
            // the distance decides that as the distance would, except
            // within a hair of r, where the distance itself is worked out.
            const double ex = x - fx, ey = y - fy, square = ex * ex + ey * ey;
            if (square > farSquare || (square >= nearSquare && std::hypot(ex, ey) > r)) {
                // The rows skipped all lie beyond the thread (the distance
                // drops by at most 1 a row), so any distance close enough
                // gives the same pixels.
                int skip = (int)(std::sqrt(square) - r);
                if (skip > 1)
                    y += skip - 1;
                continue;
            }
            double h = 1.0;
            if (u < 0 || u > 1) {
                double W = std::sqrt(segLength2) * (u < 0 ? -u : u - 1);
                h = std::max(1 - W / thickness, 0.0);
            }
            double d = ((x - ax) * dy - (y - ay) * dx) / length;
            const double k = along(x, y);
            double e = k / length;
            const size_t slot = kept ? (size_t)((long long)k / steps - kFirst) : 0;
            double bestDepth = -1e300, bestO = 0;
            int bestStrand = -1;
            for (int i = 0; i < n; ++i) {
                const double* strand = strandAt(slot, e, i);
                if (std::fabs(d - strand[0]) >= v)
                    continue;
                const double* ply = pliesAt(slot, e, i);
                for (int j = 0; j < q; ++j) {
                    double o = std::fabs(d - (ply[2 * j] + strand[0]));
                    if (o >= t)
                        continue;
                    double depth = strand[1] + ply[2 * j + 1];
                    if (depth > bestDepth) {
                        bestDepth = depth;
                        bestO = o;
                        bestStrand = i;
                    }
                }
            }
            if (bestStrand < 0)
                continue;
            int brightness = (int)((1 - bestO * 0.1 / t) * h * 256);
            COLORREF c = colours[bestStrand];
            auto scale = [&](int component) { return std::clamp(component * brightness / 256, 0, 255); };
            sink(x + left, y + top, RGB(scale(GetRValue(c)), scale(GetGValue(c)), scale(GetBValue(c))));
        }
    }
}

} // namespace

void RenderRealisticThread(HDC dc, CShortPoint a, CShortPoint b, double thickness, int strands, int plies,
                           const COLORREF* strandColours)
{
    if (!dc)
        return;
    // The pixels are gathered over the thread's area and set in one call;
    // the gaps keep a value no colour has. A thread whose area is larger
    // than a screen (a long slanting thread printed large) sets them one
    // by one rather than take the memory.
    constexpr int kGap = -1;
    constexpr size_t kMostGathered = (size_t)1 << 21;
    ThreadArea area = RealisticThreadArea(a, b, thickness);
    if (area.width <= 0 || area.height <= 0)
        return;
    if ((size_t)area.width * (size_t)area.height > kMostGathered) {
        RenderThreadPixels(a, b, thickness, strands, plies, strandColours,
                           [dc](int x, int y, COLORREF c) { SetPixel(dc, x, y, c); });
        return;
    }
    thread_local std::vector<int> pixels;
    pixels.assign((size_t)area.width * (size_t)area.height, kGap);
    bool any = false;
    RenderThreadPixels(a, b, thickness, strands, plies, strandColours, [&](int x, int y, COLORREF c) {
        pixels[(size_t)(y - area.top) * (size_t)area.width + (size_t)(x - area.left)] = (int)c;
        any = true;
    });
    if (any)
        SetPixelBlock(dc, area.left, area.top, pixels.data(), area.width, area.height, kGap);
}

namespace {

constexpr size_t kCacheBytes = 4000000;

// A rendered realistic stitch kept for identical stitches drawn later.
struct CThreadImage {
    std::vector<int> pixels;
    int background = 0;
    ThreadArea area;
    POINT from{0, 0};
    POINT to{0, 0};
    std::vector<COLORREF> strandColours;
    double thickness = 0;
    int plies = 0;
    // The runs of each row that the thread set: what a copy puts back.
    std::vector<PIXEL_SPAN> spans;

    size_t Bytes() const { return pixels.size() * 4; }

    void FindSpans()
    {
        spans.clear();
        for (int y = 0; y < area.height; ++y) {
            const int* row = pixels.data() + (size_t)y * (size_t)area.width;
            for (int x = 0; x < area.width;) {
                if (row[x] == background) {
                    ++x;
                    continue;
                }
                const int from = x;
                while (x < area.width && row[x] != background)
                    ++x;
                spans.push_back(PIXEL_SPAN{y, from, x});
            }
        }
    }
};

std::vector<std::unique_ptr<CThreadImage>> g_threadImages;
// Counts the kept pictures let go: a picture made of kept ones (a cell's
// cross) is good only while the count stays.
unsigned g_threadImagesFreed = 0;

BOOL SameColours(const COLORREF* colours, int n)
{
    for (int i = 1; i < n; ++i)
        if (colours[i] != colours[0])
            return FALSE;
    return TRUE;
}

CThreadImage* FindThreadImage(CShortPoint from, CShortPoint to, double thickness, int n, int plies,
                              const COLORREF* colours)
{
    for (auto& image : g_threadImages) {
        if (image->to.x - image->from.x != to.x - from.x || image->to.y - image->from.y != to.y - from.y)
            continue;
        if (image->thickness != thickness || (int)image->strandColours.size() != n || image->plies != plies)
            continue;
        if (std::equal(image->strandColours.begin(), image->strandColours.end(), colours))
            return image.get();
    }
    return nullptr;
}

// The kept picture of a single-colour stitch, when there is one.
CThreadImage* FindKeptStitch(CShortPoint from, CShortPoint to, double thickness, int n, int plies,
                             const COLORREF* colours)
{
    // Blends get their own twist each time.
    return SameColours(colours, n) ? FindThreadImage(from, to, thickness, n, plies, colours) : nullptr;
}

void DrawRealisticThreadOnScreen(CShortPoint from, CShortPoint to, double thickness, int n, int plies,
                                 const COLORREF* colours)
{
    CDrawingSectionGuard section;
    HDC dc = GetDrawingDC();
    if (dc) {
        CThreadImage* image = FindKeptStitch(from, to, thickness, n, plies, colours);
        if (image) {
            int dx = from.x - image->from.x, dy = from.y - image->from.y;
            SetPixelSpans(dc, image->area.left + dx, image->area.top + dy, image->pixels.data(), image->area.width,
                          image->spans.data(), (int)image->spans.size());
        } else {
            auto entry = std::make_unique<CThreadImage>();
            entry->area = RealisticThreadArea(from, to, thickness);
            entry->background = GetRValue(colours[0]) < 200 || GetGValue(colours[0]) < 200
                                        || GetBValue(colours[0]) < 200
                                    ? 0xFFFFFF
                                    : 0;
            entry->pixels.assign((size_t)std::max(entry->area.width, 0) * std::max(entry->area.height, 0),
                                 entry->background);
            entry->from = {from.x, from.y};
            entry->to = {to.x, to.y};
            entry->strandColours.assign(colours, colours + n);
            entry->thickness = thickness;
            entry->plies = plies;
            CThreadImage* kept = entry.get();
            RenderThreadPixels(from, to, thickness, n, plies, colours, [&](int x, int y, COLORREF c) {
                SetPixel(dc, x, y, c);
                int ix = x - kept->area.left, iy = y - kept->area.top;
                if (ix >= 0 && iy >= 0 && ix < kept->area.width && iy < kept->area.height)
                    kept->pixels[(size_t)iy * kept->area.width + ix] = (int)c;
            });
            kept->FindSpans();
            g_threadImages.push_back(std::move(entry));
            size_t total = 0;
            for (auto& cached : g_threadImages)
                total += cached->Bytes();
            while (total > kCacheBytes && !g_threadImages.empty()) {
                total -= g_threadImages.front()->Bytes();
                g_threadImages.erase(g_threadImages.begin());
                ++g_threadImagesFreed;
            }
        }
    }
}

// Darker so that the largest component drops by 48.
COLORREF ScreenShadow(COLORREF c)
{
    int m = std::max({(int)GetRValue(c), (int)GetGValue(c), (int)GetBValue(c)});
    if (m <= 48)
        return 0;
    auto darken = [m](int v) { return (int)std::lround((double)v * (m - 48) / m); };
    return RGB(darken(GetRValue(c)), darken(GetGValue(c)), darken(GetBValue(c)));
}

} // namespace

void DrawScreenThreadStitch(const CShortPoint& from, const CShortPoint& to, CPaletteColour* entry,
                            ColourIndex colour, int scale)
{
    if (IsHiddenColourCode(colour))
        return;
    int n = StrandCount(entry);
    if (scale < 4) {
        DrawColourLine(from, to, colour, scale * n / 4);
        return;
    }
    BOOL variegated = entry && entry->IsVariegated();
    if (LineSetting() == 0 && IsRealisticThreadScale(scale)) {
        int reds[kMaxStrands], greens[kMaxStrands], blues[kMaxStrands];
        n = GetStrandColours(entry, ColourIndexToRgb(colour), reds, greens, blues,
                             variegated ? kVariegationPeriod : 0);
        COLORREF strands[kMaxStrands];
        for (int i = 0; i < n; ++i)
            strands[i] = RGB(reds[i], greens[i], blues[i]);
        DrawRealisticThreadOnScreen(from, to, (double)(scale * 4 / 7), n, 2, strands);
        return;
    }
    COLORREF fill = ColourIndexToColorRef(colour);
    COLORREF rgb = ColourIndexToRgb(colour);
    if (variegated) {
        rgb = VariegateColour(rgb, kVariegationPeriod);
        fill = rgb;
    }
    POINT p[6];
    Hexagon(p, from, to, scale * n / 6);
    COLORREF shadow = ScreenShadow(rgb);
    DrawRgbPolygon(p, 6, shadow, shadow);
    ShortenEnds(p, from, to, std::max(scale * n / 30, 1));
    DrawRgbPolygon(p, 6, fill, fill);
}

namespace {

// Two kept stitch pictures put one over the other, as a cell's cross: one
// put instead of two, and the pixels of the first that the second covers
// not set at all.
struct CKeptCross {
    const CThreadImage* first = nullptr;
    const CThreadImage* second = nullptr;
    int dx = 0, dy = 0;  // where the second lies from the first, as the first is put
    unsigned freed = 0;
    CThreadImage picture;  // its area where the first is put
};

std::vector<std::unique_ptr<CKeptCross>> g_crosses;
constexpr size_t kMostCrosses = 512;

// The first put at its place for `firstFrom`, the second at its for
// `secondFrom`; kept while no picture is let go.
const CKeptCross* KeptCross(const CThreadImage* first, CShortPoint firstFrom, const CThreadImage* second,
                            CShortPoint secondFrom)
{
    const int x1 = first->area.left + firstFrom.x - first->from.x, y1 = first->area.top + firstFrom.y - first->from.y;
    const int x2 = second->area.left + secondFrom.x - second->from.x,
              y2 = second->area.top + secondFrom.y - second->from.y;
    const int dx = x2 - x1, dy = y2 - y1;
    if (!g_crosses.empty() && g_crosses.front()->freed != g_threadImagesFreed)
        g_crosses.clear();
    for (const auto& cross : g_crosses)
        if (cross->first == first && cross->second == second && cross->dx == dx && cross->dy == dy)
            return cross.get();
    if (g_crosses.size() >= kMostCrosses)
        g_crosses.clear();
    auto cross = std::make_unique<CKeptCross>();
    cross->first = first;
    cross->second = second;
    cross->dx = dx;
    cross->dy = dy;
    cross->freed = g_threadImagesFreed;
    ThreadArea& area = cross->picture.area;
    area.left = std::min(0, dx);
    area.top = std::min(0, dy);
    area.width = std::max(first->area.width, dx + second->area.width) - area.left;
    area.height = std::max(first->area.height, dy + second->area.height) - area.top;
    // A value no picture sets marks the holes.
    constexpr int kHole = -1;
    cross->picture.background = kHole;
    cross->picture.pixels.assign((size_t)area.width * (size_t)area.height, kHole);
    auto lay = [&](const CThreadImage* image, int ox, int oy) {
        for (const PIXEL_SPAN& span : image->spans) {
            const int* from = image->pixels.data() + (size_t)span.row * (size_t)image->area.width;
            int* to = cross->picture.pixels.data() + (size_t)(span.row + oy - area.top) * (size_t)area.width
                      + (size_t)(ox - area.left);
            std::copy(from + span.from, from + span.to, to + span.from);
        }
    };
    lay(first, 0, 0);
    lay(second, dx, dy);
    cross->picture.FindSpans();
    g_crosses.push_back(std::move(cross));
    return g_crosses.back().get();
}

} // namespace

void DrawScreenThreadCross(const CShortPoint& from1, const CShortPoint& to1, const CShortPoint& from2,
                           const CShortPoint& to2, CPaletteColour* entry, ColourIndex colour, int scale)
{
    // Only when both legs are kept pictures: otherwise each leg as a stitch
    // of its own, which may twist it afresh.
    if (!IsHiddenColourCode(colour) && scale >= 4 && LineSetting() == 0 && IsRealisticThreadScale(scale)
        && !(entry && entry->IsVariegated())) {
        int reds[kMaxStrands], greens[kMaxStrands], blues[kMaxStrands];
        const int n = GetStrandColours(entry, ColourIndexToRgb(colour), reds, greens, blues, 0);
        COLORREF strands[kMaxStrands];
        for (int i = 0; i < n; ++i)
            strands[i] = RGB(reds[i], greens[i], blues[i]);
        const double thickness = (double)(scale * 4 / 7);
        const CThreadImage* first = FindKeptStitch(from1, to1, thickness, n, 2, strands);
        const CThreadImage* second = first ? FindKeptStitch(from2, to2, thickness, n, 2, strands) : nullptr;
        if (first && second) {
            CDrawingSectionGuard section;
            if (HDC dc = GetDrawingDC()) {
                const CKeptCross* cross = KeptCross(first, from1, second, from2);
                const CThreadImage& picture = cross->picture;
                SetPixelSpans(dc, first->area.left + from1.x - first->from.x + picture.area.left,
                              first->area.top + from1.y - first->from.y + picture.area.top, picture.pixels.data(),
                              picture.area.width, picture.spans.data(), (int)picture.spans.size());
            }
            return;
        }
    }
    DrawScreenThreadStitch(from1, to1, entry, colour, scale);
    DrawScreenThreadStitch(from2, to2, entry, colour, scale);
}

void DrawDeviceThreadCross(COutputDevice* device, CThreadCross cross)
{
    int scale = cross.corner2.x - cross.corner1.x;
    CShortPoint a = cross.corner1, b = cross.corner2;
    CShortPoint c(a.x, b.y), d(b.x, a.y);
    if (cross.kind == 0 || cross.kind == 3 || cross.kind == 2)
        DrawThreadLine(device, a, b, cross.entry, cross.colour, scale, 0);
    if (cross.kind == 0 || cross.kind == 3 || cross.kind == 1)
        DrawThreadLine(device, c, d, cross.entry, cross.colour, scale, 0);
}

void DrawRealisticFullStitch(COutputDevice* device, const RECT& rect, CPaletteColour* entry, COLORREF colour,
                             int fullStitchStyle)
{
    CThreadCross cross;
    cross.corner1 = CShortPoint((short)rect.left, (short)rect.top);
    cross.corner2 = CShortPoint((short)rect.right, (short)rect.bottom);
    cross.entry = entry;
    cross.colour = colour;
    cross.kind = fullStitchStyle == 1 || fullStitchStyle == 2 ? fullStitchStyle : 0;
    DrawDeviceThreadCross(device, cross);
}

void FreeThreadImageCache()
{
    g_crosses.clear();
    g_threadImages.clear();
    ++g_threadImagesFreed;
}

int GetThreadImageCacheCount()
{
    return (int)g_threadImages.size();
}
