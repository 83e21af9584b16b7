// Logical palettes. The screen is true colour: palettes resolve
// palette-index colours of the context they are selected into, and
// changing entries (animation included) shows in what is drawn next.
#include <cstring>
#include <limits>

#include "platform/gdi/gdi.h"
#include "platform/gdi/internal/dc_data.h"

// The entries are copied, so the caller may free its LOGPALETTE once this returns.
HPALETTE CreatePalette(const LOGPALETTE* palette)
{
    // ResizePalette keeps to the same range, 1 to 1024 entries.
    if (!palette || palette->palNumEntries == 0 || palette->palNumEntries > 1024) return nullptr;
    auto p = std::make_unique<gdi::Palette>();
    p->version = palette->palVersion;
    p->entries.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
    return (HPALETTE)gdi::Register(std::move(p));
}

HPALETTE SelectPalette(HDC h, HPALETTE palette, BOOL)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    // Null also comes back when the context had no palette before, so a caller can't tell that
    // from failure by the result alone.
    if (!dc || !gdi::AsPalette(palette)) return nullptr;
    HPALETTE old = dc->state.palette;
    if (old == palette) return old;
    // The context holds one reference on its selected palette: taken here for the new one, given
    // back below for the old.
    gdi::Retain(palette);
    dc->state.palette = palette;
    if (old) gdi::Release(old);
    return old;
}

UINT RealizePalette(HDC h)
{
    // Nothing to map on a true-colour device.
    return gdi::LookupDc(h) ? 0 : GDI_ERROR;
}

UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries)
{
    gdi::Palette* p = gdi::AsPalette(palette);
    if (!p) return 0;
    // Without a buffer the answer is the total size, whatever start and count say.
    if (!entries) return (UINT)p->entries.size();
    if (start >= p->entries.size()) return 0;
    // With 16 entries, start 10 and count 20 give 6. The check on start keeps the unsigned
    // subtraction from wrapping.
    UINT n = std::min<UINT>(count, (UINT)p->entries.size() - start);
    std::memcpy(entries, p->entries.data() + start, n * sizeof(PALETTEENTRY));
    return n;
}

UINT SetPaletteEntries(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries)
{
    gdi::Palette* p = gdi::AsPalette(palette);
    if (!p || !entries || p->stock || start >= p->entries.size()) return 0;
    UINT n = std::min<UINT>(count, (UINT)p->entries.size() - start);
    std::memcpy(p->entries.data() + start, entries, n * sizeof(PALETTEENTRY));
    return n;
}

BOOL AnimatePalette(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries)
{
    // Only entries marked reserved may be animated.
    gdi::Palette* p = gdi::AsPalette(palette);
    if (!p || !entries || p->stock || start >= p->entries.size()) return FALSE;
    UINT n = std::min<UINT>(count, (UINT)p->entries.size() - start);
    for (UINT i = 0; i < n; ++i) {
        PALETTEENTRY& e = p->entries[start + i];
        // The stored flags decide and are kept, so an entry stays animatable; the caller's peFlags
        // are ignored. Skipped entries still give TRUE.
        if (e.peFlags & PC_RESERVED) e = PALETTEENTRY{entries[i].peRed, entries[i].peGreen, entries[i].peBlue, e.peFlags};
    }
    return TRUE;
}

BOOL ResizePalette(HPALETTE palette, UINT count)
{
    gdi::Palette* p = gdi::AsPalette(palette);
    if (!p || p->stock || count == 0 || count > 1024) return FALSE;
    // Added entries are black with no flags, so AnimatePalette passes over them until
    // SetPaletteEntries marks them reserved.
    p->entries.resize(count, PALETTEENTRY{0, 0, 0, 0});
    return TRUE;
}

UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF color)
{
    gdi::Palette* p = gdi::AsPalette(palette);
    if (!p || p->entries.empty()) return CLR_INVALID;
    UINT best = 0;
    long bestDist = std::numeric_limits<long>::max();
    for (UINT i = 0; i < p->entries.size(); ++i) {
        const PALETTEENTRY& e = p->entries[i];
        long dr = e.peRed - GetRValue(color), dg = e.peGreen - GetGValue(color), db = e.peBlue - GetBValue(color);
        long d = dr * dr + dg * dg + db * db;
        // Strictly less, so the lowest index wins a tie. For grey 128 against black and white,
        // 49152 loses to 48387 and white is chosen.
        if (d < bestDist) { bestDist = d; best = i; }
    }
    return best;
}

COLORREF GetNearestColor(HDC h, COLORREF color)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    if (!dc) return CLR_INVALID;
    return gdi::ColorRefOf(gdi::Resolve(*dc, color));
}

// The arguments are ignored and the caller's buffer stays unwritten.
UINT GetSystemPaletteEntries(HDC, UINT, UINT, PALETTEENTRY*)
{
    return 0;  // no system palette on a true-colour screen
}
