/*
 * Tests the map between chart names and the names printed for them, both in memory and in its
 * settings section. Pairs are set, looked up in either direction, saved and loaded again, and the
 * registry's short names are shown to follow the map. The last test stores counts that do not fit
 * the keys present.
 */
#include "threads/chart_name_map.h"
#include "threads_fixture.h"

#include "foundation/settings_file.h"

#include <gtest/gtest.h>

namespace {

using ChartNameMap = ThreadsTest;

CString Mapped(const char* chart)
{
    CString out;
    // The function returns a pointer, which is dereferenced into the result before the local
    // string goes away.
    return *GetMappedChartName(&out, chart);
}

CString Unmapped(const char* printed)
{
    CString out;
    return *GetUnmappedChartName(&out, printed);
}

TEST_F(ChartNameMap, PairsMapBothWays)
{
    SetChartNameMapping("DMC", "D");
    SetChartNameMapping("Anchor", "A");
    EXPECT_EQ(Mapped("Anchor"), CString("A"));
    EXPECT_EQ(Unmapped("A"), CString("Anchor"));
    // A name without a pair comes back as it was given. The match minds case, so dmc finds
    // nothing.
    EXPECT_EQ(Unmapped("Anchor"), CString("Anchor"));
    EXPECT_EQ(Mapped("dmc"), CString("dmc"));
    // The map is one flat list of chart name followed by printed name, so the second pair starts
    // at 2.
    EXPECT_EQ(FindChartNameMapEntry("Anchor"), 2);

    // The registry prints the mapped name and reads it back.
    CString name;
    EXPECT_EQ(*GetChartShortName(&name, "DMC"), CString("D"));
    EXPECT_EQ(*GetChartMenuNameFromShortName(&name, "D"), CString("DMC"));

    // Mapping a chart to itself removes its pair, and an empty printed name stores none.
    SetChartNameMapping("DMC", "DMC");
    EXPECT_EQ(FindChartNameMapEntry("DMC"), -1);
    EXPECT_EQ(*GetChartShortName(&name, "DMC"), CString("DMC"));
    SetChartNameMapping("Coats", "");
    EXPECT_EQ(FindChartNameMapEntry("Coats"), -1);
    SetChartNameMapping("Anchor", "B");
    EXPECT_EQ(Mapped("Anchor"), CString("B"));

    // The count is in texts, not pairs: one pair gives 2.
    EXPECT_EQ(SaveChartNameMap(), 2);
    EXPECT_EQ(GetSettingInt("ChartNameMap", "Count", 0), 2);
    EXPECT_EQ(GetSettingString("ChartNameMap", "Map0", ""), CString("Anchor"));
    EXPECT_EQ(GetSettingString("ChartNameMap", "Map1", ""), CString("B"));
}

TEST_F(ChartNameMap, UnmappingLooksOnlyAtTheMapInMemory)
{
    WriteSettingInt("ChartNameMap", "Count", 2);
    WriteSettingString("ChartNameMap", "Map0", "DMC");
    WriteSettingString("ChartNameMap", "Map1", "D");
    EXPECT_EQ(Unmapped("D"), CString("D"));
    // This lookup loads the map from the settings, which is why the same unmapping succeeds right
    // after it.
    EXPECT_EQ(Mapped("DMC"), CString("D"));
    EXPECT_EQ(Unmapped("D"), CString("DMC"));
}

TEST_F(ChartNameMap, DamagedCounts)
{
    const char* keys[] = {"Map0", "Map1", "Map2", "Map3", "Map4"};
    const char* values[] = {"DMC", "D", "Anchor", "A", "Coats"};
    for (int i = 0; i < 5; ++i)
        WriteSettingString("ChartNameMap", keys[i], values[i]);

    // Coats has no partner, so four of the five texts are kept.
    WriteSettingInt("ChartNameMap", "Count", 5);
    LoadChartNameMap();
    EXPECT_EQ(SaveChartNameMap(), 4);

    WriteSettingInt("ChartNameMap", "Count", -3);
    LoadChartNameMap();
    EXPECT_EQ(SaveChartNameMap(), 0);

    // A count far beyond the keys costs nothing.
    WriteSettingInt("ChartNameMap", "Count", 2000000000);
    WriteSettingString("ChartNameMap", "Map1", "");
    WriteSettingString("ChartNameMap", "Map2", "Anchor");
    WriteSettingString("ChartNameMap", "Map3", "A");
    LoadChartNameMap();
    EXPECT_EQ(Unmapped("A"), CString("Anchor"));
    // DMC has lost its printed name and Coats still has no partner, which leaves the Anchor pair
    // alone.
    EXPECT_EQ(SaveChartNameMap(), 2);
}

} // namespace
