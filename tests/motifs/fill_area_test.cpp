// Fill areas: the scan conversion of outlines, half-cell membership through
// the offset, growing and compacting the bitmap, and the document's list
// of recorded areas with its chunks 129-133 and 362/363.
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/streams.h"
#include "motifs/fill_area.h"
#include "motifs/fill_area_list.h"
#include "chunk_bytes.h"
#include "support/memory_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

using Cells = std::set<std::pair<int, int>>;

// The cells whose four quarters the area holds, and a check that no
// quarter is held alone.
Cells FilledCells(const CFillArea& area, int width, int height)
{
    Cells cells;
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            const int n = area.ContainsHalfCell(2 * x, 2 * y) + area.ContainsHalfCell(2 * x + 1, 2 * y) +
                          area.ContainsHalfCell(2 * x, 2 * y + 1) + area.ContainsHalfCell(2 * x + 1, 2 * y + 1);
            EXPECT_TRUE(n == 0 || n == 4) << x << "," << y;
            if (n == 4)
                cells.insert({x, y});
        }
    return cells;
}

Cells Block(int x0, int y0, int x1, int y1)
{
    Cells cells;
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++)
            cells.insert({x, y});
    return cells;
}

class FillAreaTest : public ::testing::Test {
protected:
    void SetUp() override { document.AllocateGrid(10, 10); }
    CTavelDoc document{1, TRUE};
    CActiveDocumentScope active{&document};
};

TEST_F(FillAreaTest, ScanConversionOfOutlines)
{
    struct Case {
        const char* what;
        std::function<void(CFillArea&)> build;
        Cells cells;
    };
    auto rectangle = [](int ax, int ay, int bx, int by) {
        return [=](CFillArea& area) {
            area.AddRectangle(CShortPoint((short)ax, (short)ay), CShortPoint((short)bx, (short)by));
        };
    };
    const Case cases[] = {
        {"rectangle (3, 4)-(5, 6)", rectangle(3, 4, 5, 6), Block(3, 4, 5, 6)},
        {"the same corners swapped", rectangle(5, 6, 3, 4), Block(3, 4, 5, 6)},
        {"partly outside the design", rectangle(-3, 7, 2, 14), Block(0, 7, 2, 9)},
        // Three vertical edges across rows 0..2: the crossings pair from
        // the left and the third is ignored.
        {"odd crossings",
         [](CFillArea& area) {
             for (short x : {1, 4, 7})
                 area.AddSegment(CShortPoint(x, -1), CShortPoint(x, 2));
         },
         Block(1, 0, 4, 2)},
    };
    for (const Case& c : cases) {
        CFillArea area;
        c.build(area);
        area.ScanOutline();
        EXPECT_EQ(FilledCells(area, 10, 10), c.cells) << c.what;
    }
}

// An ellipse is 64 sides from the right end of its box, turning by
// 2 pi / 64 a side (the outline starts with a zero-length segment at its
// first point, so side k is segment k + 1): in the box (0, 0)-(20, 10),
// centre (10, 5) and radii (10, 5), side 8 starts at 45 degrees,
// (10 + 10 cos 45, 5 + 5 sin 45) = (17.0711, 8.5355), and side 16 at 90
// degrees, (10, 10) (worked by hand).
TEST_F(FillAreaTest, AnEllipseIsSixtyFourSidesRoundItsBox)
{
    CFillArea area;
    area.AddEllipse(CShortPoint(0, 0), CShortPoint(20, 10));
    ASSERT_EQ(area.GetSegmentCount(), 65);
    const struct {
        int side;
        double x, y;
    } starts[] = {{0, 20, 5}, {8, 17.0711, 8.5355}, {16, 10, 10}, {32, 0, 5}, {48, 10, 0}};
    for (const auto& s : starts) {
        const CDoubleSegment segment = area.GetSegment(s.side + 1);
        EXPECT_NEAR(segment.x1, s.x, 1e-3) << s.side;
        EXPECT_NEAR(segment.y1, s.y, 1e-3) << s.side;
    }
    EXPECT_NEAR(area.GetSegment(64).x2, 20, 1e-9);
    EXPECT_NEAR(area.GetSegment(64).y2, 5, 1e-9);
}

TEST_F(FillAreaTest, OffsetGrowAndCompactKeepTheSameHalfCells)
{
    CFillArea area(4, 4);
    area.SetHalfCell(0, 0);
    area.SetHalfCell(3, 2);
    area.MoveBy(2, 1);
    // Design half cell (hx, hy) is bit (hx - 4, hy - 2).
    EXPECT_TRUE(area.ContainsHalfCell(4, 2));
    EXPECT_TRUE(area.ContainsHalfCell(7, 4));
    EXPECT_FALSE(area.ContainsHalfCell(0, 0));
    EXPECT_FALSE(area.ContainsHalfCell(5, 2));

    CFillArea small(2, 2);
    small.SetHalfCell(0, 0);
    small.Grow(1);
    EXPECT_EQ(small.GetWidth(), 4);
    EXPECT_EQ(small.GetHeight(), 4);
    EXPECT_TRUE(small.ContainsHalfCell(1, 1));
    EXPECT_FALSE(small.ContainsHalfCell(0, 0));

    // A bitmap already wider than any area can be (two design sides and a
    // margin, 2 x 16383 + 64 = 32830 half cells) does not grow, even when
    // it is short.
    CFillArea overWide(32831, 2);
    overWide.Grow(1);
    EXPECT_EQ(overWide.GetWidth(), 32831);
    EXPECT_EQ(overWide.GetHeight(), 2);

    // A whole-design bitmap with one quarter set shrinks to that cell.
    CFillArea wide;
    wide.SetHalfCell(13, 8);
    EXPECT_EQ(wide.GetWidth(), 20);
    wide.Compact();
    EXPECT_EQ(wide.GetWidth(), 2);
    EXPECT_EQ(wide.GetHeight(), 2);
    EXPECT_EQ(wide.GetOffsetX(), 6);
    EXPECT_EQ(wide.GetOffsetY(), 4);
    EXPECT_TRUE(wide.ContainsHalfCell(13, 8));
    EXPECT_FALSE(wide.ContainsHalfCell(12, 8));
    int left = 0, top = 0, right = 0, bottom = 0;
    ASSERT_TRUE(wide.GetCellBounds(left, top, right, bottom));
    EXPECT_EQ(std::vector<int>({left, top, right, bottom}), std::vector<int>({6, 4, 6, 4}));
}

CFillStyle PatternStyle()
{
    CFillStyle style;
    CDesign pattern;
    pattern.AllocateGrid(2, 2);
    style.SetPattern(&pattern);
    style.GetSettings().usePattern = 1;
    return style;
}

TEST_F(FillAreaTest, TheTopmostRecordedAreaAnswers)
{
    CFillAreaList list;
    EXPECT_EQ(list.FindTopmostId(3, 3), -1);
    CFillArea first;
    first.AddRectangle(CShortPoint(0, 0), CShortPoint(5, 5));
    first.ScanOutline();
    list.SetNextId(1);
    list.AddCopy(first, PatternStyle());
    CFillArea second;
    second.AddRectangle(CShortPoint(3, 3), CShortPoint(8, 8));
    second.ScanOutline();
    list.SetNextId(2);
    list.AddCopy(second, PatternStyle());
    EXPECT_EQ(list.FindTopmostId(3, 3), 2);
    EXPECT_EQ(list.FindTopmostId(1, 1), 1);
    EXPECT_EQ(list.FindTopmostId(9, 9), -1);
    EXPECT_EQ(list.FindTopmost(1, 1), list.GetAt(0));
    // Each recorded copy holds only its own cells.
    EXPECT_EQ(list.GetAt(1)->GetWidth(), 12);
    EXPECT_EQ(list.GetAt(1)->GetOffsetX(), 3);
}

TEST_F(FillAreaTest, AListDropsAreasWithoutAPatternOnReading)
{
    CFillAreaList list;
    CFillArea area;
    area.AddRectangle(CShortPoint(1, 1), CShortPoint(2, 2));
    area.ScanOutline();
    list.SetNextId(1);
    list.AddCopy(area, PatternStyle());
    list.SetNextId(2);
    list.AddCopy(area, CFillStyle());
    list.SetNextId(3);
    list.AddCopy(area, PatternStyle());
    MemoryStream stream;
    list.Save(stream.stream);
    RewindStream(stream.stream);
    CFillAreaList read;
    read.Load(stream.stream);
    ASSERT_EQ(read.GetCount(), 2);
    EXPECT_EQ(read.GetNextId(), 3);
    EXPECT_EQ(read.GetAt(0)->GetId(), 1);
    EXPECT_EQ(read.GetAt(1)->GetId(), 3);
    EXPECT_TRUE(read.GetAt(1)->ContainsHalfCell(5, 5));
    EXPECT_FALSE(read.GetAt(1)->ContainsHalfCell(6, 6));
}

TEST_F(FillAreaTest, ChunksOfAnAreaAsTheyAreStored)
{
    // A 2 x 2 half-cell area with its top-left bit, id 7, offset (3, 4).
    CFillArea area(2, 2);
    area.SetHalfCell(0, 0);
    area.SetId(7);
    area.MoveBy(3, 4);
    MemoryStream stream;
    area.Save(stream.stream);
    const std::vector<BYTE> bytes = stream.Bytes();
    ChunkBytes expected;
    expected.Int(129).Int(16).Int(1).Int(1).Int(0).Int(7);
    expected.Int(130).Int(4).Int(0);
    // One byte of bitmap, 0x80, as one (count, value) pair.
    expected.Int(131).Int(10).Int(2).Int(2).Raw({1, 0x80});
    expected.Int(132).Int(8).Int(3).Int(4);
    ASSERT_GE(bytes.size(), expected.data.size());
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + (long)expected.data.size()), expected.data);

    // Without chunk 131 an area is 1 x 1 and empty.
    MemoryStream bare(ChunkBytes().Int(129).Int(16).Int(0).Int(0).Int(0).Int(5).Int(-1).data);
    CFillArea read;
    read.Load(bare.stream);
    EXPECT_EQ(read.GetWidth(), 1);
    EXPECT_EQ(read.GetHeight(), 1);
    EXPECT_EQ(read.GetId(), 5);
    EXPECT_FALSE(read.ContainsHalfCell(0, 0));
}

TEST_F(FillAreaTest, ABitmapLargerThanItsBytesCanFillIsNotAllocated)
{
    // Sizes beyond any design, and a size whose run-length pairs are not
    // there, both leave the empty 1 x 1 area.
    const std::vector<std::pair<int, int>> sizes = {{2000000000, 2000000000}, {8000, 8000}, {-4, 8}};
    for (auto [w, h] : sizes) {
        MemoryStream stream(ChunkBytes().Int(131).Int(10).Int(w).Int(h).Raw({1, 0x80}).Int(-1).data);
        CFillArea read;
        read.Load(stream.stream);
        EXPECT_EQ(read.GetWidth(), 1) << w;
        EXPECT_EQ(read.GetHeight(), 1) << h;
    }
}

} // namespace

namespace {

// The bytes an area saves.
std::vector<BYTE> SavedAreaBytes(const CFillArea& area)
{
    MemoryStream stream;
    area.Save(stream.stream);
    return stream.Bytes();
}

} // namespace

TEST_F(FillAreaTest, RunsOfHalfCellsAndRowsOfQuartersMatchTheHalfCellsOneByOne)
{
    // Runs of every length from 1 to 150 half cells at every start within
    // a byte, on an area whose window starts at an odd half cell (the
    // first bit set far from the corner), with a moved offset: the same
    // bits, count and saved bytes as the half cells set one by one, and
    // each cell's quarters as ContainsHalfCell answers them.
    std::mt19937 random(11);
    for (int round = 0; round < 40; round++) {
        CFillArea runs(2 * 90, 2 * 9), single(2 * 90, 2 * 9);
        runs.SetHalfCell(101, 9);
        single.SetHalfCell(101, 9);
        for (int k = 0; k < 6; k++) {
            const int hy = (int)(random() % 18);
            const int from = (int)(random() % 200) - 10;
            const int length = 1 + (int)(random() % 150);
            runs.SetHalfCellRun(from, from + length - 1, hy);
            for (int hx = from; hx < from + length; hx++)
                single.SetHalfCell(hx, hy);
        }
        if (round % 2) {
            runs.SetHalfCellRun(0, 179, 17);
            for (int hx = 0; hx < 180; hx++)
                single.SetHalfCell(hx, 17);
        }
        runs.MoveBy(3, 1);
        single.MoveBy(3, 1);
        ASSERT_EQ(runs.GetCount(), single.GetCount()) << round;
        ASSERT_EQ(SavedAreaBytes(runs), SavedAreaBytes(single)) << round;
        for (int y = -1; y < 12; y++) {
            std::vector<BYTE> quarters(96, 0xEE);
            runs.GetCellQuarters(-2, y, 96, quarters.data());
            for (int i = 0; i < 96; i++) {
                const int x = i - 2;
                const int expected = single.ContainsHalfCell(2 * x, 2 * y) | single.ContainsHalfCell(2 * x, 2 * y + 1) << 1 |
                                     single.ContainsHalfCell(2 * x + 1, 2 * y) << 2 |
                                     single.ContainsHalfCell(2 * x + 1, 2 * y + 1) << 3;
                ASSERT_EQ(quarters[(size_t)i], expected) << round << ": cell " << x << "," << y;
            }
        }
        // Compacting moves the bits a row at a time.
        runs.Compact();
        single.Compact();
        ASSERT_EQ(SavedAreaBytes(runs), SavedAreaBytes(single)) << round;
    }
}

TEST_F(FillAreaTest, ARunSetsItsBitsWhereTheSavedBitmapSaysByHand)
{
    // A 24 x 2 bitmap: half cells 5..20 of row 1, then 18..30 (over the
    // first and past the edge, kept to 23), are bits 29..47 of the saved
    // bitmap, from the top bit of each byte: bytes 0x00 x 3, 0x07, 0xFF,
    // 0xFF, saved as the (count, value) pairs (3, 0), (1, 7), (2, 255).
    CFillArea area(24, 2);
    area.SetHalfCellRun(5, 20, 1);
    area.SetHalfCellRun(18, 30, 1);
    EXPECT_EQ(area.GetCount(), 19);
    ChunkBytes bitmap;
    bitmap.Int(131).Int(14).Int(24).Int(2).Raw({3, 0, 1, 7, 2, 0xFF});
    const std::vector<BYTE> bytes = SavedAreaBytes(area);
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), bitmap.data.begin(), bitmap.data.end()), bytes.end());
}
