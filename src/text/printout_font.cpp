#include "text/printout_font.h"

#include "document/tavel_doc.h"
#include "platform/font_dialog.h"
#include "platform/gdi.h"
#include "platform/window_dc.h"
#include "platform/wnd.h"
#include "shell/frame_commands.h"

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
    HDC dc = GetDC(main);
    int pixelsPerInch = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 0;
    // Device units per point of the screen the dialog measures against.
    double factor = (pixelsPerInch < 1 ? 96 : pixelsPerInch) / kPointsPerInch;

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
    if (!chosen)
        return FALSE;
    document->GetPrintFont().SetFromLogFont(factor, font);
    document->SetPrintFontColour(record.rgbColors);
    // A new printout font is a change the user must be asked to save.
    document->SetChanged(TRUE);
    return TRUE;
}
