/*
 * Pins the chart catalogue to expected values written out by hand, so a row that is changed, moved
 * or dropped shows up as a failed test. The tests reach the data through two calls:
 * GetCatalogueRowCount gives the size of a table, and GetCatalogueRow gives a pointer to one
 * ChartRecord, or null for an index outside the table. Some tests check the shape of the tables
 * (counts, shared order, unique menu names). The others compare records with literal tables whose
 * position in the array stands for the catalogue index, so adding or moving a catalogue row means
 * editing counts, loop limits and index-based exceptions together. The tests only read the
 * catalogue and share no changing state, so their order does not matter.
 */
#include "threads/chart_catalogue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

namespace {

// Turns a null field into visible text before a std::string is built, since building one from a
// null pointer is undefined behaviour. It also keeps null and "" apart: a null Notice becomes
// "<absent>", while an empty one stays empty and fails against a sample that expects "<absent>".
std::string OrAbsent(const char* s)
{
    return s ? s : "<absent>";
}

// One expected catalogue row for the sample test: kind and index say where to look, and the
// remaining members are compared with the record found there. Rows are filled by position, and
// most members are plain strings, so two swapped values still compile and show up only as failed
// comparisons. The maker comes before the menu name here, unlike in the larger tables further
// down.
struct ExpectedRow {
    // Table selector passed to GetCatalogueRow. The sample rows use 1 for threads, 2 for knitting
    // wools, 3 for machine threads, 4 for beads, 5 for rugs and 6 for fabrics.
    int kind;
    // Zero-based position within the table of that kind, so the same number means different rows
    // in different tables: index 43 is Soie D'Alger in kind 1 and Appletons crewel wool in kind 3.
    int index;
    const char* maker;
    const char* menuName;
    const char* shortName;
    int isTapestry;
    // A remark on the row, separate from notice below. The samples expect "" where there is no
    // remark, not null.
    const char* note;
    const char* threadType;
    const char* fileName;
    const char* unitName;
    const char* notice; // "<absent>" for a null field
    // Follows the same rule as notice: "<absent>" expects null and "" expects an empty string.
    // Both cases occur in the samples, so the two must not be merged when a row is added.
    const char* credit;
    int strands;
    // A number whose printed form is lengthText, though the two need not show the same unit. "8m"
    // goes with 8, "2000yd" with 1830 (2000 yards is 1828.8 metres), "1.2mm" with 0.0012, and "5g"
    // with 4.4, where the text gives a weight instead of a length.
    double length;
    const char* lengthText;
    // The scale depends on the table: bead samples hold a size in metres such as 0.0012, while
    // thread samples hold values such as 13, 50 or 74, and wool samples hold 1. Values from
    // different tables cannot be compared with each other.
    double thickness;
};

// Samples that reach the special cases: null against empty notices and credits, tapestry flags,
// placeholder lengths, a name with a non-ASCII byte, and a short name that differs from its menu
// name. They include the last row of each table (1/70, 2/157, 3/110, 4/16, 5/0 and 6/4), where a
// row added or lost earlier in the table would be noticed.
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

// Fixes the size of each table and the answers at the edges. The loops of the later tests use the
// same numbers as literals, so a change here has to be carried over to them.
TEST(ChartCatalogue, TablesHaveTheirRowCounts)
{
    EXPECT_EQ(GetCatalogueRowCount(kThreadCharts), 71);
    EXPECT_EQ(GetCatalogueRowCount(kKnittingCharts), 158);
    // 71 rows that correspond to the thread table, at indexes 0 to 70, plus 40 machine-embroidery
    // rows at 71 to 110, give 111.
    EXPECT_EQ(GetCatalogueRowCount(kMachineCharts), 111);
    EXPECT_EQ(GetCatalogueRowCount(kBeadCharts), 17);
    // The single rug row has no table test of its own; its fields are compared through sample 5/0.
    EXPECT_EQ(GetCatalogueRowCount(kRugCharts), 1);
    EXPECT_EQ(GetCatalogueRowCount(kFabricCharts), 5);
    // Kinds just below and just above the range in use report an empty table, so a loop bounded by
    // the count does nothing for an unknown kind.
    EXPECT_EQ(GetCatalogueRowCount(0), 0);
    EXPECT_EQ(GetCatalogueRowCount(7), 0);
    // The bead table has 17 rows, so 16 is the last index and 17 is the first one past the end.
    // Both this and a negative index must give null, which lets a caller detect a bad index
    // without asking for the count first.
    EXPECT_EQ(GetCatalogueRow(kBeadCharts, 17), nullptr);
    EXPECT_EQ(GetCatalogueRow(kBeadCharts, -1), nullptr);
}

// Checks the sampled rows in full, including Note, Notice and Credit, which the larger table tests
// check only in part or leave out.
TEST(ChartCatalogue, SampleRowsHoldEveryField)
{
    for (const ExpectedRow& e : kSamples) {
        // Adds the row's address to each failure message inside the loop, for example "3/38",
        // because the comparisons below look the same for all samples.
        SCOPED_TRACE(std::to_string(e.kind) + "/" + std::to_string(e.index));
        const ChartRecord* r = GetCatalogueRow(e.kind, e.index);
        // Must come before the first field access. ASSERT_NE returns from the test function when
        // it fails, so a missing row ends the whole loop instead of dereferencing null, whereas
        // the EXPECT lines below let the remaining fields and rows still be checked.
        ASSERT_NE(r, nullptr);
        // Passing the field through OrAbsent makes the left side a std::string, so EXPECT_EQ
        // compares text. With two const char* operands it would compare addresses.
        EXPECT_EQ(OrAbsent(r->Maker), e.maker);
        EXPECT_EQ(OrAbsent(r->MenuName), e.menuName);
        EXPECT_EQ(OrAbsent(r->ShortName), e.shortName);
        EXPECT_EQ(r->IsTapestry, e.isTapestry);
        EXPECT_EQ(OrAbsent(r->Note), e.note);
        EXPECT_EQ(OrAbsent(r->ThreadType), e.threadType);
        EXPECT_EQ(OrAbsent(r->FileName), e.fileName);
        EXPECT_EQ(OrAbsent(r->UnitName), e.unitName);
        // Sample 1/0 expects an empty Notice and 1/10 a null one, so replacing null by "" in the
        // catalogue, or the reverse, fails here.
        EXPECT_EQ(OrAbsent(r->Notice), e.notice);
        EXPECT_EQ(OrAbsent(r->Credit), e.credit);
        EXPECT_EQ(r->Strands, e.strands);
        // Values such as 4.4 and 0.0012 have no exact binary form, so the comparison allows a
        // difference of a few units in the last place. That is far tighter than float precision: a
        // length rounded to float on its way here would fail for 4.4.
        EXPECT_DOUBLE_EQ(r->Length, e.length);
        EXPECT_EQ(OrAbsent(r->LengthText), e.lengthText);
        EXPECT_DOUBLE_EQ(r->Thickness, e.thickness);
    }
}

// Describes how the first 71 machine rows map to thread rows. Thread row 43 is taken out of its
// place, the 19 rows after it move up by one, and the gap this leaves at machine row 62 holds the
// moved row. From 63 on the two tables line up again.
TEST(ChartCatalogue, MachineTableReordersTheThreadRows)
{
    // Treats two rows as the same thread when menu name, file name and length agree; the other
    // fields are not compared. Both pointers are dereferenced at once, so the indexes passed in
    // must lie inside their tables. The lengths are compared exactly, which suits two stored
    // values that should be identical.
    auto same = [](const ChartRecord* a, const ChartRecord* b) {
        return std::strcmp(a->MenuName, b->MenuName) == 0 && std::strcmp(a->FileName, b->FileName) == 0 &&
               a->Length == b->Length;
    };
    // Rows 0 to 42, up to and including "Coats cones", keep their index. The index streamed after
    // the check names the row in a failure message.
    for (int i = 0; i <= 42; ++i)
        EXPECT_TRUE(same(GetCatalogueRow(kMachineCharts, i), GetCatalogueRow(kThreadCharts, i))) << i;
    // The shifted stretch: machine row 43 is thread row 44 (the Appletons crewel wool), and
    // machine row 61 is thread row 62 ("Kreinik Silk Bella"). Without the + 1 each pair would
    // compare two neighbouring threads.
    for (int i = 43; i <= 61; ++i)
        EXPECT_TRUE(same(GetCatalogueRow(kMachineCharts, i), GetCatalogueRow(kThreadCharts, i + 1))) << i;
    // Starts at 63 because machine row 62 does not match thread row 62. It is the moved Soie
    // D'Alger row under another name, which the machine-embroidery test checks separately.
    for (int i = 63; i <= 70; ++i)
        EXPECT_TRUE(same(GetCatalogueRow(kMachineCharts, i), GetCatalogueRow(kThreadCharts, i))) << i;
    // The first row with no thread counterpart, which marks the border between the shared part and
    // the machine-embroidery part.
    EXPECT_STREQ(GetCatalogueRow(kMachineCharts, 71)->MenuName, "RA Polyester");
}

// Compares each pair of rows within a table once. Only menu names have to differ: short names may
// repeat, as "DMC Met" does in thread rows 9 and 10, and so may file names, as "APPLETON.LST" does
// in rows 44 and 45.
TEST(ChartCatalogue, MenuNamesAreUniqueWithinATableExceptOneMachineThread)
{
    // Walks the kinds as plain integers, so the kind constants have to be consecutive, with the
    // thread table first and the fabric table last.
    for (int kind = kThreadCharts; kind <= kFabricCharts; ++kind) {
        int count = GetCatalogueRowCount(kind);
        for (int i = 0; i < count; ++i)
            for (int j = i + 1; j < count; ++j) {
                // No null check is needed before the access, as i and j both stay below the
                // table's own count.
                const char* a = GetCatalogueRow(kind, i)->MenuName;
                const char* b = GetCatalogueRow(kind, j)->MenuName;
                // Machine row 38 is the "Madeira Metallic" sold in spirals (MADMET.LST), and row
                // 87 is the one sold on spools (MADMETAL.LST). The pair is required to be equal,
                // not just skipped, so renaming either one fails too and the exception cannot
                // outlive its reason. In the machine table this menu name alone therefore does not
                // pick out one row.
                if (kind == kMachineCharts && i == 38 && j == 87)
                    EXPECT_STREQ(a, b);
                else
                    EXPECT_STRNE(a, b) << kind << ": " << i << " " << j;
            }
    }
}

// Every row of the catalogue's tables, field by field, listed by hand from
// the catalogue's published tables (notes, notices and credits apart).
TEST(ChartCatalogue, EveryThreadRow)
{
    // The array index is the thread row number, so the order of the initialisers is part of what
    // is tested. The fixed size makes a surplus row a compile error, while a missing one leaves
    // null strings at the end that fail against the catalogue. Columns start with the menu name,
    // then short name and maker, which is a different order from ExpectedRow.
    const struct {
        const char *menu, *shortName, *maker, *type, *file, *unit;
        int strands;
        // Metres, even where the printed text is in yards: "9yd" goes with 8.23 and "36yd" with
        // 32.92. The rounding is not uniform, since 8 yards are 7.3152 metres and the rows hold
        // 7.31, while 40 yards are 36.576 and the row holds 36.58. Expected values therefore have
        // to be copied as stored, not recalculated from the text.
        double length;
        // The printed amount with its unit, which may be metres, yards or grams. For the balls
        // marked "5g" and "50g" the length cannot be read from this text, so both columns are
        // needed.
        const char* lengthText;
        // In the DMC Pearl Cotton rows this rises with the thread number: No 3 has 23, No 5 has
        // 32, No 8 has 50 and No 12 has 60. Goodwear and Danish Flower Thread hold 0.
        double thickness;
        // Does not follow from the names. The Appletons crewel wool and the Persian yarns carry 1,
        // while "Kreinik #12 Braid Tapestry" carries 0.
        int tapestry;
    } rows[71] = {
        {"DMC", "DMC", "DMC", "Stranded Cotton", "DMC.LST", "Skeins", 6, 8, "8m", 66, 0},
        {"DMC Pearl Cotton No 3", "DMC PC 3", "DMC", "Pearl Cotton No 3", "DMCPC3.LST", "Skeins", 1, 15, "15m", 23, 0},
        {"DMC Pearl Cotton No 5 skeins", "DMC PC 5", "DMC", "Pearl Cotton No 5", "DMCPC5S.LST", "Skeins", 1, 25,
         "25m", 32, 0},
        {"DMC Pearl Cotton No 5 balls", "DMC PC 5", "DMC", "Pearl Cotton No 5", "DMCPC5B.LST", "Balls", 1, 45, "45m",
         32, 0},
        {"DMC Pearl Cotton No 8", "DMC PC 8", "DMC", "Pearl Cotton No 8", "DMCPC8.LST", "Balls", 1, 80, "80m", 50, 0},
        {"DMC Pearl Cotton No 12", "DMC PC 12", "DMC", "Pearl Cotton No 12", "DMCPC12.LST", "Balls", 1, 120, "120m",
         60, 0},
        {"DMC Retors mat", "DMC Ret Mat", "DMC", "Retors mat", "DMCRM.LST", "Skeins", 1, 10, "10m", 26, 0},
        {"DMC Flower Thread", "DMC Flower", "DMC", "Flower Thread", "DMCFT.LST", "Skeins", 1, 20, "20m", 56, 0},
        {"DMC Tapestry", "DMC Tap", "DMC", "Tapestry", "DMCTAP.LST", "Skeins", 1, 8, "8m", 13, 1},
        {"DMC Metallic", "DMC Met", "DMC", "Metallic", "DMCMET.LST", "Skeins", 6, 40, "40m", 74, 0},
        {"DMC Metallic Stranded", "DMC Met", "DMC", "Metallic Stranded", "DMCMETST.LST", "Skeins", 6, 8, "8m", 74, 0},
        {"DMC Broder Medicis", "DMC Brod Med", "DMC", "Broder Medicis", "DMCBM.LST", "Skeins", 1, 25, "25m", 40, 0},
        {"DMC Rayon Floss", "DMC Rayon Floss", "DMC", "Rayon Floss", "DMCRAYFL.LST", "Skeins", 6, 8, "8m", 66, 0},
        {"DMC Light Effects", "DMC Light Effects", "DMC", "Light Effects", "DMCLIGHT.LST", "Skeins", 6, 40, "40m", 74,
         0},
        {"DMC Linen Thread", "DMC Linen Thread", "DMC", "Linen Thread", "DMCLINEN.LST", "Skeins", 6, 8, "8m", 66, 0},
        {"Anchor", "Anchor", "Anchor", "Stranded Cotton", "ANCHOR.LST", "Skeins", 6, 8, "8m", 66, 0},
        {"Anchor Marlitt", "Anc Marlitt", "Anchor", "Marlitt", "ANCMAR.LST", "Skeins", 1, 10, "10m", 33, 0},
        {"Anchor Nordin", "Anc Nordin", "Anchor", "Nordin", "ANCNOR.LST", "Skeins", 1, 20, "20m", 51, 0},
        {"Anchor Pearl Cotton No 3 5g", "Anc PC 3", "Anchor", "Pearl Cotton No 3", "ANCPC3S.LST", "Balls", 1, 3, "5g",
         32, 0},
        {"Anchor Pearl Cotton No 3 50g", "Anc PC 3", "Anchor", "Pearl Cotton No 3", "ANCPC3L.LST", "Balls", 1, 30,
         "50g", 32, 0},
        {"Anchor Pearl Cotton No 5 5g", "Anc PC 5", "Anchor", "Pearl Cotton No 5", "ANCPC5S.LST", "Balls", 1, 4.4,
         "5g", 32, 0},
        {"Anchor Pearl Cotton No 5 50g", "Anc PC 5", "Anchor", "Pearl Cotton No 5", "ANCPC5L.LST", "Balls", 1, 44,
         "50g", 32, 0},
        {"Anchor Pearl Cotton No 8 5g", "Anc PC 8", "Anchor", "Pearl Cotton No 8", "ANCPC8S.LST", "Balls", 1, 16,
         "5g", 32, 0},
        {"Anchor Pearl Cotton No 8 50g", "Anc PC 8", "Anchor", "Pearl Cotton No 8", "ANCPC8L.LST", "Balls", 1, 32,
         "50g", 50, 0},
        {"Anchor Pearl Cotton No 12", "Anc PC 12", "Anchor", "Pearl Cotton No 12", "ANCPC12.LST", "Skeins", 1, 60,
         "60m", 60, 0},
        {"Anchor Coton a Broder No 8", "Anc CB 8", "Anchor", "Coton a Broder No 8", "ANCCB8.LST", "Skeins", 1, 20,
         "20m", 27, 0},
        {"Anchor Coton a Broder No 12", "Anc CB 12", "Anchor", "Coton a Broder No 12", "ANCCB12.LST", "Skeins", 1, 30,
         "30m", 35, 0},
        {"Anchor Coton a Broder No 16", "Anc CB 16", "Anchor", "Coton a Broder No 16", "ANCCB16.LST", "Skeins", 1, 30,
         "30m", 44, 0},
        {"Anchor Coton a Broder No 20", "Anc CB 20", "Anchor", "Coton a Broder No 20", "ANCCB20.LST", "Skeins", 1, 30,
         "30m", 49, 0},
        {"Anchor Coton a Broder No 25", "Anc CB 25", "Anchor", "Coton a Broder No 25", "ANCCB25.LST", "Skeins", 1, 30,
         "30m", 58, 0},
        {"Anchor Coton a Broder No 30", "Anc CB 30", "Anchor", "Coton a Broder No 30", "ANCCB30.LST", "Skeins", 1, 30,
         "30m", 61, 0},
        {"Anchor Coton a Broder No 35/40", "Anc CB 35", "Anchor", "Coton a Broder No 35/40", "ANCCB35.LST", "Skeins",
         1, 30, "30m", 64, 0},
        {"Anchor Soft Cotton", "Anc Soft Cot", "Anchor", "Soft Cotton", "ANCSOFT.LST", "Skeins", 1, 10, "10m", 30, 0},
        {"Anchor Metallic", "Anc Met", "Anchor", "Stranded Cotton", "ANCMETAL.LST", "Skeins", 6, 8, "8m", 66, 0},
        {"Anchor Tapisserie Wool", "Anc Tap", "Anchor", "Tapestry Wool", "ANCTAP.LST", "Skeins", 4, 10, "10m", 26, 1},
        {"Madeira", "Madeira", "Madeira", "Stranded Cotton", "MADEIRA.LST", "Spirals", 6, 10, "10m", 66, 0},
        {"Madeira Pure Silk", "Mad Silk", "Madeira", "Pure Silk", "MADSIL.LST", "Spirals", 4, 5, "5m", 80, 0},
        {"Madeira 'Decora' 100% Viscose", "Mad Decora", "Madeira", "Decora", "MADDEC.LST", "Spirals", 4, 5, "5m", 74,
         0},
        {"Madeira Metallic", "Mad Met", "Madeira", "Metallic", "MADMET.LST", "Spirals", 1, 5, "5m", 74, 0},
        {"Kreinik Blending Filament", "Kreinik BF", "Kreinik", "Metallic", "KREIN.LST", "Reel", 1, 50, "50m", 74, 0},
        {"Kreinik Soie D'Alger", "Kreinik Soie D'Alger", "Kreinik", "Stranded Silk", "KREINSDA.LST", "Skein", 7, 8,
         "8m", 80, 0},
        {"Coats", "Coats", "Coats", "Stranded Cotton", "COATSSK.LST", "Skeins", 6, 8.23, "9yd", 66, 0},
        {"Coats cones", "Coats cones", "Coats", "Stranded Cotton", "COATSCN.LST", "Cones", 6, 1830, "2000yd", 66, 0},
        {"Soie D'Alger", "Soie D'Alger", "Au Ver A Soie", "Stranded Cotton", "SOIEDALG.LST", "Skein", 7, 8, "8m", 50,
         0},
        {"Appletons Old English Crewel Wool", "App Crewel", "Appletons", "Crewel Wool", "APPLETON.LST", "Hanks", 2,
         190, "190m", 60, 1},
        {"Appletons Old English Tapestry Wool", "App Tap", "Appletons", "Tapestry Wool", "APPLETON.LST", "Hanks", 4,
         56, "56m", 26, 1},
        {"Paternayan Persian Yarn", "Paternayan", "Other", "Persian Yarn", "PATERYAN.LST", "Skeins", 3, 7.31, "8yd",
         24, 1},
        {"Elsa Williams", "Elsa Williams", "Other", "Persian Yarn", "EWILLIAM.LST", "Skeins", 1, 36.58, "40yd", 13, 1},
        {"Paterna Persian Yarn", "Paterna", "Other", "Persian Yarn", "PATERNA.LST", "Skeins", 3, 7.31, "8yd", 24, 1},
        {"Goodwear", "Goodwear", "Other", "Stranded Cotton", "GOODWEAR.LST", "Skeins", 6, 8, "8m", 0, 0},
        {"Danish Flower Thread", "Danish Flower Thread", "Other", "Stranded Cotton", "DFT.LST", "Skeins", 1, 20,
         "20m", 0, 0},
        {"Kreinik #4 Braid Very Fine", "Kreinik VF 4", "Kreinik", "Stranded Cotton", "KREIN4.LST", "Reel", 1, 11,
         "11m", 50, 0},
        {"Kreinik #8 Braid Fine", "Kreinik FN 8", "Kreinik", "Stranded Cotton", "KREIN8.LST", "Reel", 1, 10, "10m",
         50, 0},
        {"Kreinik #12 Braid Tapestry", "Kreinik TP 12", "Kreinik", "Stranded Cotton", "KREIN12.LST", "Reel", 1, 10,
         "10m", 50, 0},
        {"Kreinik #16 Braid Medium", "Kreinik MD 16", "Kreinik", "Stranded Cotton", "KREIN16.LST", "Reel", 1, 10,
         "10m", 50, 0},
        {"Kreinik #32 Braid Heavy", "Kreinik HY 32", "Kreinik", "Stranded Cotton", "KREIN32.LST", "Reel", 1, 5, "5m",
         50, 0},
        {"Kreinik 1/8 Ribbon", "Kreinik R 1/8", "Kreinik", "Stranded Cotton", "KREIN1_8.LST", "Reel", 1, 5, "5m", 50,
         0},
        {"Kreinik 1/16 Ribbon", "Kreinik R 1/16", "Kreinik", "Stranded Cotton", "KREIN116.LST", "Reel", 1, 5, "5m",
         50, 0},
        {"Kreinik Ombree", "Kreinik Ombree", "Kreinik", "Stranded Cotton", "KREINOMB.LST", "Reel", 1, 15, "15m", 50, 0},
        {"Kreinik Cord", "Kreinik Cord", "Kreinik", "Stranded Cotton", "KREINCRD.LST", "Reel", 1, 50, "50m", 50, 0},
        {"Kreinik Silk Serica", "Kreinik Serica", "Kreinik", "Stranded Cotton", "KREINSER.LST", "Reel", 3, 10, "10m",
         50, 0},
        {"Kreinik Silk Mori", "Kreinik Mori", "Kreinik", "Stranded Cotton", "KREINMOR.LST", "Skein", 6, 5, "5m", 50, 0},
        {"Kreinik Silk Bella", "Kreinik Bella", "Kreinik", "Stranded Cotton", "KREINBEL.LST", "Reel", 3, 20, "20m",
         50, 0},
        {"Caron Waterlilies", "Caron Waterlilies", "Caron", "Stranded Silk", "CARWLILY.LST", "Skein", 12, 5.49, "6yd",
         50, 0},
        {"Caron Watercolours", "Caron Watercolours", "Caron", "Wool", "CARWATER.LST", "Skein", 3, 9.14, "10yd", 50, 0},
        {"Caron Wildflowers", "Caron Wildflowers", "Caron", "Wool", "CARWILDF.LST", "Skein", 1, 32.92, "36yd", 50, 0},
        {"Caron Impressions", "Caron Impressions", "Caron", "Wool", "CARIMPRE.LST", "Skein", 1, 32.92, "36yd", 50, 0},
        {"Thread Gatherer Silk'n colours", "Thread Gatherer Silk'n colours", "Thread Gatherer", "Stranded Cotton",
         "TGSILK.LST", "Skein", 12, 5.49, "6yd", 50, 0},
        {"Thread Gatherer Flaxen colours", "Thread Gatherer Flaxen colours", "Thread Gatherer", "Stranded Cotton",
         "TGFLAXON.LST", "Skein", 1, 27.43, "30yd", 50, 0},
        {"Venus", "Venus", "Other", "Stranded Cotton", "VENUS.LST", "Skein", 6, 8, "8m", 50, 0},
        {"Deutsches Baumwollgarn", "V+H Garn", "Other", "Stranded Cotton", "VHGARN.LST", "Skein", 1, 20, "20m", 50, 0},
    };
    // The limit repeats the array size and the thread count of 71. All three have to change
    // together when a thread is added.
    for (int i = 0; i < 71; ++i) {
        SCOPED_TRACE(i);
        const ChartRecord* r = GetCatalogueRow(kThreadCharts, i);
        // Stops the test at the first missing row, so none of the accesses below goes through a
        // null pointer.
        ASSERT_NE(r, nullptr);
        // EXPECT_STREQ compares the characters and accepts null on either side: null equals only
        // null, so a null field fails against an expected text instead of crashing. That is why
        // these checks do not need OrAbsent.
        EXPECT_STREQ(r->MenuName, rows[i].menu);
        EXPECT_STREQ(r->ShortName, rows[i].shortName);
        EXPECT_STREQ(r->Maker, rows[i].maker);
        EXPECT_STREQ(r->ThreadType, rows[i].type);
        EXPECT_STREQ(r->FileName, rows[i].file);
        EXPECT_STREQ(r->UnitName, rows[i].unit);
        EXPECT_EQ(r->Strands, rows[i].strands);
        EXPECT_DOUBLE_EQ(r->Length, rows[i].length);
        EXPECT_STREQ(r->LengthText, rows[i].lengthText);
        EXPECT_DOUBLE_EQ(r->Thickness, rows[i].thickness);
        EXPECT_EQ(r->IsTapestry, rows[i].tapestry);
    }
}

// Machine rows 71-110 are the machine-embroidery threads: spools of one
// strand, no printed length, thickness 0.
TEST(ChartCatalogue, EveryMachineEmbroideryRow)
{
    // Holds only the columns that vary between these rows. Unit, strands, tapestry flag, note,
    // printed length, thickness and notice are the same for all 40 and are checked as constants in
    // the loop.
    const struct {
        const char *menu, *shortName, *maker, *type, *file;
        // Metres, as the names that quote a length show: "Anchor Alcazar #40 200m" has 200 and
        // "Madeira Rayon 40 - 1000m" has 1000. This number is the row's only length, because the
        // printed text is empty.
        double length;
    } rows[40] = {
        {"RA Polyester", "RA-Poly", "Robison Anton", "Polyester", "RASBPOLY.LST", 5000},
        {"RA Rayon King", "RA-Rayon K", "Robison Anton", "Rayon", "RAKRAYON.LST", 5000},
        {"RA Rayon Mini King", "RA-Rayon MK", "Robison Anton", "Rayon", "RAMRAYON.LST", 1000},
        {"DMC 30", "DMC 30", "DMC", "Cotton", "DMC30.LST", 300},
        {"DMC 50", "DMC 50", "DMC", "Cotton", "DMC50.LST", 500},
        {"Madeira 40", "Mad 40", "Madeira", "Rayon", "MADRAYON.LST", 5000},
        {"Madeira Classic 12", "Mad 12", "Madeira", "Rayon", "MADCLA12.LST", 2000},
        {"Madeira Classic 30", "Mad 30", "Madeira", "Rayon", "MADCLA30.LST", 5000},
        {"Madeira Classic 40", "Mad 40", "Madeira", "Rayon", "MADCLA40.LST", 5000},
        {"Madeira Classic 60", "Mad 60", "Madeira", "Rayon", "MADCLA60.LST", 1500},
        {"Madeira Sticku", "Mad Sticku", "Madeira", "Rayon", "MADSTICK.LST", 5000},
        {"Madeira Toledo", "Mad Toledo", "Madeira", "Rayon", "MADTOLED.LST", 1500},
        {"Madeira Rayon 40", "Mad Ray 40", "Madeira", "Rayon", "MADR40A.LST", 200},
        {"Madeira Rayon 40 - 1000m", "Mad Ray 40-1000", "Madeira", "Rayon", "MADR40B.LST", 1000},
        {"Madeira Rayon 30", "Mad Ray 30", "Madeira", "Rayon", "MADRAY30.LST", 150},
        {"Madeira Polyneon", "Mad Poly", "Madeira", "Polyester", "MADPOLY.LST", 5000},
        {"Madeira Metallic", "Mad Met", "Madeira", "Metallic", "MADMETAL.LST", 10},
        {"Anchor Alcazar #40 200m", "Alcazar 40", "Anchor", "Rayon", "ANCAL40A.LST", 200},
        {"Anchor Alcazar #40 600m", "Alcazar 40", "Anchor", "Rayon", "ANCAL40B.LST", 600},
        {"Anchor Alcazar #30 150m", "Alcazar 30", "Anchor", "Rayon", "ANCAL30.LST", 150},
        {"Anchor Alcazar #40 Metallic", "Alcazar 40 Met", "Anchor", "Rayon", "ANCAL40M.LST", 100},
        {"Anchor Alcazar #120 Bobbin", "Alcazar 120", "Anchor", "Rayon", "ANCAL120.LST", 500},
        {"Anchor Sylko Cotton 100", "Anc Sylko 100", "Anchor", "Cotton", "ANCSY100.LST", 100},
        {"Anchor Sylko Cotton 250", "Anc Sylko 250", "Anchor", "Cotton", "ANCSY250.LST", 250},
        {"Anchor Sylko Cotton 500", "Anc Sylko 500", "Anchor", "Cotton", "ANCSY500.LST", 500},
        {"Anchor Sylko Poly", "Anc Sylko Poly", "Anchor", "Polyester", "ANCSYPOL.LST", 27},
        {"Anchor Drima Poly 100", "Anc Drima 100", "Anchor", "Polyester", "ANCD100.LST", 100},
        {"Anchor Drima Poly 250", "Anc Drima 250", "Anchor", "Polyester", "ANCD250.LST", 250},
        {"Anchor Drima Poly 500", "Anc Drima 500", "Anchor", "Polyester", "ANCD500.LST", 500},
        {"Anchor Drima Poly 1000", "Anc Drima 1000", "Anchor", "Polyester", "ANCD1000.LST", 1000},
        {"Sulky", "Sulky", "Other", "Rayon", "SULKY.LST", 5000},
        {"Janome", "Janome", "Other", "Rayon", "JANOME.LST", 200},
        {"FuFu", "FuFu Rayon", "Other", "Rayon", "FURAYON.LST", 5000},
        {"FuFu Poly", "FuFu Poly", "Other", "Polyester", "FUPOLY.LST", 5000},
        {"Isacord", "Isacord", "Other", "Rayon", "ISACORD.LST", 10},
        {"Isafil", "Isafil", "Other", "Rayon", "ISAFIL.LST", 10},
        {"ARC Rayon", "Arc Rayon", "Other", "Rayon", "ARCRAYON.LST", 5000},
        {"ARC Poly", "Arc Poly", "Other", "Polyester", "ARCPOLY.LST", 5000},
        {"Marathon V2", "Marathon V2", "Other", "Rayon", "MTC.LST", 10},
        {"Crownminster Princess", "Princess", "Other", "Rayon", "CROWN.LST", 10},
    };
    for (int i = 0; i < 40; ++i) {
        // Reports the catalogue index instead of the position in the local array: the "Madeira
        // Metallic" entry at position 16 appears as 87, the number the unique-name test uses for
        // it.
        SCOPED_TRACE(71 + i);
        // The local array starts at machine row 71, so i from 0 to 39 covers 71 to 110, the end of
        // the table.
        const ChartRecord* r = GetCatalogueRow(kMachineCharts, 71 + i);
        ASSERT_NE(r, nullptr);
        EXPECT_STREQ(r->MenuName, rows[i].menu);
        EXPECT_STREQ(r->ShortName, rows[i].shortName);
        EXPECT_STREQ(r->Maker, rows[i].maker);
        EXPECT_STREQ(r->ThreadType, rows[i].type);
        EXPECT_STREQ(r->FileName, rows[i].file);
        EXPECT_DOUBLE_EQ(r->Length, rows[i].length);
        EXPECT_STREQ(r->UnitName, "Spools");
        EXPECT_EQ(r->Strands, 1);
        EXPECT_EQ(r->IsTapestry, 0);
        EXPECT_STREQ(r->Note, "");
        // The text has to be present but empty. EXPECT_STREQ tells "" from null, so a null
        // LengthText would fail here.
        EXPECT_STREQ(r->LengthText, "");
        EXPECT_DOUBLE_EQ(r->Thickness, 0);
        // Unlike the note and the printed length, the notice must be null and not "". Comparing
        // the pointer itself with nullptr tests exactly that.
        EXPECT_EQ(r->Notice, nullptr);
    }
    // Row 62 is thread row 43 under another menu name and maker.
    const ChartRecord* soie = GetCatalogueRow(kMachineCharts, 62);
    // Covers the one shared row that the reordering test steps over. In the thread table the maker
    // is "Au Ver A Soie" and the menu name just "Soie D'Alger"; here the maker is "Other" and its
    // former name has moved to the front of the menu name.
    EXPECT_STREQ(soie->MenuName, "Au Ver A Soie - Soie D'Alger");
    EXPECT_STREQ(soie->Maker, "Other");
    // The file name is compared with the thread row instead of a literal, which ties the two rows
    // together: they must go on naming the same file even if that name changes.
    EXPECT_STREQ(soie->FileName, GetCatalogueRow(kThreadCharts, 43)->FileName);
}

// Checks two small tables with one loop each. Columns that are constant within a table are left
// out of its array and compared with a literal in the loop.
TEST(ChartCatalogue, EveryBeadAndFabricRow)
{
    const struct {
        const char *menu, *shortName, *maker, *type, *file;
        // Metres, so the printed "2mm" goes with 0.002 and "1.2mm" with 0.0012.
        double length;
        const char* lengthText;
        // Also in metres for beads. It equals the length except for the three bugle beads in rows
        // 8 to 10, which are 5, 9 and 15 mm long but share a thickness of 0.002, so neither column
        // can be derived from the other.
        double thickness;
    } beads[17] = {
        {"Miyuki Delica Beads Round", "Miyuki Delica Round", "Miyuki", "Round Beads", "MIYDELRD.LST", 0.002, "2mm",
         0.002},
        {"Miyuki Delica Beads Cut", "Miyuki Delica Cut", "Miyuki", "Cut Beads", "MIYDELCT.LST", 0.002, "2mm", 0.002},
        {"Mill Hill Seed Bead", "MH Seed", "Mill Hill", "Seed Beads", "MHSEED.LST", 0.002, "2mm", 0.002},
        {"Mill Hill Seed Bead Crayon Colours", "MH Crayon", "Mill Hill", "Seed Beads Crayon Colours", "MHSEEDCR.LST",
         0.002, "2mm", 0.002},
        {"Mill Hill Antique Seed Bead", "MH A. Seed", "Mill Hill", "Antique Seed Beads", "MHANTI.LST", 0.002, "2mm",
         0.002},
        {"Mill Hill Pebble Bead", "MH Pebble", "Mill Hill", "Pebble Beads", "MHPEB.LST", 0.004, "4mm", 0.004},
        {"Mill Hill Petite Glass Bead", "MH Petite", "Mill Hill", "Petite Beads", "MHPET.LST", 0.0012, "1.2mm", 0.0012},
        {"Mill Hill Frosted Bead", "MH Frosted", "Mill Hill", "Frosted Beads", "MHFRBEED.LST", 0.002, "2mm", 0.002},
        {"Mill Hill Small Bugle Bead", "MH S. Bgl", "Mill Hill", "Bugle Beads 5mm", "MHSBB.LST", 0.005, "5mm", 0.002},
        {"Mill Hill Medium Bugle Bead", "MH M. Bgl", "Mill Hill", "Bugle Beads 9mm", "MHMBB.LST", 0.009, "9mm", 0.002},
        {"Mill Hill Large Bugle Bead", "MH L. Bgl", "Mill Hill", "Bugle Beads 15mm", "MHLBB.LST", 0.015, "15mm", 0.002},
        {"Beadesign Seed Bead Size 11", "BD Seed 11", "Beadesign", "Seed Beads Size 11", "BEADES.LST", 0.0019,
         "1.9mm", 0.0019},
        {"Beadesign Seed Bead Size 14", "BD Seed 14", "Beadesign", "Seed Beads Size 14", "BEADES.LST", 0.0015,
         "1.5mm", 0.0015},
        {"DMC General Needlecraft Bead", "DMC Needle", "DMC", "General Needlecraft Beads", "DMCBGEN.LST", 0.002,
         "2mm", 0.002},
        {"DMC Nostalgia Bead", "DMC Nostalgia", "DMC", "Nostalgia Beads", "DMCBNOST.LST", 0.002, "2mm", 0.002},
        {"DMC Metallic Bead", "DMC Metallic", "DMC", "Metallic Beads", "DMCBMET.LST", 0.002, "2mm", 0.002},
        {"DMC Frosted Mist & Crayon Bead", "DMC Frosted", "DMC", "Frosted Mist & Crayon  Beads", "DMCBFRO.LST", 0.002,
         "2mm", 0.002},
    };
    for (int i = 0; i < 17; ++i) {
        // Both loops in this test trace a bare index, so bead row 3 and fabric row 3 give the same
        // number. The source position that SCOPED_TRACE prints with it tells them apart.
        SCOPED_TRACE(i);
        const ChartRecord* r = GetCatalogueRow(kBeadCharts, i);
        ASSERT_NE(r, nullptr);
        EXPECT_STREQ(r->MenuName, beads[i].menu);
        EXPECT_STREQ(r->ShortName, beads[i].shortName);
        EXPECT_STREQ(r->Maker, beads[i].maker);
        // The match is exact down to the spacing: the type in row 16 has two spaces before
        // "Beads", and tidying them away on one side alone would fail.
        EXPECT_STREQ(r->ThreadType, beads[i].type);
        // File names need not be unique: the two Beadesign sizes in rows 11 and 12 both name
        // BEADES.LST and differ in names, type, length and thickness.
        EXPECT_STREQ(r->FileName, beads[i].file);
        EXPECT_DOUBLE_EQ(r->Length, beads[i].length);
        EXPECT_STREQ(r->LengthText, beads[i].lengthText);
        EXPECT_DOUBLE_EQ(r->Thickness, beads[i].thickness);
        EXPECT_STREQ(r->UnitName, "Beads");
        EXPECT_EQ(r->Strands, 1);
    }
    // Three columns are enough here, because the menu name also serves as the expected short name
    // and thread type. The maker needs its own column, since "Zweigart Evenweave" has the maker
    // "Zweigart".
    const struct {
        const char *menu, *maker, *file;
    } fabrics[5] = {
        {"Zweigart", "Zweigart", "ZWEIGART.LST"},
        {"Fabric Flair", "Fabric Flair", "FFLAIR.LST"},
        {"Frank Stone", "Frank Stone", "FSTONE.LST"},
        {"Zweigart Evenweave", "Zweigart", "ZWEIGE.LST"},
        {"Fabric Flair Evenweave", "Fabric Flair", "FFLAIRE.LST"},
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const ChartRecord* r = GetCatalogueRow(kFabricCharts, i);
        ASSERT_NE(r, nullptr);
        EXPECT_STREQ(r->MenuName, fabrics[i].menu);
        // Short name and thread type are both checked against the menu column. A fabric whose
        // short name differed would need a column of its own.
        EXPECT_STREQ(r->ShortName, fabrics[i].menu);
        EXPECT_STREQ(r->ThreadType, fabrics[i].menu);
        EXPECT_STREQ(r->Maker, fabrics[i].maker);
        EXPECT_STREQ(r->FileName, fabrics[i].file);
        EXPECT_STREQ(r->UnitName, "Fabric");
        // Length, printed length and thickness are the same for the five fabrics. The thickness of
        // 50 is not on the metre scale that the bead rows use.
        EXPECT_DOUBLE_EQ(r->Length, 0.002);
        EXPECT_STREQ(r->LengthText, "2mm");
        EXPECT_DOUBLE_EQ(r->Thickness, 50);
    }
}

// Knitting rows: name, file, length and maker each; balls of wool of one
// strand, thickness 1; the printed length is the whole metres and "m"
// but for the placeholder rows, and the short name is the menu name but
// for four rows.
TEST(ChartCatalogue, EveryKnittingRow)
{
    // The array index is the knitting row number, and the exceptions further down refer to rows by
    // that number, so inserting a row means shifting them as well. The accented letters in rows 5
    // and 6 are single bytes written as \xE8 and \xE9. A hex escape runs on for as long as hex
    // digits follow, and it ends correctly here because the next letters are n and g.
    const struct {
        const char *menu, *file;
        // Metres, except in the placeholder rows: 48 and 71 hold 1, and the Twilleys rows 127 to
        // 145 hold 999.9. A trailing point, as in 107., changes nothing, since the member is a
        // double either way.
        double length;
        // Often names a range and not just the firm, such as "Sirdar Snuggly" or "Wendy Peter
        // Pan", so it cannot be worked out from the first word of the menu name.
        const char* maker;
    } rows[158] = {
        {"Phildar Altitudes", "ALTITUDE.LST", 35, "Phildar"},
        {"Phildar Aviso", "AVISO.LST", 68, "Phildar"},
        {"Phildar Coton Microfibres", "COTONMIC.LST", 129, "Phildar"},
        {"Phildar Lambswool 51", "LAMBWOOL.LST", 134, "Phildar"},
        {"Phildar Licorne 3", "LICORNE3.LST", 120, "Phildar"},
        {"Phildar Oxyg\xE8ne", "OXYGENE.LST", 136, "Phildar"},
        {"Phildar P\xE9gase +", "PEGASE.LST", 90, "Phildar"},
        {"Phildar Phil Luxe", "PHILLUXE.LST", 201, "Phildar"},
        {"Phildar Phil'laine 51", "PHILLAIN.LST", 126, "Phildar"},
        {"Phildar Pure Laine 3 1/2", "PURELAIN.LST", 108, "Phildar"},
        {"Phildar Sport'laine", "SPORTLAI.LST", 76, "Phildar"},
        {"Phildar Super Baby", "SUPERBAB.LST", 107., "Phildar"},
        {"WOW!", "kswow.lst", 58, "Sirdar"},
        {"Funky Fur", "ksfunkyf.lst", 90, "Sirdar"},
        {"Donegal Tweed", "ksdonega.lst", 121, "Sirdar"},
        {"Super Nova", "kssupern.lst", 125, "Sirdar"},
        {"Nova", "ksnova.lst", 113, "Sirdar"},
        {"Stampata", "ksstampa.lst", 138, "Sirdar"},
        {"Romance", "ksromanc.lst", 110, "Sirdar"},
        {"Eternity", "kseterni.lst", 110, "Sirdar"},
        {"Luxury Mohair", "ksluxmoh.lst", 101, "Sirdar"},
        {"Cossack", "kscossac.lst", 130, "Sirdar"},
        {"Salsa", "kssalsa.lst", 148., "Sirdar"},
        {"Snowflake DK", "kssnowf1.lst", 170, "Sirdar Snowflake"},
        {"Snowflake DK Prints", "kssnowf2.lst", 170, "Sirdar Snowflake"},
        {"Snowflake DK Magic", "kssnowf3.lst", 170, "Sirdar Snowflake"},
        {"Snowflake Chunky", "kssnowf4.lst", 125, "Sirdar Snowflake"},
        {"Snowflake Chunky Magic", "kssnowf5.lst", 125, "Sirdar Snowflake"},
        {"Snowflake Chunky Prints", "kssnowf6.lst", 125., "Sirdar Snowflake"},
        {"Snuggly 2 Ply 50g", "kssnugg1.lst", 462, "Sirdar Snuggly"},
        {"Snuggly 3 Ply 50g", "kssnugg2.lst", 301, "Sirdar Snuggly"},
        {"Snuggly 3 Ply 100g", "kssnugg3.lst", 602, "Sirdar Snuggly"},
        {"Snuggly 4 Ply 100g", "kssnugg4.lst", 180, "Sirdar Snuggly"},
        {"Snuggly QK 50g", "kssnugg5.lst", 180, "Sirdar Snuggly"},
        {"Snuggly 4 Ply 50g", "kssnugg6.lst", 226, "Sirdar Snuggly"},
        {"Snuggly DK 50g", "kssnugg7.lst", 175, "Sirdar Snuggly"},
        {"Snuggly DK 100g", "kssnugg8.lst", 360., "Sirdar Snuggly"},
        {"Baby Care", "ksbabyca.lst", 134, "Sirdar"},
        {"Pearls", "kspearls.lst", 170, "Sirdar"},
        {"Supersoft Baby DK", "ksssoft1.lst", 300, "Sirdar"},
        {"Supersoft Toddler Aran", "ksssoft2.lst", 236, "Sirdar"},
        {"Tiny Tots", "kstinyt.lst", 137, "Sirdar"},
        {"Fairisle", "ksfairis.lst", 175, "Sirdar"},
        {"Kool Kidz", "kskoolk.lst", 150, "Sirdar"},
        {"Poppet", "kspoppet.lst", 145, "Sirdar"},
        {"Magic", "ksmagic.lst", 175, "Sirdar"},
        {"Chatterbox", "kschatbx.lst", 125, "Sirdar"},
        {"Domino", "ksdomino.lst", 125, "Sirdar"},
        {"Wash'n'Wear Double Crepe DK", "kswandw1.lst", 1, "Sirdar"},
        {"Wash'n'Wear 4 Ply", "kswandw2.lst", 466, "Sirdar"},
        {"Country Style 4 Ply", "kscosty1.lst", 226, "Sirdar"},
        {"Country Style DK", "kscosty2.lst", 159, "Sirdar"},
        {"Legend 4 Ply", "kslegen1.lst", 185, "Sirdar"},
        {"Legend DK", "kslegen2.lst", 120., "Sirdar"},
        {"Denim Tweed DK", "ksdenim1.lst", 170, "Sirdar Denim"},
        {"Denim Aran", "ksdenim2.lst", 237, "Sirdar Denim"},
        {"Denim Chunky", "ksdenim3.lst", 156, "Sirdar Denim"},
        {"Denim Ultra", "ksdenim4.lst", 75., "Sirdar Denim"},
        {"Indigo", "ksindigo.lst", 88, "Sirdar"},
        {"Pure Cotton", "kspcotto.lst", 169, "Sirdar"},
        {"Calypso", "kscalyps.lst", 185, "Sirdar"},
        {"Sorrento", "kssorren.lst", 133, "Sirdar"},
        {"Rio", "ksrio.lst", 132, "Sirdar"},
        {"Tango", "kstango.lst", 125, "Sirdar"},
        {"Tropicana DK", "kstropi1.lst", 240, "Sirdar"},
        {"Tropicana 4 Ply", "kstropi2.lst", 415, "Sirdar"},
        {"Silky Look", "kssilky1.lst", 135., "Sirdar"},
        {"Bonus DK", "ksbonus1.lst", 280, "Sirdar Bonus"},
        {"Bonus Flash DK", "ksbonus2.lst", 280, "Sirdar Bonus"},
        {"Bonus Toytime DK", "ksbonus3.lst", 70, "Sirdar Bonus"},
        {"Bonus 4 Ply", "ksbonus4.lst", 466, "Sirdar Bonus"},
        {"Bonus Aran 400g", "ksbonus5.lst", 1, "Sirdar Bonus"},
        {"Bonus Chunky", "ksbonus6.lst", 150, "Sirdar Bonus"},
        {"Baby Bonus DK", "ksbabyb1.lst", 280, "Sirdar Bonus"},
        {"Baby Bonus 4 Ply", "ksbabyb2.lst", 433., "Sirdar Bonus"},
        {"Wendy Fashion Velvet Flake", "kwwfvelf.lst", 100, "Wendy Fashion"},
        {"Wendy Fashion Wild Spice", "kwwfwspi.lst", 105, "Wendy Fashion"},
        {"Wendy Fashion Velvet Touch Chunky", "kwwfvltc.lst", 80, "Wendy Fashion"},
        {"Wendy Fashion Unique", "kwwfuniq.lst", 100, "Wendy Fashion"},
        {"Wendy Fashion Jazz", "kwwfjazz.lst", 115, "Wendy Fashion"},
        {"Wendy Fashion X-Treme", "kwwfxtre.lst", 60, "Wendy Fashion"},
        {"Wendy Fashion Velvet Touch", "kwwfvelt.lst", 105, "Wendy Fashion"},
        {"Wendy Fashion Rembrandt", "kwwfremb.lst", 150, "Wendy Fashion"},
        {"Wendy Fashion Velvet Ice", "kwwfveli.lst", 145., "Wendy Fashion"},
        {"Wendy Peter Pan Spot Prints DK", "kwppspdk.lst", 170, "Wendy Peter Pan"},
        {"Wendy Peter Pan Spot Prints 4 Ply", "kwppsp4p.lst", 206, "Wendy Peter Pan"},
        {"Wendy Peter Pan Double Knit 50g", "kwppdkl.lst", 170, "Wendy Peter Pan"},
        {"Wendy Peter Pan Double Knit 100g", "kwppdkc.lst", 340, "Wendy Peter Pan"},
        {"Wendy Peter Pan 3 Ply 50g", "kwpp3pll.lst", 314, "Wendy Peter Pan"},
        {"Wendy Peter Pan 3 Ply 100g", "kwpp3plc.lst", 628, "Wendy Peter Pan"},
        {"Wendy Peter Pan 2 Ply", "kwpp2ply.lst", 440, "Wendy Peter Pan"},
        {"Wendy Peter Pan Baby Quick", "kwppbabq.lst", 154, "Wendy Peter Pan"},
        {"Wendy Peter Pan 4 Ply 50g", "kwpp4pll.lst", 206, "Wendy Peter Pan"},
        {"Wendy Peter Pan 4 Ply 100g", "kwpp4plc.lst", 412, "Wendy Peter Pan"},
        {"Wendy Peter Pan Toddler Aran", "kwpptoda.lst", 115, "Wendy Peter Pan"},
        {"Wendy Peter Pan Lustre DK", "kwpplust.lst", 300., "Wendy Peter Pan"},
        {"Wendy DK with Wool", "kwwdkww.lst", 284, "Wendy Wools"},
        {"Wendy Chunky with Wool", "kwwchww.lst", 125, "Wendy Wools"},
        {"Wendy Gold Award DK", "kwwgadk.lst", 118, "Wendy Wools"},
        {"Wendy Guernsey", "kwguerns.lst", 224, "Wendy Wools"},
        {"Wendy Merino DK", "kwwmerdk.lst", 118, "Wendy Wools"},
        {"Wendy Merino 4 Ply", "kwwmer4p.lst", 178., "Wendy Wools"},
        {"Wendy Aran with Wool 400g", "kwwaww4c.lst", 800, "Wendy Aran"},
        {"Wendy Aran with Wool 100g", "kwwaww1c.lst", 200, "Wendy Aran"},
        {"Wendy Aran with Wool Aran 100g", "kwwawwa1.lst", 154, "Wendy Aran"},
        {"Wendy Aran with Wool Aran 500g", "kwwawwa5.lst", 770, "Wendy Aran"},
        {"Wendy Aran with Wool Prints", "kwwawwpr.lst", 800, "Wendy Aran"},
        {"Wendy Aran with Wool Fancy 100g", "kwwawwf1.lst", 200, "Wendy Aran"},
        {"Wendy Aran with Wool Fancy 400g", "kwwawwf4.lst", 800., "Wendy Aran"},
        {"Wendy British Courtelle (Type 10) DK 100g", "kwwbcdkc.lst", 300, "Wendy British Courtelle"},
        {"Wendy British Courtelle (Type 10) DK Fancy", "kwwbcdkf.lst", 300, "Wendy British Courtelle"},
        {"Wendy British Courtelle (Type 10) DK Prints", "kwwbcdkp.lst", 300, "Wendy British Courtelle"},
        {"Wendy British Courtelle (Type 10) DK Mosaic Chunky", "kwwbcdkm.lst", 100, "Wendy British Courtelle"},
        {"Wendy British Courtelle (Type 10) DK 25g", "kwwbcdk.lst", 75, "Wendy British Courtelle"},
        {"Wendy British Courtelle (Type 10) Chunky", "kwwbcdc1.lst", 140, "Wendy British Courtelle"},
        {"Wendy British Courtelle (Type 10) Beach Baby DK", "kwwbcbbd.lst", 435, "Wendy British Courtelle"},
        {"Wendy British Courtelle (Type 10) Beachcomber DK", "kwwbcbcd.lst", 580, "Wendy British Courtelle"},
        {"Wendy British Courtelle (Type 10) 4Ply", "kwwbc4pl.lst", 390, "Wendy British Courtelle"},
        {"Wendy British Courtelle (Type 10) 3Ply", "kwwbc3pl.lst", 602., "Wendy British Courtelle"},
        {"Wendy Bambino DK", "kwwbamdk.lst", 300, "Wendy Bambino"},
        {"Wendy Bambino 4Ply", "kwwbam4p.lst", 390, "Wendy Bambino"},
        {"Wendy Bambino Spots Prints DK", "kwwbamsd.lst", 300, "Wendy Bambino"},
        {"Wendy Bambino Spots Prints 4Ply", "kwwbams4.lst", 390., "Wendy Bambino"},
        {"Wendy Toddler Aran", "kwwtodar.lst", 205, "Wendy Wools"},
        {"Wendy Supreme Luxury Cotton DK", "kwwslcdk.lst", 201, "Wendy Supreme Luxury"},
        {"Wendy Supreme Luxury Cotton 4Ply", "kwwslc4p.lst", 267, "Wendy Supreme Luxury"},
        {"Wendy Supreme Luxury Cotton Craft Cotton", "kwwslccc.lst", 170., "Wendy Supreme Luxury"},
        {"Twilleys Twenty", "kwtw20.lst", 999.9, "Twilleys"},
        {"Twilleys Twenty 50g", "kwtw20l.lst", 999.9, "Twilleys"},
        {"Twilleys Handicraft Cotton", "kwtwhcc.lst", 999.9, "Twilleys"},
        {"Twilleys Handicraft Cotton 100g Balls", "kwtwhccc.lst", 999.9, "Twilleys"},
        {"Twilleys Lyscordet No. 5 25g Balls", "kwtwly25.lst", 999.9, "Twilleys"},
        {"Twilleys Lyscordet No. 5 100g Balls", "kwtwl100.lst", 999.9, "Twilleys"},
        {"Twilleys Lyscordet No. 5 250g Balls", "kwtwl1c.lst", 999.9, "Twilleys"},
        {"Twilleys Thirty", "kwtw30.lst", 999.9, "Twilleys"},
        {"Twilleys Stalite Perlespun No. 3 50g Balls", "kwtwsper.lst", 999.9, "Twilleys"},
        {"Twilleys Stalite Perlespun No. 3 400g Cones", "kwtwspe4.lst", 999.9, "Twilleys"},
        {"Twilleys Freedom Cotton DK", "kwtwfrec.lst", 999.9, "Twilleys"},
        {"Twilleys Freedom Denim", "kwtwfred.lst", 999.9, "Twilleys"},
        {"Twilleys Southern Comfort", "kwtwscom.lst", 999.9, "Twilleys"},
        {"Twilleys Silky", "kwtwsilk.lst", 999.9, "Twilleys"},
        {"Twilleys Gold Dust", "kwtwgold.lst", 999.9, "Twilleys"},
        {"Twilleys Goldfingering", "kwtwgolf.lst", 999.9, "Twilleys"},
        {"Twilleys Goldfingering 250g Cones", "kwtwgolc.lst", 999.9, "Twilleys"},
        {"Twilleys Multi Goldfingering 25g Balls", "kwtwmgob.lst", 999.9, "Twilleys"},
        {"Twilleys Multi Goldfingering 250g Cones", "kwtwmgoc.lst", 999.9, "Twilleys"},
        {"Robin Columbine DK", "kwrocodk.lst", 250, "Robin"},
        {"Robin Columbine 4 Ply", "kwroco4p.lst", 233, "Robin"},
        {"Robin with Wool Shetland Look", "kwrrwwsl.lst", 390, "Robin"},
        {"Robin with Wool Aran", "kwrrwwa.lst", 800, "Robin"},
        {"Robin British Courtelle DK", "kwrrbcdk.lst", 300, "Robin"},
        {"Robin British Courtelle Bonny Baby DK", "kwrrbcbb.lst", 300, "Robin"},
        {"Robin British Courtelle 500 DK", "kwrrbc5c.lst", 1500, "Robin"},
        {"Robin British Courtelle Aran", "kwrrbcar.lst", 800., "Robin"},
        {"Sunbeam Aran Knit", "kwsunbak.lst", 140, "Sunbeam"},
        {"Sunbeam St Ives 4 Ply", "kwsunbst.lst", 182, "Sunbeam"},
        {"Sunbeam Paris Mohair", "kwsunpmo.lst", 100, "Sunbeam"},
        {"Sunbeam Paris Mohair Sparkle", "kwsunpms.lst", 100., "Sunbeam"},
    };
    // Builds the expected printed length from the row number and the length. The row number is
    // needed because the placeholder texts differ between rows that hold the same number: rows
    // 127, 130 and 144 all hold 999.9 but print "xx.xm", "xxm" and "xxmm".
    auto lengthText = [](int i, double length) -> std::string {
        // These two rows hold the length 1 and would otherwise be expected to print "1m".
        if (i == 48 || i == 71)
            return "xxxm";
        if (i >= 127 && i <= 129)
            return "xx.xm";
        if (i == 144)
            return "xxmm";
        // Rows 130 to 145 without 144, which has returned above with its own text. Together with
        // 127 to 129 this covers the whole run of 999.9 lengths, which would otherwise come out as
        // "999m".
        if ((i >= 130 && i <= 143) || i == 145)
            return "xxm";
        // The cast matters: std::to_string on a double writes six decimals, so 35 would become
        // "35.000000m" instead of "35m". It cuts off any fraction, but the lengths that get this
        // far are whole numbers.
        return std::to_string((int)length) + "m";
    };
    // Row number and short name for the rows whose short name is not the menu name. Rows 110 and
    // 111 lack the space before "DK", row 118 ends in "3PlyFashion", and row 122 has "Fashion"
    // where the menu name has "Bambino". These spellings are what the catalogue is expected to
    // hold, so they are matched as they stand.
    const std::pair<int, const char*> otherShortNames[] = {
        {110, "Wendy British Courtelle (Type 10)DK Fancy"},
        {111, "Wendy British Courtelle (Type 10)DK Prints"},
        {118, "Wendy British Courtelle (Type 10) 3PlyFashion"},
        {122, "Wendy Fashion Spots Prints 4Ply"},
    };
    for (int i = 0; i < 158; ++i) {
        SCOPED_TRACE(i);
        const ChartRecord* r = GetCatalogueRow(kKnittingCharts, i);
        ASSERT_NE(r, nullptr);
        EXPECT_STREQ(r->MenuName, rows[i].menu);
        EXPECT_STREQ(r->FileName, rows[i].file);
        EXPECT_DOUBLE_EQ(r->Length, rows[i].length);
        EXPECT_STREQ(r->Maker, rows[i].maker);
        // The expected text is built at run time, so both sides are compared as std::string. The
        // field has to be non-null for this conversion.
        EXPECT_EQ(std::string(r->LengthText), lengthText(i, rows[i].length));
        // Starts from the common case, where the short name repeats the menu name, and is replaced
        // only if the row is listed as an exception. For row 109 no entry matches and the menu
        // name stays; for row 110 the first entry takes its place.
        std::string shortName = rows[i].menu;
        for (const auto& [row, name] : otherShortNames)
            if (row == i)
                shortName = name;
        EXPECT_EQ(std::string(r->ShortName), shortName);
        EXPECT_STREQ(r->ThreadType, "Wool");
        // Applies to all 158 rows, including those whose name speaks of cones, such as "Twilleys
        // Goldfingering 250g Cones" in row 143.
        EXPECT_STREQ(r->UnitName, "Balls");
        EXPECT_EQ(r->Strands, 1);
        EXPECT_DOUBLE_EQ(r->Thickness, 1);
        EXPECT_EQ(r->IsTapestry, 0);
        // The note must be empty and not null. Notice and Credit are not compared in this loop;
        // for knitting wools they are covered by the rows of kind 2 in kSamples.
        EXPECT_STREQ(r->Note, "");
    }
}

} // namespace
