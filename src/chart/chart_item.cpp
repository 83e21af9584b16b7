#include "chart/chart_item.h"

#include "chart/chart_item_transform.h"
#include "chart/layer_state.h"
#include "lines/line_segment.h"
#include "view/tavel_view.h"
#include "foundation/streams.h"

#include <cstdint>
#include <memory>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

int ComposeOrientation(int applied, int current)
{
    int mirror = (applied ^ current) & 4;
    int turns = (current & 4) ? (current - applied) & 3 : (applied + current) & 3;
    return mirror | turns;
}

int ComposeScale(int applied, int current)
{
    // Positions along ..., -3, -2, 1, 2, 3, ...: code 1 is step 0, k >= 1 is
    // step k - 1 and -k is step -(k - 1).
    auto step = [](int code) { return code >= 1 ? code - 1 : code + 1; };
    auto code = [](int s) { return s >= 0 ? s + 1 : s - 1; };
    int moved = applied >= 2 ? applied - 1 : applied <= -2 ? applied + 1 : 0;
    return code(step(current) + moved);
}

CPlacedChart::~CPlacedChart()
{
    delete m_source;
}

CChart* CPlacedChart::GetSource() const
{
    if (m_source)
        m_source->RenumberGrid();
    return m_source;
}

void CPlacedChart::DeleteSource()
{
    delete m_source;
    m_source = nullptr;
}

void CPlacedChart::RemapColours(const int table[256])
{
    CChart::RemapColours(table);
    // Written through GetSource, as every write to the source is.
    if (m_source)
        GetSource()->RemapColours(table);
}

BOOL CPlacedChart::ReplaceColour(int oldColour, int newColour)
{
    const BOOL changed = CChart::ReplaceColour(oldColour, newColour);
    if (m_source)
        GetSource()->ReplaceColour(oldColour, newColour);
    return changed;
}

void CPlacedChart::MakeSourceFrom(CChart& content)
{
    CChart* copy = new CChart;
    content.CopyTo(copy);
    SetUntransformedSource(copy);
}

void CPlacedChart::MakeSourceWithEmptyGrid()
{
    CChart* copy = new CChart;
    CopyWithEmptyGrid(copy);
    SetUntransformedSource(copy);
}

void CPlacedChart::SetUntransformedSource(CChart* source)
{
    delete m_source;
    m_source = source;
    m_orientation = 0;
    m_scale = 1;
}

namespace {

// The layers whose lines the item keeps parked now, as hidden layers of an
// otherwise shown state. The source keeps its lines parked as they were
// when it was taken; what is rebuilt from it is parked again by this, or
// a turn or a stretch showed the lines of a layer hidden since and hid
// those of a layer shown since.
CLayerState LayersParkedIn(CChart& chart)
{
    CLayerState parked;
    CLineSegment line;
    for (int i = 0; i < chart.GetParkedLineCount(); i++)
        parked.SetLayerVisible(chart.GetParkedLine(&line, i)->GetLayer(), FALSE);
    return parked;
}

} // namespace

void CPlacedChart::RebuildFromSource()
{
    if (!m_source)
        return;
    const CLayerState parked = LayersParkedIn(*this);
    std::unique_ptr<CChart> shown(new CChart);
    TransformChartInto(m_source, shown.get(), m_orientation, m_scale);
    shown->CopyTo(this);
    CChart::ParkHiddenLayerLines(&parked);
}

void CPlacedChart::TransformContent(int orientation, int scale, BOOL redraw)
{
    if (orientation == 0 && scale == 1) {
        if (redraw)
            RequestViewRedraw();
        return;
    }
    // An untransformed item with a source got it from ScaleTo: what it
    // shows now becomes the source.
    if (m_orientation == 0 && m_scale == 1 && m_source)
        DeleteSource();
    if (!m_source)
        MakeSourceFrom(*this);
    m_orientation = ComposeOrientation(orientation & 7, m_orientation);
    m_scale = ComposeScale(scale, m_scale);
    RebuildFromSource();
    if (redraw)
        RequestViewRedraw();
}

void CPlacedChart::ScaleTo(int width, int height)
{
    if ((m_orientation != 0 || m_scale != 1) && m_source)
        DeleteSource();
    if (!m_source)
        MakeSourceFrom(*this);
    m_orientation = 0;
    m_scale = 1;
    const CLayerState parked = LayersParkedIn(*this);
    std::unique_ptr<CChart> resized(new CChart);
    m_source->CopyTo(resized.get());
    resized->Scale(width, height, FALSE);
    resized->CopyTo(this);
    CChart::ParkHiddenLayerLines(&parked);
}

CPlacedChart* CPlacedChart::CloneInto(CPlacedChart* clone)
{
    clone->m_orientation = m_orientation;
    clone->m_scale = m_scale;
    if (m_source) {
        clone->m_source = new CChart;
        m_source->CopyTo(clone->m_source);
    }
    CopyTo(clone);
    return clone;
}

void CPlacedChart::ReplaceSource(const CChart& chart)
{
    CChart* copy = new CChart;
    const_cast<CChart&>(chart).CopyTo(copy);
    delete m_source;
    m_source = copy;
    RebuildFromSource();
}

void CPlacedChart::ResetSource()
{
    MakeSourceFrom(*this);
}

void CPlacedChart::SavePlacedPart(CStream* stream, int tag)
{
    CChunkWriter outer(stream, tag);
    {
        CChunkWriter inner(stream, ITEM_TAG_CHART);
        CChart::Save(stream);
    }
    WriteEndOfChunks(stream);
}

namespace {

// TRUE when most pages of the grid's cells were never touched: a new
// drawing sheet's source, say. Copying into such a grid would first
// touch all of it to find where it differs; fresh memory is cheaper.
bool IsGridMostlyUntouched(CChart& chart)
{
    const long page = sysconf(_SC_PAGESIZE);
    const size_t bytes = (size_t)chart.GetWidth() * (size_t)chart.GetHeight() * sizeof(CCell);
    if (page <= 0 || bytes < (size_t)page * 64)
        return false;
    const uintptr_t from = (uintptr_t)chart.GetGridCells() & ~(uintptr_t)(page - 1);
    const uintptr_t to = (uintptr_t)chart.GetGridCells() + bytes;
    std::vector<unsigned char> resident((to - from + (size_t)page - 1) / (size_t)page);
    if (mincore((void*)from, to - from, resident.data()) != 0)
        return false;
    size_t touched = 0;
    for (unsigned char r : resident)
        touched += r & 1;
    return touched * 4 < resident.size();
}

} // namespace

void CPlacedChart::LoadPlacedPart(CStream* body)
{
    // Read back from an undo snapshot, the item's new source takes over the
    // grid memory of the old one.
    std::unique_ptr<CChart> spare(CChart::GetGridKeeper() ? m_source : nullptr);
    if (!spare)
        DeleteSource();
    m_source = nullptr;
    m_orientation = 0;
    m_scale = 1;
    ForEachChunk(body, [&](int tag, CStream* chunk) {
        if (tag == ITEM_TAG_CHART) {
            BOOL declaredOnly = FALSE;
            LoadChart(chunk, &declaredOnly);
            if (declaredOnly) {
                MakeSourceWithEmptyGrid();
            } else {
                auto copy = std::make_unique<CChart>();
                if (spare && !IsGridMostlyUntouched(*spare))
                    copy->SwapGrid(*spare);
                CChartGridKeeper* keeper = CChart::GetGridKeeper();
                if (keeper && copy->GetWidth() == GetWidth() && copy->GetHeight() == GetHeight() &&
                    keeper->CopyFilledCells(GetGridCells(), GetGridSerial(), copy->GetGridCells(),
                                            copy->GetGridSerial(), GridSize()))
                    CopyWithCellsInPlace(copy.get());
                else
                    CopyTo(copy.get());
                delete m_source;
                m_source = copy.release();
            }
        }
    });
}

BOOL CPlacedChart::SaveChartPartItem(CStream* stream, int tag)
{
    SavePlacedPart(stream, tag);
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL LoadPlacedChunks(CPlacedChart* item, CStream* stream, int tag)
{
    ForEachChunk(stream, [&](int read, CStream* chunk) {
        if (read == tag)
            item->LoadPlacedPart(chunk);
    });
    return TRUE;
}
