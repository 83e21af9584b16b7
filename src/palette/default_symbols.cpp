/*
 * Rasterises small one-bit symbol pictures and 128-byte line patterns from compact tables, with no
 * resources and no state beyond one table built on first use. Cross-stitch symbols and the two
 * french-knot rings are lists of shapes in unit coordinates: a single routine scales them to the
 * wanted size, tests each pixel centre and lets later shapes paint over or cut away earlier ones.
 * The other knots are filled row by row with integer half widths instead. Backstitch patterns come
 * from short texts or a formula, one byte per position. Callers own every buffer, which must hold
 * RowBytes(size) * size bytes for a picture or 128 for a pattern.
 */
#include "palette/default_symbols.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace default_symbols {

namespace {

// Shapes are described in a unit square, y running down, and drawn by
// testing each pixel's centre. Strokes are at least one pixel wide at every
// size so that the 16-pixel pictures keep their lines.
enum Kind { DISC, RING, RECT, FRAME, LINE, TRI };

struct Op {
    // Selects how Inside reads the six numbers below; a shape with cut set clears the pixels it
    // covers instead of inking them.
    Kind kind;
    bool cut;
    // Slots filled by the builders below, in unit coordinates. The stroke width sits in d for a
    // ring but in e for a frame or a line, so a builder and its case in Inside must change
    // together.
    double a, b, c, d, e, f;
};

using Symbol = std::vector<Op>;

Op Disc(double x, double y, double r, bool cut = false) { return {DISC, cut, x, y, r, 0, 0, 0}; }
Op Ring(double x, double y, double r, double w) { return {RING, false, x, y, r, w, 0, 0}; }
Op Rect(double x0, double y0, double x1, double y1, bool cut = false) { return {RECT, cut, x0, y0, x1, y1, 0, 0}; }
Op Frame(double x0, double y0, double x1, double y1, double w) { return {FRAME, false, x0, y0, x1, y1, w, 0}; }
Op Line(double x0, double y0, double x1, double y1, double w, bool cut = false)
{
    return {LINE, cut, x0, y0, x1, y1, w, 0};
}
Op Tri(double x0, double y0, double x1, double y1, double x2, double y2, bool cut = false)
{
    return {TRI, cut, x0, y0, x1, y1, x2, y2};
}

Symbol Plus(double w) { return {Line(.2, .5, .8, .5, w), Line(.5, .2, .5, .8, w)}; }
Symbol Cross(double w) { return {Line(.22, .22, .78, .78, w), Line(.22, .78, .78, .22, w)}; }
// The shapes of b go after those of a, so cuts in b bite into a. The parameter a is a copy, which
// leaves the caller's symbol untouched.
Symbol Join(Symbol a, const Symbol& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A symbol's place in this list is its number for DrawCrossStitch, so inserting one in the middle
// renumbers those after it. Within a symbol the order matters too: a block, then a cut square,
// then a smaller square gives a dot inside a hole, while putting the cut last would erase the dot.
const std::vector<Symbol>& CrossStitchSymbols()
{
    static const std::vector<Symbol> symbols = {
        {Disc(.5, .5, .1)},
        Plus(.08),
        Cross(.08),
        {Ring(.5, .5, .3, .08)},
        {Disc(.5, .5, .33)},
        {Frame(.2, .2, .8, .8, .08)},
        {Rect(.2, .2, .8, .8)},
        {Tri(.5, .15, .86, .82, .14, .82)},
        {Tri(.5, .15, .86, .82, .14, .82), Tri(.5, .36, .7, .72, .3, .72, true)},
        {Tri(.14, .18, .86, .18, .5, .85)},
        {Tri(.5, .12, .88, .5, .12, .5), Tri(.12, .5, .88, .5, .5, .88)},
        {Tri(.5, .12, .88, .5, .12, .5), Tri(.12, .5, .88, .5, .5, .88), Tri(.5, .3, .7, .5, .3, .5, true),
         Tri(.3, .5, .7, .5, .5, .7, true)},
        {Rect(.15, .4, .85, .6)},
        {Rect(.4, .15, .6, .85)},
        {Line(.2, .8, .8, .2, .14)},
        {Line(.2, .2, .8, .8, .14)},
        Plus(.2),
        Cross(.2),
        {Ring(.5, .5, .32, .08), Disc(.5, .5, .1)},
        {Frame(.2, .2, .8, .8, .08), Disc(.5, .5, .1)},
        {Rect(.2, .2, .5, .8), Frame(.2, .2, .8, .8, .08)},
        {Disc(.5, .55, .33), Rect(0, .55, 1, 1, true)},
        {Disc(.5, .45, .33), Rect(0, 0, 1, .45, true)},
        {Tri(.2, .15, .85, .5, .2, .85)},
        {Tri(.8, .15, .15, .5, .8, .85)},
        {Disc(.3, .5, .1), Disc(.7, .5, .1)},
        {Disc(.25, .75, .09), Disc(.5, .5, .09), Disc(.75, .25, .09)},
        {Disc(.3, .3, .1), Disc(.7, .3, .1), Disc(.3, .7, .1), Disc(.7, .7, .1)},
        {Line(.37, .15, .37, .85, .08), Line(.63, .15, .63, .85, .08), Line(.15, .37, .85, .37, .08),
         Line(.15, .63, .85, .63, .08)},
        {Rect(.18, .3, .82, .42), Rect(.18, .58, .82, .7)},
        {Rect(.3, .18, .42, .82), Rect(.58, .18, .7, .82)},
        {Line(.28, .2, .28, .78, .12), Line(.28, .78, .8, .78, .12)},
        {Line(.2, .25, .8, .25, .12), Line(.5, .25, .5, .82, .12)},
        Join({Rect(.15, .15, .85, .85)}, {Line(.22, .22, .78, .78, .1, true), Line(.22, .78, .78, .22, .1, true)}),
        {Disc(.5, .5, .36), Line(.1, .5, .9, .5, .1, true), Line(.5, .1, .5, .9, .1, true)},
        {Rect(.2, .2, .5, .5), Rect(.5, .5, .8, .8)},
        {Rect(.35, .35, .65, .65)},
        {Tri(.5, .12, .84, .7, .16, .7), Tri(.16, .3, .84, .3, .5, .88)},
        {Tri(.5, .14, .84, .5, .16, .5), Rect(.41, .5, .59, .86)},
        {Frame(.16, .16, .84, .84, .07), Ring(.5, .5, .22, .07)},
        {Rect(.15, .15, .85, .85), Disc(.5, .5, .16, true)},
        {Line(.2, .2, .5, .8, .1), Line(.5, .8, .8, .2, .1)},
        {Line(.2, .75, .5, .25, .1), Line(.5, .25, .8, .75, .1)},
        {Line(.2, .22, .8, .22, .1), Line(.8, .22, .2, .78, .1), Line(.2, .78, .8, .78, .1)},
        {Rect(.15, .15, .85, .85), Rect(.32, .32, .68, .68, true)},
        {Disc(.5, .5, .38), Disc(.5, .5, .2, true)},
        // Heavy symbols for the darkest colours: nearly full blocks with a
        // small clear mark.
        {Rect(.08, .08, .92, .92)},
        {Rect(.08, .08, .92, .92), Disc(.5, .5, .12, true)},
        {Rect(.08, .08, .92, .92), Line(.3, .5, .7, .5, .08, true), Line(.5, .3, .5, .7, .08, true)},
        {Rect(.08, .08, .92, .92), Line(.3, .3, .7, .7, .08, true), Line(.3, .7, .7, .3, .08, true)},
        {Rect(.08, .08, .92, .92), Rect(.3, .3, .7, .7, true), Rect(.4, .4, .6, .6)},
        {Disc(.5, .5, .44)},
        {Rect(.08, .08, .92, .92), Tri(.5, .3, .68, .66, .32, .66, true)},
    };
    return symbols;
}

double SegmentDistance(double px, double py, double x0, double y0, double x1, double y1)
{
    double dx = x1 - x0;
    double dy = y1 - y0;
    double len2 = dx * dx + dy * dy;
    // Position of the nearest point along the segment, 0 at the start and 1 at the end. A segment
    // of no length would divide by zero, so it counts as its start point.
    double t = len2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / len2 : 0;
    // Without the clamp the distance would be to the endless line. With it, strokes end in round
    // caps that reach half a width past both end points.
    t = std::clamp(t, 0.0, 1.0);
    double ex = x0 + t * dx - px;
    double ey = y0 + t * dy - py;
    return std::sqrt(ex * ex + ey * ey);
}

// Cross product whose sign tells on which side of the line the point lies; it is zero on the line
// itself.
double Side(double px, double py, double x0, double y0, double x1, double y1)
{
    return (x1 - x0) * (py - y0) - (y1 - y0) * (px - x0);
}

// px, py: the pixel centre in pixels; s: the size in pixels.
bool Inside(const Op& op, double px, double py, double s)
{
    // Half a stroke in pixels, at least 0.5. A width of .08 at size 16 gives 0.64; the floor takes
    // over there for widths under .0625.
    auto halfWidth = [s](double w) { return std::max(w * s / 2, 0.5); };
    switch (op.kind) {
    case DISC:
        return std::hypot(px - op.a * s, py - op.b * s) <= op.c * s;
    case RING: {
        double d = std::hypot(px - op.a * s, py - op.b * s);
        return std::fabs(d - op.c * s) <= halfWidth(op.d);
    }
    case RECT:
        // Both edges count as inside. From .2 to .8 at size 16 the range is 3.2 to 12.8, so the
        // centres 3.5 to 12.5 are inked, ten pixels.
        return px >= op.a * s && px <= op.c * s && py >= op.b * s && py <= op.d * s;
    case FRAME: {
        double h = halfWidth(op.e);
        // The stroke straddles the given edges, half outside and half inside. At size 16 an edge
        // at .2 with width .08 covers 2.56 to 3.84, which holds just the centre of pixel 3.
        bool outer = px >= op.a * s - h && px <= op.c * s + h && py >= op.b * s - h && py <= op.d * s + h;
        bool inner = px > op.a * s + h && px < op.c * s - h && py > op.b * s + h && py < op.d * s - h;
        return outer && !inner;
    }
    case LINE:
        return SegmentDistance(px, py, op.a * s, op.b * s, op.c * s, op.d * s) <= halfWidth(op.e);
    case TRI: {
        double d0 = Side(px, py, op.a * s, op.b * s, op.c * s, op.d * s);
        double d1 = Side(px, py, op.c * s, op.d * s, op.e * s, op.f * s);
        double d2 = Side(px, py, op.e * s, op.f * s, op.a * s, op.b * s);
        // Accepting all signs positive or all negative lets the corners be listed in either
        // direction.
        return (d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0);
    }
    }
    return false;
}

// Only sets bits, so the bitmap must be cleared first. For x = 10 it sets 0x20 in the row's second
// byte.
void SetPixel(std::uint8_t* bits, int rowBytes, int x, int row)
{
    bits[row * rowBytes + x / 8] |= (std::uint8_t)(0x80 >> (x % 8));
}

// Clears the bitmap, then decides each pixel by the last shape that contains it. The row flip
// affects storage only; shapes are described with y running down either way.
void DrawShapes(const Symbol& symbol, int size, std::uint8_t* bits, bool bottomFirst)
{
    int rowBytes = RowBytes(size);
    std::memset(bits, 0, (size_t)(rowBytes * size));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            bool ink = false;
            for (const Op& op : symbol)
                if (Inside(op, x + 0.5, y + 0.5, size))
                    ink = !op.cut;
            if (ink)
                SetPixel(bits, rowBytes, x, bottomFirst ? size - 1 - y : y);
        }
    }
}

// Patterns along the line in 16 steps of 8 positions; each character is
// the rows it inks: '#' all, '-' the middle four, 'o' the middle two, '='
// the two outer pairs, '.' none.
const char* const kDashTexts[] = {
    "################", "########........", "####....####....", "##..##..##..##..", "#.#.#.#.#.#.#.#.",
    "######..##......", "#####.#.#####.#.", "----------------", "oooooooooooooooo", "================",
    "####----####----", "###.###.###.###.", "##....##....##..", "----....----....", "=.=.=.=.=.=.=.=.",
    "o.o.o.o.o.o.o.o.", "#######.o.o.o.o.",
};
// The zigzag and the wave are numbered from here on, so adding a text moves both up by one.
constexpr int kDashTextCount = (int)(sizeof kDashTexts / sizeof kDashTexts[0]);

std::uint8_t RowsOf(char c)
{
    switch (c) {
    case '#': return 0xFF;
    case '-': return 0x3C;
    case 'o': return 0x18;
    case '=': return 0xC3;
    default: return 0x00;
    }
}

} // namespace

const std::uint16_t kOldDashPatterns[kOldDashPatternCount] = {
    0xFFFF, 0xAAAA, 0x6666, 0x3C3C, 0x4040, 0x7E7E, 0xFE2A, 0xFFFD, 0xFF80,
    0xF5EA, 0xBEBE, 0x793C, 0x03F3, 0xFFE4, 0x4000, 0x4400, 0x4440,
};

// Rows of 16 and 24 pixels are padded to 4 bytes. Every drawing routine here strides by this
// value, so buffers must be laid out with it too.
int RowBytes(int size)
{
    return size == 64 ? 8 : 4;
}

int CrossStitchCount()
{
    return (int)CrossStitchSymbols().size();
}

// A number out of range is clamped to the first or last symbol.
void DrawCrossStitch(int n, int size, std::uint8_t* bits)
{
    const auto& symbols = CrossStitchSymbols();
    DrawShapes(symbols[(size_t)std::clamp(n, 0, (int)symbols.size() - 1)], size, bits, true);
}

// Adds to what the bitmap already holds; DrawFrenchKnot clears it beforehand. Each row i, counted
// from the centre, is inked d pixels to both sides of column c. At size 16, r is 7 and c is 8, so
// the rows run from 1 to 15.
void DrawKnotShape(std::uint8_t* bits, int size, int shape)
{
    int rowBytes = RowBytes(size);
    int r = (size - 1) / 2;
    int c = size / 2;
    for (int i = -r; i <= r; ++i) {
        int ai = i < 0 ? -i : i;
        int d;
        switch (shape) {
        case 1: d = r; break;
        case 2: d = (r + i) / 2; break;
        case 3: d = (r - i) / 2; break;
        case 4: d = ai; break;
        case 5: d = r - ai; break;
        // The bar's height and the stem's width match: with r = 7 the rows -1 to 1 are full and
        // the others have d = 1, both three pixels thick.
        case 6: d = (-r / 3 < i && i < r / 3) ? r : r / 3 - 1; break;
        case 7: d = (2 * r - ai) / 2; break;
        // The extra half pixel of radius keeps the end rows from shrinking to a point: with r = 7
        // and i = 7 the root is about 2.69, giving d = 3.
        default: d = (int)std::floor(std::sqrt((r + 0.5) * (r + 0.5) - (double)i * i) + 0.5); break;
        }
        int row = c + i;
        if (row < 0 || row >= size)
            continue;
        for (int x = std::max(c - d, 0); x <= c + d && x < size; ++x)
            SetPixel(bits, rowBytes, x, row);
    }
}

int FrenchKnotCount()
{
    return 10;
}

// Numbers below 8 go to DrawKnotShape, negative ones ending in its default disc. From 8 up a ring
// is drawn, and only 9 gets the dot.
void DrawFrenchKnot(int n, int size, std::uint8_t* bits)
{
    std::memset(bits, 0, (size_t)(RowBytes(size) * size));
    if (n < 8) {
        DrawKnotShape(bits, size, n);
        return;
    }
    // Rings: open for the ninth symbol, with a centre dot for the tenth.
    Symbol ring = {Ring(.53, .53, .33, .14)};
    if (n == 9)
        ring.push_back(Disc(.53, .53, .12));
    DrawShapes(ring, size, bits, false);
}

void ExpandDashPattern(std::uint16_t dashes, std::uint8_t pattern[128])
{
    for (int k = 0; k < 16; ++k) {
        // The top bit comes first, so 0xFF80 inks positions 0 to 71 and leaves the rest clear.
        std::uint8_t rows = (dashes >> (15 - k)) & 1 ? 0xFF : 0x00;
        std::memset(pattern + 8 * k, rows, 8);
    }
}

int BackstitchCount()
{
    return kDashTextCount + 2;
}

void DrawBackstitch(int n, std::uint8_t pattern[128])
{
    // Each character covers 8 positions, so every text needs exactly 16 characters to fill the 128
    // bytes. Numbers outside the texts fall through to the curves, where any but kDashTextCount
    // gives the wave.
    if (n >= 0 && n < kDashTextCount) {
        for (int k = 0; k < 128; ++k)
            pattern[k] = RowsOf(kDashTexts[n][k / 8]);
        return;
    }
    // A zigzag and a wave: two rows that travel across the line.
    bool zigzag = n == kDashTextCount;
    for (int k = 0; k < 128; ++k) {
        // One period is 32 positions, so four fit and the pattern repeats without a seam.
        double t = k / 32.0;
        // Both curves range from 0 to 6. The zigzag starts at 0, reaches 3 at k = 8 and 6 at k =
        // 16, then falls back; the wave starts at 3 and peaks at k = 8.
        double across = zigzag ? std::fabs(2 * (t - std::floor(t + 0.5))) * 6.0
                               : (std::sin(t * 2 * 3.14159265358979) + 1) * 3.0;
        int row = std::clamp((int)std::lround(across), 0, 6);
        // Two adjacent rows are inked. Row 6 gives 0xC0, the highest pair that fits in the byte,
        // hence the clamp to 6.
        pattern[k] = (std::uint8_t)(3 << row);
    }
}

} // namespace default_symbols
