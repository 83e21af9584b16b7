// CDC: a device context. It owns its handle when it created it
// (CreateCompatibleDC, CreateDC) or was given it by Attach, and deletes it
// when destroyed; FromHandle wraps a handle without owning it. Window
// contexts (CClientDC, CPaintDC, CWindowDC) derive from it.
#pragma once

#include "platform/base/cstring.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/base/geometry_types.h"

// Turns object-style drawing calls into calls on one device context handle, m_hDC, which the
// methods share. The inline methods mostly pass it to the global function of the same name; the
// leading :: is needed there, since the member name would otherwise hide the global one. Overloads
// taking a POINT, RECT or CString unpack it and go through the plain overload, so an override of a
// virtual one catches those calls too. A handle must be in place before drawing, and the selected
// objects, colours and mapping stay in the context, not in this object, so they affect later calls
// through the same handle.
class CDC {
public:
    CDC() = default;
    // Two copies would hold the same handle, and if both owned it the second destructor would
    // delete it again.
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    // Virtual, so that a window context deleted through a CDC pointer runs its own destructor
    // first.
    virtual ~CDC();

    // Null until a handle is put in place. It is public, but assigning it directly leaves m_owned
    // as it was, so ownership does not follow the assignment.
    HDC m_hDC = nullptr;
    HDC m_hAttribDC = nullptr;

    // Lets a CDC stand where a global drawing function expects an HDC. Ownership does not move, so
    // the result must not be used after the CDC has deleted its handle.
    operator HDC() const { return m_hDC; }
    // Gives null for a CDC without a handle, but reads a member, so the CDC pointer itself must
    // not be null.
    HDC GetSafeHdc() const { return m_hDC; }
    static CDC* FromHandle(HDC dc);
    BOOL Attach(HDC dc);
    HDC Detach();
    BOOL CreateCompatibleDC(CDC* dc);
    BOOL CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* init);
    BOOL CreateIC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* init);
    BOOL DeleteDC();
    BOOL IsPrinting() const;

    // Objects.
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    // The only virtual overload of SelectObject. A derived class that declares its own hides the
    // other overloads by name, and needs a using declaration to keep them callable on its type.
    virtual CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);
    int SelectObject(CRgn* region);  // selects a copy as the clip region
    CGdiObject* SelectObject(CGdiObject* object);
    CGdiObject* SelectStockObject(int index);
    // A bare nullptr argument is ambiguous between the pointer overloads; cast it to the kind that
    // is meant.
    HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;
    CPalette* GetCurrentPalette() const;
    CPalette* SelectPalette(CPalette* palette, BOOL forceBackground);
    UINT RealizePalette() { return ::RealizePalette(m_hDC); }
    virtual int SaveDC() { return ::SaveDC(m_hDC); }
    // Takes the number SaveDC returned, or a negative count back from the newest state. After
    // saves numbered 1 and 2, RestoreDC(-1) undoes only the second, while RestoreDC(1) goes back
    // to the first and drops both.
    virtual BOOL RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved); }
    int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }

    // Attributes.
    COLORREF SetTextColor(COLORREF c) { return ::SetTextColor(m_hDC, c); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
    COLORREF SetBkColor(COLORREF c) { return ::SetBkColor(m_hDC, c); }
    COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    int GetBkMode() const { return ::GetBkMode(m_hDC); }
    int SetROP2(int mode) { return ::SetROP2(m_hDC, mode); }
    int GetROP2() const { return ::GetROP2(m_hDC); }
    int SetPolyFillMode(int mode) { return ::SetPolyFillMode(m_hDC, mode); }
    int GetPolyFillMode() const { return ::GetPolyFillMode(m_hDC); }
    int SetStretchBltMode(int mode) { return ::SetStretchBltMode(m_hDC, mode); }
    int GetStretchBltMode() const { return ::GetStretchBltMode(m_hDC); }
    UINT SetTextAlign(UINT align) { return ::SetTextAlign(m_hDC, align); }
    UINT GetTextAlign() const { return ::GetTextAlign(m_hDC); }
    int SetTextCharacterExtra(int extra) { return ::SetTextCharacterExtra(m_hDC, extra); }
    CPoint SetBrushOrg(int x, int y);
    CPoint SetBrushOrg(POINT p) { return SetBrushOrg(p.x, p.y); }
    CPoint GetBrushOrg() const;
    COLORREF GetNearestColor(COLORREF c) const { return ::GetNearestColor(m_hDC, c); }

    // Coordinates.
    int SetMapMode(int mode) { return ::SetMapMode(m_hDC, mode); }
    int GetMapMode() const { return ::GetMapMode(m_hDC); }
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT p) { return SetWindowOrg(p.x, p.y); }
    CPoint GetWindowOrg() const;
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT p) { return SetViewportOrg(p.x, p.y); }
    CPoint GetViewportOrg() const;
    CPoint OffsetWindowOrg(int dx, int dy);
    CPoint OffsetViewportOrg(int dx, int dy);
    CSize SetWindowExt(int cx, int cy);
    CSize SetWindowExt(SIZE s) { return SetWindowExt(s.cx, s.cy); }
    CSize GetWindowExt() const;
    CSize SetViewportExt(int cx, int cy);
    CSize SetViewportExt(SIZE s) { return SetViewportExt(s.cx, s.cy); }
    CSize GetViewportExt() const;
    CSize ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom);
    CSize ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom);
    void LPtoDP(POINT* points, int count = 1) const { ::LPtoDP(m_hDC, points, count); }
    // Treats the RECT as two consecutive points, left-top and right-bottom, which relies on its
    // four members lying in that order. The corners are converted in place and not sorted: under a
    // mapping whose y axis points up, top can end up greater than bottom.
    void LPtoDP(RECT* rect) const { ::LPtoDP(m_hDC, (POINT*)rect, 2); }
    // A size has no position: sent through the point overload it would pick up the window and
    // viewport origins as well as the scale.
    void LPtoDP(SIZE* size) const;
    void DPtoLP(POINT* points, int count = 1) const { ::DPtoLP(m_hDC, points, count); }
    void DPtoLP(RECT* rect) const { ::DPtoLP(m_hDC, (POINT*)rect, 2); }
    void DPtoLP(SIZE* size) const;

    // Lines and shapes.
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
    CPoint GetCurrentPosition() const;
    BOOL Polyline(const POINT* points, int count) { return ::Polyline(m_hDC, points, count); }
    // Starts at the current position and leaves it at the last point, unlike Polyline. The count
    // must not be negative, as the cast would turn -1 into 4294967295.
    BOOL PolylineTo(const POINT* points, int count) { return ::PolylineTo(m_hDC, points, (DWORD)count); }
    BOOL Polygon(const POINT* points, int count) { return ::Polygon(m_hDC, points, count); }
    // The points of the polygons lie one after another. With counts {3, 4} the first polygon takes
    // points 0 to 2 and the second 3 to 6, so the array must hold 7.
    BOOL PolyPolygon(const POINT* points, const int* counts, int polygons)
    {
        return ::PolyPolygon(m_hDC, points, counts, polygons);
    }
    // Needs one starting point and then three for each curve: two curves take 7 points.
    // PolyBezierTo starts from the current position and takes 6 for the same two.
    BOOL PolyBezier(const POINT* points, int count) { return ::PolyBezier(m_hDC, points, (DWORD)count); }
    BOOL PolyBezierTo(const POINT* points, int count) { return ::PolyBezierTo(m_hDC, points, (DWORD)count); }
    BOOL Rectangle(int l, int t, int r, int b) { return ::Rectangle(m_hDC, l, t, r, b); }
    // Reads through the pointer at once, so the RECT must not be null, as in the other overloads
    // that unpack one.
    BOOL Rectangle(const RECT* r) { return Rectangle(r->left, r->top, r->right, r->bottom); }
    BOOL RoundRect(int l, int t, int r, int b, int w, int h) { return ::RoundRect(m_hDC, l, t, r, b, w, h); }
    // The POINT is not a position: x and y are the width and height of the ellipse that rounds the
    // corners.
    BOOL RoundRect(const RECT* r, POINT p) { return RoundRect(r->left, r->top, r->right, r->bottom, p.x, p.y); }
    BOOL Ellipse(int l, int t, int r, int b) { return ::Ellipse(m_hDC, l, t, r, b); }
    BOOL Ellipse(const RECT* r) { return Ellipse(r->left, r->top, r->right, r->bottom); }
    // The first four values bound the whole ellipse; (x1, y1) and (x2, y2) set the directions from
    // its centre where the arc starts and ends, and need not lie on the curve.
    BOOL Arc(int l, int t, int r, int b, int x1, int y1, int x2, int y2)
    {
        return ::Arc(m_hDC, l, t, r, b, x1, y1, x2, y2);
    }
    BOOL Arc(const RECT* r, POINT a, POINT b) { return Arc(r->left, r->top, r->right, r->bottom, a.x, a.y, b.x, b.y); }
    BOOL Pie(int l, int t, int r, int b, int x1, int y1, int x2, int y2)
    {
        return ::Pie(m_hDC, l, t, r, b, x1, y1, x2, y2);
    }
    BOOL Pie(const RECT* r, POINT a, POINT b) { return Pie(r->left, r->top, r->right, r->bottom, a.x, a.y, b.x, b.y); }
    BOOL Chord(int l, int t, int r, int b, int x1, int y1, int x2, int y2)
    {
        return ::Chord(m_hDC, l, t, r, b, x1, y1, x2, y2);
    }
    BOOL Chord(const RECT* r, POINT a, POINT b)
    {
        return Chord(r->left, r->top, r->right, r->bottom, a.x, a.y, b.x, b.y);
    }
    // A null brush becomes a null handle instead of being read through. The result of the global
    // call is dropped, so a caller cannot see a failure.
    void FillRect(const RECT* r, CBrush* brush) { ::FillRect(m_hDC, r, brush ? (HBRUSH)brush->m_hObject : nullptr); }
    void FillSolidRect(const RECT* r, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    void FrameRect(const RECT* r, CBrush* brush) { ::FrameRect(m_hDC, r, brush ? (HBRUSH)brush->m_hObject : nullptr); }
    void InvertRect(const RECT* r) { ::InvertRect(m_hDC, r); }
    // Drawn by inverting, so a second call with the same rectangle removes it; the calls must come
    // in pairs.
    void DrawFocusRect(const RECT* r) { ::DrawFocusRect(m_hDC, r); }
    void Draw3dRect(const RECT* r, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
    COLORREF SetPixel(int x, int y, COLORREF c) { return ::SetPixel(m_hDC, x, y, c); }
    COLORREF SetPixel(POINT p, COLORREF c) { return SetPixel(p.x, p.y, c); }
    BOOL SetPixelV(int x, int y, COLORREF c) { return ::SetPixelV(m_hDC, x, y, c); }
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    COLORREF GetPixel(POINT p) const { return GetPixel(p.x, p.y); }

    // Block transfers.
    BOOL PatBlt(int x, int y, int w, int h, DWORD rop) { return ::PatBlt(m_hDC, x, y, w, h, rop); }
    BOOL BitBlt(int x, int y, int w, int h, CDC* src, int xs, int ys, DWORD rop)
    {
        // The source may be null for operations that read none, such as PATCOPY or DSTINVERT.
        return ::BitBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, xs, ys, rop);
    }
    BOOL StretchBlt(int x, int y, int w, int h, CDC* src, int xs, int ys, int ws, int hs, DWORD rop)
    {
        // The source has its own size here, and the stretch mode set on this context, the
        // destination, decides how pixels are merged or repeated.
        return ::StretchBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, xs, ys, ws, hs, rop);
    }

    // Regions and clipping.
    BOOL FillRgn(CRgn* region, CBrush* brush)
    {
        return ::FillRgn(m_hDC, region ? (HRGN)region->m_hObject : nullptr, brush ? (HBRUSH)brush->m_hObject : nullptr);
    }
    BOOL FrameRgn(CRgn* region, CBrush* brush, int w, int h)
    {
        return ::FrameRgn(m_hDC, region ? (HRGN)region->m_hObject : nullptr,
                          brush ? (HBRUSH)brush->m_hObject : nullptr, w, h);
    }
    BOOL InvertRgn(CRgn* region) { return ::InvertRgn(m_hDC, region ? (HRGN)region->m_hObject : nullptr); }
    BOOL PaintRgn(CRgn* region) { return ::PaintRgn(m_hDC, region ? (HRGN)region->m_hObject : nullptr); }
    // The region is in device units and does not follow the mapping, while IntersectClipRect takes
    // logical ones. With the viewport origin at x = 10 and no scaling, a region from 0 to 50 clips
    // to device 0 to 50, but the rectangle 0 to 50 clips to 10 to 60. A null region removes the
    // clip.
    int SelectClipRgn(CRgn* region) { return ::SelectClipRgn(m_hDC, region ? (HRGN)region->m_hObject : nullptr); }
    int SelectClipRgn(CRgn* region, int mode)
    {
        return ::ExtSelectClipRgn(m_hDC, region ? (HRGN)region->m_hObject : nullptr, mode);
    }
    // Can only shrink the clip. To widen it again, bracket the change with SaveDC and RestoreDC or
    // select a new clip region.
    int IntersectClipRect(int l, int t, int r, int b) { return ::IntersectClipRect(m_hDC, l, t, r, b); }
    int IntersectClipRect(const RECT* r) { return IntersectClipRect(r->left, r->top, r->right, r->bottom); }
    int ExcludeClipRect(int l, int t, int r, int b) { return ::ExcludeClipRect(m_hDC, l, t, r, b); }
    int ExcludeClipRect(const RECT* r) { return ExcludeClipRect(r->left, r->top, r->right, r->bottom); }
    int OffsetClipRgn(int dx, int dy) { return ::OffsetClipRgn(m_hDC, dx, dy); }
    int GetClipBox(RECT* box) const { return ::GetClipBox(m_hDC, box); }
    BOOL RectVisible(const RECT* r) const { return ::RectVisible(m_hDC, r); }
    BOOL PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
    BOOL PtVisible(POINT p) const { return PtVisible(p.x, p.y); }

    // Text.
    virtual BOOL TextOut(int x, int y, const char* text, int length) { return ::TextOut(m_hDC, x, y, text, length); }
    // Passes the stored length, so the text is not measured again, and calls the virtual overload,
    // so a derived class sees this text as well.
    BOOL TextOut(int x, int y, const CString& text) { return TextOut(x, y, text.GetString(), text.GetLength()); }
    virtual BOOL ExtTextOut(int x, int y, UINT options, const RECT* rect, const char* text, UINT length,
                            const int* dx)
    {
        return ::ExtTextOut(m_hDC, x, y, options, rect, text, length, dx);
    }
    BOOL ExtTextOut(int x, int y, UINT options, const RECT* rect, const CString& text, const int* dx)
    {
        return ExtTextOut(x, y, options, rect, text.GetString(), (UINT)text.GetLength(), dx);
    }
    // The rectangle is not const because DT_CALCRECT writes the measured size into it instead of
    // drawing. A length of -1 means the text ends at its null character.
    virtual int DrawText(const char* text, int length, RECT* rect, UINT format)
    {
        return ::DrawText(m_hDC, text, length, rect, format);
    }
    int DrawText(const CString& text, RECT* rect, UINT format)
    {
        return DrawText(text.GetString(), text.GetLength(), rect, format);
    }
    CSize GetTextExtent(const char* text, int length) const;
    // Measures with the font selected at the time, so select the font before asking.
    CSize GetTextExtent(const CString& text) const { return GetTextExtent(text.GetString(), text.GetLength()); }
    CSize GetOutputTextExtent(const CString& text) const { return GetTextExtent(text); }
    BOOL GetTextMetrics(TEXTMETRIC* metrics) const { return ::GetTextMetrics(m_hDC, metrics); }
    // Gives the same answer as GetTextMetrics, since both ask m_hDC.
    BOOL GetOutputTextMetrics(TEXTMETRIC* metrics) const { return GetTextMetrics(metrics); }
    int GetTextFace(int size, char* face) const { return ::GetTextFace(m_hDC, size, face); }
    int GetTextFace(CString& face) const;
    // Both ends are included, so widths needs last - first + 1 entries: 26 for 'A' (65) to 'Z'
    // (90).
    BOOL GetCharWidth(UINT first, UINT last, int* widths) const { return ::GetCharWidth(m_hDC, first, last, widths); }
    BOOL GetCharABCWidths(UINT first, UINT last, ABC* widths) const
    {
        return ::GetCharABCWidths(m_hDC, first, last, widths);
    }
    // Usually called twice: with a null buffer and size 0 to learn the bytes needed, then with a
    // buffer of that size.
    DWORD GetGlyphOutline(UINT ch, UINT format, GLYPHMETRICS* gm, DWORD size, void* buffer, const MAT2* m) const
    {
        return ::GetGlyphOutline(m_hDC, ch, format, gm, size, buffer, m);
    }

    // Printing.
    int StartDoc(const DOCINFO* info) { return ::StartDoc(m_hDC, info); }
    int StartDoc(LPCSTR name);
    int EndDoc() { return ::EndDoc(m_hDC); }
    int AbortDoc() { return ::AbortDoc(m_hDC); }
    // Pages go inside a document: StartDoc, then StartPage and EndPage around the drawing of each
    // page, then EndDoc, or AbortDoc to give the job up.
    int StartPage() { return ::StartPage(m_hDC); }
    int EndPage() { return ::EndPage(m_hDC); }

private:
    // Starts false, so an empty CDC has nothing to delete. It is private, so derived contexts
    // cannot change it directly.
    bool m_owned = false;  // DeleteDC at destruction
};
