// Giving every work pixel one of the conversion's colours and writing the
// stitches: full stitches one per pixel, or part stitches decided from
// groups of 2 x 2 pixels; optionally spreading each pixel's error to its
// neighbours with the Stucki weights.
#include "image/image_converter.h"

#include "chart/cell.h"
#include "chart/design.h"
#include "document/active_design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/program_settings.h"
#include "image/backdrop_picture.h"
#include "foundation/progress_windows.h"
#include "image/backstitch_conversion.h"
#include "image/quarter_stitch.h"
#include "motifs/current_motif.h"
#include "palette/colour_math.h"

#include <algorithm>
#include <cstdlib>
#include <random>

namespace {

// Rows y, y + 1, y + 2; columns x - 2 .. x + 2; 42 in all.
constexpr int kStucki[3][5] = {{0, 0, 0, 8, 4}, {2, 4, 8, 4, 2}, {1, 2, 4, 2, 1}};

// Turns the work image into stitches by finding the nearest conversion colour for each pixel,
// through a cache keyed on shortened RGB values. The result goes straight to a cell, a quarter
// position, a motif cell or the backstitch tracer, or is held in a buffer of two rows until a 2 x
// 2 group can be decided as one cell. With dithering, each match changes the pixels still to come,
// so the order from left to right and top to bottom matters. The offsets that disturb row starts
// come from one generator with a fixed seed, whose state carries on from one conversion to the
// next.
std::minstd_rand& RowOffsetSource()
{
    static std::minstd_rand source(12345);
    return source;
}

} // namespace

// Gives the pixel weight / remaining of the error still left and takes off only what the pixel
// really absorbed. With an error of 42, weight 8 and 42 remaining, a channel of 100 becomes 108
// and 34 is left; a channel of 250 stops at 255 and 37 is left for the neighbours that follow.
void CImageConverter::DiffuseTo(int x, int y, int width, int* errRed, int* errGreen, int* errBlue, int weight,
                                int remaining)
{
    // Keeps the share from exceeding the whole error; the test below then rules out a division by
    // zero.
    if (remaining < weight)
        remaining = weight;
    if (remaining <= 0)
        return;
    std::uint32_t& pixel = m_workImage[(size_t)y * (size_t)width + (size_t)x];
    int channel[3] = {(int)((pixel >> 16) & 255), (int)((pixel >> 8) & 255), (int)(pixel & 255)};
    int* error[3] = {errRed, errGreen, errBlue};
    for (int c = 0; c < 3; ++c) {
        const int old = channel[c];
        const int now = std::clamp(old + *error[c] * weight / remaining, 0, 255);
        *error[c] -= now - old;
        channel[c] = now;
    }
    pixel = ((std::uint32_t)channel[0] << 16) | ((std::uint32_t)channel[1] << 8) | (std::uint32_t)channel[2];
}

// Spreads the difference between the pixel and its chosen colour over later pixels of the row and
// the two rows below. The pixel must still hold the value that was matched, and index must be an
// entry of m_palette, not a number translated by m_subsetMap.
void CImageConverter::DitherFrom(int x, int y, int width, int height, int index)
{
    const std::uint32_t p = (std::uint32_t)WorkPixel(x, y);
    int er = (int)((p >> 16) & 255) - m_palette[index][0];
    int eg = (int)((p >> 8) & 255) - m_palette[index][1];
    int eb = (int)(p & 255) - m_palette[index][2];
    int remaining = 42;
    for (int dy = 0; dy < 3; ++dy)
        for (int dx = 0; dx < 5; ++dx) {
            const int w = kStucki[dy][dx];
            const int nx = x - 2 + dx, ny = y + dy;
            // The zero weights keep the pixel itself and those already matched unchanged. A
            // neighbour outside the image is skipped without lowering remaining, so its share is
            // dropped instead of being pushed onto the others.
            if (w == 0 || nx < 0 || nx >= width || ny >= height)
                continue;
            DiffuseTo(nx, ny, width, &er, &eg, &eb, w, remaining);
            // Lowering the total with each neighbour makes the shares add up. Away from the edges
            // the last neighbour has weight 1 with 1 remaining and takes all that is left,
            // rounding included.
            remaining -= w;
        }
}

void CImageConverter::DisturbRowStart(int y)
{
    // The disturbance breaks up the patterns that error diffusion repeats
    // from row to row. It must shift no colour on average: a pixel at a
    // channel's end (a white or black background) could only move one way
    // and would become a stray stitch of a darker or lighter colour, so the
    // offset is kept within what each channel can move both ways.
    const std::uint32_t p = (std::uint32_t)WorkPixel(0, y);
    const int channel[3] = {(int)((p >> 16) & 255), (int)((p >> 8) & 255), (int)(p & 255)};
    int room = 16;
    // For channels 250, 100 and 100 the room is 5; a pure white or black pixel has none and stays
    // as it is.
    for (int c : channel)
        room = std::min({room, c, 255 - c});
    // The scaled random value runs from -16 to 17, and the clamp brings it within the room, which
    // is 16 at most. One offset serves all three channels, so each sum stays within 0 to 255 and
    // cannot spill into the next channel when packed.
    const int o = std::clamp((int)(RowOffsetSource()() % 32768) * 33 / 32767 - 16, -room, room);
    PutWorkPixel(0, y, (int)(((std::uint32_t)(channel[0] + o) << 16) | ((std::uint32_t)(channel[1] + o) << 8) |
                           (std::uint32_t)(channel[2] + o)));
}

// Similarity does not carry over: p may be similar to q and q to a third colour without p being
// similar to that one. DecideQuarters therefore tests the pairs separately.
BOOL CImageConverter::IsSimilarColour(int p, int q) const
{
    if (p == q)
        return TRUE;
    int h1, s1, v1, h2, s2, v2;
    RgbToHsv(m_palette[p & 255][0], m_palette[p & 255][1], m_palette[p & 255][2], &h1, &s1, &v1);
    RgbToHsv(m_palette[q & 255][0], m_palette[q & 255][1], m_palette[q & 255][2], &h2, &s2, &v2);
    // The limit is a thousandth of the distance between hues 0 and 120 with both other components
    // at 240, so it follows the scale of ColourDistanceHsv. The distance must be strictly below
    // it.
    const std::int64_t limit = ColourDistanceHsv(0, 120, 240, 240, 240, 240, TRUE) / 1000;
    return ColourDistanceHsv(h1, h2, s1, s2, v1, v2, TRUE) < limit;
}

// Compares the V component only; on a tie p is returned, so the order of the arguments decides.
int CImageConverter::DarkerOf(int p, int q) const
{
    int h, s, vp, vq;
    RgbToHsv(m_palette[p & 255][0], m_palette[p & 255][1], m_palette[p & 255][2], &h, &s, &vp);
    RgbToHsv(m_palette[q & 255][0], m_palette[q & 255][1], m_palette[q & 255][2], &h, &s, &vq);
    return vq < vp ? q : p;
}

int CImageConverter::LighterOf(int p, int q) const
{
    int h, s, vp, vq;
    RgbToHsv(m_palette[p & 255][0], m_palette[p & 255][1], m_palette[p & 255][2], &h, &s, &vp);
    RgbToHsv(m_palette[q & 255][0], m_palette[q & 255][1], m_palette[q & 255][2], &h, &s, &vq);
    return vq > vp ? q : p;
}

// Looks for three similar quarters that can share a colour beside a differing fourth, and
// otherwise makes the whole cell one colour. The four arguments are indexes into m_palette and
// must not be negative; the subset map is applied here, so they must not be translated beforehand.
void CImageConverter::DecideQuarters(CCell& out, int tl, int tr, int bl, int br) const
{
    // Rule 0 averages, 1 takes the lightest and 2 the darkest colour for an undecided cell.
    // Lightening wins when averaging is also set, and a subset match averages whatever the
    // settings.
    int rule = IsEnhanceLight() ? 1 : IsTakeAverage() ? 0 : 2;
    if (m_mode == CONVERT_MATCH_SUBSET)
        rule = 0;
    const int count = std::max(m_numCols, 1);
    // The mean is matched again because it need not be a colour of the palette. Red values of 10,
    // 20 and 40 give 70 / 3 = 23, and the nearest entry to the three means is returned.
    auto avg = [&](std::initializer_list<int> quarters) {
        int sum[3] = {};
        for (int q : quarters)
            for (int c = 0; c < 3; ++c)
                sum[c] += m_palette[q][c];
        const int n = (int)quarters.size();
        return FindNearestRgb(&m_palette[0][0], count, sum[0] / n, sum[1] / n, sum[2] / n);
    };
    auto S = [&](int p, int q) { return IsSimilarColour(p, q); };
    bool decided = false;
    if (S(tl, tr)) {
        if (S(tl, bl) || S(tr, bl)) {
            // A fourth quarter similar to any of the three leaves the cell undecided, so that it
            // becomes a full stitch.
            if (!S(br, tl) && !S(br, tr) && !S(br, bl)) {
                if (rule == 0)
                    tl = tr = bl = avg({tl, tr, bl});
                else
                    tr = bl = tl;
                decided = true;
            }
        } else if (S(tl, br) || S(tr, br)) {
            if (rule == 0)
                tl = tr = br = avg({tl, tr, br});
            else
                tl = tr = br;
            decided = true;
        }
    } else if (S(tr, br)) {
        if (S(bl, br) || S(bl, tr)) {
            if (rule == 0)
                tr = bl = br = avg({tr, bl, br});
            else
                tr = bl = br;
            decided = true;
        }
    } else if (S(br, bl) && (S(tl, br) || S(tl, bl))) {
        if (rule == 0)
            tl = bl = br = avg({tl, bl, br});
        else
            tl = br = bl;
        decided = true;
    }
    // Two halves of different colours end here too: with tl and tr alike, bl and br alike and the
    // pairs dissimilar, no three quarters agree and the cell gets a single colour.
    if (!decided) {
        int all;
        if (rule == 0)
            all = avg({tl, tr, bl, br});
        else if (rule == 2)
            all = DarkerOf(DarkerOf(DarkerOf(tl, bl), br), tr);
        else
            all = LighterOf(LighterOf(LighterOf(tl, bl), br), tr);
        tl = tr = bl = br = all;
    }
    // Translated last, because the comparisons and averages above need indexes into m_palette. An
    // index beyond the map is kept.
    if (m_mode == CONVERT_MATCH_SUBSET && !m_subsetMap.empty()) {
        auto map = [&](int i) { return i < (int)m_subsetMap.size() ? m_subsetMap[(size_t)i] : i; };
        tl = map(tl);
        tr = map(tr);
        bl = map(bl);
        br = map(br);
    }
    // Palette indexes start at 0 but colour number 0 is the fabric, hence the 1 added to each.
    out = CCell(tl + 1, tr + 1, bl + 1, br + 1);
}

// Makes a full stitch from four pixels, for the cells outside the convert area. Without an
// averaging, darkening or lightening choice the top-left pixel alone decides; otherwise the
// channel means are matched, so reds of 0, 0, 100 and 100 count as 50. The subset map is applied
// here as well.
void CImageConverter::AverageFullCell(CCell& out, int tl, int tr, int bl, int br) const
{
    int r, g, b;
    if (!IsTakeAverage() && !IsEnhanceDark() && !IsEnhanceLight()) {
        r = m_palette[tl][0];
        g = m_palette[tl][1];
        b = m_palette[tl][2];
    } else {
        r = (m_palette[tl][0] + m_palette[tr][0] + m_palette[bl][0] + m_palette[br][0]) / 4;
        g = (m_palette[tl][1] + m_palette[tr][1] + m_palette[bl][1] + m_palette[br][1]) / 4;
        b = (m_palette[tl][2] + m_palette[tr][2] + m_palette[bl][2] + m_palette[br][2]) / 4;
    }
    int index = FindNearestRgb(&m_palette[0][0], std::max(m_numCols, 1), r, g, b);
    if (m_mode == CONVERT_MATCH_SUBSET && index < (int)m_subsetMap.size())
        index = m_subsetMap[(size_t)index];
    out = CCell(index + 1);
}

void CImageConverter::ApplyTentStitchChoice() const
{
    CTavelDoc* document = GetActiveDocument();
    if (!m_tentStitch || !document)
        return;
    const int style = GetImportStitchType();
    document->SetFullStitchStyle(style == 0 ? 3 : style);
    document->SetFullStitchName(GetImportStitchDescription());
}

// Needs the palette chosen and the work image filled, and the design already at its final size,
// because pixels that fall outside the target are skipped. With dithering it alters the work image
// as it goes, so a second run would not start from the same pixels.
void CImageConverter::MatchToCurrentPalette()
{
    const int W = GetImageWidth(), H = GetImageHeight();
    if ((size_t)W * (size_t)H > m_workImage.size() || m_numCols <= 0)
        return;
    ApplyTentStitchChoice();
    // Part stitches (1, 2) and four stitches over one thread a cell (4)
    // are decided from 2 x 2 groups of pixels; one stitch over one thread
    // a pixel (3) is written straight to its quarter position.
    const bool pairs = m_convertToMode == 1 || m_convertToMode == 2 || m_convertToMode == 4;
    const bool quarters = m_convertToMode >= 1 && m_convertToMode <= 4;
    // A backstitch conversion labels the tracer's map, the size of the work
    // image, instead of writing cells; a picture read as the current motif
    // fills the motif's cells.
    CBackstitchConverter* tracer = IsBackstitchType() ? m_backstitchConverter.get() : nullptr;
    if (IsBackstitchType() && !tracer)
        return;
    CDesign* motif = !tracer && m_mode == CONVERT_MATCH_MOTIF && m_intoCurrentMotif ? GetCurrentMotif() : nullptr;
    if (m_mode == CONVERT_MATCH_MOTIF && !motif)
        return;
    const bool intoDesign = !tracer && !motif;
    // The target size is counted in pixels: a design 50 cells wide takes 100 pixels when each cell
    // has 2 x 2 of them. For pairs both the size and the offset are then even, so the two rows of
    // a pair are skipped or used together.
    const int TW = tracer ? W : motif ? motif->GetWidth() : GetActiveDesignWidth() * (quarters ? 2 : 1);
    const int TH = tracer ? H : motif ? motif->GetHeight() : GetActiveDesignHeight() * (quarters ? 2 : 1);
    int ox = intoDesign ? m_templateOffsetX : 0, oy = intoDesign ? m_templateOffsetY : 0;
    // A backdrop converted into the design it lies behind keeps its place.
    CTavelDoc* document = GetActiveDocument();
    if (intoDesign && m_importMode == 2 && m_intoExistingDesign && document && document->GetBackdrop()) {
        ox = (int)(document->GetBackdrop()->GetLeft() + 0.5);
        oy = (int)(document->GetBackdrop()->GetTop() + 0.5);
    }
    const int rowOffset = quarters ? 2 * oy : oy;
    const int columnOffset = quarters ? 2 * ox : ox;
    // Index 255 marks an empty cache entry, so no more than 255 colours, indexes 0 to 254, can
    // take part.
    const int count = std::min(m_numCols, 255);
    auto mapped = [this](int index) {
        return m_mode == CONVERT_MATCH_SUBSET && index >= 0 && index < (int)m_subsetMap.size()
                   ? m_subsetMap[(size_t)index]
                   : index;
    };
    if (m_showProgress)
        BeginProgress("Matching colours", H);
    // One entry for each combination of the upper six bits of the channels: 64 x 64 x 64 = 262144.
    // The first colour seen in such a group settles the match for the whole group.
    std::vector<BYTE> cache(262144, 255);
    std::vector<int> hsv((size_t)(3 * 256));
    for (int i = 0; i < 256; ++i)
        RgbToHsv(m_palette[i][0], m_palette[i][1], m_palette[i][2], &hsv[(size_t)(3 * i)], &hsv[(size_t)(3 * i + 1)],
                 &hsv[(size_t)(3 * i + 2)]);
    std::vector<int> rowPair[2];
    // Row y is kept in buffer y % 2, and -1 means no colour. The extra column lets an odd width
    // read x + 1 at its last pixel.
    if (pairs)
        rowPair[0].assign((size_t)W + 1, -1), rowPair[1].assign((size_t)W + 1, -1);
    // These two modes also match the pixels outside the convert area, since cells there are still
    // filled with averaged full stitches.
    const bool everyPixel = m_convertToMode == 2 || m_convertToMode == 4;

    for (int y = 0; y < H; ++y) {
        if (y + rowOffset < 0 || y + rowOffset >= TH)
            continue;
        if (m_showProgress && y % 10 == 0)
            ::StepProgress(y);
        if (m_dither)
            DisturbRowStart(y);
        for (int x = 0; x < W; ++x) {
            if (x + columnOffset < 0 || x + columnOffset >= TW)
                continue;
            if ((!everyPixel && !IsInConvertArea(x, y)) || !IsFedWorkRow(y)) {
                // The buffer still holds the row from two rows back, so a skipped pixel has to be
                // cleared or its old colour would come through.
                if (pairs)
                    rowPair[y % 2][(size_t)x] = -1;
                continue;
            }
            const std::uint32_t p = (std::uint32_t)WorkPixel(x, y);
            const int r = (int)((p >> 16) & 255), g = (int)((p >> 8) & 255), b = (int)(p & 255);
            // For r 200, g 100 and b 50 the key is 50 * 4096 + 25 * 64 + 12 = 206412; the highest
            // possible is 262143.
            const int key = (r >> 2) * 4096 + (g >> 2) * 64 + (b >> 2);
            int index = cache[(size_t)key];
            if (index == 255) {
                index = m_dither ? FindNearestRgb(&m_palette[0][0], count, r, g, b)
                                 : NearestByHsv(hsv.data(), count, r, g, b);
                cache[(size_t)key] = (BYTE)index;
            }
            // Runs before the pair handling leaves the loop body, so grouped pixels pass on their
            // error too. It takes the untranslated index, as the error is measured against
            // m_palette.
            if (m_dither)
                DitherFrom(x, y, W, H, index);
            if (pairs) {
                rowPair[y % 2][(size_t)x] = index;
                continue;
            }
            const int code = mapped(index) + 1;
            if (tracer)
                tracer->SetLabel(x, y, code);
            else if (motif)
                SetCurrentMotifCell(x, y, code);
            else if (m_convertToMode == 3)
                SetActiveDesignQuarterStitch(x + 2 * ox, y + 2 * oy, CCell(code), 0);
            else {
                CCell cell(code);
                SetActiveDesignCell(x + ox, y + oy, &cell, FALSE, TRUE);
            }
        }
        if (!pairs)
            continue;
        if (y == H - 1 && y % 2 == 0) {
            // The last row of an odd height pairs with itself, or with
            // nothing when each pixel is a stitch over one thread.
            if (m_convertToMode == 4)
                std::fill(rowPair[1].begin(), rowPair[1].end(), -1);
            else
                rowPair[1] = rowPair[0];
            // Makes y odd so that the pair is handled now. With H = 5, y goes from 4 to 5, y / 2
            // still gives cell row 2, and the outer loop then ends.
            ++y;
        }
        if (y % 2 == 0)
            continue;
        // With an odd width the last column is paired with itself: for W = 5 the group at x = 4
        // reads column 5. With an even width this entry is not read.
        for (auto& buffer : rowPair)
            buffer[(size_t)W] = buffer[(size_t)W - 1];
        for (int x = 0; x < W; x += 2) {
            const int cx = x / 2 + ox, cy = y / 2 + oy;
            if (cx < 0 || cx >= TW / 2)
                continue;
            const int tl = rowPair[0][(size_t)x], tr = rowPair[0][(size_t)x + 1];
            const int bl = rowPair[1][(size_t)x], br = rowPair[1][(size_t)x + 1];
            // One pixel, the lower left of the group, decides for the whole cell; the limit to H -
            // 1 matters after y has been moved past the last row.
            const bool inArea = IsInConvertArea(x, std::min(y, H - 1));
            if (inArea && m_convertToMode == 4) {
                // Here y is odd, so hy - 1 is the upper row of the cell and hy the lower one. A
                // pixel without a colour writes an empty quarter stitch.
                const int hx = x + 2 * ox, hy = y + 2 * oy;
                auto over1 = [&](int index) { return index < 0 ? CCell() : CCell(mapped(index) + 1); };
                SetActiveDesignQuarterStitch(hx, hy - 1, over1(tl), 0);
                SetActiveDesignQuarterStitch(hx + 1, hy - 1, over1(tr), 0);
                SetActiveDesignQuarterStitch(hx, hy, over1(bl), 0);
                SetActiveDesignQuarterStitch(hx + 1, hy, over1(br), 0);
                continue;
            }
            CCell cell;
            if (inArea) {
                // A group that lacks a pixel leaves the design's cell as it was.
                if (tl < 0 || tr < 0 || bl < 0 || br < 0)
                    continue;
                // Only this branch translates the index itself; DecideQuarters and AverageFullCell
                // do it on their own, and doing it twice would give a wrong colour.
                if (tl == tr && tl == bl && tl == br)
                    cell = CCell(mapped(tl) + 1);
                else
                    DecideQuarters(cell, tl, tr, bl, br);
            } else if (m_convertToMode == 2 || m_convertToMode == 4) {
                if (tl < 0 || tr < 0 || bl < 0 || br < 0)
                    continue;
                AverageFullCell(cell, tl, tr, bl, br);
            } else {
                continue;
            }
            SetActiveDesignCell(cx, cy, &cell, FALSE, TRUE);
        }
    }
    if (m_convertToMode == 1)
        CleanUpThreeQuarters();
    if (m_showProgress)
        EndProgress();
}

// Turns three-quarter cells that fit badly with their neighbours into full stitches. It goes over
// the whole active design, not just the converted area, and leaves out the outermost cells, which
// lack a neighbour on some side.
void CImageConverter::CleanUpThreeQuarters()
{
    const int width = GetActiveDesignWidth(), height = GetActiveDesignHeight();
    // A cell made full changes the count for the cells beside it, so the passes repeat until one
    // changes nothing.
    for (bool changed = true; changed;) {
        changed = false;
        for (int y = 1; y < height - 1; ++y)
            for (int x = 1; x < width - 1; ++x) {
                CCell cell;
                GetActiveDesignCell(&cell, x, y);
                if (!cell.IsThreeQuarter(TRUE))
                    continue;
                CCell left, right, top, bottom;
                GetActiveDesignCell(&left, x - 1, y);
                GetActiveDesignCell(&right, x + 1, y);
                GetActiveDesignCell(&top, x, y - 1);
                GetActiveDesignCell(&bottom, x, y + 1);
                int differing = 0;
                CCell full;
                // Tells which diagonal holds the odd quarter. With top left 5 and the rest 2, left
                // and top are compared with 5, right and bottom with 2, and the full stitch takes
                // 2 from the bottom left, which is one of the three.
                if (cell.GetTopLeft() != cell.GetBottomRight()) {
                    differing = left.IsNotAll(cell.GetTopLeft()) + top.IsNotAll(cell.GetTopLeft()) +
                                right.IsNotAll(cell.GetBottomRight()) + bottom.IsNotAll(cell.GetBottomRight());
                    full = CCell(cell.GetBottomLeft());
                } else {
                    differing = right.IsNotAll(cell.GetTopRight()) + top.IsNotAll(cell.GetTopRight()) +
                                left.IsNotAll(cell.GetBottomLeft()) + bottom.IsNotAll(cell.GetBottomLeft());
                    full = CCell(cell.GetTopLeft());
                }
                // Two ill-fitting sides out of four are enough. The second test keeps a cell that
                // would not change from setting changed again and keeping the loop alive.
                if (differing >= 2 && full != cell) {
                    SetActiveDesignCell(x, y, &full, FALSE, TRUE);
                    changed = true;
                }
            }
    }
}
