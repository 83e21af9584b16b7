/*
 * Keeps, for a view, a copy of the document's shown lines with an index of their cell boxes.
 * Refresh compares a key of change counts, layer states and item positions with the one from the
 * last build and collects the lines again when it differs. Collect reads that stored copy, so
 * Refresh has to come first in a paint.
 */
#include "view/line_overlay_cache.h"

#include "chart/chart_item.h"
#include "chart/layer_state.h"
#include "document/tavel_doc.h"
#include "lines/line_list.h"
#include "lines/shown_lines.h"

#include <map>
#include <memory>
#include <utility>

namespace {

std::map<const CTavelView*, std::unique_ptr<CLineOverlayCache>>& ViewLineOverlays()
{
    static std::map<const CTavelView*, std::unique_ptr<CLineOverlayCache>> overlays;
    return overlays;
}

} // namespace

// The reference stays good while other views are added or dropped, until this view is forgotten.
CLineOverlayCache& GetViewLineOverlay(const CTavelView* view)
{
    std::unique_ptr<CLineOverlayCache>& cache = ViewLineOverlays()[view];
    if (!cache)
        cache = std::make_unique<CLineOverlayCache>();
    return *cache;
}

void ForgetViewLineOverlay(const CTavelView* view)
{
    ViewLineOverlays().erase(view);
}

std::vector<std::uint64_t> CLineOverlayCache::BuildKey(CTavelDoc* document) const
{
    std::vector<std::uint64_t> key;
    auto addLists = [&](CChart* chart) {
        key.push_back(chart->GetOwnLines()->GetChangeCount());
        key.push_back(chart->GetParkedLines()->GetChangeCount());
    };
    addLists(document);
    const CLayerState& layers = document->GetLayerState();
    std::uint64_t fixedShown = 0;
    for (int layer = 0; layer < 32; ++layer) {
        // Bits 0 to 31 tell which layers are fixed, bits 32 to 63 which are visible: layer 3,
        // fixed and visible, sets bits 3 and 35.
        fixedShown |= (std::uint64_t)(layers.IsLayerFixed(layer) ? 1 : 0) << layer;
        fixedShown |= (std::uint64_t)(layers.IsLayerVisible(layer) ? 1 : 0) << (32 + layer);
    }
    key.push_back(fixedShown);
    for (int i = 0, n = document->GetObjectCount(); i < n; ++i) {
        addLists(document->GetObject(i));
        // The casts to 32 bits keep a negative y from spreading its sign over the x half.
        key.push_back(((std::uint64_t)(std::uint32_t)document->GetObjectX(i) << 32) |
                      (std::uint32_t)document->GetObjectY(i));
    }
    return key;
}

bool CLineOverlayCache::Refresh(CTavelDoc* document)
{
    if (!document) {
        Clear();
        return false;
    }
    std::vector<std::uint64_t> key = BuildKey(document);
    if (m_valid && key == m_key)
        return false;
    Build(document);
    m_key = std::move(key);
    m_valid = true;
    return true;
}

void CLineOverlayCache::Clear()
{
    m_valid = false;
    m_key.clear();
    m_lines.clear();
    m_index.Clear();
}

void CLineOverlayCache::Build(CTavelDoc* document)
{
    m_lines.clear();
    CollectShownLines(*document, document->GetLayerState(), m_lines);
    // Boxes are added in the order of m_lines, so a number found in the index is also the line's
    // place there; Collect relies on this.
    std::vector<CCellBoxIndex::Box>& boxes = m_index.StartBuild();
    for (const CLineSegment& line : m_lines) {
        CShortPoint a = line.GetStartCell(), b = line.GetEndCell();
        boxes.push_back({a.x, a.y, b.x, b.y});
    }
    m_index.Build();
}

void CLineOverlayCache::Collect(int left, int top, int right, int bottom, CLineList& out) const
{
    // m_found is a shared work list kept to save allocations, so two calls on one cache must not
    // overlap, although the method is const.
    m_found.clear();
    m_index.Collect(left, top, right, bottom, m_found);
    for (int i : m_found)
        out.Add(m_lines[(size_t)i]);
}
