/*
 * Puts a font into a device context for the life of an object. Each constructor builds a LOGFONT
 * in device units, or takes a cached font from the document's list, and selects it. The refitting
 * methods then swap in new fonts through Replace, while the destructor returns the context to the
 * font and text colour it had at the start. With a null context every step is skipped.
 */
#include "text/font_selection.h"

#include "document/tavel_doc.h"
#include "foundation/string_helpers.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "text/font_definition.h"
#include "text/settings_font.h"

#include <algorithm>

namespace {

// The document's print font at factor; the default font without a document.
LOGFONT DocumentPrintLogFont(CTavelDoc* document, double factor)
{
    LOGFONT font{};
    if (document)
        document->GetPrintFont().ToLogFont(factor, &font);
    else
        CFontDefinition().ToLogFont(factor, &font);
    return font;
}

} // namespace

CFontSelection::CFontSelection(CDC* dc, COLORREF textColour, const char* section, const CTextStyle* style)
    : m_dc(dc), m_section(section ? section : SETTINGS_FONT_FALLBACK)
{
    // The style is copied because RefitPrintFont lays it over the print font again later.
    if (style)
        m_style = *style;
    if (!m_dc)
        return;
    const double factor = GetPointsToDeviceFactor(m_dc);
    LOGFONT font;
    ReadSettingsFont(factor, &font, section);
    m_style.ApplyTo(&font, factor);
    Select(font, textColour);
}

CFontSelection::CFontSelection(CDC* dc, CTavelDoc* document, const CFontDefinition* definition, int fontIndex,
                               double angle)
    : m_dc(dc)
{
    if (!m_dc)
        return;
    const double factor = GetPointsToDeviceFactor(m_dc);
    if (document && fontIndex >= 0) {
        // The list's own cached font: selected, never deleted here.
        CFontDescription* entry = document->GetFontList().GetFont(fontIndex);
        // The entry drops this font when it changes or after its second later miss, so the entry
        // must stay unaltered while this object lives.
        m_font = entry->GetScaledFont(factor, angle);
        m_ownsFont = FALSE;
        m_previousFont = m_dc->SelectObject(m_font);
        m_previousTextColour = m_dc->SetTextColor(entry->GetColour());
        m_dc->SetBkColor(RGB(255, 255, 255));
        return;
    }
    LOGFONT font{};
    if (definition)
        definition->ToLogFont(factor, &font);
    else
        font = DocumentPrintLogFont(document, factor);
    Select(font, document ? document->GetPrintFontColour() : RGB(0, 0, 0));
}

CFontSelection::CFontSelection(CDC* dc, const CTextStyle& style, CTavelDoc* document) : m_dc(dc), m_style(style)
{
    if (!m_dc)
        return;
    const double factor = GetPointsToDeviceFactor(m_dc);
    LOGFONT font = DocumentPrintLogFont(document, factor);
    m_style.ApplyTo(&font, factor);
    Select(font, document ? document->GetPrintFontColour() : RGB(0, 0, 0));
}

CFontSelection::~CFontSelection()
{
    if (!m_dc)
        return;
    // The old font goes back first: a GDI font must not be deleted while it is still selected into
    // a context.
    m_dc->SelectObject(m_previousFont);
    if (m_ownsFont)
        delete m_font;
    m_dc->SetTextColor(m_previousTextColour);
}

// Runs once per object, from a constructor. A second call would record our own font as the
// previous one, and the destructor could not restore the caller's.
void CFontSelection::Select(const LOGFONT& font, COLORREF textColour)
{
    m_font = new CFont;
    m_font->CreateFontIndirect(&font);
    m_ownsFont = TRUE;
    m_previousFont = m_dc->SelectObject(m_font);
    m_previousTextColour = m_dc->SetTextColor(textColour);
    // The background is not put back: every drawer of text wants white.
    m_dc->SetBkColor(RGB(255, 255, 255));
}

void CFontSelection::Replace(const LOGFONT& font)
{
    CFont* next = new CFont;
    next->CreateFontIndirect(&font);
    // The font returned here is the one in m_font, so it is not recorded; m_previousFont stays the
    // caller's. Only after this swap may the old font be deleted.
    m_dc->SelectObject(next);
    if (m_ownsFont)
        delete m_font;
    m_font = next;
    // The replacement is always ours to delete.
    m_ownsFont = TRUE;
}

CSize CFontSelection::MeasureText(const CString& text) const
{
    CSize block(0, 0);
    if (!m_dc)
        return block;
    CString rest = NormaliseLineBreaks(text, '\n');
    // The loop splits at '\n' alone. "A\n\nB" gives three lines, the middle one empty; "A\n"
    // leaves nothing after the cut and counts as one.
    while (!rest.IsEmpty()) {
        const int cut = rest.Find('\n');
        const CString line = cut < 0 ? rest : rest.Left(cut);
        const CSize size = m_dc->GetTextExtent(line);
        block.cx = std::max(block.cx, size.cx);
        block.cy += line.IsEmpty() ? m_dc->GetTextExtent(CString("I")).cy : size.cy;
        rest = cut < 0 ? CString() : rest.Mid(cut + 1);
    }
    return block;
}

void CFontSelection::FitText(const CString& text, int width, int height)
{
    if (!m_dc || !m_font)
        return;
    const CSize block = MeasureText(text);
    if (block.cx == 0 || block.cy == 0)
        return;
    LOGFONT font{};
    m_font->GetLogFont(&font);
    // The smaller ratio wins. A 200 x 50 block in a 100 x 100 box gives min(0.5, 2.8) = 0.5, so a
    // height of -40 becomes -20. The sign is kept and fractions are cut towards zero.
    font.lfHeight = (LONG)(font.lfHeight * std::min((double)width / block.cx, 1.4 * height / block.cy));
    Replace(font);
}

double CFontSelection::GetFitFactor(const CString& text, int width, int height) const
{
    if (!m_dc)
        return 1.0;
    const CSize block = MeasureText(text);
    if (block.cx == 0 || block.cy == 0)
        return 1.0;
    // The result is relative to the font selected now, and 1.0 stands for text that measures
    // nothing.
    return std::min((double)width / block.cx, 1.2 * height / block.cy);
}

void CFontSelection::RefitPrintFont(double scale, CTavelDoc* document)
{
    if (!m_dc)
        return;
    const double factor = GetPointsToDeviceFactor(m_dc);
    LOGFONT font = DocumentPrintLogFont(document, factor);
    m_style.ApplyTo(&font, factor);
    // Scaling starts from the print font each time, so repeated calls do not compound.
    font.lfHeight = (LONG)(font.lfHeight * scale);
    Replace(font);
}

void CFontSelection::Rescale(double factor)
{
    if (!m_dc || !m_font)
        return;
    LOGFONT font{};
    m_font->GetLogFont(&font);
    // Scaling starts from the current font, so calls do compound: 0.5 twice leaves a quarter of
    // the height.
    font.lfHeight = (LONG)(font.lfHeight * factor);
    Replace(font);
}
