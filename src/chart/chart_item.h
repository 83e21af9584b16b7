// Chart items: small charts that float above a design's base grid in its
// items layer (CCompositeChart). Each item keeps the untransformed content
// it was made from (its source) and rebuilds what it shows from it after
// every turn, mirror or scaling, so any sequence of them stays exact.
#pragma once

#include "chart/chart.h"
#include "platform/base/windows_types.h"

struct CStream;

// Type ids of the items, also stored with each entry of a saved layer.
constexpr int ITEM_TYPE_OBJECT = 345;
constexpr int ITEM_TYPE_STITCH_TEXT = 346;
constexpr int ITEM_TYPE_SHEET = 347;
constexpr int ITEM_TYPE_TRUETYPE_TEXT = 348;
constexpr int ITEM_TYPE_OUTSIDE = 349;

// Chunk tags of a saved item.
constexpr int ITEM_TAG_PLACED = 539;
constexpr int ITEM_TAG_OUTSIDE = 428;
constexpr int ITEM_TAG_CHART = 384;

// Orientation a applied after orientation b (codes 0..7: quarter turns in
// the low two bits, 4 adds a mirror across).
int ComposeOrientation(int applied, int current);
// Scale code n applied after code current along ..., -3, -2, 1, 2, 3, ...
int ComposeScale(int applied, int current);

class CPlacedChart : public CChart {
public:
    CPlacedChart() = default;
    ~CPlacedChart() override;

    virtual CPlacedChart* Clone() = 0;
    virtual int GetTypeId() = 0;
    virtual BOOL Save(CStream* stream) = 0;
    virtual BOOL Load(CStream* stream) = 0;
    // Turns and scales the item from its source; text items add their own.
    virtual void Transform(int orientation, int scale, BOOL redraw) { TransformContent(orientation, scale, redraw); }
    virtual BOOL IsText() { return FALSE; }
    virtual void Edit() {}
    // Resamples the source to width x height.
    virtual void ScaleTo(int width, int height);
    virtual void MovedBy(int, int) {}
    // The source is renumbered with what the item shows, so that turning or
    // scaling the item again keeps the new numbers.
    void RemapColours(const int table[256]) override;
    // The same for a colour replaced or removed.
    BOOL ReplaceColour(int oldColour, int newColour) override;

    BOOL IsSelected() const { return m_selected; }
    void SetSelected(int selected) { m_selected = selected ? 1 : 0; }
    void ReplaceSource(const CChart& chart);
    void ResetSource();

    int GetOrientation() const { return m_orientation; }
    int GetScaleCode() const { return m_scale; }
    // Null until the item is first transformed, scaled or loaded. The
    // caller may write the source's cells: its grid takes a new serial, as
    // what an undo restore knew of them no longer holds.
    CChart* GetSource() const;

    // The chart part of every item: chunk tag whose body is chunk 384 (the
    // chart) and an end marker.
    void SavePlacedPart(CStream* stream, int tag);
    // Reads the inner chunks of such a chunk body.
    void LoadPlacedPart(CStream* body);
    // A whole item that is its chart part alone: that part and the end marker.
    BOOL SaveChartPartItem(CStream* stream, int tag);

protected:
    // The common transform of every item kind.
    void TransformContent(int orientation, int scale, BOOL redraw);
    // Gives a new item of the same class this item's state.
    CPlacedChart* CloneInto(CPlacedChart* clone);
    // The source becomes a copy of content; orientation 0, scale 1.
    void MakeSourceFrom(CChart& content);
    // The same for an item whose grid a file declared without cells: the
    // source's grid is as empty, and the item's is not read to copy it.
    void MakeSourceWithEmptyGrid();
    void DeleteSource();

private:
    // Takes the source; orientation 0, scale 1.
    void SetUntransformedSource(CChart* source);
    // Shown content = source put through orientation and scale.
    void RebuildFromSource();

    int m_selected = 0;
    CChart* m_source = nullptr;
    int m_orientation = 0;
    int m_scale = 1;
};

// Reads the chunks of an item saved under tag: unknown tags are skipped, and
// the item's own tag holds its chart part.
BOOL LoadPlacedChunks(CPlacedChart* item, CStream* stream, int tag);

// The item kinds that are a chart part and nothing more differ only in
// their type id and the tag their chart part is saved under.
template <class Kind, int TypeId, int Tag>
class CChartPartItem : public CPlacedChart {
public:
    CPlacedChart* Clone() override { return CloneInto(new Kind); }
    int GetTypeId() override { return TypeId; }
    BOOL Save(CStream* stream) override { return SaveChartPartItem(stream, Tag); }
    BOOL Load(CStream* stream) override { return LoadPlacedChunks(this, stream, Tag); }

protected:
    CChartPartItem() = default;
    // A copy of chart, which is also the source.
    explicit CChartPartItem(CChart& chart)
    {
        chart.CopyTo(this);
        MakeSourceFrom(chart);
    }
    // An empty grid of width x height. Its source is as empty: copying the
    // new grid would read all of it (a drawing sheet is the design's size,
    // made by the first stroke over an item) to find nothing to copy.
    CChartPartItem(int width, int height)
    {
        AllocateGrid(width, height);
        MakeSourceWithEmptyGrid();
    }
};

// An ordinary item made from a copy of a chart.
class CObjectChart : public CChartPartItem<CObjectChart, ITEM_TYPE_OBJECT, ITEM_TAG_PLACED> {
public:
    CObjectChart() = default;
    explicit CObjectChart(CChart& chart) : CChartPartItem(chart) {}
};

// A drawing sheet: a full-size transparent item at (0, 0) that receives
// drawing done above ordinary items.
class COverlayChart : public CChartPartItem<COverlayChart, ITEM_TYPE_SHEET, ITEM_TAG_PLACED> {
public:
    COverlayChart() = default;
    COverlayChart(int width, int height) : CChartPartItem(width, height) {}
};

// Cells written outside the grid, waiting until the grid grows.
class COutsideChart : public CChartPartItem<COutsideChart, ITEM_TYPE_OUTSIDE, ITEM_TAG_OUTSIDE> {
public:
    COutsideChart() = default;
    explicit COutsideChart(CChart& chart) : CChartPartItem(chart) {}
    COutsideChart(int width, int height) : CChartPartItem(width, height) {}
};
