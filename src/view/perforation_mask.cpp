/*
 * Builds a mask of grid points from the active document, one bit per point. Build empties the old
 * mask, sizes the new one, marks points through Set according to the mode and counts them through
 * Test. In mode 3 it also marks points along the lines and then has FillGaps close the shape. Set
 * and Test check the bounds themselves, so line ends beyond the grid are simply dropped.
 */
#include "view/perforation_mask.h"

#include "chart/cell_mask.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "lines/line_segment.h"

#include <algorithm>

void CPerforationMask::Set(int x, int y)
{
    // Rows take m_stride bytes each, lowest bit first: x = 10 is bit 2 of the row's second byte.
    if (Inside(x, y))
        m_bits[(size_t)y * (size_t)m_stride + (size_t)(x / 8)] |= (BYTE)(1 << (x % 8));
}

BOOL CPerforationMask::Test(int x, int y) const
{
    if (!Inside(x, y) || m_bits.empty())
        return FALSE;
    return (m_bits[(size_t)y * (size_t)m_stride + (size_t)(x / 8)] >> (x % 8)) & 1 ? TRUE : FALSE;
}

namespace {

// Along each of the lines (length points each), the unset points between
// the first and the last set one are set; test(line, i) and set(line, i)
// reach the mask. True when any point was set.
template <typename Test, typename Set>
bool FillBetweenEnds(int lines, int length, Test test, Set set)
{
    bool changed = false;
    for (int line = 0; line < lines; ++line) {
        int first = -1, last = -1;
        for (int i = 0; i < length; ++i)
            if (test(line, i)) {
                if (first < 0)
                    first = i;
                last = i;
            }
        // An empty line leaves first at -1 and is skipped; points set at 2 and 5 get 3 and 4 set
        // between them.
        for (int i = first + 1; first >= 0 && i < last; ++i)
            if (!test(line, i)) {
                set(line, i);
                changed = true;
            }
    }
    return changed;
}

} // namespace

bool CPerforationMask::FillRows()
{
    return FillBetweenEnds(
        m_height, m_width, [this](int y, int x) { return Test(x, y); }, [this](int y, int x) { Set(x, y); });
}

bool CPerforationMask::FillColumns()
{
    return FillBetweenEnds(
        m_width, m_height, [this](int x, int y) { return Test(x, y); }, [this](int x, int y) { Set(x, y); });
}

void CPerforationMask::FillGaps()
{
    // Filling rows can move the ends of columns and the reverse, so the passes alternate. Points
    // are only added, never cleared, so the loop must end.
    bool rows = true, columns = true;
    while (rows || columns) {
        rows = false;
        while (FillRows())
            rows = true;
        columns = false;
        while (FillColumns())
            columns = true;
    }
}

int CPerforationMask::Build(int mode)
{
    // Cleared before the early return, so that without a usable document Test answers FALSE
    // everywhere.
    m_bits.clear();
    m_width = m_height = m_stride = 0;
    CTavelDoc* document = GetActiveDocument();
    if (!document || document->GetWidth() <= 0 || document->GetHeight() <= 0)
        return 0;
    // Holes lie on the cells' corners: 10 cells have 11 points across, which take 2 bytes.
    m_width = document->GetWidth() + 1;
    m_height = document->GetHeight() + 1;
    m_stride = (m_width + 7) / 8;
    m_bits.assign((size_t)m_stride * (size_t)m_height, 0);
    if (mode == 1) {
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                if (document->IsNormal(x, y))
                    Set(x, y);
    } else if (mode == 2 || mode == 3) {
        auto mark = [&](const CLineSegment& line) {
            CShortPoint a = line.GetStartCell(), b = line.GetEndCell();
            Set(a.x, a.y);
            Set(b.x, b.y);
            if (mode != 3)
                return;
            // With the upper end first the loop runs down and the divisor is positive. A level
            // line has no rows between its ends, so the division by zero is never reached;
            // FillGaps joins its ends.
            if (a.y > b.y)
                std::swap(a, b);
            // From (0, 0) to (3, 6) the row y = 3 gets x = 3 * 3 / 6 = 1, cut off from 1.5.
            for (int y = a.y + 1; y < b.y; ++y)
                Set(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y), y);
        };
        CLineSegment line;
        for (int i = 0, n = document->GetLineCount(); i < n; ++i)
            if (document->GetLine(&line, i))
                mark(line);
        for (int i = 0, n = document->GetParkedLineCount(); i < n; ++i)
            if (document->GetParkedLine(&line, i))
                mark(line);
        if (mode == 3)
            FillGaps();
    }
    int count = 0;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            count += Test(x, y);
    return count;
}
