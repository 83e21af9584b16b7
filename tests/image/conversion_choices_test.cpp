// Colours a conversion chooses, against values worked by hand: the
// darkest of four unlike quarters of a cell, and the best colours of a
// picture taken back from their 6-bit bins to full 8-bit channels.
#include "document/open_any_file.h"

#include "chart/cell.h"
#include "document/design_windows.h"
#include "foundation/import_settings.h"
#include "foundation/program_settings.h"
#include "palette/palette_access.h"
#include "shell/program_files.h"
#include "support/test_environment.h"
#include "threads/chart_registry.h"
#include "picture_conversion_fixture.h"

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

class ConversionChoicesTest : public PictureConversionTest {};

TEST_F(ConversionChoicesTest, FourUnlikeQuartersMakeAWholeStitchOfTheDarkestThread)
{
    // A chart of red, navy and white (hue, saturation, value out of 240:
    // navy's value 120 is half the others'). Red, navy, white and red
    // quarters are alike in no pair that the quarter rules take, so the
    // cell (2 x 2 pixels, three-quarter stitches, at one pixel a quarter,
    // where the darker detail rule holds) is one whole stitch of the
    // darkest of the four: navy, worked by hand from the values.
    UseTestChart("NAVYTEST.LST", "Navy Chart", "0 240 240 R1 Red\r\n160 240 120 N1 Navy\r\n0 0 240 W1 White\r\n");
    SetImportInt("ConvertToMode", 1, 0);
    const COLORREF red = RGB(255, 0, 0), navy = RGB(0, 0, 128), white = RGB(255, 255, 255);
    CTavelDoc* document = OpenQuietly(WriteRgbBitmap("quarters", {{red, navy}, {white, red}}));
    ASSERT_TRUE(document);
    ASSERT_EQ(document->GetWidth(), 1);
    ASSERT_EQ(document->GetHeight(), 1);
    const CCell cell = *document->GetCellAt(0, 0);
    ASSERT_NE(cell.GetTopLeft(), 0);
    EXPECT_EQ(cell, CCell(cell.GetTopLeft()));
    const COLORREF chosen = GetPaletteColourRef(cell.GetTopLeft());
    EXPECT_LT(GetRValue(chosen), 16);
    EXPECT_LT(GetGValue(chosen), 16);
    EXPECT_LT(GetBValue(chosen), 160);
}

TEST_F(ConversionChoicesTest, ThreeAlikeQuartersTakeTheFirstOnesThreadAndTheOddOneKeepsItsOwn)
{
    // Red, a red of value 220 (234, 0, 0) and navy. The two reds are alike:
    // their distance, (20 x 240)^2 / 100 (red's hue weight) = 230,400, is
    // below a thousandth of red's to green's, 4 x (120 x 480 x 480 /
    // 240)^2 / 70 / 1000 = 758,400. Quarters red, red /
    // dark red, navy: three alike, the odd one unlike all three, so the
    // three take the top-left's thread and navy stays (worked by hand from
    // the quarter rules); were the reds not alike, the darkest (navy)
    // would fill the cell.
    UseTestChart("REDSTEST.LST", "Reds Chart", "0 240 240 R1 Red\r\n0 240 220 R2 Dark Red\r\n160 240 120 N1 Navy\r\n");
    SetImportInt("ConvertToMode", 1, 0);
    const COLORREF red = RGB(255, 0, 0), darkRed = RGB(234, 0, 0), navy = RGB(0, 0, 128);
    CTavelDoc* document = OpenQuietly(WriteRgbBitmap("alike", {{red, red}, {darkRed, navy}}));
    ASSERT_TRUE(document);
    ASSERT_EQ(document->GetWidth(), 1);
    const CCell cell = *document->GetCellAt(0, 0);
    ASSERT_NE(cell.GetTopLeft(), 0);
    EXPECT_EQ(GetPaletteColourRef(cell.GetTopLeft()), red);
    EXPECT_EQ(GetPaletteColourRef(cell.GetTopRight()), red);
    EXPECT_EQ(GetPaletteColourRef(cell.GetBottomLeft()), red);
    const COLORREF odd = GetPaletteColourRef(cell.GetBottomRight());
    EXPECT_LT(GetRValue(odd), 16);
    EXPECT_LT(GetBValue(odd), 160);
    EXPECT_GT(GetBValue(odd), 96);
}

// The quarter rules' other branches, with the reds chart above (red and
// dark red alike, navy like neither), at the darker detail rule, one cell
// of 2 x 2 pixels each (a border cell, which the clean-up leaves alone).
// Worked by hand from the rules:
// - red, red / navy, dark red: the top pair alike, the bottom-left like
//   neither, the bottom-right like the top-left: the top pair takes the
//   bottom-right's thread, navy keeps its own;
// - navy, red / dark red, red: the top pair unlike, the right pair alike
//   and the bottom-left like the bottom-right: top-right and bottom-left
//   take the bottom-right's thread, navy keeps its own;
// - red, navy / dark red, red: neither the top nor the right pair alike,
//   the bottom pair alike and the top-left like the bottom-right: top-left
//   and bottom-right take the bottom-left's thread, navy keeps its own.
TEST_F(ConversionChoicesTest, TheQuarterRulesGiveEachBranchItsThreads)
{
    UseTestChart("REDSTEST.LST", "Reds Chart", "0 240 240 R1 Red\r\n0 240 220 R2 Dark Red\r\n160 240 120 N1 Navy\r\n");
    SetImportInt("ConvertToMode", 1, 0);
    const COLORREF red = RGB(255, 0, 0), darkRed = RGB(234, 0, 0), navy = RGB(0, 0, 128);
    struct Case {
        const char* name;
        COLORREF tl, tr, bl, br;
        const char* expected; // the threads of top-left, top-right, bottom-left, bottom-right
    };
    const Case cases[] = {
        {"tops", red, red, navy, darkRed, "DDND"},
        {"rights", navy, red, darkRed, red, "NRRR"},
        {"bottoms", red, navy, darkRed, red, "DNDD"},
    };
    // The thread of a quarter: R1 red (255, 0, 0), R2 dark red (value 220
    // of 240: 233, 0, 0) or N1 navy.
    auto thread = [](int colour) {
        const COLORREF rgb = GetPaletteColourRef(colour);
        return GetBValue(rgb) > 96 ? 'N' : GetRValue(rgb) == 255 ? 'R' : GetRValue(rgb) == 233 ? 'D' : '?';
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTavelDoc* document = OpenQuietly(WriteRgbBitmap(c.name, {{c.tl, c.tr}, {c.bl, c.br}}));
        ASSERT_TRUE(document);
        ASSERT_EQ(document->GetWidth(), 1);
        const CCell cell = *document->GetCellAt(0, 0);
        const std::string threads = {thread(cell.GetTopLeft()), thread(cell.GetTopRight()),
                                     thread(cell.GetBottomLeft()), thread(cell.GetBottomRight())};
        EXPECT_EQ(threads, c.expected);
    }
}

// The three-quarter clean-up, on 3 x 3 cells of 2 x 2 pixels whose middle
// cell is a three-quarter stitch of red and navy, with the red and navy
// chart of the test above. A cell becomes a whole stitch when at least two
// of its four neighbours are not wholly the colour the rule compares them
// with (left and top against the top-left, right and bottom against the
// bottom-right, or across the other diagonal); the whole stitch is of the
// three quarters' colour, red. Worked by hand:
// - red, red / red, navy among white: all four differ: whole red;
// - navy, red / red, red among white: odd top-left, whole red (the
//   bottom-left's colour, not the top-left's);
// - red, navy / red, red among white: the other diagonal, whole red;
// - red, red / red, navy with red left and top, navy right and bottom:
//   none differ, it stays;
// - the same with the bottom white: one differs, it stays;
// - the same with right and bottom white: two differ, whole red.
TEST_F(ConversionChoicesTest, TheThreeQuarterCleanUpCountsTheNeighboursThatDiffer)
{
    UseTestChart("REDSTEST.LST", "Reds Chart", "0 240 240 R1 Red\r\n0 0 240 W1 White\r\n160 240 120 N1 Navy\r\n");
    SetImportInt("ConvertToMode", 1, 0);
    const COLORREF r = RGB(255, 0, 0), n = RGB(0, 0, 128), w = RGB(255, 255, 255);
    struct Case {
        const char* name;
        COLORREF middle[4]; // top-left, top-right, bottom-left, bottom-right
        COLORREF left, top, right, bottom;
        bool whole;
    };
    const Case cases[] = {
        {"oddbr", {r, r, r, n}, w, w, w, w, true},   {"oddtl", {n, r, r, r}, w, w, w, w, true},
        {"oddtr", {r, n, r, r}, w, w, w, w, true},   {"agree", {r, r, r, n}, r, r, n, n, false},
        {"onediff", {r, r, r, n}, r, r, n, w, false}, {"twodiff", {r, r, r, n}, r, r, w, w, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::vector<COLORREF>> rows(6, std::vector<COLORREF>(6, w));
        auto fill = [&rows](int cx, int cy, COLORREF colour) {
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 2; ++x)
                    rows[(size_t)(2 * cy + y)][(size_t)(2 * cx + x)] = colour;
        };
        fill(0, 1, c.left);
        fill(1, 0, c.top);
        fill(2, 1, c.right);
        fill(1, 2, c.bottom);
        rows[2][2] = c.middle[0];
        rows[2][3] = c.middle[1];
        rows[3][2] = c.middle[2];
        rows[3][3] = c.middle[3];
        CTavelDoc* document = OpenQuietly(WriteRgbBitmap(c.name, rows));
        ASSERT_TRUE(document);
        ASSERT_EQ(document->GetWidth(), 3);
        const CCell cell = *document->GetCellAt(1, 1);
        const bool navyQuarter = GetBValue(GetPaletteColourRef(cell.GetTopLeft())) > 96 ||
                                 GetBValue(GetPaletteColourRef(cell.GetTopRight())) > 96 ||
                                 GetBValue(GetPaletteColourRef(cell.GetBottomLeft())) > 96 ||
                                 GetBValue(GetPaletteColourRef(cell.GetBottomRight())) > 96;
        if (c.whole) {
            EXPECT_EQ(cell, CCell(cell.GetTopLeft()));
            EXPECT_EQ(GetPaletteColourRef(cell.GetTopLeft()), r);
        } else {
            EXPECT_TRUE(navyQuarter);
            EXPECT_NE(cell, CCell(cell.GetTopLeft()));
        }
    }
}

TEST_F(ConversionChoicesTest, ThePicturesOwnBestColoursKeepFullWhiteAndFullBlue)
{
    // Matched to the picture's own colours: white and blue fall in the
    // 6-bit bins (63, 63, 63) and (0, 0, 63), which are 63 x 255 / 63 = 255
    // again in the design's palette, not 63 x 4 = 252.
    SetImportInt("Mode", CONVERT_MATCH_PICTURE, 0);
    SetImportInt("NumCols", 2, 0);
    const COLORREF white = RGB(255, 255, 255), blue = RGB(0, 0, 255);
    CTavelDoc* document = OpenQuietly(WriteRgbBitmap("bestcolours", {{white, blue, white}}));
    ASSERT_TRUE(document);
    std::set<COLORREF> colours;
    for (int x = 0; x < 3; ++x)
        colours.insert(GetPaletteColourRef(document->GetCellAt(x, 0)->GetTopLeft()));
    EXPECT_EQ(colours, (std::set<COLORREF>{white, blue}));
    EXPECT_EQ(GetPaletteColourRef(document->GetCellAt(0, 0)->GetTopLeft()), white);
}

TEST_F(ConversionChoicesTest, DitheringLeavesAWhiteBackgroundWhiteDownTheFirstColumn)
{
    // A white picture, 60 x 60, with a band of greys 240, 200 and black in
    // columns 20 to 39, converted with dithering to its own four colours.
    // Every cell of column 0 stands on a pure white pixel, which white
    // matches exactly, so each is white (the picture's own pixels); the
    // disturbance of a row's first pixel must not turn it into the light
    // grey, as pulling white down by 9 to 16 would.
    SetImportInt("Mode", CONVERT_MATCH_PICTURE, 0);
    SetImportInt("NumCols", 4, 0);
    SetImportInt("Dither", 1, 0);
    const COLORREF white = RGB(255, 255, 255);
    const COLORREF band[] = {RGB(240, 240, 240), RGB(200, 200, 200), RGB(0, 0, 0)};
    std::vector<std::vector<COLORREF>> rows(60, std::vector<COLORREF>(60, white));
    for (int y = 0; y < 60; ++y)
        for (int x = 20; x < 40; ++x)
            rows[(size_t)y][(size_t)x] = band[(x + y) % 3];
    CTavelDoc* document = OpenQuietly(WriteRgbBitmap("whiteground", rows));
    SetImportInt("Dither", 0, 0);
    ASSERT_TRUE(document);
    ASSERT_EQ(document->GetHeight(), 60);
    int strays = 0;
    for (int y = 0; y < 60; ++y)
        strays += GetPaletteColourRef(document->GetCellAt(0, y)->GetTopLeft()) != white;
    EXPECT_EQ(strays, 0);
}

// The black twin of the test above: a black picture with a band of greys
// 15, 55 and white. Every cell of column 0 stands on a pure black pixel,
// which black matches exactly, so each stays black; a channel at 0 can
// only be pushed up, into the dark grey, so the row's disturbance must
// leave it alone (worked by hand: a push of 7 or more is nearer the grey
// of 15's bin, 3 x 255 / 63 = 12, than black).
TEST_F(ConversionChoicesTest, DitheringLeavesABlackBackgroundBlackDownTheFirstColumn)
{
    SetImportInt("Mode", CONVERT_MATCH_PICTURE, 0);
    SetImportInt("NumCols", 4, 0);
    SetImportInt("Dither", 1, 0);
    const COLORREF black = RGB(0, 0, 0);
    const COLORREF band[] = {RGB(15, 15, 15), RGB(55, 55, 55), RGB(255, 255, 255)};
    std::vector<std::vector<COLORREF>> rows(60, std::vector<COLORREF>(60, black));
    for (int y = 0; y < 60; ++y)
        for (int x = 20; x < 40; ++x)
            rows[(size_t)y][(size_t)x] = band[(x + y) % 3];
    CTavelDoc* document = OpenQuietly(WriteRgbBitmap("blackground", rows));
    SetImportInt("Dither", 0, 0);
    ASSERT_TRUE(document);
    ASSERT_EQ(document->GetHeight(), 60);
    int strays = 0;
    for (int y = 0; y < 60; ++y)
        strays += GetPaletteColourRef(document->GetCellAt(0, y)->GetTopLeft()) != black;
    EXPECT_EQ(strays, 0);
}

TEST_F(ConversionChoicesTest, AColourBetweenTwoThreadsIsGivenTheirBlend)
{
    // Black K1 and white W1, one blend allowed. Each thread's partner is
    // the other (black's lighter one is white; white has none lighter, so
    // the nearest, black), and both blends are the mean of the threads'
    // reduced colours, (0 + 252) / 2 = 126 grey. A picture of black,
    // white and that grey takes three colours: the grey becomes the blend
    // of black with its partner, numbered and named as the two joined by
    // " + ".
    UseTestChart("BLENDTEST.LST", "Blend Chart", "0 0 0 K1 Black\r\n0 0 240 W1 White\r\n");
    SetImportInt("NumCols", 3, 0);
    SetImportInt("NumBlended", 1, 0);
    const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255), grey = RGB(126, 126, 126);
    CTavelDoc* document = OpenQuietly(WriteRgbBitmap("blend", {{black, grey, white}, {grey, grey, white}}));
    SetImportInt("NumBlended", 0, 0);
    ASSERT_TRUE(document);
    const int blend = document->GetCellAt(1, 0)->GetTopLeft();
    ASSERT_NE(blend, 0);
    EXPECT_EQ(GetPaletteColourRef(blend), grey);
    CString number, name;
    EXPECT_EQ(CString(*GetPaletteColourNumberInChart(&number, blend, "Blend Chart")), CString("K1 + W1"));
    EXPECT_EQ(CString(*GetPaletteColourName(&name, blend)), CString("Black + White"));
    // The threads themselves keep their own numbers.
    EXPECT_EQ(CString(*GetPaletteColourNumberInChart(&number, document->GetCellAt(0, 0)->GetTopLeft(), "Blend Chart")), CString("K1"));
    EXPECT_EQ(CString(*GetPaletteColourNumberInChart(&number, document->GetCellAt(2, 0)->GetTopLeft(), "Blend Chart")), CString("W1"));
}

} // namespace
