/*
 * Reads and writes the active design's colours by index and passes changes on to the screen. The
 * setters for names and thread numbers and the clearing fetch the entry through
 * GetActivePaletteColour, change it in place, call RefreshColour and mark the document changed.
 * Colour values take their own route, since indexes 0 to 255 live in the scheme while the negative
 * codes are stored through other calls of the design; both are also written to the screen palette.
 * RefreshColour does nothing until SetRefreshColourHandler has installed a function.
 */
#include "palette/palette_access.h"

#include "chart/design.h"
#include "document/active_design.h"
#include "palette/palette_colour.h"
#include "view/screen_palette.h"

const BYTE EgaColourTable[64][3] = {
    {0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {1, 0, 0}, {2, 1, 1}, {3, 2, 2}, {3, 1, 1},
    {2, 0, 0}, {3, 0, 0}, {3, 2, 1}, {3, 2, 0}, {3, 1, 0}, {2, 1, 0}, {3, 3, 2}, {3, 3, 1},
    {3, 3, 0}, {2, 3, 0}, {2, 2, 1}, {2, 2, 0}, {1, 1, 0}, {2, 3, 2}, {2, 3, 1}, {1, 3, 1},
    {1, 3, 0}, {0, 3, 0}, {0, 1, 0}, {1, 2, 0}, {0, 2, 0}, {1, 2, 1}, {0, 3, 1}, {1, 3, 2},
    {0, 3, 2}, {0, 2, 1}, {0, 1, 1}, {2, 3, 3}, {1, 3, 3}, {0, 3, 3}, {0, 2, 2}, {1, 2, 2},
    {1, 2, 3}, {0, 2, 3}, {0, 1, 3}, {0, 1, 2}, {0, 0, 2}, {0, 0, 1}, {1, 1, 2}, {2, 2, 3},
    {1, 1, 3}, {0, 0, 3}, {1, 0, 3}, {1, 0, 1}, {1, 0, 2}, {2, 0, 3}, {2, 1, 3}, {3, 2, 3},
    {3, 1, 3}, {2, 1, 2}, {2, 0, 2}, {3, 0, 3}, {3, 1, 2}, {3, 0, 2}, {3, 0, 1}, {2, 0, 1},
};

namespace {

// Null until a handler is installed, and again once the palette bar that installed it is
// destroyed, so it is tested before each call.
void (*g_refreshColour)(int) = nullptr;

void RefreshColour(int index)
{
    if (g_refreshColour && GetActiveDesign())
        g_refreshColour(index);
}

} // namespace

void SetRefreshColourHandler(void (*handler)(int index))
{
    g_refreshColour = handler;
}

// Gives the address of the design's own entry, not a copy, so the setters below change the scheme
// directly. The index is passed on without a range check.
CPaletteColour* GetActivePaletteColour(int index)
{
    CDesign* design = GetActiveDesign();
    if (!design)
        return nullptr;
    return &design->GetColourRef(design->GetChartName(), index);
}

// Without a design, 0 to 255 change nothing at all, while the codes -6 to -3 and -1 still set the
// screen palette entry. Other values, such as -2 or 256, are ignored. The document is not marked
// changed here.
void SetPaletteColourRgb(int index, int r, int g, int b)
{
    COLORREF rgb = RGB(r & 255, g & 255, b & 255);
    CDesign* design = GetActiveDesign();
    if (index >= 0 && index <= 255) {
        if (!design)
            return;
        design->GetColourRef(design->GetChartName(), index).SetChartRgb(design->GetSecondChartName(), rgb);
        SetScreenPaletteEntry(index, r, g, b);
        RefreshColour(index);
        return;
    }
    if (index >= -6 && index <= -3) {
        if (design)
            design->SetSpecialColourRGB(index, r, g, b);
    } else if (index == -1) {
        if (design)
            design->SetCutFabricColour(rgb);
    } else {
        return;
    }
    SetScreenPaletteEntry(index, r, g, b);
}

// An index above the design's last colour is read from the screen palette. For an index outside
// the handled ranges, such as -2 or 256, the outputs keep their old values, so callers set them
// first.
void GetPaletteColourRgb(int index, int* r, int* g, int* b)
{
    CDesign* design = GetActiveDesign();
    if (!design) {
        *r = *g = *b = 0;
        return;
    }
    if (index >= 0 && index <= 255) {
        COLORREF rgb = design->GetLastColourIndex() < index
                           ? GetScreenPaletteRgb(index)
                           : design->GetColour(design->GetChartName(), index).GetChartRgb(design->GetSecondChartName());
        *r = GetRValue(rgb);
        *g = GetGValue(rgb);
        *b = GetBValue(rgb);
    } else if (index >= -6 && index <= -3) {
        design->GetSpecialColourRGB(index, r, g, b);
    } else if (index == -1) {
        COLORREF rgb = design->GetCutFabricColour();
        *r = GetRValue(rgb);
        *g = GetGValue(rgb);
        *b = GetBValue(rgb);
    }
}

COLORREF GetPaletteColourRef(int index)
{
    // These zeros make the result black for an index that GetPaletteColourRgb leaves untouched.
    int r = 0;
    int g = 0;
    int b = 0;
    GetPaletteColourRgb(index, &r, &g, &b);
    return RGB(r, g, b);
}

void SetPaletteColourName(int index, const CString& name)
{
    CPaletteColour* colour = GetActivePaletteColour(index);
    if (!colour)
        return;
    colour->SetName(name);
    RefreshColour(index);
    SetActiveDocumentChanged(TRUE);
}

CString* GetPaletteColourName(CString* out, int index)
{
    CPaletteColour* colour = GetActivePaletteColour(index);
    *out = colour ? colour->GetName() : CString();
    return out;
}

void SetPaletteColourThreadNumber(int index, const CString& chart, const CString& number)
{
    if (chart.IsEmpty())
        SetPaletteColourName(index, number);
    else
        SetPaletteColourNumberInChart(index, chart, number);
}

CString* GetPaletteColourThreadNumber(CString* out, int index, const CString& chart)
{
    if (chart.IsEmpty())
        return GetPaletteColourName(out, index);
    return GetPaletteColourNumberInChart(out, index, chart);
}

void SetPaletteColourNumberInChart(int index, const CString& chart, const CString& number)
{
    CPaletteColour* colour = GetActivePaletteColour(index);
    if (!colour)
        return;
    colour->SetThreadNumber(chart, number);
    RefreshColour(index);
    SetActiveDocumentChanged(TRUE);
}

CString* GetPaletteColourNumberInChart(CString* out, int index, const CString& chart)
{
    CPaletteColour* colour = GetActivePaletteColour(index);
    if (!colour) {
        out->Empty();
        return out;
    }
    return colour->GetThreadNumber(out, chart);
}

void ClearPaletteColour(int index)
{
    CPaletteColour* colour = GetActivePaletteColour(index);
    if (!colour)
        return;
    colour->Clear();
    RefreshColour(index);
    SetActiveDocumentChanged(TRUE);
}

void ClearAllPaletteColours()
{
    for (int i = 0; i <= 255; ++i)
        ClearPaletteColour(i);
}

CString* GetPaletteColourFirstChart(CString* out, int index)
{
    CPaletteColour* colour = GetActivePaletteColour(index);
    if (!colour) {
        out->Empty();
        return out;
    }
    return colour->GetFirstChartName(out);
}

CString* GetPaletteColourFirstNumber(CString* out, int index)
{
    CPaletteColour* colour = GetActivePaletteColour(index);
    if (!colour) {
        out->Empty();
        return out;
    }
    return colour->GetFirstThreadNumber(out);
}

void SetEgaPalette(int first)
{
    HoldScreenPaletteUpdates(TRUE);
    // Starting at 1 - first keeps colour 0 unwritten. With first 1, rows 0 to 63 fill colours 1 to
    // 64; with first 0, row 0 is left out and rows 1 to 63 fill colours 1 to 63.
    for (int row = 1 - first; row <= 63; ++row) {
        if (row < 0)
            continue;
        const BYTE* c = EgaColourTable[row];
        SetPaletteColourRgb(first + row, c[0] * 83, c[1] * 83, c[2] * 83);
    }
    HoldScreenPaletteUpdates(FALSE);
}

// The code holds two bits per channel, red lowest: 6 gives red 2, green 1, blue 0, which is row
// 13. The table has each of the 64 combinations once, so a row is found for any code.
int FindEgaColour(int code)
{
    int red = code & 3;
    int green = (code >> 2) & 3;
    int blue = (code >> 4) & 3;
    for (int row = 0; row < 64; ++row)
        if (EgaColourTable[row][0] == red && EgaColourTable[row][1] == green && EgaColourTable[row][2] == blue)
            return row;
    return 0;
}
