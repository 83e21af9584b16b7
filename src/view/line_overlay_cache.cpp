#include "view/line_overlay_cache.h"

#include "chart/chart_item.h"
#include "chart/layer_state.h"
#include "document/tavel_doc.h"
#include "lines/line_list.h"

#include <algorithm>
#include <bit>
#include <map>
#include <memory>
#include <utility>

namespace {

// Cells a side of one tile: small enough that a zoomed-in paint reads few
// lines it does not draw, large enough that a design has few tiles. Lines
// spread far apart make the tiles larger rather than more.
constexpr int kLineTileCells = 16;
constexpr long long kMostLineTiles = 1 << 16;
// A line over more tiles than this is kept apart rather than in each.
constexpr int kLineTilesSpanned = 4;

std::map<const CTavelView*, std::unique_ptr<CLineOverlayCache>>& ViewLineOverlays()
{
    static std::map<const CTavelView*, std::unique_ptr<CLineOverlayCache>> overlays;
    return overlays;
}

} // namespace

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
        key.push_back(chart->GetLines()->GetChangeCount());
        key.push_back(chart->GetParkedLines()->GetChangeCount());
    };
    addLists(document);
    const CLayerState& layers = document->GetLayerState();
    std::uint64_t fixedShown = 0;
    for (int layer = 0; layer < 32; ++layer) {
        fixedShown |= (std::uint64_t)(layers.IsLayerFixed(layer) ? 1 : 0) << layer;
        fixedShown |= (std::uint64_t)(layers.IsLayerVisible(layer) ? 1 : 0) << (32 + layer);
    }
    key.push_back(fixedShown);
    for (int i = 0, n = document->GetObjectCount(); i < n; ++i) {
        addLists(document->GetObject(i));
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
    if (m_valid && BuildKey(document) == m_key)
        return false;
    CLayerState* layers = &document->GetLayerState();
    document->ParkFixedLayerLines(layers, TRUE);
    Build(document);
    document->ParkFixedLayerLines(layers, FALSE);
    // Bringing the lines back and parking them again counts as changes of
    // the lists, though they hold what they held: the key is taken as the
    // walk leaves them, so that the next paint finds nothing changed.
    m_key = BuildKey(document);
    m_valid = true;
    return true;
}

void CLineOverlayCache::Clear()
{
    m_valid = false;
    m_key.clear();
    m_lines.clear();
    m_bounds.clear();
    m_tileStart.clear();
    m_tileLines.clear();
    m_wideLines.clear();
    m_tileColumns = m_tileRows = 0;
}

void CLineOverlayCache::Build(CTavelDoc* document)
{
    int count = document->GetLineCount();
    m_lines.clear();
    m_bounds.clear();
    m_lines.reserve((size_t)count);
    m_bounds.reserve((size_t)count);
    // One walk: the composite chart finds a line by its number from the
    // start of its items, which costs per line.
    CLineSegment line;
    const CLineList* own = document->GetLines();
    for (int i = 0; i < own->GetCount(); ++i) {
        own->GetAt(line, i);
        m_lines.push_back(line);
    }
    for (int item = 0, n = document->GetObjectCount(); item < n; ++item) {
        const CLineList* lines = document->GetObject(item)->GetLines();
        int dx = document->GetObjectX(item), dy = document->GetObjectY(item);
        for (int i = 0; i < lines->GetCount(); ++i) {
            lines->GetAt(line, i);
            line.Offset(dx, dy);
            m_lines.push_back(line);
        }
    }
    int left = 0, top = 0, right = 0, bottom = 0;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        CShortPoint a = m_lines[i].GetStartCell(), b = m_lines[i].GetEndCell();
        Bounds box{std::min<int>(a.x, b.x), std::min<int>(a.y, b.y), std::max<int>(a.x, b.x),
                   std::max<int>(a.y, b.y)};
        m_bounds.push_back(box);
        if (i == 0) {
            left = box.left, top = box.top, right = box.right, bottom = box.bottom;
        } else {
            left = std::min(left, box.left), top = std::min(top, box.top);
            right = std::max(right, box.right), bottom = std::max(bottom, box.bottom);
        }
    }
    m_originColumn = left;
    m_originRow = top;
    m_tileCells = kLineTileCells;
    while ((long long)((right - left) / m_tileCells + 1) * ((bottom - top) / m_tileCells + 1) > kMostLineTiles)
        m_tileCells *= 2;
    m_tileColumns = m_lines.empty() ? 0 : TileOf(right, left) + 1;
    m_tileRows = m_lines.empty() ? 0 : TileOf(bottom, top) + 1;
    m_wideLines.clear();
    m_tileStart.assign((size_t)m_tileColumns * m_tileRows + 1, 0);
    // Counted first, then filled, so that the tiles share one array.
    auto eachTile = [&](const Bounds& box, auto&& visit) {
        for (int row = TileOf(box.top, top); row <= TileOf(box.bottom, top); ++row)
            for (int column = TileOf(box.left, left); column <= TileOf(box.right, left); ++column)
                visit(TileIndex(column, row));
    };
    auto isWide = [&](const Bounds& box) {
        int columns = TileOf(box.right, left) - TileOf(box.left, left) + 1;
        int rows = TileOf(box.bottom, top) - TileOf(box.top, top) + 1;
        return (long long)columns * rows > kLineTilesSpanned;
    };
    for (const Bounds& box : m_bounds)
        if (!isWide(box))
            eachTile(box, [&](int tile) { ++m_tileStart[(size_t)tile + 1]; });
    for (size_t t = 1; t < m_tileStart.size(); ++t)
        m_tileStart[t] += m_tileStart[t - 1];
    m_tileLines.assign((size_t)m_tileStart.back(), 0);
    std::vector<int> fill(m_tileStart.begin(), m_tileStart.end() - 1);
    for (size_t i = 0; i < m_bounds.size(); ++i) {
        if (isWide(m_bounds[i]))
            m_wideLines.push_back((int)i);
        else
            eachTile(m_bounds[i], [&](int tile) { m_tileLines[(size_t)fill[(size_t)tile]++] = (int)i; });
    }
}

void CLineOverlayCache::Collect(int left, int top, int right, int bottom, CLineList& out) const
{
    if (m_lines.empty() || right < left || bottom < top)
        return;
    // Lines in several tiles are met once in each: each found line is
    // marked, and the marks are read in the design's order, which decides
    // how runs join when they are drawn.
    m_found.resize((m_lines.size() + 63) / 64);
    size_t firstWord = m_found.size(), lastWord = 0;
    auto take = [&](int i) {
        const Bounds& box = m_bounds[(size_t)i];
        if (box.right < left || box.left > right || box.bottom < top || box.top > bottom)
            return;
        size_t word = (size_t)i / 64;
        m_found[word] |= std::uint64_t(1) << (i % 64);
        firstWord = std::min(firstWord, word);
        lastWord = std::max(lastWord, word);
    };
    int firstColumn = std::max(0, TileOf(std::max(left, m_originColumn), m_originColumn));
    int lastColumn = std::min(m_tileColumns - 1, TileOf(std::max(right, m_originColumn), m_originColumn));
    int firstRow = std::max(0, TileOf(std::max(top, m_originRow), m_originRow));
    int lastRow = std::min(m_tileRows - 1, TileOf(std::max(bottom, m_originRow), m_originRow));
    if (right >= m_originColumn && bottom >= m_originRow)
        for (int row = firstRow; row <= lastRow; ++row)
            for (int column = firstColumn; column <= lastColumn; ++column) {
                int tile = TileIndex(column, row);
                for (int k = m_tileStart[(size_t)tile]; k < m_tileStart[(size_t)tile + 1]; ++k)
                    take(m_tileLines[(size_t)k]);
            }
    for (int i : m_wideLines)
        take(i);
    for (size_t word = firstWord; word <= lastWord && word < m_found.size(); ++word)
        for (std::uint64_t bits = std::exchange(m_found[word], 0); bits; bits &= bits - 1)
            out.Add(m_lines[word * 64 + (size_t)std::countr_zero(bits)]);
}
