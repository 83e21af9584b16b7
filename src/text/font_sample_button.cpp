/*
 * Keeps its own clone of a design and draws its preview when the owner-drawn button must paint;
 * without a design it paints nothing.
 */
#include "text/font_sample_button.h"

#include "chart/design.h"
#include "platform/gdi/cdc.h"

CFontSampleButton::CFontSampleButton() = default;

CFontSampleButton::~CFontSampleButton() = default;

void CFontSampleButton::SetDesign(CDesign* design)
{
    m_design.reset(design ? design->Clone() : nullptr);
}

void CFontSampleButton::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!item || !m_design)
        return;
    m_design->DrawPreview(CDC::FromHandle(item->hDC), item->rcItem, TRUE);
}
