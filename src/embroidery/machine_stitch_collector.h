// CMachineStitchCollector: the statistics of a design's machine sequence
// (the jumps, the colour changes and the stitch count) for the status
// bar, the view's jump display and the thread usage report. It is a base
// of the design's stitch store, which feeds it cell by cell and line by
// line at idle time; Calculate Jumps regenerates it in one go. Its
// published values change only when a collection ends, so readers never
// see a half-built sequence.
//
// The sequencers drive a writer without a file that records into the
// working lists; it is a member rather than a base, so that the writer's
// names stay apart from the design's.
#pragma once

#include "chart/cell.h"
#include "embroidery/cross_stitch_sequencer.h"
#include "embroidery/machine_writer.h"
#include "foundation/memory.h"
#include "platform/base/windows_types.h"

#include <memory>
#include <vector>

class CDesign;
class CLineSegment;
class CLineStitchSequencer;
class CTavelDoc;
struct CStream;

// Chunk tags of the saved form.
constexpr int COLLECTOR_TAG_JUMPS = 7233;
constexpr int COLLECTOR_TAG_COLOUR_CHANGES = 7234;
constexpr int COLLECTOR_TAG_STITCH_COUNT = 7235;
// Only in memory: the number of the values an undo snapshot kept apart.
constexpr int COLLECTOR_TAG_KEPT = 7236;

// A segment in cells; 32 bytes on disk (four doubles).
struct CStitchSegment {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const CStitchSegment& other) const = default;
};

// A design's jumps: a big design's run to megabytes, which the list grows
// through a step at a time.
using CStitchSegmentList = std::vector<CStitchSegment, CLargeBlockAllocator<CStitchSegment>>;

// The published values of a collection. Once published they never
// change, so that undo snapshots share them (a big design's jumps run to
// megabytes) instead of writing them at every step.
struct CMachineStitchResults {
    int stitchCount = 0;
    CStitchSegmentList jumps;
    std::vector<int> colourChanges;
};

class CMachineStitchCollector {
public:
    CMachineStitchCollector();
    virtual ~CMachineStitchCollector();
    CMachineStitchCollector(const CMachineStitchCollector&) = delete;
    CMachineStitchCollector& operator=(const CMachineStitchCollector&) = delete;

    virtual CDesign* GetDesign() { return nullptr; }
    virtual CTavelDoc* GetDocument() { return nullptr; }

    // The stitch store's feed: a collection is begun (for a design with a
    // document), given its crosses colour by colour (each call stitches
    // one area of the colour; FALSE once the colour is done) and the
    // lines, stepped, and ended, which publishes what it collected and
    // answers whether the published jumps changed. It collects what
    // GenerateAll would.
    void BeginCollection();
    BOOL StepCrosses(int colour);
    void AddLine(const CLineSegment& line);
    void Step(BOOL first);
    BOOL EndCollection();
    BOOL IsCollecting() const { return m_collecting; }

    // The whole sequence in one go; without a document only clears and
    // publishes empty results.
    void GenerateAll(BOOL withProgress);

    // The counts of the design's machine sequence, which the status bar,
    // the thread usage report and the saved design give: the sequence the
    // sequencers make of the whole design with the document's machine
    // output settings, in cells of 100 units, begun as a new writer's is
    // (a jump to the start point, the origin, and a stitch there) and
    // without the return to the start a machine file ends with. So a
    // design has the same counts whenever and however they are made.
    // - Stitches: every stitch the writer makes, each a needle going down:
    //   those of the crosses, lines and knots, the two tie stitches where
    //   each run begins and where it ends, the stitch of length 0 that
    //   puts the needle down after each jump, and the start's stitch.
    // - Jumps: every jump, the one of length 0 to the start included.
    // - Colour changes: every change, the first colour's included.
    // CRecorder in the .cpp counts them; the stitch store's collection and
    // GenerateAll both drive it. The machine worksheet counts its stitches
    // otherwise (CMachineStitchPreview: a block's segments and one, the
    // stitch of length 0 after each jump left out); its jumps are these.
    int GetStitchCount() const { return m_results->stitchCount; }
    int GetJumpCount() const { return (int)m_results->jumps.size(); }
    BOOL GetJumpSegment(int index, CStitchSegment* out) const;
    const CStitchSegmentList& GetJumpSegments() const { return m_results->jumps; }
    int GetColourChangeCount() const { return (int)m_results->colourChanges.size(); }
    // After a collection that changed the published jumps: the jumps whose
    // drawing may differ between the lists published before and now (each
    // taken out or put in, or drawn in another order among its
    // neighbours), so that a view can repaint only where they lie; null
    // when they are not known or too many, and the whole view is repainted.
    const std::vector<CStitchSegment>* GetChangedJumps() const
    {
        return m_changedJumpsKnown ? &m_changedJumps : nullptr;
    }
    int GetColourChange(int index) const;
    // The cells the crosses' areas were walked over (rather than given
    // again) in all collections so far.
    long long GetWalkedCrossCells() const { return m_walkedCells; }

    // The published values as chunks 7233 to 7235, ended by the end
    // marker. Loading bounds every count by the bytes that back it. While
    // a grid keeper is installed (an undo snapshot, CChart::SetGridKeeper)
    // the keeper may take the values instead, and chunk 7236 names them.
    void SaveMachineStitches(CStream* stream) const;
    void LoadMachineStitches(CStream* stream);

private:
    class CRecorder;
    class CReplay;
    // TRUE when the published jumps changed; aligned: the kept colours
    // and passes describe the lists published before and now, and the
    // jumps that changed are found.
    BOOL Publish(bool aligned = false);
    void FindChangedJumps(const CStitchSegmentList& before, const CStitchSegmentList& now);
    void ClearWorking();
    // One part of the crosses' copy of the grid or of the filing of its
    // cells by colour; FALSE once both are done and the crosses can step.
    BOOL PrepareCrosses();
    // Every colour below the given one stitched to its end.
    void FinishColoursBelow(int colour);
    // The crosses' colours not stepped yet, stitched at once.
    void FinishCrosses();
    // One part of the comparison of the crosses' copy of the grid with the
    // kept grid; FALSE once done.
    BOOL CompareWithKeptGrid();
    // The copy's cells up to end (from where the comparison stands)
    // compared with the kept grid, which takes them.
    void CompareCells(size_t end);
    // One step of the colour's crosses: given again as the last whole
    // collection made them when it can, else stepped; FALSE once done.
    BOOL StepColour(int colour);
    void EndColour(int colour);

    std::shared_ptr<CMachineStitchResults> m_results;
    std::unique_ptr<CRecorder> m_recorder;
    std::unique_ptr<CCrossStitchSequencer> m_crossSequencer;
    std::unique_ptr<CLineStitchSequencer> m_lineSequencer;
    BOOL m_dirty = TRUE;
    BOOL m_collecting = FALSE;
    // The cross sequencer has copied the grid, and has filed its cells and
    // can step.
    BOOL m_crossesCopied = FALSE;
    BOOL m_crossesBegun = FALSE;
    // The lowest colour the crosses may not have finished.
    int m_lowestOpenColour = 1;

    // A big design's crosses are most of the work of a collection, and an
    // edit changes the cells of a colour or two. A colour's crosses are
    // made from its own cells alone, from the writer's place on: so a
    // colour whose cells are those of the last whole collection, begun
    // where the writer stood then, adds what it added then. Not with
    // stitches over one thread (finer grids), whose cells are not kept.
    struct CKeptColour {
        bool valid = false;
        bool begun = false;
        CMachineWriterPlace entry;
        CMachineWriterPlace exit;
        bool entryWithoutJumps = false;
        int stitches = 0;
        size_t jumpsBegin = 0, jumpsEnd = 0;
        size_t changesBegin = 0, changesEnd = 0;
        // Its run area by area, when logged.
        std::shared_ptr<const CColourAreaLog> areas;
    };
    // Of the last whole collection, whose published lists m_keptResults
    // holds; and of this one.
    std::vector<CKeptColour> m_keptColours = std::vector<CKeptColour>(256);
    std::vector<CKeptColour> m_newColours = std::vector<CKeptColour>(256);
    std::shared_ptr<const CMachineStitchResults> m_keptResults;
    // The crosses' last copy of the grid, and the colours whose cells
    // differ between it and the grid of m_keptColours (or may).
    CLargeArray<CCell> m_keptGrid;
    int m_keptWidth = 0;
    // The cells the kept grid files under each colour, kept up to date
    // from the cells that differ, so that a copy of the same grid need not
    // count them all again.
    size_t m_keptColourCounts[256] = {};
    // The working grid of the last collection's crosses, for the next.
    CLargeArray<CCell> m_spareGrid;
    bool m_changedColours[256] = {};
    // The cells that differ between the kept grid and the grid of
    // m_keptColours (or may), with what they held and hold; too many to
    // list when m_tooManyChanged.
    struct CChangedCell {
        int index;
        CCell was, is;
    };
    std::vector<CChangedCell> m_changedCells;
    bool m_tooManyChanged = false;
    void ForgetChangedCells();
    std::unique_ptr<CReplay> m_replay;
    long long m_walkedCells = 0;
    int m_keptPasses = 0;
    int m_passes = 0;
    size_t m_compared = 0;
    BOOL m_crossesCompared = FALSE;
    // Whether this collection's colours can be kept.
    bool m_keeping = false;
    std::vector<CStitchSegment> m_changedJumps;
    bool m_changedJumpsKnown = false;
};
