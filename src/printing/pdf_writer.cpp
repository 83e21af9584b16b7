/*
 * Writes lines, filled shapes, text and page pictures into a document of the PDF library, whose
 * handle is the state that the drawing calls depend on. A shape is first moved by the current
 * origin, which includes the page offset, then taken through the clip rectangle, and its colours
 * are set as document properties before the library draws it. Text is moved by the origin but not
 * clipped, and the page picture uses the page offset alone. Close ends the document and clears the
 * handle, after which drawing calls do nothing.
 */
#include "printing/pdf_writer.h"

#include "document/active_document.h"
#include "foundation/message_boxes.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/pdf_library.h"
#include "printing/chart_page_margins.h"
#include "printing/printer_dc.h"

#include <vector>

namespace {

constexpr int kUnitsPerInch = 254;

} // namespace

BOOL LoadPdfLibrary() { return TRUE; }

CPdfWriter::CPdfWriter(const char* path, int paperWidthMm10, int paperHeightMm10)
{
    if (GetActiveDocument()) {
        // Margins come in inches, so half an inch becomes 127 units; fractions of a unit are cut
        // off.
        m_pageOffset.x = (int)(GetChartPageMarginInches(0, 0.0) * kUnitsPerInch);
        m_pageOffset.y = (int)(GetChartPageMarginInches(2, 0.0) * kUnitsPerInch);
    }
    // Drawing that comes before any SetOrigin still starts inside the margins. Offset and origin
    // are set ahead of the early returns, so GetPageOffset holds even when no document could be
    // made.
    m_origin = m_pageOffset;
    if (!LoadPdfLibrary())
        return;
    m_doc = PdfCreatePdf();
    if (!m_doc) {
        ShowError("Could not create PDF file");
        return;
    }
    PdfSetStrProp(m_doc, PDF_PROP_OUTPUT_PATH, path ? path : "");
    PdfSetNumProp(m_doc, 32, 0);
    PdfSetNumProp(m_doc, 46, 0);
    // With either size missing neither is set, and the library's default page stands.
    if (paperWidthMm10 > 0 && paperHeightMm10 > 0) {
        PdfSetNumProp(m_doc, PDF_PROP_PAGE_WIDTH, paperWidthMm10);
        PdfSetNumProp(m_doc, PDF_PROP_PAGE_HEIGHT, paperHeightMm10);
    }
    if (!PdfBeginDoc(m_doc)) {
        // The file cannot be written: said once here, not at every page.
        PdfFreePdf(m_doc);
        // A handle of 0 is what the other methods test, so it must not outlive the freed document;
        // the destructor's Close would otherwise end and free it again.
        m_doc = 0;
        ShowError("Could not create PDF file");
    }
}

// The result of Close is lost here, so a caller that must know whether the file was written calls
// Close itself. The handle is then 0 and this second call does nothing.
CPdfWriter::~CPdfWriter() { Close(); }

BOOL CPdfWriter::Close()
{
    if (!m_doc)
        return FALSE;
    const BOOL written = PdfEndDoc(m_doc);
    PdfFreePdf(m_doc);
    m_doc = 0;
    return written;
}

BOOL CPdfWriter::ClipLine(int* x1, int* y1, int* x2, int* y2) const
{
    if (!m_clip)
        return TRUE;
    const long long L = m_clipRect.left, T = m_clipRect.top, R = m_clipRect.right, B = m_clipRect.bottom;
    long long a = *x1, b = *y1, c = *x2, d = *y2;
    auto store = [&]() {
        *x1 = (int)a;
        *y1 = (int)b;
        *x2 = (int)c;
        *y2 = (int)d;
    };
    // A round moves one end point to one edge, and the point may still lie beyond another edge, so
    // both tests run again after a cut.
    for (int round = 0; round < 8; ++round) {
        // This inclusive test comes first, so a segment lying along an edge within the rectangle
        // is kept. The next test would reject it.
        if (L <= a && a <= R && T <= b && b <= B && L <= c && c <= R && T <= d && d <= B) {
            store();
            return TRUE;
        }
        if ((a <= L && c <= L) || (b <= T && d <= T) || (a >= R && c >= R) || (b >= B && d >= B)) {
            // The end points may already have been partly cut, so after FALSE they are of no use
            // to the caller.
            store();
            return FALSE;
        }
        // The rejection above leaves no divisor of 0: an end point beyond
        // an edge means the other lies strictly inside that edge. Products
        // are taken in 64 bits so that far-off points do not overflow.
        if (a < L) {
            // The other coordinate must be worked out before the end point is moved, as it needs
            // the old slope. With edges at 0 and 100, the segment (-50,20) to (50,60) gives b = 20
            // - (-50 * 40 / 100) = 40, so it now starts at (0,40).
            b -= (a - L) * (d - b) / (c - a);
            a = L;
        } else if (c < L) {
            d -= (c - L) * (d - b) / (c - a);
            c = L;
        } else if (b < T) {
            a -= (b - T) * (c - a) / (d - b);
            b = T;
        } else if (d < T) {
            c -= (d - T) * (c - a) / (d - b);
            d = T;
        } else if (a > R) {
            b -= (a - R) * (d - b) / (c - a);
            a = R;
        } else if (c > R) {
            d -= (c - R) * (d - b) / (c - a);
            c = R;
        } else if (b > B) {
            a -= (b - B) * (c - a) / (d - b);
            b = B;
        } else if (d > B) {
            c -= (d - B) * (c - a) / (d - b);
            d = B;
        }
    }
    store();
    return TRUE;
}

void CPdfWriter::Line(POINT from, POINT to, int penWidth, COLORREF colour)
{
    if (!m_doc)
        return;
    // The origin is added before clipping because the clip rectangle is held in page coordinates,
    // margins included.
    int x1 = from.x + m_origin.x, y1 = from.y + m_origin.y, x2 = to.x + m_origin.x, y2 = to.y + m_origin.y;
    if (!ClipLine(&x1, &y1, &x2, &y2))
        return;
    PdfSetNumProp(m_doc, PDF_PROP_PEN_COLOUR, (int)colour);
    PdfSetNumProp(m_doc, PDF_PROP_PEN_WIDTH, penWidth);
    PdfMoveTo(m_doc, x1, y1);
    PdfLineTo(m_doc, x2, y2);
}

void CPdfWriter::Ellipse(int left, int top, int right, int bottom, COLORREF colour)
{
    if (!m_doc)
        return;
    left += m_origin.x;
    right += m_origin.x;
    top += m_origin.y;
    bottom += m_origin.y;
    if (!ClipLine(&left, &top, &right, &bottom))
        return;
    PdfSetNumProp(m_doc, PDF_PROP_FILL_STYLE, 0);
    PdfSetNumProp(m_doc, PDF_PROP_FILL_COLOUR, (int)colour);
    // The pen takes the fill colour as well, so that the outline does not show in the colour of an
    // earlier line.
    PdfSetNumProp(m_doc, PDF_PROP_PEN_COLOUR, (int)colour);
    PdfEllipse(m_doc, left, top, right, bottom);
}

void CPdfWriter::FillRect(const RECT* rect, COLORREF colour)
{
    if (!m_doc || !rect)
        return;
    int left = rect->left + m_origin.x, right = rect->right + m_origin.x;
    int top = rect->top + m_origin.y, bottom = rect->bottom + m_origin.y;
    if (m_clip) {
        // Each edge is held within the clip on its own: with a clip from 0 to 100, a rectangle
        // from 80 to 150 becomes 80 to 100.
        auto clamp = [](int v, int low, int high) { return v < low ? low : v > high ? high : v; };
        left = clamp(left, m_clipRect.left, m_clipRect.right);
        right = clamp(right, m_clipRect.left, m_clipRect.right);
        top = clamp(top, m_clipRect.top, m_clipRect.bottom);
        bottom = clamp(bottom, m_clipRect.top, m_clipRect.bottom);
    }
    PdfSetNumProp(m_doc, PDF_PROP_FILL_STYLE, 0);
    PdfSetNumProp(m_doc, PDF_PROP_FILL_COLOUR, (int)colour);
    PdfSetNumProp(m_doc, PDF_PROP_PEN_COLOUR, (int)colour);
    PdfFillRect(m_doc, left, top, right, bottom);
}

void CPdfWriter::Polygon(const POINT* points, int count, COLORREF colour)
{
    if (!m_doc || !points || count < 1)
        return;
    // A copy, since the corners are moved and some may be dropped, while the caller's array stays
    // as it is.
    std::vector<POINT> vertices(points, points + count);
    for (POINT& p : vertices) {
        p.x += m_origin.x;
        p.y += m_origin.y;
    }
    if (m_clip) {
        for (size_t j = 0; j < vertices.size();) {
            // The modulo makes the last corner's edge run back to the first, closing the outline.
            const size_t next = (j + 1) % vertices.size();
            int x1 = vertices[j].x, y1 = vertices[j].y, x2 = vertices[next].x, y2 = vertices[next].y;
            if (ClipLine(&x1, &y1, &x2, &y2)) {
                vertices[j] = {x1, y1};
                // The cut end point is stored as a corner, so the next edge starts from where this
                // one was cut.
                vertices[next] = {x2, y2};
                ++j;
                continue;
            }
            // Losing a corner from a triangle would leave no area to fill.
            if (vertices.size() < 4)
                return;
            vertices.erase(vertices.begin() + (long)next);
            // Removing a corner gives its neighbours a new edge and may shift the indices, so the
            // pass starts over. The list is one shorter each time, so the restarts come to an end.
            j = 0;
        }
    }
    PdfSetNumProp(m_doc, PDF_PROP_FILL_STYLE, 0);
    PdfSetNumProp(m_doc, PDF_PROP_FILL_COLOUR, (int)colour);
    PdfSetNumProp(m_doc, PDF_PROP_PEN_COLOUR, (int)colour);
    for (const POINT& p : vertices)
        PdfAddPoint(m_doc, p.x, p.y);
    PdfPolygon(m_doc);
}

void CPdfWriter::TextOut(CDC* dc, int x, int y, const CString& text, int height, const char* faceName,
                         COLORREF colour)
{
    if (!m_doc)
        return;
    PdfSetNumProp(m_doc, PDF_PROP_TEXT_COLOUR, (int)colour);
    // From units to whole points, rounded: a height of 42 is 42 * 72 / 254 = 11.9, which gives 12.
    PdfSetNumProp(m_doc, PDF_PROP_TEXT_SIZE, (int)(height * 72.0 / kUnitsPerInch + 0.5));
    // The text is written in the face, em height and weight it was measured
    // in on the context: a cell height in whole points set as the em in
    // another face came out about a fifth wider than measured, so names ran
    // into the column after them.
    TEXTMETRIC metrics{};
    const BOOL measured = dc && dc->GetTextMetrics(&metrics);
    PdfSetStrProp(m_doc, PDF_PROP_TEXT_FACE, faceName ? faceName : "");
    // Cell height less internal leading is the em height: 42 with a leading of 7 gives 35. The
    // font must still be selected in the context when this is called.
    PdfSetNumProp(m_doc, PDF_PROP_TEXT_EM_HEIGHT, measured ? (int)(metrics.tmHeight - metrics.tmInternalLeading) : 0);
    PdfSetNumProp(m_doc, PDF_PROP_TEXT_WEIGHT, measured ? (int)metrics.tmWeight : 0);
    PdfSetNumProp(m_doc, PDF_PROP_TEXT_ITALIC, measured ? (int)metrics.tmItalic : 0);
    PdfTextOut(m_doc, x + m_origin.x, y + m_origin.y, text.GetString());
}

void CPdfWriter::SetOrigin(POINT origin)
{
    // The new origin replaces the old one rather than adding to it, so the page offset is put in
    // again each time.
    m_origin.x = origin.x + m_pageOffset.x;
    m_origin.y = origin.y + m_pageOffset.y;
}

void CPdfWriter::SetClip(const CRgn* region)
{
    RECT box{0, 0, 0, 0};
    // Only the region's bounding box is kept, so a region of another shape clips as its
    // surrounding rectangle. An empty region still turns the clip on, with an empty box; a null
    // region or a failed GetRgnBox turns it off.
    if (region && region->GetSafeHandle() && region->GetRgnBox(&box) != ERROR) {
        m_clip = TRUE;
        // The page offset is added but not the current origin, so SetOrigin and SetClip may be
        // called in either order.
        m_clipRect = {box.left + m_pageOffset.x, box.top + m_pageOffset.y, box.right + m_pageOffset.x,
                      box.bottom + m_pageOffset.y};
    } else {
        m_clip = FALSE;
        m_clipRect = {0, 0, 0, 0};
    }
}

// Origin and clip carry over to the new page until they are set again.
void CPdfWriter::NewPage()
{
    if (m_doc)
        PdfNewPage(m_doc);
}

void CPdfWriter::StretchDraw(HBITMAP bitmap, int width, int height)
{
    if (m_doc)
        PdfStretchDraw(m_doc, m_pageOffset.x, m_pageOffset.y, m_pageOffset.x + width, m_pageOffset.y + height,
                       bitmap);
}
