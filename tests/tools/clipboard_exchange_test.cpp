/*
 * Checks how designs, pictures and text cross the Windows clipboard. Small designs and hand-built
 * DIBs are put on the clipboard as raw bytes or through the copy functions, then pasted back and
 * compared as saved bytes or as rows of top-left palette numbers. Damaged blocks must be refused,
 * both from the clipboard and by the DIB reader directly. The later tests follow the floating
 * copy, one shared object that loading from the clipboard replaces and drawing reads. The
 * clipboard, the floating copy and the copy settings outlive a single test, so tests fill or reset
 * what they depend on.
 */
#include "tools/clipboard_exchange.h"

#include "chart/design.h"
#include "foundation/memory.h"
#include "foundation/program_settings.h"
#include "foundation/streams.h"
#include "lines/line_segment.h"
#include "platform/framework/clipboard.h"
#include "platform/base/collections.h"
#include "platform/gdi/gdi_types.h"
#include "platform/base/global_memory.h"
#include "tools/clipboard_pictures.h"
#include "tools/floating_copy.h"
#include "tools/floating_copy_drawing.h"

#include "view/view_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// Saves the design into a stream opened without a file name and copies the bytes out before the
// stream is closed, so the result doesn't depend on the stream's memory. Two designs with equal
// bytes count as equal in these tests.
Bytes SavedBytes(CDesign& design)
{
    CStream* stream = OpenStream(nullptr, 65, FALSE);
    design.Save(stream, FALSE);
    const int length = GetStreamLength(stream);
    const BYTE* data = GetStreamMemory(stream)->GetData();
    Bytes bytes(data, data + length);
    CloseStream(stream);
    return bytes;
}

// Empties the clipboard and puts the bytes on it in the format.
void PutOnClipboard(UINT format, const Bytes& bytes)
{
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // The clipboard takes movable memory, which GHND gives, zeroed as well.
    HGLOBAL block = GlobalAlloc(GHND, bytes.size());
    // A movable block of size 0 has no memory to lock, so an empty vector must skip the copy.
    if (!bytes.empty())
        std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    // Once SetClipboardData succeeds the system owns the block, so it isn't freed here.
    EXPECT_NE(SetClipboardData(format, block), nullptr);
    CloseClipboard();
}

void ClearClipboard()
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
}

// Gives an empty vector both when the clipboard can't be opened and when the format is absent.
// ASSERT can't be used here because the function returns a value.
Bytes ClipboardBytes(UINT format)
{
    Bytes bytes;
    if (!OpenClipboard(nullptr))
        return bytes;
    // The handle stays the clipboard's property: it is copied from while the clipboard is open,
    // and never freed here.
    if (HGLOBAL block = GetClipboardData(format)) {
        const auto* data = static_cast<const BYTE*>(GlobalLock(block));
        // The length is what GlobalSize reports for the block, so the tests on exact lengths need
        // that to equal the size the writer asked for.
        bytes.assign(data, data + GlobalSize(block));
        GlobalUnlock(block);
    }
    CloseClipboard();
    return bytes;
}

// A DIB: the header, the colour table, then the rows as given (already
// bottom-up and padded).
Bytes MakeDib(int width, int height, int bitCount, const std::vector<RGBQUAD>& table, const Bytes& rows)
{
    // The fields not set below stay 0. For BI_RGB a biClrUsed of 0 means a full colour table, so
    // an 8-bit DIB needs 256 entries here, and a test with a shorter table must set the field
    // itself.
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = (WORD)bitCount;
    header.biCompression = BI_RGB;
    Bytes dib(sizeof header);
    std::memcpy(dib.data(), &header, sizeof header);
    for (const RGBQUAD& entry : table) {
        const BYTE* p = reinterpret_cast<const BYTE*>(&entry);
        dib.insert(dib.end(), p, p + sizeof entry);
    }
    dib.insert(dib.end(), rows.begin(), rows.end());
    return dib;
}

// Takes red first, while RGBQUAD stores blue first.
RGBQUAD RgbQuad(int r, int g, int b) { return RGBQUAD{(BYTE)b, (BYTE)g, (BYTE)r, 0}; }

std::vector<RGBQUAD> Table256(std::vector<RGBQUAD> first)
{
    // Fills up to the 256 entries that an 8-bit DIB with biClrUsed 0 must have; the pixels then
    // start at 40 + 256 * 4 = 1064.
    first.resize(256, RgbQuad(0, 0, 0));
    return first;
}

// The design view's fixture with four distinct colours: 1 red, 2 blue,
// 3 green, 4 yellow.
class ClipboardTest : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        SetPaletteColourRgb(3, 0, 200, 0);
        SetPaletteColourRgb(4, 250, 250, 0);
    }
    void TearDown() override
    {
        // The floating copy is held outside the fixture, so it is dropped here or the next test
        // would start with it.
        ReplaceFloatingCopy(nullptr);
        ViewFixture::TearDown();
    }
    // Lists the cells row by row from the top, left to right. It reads one quarter of each cell,
    // so it can't tell a full stitch from a lone top-left quarter.
    std::vector<int> TopLeftColours(CDesign& design)
    {
        std::vector<int> colours;
        for (int y = 0; y < design.GetHeight(); y++)
            for (int x = 0; x < design.GetWidth(); x++)
                colours.push_back(design.GetCellAt(x, y)->GetTopLeft());
        return colours;
    }
};

} // namespace

TEST_F(ClipboardTest, DesignRoundTripsThroughTheClipboard)
{
    CDesign design;
    design.CopyColoursFrom(*doc);
    design.AllocateGrid(5, 3);
    design.SetCellAt(1, 1, CCell(1, 2, 3, 4));
    design.SetCellAt(4, 2, CCell(2));
    CLineSegment line;
    line.SetStart(CDoublePoint(0, 0));
    // The end lies half way across a cell, so the round trip must keep half-cell positions.
    line.SetEnd(CDoublePoint(2.5, 1));
    line.SetColour(3);
    design.AddLine(line);
    ASSERT_TRUE(CopyDesignToClipboard(&design));
    EXPECT_TRUE(CanPasteDesign());

    const Bytes block = ClipboardBytes(GetDesignClipboardFormat());
    const Bytes saved = SavedBytes(design);
    ASSERT_EQ(block.size(), saved.size() + 4) << "a 32-bit count, then the saved design";
    // The count is stored lowest byte first. The top byte is made unsigned before the shift, since
    // a value of 128 or more shifted by 24 wouldn't fit an int.
    const UINT count = block[0] | block[1] << 8 | block[2] << 16 | (UINT)block[3] << 24;
    EXPECT_EQ(count, saved.size());

    CDesign pasted;
    ASSERT_TRUE(PasteFromClipboard(&pasted, TRUE));
    EXPECT_EQ(SavedBytes(pasted), saved);
}

TEST_F(ClipboardTest, DesignBlockWithALyingCountIsRefused)
{
    CDesign design;
    design.AllocateGrid(2, 2);
    const Bytes saved = SavedBytes(design);
    const UINT format = GetDesignClipboardFormat();
    // The first count claims one byte more than follows. The second catches a check that adds in
    // 32 bits: 0xFFFFFFFF + 4 wraps to 3, which would seem to fit.
    for (UINT count : {(UINT)saved.size() + 1, 0xFFFFFFFFu}) {
        SCOPED_TRACE(count);
        Bytes block = {(BYTE)count, (BYTE)(count >> 8), (BYTE)(count >> 16), (BYTE)(count >> 24)};
        block.insert(block.end(), saved.begin(), saved.end());
        PutOnClipboard(format, block);
        CDesign pasted;
        EXPECT_FALSE(PasteFromClipboard(&pasted, TRUE));
    }
    PutOnClipboard(format, Bytes{1, 0});
    CDesign pasted;
    EXPECT_FALSE(PasteFromClipboard(&pasted, TRUE)) << "shorter than its count";
}

TEST_F(ClipboardTest, EightBitDibTakesTheNearestPaletteColours)
{
    // Entries near yellow, red, green and blue; rows bottom-up, 4 bytes
    // each.
    const auto table = Table256({RgbQuad(240, 240, 10), RgbQuad(190, 10, 10), RgbQuad(10, 190, 10), RgbQuad(10, 10, 190)});
    const Bytes rows = {2, 3, 0, 1,   // bottom row
                        0, 1, 2, 3};  // top row
    PutOnClipboard(CF_DIB, MakeDib(4, 2, 8, table, rows));
    EXPECT_TRUE(CanPasteDesign());
    CDesign pasted;
    ASSERT_TRUE(PasteFromClipboard(&pasted, FALSE));
    ASSERT_EQ(pasted.GetWidth(), 4);
    ASSERT_EQ(pasted.GetHeight(), 2);
    // The top row is stored last: entries 0, 1, 2, 3 are nearest to yellow 4, red 1, green 3 and
    // blue 2. The bottom row 2, 3, 0, 1 then gives 3, 2, 4, 1.
    EXPECT_EQ(TopLeftColours(pasted), (std::vector<int>{4, 1, 3, 2, 3, 2, 4, 1}));
    EXPECT_EQ(*pasted.GetCellAt(1, 0), CCell(1)) << "all four quarters";
}

TEST_F(ClipboardTest, LargePictureStepsDownToTheDesign)
{
    struct Case {
        // 64-bit, because 4000000000 doesn't fit a signed 32-bit int.
        long long width, height;
        int designWidth, designHeight, step;
    };
    // The step is the smallest whose whole quotients fit the design: 1000000 / 47619 is 21 rows,
    // one too many for 20, while 1000000 / 47620 is 20. Likewise 4000000000 / 244140 is 16384 and
    // / 244141 is 16383.
    const Case cases[] = {
        {300, 200, 100, 100, 3},  // 100 x 66
        {130, 130, 200, 200, 2},  // 130 x 130 passes 16375 cells
        {100, 100, 100, 100, 1},
        {1, 1000000, 20, 20, 47620},
        {4000000000LL, 1, 16383, 16383, 244141},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChoosePictureStep(c.width, c.height, c.designWidth, c.designHeight), c.step)
            << c.width << " x " << c.height;

    // A 24-bit 44 x 4 picture into the 20 x 20 design: step 3, 14 x 1
    // cells, each the pixel at (3x, 0) counted from the bottom row up.
    const int width = 44, height = 4, stride = 132;
    Bytes rows((std::size_t)stride * height, 0);
    for (int x = 0; x < width; x++) {
        // Only the row that is read (stored row 3 * (1 - 1 - 0) = 0)
        // carries colour: red at multiples of 3, blue elsewhere.
        BYTE* p = rows.data() + 3 * x;
        // Pixels are stored blue, green, red, so p[0] is blue and p[2] red.
        p[0] = x % 3 == 0 ? 0 : 200;
        p[2] = x % 3 == 0 ? 200 : 0;
    }
    PutOnClipboard(CF_DIB, MakeDib(width, height, 24, {}, rows));
    CDesign pasted;
    ASSERT_TRUE(PasteFromClipboard(&pasted, FALSE));
    EXPECT_EQ(pasted.GetWidth(), 14);
    EXPECT_EQ(pasted.GetHeight(), 1);
    // Holds only if columns 0, 3, ... 39 of the first stored row are read: a column to either side
    // is blue, and the other rows are black.
    EXPECT_EQ(TopLeftColours(pasted), std::vector<int>(14, 1));
}

TEST_F(ClipboardTest, DamagedDibIsRefusedWithinItsBlock)
{
    const auto table = Table256({RgbQuad(200, 0, 0)});
    // 40 bytes of header, 1024 of colour table and two rows of 4 pixels, 1072 in all. Each case
    // below spoils one thing in it.
    const Bytes good = MakeDib(4, 2, 8, table, Bytes(8, 0));
    // Changes the header in a copy, leaving the good DIB as it was for the other cases.
    auto withHeader = [&](void (*change)(BITMAPINFOHEADER&)) {
        Bytes dib = good;
        BITMAPINFOHEADER header;
        std::memcpy(&header, dib.data(), sizeof header);
        change(header);
        std::memcpy(dib.data(), &header, sizeof header);
        return dib;
    };
    struct Case {
        const char* name;
        Bytes dib;
    };
    // The cut-off table ends after 150 of its 256 entries. Height 3 needs 12 pixel bytes where 8
    // are present. The huge sizes catch 32-bit arithmetic: 4 * 0x7FFFFFFF wraps to -4, which a
    // signed comparison would let through.
    const Case cases[] = {
        {"shorter than a header", Bytes(good.begin(), good.begin() + 39)},
        {"colour table cut off", Bytes(good.begin(), good.begin() + 40 + 600)},
        {"pixels cut off", Bytes(good.begin(), good.end() - 1)},
        {"lying height", withHeader([](BITMAPINFOHEADER& h) { h.biHeight = 3; })},
        {"huge height", withHeader([](BITMAPINFOHEADER& h) { h.biHeight = 0x7FFFFFFF; })},
        {"huge width", withHeader([](BITMAPINFOHEADER& h) { h.biWidth = 0x7FFFFFFF; })},
        {"negative width", withHeader([](BITMAPINFOHEADER& h) { h.biWidth = -4; })},
        {"header size beyond the block", withHeader([](BITMAPINFOHEADER& h) { h.biSize = 0x10000; })},
        {"header size too small", withHeader([](BITMAPINFOHEADER& h) { h.biSize = 12; })},
        {"bit count 0", withHeader([](BITMAPINFOHEADER& h) { h.biBitCount = 0; })},
        {"bit count 64", withHeader([](BITMAPINFOHEADER& h) { h.biBitCount = 64; })},
        {"run-length compressed", withHeader([](BITMAPINFOHEADER& h) { h.biCompression = 1; })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An exact-size copy, so that any read past its end is caught.
        std::vector<BYTE> exact(c.dib);
        CDesign direct;
        EXPECT_FALSE(PasteDibIntoDesign(exact.data(), exact.size(), &direct));
        PutOnClipboard(CF_DIB, c.dib);
        CDesign pasted;
        EXPECT_FALSE(PasteFromClipboard(&pasted, FALSE));
    }
    // The same DIB whole is read.
    std::vector<BYTE> exact(good);
    // Shows that the refusals above come from the damage and not from the sample itself.
    CDesign direct;
    EXPECT_TRUE(PasteDibIntoDesign(exact.data(), exact.size(), &direct));
}

TEST_F(ClipboardTest, DibDepthsAndShortColourTables)
{
    // Deep pictures carry their colours: 16 bits as 5-5-5, 32 bits as
    // blue, green, red and a spare byte, or through the masks of a
    // bit-field DIB.
    CDesign deep;
    // Lowest byte first, the pixels are 0x7C00, the five red bits, and 0x001F, the five blue bits.
    Bytes dib = MakeDib(2, 1, 16, {}, Bytes{0x00, 0x7C, 0x1F, 0x00});
    ASSERT_TRUE(PasteDibIntoDesign(dib.data(), dib.size(), &deep));
    EXPECT_EQ(TopLeftColours(deep), (std::vector<int>{1, 2}));
    CDesign wide;
    Bytes dib32 = MakeDib(2, 1, 32, {}, Bytes{0, 200, 0, 0, 0, 250, 250, 0});
    ASSERT_TRUE(PasteDibIntoDesign(dib32.data(), dib32.size(), &wide));
    EXPECT_EQ(TopLeftColours(wide), (std::vector<int>{3, 4}));
    // Bit fields with red in the lowest byte: 0xFF is red.
    Bytes fields = MakeDib(1, 1, 32, {}, Bytes{0xFF, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF, 0, 0xFF, 0, 0, 0});
    BITMAPINFOHEADER fieldHeader;
    std::memcpy(&fieldHeader, fields.data(), sizeof fieldHeader);
    // With BI_BITFIELDS three 32-bit masks follow the header, here 0xFF for red, 0xFF00 for green
    // and 0xFF0000 for blue, and the last four bytes are the pixel. Read in the usual order its
    // 0xFF would be blue, colour 2.
    fieldHeader.biCompression = BI_BITFIELDS;
    std::memcpy(fields.data(), &fieldHeader, sizeof fieldHeader);
    CDesign masked;
    ASSERT_TRUE(PasteDibIntoDesign(fields.data(), fields.size(), &masked));
    EXPECT_EQ(TopLeftColours(masked), (std::vector<int>{1}));

    // A 4-bit DIB listing two colours: the table ends after them.
    Bytes shortTable = MakeDib(2, 1, 4, {RgbQuad(200, 0, 0), RgbQuad(0, 200, 0)}, Bytes{0x10, 0, 0, 0});
    BITMAPINFOHEADER header;
    std::memcpy(&header, shortTable.data(), sizeof header);
    // With two entries the pixels start at 40 + 2 * 4 = 48. Taking a full table of 16 would put
    // them at 104, past the end of this 52-byte block.
    header.biClrUsed = 2;
    std::memcpy(shortTable.data(), &header, sizeof header);
    CDesign four;
    ASSERT_TRUE(PasteDibIntoDesign(shortTable.data(), shortTable.size(), &four));
    // The high half of a byte is the left pixel: 0x10 is entry 1, green, then entry 0, red.
    EXPECT_EQ(TopLeftColours(four), (std::vector<int>{3, 1}));
}

TEST_F(ClipboardTest, TopDownDibLandsTheRightWayUp)
{
    // Rows stored top first when the height is negative: red over blue.
    Bytes dib = MakeDib(1, 2, 8, Table256({RgbQuad(0, 0, 0), RgbQuad(250, 0, 0), RgbQuad(0, 0, 250)}),
                        Bytes{1, 0, 0, 0, 2, 0, 0, 0});
    BITMAPINFOHEADER header;
    std::memcpy(&header, dib.data(), sizeof header);
    // Each one-pixel row is padded to 4 bytes. Treated as bottom-up, the same bytes would give 2,
    // 1.
    header.biHeight = -2;
    std::memcpy(dib.data(), &header, sizeof header);
    CDesign pasted;
    ASSERT_TRUE(PasteDibIntoDesign(dib.data(), dib.size(), &pasted));
    EXPECT_EQ(TopLeftColours(pasted), (std::vector<int>{1, 2}));
}

TEST(ClipboardDibPixelTest, ReadsEachDepth)
{
    // Read as rows of 3 bytes; the stride is passed in, so it needn't be a multiple of 4 here.
    const BYTE bits[] = {0x12, 0x80, 0x34, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60};
    struct Case {
        int x, row, stride, bitCount, value;
    };
    // Small depths count from the high end of the byte: 0x12 gives 1 then 2 at 4 bits, and its bit
    // 3 from the left is set. At 24 bits the three bytes come back reversed, so 0x10, 0x20, 0x30
    // has 0x30 lowest, with red in the low byte as in a COLORREF. Depths 16 and 32 give 0 although
    // the bytes there aren't 0.
    const Case cases[] = {
        {0, 0, 3, 4, 1},       {1, 0, 3, 4, 2},          {2, 0, 3, 4, 8},
        {3, 0, 3, 1, 1},       {8, 0, 3, 1, 1},          {9, 0, 3, 1, 0},
        {2, 0, 3, 8, 0x34},    {1, 1, 3, 8, 0x20},       {0, 1, 3, 24, 0x30 + 0x20 * 256 + 0x10 * 65536},
        {0, 2, 3, 24, 0x60 + 0x50 * 256 + 0x40 * 65536}, {0, 0, 3, 16, 0}, {0, 0, 3, 32, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetDibPixel(bits, c.x, c.row, c.stride, c.bitCount), c.value)
            << c.bitCount << " bits at " << c.x << ", " << c.row;
}

TEST_F(ClipboardTest, LaceDesignsPasteNoPictures)
{
    PutOnClipboard(CF_DIB, MakeDib(1, 1, 24, {}, Bytes{0, 0, 200, 0}));
    doc->SetDesignType(2048);
    // The design type doesn't enter into this answer; the refusal comes only when the paste is
    // tried.
    EXPECT_TRUE(CanPasteDesign());
    CDesign pasted;
    EXPECT_FALSE(PasteFromClipboard(&pasted, FALSE));
    doc->SetDesignType(0);
    // The same clipboard contents now paste, so the open document's type alone caused the refusal.
    EXPECT_TRUE(PasteFromClipboard(&pasted, FALSE));
}

TEST_F(ClipboardTest, FloatingCopyFollowsTheCopySettings)
{
    CDesign design;
    design.CopyColoursFrom(*doc);
    design.AllocateGrid(2, 2);
    design.SetCellAt(0, 0, CCell(1));
    CLineSegment line;
    line.SetStart(CDoublePoint(0, 0));
    line.SetEnd(CDoublePoint(1, 1));
    line.SetColour(2);
    design.AddLine(line);
    ASSERT_TRUE(CopyDesignToClipboard(&design));

    ASSERT_TRUE(LoadFloatingCopyFromClipboard(FALSE));
    ASSERT_NE(GetFloatingCopy(), nullptr);
    EXPECT_EQ(GetFloatingCopy()->GetLineCount(), 1);
    EXPECT_EQ(*GetFloatingCopy()->GetCellAt(0, 0), CCell(1));

    // The settings act when the floating copy is loaded: the clipboard still holds the line and
    // the cell, and the second load leaves them out.
    SetCopyBackStitch(0);
    SetCopyCrossStitch(0);
    ASSERT_TRUE(LoadFloatingCopyFromClipboard(FALSE));
    EXPECT_EQ(GetFloatingCopy()->GetLineCount(), 0);
    EXPECT_TRUE(GetFloatingCopy()->GetCellAt(0, 0)->IsAll(0));
    // The settings last beyond this test, so they are set back to 1.
    SetCopyBackStitch(1);
    SetCopyCrossStitch(1);

    // Nothing to paste: the floating copy is gone.
    ClearClipboard();
    EXPECT_FALSE(CanPasteDesign());
    EXPECT_FALSE(LoadFloatingCopyFromClipboard(FALSE));
    EXPECT_EQ(GetFloatingCopy(), nullptr);
}

TEST_F(ClipboardTest, TextLinesEndInCarriageReturnLineFeed)
{
    CStringArray lines;
    lines.Add(CString("a"));
    lines.Add(CString("b"));
    CopyTextLinesToClipboard(lines);
    const Bytes text = ClipboardBytes(CF_TEXT);
    // Six characters and the terminating zero that CF_TEXT carries, hence the explicit length 7.
    EXPECT_EQ(std::string(text.begin(), text.end()), std::string("a\r\nb\r\n", 7));
}

TEST_F(ClipboardTest, PointAreaCopyPutsDesignDibAndFloatingCopy)
{
    doc->SetCellAt(2, 3, CCell(1));
    doc->SetCellAt(3, 3, CCell(2));
    // The right-hand, lower corner comes first, so the copy has to put the corners in order
    // without writing the result back through the pointers.
    CDoublePoint p1(4, 4), p2(2, 3);
    // Cells 2..3 across, 3 down: view pixels at 10 per cell.
    ASSERT_TRUE(CopyPointAreaToClipboard(&p1, &p2, 35, 35, 25, 35, FALSE, FALSE, TRUE));
    EXPECT_EQ(p1.x, 4);
    EXPECT_EQ(p2.y, 3) << "the corners come back as given";

    const Bytes dib = ClipboardBytes(CF_DIB);
    // Header and 256-entry table take 1064 bytes; the single row of 2 pixels is padded to 4.
    ASSERT_EQ(dib.size(), 1064u + 4);
    BITMAPINFOHEADER header;
    std::memcpy(&header, dib.data(), sizeof header);
    EXPECT_EQ(header.biWidth, 2);
    EXPECT_EQ(header.biHeight, 1);
    EXPECT_EQ(header.biBitCount, 8);
    EXPECT_EQ(header.biXPelsPerMeter, 10000);
    // Entry n starts at 40 + 4 * n and its red is the third byte, so this is byte 46.
    EXPECT_EQ(dib[40 + 4 * 1 + 2], 200) << "entry 1 holds red";
    // The pixel values are the palette numbers of the cells, so table entry and colour number
    // agree.
    EXPECT_EQ(dib[1064], 1);
    EXPECT_EQ(dib[1065], 2);
    EXPECT_TRUE(IsClipboardFormatAvailable(GetDesignClipboardFormat()));
    EXPECT_NE(GetFloatingCopy(), nullptr);
}

TEST_F(ClipboardTest, FloatingCopyIsDrawnWhereItWouldBePlaced)
{
    // Handed over to ReplaceFloatingCopy and not deleted by the test; the pointer isn't used after
    // the copy is replaced with null below.
    auto* floating = new CDesign();
    floating->CopyColoursFrom(*doc);
    floating->AllocateGrid(2, 1);
    floating->SetCellAt(0, 0, CCell(1));
    floating->SetCellAt(1, 0, CCell(2));
    ReplaceFloatingCopy(floating);

    Canvas canvas(200, 200);
    Section section(canvas);
    // At 10 pixels per cell, cell (3, 4) covers x 30 to 39 and y 40 to 49, so (35, 45) is in its
    // middle and (45, 45) in that of the next cell.
    DrawFloatingCopyAt(3, 4, 0, 1);
    EXPECT_EQ(canvas.At(35, 45), kRed);
    EXPECT_EQ(canvas.At(45, 45), kBlue);

    // Turned half way: the anchor cell keeps the copy's first cell, the
    // rest lies to its left.
    canvas.Clear(RGB(255, 255, 255));
    DrawFloatingCopyAt(3, 8, 2, 1);
    EXPECT_EQ(canvas.At(35, 85), kRed);
    EXPECT_EQ(canvas.At(25, 85), kBlue);
    // The cells are drawn as the view draws stitches, inside their squares.
    EXPECT_GT(canvas.Inked(), 100);
    // Two cells of 10 x 10 pixels are 200 at most; more would mean drawing outside them.
    EXPECT_LE(canvas.Inked(), 200);

    ReplaceFloatingCopy(nullptr);
    canvas.Clear(RGB(255, 255, 255));
    DrawFloatingCopyAt(3, 4, 0, 1);
    EXPECT_EQ(canvas.Inked(), 0);
}

TEST_F(ClipboardTest, AreaCutReloadsTheFloatingCopyFromTheClipboard)
{
    doc->SetCellAt(2, 3, CCell(1));
    doc->SetCellAt(3, 3, CCell(2));
    // The columns are again given right to left: pixels 35 and 25 are columns 3 and 2.
    ASSERT_TRUE(CopyAreaToClipboard(35, 35, 25, 35, TRUE, FALSE));
    CDesign* floating = GetFloatingCopy();
    ASSERT_NE(floating, nullptr);
    ASSERT_EQ(floating->GetWidth(), 2);
    ASSERT_EQ(floating->GetHeight(), 1);
    // The colours survive although the document's cells are emptied, so the area must be copied
    // before it is cleared.
    EXPECT_EQ(TopLeftColours(*floating), (std::vector<int>{1, 2}));
    EXPECT_TRUE(doc->GetCellAt(2, 3)->IsAll(0)) << "the cut takes the cells";

    CDesign pasted;
    ASSERT_TRUE(PasteFromClipboard(&pasted, FALSE));
    EXPECT_EQ(TopLeftColours(pasted), (std::vector<int>{1, 2}));
}
