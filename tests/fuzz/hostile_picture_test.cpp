// Small hostile picture files kept in fuzz/reproducers that once took
// seconds and hundreds of megabytes: the imaging control reads the first
// frame or page only, and a size the file's data cannot fill is refused
// before anything of that size is made.
#include "shell/shell_fixture.h"

#include "image/image_converter.h"
#include "image/picture_cache.h"
#include "image/picture_readers.h"
#include "platform/imaging/imaging_control.h"
#include "printing/layout/page_area.h"
#include "printing/layout/page_layout.h"
#include "support/modal_expectations.h"
#include "view/tavel_view.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "peak_memory.h"

#include <gtest/gtest.h>

namespace {

std::string PictureReproducer(const char* target, const char* name)
{
    const std::filesystem::path path = std::filesystem::path(TAVEL_FUZZ_DIR) / "reproducers" / target / name;
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
    return path.string();
}


class HostileLayoutPictureTest : public ShellTest {
};

} // namespace

TEST(HostilePictureTest, TheImagingControlReadsTheFirstFrameAndRefusesSizesTheDataCannotFill)
{
    struct Case {
        const char* name;
        int result;
        int width, height;
    };
    // The sizes are those the script (fuzz/make_reproducers.py) writes: one
    // 1 x 1 frame of 10,000; the first 2048 x 2048 page of 41; 50 and 64
    // megapixels declared in 98 bytes and in 196 KB (more than 128 pixels
    // a byte beyond 4 megapixels); a 1 x 1 PNG whose text inflates to 1 GB
    // (the text is dropped unread); 64 megapixels of tiles all on the same
    // 64 bytes of a 513 KB file (the bytes they lie on count once).
    const Case cases[] = {
        {"gif-of-ten-thousand-frames", 0, 1, 1},
        {"tiff-of-41-pages", 0, 2048, 2048},
        {"tiff-declaring-50-megapixels", IMAGING_FILE_ERROR, 0, 0},
        {"png-of-64-megapixels", IMAGING_FILE_ERROR, 0, 0},
        {"png-of-text-inflating-to-a-gigabyte", 0, 1, 1},
        {"tiff-of-tiles-on-one-place", IMAGING_FILE_ERROR, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const long before = PeakResidentMegabytes();
        CLead control;
        EXPECT_EQ(control.Load(PictureReproducer("imaging_picture", c.name).c_str()), c.result);
        EXPECT_EQ(control.GetBitmapWidth(), c.width);
        EXPECT_EQ(control.GetBitmapHeight(), c.height);
        // Far below the gigabyte the pages and frames took.
        EXPECT_LT(PeakResidentMegabytes() - before, 300);
    }
}

// The pixel of the PNG whose text inflates to 1 GB is the one its data
// holds, (12, 34, 56) as the script writes it; a tiled TIFF of 5.2
// megapixels written by ImageMagick, each of its 20,480 tiles with data of
// its own, holds enough bytes to be read, in the colour it was made with.
TEST(HostilePictureTest, PicturesKeepTheirPixelsWithoutTheirTextAndWithTilesOfTheirOwn)
{
    CLead png;
    ASSERT_EQ(png.Load(PictureReproducer("imaging_picture", "png-of-text-inflating-to-a-gigabyte").c_str()), 0);
    BYTE rgb[3] = {};
    ASSERT_TRUE(png.GetRowRgb(0, rgb));
    EXPECT_EQ(std::vector<BYTE>(rgb, rgb + 3), (std::vector<BYTE>{12, 34, 56}));

    const std::string tiled = (std::filesystem::temp_directory_path() / "tavel-tiled.tif").string();
    ASSERT_EQ(std::system(("convert -size 2048x2560 'xc:rgb(10,20,30)' -define tiff:tile-geometry=16x16 -compress zip '" +
                           tiled + "'")
                              .c_str()),
              0);
    CLead tiff;
    ASSERT_EQ(tiff.Load(WindowsPathFromNative(tiled).c_str()), 0);
    EXPECT_EQ(tiff.GetBitmapWidth(), 2048);
    EXPECT_EQ(tiff.GetBitmapHeight(), 2560);
    std::vector<BYTE> row(2048 * 3);
    ASSERT_TRUE(tiff.GetRowRgb(2559, row.data()));
    EXPECT_EQ(std::vector<BYTE>(row.end() - 3, row.end()), (std::vector<BYTE>{10, 20, 30}));
    std::filesystem::remove(tiled);
}

TEST(HostilePictureTest, TheTiffReaderRefusesFiftyMegapixelsDeclaredInNinetyEightBytes)
{
    ExpectMessageBox box("Failed to open the TIFF file", IDOK);
    CImageConverter converter(FALSE);
    converter.SetShowProgress(FALSE);
    const long before = PeakResidentMegabytes();
    EXPECT_EQ(LoadTiffFile(&converter, PictureReproducer("picture_tiff", "declaring-50-megapixels").c_str(), TRUE, 0,
                           FALSE),
              0);
    EXPECT_LT(PeakResidentMegabytes() - before, 20);
}

// A page layout from someone else whose picture areas name the 50 and 64
// megapixel reproducers beside a small sound picture: opened and drawn,
// the hostile ones are refused before anything of their size is made and
// drawn as empty frames, without a message at every paint; the sound one
// is drawn. 40 x 40 pixels are kept as 40 x 40 (sides already whole
// words of 4 pixels).
TEST_F(HostileLayoutPictureTest, ALayoutNamingPicturesTheirDataCannotFillDrawsThemAsEmptyFrames)
{
    namespace fs = std::filesystem;
    const std::string folder = TestProgramFolder() + "/hostile-layout";
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::copy_file(PictureReproducer("imaging_picture", "tiff-declaring-50-megapixels"), folder + "/fifty.tif");
    fs::copy_file(PictureReproducer("imaging_picture", "png-of-64-megapixels"), folder + "/sixty-four.png");
    ASSERT_EQ(std::system(("convert -size 40x40 xc:blue '" + folder + "/blue.png'").c_str()), 0);
    const std::string layoutFile = WindowsPathFromNative(folder + "/received.wxs");
    {
        ASSERT_TRUE(Choose(4307));
        CLayoutPage* page = GetActiveDocument()->GetPageLayout().GetPage(0);
        double left = 0.1;
        for (const char* name : {"fifty.tif", "sixty-four.png", "blue.png"}) {
            const std::string path = WindowsPathFromNative(folder + "/" + name);
            page->AddArea(new CPicturePageArea(path.c_str(), left, 0.1, left + 1.5, 1.6, 0), FALSE);
            left += 2;
        }
        FileDialogAnswers files;
        files.answers = {{layoutFile}};
        ModalRecorder recorder(files.Hook());
        ASSERT_TRUE(Choose(4003));
        ASSERT_TRUE(Choose(4070));
    }
    ClearPictureCache();
    const long before = PeakResidentMegabytes();
    {
        FileDialogAnswers files;
        files.answers = {{layoutFile}};
        ModalRecorder recorder(files.Hook());
        ASSERT_TRUE(Choose(4001));
    }
    ASSERT_NE(GetActiveDocument(), nullptr);
    CTavelView* view = GetActiveView();
    ASSERT_NE(view, nullptr);
    for (int paint = 0; paint < 3; ++paint) {
        view->RedrawWindow();
        ::UpdateWindow(view->m_hWnd);
        Pump();
    }
    const CLayoutPage* page = GetActiveDocument()->GetPageLayout().GetPage(0);
    ASSERT_EQ(page->GetAreaCount(), 3);
    const auto* fifty = dynamic_cast<const CPicturePageArea*>(page->GetArea(0));
    const auto* sixtyFour = dynamic_cast<const CPicturePageArea*>(page->GetArea(1));
    const auto* blue = dynamic_cast<const CPicturePageArea*>(page->GetArea(2));
    ASSERT_TRUE(fifty && sixtyFour && blue);
    EXPECT_FALSE(fifty->HasPixels());
    EXPECT_FALSE(sixtyFour->HasPixels());
    ASSERT_TRUE(blue->HasPixels());
    EXPECT_EQ(blue->GetPictureWidth(), 40);
    EXPECT_EQ(blue->GetPictureHeight(), 40);
    // Only the sound picture is kept for the next paint.
    EXPECT_EQ(GetPictureCacheCount(), 1);
    // 64 megapixels decoded would take 192 MB of picture for the page
    // alone, more again in the reader.
    EXPECT_LT(PeakResidentMegabytes() - before, 300);
    fs::remove_all(folder);
}
