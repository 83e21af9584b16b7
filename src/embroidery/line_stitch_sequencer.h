// CLineStitchSequencer: orders a design's line stitches into needle moves
// for a CMachineWriter, colour by colour: backstitch networks are walked
// in one go with every line stitched out and back, satin-stitch lines
// (layer 17) are one stitch each, and French knots are small stars.
//
// The batch form reads the lines of a chart; the incremental form is fed
// line by line (AddLine) and sequences what it holds on Refresh. Lines
// are found by their end points through an index and by their crossings
// through grids of cells sized to the lines, each line filed in the cells
// its path passes through, so that a search looks only at the lines near
// its path and a colour of n lines costs about n log n.
#pragma once

#include "foundation/geometry.h"
#include "platform/base/windows_types.h"

#include <memory>
#include <unordered_map>
#include <vector>

class CChart;
class CLineSegment;
class CMachineWriter;

class CLineStitchSequencer {
public:
    // Batch form. chart may be null: the sequencer then does nothing.
    // knotSize is the French knot size in percent.
    CLineStitchSequencer(CChart* chart, CMachineWriter* writer, int cell, int maxStitchLength, int singleTimes,
                         int doubleTimes, int knotSize);
    // Incremental form.
    CLineStitchSequencer(CMachineWriter* writer, int cell, int maxStitchLength, int singleTimes, int doubleTimes,
                         int knotSize);
    ~CLineStitchSequencer();

    void Run(BOOL withProgress);
    // Incremental form: files the line under its colour.
    void AddLine(const CLineSegment& line);
    // Incremental form: sequences every filed colour. The lists are kept,
    // so that a later refresh sequences them again.
    void Refresh();
    // The same in steps of one colour, so that idle time can spread it:
    // BeginRefresh, then RefreshStep until it answers FALSE. A colour
    // whose backstitch walk is longer than a step's share of it takes
    // several steps, its walk kept between them.
    void BeginRefresh();
    BOOL RefreshStep();
    // The walk's moves a RefreshStep takes at most before it leaves the
    // rest of the colour to the next; at least 1.
    void SetWalkStepsPerStep(long long steps);

    // How many times the crossing searches looked at a line, over every
    // colour sequenced so far: the work of the searches, which grows with
    // the lines near each path rather than with all the colour's lines.
    long long GetLinesLookedAt() const { return m_linesLookedAt; }

    struct Line {
        CIntPoint start;
        CIntPoint end;
        int passes = 1;
        int colour = 0;
        BOOL satin = FALSE;
        BOOL knot = FALSE;
        bool operator==(const Line& other) const = default;
    };

    // Between RefreshSteps: whether a colour's walk is under way; else the
    // pass the next RefreshStep sequences (its colour, 256 more for the
    // satin pass) and its lines, or -1 once none is left; and that pass
    // taken as sequenced without its moves (the caller gave them).
    BOOL IsWalking() const { return m_walk != nullptr; }
    int PeekNextPass(const std::vector<Line>** lines);
    void PassOverNextPass();

private:
    class CBackstitchWalk;

    void FileLine(const CLineSegment& line, std::vector<Line>* into) const;
    void SequenceColour(int colour, BOOL satin, const std::vector<Line>& lines);
    void SequenceSatin(const std::vector<Line>& work);
    // Goes on with the walk under way; at its end, the colour's knots.
    void ContinueWalk();
    void SequenceKnots(const std::vector<Line>& knots);

    CMachineWriter* m_writer;
    int m_cell;
    int m_maxStitchLength;
    int m_singlePasses;
    int m_doublePasses;
    int m_knotSize;
    BOOL m_incremental;
    // Batch form: the chart's lines in order. Incremental form: the lines
    // added, in order.
    std::vector<Line> m_lines;
    // Each colour's lines of the backstitch pass (0..255) and of the satin
    // pass (256..511), and the next of them to sequence.
    std::vector<std::vector<Line>> m_passes;
    int m_nextPass = 0;
    long long m_linesLookedAt = 0;
    // A colour's backstitch walk under way, the lines it walks and the
    // knots that follow it.
    std::vector<Line> m_walkLines;
    std::vector<Line> m_walkKnots;
    std::unique_ptr<CBackstitchWalk> m_walk;
    long long m_walkStepsPerStep;
};
