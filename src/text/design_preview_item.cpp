/*
 * Fills the item before drawing, so that a null preview leaves a plain white box.
 */
#include "text/design_preview_item.h"

#include "chart/design.h"
#include "platform/gdi/cdc.h"

void DrawDesignPreviewItem(const DRAWITEMSTRUCT& item, CDesign* preview)
{
    CDC* dc = CDC::FromHandle(item.hDC);
    const RECT& r = item.rcItem;
    dc->FillSolidRect(r.left, r.top, r.right - r.left, r.bottom - r.top, RGB(255, 255, 255));
    if (preview)
        preview->DrawPreview(dc, r, FALSE);
}
