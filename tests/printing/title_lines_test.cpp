// The design title above a printed chart is set in the print settings'
// title font, not in the printout font of the other lines.
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "printing/output_device.h"
#include "printing/title_lines.h"
#include "printsettings/print_settings.h"
#include "text/font_definition.h"
#include "text/font_selection.h"

#include <gtest/gtest.h>

#include <ios>

TEST(TitleLinesTest, TitleLineTakesTheHeightOfTheTitleFont)
{
    CTavelDoc doc;
    SetActiveDocument(&doc);
    doc.CDesignInfo::GetTitle() = "Roses";
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.Attach(::CreateBitmap(64, 64, 1, 32, nullptr));
    CBitmap* old = dc.SelectObject(&bitmap);
    COutputDevice device(&dc);
    int advance[2] = {};
    const double sizes[2] = {10.0, 40.0};
    for (int i = 0; i < 2; i++) {
        doc.GetPrintSettings().GetTitleFont()->SetSize(sizes[i]);
        advance[i] = DrawTitleLine(&device, 0, 0, FALSE);
    }
    // Four times the points: about four times the line (d + d / 3 each).
    EXPECT_GT(advance[0], 0);
    EXPECT_GE(advance[1], 3 * advance[0]);
    EXPECT_LE(advance[1], 5 * advance[0]);
    dc.SelectObject(old);
    SetActiveDocument(nullptr);
}

namespace {

// A white bitmap of 1000 x 200 pixels to measure and draw the lines on.
struct LinesFixture {
    CTavelDoc doc;
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
    LinesFixture()
    {
        SetActiveDocument(&doc);
        dc.CreateCompatibleDC(nullptr);
        bitmap.Attach(::CreateBitmap(1000, 200, 1, 32, nullptr));
        old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, 1000, 200, RGB(255, 255, 255));
    }
    ~LinesFixture()
    {
        dc.SelectObject(old);
        SetActiveDocument(nullptr);
    }
    // The leftmost column with ink, -1 on a blank bitmap.
    int LeftmostInk()
    {
        for (int x = 0; x < 1000; ++x)
            for (int y = 0; y < 200; ++y)
                if ((dc.GetPixel(x, y) & 0xFFFFFF) != RGB(255, 255, 255))
                    return x;
        return -1;
    }
};

} // namespace

TEST(TitleLinesTest, LinesAdvanceByTheirSpacedHeight)
{
    LinesFixture page;
    COutputDevice device(&page.dc);
    page.doc.SetDesigner("Ann Weaver");
    page.doc.SetCopyright("2004 Ann Weaver");
    // Line spacing 1.5 with a given height of 20: the copyright line's
    // height is spaced too, 30 x 4 / 3 + 30 / 3 = 50; the designed-by line
    // keeps the 20, 20 x 4 / 3 + 20 / 3 = 32.
    page.doc.GetPrintOptions().SetLineSpacing(1.5);
    EXPECT_EQ(DrawCopyrightLine(&device, 0, 20, FALSE), 50);
    EXPECT_EQ(DrawDesignedByLine(&device, 0, 20, FALSE), 32);
    EXPECT_EQ(DrawCopyrightLine(&device, 100, 20, FALSE), 150);
    // With no height given both measure the printout font: at spacing 1.0
    // a line of its height h, h x 4 / 3 + h / 3 (26 for a font 16 high).
    page.doc.GetPrintOptions().SetLineSpacing(1.0);
    TEXTMETRIC metrics{};
    {
        CFontSelection font(&page.dc, &page.doc, nullptr, -1, 0.0);
        page.dc.GetTextMetrics(&metrics);
    }
    const int h = metrics.tmHeight + metrics.tmExternalLeading;
    ASSERT_GT(h, 0);
    EXPECT_EQ(DrawDesignedByLine(&device, 0, 0, FALSE), h * 4 / 3 + h / 3);
    EXPECT_EQ(DrawCopyrightLine(&device, 0, 0, FALSE), h * 4 / 3 + h / 3);
    // Empty texts take no room at all.
    page.doc.SetDesigner("");
    page.doc.SetCopyright("");
    EXPECT_EQ(DrawDesignedByLine(&device, 40, 20, FALSE), 40);
    EXPECT_EQ(DrawCopyrightLine(&device, 40, 20, FALSE), 40);
}

// The notes block with a given height of 20: the first line (after
// "Notes: ") advances 20 x 4 / 3 = 26, every further line 26 more, and the
// block ends 20 / 3 = 6 below its last line. A break is CR, LF, CR LF or
// LF CR; an empty line between two counts as a line, a trailing break adds
// none; empty notes take no room.
TEST(TitleLinesTest, NotesPrintOneLinePerLineOfTheNotes)
{
    LinesFixture page;
    COutputDevice device(&page.dc);
    page.doc.GetPrintOptions().SetLineSpacing(1.0);
    const struct {
        const char* notes;
        int end;
    } cases[] = {
        {"a", 32},           {"a\r\n\r\nb", 84}, {"a\r\nb\r\n", 58}, {"a\n\rb", 58},
        {"a\rb\nc", 84},     {"", 0},
    };
    for (const auto& c : cases) {
        page.doc.SetNotes(c.notes);
        EXPECT_EQ(DrawNotesBlock(&device, 0, 20, FALSE), c.end) << c.notes;
        EXPECT_EQ(DrawNotesBlock(&device, 0, 20, TRUE), c.end) << c.notes;
    }
}

TEST(TitleLinesTest, TheTitleIsCentredAcrossTheWidthGiven)
{
    // A title w wide in a width of 1000 starts at (1000 - w) / 2 (350 for
    // a title 300 wide); with a width of 0 at the left edge. Its ink starts
    // at most a few pixels after where the text starts.
    const struct {
        int width;
    } cases[] = {{1000}, {0}};
    for (const auto& c : cases) {
        LinesFixture page;
        page.doc.CDesignInfo::GetTitle() = "Roses and Ivy";
        COutputDevice device(&page.dc);
        int titleWidth = 0;
        {
            CFontSelection font(&page.dc, &page.doc, page.doc.GetPrintSettings().GetTitleFont(), -1, 0.0);
            titleWidth = page.dc.GetTextExtent("Roses and Ivy").cx;
        }
        ASSERT_GT(titleWidth, 0);
        const int x = c.width < 1 ? 0 : (c.width - titleWidth) / 2;
        DrawTitleLine(&device, 10, c.width, TRUE);
        const int ink = page.LeftmostInk();
        EXPECT_GE(ink, x) << c.width;
        EXPECT_LE(ink, x + 4) << c.width;
    }
}

TEST(TitleLinesTest, LightColoursWeighGreenAndRedOverBlue)
{
    // 4 x green + 4 x red + 2 x blue above 1920.
    const struct {
        COLORREF colour;
        BOOL light;
    } cases[] = {{RGB(255, 255, 0), TRUE},    // 2040
                 {RGB(255, 0, 0), FALSE},     // 1020
                 {RGB(128, 128, 128), FALSE}, // 1280
                 {RGB(240, 240, 0), FALSE},   // 1920, not above
                 {RGB(240, 240, 1), TRUE},    // 1922
                 {RGB(255, 255, 255), TRUE}}; // 2550
    for (const auto& c : cases)
        EXPECT_EQ(IsLightColour(c.colour), c.light) << std::hex << c.colour;
}
