// The imaging control on pictures made by ImageMagick's own command line:
// loading by content, rows, quarter turns, trimming, channel tables, saving
// (read back by identify) and refusing what is not a sound picture.
#include "platform/imaging/imaging_control.h"

#include "platform/base/paths.h"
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
