/*
 * Lays out design texts down a page by a running y: each line function takes the y where its space
 * starts and returns the y after it, so calls can be chained, and the same chain with draw off
 * gives the height needed. Texts come from the active document, and each function selects its font
 * before measuring, since the heights and widths are those of the font on the device. Without a
 * device, context or document, y comes back unchanged.
 */
#include "printing/title_lines.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/string_helpers.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "printing/output_device.h"
#include "printsettings/print_accessors.h"
#include "printsettings/print_options.h"
#include "printsettings/print_settings.h"
#include "text/font_selection.h"

#include <cmath>

namespace {

double LineSpacing(CTavelDoc* document)
{
    return document ? document->GetPrintOptions().GetLineSpacing() : 1.0;
}

// Height plus external leading of the font selected on the device.
int SelectedFontHeight(COutputDevice* device)
{
    TEXTMETRIC metrics{};
    device->GetTextMetrics(&metrics);
    return metrics.tmHeight + metrics.tmExternalLeading;
}

// A given line height, or for one below 1 the selected font's height at
// the document's line spacing.
int SpacedLineHeight(COutputDevice* device, CTavelDoc* document, int h)
{
    // Adding 0.5 rounds to the nearest pixel: a font height of 17 at spacing 1.2 gives 20.4 and so
    // 20. A given height is used as it is, without the spacing.
    return h >= 1 ? h : (int)(LineSpacing(document) * SelectedFontHeight(device) + 0.5);
}

} // namespace

int DrawTitleLine(COutputDevice* device, int y, int h, BOOL draw)
{
    CTavelDoc* document = GetActiveDocument();
    if (!device || !device->GetDC() || !document)
        return y;
    CPrintSettings* settings = GetActivePrintSettings();
    CFontSelection font(device->GetDC(), document, settings ? settings->GetTitleFont() : nullptr, -1, 0.0);
    // Passes 0 because h is a width here, so the height has to come from the font.
    const int d = SpacedLineHeight(device, document, 0);
    const CString title = document->CDesignInfo::GetTitle();
    // A title of 200 in a width of 500 starts at 150; one wider than the width gets a negative x
    // and sticks out equally on both sides.
    const int x = h < 1 ? 0 : (h - device->GetTextExtent(title).cx) / 2;
    if (draw)
        device->TextOut(x, y, title);
    // The space is taken even for an empty title, unlike in DrawKnitTitle. A line height of 20
    // moves y on by 26.
    return y + d + d / 3;
}

int DrawKnitTitle(COutputDevice* device, int y, int width, BOOL draw)
{
    CTavelDoc* document = GetActiveDocument();
    if (!device || !device->GetDC() || !document)
        return y;
    const CString title = document->CDesignInfo::GetTitle();
    if (title.IsEmpty())
        return y;
    CFontSelection font(device->GetDC(), RGB(0, 0, 0), "KnitTitleFont", nullptr);
    const int d = SpacedLineHeight(device, document, 0);
    if (draw)
        device->TextOut(width < 1 ? 0 : (width - device->GetTextExtent(title).cx) / 2, y, title);
    return y + d + d / 3;
}

int DrawDesignedByLine(COutputDevice* device, int y, int h, BOOL draw)
{
    CTavelDoc* document = GetActiveDocument();
    if (!device || !device->GetDC() || !document)
        return y;
    CFontSelection font(device->GetDC(), document, nullptr, -1, 0.0);
    h = SpacedLineHeight(device, document, h);
    const CString designer = document->GetDesigner();
    if (designer.IsEmpty())
        return y;
    // With h 30 and y 100 the text starts at 140 and the result is 150; a following line of the
    // same height then starts at 190.
    y += h * 4 / 3;
    if (draw)
        device->TextOut(0, y, CString("Design By: ") + designer);
    return y + h / 3;
}

int DrawCopyrightLine(COutputDevice* device, int y, int h, BOOL draw)
{
    CTavelDoc* document = GetActiveDocument();
    if (!device || !device->GetDC() || !document)
        return y;
    CFontSelection font(device->GetDC(), document, nullptr, -1, 0.0);
    // h stays without line spacing because it sizes the ring; t, the spaced height, only moves y.
    // A height passed in is spaced too, unlike in the other lines.
    if (h < 1)
        h = SelectedFontHeight(device);
    const int t = (int)(LineSpacing(document) * h + 0.5);
    const CString copyright = document->GetCopyright();
    if (copyright.IsEmpty())
        return y;
    y += t * 4 / 3;
    if (draw) {
        device->TextOut(0, y, "Copyright");
        const int w = device->GetTextExtent("Copyright").cx;
        // The ring stands in a box of side h level with the text, with half of h free on either
        // side. For a word width of 90 and h 20 its centre is at x 110, its radius 10, and the
        // holder's text starts at 130.
        DrawPrintRing(device->GetSafeHdc(), w + h, y + h, h / 2);
        device->TextOut(w + 2 * h, y, copyright);
    }
    return y + t / 3;
}

int DrawNotesBlock(COutputDevice* device, int y, int h, BOOL draw)
{
    CTavelDoc* document = GetActiveDocument();
    if (!device || !device->GetDC() || !document)
        return y;
    CFontSelection font(device->GetDC(), document, nullptr, -1, 0.0);
    h = SpacedLineHeight(device, document, h);
    const CString notes = document->GetNotes();
    if (notes.IsEmpty())
        return y;
    y += h * 4 / 3;
    int x = 0;
    if (draw) {
        device->TextOut(0, y, "Notes: ");
        x = device->GetTextExtent("Notes: ").cx;
    }
    // 0xAC separates the lines; a trailing break adds no line.
    CString rest = NormaliseLineBreaks(notes, (char)0xAC);
    while (!rest.IsEmpty()) {
        // Two separators in a row give an empty line that still takes its height, so blank lines
        // inside the notes are kept.
        const int separator = rest.Find((char)0xAC);
        const CString line = separator < 0 ? rest : rest.Left(separator);
        rest = separator < 0 ? CString() : rest.Mid(separator + 1);
        if (draw)
            device->TextOut(x, y, line);
        // y moves only when more text follows, so drawing and measuring end on the last line.
        // Three lines at h 30 start 40, 80 and 120 below the original y, and the result is 130
        // below it.
        if (!rest.IsEmpty())
            y += h * 4 / 3;
    }
    return y + h / 3;
}

void DrawPrintRing(HDC dc, int x, int y, int r)
{
    if (!dc || r < 1)
        return;
    CTavelDoc* document = GetActiveDocument();
    const COLORREF colour = document ? document->GetPrintOptions().GetPrintColour() : RGB(0, 0, 0);
    const int yc = y - r;
    // Half a pixel of arc per step at radius r, so neighbouring points leave no gaps.
    const double step = 0.5 / r;
    // Only an eighth of the circle is computed; the mirrored points below supply the rest.
    for (double a = 0.0; a < 0.785398163375; a += step) {
        const double c = std::cos(a), s = std::sin(a);
        // The ring's thickness follows the radius: for r 30 it covers radii 26 to 28, and the
        // inner arc 18 to 20.
        for (int i = (int)(0.88 * r); i <= (int)(0.95 * r); ++i) {
            const int g = (int)(i * c), k = (int)(i * s);
            const POINT ring[8] = {{x + g, yc + k}, {x - g, yc + k}, {x + g, yc - k}, {x - g, yc - k},
                                   {x + k, yc + g}, {x - k, yc + g}, {x + k, yc - g}, {x - k, yc - g}};
            for (const POINT& p : ring)
                SetPixel(dc, p.x, p.y, colour);
        }
        for (int i = (int)(0.6 * r); i <= (int)(0.67 * r); ++i) {
            const int g = (int)(i * c), k = (int)(i * s);
            // Open to the right: the two points beside the right-hand
            // horizontal are left out.
            const POINT arc[6] = {{x - g, yc + k}, {x - g, yc - k}, {x + k, yc + g},
                                  {x - k, yc + g}, {x + k, yc - g}, {x - k, yc - g}};
            for (const POINT& p : arc)
                SetPixel(dc, p.x, p.y, colour);
        }
    }
}

BOOL IsLightColour(COLORREF colour)
{
    // The weights add up to 10, so a grey of 192 gives exactly 1920 and is not light, while 193
    // is. Full red with full green gives 2040 and counts as light.
    return 4 * GetGValue(colour) + 4 * GetRValue(colour) + 2 * GetBValue(colour) > 1920 ? TRUE : FALSE;
}
