// Machine worksheets: which page shows what, the true-size picture and its
// shrinking, and a page drawn on a bitmap.
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "embroidery/machine_stitch_preview.h"
#include "embroidery/machine_worksheet.h"
#include "palette/palette_access.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "printing/output_device.h"
#include "printing/print_page_renderer.h"
#include "printing/print_page_state.h"
#include "printsettings/machine_print_options.h"
#include "worksheet_page.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(MachineWorksheet, PagesInTheirOrder)
{
    const int list = WORKSHEET_COLOUR_CHANGES, info = WORKSHEET_INFORMATION, design = WORKSHEET_DESIGN;
    const struct {
        const char* name;
        BOOL printDesign, printChanges, printInfo, changesApart, infoApart;
        int pages;
        int plan[3];
    } cases[] = {
        {"all apart", TRUE, TRUE, TRUE, TRUE, TRUE, 3, {list, info, design}},
        {"all on one page", TRUE, TRUE, TRUE, FALSE, FALSE, 1, {list | info | design}},
        {"design only", TRUE, FALSE, FALSE, FALSE, FALSE, 1, {design}},
        {"changes apart", TRUE, TRUE, TRUE, TRUE, FALSE, 2, {list, info | design}},
        {"information apart", TRUE, TRUE, TRUE, FALSE, TRUE, 2, {info, list | design}},
        {"no design", FALSE, TRUE, TRUE, FALSE, FALSE, 1, {list | info}},
        {"information alone", FALSE, FALSE, TRUE, FALSE, FALSE, 1, {info}},
    };
    for (const auto& c : cases) {
        CMachineWorksheetOptions options;
        options.printDesign = c.printDesign;
        options.printColourChanges = c.printChanges;
        options.printInformation = c.printInfo;
        options.changesOnSeparatePage = c.changesApart;
        options.informationOnSeparatePage = c.infoApart;
        ASSERT_EQ(CountMachineWorksheetPages(options), c.pages) << c.name;
        for (int page = 1; page <= c.pages; ++page)
            EXPECT_EQ(PlanMachineWorksheetPage(options, page), c.plan[page - 1]) << c.name << " page " << page;
    }
}

TEST(MachineWorksheet, TrueSizeShrinksInStepsOfOnePercentUntilItFits)
{
    CTavelDoc document(1, TRUE);
    CActiveDocumentScope active(&document);
    document.AllocateGrid(20, 20);
    for (int x = 2; x < 12; ++x)
        document.SetCellAt(x, 3, CCell(1));
    CMachineStitchPreview preview;
    preview.Generate(&document);
    const RECT bounds = preview.GetBounds();
    ASSERT_EQ(bounds.right - bounds.left, 1000);
    double r = 0;
    int ox = 0, oy = 0;
    // 14 count at 140 pixels per inch: ten units of a cell's hundred to a
    // pixel, so the 10 cells are 100 pixels, centred in 200.
    ASSERT_TRUE(preview.FitInto(RECT{0, 0, 200, 200}, TRUE, 14.0, 140, &r, &ox, &oy));
    EXPECT_DOUBLE_EQ(r, 10.0);
    EXPECT_EQ(ox, 50);
    // In 50 pixels the picture shrinks until its offset, (50 - k) / 2 in
    // integers, is no longer left of the rectangle: at 51 %.
    ASSERT_TRUE(preview.FitInto(RECT{0, 0, 50, 200}, TRUE, 14.0, 140, &r, &ox, &oy));
    EXPECT_DOUBLE_EQ(r, 10.0 * 100 / 51);
    EXPECT_EQ(ox, 0);
    // Fitted: the larger ratio of bounds to rectangle.
    ASSERT_TRUE(preview.FitInto(RECT{0, 0, 500, 500}, FALSE, 14.0, 140, &r, &ox, &oy));
    EXPECT_DOUBLE_EQ(r, 2.0);
}

TEST(MachineWorksheet, APageIsDrawnOnABitmap)
{
    CTavelDoc document(1, TRUE);
    CActiveDocumentScope active(&document);
    document.AllocateGrid(20, 20);
    for (int x = 2; x < 12; ++x)
        document.SetCellAt(x, 3, CCell(1));
    CMachineWorksheetOptions options;
    options.printColourChanges = FALSE;
    options.printInformation = FALSE;
    WorksheetPage page(options);
    int inked = 0;
    for (int y = 0; y < 300; y += 2)
        for (int x = 0; x < 300; x += 2)
            inked += page.dc.GetPixel(x, y) != RGB(255, 255, 255);
    EXPECT_GT(inked, 0);
}

TEST(MachineWorksheet, AnInformationBlockTooTallForItsAreaIsSetSmaller)
{
    CTavelDoc document(1, TRUE);
    CActiveDocumentScope active(&document);
    document.AllocateGrid(30, 30);
    // Eight colours, a row of each: eight colour blocks listed beside the
    // seven information lines.
    for (int colour = 1; colour <= 8; ++colour)
        for (int x = 2; x < 8; ++x)
            document.SetCellAt(x, colour * 2, CCell((BYTE)colour));
    CMachineStitchPreview preview;
    preview.Generate(&document);
    ASSERT_EQ(preview.GetColourCount(), 8);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.Attach(::CreateBitmap(1000, 1000, 1, 32, nullptr));
    CBitmap* old = dc.SelectObject(&bitmap);
    COutputDevice device(&dc);
    const CMachineWorksheetOptions options;
    // Room enough: the block's own height, nine rows of text.
    const RECT whole = DrawDesignInformation(&device, preview, RECT{0, 0, 1000, 1000}, TRUE, FALSE, options);
    const int full = whole.bottom - whole.top;
    ASSERT_GT(full, 0);
    EXPECT_EQ(whole.top, 0);
    // Half the room: a smaller font, within the area give or take 3.
    const RECT half = DrawDesignInformation(&device, preview, RECT{0, 0, 1000, full / 2}, TRUE, FALSE, options);
    EXPECT_LE(half.bottom - half.top, full / 2 + 3);
    EXPECT_GT(half.bottom - half.top, 0);
    // Up to 3 short of its height the block keeps its size; 4 short, it is
    // set smaller (the fitting's tolerance of 3).
    const RECT near = DrawDesignInformation(&device, preview, RECT{0, 0, 1000, full - 3}, TRUE, FALSE, options);
    EXPECT_EQ(near.bottom - near.top, full);
    const RECT over = DrawDesignInformation(&device, preview, RECT{0, 0, 1000, full - 4}, TRUE, FALSE, options);
    EXPECT_LT(over.bottom - over.top, full);
    // Aligned to the bottom, it ends at the area's bottom.
    const RECT low = DrawDesignInformation(&device, preview, RECT{0, 500, 1000, 500 + full}, FALSE, FALSE, options);
    EXPECT_EQ(low.bottom, 500 + full);
    // No room at all: ten steps of a fifth and no more, so the text stays
    // at least 0.8^10 of its height (rounded down at each step).
    const RECT none = DrawDesignInformation(&device, preview, RECT{0, 0, 1000, 0}, TRUE, FALSE, options);
    EXPECT_LT(none.bottom - none.top, full);
    EXPECT_GE(none.bottom - none.top, (int)(full * 0.107) / 2);
    dc.SelectObject(old);
}

TEST(MachineWorksheet, APreviewPageTakesThePrintersPageNotTheBitmaps)
{
    CTavelDoc document(1, TRUE);
    CActiveDocumentScope active(&document);
    document.AllocateGrid(20, 20);
    for (int x = 2; x < 12; ++x)
        document.SetCellAt(x, 3, CCell(1));
    document.GetPrintOptions().SetFabricCountAcross(14.0);
    document.GetPrintOptions().SetFabricCountDown(14.0);
    CMachinePrintOptions& machine = document.GetPrintSettings().GetMachinePrintOptions();
    machine.SetPrintColourChanges(FALSE);
    machine.SetPrintInformation(FALSE);
    // A preview draws the printer's 3000 x 3000 page on a 300 x 300 bitmap.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.Attach(::CreateBitmap(300, 300, 1, 32, nullptr));
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 300, 300, RGB(255, 255, 255));
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(3000, 3000);
    dc.SetViewportExt(300, 300);
    // The printer's page: 2000 x 2000 inside margins of 500, 300 dots an
    // inch.
    CPrintPageInfo info;
    info.leftMargin = info.topMargin = 500;
    info.printableWidth = info.printableHeight = 2000;
    info.resolutionX = info.resolutionY = 300;
    SetMachineWorksheetPrint(TRUE);
    {
        COutputDevice device(&dc);
        RenderPrintPage(&device, &info, 1, 0, 1.0);
    }
    SetMachineWorksheetPrint(FALSE);
    dc.SetMapMode(MM_TEXT);
    dc.SetViewportOrg(0, 0);
    // The ten cells at true size, 10 / 14 of 300 dots, centred across the
    // printable width: printer x 1393 to 1607, bitmap pixels 139 to 161.
    int inked = 0, left = 300, right = -1;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x)
            if (dc.GetPixel(x, y) != RGB(255, 255, 255)) {
                ++inked;
                left = std::min(left, x);
                right = std::max(right, x);
            }
    dc.SelectObject(old);
    ASSERT_GT(inked, 0);
    EXPECT_NEAR(left, 139, 2);
    EXPECT_NEAR(right, 161, 2);
}

// The swatches are filled in the thread's colour, which a device context
// may keep as its background colour; text drawn after them (the later
// boxes' lines, the information block) must not stand on a band of it.
// Each thread colour is therefore found in one solid rectangle only: its
// pixels exactly fill their bounding box.
TEST(MachineWorksheet, EachSwatchColourStaysInItsSwatch)
{
    CTavelDoc document(1, TRUE);
    CActiveDocumentScope active(&document);
    document.AllocateGrid(20, 20);
    for (int x = 2; x < 12; ++x) {
        document.SetCellAt(x, 3, CCell(1));
        document.SetCellAt(x, 8, CCell(2));
        document.SetCellAt(x, 12, CCell(3));
    }
    document.SetLastColourIndex(3);
    const COLORREF threads[] = {RGB(200, 0, 0), RGB(0, 160, 0), RGB(0, 0, 220)};
    for (int k = 1; k <= 3; ++k) {
        const COLORREF rgb = threads[k - 1];
        SetPaletteColourRgb(k, GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
        SetPaletteColourName(k, "Thread");
    }
    // Every part on one page: the information and the boxes' lines are
    // drawn after swatches.
    WorksheetPage page{CMachineWorksheetOptions()};
    for (const COLORREF rgb : threads) {
        int count = 0, left = 300, right = -1, top = 300, bottom = -1;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 300; ++x)
                if (page.dc.GetPixel(x, y) == rgb) {
                    ++count;
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        ASSERT_GT(count, 0) << std::hex << rgb;
        EXPECT_EQ(count, (right - left + 1) * (bottom - top + 1)) << std::hex << rgb;
    }
}
