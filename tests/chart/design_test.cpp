/*
 * Exercises how a design is saved, loaded, copied and kept in step with its document, mostly by
 * comparing saved bytes. A saved design is a list of tagged chunks closed by an end marker, and
 * the helpers here turn a design into such bytes, load them back and split them into tags and
 * bodies. FillSampleDesign supplies values that differ from the defaults, so a field that fails to
 * travel is noticed. Later tests build older or damaged chunk lists by hand and check colours,
 * stitch extents and the active document's screen palette.
 */
#include "chart/design.h"
#include "chart/chart_item.h"

#include "chart/design_info.h"
#include "chart/design_snapshot.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/streams.h"
#include "palette/design_palette.h"
#include "palette/palette_colour.h"
#include "support/memory_stream.h"
#include "view/screen_palette.h"

#include <cstring>
#include <memory>
#include <utility>
#include <map>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A document is itself a design, so it can be passed to the helpers that take CDesign&. It stands
// in where a result depends on the document, such as print options.
class DesignTestDocument : public CTavelDoc {};

// Equal byte vectors serve as the test for equal designs, which covers saved fields that have no
// check of their own. The full form is the default.
std::vector<BYTE> SavedDesignBytes(CDesign& design, BOOL shortForm = FALSE)
{
    MemoryStream stream;
    design.Save(stream.stream, shortForm);
    return stream.Bytes();
}

// Loads on top of what the design already holds, so a field whose chunk is absent can keep its
// earlier value. The flag stays FALSE even when the bytes were saved in the short form.
void LoadFrom(CDesign& design, const std::vector<BYTE>& bytes)
{
    MemoryStream stream(bytes);
    design.Load(stream.stream, FALSE);
}

// The tags of a chunk list, with each body.
std::vector<std::pair<int, std::vector<BYTE>>> Chunks(const std::vector<BYTE>& bytes)
{
    MemoryStream stream(bytes);
    std::vector<std::pair<int, std::vector<BYTE>>> chunks;
    CStream* body = nullptr;
    int tag = 0;
    // The chunk body comes back as a stream of its own that the caller must close, so its bytes
    // are copied out before CloseStream.
    while (ReadNextChunk(stream.stream, &body, &tag)) {
        std::vector<BYTE> content((size_t)GetStreamLength(body));
        ReadBytes(body, content.data(), (int)content.size());
        chunks.emplace_back(tag, std::move(content));
        CloseStream(body);
    }
    return chunks;
}

// Keeps the order of the stream, so comparing the result checks the sequence of chunks as well as
// their presence.
std::vector<int> Tags(const std::vector<BYTE>& bytes)
{
    std::vector<int> tags;
    for (const auto& chunk : Chunks(bytes))
        tags.push_back(chunk.first);
    return tags;
}

// Copies the bytes because an offset into a byte vector need not be aligned for an int. The offset
// is not checked: offset + 4 must not exceed the body's size.
int IntAt(const std::vector<BYTE>& body, size_t offset)
{
    int value = 0;
    std::memcpy(&value, body.data() + offset, sizeof value);
    return value;
}

// An empty chart name gives a colour with an RGB value and no thread number. The name must not be
// null, since its first character is read.
CPaletteColour Thread(const char* chart, const char* number, COLORREF rgb)
{
    CPaletteColour colour;
    colour.SetChartRgb(CString(), rgb);
    if (*chart)
        colour.SetThreadNumber(chart, number);
    return colour;
}

// A design with something in every part the design data saves.
void FillSampleDesign(CDesign& design)
{
    design.AllocateGrid(12, 9);
    design.SetCellAt(3, 4, CCell(2));
    // The last cell of the 12 by 9 grid, so both dimensions have to be right for it to survive.
    design.SetCellAt(11, 8, CCell(1, 0, 0, 5));
    design.AddLine(CLineSegment(CShortPoint(0, 0), CShortPoint(6, 4), 3, FALSE));
    design.SetColour(CString(), 2, Thread("", "", RGB(200, 10, 10)));
    // Differs from the 255 of a fresh design, so a loaded 5 must have come from the stream.
    design.SetLastColourIndex(5);
    // The copy is added at the end, so the first becomes palette 1 and the second palette 2, and
    // both are named by that index. Colour 2 was set before, so both copies start with the same
    // red; the later change makes Winter alone blue. Palette 0 keeps its empty name, which is how
    // the tests address the default scheme.
    design.DuplicatePalette(0);
    design.SetPaletteChartName(1, "Autumn");
    design.DuplicatePalette(0);
    design.SetPaletteChartName(2, "Winter");
    design.SetColour("Winter", 2, Thread("", "", RGB(10, 10, 200)));
    design.SetChartName("Autumn", FALSE);
    // FALSE takes the cell out of the normal area: IsNormal(2, 3) is false afterwards, while its
    // neighbour (3, 3) stays normal.
    design.CCellMask::Set(2, 3, FALSE);
    design.CCellMask::Set(0, 0, FALSE);
    design.SetGridOriginX(4);
    design.SetGridOriginY(-2);
    design.SetSpecialColourRGB(-6, 250, 240, 230);
    design.SetSpecialColourRGB(-3, 1, 2, 3);
    design.SetTemplateColour(RGB(9, 8, 7));
    design.SetCutFabricColour(RGB(4, 5, 6));
    design.SetShowTemplate(0);
    design.SetPerforationHoleSize(7);
    design.SetPatternBackgroundColour(3);
    design.SetPattern(4);
    design.SetArea(0, 0, 12, 9);
    design.SetOutlineShape(5);
    // Both coordinates are exact in binary floating point, so they can be compared with == after
    // loading.
    design.SetAnchor(CDoublePoint(2.5, -1.25));
}

} // namespace

TEST(DesignTest, FreshDesignRoundTripGivesTheDefaults)
{
    CDesign fresh;
    std::vector<BYTE> bytes = SavedDesignBytes(fresh);
    CDesign loaded;
    LoadFrom(loaded, bytes);
    EXPECT_EQ(loaded.GetPerforationHoleSize(), 3);
    EXPECT_EQ(loaded.GetPatternBackgroundColour(), 0);
    EXPECT_EQ(loaded.GetShowTemplate(), 1);
    EXPECT_EQ(loaded.GetLastColourIndex(), 255);
    ASSERT_EQ(loaded.GetPaletteCount(), 1);
    EXPECT_TRUE(loaded.GetPaletteChartName(0).IsEmpty());
    EXPECT_TRUE(loaded.CCellMask::IsEmpty());
    EXPECT_EQ(loaded.GetOutlineShape(), 1);
    // Saving the loaded design again also covers the fields not checked one by one above.
    EXPECT_EQ(SavedDesignBytes(loaded), bytes);
}

TEST(DesignTest, FullAndShortFormsWriteTheirChunksInOrder)
{
    CDesign design;
    FillSampleDesign(design);
    EXPECT_EQ(Tags(SavedDesignBytes(design, FALSE)),
              (std::vector<int>{738, 742, 744, 749, 745, 746, 747, 748, 750, 753, 740, 741, 751, 752}));
    // The short form is the tail of the full form: the same last four chunks in the same order.
    EXPECT_EQ(Tags(SavedDesignBytes(design, TRUE)), (std::vector<int>{740, 741, 751, 752}));

    // The lace body of a design without sections: count 0, the anchor and
    // the shape, the end marker.
    CDesign fresh;
    for (const auto& [tag, body] : Chunks(SavedDesignBytes(fresh)))
        if (tag == DESIGN_TAG_BOBBIN_LACE) {
            // The size adds up as 4 + 4 + 4 for chunk 4371 with its count, 4 + 4 + 20 for chunk
            // 4373 and 4 for the end marker, 44 in all. Within 4373 the anchor's two doubles fill
            // bytes 20 to 35, which puts the shape at 36. The size is asserted first because IntAt
            // does not check its offset.
            ASSERT_EQ(body.size(), 44u);
            EXPECT_EQ(IntAt(body, 0), 4371);
            EXPECT_EQ(IntAt(body, 4), 4);
            EXPECT_EQ(IntAt(body, 8), 0);
            EXPECT_EQ(IntAt(body, 12), 4373);
            EXPECT_EQ(IntAt(body, 16), 20);
            EXPECT_EQ(IntAt(body, 36), 1);
            EXPECT_EQ(IntAt(body, 40), -1);
        }
}

// The fixed-size chunks of the full form, by their literal tags: special
// colours 12 bytes (four RGB triples), hole size and background 8, the
// template colour and its flag 3 + 4, the usage flags as chunk 5169 of 256
// bytes and an end marker (4 + 4 + 256 + 4), the Torchon pins as chunk 4368
// holding one double and an end marker (4 + 4 + 8 + 4), the cut-fabric
// colour 3.
TEST(DesignTest, TheFullFormsFixedChunksHaveTheirListedSizes)
{
    CDesign design;
    FillSampleDesign(design);
    const std::map<int, size_t> sizes = {{738, 12}, {744, 8}, {749, 7}, {745, 268}, {747, 20}, {753, 3}};
    // Chunks missing from the table are skipped, so a listed chunk that was never written would go
    // unnoticed without this count.
    int seen = 0;
    for (const auto& [tag, body] : Chunks(SavedDesignBytes(design, FALSE))) {
        const auto size = sizes.find(tag);
        if (size == sizes.end())
            continue;
        ++seen;
        EXPECT_EQ(body.size(), size->second) << tag;
        if (tag == 745) {
            EXPECT_EQ(IntAt(body, 0), 5169);
            EXPECT_EQ(IntAt(body, 4), 256);
            // The marker follows tag, length and flags: 4 + 4 + 256 = 264. For chunk 747 the same
            // sum is 4 + 4 + 8 = 16.
            EXPECT_EQ(IntAt(body, 264), -1);
        }
        if (tag == 747) {
            EXPECT_EQ(IntAt(body, 0), 4368);
            EXPECT_EQ(IntAt(body, 4), 8);
            EXPECT_EQ(IntAt(body, 16), -1);
        }
    }
    EXPECT_EQ(seen, 6);
}

TEST(DesignTest, EverythingSurvivesSaveLoadAndSnapshot)
{
    CDesign design;
    FillSampleDesign(design);
    std::vector<BYTE> bytes = SavedDesignBytes(design);

    CDesign loaded;
    LoadFrom(loaded, bytes);
    EXPECT_EQ(loaded.GetWidth(), 12);
    EXPECT_EQ(loaded.GetCellAt(3, 4)->GetTopLeft(), 2);
    EXPECT_EQ(loaded.GetLineCount(), 1);
    EXPECT_EQ(loaded.GetPaletteCount(), 3);
    EXPECT_EQ(loaded.GetPaletteChartName(2), CString("Winter"));
    // The two schemes hold different colours at index 2, so mixed-up palettes would fail one of
    // these two checks.
    EXPECT_EQ(loaded.GetColour("Winter", 2).GetDefaultRgb(), RGB(10, 10, 200));
    EXPECT_EQ(loaded.GetColour(CString(), 2).GetDefaultRgb(), RGB(200, 10, 10));
    EXPECT_EQ(loaded.GetChartName(), CString("Autumn"));
    EXPECT_EQ(loaded.GetLastColourIndex(), 5);
    EXPECT_FALSE(loaded.IsNormal(2, 3));
    EXPECT_TRUE(loaded.IsNormal(3, 3));
    EXPECT_EQ(loaded.GetGridOriginY(), -2);
    int r = 0, g = 0, b = 0;
    loaded.GetSpecialColourRGB(-6, &r, &g, &b);
    EXPECT_EQ(RGB(r, g, b), RGB(250, 240, 230));
    EXPECT_EQ(loaded.GetTemplateColour(), RGB(9, 8, 7));
    EXPECT_EQ(loaded.GetCutFabricColour(), RGB(4, 5, 6));
    EXPECT_EQ(loaded.GetShowTemplate(), 0);
    EXPECT_EQ(loaded.GetPerforationHoleSize(), 7);
    EXPECT_EQ(loaded.GetPatternBackgroundColour(), 3);
    // Chunk 744 holds the hole size, then the pattern background.
    int holeChunks = 0;
    for (const auto& [tag, body] : Chunks(bytes))
        if (tag == DESIGN_TAG_HOLES) {
            EXPECT_EQ(IntAt(body, 0), 7);
            EXPECT_EQ(IntAt(body, 4), 3);
            ++holeChunks;
        }
    EXPECT_EQ(holeChunks, 1);
    EXPECT_EQ(loaded.GetPattern(), 4);
    EXPECT_EQ(loaded.GetOutlineShape(), 5);
    EXPECT_EQ(loaded.GetAnchor().x, 2.5);
    // A second save writes the same bytes.
    EXPECT_EQ(SavedDesignBytes(loaded), bytes);

    // A snapshot keeps the full form, also through the document's file.
    CDesignSnapshot snapshot;
    snapshot.Capture(&design, 6, 1);
    MemoryStream file;
    snapshot.Save(file.stream);
    RewindStream(file.stream);
    CDesignSnapshot reread;
    reread.Load(file.stream);
    // Goes through Capture, Save, Load and Recreate before comparing, so a loss in any of these
    // steps changes the bytes.
    std::unique_ptr<CDesign> recreated(reread.Recreate());
    EXPECT_EQ(SavedDesignBytes(*recreated), bytes);
    std::unique_ptr<CDesign> clone(design.Clone());
    // A clone keeps the target's own pins, lace, store and bead settings,
    // so only the chart, mask and colours agree.
    EXPECT_EQ(clone->GetPaletteCount(), 3);
    EXPECT_FALSE(clone->IsNormal(0, 0));
    // The source has pattern 4; the clone shows 0 because this setting is among those not copied.
    EXPECT_EQ(clone->GetPattern(), 0);
}

TEST(DesignTest, PlacedItemsTravelWithTheDesign)
{
    CDesign design;
    FillSampleDesign(design);
    CChart source;
    source.AllocateGrid(3, 2);
    source.SetCellAt(0, 0, CCell(4));
    source.SetCellAt(2, 1, CCell(5));
    // The sample sets no cell at (6, 5), so the 4 read there after loading can only come from this
    // item's cell (0, 0). The test keeps no pointer to the items it creates.
    design.AddObject(6, 5, new CObjectChart(source), 0, 1);
    design.AddObject(1, 1, new CObjectChart(source), 1, 2);
    std::vector<BYTE> bytes = SavedDesignBytes(design);

    CDesign loaded;
    LoadFrom(loaded, bytes);
    ASSERT_EQ(loaded.GetObjectCount(), 2);
    // Reads go through the layer: the item's cell shows at its place.
    EXPECT_EQ(loaded.GetCellAt(6, 5)->GetTopLeft(), 4);
    EXPECT_EQ(SavedDesignBytes(loaded), bytes);
    std::unique_ptr<CDesign> clone(design.Clone());
    EXPECT_EQ(clone->GetObjectCount(), 2);
    CDesignSnapshot snapshot;
    snapshot.Capture(&design, 0, 0);
    std::unique_ptr<CDesign> recreated(snapshot.Recreate());
    // This snapshot is recreated straight from memory, without the detour through a file.
    EXPECT_EQ(SavedDesignBytes(*recreated), bytes);
}

TEST(DesignTest, DesignInformationTravelsBesideTheDesign)
{
    // The document writes its information record and its design into one
    // list; both come back whole.
    CDesign design;
    FillSampleDesign(design);
    CDesignInfo info;
    info.SetTitle("Harbour");
    info.SetDesigner("M. Reed");
    MemoryStream file;
    {
        // Tags 1 and 2 are chosen by this test. Both records are chunk lists themselves, and
        // wrapping them keeps the end marker of the first from ending the outer list.
        CChunkWriter chunk(file.stream, 1);
        info.Save(file.stream);
    }
    {
        CChunkWriter chunk(file.stream, 2);
        design.Save(file.stream, FALSE);
    }
    WriteEndOfChunks(file.stream);
    RewindStream(file.stream);

    CDesignInfo readInfo;
    CDesign readDesign;
    CStream* body = nullptr;
    int tag = 0;
    while (ReadNextChunk(file.stream, &body, &tag)) {
        if (tag == 1)
            readInfo.Load(body);
        else if (tag == 2)
            readDesign.Load(body, FALSE);
        // Runs for whichever tag was found, since the body stream has to be closed even if nothing
        // loads it.
        CloseStream(body);
    }
    EXPECT_EQ(readInfo.GetTitle(), CString("Harbour"));
    EXPECT_EQ(readInfo.GetDesigner(), CString("M. Reed"));
    EXPECT_EQ(SavedDesignBytes(readDesign), SavedDesignBytes(design));
}

TEST(DesignTest, ShortFormKeepsOnlyTheDefaultScheme)
{
    CDesign design;
    FillSampleDesign(design);
    std::vector<BYTE> bytes = SavedDesignBytes(design, TRUE);
    int schemes = 0;
    for (const auto& [tag, body] : Chunks(bytes))
        if (tag == DESIGN_TAG_SCHEMES) {
            // The body starts with the last colour index, followed by the number of palettes: 1
            // here, although the design holds three.
            EXPECT_EQ(IntAt(body, 0), 5);
            EXPECT_EQ(IntAt(body, 4), 1);
            ++schemes;
        }
    EXPECT_EQ(schemes, 1);
    CDesign loaded;
    LoadFrom(loaded, bytes);
    ASSERT_EQ(loaded.GetPaletteCount(), 1);
    EXPECT_EQ(loaded.GetColour(CString(), 2).GetDefaultRgb(), RGB(200, 10, 10));
    EXPECT_EQ(SavedDesignBytes(loaded, TRUE), bytes);
    // Fields the short form does not carry keep the loading design's.
    EXPECT_EQ(loaded.GetPerforationHoleSize(), 3);
}

TEST(DesignTest, OlderChunksAndMissingChunks)
{
    // The writer is destroyed when the lambda returns, so the chunk is complete before the next
    // one starts in the same stream.
    auto chunk = [](MemoryStream& s, int tag, const std::vector<int>& ints) {
        CChunkWriter writer(s.stream, tag);
        for (int v : ints)
            WriteInt(s.stream, v);
    };

    // 743 without 744: the hole size changes, the background colour not.
    {
        MemoryStream s;
        chunk(s, DESIGN_TAG_OLD_HOLE_SIZE, {9});
        chunk(s, DESIGN_TAG_IGNORED, {1, 2, 3});
        WriteEndOfChunks(s.stream);
        CDesign design;
        // Set to 6 before loading because a fresh design has 0; only a value other than the
        // default can show that loading left it alone.
        design.SetPatternBackgroundColour(6);
        LoadFrom(design, s.Bytes());
        EXPECT_EQ(design.GetPerforationHoleSize(), 9);
        EXPECT_EQ(design.GetPatternBackgroundColour(), 6);
        // No palette chunk leaves no palette; reading still works.
        EXPECT_EQ(design.GetPaletteCount(), 0);
        EXPECT_EQ(design.GetColour(CString(), 3).GetDefaultRgb(), 0u);
        // A short save of a design without palettes still writes one.
        for (const auto& [tag, body] : Chunks(SavedDesignBytes(design, TRUE))) {
            // The design holds no palettes at this point, yet the written count is 1.
            if (tag == DESIGN_TAG_SCHEMES) {
                EXPECT_EQ(IntAt(body, 4), 1);
            }
        }
    }

    // 739: an older palette list without the last colour index.
    {
        CDesignPalette first, second;
        first.SetEntry(1, Thread("", "", RGB(1, 1, 1)));
        second.SetTitle("Second");
        MemoryStream s;
        {
            CChunkWriter writer(s.stream, DESIGN_TAG_OLD_SCHEMES);
            // The body begins directly with the palette count; the current form has the last
            // colour index in front of it.
            WriteInt(s.stream, 2);
            first.Save(s.stream, 3, FALSE);
            second.Save(s.stream, 3, FALSE);
        }
        WriteEndOfChunks(s.stream);
        CDesign design;
        // The old list does not say how far its palettes reach, so the design is given the same 3
        // they were saved with before it loads them.
        design.SetLastColourIndex(3);
        LoadFrom(design, s.Bytes());
        ASSERT_EQ(design.GetPaletteCount(), 2);
        EXPECT_EQ(design.GetPaletteChartName(1), CString("Second"));
        EXPECT_EQ(design.GetColour(CString(), 1).GetDefaultRgb(), RGB(1, 1, 1));
    }

    // 734: older fabric counts go to the document's print options.
    {
        MemoryStream s;
        {
            // Writes 10.0 to 21.0: the first six values are the counts across and the next six the
            // counts down. Across 5 is therefore 15.0 and down 0 is 10.0 + 6 = 16.0.
            CChunkWriter writer(s.stream, DESIGN_TAG_OLD_FABRIC_COUNTS);
            for (int i = 0; i < 12; ++i)
                WriteDouble(s.stream, 10.0 + i);
        }
        WriteEndOfChunks(s.stream);
        DesignTestDocument document;
        LoadFrom(document, s.Bytes());
        EXPECT_EQ(document.GetPrintOptions().GetFabricCountAcrossAt(0), 10.0);
        EXPECT_EQ(document.GetPrintOptions().GetFabricCountAcrossAt(5), 15.0);
        EXPECT_EQ(document.GetPrintOptions().GetFabricCountDownAt(0), 16.0);
        // A plain design has no document and so no print options to receive the counts; the same
        // bytes must still load without failing.
        CDesign design;
        LoadFrom(design, s.Bytes());
    }
}

TEST(DesignTest, DamagedStreamsLoadAsFarAsTheyAreSound)
{
    CDesign design;
    FillSampleDesign(design);
    std::vector<BYTE> bytes = SavedDesignBytes(design);
    // The cuts hit different places: 3 bytes is less than one tag, 40 lies beyond the first chunk
    // of 4 + 4 + 12 = 20 bytes, and size - 5 loses the 4-byte end marker and the byte before it.
    for (size_t cut : {size_t(3), size_t(40), bytes.size() / 3, bytes.size() / 2, bytes.size() - 5}) {
        std::vector<BYTE> part(bytes.begin(), bytes.begin() + (long)cut);
        CDesign loaded;
        LoadFrom(loaded, part);
        // The result is not compared; saving checks that a partly loaded design is still
        // consistent enough to be walked through.
        SavedDesignBytes(loaded);
    }

    // A palette count far beyond what the chunk holds.
    MemoryStream s;
    {
        CChunkWriter writer(s.stream, DESIGN_TAG_SCHEMES);
        WriteInt(s.stream, 1000000);
        WriteInt(s.stream, 0x7FFFFFFF);
        CDesignPalette palette;
        palette.Save(s.stream, 255, FALSE);
    }
    WriteEndOfChunks(s.stream);
    CDesign loaded;
    LoadFrom(loaded, s.Bytes());
    // The index 1000000 must not be taken over, and loading has to stop after the one palette in
    // the body instead of trusting the count of 2147483647.
    EXPECT_EQ(loaded.GetLastColourIndex(), 255);
    EXPECT_EQ(loaded.GetPaletteCount(), 1);
}

TEST(DesignTest, SpecialColoursFollowTheDesignType)
{
    // The colour in set is written under the given type and code; read is what GetSpecialColourRGB
    // then returns, and raw what GetSpecialColourRGBRaw returns.
    struct Case {
        int type;
        int code;
        COLORREF set;
        COLORREF read;
        COLORREF raw;
    };
    const COLORREF white = RGB(255, 255, 255);
    // For type 128, white written to code -6 is held as 240, 240, 240 and reads back as white, and
    // writing that grey gives the same result. Types 8192 and 2048 turn whatever is written to -6
    // into white. The rows with type 1 or another code show that colours pass unchanged there.
    const Case cases[] = {
        {128, -6, white, white, RGB(240, 240, 240)},
        {128, -6, RGB(240, 240, 240), white, RGB(240, 240, 240)},
        {128, -5, white, white, white},
        {1, -6, white, white, white},
        {1, -6, RGB(240, 240, 240), RGB(240, 240, 240), RGB(240, 240, 240)},
        {8192, -6, RGB(10, 20, 30), white, white},
        {2048, -6, RGB(10, 20, 30), white, white},
        {2048, -4, RGB(10, 20, 30), RGB(10, 20, 30), RGB(10, 20, 30)},
    };
    for (const Case& c : cases) {
        DesignTestDocument document;
        // The type comes before the colour because it decides even the raw value: under 8192,
        // writing 10, 20, 30 leaves white.
        document.SetDesignType(c.type);
        document.SetSpecialColourRGB(c.code, GetRValue(c.set), GetGValue(c.set), GetBValue(c.set));
        int r = 0, g = 0, b = 0;
        document.GetSpecialColourRGB(c.code, &r, &g, &b);
        EXPECT_EQ(RGB(r, g, b), c.read) << c.type << " " << c.code;
        document.GetSpecialColourRGBRaw(c.code, &r, &g, &b);
        EXPECT_EQ(RGB(r, g, b), c.raw) << c.type << " " << c.code;
    }

    // Other codes are ignored and leave the outputs alone.
    CDesign design;
    design.SetSpecialColourRGB(-2, 1, 1, 1);
    // The sevens are markers: they survive only if neither call writes to its outputs.
    int r = 7, g = 7, b = 7;
    design.GetSpecialColourRGB(-7, &r, &g, &b);
    design.GetSpecialColourRGB(-2, &r, &g, &b);
    EXPECT_EQ(RGB(r, g, b), RGB(7, 7, 7));
}

TEST(DesignTest, CopyToKeepsTheTargetsPinsAndCopiesColours)
{
    DesignTestDocument target;
    target.SetDesignType(2048);
    target.AllocateGrid(10, 4);
    // The pins are counted after a refresh for this type and grid; the first row has one more than
    // the width, 10 + 1 = 11.
    target.Refresh();
    ASSERT_EQ(target.GetPinCount(), 84);
    EXPECT_EQ(target.GetPinsInFirstRow(), 11);

    CDesign source;
    FillSampleDesign(source);
    source.CopyTo(&target);
    // The width becomes 12, but the 84 pins made for the 10 by 4 grid remain, so copying does not
    // rebuild them.
    EXPECT_EQ(target.GetPinCount(), 84);
    EXPECT_EQ(target.GetWidth(), 12);
    EXPECT_EQ(target.GetPaletteCount(), 3);
    EXPECT_FALSE(target.IsNormal(2, 3));
    EXPECT_EQ(target.GetGridOriginX(), 4);
    EXPECT_EQ(target.GetChartName(), CString("Autumn"));
    EXPECT_EQ(target.GetPatternBackgroundColour(), 3);
    EXPECT_EQ(target.GetPattern(), 0);
    // The copy is deep.
    source.SetColour("Winter", 2, Thread("", "", RGB(0, 0, 0)));
    EXPECT_EQ(target.GetColour("Winter", 2).GetDefaultRgb(), RGB(10, 10, 200));

    // A source without a palette gives the target one empty palette.
    CDesign empty;
    // Four 0xFF bytes read as the int -1, the end marker, so this is a list without chunks.
    // Loading it takes away the one palette a fresh design starts with.
    LoadFrom(empty, std::vector<BYTE>{0xFF, 0xFF, 0xFF, 0xFF});
    ASSERT_EQ(empty.GetPaletteCount(), 0);
    empty.CopyTo(&target);
    // The three palettes from the earlier copy are replaced, not kept, when the source has none.
    EXPECT_EQ(target.GetPaletteCount(), 1);
}

TEST(DesignTest, CopyColoursFromTakesOnlyTheColourSet)
{
    CDesign source;
    FillSampleDesign(source);
    CDesign target;
    // Grid, chart name and hole size are given values unlike the source's, so an accidental copy
    // of them would show.
    target.AllocateGrid(3, 3);
    target.SetChartName("Mine", FALSE);
    target.SetPerforationHoleSize(11);
    target.CopyColoursFrom(source);
    EXPECT_EQ(target.GetPaletteCount(), 3);
    EXPECT_EQ(target.GetLastColourIndex(), 5);
    EXPECT_EQ(target.GetTemplateColour(), RGB(9, 8, 7));
    EXPECT_EQ(target.GetCutFabricColour(), RGB(4, 5, 6));
    EXPECT_EQ(target.GetShowTemplate(), 0);
    EXPECT_EQ(target.GetChartName(), CString("Mine"));
    EXPECT_EQ(target.GetPerforationHoleSize(), 11);
    EXPECT_EQ(target.GetWidth(), 3);
}

TEST(DesignTest, PartsReachTheirDesignAndDocument)
{
    CDesign design;
    DesignTestDocument document;
    // Runs the same checks on a plain design, whose parts must report no document, and on a
    // document, whose parts must report the document itself.
    for (CDesign* d : {&design, static_cast<CDesign*>(&document)}) {
        CTavelDoc* expected = d == &design ? nullptr : &document;
        // The cast picks the accessor as seen from one base class, so each part is checked for
        // finding the whole design from its own position in the object.
        EXPECT_EQ(static_cast<CChart*>(d)->GetDesign(), d);
        EXPECT_EQ(static_cast<CCellMask*>(d)->GetDesign(), d);
        EXPECT_EQ(static_cast<CTorchonPinSet*>(d)->GetDesign(), d);
        EXPECT_EQ(static_cast<CBobbinLace*>(d)->GetDesign(), d);
        EXPECT_EQ(static_cast<CStitchStore*>(d)->GetDesign(), d);
        EXPECT_EQ(static_cast<CDesignExtents*>(d)->GetDesign(), d);
        EXPECT_EQ(static_cast<CBeadSettings*>(d)->GetDesign(), d);
        EXPECT_EQ(static_cast<CChart*>(d)->GetDocument(), expected);
        EXPECT_EQ(static_cast<CCellMask*>(d)->GetDocument(), expected);
        EXPECT_EQ(static_cast<CStitchStore*>(d)->GetDocument(), expected);
        // The pointers are compared as CChart*, so d is converted to its chart base first; the raw
        // addresses of two bases need not be equal.
        EXPECT_EQ(static_cast<CColourUsageFlags*>(d)->GetChart(), d);
        EXPECT_EQ(static_cast<CBeadSettings*>(d)->GetDocument(), expected);
    }
}

TEST(DesignTest, ChangesReachTheStitchStore)
{
    DesignTestDocument document;
    document.AllocateGrid(8, 8);
    // A cell written to the chart widens the extents at once.
    document.SetCellAt(5, 6, CCell(3));
    // The right and bottom limits lie one past the cell: column 5 gives 6 and row 6 gives 7.
    EXPECT_EQ(document.GetRight(), 6);
    EXPECT_EQ(document.GetBottom(), 7);
    document.AddLine(CLineSegment(CShortPoint(0, 0), CShortPoint(4, 2), 4, FALSE));
    EXPECT_EQ(document.GetLeft(), 0);
    // The change mark restarts the full pass.
    document.SetChanged(TRUE);
    EXPECT_EQ(document.GetFullPass().GetPhase(), PASS_RESTART);
    // Repeats idle steps until one reports that no work is left; the usage results below are read
    // only after that. Colour 3 comes from the cell and colour 4 from the line.
    while (document.RunIdleStep()) {
    }
    EXPECT_TRUE(document.HasCrossStitches(3));
    EXPECT_TRUE(document.IsUsed(4));
}

TEST(DesignTest, ColoursOnlyForm)
{
    CDesign design;
    FillSampleDesign(design);
    MemoryStream stream;
    design.SaveColours(stream.stream);
    EXPECT_EQ(Tags(stream.Bytes()), (std::vector<int>{738, 740}));

    // 749 and 753 are read too when a list carries them.
    std::vector<BYTE> bytes = stream.Bytes();
    // Drops the 4-byte end marker, because a reader would stop there and never reach the chunks
    // added behind it.
    bytes.resize(bytes.size() - 4);
    MemoryStream extended(bytes);
    // The stream was just made from existing bytes, so writing must start at its end to add to the
    // list and not overwrite it.
    SeekStreamEnd(extended.stream);
    {
        CChunkWriter chunk(extended.stream, DESIGN_TAG_TEMPLATE);
        BYTE rgb[3] = {1, 2, 3};
        WriteBytes(extended.stream, rgb, 3);
        // The template chunk holds three colour bytes and then the show flag, here 0 in place of
        // the default 1.
        WriteInt(extended.stream, 0);
    }
    {
        CChunkWriter chunk(extended.stream, DESIGN_TAG_CUT_FABRIC);
        BYTE rgb[3] = {7, 8, 9};
        WriteBytes(extended.stream, rgb, 3);
    }
    WriteEndOfChunks(extended.stream);
    RewindStream(extended.stream);

    CDesign loaded;
    loaded.LoadColours(extended.stream, FALSE);
    EXPECT_EQ(loaded.GetPaletteCount(), 3);
    EXPECT_EQ(loaded.GetLastColourIndex(), 5);
    EXPECT_EQ(loaded.GetColour("Winter", 2).GetDefaultRgb(), RGB(10, 10, 200));
    EXPECT_EQ(loaded.GetTemplateColour(), RGB(1, 2, 3));
    EXPECT_EQ(loaded.GetShowTemplate(), 0);
    EXPECT_EQ(loaded.GetCutFabricColour(), RGB(7, 8, 9));
    MemoryStream again;
    loaded.SaveColours(again.stream);
    // The template and cut-fabric colours were loaded but are not written by SaveColours, so the
    // result equals the first stream, without the two added chunks.
    EXPECT_EQ(again.Bytes(), stream.Bytes());
}

TEST(DesignTest, OlderSinglePaletteReachesTheActiveDocument)
{
    DesignTestDocument document;
    // Has to happen before loading, since the colours of the active document are expected to reach
    // the screen palette as they are read.
    SetActiveDocument(&document);
    MemoryStream s;
    {
        CChunkWriter chunk(s.stream, DESIGN_TAG_OLD_PALETTE);
        // The value is the last colour index, not a count: 2 means that three entries follow.
        WriteInt(s.stream, 2);
        // Entries 0..2, each its own older chunk list; colour 2 gives its
        // RGB and symbol in chunk 633.
        WriteEndOfChunks(s.stream);
        WriteEndOfChunks(s.stream);
        {
            CChunkWriter colour(s.stream, 633);
            BYTE rgb[3] = {30, 60, 90};
            WriteBytes(s.stream, rgb, 3);
            WriteInt(s.stream, 4);
        }
        WriteEndOfChunks(s.stream);
    }
    {
        CChunkWriter chunk(s.stream, DESIGN_TAG_SPECIAL_COLOURS);
        // Four RGB triples for the codes -6 to -3 in that order: the first, 11, 12, 13, belongs to
        // -6 and the last, 40, 50, 60, to -3.
        BYTE special[12] = {11, 12, 13, 0, 0, 0, 0, 0, 0, 40, 50, 60};
        WriteBytes(s.stream, special, 12);
    }
    WriteEndOfChunks(s.stream);
    // The type must be set before loading, as it is what turns the stored 11, 12, 13 for code -6
    // into white.
    document.SetDesignType(8192);
    LoadFrom(document, s.Bytes());
    // Clears the global pointer before the local document is destroyed. The screen palette keeps
    // its colours and can still be read below.
    SetActiveDocument(nullptr);
    EXPECT_EQ(document.GetLastColourIndex(), 2);
    EXPECT_EQ(document.GetPaletteCount(), 1);
    EXPECT_EQ(document.GetColour(CString(), 2).GetDefaultRgb(), RGB(30, 60, 90));
    EXPECT_EQ(GetScreenPaletteRgb(2), RGB(30, 60, 90));
    // The special colours went to the screen palette; lace fabric is white.
    EXPECT_EQ(GetScreenPaletteRgb(-6), RGB(255, 255, 255));
    EXPECT_EQ(GetScreenPaletteRgb(-3), RGB(40, 50, 60));
}
