#include "tools/flood_fill.h"

#include "chart/design.h"
#include "document/active_document.h"
#include "document/design_template.h"
#include "document/tavel_doc.h"
#include "foundation/memory.h"
#include "lines/line_hit_test.h"
#include "lines/line_list.h"
#include "lines/line_stitch_drawing.h"
#include "motifs/existing_pattern.h"
#include "motifs/fill_area.h"
#include "palette/colour_math.h"
#include "palette/palette_access.h"
#include "platform/windows/keyboard_state.h"
#include "platform/windows/messages.h"
#include "stitches/stitch_code_kinds.h"
#include "tools/active_design_queries.h"
#include "tools/area_selection.h"
#include "tools/bead_flood_fill.h"
#include "tools/colour_region.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

namespace {


// The colours the Flood Fill tool has picked: single colours, a set of
// them, or a range by RGB box and HSV box.
struct FillColourSelection {
    bool selected[256] = {};
    int minRgb[3] = {256, 256, 256};
    int maxRgb[3] = {-1, -1, -1};
    int minHsv[3] = {240, 240, 240};
    int maxHsv[3] = {-1, -1, -1};
    int mode = 0; // 0 off, 1 exact, -2 extend pending, 2 extend
    int kind = 0; // 0 single colour, 1 set of colours, 2 colour range
};

FillColourSelection g_selection;
int g_fillColour = 0;

void ClearSelection(int mode)
{
    g_selection = FillColourSelection();
    g_selection.mode = mode;
}

bool ShiftHeld()
{
    return GetKeyState(VK_SHIFT) < 0;
}

bool SingleColourMatches(int k, int target)
{
    return target < 0 ? k > 0 : k == target;
}

// A hue moved by a whole turn towards the selection's hue range.
int AlignHue(int h)
{
    if (h - g_selection.maxHsv[0] > 120)
        return h - 240;
    if (g_selection.minHsv[0] - h > 120)
        return h + 240;
    return h;
}

bool SelectionMatches(int k, int target, bool fillColourCounts)
{
    FillColourSelection& s = g_selection;
    if (fillColourCounts && k == g_fillColour)
        return true;
    if (s.kind == 0)
        return SingleColourMatches(k, target);
    if (s.kind == 1) {
        if (s.mode == -2)
            s.mode = 2;
        return s.selected[k & 255];
    }
    if (k == 0)
        return false;
    if (s.mode == -2)
        s.mode = 2;
    int rgb[3], hsv[3];
    GetPaletteColourRgb(k, &rgb[0], &rgb[1], &rgb[2]);
    RgbToHsv(rgb[0], rgb[1], rgb[2], &hsv[0], &hsv[1], &hsv[2]);
    hsv[0] = AlignHue(hsv[0]);
    if (s.minHsv[2] == 240 || hsv[1] * hsv[2] < 1001) {
        for (int c = 0; c < 3; c++)
            if (rgb[c] < s.minRgb[c] || rgb[c] > s.maxRgb[c])
                return false;
        return true;
    }
    for (int c = 0; c < 3; c++)
        if (hsv[c] < s.minHsv[c] - 5 || hsv[c] > s.maxHsv[c] + 5)
            return false;
    return true;
}

bool FillColourMatches(int k, int target)
{
    if (g_selection.mode == 0)
        return SingleColourMatches(k, target);
    return SelectionMatches(k, target, g_selection.mode == 2);
}

// Cells that an aperture line of the design's template passes through:
// filled, but the fill does not spread out of them. Empty without a
// template.
std::vector<char> BuildBarrierMap(CTavelDoc* document)
{
    std::vector<char> barrier;
    CDesignTemplate* card = document->GetDesignTemplate();
    if (!card || card->GetApertureLineCount() == 0)
        return barrier;
    barrier.assign((size_t)document->GetWidth() * (size_t)document->GetHeight(), 0);
    card->MarkApertureCells(barrier.data());
    return barrier;
}

// The quarter walk of the cell fill: the region of the fill colours;
// the aperture lines of a template stop it; knitting cells are whole.
void WalkCellRegion(CTavelDoc* document, int x, int y, int target, const std::vector<char>& barrier,
                    CFillArea& area)
{
    const int width = document->GetWidth();
    QuarterRegionRules rules;
    rules.matches = [target](int colour) { return FillColourMatches(colour, target); };
    if (!barrier.empty())
        rules.spreads = [&barrier, width](int cx, int cy) { return !barrier[(size_t)cy * (size_t)width + (size_t)cx]; };
    rules.wholeCells = document->GetDesignType() == DESIGN_KNITTING;
    // The runs and quarters are kept until the walk ends, so that the
    // area's bitmap is made once at the region's size.
    struct TakenRun {
        int y, left, right;
    };
    std::vector<TakenRun> runs;
    std::vector<CPoint> quarters;
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    auto extend = [&](int hx0, int hx1, int hy0, int hy1) {
        left = std::min(left, hx0), right = std::max(right, hx1);
        top = std::min(top, hy0), bottom = std::max(bottom, hy1);
    };
    WalkQuarterRegionRuns(
        x, y, rules,
        [&](int row, int from, int to) {
            runs.push_back({row, from, to});
            extend(2 * from, 2 * to + 1, 2 * row, 2 * row + 1);
        },
        [&](int hx, int hy) {
            quarters.push_back(CPoint(hx, hy));
            extend(hx, hx, hy, hy);
        });
    area.Reserve(left, top, right, bottom);
    for (const TakenRun& run : runs) {
        area.SetHalfCellRun(2 * run.left, 2 * run.right + 1, 2 * run.y);
        area.SetHalfCellRun(2 * run.left, 2 * run.right + 1, 2 * run.y + 1);
    }
    for (const CPoint& quarter : quarters)
        area.SetHalfCell(quarter.x, quarter.y);
}

// The boundary of the line fill: every visible line and every line of a
// fixed layer, in half cells.
std::vector<CDoubleSegment> CollectBoundarySegments(CTavelDoc* document)
{
    std::vector<CDoubleSegment> segments;
    auto add = [&](const CLineSegment& line) {
        if (line.IsZeroLength())
            return;
        const CDoublePoint a = line.GetStart(), b = line.GetEnd();
        segments.push_back({2 * a.x, 2 * a.y, 2 * b.x, 2 * b.y});
    };
    CLineSegment line;
    if (CLineList* lines = document->GetOwnLines()) {
        for (int i = 0; i < lines->GetCount(); i++) {
            lines->GetAt(line, i);
            add(line);
        }
    }
    CLayerState& layers = document->GetLayerState();
    for (int i = 0; i < document->GetParkedLineCount(); i++)
        if (document->GetParkedLine(&line, i) && layers.IsLayerFixed(line.GetLayer()))
            add(line);
    return segments;
}

// What a line does to the step between two neighbouring half cells of the
// line fill: nothing, touches it (the target is marked, not entered) or
// blocks it.
enum : unsigned char { kStepOpen = 0, kStepTouched = 1, kStepBlocked = 2 };

// The state of every step of the line fill, worked out once per line for
// the steps the line passes near, so that the walk itself only looks them
// up. A step across (between half cells hx - 1 and hx of row hy) is probed
// from (hx - 0.5, hy + 0.5), a step down (between rows hy - 1 and hy of
// column hx) from (hx + 0.5, hy - 0.5): the same probe whichever way it is
// taken.
class LineStepMap {
public:
    // Only the rows a line passes near are stored; every other row reads
    // one shared row of open steps. A whole map of a large design is tens
    // of megabytes that a fill would first have to clear, while lines
    // touch few rows.
    LineStepMap(int halfWidth, int halfHeight, const std::vector<CDoubleSegment>& segments)
        : m_width(halfWidth), m_height(halfHeight), m_open((size_t)halfWidth + 1, kStepOpen),
          m_across((size_t)halfHeight), m_down((size_t)halfHeight + 1)
    {
        for (const CDoubleSegment& s : segments) {
            MarkAcross(s);
            MarkDown(s);
        }
    }

    unsigned char Across(int hx, int hy) const { return AcrossRow(hy)[hx]; }
    unsigned char Down(int hx, int hy) const { return DownRow(hy)[hx]; }
    // The steps of half row hy: across, indexed by hx from 0 to the width;
    // down into it from the row above, by hx.
    const unsigned char* AcrossRow(int hy) const { return RowOrOpen(m_across[(size_t)hy]); }
    const unsigned char* DownRow(int hy) const { return RowOrOpen(m_down[(size_t)hy]); }

private:
    // A line crossing between the two centres blocks the step; one through
    // a centre only touches it. The line is taken as its whole extension
    // within the box the step looks in, as the step's own test takes it.
    static unsigned char Effect(double along, double low)
    {
        if (along < low || along > low + 1)
            return kStepOpen;
        return along >= low + 0.001 && along <= low + 0.999 ? kStepBlocked : kStepTouched;
    }

    void MarkAcross(const CDoubleSegment& s)
    {
        // Rows are the lines probed, the steps run along x.
        Mark(s.y1, s.x1, s.y2, s.x2, m_height, m_width,
             [this](int hy, int hx) -> unsigned char& { return StoredRow(m_across[(size_t)hy], m_width + 1)[hx]; });
    }

    void MarkDown(const CDoubleSegment& s)
    {
        // Columns are the lines probed, the steps run along y.
        Mark(s.x1, s.y1, s.x2, s.y2, m_width, m_height,
             [this](int hx, int hy) -> unsigned char& { return StoredRow(m_down[(size_t)hy], m_width)[hx]; });
    }

    // The steps of one direction a segment passes near, given on axes u
    // (across the lines probed: rows for the steps across, columns for
    // those down) and v (along them): the lines whose probe pu = line + 0.5
    // lies in (min u - 1, max u), and on each the steps whose probe
    // pv = step - 0.5 has the segment's crossing in [pv, pv + 1].
    template <typename StateAt>
    static void Mark(double u1, double v1, double u2, double v2, int lines, int steps, StateAt stateAt)
    {
        if (u1 == u2)
            return;
        const double minV = std::min(v1, v2), maxV = std::max(v1, v2);
        const double minU = std::min(u1, u2), maxU = std::max(u1, u2);
        const int firstLine = std::max(0, (int)std::floor(minU - 1.5) - 1);
        const int lastLine = std::min(lines - 1, (int)std::ceil(maxU - 0.5) + 1);
        for (int line = firstLine; line <= lastLine; line++) {
            const double pu = line + 0.5;
            if (!(minU < pu + 1 && maxU > pu))
                continue;
            const double along = v1 + (v2 - v1) * (pu - u1) / (u2 - u1);
            if (!(along >= -2.0 && along <= steps + 2.0))
                continue;
            const int first = std::max(0, (int)std::floor(along - 0.5) - 1);
            const int last = std::min(steps, (int)std::ceil(along + 0.5) + 1);
            for (int step = first; step <= last; step++) {
                const double pv = step - 0.5;
                if (!(minV < pv + 2 && maxV > pv))
                    continue;
                // An open step changes nothing, so its row need not be
                // stored.
                const unsigned char effect = Effect(along, pv);
                if (effect == kStepOpen)
                    continue;
                unsigned char& state = stateAt(line, step);
                state = std::max(state, effect);
            }
        }
    }

    const unsigned char* RowOrOpen(const std::vector<unsigned char>& row) const
    {
        return row.empty() ? m_open.data() : row.data();
    }

    // The row, stored open on its first mark.
    static unsigned char* StoredRow(std::vector<unsigned char>& row, int length)
    {
        if (row.empty())
            row.assign((size_t)length, kStepOpen);
        return row.data();
    }

    int m_width;
    int m_height;
    std::vector<unsigned char> m_open;
    // Across: a row per half row, width + 1 steps; down: a row per row of
    // steps between half rows, width steps. Empty while all are open.
    std::vector<std::vector<unsigned char>> m_across;
    std::vector<std::vector<unsigned char>> m_down;
};

// The first of the bytes from..to (inclusive) that is not zero; to + 1
// when all are.
int FirstNonZeroByte(const unsigned char* bytes, int from, int to)
{
    int i = from;
    for (; i + 8 <= to + 1; i += 8) {
        std::uint64_t eight;
        std::memcpy(&eight, bytes + i, 8);
        if (eight)
            break;
    }
    while (i <= to && !bytes[i])
        ++i;
    return i;
}

// The last of the bytes to..from (going down, inclusive) that is not zero;
// to - 1 when all are.
int LastNonZeroByte(const unsigned char* bytes, int from, int to)
{
    int i = from;
    for (; i - 7 >= to; i -= 8) {
        std::uint64_t eight;
        std::memcpy(&eight, bytes + i - 7, 8);
        if (eight)
            break;
    }
    while (i >= to && !bytes[i])
        --i;
    return i;
}

// One bit for each half cell of the design, rows of whole words, with the
// searches the walk makes along a row.
class HalfCellBits {
public:
    // The bits are a large block: on a large design they span megabytes,
    // which a fresh block of the heap would fault in 4 KB at a time.
    HalfCellBits(int width, int height)
        : m_words(((size_t)width + 63) / 64), m_bits(m_words * (size_t)height, true)
    {
    }

    bool Test(int x, int y) const { return (Row(y)[x >> 6] >> (x & 63)) & 1; }
    void Set(int x, int y) { Row(y)[x >> 6] |= std::uint64_t{1} << (x & 63); }
    void SetRun(int from, int to, int y)
    {
        std::uint64_t* row = Row(y);
        for (int word = from >> 6; word <= to >> 6; ++word) {
            const int low = std::max(from, word << 6) & 63, high = std::min(to, (word << 6) + 63) & 63;
            row[word] |= (~std::uint64_t{0} >> (63 - high)) & (~std::uint64_t{0} << low);
        }
    }
    // The first half cell of from..to set (want) or clear (!want); to + 1
    // when none is.
    int Find(bool want, int from, int to, int y) const
    {
        const std::uint64_t* row = Row(y);
        for (int word = from >> 6; word <= to >> 6; ++word) {
            std::uint64_t bits = want ? row[word] : ~row[word];
            bits &= ~std::uint64_t{0} << (std::max(from, word << 6) & 63);
            if (bits) {
                const int at = (word << 6) + __builtin_ctzll(bits);
                return at <= to ? at : to + 1;
            }
        }
        return to + 1;
    }
    // The last half cell of to..from (going down) that is set; to - 1 when
    // none is.
    int FindSetDown(int from, int to, int y) const
    {
        const std::uint64_t* row = Row(y);
        for (int word = from >> 6; word >= to >> 6; --word) {
            std::uint64_t bits = row[word] & (~std::uint64_t{0} >> (63 - (std::min(from, (word << 6) + 63) & 63)));
            if (bits) {
                const int at = (word << 6) + 63 - __builtin_clzll(bits);
                return at >= to ? at : to - 1;
            }
        }
        return to - 1;
    }

private:
    std::uint64_t* Row(int y) { return m_bits.data() + (size_t)y * m_words; }
    const std::uint64_t* Row(int y) const { return m_bits.data() + (size_t)y * m_words; }

    size_t m_words;
    CLargeArray<std::uint64_t> m_bits;
};

// The half-cell walk of the line fill.
class LineBoundedWalk {
public:
    LineBoundedWalk(CTavelDoc* document, const std::vector<CDoubleSegment>& segments, std::vector<char> barrier,
                    CFillArea& area)
        : m_width(document->GetWidth()), m_height(document->GetHeight()),
          m_steps(2 * m_width, 2 * m_height, segments), m_selection(GetActiveAreaSelection()),
          m_selectionActive(m_selection.IsActive() != FALSE),
          m_barrier(std::move(barrier)), m_area(area),
          m_visited(2 * m_width, 2 * m_height), m_plain(!m_selectionActive && m_barrier.empty())
    {
    }

    // Row by row: each half cell taken from the stack enters the run of its
    // row that open steps reach, and the steps up and down from the run
    // stack the half cells they enter.
    void Run(int hx, int hy)
    {
        m_stack.push_back(CPoint(hx, hy));
        while (!m_stack.empty()) {
            const CPoint p = m_stack.back();
            m_stack.pop_back();
            if (!Enter(p.x, p.y))
                continue;
            int left = p.x, right = p.x;
            if (m_plain) {
                ExtendPlainRun(p.y, &left, &right);
            } else {
                while (StepAlongRow(m_steps.Across(left, p.y), left - 1, p.y))
                    --left;
                while (StepAlongRow(m_steps.Across(right + 1, p.y), right + 1, p.y))
                    ++right;
            }
            Extend(left, right, p.y);
            StepToRow(left, right, p.y - 1, p.y);
            StepToRow(left, right, p.y + 1, p.y + 1);
        }
        WriteArea();
    }

private:
    // The box of the half cells the area gets, widened by a run.
    void Extend(int left, int right, int y)
    {
        m_left = std::min(m_left, left), m_right = std::max(m_right, right);
        m_top = std::min(m_top, y), m_bottom = std::max(m_bottom, y);
    }

    // The area gets the half cells the walk entered and those it touched,
    // made once at the size of their box: written as the walk went, a
    // large region's bitmap was made again and copied each time it grew,
    // megabytes of fresh memory on a large design.
    void WriteArea()
    {
        if (m_left > m_right)
            return;
        m_area.Reserve(m_left, m_top, m_right, m_bottom);
        for (const HalfCellBits* bits : {&m_visited, m_touched.get()}) {
            if (!bits)
                continue;
            for (int y = m_top; y <= m_bottom; ++y) {
                for (int x = bits->Find(true, m_left, m_right, y); x <= m_right;) {
                    const int end = bits->Find(false, x, m_right, y);
                    m_area.SetHalfCellRun(x, end - 1, y);
                    x = end > m_right ? end : bits->Find(true, end, m_right, y);
                }
            }
        }
    }

    // The steps from the run left..right into half row ty, across the step
    // row downRow. Of the half cells they enter, those the walk along ty
    // reaches from the one before (through an open step, nothing stopping
    // it there) need no place on the stack of their own: one for each
    // stretch of them.
    //
    // A half cell the walk has been in needs nothing: it is in the area
    // already, so stretches of them are passed over a word at a time; so
    // are stretches reached along the row where every step is open.
    void StepToRow(int left, int right, int ty, int downRow)
    {
        if (ty < 0 || ty >= 2 * m_height)
            return;
        const unsigned char* down = m_steps.DownRow(downRow);
        const unsigned char* across = m_steps.AcrossRow(ty);
        bool reached = false;
        for (int x = left; x <= right;) {
            if (m_visited.Test(x, ty)) {
                x = m_visited.Find(false, x, right, ty);
                reached = false;
                continue;
            }
            if (reached && m_plain) {
                const int end = std::min({FirstNonZeroByte(down, x, right), FirstNonZeroByte(across, x, right),
                                          m_visited.Find(true, x, right, ty)});
                if (end > x) {
                    x = end;
                    continue;
                }
            }
            const unsigned char state = down[x];
            if (state != kStepOpen) {
                Step(state, x, ty);
                reached = false;
            } else {
                const bool walkable = Contains(x / 2, ty / 2) && !IsBarrier(x / 2, ty / 2);
                if (!(reached && walkable && across[x] == kStepOpen))
                    m_stack.push_back(CPoint(x, ty));
                reached = walkable;
            }
            ++x;
        }
    }

    // Without a selection or a template's aperture lines, the run of half
    // row y through the entered half cell left (= right) reaches as far as
    // the open steps go and the walk has not been, found a word at a time.
    void ExtendPlainRun(int y, int* left, int* right)
    {
        const unsigned char* across = m_steps.AcrossRow(y);
        const int last = 2 * m_width - 1;
        // Across[x] is the step between x - 1 and x.
        if (*right < last) {
            const int stop = FirstNonZeroByte(across, *right + 1, last);
            const int end = m_visited.Find(true, *right + 1, stop - 1, y);
            if (end == stop && stop <= last)
                Step(across[stop], stop, y);
            *right = end - 1;
        }
        if (*left > 0) {
            const int stop = LastNonZeroByte(across, *left, 1);
            // The first half cell the open steps do not reach.
            const int beyond = stop - 1;
            const int end = m_visited.FindSetDown(*left - 1, beyond + 1, y);
            if (end == beyond && stop >= 1)
                Step(across[stop], beyond, y);
            *left = end + 1;
        }
        m_visited.SetRun(*left, *right, y);
    }

    bool Contains(int cx, int cy) const { return !m_selectionActive || m_selection.ContainsCell(cx, cy); }
    bool IsBarrier(int cx, int cy) const
    {
        return !m_barrier.empty() && m_barrier[(size_t)cy * (size_t)m_width + (size_t)cx];
    }

    // A step along the row takes the walk on when it enters its target;
    // any other step acts as it does from a stacked half cell.
    bool StepAlongRow(unsigned char state, int tx, int ty)
    {
        if (state != kStepOpen) {
            Step(state, tx, ty);
            return false;
        }
        return Enter(tx, ty);
    }

    // TRUE when the walk goes on from the half cell, which its run then
    // marks; the whole cell of a template's aperture line is marked at once
    // and stops the walk.
    bool Enter(int hx, int hy)
    {
        if (hx < 0 || hy < 0 || hx >= 2 * m_width || hy >= 2 * m_height)
            return false;
        const int cx = hx / 2, cy = hy / 2;
        if (!Contains(cx, cy))
            return false;
        if (IsBarrier(cx, cy)) {
            for (int q = 0; q < 4; q++) {
                const int qx = 2 * cx + kQuarterHalfColumn[q], qy = 2 * cy + kQuarterHalfRow[q];
                m_visited.Set(qx, qy);
                Extend(qx, qx, qy);
            }
            return false;
        }
        if (m_visited.Test(hx, hy))
            return false;
        m_visited.Set(hx, hy);
        return true;
    }

    // A step that is not open: a touched target is marked without being
    // entered from here, a blocked one left alone.
    void Step(unsigned char state, int tx, int ty)
    {
        if (state == kStepTouched && tx >= 0 && ty >= 0 && tx < 2 * m_width && ty < 2 * m_height &&
            Contains(tx / 2, ty / 2)) {
            if (!m_touched)
                m_touched = std::make_unique<HalfCellBits>(2 * m_width, 2 * m_height);
            m_touched->Set(tx, ty);
            Extend(tx, tx, ty);
        }
    }

    int m_width;
    int m_height;
    LineStepMap m_steps;
    const CAreaSelection& m_selection;
    bool m_selectionActive;
    std::vector<char> m_barrier;
    CFillArea& m_area;
    HalfCellBits m_visited;
    // The half cells marked without being entered, made at the first.
    std::unique_ptr<HalfCellBits> m_touched;
    int m_left = INT_MAX, m_top = INT_MAX, m_right = INT_MIN, m_bottom = INT_MIN;
    bool m_plain;
    // Pending half cells, with no cap: a stack of fixed size drops entries
    // and leaves unfilled holes in a large region.
    std::vector<CPoint> m_stack;
};

// ---- Long stitches ----

struct FoundLine {
    int index;
    CLineSegment line;
};

bool LineAtPixel(int px, int py, FoundLine* found)
{
    CTavelDoc* document = GetActiveDocument();
    const int index = HitTestLine(px, py, FALSE);
    if (index < 0 || !document->GetLine(&found->line, index))
        return false;
    found->index = index;
    return true;
}

void RecolourLongStitch(const FoundLine& found, int colour, std::deque<CLineSegment>& work)
{
    CTavelDoc* document = GetActiveDocument();
    CLineSegment line = found.line;
    if (colour != 0) {
        line.SetColour(colour);
        document->SetLine(found.index, line);
        DrawLine(line);
    } else {
        document->DeleteLine(found.index);
        DrawLineSegment(line, -6, -1);
    }
    work.push_back(line);
}

void RecolourLongStitchAt(int x, int y, int direction, int oldColour, int newColour, std::deque<CLineSegment>& work)
{
    CTavelView* view = GetActiveView();
    FoundLine found;
    if (!LineAtPixel(view->CellToPixelX(x), view->CellToPixelY(y), &found))
        return;
    if (found.line.GetColour() != oldColour || found.line.GetDirection() != direction)
        return;
    RecolourLongStitch(found, newColour, work);
}

void RecolourConnectedLongStitches(const FoundLine& hit, int colour)
{
    const int oldColour = hit.line.GetColour();
    const int direction = hit.line.GetDirection();
    std::deque<CLineSegment> work;
    RecolourLongStitch(hit, colour, work);
    while (!work.empty()) {
        CLineSegment line = work.front();
        work.pop_front();
        line.Normalize();
        const CShortPoint a = line.GetStartCell(), b = line.GetEndCell();
        const int x1 = a.x, y1 = a.y, x2 = b.x, y2 = b.y;
        auto at = [&](int x, int y) { RecolourLongStitchAt(x, y, direction, oldColour, colour, work); };
        switch (direction) {
        case 4511:
            at(x1, y1 - 1);
            at(x1, y2 + 1);
            for (int j = y1; j <= y2; j++) {
                at(x1 - 1, j);
                at(x1 + 1, j);
            }
            break;
        case 4512:
            at(x1 - 1, y1);
            at(x2 + 1, y2);
            for (int i = x1; i <= x2; i++) {
                at(i, y1 - 1);
                at(i, y1 + 1);
            }
            break;
        case 4540:
            at(x1 - 1, y1 + 1);
            at(x2 + 1, y2 - 1);
            for (int i = 0; i < x2 - x1; i++) {
                at(x1 + i + 1, y1 - i);
                at(x1 + i, y1 - i - 1);
            }
            break;
        case 4541:
            at(x1 - 1, y1 - 1);
            at(x2 + 1, y2 + 1);
            for (int i = 0; i < x2 - x1; i++) {
                at(x1 + i + 1, y1 + i);
                at(x1 + i, y1 + i + 1);
            }
            break;
        default:
            break;
        }
    }
}

// Free space bounded by lines, filled with the current long stitch.
void FillSpaceWithLongStitches(int px, int py)
{
    CTavelDoc* document = GetActiveDocument();
    CTavelView* view = GetActiveView();
    int gw = document->GetWidth(), gh = document->GetHeight();
    if (CurrentStitchIsHorizontalLong())
        gh++;
    else if (!CurrentStitchIsForwardDiagonalLong() && !CurrentStitchIsBackwardDiagonalLong())
        gw++;
    CFillArea area(2 * gw, 2 * gh);
    std::vector<unsigned char> visited((size_t)gw * (size_t)gh, 0);
    std::deque<CPoint> queue;
    queue.push_back(CPoint(view->PixelToCellX(px), view->PixelToCellY(py)));
    const CLineList* lines = document->GetOwnLines();
    auto nearLine = [&](double x, double y) { return lines && lines->FindNearestLine(x, y, 0.2) >= 0; };
    while (!queue.empty()) {
        const CPoint p = queue.front();
        queue.pop_front();
        if (p.x < 0 || p.y < 0 || p.x >= gw || p.y >= gh)
            continue;
        unsigned char& seen = visited[(size_t)p.y * (size_t)gw + (size_t)p.x];
        if (seen)
            continue;
        seen = 1;
        if (nearLine(p.x + 0.5, p.y) || nearLine(p.x, p.y + 0.5) || nearLine(p.x + 0.5, p.y + 0.5))
            continue;
        for (int q = 0; q < 4; q++)
            area.SetHalfCell(2 * p.x + kQuarterHalfColumn[q], 2 * p.y + kQuarterHalfRow[q]);
        queue.push_back(CPoint(p.x - 1, p.y));
        queue.push_back(CPoint(p.x + 1, p.y));
        queue.push_back(CPoint(p.x, p.y - 1));
        queue.push_back(CPoint(p.x, p.y + 1));
    }
    area.Fill(FALSE, FALSE);
}

} // namespace

void BeginFillColourSelection()
{
    ClearSelection(1);
}

void EndFillColourSelection()
{
    ClearSelection(0);
}

int PickFillColourAt(int x, int y, BOOL startNew)
{
    FillColourSelection& s = g_selection;
    const bool shift = ShiftHeld();
    if (startNew)
        ClearSelection(1);
    else
        s.mode = shift ? -2 : 1;
    const int k = GetFillCell(x, y).GetQuarter(0);
    if (k != 0) {
        int rgb[3], hsv[3];
        GetPaletteColourRgb(k, &rgb[0], &rgb[1], &rgb[2]);
        for (int c = 0; c < 3; c++) {
            s.minRgb[c] = std::min(s.minRgb[c], rgb[c]);
            s.maxRgb[c] = std::max(s.maxRgb[c], rgb[c]);
        }
        RgbToHsv(rgb[0], rgb[1], rgb[2], &hsv[0], &hsv[1], &hsv[2]);
        if (hsv[1] * hsv[2] > 1000) {
            for (int c = 1; c < 3; c++) {
                s.minHsv[c] = std::min(s.minHsv[c], hsv[c]);
                s.maxHsv[c] = std::max(s.maxHsv[c], hsv[c]);
            }
            if (s.maxHsv[0] < 0) {
                s.minHsv[0] = s.maxHsv[0] = hsv[0];
            } else {
                const int h = AlignHue(hsv[0]);
                s.minHsv[0] = std::min(s.minHsv[0], h);
                s.maxHsv[0] = std::max(s.maxHsv[0], h);
            }
        }
        if (!shift) {
            s.kind = 0;
            for (int c = 0; c < 256; c++)
                if (c != k && s.selected[c])
                    s.kind = 1;
        } else if (s.minRgb[0] != s.maxRgb[0] || s.minRgb[1] != s.maxRgb[1] || s.minRgb[2] != s.maxRgb[2]) {
            s.kind = 2;
        }
    }
    s.selected[k & 255] = true;
    return k;
}

int FloodFillCells(int x, int y, int colour, int passValue)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document || x < 0 || y < 0 || x >= document->GetWidth() || y >= document->GetHeight())
        return passValue;
    const std::vector<char> barrier = BuildBarrierMap(document);
    const int target = GetFillCell(x, y).GetQuarter(0);
    g_fillColour = colour;
    if (colour == 0)
        g_selection.kind = 0;
    CFillArea area;
    WalkCellRegion(document, x, y, target, barrier, area);
    area.Fill(colour == 0, FALSE);
    return passValue;
}

int FloodFillToLines(int x, int y, int colour, int passValue)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document || x < 0 || y < 0 || x >= document->GetWidth() || y >= document->GetHeight())
        return passValue;
    if (!ResolveExistingPattern(document, x, y))
        return 0;
    CFillArea area;
    LineBoundedWalk walk(document, CollectBoundarySegments(document), BuildBarrierMap(document), area);
    walk.Run(2 * x, 2 * y);
    area.Fill(colour == 0, TRUE);
    return passValue;
}

BOOL FloodFillLongStitches(int px, int py, int colour)
{
    CTavelView* view = GetActiveView();
    if (!view || !GetActiveDocument())
        return FALSE;
    BOOL acted = FALSE;
    FoundLine hit;
    if (LineAtPixel(px, py, &hit)) {
        if (hit.line.GetColour() != colour) {
            RecolourConnectedLongStitches(hit, colour);
            acted = TRUE;
        }
    } else if (colour != 0) {
        FillSpaceWithLongStitches(px, py);
        acted = TRUE;
    }
    if (colour == 0)
        RequestViewRedraw();
    if (acted)
        SetActiveDocumentChanged(TRUE);
    return acted;
}

int FloodFillAtPixel(int px, int py, int colour, BOOL toLines, int flag)
{
    CTavelDoc* document = GetActiveDocument();
    CTavelView* view = GetActiveView();
    if (!document || !view || !view->IsPixelInDesign(px, py))
        return flag;
    CNestedWaitCursor wait;
    const int type = document->GetDesignType();
    // Once long stitches were recoloured or laid, the cells around are
    // left alone: filling them as well would lay long stitches over the
    // whole empty region, past the lines that bound the fill.
    if (type == DESIGN_LONG_STITCH && FloodFillLongStitches(px, py, colour))
        return flag;
    if (type == DESIGN_BEAD) {
        // The bead fill lays beads of the current bead colour; it has no
        // form that takes them away.
        if (colour == 0)
            return flag;
        CDoublePoint point;
        view->PixelToDesignPoint(&point, CShortPoint((short)px, (short)py));
        SnapToBeadGrid(&point);
        FloodFillBeads(point, colour, FALSE);
        return flag;
    }
    const int x = view->PixelToCellX(px), y = view->PixelToCellY(py);
    return toLines ? FloodFillToLines(x, y, colour, flag) : FloodFillCells(x, y, colour, flag);
}

void PickFillColourAtPixel(int px, int py, BOOL startNew)
{
    CTavelView* view = GetActiveView();
    if (!view || !view->IsPixelInDesign(px, py))
        return;
    PickFillColourAt(view->PixelToCellX(px), view->PixelToCellY(py), startNew);
}
