// CCompositeChart: a chart with a stack of chart items placed on it (the
// items layer). Its own grid is the base; each item lies at a cell
// position. It overrides the chart interface so that every caller sees the
// composition: reads return what is visible at a point, new drawing lands
// above the topmost ordinary item (on a drawing sheet), erasing goes
// through every layer, and the line, specialty-stitch and line-object lists
// form one index space: the base's elements, then each item's in stacking
// order, shifted to design coordinates.
#pragma once

#include "chart/chart.h"
#include "platform/base/geometry_types.h"

#include <vector>

class CPlacedChart;
struct CStream;

// Chunk tags of the saved layer.
constexpr int ITEMS_TAG_LAYER = 1785;
constexpr int ITEMS_TAG_ENTRY = 564;
// More entries than this come only from a damaged file.
constexpr int ITEMS_MAX_SAVED = 100000;
// The most cells the items of one design hold together when read from a
// file: as many as the largest design. Items sized beyond that come from a
// damaged file, which a few bytes could otherwise make take gigabytes.
constexpr long long ITEMS_MAX_TOTAL_CELLS = CHART_MAX_CELLS;
// Saved positions beyond this distance from the grid are damaged.
constexpr int ITEMS_MAX_POSITION = 1000000;

// One entry of the layer; the item is owned by the layer.
class CPlacedObject {
public:
    CPlacedObject() = default;
    CPlacedObject(int x, int y, CPlacedChart* item) : m_x(x), m_y(y), m_item(item) {}

    int GetX() const { return m_x; }
    int GetY() const { return m_y; }
    int GetRight() const;
    int GetBottom() const;
    void SetX(int x) { m_x = x; }
    void SetY(int y) { m_y = y; }
    CPlacedChart* GetItem() const { return m_item; }
    void SetItem(CPlacedChart* item) { m_item = item; }

private:
    int m_x = 0;
    int m_y = 0;
    CPlacedChart* m_item = nullptr;
};

class CCompositeChart : public CChart {
public:
    CCompositeChart() = default;
    ~CCompositeChart() override;
    // CChart::CopyTo copies what the interface shows; CopyTo below copies
    // the base and clones the items.
    using CChart::CopyTo;

    // The item list. Index arguments out of range do nothing and answer 0,
    // -1 or null.
    void AddObject(int x, int y, CPlacedChart* item, int orientation, int scale);
    void MoveBaseIntoObject();
    int GetObjectCount() const;
    CPlacedChart* GetObject(int i) const;
    CPlacedObject* GetObjectEntry(int i);
    int GetObjectX(int i) const;
    int GetObjectY(int i) const;
    void SetObjectX(int i, int x);
    void SetObjectY(int i, int y);
    CRect GetObjectRect(int i) const;
    void GetObjectsBounds(int* left, int* top, int* right, int* bottom, BOOL selectedOnly) const;
    int FindObjectAt(int x, int y, BOOL visibleCells);
    int FindObjectWithStitchCellAt(int x, int y);
    // The first stitch-font text item whose text id is id.
    int FindTextObject(int id) const;
    BOOL FixObject(int i);
    int FixAllObjects();
    void DeleteObject(int i);
    BOOL ConvertObjectToSheet(int i);
    CChart* GetDrawingSheet();
    void NormaliseObjects();
    void LimitObjectCount();
    void FixOrDeleteObjectsOutside(int left, int top, int right, int bottom, BOOL fix, BOOL onlyOverlapping);
    void ShiftObjects(int dx, int dy, int width, int height);
    void ParkObjects(BOOL restore);
    int GetParkedObjectCount() const { return (int)m_parked.size(); }
    void TrimObjects();
    void CopyTo(CCompositeChart& target);
    void PasteComposite(const CCompositeChart& source, int dx, int dy, int orientation, int scale);
    void MergeComposite(CCompositeChart& source, int dx, int dy, int orientation, int scale);
    void FitGridToContent();
    BOOL SaveObjects(CStream* stream);
    BOOL LoadObjects(CStream* stream);
    void DrawObjectBorder(int i);

    // The chart interface as the layer redirects it.
    void RemapColours(const int table[256]) override;
    int GetUsedLayers(int used[32]) override;
    void ParkHiddenLayerLines(const CLayerState* layerState) override;
    void ParkFixedLayerLines(const CLayerState* layerState, BOOL restore) override;
    void Scale(int newWidth, int newHeight, BOOL exact) override;
    void SetCell(int index, const CCell& cell) override;
    void SetCellAt(int x, int y, const CCell& cell) override;
    CCell* GetCellPtr(int index) override;
    CCell* GetCellAt(int x, int y) override;
    void CopyCell(int index, CCell* out) override;
    void CopyCellAt(int x, int y, CCell* out) override;
    void SetStitchCell(int index, const CStitchCell& record) override;
    void SetStitchCellAt(int x, int y, const CStitchCell& record) override;
    CStitchCell* GetStitchCell(int index) override;
    CStitchCell* GetStitchCellAt(int x, int y) override;
    const CCell* GetCellRun(int x, int y, int* count) override;
    void CopyVisibleRow(int y, CCell* out) override;
    int GetStitchCellFreeRun(int x, int y) override;
    CLineSegment* GetLine(CLineSegment* out, int index) override;
    void SetLine(int index, const CLineSegment& line) override;
    void DeleteLine(int index) override;
    int GetLineCount() override;
    void AddLine(const CLineSegment& line) override;
    void AddLines(const CLineSegment* lines, int count) override;
    CLineList* CopyLines(BOOL selectedOnly) override;
    void DeleteLines(BOOL selectedOnly) override;
    void DeleteAllLines() override;
    void DeleteAllSpecialtyStitches() override;
    int GetSpecialtyStitchCount() override;
    CPlacedStitch* GetSpecialtyStitch(int index) override;
    CPlacedStitch* FindSpecialtyStitch(const CString& name, int colour) override;
    CPlacedStitch* GetSpecialtyStitchRef(int index) override;
    void SetSpecialtyStitch(int index, const CPlacedStitch& stitch) override;
    void AddSpecialtyStitchEx(const CStitchDefinition* definition, int x1, int y1, int x2, int y2, int colour,
                              BOOL draw) override;
    void AddSpecialtyStitch(const CStitchDefinition* definition, const CDoublePoint& a, const CDoublePoint& b,
                            int colour, BOOL draw) override;
    void AppendSpecialtyStitch(const CPlacedStitch& stitch, BOOL draw) override;
    void PlaceSpecialtyStitchAt(const CStitchDefinition* definition, int x, int y, int colour, BOOL draw) override;
    void PlaceTurnedSpecialtyStitchAt(const CStitchDefinition* definition, int x, int y, int colour, int orientation,
                                      int scale, BOOL draw) override;
    void DeleteSpecialtyStitchesInRect(int x, int y, int width, int height) override;
    void DeleteSpecialtyStitch(int index) override;
    int TransformSpecialtyStitchesTo(CChart* target, int orientation, int scale, int dx, int dy) override;
    int GetLineObjectCount() override;
    CLineObject* GetLineObject(CLineObject* out, int index) override;
    void DeleteLineObject(int index) override;
    void DeleteAllLineObjects() override;
    void SetLineObject(int index, const CLineObject& object) override;
    void AddLineObject(const CLineObject& object) override;
    void CountColourUse(int used[256]) override;
    BOOL ReplaceColour(int oldColour, int newColour) override;
    int TransformLineObjectsTo(CChart* target, int orientation, int scale, int dx, int dy) override;

    // Deletes the stitch topmost at a cell (in design cells) in the base
    // and in every item, each at its own coordinates.
    BOOL DeleteSpecialtyStitchAtCell(int x, int y);
    // The same at a pixel of the active view: each item is asked at the
    // pixel moved by its cell position, so its stitches are hit where they
    // are seen. The index (in the one index space) of the lowest stitch
    // deleted, else -1.
    int DeleteSpecialtyStitchAt(int px, int py) override;

    // The user's commands on the selected items.
    void AddObjectWithAutoRepeat(int x, int y, CPlacedChart* item, int orientation, int scale);
    // Every stamp of an item comes here: the item is added, with its Auto
    // Repeat images when asked, and the lines are parked by the layer state.
    void AddStampedObject(int x, int y, CPlacedChart* item, int orientation, int scale, BOOL autoRepeat);
    int GetSelectedObjectCount() const;
    void ClearSelection();
    BOOL ToggleSelectionAt(int x, int y);
    BOOL SelectObjectsInRect(int left, int top, int right, int bottom);
    BOOL GetSelectedObjectsBounds(int* left, int* top, int* right, int* bottom) const;
    void MoveSelectedObjects(int l0, int t0, int r0, int b0, int l1, int t1, int r1, int b1);
    void TransformSelection(int orientation, int scale);
    void SendSelectionToBack();
    void BringSelectionToFront();
    void ConvertSelectionToSheets();
    void DeleteSelection();
    void CopySelection();
    void CutSelection();
    void PasteObjects();
    void PlaceAreaAsObject(int left, int top, int right, int bottom);
    BOOL IsTextSelected() const;
    BOOL CanEditSelectedText() const;
    void EditSelectedText();
    void AlignSelection(int command);
    BOOL CanAlignSelection(int command) const;

protected:
    // Without items in the way every write lands in the base grid.
    BOOL WritesOwnGrid() override { return GetObjectCount() == 0; }
    void MarkCellsWritten() override { MarkChanged(); }

    // Runs the base chart's own operation with the items suspended.
    class CSuspendItems {
    public:
        CSuspendItems();
        ~CSuspendItems();
        CSuspendItems(const CSuspendItems&) = delete;
        CSuspendItems& operator=(const CSuspendItems&) = delete;

    private:
        BOOL m_previous;
    };

private:
    BOOL IsActiveDesign();
    BOOL IsSheet(int i) const;
    BOOL IsOutside(int i) const;
    // The chart holding a position of a list's one index space and the
    // index within it: -1 for the base, else the item; FALSE past the end.
    template <typename Count>
    BOOL Locate(int index, Count count, int* item, int* local);
    void RemoveEntry(int i);
    void DeleteAllObjects();
    // count, cut to the cells from (x, y) along row y before the first
    // item the row meets there: 0 when an item lies over (x, y).
    int ItemFreeRun(int x, int y, int count) const;

    // Grows the grid to the right and bottom, keeping the base's content
    // where it is; the drawing sheets grow with it.
    void GrowGrid(int right, int bottom);

    std::vector<CPlacedObject> m_parked;
    std::vector<CPlacedObject> m_items;
    // The shifted copy GetSpecialtyStitch hands out for an item's stitch.
    CPlacedStitch* m_sharedStitch = nullptr;
};
