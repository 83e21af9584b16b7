/*
 * Loads a placed stitch from a hand-written stream whose position chunk holds the extreme int
 * values, then checks that the cell is limited while the colour comes through unchanged.
 */
#include "chart/chart.h"
#include "foundation/streams.h"
#include "lines/line_segment.h"
#include "stitches/placed_stitch.h"
#include "stitches/stitch_definition.h"
#include "support/memory_stream.h"

#include <climits>

#include <gtest/gtest.h>

// A damaged position is held to 2^24 cells either way before the stitch's
// own offset (here one column) is added, so no cell arithmetic overflows.
TEST(PlacedStitchPositionTest, DamagedPositionIsHeldWithinRange)
{
    CChart shape;
    shape.AllocateGrid(3, 2);
    CLineSegment line;
    // The line's lowest x, 1.5, lies in column 1 and its lowest y, 0.5, in row 0, so only the
    // column gets an offset.
    line.SetStart(CDoublePoint(1.5, 0.5));
    line.SetEnd(CDoublePoint(2.5, 1.5));
    line.SetColour(1);
    shape.AddLine(line);
    CStitchGeometry geometry;
    geometry.FromChart(shape);
    CStitchDefinition definition(CString("offset"), geometry);

    MemoryStream file;
    {
        CChunkWriter chunk(file.stream, PLACED_STITCH_TAG_POSITION);
        WriteInt(file.stream, INT_MAX);
        WriteInt(file.stream, INT_MIN);
        WriteInt(file.stream, 3);
    }
    {
        CChunkWriter chunk(file.stream, PLACED_STITCH_TAG_DEFINITION);
        definition.Save(file.stream);
    }
    WriteEndOfChunks(file.stream);
    // Writing left the stream at its end, and the load has to begin at the first chunk.
    RewindStream(file.stream);

    CPlacedStitch stitch;
    stitch.Load(file.stream);
    EXPECT_EQ(stitch.GetX(), (1 << 24) + 1);
    EXPECT_EQ(stitch.GetY(), -(1 << 24));
    EXPECT_EQ(stitch.GetColour(), 3);
}
