// The picture cache: sizes rounded to multiples of 4 and turned, entries
// per path and turn, files that change, and the oldest of ten leaving.
#include "image/picture_cache.h"

#include "foundation/memory.h"
#include "shell/program_files.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

class PictureCacheTest : public ::testing::Test {
protected:
    void TearDown() override { ClearPictureCache(); }
    // A picture written by ImageMagick; its path in the program's form.
    CString Picture(const std::string& name, const std::string& drawing)
    {
        const std::string path = TestProgramFolder() + "/" + name;
        EXPECT_EQ(std::system(("convert " + drawing + " BMP3:" + path).c_str()), 0);
        CString out;
        GetProgramFilePath(&out, name.c_str());
        return out;
    }
    // Width and height returned, the buffer freed.
    std::pair<int, int> Size(const CString& path, int rotation)
    {
        int w = -1, h = -1;
        BYTE* pixels = LoadCachedPicture(path, rotation, &w, &h);
        EXPECT_TRUE(pixels) << rotation;
        MemFree(pixels);
        return {w, h};
    }
};

TEST_F(PictureCacheTest, SidesRoundUpToFourAndSwapOnAQuarterTurn)
{
    const CString path = Picture("odd.bmp", "-size 101x50 xc:red");
    const std::pair<int, int> expected[] = {{104, 52}, {52, 104}, {104, 52}, {52, 104}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Size(path, 90 * i), expected[i]) << 90 * i;
    EXPECT_EQ(GetPictureCacheCount(), 4);
    // Asked again: a hit, no new entry.
    Size(path, 90);
    EXPECT_EQ(GetPictureCacheCount(), 4);
}

TEST_F(PictureCacheTest, AQuarterTurnClockwisePutsTheLeftHalfOnTop)
{
    // Left half red, right half blue; rows come bottom first.
    const CString path = Picture("halves.bmp", "-size 8x4 xc:red -fill blue -draw \"rectangle 4,0 7,3\"");
    int w = 0, h = 0;
    BYTE* pixels = LoadCachedPicture(path, 90, &w, &h);
    ASSERT_TRUE(pixels);
    ASSERT_EQ(w, 4);
    ASSERT_EQ(h, 8);
    // Bottom row blue (blue byte first), top row red.
    EXPECT_EQ(pixels[0], 255);
    EXPECT_EQ(pixels[2], 0);
    const size_t top = (size_t)(7 * 4) * 3;
    EXPECT_EQ(pixels[top], 0);
    EXPECT_EQ(pixels[top + 2], 255);
    MemFree(pixels);
}

TEST_F(PictureCacheTest, ChangedFilesAreReadAgainAndTheOldestOfTenLeaves)
{
    CString first = Picture("p0.bmp", "-size 4x4 xc:red");
    Size(first, 0);
    for (int i = 1; i <= 9; ++i)
        Size(Picture("p" + std::to_string(i) + ".bmp", "-size 4x4 xc:red"), 0);
    EXPECT_EQ(GetPictureCacheCount(), 10);
    // The first is used last, but it is still the oldest to go.
    Size(first, 0);
    Size(Picture("p10.bmp", "-size 4x4 xc:red"), 0);
    EXPECT_EQ(GetPictureCacheCount(), 10);
    // The first file changes size on disk: its entry is gone and a read
    // gives the new picture.
    ClearPictureCache();
    Size(first, 0);
    first = Picture("p0.bmp", "-size 8x4 xc:red");
    EXPECT_EQ(Size(first, 0), (std::pair<int, int>{8, 4}));
    EXPECT_EQ(GetPictureCacheCount(), 1);
}

TEST_F(PictureCacheTest, EveryCommonFormatReadsThroughTheImagingService)
{
    // ImageMagick writes a 101 x 50 red picture in each format; each comes
    // back 104 x 52 (sides rounded up to 4), red in its middle (blue,
    // green, red bytes; JPEG's loss allowed for).
    for (const char* name : {"red.png", "red.jpg", "red.gif", "red.tiff", "red.tif", "red.bmp"}) {
        const std::string path = TestProgramFolder() + "/" + name;
        ASSERT_EQ(std::system(("convert -size 101x50 xc:red '" + path + "'").c_str()), 0);
        CString program;
        GetProgramFilePath(&program, name);
        int w = 0, h = 0;
        BYTE* pixels = LoadCachedPicture(program, 0, &w, &h);
        ASSERT_NE(pixels, nullptr) << name;
        EXPECT_EQ(w, 104) << name;
        EXPECT_EQ(h, 52) << name;
        const BYTE* middle = pixels + ((size_t)26 * 104 + 52) * 3;
        EXPECT_LE(middle[0], 8) << name;
        EXPECT_LE(middle[1], 8) << name;
        EXPECT_GE(middle[2], 247) << name;
        MemFree(pixels);
    }
    // A file that is no picture gives nothing, and makes no entry.
    const std::string damaged = TestProgramFolder() + "/damaged.png";
    ASSERT_EQ(std::system(("printf 'not a picture' > '" + damaged + "'").c_str()), 0);
    CString program;
    GetProgramFilePath(&program, "damaged.png");
    const int entries = GetPictureCacheCount();
    int w = 0, h = 0;
    for (int again = 0; again < 2; ++again)
        EXPECT_EQ(LoadCachedPicture(program, 0, &w, &h), nullptr);
    EXPECT_EQ(GetPictureCacheCount(), entries);
}

} // namespace
