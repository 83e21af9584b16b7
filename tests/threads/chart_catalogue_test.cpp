#include "threads/chart_catalogue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

std::string OrAbsent(const char* s)
{
    return s ? s : "<absent>";
}

struct ExpectedRow {
    int kind;
    int index;
    const char* maker;
    const char* menuName;
    const char* shortName;
    int isTapestry;
    const char* note;
    const char* threadType;
    const char* fileName;
    const char* unitName;
    const char* notice; // "<absent>" for a null field
    const char* credit;
    int strands;
    double length;
    const char* lengthText;
    double thickness;
};

const ExpectedRow kSamples[] = {
    {1, 0, "DMC", "DMC", "DMC", 0, "", "Stranded Cotton", "DMC.LST", "Skeins", "", "", 6, 8, "8m", 66},
    {1, 8, "DMC", "DMC Tapestry", "DMC Tap", 1, "", "Tapestry", "DMCTAP.LST", "Skeins",
     "Columns 25-30 are antique colours, Columns 31 and 32 are new colours", "", 1, 8, "8m", 13},
    {1, 10, "DMC", "DMC Metallic Stranded", "DMC Met", 0, "Iridescent White is in lengths of 6m",
     "Metallic Stranded", "DMCMETST.LST", "Skeins", "<absent>", "", 6, 8, "8m", 74},
    {1, 20, "Anchor", "Anchor Pearl Cotton No 5 5g", "Anc PC 5", 0, "", "Pearl Cotton No 5", "ANCPC5S.LST",
     "Balls", "<absent>", "", 1, 4.4, "5g", 32},
    {1, 39, "Kreinik", "Kreinik Blending Filament", "Kreinik BF", 0, "", "Metallic", "KREIN.LST", "Reel",
     "<absent>", "<absent>", 1, 50, "50m", 74},
    {1, 42, "Coats", "Coats cones", "Coats cones", 0, "", "Stranded Cotton", "COATSCN.LST", "Cones", "<absent>",
     "", 6, 1830, "2000yd", 66},
    {1, 43, "Au Ver A Soie", "Soie D'Alger", "Soie D'Alger", 0, "", "Stranded Cotton", "SOIEDALG.LST", "Skein",
     "<absent>", "<absent>", 7, 8, "8m", 50},
    {1, 49, "Other", "Goodwear", "Goodwear", 0, "Column 8 has no colours. Columns 9-10", "Stranded Cotton",
     "GOODWEAR.LST", "Skeins", "<absent>", "", 6, 8, "8m", 0},
    {1, 70, "Other", "Deutsches Baumwollgarn", "V+H Garn", 0, "", "Stranded Cotton", "VHGARN.LST", "Skein",
     "<absent>", "<absent>", 1, 20, "20m", 50},
    {3, 38, "Madeira", "Madeira Metallic", "Mad Met", 0, "", "Metallic", "MADMET.LST", "Spirals", "<absent>", "",
     1, 5, "5m", 74},
    {3, 43, "Appletons", "Appletons Old English Crewel Wool", "App Crewel", 1, "", "Crewel Wool", "APPLETON.LST",
     "Hanks", "<absent>", "", 2, 190, "190m", 60},
    {3, 62, "Other", "Au Ver A Soie - Soie D'Alger", "Soie D'Alger", 0, "", "Stranded Cotton", "SOIEDALG.LST",
     "Skein", "<absent>", "<absent>", 7, 8, "8m", 50},
    {3, 87, "Madeira", "Madeira Metallic", "Mad Met", 0, "", "Metallic", "MADMETAL.LST", "Spools", "<absent>", "",
     1, 10, "", 0},
    {3, 109, "Other", "Marathon V2", "Marathon V2", 0, "", "Rayon", "MTC.LST", "Spools", "<absent>", "", 1, 10, "", 0},
    {3, 110, "Other", "Crownminster Princess", "Princess", 0, "", "Rayon", "CROWN.LST", "Spools", "<absent>", "",
     1, 10, "", 0},
    {2, 0, "Phildar", "Phildar Altitudes", "Phildar Altitudes", 0, "", "Wool", "ALTITUDE.LST", "Balls", "", "", 1,
     35, "35m", 1},
    {2, 5, "Phildar", "Phildar Oxyg\xE8ne", "Phildar Oxyg\xE8ne", 0, "", "Wool", "OXYGENE.LST", "Balls", "", "", 1,
     136, "136m", 1},
    {2, 48, "Sirdar", "Wash'n'Wear Double Crepe DK", "Wash'n'Wear Double Crepe DK", 0, "", "Wool", "kswandw1.lst",
     "Balls", "", "", 1, 1, "xxxm", 1},
    {2, 118, "Wendy British Courtelle", "Wendy British Courtelle (Type 10) 3Ply",
     "Wendy British Courtelle (Type 10) 3PlyFashion", 0, "", "Wool", "kwwbc3pl.lst", "Balls", "", "", 1, 602,
     "602m", 1},
    {2, 127, "Twilleys", "Twilleys Twenty", "Twilleys Twenty", 0, "", "Wool", "kwtw20.lst", "Balls", "", "", 1,
     999.9, "xx.xm", 1},
    {2, 144, "Twilleys", "Twilleys Multi Goldfingering 25g Balls", "Twilleys Multi Goldfingering 25g Balls", 0, "",
     "Wool", "kwtwmgob.lst", "Balls", "", "", 1, 999.9, "xxmm", 1},
    {2, 157, "Sunbeam", "Sunbeam Paris Mohair Sparkle", "Sunbeam Paris Mohair Sparkle", 0, "", "Wool",
     "kwsunpms.lst", "Balls", "", "", 1, 100, "100m", 1},
    {4, 6, "Mill Hill", "Mill Hill Petite Glass Bead", "MH Petite", 0, "", "Petite Beads", "MHPET.LST", "Beads",
     "<absent>", "<absent>", 1, 0.0012, "1.2mm", 0.0012},
    {4, 16, "DMC", "DMC Frosted Mist & Crayon Bead", "DMC Frosted", 0, "", "Frosted Mist & Crayon  Beads",
     "DMCBFRO.LST", "Beads", "<absent>", "<absent>", 1, 0.002, "2mm", 0.002},
    {5, 0, "Readicut", "Readicut", "Readicut", 0, "", "Wool", "READICUT.LST", "Balls", "<absent>", "<absent>", 1,
     200, "200", 0},
    {6, 4, "Fabric Flair", "Fabric Flair Evenweave", "Fabric Flair Evenweave", 0, "", "Fabric Flair Evenweave",
     "FFLAIRE.LST", "Fabric", "<absent>", "<absent>", 1, 0.002, "2mm", 50},
};

TEST(ChartCatalogue, TablesHaveTheirRowCounts)
{
    EXPECT_EQ(GetCatalogueRowCount(kThreadCharts), 71);
    EXPECT_EQ(GetCatalogueRowCount(kKnittingCharts), 158);
    EXPECT_EQ(GetCatalogueRowCount(kMachineCharts), 111);
    EXPECT_EQ(GetCatalogueRowCount(kBeadCharts), 17);
    EXPECT_EQ(GetCatalogueRowCount(kRugCharts), 1);
    EXPECT_EQ(GetCatalogueRowCount(kFabricCharts), 5);
    EXPECT_EQ(GetCatalogueRowCount(0), 0);
    EXPECT_EQ(GetCatalogueRowCount(7), 0);
    EXPECT_EQ(GetCatalogueRow(kBeadCharts, 17), nullptr);
    EXPECT_EQ(GetCatalogueRow(kBeadCharts, -1), nullptr);
}

TEST(ChartCatalogue, SampleRowsHoldEveryField)
{
    for (const ExpectedRow& e : kSamples) {
        SCOPED_TRACE(std::to_string(e.kind) + "/" + std::to_string(e.index));
        const ChartRecord* r = GetCatalogueRow(e.kind, e.index);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(OrAbsent(r->Maker), e.maker);
        EXPECT_EQ(OrAbsent(r->MenuName), e.menuName);
        EXPECT_EQ(OrAbsent(r->ShortName), e.shortName);
        EXPECT_EQ(r->IsTapestry, e.isTapestry);
        EXPECT_EQ(OrAbsent(r->Note), e.note);
        EXPECT_EQ(OrAbsent(r->ThreadType), e.threadType);
        EXPECT_EQ(OrAbsent(r->FileName), e.fileName);
        EXPECT_EQ(OrAbsent(r->UnitName), e.unitName);
        EXPECT_EQ(OrAbsent(r->Notice), e.notice);
        EXPECT_EQ(OrAbsent(r->Credit), e.credit);
        EXPECT_EQ(r->Strands, e.strands);
        EXPECT_DOUBLE_EQ(r->Length, e.length);
        EXPECT_EQ(OrAbsent(r->LengthText), e.lengthText);
        EXPECT_DOUBLE_EQ(r->Thickness, e.thickness);
    }
}

TEST(ChartCatalogue, MachineTableReordersTheThreadRows)
{
    auto same = [](const ChartRecord* a, const ChartRecord* b) {
        return std::strcmp(a->MenuName, b->MenuName) == 0 && std::strcmp(a->FileName, b->FileName) == 0 &&
               a->Length == b->Length;
    };
    for (int i = 0; i <= 42; ++i)
        EXPECT_TRUE(same(GetCatalogueRow(kMachineCharts, i), GetCatalogueRow(kThreadCharts, i))) << i;
    for (int i = 43; i <= 61; ++i)
        EXPECT_TRUE(same(GetCatalogueRow(kMachineCharts, i), GetCatalogueRow(kThreadCharts, i + 1))) << i;
    for (int i = 63; i <= 70; ++i)
        EXPECT_TRUE(same(GetCatalogueRow(kMachineCharts, i), GetCatalogueRow(kThreadCharts, i))) << i;
    EXPECT_STREQ(GetCatalogueRow(kMachineCharts, 71)->MenuName, "RA Polyester");
}

TEST(ChartCatalogue, MenuNamesAreUniqueWithinATableExceptOneMachineThread)
{
    for (int kind = kThreadCharts; kind <= kFabricCharts; ++kind) {
        int count = GetCatalogueRowCount(kind);
        for (int i = 0; i < count; ++i)
            for (int j = i + 1; j < count; ++j) {
                const char* a = GetCatalogueRow(kind, i)->MenuName;
                const char* b = GetCatalogueRow(kind, j)->MenuName;
                if (kind == kMachineCharts && i == 38 && j == 87)
                    EXPECT_STREQ(a, b);
                else
                    EXPECT_STRNE(a, b) << kind << ": " << i << " " << j;
            }
    }
}

} // namespace
