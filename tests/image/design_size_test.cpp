// The design size arithmetic against its worked values.
#include "image/design_size.h"

#include "image/image_converter.h"

#include <gtest/gtest.h>

namespace {

TEST(DesignSizeTest, PositionsScalesStitchesAndFinishedSizes)
{
    CImageConverter settings(FALSE);
    settings.SetImportResol(1400);

    // A 100-pixel long side at position 50: (101 x 1000) div 50 = 2020,
    // and loading 2020 again gives 50 stitches.
    CDesignSize hundred(100, 50, TRUE, TRUE, FALSE);
    hundred.SetPosition(50);
    hundred.Store(settings);
    EXPECT_EQ(settings.GetImportScale(), 2020);
    CDesignSize loaded(100, 50, TRUE, TRUE, FALSE);
    loaded.Load(settings, FALSE);
    EXPECT_EQ(loaded.GetPosition(), 50);
    EXPECT_EQ(loaded.GetStitchesWide(), 50);
    // One pixel a stitch stores 1000.
    hundred.SetPosition(100);
    hundred.Store(settings);
    EXPECT_EQ(settings.GetImportScale(), 1000);

    // 300 x 200 at position 150: 150 x 100 stitches, at 14 per inch
    // 10.7 x 7.1 inches.
    CDesignSize photo(300, 200, TRUE, TRUE, FALSE);
    photo.Load(settings, FALSE);
    photo.SetPosition(150);
    photo.UpdateSizes();
    EXPECT_EQ(photo.GetStitchesWide(), 150);
    EXPECT_EQ(photo.GetStitchesHigh(), 100);
    EXPECT_DOUBLE_EQ(photo.GetSizeWide(), 10.7);
    EXPECT_DOUBLE_EQ(photo.GetSizeHigh(), 7.1);

    // Changing the count from 14 to 28 at position 100 moves it to 200.
    photo.SetPosition(100);
    photo.SetFabricCount("28");
    EXPECT_EQ(photo.GetPosition(), 200);
    EXPECT_DOUBLE_EQ(photo.GetSizeWide(), 7.1);

    // The last picture was 2 x 2 pixels at one a stitch (sw = sh = 2, all
    // above 1): a 4 x 3 picture then takes p = 4 / 2 = 2 pixels a stitch,
    // position trunc(4 / 2 + 0.5) = 2, not the stored scale's 1.
    CImageConverter small(FALSE);
    small.SetImportResol(1400);
    small.SetImportScale(1000);
    small.SetImportSize(2, 2);
    CDesignSize four(4, 3, TRUE, TRUE, FALSE);
    four.Load(small, FALSE);
    EXPECT_EQ(four.GetPosition(), 2);

    // Counts per 10 cm show 14 per inch as 55.12.
    CDesignSize metric(300, 200, TRUE, FALSE, FALSE);
    metric.Load(settings, FALSE);
    EXPECT_EQ(metric.GetFabricCount(), CString("55.12"));
}

TEST(DesignSizeTest, ACountOfZeroOrLessIsNeverDividedBy)
{
    CImageConverter settings(FALSE);
    CDesignSize size(300, 200, TRUE, TRUE, FALSE);
    size.Load(settings, FALSE);
    size.SetPosition(120);
    for (const char* count : {"0", "-3", "abc"}) {
        size.SetFabricCount(count);
        EXPECT_EQ(size.GetPosition(), 120) << count;
        EXPECT_DOUBLE_EQ(size.GetSizeWide(), 0.0) << count;
    }
    // A typed count again moves from where the position stands.
    size.SetFabricCount("14");
    EXPECT_EQ(size.GetPosition(), 120);
    const int resolution = settings.GetImportResol();
    size.SetFabricCount("0");
    size.Store(settings);
    EXPECT_EQ(settings.GetImportResol(), resolution);
}

// A stored count of 250 an inch stepped up: the dialog keeps it within
// 2 .. 200 (200), the page takes 251; 2 stepped down: 2 and 1.
TEST(DesignSizeTest, OnlyTheDialogKeepsASteppedCountWithinTwoAndTwoHundred)
{
    struct Case {
        int stored, step;
        BOOL page;
        const char* stepped;
    };
    const Case cases[] = {{25000, 1, FALSE, "200"}, {25000, 1, TRUE, "251"},
                          {200, -1, FALSE, "2"},    {200, -1, TRUE, "1"}};
    for (const Case& c : cases) {
        CImageConverter settings(FALSE);
        settings.SetImportResol(c.stored);
        CDesignSize size(300, 200, TRUE, TRUE, FALSE);
        size.Load(settings, c.page);
        size.StepFabricCount(c.step);
        EXPECT_EQ(size.GetFabricCount(), CString(c.stepped)) << c.stored << (c.page ? " page" : " dialog");
    }
}

} // namespace
