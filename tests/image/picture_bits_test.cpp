// The bits a loaded picture is taken to have, from what its pixels hold:
// greys 8, many colours 24 (a colour picture is saved again as a JPEG, a
// grey one as a TIFF). The pictures are made by ImageMagick's convert: a
// grey ramp, and a ramp from red to blue 300 pixels long stored as true
// colour.
#include "platform/base/paths.h"
#include "platform/imaging/imaging_control.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

TEST(PictureBits, GreysAreEightBitsAndColoursTwentyFour)
{
    const std::string folder = TestProgramFolder();
    const struct {
        const char* name;
        const char* make;
        int bits;
    } cases[] = {
        {"greys.png", "-size 64x8 gradient:black-white -colorspace Gray", 8},
        {"colours.png", "-size 300x40 gradient:red-blue -type TrueColor", 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder + "/" + c.name;
        ASSERT_EQ(std::system(("convert " + std::string(c.make) + " '" + path + "' 2>/dev/null").c_str()), 0);
        CLead control;
        ASSERT_EQ(control.Load(WindowsPathFromNative(path).c_str()), 0);
        EXPECT_EQ(control.GetBitsPerPixel(), c.bits);
    }
}
