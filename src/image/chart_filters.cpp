// The clean-up filters of charts made from pictures: lone full stitches
// removed or given their surroundings' colour, and sections of one colour
// within two cells of each other joined by bridge stitches.
#include "image/chart_filters.h"

#include "chart/cell.h"
#include "chart/chart.h"
#include "document/active_design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/memory.h"
#include "foundation/progress_windows.h"
#include "palette/colour_math.h"
#include "palette/palette_bar.h"
#include "tools/area_selection.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// Tidies a chart in place with two independent filters over the active design; without an active
// document both do nothing. The first visits the cells of the area selection and replaces a
// uniform cell whose colour number has no match nearby, reading the live design, so replacements
// already made count for later cells. The second takes a snapshot of the full stitches, builds
// union-find sets of touching cells for one colour at a time and writes bridge cells until a whole
// pass joins nothing more.
CCell CellAt(int x, int y)
{
    CCell cell;
    GetActiveDesignCell(&cell, x, y);
    return cell;
}

// A uniform cell of colour 3 adds 4 to counts[3]; a cell half empty adds 2 to counts[0] as well.
// The counts are added to and not cleared, so the caller has to start them at zero.
void CountQuarters(int x, int y, int counts[256])
{
    const CCell cell = CellAt(x, y);
    for (int q = 0; q < 4; ++q)
        ++counts[cell.GetQuarter(q)];
}

// Sections of one colour as sets: each labelled cell's root.
class Sections {
public:
    explicit Sections(size_t cells) : m_parent(cells, 0) {}
    void Label(size_t cell) { m_parent[cell] = cell + 1; }
    bool Labelled(size_t cell) const { return m_parent[cell] != 0; }
    // Climbs to the cell that is its own parent, then points the whole path straight at it to keep
    // later look-ups short. The cell must be labelled: a stored 0 less 1 wraps to a huge index,
    // which would be read outside the vector.
    size_t Root(size_t cell)
    {
        size_t root = cell;
        while (m_parent[root] - 1 != root)
            root = m_parent[root] - 1;
        while (m_parent[cell] - 1 != root) {
            size_t next = m_parent[cell] - 1;
            m_parent[cell] = root + 1;
            cell = next;
        }
        return root;
    }
    // The lower root index stands for both sections: joining roots 3 and 7 stores 4 in
    // m_parent[7]. Both cells must be labelled; two cells of one section leave the roots as they
    // are.
    void Join(size_t a, size_t b)
    {
        size_t ra = Root(a), rb = Root(b);
        if (ra != rb)
            m_parent[std::max(ra, rb)] = std::min(ra, rb) + 1;
    }
    // A new cell of a's section.
    void Add(size_t cell, size_t a)
    {
        // For a cell without a label only. Overwriting the parent of a labelled cell could cut it,
        // and the cells that hang from it, off their section; Join is the call for those.
        m_parent[cell] = Root(a) + 1;
    }

private:
    // Parent index + 1; 0 for a cell without a label.
    std::vector<size_t> m_parent;
};

// Changing the cell cannot split the section of its own colour.
bool BridgeAllowed(CChart& chart, int u, int v, int width, int height)
{
    if (u < 0 || v < 0 || u >= width || v >= height)
        return false;
    if (u == 0 || v == 0 || u == width - 1 || v == height - 1)
        return true;
    const int b = chart.GetCellAt(u, v)->GetTopLeft();
    // An empty cell belongs to no colour, so filling it can split nothing.
    if (b == 0)
        return true;
    // The neighbours in order round the cell. Even entries are corners and odd entries share a
    // side with the cell, which the gap test below relies on.
    static const int ring[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}};
    bool same[8];
    for (int i = 0; i < 8; ++i)
        same[i] = chart.GetCellAt(u + ring[i][0], v + ring[i][1])->GetTopLeft() == b;
    int runs = 0;
    for (int i = 0; i < 8; ++i) {
        if (!same[i] || same[(i + 1) % 8])
            continue;
        // A corner of another colour between two side neighbours of colour b is no gap, because
        // those two touch each other diagonally. With (-1, 0) and (0, 1) alike and (-1, 1)
        // different, the run goes on.
        if (i % 2 == 1 && same[(i + 2) % 8])
            continue;
        ++runs;
    }
    // Each run of like neighbours is counted at its end. One run stays connected without the
    // middle cell, and so does a full ring, which counts 0; two or more runs may hang together
    // through this cell alone.
    return runs < 2;
}

} // namespace

void RemoveLoneStitches(int minimumSeparation, BOOL makeAsSurrounding)
{
    if (!GetActiveDocument())
        return;
    CNestedWaitCursor waitCursor;
    const int width = GetActiveDesignWidth(), height = GetActiveDesignHeight();
    const CAreaSelection& selection = GetActiveAreaSelection();
    // A separation of 0 or 1 adds nothing to the test of the eight neighbours; 3 widens the search
    // to a square of 7 x 7 cells, cut off at the edges of the design.
    const int d = std::max(minimumSeparation, 0);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            if (!selection.ContainsCell(x, y))
                continue;
            const CCell cell = CellAt(x, y);
            if (!cell.IsUniform())
                continue;
            const int k = cell.GetTopLeft();
            int nearCounts[256] = {};
            for (int i = std::max(x - 1, 0); i <= std::min(x + 1, width - 1); ++i)
                for (int j = std::max(y - 1, 0); j <= std::min(y + 1, height - 1); ++j)
                    if (i != x || j != y)
                        CountQuarters(i, j, nearCounts);
            // One quarter of the cell's own colour in any neighbour is enough to keep it. For an
            // empty cell k is 0, so an empty quarter next to it keeps it empty.
            if (nearCounts[k])
                continue;
            bool found = false;
            for (int i = std::max(x - d, 0); i <= std::min(x + d, width - 1) && !found; ++i)
                for (int j = std::max(y - d, 0); j <= std::min(y + d, height - 1) && !found; ++j) {
                    if (i == x && j == y)
                        continue;
                    const CCell other = CellAt(i, j);
                    for (int q = 0; q < 4; ++q)
                        found = found || other.GetQuarter(q) == k;
                }
            if (found)
                continue;
            // Stays as constructed when cells are to be removed, and also when the neighbours hold
            // no colour from 1 up to choose from.
            CCell replacement;
            if (makeAsSurrounding) {
                const COLORREF own = GetPaletteColourDisplayRgb(k);
                std::int64_t best = -1;
                for (int c = 1; c < 256; ++c) {
                    if (!nearCounts[c])
                        continue;
                    const std::int64_t distance = ColourDistance(GetPaletteColourDisplayRgb(c), own);
                    // Colours at equal distance leave the lower number in place, as only a smaller
                    // distance replaces the best. The start value of -1 marks that nothing has
                    // been found yet.
                    if (best < 0 || distance < best) {
                        best = distance;
                        replacement = CCell(c);
                    }
                }
            }
            if (replacement != cell)
                SetActiveDesignCell(x, y, &replacement, TRUE, TRUE);
        }
}

int ConnectColourSections()
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return 0;
    CStatusWnd status("Reducing Cross Stitch Colour Sections", "Initialising", nullptr);
    document->FixAllObjects();
    const int width = document->GetWidth(), height = document->GetHeight();
    // The chart as it stood, full stitches only.
    std::vector<BYTE> full((size_t)width * (size_t)height, 0);
    // Part stitches keep the value 0 here and, as colours start at 1, never belong to a section.
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            const CCell* cell = document->GetCellAt(x, y);
            if (cell && cell->IsUniform())
                full[(size_t)y * (size_t)width + (size_t)x] = cell->GetTopLeft();
        }
    auto at = [width](int x, int y) { return (size_t)y * (size_t)width + (size_t)x; };
    int merges = 0;
    const int last = document->GetLastColourIndex();
    for (int c = 1; c <= last; ++c) {
        CString line;
        line.Format("Processing colour %d of %d", c, last);
        status.SetLine2(line);
        status.SetLine3("Initialising");
        Sections sections(full.size());
        bool any = false;
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y)
                if (full[at(x, y)] == c) {
                    sections.Label(at(x, y));
                    any = true;
                }
        if (!any)
            continue;
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y) {
                if (!sections.Labelled(at(x, y)))
                    continue;
                // Cells that touch at a side or a corner form one section. The cell also meets
                // itself in this loop, which Join ignores because the roots are equal.
                for (int i = std::max(x - 1, 0); i <= std::min(x + 1, width - 1); ++i)
                    for (int j = std::max(y - 1, 0); j <= std::min(y + 1, height - 1); ++j)
                        if (sections.Labelled(at(i, j)))
                            sections.Join(at(x, y), at(i, j));
            }
        // A bridge cell is a new member of its section and may bring another section within reach,
        // so the passes repeat. Every merge leaves one section fewer, which ends the loop.
        for (bool merged = true; merged;) {
            merged = false;
            line.Format("Processing - %d sections merged", merges);
            status.SetLine3(line);
            for (int x = 0; x < width; ++x)
                for (int y = 0; y < height; ++y) {
                    const size_t p = at(x, y);
                    if (!sections.Labelled(p))
                        continue;
                    for (int m = std::max(x - 2, 0); m <= std::min(x + 2, width - 1); ++m)
                        for (int n = std::max(y - 2, 0); n <= std::min(y + 2, height - 1); ++n) {
                            const size_t q = at(m, n);
                            if (!sections.Labelled(q) || sections.Root(q) == sections.Root(p))
                                continue;
                            bool bridged = false;
                            // The range covers the cells that touch both p and q. For p = (4, 2)
                            // and q = (6, 2), u can only be 5 and v runs from 1 to 3; the first
                            // cell allowed is taken.
                            for (int u = std::max(x, m) - 1; u <= std::min(x, m) + 1 && !bridged; ++u)
                                for (int v = std::max(y, n) - 1; v <= std::min(y, n) + 1 && !bridged; ++v) {
                                    // BridgeAllowed also turns down positions outside the chart,
                                    // such as u = -1, so it has to come before at(u, v) is used as
                                    // an index.
                                    if ((u == x && v == y) || !BridgeAllowed(*document, u, v, width, height))
                                        continue;
                                    if (sections.Labelled(at(u, v)))
                                        sections.Join(at(u, v), p);
                                    else
                                        sections.Add(at(u, v), p);
                                    const CCell stitch(c);
                                    SetActiveDesignCell(u, v, &stitch, TRUE, TRUE);
                                    sections.Join(p, q);
                                    ++merges;
                                    bridged = merged = true;
                                }
                        }
                }
        }
    }
    return merges;
}
