// File > Print with the setting "AlternatePrintingMethod": the page is
// rendered into bands of about ten million pixels each and copied to the
// printer band by band; poppler reads back the same chart as the direct
// printout of the same page.
#include "../shell/shell_fixture.h"

#include "chart/cell.h"
#include "document/active_design.h"
#include "foundation/program_settings.h"
#include "platform/framework/framework_ids.h"
#include "printsettings/print_accessors.h"
#include "support/bare_print_options.h"
#include "support/pdf_pages.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The rectangle of the page's dark pixels; the columns inside it that are
// dark nearly all the way down (the stitched columns: grid lines print
// thinner or thicker by how they reach the page, stitches do not); and the
// rows inside it without any ink (a band that did not arrive).
struct Ink {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    int stitchedColumns = 0, blankRows = 0;
};

Ink InkOf(const PdfGrayPage& page)
{
    Ink ink;
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x)
            if (page.Dark(x, y)) {
                ink.left = std::min(ink.left, x);
                ink.top = std::min(ink.top, y);
                ink.right = std::max(ink.right, x);
                ink.bottom = std::max(ink.bottom, y);
            }
    for (int x = ink.left; x <= ink.right; ++x) {
        int dark = 0;
        for (int y = ink.top; y <= ink.bottom; ++y)
            dark += page.Dark(x, y);
        ink.stitchedColumns += dark * 10 >= (ink.bottom - ink.top + 1) * 9;
    }
    for (int y = ink.top; y <= ink.bottom; ++y) {
        bool any = false;
        for (int x = ink.left; x <= ink.right && !any; ++x)
            any = page.Dark(x, y);
        ink.blankRows += !any;
    }
    return ink;
}

} // namespace

TEST_F(ShellTest, BandedPrintingPrintsThePageAsDrawnDirectly)
{
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* doc = GetActiveDocument();
    ASSERT_NE(doc, nullptr);
    // A dark block of 20 x 60 squares fitted to the page, with its grid:
    // it runs down the whole page, through every band.
    SwitchOffPrintOptions(doc->GetPrintOptions());
    SetPrintOption(1, 1);
    SetPrintOption(3, 1);
    SetPrintOption(4, 1);
    SetActiveDesignSize(20, 60);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 20; x += 2)
            doc->SetCellAt(x, y, CCell(1));
    Ink ink[2];
    for (int method : {0, 1}) {
        SetAlternatePrintingMethod(method);
        const std::string pdf = TestRootFolder() + "/banded.pdf";
        ASSERT_TRUE(ChoosePrintToPdfFile(pdf));
        const PdfGrayPage page = RenderPdfGrayPage(pdf, 1, 100);
        ASSERT_GT(page.width, 0);
        ink[method] = InkOf(page);
        std::remove(pdf.c_str());
    }
    SetAlternatePrintingMethod(0);
    // The chart reaches down more than one band (ten million pixels of a
    // page several thousand pixels wide are under 3000 rows).
    // Ten stitched columns, each a few pixels wide at 100 dots an inch.
    ASSERT_GE(ink[0].stitchedColumns, 10);
    EXPECT_EQ(ink[0].blankRows, 0);
    EXPECT_EQ(ink[1].blankRows, 0);
    EXPECT_LE(std::abs(ink[1].left - ink[0].left), 1);
    EXPECT_LE(std::abs(ink[1].top - ink[0].top), 1);
    EXPECT_LE(std::abs(ink[1].right - ink[0].right), 1);
    EXPECT_LE(std::abs(ink[1].bottom - ink[0].bottom), 1);
    EXPECT_NEAR(ink[1].stitchedColumns, ink[0].stitchedColumns, 10);
}
