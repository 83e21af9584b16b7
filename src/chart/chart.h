// CChart: the in-memory chart, a width x height grid of cells with an
// optional stitch record per square, and the lists of what else lies on a
// chart: line stitches (visible and parked), line objects, curves, tallies
// and annotations. Its virtual operations form the chart interface that
// the items layer and the design override; callers that work on any chart
// go through them.
#pragma once

#include "chart/cell.h"
#include "chart/tally.h"
#include "lines/annotation_set.h"
#include "lines/change_counted_list.h"
#include "lines/line_object.h"
#include "lines/line_segment.h"
#include "platform/base/windows_types.h"

#include <functional>
#include <memory>
#include <vector>

struct CStream;
struct CMachineStitchResults;
class CTavelDoc;
class CDesign;
class CCellMask;
class CLayerState;
class CLineList;
class CCurve;
class CCurveList;
class CPlacedStitch;
class CAreaSelection;
class CStitchDefinition;
class CString;
class CStringArray;
class CDC;
class CLineMergeIndex;

// Frees a merge index where its type is known, so that the chart's header
// need not include it.
struct CLineMergeIndexDeleter {
    void operator()(CLineMergeIndex* index) const;
};
class CPointObjectIndex;
struct CPointObjectIndexDeleter {
    void operator()(CPointObjectIndex* index) const;
};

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

// Memory-only chunk of a grid kept apart by a CChartGridKeeper.
constexpr int CHART_TAG_KEPT_GRID = 331;

// Something a snapshot holds by reference rather than as bytes: what a
// document keeps of files that may be gone (a page layout area's design
// copy or picture), shared with the document as it is.
struct CKeptContent {
    virtual ~CKeptContent() = default;
};

class CChartGridKeeper {
public:
    virtual ~CChartGridKeeper() = default;
    // Takes a copy of the cells; the number to find them by. serial names
    // the grid's memory (GetGridSerial).
    virtual int KeepGrid(const CCell* cells, int width, int height, unsigned long long serial) = 0;
    // Fills the cells with the kept grid of that number when its size is
    // the same; otherwise they stay as they are.
    virtual void FillGrid(int number, CCell* cells, int width, int height, unsigned long long serial) = 0;
    // Writes a design's cell mask as the mask's own Save does; a keeper may
    // write the bytes it kept of an equal mask instead of packing it again.
    virtual void SaveCellMask(CCellMask& mask, CStream* stream);
    // TRUE when the mask is already what a read of the saved mask would
    // make of it, so that the read can be skipped.
    virtual BOOL HoldsCellMask(const CCellMask& mask);
    // A design wrote the body of its colour schemes chunk from start to
    // the stream's position.
    virtual void SchemesWritten(CStream* stream, int start);
    // Before a design writes the body of its colour schemes chunk (full
    // form): TRUE when the keeper wrote it instead, the schemes being
    // those whose written body it holds.
    virtual BOOL WriteHeldSchemes(CDesign& design, CStream* stream);
    // TRUE when the design's colour schemes are already those it is about
    // to read, so that it keeps them instead.
    virtual BOOL HoldsSchemes();
    // A placed item read back takes a copy of its chart as its source, in
    // the grid memory of the source it had (to, toSerial, of the same
    // size): when from (fromSerial) was the last grid this keeper filled,
    // the keeper may write the copy itself, passing over what it knows the
    // source memory holds already. TRUE when the cells were copied.
    virtual BOOL CopyFilledCells(const CCell* from, unsigned long long fromSerial, CCell* to,
                                 unsigned long long toSerial, size_t count);
    // A design's machine stitch collector writes its published values:
    // the number to find them by when the keeper takes them as they are,
    // or -1, and they are written in full.
    virtual int KeepMachineStitches(const std::shared_ptr<const CMachineStitchResults>& results);
    // The values kept under that number; null when there are none.
    virtual std::shared_ptr<const CMachineStitchResults> FindMachineStitches(int number);
    // Content written by reference: the number to find it by, or -1 when
    // the keeper takes none and the content is written in full.
    virtual int KeepContent(const std::shared_ptr<const CKeptContent>& content);
    // The content kept under that number; null when there is none.
    virtual std::shared_ptr<const CKeptContent> FindContent(int number);
};

struct CCellPictureColours;

// TRUE when width x height is a grid a chart can hold.
BOOL IsValidChartSize(int width, int height);

// One row of cells enlarged by whole factors across and down as a chart's
// Scale enlarges it (exact as Scale's flag): row r of the enlargement is
// written from out + r * count * across. TRUE when every row of it is
// alike (no cell of the row is split into parts), and only the first row
// is written.
bool EnlargeCellRow(const CCell* cells, int count, int across, int down, BOOL exact, CCell* out);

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
    virtual int GetUsedLayers(int used[32]);
    virtual void ParkHiddenLayerLines(const CLayerState* layerState);
    virtual void ParkFixedLayerLines(const CLayerState* layerState, BOOL restore);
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
    // The records of count squares along row y from column x written as
    // SetStitchCellAt writes each, the part outside the grid left out; an
    // empty record leaves its square as it is. A chart that writes its own
    // grid makes the run's records in one allocation (a text in petit
    // point is hundreds of thousands of them) and marks them once.
    void SetStitchCellRun(int x, int y, const CStitchCell* records, int count);
    // The cells GetCellAt gives from (x, y) on along row y, inside the
    // grid: *count of them lie one after another from the answer (at
    // least 1; 0 and null outside the grid).
    virtual const CCell* GetCellRun(int x, int y, int* count);
    // Row y whole as GetCellAt gives its cells, into out (the chart's width
    // of cells); nothing outside the grid.
    virtual void CopyVisibleRow(int y, CCell* out);
    // How many cells from (x, y) on along row y, inside the grid, have no
    // stitch record for GetStitchCellAt to give; 0 where one may.
    virtual int GetStitchCellFreeRun(int x, int y);
    // The non-empty cells of rows y to y + rows - 1 from column x (row r's
    // from cells + r * stride) written as SetCellAt writes each, the part
    // outside the grid left out; empty cells leave the grid's cells as they
    // are. A chart that writes its own grid takes the rows in one pass and
    // registers them with its design once.
    void WriteCellRows(int x, int y, const CCell* cells, size_t stride, int count, int rows);
    virtual CLineSegment* GetLine(CLineSegment* out, int index);
    virtual void SetLine(int index, const CLineSegment& line);
    virtual void DeleteLine(int index);
    virtual int GetLineCount();
    virtual void AddLine(const CLineSegment& line);
    // AddLine for count lines in turn, the list grown and the design told
    // once for them all.
    virtual void AddLines(const CLineSegment* lines, int count);
    // A new list the caller owns.
    virtual CLineList* CopyLines(BOOL selectedOnly);
    virtual void DeleteLines(BOOL selectedOnly);
    virtual void DeleteAllLines();
    // The parked list alone emptied: a copy that is to be a move's leaves
    // the lines of hidden and fixed layers where they are.
    void DeleteParkedLines();
    virtual void DeleteAllSpecialtyStitches();
    virtual int GetSpecialtyStitchCount();
    virtual CPlacedStitch* GetSpecialtyStitch(int index);
    virtual CPlacedStitch* FindSpecialtyStitch(const CString& name, int colour);
    virtual CPlacedStitch* GetSpecialtyStitchRef(int index);
    virtual void SetSpecialtyStitch(int index, const CPlacedStitch& stitch);
    virtual void AddSpecialtyStitchEx(const CStitchDefinition* definition, int x1, int y1, int x2, int y2, int colour,
                                      BOOL draw);
    virtual void AddSpecialtyStitch(const CStitchDefinition* definition, const CDoublePoint& a, const CDoublePoint& b,
                                    int colour, BOOL draw);
    virtual void AppendSpecialtyStitch(const CPlacedStitch& stitch, BOOL draw);
    virtual void PlaceSpecialtyStitchAt(const CStitchDefinition* definition, int x, int y, int colour, BOOL draw);
    virtual void PlaceTurnedSpecialtyStitchAt(const CStitchDefinition* definition, int x, int y, int colour,
                                              int orientation, int scale, BOOL draw);
    virtual void DeleteSpecialtyStitchesInRect(int x, int y, int width, int height);
    virtual void DeleteSpecialtyStitch(int index);
    virtual int TransformSpecialtyStitchesToDesign(int orientation, int scale, int dx, int dy);
    virtual int TransformSpecialtyStitchesTo(CChart* target, int orientation, int scale, int dx, int dy);
    virtual int GetLineObjectCount();
    virtual CLineObject* GetLineObject(CLineObject* out, int index);
    virtual void DeleteLineObject(int index);
    virtual void DeleteAllLineObjects();
    virtual void SetLineObject(int index, const CLineObject& object);
    virtual void AddLineObject(const CLineObject& object);
    virtual void CountColourUse(int used[256]);
    // The lines of hidden and fixed layers held apart, renumbered or
    // counted: a palette renumbered or compacted outside a document's
    // whole-design commands (a motif, a library entry) must take them too,
    // or they come back under another thread's number.
    void RemapParkedLineColours(const int table[256]);
    void CountParkedLineColourUse(int used[256]);
    virtual BOOL ReplaceColour(int oldColour, int newColour);
    virtual int TransformLineObjectsToDesign(int orientation, int scale, int dx, int dy);
    virtual int TransformLineObjectsTo(CChart* target, int orientation, int scale, int dx, int dy);
    // This chart's lines added to target in order, each end placed where
    // OrientScaledPoint maps it; a line the mapping makes a point (a knot
    // or bead where there was none) is left out.
    void TransformLinesTo(CChart* target, int orientation, int scale, int dx, int dy);
    // Each line scaled as CLineSegment::Scale(oldWidth, oldHeight,
    // newWidth, newHeight, FALSE) scales it: a line that becomes a point is
    // deleted, the others are set again.
    void ScaleLines(int oldWidth, int oldHeight, int newWidth, int newHeight);

    // Parked lines and line statistics.
    CLineSegment* GetParkedLine(CLineSegment* out, int index);
    int GetParkedLineCount();
    void AddParkedLine(const CLineSegment& line);
    void InsertLine(int index, const CLineSegment& line);
    // The visible list itself; a design first fixes its placed objects into
    // its grid, so that the list holds all its lines.
    CLineList* GetLines();
    // The chart's own visible list as it stands, placed objects left as
    // they are: for reading it where fixing them would change the design.
    CLineList* GetOwnLines() const { return m_lines; }
    const CLineList* GetParkedLines() const { return m_parkedLines; }
    void OffsetLines(int dx, int dy);
    // The lines parked for hidden layers, which move with the grid too.
    void OffsetParkedLines(int dx, int dy);
    void OffsetLinesBy(double dx, double dy);
    BOOL GetLineBounds(int* left, int* top, int* right, int* bottom);
    double GetMeanLineAngle();
    void GetLineLengthsByColour(double normal[256], double thick[256]);
    void CountFrenchKnotsByColour(int counts[256]);
    void CountBeadsByColour(int counts[256]);
    BOOL IsEmptyOrVerticalLineOnly();
    // The position (as GetLine counts) of the first visible French knot or
    // bead starting at start, in 1/256 cell, of the layer when one is given;
    // -1 when there is none.
    int FindPointObjectAt(const CIntPoint& start, int layer = -1);

    // Line objects.
    // Moves on with every change of this chart's own line objects.
    std::uint64_t GetLineObjectChangeCount() const { return m_lineObjects.GetChangeCount(); }
    void AddLineObjectReplacing(const CLineObject& object, BOOL draw);
    // The line objects of source with both cells in the rectangle (right and
    // bottom excluded), moved by (-left, -top); remove takes them out of
    // source, the From form leaves source as it is.
    void CopyLineObjectsInRect(CChart* source, int left, int top, int right, int bottom, BOOL remove);
    void CopyLineObjectsInRectFrom(const CChart* source, int left, int top, int right, int bottom);
    void DeleteLineObjectsAt(int x, int y);
    void DeleteLineObjectsInRect(int x, int y, int width, int height);
    void OffsetLineObjects(int dx, int dy);
    BOOL AnyLineObjectOutside(int left, int top, int right, int bottom);

    // Curves.
    void DeleteAllCurves();
    int GetCurveCount();
    void AddCurve(const CCurve& curve);
    CCurve* GetCurve(CCurve* out, int index);
    CCurveList* GetCurveList() { return m_curves; }
    // Every curve point, in cells, moved by map; a curve for which keep
    // answers false (asked with the curve's points before the move) goes.
    void MapCurvePoints(const std::function<CDoublePoint(const CDoublePoint&)>& map,
                        const std::function<bool(const CCurve&)>& keep = {});

    // Annotations.
    CAnnotationSet& GetAnnotations() { return m_annotations; }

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
    // Each tally turned and scaled by the orientation, then snapped to the
    // lace grid at the point; the active design gets, drawn, each copy
    // whose centre lies in it in a cell the area selection allows.
    void TransformTalliesToDesign(int orientation, int scale, const CDoublePoint& point);
    // The same for a copy taken along a freehand outline: each tally is
    // placed relative to the outline's corner as the paste places line
    // ends (CRotatedRectItem::TransformForPaste), the point as the offset.
    void TransformTalliesFromOutline(int orientation, int scale, const CDoublePoint& corner,
                                     const CDoublePoint& point);
    // The same copies drawn on the view; the chart keeps its own.
    void RedrawTallies(int orientation, int scale, const CDoublePoint& point);
    // The source's tallies inside the rectangle from a to b (or the
    // freehand outline), made relative to a and appended here; with
    // remove they leave the source.
    void CopyTalliesFrom(CChart* source, const CDoublePoint& a, const CDoublePoint& b, BOOL remove, BOOL polygon);

    // Specialty stitches.
    // Moves on with every change of this chart's own stitches (not its
    // items'): added, removed, replaced, moved, loaded or cleared. A
    // stitch changed through a pointer the chart handed out is not seen:
    // such callers change only its colour or its definition's properties.
    std::uint64_t GetSpecialtyStitchChangeCount() const { return m_specialtyStitches.GetChangeCount(); }
    BOOL HasSpecialtyStitchNamed(const CString& name);
    // The same for the specialty stitches lying wholly in the rectangle.
    void CopySpecialtyStitchesInRect(CChart* source, int left, int top, int right, int bottom, BOOL remove);
    void CopySpecialtyStitchesInRectFrom(const CChart* source, int left, int top, int right, int bottom);
    // Adds the name of each placed stitch not among names yet, in placing
    // order. With a chart named, a stitch whose colour has no thread
    // number in that chart is left out.
    void CollectSpecialtyStitchNames(CStringArray* names, const CString& chart);
    void OffsetSpecialtyStitches(int dx, int dy);
    BOOL AnySpecialtyStitchOutside(int left, int top, int right, int bottom);
    void MarkColoursOfStitchNamed(const CString& name, int used[256]);
    void GetSpecialtyStitchLengthsByColour(double normal[256], double thick[256]);
    int RemoveDuplicateSpecialtyStitches();

    // At a pixel of the active view: the topmost specialty stitch or line
    // object there (its colour, else 0), and deleting the topmost stitch
    // (its index, else -1).
    int HitTestSpecialtyStitches(int px, int py);
    virtual int DeleteSpecialtyStitchAt(int px, int py);
    int HitTestLineObjects(int px, int py);
    // Picking at a pixel of the active view: every stitch hit there, from
    // the topmost down, selects each entry of the active document's stitch
    // library with its name on the stitch bar (returns 0); a line object
    // there makes the three-quarter stitch tool current (TRUE).
    int SelectSpecialtyStitchAt(int px, int py);
    BOOL PickLineObjectTool(int px, int py);
    // Each curve on the active view.
    void DrawCurves();
    // Feedback while objects are moved: turned, scaled and moved copies of
    // the stitches and line objects drawn on the view; the chart keeps its
    // own.
    void RedrawSpecialtyStitches(int orientation, int scale, int dx, int dy);
    void RedrawLineObjects(int orientation, int scale, int dx, int dy);

    // The grid's cells in memory order, width x height.
    CCell* GetGridCells() { return m_cells; }
    // FALSE when no square of the grid has a stitch record, so that a
    // painter or a scan need not look for them.
    BOOL MayHoldStitchCells() const { return m_stitchCells ? TRUE : FALSE; }
    // Undo snapshots keep grids apart from the saved form. While a keeper
    // is installed, every chart's Save writes the size form, the number the
    // keeper gives its cells (chunk 331) and its stitch records, and Load
    // has the keeper fill the cells of that number, keeping the chart's
    // grid memory when the size is its own. Returns the previous keeper.
    static CChartGridKeeper* SetGridKeeper(CChartGridKeeper* keeper);
    // The keeper installed, null when none: loading under a keeper reads a
    // snapshot back into the design it came from, whose item charts can be
    // read again in place.
    static CChartGridKeeper* GetGridKeeper();
    // Exchanges the two charts' grids (cells, records and size) and nothing
    // else, so that a chart about to be copied into can take over the grid
    // memory of one it replaces.
    void SwapGrid(CChart& other);
    // A number of the grid's memory, never given to other memory: it
    // changes when the grid is allocated again or takes other memory, and
    // moves with the memory in SwapGrid. Edits of the cells keep it.
    unsigned long long GetGridSerial() const { return m_gridSerial; }
    // Gives the grid's memory a new serial, for a caller about to write
    // cells of a grid an undo restore may know the content of (a placed
    // item's source).
    void RenumberGrid();

    // Saving and loading as chunks.
    BOOL Save(CStream* stream);
    BOOL Load(CStream* stream);
    BOOL LoadGrid(CStream* stream);
    BOOL LoadLineList(CStream* stream);
    BOOL LoadSizeAndLines(CStream* stream);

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

    // The whole chart drawn small into a rectangle of any context, centred
    // at the largest whole number of pixels per cell that fits; colours
    // gives the colour of each colour number. The cell size and origin used
    // are kept as the last preview values.
    void DrawPreview(CDC* dc, int left, int top, int right, int bottom, const COLORREF colours[256], BOOL framed,
                     BOOL drawLines, BOOL selectionOnly);

protected:
    // Adds to the active design, drawn, each tally copy the map places on
    // it in a cell the area selection allows.
    void AddMappedTalliesToDesign(const std::function<void(CRotatedRectItem&)>& map) const;
    // A copy of the stitch turned and scaled by the orientation and scale,
    // moved by (dx, dy) and added to target (when there is one) if the
    // cells of both its corners lie in the selection.
    static void AppendTransformedStitch(CChart* target, const CPlacedStitch& stitch, int orientation, int scale,
                                        int dx, int dy, const CAreaSelection& selection);
    // Load, telling whether the grid is only declared: allocated from a size
    // chunk, with no cells or records read into it.
    BOOL LoadChart(CStream* stream, BOOL* gridDeclaredOnly);
    // CopyTo, but the target's grid stays empty: for a chart whose grid is
    // known to hold no cell data, so that copying it reads none of it.
    void CopyWithEmptyGrid(CChart* target);
    size_t GridSize() const { return (size_t)m_width * (size_t)m_height; }
    void DeleteStitchCells();
    void FreeGrid();
    // AllocateGrid, the cells left uncleared when zeroed is false: for a
    // caller that writes every one of them.
    BOOL AllocateGridCells(int width, int height, bool zeroed);
    // cells (from NewGridCells, width x height) made the grid in place of
    // the one held, which is freed with its records.
    void AdoptGridCells(CCell* cells, int width, int height);
    // The cells of a grid of n squares, zero-filled by the system: pages
    // nothing writes stay unmapped, so a grid declared without cell data
    // costs no memory until it is drawn on. Uncleared (zeroed false) for a
    // caller that writes every cell. Null when memory runs out; freed with
    // FreeGridCells.
    static CCell* NewGridCells(size_t n, bool zeroed = true);
    static void FreeGridCells(CCell* cells);
    // n null record slots (std::free releases them); null when memory runs
    // out.
    static CStitchCell** NewRecordSlots(size_t n);
    // The grid's record slots, made (all null) by the first record written:
    // most grids never hold one, and a slot array costs twice the cells.
    // Null when memory runs out.
    CStitchCell** RecordSlots();
    // A record taken out of the grid deleted: one made alone is deleted,
    // one made with its run (SetStitchCellRun) is let go, and the run's
    // memory freed with the last of them. Null is passed over.
    void FreeRecord(CStitchCell* record);
    // Puts a record the chart owns in the slot at index, letting go of the
    // one there; the quarters it shows are cleared and the design told.
    void PlaceRecord(size_t index, CStitchCell* record);
    // TRUE when some cell holds a stitch or some square has a record.
    BOOL HasCellData() const;
    // Deletes every record and frees the slots.
    void DeleteAllRecords();
    // cellsInPlace: the target's grid, of this size, already holds these
    // cells, which are not copied.
    void CopyInto(CChart* target, BOOL emptyGrid, BOOL cellsInPlace = FALSE);
    // CopyTo for such a target.
    void CopyWithCellsInPlace(CChart* target);
    BOOL ReadSizeAndAllocate(CStream* stream);
    // A scaled cell written into half cells of the new grid.
    void SetHalfCell(int hx, int hy, int colour);
    // TRUE when SetCellAt writes this chart's own grid as SetCell does, so
    // that a bulk edit may write the grid itself; MarkCellsWritten then
    // marks what SetCellAt would mark for the cells written.
    virtual BOOL WritesOwnGrid() { return TRUE; }
    virtual void MarkCellsWritten() {}
    // SetCell's write of one cell of the grid (index in range), with the
    // quarters it covers taken from the square's record, but nothing
    // registered with a design.
    void WriteCell(size_t index, const CCell& cell);
    // The non-empty cells of a row from column x written as SetCell writes
    // each (the part outside the grid left out) and registered with the
    // design row at once; empty cells leave the grid's cells as they are.
    void SetCellsInRow(int x, int y, const CCell* cells, int count);
    // The same for the same cells on rows y to y + rows - 1, registered as
    // a row repeated (CStitchStore::RegisterCellRows); colours, when given,
    // carries the picture's colours on to the next rows written.
    void SetCellsInRows(int x, int y, const CCell* cells, int count, int rows, CCellPictureColours* colours);
    // The same for rows y to y + rows - 1 each with cells of its own, row
    // r's from cells + r * stride (stride 0: the same cells on every row),
    // registered together (CStitchStore::RegisterCellBlock), so that each
    // row of the design's picture is drawn once for them all.
    void SetCellBlock(int x, int y, const CCell* cells, size_t stride, int count, int rows,
                      CCellPictureColours* colours);
    // The grid's cells of rows top to bottom - 1 registered with the
    // design, as if each had just been written.
    void RegisterGridRows(int top, int bottom);
    // Scale's cells when the grid grows by whole factors across and down:
    // this chart's fresh grid (uncleared unless it holds records) written
    // from source's cells a row of blocks at a time and registered with the
    // design as RegisterGridRows would.
    void WriteEnlargedRows(const CChart& source, int across, int down, BOOL exact);
    void MarkChanged();
    // Each line, the design's when there is one (marking the chart changed)
    // or the chart's own, read, changed and written back.
    void ChangeEachLine(const std::function<void(CLineSegment&)>& change);
    // The long-stitch merge of AddLine: the line cuts the collinear long
    // stitches of the document's design that it overlaps and is added
    // once; FALSE when it overlapped none and is still to be added.
    BOOL MergeLongStitch(CTavelDoc* document, const CLineSegment& line);
    // A design's stitch store takes in a line the chart has just written.
    void RegisterLineWithDesign(const CLineSegment& line);
    void RegisterLinesWithDesign(const CLineSegment* lines, int count);

    CAnnotationSet m_annotations;
    CCell* m_cells = nullptr;
    unsigned long long m_gridSerial = 0;
    // A record slot per square, or null while no record was written since
    // the grid was made or its records deleted: saves, copies and clears of
    // a grid without records (the usual case) have no slots to walk. A
    // record is freed only through FreeRecord or DeleteAllRecords: one of a run lies in the
    // run's memory, freed with the last of its records, and is never
    // deleted alone.
    CStitchCell** m_stitchCells = nullptr;
    // The runs of records made in one allocation, in address order, each
    // with the number of its records the grid still holds.
    struct CRecordRun {
        std::unique_ptr<CStitchCell[]> records;
        size_t count = 0;
        size_t held = 0;
    };
    std::vector<CRecordRun> m_recordRuns;
    // The run whose memory holds record, or end() for a record of its own.
    std::vector<CRecordRun>::iterator FindRecordRun(const CStitchCell* record);
    // Owned by the chart; their change counts tell the view's indexes
    // that the lists moved on.
    CChangeCountedList<CPlacedStitch*> m_specialtyStitches;
    int m_width = 1;
    int m_height = 1;
    int m_previewCellSize = -1;
    int m_previewGrid = 0;
    CChangeCountedList<CLineObject> m_lineObjects;
    int m_previewNoClip = 0;
    CCurveList* m_curves = nullptr;
    std::vector<CRotatedRectItem> m_tallies;
    CLineList* m_lines = nullptr;
    CLineList* m_parkedLines = nullptr;
    // Finds the long stitches a new one overlaps without walking every
    // line; made on the first merge and kept in step with m_lines.
    std::unique_ptr<CLineMergeIndex, CLineMergeIndexDeleter> m_mergeIndex;
    // Finds the knot or bead a new one replaces; made on the first look-up
    // and kept in step with m_lines.
    std::unique_ptr<CPointObjectIndex, CPointObjectIndexDeleter> m_pointIndex;
};

// The cell size (1 at start) and the pixel origin of the last chart
// preview drawn, to map a mouse position back to a cell.
int GetLastPreviewCellSize();
int GetLastPreviewLeft();
int GetLastPreviewTop();
