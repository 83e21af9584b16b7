/*
 * Checks a symbol set from file to canvas: loading, falling back, saving, looking up by id,
 * converting an old format and drawing. The fixture loads a file that has just been removed, so
 * its tests start from the program's built-in symbols and change them as needed. File tests set a
 * path, save, and construct a second set from that path to compare. Drawing tests replace a
 * symbol's bits with a known pattern, draw onto a small memory canvas and compare rows of
 * characters. One test stands apart and checks the knot shape routine on a bare buffer.
 */
#include "palette/symbol_set.h"

#include "palette/default_symbols.h"
#include "palette_fixture.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/windows/message_box.h"
#include "printing/output_device.h"
#include "shell/program_files.h"
#include "support/modal_expectations.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A white memory canvas whose pixels read back as '#' (black), '.' (white)
// or '?' (anything else).
class Canvas {
public:
    // The bitmap must be selected before the fill, since a fresh memory DC has only a one-pixel
    // bitmap. The fill is needed because a bitmap created without bits has undefined contents.
    Canvas(int width, int height) : m_width(width), m_height(height)
    {
        dc.CreateCompatibleDC(nullptr);
        m_bitmap.Attach(::CreateBitmap(width, height, 1, 32, nullptr));
        m_old = dc.SelectObject(&m_bitmap);
        CRect all(0, 0, width, height);
        CBrush white(RGB(255, 255, 255));
        dc.FillRect(&all, &white);
    }
    // Members are destroyed in reverse order, so the bitmap goes before the DC. GDI does not
    // delete a bitmap that is still selected, hence the old one is put back here.
    ~Canvas() { dc.SelectObject(m_old); }
    // Returns the top row first, so a test reads a pixel as rows[y][x], x counting from the left.
    std::vector<std::string> Rows()
    {
        std::vector<std::string> rows;
        for (int y = 0; y < m_height; ++y) {
            std::string row;
            for (int x = 0; x < m_width; ++x) {
                COLORREF c = dc.GetPixel(x, y);
                row += c == RGB(0, 0, 0) ? '#' : c == RGB(255, 255, 255) ? '.' : '?';
            }
            rows.push_back(row);
        }
        return rows;
    }
    CDC dc;

private:
    int m_width, m_height;
    CBitmap m_bitmap;
    CBitmap* m_old = nullptr;
};

std::string ProgramFile(const char* name)
{
    return TestProgramFolder() + "/" + name;
}

void RemoveProgramFile(const char* name)
{
    // The error code overload keeps remove from throwing, so the helper can be called whether or
    // not the file exists.
    std::error_code ignored;
    std::filesystem::remove(ProgramFile(name), ignored);
}

// A set read from a file of the program's own symbols.
class SymbolSetTest : public PaletteTest {
protected:
    void SetUp() override
    {
        PaletteTest::SetUp();
        MemoryStream stream;
        CSymbolSet* built = nullptr;
        {
            // The expectation must exist before the set is constructed, because the constructor
            // itself shows the box. Building its text also removes the files, so the load is sure
            // to miss. The block limits the expectation to this one load.
            ExpectMessageBox box(Missing("none.bsy"), IDOK);
            built = new CSymbolSet(ProgramPath("none.bsy"));
        }
        m_set.reset(built);
    }
    // Removes both the named file and the default file, then returns the message to expect. If the
    // default file stayed, the set would load that instead and the box would end with a different
    // sentence.
    static std::string Missing(const char* name)
    {
        RemoveProgramFile(name);
        RemoveProgramFile("tavel.bsy");
        return std::string("Failed to load symbols\n") + (const char*)ProgramPath(name) +
               "\nThe program's own symbols are used instead.";
    }
    CSymbolSet& Set() { return *m_set; }
    // The tests remove and rewrite the program folder's symbol file.
    ProgramFileKeeper m_defaultFile{"tavel.bsy"};
    std::unique_ptr<CSymbolSet> m_set;
};

TEST_F(SymbolSetTest, MissingFilesFallBackToTheProgramsOwnSymbols)
{
    EXPECT_EQ(Set().GetCrossStitchCount(), default_symbols::CrossStitchCount());
    EXPECT_EQ(Set().GetFrenchKnotCount(), default_symbols::FrenchKnotCount());
    EXPECT_EQ(Set().GetBackstitchCount(), default_symbols::BackstitchCount());
    // The equalities above would also hold for empty tables; this floor rules that out.
    EXPECT_GE(Set().GetCrossStitchCount(), 40);

    // A design's missing file gives way to the default file once it exists.
    Set().SetPath(ProgramPath("tavel.bsy"));
    Set().SaveFile();
    ExpectMessageBox box("Failed to load symbols\n" + std::string((const char*)ProgramPath("gone.bsy")) +
                             "\nThe default symbols are used instead.",
                         IDOK);
    CSymbolSet other(ProgramPath("gone.bsy"));
    // The set takes the path of the file it really loaded, not the one it was asked for.
    EXPECT_EQ(other.GetPath(), ProgramPath("tavel.bsy"));
    EXPECT_EQ(other.GetCrossStitchCount(), Set().GetCrossStitchCount());
}

TEST_F(SymbolSetTest, FileRoundTrip)
{
    Set().GetCrossStitchSymbol(3)->SetEditedApart(2, TRUE);
    Set().SetPath(ProgramPath("mine.bsy"));
    Set().SaveFile();
    CSymbolSet copy(ProgramPath("mine.bsy"));
    ASSERT_EQ(copy.GetCrossStitchCount(), Set().GetCrossStitchCount());
    for (int i = 0; i < copy.GetCrossStitchCount(); ++i) {
        // Symbols are fetched by id, while moving and deleting work by index, so the index is
        // first turned into an id.
        CStitchSymbol* a = Set().GetCrossStitchSymbol(Set().GetCrossStitchId(i));
        CStitchSymbol* b = copy.GetCrossStitchSymbol(copy.GetCrossStitchId(i));
        EXPECT_EQ(a->GetId(), b->GetId());
        // A 16-pixel row takes 2 bytes padded to 4, so 16 rows make 64 bytes. A 64-pixel row takes
        // 8 bytes, so 64 rows make 512.
        EXPECT_EQ(0, std::memcmp(a->GetBits16(), b->GetBits16(), 64));
        EXPECT_EQ(0, std::memcmp(a->GetBits64(), b->GetBits64(), 512));
    }
    EXPECT_TRUE(copy.GetCrossStitchSymbol(3)->IsEditedApart(2));
    EXPECT_EQ(0, std::memcmp(copy.GetBackstitchSymbol(5)->GetPattern(), Set().GetBackstitchSymbol(5)->GetPattern(),
                             128));
    EXPECT_EQ(copy.GetFrenchKnotCount(), Set().GetFrenchKnotCount());

    // A stitch symbol record is one chunk of 808 bytes and the end marker.
    MemoryStream stream;
    Set().GetCrossStitchSymbol(0)->Save(stream);
    EXPECT_EQ(GetStreamLength(stream), 820);
}

TEST_F(SymbolSetTest, DamagedCountsAndIdsAreBounded)
{
    MemoryStream stream;
    {
        CChunkWriter chunk(stream, 111);
        // The chunk claims 2147483647 records but holds one, so the reader has to stop at the data
        // present rather than trust the count.
        WriteInt(stream, 0x7FFFFFFF);
        CStitchSymbol symbol;
        symbol.SetId(2000000000);
        symbol.Save(stream);
    }
    WriteEndOfChunks(stream);
    RewindStream(stream);
    Set().Read(stream);
    // Only the record present is read.
    EXPECT_EQ(Set().GetCrossStitchCount(), 1);
    // The record is kept, yet its huge id cannot be looked up. The result 0 is also a valid index,
    // so only LookupFailed tells a miss from a hit on the first symbol.
    EXPECT_EQ(Set().FindCrossStitchSymbol(2000000000), 0);
    EXPECT_EQ(Set().LookupFailed(), 1);
    EXPECT_EQ(Set().NextFreeCrossStitchId(), 0);
    // The stream holds no French knots, and those the set had before are gone: reading replaces
    // the contents instead of adding to them.
    EXPECT_EQ(Set().GetFrenchKnotSymbol(0), nullptr);
}

TEST_F(SymbolSetTest, IdsFollowMovesAndDeletes)
{
    CSymbolSet& set = Set();
    while (set.GetCrossStitchCount() > 4)
        set.DeleteCrossStitchSymbol(4);
    const int ids[] = {10, 11, 13, 12};
    for (int i = 0; i < 4; ++i)
        set.GetCrossStitchSymbol(set.GetCrossStitchId(i))->SetId(ids[i]);
    // The ids were changed on the symbols directly, not through the set, so the maps have to be
    // rebuilt before the new ids are looked up.
    set.RebuildIdMaps();
    EXPECT_EQ(set.NextFreeCrossStitchId(), 0);
    // The second argument is the index the symbol ends up at: 10, 11, 13, 12 becomes 11, 13, 10,
    // 12. The later move from 3 to 1 gives 11, 12, 13, 10.
    set.MoveCrossStitchSymbol(0, 2);
    EXPECT_EQ(set.GetCrossStitchId(0), 11);
    EXPECT_EQ(set.GetCrossStitchId(2), 10);
    EXPECT_EQ(set.FindCrossStitchSymbol(10), 2);
    set.MoveCrossStitchSymbol(3, 1);
    EXPECT_EQ(set.GetCrossStitchId(1), 12);
    set.DeleteCrossStitchSymbol(set.FindCrossStitchSymbol(13));
    EXPECT_EQ(set.FindCrossStitchSymbol(13), 0);
    EXPECT_EQ(set.LookupFailed(), 1);
    set.FindCrossStitchSymbol(12);
    // The flag describes the latest lookup only, so a successful search clears the earlier
    // failure.
    EXPECT_EQ(set.LookupFailed(), 0);

    // Emptied first so that the ids in use are just 0, 1 and 3, which leaves 2 as the lowest free
    // one.
    while (set.GetBackstitchCount() > 0)
        set.DeleteBackstitchSymbol(0);
    for (int id : {0, 1, 3}) {
        auto* symbol = new CLineSymbol;
        symbol->SetId(id);
        set.AddBackstitchSymbol(symbol);
    }
    EXPECT_EQ(set.NextFreeBackstitchId(), 2);
}

TEST_F(SymbolSetTest, FirstGenerationFileIsConverted)
{
    std::vector<unsigned char> file = {0xC8, 0x43, 3, 0}; // 17352, 3 records
    for (int r = 0; r < 3; ++r) {
        // The offsets fit pictures of 16, 24, 32 and 64 pixels with unpadded rows after 22 bytes:
        // 22 + 32 + 72 + 128 = 254, where the 64-pixel picture starts, and 254 + 512 = 766.
        std::vector<unsigned char> record(766, 0);
        record[22] = 0xFF;           // top row of the 16-pixel picture
        record[22 + 2 * 15 + 1] = 1; // bottom right pixel
        record[254 + r] = 0x80;      // marks which record it was
        file.insert(file.end(), record.begin(), record.end());
    }
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the set opens it.
    std::ofstream(ProgramFile("old.bsy"), std::ios::binary).write((const char*)file.data(), (long)file.size());

    CSymbolSet set(ProgramPath("old.bsy"));
    ASSERT_EQ(set.GetCrossStitchCount(), 3);
    for (int id = 0; id < 3; ++id) {
        const BYTE* bits16 = set.GetCrossStitchSymbol(id)->GetBits16();
        EXPECT_EQ(bits16[15 * 4], 0xFF) << "the top row is stored last";
        EXPECT_EQ(bits16[1], 1) << "the bottom row is stored first";
        // The marker was in the top row at byte 254 + r. Conversion turns the rows over, so it
        // lands in the last stored row, at 504 + id.
        EXPECT_EQ(set.GetCrossStitchSymbol(id)->GetBits64()[63 * 8 + id], 0x80);
    }
    ASSERT_EQ(set.GetBackstitchCount(), 17);
    const BYTE* solid = set.GetBackstitchSymbol(0)->GetPattern();
    const BYTE* alternating = set.GetBackstitchSymbol(1)->GetPattern();
    for (int k = 0; k < 128; ++k) {
        EXPECT_EQ(solid[k], 0xFF);
        EXPECT_EQ(alternating[k], (k / 8) % 2 == 0 ? 0xFF : 0x00) << k;
    }
    // Every converted pattern, from the table of sixteen dash bits that
    // first-generation files imply, most significant bit first, each bit
    // eight positions long.
    const unsigned dashes[17] = {0xFFFF, 0xAAAA, 0x6666, 0x3C3C, 0x4040, 0x7E7E, 0xFE2A, 0xFFFD, 0xFF80,
                                 0xF5EA, 0xBEBE, 0x793C, 0x03F3, 0xFFE4, 0x4000, 0x4400, 0x4440};
    for (int id = 0; id < 17; ++id) {
        const BYTE* pattern = set.GetBackstitchSymbol(id)->GetPattern();
        std::string bits;
        for (int k = 0; k < 128; k += 8) {
            EXPECT_TRUE(pattern[k] == 0xFF || pattern[k] == 0) << id << " at " << k;
            EXPECT_EQ(std::count(pattern + k, pattern + k + 8, pattern[k]), 8) << id << " at " << k;
            bits += pattern[k] ? '1' : '0';
        }
        // A bitset prints its highest bit first, matching the pattern's order. For id 4, 0x4040
        // gives 0100000001000000, so positions 8 to 15 and 72 to 79 are inked.
        EXPECT_EQ(bits, std::bitset<16>(dashes[id]).to_string()) << id;
    }
    ASSERT_EQ(set.GetFrenchKnotCount(), 8);
    EXPECT_EQ(set.GetFrenchKnotId(7), 7);

    // Written back in the chunk form: read again, it is no longer converted.
    std::ifstream in(ProgramFile("old.bsy"), std::ios::binary);
    unsigned char head[2] = {};
    in.read((char*)head, 2);
    // Nothing here calls SaveFile, so loading the old file is what rewrote it.
    EXPECT_FALSE(head[0] == 0xC8 && head[1] == 0x43);
    CSymbolSet again(ProgramPath("old.bsy"));
    EXPECT_EQ(again.GetCrossStitchCount(), 3);
    EXPECT_EQ(again.GetBackstitchCount(), 17);
}

TEST(KnotShapes, PlusSignAtSixteen)
{
    BYTE bits[64] = {};
    default_symbols::DrawKnotShape(bits, 16, 6);
    // Rows are 4 bytes apart and the leftmost pixel is the top bit: x = 9 is bit 6 of the row's
    // second byte.
    auto pixel = [&](int x, int y) { return (bits[y * 4 + x / 8] >> (7 - x % 8)) & 1; };
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Both bars are three pixels thick, centred on 8, and run from 1 to 15, which leaves
            // row 0 and column 0 blank.
            bool bar = (y >= 7 && y <= 9 && x >= 1) || (x >= 7 && x <= 9 && y >= 1);
            EXPECT_EQ(pixel(x, y), bar ? 1 : 0) << x << "," << y;
        }
    }
}

TEST_F(SymbolSetTest, CrossStitchPicturesBySizeAndRowOrder)
{
    CStitchSymbol* symbol = Set().GetCrossStitchSymbol(0);
    BYTE none[512] = {};
    BYTE bottomBar[512] = {};
    std::memset(bottomBar, 0xFF, 8); // the first stored row
    symbol->SetBits16(bottomBar);
    symbol->SetBits24(none);
    symbol->SetBits32(bottomBar);
    symbol->SetBits64(none);
    // Only the 16- and 32-pixel pictures carry ink, so the result shows which kind was used: 23
    // does not yet take the 24-pixel picture, nor 63 the 64-pixel one.
    struct Case {
        int width, height;
        bool inked;
    } cases[] = {{23, 23, true}, {24, 24, false}, {63, 63, true}, {64, 64, false}, {20, 40, true}};
    for (const Case& c : cases) {
        Canvas canvas(70, 70);
        Set().DrawCrossStitchSymbol(canvas.dc, 0, 0, 0, c.width, c.height, RGB(255, 255, 255), RGB(0, 0, 0));
        auto rows = canvas.Rows();
        // The first stored row must appear at the bottom of the drawn area, and the top row must
        // stay blank.
        EXPECT_EQ(rows[(size_t)c.height - 1][0], c.inked ? '#' : '.') << c.width << "x" << c.height;
        EXPECT_EQ(rows[0][0], '.') << c.width << "x" << c.height;
    }

    // A whole 16-pixel symbol drawn at its own size.
    BYTE ring[64];
    default_symbols::DrawCrossStitch(3, 16, ring);
    symbol->SetBits16(ring);
    Canvas canvas(16, 16);
    Set().DrawCrossStitchSymbol(canvas.dc, 0, 0, 0, 16, 16, RGB(255, 255, 255), RGB(0, 0, 0));
    auto rows = canvas.Rows();
    // Stored rows run from the bottom up, so canvas row 0 is compared with stored row 15, which
    // starts at byte 60.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(rows[(size_t)y][(size_t)x] == '#', ((ring[(15 - y) * 4 + x / 8] >> (7 - x % 8)) & 1) != 0)
                << x << "," << y;
}

TEST_F(SymbolSetTest, FrenchKnotPicturesAreTopRowFirst)
{
    CStitchSymbol* knot = Set().GetFrenchKnotSymbol(0);
    BYTE topBar[512] = {};
    // Eight bytes are exactly one row of the 64-pixel picture. Drawn at 8 pixels, canvas row 0
    // covers source rows 0 to 7, so this thin bar still fills it.
    std::memset(topBar, 0xFF, 8);
    knot->SetBits64(topBar);
    Canvas canvas(8, 8);
    Set().DrawFrenchKnotPixels(canvas.dc, 0, 0, 0, 8, RGB(0, 0, 0));
    auto rows = canvas.Rows();
    EXPECT_EQ(rows[0], "########");
    EXPECT_EQ(rows[1], "........");

    // A disc of 16 pixels sampled into 8.
    BYTE disc[512] = {};
    default_symbols::DrawKnotShape(disc, 64, 0);
    knot->SetBits64(disc);
    Canvas small(8, 8);
    // With a background colour and TRUE, pixels outside the shape are painted red, which the
    // canvas reads back as '?'. The call above left them white.
    Set().DrawFrenchKnotPixels(small.dc, 0, 0, 0, 8, RGB(0, 0, 0), RGB(255, 0, 0), TRUE);
    rows = small.Rows();
    EXPECT_EQ(rows[0], "????????");
    EXPECT_EQ(rows[4], "########");
}

TEST_F(SymbolSetTest, DashPatternsAlongLines)
{
    CLineSymbol* line = Set().GetBackstitchSymbol(0);
    BYTE pattern[128];
    for (int k = 0; k < 128; ++k)
        pattern[k] = k < 64 ? 0xFF : 0x00; // half the repeat inked
    line->SetPattern(pattern);
    {
        Canvas canvas(40, 3);
        COutputDevice device(&canvas.dc);
        POINT from{0, 1}, to{40, 1};
        // The 128 pattern positions are spread over a repeat of 32 pixels, 4 to a pixel, so half
        // the pattern gives 16 pixels on and 16 off.
        Set().DrawBackstitchSymbolLine(&device, from, to, 32, RGB(0, 0, 0), 1, 0, TRUE);
        // Each dash ends one short: a run is drawn as a line to its end.
        EXPECT_EQ(canvas.Rows()[1], std::string("###############.................#######."));
        // The symbol itself keeps the position between calls, and the next block depends on this
        // value.
        EXPECT_EQ(line->GetRunPosition(), 39);
    }
    {
        // Continuing: the second segment starts where the first stopped.
        Canvas canvas(10, 3);
        COutputDevice device(&canvas.dc);
        POINT from{0, 1}, to{10, 1};
        // FALSE carries on from position 39, which is 7 into the repeat. Nine inked pixels remain
        // up to 16, and the dash ends one short, giving eight.
        Set().DrawBackstitchSymbolLine(&device, from, to, 32, RGB(0, 0, 0), 1, 0, FALSE);
        EXPECT_EQ(canvas.Rows()[1], std::string("########..").substr(0, 10));
    }

    // Five rows test bits 0, 1, 3, 4 and 6.
    for (int k = 0; k < 128; ++k)
        pattern[k] = 0x01 | 0x08 | 0x40;
    line->SetPattern(pattern);
    Canvas canvas(12, 7);
    COutputDevice device(&canvas.dc);
    POINT from{0, 3}, to{12, 3};
    // The pattern sets bits 0, 3 and 6 only. Canvas rows 1 to 5 test bits 0, 1, 3, 4 and 6 in
    // turn, so rows 1, 3 and 5 are inked.
    Set().DrawBackstitchSymbolLine(&device, from, to, 32, RGB(0, 0, 0), 5, 0, TRUE);
    auto rows = canvas.Rows();
    EXPECT_EQ(rows[1], std::string("###########."));
    EXPECT_EQ(rows[2], std::string("............"));
    EXPECT_EQ(rows[3], std::string("###########."));
    EXPECT_EQ(rows[4], std::string("............"));
    EXPECT_EQ(rows[5], std::string("###########."));
}

TEST_F(SymbolSetTest, DesignFileNamesStayInTheProgramFolder)
{
    Set().SetPath(ProgramPath("tavel.bsy"));
    Set().SaveFile();
    Set().SetPath(ProgramPath("other.bsy"));
    Set().SaveFile();
    EXPECT_EQ(GetDesignSymbolFilePath("other"), ProgramPath("other.bsy"));
    // Only the part after the last backslash counts, and it is looked up in the program folder. A
    // name with no file there, or one that is just dots, gives the default file.
    EXPECT_EQ(GetDesignSymbolFilePath("..\\other"), ProgramPath("other.bsy"));
    EXPECT_EQ(GetDesignSymbolFilePath("C:\\Windows\\other"), ProgramPath("other.bsy"));
    EXPECT_EQ(GetDesignSymbolFilePath("missing"), ProgramPath("tavel.bsy"));
    EXPECT_EQ(GetDesignSymbolFilePath(".."), ProgramPath("tavel.bsy"));
}

} // namespace

#include "platform/base/folders.h"

namespace {

// The shipped file is what the generator writes: the same symbols that the
// program builds when the file is missing.
TEST_F(SymbolSetTest, ShippedSymbolFileHoldsTheProgramsOwnSymbols)
{
    std::string shipped = GetShippedDataFolder() + "/tavel.bsy";
    // This must stop the test: with the file absent, the set would fall back to other symbols and
    // could end up comparing the program's own with themselves.
    ASSERT_TRUE(std::filesystem::exists(shipped));
    CSymbolSet file(CString(shipped.c_str()));
    CSymbolSet& own = Set();
    ASSERT_EQ(file.GetCrossStitchCount(), own.GetCrossStitchCount());
    ASSERT_EQ(file.GetFrenchKnotCount(), own.GetFrenchKnotCount());
    ASSERT_EQ(file.GetBackstitchCount(), own.GetBackstitchCount());
    // The counter is passed as an id, which relies on both sets numbering their symbols from 0
    // without gaps.
    for (int id = 0; id < own.GetCrossStitchCount(); ++id) {
        for (int size : {16, 24, 32, 64})
            EXPECT_EQ(0, std::memcmp(file.GetCrossStitchSymbol(id)->GetBits(size),
                                     own.GetCrossStitchSymbol(id)->GetBits(size), CStitchSymbol::GetBitsSize(size)))
                << id << " at " << size;
    }
    for (int id = 0; id < own.GetFrenchKnotCount(); ++id)
        EXPECT_EQ(0, std::memcmp(file.GetFrenchKnotSymbol(id)->GetBits64(), own.GetFrenchKnotSymbol(id)->GetBits64(),
                                 512));
    for (int id = 0; id < own.GetBackstitchCount(); ++id)
        EXPECT_EQ(0, std::memcmp(file.GetBackstitchSymbol(id)->GetPattern(), own.GetBackstitchSymbol(id)->GetPattern(),
                                 128));

    // A spread of ink weights, every symbol distinct.
    double lightest = 1, heaviest = 0;
    for (int i = 0; i < own.GetCrossStitchCount(); ++i) {
        double c = own.GetCrossStitchCoverage(i);
        lightest = std::min(lightest, c);
        heaviest = std::max(heaviest, c);
        // Starting j below i compares each pair once and keeps a symbol from being compared with
        // itself.
        for (int j = 0; j < i; ++j)
            EXPECT_NE(0, std::memcmp(own.GetCrossStitchSymbol(i)->GetBits16(), own.GetCrossStitchSymbol(j)->GetBits16(),
                                     64))
                << i << " and " << j;
    }
    EXPECT_LT(lightest, 0.05);
    EXPECT_GT(heaviest, 0.4);
}

} // namespace
