/*
 * Checks the functions that recolour, erase or reshape chains of lines, by laying lines into a
 * test design and comparing what is stored afterwards, in storage order. Units differ between the
 * calls: PutLine takes cells, RecolourLinePath takes half cells, line ends are stored in 1/256 of
 * a cell, and the pixel functions work through a view of 10 pixels a cell. A path starts at a
 * point and goes on from line to line through shared ends.
 */
#include "lines/line_paths.h"

#include "line_editing_support.h"
#include "lines/line_editing.h"

#include <gtest/gtest.h>

TEST(LinePathsTest, RecolourFollowsOneColourAndWidth)
{
    ActiveTestDesign design(1, 20, 20);
    CTavelDoc& doc = design.Document();
    PutLine(doc, 1, 1, 2, 1, 5);     // A-B
    PutLine(doc, 3, 1, 2, 1, 5);     // C-B, stored the other way
    PutLine(doc, 3, 1, 4, 2, 5);     // C-D
    PutLine(doc, 3, 1, 3, 5, 6);     // another colour at C
    PutLine(doc, 4, 2, 5, 2, 5, 512); // another width at D
    // Half cell (2, 2) is A at cell (1, 1). The walk passes B and C, whichever way round a line is
    // stored, and ends at D because the next line is 512 wide.
    RecolourLinePath(2, 2, -1, 0, 9, 256);
    EXPECT_EQ(LineColours(doc), (std::vector<int>{9, 9, 9, 6, 5}));
    EXPECT_TRUE(doc.IsChanged());
}

TEST(LinePathsTest, AnyFirstColourTakesOnlyTheFirstLineAtThePoint)
{
    ActiveTestDesign design(1, 20, 20);
    CTavelDoc& doc = design.Document();
    PutLine(doc, 5, 5, 6, 5, 2);
    PutLine(doc, 6, 5, 7, 5, 2);
    PutLine(doc, 5, 5, 5, 4, 3);
    PutLine(doc, 5, 5, 4, 4, 2);
    // The line to (4, 4) has the same colour and also starts here, yet keeps its 2: the path
    // leaves the point through one line only.
    RecolourLinePath(10, 10, -1, 0, 8, 256);
    EXPECT_EQ(LineColours(doc), (std::vector<int>{8, 8, 3, 2}));
    // A path that already has the new colour and width is left alone.
    RecolourLinePath(10, 10, -1, 0, 8, 256);
    EXPECT_EQ(LineColours(doc), (std::vector<int>{8, 8, 3, 2}));
}

TEST(LinePathsTest, ColourZeroErasesThePathAndEveryLineAtThePoint)
{
    ActiveTestDesign design(1, 20, 20);
    CTavelDoc& doc = design.Document();
    PutLine(doc, 5, 5, 6, 5, 2);
    PutLine(doc, 6, 5, 7, 5, 2);
    PutLine(doc, 5, 5, 5, 4, 3);
    PutLine(doc, 9, 9, 8, 8, 2);
    // Colour 0 also removes the line of colour 3 at the start point, which recolouring would
    // spare.
    RecolourLinePath(10, 10, -1, 0, 0, 0);
    EXPECT_EQ(HalfLines(doc), (std::vector<Quad>{{18, 18, 16, 16}}));
}

TEST(LinePathsTest, LaceMakesThePathThick)
{
    ActiveTestDesign design(8192, 20, 20);
    CTavelDoc& doc = design.Document();
    PutLine(doc, 1, 1, 2, 1, 5);
    PutLine(doc, 2, 1, 3, 1, 5);
    RecolourLinePath(2, 2, -1, 0, 7, 256);
    // The width of 256 that was passed in is replaced by 512 in this kind of design.
    EXPECT_EQ(LineAt(doc, 0).GetWidth(), 512);
    EXPECT_EQ(LineAt(doc, 1).GetWidth(), 512);
    EXPECT_EQ(LineColours(doc), (std::vector<int>{7, 7}));
}

TEST(LinePathsTest, PathStopsAtTheSelectionBorder)
{
    ActiveTestDesign design(1, 20, 20);
    CTavelDoc& doc = design.Document();
    GetActiveAreaSelection().SetRectangle(0, 0, 4, 4, FALSE);
    PutLine(doc, 1, 1, 3, 1, 5);
    PutLine(doc, 3, 1, 8, 1, 5);
    PutLine(doc, 8, 1, 9, 1, 5);
    PutLine(doc, 10, 10, 11, 10, 5); // wholly outside
    // The selection includes cell 4, so its border is at x = 5, half cell 10. The line from 3 to 8
    // is cut there: the inner part keeps its place in the list and is recoloured, while the outer
    // part is appended with the old colour.
    RecolourLinePath(2, 2, -1, 0, 9, 256);
    EXPECT_EQ(HalfLines(doc),
              (std::vector<Quad>{{2, 2, 6, 2}, {6, 2, 10, 2}, {16, 2, 18, 2}, {20, 20, 22, 20}, {10, 2, 16, 2}}));
    EXPECT_EQ(LineColours(doc), (std::vector<int>{9, 9, 5, 5, 5}));
    // A click outside the selection changes nothing.
    RecolourLinePath(20, 20, -1, 0, 9, 256);
    EXPECT_EQ(LineAt(doc, 3).GetColour(), 5);
    GetActiveAreaSelection().Clear();
}

TEST(LinePathsTest, LongChainIsWalkedToItsEnd)
{
    ActiveTestDesign design(1, 10, 10);
    CTavelDoc& doc = design.Document();
    const int n = 3000;
    for (int i = 0; i < n; i++)
        PutLine(doc, i, 0, i + 1, 0, 4);
    // The chain runs far beyond the 10 x 10 design, so neither its length nor the design's edge
    // may end the walk.
    RecolourLinePath(0, 0, -1, 0, 6, 256);
    EXPECT_EQ(LineAt(doc, n - 1).GetColour(), 6);
    EXPECT_EQ(LineAt(doc, n / 2).GetColour(), 6);
}

TEST(LinePathsTest, RecolourWithCopiesAtEveryImage)
{
    ActiveTestDesign design(1, 20, 20);
    CTavelDoc& doc = design.Document();
    // The mirror axis is given in half cells: 10 means x = 5, which takes the line from 1 to 2
    // onto the one from 9 to 8.
    SetSymmetry(doc, 0, 1, 0, 10, 0);
    PutLine(doc, 1, 1, 2, 1, 5);
    PutLine(doc, 9, 1, 8, 1, 5);
    PutLine(doc, 4, 4, 5, 4, 5);
    RecolourLinePathWithCopies(2, 2, -1, 0, 3, 256);
    EXPECT_EQ(LineColours(doc), (std::vector<int>{3, 3, 5}));
    RecolourLinePathsOfLine(2, 7, 256);
    RecolourLinePathsOfLine(9, 7, 256);
    EXPECT_EQ(LineColours(doc), (std::vector<int>{3, 3, 7}));
}

TEST(LinePathsTest, MoveLineEndTakesEverySharedEndWithinOneCell)
{
    ActiveTestDesign design(1, 20, 20);
    CTavelDoc& doc = design.Document();
    PutLine(doc, 1, 1, 3, 3, 1);
    PutLine(doc, 3, 3, 5, 1, 1);
    PutLine(doc, 3, 3, 3, 3, 1); // a knot there
    PutLine(doc, 3.5, 3, 6, 6, 1);
    // The ends at (3, 3) are about 0.22 cells away and all move, both ends of the knot included.
    // The end at (3.5, 3) is also within one cell, but it is a different point and stays.
    MoveLineEnd(CDoublePoint(3.2, 3.1), CIntPoint(1024, 1152));
    EXPECT_EQ(FixedLines(doc), (std::vector<Quad>{{256, 256, 1024, 1152},
                                                  {1024, 1152, 1280, 256},
                                                  {1024, 1152, 1024, 1152},
                                                  {896, 768, 1536, 1536}}));
    // Nothing within one cell: nothing moves.
    MoveLineEnd(CDoublePoint(10, 10), CIntPoint(0, 0));
    // The end at (6, 6) is exactly one cell away, which is already too far.
    MoveLineEnd(CDoublePoint(7, 6), CIntPoint(0, 0));
    EXPECT_EQ(LineAt(doc, 3).GetEndFixed(), CIntPoint(1536, 1536));
}

TEST(LinePathsTest, DraggedEndsMoveAtEveryRotation)
{
    ActiveTestDesign design(1, 20, 20);
    ActiveTestView view(10);
    CTavelDoc& doc = design.Document();
    SetSymmetry(doc, 1, 0, 0, 10, 10);
    AddLineSymmetricHalf(CShortPoint(12, 10), CShortPoint(14, 10), 3, 256, TRUE, TRUE);
    // Dropped at (8, 6.1) cells: the end lands on the half cell (8, 6).
    MoveLineEndWithCopies(70, 50, 80, 61);
    // Relative to the centre (5, 5) the dropped end is at (3, 1). Its copies are at (1, -3), (-3,
    // -1) and (-1, 3), so the second line ends at cell (6, 2), stored as 1536, 512.
    EXPECT_EQ(FixedLines(doc), (std::vector<Quad>{{1536, 1280, 2048, 1536},
                                                  {1280, 1024, 1536, 512},
                                                  {1024, 1280, 512, 1024},
                                                  {1280, 1536, 1024, 2048}}));
}

TEST(LinePathsTest, PixelEntryPoints)
{
    ActiveTestDesign design(1, 20, 20);
    ActiveTestView view(10);
    CTavelDoc& doc = design.Document();
    PutLine(doc, 1, 1, 2, 1, 5);
    PutLine(doc, 2, 1, 3, 1, 5);
    PutLine(doc, 6, 6, 7, 6, 5);
    PutLine(doc, 7, 6, 8, 6, 5);
    PutLine(doc, 5, 6, 6, 6, 5);
    RecolourLinePathAtPixel(10, 10, 2, 256);
    EXPECT_EQ(LineColours(doc), (std::vector<int>{2, 2, 5, 5, 5}));
    // From both ends of the line under the pixel.
    RecolourHitLinePaths(65, 60, 0, 0);
    EXPECT_EQ(LineColours(doc), (std::vector<int>{2, 2}));
    RecolourHitLinePaths(150, 150, 0, 0);
    EXPECT_EQ(doc.GetLineCount(), 2);
}
