// CChart: the in-memory chart, a width x height grid of cells with an
// optional stitch record per square, and the lists of what else lies on a
// chart. Its virtual operations form the chart interface that the items
// layer and the design override; callers that work on any chart go
// through them.
#pragma once

#include "chart/cell.h"
#include "chart/tally.h"
#include "platform/windows_types.h"

#include <vector>

struct CStream;
class CTavelDoc;
class CDesign;

// Largest grid a chart takes from a file: half-cell coordinates are 16-bit,
// and the cell count keeps a damaged size from allocating without bound.
constexpr int CHART_MAX_SIDE = 16383;
constexpr int CHART_MAX_CELLS = 1 << 24;

// Chunk tags of the saved chart.
constexpr int CHART_TAG_OLD_GRID = 321;
constexpr int CHART_TAG_SPECIALTY = 322;
constexpr int CHART_TAG_OLD_SIZE = 323;
constexpr int CHART_TAG_GRID = 324;
constexpr int CHART_TAG_SIZE = 325;
constexpr int CHART_TAG_LINE_OBJECTS = 326;
constexpr int CHART_TAG_CURVES = 327;
constexpr int CHART_TAG_STITCH_CELLS = 328;
constexpr int CHART_TAG_TALLIES = 329;
constexpr int CHART_TAG_ANNOTATIONS = 330;

// TRUE when width x height is a grid a chart can hold.
BOOL IsValidChartSize(int width, int height);

class CChart {
public:
    CChart();
    virtual ~CChart();
    CChart(const CChart&) = delete;
    CChart& operator=(const CChart&) = delete;

    void CopyTo(CChart* target);
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    // All cells and records go; a width x height grid of empty cells with
    // null record slots. FALSE, with the chart unchanged, for a size it
    // cannot hold.
    BOOL AllocateGrid(int width, int height);
    void ClearContents();

    // The chart interface.
    virtual void RemapColours(const int table[256]);
    virtual void Scale(int newWidth, int newHeight, BOOL exact);
    virtual CTavelDoc* GetDocument() { return nullptr; }
    virtual CDesign* GetDesign() { return nullptr; }
    virtual void SetCell(int index, const CCell& cell);
    virtual void SetCellAt(int x, int y, const CCell& cell);
    virtual CCell* GetCellPtr(int index);
    virtual CCell* GetCellAt(int x, int y);
    virtual void CopyCell(int index, CCell* out);
    virtual void CopyCellAt(int x, int y, CCell* out);
    virtual void SetStitchCell(int index, const CStitchCell& record);
    virtual void SetStitchCellAt(int x, int y, const CStitchCell& record);
    virtual CStitchCell* GetStitchCell(int index);
    virtual CStitchCell* GetStitchCellAt(int x, int y);
    virtual void CountColourUse(int used[256]);
    virtual BOOL ReplaceColour(int oldColour, int newColour);

    // Tally items, in drawing order.
    int GetTallyCount() const { return (int)m_tallies.size(); }
    const CRotatedRectItem& GetTally(int index) const { return m_tallies[index]; }
    CRotatedRectItem* GetTally(CRotatedRectItem* out, int index) const;
    // Replaces every tally with exactly the same centre.
    void AddTally(const CRotatedRectItem& tally, BOOL draw);
    void DeleteAllTallies() { m_tallies.clear(); }
    void DeleteTalliesHit(const CDoublePoint& p);
    void DeleteTalliesInRect(int x, int y, int width, int height);
    void OffsetTallies(int dx, int dy);
    void OffsetTalliesBy(double dx, double dy);
    BOOL AnyTallyInRect(int left, int top, int right, int bottom) const;

    // Saving and loading as chunks.
    BOOL Save(CStream* stream);
    BOOL Load(CStream* stream);
    BOOL LoadGrid(CStream* stream);

    // Resampling, pasting and measuring.
    void PasteChart(CChart* source, int x, int y, int orientation, int scale);
    BOOL GetContentBox(int* left, int* top, int* right, int* bottom);
    void CropToContent();
    void GetStitchedBounds(int* left, int* top, int* right, int* bottom);
    void CountColourSections(int counts[256], int radius, BOOL showProgress);

    // Preview settings.
    int GetPreviewCellSize() const { return m_previewCellSize; }
    void SetPreviewCellSize(int size) { m_previewCellSize = size; }
    BOOL GetPreviewGrid() const { return m_previewGrid; }
    void SetPreviewGrid(BOOL on) { m_previewGrid = on ? 1 : 0; }
    BOOL GetPreviewNoClip() const { return m_previewNoClip; }
    void SetPreviewNoClip(BOOL on) { m_previewNoClip = on ? 1 : 0; }

    // The saved forms of the lists whose classes this chart does not hold
    // yet: kept as read so that a file loses nothing on a round trip.
    struct KeptData {
        std::vector<BYTE> visibleLines;   // a chunk list with its end marker
        std::vector<BYTE> parkedLines;    // the same
        std::vector<BYTE> specialty;      // body of the specialty stitch chunk
        std::vector<BYTE> lineObjects;    // body of the line object chunk
        std::vector<BYTE> curves;         // body of the curve chunk
        std::vector<BYTE> annotations;    // body of the annotation chunk
        bool operator==(const KeptData&) const = default;
    };
    const KeptData& GetKeptData() const { return m_kept; }

protected:
    void FreeGrid();
    // TRUE when some cell holds a stitch or some square has a record.
    BOOL HasCellData() const;
    BOOL ReadSizeAndAllocate(CStream* stream);
    // A scaled cell written into half cells of the new grid.
    void SetHalfCell(int hx, int hy, int colour);

    CCell* m_cells = nullptr;
    CStitchCell** m_stitchCells = nullptr;
    int m_width = 1;
    int m_height = 1;
    int m_previewCellSize = -1;
    int m_previewGrid = 0;
    int m_previewNoClip = 0;
    std::vector<CRotatedRectItem> m_tallies;
    KeptData m_kept;
};
