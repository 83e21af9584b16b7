// The imaging control on pictures made by ImageMagick's own command line:
// loading by content, rows, quarter turns, trimming, channel tables, saving
// (read back by identify) and refusing what is not a sound picture.
#include "platform/imaging/imaging_control.h"

#include "platform/base/paths.h"
#include "platform/imaging/picture_file_parts.h"
#include "support/metafile_bytes.h"
#include "support/pdf_pages.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A 3 x 2 picture: red, green, blue / white, black, grey (128).
const char* const kSmallPpm = "P3 3 2 255\n255 0 0  0 255 0  0 0 255\n255 255 255  0 0 0  128 128 128\n";

std::string ConvertedPicture(const std::string& name, const char* ppm = kSmallPpm)
{
    const std::string folder = TestProgramFolder();
    std::ofstream(folder + "/src.ppm") << ppm;
    const std::string path = folder + "/" + name;
    EXPECT_EQ(std::system(("convert " + folder + "/src.ppm " + path).c_str()), 0);
    return path;
}

std::string WindowsPath(const std::string& native)
{
    return WindowsPathFromNative(native);
}

std::vector<int> Rows(const CLead& control)
{
    std::vector<int> values;
    const int w = (int)control.GetBitmapWidth();
    std::vector<BYTE> row((size_t)w * 3);
    for (int y = 0; y < (int)control.GetBitmapHeight(); ++y) {
        EXPECT_TRUE(control.GetRowRgb(y, row.data()));
        values.insert(values.end(), row.begin(), row.end());
    }
    return values;
}

std::uint32_t Crc32(const BYTE* data, size_t n)
{
    std::uint32_t c = 0xffffffffu;
    for (size_t i = 0; i < n; ++i) {
        c ^= data[i];
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return c ^ 0xffffffffu;
}

void PutBig(std::vector<BYTE>& out, std::uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8)
        out.push_back((BYTE)(v >> s));
}

TEST(ImagingControl, LoadsPicturesByContentWhateverTheirNames)
{
    const std::vector<int> expected = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 128, 128, 128};
    CLead control;
    // A PNG named as something else is still a PNG.
    const std::string png = ConvertedPicture("small.png");
    std::rename(png.c_str(), (TestProgramFolder() + "/small.dat").c_str());
    ASSERT_EQ(control.Load(WindowsPath(TestProgramFolder() + "/small.dat").c_str()), 0);
    EXPECT_EQ(control.GetBitmapWidth(), 3);
    EXPECT_EQ(control.GetBitmapHeight(), 2);
    EXPECT_EQ(Rows(control), expected);
    EXPECT_FALSE(control.GetRowRgb(2, std::vector<BYTE>(9).data()));
}

void SavePictureBytes(const std::string& path, const std::vector<BYTE>& bytes)
{
    std::ofstream(path, std::ios::binary).write((const char*)bytes.data(), (std::streamsize)bytes.size());
}

// The formats the open dialogs offer besides the common ones are read:
// Targa (ImageMagick's own, the small picture), a WordPerfect bitmap of a
// red and a blue pixel and a metafile of a red rectangle, both laid out by
// hand from their formats (the metafile's 200 x 100 twips are 10 x 5
// pixels at 72 dots an inch, its middle red), and a Photo CD picture at
// its base size of 768 x 512, whose colour is what ImageMagick's command
// line reads there in red, green and blue (a Photo CD stores luma and
// chroma).
TEST(ImagingControl, ReadsTheOtherFormatsTheOpenDialogsOffer)
{
    const std::string folder = TestProgramFolder();
    const std::string tga = ConvertedPicture("small.tga");
    const std::vector<BYTE> wpg = {0xff, 'W', 'P', 'C', 16, 0, 0, 0, 1, 0x16, 1, 0, 0, 0, 0, 0,
                                   // start: version 1, no flags, 2 x 1
                                   0x0f, 6, 1, 0, 2, 0, 1, 0,
                                   // colours 0 and 1: red, blue
                                   0x0e, 10, 0, 0, 2, 0, 255, 0, 0, 0, 0, 255,
                                   // bitmap 2 x 1 of 8 bits, one literal run of indices 0, 1
                                   0x0b, 13, 2, 0, 1, 0, 8, 0, 0, 0, 0, 0, 2, 0, 1,
                                   // end
                                   0x10, 0};
    SavePictureBytes(folder + "/two.wpg", wpg);
    const std::vector<BYTE> wmf = {
        // placement: key, no handle, box 0, 0, 200, 100, 1440 units an inch, reserved, checksum
        0xd7, 0xcd, 0xc6, 0x9a, 0, 0, 0, 0, 0, 0, 200, 0, 100, 0, 0xa0, 0x05, 0, 0, 0, 0, 0x1d, 0x52,
        // header: memory metafile, 9 words, version 3, 40 words, one object, largest record 7 words
        1, 0, 9, 0, 0, 3, 40, 0, 0, 0, 1, 0, 7, 0, 0, 0, 0, 0,
        // window origin 0, 0; window extent 100 down, 200 across
        5, 0, 0, 0, 0x0b, 0x02, 0, 0, 0, 0, 5, 0, 0, 0, 0x0c, 0x02, 100, 0, 200, 0,
        // a solid red brush, selected
        7, 0, 0, 0, 0xfc, 0x02, 0, 0, 0xff, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0x2d, 0x01, 0, 0,
        // a rectangle over the whole window, then the end
        7, 0, 0, 0, 0x1b, 0x04, 100, 0, 200, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0};
    SavePictureBytes(folder + "/red.wmf", wmf);
    const std::string pcd = ConvertedPicture("small.pcd");
    const std::string cli = "convert " + pcd +
                            " -colorspace sRGB -format '%[fx:int(255*p{384,256}.r)] %[fx:int(255*p{384,256}.g)] "
                            "%[fx:int(255*p{384,256}.b)]' info:";
    int expectedPcd[3] = {-1, -1, -1};
    if (FILE* pipe = popen(cli.c_str(), "r")) {
        EXPECT_EQ(std::fscanf(pipe, "%d %d %d", &expectedPcd[0], &expectedPcd[1], &expectedPcd[2]), 3);
        pclose(pipe);
    }
    struct Case {
        std::string path;
        int width, height, x, y;
        std::array<int, 3> colour;
    };
    const Case cases[] = {
        {tga, 3, 2, 2, 1, {128, 128, 128}},
        {folder + "/two.wpg", 2, 1, 1, 0, {0, 0, 255}},
        {folder + "/red.wmf", 10, 5, 5, 2, {255, 0, 0}},
        {pcd, 768, 512, 384, 256, {expectedPcd[0], expectedPcd[1], expectedPcd[2]}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_TRUE(CLead::IsPictureFile(WindowsPath(c.path).c_str()));
        CLead control;
        ASSERT_EQ(control.Load(WindowsPath(c.path).c_str()), 0);
        EXPECT_EQ(control.GetBitmapWidth(), c.width);
        EXPECT_EQ(control.GetBitmapHeight(), c.height);
        std::vector<BYTE> row((size_t)c.width * 3);
        ASSERT_TRUE(control.GetRowRgb(c.y, row.data()));
        EXPECT_EQ((std::array<int, 3>{row[3 * c.x], row[3 * c.x + 1], row[3 * c.x + 2]}), c.colour);
    }
    // A Targa picture is known by its name too: renamed, its header alone
    // says nothing.
    std::rename(tga.c_str(), (folder + "/small.bin").c_str());
    EXPECT_FALSE(CLead::IsPictureFile(WindowsPath(folder + "/small.bin").c_str()));
}

// What drawing a metafile costs, in pixels painted, worked by hand on a
// window of 2048 x 2048 units drawn as 2048 x 2048 pixels: a rectangle
// over the window paints all 4,194,304; one over its top left quarter is
// widened by one unit right and down for its outline (1025 x 1025 =
// 1,050,625, plus one for the rounding); one pixel is the least any record
// costs; after the viewport changes nothing can be bounded, and a
// rectangle counts as the whole picture.
TEST(ImagingControl, AMetafileCostsThePixelsItsRecordsCover)
{
    constexpr long long kPixels = 2048LL * 2048;
    const struct {
        std::vector<MetafileRecord> records;
        long long cost;
    } cases[] = {
        {{MetafileRectangle(0, 0, 2048, 2048)}, kPixels},
        {{MetafileRectangle(0, 0, 1024, 1024)}, 1025LL * 1025 + 1},
        {{{0x041F, 0x00FF, 0, 5, 5}}, kMetafileRecordCost},
        {{{0x020E, 1, 1}, MetafileRectangle(0, 0, 1, 1)}, kPixels},
        {std::vector<MetafileRecord>(1000, MetafileRectangle(0, 0, 2048, 2048)), 1000 * kPixels},
        {{}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MetafileDrawingCost(MetafileBytes(2048, 2048, c.records), kPixels), c.cost);
    // Cut anywhere, the records that remain are counted and no more.
    const std::vector<BYTE> whole = MetafileBytes(2048, 2048, {MetafileRectangle(0, 0, 2048, 2048)});
    for (size_t size = 0; size < whole.size(); ++size)
        EXPECT_LE(MetafileDrawingCost(std::vector<BYTE>(whole.begin(), whole.begin() + (long)size), kPixels), kPixels);
}

// A 14 KB metafile of 2048 x 2048 pixels that fills its picture 1,000
// times is refused before a pixel is drawn; one of 256 x 256 filled 30
// times, and one of 1024 x 1024 drawing 400 small squares, load,
// red inside their rectangles.
TEST(ImagingControl, AMetafileThatPaintsItsAreaOverAndOverIsRefusedBeforeItIsDrawn)
{
    const std::string folder = TestProgramFolder();
    SavePictureBytes(folder + "/fills.wmf",
                     MetafileBytes(2048, 2048, std::vector<MetafileRecord>(1000, MetafileRectangle(0, 0, 2048, 2048))));
    CLead control;
    EXPECT_EQ(control.Load(WindowsPath(folder + "/fills.wmf").c_str()), IMAGING_PICTURE_TOO_COSTLY);
    EXPECT_FALSE(control.HasPicture());

    SavePictureBytes(folder + "/thirty.wmf",
                     MetafileBytes(256, 256, std::vector<MetafileRecord>(30, MetafileRectangle(0, 0, 256, 256))));
    std::vector<MetafileRecord> squares;
    for (int i = 0; i < 400; ++i)
        squares.push_back(MetafileRectangle(i % 20 * 50, i / 20 * 50, i % 20 * 50 + 20, i / 20 * 50 + 20));
    SavePictureBytes(folder + "/squares.wmf", MetafileBytes(1024, 1024, squares));
    for (const char* name : {"thirty.wmf", "squares.wmf"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(control.Load(WindowsPath(folder + "/" + name).c_str()), 0);
        std::vector<BYTE> row((size_t)control.GetBitmapWidth() * 3);
        ASSERT_TRUE(control.GetRowRgb(10, row.data()));
        EXPECT_EQ((std::array<int, 3>{row[30], row[31], row[32]}), (std::array<int, 3>{255, 0, 0}));
    }
}

// A load whose wait says to stop at its first asking ends at once with no
// picture, while the decoding runs on to its end; the program then exits
// cleanly (it used to end in std::terminate at exit, the list of dropped
// decodings destroyed before they were joined). The metafile fills its
// 2048 x 2048 picture 8 times, within the cost allowed, and takes far
// longer to draw than the first asking, which comes as the drawing starts.
TEST(ImagingControlDeathTest, AStoppedLoadEndsAtOnceAndTheProgramStillExitsCleanly)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string folder = TestProgramFolder();
    SavePictureBytes(folder + "/slow.wmf",
                     MetafileBytes(2048, 2048, std::vector<MetafileRecord>(8, MetafileRectangle(0, 0, 2048, 2048))));
    const std::string path = WindowsPath(folder + "/slow.wmf");
    EXPECT_EXIT(
        {
            CLead control;
            int asked = 0;
            control.SetLoadWait([&asked](int) { return ++asked > 1; });
            const int result = control.Load(path.c_str());
            std::exit(result == IMAGING_LOAD_CANCELLED && asked == 1 && !control.HasPicture() ? 0 : 3);
        },
        testing::ExitedWithCode(0), "");
}

TEST(ImagingControl, RefusesWhatIsNoSoundPicture)
{
    const std::string folder = TestProgramFolder();
    std::ofstream(folder + "/text.png") << "this is no picture at all";
    std::ofstream(folder + "/vector.svg") << "<svg xmlns='http://www.w3.org/2000/svg' width='9' height='9'/>";
    std::ofstream(folder + "/script.png") << "push graphic-context\nviewbox 0 0 1 1\npop graphic-context\n";
    // A PNG whose header declares 100000 x 100000 pixels, with sound CRCs.
    std::vector<BYTE> huge = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<BYTE> ihdr = {'I', 'H', 'D', 'R'};
    PutBig(ihdr, 100000);
    PutBig(ihdr, 100000);
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
    PutBig(huge, 13);
    huge.insert(huge.end(), ihdr.begin(), ihdr.end());
    PutBig(huge, Crc32(ihdr.data(), ihdr.size()));
    std::ofstream(folder + "/huge.png", std::ios::binary).write((const char*)huge.data(), (std::streamsize)huge.size());
    // A JPEG cut off after its first bytes.
    const std::string jpeg = ConvertedPicture("cut.jpg");
    std::vector<char> bytes(40);
    std::ifstream(jpeg, std::ios::binary).read(bytes.data(), 40);
    std::ofstream(jpeg, std::ios::binary | std::ios::trunc).write(bytes.data(), 40);

    for (const char* name : {"text.png", "vector.svg", "script.png", "huge.png", "cut.jpg", "missing.png"}) {
        CLead control;
        EXPECT_NE(control.Load(WindowsPath(folder + "/" + name).c_str()), 0) << name;
        EXPECT_FALSE(control.HasPicture()) << name;
    }
}

TEST(ImagingControl, QuarterTurnsAndTrimMoveThePixelsByHand)
{
    CLead control;
    ASSERT_EQ(control.Load(WindowsPath(ConvertedPicture("turn.png")).c_str()), 0);
    // Clockwise: the left column, bottom up, becomes the top row.
    ASSERT_EQ(control.RotateQuarter(9000), 0);
    EXPECT_EQ(control.GetBitmapWidth(), 2);
    EXPECT_EQ(control.GetBitmapHeight(), 3);
    EXPECT_EQ(Rows(control), (std::vector<int>{255, 255, 255, 255, 0, 0, 0, 0, 0, 0, 255, 0, 128, 128, 128, 0, 0, 255}));
    EXPECT_NE(control.RotateQuarter(4500), 0);
    ASSERT_EQ(control.RotateQuarter(-9000), 0);
    // The right two columns of the top row and the bottom row.
    ASSERT_EQ(control.Trim(1, 0, 5, 9), 0);
    EXPECT_EQ(Rows(control), (std::vector<int>{0, 255, 0, 0, 0, 255, 0, 0, 0, 128, 128, 128}));
    EXPECT_NE(control.Trim(7, 7, 2, 2), 0);
}

TEST(ImagingControl, ChannelTableChangesOnlyItsChannel)
{
    CLead control;
    ASSERT_EQ(control.Load(WindowsPath(ConvertedPicture("lut.png")).c_str()), 0);
    // Every green value halved.
    for (int i = 0; i < 256; ++i)
        control.SetChannelTableEntry(i, i / 2);
    ASSERT_EQ(control.ApplyChannelTable(2), 0);
    EXPECT_EQ(Rows(control), (std::vector<int>{255, 0, 0, 0, 127, 0, 0, 0, 255, 255, 127, 255, 0, 0, 0, 128, 64, 128}));
    EXPECT_NE(control.ApplyChannelTable(4), 0);
}

// The ranges are the control's own (amounts -1000 to 1000, despeckle sizes
// 3, 5 and 7): a refused value or a missing picture leaves the change count
// alone, a done adjustment counts one change, and sharpening by nothing
// changes nothing. Intensity 500 brightens the black pixel, so the picture
// really changed.
TEST(ImagingControl, AdjustmentsCheckTheirAmountsAndCountTheirChanges)
{
    using Adjust = int (CLead::*)(int);
    const Adjust adjustments[] = {&CLead::ChangeContrast, &CLead::ChangeHue, &CLead::ChangeIntensity,
                                  &CLead::ChangeSaturation, &CLead::Sharpen, &CLead::Despeckle};
    CLead empty;
    CLead control;
    const BYTE rgb[] = {255, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255, 255};
    ASSERT_EQ(control.SetPictureFromRgb(2, 2, rgb), 0);
    for (Adjust adjust : adjustments) {
        const bool despeckle = adjust == &CLead::Despeckle;
        const int good = despeckle ? 3 : 500;
        EXPECT_EQ((empty.*adjust)(good), IMAGING_NO_PICTURE);
        const int changes = control.GetChangeCount();
        for (int bad : {despeckle ? 4 : 1001, despeckle ? 9 : -1001})
            EXPECT_EQ((control.*adjust)(bad), IMAGING_BAD_ARGUMENT);
        EXPECT_EQ(control.GetChangeCount(), changes);
        EXPECT_EQ((control.*adjust)(good), 0);
        EXPECT_EQ(control.GetChangeCount(), changes + 1);
    }
    EXPECT_EQ(empty.AutoContrast(), IMAGING_NO_PICTURE);
    EXPECT_EQ(empty.GetChangeCount(), 0);
    const int changes = control.GetChangeCount();
    EXPECT_EQ(control.Sharpen(0), 0);
    EXPECT_EQ(control.GetChangeCount(), changes);
    EXPECT_EQ(control.AutoContrast(), 0);
    EXPECT_EQ(control.GetChangeCount(), changes + 1);

    CLead bright;
    ASSERT_EQ(bright.SetPictureFromRgb(2, 2, rgb), 0);
    ASSERT_EQ(bright.ChangeIntensity(500), 0);
    EXPECT_GT(Rows(bright)[3], 0);
}

TEST(ImagingControl, SavedFilesReadBackWithImageMagick)
{
    CLead control;
    ASSERT_EQ(control.Load(WindowsPath(ConvertedPicture("save.png")).c_str()), 0);
    const std::string folder = TestProgramFolder();
    struct Case {
        const char* name;
        int format;
        int bits;
        const char* identified;
    };
    const Case cases[] = {
        {"out.bmp", IMAGING_FORMAT_BMP, 24, "BMP3 3x2"},
        {"out.jpg", IMAGING_FORMAT_JPEG, 24, "JPEG 3x2"},
        {"out.tif", IMAGING_FORMAT_TIFF, 8, "TIFF 3x2"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(control.Save(WindowsPath(folder + "/" + c.name).c_str(), c.format, c.bits), 0) << c.name;
        EXPECT_EQ(CommandOutput("identify -format '%m %wx%h' " + folder + "/" + c.name), c.identified);
    }
    // The lossless ones keep the pixels.
    EXPECT_EQ(CommandOutput("convert " + folder + "/out.bmp -format '%[pixel:p{2,1}]' info:"), "srgb(128,128,128)");
    EXPECT_EQ(CommandOutput("convert " + folder + "/out.tif -format '%[pixel:p{1,0}]' info:"), "srgb(0,255,0)");
    EXPECT_NE(control.Save(WindowsPath(folder + "/out.xyz").c_str(), 999, 24), 0);
}

} // namespace
