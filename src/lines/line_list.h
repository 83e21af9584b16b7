// CLineList: the ordered line stitches of a chart or of a temporary
// selection. Lines are stored by value in the order they were added, which
// is also the order they are drawn and saved; duplicates are allowed.
#pragma once

#include "lines/line_segment.h"
#include "platform/base/collections.h"
#include "platform/base/cobject.h"

#include <cstdint>
#include <vector>

class COutputDevice;
class CLineListKeeper;

class CLineList : public CObject {
public:
    CLineList();
    CLineList(const CLineList& other);
    CLineList& operator=(const CLineList& other);
    ~CLineList() override = default;

    int GetCount() const { return m_lines.GetCount() - m_gaps; }
    void GetAt(CLineSegment& out, int index) const { out = m_lines.GetAt(m_gaps ? Slot(index) : index); }
    // FALSE, leaving out unchanged, for an index outside the list.
    BOOL GetAtChecked(int index, CLineSegment& out) const;
    void SetAt(int index, const CLineSegment& line)
    {
        Touch();
        m_lines.SetAt(m_gaps ? Slot(index) : index, line);
    }
    int Add(const CLineSegment& line)
    {
        Touch();
        m_lines.Add(line);
        if (m_gaps)
            SlotAdded();
        return GetCount() - 1;
    }
    // An index at or past the end grows the list to index + 1.
    void InsertAt(int index, const CLineSegment& line);
    void RemoveAt(int index);
    void RemoveAll()
    {
        Touch();
        m_lines.RemoveAll();
        ForgetGaps();
    }
    void Append(const CLineList& other);
    // Appends count lines in order; the list moves on once for them all.
    void AppendLines(const CLineSegment* lines, int count);
    // Each line from index first on rewritten in place by edit, in order,
    // and left out where edit answers false; the list moves on once.
    template <typename Edit>
    void Rewrite(int first, Edit edit)
    {
        Touch();
        CloseGaps();
        CLineSegment* lines = m_lines.GetData();
        const int count = m_lines.GetCount();
        int kept = first < 0 ? 0 : first;
        for (int i = kept; i < count; i++) {
            if (!edit(lines[i]))
                continue;
            if (kept != i)
                lines[kept] = lines[i];
            kept++;
        }
        if (kept < count)
            m_lines.SetSize(kept);
    }
    // Room for count more lines, so that adding them allocates once.
    void Reserve(int count) { m_lines.Reserve(m_lines.GetCount() + count); }

    // Moves on with every edit of the list. The values are drawn from one
    // sequence for all lists, so no two states of any lists share one: a
    // reader that kept a value can tell that the list it finds is no
    // longer the one it looked at, even where a list was replaced.
    std::uint64_t GetChangeCount() const { return m_changeCount; }

    // Searches from the last line down; -1 when no line starts or ends at
    // a or b.
    int FindLineWithEndpoint(CIntPoint a, CIntPoint b) const;
    // The nearest line within tolerance cells, -1 when none.
    int FindNearestLine(double x, double y, double tolerance) const;
    // Moves point to the start of the nearest lace point, (0, 0) when none.
    void GetNearestLacePoint(CDoublePoint& point) const;
    // TRUE when a line starts within 0.01 cell of point; scratch holds the
    // last line examined.
    BOOL HasLineStartAt(CDoublePoint point, CLineSegment& scratch) const;

    // Appends the line cut into pieces of about the maximum backstitch
    // length: the program's setting, or maxLength cells (below 1: whole).
    void AddSplit(const CLineSegment& line);
    void AddSplit(const CLineSegment& line, int maxLength);

    BOOL Save(CStream* stream) const;
    BOOL Load(CStream* stream);

    // While a keeper is installed, Save hands the list to it and writes
    // only the number it answers, and Load asks it to put that list back
    // (undo snapshots). Returns the previous keeper.
    static CLineListKeeper* SetKeeper(CLineListKeeper* keeper);
    static CLineListKeeper* GetKeeper();
    const CArray<CLineSegment>& GetLines() const
    {
        CloseGaps();
        return m_lines;
    }
    // Puts back count lines a keeper took, with the change count they had:
    // fill writes them in order, and the list is again in the state that
    // count names.
    template <typename Fill>
    void RestoreKept(int count, std::uint64_t changeCount, Fill fill)
    {
        ForgetGaps();
        m_lines.SetSize(count);
        if (count > 0)
            fill(m_lines.GetData());
        m_changeCount = changeCount;
    }
    // Count and 20-byte segments without framing; layers and styles are
    // not kept.
    BOOL SaveRaw(CStream* stream) const;
    BOOL LoadRaw(CStream* stream);

    // Drawing on the active view (line_drawing.cpp): the lines but the
    // beads, or only the beads. Runs of short connected lines are drawn
    // as one thick outline.
    void Draw(BOOL beads);
    // Whether Draw draws each line on its own, as the view's styles but the
    // thick and fabric ones do, rather than joining runs.
    static BOOL DrawsLinesOneByOne();
    // The lines moved by whole cells and drawn in one colour.
    void DrawAt(int dx, int dy, int colour);
    // The whole list as one run.
    void DrawRun();
    // The closed outline of the run in view pixels.
    std::vector<POINT> BuildRunOutline(const CLineSegment& first, int width, int pullWidth);

    // Drawing on an output device, the origin being the first printed
    // column and row and the cell size in device units.
    void DrawOnOutput(COutputDevice* device, int originX, int originY, int cellWidth, int cellHeight);
    void DrawOnOutputInColour(COutputDevice* device, int originX, int originY, int cellWidth, int cellHeight,
                              int colour, COLORREF rgb);
    void DrawRunOnOutput(COutputDevice* device, int originX, int originY, int cellWidth, int cellHeight);
    void DrawRunOnOutputInColour(COutputDevice* device, int originX, int originY, int cellWidth, int cellHeight,
                                 int colour, COLORREF rgb);
    std::vector<POINT> BuildRunOutlineOnOutput(int originX, int originY, int cellWidth, int cellHeight,
                                               const CLineSegment& first, int width, int pullWidth);

    // Moves a one-cell diagonal toward the odd quarter of the three-quarter
    // cell it crosses, so that thin lines do not hide the stitch.
    static void NudgeDiagonalOverThreeQuarter(CLineSegment& line, double widthInCells);

private:
    // Appends up to count saved lines from the chunk, as far as it goes.
    void LoadSavedLines(CStream* chunk, int count);
    void DrawJoined(BOOL beads);
    void DrawOutputRuns(COutputDevice* device, int originX, int originY, int cellWidth, int cellHeight,
                        BOOL inColour, int colour, COLORREF rgb);

    void Touch();

    // A line removed from the middle of a long list leaves its slot empty
    // rather than moving every later line down, so that many removals
    // (a long stitch cut again and again) cost one move of the list: the
    // slots are closed up when the list is read as a whole, or once half
    // of them are empty. The lines keep their order throughout.
    // The slot of the line at index; -1 for an index outside the list.
    int Slot(int index) const;
    // A slot was appended to a list with gaps.
    void SlotAdded() const;
    void CloseGaps() const;
    void ForgetGaps() const;
    // The lines live in the filled slots of m_lines, in order.
    mutable CArray<CLineSegment> m_lines;
    // While m_gaps > 0: which slots are empty, and a Fenwick tree
    // (1-based) of the filled ones, to find the slot of an index.
    mutable int m_gaps = 0;
    mutable std::vector<unsigned char> m_empty;
    mutable std::vector<int> m_filled;
    // The last index looked up and its slot, so that reading the lines in
    // turn steps from slot to slot.
    mutable int m_lastIndex = -1;
    mutable int m_lastSlot = -1;
    std::uint64_t m_changeCount = 0;
};

constexpr int LINE_LIST_CHUNK = 333;
// Memory-only chunk of a list kept apart by a CLineListKeeper; a file
// that holds one has it skipped.
constexpr int LINE_LIST_KEPT_CHUNK = 334;

class CLineListKeeper {
public:
    virtual ~CLineListKeeper() = default;
    // Takes the list's lines; the number to find them by, or -1 when it
    // does not take them (the list is then saved in full).
    virtual int KeepLines(const CLineList& list) = 0;
    // Puts the kept lines of that number into the list; an unknown number
    // leaves it as it is.
    virtual void FillLines(int number, CLineList& list) = 0;
};

// The sample line of a printed key: a bar with round ends.
void DrawKeyLineBar(COutputDevice* device, int left, int top, int right, int bottom, COLORREF colour);
