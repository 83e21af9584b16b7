/*
 * Walks a pass one position per Advance call, keeping just the phase and position between calls.
 * Enter starts a phase through Advance itself, so empty phases are passed over within one call.
 * After the specialty stitches, mode 1 goes on to the machine phases and other modes end. A
 * finished pass stays finished until RequestRestart.
 */
#include "chart/stitch_iterator.h"

#include "chart/chart.h"
#include "chart/stitched_lines.h"
#include "foundation/program_settings.h"
#include "palette/colour_usage_flags.h"

int CStitchIterator::PhaseCount(int phase)
{
    if (!m_chart)
        return 0;
    switch (phase) {
    case PASS_CELLS:
    case PASS_STITCH_CELLS:
        return m_chart->GetWidth() * m_chart->GetHeight();
    case PASS_LINES:
    case PASS_MACHINE_LINES:
    case PASS_MACHINE_STEPS:
        return StitchedLineCount(*m_chart);
    case PASS_LINE_OBJECTS:
        return m_chart->GetLineObjectCount();
    case PASS_SPECIALTY:
        return m_chart->GetSpecialtyStitchCount();
    default:
        return 0;
    }
}

BOOL CStitchIterator::Enter(int phase, int mode)
{
    m_phase = phase;
    m_position = -1;
    return Advance(mode);
}

// Moves to the last cell of the current colour: with 100 cells, position 345 becomes 399, and the
// next Advance looks at colour 4.
void CStitchIterator::EndMachineColour()
{
    const long long cells = PhaseCount(PASS_CELLS);
    if (m_phase == PASS_MACHINE_CELLS && cells > 0 && m_position >= cells)
        m_position = (m_position / cells + 1) * cells - 1;
}

BOOL CStitchIterator::Advance(int mode)
{
    switch (m_phase) {
    case PASS_CELLS:
    case PASS_STITCH_CELLS:
    case PASS_LINES:
    case PASS_LINE_OBJECTS:
        if (++m_position < PhaseCount(m_phase))
            return TRUE;
        return Enter(m_phase + 1, mode);
    case PASS_SPECIALTY:
        if (++m_position < PhaseCount(m_phase))
            return TRUE;
        if (mode == 1) {
            // TRUE is returned here with position -1, before the first machine cell.
            m_phase = PASS_MACHINE_CELLS;
            m_position = -1;
            return TRUE;
        }
        m_phase = PASS_DONE;
        m_position = 0;
        return FALSE;
    case PASS_MACHINE_CELLS: {
        int cells = PhaseCount(PASS_CELLS);
        if (cells < 1)
            return Enter(PASS_MACHINE_LINES, mode);
        long long position = m_position + 1;
        if (position < 1)
            position = 1;
        // The position is colour * cells + cell. Colour 0 and colours without cross or part
        // stitches are skipped whole: with 100 cells and colour 3 the first in use, the phase
        // starts at 300. Without usage flags no colour qualifies.
        long long colour = position / cells;
        // The machine sequences a colour's crosses and its stitches over
        // one thread together.
        while (colour < 256 && (colour == 0 || !m_usage ||
                                !(m_usage->HasCrossStitches((int)colour) || m_usage->HasPartStitches((int)colour)))) {
            ++colour;
            position = colour * cells;
        }
        if (position < 256LL * cells && GetBackgroundJumps()) {
            m_position = position;
            return TRUE;
        }
        return Enter(PASS_MACHINE_LINES, mode);
    }
    case PASS_MACHINE_LINES:
    case PASS_MACHINE_STEPS:
        if (++m_position < PhaseCount(m_phase) && GetBackgroundJumps())
            return TRUE;
        if (m_phase == PASS_MACHINE_LINES)
            return Enter(PASS_MACHINE_STEPS, mode);
        m_phase = PASS_DONE;
        m_position = 0;
        return FALSE;
    case PASS_RESTART:
        return Enter(mode == 1 ? PASS_CELLS : PASS_LINES, mode);
    case PASS_DONE:
        return FALSE;
    default:
        m_phase = PASS_DONE;
        m_position = 0;
        return TRUE;
    }
}
