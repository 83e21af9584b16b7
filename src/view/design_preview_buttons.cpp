/*
 * Both buttons follow one path: SetDesign stores the design, cloned or borrowed, and asks for a
 * repaint, and DrawItem later hands the stored pointer to the shared routine, which frames, greys
 * and draws it.
 */
#include "view/design_preview_buttons.h"

#include "chart/design.h"
#include "foundation/dialog_helpers.h"
#include "platform/gdi/cdc.h"
#include "view/drawing_layer.h"

CDesignPreviewButton::CDesignPreviewButton() = default;

CDesignPreviewButton::~CDesignPreviewButton() = default;

void CDesignPreviewButton::SetDesign(const CDesign* design)
{
    m_design.reset();
    // Copying reads the design only; the clone is the button's own.
    if (design)
        m_design.reset(const_cast<CDesign*>(design)->Clone());
    // A design may be set before the window exists; the first paint then shows it.
    if (m_hWnd)
        Invalidate(TRUE);
}

void CDesignPreviewButton::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (item)
        DrawDesignPreviewButton(*item, m_design.get());
}

void CStitchPreviewButton::SetDesign(CDesign* design)
{
    // The button does not own this design, which must stay alive until another one or null is set
    // here.
    m_design = design;
    if (m_hWnd)
        Invalidate(TRUE);
}

void CStitchPreviewButton::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (item)
        DrawDesignPreviewButton(*item, m_design);
}

void DrawDesignPreviewButton(const DRAWITEMSTRUCT& item, CDesign* design)
{
    if (!design)
        return;
    RECT inside = item.rcItem;
    Draw3DFrame(item.hDC, &inside);
    CDC* dc = CDC::FromHandle(item.hDC);
    FillRectWithColour(dc, &inside, RGB(192, 192, 192));
    // A design without a grid has nothing to scale into the button.
    if (design->GetWidth() > 0 && design->GetHeight() > 0)
        design->DrawPreview(dc, inside, FALSE);
}
