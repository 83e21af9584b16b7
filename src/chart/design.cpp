/*
 * Builds, copies and empties a design's own data, and keeps its four special colours in m_special,
 * from code -6 in row 0 to code -3 in row 3. Clone passes a fresh design to CopyTo, which replaces
 * the target's schemes with copies of its own. SetSpecialColourRGB only changes the stored bytes;
 * ApplySpecialColours is the step that hands them to SetPaletteColourRgb. What is read back can
 * differ from what is stored, because the document's design type decides how the fabric, code -6,
 * is reported.
 */
#include "chart/design.h"

#include "document/active_document.h"
#include "document/design_types.h"
#include "document/tavel_doc.h"
#include "palette/design_palette.h"
#include "palette/palette_access.h"

#include <cstring>

namespace {

BOOL IsLaceType(int type)
{
    return type == DESIGN_LACE || type == DESIGN_TORCHON ? TRUE : FALSE;
}

} // namespace

CDesign* GetActiveDesign()
{
    return GetActiveDocument();
}

CDesign::CDesign()
{
    // FindPalette answers 0 for an unknown title, so scheme 0 has to exist from the start.
    m_palettes.push_back(std::make_unique<CDesignPalette>());
}

CDesign::~CDesign()
{
    DeletePalettes();
}

void CDesign::DeletePalettes()
{
    m_palettes.clear();
    // m_currentScheme may still point at a scheme just destroyed; the new version makes
    // GetCurrentSchemeRgb look it up again.
    SchemesChanged();
}

CDesign* CDesign::Clone()
{
    auto* design = new CDesign();
    CopyTo(design);
    return design;
}

void CDesign::CopyTo(CDesign* target)
{
    if (target == this)
        return;
    CCompositeChart::CopyTo(*target);
    CCellMask::CopyTo(target);
    target->m_holeSize = m_holeSize;
    target->m_lastColour = m_lastColour;
    std::memcpy(target->m_special, m_special, sizeof m_special);
    target->m_templateColour = m_templateColour;
    target->m_cutFabric = m_cutFabric;
    target->m_showTemplate = m_showTemplate;
    target->m_schemeTitle = m_schemeTitle;
    target->m_displayChart = m_displayChart;
    target->DeletePalettes();
    for (const auto& palette : m_palettes)
        target->m_palettes.push_back(std::make_unique<CDesignPalette>(*palette));
    target->m_patternBackground = m_patternBackground;
    if (target->m_palettes.empty())
        target->m_palettes.push_back(std::make_unique<CDesignPalette>());
}

// Leaves m_schemeTitle as it was; if no copied scheme bears that title, FindPalette falls back to
// scheme 0.
void CDesign::CopyColoursFrom(const CDesign& source)
{
    if (&source == this)
        return;
    std::memcpy(m_special, source.m_special, sizeof m_special);
    m_templateColour = source.m_templateColour;
    m_cutFabric = source.m_cutFabric;
    m_showTemplate = source.m_showTemplate;
    DeletePalettes();
    for (const auto& palette : source.m_palettes)
        m_palettes.push_back(std::make_unique<CDesignPalette>(*palette));
    m_lastColour = source.m_lastColour;
}

void CDesign::SetSpecialColourRGB(int code, int r, int g, int b)
{
    if (code < -6 || code > -3)
        return;
    CTavelDoc* document = GetDocument();
    // Hardanger fabric is never pure white, so that the white threads of
    // its stitches show against it.
    if (code == -6 && document && document->GetDesignType() == DESIGN_HARDANGER && r == 255 && g == 255
        && b == 255)
        r = g = b = 240;
    BYTE* rgb = m_special[code + 6];
    rgb[0] = (BYTE)r;
    rgb[1] = (BYTE)g;
    rgb[2] = (BYTE)b;
}

void CDesign::GetSpecialColourRGBRaw(int code, int* r, int* g, int* b)
{
    // Any other code returns without writing r, g or b, so the caller's values stand.
    if (code < -6 || code > -3)
        return;
    const BYTE* rgb = m_special[code + 6];
    *r = rgb[0];
    *g = rgb[1];
    *b = rgb[2];
    CTavelDoc* document = GetDocument();
    if (code == -6 && document && IsLaceType(document->GetDesignType()))
        *r = *g = *b = 255;
}

void CDesign::GetSpecialColourRGB(int code, int* r, int* g, int* b)
{
    if (code < -6 || code > -3)
        return;
    // A Hardanger white stored as 240, 240, 240 is given back as 255, 255, 255; the raw getter
    // returns the 240s.
    GetSpecialColourRGBRaw(code, r, g, b);
    CTavelDoc* document = GetDocument();
    if (code == -6 && document && document->GetDesignType() == DESIGN_HARDANGER && *r == 240 && *g == 240
        && *b == 240)
        *r = *g = *b = 255;
}

void CDesign::ApplySpecialColours()
{
    // The lace test asks the active document, not this design's own as the getters do.
    CTavelDoc* active = GetActiveDocument();
    if (active && IsLaceType(active->GetDesignType())) {
        SetPaletteColourRgb(-6, 255, 255, 255);
    } else {
        const BYTE* rgb = m_special[0];
        SetPaletteColourRgb(-6, rgb[0], rgb[1], rgb[2]);
    }
    for (int code = -5; code <= -3; ++code) {
        const BYTE* rgb = m_special[code + 6];
        SetPaletteColourRgb(code, rgb[0], rgb[1], rgb[2]);
    }
    SetPaletteColourRgb(-1, GetRValue(m_cutFabric), GetGValue(m_cutFabric), GetBValue(m_cutFabric));
}
