/*
 * Turns the borders between differently coloured cell quarters into line stitches.
 * OutlineColourAreas walks the rectangle row by row and hands each border to CSegmentCollector,
 * which drops empty colours and settles the colour to store. Duplicates are removed if one thread
 * colour is used, then AddInChains joins the rest into runs and adds them to the design.
 * Coordinates of segments are in half cells, so that a cell's middle is a whole number.
 */
#include "lines/area_outlines.h"

#include "chart/cell.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/geometry.h"
#include "foundation/points.h"
#include "lines/line_editing.h"
#include "palette/palette_bar_colours.h"
#include "stitches/line_width_code.h"
#include "tools/outline_colour_choice.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

struct OutlineSegment {
    CShortPoint start;
    CShortPoint end;
    short colour;
};

// The colours along the four triangles of a cell: top, left, right, bottom.
struct Triangles {
    BYTE q[4] = {0, 0, 0, 0};
};

Triangles TrianglesAt(CTavelDoc* document, int x, int y)
{
    Triangles t;
    document->GetCellAt(x, y)->ToTriangles(t.q);
    return t;
}

// Packs a point into one ordered key, x in the high half: (6, 2) gives 0x00060002. The casts
// through 16 bits stop a negative y from sign-extending over the x half.
std::uint32_t PointKey(const CShortPoint& p)
{
    return ((std::uint32_t)(std::uint16_t)p.x << 16) | (std::uint16_t)p.y;
}

class CSegmentCollector {
public:
    explicit CSegmentCollector(BOOL quarterColours) : m_quarterColours(quarterColours) {}

    void Add(int x1, int y1, int x2, int y2, int colour)
    {
        // Tests the quarter's own colour, before it is replaced below, so the empty side of a
        // border adds nothing in either mode.
        if (colour == 0)
            return;
        short stored = (short)(m_quarterColours ? colour : GetCurrentThreadColour());
        m_segments.push_back(
            OutlineSegment{CShortPoint((short)x1, (short)y1), CShortPoint((short)x2, (short)y2), stored});
    }

    // Every later segment with the same start and end goes.
    void RemoveDuplicates()
    {
        // Start and end are compared in order, which suffices because both cells at a shared
        // border add it top to bottom or left to right.
        std::set<std::pair<std::uint32_t, std::uint32_t>> seen;
        std::vector<OutlineSegment> kept;
        for (const OutlineSegment& s : m_segments)
            if (seen.insert({PointKey(s.start), PointKey(s.end)}).second)
                kept.push_back(s);
        m_segments.swap(kept);
    }

    std::vector<OutlineSegment>& Segments() { return m_segments; }

private:
    BOOL m_quarterColours;
    std::vector<OutlineSegment> m_segments;
};

// Adds the segments chain by chain: each chain starts with the first
// segment left and goes on with the first segment of its colour that
// touches its end, turned to run on from there. Indexed by end point, so
// long borders do not cost a scan of the whole list per step.
void AddInChains(const std::vector<OutlineSegment>& segments)
{
    using Key = std::pair<std::uint32_t, short>;
    std::map<Key, std::set<int>> byEnd;
    for (int i = 0; i < (int)segments.size(); i++) {
        byEnd[{PointKey(segments[(std::size_t)i].start), segments[(std::size_t)i].colour}].insert(i);
        byEnd[{PointKey(segments[(std::size_t)i].end), segments[(std::size_t)i].colour}].insert(i);
    }
    std::vector<bool> taken(segments.size(), false);
    // Removes the segment from the index at both ends, so a lookup finds only unused segments; the
    // flag serves the outer loop.
    auto take = [&](int i) {
        const OutlineSegment& s = segments[(std::size_t)i];
        taken[(std::size_t)i] = true;
        byEnd[{PointKey(s.start), s.colour}].erase(i);
        byEnd[{PointKey(s.end), s.colour}].erase(i);
    };
    const int width = GetCurrentLineWidthCode();
    for (int first = 0; first < (int)segments.size(); first++) {
        if (taken[(std::size_t)first])
            continue;
        const OutlineSegment& head = segments[(std::size_t)first];
        take(first);
        AddLineSymmetricHalf(head.start, head.end, head.colour, width, TRUE, TRUE);
        CShortPoint at = head.end;
        // A lone cell (1, 1) of one colour, away from the design's edge, gives left, top, right
        // and bottom segments. The chain runs from (2, 2) to (2, 4), along the bottom to (4, 4),
        // up the right side to (4, 2) and back along the top to (2, 2), where nothing is left to
        // find.
        for (;;) {
            auto found = byEnd.find({PointKey(at), head.colour});
            if (found == byEnd.end() || found->second.empty())
                break;
            int next = *found->second.begin();
            const OutlineSegment& s = segments[(std::size_t)next];
            CShortPoint to = s.start == at ? s.end : s.start;
            take(next);
            AddLineSymmetricHalf(at, to, s.colour, width, TRUE, TRUE);
            at = to;
        }
    }
}

} // namespace

void OutlineColourAreas(int x1, int y1, int x2, int y2)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    const int width = document->GetWidth(), height = document->GetHeight();
    OrderAndClampCorners(&x1, &y1, &x2, &y2, width - 1, height - 1);
    const BOOL quarterColours = GetOutlineColourChoice() != 0;
    CSegmentCollector collector(quarterColours);
    for (int j = y1; j <= y2; j++) {
        for (int i = x1; i <= x2; i++) {
            const Triangles t = TrianglesAt(document, i, j);
            const int q0 = t.q[0], q1 = t.q[1], q2 = t.q[2], q3 = t.q[3];
            if ((q0 | q1 | q2 | q3) == 0)
                continue;
            // Cell (3, 1) spans x 6 to 8 and y 2 to 4, with its middle at (7, 3).
            const int l = 2 * i, r = 2 * i + 2, top = 2 * j, b = 2 * j + 2, mx = 2 * i + 1, my = 2 * j + 1;
            // A half diagonal from the corner (x, y) to the middle between
            // two triangles of different colours, once for each colour.
            auto diagonal = [&](int x, int y, int first, int second) {
                if (first == second)
                    return;
                collector.Add(x, y, mx, my, first);
                collector.Add(x, y, mx, my, second);
            };
            diagonal(l, top, q1, q0);
            diagonal(r, top, q2, q0);
            diagonal(l, b, q1, q3);
            diagonal(r, b, q2, q3);
            // A cell adds a side in its own colour only; the neighbour adds the other colour on
            // its turn, so one outside the rectangle contributes none. The index tests also keep
            // the lookup inside the design.
            if (i > 0 && TrianglesAt(document, i - 1, j).q[2] != q1)
                collector.Add(l, top, l, b, q1);
            if (j > 0 && TrianglesAt(document, i, j - 1).q[3] != q0)
                collector.Add(l, top, r, top, q0);
            if (i < width - 1 && TrianglesAt(document, i + 1, j).q[1] != q2)
                collector.Add(r, top, r, b, q2);
            if (j < height - 1 && TrianglesAt(document, i, j + 1).q[0] != q3)
                collector.Add(l, b, r, b, q3);
        }
    }
    // With one thread colour both sides of a border give identical segments, which would otherwise
    // be stitched twice. With quarter colours the two differ and both must stay.
    if (!quarterColours)
        collector.RemoveDuplicates();
    AddInChains(collector.Segments());
    SetActiveDocumentChanged(TRUE);
}
