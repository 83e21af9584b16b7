// Connecting colour sections: a gap of one cell is bridged by one stitch,
// and a bridge that would cut another colour's section is never made.
#include "image/chart_filters.h"

#include "chart/cell.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "palette/palette_access.h"

#include <gtest/gtest.h>

namespace {

struct FilterDesign {
    CTavelDoc document{1, TRUE};
    CActiveDocumentScope active{&document};
    FilterDesign()
    {
        document.AllocateGrid(7, 5);
        document.SetLastColourIndex(7);
    }
    int CountOf(int colour)
    {
        int n = 0;
        for (int x = 0; x < 7; ++x)
            for (int y = 0; y < 5; ++y)
                n += *document.GetCellAt(x, y) == CCell(colour);
        return n;
    }
};

TEST(ChartFiltersTest, AOneCellGapInARowIsBridgedByOneStitch)
{
    FilterDesign design;
    design.document.SetCellAt(2, 2, CCell(4));
    design.document.SetCellAt(4, 2, CCell(4));
    EXPECT_EQ(ConnectColourSections(), 1);
    EXPECT_EQ(design.CountOf(4), 3);
    int bridges = 0;
    for (int y = 1; y <= 3; ++y)
        bridges += *design.document.GetCellAt(3, y) == CCell(4);
    EXPECT_EQ(bridges, 1);
}

TEST(ChartFiltersTest, ABridgeThatWouldCutAnotherSectionIsNotMade)
{
    FilterDesign design;
    design.document.SetCellAt(2, 2, CCell(4));
    design.document.SetCellAt(4, 2, CCell(4));
    for (int y = 0; y < 5; ++y)
        design.document.SetCellAt(3, y, CCell(7));
    EXPECT_EQ(ConnectColourSections(), 0);
    EXPECT_EQ(design.CountOf(4), 2);
    EXPECT_EQ(design.CountOf(7), 5);
}

TEST(ChartFiltersTest, AHalfStitchIsNeverLoneAndAHoleIsFilled)
{
    FilterDesign design;
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 5; ++y)
            design.document.SetCellAt(x, y, CCell(3));
    const CCell half(5, 0, 0, 5);
    design.document.SetCellAt(1, 1, half);
    design.document.SetCellAt(4, 2, CCell());
    RemoveLoneStitches(1, TRUE);
    EXPECT_EQ(*design.document.GetCellAt(1, 1), half);
    EXPECT_EQ(*design.document.GetCellAt(4, 2), CCell(3));
}

// A full stitch of colour 5 in a field of colour 3 is lone: removing
// empties it, making it as its surroundings gives it colour 3. With a
// second stitch of 5 two cells away it is still lone at a separation of
// 1 (only its neighbours count) and no longer at 2.
TEST(ChartFiltersTest, LoneStitchesAreThoseWithNoCellOfTheirColourWithinTheSeparation)
{
    const struct {
        bool second;
        int separation;
        BOOL asSurrounding;
        CCell after;
    } cases[] = {
        {false, 1, FALSE, CCell()},
        {false, 1, TRUE, CCell(3)},
        {true, 1, FALSE, CCell()},
        {true, 2, FALSE, CCell(5)},
    };
    for (const auto& c : cases) {
        FilterDesign design;
        SetPaletteColourRgb(3, 0, 128, 0);
        SetPaletteColourRgb(5, 200, 0, 0);
        for (int x = 0; x < 7; ++x)
            for (int y = 0; y < 5; ++y)
                design.document.SetCellAt(x, y, CCell(3));
        design.document.SetCellAt(1, 2, CCell(5));
        if (c.second)
            design.document.SetCellAt(3, 2, CCell(5));
        RemoveLoneStitches(c.separation, c.asSurrounding);
        EXPECT_EQ(*design.document.GetCellAt(1, 2), c.after) << c.second << " " << c.separation;
        if (c.second) {
            EXPECT_EQ(*design.document.GetCellAt(3, 2), c.after) << c.separation;
        }
    }
}

} // namespace
