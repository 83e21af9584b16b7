#include "text/areas/text_area_repaint.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "printing/layout/text_page_area.h"
#include "printing/output_device.h"
#include "text/areas/text_area.h"
#include "text/areas/text_paragraph.h"
#include "text/areas/text_units.h"

#include <algorithm>
#include <climits>

namespace {

// Far enough past any page to stand for "to the end".
constexpr int kBeyond = INT_MAX / 4;

} // namespace

void CCellEditBand::Measure(const CTextPageArea& page, int* rowTop, int* rowBottom, int* inkTop,
                            int* inkBottom) const
{
    const CTextArea* area = page.GetTextArea(m_area);
    const CTextCell* cell = area ? area->GetCell(m_cell) : nullptr;
    if (!cell) {
        *rowTop = *rowBottom = *inkTop = *inkBottom = 0;
        return;
    }
    const int top = area->GetTop() + cell->y;
    int above = 0, below = 0;
    cell->GetInkBand(&above, &below);
    *rowTop = top;
    *rowBottom = top + cell->height;
    *inkTop = top + above;
    *inkBottom = top + below;
}

void CCellEditBand::Begin(const CTextPageArea& page, int area, int cell)
{
    m_area = area;
    m_cell = cell;
    Measure(page, &m_rowTop, &m_rowBottom, &m_inkTop, &m_inkBottom);
}

CRect CCellEditBand::GetChangedRect(const CTextPageArea& page, const CRect& pageBox) const
{
    const CRect everything(-kBeyond, -kBeyond, kBeyond, kBeyond);
    const int layoutWidth = page.GetLayoutWidth();
    if (m_area < 0 || layoutWidth <= 0)
        return everything;
    int rowTop = 0, rowBottom = 0, inkTop = 0, inkBottom = 0;
    Measure(page, &rowTop, &rowBottom, &inkTop, &inkBottom);
    // The editor draws upright; a page turned a quarter is as tall as the
    // box is wide.
    const bool turned = page.GetRotation() == 1 || page.GetRotation() == 3;
    const double scale = (double)(turned ? pageBox.Height() : pageBox.Width()) / layoutWidth;
    // Each area starts where the one above ended on the device, so the
    // rounding of every area above may shift the text by a pixel.
    const int slack = 4 + page.GetAreaCount() + text_units::Truncate(2 * scale);
    const bool moved = rowTop != m_rowTop || rowBottom != m_rowBottom;
    const int top = std::min({rowTop, inkTop, m_rowTop, m_inkTop});
    const int bottom = std::max({rowBottom, inkBottom, m_rowBottom, m_inkBottom});
    const int deviceTop = pageBox.top + text_units::Truncate(top * scale) - slack;
    const int deviceBottom = moved ? kBeyond : pageBox.top + text_units::Truncate(bottom * scale) + slack;
    return CRect(-kBeyond, deviceTop, kBeyond, deviceBottom);
}

void PaintEditorPage(CDC* dc, CTextPageArea* page, const CRect& client, const CRect& pageBox,
                     const CRect* changed)
{
    if (changed) {
        CRect clip;
        // Nothing that shows changed; an empty clip would not spare the
        // drawing of any cell.
        if (!clip.IntersectRect(changed, &client))
            return;
        dc->IntersectClipRect(&clip);
    }
    dc->FillSolidRect(&client, RGB(192, 192, 192));
    dc->FillSolidRect(&pageBox, RGB(255, 255, 255));
    for (int grow = 1; grow <= 2; grow++) {
        CRect frame = pageBox;
        frame.InflateRect(grow, grow);
        CBrush black(RGB(0, 0, 0));
        dc->FrameRect(&frame, &black);
    }
    if (page) {
        dc->SetBkMode(TRANSPARENT);
        dc->SetBkColor(RGB(255, 255, 255));
        page->SetEditing(TRUE);
        COutputDevice device(dc);
        page->Draw(&device, pageBox.left, pageBox.top, pageBox.right, pageBox.bottom);
        page->SetEditing(FALSE);
    }
    if (changed)
        dc->SelectClipRgn(nullptr);
}
