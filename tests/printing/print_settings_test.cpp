/*
 * Pins down what printing code reads through free accessor functions: the active document's
 * options and backstitch styles, line and symbol colours, the metrics override and the left
 * margin. The option accessors take no document, so a test that needs one registers a local
 * CTavelDoc first and unregisters it at its end. The override is shared state as well: each push
 * saves into a caller's object, and the pops run in reverse order with the same objects.
 */
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/config_file.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "printing/print_metrics_override.h"
#include "printing/printer_dc.h"
#include "printing/print_symbols.h"
#include "printsettings/print_accessors.h"
#include "printsettings/print_options.h"
#include "view/fabric_types.h"

#include <gtest/gtest.h>

TEST(PrintSettingsTest, OptionsAnswerTheActiveDocumentAndZeroWithout)
{
    // With no document active the write has nowhere to land, so the read below gives 0 and not 2.
    SetPrintOption(3, 2);
    EXPECT_EQ(GetPrintOption(3), 0);
    EXPECT_FALSE(IsPrintStitchStyleColoured());

    CTavelDoc doc;
    SetActiveDocument(&doc);
    const CPrintOptions& options = doc.GetPrintOptions();
    EXPECT_EQ(options.GetBackstitchStyle(), BACKSTITCH_PATTERN_BLACK);
    EXPECT_EQ(options.GetPrintColour(), 0u);
    EXPECT_EQ(options.GetPrintFabricType(), GetNoFabricType());
    EXPECT_FALSE(options.GetLacePrintFlag());
    // Indices -1 and 19 lie just either side of options 0 to 18 and must read as 0.
    EXPECT_EQ(options.GetOption(-1), 0);
    EXPECT_EQ(options.GetOption(19), 0);

    // Colour and symbols are separate answers, not opposites: style 2 gives both, 4 symbols alone,
    // 8 neither.
    struct Case {
        int style;
        BOOL coloured;
        BOOL symbols;
    } cases[] = {{0, TRUE, FALSE}, {1, TRUE, FALSE}, {2, TRUE, TRUE}, {3, TRUE, FALSE},
                 {4, FALSE, TRUE}, {5, TRUE, TRUE},  {6, TRUE, TRUE}, {8, FALSE, FALSE}};
    for (const Case& c : cases) {
        SetPrintOption(3, c.style);
        EXPECT_EQ(GetPrintOption(3), c.style);
        EXPECT_EQ(IsPrintStitchStyleColoured(), c.coloured) << c.style;
        EXPECT_EQ(IsPrintStitchStyleSymbols(), c.symbols) << c.style;
    }

    // Styles 3 to 5 repeat the coloured and white answers of 0 to 2 with the pattern added, so 4
    // is white like 1.
    struct Backstitch {
        int style;
        BOOL coloured;
        BOOL patterned;
        BOOL white;
    } backstitches[] = {{0, FALSE, FALSE, FALSE}, {1, FALSE, FALSE, TRUE}, {2, TRUE, FALSE, FALSE},
                        {3, FALSE, TRUE, FALSE},  {4, FALSE, TRUE, TRUE},  {5, TRUE, TRUE, FALSE}};
    for (const Backstitch& b : backstitches) {
        doc.GetPrintOptions().SetBackstitchStyle(b.style);
        EXPECT_EQ(IsBackstitchPrintColoured(), b.coloured) << b.style;
        EXPECT_EQ(IsBackstitchPrintPatterned(), b.patterned) << b.style;
        EXPECT_EQ(IsBackstitchPrintWhite(), b.white) << b.style;
    }
    // The document is a local, so the global pointer has to be cleared before it is destroyed.
    SetActiveDocument(nullptr);
}

TEST(PrintSymbolsTest, PrintLineColourAndContrastSymbols)
{
    const COLORREF colour = RGB(100, 0, 255);
    EXPECT_EQ(GetPrintLineColour(colour, 0), colour);
    EXPECT_EQ(GetPrintLineColour(colour, 2), colour);
    // Style 1 moves each channel halfway to 255, rounding down: (100 + 255) / 2 = 177, (0 + 255) /
    // 2 = 127, and 255 stays.
    EXPECT_EQ(GetPrintLineColour(colour, 1), RGB(177, 127, 255));
    EXPECT_EQ(GetPrintLineColour(colour, 3), 0u);

    const COLORREF symbol = RGB(10, 20, 30);
    // The channels are summed: 255 + 128 + 0 = 383 is dark enough for a white symbol, while 384
    // keeps the symbol's own colour. Style 5 keeps it even on black.
    EXPECT_EQ(GetContrastSymbolColour(RGB(255, 128, 0), symbol, 6), RGB(255, 255, 255)); // 383
    EXPECT_EQ(GetContrastSymbolColour(RGB(255, 129, 0), symbol, 6), symbol);             // 384
    EXPECT_EQ(GetContrastSymbolColour(0, symbol, 5), symbol);
}

TEST(PrintMetricsOverrideTest, ScaleCountsOnlyWhileActiveAndPopsWhole)
{
    // A scale set while no override is active is stored but reads as 1.0; the first push then
    // brings the 2.5 into effect.
    SetPrintMetricsOverrideScale(2.5);
    EXPECT_EQ(GetPrintMetricsOverrideScale(), 1.0);
    CPrintMetricsOverride outer, inner;
    PushPrintMetricsOverride(&outer, nullptr, 0, 0, 100, 100);
    EXPECT_EQ(GetPrintMetricsOverrideScale(), 2.5);
    PushPrintMetricsOverride(&inner, nullptr, 0, 0, 10, 10);
    SetPrintMetricsOverrideScale(4.0);
    EXPECT_EQ(GetPrintMetricsOverrideScale(), 4.0);
    // The pop restores what the inner push saved, so the 4.0 set in between is gone.
    PopPrintMetricsOverride(&inner);
    EXPECT_EQ(GetPrintMetricsOverrideScale(), 2.5);
    PopPrintMetricsOverride(&outer);
    EXPECT_FALSE(IsPrintMetricsOverrideActive());
    EXPECT_EQ(GetPrintMetricsOverrideScale(), 1.0);
}

// The resolution a renderer reads: the fixed one while an override sets
// it, else the context's own times the override's scale (96 x 2.5 = 240,
// worked by hand), and the context's own without an override. While the
// override is active the printer context is the override's context, which
// deleting leaves alone.
TEST(PrintMetricsOverrideTest, ResolutionIsTheFixedOneOrTheContextsScaled)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // The 240 expected further down is 96 x 2.5, so another resolution here would make it
    // meaningless.
    ASSERT_EQ(GetDeviceCaps(dc.m_hDC, LOGPIXELSX), 96);
    EXPECT_EQ(GetPrintLogPixelsX(dc.m_hDC), 96);
    CPrintMetricsOverride saved;
    PushPrintMetricsOverride(&saved, dc.m_hDC, 0, 0, 100, 100);
    SetPrintMetricsOverrideDpiX(300);
    EXPECT_EQ(GetPrintLogPixelsX(dc.m_hDC), 300);
    // A value of -1 removes the fixed resolution; while 300 stood, the scale would not show.
    SetPrintMetricsOverrideDpiX(-1);
    SetPrintMetricsOverrideScale(2.5);
    EXPECT_EQ(GetPrintLogPixelsX(dc.m_hDC), 240);
    // The second round shows that the first delete left the shared context usable.
    for (int i = 0; i < 2; ++i) {
        HDC printer = CreatePrinterDC();
        EXPECT_EQ(printer, dc.m_hDC);
        DeletePrinterDC(printer);
    }
    EXPECT_EQ(GetDeviceCaps(dc.m_hDC, LOGPIXELSX), 96);
    PopPrintMetricsOverride(&saved);
}

// A border of 1 inch with grid line numbers printing is a margin of 1.25
// inches: 750 pixels at 600 dpi, in proportion at the printer's own.
TEST(PrintMetricsTest, GridNumbersWidenTheMarginByAQuarterInch)
{
    CTavelDoc doc;
    SetActiveDocument(&doc);
    // The border outlives this test's document, so the old value is put back at the end.
    const double before = GetPrintBorderLeft();
    SetPrintBorderLeft(1.0);
    HDC printer = CreatePrinterDC();
    ASSERT_NE(printer, nullptr);
    const int dpi = GetDeviceCaps(printer, LOGPIXELSX);
    for (const BOOL numbers : {TRUE, FALSE}) {
        doc.GetPrintOptions().SetPrintGridLineNumbers(numbers);
        // Multiplying before dividing matters in whole numbers, as 5 / 4 alone would be 1.
        EXPECT_EQ(GetLeftMarginPixels(printer), numbers ? dpi * 5 / 4 : dpi) << dpi;
    }
    DeletePrinterDC(printer);
    SetPrintBorderLeft(before);
    SetActiveDocument(nullptr);
}
