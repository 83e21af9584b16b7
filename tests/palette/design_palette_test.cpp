/*
 * Checks the palette store by itself, its stream forms inside a design, and the free functions
 * that read and write colours of the active document. Those functions choose between a colour's
 * own RGB, the RGB it holds for the display chart, the special colours at negative indices and the
 * screen palette, so many tests set the last colour index or the display chart first and read back
 * afterwards. The last test also writes a chart file and settings outside the document and has to
 * remove them itself.
 */
#include "palette/design_palette.h"

#include "palette/colour_math.h"
#include "palette/palette_access.h"
#include "palette_fixture.h"
#include "threads/colour_names.h"
#include "view/screen_palette.h"

#include <gtest/gtest.h>

namespace {

using DesignPaletteTest = PaletteTest;

// Entries are allocated in steps: touching index 2 gives 4 entries, touching index 10 gives 256.
// An index outside the palette, such as 300 or -5, yields entry 0 instead of growing it.
TEST_F(DesignPaletteTest, EntriesGrowOnDemand)
{
    CDesignPalette palette;
    palette.GetEntry(2).SetName("two");
    EXPECT_EQ(palette.GetAllocatedCount(), 4);
    palette.GetEntry(10);
    EXPECT_EQ(palette.GetAllocatedCount(), 256);
    // Growing from 4 to 256 entries must carry the existing ones over.
    EXPECT_EQ(palette.GetEntry(2).GetName(), CString("two"));
    palette.GetEntry(0).SetName("zero");
    EXPECT_EQ(palette.GetEntry(300).GetName(), CString("zero"));
    EXPECT_EQ(palette.GetEntry(-5).GetName(), CString("zero"));

    CDesignPalette copy(palette);
    EXPECT_EQ(copy.GetEntry(2).GetName(), CString("two"));
    CDesignPalette empty;
    // Assigning an empty palette must also drop the entries the target already had.
    copy = empty;
    EXPECT_EQ(copy.GetAllocatedCount(), 0);
}

TEST_F(DesignPaletteTest, FullAndShortFormsRoundTrip)
{
    CDesignPalette palette;
    palette.SetTitle("Autumn");
    palette.GetEntry(3).SetName("Rust");
    palette.GetEntry(3).SetThreadNumber("DMC", "920");
    // Two charts on one colour that differ in the plus sign: a plain name that is not installed,
    // and a blend of it with DMC. Only the second is expected after loading.
    palette.GetEntry(5).SetThreadNumber("Nowhere Threads", "1");
    palette.GetEntry(5).SetThreadNumber("Nowhere + DMC", "1 + 2");

    MemoryStream full;
    palette.Save(full, 5, FALSE);
    // Writing leaves the position at the end of the stream, so each read below needs a rewind
    // first, including the one after ChunkTags has read through it.
    RewindStream(full);
    CDesignPalette loaded;
    loaded.Load(full);
    EXPECT_EQ(loaded.GetTitle(), CString("Autumn"));
    EXPECT_EQ(loaded.GetEntry(3).GetName(), CString("Rust"));
    CString number;
    EXPECT_EQ(*loaded.GetEntry(3).GetThreadNumber(&number, "DMC"), CString("920"));
    // Charts this installation does not know go; blend charts stay.
    ASSERT_EQ(loaded.GetEntry(5).GetChartCount(), 1);
    EXPECT_EQ(loaded.GetEntry(5).GetChartNameAt(0), CString("Nowhere + DMC"));

    MemoryStream shortForm;
    // The colours stored start at entry 1, so a last index of 0 stores none and the whole stream
    // is 16 bytes in a single chunk.
    palette.Save(shortForm, 0, TRUE);
    RewindStream(shortForm);
    EXPECT_EQ(ChunkTags(shortForm), std::vector<int>{323});
    EXPECT_EQ(GetStreamLength(shortForm), 8 + 4 + 4);
    RewindStream(shortForm);
    // Loaded over a palette that still holds the full form. The short form carries no title, and
    // the old one, Autumn, must not survive.
    loaded.Load(shortForm);
    EXPECT_EQ(loaded.GetTitle(), CString(""));
}

// The chunk claims 100000 colours but holds one. Loading must keep that one and stop there.
TEST_F(DesignPaletteTest, DamagedLastIndexIsBounded)
{
    MemoryStream stream;
    {
        // The braces end the writer's life before the end marker is written, so the marker falls
        // after the chunk and not inside it.
        CChunkWriter chunk(stream, 323);
        WriteInt(stream, 100000);
        CPaletteColour colour;
        colour.SetName("one");
        colour.Save(stream, TRUE);
    }
    WriteEndOfChunks(stream);
    RewindStream(stream);
    CDesignPalette palette;
    palette.Load(stream);
    EXPECT_EQ(palette.GetEntry(1).GetName(), CString("one"));
    // The entries stop where the chunk's bytes do.
    EXPECT_EQ(palette.GetAllocatedCount(), 4);
}

TEST_F(DesignPaletteTest, DesignColoursRoundTripWithEveryScheme)
{
    Doc().SetLastColourIndex(4);
    Doc().GetColourRef("", 2).SetName("base");
    Doc().SetPaletteChartName(0, "");
    // The duplicate starts with the name "base" at index 2. It needs its own title before
    // GetColourRef can address it, and then its colour is renamed so that the two schemes differ.
    Doc().DuplicatePalette(0);
    Doc().SetPaletteChartName(1, "Night");
    Doc().GetColourRef("Night", 2).SetName("night");
    Doc().SetSpecialColourRGB(-5, 1, 2, 3);

    MemoryStream stream;
    Doc().SaveColours(stream);
    RewindStream(stream);
    CDesign copy;
    copy.LoadColours(stream, FALSE);
    EXPECT_EQ(copy.GetPaletteCount(), 2);
    EXPECT_EQ(copy.GetLastColourIndex(), 4);
    EXPECT_EQ(copy.GetColour("", 2).GetName(), CString("base"));
    EXPECT_EQ(copy.GetColour("Night", 2).GetName(), CString("night"));
    // A scheme title the design does not have falls back to the first scheme.
    EXPECT_EQ(copy.GetColour("Unknown", 2).GetName(), CString("base"));
    int r = 0, g = 0, b = 0;
    copy.GetSpecialColourRGB(-5, &r, &g, &b);
    EXPECT_EQ(RGB(r, g, b), RGB(1, 2, 3));
}

TEST_F(DesignPaletteTest, RgbAccessFollowsTheDisplayChart)
{
    Colour(1).SetThreadNumber("DMC", "310");
    SetPaletteColourRgb(1, 10, 20, 30);
    Doc().SetSecondChartName("DMC");
    // With DMC as display chart this changes only the RGB that colour 1 holds for DMC; its own 10,
    // 20, 30 reappears once the display chart is reset.
    SetPaletteColourRgb(1, 1, 2, 3);
    SetPaletteColourRgb(2, 40, 50, 60); // colour 2 lists no DMC: no change
    int r, g, b;
    GetPaletteColourRgb(1, &r, &g, &b);
    EXPECT_EQ(RGB(r, g, b), RGB(1, 2, 3));
    GetPaletteColourRgb(2, &r, &g, &b);
    EXPECT_EQ(RGB(r, g, b), RGB(0, 0, 0));
    Doc().SetSecondChartName("");
    GetPaletteColourRgb(1, &r, &g, &b);
    EXPECT_EQ(RGB(r, g, b), RGB(10, 20, 30));

    // Above the last colour the screen palette answers.
    Doc().SetLastColourIndex(30);
    // Index 40 lies above the last colour, 30, so the value comes from here and not from the
    // design.
    SetScreenPaletteEntry(40, 7, 7, 7);
    GetPaletteColourRgb(40, &r, &g, &b);
    EXPECT_EQ(RGB(r, g, b), RGB(7, 7, 7));

    // Indices with no stored colour change nothing, not even the screen.
    SetScreenPaletteEntry(-2, 0, 0, 0);
    SetPaletteColourRgb(-2, 9, 9, 9);
    SetPaletteColourRgb(300, 9, 9, 9);
    EXPECT_EQ(GetScreenPaletteRgb(-2), RGB(0, 0, 0));
    // Index -1 does have a stored colour, the design's cut fabric colour, unlike -2 and 300 above.
    SetPaletteColourRgb(-1, 200, 100, 50);
    EXPECT_EQ(Doc().GetCutFabricColour(), RGB(200, 100, 50));
}

TEST_F(DesignPaletteTest, NamesAndNumbers)
{
    SetPaletteColourThreadNumber(3, "", "Rose");
    SetPaletteColourThreadNumber(3, "DMC", "3350");
    CString out;
    EXPECT_EQ(*GetPaletteColourName(&out, 3), CString("Rose"));
    EXPECT_EQ(*GetPaletteColourThreadNumber(&out, 3, ""), CString("Rose"));
    EXPECT_EQ(*GetPaletteColourThreadNumber(&out, 3, "DMC"), CString("3350"));
    EXPECT_EQ(*GetPaletteColourFirstChart(&out, 3), CString("DMC"));
    EXPECT_TRUE(Doc().IsChanged());
    ClearPaletteColour(3);
    EXPECT_EQ(*GetPaletteColourName(&out, 3), CString(""));

    // Without an active document a write is ignored and a read still fills its outputs. Starting
    // r, g and b at 5 shows that they are set to 0 and not left alone.
    SetActiveDocument(nullptr);
    SetPaletteColourName(3, "x");
    EXPECT_EQ(*GetPaletteColourName(&out, 3), CString(""));
    int r = 5, g = 5, b = 5;
    GetPaletteColourRgb(3, &r, &g, &b);
    EXPECT_EQ(RGB(r, g, b), RGB(0, 0, 0));
}

// The argument of SetEgaPalette shifts the table: RGB(83, 83, 83) is at index 2 under 1 and at
// index 1 under 0.
TEST_F(DesignPaletteTest, EgaTable)
{
    SetEgaPalette(1);
    const struct {
        int index;
        COLORREF rgb;
    } cases[] = {{1, RGB(0, 0, 0)}, {2, RGB(83, 83, 83)}, {4, RGB(249, 249, 249)}, {64, RGB(166, 0, 83)}};
    for (const auto& c : cases)
        EXPECT_EQ(GetPaletteColourRef(c.index), c.rgb) << c.index;
    SetEgaPalette(0);
    EXPECT_EQ(GetPaletteColourRef(1), RGB(83, 83, 83));
    EXPECT_EQ(FindEgaColour(0x3F), 3);
    EXPECT_EQ(FindEgaColour(0x01), 4);
}

// Colours 2 and 3 are equal, each 10 away from the target in every component, so the tie must go
// to 2. With no colours at all the answer is 0.
TEST_F(DesignPaletteTest, NearestPaletteColourPrefersTheLowerIndex)
{
    Doc().SetLastColourIndex(3);
    SetPaletteColourRgb(1, 200, 0, 0);
    SetPaletteColourRgb(2, 0, 0, 200);
    SetPaletteColourRgb(3, 0, 0, 200);
    EXPECT_EQ(FindNearestPaletteColour(10, 10, 190), 2);
    EXPECT_EQ(FindNearestPaletteColour(255, 0, 0), 1);
    Doc().SetLastColourIndex(0);
    EXPECT_EQ(FindNearestPaletteColour(255, 0, 0), 0);
}

TEST_F(DesignPaletteTest, DefaultColourNames)
{
    // Names left from before must be cleared where the defaults give none, as at 100.
    Colour(100).SetName("stale");
    AssignDefaultColourNames();
    CString out;
    EXPECT_EQ(*GetPaletteColourName(&out, 4), CString("White"));
    EXPECT_EQ(*GetPaletteColourThreadNumber(&out, 4, "DMC"), CString("Blanc"));
    EXPECT_EQ(*GetPaletteColourThreadNumber(&out, 4, "Anchor"), CString("1"));
    EXPECT_EQ(Colour(0).GetChartCount(), 0);
    EXPECT_EQ(Colour(100).GetName(), CString(""));
    EXPECT_FALSE(Colour(65).HasDescription());
}

} // namespace

#include "foundation/import_settings.h"
#include "support/test_environment.h"

#include <filesystem>
#include <fstream>

namespace {

TEST_F(DesignPaletteTest, DisplayChartColoursComeFromTheChart)
{
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // chart is looked up. The three figures before 310 are not RGB components: they come back as
    // RGB(255, 0, 0).
    std::ofstream(TestProgramFolder() + "/MYCHART.LST", std::ios::binary) << "0 240 240 310 Red\r\n";
    WriteChartMenuEntry(0, "My Chart", 1.0, 1.0, "MYCHART.LST");
    Colour(1).SetThreadNumber("My Chart", "310");
    SetPaletteColourRgb(1, 1, 2, 3);
    SetPaletteColourRgb(2, 4, 5, 6);
    Doc().SetLastColourIndex(2);
    Doc().SetSecondChartName("My Chart");
    EXPECT_EQ(GetPaletteColourRef(1), RGB(255, 0, 0));
    // Colour 2 does not list the display chart and so keeps its own RGB.
    EXPECT_EQ(GetPaletteColourRef(2), RGB(4, 5, 6));
    Doc().SetSecondChartName("");
    EXPECT_EQ(GetPaletteColourRef(1), RGB(1, 2, 3));

    // Passing an error code keeps remove from throwing. The cache is cleared after the settings
    // file is gone, so that the chart entry does not linger for later tests.
    std::error_code ignored;
    std::filesystem::remove(TestProgramFolder() + "/MYCHART.LST", ignored);
    std::filesystem::remove(TestConfigFolder() + "/tavel.ini", ignored);
    GetSettingsCache().Clear();
}

} // namespace
