/*
 * Runs the common font dialog on fonts that are stored in points. Each chooser converts the font
 * to a LOGFONT for a device, lets RunFontDialog edit that local copy, and stores it back only on
 * OK. One factor must serve both conversions, or the size would change although the user left it
 * alone. ChoosePrintFont goes through ChooseDefinitionFont, while ChooseDescriptionFont works out
 * its own factor from a context's resolution.
 */
#include "text/printout_font.h"

#include "document/tavel_doc.h"
#include "platform/framework/font_dialog.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/window_dc.h"
#include "platform/windows/wnd.h"
#include "printing/print_metrics_override.h"
#include "shell/frame_commands.h"
#include "text/font_description.h"
#include "text/settings_font.h"

namespace {

// Screen and printer fonts, from the LOGFONT, with effects, TrueType only.
constexpr DWORD kChooserFlags = CF_SCREENFONTS | CF_PRINTERFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS | CF_TTONLY;
constexpr WORD kFontTypes = 0xE000;
constexpr double kPointsPerInch = 72.0;

HWND OwnerOf(CWnd* parent)
{
    return parent ? parent->GetSafeHwnd() : GetMainWindowHandle();
}

// The common font dialog on font and colour; handDC gives it the context.
BOOL RunFontDialog(HWND owner, HDC handDC, LOGFONT* font, COLORREF* colour)
{
    CHOOSEFONT record{};
    record.lStructSize = sizeof(record);
    record.hwndOwner = owner;
    record.hDC = handDC;
    record.lpLogFont = font;
    record.Flags = kChooserFlags;
    // Without a colour the dialog starts at black and the choice of colour is dropped.
    record.rgbColors = colour ? *colour : 0;
    record.nFontType = kFontTypes;
    // ChooseFont returns FALSE on Cancel and on failure alike; the caller's colour is then
    // untouched.
    if (!ChooseFont(&record))
        return FALSE;
    if (colour)
        *colour = record.rgbColors;
    return TRUE;
}

// The main window's client context and its factor.
class CScreenFactor {
public:
    CScreenFactor() : m_window(GetMainWindowHandle()), m_dc(GetDC(m_window))
    {
        // Without a context 96 pixels per inch are assumed: 96 / 72 = 1.33 units per point, so 10
        // points are about 13 units.
        factor = m_dc ? GetPointsToDeviceFactor(CDC::FromHandle(m_dc)) : 96 / kPointsPerInch;
    }
    ~CScreenFactor()
    {
        if (m_dc)
            ReleaseDC(m_window, m_dc);
    }
    CScreenFactor(const CScreenFactor&) = delete;
    CScreenFactor& operator=(const CScreenFactor&) = delete;
    HDC GetHandle() const { return m_dc; }
    double factor;

private:
    // Must stay declared before m_dc: members are initialised in this order, and GetDC needs the
    // window.
    HWND m_window;
    HDC m_dc;
};

} // namespace

BOOL ChooseSettingsFont(const char* section, CWnd* parent)
{
    CScreenFactor screen;
    LOGFONT font{};
    ReadSettingsFont(screen.factor, &font, section);
    COLORREF colour = RGB(0, 0, 0);
    if (!RunFontDialog(OwnerOf(parent), nullptr, &font, &colour))
        return FALSE;
    WriteSettingsFont(screen.factor, font, section);
    return TRUE;
}

BOOL ChooseDefinitionFont(CFontDefinition* definition, COLORREF* colour, CWnd* parent)
{
    if (!definition)
        return FALSE;
    // The screen's factor, free of any print-metrics override in force.
    const BOOL overrideWasActive = SetPrintMetricsOverrideActive(FALSE);
    BOOL chosen = FALSE;
    {
        // Built only after the override is off, because the constructor reads the factor at once.
        CScreenFactor screen;
        LOGFONT font{};
        definition->ToLogFont(screen.factor, &font);
        chosen = RunFontDialog(OwnerOf(parent), screen.GetHandle(), &font, colour);
        if (chosen) {
            // The last font chosen is remembered for the next dialog.
            WriteSettingsFont(screen.factor, font, SETTINGS_FONT_FALLBACK);
            definition->SetFromLogFont(screen.factor, font);
        }
    }
    // Reached on OK and on Cancel, so the caller finds the override as it left it.
    SetPrintMetricsOverrideActive(overrideWasActive);
    return chosen;
}

BOOL ChoosePrintFont(CTavelDoc* document, CWnd* parent)
{
    if (!document)
        return FALSE;
    // The colour is edited in a local copy, while the print font itself is changed in place by
    // ChooseDefinitionFont.
    COLORREF colour = document->GetPrintFontColour();
    if (!ChooseDefinitionFont(&document->GetPrintFont(), &colour, parent))
        return FALSE;
    document->SetPrintFontColour(colour);
    // A new printout font is a change the user must be asked to save.
    document->SetChanged(TRUE);
    return TRUE;
}

BOOL ChoosePrintoutFont(CTavelDoc* document, CWnd* parent)
{
    return ChoosePrintFont(document, parent);
}

BOOL ChooseDescriptionFont(CFontDescription* description, CWnd* parent, CDC* dc)
{
    if (!description)
        return FALSE;
    HWND owner = OwnerOf(parent);
    HDC own = dc ? nullptr : GetDC(owner);
    const HDC handle = dc ? dc->GetSafeHdc() : own;
    // Only the resolution is needed, so a context obtained here is released before the dialog
    // opens.
    const int pixels = handle ? GetDeviceCaps(handle, LOGPIXELSY) : 96;
    if (own)
        ReleaseDC(owner, own);
    // At 120 pixels per inch the factor is 120 / 72 = 1.67, so 12 points become 20 pixels. A
    // resolution of 0 or less counts as 96.
    const double factor = (pixels > 0 ? pixels : 96) / kPointsPerInch;
    LOGFONT font{};
    description->ToLogFont(factor, &font);
    COLORREF colour = description->GetColour();
    if (!RunFontDialog(owner, nullptr, &font, &colour))
        return FALSE;
    description->SetColour(colour);
    description->SetFromLogFont(factor, font);
    return TRUE;
}
