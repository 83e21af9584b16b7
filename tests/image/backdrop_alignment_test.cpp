// Aligning a backdrop: one pair shifts the picture, two pairs scale it
// about the placement's corner, Reset Adjustments forgets the pairs, and
// Auto Adjust without a grid keeps to a shift.
#include "image/backdrop_picture.h"

#include "platform/windows/input_simulation.h"
#include "platform/windows/window.h"
#include "resources/dialog_templates.h"
#include "support/modal_expectations.h"

#include <gtest/gtest.h>

namespace {

// Black lines on white, 100 pixels wide and height high: a column line
// every 20 pixels and a row line every 24, from the first.
void DrawSquares(CBackdropPicture& picture, int height)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < 100; ++x) {
            const int v = (x % 20 == 0 || y % 24 == 0) ? 0 : 255;
            picture.SetPixel(x, y, v, v, v);
        }
}

// 10 x 5 cells of 10 pixels each; pixel (x, y) has red x, green y.
void FillRamp(CBackdropPicture& picture)
{
    picture.SetSize(10, 5, 100, 50);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x)
            picture.SetPixel(x, y, x, y, 7);
}

int RedAt(const CBackdropPicture& picture, int x, int y)
{
    int r = -1, g = -1, b = -1;
    picture.GetPixel(x, y, &r, &g, &b);
    return r;
}

TEST(BackdropAlignment, OnePairDraggedThreeCellsShiftsThirtyPixels)
{
    CBackdropPicture picture(24, nullptr, FALSE);
    FillRamp(picture);
    picture.SetPair(1, CDoublePoint(2, 2), CDoublePoint(5, 2));
    EXPECT_EQ(RedAt(picture, 35, 20), 5);
    EXPECT_EQ(RedAt(picture, 99, 20), 69);
    // The strip the picture left is white.
    int r, g, b;
    ASSERT_TRUE(picture.GetPixel(29, 20, &r, &g, &b));
    EXPECT_EQ(r + g + b, 3 * 255);
}

TEST(BackdropAlignment, TwoPairsScaleAboutThePlacementsCorner)
{
    // Placed 10 cells from the design's corner: a pair on the corner and a
    // pair that halves the distance show picture pixel t / 2 at pixel t.
    CBackdropPicture picture(24, nullptr, FALSE);
    FillRamp(picture);
    picture.SetLeft(10);
    picture.SetPair(1, CDoublePoint(10, 0), CDoublePoint(10, 0));
    picture.SetPair(2, CDoublePoint(15, 0), CDoublePoint(20, 0));
    EXPECT_EQ(RedAt(picture, 40, 0), 20);
    EXPECT_EQ(RedAt(picture, 80, 0), 40);
    // Equal pairs are the identity.
    CBackdropPicture same(24, nullptr, FALSE);
    FillRamp(same);
    same.SetLeft(3);
    same.SetTop(1);
    same.SetPair(1, CDoublePoint(4, 2), CDoublePoint(4, 2));
    same.SetPair(2, CDoublePoint(9, 4), CDoublePoint(9, 4));
    for (int x : {0, 37, 99})
        EXPECT_EQ(RedAt(same, x, 33), x);
}

TEST(BackdropAlignment, ResetAdjustmentsForgetsThePairs)
{
    CBackdropPicture picture(24, nullptr, FALSE);
    FillRamp(picture);
    picture.SetPair(1, CDoublePoint(2, 2), CDoublePoint(5, 2));
    RegisterProgramDialogTemplates();
    ScopedModalHook panel([](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 4501)
            return std::nullopt;
        SimulateClick(GetDlgItem(request.window, 2509));
        SimulateClick(GetDlgItem(request.window, IDCANCEL));
        return IDCANCEL;
    });
    EXPECT_FALSE(picture.RunPositionPanel());
    EXPECT_FALSE(picture.HasAdjustment());
    EXPECT_FALSE(picture.IsPairSet(1));
    EXPECT_EQ(RedAt(picture, 35, 20), 35);
}

TEST(BackdropAlignment, AutoAdjustWithoutAGridKeepsToAShiftAndSaysSo)
{
    CBackdropPicture picture(24, nullptr, FALSE);
    FillRamp(picture);
    // A second pair left from an earlier alignment.
    picture.SetPair(2, CDoublePoint(6, 3), CDoublePoint(7, 3));
    ExpectMessageBox poor("Failed to get a good recognition of the grid - the results may be poor", IDOK);
    picture.AutoAdjust(0, 0);
    EXPECT_TRUE(picture.IsPairSet(1));
    EXPECT_FALSE(picture.IsPairSet(2));
    EXPECT_TRUE(picture.HasAdjustment());
    // Every shown pixel is a stored one or white: no scale of nothing.
    for (int x : {0, 50, 99}) {
        const int red = RedAt(picture, x, 25);
        EXPECT_TRUE(red == 255 || (red >= 0 && red < 100)) << x;
    }
}

TEST(BackdropAlignment, FindsThePrintedSquareAroundAPixel)
{
    // White squares 20 pixels wide and 24 high between black lines.
    CBackdropPicture picture(24, nullptr, FALSE);
    picture.SetSize(10, 10, 100, 100);
    DrawSquares(picture, 100);
    CDoublePoint lo, hi;
    ASSERT_TRUE(picture.FindCellAround(CDoublePoint(30, 30), lo, hi));
    EXPECT_EQ(lo.x, 20);
    EXPECT_EQ(hi.x, 40);
    EXPECT_EQ(lo.y, 24);
    EXPECT_EQ(hi.y, 48);
    // The third pixel column is inside the search; the second is not.
    EXPECT_TRUE(picture.FindCellAround(CDoublePoint(2, 30), lo, hi));
    EXPECT_FALSE(picture.FindCellAround(CDoublePoint(1, 30), lo, hi));
}

TEST(BackdropAlignment, ASquareWhoseLowerLineIsThePicturesLastRowIsNotFound)
{
    // 97 rows: lines at rows 0, 24, 48, 72 and 96, the last row. The
    // square from 72 to 96 reaches the last row (hi.y = 96 = height - 1),
    // which counts as not found; the one above it is found.
    // The pixel height follows the placement's aspect: 100 x 97 cells.
    CBackdropPicture picture(24, nullptr, FALSE);
    picture.SetSize(100, 97, 100, 97);
    ASSERT_EQ(picture.GetPixelHeight(), 97);
    DrawSquares(picture, 97);
    CDoublePoint lo, hi;
    EXPECT_FALSE(picture.FindCellAround(CDoublePoint(30, 80), lo, hi));
    EXPECT_EQ(hi.y, 96);
    ASSERT_TRUE(picture.FindCellAround(CDoublePoint(30, 60), lo, hi));
    EXPECT_EQ(hi.y, 72);
}

} // namespace
