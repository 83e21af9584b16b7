#include "text/printout_font.h"

#include "document/tavel_doc.h"
#include "platform/framework/font_dialog.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/window_dc.h"
#include "platform/windows/wnd.h"
#include "shell/frame_commands.h"
#include "platform/gdi/cdc.h"
#include "printing/print_metrics_override.h"
#include "text/settings_font.h"

namespace {

// Screen and printer fonts, from the LOGFONT, with effects, TrueType only.
constexpr DWORD kChooserFlags = CF_SCREENFONTS | CF_PRINTERFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS | CF_TTONLY;
constexpr WORD kFontTypes = 0xE000;
constexpr double kPointsPerInch = 72.0;

} // namespace

BOOL ChoosePrintoutFont(CTavelDoc* document, CWnd* parent)
{
    if (!document)
        return FALSE;
    HWND owner = parent ? parent->GetSafeHwnd() : GetMainWindowHandle();
    HWND main = GetMainWindowHandle();
    // The screen's factor, free of any print-metrics override in force.
    const BOOL overrideWasActive = SetPrintMetricsOverrideActive(FALSE);
    HDC dc = GetDC(main);
    const double factor = dc ? GetPointsToDeviceFactor(CDC::FromHandle(dc)) : 96 / kPointsPerInch;

    LOGFONT font{};
    document->GetPrintFont().ToLogFont(factor, &font);
    CHOOSEFONT record{};
    record.lStructSize = sizeof(record);
    record.hwndOwner = owner;
    record.hDC = dc;
    record.lpLogFont = &font;
    record.Flags = kChooserFlags;
    record.rgbColors = document->GetPrintFontColour();
    record.nFontType = kFontTypes;
    BOOL chosen = ChooseFont(&record);
    if (dc)
        ReleaseDC(main, dc);
    SetPrintMetricsOverrideActive(overrideWasActive);
    if (!chosen)
        return FALSE;
    // The last font chosen is remembered for the next dialog.
    WriteSettingsFont(factor, font, SETTINGS_FONT_FALLBACK);
    document->GetPrintFont().SetFromLogFont(factor, font);
    document->SetPrintFontColour(record.rgbColors);
    // A new printout font is a change the user must be asked to save.
    document->SetChanged(TRUE);
    return TRUE;
}
