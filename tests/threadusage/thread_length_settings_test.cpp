// Thread length settings: loading, unit checks, saving, and the quantity
// of thread one key-table row needs.
#include "key_table_fixture.h"

#include "foundation/program_settings.h"
#include "lines/line_segment.h"
#include "chart/chart.h"
#include "stitches/placed_stitch.h"
#include "stitches/stitch_definition.h"
#include "threadusage/colour_key_table.h"
#include "threadusage/knitted_yarn.h"
#include "threadusage/thread_length_settings.h"
#include "threadusage/thread_output_settings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// French knots of colour 1, one a cell along row 3.
void AddFrenchKnots(ThreadUsageDoc& doc, int count)
{
    for (int k = 0; k < count; ++k) {
        CLineSegment knot;
        knot.SetStartFixed(CIntPoint(256 * k + 128, 1000));
        knot.SetEndFixed(CIntPoint(256 * k + 128, 1000));
        knot.SetColour(1);
        doc.AddLine(knot);
    }
}

std::string Stored(const char* key)
{
    return GetSettingString("ShowSettings", key, "").GetString();
}

TEST_F(ThreadUsageTest, FreshMetricSettingsUseCentimetresAndTheDesignsStrands)
{
    SetMetric(1);
    {
        CThreadLengthSettings settings;
        EXPECT_EQ(settings.units, "Centimetres");
        EXPECT_DOUBLE_EQ(settings.unitsPerMetre, 0.01);
        EXPECT_EQ(settings.crossStitchStrands, 0);
        EXPECT_EQ(settings.partStitchStrands, 0);
        settings.crossStitchStrands = 2;
        settings.partStitchStrands = 1;
    }
    EXPECT_EQ(Stored("HasSetStrands"), "1");
    CThreadLengthSettings again;
    EXPECT_EQ(again.crossStitchStrands, 2);
    EXPECT_EQ(again.partStitchStrands, 1);
}

// A fresh settings file: every member as the constructor sets it, and
// without "Metric" the unit falls back to inches (0.0254 m each).
TEST_F(ThreadUsageTest, FreshSettingsHoldTheDefaults)
{
    SetMetric(0);
    const CThreadLengthSettings s;
    EXPECT_EQ(s.singleBackstitchStrands, 1);
    EXPECT_EQ(s.doubleBackstitchStrands, 2);
    EXPECT_EQ(s.wastagePercent, 20);
    EXPECT_EQ(s.frenchKnotLength, 1.0);
    EXPECT_EQ(s.threadLength, 1.0);
    EXPECT_EQ(s.units, "Inches");
    EXPECT_EQ(s.unitsPerMetre, 0.0254);
    EXPECT_EQ(s.pageNumber, 0);
    EXPECT_EQ(s.order, 0);
    EXPECT_EQ(s.showBlendsSeparately, 1);
    EXPECT_EQ(s.backstitchMultiplier, 2.0);
    EXPECT_EQ(s.startLength, 3.0);
    EXPECT_EQ(s.crossStitchMultiplier, 4.83);
    EXPECT_EQ(s.maximumGap, 5);
}

// The unit is taken as stored only with a name and a usable number of
// metres; below 0.00001 m it falls back as a missing unit does. Before
// the strand choices were saved, only the old defaults (2 and 1) mean
// "As Design"; other counts stay.
TEST_F(ThreadUsageTest, UnusableUnitsFallBackAndOnlyOldDefaultStrandsBecomeAsDesign)
{
    const struct {
        int metric;
        const char* units;
        const char* perMetre;
        const char* unitsRead;
        double perMetreRead;
    } cases[] = {
        {0, "Yards", "0.000009", "Inches", 0.0254},
        {1, "Metres", "0.000009", "Centimetres", 0.01},
        {0, "", "0.9144", "Inches", 0.0254},
        {0, "Yards", nullptr, "Inches", 0.0254},
        {0, "Feet", "0.00001", "Feet", 0.00001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.units) + " " + (c.perMetre ? c.perMetre : "absent"));
        ForgetSettings();
        SetMetric(c.metric);
        WriteSettingString("ShowSettings", "Units", c.units);
        if (c.perMetre)
            WriteSettingString("ShowSettings", "UnitsPerMetre", c.perMetre);
        WriteSettingInt("ShowSettings", "BlockStrands", 3);
        WriteSettingInt("ShowSettings", "PPStrands", 2);
        const CThreadLengthSettings settings;
        EXPECT_EQ(settings.units, c.unitsRead);
        EXPECT_EQ(settings.unitsPerMetre, c.perMetreRead);
        EXPECT_EQ(settings.crossStitchStrands, 3);
        EXPECT_EQ(settings.partStitchStrands, 2);
    }
}

struct UnitCase {
    int metric;
    const char* stored;
    const char* units;
    double perMetre;
};

TEST_F(ThreadUsageTest, UnitsOfTheOtherSystemFallBack)
{
    const UnitCase cases[] = {
        {0, "Centimetres", "Yards", 0.9144}, {1, "Feet", "Metres", 1.0},
        {0, "Lengths", "Lengths", 0.5},      {1, "Lengths", "Lengths", 0.5},
        {0, "Inches", "Inches", 0.5},
    };
    for (const UnitCase& c : cases) {
        SCOPED_TRACE(c.stored);
        GetSettingsCache().Clear();
        SetMetric(c.metric);
        WriteSettingString("ShowSettings", "Units", c.stored);
        WriteSettingString("ShowSettings", "UnitsPerMetre", "0.5");
        CThreadLengthSettings settings;
        EXPECT_EQ(settings.units, c.units);
        EXPECT_DOUBLE_EQ(settings.unitsPerMetre, c.perMetre);
    }
}

TEST_F(ThreadUsageTest, DoublesReadBackExactlyAndOldShortFormsStillRead)
{
    SetMetric(0);
    {
        CThreadLengthSettings settings;
        settings.units = "Inches";
        settings.unitsPerMetre = 0.0254;
        settings.crossStitchMultiplier = 4.83;
    }
    EXPECT_EQ(Stored("UnitsPerMetre"), "0.0254");
    EXPECT_EQ(Stored("XSMultiplier"), "4.83");
    {
        CThreadLengthSettings settings;
        EXPECT_EQ(settings.unitsPerMetre, 0.0254);
        settings.units = "Yards";
        settings.unitsPerMetre = 0.9144;
    }
    EXPECT_EQ(CThreadLengthSettings().unitsPerMetre, 0.9144);
    // A file written with three decimals.
    WriteSettingString("ShowSettings", "UnitsPerMetre", "0.914");
    WriteSettingString("ShowSettings", "StartLen", "2.500");
    CThreadLengthSettings old;
    EXPECT_EQ(old.unitsPerMetre, 0.914);
    EXPECT_EQ(old.startLength, 2.5);
}

// Every number setting under its key in "ShowSettings", as its text in the
// file, and read back into its own field.
struct NumberSettingCase {
    const char* key;
    const char* text;
    int CThreadLengthSettings::*whole;
    double CThreadLengthSettings::*fraction;
    double value;
};

TEST_F(ThreadUsageTest, EachNumberSettingIsStoredUnderItsKeyAndReadBack)
{
    using S = CThreadLengthSettings;
    const NumberSettingCase cases[] = {
        {"MaximumGap", "7", &S::maximumGap, nullptr, 7},
        {"SingleBackstitchStrands", "3", &S::singleBackstitchStrands, nullptr, 3},
        {"DoubleBackstitchStrands", "4", &S::doubleBackstitchStrands, nullptr, 4},
        {"BlockStrands", "5", &S::crossStitchStrands, nullptr, 5},
        {"PPStrands", "6", &S::partStitchStrands, nullptr, 6},
        {"WastagePercent", "11", &S::wastagePercent, nullptr, 11},
        {"FrenchKnotLength", "1.5", nullptr, &S::frenchKnotLength, 1.5},
        {"ThreadLength", "8.25", nullptr, &S::threadLength, 8.25},
        {"PageNumber", "2", &S::pageNumber, nullptr, 2},
        {"Order", "1", &S::order, nullptr, 1},
        {"ShowBlendsSeparately", "0", &S::showBlendsSeparately, nullptr, 0},
        {"BSMultiplier", "2.5", nullptr, &S::backstitchMultiplier, 2.5},
        {"StartLen", "3.5", nullptr, &S::startLength, 3.5},
        {"XSMultiplier", "4.75", nullptr, &S::crossStitchMultiplier, 4.75},
    };
    SetMetric(0);
    {
        CThreadLengthSettings settings;
        for (const NumberSettingCase& c : cases)
            if (c.whole)
                settings.*c.whole = (int)c.value;
            else
                settings.*c.fraction = c.value;
    }
    const CThreadLengthSettings again;
    for (const NumberSettingCase& c : cases) {
        EXPECT_EQ(Stored(c.key), c.text) << c.key;
        EXPECT_EQ(c.whole ? again.*c.whole : again.*c.fraction, c.value) << c.key;
    }
}

struct QuantityCase {
    const char* what;
    int designType;
    int starts;
    int knots;
    double quantity;
};

TEST_F(ThreadUsageTest, QuantityOfARow)
{
    const QuantityCase cases[] = {
        // 1.2 x 96.6 / 14 = 8.28 in = 0.210312 m, over 6 strands.
        {"stitches only", 1, 0, 0, 0.035052},
        // 18 more inches of starts: 26.28 in = 0.667512 m.
        {"with three starts", 1, 3, 0, 0.111252},
        // Four knots of 1 cm: 0.04 m more before the strands.
        {"with French knots", 1, 0, 4, (0.210312 + 0.04) / 6},
        {"knots of lace take nothing", 2048, 0, 4, 0.035052},
    };
    for (const QuantityCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Doc().SetDesignType(c.designType);
        for (int x = 0; x < 10; ++x)
            Cell(x, 0, CCell(1));
        AddFrenchKnots(Doc(), c.knots);
        CColourKeyTable table(&Doc(), 0);
        table.Build(TRUE, FALSE, FALSE);
        ASSERT_EQ(table.GetCrossStitchCount(1), 10);
        ASSERT_EQ(table.GetFrenchKnotCount(1), c.knots);
        CThreadLengthSettings settings;
        settings.crossStitchStrands = 2;
        settings.wastagePercent = 20;
        settings.crossStitchMultiplier = 4.83;
        settings.startLength = 3.0;
        settings.frenchKnotLength = 1.0;
        settings.unitsPerMetre = 1.0;
        int starts[256] = {};
        starts[1] = c.starts;
        EXPECT_NEAR(settings.GetThreadQuantity(&table, 1, 14.0, starts, 6), c.quantity, 1e-12);
        TearDown();
    }
}

// Each kind of stitch with its own strands and multiplier, on 14-count
// fabric with 50% wastage, in metres, over the chart's 6 strands. Single
// lines take 3 strands, thick lines 4, at 2.5 times their length; the
// colour's own strands are 5. Worked by hand, S in cell widths:
// - a thin line 3 cells long: 3 x 3 x 2.5 = 22.5;
// - a thick line 2 cells long: 2 x 4 x 2.5 = 20;
// - 10 crosses "As Design" (strands 0): 10 x 4.83 x 5 = 241.5;
// then L = 1.5 x S / 14 inches x 0.0254 / 6. French knots of a lace
// design (8192) add nothing, as those of a Torchon lace one do.
TEST_F(ThreadUsageTest, EachKindOfStitchTakesItsStrandsAndWastage)
{
    auto line = [](double x0, double x1, bool thick) {
        CLineSegment segment;
        segment.SetStartFixed(CIntPoint((int)(256 * x0), 640));
        segment.SetEndFixed(CIntPoint((int)(256 * x1), 640));
        segment.SetColour(1);
        segment.SetThick(thick);
        return segment;
    };
    const struct {
        const char* what;
        int designType;
        int crosses;
        int crossStrands;
        double thin;
        double thick;
        int knots;
        double stitched;
    } cases[] = {
        {"thin line", 1, 0, 2, 3.0, 0.0, 0, 22.5},
        {"thick line", 1, 0, 2, 0.0, 2.0, 0, 20.0},
        {"crosses as the design has them", 1, 10, 0, 0.0, 0.0, 0, 241.5},
        {"knots of lace take nothing", 8192, 10, 0, 0.0, 0.0, 3, 241.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Doc().SetDesignType(c.designType);
        Colour(1).SetStrands(5);
        for (int x = 0; x < c.crosses; ++x)
            Cell(x, 0, CCell(1));
        if (c.thin > 0)
            Doc().AddLine(line(1.0, 1.0 + c.thin, false));
        if (c.thick > 0)
            Doc().AddLine(line(5.0, 5.0 + c.thick, true));
        AddFrenchKnots(Doc(), c.knots);
        CColourKeyTable table(&Doc(), 0);
        table.Build(TRUE, FALSE, FALSE);
        ASSERT_EQ(table.GetFrenchKnotCount(1), c.knots);
        CThreadLengthSettings settings;
        settings.crossStitchStrands = c.crossStrands;
        settings.singleBackstitchStrands = 3;
        settings.doubleBackstitchStrands = 4;
        settings.backstitchMultiplier = 2.5;
        settings.crossStitchMultiplier = 4.83;
        settings.wastagePercent = 50;
        settings.unitsPerMetre = 1.0;
        EXPECT_NEAR(settings.GetThreadQuantity(&table, 1, 14.0, nullptr, 6), 1.5 * c.stitched / 14 * 0.0254 / 6,
                    1e-12);
        TearDown();
    }
}

} // namespace

TEST_F(ThreadUsageTest, PartStitchesTakeHalfTheThreadOfACross)
{
    // Three quarter stitches of colour 4, each a record of its own cell.
    for (int x = 0; x < 3; ++x) {
        CStitchCell record;
        *record.GetPart(0) = CCell(4);
        Doc().SetStitchCellAt(x, 2, record);
    }
    CColourKeyTable table(&Doc(), 0);
    table.Build(TRUE, FALSE, FALSE);
    ASSERT_EQ(table.GetPartStitchCount(4), 3);
    CThreadLengthSettings settings;
    settings.crossStitchStrands = 2;
    settings.partStitchStrands = 2;
    settings.wastagePercent = 20;
    settings.crossStitchMultiplier = 4.83;
    settings.unitsPerMetre = 1.0;
    // Worked by hand: a part stitch takes half a cross's thread, so
    // 3 x 4.83 x 2 strands / 2 = 14.49 cell widths; with 20% wastage on
    // 14-count fabric 1.2 x 14.49 / 14 = 1.242 in = 0.0315468 m, over the
    // chart's 6 strands 0.0052578 m.
    EXPECT_NEAR(settings.GetThreadQuantity(&table, 4, 14.0, nullptr, 6), 0.0052578, 1e-12);
}

// One placed specialty stitch whose definition is a single line two cells
// long, stitched with two strands, no wastage, on 14-count: the line is
// stitched down and back, 2 cells x 2 strands x 2 = 8 cell widths, that is
// 8 / 14 inch, 8 / 14 x 0.0254 m, over the chart's 6 strands.
TEST_F(ThreadUsageTest, ASpecialtyStitchsLineTakesTwiceItsLength)
{
    CChart stitchChart;
    stitchChart.AllocateGrid(2, 1);
    CLineSegment line;
    line.SetStartFixed(CIntPoint(0, 128));
    line.SetEndFixed(CIntPoint(512, 128));
    line.SetColour(1);
    stitchChart.AddLine(line);
    CStitchGeometry geometry;
    geometry.FromChart(stitchChart);
    CStitchDefinition definition(CString("bar"), geometry);
    Doc().AppendSpecialtyStitch(CPlacedStitch(0, 0, 1, &definition), FALSE);
    CColourKeyTable table(&Doc(), 0);
    table.Build(TRUE, FALSE, FALSE);
    ASSERT_DOUBLE_EQ(table.GetSpecialtySingleLength(1), 2.0);
    CThreadLengthSettings settings;
    settings.singleBackstitchStrands = 2;
    settings.wastagePercent = 0;
    settings.unitsPerMetre = 1.0;
    EXPECT_NEAR(settings.GetThreadQuantity(&table, 1, 14.0, nullptr, 6), 8.0 / 14 * 0.0254 / 6, 1e-12);
}

// Knitted yarn: 4.5 stitch widths a stitch, and embroidery lines along the
// chart twice their length in grid squares (worked, down and back): no
// stitches and 10 squares of line at 7.5 stitches an inch take 20 inches,
// 0.508 m; 30 stitches alone take 30 / 7.5 x 4.5 = 18 inches, 0.4572 m.
TEST(KnittedYarnTest, LinesTakeTwiceTheirLengthBesideTheStitches)
{
    EXPECT_NEAR(KnittedYarnMetres(0, 7.5, 10), 0.508, 1e-12);
    EXPECT_NEAR(KnittedYarnMetres(30, 7.5), 0.4572, 1e-12);
    EXPECT_NEAR(KnittedYarnMetres(30, 7.5, 10), 0.9652, 1e-12);
    EXPECT_EQ(KnittedYarnMetres(30, 0.0, 10), 0.0);
}

namespace {

// What the thread usage pages show: from a fresh file every one of the ten
// flags is set and the three texts are empty; counts outside 1 to 6 are
// never shown. Each flag is kept under its own key, and a text of two
// lines as its count under the key with "Lines" and a line under the key
// with each index, read back joined by CR LF.
TEST_F(ThreadUsageTest, OutputChoicesDefaultToShownAndKeepTheirKeys)
{
    const char* keys[] = {"count_1",           "count_2",      "count_3",
                          "count_4",           "count_5",      "count_6",
                          "show_design_title", "show_number_of_strands", "show_settings",
                          "skein_length"};
    auto forget = [&] {
        for (const char* key : keys)
            DeleteSetting("ShowOutputSettings", key);
        for (const char* key : {"text_below_settings", "text_below_thread_lengths", "text_below_title"}) {
            DeleteSetting("ShowOutputSettings", (std::string(key) + "Lines").c_str());
            for (const char* index : {"0", "1"})
                DeleteSetting("ShowOutputSettings", (std::string(key) + index).c_str());
        }
    };
    forget();
    {
        CThreadOutputSettings fresh;
        for (int n = 1; n <= 6; ++n)
            EXPECT_TRUE(fresh.IsCountShown(n)) << n;
        EXPECT_FALSE(fresh.IsCountShown(0));
        EXPECT_FALSE(fresh.IsCountShown(7));
        EXPECT_EQ(fresh.showDesignTitle, 1);
        EXPECT_EQ(fresh.showNumberOfStrands, 1);
        EXPECT_EQ(fresh.showSettings, 1);
        EXPECT_EQ(fresh.showSkeinLength, 1);
        EXPECT_EQ(fresh.textBelowTitle, "");
        EXPECT_EQ(fresh.textBelowSettings, "");
        EXPECT_EQ(fresh.textBelowThreadLengths, "");
        fresh.showCount[4] = 0;
        fresh.showSkeinLength = 0;
        fresh.textBelowSettings = "First\nSecond";
    }
    for (const char* key : keys)
        EXPECT_EQ(GetSettingInt("ShowOutputSettings", key, -1),
                  std::string(key) == "count_5" || std::string(key) == "skein_length" ? 0 : 1)
            << key;
    EXPECT_EQ(GetSettingInt("ShowOutputSettings", "text_below_settingsLines", 0), 2);
    EXPECT_EQ(GetSettingString("ShowOutputSettings", "text_below_settings0", ""), CString("First"));
    EXPECT_EQ(GetSettingString("ShowOutputSettings", "text_below_settings1", ""), CString("Second"));
    {
        const CThreadOutputSettings again;
        EXPECT_FALSE(again.IsCountShown(5));
        EXPECT_TRUE(again.IsCountShown(6));
        EXPECT_EQ(again.showSkeinLength, 0);
        EXPECT_EQ(again.textBelowSettings, "First\r\nSecond");
    }
    forget();
}

} // namespace
