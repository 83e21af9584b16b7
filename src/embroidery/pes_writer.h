// CPesWriter: the machine writer of PES files. Every move is kept per
// colour block while the design is generated; EndFile writes the header,
// the sewing segments, and the PEC section with its own stitch encoding,
// threads from a fixed palette of 61 and monochrome previews.
//
// The PEC header counts blocks in one byte, so a file holds at most 256
// blocks. A design with more is refused as a whole: nothing is written and
// GetFailureMessage says why, rather than a file whose counts wrapped and
// whose later colours sew in the wrong thread.
#pragma once

#include "embroidery/machine_writer.h"
#include "platform/base/cstring.h"

#include <vector>

constexpr int kPesMaxBlocks = 256;
constexpr int kPecThreadCount = 61;

class CPesWriter : public CMachineWriter {
public:
    explicit CPesWriter(const char* fileName);

    void WriteJump(int x, int y) override;
    void WriteStitch(int x, int y) override;
    void WriteColourChange(int colour) override;
    int GetMaxStitchLength() override { return 63; }
    int GetMaxJumpLength() override { return 2047; }
    double GetUnitDivisor() override { return 10.0; }
    void BeginFile() override {}
    void EndFile() override;

    // The PEC thread of a design colour: the free thread nearest in colour,
    // kept for the colour once given.
    int MatchPecThread(int colour);
    int GetBlockCount() const { return (int)m_blocks.size(); }

private:
    // A point's kind: a stitch, a move of the needle up between stitched
    // areas, or a move within a stitch split for its length.
    enum { kStitch = 0, kTravel = 1, kSplit = 2 };
    struct Point {
        int x, y;
        int jump;
    };
    void Add(int x, int y, int jump);
    void DrawPreview(BYTE* picture, int block) const;

    std::vector<std::vector<Point>> m_blocks;
    std::vector<int> m_blockColours;
    int m_minX = 100000, m_minY = 100000, m_maxX = -100000, m_maxY = -100000;
    int m_threadSlots[kPecThreadCount];
    CString m_label;
};
