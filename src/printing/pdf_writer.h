// CPdfWriter: printed pages written as a PDF document through the PDF
// library, in device units of 254 dots an inch (tenths of a millimetre)
// from the page's top left corner, with the active document's left and top
// margins added. A writer whose document could not be created ignores
// every call.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/geometry_types.h"
#include "platform/gdi/gdi_types.h"

class CDC;
class CRgn;

// The library is part of the program, so it always loads.
BOOL LoadPdfLibrary();

class CPdfWriter {
public:
    // Begins the document and its first page on paper of the given size
    // (tenths of a millimetre; A4 for 0). "Could not create PDF file" when
    // the document cannot be made.
    explicit CPdfWriter(const char* path, int paperWidthMm10 = 0, int paperHeightMm10 = 0);
    // Ends the document, which writes the file.
    ~CPdfWriter();
    CPdfWriter(const CPdfWriter&) = delete;
    CPdfWriter& operator=(const CPdfWriter&) = delete;

    BOOL HasDocument() const { return m_doc != 0; }
    // Ends the document now; FALSE when there was none or its file could not
    // be written.
    BOOL Close();

    void Line(POINT from, POINT to, int penWidth, COLORREF colour);
    void Ellipse(int left, int top, int right, int bottom, COLORREF colour);
    void FillRect(const RECT* rect, COLORREF colour);
    void Polygon(const POINT* points, int count, COLORREF colour);
    // height is the text cell's height in device units; the text takes the
    // face and font of the context it was measured on.
    void TextOut(CDC* dc, int x, int y, const CString& text, int height, const char* faceName, COLORREF colour);
    void SetOrigin(POINT origin);
    // Null removes the clip.
    void SetClip(const CRgn* region);
    void NewPage();
    // The page's picture at the page offset, width by height device units,
    // beneath everything the page draws.
    void StretchDraw(HBITMAP bitmap, int width, int height);

    // Cuts a segment to the clip rectangle (edges included), moving at most
    // eight end points; FALSE when nothing is left.
    BOOL ClipLine(int* x1, int* y1, int* x2, int* y2) const;

    POINT GetPageOffset() const { return m_pageOffset; }

private:
    int m_doc = 0;
    POINT m_origin{0, 0};
    POINT m_pageOffset{0, 0};
    BOOL m_clip = FALSE;
    RECT m_clipRect{0, 0, 0, 0};
};
