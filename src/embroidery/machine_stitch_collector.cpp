#include "embroidery/machine_stitch_collector.h"

#include "chart/design.h"

void CMachineStitchCollector::BeginCollection()
{
    m_collecting = TRUE;
    m_cells = 0;
    m_lines = 0;
}

void CMachineStitchCollector::AddColourCell(int colour, int x, int y)
{
    CDesign* design = GetDesign();
    if (!m_collecting || !design)
        return;
    const CCell* cell = design->GetCellAt(x, y);
    if (!cell)
        return;
    for (int q = 0; q < 4; ++q) {
        if (cell->GetQuarter(q) == colour) {
            ++m_cells;
            return;
        }
    }
}

void CMachineStitchCollector::AddLine(const CLineSegment&)
{
    if (m_collecting)
        ++m_lines;
}

void CMachineStitchCollector::Step(BOOL) {}

void CMachineStitchCollector::EndCollection()
{
    if (!m_collecting)
        return;
    m_collecting = FALSE;
    ++m_collections;
}
