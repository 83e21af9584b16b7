// CStitchStore: what a design derives from its stitches and shows all the
// time: the colour usage flags, the extents, the overview picture, what
// lies under the mouse and the machine sequencing for the jump count.
// Edits register single elements at once; two resumable passes rebuild
// everything at idle time in bounded steps and commit when complete, so
// the committed results are never half built. Any change restarts them.
#pragma once

#include "chart/cell.h"
#include "chart/design_extents.h"
#include "chart/design_image.h"
#include "chart/stitch_iterator.h"
#include "embroidery/machine_stitch_collector.h"
#include "palette/colour_usage_flags.h"
#include "view/hover_tracker.h"

#include <vector>

class CChart;
class CLineObject;
class CPlacedStitch;
class CLineSegment;
class CStitchCell;

// At most this many steps of one pass per call; the clock is read every
// 100 steps (every step in the slower machine phases) and a call stops
// once more than kStitchStoreTimeLimit clock ticks (milliseconds) have
// passed since it began.
constexpr int kStitchStoreMaxSteps = 10000;
constexpr long kStitchStoreTimeLimit = 50;
// The most cells of a row the cell phase registers at once, each of them
// counted as a step.
constexpr int kStitchStoreRunCells = 256;

class CStitchStore : public CColourUsageFlags,
                     public CDesignExtents,
                     public CDesignImage,
                     public CHoverTracker,
                     public CMachineStitchCollector {
public:
    CStitchStore();
    ~CStitchStore() override = default;

    CDesign* GetDesign() override { return nullptr; }
    CTavelDoc* GetDocument() override { return nullptr; }
    CChart* GetChart() override;

    BOOL RunIdleStep();
    BOOL RunBackgroundSteps(CStitchIterator& pass);
    void Restart(BOOL full);

    // Off, nothing is registered: for a design that is only read from and
    // then deleted, whose flags, extents and picture no one looks at.
    void SetRegistering(BOOL on) { m_registering = on != FALSE; }

    void RegisterCell(int x, int y, const CCell& cell);
    // RegisterCell for the count cells of row y from column x, in order,
    // with what is the same for the whole row done once.
    // colours, when given, carries the picture's looked-up colours on to
    // the next rows registered while no colour can change.
    void RegisterCellRow(int x, int y, const CCell* cells, int count, CCellPictureColours* colours = nullptr);
    // RegisterCellRow for the same cells on rows y to y + rows - 1 in turn.
    // Without flagColours the caller flags the rows' colours itself
    // (FlagCellColours).
    void RegisterCellRows(int x, int y, const CCell* cells, int count, int rows, CCellPictureColours* colours = nullptr,
                          bool flagColours = true);
    // RegisterCellRow for rows y to y + rows - 1 in turn, row r's cells
    // from cells + r * stride (stride 0: the same cells on every row), with
    // the colours flagged, the extents widened and each pixel row of the
    // picture drawn once for them all.
    void RegisterCellBlock(int x, int y, const CCell* cells, size_t stride, int count, int rows,
                           CCellPictureColours* colours = nullptr, bool flagColours = true);
    // The colours marked in used (used[0] aside) flagged as RegisterCellRow
    // flags the colours of the cells it registers.
    void FlagCellColours(const BYTE used[256]);
    void RegisterStitchCell(int x, int y, const CStitchCell& record);
    void RegisterLine(const CLineSegment& line);
    // RegisterLine for count lines in turn, each colour of the picture
    // looked up once for them all.
    void RegisterLines(const CLineSegment* lines, int count);
    void RegisterLineObject(const CLineObject& object);
    void RegisterSpecialtyStitch(const CPlacedStitch& stitch);

    CStitchIterator& GetHoverPass() { return m_hoverPass; }
    CStitchIterator& GetFullPass() { return m_fullPass; }
    int GetRegistrationMode() const { return m_registrationMode; }

private:
    // The step at the pass's position; a run of cells takes up to most
    // positions at once. Answers the positions it passed over beyond its
    // own, each of which counts as a step.
    int DoStep(CStitchIterator& pass, int most);
    void FinishPass();
    void CommitResults();

    int m_registrationMode = 1;
    bool m_registering = true;
    CStitchIterator m_hoverPass;
    CStitchIterator m_fullPass;
    // The row of cells the cells phase reads, and its number (-1: none).
    std::vector<CCell> m_row;
    int m_rowY = -1;
};

// Set when the full pass has committed ahead of its machine phases;
// cleared when a pass ends.
BOOL IsStitchStoreEarlyCommitDone();
