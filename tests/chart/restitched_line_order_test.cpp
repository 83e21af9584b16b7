#include "chart/chart.h"

#include "document/tavel_doc.h"
#include "lines/line_list.h"
#include "support/memory_stream.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace {

// FNV-1a over the bytes, to pin a long saved form in a line.
std::uint64_t RestitchFnv(const std::vector<BYTE>& bytes)
{
    std::uint64_t hash = 1469598103934665603ULL;
    for (BYTE b : bytes) {
        hash ^= b;
        hash *= 1099511628211ULL;
    }
    return hash;
}

// A run of length cells from (x, y) in one of the four merge directions.
CLineSegment RestitchRun(int x, int y, int length, int direction, int colour)
{
    static const int dx[4] = {1, 0, 1, 1};
    static const int dy[4] = {0, 1, 1, -1};
    CLineSegment line;
    line.SetStartCell(CShortPoint((short)x, (short)y));
    line.SetEndCell(CShortPoint((short)(x + dx[direction] * length), (short)(y + dy[direction] * length)));
    line.SetColour(colour);
    return line;
}

} // namespace

// A long stitch design of 400 runs restitched by 400 more that cut most of
// them, saved: the saved form is pinned byte for byte (taken from the merge
// that moved every later line down on each cut), so a change in the order
// lines are kept and saved in shows here. The first run, (0,0)-(6,0), is
// apart from the others; the first restitch cuts it, so it leaves the list
// and the new run with the two pieces left of it follow the other 399.
TEST(RestitchedLineOrderTest, SavedBytesKeepTheOrderOfTheMerge)
{
    CTavelDoc design;
    design.SetDesignType(0x40000);
    design.AllocateGrid(64, 64);
    std::uint32_t seed = 12345;
    auto next = [&](std::uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return (int)((seed >> 8) % range);
    };
    // Runs in the block of cells 8..36 x 22..50, apart from row 0.
    auto randomRun = [&](int longest, int firstColour) {
        const int x = next(20) + 8;
        const int y = next(20) + 22;
        const int length = next((std::uint32_t)longest) + 1;
        const int direction = next(4);
        const int colour = firstColour + next(9);
        return RestitchRun(x, y, length, direction, colour);
    };
    design.AddLine(RestitchRun(0, 0, 6, 0, 1));
    for (int i = 1; i < 400; i++)
        design.AddLine(randomRun(9, 1));
    const int firstCount = design.GetLineCount();
    design.AddLine(RestitchRun(2, 0, 2, 0, 10));
    struct Span {
        int x1, y1, x2, y2, colour;
        bool operator==(const Span&) const = default;
    };
    auto spanAt = [&](int index) {
        CLineSegment line;
        design.GetLine(&line, index);
        return Span{line.GetStartCell().x, line.GetStartCell().y, line.GetEndCell().x, line.GetEndCell().y,
                    line.GetColour()};
    };
    ASSERT_EQ(design.GetLineCount(), firstCount + 2);
    EXPECT_EQ(spanAt(firstCount - 1), (Span{2, 0, 4, 0, 10}));
    EXPECT_EQ(spanAt(firstCount), (Span{0, 0, 2, 0, 1}));
    EXPECT_EQ(spanAt(firstCount + 1), (Span{4, 0, 6, 0, 1}));
    for (int i = 1; i < 400; i++)
        design.AddLine(randomRun(6, 10));
    ASSERT_GT(design.GetLineCount(), firstCount + 2);

    MemoryStream stream;
    design.CChart::Save(stream.stream);
    const std::vector<BYTE> bytes = stream.Bytes();
    EXPECT_EQ(design.GetLineCount(), 609);
    EXPECT_EQ(bytes.size(), 19672u);
    EXPECT_EQ(RestitchFnv(bytes), 8917421058065871515ULL);
}
