/*
 * Converts colours between RGB and a hue, saturation and value scale of 240 steps, measures how
 * far apart two colours are, and finds the nearest entry in a table or in the active palette. The
 * searches keep the lowest distance so far and replace it only by a smaller one. Those that use
 * hue convert the target once and compare it with a table that is already in HSV. All arithmetic
 * is in integers, so the order of multiplying and dividing affects the results.
 */
#include "palette/colour_math.h"

#include "document/active_design.h"
#include "palette/palette_access.h"

#include <algorithm>
#include <cstdlib>

namespace {

// One weight for every 40 steps of hue. The seventh repeats the first, so that interpolation in
// the last segment can read seg + 1.
const int kHueWeights[7] = {100, 40, 100, 40, 100, 40, 100};

// When one hue lies near the top of the circle and the other near the
// bottom, both turn by half the circle so that their difference is short.
void TurnHuesApart(int* hue1, int* hue2)
{
    // Hues 10 and 230 become 130 and 110: the difference is 20 instead of 220.
    if ((*hue1 < 60 && *hue2 > 180) || (*hue2 < 60 && *hue1 > 180)) {
        *hue1 = (*hue1 + 120) % 240;
        *hue2 = (*hue2 + 120) % 240;
    }
}

} // namespace

void RgbToHsv(int r, int g, int b, int* hue, int* saturation, int* value)
{
    r = r * 240 / 255;
    g = g * 240 / 255;
    b = b * 240 / 255;
    int max = std::max(r, std::max(g, b));
    int min = std::min(r, std::min(g, b));
    *value = max;
    *saturation = 0;
    *hue = 0;
    // Black has no hue, and max is a divisor in the next step.
    if (max == 0)
        return;
    *saturation = ((max - min) * 240 + max / 2) / max;
    // Saturation is 0 only when max equals min, so this also keeps d from being 0 as a divisor
    // below.
    if (*saturation == 0)
        return;
    // h counts in sixths of a hue step, so the offsets 480 and 960 become 80 and 160. Pure green
    // gives 480, and (480 + 3) / 6 is 80.
    int d = max - min;
    int h;
    if (r == max)
        h = ((g - b) * 240 + d / 2) / d;
    else if (g == max)
        h = ((b - r) * 240 + d / 2) / d + 480;
    else
        h = ((r - g) * 240 + d / 2) / d + 960;
    *hue = (h + 3) / 6;
    // Reds with more blue than green come out negative: RGB 255, 0, 128 gives -19, which becomes
    // 221.
    if (*hue < 0)
        *hue += 240;
}

void HsvToRgb(int hue, int saturation, int value, int* r, int* g, int* b)
{
    if (saturation == 0) {
        *r = *g = *b = value * 255 / 240;
        return;
    }
    // Six sectors of 40 hues each, with f from 0 to 239 as the place within one. Hue 60 gives h6
    // 360, sector 1 and f 120; at full saturation and value that is RGB 127, 255, 0. The 57600 is
    // 240 * 240.
    int h6 = hue * 6;
    int sector = h6 / 240;
    int f = h6 - sector * 240;
    int p = value * (240 - saturation) / 240;
    int q = (57600 - saturation * f) * value / 57600;
    int t = (57600 - saturation * (240 - f)) * value / 57600;
    p = p * 255 / 240;
    q = q * 255 / 240;
    t = t * 255 / 240;
    int v = value * 255 / 240;
    switch (sector) {
    case 0: *r = v; *g = t; *b = p; break;
    case 1: *r = q; *g = v; *b = p; break;
    case 2: *r = p; *g = v; *b = t; break;
    case 3: *r = p; *g = q; *b = v; break;
    case 4: *r = t; *g = p; *b = v; break;
    case 5: *r = v; *g = p; *b = q; break;
    default: break;
    }
}

std::int64_t ColourDistanceHsv(int hue1, int hue2, int sat1, int sat2, int val1, int val2, BOOL divide)
{
    TurnHuesApart(&hue1, &hue2);
    int a = (hue2 - hue1) * (sat1 + sat2) * (val1 + val2) / 240;
    std::int64_t satTerm = (sat1 - sat2) * (val1 + val2);
    std::int64_t valTerm = (val1 - val2) * 240;
    // Needs 64 bits: hues 180 apart at full saturation and value make a 172800, whose square is
    // far beyond an int.
    std::int64_t d = 4 * (std::int64_t)a * a + satTerm * satTerm + valTerm * valTerm;
    int m = (hue1 + hue2) / 2;
    // Hues outside the circle would index past the weights; fold them in.
    int onCircle = ((m % 240) + 240) % 240;
    int seg = onCircle / 40;
    int frac = onCircle % 40;
    // Interpolates between the two nearest weights. A middle hue of 50 gives seg 1 and frac 10, so
    // (40 * 30 + 100 * 10) / 40 = 55. The weight stays between 40 and 100, so the division below
    // cannot meet a 0.
    std::int64_t w = (kHueWeights[seg] * (40 - frac) + kHueWeights[seg + 1] * frac) / 40;
    return divide ? d / w : d * w;
}

std::int64_t ColourDistance(COLORREF a, COLORREF b)
{
    int h1, s1, v1, h2, s2, v2;
    RgbToHsv(GetRValue(a), GetGValue(a), GetBValue(a), &h1, &s1, &v1);
    RgbToHsv(GetRValue(b), GetGValue(b), GetBValue(b), &h2, &s2, &v2);
    return ColourDistanceHsv(h1, h2, s1, s2, v1, v2, TRUE);
}

int GetGreyLevel(int r, int g, int b)
{
    return (r + g + b) / 3;
}

int FindNearestRgb(const int* rgbTable, int count, int r, int g, int b)
{
    // Above any possible distance: components up to 255 become at most 63, which gives 3 * 63 * 63
    // = 11907.
    int best = 300000;
    int result = 0;
    for (int i = 0; i < count; ++i) {
        const int* e = rgbTable + 3 * i;
        // Dividing before subtracting makes values within one step of 4 equal, such as 100 and
        // 103.
        int dr = e[0] / 4 - r / 4;
        int dg = e[1] / 4 - g / 4;
        int db = e[2] / 4 - b / 4;
        int d = dr * dr + dg * dg + db * db;
        if (d < best) {
            best = d;
            result = i;
        }
    }
    return result;
}

int FindNearestGrey(const int* rgbTable, int count, int level)
{
    int best = 3000000;
    int result = 0;
    for (int i = 0; i < count; ++i) {
        const int* e = rgbTable + 3 * i;
        int diff = level - GetGreyLevel(e[0], e[1], e[2]);
        int d = diff * diff;
        if (d < best) {
            best = d;
            result = i;
        }
    }
    return result;
}

int FindNearestColourHsv(const int* hsvTable, int count, int r, int g, int b)
{
    int th, ts, tv;
    RgbToHsv(r, g, b, &th, &ts, &tv);
    std::int64_t best = 900000000000000LL;
    int result = 0;
    for (int i = 0; i < count; ++i) {
        const int* e = hsvTable + 3 * i;
        std::int64_t d = ColourDistanceHsv(th, e[0], ts, e[1], tv, e[2], TRUE);
        if (d < best) {
            best = d;
            result = i;
        }
    }
    return result;
}

int FindNearestColourWeighted(const int* rgbTable, const int* hsvTable, int count, int r, int g, int b,
                              int direction)
{
    const std::int64_t kStart = 1000000000;
    int th, ts, tv;
    RgbToHsv(r, g, b, &th, &ts, &tv);
    std::int64_t best = kStart;
    int result = 0;
    int candidate = 0;
    for (int i = 0; i < count; ++i) {
        const int* rgb = rgbTable + 3 * i;
        const int* hsv = hsvTable + 3 * i;
        int S = hsv[1];
        int V = hsv[2];
        int a = th;
        int e = hsv[0];
        TurnHuesApart(&a, &e);
        int hueSquare = (e - a) * (e - a);
        std::int64_t d;
        if (direction == 0) {
            int dr = rgb[0] - r, dg = rgb[1] - g, db = rgb[2] - b;
            int hueTerm = hueSquare * ((ts + S) * (tv + V) / 240 / 4);
            d = dr * dr + dg * dg + db * db + (std::int64_t)hueTerm * 4 / 240;
        } else {
            std::int64_t satDiff = std::abs(ts - S);
            int hueTerm = hueSquare * ((ts + S) / 4) * 10 / 240;
            d = (std::int64_t)hueTerm * satDiff * satDiff;
        }
        if (d < best) {
            candidate = i;
            // A rejected entry leaves best as it is, so it cannot keep a farther but permitted
            // entry from winning.
            if ((direction < 0 && V > tv) || (direction > 0 && V < tv))
                continue;
            best = d;
            result = i;
        }
    }
    // When no entry was permitted, the last one rejected with a distance below the start value is
    // returned.
    return best == kStart ? candidate : result;
}

int FindNearestPaletteColour(int r, int g, int b)
{
    // Above the largest possible distance of 11907, as in FindNearestRgb.
    int best = 30000;
    int result = 0;
    int last = GetActiveLastColourIndex();
    for (int i = 1; i <= last; ++i) {
        int R = 0;
        int G = 0;
        int B = 0;
        GetPaletteColourRgb(i, &R, &G, &B);
        int dr = R / 4 - r / 4;
        int dg = G / 4 - g / 4;
        int db = B / 4 - b / 4;
        int d = dr * dr + dg * dg + db * db;
        if (d < best) {
            best = d;
            result = i;
        }
    }
    return result;
}
