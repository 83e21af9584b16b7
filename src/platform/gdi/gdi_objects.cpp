// The handle table of drawing objects, their creation, stock objects,
// DeleteObject and GetObject.
#include <QImage>

#include <cstring>
#include <unordered_map>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/internal/gdi_data.h"

namespace gdi {
namespace {

// Handles are serial numbers that are never reused, so that a stale
// handle can never reach a newer object.
struct Table {
    // The table owns the objects. Other code holds handles or borrowed pointers, and taking an
    // entry out is what destroys an object.
    std::unordered_map<uintptr_t, std::unique_ptr<Object>> objects;
    // Zero is never given out. Register advances this by 4, so the two low bits of a handle are
    // always clear.
    uintptr_t next = 0x10000;
    // Recent lookups by the low bits of the handle: drawing asks for the
    // same pens and brushes over and over, a design's lines one pen in
    // each of its colours (forty and more).
    struct Recent {
        // Zero marks an empty slot.
        uintptr_t id = 0;
        // Borrowed from the map, so Erase has to clear the slot before the object dies.
        Object* object = nullptr;
    } recent[256];
    // The shift drops the two bits that are always clear, so 256 handles in a row fill 256
    // different slots. 0x10000 and 0x10004 go to slots 0 and 1, and 0x10400 falls on slot 0 again
    // and displaces the first.
    Recent& slot(uintptr_t id) { return recent[(id >> 2) & 255]; }
};
Table& table()
{
    static Table* t = new Table;  // outlives every static wrapper
    return *t;
}

// Removes the object without asking whether it is stock or still selected. DeleteObject and
// Release settle that before they call.
void Erase(HGDIOBJ h)
{
    Table& t = table();
    auto it = t.objects.find((uintptr_t)h);
    if (it == t.objects.end()) return;
    // Kept alive until the function returns, so that the destructor runs when neither the map nor
    // the cache can find the object any more.
    std::unique_ptr<Object> doomed = std::move(it->second);
    t.objects.erase(it);
    // The slot may by now hold another handle with the same low bits, and that one is left alone.
    if (t.slot((uintptr_t)h).id == (uintptr_t)h) t.slot((uintptr_t)h) = {};
}

}  // namespace

Object::~Object()
{
    // An attached wrapper outlives its object here with a null handle instead of a stale one.
    if (wrapper) wrapper->m_hObject = nullptr;
}

Bitmap::~Bitmap() = default;

// Takes over the object and gives it the next serial number. The caller keeps only the handle, or
// finds the object again through Lookup.
HGDIOBJ Register(std::unique_ptr<Object> object)
{
    Table& t = table();
    uintptr_t id = t.next;
    t.next += 4;
    // Has to come before the move into the map, which leaves this pointer empty.
    object->handle = id;
    t.objects.emplace(id, std::move(object));
    return (HGDIOBJ)id;
}

// Finds the object by way of the recent slots first, then the map. A null, stale or foreign handle
// gives null, so callers test the result instead of the handle. The pointer holds only until the
// object is erased.
Object* Lookup(HGDIOBJ handle)
{
    Table& t = table();
    const uintptr_t id = (uintptr_t)handle;
    Table::Recent& r = t.slot(id);
    // A null handle would match an empty slot's id, so it goes on to the map, which has no such
    // key.
    if (r.id == id && id) return r.object;
    auto it = t.objects.find(id);
    if (it == t.objects.end()) return nullptr;
    // Only handles that were found are kept. A miss leaves the slot's earlier entry in place.
    r = {id, it->second.get()};
    return r.object;
}

HGDIOBJ HandleOf(const Object* object)
{
    return object ? (HGDIOBJ)object->handle : nullptr;
}

// Counts one more selection of the object, which makes DeleteObject put off its removal. Each call
// needs a matching Release, or a deleted object stays in the table.
void Retain(HGDIOBJ handle)
{
    if (Object* o = Lookup(handle)) ++o->selections;
}

void Release(HGDIOBJ handle)
{
    Object* o = Lookup(handle);
    // A Release too many is ignored, so the count never falls below zero.
    if (!o || o->selections <= 0) return;
    // An object selected twice and then deleted goes from 2 to 1 and stays, then from 1 to 0 and
    // is erased. Without a pending delete it stays at 0, ready to be selected again.
    if (--o->selections == 0 && o->deletePending) Erase(handle);
}

HBITMAP DefaultBitmap()
{
    // Made on the first call, and the same handle is returned from then on. As a stock object it
    // survives DeleteObject.
    static HBITMAP h = [] {
        auto b = std::make_unique<Bitmap>();
        b->image = QImage(1, 1, QImage::Format_RGB32);
        b->image.fill(0xffffffffu);
        // The depth is what GetObject reports. The pixel itself is stored 32 bits wide.
        b->bitsPerPixel = 1;
        b->stock = true;
        return (HBITMAP)Register(std::move(b));
    }();
    return h;
}

}  // namespace gdi

HPEN CreatePen(int style, int width, COLORREF color)
{
    auto p = std::make_unique<gdi::Pen>();
    p->style = (UINT)style;
    // A negative width becomes 0, which PenOf draws one pixel wide under any mapping.
    p->width = width < 0 ? 0 : width;
    p->color = color;
    return (HPEN)gdi::Register(std::move(p));
}

HPEN CreatePenIndirect(const LOGPEN* pen)
{
    if (!pen) return nullptr;
    // Only the x part of the width counts.
    return CreatePen((int)pen->lopnStyle, pen->lopnWidth.x, pen->lopnColor);
}

HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount, const DWORD* styles)
{
    if (!brush) return nullptr;
    auto p = std::make_unique<gdi::Pen>();
    p->style = style;
    // The cap of 1048576 keeps the conversion to int positive. A width of 0x80000000 would
    // otherwise turn negative.
    p->width = (int)std::min<DWORD>(width, 1u << 20);
    p->color = brush->lbStyle == BS_NULL ? 0 : brush->lbColor;
    // A hollow brush makes a null pen. Only the base style is replaced; the cap, join and type
    // bits stay.
    if (brush->lbStyle == BS_NULL) p->style = (p->style & ~PS_STYLE_MASK) | PS_NULL;
    // Between 1 and 16 lengths are taken. With any other count the pen is still made, but without
    // dashes of its own.
    if (styles && styleCount > 0 && styleCount <= 16) p->userDashes.assign(styles, styles + styleCount);
    return (HPEN)gdi::Register(std::move(p));
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    auto b = std::make_unique<gdi::Brush>();
    b->color = color;
    return (HBRUSH)gdi::Register(std::move(b));
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color)
{
    // BrushPaint uses the number as an index into its six hatch masks, so nothing outside them may
    // get into a brush.
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return nullptr;
    auto b = std::make_unique<gdi::Brush>();
    b->style = BS_HATCHED;
    b->hatch = hatch;
    b->color = color;
    return (HBRUSH)gdi::Register(std::move(b));
}

HBRUSH CreatePatternBrush(HBITMAP bitmap)
{
    gdi::Bitmap* bm = gdi::AsBitmap(bitmap);
    if (!bm || bm->image.isNull()) return nullptr;
    auto b = std::make_unique<gdi::Brush>();
    b->style = BS_PATTERN;
    // A copy of its own, so the bitmap can be drawn on or deleted afterwards without changing the
    // brush.
    b->pattern = bm->image.copy();
    // Tells BrushPaint to replace black and white by the context's text and background colours.
    b->monoPattern = bm->monochrome();
    return (HBRUSH)gdi::Register(std::move(b));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush)
{
    if (!brush) return nullptr;
    switch (brush->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(brush->lbColor);
    case BS_HATCHED: return CreateHatchBrush((int)brush->lbHatch, brush->lbColor);
    // For this style lbHatch carries a bitmap handle, for a hatched brush the number of the hatch.
    case BS_PATTERN: return CreatePatternBrush((HBITMAP)brush->lbHatch);
    case BS_NULL: {
        auto b = std::make_unique<gdi::Brush>();
        b->style = BS_NULL;
        return (HBRUSH)gdi::Register(std::move(b));
    }
    default: return nullptr;
    }
}

HFONT CreateFontIndirect(const LOGFONT* font)
{
    if (!font) return nullptr;
    auto f = std::make_unique<gdi::Font>();
    f->log = *font;
    // The caller's array may be filled to its last byte, so the name is ended here.
    f->log.lfFaceName[LF_FACESIZE - 1] = 0;
    return (HFONT)gdi::Register(std::move(f));
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                 DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                 DWORD quality, DWORD pitchAndFamily, LPCSTR faceName)
{
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = (BYTE)italic;
    lf.lfUnderline = (BYTE)underline;
    lf.lfStrikeOut = (BYTE)strikeOut;
    lf.lfCharSet = (BYTE)charSet;
    lf.lfOutPrecision = (BYTE)outPrecision;
    lf.lfClipPrecision = (BYTE)clipPrecision;
    lf.lfQuality = (BYTE)quality;
    lf.lfPitchAndFamily = (BYTE)pitchAndFamily;
    // At most LF_FACESIZE - 1 bytes are copied into the zeroed structure, so a long name is cut
    // and still ends in zero. A null name leaves it empty.
    if (faceName) std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

namespace {

HGDIOBJ MakeStock(int which)
{
    HGDIOBJ h = nullptr;
    auto font = [](int height, int weight, const char* face, BYTE pitch) {
        LOGFONT lf{};
        lf.lfHeight = height;
        lf.lfWeight = weight;
        lf.lfPitchAndFamily = pitch;
        std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
        return (HGDIOBJ)CreateFontIndirect(&lf);
    };
    switch (which) {
    case WHITE_BRUSH: h = CreateSolidBrush(RGB(255, 255, 255)); break;
    case LTGRAY_BRUSH: h = CreateSolidBrush(RGB(192, 192, 192)); break;
    case GRAY_BRUSH: h = CreateSolidBrush(RGB(128, 128, 128)); break;
    case DKGRAY_BRUSH: h = CreateSolidBrush(RGB(64, 64, 64)); break;
    case BLACK_BRUSH: h = CreateSolidBrush(RGB(0, 0, 0)); break;
    case NULL_BRUSH: {
        LOGBRUSH lb{BS_NULL, 0, 0};
        h = CreateBrushIndirect(&lb);
        break;
    }
    case WHITE_PEN: h = CreatePen(PS_SOLID, 0, RGB(255, 255, 255)); break;
    case BLACK_PEN: h = CreatePen(PS_SOLID, 0, RGB(0, 0, 0)); break;
    case NULL_PEN: h = CreatePen(PS_NULL, 0, 0); break;
    // An object apart from WHITE_BRUSH: BrushPaint knows it by its handle and takes the context's
    // brush colour in place of this white.
    case DC_BRUSH: h = CreateSolidBrush(RGB(255, 255, 255)); break;
    // Known by its handle as well, in PenOf, which uses the context's pen colour.
    case DC_PEN: h = CreatePen(PS_SOLID, 0, RGB(0, 0, 0)); break;
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT: h = font(16, FW_NORMAL, "Courier New", FIXED_PITCH | FF_MODERN); break;
    case SYSTEM_FONT: h = font(16, FW_BOLD, "System", VARIABLE_PITCH | FF_SWISS); break;
    case DEVICE_DEFAULT_FONT:
    case ANSI_VAR_FONT: h = font(-11, FW_NORMAL, "MS Sans Serif", VARIABLE_PITCH | FF_SWISS); break;
    case DEFAULT_GUI_FONT: h = font(-11, FW_NORMAL, "MS Shell Dlg", VARIABLE_PITCH | FF_SWISS); break;
    case DEFAULT_PALETTE: {
        // The twenty static colours of a palette screen.
        static const BYTE colours[20][3] = {
            {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
            {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
            {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
            {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
        auto p = std::make_unique<gdi::Palette>();
        for (auto& c : colours) p->entries.push_back({c[0], c[1], c[2], 0});
        h = gdi::Register(std::move(p));
        break;
    }
    default: return nullptr;
    }
    // Set once for whichever object was made above. From here on DeleteObject reports success and
    // leaves it alone.
    if (gdi::Object* o = gdi::Lookup(h)) o->stock = true;
    return h;
}

}  // namespace

HGDIOBJ GetStockObject(int which)
{
    // Filled on demand. An index keeps its handle for good, which the comparisons with DC_PEN and
    // DC_BRUSH rely on.
    static HGDIOBJ stock[DC_PEN + 1] = {};
    if (which < 0 || which > DC_PEN) return nullptr;
    if (!stock[which]) stock[which] = MakeStock(which);  // stock objects are never deleted
    return stock[which];
}

// Fails only for an unknown handle. An object that is still selected keeps its handle working
// until the last Release.
BOOL DeleteObject(HGDIOBJ object)
{
    gdi::Object* o = gdi::Lookup(object);
    if (!o) return FALSE;
    if (o->stock) return TRUE;
    if (o->selections > 0) {
        // Still selected: it goes when the last context lets go of it.
        o->deletePending = true;
        return TRUE;
    }
    gdi::Erase(object);
    return TRUE;
}

DWORD GetObjectType(HGDIOBJ object)
{
    gdi::Object* o = gdi::Lookup(object);
    // The Kind values are handed out as they are, so renumbering them changes what callers see.
    return o ? (DWORD)o->kind : 0;
}

int GetObject(HGDIOBJ object, int size, void* buffer)
{
    gdi::Object* o = gdi::Lookup(object);
    if (!o || size < 0) return 0;
    // With no buffer it answers the size needed. A buffer that is too small gets 0 and is not
    // written to; a larger one is filled only up to the need.
    auto put = [&](const void* data, int need) {
        if (!buffer) return need;
        if (size < need) return 0;
        std::memcpy(buffer, data, (size_t)need);
        return need;
    };
    switch (o->kind) {
    case gdi::Kind::Pen: {
        auto* p = static_cast<gdi::Pen*>(o);
        LOGPEN lp{p->style, {p->width, 0}, p->color};
        return put(&lp, sizeof lp);
    }
    case gdi::Kind::Brush: {
        auto* b = static_cast<gdi::Brush*>(o);
        LOGBRUSH lb{b->style, b->color, (UINT_PTR)b->hatch};
        return put(&lb, sizeof lb);
    }
    case gdi::Kind::Font: return put(&static_cast<gdi::Font*>(o)->log, sizeof(LOGFONT));
    case gdi::Kind::Palette: {
        // A palette answers with its number of entries, not with the entries.
        WORD n = (WORD)static_cast<gdi::Palette*>(o)->entries.size();
        return put(&n, sizeof n);
    }
    case gdi::Kind::Bitmap: {
        auto* b = static_cast<gdi::Bitmap*>(o);
        DIBSECTION ds{};
        ds.dsBm.bmWidth = b->image.width();
        ds.dsBm.bmHeight = b->image.height();
        ds.dsBm.bmBitsPixel = (WORD)b->bitsPerPixel;
        ds.dsBm.bmPlanes = 1;
        // Rows are rounded up to whole 16-bit words: 17 pixels of 1 bit give (17 + 15) / 16 * 2 =
        // 4 bytes.
        ds.dsBm.bmWidthBytes = (LONG)(((size_t)b->image.width() * b->bitsPerPixel + 15) / 16 * 2);
        if (b->dibSection) {
            // Points at the bitmap's own pixels, not at a copy, so it must not be used once the
            // bitmap is gone.
            ds.dsBm.bmBits = b->dibBits.data();
            std::memcpy(&ds.dsBmih, b->dibInfo.data(), sizeof(BITMAPINFOHEADER));
            ds.dsBm.bmBitsPixel = ds.dsBmih.biBitCount;
            ds.dsBm.bmWidthBytes = (LONG)gdi::DibStride(b->image.width(), ds.dsBmih.biBitCount);
            // The long form needs a buffer with room for it. A smaller buffer, or none, gets the
            // plain BITMAP below, with the values just set.
            if (buffer && size >= (int)sizeof(DIBSECTION)) return put(&ds, sizeof ds);
        }
        return put(&ds.dsBm, sizeof(BITMAP));
    }
    case gdi::Kind::Region: return 0;
    }
    return 0;
}
