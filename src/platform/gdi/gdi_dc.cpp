// Device contexts: the handle table, memory contexts, object selection,
// saved states, attributes and device capabilities.
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "platform/gdi/cdc.h"
#include "platform/framework/application_runtime.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/printers.h"
#include "platform/gdi/internal/dc_data.h"

namespace gdi {
namespace {

// Hands out numeric handles for device contexts and turns them back into Dc objects, which carry
// the selected objects, clip, modes and colours. A new context gets its kind first, then
// InitState, then RegisterDc; UnregisterDc takes it out of the table, detaches its bitmap and
// drops its references. The current state and each saved copy own one reference to every object
// they name, and selection, SaveDC and RestoreDC keep those counts in step. Attribute getters and
// setters share two small templates that look the handle up and return a given failure value when
// it is unknown.
struct DcTable {
    std::unordered_map<uintptr_t, std::unique_ptr<Dc>> dcs;
    std::unordered_map<const Dc*, uintptr_t> ids;
    // Handles count up from here in steps of 4 (0x20000, 0x20004 and so on) and are not handed out
    // again after deletion, so a stale handle does not reach a newer context.
    uintptr_t next = 0x20000;
    uintptr_t lastId = 0;  // the context drawn on last
    Dc* last = nullptr;
};
DcTable& dcTable()
{
    // Allocated once and not freed, so no destructor runs at exit and code that runs during static
    // destruction can still look handles up.
    static DcTable* t = new DcTable;
    return *t;
}


// Selected objects are retained so that deleting one while selected is safe.
void RetainState(const DcState& s)
{
    for (HGDIOBJ h : {(HGDIOBJ)s.pen, (HGDIOBJ)s.brush, (HGDIOBJ)s.font, (HGDIOBJ)s.bitmap, (HGDIOBJ)s.palette})
        if (h) Retain(h);
}
// Must be paired with one RetainState on the same set of handles. Changing a handle in a state
// between the two calls means moving that one reference by hand, as SelectObject does.
void ReleaseState(const DcState& s)
{
    for (HGDIOBJ h : {(HGDIOBJ)s.pen, (HGDIOBJ)s.brush, (HGDIOBJ)s.font, (HGDIOBJ)s.bitmap, (HGDIOBJ)s.palette})
        if (h) Release(h);
}

// Points a memory context at the pixels of h, or at nothing when h is null. It finds the bitmap to
// detach through dc.state.bitmap and does not update that field, so callers run it while the old
// handle is still stored and write the new one afterwards. It leaves reference counts alone too.
void SetTargetBitmap(Dc& dc, HBITMAP h)
{
    if (dc.kind != DcKind::Memory) return;
    if (Bitmap* old = AsBitmap(dc.state.bitmap)) {
        // The back pointer is cleared just when it names this context, so a bitmap that now
        // belongs to another one keeps its owner.
        if (old->selectedInto == &dc) {
            old->selectedInto = nullptr;
            SyncDibSection(old, true);
        }
    }
    Bitmap* b = AsBitmap(h);
    // A borrowed pointer into the Bitmap object; the reference held by the state keeps it alive.
    dc.image = b ? &b->image : nullptr;
    dc.mono = b && b->monochrome();
    if (b) {
        b->selectedInto = &dc;
        SyncDibSection(b, false);
    }
}

}  // namespace

Dc::~Dc() = default;

QSize Dc::size() const
{
    // An attached bitmap decides the size. Without one, a printer answers with its page
    // resolution, and other kinds give an empty size.
    if (image) return image->size();
    if (kind == DcKind::Printer) return QSize(horzRes, vertRes);
    return QSize(0, 0);
}

QRegion Dc::visible() const
{
    QRegion r(deviceBounds());
    if (hasSystemRegion) r &= systemRegion;
    if (state.hasClip) r &= state.clip;
    return r;
}

// Caches the visible region as a list of rectangles, rebuilt when the clip id, target image or
// size differs from the last call. The returned reference shows the new contents after a rebuild,
// so callers should not hold it across clip or bitmap changes.
const std::vector<QRect>& Dc::visibleRects() const
{
    if (m_rectsClipId != state.clipId || m_rectsImage != image || m_rectsSize != size()) {
        QRegion vis = visible();
        m_rects.assign(vis.begin(), vis.end());
        m_rectsClipId = state.clipId;
        m_rectsImage = image;
        m_rectsSize = size();
    }
    return m_rects;
}

// Must follow a change to the clip in a state, or visibleRects keeps serving the old rectangles.
// The counter is shared by all contexts, so an id stands for one particular clip; when RestoreDC
// brings back an older state, its older id comes back with it and the cache notices.
void ClipChanged(DcState& state)
{
    static unsigned next = 0;
    state.clipId = ++next;
}

HDC RegisterDc(std::unique_ptr<Dc> dc)
{
    EnsurePlatformStarted();
    DcTable& t = dcTable();
    uintptr_t id = t.next;
    t.next += 4;
    // The reverse entry is made first because the move on the next line empties dc.
    t.ids[dc.get()] = id;
    t.dcs[id] = std::move(dc);
    return (HDC)id;
}

Dc* LookupDc(HDC dc)
{
    DcTable& t = dcTable();
    const uintptr_t id = (uintptr_t)dc;
    // Repeated calls on one context skip the hash lookup. The test for a nonzero id matters
    // because lastId is 0 while nothing is cached, and a null handle would otherwise match that.
    if (id == t.lastId && id) return t.last;
    auto it = t.dcs.find(id);
    if (it == t.dcs.end()) return nullptr;
    t.lastId = id;
    t.last = it->second.get();
    return t.last;
}

HDC HandleOfDc(const Dc* dc)
{
    DcTable& t = dcTable();
    auto it = t.ids.find(dc);
    return it == t.ids.end() ? nullptr : (HDC)it->second;
}

void UnregisterDc(HDC h)
{
    DcTable& t = dcTable();
    auto it = t.dcs.find((uintptr_t)h);
    if (it == t.dcs.end()) return;
    // Ownership moves to a local, so the object outlives its table entries and the cleanup below
    // can still use it. By the time onDelete runs, the handle no longer resolves.
    std::unique_ptr<Dc> dc = std::move(it->second);
    t.dcs.erase(it);
    // Without this the one-entry cache would keep returning a pointer to the destroyed context.
    if (t.lastId == (uintptr_t)h) t.lastId = 0, t.last = nullptr;
    t.ids.erase(dc.get());
    if (dc->onDelete) dc->onDelete();
    // Has to come before ReleaseState, which may drop the last reference to the bitmap being
    // detached.
    SetTargetBitmap(*dc, nullptr);
    ReleaseState(dc->state);
    for (const DcState& s : dc->saved) ReleaseState(s);
    if (dc->wrapper) dc->wrapper->m_hDC = nullptr;
}

// Gives the full colour, before any reduction to monochrome. A top byte of 1 marks a palette
// index: 0x01000005 takes entry 5 of the selected palette, or of the default one if none is
// selected. Other values use their low 24 bits as a colour.
QRgb ResolveTrue(const Dc& dc, COLORREF c)
{
    if ((c >> 24) == 0x01) {  // an index into the selected palette
        Palette* p = AsPalette(dc.state.palette ? (HGDIOBJ)dc.state.palette : GetStockObject(DEFAULT_PALETTE));
        unsigned i = c & 0xffffu;
        // An index past the end falls back to entry 0; with no palette or an empty one the result
        // is opaque black.
        if (!p || i >= p->entries.size()) i = 0;
        if (!p || p->entries.empty()) return 0xff000000u;
        const PALETTEENTRY& e = p->entries[i];
        return qRgb(e.peRed, e.peGreen, e.peBlue);
    }
    return RgbOf(c & 0xffffffu);
}

QRgb Resolve(const Dc& dc, COLORREF c)
{
    QRgb p = ResolveTrue(dc, c);
    return dc.monochrome() ? MonoOf(p) : p;
}

// Needs dc.kind set beforehand, since only memory contexts receive a bitmap. The handles are
// stored first and retained together at the end, giving the state its one reference to each.
void InitState(Dc& dc)
{
    dc.state.pen = (HPEN)GetStockObject(BLACK_PEN);
    dc.state.brush = (HBRUSH)GetStockObject(WHITE_BRUSH);
    dc.state.font = (HFONT)GetStockObject(SYSTEM_FONT);
    dc.state.palette = (HPALETTE)GetStockObject(DEFAULT_PALETTE);
    if (dc.kind == DcKind::Memory) {
        dc.state.bitmap = DefaultBitmap();
        SetTargetBitmap(dc, dc.state.bitmap);
    }
    RetainState(dc.state);
}

}  // namespace gdi

HDC CreateCompatibleDC(HDC other)
{
    auto dc = std::make_unique<gdi::Dc>();
    dc->kind = gdi::DcKind::Memory;
    if (gdi::Dc* ref = gdi::LookupDc(other)) {
        dc->dpiX = ref->dpiX;
        dc->dpiY = ref->dpiY;
        dc->technology = ref->technology == DT_RASPRINTER ? DT_RASPRINTER : DT_RASDISPLAY;
    }
    // The bitmap records the address of this Dc. Moving the unique_ptr into the table leaves the
    // object where it is, so that address stays valid.
    gdi::InitState(*dc);
    return gdi::RegisterDc(std::move(dc));
}

HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* init)
{
    // "DISPLAY" is the screen; any other device is a printer by its name.
    const char* name = driver ? driver : device;
    if (!name)
        return nullptr;
    if (strcasecmp(name, "DISPLAY") != 0)
        return device ? CreatePrinterContext(device, output, static_cast<const DEVMODE*>(init)) : nullptr;
    auto dc = std::make_unique<gdi::Dc>();
    dc->kind = gdi::DcKind::Info;
    gdi::InitState(*dc);
    return gdi::RegisterDc(std::move(dc));
}

HDC CreateIC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* init)
{
    return CreateDC(driver, device, output, init);
}

BOOL DeleteDC(HDC dc)
{
    if (!gdi::LookupDc(dc)) return FALSE;
    gdi::UnregisterDc(dc);
    return TRUE;
}

// Returns the previously selected handle, or null when the context or object is unknown or the
// bitmap cannot be selected. Regions differ: the result is the integer from SelectClipRgn cast to
// a handle.
HGDIOBJ SelectObject(HDC h, HGDIOBJ object)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    gdi::Object* o = gdi::Lookup(object);
    if (!dc || !o) return nullptr;
    gdi::DcState& s = dc->state;
    auto swap = [&](auto& slot) -> HGDIOBJ {
        HGDIOBJ old = slot;
        // Selecting the current object again changes no counts, as the state already owns its
        // reference.
        if (old == object) return old;
        gdi::Retain(object);
        slot = (std::remove_reference_t<decltype(slot)>)object;
        if (old) gdi::Release(old);
        return old;
    };
    switch (o->kind) {
    case gdi::Kind::Pen: return swap(s.pen);
    case gdi::Kind::Brush: return swap(s.brush);
    case gdi::Kind::Font: return swap(s.font);
    case gdi::Kind::Bitmap: {
        auto* b = static_cast<gdi::Bitmap*>(o);
        if (dc->kind != gdi::DcKind::Memory) return nullptr;
        if (b->selectedInto && b->selectedInto != dc) return nullptr;  // one context at a time
        HGDIOBJ old = s.bitmap;
        if (old == object) return old;
        // Runs before s.bitmap is overwritten, because the old bitmap is found through that field.
        gdi::SetTargetBitmap(*dc, (HBITMAP)object);
        gdi::Retain(object);
        s.bitmap = (HBITMAP)object;
        if (old) gdi::Release(old);
        return old;
    }
    case gdi::Kind::Region: {
        int kind = SelectClipRgn(h, (HRGN)object);
        return (HGDIOBJ)(intptr_t)kind;
    }
    case gdi::Kind::Palette: return nullptr;  // SelectPalette selects palettes
    }
    return nullptr;
}

HGDIOBJ GetCurrentObject(HDC h, UINT type)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    if (!dc) return nullptr;
    switch (type) {
    case OBJ_PEN: return dc->state.pen;
    case OBJ_BRUSH: return dc->state.brush;
    case OBJ_FONT: return dc->state.font;
    case OBJ_BITMAP: return dc->state.bitmap;
    case OBJ_PAL: return dc->state.palette;
    default: return nullptr;
    }
}

// Pushes a copy of the state with its own references and returns the new depth, so the first save
// yields 1 and 0 is free to mean failure.
int SaveDC(HDC h)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    if (!dc) return 0;
    gdi::RetainState(dc->state);
    dc->saved.push_back(dc->state);
    return (int)dc->saved.size();
}

BOOL RestoreDC(HDC h, int saved)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    if (!dc) return FALSE;
    int n = (int)dc->saved.size();
    // With three saved states, -1 gives index 2 and a positive 2 gives index 1. Zero becomes -1
    // and is refused below.
    int index = saved < 0 ? n + saved : saved - 1;  // -1: the newest
    if (index < 0 || index >= n) return FALSE;
    gdi::DcState restored = dc->saved[(size_t)index];
    HBITMAP oldBitmap = dc->state.bitmap;
    if (restored.bitmap != oldBitmap) gdi::SetTargetBitmap(*dc, restored.bitmap);
    // Objects present in both states survive this, since the saved copy still holds its own
    // references.
    gdi::ReleaseState(dc->state);
    dc->state = restored;  // its references move from the saved copy to the current state
    for (int i = index + 1; i < n; ++i) gdi::ReleaseState(dc->saved[(size_t)i]);
    // Drops the restored entry along with the newer ones. Restoring level 2 of 3 releases index 2,
    // hands over the references of index 1 and leaves one saved state.
    dc->saved.resize((size_t)index);
    return TRUE;
}

namespace {
QSize ScreenSize()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    // The fixed size stands in when Qt reports no primary screen.
    return screen ? screen->geometry().size() : QSize(1920, 1080);
}
}  // namespace

int GetDeviceCaps(HDC h, int index)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    if (!dc) return 0;
    const bool printer = dc->technology == DT_RASPRINTER;
    // Screen, window and memory contexts all answer for the screen.
    QSize sz = printer ? QSize(dc->horzRes, dc->vertRes) : ScreenSize();
    switch (index) {
    case DRIVERVERSION: return 0x400;
    case TECHNOLOGY: return dc->technology;
    case HORZRES: return sz.width();
    case VERTRES: return sz.height();
    // Pixels to millimetres, rounded to nearest: 1920 pixels at 96 dpi give 508.
    case HORZSIZE: return (int)(sz.width() * 25.4 / dc->dpiX + 0.5);
    case VERTSIZE: return (int)(sz.height() * 25.4 / dc->dpiY + 0.5);
    case LOGPIXELSX: return dc->dpiX;
    case LOGPIXELSY: return dc->dpiY;
    case BITSPIXEL: return dc->monochrome() ? 1 : dc->bitsPixel;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case NUMBRUSHES:
    case NUMPENS: return -1;
    case NUMFONTS: return 0;
    case ASPECTX:
    case ASPECTY: return 36;
    case ASPECTXY: return 51;
    case SIZEPALETTE:
    case NUMRESERVED: return 0;
    case COLORRES: return 24;
    case RASTERCAPS:
        return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
    case PHYSICALWIDTH: return printer ? dc->physicalWidth : 0;
    case PHYSICALHEIGHT: return printer ? dc->physicalHeight : 0;
    case PHYSICALOFFSETX: return printer ? dc->offsetX : 0;
    case PHYSICALOFFSETY: return printer ? dc->offsetY : 0;
    default: return 0;
    }
}

// --- Attributes ---------------------------------------------------------------

namespace {
// T is deduced from both fail and value, so the two must have the same type; that is why callers
// cast constants such as CLR_INVALID.
template <class T, class F> T Swap(HDC h, T fail, F member, T value)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    if (!dc) return fail;
    T old = dc->state.*member;
    dc->state.*member = value;
    return old;
}
template <class T, class F> T Get(HDC h, T fail, F member)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    return dc ? dc->state.*member : fail;
}
}  // namespace

COLORREF SetTextColor(HDC h, COLORREF c) { return Swap(h, (COLORREF)CLR_INVALID, &gdi::DcState::textColor, c); }
COLORREF GetTextColor(HDC h) { return Get(h, (COLORREF)CLR_INVALID, &gdi::DcState::textColor); }
COLORREF SetBkColor(HDC h, COLORREF c) { return Swap(h, (COLORREF)CLR_INVALID, &gdi::DcState::bkColor, c); }
COLORREF GetBkColor(HDC h) { return Get(h, (COLORREF)CLR_INVALID, &gdi::DcState::bkColor); }
int SetBkMode(HDC h, int mode)
{
    // Rejected modes leave the state untouched. Zero is not a valid mode here or in the setters
    // below, so it serves as the failure value for a bad mode and a bad handle alike.
    if (mode != OPAQUE && mode != TRANSPARENT) return 0;
    return Swap(h, 0, &gdi::DcState::bkMode, mode);
}
int GetBkMode(HDC h) { return Get(h, 0, &gdi::DcState::bkMode); }
int SetROP2(HDC h, int mode)
{
    if (mode < R2_BLACK || mode > R2_WHITE) return 0;
    return Swap(h, 0, &gdi::DcState::rop2, mode);
}
int GetROP2(HDC h) { return Get(h, 0, &gdi::DcState::rop2); }
int SetPolyFillMode(HDC h, int mode)
{
    if (mode != ALTERNATE && mode != WINDING) return 0;
    return Swap(h, 0, &gdi::DcState::polyFillMode, mode);
}
int GetPolyFillMode(HDC h) { return Get(h, 0, &gdi::DcState::polyFillMode); }
int SetStretchBltMode(HDC h, int mode)
{
    if (mode < BLACKONWHITE || mode > HALFTONE) return 0;
    return Swap(h, 0, &gdi::DcState::stretchMode, mode);
}
int GetStretchBltMode(HDC h) { return Get(h, 0, &gdi::DcState::stretchMode); }
UINT SetTextAlign(HDC h, UINT align) { return Swap(h, (UINT)GDI_ERROR, &gdi::DcState::textAlign, align); }
UINT GetTextAlign(HDC h) { return Get(h, (UINT)GDI_ERROR, &gdi::DcState::textAlign); }
// The failure value is the most negative int, because zero and small negative spacings are
// ordinary results.
int SetTextCharacterExtra(HDC h, int extra) { return Swap(h, (int)0x80000000, &gdi::DcState::charExtra, extra); }
COLORREF SetDCPenColor(HDC h, COLORREF c) { return Swap(h, (COLORREF)CLR_INVALID, &gdi::DcState::dcPenColor, c); }
COLORREF SetDCBrushColor(HDC h, COLORREF c) { return Swap(h, (COLORREF)CLR_INVALID, &gdi::DcState::dcBrushColor, c); }

BOOL SetBrushOrgEx(HDC h, int x, int y, POINT* previous)
{
    return gdi::MoveDcPoint(h, &gdi::DcState::brushOrg, x, y, false, previous);
}

BOOL GetBrushOrgEx(HDC h, POINT* origin)
{
    return gdi::ReadDcState(h, &gdi::DcState::brushOrg, origin);
}
