// CMachineStitchPreview: the whole machine-stitched picture of a design
// per colour block, for printed and previewed machine worksheets: each
// block's stitches as segments, the jumps, the block colours and the
// bounds. It draws them scaled into a rectangle (or at true size) and
// tells stitch counts, thread lengths and the design's size.
#pragma once

#include "embroidery/machine_stitch_collector.h"
#include "embroidery/machine_writer.h"
#include "platform/base/geometry_types.h"

#include <vector>

class COutputDevice;
class CTavelDoc;

class CMachineStitchPreview : public CMachineWriter {
public:
    CMachineStitchPreview() : CMachineWriter(nullptr) { KeepDesignUnits(GetMaxStitchLength()); }

    void WriteJump(int x, int y) override;
    void WriteStitch(int x, int y) override;
    void WriteColourChange(int colour) override;
    int GetMaxStitchLength() override { return 999999; }
    double GetUnitDivisor() override { return 1.0; }
    void ToMachineOrigin(int&, int&) override {}
    void BeginFile() override {}
    void EndFile() override {}

    // The sequence of the document's design with its machine output
    // settings, in hundredths of a cell.
    void Generate(CTavelDoc* document);

    int GetJumpCount() const { return (int)m_jumps.size(); }
    const CStitchSegment& GetJumpSegment(int index) const { return m_jumps[(size_t)index]; }
    int GetColourCount() const { return (int)m_blocks.size(); }
    // The colour changes a machine file of the design holds: those that
    // follow a stitch (the first colour is threaded, not changed to).
    int GetColourChangeCount() const { return m_colourChanges; }
    int GetBlockColour(int block) const;
    // Left, top, right, bottom in hundredths of a cell.
    RECT GetBounds() const;
    int GetBlockStitchCount(int block) const;
    int GetTotalStitchCount() const;
    int GetCrossStitchBlockCount() const { return m_crossBlocks; }
    // Inches of thread at the fabric count across.
    double GetThreadLength(int block, double fabricCount) const;
    double GetWidthInches(double fabricCountAcross) const;
    double GetHeightInches(double fabricCountDown) const;

    // block -1 draws every block; colours gives the display colour of
    // each palette index when paletteColours is set (black otherwise).
    // fabricCount and pixelsPerInch set the true size.
    void Draw(COutputDevice* device, const RECT& rect, int block, BOOL paletteColours, const COLORREF colours[256],
              BOOL trueSize, double fabricCount, int pixelsPerInch, BOOL blocksStyle, BOOL showGrid,
              BOOL showJumps) const;

    // The scale that Draw uses: bounds units per device unit, and the
    // picture's offsets; FALSE when nothing can be drawn.
    BOOL FitInto(const RECT& rect, BOOL trueSize, double fabricCount, int pixelsPerInch, double* r, int* ox,
                 int* oy) const;

private:
    void DrawBlock(COutputDevice* device, int block, COLORREF colour, double r, int ox, int oy, BOOL blocksStyle,
                   BOOL showGrid, BOOL isLine) const;
    void DrawJumps(COutputDevice* device, double r, int ox, int oy) const;

    std::vector<std::vector<CStitchSegment>> m_blocks;
    std::vector<CStitchSegment> m_jumps;
    std::vector<int> m_blockColours;
    RECT m_bounds{0, 0, 0, 0};
    BOOL m_skipNextStitch = TRUE;
    BOOL m_stitchedSinceChange = FALSE;
    int m_colourChanges = 0;
    int m_crossBlocks = 0;
};
