// File > Open of a picture with the conversion set to backstitch: the
// picture's colour strokes become backstitch lines of the nearest threads
// at the scale the settings give, and the design keeps that scale.
#include "document/open_any_file.h"

#include "chart/cell.h"
#include "document/design_windows.h"
#include "foundation/import_settings.h"
#include "image/image_converter.h"
#include "lines/line_segment.h"
#include "palette/palette_access.h"
#include "shell/program_files.h"
#include "support/test_environment.h"
#include "test_chart_settings.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

class BackstitchPictureTest : public DesignWindowsTest {
protected:
    void SetUp() override
    {
        DesignWindowsTest::SetUp();
        UseRedBlueWhiteTestChart();
    }
    // The conversion stores its settings; later tests expect the chart's
    // plain full-stitch settings back.
    void TearDown() override
    {
        SetImportInt("ConvertToMode", 0, 0);
        SetImportInt("ImportScale", 1000, 0);
        DesignWindowsTest::TearDown();
    }
};

TEST_F(BackstitchPictureTest, ABlueStrokeOnWhiteOpensAsOneBlueBackstitchLine)
{
    // 40 x 12 white pixels with a blue bar three rows high (4 to 6) from
    // x 4 to 35, written by ImageMagick.
    const std::string ppm = TestProgramFolder() + "/stroke.ppm";
    {
        std::ofstream out(ppm);
        out << "P3 40 12 255\n";
        for (int y = 0; y < 12; y++)
            for (int x = 0; x < 40; x++)
                out << (y >= 4 && y <= 6 && x >= 4 && x <= 35 ? "0 0 255\n" : "255 255 255\n");
    }
    const std::string bmp = TestProgramFolder() + "/stroke.bmp";
    ASSERT_EQ(std::system(("convert " + ppm + " -type TrueColor BMP3:" + bmp).c_str()), 0);
    SetImportInt("ConvertToMode", 5, 0);
    SetImportInt("ImportScale", 2000, 0);
    CString path;
    GetProgramFilePath(&path, "stroke.bmp");
    // With the import dialogs off the settings convert the picture as they
    // stand.
    SetImportDialogsEnabled(FALSE);
    const BOOL opened = OpenDesignFile(path, 0);
    SetImportDialogsEnabled(TRUE);
    ASSERT_TRUE(opened);
    CTavelDoc* document = GetActiveDocument();
    ASSERT_TRUE(document);
    // Two pixels a stitch.
    EXPECT_EQ(document->GetWidth(), 20);
    EXPECT_EQ(document->GetHeight(), 6);
    for (int y = 0; y < 6; y++)
        for (int x = 0; x < 20; x++)
            EXPECT_EQ(*document->GetCellAt(x, y), CCell(0)) << x << "," << y;
    // The bar thins to its middle row, map row 6 (sample 5), from map 5 to
    // 36; at two pixels a cell the corners are trunc(4 / 2 + 0.4999) = 2,
    // trunc(35 / 2 + 0.4999) = 17 and row trunc(5 / 2 + 0.4999) = 2.
    ASSERT_EQ(document->GetLineCount(), 1);
    CLineSegment line;
    document->GetLine(&line, 0);
    if (line.GetStart().x > line.GetEnd().x)
        line.Reverse();
    EXPECT_EQ(line.GetStart().x, 2.0);
    EXPECT_EQ(line.GetStart().y, 2.0);
    EXPECT_EQ(line.GetEnd().x, 17.0);
    EXPECT_EQ(line.GetEnd().y, 2.0);
    EXPECT_EQ(GetPaletteColourRef(line.GetColour()), RGB(0, 0, 255));
    // The design remembers the scale the lines were made at.
    ASSERT_TRUE(document->GetConversionSettings());
    EXPECT_EQ(document->GetConversionSettings()->GetImportScale(), 2000);
    EXPECT_EQ(document->GetConversionSettings()->GetBackstitchConverter(), nullptr);
}

} // namespace
