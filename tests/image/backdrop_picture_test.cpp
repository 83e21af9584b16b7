// The backdrop picture: its record byte by byte, the colour cube, rows fed
// bottom-up, brightness and its undoing, placement edits, and records that
// declare more than they hold.
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "image/backdrop_picture.h"
#include "support/memory_stream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

void AppendShorts(std::vector<BYTE>& bytes, std::initializer_list<int> values)
{
    for (int v : values) {
        bytes.push_back((BYTE)(v & 0xFF));
        bytes.push_back((BYTE)((v >> 8) & 0xFF));
    }
}

void AppendInt(std::vector<BYTE>& bytes, int v)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back((BYTE)((unsigned)v >> (8 * i)));
}

void AppendDouble(std::vector<BYTE>& bytes, double v)
{
    BYTE raw[8];
    std::memcpy(raw, &v, 8);
    bytes.insert(bytes.end(), raw, raw + 8);
}

std::vector<BYTE> SavedBytes(const CBackdropPicture& picture)
{
    MemoryStream stream;
    picture.Save(stream.stream);
    return stream.Bytes();
}

// The colour cube as the palette of an 8-bit picture made without one.
std::vector<BYTE> CubePalette()
{
    std::vector<BYTE> palette(768, 0);
    static const BYTE levels[6] = {0, 51, 102, 153, 204, 255};
    for (int i = 0; i < 216; ++i) {
        palette[(size_t)(3 * i)] = levels[i / 36];
        palette[(size_t)(3 * i + 1)] = levels[i / 6 % 6];
        palette[(size_t)(3 * i + 2)] = levels[i % 6];
    }
    return palette;
}

} // namespace

// Two pixels of an 8-bit picture, 2 x 1 cells placed at left 2.6: twelve
// int16 fields, the cube palette, one tile whose top row (stored last but
// one, bottom-up) holds indexes 5 and 7, and the exact placement.
TEST(BackdropPictureTest, SavesItsRecordByteForByte)
{
    CBackdropPicture picture(8, nullptr, FALSE);
    picture.SetSize(2, 1, 2, 99);
    picture.SetPixelIndex(0, 0, 5);
    picture.SetPixelIndex(1, 0, 7);
    picture.SetLeft(2.6);

    std::vector<BYTE> expected;
    AppendShorts(expected, {3, 0, 2, 1, 2, 1, 1, 1, 8, 1, 0, 0});
    std::vector<BYTE> cube = CubePalette();
    expected.insert(expected.end(), cube.begin(), cube.end());
    // 992 white bytes (rows 31 to 1), then row 0: 5, 7 and 30 whites.
    const BYTE tile[] = {254, 255, 254, 255, 254, 255, 230, 255, 1, 5, 1, 7, 30, 255};
    expected.insert(expected.end(), std::begin(tile), std::end(tile));
    AppendInt(expected, 1827);
    AppendInt(expected, 104);
    for (double v : {2.6, 0.0, 2.0, 1.0})
        AppendDouble(expected, v);
    for (int i = 0; i < 8; ++i)
        AppendDouble(expected, 0.0);
    AppendInt(expected, 0);
    AppendInt(expected, 0);
    AppendInt(expected, -1);
    EXPECT_EQ(SavedBytes(picture), expected);

    // Read back it is the same record; without its placement chunk the
    // whole-number fields stand.
    {
        MemoryStream stream(expected);
        CBackdropPicture read(stream.stream);
        ASSERT_TRUE(read.IsLoaded());
        EXPECT_DOUBLE_EQ(read.GetLeft(), 2.6);
        EXPECT_EQ(SavedBytes(read), expected);
    }
    std::vector<BYTE> withoutPlacement(expected.begin(), expected.end() - 8 - 104 - 4);
    AppendInt(withoutPlacement, -1);
    MemoryStream stream(withoutPlacement);
    CBackdropPicture read(stream.stream);
    ASSERT_TRUE(read.IsLoaded());
    EXPECT_DOUBLE_EQ(read.GetLeft(), 3.0);
    int r = 0, g = 0, b = 0;
    ASSERT_TRUE(read.GetPixel(1, 0, &r, &g, &b));
    // Cube entry 7 is levels (0, 1, 1).
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{0, 51, 51}));
}

// A 24-bit tile packs as three planes: all blue bytes, then green, then
// red, as one run of 3072 bytes.
TEST(BackdropPictureTest, TwentyFourBitTilesPackAsThreePlanes)
{
    CBackdropPicture picture(24, nullptr, FALSE);
    picture.SetSize(1, 1, 1, 1);
    picture.SetPixel(0, 0, 10, 20, 30);
    std::vector<BYTE> bytes = SavedBytes(picture);
    const size_t tileStart = 24 + 768;
    const std::vector<BYTE> expected = {254, 255, 254, 255, 254, 255, 230, 255, 1, 30,
                                        254, 255, 254, 255, 254, 255, 254, 255, 7, 255, 1, 20,
                                        254, 255, 254, 255, 254, 255, 254, 255, 7, 255, 1, 10, 31, 255};
    ASSERT_GT(bytes.size(), tileStart + expected.size());
    EXPECT_EQ(std::vector<BYTE>(bytes.begin() + (long)tileStart, bytes.begin() + (long)(tileStart + expected.size())),
              expected);
    MemoryStream stream(bytes);
    CBackdropPicture read(stream.stream);
    int r = 0, g = 0, b = 0;
    ASSERT_TRUE(read.GetPixel(0, 0, &r, &g, &b));
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{10, 20, 30}));
}

TEST(BackdropPictureTest, SizeCubeRowsAndBrightness)
{
    // The pixel height keeps the placement's aspect, whatever is asked.
    CBackdropPicture sized(24, nullptr, FALSE);
    sized.SetSize(10, 5, 101, 77);
    EXPECT_EQ(sized.GetPixelHeight(), 51);
    std::vector<BYTE> header = SavedBytes(sized);
    EXPECT_EQ(header[12] | header[13] << 8, 4); // tile columns
    EXPECT_EQ(header[14] | header[15] << 8, 2); // tile rows

    // Colours fed to an 8-bit picture become cube colours: red 255 is level
    // 5, green 50 level 0.
    CBackdropPicture cube(8, nullptr, FALSE);
    cube.SetSize(2, 2, 2, 2);
    cube.SetPixel(1, 1, 255, 50, 153);
    int r = 0, g = 0, b = 0;
    ASSERT_TRUE(cube.GetPixel(1, 1, &r, &g, &b));
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{255, 0, 153}));
    EXPECT_FALSE(cube.GetPixel(2, 0, &r, &g, &b));

    // A bottom-up source writes its first row into the picture's last.
    CBackdropPicture rows(24, nullptr, TRUE);
    rows.SetSize(4, 4, 4, 4);
    rows.SetPixel(0, 0, 1, 2, 3);
    ASSERT_TRUE(rows.GetPixel(0, 3, &r, &g, &b));
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{1, 2, 3}));

    // Normal, very dark, normal again: 201 becomes 100, then 200; reading
    // through RestoreColour undoes the mode.
    CBackdropPicture light(24, nullptr, FALSE);
    light.SetSize(1, 1, 1, 1);
    light.SetPixel(0, 0, 201, 0, 255);
    light.SetDisplayMode(-2);
    light.GetPixel(0, 0, &r, &g, &b);
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{100, 0, 127}));
    light.RestoreColour(r, g, b);
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{200, 0, 254}));
    light.SetDisplayMode(0);
    light.GetPixel(0, 0, &r, &g, &b);
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{200, 0, 254}));
    // Very light: v / 2 + 128; the palette of an 8-bit picture changes.
    light.SetDisplayMode(2);
    light.GetPixel(0, 0, &r, &g, &b);
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{228, 128, 255}));
    cube.SetDisplayMode(1);
    cube.GetPixel(1, 1, &r, &g, &b);
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{255, 64, 178}));
}

TEST(BackdropPictureTest, PlacementFollowsTheDesign)
{
    CTavelDoc document(1, TRUE);
    document.AllocateGrid(40, 30);
    CActiveDocumentScope active(&document);
    CBackdropPicture picture(24, nullptr, FALSE);
    picture.SetSize(20, 10, 20, 10);
    picture.SetLeft(10.7);
    picture.SetPlacementSize(20.2, 10);
    picture.FitToNewDesignSize(50, 30);
    EXPECT_DOUBLE_EQ(picture.GetLeft(), 12);
    EXPECT_DOUBLE_EQ(picture.GetWidth(), 25);
    picture.Offset(-2, 3);
    EXPECT_DOUBLE_EQ(picture.GetLeft(), 10);
    EXPECT_DOUBLE_EQ(picture.GetTop(), 3);

    // A half turn of a 24 x 10 placement at (3, 4) in the 40 x 30 design.
    CBackdropPicture turned(24, nullptr, FALSE);
    turned.SetSize(24, 10, 24, 10);
    turned.SetLeft(3);
    turned.SetTop(4);
    turned.RotateReflect(2);
    EXPECT_DOUBLE_EQ(turned.GetLeft(), 13);
    EXPECT_DOUBLE_EQ(turned.GetTop(), 16);

    // A quarter turn anticlockwise of 3 x 2 pixels: the left column becomes
    // the bottom row, the top row the left column; the picture stands 2 x 3.
    CBackdropPicture quarter(24, nullptr, FALSE);
    quarter.SetSize(3, 2, 3, 2);
    quarter.SetPixel(0, 0, 10, 0, 0);
    quarter.SetPixel(2, 0, 20, 0, 0);
    quarter.SetPixel(0, 1, 30, 0, 0);
    quarter.RotateReflect(1);
    ASSERT_EQ(quarter.GetPixelWidth(), 2);
    ASSERT_EQ(quarter.GetPixelHeight(), 3);
    EXPECT_DOUBLE_EQ(quarter.GetWidth(), 2);
    EXPECT_DOUBLE_EQ(quarter.GetHeight(), 3);
    int r = 0, g = 0, b = 0;
    const int expected[][3] = {{0, 2, 10}, {0, 0, 20}, {1, 2, 30}, {1, 0, 255}};
    for (const auto& [x, y, red] : expected) {
        ASSERT_TRUE(quarter.GetPixel(x, y, &r, &g, &b));
        EXPECT_EQ(r, red) << x << "," << y;
    }
}

// Records whose fields promise what they do not hold: refused when no
// picture could be what they declare, read as far as they go when only
// their tiles are cut short. Nothing is allocated for tiles not read.
TEST(BackdropPictureTest, DamagedRecordsAreRefusedOrReadAsFarAsTheyGo)
{
    // A palette of greys: entry i is (i, i, i).
    auto record = [](int pixelWidth, int pixelHeight, int columns, int rows, int bits) {
        std::vector<BYTE> bytes;
        AppendShorts(bytes, {0, 0, 10, 10, pixelWidth, pixelHeight, columns, rows, bits, 1, 0, 0});
        for (int i = 0; i < 768; ++i)
            bytes.push_back((BYTE)(i / 3));
        return bytes;
    };
    std::vector<BYTE> noPalette = record(32, 32, 1, 1, 8);
    noPalette.resize(100);
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
        bool loaded;
    };
    const Case cases[] = {
        {"no palette", noPalette, false},
        {"tile columns disagree", record(64, 32, 1, 1, 8), false},
        {"negative width", record(-32, 32, 0, 1, 8), false},
        {"16 bits", record(32, 32, 1, 1, 16), false},
        {"larger than a picture may be", record(32767, 32767, 1024, 1024, 24), false},
        // 32,768 tiles of 3 KB declared, none present.
        {"tiles missing", record(32767, 1024, 1024, 32, 24), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryStream stream(c.bytes);
        CBackdropPicture picture(stream.stream);
        EXPECT_EQ(picture.IsLoaded() != FALSE, c.loaded);
    }

    // A tile cut short keeps what was read; the tiles after it are white.
    std::vector<BYTE> bytes = record(64, 32, 2, 1, 8);
    const BYTE firstRun[] = {200, 9};
    bytes.insert(bytes.end(), std::begin(firstRun), std::end(firstRun));
    MemoryStream stream(bytes);
    CBackdropPicture picture(stream.stream);
    ASSERT_TRUE(picture.IsLoaded());
    int r = 0, g = 0, b = 0;
    // Stored bottom-up: the first 200 bytes are rows 31 to 26.
    picture.GetPixel(0, 31, &r, &g, &b);
    EXPECT_EQ(r, 9);
    picture.GetPixel(0, 0, &r, &g, &b);
    EXPECT_EQ(r, 255);
    picture.GetPixel(40, 31, &r, &g, &b);
    EXPECT_EQ(r, 255);
    // Saved whole: two tiles of five runs each, the placement chunk and
    // the end marker.
    EXPECT_EQ(SavedBytes(picture).size(), 24 + 768 + 2 * 10 + 8 + 104 + 4u);
}

namespace {

// The record's last fields before the end marker: the two alignment pairs'
// flags of the placement chunk.
int PairFlagAt(const std::vector<BYTE>& bytes, int fromEnd)
{
    const size_t at = bytes.size() - 4 - (size_t)fromEnd;
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24;
}

} // namespace

TEST(BackdropPictureTest, TurningTheAlignedPictureDropsItsAlignmentPairs)
{
    CBackdropPicture picture(24, nullptr, FALSE);
    picture.SetSize(3, 2, 3, 2);
    std::vector<BYTE> bytes = SavedBytes(picture);
    ASSERT_EQ(PairFlagAt(bytes, 8), 0);
    // Mark the first pair set (its points stay at the origin).
    bytes[bytes.size() - 12] = 1;
    MemoryStream in(bytes);
    CBackdropPicture aligned(in.stream);
    ASSERT_TRUE(aligned.IsLoaded());
    EXPECT_EQ(PairFlagAt(SavedBytes(aligned), 8), 1);
    aligned.RotateReflect(2);
    const std::vector<BYTE> turned = SavedBytes(aligned);
    EXPECT_EQ(PairFlagAt(turned, 8), 0);
    EXPECT_EQ(PairFlagAt(turned, 4), 0);
}

// Every kind of picture the program makes a backdrop of (1, 4 and 8 bits
// with a palette, 16, 24 and 32 bits as true colour; rows fed top-down or
// bottom-up; sizes whole in tiles of 32 and not, the 40 x 32 of a design of
// 20 x 16 cells among them) reads back from its saved record whole: its
// reader takes the record to its last byte, as the design's reader asks,
// and every pixel comes back as it was set.
TEST(BackdropPictureTest, EveryKindOfPictureReadsBackWholeFromItsRecord)
{
    int palette[768];
    for (int i = 0; i < 768; ++i)
        palette[i] = (i * 37 + 11) % 256;
    struct Size {
        int width, height;
    };
    const Size sizes[] = {{40, 32}, {33, 65}, {1, 1}, {64, 31}};
    for (int bits : {1, 4, 8, 16, 24, 32})
        for (BOOL bottomUp : {FALSE, TRUE})
            for (const Size& size : sizes) {
                SCOPED_TRACE(testing::Message() << bits << " bits, bottom-up " << bottomUp << ", " << size.width
                                                << " x " << size.height);
                CBackdropPicture picture(bits, palette, bottomUp);
                picture.SetSize(size.width, size.height, size.width, size.height);
                ASSERT_EQ(picture.GetPixelHeight(), size.height);
                for (int y = 0; y < size.height; ++y)
                    for (int x = 0; x < size.width; ++x) {
                        if (bits <= 8)
                            picture.SetPixelIndex(x, y, (x * 7 + y * 13) % 256);
                        else
                            picture.SetPixel(x, y, (x * 5) % 256, (y * 3) % 256, (x + y) % 256);
                    }
                MemoryStream saved;
                picture.Save(saved.stream);
                RewindStream(saved.stream);
                CStream* body = OpenSubStream(saved.stream, GetStreamLength(saved.stream));
                ASSERT_NE(body, nullptr);
                const int damageBefore = CountChunkListDamage(body);
                CBackdropPicture read(body);
                EXPECT_TRUE(read.IsLoaded());
                EXPECT_TRUE(ChunkReadAsDeclared(body, damageBefore))
                    << TellStream(body) << " of " << GetStreamLength(body) << " bytes read";
                CloseStream(body);
                ASSERT_EQ(read.GetPixelWidth(), size.width);
                ASSERT_EQ(read.GetPixelHeight(), size.height);
                int differing = 0;
                for (int y = 0; y < size.height; ++y)
                    for (int x = 0; x < size.width; ++x) {
                        int r0 = 0, g0 = 0, b0 = 0, r1 = 0, g1 = 0, b1 = 0;
                        picture.GetPixel(x, y, &r0, &g0, &b0);
                        read.GetPixel(x, y, &r1, &g1, &b1);
                        differing += r0 != r1 || g0 != g1 || b0 != b1;
                    }
                EXPECT_EQ(differing, 0);
            }
}
