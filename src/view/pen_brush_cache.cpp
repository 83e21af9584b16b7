#include "view/pen_brush_cache.h"

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"
#include "view/drawing_layer.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace {

struct PenEntry {
    int style;
    int width;
    COLORREF colour;
    HPEN pen;
    CPen* wrapper;
};

struct BrushEntry {
    COLORREF colour;
    HBRUSH brush;
    CBrush* wrapper;
};

PenEntry g_pens[PEN_BRUSH_CACHE_SIZE];
// Colour in the low 32 bits, width above. Made on first use and never
// destroyed: the application object frees the caches from its destructor,
// which the exit handlers may run after the other statics are gone.
std::unordered_map<std::uint64_t, HPEN>& LayerPens()
{
    static auto* pens = new std::unordered_map<std::uint64_t, HPEN>;
    return *pens;
}
int g_penCount = 0;
BrushEntry g_brushes[PEN_BRUSH_CACHE_SIZE];
int g_brushCount = 0;

// Makes room for one more entry by deleting the oldest (first in, first
// out) that is neither the current object of the drawing layer's context
// nor the layer's own pen or brush: a painter may still hold a cached pen
// or brush selected there, the layer keeps its own selected from one
// primitive to the next, and an object is never deleted while selected.
template <typename Entry, typename Handle>
void EvictOldest(Entry* entries, int& count, Handle Entry::*handle, UINT objectType)
{
    if (count < PEN_BRUSH_CACHE_SIZE)
        return;
    HDC dc = GetDrawingDC();
    HGDIOBJ selected = dc ? GetCurrentObject(dc, objectType) : nullptr;
    int victim = 0;
    while (victim < count - 1 && (entries[victim].*handle == selected || IsLayerObject(entries[victim].*handle)))
        ++victim;
    DeleteObject(entries[victim].*handle);
    for (int i = victim + 1; i < count; ++i)
        entries[i - 1] = entries[i];
    --count;
}

} // namespace

int FindOrCreatePen(int style, int width, COLORREF colour)
{
    for (int i = 0; i < g_penCount; ++i)
        if (g_pens[i].colour == colour && g_pens[i].style == style && g_pens[i].width == width)
            return i;
    EvictOldest(g_pens, g_penCount, &PenEntry::pen, OBJ_PEN);
    g_pens[g_penCount] = {style, width, colour, CreatePen(style, width, colour), nullptr};
    return g_penCount++;
}

HPEN GetLayerPenHandle(COLORREF colour, int width)
{
    auto& pens = LayerPens();
    const std::uint64_t key = (std::uint64_t)(std::uint32_t)width << 32 | colour;
    if (auto found = pens.find(key); found != pens.end())
        return found->second;
    if (pens.size() >= (size_t)LAYER_PEN_LIMIT) {
        HDC dc = GetDrawingDC();
        HGDIOBJ selected = dc ? GetCurrentObject(dc, OBJ_PEN) : nullptr;
        std::erase_if(pens, [selected](const auto& entry) {
            if (entry.second == selected || IsLayerObject(entry.second))
                return false;
            DeleteObject(entry.second);
            return true;
        });
    }
    HPEN pen = CreatePen(PS_SOLID, width, colour);
    pens.emplace(key, pen);
    return pen;
}

int GetLayerPenCount()
{
    return (int)LayerPens().size();
}

HPEN GetCachedPenHandle(int style, int width, COLORREF colour)
{
    return g_pens[FindOrCreatePen(style, width, colour)].pen;
}

CPen* GetCachedPen(int style, int width, COLORREF colour)
{
    PenEntry& entry = g_pens[FindOrCreatePen(style, width, colour)];
    if (!entry.wrapper)
        entry.wrapper = CPen::FromHandle(entry.pen);
    return entry.wrapper;
}

void ForgetPenWrappers()
{
    for (int i = 0; i < g_penCount; ++i)
        g_pens[i].wrapper = nullptr;
}

void FreePenCache()
{
    for (int i = 0; i < g_penCount; ++i)
        DeleteObject(g_pens[i].pen);
    g_penCount = 0;
    for (const auto& entry : LayerPens())
        DeleteObject(entry.second);
    LayerPens().clear();
}

int GetPenCacheCount()
{
    return g_penCount;
}

int FindOrCreateBrush(COLORREF colour)
{
    for (int i = 0; i < g_brushCount; ++i)
        if (g_brushes[i].colour == colour)
            return i;
    EvictOldest(g_brushes, g_brushCount, &BrushEntry::brush, OBJ_BRUSH);
    g_brushes[g_brushCount] = {colour, CreateSolidBrush(colour), nullptr};
    return g_brushCount++;
}

HBRUSH GetCachedBrushHandle(COLORREF colour)
{
    return g_brushes[FindOrCreateBrush(colour)].brush;
}

CBrush* GetCachedBrush(COLORREF colour)
{
    BrushEntry& entry = g_brushes[FindOrCreateBrush(colour)];
    if (!entry.wrapper)
        entry.wrapper = CBrush::FromHandle(entry.brush);
    return entry.wrapper;
}

void ForgetBrushWrappers()
{
    for (int i = 0; i < g_brushCount; ++i)
        g_brushes[i].wrapper = nullptr;
}

void FreeBrushCache()
{
    for (int i = 0; i < g_brushCount; ++i)
        DeleteObject(g_brushes[i].brush);
    g_brushCount = 0;
}

int GetBrushCacheCount()
{
    return g_brushCount;
}
