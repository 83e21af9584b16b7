// File > Open of a picture converted into the other kinds of stitch: one
// stitch over one thread a pixel, tent stitches, and long stitches laid
// along runs of one colour.
#include "document/open_any_file.h"

#include "chart/cell.h"
#include "document/design_types.h"
#include "document/design_windows.h"
#include "foundation/import_settings.h"
#include "foundation/program_settings.h"
#include "image/image_converter.h"
#include "lines/line_segment.h"
#include "palette/palette_access.h"
#include "printsettings/print_options.h"
#include "resources/dialog_templates.h"
#include "shell/program_files.h"
#include "support/dialog_driving.h"
#include "support/test_environment.h"
#include "picture_conversion_fixture.h"
#include "test_chart_settings.h"

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kWhite = RGB(255, 255, 255);

class PictureStitchKindsTest : public PictureConversionTest {
protected:
    void TearDown() override
    {
        SetImportStitchType(0);
        SetImportStitchDescription("");
        PictureConversionTest::TearDown();
    }
    // A BMP written by ImageMagick of rows of 'R', 'B' and 'W' pixels.
    static CString WritePicture(const char* name, const std::vector<std::string>& rows)
    {
        std::vector<std::vector<COLORREF>> colours;
        for (const std::string& row : rows) {
            colours.emplace_back();
            for (char c : row)
                colours.back().push_back(c == 'R' ? kRed : c == 'B' ? kBlue : kWhite);
        }
        return WriteRgbBitmap(name, colours);
    }
    // The colour of a quarter part of the cell's stitch record; white
    // paper (0) for none.
    static COLORREF Part(CTavelDoc* document, int x, int y, int part)
    {
        const CStitchCell* record = document->GetStitchCellAt(x, y);
        if (!record || record->GetPart(part)->GetTopLeft() == 0)
            return 0;
        return GetPaletteColourRef(record->GetPart(part)->GetTopLeft());
    }
};

TEST_F(PictureStitchKindsTest, StitchesOverOneThreadTakeOneQuarterOfACellEachPixel)
{
    // 4 x 3 pixels: two cells across, two down, the lower quarters of the
    // last row of cells having no pixels. 3 writes each pixel, 4 writes
    // the 2 x 2 groups of pixels (and empties what the odd height lacks).
    const CString path = WritePicture("overone", {"RRBB", "WWRB", "BRWW"});
    const COLORREF expected[2][2][4] = {
        {{kRed, kRed, kWhite, kWhite}, {kBlue, kBlue, kRed, kBlue}},
        {{kBlue, kRed, 0, 0}, {kWhite, kWhite, 0, 0}},
    };
    for (int mode : {3, 4}) {
        SCOPED_TRACE(mode);
        SetImportInt("ConvertToMode", mode, 0);
        CTavelDoc* document = OpenQuietly(path);
        ASSERT_TRUE(document);
        ASSERT_EQ(document->GetWidth(), 2);
        ASSERT_EQ(document->GetHeight(), 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) {
                EXPECT_EQ(*document->GetCellAt(x, y), CCell()) << x << "," << y;
                for (int part = CStitchCell::PART_TL; part <= CStitchCell::PART_BR; ++part)
                    EXPECT_EQ(Part(document, x, y, part), expected[y][x][part]) << x << "," << y << " " << part;
            }
        // Two stitches a fabric thread: the count is half the resolution.
        EXPECT_DOUBLE_EQ(document->GetPrintOptions().GetFabricCountAcross(FALSE), 7.0);
    }
}

TEST_F(PictureStitchKindsTest, TentStitchChosenInTheDialogBecomesTheDesignsFullStitch)
{
    const CString path = WritePicture("tent", {"RB", "BR"});
    // The kind was chosen once before, so no Stitch Type dialog is asked.
    SetImportStitchType(2);
    SetImportStitchDescription("Tent Stitch \\");
    RegisterProgramDialogTemplates();
    ScopedModalHook convert(PastAdjustImage(DriveDialog(416, [](HWND dialog) {
        HWND list = GetDlgItem(dialog, 2069);
        SendMessage(list, CB_SETCURSEL, 3, 0);
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(2069, CBN_SELCHANGE), (LPARAM)list);
    })));
    ASSERT_TRUE(OpenDesignFile(path, 0));
    CTavelDoc* document = GetActiveDocument();
    ASSERT_TRUE(document);
    EXPECT_EQ(document->GetFullStitchStyle(), 2);
    EXPECT_EQ(document->GetFullStitchName(), CString("Tent Stitch \\"));
    // The stitches themselves are full stitches, one a pixel.
    EXPECT_EQ(GetPaletteColourRef(document->GetCellAt(1, 0)->GetTopLeft()), kBlue);
    EXPECT_TRUE(document->GetCellAt(1, 0)->IsUniform());

    // A picture opened afterwards with cross stitch keeps the cross.
    SetImportDialogsEnabled(FALSE);
    ASSERT_TRUE(OpenDesignFile(path, 0));
    SetImportDialogsEnabled(TRUE);
    EXPECT_EQ(GetActiveDocument()->GetFullStitchStyle(), 0);
}

using DrawnLine = std::tuple<int, int, int, int, COLORREF>;

TEST_F(PictureStitchKindsTest, LongStitchKindsLayTheRunsOfEachColourAsLines)
{
    // Each grid line carries the runs of the cells beside it (the last
    // line those before it), in the thread's colour; no cell stays.
    struct Case {
        int mode;
        std::vector<std::string> rows;
        std::multiset<DrawnLine> lines;
    };
    const std::vector<Case> cases = {
        {10, {"RRB"}, {{0, 0, 2, 0, kRed}, {2, 0, 3, 0, kBlue}, {0, 1, 2, 1, kRed}, {2, 1, 3, 1, kBlue}}},
        {9, {"R", "R", "B"}, {{0, 0, 0, 2, kRed}, {0, 2, 0, 3, kBlue}, {1, 0, 1, 2, kRed}, {1, 2, 1, 3, kBlue}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        SetImportInt("ConvertToMode", c.mode, 0);
        CTavelDoc* document = OpenQuietly(WritePicture("long", c.rows));
        ASSERT_TRUE(document);
        EXPECT_EQ(document->GetDesignType(), DESIGN_LONG_STITCH);
        for (int y = 0; y < document->GetHeight(); ++y)
            for (int x = 0; x < document->GetWidth(); ++x)
                EXPECT_EQ(*document->GetCellAt(x, y), CCell()) << x << "," << y;
        std::multiset<DrawnLine> lines;
        CLineSegment line;
        for (int i = 0; i < document->GetLineCount(); ++i) {
            document->GetLine(&line, i);
            const CShortPoint a = line.GetStartHalf(), b = line.GetEndHalf();
            lines.insert({a.x / 2, a.y / 2, b.x / 2, b.y / 2, GetPaletteColourRef(line.GetColour())});
        }
        EXPECT_EQ(lines, c.lines);
    }
}

} // namespace

TEST_F(PictureStitchKindsTest, ThreeQuarterConversionMakesAWholeStitchOfFourPixelsOfOneColour)
{
    // Two pixels a cell each way: a red and a blue block of 2 x 2 pixels
    // are one whole red and one whole blue stitch.
    const CString path = WritePicture("wholeblocks", {"RRBB", "RRBB"});
    SetImportInt("ConvertToMode", 1, 0);
    CTavelDoc* document = OpenQuietly(path);
    ASSERT_TRUE(document);
    ASSERT_EQ(document->GetWidth(), 2);
    ASSERT_EQ(document->GetHeight(), 1);
    const CCell left = *document->GetCellAt(0, 0), right = *document->GetCellAt(1, 0);
    EXPECT_EQ(left, CCell(left.GetTopLeft()));
    EXPECT_EQ(GetPaletteColourRef(left.GetTopLeft()), kRed);
    EXPECT_EQ(right, CCell(right.GetTopLeft()));
    EXPECT_EQ(GetPaletteColourRef(right.GetTopLeft()), kBlue);
}
