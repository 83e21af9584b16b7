// Texts of annotations on an output device: texts inside the design,
// fitted to their rectangle or at a point size, and outside texts in
// their bands with a bracket toward the design's edge.
#include "lines/annotation_set.h"

#include "foundation/string_helpers.h"
#include "platform/cdc.h"
#include "printing/output_device.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

// The printout font and its colour: the document keeps no print settings
// yet, so their defaults apply.
constexpr const char* kFontFace = "Arial";
constexpr double kFontPoints = 10.0;
constexpr COLORREF kFontColour = RGB(0, 0, 0);
// The first fabric count across, stitches per inch, likewise.
constexpr double kFabricCountAcross = 14.0;

// A font of the face selected on a context at a point size for its
// resolution, with the previous font and text colour restored at the end.
class CScopedFont {
public:
    CScopedFont(CDC* dc, double points, COLORREF colour) : m_dc(dc)
    {
        if (!m_dc)
            return;
        m_height = -std::max(1.0, points * m_dc->GetDeviceCaps(LOGPIXELSY) / 72.0);
        m_oldColour = m_dc->SetTextColor(colour);
        Select(m_height);
    }
    ~CScopedFont()
    {
        if (!m_dc)
            return;
        m_dc->SelectObject(m_old);
        m_dc->SetTextColor(m_oldColour);
    }
    CScopedFont(const CScopedFont&) = delete;
    CScopedFont& operator=(const CScopedFont&) = delete;

    CDC* DC() const { return m_dc; }
    void Scale(double factor)
    {
        if (m_dc)
            Select(m_height * factor);
    }

    // The widest line and the summed line heights; an empty line is as
    // high as "I".
    CSize MeasureBlock(const CString& text) const
    {
        CSize block(0, 0);
        ForEachLine(text, [&](const CString& line) {
            const CSize size = LineSize(line);
            block.cx = std::max(block.cx, size.cx);
            block.cy += size.cy;
        });
        return block;
    }
    CSize LineSize(const CString& line) const
    {
        return m_dc->GetTextExtent(line.IsEmpty() ? CString("I") : line);
    }
    template <class F>
    static void ForEachLine(const CString& text, F each)
    {
        CString rest = NormaliseLineBreaks(text, '\n');
        while (!rest.IsEmpty()) {
            const int cut = rest.Find('\n');
            if (cut < 0) {
                each(rest);
                break;
            }
            each(rest.Left(cut));
            rest = rest.Mid(cut + 1);
        }
    }
    // Grows or shrinks the font so that the block fits width x height,
    // the height with some room.
    void Fit(const CString& text, int width, int height)
    {
        const CSize block = MeasureBlock(text);
        if (block.cx <= 0 || block.cy <= 0)
            return;
        Scale(std::min((double)width / block.cx, 1.4 * height / block.cy));
    }

private:
    void Select(double height)
    {
        LOGFONT font{};
        font.lfHeight = (LONG)std::min(-1.0, height);
        font.lfWeight = 400;
        std::strncpy(font.lfFaceName, kFontFace, sizeof(font.lfFaceName) - 1);
        auto next = std::make_unique<CFont>();
        next->CreateFontIndirect(&font);
        CFont* previous = m_dc->SelectObject(next.get());
        if (!m_font)
            m_old = previous;
        m_font = std::move(next);
    }

    CDC* m_dc;
    double m_height = -10;
    std::unique_ptr<CFont> m_font;
    CFont* m_old = nullptr;
    COLORREF m_oldColour = 0;
};

RECT PixelRect(double left, double top, double right, double bottom, int cw, int ch, int oc, int orow)
{
    return RECT{AnnotationPixel(left, oc, cw), AnnotationPixel(top, orow, ch), AnnotationPixel(right, oc, cw),
                AnnotationPixel(bottom, orow, ch)};
}

} // namespace

double CTextAnnotation::ComputeFitFactor(COutputDevice* device, int cellWidth, int cellHeight, int originColumn,
                                         int originRow) const
{
    if (!IsAutoSize())
        return 1.0;
    CDC* dc = device ? device->GetDC() : nullptr;
    if (!dc)
        return 1.0;
    const RECT r = PixelRect(m_x1, m_y1, m_x2, m_y2, cellWidth, cellHeight, originColumn, originRow);
    CScopedFont font(dc, kFontPoints, kFontColour);
    const CSize block = font.MeasureBlock(m_text);
    if (block.cx <= 0 || block.cy <= 0)
        return 1.0;
    return std::min((double)(r.right - r.left) / block.cx, (r.bottom - r.top) * 1.2 / block.cy);
}

void CTextAnnotation::Draw(COutputDevice* device, int cellWidth, int cellHeight, int originColumn,
                           int originRow) const
{
    CDC* dc = device ? device->GetDC() : nullptr;
    if (!dc)
        return;
    const RECT r = PixelRect(m_x1, m_y1, m_x2, m_y2, cellWidth, cellHeight, originColumn, originRow);
    CScopedFont font(dc, IsAutoSize() ? kFontPoints : m_pointSize, kFontColour);
    if (IsAutoSize()) {
        if (m_fitFactor >= 0)
            font.Scale(m_fitFactor);
        else
            font.Fit(m_text, r.right - r.left, r.bottom - r.top);
    } else if (!device->IsPrinting()) {
        // The point size as it would print, at the view's zoom.
        CTavelView* view = GetActiveView();
        const int dpi = dc->GetDeviceCaps(LOGPIXELSX);
        if (view && dpi > 0) {
            const double zoom = view->GetCellWidth() * kFabricCountAcross / dpi;
            if (zoom > 0.01 && zoom < 100)
                font.Scale(zoom);
        }
    }
    const CSize block = font.MeasureBlock(m_text);
    const int x = m_alignment == 0 ? r.left : m_alignment == 1 ? r.right - block.cx : r.left + (r.right - r.left - block.cx) / 2;
    int y = r.top + (r.bottom - r.top - block.cy) / 2;
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    CScopedFont::ForEachLine(m_text, [&](const CString& line) {
        dc->TextOut(x, y, line);
        y += font.LineSize(line).cy;
    });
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
    CScopedFont font(dc, kFontPoints, RGB(0, 0, 0));
    font.Fit(m_text, (r.right - r.left) * 4 / 5, r.bottom - r.top);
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
    CPen pen(PS_SOLID, pw, RGB(0, 0, 0));
    CPen* oldPen = device->SelectPen(&pen);
    const int midY = (r.top + r.bottom) / 2;
    const int edgeY = position == OUTSIDE_TEXT_ABOVE
                          ? cellHeight * (CAnnotationSet::GetFrameTop() - originRow) - pw
                          : cellHeight * (CAnnotationSet::GetFrameBottom() - originRow) + pw;
    device->MoveTo(r.left, edgeY);
    device->LineTo(r.left, midY);
    device->LineTo(x - pw, midY);
    device->MoveTo(x + size.cx + pw, midY);
    device->LineTo(r.right, midY);
    device->LineTo(r.right, edgeY);
    device->SelectPen(oldPen);
}
