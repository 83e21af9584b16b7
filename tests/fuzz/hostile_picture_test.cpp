// Small hostile picture files kept in fuzz/reproducers that once took
// seconds and hundreds of megabytes: the imaging control reads the first
// frame or page only, and a size the file's data cannot fill is refused
// before anything of that size is made.
#include "image/image_converter.h"
#include "image/picture_readers.h"
#include "platform/imaging/imaging_control.h"
#include "support/modal_expectations.h"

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
    // a byte beyond 4 megapixels).
    const Case cases[] = {
        {"gif-of-ten-thousand-frames", 0, 1, 1},
        {"tiff-of-41-pages", 0, 2048, 2048},
        {"tiff-declaring-50-megapixels", IMAGING_FILE_ERROR, 0, 0},
        {"png-of-64-megapixels", IMAGING_FILE_ERROR, 0, 0},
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
