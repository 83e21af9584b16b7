// CPesWriter: the machine writer of PES files. Every move is kept, packed,
// with the colour blocks it falls in while the design is generated (the
// sections depend on the design's extents, known only at the end); EndFile
// writes the header, the sewing segments, and the PEC section with its own
// stitch encoding, threads from a fixed palette of 61 and monochrome
// previews, each section as it is encoded.
//
// The PEC header counts blocks in one byte, so a file holds at most 256
// blocks. A design with more is refused as a whole: nothing is written and
// GetFailureMessage says why, rather than a file whose counts wrapped and
// whose later colours sew in the wrong thread.
#pragma once

#include "embroidery/machine_writer.h"
#include "embroidery/packed_moves.h"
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
    // A colour block: its thread colour and how many of the points that
    // follow the previous block's are its own, and how many are stitches.
    struct ColourBlock {
        int colour = 1;
        size_t points = 0;
        int stitches = 0;
    };
    class Previews;
    void Add(int x, int y, int jump);
    void WriteSegments(const std::vector<int>& threads, int width, int height, Previews& previews);
    void WriteStitches(const std::vector<int>& threads, int width, int height);
    // Writes a length (or offset) of 24 bits again at offset, then goes on
    // at the end.
    void PatchLength(int offset, int length);

    std::vector<ColourBlock> m_blocks;
    CPackedMoves m_points;
    BOOL m_outOfMemory = FALSE;
    int m_minX = 100000, m_minY = 100000, m_maxX = -100000, m_maxY = -100000;
    int m_threadSlots[kPecThreadCount];
    CString m_label;
};
