/*
 * Checks one palette colour object: its per-chart thread numbers and RGBs, the text that describes
 * it, its blend, and its chunked stream form. The stream tests save a colour to memory or
 * hand-build chunks, rewind, then load into a second object and compare getters, so a value has to
 * survive the bytes to pass. Expected tag lists and byte arrays pin the layout itself, which a
 * round trip alone would not catch. The description tests also depend on the active document,
 * whose print settings list the charts to leave out.
 */
#include "palette/palette_colour.h"

#include "foundation/streams.h"
#include "palette_fixture.h"
#include "threads/chart_entry.h"
#include "threads/name_list.h"

#include <gtest/gtest.h>

namespace {

CString Number(const CPaletteColour& c, const char* chart)
{
    // The local string receives the number, and returning by value copies it before the local goes
    // out of scope.
    CString out;
    return *c.GetThreadNumber(&out, chart);
}

class PaletteColourTest : public PaletteTest {
protected:
    // Returned by reference, so names added or cleared here change the document's own list, which
    // Describe and DescribeComponents consult.
    CNameList& Hidden() { return Doc().GetPrintSettings(); }
};

TEST_F(PaletteColourTest, ChartLookUpFallsBackToTheBaseNameOnly)
{
    CPaletteColour c;
    EXPECT_EQ(c.FindChart(""), -1);
    c.SetThreadNumber("DMC + Anchor", "310 + 403");
    c.SetThreadNumber("DMC", "310");
    // "DMC (2)" is not stored, so the count is dropped and "DMC" is found at index 1. The blend at
    // index 0 does not match merely because it begins with "DMC". The checks below show that case
    // matters and that one part of a blend's name does not find the blend.
    EXPECT_EQ(c.FindChart("DMC (2)"), 1);
    EXPECT_EQ(c.FindChart("DMC + Anchor"), 0);
    EXPECT_EQ(c.FindChart("dmc"), -1);
    EXPECT_EQ(c.FindChart("Anchor"), -1);

    // Replacing through a counted name keeps the stored name.
    c.SetThreadNumber("DMC (2)", "321");
    EXPECT_EQ(c.GetChartNameAt(1), CString("DMC"));
    EXPECT_EQ(Number(c, "DMC"), CString("321"));
    // Two charts are listed, so index 5 is past the end and gives an empty name.
    EXPECT_EQ(c.GetChartNameAt(5), CString(""));

    // An empty number removes the chart with its number and RGB.
    c.SetChartRgb("DMC", RGB(1, 2, 3));
    c.SetThreadNumber("DMC", "");
    EXPECT_EQ(c.GetChartCount(), 1);
    // The chart's own RGB(1, 2, 3) went with it, so the look-up falls back to the default RGB.
    EXPECT_EQ(c.GetChartRgb("DMC"), c.GetDefaultRgb());
}

TEST_F(PaletteColourTest, ChartRgbAndDefaultRgb)
{
    CPaletteColour c;
    c.SetThreadNumber("DMC", "310");
    // An empty chart name addresses the colour's default RGB.
    c.SetChartRgb("", RGB(9, 8, 7));
    c.SetChartRgb("Anchor", RGB(1, 1, 1)); // not listed: nothing
    c.SetChartRgb("DMC", RGB(4, 5, 6));
    EXPECT_EQ(c.GetDefaultRgb(), RGB(9, 8, 7));
    EXPECT_EQ(c.GetChartRgb("DMC"), RGB(4, 5, 6));
    EXPECT_EQ(c.GetChartRgb("Anchor"), RGB(9, 8, 7));
    // No blend colour was set, so the blend look-up also falls back to the default.
    EXPECT_EQ(c.GetBlendColour(0), RGB(9, 8, 7));
}

TEST_F(PaletteColourTest, Describe)
{
    CPaletteColour c;
    CString out;
    EXPECT_EQ(*c.Describe(&out), CString("<Colour not defined>"));
    c.SetThreadNumber("DMC", "310");
    c.SetName("Black");
    EXPECT_EQ(*c.Describe(&out), CString("DMC 310, Black"));
    Hidden().Add("DMC");
    EXPECT_EQ(*c.Describe(&out), CString("Black"));
    c.SetName("");
    // The colour still has a DMC number, but it is hidden and the name is empty. The result is
    // therefore empty text, not the placeholder.
    EXPECT_EQ(*c.Describe(&out), CString(""));
    Hidden().Clear();
    EXPECT_EQ(*c.Describe(&out), CString("DMC 310"));

    SetActiveDocument(nullptr);
    // DMC 310 is still stored; without an active document the placeholder is given regardless.
    EXPECT_EQ(*c.Describe(&out), CString("<Colour not defined>"));
}

TEST_F(PaletteColourTest, DescribeComponentsOfABlend)
{
    CPaletteColour c;
    c.SetThreadNumber("DMC", "310 + 321");
    c.SetName("Black + Red");
    CString out;
    // Numbers and names are split at the plus sign and paired by position: 310 with Black, 321
    // with Red. The chart name is repeated for both because it has a single component.
    EXPECT_EQ(*c.DescribeComponents(&out, FALSE), CString("DMC 310 Black + DMC 321 Red"));
    EXPECT_EQ(c.GetChartComponentCount(), 1);
    Hidden().Add("DMC");
    EXPECT_EQ(*c.DescribeComponents(&out, TRUE), CString(""));

    // Fewer numbers than names: the missing numbers are empty.
    CPaletteColour d;
    d.SetThreadNumber("DMC", "310");
    // "A(2)" counts as two names, A and A, against one number. The second part keeps the space on
    // both sides of its empty number, hence the double space in the expected text.
    d.SetName("A(2)");
    EXPECT_EQ(*d.DescribeComponents(&out, FALSE), CString("DMC 310 A + DMC  A"));
}

TEST_F(PaletteColourTest, FullFormRoundTripKeepsAllButChartRgbs)
{
    CPaletteColour c;
    c.SetChartRgb("", RGB(10, 20, 30));
    c.SetName("Black");
    c.SetThreadNumber("DMC", "310");
    c.SetThreadNumber("Anchor + DMC", "403 + 310");
    c.SetChartRgb("DMC", RGB(1, 2, 3));
    CSymbolRef cross;
    cross.SetId(7);
    cross.SetColour(RGB(255, 0, 0));
    c.SetCrossStitchSymbol(cross);
    c.SetBackstitchSymbolId(3);
    c.SetFrenchKnotSymbolId(2);
    c.SetSpareSymbolId(9);
    c.SetPartStitchShade(1);
    c.SetBackstitchPrintShade(2);
    c.SetIsBead(TRUE);
    c.SetBeadLength(3.5);
    c.SetBeadDiameter(2.25);
    c.SetStrands(3);
    c.SetBlendCount(2);
    c.SetBlendColour(1, RGB(7, 8, 9));
    c.SetVariegated(TRUE);

    MemoryStream stream;
    // FALSE selects the full form; the next test passes TRUE for the short one.
    ASSERT_TRUE(c.Save(stream, FALSE));
    RewindStream(stream);
    EXPECT_EQ(ChunkTags(stream), (std::vector<int>{637, 635, 639, 644, 640, 645, 646, 647}));
    // Chunk 640 holds the bead's length, then its diameter.
    RewindStream(stream);
    CStream* body = nullptr;
    int tag = 0;
    double beadSize[2] = {0, 0};
    while (ReadNextChunk(stream, &body, &tag)) {
        if (tag == 640) {
            ReadDouble(body, &beadSize[0]);
            ReadDouble(body, &beadSize[1]);
        }
        // The body is closed for skipped tags too, before the next chunk is requested.
        CloseStream(body);
    }
    EXPECT_EQ(beadSize[0], 3.5);
    EXPECT_EQ(beadSize[1], 2.25);
    RewindStream(stream);
    CPaletteColour d;
    ASSERT_TRUE(d.Load(stream));
    EXPECT_EQ(d.GetDefaultRgb(), RGB(10, 20, 30));
    EXPECT_EQ(d.GetName(), CString("Black"));
    EXPECT_EQ(d.GetChartCount(), 2);
    EXPECT_EQ(d.GetChartNameAt(1), CString("Anchor + DMC"));
    EXPECT_EQ(Number(d, "Anchor + DMC"), CString("403 + 310"));
    // Chart RGBs are not stored. A loaded chart reads as black, neither the saved RGB(1, 2, 3) nor
    // the default RGB(10, 20, 30).
    EXPECT_EQ(d.GetChartRgb("DMC"), RGB(0, 0, 0));
    EXPECT_EQ(d.GetCrossStitchSymbol().GetId(), 7);
    EXPECT_EQ(d.GetCrossStitchSymbol().GetColour(), RGB(255, 0, 0));
    EXPECT_EQ(d.GetBackstitchSymbol().GetId(), 3);
    EXPECT_EQ(d.GetFrenchKnotSymbol().GetId(), 2);
    EXPECT_EQ(d.GetSpareSymbol().GetId(), 9);
    EXPECT_EQ(d.GetPartStitchShade(), 1);
    EXPECT_EQ(d.GetBackstitchPrintShade(), 2);
    EXPECT_TRUE(d.GetIsBead());
    EXPECT_EQ(d.GetBeadLength(), 3.5);
    EXPECT_EQ(d.GetBeadDiameter(), 2.25);
    EXPECT_EQ(d.GetStrands(), 3);
    EXPECT_EQ(d.GetBlendCount(), 2);
    EXPECT_EQ(d.GetBlendColour(1), RGB(7, 8, 9));
    EXPECT_TRUE(d.IsVariegated());
}

TEST_F(PaletteColourTest, ShortFormDropsSymbolsShadesAndBeadFlag)
{
    CPaletteColour c;
    c.SetCrossStitchSymbolId(4);
    c.SetFullStitchShade(2);
    c.SetIsBead(TRUE);
    MemoryStream stream;
    c.Save(stream, TRUE);
    RewindStream(stream);
    EXPECT_EQ(ChunkTags(stream), (std::vector<int>{635, 638, 640, 645, 646, 647}));
    RewindStream(stream);
    CPaletteColour d;
    // Preset to 8 so that the -1 expected below proves loading resets the symbol instead of
    // leaving the old one.
    d.SetCrossStitchSymbolId(8);
    d.Load(stream);
    EXPECT_FALSE(d.GetIsBead());
    EXPECT_EQ(d.GetCrossStitchSymbol().GetId(), -1);
    EXPECT_EQ(d.GetFullStitchShade(), 0);
}

TEST_F(PaletteColourTest, SymbolReferenceChunkIsSevenBytes)
{
    CSymbolRef ref;
    ref.SetId(0x01020304);
    ref.SetColour(RGB(5, 6, 7));
    MemoryStream stream;
    ref.Save(stream);
    // Tag, body length, seven body bytes and an end marker. The body is the id in four
    // little-endian bytes, so 0x01020304 appears as 4, 3, 2, 1, followed by red, green and blue.
    EXPECT_EQ(GetStreamLength(stream), 4 + 4 + 7 + 4);
    RewindStream(stream);
    BYTE bytes[19] = {};
    ReadBytes(stream, bytes, 19);
    const BYTE expected[19] = {0x1F, 0x07, 0, 0, 7, 0, 0, 0, 4, 3, 2, 1, 5, 6, 7, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(0, memcmp(bytes, expected, 19));
}

// Writes one chunk with the given body bytes.
void WriteChunk(CStream* stream, int tag, const std::vector<BYTE>& body)
{
    // The chunk stays open for this object's lifetime, so the body must be written before the
    // scope ends. The list's end marker is left to the caller.
    CChunkWriter chunk(stream, tag);
    WriteBytes(stream, body.data(), (int)body.size());
}

std::vector<BYTE> Ints(std::initializer_list<int> values, std::vector<BYTE> prefix = {})
{
    // Appends four bytes per value after the prefix, lowest first: 1000 becomes E8 03 00 00.
    for (int v : values)
        for (int k = 0; k < 4; ++k)
            prefix.push_back((BYTE)(v >> (8 * k)));
    return prefix;
}

TEST_F(PaletteColourTest, OlderTagsRead)
{
    MemoryStream stream;
    WriteChunk(stream, 633, Ints({5}, {1, 2, 3}));
    WriteChunk(stream, 634, Ints({1, 2, 0, 1, 2, 2, 1, 0}));
    WriteChunk(stream, 642, {9, 9, 9});
    {
        // 643: RGB, bead, then four references each a chunk list.
        CChunkWriter chunk(stream, 643);
        BYTE rgb[3] = {40, 50, 60};
        WriteBytes(stream, rgb, 3);
        WriteInt(stream, 1);
        // Order decides the role: the first reference is read as the cross-stitch symbol and the
        // fourth as the spare one. Each Save adds its own end marker, separate from the one that
        // closes the outer list.
        for (int id : {11, 12, 13, 14}) {
            CSymbolRef ref;
            ref.SetId(id);
            ref.Save(stream);
        }
    }
    WriteEndOfChunks(stream);
    RewindStream(stream);
    CPaletteColour c;
    c.Load(stream);
    EXPECT_EQ(c.GetDefaultRgb(), RGB(40, 50, 60));
    EXPECT_EQ(c.GetPartStitchShade(), 2);
    EXPECT_EQ(c.GetBackstitchPrintShade(), 0);
    EXPECT_TRUE(c.GetIsBead());
    EXPECT_EQ(c.GetCrossStitchSymbol().GetId(), 11);
    EXPECT_EQ(c.GetSpareSymbol().GetId(), 14);

    // 641 gives the cross-stitch symbol colour; 636 clears the bead flag.
    MemoryStream older;
    std::vector<BYTE> body641 = Ints({1, 2, 3, 1}, {7, 7, 7});
    body641.insert(body641.end(), {0, 0, 255});
    WriteChunk(older, 641, body641);
    // Comes after 641, so its RGB(8, 8, 8) and symbol ids replace the earlier ones. It carries no
    // symbol colour, so the blue from 641 remains.
    WriteChunk(older, 636, Ints({4, 5, 6}, {8, 8, 8}));
    WriteEndOfChunks(older);
    RewindStream(older);
    CPaletteColour d;
    d.Load(older);
    EXPECT_EQ(d.GetDefaultRgb(), RGB(8, 8, 8));
    EXPECT_EQ(d.GetCrossStitchSymbol().GetId(), 4);
    EXPECT_EQ(d.GetFrenchKnotSymbol().GetId(), 6);
    EXPECT_EQ(d.GetCrossStitchSymbol().GetColour(), RGB(0, 0, 255));
    EXPECT_FALSE(d.GetIsBead());
}

TEST_F(PaletteColourTest, DamagedBlendCountIsBounded)
{
    std::vector<BYTE> body = Ints({1000});
    // 24 bytes hold eight RGB triples, although the count claims 1000. Loading must stop at eight,
    // making index 7 the last stored colour and index 8 a fallback to the default.
    body.resize(body.size() + 24, 0x11);
    MemoryStream stream;
    WriteChunk(stream, 646, body);
    WriteEndOfChunks(stream);
    RewindStream(stream);
    CPaletteColour c;
    c.Load(stream);
    EXPECT_EQ(c.GetBlendCount(), 8);
    EXPECT_EQ(c.GetBlendColour(7), RGB(0x11, 0x11, 0x11));
    EXPECT_EQ(c.GetBlendColour(8), c.GetDefaultRgb());
}

TEST_F(PaletteColourTest, BlendFromChartEntryAndClear)
{
    CChartEntry entry;
    entry.SetBlendCount(3);
    CPaletteColour c;
    c.CopyBlendFrom(entry);
    EXPECT_EQ(c.GetBlendCount(), 3);
    EXPECT_EQ(c.GetStrands(), 3);
    // Strands follow the blend count at 3, but a blend count of 1 gives 2 strands.
    entry.SetBlendCount(1);
    CPaletteColour d;
    d.CopyBlendFrom(entry);
    EXPECT_EQ(d.GetStrands(), 2);

    c.SetThreadNumber("DMC", "310");
    c.SetCrossStitchSymbolId(3);
    c.SetStrands(4);
    // Clear removes the charts and resets the symbol to -1, but leaves the strand count at 4.
    c.Clear();
    EXPECT_EQ(c.GetChartCount(), 0);
    EXPECT_EQ(c.GetCrossStitchSymbol().GetId(), -1);
    EXPECT_EQ(c.GetStrands(), 4);
}

TEST_F(PaletteColourTest, UnknownChartsDropButBlendChartsStay)
{
    CPaletteColour c;
    c.SetThreadNumber("Nowhere Threads", "1");
    c.SetThreadNumber("DMC", "310");
    c.SetThreadNumber("Nowhere + Else", "1 + 2");
    // Removal closes the gap, so DMC moves from index 1 to 0. The blend stays even though its
    // chart names are made up.
    c.DropUnknownCharts();
    ASSERT_EQ(c.GetChartCount(), 2);
    EXPECT_EQ(c.GetChartNameAt(0), CString("DMC"));
    EXPECT_EQ(c.GetChartNameAt(1), CString("Nowhere + Else"));
}

} // namespace
