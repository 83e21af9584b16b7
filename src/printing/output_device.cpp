/*
 * Sends one set of drawing calls to a device context, an EPS writer or a PDF writer. The writers
 * take complete shapes with their colours, so the class keeps its own current position, pen, brush
 * and text colour to pass along. Callers select pens and brushes through it before drawing, or the
 * writers would get outdated values. A device context may be present beside a writer, where it
 * still measures text and takes the fills that m_rasterFills diverts.
 */
#include "printing/output_device.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "foundation/program_settings.h"
#include "printing/eps_writer.h"
#include "printing/pdf_writer.h"

#include <algorithm>

HDC COutputDevice::GetSafeHdc() const { return m_dc ? m_dc->GetSafeHdc() : nullptr; }
BOOL COutputDevice::IsPrinting() const { return m_dc ? m_dc->IsPrinting() : FALSE; }

void COutputDevice::MoveTo(int x, int y)
{
    if (m_dc)
        m_dc->MoveTo(x, y);
    // Tracked even without a context, because LineTo must give the writers both ends of a line.
    m_currentX = x;
    m_currentY = y;
}

void COutputDevice::LineTo(int x, int y)
{
    const POINT from{m_currentX, m_currentY}, to{x, y};
    if (m_eps)
        m_eps->Line(from, to, m_penColour);
    if (m_pdf)
        m_pdf->Line(from, to, m_penWidth, m_penColour);
    // While a file is written the line does not go to the context as well.
    if (!IsWritingFile() && m_dc)
        m_dc->LineTo(x, y);
    m_currentX = x;
    m_currentY = y;
}

CPen* COutputDevice::SelectPen(CPen* pen)
{
    // The writers cannot see what is selected in the context, so width and colour are copied out
    // of the pen. A null pen leaves the recorded values as they are.
    if (IsWritingFile() && pen) {
        LOGPEN log{};
        if (pen->GetLogPen(&log)) {
            m_penWidth = log.lopnWidth.x;
            m_penColour = log.lopnColor;
        }
    }
    return m_dc ? m_dc->SelectObject(pen) : nullptr;
}

CBrush* COutputDevice::SelectBrush(CBrush* brush)
{
    // Records the fill colour that Polygon and Ellipse hand to the writers.
    if (IsWritingFile() && brush) {
        LOGBRUSH log{};
        if (brush->GetLogBrush(&log))
            m_brushColour = log.lbColor;
    }
    return m_dc ? m_dc->SelectObject(brush) : nullptr;
}

void COutputDevice::FillSolidRect(const RECT* rect, COLORREF colour)
{
    if (!rect)
        return;
    // This case comes first, so with an EPS writer m_withoutPicture outranks m_rasterFills.
    // Otherwise m_rasterFills skips both writers and the fill goes to the context.
    if (m_eps && m_withoutPicture)
        m_eps->FillRectBeneath(rect, colour);
    else if (m_eps && !m_rasterFills)
        m_eps->FillRect(rect, colour);
    else if (m_pdf && !m_rasterFills)
        m_pdf->FillRect(rect, colour);
    else if (m_dc)
        m_dc->FillSolidRect(rect, colour);
}

void COutputDevice::Polygon(const POINT* points, int count)
{
    if (!points || count < 2)
        return;
    if (m_eps)
        m_eps->Polygon(points, count, m_brushColour);
    else if (m_pdf)
        m_pdf->Polygon(points, count, m_brushColour);
    else if (m_dc)
        m_dc->Polygon(points, count);
}

void COutputDevice::Ellipse(int left, int top, int right, int bottom)
{
    if (m_eps)
        m_eps->Ellipse(left, top, right, bottom, m_brushColour);
    else if (m_pdf)
        m_pdf->Ellipse(left, top, right, bottom, m_brushColour);
    else if (m_dc)
        m_dc->Ellipse(left, top, right, bottom);
}

void COutputDevice::FillPolygon(const POINT* points, int count, COLORREF colour)
{
    if ((!m_dc && !IsWritingFile()) || !points || count < 2)
        return;
    // The pen has the fill's colour, so the outline does not stand out. Selecting through
    // SelectPen and SelectBrush also records the colour for the writers.
    CPen pen(PS_SOLID, 0, colour);
    CBrush brush(colour);
    CPen* oldPen = SelectPen(&pen);
    CBrush* oldBrush = SelectBrush(&brush);
    Polygon(points, count);
    // The old objects go back before the local pen and brush are destroyed, as GDI does not delete
    // an object that is still selected.
    SelectBrush(oldBrush);
    SelectPen(oldPen);
}

void COutputDevice::FillTriangle(int x1, int y1, int x2, int y2, int x3, int y3, COLORREF colour)
{
    POINT points[3] = {{x1, y1}, {x2, y2}, {x3, y3}};
    FillPolygon(points, 3, colour);
}

BOOL COutputDevice::GetTextMetrics(TEXTMETRIC* metrics) const
{
    return m_dc ? m_dc->GetTextMetrics(metrics) : FALSE;
}

CSize COutputDevice::GetTextExtent(const CString& text) const
{
    return m_dc ? m_dc->GetTextExtent(text) : CSize(0, 0);
}

void COutputDevice::TextOut(int x, int y, const CString& text)
{
    if (text.IsEmpty())
        return;
    if (!IsWritingFile()) {
        if (m_dc)
            m_dc->TextOut(x, y, text);
        return;
    }
    CString face;
    int height = 0;
    // Font name and height come from the font selected in the context. Without one the writers get
    // an empty name and a height of 0.
    if (m_dc) {
        m_dc->GetTextFace(face);
        if (face.GetLength() > 255)
            face = face.Left(255);
        TEXTMETRIC metrics{};
        if (m_dc->GetTextMetrics(&metrics))
            height = metrics.tmHeight;
    }
    if (m_eps)
        m_eps->TextOut(m_dc, x, y, text, height, face.GetString(), m_textColour);
    if (m_pdf)
        m_pdf->TextOut(m_dc, x, y, text, height, face.GetString(), m_textColour);
}

COLORREF COutputDevice::SetTextColor(COLORREF colour)
{
    if (IsWritingFile())
        m_textColour = colour;
    return m_dc ? m_dc->SetTextColor(colour) : 0;
}
int COutputDevice::SetBkMode(int mode) { return m_dc ? m_dc->SetBkMode(mode) : 0; }
int COutputDevice::SetMapMode(int mode) { return m_dc ? m_dc->SetMapMode(mode) : 0; }
CSize COutputDevice::SetWindowExt(SIZE size) { return m_dc ? m_dc->SetWindowExt(size) : CSize(0, 0); }
CSize COutputDevice::SetViewportExt(SIZE size) { return m_dc ? m_dc->SetViewportExt(size) : CSize(0, 0); }
// The origin goes to the writers as well as the context, so that their coordinates shift together.
CPoint COutputDevice::SetViewportOrg(POINT origin)
{
    if (m_eps)
        m_eps->SetOrigin(origin);
    if (m_pdf)
        m_pdf->SetOrigin(origin);
    return m_dc ? m_dc->SetViewportOrg(origin) : CPoint(0, 0);
}
CPoint COutputDevice::GetViewportOrg() const { return m_dc ? m_dc->GetViewportOrg() : CPoint(0, 0); }
CPoint COutputDevice::GetWindowOrg() const { return m_dc ? m_dc->GetWindowOrg() : CPoint(0, 0); }
int COutputDevice::SelectClipRgn(CRgn* region)
{
    // The EPS writer does not clip.
    if (m_pdf)
        m_pdf->SetClip(region);
    return m_dc ? m_dc->SelectClipRgn(region) : 0;
}

CPalette* COutputDevice::SelectPalette(CPalette* palette, BOOL forceBackground)
{
    return m_dc && palette ? m_dc->SelectPalette(palette, forceBackground) : nullptr;
}

void COutputDevice::FillBox(RECT box, COLORREF colour)
{
    // Only pure black and white boxes are candidates for line drawing, and only with the setting
    // on; other colours take the ordinary fill.
    const bool plain = colour == RGB(0, 0, 0) || colour == RGB(255, 255, 255);
    if (!plain || !GetPrintBoxesAsLines()) {
        FillSolidRect(&box, colour);
        return;
    }
    if (m_eps && m_withoutPicture) {
        m_eps->FillRectBeneath(&box, colour);
        return;
    }
    if (m_eps && !m_rasterFills) {
        m_eps->FillRect(&box, colour);
        return;
    }
    if (m_pdf && !m_rasterFills) {
        m_pdf->FillRect(&box, colour);
        return;
    }
    if (!m_dc)
        return;
    // Corners given in reverse order are swapped, or the loops below would draw nothing.
    const int left = std::min(box.left, box.right), right = std::max(box.left, box.right);
    const int top = std::min(box.top, box.bottom), bottom = std::max(box.top, box.bottom);
    CPen pen(PS_SOLID, 1, colour);
    // Selected directly in the context, so the pen recorded for the writers is not touched.
    CPen* old = m_dc->SelectObject(&pen);
    // Lines run along the longer side to need fewer of them: a box of 100 by 10 takes 10
    // horizontal lines. LineTo leaves out its end point, so the right and bottom edges stay
    // outside the box, as with a filled rectangle.
    if (right - left > bottom - top) {
        for (int y = top; y < bottom; ++y) {
            m_dc->MoveTo(left, y);
            m_dc->LineTo(right, y);
        }
    } else {
        for (int x = left; x < right; ++x) {
            m_dc->MoveTo(x, top);
            m_dc->LineTo(x, bottom);
        }
    }
    m_dc->SelectObject(old);
}

// Draws a closed outline inset by c with its corners cut by c. From (0, 0) to (100, 50) with c = 5
// it starts at (10, 5), runs to (90, 5), cuts to (95, 10), and so on round to the start.
void COutputDevice::DrawChamferedRect(DWORD topLeft, DWORD bottomRight, int c)
{
    if (!m_dc)
        return;
    // Each corner packs x in the low word and y in the high word. The cast to SHORT restores the
    // sign: -5 is packed as 0xFFFB and would otherwise read as 65531.
    const int x1 = (SHORT)LOWORD(topLeft), y1 = (SHORT)HIWORD(topLeft);
    const int x2 = (SHORT)LOWORD(bottomRight), y2 = (SHORT)HIWORD(bottomRight);
    m_dc->MoveTo(x1 + 2 * c, y1 + c);
    m_dc->LineTo(x2 - 2 * c, y1 + c);
    m_dc->LineTo(x2 - c, y1 + 2 * c);
    m_dc->LineTo(x2 - c, y2 - 2 * c);
    m_dc->LineTo(x2 - 2 * c, y2 - c);
    m_dc->LineTo(x1 + 2 * c, y2 - c);
    m_dc->LineTo(x1 + c, y2 - 2 * c);
    m_dc->LineTo(x1 + c, y1 + 2 * c);
    m_dc->LineTo(x1 + 2 * c, y1 + c);
}
