// A new French knot or bead replaces the first one already at its point,
// however the design's lines were edited in between, and finds it without
// reading the design's lines one by one: a file of n knots opens in time
// linear in n.
#include "document/active_document.h"
#include "lines/line_editing.h"
#include "line_editing_support.h"

#include <gtest/gtest.h>

namespace {

// A design that counts the lines read through the chart interface: the
// way a walk of the whole design reads them.
class CountingDocument : public CTavelDoc {
public:
    CLineSegment* GetLine(CLineSegment* out, int index) override
    {
        ++reads;
        return CTavelDoc::GetLine(out, index);
    }
    long long reads = 0;
};

void PlaceKnot(int x, int y, int colour)
{
    AddFrenchKnotSymmetricHalf(HalfCell(x, y), colour, 256, FALSE, TRUE);
}

} // namespace

TEST(KnotReplacementTest, PlacingKnotsReadsNoLineOneByOne)
{
    CountingDocument doc;
    doc.SetDesignType(1);
    doc.AllocateGrid(100, 100);
    SetActiveDocument(&doc);
    // 3,000 knots at distinct points, then one on the first of them: a
    // walk per knot reads about 4.5 million lines.
    for (int i = 0; i < 3000; i++)
        PlaceKnot(i % 200, i / 200, 2);
    const long long placing = doc.reads;
    PlaceKnot(0, 0, 7);
    EXPECT_LT(placing, 3000);
    EXPECT_LT(doc.reads - placing, 10);
    SetActiveDocument(nullptr);
    ASSERT_EQ(doc.CTavelDoc::GetLineCount(), 3000);
    CLineSegment first;
    doc.CTavelDoc::GetLine(&first, 0);
    EXPECT_EQ(first.GetColour(), 7);
}

// Each step edits the lines another way first; the knot that follows
// replaces the first knot at its point or, with none there, is added.
TEST(KnotReplacementTest, TheKnotReplacedIsTheFirstAtItsPointAfterAnyEdit)
{
    ActiveTestDesign design(1, 20, 20);
    CTavelDoc& doc = design.Document();
    PlaceKnot(4, 4, 1);                     // [1]
    PutLine(doc, 1, 1, 3, 1, 2);        // [1 2]
    PutLine(doc, 2, 2, 2, 2, 3);        // a knot at (4, 4) stored directly: [1 2 3]
    PlaceKnot(4, 4, 4);                      // replaces the first: [4 2 3]
    EXPECT_EQ(LineColours(doc), (std::vector<int>{4, 2, 3}));

    doc.DeleteLine(0);                  // [2 3]
    PlaceKnot(4, 4, 5);                      // the stored knot is first now: [2 5]
    EXPECT_EQ(LineColours(doc), (std::vector<int>{2, 5}));

    // A knot turned into a line by a direct edit is no longer replaced.
    CLineSegment line = LineAt(doc, 0);
    CLineSegment moved = LineAt(doc, 1);
    doc.SetLine(1, line);               // [2 2]
    PlaceKnot(4, 4, 6);                      // [2 2 6]
    EXPECT_EQ(LineColours(doc), (std::vector<int>{2, 2, 6}));

    // A line turned into a knot ahead of the one found so far comes first.
    doc.SetLine(0, moved);              // [5 2 6], both knots at (4, 4)
    PlaceKnot(4, 4, 8);                      // [8 2 6]
    EXPECT_EQ(LineColours(doc), (std::vector<int>{8, 2, 6}));

    // A bead counts as a knot at its point.
    AddBeadSymmetricHalf(HalfCell(4, 4), 9, 300, FALSE, TRUE);
    EXPECT_EQ(LineColours(doc), (std::vector<int>{9, 2, 6}));
    EXPECT_TRUE(LineAt(doc, 0).IsBead());

    doc.DeleteAllLines();
    PlaceKnot(4, 4, 10);
    EXPECT_EQ(LineColours(doc), (std::vector<int>{10}));
}
