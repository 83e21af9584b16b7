// CDC: the parts that need more than one call on the handle.
#include "platform/gdi/cdc.h"

#include <cstring>

#include "platform/gdi/internal/dc_data.h"

namespace {

// What a GDI call answers through its last argument; zero when it fails.
template <class Out, class Call, class... Args>
Out AnswerOf(Call call, HDC dc, Args... args)
{
    // Value-initialised so that a failed call yields zeros. A caller therefore cannot tell a
    // failure from a genuine (0, 0) answer.
    Out out{};
    call(dc, args..., &out);
    return out;
}

// Sizes convert as lengths: the difference of two converted points.
void ConvertSize(BOOL (*convert)(HDC, POINT*, int), HDC dc, SIZE* size)
{
    // The size becomes a vector from the origin, so origin offsets cancel in the subtraction.
    // Where the y axis points up, a height of 50 may convert to a difference of -50, and abs turns
    // it back into 50. The sign of the size that came in is lost too.
    POINT pts[2] = {{0, 0}, {size->cx, size->cy}};
    convert(dc, pts, 2);
    size->cx = std::abs(pts[1].x - pts[0].x);
    size->cy = std::abs(pts[1].y - pts[0].y);
}

} // namespace

void gdi::CdcDeleter::operator()(CDC* wrapper) const
{
    delete wrapper;
}

CDC::~CDC()
{
    // Only an owned context is deleted; otherwise the wrapper just unhooks itself and the handle
    // lives on.
    if (m_hDC && m_owned) DeleteDC();
    else Detach();
}

// Prefers the attached wrapper. Failing that, it makes one temporary wrapper, kept in the
// context's record, so repeated calls give the same pointer. The record holds it, so callers must
// not delete it.
CDC* CDC::FromHandle(HDC h)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    if (!dc) return nullptr;
    if (dc->wrapper) return dc->wrapper;
    if (!dc->tempWrapper) {
        dc->tempWrapper.reset(new CDC);
        dc->tempWrapper->m_hDC = h;
        dc->tempWrapper->m_hAttribDC = h;
    }
    return dc->tempWrapper.get();
}

BOOL CDC::Attach(HDC h)
{
    // Looked up before anything is released: a handle that is not known leaves the present
    // attachment untouched.
    gdi::Dc* dc = gdi::LookupDc(h);
    if (!dc) return FALSE;
    // Attaching the handle already held must skip this, or an owned context would be deleted just
    // before being attached again.
    if (m_hDC && m_hDC != h) {
        if (m_owned) DeleteDC();
        else Detach();
    }
    // A context has one attached wrapper at a time. The former one loses its handle, so its
    // destructor cannot delete the context under the new owner.
    if (dc->wrapper && dc->wrapper != this) dc->wrapper->m_hDC = dc->wrapper->m_hAttribDC = nullptr;
    dc->wrapper = this;
    m_hDC = m_hAttribDC = h;
    m_owned = true;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC h = m_hDC;
    // The record is cleared only if it names this object, so a temporary wrapper letting go does
    // not unhook the attached one.
    if (gdi::Dc* dc = gdi::LookupDc(h); dc && dc->wrapper == this) dc->wrapper = nullptr;
    m_hDC = m_hAttribDC = nullptr;
    m_owned = false;
    return h;
}

BOOL CDC::CreateCompatibleDC(CDC* dc)
{
    // A null argument asks for a memory context compatible with the screen. Attach takes
    // ownership, and deletes a different context owned until then once the new handle is found.
    return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr));
}

BOOL CDC::CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* init)
{
    return Attach(::CreateDC(driver, device, output, init));
}

BOOL CDC::CreateIC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* init)
{
    return Attach(::CreateIC(driver, device, output, init));
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC) return FALSE;
    // Detaching first clears both the record's pointer and this object's handle, so the destructor
    // will not delete the context again. The handle is deleted whether or not it was owned.
    HDC h = Detach();
    return ::DeleteDC(h);
}

BOOL CDC::IsPrinting() const
{
    // Decided by the kind of context, not by whether StartDoc has been called.
    gdi::Dc* dc = gdi::LookupDc(m_hDC);
    return dc && dc->kind == gdi::DcKind::Printer;
}

CPen* CDC::SelectObject(CPen* pen)
{
    // Returns the pen selected before, for the caller to put back later. A null pen changes
    // nothing; the brush, font and bitmap overloads work alike.
    return pen ? CPen::FromHandle((HPEN)::SelectObject(m_hDC, pen->m_hObject)) : nullptr;
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    return brush ? CBrush::FromHandle((HBRUSH)::SelectObject(m_hDC, brush->m_hObject)) : nullptr;
}

CFont* CDC::SelectObject(CFont* font)
{
    return font ? CFont::FromHandle((HFONT)::SelectObject(m_hDC, font->m_hObject)) : nullptr;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    return bitmap ? CBitmap::FromHandle((HBITMAP)::SelectObject(m_hDC, bitmap->m_hObject)) : nullptr;
}

int CDC::SelectObject(CRgn* region)
{
    // A null region removes the clipping. GDI clips with a copy, so the caller keeps its region;
    // the result is the region's complexity code, not a former object.
    return ::SelectClipRgn(m_hDC, region ? (HRGN)region->m_hObject : nullptr);
}

CGdiObject* CDC::SelectObject(CGdiObject* object)
{
    if (!object) return nullptr;
    if (object->GetObjectType() == OBJ_REGION) {
        ::SelectClipRgn(m_hDC, (HRGN)object->m_hObject);
        // Null here does not mean failure: no former region is handed back.
        return nullptr;
    }
    return CGdiObject::FromHandle(::SelectObject(m_hDC, object->m_hObject));
}

CGdiObject* CDC::SelectStockObject(int index)
{
    HGDIOBJ stock = ::GetStockObject(index);
    if (!stock) return nullptr;
    // SelectObject does not accept palettes, so a stock palette takes the palette route.
    if (::GetObjectType(stock) == OBJ_PAL) return SelectPalette(CPalette::FromHandle((HPALETTE)stock), FALSE);
    return CGdiObject::FromHandle(::SelectObject(m_hDC, stock));
}

CPen* CDC::GetCurrentPen() const { return CPen::FromHandle((HPEN)::GetCurrentObject(m_hDC, OBJ_PEN)); }
CBrush* CDC::GetCurrentBrush() const { return CBrush::FromHandle((HBRUSH)::GetCurrentObject(m_hDC, OBJ_BRUSH)); }
CFont* CDC::GetCurrentFont() const { return CFont::FromHandle((HFONT)::GetCurrentObject(m_hDC, OBJ_FONT)); }
CBitmap* CDC::GetCurrentBitmap() const
{
    return CBitmap::FromHandle((HBITMAP)::GetCurrentObject(m_hDC, OBJ_BITMAP));
}
CPalette* CDC::GetCurrentPalette() const
{
    return CPalette::FromHandle((HPALETTE)::GetCurrentObject(m_hDC, OBJ_PAL));
}

CPalette* CDC::SelectPalette(CPalette* palette, BOOL forceBackground)
{
    if (!palette) return nullptr;
    return CPalette::FromHandle(::SelectPalette(m_hDC, (HPALETTE)palette->m_hObject, forceBackground));
}

CPoint CDC::SetBrushOrg(int x, int y)
{
    // The setters of origins, extents and position return the value from before the call, which
    // can be passed back to restore it.
    return AnswerOf<POINT>(::SetBrushOrgEx, m_hDC, x, y);
}

CPoint CDC::GetBrushOrg() const
{
    return AnswerOf<POINT>(::GetBrushOrgEx, m_hDC);
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    return AnswerOf<POINT>(::SetWindowOrgEx, m_hDC, x, y);
}

CPoint CDC::GetWindowOrg() const
{
    return AnswerOf<POINT>(::GetWindowOrgEx, m_hDC);
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    return AnswerOf<POINT>(::SetViewportOrgEx, m_hDC, x, y);
}

CPoint CDC::GetViewportOrg() const
{
    return AnswerOf<POINT>(::GetViewportOrgEx, m_hDC);
}

CPoint CDC::OffsetWindowOrg(int dx, int dy)
{
    return AnswerOf<POINT>(::OffsetWindowOrgEx, m_hDC, dx, dy);
}

CPoint CDC::OffsetViewportOrg(int dx, int dy)
{
    return AnswerOf<POINT>(::OffsetViewportOrgEx, m_hDC, dx, dy);
}

CSize CDC::SetWindowExt(int cx, int cy)
{
    return AnswerOf<SIZE>(::SetWindowExtEx, m_hDC, cx, cy);
}

CSize CDC::GetWindowExt() const
{
    return AnswerOf<SIZE>(::GetWindowExtEx, m_hDC);
}

CSize CDC::SetViewportExt(int cx, int cy)
{
    return AnswerOf<SIZE>(::SetViewportExtEx, m_hDC, cx, cy);
}

CSize CDC::GetViewportExt() const
{
    return AnswerOf<SIZE>(::GetViewportExtEx, m_hDC);
}

CSize CDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
{
    // Each extent is multiplied by its numerator, then divided by its denominator: 100 with 3 and
    // 2 becomes 150. The former extent is returned.
    return AnswerOf<SIZE>(::ScaleViewportExtEx, m_hDC, xNum, xDenom, yNum, yDenom);
}

CSize CDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom)
{
    return AnswerOf<SIZE>(::ScaleWindowExtEx, m_hDC, xNum, xDenom, yNum, yDenom);
}

void CDC::LPtoDP(SIZE* size) const
{
    ConvertSize(::LPtoDP, m_hDC, size);
}

void CDC::DPtoLP(SIZE* size) const
{
    ConvertSize(::DPtoLP, m_hDC, size);
}

CPoint CDC::MoveTo(int x, int y)
{
    return AnswerOf<POINT>(::MoveToEx, m_hDC, x, y);
}

CPoint CDC::GetCurrentPosition() const
{
    return AnswerOf<POINT>(::GetCurrentPositionEx, m_hDC);
}

// gdi::As the framework does it: through an opaque text rectangle, which leaves
// the background colour set to the fill colour.
void CDC::FillSolidRect(const RECT* r, COLORREF color)
{
    ::SetBkColor(m_hDC, color);
    ::ExtTextOut(m_hDC, 0, 0, ETO_OPAQUE, r, nullptr, 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    // Right and bottom are exclusive. A negative width or height is passed on as a reversed
    // rectangle, which Draw3dRect depends on.
    RECT r{x, y, x + cx, y + cy};
    FillSolidRect(&r, color);
}

void CDC::Draw3dRect(const RECT* r, COLORREF topLeft, COLORREF bottomRight)
{
    Draw3dRect(r->left, r->top, r->right - r->left, r->bottom - r->top, topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight)
{
    // With x 10, y 20, cx 30, cy 40, this covers columns 10 to 38 of row 20, leaving the top right
    // corner to the other colour. The left edge likewise stops at row 58.
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    // The width of -1 reaches back inside the box: from x 40 to 39, meaning column 39. The bottom
    // edge does the same from y 60 to 59. Coming last, these leave bottomRight as the background
    // colour.
    FillSolidRect(x + cx, y, -1, cy, bottomRight);
    FillSolidRect(x, y + cy, cx, -1, bottomRight);
}

CSize CDC::GetTextExtent(const char* text, int length) const
{
    return AnswerOf<SIZE>(::GetTextExtentPoint32, m_hDC, text, length);
}

int CDC::GetTextFace(CString& face) const
{
    // Zeroed so that a failed call gives an empty name. The size includes the terminator, so
    // longer names are cut.
    char buffer[LF_FACESIZE] = {};
    int n = ::GetTextFace(m_hDC, LF_FACESIZE, buffer);
    face = buffer;
    return n;
}

int CDC::StartDoc(LPCSTR name)
{
    // Zeroing leaves the output name null, so the job goes to the context's own device rather than
    // to a file.
    DOCINFO info{};
    info.cbSize = sizeof info;
    info.lpszDocName = name;
    return ::StartDoc(m_hDC, &info);
}
