// File > Open of a picture with the conversion set to backstitch: the
// picture's colour strokes become backstitch lines of the nearest threads
// at the scale the settings give, and the design keeps that scale.
#include "document/open_any_file.h"

#include "chart/cell.h"
#include "document/design_windows.h"
#include "foundation/import_settings.h"
#include "foundation/program_settings.h"
#include "image/image_converter.h"
#include "lines/line_segment.h"
#include "palette/palette_access.h"
#include "platform/windows/input_simulation.h"
#include "shell/program_files.h"
#include "support/modal_expectations.h"
#include "support/test_environment.h"
#include "resources/dialog_templates.h"
#include "image/backstitch_conversion.h"
#include "image/backdrop_picture.h"
#include "picture_conversion_fixture.h"
#include "test_chart_settings.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using BackstitchPictureTest = PictureConversionTest;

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

TEST_F(BackstitchPictureTest, TheBackdropKeptWithABackstitchConversionCoversTheDesign)
{
    const std::string ppm = TestProgramFolder() + "/square.ppm";
    {
        std::ofstream out(ppm);
        out << "P3 40 12 255\n";
        for (int i = 0; i < 40 * 12; i++)
            out << (i % 40 >= 10 && i % 40 < 30 ? "0 0 255\n" : "255 255 255\n");
    }
    const std::string bmp = TestProgramFolder() + "/square.bmp";
    ASSERT_EQ(std::system(("convert " + ppm + " -type TrueColor BMP3:" + bmp).c_str()), 0);
    SetImportInt("ConvertToMode", 5, 0);
    SetImportInt("ImportScale", 2000, 0);
    SetImportInt("BGSave", 1, 0);
    CString path;
    GetProgramFilePath(&path, "square.bmp");
    SetImportDialogsEnabled(FALSE);
    const BOOL opened = OpenDesignFile(path, 0);
    SetImportDialogsEnabled(TRUE);
    SetImportInt("BGSave", 0, 0);
    ASSERT_TRUE(opened);
    CTavelDoc* document = GetActiveDocument();
    ASSERT_TRUE(document);
    ASSERT_TRUE(document->GetBackdrop());
    // Placed at the design's size, 40 x 12 pixels at two a stitch.
    EXPECT_EQ(document->GetBackdrop()->GetWidth(), 20.0);
    EXPECT_EQ(document->GetBackdrop()->GetHeight(), 6.0);
    EXPECT_EQ(document->GetWidth(), 20);
}

TEST_F(BackstitchPictureTest, ALargePictureOffersTheScaleDialogWhoseCancelEndsTheImport)
{
    // 1200 x 1200 pixels take 6 x 1440000 = 8640000 bytes, above 8 MB.
    RegisterProgramDialogTemplates();
    for (bool cancel : {true, false}) {
        std::vector<UINT> shown;
        CImageConverter converter(FALSE);
        converter.SetConvertToMode(6);
        ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog)
                return std::nullopt;
            shown.push_back(request.id);
            if (request.id == IDD_BACKSTITCH_CONVERSION_SCALE && cancel)
                return IDCANCEL;
            SimulateClick(GetDlgItem(request.window, IDOK));
            return IDOK;
        });
        const int result = converter.BeginImage(0, nullptr, 1200, 1200, FALSE, FALSE, 0);
        EXPECT_EQ(shown, (std::vector<UINT>{416, IDD_BACKSTITCH_CONVERSION_SCALE}));
        if (cancel) {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(converter.GetBackstitchConverter(), nullptr);
            EXPECT_TRUE(Documents().empty());
        } else {
            EXPECT_EQ(result, 1);
            ASSERT_NE(converter.GetBackstitchConverter(), nullptr);
            EXPECT_EQ(converter.GetBackstitchConverter()->GetMapWidth(), 1202);
        }
    }
}

} // namespace
