// CGdiObject and the parts of its subclasses that need more than one call.
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/internal/gdi_data.h"

#include <cstdlib>
#include <cstring>

void gdi::WrapperDeleter::operator()(CGdiObject* wrapper) const
{
    delete wrapper;
}

CGdiObject::~CGdiObject()
{
    DeleteObject();
}

BOOL CGdiObject::Attach(HGDIOBJ object)
{
    // Looked up first, so an unknown handle fails before the object held now is given up.
    gdi::Object* o = gdi::Lookup(object);
    if (!o) return FALSE;
    if (m_hObject && m_hObject != object) DeleteObject();
    // An object has one permanent wrapper: the former one is emptied, so its destructor finds no
    // handle to delete.
    if (o->wrapper && o->wrapper != this) o->wrapper->m_hObject = nullptr;
    o->wrapper = this;
    m_hObject = object;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ h = m_hObject;
    // A wrapper filled by CreateStockObject or FromHandle is not registered with the object, so
    // another wrapper's link must stay.
    if (gdi::Object* o = gdi::Lookup(h); o && o->wrapper == this) o->wrapper = nullptr;
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject) return FALSE;
    // Detaching first means the object no longer points back at this wrapper when the delete runs.
    HGDIOBJ h = Detach();
    return ::DeleteObject(h);
}

BOOL CGdiObject::CreateStockObject(int index)
{
    HGDIOBJ h = ::GetStockObject(index);
    if (!h) return FALSE;
    // Stock objects are shared: wrap without taking ownership.
    m_hObject = h;
    return TRUE;
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ object)
{
    gdi::Object* o = gdi::Lookup(object);
    if (!o) return nullptr;
    if (o->wrapper) return o->wrapper;
    // Made once and kept by the object, so later calls answer the same pointer until a permanent
    // wrapper is attached.
    if (!o->tempWrapper) {
        CGdiObject* w = nullptr;
        switch (o->kind) {
        case gdi::Kind::Pen: w = new CPen; break;
        case gdi::Kind::Brush: w = new CBrush; break;
        case gdi::Kind::Font: w = new CFont; break;
        case gdi::Kind::Bitmap: w = new CBitmap; break;
        case gdi::Kind::Region: w = new CRgn; break;
        case gdi::Kind::Palette: w = new CPalette; break;
        }
        w->m_hObject = object;  // not attached: it must not delete the object
        o->tempWrapper.reset(w);
    }
    return o->tempWrapper.get();
}

CBrush::CBrush(CBitmap* bitmap)
{
    CreatePatternBrush(bitmap);
}

BOOL CBrush::CreatePatternBrush(CBitmap* bitmap)
{
    return bitmap && Attach(::CreatePatternBrush((HBITMAP)bitmap->m_hObject));
}

BOOL CFont::CreatePointFont(int pointSize, LPCSTR faceName, CDC* dc)
{
    LOGFONT lf{};
    lf.lfHeight = pointSize;
    lf.lfCharSet = DEFAULT_CHARSET;
    if (faceName) std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreatePointFontIndirect(&lf, dc);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* font, CDC* dc)
{
    if (!font) return FALSE;
    LOGFONT lf = *font;
    // Tenths of a point to device pixels, then to the context's logical units.
    int dpi = dc && dc->m_hDC ? ::GetDeviceCaps(dc->m_hDC, LOGPIXELSY) : 96;
    // 720 is 72 points an inch times ten: at 96 dpi a height of 120 gives 96 * 120 / 720 = 16
    // pixels. The 64-bit product keeps large heights from overflowing before the division.
    POINT pt{0, (LONG)((long long)dpi * lf.lfHeight / 720)};
    POINT origin{0, 0};
    if (dc && dc->m_hDC) {
        ::DPtoLP(dc->m_hDC, &pt, 1);
        ::DPtoLP(dc->m_hDC, &origin, 1);
    }
    // Subtracting the mapped origin cancels the origin offsets and leaves the scale alone. A
    // negative height asks for character height, not cell height: 16 becomes -16 in MM_TEXT.
    lf.lfHeight = -std::abs(pt.y - origin.y);
    return CreateFontIndirect(&lf);
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    return Attach(::CreateCompatibleBitmap(dc ? dc->m_hDC : nullptr, width, height));
}

CSize CBitmap::GetBitmapDimension() const
{
    BITMAP bm{};
    if (!GetBitmap(&bm)) return CSize();
    return CSize(bm.bmWidth, bm.bmHeight);
}

UINT CPalette::GetEntryCount() const
{
    // Stays 0 when GetObject writes nothing.
    WORD n = 0;
    GetObject(sizeof n, &n);
    return n;
}
