#include "view_fixture.h"

#include "foundation/program_settings.h"
#include "palette/palette_colour.h"
#include "printing/output_device.h"
#include "view/thread_line.h"

#include <cstdlib>

namespace {

constexpr COLORREF kThreadLineWhite = RGB(255, 255, 255);

class ThreadLineTest : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        UseSetting(0);
        ResetVariegationCounter();
        FreeThreadImageCache();
    }
    void TearDown() override
    {
        FreeThreadImageCache();
        ViewFixture::TearDown();
    }
    void UseSetting(int value)
    {
        SetUseOldStitchLines(value);
        ResetStitchLineSetting();
        ResetRealisticThreadSetting();
    }
};

} // namespace

TEST_F(ThreadLineTest, VariegationRunsToAQuarterTowardWhiteAndBack)
{
    COLORREF grey = RGB(40, 40, 40);
    EXPECT_EQ(VariegateColour(grey, 400), grey);
    COLORREF second = VariegateColour(grey, 400);
    EXPECT_GT(GetRValue(second), 40);
    for (int use = 2; use < 200; ++use)
        VariegateColour(grey, 400);
    // Halfway through the period: three quarters of the way to white.
    EXPECT_EQ(VariegateColour(grey, 400), RGB(202, 202, 202));
    for (int use = 201; use < 400; ++use)
        VariegateColour(grey, 400);
    EXPECT_EQ(VariegateColour(grey, 400), grey);
    // A period of 1 changes nothing; the wine red keeps green and blue.
    EXPECT_EQ(VariegateColour(RGB(1, 2, 3), 1), RGB(1, 2, 3));
    VariegateColour(RGB(112, 11, 29), 400);
    COLORREF wine = VariegateColour(RGB(112, 11, 29), 400);
    EXPECT_NE(GetRValue(wine), 112);
    EXPECT_EQ(GetGValue(wine), 11);
    EXPECT_EQ(GetBValue(wine), 29);
}

TEST_F(ThreadLineTest, SettingAndScaleChooseTheRendering)
{
    EXPECT_FALSE(IsRealisticThreadScale(3));
    EXPECT_TRUE(IsRealisticThreadScale(4));
    EXPECT_TRUE(IsRealisticThreadScale(499));
    EXPECT_FALSE(IsRealisticThreadScale(500));
    UseSetting(2);
    EXPECT_FALSE(IsRealisticThreadScale(20));
    // The kept copy follows the setting only after a reset.
    SetUseOldStitchLines(0);
    EXPECT_FALSE(IsRealisticThreadScale(20));
    ResetRealisticThreadSetting();
    EXPECT_TRUE(IsRealisticThreadScale(20));
}

TEST_F(ThreadLineTest, FlatThreadHasAShadowBand)
{
    UseSetting(2);
    Canvas canvas(120, 60);
    COutputDevice device(&canvas.dc);
    DrawThreadLine(&device, CShortPoint(10, 30), CShortPoint(100, 30), nullptr, RGB(200, 100, 0), 30, 0);
    EXPECT_GT(canvas.Count(RGB(200, 100, 0)), 100);
    EXPECT_GT(canvas.Count(RGB(100, 50, 0)), 10);
    // Scale 3 is a plain line.
    canvas.Clear(kThreadLineWhite);
    DrawThreadLine(&device, CShortPoint(10, 30), CShortPoint(100, 30), nullptr, RGB(200, 100, 0), 3, 0);
    EXPECT_EQ(canvas.Count(RGB(200, 100, 0)), 90);
}

TEST_F(ThreadLineTest, RealisticThreadStaysInItsBand)
{
    Canvas canvas(120, 60);
    COutputDevice device(&canvas.dc);
    DrawThreadLine(&device, CShortPoint(10, 30), CShortPoint(100, 30), nullptr, RGB(40, 90, 160), 20, 0);
    // Thickness 20 x 4 / 7 = 11: nothing further than 6 pixels off the line.
    int inked = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 120; ++x)
            if (canvas.At(x, y) != kThreadLineWhite) {
                ++inked;
                EXPECT_LE(std::abs(y - 30), 6) << x << "," << y;
            }
    EXPECT_GT(inked, 300);
}

TEST_F(ThreadLineTest, IdenticalScreenStitchesComeFromTheCache)
{
    Canvas canvas(120, 60);
    Section section(canvas);
    DrawScreenThreadStitch(CShortPoint(10, 10), CShortPoint(30, 30), nullptr, 2, 20);
    DrawScreenThreadStitch(CShortPoint(60, 10), CShortPoint(80, 30), nullptr, 2, 20);
    EXPECT_EQ(GetThreadImageCacheCount(), 1);
    int inked = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 50; ++x) {
            EXPECT_EQ(canvas.At(x, y), canvas.At(x + 50, y)) << x << "," << y;
            inked += canvas.At(x, y) != kThreadLineWhite;
        }
    EXPECT_GT(inked, 50);

    // Blends get a twist of their own every time.
    CPaletteColour* entry = GetActivePaletteColour(2);
    entry->SetBlendCount(2);
    entry->SetBlendColour(0, RGB(200, 0, 0));
    entry->SetBlendColour(1, RGB(0, 0, 200));
    DrawScreenThreadStitch(CShortPoint(10, 10), CShortPoint(30, 30), entry, 2, 20);
    DrawScreenThreadStitch(CShortPoint(10, 10), CShortPoint(30, 30), entry, 2, 20);
    EXPECT_EQ(GetThreadImageCacheCount(), 3);

    // Hidden codes draw nothing.
    canvas.Clear(kThreadLineWhite);
    DrawScreenThreadStitch(CShortPoint(10, 10), CShortPoint(30, 30), nullptr, 2 | COLOUR_HIDDEN_FLAG, 20);
    EXPECT_EQ(canvas.Inked(), 0);
}

// A cross whose legs are kept pictures is put at once: the same pixels as
// its legs put one after the other (the reference, drawn beside it), at
// every place, also where it runs off the canvas; and once its pictures
// are let go, it shows the new twist its legs get.
TEST_F(ThreadLineTest, AKeptCrossShowsItsLegsOneOverTheOther)
{
    Canvas canvas(150, 60);
    Section section(canvas);
    auto legs = [&](int x, int y) {
        DrawScreenThreadStitch(CShortPoint((short)x, (short)(y + 40)), CShortPoint((short)(x + 40), (short)y), nullptr,
                               3, 40);
        DrawScreenThreadStitch(CShortPoint((short)x, (short)y), CShortPoint((short)(x + 40), (short)(y + 40)), nullptr,
                               3, 40);
    };
    auto cross = [&](int x, int y) {
        DrawScreenThreadCross(CShortPoint((short)x, (short)(y + 40)), CShortPoint((short)(x + 40), (short)y),
                              CShortPoint((short)x, (short)y), CShortPoint((short)(x + 40), (short)(y + 40)), nullptr,
                              3, 40);
    };
    auto same = [&](int x1, int x2, int width) {
        int inked = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < width; ++x) {
                EXPECT_EQ(canvas.At(x1 + x, y), canvas.At(x2 + x, y)) << x << "," << y;
                inked += canvas.At(x1 + x, y) != kThreadLineWhite;
            }
        return inked;
    };
    legs(5, 10);   // makes both pictures
    cross(55, 10); // both kept: put at once
    EXPECT_GT(same(0, 50, 50), 800);
    // Its right part off the canvas.
    canvas.Clear(kThreadLineWhite);
    legs(5, 10);
    cross(130, 10);
    same(0, 125, 25);
    // Let go (a cross of the same pictures made before would show the old
    // twist): drawn anew, then kept again.
    FreeThreadImageCache();
    canvas.Clear(kThreadLineWhite);
    legs(5, 10);
    cross(55, 10);
    EXPECT_GT(same(0, 50, 50), 800);
}

TEST_F(ThreadLineTest, DeviceCrossDrawsTheLegsOfItsKind)
{
    UseSetting(2);
    Canvas canvas(60, 60);
    COutputDevice device(&canvas.dc);
    CThreadCross cross{CShortPoint(10, 10), CShortPoint(50, 50), nullptr, RGB(0, 150, 0), 1};
    DrawDeviceThreadCross(&device, cross);
    // Only the second leg, from (10, 50) to (50, 10).
    EXPECT_NE(canvas.At(15, 45), kThreadLineWhite);
    EXPECT_EQ(canvas.At(15, 15), kThreadLineWhite);
    canvas.Clear(kThreadLineWhite);
    cross.kind = 7;
    DrawDeviceThreadCross(&device, cross);
    EXPECT_EQ(canvas.Inked(), 0);
}
