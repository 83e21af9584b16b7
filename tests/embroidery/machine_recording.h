// A machine writer that records what reaches its primitives, and the moves
// a sequencer asked for, recovered from them.
#pragma once

#include "embroidery/machine_writer.h"

#include <string>
#include <vector>

struct MachineEvent {
    char kind; // 'J' jump, 'S' stitch, 'C' colour change
    int x;
    int y;
    bool operator==(const MachineEvent& o) const { return kind == o.kind && x == o.x && y == o.y; }
};

using Events = std::vector<MachineEvent>;

inline std::string Describe(const std::vector<MachineEvent>& events)
{
    std::string text;
    for (const MachineEvent& e : events)
        text += std::string(1, e.kind) + "(" + std::to_string(e.x) + "," + std::to_string(e.y) + ") ";
    return text;
}

// Units as given (divisor 1) unless told; the origin conversion of the
// base unless keepPoints, which leaves design points where they are.
class RecordingWriter : public CMachineWriter {
public:
    RecordingWriter(int maxStitch = 999999, int maxJump = 999999, double divisor = 1.0, bool keepPoints = true)
        : CMachineWriter(nullptr), m_maxStitch(maxStitch), m_maxJump(maxJump), m_divisor(divisor),
          m_keepPoints(keepPoints)
    {
    }
    void WriteJump(int x, int y) override { events.push_back({'J', x, y}); }
    void WriteStitch(int x, int y) override { events.push_back({'S', x, y}); }
    void WriteColourChange(int colour) override { events.push_back({'C', colour, 0}); }
    int GetMaxStitchLength() override { return m_maxStitch; }
    int GetMaxJumpLength() override { return m_maxJump; }
    double GetUnitDivisor() override { return m_divisor; }
    void ToMachineOrigin(int& x, int& y) override
    {
        if (!m_keepPoints)
            CMachineWriter::ToMachineOrigin(x, y);
    }
    void BeginFile() override { events.push_back({'B', 0, 0}); }
    void EndFile() override { events.push_back({'E', 0, 0}); }

    std::vector<MachineEvent> events;

private:
    int m_maxStitch, m_maxJump;
    double m_divisor;
    bool m_keepPoints;
};

// The moves a sequencer asked for, from what the writer wrote: the start
// (a jump and a stitch) goes, as do the tie stitches that the writer adds
// where a run begins (the stitch of length 0 and the two tie stitches
// after every later jump) and ends (the two stitches before a jump or a
// colour change that follows a stitch).
inline std::vector<MachineEvent> SequencerMoves(const std::vector<MachineEvent>& events)
{
    std::vector<MachineEvent> moves;
    size_t i = 0;
    while (i < events.size() && events[i].kind != 'J')
        moves.push_back(events[i++]);
    i += 2; // the start: jump and stitch
    for (; i < events.size(); ++i) {
        const MachineEvent& e = events[i];
        if ((e.kind == 'J' || e.kind == 'C') && moves.size() >= 2 && moves.back().kind == 'S') {
            moves.pop_back();
            moves.pop_back();
        }
        moves.push_back(e);
        if (e.kind == 'J') {
            size_t k = i + 1;
            if (k + 2 < events.size() && events[k].kind == 'S' && events[k + 1].kind == 'S' &&
                events[k + 2].kind == 'S')
                i += 3;
        }
    }
    return moves;
}
