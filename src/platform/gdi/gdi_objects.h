// The drawing object classes: CGdiObject and its pens, brushes, fonts,
// bitmaps, regions and palettes. Each owns its handle and deletes it when
// destroyed; FromHandle wraps a handle it does not own.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/base/geometry_types.h"

class CGdiObject {
public:
    CGdiObject() = default;
    // Two wrappers with one handle would both delete it, so copying is ruled out.
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    virtual ~CGdiObject();

    // Null while nothing is attached. The handle table also sets it to null when the object is
    // erased while this wrapper is still tied to it.
    HGDIOBJ m_hObject = nullptr;

    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    operator HGDIOBJ() const { return m_hObject; }
    // The inline Create methods of the derived classes pass their new handle straight in, a null
    // one too when creation failed, and return this result as their own.
    BOOL Attach(HGDIOBJ object);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    // The :: is needed, since inside the class the plain name finds this method and not the free
    // function. With nothing attached the answer is 0.
    int GetObject(int size, void* buffer) const { return ::GetObject(m_hObject, size, buffer); }
    UINT GetObjectType() const { return (UINT)::GetObjectType(m_hObject); }
    BOOL CreateStockObject(int index);
    // There is nothing to reset; the answer only tells whether a handle is attached.
    BOOL UnrealizeObject() { return m_hObject != nullptr; }
    // A wrapper for a handle: the attached object when there is one, else
    // one that lives as long as the handle.
    static CGdiObject* FromHandle(HGDIOBJ object);
};

// Both kinds of creation end in the same sort of handle. The colour form goes through the simple
// pen function, the LOGBRUSH form through the extended one.
class CPen : public CGdiObject {
public:
    CPen() = default;
    // The result is dropped, so a caller who needs to know whether the pen was made looks at the
    // handle.
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    CPen(int style, int width, const LOGBRUSH* brush, int styleCount = 0, const DWORD* styles = nullptr)
    {
        CreatePen(style, width, brush, styleCount, styles);
    }
    BOOL CreatePen(int style, int width, COLORREF color) { return Attach(::CreatePen(style, width, color)); }
    // The brush gives only its colour, or a null pen when it is hollow. Up to 16 dash lengths are
    // taken from styles, which must hold styleCount of them.
    BOOL CreatePen(int style, int width, const LOGBRUSH* brush, int styleCount = 0, const DWORD* styles = nullptr)
    {
        return Attach(::ExtCreatePen((DWORD)style, (DWORD)width, brush, (DWORD)styleCount, styles));
    }
    BOOL CreatePenIndirect(const LOGPEN* pen) { return Attach(::CreatePenIndirect(pen)); }
    // Gives the number of bytes written, or 0 when no pen is attached. The same holds for the
    // other GetLog methods and their structures.
    int GetLogPen(LOGPEN* pen) const { return GetObject(sizeof(LOGPEN), pen); }
    operator HPEN() const { return (HPEN)m_hObject; }
    // The cast is not checked, so the handle has to name a pen. The FromHandle methods of the
    // other classes ask the same for their own kind.
    static CPen* FromHandle(HPEN pen) { return static_cast<CPen*>(CGdiObject::FromHandle(pen)); }
};

// The style chosen at creation decides later how BrushPaint reads the brush: as one colour, as an
// 8 x 8 hatch or as a picture.
class CBrush : public CGdiObject {
public:
    CBrush() = default;
    // Explicit, because a COLORREF is a plain number and any integer could otherwise pass for a
    // brush.
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    // A hatch number outside the HS_ range makes no brush, and nothing reports it here.
    CBrush(int hatch, COLORREF color) { CreateHatchBrush(hatch, color); }
    explicit CBrush(class CBitmap* bitmap);
    BOOL CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }
    BOOL CreateHatchBrush(int hatch, COLORREF color) { return Attach(::CreateHatchBrush(hatch, color)); }
    BOOL CreatePatternBrush(class CBitmap* bitmap);
    BOOL CreateBrushIndirect(const LOGBRUSH* brush) { return Attach(::CreateBrushIndirect(brush)); }
    int GetLogBrush(LOGBRUSH* brush) const { return GetObject(sizeof(LOGBRUSH), brush); }
    operator HBRUSH() const { return (HBRUSH)m_hObject; }
    static CBrush* FromHandle(HBRUSH brush) { return static_cast<CBrush*>(CGdiObject::FromHandle(brush)); }
};

// Starts out empty. It has no constructor that makes a font, so one of the Create methods has to
// run first.
class CFont : public CGdiObject {
public:
    // The structure is copied, so the caller's may go away afterwards. A face name without an end
    // is cut to fit.
    BOOL CreateFontIndirect(const LOGFONT* font) { return Attach(::CreateFontIndirect(font)); }
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                    BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                    BYTE quality, BYTE pitchAndFamily, LPCSTR faceName)
    {
        return Attach(::CreateFont(height, width, escapement, orientation, weight, italic, underline, strikeOut,
                                   charSet, outPrecision, clipPrecision, quality, pitchAndFamily, faceName));
    }
    // Height in tenths of a point, converted through the context (or the
    // screen's 96 pixels per inch without one).
    BOOL CreatePointFont(int pointSize, LPCSTR faceName, class CDC* dc = nullptr);
    BOOL CreatePointFontIndirect(const LOGFONT* font, class CDC* dc = nullptr);
    int GetLogFont(LOGFONT* font) const { return GetObject(sizeof(LOGFONT), font); }
    operator HFONT() const { return (HFONT)m_hObject; }
    static CFont* FromHandle(HFONT font) { return static_cast<CFont*>(CGdiObject::FromHandle(font)); }
};

// Like a font it starts out empty and gets its handle from a Create or Load method.
class CBitmap : public CGdiObject {
public:
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
    {
        return Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
    }
    BOOL CreateCompatibleBitmap(class CDC* dc, int width, int height);
    // MAKEINTRESOURCE packs the number into the pointer itself, so this name must never be read as
    // text.
    BOOL LoadBitmap(UINT id) { return Attach(::LoadBitmap(nullptr, MAKEINTRESOURCE(id))); }
    BOOL LoadBitmap(LPCSTR name) { return Attach(::LoadBitmap(nullptr, name)); }
    // Asks for the short form, which a DIB section gives as well, with bmBits pointing at its
    // pixels. For other bitmaps bmBits is null.
    int GetBitmap(BITMAP* bitmap) const { return GetObject(sizeof(BITMAP), bitmap); }
    CSize GetBitmapDimension() const;
    DWORD GetBitmapBits(DWORD size, void* bits) const { return (DWORD)::GetBitmapBits((HBITMAP)m_hObject, (LONG)size, bits); }
    operator HBITMAP() const { return (HBITMAP)m_hObject; }
    static CBitmap* FromHandle(HBITMAP bitmap) { return static_cast<CBitmap*>(CGdiObject::FromHandle(bitmap)); }
};

// The Create methods attach a new region, while CombineRgn, OffsetRgn and SetRectRgn change the
// one already attached and so need one to be there.
class CRgn : public CGdiObject {
public:
    BOOL CreateRectRgn(int l, int t, int r, int b) { return Attach(::CreateRectRgn(l, t, r, b)); }
    BOOL CreateRectRgnIndirect(const RECT* rect) { return Attach(::CreateRectRgnIndirect(rect)); }
    BOOL CreateEllipticRgn(int l, int t, int r, int b) { return Attach(::CreateEllipticRgn(l, t, r, b)); }
    BOOL CreatePolygonRgn(const POINT* points, int count, int mode)
    {
        return Attach(::CreatePolygonRgn(points, count, mode));
    }
    BOOL CreatePolyPolygonRgn(const POINT* points, const int* counts, int polygons, int mode)
    {
        return Attach(::CreatePolyPolygonRgn(points, counts, polygons, mode));
    }
    // The result goes into this object's region, which must exist beforehand. A null operand is
    // passed on as a null handle.
    int CombineRgn(const CRgn* a, const CRgn* b, int mode)
    {
        return ::CombineRgn((HRGN)m_hObject, a ? (HRGN)a->m_hObject : nullptr, b ? (HRGN)b->m_hObject : nullptr, mode);
    }
    // RGN_COPY reads only the first operand, so the second can be null.
    int CopyRgn(const CRgn* src) { return CombineRgn(src, nullptr, RGN_COPY); }
    int OffsetRgn(int dx, int dy) { return ::OffsetRgn((HRGN)m_hObject, dx, dy); }
    int OffsetRgn(POINT p) { return OffsetRgn(p.x, p.y); }
    void SetRectRgn(int l, int t, int r, int b) { ::SetRectRgn((HRGN)m_hObject, l, t, r, b); }
    // The rectangle is read right here, so it must not be null.
    void SetRectRgn(const RECT* rect) { SetRectRgn(rect->left, rect->top, rect->right, rect->bottom); }
    BOOL PtInRegion(int x, int y) const { return ::PtInRegion((HRGN)m_hObject, x, y); }
    BOOL PtInRegion(POINT p) const { return PtInRegion(p.x, p.y); }
    BOOL RectInRegion(const RECT* rect) const { return ::RectInRegion((HRGN)m_hObject, rect); }
    BOOL EqualRgn(const CRgn* other) const { return ::EqualRgn((HRGN)m_hObject, other ? (HRGN)other->m_hObject : nullptr); }
    int GetRgnBox(RECT* box) const { return ::GetRgnBox((HRGN)m_hObject, box); }
    operator HRGN() const { return (HRGN)m_hObject; }
    static CRgn* FromHandle(HRGN region) { return static_cast<CRgn*>(CGdiObject::FromHandle(region)); }
};

// Starts out empty too. The methods that read or change entries work on the attached palette, so
// CreatePalette comes first.
class CPalette : public CGdiObject {
public:
    BOOL CreatePalette(const LOGPALETTE* palette) { return Attach(::CreatePalette(palette)); }
    UINT GetEntryCount() const;
    UINT GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const
    {
        return ::GetPaletteEntries((HPALETTE)m_hObject, start, count, entries);
    }
    UINT SetPaletteEntries(UINT start, UINT count, const PALETTEENTRY* entries)
    {
        return ::SetPaletteEntries((HPALETTE)m_hObject, start, count, entries);
    }
    void AnimatePalette(UINT start, UINT count, const PALETTEENTRY* entries)
    {
        ::AnimatePalette((HPALETTE)m_hObject, start, count, entries);
    }
    UINT GetNearestPaletteIndex(COLORREF color) const
    {
        return ::GetNearestPaletteIndex((HPALETTE)m_hObject, color);
    }
    BOOL ResizePalette(UINT count) { return ::ResizePalette((HPALETTE)m_hObject, count); }
    operator HPALETTE() const { return (HPALETTE)m_hObject; }
    static CPalette* FromHandle(HPALETTE palette)
    {
        return static_cast<CPalette*>(CGdiObject::FromHandle(palette));
    }
};
