// The converter's arithmetic against hand-worked values: band reduction,
// rendering for caches, the Stucki shares of a pixel's error, settings that
// would be divided by, the source picture's fate, and the colours a choice
// out of a palette stands for.
#include "image/image_converter.h"

#include "chart/cell.h"
#include "document/active_document.h"
#include "document/document_parts.h"
#include "document/tavel_doc.h"
#include "foundation/streams.h"
#include "foundation/import_settings.h"
#include "palette/palette_access.h"
#include "palette/palette_colour.h"
#include "platform/base/files.h"
#include "shell/program_files.h"
#include "support/memory_stream.h"
#include "support/test_environment.h"
#include "threads/chart_column.h"
#include "threads/thread_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// A converter holding a width x height picture at the given scale and
// detail style, fed grey levels by the function.
template <class Level>
void Feed(CImageConverter& converter, int width, int height, int scale, int style, Level level)
{
    converter.SetShowProgress(FALSE);
    ASSERT_EQ(converter.BeginImage(0, nullptr, width, height, TRUE, FALSE, 0), 1);
    converter.SetImportScale(scale);
    converter.SetScaleStyle(style);
    converter.SetImageFormat(24, nullptr, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int v = level(x, y);
            converter.SetPixel(x, y, v, v, v);
        }
    converter.ReleaseBand();
}

int Grey(const CImageConverter& converter, int x, int y)
{
    return GetRValue(converter.GetPixelColour(x, y, RGB(1, 2, 3)));
}

TEST(ImageConverterTest, BandsReduceAsWorked)
{
    struct Case {
        const char* what;
        int width, height, scale, style;
        std::vector<std::vector<int>> source;
        std::vector<std::vector<int>> work;
    };
    const Case cases[] = {
        // One to one copies whatever the style.
        {"1000 dark", 3, 1, 1000, 1, {{10, 20, 30}}, {{10, 20, 30}}},
        // 1500: columns 0-1, 1-2, 3-4, 4-5 averaged, rounding half up;
        // rows 0 alone, then 1-2 together.
        {"1500 average", 6, 3, 1500, 3,
         {{0, 10, 20, 30, 40, 50}, {100, 100, 100, 100, 100, 100}, {0, 0, 0, 0, 0, 0}},
         {{5, 15, 35, 45}, {50, 50, 50, 50}}},
        // A block of four: dark detail takes index 0 (4 x 20 div 100) of
        // the brightness order, light detail index 3.
        {"2000 dark", 2, 2, 2000, 1, {{40, 10}, {30, 20}}, {{10}}},
        {"2000 light", 2, 2, 2000, 2, {{40, 10}, {30, 20}}, {{40}}},
        {"2000 sample", 2, 2, 2000, 0, {{40, 10}, {30, 20}}, {{40}}},
        // Enlarging: work cell (x, y) takes source pixel (x * s / 1000,
        // y * s / 1000), so at 500 each pixel is a 2 x 2 block of cells and
        // at 750 the work rows take source rows 0, 0, 1, 2 (0, 750, 1500,
        // 2250 thousandths). The top row is the picture's, never empty.
        {"500 sample", 2, 2, 500, 0, {{40, 10}, {30, 20}},
         {{40, 40, 10, 10}, {40, 40, 10, 10}, {30, 30, 20, 20}, {30, 30, 20, 20}}},
        {"750 average", 1, 3, 750, 3, {{10}, {20}, {30}}, {{10, 10}, {10, 10}, {20, 20}, {30, 30}}},
        {"500 dark", 1, 2, 500, 1, {{90}, {60}}, {{90, 90}, {90, 90}, {60, 60}, {60, 60}}},
    };
    for (const Case& c : cases) {
        CImageConverter converter(FALSE);
        Feed(converter, c.width, c.height, c.scale, c.style,
             [&](int x, int y) { return c.source[(size_t)y][(size_t)x]; });
        ASSERT_EQ(converter.GetImageHeight(), (int)c.work.size()) << c.what;
        ASSERT_EQ(converter.GetImageWidth(), (int)c.work[0].size()) << c.what;
        for (int y = 0; y < converter.GetImageHeight(); ++y)
            for (int x = 0; x < converter.GetImageWidth(); ++x)
                EXPECT_EQ(Grey(converter, x, y), c.work[(size_t)y][(size_t)x]) << c.what << " " << x << "," << y;
    }
}

TEST(ImageConverterTest, RenderingFitsAndCentresThePicture)
{
    // A 400 x 100 work image into 100 x 100: 100 x 25 pixels at (0, 37),
    // stored bottom-up, white around it.
    CImageConverter converter(FALSE);
    Feed(converter, 400, 100, 1000, 3, [](int, int) { return 7; });
    std::vector<BYTE> buffer(100 * 100 * 3);
    converter.RenderPicture(buffer.data(), 100, 100, 256, 255);
    auto at = [&](int x, int row) { return buffer[(size_t)(row * 100 + x) * 3]; };
    // Picture rows y = 0..24 land in buffer rows 25 - y + 37 - 1.
    EXPECT_EQ(at(0, 36), 255);
    EXPECT_EQ(at(0, 37), 7);
    EXPECT_EQ(at(99, 61), 7);
    EXPECT_EQ(at(50, 62), 255);
}

TEST(ImageConverterTest, StuckiSharesOfAPixelsError)
{
    // A 5 x 3 black picture with one grey pixel of 42 matched to black:
    // inside, every neighbour takes its share of 42 (the last one what is
    // left); in the last row only the two pixels to the right take theirs.
    struct Case {
        int x, y;
        std::vector<std::vector<int>> after;
    };
    const Case cases[] = {
        {2, 0, {{0, 0, 42, 8, 4}, {2, 4, 8, 4, 2}, {1, 2, 4, 2, 1}}},
        {0, 2, {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {42, 8, 4, 0, 0}}},
        // The last column: the rows below take 2 + 4 + 8 and 1 + 2 + 4.
        {4, 0, {{0, 0, 0, 0, 42}, {0, 0, 2, 4, 8}, {0, 0, 1, 2, 4}}},
    };
    for (const Case& c : cases) {
        CImageConverter converter(FALSE);
        Feed(converter, 5, 3, 1000, 3, [&](int x, int y) { return x == c.x && y == c.y ? 42 : 0; });
        converter.DitherFrom(c.x, c.y, 5, 3, 0);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(Grey(converter, x, y), c.after[(size_t)y][(size_t)x]) << c.x << "," << c.y << ": " << x
                                                                                 << "," << y;
    }
}

std::vector<BYTE> Chunk(int tag, std::initializer_list<int> values)
{
    std::vector<BYTE> bytes;
    auto put = [&](int v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back((BYTE)((unsigned)v >> (8 * i)));
    };
    put(tag);
    put((int)values.size() * 4);
    for (int v : values)
        put(v);
    return bytes;
}

TEST(ImageConverterTest, ScalesAndFabricCountsOfZeroOrLessAreNotTaken)
{
    for (int scale : {0, -1000}) {
        std::vector<BYTE> bytes = Chunk(703, {3, scale, -100, 10, 10});
        for (BYTE b : {0xFF, 0xFF, 0xFF, 0xFF})
            bytes.push_back(b);
        MemoryStream in(bytes);
        CImageConverter converter(FALSE);
        const int resolution = converter.GetImportResol();
        converter.LoadFromStream(in.stream);
        EXPECT_EQ(converter.GetImportScale(), 1000) << scale;
        EXPECT_EQ(converter.GetImportResol(), resolution) << scale;
        // Nothing divides by zero: the picture still has a size.
        EXPECT_EQ(converter.GetDesignWidth(), 10);
    }
    SetImportInt("ImportScale", 0, 0);
    CImageConverter fromSettings(FALSE);
    EXPECT_EQ(fromSettings.GetImportScale(), 1000);
    SetImportInt("ImportScale", 15, 0);
    CImageConverter older(FALSE);
    EXPECT_EQ(older.GetImportScale(), 1500);
    DeleteImportKey("ImportScale", 0);
}

// A mask chunk (708) holds the mask's size and then (count, value) pairs
// of at most 255 bytes each. A size its pairs can fill is taken and saved
// again in pairs of at most 254 (worked by hand: 10 bytes of 0x55 are one
// pair, 255 bytes are 254 and 1); a size they cannot fill is not taken: 64
// MB declared over one pair cost 64 MB to read and again at every save.
TEST(ImageConverterTest, AMaskIsTakenOnlyWhenItsPackedBytesCanFillIt)
{
    struct Case {
        int size;
        std::vector<BYTE> pairs;
        std::vector<BYTE> saved; // the chunk's body as saved; empty: no chunk
    };
    const Case cases[] = {
        {10, {10, 0x55}, {10, 0, 0, 0, 10, 0x55}},
        {255, {255, 0x55}, {255, 0, 0, 0, 254, 0x55, 1, 0x55}},
        {256, {255, 0x55}, {}},
        {64 * 1024 * 1024, {255, 0x55}, {}},
    };
    auto put = [](std::vector<BYTE>& bytes, int v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back((BYTE)((unsigned)v >> (8 * i)));
    };
    const std::vector<BYTE> header = {0xC4, 0x02, 0, 0};
    for (const Case& c : cases) {
        std::vector<BYTE> bytes = header;
        put(bytes, 4 + (int)c.pairs.size());
        put(bytes, c.size);
        bytes.insert(bytes.end(), c.pairs.begin(), c.pairs.end());
        put(bytes, -1);
        MemoryStream in(bytes);
        CImageConverter converter(FALSE);
        converter.LoadFromStream(in.stream);
        MemoryStream out;
        converter.SaveToStream(out.stream);
        const std::vector<BYTE> saved = out.Bytes();
        std::vector<BYTE> expected;
        if (!c.saved.empty()) {
            expected = header;
            put(expected, (int)c.saved.size());
            expected.insert(expected.end(), c.saved.begin(), c.saved.end());
        }
        const auto at = std::search(saved.begin(), saved.end(), header.begin(), header.end());
        if (expected.empty()) {
            EXPECT_EQ(at, saved.end()) << c.size;
        } else {
            ASSERT_LE(expected.size(), (size_t)(saved.end() - at)) << c.size;
            EXPECT_EQ(std::vector<BYTE>(at, at + (std::ptrdiff_t)expected.size()), expected) << c.size;
        }
    }
}

TEST(ImageConverterTest, OnlyAPictureTheProgramMadeIsDeletedWithTheConverter)
{
    const std::string named = TestProgramFolder() + "/named.bmp", made = TestProgramFolder() + "/~tv1.bmp";
    std::ofstream(named) << "picture";
    std::ofstream(made) << "scan";
    CString namedPath, madePath;
    GetProgramFilePath(&namedPath, "named.bmp");
    GetProgramFilePath(&madePath, "~tv1.bmp");
    {
        // A settings list naming the picture (chunk 711), as a design file
        // or a ".cst" file holds it.
        std::vector<BYTE> bytes = {0xC7, 0x02, 0, 0};
        const int length = 2 + namedPath.GetLength();
        for (int i = 0; i < 4; ++i)
            bytes.push_back((BYTE)(length >> (8 * i)));
        bytes.push_back((BYTE)namedPath.GetLength());
        bytes.push_back(0);
        bytes.insert(bytes.end(), (const char*)namedPath, (const char*)namedPath + namedPath.GetLength());
        for (int i = 0; i < 4; ++i)
            bytes.push_back(0xFF);
        MemoryStream in(bytes);
        CImageConverter converter(FALSE);
        converter.LoadFromStream(in.stream);
        CString source;
        EXPECT_TRUE(converter.GetSourcePicture(source));
        EXPECT_EQ(source, namedPath);
    }
    EXPECT_TRUE(std::filesystem::exists(named));
    {
        CImageConverter converter(FALSE);
        converter.SetSourcePicture(madePath, FALSE);
    }
    EXPECT_FALSE(std::filesystem::exists(made));
}

TEST(ImageConverterTest, AChoiceOutOfAPaletteWithBeadsMapsToTheRightColours)
{
    // Design colours: 1 red, 2 a green bead, 3 blue. The palette column
    // leaves the bead out, so its entries stand for colours 1 and 3.
    CTavelDoc document(1, TRUE);
    CActiveDocumentScope active(&document);
    document.AllocateGrid(3, 1);
    document.SetLastColourIndex(3);
    SetPaletteColourRgb(1, 255, 0, 0);
    SetPaletteColourRgb(2, 0, 255, 0);
    SetPaletteColourRgb(3, 0, 0, 255);
    GetActivePaletteColour(2)->SetIsBead(TRUE);

    CImageConverter converter(FALSE);
    Feed(converter, 3, 1, 1000, 3, [](int, int) { return 0; });
    converter.SetImageFormat(24, nullptr, 0);
    converter.SetPixel(0, 0, 255, 0, 0);
    converter.SetPixel(1, 0, 250, 0, 0);
    converter.SetPixel(2, 0, 0, 0, 255);
    converter.ReleaseBand();
    converter.SnapshotDesignColours();
    converter.SetMode(CONVERT_MATCH_SUBSET);
    converter.SetNumCols(2);
    auto* chart = new CThreadChart;
    CChartColumn* column = converter.MakePaletteColumn();
    // The entries carry the design colours' own RGB: red, then blue.
    ASSERT_EQ(column->GetCount(), 2);
    EXPECT_EQ(RGB(column->GetEntry(0)->GetRed(), column->GetEntry(0)->GetGreen(), column->GetEntry(0)->GetBlue()),
              RGB(255, 0, 0));
    EXPECT_EQ(RGB(column->GetEntry(1)->GetRed(), column->GetEntry(1)->GetGreen(), column->GetEntry(1)->GetBlue()),
              RGB(0, 0, 255));
    chart->AddColumn(*column, TRUE);
    delete column;
    converter.SetMatchChart(chart);
    converter.AssignThreads();
    converter.MatchToCurrentPalette();
    EXPECT_EQ(*document.GetCellAt(0, 0), CCell(1));
    EXPECT_EQ(*document.GetCellAt(1, 0), CCell(1));
    // Blue is design colour 3, not the bead.
    EXPECT_EQ(*document.GetCellAt(2, 0), CCell(3));
}

bool HoldsTag(const std::vector<BYTE>& bytes, int tag)
{
    for (size_t i = 0; i + 4 <= bytes.size(); ++i)
        if (bytes[i] == (tag & 255) && bytes[i + 1] == (tag >> 8) && bytes[i + 2] == 0 && bytes[i + 3] == 0)
            return true;
    return false;
}

TEST(ImageConverterTest, SettingsTravelInTheDesignFileAndInSettingsFilesWithoutMasks)
{
    auto* converter = new CImageConverter(FALSE);
    converter->SetChartName("Travel Chart");
    converter->SetDither(TRUE);
    converter->SetSelectArea(TRUE);
    converter->SetImportantPixel(2, 3, TRUE);
    MemoryStream chunks;
    converter->SaveToStream(chunks.stream);
    EXPECT_TRUE(HoldsTag(chunks.Bytes(), 708));

    // A ".cst" file leaves the masks out and reads back.
    const std::string cst = TestProgramFolder() + "/travel.cst";
    CString cstPath;
    GetProgramFilePath(&cstPath, "travel.cst");
    ASSERT_TRUE(converter->WriteSettingsFile(cstPath));
    std::ifstream in(cst, std::ios::binary);
    const std::vector<BYTE> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(HoldsTag(file, 708));
    EXPECT_TRUE(HoldsTag(file, 710));
    CImageConverter reader(FALSE);
    ASSERT_TRUE(reader.ReadSettingsFile(cstPath));
    EXPECT_EQ(reader.GetChartName(), CString("Travel Chart"));
    EXPECT_TRUE(reader.GetDither());

    // The design keeps the converter and carries its settings.
    CTavelDoc design(1, TRUE);
    design.AllocateGrid(4, 4);
    design.SetConversionSettings(converter);
    MemoryStream image;
    WriteDocumentImage(&design, image.stream);
    CTavelDoc reread(1, TRUE);
    CActiveDocumentScope active(&reread);
    SeekStream(image.stream, 0);
    ASSERT_TRUE(ReadDocumentImage(&reread, image.stream, FALSE));
    ASSERT_TRUE(reread.GetConversionSettings());
    EXPECT_EQ(reread.GetConversionSettings()->GetChartName(), CString("Travel Chart"));
    EXPECT_TRUE(reread.GetConversionSettings()->GetDither());
}

// The active design that a colour search writes its palette into: one
// cell, two colours.
struct PaletteDesign {
    CTavelDoc document{1, TRUE};
    CActiveDocumentScope active{&document};
    PaletteDesign()
    {
        document.AllocateGrid(1, 1);
        document.SetLastColourIndex(2);
    }
};

TEST(ImageConverterTest, ASensibleNumberOfColoursStopsWhereAnotherColourNoLongerPays)
{
    // Two grey candidates, 6-bit levels a and b (x 4 for their HSV: hue 0,
    // saturation 0), weights wa and wb. The distance of the second to the
    // first (multiplying form, weight 100 at hue 0) is ((va - vb) x 240)^2
    // x 100: levels 31 and 32 (values 116 and 120) 92,160,000; levels 30
    // and 33 (112 and 124) 829,440,000. A sensible number (NumCols -1)
    // stops when that distance times the other's weight is at most 3 x
    // 10^8 times the total weight; AutoCols 20 (NumCols -2) never stops.
    struct Case {
        const char* what;
        int levelA, levelB;
        std::int64_t weightA, weightB;
        int numCols;
        int colours, autoCols, firstGrey;
    } cases[] = {
        {"close greys, sensible: 92,160,000 <= 600,000,000", 31, 32, 1, 1, -1, 1, 10, 31 * 255 / 63},
        {"close greys, every colour", 31, 32, 1, 1, -2, 2, 20, 31 * 255 / 63},
        {"farther greys, sensible: 829,440,000 > 600,000,000", 30, 33, 1, 1, -1, 2, 10, 30 * 255 / 63},
        {"farther greys, the heavier first: 829,440,000 <= 900,000,000", 30, 33, 1, 2, -1, 1, 10, 33 * 255 / 63},
    };
    for (const Case& c : cases) {
        PaletteDesign design;
        CImageConverter converter(FALSE);
        converter.SetShowProgress(FALSE);
        converter.SetAutoCols(0);
        converter.SetNumCols(c.numCols);
        const int r[] = {c.levelA, c.levelB};
        const std::int64_t weight[] = {c.weightA, c.weightB};
        // The seed is the first of the heaviest candidates.
        converter.GetBestPalette(r, r, r, weight, 2, 0, c.weightB > c.weightA ? 1 : 0);
        EXPECT_EQ(converter.GetNumCols(), c.colours) << c.what;
        EXPECT_EQ(converter.GetAutoCols(), c.autoCols) << c.what;
        converter.WritePaletteColours();
        EXPECT_EQ(GetPaletteColourRef(1), RGB(c.firstGrey, c.firstGrey, c.firstGrey)) << c.what;
    }
}

TEST(ImageConverterTest, ShadePalettesFallByLittleFromColourToColour)
{
    // Sorted by brightness, a shade palette lets no channel fall by more
    // than 50 and no two channels by more than 5 each from one colour to
    // the next brighter one.
    struct Case {
        const char* what;
        std::vector<COLORREF> colours;
        bool shades;
    } cases[] = {
        {"greys, dark to light in any order", {RGB(200, 200, 200), RGB(0, 0, 0), RGB(255, 255, 255), RGB(100, 100, 100)}, true},
        {"sepia", {RGB(240, 200, 160), RGB(60, 40, 20), RGB(180, 140, 100), RGB(120, 90, 60)}, true},
        {"red and blue: blue falls by 255", {RGB(255, 0, 0), RGB(0, 0, 255)}, false},
        {"one channel falls by 50", {RGB(100, 100, 100), RGB(150, 150, 50)}, true},
        {"one channel falls by 51", {RGB(100, 100, 100), RGB(150, 150, 49)}, false},
        {"two channels fall by 5", {RGB(100, 100, 100), RGB(95, 95, 200)}, true},
        {"two channels fall by 6", {RGB(100, 100, 100), RGB(94, 94, 200)}, false},
        {"one colour", {RGB(12, 200, 7)}, true},
    };
    for (const Case& c : cases) {
        CTavelDoc document(1, TRUE);
        CActiveDocumentScope active(&document);
        document.AllocateGrid(1, 1);
        document.SetLastColourIndex((int)c.colours.size());
        for (size_t i = 0; i < c.colours.size(); ++i)
            SetPaletteColourRgb((int)i + 1, GetRValue(c.colours[i]), GetGValue(c.colours[i]), GetBValue(c.colours[i]));
        CImageConverter converter(FALSE);
        converter.SnapshotDesignColours();
        converter.SetOrgNumCols((int)c.colours.size());
        EXPECT_EQ(converter.IsShadePalette() != FALSE, c.shades) << c.what;
    }
}

} // namespace

// The next conversion starts where the last one ended: what a converter
// saves in section "Import" (as every conversion does) is what the next
// converter reads, key by key.
TEST(ImageConverterTest, TheNextConverterStartsWithTheSettingsTheLastOneSaved)
{
    {
        CImageConverter last(FALSE);
        last.SetMode(1);
        last.SetNumCols(37);
        last.SetOrgNumCols(120);
        last.SetAutoCols(4);
        last.SetScaleStyle(1);
        last.SetImportScale(2500);
        last.SetImportResol(1800);
        last.SetImportSize(640, 480);
        last.SetDither(TRUE);
        last.SetBGSave(TRUE);
        last.SetConvertToMode(6);
        last.SetChartName("Anchor");
        last.SetPaletteFile("Autumn");
        last.SetPictureType(3);
        last.SaveImportSettings(0);
    }
    EXPECT_EQ(GetImportInt("NumCols", 0, 0), 37);
    EXPECT_EQ(GetImportInt("ConvertToMode", 0, 0), 6);
    CImageConverter next(FALSE);
    EXPECT_EQ(next.GetMode(), 1);
    EXPECT_EQ(next.GetNumCols(), 37);
    EXPECT_EQ(next.GetOrgNumCols(), 120);
    EXPECT_EQ(next.GetScaleStyle(), 1);
    EXPECT_EQ(next.GetImportScale(), 2500);
    EXPECT_EQ(next.GetImportResol(), 1800);
    EXPECT_EQ(next.GetImportWidth(), 640);
    EXPECT_EQ(next.GetImportHeight(), 480);
    EXPECT_EQ(next.GetDither(), TRUE);
    EXPECT_EQ(next.GetBGSave(), TRUE);
    EXPECT_EQ(next.GetConvertToMode(), 6);
    EXPECT_EQ(std::string(next.GetChartName()), "Anchor");
    EXPECT_EQ(std::string(next.GetPaletteFile()), "Autumn");
}

// Values older versions wrote come forward as they are read: Mode 3 is a
// chart match that makes a backdrop; an ImportScale below 1000 counts
// hundredths (15 reads as 1500); "Blend" 1 is Take Average (ScaleStyle 3)
// and the key is deleted; an OrgNumCols not written follows NumCols.
TEST(ImageConverterTest, OlderImportSettingsAreBroughtForward)
{
    SetImportInt("Mode", 3, 0);
    SetImportInt("ConvertToMode", 0, 0);
    SetImportInt("ImportScale", 15, 0);
    SetImportInt("ScaleStyle", 0, 0);
    SetImportInt("Blend", 1, 0);
    SetImportInt("NumCols", 44, 0);
    CImageConverter converter(FALSE);
    EXPECT_EQ(converter.GetMode(), 2);
    EXPECT_EQ(converter.GetConvertToMode(), 8);
    EXPECT_EQ(converter.GetImportScale(), 1500);
    EXPECT_EQ(converter.GetScaleStyle(), 3);
    EXPECT_EQ(GetImportInt("Blend", -1, 0), -1);
    EXPECT_EQ(converter.GetOrgNumCols(), 44);
}

// Converting to part stitches, the convert area is asked of each 2 x 2
// group's top-left pixel: with only (2, 4) marked, (3, 5) answers as (2,
// 4) does, (4, 5) does not; converting to whole stitches each pixel
// answers for itself.
TEST(ImageConverterTest, PartStitchesAskTheConvertAreaOfTheGroupsTopLeftPixel)
{
    for (const int mode : {2, 0}) {
        CImageConverter converter(FALSE);
        Feed(converter, 10, 10, 1000, 3, [](int, int) { return 50; });
        converter.SetConvertPart(TRUE);
        converter.SetConvertToMode(mode);
        converter.SetAreaPixel(2, 4, TRUE);
        EXPECT_TRUE(converter.IsInConvertArea(2, 4)) << mode;
        EXPECT_EQ(converter.IsInConvertArea(3, 5) != FALSE, mode == 2) << mode;
        EXPECT_EQ(converter.IsInConvertArea(2, 5) != FALSE, mode == 2) << mode;
        EXPECT_FALSE(converter.IsInConvertArea(4, 5)) << mode;
    }
}

// One colour chosen from a picture of red and blue pixels (10 x 10) takes
// the heavier colour's bin as its seed: 60 red over 40 blue gives red; an
// even 50 and 50 gives the bin first in red, green, blue order, blue (red
// level 0); two blue pixels marked important weigh 2 x 64 = 128 against
// 98 red and give blue.
TEST(ImageConverterTest, TheSeedIsTheHeaviestBinImportantPixelsWeighingSixtyFour)
{
    struct Case {
        const char* what;
        int blue;
        bool marked;
        COLORREF chosen;
    } cases[] = {
        {"60 red, 40 blue", 40, false, RGB(255, 0, 0)},
        {"50 and 50", 50, false, RGB(0, 0, 255)},
        {"98 red, 2 blue marked", 2, true, RGB(0, 0, 255)},
        {"98 red, 2 blue", 2, false, RGB(255, 0, 0)},
    };
    for (const Case& c : cases) {
        PaletteDesign design;
        CImageConverter converter(FALSE);
        converter.SetShowProgress(FALSE);
        ASSERT_EQ(converter.BeginImage(0, nullptr, 10, 10, TRUE, FALSE, 0), 1);
        converter.SetImageFormat(24, nullptr, 0);
        for (int i = 0; i < 100; ++i) {
            const bool blue = i < c.blue;
            converter.SetPixel(i % 10, i / 10, blue ? 0 : 252, 0, blue ? 252 : 0);
        }
        converter.ReleaseBand();
        converter.SetMode(CONVERT_MATCH_PICTURE);
        converter.SetSelectArea(c.marked);
        for (int i = 0; i < c.blue && c.marked; ++i)
            converter.SetImportantPixel(i % 10, i / 10, TRUE);
        converter.SetAutoCols(0);
        converter.SetNumCols(1);
        converter.FindBestColours(FALSE);
        converter.WritePaletteColours();
        EXPECT_EQ(GetPaletteColourRef(1), c.chosen) << c.what;
    }
}
