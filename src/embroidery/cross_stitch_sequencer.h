// CCrossStitchSequencer: orders the cross stitches of a grid (whole cells
// and their quarters) into needle moves for a CMachineWriter, colour by
// colour, stitching each cross from corner to corner and moving on to
// touching cells of the same colour without a jump.
//
// A colour's next area starts at its cell nearest (by rows plus columns)
// to where the previous area started, the latest in the column-by-column
// scan among equals. The search reads a bit per cell for the colour,
// rows outwards from that point, a word of a row at a time, and passes
// over rows the colour has left, so that a colour in many far-apart places
// costs about the rows near each area rather than the whole grid.
//
// Stitches over one thread lie on finer grids: the quarter parts of a
// cell's stitch record on a grid of half cells, its left and right halves
// on one of half-cell columns and its top and bottom halves on one of
// half-cell rows. Each part record reads as a cell of its grid, so each
// finer grid is sequenced as the cells are, after them in the same colour.
#pragma once

#include "chart/cell.h"
#include "embroidery/machine_writer.h"
#include "foundation/memory.h"
#include "platform/base/windows_types.h"

#include <cstdint>
#include <memory>
#include <vector>

class CChart;

// What the writer's receiver has gathered so far, and the giving again of
// what a colour added in an earlier run (whose receiver keeps its lists).
class CCrossStitchReplay {
public:
    struct Mark {
        int stitches = 0;
        size_t jumps = 0, changes = 0;
    };
    virtual ~CCrossStitchReplay() = default;
    virtual Mark Now() const = 0;
    // The colour's output of the earlier run between the two marks (each
    // counted from where the colour began then) added again.
    virtual void GiveAgain(int colour, const Mark& from, const Mark& to) = 0;
};

// One colour's run of the grid of whole cells, area by area, so that a
// later run of cells that differ in a few places can give again the areas
// before the first one those places could change, and those after the new
// run comes back to where the earlier one stood.
// A big design's colours log hundreds of thousands of areas: each is kept
// small.
struct CColourAreaLog {
    struct Area {
        // The area's first cell (row-major index) and how far the start
        // search reached to find it from the area before's.
        int start = 0;
        int reach = 0;
        // The cells it took, inclusive.
        int left = 0, top = 0, right = -1, bottom = -1;
        // Its first cell in cells.
        std::uint32_t cellsBegin = 0;
        // What had been written since the colour began.
        std::uint32_t stitches = 0, jumps = 0, changes = 0;
        // The writer as the area began: its last two points and its
        // needle; the rest of its place is the log's.
        int previousX = 0, previousY = 0, currentX = 0, currentY = 0;
        bool needleUp = true, started = false;
    };
    std::vector<Area> areas;
    int width = 0;
    // The writer's origin, start point and colour as every area began;
    // FALSE in regular when one began otherwise, and the log is not used.
    CMachineWriterPlace common;
    bool regular = true;
    CMachineWriterPlace EntryOf(const Area& area) const
    {
        CMachineWriterPlace place = common;
        place.previousX = area.previousX;
        place.previousY = area.previousY;
        place.currentX = area.currentX;
        place.currentY = area.currentY;
        place.needleUp = area.needleUp;
        place.started = area.started;
        return place;
    }
    static CCrossStitchReplay::Mark MarkOf(const Area& area) { return {(int)area.stitches, area.jumps, area.changes}; }
    // The area's entry and mark set; FALSE (and the log not regular) when
    // they cannot be kept.
    void Begin(Area& area, const CMachineWriterPlace& entry, const CCrossStitchReplay::Mark& mark);
    void SetMark(Area& area, const CCrossStitchReplay::Mark& mark);
    // Every cell of the colour in the order the areas took them.
    std::vector<int> cells;
    CMachineWriterPlace exit;
    CCrossStitchReplay::Mark end;
};

class CCrossStitchSequencer {
public:
    // chart may be null: the sequencer then does nothing. Every cell of the
    // chart is copied as seen into the working grid; the chart is not
    // changed. With copyNow FALSE the grid is only sized, and CopyRows
    // copies it in parts. A spare grid of the chart's size (one an earlier
    // sequencer gave up) is taken as the working grid, written over rather
    // than fresh memory being mapped: a big design's grid is megabytes,
    // and its first writes fault page by page.
    CCrossStitchSequencer(CChart* chart, CMachineWriter* writer, int cell, int passes, BOOL copyNow = TRUE,
                          CLargeArray<CCell>* spare = nullptr);
    ~CCrossStitchSequencer();
    CCrossStitchSequencer(const CCrossStitchSequencer&) = delete;
    CCrossStitchSequencer& operator=(const CCrossStitchSequencer&) = delete;

    // Every colour 1..255.
    void Run(BOOL withProgress);

    // Run in small parts, for work done at idle time: BeginSteps files the
    // cells by colour; each StepColour stitches at most one area of the
    // colour, and of a big area a part of about the moves of a step, the
    // rest left to the next calls (colours taken in rising order, each
    // until it answers FALSE); then FinishSteps stitches whatever colours
    // were not stepped, once any was (a sequencer never stepped stays
    // empty). The moves are the ones Run makes.
    void BeginSteps();
    BOOL StepColour(int colour);
    // The moves (or cells marked for a colour's search) a StepColour makes
    // at most before it leaves the rest to the next; at least 1.
    void SetMovesPerStep(long long moves);

    // The same work in parts of about the given number of cells, for idle
    // steps: CopyRows copies rows of the chart (the chart the sequencer
    // was made with, unchanged since; each look-up of the chart counted
    // as a few cells) and FileCells files them by colour
    // after StartFiling; each answers TRUE while work is left. BeginSteps
    // is StartFiling and FileCells to the end.
    BOOL CopyRows(CChart* chart, long long cells);
    void StartFiling();
    BOOL FileCells(long long cells);
    void FinishSteps();

    // Only the colours marked are filed by FileCells (all of them unless
    // this is called, before StartFiling); FileColour files another one
    // later, before it is stepped. Not for a grid with finer grids.
    void FileOnly(const bool colours[256]);
    void FileColour(int colour);
    // The colour taken as stitched without its moves: the caller gave them
    // otherwise. For a colour not yet stepped.
    void PassOverColour(int colour);

    // The cells each colour is filed under (a cell once under each colour
    // it holds; colour 0 counted too) add up, or take away with sign -1,
    // a cell's share: each colour's list is then made once at its size.
    // CopyRows counts the cells it copies unless told not to (before it
    // copies) by a caller who knows the counts otherwise; such a caller
    // gives them with SetColourCounts after FileOnly and before the cells
    // are filed.
    static void CountCellColours(const CCell& cell, size_t counts[256], int sign = 1);
    void CountWhileCopying(bool count) { m_countWhileCopying = count; }
    bool CountsWhileCopying() const { return m_countWhileCopying; }
    const size_t* GetColourCounts() const { return m_copiedOfColour; }
    void SetColourCounts(const size_t counts[256]);

    // The working grid of whole cells as copied, until the colours are
    // stepped (which take their cells out of it).
    const CCell* GetGridCells() const { return m_grid.data(); }
    // The working grid given up, as a spare for a later sequencer; the
    // sequencer does nothing more after it.
    CLargeArray<CCell> TakeGrid() { return std::move(m_grid); }
    size_t GetGridSize() const { return m_grid.size(); }
    // The cells CopyRows has copied so far, from the first.
    size_t GetCopiedCells() const { return (size_t)m_copyRow * (size_t)m_width; }
    // Whether the chart gave stitches over one thread (finer grids).
    bool HasFinerGrids() const { return m_finer[0] || m_finer[1] || m_finer[2]; }

    // Each colour of the grid of whole cells stepped straight through is
    // logged area by area (TakeAreaLog gives it once the colour is done;
    // null when it was not), its output marked through the receiver.
    void LogAreas(CCrossStitchReplay* receiver) { m_receiver = receiver; }
    std::shared_ptr<const CColourAreaLog> TakeAreaLog(int colour);
    // Before the colour is stepped: the log of its earlier run, and every
    // cell whose quarters of the colour may differ from those of that run.
    // The areas the differences cannot reach are given again through the
    // receiver rather than walked; with cells taken as they were then, the
    // moves are the ones a whole run makes.
    void GiveAgainFrom(int colour, std::shared_ptr<const CColourAreaLog> earlier, std::vector<int> changedCells);
    // The cells the colours' areas walked (not given again) so far.
    long long GetWalkedCells() const { return m_walkedCells; }

private:
    // A finer grid of width x height places, each across / down of a
    // cell.
    CCrossStitchSequencer(CMachineWriter* writer, int cell, int passes, int across, int down, int width, int height);
    void AddRecord(int x, int y, const CStitchCell& record);
    BOOL StepGrid(int colour);
    BOOL HasColour(int colour) const;
    // Design units of a grid line and of a place's middle.
    int LineX(int column) const;
    int LineY(int row) const;
    // Whether the place holds the colour under way.
    BOOL CellHolds(int x, int y) const;
    // Whether the place lies in the grid and may hold the colour under
    // way: by its bit while the colour is stepped.
    bool MayHold(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height)
            return false;
        return m_bitsColour != m_colour ||
               ((m_colourBits[(size_t)y * m_bitsPerRow + (size_t)(x >> 6)] >> (x & 63)) & 1);
    }
    // The colour's bits made clear, then set in parts: MarkColourBits
    // answers TRUE while cells are left to mark after the budget.
    void StartMarking();
    BOOL MarkColourBits(long long* budget);
    BOOL FindStart(int fromX, int fromY, int* x, int* y, long long* reach = nullptr);
    void NearestInRow(int cy, int fromX, long long reach, int sides[2]) const;
    void Enter(int x, int y);
    // A cell taken from the colour and its moves put on the walk.
    void BeginWholeCell(int x, int y, int corner);
    void BeginPartCell(int x, int y, int corner);
    void TryCell(int x, int y, int corner);
    // The walk's moves until it ends (FALSE) or the budget is spent.
    BOOL Walk(long long* budget);
    void EndAreaUnderWay();
    // The colour's next area found and entered, where its last began.
    BOOL BeginNextArea();
    // Of the earlier run given (GiveAgainFrom): its areas the changed
    // cells cannot reach given again as the colour begins.
    void GiveAgainBefore();
    // After an area walked anew: when the run stands where the earlier one
    // stood before one of its areas, with the same cells left, the rest of
    // the earlier run given again; TRUE when it was.
    bool GiveAgainAfter();
    // The log's area under way takes the cell.
    void LogCell(int x, int y);
    // Whether the cell at the index still holds the colour under way.
    bool Remains(int index) const
    {
        return (m_colourBits[(size_t)index / (size_t)m_width * m_bitsPerRow + (size_t)(index % m_width >> 6)] >>
                (index % m_width & 63)) & 1;
    }
    // What the receiver gathered since the colour began.
    CCrossStitchReplay::Mark SinceColourBegan() const;
    void Centre(int x, int y);
    void Forget(int x, int y);

    size_t At(int x, int y) const { return (size_t)y * (size_t)m_width + (size_t)x; }
    // Files cells of this grid only; TRUE while some are left.
    BOOL FileOwnCells(long long* budget);
    // The rows not copied yet made empty, and the copy ended.
    void ClearRowsLeft();
    void CountColours(const CCell* cells, int count);

    // Row by row. The grid of whole cells is not cleared when it is made:
    // every row is written by its copy (a block of a grid freed before is
    // taken again warm); the finer grids are made clear.
    CLargeArray<CCell> m_grid;
    // The next row CopyRows copies, and the next index FileCells files.
    int m_copyRow = 0;
    size_t m_fileIndex = 0;
    int m_width = 0;
    int m_height = 0;
    CMachineWriter* m_writer;
    int m_cell;
    int m_passes;
    int m_across = 1;
    int m_down = 1;
    int m_colour = 0;
    // The grids of stitches over one thread, made when the chart has any:
    // quarters, left and right halves, top and bottom halves.
    std::unique_ptr<CCrossStitchSequencer> m_finer[3];
    // Row-major indexes of the cells holding each colour (filed by
    // BeginSteps), and how many of them still hold it.
    std::vector<std::vector<int>> m_cellsOfColour;
    int m_remaining[256] = {};
    // The cells of each colour among those copied (colour 0 counted too).
    size_t m_copiedOfColour[256] = {};
    bool m_countWhileCopying = true;
    BOOL m_counting = FALSE;
    // The colours FileCells files.
    bool m_filed[256];
    // While stepping: the colour under way, where its last area started,
    // and the colours finished.
    BOOL m_inColour = FALSE;
    BOOL m_stepped = FALSE;
    int m_previousX = 0;
    int m_previousY = 0;
    std::vector<bool> m_colourDone;
    // The colours whose stepping has begun.
    std::vector<bool> m_colourBegun;
    // A bit per place, row by row, set while it holds m_bitsColour; the
    // places of each row that hold it, and the first and last rows that
    // may.
    std::vector<std::uint64_t> m_colourBits;
    std::vector<int> m_rowCounts;
    size_t m_bitsPerRow = 0;
    int m_bitsColour = -1;
    int m_firstRow = 0;
    int m_lastRow = -1;
    // The marking of the colour's bits under way: the next of its filed
    // cells, the row and row start reached, and whether the colour was
    // begun before.
    size_t m_markNext = 0;
    int m_markRow = 0;
    size_t m_markRowStart = 0;
    bool m_markBegun = false;

    // The walk from an area's first cell over the cells the colour goes on
    // to, kept as a stack rather than as nested calls, so that an area can
    // be left part done between steps: each cell under way with its moves
    // left, and each corner whose touching cells are being tried.
    struct WalkFrame {
        int x, y;
        // A cell's moves are m_walkMoves[first, end), next the next of
        // them; at a corner, next is the touching cell tried next (of 4).
        size_t first, next, end;
        bool corner;
    };
    std::vector<WalkFrame> m_walk;
    std::vector<BYTE> m_walkMoves;
    // The corners on the walk, whose depth is bounded.
    int m_walkCorners = 0;
    long long m_movesPerStep;

    // The log of the colour under way (m_logColour), broken when the colour
    // was left part done; and the receiver's mark as the colour began.
    CCrossStitchReplay* m_receiver = nullptr;
    std::shared_ptr<CColourAreaLog> m_log;
    int m_logColour = -1;
    bool m_logBroken = false;
    bool m_logDone = false;
    CCrossStitchReplay::Mark m_base;
    long long m_walkedCells = 0;
    // The earlier run of m_earlierColour, its changed cells, and the stage
    // of the giving again: before the first area, looking for the earlier
    // run's place again (from its area m_divergedArea on), or over.
    std::shared_ptr<const CColourAreaLog> m_earlier;
    int m_earlierColour = -1;
    std::vector<int> m_changedCells;
    enum class Again { Before, Looking, Over } m_again = Again::Over;
    size_t m_divergedArea = 0;
    // The earlier run's cells from its area m_divergedArea on up to this
    // one are taken in this run too.
    size_t m_takenSince = 0;
    // The earlier run's area starts, sorted, with each area's number.
    std::vector<std::pair<int, size_t>> m_earlierStarts;
};
