// Texts of annotations on an output device: texts inside the design,
// fitted to their rectangle or at a point size, and outside texts in
// their bands with a bracket toward the design's edge.
#include "lines/annotation_set.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/string_helpers.h"
#include "platform/gdi/cdc.h"
#include "printing/output_device.h"
#include "text/font_selection.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <cmath>

namespace {

// Converts cell edges to pixels, columns with the cell width and rows with the cell height.
// Annotations that share a cell edge get the same pixel edge, because each edge is converted on
// its own instead of adding a scaled width.
RECT PixelRect(double left, double top, double right, double bottom, int cw, int ch, int oc, int orow)
{
    return RECT{AnnotationPixel(left, oc, cw), AnnotationPixel(top, orow, ch), AnnotationPixel(right, oc, cw),
                AnnotationPixel(bottom, orow, ch)};
}

} // namespace

// Measures without changing the text: DrawAnnotations compares the results within a quick key and
// stores the chosen one. A text with a fixed point size, or a device without a context, gives the
// neutral 1.0.
double CTextAnnotation::ComputeFitFactor(COutputDevice* device, int cellWidth, int cellHeight, int originColumn,
                                         int originRow) const
{
    if (!IsAutoSize())
        return 1.0;
    CDC* dc = device ? device->GetDC() : nullptr;
    if (!dc)
        return 1.0;
    const RECT r = PixelRect(m_x1, m_y1, m_x2, m_y2, cellWidth, cellHeight, originColumn, originRow);
    // The printout font as it is, without a style.
    CFontSelection font(dc, GetActiveDocument(), nullptr, -1, 0.0);
    return font.GetFitFactor(m_text, r.right - r.left, r.bottom - r.top);
}

void CTextAnnotation::Draw(COutputDevice* device, int cellWidth, int cellHeight, int originColumn,
                           int originRow) const
{
    CDC* dc = device ? device->GetDC() : nullptr;
    if (!dc)
        return;
    const RECT r = PixelRect(m_x1, m_y1, m_x2, m_y2, cellWidth, cellHeight, originColumn, originRow);
    CTavelDoc* document = GetActiveDocument();
    // An auto-sized text passes -1.0 in place of a point size and gets its real size in the branch
    // below.
    CFontSelection font(dc, CTextStyle(-1, -1, IsAutoSize() ? -1.0 : m_pointSize), document);
    if (IsAutoSize()) {
        // DrawAnnotations has normally set the factor, which may be smaller than this text needs
        // because its quick key shares it. A text drawn with a negative factor is fitted to its
        // own rectangle alone.
        if (m_fitFactor >= 0)
            font.ScaleFont(m_fitFactor, document);
        else
            font.FitText(m_text, r.right - r.left, r.bottom - r.top);
    } else if (!device->IsPrinting()) {
        // The point size as it would print, at the view's zoom.
        CTavelView* view = GetActiveView();
        // With fabricCount cells to the inch, a printed cell is dpi / fabricCount pixels wide at
        // this resolution, and the zoom is the view's cell width over that. Cells of 12 pixels, a
        // count of 16 and 96 dpi give 12 * 16 / 96 = 2, so the font is doubled.
        const int dpi = dc->GetDeviceCaps(LOGPIXELSX);
        const double fabricCount = document ? document->GetPrintOptions().GetFabricCountAcross(TRUE) : 10.0;
        if (view && dpi > 0) {
            const double zoom = view->GetCellWidth() * fabricCount / dpi;
            // Outside these limits the font keeps its plain point size.
            if (zoom > 0.01 && zoom < 100)
                font.ScaleFont(zoom, document);
        }
    }
    const CSize block = font.MeasureText(m_text);
    // Alignment 0 is left, 1 is right, anything else is centred. In a rectangle from 100 to 200 a
    // block 60 wide starts at 100, 140 or 120.
    const int x = m_alignment == 0 ? r.left : m_alignment == 1 ? r.right - block.cx : r.left + (r.right - r.left - block.cx) / 2;
    int y = r.top + (r.bottom - r.top - block.cy) / 2;
    // Areas are drawn before the texts, and an opaque background would cover them around the
    // letters. The old mode is put back because the context is shared with later drawing.
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    // Every line starts at the same x.
    CString rest = NormaliseLineBreaks(m_text, '\n');
    // Cuts one line off the front per pass. "A", a blank line and "B" take three passes, while a
    // break at the very end adds no further line because the rest is then empty.
    while (!rest.IsEmpty()) {
        const int cut = rest.Find('\n');
        const CString line = cut < 0 ? rest : rest.Left(cut);
        dc->TextOut(x, y, line);
        // An empty line is measured as "I", so that it still moves y down by a line's height.
        y += dc->GetTextExtent(line.IsEmpty() ? CString("I") : line).cy;
        rest = cut < 0 ? CString() : rest.Mid(cut + 1);
    }
    dc->SetBkMode(oldMode);
}

void COutsideTextAnnotation::Draw(COutputDevice* device, int cellWidth, int cellHeight, int originColumn,
                                  int originRow) const
{
    CDC* dc = device ? device->GetDC() : nullptr;
    if (!dc)
        return;
    const RECT r = PixelRect(GetLeft(), GetTop(), GetRight(), GetBottom(), cellWidth, cellHeight, originColumn,
                             originRow);
    // The settings font of the empty section: Arial of 10 points unless stored.
    const CTextStyle plain;
    CFontSelection font(dc, RGB(0, 0, 0), "", &plain);
    // Fitting to four fifths of the width leaves room for the bracket's arms: in 200 pixels the
    // text gets 160, with about 20 on each side.
    font.FitText(m_text, (r.right - r.left) * 4 / 5, r.bottom - r.top);
    const CSize size = dc->GetTextExtent(m_text);
    const int x = r.left + (r.right - r.left - size.cx) / 2;
    const int y = r.top + (r.bottom - r.top - size.cy) / 2;
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    dc->TextOut(x, y, m_text);
    dc->SetBkMode(oldMode);

    const int position = GetPosition();
    if (position != OUTSIDE_TEXT_ABOVE && position != OUTSIDE_TEXT_BELOW)
        return;
    // A bracket from the design's edge to the text's middle on each side.
    const int pw = (cellWidth + 18) / 10;
    // The pen grows with the cells: (20 + 18) / 10 is 3 pixels for cells 20 wide, and a cell 1
    // pixel wide still gives 1.
    CPen pen(PS_SOLID, pw, RGB(0, 0, 0));
    // The old pen must be selected again before this function ends, because pen is destroyed there
    // and must not still be in use by the device.
    CPen* oldPen = device->SelectPen(&pen);
    const int midY = (r.top + r.bottom) / 2;
    // The bracket starts one pen width outside the design. With the frame's top at row 0, the
    // origin at row -3, cells 20 high and a pen of 3, that is 20 * 3 - 3 = 57.
    const int edgeY = position == OUTSIDE_TEXT_ABOVE
                          ? cellHeight * (CAnnotationSet::GetFrameTop() - originRow) - pw
                          : cellHeight * (CAnnotationSet::GetFrameBottom() - originRow) + pw;
    // Each arm runs between the edge and the middle height and stops one pen width short of the
    // text, so the line does not touch the letters.
    device->MoveTo(r.left, edgeY);
    device->LineTo(r.left, midY);
    device->LineTo(x - pw, midY);
    device->MoveTo(x + size.cx + pw, midY);
    device->LineTo(r.right, midY);
    device->LineTo(r.right, edgeY);
    device->SelectPen(oldPen);
}
