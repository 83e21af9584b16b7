#include "view/perforation_mask.h"

#include "chart/cell_mask.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "lines/line_segment.h"

#include <algorithm>

void CPerforationMask::Set(int x, int y)
{
    if (Inside(x, y))
        m_bits[(size_t)y * (size_t)m_stride + (size_t)(x / 8)] |= (BYTE)(1 << (x % 8));
}

BOOL CPerforationMask::Test(int x, int y) const
{
    if (!Inside(x, y) || m_bits.empty())
        return FALSE;
    return (m_bits[(size_t)y * (size_t)m_stride + (size_t)(x / 8)] >> (x % 8)) & 1 ? TRUE : FALSE;
}

bool CPerforationMask::FillRows()
{
    bool changed = false;
    for (int y = 0; y < m_height; ++y) {
        int first = -1, last = -1;
        for (int x = 0; x < m_width; ++x)
            if (Test(x, y)) {
                if (first < 0)
                    first = x;
                last = x;
            }
        for (int x = first + 1; first >= 0 && x < last; ++x)
            if (!Test(x, y)) {
                Set(x, y);
                changed = true;
            }
    }
    return changed;
}

bool CPerforationMask::FillColumns()
{
    bool changed = false;
    for (int x = 0; x < m_width; ++x) {
        int first = -1, last = -1;
        for (int y = 0; y < m_height; ++y)
            if (Test(x, y)) {
                if (first < 0)
                    first = y;
                last = y;
            }
        for (int y = first + 1; first >= 0 && y < last; ++y)
            if (!Test(x, y)) {
                Set(x, y);
                changed = true;
            }
    }
    return changed;
}

void CPerforationMask::FillGaps()
{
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
    m_bits.clear();
    m_width = m_height = m_stride = 0;
    CTavelDoc* document = GetActiveDocument();
    if (!document || document->GetWidth() <= 0 || document->GetHeight() <= 0)
        return 0;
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
            if (a.y > b.y)
                std::swap(a, b);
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
