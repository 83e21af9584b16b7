// CStitchIterator: one resumable pass of the stitch store over a design,
// phase by phase (cells, stitch records, lines, line objects, specialty
// stitches, then the machine phases), so that the pass can stop after any
// step and go on at the next idle time.
#pragma once

#include "platform/base/windows_types.h"

class CChart;
class CColourUsageFlags;

enum StitchPassPhase {
    PASS_CELLS = 0,
    PASS_STITCH_CELLS = 1,
    PASS_LINES = 2,
    PASS_LINE_OBJECTS = 3,
    PASS_SPECIALTY = 4,
    PASS_MACHINE_CELLS = 5,
    PASS_MACHINE_LINES = 6,
    PASS_MACHINE_STEPS = 7,
    PASS_RESTART = 8,
    PASS_DONE = 9,
};

class CStitchIterator {
public:
    // usage: the committed colour flags that choose the colours of the
    // machine cell phase.
    explicit CStitchIterator(const CColourUsageFlags* usage = nullptr) : m_usage(usage) {}
    virtual ~CStitchIterator() = default;
    virtual CChart* GetChart() { return m_chart; }

    int GetPhase() const { return m_phase; }
    // 64 bits: the machine cell phase counts 256 x the cell count.
    long long GetPosition() const { return m_position; }
    void SetChart(CChart* chart) { m_chart = chart; }
    void RequestRestart()
    {
        m_phase = PASS_RESTART;
        m_position = 0;
    }
    // The next position; FALSE when the pass has ended. Mode 1 is the full
    // pass, mode 0 the hover pass.
    BOOL Advance(int mode);
    // The step at the position did the next count positions' work too:
    // they are passed over (count stays within the phase).
    void PassOver(long long count) { m_position += count; }
    // In the machine cell phase: the colour at the position needs no more
    // steps, the next advance goes on to the next colour.
    void EndMachineColour();

private:
    int PhaseCount(int phase);
    // Enters phase at position -1 and advances into it at once, so that an
    // empty phase is passed over.
    BOOL Enter(int phase, int mode);

    const CColourUsageFlags* m_usage;
    int m_phase = PASS_DONE;
    long long m_position = 0;
    CChart* m_chart = nullptr;
};
