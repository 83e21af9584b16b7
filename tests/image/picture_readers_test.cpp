// The picture readers against files written by ImageMagick and libtiff's
// tools at test time (and a few hand-made byte sequences where no tool
// writes the form): every picture must arrive in the converter as the
// pixels the tool was given.
#include "image/image_converter.h"
#include "image/picture_readers.h"
#include "image/tiff_file.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/message_box.h"
#include "support/modal_expectations.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

std::ostream& operator<<(std::ostream& out, const Rgb& c)
{
    return out << "(" << c.r << "," << c.g << "," << c.b << ")";
}

using Picture = std::vector<std::vector<Rgb>>;

// Three by two: the primaries over white, black and a brown.
const Picture kColours = {
    {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}},
    {{255, 255, 255}, {0, 0, 0}, {128, 64, 32}},
};

const Picture kBlackWhite = {
    {{0, 0, 0}, {255, 255, 255}, {255, 255, 255}, {0, 0, 0}, {0, 0, 0}},
    {{255, 255, 255}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {255, 255, 255}},
};

std::string Folder()
{
    return TestProgramFolder();
}

std::string WritePpm(const std::string& name, const Picture& picture)
{
    std::string path = Folder() + "/" + name;
    std::ofstream out(path);
    out << "P3\n" << picture[0].size() << " " << picture.size() << "\n255\n";
    for (const auto& row : picture)
        for (const Rgb& c : row)
            out << c.r << " " << c.g << " " << c.b << "\n";
    return path;
}

void RunTool(const std::string& command)
{
    ASSERT_EQ(std::system((command + " 2>&1").c_str()), 0) << command;
}

std::string WritePictureFile(const std::string& name, const std::vector<unsigned char>& bytes)
{
    std::string path = Folder() + "/" + name;
    std::ofstream(path, std::ios::binary).write((const char*)bytes.data(), (std::streamsize)bytes.size());
    return path;
}

// What the converter holds after a direct read, one work pixel per
// source pixel.
Picture ReadBack(CImageConverter& converter)
{
    Picture picture((size_t)converter.GetImageHeight(), std::vector<Rgb>((size_t)converter.GetImageWidth()));
    for (int y = 0; y < converter.GetImageHeight(); ++y)
        for (int x = 0; x < converter.GetImageWidth(); ++x) {
            // Rows never fed (data that broke off) read as kEmpty.
            COLORREF c = converter.GetPixelColour(x, y, RGB(1, 2, 3));
            picture[(size_t)y][(size_t)x] = {GetRValue(c), GetGValue(c), GetBValue(c)};
        }
    return picture;
}

// The picture as ImageMagick reads the file: the independent reading.
Picture ReadWithImageMagick(const std::string& path)
{
    const std::string text = path + ".txt";
    RunTool("convert " + path + "[0] -depth 8 -colorspace sRGB txt:" + text);
    std::ifstream in(text);
    std::string line;
    Picture picture;
    while (std::getline(in, line)) {
        int x, y, r, g, b;
        if (line[0] == '#' || std::sscanf(line.c_str(), "%d,%d: (%d,%d,%d", &x, &y, &r, &g, &b) != 5)
            continue;
        if ((int)picture.size() <= y)
            picture.resize((size_t)y + 1);
        if ((int)picture[(size_t)y].size() <= x)
            picture[(size_t)y].resize((size_t)x + 1);
        picture[(size_t)y][(size_t)x] = {r, g, b};
    }
    return picture;
}

using Loader = int (*)(CImageConverter*, const char*, BOOL, int, BOOL);

Picture Load(Loader load, const std::string& path, int* result = nullptr)
{
    CImageConverter converter(FALSE);
    converter.SetShowProgress(FALSE);
    int read = load(&converter, path.c_str(), TRUE, 0, FALSE);
    if (result)
        *result = read;
    converter.ReleaseBand();
    return ReadBack(converter);
}

class PictureReadersTest : public ::testing::Test {};

TEST_F(PictureReadersTest, ToolWrittenPicturesArriveAsTheirPixels)
{
    const std::string colours = WritePpm("colours.ppm", kColours);
    const std::string mono = WritePpm("mono.ppm", kBlackWhite);
    struct Case {
        const char* file;
        std::string command;
        Loader load;
        const Picture* picture;
    };
    const Case cases[] = {
        // Bitmaps: 24 bits, 8 bits through a palette, 8 bits run-length
        // coded, the 12-byte core header, 4 and 1 bits.
        {"c24.bmp", "convert " + colours + " -type TrueColor BMP3:", LoadBmpFile, &kColours},
        {"c8.bmp", "convert " + colours + " -type Palette -colors 256 BMP3:", LoadBmpFile, &kColours},
        {"rle8.bmp", "convert " + colours + " -type Palette -compress RLE BMP3:", LoadBmpFile, &kColours},
        {"core.bmp", "convert " + colours + " -type Palette BMP2:", LoadBmpFile, &kColours},
        {"c4.bmp", "convert " + colours + " -type Palette -depth 4 -colors 16 -define bmp:format=bmp3 BMP3:",
         LoadBmpFile, &kColours},
        {"m1.bmp", "convert " + mono + " -monochrome -type Bilevel BMP3:", LoadBmpFile, &kBlackWhite},
        // PCX: three 8-bit planes, one 8-bit plane with its palette after
        // the picture, one bit.
        {"c24.pcx", "convert " + colours + " -type TrueColor PCX:", LoadPcxFile, &kColours},
        {"c8.pcx", "convert " + colours + " -type Palette PCX:", LoadPcxFile, &kColours},
        {"m1.pcx", "convert " + mono + " -monochrome PCX:", LoadPcxFile, &kBlackWhite},
        // TIFF: RGB in both byte orders, a palette picture uncompressed and
        // PackBits coded, one bit, and the first of two images.
        {"ii.tif", "convert " + colours + " -type TrueColor -compress None -endian LSB TIFF:", LoadTiffFile,
         &kColours},
        {"mm.tif", "convert " + colours + " -type TrueColor -compress None -endian MSB TIFF:", LoadTiffFile,
         &kColours},
        {"pal.tif", "convert " + colours + " -type Palette -compress None TIFF:", LoadTiffFile, &kColours},
        {"packbits.tif", "convert " + colours + " -type Palette -compress RLE -endian MSB TIFF:", LoadTiffFile,
         &kColours},
        {"m1.tif", "convert " + mono + " -type Bilevel -compress None TIFF:", LoadTiffFile, &kBlackWhite},
        {"two.tif", "convert " + colours + " " + mono + " -type TrueColor -compress None TIFF:", LoadTiffFile,
         &kColours},
    };
    for (const Case& c : cases) {
        const std::string path = Folder() + "/" + c.file;
        RunTool(c.command + path);
        int result = -1;
        Picture read = Load(c.load, path, &result);
        EXPECT_EQ(result, 1) << c.file;
        // Four bits per channel round the brown; the file holds what
        // ImageMagick reads back.
        if (std::string(c.file) == "c4.bmp")
            EXPECT_EQ(read, ReadWithImageMagick(path)) << c.file;
        else
            EXPECT_EQ(read, *c.picture) << c.file;
    }
}

TEST_F(PictureReadersTest, PackBitsAndStripsFromLibtiffDecodeLikeTheUncompressedFile)
{
    // A taller palette picture cut into strips of 3 rows by tiffcp.
    Picture tall;
    for (int y = 0; y < 10; ++y) {
        tall.emplace_back();
        for (int x = 0; x < 7; ++x)
            tall.back().push_back({x * 30, y * 20, (x * y) % 256});
    }
    const std::string source = WritePpm("tall.ppm", tall);
    const std::string plain = Folder() + "/tall.tif", strips = Folder() + "/strips.tif";
    RunTool("convert " + source + " -type Palette -compress None TIFF:" + plain);
    RunTool("tiffcp -c packbits -r 3 " + plain + " " + strips);
    EXPECT_EQ(Load(LoadTiffFile, strips), tall);
    EXPECT_EQ(Load(LoadTiffFile, plain), tall);
}

// A Modified Huffman coded TIFF (compression 2), built from the code
// tables of T.4 by hand, 8 pixels wide and 3 rows, white is zero:
//   row 0: white 3, black 2, white 3
//   row 1: white 0, black 8          (a row starting black)
//   row 2: white 8
// ImageMagick (through libtiff) reads it as the same picture.
// The same directory serves other one-sample strips: rowsPerStrip,
// compression, bits and photometric may be given, and the strip table may
// list fewer strips than the picture has.
std::vector<unsigned char> ModifiedHuffmanTiff(std::vector<unsigned char> data, int rowsPerStrip = 3,
                                               int compression = 2, int bits = 1, int photometric = 0,
                                               int width = 8, int height = 3)
{
    std::vector<unsigned char> file = {'I', 'I', 42, 0, 8, 0, 0, 0};
    auto put16 = [&](int v) {
        file.push_back((unsigned char)(v & 255));
        file.push_back((unsigned char)(v >> 8));
    };
    auto put32 = [&](unsigned v) {
        for (int i = 0; i < 4; ++i)
            file.push_back((unsigned char)(v >> (8 * i)));
    };
    const int entries = 8;
    const unsigned dataAt = 8 + 2 + entries * 12 + 4;
    put16(entries);
    auto entry = [&](int tag, int type, unsigned value) {
        put16(tag);
        put16(type);
        put32(1);
        put32(value);
    };
    entry(256, 3, (unsigned)width);
    entry(257, 3, (unsigned)height);
    entry(258, 3, (unsigned)bits);
    entry(259, 3, (unsigned)compression);
    entry(262, 3, (unsigned)photometric);
    entry(273, 4, dataAt);
    entry(278, 3, (unsigned)rowsPerStrip);
    entry(279, 4, (unsigned)data.size());
    put32(0);
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

// The black pixels ImageMagick reads in the picture file.
int ImageMagickBlackPixels(const std::string& path)
{
    const std::string text = path + ".txt";
    RunTool("convert " + path + " -depth 8 txt:" + text);
    std::ifstream in(text);
    std::string line;
    std::getline(in, line);
    int blacks = 0;
    while (std::getline(in, line))
        blacks += line.find("#000000") != std::string::npos;
    return blacks;
}

TEST_F(PictureReadersTest, ModifiedHuffmanRowsDecodeAsLibtiffDecodesThem)
{
    // Row 0: 1000 11 1000 -> 10001110 00(000000)
    // Row 1: 00110101 000101 -> 00110101 000101(00)
    // Row 2: 10011 -> 10011(000)
    const std::string path =
        WritePictureFile("mh.tif", ModifiedHuffmanTiff({0x8E, 0x00, 0x35, 0x14, 0x98}));
    const Rgb w{255, 255, 255}, k{0, 0, 0};
    const Picture expected = {
        {w, w, w, k, k, w, w, w},
        {k, k, k, k, k, k, k, k},
        {w, w, w, w, w, w, w, w},
    };
    // The independent reading first: the fixture is what it claims.
    EXPECT_EQ(ImageMagickBlackPixels(path), 10);
    EXPECT_EQ(Load(LoadTiffFile, path), expected);
}

TEST_F(PictureReadersTest, LongModifiedHuffmanRunsTakeTheirLengthsFromTheCodeTables)
{
    // From the T.4 code tables, one row each:
    // white 43 (00101100), black 5 (0011): 00101100 0011(0000), 48 wide;
    // white make-up 1856 (00000001100), white 0 (00110101):
    // 00000001 10000110 101(00000), 1856 wide.
    struct Case {
        const char* name;
        std::vector<unsigned char> data;
        int width, white;
    };
    const Case cases[] = {
        {"white43.tif", {0x2C, 0x30}, 48, 43},
        {"white1856.tif", {0x01, 0x86, 0xA0}, 1856, 1856},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WritePictureFile(c.name, ModifiedHuffmanTiff(c.data, 1, 2, 1, 0, c.width, 1));
        // The independent reading: ImageMagick's count of black pixels.
        EXPECT_EQ(ImageMagickBlackPixels(path), c.width - c.white);
        std::vector<Rgb> row((size_t)c.width, Rgb{255, 255, 255});
        std::fill(row.begin() + c.white, row.end(), Rgb{0, 0, 0});
        EXPECT_EQ(Load(LoadTiffFile, path), Picture{row});
    }
}

TEST_F(PictureReadersTest, DamagedModifiedHuffmanDataKeepsTheRowsBeforeTheDamage)
{
    // Row 0 as above, then thirteen zero bits: no code starts so.
    const std::string path = WritePictureFile("badmh.tif", ModifiedHuffmanTiff({0x8E, 0x00, 0x00, 0x00}));
    ExpectMessageBox box("Failed to read the TIFF file", IDOK);
    int result = 0;
    Picture read = Load(LoadTiffFile, path, &result);
    EXPECT_EQ(result, 1);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0][3], (Rgb{0, 0, 0}));
    EXPECT_EQ(read[0][0], (Rgb{255, 255, 255}));
}

// An uncompressed RGB TIFF, 8 bits a sample, one strip, of which `data`
// holds what the file has.
std::vector<unsigned char> UncompressedRgbTiff(int width, int height, const std::vector<unsigned char>& data)
{
    std::vector<unsigned char> file = {'I', 'I', 42, 0, 8, 0, 0, 0};
    auto put16 = [&](unsigned v) {
        file.push_back((unsigned char)(v & 255));
        file.push_back((unsigned char)(v >> 8));
    };
    auto put32 = [&](unsigned v) {
        put16(v & 0xFFFF);
        put16(v >> 16);
    };
    const unsigned entries = 7, bitsAt = 8 + 2 + entries * 12 + 4, dataAt = bitsAt + 6;
    put16(entries);
    auto entry = [&](unsigned tag, unsigned type, unsigned count, unsigned value) {
        put16(tag);
        put16(type);
        put32(count);
        put32(value);
    };
    entry(256, 3, 1, (unsigned)width);
    entry(257, 3, 1, (unsigned)height);
    entry(258, 3, 3, bitsAt);
    entry(262, 3, 1, 2);
    entry(273, 4, 1, dataAt);
    entry(277, 3, 1, 3);
    entry(278, 3, 1, (unsigned)height);
    put32(0);
    put16(8);
    put16(8);
    put16(8);
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

TEST_F(PictureReadersTest, UncompressedDataEndingEarlyAreReadAsFarAsTheyGo)
{
    const Rgb w{255, 255, 255}, k{0, 0, 0}, r{255, 0, 0}, g{0, 255, 0}, e{1, 2, 3};
    // One bit a pixel, white is zero, 8 x 4 in one strip, with only the
    // first row's byte in the file (00011000: pixels 3 and 4 black). A
    // short read of uncompressed data is no error: that row is read, and
    // the rows the file does not hold are left empty, not black, with no
    // message.
    {
        const std::string path = WritePictureFile("short1.tif", ModifiedHuffmanTiff({0x18}, 4, 1, 1, 0, 8, 4));
        int result = 0;
        const Picture read = Load(LoadTiffFile, path, &result);
        EXPECT_EQ(result, 1);
        const Picture expected = {
            {w, w, w, k, k, w, w, w},
            {e, e, e, e, e, e, e, e},
            {e, e, e, e, e, e, e, e},
            {e, e, e, e, e, e, e, e},
        };
        EXPECT_EQ(read, expected);
    }
    // RGB, 2 x 3, with the first row's six bytes only.
    {
        const std::string path = WritePictureFile("short24.tif", UncompressedRgbTiff(2, 3, {255, 0, 0, 0, 255, 0}));
        int result = 0;
        const Picture read = Load(LoadTiffFile, path, &result);
        EXPECT_EQ(result, 1);
        EXPECT_EQ(read, (Picture{{r, g}, {e, e}, {e, e}}));
    }
}

// The bitmap forms no tool writes: 4-bit run-length codes and rows stored
// top first. The palette is black, red, green, white.
std::vector<unsigned char> SmallBmp(int width, int height, int bits, int compression,
                                    const std::vector<unsigned char>& pixels)
{
    const int colours = bits <= 8 ? 1 << bits : 0;
    const int offset = 14 + 40 + 4 * colours;
    std::vector<unsigned char> file = {'B', 'M'};
    auto put = [&](unsigned v, int n) {
        for (int i = 0; i < n; ++i)
            file.push_back((unsigned char)(v >> (8 * i)));
    };
    put((unsigned)(offset + pixels.size()), 4);
    put(0, 4);
    put((unsigned)offset, 4);
    put(40, 4);
    put((unsigned)width, 4);
    put((unsigned)height, 4);
    put(1, 2);
    put((unsigned)bits, 2);
    put((unsigned)compression, 4);
    file.insert(file.end(), 20, 0);
    const unsigned palette[4] = {0x000000, 0xFF0000, 0x00FF00, 0xFFFFFF};
    for (int i = 0; i < colours; ++i) {
        unsigned c = i < 4 ? palette[i] : 0;
        put(c & 255, 1);
        put((c >> 8) & 255, 1);
        put(c >> 16, 1);
        put(0, 1);
    }
    file.insert(file.end(), pixels.begin(), pixels.end());
    return file;
}

TEST_F(PictureReadersTest, HandMadeBitmapFormsReadAsWorked)
{
    const Rgb k{0, 0, 0}, r{255, 0, 0}, g{0, 255, 0}, w{255, 255, 255};
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        Picture expected;
    };
    const Case cases[] = {
        // RLE4: a run of 5 of 0x12 gives 1, 2, 1, 2, 1; end of picture.
        {"rle4.bmp", SmallBmp(5, 1, 4, 2, {5, 0x12, 0, 1}), {{r, g, r, g, r}}},
        // RLE8: bottom row coded first, end of line, then an absolute run
        // of 3 padded to an even count, end of picture.
        {"rle8.bmp", SmallBmp(3, 2, 8, 1, {3, 3, 0, 0, 0, 3, 1, 2, 1, 0, 0, 1}), {{r, g, r}, {w, w, w}}},
        // A negative height: rows top first (4 bits, rows padded to 4 bytes).
        {"topdown.bmp", SmallBmp(2, -2, 4, 0, {0x12, 0, 0, 0, 0x30, 0, 0, 0}), {{r, g}, {w, k}}},
    };
    for (const Case& c : cases) {
        int result = 0;
        EXPECT_EQ(Load(LoadBmpFile, WritePictureFile(c.name, c.bytes), &result), c.expected) << c.name;
        EXPECT_EQ(result, 1) << c.name;
    }
}

TEST_F(PictureReadersTest, HeadersThatDescribeNoReadablePictureAreRefused)
{
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        Loader load;
        const char* message;
    };
    std::vector<unsigned char> pcx(128 + 4, 0);
    pcx[0] = 10;
    pcx[1] = 5;
    pcx[2] = 1;
    pcx[8] = 1;  // xmax 1
    pcx[10] = 0; // ymax 0
    pcx[66] = 1; // one byte per line
    std::vector<unsigned char> pcx2bits = pcx, pcx4planes = pcx, pcxHuge = pcx;
    pcx2bits[3] = 2;
    pcx2bits[65] = 1;
    pcx4planes[3] = 4;
    pcx4planes[65] = 2;
    // 65536 x 65536 one-bit pixels (xmin = ymin = -32768, xmax = ymax =
    // 32767, 8192 bytes per line) in 132 bytes: beyond any picture taken.
    pcxHuge[3] = 1;
    pcxHuge[65] = 1;
    pcxHuge[4] = pcxHuge[6] = 0x00;
    pcxHuge[5] = pcxHuge[7] = 0x80;
    pcxHuge[8] = pcxHuge[10] = 0xFF;
    pcxHuge[9] = pcxHuge[11] = 0x7F;
    pcxHuge[66] = 0x00;
    pcxHuge[67] = 0x20;
    // 4000 x 4000 eight-bit pixels: within the largest picture, but 4000
    // rows of 4000 bytes need at least 4000 x 127 bytes of runs, and the
    // file holds 4.
    std::vector<unsigned char> pcxHollow = pcx;
    pcxHollow[3] = 8;
    pcxHollow[65] = 1;
    pcxHollow[8] = pcxHollow[10] = 0x9F; // xmax = ymax = 3999
    pcxHollow[9] = pcxHollow[11] = 0x0F;
    pcxHollow[66] = 0xA0; // 4000 bytes per line
    pcxHollow[67] = 0x0F;
    // 8000 x 9000 one-bit pixels (xmax 7999, ymax 8999, 1000 bytes per
    // line), every row coded in full with 16 runs (15 of 63 bytes, one of
    // 55): 72,000,000 pixels, more than the largest picture taken
    // (64 x 1024 x 1024 = 67,108,864), though its width squared is not.
    std::vector<unsigned char> pcxTall(pcx.begin(), pcx.begin() + 128);
    pcxTall[3] = 1;
    pcxTall[65] = 1;
    pcxTall[4] = pcxTall[5] = pcxTall[6] = pcxTall[7] = 0;
    pcxTall[8] = 0x3F; // xmax = 7999
    pcxTall[9] = 0x1F;
    pcxTall[10] = 0x27; // ymax = 8999
    pcxTall[11] = 0x23;
    pcxTall[66] = 0xE8; // 1000 bytes per line
    pcxTall[67] = 0x03;
    for (int row = 0; row < 9000; ++row) {
        for (int run = 0; run < 15; ++run)
            pcxTall.insert(pcxTall.end(), {0xFF, 0x00});
        pcxTall.insert(pcxTall.end(), {0xC0 | 55, 0x00});
    }
    const Case cases[] = {
        {"wide.bmp", SmallBmp(2049, 1, 8, 0, {}), LoadBmpFile, "Invalid header in bitmap file"},
        {"bits16.bmp", SmallBmp(1, 1, 16, 0, {}), LoadBmpFile, "Invalid header in bitmap file"},
        {"unknown.bmp", SmallBmp(1, 1, 8, 7, {}), LoadBmpFile, "Invalid header in bitmap file"},
        {"zero.bmp", SmallBmp(0, 1, 8, 0, {}), LoadBmpFile, "Invalid header in bitmap file"},
        {"rletop.bmp", SmallBmp(1, -1, 8, 1, {}), LoadBmpFile, "Invalid header in bitmap file"},
        {"two.pcx", pcx2bits, LoadPcxFile, "Invalid number of bits"},
        {"planes.pcx", pcx4planes, LoadPcxFile, "Invalid number of planes"},
        {"huge.pcx", pcxHuge, LoadPcxFile, "Invalid header in bitmap file"},
        {"hollow.pcx", pcxHollow, LoadPcxFile, "Invalid header in bitmap file"},
        {"tall.pcx", pcxTall, LoadPcxFile, "Invalid header in bitmap file"},
        {"lzw.tif", {}, LoadTiffFile, "TIFF compression not supported"},
    };
    // An LZW file from ImageMagick.
    RunTool("convert " + WritePpm("lzw.ppm", kColours) + " -compress LZW TIFF:" + Folder() + "/lzw.tif");
    for (const Case& c : cases) {
        const std::string path = c.bytes.empty() ? Folder() + "/" + c.name : WritePictureFile(c.name, c.bytes);
        ExpectMessageBox box(c.message, IDOK);
        int result = -1;
        Picture read = Load(c.load, path, &result);
        EXPECT_EQ(result, 0) << c.name;
    }
}

// PCX has no side limit. A hand-laid 2100 x 3 picture, 8 bits in one plane
// with its palette after the data (version 5): index 0 black, 1 red, 2
// green, 3 white. Row 0 is black with red at x = 2048 and green at the last
// pixel, written as literal bytes; row 1 is white, written as runs of 63
// (0xFF 0x03) and one of 21 (0xD5 0x03); row 2 is black with red at x = 0.
// A one-bit 2100 x 2100 picture (4.41 megapixels), white throughout,
// written as four runs of 63 bytes and one of 12 (0xCC 0xFF) per row of
// 264 bytes, is read too: the smallest coding of its rows is what the
// file holds.
TEST_F(PictureReadersTest, PcxPicturesBeyond2048PixelsAreRead)
{
    const Rgb k{0, 0, 0}, r{255, 0, 0}, g{0, 255, 0}, w{255, 255, 255};
    auto header = [](int bits, int width, int height, int bytesPerLine) {
        std::vector<unsigned char> bytes(128, 0);
        bytes[0] = 10;
        bytes[1] = 5;
        bytes[2] = 1;
        bytes[3] = (unsigned char)bits;
        bytes[8] = (unsigned char)((width - 1) & 255);
        bytes[9] = (unsigned char)((width - 1) >> 8);
        bytes[10] = (unsigned char)((height - 1) & 255);
        bytes[11] = (unsigned char)((height - 1) >> 8);
        bytes[65] = 1;
        bytes[66] = (unsigned char)(bytesPerLine & 255);
        bytes[67] = (unsigned char)(bytesPerLine >> 8);
        return bytes;
    };
    std::vector<unsigned char> wide = header(8, 2100, 3, 2100);
    std::vector<unsigned char> row0(2100, 0), row2(2100, 0);
    row0[2048] = 1;
    row0[2099] = 2;
    row2[0] = 1;
    wide.insert(wide.end(), row0.begin(), row0.end());
    for (int i = 0; i < 33; ++i)
        wide.insert(wide.end(), {0xFF, 0x03});
    wide.insert(wide.end(), {0xD5, 0x03});
    wide.insert(wide.end(), row2.begin(), row2.end());
    const unsigned char palette[4][3] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {255, 255, 255}};
    wide.push_back(12);
    for (int i = 0; i < 256; ++i)
        for (int c = 0; c < 3; ++c)
            wide.push_back(i < 4 ? palette[i][c] : 0);
    Picture expected(3, std::vector<Rgb>(2100, k));
    expected[0][2048] = r;
    expected[0][2099] = g;
    expected[1] = std::vector<Rgb>(2100, w);
    expected[2][0] = r;
    int result = 0;
    EXPECT_EQ(Load(LoadPcxFile, WritePictureFile("wide.pcx", wide), &result), expected);
    EXPECT_EQ(result, 1);

    std::vector<unsigned char> large = header(1, 2100, 2100, 264);
    large[16 + 3] = large[16 + 4] = large[16 + 5] = 255; // header colour 1 white
    for (int y = 0; y < 2100; ++y)
        large.insert(large.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xCC, 0xFF});
    result = 0;
    Picture read = Load(LoadPcxFile, WritePictureFile("large.pcx", large), &result);
    EXPECT_EQ(result, 1);
    ASSERT_EQ(read.size(), 2100u);
    for (int y : {0, 2099})
        EXPECT_EQ(read[(size_t)y], std::vector<Rgb>(2100, w)) << y;
}

// A file that does not begin with "BM" is no bitmap: the reader refuses it
// with no message of its own (the test's hook fails on any message box).
TEST_F(PictureReadersTest, AFileNotStartingAsABitmapIsRefusedQuietly)
{
    std::vector<unsigned char> bytes = SmallBmp(1, 1, 24, 0, {});
    bytes[0] = 'X';
    int result = -1;
    Load(LoadBmpFile, WritePictureFile("notabitmap.bmp", bytes), &result);
    EXPECT_EQ(result, 0);
    result = -1;
    Load(LoadBmpFile, WritePictureFile("b.bmp", {'B'}), &result);
    EXPECT_EQ(result, 0);
}

// An RGB row the TIFF reader cannot read (its strip said to lie 2 GB into
// the file) is reported and not fed: the rows before it stay as read, the
// rest stay empty, none is made black from an unread buffer.
TEST_F(PictureReadersTest, ARgbTiffRowThatCannotBeReadIsNotFed)
{
    std::vector<unsigned char> bytes = UncompressedRgbTiff(2, 2, {255, 0, 0, 0, 255, 0, 1, 1, 1, 1, 1, 1});
    // The strip offsets entry (tag 273) holds the data's place; moved past
    // 2 GB it cannot be reached.
    for (size_t i = 10; i + 12 <= bytes.size(); i += 12)
        if (bytes[i] == 0x11 && bytes[i + 1] == 0x01) {
            bytes[i + 8] = 0;
            bytes[i + 9] = 0;
            bytes[i + 10] = 0;
            bytes[i + 11] = 0x80;
        }
    ExpectMessageBox box("Failed to read the TIFF file", IDOK);
    int result = -1;
    const Picture read = Load(LoadTiffFile, WritePictureFile("farstrip.tif", bytes), &result);
    EXPECT_EQ(result, 1);
    const Rgb e{1, 2, 3};
    EXPECT_EQ(read, (Picture{{e, e}, {e, e}}));
}

TEST_F(PictureReadersTest, TiffRgbWithPackBitsIsRefusedAsTheReaderSays)
{
    const std::string path = Folder() + "/rgbpack.tif";
    RunTool("convert " + WritePpm("rgbpack.ppm", kColours) + " -type TrueColor -compress RLE TIFF:" + path);
    ExpectMessageBox box("Invalid compression", IDOK);
    int result = -1;
    Load(LoadTiffFile, path, &result);
    EXPECT_EQ(result, 0);
}

TEST_F(PictureReadersTest, AnEndlessDirectoryChainIsNotFollowed)
{
    // One directory whose next link points back at itself.
    std::vector<unsigned char> bytes = ModifiedHuffmanTiff({0x8E, 0x00, 0x35, 0x14, 0x98});
    const size_t linkAt = 8 + 2 + 8 * 12;
    bytes[linkAt] = 8;
    const std::string path = WritePictureFile("loop.tif", bytes);
    TiffFile file = {};
    std::vector<TiffDirEntry> table(341);
    ASSERT_EQ(TiffOpen(&file, path.c_str()), TIFF_OK);
    TiffInit(&file, table.data(), 4096);
    long position = 0;
    EXPECT_EQ(TiffFindDirectory(&file, 0, &position), TIFF_OK);
    EXPECT_EQ(position, 8);
    EXPECT_EQ(TiffFindDirectory(&file, 1, &position), TIFF_READ_FAILED);
    EXPECT_EQ(TiffFindDirectory(&file, -1, &position), TIFF_READ_FAILED);
    // The first image still reads.
    EXPECT_EQ(TiffReadDirectory(&file, 0), TIFF_OK);
    EXPECT_EQ(+file.imageWidth, 8u);
    TiffClose(&file);
}

TEST_F(PictureReadersTest, TiffDirectoryValuesReadAsStored)
{
    // A width stored as a SHORT of 40000, no RowsPerStrip, a directory of
    // one entry more than a small table holds.
    std::vector<unsigned char> file = {'M', 'M', 0, 42, 0, 0, 0, 8};
    auto put16 = [&](int v) {
        file.push_back((unsigned char)(v >> 8));
        file.push_back((unsigned char)(v & 255));
    };
    auto put32 = [&](unsigned v) {
        for (int i = 3; i >= 0; --i)
            file.push_back((unsigned char)(v >> (8 * i)));
    };
    put16(4);
    auto entry = [&](int tag, int type, unsigned count, unsigned value) {
        put16(tag);
        put16(type);
        put32(count);
        put32(value);
    };
    entry(256, 3, 1, 40000u << 16);
    entry(257, 4, 1, 7);
    entry(273, 4, 1, 200);
    entry(296, 3, 1, 3u << 16);
    put32(0);
    const std::string path = WritePictureFile("values.tif", file);
    TiffFile tiff = {};
    std::vector<TiffDirEntry> table(4);
    ASSERT_EQ(TiffOpen(&tiff, path.c_str()), TIFF_OK);
    TiffInit(&tiff, table.data(), 4 * 12);
    ASSERT_EQ(TiffReadDirectory(&tiff, 0), TIFF_OK);
    EXPECT_EQ(+tiff.imageWidth, 40000u);
    EXPECT_EQ(+tiff.imageLength, 7u);
    EXPECT_EQ(+tiff.rowsPerStrip, 7);
    EXPECT_EQ(+tiff.resolutionUnit, 3);
    // A table of three entries keeps the first three tags.
    TiffInit(&tiff, table.data(), 3 * 12);
    ASSERT_EQ(TiffReadDirectory(&tiff, 0), TIFF_OK);
    EXPECT_EQ(+tiff.entryCount, 3);
    EXPECT_EQ(+tiff.resolutionUnit, 2);
    long position = 0;
    EXPECT_EQ(TiffFindDirectory(&tiff, 1, &position), TIFF_READ_FAILED);
    EXPECT_EQ(TiffFindDirectory(&tiff, -1, &position), TIFF_OK);
    EXPECT_EQ(position, 8 + 2 + 4 * 12);
    TiffClose(&tiff);
}

TEST_F(PictureReadersTest, TiffFaultsAreRefusedOrReadAsFarAsSound)
{
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        const char* message;
        int result;
    };
    const Case cases[] = {
        // Three strips of one row, but a strip table of one entry.
        {"fewstrips.tif", ModifiedHuffmanTiff({0x8E, 0x00, 0x35, 0x14, 0x98}, 1), "Failed to read the TIFF file", 0},
        // No bits per sample: the grey ramp would divide by zero.
        {"zerobits.tif", ModifiedHuffmanTiff({0}, 3, 1, 0), "Failed to load the TIFF colour palette", 0},
        // PackBits data that ends inside the second row.
        {"short.tif", ModifiedHuffmanTiff({0x02, 10, 20, 30}, 2, 32773, 8, 1, 3, 2), "Failed to read the TIFF file", 1},
    };
    for (const Case& c : cases) {
        ExpectMessageBox box(c.message, IDOK);
        int result = -1;
        Picture read = Load(LoadTiffFile, WritePictureFile(c.name, c.bytes), &result);
        EXPECT_EQ(result, c.result) << c.name;
        if (std::string(c.name) == "short.tif") {
            ASSERT_EQ(read.size(), 2u);
            EXPECT_EQ(read[0], (std::vector<Rgb>{{10, 10, 10}, {20, 20, 20}, {30, 30, 30}}));
            // The broken row is left empty, not black.
            EXPECT_EQ(read[1], (std::vector<Rgb>(3, Rgb{1, 2, 3})));
        }
    }
}

TEST_F(PictureReadersTest, CmykInkBeyondWhiteGivesNoChannelBelowZero)
{
    // Dark red in CMYK: no cyan, full magenta and yellow, black 127; the
    // green and blue sums pass 255 and stop at 0.
    // White is no ink at all: 255 on every channel.
    const std::string path = Folder() + "/cmyk.tif";
    RunTool("convert " + WritePpm("darkred.ppm", {{{128, 0, 0}, {255, 255, 255}}}) +
            " -colorspace CMYK -compress None TIFF:" + path);
    EXPECT_EQ(Load(LoadTiffFile, path), (Picture{{{128, 0, 0}, {255, 255, 255}}}));
}

TEST_F(PictureReadersTest, TheBitmapWriterWritesWhatImageMagickReadsAndReportsFailure)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(3, 2, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            const Rgb& c = kColours[(size_t)y][(size_t)x];
            SetPixel(dc, x, y, RGB(c.r, c.g, c.b));
        }
    const std::string colour = Folder() + "/written24.bmp", mono = Folder() + "/written1.bmp";
    EXPECT_TRUE(SaveBmpFile(colour.c_str(), dc, 3, 2, TRUE));
    EXPECT_EQ(ReadWithImageMagick(colour), kColours);
    EXPECT_TRUE(SaveBmpFile(mono.c_str(), dc, 3, 2, FALSE));
    // Bright pixels (sum above 383) are white: only the white one.
    const Rgb k{0, 0, 0}, w{255, 255, 255};
    EXPECT_EQ(ReadWithImageMagick(mono), (Picture{{k, k, k}, {w, k, k}}));
    {
        ExpectMessageBox box("Failed to create the Bitmap file", IDOK);
        EXPECT_FALSE(SaveBmpFile((Folder() + "/missing/folder.bmp").c_str(), dc, 3, 2, TRUE));
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

} // namespace
