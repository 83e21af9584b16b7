/*
 * Checks how fonts kept in the settings, in a font definition or in a document become the font
 * selected in a device context. Heights travel as negative point sizes, are multiplied by the
 * points-to-device factor and end as whole units, so many expected values are a size times 96 / 72
 * with the fraction cut off. Tests of CFontSelection read the result back from the context rather
 * than from the selection. The selection puts font and text colour back when it goes, so it must
 * be declared after the context it works on and go before it.
 */
#include "text/font_selection.h"

#include "document/tavel_doc.h"
#include "foundation/settings_file.h"
#include "platform/gdi/cdc.h"
#include "platform/framework/font_dialog.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/windows/message_box.h"
#include "support/modal_expectations.h"
#include "text/font_definition.h"
#include "text/printout_font.h"
#include "text/settings_font.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

// A memory context at the screen's 96 pixels per inch.
struct MemoryContext {
    MemoryContext()
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(200, 100, 1, 32, nullptr);
        old = dc.SelectObject(&bitmap);
    }
    // The destructor body runs before the members go, so the bitmap is out of the context by the
    // time it is destroyed.
    ~MemoryContext() { dc.SelectObject(old); }
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
};

// Asks the context, not the selection object, so it shows what drawing would use. The sign is
// kept: a negative height is an em height.
LONG SelectedHeight(CDC& dc)
{
    LOGFONT font{};
    dc.GetCurrentFont()->GetLogFont(&font);
    return font.lfHeight;
}

} // namespace

TEST(SettingsFontTest, FactorFollowsTheMappingMode)
{
    MemoryContext context;
    // The pixel expectations below are worked out for 96 pixels per inch, so another resolution
    // ends the test here.
    ASSERT_EQ(context.dc.GetDeviceCaps(LOGPIXELSY), 96);
    struct Case {
        int mode;
        double factor;
    };
    // Each factor is the mode's logical units per inch over 72 points: tenths of a millimetre give
    // 254 / 72, and twips 1440 / 72 = 20.
    const Case cases[] = {{MM_TEXT, 96 / 72.0},       {MM_LOMETRIC, 254 / 72.0}, {MM_HIMETRIC, 2540 / 72.0},
                          {MM_LOENGLISH, 100 / 72.0}, {MM_HIENGLISH, 1000 / 72.0}, {MM_TWIPS, 20.0}};
    for (const Case& c : cases) {
        context.dc.SetMapMode(c.mode);
        EXPECT_NEAR(GetPointsToDeviceFactor(&context.dc), c.factor, 1e-9) << c.mode;
    }
    // The switch leaves only the resolution.
    SetFontFactorIgnoresMapMode(TRUE);
    // The loop left MM_TWIPS set, which would give 20 if the mode still counted.
    EXPECT_NEAR(GetPointsToDeviceFactor(&context.dc), 96 / 72.0, 1e-9);
    // The switch outlives this context, so it goes back off before the next check, which depends
    // on the mapping.
    SetFontFactorIgnoresMapMode(FALSE);

    // Two logical units per device unit, y upwards: half the factor, negative.
    context.dc.SetMapMode(MM_ANISOTROPIC);
    context.dc.SetWindowExt(2000, 2000);
    context.dc.SetViewportExt(1000, -1000);
    // 2000 logical units over -1000 device units is -2, and -2 x 96 / 72 = -2.667.
    EXPECT_NEAR(GetPointsToDeviceFactor(&context.dc), -2 * 96 / 72.0, 1e-9);
    // A flat viewport keeps the device factor instead of dividing by zero.
    context.dc.SetViewportExt(1000, 0);
    EXPECT_TRUE(std::isfinite(GetPointsToDeviceFactor(&context.dc)));
}

TEST(SettingsFontTest, DefaultsPerSection)
{
    const double factor = 96 / 72.0;
    struct Case {
        const char* section;
        LONG height;
    };
    // -10 x 1.333 - 0.5 = -13.8; -7 -> -9.8; -14 -> -19.2.
    const Case cases[] = {{nullptr, -13}, {"", -13}, {"Rulers", -9}, {"KnitTitleFont", -19}, {"rulers", -13}};
    // The last case shows that the choice of default height depends on letter case: "rulers" gets
    // -13, not the -9 of "Rulers".
    for (const Case& c : cases) {
        LOGFONT font;
        // The filler makes a field that the reader leaves untouched show up as a wrong value
        // instead of a lucky zero.
        std::memset(&font, 0x55, sizeof font);
        ReadSettingsFont(factor, &font, c.section);
        EXPECT_EQ(font.lfHeight, c.height) << (c.section ? c.section : "(none)");
        EXPECT_STREQ(font.lfFaceName, "Arial");
        EXPECT_EQ(font.lfWeight, 0);
        EXPECT_EQ(font.lfItalic, 0);
    }
}

TEST(SettingsFontTest, ColourChangesAreTwoThirdsHigh)
{
    WriteSettingDouble("ColourChanges", "Height", -12.0);
    LOGFONT font;
    ReadSettingsFont(1.0, &font, "ColourChanges");
    EXPECT_EQ(font.lfHeight, -8);  // -12.5 -> -12, x 2 / 3
    DeleteSetting("ColourChanges", "Height");
}

TEST(SettingsFontTest, WrittenFontReadsBackAndBytesAreTruncated)
{
    const double factor = 96 / 72.0;
    LOGFONT written{};
    written.lfHeight = -17;
    written.lfWeight = 700;
    written.lfItalic = 1;
    written.lfCharSet = 255;
    written.lfPitchAndFamily = 34;
    std::strcpy(written.lfFaceName, "Courier New");
    WriteSettingsFont(factor, written, "SymbolEditor");
    // The height is stored in points with three decimals: -17 / 1.3333 = -12.75. Reading gives
    // -12.75 x 1.3333 - 0.5 = -17.5, cut to -17, so the half unit protects the round trip from
    // rounding errors.
    EXPECT_EQ(GetSettingString("SymbolEditor", "Height", ""), CString("-12.750"));

    LOGFONT read;
    ReadSettingsFont(factor, &read, "SymbolEditor");
    // This compares every byte, and read starts uninitialised, so the reader must also clear the
    // rest of the face name after its terminator.
    EXPECT_EQ(std::memcmp(&read, &written, sizeof read), 0);

    // Out-of-range numbers keep their low byte; an overlong face is cut to 31.
    WriteSettingInt("SymbolEditor", "Italic", 257);
    WriteSettingString("SymbolEditor", "FaceName", std::string(40, 'F').c_str());
    ReadSettingsFont(factor, &read, "SymbolEditor");
    // 257 is 0x101, whose low byte is 1.
    EXPECT_EQ(read.lfItalic, 1);
    EXPECT_EQ(std::strlen(read.lfFaceName), 31u);

    // Nothing given means the fallback section.
    WriteSettingsFont(factor, written, nullptr);
    EXPECT_EQ(GetSettingString("PrintNotesFont", "FaceName", ""), CString("Courier New"));
}

TEST(SettingsFontTest, DefinitionStartsFromTheDefaultTextArea)
{
    EXPECT_EQ(CFontDefinition().GetSize(), 10.0);
    WriteSettingDouble("DefaultTextArea", "Height", -12.345);
    WriteSettingInt("DefaultTextArea", "Weight", 700);
    WriteSettingString("DefaultTextArea", "FaceName", "Times New Roman");
    CFontDefinition definition;
    // The negative stored height becomes a positive size, with 12.345 rounded to 12.35.
    EXPECT_DOUBLE_EQ(definition.GetSize(), 12.35);  // hundredths of a point
    EXPECT_TRUE(definition.IsBold());
    EXPECT_STREQ(definition.GetFaceName().GetString(), "Times New Roman");
    for (const char* key : {"Height", "Weight", "FaceName"})
        DeleteSetting("DefaultTextArea", key);
}

TEST(FontSelectionTest, SettingsFontIsSelectedAndTheContextRestored)
{
    MemoryContext context;
    CDC& dc = context.dc;
    CFont* before = dc.GetCurrentFont();
    dc.SetTextColor(RGB(1, 2, 3));
    dc.SetBkColor(RGB(9, 9, 9));
    WriteSettingInt("ShowFont", "Weight", 400);
    {
        // The style asks for bold, italic and 20 points; its bold must win over the weight of 400
        // just written to the settings.
        const CTextStyle style(1, 1, 20.0);
        CFontSelection selection(&dc, RGB(255, 0, 0), "ShowFont", &style);
        LOGFONT font{};
        dc.GetCurrentFont()->GetLogFont(&font);
        EXPECT_EQ(font.lfHeight, -26);  // -(20 x 1.333)
        EXPECT_EQ(font.lfWeight, 700);
        EXPECT_EQ(font.lfItalic, 1);
        EXPECT_EQ(dc.GetTextColor(), RGB(255, 0, 0));
        EXPECT_EQ(dc.GetBkColor(), RGB(255, 255, 255));
        selection.Rescale(0.8);
        // Scaling starts from the whole height already selected: -26 x 0.8 = -20.8, cut to -20.
        // Starting again from 20 points would give -21.
        EXPECT_EQ(SelectedHeight(dc), -20);
    }
    EXPECT_EQ(dc.GetCurrentFont(), before);
    EXPECT_EQ(dc.GetTextColor(), RGB(1, 2, 3));
    // Unlike the font and text colour, the background is not put back: it stays white after the
    // selection has gone.
    EXPECT_EQ(dc.GetBkColor(), RGB(255, 255, 255));

    // No style and the empty section: plain Arial of 10 points.
    CFontSelection plain(&dc, 0, "", nullptr);
    EXPECT_EQ(SelectedHeight(dc), -13);
}

TEST(FontSelectionTest, MeasuresBlocksOfLines)
{
    MemoryContext context;
    CDC& dc = context.dc;
    CFontSelection selection(&dc, 0, nullptr, nullptr);
    const CSize a = dc.GetTextExtent(CString("A"));
    const CSize wide = dc.GetTextExtent(CString("Wider"));
    // An empty line has no text to measure, so it counts as high as an "I".
    const int i = dc.GetTextExtent(CString("I")).cy;
    EXPECT_EQ(selection.MeasureText(""), CSize(0, 0));
    // A closing line break adds no further line.
    EXPECT_EQ(selection.MeasureText("A\n"), a);
    EXPECT_EQ(selection.MeasureText("A\r\n\r\nWider"), CSize(wide.cx, a.cy + i + wide.cy));
    // A line feed followed by a carriage return is one break too, so no empty line is counted
    // between the two.
    EXPECT_EQ(selection.MeasureText("Wider\n\rA"), CSize(wide.cx, wide.cy + a.cy));
}

TEST(FontSelectionTest, FitsAndScalesToABox)
{
    MemoryContext context;
    CDC& dc = context.dc;
    CFontSelection selection(&dc, 0, nullptr, nullptr);
    const CString text("Fit");
    const CSize block = selection.MeasureText(text);
    ASSERT_GT(block.cx, 0);
    EXPECT_DOUBLE_EQ(selection.GetFitFactor(text, block.cx * 2, block.cy), 1.2);
    // The halved width is an integer division, so the expected ratio uses the same cut value: a
    // width of 25 gives 12 / 25, not 0.5.
    EXPECT_DOUBLE_EQ(selection.ComputeFitScale(text, block.cx / 2, block.cy), (double)(block.cx / 2) / block.cx);
    EXPECT_DOUBLE_EQ(selection.GetFitFactor("", 10, 10), 1.0);
    CFont* previous = nullptr;
    {
        // Twice as wide and as high: 1.4 times the height.
        const LONG height = SelectedHeight(dc);
        selection.FitText(text, block.cx * 2, block.cy);
        // The same box gave 1.2 from GetFitFactor, so that factor alone does not predict what
        // FitText selects. The product is cut, not rounded: -13 would become -18.
        EXPECT_EQ(SelectedHeight(dc), (LONG)(height * 1.4));
        previous = dc.GetCurrentFont();
        selection.FitText("", 1, 1);  // an empty block changes nothing
        // Comparing pointers shows that the very same font stays selected, not an equal new one.
        EXPECT_EQ(dc.GetCurrentFont(), previous);
    }
    // Without a context nothing is measured or changed.
    CFontSelection none(nullptr, 0, "Rulers", nullptr);
    EXPECT_EQ(none.MeasureText("A"), CSize(0, 0));
    EXPECT_DOUBLE_EQ(none.GetFitFactor("A", 5, 5), 1.0);
    // These two calls have no result to check; they only have to return without using the missing
    // context.
    none.FitText("A", 5, 5);
    none.Rescale(2.0);
}

TEST(FontSelectionTest, DocumentFontsComeFromThePrintFont)
{
    MemoryContext context;
    CDC& dc = context.dc;
    CTavelDoc document;
    document.GetPrintFont().SetSize(12.0);
    document.GetPrintFont().SetFaceName("Courier New");
    document.SetPrintFontColour(RGB(0, 0, 255));
    {
        CFontSelection selection(&dc, &document, nullptr, -1, 0.0);
        LOGFONT font{};
        dc.GetCurrentFont()->GetLogFont(&font);
        // With no definition and index -1 the print font is used: 12 x 96 / 72 = 16.
        EXPECT_EQ(font.lfHeight, -16);
        EXPECT_STREQ(font.lfFaceName, "Courier New");
        EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 255));
    }
    {
        CFontDefinition definition;
        definition.SetSize(24.0);
        CFontSelection selection(&dc, &document, &definition, -1, 0.0);
        // A definition passed in goes before the document's print font: 24 points give 32 units,
        // not 16.
        EXPECT_EQ(SelectedHeight(dc), -32);
    }
    {
        // The style's size replaces the print font's; a refit keeps the style.
        CFontSelection selection(&dc, CTextStyle(1, -1, 6.0), &document);
        EXPECT_EQ(SelectedHeight(dc), -8);
        selection.RefitPrintFont(2.5, &document);
        LOGFONT font{};
        dc.GetCurrentFont()->GetLogFont(&font);
        // The refit multiplies the style's 8 units by 2.5; the print font's own 12 points would
        // give -40.
        EXPECT_EQ(font.lfHeight, -20);
        EXPECT_EQ(font.lfWeight, 700);
        EXPECT_STREQ(font.lfFaceName, "Courier New");
    }
}

TEST(FontSelectionTest, ChosenPrintoutFontIsRememberedInTheSettings)
{
    CTavelDoc document;
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        // The data pointer is a font dialog request only for this kind, so the kind is tested
        // before the cast. Other requests pass on to the hook that fails the test.
        if (request.kind != ModalKind::FontDialog)
            return std::nullopt;
        auto* chooser = static_cast<FontDialogRequest*>(request.data);
        std::strcpy(chooser->chosen.lfFaceName, "Times New Roman");
        // The size is in tenths of a point, so this is 14 points. The logical font's height is
        // left alone, so the size checked below has to come from here.
        chooser->chosenPointSize = 140;
        return IDOK;
    });
    // Starting unchanged is what makes the later check of the changed mark mean something.
    ASSERT_FALSE(document.IsChanged());
    ASSERT_TRUE(ChoosePrintoutFont(&document, nullptr));
    EXPECT_STREQ(document.GetPrintFont().GetFaceName().GetString(), "Times New Roman");
    // The font is saved with the design: closing must ask about it.
    EXPECT_TRUE(document.IsChanged());
    EXPECT_EQ(GetSettingString("PrintNotesFont", "FaceName", ""), CString("Times New Roman"));
    EXPECT_NEAR(GetSettingDouble("PrintNotesFont", "Height", 0), -14.0, 0.5);
}
