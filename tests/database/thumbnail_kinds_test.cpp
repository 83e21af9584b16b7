// Thumbnails of the files that are not designs: motifs and repeats drawn
// from their files, pictures scaled to fit with their pixel size, and the
// extension as text for anything that does not read (never cached).
#include "database_fixture.h"

#include "chart/cell.h"
#include "chart/design.h"
#include "database/browser/thumbnail_item.h"
#include "database/browser/thumbnail_list.h"
#include "foundation/streams.h"
#include "motifs/motif_files.h"
#include "platform/base/files.h"
#include "printing/layout/page_area.h"
#include "printing/layout/page_layout.h"
#include "platform/gdi/printers.h"
#include "printsettings/printer_setup.h"

#include <algorithm>
#include <cstdlib>
#include <utime.h>

namespace {

class ThumbnailKindsTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        folder = TestProgramFolder() + "/kinds";
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        DatabaseTest::TearDown();
        std::filesystem::remove(TestProgramFolder() + "/filehdr.dat");
        std::filesystem::remove(TestProgramFolder() + "/filedat.dat");
    }
    std::string PathOf(const std::string& name) { return WindowsPathFromNative(folder + "/" + name); }
    CThumbnailItem* Rendered(const std::string& name)
    {
        list.AddFile(PathOf(name).c_str());
        CThumbnailItem* item = list.GetItem(list.FindByPath(PathOf(name).c_str()));
        EXPECT_NE(item, nullptr) << name;
        if (item) {
            EXPECT_NE(item->RenderPreview(), nullptr) << name;
        }
        return item;
    }
    // The colour of preview pixel (x, y), counted from the top.
    static COLORREF Pixel(const CThumbnailItem& item, int x, int y)
    {
        const BYTE* p = item.GetPreview() + ((PREVIEW_SIDE - 1 - y) * PREVIEW_SIDE + x) * 3;
        return RGB(p[2], p[1], p[0]);
    }

    std::string folder;
    CThumbnailList list;
};

// Motif files of every kind (".wsy" and ".bqm" too, which the design
// opener does not read as designs: drawn as designs they were an empty
// square) and repeat files show the motif of 6 x 3 cells written to them.
TEST_F(ThumbnailKindsTest, MotifAndRepeatFilesAreDrawnWithTheirSize)
{
    for (const char* name : {"heart.wsy", "tulip.bqm", "rose.lsy", "band.RPT"}) {
        CDesign motif;
        motif.AllocateGrid(6, 3);
        for (int x = 0; x < 6; ++x)
            motif.SetCellAt(x, 1, CCell(1));
        CStream* stream = OpenStream(PathOf(name).c_str(), 0x11, FALSE);
        ASSERT_NE(stream, nullptr);
        WriteMotifStream(stream, &motif);
        CloseStream(stream);
    }
    for (const char* name : {"heart.wsy", "tulip.bqm", "rose.lsy", "band.RPT"}) {
        CThumbnailItem* item = Rendered(name);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetCaption(), "Width 6, Height 3") << name;
        EXPECT_TRUE(item->IsTrueColour());
        EXPECT_FALSE(item->IsFont());
        // Grey around the motif, stitches in its middle row.
        EXPECT_EQ(Pixel(*item, 0, 0), RGB(192, 192, 192));
        EXPECT_NE(Pixel(*item, 160, 160), RGB(192, 192, 192));
        EXPECT_GT(item->GetCacheLength(), 0);
    }
}

TEST_F(ThumbnailKindsTest, APictureIsScaledToFitAndTheRestShowsItsExtension)
{
    // A 40 x 20 red picture written by ImageMagick.
    const std::string bmp = folder + "/red.bmp";
    ASSERT_EQ(std::system(("convert -size 40x20 xc:'rgb(255,0,0)' BMP3:" + bmp).c_str()), 0);
    WriteFileBytes(folder + "/notes.txt", "not a picture");
    CThumbnailItem* picture = Rendered("red.bmp");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetCaption(), "Width 40 pixels, Height 20 pixels");
    EXPECT_TRUE(picture->IsTrueColour());
    // 320 x 160 in the middle of the square, grey above and below.
    EXPECT_EQ(Pixel(*picture, 160, 160), RGB(255, 0, 0));
    EXPECT_EQ(Pixel(*picture, 5, 90), RGB(255, 0, 0));
    EXPECT_EQ(Pixel(*picture, 160, 20), RGB(192, 192, 192));
    EXPECT_EQ(Pixel(*picture, 160, 300), RGB(192, 192, 192));
    EXPECT_GT(picture->GetCacheLength(), 0);
    // The same file no longer a picture: its extension shows, and the size
    // of the picture it was is gone with it.
    WriteFileBytes(bmp, "not a picture any more");
    utimbuf older{1000000000, 1000000000};
    ASSERT_EQ(utime(bmp.c_str(), &older), 0);
    ASSERT_NE(picture->RenderPreview(), nullptr);
    EXPECT_FALSE(picture->IsTrueColour());
    EXPECT_EQ(picture->GetCaption(), "");

    CThumbnailItem* text = Rendered("notes.txt");
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->IsTrueColour());
    EXPECT_EQ(text->GetCaption(), "");
    EXPECT_EQ(text->GetCacheLength(), -1);
    const BYTE* pixels = text->GetPreview();
    int black = 0;
    for (int i = 0; i < PREVIEW_PIXELS; ++i)
        black += pixels[i] == 0;
    EXPECT_GT(black, 10);
    EXPECT_EQ(pixels[0], BROWSER_GREY_INDEX);
}

// A page layout shows its first page with what the page holds: here a
// line drawn across it, in the browser palette on the grey ground.
TEST_F(ThumbnailKindsTest, APageLayoutShowsItsFirstPageWithItsAreas)
{
    SaveNewDesign(4307, folder + "/page.wxs", [](CTavelDoc* document) {
        document->GetPageLayout().GetPage(0)->AddArea(new CLinePageArea(0, 1, 1, 6, 6), FALSE);
    });
    CThumbnailItem* page = Rendered("page.wxs");
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->IsTrueColour());
    EXPECT_NE(page->GetCaption().Find("mm"), -1);
    const BYTE* pixels = page->GetPreview();
    const int white = BrowserPaletteIndex(RGB(255, 255, 255));
    int paper = 0, marked = 0;
    for (int i = 0; i < PREVIEW_PIXELS; ++i) {
        paper += pixels[i] == white;
        marked += pixels[i] != white && pixels[i] != BROWSER_GREY_INDEX;
    }
    EXPECT_GT(paper, 10000);
    EXPECT_GT(marked, 20);
    EXPECT_EQ(pixels[0], BROWSER_GREY_INDEX);
}

// A layout's picture area shows its picture in colour: a red picture
// placed from 1 to 3 inches across and down on the first page fills about
// 2 x 2 inches of the thumbnail (some 50 x 50 pixels on any paper the
// page may have) with the browser palette's red, and nothing there is
// black.
TEST_F(ThumbnailKindsTest, APageLayoutShowsItsPicturesInColour)
{
    const std::string bmp = folder + "/red.bmp";
    ASSERT_EQ(std::system(("convert -size 40x40 xc:'rgb(255,0,0)' BMP3:" + bmp).c_str()), 0);
    SaveNewDesign(4307, folder + "/pictured.wxs", [&](CTavelDoc* document) {
        document->GetPageLayout().GetPage(0)->AddArea(
            new CPicturePageArea(WindowsPathFromNative(bmp).c_str(), 1, 1, 3, 3, 0), FALSE);
    });
    CThumbnailItem* page = Rendered("pictured.wxs");
    ASSERT_NE(page, nullptr);
    const BYTE* pixels = page->GetPreview();
    const int red = BrowserPaletteIndex(RGB(255, 0, 0)), black = BrowserPaletteIndex(RGB(0, 0, 0));
    int reds = 0, blacks = 0;
    for (int i = 0; i < PREVIEW_PIXELS; ++i) {
        reds += pixels[i] == red;
        blacks += pixels[i] == black;
    }
    EXPECT_GT(reds, 1500);
    EXPECT_LT(blacks, 100);
}

// A layout laid out for landscape A5 shows its first page on that paper,
// fitted to the square, whatever the application's printer holds
// (portrait A4 on the PDF printer, which prints to the paper's edges):
// 210 x 148 mm across the whole width, 320 x 225 pixels, centred; a line
// from 1 inch to 2 inches on both axes at 320 / 210 pixels a millimetre.
TEST_F(ThumbnailKindsTest, APageLayoutShowsItsFirstPageOnItsOwnPaperFitted)
{
    DEVMODE mode = DefaultDevMode(PdfPrinterName);
    mode.dmPaperSize = DMPAPER_A4;
    mode.dmOrientation = DMORIENT_PORTRAIT;
    mode.dmFields = (mode.dmFields | DM_ORIENTATION | DM_PAPERSIZE) & ~(DWORD)(DM_PAPERLENGTH | DM_PAPERWIDTH);
    app->SetPrinterDeviceDefaults(mode);
    SaveNewDesign(4307, folder + "/landscape.wxs", [](CTavelDoc* document) {
        document->GetPrinterSetup().orientation = 2;
        document->GetPrinterSetup().paperSize = DMPAPER_A5;
        document->GetPageLayout().GetPage(0)->AddArea(new CLinePageArea(0, 1, 1, 2, 2), FALSE);
    });
    CThumbnailItem* page = Rendered("landscape.wxs");
    ASSERT_NE(page, nullptr);
    // Pages are whole points: landscape A5 is 595 x 420 points.
    EXPECT_EQ(page->GetCaption(), "Width 209mm, Height 148mm");
    const BYTE* pixels = page->GetPreview();
    const int white = BrowserPaletteIndex(RGB(255, 255, 255));
    // Rows counted from the top; the preview is stored bottom-up.
    auto at = [&](int x, int y) { return pixels[(PREVIEW_SIDE - 1 - y) * PREVIEW_SIDE + x]; };
    int top = PREVIEW_SIDE, bottom = -1, left = PREVIEW_SIDE, right = -1;
    int inkLeft = PREVIEW_SIDE, inkTop = PREVIEW_SIDE, inkRight = -1, inkBottom = -1;
    for (int y = 0; y < PREVIEW_SIDE; ++y)
        for (int x = 0; x < PREVIEW_SIDE; ++x) {
            if (at(x, y) == BROWSER_GREY_INDEX)
                continue;
            top = std::min(top, y), bottom = std::max(bottom, y);
            left = std::min(left, x), right = std::max(right, x);
            if (at(x, y) != white) {
                inkLeft = std::min(inkLeft, x), inkRight = std::max(inkRight, x);
                inkTop = std::min(inkTop, y), inkBottom = std::max(inkBottom, y);
            }
        }
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, PREVIEW_SIDE - 1);
    EXPECT_NEAR(bottom - top + 1, 320.0 * 148 / 210, 2);
    EXPECT_NEAR(top, (320 - 320.0 * 148 / 210) / 2, 2);
    const double perMm = 320.0 / 210;
    EXPECT_NEAR(inkLeft, 25.4 * perMm, 2);
    EXPECT_NEAR(inkRight, 50.8 * perMm, 2);
    EXPECT_NEAR(inkTop - top, 25.4 * perMm, 2);
    EXPECT_NEAR(inkBottom - top, 50.8 * perMm, 2);
}

// A garment saved as a design file shows its pieces, not its chart, which
// holds no stitches: on the grey of design previews, each of the four
// pieces of a new jumper (Front, Back, Sleeve, Collar, as its view shows
// them) in a quarter of its own, in the piece windows' pale yellow
// (0xCBFFFF, RGB 255, 255, 203) round the piece in its yarn.
TEST_F(ThumbnailKindsTest, AGarmentDesignShowsItsPieces)
{
    {
        ModalRecorder knitting(AcceptKnittingDialogs());
        SaveNewDesign(4748, folder + "/jumper.wxs");
    }
    CThumbnailItem* item = Rendered("jumper.wxs");
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->IsTrueColour());
    const COLORREF panel = RGB(255, 255, 203), grey = RGB(192, 192, 192);
    int panels[2][2] = {}, yarn[2][2] = {};
    for (int y = 0; y < PREVIEW_SIDE; ++y)
        for (int x = 0; x < PREVIEW_SIDE; ++x) {
            const COLORREF colour = Pixel(*item, x, y);
            const int column = x < PREVIEW_SIDE / 2 ? 0 : 1, row = y < PREVIEW_SIDE / 2 ? 0 : 1;
            if (colour == panel)
                ++panels[row][column];
            else if (colour != grey)
                ++yarn[row][column];
        }
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column) {
            SCOPED_TRACE(testing::Message() << "quarter " << row << ", " << column);
            EXPECT_GT(panels[row][column], 1000);
            EXPECT_GT(yarn[row][column], 1000);
        }
    EXPECT_GT(item->GetCacheLength(), 0);
}

} // namespace
